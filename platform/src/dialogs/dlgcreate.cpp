// Dialogs from the templates of a program's resources: the window and its
// controls in dialog units, WM_INITDIALOG, and the modal loop of DialogBox.
#include "dialog.h"
#include "resource/resources.h"
#include "user/frame.h"
#include "user/modal.h"
#include "user/windowlist.h"

namespace emu::dlg {
namespace {

// Turns a template into a live dialog, or returns 0 with nothing left behind when the template, a
// child's parent, the window or a control is missing. Sizes go from dialog units to pixels and
// then gain the frame: a cx of 100 becomes 200 plus fx. A dead parent handle counts as none.
HWND buildDialog(HINSTANCE hInstance, LPCSTR name, HWND parent, DLGPROC proc, LPARAM param,
                 bool modal) {
    const res::DialogTemplate* t = res::findDialog(hInstance, name);
    if (!t) return 0;
    if (parent && !IsWindow(parent)) parent = 0;
    bool child = t->style & WS_CHILD;
    if (child && !parent) return 0;
    int fx = 0, fy = 0;
    frameExtent(t->style, child, &fx, &fy);
    POINT at{static_cast<int16_t>(t->x * kUnitX), static_cast<int16_t>(t->y * kUnitY)};
    if (!child && parent && !(t->style & DS_ABSALIGN)) ClientToScreen(parent, &at);
    RECT r{at.x, at.y, static_cast<int16_t>(at.x + t->cx * kUnitX + fx),
           static_cast<int16_t>(at.y + t->cy * kUnitY + fy)};
    HWND h = createDialogWindow(hInstance, parent, t->style, t->caption, r, proc);
    if (!h) return 0;
    // Set before the controls exist and WM_INITDIALOG is sent, because EndDialog reads it and a
    // procedure may call EndDialog that early.
    dialogOf(h)->modal = modal;
    for (uint16_t i = 0; i < t->controlCount; ++i) {
        const res::ControlTemplate& c = t->controls[i];
        HWND ctl = CreateWindow(c.className, c.text, c.style | WS_CHILD, c.x * kUnitX, c.y * kUnitY,
                                c.cx * kUnitX, c.cy * kUnitY, h, static_cast<HMENU>(c.id),
                                hInstance, nullptr);
        if (!ctl) {
            DestroyWindow(h);
            return 0;
        }
    }
    initDialog(h, param, modal || (t->style & WS_VISIBLE));
    // The procedure may have destroyed the dialog during WM_INITDIALOG, so the handle is checked
    // again.
    return IsWindow(h) ? h : 0;
}

// The modal loop's stop test. arg is the window handle itself, not a pointer to one. A dialog
// whose record is gone counts as ended, or the loop would wait for an EndDialog that can't come.
bool ended(void* arg) {
    auto h = static_cast<HWND>(reinterpret_cast<uintptr_t>(arg));
    const Dialog* d = dialogOf(h);
    return !d || d->ended;
}

bool takeMessage(MSG* m, void* arg) {
    return IsDialogMessage(static_cast<HWND>(reinterpret_cast<uintptr_t>(arg)), m);
}

}  // namespace

// Lays out a trial window of 1000 by 1000 and takes what the client area lacks: a client from 1 to
// 999 gives 1000 - 998 = 2.
void frameExtent(DWORD style, bool child, int* cx, int* cy) {
    constexpr int kProbe = 1000;
    user::FrameParts f;
    user::frameLayout(style, child, 0, kProbe, kProbe, &f);
    *cx = kProbe - (f.client.right - f.client.left);
    *cy = kProbe - (f.client.bottom - f.client.top);
}

void initDialog(HWND hdlg, LPARAM param, bool show) {
    HWND first = GetNextDlgTabItem(hdlg, 0, FALSE);
    LRESULT setFocus = SendMessage(hdlg, WM_INITDIALOG, first, param);
    // Looked up only after the send, since the procedure can destroy the dialog while handling it.
    Dialog* d = dialogOf(hdlg);
    if (!d) return;
    HWND focus = GetFocus();
    // A nonzero answer means the first tab stop; after FALSE, a focus the procedure set itself is
    // kept if it lies within the dialog.
    if (setFocus) d->focus = first;
    else if (focus && user::isDescendant(hdlg, focus)) d->focus = focus;
    // A dialog ended during WM_INITDIALOG is never shown here.
    if (!show || d->ended) return;
    HWND keep = d->focus;
    ShowWindow(hdlg, SW_SHOWNORMAL);
    if (!dialogOf(hdlg)) return;
    // The dialog paints before the focus goes in: an edit selecting its text
    // draws itself at once, and the dialog's own painting must not cover it.
    UpdateWindow(hdlg);
    if (!dialogOf(hdlg)) return;
    if (setFocus && first) focusControl(hdlg, first, true);
    else if (keep && IsWindow(keep) && GetFocus() != keep) SetFocus(keep);
    showDefaultButton(hdlg, GetFocus());
}

void returnFocus(HWND before) {
    if (before && IsWindow(before) && IsWindowVisible(before) && IsWindowEnabled(before) &&
        GetActiveWindow() == user::topLevelOf(before))
        SetFocus(before);
}

bool runDialog(HWND hdlg, HWND owner) {
    void* arg = reinterpret_cast<void*>(static_cast<uintptr_t>(hdlg));
    return user::runModalLoop(owner, ended, arg, takeMessage);
}

}  // namespace emu::dlg

using namespace emu::dlg;

HWND CreateDialog(HINSTANCE hInstance, LPCSTR templateName, HWND parent, DLGPROC proc) {
    return CreateDialogParam(hInstance, templateName, parent, proc, 0);
}

HWND CreateDialogParam(HINSTANCE hInstance, LPCSTR templateName, HWND parent, DLGPROC proc,
                       LPARAM param) {
    return buildDialog(hInstance, templateName, parent, proc, param, false);
}

int DialogBox(HINSTANCE hInstance, LPCSTR templateName, HWND parent, DLGPROC proc) {
    return DialogBoxParam(hInstance, templateName, parent, proc, 0);
}

int DialogBoxParam(HINSTANCE hInstance, LPCSTR templateName, HWND parent, DLGPROC proc,
                   LPARAM param) {
    HWND owner = parent && IsWindow(parent) ? emu::user::topLevelOf(parent) : 0;
    // Taken before the dialog is built, because initDialog moves the focus.
    HWND before = GetFocus();
    HWND h = buildDialog(hInstance, templateName, parent, proc, param, true);
    if (!h) return -1;
    runDialog(h, owner);
    // The result is read before DestroyWindow, while the record is still there. A loop that
    // stopped without EndDialog gives -1, the same as a failed creation.
    const Dialog* d = dialogOf(h);
    int result = d && d->ended ? d->result : -1;
    if (IsWindow(h)) DestroyWindow(h);
    returnFocus(before);
    return result;
}

// Only marks the record: DialogBoxParam destroys a modal dialog once its loop has seen the mark,
// while a modeless one is just hidden and its window lives on.
void EndDialog(HWND hdlg, int result) {
    Dialog* d = dialogOf(hdlg);
    if (!d) return;
    d->ended = true;
    d->result = result;
    if (!d->modal) ShowWindow(hdlg, SW_HIDE);
}
