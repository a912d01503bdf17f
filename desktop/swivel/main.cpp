// swivel: the emulated Windows 3.1 desktop in an X window, with Swivel and
// the demo editor MEMO running, typed into with the real keyboard.
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frontend.h"
#include "frontend/png.h"
#include "programs.h"
#include "root.h"
#include "session/recorder.h"
#include "sim/cp932.h"
#ifdef SWIVEL_XIM
#include "bridge.h"
#endif

namespace {

constexpr int kNotStarted = 1;
constexpr int kUsage = 2;
constexpr int kRootUnusable = 3;
constexpr int kDisplayLost = 4;
constexpr int kRecordingFailed = 5;
constexpr int kNameTaken = 6;
constexpr int kSignalled = 128;   // + the signal's number, as a shell reports it
constexpr int kMaxWindow = 8192;  // pixels of the X window, each way

const char kHelp[] =
    R"(usage: swivel [--root DIR] [--layout jp106|us101] [--scale N] [--screen WxH]
              [--snapshot-on-exit FILE.png] [--print-memo-text]
              [--start PATH]... [--record FILE.sws] [--xim]

Boots the emulated Windows 3.1 desktop in an X window, starts the editor
SWIVEL (C:\SWIVEL\SWIVEL.EXE, which runs the engine) and the demo editor MEMO,
and runs until the editor or the window is closed. Choose a key set for MEMO
in the editor and tick its run box, then type into MEMO with your own
keyboard: the sample key set (Emacs-style keys such as Ctrl+F for Right,
Ctrl+G for a greeting) converts for it.

  --root DIR        the desktop's folder; drive C is DIR/C (default
                    $XDG_DATA_HOME/swivel or ~/.local/share/swivel). Made on
                    first start with the sample key sets C:\SWIVEL\SWIVEL.DEF
                    and the editor's help C:\SWIVEL\SWIVEL.HLP;
                    settings (SWIVEL.INI) stay there between starts
  --layout L        the keyboard layout the desktop emulates: jp106 (default)
                    or us101; real keys are read by their scan codes
  --scale N         each emulated pixel as N x N screen pixels (1-8, default 1)
  --screen WxH      the emulated screen's size, from 320x200 to 4096x4096
                    (default 800x600); the window, the size times the scale,
                    is at most 8192x8192 (--scale 2 with 4096x4096, --scale 8
                    with 1024x1024)
  --snapshot-on-exit FILE.png
                    writes the screen as a PNG file when the window closes
  --print-memo-text prints MEMO's text (UTF-8) on standard output at exit
  --start PATH      also starts MEMO under the module path PATH (such as
                    C:\APPS\NOTE.EXE), to type into with another program's
                    key set; may be given more than once
  --record FILE.sws writes the session as a swivel-sim script: the settings
                    and definition files it starts with, the programs, every
                    key press and release with its time, input-method text,
                    focus changes, and what each program holds at the end.
                    THE FILE HOLDS EVERYTHING TYPED, PASSWORDS INCLUDED; it
                    is made readable by you alone. Replay it with swivel-sim
                    FILE.sws, or try an edited key set on it with swivel-sim
                    --compare C:\SWIVEL\SWIVEL.DEF=EDITED.DEF FILE.sws
  --xim             also serves the X input method "swivel": X programs
                    started with XMODIFIERS=@im=swivel (GTK 3 programs also
                    with GTK_IM_MODULE=xim) have their keys converted, each
                    as a program of the desktop named by its executable
                    (/usr/bin/xterm is XTERM.EXE); choose their key sets in
                    the editor (see swivel-xim for the bridge alone)
  --help, --version

Needs an X display: without one, start a virtual display first, e.g.
  Xvfb :1 -screen 0 1024x768x24 &  DISPLAY=:1 swivel
Closing the window closes the editor as its close box does: it saves its
settings, asks first about a key set changed and not saved (Cancel keeps it
running), and MEMO is closed after it. SIGHUP, SIGINT and SIGTERM, the window
destroyed and the X display lost (the X server ended, or it closed the
connection: xkill, a window manager's forced close) close both at once, as
at a close: the settings (SWIVEL.INI) are written in each case, and a
question asked then takes its default answer (a changed key set is saved).

Exit status: 0 done, 1 a program did not start, 2 a wrong command line or no X
display, 3 the desktop's folder cannot be made or written, 4 the X display was
lost, 5 the recording could not be made or written whole, 6 with --xim: the
input method name swivel is taken on this display (another bridge runs),
128+N ended by signal N (129 SIGHUP, 130 SIGINT, 143 SIGTERM).
)";

volatile std::sig_atomic_t gStop = 0;
void onSignal(int sig) { gStop = sig; }

int usage(const std::string& why) {
    std::fprintf(stderr, "swivel: %s\nTry swivel --help.\n", why.c_str());
    return kUsage;
}

bool number(const char* s, int lo, int hi, int* out) {
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (!*s || end == s || v < lo || v > hi) return false;
    *out = static_cast<int>(v);
    return *end == '\0' || *end == 'x';
}

struct Args {
    std::string root, snapshot, record;
    std::vector<std::string> starts;   // more MEMOs, by module path
    emu::Layout layout = emu::Layout::jp106;
    int scale = 1, width = 800, height = 600;
    bool printText = false;
    bool xim = false;
};

// 0 to go on; else the exit status (help and version: 0 through done).
int parse(int argc, char** argv, Args* a, bool* done) {
    for (int i = 1; i < argc; ++i) {
        std::string o = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)what;
            return argv[++i];
        };
        if (o == "--help" || o == "-h") {
            std::fputs(kHelp, stdout);
            *done = true;
            return 0;
        }
        if (o == "--version") {
            std::printf("swivel %s\n", SWIVEL_VERSION);
            *done = true;
            return 0;
        }
        if (o == "--print-memo-text") {
            a->printText = true;
            continue;
        }
        if (o == "--xim") {
#ifdef SWIVEL_XIM
            a->xim = true;
            continue;
#else
            return usage("--xim: this swivel was built without libxcb-imdkit");
#endif
        }
        const char* v = value(o.c_str());
        if (o == "--root") {
            if (!v || !*v) return usage("--root needs a folder");
            a->root = v;
        } else if (o == "--layout") {
            if (v && std::strcmp(v, "jp106") == 0) a->layout = emu::Layout::jp106;
            else if (v && std::strcmp(v, "us101") == 0) a->layout = emu::Layout::us101;
            else return usage("--layout is jp106 or us101");
        } else if (o == "--scale") {
            if (!v || !number(v, 1, 8, &a->scale) || std::strchr(v, 'x'))
                return usage("--scale needs a whole number from 1 to 8");
        } else if (o == "--screen") {
            const char* x = v ? std::strchr(v, 'x') : nullptr;
            if (!x || !number(v, 320, 4096, &a->width) || !number(x + 1, 200, 4096, &a->height) ||
                std::strchr(x + 1, 'x'))
                return usage("--screen needs WIDTHxHEIGHT, from 320x200 to 4096x4096");
        } else if (o == "--start") {
            std::string why;
            if (!v || !swivel::otherProgramPath(v, a->starts, &why)) return usage("--start " + why);
            a->starts.push_back(v);
        } else if (o == "--record") {
            if (!v || !*v) return usage("--record needs a file name");
            a->record = v;
        } else if (o == "--snapshot-on-exit") {
            if (!v || !*v) return usage("--snapshot-on-exit needs a file name");
            a->snapshot = v;
        } else {
            return usage("unknown option " + o);
        }
    }
    // The window keeps an image of itself, 4 bytes a pixel: past this it
    // outgrows what Xlib and the X server put on a window.
    if (a->width * a->scale > kMaxWindow || a->height * a->scale > kMaxWindow)
        return usage("the window would be " + std::to_string(a->width * a->scale) + "x" +
                     std::to_string(a->height * a->scale) +
                     " pixels: --screen times --scale is at most 8192x8192");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_CTYPE, "");   // the host's input method speaks the locale
    Args a;
    bool done = false;
    if (int status = parse(argc, argv, &a, &done); status != 0 || done) return status;

    // From here on a signal ends the desktop as a close does, never midway.
    for (int sig : {SIGHUP, SIGINT, SIGTERM}) std::signal(sig, onSignal);

    std::string why;
    if (!x11::probeDisplay("", &why)) {
        std::fprintf(stderr,
                     "swivel: %s; run it in an X session, or on a virtual display: "
                     "Xvfb :1 -screen 0 1024x768x24 & DISPLAY=:1 swivel\n",
                     why.c_str());
        return kUsage;
    }
#ifdef SWIVEL_XIM
    // The name first: a second bridge leaves the desktop's folder alone.
    std::unique_ptr<xim::Bridge> bridge;
    if (a.xim) {
        bridge = std::make_unique<xim::Bridge>(a.layout);
        switch (bridge->open("", &why)) {
        case xim::Server::Opened::Ok: break;
        case xim::Server::Opened::NoDisplay:
            std::fprintf(stderr, "swivel: %s\n", why.c_str());
            return kUsage;
        case xim::Server::Opened::NameTaken:
            std::fprintf(stderr, "swivel: %s\n", why.c_str());
            return kNameTaken;
        }
    }
#endif
    if (a.root.empty()) a.root = swivel::defaultRoot();
    if (a.root.empty()) return usage("no home folder to keep the desktop in: give --root");
    if (!swivel::makeRoot(a.root, &why)) {
        std::fprintf(stderr, "swivel: the desktop does not boot: %s\n", why.c_str());
        return kRootUnusable;
    }

    // Made before anything runs, so that a file that cannot be written stops
    // the start rather than the day's typing.
    session::Recorder recorder;
    if (!a.record.empty() && !recorder.open(a.record, a.layout, a.width, a.height, &why)) {
        std::fprintf(stderr, "swivel: %s\n", why.c_str());
        return kRecordingFailed;
    }

    emu::DesktopConfig cfg;
    cfg.root = a.root;
    cfg.layout = a.layout;
    cfg.answerWhenIdle = false;   // the person at the window answers every box
    cfg.screenWidth = a.width;
    cfg.screenHeight = a.height;
    if (!swivel::bootPersonalDesktop(cfg, &why)) {
        std::fprintf(stderr, "swivel: %s\n", why.c_str());
        return kRootUnusable;
    }
    recorder.settings();

    // The window shows once the programs are up, so that no key typed into it
    // comes before MEMO; but a question the editor asks as it starts (a key
    // set file it cannot read) is shown first and waits for its answer, so
    // that MEMO does not come up over it.
    swivel::Programs programs;
    if (!swivel::startEditor(&programs, &why)) {
        emu::shutdownDesktop();
        std::fprintf(stderr, "swivel: %s\n", why.c_str());
        return kNotStarted;
    }
    recorder.started(swivel::kEditorPath, programs.swivel);
    x11::Frontend window;
    x11::Options opt;
    opt.scale = a.scale;
    opt.layout = a.layout;
    opt.title = "Swivel - " + std::filesystem::absolute(a.root).string();
    if (!window.open(opt, &why)) {
        emu::shutdownDesktop();
        std::fprintf(stderr, "swivel: %s\n", why.c_str());
        return kUsage;
    }
    // With the bridge, its clients and the window are served in turn; its X
    // connection lost ends everything as the window's does.
    bool xGone = false;
    auto pump = [&](int waitMs) {
#ifdef SWIVEL_XIM
        if (bridge) {
            if (!bridge->wait(window.eventsReady() ? 0 : waitMs, ConnectionNumber(window.display())))
                xGone = true;
            waitMs = 0;
        }
#endif
        window.pump(waitMs);
    };
    // A close asked meanwhile is carried out once the question is answered.
    if (swivel::editorAsking(programs))
        recorder.note("the editor asked a question as it started; the answer is not recorded, and the "
                      "replay takes the box's default button");
    while (swivel::editorAsking(programs) && !window.windowGone() && !gStop && !xGone) pump(100);
    if (swivel::editorRunning(programs) && !window.windowGone() && !gStop) {
        if (!swivel::startMemo(&programs, &why)) {
            emu::shutdownDesktop();
            std::fprintf(stderr, "swivel: %s\n", why.c_str());
            return kNotStarted;
        }
        recorder.started(swivel::kMemoPath, programs.memo);
        for (const std::string& path : a.starts) {
            HINSTANCE inst = swivel::startOther(&programs, path, &why);
            if (!inst) {
                emu::shutdownDesktop();
                std::fprintf(stderr, "swivel: %s\n", why.c_str());
                return kNotStarted;
            }
            recorder.started(path, inst);
        }
    }
#ifdef SWIVEL_XIM
    if (a.xim) recorder.adoptFrom(xim::kStandInFolder);   // the bridge's real X programs
#endif
    recorder.listen();

    // Closing the window asks the editor to close, as its own close box
    // would: with unsaved changes it asks to save, shown in the window and
    // answered there, and Cancel keeps everything running. The desktop ends
    // when the editor has ended. A window destroyed under us, a lost X
    // connection and a signal leave nobody to answer: everything is asked to
    // close at once.
    int status = 0;
    auto snapshot = [&] {
        if (!a.snapshot.empty() && !frontend::writeSnapshot(a.snapshot, nullptr, nullptr, &why)) {
            std::fprintf(stderr, "swivel: %s\n", why.c_str());
            status = kNotStarted;
        }
    };
    bool snapped = false;
    while (!gStop && !xGone && swivel::editorRunning(programs)) {
        if (window.closeRequested()) {
            if (window.windowGone()) break;
            window.takeCloseRequest();
            window.pump(0);
            snapshot();   // the screen as the person left it
            snapped = true;
            swivel::postEditorClose(programs);
        }
        pump(100);
    }
    if (!snapped) {
        window.pump(0);
        snapshot();
    }
    if (!recorder.finish(&why)) {
        std::fprintf(stderr, "swivel: %s\n", why.c_str());
        status = kRecordingFailed;
    }
    if (a.printText) {
        std::string text = sim::cp932ToUtf8(swivel::memoText(programs));
        std::printf("%s\n", text.c_str());
        std::fflush(stdout);
    }
    // Nobody is left to answer what the programs ask as they close (the window
    // or the display gone, a signal): each box takes its default answer, so
    // that the programs end as at a close and write their settings (the
    // editor's save question: Yes, the key set changed is saved).
    if (window.windowGone() || gStop) emu::setAnswerWhenIdle(true);
    swivel::closePrograms(programs, [&] { pump(20); }, 5000);
    emu::shutdownDesktop();
    if (status == 0 && (window.connectionLost() || xGone)) status = kDisplayLost;
    if (status == 0 && gStop) status = kSignalled + gStop;
    return status;
}
