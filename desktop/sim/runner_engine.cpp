// The engine host's commands: starting and stopping the engine, and its requests.

#include "runner_internal.h"

#include "cp932.h"
#include "output.h"

namespace sim::runner {

// Drives the engine through its host: engine starts or stops the host program, or fills a
// host::Request from the command's word and prints the answer. request delivers it either by a
// direct call to host::answer, while the editor runs the engine, or by a message posted to the
// host's window. That message carries the address of the caller's r, so the desktop is run until
// idle and done checked before the results are used. start refuses when the host or the editor
// already runs the engine.
bool Runner::request(const Command& c, host::Request& r) {
    if (engineRunsInEditor()) {
        // The directory and the load list are the engine's shared data:
        // looked at, not changed, behind the editor's back.
        if (r.kind != host::Request::Dir && r.kind != host::Request::List)
            return wrong(c, "the editor runs the engine: only engine dir and engine list look at it");
        host::answer(r);
        return true;
    }
    HWND w = host::window();
    if (!w || !hostInst_) return wrong(c, "the engine is not started (engine start)");
    PostMessage(w, host::WM_HOST_REQUEST, 0, reinterpret_cast<LPARAM>(&r));
    emu::runUntilIdle();
    if (!r.done) return wrong(c, "the engine host did not answer");
    return true;
}

bool Runner::engine(const Command& c) {
    const std::string& w = c.word;
    if (w == "start") {
        if (hostInst_ && emu::programRunning(hostInst_))
            return wrong(c, "the engine is started already");
        if (engineRunsInEditor()) return wrong(c, "the editor runs the engine (close SWIVEL.EXE first)");
        hostInst_ = emu::startProgram(host::kModulePath);
        emu::runUntilIdle();
        if (!hostInst_ || !host::window()) return wrong(c, "the engine host did not start");
        return true;
    }
    if (w == "stop") {
        if (!hostInst_ || !emu::programRunning(hostInst_))
            return wrong(c, "the engine is not started (engine start)");
        emu::closeProgram(hostInst_);
        // Cleared so that later requests and a second stop report that the engine is not started.
        hostInst_ = 0;
        return true;
    }
    // Only the fields a request needs are filled in; the others keep the values the type gives
    // them.
    host::Request r;
    if (w == "reload") r.kind = host::Request::Reload;
    else if (w == "clear") r.kind = host::Request::Clear;
    else if (w == "list") r.kind = host::Request::List;
    else if (w == "dir") r.kind = host::Request::Dir;
    else if (w == "monitor") {
        r.kind = host::Request::Monitor;
        r.number = static_cast<int>(c.number);
    } else if (w == "add") {
        r.kind = host::Request::Add;
        if (!toCp932(c, c.path, &r.path)) return false;
    } else if (w == "activate") {
        r.kind = host::Request::Activate;
        r.number = static_cast<int>(c.number);
        r.flag = static_cast<int16_t>(c.flag);
    }
    if (!request(c, r)) return false;
    // A request that was answered but not carried out is reported as a record number out of the
    // directory's range, along with the count.
    if (!r.ok)
        return wrong(c, "the engine's directory has no record " + std::to_string(c.number) +
                            " (it holds " + std::to_string(r.count) + ")");
    for (const std::string& p : r.list) print(cp932ToUtf8(p));
    // The number printed is the record's place in the answer, counted from 0.
    for (size_t i = 0; i < r.dir.size(); ++i) {
        const host::DirRecord& d = r.dir[i];
        print(dirLine(static_cast<int>(i), cp932ToUtf8(d.file), cp932ToUtf8(d.exe),
                      cp932ToUtf8(d.program), cp932ToUtf8(d.keyset), d.rules, d.status));
    }
    return true;
}

}  // namespace sim::runner
