// Timelines: what was recorded, with the lanes of the programs named.

#include "runner_internal.h"

#include "timeline_file.h"

namespace sim::runner {

// Everything since the start or the last timeline; the lanes of the
// programs named, or of every program running.
Recording Runner::recording(const std::vector<Program*>& lanes) {
    Recording r = recorder_.take(emu::now(), host::monitorLines(), host::monitorTimes());
    r.typed = typed_;
    std::vector<Program*> all = lanes;
    if (all.empty())
        for (Program& p : programs_) all.push_back(&p);
    for (Program* p : all) {
        std::vector<Message> ms;
        if (const memo::State* st = memo::find(p->inst))
            for (const memo::Received& m : st->received) ms.push_back(message(m));
        recorder_.addLane(&r, p->name, ms);
    }
    return r;
}

bool Runner::timeline(const Command& c) {
    std::vector<Program*> lanes;
    for (const std::string& name : c.programs) {
        Program* p = program(c, name);
        if (!p) return false;
        lanes.push_back(p);
    }
    std::string why;
    if (!writeTimeline(c.path, recording(lanes), &why)) return wrong(c, why);
    return true;
}

Message Runner::message(const memo::Received& r) {
    return {r.message, static_cast<unsigned>(r.wParam), r.lParam, r.text, r.time};
}

}  // namespace sim::runner
