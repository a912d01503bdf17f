// "STATIC": a text (left, centred, right, or on one line without breaking),
// an icon of the program named by the window text, or a filled or framed
// rectangle in the black, grey or white of the screen scheme.
#include <string>

#include "controls/ctlpaint.h"
#include "user/systemclass.h"

namespace emu::controls {
namespace {

// Draws a rectangle, an icon or a text, chosen anew at each paint from the low bits of the window
// style. The Static record made in WM_CREATE holds only the font and icon handles; until it
// exists, messages other than WM_CREATE go to DefWindowProc. The text stays with the window: paint
// reads it when drawing, while an icon control looks its icon up from it at creation and on
// WM_SETTEXT. Messages that change the look store the new state first and then redraw through the
// same paint function that WM_PAINT uses.
struct Static {
    HFONT font = 0;
    HICON icon = 0;
};

Static* state(HWND h) { return static_cast<Static*>(GetWindowData(h)); }

DWORD styleOf(HWND h) { return static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)); }
// The low four bits hold one number, not separate flags, so kinds are compared with ==.
// SS_NOPREFIX lies above them and is tested on the full style.
DWORD kindOf(HWND h) { return styleOf(h) & 0x0F; }

// The icon the window text names: "#N" or a number for a numbered one.
HICON loadNamedIcon(HWND h) {
    std::string name = windowText(h);
    if (name.empty()) return 0;
    HINSTANCE inst = GetWindowWord(h, GWW_HINSTANCE);
    // "#12" and "12" both load icon 12. A lone "#" leaves no digits and "#1a" has a letter, so
    // both are looked up as names, with the "#" kept.
    const char* digits = name.c_str() + (name[0] == '#' ? 1 : 0);
    bool number = *digits != 0;
    for (const char* p = digits; *p; ++p)
        if (*p < '0' || *p > '9') number = false;
    if (number) return LoadIcon(inst, MAKEINTRESOURCE(std::stoi(digits)));
    return LoadIcon(inst, name.c_str());
}

int colourOf(DWORD kind) {
    switch (kind) {
    case SS_BLACKRECT:
    case SS_BLACKFRAME: return COLOR_WINDOWFRAME;
    case SS_GRAYRECT:
    case SS_GRAYFRAME: return COLOR_BACKGROUND;
    default: return COLOR_WINDOW;
    }
}

void paint(HWND h, HDC dc) {
    Static* s = state(h);
    if (!s) return;
    RECT c;
    GetClientRect(h, &c);
    DWORD kind = kindOf(h);
    switch (kind) {
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT:
        FillRect(dc, &c, sysBrush(colourOf(kind)));
        return;
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME:
        // Only the edge is drawn; the inside of a frame is left as it was.
        FrameRect(dc, &c, sysBrush(colourOf(kind)));
        return;
    case SS_ICON: {
        HBRUSH back = controlBrush(h, dc, CTLCOLOR_STATIC);
        FillRect(dc, &c, back);
        if (s->icon) DrawIcon(dc, 0, 0, s->icon);
        return;
    }
    default:
        break;
    }
    HFONT old = selectControlFont(dc, s->font);
    HBRUSH back = controlBrush(h, dc, CTLCOLOR_STATIC);
    FillRect(dc, &c, back);
    // Set after controlBrush has had the dc, so the grey replaces any text colour chosen there.
    if (!IsWindowEnabled(h)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    SetBkMode(dc, TRANSPARENT);
    UINT format = DT_EXPANDTABS;
    switch (kind) {
    case SS_CENTER: format |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format |= DT_RIGHT | DT_WORDBREAK; break;
    case SS_SIMPLE:
    // DT_SINGLELINE also keeps line breaks within the text from starting a new line.
    case SS_LEFTNOWORDWRAP: format |= DT_LEFT | DT_SINGLELINE; break;
    default: format |= DT_LEFT | DT_WORDBREAK; break;
    }
    // Without this flag an "&" is not shown but underlines the character after it.
    if (styleOf(h) & SS_NOPREFIX) format |= DT_NOPREFIX;
    std::string text = windowText(h);
    DrawText(dc, text.c_str(), -1, &c, format);
    if (old) SelectObject(dc, old);
}

void redraw(HWND h) { paintNow(h, paint); }

// An icon static takes the icon's size.
void fitIcon(HWND h, HICON icon) {
    if (!icon) return;
    RECT r;
    GetWindowRect(h, &r);
    POINT at{r.left, r.top};
    // GetWindowRect gives screen coordinates but MoveWindow places a child in its parent's client
    // area; without the conversion the control would shift by the parent's position.
    if (HWND parent = GetParent(h)) ScreenToClient(parent, &at);
    MoveWindow(h, at.x, at.y, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), TRUE);
}

// Frees the record only; the font and icon handles are not destroyed here.
void release(HWND, void* data) { delete static_cast<Static*>(data); }

LRESULT staticProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    Static* s = state(h);
    if (!s && msg != WM_CREATE) return DefWindowProc(h, msg, wParam, lParam);
    switch (msg) {
    case WM_CREATE:
        s = new Static;
        SetWindowData(h, s, release);
        if (kindOf(h) == SS_ICON) {
            s->icon = loadNamedIcon(h);
            fitIcon(h, s->icon);
        }
        return 0;
    case WM_PAINT:
        return paintMessage(h, paint);
    case WM_ERASEBKGND:
        return 1;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_SETTEXT: {
        // The text has to be stored first, because loadNamedIcon reads it back from the window.
        LRESULT r = DefWindowProc(h, msg, wParam, lParam);
        if (kindOf(h) == SS_ICON) {
            s->icon = loadNamedIcon(h);
            fitIcon(h, s->icon);
        }
        redraw(h);
        return r;
    }
    case WM_ENABLE:
        redraw(h);
        return 0;
    case WM_SETFONT:
        s->font = static_cast<HFONT>(wParam);
        // lParam says whether the sender wants the new font shown at once.
        if (lParam) redraw(h);
        return 0;
    case WM_GETFONT:
        return s->font;
    case STM_SETICON: {
        HICON old = s->icon;
        s->icon = static_cast<HICON>(wParam);
        redraw(h);
        // The sender gets the former icon back; it is not destroyed here.
        return old;
    }
    case STM_GETICON:
        return s->icon;
    default:
        return DefWindowProc(h, msg, wParam, lParam);
    }
}

std::string describeStatic(HWND h) {
    Static* s = state(h);
    if (!s) return "";
    // Must keep the order of the SS_ values from SS_BLACKRECT (4) to SS_WHITEFRAME (9), as the
    // kind less 4 is the index: SS_GRAYFRAME, 8, gives entry 4, "grey frame".
    static const char* const kShapes[] = {"black rectangle", "grey rectangle", "white rectangle",
                                          "black frame",     "grey frame",     "white frame"};
    DWORD kind = kindOf(h);
    if (kind >= SS_BLACKRECT && kind <= SS_WHITEFRAME) return std::string("static ") + kShapes[kind - SS_BLACKRECT];
    if (kind == SS_ICON) return "static icon \"" + windowText(h) + "\"" + (s->icon ? "" : " missing");
    return "static \"" + windowText(h) + "\"";
}

// The initialiser is run for its effect: it registers the class during static initialisation, with
// no call from elsewhere.
const bool kRegistered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = staticProc;
    wc.lpszClassName = "STATIC";
    user::addSystemClass(wc, describeStatic);
    return true;
}();

}  // namespace
}  // namespace emu::controls
