// MEMO, the demo target program: a plain text editor window that takes every
// message of its loop, translates and dispatches it, keeps the text typed into
// it with a caret (Left, Right, Up, Down, Home, End, Ctrl+Home, Ctrl+End move
// it; Delete and Backspace delete at it; text goes in at it) and records the
// key, character and input-method messages it got. Asked by the driver, it
// opens a text file or saves its text through the common file dialogs.
//
// Its command line: [class "NAME"] [child "CLASS"]... [peek N] [menu "NAME"].
// With peek N the loop waits for a message, looks at it N times without
// removing it and then takes it, so that message hooks see it N + 1 times.
// With menu NAME its frame shows that menu of its resources (memo.res.txt) and
// records the WM_COMMAND of a choice.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "memo/memolayout.h"
#include "memo/memotext.h"
#include "platform/win.h"

namespace memo {

// Requests the desktop's driver posts to MEMO's main window; MEMO carries them
// out in its own task, as a program would on its user's behalf.
constexpr UINT WM_MEMO_FOCUS = WM_USER + 1;     // wParam: the window to focus
constexpr UINT WM_MEMO_DESTROY = WM_USER + 2;   // wParam: a child window to destroy
constexpr UINT WM_MEMO_SETIME = WM_USER + 3;    // wParam: 1 open, 0 close the input method
// wParam 0: a text file chosen in the open dialog replaces the text; 1: the
// text is saved under the name chosen in the save dialog.
constexpr UINT WM_MEMO_FILE = WM_USER + 4;

struct Received {
    UINT message;
    WPARAM wParam;
    uint32_t lParam;    // the low 32 bits
    std::string text;   // WM_IME_REPORT: the result string (code page 932)
    uint32_t time;      // when MEMO took it from its queue
};

struct State {
    HWND main = 0;
    std::vector<HWND> children;   // creation order
    TextModel edit;               // code page 932, "\n" for a line break
    TextLayout layout;            // the text's rows in the main window
    std::vector<Received> received;
    bool running = false;
};

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR cmdLine, int nCmdShow);

// The state of the program with this instance; null when it never ran.
const State* find(HINSTANCE hInstance);

}  // namespace memo
