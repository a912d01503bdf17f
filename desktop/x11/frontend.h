// The X11 front end: one X window showing the emulated screen, scaled by a
// whole factor, repainted from the screen's changed areas; the real keyboard
// (scan codes, auto-repeat, the modifiers' state on focus), the mouse, the
// pointer's shape and the host's input method (XIM) feed the desktop. The
// only code that knows X11.
#pragma once
#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <string>

#include "keyinput.h"
#include "platform/driver.h"

namespace x11 {

struct Options {
    int scale = 1;
    emu::Layout layout = emu::Layout::jp106;
    std::string title = "Swivel";
    std::string display;   // empty: $DISPLAY
};

// Whether an X display can be opened (null name: $DISPLAY); false with the
// reason when not.
bool probeDisplay(const std::string& name, std::string* why);

// A release followed at once by a press of the same key at the same time is
// how X reports a key held down.
bool isRepeatPair(const XKeyEvent& release, const XEvent& next);

class Frontend {
public:
    Frontend() = default;
    ~Frontend();
    Frontend(const Frontend&) = delete;
    Frontend& operator=(const Frontend&) = delete;

    // Opens the display and maps the window over a booted desktop; false with
    // the reason when there is no display.
    bool open(const Options& options, std::string* why);
    // Waits up to waitMs for an X event or the next timer due, handles every
    // event pending, runs the desktop until idle and repaints what changed.
    void pump(int waitMs);
    // Events already read from the connection and ready to be taken: they
    // no longer show on its descriptor, so a wait elsewhere must not sit on
    // them (input held for the desktop's room waits on purpose).
    bool eventsReady() const;
    // The person closed the window (the window manager's delete request, or
    // the window destroyed).
    bool closeRequested() const { return closeRequested_; }
    // The request is taken: a program may still refuse to end (the person
    // kept unsaved work), and a later request is told again.
    void takeCloseRequest() { closeRequested_ = windowGone_; }
    // Destroyed by someone else: nothing more can be shown or answered.
    bool windowGone() const { return windowGone_; }
    // The X connection is gone (the server ended, or closed it): the window
    // too, and the desktop runs on without a screen until it is ended.
    bool connectionLost() const { return connectionLost_; }

    Display* display() const { return dpy_; }
    Window window() const { return win_; }
    // Key events taken from X so far (presses, releases, repeats).
    uint64_t keyEventsSeen() const { return keyEvents_; }
    // Emulated pixels put on the window so far (each as scale x scale): what
    // differed from what it showed.
    uint64_t pixelsPainted() const { return pixelsPainted_; }
    // The X window's contents are up to date with the screen.
    void repaint();

private:
    void handle(XEvent& ev);
    static void onConnectionLost(Display* dpy, void* self);
    // How many events of the desktop's input queue one X event takes.
    int inputNeeded(const XEvent& ev) const;
    // The next X event waits for room in the desktop's input queue.
    bool inputHeld();
    // Handles the X events pending while the desktop's input queue has room
    // for them; false when some are left.
    bool takeEvents();
    // The screen's area on the window: only what differs from what it shows.
    void paintRect(int left, int top, int right, int bottom);
    // The same for a display whose pixels are not the screen's own format.
    void paintConverted(int left, int top, int right, int bottom);
    // The image's area sent to the server (emulated pixels).
    void putArea(int left, int top, int right, int bottom);
    void updateCursor();
    void openInputMethod();

    Display* dpy_ = nullptr;
    Window win_ = 0;
    GC gc_ = nullptr;
    XImage* image_ = nullptr;
    Atom wmDelete_ = 0;
    int scale_ = 1;
    int width_ = 0, height_ = 0;   // the emulated screen
    int redShift_ = 16, greenShift_ = 8, blueShift_ = 0;
    bool closeRequested_ = false;
    bool windowGone_ = false;   // destroyed by someone else
    bool connectionLost_ = false;
    bool held_ = false;         // X events wait for the desktop's input queue
    bool clockHeld_ = false;    // ... for its clock to move on (a key given this millisecond)
    bool keyGiven_ = false;
    uint32_t lastKey_ = 0;      // when the last key event was given to the desktop
    void noteKey() {
        keyGiven_ = true;
        lastKey_ = emu::now();
    }
    static constexpr int kBatchesPerTurn = 8;
    static constexpr int kModifierKeys = 6;   // Ctrl, Shift, Alt on both sides, pressed again on a focus change
    uint64_t keyEvents_ = 0;
    uint64_t pixelsPainted_ = 0;
    std::unique_ptr<KeyInput> keys_;
    XIM im_ = nullptr;
    XIC ic_ = nullptr;
    std::string cursorShown_;
    Cursor cursor_ = 0;
};

}  // namespace x11
