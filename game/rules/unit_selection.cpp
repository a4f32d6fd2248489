/*
 * Picks units by formation order or by hex, moves the map view to them, draws the objective
 * markers, keeps a one-move undo and fills the roster lists. The searches are single passes over
 * the unit table, which need not be sorted: they keep the best candidate found so far and stop at
 * both gUnitCount and kMaxUnits. RememberUnitForUndo has to run before a move for UndoLastMove to
 * have something to restore, and the two share the single slot gUndoMove. BuildRosterLists clears
 * gRosterLists on each call, so it holds one side at a time.
 */
#include "game/rules/unit_selection.hpp"

#include <cstdio>
#include <cstring>

#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/nation_flags.hpp"
#include "game/data/undo_move.hpp"
#include "game/rules/hex_movement_cost.hpp"
#include "game/rules/spotting.hpp"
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
  // In the editor, units that are off the map, abandoned or still due as reinforcements can be
  // selected too.
  if (gEditorMode == 1) return true;
  return r.Status < kStatusAbandoned && r.OffMap == 0 && r.OffMapUnit == 0 &&
         r.ReinforcementTurn == 0;
}

// Formation order key: formation and place compared as unsigned numbers.
long OrderKey(int u) {
  // Formation 3, place 7 gives 775. The unsigned cast turns formation -1 into 65535, so units
  // without a formation sort last.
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

// One pass keeps the lowest key in each of three groups: later places in the same formation,
// higher formations, and lower formations for the wrap. With units at formation and place 2/1, 2/4
// and 5/1, the steps go 2/1, 2/4, 5/1 and back to 2/1. Starting from -1, every formation counts as
// higher, so the lowest key wins.
int SelectNextUnit(int unit, int side, bool include_all) {
  if (unit != -1 && !ValidUnit(unit)) return -1;
  const long f = unit < 0 ? -1 : FormationOf(unit);
  const long p = unit < 0 ? -1 : gUnit[unit].FormationPlace;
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

// The mirror image of SelectNextUnit, keeping the highest key in each group. The side comes from
// the map object's Owner, not from the unit record.
int SelectPreviousUnit(int unit) {
  if (!ValidUnit(unit)) return -1;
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
    // The strict comparison keeps the lowest unit number within a formation. With formations 1, 4
    // and 6, stepping on from 6 finds no higher one and falls back on the first, 1.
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
  // A unit with no usable column of its own is shown at the hex of its FirstPassenger.
  if (x < 1 && passenger > 0 && passenger < kMaxUnits) {
    x = gLoc[passenger].X;
    y = gLoc[passenger].Y;
  }
  // Row and column 0 are refused as well; the cursor and view then stay where they were.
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
  // As unsigned numbers, negative coordinates become huge, so one comparison checks both ends.
  if (static_cast<unsigned>(x) >= static_cast<unsigned>(gMaxX) ||
      static_cast<unsigned>(y) >= static_cast<unsigned>(gMaxY)) {
    return -1;
  }
  for (int u = 0; u < gUnitCount && u < kMaxUnits; ++u) {
    if (OnHex(u, x, y)) return u;
  }
  return -1;
}

RosterListsRec gRosterLists;

void UpdateVictoryHexMarkers(bool present, bool toggle) {
  if (toggle) gPref[1] = static_cast<std::int16_t>(1 - gPref[1]);
  if (gPref[1] == 0) {
    for (int i = 0; i < 21; ++i) {
      gLoc[loc_slot::kObjective + i].Hidden = 1;
      RemoveMapObject(loc_slot::kObjective + i);
    }
    ClearHexShading();
    KeepCursorWellInView();
  } else {
    const bool same_nation = gScenario.SideNation[0] == gScenario.SideNation[1];
    for (int i = 0; i < 21; ++i) {
      const int object = loc_slot::kObjective + i;
      LocRec& m = gLoc[object];
      const int owner = gScenario.ObjectiveOwner[i];
      m.SecondSprite = -1;
      m.Owner = 2;
      m.Heading = 5;
      m.Overlay = 0;
      m.Hidden = 0;
      // An owner of 2 or more is neither side and must not reach the SideNation lookup below.
      if (owner >= 2) {
        m.Sprite = 9524;
        m.Heading = 1;
      } else {
        // When both sides are of one nation, side 1 asks for the icon of nation 100, as its own
        // number would give the same flag as side 0.
        const int nation = (same_nation && owner == 1) ? 100 : gScenario.SideNation[owner];
        m.Sprite = static_cast<std::int16_t>(9500 + GetNationFlagIcon(nation, 3));
      }
      MoveMapObject(object, gScenario.ObjectiveX[i], gScenario.ObjectiveY[i]);
    }
  }
  CentreMapOn(gMapCursorX, gMapCursorY, present ? 1 : 0, gActiveSide);
}

// The drawing direction is kept as the third facing word and the turret facing as the second.
void RememberUnitForUndo(int unit) {
  if (!ValidUnit(unit)) return;
  const UnitRec& u = gUnit[unit];
  // There is one slot, so remembering another unit drops the earlier move.
  gUndoMove.Unit = static_cast<std::int16_t>(unit);
  gUndoMove.X = gLoc[unit].X;
  gUndoMove.Y = gLoc[unit].Y;
  gUndoMove.Status = u.Status;
  gUndoMove.MovePointsUsed = u.MovePointsUsed;
  gUndoMove.ThirdFacing = gLoc[unit].Heading;
  gUndoMove.Facing = u.Facing;
  gUndoMove.SecondFacing = u.TurretFacing;
  UpdateSpotting(static_cast<std::int16_t>(unit), 3, 1);
}

void UndoLastMove() {
  const int unit = gUndoMove.Unit;
  if (!ValidUnit(unit)) return;
  UnitRec& u = gUnit[unit];
  MoveMapObject(unit, gUndoMove.X, gUndoMove.Y);
  u.Status = static_cast<std::uint8_t>(gUndoMove.Status);
  u.MovePointsUsed = static_cast<std::uint8_t>(gUndoMove.MovePointsUsed);
  gLoc[unit].Heading = gUndoMove.ThirdFacing;
  u.Facing = gUndoMove.Facing;
  u.TurretFacing = gUndoMove.SecondFacing;
  gMapCursorX = gUndoMove.X;
  gMapCursorY = gUndoMove.Y;
  // Called once position and points are back, so the shading starts from the restored state.
  ShadeMoveRadius(unit);
  CentreMapOn(gMapCursorX, gMapCursorY, 0, gActiveSide);
}

void BuildRosterLists(int side) {
  RosterListsRec& r = gRosterLists;
  std::memset(static_cast<void*>(&r), 0, sizeof r);
  // After the zeroing, the reference fields are set to -1, because 0 is a valid unit or formation
  // number.
  for (auto& f : r.Formations) {
    f.CommandLevel = -1;
    f.HigherHq = -1;
    f.OwnHq = -1;
    std::snprintf(f.Name, sizeof f.Name, "%s", "Unused");
  }
  for (auto& e : r.Units) {
    e.Formation = -1;
    e.Unit = -1;
  }
  for (int f = 0; f < kMaxForms; ++f) {
    const FormRec& form = gForm[f];
    if (form.FormationInUse == 0 || form.FormationSide != side) continue;
    // Formations are stored at their own number with gaps left as "Unused", while the unit entries
    // are packed one after another.
    RosterFormationEntry& entry = r.Formations[f];
    entry.CommandLevel = form.CommandLevel;
    entry.HigherHq = form.HigherHq;
    entry.OwnHq = form.FormationHq;
    std::snprintf(entry.Name, sizeof entry.Name, "%.15s", form.Name);
    ++r.FormationCount;
    for (int u = 0; u < gUnitCount && u < kMaxUnits; ++u) {
      if (gUnit[u].Side != side || gUnit[u].FormationIndex != f) continue;
      ++entry.MemberCount;
      // MemberCount goes on counting when the list is full: with 995 entries taken, a formation of
      // 8 lists 5 units but reports 8.
      if (r.UnitEntryCount >= 1000) continue;
      RosterUnitEntry& e = r.Units[r.UnitEntryCount];
      e.Formation = static_cast<std::int16_t>(f);
      e.Unit = static_cast<std::int16_t>(u);
      std::snprintf(e.Name, sizeof e.Name, "%.15s", gUnit[u].Name);
      ++r.UnitEntryCount;
    }
  }
}
