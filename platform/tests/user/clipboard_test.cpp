// The desktop's clipboard: one opener at a time, the owner after emptying,
// and the blocks handed to it owned and freed by it.
#include <gtest/gtest.h>

#include <cstring>

#include "userdesk.h"

using namespace usertest;

namespace {

// Takes the desktop's clipboard through the order a program must keep: open, empty, set or get,
// close. textBlock makes the global blocks that are handed over, and the count of global blocks
// shows when the clipboard frees one. Opener, owner and contents belong to the desktop, so booting
// a new one clears them.
HGLOBAL textBlock(const char* s) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(std::strlen(s) + 1));
    std::strcpy(static_cast<char*>(GlobalLock(h)), s);
    GlobalUnlock(h);
    return h;
}

class Clipboard : public Desk {};

TEST_F(Clipboard, OneOpenerAtATimeAndNothingWithoutOpening) {
    HWND h = mainWindow(startEcho());
    HGLOBAL block = textBlock("x");
    // The refused call leaves the block with its caller, which hands over the same block again
    // further down.
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), 0) << "not open";
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_FALSE(CloseClipboard());
    ASSERT_TRUE(OpenClipboard(h));
    EXPECT_FALSE(OpenClipboard(0)) << "held by the echo window";
    EXPECT_EQ(GetOpenClipboardWindow(), h);
    // Emptying is what makes the opener the owner.
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetClipboardOwner(), h);
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_OEMTEXT));
    // Asking whether a format is there needs no opening; getting its data does.
    EXPECT_EQ(GetClipboardData(CF_TEXT), 0) << "closed";
    ASSERT_TRUE(OpenClipboard(0));
    EXPECT_EQ(GetClipboardData(CF_TEXT), block);
    EXPECT_EQ(CountClipboardFormats(), 1);
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(Clipboard, FreesTheBlocksItOwnsWhenReplacedEmptiedOrAtTheEnd) {
    // Later counts are taken relative to this one, so blocks that exist already do not matter.
    int before = emu::kernel::globalBlockCount();
    ASSERT_TRUE(OpenClipboard(0));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, textBlock("first"));
    SetClipboardData(CF_TEXT, textBlock("second"));   // the first is freed
    EXPECT_EQ(emu::kernel::globalBlockCount(), before + 1);
    HGLOBAL h = GetClipboardData(CF_TEXT);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(h)), "second");
    GlobalUnlock(h);
    SetClipboardData(CF_OEMTEXT, textBlock("oem"));
    // Another format is added beside the first, so two blocks are held now.
    EXPECT_EQ(emu::kernel::globalBlockCount(), before + 2);
    EmptyClipboard();
    EXPECT_EQ(emu::kernel::globalBlockCount(), before);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    SetClipboardData(CF_TEXT, textBlock("kept"));
    CloseClipboard();
    // Closing frees nothing: the block stays for whoever opens the clipboard next.
    EXPECT_EQ(emu::kernel::globalBlockCount(), before + 1);
    boot(emu::Layout::jp106);   // a new desktop starts with an empty clipboard
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_TRUE(OpenClipboard(0));
}

TEST_F(Clipboard, AWindowDestroyedWhileHoldingItOpenLetsItGo) {
    HINSTANCE p = startEcho();
    HWND h = mainWindow(p);
    ASSERT_TRUE(OpenClipboard(h));
    // The window goes without having called CloseClipboard. Were it still counted as the opener,
    // the next OpenClipboard would be refused.
    emu::closeProgram(p);
    EXPECT_TRUE(OpenClipboard(0));
    EXPECT_TRUE(CloseClipboard());
}

}  // namespace
