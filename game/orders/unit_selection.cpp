/*
 * Steps through a side's units in order of formation and place, centres the map on a unit, and
 * tells which units stand on a hex. The stepping functions scan the unit table once, keep the best
 * candidate of each group and return a unit number without storing the choice; CentreViewOnUnit
 * turns such a number into a cursor position and a map view. gUnit and gLoc are read with the same
 * unit number, so a number must be checked before it indexes either.
 */
#include "game/orders/unit_selection.hpp"

#include "game/data/globals.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/preferences_screen.hpp"

namespace {

bool ValidUnit(int unit) {
  return unit >= 0 && unit < gUnitCount && unit < kMaxUnits;
}

// Whether the cycling commands may stop on the unit.
bool IsSelectable(int u, int side) {
  const UnitRec& r = gUnit[u];
  if (r.InPlay == 0 || r.Side != side) return false;
  if (r.CarriedBy >= 0) return false;
  // The editor may stop on wrecked, off-map and not yet arrived units, but the tests above still
  // hold for it: a carried unit is passed over there too.
  if (gEditorMode == 1) return true;
  return r.Status < kStatusAbandoned && r.OffMap == 0 && r.OffMapUnit == 0 &&
         r.ReinforcementTurn == 0;
}

// Formation order key: formation and place compared as unsigned numbers.
long OrderKey(int u) {
  // Formation 2, place 3 gives 515, below formation 3, place 0 at 768; this order holds while
  // places stay under 256. A formation of -1 becomes 65535 and sorts last.
  return static_cast<long>(static_cast<std::uint16_t>(gUnit[u].FormationIndex)) * 256 +
         gUnit[u].FormationPlace;
}

int FormationOf(int u) {
  return static_cast<std::uint16_t>(gUnit[u].FormationIndex);
}

bool OnHex(int u, int x, int y) {
  return gUnit[u].InPlay != 0 && gLoc[u].X == x && gLoc[u].Y == y;
}

}  // namespace

int SelectNextUnit(int unit, int side, bool include_all) {
  if (unit != -1 && !ValidUnit(unit)) return -1;
  const long f = unit < 0 ? -1 : FormationOf(unit);
  const long p = unit < 0 ? -1 : gUnit[unit].FormationPlace;
  // Candidates fall into three groups, tried in this order: later places of the same formation,
  // higher formations, lower formations. Each keeps its lowest key. With unit -1 both f and p are
  // -1, so all candidates land in `above` and the side's first unit is returned.
  int same = -1, above = -1, below = -1;
  auto better = [](int current, int u) { return current < 0 || OrderKey(u) < OrderKey(current); };
  for (int u = 0; u < gUnitCount && u < kMaxUnits; ++u) {
    const UnitRec& r = gUnit[u];
    if (r.InPlay == 0 || r.Side != side) continue;
    if (!include_all && !IsSelectable(u, side)) continue;
    const long uf = FormationOf(u);
    if (uf == f && r.FormationPlace > p) {
      if (better(same, u)) same = u;
    } else if (uf > f) {
      if (better(above, u)) above = u;
    } else if (uf < f) {
      if (better(below, u)) below = u;
    }
  }
  if (same >= 0) return same;
  if (above >= 0) return above;
  if (below >= 0) return below;
  return unit;
}

int SelectPreviousUnit(int unit) {
  if (!ValidUnit(unit)) return -1;
  // The side comes from the unit's location record here, not from the caller as in SelectNextUnit.
  const int side = gLoc[unit].Owner;
  const long f = FormationOf(unit);
  const long p = gUnit[unit].FormationPlace;
  int same = -1, below = -1, above = -1;
  auto better = [](int current, int u) { return current < 0 || OrderKey(u) > OrderKey(current); };
  for (int u = 0; u < gUnitCount && u < kMaxUnits; ++u) {
    if (!IsSelectable(u, side)) continue;
    const long uf = FormationOf(u);
    if (uf == f && gUnit[u].FormationPlace < p) {
      if (better(same, u)) same = u;
    } else if (uf < f) {
      if (better(below, u)) below = u;
    } else if (uf > f) {
      if (better(above, u)) above = u;
    }
  }
  if (same >= 0) return same;
  if (below >= 0) return below;
  if (above >= 0) return above;
  return unit;
}

int SelectNextFormation(int unit) {
  if (!ValidUnit(unit)) return -1;
  const int side = gLoc[unit].Owner;
  const int f = FormationOf(unit);
  int next = -1, first = -1;
  for (int u = 0; u < gUnitCount && u < kMaxUnits; ++u) {
    const UnitRec& r = gUnit[u];
    if (r.InPlay == 0 || r.Side != side || gLoc[u].X < 0 || gLoc[u].X >= gMaxX) continue;
    const int uf = FormationOf(u);
    // The strict comparison keeps the first unit found in table order, so the result is the
    // formation's lowest unit number and not its lowest place.
    if (uf > f && (next < 0 || uf < FormationOf(next))) next = u;
    if (first < 0 || uf < FormationOf(first)) first = u;
  }
  if (next >= 0) return next;
  if (first >= 0) return first;
  return unit;
}

void CentreViewOnUnit(int unit) {
  if (!ValidUnit(unit)) return;
  int x = gLoc[unit].X;
  int y = gLoc[unit].Y;
  const int passenger = gUnit[unit].FirstPassenger;
  // A unit without a usable column is looked for through its first passenger, whose hex is taken
  // instead.
  if (x < 1 && passenger > 0 && passenger < kMaxUnits) {
    x = gLoc[passenger].X;
    y = gLoc[passenger].Y;
  }
  // A position on row or column 0 or beyond the map leaves both cursor and view as they were.
  if (x < 1 || x >= gMaxX || y < 1 || y >= gMaxY) return;
  gMapCursorX = static_cast<std::int16_t>(x);
  gMapCursorY = static_cast<std::int16_t>(y);
  CentreMapOn(x, y, 0, gActiveSide);
}

void ClearHexShading() {
  for (int x = 0; x < gMaxX && x < kMapWidthMax; ++x) {
    for (int y = 0; y < gMaxY && y < kMapHeightMax; ++y) gBlock[x][y].Shade = 0;
  }
}

int CountUnitsAtHex(int x, int y) {
  int n = 0;
  for (int u = 0; u < gUnitCount && u < kMaxUnits; ++u) n += OnHex(u, x, y) ? 1 : 0;
  return n;
}

int CountVisibleUnitsAtHex(int x, int y) {
  int n = 0;
  for (int u = 0; u < gUnitCount && u < kMaxUnits; ++u) {
    n += (OnHex(u, x, y) && gLoc[u].Hidden == 0) ? 1 : 0;
  }
  return n;
}

int FindUnitAtHex(int x, int y) {
  // As unsigned a negative coordinate becomes a huge number, so one comparison rejects both ends
  // of the range.
  if (static_cast<unsigned>(x) >= static_cast<unsigned>(gMaxX) ||
      static_cast<unsigned>(y) >= static_cast<unsigned>(gMaxY)) {
    return -1;
  }
  for (int u = 0; u < gUnitCount && u < kMaxUnits; ++u) {
    if (OnHex(u, x, y)) return u;
  }
  return -1;
}
