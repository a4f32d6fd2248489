// The second map object of a unit as a marker over its hex (wrecks, damage, rubble).
#include "game/rules/unit_marker.hpp"

#include "game/data/map_objects.hpp"
#include "game/data/turn_recorder.hpp"
#include "game/rules/rule_helpers.hpp"

namespace {

constexpr std::uint8_t kBurningWreckSmoke = 102;

// Deep means height -2 or lower with no bridge. A hex without a block record counts as not deep.
bool IsDeepWater(int x, int y) {
  const BlockRec* b = rules::BlockAt(x, y);
  if (b == nullptr) return false;
  const std::uint32_t flags = b->HexFlags;
  return (flags & hex_flag::kWater) != 0 &&
         (flags & (hex_flag::kWoodenBridge | hex_flag::kStoneBridge)) == 0 && b->GroundHeight <= -2;
}

}  // namespace

void PlaceUnitMarker(std::int16_t unit, std::int16_t first_sprite, std::int16_t spread) {
  if (unit < 0 || unit >= kMaxUnits) return;
  const int x = gLoc[unit].X;
  const int y = gLoc[unit].Y;
  const bool wreck = first_sprite == kBurningWreckSprite;
  // The hex is checked before gBlock is indexed directly. The smoke is set ahead of the deep-water
  // exit, so a wreck that sinks still leaves it.
  if (wreck && !IsOutsidePlayArea(x, y) && rules::BlockAt(x, y) != nullptr) {
    gBlock[x][y].SmokeLevel = kBurningWreckSmoke;
  }
  if (wreck && IsDeepWater(x, y)) {
    RemoveMapObject(unit);
    return;
  }
  const int object = loc_slot::kCompanion + unit;
  LocRec& marker = gLoc[object];
  marker.X = static_cast<std::int16_t>(x);
  marker.Y = static_cast<std::int16_t>(y);
  // The two sprites are rolled separately and may differ: from 1467 with spread 3, each falls
  // between 1467 and 1469.
  marker.Sprite = static_cast<std::int16_t>(first_sprite + rules::Below(spread));
  marker.SecondSprite = static_cast<std::int16_t>(first_sprite + rules::Below(spread));
  marker.Heading = 5;
  marker.Overlay = 5;
  marker.Hidden = 0;
  marker.Owner = 2;
  // Recorded last, when all the marker's fields are filled in.
  RecordEvent(kRecEventMapObject, object);
}
