// The emulated Windows 3.1 services that Swivel's programs call, by their
// Windows names. Handles and WPARAM are 16 bits; a far pointer is a native
// pointer, so LPARAM and LRESULT are pointer-wide. Key messages use the low
// 32 bits of LPARAM exactly as Windows 3.1 did.
//
// Everything here is our own: the names and values are those the system's
// code relies on, the behaviour is fixed in docs/architecture.md.
#pragma once
#include <cstddef>
#include <cstdint>

// ---- Basic types ---------------------------------------------------------
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint16_t;
using BOOL = int16_t;
using LONG = int32_t;
using ATOM = uint16_t;
using WPARAM = uint16_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using LPSTR = char*;
using LPCSTR = const char*;

using HANDLE = uint16_t;
using HWND = uint16_t;
using HINSTANCE = uint16_t;
using HTASK = uint16_t;
using HGLOBAL = uint16_t;
using HMENU = uint16_t;
using HICON = uint16_t;
using HCURSOR = uint16_t;
using HBRUSH = uint16_t;
using HDC = uint16_t;       // GDI's handles, also in platform/wingdi.h
using HBITMAP = uint16_t;
using HRGN = uint16_t;
using HHOOK = uint32_t;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

struct POINT {
    int16_t x;
    int16_t y;
};
struct RECT {
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

// Callbacks. (The engine exports functions named TIMERPROC, HOOKKEYPROC, ...,
// so the callback types carry other names.)
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using HOOKPROC = LRESULT (*)(int code, WPARAM, LPARAM);
using TIMERFUNC = void (*)(HWND, UINT msg, UINT idEvent, DWORD time);
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);
using FARPROC = void (*)();

// ---- Messages --------------------------------------------------------------
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUERYOPEN = 0x0013;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_NCCALCSIZE = 0x0083;
constexpr UINT WM_NCHITTEST = 0x0084;
constexpr UINT WM_NCPAINT = 0x0085;
constexpr UINT WM_NCACTIVATE = 0x0086;
constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_NCLBUTTONUP = 0x00A2;
constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
constexpr UINT WM_NCRBUTTONUP = 0x00A5;
constexpr UINT WM_NCRBUTTONDBLCLK = 0x00A6;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_DEADCHAR = 0x0103;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_IME_REPORT = 0x0280;
constexpr UINT WM_USER = 0x0400;

// PeekMessage
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
constexpr UINT PM_NOYIELD = 0x0002;

// Mouse message wParam
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;

// WM_ACTIVATE wParam
constexpr WPARAM WA_INACTIVE = 0;
constexpr WPARAM WA_ACTIVE = 1;
constexpr WPARAM WA_CLICKACTIVE = 2;

// WM_NCHITTEST answers
constexpr int HTERROR = -2;
constexpr int HTTRANSPARENT = -1;
constexpr int HTNOWHERE = 0;
constexpr int HTCLIENT = 1;
constexpr int HTCAPTION = 2;
constexpr int HTSYSMENU = 3;
constexpr int HTSIZE = 4;
constexpr int HTGROWBOX = HTSIZE;
constexpr int HTMENU = 5;
constexpr int HTHSCROLL = 6;
constexpr int HTVSCROLL = 7;
constexpr int HTMINBUTTON = 8;
constexpr int HTREDUCE = HTMINBUTTON;
constexpr int HTMAXBUTTON = 9;
constexpr int HTZOOM = HTMAXBUTTON;
constexpr int HTLEFT = 10;
constexpr int HTRIGHT = 11;
constexpr int HTTOP = 12;
constexpr int HTTOPLEFT = 13;
constexpr int HTTOPRIGHT = 14;
constexpr int HTBOTTOM = 15;
constexpr int HTBOTTOMLEFT = 16;
constexpr int HTBOTTOMRIGHT = 17;
constexpr int HTBORDER = 18;

// WM_MOUSEACTIVATE answers
constexpr int MA_ACTIVATE = 1;
constexpr int MA_ACTIVATEANDEAT = 2;
constexpr int MA_NOACTIVATE = 3;
constexpr int MA_NOACTIVATEANDEAT = 4;

// WM_SYSCOMMAND wParam (the low four bits are the system's own)
constexpr WPARAM SC_SIZE = 0xF000;
constexpr WPARAM SC_MOVE = 0xF010;
constexpr WPARAM SC_MINIMIZE = 0xF020;
constexpr WPARAM SC_MAXIMIZE = 0xF030;
constexpr WPARAM SC_NEXTWINDOW = 0xF040;
constexpr WPARAM SC_PREVWINDOW = 0xF050;
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_MOUSEMENU = 0xF090;
constexpr WPARAM SC_KEYMENU = 0xF100;
constexpr WPARAM SC_RESTORE = 0xF120;
constexpr WPARAM SC_TASKLIST = 0xF130;

// WM_SIZE wParam
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// The broadcast window of PostMessage and SendMessage
constexpr HWND HWND_BROADCAST = 0xFFFF;

// ---- Window styles, ShowWindow, window words -------------------------------
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr int16_t CW_USEDEFAULT = static_cast<int16_t>(0x8000);

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_NORMAL = SW_SHOWNORMAL;
constexpr int SW_MAXIMIZE = SW_SHOWMAXIMIZED;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

// Class styles
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_OWNDC = 0x0020;
constexpr UINT CS_CLASSDC = 0x0040;
constexpr UINT CS_PARENTDC = 0x0080;
constexpr UINT CS_NOCLOSE = 0x0200;
constexpr UINT CS_SAVEBITS = 0x0800;

// SetWindowPos
constexpr HWND HWND_TOP = 0;
constexpr HWND HWND_BOTTOM = 1;
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_DRAWFRAME = SWP_FRAMECHANGED;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;

// RedrawWindow
constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_INTERNALPAINT = 0x0002;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_VALIDATE = 0x0008;
constexpr UINT RDW_NOINTERNALPAINT = 0x0010;
constexpr UINT RDW_NOERASE = 0x0020;
constexpr UINT RDW_NOCHILDREN = 0x0040;
constexpr UINT RDW_ALLCHILDREN = 0x0080;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_ERASENOW = 0x0200;
constexpr UINT RDW_FRAME = 0x0400;
constexpr UINT RDW_NOFRAME = 0x0800;

// WINDOWPLACEMENT flags
constexpr UINT WPF_SETMINPOSITION = 0x0001;
constexpr UINT WPF_RESTORETOMAXIMIZED = 0x0002;

constexpr int GWL_WNDPROC = -4;
constexpr int GWW_HINSTANCE = -6;
constexpr int GWW_HWNDPARENT = -8;
constexpr int GWW_ID = -12;
constexpr int GWL_STYLE = -16;

// ---- Hooks -----------------------------------------------------------------
constexpr int WH_GETMESSAGE = 3;
constexpr int WH_CBT = 5;
constexpr int HC_ACTION = 0;
constexpr int HCBT_DESTROYWND = 4;

// ---- Message boxes ---------------------------------------------------------
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// ---- Global memory ---------------------------------------------------------
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// ---- Input method (WINNLS) -------------------------------------------------
constexpr WPARAM IR_STRING = 0x0140;
constexpr WORD IME_SETOPEN = 0x04;
constexpr WORD IME_GETOPEN = 0x05;

// The input method's request record (22 bytes of 16-bit and 32-bit fields).
#pragma pack(push, 1)
struct IMESTRUCT {
    WORD fnc;
    WORD wParam;
    WORD wCount;
    WORD dchSource;
    WORD dchDest;
    LONG lParam1;
    LONG lParam2;
    LONG lParam3;
};
#pragma pack(pop)
static_assert(sizeof(IMESTRUCT) == 22);

// ---- Virtual keys ----------------------------------------------------------
constexpr WORD VK_LBUTTON = 0x01;   // the mouse buttons, in the keyboard state too
constexpr WORD VK_RBUTTON = 0x02;
constexpr WORD VK_CANCEL = 0x03;
constexpr WORD VK_MBUTTON = 0x04;
constexpr WORD VK_BACK = 0x08;
constexpr WORD VK_TAB = 0x09;
constexpr WORD VK_RETURN = 0x0D;
constexpr WORD VK_SHIFT = 0x10;
constexpr WORD VK_CONTROL = 0x11;
constexpr WORD VK_MENU = 0x12;
constexpr WORD VK_PAUSE = 0x13;
constexpr WORD VK_CAPITAL = 0x14;
constexpr WORD VK_KANJI = 0x19;
constexpr WORD VK_ESCAPE = 0x1B;
constexpr WORD VK_SPACE = 0x20;
constexpr WORD VK_PRIOR = 0x21;
constexpr WORD VK_NEXT = 0x22;
constexpr WORD VK_END = 0x23;
constexpr WORD VK_HOME = 0x24;
constexpr WORD VK_LEFT = 0x25;
constexpr WORD VK_UP = 0x26;
constexpr WORD VK_RIGHT = 0x27;
constexpr WORD VK_DOWN = 0x28;
constexpr WORD VK_SNAPSHOT = 0x2C;
constexpr WORD VK_INSERT = 0x2D;
constexpr WORD VK_DELETE = 0x2E;
constexpr WORD VK_HELP = 0x2F;
constexpr WORD VK_NUMPAD0 = 0x60;
constexpr WORD VK_MULTIPLY = 0x6A;
constexpr WORD VK_ADD = 0x6B;
constexpr WORD VK_SEPARATOR = 0x6C;
constexpr WORD VK_SUBTRACT = 0x6D;
constexpr WORD VK_DECIMAL = 0x6E;
constexpr WORD VK_DIVIDE = 0x6F;
constexpr WORD VK_F1 = 0x70;
constexpr WORD VK_F10 = 0x79;
constexpr WORD VK_F16 = 0x7F;
constexpr WORD VK_NUMLOCK = 0x90;

// ---- USER: windows -----------------------------------------------------------
struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

// lParam of WM_CREATE points at this.
struct CREATESTRUCT {
    void* lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int16_t cy, cx, y, x;
    DWORD style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
};

ATOM RegisterClass(const WNDCLASS* wc);
BOOL UnregisterClass(LPCSTR className, HINSTANCE hInstance);
// hMenu is the control id for a child window.
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU hMenu, HINSTANCE hInstance, void* param);
BOOL DestroyWindow(HWND hwnd);
BOOL ShowWindow(HWND hwnd, int nCmdShow);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
void GetWindowRect(HWND hwnd, RECT* rect);   // screen coordinates
void GetClientRect(HWND hwnd, RECT* rect);   // 0,0 to width,height
void SetWindowText(HWND hwnd, LPCSTR text);
int GetWindowText(HWND hwnd, LPSTR buffer, int size);
int GetWindowTextLength(HWND hwnd);
int GetClassName(HWND hwnd, LPSTR buffer, int size);
HWND GetParent(HWND hwnd);
HWND FindWindow(LPCSTR className, LPCSTR windowName);   // top-level windows; null matches any
BOOL IsWindow(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
BOOL OpenIcon(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam);                 // top-level, z-order
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam); // all descendants
HWND GetDlgItem(HWND parent, int id);
WORD GetWindowWord(HWND hwnd, int index);
WORD SetWindowWord(HWND hwnd, int index, WORD value);
LONG GetWindowLong(HWND hwnd, int index);
LONG SetWindowLong(HWND hwnd, int index, LONG value);
// The window procedure as a pointer (GWL_WNDPROC through a LONG cannot hold a
// native pointer); SetWindowProc answers the previous one, so subclassing works.
WNDPROC GetWindowProc(HWND hwnd);
WNDPROC SetWindowProc(HWND hwnd, WNDPROC proc);
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The state of a window's own class (a control's record, a frame's object) in
// a slot the platform keeps with the window: release(hwnd, data) is called
// once the window is gone, after WM_DESTROY or, when its program is ended by
// force, without any message, so state kept here never leaks. Setting data
// again releases the previous data first (unless it is the same pointer);
// release may be null for data that needs none. The window no longer exists
// when release runs. FALSE when hwnd is not a window.
using WNDDATARELEASE = void (*)(HWND hwnd, void* data);
BOOL SetWindowData(HWND hwnd, void* data, WNDDATARELEASE release);
void* GetWindowData(HWND hwnd);   // null when none is set
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
HWND WindowFromPoint(POINT pt);
HWND SetCapture(HWND hwnd);
void ReleaseCapture();
HWND GetCapture();
void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
void UpdateWindow(HWND hwnd);

// ---- USER: windows on the screen -------------------------------------------------
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;      // TRUE: the background is still to be erased by the program
    RECT rcPaint;     // client coordinates: the part to be painted
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
};
struct WINDOWPLACEMENT {
    UINT length;
    UINT flags;
    UINT showCmd;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};
struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};
// The client area of WM_NCCALCSIZE: rgrc[0] the window's rectangle in its
// parent's client coordinates on entry, the client's on return.
struct NCCALCSIZE_PARAMS {
    RECT rgrc[3];
    void* lppos;
};

HDC GetDC(HWND hwnd);          // the client area; 0 for the whole screen
HDC GetWindowDC(HWND hwnd);    // the whole window, frame included
int ReleaseDC(HWND hwnd, HDC hdc);
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
void EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
void ValidateRect(HWND hwnd, const RECT* rect);
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);   // region must be 0
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL BringWindowToTop(HWND hwnd);
BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement);
BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement);
void CloseWindow(HWND hwnd);   // minimises
void ScreenToClient(HWND hwnd, POINT* pt);
void ClientToScreen(HWND hwnd, POINT* pt);
void MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
HWND ChildWindowFromPoint(HWND parent, POINT clientPt);
HWND GetTopWindow(HWND parent);   // 0: the front top-level window
HWND GetWindow(HWND hwnd, UINT relation);
constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;
BOOL SetMenu(HWND hwnd, HMENU menu);
HMENU GetMenu(HWND hwnd);
void DrawMenuBar(HWND hwnd);

// ---- USER: the pointer and the caret ---------------------------------------------
HCURSOR SetCursor(HCURSOR cursor);   // answers the previous one
HCURSOR GetCursor();
int ShowCursor(BOOL show);           // answers the new display count
void GetCursorPos(POINT* pt);
void SetCursorPos(int x, int y);
void CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height);   // bitmap 0: solid
void DestroyCaret();
void HideCaret(HWND hwnd);
void ShowCaret(HWND hwnd);
void SetCaretPos(int x, int y);
void GetCaretPos(POINT* pt);
HTASK GetWindowTask(HWND hwnd);
HTASK GetCurrentTask();   // a task's handle is its instance handle

// ---- USER: messages ------------------------------------------------------------
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
void PostQuitMessage(int exitCode);
void WaitMessage();
BOOL Yield();
DWORD GetMessageTime();

// ---- USER: hooks -------------------------------------------------------------
HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc, HINSTANCE hInstance, HTASK task);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
BOOL UnhookWindowsHookEx(HHOOK hook);

// ---- USER: timers and the clock ------------------------------------------------
UINT SetTimer(HWND hwnd, UINT idEvent, UINT elapse, TIMERFUNC proc);
BOOL KillTimer(HWND hwnd, UINT idEvent);
DWORD GetTickCount();
DWORD GetCurrentTime();

// ---- USER: message boxes -----------------------------------------------------
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);

// ---- KEYBOARD --------------------------------------------------------------------
// Low byte the virtual key, high byte the shift state (1 Shift, 2 Ctrl, 4 Alt);
// 0xFFFF when no key types the character.
WORD VkKeyScan(UINT ch);
void GetKeyboardState(BYTE* state);        // 256 bytes: 0x80 down, 0x01 toggled
void SetKeyboardState(const BYTE* state);
int16_t GetKeyState(int vk);               // negative while down, bit 0 toggled

// The names key notation writes for keys that type no character ("Control",
// "Enter", "F1", ...), the first name of a key first; the list ends with an
// entry whose name is null. The empty name stands for no key (0).
struct KEYNAME {
    LPCSTR name;
    WORD vk;
};
const KEYNAME* GetKeyNames();

// ---- Code page 932 text ------------------------------------------------------------
// A lead byte opens a double-byte character: 0x81-0x9F and 0xE0-0xFC. Its
// trail byte may be any byte from 0x40, a 0x5C (backslash) included, so text is
// walked character by character, never byte by byte.
BOOL IsDBCSLeadByte(BYTE b);
LPSTR AnsiNext(LPCSTR s);                 // the next character; s itself at the end
LPSTR AnsiPrev(LPCSTR start, LPCSTR s);   // the character before s; start at the start
LPSTR AnsiUpper(LPSTR s);                 // ASCII letters in place; trail bytes untouched
// Compares without regard to the case of ASCII letters; double-byte characters
// compare as they are. Negative, 0 or positive as strcmp.
int lstrcmpi(LPCSTR a, LPCSTR b);

// ---- WINNLS ------------------------------------------------------------------------
BOOL WINNLSEnableIME(HWND hwnd, BOOL enable);   // answers the previous state
LRESULT SendIMEMessageEx(HWND hwnd, LPARAM hImeStruct);

// ---- KERNEL ------------------------------------------------------------------------
int GetModuleFileName(HINSTANCE hInstance, LPSTR buffer, int size);
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE hInstance);
void FreeProcInstance(FARPROC proc);
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
void* GlobalLock(HGLOBAL h);
BOOL GlobalUnlock(HGLOBAL h);
HGLOBAL GlobalFree(HGLOBAL h);   // 0 on success, else the handle
DWORD GlobalSize(HGLOBAL h);
HGLOBAL GlobalHandle(const void* p);   // the block a locked pointer belongs to, or 0
UINT GetWindowsDirectory(LPSTR buffer, UINT size);

// ---- Profile files -------------------------------------------------------------------
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buffer, int size,
                            LPCSTR file);
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int def, LPCSTR file);
// A null value deletes the key; a null key deletes the section.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);

// ---- The program's small C runtime on DOS paths -----------------------------------------
// Behaves as the standard C calls do; "t" or no letter is text mode ("\r\n" on
// disk), "b" binary. A path without a drive is on drive C; relative paths are
// taken from the root of their drive.
struct DOSFILE;
DOSFILE* dfopen(LPCSTR path, LPCSTR mode);
char* dfgets(char* buffer, int size, DOSFILE* f);
// dfgets, and the count of bytes stored (a zero byte read counts as any other).
char* dfgetsn(char* buffer, int size, DOSFILE* f, size_t* stored);
int dfputs(LPCSTR s, DOSFILE* f);
size_t dfwrite(const void* data, size_t size, size_t count, DOSFILE* f);
size_t dfread(void* data, size_t size, size_t count, DOSFILE* f);
long dftell(DOSFILE* f);
int dfseek(DOSFILE* f, long offset, int whence);   // SEEK_SET, SEEK_CUR, SEEK_END
int dftruncate(DOSFILE* f);                        // cut the file at the current position
int dfeof(DOSFILE* f);
int dfclose(DOSFILE* f);
int dremove(LPCSTR path);                          // 0, or -1 with derrno()
int drename(LPCSTR from, LPCSTR to);                 // never over an existing file
int dreplace(LPCSTR from, LPCSTR to);                // over an existing file, in one step
BOOL dexists(LPCSTR path);
int dsetreadonly(LPCSTR path, BOOL readOnly);
// Last failure of the calls above: 0 none, DERR_NOENT, DERR_ACCES, DERR_NOSPC,
// DERR_IO.
constexpr int DERR_NOENT = 2;
constexpr int DERR_ACCES = 5;
constexpr int DERR_NOSPC = 28;
constexpr int DERR_IO = 29;   // the data did not reach the disk
int derrno();

// The entries of a folder as DOS lists them: short names (8.3, upper case) in
// name order, wildcards '*' and '?' as DOS reads them ("*.*" is every name).
// dfindopen answers null when the folder does not exist.
constexpr BYTE DA_RDONLY = 0x01;
constexpr BYTE DA_SUBDIR = 0x10;
constexpr BYTE DA_ARCH = 0x20;
struct DOSFINDENTRY {
    char name[13];
    BYTE attrib;
    DWORD size;
};
struct DOSFIND;
DOSFIND* dfindopen(LPCSTR pattern);
BOOL dfindnext(DOSFIND* f, DOSFINDENTRY* entry);   // FALSE at the end
void dfindclose(DOSFIND* f);
DWORD dgetdrives();   // bit 0 drive A, bit 2 drive C, ...

#include "platform/wingdi.h"
#include "platform/winres.h"
#include "platform/winctl.h"
#include "platform/windlg.h"
#include "platform/commdlg.h"
