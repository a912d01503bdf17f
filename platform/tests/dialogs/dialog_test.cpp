// Dialogs from templates: the modal loop with its owner disabled while other
// programs go on, the keys of the dialog manager, a modeless dialog in the
// program's own loop, WM_INITDIALOG's answer, the item calls.
#include "dlgfixture.h"

namespace dlgtest {
namespace {

class Dialogs : public DlgDesk {};

TEST_F(Dialogs, ModalDialogRunsItsOwnLoopWhileOtherProgramsGoOn) {
    HWND dlg = openModal(100, 0x1234);
    ASSERT_TRUE(dlg);
    char cls[16];
    GetClassName(dlg, cls, sizeof cls);
    EXPECT_STREQ(cls, "#32770");
    ASSERT_EQ(state().dialog.size(), 1u);
    EXPECT_EQ(state().dialog[0].msg, WM_INITDIALOG);
    EXPECT_EQ(state().dialog[0].lParam, 0x1234);
    EXPECT_EQ(state().dialog[0].wParam, GetDlgItem(dlg, 101));   // the first tab stop
    EXPECT_EQ(focusId(dlg), 101);
    EXPECT_FALSE(IsWindowEnabled(state().main));
    EXPECT_TRUE(state().results.empty());

    // The other program keeps taking its timer and posted messages.
    int ticks = state().ticks;
    emu::advanceClock(1000);
    PostMessage(state().ticker, kTick, 0, 0);
    emu::runUntilIdle();
    EXPECT_GE(state().ticks - ticks, 9);
    EXPECT_EQ(state().posted, 1);
    EXPECT_TRUE(IsWindow(dlg));

    // The template's place and size in dialog units: 2 pixels each.
    RECT client;
    GetClientRect(dlg, &client);
    EXPECT_EQ(client.right, 320);
    EXPECT_EQ(client.bottom, 240);
    RECT ok;
    GetWindowRect(GetDlgItem(dlg, IDOK), &ok);
    POINT origin{0, 0};
    ClientToScreen(dlg, &origin);
    EXPECT_EQ(ok.left - origin.x, 8);
    EXPECT_EQ(ok.top - origin.y, 180);
    EXPECT_EQ(ok.right - ok.left, 80);

    key(VK_RETURN);
    ASSERT_EQ(state().results, std::vector<int>{IDOK});
    EXPECT_FALSE(IsWindow(dlg));
    EXPECT_TRUE(IsWindowEnabled(state().main));
    EXPECT_EQ(GetActiveWindow(), state().main);
}

TEST_F(Dialogs, TabAndShiftTabWalkTheTabStopsSkippingDisabledOnes) {
    HWND dlg = openModal(100);
    ASSERT_TRUE(dlg);
    std::vector<int> order{focusId(dlg)};
    for (int i = 0; i < 5; ++i) {
        key(VK_TAB);
        order.push_back(focusId(dlg));
    }
    EXPECT_EQ(order, (std::vector<int>{101, 201, 301, IDOK, IDCANCEL, 101}));
    std::vector<int> back;
    for (int i = 0; i < 3; ++i) {
        chord(VK_SHIFT, VK_TAB);
        back.push_back(focusId(dlg));
    }
    EXPECT_EQ(back, (std::vector<int>{IDCANCEL, IDOK, 301}));
    // The field reached by Tab has its text selected whole, each time.
    int selects = 0;
    for (const Seen& s : state().field)
        if (s.msg == kFieldSetSel && s.hwnd == GetDlgItem(dlg, 101) && LOWORD(uint32_t(s.lParam)) == 0 &&
            HIWORD(uint32_t(s.lParam)) == 0xFFFF)
            ++selects;
    EXPECT_EQ(selects, 2);   // at the start and when Tab wrapped round
    key(VK_ESCAPE);
    EXPECT_EQ(state().results, std::vector<int>{IDCANCEL});
}

TEST_F(Dialogs, ArrowsMoveWithinTheGroupAndChooseTheRadioButton) {
    HWND dlg = openModal(100);
    ASSERT_TRUE(dlg);
    key(VK_TAB);
    ASSERT_EQ(focusId(dlg), 201);
    std::vector<int> seen;
    for (WORD vk : {VK_DOWN, VK_DOWN, VK_DOWN, VK_UP, VK_LEFT}) {
        key(vk);
        seen.push_back(focusId(dlg));
    }
    EXPECT_EQ(seen, (std::vector<int>{202, 203, 201, 203, 202}));
    EXPECT_EQ(IsDlgButtonChecked(dlg, 202), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dlg, 201), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dlg, 203), 0u);
    // A control that wants the arrows keeps them.
    key(VK_TAB);
    chord(VK_SHIFT, VK_TAB);
    chord(VK_SHIFT, VK_TAB);
    ASSERT_EQ(focusId(dlg), 101);
    key(VK_DOWN);
    EXPECT_EQ(focusId(dlg), 101);
    key(VK_ESCAPE);
}

TEST_F(Dialogs, EnterGoesToTheFocusedPushButtonElseTheDefaultOne) {
    HWND dlg = openModal(100);
    ASSERT_TRUE(dlg);
    HWND ok = GetDlgItem(dlg, IDOK), cancel = GetDlgItem(dlg, IDCANCEL);
    EXPECT_TRUE(isDefault(ok));
    while (focusId(dlg) != IDCANCEL) key(VK_TAB);
    // The default look follows the focus among push buttons.
    EXPECT_TRUE(isDefault(cancel));
    EXPECT_FALSE(isDefault(ok));
    key(VK_TAB);
    EXPECT_EQ(focusId(dlg), 101);
    EXPECT_TRUE(isDefault(ok));
    EXPECT_FALSE(isDefault(cancel));
    while (focusId(dlg) != IDCANCEL) key(VK_TAB);
    key(VK_RETURN);
    EXPECT_EQ(state().results, std::vector<int>{IDCANCEL});
    const Seen& last = state().dialog.back();
    EXPECT_EQ(last.msg, WM_COMMAND);
    EXPECT_EQ(LOWORD(uint32_t(last.lParam)), cancel);
    EXPECT_EQ(HIWORD(uint32_t(last.lParam)), BN_CLICKED);
}

TEST_F(Dialogs, MnemonicsWithAltAndAloneWhereTheFocusWantsNoCharacters) {
    HWND dlg = openModal(100);
    ASSERT_TRUE(dlg);
    // In the field, which wants characters, a letter is its own.
    key('C');
    EXPECT_EQ(IsDlgButtonChecked(dlg, 301), 0u);
    ASSERT_FALSE(state().field.empty());
    EXPECT_EQ(state().field.back().msg, WM_CHAR);
    EXPECT_EQ(state().field.back().wParam, 'c');
    // Alt reaches the mnemonic from anywhere.
    chord(VK_MENU, 'C');
    EXPECT_EQ(IsDlgButtonChecked(dlg, 301), 1u);
    EXPECT_EQ(focusId(dlg), 301);
    // From a button a plain letter does it too; a label's mnemonic goes to the control after it.
    key('G');
    EXPECT_EQ(IsDlgButtonChecked(dlg, 203), 1u);
    key('N');
    EXPECT_EQ(focusId(dlg), 101);
    // A disabled button's mnemonic does nothing.
    chord(VK_MENU, 'D');
    EXPECT_EQ(focusId(dlg), 101);
    EXPECT_TRUE(state().results.empty());
    key(VK_ESCAPE);
    EXPECT_EQ(state().results, std::vector<int>{IDCANCEL});
}

TEST_F(Dialogs, InitDialogAnsweringFalseKeepsTheFocusItSet) {
    HWND dlg = openModal(110, kOwnFocus);
    ASSERT_TRUE(dlg);
    EXPECT_EQ(focusId(dlg), 301);
    EXPECT_FALSE(IsWindowEnabled(state().main));
    key(VK_RETURN);
    EXPECT_EQ(state().results, std::vector<int>{IDOK});
}

TEST_F(Dialogs, CloseIsCancelAndAMissingTemplateOrClassAnswersMinusOne) {
    HWND dlg = openModal(100);
    ASSERT_TRUE(dlg);
    PostMessage(dlg, WM_CLOSE, 0, 0);
    emu::runUntilIdle();
    EXPECT_EQ(state().results, std::vector<int>{IDCANCEL});
    EXPECT_EQ(openModal(999), 0);
    EXPECT_EQ(openModal(130), 0);
    EXPECT_EQ(state().results, (std::vector<int>{IDCANCEL, -1, -1}));
    EXPECT_TRUE(IsWindowEnabled(state().main));
    EXPECT_TRUE(emu::openDialogs().empty());
}

TEST_F(Dialogs, ModelessDialogWorksThroughIsDialogMessageInTheProgramsLoop) {
    PostMessage(state().main, kOpenModeless, 0, 0);
    emu::runUntilIdle();
    HWND dlg = state().modeless;
    ASSERT_TRUE(dlg);
    EXPECT_TRUE(IsWindowVisible(dlg));
    EXPECT_TRUE(IsWindowEnabled(state().main));   // modeless: the owner stays usable
    EXPECT_EQ(emu::openDialogs(), std::vector<HWND>{dlg});
    EXPECT_EQ(focusId(dlg), 501);
    key(VK_TAB);
    EXPECT_EQ(focusId(dlg), 502);
    key(VK_TAB);
    EXPECT_EQ(focusId(dlg), 503);
    key(VK_SPACE);
    ASSERT_FALSE(state().dialog.empty());
    EXPECT_EQ(state().dialog.back().msg, WM_COMMAND);
    EXPECT_EQ(state().dialog.back().wParam, 503);
    // Enter in a dialog without an OK button still says IDOK to its procedure.
    key(VK_RETURN);
    EXPECT_EQ(state().dialog.back().wParam, 503);   // the focused push button
    key(VK_TAB);
    key(VK_TAB);
    EXPECT_EQ(focusId(dlg), 502);
    key(VK_RETURN);
    EXPECT_EQ(state().dialog.back().wParam, IDOK);
    EXPECT_TRUE(state().results.empty());
    EXPECT_TRUE(IsWindow(dlg));
    // The main window's own keys are not the dialog's.
    SetFocus(state().main);
    emu::runUntilIdle();
    size_t before = state().dialog.size();
    key(VK_RETURN);
    EXPECT_EQ(state().dialog.size(), before);
}

TEST_F(Dialogs, ItemIntegersReadAndWritten) {
    HWND dlg = openModal(100);
    ASSERT_TRUE(dlg);
    struct Case {
        const char* text;
        BOOL isSigned;
        bool translated;
        UINT value;
    };
    const Case cases[] = {
        {"123", FALSE, true, 123},        {" 42 ", FALSE, true, 42},
        {"-5", TRUE, true, UINT(-5 & 0xFFFF)}, {"-5", FALSE, false, 0},
        {"65535", FALSE, true, 65535},    {"65536", FALSE, false, 0},
        {"32767", TRUE, true, 32767},     {"32768", TRUE, false, 0},
        {"-32768", TRUE, true, 0x8000},   {"-32769", TRUE, false, 0},
        {"", FALSE, false, 0},            {"12a", FALSE, false, 0},
        {"-", TRUE, false, 0},            {"1 2", FALSE, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetDlgItemText(dlg, 101, c.text);
        BOOL ok = 7;
        EXPECT_EQ(GetDlgItemInt(dlg, 101, &ok, c.isSigned), c.value);
        EXPECT_EQ(ok, c.translated ? TRUE : FALSE);
    }
    char text[16];
    SetDlgItemInt(dlg, 101, static_cast<UINT>(-1 & 0xFFFF), TRUE);
    GetDlgItemText(dlg, 101, text, sizeof text);
    EXPECT_STREQ(text, "-1");
    SetDlgItemInt(dlg, 101, 65535, FALSE);
    GetDlgItemText(dlg, 101, text, sizeof text);
    EXPECT_STREQ(text, "65535");
    EXPECT_EQ(GetDlgItemText(dlg, 999, text, sizeof text), 0);
    EXPECT_STREQ(text, "");

    // Buttons by id, and the dialog units.
    CheckRadioButton(dlg, 201, 203, 202);
    EXPECT_EQ(IsDlgButtonChecked(dlg, 202), 1u);
    CheckRadioButton(dlg, 201, 203, 201);
    EXPECT_EQ(IsDlgButtonChecked(dlg, 201), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dlg, 202), 0u);
    CheckDlgButton(dlg, 301, 1);
    EXPECT_EQ(SendDlgItemMessage(dlg, 301, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(GetDlgCtrlID(GetDlgItem(dlg, 302)), 302);
    RECT r{1, 2, 10, 20};
    MapDialogRect(dlg, &r);
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.top, 4);
    EXPECT_EQ(r.right, 20);
    EXPECT_EQ(r.bottom, 40);
    EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(8, 16));
    EXPECT_EQ(GetNextDlgGroupItem(dlg, GetDlgItem(dlg, 203), FALSE), GetDlgItem(dlg, 201));
    EXPECT_EQ(GetNextDlgTabItem(dlg, 0, TRUE), GetDlgItem(dlg, IDCANCEL));
    key(VK_ESCAPE);
}

}  // namespace
}  // namespace dlgtest
