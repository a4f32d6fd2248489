// Close assault: refusals, the demolition charge, the kill chance against open-topped, moving and
// stationary vehicles, the failure that throws the attackers back, and the blast of an exploding
// unit on its neighbours.
#include "game/rules/close_assault.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/random.hpp"
#include "game/rules/blasts.hpp"
#include "game/shell/battle_messages.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/waits.hpp"
#include "platform/clock/clock.hpp"
#include "tests/game/rules/blast_test_stand_ins.hpp"
#include "tests/game/rules/fire_order_stand_ins.hpp"
#include "tests/game/rules/fire_stand_ins.hpp"
#include "tests/game/rules/move_test_stand_ins.hpp"
#include "tests/game/rules/rules_test_support.hpp"
#include "tests/game/rules/turnend_stand_ins.hpp"

namespace {

constexpr int kA = 1;  // the infantry
constexpr int kD = 2;  // the tank

// Sets an eight-man squad at 10,10 beside an enemy tank at 10,11, in a state where the assault is
// allowed. Tests call SetUp again inside their loops, so whatever a run can change must be
// restored there.
class CloseAssaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rules_test::ResetBattlefield();
    ResetUnitCaches();
    fire_stand_ins::Reset();
    fire_order_stand_ins::Reset();
    move_test::Reset(2);
    turnend_stand_ins::Get() = turnend_stand_ins::State{};
    ResetBattleMessageLog();
    for (auto& column : gRoad) {
      for (auto& r : column) r = -1;
    }
    for (auto& column : gTerrain) {
      for (auto& t : column) t = 1;
    }
    gDelaysEnabled = 0;
    gPref[19] = -1;
    gPref[12] = 1;
    gActiveSide = 0;
    // Cache entry 3 is the launcher, and the squad points its weapon slot 1 at it below. The 3 in
    // Ammo[1][3] is an ammunition column of that slot, not this entry.
    WeaponCacheRec& at = gWeaponCache[3];
    at = WeaponCacheRec{};
    std::strcpy(at.Name, "Panzerfaust");
    at.InUse = 1;
    at.WeaponClass = 13;
    at.WarheadSize = 4;
    at.HeatPen = 50;
    at.Range = 1;
    rules_test::PlaceUnit(kA, 0, 1, 10, 10);
    UnitRec& a = gUnit[kA];
    std::strcpy(a.Name, "Grenadiers");
    a.Men = 8;
    a.Morale = 80;
    a.Experience = 80;
    a.Speed = 10;
    a.CrewLink = -1;
    a.PullBackDirection = 9;
    for (int s = 0; s < 4; ++s) a.WeaponCacheIndex[s] = -1;
    a.WeaponCacheIndex[1] = 3;
    a.WeaponActive[1] = 1;
    a.Ammo[1][3] = 2;
    gLoc[kA].Hidden = 0;
    rules_test::PlaceUnit(kD, 1, 13, 10, 11);
    UnitRec& d = gUnit[kD];
    std::strcpy(d.Name, "T-55");
    d.IsVehicle = 1;
    d.HardTarget = 1;
    d.Speed = 5;
    d.CrewLink = -1;
    for (int s = 0; s < 4; ++s) d.WeaponCacheIndex[s] = -1;
    for (int part = 0; part < 9; ++part) {
      d.Armour[part][1] = 40;
      d.Armour[part][3] = 40;
    }
    // Must follow the loop, which has just written 40 here. Only column 1 of the top is thinned to
    // 10; column 3 keeps its 40.
    d.Armour[8][1] = 10;  // top
    gLoc[kD].Hidden = 0;
  }

  enum Outcome { kNothing, kDestroyed, kImmobilised };
  Outcome Result() const {
    const UnitRec& d = gUnit[kD];
    // Destruction is tested first, so a wreck with Speed 0 and damage is not counted as merely
    // immobilised. A unit taken out of play counts as destroyed too.
    if (d.Status >= kStatusDestroyed || d.InPlay == 0) return kDestroyed;
    // Speed 0 alone is not enough: a tank that a test has set stationary would look immobilised
    // before anyone touched it.
    if (d.Speed == 0 && d.Damage > 0) return kImmobilised;
    return kNothing;
  }
  // Outcomes over seeds 1..n, the set-up made afresh each time by `arrange`.
  template <typename Arrange>
  std::array<int, 3> Tally(int n, Arrange arrange) {
    std::array<int, 3> count{};
    for (int seed = 1; seed <= n; ++seed) {
      SetUp();
      arrange();
      // Seeded after the set-up, so draws made while arranging cannot shift the assault's own
      // rolls. Two tallies of equal length thus meet the same seeds and differ only through their
      // arrangement.
      SeedRandom(static_cast<std::uint32_t>(seed));
      ResolveInfantryAssault(kA, kD, 1);
      ++count[Result()];
    }
    return count;
  }
};

TEST_F(CloseAssaultTest, AssaultsThatMayNotBeMadeChangeNothing) {
  struct Case {
    const char* name;
    void (*arrange)();
  };
  const Case cases[] = {
      {"no men", [] { gUnit[kD].Men = 0; }},
      {"six shots fired", [] { gUnit[kA].ShotsFired[0] = 6; }},
      {"helicopter", [] { gUnit[kD].UnitClass = 53; }},
      {"off the map", [] { gLoc[kA].X = 0; }},
      {"not infantry", [] { gUnit[kA].UnitClass = 13; }},
  };
  for (const Case& c : cases) {
    SetUp();
    c.arrange();
    // Taken after the arrangement; an equal state afterwards shows that the refusal came before
    // any random draw.
    const std::uint64_t before = GetRandomState();
    ResolveInfantryAssault(kA, kD, 0);
    EXPECT_EQ(GetRandomState(), before) << c.name;
    EXPECT_EQ(gUnit[kA].MovePointsUsed, 0) << c.name;
    EXPECT_TRUE(blast_test::Get().fire_orders.empty()) << c.name;
  }
  // No expectation follows: these bad unit numbers only have to be turned away without a crash.
  ResolveInfantryAssault(kA, 1000, 0);
  ResolveInfantryAssault(-1, kD, 0);
}

TEST_F(CloseAssaultTest, ADemolitionArmedUnitWalksOntoTheTargetAndSetsItsChargeOff) {
  WeaponCacheRec& charge = gWeaponCache[4];
  charge = WeaponCacheRec{};
  charge.InUse = 1;
  charge.WeaponClass = 25;
  // Slot 2 carries the charge while the loaded launcher stays in slot 1, so the charge has to win
  // over the ordinary assault.
  gUnit[kA].WeaponCacheIndex[2] = 4;
  gUnit[kA].Ammo[2][0] = 1;
  const std::uint64_t before = GetRandomState();
  ResolveInfantryAssault(kA, kD, 0);
  EXPECT_EQ(static_cast<int>(gLoc[kA].X), 10);
  EXPECT_EQ(static_cast<int>(gLoc[kA].Y), 11);
  EXPECT_EQ(GetRandomState(), before);  // no roll at all
}

TEST_F(CloseAssaultTest, WithoutTwoMovementPointsTheAttackerIsToldAndFiresInstead) {
  // Speed is 10, so 9 used leaves 1 point, one short of the two an assault needs.
  gUnit[kA].MovePointsUsed = 9;
  gComputerSide = 1;
  ResolveInfantryAssault(kA, kD, 0);
  ASSERT_FALSE(BattleMessageLog().empty());
  EXPECT_NE(BattleMessageLog().back().find("Grenadiers has insufficient MP to assault!"),
            std::string::npos);
  EXPECT_EQ(gUnit[kA].MovePointsUsed, 9);  // no assault was paid for
  EXPECT_EQ(Result(), kNothing);
}

TEST_F(CloseAssaultTest, AnOpenTopRaisesTheKillChanceToAtLeastTwenty) {
  // A weak, unarmed squad: alone its chance falls to the floor of 5.
  const auto weak = [] {
    UnitRec& a = gUnit[kA];
    a.WeaponCacheIndex[1] = 3;
    a.Ammo[1][3] = 0;  // the launcher is empty
    a.Men = 2;
    a.Experience = 100;
    a.Morale = 100;
    a.UnitClass = 2;         // an anti-tank team: no shying away
    gUnit[kD].Morale = 200;  // the tank is not pinned by the assault's suppression
  };
  const auto closed = Tally(400, weak);
  // Runs the same weak squad over the same seeds; the single change is top armour from 10 to 0 in
  // column 1, so the gap between the tallies comes from the open top.
  const auto open = Tally(400, [&] {
    weak();
    gUnit[kD].Armour[8][1] = 0;
  });
  // 5 % kills and 5 % immobilisations against 20 % and 20 %.
  EXPECT_LT(closed[kDestroyed] + closed[kImmobilised], 60);
  // Over 400 seeds those rates mean about 40 closed-top results against a limit of 60, and with
  // the top open about 80 kills against 50 and 160 results against 120. The slack absorbs random
  // spread.
  EXPECT_GT(open[kDestroyed], 50);
  EXPECT_GT(open[kDestroyed] + open[kImmobilised], 120);
}

TEST_F(CloseAssaultTest, AMovingTankMayBeImmobilisedWhereAStationaryOneIsDestroyed) {
  const auto moving = Tally(300, [] {});
  const auto stationary = Tally(300, [] { gUnit[kD].Speed = 0; });
  EXPECT_GT(moving[kImmobilised], 0);
  // These tanks begin at Speed 0, so Result would report any damaged survivor as immobilised; a
  // zero here also means that no surviving tank was damaged.
  EXPECT_EQ(stationary[kImmobilised], 0);
  EXPECT_GT(stationary[kDestroyed], moving[kDestroyed]);
}

// Neither SetUp nor this test places unit 7, so the tank's passenger link leads to nobody.
TEST_F(CloseAssaultTest, ATargetWhosePassengersCannotGetOutIsAssaultedAllTheSame) {
  // Unloading finds nobody to set down (a result below 0): nothing is read through it.
  const auto outcomes = Tally(60, [] { gUnit[kD].FirstPassenger = 7; });
  EXPECT_GT(outcomes[kDestroyed] + outcomes[kImmobilised], 0);
}

TEST_F(CloseAssaultTest, AFailedAssaultWithNowhereToGoDispersesOrSurrenders) {
  gUnit[kA].UnitClass = 44;  // an aircraft never falls back
  FailAssault(kA, 1, kD);
  EXPECT_EQ(turnend_stand_ins::Get().dispersed, std::vector<std::int16_t>{kA});
}

TEST_F(CloseAssaultTest, TheBlastOfAnExplodingUnitReachesThreeHexesAndSparesTheSource) {
  rules_test::PlaceUnit(3, 0, 1, 12, 10);   // 2 hexes
  rules_test::PlaceUnit(4, 0, 1, 20, 10);   // far
  rules_test::PlaceUnit(5, 0, 44, 10, 10);  // a jet overhead counts as 99 hexes away
  int hit_near = 0;
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    SeedRandom(seed);
    // Cleared for each seed, so a value above 0 comes from this blast alone and not from an
    // earlier one.
    for (int u : {kA, 3, 4, 5}) gUnit[u].Suppression = 0;
    ApplyBlastNearHex(10, 10, kA);
    EXPECT_EQ(gUnit[kA].Suppression, 0);
    EXPECT_EQ(gUnit[4].Suppression, 0);
    EXPECT_EQ(gUnit[5].Suppression, 0);
    if (gUnit[3].Suppression > 0) ++hit_near;
  }
  EXPECT_GT(hit_near, 20);
}

struct Circle {
  int x, y, radius, colour;
  bool operator==(const Circle&) const = default;
};
std::vector<Circle> g_circles;

TEST_F(CloseAssaultTest, TheBlastDisplayShowsItsRadiusAndMarksTheUnitsNextToIt) {
  clocks::ManualClock clock;
  clocks::ScopedClock scoped{&clock};
  gDelaysEnabled = 1;
  gBattleScreenHooks.DrawHexCircle = [](int x, int y, int radius, int colour) {
    g_circles.push_back({x, y, radius, colour});
  };
  gUnit[kD].InPlay = 0;  // only the units below stand near
  struct Case {
    int season, theme, shown, colour;
  };
  // Season 2 with theme 1 expects colour 13; changing either value, to theme 3 or to season 1,
  // expects 11. The last case switches the display off, so its colour 0 is never compared.
  for (const Case& c :
       {Case{2, 1, 1, 13}, Case{2, 3, 1, 11}, Case{1, 1, 1, 11}, Case{2, 1, 0, 0}}) {
    gScenario.TerrainSeason = static_cast<std::uint8_t>(c.season);
    gScenario.TerrainTheme = static_cast<std::uint8_t>(c.theme);
    gShowBlastCircle = static_cast<std::uint8_t>(c.shown);
    int marked = 0;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
      SeedRandom(seed);
      rules_test::PlaceUnit(3, 0, 1, 11, 10);  // next to the blast, seen
      rules_test::PlaceUnit(4, 1, 1, 12, 10);  // 2 hexes away
      rules_test::PlaceUnit(6, 1, 1, 10, 11);  // next to it, hidden
      gLoc[3].Hidden = 0;
      gLoc[6].Hidden = 1;
      g_circles.clear();
      const std::uint32_t before = clock.Milliseconds();
      ApplyBlastNearHex(10, 10, kA);
      if (c.shown == 0) {
        EXPECT_TRUE(g_circles.empty());
        continue;
      }
      // Stops the test on an empty list, since both the first element and begin() + 1 below need
      // at least one circle.
      ASSERT_FALSE(g_circles.empty());
      EXPECT_EQ(g_circles[0], (Circle{10, 10, 3, c.colour})) << c.season << c.theme;
      EXPECT_GE(clock.Milliseconds() - before, 1000u);
      // Only the seen unit next to the blast is marked, once when the blast strikes it; the
      // hidden one beside it and the one 2 hexes away never are.
      const std::vector<Circle> marks(g_circles.begin() + 1, g_circles.end());
      ASSERT_LE(marks.size(), 1u) << seed;
      if (!marks.empty()) {
        EXPECT_EQ(marks[0], (Circle{11, 10, 0, 14})) << seed;
        ++marked;
      }
    }
    if (c.shown != 0) {
      // A seed without a mark passes the checks above, so this count keeps the test from
      // succeeding when nothing is ever marked.
      EXPECT_GT(marked, 5);
    }
  }
  // The hook and the switches are globals that outlast the fixture; left set, they could carry
  // into tests run later in the same process.
  gBattleScreenHooks.DrawHexCircle = nullptr;
  gShowBlastCircle = 0;
  gDelaysEnabled = 0;
}

}  // namespace
