// "BUTTON": push buttons (the default one with a heavier outline), check
// boxes, radio buttons and group boxes. A press takes the focus and the
// capture; the button looks pushed while the pointer stays over it, and a
// release over it clicks: an automatic box toggles first, then the parent
// hears BN_CLICKED. Space does the same from the keyboard.
#include <string>
#include <vector>

#include "controls/ctlpaint.h"
#include "user/systemclass.h"

namespace emu::controls {
namespace {

// One record per button window, made at WM_CREATE and kept as the window's data. The kind is not
// stored here; kindOf reads it from the window style.
struct Button {
    uint16_t check = BST_UNCHECKED;   // 0, 1, or 2 for a three-state box
    bool pushed = false;              // drawn pushed in
    // Decides whether drawLabel adds the focus rectangle.
    bool focus = false;
    bool mouseDown = false;           // a press of the mouse is being followed
    // Space went down here and has not come up yet, so a key-up whose key-down went to another
    // window does not click.
    bool spaceDown = false;
    // The handle given by WM_SETFONT; the record does not delete it.
    HFONT font = 0;
};

constexpr int kBox = 13;    // a check box's square, a radio button's circle
constexpr int kGap = 4;     // between the box and the text

// Null until WM_CREATE has stored the record, so callers that can run earlier must check.
Button* state(HWND h) { return static_cast<Button*>(GetWindowData(h)); }

// The kind is the low four bits of the style, read afresh on each call so that a BM_SETSTYLE takes
// effect at once.
DWORD kindOf(HWND h) { return static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)) & 0x0F; }

bool isPush(DWORD k) { return k == BS_PUSHBUTTON || k == BS_DEFPUSHBUTTON; }
bool isCheck(DWORD k) {
    return k == BS_CHECKBOX || k == BS_AUTOCHECKBOX || k == BS_3STATE || k == BS_AUTO3STATE;
}
bool isRadio(DWORD k) { return k == BS_RADIOBUTTON || k == BS_AUTORADIOBUTTON; }

// Coordinates are worked out as int and narrowed here, so they must lie within -32768 to 32767.
RECT rect(int l, int t, int r, int b) {
    return RECT{static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(r),
                static_cast<int16_t>(b)};
}

void fill(HDC dc, int l, int t, int r, int b, int colour) {
    RECT x = rect(l, t, r, b);
    FillRect(dc, &x, sysBrush(colour));
}

// The text in r with its mnemonic underlined; the focus rectangle around it.
void drawLabel(HDC dc, HWND h, const Button& b, RECT r, UINT align, bool enabled, int colour) {
    std::string text = windowText(h);
    SetBkMode(dc, TRANSPARENT);
    // A disabled control is grey whatever colour the caller asked for.
    SetTextColor(dc, GetSysColor(enabled ? colour : COLOR_GRAYTEXT));
    UINT format = align | DT_VCENTER | DT_SINGLELINE;
    DrawText(dc, text.c_str(), -1, &r, format);
    if (!b.focus || text.empty()) return;
    // DT_CALCRECT overwrites the rectangle with the text's extent, so it works on a copy and r
    // still gives the area to align in.
    RECT calc = r;
    DrawText(dc, text.c_str(), -1, &calc, format | DT_CALCRECT);
    int w = calc.right - calc.left, hgt = calc.bottom - calc.top;
    // The focus rectangle is placed by the same alignment as the text. Centred in 0 to 100, a text
    // 40 wide starts at 30, and the rectangle runs from 29 to 71.
    int left = align == DT_CENTER ? (r.left + r.right - w) / 2 : align == DT_RIGHT ? r.right - w : r.left;
    int top = (r.top + r.bottom - hgt) / 2;
    RECT f = rect(left - 1, top, left + w + 1, top + hgt);
    DrawFocusRect(dc, &f);
}

void paintPush(HDC dc, HWND h, const Button& b, const RECT& c, bool enabled, bool def, HBRUSH back) {
    // The whole client area gets the background first, because the corners left out of the outline
    // let it show through.
    FillRect(dc, &c, back);
    int l = c.left, t = c.top, r = c.right, btm = c.bottom;
    // A side of 4 leaves a face of 2 inside the single outline; anything smaller stays plain
    // background.
    if (r - l < 4 || btm - t < 4) return;
    // The outline with its corners left out; the default button's is doubled.
    fill(dc, l + 1, t, r - 1, t + 1, COLOR_WINDOWFRAME);
    fill(dc, l + 1, btm - 1, r - 1, btm, COLOR_WINDOWFRAME);
    fill(dc, l, t + 1, l + 1, btm - 1, COLOR_WINDOWFRAME);
    fill(dc, r - 1, t + 1, r, btm - 1, COLOR_WINDOWFRAME);
    int in = 1;
    if (def) {
        RECT inner = rect(l + 1, t + 1, r - 1, btm - 1);
        FrameRect(dc, &inner, sysBrush(COLOR_WINDOWFRAME));
        in = 2;
    }
    // The face is what the outline leaves: in a 60 by 20 default button it runs from 2,2 to 58,18.
    RECT face = rect(l + in, t + in, r - in, btm - in);
    FillRect(dc, &face, sysBrush(COLOR_BTNFACE));
    // Pushed in, the face has one line of shadow at the top and left and no highlight.
    if (b.pushed) {
        fill(dc, face.left, face.top, face.right, face.top + 1, COLOR_BTNSHADOW);
        fill(dc, face.left, face.top, face.left + 1, face.bottom, COLOR_BTNSHADOW);
    } else {
        // Two rings of bevel, the second one pixel further in. The runs shorten with i so that
        // light and shadow meet on a diagonal: on a face 20 wide the highlight covers columns 0 to
        // 18 of the first row and 0 to 17 of the second.
        for (int i = 0; i < 2; ++i) {
            fill(dc, face.left, face.top + i, face.right - 1 - i, face.top + i + 1, COLOR_BTNHIGHLIGHT);
            fill(dc, face.left + i, face.top, face.left + i + 1, face.bottom - 1 - i, COLOR_BTNHIGHLIGHT);
            fill(dc, face.left + 1 + i, face.bottom - 1 - i, face.right, face.bottom - i, COLOR_BTNSHADOW);
            fill(dc, face.right - 1 - i, face.top + 1 + i, face.right - i, face.bottom, COLOR_BTNSHADOW);
        }
    }
    // Only the left and top edges move by 2 when pushed, so the centred text shifts by about one
    // pixel right and down.
    RECT label = face;
    if (b.pushed) {
        label.left = static_cast<int16_t>(label.left + 2);
        label.top = static_cast<int16_t>(label.top + 2);
    }
    drawLabel(dc, h, b, label, DT_CENTER, enabled, COLOR_BTNTEXT);
}

// A radio button's circle, row by row: the outline's runs.
void paintCircle(HDC dc, int x, int y, bool checked, bool pushed) {
    // The table must stay kBox rows of kBox characters, since the loops below index it by that
    // size.
    static const char* const kRows[kBox] = {
        "....#####....", "..##.....##..", ".#.........#.", ".#.........#.", "#...........#",
        "#...........#", "#...........#", "#...........#", "#...........#", ".#.........#.",
        ".#.........#.", "..##.....##..", "....#####....",
    };
    for (int row = 0; row < kBox; ++row) {
        bool in = false;
        // The first and last outline columns of this row; the pixels between them that are not
        // outline are the inside.
        int first = -1, last = -1;
        for (int col = 0; col < kBox; ++col)
            if (kRows[row][col] == '#') {
                if (first < 0) first = col;
                last = col;
            }
        // Row 1 has its outline at columns 2, 3, 9 and 10, so columns 4 to 8 are filled. Pixels
        // outside the outline are left alone and keep the background already painted.
        for (int col = 0; col < kBox; ++col) {
            bool edge = kRows[row][col] == '#';
            in = col > first && col < last;
            if (edge) SetPixel(dc, x + col, y + row, GetSysColor(COLOR_WINDOWFRAME));
            else if (in) SetPixel(dc, x + col, y + row, GetSysColor(pushed ? COLOR_BTNFACE : COLOR_WINDOW));
        }
    }
    // The mark is a 5 by 5 square in the middle, covering offsets 4 to 8 both ways.
    if (checked) fill(dc, x + 4, y + 4, x + kBox - 4, y + kBox - 4, COLOR_WINDOWTEXT);
}

void paintBox(HDC dc, int x, int y, const Button& b) {
    RECT box = rect(x, y, x + kBox, y + kBox);
    FillRect(dc, &box, sysBrush(b.check == BST_INDETERMINATE ? COLOR_BTNFACE : COLOR_WINDOW));
    FrameRect(dc, &box, sysBrush(COLOR_WINDOWFRAME));
    // A second frame just inside the first thickens the outline while pushed.
    if (b.pushed) {
        RECT inner = rect(x + 1, y + 1, x + kBox - 1, y + kBox - 1);
        FrameRect(dc, &inner, sysBrush(COLOR_WINDOWFRAME));
    }
    if (b.check == BST_UNCHECKED) return;
    // The cross of a checked box (grey when indeterminate).
    COLORREF ink = GetSysColor(b.check == BST_CHECKED ? COLOR_WINDOWTEXT : COLOR_BTNSHADOW);
    // Both diagonals run from offset 2 to 10 and cross at 6. Starting at 2 keeps the cross clear
    // of the outline even when that is doubled.
    for (int i = 2; i < kBox - 2; ++i) {
        SetPixel(dc, x + i, y + i, ink);
        SetPixel(dc, x + kBox - 1 - i, y + i, ink);
    }
}

void paintCheckOrRadio(HDC dc, HWND h, const Button& b, const RECT& c, bool enabled, bool radio,
                       HBRUSH back) {
    FillRect(dc, &c, back);
    bool leftText = GetWindowLong(h, GWL_STYLE) & BS_LEFTTEXT;
    // The box is centred on the height: in a client area 20 high it starts at row 3.
    int y = (c.top + c.bottom - kBox) / 2;
    int x = leftText ? c.right - kBox : c.left;
    if (radio) paintCircle(dc, x, y, b.check == BST_CHECKED, b.pushed);
    else paintBox(dc, x, y, b);
    // The text gets the width less the box and the gap. In a control 100 wide that is 17 to 100,
    // or 0 to 83 with the text on the left.
    RECT label = leftText ? rect(c.left, c.top, c.right - kBox - kGap, c.bottom)
                          : rect(c.left + kBox + kGap, c.top, c.right, c.bottom);
    drawLabel(dc, h, b, label, DT_LEFT, enabled, COLOR_WINDOWTEXT);
}

void paintGroup(HDC dc, HWND h, const RECT& c, bool enabled, HBRUSH back) {
    FillRect(dc, &c, back);
    std::string text = windowText(h);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    // The frame starts half a text line down, so its top edge runs through the middle of the
    // caption.
    RECT frame = rect(c.left, c.top + tm.tmHeight / 2, c.right, c.bottom);
    FrameRect(dc, &frame, sysBrush(COLOR_WINDOWFRAME));
    if (text.empty()) return;
    RECT label = rect(c.left + 8, c.top, c.right - 8, c.top + tm.tmHeight);
    RECT calc = label;
    DrawText(dc, text.c_str(), -1, &calc, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
    // Clears the frame behind the caption with 2 pixels to spare on both sides, and caps a long
    // caption at the label's width. With the label at 8 and a caption 30 wide, the gap runs from 6
    // to 40. It must come after the frame and before the text.
    RECT under = rect(label.left - 2, label.top, std::min<int>(calc.right, label.right) + 2, label.bottom);
    FillRect(dc, &under, back);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    DrawText(dc, text.c_str(), -1, &label, DT_LEFT | DT_SINGLELINE);
}

// Shared by WM_PAINT and redraw, so both give the same picture. A kind that is neither push
// button, group box nor radio button is drawn as a check box.
void paint(HWND h, HDC dc) {
    Button* b = state(h);
    if (!b) return;
    RECT c;
    GetClientRect(h, &c);
    HFONT old = selectControlFont(dc, b->font);
    bool enabled = IsWindowEnabled(h);
    HBRUSH back = controlBrush(h, dc, CTLCOLOR_BTN);
    DWORD k = kindOf(h);
    if (isPush(k)) paintPush(dc, h, *b, c, enabled, k == BS_DEFPUSHBUTTON, back);
    else if (k == BS_GROUPBOX) paintGroup(dc, h, c, enabled, back);
    else paintCheckOrRadio(dc, h, *b, c, enabled, isRadio(k), back);
    // The font that was selected before goes back into the device context, which belongs to the
    // caller.
    if (old) SelectObject(dc, old);
}

void redraw(HWND h) { paintNow(h, paint); }

void setPushed(HWND h, Button* b, bool pushed) {
    // Mouse moves call this repeatedly while a press is followed; without this test each of them
    // would repaint.
    if (b->pushed == pushed) return;
    b->pushed = pushed;
    redraw(h);
}

// Brings the value into the range the kind allows before storing it. Push buttons and group boxes
// have no check and ignore the call.
void setCheck(HWND h, Button* b, uint16_t check) {
    DWORD k = kindOf(h);
    if (!isCheck(k) && !isRadio(k)) return;
    // Anything above 2 counts as checked, and so does 2 itself on a box without a third state: 5
    // becomes 1 on every kind.
    if (check > BST_INDETERMINATE) check = BST_CHECKED;
    if (check == BST_INDETERMINATE && k != BS_3STATE && k != BS_AUTO3STATE) check = BST_CHECKED;
    if (b->check == check) return;
    b->check = check;
    redraw(h);
}

// An automatic radio button checked: the others of its group cleared. The
// group runs from the last sibling before it with WS_GROUP (in creation
// order) to the next one with WS_GROUP.
void clearGroup(HWND h) {
    HWND parent = GetParent(h);
    if (!parent) return;
    std::vector<HWND> order;   // creation order: the back of the z-order first
    // Starts at the bottom sibling and walks up the z-order.
    for (HWND s = GetWindow(GetWindow(parent, GW_CHILD), GW_HWNDLAST); s; s = GetWindow(s, GW_HWNDPREV))
        order.push_back(s);
    size_t at = 0;
    while (at < order.size() && order[at] != h) ++at;
    // Happens when the window GetParent gave is not one that h is a child of.
    if (at == order.size()) return;
    // The search begins at h itself, so a button carrying WS_GROUP starts its own group. With no
    // WS_GROUP before it, the group starts at the first sibling.
    size_t first = at;
    while (first > 0 && !(GetWindowLong(order[first], GWL_STYLE) & WS_GROUP)) --first;
    for (size_t i = first; i < order.size(); ++i) {
        // The first member may carry WS_GROUP itself, so the test applies from the second on. With
        // A and D marked in A B C D, checking C clears A and B and stops at D.
        if (i > first && (GetWindowLong(order[i], GWL_STYLE) & WS_GROUP)) break;
        if (order[i] == h) continue;
        char cls[16];
        GetClassName(order[i], cls, sizeof cls);
        // Other controls inside the group are passed over. BM_SETCHECK changes the check without a
        // click, so the cleared buttons send the parent no BN_CLICKED.
        if (lstrcmpi(cls, "BUTTON") == 0 && (GetWindowLong(order[i], GWL_STYLE) & 0x0F) == BS_AUTORADIOBUTTON)
            SendMessage(order[i], BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

// A release over the button: an automatic one changes, then the parent hears.
void click(HWND h, Button* b) {
    DWORD k = kindOf(h);
    // The automatic three-state box goes 0, 1, 2 and back to 0. Kinds that are not automatic fall
    // through unchanged and leave the check to the parent.
    if (k == BS_AUTOCHECKBOX) setCheck(h, b, b->check ? BST_UNCHECKED : BST_CHECKED);
    else if (k == BS_AUTO3STATE) setCheck(h, b, static_cast<uint16_t>((b->check + 1) % 3));
    else if (k == BS_AUTORADIOBUTTON) {
        // Both steps come before the notification, so a parent that asks for the checks in its
        // handler finds the group already settled.
        setCheck(h, b, BST_CHECKED);
        clearGroup(h);
    }
    HWND parent = GetParent(h);
    // This is the last step because the parent's handler runs inside SendMessage and may destroy
    // the button; neither h nor b is used afterwards.
    if (parent)
        SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetWindowWord(h, GWW_ID)),
                    MAKELPARAM(h, BN_CLICKED));
}

// The coordinates are signed: under capture the pointer can be left of or above the window, and
// 0xFFFB must read as -5. The right and bottom edges count as outside.
bool insideClient(HWND h, LPARAM lParam) {
    RECT c;
    GetClientRect(h, &c);
    int x = static_cast<int16_t>(LOWORD(static_cast<uint32_t>(lParam)));
    int y = static_cast<int16_t>(HIWORD(static_cast<uint32_t>(lParam)));
    return x >= c.left && x < c.right && y >= c.top && y < c.bottom;
}

void release(HWND, void* data) { delete static_cast<Button*>(data); }


LRESULT buttonProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    Button* b = state(h);
    // Messages that come before WM_CREATE get the default handling, so the cases below can use b
    // without a check.
    if (!b && msg != WM_CREATE) return DefWindowProc(h, msg, wParam, lParam);
    DWORD k = b ? kindOf(h) : 0;
    switch (msg) {
    case WM_CREATE:
        SetWindowData(h, new Button, release);
        return 0;
    case WM_PAINT:
        return paintMessage(h, paint);
    case WM_ERASEBKGND:
        // Nonzero tells the system that the background needs no erasing, which avoids a flash
        // before the paint.
        return 1;   // painting fills it all
    case WM_GETDLGCODE:
        if (k == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if (k == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        if (isRadio(k)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
        if (k == BS_GROUPBOX) return DLGC_STATIC;
        return DLGC_BUTTON;
    case WM_LBUTTONDOWN:
    // The second press of a double click arrives as its own message and is treated as a full
    // press, so quick clicking loses no clicks.
    case WM_LBUTTONDBLCLK:
        if (k == BS_GROUPBOX) return 0;
        if (GetFocus() != h) SetFocus(h);
        // SetFocus runs other handlers, which may destroy this window, so the record is fetched
        // again before use.
        if (!(b = state(h))) return 0;
        SetCapture(h);
        b->mouseDown = true;
        setPushed(h, b, true);
        return 0;
    case WM_MOUSEMOVE:
        // Dragging off the button lifts it and dragging back pushes it in again, as long as the
        // capture is still held.
        if (b->mouseDown && GetCapture() == h) setPushed(h, b, insideClient(h, lParam));
        return 0;
    case WM_LBUTTONUP: {
        if (!b->mouseDown) return 0;
        b->mouseDown = false;
        // Worked out before the capture is released, because it depends on holding it.
        bool over = insideClient(h, lParam) && GetCapture() == h;
        if (GetCapture() == h) ReleaseCapture();
        // The button comes up before the click, so it does not look pushed while the parent's
        // handler runs.
        setPushed(h, b, false);
        if (over) click(h, b);
        return 0;
    }
    case WM_KEYDOWN:
        // Bit 30 of lParam is set when the key was already down, so the repeats of a held Space
        // are ignored.
        if (wParam == VK_SPACE && k != BS_GROUPBOX && !(static_cast<uint32_t>(lParam) & (1u << 30))) {
            b->spaceDown = true;
            setPushed(h, b, true);
        }
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE && b->spaceDown) {
            b->spaceDown = false;
            setPushed(h, b, false);
            // If the mouse is still holding the button, its release decides about the click
            // instead.
            if (!b->mouseDown) click(h, b);
        }
        return 0;
    case WM_CHAR:
        return 0;   // Space acts on press and release, not as a character
    case WM_SETFOCUS:
        b->focus = true;
        redraw(h);
        return 0;
    case WM_KILLFOCUS:
        b->focus = false;
        // Losing the focus drops a press by key or mouse without a click.
        b->spaceDown = false;
        if (b->mouseDown) {
            b->mouseDown = false;
            if (GetCapture() == h) ReleaseCapture();
        }
        // Set directly rather than through setPushed, so that one redraw shows both the lost focus
        // and the raised button.
        b->pushed = false;
        redraw(h);
        return 0;
    case WM_ENABLE:
        redraw(h);
        return 0;
    case WM_SETTEXT: {
        // The default handling stores the new text, so it must come before the redraw that reads
        // it.
        LRESULT r = DefWindowProc(h, msg, wParam, lParam);
        redraw(h);
        return r;
    }
    case WM_SETFONT:
        b->font = static_cast<HFONT>(wParam);
        if (lParam) redraw(h);
        return 0;
    case WM_GETFONT:
        return b->font;
    case BM_GETCHECK:
        return b->check;
    case BM_SETCHECK:
        setCheck(h, b, static_cast<uint16_t>(wParam));
        return 0;
    case BM_GETSTATE:
        // The check value and the flags occupy separate bits, so they can be combined: checked,
        // pushed and focused gives 1 + 4 + 8 = 13.
        return b->check | (b->pushed ? BST_PUSHED : 0) | (b->focus ? BST_FOCUS : 0);
    case BM_SETSTATE:
        // Changes the look without clicking or telling the parent.
        setPushed(h, b, wParam != 0);
        return 0;
    case BM_SETSTYLE: {
        DWORD style = static_cast<DWORD>(GetWindowLong(h, GWL_STYLE));
        // Replaces the low byte and keeps the rest, such as WS_VISIBLE. That byte holds the kind
        // and BS_LEFTTEXT, so the sender must pass both.
        SetWindowLong(h, GWL_STYLE, static_cast<LONG>((style & ~0xFFu) | (wParam & 0xFF)));
        if (lParam) redraw(h);
        return 0;
    }
    default:
        return DefWindowProc(h, msg, wParam, lParam);
    }
}

const char* checkWord(uint16_t check) {
    return check == BST_CHECKED ? "checked" : check == BST_INDETERMINATE ? "indeterminate" : "unchecked";
}

// One line of text for the button's state, for example: check box "Bold" checked focus.
std::string describeButton(HWND h) {
    Button* b = state(h);
    if (!b) return "";
    DWORD k = kindOf(h);
    std::string kind = isPush(k)            ? (k == BS_DEFPUSHBUTTON ? "default push button" : "push button")
                       : k == BS_GROUPBOX   ? "group box"
                       : isRadio(k)         ? "radio button"
                                            : "check box";
    std::string s = kind + " \"" + windowText(h) + "\"";
    if (isCheck(k) || isRadio(k)) s += std::string(" ") + checkWord(b->check);
    if (b->pushed) s += " pushed";
    if (b->focus) s += " focus";
    if (!IsWindowEnabled(h)) s += " disabled";
    return s;
}

// The variable exists for its initialiser, which registers the class during static initialisation.
const bool kRegistered = [] {
    WNDCLASS wc{};
    // Without this style the second press of a double click would come as a plain WM_LBUTTONDOWN.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = buttonProc;
    wc.lpszClassName = "BUTTON";
    user::addSystemClass(wc, describeButton);
    return true;
}();

}  // namespace
}  // namespace emu::controls
