// A small battlefield for the movement tests: every hex has terrain and clear ground, no units.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "game/data/globals.hpp"
#include "game/data/records.hpp"
#include "game/rules/hex_movement_cost.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_view.hpp"

namespace moves_test {

inline void ResetMap(int width, int height) {
  ResetGameGlobals();
  std::memset(static_cast<void*>(gLoc), 0xFF, sizeof gLoc);
  for (auto& loc : gLoc) {
    loc.Hidden = 0;
    loc.Owner = 0;
  }
  gMaxX = width;
  gMaxY = height;
  for (int x = 0; x < kMapWidthMax; ++x) {
    for (int y = 0; y < kMapHeightMax; ++y) gTerrain[x][y] = 1;
  }
  gComputerSide = 2;
  gActiveSide = 0;
  gReachProbe = ReachProbeRec{0, 0, 0};
}

// A unit in play on (x, y); vehicles for every movement class but foot.
inline UnitRec& PlaceUnit(int unit, int side, int unit_class, int move_class, int x, int y) {
  UnitRec& u = gUnit[unit];
  u = UnitRec{};
  u.InPlay = 1;
  u.Side = static_cast<std::uint8_t>(side);
  u.UnitClass = static_cast<std::uint8_t>(unit_class);
  u.MoveClass = static_cast<std::uint8_t>(move_class);
  u.IsVehicle = move_class != 0 ? 1 : 0;
  u.Speed = 10;
  u.Men = 5;
  u.CarriedBy = -1;
  u.FirstPassenger = -1;
  LocRec& loc = gLoc[unit];
  loc.X = static_cast<std::int16_t>(x);
  loc.Y = static_cast<std::int16_t>(y);
  loc.Owner = static_cast<std::int16_t>(side);
  loc.Hidden = 0;
  if (unit + 1 > gUnitCount) gUnitCount = static_cast<std::int16_t>(unit + 1);
  return u;
}

}  // namespace moves_test
