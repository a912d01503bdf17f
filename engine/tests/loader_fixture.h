// A small emulated desktop for the engine's table, notation, loader and
// monitor tests: a temp folder as drive C, a host program whose window takes
// the engine's monitor text and owns its message boxes, and the engine's
// stores set up the way the engine's start leaves them.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine.h"
#include "locallib/llalloc.h"
#include "platform/driver.h"
#include "testsupport/cp932.h"
#include "testsupport/deffile.h"
#include "stores.h"
#include "testsupport/tempdesk.h"

namespace engtest {

// UTF-8 test text as the code page 932 bytes the engine sees.
inline std::string sjis(const std::string& utf8) { return testsupport::cp932(utf8); }

struct monitorPiece {
    WPARAM endFlg;
    std::string text;
};

// What the host window received through WM_DPMONITER.
inline std::vector<monitorPiece>& hostPieces()
{
    static std::vector<monitorPiece> pieces;
    return pieces;
}

inline LRESULT hostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_DPMONITER) {
        hostPieces().push_back({wParam, reinterpret_cast<const char*>(lParam)});
        return 0;
    }
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

inline int hostMain(HINSTANCE hInst, HINSTANCE, LPSTR, int)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = hostProc;
    wc.hInstance = hInst;
    wc.lpszClassName = "EngineTestHost";
    RegisterClass(&wc);
    HWND w = CreateWindow("EngineTestHost", "host", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, 0, 0,
                          hInst, nullptr);
    ShowWindow(w, SW_SHOW);
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return 0;
}

// A library allocator that fails from a chosen call on, so that a record
// array or the string pool yields nothing.
struct failingAlloc {
    static int& left()
    {
        static int n = 0;
        return n;
    }
    static void* alloc(size_t bytes)
    {
        if (left() <= 0)
            return nullptr;
        --left();
        return std::malloc(bytes);
    }
    static void release(void* p) { std::free(p); }
    // The next n library allocations succeed, every later one fails.
    static void failAfter(int n)
    {
        left() = n;
        llSetAllocator(alloc, release);
    }
};

class engineDesktop : public ::testing::Test {
protected:
    std::string root;
    HINSTANCE hostInst = 0;
    HWND hostWnd = 0;
    size_t boxesBefore = 0;

    virtual emu::Layout layout() const { return emu::Layout::jp106; }

    void SetUp() override
    {
        emu::DesktopConfig cfg;
        cfg.layout = layout();
        root = testsupport::bootTempDesktop("swivel-engtest", cfg);
        ASSERT_FALSE(root.empty());

        emu::registerProgram("C:\\SWIVEL\\HOST.EXE", hostMain);
        hostInst = emu::startProgram("C:\\SWIVEL\\HOST.EXE");
        ASSERT_NE(hostInst, 0);
        emu::runUntilIdle();
        auto wins = emu::topLevelWindows(hostInst);
        ASSERT_FALSE(wins.empty());
        hostWnd = wins[0];
        hostPieces().clear();

        // The stores as the engine's start makes them, on the C heap whatever
        // an earlier test left the library's allocator at.
        llSetAllocator(nullptr, nullptr);
        ASSERT_EQ(makeEngineStores(), 0);
        moniterWnd = hostWnd;
        moniterFlg = 0;
        moniterBuf[0] = '\0';
        clearCnvKeyTbl();
        boxesBefore = emu::messageBoxes().size();
    }

    void TearDown() override
    {
        llSetAllocator(nullptr, nullptr);
        freeEngineStores();
        moniterWnd = 0;
        moniterFlg = 0;
        testsupport::shutdownTempDesktop(root);
    }

    // A definition file as the editor leaves it: code page 932, DOS lines.
    void writeDef(const std::string& dosPath, const std::string& utf8)
    {
        writeDefBytes(dosPath, testsupport::defFileBytes(utf8));
    }

    // The same, with bytes that are already code page 932.
    void writeDefBytes(const std::string& dosPath, const std::string& bytes)
    {
        const std::string host = emu::hostPath(dosPath);
        ASSERT_FALSE(host.empty()) << dosPath;
        ASSERT_TRUE(testsupport::writeHostFile(host, bytes)) << dosPath;
    }

    void loadList(std::initializer_list<const char*> paths)
    {
        ldDefLs->clear();
        for (const char* p : paths)
            ldDefLs->app(p);
    }

    // Message boxes shown since the test began.
    std::vector<emu::MessageBoxRecord> newBoxes() const
    {
        const auto& all = emu::messageBoxes();
        return {all.begin() + static_cast<long>(std::min(boxesBefore, all.size())), all.end()};
    }

    uint32_t dirCnt() const { return cnvKeyTblDirArea->recCnt; }
    _convertKeyTableDirectry* dir(long i) const { return cnvKeyTblDirArea->getAdr(i); }
};

class engineDesktopUs : public engineDesktop {
protected:
    emu::Layout layout() const override { return emu::Layout::us101; }
};

}  // namespace engtest
