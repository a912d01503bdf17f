// The selection data over a directory of key sets: programs grouped, saved
// states applied, one key set of a program active at a time.
#include <gtest/gtest.h>

#include <vector>

#include "defline.h"
#include "platform/win.h"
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

// The lists are filled in their own order from keys made once: the keys
// must order texts exactly as the sorted list compares them.
TEST(ListOrder, KeysCompareAsTheListCompares) {
    const char* const pieces[] = {"a", "A", "z", "Z", "_", " ", "(", "\x81\x40", "\x81\x61", "\x82\xa0",
                                  "\xe0\x41", "\x81", "\x7f", "\xa6", "\xff", "1"};
    uint32_t seed = 7;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    auto text = [&] {
        std::string t;
        for (uint32_t n = next() % 5; n > 0; --n) t += pieces[next() % (sizeof pieces / sizeof *pieces)];
        return t;
    };
    const auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (int i = 0; i < 20000; ++i) {
        const std::string a = text(), b = text();
        EXPECT_EQ(sign(listOrderKey(a).compare(listOrderKey(b))), sign(lstrcmpi(a.c_str(), b.c_str())))
            << testing::PrintToString(a) << " against " << testing::PrintToString(b);
    }
    std::vector<std::string> rows = {"b", "B", "a", "\x81\x40", "A"};
    sortAsList(rows, [](const std::string& r) -> const std::string& { return r; });
    EXPECT_EQ(rows, (std::vector<std::string>{"a", "A", "b", "B", "\x81\x40"})) << "stable among equals";
}

}  // namespace

// Key sets of one name for one program told apart by their files, and the
// status line's name that finds the same one again.
TEST(Selection, SharedNamesToldApartByTheirFiles) {
    Dir d{{"MEMO.EXE", "Emacs"}, {"MEMO.EXE", "Emacs"}, {"MEMO.EXE", "Emacs"}, {"MEMO.EXE", "Emacs"},
          {"MEMO.EXE", "Arrows"}, {"NOTE.EXE", "Emacs"}};
    d.recs[1].filNam = const_cast<char*>("C:\\SWIVEL\\SWIVEL.DEF");
    d.recs[2].filNam = const_cast<char*>("C:\\SWIVEL\\COPY.DEF");
    d.recs[3].filNam = const_cast<char*>("C:\\OTHER\\COPY.DEF");
    d.recs[4].filNam = const_cast<char*>("C:\\SWIVEL\\SWIVEL.DEF");
    struct Case {
        int rec;
        const char* row;
        const char* status;
    } cases[] = {
        {1, "Emacs (SWIVEL.DEF 1)", "Emacs\tC:\\SWIVEL\\SWIVEL.DEF"},
        {2, "Emacs (C:\\SWIVEL\\COPY.DEF)", "Emacs\tC:\\SWIVEL\\COPY.DEF"},
        {3, "Emacs (C:\\OTHER\\COPY.DEF)", "Emacs\tC:\\OTHER\\COPY.DEF"},
        {4, "Emacs (SWIVEL.DEF 2)", "Emacs\tC:\\SWIVEL\\SWIVEL.DEF\t2"},
        {5, "Arrows", "Arrows"},
        {6, "Emacs", "Emacs"},   // another program's key set of that name is no other
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const _convertKeyTableDirectry* r = &d.recs[static_cast<size_t>(c.rec)];
        EXPECT_EQ(keysetRowText(d.data(), d.cnt(), r), c.row);
        EXPECT_EQ(keysetStatusName(d.data(), d.cnt(), r), c.status);
    }
    // Each found again from its line, also the second block of one file;
    // a place beyond the file's blocks finds its first.
    for (const Case& c : cases)
        EXPECT_EQ(schStatusKeyset(d.data(), d.cnt(), d.recs[static_cast<size_t>(c.rec)].exeNam, c.status),
                  &d.recs[static_cast<size_t>(c.rec)])
            << c.status;
    EXPECT_EQ(schStatusKeyset(d.data(), d.cnt(), "MEMO.EXE", "Emacs\tC:\\SWIVEL\\SWIVEL.DEF\t9"), &d.recs[1]);
    // A file no longer loaded, or a plain name: the first of the name.
    EXPECT_EQ(schStatusKeyset(d.data(), d.cnt(), "MEMO.EXE", "Emacs\tC:\\GONE.DEF"), &d.recs[1]);
    EXPECT_EQ(schStatusKeyset(d.data(), d.cnt(), "MEMO.EXE", "Emacs"), &d.recs[1]);
    EXPECT_EQ(schStatusKeyset(d.data(), d.cnt(), "MEMO.EXE", "Gone\tC:\\SWIVEL\\COPY.DEF"), nullptr);
}

// A box ticked for a program never selected chooses its first key set in the
// parts list's order: names without regard to case, the earlier among equals.
TEST(Selection, FirstKeysetInThePartsListsOrder) {
    Dir d{{"MEMO.EXE", "emacs"}, {"NOTE.EXE", "A"}, {"MEMO.EXE", "Arrows"}, {"MEMO.EXE", "arrows"}};
    CselectData sel;
    d.collect(sel);
    EXPECT_EQ(firstKeyset(d.data(), d.cnt(), sel.setItmDat[0]), &d.recs[3]);
    EXPECT_EQ(firstKeyset(d.data(), d.cnt(), sel.setItmDat[1]), &d.recs[2]);
}
