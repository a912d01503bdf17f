// The road of a key through the hook and the output queue when the desktop
// changes under it: output whose window or program goes away, pauses at the
// end of an output.
#include "engine_fixture.h"

namespace engfix {
namespace {

using roadTest = engineDesk;

// A pause at the very end of an output: the queue is empty while it runs, and
// what is typed meanwhile still follows the output.
TEST_F(roadTest, keysTypedDuringATrailingPauseAreDelivered)
{
    target& t = startWithRules({"a\t-->\tb <sleep10>"});
    tap('A');
    ASSERT_NE(globalTimerId, 0);
    tap('X');
    EXPECT_EQ(t.keys(), "-A +B -B -0 -0 -0");
    emu::advanceClock(10000);
    EXPECT_EQ(globalTimerId, 0);
    // The release of A arrives as B's, as after any conversion.
    EXPECT_EQ(t.keys(), "-A +B -B -0 -0 -0 -B +X -X");
    t.got.clear();
    tap('Q');
    EXPECT_EQ(t.keys(), "+Q -Q");
}

// The pause timer belongs to the program in whose hook the pause began. When
// that program ends, its timer goes with it: the pause must not stay running
// for ever, swallowing every key of every program.
TEST_F(roadTest, pauseOfAProgramThatEndedDoesNotHoldTheKeyboard)
{
    target& memo = startWithRules({"a\t-->\tb <sleep10> c"});
    tap('A');
    ASSERT_NE(globalTimerId, 0);
    emu::closeProgram(memo.inst);
    ASSERT_FALSE(emu::programRunning(memo.inst));

    targetSpec other;
    other.module = "C:\\APPS\\OTHER.EXE";
    other.className = "OtherWindow";
    target& t = startTarget(other);
    tap('Q');
    EXPECT_EQ(t.keys(), "+Q -Q");
    EXPECT_EQ(globalTimerId, 0);
    EXPECT_EQ(postMsgBufCnt, 0);
    emu::advanceClock(20000);
    tap('W');
    EXPECT_EQ(t.keys(), "+Q -Q +W -W");
}

// Output for a window that is gone cannot be posted, so nothing comes back
// to release the entry after it: the queue goes on with the next entry
// instead of stalling in front of every later output.
TEST_F(roadTest, outputForADestroyedWindowDoesNotStallLaterOutput)
{
    targetSpec spec;
    spec.childClasses = {"MemoEdit"};
    target& t = startWithRules({"a\t-->\tb <sleep1> c d", "e\t-->\tf"}, spec);
    const HWND child = t.children.at(0);
    inTask([&] { SetFocus(child); });
    tap('A');
    ASSERT_NE(globalTimerId, 0);
    inTask([&] { DestroyWindow(child); });
    inTask([&] { SetFocus(t.main); });
    emu::advanceClock(2000);   // the rest of the output has no window
    EXPECT_EQ(globalTimerId, 0);
    EXPECT_EQ(postMsgBufCnt, 0);

    t.got.clear();
    tap('E');
    EXPECT_EQ(t.keys(), "-E +F -F -F");
    EXPECT_EQ(countOf(t.keys(), "+C"), 0);
}

}  // namespace
}  // namespace engfix
