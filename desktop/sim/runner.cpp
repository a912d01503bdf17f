// Runs a script: each command in turn, the transcript and its failures,
// and the commands that set up files, answers and failures.

#include "runner_internal.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "cp932.h"
#include "frontend/png.h"

namespace sim::runner {

namespace fs = std::filesystem;

// Runs the commands in order until one returns false, then calls finish whether or not the script
// got to its end. The result is the status that wrong or differs may have set on the way.
int Runner::run(const std::vector<Command>& commands) {
    int most = 0, mostLine = 0, before = 0;
    auto counted = [&](int line) {
        if (opt_.countWrites.empty()) return;
        const int now = emu::kernel::profileWriteBacks(opt_.countWrites);
        if (now - before > most) {
            most = now - before;
            mostLine = line;
        }
        before = now;
    };
    for (const Command& c : commands) {
        // A command that fails leaves before it is counted, so its writes fall into the last count
        // and are put down to "the end".
        if (!exec(c)) break;
        counted(c.line);
    }
    finish();
    counted(0);
    if (!opt_.countWrites.empty())
        std::fprintf(opt_.err, "%s written %d times, at most %d by one command (%s)\n", opt_.countWrites.c_str(),
                     before, most, mostLine ? ("line " + std::to_string(mostLine)).c_str() : "the end");
    return status_;
}

void Runner::print(const std::string& line) {
    std::fputs(line.c_str(), opt_.out);
    std::fputc('\n', opt_.out);
    // Flushing per line keeps the transcript whole up to this point should the run break off.
    std::fflush(opt_.out);
}

// The transcript is flushed first so that the message follows the lines that led to it when both
// streams go to one place. Returning false lets a handler end with "return wrong(...)", which also
// stops run.
bool Runner::wrong(const Command& c, const std::string& why) {
    std::fflush(opt_.out);
    std::fprintf(opt_.err, "%s:%d: %s\n", opt_.scriptName.c_str(), c.line, why.c_str());
    status_ = kScriptWrong;
    return false;
}

bool Runner::differs(const Command& c, const std::string& what, const std::string& expected,
             const std::string& actual) {
    std::fflush(opt_.out);
    std::fprintf(opt_.err, "%s:%d: expect %s failed\n  expected: %s\n  actual:   %s\n",
                 opt_.scriptName.c_str(), c.line, what.c_str(), quote(expected).c_str(),
                 quote(actual).c_str());
    // A separate status from the one wrong sets, so a caller can tell a failed expectation from a
    // script that could not be carried out.
    status_ = kExpectFailed;
    return false;
}

// On failure the message is already printed and the status set, so callers just return false.
bool Runner::toCp932(const Command& c, const std::string& utf8, std::string* out) {
    if (utf8ToCp932(utf8, out)) return true;
    return wrong(c, quote(utf8) + " holds characters that code page 932 cannot write");
}

// Takes lines already in code page 932. The directory error is not looked at, because opening the
// file then fails and the result shows it. Binary mode keeps the written "\r\n" from being
// translated again.
bool Runner::writeDosFile(const std::string& hostFile, const std::vector<std::string>& lines) {
    std::error_code ec;
    fs::create_directories(fs::path(hostFile).parent_path(), ec);
    std::ofstream f(hostFile, std::ios::binary | std::ios::trunc);
    for (const std::string& l : lines) f << l << "\r\n";
    return static_cast<bool>(f);
}

// The runner's member for each entry of the command table, by its kind.
const Runner::Handler Runner::kHandlers[] = {
    nullptr,   // Op::Heading
#define SIM_COMMAND(op, name, when, usage, help, parse, run) &Runner::run,
#include "script_table.h"
#undef SIM_COMMAND
};

bool Runner::exec(const Command& c) {
    // Headings must be dealt with here: their entry in kHandlers is null. They are printed bare,
    // without the "> " of a command.
    if (c.op == Op::Heading) {
        print(c.text);
        return true;
    }
    print("> " + c.source);
    const When when = commandEntry(c.op).when;
    // The desktop boots at the first command that needs it, so the setup commands in front have
    // already left their values and files. Once booted_ is set, later commands skip this.
    if (when != When::kBeforeStart && when != When::kNoBoot && !booted_ && !boot(c)) return false;
    // The op is the index into kHandlers, so the order of Op and that of script_table.h must
    // agree, with Heading first.
    return (this->*kHandlers[static_cast<size_t>(c.op)])(c);
}

bool Runner::runLayout(const Command& c) {
    // A word other than "us101" selects jp106.
    layout_ = c.word == "us101" ? emu::Layout::us101 : emu::Layout::jp106;
    return true;
}

bool Runner::runScreen(const Command& c) {
    screenWidth_ = static_cast<int>(c.number);
    screenHeight_ = static_cast<int>(c.height);
    return true;
}

bool Runner::runKeyTime(const Command& c) {
    keyStep_ = static_cast<uint32_t>(c.number);
    // Before the boot the value is just kept in keyStep_; a desktop already running has to be told
    // at once.
    if (booted_) emu::setKeyStep(keyStep_);
    return true;
}

bool Runner::runRemove(const Command& c) {
    std::string file = emu::hostPath(c.path);
    if (file.empty()) return wrong(c, "\"" + c.path + "\" is not a path on this desktop");
    std::error_code ec;
    // A file that is not there gets a line in the transcript and does not fail the script.
    if (!fs::remove(file, ec)) print("(no file " + c.path + ")");
    return true;
}

bool Runner::runFile(const Command& c) {
    std::string file = emu::hostPath(c.path);
    if (file.empty()) return wrong(c, "\"" + c.path + "\" is not a path on this desktop");
    std::vector<std::string> lines;
    // The whole text is converted before the file is opened. writeDosFile truncates, so a line
    // that cannot be converted must stop the command while the old file is still intact.
    for (const std::string& l : c.lines) {
        std::string s;
        if (!toCp932(c, l, &s)) return false;
        lines.push_back(s);
    }
    if (!writeDosFile(file, lines)) return wrong(c, "cannot write " + file);
    return true;
}

bool Runner::runProfile(const Command& c) {
    std::string file, section, key, value;
    // The four strings go to the profile call as code page 932 bytes, and the first that cannot be
    // converted ends the command with nothing written.
    if (!toCp932(c, c.path, &file) || !toCp932(c, c.section, &section) ||
        !toCp932(c, c.key, &key) || !toCp932(c, c.text, &value))
        return false;
    if (!WritePrivateProfileString(section.c_str(), key.c_str(), value.c_str(), file.c_str()))
        return wrong(c, "the profile " + c.path + " cannot be written");
    return true;
}

bool Runner::runFocus(const Command& c) {
    Program* p;
    HWND w;
    if (!window(c, c.target, &p, &w)) return false;
    return postToProgram(c, p, memo::WM_MEMO_FOCUS, w);
}

bool Runner::runMemo(const Command& c) {
    Program* p = program(c, c.target.program);
    if (!p) return false;
    return postToProgram(c, p, memo::WM_MEMO_FILE, c.word == "save" ? 1 : 0);
}

bool Runner::runDestroy(const Command& c) {
    Program* p;
    HWND w;
    if (!window(c, c.target, &p, &w)) return false;
    // Children are numbered from 1 in scripts, hence the - 1. The slot is emptied before the
    // message goes out; w already holds the handle to destroy.
    p->children[c.target.child - 1] = 0;
    return postToProgram(c, p, memo::WM_MEMO_DESTROY, w);
}

bool Runner::runPress(const Command& c) {
    for (const Chord& ch : c.chords)
        if (!press(c, ch)) return false;
    return true;
}

bool Runner::runDown(const Command& c) {
    WORD vk = 0;
    // The first chord's key is the one used, so the command must arrive with at least one chord.
    if (!vkOf(c, c.chords[0].key, &vk)) return false;
    down(vk);
    return true;
}

bool Runner::runUp(const Command& c) {
    WORD vk = 0;
    if (!vkOf(c, c.chords[0].key, &vk)) return false;
    up(vk);
    return true;
}

bool Runner::runAgain(const Command& c) {
    WORD vk = 0;
    if (!vkOf(c, c.chords[0].key, &vk)) return false;
    // The key is repeated without a call to down, so the recorder's entry for it stays a single
    // press.
    emu::keyRepeat(vk);
    emu::runUntilIdle();
    observe();
    return true;
}

bool Runner::runRepeat(const Command& c) {
    WORD vk = 0;
    if (!vkOf(c, c.chords[0].key, &vk)) return false;
    down(vk);
    // The number counts the repeats after the first press: 3 means one press, three repeats and
    // one release, and 0 is a plain press and release.
    for (long i = 0; i < c.number; ++i) {
        emu::keyRepeat(vk);
        emu::runUntilIdle();
    }
    up(vk);
    return true;
}

bool Runner::runIme(const Command& c) {
    if (c.word == "commit") {
        std::string s;
        if (!toCp932(c, c.text, &s)) return false;
        emu::imeCommit(s);
        // The time is read before the programs run on the string, so the record carries the moment
        // of the commit itself.
        recorder_.commit(s, emu::now());
        emu::runUntilIdle();
        observe();
        return true;
    }
    // A program asks for it, as the input method's own switch would.
    if (programs_.empty()) return wrong(c, "ime open and ime close need a running MEMO");
    // The message needs some program to carry it, and the first in the list serves.
    return postToProgram(c, &programs_.front(), memo::WM_MEMO_SETIME, c.word == "open" ? 1 : 0);
}

bool Runner::runWait(const Command& c) {
    // Timer by timer, so that a pause begun on the way is seen.
    const uint32_t end = emu::now() + static_cast<uint32_t>(c.number);
    uint32_t due = 0;
    // Timers due before the end are reached one at a time. From 1000 with a wait of 500 and a
    // timer due at 1200, the clock moves 200, observe looks, and the last step covers the other
    // 300. The guard bounds the loop if a timer keeps coming due without time passing.
    for (int guard = 0; guard < 100000 && emu::nextTimer(&due) && due < end; ++guard) {
        // An overdue timer gives a step of 0; the unsigned subtraction would otherwise wrap to a
        // huge wait.
        emu::advanceClock(due > emu::now() ? due - emu::now() : 0);
        observe();
    }
    emu::advanceClock(end - emu::now());
    emu::runUntilIdle();
    observe();
    return true;
}

bool Runner::runSettle(const Command&) {
    // Settling ends when no timer is left, or at this limit for programs that keep setting new
    // ones. With a timer renewed every 500, the clock stops after 120 of them, 60000 on from the
    // start.
    const uint32_t end = emu::now() + 60000;
    uint32_t due = 0;
    for (int guard = 0; guard < 100000 && emu::nextTimer(&due); ++guard) {
        // A timer beyond the limit is not waited for; the clock moves just to the limit. One due
        // exactly at the limit still runs.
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

bool Runner::runAnswer(const Command& c) {
    if (c.word == "file") {
        std::string path;
        if (!toCp932(c, c.path, &path)) return false;
        emu::queueFileAnswer(path);
        return true;
    }
    emu::queueAnswer(static_cast<int>(c.number));
    return true;
}

bool Runner::runFail(const Command& c) {
    if (c.word == "globalalloc") emu::failGlobalAlloc(static_cast<int>(c.number));
    else if (c.word == "procinstance") emu::failProcInstance(static_cast<int>(c.number));
    else if (c.word == "filewrite")
        emu::kernel::failFileWrite(static_cast<int>(c.number), static_cast<int>(c.height));
    else if (c.word == "filesync") emu::kernel::failFileSync(static_cast<int>(c.number));
    else emu::kernel::failFileReplace(static_cast<int>(c.number));
    return true;
}

bool Runner::runSnapshot(const Command& c) {
    std::string why;
    RECT area{};
    // With a target, the picture is limited to that window's rectangle; without one, the writer
    // gets a null area.
    if (c.hasTarget) {
        HWND h = 0;
        POINT origin{};
        if (!pointTarget(c, &h, &origin)) return false;
        GetWindowRect(h, &area);
    }
    // c.path is passed on as written, without the emu::hostPath step that runFile and runRemove
    // take for paths on the drive.
    if (!frontend::writeSnapshot(c.path, c.hasTarget ? &area : nullptr, nullptr, &why))
        return wrong(c, why);
    return true;
}

}  // namespace sim::runner

namespace sim {

// Each script gets its own Runner, so its status, program list and recorder do not carry over from
// an earlier call.
int runScript(const std::vector<Command>& commands, const RunOptions& options) {
    runner::Runner runner(options);
    return runner.run(commands);
}

}  // namespace sim
