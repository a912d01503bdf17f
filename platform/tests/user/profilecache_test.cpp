// A program's profile writes through the cache: what one command writes
// reaches the disk once, when the program next waits or ends, and is read back
// meanwhile from the cache; a failed write-back keeps the writes and tells the
// program that asks; the driver's own writes go through at once.
#include <fstream>
#include <functional>
#include <iterator>

#include "userdesk.h"

namespace usertest {
namespace {

// Has no path, so it resolves to the Windows directory, where host() looks for it.
const char kIni[] = "T.INI";
constexpr UINT WM_RUN = WM_USER + 1;

// The work the test gives the program's next command, run in its task.
std::function<void()>& command() {
    static std::function<void()> c;
    return c;
}

// Runs inside DispatchMessage, so whatever a command writes stays in the cache until the loop goes
// back to GetMessage or the command flushes it.
LRESULT commandProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_RUN) {
        // Calling an empty std::function throws, hence the check.
        if (command()) command()();
        return 0;
    }
    if (m == WM_DESTROY) {
        // Written while the program is already on its way out, so this line reaches the file only
        // if the ending program's writes are kept.
        WritePrivateProfileString("S", "closed", "yes", kIni);
        PostQuitMessage(0);
    }
    return DefWindowProc(h, m, w, l);
}

int commandMain(HINSTANCE hi, HINSTANCE, LPSTR, int) {
    smallWindow(hi, commandProc, "Command", "Command", WS_OVERLAPPEDWINDOW);
    // Its start writes fifty settings before it first waits.
    for (int i = 0; i < 50; ++i)
        WritePrivateProfileString("S", ("k" + std::to_string(i)).c_str(), std::to_string(i).c_str(), kIni);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
    return 0;
}

// Returns "-" for a key that is missing, which lets tests tell a deleted key from one with a
// value. Called inside a command it reads as the program, elsewhere as the driver.
std::string value(const char* key) {
    char buf[64];
    GetPrivateProfileString("S", key, "-", buf, sizeof buf, kIni);
    return buf;
}

class ProfileCache : public Desk {
protected:
    void SetUp() override {
        Desk::SetUp();
        command() = nullptr;
        emu::registerProgram("C:\\APPS\\COMMAND.EXE", commandMain);
        inst = emu::startProgram("C:\\APPS\\COMMAND.EXE");
        ASSERT_NE(inst, 0);
        // Lets the program reach its first wait, so the fifty settings are on disk and the
        // write-back count is 1 before a test body begins.
        emu::runUntilIdle();
        main = mainWindow(inst);
    }
    void TearDown() override {
        // The last command may hold references to locals of a test body that has already ended, so
        // it is dropped here.
        command() = nullptr;
        Desk::TearDown();
    }
    std::string host() const { return emu::hostPath("C:\\WINDOWS\\T.INI"); }
    // Reads the host file directly, past the profile cache, and in binary so that \r\n can be
    // matched exactly.
    std::string onDisk() const {
        std::ifstream in(host(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Returns only when the program is idle again, so the command has finished and its pending
    // writes have had their wait. That also makes it sound for commands to capture the test's
    // locals by reference.
    void run(std::function<void()> c) {
        command() = std::move(c);
        PostMessage(main, WM_RUN, 0, 0);
        emu::runUntilIdle();
    }
    HINSTANCE inst = 0;
    HWND main = 0;
};

TEST_F(ProfileCache, OneCommandsWritesReachTheDiskOnceWhenTheProgramWaits) {
    EXPECT_EQ(emu::kernel::profileWriteBacks(kIni), 1) << "fifty writes, one write-back";
    EXPECT_NE(onDisk().find("k49=49\r\n"), std::string::npos);
    std::string diskDuring, readDuring;
    run([&] {
        WritePrivateProfileString("S", "k1", "one", kIni);
        // A null value deletes the key, so readDuring becomes "one" followed by the default "-".
        WritePrivateProfileString("S", "k2", nullptr, kIni);
        WritePrivateProfileString("N", "x", "y", kIni);
        diskDuring = onDisk();
        readDuring = value("k1") + value("k2");
    });
    EXPECT_EQ(readDuring, "one-") << "the program reads its own writes";
    EXPECT_NE(diskDuring.find("k1=1\r\n"), std::string::npos) << "nothing written back during the command";
    // Three changes in two sections add a single write-back to the one from the start.
    EXPECT_EQ(emu::kernel::profileWriteBacks(kIni), 2);
    const std::string now = onDisk();
    EXPECT_NE(now.find("k1=one\r\n"), std::string::npos);
    // The "=" keeps k20 to k29, which are still in the file, from matching.
    EXPECT_EQ(now.find("k2="), std::string::npos);
    EXPECT_NE(now.find("[N]\r\nx=y\r\n"), std::string::npos);
    EXPECT_EQ(value("k1"), "one") << "the driver reads the same";
}

TEST_F(ProfileCache, WritesThatComeBackToTheFileLeaveItUntouched) {
    const std::string before = onDisk();
    run([] {
        WritePrivateProfileString("S", "k7", "seven", kIni);
        // Puts back the value from the start, just as the null write below removes the key added
        // before it. The net change is nothing, so the file need not be written.
        WritePrivateProfileString("S", "k7", "7", kIni);
        WritePrivateProfileString("S", "extra", "x", kIni);
        WritePrivateProfileString("S", "extra", nullptr, kIni);
    });
    EXPECT_EQ(emu::kernel::profileWriteBacks(kIni), 1) << "no write-back beyond the start's";
    EXPECT_EQ(onDisk(), before);
}

TEST_F(ProfileCache, AFailedWriteBackKeepsTheWritesAndTellsTheProgramThatAsks) {
    const std::string before = onDisk();
    // Starts as the opposite of the expected result, so the check cannot pass unless the call
    // really returned FALSE.
    BOOL flushed = TRUE;
    std::string diskAfterFlush;
    run([&] {
        WritePrivateProfileString("S", "k3", "three", kIni);
        emu::kernel::failFileWrite(1);
        // All names null asks for the pending writes to be flushed now, which is how a program
        // learns whether they reached the disk.
        flushed = WritePrivateProfileString(nullptr, nullptr, nullptr, kIni);
        diskAfterFlush = onDisk();
    });
    EXPECT_FALSE(flushed);
    EXPECT_EQ(diskAfterFlush, before) << "the old file stays whole";
    // The failure was one write: the next wait wrote the file.
    EXPECT_NE(onDisk().find("k3=three\r\n"), std::string::npos);
    BOOL again = FALSE;
    run([&] {
        WritePrivateProfileString("S", "k4", "four", kIni);
        again = WritePrivateProfileString(nullptr, nullptr, nullptr, kIni);
    });
    EXPECT_TRUE(again);
    EXPECT_EQ(value("k4"), "four");
}

TEST_F(ProfileCache, AWriteThatCannotSucceedIsRefusedAtOnce) {
    BOOL readOnly = TRUE, noFolder = TRUE;
    ASSERT_EQ(dsetreadonly("C:\\WINDOWS\\T.INI", TRUE), 0);
    run([&] {
        readOnly = WritePrivateProfileString("S", "k1", "x", kIni);
        noFolder = WritePrivateProfileString("S", "k", "v", "C:\\NODIR\\X.INI");
    });
    // The refusal comes from the write call itself, without waiting for a flush.
    EXPECT_FALSE(readOnly);
    EXPECT_FALSE(noFolder);
    // The refused value did not stay in the cache either; the one from the start is still read.
    EXPECT_EQ(value("k1"), "1");
    ASSERT_EQ(dsetreadonly("C:\\WINDOWS\\T.INI", FALSE), 0);
}

TEST_F(ProfileCache, AChangeOnTheDiskIsSeenAtTheNextCommandAndTheEndsWritesAreKept) {
    {
        // Replaces the file behind the cache's back. The enclosing block closes the stream, so the
        // text is on disk before the program reads.
        std::ofstream out(host(), std::ios::binary | std::ios::trunc);
        out << "[S]\r\nk1=edited\r\n";
    }
    std::string read;
    run([&] { read = value("k1"); });
    EXPECT_EQ(read, "edited");
    // The driver's write goes through at once, beside the program's.
    ASSERT_TRUE(WritePrivateProfileString("S", "driver", "1", kIni));
    // Checked without running the program in between, so the write cannot have been waiting for an
    // idle moment.
    EXPECT_NE(onDisk().find("driver=1"), std::string::npos);
    emu::closeProgram(inst);
    EXPECT_NE(onDisk().find("closed=yes\r\n"), std::string::npos) << "written as the program ended";
    // The program's last write was merged with the driver's line instead of replacing the file
    // with an older copy.
    EXPECT_NE(onDisk().find("driver=1"), std::string::npos);
}

}  // namespace
}  // namespace usertest
