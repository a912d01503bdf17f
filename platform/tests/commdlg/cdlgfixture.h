// A desktop per test with OPENER.EXE, whose main window opens a file dialog
// on the record the test prepared and keeps what it answered, and files
// and folders made on drive C. Driven with the driver's real keys and mouse.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/driver.h"
#include "testsupport/cp932.h"
#include "testsupport/input.h"
#include "testsupport/program.h"
#include "testsupport/tempdesk.h"

namespace cdlgtest {

constexpr UINT kOpen = WM_USER;       // wParam: 0 GetOpenFileName, 1 GetSaveFileName
constexpr UINT kHelp = WM_USER + 1;   // WinHelp with the state's help file and command

struct State {
    HWND main = 0;
    OPENFILENAME ofn{};
    char file[256] = "";
    char title[64] = "";
    char custom[64] = "";
    std::string filter;   // with its NULs
    std::vector<int> answers;
    std::vector<DWORD> errors;
    std::string helpFile;
    UINT helpCommand = HELP_INDEX;
    std::vector<BOOL> helpAnswers;
    int posted = 0;   // kHelp + 2 messages taken, to see the program go on
};

inline State& state() {
    static State s;
    return s;
}

inline std::string sjis(const std::string& utf8) { return testsupport::cp932(utf8); }

inline LRESULT mainProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    State& s = state();
    switch (m) {
    case kOpen: {
        BOOL ok = w ? GetSaveFileName(&s.ofn) : GetOpenFileName(&s.ofn);
        s.answers.push_back(ok);
        s.errors.push_back(CommDlgExtendedError());
        return 0;
    }
    case kHelp:
        s.helpAnswers.push_back(WinHelp(h, s.helpFile.c_str(), s.helpCommand, 0));
        return 0;
    case kHelp + 2:
        ++s.posted;
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(h, m, w, l);
    }
}

inline int openerMain(HINSTANCE hi, HINSTANCE, LPSTR, int) {
    testsupport::addClass(hi, mainProc, "Opener");
    State& s = state();
    s.main = CreateWindow("Opener", "Opener", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, 0, 0, hi, nullptr);
    ShowWindow(s.main, SW_SHOWNORMAL);
    return testsupport::messageLoop();
}

class CdlgDesk : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = testsupport::bootTempDesktop("cdlgtest");
        ASSERT_FALSE(root_.empty());
        state() = State{};
        OPENFILENAME& o = state().ofn;
        o.lStructSize = OPENFILENAME_SIZE;
        o.lpstrFile = state().file;
        o.nMaxFile = sizeof state().file;
        o.lpstrFileTitle = state().title;
        o.nMaxFileTitle = sizeof state().title;
        emu::registerProgram("C:\\APPS\\OPENER.EXE", openerMain);
        app_ = emu::startProgram("C:\\APPS\\OPENER.EXE");
        ASSERT_TRUE(app_);
        emu::runUntilIdle();
        state().ofn.hwndOwner = state().main;
    }
    void TearDown() override {
        testsupport::shutdownTempDesktop(root_.string());
    }

    // A file on drive C ("DATA/A.DEF") holding text.
    void makeFile(const std::string& path, const std::string& text = "x") {
        std::filesystem::path p = root_ / "C" / path;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    void makeFolder(const std::string& path) { std::filesystem::create_directories(root_ / "C" / path); }
    std::string hostText(const std::string& path) {
        std::ifstream in(root_ / "C" / path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The filter from "description|pattern|..." ('|' for the NULs).
    void setFilter(const std::string& pairs) {
        State& s = state();
        s.filter = pairs;
        for (char& c : s.filter)
            if (c == '|') c = '\0';
        s.filter.push_back('\0');
        s.ofn.lpstrFilter = s.filter.c_str();
    }

    // Opens the dialog (save: GetSaveFileName); its window, 0 when none stays open.
    HWND openDialog(bool save = false) {
        PostMessage(state().main, kOpen, save ? 1 : 0, 0);
        emu::runUntilIdle();
        std::vector<HWND> d = emu::openDialogs();
        return d.empty() ? 0 : d.back();
    }
    static HWND item(HWND dlg, int id) { return GetDlgItem(dlg, id); }
    static std::string words(HWND dlg, int id) { return emu::describeControl(GetDlgItem(dlg, id)); }
    static std::string text(HWND dlg, int id) {
        char t[260];
        GetDlgItemText(dlg, id, t, sizeof t);
        return t;
    }

    static void key(WORD vk) { testsupport::key(vk); }
    static void chord(WORD held, WORD vk) { testsupport::chord(held, vk); }
    // ASCII typed key by key, as the layout types it.
    static void type(const std::string& s) {
        for (char ch : s) {
            ASSERT_TRUE(testsupport::typeKeysOnly(std::string(1, ch))) << ch;
            emu::runUntilIdle();
        }
    }
    // Selects the whole name field and types s over it.
    static void retype(HWND dlg, const std::string& s) {
        click(item(dlg, FD_NAME));
        SendMessage(item(dlg, FD_NAME), EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
        type(s);
    }
    static POINT centreOf(HWND h) { return testsupport::centreOf(h); }
    static void clickAt(POINT p) { testsupport::clickAt(p); }
    static void click(HWND h) { clickAt(centreOf(h)); }
    // A point on the row of a list box, in screen coordinates.
    static POINT rowPoint(HWND list, int row) {
        RECT r{};
        SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        POINT p{static_cast<int16_t>(r.left + 10), static_cast<int16_t>((r.top + r.bottom) / 2)};
        ClientToScreen(list, &p);
        return p;
    }
    static void doubleClickRow(HWND list, int row) {
        POINT p = rowPoint(list, row);
        for (int i = 0; i < 2; ++i) {
            emu::mouseButton(p, true, true);
            emu::mouseButton(p, true, false);
        }
        emu::runUntilIdle();
    }

    std::filesystem::path root_;
    HINSTANCE app_ = 0;
};

}  // namespace cdlgtest
