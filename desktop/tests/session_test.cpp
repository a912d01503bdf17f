// A session written down as a script: the writer's lines, read back by the
// simulator's own reader, and the recorder on a real desktop fed keys,
// strings, a click and a focus change as a front end feeds them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "memo/memo.h"
#include "platform/driver.h"
#include "platform/win.h"
#include "session/recorder.h"
#include "session/script_writer.h"
#include "sim/script.h"

namespace session {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
        size_t nl = text.find('\n', at);
        out.push_back(text.substr(at, nl - at));
        if (nl == std::string::npos) break;
        at = nl + 1;
    }
    return out;
}

std::string joined(const std::vector<std::string>& ls) {
    std::string s;
    for (const std::string& l : ls) s += l + "\n";
    return s;
}

TEST(ScriptWriter, WaitsAreTheTimesBetweenEventsInSeconds) {
    struct Case {
        uint32_t ms;
        const char* words;
    } cases[] = {{1, "0.001"}, {10, "0.01"}, {250, "0.25"}, {1000, "1"}, {1500, "1.5"},
                 {61005, "61.005"}, {3600000, "3600"}};
    for (const Case& c : cases) EXPECT_EQ(ScriptWriter::seconds(c.ms), c.words) << c.ms;
}

// Whatever the writer writes reads back as the commands it meant, files and
// quoted strings included, and waits over an hour are split into waits the
// reader takes.
TEST(ScriptWriter, ARecordingReadsBackAsTheSameCommands) {
    std::vector<std::string> out;
    ScriptWriter w([&](const std::string& l) { out.push_back(l); });
    w.begin("us101", 1024, 768);
    w.profile("SWIVEL.INI", "SWIVEL", "status0", "1 MEMO.EXE Emacs \"like\" \\ keys");
    EXPECT_FALSE(w.profile("SWIVEL.INI", "SWIVEL", "two words", "x"));
    w.file("C:\\SWIVEL\\SWIVEL.DEF", {"[start]", "  END_OF_FILE  ", "x\t-->\t\"y\"", ""});
    w.start("C:\\APPS\\MEMO.EXE");
    w.at(5000);
    w.key("Ctrl", true, false);
    w.at(5000);
    w.key("J", true, false);
    w.at(5040);
    w.key("J", true, true);
    w.at(5040 + 2 * 3600000 + 7);
    w.key("J", false, false);
    w.commit("\xE3\x81\x82\n\"b\"");
    w.focus("NOTE.EXE");
    w.note("two\nlines");
    w.expectText("NOTE.EXE", "a\nb \\ \"c\"");

    EXPECT_EQ(out[0], kWarning);
    std::vector<sim::Command> cmds;
    sim::ScriptError err;
    ASSERT_TRUE(sim::parseScript(joined(out), &cmds, &err)) << err.line << ": " << err.why << "\n" << joined(out);
    std::vector<std::string> got;
    for (const sim::Command& c : cmds) got.push_back(sim::commandEntry(c.op).name);
    const std::vector<std::string> want = {"layout", "screen", "keytime", "profile", "file",
                                           "start",  "down",   "down",    "wait",    "again",   "wait",
                                           "wait",   "wait",   "up",      "ime",     "focus",
                                           "expect"};
    EXPECT_EQ(got, want) << joined(out);
    EXPECT_EQ(cmds[3].text, "1 MEMO.EXE Emacs \"like\" \\ keys");
    EXPECT_EQ(cmds[4].lines, (std::vector<std::string>{"[start]", "  END_OF_FILE  ", "x\t-->\t\"y\"", ""}));
    EXPECT_EQ(cmds[8].number, 40);
    EXPECT_EQ(cmds[10].number + cmds[11].number + cmds[12].number, 2 * 3600000 + 7);
    EXPECT_EQ(cmds[14].text, "\xE3\x81\x82\n\"b\"");
    EXPECT_EQ(cmds[16].text, "a\nb \\ \"c\"");
}

std::string readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

class RecordedDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = (fs::temp_directory_path() / ("swivel-session-" + std::to_string(::getpid()))).string();
        fs::remove_all(root_);
        emu::DesktopConfig cfg;
        cfg.root = root_;
        cfg.keyStep = 0;   // the test moves the clock itself
        ASSERT_TRUE(emu::bootDesktop(cfg));
        emu::registerProgram("C:\\APPS\\MEMO.EXE", memo::WinMain);
        emu::registerProgram("C:\\APPS\\NOTE.EXE", memo::WinMain);
        recording_ = root_ + "/day.sws";
    }
    void TearDown() override {
        emu::shutdownDesktop();
        fs::remove_all(root_);
    }
    // The recording made and the desktop's settings and files written in it.
    void open(Recorder& r) {
        std::string why;
        ASSERT_TRUE(r.open(recording_, emu::Layout::jp106, 800, 600, &why)) << why;
        r.settings();
    }
    HINSTANCE start(Recorder& r, const char* path) {
        HINSTANCE inst = emu::startProgram(path);
        emu::runUntilIdle();
        r.started(path, inst);
        return inst;
    }
    std::string root_, recording_;
};

TEST_F(RecordedDesktop, KeysStringsFocusAndClicksAsTheReplayWillDoThem) {
    WritePrivateProfileString("SWIVEL", "status0", "1 MEMO.EXE Emacs", "SWIVEL.INI");
    WritePrivateProfileString("SWIVEL", "LoadDefineFile0", "C:\\SWIVEL\\MINE.DEF", "SWIVEL.INI");
    {
        std::ofstream def(emu::hostPath("C:\\SWIVEL\\MINE.DEF"), std::ios::binary);
        def << "[start]\r\nprogram: MEMO.EXE\r\nEND_OF_FILE\r\n\x82\xa0\t-->\tA\r\n";
    }
    Recorder r;
    std::string why;
    ASSERT_NO_FATAL_FAILURE(open(r));
    HINSTANCE memo = start(r, "C:\\APPS\\MEMO.EXE");
    HINSTANCE note = start(r, "C:\\APPS\\NOTE.EXE");
    r.listen();

    emu::advanceClock(500);
    emu::keyDown('A');   // into NOTE, started last
    emu::advanceClock(30);
    emu::keyRepeat('A');
    emu::keyUp('A');
    emu::runUntilIdle();
    // The person clicks MEMO's window: a click the replay does not make,
    // then a focus change it does.
    RECT rc{};
    HWND memoMain = memo::find(memo)->main;
    GetWindowRect(memoMain, &rc);
    POINT at{static_cast<int16_t>(rc.left + 30), static_cast<int16_t>(rc.top + 5)};
    emu::mouseButton(at, true, true);
    emu::mouseButton(at, true, false);
    PostMessage(memoMain, memo::WM_MEMO_FOCUS, memoMain, 0);
    emu::runUntilIdle();
    emu::advanceClock(1200);
    emu::keyDown(0xBA);   // ":" on jp106, named by what it types
    emu::keyUp(0xBA);
    emu::runUntilIdle();
    emu::imeCommit("\x93\xfa\x96\x7b");   // 日本
    emu::runUntilIdle();
    emu::advanceClock(100);
    ASSERT_TRUE(r.finish(&why)) << why;

    struct stat st {};
    ASSERT_EQ(::stat(recording_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const std::vector<std::string> got = lines(readFile(recording_));
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0], kWarning);
    auto has = [&](const std::string& l) { return std::find(got.begin(), got.end(), l) != got.end(); };
    EXPECT_TRUE(has("profile SWIVEL.INI SWIVEL status0 \"1 MEMO.EXE Emacs\""));
    EXPECT_TRUE(has("profile SWIVEL.INI SWIVEL LoadDefineFile0 \"C:\\\\SWIVEL\\\\MINE.DEF\""));
    EXPECT_TRUE(has("file C:\\SWIVEL\\MINE.DEF <<END_OF_FILE_2"));
    EXPECT_TRUE(has("\xE3\x81\x82\t-->\tA"));

    // From the programs' start on, line for line.
    auto from = std::find(got.begin(), got.end(), "start C:\\APPS\\MEMO.EXE");
    ASSERT_NE(from, got.end());
    std::vector<std::string> tail(from, got.end());
    ASSERT_GE(tail.size(), 12u) << joined(tail);
    EXPECT_EQ(tail[1], "start C:\\APPS\\NOTE.EXE");
    EXPECT_EQ(tail[2], "wait 0.5");
    EXPECT_EQ(tail[3], "focus NOTE.EXE");
    EXPECT_EQ(tail[4], "down A");
    EXPECT_EQ(tail[5], "wait 0.03");
    EXPECT_EQ(tail[6], "again A");
    EXPECT_EQ(tail[7], "up A");
    EXPECT_EQ(tail[8].rfind("# a mouse button pressed at ", 0), 0u) << tail[8];
    EXPECT_EQ(tail[9], "wait 1.2");
    EXPECT_EQ(tail[10], "focus MEMO.EXE");
    EXPECT_EQ(tail[11], "down :");
    EXPECT_EQ(tail[12], "up :");
    EXPECT_EQ(tail[13], "ime commit \"\xE6\x97\xA5\xE6\x9C\xAC\"");
    EXPECT_EQ(tail[14], "wait 0.1");
    EXPECT_EQ(tail[15], "expect text MEMO.EXE \":\xE6\x97\xA5\xE6\x9C\xAC\"");
    EXPECT_EQ(tail[16], "expect text NOTE.EXE \"aa\"");
    (void)note;

    std::vector<sim::Command> cmds;
    sim::ScriptError err;
    EXPECT_TRUE(sim::parseScript(readFile(recording_), &cmds, &err)) << err.line << ": " << err.why;
}

// Keys typed where the replay cannot put the focus are left out, said so
// once; a key held from before is still let go there.
TEST_F(RecordedDesktop, KeysTypedOutsideTheProgramsAreLeftOutAndSaidSo) {
    Recorder r;
    std::string why;
    ASSERT_NO_FATAL_FAILURE(open(r));
    start(r, "C:\\APPS\\MEMO.EXE");
    r.listen();
    emu::keyDown(VK_SHIFT);
    // A window of no program the recording started takes the focus.
    HWND other = CreateWindow("STATIC", "x", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, nullptr);
    SetActiveWindow(other);
    SetFocus(other);
    emu::keyDown('B');
    emu::keyUp('B');
    emu::keyUp(VK_SHIFT);
    ASSERT_TRUE(r.finish(&why)) << why;
    const std::string text = readFile(recording_);
    EXPECT_NE(text.find("down Shift\n"), std::string::npos) << text;
    EXPECT_NE(text.find("# the focus went to a window of no program started"), std::string::npos) << text;
    EXPECT_EQ(text.find("down B"), std::string::npos) << text;
    EXPECT_NE(text.find("up Shift\n"), std::string::npos) << text;
}

// A key set saved from the editor mid-session is a change the replay does
// not make: said once, where the keys come back to the program.
TEST_F(RecordedDesktop, AKeySetSavedMeanwhileIsSaidOnce) {
    {
        std::ofstream def(emu::hostPath("C:\\SWIVEL\\SWIVEL.DEF"), std::ios::binary);
        def << "[start]\r\nprogram: MEMO.EXE\r\n";
    }
    Recorder r;
    std::string why;
    ASSERT_NO_FATAL_FAILURE(open(r));
    HINSTANCE memo = start(r, "C:\\APPS\\MEMO.EXE");
    r.listen();
    emu::keyDown('A');
    emu::keyUp('A');
    HWND other = CreateWindow("STATIC", "x", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, nullptr);
    SetActiveWindow(other);
    SetFocus(other);
    emu::keyDown('S');
    emu::keyUp('S');
    std::ofstream(emu::hostPath("C:\\SWIVEL\\SWIVEL.DEF"), std::ios::binary) << "[start]\r\nprogram: X.EXE\r\n";
    HWND memoMain = memo::find(memo)->main;
    PostMessage(memoMain, memo::WM_MEMO_FOCUS, memoMain, 0);
    emu::runUntilIdle();
    emu::keyDown('B');
    emu::keyUp('B');
    ASSERT_TRUE(r.finish(&why)) << why;
    const std::string text = readFile(recording_);
    const std::string note = "# C:\\SWIVEL\\SWIVEL.DEF changed here";
    const size_t at = text.find(note);
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_EQ(text.find(note, at + 1), std::string::npos) << text;
    EXPECT_LT(at, text.find("down B")) << text;
    EXPECT_GT(at, text.find("down A")) << text;
}

// A program of no MEMO, as the XIM bridge's stand-ins are: a window that
// takes keys, and the usual loop.
int plainMain(HINSTANCE hi, HINSTANCE, LPSTR, int show) {
    HWND h = CreateWindow("EDIT", "x", WS_OVERLAPPEDWINDOW, 300, 300, 100, 60, 0, 0, hi, nullptr);
    ShowWindow(h, show);
    SetFocus(h);
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return 0;
}

// A program in the folder of stand-ins is started in the script as it first
// takes keys, MEMO standing in for it; one elsewhere is not replayable.
TEST_F(RecordedDesktop, StandInsAreStartedAsTheyFirstTakeKeys) {
    emu::registerProgram("C:\\X11\\XTERM.EXE", plainMain);
    emu::registerProgram("C:\\APPS\\OTHER.EXE", plainMain);
    Recorder r;
    std::string why;
    ASSERT_NO_FATAL_FAILURE(open(r));
    start(r, "C:\\APPS\\MEMO.EXE");
    r.adoptFrom("C:\\X11\\");
    r.listen();
    emu::startProgram("C:\\X11\\XTERM.EXE");
    emu::runUntilIdle();
    emu::keyDown('K');
    emu::keyUp('K');
    emu::startProgram("C:\\APPS\\OTHER.EXE");
    emu::runUntilIdle();
    emu::keyDown('O');
    emu::keyUp('O');
    ASSERT_TRUE(r.finish(&why)) << why;
    const std::vector<std::string> got = lines(readFile(recording_));
    auto at = [&](const std::string& l) { return std::find(got.begin(), got.end(), l) - got.begin(); };
    const long s = at("start C:\\X11\\XTERM.EXE");
    ASSERT_LT(s, static_cast<long>(got.size())) << joined(got);
    EXPECT_EQ(got[s - 1].rfind("# XTERM.EXE is a program the replay does not run", 0), 0u) << got[s - 1];
    EXPECT_EQ(got[s + 1], "focus XTERM.EXE");
    EXPECT_EQ(got[s + 2], "down K");
    EXPECT_EQ(got[s + 3], "up K");
    EXPECT_EQ(got[s + 4].rfind("# the focus went to a window of no program started", 0), 0u) << got[s + 4];
    EXPECT_EQ(at("down O"), static_cast<long>(got.size()));
    EXPECT_LT(at("# XTERM.EXE is not compared by its text: MEMO stood in for it; swivel-sim --compare tells "
                 "what it received"),
              static_cast<long>(got.size()));
    EXPECT_LT(at("expect text MEMO.EXE \"\""), static_cast<long>(got.size()));
    std::vector<sim::Command> cmds;
    sim::ScriptError err;
    EXPECT_TRUE(sim::parseScript(readFile(recording_), &cmds, &err)) << err.line << ": " << err.why;
}

TEST(Recorder, AFileThatCannotBeMadeIsRefusedWithTheReason) {
    Recorder r;
    std::string why;
    EXPECT_FALSE(r.open("/nonexistent-folder/x.sws", emu::Layout::jp106, 800, 600, &why));
    EXPECT_NE(why.find("/nonexistent-folder/x.sws"), std::string::npos) << why;
    EXPECT_FALSE(r.isOpen());
}

}  // namespace
}  // namespace session
