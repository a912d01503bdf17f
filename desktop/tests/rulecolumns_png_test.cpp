// The look of three rule columns side by side, the comment column's second
// row open in its in-place editor, byte for byte. A change of look rewrites
// the golden knowingly: SWIVEL_UPDATE_GOLDEN=1.
#include "clbfixture.h"
#include "frontend/png.h"
#include "golden.h"
#include "testsupport/cp932.h"

using namespace clbtest;
using testsupport::cp932;

namespace {

class RuleColumnsLook : public Desk {};

TEST_F(RuleColumnsLook, GoldenColumnsWithTheEditorOpen) {
    Parent& p = start([](Parent& p) {
        for (int i = 0; i < 3; ++i) p.lists.push_back(addList(p, 4010 + 2 * i, 10 + 130 * i, CLB_BUTTOMFIX));
    });
    const char* rows[3][4] = {{"Ctrl+J", "Ctrl+K", "Alt+X", ""},
                              {"Down", "Up", "\"abc\" 5", ""},
                              {"下へ", "上へ", "文字と待ち", ""}};
    for (int c = 0; c < 3; ++c)
        for (const char* r : rows[c]) p.lists[c]->AddString(cp932(r).c_str());
    ClistBox* comments = p.lists[2];
    comments->setEditStartChr(' ');
    comments->SetFocus();
    comments->SetSelIndex(1);
    emu::runUntilIdle();
    type(" ");
    key(VK_END);
    type("!");
    ASSERT_TRUE(IsWindowVisible(comments->lbEdit->HWindow));

    RECT area;
    GetWindowRect(p.HWindow, &area);
    area.bottom = static_cast<int16_t>(area.top + 160);
    std::vector<uint8_t> png;
    std::string why;
    ASSERT_TRUE(frontend::snapshotPng(&area, nullptr, &png, &why)) << why;

    expectGolden(png, "rulecolumns.png");
}

}  // namespace
