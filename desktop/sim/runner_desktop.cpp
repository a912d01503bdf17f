// The desktop a script runs on: its boot and end, the programs started on
// it and the windows a target names.

#include "runner_internal.h"

#include <filesystem>

#include "cp932.h"
#include "editor/swivel.h"
#include "output.h"
#include "samples/sample.h"
#include "timeline_file.h"

namespace sim::runner {

namespace fs = std::filesystem;

namespace {

// Brings the emulated desktop up, starts programs on it, turns a command's target into a window or
// screen point, and takes the desktop down again. boot sets booted_, without which finish does
// nothing. start and startEditor enter what they started in programs_, and program, window and
// targetWindow look names up there; the engine host stands apart in hostInst_. The engine runs
// either in that host or in the editor, so startEditor refuses while the host runs. Failures go
// through wrong and come back as false or null.
std::string upper(std::string s) {
    AnsiUpper(s.data());
    return s;
}

// The script's quoting, for a program's command line.
std::string argQuote(const std::string& s) {
    // Quotes and backslashes get a backslash in front: a"b\c becomes "a\"b\\c". The loop goes byte
    // by byte over CP932 text, so a trail byte with the backslash's value is doubled too.
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

bool Runner::boot(const Command& c) {
    emu::DesktopConfig cfg;
    cfg.root = opt_.root;
    cfg.layout = layout_;
    cfg.keyStep = keyStep_;
    cfg.screenWidth = screenWidth_;
    cfg.screenHeight = screenHeight_;
    if (!emu::bootDesktop(cfg)) return wrong(c, "the desktop does not boot in " + opt_.root);
    // Set before the remaining steps, so that finish still shuts the desktop down when writing a
    // sample file fails below.
    booted_ = true;
    recorder_.begin(emu::now());
    emu::registerProgram(host::kModulePath, host::WinMain);
    emu::registerProgram(kEditorPath, swivelWinMain);
    // Both callbacks hold this, so the Runner must live as long as the desktop may call them.
    emu::onMessageBoxAnswered([this](const emu::MessageBoxRecord& r) {
        print(msgboxLine(cp932ToUtf8(r.caption), cp932ToUtf8(r.text), r.answer));
    });
    emu::onFileDialogAnswered([this](const emu::FileDialogRecord& r) {
        print(filedlgLine(cp932ToUtf8(r.title), cp932ToUtf8(r.path), r.answer));
    });
    // The sample key sets beside the host, unless the root already has a file there.
    typed_.fill(0);
    // Notes for each key the character it types without shift, from 0x21 to 0x7E; the blank is
    // left out. The first character found for a key stays. The table later lets receivedWords put
    // messages into words.
    for (int ch = 0x21; ch < 0x7F; ++ch) {
        emu::LayoutKey lk{};
        BYTE shift = 0;
        if (emu::keyForChar(static_cast<BYTE>(ch), &lk, &shift) && shift == 0 && !typed_[lk.vk & 0xFF])
            typed_[lk.vk & 0xFF] = static_cast<char>(ch);
    }
    // The sample key sets and the editor's help file, unless the root
    // already has files there.
    std::string why;
    for (const auto& [dosPath, write] :
         {std::pair{"C:\\SWIVEL\\SWIVEL.DEF", &samples::writeSampleDef},
          std::pair{"C:\\SWIVEL\\SWIVEL.HLP", &samples::writeHelpFile}}) {
        // A path that has no place on the host is passed over; only a failed write stops the boot.
        std::string file = emu::hostPath(dosPath);
        if (!file.empty() && !fs::exists(file) && !write(file, &why)) return wrong(c, why);
    }
    return true;
}

void Runner::finish() {
    if (!booted_) return;
    // A run with a failed expectation still gets its picture, a wrong script does not. If the
    // picture can't be written, the status becomes kScriptWrong even where it was kExpectFailed.
    if (!opt_.timeline.empty() && status_ != kScriptWrong) {
        std::string why;
        if (!writeTimeline(opt_.timeline, recording({}), &why)) {
            std::fprintf(opt_.err, "%s: %s\n", opt_.scriptName.c_str(), why.c_str());
            status_ = kScriptWrong;
        }
    }
    // The results are read from the programs' state, so this has to come before anything is
    // closed.
    if (opt_.results) {
        // The list is in start order. An entry without a memo state adds no result.
        for (const Program& p : programs_) {
            const memo::State* st = memo::find(p.inst);
            if (!st) continue;
            ProgramResult r{p.name, cp932ToUtf8(st->edit.text), {}, {}};
            std::vector<Message> ms;
            // Goes through all messages received, whatever the program's shown mark says, so those
            // a show command has printed are here again.
            for (const memo::Received& m : st->received) {
                r.messages.push_back(receivedLine(m.message, m.wParam, m.lParam, cp932ToUtf8(m.text)));
                ms.push_back(message(m));
            }
            r.keys = receivedWords(ms, typed_, false);
            opt_.results->push_back(std::move(r));
        }
    }
    // The editor and the host end their loops and end the engine, which
    // saves its settings; the editor writes its own first.
    for (const Program& p : programs_)
        if (p.name == kEditorName && emu::programRunning(p.inst)) emu::closeProgram(p.inst);
    if (hostInst_ && emu::programRunning(hostInst_)) emu::closeProgram(hostInst_);
    emu::shutdownDesktop();
}

// The pointer leads into programs_ or to viewer_. It holds only until the list changes, since
// push_back may move the entries; don't keep it across a start.
Program* Runner::program(const Command& c, const std::string& name) {
    // A program that ended on its own (its exit command) stays listed; one
    // started again under the same name is the one meant.
    for (Program& p : programs_)
        if (p.name == name && emu::programRunning(p.inst)) return &p;
    // With none of that name running, the earliest entry is taken, so what an ended program left
    // can still be looked at.
    for (Program& p : programs_)
        if (p.name == name) return &p;
    if (name == kViewerName) {
        if (HWND v = FindWindow("WinHelpViewer", nullptr)) {
            // The viewer is not kept in programs_: its window is searched for at each lookup and
            // viewer_ filled anew, with the window's task standing in as the instance.
            viewer_ = {kViewerName, static_cast<HINSTANCE>(GetWindowTask(v)), v, {}, 0};
            return &viewer_;
        }
        wrong(c, name + " is not running (the help viewer starts with a program's help)");
        return nullptr;
    }
    wrong(c, name + " is not running (start it first)");
    return nullptr;
}

bool Runner::window(const Command& c, const Target& t, Program** prog, HWND* hwnd) {
    *prog = program(c, t.program);
    if (!*prog) return false;
    if (t.child == 0) {
        *hwnd = (*prog)->main;
        return true;
    }
    // Child numbers count from 1, as 0 means the main window. With three children, 3 gives
    // children[2] and 4 is refused.
    if (t.child > static_cast<int>((*prog)->children.size()))
        return wrong(c, t.program + " has " + std::to_string((*prog)->children.size()) +
                            " child windows");
    *hwnd = (*prog)->children[t.child - 1];
    // A destroyed child leaves a 0 in its place, so the numbers of the children after it stay the
    // same.
    if (!*hwnd) return wrong(c, t.program + ":" + std::to_string(t.child) + " was destroyed");
    return true;
}

bool Runner::engineRunsInEditor() const {
    for (const Program& p : programs_)
        if (p.name == kEditorName && emu::programRunning(p.inst)) return true;
    return false;
}

// The editor, which starts the engine itself; a second start while one
// runs brings the first forward and ends at once.
bool Runner::startEditor(const Command& c) {
    if (hostInst_ && emu::programRunning(hostInst_))
        return wrong(c, "the engine host runs the engine (engine stop first)");
    HINSTANCE inst = emu::startProgram(kEditorPath);
    emu::runUntilIdle();
    if (!inst) return wrong(c, "the editor did not start");
    // Having ended by now is no failure: the exit code is printed, and nothing is added to
    // programs_, where the first editor keeps its entry.
    if (!emu::programRunning(inst)) {
        print("(" + std::string(kEditorName) + " ended with exit code " +
              std::to_string(emu::programExitCode(inst)) + ")");
        return true;
    }
    HWND frame = 0;
    // The instance's top-level windows are told apart by class name; the frame becomes the entry's
    // main window, to which later commands post.
    for (HWND h : emu::topLevelWindows(inst)) {
        char cls[64];
        GetClassName(h, cls, sizeof cls);
        if (std::string(cls) == "Swivel_Main_Frame") frame = h;
    }
    if (!frame) return wrong(c, "the editor has no frame window");
    programs_.push_back({kEditorName, inst, frame, {}, 0});
    return true;
}

bool Runner::start(const Command& c) {
    std::string name = programName(c.path);
    // Paths are compared in upper case, so the host and the editor are recognised however the
    // script spells them.
    if (upper(c.path) == upper(host::kModulePath))
        return wrong(c, std::string(host::kModulePath) + " is the engine host: engine start");
    if (upper(c.path) == upper(kEditorPath)) return startEditor(c);
    // Commands find a program by its name alone, so a listed name can't be given to a second MEMO.
    for (const Program& p : programs_)
        if (p.name == name) return wrong(c, name + " is running already");
    // Builds MEMO's command line from the parts given, with a blank only between parts. Class Pad,
    // one child One and peek 2 give: class "Pad" child "One" peek 2. Each text is turned into
    // CP932 before it is quoted.
    std::string cmdLine, s;
    if (c.hasClass) {
        if (!toCp932(c, c.className, &s)) return false;
        cmdLine += "class " + argQuote(s);
    }
    for (const std::string& child : c.children) {
        if (!toCp932(c, child, &s)) return false;
        cmdLine += (cmdLine.empty() ? "" : " ") + std::string("child ") + argQuote(s);
    }
    for (const std::string& ctl : c.controls) {
        if (!toCp932(c, ctl, &s)) return false;
        cmdLine += (cmdLine.empty() ? "" : " ") + std::string("control ") + argQuote(s);
    }
    // A negative peek means none was given; 0 is passed on.
    if (c.peek >= 0) cmdLine += (cmdLine.empty() ? "" : " ") + ("peek " + std::to_string(c.peek));
    if (!c.menu.empty()) {
        if (!toCp932(c, c.menu, &s)) return false;
        cmdLine += (cmdLine.empty() ? "" : " ") + ("menu " + argQuote(s));
    }
    std::string path;
    if (!toCp932(c, c.path, &path)) return false;
    // MEMO's code is registered under the script's own path, so one program can run under many
    // names.
    emu::registerProgram(path, memo::WinMain);
    HINSTANCE inst = emu::startProgram(path, cmdLine);
    emu::runUntilIdle();
    const memo::State* st = inst ? memo::find(inst) : nullptr;
    if (!st || !st->main) return wrong(c, "MEMO did not start as " + c.path);
    // The shown mark starts behind the messages received while starting, so show received leaves
    // those out.
    programs_.push_back({name, inst, st->main, st->children, st->received.size()});
    return true;
}

bool Runner::close(const Command& c) {
    Program* p = program(c, c.target.program);
    if (!p) return false;
    emu::closeProgram(p->inst);
    programs_.erase(programs_.begin() + (p - programs_.data()));
    return true;
}

bool Runner::postToProgram(const Command& c, Program* p, UINT msg, WPARAM wParam) {
    if (!PostMessage(p->main, msg, wParam, 0))
        return wrong(c, p->name + " does not take messages");
    // Lets the program handle the message before the next command runs.
    emu::runUntilIdle();
    observe();
    return true;
}

// The window a target names and the screen point its coordinates count from.
bool Runner::pointTarget(const Command& c, HWND* hwnd, POINT* origin) {
    *hwnd = 0;
    *origin = POINT{0, 0};
    // For the screen itself the window stays 0 and the origin 0,0, so the coordinates count as
    // they are.
    if (c.target.screen) return true;
    if (!targetWindow(c, hwnd)) return false;
    // Turns the client area's corner into a screen point. With the corner at 100,80, a script's
    // 5,6 means 105,86.
    ClientToScreen(*hwnd, origin);
    return true;
}

// The window of PROGRAM, PROGRAM:N or PROGRAM#ID.
bool Runner::targetWindow(const Command& c, HWND* hwnd) {
    *hwnd = 0;
    Program* p;
    if (c.target.id >= 0) {
        p = program(c, c.target.program);
        if (!p) return false;
        // Searches below the top-level windows at any depth; the first window with the id wins.
        for (const emu::WindowView& v : emu::windowTree(p->inst))
            if (v.depth > 0 && v.id == c.target.id) {
                *hwnd = v.hwnd;
                break;
            }
        if (!*hwnd)
            return wrong(c, p->name + " has no window with the id " + std::to_string(c.target.id));
    } else if (!window(c, c.target, &p, hwnd)) {
        return false;
    }
    // The handles in programs_ were taken at the start, so the window may have been destroyed
    // since.
    if (!IsWindow(*hwnd)) return wrong(c, c.target.program + "'s window is gone");
    return true;
}

}  // namespace sim::runner
