// The one modal loop of the platform: message boxes run it, and so will
// dialogs, menu tracking and drop-down lists.
#pragma once
#include "platform/win.h"

namespace emu::user {

// Runs the calling task's messages until done(arg) holds, checked before each
// message:
// - owner, when it is an enabled window, is disabled meanwhile (it and its
//   children get no input) and enabled again at the end if it still exists;
// - the task's own messages are translated and dispatched; a WM_QUIT met is
//   kept and posted again at the end, so the program's own loop still ends;
// - with nothing to take, the task yields: the other programs run, and the
//   driver may act (answer a box), until done(arg) holds or a message comes;
// - a task ended by force unwinds from here (TaskEnd), or, where it may no
//   longer unwind, leaves the loop at once.
// From the driver's own pseudo-task, which cannot wait, the loop runs the
// desktop until idle between looks.
// - filter, when given, sees each message first (a dialog's IsDialogMessage);
//   when it answers true the message is taken, else translated and dispatched.
// True when done(arg) held at the end; false when the loop was left without it.
using ModalFilter = bool (*)(MSG* msg, void* arg);
bool runModalLoop(HWND owner, bool (*done)(void*), void* arg, ModalFilter filter = nullptr);

}  // namespace emu::user
