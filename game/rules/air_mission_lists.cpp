/*
 * Resets spotting at the start of a battle and moves air units standing on the map into the
 * off-map pool together with their passengers.
 */
#include "game/rules/air_mission_lists.hpp"

#include <algorithm>
#include <cstring>

#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/rules/sight_detail.hpp"

using sight_detail::IsOnMap;
using sight_detail::IsUnitNumber;

namespace {

// Gliders, paratroop transports, transport aircraft and light aircraft.
bool StartsInAirPool(int unit_class) {
  return unit_class == 60 || unit_class == 50 || unit_class == 61 || unit_class == 47;
}

constexpr int kFurtherPassengerLinks = 12;

}  // namespace

void TakePassengersOffMap(std::int16_t unit) {
  if (!IsUnitNumber(unit)) return;
  int p = gUnit[unit].FirstPassenger;
  // FirstPassenger doubles as the link to the next passenger. The cap ends the walk even if the
  // links form a loop.
  for (int link = 0; link <= kFurtherPassengerLinks && IsUnitNumber(p); ++link) {
    gUnit[p].OffMap = 1;
    gUnit[p].DugIn = 0;
    p = gUnit[p].FirstPassenger;
  }
}

void PrepareBattleSpottingAndAircraft() {
  std::memset(gLosList, 0, sizeof gLosList);
  const int count = std::clamp<int>(gUnitCount, 0, kMaxUnits);
  for (int unit = 0; unit < count; ++unit) {
    UnitRec& u = gUnit[unit];
    if (u.InPlay == 0) continue;
    LocRec& loc = gLoc[unit];
    // Set before the aircraft test, so ground units start hidden too.
    loc.Hidden = 1;
    // Aircraft without a valid map position are skipped, along with their passengers.
    if (!StartsInAirPool(u.UnitClass) || !IsOnMap(loc.X, loc.Y)) continue;
    u.IndirectFire = 1;
    RemoveMapObject(unit);
    u.OffMapUnit = 1;
    u.OffMap = 1;
    u.DugIn = 0;
    loc.Hidden = 1;
    TakePassengersOffMap(static_cast<std::int16_t>(unit));
  }
}
