// Message boxes: open ones, answered ones, the answers queued by the driver.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/driver.h"

namespace emu::user {

struct Task;

// An answer the driver queued: a button's id, or a file for a file dialog.
struct QueuedAnswer {
    int id = 0;
    bool file = false;
    std::string path;
};

struct OpenBox {
    Task* task = nullptr;
    MessageBoxRecord rec;
    bool answered = false;
    // A dialog answered from the queue in a way of its own (a file dialog):
    // called by the driver when the desktop is idle, it takes the queue's
    // front when that is meant for it (true) or leaves the dialog to the user
    // (false). Null for a message box.
    bool (*fromQueue)(OpenBox* box, std::deque<QueuedAnswer>* answers) = nullptr;
    void* dialog = nullptr;   // the dialog's own record
};

struct BoxState {
    std::vector<OpenBox*> openBoxes;
    std::vector<MessageBoxRecord> boxRecords;
    std::deque<QueuedAnswer> answers;
    std::function<void(const MessageBoxRecord&)> boxListener;
    std::vector<FileDialogRecord> fileRecords;
    std::function<void(const FileDialogRecord&)> fileListener;

    void reset() { *this = BoxState{}; }
};

BoxState& boxes();

// A box or dialog waiting for the queued answers while it lives.
struct BoxOpen {
    OpenBox* box;
    explicit BoxOpen(OpenBox* b);
    ~BoxOpen();
    BoxOpen(const BoxOpen&) = delete;
    BoxOpen& operator=(const BoxOpen&) = delete;
};

// A file dialog's end, kept and told to the driver's listener.
void recordFileDialog(const FileDialogRecord& rec);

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
