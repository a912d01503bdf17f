// swivel-xim: the bridge alone. Real X programs that take their input method
// from XMODIFIERS=@im=swivel have their keys converted by the engine, on an
// emulated desktop nobody sees, with the key sets the settings in SWIVEL.INI
// switch on (as the editor writes them).
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "bridge.h"
#include "monitorprint.h"
#include "programs.h"
#include "root.h"
#include "session/recorder.h"

namespace {

// These statuses are also listed in kHelp, so a change to a number here needs the same change in
// that text.
constexpr int kNotStarted = 1;
constexpr int kUsage = 2;
constexpr int kRootUnusable = 3;
constexpr int kDisplayLost = 4;
constexpr int kRecordingFailed = 5;   // as swivel's
constexpr int kNameTaken = 6;   // as swivel --xim's (5 is swivel's failed recording)
constexpr int kSignalled = 128;   // + the signal's number, as a shell reports it

const char kHelp[] =
    R"(usage: swivel-xim [--root DIR] [--layout jp106|us101] [--monitor] [--record FILE.sws]

Serves the X input method "swivel": every X program started with
XMODIFIERS=@im=swivel (and, for GTK 3 programs, GTK_IM_MODULE=xim) hands its
keys to Swivel, which converts them with the key sets chosen for that
program, as on the emulated Windows 3.1 desktop, and hands back keys and
text. Each program is named by its executable: /usr/bin/xterm is XTERM.EXE,
so a key set with the line "program: XTERM.EXE" converts for xterm; a program
that cannot be told is XCLIENT.EXE. The editor's settings (SWIVEL.INI in the
desktop's folder) say which key sets are switched on; run swivel --xim to
choose them in the editor's window instead.

  --root DIR        the desktop's folder, as for swivel (default
                    $XDG_DATA_HOME/swivel or ~/.local/share/swivel)
  --layout L        the keyboard the desktop emulates: jp106 (default) or
                    us101; choose the one that matches your X keyboard
  --monitor         prints the engine's monitor lines (each key and what
                    became of it) on standard output
  --record FILE.sws writes the session as a swivel-sim script, as swivel
                    --record does: the settings and key sets, every key with
                    its time, which program took it (MEMO stands in for each
                    in the replay, under its name). THE FILE HOLDS EVERYTHING
                    TYPED, PASSWORDS INCLUDED; it is made readable by you
                    alone. Try an edited key set on it with swivel-sim
                    --compare C:\SWIVEL\SWIVEL.DEF=EDITED.DEF FILE.sws
  --help, --version

Runs until SIGINT, SIGTERM or SIGHUP, or until the X display goes away; the
settings are written as the editor writes them when it closes, in each case.

Exit status: 1 the editor did not start, 2 a wrong command line or no X
display, 3 the desktop's folder cannot be made or written, 4 the X display
was lost, 5 the recording could not be made or written whole, 6 the input
method name swivel is taken on this display (another
bridge runs), 128+N ended by signal N (129 SIGHUP, 130 SIGINT, 143 SIGTERM).
After 4 and 128+N the settings were written.
)";

// Zero means no signal yet. The handler stores the signal's number and does nothing else, since
// little more is allowed inside a handler; main tests the value in its loop and later adds it to
// kSignalled.
volatile std::sig_atomic_t gStop = 0;
void onSignal(int sig) { gStop = sig; }

// Returns the status as well as printing, so that a caller can report and leave in one statement;
// main uses it too when no default folder is found.
int usage(const std::string& why) {
    std::fprintf(stderr, "swivel-xim: %s\nTry swivel-xim --help.\n", why.c_str());
    return kUsage;
}

// An empty root stands for the default folder and an empty record for no recording.
struct Args {
    std::string root, record;
    emu::Layout layout = emu::Layout::jp106;
    bool monitor = false;
};

// Reads the options from left to right, so the later of two equal options wins and the first bad
// one ends the run. A status of 0 with *done set means that help or the version was printed and
// main must stop. For "--monitor --root /d", i=1 sets the flag, i=2 takes argv[3] as the value and
// moves i to 3, and the loop ends at 4.
int parse(int argc, char** argv, Args* a, bool* done) {
    for (int i = 1; i < argc; ++i) {
        const std::string o = argv[i];
        if (o == "--help" || o == "-h") {
            std::fputs(kHelp, stdout);
            *done = true;
            return 0;
        }
        if (o == "--version") {
            std::printf("swivel-xim %s\n", SWIVEL_VERSION);
            *done = true;
            return 0;
        }
        if (o == "--monitor") {
            a->monitor = true;
            continue;
        }
        // The options tested from here on take a value: the next word is consumed with them, and v
        // is null when the option came last.
        const char* v = i + 1 < argc ? argv[++i] : nullptr;
        if (o == "--root") {
            // An empty value is refused here because main would otherwise take it for an option
            // not given and use the default folder.
            if (!v || !*v) return usage("--root needs a folder");
            a->root = v;
        } else if (o == "--record") {
            if (!v || !*v) return usage("--record needs a file name");
            a->record = v;
        } else if (o == "--layout") {
            // v is tested before each strcmp, so a missing value falls through to the usage
            // message.
            if (v && std::strcmp(v, "jp106") == 0) a->layout = emu::Layout::jp106;
            else if (v && std::strcmp(v, "us101") == 0) a->layout = emu::Layout::us101;
            else return usage("--layout is jp106 or us101");
        } else {
            return usage("unknown option " + o);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Just the character type follows the user's environment; number formats and the other
    // categories stay as in the C locale.
    std::setlocale(LC_CTYPE, "");
    Args a;
    bool done = false;
    // Both tests are needed: parse also returns 0 after --help and --version, and done tells those
    // from a normal start.
    if (int status = parse(argc, argv, &a, &done); status != 0 || done) return status;

    // The name first: a second bridge leaves the desktop's folder alone.
    std::string why;
    // The same layout goes to the bridge, the recorder and the desktop; the three have to agree on
    // what a key is.
    xim::Bridge bridge(a.layout);
    switch (bridge.open("", &why)) {
    case xim::Server::Opened::Ok: break;
    case xim::Server::Opened::NoDisplay:
        std::fprintf(stderr, "swivel-xim: %s; it serves the programs of an X session\n", why.c_str());
        return kUsage;
    case xim::Server::Opened::NameTaken:
        std::fprintf(stderr, "swivel-xim: %s\n", why.c_str());
        return kNameTaken;
    }
    if (a.root.empty()) a.root = swivel::defaultRoot();
    if (a.root.empty()) return usage("no home folder to keep the desktop in: give --root");
    if (!swivel::makeRoot(a.root, &why)) {
        std::fprintf(stderr, "swivel-xim: the desktop does not boot: %s\n", why.c_str());
        return kRootUnusable;
    }
    session::Recorder recorder;
    // Opened before the desktop boots, so a file that cannot be made ends the run with nothing to
    // shut down.
    if (!a.record.empty() && !recorder.open(a.record, a.layout, 800, 600, &why)) {
        std::fprintf(stderr, "swivel-xim: %s\n", why.c_str());
        return kRecordingFailed;
    }
    emu::DesktopConfig cfg;
    cfg.root = a.root;
    cfg.layout = a.layout;
    cfg.answerWhenIdle = true;   // nobody sees the desktop: boxes take their default
    if (!swivel::bootPersonalDesktop(cfg, &why)) {
        std::fprintf(stderr, "swivel-xim: %s\n", why.c_str());
        return kRootUnusable;
    }
    recorder.settings();
    swivel::Programs programs;
    // The desktop is up from here on, so this way out has to shut it down before returning.
    if (!swivel::startEditor(&programs, &why)) {
        emu::shutdownDesktop();
        std::fprintf(stderr, "swivel-xim: %s\n", why.c_str());
        return kNotStarted;
    }
    recorder.started(swivel::kEditorPath, programs.swivel);
    recorder.adoptFrom(xim::kStandInFolder);
    recorder.listen();
    // Has to follow startEditor, because printMonitor looks for the editor's window and does
    // nothing if there is none.
    if (a.monitor) xim::printMonitor(programs.swivel);
    // From here on these signals no longer end the process at once; they only set gStop, and the
    // run goes through the closing steps below.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGHUP, onSignal);
    // Goes to standard error, as standard output carries the monitor lines.
    std::fprintf(stderr, "swivel-xim: serving XMODIFIERS=@im=%s\n", xim::kServerName);

    bool xGone = false;
    // Three things end the loop: a signal, the editor ending by itself, or wait returning false
    // for a lost display. A signal is noticed here only once wait has returned, so the wait must
    // stay bounded.
    while (!gStop && swivel::editorRunning(programs)) {
        if (!bridge.wait(200)) {
            xGone = true;
            break;
        }
    }
    if (xGone) std::fprintf(stderr, "swivel-xim: the X display went away; the settings are kept\n");
    // The recording is finished before the programs are closed. A failure is printed and
    // remembered instead of returned, so that the closing and the shutdown still take place.
    const bool recorded = recorder.finish(&why);
    if (!recorded) std::fprintf(stderr, "swivel-xim: %s\n", why.c_str());
    // The main loop is over, so the call is handed a function that lets the emulated tasks run
    // while they close.
    swivel::closePrograms(programs, [] { emu::runUntilIdle(); }, 5000);
    emu::shutdownDesktop();
    // A lost display outranks a signal, and a signal outranks a failed recording: SIGTERM (15)
    // gives 128 + 15 = 143 even if the recording failed, which then shows only in the message
    // above.
    if (xGone) return kDisplayLost;
    if (gStop) return kSignalled + gStop;
    return recorded ? 0 : kRecordingFailed;
}
