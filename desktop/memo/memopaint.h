// MEMO's window on the screen: its text drawn row by row as the layout cuts
// it (only the rows the update region touches), the selection highlighted,
// and the caret where the text model has it. An edit invalidates only what it
// touched: the rest of its row, and the rows below when they moved.
#pragma once
#include "memo/memolayout.h"
#include "memo/memotext.h"
#include "platform/win.h"

namespace memo {

void paintText(HWND hwnd, TextModel& edit, TextLayout& layout);
// The caret at the model's place (when the window has one).
void placeCaret(HWND hwnd, TextModel& edit, TextLayout& layout);
// After the model changed: what the change touched is invalidated (the text
// edit in edit.last, the selection from oldStart..oldEnd to the new one)
// and the caret follows.
void textChanged(HWND hwnd, TextModel& edit, TextLayout& layout, size_t oldSelStart, size_t oldSelEnd);
// The whole text is new (a file read): everything is laid out and drawn.
void textReplaced(HWND hwnd, TextModel& edit, TextLayout& layout);

}  // namespace memo
