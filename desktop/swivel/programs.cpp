#include "programs.h"

#include "host/host.h"
#include "memo/memo.h"

namespace swivel {
namespace {

// ---- The program at C:\SWIVEL\SWIVEL.EXE ------------------------------------
// The editor SWIVEL belongs here. Until it is built, the engine host stands in
// for it: it starts the engine with the sample key sets, and startPrograms
// switches conversion on for MEMO as the editor would from its settings.
// When the editor lands: { editor::WinMain, true }.
struct SwivelProgram {
    emu::WinMainFn entry;
    bool isEditor;
};
SwivelProgram swivelProgram() { return {host::WinMain, false}; }
// -----------------------------------------------------------------------------

bool hostRequest(host::Request& r) {
    HWND w = host::window();
    if (!w) return false;
    PostMessage(w, host::WM_HOST_REQUEST, 0, reinterpret_cast<LPARAM>(&r));
    emu::runUntilIdle();
    return r.done;
}

// The engine host's stand-in for the editor's run state: every key set for
// MEMO converts.
bool activateMemoKeySets(std::string* why) {
    host::Request dir;
    dir.kind = host::Request::Dir;
    if (!hostRequest(dir)) {
        *why = "the engine host did not answer";
        return false;
    }
    for (size_t i = 1; i < dir.dir.size(); ++i) {
        if (lstrcmpi(dir.dir[i].exe.c_str(), "MEMO.EXE") != 0) continue;
        host::Request on;
        on.kind = host::Request::Activate;
        on.number = static_cast<int>(i);
        on.flag = 1;
        if (!hostRequest(on) || !on.ok) {
            *why = "the engine did not switch the key set on";
            return false;
        }
    }
    return true;
}

}  // namespace

bool startPrograms(Programs* p, std::string* why) {
    const SwivelProgram sw = swivelProgram();
    p->swivelIsEditor = sw.isEditor;
    emu::registerProgram(host::kModulePath, sw.entry);
    emu::registerProgram(kMemoPath, memo::WinMain);
    p->swivel = emu::startProgram(host::kModulePath);
    emu::runUntilIdle();
    if (!p->swivel || !emu::programRunning(p->swivel)) {
        *why = std::string(host::kModulePath) + " did not start";
        return false;
    }
    if (!sw.isEditor && !activateMemoKeySets(why)) return false;
    p->memo = emu::startProgram(kMemoPath);
    emu::runUntilIdle();
    if (!p->memo || !emu::programRunning(p->memo)) {
        *why = std::string(kMemoPath) + " did not start";
        return false;
    }
    return true;
}

std::string memoText(const Programs& p) {
    const memo::State* st = p.memo ? memo::find(p.memo) : nullptr;
    return st ? st->edit.text : "";
}

bool anyRunning(const Programs& p) {
    return (p.memo && emu::programRunning(p.memo)) || (p.swivel && emu::programRunning(p.swivel));
}

void postClose(const Programs& p) {
    for (HINSTANCE inst : {p.memo, p.swivel}) {
        if (!inst || !emu::programRunning(inst)) continue;
        for (HWND w : emu::topLevelWindows(inst)) PostMessage(w, WM_CLOSE, 0, 0);
    }
}

}  // namespace swivel
