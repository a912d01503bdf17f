// The help viewer, a program of its own (C:\WINDOWS\WINHELP.EXE): a window
// with the file's contents (its headings) in a list box on the left and its
// text, scrollable, on the right. Choosing a heading scrolls the text to it.
// It takes the requests WinHelp leaves for it, and ends when the last
// program that asked for help has said HELP_QUIT.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

#include "helpfile.h"
#include "platform_help_txt/texts.h"
#include "winhelp.h"

namespace emu::help {
namespace {

// Runs a message loop around one frame window whose Viewer record holds the parsed file, its
// wrapped rows and the scroll place. A posted kHelpRequest drains the shared queue through
// takeRequests and take, and show then fills both panes. Rows are laid out again by relayout on a
// new file or a new size, and scrolling ends in scrollTo, which keeps the scroll bar and the
// painted rows in step. Both window procedures reach the same Viewer through the frame's window
// data, so that data must be set before the children are created.
constexpr int kContentsId = 1;
constexpr int kTextId = 2;
constexpr int kContentsWidth = 176;
constexpr int kLineHeight = 16;
constexpr int kCharWidth = 8;
constexpr int kMargin = 4;

struct Viewer {
    HWND frame = 0, contents = 0, text = 0;
    HelpDoc doc;
    bool loaded = false;
    std::string path;
    // Rows hold a line number and byte offsets into doc.lines, not text, so they are good only for
    // the doc they were laid out from.
    std::vector<HelpRow> rows;
    int top = 0;       // the first row shown
    int visible = 1;   // rows that fit
    // A set, so a program that asks several times is counted once and leaves with a single
    // HELP_QUIT.
    std::set<HTASK> callers;
};

// Works for the frame and for its direct children, since only the frame carries the data. Null
// until WM_CREATE has stored it.
Viewer* viewerOf(HWND h) {
    HWND frame = GetParent(h) ? GetParent(h) : h;
    return static_cast<Viewer*>(GetWindowData(frame));
}

// The last row that may stand at the top: 50 rows with 20 visible give 30, and 0 when everything
// fits.
int maxTop(const Viewer& v) { return std::max(0, static_cast<int>(v.rows.size()) - v.visible); }

// Callers may pass a row out of range, such as -1 after a line up at the top; the clamp here is
// what keeps v.top valid.
void scrollTo(Viewer& v, int top) {
    v.top = std::clamp(top, 0, maxTop(v));
    SetScrollRange(v.text, SB_VERT, 0, maxTop(v), FALSE);
    SetScrollPos(v.text, SB_VERT, v.top, TRUE);
    InvalidateRect(v.text, nullptr, TRUE);
}

// The rows anew for the text view's width, keeping the first line shown.
void relayout(Viewer& v) {
    RECT r;
    GetClientRect(v.text, &r);
    // The source line is remembered, not the row number, because wrapping at another width
    // renumbers the rows.
    size_t line = v.top < static_cast<int>(v.rows.size()) ? v.rows[static_cast<size_t>(v.top)].line : 0;
    // Width in characters, with a margin on both sides: a client 380 wide gives (380 - 8) / 8 =
    // 46.
    v.rows = layoutHelp(v.doc, (r.right - r.left - 2 * kMargin) / kCharWidth);
    // At least one row even in a tiny window, so paging and maxTop keep working.
    v.visible = std::max(1, (r.bottom - r.top - kMargin) / kLineHeight);
    scrollTo(v, static_cast<int>(rowOfLine(v.rows, line)));
}

std::string nameOf(const std::string& path) {
    size_t start = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        // The second byte of a double-byte character can equal a backslash, so it is skipped and
        // not taken for a separator.
        if (IsDBCSLeadByte(static_cast<BYTE>(path[i])) && i + 1 < path.size()) ++i;
        else if (path[i] == '\\' || path[i] == '/' || path[i] == ':') start = i + 1;
    }
    std::string name = path.substr(start);
    AnsiUpper(name.data());
    return name;
}

// Binary mode hands over carriage returns and Ctrl-Z as they are. The size limit is tested before
// each read, so the result can pass kMaxHelpBytes by up to 4095 bytes. An empty file still counts
// as read.
bool readFile(const std::string& path, std::string* bytes) {
    DOSFILE* f = dfopen(path.c_str(), "rb");
    if (!f) return false;
    char buffer[4096];
    size_t n;
    while (bytes->size() < kMaxHelpBytes && (n = dfread(buffer, 1, sizeof buffer, f)) > 0) bytes->append(buffer, n);
    dfclose(f);
    return true;
}

void show(Viewer& v, const std::string& path, const std::string& bytes) {
    v.doc = parseHelp(bytes);
    v.loaded = true;
    v.path = path;
    // Room enough because the name put into the caption is a tail of path and so no longer than
    // it.
    std::vector<char> caption(std::strlen(platform_help_txt::TXT_CAPTION_FILE) + path.size() + 1);
    std::snprintf(caption.data(), caption.size(), platform_help_txt::TXT_CAPTION_FILE, nameOf(path).c_str());
    SetWindowText(v.frame, caption.data());
    SendMessage(v.contents, LB_RESETCONTENT, 0, 0);
    for (const HelpHeading& h : v.doc.headings) {
        // Two blanks for each level below the first: level 3 is indented by four. Rows are added
        // in heading order, so a list index is also an index into doc.headings.
        std::string row(static_cast<size_t>(2 * (h.level - 1)), ' ');
        row += h.title;
        SendMessage(v.contents, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    }
    // Back to the top first, or relayout would carry the old file's reading place into the new
    // one.
    v.top = 0;
    relayout(v);
    if (!v.doc.headings.empty()) SendMessage(v.contents, LB_SETCURSEL, 0, 0);
    ShowWindow(v.frame, SW_SHOWNORMAL);
    BringWindowToTop(v.frame);
    SetFocus(v.contents);
}

// One request of WinHelp's; false when the viewer is to end.
bool take(Viewer& v, const HelpRequest& r) {
    if (r.command == HELP_QUIT) {
        v.callers.erase(r.caller);
        return !v.callers.empty();
    }
    // Other commands are not told apart here: each shows the named file from its top.
    v.callers.insert(r.caller);
    std::string path = findHelpFile(r);
    std::string bytes;
    if (path.empty() || !readFile(path, &bytes)) {
        std::vector<char> text(std::strlen(platform_help_txt::TXT_NOT_FOUND) + r.file.size() + 1);
        std::snprintf(text.data(), text.size(), platform_help_txt::TXT_NOT_FOUND, r.file.c_str());
        MessageBox(v.frame, text.data(), platform_help_txt::TXT_CAPTION, MB_OK | MB_ICONEXCLAMATION);
        // A viewer that shows nothing yet has nothing to stay for.
        if (!v.loaded) v.callers.erase(r.caller);
        // With a file already on show the viewer stays and the caller remains counted; otherwise
        // it ends once no other caller is left.
        return v.loaded || !v.callers.empty();
    }
    show(v, path, bytes);
    return true;
}

void takeRequests(Viewer& v) {
    HelpState& s = helpState();
    while (!s.requests.empty()) {
        HelpRequest r = s.requests.front();
        // Taken off the queue before it is handled, so it is not met again if messages are
        // dispatched while take's message box is up.
        s.requests.pop_front();
        // A false answer counts only when nothing else waits: after a HELP_QUIT from the last
        // caller, a queued request from another program keeps the viewer alive.
        if (!take(v, r) && s.requests.empty()) {
            DestroyWindow(v.frame);
            return;
        }
    }
}

void paintText(HWND h, Viewer& v) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    SetBkMode(dc, TRANSPARENT);
    // One row more than fits is drawn, so a partly visible row at the bottom is not left blank.
    for (int i = 0; i <= v.visible && v.top + i < static_cast<int>(v.rows.size()); ++i) {
        const HelpRow& row = v.rows[static_cast<size_t>(v.top + i)];
        bool heading = v.doc.heading[row.line];
        SetTextColor(dc, GetSysColor(heading ? COLOR_HIGHLIGHT : COLOR_WINDOWTEXT));
        const std::string& s = v.doc.lines[row.line];
        int y = kMargin / 2 + i * kLineHeight;
        TextOut(dc, kMargin, y, s.c_str() + row.start, static_cast<int>(row.end - row.start));
        // A heading is underlined on its last row.
        bool lastRow = static_cast<size_t>(v.top + i + 1) >= v.rows.size() ||
                       v.rows[static_cast<size_t>(v.top + i + 1)].line != row.line;
        if (heading && lastRow) {
            HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_HIGHLIGHT));
            HGDIOBJ old = SelectObject(dc, pen);
            MoveTo(dc, kMargin, y + kLineHeight - 1);
            // The length relies on a fixed character width: 10 bytes run from x = 4 to 84.
            LineTo(dc, kMargin + static_cast<int>(row.end - row.start) * kCharWidth, y + kLineHeight - 1);
            // The pen must be out of the device context before it is deleted.
            SelectObject(dc, old);
            DeleteObject(pen);
        }
    }
    EndPaint(h, &ps);
}

int scrollRequest(const Viewer& v, WPARAM code, int thumb) {
    switch (code) {
    case SB_LINEUP: return v.top - 1;
    case SB_LINEDOWN: return v.top + 1;
    // A page keeps one row of the previous view: with 20 visible it moves 19, and never less than
    // one.
    case SB_PAGEUP: return v.top - std::max(1, v.visible - 1);
    case SB_PAGEDOWN: return v.top + std::max(1, v.visible - 1);
    case SB_TOP: return 0;
    case SB_BOTTOM: return maxTop(v);
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return thumb;
    default: return v.top;
    }
}

LRESULT textProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    Viewer* v = viewerOf(h);
    if (!v) return DefWindowProc(h, m, w, l);
    switch (m) {
    case WM_PAINT:
        paintText(h, *v);
        return 0;
    case WM_VSCROLL:
        // The scroll code comes in w and the thumb position in the low word of l.
        scrollTo(*v, scrollRequest(*v, w, static_cast<int16_t>(LOWORD(l))));
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(h);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_KEYDOWN: {
        static const struct { WORD vk; WPARAM code; } keys[] = {
            {VK_UP, SB_LINEUP},   {VK_DOWN, SB_LINEDOWN}, {VK_PRIOR, SB_PAGEUP},
            {VK_NEXT, SB_PAGEDOWN}, {VK_HOME, SB_TOP},    {VK_END, SB_BOTTOM},
        };
        for (const auto& k : keys)
            if (w == k.vk) scrollTo(*v, scrollRequest(*v, k.code, 0));
        if (w == VK_TAB) SetFocus(v->contents);
        return 0;
    }
    default:
        return DefWindowProc(h, m, w, l);
    }
}

void release(HWND, void* data) { delete static_cast<Viewer*>(data); }

LRESULT frameProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    Viewer* v = static_cast<Viewer*>(GetWindowData(h));
    switch (m) {
    case WM_CREATE: {
        auto* nv = new Viewer;
        nv->frame = h;
        // Stored before the children exist, because textProc finds the Viewer through its parent;
        // release deletes it.
        SetWindowData(h, nv, release);
        HINSTANCE hi = static_cast<HINSTANCE>(GetWindowWord(h, GWW_HINSTANCE));
        nv->contents = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY |
                                                       LBS_NOINTEGRALHEIGHT,
                                    0, 0, kContentsWidth, 100, h, static_cast<HMENU>(kContentsId), hi, nullptr);
        nv->text = CreateWindow(kTextClass, "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, kContentsWidth, 0,
                                100, 100, h, static_cast<HMENU>(kTextId), hi, nullptr);
        return 0;
    }
    case WM_SIZE:
        // A minimized window has no useful size, and laying out for it would wrap the text to
        // nothing.
        if (v && w != SIZE_MINIMIZED) {
            int cw = LOWORD(l), ch = HIWORD(l);
            MoveWindow(v->contents, 0, 0, kContentsWidth, ch, TRUE);
            MoveWindow(v->text, kContentsWidth, 0, std::max(0, cw - kContentsWidth), ch, TRUE);
            // Only after the move, since relayout reads the text view's new client size.
            relayout(*v);
        }
        return 0;
    case WM_SETFOCUS:
        if (v) SetFocus(v->contents);
        return 0;
    case WM_COMMAND:
        // A double click counts too, so the heading already selected can be scrolled to again.
        if (v && w == kContentsId && (HIWORD(l) == LBN_SELCHANGE || HIWORD(l) == LBN_DBLCLK)) {
            LRESULT sel = SendMessage(v->contents, LB_GETCURSEL, 0, 0);
            if (sel >= 0 && static_cast<size_t>(sel) < v->doc.headings.size())
                scrollTo(*v, static_cast<int>(rowOfLine(v->rows, v->doc.headings[static_cast<size_t>(sel)].line)));
        }
        return 0;
    case kHelpRequest:
        if (v) takeRequests(*v);
        return 0;
    case WM_DESTROY:
        // Cleared only if it is still this window, so that WinHelp posts nothing to a dead window
        // and a newer viewer's handle is kept.
        if (helpState().viewer == h) helpState().viewer = 0;
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(h, m, w, l);
    }
}

}  // namespace

int viewerMain(HINSTANCE hi, HINSTANCE prev, LPSTR, int) {
    // Window classes are registered by the first instance and shared by later ones.
    if (!prev) {
        WNDCLASS wc{};
        wc.lpfnWndProc = frameProc;
        wc.hInstance = hi;
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kViewerClass;
        RegisterClass(&wc);
        wc.lpfnWndProc = textProc;
        wc.lpszClassName = kTextClass;
        RegisterClass(&wc);
    }
    // Created without WS_VISIBLE: the frame stays hidden until show has a file for it.
    HWND frame = CreateWindow(kViewerClass, platform_help_txt::TXT_CAPTION, WS_OVERLAPPEDWINDOW, 120, 60, 560, 420,
                              0, 0, hi, nullptr);
    if (!frame) return 1;
    helpState().viewer = frame;
    // WinHelp posts nothing while no window is known, so the viewer sends itself the message that
    // takes whatever was queued before now.
    PostMessage(frame, kHelpRequest, 0, 0);
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return 0;
}

}  // namespace emu::help
