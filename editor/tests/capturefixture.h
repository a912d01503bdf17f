// A small frame of the capture band's own: the band at the bottom, an edit
// field above it to take the focus away, and the hand-over heard in words.
// The program runs as C:\SWIVEL\SWIVEL.EXE, so it has the editor's resources;
// it starts the engine as the editor's frame does.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "editor.h"
#include "framework/app.h"
#include "framework/edit.h"
#include "framework/frame.h"
#include "kystdlg.h"
#include "platform/driver.h"
#include "statuswnd.h"
#include "swivellb.h"
#include "testsupport/input.h"
#include "testsupport/tempdesk.h"

namespace capturetest {

inline std::vector<std::string>& heard() {
    static std::vector<std::string> h;
    return h;
}

class CaptureFrame : public TFrameWindow {
public:
    CaptureFrame() : TFrameWindow(nullptr, "Capture") {
        Attr.X = 20, Attr.Y = 20, Attr.W = 500, Attr.H = 300;
        other = new TEdit(this, 100, "", 10, 10, 200, 24, 0, false);
        band = new CstatusWindow(this);
    }
    CstatusWindow* band;
    TEdit* other;

    int EvCreate(CREATESTRUCT& cs) {
        startSwivelKeyHook(HWindow, GetApplication()->hInstance);
        if (TFrameWindow::EvCreate(cs) == -1) return -1;
        errWnd = HWindow;
        return 0;
    }
    void EvSize(UINT type, const TSize& size) {
        TFrameWindow::EvSize(type, size);
        band->MoveWindow(0, size.cy - 24, size.cx, 24, true);
    }
    LRESULT wmStart(WPARAM column, LPARAM) {
        band->startKeyin();
        band->showDlg(static_cast<int16_t>(column));
        band->SetFocus();
        return 0;
    }
    LRESULT wmChange(WPARAM, LPARAM text) {
        heard().push_back(std::string("change \"") + reinterpret_cast<const char*>(text) + "\"");
        return 0;
    }
    LRESULT wmEnd(WPARAM, LPARAM) {
        heard().push_back("end");
        return 0;
    }
    FW_RESPONSE_TABLE(CaptureFrame);
};

inline CaptureFrame*& frame() {
    static CaptureFrame* f = nullptr;
    return f;
}

class CaptureApp : public TApplication {
public:
    using TApplication::TApplication;
    void InitMainWindow() override { SetMainWindow(frame() = new CaptureFrame); }
};

inline int captureMain(HINSTANCE hi, HINSTANCE hp, LPSTR cmd, int show) {
    int status;
    {
        CaptureApp app("Capture", hi, hp, cmd, show);
        status = app.Run();
    }
    endSwivelKeyHook();
    frame() = nullptr;
    return status;
}

class CaptureDesk : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = testsupport::bootTempDesktop("capture");
        ASSERT_FALSE(root_.empty());
        heard().clear();
        std::ofstream(emu::hostPath("C:\\SWIVEL\\SWIVEL.DEF")) << "";
        emu::registerProgram("C:\\SWIVEL\\SWIVEL.EXE", captureMain);
        app_ = emu::startProgram("C:\\SWIVEL\\SWIVEL.EXE");
        emu::runUntilIdle();
        ASSERT_TRUE(frame());
        band_ = frame()->band;
        ASSERT_TRUE(band_->keysetDlg && band_->keysetDlg->HWindow);
        dlg_ = band_->keysetDlg->HWindow;
    }
    void TearDown() override { testsupport::shutdownTempDesktop(root_); }

    // The frame's start of a capture: 1 the destination, 2 the source.
    void startCapture(WPARAM column) {
        PostMessage(frame()->HWindow, WM_STARTKEYSETKEYIN, column, 0);
        emu::runUntilIdle();
    }
    std::string captured() const { return band_->keyinStr; }
    bool dialogShown() const { return IsWindowVisible(dlg_); }
    size_t boxCount() const { return emu::messageBoxes().size(); }
    std::string lastBox() const {
        const auto& b = emu::messageBoxes();
        return b.empty() ? "" : b.back().caption + ": " + b.back().text;
    }

    static void key(WORD vk) { testsupport::key(vk); }
    // Keys pressed while the modifiers are held, in their order.
    static void chord(const std::vector<WORD>& held, WORD vk) {
        for (WORD h : held) emu::keyDown(h), emu::runUntilIdle();
        key(vk);
        for (WORD h : held) emu::keyUp(h), emu::runUntilIdle();
    }
    static void type(const std::string& text) { ASSERT_TRUE(testsupport::typeText(text)); }
    static POINT centreOf(HWND h) {
        RECT r;
        GetWindowRect(h, &r);
        return POINT{static_cast<int16_t>((r.left + r.right) / 2), static_cast<int16_t>((r.top + r.bottom) / 2)};
    }
    static void click(HWND h) {
        const POINT p = centreOf(h);
        emu::mouseButton(p, true, true);
        emu::runUntilIdle();
        emu::mouseButton(p, true, false);
        emu::runUntilIdle();
    }
    void clickButton(int id) { click(GetDlgItem(dlg_, id)); }
    // The pause field's text replaced by typing.
    void setSleepField(const std::string& text) {
        click(GetDlgItem(dlg_, ID_KEYSETSLEEPEDT));
        key(VK_END);
        for (int i = 0; i < 12; ++i) key(VK_BACK);
        type(text);
    }

    std::string root_;
    HINSTANCE app_ = 0;
    CstatusWindow* band_ = nullptr;
    HWND dlg_ = 0;
};

}  // namespace capturetest
