// Windows: destruction and the CBT hook, focus, subclassing, enumeration,
// handle recycling, visibility and window words.
#include <algorithm>
#include <set>

#include "userdesk.h"

namespace usertest {
namespace {

// Each test builds windows of one "Echo" class on a freshly booted desktop, drives them through
// API calls, and checks return values or the messages echoProc logged in seen(). Creating and
// activating windows logs messages too, so tests that read the log clear it just before the step
// they measure. The hook, subclass and enumeration procedures share file-level globals with their
// tests, which must set or clear these before a call that runs the procedure. No test runs a
// message loop: sent messages arrive inside the call, and posted ones are taken with PeekMessage.
class Windows : public Desk {
protected:
    void SetUp() override {
        Desk::SetUp();
        WNDCLASS wc{};
        wc.lpfnWndProc = echoProc;
        wc.lpszClassName = "Echo";
        // Room for one LONG at offset 0, or two words at 0 and 2. The window word checks depend on
        // exactly this size.
        wc.cbWndExtra = 4;
        ASSERT_TRUE(RegisterClass(&wc));
        EXPECT_FALSE(RegisterClass(&wc)) << "a class is registered once per module";
    }
    // The position is relative to the parent, so a child of a top-level window made here starts at
    // screen 20,40. A style argument replaces WS_VISIBLE, so passing 0 gives a hidden window. The
    // instance 0x1234 is only a value to read back later.
    HWND make(HWND parent, int id, DWORD style = WS_VISIBLE, const char* text = "") {
        DWORD s = style | (parent ? WS_CHILD : 0);
        return CreateWindow("Echo", text, s, 10, 20, 100, 50, parent, static_cast<HMENU>(id), 0x1234,
                            nullptr);
    }
};

// The three flags are sampled while the hook runs, because after DestroyWindow returns nothing
// could show that the windows were still there at that moment.
struct CbtCall {
    int code;
    WPARAM hwnd;
    bool parentAlive, childAlive, grandchildAlive;
};
std::vector<CbtCall> gCbt;
HHOOK gCbtHook = 0;
HWND gParent, gChild, gGrandchild;

LRESULT cbtHook(int code, WPARAM wParam, LPARAM lParam) {
    gCbt.push_back(CbtCall{code, wParam, IsWindow(gParent) != 0, IsWindow(gChild) != 0,
                           IsWindow(gGrandchild) != 0});
    return CallNextHookEx(gCbtHook, code, wParam, lParam);
}

TEST_F(Windows, DestroyWindowCallsTheCbtHookOnceBeforeAnythingGoes) {
    gCbt.clear();
    gParent = make(0, 0);
    gChild = make(gParent, 1);
    gGrandchild = make(gChild, 2);
    gCbtHook = SetWindowsHookEx(WH_CBT, cbtHook, 0, 0);
    ASSERT_TRUE(gCbtHook);
    seen().clear();
    EXPECT_TRUE(DestroyWindow(gParent));
    ASSERT_EQ(gCbt.size(), 1u);
    EXPECT_EQ(gCbt[0].code, HCBT_DESTROYWND);
    EXPECT_EQ(gCbt[0].hwnd, gParent);
    EXPECT_TRUE(gCbt[0].parentAlive && gCbt[0].childAlive && gCbt[0].grandchildAlive);
    auto destroyed = seenOf(WM_DESTROY, WM_DESTROY);
    ASSERT_EQ(destroyed.size(), 3u);
    EXPECT_EQ(destroyed[0].hwnd, gParent);   // the window first, then its children
    EXPECT_EQ(destroyed[1].hwnd, gChild);
    EXPECT_EQ(destroyed[2].hwnd, gGrandchild);
    EXPECT_FALSE(IsWindow(gParent) || IsWindow(gChild) || IsWindow(gGrandchild));
    // The handle is stale now, so the call fails before it reaches the hook and the count stays at
    // 1.
    EXPECT_FALSE(DestroyWindow(gParent));
    EXPECT_EQ(gCbt.size(), 1u);
    UnhookWindowsHookEx(gCbtHook);
}

HHOOK gSelfRemoving = 0, gOlder = 0;
int gOlderCalls = 0, gSelfCalls = 0;
LRESULT olderHook(int code, WPARAM w, LPARAM l) {
    ++gOlderCalls;
    return CallNextHookEx(gOlder, code, w, l);
}
LRESULT selfRemovingHook(int code, WPARAM w, LPARAM l) {
    ++gSelfCalls;
    UnhookWindowsHookEx(gSelfRemoving);   // inside its own call
    // The handle passed on has just been unhooked, yet the call must still reach the older hook
    // below it.
    return CallNextHookEx(gSelfRemoving, code, w, l);
}

TEST_F(Windows, AHookMayRemoveItselfInsideItsCall) {
    gOlderCalls = gSelfCalls = 0;
    gOlder = SetWindowsHookEx(WH_CBT, olderHook, 0, 0);
    // The hook installed last runs first. The first destruction therefore gives self 1 and older
    // 1; the second reaches only the older hook, giving 1 and 2.
    gSelfRemoving = SetWindowsHookEx(WH_CBT, selfRemovingHook, 0, 0);
    DestroyWindow(make(0, 0));
    EXPECT_EQ(gSelfCalls, 1);
    EXPECT_EQ(gOlderCalls, 1) << "the chain went on below the removed hook";
    DestroyWindow(make(0, 0));
    EXPECT_EQ(gSelfCalls, 1);
    EXPECT_EQ(gOlderCalls, 2);
    UnhookWindowsHookEx(gOlder);
}

TEST_F(Windows, FocusMovesWithKillAndSetFocus) {
    HWND top = make(0, 0);
    HWND a = make(top, 1);
    HWND b = make(top, 2);
    EXPECT_EQ(GetFocus(), top);   // activation gave the top-level window the focus
    seen().clear();
    EXPECT_EQ(SetFocus(a), top);
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(GetFocus(), b);
    // WM_SETFOCUS and WM_KILLFOCUS are neighbouring numbers, so the range holds just these two.
    // Each SetFocus call logs the loss before the gain, and wParam names the other window of the
    // pair.
    auto f = seenOf(WM_SETFOCUS, WM_KILLFOCUS);
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[0].msg, WM_KILLFOCUS);
    EXPECT_EQ(f[0].hwnd, top);
    EXPECT_EQ(f[0].wParam, a);
    EXPECT_EQ(f[1].msg, WM_SETFOCUS);
    EXPECT_EQ(f[1].hwnd, a);
    EXPECT_EQ(f[1].wParam, top);
    EXPECT_EQ(f[2].msg, WM_KILLFOCUS);
    EXPECT_EQ(f[2].hwnd, a);
    EXPECT_EQ(f[2].wParam, b);
    EXPECT_EQ(f[3].msg, WM_SETFOCUS);
    EXPECT_EQ(f[3].hwnd, b);
    EXPECT_EQ(f[3].wParam, a);
    // Destroying the focus window leaves no focus at all; it does not pass to the parent or to the
    // sibling.
    DestroyWindow(b);
    EXPECT_EQ(GetFocus(), 0);
    SetFocus(a);
    EXPECT_EQ(SetFocus(0), a);
    EXPECT_EQ(GetFocus(), 0);
}

WNDPROC gOriginal = nullptr;
// Answers one private message itself and hands everything else to gOriginal, which must be set
// before a message gets that far. The upper-case copy is a local, so its pointer holds only until
// CallWindowProc returns.
LRESULT subclassProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_USER + 3) return 99;
    if (m == WM_SETTEXT) {
        std::string upper = reinterpret_cast<const char*>(l);
        for (char& c : upper) c = static_cast<char>(toupper(c));
        return CallWindowProc(gOriginal, h, m, w, reinterpret_cast<LPARAM>(upper.c_str()));
    }
    return CallWindowProc(gOriginal, h, m, w, l);
}

TEST_F(Windows, SubclassingThroughSetWindowProc) {
    HWND h = make(0, 0);
    // Kept to put the first procedure back later through SetWindowLong.
    LONG before = GetWindowLong(h, GWL_WNDPROC);
    EXPECT_EQ(SendMessage(h, WM_USER + 3, 0, 0), 0);
    gOriginal = SetWindowProc(h, subclassProc);
    EXPECT_EQ(gOriginal, &echoProc);
    EXPECT_EQ(GetWindowProc(h), &subclassProc);
    EXPECT_NE(GetWindowLong(h, GWL_WNDPROC), before);
    EXPECT_EQ(SendMessage(h, WM_USER + 3, 0, 0), 99);
    SetWindowText(h, "memo");
    char buf[16];
    EXPECT_EQ(GetWindowText(h, buf, sizeof buf), 4);
    EXPECT_STREQ(buf, "MEMO");
    // The size counts the terminating zero, so 3 bytes hold two characters of "MEMO", and the
    // return value leaves the zero out.
    EXPECT_EQ(GetWindowText(h, buf, 3), 2);
    EXPECT_STREQ(buf, "ME");
    // GWL_WNDPROC round-trips through its token.
    SetWindowLong(h, GWL_WNDPROC, before);
    EXPECT_EQ(GetWindowProc(h), &echoProc);
    EXPECT_EQ(SendMessage(h, WM_USER + 3, 0, 0), 0);
}

std::vector<HWND> gEnumerated;
BOOL collect(HWND h, LPARAM) {
    gEnumerated.push_back(h);
    return TRUE;
}
// Returns FALSE once two windows are recorded, which ends the enumeration and makes
// EnumChildWindows return FALSE. The list must be empty beforehand.
BOOL stopAtSecond(HWND h, LPARAM) {
    gEnumerated.push_back(h);
    return gEnumerated.size() < 2;
}

TEST_F(Windows, EnumerationGoesNewestFirstDepthFirst) {
    HWND top = make(0, 0);
    HWND c1 = make(top, 1);
    HWND g1 = make(c1, 11);
    HWND c2 = make(top, 2);
    HWND other = make(0, 0);
    gEnumerated.clear();
    EXPECT_TRUE(EnumChildWindows(top, collect, 0));
    // Among siblings the newer c2 comes before c1, and g1 follows its parent c1 before any further
    // sibling would.
    EXPECT_EQ(gEnumerated, (std::vector<HWND>{c2, c1, g1}));
    gEnumerated.clear();
    EXPECT_TRUE(EnumWindows(collect, 0));
    EXPECT_EQ(gEnumerated, (std::vector<HWND>{other, top}));
    SetActiveWindow(top);   // activation brings it to the front
    gEnumerated.clear();
    EnumWindows(collect, 0);
    EXPECT_EQ(gEnumerated, (std::vector<HWND>{top, other}));
    gEnumerated.clear();
    EXPECT_FALSE(EnumChildWindows(top, stopAtSecond, 0));
    EXPECT_EQ(gEnumerated.size(), 2u);
    EXPECT_EQ(emu::childWindows(top), (std::vector<HWND>{c1, g1, c2}));   // creation order
    EXPECT_EQ(GetDlgItem(top, 2), c2);
    EXPECT_EQ(GetDlgItem(top, 11), 0) << "only direct children";
}

TEST_F(Windows, HandlesAreRecycledOnlyAfterTheOthersHadTheirTurn) {
    std::set<HWND> used;
    HWND first = make(0, 0);
    DestroyWindow(first);
    used.insert(first);
    HWND again = 0;
    // Stops at the first handle seen before. The bound makes the test fail with again still 0,
    // instead of looping forever, if no handle ever returns.
    for (int i = 0; i < 5000 && !again; ++i) {
        HWND h = make(0, 0);
        ASSERT_TRUE(h);
        if (used.count(h)) again = h;
        used.insert(h);
        EXPECT_TRUE(DestroyWindow(h));
        EXPECT_FALSE(IsWindow(h));
    }
    // The first repeat must be the very first handle released, so the handle that has been free
    // longest is reused first.
    ASSERT_EQ(again, first) << "handles do come back";
    EXPECT_GE(used.size(), 1000u) << "but only after many others";
}

TEST_F(Windows, VisibilityWordsAndPlacement) {
    HWND top = make(0, 0, 0, "Title");
    HWND child = make(top, 5);
    EXPECT_FALSE(IsWindowVisible(top));
    EXPECT_FALSE(IsWindowVisible(child)) << "its parent is hidden";
    // The child has had WS_VISIBLE since its creation, so showing the parent is enough to make it
    // visible.
    ShowWindow(top, SW_SHOWNORMAL);
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_EQ(GetActiveWindow(), top);
    EXPECT_EQ(GetWindowWord(child, GWW_ID), 5);
    EXPECT_EQ(GetWindowWord(child, GWW_HINSTANCE), 0x1234);
    EXPECT_EQ(GetWindowWord(child, GWW_HWNDPARENT), top);
    EXPECT_EQ(GetParent(child), top);
    EXPECT_EQ(GetParent(top), 0);
    // The low half lies at offset 0 and the high half, 0x1234, at offset 2. A LONG read at offset
    // 2 would need bytes 2 to 5 of only 4, so it gives 0.
    SetWindowLong(child, 0, 0x12345678);
    EXPECT_EQ(GetWindowLong(child, 0), 0x12345678);
    EXPECT_EQ(GetWindowWord(child, 2), 0x1234);
    EXPECT_EQ(GetWindowLong(child, 2), 0) << "past the window's extra bytes";
    EXPECT_TRUE(GetWindowLong(child, GWL_STYLE) & WS_CHILD);
    char cls[8];
    EXPECT_EQ(GetClassName(child, cls, sizeof cls), 4);
    EXPECT_STREQ(cls, "Echo");
    EXPECT_EQ(FindWindow("echo", "Title"), top);
    EXPECT_EQ(FindWindow(nullptr, "Title"), top);
    EXPECT_EQ(FindWindow("Echo", "Other"), 0);

    RECT r;
    GetWindowRect(child, &r);
    EXPECT_EQ(r.left, 20);   // 10 + 10
    EXPECT_EQ(r.top, 40);
    EXPECT_EQ(r.right, 120);
    seen().clear();
    // The coordinates are the parent's, so the child now covers screen 10,20 to 40,60, and the
    // point 15,25 used below falls inside it.
    MoveWindow(child, 0, 0, 30, 40, TRUE);
    GetClientRect(child, &r);
    EXPECT_EQ(r.right, 30);
    EXPECT_EQ(r.bottom, 40);
    auto sized = seenOf(WM_SIZE, WM_SIZE);
    ASSERT_EQ(sized.size(), 1u);
    EXPECT_EQ(sized[0].lParam, 30u | (40u << 16));
    POINT inChild{15, 25};
    EXPECT_EQ(WindowFromPoint(inChild), child);
    EnableWindow(child, FALSE);
    EXPECT_FALSE(IsWindowEnabled(child));
    EXPECT_EQ(WindowFromPoint(inChild), top) << "a disabled child is not hit";

    ShowWindow(top, SW_SHOWMINIMIZED);
    EXPECT_TRUE(IsIconic(top));
    OpenIcon(top);
    EXPECT_FALSE(IsIconic(top));
    ShowWindow(top, SW_SHOWMAXIMIZED);
    EXPECT_TRUE(IsZoomed(top));
    SendMessage(top, WM_CLOSE, 0, 0);   // DefWindowProc destroys
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(child));
}

TEST_F(Windows, PaintComesBeforeTimersAndAfterPostedMessages) {
    HWND h = make(0, 0);
    SetTimer(h, 1, 1, nullptr);
    // The timer is due before the message is posted and the window invalidated, so the order below
    // comes from priority, not age. Several periods have passed, yet only one WM_TIMER is
    // delivered.
    emu::advanceClock(5);
    PostMessage(h, WM_USER, 0, 0);
    InvalidateRect(h, nullptr, TRUE);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER);
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_PAINT);
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_TIMER);
    EXPECT_EQ(m.hwnd, h);
    EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE)) << "the timer waits for its next period";
}

TEST_F(Windows, MouseGoesToTheWindowUnderThePointerOrTheCapture) {
    HWND top = make(0, 0);
    HWND child = make(top, 1);   // screen 20,40 .. 120,90
    emu::mouseButton(POINT{25, 45}, true, true);
    MSG m;
    // The filter passes over other waiting messages, such as paint requests for the visible
    // windows.
    ASSERT_TRUE(PeekMessage(&m, 0, WM_MOUSEMOVE, WM_RBUTTONUP, PM_REMOVE));
    EXPECT_EQ(m.message, WM_LBUTTONDOWN);
    EXPECT_EQ(m.hwnd, child);
    // Client coordinates: 25 - 20 and 45 - 40, with x in the low word and y in the high word.
    EXPECT_EQ(static_cast<uint32_t>(m.lParam), 5u | (5u << 16));
    EXPECT_EQ(m.wParam, MK_LBUTTON);
    SetCapture(child);
    emu::mouseMove(POINT{15, 25});   // outside the child, inside the parent
    ASSERT_TRUE(PeekMessage(&m, 0, WM_MOUSEMOVE, WM_RBUTTONUP, PM_REMOVE));
    EXPECT_EQ(m.message, WM_MOUSEMOVE);
    EXPECT_EQ(m.hwnd, child);
    // 15 - 20 is -5, or FFFB in 16 bits, and 25 - 40 is -15, or FFF1. Capture keeps the child's
    // coordinates even outside it.
    EXPECT_EQ(static_cast<uint32_t>(m.lParam), 0xFFFBu | (0xFFF1u << 16)) << "-5, -15";
    ReleaseCapture();
    emu::mouseButton(POINT{15, 25}, true, false);
    ASSERT_TRUE(PeekMessage(&m, 0, WM_MOUSEMOVE, WM_RBUTTONUP, PM_REMOVE));
    EXPECT_EQ(m.message, WM_LBUTTONUP);
    // With the capture released, the same point belongs to the parent again, which covers 10,20 to
    // 110,70.
    EXPECT_EQ(m.hwnd, top);
    EXPECT_EQ(m.wParam, 0);
    emu::mouseMove(POINT{600, 400});   // over no window: dropped
    EXPECT_FALSE(PeekMessage(&m, 0, WM_MOUSEMOVE, WM_RBUTTONUP, PM_REMOVE));
}

}  // namespace
}  // namespace usertest
