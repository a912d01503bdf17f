// swivel-sim: runs an emulated Windows 3.1 desktop from a script, types into
// its programs as a person would, drives the engine as the editor does, and
// prints what the programs received.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "cp932.h"
#include "boundedread.h"
#include "runner.h"
#include "script.h"

namespace {

// The 16 MiB limit and the exit statuses told here are set in code elsewhere (sim::kScriptMax and
// the returned status values), so a change to one must be made in both.
const char kHelp[] =
    R"(usage: swivel-sim [--root DIR] [--timeline FILE.png] [--count-writes PROFILE]
                  [--with DOSPATH=HOSTFILE]... [SCRIPT | -]
       swivel-sim --compare DOSPATH=HOSTFILE... [SCRIPT | -]
       swivel-sim --help | --version

Runs an emulated Windows 3.1 desktop from SCRIPT (UTF-8; "-" or nothing reads
standard input): starts the demo editor MEMO, types keys into it as a person
would, drives the Swivel engine as its editor does, and prints what MEMO
received. Drive C is DIR/C; without --root a fresh temporary folder is used
and removed at the end. Either of two programs runs the engine, which loads
C:\SWIVEL\SWIVEL.DEF (a sample, written when missing: desktop/samples/SWIVEL.DEF
in the source tree is UTF-8, and is written to the drive as Shift-JIS with DOS
line ends, as definition files are): the editor C:\SWIVEL\SWIVEL.EXE, started
with "start C:\SWIVEL\SWIVEL.EXE" and driven with the mouse and keys as a
person would (closed at the end of the script, so that it writes SWIVEL.INI),
or the engine host C:\SWIVEL\SWIVHOST.EXE, a hidden program beside it that
"engine start" starts and the other engine commands talk to. One of them at a
time: the engine is one library for the whole desktop. The editor's help file
C:\SWIVEL\SWIVEL.HLP (editor/help/SWIVEL.HLP) is written likewise when missing;
the system's help viewer shows up in show windows as WINHELP.EXE.
With --timeline, a picture of the whole run (as the timeline command draws
it, with every program running at the end) is written to FILE.png.
With --count-writes, the times the profile file PROFILE (SWIVEL.INI: the one
in C:\WINDOWS) was written to the disk, and the most by any one command, go
to standard error at the end.

Pauses in a destination are written <sleepS> in seconds with one decimal
(<sleep1.5> waits 1.5 s; a second digit after the point is not read, so
<sleep0.55> waits 0.5 s; at most 25.5 s). The engine also pauses by itself
for 0.1 s after every 11 messages it queues, so that a program keeps up with
long output; keys typed during any pause wait and are converted in turn, in
the order typed, once the output before them has arrived.

--with DOSPATH=HOSTFILE runs the script with the drive's file DOSPATH (such as
C:\SWIVEL\SWIVEL.DEF) holding HOSTFILE's lines instead of what the script's
file command for it writes (HOSTFILE is read as UTF-8 when it is UTF-8, else
as Shift-JIS, as definition files are): a recorded session (swivel --record)
replayed on an edited copy of a key set. --compare DOSPATH=HOSTFILE runs the
script twice on fresh desktops, as written and with the copy, passing over
its expect lines (an expect text the run as written does not meet is told on
standard error: the replay itself differs from the session), and prints for each MEMO it started whether it took in the
same; where not, the first message that differs, its text before and after
the change, and unified diffs of its text and of its messages in words (as
show received PROGRAM keys prints them). Exit status 0 when nothing differs,
1 when something does.

Exit status: 0 done, 1 an expect failed, 2 the script is wrong (or cannot be
read: a folder given as SCRIPT is no script, nor is a file that is not UTF-8
text, and a script longer than 16 MiB is refused; or a --with or --compare
file is no text or not on the drive), 3 the desktop does not boot because its
root folder cannot be made or written (the message names the folder and the
reason).

One command a line. "#" starts a comment line; a line starting with "##" is
printed as it stands. Strings are in double quotes, with \" \\ and \n.
PROGRAM is the file name of a started program (MEMO.EXE), PROGRAM:N its N-th
child window. KEY: a letter, a digit, F1-F16, Enter Tab Esc Space BackSpace
Left Right Up Down Home End PageUp PageDown Insert Delete Pause Cancel Copy
Help, Ctrl Shift Alt Kanji, Num0-Num9 NumMul NumAdd NumSub NumDot NumDiv, or
one of ; : @ [ ] , . / - ^ \ for the key typing it unshifted, or #NN, a virtual
key by its number in hex (#1D). A chord such as
Ctrl+Shift+J holds the modifiers around the key.

)";

// After the command list, which comes from the command table.
const char kHelpEnd[] =
    R"(
  TARGET is screen (screen coordinates), PROGRAM (its window's client area),
  PROGRAM:N (its N-th child window's client area) or PROGRAM#ID (its first
  window with that control id, depth first).

Example:
  engine start
  engine activate 1
  engine monitor on
  start C:\APPS\MEMO.EXE
  press Ctrl+F
  show received MEMO.EXE
  show monitor
)";

// Returns the status as well as printing, so that a caller can stop with "return usage(...)". It
// serves for scripts that cannot be read as well as for wrong options.
int usage(const char* why) {
    std::fprintf(stderr, "swivel-sim: %s\nTry swivel-sim --help.\n", why);
    return sim::kScriptWrong;
}

int rootUnusable(const std::string& root, const std::string& why) {
    std::fprintf(stderr, "swivel-sim: the desktop does not boot: cannot write in the folder %s: %s\n",
                 root.c_str(), why.c_str());
    return sim::kRootUnusable;
}

// Drive C must be a folder the desktop can write its files in.
std::string rootProblem(const std::string& root) {
    namespace fs = std::filesystem;
    // A folder that already exists is no error here. The error_code forms report failures as
    // values instead of throwing, so each can become the reason given to the user.
    std::error_code ec;
    fs::create_directories(root, ec);
    if (ec) return ec.message();
    if (!fs::is_directory(root, ec)) return "it is not a folder";
    // Making a file is the real test, since a folder can exist and still refuse writes, as on a
    // read-only file system. A file already under this name would be emptied and removed.
    const fs::path probe = fs::path(root) / ".swivel-sim-probe";
    // Cleared so that an older error is not reported as the cause; if fopen fails without setting
    // errno, EACCES stands in.
    errno = 0;
    std::FILE* f = std::fopen(probe.c_str(), "wb");
    if (f == nullptr) return std::strerror(errno != 0 ? errno : EACCES);
    std::fclose(f);
    fs::remove(probe, ec);
    return {};
}

}  // namespace

// Runs the script on DIR, or on a fresh temporary folder removed at the end.
int runOn(const std::vector<sim::Command>& commands, std::string root, sim::RunOptions options) {
    namespace fs = std::filesystem;
    // An empty root means that this function makes the folder and must remove it again on each way
    // out; a folder the caller named is left in place.
    bool temporary = root.empty();
    if (temporary) {
        std::string tmpl = (fs::temp_directory_path() / "swivel-sim.XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the buffer itself, so afterwards tmpl holds the name of
        // the folder it made.
        if (!mkdtemp(tmpl.data())) return rootUnusable(tmpl, std::strerror(errno));
        root = tmpl;
    }
    const std::string problem = rootProblem(root);
    if (!problem.empty()) {
        if (temporary) {
            std::error_code ec;
            fs::remove_all(root, ec);
        }
        return rootUnusable(root, problem);
    }
    options.root = fs::absolute(root).string();
    // The status is kept until the temporary folder is gone. A failure to remove the folder is
    // passed over and does not change the result of the run.
    int status = sim::runScript(commands, options);
    if (temporary) {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    return status;
}

// Both runs of --compare, their transcripts set aside; a run that goes wrong
// is told with its messages.
int compare(const std::vector<sim::Command>& commands, const std::vector<sim::Replacement>& edits,
            const std::string& name) {
    // The edits go into a copy, because the commands as written are needed for the first run and
    // again for the check of the expect lines.
    std::vector<sim::Command> edited = commands;
    std::string what;
    for (const sim::Replacement& r : edits) {
        sim::applyReplacement(&edited, r);
        // Builds the label for messages and for the printed comparison, such as
        // "C:\SWIVEL\SWIVEL.DEF=new.def", with a comma between several edits.
        what += (what.empty() ? "" : ", ") + r.dosPath + "=" + r.hostFile;
    }
    std::vector<sim::ProgramResult> results[2];
    const std::vector<sim::Command>* scripts[2] = {&commands, &edited};
    const std::string runs[2] = {"as recorded", "with " + what};
    for (int i = 0; i < 2; ++i) {
        std::FILE* transcript = std::tmpfile();
        std::FILE* errors = std::tmpfile();
        if (!transcript || !errors) return usage("cannot make a temporary file for the transcripts");
        sim::RunOptions options;
        options.scriptName = name;
        options.out = transcript;
        options.err = errors;
        // The expect lines describe the session as recorded, so an edited key set could fail them
        // just by having an effect. They are passed over in both runs, and the unedited run's text
        // is checked further down.
        options.expects = false;
        options.results = &results[i];
        // The empty root gives each run a temporary folder of its own, so files written by the
        // first run cannot influence the second.
        int status = runOn(*scripts[i], "", options);
        if (status != sim::kDone) {
            std::fprintf(stderr, "swivel-sim: the run %s stopped:\n", runs[i].c_str());
            // Writing left the position at the end of the file, so without this nothing would be
            // read back. ch is an int so that EOF stays distinct from a byte 0xFF.
            std::rewind(errors);
            for (int ch; (ch = std::fgetc(errors)) != EOF;) std::fputc(ch, stderr);
            std::fclose(transcript);
            std::fclose(errors);
            // Anything but an unusable root becomes kScriptWrong, which keeps status 1 free to
            // mean that the two runs differ.
            return status == sim::kRootUnusable ? status : sim::kScriptWrong;
        }
        // Closing a tmpfile also deletes it. What is compared is in results, not in the
        // transcript.
        std::fclose(transcript);
        std::fclose(errors);
    }
    // The run as recorded should end as the session did; where it does not,
    // the replay itself differs from the session, whatever the copy does.
    for (const sim::Command& c : commands) {
        // Only "expect text" lines are checked, against the programs of the first run with the
        // same name. A mismatch is a warning on standard error and leaves the exit status alone.
        if (c.op != sim::Op::Expect || c.word != "text") continue;
        for (const sim::ProgramResult& r : results[0]) {
            if (r.program == c.target.program && r.text != c.text)
                std::fprintf(stderr,
                             "swivel-sim: %s:%d: replayed as recorded, %s holds %s, not %s: the replay "
                             "differs from the session itself\n",
                             name.c_str(), c.line, r.program.c_str(), sim::quote(r.text).c_str(),
                             sim::quote(c.text).c_str());
        }
    }
    return sim::printComparison(stdout, results[0], results[1], what) ? 1 : 0;
}

// Options are read first, then checked against each other, and only then is the script read and
// parsed in full, so a mistake in any of them stops the program before a desktop starts.
int main(int argc, char** argv) {
    std::string root, script, timeline, countWrites;
    std::vector<sim::Replacement> with, against;
    bool haveScript = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Acts at once: arguments after --help or --version are not looked at, but an error in an
        // earlier one has already ended the program.
        if (a == "--help" || a == "-h") {
            std::fputs(kHelp, stdout);
            std::fputs(sim::commandsHelp().c_str(), stdout);
            std::fputs(kHelpEnd, stdout);
            return 0;
        }
        if (a == "--version") {
            std::printf("swivel-sim %s\n", SWIVEL_VERSION);
            return 0;
        }
        if (a == "--root") {
            if (++i >= argc) return usage("--root needs a folder");
            root = argv[i];
        } else if (a.compare(0, 7, "--root=") == 0) {
            // "--root=" with nothing after it leaves root empty, which runOn takes as a request
            // for a temporary folder.
            root = a.substr(7);
        } else if (a == "--count-writes") {
            if (++i >= argc || !*argv[i]) return usage("--count-writes needs a profile file");
            countWrites = argv[i];
        } else if (a == "--timeline") {
            // An empty name is refused because an empty string stands for an option that was not
            // given, as in the check for --compare below.
            if (++i >= argc || !*argv[i]) return usage("--timeline needs a file name");
            // The joined form needs at least one character after the "=": a bare "--timeline="
            // falls through to the unknown options.
            timeline = argv[i];
        } else if (a.compare(0, 11, "--timeline=") == 0 && a.size() > 11) {
            timeline = a.substr(11);
        } else if (a == "--with" || a == "--compare") {
            if (++i >= argc) return usage((a + " needs DOSPATH=HOSTFILE").c_str());
            sim::Replacement r;
            std::string why;
            // Each use adds one replacement, so both options can be repeated, and the order of the
            // command line is kept.
            if (!sim::readReplacement(argv[i], &r, &why)) return usage((a + ": " + why).c_str());
            (a == "--with" ? with : against).push_back(r);
        } else if (a != "-" && a.size() > 1 && a[0] == '-') {
            return usage(("unknown option " + a).c_str());
        } else if (haveScript) {
            return usage("give one script");
        } else {
            script = a;
            haveScript = true;
        }
    }
    // compare gives runOn an empty root and passes on neither a timeline nor a write count, so
    // these options would have no effect; they are refused instead of being dropped silently.
    if (!against.empty() && (!with.empty() || !root.empty() || !timeline.empty() || !countWrites.empty()))
        return usage("--compare runs on two fresh desktops of its own: leave out --with, --root, --timeline "
                     "and --count-writes");

    // The name stands before the line number in messages, as in "stdin:12: ...", and becomes the
    // script's path once a file has been read.
    std::string text, name = "stdin";
    const std::string tooLong = " is longer than 16 MiB (16777216 bytes), the most a script may be";
    if (!haveScript || script == "-") {
        if (!sim::readBounded(std::cin, &text, sim::kScriptMax)) return usage(("the script on standard input" + tooLong).c_str());
    } else {
        std::error_code ec;
        // Asked before opening, because on some systems a folder can be opened as a stream and
        // fails only when read, which would give a less clear message.
        if (std::filesystem::is_directory(script, ec))
            return usage((script + " is a folder, not a script").c_str());
        std::ifstream f(script, std::ios::binary);
        if (!f) return usage(("cannot read " + script).c_str());
        if (!sim::readBounded(f, &text, sim::kScriptMax)) return usage((script + tooLong).c_str());
        // readBounded stops in the same way at the end of the file and at a read error; bad()
        // tells the two apart, so that a script cut short by an error is not run.
        if (f.bad()) return usage(("cannot read " + script).c_str());
        name = script;
    }
    // isUtf8 accepts a null byte as ASCII, so that is looked for separately.
    if (text.find('\0') != std::string::npos || !sim::isUtf8(text)) return usage((name + " is not a script: it is not UTF-8 text").c_str());

    std::vector<sim::Command> commands;
    sim::ScriptError error;
    if (!sim::parseScript(text, &commands, &error)) {
        std::fprintf(stderr, "%s:%d: %s\n", name.c_str(), error.line, error.why.c_str());
        return sim::kScriptWrong;
    }
    if (!against.empty()) return compare(commands, against, name);
    // Done after parsing, on the commands and not on the text, so line numbers in messages are
    // still those of the script as written.
    for (const sim::Replacement& r : with) sim::applyReplacement(&commands, r);

    sim::RunOptions options;
    options.scriptName = name;
    options.timeline = timeline;
    options.countWrites = countWrites;
    return runOn(commands, root, options);
}
