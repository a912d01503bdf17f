// MEMO's window on the screen: its text drawn line by line, wrapped at the
// window's width (a character that would pass the right edge starts the next
// line), and the caret where the text model has it.
#pragma once
#include "memo/memotext.h"
#include "platform/win.h"

namespace memo {

void paintText(HWND hwnd, const TextModel& text);
// The caret at the model's place (when the window has one).
void placeCaret(HWND hwnd, const TextModel& text);
// After an edit: the text is drawn again and the caret follows.
void textChanged(HWND hwnd, const TextModel& text);

}  // namespace memo
