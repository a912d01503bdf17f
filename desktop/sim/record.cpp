/*
 * Gathers timed events between two calls of take, which hands them out as a Recording and starts
 * the next stretch at the same moment. begin must set the start first. Keys still down and a pause
 * still open are cut at that moment and carried over. addLane comes after take, since it filters
 * by the recording's start.
 */
#include "record.h"

namespace sim {

void Recorder::begin(uint32_t now) { start_ = now; }

void Recorder::keyDown(uint16_t vk, uint32_t now) {
    for (const TypedKey& k : keys_)
        if (k.vk == vk && !k.released) return;   // an auto-repeat
    keys_.push_back({vk, now, now, false});
}

void Recorder::keyUp(uint16_t vk, uint32_t now) {
    // keyDown refuses a second open entry for a vk, so at most one can match here.
    for (TypedKey& k : keys_) {
        if (k.vk == vk && !k.released) {
            k.up = now;
            k.released = true;
            return;
        }
    }
    // Pressed before the recording began.
    keys_.push_back({vk, start_, now, true});
}

void Recorder::commit(const std::string& sjis, uint32_t now) { commits_.push_back({now, sjis}); }

void Recorder::observe(uint32_t now, bool timerPending, uint32_t due) {
    // A changed due time ends one pause and, in the same call, begins the next.
    if (pausing_ && (!timerPending || due != due_)) {
        pauses_.back().end = now;
        pausing_ = false;
    }
    if (timerPending && !pausing_) {
        pauses_.push_back({now, due});
        pausing_ = true;
        due_ = due;
    }
}

Recording Recorder::take(uint32_t now, const std::vector<std::string>& monitorLines,
                         const std::vector<uint32_t>& monitorTimes) {
    Recording r;
    r.start = start_;
    r.end = now;
    std::vector<TypedKey> held;
    for (TypedKey& k : keys_) {
        if (!k.released) {
            k.up = now;
            // A key down at 100 and taken at 250 shows as 100 to 250 here and starts at 250 in the
            // next recording.
            held.push_back({k.vk, now, now, false});
        }
        r.keys.push_back(k);
    }
    r.commits = std::move(commits_);
    for (Pause& p : pauses_) {
        if (p.end > now || (pausing_ && &p == &pauses_.back())) p.end = now;
        r.pauses.push_back(p);
    }
    for (size_t i = monitorFrom_; i < monitorLines.size() && i < monitorTimes.size(); ++i)
        r.decisions.push_back({monitorTimes[i], monitorLines[i]});
    // This is an index into lists that must keep growing; clearing them between takes would lose
    // lines.
    monitorFrom_ = monitorLines.size();

    start_ = now;
    keys_ = std::move(held);
    commits_.clear();
    pauses_.clear();
    // Keeps pauses_ non-empty while pausing_ is set, which observe relies on when it calls back().
    if (pausing_) pauses_.push_back({now, due_});
    return r;
}

void Recorder::addLane(Recording* r, const std::string& program, const std::vector<Message>& all) {
    size_t& from = laneFrom_[program];
    Lane lane{program, {}};
    for (size_t i = from; i < all.size(); ++i)
        if (all[i].time >= r->start) lane.messages.push_back(all[i]);
    from = all.size();
    r->lanes.push_back(std::move(lane));
}

}  // namespace sim
