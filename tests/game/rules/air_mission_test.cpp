// Air missions in flight: observation passes, glider landings, paradrops and bomb runs, flown
// from their zones across the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/data/button_help.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/random.hpp"
#include "game/rules/air_mission_lists.hpp"
#include "game/rules/air_missions.hpp"
#include "game/rules/mission_plotting.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "sprites/shp_writer.hpp"
#include "tests/game/rules/air_test_fixture.hpp"
#include "tests/game/rules/blast_test_stand_ins.hpp"

namespace {

using air_test::AirStrikeTest;
using air_test::kAir;
using air_test::kAirDefenceClass;
using air_test::printed;

class AirMissionTest : public AirStrikeTest {
 protected:
  int Count(const char* text) {
    return static_cast<int>(std::count(printed.begin(), printed.end(), text));
  }

  // A paratroop unit aboard the carrier (last in its chain).
  void Board(int unit, int carrier) {
    rules_test::PlaceUnit(unit, gUnit[carrier].Side, 1, -1, -1);
    gUnit[unit].Speed = 4;
    gUnit[unit].OffMap = 1;
    gUnit[unit].CarriedBy = static_cast<std::int16_t>(carrier);
    gLoc[unit].Sprite = 700;
    gLoc[unit].SecondSprite = 701;
    int last = carrier;
    while (gUnit[last].FirstPassenger >= 0) last = gUnit[last].FirstPassenger;
    gUnit[last].FirstPassenger = static_cast<std::int16_t>(unit);
  }
};

TEST_F(AirMissionTest, SpottingFlightCirclesTheAreaAndComesBackUnmarked) {
  gMaxX = 80;
  gMaxY = 80;
  UnitRec& a = PlaceAircraft(kAir, 0, 50, 40, 40);
  std::strcpy(a.Name, "Cub");
  a.Speed = 50;
  a.WeaponCacheIndex[0] = -1;
  rules_test::PlaceUnit(3, 0, 50, -1, -1);  // another light aircraft, its mission not yet due
  gUnit[3].Target = 1001;
  gUnit[3].MissionCounter = 6;
  // An enemy that watches the whole sky: every spotting update of the aircraft reaches it.
  rules_test::PlaceUnit(2, 1, kAirDefenceClass, 40, 41);
  gUnit[2].SightRange = 60;
  gScenario.Visibility = 60;
  AirDefenceHits(0);
  gPref[pref::kMessageDelay] = 7;

  RunSpottingFlights(0);

  EXPECT_EQ(Count("Cub performing spotting run"), 1);
  EXPECT_EQ(Count("Cub completes spotting run"), 1);
  ASSERT_GE(sightings.size(), 10u);
  // Speed 50 is speed class 2: a spotting update every third hex on the way in.
  EXPECT_EQ(sightings[0].x - sightings[1].x, 3);
  EXPECT_EQ(sightings[1].x - sightings[2].x, 3);
  EXPECT_EQ(a.Status, kStatusReady);
  EXPECT_EQ(a.Damage, 0) << "a light aircraft comes back unmarked";
  EXPECT_EQ(a.OffMap, 1);
  EXPECT_EQ(int{a.Target}, -1);
  EXPECT_EQ(a.TargetX, 0);
  EXPECT_EQ(a.Stabiliser, 10);
  EXPECT_EQ(int{gLoc[kAir].X}, -1);
  EXPECT_EQ(gPref[pref::kMessageDelay], 7);
  EXPECT_EQ(gMapCursorHidden, 0);
  EXPECT_EQ(gAirMissionActive, 0);
  EXPECT_EQ(int{gUnit[3].Target}, 1001) << "not due yet";
}

// A glider of a human side with entry zone 7 comes in from direction 4 (the upper left), lands
// on its exact zone (an untried pilot's zone does not scatter) and stays there as an empty hulk
// once its passengers are out.
TEST_F(AirMissionTest, GliderComesInFromItsZoneLandsAndLeavesAHulk) {
  UnitRec& g = PlaceAircraft(kAir, 0, 47, 20, 20);
  std::strcpy(g.Name, "Horsa");
  g.Experience = 0;
  g.Speed = 10;
  g.Men = 2;
  g.Armour[0][0] = 4;
  g.AirEntryEdge = 7;
  g.WeaponCacheIndex[0] = -1;
  Board(5, kAir);
  rules_test::PlaceUnit(2, 1, kAirDefenceClass, 5, 5);
  gUnit[2].SightRange = 60;
  gScenario.Visibility = 60;
  AirDefenceHits(0);
  SeedRandom(1);

  GliderLandingRun(kAir);

  ASSERT_FALSE(sightings.empty());
  EXPECT_LT(sightings.front().y, 20);
  EXPECT_LE(sightings.front().x, 20);
  EXPECT_EQ(Count("Horsa on finals for LZ 20:20"), 1);
  EXPECT_EQ(Count("Horsa lands OK") + Count("Horsa makes a heavy landing!"), 1);
  EXPECT_EQ(int{gLoc[kAir].X}, 20);
  EXPECT_EQ(int{gLoc[kAir].Y}, 20);
  EXPECT_EQ(g.Status, kStatusAbandoned);
  EXPECT_EQ(g.Men, 0);
  EXPECT_EQ(g.LossCount, 2);
  EXPECT_EQ(g.Damage, 4);
  EXPECT_EQ(g.IsAircraft, 0);
  EXPECT_EQ(g.Speed, 0);
  EXPECT_EQ(int{g.Target}, -1);
  EXPECT_EQ(g.TargetX, 0);
  EXPECT_EQ(int{gUnit[5].CarriedBy}, -1) << "the passengers got out";
  EXPECT_EQ(int{gLoc[5].X}, 20);
}

TEST_F(AirMissionTest, GliderOnWaterCrashLandsWithItsPassengers) {
  UnitRec& g = PlaceAircraft(kAir, 0, 47, 20, 20);
  std::strcpy(g.Name, "Horsa");
  g.Experience = 0;
  g.WeaponCacheIndex[0] = -1;
  Board(5, kAir);
  gBlock[20][20].HexFlags |= hex_flag::kWater;

  GliderLandingRun(kAir);

  EXPECT_EQ(Count("Horsa crash lands!"), 1);
  EXPECT_GE(g.Status, kStatusDestroyed);
  EXPECT_EQ(int{gLoc[kAir].X}, -1) << "sunk";
  EXPECT_TRUE(gUnit[5].InPlay == 0 || gUnit[5].Status >= kStatusDestroyed);
}

// A transport drops its whole load, one jump after another along its line, and goes home marked.
TEST_F(AirMissionTest, ParadropJumpsEveryUnitAndTheTransportGoesHome) {
  UnitRec& t = PlaceAircraft(kAir, 0, 60, 20, 20);
  std::strcpy(t.Name, "Dakota");
  t.Experience = 0;
  t.Speed = 20;
  t.Armour[0][0] = 5;
  t.WeaponCacheIndex[0] = -1;
  t.Suppression = 4;
  Board(5, kAir);
  Board(6, kAir);
  SeedRandom(2);

  ParadropRun(kAir);

  EXPECT_EQ(Count("Dakota on finals for DZ 20:20"), 1);
  EXPECT_EQ(Count("Dakota returns to base "), 1);
  EXPECT_EQ(int{t.FirstPassenger}, -1);
  for (int p : {5, 6}) {
    const UnitRec& u = gUnit[p];
    EXPECT_EQ(u.TransitMode, 1);
    EXPECT_EQ(u.UnloadedThisTurn, 1);
    EXPECT_EQ(u.OffMap, 0);
    EXPECT_EQ(int{u.CarriedBy}, -1);
    EXPECT_EQ(u.Suppression, 5);
    EXPECT_EQ(int{u.SavedSprite}, 700);
    EXPECT_EQ(int{u.SavedSecondSprite}, 701);
    EXPECT_GE(int{gLoc[p].Sprite}, 2129);
    EXPECT_LE(int{gLoc[p].Sprite}, 2131);
    EXPECT_EQ(int{gLoc[p].SecondSprite}, -1);
    EXPECT_EQ(int{gLoc[p].Y}, 20);
  }
  EXPECT_EQ(int{gLoc[5].X}, 21) << "the first jumps from the drop zone onto the hex behind";
  EXPECT_LT(int{gLoc[6].X}, int{gLoc[5].X});
  EXPECT_EQ(t.Damage, 1);
  EXPECT_EQ(t.OffMap, 1);
  EXPECT_EQ(t.TargetX, 0);
  EXPECT_EQ(t.TargetY, 0);
  EXPECT_EQ(int{gLoc[kAir].X}, -1);
}

// A drop zone outside the play area is replaced by one near the middle of the map.
TEST_F(AirMissionTest, DropZoneOutsideThePlayAreaMovesToTheMiddle) {
  gMaxX = 100;
  gMaxY = 80;
  UnitRec& t = PlaceAircraft(kAir, 0, 60, 1, 20);
  t.Experience = 0;
  t.WeaponCacheIndex[0] = -1;
  Board(5, kAir);

  ParadropRun(kAir);

  EXPECT_EQ(gUnit[5].TransitMode, 1);
  EXPECT_GE(int{gLoc[5].X}, 38);
  EXPECT_LE(int{gLoc[5].X}, 62);
  EXPECT_GE(int{gLoc[5].Y}, 40);
  EXPECT_LE(int{gLoc[5].Y}, 54);
}

// Damage 3 always aborts the drop at the first step; damage 1 never does.
TEST_F(AirMissionTest, DamagedTransportAbortsItsDrop) {
  for (int damage : {3, 1}) {
    SetUp();
    UnitRec& t = PlaceAircraft(kAir, 0, 60, 20, 20);
    std::strcpy(t.Name, "Dakota");
    t.Armour[0][0] = 9;
    t.Damage = static_cast<std::uint16_t>(damage);
    t.WeaponCacheIndex[0] = -1;
    ParadropRun(kAir);
    EXPECT_EQ(Count("Dakota aborts "), damage == 3 ? 1 : 0) << damage;
  }
}

TEST_F(AirMissionTest, ParachuteDropRefusesABadPassenger) {
  UnitRec& t = PlaceAircraft(kAir, 0, 60, 20, 20);
  gLoc[kAir].X = 20;
  gLoc[kAir].Y = 20;
  gUnitCount = 5;
  t.FirstPassenger = 5;  // not below gUnitCount
  EXPECT_EQ(DropParachuteUnit(kAir, 0), 0);
  t.FirstPassenger = -1;
  EXPECT_EQ(DropParachuteUnit(kAir, 0), 0);
  Board(4, kAir);
  t.InPlay = 0;
  EXPECT_EQ(DropParachuteUnit(kAir, 0), 0);
  t.InPlay = 1;
  EXPECT_EQ(DropParachuteUnit(kAir, 0), 1);
  EXPECT_EQ(DropParachuteUnit(1000, 0), 0);
}

// A bomber without HE turns home at its aim; one with HE strikes hex after hex along its line.
TEST_F(AirMissionTest, BomberStrikesAlongItsLineWhileItHasBombs) {
  for (int bombs : {0, 4}) {
    SetUp();
    UnitRec& b = PlaceAircraft(kAir, 0, 62, 20, 20);
    std::strcpy(b.Name, "Lancaster");
    b.Ammo[0][0] = static_cast<std::uint8_t>(bombs);
    gPref[pref::kAmmoLimit] = 0;
    gFreeAmmoMode = 1;
    BombRun(kAir);
    const auto& orders = blast_test::Get().fire_orders;
    if (bombs == 0) {
      EXPECT_TRUE(orders.empty());
      EXPECT_EQ(Count("Lancaster returns to base "), 1);
    } else {
      EXPECT_GE(orders.size(), 2u);
      for (const auto& c : orders) EXPECT_EQ(c.b, 1001);
    }
    EXPECT_EQ(b.Damage, 1) << "a bomber always comes back marked";
    EXPECT_EQ(b.OffMap, 1);
    EXPECT_EQ(b.OffMapUnit, 1);
    EXPECT_EQ(int{b.Target}, -1);
    EXPECT_EQ(gPref[pref::kAmmoLimit], 0);
    EXPECT_EQ(gFreeAmmoMode, 1);
  }
}

// On turn 0 the landings are only put back; later they fly.
TEST_F(AirMissionTest, AirLandingsWaitOnTurnZero) {
  UnitRec& g = PlaceAircraft(kAir, 0, 47, 20, 20);
  g.MissionCounter = 3;
  g.WeaponCacheIndex[0] = -1;
  gScenario.CurrentTurn = 0;
  ResolveAirLandings(0);
  EXPECT_EQ(g.MissionCounter, 6);
  EXPECT_EQ(int{gLoc[kAir].X}, -1);
  EXPECT_EQ(int{g.Target}, 1001);
  g.MissionCounter = 0;
  gScenario.CurrentTurn = 2;
  ResolveAirLandings(1);
  EXPECT_EQ(int{g.Target}, 1001) << "the other side's pass";
  ResolveAirLandings(0);
  EXPECT_EQ(int{g.Target}, -1);
  EXPECT_EQ(gAirMissionActive, 0);
}

// A glider whose zone lies outside the play area flies off the map without landing; it goes back
// to the air pool rather than staying in play on the edge.
TEST_F(AirMissionTest, GliderWithItsZoneOutsideThePlayAreaGoesBackToThePool) {
  UnitRec& g = PlaceAircraft(kAir, 0, 47, 0, 20);
  std::strcpy(g.Name, "Horsa");
  g.Experience = 0;
  g.WeaponCacheIndex[0] = -1;
  Board(5, kAir);

  GliderLandingRun(kAir);

  EXPECT_EQ(
      Count("Horsa lands OK") + Count("Horsa makes a heavy landing!") + Count("Horsa crash lands!"),
      0);
  EXPECT_EQ(int{gLoc[kAir].X}, -1);
  EXPECT_EQ(g.OffMap, 1);
  EXPECT_EQ(g.Status, kStatusReady);
  EXPECT_EQ(int{gUnit[5].CarriedBy}, kAir) << "still aboard";
  EXPECT_EQ(gMapCursorHidden, 0);
}

// The mission plotting screen's lists of air landings and observation passes.
class AirMissionListTest : public AirMissionTest {
 protected:
  void SetUp() override {
    AirMissionTest::SetUp();
    std::vector<sprites::ShpWriterImage> images(41);
    for (auto& image : images) image.pixels = sprites::IndexedImage(8, 6, 3);
    sprites::ShpBuildResult built = sprites::BuildShpFile(images);
    ASSERT_TRUE(built.ok);
    shape_ = built.bytes;
    gMenuBut1 = ShapeHandle(shape_);
    OpenMenu(&gScreenMenu);
    InitMenu(&gScreenMenu, 0, 0, 0, "");
    gScenario.CurrentTurn = 3;
    gScenario.SideMission[0] = 0;
    gScenario.SideMission[1] = 3;
    rules_test::PlaceUnit(0, 0, 63, 10, 10);  // the plotting unit
  }
  void TearDown() override {
    CloseMenu(&gScreenMenu);
    gMenuBut1 = ShapeHandle{};
    AirMissionTest::TearDown();
  }
  void Aircraft(int unit, int cls) {
    rules_test::PlaceUnit(unit, 0, cls, -1, -1);
    gUnit[unit].CommandLink = 1;
  }
  bool Listed(int unit) { return FindButton(&gScreenMenu, 1000 + unit) != nullptr; }

  std::vector<std::uint8_t> shape_;
};

TEST_F(AirMissionListTest, OnlyFitAircraftOfTheListAreListed) {
  Aircraft(1, 47);
  Aircraft(2, 60);
  Aircraft(3, 61);
  Aircraft(4, 47);
  gUnit[4].Damage = 1;
  Aircraft(5, 60);
  gUnit[5].ReinforcementTurn = 4;
  Aircraft(6, 61);
  gUnit[6].CommandLink = 0;  // out of contact
  Aircraft(7, 50);           // a light aircraft: the other list
  Aircraft(8, 60);
  gUnit[8].Status = kStatusRetreating;
  rules_test::PlaceUnit(9, 1, 47, -1, -1);  // the enemy's
  gUnit[9].CommandLink = 1;

  EXPECT_EQ(AddLandingZoneEntries(0, 0, -1, 0), 3);
  for (int u : {1, 2, 3}) EXPECT_TRUE(Listed(u)) << u;
  for (int u : {4, 5, 6, 7, 8, 9}) EXPECT_FALSE(Listed(u)) << u;
  EXPECT_EQ(gMissionBombardOk[1], 1);
  EXPECT_EQ(gMissionBombardOk[4], 0);
  EXPECT_EQ(FindButton(&gScreenMenu, 8001), nullptr);
  EXPECT_EQ(FindButton(&gScreenMenu, 8000), nullptr);
}

TEST_F(AirMissionListTest, ObservationPassesLeaveOutCarriedLightAircraft) {
  Aircraft(1, 50);
  Aircraft(2, 50);
  gUnit[2].CarriedBy = 1;
  Aircraft(3, 47);
  EXPECT_EQ(AddObservationPassEntries(0, 0, -1, 0), 1);
  EXPECT_TRUE(Listed(1));
  EXPECT_FALSE(Listed(2));
  bool help = false;
  for (const auto& e : gButtonHelp) {
    if (e.id == 1001) help = std::string(e.text) == "Goto Observation Area of ";
  }
  EXPECT_TRUE(help);
}

TEST_F(AirMissionListTest, DefendingSideGetsNoRowsBeforeTheSecondTurn) {
  Aircraft(1, 47);
  gScenario.SideMission[0] = 3;
  gScenario.CurrentTurn = 1;
  EXPECT_EQ(AddLandingZoneEntries(0, 0, -1, 0), 0);
  gScenario.CurrentTurn = 2;
  EXPECT_EQ(AddLandingZoneEntries(0, 0, -1, 0), 1);
  gScenario.CurrentTurn = 1;
  gScenario.SideMission[0] = 0;
  gScenario.SideMission[1] = 0;  // both attack: the same stance
  EXPECT_EQ(AddLandingZoneEntries(0, 0, -1, 0), 0);
}

TEST_F(AirMissionListTest, TwentyFiveAircraftMakeTwoPages) {
  for (int u = 1; u <= 25; ++u) Aircraft(u, 60);
  EXPECT_EQ(AddLandingZoneEntries(0, 0, -1, 0), 21);
  EXPECT_TRUE(Listed(21));
  EXPECT_FALSE(Listed(22));
  EXPECT_NE(FindButton(&gScreenMenu, 8001), nullptr);
  EXPECT_EQ(FindButton(&gScreenMenu, 8000), nullptr);
  CloseMenu(&gScreenMenu);
  OpenMenu(&gScreenMenu);
  InitMenu(&gScreenMenu, 0, 0, 0, "");
  EXPECT_EQ(AddLandingZoneEntries(0, 0, -1, 21), 4);
  EXPECT_FALSE(Listed(21));
  EXPECT_TRUE(Listed(25));
  EXPECT_EQ(FindButton(&gScreenMenu, 8001), nullptr);
  EXPECT_NE(FindButton(&gScreenMenu, 8000), nullptr);
}

}  // namespace
