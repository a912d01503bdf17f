// A desktop per test with DLGTEST.EXE (resources in dlgtest.res.txt), whose
// main window opens the dialogs a test asks for, and TICKER.EXE, a second
// program counting its timer and posted messages. Everything is driven with
// the driver's real keys and mouse.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/driver.h"
#include "testsupport/input.h"
#include "testsupport/program.h"
#include "testsupport/tempdesk.h"

namespace dlgtest {

constexpr UINT kOpenModal = WM_USER;        // wParam the template, lParam the param
constexpr UINT kOpenModeless = WM_USER + 2;
constexpr UINT kTick = WM_USER + 5;
constexpr UINT kFieldSetSel = WM_USER + 1;  // the edit's EM_SETSEL
constexpr LPARAM kOwnFocus = 110;           // the param that makes WM_INITDIALOG answer FALSE

// What a dialog procedure or a FIELD control was sent.
struct Seen {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

struct State {
    std::vector<Seen> dialog;   // WM_INITDIALOG and WM_COMMAND, in order
    std::vector<Seen> field;    // EM_SETSEL and WM_CHAR
    std::vector<int> results;   // DialogBoxParam's answers
    HWND main = 0;
    HWND modeless = 0;
    int ticks = 0, posted = 0;
    HWND ticker = 0;
};

inline State& state() {
    static State s;
    return s;
}

inline LRESULT fieldProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
    case kFieldSetSel:
    case WM_CHAR:
        state().field.push_back(Seen{h, m, w, l});
        return 0;
    default:
        return DefWindowProc(h, m, w, l);
    }
}

inline BOOL dialogProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    State& s = state();
    switch (m) {
    case WM_INITDIALOG:
        s.dialog.push_back(Seen{h, m, w, l});
        if (l == kOwnFocus) {
            SetFocus(GetDlgItem(h, 301));
            return FALSE;
        }
        return TRUE;
    case WM_COMMAND:
        s.dialog.push_back(Seen{h, m, w, l});
        if ((w == IDOK || w == IDCANCEL) && h != s.modeless) EndDialog(h, w);
        return TRUE;
    default:
        return FALSE;
    }
}

inline LRESULT mainProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    State& s = state();
    switch (m) {
    case kOpenModal:
        s.results.push_back(DialogBoxParam(static_cast<HINSTANCE>(GetWindowWord(h, GWW_HINSTANCE)),
                                           MAKEINTRESOURCE(w), h, dialogProc, l));
        return 0;
    case kOpenModeless:
        s.modeless = CreateDialog(static_cast<HINSTANCE>(GetWindowWord(h, GWW_HINSTANCE)),
                                  MAKEINTRESOURCE(120), h, dialogProc);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(h, m, w, l);
    }
}

using testsupport::addClass;
using testsupport::messageLoop;

inline int dlgMain(HINSTANCE hi, HINSTANCE, LPSTR, int) {
    addClass(hi, fieldProc, "FIELD");
    addClass(hi, mainProc, "DlgMain");
    State& s = state();
    s.main = CreateWindow("DlgMain", "Main", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, 0, 0, hi, nullptr);
    ShowWindow(s.main, SW_SHOWNORMAL);
    return messageLoop(&s.modeless);
}

inline LRESULT tickerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_TIMER) ++state().ticks;
    if (m == kTick) ++state().posted;
    if (m == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProc(h, m, w, l);
}

inline int tickerMain(HINSTANCE hi, HINSTANCE, LPSTR, int) {
    addClass(hi, tickerProc, "Ticker");
    HWND h = CreateWindow("Ticker", "Ticker", WS_OVERLAPPEDWINDOW, 620, 0, 160, 100, 0, 0, hi, nullptr);
    state().ticker = h;
    ShowWindow(h, SW_SHOWNOACTIVATE);
    SetTimer(h, 1, 100, nullptr);
    return messageLoop(nullptr);
}

class DlgDesk : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = testsupport::bootTempDesktop("dlgtest", cfg_);
        ASSERT_FALSE(root_.empty());
        state() = State{};
        emu::registerProgram("C:\\APPS\\DLGTEST.EXE", dlgMain);
        emu::registerProgram("C:\\APPS\\TICKER.EXE", tickerMain);
        ticker_ = emu::startProgram("C:\\APPS\\TICKER.EXE");
        app_ = emu::startProgram("C:\\APPS\\DLGTEST.EXE");
        ASSERT_TRUE(app_ && ticker_);
        emu::runUntilIdle();
    }
    void TearDown() override {
        testsupport::shutdownTempDesktop(root_.string());
    }

    // Opens a modal dialog of DLGTEST's main window; the dialog's window.
    HWND openModal(int templateId, LPARAM param = 0) {
        PostMessage(state().main, kOpenModal, static_cast<WPARAM>(templateId), param);
        emu::runUntilIdle();
        return GetActiveWindow() != state().main ? GetActiveWindow() : 0;
    }

    emu::DesktopConfig cfg_;   // set before SetUp for another kind of desktop
    static void key(WORD vk) { testsupport::key(vk); }
    static void chord(WORD held, WORD vk) { testsupport::chord(held, vk); }
    static POINT centreOf(HWND h) { return testsupport::centreOf(h); }
    static void click(HWND h) { testsupport::clickAt(centreOf(h)); }
    // The id of the control with the focus; 0 when the focus is elsewhere.
    static int focusId(HWND hdlg) {
        HWND f = GetFocus();
        return f && GetParent(f) == hdlg ? GetDlgCtrlID(f) : 0;
    }
    static bool isDefault(HWND button) { return (GetWindowLong(button, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON; }

    std::filesystem::path root_;
    HINSTANCE app_ = 0;
    HINSTANCE ticker_ = 0;
};

}  // namespace dlgtest
