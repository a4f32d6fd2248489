// The framed box the after-battle sheets draw on the map pane.
#pragma once

#include "game/shell/panes_text.hpp"
#include "platform/gfx8/buffers.hpp"

namespace campaign_sheets {

// Clears (x0, y0)-(x1, y1) of the map pane to colour 0 and frames it in colour 14.
inline void DrawSheetBox(int x0, int y0, int x1, int y1) {
  PaneHandle map = gPane[kPaneMap];
  if (map == nullptr) return;
  for (int y = y0; y <= y1; ++y) gfx8::DrawLine(map, x0, y, x1, y, 0, 0);
  gfx8::DrawLine(map, x0, y0, x1, y0, 0, 14);
  gfx8::DrawLine(map, x0, y1, x1, y1, 0, 14);
  gfx8::DrawLine(map, x0, y0, x0, y1, 0, 14);
  gfx8::DrawLine(map, x1, y0, x1, y1, 0, 14);
}

}  // namespace campaign_sheets
