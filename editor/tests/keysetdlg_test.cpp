// The key input dialog beside the capture band: its Space key, its pauses
// for every kind of field text, the room a pause needs, Enter in its field,
// and Sleep offered only for a destination.
#include "capturefixture.h"

#include "swivel_txt/texts.h"

namespace capturetest {
namespace {

using std::string;

TEST_F(CaptureDesk, TheDialogAsMade) {
    EXPECT_FALSE(dialogShown());
    char text[32];
    GetDlgItemText(dlg_, ID_KEYSETSLEEPEDT, text, sizeof text);
    EXPECT_STREQ(text, "0.3");
    GetDlgItemText(dlg_, ID_KEYSETSPACEBN, text, sizeof text);
    EXPECT_STREQ(text, "\xBD\xCD\xDF\xB0\xBD \xB7\xB0");   // ｽﾍﾟｰｽ ｷｰ
    GetDlgItemText(dlg_, ID_KEYSETSLEEPBN, text, sizeof text);
    EXPECT_STREQ(text, "Sleep");
}

TEST_F(CaptureDesk, PausesForEveryFieldText) {
    struct Case {
        const char* edit;
        const char* appended;   // empty: refused with the range box
    };
    const Case cases[] = {
        {"0.3", "<sleep0.3> "}, {"2", "<sleep2> "}, {"12.5", "<sleep12.5> "}, {".5", "<sleep0.5> "},
        {"25.5", "<sleep25.5> "}, {"1.25", "<sleep12.5> "}, {"25.6", ""}, {"26", ""},
        {"0", ""}, {"0.0", ""}, {"", ""}, {"-1", ""},
    };
    const string rangeBox = string(swivel_txt::TXT_SLEEP_CAPTION) + ": " + swivel_txt::TXT_SLEEP_RANGE;
    startCapture(1);
    string expected;
    for (const Case& c : cases) {
        setSleepField(c.edit);
        const size_t before = boxCount();
        clickButton(ID_KEYSETSLEEPBN);
        expected += c.appended;
        EXPECT_EQ(captured(), expected) << c.edit;
        if (*c.appended) {
            EXPECT_EQ(boxCount(), before) << c.edit;
        } else {
            ASSERT_EQ(boxCount(), before + 1) << c.edit;
            EXPECT_EQ(lastBox(), rangeBox) << c.edit;
            EXPECT_EQ(emu::messageBoxes().back().owner, band_->HWindow);
            EXPECT_EQ(emu::messageBoxes().back().style & 0xF, static_cast<UINT>(MB_OK));
        }
        // Each click ends with the capture going on.
        EXPECT_EQ(GetFocus(), band_->HWindow) << c.edit;
        EXPECT_TRUE(dialogShown()) << c.edit;
    }
    key(VK_SPACE);
    EXPECT_EQ(heard().front(), "change \"" + expected + "\"");
}

TEST_F(CaptureDesk, EnterInThePauseFieldDoesNothing) {
    startCapture(1);
    setSleepField("2");
    key(VK_RETURN);
    EXPECT_EQ(captured(), "");
    EXPECT_EQ(boxCount(), 0u);
    EXPECT_TRUE(dialogShown());
    EXPECT_TRUE(heard().empty());
    // The field keeps its text for the next pause.
    clickButton(ID_KEYSETSLEEPBN);
    EXPECT_EQ(captured(), "<sleep2> ");
}

TEST_F(CaptureDesk, APauseNeedsTwentyBytesOfRoomTheSpaceKeyDoesNot) {
    startCapture(1);
    for (int i = 0; i < 93; ++i) key(VK_F1);   // 279 bytes
    key(static_cast<WORD>(VK_F1 + 8));                          // "F9 ": 282
    type("a");                                 // 284
    ASSERT_EQ(captured().size(), 284u);
    clickButton(ID_KEYSETSLEEPBN);
    EXPECT_EQ(lastBox(), string(swivel_txt::TXT_CAPTION) + ": " + swivel_txt::TXT_KEYIN_TOO_MANY);
    EXPECT_EQ(captured().size(), 284u);
    clickButton(ID_KEYSETSPACEBN);
    EXPECT_EQ(captured().substr(284), "Space ");
    EXPECT_EQ(GetFocus(), band_->HWindow);
}

TEST_F(CaptureDesk, APauseFitsWithTwentyBytesOfRoom) {
    startCapture(1);
    for (int i = 0; i < 93; ++i) key(VK_F1);   // 279 bytes
    clickButton(ID_KEYSETSLEEPBN);
    EXPECT_EQ(captured().substr(279), "<sleep0.3> ");
    EXPECT_EQ(boxCount(), 0u);
}

TEST_F(CaptureDesk, SleepOnlyForTheDestination) {
    startCapture(2);
    EXPECT_TRUE(dialogShown());
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg_, ID_KEYSETSLEEPBN)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg_, ID_KEYSETSPACEBN)));
    clickButton(ID_KEYSETSLEEPBN);
    clickButton(ID_KEYSETSPACEBN);
    EXPECT_EQ(captured(), "Space ");
    key(VK_SPACE);
    startCapture(1);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg_, ID_KEYSETSLEEPBN)));
    clickButton(ID_KEYSETSLEEPBN);
    EXPECT_EQ(captured(), "<sleep0.3> ");
}

}  // namespace
}  // namespace capturetest
