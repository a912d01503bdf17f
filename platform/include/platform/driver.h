// The driver's side of the emulated desktop: what the scripted simulator, the
// interactive desktop and the tests use to boot a desktop, start programs,
// type into them and watch what happens. Programs themselves never call this;
// they see only platform/win.h.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/win.h"

namespace emu {

enum class Layout { jp106, us101 };

struct DesktopConfig {
    std::string root;             // host folder of the desktop; drive C is root + "/C"
    Layout layout = Layout::jp106;
    bool realClock = false;       // false: the virtual clock, moved only by the driver
    uint32_t keyStep = 10;        // virtual ms the clock moves before each input event
    int screenWidth = 800;        // the screen's pixels
    int screenHeight = 600;
    // Message boxes and file dialogs answered when the desktop is otherwise
    // idle (the queued answer, else the default); false on a desktop a
    // person operates, where they wait for the person's click or key.
    bool answerWhenIdle = true;
};

// One desktop per process at a time. boot creates root/C/WINDOWS, root/C/SWIVEL
// and root/C/APPS when missing. shutdown ends every program still running.
bool bootDesktop(const DesktopConfig& config);
void shutdownDesktop();
// A desktop on a fresh folder /tmp/<name>-XXXXXX (cfg.root is set here):
// the folder, or "" when either step fails, the folder then already gone.
// shutdownTempDesktop ends it and removes its folder.
std::string bootTempDesktop(const std::string& name, DesktopConfig cfg = {});
void shutdownTempDesktop(const std::string& root);
bool desktopRunning();
void setKeyStep(uint32_t ms);
// Boxes and file dialogs answered when idle from now on (or no longer), as
// answerWhenIdle says: for a desktop whose person has gone.
void setAnswerWhenIdle(bool on);

// ---- The screen ---------------------------------------------------------------
// What the front ends show: the screen's size and its pixels, row-major,
// 0x00RRGGBB, valid until the next boot.
struct ScreenSize {
    int width;
    int height;
};
ScreenSize screenSize();
const uint32_t* screenPixels();
// The screen rectangles drawn on since the last call (the whole screen first
// after a boot), so that a front end repaints only those; few and possibly
// overlapping.
std::vector<RECT> takeScreenChanges();

// ---- Programs ---------------------------------------------------------------
using WinMainFn = std::function<int(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR cmdLine,
                                    int nCmdShow)>;
// The entry point run for a module path (compared without regard to case).
void registerProgram(const std::string& dosModulePath, WinMainFn entry);
// Starts a new instance and runs it until it first waits; 0 when the path has
// no registered entry point.
HINSTANCE startProgram(const std::string& dosModulePath, const std::string& cmdLine = "",
                       int nCmdShow = SW_SHOWNORMAL);
bool programRunning(HINSTANCE hInstance);
// Posts WM_CLOSE to the program's top-level windows and runs until idle; a
// program still running after that is ended by force.
void closeProgram(HINSTANCE hInstance);
int programExitCode(HINSTANCE hInstance);
std::vector<HWND> topLevelWindows(HINSTANCE hInstance);   // creation order
std::vector<HWND> childWindows(HWND parent);              // all descendants, creation order
// The program's windows as a tree: each top-level window (creation order)
// followed by its descendants, depth first, each level in creation order.
struct WindowView {
    HWND hwnd = 0;
    int depth = 0;           // 0 for a top-level window
    std::string className;
    std::string text;        // code page 932
    WORD id = 0;             // children: the control id
    RECT rect{};             // on the screen
    bool visible = false, enabled = false, focus = false, active = false;
    bool minimized = false, maximized = false, capture = false;
};
std::vector<WindowView> windowTree(HINSTANCE hInstance);
// The name of the pointer's current shape ("IDC_ARROW", a resource's name),
// empty when none is set.
std::string cursorName();
// The pointer's current picture for front ends that draw it themselves: pixels
// row-major, alpha 0xFF opaque 0x00RRGGBB, alpha 0 transparent, 0x01000000
// inverts what is below. False when no cursor is set or it is hidden.
struct CursorPicture {
    int width = 0, height = 0, hotX = 0, hotY = 0;
    const uint32_t* pixels = nullptr;   // valid until the cursor changes
};
bool cursorPicture(CursorPicture* picture);
// Draws a picture with its top-left at x,y on a copy of screen pixels
// (width * height, row-major, 0x00RRGGBB), as the screen would show it, so
// that a front end draws the pointer on a snapshot without touching the screen.
void composePicture(const CursorPicture& picture, int x, int y, uint32_t* pixels, int width,
                    int height);

// ---- The system font, for drivers that draw text of their own ---------------------
// The glyph of one character of code page 932 (count 1 or 2 bytes): 16 rows top
// to bottom, width / 8 bytes a row, the leftmost pixel in the high bit. False
// when the font lacks the character.
struct FontGlyph {
    int width = 0;
    const uint8_t* rows = nullptr;
};
bool systemFontGlyph(const char* bytes, int count, FontGlyph* glyph);

// ---- Input --------------------------------------------------------------------
// Key events by virtual key; the scan code and the extended bit come from the
// layout. Each event first moves the virtual clock by the key step.
void keyDown(WORD vk);
void keyUp(WORD vk);
void keyRepeat(WORD vk);   // an auto-repeated press: previous-state bit set
// A raw key event, when a test needs a scan code of its own choosing.
void keyEvent(WORD vk, BYTE scanCode, bool extended, bool down, bool repeat);
// How many more key and mouse events the system input queue takes now before
// it is past its usual size. An event given beyond that is still kept (the
// queue grows: a key is never lost), but a driver that can outrun the programs
// (a front end fed by a host's keyboard) holds its events back until there is
// room, so that the programs keep up.
int inputRoom();
// The keys of the desktop's layout, for drivers that name keys or type text.
struct LayoutKey {
    WORD vk;
    BYTE scanCode;   // set 1
    bool extended;
};
// The first key of the layout with this virtual key; false when it has none.
bool layoutKey(WORD vk, LayoutKey* key);
// The key of a layout with this set-1 scan code and extended bit (no desktop
// needed), for front ends that read scan codes of real keys; false when the
// layout has no such key.
bool layoutKeyOfScan(Layout layout, BYTE scanCode, bool extended, LayoutKey* key);
// The key that types ch and its shift state as VkKeyScan gives it (1 Shift,
// 2 Ctrl, 4 Alt); false when no key types ch.
bool keyForChar(BYTE ch, LayoutKey* key, BYTE* shiftState);
// The pointer's events at screen points; two presses within 500 ms and 4
// pixels make a double-click for the windows that take them.
void mouseMove(POINT screen);
void mouseButton(POINT screen, bool left, bool down);
// A committed input-method string (code page 932) for the focus window.
void imeCommit(const std::string& sjis);
bool imeOpen();

// What a driver gave the desktop, told as it enters the desktop's input
// (after the key step has moved the clock), whichever front end gave it: a
// key event, an input-method string or a mouse event. For recording a
// session; one listener, gone with the desktop.
struct InputNote {
    enum class Kind { key, text, mouse };
    Kind kind = Kind::key;
    WORD vk = 0;           // key
    bool down = false;     // key: a press; mouse: a button pressed
    bool repeat = false;   // key: an auto-repeated press
    UINT message = 0;      // key, mouse: the message queued
    POINT pt{};            // mouse: on the screen
    std::string text;      // text: code page 932
    uint32_t time = 0;     // now() as it came
};
void onInput(std::function<void(const InputNote&)> listener);

// ---- Time and running -------------------------------------------------------------
uint32_t now();
// Moves the virtual clock by ms, stopping at every timer that falls due on the
// way and running the desktop until idle there.
void advanceClock(uint32_t ms);
// Runs programs until none has anything to retrieve and no timer is due. A
// message box still open then is answered from the queued answers (or its
// default button) and running goes on; so is a file dialog with an answer
// queued for it.
void runUntilIdle();
// The time of the next due timer, if any.
bool nextTimer(uint32_t* due);

// ---- Message boxes --------------------------------------------------------------------
struct MessageBoxRecord {
    HWND owner;
    std::string caption;   // code page 932
    std::string text;      // code page 932
    UINT style;
    int answer;
};
void queueAnswer(int id);
const std::vector<MessageBoxRecord>& messageBoxes();
// Called once for every box as it is answered (the simulator prints it).
void onMessageBoxAnswered(std::function<void(const MessageBoxRecord&)> listener);

// ---- File dialogs -------------------------------------------------------------------
// Every file dialog as it ends, however it was answered.
struct FileDialogRecord {
    HWND owner;
    bool save;             // GetSaveFileName
    std::string title;     // code page 932
    std::string path;      // the full path chosen (code page 932); empty when cancelled
    int answer;            // IDOK or IDCANCEL
};
// A file for the next file dialog, taken when the desktop is otherwise idle as
// if typed into its name field and confirmed with OK (a folder or a pattern
// only moves the dialog there). A file dialog takes the first file, IDOK
// (its OK) or IDCANCEL queued; the other answers stay for message boxes,
// which in turn pass over the files queued. A file dialog with nothing of its
// own queued stays open for the driver's keys and clicks.
void queueFileAnswer(const std::string& dosPath);
const std::vector<FileDialogRecord>& fileDialogs();
void onFileDialogAnswered(std::function<void(const FileDialogRecord&)> listener);

// ---- Failure injection --------------------------------------------------------------
void failGlobalAlloc(int count);      // the next count GlobalAlloc calls answer 0
void failProcInstance(int count);     // the next count MakeProcInstance calls answer null

// ---- Controls -----------------------------------------------------------------------
// What a standard control holds, in words (code page 932): its text, check
// state, selection, rows...; empty for a window of another class.
std::string describeControl(HWND hwnd);

// ---- Dialogs ------------------------------------------------------------------------
// The dialogs and message boxes on the desktop (shown or hidden), in the order
// they were made; describeControl of one tells its kind and default button.
std::vector<HWND> openDialogs();

// ---- Files ------------------------------------------------------------------------------
// The host path of a DOS path on this desktop (confined to its drive); empty when
// the path is not valid.
std::string hostPath(const std::string& dosPath);

}  // namespace emu

// The kernel half (global memory, procedure instances, profile files, DOS
// files) keeps its own state and is set up by bootDesktop through these.
namespace emu::kernel {
void reset(const std::string& root);   // root of the drives; clears handles and injections
void failGlobalAlloc(int count);
void failProcInstance(int count);
// The next count file writes (a profile write, a dfwrite or dfputs call) fail
// as on a full disk, leaving the files as they were; with after, that many
// writes succeed first.
void failFileWrite(int count, int after = 0);
// The next count dreplace calls fail with access denied, changing nothing.
void failFileReplace(int count);
// The next count syncs of a file's data to the disk (before a replacing
// rename, and of a profile file's new contents) fail as an I/O error does.
void failFileSync(int count);
std::string hostPath(const std::string& dosPath);
// How many times the profile file (a DOS path; a bare name lies in the
// Windows directory) was written to the disk since the boot.
int profileWriteBacks(const std::string& dosPath);
// Live global blocks and procedure instances, for leak checks in tests.
int globalBlockCount();
int procInstanceCount();
}  // namespace emu::kernel
