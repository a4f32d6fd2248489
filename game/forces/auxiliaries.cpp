/*
 * Steps a unit through the auxiliary states and, in a separate pass, places units by their state.
 * The arrival bytes link the two: CycleAuxiliaryStatus fills them from the unit's hex on reaching
 * status 2, and PlaceFixedAuxiliaries moves the unit back there.
 */
#include "game/forces/auxiliaries.hpp"

#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/unit_helpers.hpp"

namespace {

constexpr int kChainLinks = 12;

bool IsUnit(int unit) {
  return unit >= 0 && unit < kMaxUnits;
}

}  // namespace

void CycleAuxiliaryStatus(int unit) {
  if (!IsUnit(unit)) return;
  UnitRec& u = gUnit[unit];
  if (u.Side == 1) {
    u.AuxStatus = 0;
    ShowAuxiliaryNotice(6);
    return;
  }
  if (FindFirstUnitOfSide(u.Side) == unit) {
    u.AuxStatus = 0;
    ShowAuxiliaryNotice(5);
    return;
  }
  if (u.AuxStatus <= 2) u.AuxStatus = static_cast<std::uint8_t>((u.AuxStatus + 1) % 3);
  if (u.AuxStatus == 2) {
    u.ArrivalX = static_cast<std::uint8_t>(gLoc[unit].X & 0xFF);
    u.ArrivalY = static_cast<std::uint8_t>(gLoc[unit].Y & 0xFF);
  } else {
    u.ArrivalX = 0;
    u.ArrivalY = 0;
  }
  int next = u.FirstPassenger;
  // The link limit ends the walk even if the passenger links form a loop; an index outside the
  // unit table, such as -1, ends it sooner. Passengers get the status but not the arrival bytes.
  for (int links = 0; links <= kChainLinks && IsUnit(next); ++links) {
    gUnit[next].AuxStatus = u.AuxStatus;
    next = gUnit[next].FirstPassenger;
  }
}

void PlaceFixedAuxiliaries(int visible) {
  const int slots = gUnitCount < 0 ? 0 : (gUnitCount > kMaxUnits ? kMaxUnits : gUnitCount);
  for (int unit = 0; unit < slots; ++unit) {
    UnitRec& u = gUnit[unit];
    if (u.InPlay == 0 || u.AuxStatus == 0 || u.ReinforcementTurn != 0) continue;
    if (u.AuxStatus == 1) {
      MoveMapObject(unit, -1, -1);
    } else if (u.AuxStatus == 2 && u.CarriedBy == -1) {
      // A Fix unit keeps the hex the designer placed it on; one that is carried stays with its
      // carrier.
      MoveMapObject(unit, u.ArrivalX, u.ArrivalY);
      if (visible != 1) gLoc[unit].Hidden = 1;
    }
  }
}
