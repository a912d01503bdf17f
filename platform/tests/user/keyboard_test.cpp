// Layouts, VkKeyScan and the characters TranslateMessage makes.
#include "userdesk.h"

namespace usertest {
namespace {

// Follows keys to characters and back on two keyboard layouts. VkKeyScan and emu::keyForChar go
// from a character to a key, emu::layoutKey from a virtual key to its scan code, and
// TranslateMessage from a key message and the keyboard state to a character message. The two large
// tables are run layout by layout, each after a boot with that layout, and cases for the other one
// are skipped. The last test listens where keys, strings and mouse buttons enter the desktop.
struct ScanCase {
    emu::Layout layout;
    UINT ch;
    WORD expected;
};

class VkKeyScanTable : public Desk {};

TEST_F(VkKeyScanTable, AnswersEachLayoutsOwnKeys) {
    using emu::Layout;
    // The low byte of an expected value is the virtual key, the high byte the keys held with it: 1
    // for Shift, 2 for Ctrl. So 'A' is 0x141, Shift with key 0x41, and character 0x01 is 0x241,
    // Ctrl with the same key. 0xFFFF means that no key types the character.
    const ScanCase cases[] = {
        // letters in both cases, digits
        {Layout::jp106, 'a', 0x041}, {Layout::jp106, 'A', 0x141}, {Layout::jp106, 'z', 0x05A},
        {Layout::jp106, 'Z', 0x15A}, {Layout::jp106, '0', 0x030}, {Layout::jp106, '9', 0x039},
        {Layout::us101, 'q', 0x051}, {Layout::us101, 'Q', 0x151}, {Layout::us101, '5', 0x035},
        // jp106 punctuation: '*' and '+' are shifted ':' and ';' keys, '@' and ':' unshifted
        {Layout::jp106, '*', 0x1BA}, {Layout::jp106, '+', 0x1BB}, {Layout::jp106, '@', 0x0C0},
        {Layout::jp106, ':', 0x0BA}, {Layout::jp106, ';', 0x0BB}, {Layout::jp106, '_', 0x1E2},
        {Layout::jp106, '\\', 0x0DC}, {Layout::jp106, '|', 0x1DC}, {Layout::jp106, '?', 0x1BF},
        {Layout::jp106, '^', 0x0DE}, {Layout::jp106, '~', 0x1DE}, {Layout::jp106, '=', 0x1BD},
        {Layout::jp106, '"', 0x132}, {Layout::jp106, '(', 0x138}, {Layout::jp106, '`', 0x1C0},
        {Layout::jp106, '[', 0x0DB}, {Layout::jp106, '}', 0x1DD}, {Layout::jp106, ' ', 0x020},
        // us101 punctuation
        {Layout::us101, '*', 0x138}, {Layout::us101, '+', 0x1BB}, {Layout::us101, '@', 0x132},
        {Layout::us101, ':', 0x1BA}, {Layout::us101, ';', 0x0BA}, {Layout::us101, '_', 0x1BD},
        {Layout::us101, '\\', 0x0DC}, {Layout::us101, '?', 0x1BF}, {Layout::us101, '~', 0x1C0},
        {Layout::us101, '\'', 0x0DE}, {Layout::us101, '"', 0x1DE}, {Layout::us101, '=', 0x0BB},
        // control characters: their own keys, then Ctrl with the letters
        {Layout::jp106, 0x0D, 0x00D}, {Layout::jp106, 0x09, 0x009}, {Layout::jp106, 0x08, 0x008},
        {Layout::jp106, 0x1B, 0x01B}, {Layout::jp106, 0x01, 0x241}, {Layout::jp106, 0x0A, 0x24A},
        {Layout::jp106, 0x1A, 0x25A}, {Layout::us101, 0x0D, 0x00D}, {Layout::us101, 0x03, 0x243},
        // typed by no key
        {Layout::jp106, 0xB1, 0xFFFF}, {Layout::us101, 0xB1, 0xFFFF}, {Layout::jp106, 0x100, 0xFFFF},
    };
    for (Layout l : {Layout::jp106, Layout::us101}) {
        // The layout is fixed when the desktop boots, so the outer loop goes over layouts and
        // boots once for each instead of once per case.
        boot(l);
        for (const ScanCase& c : cases) {
            if (c.layout != l) continue;
            EXPECT_EQ(VkKeyScan(c.ch), c.expected)
                << "char 0x" << std::hex << c.ch << " on " << (l == Layout::jp106 ? "jp106" : "us101");
        }
    }
}

TEST_F(Desk, KeypadKeysHaveScanCodesOfTheirOwn) {
    // One variable is filled again and again. Each lookup is asserted before k is read, or a
    // failed one would be judged by the key before it.
    emu::LayoutKey k{};
    ASSERT_TRUE(emu::layoutKey(VK_NUMPAD0, &k));
    EXPECT_EQ(k.scanCode, 0x52);
    ASSERT_TRUE(emu::layoutKey(VK_MULTIPLY, &k));
    EXPECT_EQ(k.scanCode, 0x37);
    ASSERT_TRUE(emu::layoutKey(VK_DIVIDE, &k));
    EXPECT_EQ(k.scanCode, 0x35);
    // The main '/' key has scan code 0x35 too; the extended flag tells the two apart.
    EXPECT_TRUE(k.extended);
    ASSERT_TRUE(emu::layoutKey(VK_ESCAPE, &k));
    EXPECT_EQ(k.scanCode, 1);
    ASSERT_TRUE(emu::layoutKey(VK_RETURN, &k));   // the main Enter comes first
    EXPECT_EQ(k.scanCode, 0x1C);
    EXPECT_FALSE(k.extended);
    ASSERT_TRUE(emu::layoutKey(VK_LEFT, &k));
    EXPECT_EQ(k.scanCode, 0x4B);
    // The 4 on the keypad shares 0x4B in the same way, so Left must be marked as extended.
    EXPECT_TRUE(k.extended);
    EXPECT_FALSE(emu::layoutKey(0xFF, &k));

    BYTE shift = 0;
    // Key 0xBA with Shift is the jp106 answer, the 0x1BA of the table above split into key and
    // shift state.
    ASSERT_TRUE(emu::keyForChar('*', &k, &shift));
    EXPECT_EQ(k.vk, 0xBA);
    EXPECT_EQ(k.scanCode, 0x28);
    EXPECT_EQ(shift, 1);
    // 0xB1, a half-width katakana, is typed by no key, just as VkKeyScan answers 0xFFFF for it.
    EXPECT_FALSE(emu::keyForChar(0xB1, &k, &shift));
}

// TranslateMessage from the keyboard state at the moment it is called.
struct CharCase {
    emu::Layout layout;
    // Shift, Ctrl and Alt are keys held down, while caps is a lock that is switched on.
    bool shift, ctrl, caps, alt;
    WORD vk;
    int expected;   // -1: no character
};

TEST_F(Desk, TranslateMessageMakesTheLayoutsCharacters) {
    using emu::Layout;
    // Caps Lock reverses Shift for letters, so both together give 'a', and it leaves the digit 1
    // alone. Ctrl keeps the low five bits of the character: 'Z' is 0x5A and becomes 0x1A, '[' is
    // 0x5B and becomes 0x1B. Alt alone still gives 'f', but Ctrl with Alt gives nothing.
    const CharCase cases[] = {
        {Layout::jp106, false, false, false, false, 'A', 'a'},
        {Layout::jp106, true, false, false, false, 'A', 'A'},
        {Layout::jp106, false, false, true, false, 'A', 'A'},
        {Layout::jp106, true, false, true, false, 'A', 'a'},
        {Layout::jp106, false, true, false, false, 'A', 0x01},
        {Layout::jp106, true, true, false, false, 'Z', 0x1A},
        {Layout::jp106, false, false, true, false, '1', '1'},
        {Layout::jp106, true, false, false, false, '2', '"'},
        {Layout::jp106, false, false, false, false, 0xBA, ':'},
        {Layout::jp106, true, false, false, false, 0xBA, '*'},
        {Layout::jp106, true, false, false, false, 0xBB, '+'},
        {Layout::jp106, false, false, false, false, 0xC0, '@'},
        {Layout::jp106, true, false, false, false, 0xE2, '_'},
        {Layout::jp106, false, true, false, false, 0xDB, 0x1B},
        {Layout::jp106, false, false, false, false, VK_MULTIPLY, '*'},
        {Layout::jp106, false, false, false, false, VK_RETURN, 0x0D},
        {Layout::jp106, false, false, false, false, VK_LEFT, -1},
        {Layout::jp106, false, false, false, true, 'F', 'f'},
        {Layout::jp106, false, true, false, true, 'F', -1},
        {Layout::us101, true, false, false, false, '2', '@'},
        {Layout::us101, true, false, false, false, '8', '*'},
        {Layout::us101, false, false, false, false, 0xBA, ';'},
        {Layout::us101, true, false, false, false, 0xBA, ':'},
        {Layout::us101, true, false, false, false, 0xBD, '_'},
        {Layout::us101, false, false, true, false, 'Q', 'Q'},
        {Layout::us101, false, true, false, false, 'C', 0x03},
    };
    WNDCLASS wc{};
    for (Layout l : {Layout::jp106, Layout::us101}) {
        boot(l);
        wc.lpfnWndProc = echoProc;
        wc.lpszClassName = "Echo";
        // Class and window belong to the desktop just booted, so they are made anew for each
        // layout.
        ASSERT_TRUE(RegisterClass(&wc));
        HWND h = CreateWindow("Echo", "", 0, 0, 0, 10, 10, 0, 0, 0, nullptr);
        ASSERT_TRUE(h);
        for (const CharCase& c : cases) {
            if (c.layout != l) continue;
            // A fresh, zeroed state per case keeps the keys held in one case from leaking into the
            // next.
            BYTE st[256] = {};
            if (c.shift) st[VK_SHIFT] = 0x80;
            if (c.ctrl) st[VK_CONTROL] = 0x80;
            if (c.alt) st[VK_MENU] = 0x80;
            // A toggle is the low bit of its entry; a key held down is the high bit, 0x80.
            if (c.caps) st[VK_CAPITAL] = 0x01;
            SetKeyboardState(st);
            // The two values differ in bit 29, which says that Alt is held. The rest is a repeat
            // count of 1 and one scan code for all cases, so the character must come from the
            // virtual key and the layout.
            LPARAM lp = c.alt ? 0x20210001 : 0x00210001;
            MSG key{h, static_cast<UINT>(c.alt ? WM_SYSKEYDOWN : WM_KEYDOWN), c.vk, lp, 0, {}};
            // The answer itself says whether a character message was made.
            EXPECT_EQ(TranslateMessage(&key), c.expected >= 0) << "vk 0x" << std::hex << c.vk;
            MSG got{};
            // Taking the message out leaves the queue empty, so the next case cannot find this
            // one's character.
            bool any = PeekMessage(&got, 0, 0, 0, PM_REMOVE);
            if (c.expected < 0) {
                EXPECT_FALSE(any) << "vk 0x" << std::hex << c.vk;
                // No message was made, so there is nothing for the checks below to read.
                continue;
            }
            ASSERT_TRUE(any) << "vk 0x" << std::hex << c.vk;
            EXPECT_EQ(got.message, c.alt ? WM_SYSCHAR : WM_CHAR);
            EXPECT_EQ(got.wParam, c.expected) << "vk 0x" << std::hex << c.vk;
            EXPECT_EQ(got.lParam, lp);
            EXPECT_EQ(got.hwnd, h);
        }
    }
}

}  // namespace
}  // namespace usertest

namespace usertest {
namespace {

// The input listener hears every key, string and button given the desktop,
// as it is queued, with its time; and nothing once the desktop is booted anew.
TEST_F(Desk, TheInputListenerHearsWhatEntersTheDesktop) {
    HINSTANCE echo = startEcho();
    // The program's start is played out before the listener is set, so that only the input below
    // is heard.
    emu::runUntilIdle();
    HWND w = mainWindow(echo);
    ASSERT_NE(w, 0);
    std::vector<emu::InputNote> heard;
    // The listener holds heard by reference, so the vector has to live as long as the listener is
    // set; the boot further down removes it.
    emu::onInput([&](const emu::InputNote& n) { heard.push_back(n); });
    const uint32_t t0 = emu::now();
    emu::keyDown('A');
    emu::keyRepeat('A');
    emu::keyUp('A');
    emu::imeCommit("\x82\xa0");
    RECT r{};
    GetWindowRect(w, &r);
    emu::mouseButton(POINT{static_cast<int16_t>(r.left + 20), static_cast<int16_t>(r.top + 40)}, true, true);
    emu::runUntilIdle();
    using K = emu::InputNote::Kind;
    // A repeated key counts as down and repeat together. Strings and mouse buttons carry no
    // virtual key, so their vk is 0.
    struct Want {
        K kind;
        bool down, repeat;
        WORD vk;
    } want[] = {{K::key, true, false, 'A'}, {K::key, true, true, 'A'}, {K::key, false, false, 'A'},
                {K::text, false, false, 0}, {K::mouse, true, false, 0}};
    // The loop indexes both lists, so their lengths must agree first; it also shows that the mouse
    // press brought no extra note.
    ASSERT_EQ(heard.size(), std::size(want));
    for (size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].kind, want[i].kind) << i;
        EXPECT_EQ(heard[i].down, want[i].down) << i;
        EXPECT_EQ(heard[i].repeat, want[i].repeat) << i;
        EXPECT_EQ(heard[i].vk, want[i].vk) << i;
        // Times may be equal but never run backwards; the first is measured against the clock
        // before any input.
        EXPECT_GE(heard[i].time, i ? heard[i - 1].time : t0) << i;
    }
    EXPECT_EQ(heard[3].text, "\x82\xa0");
    EXPECT_GT(heard[2].time, heard[0].time);   // each key moves the clock by the key step

    boot(emu::Layout::jp106);
    // Emptied after the boot, so whatever is found below can only come from the 'B'.
    heard.clear();
    emu::keyDown('B');
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace usertest
