// The BUY UNITS screen driven by scripted clicks: buying and deleting formations and the points
// left, the side errands and their refusals, DONE and EXIT, the allied picker, the listing rules,
// damaged OOB data, and a picture of the screen.
#include "game/forces/buy_units.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "datakit/fonts.hpp"
#include "datakit/kit_canvas.hpp"
#include "datakit/menu_screens.hpp"
#include "datakit/palette_file.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/setup_state.hpp"
#include "game/data/unit_classes.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/battle_setup_screen.hpp"
#include "game/forces/formation_purchase.hpp"
#include "game/forces/member_resolution.hpp"
#include "game/forces/purchase_state.hpp"
#include "game/forces/unit_costs.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/preferences_screen.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/waits.hpp"
#include "game/shell/window_proc.hpp"
#include "platform/clock/clock.hpp"
#include "platform/files/files.hpp"
#include "platform/gfx8/palette_entries.hpp"
#include "platform/sal/sal.hpp"
#include "tests/game/forces/kit_palette.hpp"
#include "tests/game/forces/purchase_screen_fixture.hpp"
#include "tests/game/oob_image_builder.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace L = oob_layout;
constexpr int kAlly = 7;

using purchase_fixture::kNation;
using purchase_fixture::Point;

// Click points of the screen's text buttons (design layout, the test font).
constexpr Point kDone{344, 227};
constexpr Point kExit{295, 367};
constexpr Point kObstacles{261, 281};
constexpr Point kMaxPoints{261, 341};
constexpr Point kArtyMode{261, 261};
constexpr Point kAllies{245, 227};
constexpr Point kInfantryPage{245, 171};
constexpr Point kMiscPage{344, 200};
constexpr Point kBuy{36, 38};             // the formation purchase screen's BUY
constexpr Point kFormationExit{133, 38};  // and its EXIT
Point FormationLine(int line) {
  return {55, 57 + 14 * line};
}
// The picker's flag of Great Britain (nation 7), its EXIT and CONTINUE.
constexpr Point kBritainFlag{145, 41};
constexpr Point kPickerExit{330, 395};
constexpr Point kPickerContinue{465, 395};

class BuyUnits : public purchase_fixture::PurchaseScreenTest {
 protected:
  void SetUp() override {
    PurchaseScreenTest::SetUp();
    // The picker's sheet: plain flags 40 x 25 and the button faces of frame 8.
    std::vector<sprites::ShpWriterImage> sheet;
    for (int f = 0; f < 750; ++f) {
      PlaceFrames(
          sheet, f,
          {KitFrame(sprites::IndexedImage(40, 25, static_cast<std::uint8_t>(16 + (f / 5) % 96)))});
    }
    PlaceFrames(sheet, 8, KitButtonFaces(120, 30));
    std::string error;
    ASSERT_TRUE(WriteKitSheet(dir_.path(), "battle.shp", sheet, &error)) << error;
    Type(1, 13, "Medium Tank", 300);
    Type(3, 1, "Rifles", 40);
    Type(4, 0, "Bunker", 100);
    Type(5, 10, "Off-Map Arty", 200);
    Type(6, 44, "Fighter-Bomber", 400);
    Type(20, 59, "Ally Tank", 500, kAlly);
    Formation(10, {1, 1, 3}, "Tank Platoon");
    Formation(11, {3, 3}, "Rifle Platoon");
    Formation(12, {4}, "Bunkers");
    Formation(13, {5}, "Battery");
    Formation(14, {6}, "Air Strike");
    Formation(30, {20, 20}, "Ally Tanks", kAlly);
    oob_.WriteNation(dir_.path(), kNation);
    oob_.WriteNation(dir_.path(), kAlly);
  }
  void Install() {
    PurchaseScreenTest::Install();
    CacheBuyFormationFlags();
  }
  // The formations listed on the page, in order.
  std::vector<int> Listed(int page, int side = 0, int nation = kNation) {
    ListedFormation out[100];
    const int n = ListBuyableFormations(side, page, nation, out, 100);
    std::vector<int> formations;
    for (int i = 0; i < n && i < 100; ++i) formations.push_back(out[i].formation);
    return formations;
  }
  std::uint8_t Run(const std::vector<Point>& clicks, int side = 0) {
    Clicks(clicks);
    const std::uint8_t result = RunBuyUnitsScreen(static_cast<std::int16_t>(side));
    EXPECT_EQ(sal::SalScriptRemaining(), 0u);
    return result;
  }
};

TEST_F(BuyUnits, BuyingSpendsThePointsAndDoneReturnsOne) {
  // ARMOUR lists the tank platoon; buy it twice, then DONE.
  EXPECT_EQ(Run({FormationLine(0), kBuy, kBuy, kFormationExit, kDone}), 1);
  EXPECT_EQ(CountUnits(0), 6);
  EXPECT_EQ(CountFormationsOfSide(0), 2);
  EXPECT_EQ(gSpent,
            2 * (2 * ComputeRatedUnitCost(300, 0, 0, 0) + ComputeRatedUnitCost(40, 0, 0, 0)));
  EXPECT_EQ(gScenario.SideNation[0], kNation);
  EXPECT_EQ(+gUnit[0].OobType, 1);
  EXPECT_EQ(+gUnit[2].OobType, 3);
}

TEST_F(BuyUnits, DeletingAFormationGivesItsPointsBack) {
  // Two rifle platoons: lines 0,1 then (after a gap of 3) lines 2,3 of the unit list.
  const Point second_formation{481, 45 + 2 * 7 + 3 + 2};
  EXPECT_EQ(
      Run({kInfantryPage, FormationLine(0), kBuy, kBuy, kFormationExit, second_formation, kDone}),
      1);
  EXPECT_EQ(CountUnits(0), 2);
  EXPECT_EQ(CountFormationsOfSide(0), 1);
  EXPECT_EQ(gSpent, 2 * ComputeRatedUnitCost(40, 0, 0, 0));
}

TEST_F(BuyUnits, ExitReturnsZeroAndLeavesTheCampaignPhase) {
  gCamp = 2;
  EXPECT_EQ(Run({kExit}), 0);
  EXPECT_EQ(gCamp, 0);
  // With EXIT hidden the click does nothing; DONE leaves.
  gCamp = 2;
  gHideBuyExit = 1;
  EXPECT_EQ(Run({kExit, kDone}), 1);
  EXPECT_EQ(gCamp, 2);
}

TEST_F(BuyUnits, ObstacleBatchesCostTenAndNeedTenPointsLeft) {
  gAllowed = 25;
  EXPECT_EQ(Run({kObstacles, kObstacles, kObstacles, kDone}), 1);
  EXPECT_EQ(gMineBuy, 10);  // the third batch was refused: 5 points left
  EXPECT_EQ(gSpent, 20);
  // Not for an attacker.
  gMineBuy = 0;
  gSpent = 0;
  gScenario.SideMission[0] = 0;
  EXPECT_EQ(Run({kObstacles, kDone}), 1);
  EXPECT_EQ(gMineBuy, 0);
}

TEST_F(BuyUnits, MaxPointsOnlyBeforeAnythingWasBought) {
  EXPECT_EQ(Run({kMaxPoints, kDone}), 1);
  EXPECT_EQ(gAllowed, 26000);  // side 0 defends
  gScenario.SideMission[0] = 1;
  gAllowed = 2000;
  EXPECT_EQ(Run({kMaxPoints, kDone}), 1);
  EXPECT_EQ(gAllowed, 65000);
  // After a purchase on this visit the button is gone.
  gAllowed = 2000;
  EXPECT_EQ(Run({FormationLine(0), kBuy, kFormationExit, kMaxPoints, kDone}), 1);
  EXPECT_EQ(gAllowed, 2000);
  // Not for side 1, not in a campaign.
  gCamp = 2;
  EXPECT_EQ(Run({kMaxPoints, kDone}), 1);
  EXPECT_EQ(gAllowed, 2000);
}

TEST_F(BuyUnits, RepairPointsBecomeBuildPoints) {
  gCamp = 2;
  gScenario.ResultTallies[3] = 1;  // one campaign battle fought
  gMoney = 1500;
  gCampNum = 5;
  gMoney2[0] = 1500;
  EXPECT_EQ(Run({kMaxPoints, kMaxPoints, kDone}), 1);  // the second click finds no button
  EXPECT_EQ(gMoney, 500);
  EXPECT_EQ(gMoney2[0], 500);
  EXPECT_EQ(gAllowed, 2750);
  // Not before the first campaign battle.
  gScenario.ResultTallies[3] = 0;
  gMoney2[0] = 1500;
  EXPECT_EQ(Run({kMaxPoints, kDone}), 1);
  EXPECT_EQ(gMoney, 1500);
  EXPECT_EQ(gAllowed, 2750);
}

TEST_F(BuyUnits, SupportModeCyclesAndIsClearedOnLeaving) {
  Install();
  std::int32_t points = 0;
  EXPECT_EQ(Run({kArtyMode, kArtyMode, kArtyMode, kArtyMode, kDone}), 1);
  EXPECT_EQ(gArtySupportMode, 0);
  EXPECT_EQ(gArtySupportApplies, 0);
  EXPECT_FALSE(CheckArtilleryShare(0, &points));
  EXPECT_EQ(gScenario.ArtilleryOverloadPoints[0], points);
}

TEST_F(BuyUnits, ClicksOnFormationsDoNothingAtTheFormationCap) {
  for (int i = 0; i < 200; ++i) {
    const int f = CreateFormation(0);
    ASSERT_GE(f, 0);
    gForm[f].FormationInUse = 1;
  }
  EXPECT_EQ(Run({FormationLine(0), kDone}), 1);  // no purchase screen opened
  EXPECT_EQ(CountUnits(0), 0);
  EXPECT_EQ(gSpent, 0);
}

TEST_F(BuyUnits, AlliedPickerExitKeepsTheNationContinueListsTheAlly) {
  // EXIT in the picker: the nation stays and the own formations are bought.
  EXPECT_EQ(
      Run({kAllies, kBritainFlag, kPickerExit, FormationLine(0), kBuy, kFormationExit, kDone}), 1);
  EXPECT_EQ(+gUnit[0].OobType, 1);
  // CONTINUE: ARMOUR lists the ally's tanks; the nation is restored on leaving, the unit keeps
  // the ally's.
  EXPECT_EQ(
      Run({kAllies, kBritainFlag, kPickerContinue, FormationLine(0), kBuy, kFormationExit, kDone}),
      1);
  EXPECT_EQ(gScenario.SideNation[0], kNation);
  EXPECT_EQ(gCapturedPurchase, 0);
  const int last = CountUnits(0) - 1;
  EXPECT_EQ(+gUnit[last].OobType, 20);
  EXPECT_EQ(+gUnit[last].Nation, kAlly);
}

TEST_F(BuyUnits, ListingRules) {
  Install();
  EXPECT_EQ(Listed(1), (std::vector<int>{10}));
  EXPECT_EQ(Listed(3), (std::vector<int>{11}));
  // A defender sees its fortifications on MISC; an attacker does not.
  EXPECT_EQ(Listed(4), (std::vector<int>{12}));
  gScenario.SideMission[0] = 0;
  EXPECT_EQ(Listed(4), (std::vector<int>{}));
  // Off-map artillery on ARTILLERY; air formations only while air strikes are left (or in the
  // editor), and never on ARMOUR without a buy page.
  EXPECT_EQ(Listed(2), (std::vector<int>{13}));
  oob_.Byte(L::kFormBuyPage, 14, 2);
  Install();
  EXPECT_EQ(Listed(2), (std::vector<int>{13}));
  AirStrikesLeft(0) = 1;
  EXPECT_EQ(Listed(2), (std::vector<int>{14, 13}));  // kind 1 before kind 7
  AirStrikesLeft(0) = 0;
  gEditorMode = 1;
  EXPECT_EQ(Listed(2), (std::vector<int>{14, 13}));
  gEditorMode = 0;
  // Under direct support only all-off-map formations on ARTILLERY and MISC.
  oob_.Formation(15, 0, std::vector<int>{5, 3});
  oob_.Byte(L::kFormCountry, 15, kNation);
  Install();
  EXPECT_EQ(Listed(2), (std::vector<int>{13, 15}));
  gArtySupportMode = 1;
  EXPECT_EQ(Listed(2), (std::vector<int>{13}));
  EXPECT_EQ(gArtySupportApplies, 1);
  EXPECT_EQ(Listed(1), (std::vector<int>{10}));
  EXPECT_EQ(gArtySupportApplies, 0);
  gArtySupportMode = 0;
  // Out of its window, of another country, or of form type 4 or 5: not listed.
  oob_.Byte(L::kFormToYear, 10, 80);
  oob_.Byte(L::kFormCountry, 11, kAlly);
  oob_.Byte(L::kFormType, 13, 5);
  Install();
  EXPECT_EQ(Listed(1), (std::vector<int>{}));
  EXPECT_EQ(Listed(3), (std::vector<int>{}));
  EXPECT_EQ(Listed(2), (std::vector<int>{15}));
  // A buy page puts a formation on that page only.
  oob_.Byte(L::kFormToYear, 10, 125).Byte(L::kFormBuyPage, 10, 3);
  Install();
  EXPECT_EQ(Listed(1), (std::vector<int>{}));
  EXPECT_EQ(Listed(3), (std::vector<int>{10}));
}

TEST_F(BuyUnits, DamagedMemberListsAreSkipped) {
  // Sub-formation numbers past the table, negative and oversized members, an empty formation.
  oob_.Formation(16, 0, std::vector<int>{1998, 5});  // formation 998 is empty
  oob_.Formation(17, 0, std::vector<int>{-3, 30000});
  oob_.Formation(18, 0, std::vector<int>{});
  for (int f : {16, 17, 18}) oob_.Byte(L::kFormCountry, f, kNation);
  oob_.Formation(999, 0, std::vector<int>{1, 1000 + 999});
  oob_.Byte(L::kFormCountry, 999, kNation);
  oob_.WriteNation(dir_.path(), kNation);
  Install();
  EXPECT_EQ(Listed(1), (std::vector<int>{10, 999}));
  EXPECT_EQ(Run({FormationLine(1), kBuy, kFormationExit, kDone}), 1);
  // A nation without an OOB file lists nothing and does not crash.
  gScenario.SideNation[0] = 55;
  EXPECT_EQ(Run({FormationLine(0), kArtyMode, kDone}), 1);
}

TEST_F(BuyUnits, PictureOfTheScreen) {
  // The kit's palette and fonts where its typefaces are installed, and plain backgrounds.
  UseKitPalette();
  std::vector<std::vector<std::uint8_t>> fonts;
  for (auto [font, name] : {std::pair{&gFont1, "font1.dat"}, std::pair{&gStdFont, "vtfont4.dat"},
                            std::pair{&gFontV1, "vtfont1.dat"}}) {
    fonts.push_back(KitFontFileBytes(name));
    *font = fonts.back().empty() ? gfx8::FontBytes(font_) : gfx8::FontBytes(fonts.back());
  }
  SetFont(gFont1);
  std::string error;
  for (const char* name : {"BIGLCD8B.SHP", "BIGLCD8.SHP"}) {
    ASSERT_TRUE(
        WriteKitSheet(dir_.path(), name, {KitFrame(sprites::IndexedImage(640, 480, 0))}, &error))
        << error;
  }
  Run({FormationLine(0), kBuy, kFormationExit, kInfantryPage, FormationLine(0), kBuy, kBuy,
       kFormationExit, kObstacles, kInfantryPage, kDone});
  const std::filesystem::path out = BUY_UNITS_PICTURES_DIR;
  std::filesystem::create_directories(out);
  EXPECT_TRUE(WriteScreenPng((out / "buy_units.png").string(), &error)) << error;
  gFont1 = gStdFont = gFontV1 = {};
}

// The screen's text buttons keep clear of each other in each kit font a screen may leave current.
ButtonRec gSeenButtons[16];
int gSeenCount = 0;
void RecordTextButtons() {
  gSeenCount = 0;
  for (int id : {1001, 1002, 1003, 1004, 7000, 999, 9999, 2001, 104, 106, 102, 101, 103}) {
    if (const ButtonRec* b = FindButton(&gScreenMenu, id)) gSeenButtons[gSeenCount++] = *b;
  }
}

TEST_F(BuyUnits, TextButtonsDoNotOverlapInTheKitFonts) {
  std::vector<std::uint8_t> loaded;
  void (*const press_hook)() = gPressHook;
  for (const char* name : {"font1.dat", "vtfont4.dat", "vtfont1.dat"}) {
    SCOPED_TRACE(name);
    loaded = KitFontFileBytes(name);
    if (loaded.empty()) GTEST_SKIP() << "the kit's typefaces are not installed";
    SetFont(gfx8::FontBytes(loaded));
    gPressHook = RecordTextButtons;
    Run({kObstacles, kDone});
    gPressHook = press_hook;
    ASSERT_GE(gSeenCount, 10);
    for (int i = 0; i < gSeenCount; ++i) {
      for (int j = i + 1; j < gSeenCount; ++j) {
        const ButtonRec& a = gSeenButtons[i];
        const ButtonRec& b = gSeenButtons[j];
        const bool apart = a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0;
        EXPECT_TRUE(apart) << a.text << " " << a.x0 << "," << a.y0 << "-" << a.x1 << "," << a.y1
                           << " meets " << b.text << " " << b.x0 << "," << b.y0 << "-" << b.x1
                           << "," << b.y1;
      }
    }
  }
  SetFont(gfx8::FontBytes(font_));
}

// The page buttons and the background rows just above and below each, as the screen showed them.
struct PageButton {
  ButtonRec button;
  std::vector<int> edges;
};
std::vector<PageButton> gPageButtons;
void RecordPageButtons() {
  gPageButtons.clear();
  for (int id : {1001, 1002, 1003, 1004, 7000, 999}) {
    const ButtonRec* b = FindButton(&gScreenMenu, id);
    if (b == nullptr) continue;
    PageButton seen{*b, {}};
    for (int y : {b->y0 - 1, static_cast<int>(b->y1)}) {
      for (int x = b->x0; x < b->x1; ++x) {
        seen.edges.push_back(gfx8::GetPixel(gPane[kPaneScreen], x, y));
      }
    }
    gPageButtons.push_back(seen);
  }
}

TEST_F(BuyUnits, PageButtonsStandInsideTheInformationPanelAndShowTheCurrentPage) {
  std::string error;
  ASSERT_TRUE(WriteKitSheet(dir_.path(), "BIGLCD8B.SHP", {KitBuyUnitsScreen()}, &error)) << error;
  void (*const press_hook)() = gPressHook;
  gPressHook = RecordPageButtons;
  Run({kDone});
  gPressHook = press_hook;
  ASSERT_EQ(gPageButtons.size(), 6u);
  for (const PageButton& p : gPageButtons) {
    // Only the panel's glass around them: no frame of a panel runs through a button.
    const auto glass = [](int colour) {
      return colour == kit_colour::kGlass || colour == kit_colour::kGlassLine ||
             colour == kit_colour::kGlassMark;
    };
    EXPECT_TRUE(std::all_of(p.edges.begin(), p.edges.end(), glass))
        << p.button.text << " at " << p.button.x0 << "," << p.button.y0;
  }
  // ARMOUR, the page on entry, shows selected; INFANTRY does not.
  const auto face = [](const ButtonRec& b) {
    return gfx8::GetPixel(gPane[kPaneScreen], b.x0 + 2, b.y0 + 2);
  };
  EXPECT_EQ(gPageButtons[0].button.state, 2);
  EXPECT_NE(face(gPageButtons[0].button), face(gPageButtons[2].button));
}

}  // namespace
