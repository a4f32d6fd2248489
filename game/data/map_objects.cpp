/*
 * Moves map objects by rewriting their position in gLoc, and keeps the stack place and count of
 * the units on the hexes involved in step. A single move writes the position, restacks the new and
 * the old hex, then records the event. A run of moves can instead write positions unstacked,
 * collect the touched hexes in a StackedHexes and restack them together. Both ways scan the units
 * through gUnit and gLoc, which share the unit's index.
 */
#include "game/data/map_objects.hpp"

#include <algorithm>
#include <vector>

#include "game/data/globals.hpp"
#include "game/data/turn_recorder.hpp"
#include "game/data/unit_helpers.hpp"

namespace {

// Clamped so that a scan stays within the unit tables whatever gUnitCount holds.
int UnitsToScan() {
  return std::clamp<int>(gUnitCount, 0, kMaxUnits);
}

}  // namespace

// With gMaxX 50, the columns 1 to 48 are inside.
bool IsOutsidePlayArea(int x, int y) {
  return x <= 0 || y <= 0 || x >= gMaxX - 1 || y >= gMaxY - 1;
}

void RestackHex(int x, int y) {
  if (IsOutsidePlayArea(x, y)) return;
  int count = 0;
  int units = UnitsToScan();
  // The full count must be known before the first unit is written, hence two passes.
  for (int u = 0; u < units; ++u) {
    if (gUnit[u].InPlay != 0 && gLoc[u].X == x && gLoc[u].Y == y) ++count;
  }
  int place = 0;
  for (int u = 0; u < units; ++u) {
    if (gUnit[u].InPlay != 0 && gLoc[u].X == x && gLoc[u].Y == y) {
      gLoc[u].StackPlace = static_cast<std::uint8_t>(place++);
      gLoc[u].StackCount = static_cast<std::uint8_t>(std::min(count, 255));
    }
  }
}

StackedHexes::StackedHexes()
    : count_(kMapWidthMax * kMapHeightMax, -1), place_(kMapWidthMax * kMapHeightMax, 0) {}

void StackedHexes::Add(int x, int y) {
  if (IsOutsidePlayArea(x, y) || x >= kMapWidthMax || y >= kMapHeightMax) return;
  const auto hex = static_cast<std::size_t>(x * kMapHeightMax + y);
  // A hex added twice is listed once; the count of 0 set below marks it as added.
  if (count_[hex] >= 0) return;
  count_[hex] = 0;
  hexes_.push_back(hex);
}

void StackedHexes::Restack() {
  // RestackHex of every hex added, in one pass over the units to count and one to place, instead
  // of two per hex.
  const int units = UnitsToScan();
  // The hex of the unit when it is in play on a hex added, else -1.
  const auto added = [&](int u) -> std::ptrdiff_t {
    const LocRec& loc = gLoc[u];
    // A unit off the map stands at -1, which would index outside the per-hex tables.
    if (gUnit[u].InPlay == 0 || loc.X < 0 || loc.Y < 0 || loc.X >= kMapWidthMax ||
        loc.Y >= kMapHeightMax) {
      return -1;
    }
    const auto hex = static_cast<std::size_t>(loc.X * kMapHeightMax + loc.Y);
    return count_[hex] >= 0 ? static_cast<std::ptrdiff_t>(hex) : -1;
  };
  for (int u = 0; u < units; ++u) {
    if (const std::ptrdiff_t hex = added(u); hex >= 0) ++count_[static_cast<std::size_t>(hex)];
  }
  for (int u = 0; u < units; ++u) {
    const std::ptrdiff_t hex = added(u);
    if (hex < 0) continue;
    const auto h = static_cast<std::size_t>(hex);
    gLoc[u].StackPlace = static_cast<std::uint8_t>(place_[h]++);
    gLoc[u].StackCount = static_cast<std::uint8_t>(std::min(count_[h], 255));
  }
  // Only the entries used are reset, so the object can serve another run without refilling tables
  // the size of the map.
  for (std::size_t hex : hexes_) {
    count_[hex] = -1;
    place_[hex] = 0;
  }
  hexes_.clear();
}

void MoveMapObject(int object, int x, int y) {
  if (object < 0 || object >= kMaxLocs) return;
  // The old position has to be read before the move overwrites it.
  const int old_x = gLoc[object].X;
  const int old_y = gLoc[object].Y;
  MoveMapObjectUnstacked(object, x, y);
  RestackHex(x, y);
  RestackHex(old_x, old_y);
  FinishMapObjectMove(object);
}

void MoveMapObjectUnstacked(int object, int x, int y) {
  if (object < 0 || object >= kMaxLocs) return;
  gLoc[object].X = static_cast<std::int16_t>(x);
  gLoc[object].Y = static_cast<std::int16_t>(y);
}

void FinishMapObjectMove(int object) {
  if (object < 0 || object >= kMaxLocs) return;
  const LocRec& loc = gLoc[object];
  RecordEvent(kRecEventMapObject, object);
  // The indices below kMaxUnits are the units' own objects; other objects have no flag marker.
  if (object < kMaxUnits && gUnit[object].Status <= kStatusRouted) {
    int flag = loc_slot::kFlag + object;
    LocRec& marker = gLoc[flag];
    marker.X = loc.X;
    marker.Y = loc.Y;
    marker.Hidden = loc.Hidden;
    marker.Owner = loc.Owner;
    RecordEvent(kRecEventMapObject, flag);
    UpdateHelicopterAltitude(static_cast<std::int16_t>(object), 0);
  }
}

// The hex left behind is still restacked; (-1, -1) itself lies outside the play area and is passed
// over.
void RemoveMapObject(int object) {
  MoveMapObject(object, -1, -1);
}
