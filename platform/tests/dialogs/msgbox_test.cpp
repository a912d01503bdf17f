// Message boxes drawn as modal dialogs: every button set answered by the
// mouse and by keys, each box recorded as before, and the driver's queued
// answers still taking a box left alone.
#include <cstdlib>

#include "dlgfixture.h"
#include "testsupport/cp932.h"

namespace dlgtest {
namespace {

std::string sjis(const std::string& utf8) { return testsupport::cp932(utf8); }

struct BoxerState {
    HWND owner = 0;
    int answer = -100;
    bool ownerEnabledAfter = false;
    HWND focusAfter = 0;
    std::string text = "Save the changes?";
};

BoxerState& boxer() {
    static BoxerState b;
    return b;
}

// BOXER.EXE: a window, then at once a box of the style its command line gives.
int boxerMain(HINSTANCE hi, HINSTANCE prev, LPSTR cmdLine, int) {
    if (!prev) addClass(hi, DefWindowProc, "Boxer");
    BoxerState& b = boxer();
    b.owner = CreateWindow("Boxer", "Boxer", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, 0, 0, hi, nullptr);
    ShowWindow(b.owner, SW_SHOWNORMAL);
    SetFocus(b.owner);
    b.answer = MessageBox(b.owner, b.text.c_str(), "Boxer", static_cast<UINT>(std::atoi(cmdLine)));
    b.ownerEnabledAfter = IsWindowEnabled(b.owner);
    b.focusAfter = GetFocus();
    DestroyWindow(b.owner);
    return 0;
}

class Boxes : public DlgDesk {
protected:
    void SetUp() override {
        DlgDesk::SetUp();
        boxer() = BoxerState{};
        emu::registerProgram("C:\\APPS\\BOXER.EXE", boxerMain);
        emu::setKeyStep(0);   // input waits for the run that follows it, not for idle
    }
    // Starts BOXER with the box of that style up; the box's window.
    HWND openBox(UINT style) {
        boxes_ = emu::messageBoxes().size();
        emu::startProgram("C:\\APPS\\BOXER.EXE", std::to_string(style));
        std::vector<HWND> d = emu::openDialogs();
        return d.empty() ? 0 : d.back();
    }
    // The answers of the box's buttons, left to right, and their labels.
    static std::vector<std::pair<int, std::string>> buttons(HWND box) {
        std::vector<std::pair<int, std::string>> out;
        for (HWND c : emu::childWindows(box)) {
            char text[64];
            GetWindowText(c, text, sizeof text);
            out.emplace_back(GetDlgCtrlID(c), text);
        }
        return out;
    }
    size_t newBoxes() const { return emu::messageBoxes().size() - boxes_; }
    // Input reaches a box only when it is queued together: a desktop left
    // idle in between has the driver answer the box.
    static void clickBox(HWND button) {
        POINT p = centreOf(button);
        emu::mouseButton(p, true, true);
        emu::mouseButton(p, true, false);
        emu::runUntilIdle();
    }
    static void keysToBox(WORD held, WORD vk) {
        if (held) emu::keyDown(held);
        emu::keyDown(vk);
        emu::keyUp(vk);
        if (held) emu::keyUp(held);
    }
    size_t boxes_ = 0;
};

TEST_F(Boxes, EachButtonSetHasItsJapaneseLabelsAndAnswersByTheMouse) {
    struct Set {
        UINT style;
        std::vector<std::pair<int, std::string>> buttons;
    };
    const Set sets[] = {
        {MB_OK, {{IDOK, "OK"}}},
        {MB_OKCANCEL, {{IDOK, "OK"}, {IDCANCEL, "キャンセル"}}},
        {MB_YESNO, {{IDYES, "はい(&Y)"}, {IDNO, "いいえ(&N)"}}},
        {MB_YESNOCANCEL, {{IDYES, "はい(&Y)"}, {IDNO, "いいえ(&N)"}, {IDCANCEL, "キャンセル"}}},
        {MB_RETRYCANCEL, {{IDRETRY, "再試行(&R)"}, {IDCANCEL, "キャンセル"}}},
        {MB_ABORTRETRYIGNORE, {{IDABORT, "中止(&A)"}, {IDRETRY, "再試行(&R)"}, {IDIGNORE, "無視(&I)"}}},
    };
    for (const Set& s : sets) {
        for (size_t i = 0; i < s.buttons.size(); ++i) {
            SCOPED_TRACE("style " + std::to_string(s.style) + ", button " + std::to_string(i));
            HWND box = openBox(s.style | MB_ICONQUESTION);
            ASSERT_TRUE(box);
            std::vector<std::pair<int, std::string>> want;
            for (const auto& [id, label] : s.buttons) want.emplace_back(id, sjis(label));
            ASSERT_EQ(buttons(box), want);
            EXPECT_FALSE(IsWindowEnabled(boxer().owner));
            EXPECT_EQ(newBoxes(), 0u);
            clickBox(GetDlgItem(box, s.buttons[i].first));
            EXPECT_EQ(boxer().answer, s.buttons[i].first);
            EXPECT_FALSE(IsWindow(box));
            EXPECT_TRUE(boxer().ownerEnabledAfter);
            EXPECT_EQ(boxer().focusAfter, boxer().owner);
            ASSERT_EQ(newBoxes(), 1u);
            const emu::MessageBoxRecord& r = emu::messageBoxes().back();
            EXPECT_EQ(r.owner, boxer().owner);
            EXPECT_EQ(r.caption, "Boxer");
            EXPECT_EQ(r.text, "Save the changes?");
            EXPECT_EQ(r.style, s.style | MB_ICONQUESTION);
            EXPECT_EQ(r.answer, s.buttons[i].first);
        }
    }
}

TEST_F(Boxes, KeysAnswerByTheDefaultButtonEscAndMnemonics) {
    struct Key {
        WORD held;   // 0, VK_SHIFT or VK_MENU
        WORD vk;
    };
    struct Case {
        UINT style;
        std::vector<Key> keys;
        int answer;   // kLeftOpen: the keys did not answer it
    };
    constexpr int kLeftOpen = 42;   // what the driver answers afterwards from its queue
    const Case cases[] = {
        {MB_OK, {{0, VK_RETURN}}, IDOK},
        {MB_OK, {{0, VK_ESCAPE}}, IDOK},
        {MB_OKCANCEL, {{0, VK_RETURN}}, IDOK},
        {MB_OKCANCEL, {{0, VK_ESCAPE}}, IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON2, {{0, VK_RETURN}}, IDCANCEL},
        {MB_YESNO, {{0, 'Y'}}, IDYES},
        {MB_YESNO, {{0, 'N'}}, IDNO},
        {MB_YESNO, {{VK_MENU, 'N'}}, IDNO},
        {MB_YESNO | MB_DEFBUTTON2, {{0, VK_RETURN}}, IDNO},
        {MB_YESNO, {{0, VK_ESCAPE}}, kLeftOpen},
        {MB_YESNOCANCEL, {{0, VK_ESCAPE}}, IDCANCEL},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, {{0, VK_RETURN}}, IDCANCEL},
        {MB_YESNOCANCEL, {{0, VK_TAB}, {0, VK_RETURN}}, IDNO},
        {MB_RETRYCANCEL, {{0, 'R'}}, IDRETRY},
        {MB_RETRYCANCEL, {{0, VK_ESCAPE}}, IDCANCEL},
        {MB_ABORTRETRYIGNORE, {{0, 'A'}}, IDABORT},
        {MB_ABORTRETRYIGNORE, {{0, 'I'}}, IDIGNORE},
        {MB_ABORTRETRYIGNORE, {{VK_MENU, 'R'}}, IDRETRY},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, {{0, VK_RETURN}}, IDRETRY},
        {MB_ABORTRETRYIGNORE, {{VK_SHIFT, VK_TAB}, {0, VK_RETURN}}, IDIGNORE},
        {MB_ABORTRETRYIGNORE, {{0, VK_ESCAPE}}, kLeftOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.style) + ", key " + std::to_string(c.keys[0].vk));
        emu::queueAnswer(kLeftOpen);
        HWND box = openBox(c.style);
        ASSERT_TRUE(box);
        for (const Key& k : c.keys) keysToBox(k.held, k.vk);
        emu::runUntilIdle();
        EXPECT_EQ(boxer().answer, c.answer);
        EXPECT_FALSE(IsWindow(box));
        ASSERT_EQ(newBoxes(), 1u);
        EXPECT_EQ(emu::messageBoxes().back().answer, c.answer);
        // An answer queued and not taken waits for the next box.
        if (c.answer != kLeftOpen) {
            openBox(MB_OK);
            emu::runUntilIdle();
            EXPECT_EQ(boxer().answer, kLeftOpen);
        }
    }
}

TEST_F(Boxes, LeftAloneTheBoxIsAnsweredFromTheQueueOrByItsDefaultButton) {
    std::vector<int> heard;
    emu::onMessageBoxAnswered([&](const emu::MessageBoxRecord& r) {
        heard.push_back(r.answer);
        // Still drawn when it is answered: its window is there.
        EXPECT_EQ(emu::openDialogs().size(), 1u);
    });
    emu::queueAnswer(IDNO);
    openBox(MB_YESNOCANCEL | MB_ICONEXCLAMATION);
    emu::runUntilIdle();
    EXPECT_EQ(boxer().answer, IDNO);
    openBox(MB_YESNOCANCEL | MB_DEFBUTTON3);
    emu::runUntilIdle();
    EXPECT_EQ(boxer().answer, IDCANCEL);
    emu::onMessageBoxAnswered(nullptr);
    EXPECT_EQ(heard, (std::vector<int>{IDNO, IDCANCEL}));
    EXPECT_TRUE(emu::openDialogs().empty());
}

// The desktop a person operates answers nothing itself: the box stays up
// however long the desktop idles, a queued answer included, until a key.
class PersonsBoxes : public Boxes {
protected:
    void SetUp() override {
        cfg_.answerWhenIdle = false;
        Boxes::SetUp();
    }
};

TEST_F(PersonsBoxes, TheBoxWaitsForThePerson) {
    emu::queueAnswer(IDNO);
    HWND box = openBox(MB_YESNOCANCEL);
    ASSERT_TRUE(box);
    for (int i = 0; i < 3; ++i) {
        emu::advanceClock(1000);
        emu::runUntilIdle();
    }
    EXPECT_TRUE(IsWindow(box));
    EXPECT_EQ(boxer().answer, -100);
    EXPECT_EQ(newBoxes(), 0u) << "not answered, so not yet recorded";
    keysToBox(0, 'Y');
    emu::runUntilIdle();
    EXPECT_EQ(boxer().answer, IDYES);
    EXPECT_FALSE(IsWindow(box));
}

TEST_F(Boxes, TheBoxFitsItsWrappedTextAndTheDefaultButtonHasTheFocus) {
    HWND box = openBox(MB_YESNO | MB_DEFBUTTON2 | MB_ICONHAND);
    ASSERT_TRUE(box);
    EXPECT_EQ(GetFocus(), GetDlgItem(box, IDNO));
    EXPECT_TRUE(isDefault(GetDlgItem(box, IDNO)));
    EXPECT_FALSE(isDefault(GetDlgItem(box, IDYES)));
    EXPECT_EQ(emu::describeControl(box), "message box, default button 7");
    // Centred on the screen, the buttons inside the client area.
    RECT w, c, yes, no;
    GetWindowRect(box, &w);
    GetClientRect(box, &c);
    GetWindowRect(GetDlgItem(box, IDYES), &yes);
    GetWindowRect(GetDlgItem(box, IDNO), &no);
    EXPECT_LE(std::abs((w.left + w.right) - 800), 1);
    EXPECT_LE(std::abs((w.top + w.bottom) - 600), 1);
    EXPECT_LT(yes.right, no.left);
    EXPECT_EQ(yes.top, no.top);
    EXPECT_GE(yes.left, w.left);
    EXPECT_LE(no.right, w.right);
    keysToBox(0, VK_RETURN);
    emu::runUntilIdle();
    EXPECT_EQ(boxer().answer, IDNO);

    // A long text is wrapped at word breaks: the box grows down, not past
    // five eighths of the screen's width.
    int shortHeight = c.bottom;
    boxer().text.clear();
    for (int i = 0; i < 40; ++i) boxer().text += "word" + std::to_string(i) + " ";
    box = openBox(MB_OK);
    ASSERT_TRUE(box);
    GetClientRect(box, &c);
    EXPECT_LE(c.right, 500);
    EXPECT_GE(c.right, 400);
    EXPECT_GE(c.bottom, shortHeight + 3 * 16);
    keysToBox(0, VK_RETURN);
    emu::runUntilIdle();
    EXPECT_EQ(emu::messageBoxes().back().text, boxer().text);
}

}  // namespace
}  // namespace dlgtest
