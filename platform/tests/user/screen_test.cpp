// Windows on the screen, driven by the pointer and keys: painting what was
// laid open, a private context keeping its selections, the frame's caption
// drag, border sizing, minimise, maximise and restore with the normal
// placement kept, the capture, double-clicks, the pointer's shape, activation
// by a press (after the pointer's motion too) and Alt+F4.
#include "userdesk.h"

namespace usertest {
namespace {

struct Painted {
    HWND hwnd;
    RECT rc;
};
std::vector<Painted>& paints() {
    static std::vector<Painted> p;
    return p;
}

// Logs its WM_PAINT's area and fills it with its own colour.
LRESULT paintProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    seen().push_back(Seen{h, m, w, static_cast<uint32_t>(l), GetMessageTime(), GetCurrentTask()});
    if (m == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        paints().push_back(Painted{h, ps.rcPaint});
        RECT all{0, 0, 1000, 1000};
        HBRUSH b = CreateSolidBrush(RGB(static_cast<uint8_t>(h & 0xFF), 10, 20));
        FillRect(dc, &all, b);
        EndPaint(h, &ps);
        DeleteObject(b);
        return 0;
    }
    if (m == WM_DESTROY && !GetParent(h)) PostQuitMessage(0);
    return DefWindowProc(h, m, w, l);
}

struct Spec {
    const char* cls;
    DWORD style;
    int x, y, cx, cy;
    UINT classStyle;
};
Spec gSpec;

int specMain(HINSTANCE hi, HINSTANCE, LPSTR, int) {
    WNDCLASS wc{};
    wc.style = gSpec.classStyle;
    wc.lpfnWndProc = paintProc;
    wc.hInstance = hi;
    wc.lpszClassName = gSpec.cls;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClass(&wc);
    HWND h = CreateWindow(gSpec.cls, gSpec.cls, gSpec.style | WS_VISIBLE, gSpec.x, gSpec.y, gSpec.cx,
                          gSpec.cy, 0, 0, hi, nullptr);
    if (!h) return 1;
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return 0;
}

class Screen : public Desk {
protected:
    HWND start(const char* path, Spec s) {
        gSpec = s;
        emu::registerProgram(path, specMain);
        HINSTANCE i = emu::startProgram(path);
        emu::runUntilIdle();
        return mainWindow(i);
    }
    uint32_t pixel(int x, int y) { return emu::screenPixels()[y * emu::screenSize().width + x]; }
    void click(int x, int y) {
        emu::mouseButton(POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)}, true, true);
        emu::runUntilIdle();
        emu::mouseButton(POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)}, true, false);
        emu::runUntilIdle();
    }
    void drag(int x1, int y1, int x2, int y2) {
        emu::mouseButton(POINT{static_cast<int16_t>(x1), static_cast<int16_t>(y1)}, true, true);
        emu::runUntilIdle();
        emu::mouseMove(POINT{static_cast<int16_t>((x1 + x2) / 2), static_cast<int16_t>((y1 + y2) / 2)});
        emu::runUntilIdle();
        emu::mouseMove(POINT{static_cast<int16_t>(x2), static_cast<int16_t>(y2)});
        emu::runUntilIdle();
        emu::mouseButton(POINT{static_cast<int16_t>(x2), static_cast<int16_t>(y2)}, true, false);
        emu::runUntilIdle();
    }
    static void altF4() {
        emu::keyDown(VK_MENU);
        emu::keyDown(0x73);   // F4
        emu::keyUp(0x73);
        emu::keyUp(VK_MENU);
        emu::runUntilIdle();
    }
    static RECT rectOf(HWND h) {
        RECT r;
        GetWindowRect(h, &r);
        return r;
    }
};

constexpr DWORD kFrame = WS_OVERLAPPEDWINDOW;

TEST_F(Screen, UncoveringPaintsOnlyWhatWasCoveredAndTheDesktopFillsItsOwnPart) {
    HWND back = start("C:\\APPS\\BACK.EXE", {"Back", WS_POPUP, 0, 0, 200, 200, 0});
    HWND front = start("C:\\APPS\\FRONT.EXE", {"Front", WS_POPUP, 100, 100, 200, 200, 0});
    EXPECT_EQ(pixel(150, 150) & 0xFF0000, static_cast<uint32_t>(front & 0xFF) << 16) << "front on top";
    EXPECT_EQ(pixel(50, 50) & 0xFF0000, static_cast<uint32_t>(back & 0xFF) << 16);
    paints().clear();
    ShowWindow(front, SW_HIDE);
    emu::runUntilIdle();
    ASSERT_EQ(paints().size(), 1u);
    EXPECT_EQ(paints()[0].hwnd, back);
    RECT r = paints()[0].rc;   // only the part the front window covered
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(r.right, 200);
    EXPECT_EQ(r.bottom, 200);
    EXPECT_EQ(pixel(150, 150) & 0xFF0000, static_cast<uint32_t>(back & 0xFF) << 16);
    EXPECT_EQ(pixel(250, 250), 0xC0C0C0u) << "the desktop's colour where nothing lies";
}

TEST_F(Screen, APartlyCoveredWindowDrawsOnlyItsVisiblePart) {
    HWND back = start("C:\\APPS\\BACK.EXE", {"Back", WS_POPUP, 0, 0, 200, 200, 0});
    HWND front = start("C:\\APPS\\FRONT.EXE", {"Front", WS_POPUP, 100, 100, 200, 200, 0});
    EXPECT_EQ(GetActiveWindow(), front);
    uint32_t frontColour = pixel(150, 150);
    InvalidateRect(back, nullptr, TRUE);
    emu::runUntilIdle();
    EXPECT_EQ(pixel(150, 150), frontColour) << "the back window's paint stays behind the front one";
    EXPECT_EQ(pixel(50, 50) & 0xFF0000, static_cast<uint32_t>(back & 0xFF) << 16);
    // Raising it by a press puts it in front and paints what it now shows.
    click(50, 50);
    EXPECT_EQ(GetActiveWindow(), back);
    EXPECT_EQ(GetFocus(), back);
    EXPECT_EQ(pixel(150, 150) & 0xFF0000, static_cast<uint32_t>(back & 0xFF) << 16);
    EXPECT_EQ(WindowFromPoint(POINT{150, 150}), back);
}

HPEN gPen = 0;
LRESULT ownDcProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_CREATE) {
        HDC dc = GetDC(h);
        gPen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
        SelectObject(dc, gPen);
        SetROP2(dc, R2_NOT);
        ReleaseDC(h, dc);
    }
    return DefWindowProc(h, m, w, l);
}

TEST_F(Screen, APrivateContextKeepsItsSelectionsACommonOneIsReset) {
    WNDCLASS wc{};
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = ownDcProc;
    wc.lpszClassName = "Own";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND h = CreateWindow("Own", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, nullptr);
    HDC dc = GetDC(h);
    EXPECT_EQ(GetROP2(dc), R2_NOT);
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), gPen) << "the pen selected at creation";
    ReleaseDC(h, dc);
    HWND plain = CreateWindow("Echo", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, nullptr);
    (void)plain;
    WNDCLASS ec{};
    ec.lpfnWndProc = echoProc;
    ec.lpszClassName = "Echo2";
    RegisterClass(&ec);
    HWND common = CreateWindow("Echo2", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, nullptr);
    HDC c1 = GetDC(common);
    SetROP2(c1, R2_NOT);
    ReleaseDC(common, c1);
    HDC c2 = GetDC(common);
    EXPECT_EQ(GetROP2(c2), R2_COPYPEN) << "a common context comes back with the defaults";
    ReleaseDC(common, c2);
}

TEST_F(Screen, CaptionDragMovesBorderDragSizesWithinTheMinimum) {
    HWND h = start("C:\\APPS\\FRAME.EXE", {"Frame", kFrame, 100, 100, 300, 200, 0});
    RECT r = rectOf(h);
    ASSERT_EQ(r.left, 100);
    drag(200, 110, 240, 150);   // the caption
    r = rectOf(h);
    EXPECT_EQ(r.left, 140);
    EXPECT_EQ(r.top, 140);
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_EQ(GetCapture(), 0) << "the move loop lets the capture go";
    auto moved = seenOf(WM_MOVE, WM_MOVE);
    ASSERT_FALSE(moved.empty());
    // The right border, then far past the minimum width leftwards.
    drag(r.right - 2, r.top + 100, r.right + 48, r.top + 100);
    RECT s = rectOf(h);
    EXPECT_EQ(s.right - s.left, 350);
    EXPECT_EQ(s.left, 140);
    drag(s.right - 2, s.top + 100, s.left - 300, s.top + 100);
    RECT t = rectOf(h);
    EXPECT_EQ(t.right - t.left, GetSystemMetrics(SM_CXMINTRACK));
    RECT client;
    GetClientRect(h, &client);
    EXPECT_EQ(client.right, t.right - t.left - 2 * GetSystemMetrics(SM_CXFRAME));
}

// A quick click comes as a press and a release both queued before the
// program runs (as a real display hands them over): the release, posted to
// the frame before the move or the box took the capture, still ends it.
TEST_F(Screen, AQuickClickOnTheCaptionOrABoxIsOverWithItsRelease) {
    HWND h = start("C:\\APPS\\FRAME.EXE", {"Frame", kFrame, 100, 100, 300, 200, 0});
    auto quickClick = [](int x, int y) {
        const POINT p{static_cast<int16_t>(x), static_cast<int16_t>(y)};
        emu::mouseButton(p, true, true);
        emu::mouseButton(p, true, false);
        emu::runUntilIdle();
    };
    quickClick(200, 110);   // the caption
    emu::mouseMove(POINT{260, 170});
    emu::runUntilIdle();
    EXPECT_EQ(rectOf(h).left, 100) << "the move ended with the release";
    EXPECT_EQ(rectOf(h).top, 100);
    EXPECT_EQ(GetCapture(), 0);
    RECT r = rectOf(h);
    quickClick(r.right - 4 - 9, r.top + 10);   // the maximise box
    EXPECT_TRUE(IsZoomed(h)) << "released over the box, it is chosen";
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(Screen, BoxesMinimiseMaximiseAndRestoreKeepingTheNormalPlacement) {
    HWND h = start("C:\\APPS\\FRAME.EXE", {"Frame", kFrame, 100, 100, 300, 200, 0});
    RECT r = rectOf(h);
    int boxY = r.top + 10;
    int maxX = r.right - 4 - 9;
    seen().clear();
    click(maxX, boxY);
    EXPECT_TRUE(IsZoomed(h));
    RECT z = rectOf(h);
    EXPECT_EQ(z.left, -4);
    EXPECT_EQ(z.right, emu::screenSize().width + 4);
    auto sized = seenOf(WM_SIZE, WM_SIZE);
    ASSERT_FALSE(sized.empty());
    EXPECT_EQ(sized.back().wParam, SIZE_MAXIMIZED);
    WINDOWPLACEMENT wp{};
    ASSERT_TRUE(GetWindowPlacement(h, &wp));
    EXPECT_EQ(wp.showCmd, SW_SHOWMAXIMIZED);
    EXPECT_EQ(wp.rcNormalPosition.left, 100);
    EXPECT_EQ(wp.rcNormalPosition.right, 400);
    // Minimised from maximised: the icon cell at the bottom left.
    RECT zz = rectOf(h);
    click(zz.right - 4 - 18 - 9, zz.top + 10);
    EXPECT_TRUE(IsIconic(h));
    RECT icon = rectOf(h);
    EXPECT_EQ(icon.left, 0);
    EXPECT_EQ(icon.bottom, emu::screenSize().height);
    EXPECT_EQ(seenOf(WM_SIZE, WM_SIZE).back().wParam, SIZE_MINIMIZED);
    ASSERT_TRUE(GetWindowPlacement(h, &wp));
    EXPECT_EQ(wp.showCmd, SW_SHOWMINIMIZED);
    EXPECT_EQ(wp.rcNormalPosition.top, 100);
    EXPECT_TRUE(wp.flags & WPF_RESTORETOMAXIMIZED);
    // A double-click on the icon opens it to where it was: maximised.
    click(icon.left + 30, icon.top + 10);
    click(icon.left + 30, icon.top + 10);
    EXPECT_FALSE(IsIconic(h));
    EXPECT_TRUE(IsZoomed(h));
    ShowWindow(h, SW_RESTORE);
    r = rectOf(h);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.bottom, 300);
    EXPECT_EQ(seenOf(WM_SIZE, WM_SIZE).back().wParam, SIZE_RESTORED);
}

LRESULT captureProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_LBUTTONDOWN) SetCapture(h);
    if (m == WM_LBUTTONUP) ReleaseCapture();
    return paintProc(h, m, w, l);
}

TEST_F(Screen, TheCaptureKeepsADragAfterThePointerLeftTheWindow) {
    WNDCLASS wc{};
    wc.lpfnWndProc = captureProc;
    wc.lpszClassName = "Cap";
    RegisterClass(&wc);
    HWND h = CreateWindow("Cap", "", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50, 0, 0, 0, nullptr);
    seen().clear();
    emu::mouseButton(POINT{20, 20}, true, true);
    MSG m;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    EXPECT_EQ(GetCapture(), h);
    emu::mouseMove(POINT{300, 5});   // far outside, over the desktop
    ASSERT_TRUE(PeekMessage(&m, 0, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
    EXPECT_EQ(m.hwnd, h);
    EXPECT_EQ(static_cast<uint32_t>(m.lParam), 290u | (0xFFFBu << 16)) << "290, -5 in its client";
    EXPECT_EQ(m.wParam, MK_LBUTTON);
    emu::mouseButton(POINT{300, 5}, true, false);
    ASSERT_TRUE(PeekMessage(&m, 0, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE));
    EXPECT_EQ(m.hwnd, h);
    DispatchMessage(&m);
    EXPECT_EQ(GetCapture(), 0);
    emu::mouseMove(POINT{300, 5});
    EXPECT_FALSE(PeekMessage(&m, 0, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) << "no window there";
}

TEST_F(Screen, DoubleClicksOnlyForClassesThatAskForThem) {
    struct Case {
        UINT classStyle;
        int gapMs;
        int dx;
        bool dbl;
    } cases[] = {
        {CS_DBLCLKS, 100, 0, true},   {CS_DBLCLKS, 100, 4, true}, {CS_DBLCLKS, 100, 5, false},
        {CS_DBLCLKS, 600, 0, false},  {0, 100, 0, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string cls = "Dbl" + std::to_string(n++);
        WNDCLASS wc{};
        wc.style = c.classStyle;
        wc.lpfnWndProc = echoProc;
        wc.lpszClassName = cls.c_str();
        RegisterClass(&wc);
        HWND h = CreateWindow(cls.c_str(), "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0, 0, nullptr);
        emu::advanceClock(1000);
        emu::mouseButton(POINT{20, 20}, true, true);
        emu::mouseButton(POINT{20, 20}, true, false);
        emu::advanceClock(static_cast<uint32_t>(c.gapMs));
        POINT second{static_cast<int16_t>(20 + c.dx), 20};
        emu::mouseButton(second, true, true);
        emu::mouseButton(second, true, false);
        std::vector<UINT> got;
        MSG m;
        while (PeekMessage(&m, h, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, PM_REMOVE)) got.push_back(m.message);
        std::vector<UINT> want = {WM_LBUTTONDOWN, WM_LBUTTONUP,
                                  static_cast<UINT>(c.dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN), WM_LBUTTONUP};
        EXPECT_EQ(got, want) << cls;
        DestroyWindow(h);
    }
}

LRESULT parentCursorProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_SETCURSOR && (l & 0xFFFF) == HTCLIENT && w != h && GetWindowWord(w, GWW_ID) == 2) {
        SetCursor(LoadCursor(0, IDC_CROSS));   // the parent decides over its second child
        return TRUE;
    }
    return DefWindowProc(h, m, w, l);
}

TEST_F(Screen, ThePointerTakesTheParentsWordThenTheClassCursorThenTheFrames) {
    WNDCLASS pc{};
    pc.lpfnWndProc = parentCursorProc;
    pc.lpszClassName = "Parent";
    pc.hCursor = LoadCursor(0, IDC_ARROW);
    RegisterClass(&pc);
    WNDCLASS cc{};
    cc.lpfnWndProc = echoProc;
    cc.lpszClassName = "Beam";
    cc.hCursor = LoadCursor(0, IDC_IBEAM);
    RegisterClass(&cc);
    HWND top = CreateWindow("Parent", "P", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, 0, 0, 0,
                            nullptr);
    CreateWindow("Beam", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 50, top, 1, 0, nullptr);
    CreateWindow("Beam", "", WS_CHILD | WS_VISIBLE, 0, 60, 100, 50, top, 2, 0, nullptr);
    struct At {
        int x, y;
        const char* shape;
    } at[] = {
        {10, 34, "IDC_IBEAM"},     // the first child: its class cursor
        {10, 94, "IDC_CROSS"},     // the second: the parent said so
        {200, 150, "IDC_ARROW"},   // the parent's own client
        {1, 100, "IDC_SIZEWE"},    // the left border
        {150, 199, "IDC_SIZENS"},  // the bottom border
        {299, 199, "IDC_SIZENWSE"},
        {150, 10, "IDC_ARROW"},    // the caption
    };
    for (const At& a : at) {
        emu::mouseMove(POINT{static_cast<int16_t>(a.x), static_cast<int16_t>(a.y)});
        EXPECT_EQ(emu::cursorName(), a.shape) << a.x << "," << a.y;
    }
    HCURSOR old = SetCursor(0);
    EXPECT_EQ(old, LoadCursor(0, IDC_ARROW));
    EXPECT_EQ(GetCursor(), 0);
}

TEST_F(Screen, AltF4ClosesTheActiveProgramsWindow) {
    HWND a = start("C:\\APPS\\A.EXE", {"A", kFrame, 0, 0, 200, 100, 0});
    HWND b = start("C:\\APPS\\B.EXE", {"B", kFrame, 50, 50, 200, 100, 0});
    EXPECT_EQ(GetActiveWindow(), b);
    click(60, 20);   // the caption of A, which B does not cover there
    EXPECT_EQ(GetActiveWindow(), a);
    altF4();
    EXPECT_FALSE(IsWindow(a));
    EXPECT_TRUE(IsWindow(b));
    EXPECT_EQ(GetActiveWindow(), b);
}

// The pointer moved over a window before its press (as a person's hand does)
// activates it just as a bare press does: the keys go where the press was,
// and where the windows overlap the one last brought to the top takes it.
TEST_F(Screen, APressAfterThePointerMovedActivatesTheWindowUnderItForTheKeys) {
    HWND a = start("C:\\APPS\\A.EXE", {"A", kFrame, 0, 0, 200, 200, 0});
    HWND b = start("C:\\APPS\\B.EXE", {"B", kFrame, 100, 100, 200, 200, 0});
    ASSERT_EQ(GetActiveWindow(), b);
    struct At {
        int x, y;
        HWND owner;
    } const at[] = {
        {50, 150, a},    // A's client area, clear of B: A comes to the top
        {150, 150, a},   // where they overlap, A is on top now
        {250, 250, b},   // B's own: B comes to the top
        {150, 150, b},   // the overlap is B's now
        {150, 50, a},    // A's client area above B
    };
    for (const At& p : at) {
        POINT pt{static_cast<int16_t>(p.x), static_cast<int16_t>(p.y)};
        emu::mouseMove(pt);
        emu::runUntilIdle();
        click(p.x, p.y);
        EXPECT_EQ(GetActiveWindow(), p.owner) << p.x << "," << p.y;
        EXPECT_EQ(GetFocus(), p.owner) << p.x << "," << p.y;
        seen().clear();
        emu::keyDown('K');
        emu::keyUp('K');
        emu::runUntilIdle();
        HWND got = 0;
        for (const Seen& s : seen())
            if (s.msg == WM_KEYDOWN && s.wParam == 'K') got = s.hwnd;
        EXPECT_EQ(got, p.owner) << "the key after the press at " << p.x << "," << p.y;
    }
    // The last press was in A, below B: Alt+F4 closes A.
    altF4();
    EXPECT_FALSE(IsWindow(a));
    EXPECT_TRUE(IsWindow(b));
    EXPECT_EQ(GetActiveWindow(), b);
}

}  // namespace
}  // namespace usertest
