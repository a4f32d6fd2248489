// The encyclopaedia: its list of a nation's types, the paging, sort orders and date filter, the
// sort screen, the nation change undone on leaving, and a nation with nothing to list.
#include "game/forces/encyclopaedia.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "datakit/kit_canvas.hpp"
#include "game/data/button_help.hpp"
#include "game/data/oob_columns.hpp"
#include "game/shell/graphics_assets.hpp"
#include "platform/gfx8/buffers.hpp"
#include "tests/game/forces/purchase_screen_fixture.hpp"

namespace {

using purchase_fixture::kNation;
using purchase_fixture::Point;
namespace L = oob_layout;

constexpr Point kExit{45, 410};
constexpr Point kSort{145, 410};
constexpr Point kNationFlag{338, 90};
constexpr Point kBritainFlag{145, 41};
constexpr Point kPickerContinue{465, 410};
constexpr Point kSortExit{277, 335};
constexpr Point kSortDefaults{277, 305};
constexpr Point kUnitClass{224, 162};
constexpr Point kCurrentDate{329, 162};
Point ListLine(int line) {
  return {450, 43 + 14 * line};
}

class Encyclopaedia : public purchase_fixture::PurchaseScreenTest {
 protected:
  void SetUp() override {
    PurchaseScreenTest::SetUp();
    std::string error;
    std::vector<sprites::ShpWriterImage> buttons;
    PlaceFrames(buttons, 5, KitButtonFaces(90, 25));
    PlaceFrames(buttons, 40, KitButtonFaces(150, 13));
    ASSERT_TRUE(WriteKitSheet(dir_.path(), "menubut1.shp", buttons, &error)) << error;
    menubut1_ =
        files::ReadWholeFile(dir_.path() / "game data/graphics/menubut1.shp", 1 << 20).bytes;
    ASSERT_FALSE(menubut1_.empty());
    gMenuBut1 = ShapeHandle(menubut1_);
    std::vector<sprites::ShpWriterImage> sheet;
    for (int f = 0; f < 750; ++f) {
      PlaceFrames(sheet, f, {KitFrame(sprites::IndexedImage(40, 25, 20))});
    }
    PlaceFrames(sheet, 8, KitButtonFaces(120, 30));
    ASSERT_TRUE(WriteKitSheet(dir_.path(), "battle.shp", sheet, &error)) << error;
    gEncyclopaediaSort = 0;
    gEncyclopaediaDateFilter = 0;
  }
  void TearDown() override {
    gMenuBut1 = {};
    gEncyclopaediaSort = 0;
    gEncyclopaediaDateFilter = 0;
    PurchaseScreenTest::TearDown();
  }
  // Types of class `cls` in service from year `first` (month `month`) to 120.
  void Dated(int t, int cls, int first, int month = 1) {
    Type(t, cls, "Type", 100);
    oob_.Byte(L::kUnitFirstYear, t, static_cast<std::uint8_t>(first));
    oob_.Byte(L::kUnitFirstMonth, t, static_cast<std::uint8_t>(month));
  }
  static std::vector<int> Of(const std::vector<std::int16_t>& list) {
    return std::vector<int>(list.begin(), list.end());
  }
  std::vector<std::uint8_t> menubut1_;
};

TEST(EncyclopaediaPaging, PagesOf29) {
  struct Case {
    int count;
    bool forward;
    int start, end;  // before
    int new_start, new_end;
  };
  const Case cases[] = {
      {29, true, 0, 29, 0, 29},     // one full page: no NEXT to do anything
      {30, true, 0, 29, 1, 30},     // NEXT aligns on the end
      {30, false, 1, 30, 0, 29},    // PREVIOUS back to the top
      {70, true, 0, 29, 29, 58},    //
      {70, true, 29, 58, 41, 70},   // the last page ends on the last type
      {70, false, 41, 70, 12, 41},  //
      {70, false, 12, 41, 0, 29},   //
      {10, false, 0, 10, 0, 10},
  };
  for (const Case& c : cases) {
    int start = c.start, end = c.end;
    StepEncyclopaediaPage(&start, &end, c.count, c.forward);
    EXPECT_EQ(start, c.new_start) << c.count << " from " << c.start;
    EXPECT_EQ(end, c.new_end) << c.count << " from " << c.start;
  }
}

TEST_F(Encyclopaedia, SortOrdersAndTheDateFilter) {
  Dated(1, 1, 60, 5);   // Infantry, kind 4
  Dated(2, 59, 50);     // Main Battle Tank, kind 1
  Dated(3, 25, 60, 2);  // APC, kind 2
  Dated(4, 59, 70);
  Install();
  std::vector<std::int16_t> list = {1, 2, 3, 4};
  SortTypesByKind(list.data(), 4);
  EXPECT_EQ(Of(list), (std::vector<int>{2, 4, 3, 1}));
  list = {1, 2, 3, 4};
  SortTypesByClass(list.data(), 4);
  EXPECT_EQ(Of(list), (std::vector<int>{1, 3, 2, 4}));  // equal classes keep their order
  list = {1, 2, 3, 4};
  SortTypesByDate(list.data(), 4);
  EXPECT_EQ(Of(list), (std::vector<int>{2, 3, 1, 4}));  // 1960: February before May
  // A type whose class has no kind (216, the error class) is left out; its place at the end
  // becomes -1.
  oob_.Byte(L::kUnitClass, 4, 216);
  Install();
  list = {1, 2, 3, 4};
  SortTypesByKind(list.data(), 4);
  EXPECT_EQ(Of(list), (std::vector<int>{2, 3, 1, -1}));
  oob_.Byte(L::kUnitClass, 4, 59);
  Install();
  // June 1965: types 1 and 3 (from 1960) and 2 serve; 4 from 1970 does not.
  gScenario.BattleYear = 65;
  list = {1, 2, 3, 4};
  EXPECT_EQ(FilterTypesByBattleDate(list.data(), 4), 3);
  EXPECT_EQ(Of(list), (std::vector<int>{1, 2, 3, -1}));
  gScenario.BattleYear = 45;
  EXPECT_EQ(FilterTypesByBattleDate(list.data(), 3), 0);
  EXPECT_EQ(Of(list), (std::vector<int>{-1, -1, -1, -1}));
}

TEST_F(Encyclopaedia, SortScreenSetsTheOrderAndFilter) {
  gScenario.BattleMonth = 5;
  gScenario.BattleYear = 105;
  Clicks({kUnitClass, kCurrentDate, kSortExit});
  RunEncyclopaediaSortScreen();
  EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  EXPECT_EQ(gEncyclopaediaSort, 1);
  EXPECT_EQ(gEncyclopaediaDateFilter, 1);
  // The button's help shows the raw year byte.
  ASSERT_NE(FindButtonHelp(51), nullptr);
  EXPECT_STREQ(FindButtonHelp(51), "Show ONLY units available at this scenario date (5/105)");
  Clicks({kSortDefaults});
  RunEncyclopaediaSortScreen();
  EXPECT_EQ(gEncyclopaediaSort, 0);
  EXPECT_EQ(gEncyclopaediaDateFilter, 0);
}

TEST_F(Encyclopaedia, AnotherNationIsUndoneOnLeaving) {
  for (int t = 1; t <= 40; ++t) Dated(t, 59, 50);
  Install();
  oob_.WriteNation(dir_.path(), 7);
  // The data sheet of the first type (a click ends it), the sort screen, another nation, EXIT.
  Clicks({ListLine(0),
          {5, 5},
          kSort,
          kUnitClass,
          kSortExit,
          kNationFlag,
          kBritainFlag,
          kPickerContinue,
          kExit});
  RunEncyclopaedia();
  EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  EXPECT_EQ(gScenario.SideNation[0], kNation);
  EXPECT_EQ(gOobNation, kNation);
  EXPECT_EQ(gEncyclopaediaSort, 1);
  EXPECT_EQ(gHoverPictureOn, 0);
  EXPECT_EQ(gHoverBoxOn, 0);
}

// What the screen showed when EXIT was pressed: the list's rows and the strip under the column.
struct SeenList {
  std::vector<ButtonRec> rows;
  std::vector<int> under;  // pixels of y 446..453 across the column (x 444..583)
};
SeenList gSeenList;
void RecordList() {
  gSeenList = {};
  for (int id = 102; id <= 130; ++id) {
    if (const ButtonRec* b = FindButton(&gScreenMenu, id)) gSeenList.rows.push_back(*b);
  }
  for (int y = 446; y < 454; ++y) {
    for (int x = 444; x < 584; ++x)
      gSeenList.under.push_back(gfx8::GetPixel(gPane[kPaneScreen], x, y));
  }
}
std::string gSheetTitle;

TEST_F(Encyclopaedia, FacesTallerThanTheRowStepAreCutToTheirRows) {
  // The faces of frame 40 are 22 pixels high, more than the list's 14-pixel step.
  std::vector<sprites::ShpWriterImage> buttons;
  PlaceFrames(buttons, 5, KitButtonFaces(90, 25));
  PlaceFrames(buttons, 40, KitButtonFaces(140, 22));
  std::string error;
  ASSERT_TRUE(WriteKitSheet(dir_.path(), "menubut1.shp", buttons, &error)) << error;
  menubut1_ = files::ReadWholeFile(dir_.path() / "game data/graphics/menubut1.shp", 1 << 20).bytes;
  gMenuBut1 = ShapeHandle(menubut1_);
  const std::string names[] = {"First Tank", "Second Tank"};
  for (int t = 1; t <= 40; ++t) Type(t, 59, t <= 2 ? names[t - 1].c_str() : "Tank", 100);
  Install();

  // A full page: 29 rows, none running into the next or past the column's end at y 446.
  gfx8::Fill(gPane[kPaneScreen], 77);
  void (*const press_hook)() = gPressHook;
  gPressHook = RecordList;
  Clicks({kExit});
  RunEncyclopaedia();
  gPressHook = press_hook;
  ASSERT_EQ(gSeenList.rows.size(), 29u);
  std::vector<int> tops, heights, widths;
  for (const ButtonRec& b : gSeenList.rows) {
    tops.push_back(b.y0);
    heights.push_back(b.y1 - b.y0);
    widths.push_back(b.x1 - b.x0);
  }
  EXPECT_EQ(tops.front(), 40);
  EXPECT_EQ(tops.back(), 40 + 14 * 28);
  EXPECT_EQ(heights, std::vector<int>(29, 14));
  EXPECT_EQ(widths, std::vector<int>(29, 140));
  EXPECT_EQ(gSeenList.rows.back().y1, 446);
  EXPECT_EQ(std::count(gSeenList.under.begin(), gSeenList.under.end(), 77),
            static_cast<std::ptrdiff_t>(gSeenList.under.size()))
      << "drawn under the list's column";

  // A click on the top of the second row opens the second type's sheet.
  gSheetTitle.clear();
  SetTextDrawHook([](PaneHandle, int x, int y, TextColourTable, const char* text) {
    if (x == 50 && y == 50 && text != nullptr && gSheetTitle.empty()) gSheetTitle = text;
  });
  Clicks({{450, 40 + 14 + 1}, {5, 5}, kExit});
  RunEncyclopaedia();
  SetTextDrawHook(nullptr);
  EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  EXPECT_EQ(gSheetTitle, "Second Tank \n");
}

TEST_F(Encyclopaedia, ANationWithNothingToListOrNoFile) {
  Install();  // no types at all
  Clicks({ListLine(0), kExit});
  RunEncyclopaedia();
  EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  gScenario.SideNation[0] = 55;  // no OOB file: the image in memory stays
  Clicks({kExit});
  RunEncyclopaedia();
  EXPECT_EQ(gScenario.SideNation[0], 55);
}

}  // namespace
