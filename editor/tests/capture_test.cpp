// The capture band driven by real key events, characters and input-method
// results on a small frame: the notation it writes, the space bar's
// hand-over, the limits, and the focus leaving it.
#include "capturefixture.h"

#include <cstring>

#include "swivel_txt/texts.h"

namespace capturetest {

FW_DEFINE_RESPONSE_TABLE(CaptureFrame, TFrameWindow,
                         fw::ev<WM_CREATE, &CaptureFrame::EvCreate>(),
                         fw::ev<WM_SIZE, &CaptureFrame::EvSize>(),
                         fw::message<&CaptureFrame::wmStart>(WM_STARTKEYSETKEYIN),
                         fw::message<&CaptureFrame::wmChange>(WM_CHANGEKEYSET),
                         fw::message<&CaptureFrame::wmEnd>(WM_ENDKEYSETKEYIN));

namespace {

using std::string;

const string tooMany = string(swivel_txt::TXT_CAPTION) + ": " + swivel_txt::TXT_KEYIN_TOO_MANY;

TEST_F(CaptureDesk, CharactersAsTypedAndTheSpaceBarHandsOver) {
    startCapture(1);
    EXPECT_EQ(GetFocus(), band_->HWindow);
    EXPECT_TRUE(dialogShown());
    EXPECT_STREQ(band_->statusStr, swivel_txt::TXT_KEYIN_HINT);
    type("a");
    chord({VK_SHIFT}, 'B');
    type("1");
    EXPECT_EQ(captured(), "a B 1 ");
    key(VK_SPACE);
    EXPECT_EQ(heard(), (std::vector<string>{"change \"a B 1 \"", "end"}));
    EXPECT_EQ(captured(), "");
    EXPECT_EQ(boxCount(), 0u);
}

TEST_F(CaptureDesk, TheSpaceBarAtOnceHandsOverAnEmptyText) {
    startCapture(2);
    key(VK_SPACE);
    EXPECT_EQ(heard(), (std::vector<string>{"change \"\"", "end"}));
}

TEST_F(CaptureDesk, KeysWithModifiersAndKeysWithoutCharacters) {
    struct Case {
        std::vector<WORD> held;
        WORD vk;
        const char* text;
    };
    const Case cases[] = {
        {{VK_CONTROL, VK_SHIFT}, VK_F1, "Shift+Ctrl+F1 "},
        {{VK_MENU}, 'X', "Alt+X "},                       // a system key
        {{VK_CONTROL}, static_cast<WORD>(VK_NUMPAD0 + 5), "Ctrl+5 "},            // the main 5 key
        {{VK_CONTROL}, VK_MULTIPLY, "Ctrl+: "},           // the key that types * (jp106: Shift+:)
        {{VK_CONTROL}, 'A', "Ctrl+A "},                   // no control character taken after it
        {{VK_SHIFT}, VK_SPACE, "Shift+Space "},           // not the end
        {{VK_CONTROL}, VK_SPACE, "Ctrl+Space "},
        {{}, VK_RETURN, "Enter "},
        {{}, VK_TAB, "Tab "},
        {{}, VK_F10, "F10 "},                             // a system key without Alt
        {{VK_SHIFT}, VK_LEFT, "Shift+Left "},
    };
    startCapture(1);
    string expected;
    for (const Case& c : cases) {
        chord(c.held, c.vk);
        expected += c.text;
        EXPECT_EQ(captured(), expected) << c.text;
    }
    // Shift, Ctrl and Alt alone write nothing.
    key(VK_SHIFT);
    key(VK_CONTROL);
    EXPECT_EQ(captured(), expected);
    EXPECT_TRUE(heard().empty());
    EXPECT_EQ(boxCount(), 0u);
}

TEST_F(CaptureDesk, TheSpaceBarWithTheRightButtonHeldIsAKey) {
    startCapture(1);
    const POINT at = centreOf(band_->HWindow);
    emu::mouseButton(at, false, true);
    emu::runUntilIdle();
    key(VK_SPACE);
    emu::mouseButton(at, false, false);
    emu::runUntilIdle();
    EXPECT_EQ(captured(), "Space ");
    EXPECT_TRUE(heard().empty());
    key(VK_SPACE);
    EXPECT_EQ(heard(), (std::vector<string>{"change \"Space \"", "end"}));
}

TEST_F(CaptureDesk, AnInputMethodResultIsLiteralText) {
    startCapture(1);
    type("a");
    emu::imeCommit("\x82\xB1\x82\xF1");   // こん
    emu::runUntilIdle();
    EXPECT_EQ(captured(), "a \x82\xB1\x82\xF1 ");
    key(VK_SPACE);
    EXPECT_EQ(heard().front(), "change \"a \x82\xB1\x82\xF1 \"");
}

TEST_F(CaptureDesk, ThreeHundredBytesRefuseEveryFurtherInput) {
    startCapture(1);
    for (int i = 0; i < 100; ++i) key(VK_F1);   // "F1 " each
    ASSERT_EQ(captured().size(), 300u);
    const string full = captured();
    struct Step {
        const char* what;
        std::function<void()> act;
        size_t boxes;   // boxes it shows
    };
    const Step steps[] = {
        {"a key", [] { key(static_cast<WORD>(VK_F1 + 1)); }, 1},
        {"a character", [] { type("a"); }, 1},
        {"Ctrl with a letter: one box, not one for the key and one for its character",
         [] { chord({VK_CONTROL}, 'A'); }, 1},
        {"Enter: likewise", [] { key(VK_RETURN); }, 1},
        {"the Space button", [this] { clickButton(ID_KEYSETSPACEBN); }, 1},
        {"the Sleep button", [this] { clickButton(ID_KEYSETSLEEPBN); }, 1},
        {"an input-method result", [] { emu::imeCommit("\x82\xA0"); emu::runUntilIdle(); }, 1},
        {"Shift alone", [] { key(VK_SHIFT); }, 0},
    };
    for (const Step& s : steps) {
        const size_t before = boxCount();
        s.act();
        EXPECT_EQ(boxCount() - before, s.boxes) << s.what;
        if (s.boxes) {
            EXPECT_EQ(lastBox(), tooMany) << s.what;
        }
        EXPECT_EQ(captured(), full) << s.what;
        // The capture goes on beside its dialog.
        EXPECT_EQ(GetFocus(), band_->HWindow) << s.what;
        EXPECT_TRUE(dialogShown()) << s.what;
    }
    key(VK_SPACE);
    EXPECT_EQ(heard().front(), "change \"" + full + "\"");
}

TEST_F(CaptureDesk, AnInputMethodResultThatWouldNotFitIsRefusedWhole) {
    startCapture(1);
    for (int i = 0; i < 99; ++i) key(VK_F1);
    type("a");   // 299 bytes
    ASSERT_EQ(captured().size(), 299u);
    string result;
    for (int i = 0; i < 20; ++i) result += "\x82\xA0";   // 40 bytes and a blank: past the 339
    emu::imeCommit(result);
    emu::runUntilIdle();
    EXPECT_EQ(captured().size(), 299u);
    EXPECT_EQ(lastBox(), tooMany);
    emu::imeCommit(result.substr(0, 38));   // 38 bytes and a blank fill the buffer
    emu::runUntilIdle();
    EXPECT_EQ(captured().size(), 338u);
}

TEST_F(CaptureDesk, StatusTexts) {
    string longText(600, 'x');
    SendMessage(band_->HWindow, WM_DPSTATUS, 0, reinterpret_cast<LPARAM>(longText.c_str()));
    EXPECT_EQ(string(band_->statusStr), longText.substr(0, 498));
    SendMessage(band_->HWindow, WM_DPSTATUS, 0, 0);
    EXPECT_STREQ(band_->statusStr, "");
}

TEST_F(CaptureDesk, TheFocusLeavingHidesTheDialogAndKeepsTheText) {
    startCapture(1);
    type("q");
    // Into the dialog: it stays, and its button gives the focus back.
    click(GetDlgItem(dlg_, ID_KEYSETSLEEPEDT));
    EXPECT_TRUE(dialogShown());
    clickButton(ID_KEYSETSPACEBN);
    EXPECT_EQ(GetFocus(), band_->HWindow);
    EXPECT_TRUE(dialogShown());
    // Elsewhere: it goes, the text stays.
    click(frame()->other->HWindow);
    EXPECT_EQ(GetFocus(), frame()->other->HWindow);
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(captured(), "q Space ");
    EXPECT_TRUE(heard().empty());
    // The next capture goes on with it.
    startCapture(1);
    EXPECT_TRUE(dialogShown());
    type("w");
    key(VK_SPACE);
    EXPECT_EQ(heard(), (std::vector<string>{"change \"q Space w \"", "end"}));
}

}  // namespace
}  // namespace capturetest
