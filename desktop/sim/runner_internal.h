#pragma once
// The runner's own parts, shared by the files that drive the desktop for a
// script: the programs it started and the runner's state.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/host.h"
#include "memo/memo.h"
#include "platform/driver.h"
#include "platform/win.h"
#include "record.h"
#include "runner.h"
#include "script.h"
#include "words.h"

namespace sim::runner {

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

class Runner {
public:
    explicit Runner(const RunOptions& options) : opt_(options) {}

    int run(const std::vector<Command>& commands);

private:
    // ---- transcript ----
    void print(const std::string& line);
    bool wrong(const Command& c, const std::string& why);
    bool differs(const Command& c, const std::string& what, const std::string& expected,
                 const std::string& actual);
    bool toCp932(const Command& c, const std::string& utf8, std::string* out);
    // ---- the desktop ----
    bool boot(const Command& c);
    void finish();
    static std::vector<std::string> splitLines(const std::string& text);
    static bool writeDosFile(const std::string& hostFile, const std::vector<std::string>& lines);
    // A profile line "KEY=..." is one of the keys named; NAME* names a prefix.
    static bool keyNamed(const std::string& line, const std::vector<std::string>& keys);
    bool showFile(const Command& c, const std::string& dosPath,
                  const std::vector<std::string>& keys = {});
    // ---- keys ----
    bool vkOf(const Command& c, const Key& k, WORD* vk);
    void down(WORD vk);
    void up(WORD vk);
    // The engine's pause, seen as its timer (the only one on this desktop).
    void observe();
    bool press(const Command& c, const Chord& ch);
    bool type(const Command& c);
    // ---- programs ----
    Program* program(const Command& c, const std::string& name);
    bool window(const Command& c, const Target& t, Program** prog, HWND* hwnd);
    bool engineRunsInEditor() const;
    // The editor, which starts the engine itself; a second start while one
    // runs brings the first forward and ends at once.
    bool startEditor(const Command& c);
    bool start(const Command& c);
    bool close(const Command& c);
    bool postToProgram(const Command& c, Program* p, UINT msg, WPARAM wParam);
    // ---- the engine host ----
    bool request(const Command& c, host::Request& r);
    bool engine(const Command& c);
    // ---- one command: the command table's members ----
    bool exec(const Command& c);
    using Handler = bool (Runner::*)(const Command&);
    static const Handler kHandlers[];   // by the command's kind
    bool runLayout(const Command& c);
    bool runScreen(const Command& c);
    bool runKeyTime(const Command& c);
    bool runFile(const Command& c);
    bool runRemove(const Command& c);
    bool runProfile(const Command& c);
    bool runFocus(const Command& c);
    bool runDestroy(const Command& c);
    bool runMemo(const Command& c);
    bool runPress(const Command& c);
    bool runDown(const Command& c);
    bool runUp(const Command& c);
    bool runAgain(const Command& c);
    bool runRepeat(const Command& c);
    bool runIme(const Command& c);
    bool runWait(const Command& c);
    bool runSettle(const Command& c);
    bool runAnswer(const Command& c);
    bool runFail(const Command& c);
    bool runSnapshot(const Command& c);
    // ---- the mouse ----
    // The window a target names and the screen point its coordinates count from.
    bool pointTarget(const Command& c, HWND* hwnd, POINT* origin);
    // The window of PROGRAM, PROGRAM:N or PROGRAM#ID.
    bool targetWindow(const Command& c, HWND* hwnd);
    void mouseAt(POINT pt, int what, bool left);
    bool pointer(const Command& c);
    bool showWindows(const Command& c);
    // Every dialog and message box with its controls: class, id, text and
    // what the control holds.
    void showDialogs();
    bool show(const Command& c);
    // ---- menus ----
    void clickAt(const RECT& r);
    // The choice as a person makes it: a click on the bar's item, then on each
    // popup's; or Alt with the bar item's mnemonic, then each item's mnemonic.
    bool menu(const Command& c);
    // Everything since the start or the last timeline; the lanes of the
    // programs named, or of every program running.
    Recording recording(const std::vector<Program*>& lanes);
    bool timeline(const Command& c);
    bool expect(const Command& c);
    static Message message(const memo::Received& r);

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

}  // namespace sim::runner
