// The selection data over a directory of key sets: programs grouped, saved
// states applied, one key set of a program active at a time.
#include <gtest/gtest.h>

#include <vector>

#include "selection.h"

namespace {

// A directory as the engine hands it: record 0 is the no-conversion entry.
struct Dir {
    std::vector<_convertKeyTableDirectry> recs;
    Dir(std::initializer_list<std::pair<const char*, const char*>> sets) {
        recs.push_back({const_cast<char*>(""), const_cast<char*>("-"), const_cast<char*>("-"),
                        const_cast<char*>("-"), 0, nullptr, 0, 0});
        for (auto& [exe, name] : sets)
            recs.push_back({const_cast<char*>("C:\\SWIVEL\\SWIVEL.DEF"), const_cast<char*>(exe),
                            const_cast<char*>("P"), const_cast<char*>(name), 0, nullptr, 0, 0});
    }
    _convertKeyTableDirectry* data() { return recs.data(); }
    uint16_t cnt() const { return static_cast<uint16_t>(recs.size()); }
    // Programs listed once each, in directory order.
    void collect(CselectData& sel) {
        ASSERT_TRUE(sel.reset(cnt()));
        for (uint16_t i = 1; i < cnt(); ++i)
            if (sel.schProgram(recs[i].exeNam) < 0) sel.add(&recs[i]);
    }
    std::vector<int16_t> flags() const {
        std::vector<int16_t> f;
        for (size_t i = 1; i < recs.size(); ++i) f.push_back(recs[i].status);
        return f;
    }
};

TEST(Selection, OneRowPerProgramComparedAsTheEngineHoldsIt) {
    Dir d{{"MEMO.EXE", "Emacs"}, {"NOTE.EXE", "N"}, {"MEMO.EXE", "Arrows"}, {"memo.exe", "Lower"}};
    CselectData sel;
    d.collect(sel);
    ASSERT_EQ(sel.setItmCnt, 3);
    EXPECT_EQ(sel.setItmDat[0].dirPtr, &d.recs[1]);   // the first record names the row
    EXPECT_EQ(sel.schProgram("NOTE.EXE"), 1);
    EXPECT_EQ(sel.schProgram("memo.exe"), 2);
    EXPECT_EQ(sel.schProgram("GONE.EXE"), -1);
}

TEST(Selection, SavedStatesChooseTheNamedKeySetAndSwitchTheGroup) {
    Dir d{{"MEMO.EXE", "Emacs"}, {"MEMO.EXE", "Arrows"}, {"NOTE.EXE", "N"}};
    CselectData sel;
    d.collect(sel);
    EXPECT_TRUE(applyStatus(sel, d.data(), d.cnt(), 1, "MEMO.EXE", "Arrows"));
    EXPECT_EQ(sel.setItmDat[0].actDirPtr, &d.recs[2]);
    EXPECT_EQ(d.flags(), (std::vector<int16_t>{0, 1, 0}));
    // A later line for the same program replaces the choice: never two on.
    EXPECT_TRUE(applyStatus(sel, d.data(), d.cnt(), 1, "MEMO.EXE", "Emacs"));
    EXPECT_EQ(d.flags(), (std::vector<int16_t>{1, 0, 0}));
    // Lines naming what no loaded file holds change nothing.
    EXPECT_FALSE(applyStatus(sel, d.data(), d.cnt(), 1, "MEMO.EXE", "Gone"));
    EXPECT_FALSE(applyStatus(sel, d.data(), d.cnt(), 1, "GONE.EXE", "Emacs"));
    EXPECT_FALSE(applyStatus(sel, d.data(), d.cnt(), 1, "memo.exe", "Emacs"));
    EXPECT_EQ(d.flags(), (std::vector<int16_t>{1, 0, 0}));
    EXPECT_EQ(sel.setItmDat[1].actDirPtr, nullptr);
}

TEST(Selection, ChosenKeySetFollowsTheRunBoxOthersStayOff) {
    Dir d{{"MEMO.EXE", "Emacs"}, {"MEMO.EXE", "Arrows"}, {"NOTE.EXE", "N"}};
    CselectData sel;
    d.collect(sel);
    setItm& memo = sel.setItmDat[0];
    // Ticked before any key set is chosen: only the flag is kept.
    setRun(memo, 1);
    EXPECT_EQ(d.flags(), (std::vector<int16_t>{0, 0, 0}));
    chooseKeyset(memo, &d.recs[1], d.data(), d.cnt());
    EXPECT_EQ(d.flags(), (std::vector<int16_t>{1, 0, 0}));
    chooseKeyset(memo, &d.recs[2], d.data(), d.cnt());
    EXPECT_EQ(d.flags(), (std::vector<int16_t>{0, 1, 0}));
    setRun(memo, 0);
    EXPECT_EQ(d.flags(), (std::vector<int16_t>{0, 0, 0}));
    EXPECT_EQ(memo.actDirPtr, &d.recs[2]);
    // Another program's key sets are left alone.
    setRun(sel.setItmDat[1], 1);
    chooseKeyset(sel.setItmDat[1], &d.recs[3], d.data(), d.cnt());
    chooseKeyset(memo, &d.recs[1], d.data(), d.cnt());
    EXPECT_EQ(d.flags(), (std::vector<int16_t>{0, 0, 1}));
}

}  // namespace
