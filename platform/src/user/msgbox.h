// Message boxes: open ones, answered ones, the answers queued by the driver.
#pragma once
#include <deque>
#include <functional>
#include <vector>

#include "platform/driver.h"

namespace emu::user {

struct Task;

struct OpenBox {
    Task* task = nullptr;
    MessageBoxRecord rec;
    bool answered = false;
};

struct BoxState {
    std::vector<OpenBox*> openBoxes;
    std::vector<MessageBoxRecord> boxRecords;
    std::deque<int> answers;
    std::function<void(const MessageBoxRecord&)> boxListener;

    void reset() { *this = BoxState{}; }
};

BoxState& boxes();

// Answers the oldest open box that is the innermost of its task; false when
// none waits.
bool answerOneBox();

// The button chosen on a drawn box: recorded as every answer is.
void answerBox(OpenBox* box, int id);
// The buttons of the box's style, left to right: their answers and count.
int boxButtons(UINT style, const int** ids);
// The answer of the box's default button (MB_DEFBUTTON1 to 3).
int defaultBoxAnswer(UINT style);
// The box drawn on the screen, set by the dialog manager above USER: it shows
// the box as a modal dialog owned by owner and runs it until box->answered
// (by a button or by the driver), then takes it away. Without one the box
// is answered by the driver only.
using BoxPresenter = void (*)(OpenBox* box, HWND owner);
void setBoxPresenter(BoxPresenter presenter);

}  // namespace emu::user
