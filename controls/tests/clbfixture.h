// A desktop per test and a parent program of the editor's module (its
// resources hold the move pointer) whose main window holds the controls a
// test makes. The parent records, in order, every command and notification
// it receives and the editor's messages to it; it answers CLBN_MOVE of any
// of its lists by rotating its other lists the same way, as the key-set
// view keeps its three rule columns together.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/clsbox.h"
#include "framework/app.h"
#include "framework/frame.h"
#include "platform/driver.h"
#include "testsupport/input.h"
#include "testsupport/tempdesk.h"

namespace clbtest {

inline std::vector<std::string>& heard() {
    static std::vector<std::string> h;
    return h;
}

class Parent : public TFrameWindow {
public:
    Parent() : TFrameWindow(nullptr, "Parent") { Attr.X = 0, Attr.Y = 0, Attr.W = 600, Attr.H = 400; }

    // The lists kept in step on CLBN_MOVE.
    std::vector<ClistBox*> lists;
    // Run after a notification is recorded (a parent moving the focus on).
    std::function<void(UINT id, UINT code)> onNotify;
    // Run after one of the editor's messages is recorded.
    std::function<void(int n, WPARAM wp)> onUser;
    // Run after a command is recorded (Tab moving to the next field).
    std::function<void(UINT id)> onCommand;

    LRESULT EvCommand(UINT id, HWND control, UINT code) override {
        if (!control) {
            heard().push_back("command " + std::to_string(id));
            if (onCommand) onCommand(id);
        } else {
            std::string s = std::to_string(id) + " " + name(code);
            auto* list = dynamic_cast<ClistBox*>(ObjectOf(control));
            if (code == CLBN_MOVE && list) {
                s += " " + std::to_string(list->mvFromIdx) + "->" + std::to_string(list->mvToIdx);
                for (ClistBox* other : lists)
                    if (other != list) other->rotateItem(list->mvFromIdx, list->mvToIdx);
            }
            if ((code == CLBN_DELETE || code == CLBN_DELETED || code == CLBN_INSERT) && list)
                s += " rows " + std::to_string(list->GetCount());
            heard().push_back(s);
            if (onNotify) onNotify(id, code);
        }
        return TFrameWindow::EvCommand(id, control, code);
    }
    LRESULT wmUser102(WPARAM wp, LPARAM lp) { return user(102, wp, lp); }
    LRESULT wmUser104(WPARAM wp, LPARAM lp) { return user(104, wp, lp); }

    static std::string name(UINT code) {
        switch (code) {
        case LBN_SELCHANGE: return "selchange";
        case LBN_DBLCLK: return "dblclk";
        case LBN_SETFOCUS: return "setfocus";
        case LBN_KILLFOCUS: return "killfocus";
        case CLBN_MOVE: return "move";
        case CLBN_DELETE: return "delete";
        case CLBN_DELETED: return "deleted";
        case CLBN_INSERT: return "insert";
        case CLBN_TOPINDEX: return "topindex";
        case CLBN_LEFTKEY: return "left";
        case CLBN_RIGHTKEY: return "right";
        case CLBN_EDITED: return "edited";
        default: return "code " + std::to_string(code);
        }
    }

    FW_RESPONSE_TABLE(Parent);

private:
    LRESULT user(int n, WPARAM wp, LPARAM lp) {
        heard().push_back("WM_USER+" + std::to_string(n) + " " + std::to_string(wp) + " " +
                          std::to_string(lp));
        if (onUser) onUser(n, wp);
        return 0;
    }
};

inline const ::fw::ResponseEntry Parent::responseEntries_[] = {
    fw::message<&Parent::wmUser102>(WM_USER + 102),
    fw::message<&Parent::wmUser104>(WM_USER + 104),
};
inline const ::fw::ResponseTable Parent::responseTable_ = {
    &TFrameWindow::responseTable_, Parent::responseEntries_,
    Parent::responseEntries_ + sizeof(Parent::responseEntries_) / sizeof(::fw::ResponseEntry)};

using Maker = std::function<void(Parent&)>;
inline Maker& maker() {
    static Maker m;
    return m;
}
inline Parent*& parentObject() {
    static Parent* p = nullptr;
    return p;
}

class App : public TApplication {
public:
    using TApplication::TApplication;
    void InitMainWindow() override {
        auto* p = new Parent;
        parentObject() = p;
        if (maker()) maker()(*p);
        SetMainWindow(p);
    }
};

inline int appMain(HINSTANCE hi, HINSTANCE hp, LPSTR cmd, int show) {
    App app("Swivel", hi, hp, cmd, show);
    return app.Run();
}

class Desk : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = testsupport::bootTempDesktop("clbtest");
        ASSERT_FALSE(root_.empty());
        heard().clear();
        parentObject() = nullptr;
        emu::registerProgram("C:\\SWIVEL\\SWIVEL.EXE", appMain);
    }
    void TearDown() override {
        testsupport::shutdownTempDesktop(root_);
        maker() = nullptr;
        parentObject() = nullptr;
    }

    // Starts the program with the children the maker adds to its window.
    Parent& start(Maker m) {
        maker() = std::move(m);
        app_ = emu::startProgram("C:\\SWIVEL\\SWIVEL.EXE");
        emu::runUntilIdle();
        EXPECT_NE(parentObject(), nullptr);
        // The pointer rests over the parent, which shows the arrow; the
        // standard list box has no shape of its own and keeps it.
        if (parentObject()) moveTo(parentObject()->HWindow, 590, 360);
        heard().clear();
        return *parentObject();
    }

    static POINT screenOf(HWND h, int x, int y) { return testsupport::screenOf(h, x, y); }
    // Gestures start apart in time: two presses never make a double-click.
    static void press(HWND h, int x, int y) {
        emu::advanceClock(1000);
        testsupport::press(h, x, y);
    }
    static void moveTo(HWND h, int x, int y) { testsupport::moveTo(h, x, y); }
    static void release(HWND h, int x, int y) { testsupport::release(h, x, y); }
    static void click(HWND h, int x, int y) {
        press(h, x, y);
        release(h, x, y);
    }
    // Press at one point, move on the way, release at another.
    static void drag(HWND from, int fx, int fy, HWND to, int tx, int ty) {
        press(from, fx, fy);
        moveTo(to, tx, ty);
        release(to, tx, ty);
    }
    static void key(WORD vk) { testsupport::key(vk); }
    static void chord(WORD held, WORD vk) { testsupport::chord(held, vk); }
    static void type(const std::string& text) { ASSERT_TRUE(testsupport::typeText(text)) << text; }
    static std::string textOf(HWND h) { return testsupport::windowText(h); }
    // The rows in order, with their item data: "a:1 b:2".
    static std::string rows(const TListBox& lb) {
        std::string s;
        for (int i = 0; i < lb.GetCount(); ++i) {
            char buf[600];
            lb.GetString(buf, i);
            if (!s.empty()) s += ' ';
            s += std::string(buf) + ":" + std::to_string(lb.GetItemData(i));
        }
        return s;
    }
    static void fill(ClistBox& lb, int n, const char* prefix = "r") {
        for (int i = 0; i < n; ++i) {
            int at = lb.AddString((prefix + std::to_string(i)).c_str());
            lb.SetItemData(at, i);
        }
    }
    static std::string heardText() {
        std::string s;
        for (const std::string& h : heard()) s += h + "\n";
        return s;
    }

    std::string root_;
    HINSTANCE app_ = 0;
};

// An unsorted list: rows stay where they are put.
inline ClistBox* addList(Parent& p, int id, int x, uint16_t options, int h = 100) {
    auto* lb = new ClistBox(&p, id, x, 10, 120, h, options);
    lb->Attr.Style &= ~LBS_SORT;
    return lb;
}

}  // namespace clbtest
