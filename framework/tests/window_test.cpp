// Windows and frames: children made with their parent, CanClose asked of
// every child, Paint given the update area, a class of its own with its own
// display context, the show command, the normal placement kept.
#include "framework/control.h"
#include "fwfixture.h"
#include "platform/driverres.h"

using namespace fwtest;

namespace {

// A child that may refuse to close and fills its update area with its colour.
class Pane : public TWindow {
public:
    Pane(TWindow* parent, int id, int x) : TWindow(parent) {
        Attr.Id = id;
        Attr.X = x, Attr.Y = 10, Attr.W = 100, Attr.H = 80;
        // Added to the style TWindow set, not put in its place; the border makes the client area
        // smaller than 100 by 80.
        Attr.Style |= WS_BORDER;
    }
    bool refuse = false;
    int asked = 0;
    std::vector<RECT> painted;
    COLORREF colour = RGB(255, 255, 255);
    bool CanClose() override {
        // Counted before the answer, so a refusal counts as well. When refuse is set the base
        // class is not called, and the pane's own children are not asked.
        ++asked;
        return !refuse && TWindow::CanClose();
    }
    void Paint(HDC dc, bool, const RECT& r) override {
        // Keeps the rectangle for the tests, then fills just that one; the brush is made for this
        // call and must be deleted, or each paint would leak one.
        painted.push_back(r);
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
};

class Frame : public TFrameWindow {
public:
    Frame() : TFrameWindow(nullptr, "Frame") {
        Attr.X = 20, Attr.Y = 20, Attr.W = 300, Attr.H = 200;
        left = new Pane(this, 11, 10);
        right = new Pane(this, 12, 150);
        button = new TButton(left, 13, "Go", 5, 5, 50, 20);   // a grandchild
    }
    Pane* left;
    Pane* right;
    TButton* button;
};

TEST_F(FwDesk, ChildrenConstructedBeforeTheParentAreMadeWithIt) {
    Frame* f = nullptr;
    // f can be captured by reference because start runs the program until idle, and so the maker
    // too, before it returns.
    start([&](TApplication& app) { app.SetMainWindow(f = new Frame); });
    ASSERT_NE(f->HWindow, 0);
    EXPECT_EQ(GetParent(f->left->HWindow), f->HWindow);
    EXPECT_EQ(GetParent(f->right->HWindow), f->HWindow);
    EXPECT_EQ(GetParent(f->button->HWindow), f->left->HWindow);
    EXPECT_EQ(GetDlgItem(f->HWindow, 12), f->right->HWindow);
    EXPECT_EQ(f->ChildWithId(11), f->left);
    EXPECT_EQ(TWindow::ObjectOf(f->button->HWindow), f->button);
    // One made later, once the parent is there, is made by Create.
    auto* late = new Pane(f, 14, 200);
    EXPECT_EQ(late->HWindow, 0);
    EXPECT_TRUE(late->Create());
    EXPECT_EQ(GetParent(late->HWindow), f->HWindow);
}

TEST_F(FwDesk, OneChildRefusingToCloseKeepsTheFrameOpen) {
    Frame* f = nullptr;
    start([&](TApplication& app) { app.SetMainWindow(f = new Frame); });
    f->right->refuse = true;
    // Copied now so that the checks after the close need not read f.
    HWND frame = f->HWindow;
    chord(VK_MENU, VK_F1 + 3);   // Alt+F4, the system's close
    EXPECT_TRUE(IsWindow(frame));
    EXPECT_TRUE(emu::programRunning(app_));
    // One close asks each pane once, and the left one's consent does not outweigh the right one's
    // refusal.
    EXPECT_EQ(f->left->asked, 1);
    EXPECT_EQ(f->right->asked, 1);

    f->right->refuse = false;
    chord(VK_MENU, VK_F1 + 3);
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_FALSE(emu::programRunning(app_));
}

TEST_F(FwDesk, PaintIsGivenTheUpdateArea) {
    Frame* f = nullptr;
    start([&](TApplication& app) { app.SetMainWindow(f = new Frame); });
    Pane* p = f->right;
    // Drops the painting done at start, so that one entry is left to expect; the new colour shows
    // only where the pane is painted again.
    p->painted.clear();
    p->colour = RGB(255, 0, 0);
    RECT r{30, 20, 60, 50};
    InvalidateRect(p->HWindow, &r, TRUE);
    emu::runUntilIdle();
    ASSERT_EQ(p->painted.size(), 1u);
    EXPECT_EQ(p->painted[0].left, 30);
    EXPECT_EQ(p->painted[0].top, 20);
    EXPECT_EQ(p->painted[0].right, 60);
    EXPECT_EQ(p->painted[0].bottom, 50);
    // The drawing went through the painting context to the screen.
    POINT in{40, 30}, out{10, 10};
    ClientToScreen(p->HWindow, &in);
    ClientToScreen(p->HWindow, &out);
    auto s = emu::screenSize();
    // The screen's pixels have red in the high byte, unlike a COLORREF, where RGB(255, 0, 0) is
    // 0x0000FF. Rows follow one another, so y * width + x finds the point.
    EXPECT_EQ(emu::screenPixels()[in.y * s.width + in.x], 0xFF0000u);
    EXPECT_NE(emu::screenPixels()[out.y * s.width + out.x], 0xFF0000u);
}

// A class of its own adding CS_OWNDC: the context it sets up stays.
class OwnDcWindow : public TWindow {
public:
    OwnDcWindow(TWindow* parent, bool own) : TWindow(parent), own_(own) {
        Attr.X = 10, Attr.Y = 100, Attr.W = 100, Attr.H = 40;
    }
    // CS_OWNDC belongs to the registered class, not to a single window, so the two kinds need two
    // names; under one name the second window would get the first one's class.
    const char* GetClassName() override { return own_ ? "FwOwnDc" : "FwCommonDc"; }
    void GetWindowClass(WNDCLASS& wc) override {
        TWindow::GetWindowClass(wc);
        if (own_) wc.style |= CS_OWNDC;
    }
    // Sets blue text in the context once the base class is done, then releases it. With CS_OWNDC
    // the colour outlives the release; a common context goes back to the pool and loses it. The
    // base's result is passed on, since -1 would stop the creation.
    int EvCreate(CREATESTRUCT& cs) {
        int r = TWindow::EvCreate(cs);
        dc = GetDC();
        SetTextColor(dc, RGB(0, 0, 255));
        ReleaseDC(dc);
        return r;
    }
    HDC dc = 0;
    FW_RESPONSE_TABLE(OwnDcWindow);

private:
    bool own_;
};
FW_DEFINE_RESPONSE_TABLE(OwnDcWindow, TWindow, fw::ev<WM_CREATE, &OwnDcWindow::EvCreate>());

TEST_F(FwDesk, DerivedClassWithOwnDcKeepsItsContext) {
    OwnDcWindow* own = nullptr;
    OwnDcWindow* common = nullptr;
    start([&](TApplication& app) {
        auto* f = new TFrameWindow(nullptr, "Frame");
        f->Attr.X = f->Attr.Y = 0, f->Attr.W = 300, f->Attr.H = 200;
        own = new OwnDcWindow(f, true);
        common = new OwnDcWindow(f, false);
        // Moves it below the first, which covers y 100 to 140; this must be set before the window
        // is made from Attr.
        common->Attr.Y = 150;
        app.SetMainWindow(f);
    });
    char name[32];
    GetClassName(own->HWindow, name, sizeof name);
    EXPECT_STREQ(name, "FwOwnDc");
    EXPECT_EQ(own->GetDC(), own->dc);
    EXPECT_EQ(GetTextColor(own->dc), RGB(0, 0, 255));
    own->ReleaseDC(own->dc);
    // A common context comes back with the defaults.
    HDC again = common->GetDC();
    EXPECT_NE(GetTextColor(again), RGB(0, 0, 255));
    common->ReleaseDC(again);
}

TEST_F(FwDesk, ShowCommandChangedBeforeTheMainWindowIsShown) {
    TFrameWindow* f = nullptr;
    start([&](TApplication& app) {
        EXPECT_EQ(app.nCmdShow, SW_SHOWNORMAL);
        // The maker runs before the main window is shown, so the value set here replaces the one
        // start passed.
        app.nCmdShow = SW_SHOWMAXIMIZED;
        app.SetMainWindow(f = new TFrameWindow(nullptr, "Big"));
    });
    ASSERT_NE(f->HWindow, 0);
    EXPECT_TRUE(IsZoomed(f->HWindow));
    EXPECT_EQ(textOf(f->HWindow), "Big");
}

TEST_F(FwDesk, FrameKeepsItsNormalPlacementWhileMinimised) {
    TFrameWindow* f = nullptr;
    start([&](TApplication& app) {
        f = new TFrameWindow(nullptr, "Placed");
        f->Attr.X = 30, f->Attr.Y = 40, f->Attr.W = 250, f->Attr.H = 150;
        app.SetMainWindow(f);
    });
    // All four numbers differ from those first put in Attr, so finding the new ones later shows
    // that the move was noted and that minimising did not overwrite it.
    MoveWindow(f->HWindow, 50, 60, 200, 120, TRUE);
    emu::runUntilIdle();
    ShowWindow(f->HWindow, SW_SHOWMINIMIZED);
    emu::runUntilIdle();
    ASSERT_TRUE(IsIconic(f->HWindow));
    EXPECT_EQ(f->Attr.X, 50);
    EXPECT_EQ(f->Attr.Y, 60);
    EXPECT_EQ(f->Attr.W, 200);
    EXPECT_EQ(f->Attr.H, 120);
}

TEST_F(FwDesk, FrameIconAndClientWindow) {
    TFrameWindow* f = nullptr;
    TWindow* client = nullptr;
    start([&](TApplication& app) {
        client = new TWindow(nullptr);
        f = new TFrameWindow(nullptr, "Framed", client);
        f->Attr.X = f->Attr.Y = 0, f->Attr.W = 300, f->Attr.H = 200;
        EXPECT_TRUE(f->SetIcon(app.hInstance, "FRAMEICON"));
        EXPECT_FALSE(f->SetIcon(app.hInstance, "NOSUCHICON"));
        EXPECT_TRUE(f->SetIcon(app.hInstance, "FRAMEICON"));
        app.SetMainWindow(f);
    });
    ASSERT_NE(client->HWindow, 0);
    EXPECT_EQ(GetParent(client->HWindow), f->HWindow);
    RECT fc = f->GetClientRect(), cc = client->GetClientRect();
    EXPECT_EQ(cc.right, fc.right);
    EXPECT_EQ(cc.bottom, fc.bottom);
    MoveWindow(f->HWindow, 0, 0, 400, 300, TRUE);
    emu::runUntilIdle();
    // The rectangles are copies, so both are read again after the resize.
    fc = f->GetClientRect(), cc = client->GetClientRect();
    EXPECT_EQ(cc.right, fc.right);
    EXPECT_EQ(cc.bottom, fc.bottom);
    EXPECT_EQ(emu::pictureName(f->GetIcon()), "FRAMEICON");
}

}  // namespace
