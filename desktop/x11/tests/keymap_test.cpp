// X key codes to the layouts' keys: every key of both layouts is reachable
// from a real key, and the keys that differ between them land right.
#include <gtest/gtest.h>

#include "keymap.h"

namespace {

using emu::Layout;

TEST(KeyMap, EveryKeyOfEachLayoutHasARealKey) {
    for (Layout layout : {Layout::jp106, Layout::us101}) {
        int keys = 0;
        for (int scan = 1; scan < 0x80; ++scan)
            for (bool ext : {false, true}) {
                emu::LayoutKey want{};
                if (!emu::layoutKeyOfScan(layout, static_cast<BYTE>(scan), ext, &want)) continue;
                ++keys;
                bool found = false;
                for (unsigned kc = 8; kc < 256 && !found; ++kc) {
                    x11::ScanCode s;
                    if (!x11::scanOfKeycode(kc, &s) || s.code != scan || s.extended != ext) continue;
                    emu::LayoutKey got{};
                    ASSERT_TRUE(x11::layoutKeyOfKeycode(layout, kc, &got));
                    EXPECT_EQ(got.vk, want.vk);
                    found = true;
                }
                EXPECT_TRUE(found) << "no X key code sends scan " << std::hex << scan
                                   << (ext ? " extended" : "");
            }
        EXPECT_GT(keys, 100);
    }
}

TEST(KeyMap, KeyCodesGiveTheLayoutsKeys) {
    struct Case {
        unsigned keycode;
        BYTE scan;
        bool ext;
        WORD jp;   // 0: the layout has no such key
        WORD us;
    };
    const Case cases[] = {
        {9, 0x01, false, 0x1B, 0x1B},    // Esc
        {38, 0x1E, false, 'A', 'A'},
        {41, 0x21, false, 'F', 'F'},
        {37, 0x1D, false, 0x11, 0x11},   // left Ctrl
        {105, 0x1D, true, 0x11, 0x11},   // right Ctrl
        {64, 0x38, false, 0x12, 0x12},   // left Alt
        {108, 0x38, true, 0x12, 0x12},   // right Alt
        {50, 0x2A, false, 0x10, 0x10},   // left Shift
        {62, 0x36, false, 0x10, 0x10},   // right Shift
        {49, 0x29, false, 0x19, 0xC0},   // Zenkaku/Hankaku on jp106, ` on us101
        {21, 0x0D, false, 0xDE, 0xBB},   // ^ or =
        {34, 0x1A, false, 0xC0, 0xDB},   // @ or [
        {48, 0x28, false, 0xBA, 0xDE},   // : or '
        {51, 0x2B, false, 0xDD, 0xDC},   // ] or backslash
        {97, 0x73, false, 0xE2, 0},      // Ro
        {132, 0x7D, false, 0xDC, 0},     // Yen
        {100, 0x79, false, 0x1C, 0},     // Henkan
        {102, 0x7B, false, 0x1D, 0},     // Muhenkan
        {101, 0x70, false, 0x15, 0},     // Katakana/Hiragana
        {36, 0x1C, false, 0x0D, 0x0D},   // Enter
        {104, 0x1C, true, 0x0D, 0x0D},   // keypad Enter
        {106, 0x35, true, 0x6F, 0x6F},   // keypad /
        {61, 0x35, false, 0xBF, 0xBF},   // /
        {79, 0x47, false, 0x67, 0x67},   // keypad 7
        {110, 0x47, true, 0x24, 0x24},   // Home
        {111, 0x48, true, 0x26, 0x26},   // Up
        {113, 0x4B, true, 0x25, 0x25},   // Left
        {114, 0x4D, true, 0x27, 0x27},   // Right
        {116, 0x50, true, 0x28, 0x28},   // Down
        {112, 0x49, true, 0x21, 0x21},   // Page Up
        {117, 0x51, true, 0x22, 0x22},   // Page Down
        {115, 0x4F, true, 0x23, 0x23},   // End
        {118, 0x52, true, 0x2D, 0x2D},   // Insert
        {119, 0x53, true, 0x2E, 0x2E},   // Delete
        {77, 0x45, true, 0x90, 0x90},    // Num Lock
        {127, 0x45, false, 0x13, 0x13},  // Pause
        {107, 0x37, true, 0x2C, 0x2C},   // Print Screen
        {95, 0x57, false, 0x7A, 0x7A},   // F11
        {96, 0x58, false, 0x7B, 0x7B},   // F12
        {133, 0x5B, true, 0, 0},         // a Windows key: no key of the desktop's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keycode);
        x11::ScanCode s;
        ASSERT_TRUE(x11::scanOfKeycode(c.keycode, &s));
        EXPECT_EQ(s.code, c.scan);
        EXPECT_EQ(s.extended, c.ext);
        for (auto [layout, vk] : {std::pair{Layout::jp106, c.jp}, std::pair{Layout::us101, c.us}}) {
            emu::LayoutKey k{};
            bool has = x11::layoutKeyOfKeycode(layout, c.keycode, &k);
            EXPECT_EQ(has, vk != 0);
            if (has) {
                EXPECT_EQ(k.vk, vk);
                EXPECT_EQ(k.scanCode, c.scan);
                EXPECT_EQ(k.extended, c.ext);
            }
        }
    }
}

TEST(KeyMap, KeysWithoutAScanCodeAreRefused) {
    x11::ScanCode s;
    for (unsigned kc : {0u, 8u, 92u, 121u, 122u, 123u, 255u})   // none, 84 unused, media keys
        EXPECT_FALSE(x11::scanOfKeycode(kc, &s)) << kc;
}

}  // namespace
