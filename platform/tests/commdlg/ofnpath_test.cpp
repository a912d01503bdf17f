// The file dialogs' reading of what the user types and their writing of the
// result into the record, apart from the window.
#include <gtest/gtest.h>

#include "commdlg/ofnpath.h"

namespace {

using namespace emu::commdlg;

// Runs the path functions on plain strings and records, with no desktop or dialog. Typed text is
// joined to a folder and made a full path in capitals with 8.3 names, a default extension is added
// where there is none, and storeResult writes the path, title and offsets into the record.
// Positions and lengths are counted in bytes, while double-byte characters are stepped over whole.
// Bad input is reported through the return value.
TEST(OfnPath, FullPathsAreReadAsDosReadsThem) {
    struct Case {
        const char* dir;
        const char* typed;
        bool ok;
        const char* full;
    };
    // A drive letter alone means the given folder if it is on that drive, so c:y.def lands in
    // C:\SWIVEL, and the root otherwise, so d:z gives D:\Z.
    const Case cases[] = {
        {"C:\\SWIVEL", "a.def", true, "C:\\SWIVEL\\A.DEF"},
        {"C:\\SWIVEL", "  a.def  ", true, "C:\\SWIVEL\\A.DEF"},
        {"C:\\SWIVEL", "..\\apps\\b.txt", true, "C:\\APPS\\B.TXT"},
        {"C:\\SWIVEL", "\\windows\\x", true, "C:\\WINDOWS\\X"},
        {"C:\\SWIVEL", "c:y.def", true, "C:\\SWIVEL\\Y.DEF"},
        {"C:\\SWIVEL", "c:\\", true, "C:\\"},
        {"C:\\SWIVEL", "d:z", true, "D:\\Z"},
        {"C:\\", "..", false, ""},
        {"C:\\SWIVEL", ".\\sub\\.\\f", true, "C:\\SWIVEL\\SUB\\F"},
        {"C:\\SWIVEL", "toolongname.def", false, ""},
        {"C:\\SWIVEL", "a.defx", false, ""},
        {"C:\\SWIVEL", "a b.def", false, ""},
        {"C:\\SWIVEL", "a|b", false, ""},
        {"C:\\SWIVEL", "*.def", false, ""},   // no wildcards where a file is meant
        {"C:\\SWIVEL", "", false, ""},
    };
    for (const Case& c : cases) {
        std::string out;
        SCOPED_TRACE(c.typed);
        // The result is compared only for rows that succeed, so the empty path in a failing row is
        // never read.
        ASSERT_EQ(fullPath(c.dir, c.typed, false, &out), c.ok);
        if (c.ok) {
            EXPECT_EQ(out, c.full);
        }
    }
    std::string out;
    // The true argument allows wildcards, and the ".." before them is still resolved: one step up
    // from C:\SWIVEL is C:\.
    ASSERT_TRUE(fullPath("C:\\SWIVEL", "..\\*.d?f", true, &out));
    EXPECT_EQ(out, "C:\\*.D?F");
    EXPECT_FALSE(fullPath("C:\\SWIVEL", "*\\a.def", true, &out)) << "wildcards only in the last part";
}

TEST(OfnPath, ADoubleByteTrailOf5CIsNoSeparator) {
    // "表" is 0x95 0x5C, "ソ" 0x83 0x5C: both end in the byte of '\'.
    const std::string hyou = "\x95\x5C", so = "\x83\x5C";
    std::string out;
    ASSERT_TRUE(fullPath("C:\\" + hyou, so + ".def", false, &out));
    EXPECT_EQ(out, "C:\\" + hyou + "\\" + so + ".DEF");
    // The name's lead byte is at 6 and its trail 0x5C at 7. A plain search for the last backslash
    // byte would stop there and answer 8.
    EXPECT_EQ(nameStart(out), 6u);
    EXPECT_EQ(folderOf(out), "C:\\" + hyou);
    EXPECT_EQ(extensionStart("C:\\" + so), 5u) << "no extension: at the end";
    // The limit of eight counts bytes, so four double-byte characters fill the name and one more
    // letter is too many.
    EXPECT_TRUE(validName(hyou + hyou + hyou + hyou, false)) << "8 bytes";
    EXPECT_FALSE(validName(hyou + hyou + hyou + hyou + "A", false));
    EXPECT_FALSE(validName(std::string("AB\x95"), false)) << "a lead byte without its trail";
}

TEST(OfnPath, DefaultExtensions) {
    EXPECT_EQ(withDefaultExtension("C:\\A", "def"), "C:\\A.DEF");
    EXPECT_EQ(withDefaultExtension("C:\\A", ".txt"), "C:\\A.TXT");
    EXPECT_EQ(withDefaultExtension("C:\\A", "longer"), "C:\\A.LON");
    EXPECT_EQ(withDefaultExtension("C:\\A.X", "def"), "C:\\A.X");
    // The closing dot is removed as well, so the result is C:\A.
    EXPECT_EQ(withDefaultExtension("C:\\A.", "def"), "C:\\A") << "a name ending in '.' wants none";
    EXPECT_EQ(withDefaultExtension("C:\\A", nullptr), "C:\\A");
    // Only a dot in the last part counts as an extension; the one in DIR.X does not.
    EXPECT_EQ(withDefaultExtension("C:\\DIR.X\\A", "def"), "C:\\DIR.X\\A.DEF");
}

TEST(OfnPath, FiltersArePairsUpToTheEmptyString) {
    // The two NULs after *.doc leave an empty string where the next description would be, and
    // reading stops there.
    const char filter[] = "Key sets (*.def)\0*.def\0Texts\0*.txt; *.doc\0\0Ignored\0*.*\0";
    std::vector<FileType> t = parseFilter(filter);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].description, "Key sets (*.def)");
    EXPECT_EQ(t[1].patterns, "*.txt; *.doc");
    EXPECT_EQ(splitPatterns(t[1].patterns), (std::vector<std::string>{"*.txt", "*.doc"}));
    EXPECT_EQ(splitPatterns(" ;*.a;; "), std::vector<std::string>{"*.a"});
    EXPECT_TRUE(parseFilter(nullptr).empty());
    // The written NUL ends the description and the literal's own NUL leaves an empty pattern, so
    // no pair is made.
    EXPECT_TRUE(parseFilter("Lonely description\0").empty()) << "a description without its pattern";
}

TEST(OfnPath, TheResultGoesIntoTheRecordWithItsOffsets) {
    char file[32] = "unchanged", title[16] = "";
    OPENFILENAME o{};
    o.lpstrFile = file;
    o.nMaxFile = sizeof file;
    o.lpstrFileTitle = title;
    o.nMaxFileTitle = sizeof title;
    ASSERT_EQ(storeResult(&o, "C:\\SWIVEL\\SWIVEL.DEF"), 0u);
    EXPECT_STREQ(file, "C:\\SWIVEL\\SWIVEL.DEF");
    EXPECT_STREQ(title, "SWIVEL.DEF");
    EXPECT_EQ(o.nFileOffset, 10u);
    EXPECT_EQ(o.nFileExtension, 17u);
    ASSERT_EQ(storeResult(&o, "C:\\README"), 0u);
    EXPECT_EQ(o.nFileExtension, 9u) << "at the NUL without an extension";
}

TEST(OfnPath, ABufferTooSmallGetsOnlyTheSizeItNeeds) {
    const std::string path = "C:\\SWIVEL\\SWIVEL.DEF";   // 20 bytes and the NUL
    char file[8] = "keep", title[16] = "title";
    OPENFILENAME o{};
    o.lpstrFile = file;
    o.nMaxFile = sizeof file;
    o.lpstrFileTitle = title;
    o.nMaxFileTitle = sizeof title;
    // 77 is a marker: it is still there afterwards only if the failing call leaves the offsets
    // alone.
    o.nFileOffset = 77;
    EXPECT_EQ(storeResult(&o, path), FNERR_BUFFERTOOSMALL);
    EXPECT_EQ(static_cast<unsigned char>(file[0]) | (static_cast<unsigned char>(file[1]) << 8), 21);
    EXPECT_STREQ(title, "title") << "nothing else written";
    EXPECT_EQ(o.nFileOffset, 77u);
    // A title buffer too small fails the same way, the path's buffer untouched.
    char big[64] = "keep";
    char small[4] = "abc";
    o.lpstrFile = big;
    o.nMaxFile = sizeof big;
    o.lpstrFileTitle = small;
    o.nMaxFileTitle = sizeof small;
    EXPECT_EQ(storeResult(&o, path), FNERR_BUFFERTOOSMALL);
    EXPECT_STREQ(big, "keep");
    // SWIVEL.DEF and its NUL need 11 bytes, written low byte first into the title buffer. Its size
    // must be checked before the path is copied, or big would have changed.
    EXPECT_EQ(small[0], 11);
    EXPECT_EQ(small[1], 0);
}

}  // namespace
