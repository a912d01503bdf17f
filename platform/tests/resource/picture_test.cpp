// Cursors and icons: the system's, by their IDC_ and IDI_ numbers, and a
// program's own by name or number, each a 32 x 32 picture.
#include "gdi/image.h"
#include "resdesk.h"

namespace restest {
namespace {

// Looks up cursors and icons through LoadCursor and LoadIcon on the desktop that ResDesk boots for
// each test. Instance 0 stands for the system's pictures, app_ for a program with pictures of its
// own and bare_ for one without. A handle that is found goes to emu::pictureName for its name and
// to emu::gdi::image for its size, hot spot and pixels, which lie row by row, so column x of row y
// is at y * 32 + x.
class Pictures : public ResDesk {};

TEST_F(Pictures, SystemCursorsHaveTheirNamesSizesAndHotSpots) {
    struct Case {
        LPCSTR id;
        const char* name;
        int hotX, hotY;
    } cases[] = {
        {IDC_ARROW, "IDC_ARROW", 0, 0},         {IDC_IBEAM, "IDC_IBEAM", 16, 16},
        {IDC_WAIT, "IDC_WAIT", 16, 16},         {IDC_CROSS, "IDC_CROSS", 16, 16},
        {IDC_SIZEWE, "IDC_SIZEWE", 16, 16},     {IDC_SIZENS, "IDC_SIZENS", 16, 16},
        {IDC_SIZE, "IDC_SIZE", 16, 16},         {IDC_UPARROW, "IDC_UPARROW", 16, 0},
        {IDC_SIZENWSE, "IDC_SIZENWSE", 16, 16}, {IDC_SIZENESW, "IDC_SIZENESW", 16, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HCURSOR h = LoadCursor(0, c.id);
        ASSERT_NE(h, 0);
        EXPECT_EQ(LoadCursor(0, c.id), h);  // one shared picture
        EXPECT_EQ(emu::pictureName(h), c.name);
        const emu::gdi::Image* img = emu::gdi::image(h);
        // A null image has to end the test here, since the lines below read through the pointer.
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->width, 32);
        EXPECT_EQ(img->height, 32);
        EXPECT_EQ(img->pixels.size(), 32u * 32u);
        EXPECT_EQ(img->hotX, c.hotX);
        EXPECT_EQ(img->hotY, c.hotY);
    }
    // The arrow's tip is its hot spot; the I-beam inverts what lies below.
    EXPECT_TRUE(emu::gdi::opaquePixel(emu::gdi::image(LoadCursor(0, IDC_ARROW))->pixels[0]));
    const emu::gdi::Image* beam = emu::gdi::image(LoadCursor(0, IDC_IBEAM));
    // Row 16, column 16 is index 528, the beam's own hot spot; the corner at index 0 stays 0,
    // which is transparent.
    EXPECT_EQ(beam->pixels[16 * 32 + 16], emu::gdi::kInvertPixel);
    EXPECT_EQ(beam->pixels[0], 0u);
    EXPECT_NE(LoadCursor(0, IDC_ARROW), LoadCursor(0, IDC_WAIT));
}

TEST_F(Pictures, SystemIconsAreFoundByTheirNumbers) {
    // Spelling out std::pair in the first element gives the list its type; the bare braces after
    // it are converted to that type.
    for (auto [id, name] : {std::pair{IDI_HAND, "IDI_HAND"},
                            {IDI_QUESTION, "IDI_QUESTION"},
                            {IDI_EXCLAMATION, "IDI_EXCLAMATION"},
                            {IDI_ASTERISK, "IDI_ASTERISK"},
                            {IDI_APPLICATION, "IDI_APPLICATION"}}) {
        HICON h = LoadIcon(0, id);
        ASSERT_NE(h, 0) << name;
        EXPECT_EQ(emu::pictureName(h), name);
        EXPECT_EQ(emu::gdi::image(h)->width, 32);
        EXPECT_EQ(emu::gdi::image(h)->hotX, 0);
    }
    // The numbers of cursors and icons overlap; the type keeps them apart.
    EXPECT_NE(LoadIcon(0, IDI_APPLICATION), LoadCursor(0, IDC_ARROW));
    // A number that is no system icon's gives 0 and no substitute picture.
    EXPECT_EQ(LoadIcon(0, MAKEINTRESOURCE(1)), 0);
}

TEST_F(Pictures, AProgramsOwnCursorAndIcons) {
    HCURSOR move = LoadCursor(app_, "CLISTBOX_MOVE");
    ASSERT_NE(move, 0);
    // Names match without regard to case, and both spellings give the same handle.
    EXPECT_EQ(LoadCursor(app_, "clistbox_move"), move);
    EXPECT_EQ(emu::pictureName(move), "CLISTBOX_MOVE");
    const emu::gdi::Image* img = emu::gdi::image(move);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->width, 32);
    EXPECT_EQ(img->height, 32);
    EXPECT_EQ(img->hotX, 16);
    EXPECT_EQ(img->hotY, 16);
    EXPECT_EQ(img->pixels[0], 0u);                      // transparent corner
    // Row 3, column 13 is index 109. The top byte FF marks an opaque pixel, so this is solid
    // black, unlike the 0 of the corner.
    EXPECT_EQ(img->pixels[3 * 32 + 13], 0xFF000000u);   // the outline of a finger
    EXPECT_EQ(img->pixels[20 * 32 + 12], 0xFFFFFFFFu);  // the palm

    HICON icon = LoadIcon(app_, "ICON_1");
    ASSERT_NE(icon, 0);
    EXPECT_EQ(emu::pictureName(icon), "ICON_1");
    EXPECT_EQ(emu::gdi::image(icon)->pixels[4 * 32 + 4], 0xFF0000FFu);
    HICON seven = LoadIcon(app_, MAKEINTRESOURCE(7));
    ASSERT_NE(seven, 0);
    // A string of '#' and digits is read as the number, so "#7" and MAKEINTRESOURCE(7) reach one
    // icon, and its name is given in that form.
    EXPECT_EQ(LoadIcon(app_, "#7"), seven);
    EXPECT_EQ(emu::pictureName(seven), "#7");
    // Index 31 is the last pixel of the top row.
    EXPECT_EQ(emu::gdi::image(seven)->pixels[31], 0xFFFF0000u);
}

TEST_F(Pictures, UnknownPicturesGiveNone) {
    EXPECT_EQ(LoadCursor(app_, "NONE"), 0);
    EXPECT_EQ(LoadCursor(app_, "ICON_1"), 0);  // an icon, not a cursor
    EXPECT_EQ(LoadIcon(app_, "CLISTBOX_MOVE"), 0);
    EXPECT_EQ(LoadCursor(app_, IDC_ARROW), 0);  // a program holds no system cursor
    EXPECT_EQ(LoadCursor(bare_, "CLISTBOX_MOVE"), 0);
    // Instance 0 searches the system's pictures and does not go on to those of running programs.
    EXPECT_EQ(LoadCursor(0, "CLISTBOX_MOVE"), 0);
    EXPECT_EQ(LoadIcon(app_, MAKEINTRESOURCE(8)), 0);
    // The null handle is a valid question with an empty answer.
    EXPECT_EQ(emu::pictureName(0), "");
}

}  // namespace
}  // namespace restest
