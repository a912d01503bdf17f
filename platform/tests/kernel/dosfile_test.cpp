/*
 * Checks how DOS paths map to host files and how the DOS file calls read, write, rename and
 * replace those files. Both suites run on the KernelTest fixture, so every test starts with a
 * fresh root. put() and get() touch the host files directly while the d... calls reach the same
 * files by DOS names, and comparing the two sides shows which bytes really got to the disk.
 * derrno() gives the reason after a failed call, and the emu::kernel::fail... calls make a coming
 * write, sync or replacement fail on demand.
 */
#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "fixture.h"

namespace {

using DosPath = KernelTest;
using DosFile = KernelTest;

// Reads in pieces of seven bytes, so longer contents cross a buffer end: the 13 bytes
// "one\r\ntwo\r\n3\r\n" come as 7, 6 and then 0 in binary mode. A failed open gives "<no file>",
// which keeps it apart from an empty file.
std::string readAll(const char* dosPath, const char* mode) {
    DOSFILE* f = dfopen(dosPath, mode);
    if (!f) return "<no file>";
    std::string out;
    char buf[7];
    for (size_t n; (n = dfread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
    // A count of 0 could also mean a read error; the end-of-file flag tells the two apart.
    EXPECT_TRUE(dfeof(f));
    dfclose(f);
    return out;
}

TEST_F(DosPath, StaysOnItsDrive) {
    struct Case {
        const char* dos;
        const char* host;   // below root; "" when the path is not valid
    } cases[] = {
        {"C:\\WINDOWS\\X.INI", "/C/WINDOWS/X.INI"},
        {"C:\\..\\..\\x", "/C/x"},
        {"\\a\\..\\..\\b", "/C/b"},
        {"c:/a/../../../b", "/C/b"},
        {"C:\\a\\.\\b\\", "/C/a/b"},
        {"x", "/C/x"},
        {"C:x", "/C/x"},
        {"C:\\", "/C"},
        {"d:\\Data\\f", "/D/Data/f"},
        // 0x5C as a character's second byte is part of the name ("ソフト",
        // "表"), and ".." after it still stays below the drive.
        {"C:\\\x95\\..\\..\\y", "/C/y"},
        {"C:\\\x83\x5C\x83\x74\x83\x67\\K.DEF", "/C/\x83\x5C\x83\x74\x83\x67/K.DEF"},
        {"C:\\\x95\x5C\\a", "/C/\x95\x5C/a"},
        // A lead byte without a second byte splits as any other byte.
        {"C:\\\x83/b", "/C/\x83/b"},
        {"C:\\a\x83", "/C/a\x83"},
        {"", ""},
        {"1:\\x", ""},
        {"C:\\a:b", ""},
        {"C:\\a\nb", ""},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.dos);
        // An invalid path must give an empty string, not the bare root, so root is added only when
        // a host part is expected.
        std::string want = *t.host ? root + t.host : "";
        EXPECT_EQ(emu::kernel::hostPath(t.dos), want);
    }
}

// Builds 3000 paths of 0 to 13 characters from the bytes that matter to the path parser. The seed
// is fixed, so a failure comes back on the next run. The dot is listed twice, and '\\' and '\x5C'
// are the same byte, which makes ".." and separators more frequent than the other characters.
TEST_F(DosPath, NoPathEscapesTheDrivesFolder) {
    const char alphabet[] = {'\\', '/', '.', '.', 'a', '\x95', '\x5C', ':', 'C'};
    std::mt19937 rng(7);
    for (int n = 0; n < 3000; ++n) {
        std::string dos;
        int len = static_cast<int>(rng() % 14);
        for (int i = 0; i < len; ++i) dos += alphabet[rng() % sizeof alphabet];
        std::string host = emu::kernel::hostPath(dos);
        if (host.empty()) continue;
        SCOPED_TRACE(dos);
        // The slash is part of the comparison, so a sibling folder whose name merely begins like
        // the root does not pass.
        ASSERT_EQ(host.compare(0, root.size() + 1, root + "/"), 0);
        std::string rest = host.substr(root.size() + 1);
        ASSERT_GE(rest.size(), 1u);
        // What follows the root must be a one-character drive folder, alone or followed by a
        // slash.
        ASSERT_TRUE(rest.size() == 1 || rest[1] == '/');
        // A name such as "..a" is allowed, so "/.." counts as a step upwards only when the path
        // ends there or another slash follows. Moving on by one character lets the search find the
        // next match.
        for (size_t at = 0; (at = rest.find("/..", at)) != std::string::npos; ++at)
            ASSERT_FALSE(at + 3 == rest.size() || rest[at + 3] == '/') << host;
    }
}

// The lookup ignores case, so "APPS" reaches the folder "Apps" and no second folder appears. A
// file that does not exist yet is created with the spelling the caller gave, which the directory
// listing proves.
TEST_F(DosPath, ExistingNamesAreFoundWithoutCaseNewOnesKeptAsGiven) {
    put(c("Apps/Memo.Txt"), "hello");
    EXPECT_EQ(emu::kernel::hostPath("C:\\APPS\\MEMO.TXT"), c("Apps/Memo.Txt"));
    EXPECT_TRUE(dexists("c:\\apps\\memo.txt"));
    EXPECT_EQ(readAll("C:\\APPS\\MEMO.TXT", "rb"), "hello");
    DOSFILE* f = dfopen("C:\\APPS\\New.Txt", "w");
    ASSERT_NE(f, nullptr);
    dfclose(f);
    EXPECT_EQ(names(c("Apps")), (std::set<std::string>{"Memo.Txt", "New.Txt"}));
    // A folder whose name has 0x5C as a second byte is reached through it.
    put(c("\x83\x5C\x83\x74\x83\x67/KEYS.DEF"), "keys");
    EXPECT_EQ(readAll("C:\\\x83\x5C\x83\x74\x83\x67\\KEYS.DEF", "rb"), "keys");
    // Case is folded for ASCII letters only: 0x83 0x41 and 0x83 0x61 are two characters.
    put(c("\x83\x41"), "a");
    // Folding byte by byte would turn the second byte 0x61 into 0x41 and wrongly find the file
    // just made.
    EXPECT_FALSE(dexists("C:\\\x83\x61"));
    EXPECT_TRUE(dexists("C:\\\x83\x41"));
}

TEST_F(DosFile, TextModeWritesCrLfAndReadsItBack) {
    DOSFILE* f = dfopen("C:\\T.TXT", "w");
    ASSERT_NE(f, nullptr);
    EXPECT_GE(dfputs("one\ntwo\n", f), 0);
    // The count is in the caller's characters: 2 is returned although three bytes, "3\r\n", reach
    // the disk.
    EXPECT_EQ(dfwrite("3\n", 1, 2, f), 2u);
    dfclose(f);
    EXPECT_EQ(get(c("T.TXT")), "one\r\ntwo\r\n3\r\n");
    EXPECT_EQ(readAll("C:\\T.TXT", "r"), "one\ntwo\n3\n");
    EXPECT_EQ(readAll("C:\\T.TXT", "rt"), "one\ntwo\n3\n");
    EXPECT_EQ(readAll("C:\\T.TXT", "rb"), "one\r\ntwo\r\n3\r\n");
}

TEST_F(DosFile, TextModeReading) {
    struct Case {
        std::string disk, text;
    } cases[] = {
        {"a\r\nb", "a\nb"},
        {"a\nb\n", "a\nb\n"},
        {"a\rb", "a\rb"},
        {"a\r\r\n", "a\r\n"},
        {"a\r", "a\r"},
        {"ab\r\n\x1a", "ab\n"},
        {"ab\x1a", "ab"},
        {"\x83\x5C\r\n", "\x83\x5C\n"},
    };
    // In text mode a carriage return disappears only when a line feed directly follows it, so
    // "a\r\r\n" keeps its first one and a lone "\r" stays. A closing 0x1A ends the text and is not
    // returned. The binary read of the same file shows that none of this changes the disk.
    for (const auto& t : cases) {
        SCOPED_TRACE(t.disk);
        put(c("R.TXT"), t.disk);
        EXPECT_EQ(readAll("C:\\R.TXT", "r"), t.text);
        EXPECT_EQ(readAll("C:\\R.TXT", "rb"), t.disk) << "binary mode reads the bytes";
    }
}

TEST_F(DosFile, LongLinesComeInPieces) {
    put(c("L.TXT"), "abcdefghij\r\nxyz\r\n");
    DOSFILE* f = dfopen("C:\\L.TXT", "r");
    ASSERT_NE(f, nullptr);
    // Five bytes hold four characters and the closing NUL, so the ten letters come as 4, 4 and 2,
    // the last piece with its line feed.
    char buf[5];
    std::vector<std::string> got;
    while (dfgets(buf, sizeof buf, f)) got.push_back(buf);
    EXPECT_EQ(got, (std::vector<std::string>{"abcd", "efgh", "ij\n", "xyz\n"}));
    EXPECT_TRUE(dfeof(f));
    dfclose(f);
    // The "\r\n" pair split by the buffer's end still reads as one line feed.
    put(c("L.TXT"), "abc\r\nd");
    f = dfopen("C:\\L.TXT", "r");
    got.clear();
    // Three characters fit, so "abc" fills the buffer and the line end is left for the next call,
    // which returns just "\n".
    char b4[4];
    while (dfgets(b4, sizeof b4, f)) got.push_back(b4);
    EXPECT_EQ(got, (std::vector<std::string>{"abc", "\n", "d"}));
    dfclose(f);
}

// A zero byte is stored as any other byte, and the count tells where the
// line really ends; the line after it is a line of its own.
TEST_F(DosFile, ZeroBytesAreStoredAndCounted) {
    // The length 9 is given because the literal contains zero bytes, at which the string would
    // otherwise stop.
    put(c("Z.TXT"), std::string("a\0b\r\n\0\r\nc", 9));
    DOSFILE* f = dfopen("C:\\Z.TXT", "r");
    ASSERT_NE(f, nullptr);
    char buf[16];
    std::vector<std::string> got;
    size_t n = 0;
    while (dfgetsn(buf, sizeof buf, f, &n)) got.emplace_back(buf, n);
    // The counts are 4, 2 and 1: each "\r\n" has become one character, and the zero bytes are
    // included. strlen would report 1 and 0 for the first two lines.
    EXPECT_EQ(got, (std::vector<std::string>{std::string("a\0b\n", 4), std::string("\0\n", 2), "c"}));
    dfclose(f);
}

TEST_F(DosFile, TellGivesPlacesThatSeekFindsAgain) {
    put(c("S.TXT"), "first\r\nsecond\nthird\r\n");
    DOSFILE* f = dfopen("C:\\S.TXT", "r");
    ASSERT_NE(f, nullptr);
    std::vector<long> at;
    std::vector<std::string> lines;
    char buf[80];
    for (;;) {
        // The position has to be taken before the read, since it must name the start of the line
        // about to be read.
        long pos = dftell(f);
        if (!dfgets(buf, sizeof buf, f)) break;
        at.push_back(pos);
        lines.push_back(buf);
    }
    ASSERT_EQ(lines.size(), 3u);
    // Going backwards makes every seek a real move. The first one also starts from the end of the
    // file, so it shows that seeking clears the end-of-file flag.
    for (int i = 2; i >= 0; --i) {
        ASSERT_EQ(dfseek(f, at[i], SEEK_SET), 0);
        EXPECT_FALSE(dfeof(f));
        ASSERT_NE(dfgets(buf, sizeof buf, f), nullptr);
        EXPECT_EQ(buf, lines[i]);
    }
    EXPECT_EQ(dfseek(f, 0, SEEK_END), 0);
    // Each of the three lines takes 7 bytes on disk, so the end is at 21, although a text-mode
    // read returns only 19 characters.
    EXPECT_EQ(dftell(f), 21);
    dfclose(f);
}

TEST_F(DosFile, TruncateCutsAtTheCurrentPlace) {
    DOSFILE* f = dfopen("C:\\CUT.TXT", "w+b");
    ASSERT_NE(f, nullptr);
    dfputs("hello world", f);
    ASSERT_EQ(dfseek(f, 5, SEEK_SET), 0);
    // Cutting at 5 leaves "hello" and keeps the position there, so the "!" becomes the sixth byte.
    EXPECT_EQ(dftruncate(f), 0);
    dfputs("!", f);
    dfclose(f);
    EXPECT_EQ(get(c("CUT.TXT")), "hello!");
    f = dfopen("C:\\CUT.TXT", "r");
    EXPECT_EQ(dftruncate(f), -1) << "not open for writing";
    EXPECT_EQ(derrno(), DERR_ACCES);
    dfclose(f);
    EXPECT_EQ(get(c("CUT.TXT")), "hello!");
}

TEST_F(DosFile, ReadOnlyFilesRefuseChanges) {
    put(c("RO.TXT"), "keep");
    ASSERT_EQ(dsetreadonly("C:\\ro.txt", TRUE), 0);
    // Each of these modes asks for write access, "r+" included, although it would not change the
    // file by opening it.
    for (const char* mode : {"w", "a", "r+", "w+b", "a+"}) {
        SCOPED_TRACE(mode);
        // Without this call the DERR_ACCES left by the previous mode would satisfy the check below
        // even if dfopen set no error.
        ASSERT_EQ(dremove("C:\\NONE"), -1);   // derrno now says "no such file"
        EXPECT_EQ(dfopen("C:\\RO.TXT", mode), nullptr);
        EXPECT_EQ(derrno(), DERR_ACCES);
    }
    EXPECT_EQ(dremove("C:\\RO.TXT"), -1);
    EXPECT_EQ(derrno(), DERR_ACCES);
    EXPECT_EQ(drename("C:\\RO.TXT", "C:\\OTHER.TXT"), -1);
    EXPECT_EQ(derrno(), DERR_ACCES);
    EXPECT_EQ(get(c("RO.TXT")), "keep");
    EXPECT_FALSE(dexists("C:\\OTHER.TXT"));
    EXPECT_EQ(readAll("C:\\RO.TXT", "r"), "keep") << "reading is allowed";
    ASSERT_EQ(dsetreadonly("C:\\RO.TXT", FALSE), 0);
    EXPECT_EQ(drename("C:\\RO.TXT", "C:\\Other.Txt"), 0);
    EXPECT_EQ(dremove("C:\\OTHER.TXT"), 0);
    // WINDOWS is there without the test having made it; the renamed file must be gone under both
    // names.
    EXPECT_EQ(names(c("")), (std::set<std::string>{"WINDOWS"}));
}

TEST_F(DosFile, MissingFilesAndExistingTargets) {
    EXPECT_EQ(dfopen("C:\\NONE.TXT", "r"), nullptr);
    EXPECT_EQ(derrno(), DERR_NOENT);
    // Mode "w" creates a file but not the folder above it.
    EXPECT_EQ(dfopen("C:\\NODIR\\NEW.TXT", "w"), nullptr);
    EXPECT_EQ(derrno(), DERR_NOENT);
    EXPECT_EQ(dremove("C:\\NONE.TXT"), -1);
    EXPECT_EQ(derrno(), DERR_NOENT);
    EXPECT_EQ(dsetreadonly("C:\\NONE.TXT", TRUE), -1);
    EXPECT_EQ(derrno(), DERR_NOENT);
    put(c("A.TXT"), "a");
    put(c("B.TXT"), "b");
    // Renaming refuses an existing target; dreplace is the call that overwrites one.
    EXPECT_EQ(drename("C:\\a.txt", "C:\\b.txt"), -1) << "the target is not replaced";
    EXPECT_EQ(derrno(), DERR_ACCES);
    EXPECT_EQ(get(c("B.TXT")), "b");
    EXPECT_EQ(dremove("C:\\WINDOWS"), -1) << "a directory is no file";
    EXPECT_EQ(derrno(), DERR_ACCES);
    EXPECT_EQ(dfopen("C:\\WINDOWS", "r"), nullptr);
}

TEST_F(DosFile, AppendingGoesBeforeAClosingCtrlZ) {
    put(c("AP.TXT"), "a\r\n\x1a");
    DOSFILE* f = dfopen("C:\\AP.TXT", "a");
    ASSERT_NE(f, nullptr);
    dfputs("b\n", f);
    dfclose(f);
    // The new text takes the place of the 0x1A, which is not written again behind it. Text after a
    // 0x1A would be lost to a text-mode reader.
    EXPECT_EQ(get(c("AP.TXT")), "a\r\nb\r\n");
}

TEST_F(DosFile, ReadingAndWritingOneFile) {
    put(c("RW.TXT"), "0123456789");
    DOSFILE* f = dfopen("C:\\RW.TXT", "r+b");
    ASSERT_NE(f, nullptr);
    char buf[4] = {};
    EXPECT_EQ(dfread(buf, 1, 3, f), 3u);
    // Standard C asks for a seek or flush between reading and writing on one stream; here the
    // switch must work without. The read stops at 3, the write covers 3 and 4, and the next read
    // goes on at 5 with "567".
    EXPECT_EQ(dfwrite("ab", 1, 2, f), 2u);
    EXPECT_EQ(dftell(f), 5);
    EXPECT_EQ(dfread(buf, 1, 3, f), 3u);
    EXPECT_EQ(std::string(buf, 3), "567");
    dfclose(f);
    EXPECT_EQ(get(c("RW.TXT")), "012ab56789");
    f = dfopen("C:\\RW.TXT", "r");
    EXPECT_EQ(dfputs("x", f), EOF) << "opened for reading only";
    dfclose(f);
}

TEST_F(DosFile, InjectedWriteFailureWritesNothing) {
    DOSFILE* f = dfopen("C:\\W.TXT", "w");
    ASSERT_NE(f, nullptr);
    emu::kernel::failFileWrite(1);
    EXPECT_EQ(dfputs("lost\n", f), EOF);
    EXPECT_EQ(derrno(), DERR_NOSPC);
    // The failure is used up by one call, and nothing of "lost" may turn up later from a buffer.
    EXPECT_GE(dfputs("kept\n", f), 0);
    dfclose(f);
    EXPECT_EQ(get(c("W.TXT")), "kept\r\n");
}

TEST_F(DosFile, LaterWritesFailAfterTheOnesLetThrough) {
    DOSFILE* f = dfopen("C:\\W.TXT", "w");
    ASSERT_NE(f, nullptr);
    // The second argument is the number of writes let through first: "a" and "b" succeed, the
    // third write fails and the fourth succeeds again. The failure is reported by the write
    // itself, not put off until dfclose.
    emu::kernel::failFileWrite(1, 2);
    EXPECT_GE(dfputs("a\n", f), 0);
    EXPECT_EQ(dfwrite("b\n", 1, 2, f), 2u);
    EXPECT_EQ(dfputs("lost\n", f), EOF);
    EXPECT_EQ(derrno(), DERR_NOSPC);
    EXPECT_GE(dfputs("c\n", f), 0);
    dfclose(f);
    EXPECT_EQ(get(c("W.TXT")), "a\r\nb\r\nc\r\n");
}

TEST_F(DosFile, ReplacingPutsTheNewFileInOneStep) {
    put(c("NEW.TMP"), "new");
    put(c("OLD.DEF"), "old");
    EXPECT_EQ(dreplace("C:\\new.tmp", "C:\\OLD.DEF"), 0);
    EXPECT_EQ(get(c("OLD.DEF")), "new");
    EXPECT_FALSE(dexists("C:\\NEW.TMP"));
    // A missing target is created; a missing source is no file.
    put(c("NEW.TMP"), "made");
    EXPECT_EQ(dreplace("C:\\NEW.TMP", "C:\\MADE.DEF"), 0);
    EXPECT_EQ(get(c("MADE.DEF")), "made");
    EXPECT_EQ(dreplace("C:\\NEW.TMP", "C:\\MADE.DEF"), -1);
    EXPECT_EQ(derrno(), DERR_NOENT);

    // The lambdas capture nothing, so they convert to plain function pointers. Each sets up one
    // reason for dreplace to refuse.
    struct Case {
        const char* what;
        void (*arrange)();
    } refused[] = {
        {"a read-only target", [] { ASSERT_EQ(dsetreadonly("C:\\OLD.DEF", TRUE), 0); }},
        {"an injected failure", [] { emu::kernel::failFileReplace(1); }},
    };
    for (const auto& k : refused) {
        SCOPED_TRACE(k.what);
        put(c("NEW.TMP"), "next");
        k.arrange();
        EXPECT_EQ(dreplace("C:\\NEW.TMP", "C:\\OLD.DEF"), -1);
        EXPECT_EQ(derrno(), DERR_ACCES);
        EXPECT_EQ(get(c("OLD.DEF")), "new") << "the old file stays whole";
        EXPECT_EQ(get(c("NEW.TMP")), "next");
        // Cleared in both rounds, because a target left read-only would make the later
        // replacements fail for the wrong reason.
        ASSERT_EQ(dsetreadonly("C:\\OLD.DEF", FALSE), 0);
    }
    // New contents whose sync to the disk fails do not take the old ones'
    // place: a write fault, the old file whole.
    put(c("NEW.TMP"), "next");
    emu::kernel::failFileSync(1);
    EXPECT_EQ(dreplace("C:\\NEW.TMP", "C:\\OLD.DEF"), -1);
    // A failed sync answers DERR_IO, where a refused replacement answers DERR_ACCES.
    EXPECT_EQ(derrno(), DERR_IO);
    EXPECT_EQ(get(c("OLD.DEF")), "new");
    EXPECT_EQ(dreplace("C:\\NEW.TMP", "C:\\OLD.DEF"), 0) << "one failure injected, one taken";
    EXPECT_EQ(get(c("OLD.DEF")), "next");
    put(c("NEW.TMP"), "next");
    EXPECT_EQ(dreplace("C:\\NEW.TMP", "C:\\WINDOWS"), -1) << "a directory is no file";
    EXPECT_EQ(derrno(), DERR_ACCES);
}

}  // namespace
