// Reverse and retreat moves, and the rally marker.
#include "game/rules/retreat_moves.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "game/data/class_tables.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/records.hpp"
#include "game/rules/hex_path.hpp"
#include "game/rules/movement_step.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/unit_selection.hpp"
#include "game/shell/battle_messages.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/message_pauses.hpp"

namespace {

constexpr int kRallyMarker = loc_slot::kMissionTarget;  // one marker for the whole game
constexpr int kRallySprite = 1818;

// The format must take exactly one string. Its %.15s also limits how much of Name is read, so a
// name that fills its field without a terminator is still printed correctly.
void Announce(const char* format, const UnitRec& u, int x, int y) {
  char line[64];
  std::snprintf(line, sizeof line, format, u.Name);
  ClearBattleMessages();
  ShowBattleMessage(x, y, line);
}

bool IsComputerSide(int side) {
  // A gComputerSide of 3 makes this true for whatever side is asked about.
  return gComputerSide == side || gComputerSide == 3;
}

}  // namespace

// The guard turns away units that cannot back up, and nothing is reported for them. show governs
// only the messages, cursor and waits; the step itself is the same without it.
void ReverseUnit(std::int16_t unit, std::int16_t side, int show) {
  if (!rules::IsUnitInUse(unit)) return;
  const UnitRec& u = gUnit[unit];
  const int kind = gClassKind[u.UnitClass];
  if (u.IsAircraft != 0 || u.IsVehicle == 0 || u.Status >= kStatusRetreating || u.Speed == 0 ||
      kind == 3 || kind == 4 || kind == 5 || kind == 7) {
    return;
  }
  gMoveInterrupted = 0;
  BuildOccupancyMap(side);
  int tx = 0, ty = 0;
  // Three steps round the six hex directions is straight behind, so heading 1 backs toward
  // direction 4. WrapDirection brings sums past the last direction back into range.
  StepHex(WrapDirection(gLoc[unit].Heading + 3), 1, gLoc[unit].X, gLoc[unit].Y, &tx, &ty);
  if (tx < 1 || tx > gMaxX - 1 || ty < 1 || ty > gMaxY - 1) return;
  if (show != 0) {
    Announce("%.15s reversing...\n", u, 10, 12);
    WaitMessageDelay();
  }
  const std::uint8_t moved =
      MoveUnitStep(static_cast<std::int16_t>(tx), static_cast<std::int16_t>(ty), unit, 1, 1, 1, 1);
  if (show != 0) {
    MoveBattleCursorTo(tx, ty);
    WaitMessageDelay();
    if (moved == 0) {
      ShowBattleMessage(10, 12,
                        std::string(u.Name, strnlen(u.Name, 15)) + " could not reverse! \n");
      WaitMessageDelay();
      WaitMessageDelay();
    }
  }
}

// Plans one path at the start, then takes it hex by hex until a step fails, the goal is reached or
// the path runs out. The unit may therefore stop short of (x, y).
void RetreatUnitTowardHex(std::int16_t unit, int x, int y) {
  if (!rules::IsUnitInUse(unit)) return;
  UnitRec& u = gUnit[unit];
  if (u.InPlay == 0 || u.MovePointsUsed > 199 || u.CarriedBy >= 0 || u.Speed == 0 ||
      u.OffMap != 0) {
    return;
  }
  // Keeps the goal one hex inside the border: with gMaxX 40, x = 0 becomes 1 and x = 50 becomes
  // 38. The inner max is needed because std::clamp requires an upper bound no lower than the lower
  // one.
  x = std::clamp(x, 1, std::max(1, gMaxX - 2));
  y = std::clamp(y, 1, std::max(1, gMaxY - 2));
  const bool computer = IsComputerSide(u.Side);
  bool shown = (!computer || gLoc[unit].Hidden == 0) && gScenario.CurrentTurn > 0;
  gMoveInterrupted = 0;
  BuildOccupancyMap(u.Side);
  int steps = FindHexPath(unit, 32000, gLoc[unit].X, gLoc[unit].Y, static_cast<std::int16_t>(x),
                          static_cast<std::int16_t>(y));
  const int distance = HexDistance(gLoc[unit].X, gLoc[unit].Y, x, y);
  // A neighbouring goal needs no path, so an empty result ends the retreat only for goals two or
  // more hexes away. The return comes before the undo record is taken.
  if (steps < 1 && distance > 1) return;
  RememberUnitForUndo(unit);
  const int mobility = gClassMoveKind[u.UnitClass];
  while (true) {
    // A computer unit's Hidden flag can change as it walks, so visibility is read again before
    // each step. A player's unit keeps the answer found at the start.
    if (computer) shown = gLoc[unit].Hidden == 0 && gScenario.CurrentTurn > 0;
    int nx = x, ny = y;
    if (distance >= 2) {
      // The path is stored goal first; a path cut short at its capacity runs out here.
      const int index = steps - 1;
      // With steps = 3 the walk reads gPath[2], gPath[1] and gPath[0], the last being the goal.
      // distance keeps its starting value, so the walk does not switch to a direct step near the
      // end.
      if (index < 0 || index >= kPathCapacity) break;
      nx = gPath[index].x;
      ny = gPath[index].y;
    }
    const std::uint8_t moved = MoveUnitStep(static_cast<std::int16_t>(nx),
                                            static_cast<std::int16_t>(ny), unit, 2, 1, 1, 0);
    if (moved != 0 && shown) PlayBattleSound(u.UnitSound);
    ClearBattleMessages();
    if (shown && mobility != 4 && mobility != 5 && mobility != 7) {
      Announce("%.15s RETREATING\n", u, 16, 16);
    }
    if (shown && u.Status < kStatusDestroyed) MoveBattleCursorTo(gLoc[unit].X, gLoc[unit].Y);
    --steps;
    if (moved == 0 || (gLoc[unit].X == x && gLoc[unit].Y == y)) break;
  }
  const int kind = gClassKind[u.UnitClass];
  // Carried units were refused at entry, so a carrier number here was set during the walk.
  if (shown && (kind == 4 || kind == 5 || (u.UnitClass == 42 && u.CarriedBy >= 0))) {
    PlayBattleSound(1);
  }
  const int ux = gLoc[unit].X;
  // Only the x edges let a unit leave: with gMaxX 40 these are columns up to 1 and from 38. A unit
  // below kStatusRetreating stays on the map there. The exit message appears even when the walk
  // was not shown.
  if ((ux <= 1 || ux >= gMaxX - 2) && u.Status >= kStatusRetreating) {
    RemoveMapObject(unit);
    u.OffMap = 1;
    Announce("%.15s EXITS MAP", u, 18, 4);
    WaitMessageDelay();
  }
}

void PlaceRallyMarker(std::int16_t unit, int x, int y) {
  if (x < 1 || y < 1 || !rules::IsUnitInUse(unit)) {
    RemoveMapObject(kRallyMarker);
    return;
  }
  // The marker is a single gLoc slot, so a new rally hex moves the old marker. The fields are then
  // rewritten, with the owner taken from the unit's own map object.
  MoveMapObject(kRallyMarker, x, y);
  LocRec& m = gLoc[kRallyMarker];
  m.Owner = gLoc[unit].Owner;
  m.Hidden = 1;
  m.Sprite = kRallySprite;
  m.Heading = 5;
  m.SecondSprite = -1;
  m.Overlay = -1;
}
