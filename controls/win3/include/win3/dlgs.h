// Moving the focus between the fields of a window laid out like a dialog
// but not one (the dialog manager does not walk it).
#pragma once
#include "platform/win.h"

// The focus to the next tab stop of the container after the focused
// control, or to the previous one while Shift is held; wraps round.
void mvNxtItm(HWND container);
