// ClistBox: construction, the rows with the horizontal extent, and dragging
// rows to a new place.
#include "controls/clsbox.h"

#include <algorithm>
#include <string>

#include "platform/windlg.h"
#include "platform/wingdi.h"
#include "platform/winres.h"
#include "controls/rowtext.h"

FW_DEFINE_RESPONSE_TABLE(ClistBox, TListBox,
                         fw::ev<WM_LBUTTONDOWN, &ClistBox::EvLButtonDown>(),
                         fw::ev<WM_MOUSEMOVE, &ClistBox::EvMouseMove>(),
                         fw::ev<WM_LBUTTONUP, &ClistBox::EvLButtonUp>(),
                         fw::ev<WM_KEYDOWN, &ClistBox::EvKeyDown>(),
                         fw::ev<WM_KEYUP, &ClistBox::EvKeyUp>(),
                         fw::ev<WM_SETFOCUS, &ClistBox::EvSetFocus>(),
                         fw::ev<WM_VSCROLL, &ClistBox::EvVScroll>(),
                         fw::ev<WM_CHAR, &ClistBox::EvChar>());

namespace {

// Text widths as the list's own context measures them (its default font).
class Measure {
public:
    explicit Measure(HWND list) : list_(list), dc_(GetDC(list)) {
        TEXTMETRIC tm{};
        GetTextMetrics(dc_, &tm);
        aveWidth = tm.tmAveCharWidth;
    }
    ~Measure() { ReleaseDC(list_, dc_); }
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;
    int width(const std::string& s) const {
        return LOWORD(GetTextExtent(dc_, s.c_str(), static_cast<int>(s.size())));
    }
    int aveWidth = 0;

private:
    HWND list_;
    HDC dc_;
};

}  // namespace

ClistBox::ClistBox(TWindow* parent, int id, int x, int y, int w, int h, uint16_t options)
    : TListBox(parent, id, x, y, w, h), lbFlg(options) {
    lbEdit = new ClistBoxEdit(this);
    mvCursor = LoadCursor(GetInstance(), "CLISTBOX_MOVE");
}

LRESULT ClistBox::standard(UINT msg, WPARAM wp, LPARAM lp) {
    return CallWindowProc(prevProc_, HWindow, msg, wp, lp);
}

void ClistBox::notify(UINT code) { win3::sendNotify(HWindow, code); }

// ---- Rows and the horizontal extent ----------------------------------------------------

int ClistBox::addStringAndSetHSB(const char* text) {
    int r = AddString(text);
    Measure m(HWindow);
    int w = m.width(text) + m.aveWidth;
    if (w > GetHorizontalExtent()) SetHorizontalExtent(w);
    return r;
}

int ClistBox::deleteStringAndSetHSB(int index) {
    int r = DeleteString(index);
    setHSB();
    return r;
}

int ClistBox::insertStringAndSetHSB(int index) {
    int r = InsertString(" ", index);
    setHSB();
    return r;
}

void ClistBox::setHSB() {
    setHSB(GetCount(), [this](int i) { return ctl::rowText(*this, i); });
}

void ClistBox::setHSB(int count, const std::function<std::string(int)>& text) {
    Measure m(HWindow);
    int widest = 0;
    for (int i = 0; i < count; ++i) widest = std::max(widest, m.width(text(i)));
    SetHorizontalExtent(widest + m.aveWidth);
}

void ClistBox::clearListAndSetHSB() {
    ClearList();
    SetHorizontalExtent(0);
}

void ClistBox::rotateItem(int from, int to) {
    if (from < 0 || from >= GetCount() || to < 0) return;
    std::string text = ctl::rowText(*this, from);
    LPARAM data = GetItemData(from);
    DeleteString(from);
    int at = InsertString(text.c_str(), to);
    if (at >= 0) SetItemData(at, data);
}

// ---- Dragging --------------------------------------------------------------------------

void ClistBox::EvLButtonDown(UINT, const TPoint&) {
    dragFlg = 0;
    mouseMovedFlg = 0;
    DefaultProcessing();
    if (!HWindow) return;
    if ((lbFlg & CLB_BUTTOMFIX) && GetSelIndex() + 1 == GetCount()) return;
    orgCursor = GetCursor();
    SetCursor(mvCursor);
    dragFlg = 1;
}

// The standard list box never sees the moves: the selection stays on the
// dragged row while the button is held.
void ClistBox::EvMouseMove(UINT, const TPoint&) { mouseMovedFlg = 1; }

void ClistBox::EvLButtonUp(UINT modKeys, const TPoint& point) {
    if (!dragFlg) {
        mouseMovedFlg = 0;
        DefaultProcessing();
        return;
    }
    if (!mouseMovedFlg) return endDrag();
    POINT at;
    GetCursorPos(&at);
    HWND target = WindowFromPoint(at);
    if (!target || GetDlgCtrlID(target) == 0) return endDrag();
    int src = GetSelIndex();
    if (src < 0) return endDrag();
    std::string text = ctl::rowText(*this, src);
    if (target != HWindow) {
        if (::SendMessage(target, WM_CANINSERT, 0, 0) != 0) {
            ScreenToClient(target, &at);
            dropOnOther(target, modKeys, TPoint(at.x, at.y), text.c_str(), GetItemData(src));
        }
        return endDrag();
    }
    if ((lbFlg & CLB_NOMOVE) || ((lbFlg & CLB_BUTTOMFIX) && isButtom(src))) return endDrag();
    // A click where the button went up selects the row there.
    LPARAM lp = MAKELPARAM(static_cast<uint16_t>(point.x), static_cast<uint16_t>(point.y));
    standard(WM_LBUTTONDOWN, static_cast<WPARAM>(modKeys | MK_LBUTTON), lp);
    standard(WM_LBUTTONUP, modKeys, lp);
    int dst = GetSelIndex();
    if (((lbFlg & CLB_BUTTOMFIX) && isButtom(dst)) || dst == src || dst < 0) return endDrag();
    mvFromIdx = static_cast<int16_t>(src);
    mvToIdx = static_cast<int16_t>(dst);
    notify(CLBN_MOVE);
    if (HWindow) {
        LPARAM data = GetItemData(src);
        DeleteString(src);
        InsertString(text.c_str(), dst);
        SetItemData(dst, data);
        SetSelIndex(dst);
        notify(LBN_SELCHANGE);
    }
    endDrag();
}

// A drag ends with the pointer it began with and the mouse released. It is
// disarmed too: a later release that no press in this list began is no drop.
void ClistBox::endDrag() {
    mouseMovedFlg = 0;
    dragFlg = 0;
    SetCursor(orgCursor);
    if (HWindow) DefaultProcessing();
}

// The window under the pointer takes a copy: it is clicked where the row was
// dropped, and the row goes in before its selected row, with the row's data.
void ClistBox::dropOnOther(HWND target, UINT modKeys, const TPoint& point, const char* text, LPARAM data) {
    LPARAM lp = MAKELPARAM(static_cast<uint16_t>(point.x), static_cast<uint16_t>(point.y));
    ::SendMessage(target, WM_LBUTTONDOWN, static_cast<WPARAM>(modKeys | MK_LBUTTON), lp);
    if (!::IsWindow(target)) return;
    ::SendMessage(target, WM_LBUTTONUP, modKeys, lp);
    if (!::IsWindow(target)) return;
    auto sel = static_cast<WPARAM>(::SendMessage(target, LB_GETCURSEL, 0, 0));
    LRESULT at = ::SendMessage(target, LB_INSERTSTRING, sel, reinterpret_cast<LPARAM>(text));
    if (at >= 0) ::SendMessage(target, LB_SETITEMDATA, static_cast<WPARAM>(at), data);
}
