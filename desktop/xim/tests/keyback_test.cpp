#include "keyback.h"

#include <gtest/gtest.h>
#include <xcb/xproto.h>

namespace {

struct KeycodeCase {
    emu::Layout layout;
    WORD vk;
    BYTE scan;
    bool extended;
    bool found;
    unsigned keycode;
};

// X key codes of a PC keyboard under X: the Linux input code plus 8.
TEST(KeyBack, KeycodeOfMessages) {
    const KeycodeCase cases[] = {
        {emu::Layout::us101, 'A', 0x1E, false, true, 38},           // the key's own scan code
        {emu::Layout::us101, 'A', 0, false, true, 38},              // posted without one
        {emu::Layout::us101, VK_RIGHT, 0, false, true, 114},        // extended arrow
        {emu::Layout::us101, VK_RIGHT, 0x4D, true, true, 114},
        {emu::Layout::us101, VK_NUMPAD0 + 6, 0x4D, false, true, 85},    // the keypad key, not the arrow
        {emu::Layout::us101, VK_SHIFT, 0x36, false, true, 62},      // right Shift stays right
        {emu::Layout::us101, VK_SHIFT, 0, false, true, 50},         // else the left one
        {emu::Layout::us101, VK_CONTROL, 0x1D, true, true, 105},    // right Ctrl
        {emu::Layout::us101, VK_CONTROL, 0x1E, false, true, 37},    // a scan code of another key
        {emu::Layout::us101, VK_RETURN, 0x1C, false, true, 36},
        {emu::Layout::jp106, 'A', 0x1E, false, true, 38},
        {emu::Layout::us101, 0xE5, 0, false, false, 0},             // no key sends it
    };
    for (const KeycodeCase& c : cases) {
        unsigned keycode = 0;
        EXPECT_EQ(xim::xKeycodeOf(c.layout, c.vk, c.scan, c.extended, &keycode), c.found)
            << "vk " << c.vk << " scan " << int(c.scan);
        if (c.found) {
            EXPECT_EQ(keycode, c.keycode) << "vk " << c.vk << " scan " << int(c.scan);
        }
    }
}

TEST(KeyBack, ModifiersTheMessagesImply) {
    xim::Modifiers m;
    EXPECT_EQ(m.before(), 0);
    m.apply(VK_CONTROL, true);
    m.apply('A', true);   // other keys change nothing
    EXPECT_EQ(m.before(), XCB_MOD_MASK_CONTROL);
    m.apply(VK_SHIFT, true);
    m.apply(VK_MENU, true);
    EXPECT_EQ(m.before(), XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_1);
    m.apply(VK_CONTROL, false);
    m.apply(VK_MENU, false);
    EXPECT_EQ(m.before(), XCB_MOD_MASK_SHIFT);
    // The person's NumLock (Mod2), Caps Lock and group stay; Ctrl held by the
    // person but let go by the engine's messages goes.
    const uint16_t person = XCB_MOD_MASK_2 | XCB_MOD_MASK_LOCK | XCB_MOD_MASK_CONTROL | (1 << 13);
    EXPECT_EQ(m.over(person), XCB_MOD_MASK_2 | XCB_MOD_MASK_LOCK | (1 << 13) | XCB_MOD_MASK_SHIFT);
}

}  // namespace
