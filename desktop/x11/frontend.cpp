#include "frontend.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/Xatom.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "sim/cp932.h"

namespace x11 {
namespace {

int shiftOf(unsigned long mask) {
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

// The pointer shapes of the system's cursors, as close as X's cursor font has them.
struct NamedCursor {
    const char* name;
    unsigned shape;
};
constexpr NamedCursor kCursors[] = {
    {"IDC_ARROW", XC_left_ptr},         {"IDC_IBEAM", XC_xterm},
    {"IDC_WAIT", XC_watch},             {"IDC_CROSS", XC_crosshair},
    {"IDC_UPARROW", XC_center_ptr},     {"IDC_SIZE", XC_fleur},
    {"IDC_SIZEALL", XC_fleur},          {"IDC_ICON", XC_icon},
    {"IDC_SIZENWSE", XC_bottom_right_corner}, {"IDC_SIZENESW", XC_bottom_left_corner},
    {"IDC_SIZEWE", XC_sb_h_double_arrow},     {"IDC_SIZENS", XC_sb_v_double_arrow},
};

// An input method is used only where the host names one (XMODIFIERS=@im=...):
// X's built-in one would swallow dead keys the desktop must see as keys.
bool inputMethodNamed() {
    const char* m = std::getenv("XMODIFIERS");
    if (!m) return false;
    const char* im = std::strstr(m, "@im=");
    if (!im) return false;
    im += 4;
    const size_t len = std::strcspn(im, "@");
    // The bridge (swivel --xim, swivel-xim) serves the real programs; the
    // desktop's own window hands it nothing, or it would be converted twice
    // and could wait on itself.
    auto named = [&](const char* name) { return len == std::strlen(name) && std::strncmp(im, name, len) == 0; };
    return len > 0 && !named("none") && !named("swivel");
}

std::string noDisplay(const std::string& name) {
    const char* env = std::getenv("DISPLAY");
    std::string shown = !name.empty() ? name : (env && *env ? env : "");
    return shown.empty() ? "no X display (DISPLAY is not set)" : "cannot open the X display " + shown;
}

// A request on a window destroyed under us (xdotool windowclose, a crashed
// window manager) is no reason to end the desktop unsaved: the loop sees the
// window gone and closes the programs.
int ignoreError(Display*, XErrorEvent*) { return 0; }

// The connection lost (the server ended, or closed it: xkill, a window
// manager's forced close): Xlib would end the process from inside the call
// that met it, the programs unclosed and their settings unwritten. Its exit
// step, set per display, returns instead and the front end ends the desktop
// as at a close.
int connectionError(Display*) { return 0; }

}  // namespace

bool probeDisplay(const std::string& name, std::string* why) {
    Display* d = XOpenDisplay(name.empty() ? nullptr : name.c_str());
    if (!d) {
        *why = noDisplay(name);
        return false;
    }
    XCloseDisplay(d);
    return true;
}

bool isRepeatPair(const XKeyEvent& release, const XEvent& next) {
    return release.type == KeyRelease && next.type == KeyPress &&
           next.xkey.keycode == release.keycode && next.xkey.time == release.time &&
           next.xkey.window == release.window;
}

void Frontend::onConnectionLost(Display*, void* self) {
    auto* f = static_cast<Frontend*>(self);
    f->connectionLost_ = true;
    f->windowGone_ = true;
    f->closeRequested_ = true;
}

Frontend::~Frontend() {
    if (!dpy_) return;
    // With the connection lost these only free what Xlib holds for us.
    if (ic_) XDestroyIC(ic_);
    if (im_) XCloseIM(im_);
    if (cursor_) XFreeCursor(dpy_, cursor_);
    if (image_) XDestroyImage(image_);
    if (gc_) XFreeGC(dpy_, gc_);
    if (win_ && !windowGone_) XDestroyWindow(dpy_, win_);
    XCloseDisplay(dpy_);
}

bool Frontend::open(const Options& options, std::string* why) {
    const char* name = options.display.empty() ? nullptr : options.display.c_str();
    dpy_ = XOpenDisplay(name);
    if (!dpy_) {
        *why = noDisplay(options.display);
        return false;
    }
    XSetErrorHandler(ignoreError);
    XSetIOErrorHandler(connectionError);
    XSetIOErrorExitHandler(dpy_, onConnectionLost, this);
    scale_ = std::max(1, options.scale);
    emu::ScreenSize size = emu::screenSize();
    width_ = size.width;
    height_ = size.height;
    int screen = DefaultScreen(dpy_);
    Visual* visual = DefaultVisual(dpy_, screen);
    int depth = DefaultDepth(dpy_, screen);
    if (visual->c_class != TrueColor || depth < 15) {
        *why = "the X display has no true-colour visual";
        return false;
    }
    redShift_ = shiftOf(visual->red_mask) - (8 - __builtin_popcountl(visual->red_mask));
    greenShift_ = shiftOf(visual->green_mask) - (8 - __builtin_popcountl(visual->green_mask));
    blueShift_ = shiftOf(visual->blue_mask) - (8 - __builtin_popcountl(visual->blue_mask));

    const int w = width_ * scale_, h = height_ * scale_;
    XSetWindowAttributes attrs{};
    attrs.background_pixel = BlackPixel(dpy_, screen);
    attrs.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                       PointerMotionMask | FocusChangeMask | ExposureMask | StructureNotifyMask;
    win_ = XCreateWindow(dpy_, RootWindow(dpy_, screen), 0, 0, w, h, 0, depth, InputOutput, visual,
                         CWBackPixel | CWEventMask, &attrs);
    XStoreName(dpy_, win_, options.title.c_str());
    XClassHint cls{const_cast<char*>("swivel"), const_cast<char*>("Swivel")};
    XSetClassHint(dpy_, win_, &cls);
    XSizeHints* hints = XAllocSizeHints();
    hints->flags = PMinSize | PMaxSize;
    hints->min_width = hints->max_width = w;
    hints->min_height = hints->max_height = h;
    XSetWMNormalHints(dpy_, win_, hints);
    XFree(hints);
    XWMHints* wm = XAllocWMHints();
    wm->flags = InputHint;
    wm->input = True;
    XSetWMHints(dpy_, win_, wm);
    XFree(wm);
    const long pid = static_cast<long>(getpid());
    XChangeProperty(dpy_, win_, XInternAtom(dpy_, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    wmDelete_ = XInternAtom(dpy_, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(dpy_, win_, &wmDelete_, 1);
    gc_ = XCreateGC(dpy_, win_, 0, nullptr);

    char* data = static_cast<char*>(std::calloc(size_t(w) * h, 4));
    image_ = XCreateImage(dpy_, visual, depth, ZPixmap, 0, data, w, h, 32, 0);
    if (!image_) {
        std::free(data);
        *why = "cannot make an image for the X display";
        return false;
    }
    Bool detectable = False;
    XkbSetDetectableAutoRepeat(dpy_, True, &detectable);
    keys_ = std::make_unique<KeyInput>(options.layout, [](const emu::LayoutKey& k, bool down,
                                                          bool repeat) {
        emu::keyEvent(k.vk, k.scanCode, k.extended, down, repeat);
    });
    openInputMethod();
    XMapRaised(dpy_, win_);
    // Shown before anything is put on it (a window manager may take a moment).
    XEvent ev;
    do {
        XWindowEvent(dpy_, win_, StructureNotifyMask, &ev);
    } while (ev.type != MapNotify);
    emu::takeScreenChanges();
    paintRect(0, 0, width_, height_);
    XFlush(dpy_);
    return true;
}

void Frontend::openInputMethod() {
    if (!inputMethodNamed() || !XSupportsLocale()) return;
    XSetLocaleModifiers("");
    im_ = XOpenIM(dpy_, nullptr, nullptr, nullptr);
    if (!im_) return;
    ic_ = XCreateIC(im_, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, win_,
                    XNFocusWindow, win_, nullptr);
    if (!ic_) {
        XCloseIM(im_);
        im_ = nullptr;
        return;
    }
    long filter = 0;
    XGetICValues(ic_, XNFilterEvents, &filter, nullptr);
    XWindowAttributes wa;
    XGetWindowAttributes(dpy_, win_, &wa);
    XSelectInput(dpy_, win_, wa.your_event_mask | filter);
}

void Frontend::paintRect(int left, int top, int right, int bottom) {
    left = std::clamp(left, 0, width_);
    right = std::clamp(right, 0, width_);
    top = std::clamp(top, 0, height_);
    bottom = std::clamp(bottom, 0, height_);
    if (left >= right || top >= bottom || windowGone_) return;
    const uint32_t* screen = emu::screenPixels();
    const bool direct = image_->bits_per_pixel == 32 && redShift_ == 16 && greenShift_ == 8 &&
                        blueShift_ == 0;
    if (!direct) {
        paintConverted(left, top, right, bottom);
        return;
    }
    // An area drawn again with the pixels it had (a window's background erased
    // and its text drawn over) is not sent again: the image holds what the
    // window shows, and only the rows that differ from the screen, in bands
    // of rows one after another, each from its leftmost change to its
    // rightmost, go to the server.
    int bandTop = -1, bandLeft = right, bandRight = left;
    auto flush = [&](int bandBottom) {
        if (bandTop < 0) return;
        putArea(bandLeft, bandTop, bandRight, bandBottom);
        bandTop = -1;
        bandLeft = right;
        bandRight = left;
    };
    for (int y = top; y < bottom; ++y) {
        const uint32_t* row = screen + size_t(y) * width_;
        auto* shown = reinterpret_cast<uint32_t*>(image_->data + size_t(y) * scale_ * image_->bytes_per_line);
        int first = left;
        if (scale_ == 1) {
            // Most rows of a redrawn area are as they were.
            if (std::memcmp(row + left, shown + left, size_t(right - left) * 4) == 0) first = right;
            else first = int(std::mismatch(row + left, row + right, shown + left).first - row);
        } else {
            while (first < right && shown[size_t(first) * scale_] == row[first]) ++first;
        }
        if (first == right) {
            flush(y);
            continue;
        }
        int last = right - 1;
        while (shown[size_t(last) * scale_] == row[last]) --last;
        for (int sy = 0; sy < scale_; ++sy) {
            auto* out = reinterpret_cast<uint32_t*>(image_->data + (size_t(y) * scale_ + sy) * image_->bytes_per_line);
            if (scale_ == 1) {
                std::memcpy(out + first, row + first, size_t(last + 1 - first) * 4);
                continue;
            }
            for (int x = first; x <= last; ++x)
                for (int sx = 0; sx < scale_; ++sx) out[size_t(x) * scale_ + sx] = row[x];
        }
        if (bandTop < 0) bandTop = y;
        bandLeft = std::min(bandLeft, first);
        bandRight = std::max(bandRight, last + 1);
    }
    flush(bottom);
}

void Frontend::paintConverted(int left, int top, int right, int bottom) {
    const uint32_t* screen = emu::screenPixels();
    auto convert = [&](uint32_t p) -> unsigned long {
        auto ch = [](uint32_t v, int shift) {
            return shift >= 0 ? static_cast<unsigned long>(v) << shift : v >> -shift;
        };
        return (ch(p >> 16 & 0xFF, redShift_) & image_->red_mask) |
               (ch(p >> 8 & 0xFF, greenShift_) & image_->green_mask) |
               (ch(p & 0xFF, blueShift_) & image_->blue_mask);
    };
    for (int y = top; y < bottom; ++y) {
        const uint32_t* row = screen + size_t(y) * width_;
        for (int sy = 0; sy < scale_; ++sy)
            for (int x = left; x < right; ++x)
                for (int sx = 0; sx < scale_; ++sx)
                    XPutPixel(image_, x * scale_ + sx, y * scale_ + sy, convert(row[x]));
    }
    putArea(left, top, right, bottom);
}

void Frontend::putArea(int left, int top, int right, int bottom) {
    XPutImage(dpy_, win_, gc_, image_, left * scale_, top * scale_, left * scale_, top * scale_,
              (right - left) * scale_, (bottom - top) * scale_);
    pixelsPainted_ += uint64_t(right - left) * (bottom - top);
}

void Frontend::repaint() {
    for (const RECT& r : emu::takeScreenChanges()) paintRect(r.left, r.top, r.right, r.bottom);
}

void Frontend::updateCursor() {
    if (windowGone_) return;
    std::string name = emu::cursorName();
    emu::CursorPicture pic;
    bool shown = emu::cursorPicture(&pic);
    std::string key = shown ? name : name.empty() ? "" : "(hidden)";
    if (key == cursorShown_) return;
    cursorShown_ = key;
    Cursor next = 0;
    for (const NamedCursor& c : kCursors)
        if (shown && name == c.name) next = XCreateFontCursor(dpy_, c.shape);
    if (!next && !key.empty()) {
        // A program's own cursor (or none shown): its picture as a two-colour
        // X cursor, dark pixels and inverting ones black, light ones white.
        const int w = shown ? pic.width * scale_ : 1, h = shown ? pic.height * scale_ : 1;
        const int stride = (w + 7) / 8;
        std::vector<char> source(size_t(stride) * h), mask(size_t(stride) * h);
        for (int y = 0; shown && y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint32_t p = pic.pixels[size_t(y / scale_) * pic.width + x / scale_];
                if ((p >> 24) == 0) continue;
                int lum = (p >> 24) == 0xFF ? int((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) : 0;
                mask[size_t(y) * stride + x / 8] |= char(1 << (x % 8));
                if (lum < 384) source[size_t(y) * stride + x / 8] |= char(1 << (x % 8));
            }
        Pixmap src = XCreateBitmapFromData(dpy_, win_, source.data(), w, h);
        Pixmap msk = XCreateBitmapFromData(dpy_, win_, mask.data(), w, h);
        XColor black{}, white{};
        white.red = white.green = white.blue = 0xFFFF;
        next = XCreatePixmapCursor(dpy_, src, msk, &black, &white, shown ? pic.hotX * scale_ : 0,
                                   shown ? pic.hotY * scale_ : 0);
        XFreePixmap(dpy_, src);
        XFreePixmap(dpy_, msk);
    }
    if (next) XDefineCursor(dpy_, win_, next);
    else XUndefineCursor(dpy_, win_);
    if (cursor_) XFreeCursor(dpy_, cursor_);
    cursor_ = next;
}

void Frontend::handle(XEvent& ev) {
    auto at = [this](int x, int y) {
        return POINT{static_cast<int16_t>(std::clamp(x / scale_, 0, width_ - 1)),
                     static_cast<int16_t>(std::clamp(y / scale_, 0, height_ - 1))};
    };
    switch (ev.type) {
    case DestroyNotify:
        if (ev.xdestroywindow.window == win_) {
            windowGone_ = true;
            closeRequested_ = true;
        }
        break;
    case Expose: {
        if (windowGone_) break;
        const XExposeEvent& e = ev.xexpose;
        XPutImage(dpy_, win_, gc_, image_, e.x, e.y, e.x, e.y, e.width, e.height);
        break;
    }
    case KeyPress:
        ++keyEvents_;
        noteKey();
        if (ev.xkey.keycode == 0 && ic_) {
            // What the host's input method committed, as the emulated one commits it.
            char buf[512];
            KeySym sym = 0;
            Status status = 0;
            int n = Xutf8LookupString(ic_, &ev.xkey, buf, sizeof buf - 1, &sym, &status);
            std::string sjis;
            if ((status == XLookupChars || status == XLookupBoth) && n > 0 &&
                sim::utf8ToCp932(std::string(buf, size_t(n)), &sjis))
                emu::imeCommit(sjis);
            break;
        }
        keys_->press(ev.xkey.keycode);
        break;
    case KeyRelease: {
        ++keyEvents_;
        noteKey();
        XEvent next;
        if (XEventsQueued(dpy_, QueuedAfterReading) > 0) {
            XPeekEvent(dpy_, &next);
            if (isRepeatPair(ev.xkey, next)) {
                XNextEvent(dpy_, &next);
                keys_->repeat(ev.xkey.keycode);
                break;
            }
        }
        keys_->release(ev.xkey.keycode);
        break;
    }
    case ButtonPress:
    case ButtonRelease:
        if (ev.xbutton.button == Button1 || ev.xbutton.button == Button3)
            emu::mouseButton(at(ev.xbutton.x, ev.xbutton.y), ev.xbutton.button == Button1,
                             ev.type == ButtonPress);
        break;
    case MotionNotify:
        // Only where the pointer is now matters.
        while (XCheckTypedWindowEvent(dpy_, win_, MotionNotify, &ev)) {
        }
        emu::mouseMove(at(ev.xmotion.x, ev.xmotion.y));
        break;
    case FocusIn: {
        char keymap[32] = {};
        XQueryKeymap(dpy_, keymap);
        if (connectionLost_) break;
        keys_->focusIn(keymap);
        if (ic_) XSetICFocus(ic_);
        break;
    }
    case FocusOut:
        if (ic_) XUnsetICFocus(ic_);
        break;
    case ClientMessage:
        if (static_cast<Atom>(ev.xclient.data.l[0]) == wmDelete_) closeRequested_ = true;
        break;
    default:
        break;
    }
}

int Frontend::inputNeeded(const XEvent& ev) const {
    switch (ev.type) {
    case KeyPress:
    case KeyRelease:
    case ButtonPress:
    case ButtonRelease:
    case MotionNotify:
        return 1;   // a repeat pair, two X events, is one press
    case FocusIn:
        return int(keys_->downCount()) + kModifierKeys;
    default:
        return 0;
    }
}

bool Frontend::inputHeld() {
    clockHeld_ = false;
    if (connectionLost_ || !XPending(dpy_) || !emu::desktopRunning()) return false;
    XEvent ev;
    XPeekEvent(dpy_, &ev);
    if (emu::inputRoom() < inputNeeded(ev)) return true;
    // One key event a millisecond at most, as from a keyboard: two key
    // messages of a kind with one time stamp are one message seen twice to
    // the programs.
    const bool key = ev.type == KeyPress || ev.type == KeyRelease;
    clockHeld_ = key && keyGiven_ && emu::now() == lastKey_;
    return clockHeld_;
}

bool Frontend::takeEvents() {
    // Held back in X's queue (which grows) until the desktop's input queue
    // has room: an event given to a full one would be lost.
    while (!connectionLost_ && XPending(dpy_) && !inputHeld()) {
        XEvent ev;
        XNextEvent(dpy_, &ev);
        if (ic_ && XFilterEvent(&ev, None)) continue;
        handle(ev);
    }
    return connectionLost_ || !XPending(dpy_);
}

bool Frontend::eventsReady() const {
    return !connectionLost_ && !held_ && XEventsQueued(dpy_, QueuedAlready) > 0;
}

void Frontend::pump(int waitMs) {
    const bool wait = connectionLost_ || held_ || !XPending(dpy_);
    if (wait && waitMs > 0) {
        // Held input waits for the desktop (a timer due, such as the end of a
        // pause), not for more X events; so does a desktop without a server.
        int timeout = waitMs;
        uint32_t due = 0;
        if (emu::nextTimer(&due))
            timeout = std::clamp(static_cast<int>(static_cast<int32_t>(due - emu::now())), 0, waitMs);
        pollfd p{connectionLost_ ? -1 : ConnectionNumber(dpy_), POLLIN, 0};
        poll(&p, held_ ? 0 : 1, clockHeld_ ? std::min(timeout, 1) : timeout);
    }
    // Taken as the desktop makes room, in a few batches: the window is
    // repainted between turns however fast the keys come.
    for (int batch = 0; batch < kBatchesPerTurn; ++batch) {
        const bool all = takeEvents();
        emu::runUntilIdle();
        if (all) break;
    }
    held_ = inputHeld();
    if (connectionLost_) return;
    repaint();
    updateCursor();
    XFlush(dpy_);
}

}  // namespace x11
