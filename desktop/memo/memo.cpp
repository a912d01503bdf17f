#include "memo.h"

#include "memo/memopaint.h"

#include <cstdlib>
#include <cstring>
#include <map>

namespace memo {
namespace {

const char kDefaultClass[] = "MEMO";

std::map<HINSTANCE, State>& states() {
    static std::map<HINSTANCE, State> all;
    return all;
}

State* stateOf(HWND hwnd) {
    auto it = states().find(GetWindowWord(hwnd, GWW_HINSTANCE));
    return it == states().end() ? nullptr : &it->second;
}

std::string imeString(LPARAM lParam) {
    HGLOBAL h = static_cast<HGLOBAL>(lParam & 0xFFFF);
    const char* p = static_cast<const char*>(GlobalLock(h));
    std::string s = p ? std::string(p, strnlen(p, GlobalSize(h))) : std::string();
    if (p) GlobalUnlock(h);
    return s;
}

// The keys that move the caret (Shift held: selecting), delete at it or
// take back the last change; Ctrl takes Home and End to the text's ends.
bool editKey(TextModel& e, WPARAM vk) {
    const bool ctrl = (GetKeyState(VK_CONTROL) & 0x80) != 0;
    const bool shift = (GetKeyState(VK_SHIFT) & 0x80) != 0;
    switch (vk) {
    case VK_LEFT: e.left(shift); return true;
    case VK_RIGHT: e.right(shift); return true;
    case VK_UP: e.up(shift); return true;
    case VK_DOWN: e.down(shift); return true;
    case VK_HOME: ctrl ? e.textStart(shift) : e.home(shift); return true;
    case VK_END: ctrl ? e.textEnd(shift) : e.end(shift); return true;
    case VK_DELETE: e.del(); return true;
    case 'Z':
        if (!ctrl || (GetKeyState(VK_MENU) & 0x80)) return false;
        e.undo();
        return true;
    }
    return false;
}

// Runs one edit of the main window's text and repaints what it touched.
template <typename Edit>
void edited(HWND hwnd, State& st, bool main, Edit edit) {
    const size_t lo = st.edit.selStart(), hi = st.edit.selEnd();
    edit(st.edit);
    if (main) textChanged(hwnd, st.edit, st.layout, lo, hi);
    else st.edit.last = TextChange{};
}

void setImeOpen(HWND hwnd, bool open) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, sizeof(IMESTRUCT));
    if (!h) return;
    auto* ime = static_cast<IMESTRUCT*>(GlobalLock(h));
    std::memset(ime, 0, sizeof *ime);
    ime->fnc = IME_SETOPEN;
    ime->wParam = open ? 1 : 0;
    GlobalUnlock(h);
    SendIMEMessageEx(hwnd, h);
    GlobalFree(h);
}

// The text files MEMO reads and writes (code page 932, CR LF on disk).
const char kTextFilter[] = "Text (*.txt)\0*.txt\0All (*.*)\0*.*\0";

// The dialogs' record for a text file, its name going into path.
OPENFILENAME textFileRecord(HWND hwnd, char (&path)[256], DWORD flags) {
    OPENFILENAME o{};
    o.lStructSize = OPENFILENAME_SIZE;
    o.hwndOwner = hwnd;
    o.lpstrFilter = kTextFilter;
    o.nFilterIndex = 1;
    o.lpstrFile = path;
    o.nMaxFile = sizeof path;
    o.Flags = flags | OFN_HIDEREADONLY;
    return o;
}

void openText(HWND hwnd, TextModel& e, TextLayout& layout) {
    char path[256] = "";
    OPENFILENAME o = textFileRecord(hwnd, path, OFN_FILEMUSTEXIST);
    if (!GetOpenFileName(&o)) return;
    DOSFILE* f = dfopen(path, "r");
    if (!f) return;
    std::string text;
    char line[512];
    while (dfgets(line, sizeof line, f)) text += line;
    dfclose(f);
    e = TextModel{};
    e.insert(text);
    e.textStart();
    textReplaced(hwnd, e, layout);
}

// Saved through a work file beside the target, so that a failed write
// leaves the old file whole.
void saveText(HWND hwnd, const TextModel& e) {
    char path[256] = "";
    OPENFILENAME o = textFileRecord(hwnd, path, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST);
    o.lpstrDefExt = "txt";
    if (!GetSaveFileName(&o)) return;
    std::string work = std::string(path, o.nFileOffset) + "MEMO.~WK";
    DOSFILE* f = dfopen(work.c_str(), "w");
    if (!f) return;
    bool ok = dfputs(e.text.c_str(), f) >= 0;
    ok = dfclose(f) == 0 && ok;
    if (!ok || (dexists(path) && dremove(path) != 0) || drename(work.c_str(), path) != 0) dremove(work.c_str());
}

LRESULT memoProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    State* st = stateOf(hwnd);
    // The main window shows the text; child windows are plain windows.
    bool main = GetParent(hwnd) == 0;
    switch (msg) {
    case WM_KEYDOWN: {
        if (!st) break;
        bool taken = false;
        edited(hwnd, *st, main, [&](TextModel& e) { taken = editKey(e, wParam); });
        if (taken) return 0;
        break;
    }
    case WM_CHAR:
        if (!st) break;
        edited(hwnd, *st, main, [&](TextModel& e) {
            if (wParam == 0x08) e.backspace();
            else if (wParam == 0x0D) e.typeByte('\n');
            else if (wParam >= 0x20 && wParam != 0x7F && wParam <= 0xFF) e.typeByte(static_cast<unsigned char>(wParam));
        });
        return 0;
    case WM_IME_REPORT:
        if (wParam != IR_STRING) break;
        if (st) edited(hwnd, *st, main, [&](TextModel& e) { e.insert(imeString(lParam)); });
        return 1;
    case WM_PAINT:
        if (!st || !main) break;
        paintText(hwnd, st->edit, st->layout);
        return 0;
    case WM_SIZE:
        if (st && main) textChanged(hwnd, st->edit, st->layout, st->edit.selStart(), st->edit.selEnd());
        break;
    case WM_SETFOCUS:
        if (!st || !main) break;
        CreateCaret(hwnd, 0, 2, 16);
        placeCaret(hwnd, st->edit, st->layout);
        ShowCaret(hwnd);
        return 0;
    case WM_KILLFOCUS:
        if (main) DestroyCaret();
        return 0;
    case WM_MEMO_FOCUS:
        SetFocus(wParam);
        return 0;
    case WM_MEMO_DESTROY:
        DestroyWindow(wParam);
        return 0;
    case WM_MEMO_SETIME:
        setImeOpen(hwnd, wParam != 0);
        return 0;
    case WM_MEMO_FILE:
        if (!st || !main) break;
        if (wParam) saveText(hwnd, st->edit);
        else openText(hwnd, st->edit, st->layout);
        return 0;
    case WM_DESTROY:
        if (GetParent(hwnd) == 0) PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

bool recorded(UINT msg) {
    switch (msg) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_IME_REPORT:
    case WM_COMMAND:
        return true;
    }
    return false;
}

struct Options {
    std::string className = kDefaultClass;
    std::vector<std::string> children;
    std::vector<std::string> controls;   // "CLASS STYLE TEXT": standard controls
    int peek = -1;
    std::string menu;   // a menu of its resources for its frame
};

// Words and double-quoted strings (with \" and \\) of the command line.
std::vector<std::string> words(const char* line) {
    std::vector<std::string> out;
    const char* p = line ? line : "";
    while (*p) {
        if (*p == ' ' || *p == '\t') {
            ++p;
            continue;
        }
        std::string w;
        if (*p == '"') {
            ++p;
            while (*p && *p != '"') {
                if (*p == '\\' && (p[1] == '"' || p[1] == '\\')) ++p;
                w += *p++;
            }
            if (*p) ++p;
        } else {
            while (*p && *p != ' ' && *p != '\t') w += *p++;
        }
        out.push_back(w);
    }
    return out;
}

Options readOptions(const char* cmdLine) {
    Options o;
    std::vector<std::string> w = words(cmdLine);
    for (size_t i = 0; i + 1 < w.size(); i += 2) {
        if (w[i] == "class") o.className = w[i + 1];
        else if (w[i] == "child") o.children.push_back(w[i + 1]);
        else if (w[i] == "control") o.controls.push_back(w[i + 1]);
        else if (w[i] == "peek") o.peek = std::atoi(w[i + 1].c_str());
        else if (w[i] == "menu") o.menu = w[i + 1];
    }
    return o;
}

// A standard control below the plain children, with id 100, 101, ...: class,
// style (0x for hex) and the rest its text. A vertical scroll bar stands
// 17 by 100, the others a row 150 wide.
HWND createControl(const std::string& spec, int y, int id, HWND parent, HINSTANCE hInstance) {
    size_t a = spec.find(' ');
    std::string cls = spec.substr(0, a);
    size_t b = a == std::string::npos ? a : spec.find(' ', a + 1);
    std::string style = a == std::string::npos ? "0" : spec.substr(a + 1, b == std::string::npos ? b : b - a - 1);
    std::string text = b == std::string::npos ? "" : spec.substr(b + 1);
    DWORD s = static_cast<DWORD>(std::strtoul(style.c_str(), nullptr, 0));
    bool vbar = lstrcmpi(cls.c_str(), "SCROLLBAR") == 0 && (s & 1);
    return CreateWindow(cls.c_str(), text.c_str(), WS_CHILD | WS_VISIBLE | s, 0, y, vbar ? 17 : 150,
                        vbar ? 100 : 20, parent, static_cast<HMENU>(id), hInstance, nullptr);
}

void registerClass(const std::string& name, HINSTANCE hInstance) {
    WNDCLASS wc{};
    wc.lpfnWndProc = memoProc;
    wc.hInstance = hInstance;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.hCursor = LoadCursor(0, IDC_IBEAM);
    wc.lpszClassName = name.c_str();
    RegisterClass(&wc);   // a class already there serves as well
}

}  // namespace

int WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR cmdLine, int nCmdShow) {
    Options opt = readOptions(cmdLine);
    State& st = states()[hInstance];
    st = State{};
    st.running = true;

    registerClass(opt.className, hInstance);
    for (const std::string& c : opt.children) registerClass(c, hInstance);

    st.main = CreateWindow(opt.className.c_str(), "MEMO", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                           CW_USEDEFAULT, 400, 300, 0, 0, hInstance, nullptr);
    if (!st.main) {
        st.running = false;
        return 1;
    }
    for (size_t i = 0; i < opt.children.size(); ++i) {
        HWND child = CreateWindow(opt.children[i].c_str(), "", WS_CHILD | WS_VISIBLE, 0,
                                  static_cast<int>(20 * i), 400, 20, st.main,
                                  static_cast<HMENU>(i + 1), hInstance, nullptr);
        st.children.push_back(child);
    }
    if (!opt.menu.empty()) SetMenu(st.main, LoadMenu(hInstance, opt.menu.c_str()));
    for (size_t i = 0; i < opt.controls.size(); ++i) {
        HWND ctl = createControl(opt.controls[i], static_cast<int>(20 * (opt.children.size() + i)),
                                 static_cast<int>(100 + i), st.main, hInstance);
        st.children.push_back(ctl);
    }
    ShowWindow(st.main, nCmdShow);
    UpdateWindow(st.main);
    SetFocus(st.main);

    MSG msg;
    for (;;) {
        if (opt.peek >= 0) {
            WaitMessage();
            MSG look;
            for (int i = 0; i < opt.peek; ++i) PeekMessage(&look, 0, 0, 0, PM_NOREMOVE);
        }
        if (!GetMessage(&msg, 0, 0, 0)) break;
        if (recorded(msg.message)) {
            Received r{msg.message, msg.wParam, static_cast<uint32_t>(msg.lParam), {},
                       static_cast<uint32_t>(GetTickCount())};
            if (msg.message == WM_IME_REPORT && msg.wParam == IR_STRING)
                r.text = imeString(msg.lParam);
            st.received.push_back(r);
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    st.running = false;
    return static_cast<int>(msg.wParam);
}

const State* find(HINSTANCE hInstance) {
    auto it = states().find(hInstance);
    return it == states().end() ? nullptr : &it->second;
}

}  // namespace memo
