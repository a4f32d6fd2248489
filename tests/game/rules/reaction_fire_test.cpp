// Reaction fire: an enemy that moves into sight or fires draws a shot, the refusals that keep a
// unit quiet, the op-fire filter and its presets file.
#include "game/rules/reaction_fire.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/random.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/op_fire_filter.hpp"
#include "game/rules/spotting.hpp"
#include "platform/files/files.hpp"
#include "tests/game/rules/fire_order_stand_ins.hpp"
#include "tests/game/rules/fire_stand_ins.hpp"
#include "tests/game/rules/rules_test_support.hpp"
#include "tests/game/rules/turnend_stand_ins.hpp"

namespace {

// These numbers index gUnit and gLoc and also form the gLosList key, observer * 1000 + target.
constexpr int kRifleman = 1;  // side 0 infantry, the observer
constexpr int kEnemy = 2;     // side 1 infantry
constexpr int kRifle = 5;

void SetRifle() {
  // The row is cleared first, so the penetration values not set below stay 0. Range 8 covers the
  // distances of 1 to 5 hexes used in these tests.
  WeaponCacheRec& w = gWeaponCache[kRifle];
  std::memset(static_cast<void*>(&w), 0, sizeof w);
  std::snprintf(w.Name, sizeof w.Name, "Rifle");
  w.InUse = 1;
  w.WeaponClass = 1;
  w.WarheadSize = 1;
  w.HePen = 1;
  w.HeKill = 5;
  w.Accuracy = 40;
  w.Range = 8;
}

class ReactionFireTest : public ::testing::Test {
 protected:
  // The order matters: the resets wipe the tables, so the weapon and the units are written after
  // them. Some tests call this again in mid-test to get the same starting state and the same
  // random stream.
  void SetUp() override {
    rules_test::ResetBattlefield();
    ResetUnitCaches();
    fire_stand_ins::Reset();
    fire_order_stand_ins::Reset();
    turnend_stand_ins::Get() = turnend_stand_ins::State{};
    gPref[19] = -1;
    SetRifle();
    rules_test::PlaceUnit(kRifleman, 0, 1, 10, 10);
    rules_test::PlaceUnit(kEnemy, 1, 1, 13, 10);
    for (int u : {kRifleman, kEnemy}) {
      UnitRec& r = gUnit[u];
      r.WeaponCacheIndex[0] = kRifle;
      r.WeaponActive[0] = 1;
      r.Ammo[0][0] = 20;
      r.RateOfFire = 4;
      // The unit's fire range of 20 is far above the rifle's 8, so a test can lower one limit
      // without touching the other.
      r.FireRange = 20;
      r.SightRange = 20;
      r.Men = 9;
      r.Morale = 70;
      // PlaceUnit sets neither the target nor the weapon slots. Here -1 means no target, and below
      // it marks slots 1 to 3 as empty, which leaves slot 0 as the only weapon.
      r.Target = -1;
      for (int s = 1; s < 4; ++s) r.WeaponCacheIndex[s] = -1;
    }
    // PlaceUnit hides what it places. Both units are shown and given a line of sight in both
    // directions, so the default setup is one in which the rifleman does fire.
    gLoc[kRifleman].Hidden = 0;
    gLoc[kEnemy].Hidden = 0;
    gLosList[kRifleman * 1000 + kEnemy] = 1;
    gLosList[kEnemy * 1000 + kRifleman] = 1;
    ResetAllOpFireFilters();
    // Seeding comes last, so the first draw of a test is the first draw of seed 11 whatever the
    // setup did before.
    SeedRandom(11);
  }

  int ShotsAt(int firer, int target) const {
    int n = 0;
    for (const auto& c : fire_order_stand_ins::Get().calls) {
      if (c.firer == firer && c.target == target) ++n;
    }
    return n;
  }
};

TEST_F(ReactionFireTest, AnEnemyThatMovesIntoSightIsFiredOnThroughTheSpottingPass) {
  // The enemy steps into view; the spotting pass after a move offers the rifleman its shot.
  gLoc[kEnemy].X = 12;
  // The second argument is 1 for a move here and 2 for an enemy that fired in the next test. The
  // move brings the enemy from 3 hexes to 2.
  UpdateSpotting(kEnemy, 1, 0);
  EXPECT_EQ(gLosList[kRifleman * 1000 + kEnemy], 1);
  EXPECT_GE(ShotsAt(kRifleman, kEnemy), 1);
  EXPECT_EQ(static_cast<int>(gUnit[kRifleman].Target), kEnemy);
}

TEST_F(ReactionFireTest, AnEnemyThatFiresIsAnsweredThroughTheSpottingPass) {
  UpdateSpotting(kEnemy, 2, 0);
  EXPECT_GE(ShotsAt(kRifleman, kEnemy), 1);
}

TEST_F(ReactionFireTest, TheSameSeedGivesTheSameAnswerAndTheSameDraws) {
  const std::int16_t first = TryReactionFire(kRifleman, kEnemy);
  const std::uint64_t after = GetRandomState();
  // Setting up again restores the units and seed 11. Equal random states afterwards show that both
  // runs took the same draws, which a replay depends on.
  SetUp();
  EXPECT_EQ(TryReactionFire(kRifleman, kEnemy), first);
  EXPECT_EQ(GetRandomState(), after);
  EXPECT_EQ(first, 1);
}

TEST_F(ReactionFireTest, UnitsThatMayNotReactStayQuietAndFireNothing) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing and change only
    // global tables.
    void (*arrange)();
  };
  // The untouched setup fires, as the test above shows with its answer of 1, so a refusal here
  // comes from what the case changes.
  const Case cases[] = {
      {"carried observer", [] { gUnit[kRifleman].CarriedBy = 5; }},
      {"observer in a landing run", [] { gUnit[kRifleman].TransitMode = 1; }},
      {"observer off the map", [] { gUnit[kRifleman].OffMap = 1; }},
      {"reinforcement not arrived", [] { gUnit[kRifleman].ReinforcementTurn = 3; }},
      {"same side", [] { gUnit[kEnemy].Side = 0; }},
      {"beyond the observer's fire range", [] { gUnit[kRifleman].FireRange = 2; }},
      {"attack run judged at range 50", [] { gAttackRunMode = 1; }},
      {"retreating target beyond 4 hexes",
       [] {
         // From x 10 to x 15 on the same row is 5 hexes, just past the limit of 4 but inside the
         // rifle's range of 8, so the weapon is not what refuses.
         gUnit[kEnemy].Status = kStatusRetreating;
         gLoc[kEnemy].X = 15;
       }},
      {"indirect-fire observer", [] { gUnit[kRifleman].UnitClass = 5; }},
      {"bombardment mission kept", [] { gUnit[kRifleman].Target = 1001; }},
      {"no rounds", [] { gUnit[kRifleman].Ammo[0][0] = 0; }},
  };
  for (const Case& c : cases) {
    SetUp();
    c.arrange();
    EXPECT_EQ(TryReactionFire(kRifleman, kEnemy), 0) << c.name;
    EXPECT_EQ(ShotsAt(kRifleman, kEnemy), 0) << c.name;
    // Cleared by hand so that the attack run does not reach the next case or a later test.
    gAttackRunMode = 0;
  }
}

TEST_F(ReactionFireTest, ARetreatingTargetIsFiredOnAtLongerRangeDuringTheRetreatMoves) {
  gUnit[kEnemy].Status = kStatusRetreating;
  gLoc[kEnemy].X = 15;
  // The position is the one refused above, a retreating enemy at 5 hexes. Only this flag differs,
  // and it is cleared again before the check.
  gRetreatMoves = 1;
  const std::int16_t fired = TryReactionFire(kRifleman, kEnemy);
  gRetreatMoves = 0;
  EXPECT_EQ(fired, 1);
}

TEST_F(ReactionFireTest, InfantryNextToAVehicleAssaultsInsteadOfFiring) {
  gUnit[kEnemy].UnitClass = 13;
  gUnit[kEnemy].IsVehicle = 1;
  gUnit[kEnemy].Armour[0][1] = 40;
  gUnit[kEnemy].Armour[1][1] = 40;
  // One hex away. The assault is for infantry beside a vehicle, so both the distance and the
  // vehicle fields are needed.
  gLoc[kEnemy].X = 11;
  gUnit[kRifleman].Suppression = 0;
  // The assault needs RandomBelow(6) above the suppression: any draw but 0.
  for (std::uint32_t seed = 1; seed < 50; ++seed) {
    // The trial draw uses up a number, so the seed is set again once a good one is found. This
    // relies on the assault roll being the first draw that TryReactionFire takes.
    SeedRandom(seed);
    if (RandomBelow(6) > 0) {
      SeedRandom(seed);
      break;
    }
  }
  EXPECT_EQ(TryReactionFire(kRifleman, kEnemy), 1);
  // ASSERT stops the test here if the list is empty, since the next line reads its first entry.
  ASSERT_EQ(turnend_stand_ins::Get().assaults.size(), 1u);
  EXPECT_EQ(turnend_stand_ins::Get().assaults[0].first, kRifleman);
  EXPECT_EQ(ShotsAt(kRifleman, kEnemy), 0);
}

TEST_F(ReactionFireTest, AFilteredUnitFiresOnlyWithinItsFilterRanges) {
  OpFireFilter f{};
  // The filter is worked on as a copy: load it, change it, then store it. Without the store the
  // change would not reach the unit.
  LoadOpFireFilter(kRifleman, &f);
  f.Filtered = 1;
  f.InfantryRange = 2;
  StoreOpFireFilter(kRifleman, f);
  EXPECT_EQ(TryReactionFire(kRifleman, kEnemy), 0);  // 3 hexes: beyond the filter
  EXPECT_EQ(ShotsAt(kRifleman, kEnemy), 0);

  // An overwatch circle round the enemy's hex with the infantry flag brings it in range.
  f.OverwatchX = 13;
  f.OverwatchY = 10;
  // Radius 0 covers the single hex (13, 10), where the enemy stands. InfantryRange is still 2, so
  // only the circle can allow this shot at 3 hexes.
  f.OverwatchRadius = 0;
  f.CircleInfantry = 1;
  StoreOpFireFilter(kRifleman, f);
  EXPECT_EQ(TryReactionFire(kRifleman, kEnemy), 1);
  EXPECT_EQ(ShotsAt(kRifleman, kEnemy), 1);
}

TEST_F(ReactionFireTest, AnIndirectFireUnitUnderAFilterIsJudgedByTheFilter) {
  // Without a filter this class is refused, as the quiet cases show. With one, the infantry range
  // of 5 covers the 3 hexes and the shot is allowed.
  gUnit[kRifleman].UnitClass = 5;
  OpFireFilter f{};
  LoadOpFireFilter(kRifleman, &f);
  f.Filtered = 1;
  f.InfantryRange = 5;
  StoreOpFireFilter(kRifleman, f);
  EXPECT_EQ(TryReactionFire(kRifleman, kEnemy), 1);
}

TEST_F(ReactionFireTest, TheReactionSlotIsTheLongestReachingLoadedSlot) {
  WeaponCacheRec& mg = gWeaponCache[6];
  // Copying the rifle gives the second weapon the same values, so the range of 12 against 8 is the
  // only reason to prefer slot 2.
  mg = gWeaponCache[kRifle];
  mg.Range = 12;
  UnitRec& o = gUnit[kRifleman];
  o.WeaponCacheIndex[2] = 6;
  o.WeaponActive[2] = 1;
  o.Ammo[2][0] = 5;
  EXPECT_EQ(ChooseReactionSlot(kRifleman, kEnemy), 2);
  o.WeaponActive[2] = 0;  // switched off
  EXPECT_EQ(ChooseReactionSlot(kRifleman, kEnemy), 0);
  o.WeaponActive[2] = 1;
  o.WeaponKnockedOut[2] = 1;
  EXPECT_EQ(ChooseReactionSlot(kRifleman, kEnemy), 0);
  // Unit 999 was never placed. A bad target gives -1, which cannot be mistaken for slot 0.
  EXPECT_EQ(ChooseReactionSlot(kRifleman, 999), -1);
}

TEST_F(ReactionFireTest, NoSlotThatCanPenetrateAnArmouredTargetMeansNoShot) {
  UnitRec& t = gUnit[kEnemy];
  t.UnitClass = 13;
  t.IsVehicle = 1;
  t.Armour[1][1] = 50;
  turnend_stand_ins::Get().penetrates = 0;
  EXPECT_EQ(CanAnySlotPenetrate(kRifleman, kEnemy), -1);
  turnend_stand_ins::Get().penetrates = 1;
  EXPECT_EQ(CanAnySlotPenetrate(kRifleman, kEnemy), 1);
  gUnit[kRifleman].Ammo[0][0] = 0;  // no rounds of any kind left
  EXPECT_EQ(CanAnySlotPenetrate(kRifleman, kEnemy), -1);
  // The rounds are still gone at this point, so the answer 1 shows that for men neither armour nor
  // ammunition is looked at.
  t.IsVehicle = 0;
  t.UnitClass = 1;
  EXPECT_EQ(CanAnySlotPenetrate(kRifleman, kEnemy), 1);  // men: no test needed
}

class OpFirePresetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder name, so two preset tests running at the same time do
    // not share a file. Anything left by a broken run is removed before the folder is made.
    root_ = std::filesystem::temp_directory_path() /
            ("opfire_presets_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "game data");
    files::SetGameRoot(root_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  void WriteFile(const std::string& text) {
    // Binary mode keeps zero bytes and line ends as given. The stream is a temporary that closes
    // at the end of the statement, so the file is complete before it is read.
    std::ofstream(root_ / "game data" / "opfire.INI", std::ios::binary) << text;
  }
  std::filesystem::path root_;
};

TEST_F(OpFirePresetsTest, AMissingFileGivesTheDefaultsAndClearsTheOverwatchHex) {
  OpFireFilter f{};
  f.Filtered = 1;
  f.OverwatchX = 5;
  f.OverwatchRadius = 4;
  // No file has been written in the new folder. The values set above must be overwritten, not
  // kept.
  ReadOpFireFilter(2, &f);
  EXPECT_EQ(f.Filtered, 0);
  EXPECT_EQ(f.AfvArmourMin, 0);
  EXPECT_EQ(f.AfvArmourMax, 255);
  EXPECT_EQ(f.AfvRange, 66);
  EXPECT_EQ(f.InfantryRange, 9);
  EXPECT_EQ(f.SoftVehicleRange, 11);
  EXPECT_EQ(f.AtgRange, 0);
  EXPECT_EQ(static_cast<int>(f.OverwatchX), -1);
  EXPECT_EQ(static_cast<int>(f.OverwatchY), -1);
  EXPECT_EQ(static_cast<int>(f.OverwatchRadius), 0);
}

TEST_F(OpFirePresetsTest, APresetWrittenIsReadBackAndOtherPresetNumbersTouchNothing) {
  OpFireFilter f{};
  f.AfvArmourMin = 20;
  f.AfvArmourMax = 120;
  f.AfvRange = 30;
  f.InfantryRange = 4;
  f.SoftVehicleRange = 7;
  f.AtgRange = 12;
  f.CircleAfv = 1;
  f.CircleAtg = 5;  // any non-zero flag is written as 1
  f.AaaHold = 1;
  WriteOpFireFilter(3, f);
  // Presets run from 1 to 3, so 4 and 0 lie just outside on either side and must write nothing.
  WriteOpFireFilter(4, f);
  WriteOpFireFilter(0, f);
  OpFireFilter back{};
  ReadOpFireFilter(3, &back);
  EXPECT_EQ(back.AfvArmourMin, 20);
  EXPECT_EQ(back.AfvArmourMax, 120);
  EXPECT_EQ(back.AfvRange, 30);
  EXPECT_EQ(back.InfantryRange, 4);
  EXPECT_EQ(back.SoftVehicleRange, 7);
  EXPECT_EQ(back.AtgRange, 12);
  EXPECT_EQ(back.CircleAfv, 1);
  EXPECT_EQ(back.CircleInfantry, 0);
  EXPECT_EQ(back.CircleAtg, 1);
  EXPECT_EQ(back.AaaHold, 1);
  OpFireFilter untouched{};
  // 77 is neither the default 9 nor the 4 written above, so it shows whether a refused read
  // touched the record.
  untouched.InfantryRange = 77;
  ReadOpFireFilter(4, &untouched);
  ReadOpFireFilter(-1, &untouched);
  EXPECT_EQ(untouched.InfantryRange, 77);
  ReadOpFireFilter(1, &untouched);  // a section never written: defaults
  EXPECT_EQ(untouched.InfantryRange, 9);
}

TEST_F(OpFirePresetsTest, ADamagedFileGivesDefaultsOrLowBytesAndNeverCrashes) {
  // The length 2 is needed because a string built from the literal alone would end at its zero
  // byte. The header without a closing bracket is skipped, and [OPFIRE1] is found despite its
  // capitals.
  WriteFile(std::string("\0\xff", 2) +
            "[opfire1\n=\n[OPFIRE1]\nAFVArmourMax=300\nInfEngagementRange=-1\n"
            "AFVEngagementRange=zz\nCircleEngageAFV=2\nAAAHold=1junk\n");
  OpFireFilter f{};
  ReadOpFireFilter(1, &f);
  // Values are cut to one byte: 300 becomes 44, and -1 becomes 255 below.
  EXPECT_EQ(f.AfvArmourMax, 300 & 0xFF);
  EXPECT_EQ(f.InfantryRange, 255);
  EXPECT_EQ(f.AfvRange, 0);  // a value without digits reads as 0
  // The file holds 2 here, and a flag other than 1 reads as 0. The 1 in front of junk still
  // counts, and a key that is absent keeps its default.
  EXPECT_EQ(f.CircleAfv, 0);
  EXPECT_EQ(f.AaaHold, 1);
  EXPECT_EQ(f.SoftVehicleRange, 11);

  // A file far too large to be a presets file reads as missing.
  WriteFile(std::string(5u << 20, '['));
  ReadOpFireFilter(1, &f);
  EXPECT_EQ(f.InfantryRange, 9);
}

TEST(OpFireFilterRecord, ResetClearsTheLimitsAndKeepsTheReservedBytes) {
  OpFireFilter f{};
  // Filling the record with 7 makes it visible which bytes the reset clears and which it leaves.
  std::memset(&f, 7, sizeof f);
  StoreOpFireFilter(12, f);
  ResetOpFireFilter(12);
  OpFireFilter back{};
  ASSERT_TRUE(LoadOpFireFilter(12, &back));
  EXPECT_EQ(back.Filtered, 0);
  // A reset filter has an upper armour limit of 0, unlike the 255 that a missing preset gives.
  EXPECT_EQ(back.AfvArmourMax, 0);
  EXPECT_EQ(static_cast<int>(back.OverwatchX), -1);
  EXPECT_EQ(static_cast<int>(back.OverwatchY), -1);
  EXPECT_EQ(static_cast<int>(back.OverwatchRadius), 0);
  EXPECT_EQ(back.AaaHold, 0);
  EXPECT_EQ(back.Reserved18[0], 7);
  EXPECT_EQ(back.Reserved18[6], 7);
  // The record sits after the block's leading word, 25 bytes a unit.
  EXPECT_EQ(gExtraBlock[2 + 25 * 12 + 7], 0xFF);
  EXPECT_FALSE(LoadOpFireFilter(1000, &back));
  EXPECT_FALSE(LoadOpFireFilter(-1, &back));
  ResetOpFireFilter(-3);  // nothing to do
}

}  // namespace
