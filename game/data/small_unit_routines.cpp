/*
 * Auto-saves the game and sweeps the shared unit, location and hex tables for battle upkeep. The
 * routines do not call one another; they meet only in those tables. Moving a unit on the map and
 * emptying a transport are handed to MoveMapObject and UnloadPassengers. Unit sweeps cover every
 * slot up to kMaxUnits and filter on InPlay, while the next-unit search stops at gUnitCount.
 */
#include "game/data/small_unit_routines.hpp"

#include <array>
#include <cstring>

#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/save_container.hpp"
#include "game/data/unit_helpers.hpp"
#include "platform/files/files.hpp"

namespace {

constexpr int kCommentSize = 200;
constexpr int kCrewClass = 54;
constexpr int kDugInFirst = 2221;
constexpr int kDugInLast = 3220;

bool IsUnit(int unit) {
  return unit >= 0 && unit < kMaxUnits;
}

}  // namespace

void AutoSaveGame(int) {
  if (gEmail.Password[0][0] != 0 || gEmail.Password[1][0] != 0) return;
  // A comment is a whole 200-byte record: readers take it whole.
  std::array<char, kCommentSize> comment{};
  // Copies 19 bytes, text and NUL; the zeroed array supplies the padding up to 200.
  std::memcpy(comment.data(), kAutoSaveComment, sizeof kAutoSaveComment);
  const auto written = files::WriteFileAtomic(files::Resolve("saved games/VtSv000.cmt"),
                                              comment.data(), kCommentSize);
  if (!written.ok) return;
  SaveGameFile(1, 0, 0, &gRecorderBlockList);
}

void RemoveCrewsAndLosses(int side) {
  for (int unit = 0; unit < kMaxUnits; ++unit) {
    UnitRec& u = gUnit[unit];
    if (u.Side != side || u.InPlay == 0) continue;
    // Crews leave whatever their status; other units leave only with a status above 4.
    if (u.UnitClass != kCrewClass && u.Status <= 4) continue;
    MoveMapObject(unit, -1, -1);
    u.OffMap = 1;
    u.FirstPassenger = -1;
    u.CarriedBy = -1;
    u.Target = -1;
    u.TargetX = 0;
    u.TargetY = 0;
    u.ReinforcementTurn = 0;
    u.DugIn = 0;
    u.Suppression = 0;
    // A removed crew of status 4 or more keeps it.
    if (u.Status <= 3) u.Status = kStatusReady;
  }
}

int GetNextActiveUnit(int unit, int wrap) {
  const int count = gUnitCount < 0 ? 0 : (gUnitCount > kMaxUnits ? kMaxUnits : gUnitCount);
  if (count == 0) return -1;
  int u = unit;
  // The bound ends the search when `unit` lies outside the counted range and the full-circle test
  // cannot match.
  for (int steps = 0; steps <= count; ++steps) {
    ++u;
    if (u >= count) {
      if (wrap == 0) return -1;
      u = 0;
    }
    // Tested before the full-circle check, so a lone unit in play finds itself: with count 3 and
    // unit 2, wrapping visits 0, 1, 2.
    if (IsUnit(u) && gUnit[u].InPlay != 0) return u;
    if (u == unit) return -1;
  }
  return -1;
}

void UnloadAllTransports(int side) {
  for (int unit = 0; unit < kMaxUnits; ++unit) {
    const UnitRec& u = gUnit[unit];
    if (u.Side != side || u.InPlay == 0 || u.CarriedBy != -1 || u.IsVehicle == 0) continue;
    if (u.Status >= 4 || u.OffMap != 0 || u.FirstPassenger < 0) continue;
    if (u.ReinforcementTurn != 0 || u.AuxStatus == 2) continue;
    const LocRec& loc = gLoc[unit];
    if (loc.X < 0 || loc.X >= gMaxX || loc.Y < 0 || loc.Y >= gMaxY) continue;
    UnloadPassengers(unit, false, 0, 0, -1);
  }
}

int IsSkiUnit(int unit) {
  if (!IsUnit(unit)) return 0;
  const UnitRec& u = gUnit[unit];
  return (u.UnitClass >= 162 && u.UnitClass <= 169) || u.MoveClass == 8 ? 1 : 0;
}

void ClearOrphanEmplacementFlags() {
  for (int x = 0; x < gMaxX && x < kMapWidthMax; ++x) {
    for (int y = 0; y < gMaxY && y < kMapHeightMax; ++y) {
      if ((gBlock[x][y].HexFlags & hex_flag::kGunEmplacement) == 0) continue;
      bool marked = false;
      // An Owner of -1 means the marker slot is free, so its old position does not count.
      for (int object = kDugInFirst; object <= kDugInLast && !marked; ++object) {
        const LocRec& loc = gLoc[object];
        marked = loc.Owner != -1 && loc.X == x && loc.Y == y;
      }
      if (!marked) gBlock[x][y].HexFlags &= ~hex_flag::kGunEmplacement;
    }
  }
}

void DoNothing() {}
