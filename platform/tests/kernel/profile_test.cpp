/*
 * Checks reading and writing of INI files through the private profile calls. A test usually puts a
 * file on the host side or writes one through the API, then compares either the values read back
 * or the exact bytes of the file. The byte comparisons matter because a write must keep the lines
 * it was not asked to change. Injected write and sync failures show that the old file survives
 * whole and that no scratch file remains.
 */
#include <cstring>
#include <string>

#include "fixture.h"

namespace {

using Profile = KernelTest;

// A name without a directory is looked up in the Windows directory, so the host file is
// C/WINDOWS/SWIVEL.INI.
const char ini[] = "SWIVEL.INI";

// The size includes the closing NUL, so a size of 5 returns at most four characters. The buffer
// starts full of '#', so finding a NUL at the returned count proves that the call wrote it there.
std::string read(const char* section, const char* key, const char* def, int size = 64,
                 const char* file = ini) {
    std::string buf(static_cast<size_t>(size), '#');
    int n = GetPrivateProfileString(section, key, def, buf.data(), size, file);
    EXPECT_EQ(buf[static_cast<size_t>(n)], '\0');
    return buf.substr(0, static_cast<size_t>(n));
}

TEST_F(Profile, DefaultsWhenFileSectionOrKeyIsMissing) {
    // This has to run before put(), while no file exists.
    EXPECT_EQ(read("SWIVEL", "x", "dflt"), "dflt") << "no file";
    put(c("WINDOWS/SWIVEL.INI"), "[OTHER]\r\nx=1\r\n[SWIVEL]\r\ny=2\r\n");
    struct Case {
        const char *section, *key, *def, *want;
    } cases[] = {
        {"MISSING", "x", "d", "d"},
        {"SWIVEL", "x", "d", "d"},
        {"SWIVEL", "x", nullptr, ""},
        {"SWIVEL", "y", "d", "2"},
        {"other", "X", "d", "1"},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(std::string(t.section) + "/" + t.key);
        EXPECT_EQ(read(t.section, t.key, t.def), t.want);
    }
    EXPECT_EQ(read("SWIVEL", "x", "longdefault", 5), "long") << "cut to the buffer";
    EXPECT_EQ(GetPrivateProfileInt("SWIVEL", "x", 42, ini), 42u);
    // The default passes through unchanged, so -1 comes back as the largest UINT.
    EXPECT_EQ(GetPrivateProfileInt("NONE", "x", -1, ini), static_cast<UINT>(-1));
}

TEST_F(Profile, SectionsAndKeysIgnoreCaseAndBlanks) {
    // Blanks around the section line, the key and the value are dropped, while the one inside
    // "some value" stays. The 0x5C bytes in the last value are second bytes of characters, not
    // backslashes.
    put(c("WINDOWS/swivel.ini"), "; settings\r\n [Swivel] \r\n  KeyOne = some value \r\nkeytwo=\x83\x5C\x95\x5C\r\n");
    EXPECT_EQ(read("SWIVEL", "KEYONE", ""), "some value");
    EXPECT_EQ(read("swivel", "keyone", ""), "some value");
    EXPECT_EQ(read("SWIVEL", "KeyTwo", ""), "\x83\x5C\x95\x5C") << "code page 932 bytes as they are";
    EXPECT_EQ(read("SWIVEL", "KEYONE", "", 5), "some");
    EXPECT_EQ(read("SWIVEL", "; settings", "none"), "none") << "a comment is no key";
}

TEST_F(Profile, WriteCreatesFileAndSectionInTheWindowsDirectory) {
    ASSERT_TRUE(WritePrivateProfileString("SWIVEL", "defFile", "C:\\SWIVEL\\SWIVEL.DEF", ini));
    ASSERT_TRUE(WritePrivateProfileString("SWIVEL", "run", "1", ini));
    ASSERT_TRUE(WritePrivateProfileString("Other", "k", "\x83\x5C", ini));
    // Both keys of the first section stay together, and a new section is set off from the text
    // before it by a blank line.
    EXPECT_EQ(get(c("WINDOWS/SWIVEL.INI")),
              "[SWIVEL]\r\ndefFile=C:\\SWIVEL\\SWIVEL.DEF\r\nrun=1\r\n\r\n[Other]\r\nk=\x83\x5C\r\n");
    EXPECT_EQ(names(c("WINDOWS")), std::set<std::string>{"SWIVEL.INI"}) << "no scratch file left";
    EXPECT_EQ(read("swivel", "DEFFILE", ""), "C:\\SWIVEL\\SWIVEL.DEF");
    // A name with a directory is taken as it is.
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "v", "C:\\APPS\\..\\MY.INI"));
    // No APPS folder exists, so the ".." has to be resolved in the path text and not by walking
    // the disk.
    EXPECT_EQ(get(c("MY.INI")), "[S]\r\nk=v\r\n");
}

// Contains what a careless rewrite would lose: comments outside and inside a section, a line
// without an equals sign, and blank lines between sections.
const std::string sample =
    "; comment at the top\r\n"
    "[First]\r\n"
    "a=1\r\n"
    "noEquals\r\n"
    "b=2\r\n"
    "\r\n"
    "[SWIVEL]\r\n"
    "Keep=yes\r\n"
    "; comment inside\r\n"
    "Target=old\r\n"
    "\r\n"
    "[Last]\r\n"
    "z=26\r\n";

// A null value deletes the key and a null key deletes the whole section, while an empty value is
// stored as "k=". Replacing a line also takes over the caller's spelling, so "Target=old" becomes
// "TARGET=new". A deleted section takes its trailing blank line with it.
TEST_F(Profile, WritesKeepEveryOtherLine) {
    struct Case {
        const char* what;
        const char *section, *key, *value;
        std::string want;
    } cases[] = {
        {"replace", "swivel", "TARGET", "new",
         "; comment at the top\r\n[First]\r\na=1\r\nnoEquals\r\nb=2\r\n\r\n[SWIVEL]\r\nKeep=yes\r\n"
         "; comment inside\r\nTARGET=new\r\n\r\n[Last]\r\nz=26\r\n"},
        {"add to a section, before its blank line", "First", "c", "3",
         "; comment at the top\r\n[First]\r\na=1\r\nnoEquals\r\nb=2\r\nc=3\r\n\r\n[SWIVEL]\r\nKeep=yes\r\n"
         "; comment inside\r\nTarget=old\r\n\r\n[Last]\r\nz=26\r\n"},
        {"delete a key", "SWIVEL", "target", nullptr,
         "; comment at the top\r\n[First]\r\na=1\r\nnoEquals\r\nb=2\r\n\r\n[SWIVEL]\r\nKeep=yes\r\n"
         "; comment inside\r\n\r\n[Last]\r\nz=26\r\n"},
        {"delete a section", "first", nullptr, nullptr,
         "; comment at the top\r\n[SWIVEL]\r\nKeep=yes\r\n; comment inside\r\nTarget=old\r\n\r\n"
         "[Last]\r\nz=26\r\n"},
        {"new section at the end", "New", "k", "", sample + "\r\n[New]\r\nk=\r\n"},
        {"deleting a missing key changes nothing", "SWIVEL", "none", nullptr, sample},
        {"deleting a missing section changes nothing", "none", nullptr, nullptr, sample},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        // Restored for every case, so each expected text is one change away from the sample.
        put(c("WINDOWS/SWIVEL.INI"), sample);
        // Deleting something that is not there still succeeds.
        EXPECT_TRUE(WritePrivateProfileString(t.section, t.key, t.value, ini));
        EXPECT_EQ(get(c("WINDOWS/SWIVEL.INI")), t.want);
    }
    put(c("WINDOWS/SWIVEL.INI"), sample);
    ASSERT_TRUE(WritePrivateProfileString("SWIVEL", "Target", nullptr, ini));
    EXPECT_EQ(read("SWIVEL", "Target", "gone"), "gone");
    EXPECT_EQ(GetPrivateProfileInt("SWIVEL", "Target", 7, ini), 7u);
}

TEST_F(Profile, DeletingAKeyTakesEveryCopyInItsSectionAndNoneBeyond) {
    put(c("WINDOWS/SWIVEL.INI"), "[SWIVEL]\r\nTarget=1\r\nTarget=2\r\n[Last]\r\nTarget=3\r\n");
    ASSERT_TRUE(WritePrivateProfileString("SWIVEL", "target", nullptr, ini));
    // The search for copies must stop at the next section header, so the Target under [Last]
    // stays.
    EXPECT_EQ(get(c("WINDOWS/SWIVEL.INI")), "[SWIVEL]\r\n[Last]\r\nTarget=3\r\n");
}

TEST_F(Profile, BareLineFeedsAreWrittenBackAsCrLf) {
    put(c("WINDOWS/SWIVEL.INI"), "[S]\na=1\nb=2");
    ASSERT_TRUE(WritePrivateProfileString("S", "a", "9", ini));
    // Line ends are renewed on untouched lines too, and the last line gains the one it lacked.
    EXPECT_EQ(get(c("WINDOWS/SWIVEL.INI")), "[S]\r\na=9\r\nb=2\r\n");
}

TEST_F(Profile, ReadsLeadingNumbers) {
    struct Case {
        const char* value;
        UINT want;
    } cases[] = {
        {"12", 12}, {" 7x", 7}, {"0042", 42}, {"abc", 0}, {"", 0}, {"-3", static_cast<UINT>(-3)}, {"65535", 65535},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.value);
        ASSERT_TRUE(WritePrivateProfileString("N", "v", t.value, ini));
        // The default 99 must not appear: a key that exists without a leading number gives 0.
        // Leading blanks are skipped, " 7x" stops at the "x", and "0042" is read as decimal.
        EXPECT_EQ(GetPrivateProfileInt("n", "V", 99, ini), t.want);
    }
}

TEST_F(Profile, NullKeyListsTheKeysOfASection) {
    put(c("WINDOWS/SWIVEL.INI"), "[A]\r\nx=1\r\n;c\r\nLong=2\r\n[B]\r\ny=3\r\n");
    char buf[32];
    int n = GetPrivateProfileString("a", nullptr, "", buf, sizeof buf, ini);
    EXPECT_EQ(std::string(buf, static_cast<size_t>(n) + 1), std::string("x\0Long\0\0", 8));
    // "x" and "Long" with their NULs make 2 + 5 = 7. The extra NUL that ends the list is not
    // counted, so the comparison takes n + 1 bytes.
    EXPECT_EQ(n, 7);
    // Cut lists still end in two NULs.
    char small[5];
    n = GetPrivateProfileString("A", nullptr, "", small, sizeof small, ini);
    // A cut list returns the buffer size minus 2: three bytes of list, "x\0L", and then the two
    // NULs.
    EXPECT_EQ(n, 3);
    EXPECT_EQ(std::string(small, 5), std::string("x\0L\0\0", 5));
    n = GetPrivateProfileString("none", nullptr, "", buf, sizeof buf, ini);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(buf[0], '\0');
    // With a null section the names of the sections are listed instead: "A" and "B".
    n = GetPrivateProfileString(nullptr, nullptr, "", buf, sizeof buf, ini);
    EXPECT_EQ(std::string(buf, static_cast<size_t>(n) + 1), std::string("A\0B\0\0", 5));
}

TEST_F(Profile, ListThatFillsTheBufferExactlyIsCutSafely) {
    // "abc\0de\0" fills the 7 bytes before the closing NUL; "f" finds no room.
    put(c("WINDOWS/SWIVEL.INI"), "[abc]\r\n[de]\r\n[f]\r\n");
    // The call is told of 8 bytes; the 4 behind them are a guard that would show an overrun.
    char buf[8 + 4];
    std::memset(buf, '#', sizeof buf);
    int n = GetPrivateProfileString(nullptr, nullptr, "", buf, 8, ini);
    // The whole list would need 9 bytes before the closing NUL. Being cut, it returns 8 - 2 = 6,
    // although both complete names are there.
    EXPECT_EQ(n, 6);
    EXPECT_EQ(std::string(buf, 8), std::string("abc\0de\0\0", 8));
    EXPECT_EQ(std::string(buf + 8, 4), "####") << "nothing past the buffer";
}

TEST_F(Profile, AFailedWriteLeavesTheOldFileWhole) {
    put(c("WINDOWS/SWIVEL.INI"), sample);
    emu::kernel::failFileWrite(1);
    // The caller learns of the failure from the return value. The new text must not go straight
    // into the old file, or a failed write would leave it damaged.
    EXPECT_FALSE(WritePrivateProfileString("SWIVEL", "Target", "new", ini));
    EXPECT_EQ(get(c("WINDOWS/SWIVEL.INI")), sample);
    EXPECT_EQ(names(c("WINDOWS")), std::set<std::string>{"SWIVEL.INI"}) << "no partial file left";
    EXPECT_TRUE(WritePrivateProfileString("SWIVEL", "Target", "new", ini)) << "only one write failed";
    EXPECT_EQ(read("SWIVEL", "Target", ""), "new");
    // A sync to the disk that fails is a failed write too.
    emu::kernel::failFileSync(1);
    EXPECT_FALSE(WritePrivateProfileString("SWIVEL", "Target", "newer", ini));
    EXPECT_EQ(read("SWIVEL", "Target", ""), "new");
    EXPECT_EQ(names(c("WINDOWS")), std::set<std::string>{"SWIVEL.INI"});
    // A failure while creating a new file leaves no file at all.
    emu::kernel::failFileWrite(1);
    // Here no old file exists to fall back on, so the listing must not show FRESH.INI, not even
    // empty.
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", "FRESH.INI"));
    EXPECT_EQ(names(c("WINDOWS")), std::set<std::string>{"SWIVEL.INI"});
}

TEST_F(Profile, ReadOnlyFilesAndMissingDirectoriesRefuseWrites) {
    put(c("WINDOWS/SWIVEL.INI"), sample);
    ASSERT_EQ(dsetreadonly("C:\\WINDOWS\\SWIVEL.INI", TRUE), 0);
    EXPECT_FALSE(WritePrivateProfileString("SWIVEL", "Target", "new", ini));
    EXPECT_EQ(get(c("WINDOWS/SWIVEL.INI")), sample);
    EXPECT_EQ(read("SWIVEL", "Target", ""), "old") << "reading still works";
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", "C:\\NODIR\\X.INI"));
    // A refused write must not create the missing folder on its way.
    EXPECT_FALSE(std::filesystem::exists(c("NODIR")));
}

}  // namespace
