// The air entry and exit zone buttons round the edges of the map view, which the mission
// plotting screen's fire-mission and air lists add on request.
#include <algorithm>

#include "game/data/button_help.hpp"
#include "game/orders/mission_plot.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "platform/gfx8/shape_frames.hpp"

std::int16_t gAirEntryZone = 2;
std::int16_t gAirExitZone = 6;

namespace {

// The width (shift 16) or height (shift 0) of a frame of the zone sheet; 0 when it has none.
int FrameSide(int frame, int shift) {
  const ShapeHandle sheet = gMenuBut3;
  if (sheet.empty() || frame < 0 || frame >= gfx8::FrameCount(sheet)) return 0;
  return static_cast<int>((gfx8::FrameSize(sheet, frame) >> shift) & 0xFFFF);
}

// The zone's button position at the edge of the map view, in the menu pane's coordinates.
void ZonePosition(int zone, int width, int height, int* x, int* y) {
  const ScreenAreaRec& map = gPaneRect[kPaneMap];
  const ScreenAreaRec& own = gPaneRect[std::clamp<int>(gScreenMenu.pane, 0, kPaneCount - 1)];
  const int left = map.x0 + gFrameWidth;
  const int right = map.x1 - width;
  const int middle_y = (map.y0 + map.y1) / 2 - height / 2;
  int px = left;
  int py = map.y0;
  switch (zone) {
    case 1:
      px = right;
      py = map.y0;
      break;
    case 2:
      px = right;
      py = middle_y;
      break;
    case 3:
      px = right;
      py = map.y1 - height;
      break;
    case 5:
      px = left;
      py = map.y1 - height;
      break;
    case 6:
      px = left;
      py = middle_y;
      break;
    default:
      px = left;
      py = map.y0;
      break;
  }
  *x = px - own.x0;
  *y = py - own.y0;
}

}  // namespace

void AddAirZoneButtons() {
  static constexpr int kZones[] = {1, 2, 3, 5, 6, 7};
  static constexpr int kEntryFrame[8] = {0, 35, 30, 40, 0, 45, 20, 25};
  static constexpr int kExitFrame[8] = {0, 45, 20, 25, 0, 35, 30, 40};
  for (int zone : kZones) {
    for (int exit = 0; exit < 2; ++exit) {
      const int frame = exit != 0 ? kExitFrame[zone] : kEntryFrame[zone];
      const int width = FrameSide(frame, 16);
      const int height = FrameSide(frame, 0);
      int x = 0;
      int y = 0;
      ZonePosition(zone, width, height, &x, &y);
      // The exit button stands beside the entry button, away from the edge.
      if (exit != 0) x += zone <= 3 ? -width : width;
      const int id = (exit != 0 ? 10600 : 10000) + zone;
      ButtonRec* b = AddShapeButton(&gScreenMenu, id, x, y, gMenuBut3, frame, 0);
      const bool current = (exit != 0 ? gAirExitZone : gAirEntryZone) == zone;
      if (current && b != nullptr) {
        b->state = 2;
        DrawButton(&gScreenMenu, b);
      }
      if (exit != 0) {
        SetButtonHelp(static_cast<std::int16_t>(id), "%s",
                      current ? "Current air exit zone" : "Choose this to be the air exit zone");
      } else {
        SetButtonHelp(static_cast<std::int16_t>(id), "%s",
                      current ? "Current air entry zone" : "Choose this to be the air entry zone");
      }
    }
  }
}
