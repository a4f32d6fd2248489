// The computer's force purchase on a small order of battle: every mission spends within its
// points, buys only what its purchase list names, and a defender buys mines.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <set>
#include <string>

#include "game/ai/computer_purchase.hpp"
#include "game/ai/purchase_lists.hpp"
#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/random.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/formation_purchase.hpp"
#include "game/forces/leaders.hpp"
#include "game/forces/purchase_state.hpp"
#include "game/forces/unit_costs.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/preferences_screen.hpp"
#include "platform/files/files.hpp"
#include "platform/msgbox/message_box.hpp"
#include "tests/game/oob_image_builder.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace L = oob_layout;

constexpr int kNation = 12;
constexpr int kEnemyNation = 11;
// Unit types and their classes.
constexpr int kRifles = 1, kTank = 2, kHq = 3, kAirDefence = 4, kGun = 5, kScout = 6;
constexpr int kRifleClass = 1, kTankClass = 13, kHqClass = 55, kAirDefenceClass = 8, kGunClass = 21,
              kScoutClass = 2;
// OOB formations.
constexpr int kHqForm = 1, kRiflePlatoon = 10, kTankPlatoon = 11, kAssaultGroup = 12,
              kAirDefenceSection = 13, kBattery = 14, kScouts = 15, kRifleSquad = 16;

class ForcePurchase : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_root_ = files::GameRoot();
    files::SetGameRoot(dir_.path());
    std::filesystem::create_directories(dir_.path() / "game data" / "picklists");
    Battle(0, 0);
    ResetUnitCaches();
    gPref[pref::kCountryExp] = 0;
    gPref[pref::kTroopQuality] = 70;
    gPref[pref::kTroopQuality + 1] = 70;
    gCapturedPurchase = 0;
    gArtySupportApplies = 0;
    gEditorMode = 0;
    for (int n = 0; n < 100; ++n) {
      for (int c = 0; c < 100; ++c) std::snprintf(gLeaderNames[n][c], 16, "N%02dName%02d", n, c);
    }
    Type(kRifles, kRifleClass, 40);
    Type(kTank, kTankClass, 300);
    Type(kHq, kHqClass, 60);
    Type(kAirDefence, kAirDefenceClass, 150);
    Type(kGun, kGunClass, 250);
    Type(kScout, kScoutClass, 50);
    Formation(kHqForm, {kHq});
    Formation(kRiflePlatoon, {kHq, kRifles, kRifles, kRifles});
    Formation(kTankPlatoon, {kTank, kTank, kTank});
    Formation(kAssaultGroup, {kRifles, kRifles, kTank});
    Formation(kAirDefenceSection, {kAirDefence, kAirDefence});
    Formation(kBattery, {kGun, kGun});
    Formation(kScouts, {kScout});
    Formation(kRifleSquad, {kRifles});
    oob_.WriteNation(dir_.path(), kNation);
  }
  void TearDown() override { files::SetGameRoot(previous_root_); }

  // A fresh battle: side 1 (the computer) with the mission and points, against the other
  // mission.
  static void Battle(int mission, std::int32_t allowed) {
    ResetGameGlobals();
    for (int f = 0; f < kMaxForms; ++f) ClearFormation(f);
    gComputerSide = 1;
    gScenario.SideNation[0] = kEnemyNation;
    gScenario.SideNation[1] = kNation;
    gScenario.BattleMonth = 6;
    gScenario.BattleYear = 85;
    gScenario.Visibility = 30;
    gScenario.SideMission[1] = static_cast<std::uint8_t>(mission);
    gScenario.SideMission[0] = static_cast<std::uint8_t>(3 - mission);
    gMaxX = 100;
    gMaxY = 100;
    gAllowed = allowed;
  }
  void Type(int t, int cls, int cost) {
    oob_.DatedUnit(t, static_cast<std::uint8_t>(cls), cost, kNation);
  }
  void Formation(int f, std::initializer_list<int> members) { oob_.Formation(f, 1, members); }
  // Writes the list as list 1 of the nation, in the file's order of entries.
  void WriteList(const PicklistRec& list) {
    std::string text;
    for (int line = 0; line < kPicklistEntries; ++line) {
      text += std::to_string(list.Entry[PicklistEntryOfLine(line)]) + "\n";
    }
    test_support::WriteBytes(dir_.path() / "game data" / "picklists" / "P0120001.dat",
                             std::vector<std::uint8_t>(text.begin(), text.end()));
  }
  // The defaults with every formation entry 0, then the given ones.
  static PicklistRec ListNaming(std::initializer_list<std::pair<int, int>> entries) {
    PicklistRec list = DefaultPurchaseList();
    for (int i = 0; i < kPicklistEntries; ++i) {
      if (IsPicklistFormationEntry(i)) list.Entry[i] = 0;
    }
    for (const auto& [i, f] : entries) list.Entry[i] = f;
    return list;
  }
  // Points of the side's units by class, leaving out its HQ formation, which is bought before the
  // points are counted.
  static std::map<int, int> PointsByClass(int side, int* total) {
    std::map<int, int> points;
    *total = 0;
    const int hq = FindFirstUnitOfSide(side);
    for (int u = 0; u < kMaxUnits; ++u) {
      if (gUnit[u].InPlay != 1 || gUnit[u].Side != side) continue;
      if (hq >= 0 && gUnit[u].FormationIndex == gUnit[hq].FormationIndex) continue;
      points[gUnit[u].UnitClass] += gUnit[u].Cost;
      *total += gUnit[u].Cost;
    }
    return points;
  }

  test_support::TempDir dir_;
  std::filesystem::path previous_root_;
  test_oob::ImageBuilder oob_;
  msgbox::RecordingSink sink_;
  msgbox::ScopedSink scoped_{&sink_};
};

TEST_F(ForcePurchase, EveryMissionBuysWithinItsPointsWhatTheListNames) {
  WriteList(ListNaming({{1, kRiflePlatoon},
                        {2, kTankPlatoon},
                        {8, kRifleSquad},
                        {9, kTankPlatoon},
                        {16, kTankPlatoon},
                        {17, kRiflePlatoon},
                        {18, kAssaultGroup},
                        {27, kAirDefenceSection},
                        {28, kAirDefenceSection},
                        {29, kAirDefenceSection},
                        {37, kBattery},
                        {40, kBattery},
                        {90, kScouts},
                        {140, kRiflePlatoon},
                        {142, kRifleSquad}}));
  const std::set<int> named = {kRifleClass,      kTankClass, kHqClass,
                               kAirDefenceClass, kGunClass,  kScoutClass};
  std::array<int, 4> artillery{}, spent{};
  for (int mission = 0; mission < 4; ++mission) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
      Battle(mission, 6000);
      SeedRandom(seed);
      BuyComputerForceByPicklist(1, kNation);
      int total = 0;
      const std::map<int, int> points = PointsByClass(1, &total);
      SCOPED_TRACE(testing::Message() << "mission " << mission << " seed " << seed);
      EXPECT_LE(total, gAllowed);
      EXPECT_GT(total, gAllowed - 400);  // the points are spent down to small change
      EXPECT_GE(gSpent, total);          // every pass costs a point as well
      for (const auto& [cls, p] : points) EXPECT_TRUE(named.count(cls)) << cls;
      // The main force (rifles, tanks and their HQs) takes at least a third.
      const auto share = [&](int cls) { return points.count(cls) ? points.at(cls) : 0; };
      EXPECT_GT(3 * (share(kRifleClass) + share(kTankClass) + share(kHqClass)), total);
      artillery[mission] += share(kGunClass);
      spent[mission] += total;
      // Only a defender buys mines; an assaulting side always buys its opening artillery.
      if (mission == 3) {
        EXPECT_GT(gMineBuy, 0);
      } else {
        EXPECT_EQ(gMineBuy, 0);
      }
      if (mission == 0) {
        EXPECT_TRUE(points.count(kGunClass));
      }
      EXPECT_EQ(gArtySupportApplies, 0);
      EXPECT_EQ(gArtySupportMode, 0);
    }
  }
  // An assaulting side gives artillery a larger share of its points than a defender.
  EXPECT_GT(artillery[0] * spent[3], artillery[3] * spent[0]);
  EXPECT_GT(artillery[0] * spent[2], artillery[2] * spent[0]);
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(ForcePurchase, AListNamingOnlyRiflesBuysOnlyRifles) {
  WriteList(ListNaming({{1, kRiflePlatoon}, {8, kRifleSquad}, {142, kRifleSquad}}));
  for (int mission = 0; mission < 4; ++mission) {
    Battle(mission, 3000);
    SeedRandom(5);
    BuyComputerForceByPicklist(1, kNation);
    int total = 0;
    const std::map<int, int> points = PointsByClass(1, &total);
    EXPECT_LE(total, 3000);
    for (const auto& [cls, p] : points) {
      EXPECT_TRUE(cls == kRifleClass || cls == kHqClass) << "mission " << mission << " " << cls;
    }
  }
}

TEST_F(ForcePurchase, ADamagedListIsRefusedAndTheBuiltInListIsUsed) {
  // The built-in defaults name formations 6, 39, 30 ... of which this OOB has none but 1
  // and 10..16.
  test_support::WriteBytes(dir_.path() / "game data" / "picklists" / "P0120001.dat",
                           std::vector<std::uint8_t>{'1', '\n', 'x', '\n'});
  Battle(0, 2000);
  SeedRandom(9);
  BuyComputerForceByPicklist(1, kNation);
  ASSERT_EQ(sink_.messages.size(), 1u);
  EXPECT_NE(sink_.messages[0].text.find("damaged"), std::string::npos);
  // Formation 1 (the HQ) and the defaults' formation 15 and 16 exist here: nothing else is bought.
  int total = 0;
  for (const auto& [cls, p] : PointsByClass(1, &total)) {
    EXPECT_TRUE(cls == kHqClass || cls == kScoutClass || cls == kRifleClass) << cls;
  }
  EXPECT_LE(total, 2000);
}

TEST_F(ForcePurchase, NoPointsStillEndsAfterOnePass) {
  WriteList(ListNaming({{1, kRiflePlatoon}, {8, kRifleSquad}}));
  Battle(3, 0);
  BuyComputerForceByPicklist(1, kNation);
  EXPECT_EQ(CountUnits(1), 0);
  EXPECT_EQ(gSpent, 1);
}

// Some nations' air defence buys again while many points remain; a side whose formation table is
// already full buys nothing and its purchase still ends.
TEST_F(ForcePurchase, AFullFormationTableEndsThePurchaseOfEveryNation) {
  for (int nation : {11, 23}) {
    test_oob::ImageBuilder oob;
    oob.DatedUnit(kHq, kHqClass, 60, nation);
    oob.DatedUnit(kRifles, kRifleClass, 40, nation);
    oob.DatedUnit(kAirDefence, kAirDefenceClass, 150, nation);
    oob.Formation(kHqForm, 1, std::vector<int>{kHq});
    oob.Formation(kRiflePlatoon, 1, std::vector<int>{kHq, kRifles, kRifles, kRifles});
    oob.Formation(kAirDefenceSection, 1, std::vector<int>{kAirDefence, kAirDefence});
    oob.WriteNation(dir_.path(), nation);
    const PicklistRec list = ListNaming({{1, kRiflePlatoon},
                                         {8, kRiflePlatoon},
                                         {27, kAirDefenceSection},
                                         {28, kAirDefenceSection},
                                         {29, kAirDefenceSection}});
    std::string text;
    for (int line = 0; line < kPicklistEntries; ++line) {
      text += std::to_string(list.Entry[PicklistEntryOfLine(line)]) + "\n";
    }
    char name[32];
    std::snprintf(name, sizeof name, "P%03d0001.dat", nation);
    test_support::WriteBytes(dir_.path() / "game data" / "picklists" / name,
                             std::vector<std::uint8_t>(text.begin(), text.end()));
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
      Battle(seed % 4, 40000);
      gScenario.SideNation[1] = static_cast<std::uint8_t>(nation);
      gScenario.SideNation[0] = kNation;
      for (int f = 0; f < kMaxFormationsPerSide; ++f) {
        gForm[f].FormationInUse = 1;
        gForm[f].FormationSide = 1;
      }
      SeedRandom(seed);
      BuyComputerForceByPicklist(1, nation);
      EXPECT_EQ(CountUnits(1), 0) << "nation " << nation << " seed " << seed;
    }
  }
}

}  // namespace
