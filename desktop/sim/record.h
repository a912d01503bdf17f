// What a timeline shows, recorded as the script runs: the keys the script
// typed, the engine's monitor lines and pauses, what each program received,
// each with its virtual time.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "words.h"

namespace sim {

// A key the script held from down to up; a key still held at the end of a
// recording runs to its end and shows in the next one from its start.
struct TypedKey {
    uint16_t vk = 0;
    uint32_t down = 0, up = 0;
    bool released = true;
};

struct Stamped {
    uint32_t time = 0;
    std::string text;   // code page 932
};

// The engine's output waiting on its pause timer.
struct Pause {
    uint32_t start = 0, end = 0;
};

struct Lane {
    std::string program;
    std::vector<Message> messages;
};

struct Recording {
    uint32_t start = 0, end = 0;
    std::vector<TypedKey> keys;        // by their presses
    std::vector<Stamped> commits;      // input-method strings the script committed
    std::vector<Stamped> decisions;    // the monitor's lines
    std::vector<Pause> pauses;
    std::vector<Lane> lanes;
    TypedChars typed{};                // for the names of keys
};

class Recorder {
public:
    void begin(uint32_t now);
    void keyDown(uint16_t vk, uint32_t now);
    void keyUp(uint16_t vk, uint32_t now);
    void commit(const std::string& sjis, uint32_t now);
    // Called whenever the desktop has run: a pending timer is the engine's
    // pause (the only timer on this desktop), due then.
    void observe(uint32_t now, bool timerPending, uint32_t due);

    // Everything since begin or the last take, up to now; the monitor's and
    // the programs' records are taken from where the last take left them.
    Recording take(uint32_t now, const std::vector<std::string>& monitorLines,
                   const std::vector<uint32_t>& monitorTimes);
    void addLane(Recording* r, const std::string& program, const std::vector<Message>& all);

private:
    uint32_t start_ = 0;
    std::vector<TypedKey> keys_;
    std::vector<Stamped> commits_;
    std::vector<Pause> pauses_;
    bool pausing_ = false;
    uint32_t due_ = 0;
    size_t monitorFrom_ = 0;
    std::map<std::string, size_t> laneFrom_;
};

}  // namespace sim
