// The unit list panel: lines by formation, delete and select buttons, labels and paging.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/unit_list_panel.hpp"
#include "game/rules/unit_selection.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/map_view.hpp"
#include "tests/shell/toolkit_fixture.hpp"

// The orders screens' next unit: the next unit in play of the side by number, wrapping.
__attribute__((weak)) int SelectNextUnit(int unit, int side, bool) {
  for (int step = 1; step <= kMaxUnits; ++step) {
    const int u = (unit + step) % kMaxUnits;
    if (gUnit[u].InPlay != 0 && gUnit[u].Side == side) return u;
  }
  return unit;
}

namespace {

std::vector<std::string> g_printed;

class UnitList : public toolkit_fixture::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    ResetGameGlobals();
    gStdFont = gfx8::FontBytes(font_);
    g_printed.clear();
    SetTextDrawHook([](PaneHandle, int, int, TextColourTable, const char* text) {
      g_printed.push_back(text != nullptr ? text : "");
    });
    OpenMenu(&gScreenMenu);
    InitMenu(&gScreenMenu, 0, 0, 0, "");
    gActiveSide = 0;
    for (int f = 0; f < kMaxForms; ++f) ClearFormation(f);
  }
  void TearDown() override {
    SetTextDrawHook(nullptr);
    gStdFont = FontHandle{};
    gCamp = 0;
    ToolkitTest::TearDown();
  }
  static void Unit(int u, int f, const char* name, int side = 0) {
    gUnit[u].InPlay = 1;
    gUnit[u].Side = static_cast<std::uint8_t>(side);
    gUnit[u].FormationIndex = static_cast<std::int16_t>(f);
    std::snprintf(gUnit[u].Name, 16, "%s", name);
    gForm[f].FormationInUse = 1;
    gForm[f].FormationSide = static_cast<std::int16_t>(side);
    gForm[f].Designation = static_cast<std::int16_t>(f);
    CountUnits(-1);
  }
  static bool Printed(const std::string& text) {
    for (const std::string& p : g_printed) {
      if (p == text) return true;
    }
    return false;
  }
};

TEST_F(UnitList, DeleteModeListsFormationsWithTheirButtons) {
  Unit(0, 0, "HQ");
  Unit(1, 1, "Rifle Squad");
  Unit(2, 1, "Rifle Squad");
  Unit(3, 2, "Tank");
  Unit(4, 3, "Enemy", 1);
  gSpent = 460;
  EXPECT_EQ(DrawUnitListPanel(0, 0, 1, 1, -1), 3);
  EXPECT_TRUE(Printed("UNIT LIST  Cost 460\n"));
  // Formation record 0 is a plain line in delete mode; the others are buttons.
  EXPECT_TRUE(Printed(std::string(FormatFormationLetters(0)) + ">  HQ\n"));
  EXPECT_EQ(FindButton(&gScreenMenu, kUnitLineButton + 0), nullptr);
  ASSERT_NE(FindButton(&gScreenMenu, kUnitLineButton + 1), nullptr);
  ASSERT_NE(FindButton(&gScreenMenu, kUnitLineButton + 3), nullptr);
  EXPECT_EQ(FindButton(&gScreenMenu, kUnitLineButton + 4), nullptr);  // the other side
  EXPECT_EQ(std::string(FindButtonHelp(kUnitLineButton + 1)),
            std::string("Delete formation ") + FormatFormationLetters(1));
  // A formation change leaves a gap: the tank's line is 3 pixels further down.
  const ButtonRec* b1 = FindButton(&gScreenMenu, kUnitLineButton + 1);
  const ButtonRec* b2 = FindButton(&gScreenMenu, kUnitLineButton + 2);
  const ButtonRec* b3 = FindButton(&gScreenMenu, kUnitLineButton + 3);
  EXPECT_EQ(b1->x0, 478);  // every line at the panel's left edge
  EXPECT_EQ(b3->x0, 478);
  // Each line starts where the one above ends (7 pixels at the least), so no two lines share a
  // pixel a click could land on.
  const int height = b1->y1 - b1->y0;
  EXPECT_GE(height, 7);
  EXPECT_EQ(b2->y0, b1->y1);
  EXPECT_EQ(b3->y0 - b2->y0, height + 3);
  // All listed from the first unit: no paging buttons.
  EXPECT_EQ(FindButton(&gScreenMenu, kNextUnitsButton), nullptr);
  EXPECT_EQ(FindButton(&gScreenMenu, kPreviousUnitsButton), nullptr);
}

TEST_F(UnitList, SelectModeAndCampaignLabels) {
  gCamp = 1;
  Unit(0, 0, "HQ");
  gUnit[0].CoreUnit = 1;
  Unit(1, 1, "Support Gun");  // bought for this battle only
  Unit(2, 1, "Old Hand");
  gUnit[2].CoreUnit = 1;
  gUnit[2].MarkByte = 1;  // carried over
  DrawUnitListPanel(0, 0, 1, 0, 2);
  const ButtonRec* b1 = FindButton(&gScreenMenu, kUnitLineButton + 1);
  const ButtonRec* b2 = FindButton(&gScreenMenu, kUnitLineButton + 2);
  ASSERT_NE(b1, nullptr);
  ASSERT_NE(b2, nullptr);
  const std::string letters = FormatFormationLetters(1);
  EXPECT_EQ(std::string(b1->text), letters + "s> Support Gun");
  EXPECT_EQ(std::string(b2->text), letters + "c>  Old Hand");
  EXPECT_EQ(b2->mark, 1);
  EXPECT_EQ(std::string(FindButtonHelp(kUnitLineButton + 1)), "Select this unit " + letters);
  ASSERT_NE(FindButton(&gScreenMenu, kUnitLineButton + 0), nullptr);  // select mode: a button
}

TEST_F(UnitList, LongListsPage) {
  for (int u = 0; u < 40; ++u) Unit(u, u / 10, "Squad");
  const int last = DrawUnitListPanel(0, 0, 1, 1, -1);
  EXPECT_GT(last, 10);
  EXPECT_LT(last, 39);
  EXPECT_NE(FindButton(&gScreenMenu, kNextUnitsButton), nullptr);
  EXPECT_EQ(FindButton(&gScreenMenu, kPreviousUnitsButton), nullptr);
  // The next page starts at the last unit listed and runs to the end: Previous and First Unit.
  CloseMenu(&gScreenMenu);
  OpenMenu(&gScreenMenu);
  InitMenu(&gScreenMenu, 0, 0, 0, "");
  EXPECT_EQ(DrawUnitListPanel(0, last, 1, 1, -1), 39);
  EXPECT_NE(FindButton(&gScreenMenu, kPreviousUnitsButton), nullptr);
  EXPECT_NE(FindButton(&gScreenMenu, kFirstUnitButton), nullptr);
  EXPECT_EQ(FindButton(&gScreenMenu, kNextUnitsButton), nullptr);
}

}  // namespace
