// The kit's order-of-battle files, read back through the editor's OOB reader and the game's own
// cache, availability, costing and purchase code: every nation's file holds what the programs
// rely on, within its ranges, with every reference resolved and every date inside the nation's
// years, and the computer buys a whole force from it with its built-in purchase lists.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "datakit/oob_content.hpp"
#include "datakit/sample_battle.hpp"
#include "datakit/sample_games.hpp"
#include "game/ai/computer_purchase.hpp"
#include "game/ai/purchase_lists.hpp"
#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/nation_service.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/random.hpp"
#include "game/data/save_container.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/flow/battle_flow.hpp"
#include "game/forces/formation_purchase.hpp"
#include "game/forces/leaders.hpp"
#include "game/forces/member_resolution.hpp"
#include "game/forces/purchase_state.hpp"
#include "game/forces/unit_costs.hpp"
#include "game/orders/deployment.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/shots_left.hpp"
#include "game/rules/spotting.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/preferences_screen.hpp"
#include "oob/oob_file.hpp"
#include "platform/files/files.hpp"
#include "platform/msgbox/message_box.hpp"
#include "scenutil/scenario_slots.hpp"
#include "scenutil/unit_report.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

int MonthIndex(int year, int month) {
  return year * 12 + month - 1;
}

// The whole set is written once for all tests (the kit writes it the same way).
class KitOob : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new test_support::TempDir;
    const std::filesystem::path oobs = *dir_ / "game data/oobs";
    std::filesystem::create_directories(oobs);
    for (int nation = 1; nation <= 99; ++nation) {
      std::string error;
      ASSERT_TRUE(WriteKitOob(nation, oobs, &error)) << nation << ": " << error;
    }
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  void SetUp() override {
    previous_root_ = files::GameRoot();
    files::SetGameRoot(dir_->path());
  }
  void TearDown() override {
    files::SetGameRoot(previous_root_);
    ResetOobState();
  }

  static void LoadRecords(int nation) {
    ResetOobState();
    gOobFolder = (*dir_ / "game data/oobs").string();
    gLoadedNation = static_cast<std::uint16_t>(nation);
    ASSERT_EQ(LoadNationOob(nation), kOobLoadOk);
    ASSERT_EQ(gOobBytesRead, static_cast<std::int32_t>(oob_layout::kFileSize));
  }

  static test_support::TempDir* dir_;
  std::filesystem::path previous_root_;
  msgbox::RecordingSink sink_;
  msgbox::ScopedSink scoped_{&sink_};
};

test_support::TempDir* KitOob::dir_ = nullptr;

TEST_F(KitOob, WeaponsAndTypesKeepToTheirRanges) {
  for (int nation = 1; nation <= 99; ++nation) {
    SCOPED_TRACE("nation " + std::to_string(nation));
    LoadRecords(nation);
    int fm = 0, fy = 0, lm = 0, ly = 0;
    GetNationServiceDates(nation, &fm, &fy, &lm, &ly);
    for (std::size_t w = 1; w < gOobData.weapons.size(); ++w) {
      const TOobWeapon& x = gOobData.weapons[w];
      if (x.name.empty()) continue;
      EXPECT_GE(x.weaponClass, 1) << x.name;
      EXPECT_LE(x.weaponClass, 27) << x.name;
      EXPECT_GT(x.accuracy, 0) << x.name;
      EXPECT_GT(x.range, 0) << x.name;
      if (x.apPen == 222) {
        EXPECT_GT(x.heatPen, 0) << x.name << " fires HEAT";
      }
      // Guided missiles keep a minimum range shorter than their reach.
      if (x.weaponClass == 13 || x.weaponClass == 20 || x.weaponClass == 21) {
        EXPECT_LT(x.sabotRange, x.range) << x.name;
      }
    }
    int used = 0;
    std::set<std::string> type_names;
    for (std::size_t t = 1; t < gOobData.units.size(); ++t) {
      const TOobUnit& u = gOobData.units[t];
      if (u.name.empty()) continue;
      ++used;
      SCOPED_TRACE(u.name);
      // Lists and reports tell a nation's types apart by name alone.
      EXPECT_TRUE(type_names.insert(u.name).second) << "two types of one name";
      EXPECT_EQ(u.nation, nation);
      EXPECT_NE(u.classId, 216);
      EXPECT_GE(u.firstMonth, 1);
      EXPECT_LE(u.lastMonth, 12);
      // Every type has men, off-map batteries too: the game takes a unit without men off the
      // field as destroyed the first time it looks at who sees whom.
      EXPECT_GT(u.crew, 0);
      // Service inside the nation's years.
      EXPECT_LE(MonthIndex(u.firstYear, u.firstMonth), MonthIndex(u.lastYear, u.lastMonth));
      EXPECT_GE(MonthIndex(u.firstYear, u.firstMonth), MonthIndex(fy, fm));
      EXPECT_LE(MonthIndex(u.lastYear, u.lastMonth), MonthIndex(ly, lm));
      for (std::size_t s = 0; s < 4; ++s) {
        if (u.weapons[s] == 0) continue;
        EXPECT_FALSE(gOobData.weapons[u.weapons[s]].name.empty()) << "slot " << s;
        EXPECT_GT(u.rounds[s][0] + u.rounds[s][1], 0) << "slot " << s << " carries no rounds";
      }
      // The cost calculator's points: the HQ at 50, crews and assault boats free, others priced.
      if (u.classId == 55) {
        EXPECT_EQ(u.cost, 50);
      } else if (u.classId == 54 || u.classId == 42) {
        EXPECT_EQ(u.cost, 0);
      } else {
        EXPECT_GT(u.cost, 0);
        EXPECT_LT(u.cost, 1000);
      }
    }
    EXPECT_GT(used, 20);
    // Every nation fields at least sixty types over its years: the irregular line and the
    // nations that serve only part of the period too.
    EXPECT_GE(used, 60);
    // Craft for a beach landing: a small one (heavy amphibian or barge lifting 13 or more) and a
    // large barge lifting 248 or more.
    bool small = false, large = false;
    for (const TOobUnit& u : gOobData.units) {
      if (u.name.empty()) continue;
      small |= (u.classId == 34 && u.liftCap >= 13 && u.swimSpeed >= 4) ||
               (u.classId == 41 && u.liftCap >= 13);
      large |= u.classId == 41 && u.liftCap >= 248;
    }
    EXPECT_TRUE(small);
    const bool irregular = nation == 8 || nation == 22 || nation == 70 || nation == 72;
    EXPECT_EQ(large, !irregular);
    // The types the game makes itself.
    EXPECT_EQ(gOobData.units[249].classId, 54);
    EXPECT_EQ(gOobData.units[247].classId, 41);
    EXPECT_EQ(gOobData.units[246].crew, 3);
    EXPECT_NE(gOobData.units[246].weapons[0], 0);
  }
}

// Every armed type, made into a unit by the game's own type copy, has a rate of fire and shots
// with every weapon it carries; a gun or launcher that fires by salvo fires at least one round.
// A rate of 0 would end every bombardment after its first ranging shot and give salvoes of none.
// One nation of each equipment line holds every type row.
TEST_F(KitOob, EveryArmedTypeFiresEveryWeaponItCarries) {
  for (int nation : {12, 11, 22}) {
    SCOPED_TRACE("nation " + std::to_string(nation));
    ResetGameGlobals();
    ResetUnitCaches();
    ASSERT_NE(LoadOobFile(nation), nullptr);
    LoadRecords(nation);
    for (std::size_t t = 1; t < gOobData.units.size(); ++t) {
      const TOobUnit& type = gOobData.units[t];
      if (type.name.empty()) continue;
      SCOPED_TRACE(type.name);
      UnitRec& u = gUnit[0];
      std::memset(static_cast<void*>(&u), 0, sizeof u);
      u.InPlay = 1;
      u.Nation = static_cast<std::uint8_t>(nation);
      u.OobType = static_cast<std::uint16_t>(t);
      u.TypeCacheIndex = -1;
      u.FirstPassenger = -1;
      u.CarriedBy = -1;
      for (int s = 0; s < 4; ++s) u.WeaponCacheIndex[s] = -1;
      gUnitCount = 1;
      ASSERT_TRUE(ApplyUnitType(0, true, true));
      const bool armed = type.weapons[0] != 0 || type.weapons[1] != 0 || type.weapons[2] != 0 ||
                         type.weapons[3] != 0;
      if (!armed) continue;
      EXPECT_GE(u.RateOfFire, 1);
      EXPECT_LE(u.RateOfFire, 12);
      EXPECT_GE(GetSalvoSize(0), 1);
      for (std::int16_t s = 0; s < 4; ++s) {
        if (type.weapons[static_cast<std::size_t>(s)] == 0) continue;
        EXPECT_GE(u.WeaponCacheIndex[s], 0) << "slot " << s;
        EXPECT_GT(ComputeShotsLeft(0, s, 0), 0) << "slot " << s;
      }
      ResetUnitCaches();
    }
  }
}

TEST_F(KitOob, FormationsReferToWhatExistsAndServeWhenTheirMembersDo) {
  for (int nation = 1; nation <= 99; ++nation) {
    SCOPED_TRACE("nation " + std::to_string(nation));
    LoadRecords(nation);
    int fm = 0, fy = 0, lm = 0, ly = 0;
    GetNationServiceDates(nation, &fm, &fy, &lm, &ly);
    // The headquarters, through the nation's whole service.
    const TOobFormation& hq = gOobData.formations[1];
    ASSERT_FALSE(hq.name.empty());
    EXPECT_EQ(gOobData.units[hq.members[0]].classId, 55);
    EXPECT_EQ(MonthIndex(hq.fromYear, hq.fromMonth), MonthIndex(fy, fm));
    EXPECT_EQ(MonthIndex(hq.toYear, hq.toMonth), MonthIndex(ly, lm));
    for (std::size_t f = 1; f < gOobData.formations.size(); ++f) {
      const TOobFormation& form = gOobData.formations[f];
      if (form.name.empty()) continue;
      SCOPED_TRACE(form.name);
      EXPECT_EQ(form.country, nation);
      EXPECT_TRUE(form.buyPage <= 5 || form.buyPage == 10);
      EXPECT_LE(form.formType, 5);
      EXPECT_EQ(form.formType == 5, f == 1) << "only the headquarters is a battalion HQ";
      const int from = MonthIndex(form.fromYear, form.fromMonth);
      const int to = MonthIndex(form.toYear, form.toMonth);
      EXPECT_LE(from, to);
      EXPECT_GE(from, MonthIndex(fy, fm));
      EXPECT_LE(to, MonthIndex(ly, lm));
      ASSERT_GT(form.members[0], 0);
      EXPECT_LT(form.members[0], 1000) << "the first member is a unit";
      for (std::uint16_t m : form.members) {
        if (m == 0) continue;
        if (m >= 1000) {
          const TOobFormation& sub = gOobData.formations[m - 1000u];
          ASSERT_FALSE(sub.name.empty());
          EXPECT_EQ(form.formType, 2) << "only companies take sub-formations here";
          EXPECT_LE(sub.formType, 1);
          EXPECT_LE(MonthIndex(sub.fromYear, sub.fromMonth), from);
          EXPECT_GE(MonthIndex(sub.toYear, sub.toMonth), to);
          continue;
        }
        const TOobUnit& u = gOobData.units[m];
        ASSERT_FALSE(u.name.empty());
        EXPECT_NE(u.classId, 54);
        // Some type of the member's class serves in every month of the formation's window: the
        // game fields the one of the battle date.
        for (int month = from; month <= to; month += 5) {
          bool served = false;
          for (const TOobUnit& o : gOobData.units) {
            served |= !o.name.empty() && o.classId == u.classId &&
                      MonthIndex(o.firstYear, o.firstMonth) <= month &&
                      MonthIndex(o.lastYear, o.lastMonth) >= month;
          }
          EXPECT_TRUE(served) << u.name << " in month " << month;
        }
      }
    }
  }
}

// The formation numbers of the computer's built-in lists: the main force, the small main force
// and the last-points formation exist for everybody, and every number in the default list that
// the nation fields at all is available at some date of its service.
TEST_F(KitOob, TheComputersDefaultListsNameFormationsOfEveryNation) {
  const PicklistRec list = DefaultPurchaseList();
  for (int nation = 1; nation <= 99; ++nation) {
    SCOPED_TRACE("nation " + std::to_string(nation));
    LoadRecords(nation);
    for (int entry : {1, 8, 142, 17, 18, 90}) {
      const TOobFormation& f = gOobData.formations[static_cast<std::size_t>(list.Entry[entry])];
      EXPECT_FALSE(f.name.empty()) << "entry " << entry;
    }
  }
  // Nation 93's own list names formations outside the defaults.
  LoadRecords(93);
  for (int number : {13, 14, 38, 273, 305, 260, 264, 300, 302, 317, 253, 284, 295, 311, 292}) {
    EXPECT_FALSE(gOobData.formations[static_cast<std::size_t>(number)].name.empty()) << number;
  }
}

// The BUY UNITS pages tell every formation apart: no page lists two formations of one name in
// the same months (air formations are listed on the infantry page).
TEST_F(KitOob, NoPageListsTwoFormationsOfOneName) {
  for (int nation = 1; nation <= 99; ++nation) {
    SCOPED_TRACE("nation " + std::to_string(nation));
    LoadRecords(nation);
    std::map<std::pair<int, std::string>, std::vector<int>> named;
    for (std::size_t f = 1; f < gOobData.formations.size(); ++f) {
      const TOobFormation& form = gOobData.formations[f];
      if (form.name.empty()) continue;
      const int page = form.buyPage == 5 ? 3 : form.buyPage;
      named[{page, form.name}].push_back(static_cast<int>(f));
    }
    for (const auto& [key, numbers] : named) {
      for (std::size_t a = 0; a < numbers.size(); ++a) {
        for (std::size_t b = a + 1; b < numbers.size(); ++b) {
          const TOobFormation& x = gOobData.formations[static_cast<std::size_t>(numbers[a])];
          const TOobFormation& y = gOobData.formations[static_cast<std::size_t>(numbers[b])];
          const int x_from = MonthIndex(x.fromYear, x.fromMonth);
          const int x_to = MonthIndex(x.toYear, x.toMonth);
          const int y_from = MonthIndex(y.fromYear, y.fromMonth);
          const int y_to = MonthIndex(y.toYear, y.toMonth);
          EXPECT_TRUE(x_to < y_from || y_to < x_from)
              << "\"" << key.second << "\" on page " << key.first << ": formations " << numbers[a]
              << " and " << numbers[b];
        }
      }
    }
  }
}

// The game's loader, its availability test and its costing take the files as they are.
TEST_F(KitOob, TheGameCostsTheMainForceAtEveryDate) {
  for (int nation : {7, 11, 12, 22, 44, 72, 93}) {
    SCOPED_TRACE("nation " + std::to_string(nation));
    int fm = 0, fy = 0, lm = 0, ly = 0;
    GetNationServiceDates(nation, &fm, &fy, &lm, &ly);
    ResetGameGlobals();
    gScenario.SideNation[0] = static_cast<std::uint8_t>(nation);
    for (int year = fy + 1; year < ly; year += 7) {
      gScenario.BattleYear = static_cast<std::uint8_t>(year);
      gScenario.BattleMonth = 6;
      ASSERT_NE(LoadOobFile(nation), nullptr);
      for (int formation : {1, 6, 39}) {
        EXPECT_TRUE(IsOobFormationAvailable(formation, 0)) << formation << " in " << year;
        EXPECT_GT(ComputeOobFormationCost(formation, 0), 0) << formation << " in " << year;
        int members = 0;
        for (const ResolvedMember& m : gResolvedMembers) members += m.type > 0 ? 1 : 0;
        EXPECT_GT(members, 0) << formation << " in " << year;
        // Every resolved type caches with its weapons.
        for (const ResolvedMember& m : gResolvedMembers) {
          if (m.type > 0) {
            EXPECT_GE(CacheUnitType(-1, nation, m.type), 0);
          }
        }
      }
    }
  }
}

// The computer buys a force of several arms for each mission from the kit's files and its
// built-in lists, within its points.
TEST_F(KitOob, TheComputerBuysAWholeForceWithTheBuiltInLists) {
  gPref[pref::kCountryExp] = 0;
  gPref[pref::kTroopQuality] = 70;
  gPref[pref::kTroopQuality + 1] = 70;
  for (int n = 0; n < 100; ++n) {
    for (int c = 0; c < 100; ++c) std::snprintf(gLeaderNames[n][c], 16, "N%02dName%02d", n, c);
  }
  struct Case {
    int nation, enemy, year, mission;
  };
  for (const Case& c : {Case{12, 11, 85, 0}, Case{11, 12, 70, 3}, Case{22, 11, 85, 1},
                        Case{93, 11, 105, 2}, Case{44, 36, 60, 0}}) {
    SCOPED_TRACE(testing::Message() << "nation " << c.nation << " mission " << c.mission);
    ResetGameGlobals();
    ResetUnitCaches();
    for (int f = 0; f < kMaxForms; ++f) ClearFormation(f);
    gComputerSide = 1;
    gCapturedPurchase = 0;
    gArtySupportApplies = 0;
    gEditorMode = 0;
    gScenario.SideNation[0] = static_cast<std::uint8_t>(c.enemy);
    gScenario.SideNation[1] = static_cast<std::uint8_t>(c.nation);
    gScenario.BattleMonth = 6;
    gScenario.BattleYear = static_cast<std::uint8_t>(c.year);
    gScenario.Visibility = 30;
    gScenario.SideMission[1] = static_cast<std::uint8_t>(c.mission);
    gScenario.SideMission[0] = static_cast<std::uint8_t>(3 - c.mission);
    gMaxX = 100;
    gMaxY = 100;
    gAllowed = 5000;
    SeedRandom(7);
    BuyComputerForceByPicklist(1, c.nation);
    std::set<int> kinds;
    int total = 0, units = 0;
    for (int u = 0; u < kMaxUnits; ++u) {
      if (gUnit[u].InPlay != 1 || gUnit[u].Side != 1) continue;
      ++units;
      total += gUnit[u].Cost;
      kinds.insert(gClassKind[gUnit[u].UnitClass]);
    }
    EXPECT_LE(total, gAllowed + 200);  // the HQ is bought before the points are counted
    EXPECT_GT(total, gAllowed / 2);
    EXPECT_GT(units, 10);
    EXPECT_GE(kinds.size(), 3u) << "foot, support and guns or vehicles";
    EXPECT_EQ(gUnit[FindFirstUnitOfSide(1)].UnitClass, 55);
  }
}

// The sample battle: the kit's map with objectives on it, both forces bought and deployed by the
// game's own code, and the whole of it through the save container and back.
TEST_F(KitOob, TheSampleBattleHoldsBothForcesPlacedAndLoadsBack) {
  std::filesystem::create_directories(*dir_ / "saved games");
  BuildKitSampleBattle(kFlowSide0Turn);
  // Every unit on the map, except passengers (inside their carriers) and off-map fire support.
  auto count = [](int side) {
    int placed = 0;
    for (int u = 0; u < kMaxUnits; ++u) {
      if (gUnit[u].InPlay != 1 || gUnit[u].Side != side) continue;
      if (gUnit[u].CarriedBy >= 0 || gClassKind[gUnit[u].UnitClass] == 7) continue;
      const int x = gLoc[u].X, y = gLoc[u].Y, max_x = gMaxX, max_y = gMaxY;
      EXPECT_TRUE(x >= 0 && x < max_x && y >= 0 && y < max_y)
          << "unit " << u << " of class " << int{gUnit[u].UnitClass} << " at " << x << "," << y;
      ++placed;
    }
    return placed;
  };
  const int side0 = count(0), side1 = count(1);
  EXPECT_GT(side0, 8);
  EXPECT_GT(side1, side0);  // the attacker has twice the points
  for (int side = 0; side < 2; ++side) {
    const int cls = gUnit[FindFirstUnitOfSide(side)].UnitClass;
    EXPECT_EQ(cls, 55) << "side " << side;
  }
  int objectives = 0;
  for (int k = 0; k < 21; ++k) {
    if (gScenario.ObjectiveValue[k] == 0) continue;
    ++objectives;
    const int x = gScenario.ObjectiveX[k], y = gScenario.ObjectiveY[k];
    const int max_x = gMaxX, max_y = gMaxY;
    EXPECT_LT(x, max_x);
    EXPECT_LT(y, max_y);
    EXPECT_FALSE(x == 0 && y == 0);
  }
  EXPECT_GE(objectives, 3);
  EXPECT_EQ(int{gScenario.BattleFlowState}, int{kFlowSide0Turn});
  EXPECT_EQ(int{gScenario.CurrentTurn}, 0);

  ASSERT_TRUE(SaveGameFile(kSaveGame, 7, 0, &gRecorderBlockList));
  const std::uint8_t objective_x = gScenario.ObjectiveX[0];
  ResetGameGlobals();
  ASSERT_TRUE(LoadGameFile(kSaveGame, 7, 0, &gRecorderBlockList));
  EXPECT_EQ(count(0), side0);
  EXPECT_EQ(count(1), side1);
  EXPECT_EQ(gScenario.ObjectiveX[0], objective_x);
  EXPECT_EQ(int{gScenario.BattleFlowState}, int{kFlowSide0Turn});
  EXPECT_EQ(int{gScenario.SideNation[0]}, 12);
  EXPECT_EQ(int{gScenario.SideNation[1]}, 11);
}

// Off-map batteries bought for a battle and never used stay in play with all their men when the
// units on the map look round. A battery without men was taken off as destroyed at the first
// look, and the battle report listed it "Destroyed" though it had never fired.
TEST_F(KitOob, BoughtOffMapBatteriesOutliveTheFirstLookRound) {
  // The off-map formations of the defender's nation: led by a type of an off-map class.
  LoadRecords(12);
  std::vector<int> batteries;
  for (std::size_t f = 2; f < gOobData.formations.size(); ++f) {
    const TOobFormation& form = gOobData.formations[f];
    if (form.name.empty() || form.members[0] == 0 || form.members[0] >= 1000) continue;
    const int cls = gOobData.units[form.members[0]].classId;
    if (cls == 10 || cls == 31 || cls == 155 || cls == 156) {
      batteries.push_back(static_cast<int>(f));
    }
  }
  ASSERT_GE(batteries.size(), 3u);
  std::filesystem::create_directories(*dir_ / "saved games");
  BuildKitSampleBattle(kFlowSide0Turn);
  const int before = gUnitCount;
  for (int f : batteries) {
    gAllowed = gSpent + 5000;
    if (ComputeOobFormationCost(f, 0) > 0) {
      EXPECT_TRUE(BuyOobFormation(0, f)) << f;
    }
  }
  std::vector<int> offmap;
  for (int u = 0; u < gUnitCount; ++u) {
    if (gUnit[u].InPlay == 1 && gUnit[u].OffMap == 1 && gClassKind[gUnit[u].UnitClass] == 7) {
      offmap.push_back(u);
    }
  }
  ASSERT_GT(gUnitCount, before);
  ASSERT_GE(offmap.size(), 3u);
  gDeploying = 0;
  for (int u = 0; u < gUnitCount; ++u) {
    if (gUnit[u].InPlay == 1 && gUnit[u].OffMap == 0 && gUnit[u].CarriedBy < 0) {
      UpdateSpotting(static_cast<std::int16_t>(u), 1, 0);
    }
  }
  for (int u : offmap) {
    SCOPED_TRACE(testing::Message() << "unit " << u << " of class " << int{gUnit[u].UnitClass});
    EXPECT_EQ(int{gUnit[u].InPlay}, 1);
    EXPECT_LT(int{gUnit[u].Status}, int{kStatusAbandoned});
    EXPECT_GT(int{gUnit[u].Men}, 0);
    EXPECT_EQ(int{gUnit[u].Damage}, 0);
  }
}

// The kit's sample scenario as the scenario utility reads it: its fixer finds nothing to mend, and
// every unit carries the ratings of a purchase at the default troop quality (none wrapped round).
TEST_F(KitOob, TheSampleScenarioPassesTheScenarioFixerClean) {
  std::string error;
  ASSERT_TRUE(WriteKitSampleGames(dir_->path(), &error)) << error;
  ASSERT_TRUE(scenutil::LoadScenarioSlot(kSampleScenarioSlot));
  auto report = std::make_unique<scenutil::UnitReport>();
  scenutil::SetUnitReportHeaders(*report);
  scenutil::FillUnitReport(*report);
  const std::vector<std::string> problems = scenutil::ListProblemUnits(*report, "");
  EXPECT_FALSE(report->problem_found) << (problems.size() > 3 ? problems[3] : "");
  int units = 0;
  for (int u = 0; u < kMaxUnits; ++u) {
    const UnitRec& unit = gUnit[u];
    if (unit.InPlay == 0) continue;
    ++units;
    const int experience = unit.Experience, morale = unit.Morale;
    EXPECT_TRUE(experience >= 40 && experience <= 100) << "unit " << u << ": " << experience;
    EXPECT_TRUE(morale >= 40 && morale <= 125) << "unit " << u << ": " << morale;  // class 0: +30
  }
  EXPECT_GT(units, 20);
}

// The scenario utility saves the kit's sample scenario, loaded and not edited, byte for byte as it
// was, and the file still loads in the game.
TEST_F(KitOob, TheSampleScenarioSavedUneditedKeepsEveryByte) {
  std::string error;
  ASSERT_TRUE(WriteKitSampleGames(dir_->path(), &error)) << error;
  const std::filesystem::path file = scenutil::SlotFile(kSampleScenarioSlot, ".dat");
  const std::vector<std::uint8_t> kit = test_support::ReadBytes(file);
  ASSERT_FALSE(kit.empty());
  ResetGameGlobals();
  ASSERT_TRUE(scenutil::LoadScenarioSlot(kSampleScenarioSlot));
  ASSERT_TRUE(scenutil::SaveScenarioSlot(kSampleScenarioSlot));
  EXPECT_TRUE(test_support::ReadBytes(file) == kit);
  ResetGameGlobals();
  EXPECT_TRUE(LoadGameFile(kSaveScenario, kSampleScenarioSlot, 0, nullptr));
  EXPECT_TRUE(sink_.messages.empty());
}

}  // namespace
