// The animated move of a map object: one hex at a time, with the configured pause between steps.
#include "game/shell/move_animation.hpp"

#include <algorithm>

#include "game/data/map_objects.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/startup.hpp"
#include "game/shell/waits.hpp"

bool MoveObjectAndWait(int, int object, int x, int y) {
  MoveMapObject(object, x, y);
  gMapCursorX = static_cast<std::int16_t>(x);
  gMapCursorY = static_cast<std::int16_t>(y);
  WaitMilliseconds(std::max<int>(gScreenSettings.unit_move_delay, 5));
  return true;
}
