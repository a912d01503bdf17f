// A fixed ring of messages: pushing, reading and removing never allocate.
#pragma once
#include <vector>

#include "platform/win.h"

namespace emu::user {

class Ring {
public:
    void init(int capacity) { buf_.assign(static_cast<size_t>(capacity), MSG{}); }
    int size() const { return count_; }
    bool push(const MSG& m);
    const MSG& at(int i) const { return buf_[index(i)]; }
    void erase(int i);
    void clear() { head_ = count_ = 0; }

private:
    size_t index(int i) const {
        return (static_cast<size_t>(head_) + static_cast<size_t>(i)) % buf_.size();
    }
    std::vector<MSG> buf_;
    int head_ = 0;
    int count_ = 0;
};

}  // namespace emu::user
