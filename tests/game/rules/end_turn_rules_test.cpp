// The end-of-turn rules of a side: counter-battery fire, engineers and demolition charges, the
// search for mines and charges, parachute landings, and the target choice of stand-off missiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/random.hpp"
#include "game/rules/demolitions.hpp"
#include "game/rules/guided_missiles.hpp"
#include "game/rules/parachute_landings.hpp"
#include "game/shell/battle_messages.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/waits.hpp"
#include "tests/game/rules/artillery_stand_ins.hpp"
#include "tests/game/rules/rules_test_support.hpp"

namespace {

constexpr int kHowitzer = 7;
constexpr int kShortHowitzer = 8;

bool Logged(const std::string& text) {
  const auto& log = BattleMessageLog();
  return std::find(log.begin(), log.end(), text) != log.end();
}

int LocX(int object) {
  return gLoc[object].X;
}

class EndTurnRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rules_test::ResetBattlefield();
    artillery_test::Get() = artillery_test::StandIns{};
    gDelaysEnabled = 0;
    gScenario.BattleYear = 44;
    gScenario.CurrentTurn = 20;
    gScenario.SideNation[0] = 4;
    gScenario.SideNation[1] = 1;
    gActiveSide = 0;
    ResetBattleMessageLog();
    for (int w : {kHowitzer, kShortHowitzer}) {
      WeaponCacheRec& rec = gWeaponCache[w];
      rec = WeaponCacheRec{};
      rec.InUse = 1;
      rec.WeaponClass = 6;
      rec.WarheadSize = 6;
      rec.HeKill = 30;
      rec.Range = w == kHowitzer ? 60 : 40;
    }
    gUnitTypeCache[0] = UnitTypeCacheRec{};
    gUnitTypeCache[0].Cost = 100;
  }
  void TearDown() override { gDelaysEnabled = 1; }

  static UnitRec& PlaceBattery(int unit, int side, int weapon) {
    rules_test::PlaceUnit(unit, side, 10, -1, -1);
    UnitRec& b = gUnit[unit];
    for (int s = 0; s < 4; ++s) b.WeaponCacheIndex[s] = -1;
    b.WeaponCacheIndex[0] = static_cast<std::int16_t>(weapon);
    b.Ammo[0][0] = 20;
    b.OffMap = 1;
    b.OffMapUnit = 1;
    b.Target = -1;
    b.Men = 6;
    b.TypeCacheIndex = 0;
    std::snprintf(b.Name, sizeof b.Name, "Battery %d", unit);
    return b;
  }

  // Side 0's battery 0 against side 1's battery 1, which fired five rounds this turn; the first
  // seed from `from` with which the battery is found.
  static std::uint32_t FindCounterBatterySeed(std::uint32_t from) {
    for (std::uint32_t seed = from; seed < from + 2000; ++seed) {
      SetUpBatteries();
      SeedRandom(seed);
      FireCounterBattery(0);
      if (Logged("Battery 0 firing ")) return seed;
    }
    ADD_FAILURE() << "no seed found";
    return from;
  }
  static void SetUpBatteries() {
    ResetBattleMessageLog();
    UnitRec& b = PlaceBattery(0, 0, kHowitzer);
    b.Experience = 100;
    UnitRec& t = PlaceBattery(1, 1, kShortHowitzer);
    t.ShotsFired[0] = 5;
    t.ShotsUsed = 5;
    t.HasFired = 1;
    t.Target = 1001;
    t.RangingShots = 3;
  }
};

TEST_F(EndTurnRulesTest, CounterBatteryFindsAFiringBatteryAndShellsIt) {
  const std::uint32_t seed = FindCounterBatterySeed(1);
  SetUpBatteries();
  SeedRandom(seed);
  FireCounterBattery(0);
  const UnitRec& b = gUnit[0];
  const UnitRec& t = gUnit[1];
  const auto& log = BattleMessageLog();
  ASSERT_FALSE(log.empty());
  const std::string heading = " Counter Battery Fire";
  EXPECT_TRUE(log[0].size() >= heading.size() &&
              log[0].compare(log[0].size() - heading.size(), heading.size(), heading) == 0)
      << log[0];
  // One volley: the slot is charged a shot and spends four HE rounds.
  EXPECT_EQ(b.Ammo[0][0], 16);
  EXPECT_EQ(b.ShotsFired[0], 1);
  const bool hit = Logged("Battery 1 takes 1 hit") ||
                   std::any_of(BattleMessageLog().begin(), BattleMessageLog().end(),
                               [](const std::string& l) { return l.find(" hits") != l.npos; });
  if (hit) {
    // A located battery loses its fire mission and is suppressed.
    EXPECT_EQ(+t.Target, -1);
    EXPECT_EQ(t.ShotsFired[0], 0);
    EXPECT_EQ(t.ShotsUsed, 0);
    EXPECT_EQ(t.RangingShots, 0);
    EXPECT_EQ(t.HasFired, 0);
    EXPECT_GT(t.Suppression, 0);
  } else {
    EXPECT_EQ(+t.Target, 1001);
  }
  // Over many seeds, some replies hit and destroy nothing beyond the target's men and cost.
  int replies_with_hits = 0;
  for (std::uint32_t s = 1; s < 400; ++s) {
    SetUpBatteries();
    SeedRandom(s);
    FireCounterBattery(0);
    if (gUnit[1].Target == -1) ++replies_with_hits;
    EXPECT_LE(+gUnit[1].Damage, 100);
    EXPECT_LE(gUnit[1].Men, 6);
  }
  EXPECT_GT(replies_with_hits, 0);
}

TEST_F(EndTurnRulesTest, CounterBatteryNeedsAnExperiencedIdleBattery) {
  struct Case {
    int experience;
    int target;
    int status;
  } cases[] = {{64, -1, kStatusReady}, {90, 1001, kStatusReady}, {90, -1, kStatusPinned}};
  for (const Case& c : cases) {
    SetUpBatteries();
    gUnit[0].Experience = static_cast<std::uint8_t>(c.experience);
    gUnit[0].Target = static_cast<std::int16_t>(c.target);
    gUnit[0].Status = static_cast<std::uint8_t>(c.status);
    SeedRandom(7);
    const std::uint64_t before = GetRandomState();
    FireCounterBattery(0);
    EXPECT_EQ(GetRandomState(), before) << "experience " << c.experience;
    EXPECT_TRUE(BattleMessageLog().empty());
    EXPECT_EQ(gUnit[0].Ammo[0][0], 20);
  }
}

// A nation code outside the table and a target without a type entry are guarded.
TEST_F(EndTurnRulesTest, CounterBatteryGuardsNationAndTypeIndexes) {
  for (std::uint32_t seed = 1; seed < 300; ++seed) {
    SetUpBatteries();
    gScenario.SideNation[0] = 200;
    gUnit[0].Experience = 120;  // the experience bonus still searches
    gUnit[0].Ammo[0][1] = 20;   // AP volleys of the full kill value
    gUnit[1].TypeCacheIndex = -1;
    SeedRandom(seed);
    FireCounterBattery(0);
    EXPECT_LE(gUnit[1].Men, 6);
  }
  FireCounterBattery(5);  // not a side
}

TEST_F(EndTurnRulesTest, EngineersClearKnownChargesAndMaySetThemOff) {
  const auto place = [] {
    ResetBattleMessageLog();
    rules_test::PlaceUnit(0, 0, 20, 10, 10);  // engineers facing direction 0
    gLoc[0].Heading = 0;
    std::snprintf(gUnit[0].Name, sizeof gUnit[0].Name, "Pioneers");
    rules_test::PlaceUnit(1, 1, 134, 10, 10);  // a known charge in their hex
    gLoc[1].Hidden = 0;
    rules_test::PlaceUnit(2, 1, 134, 11, 10);  // a hidden charge in front of them
  };
  int cleared = 0;
  int triggered = 0;
  artillery_test::Get().demolition_result = 1;
  for (std::uint32_t seed = 1; seed < 300; ++seed) {
    place();
    artillery_test::Get().computer_artillery.clear();
    SeedRandom(seed);
    ClearDemolitionCharges(0);
    EXPECT_EQ(gUnit[2].Status, kStatusReady);  // a hidden charge is never touched
    if (Logged("Pioneers CLEARS A DEMOLITION")) {
      ++cleared;
      EXPECT_EQ(gUnit[1].Status, kStatusDestroyed);
      EXPECT_EQ(LocX(1), -1);
      EXPECT_EQ(gUnit[1].WeaponActive[0], 0);
    } else if (Logged("Pioneers TRIGGERS A DEMOLITION!")) {
      ++triggered;
      ASSERT_EQ(artillery_test::Get().computer_artillery.size(), 1u);
      EXPECT_EQ(artillery_test::Get().computer_artillery[0].value, 75);
    } else {
      EXPECT_EQ(gUnit[1].Status, kStatusReady);
    }
  }
  // Chance 25 to clear, then 5 in 100 of the rest to set it off.
  EXPECT_GT(cleared, 40);
  EXPECT_LT(cleared, 110);
  EXPECT_GT(triggered, 0);
}

TEST_F(EndTurnRulesTest, MinesAndChargesAreFoundNearTheSearcher) {
  // An engineer that has not moved: chance 100, radius 4.
  rules_test::PlaceUnit(0, 0, 20, 10, 10);
  for (int o : {5221, 5222}) {
    gLoc[o].X = 12;
    gLoc[o].Y = o == 5221 ? 10 : 11;
    gLoc[o].Owner = 1;
    gLoc[o].Hidden = 1;
  }
  gWire[12][11] = 1;                         // mines under wire are never found here
  rules_test::PlaceUnit(1, 1, 134, 11, 10);  // a hidden charge next to it
  SeedRandom(4);
  DetectMinesAndCharges(0);
  EXPECT_EQ(gMineDetect[12][10], 1);
  EXPECT_EQ(gLoc[5221].Hidden, 0);
  EXPECT_EQ(gMineDetect[12][11], 0);
  EXPECT_EQ(gLoc[5222].Hidden, 1);

  // After 21 hexes of movement nothing is found, and nothing is drawn.
  gMineDetect[12][10] = 0;
  gLoc[5221].Hidden = 1;
  gUnit[0].HexesMoved = 21;
  const std::uint64_t before = GetRandomState();
  DetectMinesAndCharges(0);
  EXPECT_EQ(GetRandomState(), before);
  EXPECT_EQ(gMineDetect[12][10], 0);
  DetectMinesAndCharges(1000);
  DetectMinesAndCharges(-3);
}

class ParachuteTest : public EndTurnRulesTest {
 protected:
  static UnitRec& Jumper(int unit, int cls, int x, int y) {
    rules_test::PlaceUnit(unit, 0, cls, x, y);
    UnitRec& u = gUnit[unit];
    u.TransitMode = 1;
    u.IsAircraft = 1;
    u.SavedSprite = 700;
    u.SavedSecondSprite = -1;
    u.Men = 8;
    gLoc[unit].Altitude = 2;
    gLoc[unit].Sprite = 1490;
    std::snprintf(u.Name, sizeof u.Name, "Para %d", unit);
    return u;
  }
};

TEST_F(ParachuteTest, ParatroopsAtTheMapEdgeLand) {
  gScenario.Visibility = 20;
  UnitRec& u = Jumper(0, 96, 1, 20);  // the first column inside the play area
  SeedRandom(8);
  ResolveParachuteLandings(0);
  EXPECT_EQ(u.TransitMode, 0);
  EXPECT_EQ(u.IsAircraft, 0);
  EXPECT_EQ(+u.SavedSprite, 0);
  EXPECT_EQ(LocX(0), 1);
  const int altitude = gLoc[0].Altitude;
  EXPECT_EQ(altitude, 0);
  EXPECT_EQ(u.InPlay, 1);
  EXPECT_GT(u.Men, 0);
  EXPECT_TRUE(Logged("Para 0 lands ") ||
              Logged("Para 0 takes " + std::to_string(8 - u.Men) + " casualties on landing"));
  EXPECT_EQ(u.LossCount, 8 - u.Men);
}

// A unit that comes down outside the play area leaves the map: nothing of it is left drawn, and
// it does not stay in the air as a parachute unit (no ghost).
TEST_F(ParachuteTest, ParatroopsOutsideThePlayAreaLeaveTheMap) {
  for (int x : {0, 39}) {
    SetUp();
    UnitRec& u = Jumper(0, 96, x, 20);
    UnitRec& other = Jumper(1, 96, 20, 20);
    SeedRandom(3);
    ResolveParachuteLandings(0);
    EXPECT_EQ(LocX(0), -1) << "column " << x;
    EXPECT_EQ(u.TransitMode, 0);
    EXPECT_EQ(u.IsAircraft, 0);
    EXPECT_EQ(u.OffMap, 1);
    EXPECT_EQ(u.Men, 8);  // no landing roll
    EXPECT_FALSE(Logged("Para 0 lands "));
    EXPECT_EQ(other.TransitMode, 0);
    // A second pass finds nothing left to land.
    ResetBattleMessageLog();
    ResolveParachuteLandings(0);
    EXPECT_TRUE(BattleMessageLog().empty());
  }
}

TEST_F(ParachuteTest, WaterAndTheLoneCarrier) {
  gBlock[20][20].HexFlags = hex_flag::kWater;
  UnitRec& swimmer = Jumper(0, 96, 20, 20);
  // A one-man ammunition carrier in a wood at night never takes losses.
  gBlock[22][22].HexFlags = hex_flag::kTrees;
  gScenario.Visibility = 3;
  UnitRec& carrier = Jumper(1, 56, 22, 22);
  carrier.Men = 1;
  SeedRandom(1);
  ResolveParachuteLandings(0);
  EXPECT_EQ(swimmer.Men, 0);
  EXPECT_EQ(swimmer.LossCount, 8);
  EXPECT_NE(swimmer.Status, kStatusReady);
  EXPECT_EQ(carrier.Men, 1);
  EXPECT_TRUE(Logged("Para 1 lands "));
}

TEST_F(EndTurnRulesTest, AntiRadiationMissilesNeedARadar) {
  rules_test::PlaceUnit(0, 0, 214, 10, 10);
  gUnit[0].IsAircraft = 1;
  gUnit[0].Target = 1001;
  std::snprintf(gUnit[0].Name, sizeof gUnit[0].Name, "Wild Weasel");
  rules_test::PlaceUnit(1, 1, 16, 20, 20);
  std::snprintf(gUnit[1].Name, sizeof gUnit[1].Name, "Flak");
  gUnit[1].FireControl = 60;
  artillery_test::Get().has_arm = 1;
  EXPECT_EQ(FireGuidedMissile(0, 1), 0);
  EXPECT_TRUE(BattleMessageLog().empty());
  EXPECT_EQ(+gUnit[0].Target, 1001);

  // With a radar the pick is announced and revealed; without a missile slot nothing fires and the
  // lock-on fails.
  gUnit[1].FireControl = 120;
  std::int16_t arm = 5;
  std::int16_t pgm = 5;
  EXPECT_EQ(FireStandoffMissiles(0, &arm, &pgm), 0);
  EXPECT_EQ(arm, 0);
  EXPECT_EQ(pgm, 0);
  EXPECT_TRUE(Logged("Wild Weasel firing ARM at Flak"));
  EXPECT_TRUE(Logged("Wild Weasel could not obtain missile lock-on to target Flak! "));
  EXPECT_EQ(gLoc[1].Hidden, 0);

  gUnit[0].Status = kStatusDestroyed;
  EXPECT_EQ(FireStandoffMissiles(0, &arm, &pgm), 0);
  EXPECT_EQ(FireGuidedMissile(1000, 0), 0);
}

TEST_F(EndTurnRulesTest, PrecisionMissilesPreferTargetsNearTheAimHex) {
  rules_test::PlaceUnit(0, 0, 44, 5, 5);
  std::snprintf(gUnit[0].Name, sizeof gUnit[0].Name, "Tank 0");
  gUnit[0].IsAircraft = 1;
  gUnit[0].TargetX = 20;
  gUnit[0].TargetY = 20;
  gUnit[0].Experience = 99;
  WeaponCacheRec& lgb = gWeaponCache[9];
  lgb = WeaponCacheRec{};
  lgb.InUse = 1;
  lgb.WeaponClass = 17;
  gUnit[0].WeaponCacheIndex[0] = 9;
  gUnit[0].Ammo[0][0] = 2;
  EXPECT_EQ(HasPrecisionMissile(0), 1);
  // Visible vehicles: one on the aim hex, one three hexes off, one 16 hexes off (never picked).
  for (int u : {1, 2, 3}) {
    rules_test::PlaceUnit(u, 1, 13, u == 1 ? 20 : u == 2 ? 23 : 36, 20);
    gUnit[u].IsVehicle = 1;
    gLoc[u].Hidden = 0;
    std::snprintf(gUnit[u].Name, sizeof gUnit[u].Name, "Tank %d", u);
  }
  int nearest = 0;
  for (std::uint32_t seed = 1; seed < 50; ++seed) {
    ResetBattleMessageLog();
    gUnit[0].Target = 1001;
    SeedRandom(seed);
    FireGuidedMissile(0, 0);
    EXPECT_FALSE(Logged("Tank 0 firing PGM at Tank 3"));
    if (Logged("Tank 0 firing PGM at Tank 1")) ++nearest;
  }
  EXPECT_EQ(nearest, 49);
}

}  // namespace
