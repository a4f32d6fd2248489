// Landing craft for a side assaulting a beach: vehicles go on large craft with as many formation
// mates as fit, foot units on small craft, and nothing happens in any other battle.
#include "game/ai/landing_craft.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/unit_costs.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/preferences_screen.hpp"
#include "platform/files/files.hpp"
#include "tests/game/oob_image_builder.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace L = oob_layout;

constexpr int kNation = 12;
constexpr int kLargeBarge = 20, kAmphibian = 21, kOldBarge = 22, kSecretBarge = 23;

class LandingCraft : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_root_ = files::GameRoot();
    files::SetGameRoot(dir_.path());
    ResetGameGlobals();
    ResetUnitCaches();
    gPref[pref::kCountryExp] = 0;
    gEditorMode = 0;
    for (int n = 0; n < 100; ++n) {
      for (int c = 0; c < 100; ++c) std::snprintf(gLeaderNames[n][c], 16, "N%02dName%02d", n, c);
    }
    gScenario.SideNation[0] = kNation;
    gScenario.SideMission[0] = 0;
    gScenario.BattleMonth = 6;
    gScenario.BattleYear = 85;
    gBeach = 1;
    Craft(kLargeBarge, 41, 250, 0, 50, 120);
    Craft(kAmphibian, 34, 20, 5, 50, 120);
    Craft(kOldBarge, 41, 250, 0, 40, 60);      // out of service
    Craft(kSecretBarge, 41, 250, 0, 50, 120);  // rarity code 3: never chosen
    oob_.Byte(L::kUnitRadio, kSecretBarge, 93);
    oob_.WriteNation(dir_.path(), kNation);
    Unit(0, 13, 1, 1, 0, 30);                              // a tank
    for (int u = 1; u <= 3; ++u) Unit(u, 1, 0, 0, 10, 0);  // three rifle squads
    Unit(4, 35, 1, 1, 0, 30);                              // an amphibious tank
    gUnitCount = 5;
  }
  void TearDown() override { files::SetGameRoot(previous_root_); }

  void Craft(int t, int cls, int lift, int swim, int first_year, int last_year) {
    oob_.Unit(t, "Craft", static_cast<std::uint8_t>(cls), 2);
    oob_.Byte(L::kUnitLiftCap, t, static_cast<std::uint8_t>(lift));
    oob_.Byte(L::kUnitSwimSpeed, t, static_cast<std::uint8_t>(swim));
    oob_.Byte(L::kUnitFirstYear, t, static_cast<std::uint8_t>(first_year));
    oob_.Byte(L::kUnitLastYear, t, static_cast<std::uint8_t>(last_year));
    oob_.Byte(L::kUnitFirstMonth, t, 1).Byte(L::kUnitLastMonth, t, 12);
    oob_.Byte(L::kUnitNation, t, kNation);
  }
  static void Unit(int u, int cls, int crewed, int vehicle, int men, int weight) {
    UnitRec& r = gUnit[u];
    r.InPlay = 1;
    r.Side = 0;
    r.UnitClass = static_cast<std::uint8_t>(cls);
    r.HardTarget = static_cast<std::uint8_t>(crewed);
    r.IsVehicle = static_cast<std::uint8_t>(vehicle);
    r.Men = static_cast<std::uint8_t>(men);
    r.Weight = static_cast<std::uint8_t>(weight);
    r.FormationIndex = 0;
    r.FormationPlace = static_cast<std::uint8_t>(u);
    r.CarriedBy = -1;
    r.FirstPassenger = -1;
    r.LeaderIndex = -1;
    r.CoreUnit = 1;
    r.OffMap = 1;
  }

  // The carrier at the end of the unit's chain (passengers ride one behind the other).
  static int CraftOf(int u) {
    int c = gUnit[u].CarriedBy;
    for (int step = 0; step < 20 && c >= 0 && gUnit[c].CarriedBy >= 0; ++step)
      c = gUnit[c].CarriedBy;
    return c;
  }

  test_support::TempDir dir_;
  std::filesystem::path previous_root_;
  test_oob::ImageBuilder oob_;
};

TEST_F(LandingCraft, OnlyABeachAssaultGetsCraft) {
  gScenario.SideMission[0] = 1;
  BuyLandingCraft(0);
  gScenario.SideMission[0] = 0;
  gBeach = 0;
  BuyLandingCraft(0);
  EXPECT_EQ(CountUnits(0), 5);
  EXPECT_EQ(+gUnit[0].CarriedBy, -1);
}

TEST_F(LandingCraft, VehiclesTakeLargeCraftWithTheirMatesAndFootUnitsSmallOnes) {
  BuyLandingCraft(0);
  ASSERT_EQ(CountUnits(0), 7);
  // The tank's barge takes two of the rifle squads before it is full; the third gets the
  // amphibian.
  EXPECT_EQ(gUnit[5].UnitClass, 41);
  EXPECT_EQ(+gUnit[5].OobType, kLargeBarge);
  EXPECT_EQ(CraftOf(0), 5);
  EXPECT_EQ(CraftOf(1), 5);
  EXPECT_EQ(CraftOf(2), 5);
  EXPECT_EQ(gUnit[6].UnitClass, 34);
  EXPECT_EQ(CraftOf(3), 6);
  for (int k : {5, 6}) {
    EXPECT_EQ(gUnit[k].CoreUnit, 0);
    EXPECT_EQ(+gUnit[k].FormationIndex, 0);
  }
  EXPECT_EQ(gUnit[5].FormationPlace, 60);
  EXPECT_EQ(gUnit[6].FormationPlace, 63);
  // The swimmer needs nothing; every waiting unit is ready, on the map and faces the shore.
  EXPECT_EQ(+gUnit[4].CarriedBy, -1);
  EXPECT_EQ(gUnit[0].OffMap, 0);
  EXPECT_EQ(gUnit[4].OffMap, 1);
}

TEST_F(LandingCraft, WithoutACraftTypeInServiceNothingIsCreated) {
  oob_.Byte(L::kUnitLastYear, kLargeBarge, 60).Byte(L::kUnitLastYear, kAmphibian, 60);
  oob_.WriteNation(dir_.path(), kNation);
  ResetUnitCaches();
  BuyLandingCraft(0);
  EXPECT_EQ(CountUnits(0), 5);
}

TEST_F(LandingCraft, TheScenarioEditorAsksFirst) {
  gEditorMode = 1;
  static std::uint16_t answer = 0;
  gPressHook = [] { gLastKey = answer; };
  answer = 'N';
  BuyLandingCraft(0);
  EXPECT_EQ(CountUnits(0), 5);
  EXPECT_EQ(gLastKey, 0);
  answer = 'Y';
  BuyLandingCraft(0);
  EXPECT_EQ(CountUnits(0), 7);
  gPressHook = nullptr;
  gEditorMode = 0;
}

}  // namespace
