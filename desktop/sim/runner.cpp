#include "runner.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "cp932.h"
#include "editor/swivel.h"
#include "frontend/png.h"
#include "host/host.h"
#include "memo/memo.h"
#include "menus.h"
#include "output.h"
#include "platform/driver.h"
#include "platform/driverres.h"
#include "platform/win.h"
#include "record.h"
#include "samples/sample.h"
#include "timeline_file.h"
#include "words.h"

namespace sim {
namespace {

namespace fs = std::filesystem;

// The editor, registered beside the engine host.
constexpr const char kEditorPath[] = "C:\\SWIVEL\\SWIVEL.EXE";
constexpr const char kEditorName[] = "SWIVEL.EXE";
// The system's help viewer: a program no script starts, named as this.
constexpr const char kViewerName[] = "WINHELP.EXE";

struct Program {
    std::string name;   // upper case
    HINSTANCE inst = 0;
    HWND main = 0;
    std::vector<HWND> children;   // 0 once destroyed
    size_t shown = 0;             // received messages already shown
};

std::string upper(std::string s) {
    AnsiUpper(s.data());
    return s;
}

// The script's quoting, for a program's command line.
std::string argQuote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

class Runner {
public:
    explicit Runner(const RunOptions& options) : opt_(options) {}

    int run(const std::vector<Command>& commands) {
        for (const Command& c : commands) {
            if (!exec(c)) break;
        }
        finish();
        return status_;
    }

private:
    // ---- transcript ----
    void print(const std::string& line) {
        std::fputs(line.c_str(), opt_.out);
        std::fputc('\n', opt_.out);
        std::fflush(opt_.out);
    }
    bool wrong(const Command& c, const std::string& why) {
        std::fflush(opt_.out);
        std::fprintf(opt_.err, "%s:%d: %s\n", opt_.scriptName.c_str(), c.line, why.c_str());
        status_ = kScriptWrong;
        return false;
    }
    bool differs(const Command& c, const std::string& what, const std::string& expected,
                 const std::string& actual) {
        std::fflush(opt_.out);
        std::fprintf(opt_.err, "%s:%d: expect %s failed\n  expected: %s\n  actual:   %s\n",
                     opt_.scriptName.c_str(), c.line, what.c_str(), quote(expected).c_str(),
                     quote(actual).c_str());
        status_ = kExpectFailed;
        return false;
    }
    bool toCp932(const Command& c, const std::string& utf8, std::string* out) {
        if (utf8ToCp932(utf8, out)) return true;
        return wrong(c, quote(utf8) + " holds characters that code page 932 cannot write");
    }

    // ---- the desktop ----
    bool boot(const Command& c) {
        emu::DesktopConfig cfg;
        cfg.root = opt_.root;
        cfg.layout = layout_;
        cfg.keyStep = keyStep_;
        cfg.screenWidth = screenWidth_;
        cfg.screenHeight = screenHeight_;
        if (!emu::bootDesktop(cfg)) return wrong(c, "the desktop does not boot in " + opt_.root);
        booted_ = true;
        recorder_.begin(emu::now());
        emu::registerProgram(host::kModulePath, host::WinMain);
        emu::registerProgram(kEditorPath, swivelWinMain);
        emu::onMessageBoxAnswered([this](const emu::MessageBoxRecord& r) {
            print(msgboxLine(cp932ToUtf8(r.caption), cp932ToUtf8(r.text), r.answer));
        });
        emu::onFileDialogAnswered([this](const emu::FileDialogRecord& r) {
            print(filedlgLine(cp932ToUtf8(r.title), cp932ToUtf8(r.path), r.answer));
        });
        // The sample key sets beside the host, unless the root already has a file there.
        typed_.fill(0);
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
            std::string file = emu::hostPath(dosPath);
            if (!file.empty() && !fs::exists(file) && !write(file, &why)) return wrong(c, why);
        }
        return true;
    }

    void finish() {
        if (!booted_) return;
        if (!opt_.timeline.empty() && status_ != kScriptWrong) {
            std::string why;
            if (!writeTimeline(opt_.timeline, recording({}), &why)) {
                std::fprintf(opt_.err, "%s: %s\n", opt_.scriptName.c_str(), why.c_str());
                status_ = kScriptWrong;
            }
        }
        // The editor and the host end their loops and end the engine, which
        // saves its settings; the editor writes its own first.
        for (const Program& p : programs_)
            if (p.name == kEditorName && emu::programRunning(p.inst)) emu::closeProgram(p.inst);
        if (hostInst_ && emu::programRunning(hostInst_)) emu::closeProgram(hostInst_);
        emu::shutdownDesktop();
    }

    static std::vector<std::string> splitLines(const std::string& text) {
        std::vector<std::string> lines;
        size_t start = 0;
        while (start < text.size()) {
            size_t nl = text.find('\n', start);
            std::string l = text.substr(start, nl == std::string::npos ? nl : nl - start);
            if (!l.empty() && l.back() == '\r') l.pop_back();
            lines.push_back(l);
            if (nl == std::string::npos) break;
            start = nl + 1;
        }
        return lines;
    }

    static bool writeDosFile(const std::string& hostFile, const std::vector<std::string>& lines) {
        std::error_code ec;
        fs::create_directories(fs::path(hostFile).parent_path(), ec);
        std::ofstream f(hostFile, std::ios::binary | std::ios::trunc);
        for (const std::string& l : lines) f << l << "\r\n";
        return static_cast<bool>(f);
    }

    // A profile line "KEY=..." is one of the keys named; NAME* names a prefix.
    static bool keyNamed(const std::string& line, const std::vector<std::string>& keys) {
        const std::string key = line.substr(0, line.find('='));
        for (const std::string& k : keys) {
            if (!k.empty() && k.back() == '*' ? key.compare(0, k.size() - 1, k, 0, k.size() - 1) == 0 &&
                                                   key.size() >= k.size() - 1
                                             : key == k)
                return true;
        }
        return false;
    }

    bool showFile(const Command& c, const std::string& dosPath,
                  const std::vector<std::string>& keys = {}) {
        std::string file = emu::hostPath(dosPath);
        if (file.empty()) return wrong(c, "\"" + dosPath + "\" is not a path on this desktop");
        std::ifstream f(file, std::ios::binary);
        if (!f) {
            print("(no file " + dosPath + ")");
            return true;
        }
        std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        if (!bytes.empty() && bytes.back() == '\x1A') bytes.pop_back();
        for (const std::string& l : splitLines(bytes))
            if (keys.empty() || (l.find('=') != std::string::npos && keyNamed(l, keys))) print(cp932ToUtf8(l));
        return true;
    }

    // ---- keys ----
    bool vkOf(const Command& c, const Key& k, WORD* vk) {
        if (k.vk) {
            *vk = k.vk;
            return true;
        }
        emu::LayoutKey lk{};
        BYTE shift = 0;
        if (!emu::keyForChar(static_cast<BYTE>(k.ch), &lk, &shift))
            return wrong(c, "no key types \"" + k.name + "\" on this layout");
        if (shift != 0)
            return wrong(c, "\"" + k.name + "\" is not typed by a key alone on this layout");
        *vk = lk.vk;
        return true;
    }
    void down(WORD vk) {
        emu::keyDown(vk);
        recorder_.keyDown(vk, emu::now());
        emu::runUntilIdle();
        observe();
    }
    void up(WORD vk) {
        emu::keyUp(vk);
        recorder_.keyUp(vk, emu::now());
        emu::runUntilIdle();
        observe();
    }
    // The engine's pause, seen as its timer (the only one on this desktop).
    void observe() {
        uint32_t due = 0;
        bool pending = emu::nextTimer(&due);
        recorder_.observe(emu::now(), pending, due);
    }
    bool press(const Command& c, const Chord& ch) {
        std::vector<WORD> mods;
        for (const Key& m : ch.mods) mods.push_back(m.vk);
        WORD vk = 0;
        if (!vkOf(c, ch.key, &vk)) return false;
        for (WORD m : mods) down(m);
        down(vk);
        up(vk);
        for (auto it = mods.rbegin(); it != mods.rend(); ++it) up(*it);
        return true;
    }
    bool type(const Command& c) {
        for (char ch : c.text) {
            emu::LayoutKey lk{};
            BYTE shift = 0;
            if (!emu::keyForChar(ch == '\n' ? '\r' : static_cast<BYTE>(ch), &lk, &shift))
                return wrong(c, std::string("no key types \"") + ch + "\" on this layout");
            std::vector<WORD> mods;
            if (shift & 2) mods.push_back(VK_CONTROL);
            if (shift & 1) mods.push_back(VK_SHIFT);
            if (shift & 4) mods.push_back(VK_MENU);
            for (WORD m : mods) down(m);
            down(lk.vk);
            up(lk.vk);
            for (auto it = mods.rbegin(); it != mods.rend(); ++it) up(*it);
        }
        return true;
    }

    // ---- programs ----
    Program* program(const Command& c, const std::string& name) {
        // A program that ended on its own (its exit command) stays listed; one
        // started again under the same name is the one meant.
        for (Program& p : programs_)
            if (p.name == name && emu::programRunning(p.inst)) return &p;
        for (Program& p : programs_)
            if (p.name == name) return &p;
        if (name == kViewerName) {
            if (HWND v = FindWindow("WinHelpViewer", nullptr)) {
                viewer_ = {kViewerName, static_cast<HINSTANCE>(GetWindowTask(v)), v, {}, 0};
                return &viewer_;
            }
            wrong(c, name + " is not running (the help viewer starts with a program's help)");
            return nullptr;
        }
        wrong(c, name + " is not running (start it first)");
        return nullptr;
    }
    bool window(const Command& c, const Target& t, Program** prog, HWND* hwnd) {
        *prog = program(c, t.program);
        if (!*prog) return false;
        if (t.child == 0) {
            *hwnd = (*prog)->main;
            return true;
        }
        if (t.child > static_cast<int>((*prog)->children.size()))
            return wrong(c, t.program + " has " + std::to_string((*prog)->children.size()) +
                                " child windows");
        *hwnd = (*prog)->children[t.child - 1];
        if (!*hwnd) return wrong(c, t.program + ":" + std::to_string(t.child) + " was destroyed");
        return true;
    }
    bool engineRunsInEditor() const {
        for (const Program& p : programs_)
            if (p.name == kEditorName && emu::programRunning(p.inst)) return true;
        return false;
    }
    // The editor, which starts the engine itself; a second start while one
    // runs brings the first forward and ends at once.
    bool startEditor(const Command& c) {
        if (hostInst_ && emu::programRunning(hostInst_))
            return wrong(c, "the engine host runs the engine (engine stop first)");
        HINSTANCE inst = emu::startProgram(kEditorPath);
        emu::runUntilIdle();
        if (!inst) return wrong(c, "the editor did not start");
        if (!emu::programRunning(inst)) {
            print("(" + std::string(kEditorName) + " ended with exit code " +
                  std::to_string(emu::programExitCode(inst)) + ")");
            return true;
        }
        HWND frame = 0;
        for (HWND h : emu::topLevelWindows(inst)) {
            char cls[64];
            GetClassName(h, cls, sizeof cls);
            if (std::string(cls) == "Swivel_Main_Frame") frame = h;
        }
        if (!frame) return wrong(c, "the editor has no frame window");
        programs_.push_back({kEditorName, inst, frame, {}, 0});
        return true;
    }
    bool start(const Command& c) {
        std::string name = programName(c.path);
        if (upper(c.path) == upper(host::kModulePath))
            return wrong(c, std::string(host::kModulePath) + " is the engine host: engine start");
        if (upper(c.path) == upper(kEditorPath)) return startEditor(c);
        for (const Program& p : programs_)
            if (p.name == name) return wrong(c, name + " is running already");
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
        if (c.peek >= 0) cmdLine += (cmdLine.empty() ? "" : " ") + ("peek " + std::to_string(c.peek));
        if (!c.menu.empty()) {
            if (!toCp932(c, c.menu, &s)) return false;
            cmdLine += (cmdLine.empty() ? "" : " ") + ("menu " + argQuote(s));
        }
        std::string path;
        if (!toCp932(c, c.path, &path)) return false;
        emu::registerProgram(path, memo::WinMain);
        HINSTANCE inst = emu::startProgram(path, cmdLine);
        emu::runUntilIdle();
        const memo::State* st = inst ? memo::find(inst) : nullptr;
        if (!st || !st->main) return wrong(c, "MEMO did not start as " + c.path);
        programs_.push_back({name, inst, st->main, st->children, st->received.size()});
        return true;
    }
    bool close(const Command& c) {
        Program* p = program(c, c.target.program);
        if (!p) return false;
        emu::closeProgram(p->inst);
        programs_.erase(programs_.begin() + (p - programs_.data()));
        return true;
    }
    bool postToProgram(const Command& c, Program* p, UINT msg, WPARAM wParam) {
        if (!PostMessage(p->main, msg, wParam, 0))
            return wrong(c, p->name + " does not take messages");
        emu::runUntilIdle();
        observe();
        return true;
    }

    // ---- the engine host ----
    bool request(const Command& c, host::Request& r) {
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
    bool engine(const Command& c) {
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
            hostInst_ = 0;
            return true;
        }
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
        if (!r.ok)
            return wrong(c, "the engine's directory has no record " + std::to_string(c.number) +
                                " (it holds " + std::to_string(r.count) + ")");
        for (const std::string& p : r.list) print(cp932ToUtf8(p));
        for (size_t i = 0; i < r.dir.size(); ++i) {
            const host::DirRecord& d = r.dir[i];
            print(dirLine(static_cast<int>(i), cp932ToUtf8(d.file), cp932ToUtf8(d.exe),
                          cp932ToUtf8(d.program), cp932ToUtf8(d.keyset), d.rules, d.status));
        }
        return true;
    }

    // ---- one command ----
    bool exec(const Command& c) {
        if (c.op == Op::Heading) {
            print(c.text);
            return true;
        }
        print("> " + c.source);
        switch (c.op) {
        case Op::Layout:
            layout_ = c.word == "us101" ? emu::Layout::us101 : emu::Layout::jp106;
            return true;
        case Op::Screen:
            screenWidth_ = static_cast<int>(c.number);
            screenHeight_ = static_cast<int>(c.height);
            return true;
        case Op::KeyTime:
            keyStep_ = static_cast<uint32_t>(c.number);
            if (booted_) emu::setKeyStep(keyStep_);
            return true;
        default:
            break;
        }
        if (!booted_ && !boot(c)) return false;
        switch (c.op) {
        case Op::Remove: {
            std::string file = emu::hostPath(c.path);
            if (file.empty()) return wrong(c, "\"" + c.path + "\" is not a path on this desktop");
            std::error_code ec;
            if (!fs::remove(file, ec)) print("(no file " + c.path + ")");
            return true;
        }
        case Op::File: {
            std::string file = emu::hostPath(c.path);
            if (file.empty()) return wrong(c, "\"" + c.path + "\" is not a path on this desktop");
            std::vector<std::string> lines;
            for (const std::string& l : c.lines) {
                std::string s;
                if (!toCp932(c, l, &s)) return false;
                lines.push_back(s);
            }
            if (!writeDosFile(file, lines)) return wrong(c, "cannot write " + file);
            return true;
        }
        case Op::Profile: {
            std::string file, section, key, value;
            if (!toCp932(c, c.path, &file) || !toCp932(c, c.section, &section) ||
                !toCp932(c, c.key, &key) || !toCp932(c, c.text, &value))
                return false;
            if (!WritePrivateProfileString(section.c_str(), key.c_str(), value.c_str(),
                                           file.c_str()))
                return wrong(c, "the profile " + c.path + " cannot be written");
            return true;
        }
        case Op::Start:
            return start(c);
        case Op::Close:
            return close(c);
        case Op::Focus: {
            Program* p;
            HWND w;
            if (!window(c, c.target, &p, &w)) return false;
            return postToProgram(c, p, memo::WM_MEMO_FOCUS, w);
        }
        case Op::MemoFile: {
            Program* p = program(c, c.target.program);
            if (!p) return false;
            return postToProgram(c, p, memo::WM_MEMO_FILE, c.word == "save" ? 1 : 0);
        }
        case Op::Destroy: {
            Program* p;
            HWND w;
            if (!window(c, c.target, &p, &w)) return false;
            p->children[c.target.child - 1] = 0;
            return postToProgram(c, p, memo::WM_MEMO_DESTROY, w);
        }
        case Op::Engine:
            return engine(c);
        case Op::Press:
            for (const Chord& ch : c.chords)
                if (!press(c, ch)) return false;
            return true;
        case Op::Down:
        case Op::Up:
        case Op::Repeat: {
            WORD vk = 0;
            if (!vkOf(c, c.chords[0].key, &vk)) return false;
            if (c.op == Op::Up) {
                up(vk);
                return true;
            }
            down(vk);
            if (c.op == Op::Repeat) {
                for (long i = 0; i < c.number; ++i) {
                    emu::keyRepeat(vk);
                    emu::runUntilIdle();
                }
                up(vk);
            }
            return true;
        }
        case Op::Type:
            return type(c);
        case Op::Ime: {
            if (c.word == "commit") {
                std::string s;
                if (!toCp932(c, c.text, &s)) return false;
                emu::imeCommit(s);
                recorder_.commit(s, emu::now());
                emu::runUntilIdle();
                observe();
                return true;
            }
            // A program asks for it, as the input method's own switch would.
            if (programs_.empty()) return wrong(c, "ime open and ime close need a running MEMO");
            return postToProgram(c, &programs_.front(), memo::WM_MEMO_SETIME,
                                 c.word == "open" ? 1 : 0);
        }
        case Op::Wait: {
            // Timer by timer, so that a pause begun on the way is seen.
            const uint32_t end = emu::now() + static_cast<uint32_t>(c.number);
            uint32_t due = 0;
            for (int guard = 0; guard < 100000 && emu::nextTimer(&due) && due < end; ++guard) {
                emu::advanceClock(due > emu::now() ? due - emu::now() : 0);
                observe();
            }
            emu::advanceClock(end - emu::now());
            emu::runUntilIdle();
            observe();
            return true;
        }
        case Op::Settle: {
            const uint32_t end = emu::now() + 60000;
            uint32_t due = 0;
            for (int guard = 0; guard < 100000 && emu::nextTimer(&due); ++guard) {
                if (due > end) {
                    emu::advanceClock(end - emu::now());
                    break;
                }
                emu::advanceClock(due > emu::now() ? due - emu::now() : 0);
                observe();
            }
            emu::runUntilIdle();
            observe();
            return true;
        }
        case Op::Answer:
            if (c.word == "file") {
                std::string path;
                if (!toCp932(c, c.path, &path)) return false;
                emu::queueFileAnswer(path);
                return true;
            }
            emu::queueAnswer(static_cast<int>(c.number));
            return true;
        case Op::Fail:
            if (c.word == "globalalloc") emu::failGlobalAlloc(static_cast<int>(c.number));
            else if (c.word == "procinstance") emu::failProcInstance(static_cast<int>(c.number));
            else if (c.word == "filewrite")
                emu::kernel::failFileWrite(static_cast<int>(c.number), static_cast<int>(c.height));
            else emu::kernel::failFileReplace(static_cast<int>(c.number));
            return true;
        case Op::Show:
            return show(c);
        case Op::Expect:
            return expect(c);
        case Op::Timeline:
            return timeline(c);
        case Op::Menu:
            return menu(c);
        case Op::Snapshot: {
            std::string why;
            RECT area{};
            if (c.hasTarget) {
                HWND h = 0;
                POINT origin{};
                if (!pointTarget(c, &h, &origin)) return false;
                GetWindowRect(h, &area);
            }
            if (!frontend::writeSnapshot(c.path, c.hasTarget ? &area : nullptr, nullptr, &why))
                return wrong(c, why);
            return true;
        }
        case Op::Click:
        case Op::Mouse:
        case Op::Drag:
            return pointer(c);
        default:
            return true;
        }
    }

    // ---- the mouse ----
    // The window a target names and the screen point its coordinates count from.
    bool pointTarget(const Command& c, HWND* hwnd, POINT* origin) {
        *hwnd = 0;
        *origin = POINT{0, 0};
        if (c.target.screen) return true;
        if (!targetWindow(c, hwnd)) return false;
        ClientToScreen(*hwnd, origin);
        return true;
    }
    // The window of PROGRAM, PROGRAM:N or PROGRAM#ID.
    bool targetWindow(const Command& c, HWND* hwnd) {
        *hwnd = 0;
        Program* p;
        if (c.target.id >= 0) {
            p = program(c, c.target.program);
            if (!p) return false;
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
        if (!IsWindow(*hwnd)) return wrong(c, c.target.program + "'s window is gone");
        return true;
    }
    void mouseAt(POINT pt, int what, bool left) {
        if (what == 0) emu::mouseMove(pt);
        else emu::mouseButton(pt, left, what == 1);
        emu::runUntilIdle();
        observe();
    }
    bool pointer(const Command& c) {
        HWND h;
        POINT o;
        if (!pointTarget(c, &h, &o)) return false;
        auto at = [&](POINT p) {
            return POINT{static_cast<int16_t>(p.x + o.x), static_cast<int16_t>(p.y + o.y)};
        };
        POINT a = at(c.from), b = at(c.to);
        bool left = !c.right;
        POINT now{};
        GetCursorPos(&now);
        if (c.op == Op::Mouse) {
            mouseAt(a, c.word == "move" ? 0 : c.word == "down" ? 1 : 2, left);
            return true;
        }
        // A person moves the pointer there first.
        if (now.x != a.x || now.y != a.y) mouseAt(a, 0, left);
        mouseAt(a, 1, left);
        if (c.op == Op::Click) {
            mouseAt(a, 2, left);
            if (c.twice) {
                mouseAt(a, 1, left);
                mouseAt(a, 2, left);
            }
            return true;
        }
        int dx = b.x - a.x, dy = b.y - a.y;
        int steps = (std::max(std::abs(dx), std::abs(dy)) + 7) / 8;
        for (int i = 1; i <= steps; ++i)
            mouseAt(POINT{static_cast<int16_t>(a.x + dx * i / steps),
                          static_cast<int16_t>(a.y + dy * i / steps)},
                    0, left);
        mouseAt(b, 2, left);
        return true;
    }

    bool showWindows(const Command& c) {
        std::vector<Program> shown = programs_;
        if (HWND viewer = FindWindow("WinHelpViewer", nullptr))
            shown.push_back({kViewerName, static_cast<HINSTANCE>(GetWindowTask(viewer)), viewer, {}, 0});
        for (Program& p : shown) {
            if (!c.target.program.empty() && p.name != c.target.program) continue;
            bool iconic = false;
            for (const emu::WindowView& v : emu::windowTree(p.inst)) {
                // A window is seen when it and every window around it are
                // shown; a minimised window shows its icon alone.
                if (v.depth == 0) iconic = v.minimized;
                if (c.visibleOnly && (!IsWindowVisible(v.hwnd) || (iconic && v.depth > 0))) continue;
                std::string line(static_cast<size_t>(2 * v.depth), ' ');
                line += std::to_string(v.depth) + " " + p.name;
                if (v.depth > 0) line += "#" + std::to_string(v.id);
                line += " class " + quote(cp932ToUtf8(v.className));
                line += " text " + quote(cp932ToUtf8(v.text));
                line += " at " + std::to_string(v.rect.left) + "," + std::to_string(v.rect.top) + " " +
                        std::to_string(v.rect.right - v.rect.left) + "x" +
                        std::to_string(v.rect.bottom - v.rect.top);
                line += v.visible ? " visible" : " hidden";
                line += v.enabled ? " enabled" : " disabled";
                if (v.focus) line += " focus";
                if (v.active) line += " active";
                if (v.minimized) line += " minimised";
                if (v.maximized) line += " maximised";
                if (v.capture) line += " capture";
                print(line);
            }
        }
        return true;
    }

    // Every dialog and message box with its controls: class, id, text and
    // what the control holds.
    void showDialogs() {
        std::vector<HWND> dialogs = emu::openDialogs();
        if (dialogs.empty()) print("(no dialogs)");
        for (HWND d : dialogs) {
            std::string owner = "?";
            for (const Program& p : programs_)
                if (p.inst == GetWindowWord(d, GWW_HINSTANCE)) owner = p.name;
            char text[256];
            GetWindowText(d, text, sizeof text);
            std::string line = "dialog " + owner + " " + quote(cp932ToUtf8(text)) + " " +
                               cp932ToUtf8(emu::describeControl(d));
            if (!IsWindowVisible(d)) line += ", hidden";
            print(line);
            for (HWND h : emu::childWindows(d)) {
                if (GetParent(h) != d) continue;
                char cls[64];
                GetClassName(h, cls, sizeof cls);
                GetWindowText(h, text, sizeof text);
                line = "  #" + std::to_string(static_cast<int16_t>(GetWindowWord(h, GWW_ID))) + " " +
                       cp932ToUtf8(cls);
                std::string words = emu::describeControl(h);
                if (!words.empty()) {
                    line += ": " + cp932ToUtf8(words);   // its text, state and focus
                } else {
                    line += " " + quote(cp932ToUtf8(text));
                    if (!IsWindowEnabled(h)) line += " disabled";
                    if (GetFocus() == h) line += " focus";
                }
                print(line);
            }
        }
    }

    bool show(const Command& c) {
        if (c.word == "dialogs") {
            showDialogs();
            return true;
        }
        if (c.word == "windows") {
            if (c.target.program == kViewerName) {
                if (!FindWindow("WinHelpViewer", nullptr)) print("(no help viewer)");
                return showWindows(c);
            }
            if (!c.target.program.empty() && !program(c, c.target.program)) return false;
            return showWindows(c);
        }
        if (c.word == "cursor") {
            std::string name = emu::cursorName();
            print(name.empty() ? "(no cursor)" : name);
            return true;
        }
        if (c.word == "received" || c.word == "text" || c.word == "caret") {
            Program* p = program(c, c.target.program);
            if (!p) return false;
            const memo::State* st = memo::find(p->inst);
            if (!st) return wrong(c, p->name + " keeps no record");
            if (c.word == "text") {
                print(quote(cp932ToUtf8(st->edit.text)));
                return true;
            }
            if (c.word == "caret") {
                print("line " + std::to_string(st->edit.line()) + ", column " +
                      std::to_string(st->edit.column()));
                return true;
            }
            if (c.keys) {
                std::vector<Message> ms;
                for (size_t i = p->shown; i < st->received.size(); ++i) ms.push_back(message(st->received[i]));
                for (const std::string& l : receivedWords(ms, typed_, c.times)) print(l);
            }
            for (size_t i = p->shown; i < st->received.size() && !c.keys; ++i) {
                const memo::Received& r = st->received[i];
                print(receivedLine(r.message, r.wParam, r.lParam, cp932ToUtf8(r.text)));
            }
            p->shown = st->received.size();
            return true;
        }
        if (c.word == "control") {
            HWND h;
            if (!targetWindow(c, &h)) return false;
            std::string words = emu::describeControl(h);
            if (words.empty()) return wrong(c, "the window is not a standard control");
            std::istringstream lines(cp932ToUtf8(words));
            for (std::string l; std::getline(lines, l);) print(l);
            return true;
        }
        if (c.word == "monitor") {
            const std::vector<std::string>& lines = host::monitorLines();
            for (size_t i = monitorShown_; i < lines.size(); ++i)
                print("monitor: " + cp932ToUtf8(lines[i]));
            monitorShown_ = lines.size();
            return true;
        }
        if (c.word == "ini") return showFile(c, "C:\\WINDOWS\\SWIVEL.INI", c.lines);
        if (c.word == "menu") {
            Program* p = program(c, c.target.program);
            if (!p) return false;
            HMENU bar = GetMenu(p->main);
            if (!bar) return wrong(c, p->name + " has no menu bar");
            for (const std::string& l : splitLines(emu::menuText(bar))) print(cp932ToUtf8(l));
            return true;
        }
        std::string path;
        if (!toCp932(c, c.path, &path)) return false;
        return showFile(c, path);
    }

    // ---- menus ----
    void clickAt(const RECT& r) {
        POINT pt{static_cast<int16_t>((r.left + r.right) / 2), static_cast<int16_t>((r.top + r.bottom) / 2)};
        emu::mouseMove(pt);
        emu::runUntilIdle();
        emu::mouseButton(pt, true, true);
        emu::runUntilIdle();
        emu::mouseButton(pt, true, false);
        emu::runUntilIdle();
        observe();
    }
    // The choice as a person makes it: a click on the bar's item, then on each
    // popup's; or Alt with the bar item's mnemonic, then each item's mnemonic.
    bool menu(const Command& c) {
        Program* p = program(c, c.target.program);
        if (!p) return false;
        HMENU bar = GetMenu(p->main);
        if (!bar) return wrong(c, p->name + " has no menu bar");
        std::vector<std::string> texts;
        for (const std::string& t : c.lines) {
            std::string s;
            if (!toCp932(c, t, &s)) return false;
            texts.push_back(s);
        }
        std::vector<int> at;
        std::string why;
        const bool open = c.word == "open";
        if (!findMenuPath(bar, texts, &at, &why, open)) return wrong(c, p->name + ": " + cp932ToUtf8(why));
        if (c.keys) {
            std::vector<WORD> vks;
            HMENU m = bar;
            for (size_t k = 0; k < at.size(); ++k) {
                char ch = menuMnemonic(m, at[k]);
                emu::LayoutKey lk{};
                BYTE shift = 0;
                if (!ch || !emu::keyForChar(static_cast<BYTE>(ch), &lk, &shift))
                    return wrong(c, p->name + ": \"" + c.lines[k] + "\" has no mnemonic a key types");
                vks.push_back(lk.vk);
                m = GetSubMenu(m, at[k]);
            }
            down(VK_MENU);
            down(vks[0]);
            up(vks[0]);
            up(VK_MENU);
            for (size_t k = 1; k < vks.size(); ++k) {
                down(vks[k]);
                up(vks[k]);
            }
            return true;
        }
        emu::MenuOnScreen onBar = emu::menuBarOnScreen(p->main);
        clickAt(onBar.items[static_cast<size_t>(at[0])]);
        for (size_t k = 1; k < at.size(); ++k) {
            std::vector<emu::MenuOnScreen> open = emu::openMenus();
            if (open.size() < k)
                return wrong(c, p->name + ": the popup of \"" + c.lines[k - 1] + "\" did not open");
            clickAt(open[k - 1].items[static_cast<size_t>(at[k])]);
        }
        return true;
    }

    // Everything since the start or the last timeline; the lanes of the
    // programs named, or of every program running.
    Recording recording(const std::vector<Program*>& lanes) {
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
    bool timeline(const Command& c) {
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

    bool expect(const Command& c) {
        if (c.word == "text") {
            Program* p = program(c, c.target.program);
            if (!p) return false;
            const memo::State* st = memo::find(p->inst);
            std::string actual = st ? cp932ToUtf8(st->edit.text) : "";
            if (actual != c.text) return differs(c, "text " + p->name, c.text, actual);
            return true;
        }
        const std::vector<std::string>& lines = host::monitorLines();
        std::string actual = lines.empty() ? "" : cp932ToUtf8(lines.back());
        if (actual != c.text) return differs(c, "monitor", c.text, actual);
        return true;
    }

    static Message message(const memo::Received& r) {
        return {r.message, static_cast<unsigned>(r.wParam), r.lParam, r.text, r.time};
    }

    const RunOptions& opt_;
    TypedChars typed_{};
    Recorder recorder_;
    emu::Layout layout_ = emu::Layout::jp106;
    int screenWidth_ = 800;
    int screenHeight_ = 600;
    uint32_t keyStep_ = 10;
    bool booted_ = false;
    std::vector<Program> programs_;
    Program viewer_;   // the system's help viewer, looked up when named
    HINSTANCE hostInst_ = 0;
    size_t monitorShown_ = 0;
    int status_ = kDone;
};

}  // namespace

int runScript(const std::vector<Command>& commands, const RunOptions& options) {
    Runner runner(options);
    return runner.run(commands);
}

}  // namespace sim
