// LoadString and the generic lookups: by number and by name, cut to the
// buffer, and nothing for what a module does not hold.
#include <cstring>

#include "resdesk.h"
#include "resource/resources.h"

namespace restest {
namespace {

// Finds and reads a program's resources in the ways the platform offers: LoadString copies text
// into a caller's buffer, FindResource turns a name or number plus a type into a handle, and
// LoadResource with LockResource turn that handle into a pointer to the data. The same requests go
// to app_, which holds the resources, and to bare_, which holds none, to show that a lookup stays
// within its module.
class Strings : public ResDesk {};

TEST_F(Strings, LoadStringCutsToTheBufferAndAnswersTheLength) {
    // The size counts the closing NUL, the length does not. Size 3 leaves two bytes for "He". For
    // string 2, size 4 leaves three bytes, but the third would be the lead byte 8E without its
    // trail byte, so the copy ends after two.
    struct Case {
        UINT id;
        int size;
        int length;
        const char* text;
    } cases[] = {
        {1, 32, 5, "Hello"},
        {1, 6, 5, "Hello"},  // exactly fits with its NUL
        {1, 3, 2, "He"},
        {1, 1, 0, ""},
        {2, 32, 4, "\x95\x5C\x8E\xA6"},  // a trail byte 5C stays a character
        {2, 4, 2, "\x95\x5C"},
        {2, 2, 0, ""},   // never half a double-byte character
        {3, 32, 0, ""},  // an empty string
        {4, 32, 0, ""},  // no such string
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " size " << c.size);
        char buf[32];
        // With the whole buffer set to 'Z', the byte at buf[c.size] shows whether the copy ran
        // past its limit. At size 32 that byte lies outside buf, hence the condition below.
        std::memset(buf, 'Z', sizeof buf);
        EXPECT_EQ(LoadString(app_, c.id, buf, c.size), c.length);
        EXPECT_STREQ(buf, c.text);
        if (c.size < 32) {
            EXPECT_EQ(buf[c.size], 'Z') << "wrote past the buffer";
        }
    }
    char buf[8] = "keep";
    // Size 0 has no room even for a NUL, so the buffer keeps its text; with room, a string that is
    // not found empties it.
    EXPECT_EQ(LoadString(app_, 1, buf, 0), 0);
    EXPECT_STREQ(buf, "keep");
    EXPECT_EQ(LoadString(bare_, 1, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(LoadString(0x7777, 1, buf, sizeof buf), 0);  // no such instance
}

TEST_F(Strings, ResourcesAreFoundByNumberAndByNameWithoutRegardToCase) {
    EXPECT_NE(FindResource(app_, MAKEINTRESOURCE(300), RT_MENU), 0);
    EXPECT_NE(FindResource(app_, "#300", RT_MENU), 0);
    EXPECT_EQ(FindResource(app_, "#300", RT_MENU),
              FindResource(app_, MAKEINTRESOURCE(300), RT_MENU));
    EXPECT_NE(FindResource(app_, "main", RT_MENU), 0);
    EXPECT_EQ(FindResource(app_, "main", RT_MENU), FindResource(app_, "MAIN", RT_MENU));
    EXPECT_EQ(FindResource(app_, "300", RT_MENU), 0);  // a name, not the number
    EXPECT_EQ(FindResource(app_, MAKEINTRESOURCE(301), RT_MENU), 0);
    EXPECT_EQ(FindResource(app_, MAKEINTRESOURCE(300), RT_DIALOG), 0);  // another type
    EXPECT_EQ(FindResource(app_, "ICON_1", RT_CURSOR), 0);
    EXPECT_EQ(FindResource(bare_, MAKEINTRESOURCE(300), RT_MENU), 0);
    // After '#' the whole rest must be a number other than zero: "#30x" is not cut down to 30.
    EXPECT_EQ(FindResource(app_, "#0", RT_MENU), 0);
    EXPECT_EQ(FindResource(app_, "#30x", RT_MENU), 0);
    EXPECT_EQ(FindResource(app_, nullptr, RT_MENU), 0);
}

TEST_F(Strings, TheDialogTemplateHoldsItsControlsInDialogUnits) {
    HRSRC found = FindResource(app_, MAKEINTRESOURCE(500), RT_DIALOG);
    ASSERT_NE(found, 0);
    const auto* d =
        static_cast<const emu::res::DialogTemplate*>(LockResource(LoadResource(app_, found)));
    ASSERT_NE(d, nullptr);
    // Both ways lead to the same template in memory, not to two copies.
    EXPECT_EQ(d, emu::res::findDialog(app_, MAKEINTRESOURCE(500)));
    EXPECT_STREQ(d->caption, "");
    EXPECT_STREQ(d->fontName, "System");
    EXPECT_EQ(d->fontSize, 8);
    EXPECT_EQ(d->style, WS_POPUP | WS_CAPTION);
    EXPECT_EQ(d->x, 4);
    EXPECT_EQ(d->y, 12);
    EXPECT_EQ(d->cx, 63);
    EXPECT_EQ(d->cy, 51);
    // The checks below index controls 0 to 4, so a wrong count must stop the test first.
    ASSERT_EQ(d->controlCount, 5);
    const emu::res::ControlTemplate& button = d->controls[0];
    EXPECT_STREQ(button.className, "BUTTON");
    EXPECT_STREQ(button.text, "\xBD\xCD\xDF\xB0\xBD \xB7\xB0");  // half-width katakana
    EXPECT_EQ(button.id, 501);
    EXPECT_EQ(button.style, WS_CHILD | WS_VISIBLE | 0x00010000u);  // WS_TABSTOP
    EXPECT_EQ(button.x, 10);
    EXPECT_EQ(button.cy, 10);
    EXPECT_EQ(d->controls[1].style, WS_CHILD | WS_VISIBLE | WS_BORDER | 0x00010000u);
    // Control ids are signed: -1 comes back as it is, not as 65535.
    EXPECT_EQ(d->controls[2].id, -1);
    EXPECT_STREQ(d->controls[3].text, "\x95\x62");  // 秒
    EXPECT_EQ(d->controls[4].id, 503);
    EXPECT_EQ(emu::res::findDialog(bare_, MAKEINTRESOURCE(500)), nullptr);
    // Null handles pass through both calls as null, so a failed FindResource can be carried down
    // the chain.
    EXPECT_EQ(LockResource(0), nullptr);
    EXPECT_EQ(LoadResource(app_, 0), 0);
}

}  // namespace
}  // namespace restest
