// Artillery missions: the barrage of a battery's salvo on a hex with units in and around it, the
// mission delay, the fire plan, smoke and cluster rounds, and the minelets they leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "game/data/fire_plan.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/random.hpp"
#include "game/rules/artillery_missions.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/shell/battle_messages.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/waits.hpp"
#include "tests/game/rules/artillery_stand_ins.hpp"
#include "tests/game/rules/blast_test_stand_ins.hpp"
#include "tests/game/rules/rules_test_support.hpp"

namespace {

constexpr int kHowitzer = 7;
constexpr int kClusterRocket = 8;
constexpr int kSmokeMortar = 9;

std::vector<std::pair<int, int>>& Impacts() {
  static std::vector<std::pair<int, int>> impacts;
  return impacts;
}

void RecordShot(int, int, int x1, int y1, int, int, int) {
  Impacts().emplace_back(x1, y1);
}

void SetWeapon(int index, int weapon_class, int warhead, int he_kill, int range) {
  WeaponCacheRec& w = gWeaponCache[index];
  w = WeaponCacheRec{};
  w.InUse = 1;
  w.WeaponClass = static_cast<std::uint8_t>(weapon_class);
  w.WarheadSize = static_cast<std::uint8_t>(warhead);
  w.HeKill = static_cast<std::uint8_t>(he_kill);
  w.ApKill = static_cast<std::uint8_t>(he_kill);
  w.Range = static_cast<std::uint8_t>(range);
  w.Accuracy = 10;
}

class ArtilleryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rules_test::ResetBattlefield();
    artillery_test::Get() = artillery_test::StandIns{};
    for (auto& column : gSmoke) {
      for (auto& s : column) s = -1;
    }
    gDelaysEnabled = 0;
    gPref[pref::kArtyEffect] = 100;
    gPref[pref::kAnimationLevel] = 2;
    gPref[pref::kAnimation] = 1;
    gPref[pref::kFastArtillery] = 0;
    gPref[pref::kAmmoLimit] = 1;
    gScenario.BattleYear = 44;
    gScenario.BattleLength = 30;
    gActiveSide = 1;
    ResetBattleMessageLog();
    Impacts().clear();
    gBattleScreenHooks = BattleScreenHooks{};
    gBattleScreenHooks.AnimateShot = RecordShot;
    gArtilleryScreenHooks = ArtilleryScreenHooks{};
    gLastImpactX = gLastImpactY = 0;
    SetWeapon(kHowitzer, 6, 6, 20, 60);
    SetWeapon(kClusterRocket, 14, 4, 12, 60);
    SetWeapon(kSmokeMortar, 6, 4, 6, 40);
  }
  void TearDown() override {
    gBattleScreenHooks = BattleScreenHooks{};
    gDelaysEnabled = 1;
  }

  // An off-map battery of side 0 aiming at (x, y), spotted by the unit `spotter`.
  static UnitRec& PlaceBattery(int unit, int weapon, int x, int y, int spotter) {
    rules_test::PlaceUnit(unit, 0, 10, -1, -1);
    UnitRec& b = gUnit[unit];
    for (int s = 0; s < 4; ++s) b.WeaponCacheIndex[s] = -1;
    b.WeaponCacheIndex[0] = static_cast<std::int16_t>(weapon);
    b.WeaponActive[0] = 1;
    b.Ammo[0][0] = 20;
    b.Ammo[0][1] = 20;
    b.OffMap = 1;
    b.OffMapUnit = 1;
    b.IndirectFire = 1;
    b.RateOfFire = 4;
    b.Target = 1001;
    b.TargetX = static_cast<std::uint8_t>(x);
    b.TargetY = static_cast<std::uint8_t>(y);
    b.Spotter = static_cast<std::int16_t>(spotter);
    b.Morale = 70;
    return b;
  }
  static void PlaceInfantry(int unit, int x, int y) {
    rules_test::PlaceUnit(unit, 1, 1, x, y);
    for (int s = 0; s < 4; ++s) gUnit[unit].WeaponCacheIndex[s] = -1;
    gUnit[unit].Morale = 60;
    gUnit[unit].Target = -1;
  }
};

// The hex of the unit's map object (copied out of the packed record).
std::pair<int, int> HexOf(int unit) {
  const int x = gLoc[unit].X;
  const int y = gLoc[unit].Y;
  return {x, y};
}

bool Near(std::pair<int, int> hex, int x, int y, int most) {
  return HexDistance(hex.first, hex.second, x, y) <= most;
}

// The battery's four rounds land around the aim hex, hit the men standing where they land,
// suppress the units there and around, and leave smoke.
TEST_F(ArtilleryTest, BarrageHitsScattersSuppressesAndSmokes) {
  PlaceBattery(0, kHowitzer, 20, 20, 1);
  rules_test::PlaceUnit(1, 0, 63, 20, 27);  // forward observer seven hexes south
  gUnit[1].Experience = 80;
  gUnit[1].Target = -1;
  for (int s = 0; s < 4; ++s) gUnit[1].WeaponCacheIndex[s] = -1;
  // Men on the aim hex and on each hex around it, and a tank on the aim hex.
  PlaceInfantry(2, 20, 20);
  int unit = 3;
  for (int d = 0; d < 6; ++d) {
    int x = 0;
    int y = 0;
    StepHex(d, 1, 20, 20, &x, &y);
    PlaceInfantry(unit++, x, y);
  }
  rules_test::PlaceUnit(9, 1, 13, 20, 20);
  gUnit[9].IsVehicle = 1;
  gUnit[9].HardTarget = 1;
  gUnit[9].Target = -1;
  for (int s = 0; s < 4; ++s) gUnit[9].WeaponCacheIndex[s] = -1;
  SeedRandom(11);

  RunBombardmentPhase(0);

  const auto& log = BattleMessageLog();
  EXPECT_NE(std::find(log.begin(), log.end(), std::string(gUnit[0].Name) + " bombardment >>>>>>"),
            log.end());
  // Four orders, one round each, every one counted at the target.
  ASSERT_EQ(Impacts().size(), 4u);
  EXPECT_EQ(gUnit[0].Ammo[0][0], 16);
  EXPECT_EQ(gUnit[0].RangingShots, 4);
  EXPECT_EQ(gUnit[0].MissionCounter, 0);
  // Scatter: the rounds stay near the aim hex, inside the play area, and do not all fall on it;
  // two rounds in a row never land on the same hex.
  std::set<std::pair<int, int>> hexes(Impacts().begin(), Impacts().end());
  EXPECT_GT(hexes.size(), 1u);
  for (std::size_t i = 0; i < Impacts().size(); ++i) {
    const auto hex = Impacts()[i];
    EXPECT_TRUE(Near(hex, 20, 20, 7)) << hex.first << "," << hex.second;
    EXPECT_GE(hex.first, 1);
    EXPECT_LE(hex.first, gMaxX - 2);
    if (i > 0) {
      EXPECT_NE(hex, Impacts()[i - 1]);
    }
  }
  const std::pair<int, int> last{gLastImpactX, gLastImpactY};
  EXPECT_EQ(last, Impacts().back());
  // Hits: every infantry unit on an impact hex was hit, and the blast reaches no farther than the
  // hexes next to an impact; the firer is the battery.
  std::set<int> hit;
  for (const auto& h : blast_test::Get().men_hits) {
    hit.insert(h.unit);
    EXPECT_EQ(h.c, 0);
  }
  for (int u = 2; u <= 8; ++u) {
    const bool struck = hexes.count(HexOf(u)) == 1;
    if (struck) {
      EXPECT_EQ(hit.count(u), 1u) << "unit " << u;
    }
    // Suppression: the blast reaches the units next to an impact as well.
    bool near = false;
    for (const auto& hex : hexes) near = near || Near(hex, gLoc[u].X, gLoc[u].Y, 1);
    if (struck) {
      EXPECT_GT(gUnit[u].Suppression, 0) << "unit " << u;
    }
    if (!near) {
      EXPECT_EQ(hit.count(u), 0u);
    }
  }
  // Smoke of the rounds on at least one impact hex.
  bool smoke = false;
  for (const auto& hex : hexes) smoke = smoke || gBlock[hex.first][hex.second].SmokeLevel > 0;
  EXPECT_TRUE(smoke);
}

// A battery whose delay has not run out, or that is Retreating, does not fire; a mission whose
// delay is 3 starts its salvo at round 3.
TEST_F(ArtilleryTest, DelayDecidesWhetherAndHowMuchASalvoFires) {
  struct Case {
    int delay;
    int status;
    std::size_t rounds;
  } cases[] = {{0, kStatusReady, 4},
               {3, kStatusReady, 1},
               {2, kStatusPinned, 2},
               {6, kStatusReady, 0},
               {0, kStatusRetreating, 0}};
  for (const Case& c : cases) {
    SetUp();
    UnitRec& b = PlaceBattery(0, kHowitzer, 20, 20, 0);
    b.MissionCounter = static_cast<std::uint8_t>(c.delay);
    b.Status = static_cast<std::uint8_t>(c.status);
    SeedRandom(3);
    RunBombardmentPhase(0);
    EXPECT_EQ(Impacts().size(), c.rounds) << "delay " << c.delay << " status " << c.status;
  }
}

TEST_F(ArtilleryTest, ResponseDelayFollowsSpotterYearAndSupport) {
  PlaceBattery(0, kHowitzer, 20, 20, 1);
  rules_test::PlaceUnit(1, 0, 63, 20, 27);
  gUnit[1].TargetX = 20;
  gUnit[1].TargetY = 20;
  gUnit[1].Experience = 80;
  gUnit[0].Experience = 80;
  // A priority hex of side 0 at (20, 20).
  gPri[0][0][0] = 1;
  const std::int16_t px = 20;
  const std::int16_t py = 20;
  std::memcpy(&gPri[0][0][2], &px, 2);
  std::memcpy(&gPri[0][0][4], &py, 2);
  gScenario.BattleYear = 95;
  EXPECT_EQ(GetArtilleryResponseDelay(0, 1, 0), 3);
  gUnit[1].UnitClass = 1;  // an infantry spotter
  EXPECT_EQ(GetArtilleryResponseDelay(0, 1, 0), 4);

  // Shifting to the hex the battery already aims at, after 1934.
  gScenario.BattleYear = 44;
  gUnit[1].UnitClass = 63;
  EXPECT_EQ(GetArtilleryResponseDelay(0, 1, 1), 1);
  gUnit[1].UnitClass = 1;
  EXPECT_EQ(GetArtilleryResponseDelay(0, 1, 1), 2);
  gUnit[0].OffMap = 0;  // on the map: one less, never below 1
  EXPECT_EQ(GetArtilleryResponseDelay(0, 1, 1), 1);
  gUnit[1].UnitClass = 63;
  EXPECT_EQ(GetArtilleryResponseDelay(0, 1, 1), 1);

  // Away from the priority hex: support status adds 12 or 30.
  gPri[0][0][0] = 0;
  gUnit[0].OffMap = 1;
  const int under_command = GetArtilleryResponseDelay(0, 1, 0);
  // Forward observer 8, skill (80 + 0) / 2 + 80 = 120 gives + 6, off map + 1.
  EXPECT_EQ(under_command, 15);
  gUnit[0].ArtillerySupport = 1;
  EXPECT_EQ(GetArtilleryResponseDelay(0, 1, 0), under_command + 12);
  gUnit[0].ArtillerySupport = 2;
  EXPECT_EQ(GetArtilleryResponseDelay(0, 1, 0), under_command + 30);

  // Bad unit numbers and units out of play give 0.
  EXPECT_EQ(GetArtilleryResponseDelay(1000, 1, 0), 0);
  EXPECT_EQ(GetArtilleryResponseDelay(0, -1, 0), 0);
  gUnit[1].InPlay = 0;
  EXPECT_EQ(GetArtilleryResponseDelay(0, 1, 0), 0);
}

TEST_F(ArtilleryTest, TheSpottersSkillTakesTheFireDirectionOfItsFormationsCommander) {
  // The spotter (unit 1, experience 80) is in formation 4, whose HQ is unit 2 led by leader 5;
  // the formation's link word names unit 3, the HQ above it. Skill (80 + rating) / 2 + 80: a
  // rating of 80 reaches 160 and the delay takes nothing more; a rating of 0 gives 120, + 6.
  PlaceBattery(0, kHowitzer, 20, 20, 1);
  gUnit[0].Experience = 80;
  gScenario.BattleYear = 44;
  struct Case {
    int commander, above;  // ArtilleryCommand of the formation's commander and of the HQ above
    int delay;             // forward observer 8, off-map battery + 1
  };
  for (const Case& c : {Case{80, 0, 9}, Case{0, 80, 15}}) {
    rules_test::PlaceUnit(1, 0, 63, 20, 27);
    gUnit[1].TargetX = 20;
    gUnit[1].TargetY = 20;
    gUnit[1].Experience = 80;
    gUnit[1].FormationIndex = 4;
    rules_test::PlaceUnit(2, 0, 55, 21, 27);
    gUnit[2].LeaderIndex = 5;
    rules_test::PlaceUnit(3, 0, 55, 22, 27);
    gUnit[3].LeaderIndex = 3;
    gForm[4].FormationHq = 2;
    gForm[4].FormationLeader = 3;
    gLeader[5].ArtilleryCommand = static_cast<std::uint8_t>(c.commander);
    gLeader[3].ArtilleryCommand = static_cast<std::uint8_t>(c.above);
    gLeader[2].ArtilleryCommand = 0;
    EXPECT_EQ(GetArtilleryResponseDelay(0, 1, 0), c.delay) << c.commander << " / " << c.above;
  }
  // No HQ unit, or an HQ unit without a leader: no rating.
  gLeader[5].ArtilleryCommand = 80;
  gForm[4].FormationHq = -1;
  EXPECT_EQ(GetArtilleryResponseDelay(0, 1, 0), 15);
  gForm[4].FormationHq = 2;
  gUnit[2].LeaderIndex = -1;
  EXPECT_EQ(GetArtilleryResponseDelay(0, 1, 0), 15);
}

TEST_F(ArtilleryTest, FirePlanSetsTheTurnsTargetAndEndsAfterItsLastStep) {
  PlaceBattery(0, kHowitzer, 0, 0, 0);
  gUnit[0].Target = -1;
  FirePlanRec& plan = FirePlanOf(0);
  plan.Active = 1;
  plan.Step[2] = FirePlanStep{2, 12, 14, 2, {}};  // smoke, but the battery has no smoke rounds
  plan.Step[3] = FirePlanStep{3, 13, 15, 1, {}};
  gScenario.CurrentTurn = 2;
  RunBombardmentPhase(0);
  EXPECT_EQ(+gUnit[0].Target, 1001);
  // The first round scatters the target hex from the step's hex.
  EXPECT_LE(HexDistance(gUnit[0].TargetX, gUnit[0].TargetY, 12, 14), 6);
  EXPECT_EQ(gUnit[0].BombardWork, 172);
  EXPECT_EQ(plan.Active, 1);
  // The step clears the delay: the salvo of turn 2 fires at once.
  EXPECT_EQ(Impacts().size(), 4u);

  gScenario.CurrentTurn = 3;
  RunBombardmentPhase(0);
  EXPECT_EQ(+gUnit[0].Target, 1001);
  EXPECT_LE(HexDistance(gUnit[0].TargetX, gUnit[0].TargetY, 13, 15), 6);
  EXPECT_EQ(plan.Active, 0);  // no later step
}

TEST_F(ArtilleryTest, AircraftWithAHexMissionFlyTheirRuns) {
  for (int cls : {44, 62, 215}) {
    rules_test::PlaceUnit(cls, 0, cls, -1, -1);
    gUnit[cls].Target = 1001;
    gUnit[cls].MissionCounter = 5;
  }
  rules_test::PlaceUnit(70, 0, 44, -1, -1);
  gUnit[70].Target = 1001;
  gUnit[70].MissionCounter = 6;  // not yet
  RunBombardmentPhase(0);
  EXPECT_EQ(artillery_test::Get().air_runs, (std::vector<std::int16_t>{44, 62, 215}));
  EXPECT_EQ(gUnit[44].MissionCounter, 0);
  EXPECT_EQ(gAirMissionActive, 0);
}

TEST_F(ArtilleryTest, SmokeMissionLaysSmokeAndSpendsOneRoundAnOrder) {
  UnitRec& b = PlaceBattery(0, kSmokeMortar, 20, 20, 0);
  b.Target = 1002;
  b.SmokeRounds = 5;
  SeedRandom(5);
  RunBombardmentPhase(0);
  // Four orders, each one smoke round, each smoke of 20 x warhead 4 = 80 near the hex.
  EXPECT_EQ(b.SmokeRounds, 1);
  ASSERT_EQ(Impacts().size(), 4u);
  for (const auto& hex : Impacts()) {
    EXPECT_TRUE(Near(hex, 20, 20, 4));
    EXPECT_GE(gBlock[hex.first][hex.second].SmokeLevel, 80);
  }
  // The fifth order of the counter ends the mission.
  b.Target = 1002;
  b.RangingShots = 4;
  FireSmokeMission(0, 0, 20, 20);
  EXPECT_EQ(+b.Target, -1);
  EXPECT_EQ(b.RangingShots, 0);
}

// Cluster rockets hit the six hexes around the aim hex, not the aim hex itself.
TEST_F(ArtilleryTest, ClusterRoundsHitTheSixNeighboursOnly) {
  UnitRec& b = PlaceBattery(0, kClusterRocket, 20, 20, 0);
  b.Target = 1006;
  PlaceInfantry(2, 20, 20);
  int unit = 3;
  for (int d = 0; d < 6; ++d) {
    int x = 0;
    int y = 0;
    StepHex(d, 1, 20, 20, &x, &y);
    PlaceInfantry(unit++, x, y);
  }
  SeedRandom(2);
  gShotFired = 1;  // a later round of the order: the aim stays near the target hex
  gIndirectShell = 1;
  gLastImpactX = gLastImpactY = 0;
  FireArtilleryMission(0, 0, 20, 20);
  gIndirectShell = 0;
  const std::pair<int, int> aim{gLastImpactX, gLastImpactY};
  std::set<int> hit;
  for (const auto& h : blast_test::Get().men_hits) hit.insert(h.unit);
  for (int u = 2; u <= 8; ++u) {
    const int d = HexDistance(gLoc[u].X, gLoc[u].Y, aim.first, aim.second);
    EXPECT_EQ(hit.count(u) == 1, d == 1) << "unit " << u << " at distance " << d;
  }
}

// An area-fire round of HEAT from slot 0 kills by the weapon's warhead (its copy), not by its AP
// kill.
TEST_F(ArtilleryTest, AHeatRoundKillsByItsWarhead) {
  constexpr int kRecoilless = 10;
  SetWeapon(kRecoilless, 6, 6, 20, 10);
  gWeaponCache[kRecoilless].ApKill = 2;
  gWeaponCache[kRecoilless].ApKill2 = 2;
  gWeaponCache[kRecoilless].WarheadSize2 = 6;
  rules_test::PlaceUnit(0, 0, 13, 20, 19);  // one hex from the aim: the round lands on it
  UnitRec& b = gUnit[0];
  for (int s = 0; s < 4; ++s) b.WeaponCacheIndex[s] = -1;
  b.WeaponCacheIndex[0] = kRecoilless;
  b.WeaponActive[0] = 1;
  b.Ammo[0][3] = 9;  // HEAT only
  b.Target = 1004;
  b.TargetX = 20;
  b.TargetY = 20;
  b.Spotter = 0;
  rules_test::PlaceUnit(2, 1, 18, 20, 20);  // a carrier with men riding
  gUnit[2].IsVehicle = 1;
  blast_test::Get().is_men_target = [](int) { return true; };
  gShotFired = 1;
  SeedRandom(2);
  FireArtilleryMission(0, 0, 20, 20);
  const auto& hits = blast_test::Get().men_hits;
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits[0].unit, 2);
  EXPECT_EQ(hits[0].a, 6);
  EXPECT_EQ(hits[0].b, 6);
}

// A cluster mission leaves its kind as the firer's last ammunition kind (AP for minelets).
TEST_F(ArtilleryTest, AClusterMissionRemembersItsAmmunitionKind) {
  SetWeapon(kClusterRocket, 15, 4, 12, 60);
  UnitRec& b = PlaceBattery(0, kClusterRocket, 20, 20, 0);
  b.Target = 1006;
  gLastAmmoKind = 0;
  gShotAmmo = 3;
  SeedRandom(2);
  FireClusterMission(0, 0, 20, 20);
  EXPECT_EQ(gLastAmmoKind, 1);
  EXPECT_EQ(gShotAmmo, 3);
}

// The bombardment phase checks every unit's rounds: a unit without rounds for its target loses
// the target and its count at it, whatever the target (except gliders, light aircraft and
// transports).
TEST_F(ArtilleryTest, TheBombardmentPhaseDropsTargetsWithoutRounds) {
  struct Case {
    const char* what;
    int unit_class;
    int weapon_class;  // of slot 0
    int he;            // rounds in slot 0
    int target;
    bool keeps;
  };
  const Case cases[] = {
      {"a rifle squad aiming at a unit", 1, 1, 10, 3, false},
      {"a tank without HE aiming at a unit", 13, 6, 0, 3, false},
      {"a tank with HE aiming at a unit", 13, 6, 10, 3, true},
      {"a mortar without HE on a bombardment", 5, 6, 0, 1001, false},
      {"a transport aircraft without rounds", 61, 6, 0, 3, true},
  };
  for (const Case& c : cases) {
    SetUp();
    constexpr int kGun = 11;
    SetWeapon(kGun, c.weapon_class, 3, 5, 20);
    rules_test::PlaceUnit(1, 0, c.unit_class, 10, 10);
    UnitRec& u = gUnit[1];
    for (int s = 0; s < 4; ++s) u.WeaponCacheIndex[s] = -1;
    u.WeaponCacheIndex[0] = kGun;
    u.WeaponActive[0] = 1;
    u.Ammo[0][0] = static_cast<std::uint8_t>(c.he);
    u.Ammo[0][1] = 10;
    u.Target = static_cast<std::int16_t>(c.target);
    u.TargetX = 12;
    u.TargetY = 12;
    u.RangingShots = 2;
    u.MissionCounter = 12;  // no salvo fires this phase
    PlaceInfantry(3, 14, 10);
    RunBombardmentPhase(0);
    EXPECT_EQ(int{gUnit[1].Target}, c.keeps ? c.target : -1) << c.what;
    EXPECT_EQ(int{gUnit[1].RangingShots}, c.keeps ? 2 : 0) << c.what;
  }
}

TEST_F(ArtilleryTest, BadNumbersChangeNothing) {
  PlaceBattery(0, kHowitzer, 20, 20, 0);
  const UnitRec before = gUnit[0];
  FireArtilleryMission(1000, 0, 20, 20);
  FireArtilleryMission(-1, 0, 20, 20);
  FireArtilleryMission(0, 4, 20, 20);
  FireSmokeMission(1200, 0, 20, 20);
  FireClusterMission(1000, 0, 20, 20);
  IndirectFireOnHex(1000, 20, 20, 10, kHowitzer, 6, 6, 0, 10, 0);
  EXPECT_EQ(std::memcmp(&before, &gUnit[0], sizeof before), 0);
  EXPECT_TRUE(Impacts().empty());
  gUnit[0].WeaponCacheIndex[0] = 600;  // a weapon index outside the cache
  FireArtilleryMission(0, 0, 20, 20);
  EXPECT_TRUE(Impacts().empty());
  EXPECT_EQ(GetSalvoSize(1000), 0);
}

TEST_F(ArtilleryTest, SalvoSizeByClass) {
  struct Case {
    int cls, rate, salvo;
  } cases[] = {{10, 4, 4},  {31, 6, 6},  {5, 4, 4},   {5, 5, 6},  {50, 0, 9},
               {210, 8, 1}, {211, 1, 1}, {211, 4, 3}, {211, 9, 3}};
  for (const Case& c : cases) {
    rules_test::PlaceUnit(0, 0, c.cls, 5, 5);
    gUnit[0].RateOfFire = static_cast<std::uint8_t>(c.rate);
    EXPECT_EQ(GetSalvoSize(0), c.salvo) << "class " << c.cls << " rate " << c.rate;
  }
}

TEST_F(ArtilleryTest, MineletsBuildAMinefieldUpToThirty) {
  SeedRandom(9);
  for (int i = 0; i < 12; ++i) PlaceMinelets(10, 10);
  int marker = -1;
  for (int o = loc_slot::kMinefield; o < loc_slot::kBlast; ++o) {
    if (gLoc[o].X == 10 && gLoc[o].Y == 10) marker = o;
  }
  ASSERT_GE(marker, 0);
  EXPECT_EQ(marker, loc_slot::kBlast - 1);  // the last free marker
  const int strength = gLoc[marker].Overlay;
  const int sprite = gLoc[marker].Sprite;
  const int owner = gLoc[marker].Owner;
  EXPECT_EQ(strength, 30);
  EXPECT_EQ(sprite, 1428);
  EXPECT_EQ(owner, 1);
  EXPECT_EQ(gMine[10][10], 1);
  EXPECT_EQ(gMineDetect[10][10], 1);
  // The sprite follows the strength.
  PlaceMinelets(12, 12);
  int second = -1;
  for (int o = loc_slot::kMinefield; o < loc_slot::kBlast; ++o) {
    if (gLoc[o].X == 12 && gLoc[o].Y == 12) second = o;
  }
  ASSERT_GE(second, 0);
  const int second_strength = gLoc[second].Overlay;
  const int second_sprite = gLoc[second].Sprite;
  EXPECT_LE(second_strength, 10);
  EXPECT_EQ(second_sprite, 1426);

  // Nothing on wire, on open water, outside the play area, or with every marker in use.
  gWire[14][14] = 1;
  PlaceMinelets(14, 14);
  gBlock[15][15].HexFlags = hex_flag::kWater;
  PlaceMinelets(15, 15);
  PlaceMinelets(0, 5);
  PlaceMinelets(39, 5);
  EXPECT_EQ(gMine[14][14] + gMine[15][15] + gMine[0][5] + gMine[39][5], 0);
  for (int o = loc_slot::kMinefield; o < loc_slot::kBlast; ++o) {
    if (gLoc[o].X < 1) gLoc[o].X = gLoc[o].Y = 30;
  }
  PlaceMinelets(16, 16);
  EXPECT_EQ(gMine[16][16], 0);
}

}  // namespace
