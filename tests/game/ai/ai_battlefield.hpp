// A battlefield for the computer opponent's tests and its benchmark: open ground the movement
// cost knows, three weapons, and helpers for tanks, foot units, formations, objectives and sight.
#pragma once

#include <cstdint>
#include <cstring>

#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/random.hpp"
#include "game/rules/spotting.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/waits.hpp"
#include "tests/game/rules/move_test_stand_ins.hpp"
#include "tests/game/rules/rules_fixture.hpp"

namespace rules_test {
// The rules tests' fresh battlefield (rules_test_support.cpp; its header's PlaceUnit clashes with
// the fixture's).
void ResetBattlefield();
}  // namespace rules_test

namespace ai_test {

inline constexpr int kGun = 1;     // cache entry of the tank gun
inline constexpr int kRifle = 2;   // cache entry of the rifles
inline constexpr int kMortar = 3;  // cache entry of the mortar

// Fresh tables on a map of the size given: open ground, no roads, hits and spotting at 100
// percent, no waits, the three weapons in the cache.
inline void ResetAiBattlefield(int width, int height) {
  rules_test::ResetBattlefield();
  ResetUnitCaches();
  gMaxX = width;
  gMaxY = height;
  gPref[pref::kHitting] = 100;
  gPref[pref::kHitting + 1] = 100;
  gPref[pref::kMorale] = 1;
  gPref[pref::kAmmoLimit] = 1;
  gPref[pref::kMoveAndShoot] = 1;
  gPref[pref::kAnimation] = 0;
  gPref[pref::kMessageDelay] = 0;
  gScenario.Visibility = 50;
  gScenario.BattleYear = 85;
  gDelaysEnabled = 0;
  move_test::Reset(1);
  // Open ground the movement cost knows (terrain 0 is no terrain at all).
  for (auto& column : gTerrain) {
    for (auto& t : column) t = 1;
  }
  for (auto& column : gRoad) {
    for (auto& r : column) r = -1;
  }
  gComputerSide = 0;
  gActiveSide = 0;
  gUnitCount = 0;
  gScenario.CurrentTurn = 10;
  gScenario.BattleLength = 20;
  rules_test::SetWeapon(kGun, {.weapon_class = 2,
                               .warhead = 6,
                               .he = 10,
                               .ap = 120,
                               .he_kill = 8,
                               .accuracy = 40,
                               .range = 30});
  rules_test::SetWeapon(
      kRifle, {.weapon_class = 6, .warhead = 1, .he = 1, .he_kill = 4, .accuracy = 30, .range = 8});
  rules_test::SetWeapon(
      kMortar,
      {.weapon_class = 9, .warhead = 4, .he = 5, .he_kill = 20, .accuracy = 20, .range = 25});
  SeedRandom(12345);
}

// A unit in play; gUnitCount follows.
inline UnitRec& Place(int unit, int cls, int side, int x, int y) {
  // Not rules_test::PlaceUnit: rules_test_support.cpp defines another routine of that name.
  UnitRec& u = gUnit[unit];
  u = UnitRec{};
  u.InPlay = 1;
  u.UnitClass = static_cast<std::uint8_t>(cls);
  u.Side = static_cast<std::uint8_t>(side);
  u.FormationIndex = -1;
  u.LeaderIndex = -1;
  u.CarriedBy = -1;
  u.CrewLink = -1;
  u.FirstPassenger = -1;
  u.TypeCacheIndex = -1;
  u.TransportPartner = -1;
  u.Target = -1;
  u.Experience = 65;
  u.Morale = 60;
  u.UnitSize = 2;
  u.Men = 10;
  u.PullBackDirection = 9;
  for (int s = 0; s < 4; ++s) u.WeaponCacheIndex[s] = -1;
  gLoc[unit].X = static_cast<std::int16_t>(x);
  gLoc[unit].Y = static_cast<std::int16_t>(y);
  gLoc[unit].Owner = static_cast<std::int16_t>(side);
  gLoc[unit].Hidden = 0;
  gLoc[unit].SecondSprite = -1;
  if (unit + 1 > gUnitCount) gUnitCount = static_cast<std::int16_t>(unit + 1);
  return u;
}
inline UnitRec& Tank(int unit, int side, int x, int y) {
  UnitRec& u = Place(unit, 13, side, x, y);
  u.IsVehicle = 1;
  u.HardTarget = 1;
  u.Men = 4;
  u.Speed = 12;
  u.FireControl = 3;
  for (auto& a : u.Armour) a[1] = 40;
  rules_test::GiveWeapon(unit, 0, kGun);
  return u;
}
inline UnitRec& Infantry(int unit, int side, int x, int y) {
  UnitRec& u = Place(unit, 1, side, x, y);
  u.Speed = 6;
  rules_test::GiveWeapon(unit, 0, kRifle);
  return u;
}
inline void See(int observer, int target) {
  gLosList[observer * kMaxUnits + target] = 1;
}
// A formation of the side with the unit as its HQ.
inline void Formation(int f, int side, int hq) {
  gForm[f].FormationInUse = 1;
  gForm[f].FormationSide = static_cast<std::int16_t>(side);
  gForm[f].FormationHq = static_cast<std::int16_t>(hq);
  gForm[f].FirstHq = static_cast<std::int16_t>(hq);
  gFormCon[f] = 1;
}
inline void Objective(int i, int x, int y, int owner, int value) {
  gScenario.ObjectiveX[i] = static_cast<std::uint8_t>(x);
  gScenario.ObjectiveY[i] = static_cast<std::uint8_t>(y);
  gScenario.ObjectiveOwner[i] = static_cast<std::uint8_t>(owner);
  gScenario.ObjectiveValue[i] = static_cast<std::uint8_t>(value);
}

// A big battle for the computer turn's benchmark and its pinned test: woods in bands, roads
// across, three objectives held by side 1; side 0 at the west edge and side 1 further east, each
// in formations of 10 (a tank in every five units, the first unit the formation's HQ) in rows 9
// hexes apart. Spotting is run once so both sides see what they may.
struct MassBattle {
  int width;
  int height;
  int units_per_side;
  int units_per_row;  // 2 hexes apart
  int east_x;         // the first column of side 1
  int wood_columns;   // woods where (x / wood_columns + y / wood_rows) % wood_period is 0
  int wood_rows;
  int wood_period;
  int road_period;  // a road along every row y with y % road_period == road_period / 2
  int objective_x[3];
  int objective_y[3];
};
inline void BuildMassBattle(const MassBattle& b) {
  ResetAiBattlefield(b.width, b.height);
  for (int x = 0; x < kMapWidthMax; ++x) {
    for (int y = 0; y < kMapHeightMax; ++y) {
      gBlock[x][y] = BlockRec{};
      if ((x / b.wood_columns + y / b.wood_rows) % b.wood_period == 0) {
        gBlock[x][y].HexFlags = 0x4;  // woods
      }
      if (y % b.road_period == b.road_period / 2) gBlock[x][y].HexFlags = 0x80;  // roads
    }
  }
  gScenario.Visibility = 20;
  gScenario.CurrentTurn = 4;
  gScenario.SideMission[0] = 0;
  gScenario.SideMission[1] = 3;
  gScenario.SideMapEdge[0] = 0;
  gScenario.SideMapEdge[1] = 1;
  for (int i = 0; i < 3; ++i) Objective(i, b.objective_x[i], b.objective_y[i], 1, 50);
  for (int side = 0; side < 2; ++side) {
    for (int i = 0; i < b.units_per_side; ++i) {
      const int unit = side * b.units_per_side + i;
      const int x = (side == 0 ? 3 : b.east_x) + (i % b.units_per_row) * 2;
      const int y = 4 + (i / b.units_per_row) * 9;
      UnitRec& u = i % 5 == 0 ? Tank(unit, side, x, y) : Infantry(unit, side, x, y);
      u.FormationIndex = static_cast<std::int16_t>(side * 200 + i / 10);
      if (i % 10 == 0) Formation(u.FormationIndex, side, unit);
    }
  }
  std::memset(gFormCon, 0, sizeof gFormCon);
  for (int i = 0; i < gUnitCount; ++i) UpdateSpotting(static_cast<std::int16_t>(i), 3, 0);
}

}  // namespace ai_test
