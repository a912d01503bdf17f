// Posting and retrieval of a task's messages.
#pragma once
#include "platform/win.h"

namespace emu::user {

struct Task;

// One look at the task's messages; the WH_GETMESSAGE hooks see what it finds.
bool retrieveOnce(Task* t, MSG* msg, HWND filter, UINT lo, UINT hi, bool remove);
bool postTo(Task* t, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
bool hasRetrievable(Task* t, HWND hwnd, UINT lo, UINT hi);

}  // namespace emu::user
