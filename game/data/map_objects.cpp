#include "game/data/map_objects.hpp"

#include <algorithm>

#include "game/data/globals.hpp"
#include "game/data/turn_recorder.hpp"
#include "game/data/unit_helpers.hpp"

namespace {

int UnitsToScan() {
  return std::clamp<int>(gUnitCount, 0, kMaxUnits);
}

}  // namespace

bool IsOutsidePlayArea(int x, int y) {
  return x <= 0 || y <= 0 || x >= gMaxX - 1 || y >= gMaxY - 1;
}

void RestackHex(int x, int y) {
  if (IsOutsidePlayArea(x, y)) return;
  int count = 0;
  int units = UnitsToScan();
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

void MoveMapObject(int object, int x, int y) {
  if (object < 0 || object >= kMaxLocs) return;
  LocRec& loc = gLoc[object];
  int old_x = loc.X;
  int old_y = loc.Y;
  loc.X = static_cast<std::int16_t>(x);
  loc.Y = static_cast<std::int16_t>(y);
  RestackHex(x, y);
  RestackHex(old_x, old_y);
  RecordEvent(kRecEventMapObject, object);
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

void RemoveMapObject(int object) {
  MoveMapObject(object, -1, -1);
}
