/*
 * Steps in front of the editor window's procedure, gathers the text of its monitor messages until
 * one ends the line, and prints that line as UTF-8.
 */
#include "monitorprint.h"

#include <cstdio>
#include <string>

#include "cp932.h"
#include "swivellb.h"

namespace xim {
namespace {

WNDPROC gEditorProc = nullptr;
std::string gPending;

LRESULT watch(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DPMONITER) {
        // The text lives only while the message is handled.
        if (lParam) gPending += reinterpret_cast<const char*>(lParam);
        // Converting the whole line at once keeps a two-byte character intact even if its bytes
        // came in separate messages.
        if (wParam == 1) {
            std::printf("%s\n", sim::cp932ToUtf8(gPending).c_str());
            std::fflush(stdout);
            gPending.clear();
        }
    }
    return CallWindowProc(gEditorProc, hwnd, msg, wParam, lParam);
}

}  // namespace

void printMonitor(HINSTANCE editor) {
    const std::vector<HWND> windows = emu::topLevelWindows(editor);
    if (windows.empty()) return;
    gEditorProc = SetWindowProc(windows.front(), watch);
    setMoniterFlg(1);
}

}  // namespace xim
