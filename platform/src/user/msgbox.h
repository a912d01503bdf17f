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

}  // namespace emu::user
