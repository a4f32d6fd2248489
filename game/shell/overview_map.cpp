/*
 * Paints the battlefield at one pixel per hex and turns clicks on it into map moves.
 * DrawOverviewMap colours the hexes in an off-screen pane, copies the part under the window into
 * the overview box, then lays objectives, the main view's frame and the units on top. The window
 * origin is shared state: drawing clamps it, and HandleOverviewClick reads it to find the hex
 * before moving it. RequestOverviewRedraw only raises a flag, which a draw clears once the game
 * state is initialised.
 */
#include "game/shell/overview_map.hpp"

#include <algorithm>

#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/preferences_file.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/sound_effects.hpp"

std::uint8_t gOverviewStale = 0;
std::uint8_t gGameStateInitialised = 0;

namespace {

constexpr int kWindowWidth = 100;
constexpr int kWindowHeight = 80;

// Indexed by height / 10 - 1 for heights 10 to 119: 10 to 19 take entry 0, and 110 to 119 take
// entry 10.
constexpr int kHeightColours[11] = {19, 21, 22, 24, 30, 29, 69, 68, 35, 34, 36};

// The clamp keeps the hex loops within the map arrays, and a negative gMaxX gives an empty loop.
int MapWidth() {
  return std::clamp<int>(gMaxX, 0, kMapWidthMax);
}

int MapHeight() {
  return std::clamp<int>(gMaxY, 0, kMapHeightMax);
}

void Block2x2(PaneHandle pane, int x, int y, int colour) {
  gfx8::SetPixel(pane, x, y, colour);
  gfx8::SetPixel(pane, x + 1, y, colour);
  gfx8::SetPixel(pane, x, y + 1, colour);
  gfx8::SetPixel(pane, x + 1, y + 1, colour);
}

}  // namespace

// Works in stages, each starting from the colour of the one before, so a later match overrides an
// earlier one.
int OverviewHexColour(int x, int y) {
  if (x < 0 || x >= kMapWidthMax || y < 0 || y >= kMapHeightMax) return 0;
  const BlockRec& block = gBlock[x][y];
  const std::uint32_t f = block.HexFlags;
  const int h = block.GroundHeight;
  const int t = gTerId[x][y];
  // Some flags recolour only hexes with both coordinates even, one in four, so the colour
  // underneath still shows between the dots.
  const bool bothEven = x % 2 == 0 && y % 2 == 0;

  int base = 18;
  if ((f & 0x1) != 0) {
    base = t >= 230 && t <= 245 ? 100 : 96;
  } else if ((f & 0x2) != 0) {
    base = 34;
  } else if ((f & 0x20000) != 0) {
    base = 59;
  } else if ((f & 0x400) != 0) {
    base = 212;
  }

  // The flag colour survives only below height 10. From there up the height replaces it: 45 reads
  // entry 3, colour 24.
  int byHeight = base;
  if (h < 10) {
    if ((f & 0x800000) != 0) {
      byHeight = 178;
    } else if ((f & 0x1000) != 0) {
      byHeight = 30;
    } else if ((f & 0x10000) != 0) {
      byHeight = 140;
    }
  } else if (h < 120) {
    byHeight = kHeightColours[h / 10 - 1];
  } else {
    byHeight = 37;
  }

  int m = byHeight;
  if ((f & 0x808) != 0) {
    m = 127;
  } else if (h >= 150) {
    m = 150;
  } else if (h >= 140) {
    m = 147;
  } else if (h >= 130) {
    m = 38;
  }
  // Both flags gave 127 above; at height -1 they part into 240 and 230, with 0x8 winning when both
  // are set.
  if ((f & 0x8) != 0 && h == -1) {
    m = 240;
  } else if ((f & 0x800) != 0 && h == -1) {
    m = 230;
  }
  if (gScenario.TerrainSeason == 2 && gScenario.BattleMonth < 3 && t == 431) m = 9;

  int o = m;
  if ((f & 0x30) != 0) {
    o = 4;
  } else if (t == 466) {
    o = 19;
  } else if (t == 450) {
    o = 31;
  } else if (t == 482) {
    o = 35;
  } else if (t == 483) {
    o = 5;
  } else if ((f & 0x1000000) != 0) {
    o = 6;
  } else if ((f & 0x200000) != 0) {
    o = 191;
  }
  if (bothEven && (f & 0x400000) != 0) o = 78;

  int v = (f & 0x4000000) != 0 ? 31 : o;
  // The last match wins here, so a hex with all three flags ends as 20.
  if (bothEven) {
    if ((f & 0x2000000) != 0) v = 8;
    if ((f & 0x40000) != 0) v = 10;
    if ((f & 0x80000) != 0) v = 20;
  }

  int w = (f & 0x40000000) != 0 ? 89 : v;
  if (bothEven && (f & 0x4) != 0) w = 210;

  // These return at once and hide every colour chosen above; their order settles a hex that
  // carries several of the flags.
  if ((f & 0x18000000) != 0) return 1;
  if ((f & 0x100000) != 0) return 148;
  if ((f & 0x140) != 0) return 146;
  if ((f & 0x280) != 0) return 3;
  return w;
}

void DrawOverviewMap(int side, int present) {
  if (gGameStateInitialised == 0) return;
  // The two axes end on different bounds. The lower bound comes last for y, so wy is not negative;
  // the upper bound comes last for x, so a map 60 wide gives wx -40 and puts hex column 0 at box
  // column 40.
  int wy = std::min<int>(gOverviewWindowY, gMaxY - kWindowHeight);
  wy = std::max(wy, 0);
  int wx = std::max<int>(gOverviewWindowX, 0);
  wx = std::min<int>(wx, gMaxX - kWindowWidth);
  gOverviewWindowX = static_cast<std::int16_t>(wx);
  gOverviewWindowY = static_cast<std::int16_t>(wy);
  gOverviewStale = 0;

  PaneHandle box = gPane[kPaneOverview];
  // The loop writes straight into the buffer's pixels, so the lock is held until the copy to the
  // box is done.
  gfx8::LockBuffer(gOverviewBuffer, 0);
  gfx8::Fill(gOverviewPane, 0);
  const int width = MapWidth();
  const int height = MapHeight();
  // One pixel per hex, written through the pane's clip (a pane cut by its buffer loses pixels).
  const gfx8::ClipRect clip = gfx8::PaneClip(gOverviewPane);
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      const std::int64_t bx = clip.originX + x;
      const std::int64_t by = clip.originY + y;
      if (clip.Contains(bx, by))
        *clip.At(bx, by) = static_cast<std::uint8_t>(OverviewHexColour(x, y));
    }
  }
  // Where the window reaches past the overview pane (a map narrower than the box) nothing is
  // copied, so the box is cleared first.
  gfx8::Fill(box, 0);
  gfx8::Copy(gOverviewPane, wx, wy, box, 0, 0, -1);
  gfx8::UnlockBuffer(gOverviewBuffer, 0);

  if (gPref[pref::kObjectiveFlags] == 1) {
    for (int i = 0; i < 21; ++i) {
      Block2x2(box, gScenario.ObjectiveX[i] - wx, gScenario.ObjectiveY[i] - wy, 13);
    }
  }

  // The main view's rectangle in box coordinates: a view origin of 50 with the window at 30 puts
  // the left line at 20.
  const int left = gViewOriginX - wx;
  const int top = gViewOriginY - wy;
  const int right = gViewOriginX + gViewColumns - wx;
  const int bottom = gViewOriginY + gViewRows - wy;
  gfx8::DrawLine(box, left, top, left, bottom, 0, 15);
  gfx8::DrawLine(box, right, top, right, bottom, 0, 15);
  gfx8::DrawLine(box, left, top, right, top, 0, 15);
  gfx8::DrawLine(box, left, bottom, right, bottom, 0, 15);

  if (side == 0 || side == 1) {
    // In an air mission flown with the computer's side passed in, the other side becomes the
    // viewer, so the computer's units must pass the Hidden test below.
    const int viewer = gAirMissionActive != 0 && side == gComputerSide ? 1 - side : side;
    const int units = std::clamp<int>(gUnitCount, 0, kMaxUnits);
    for (int u = 0; u < units; ++u) {
      const UnitRec& unit = gUnit[u];
      const LocRec& loc = gLoc[u];
      if (unit.InPlay == 0 || loc.X < 0 || loc.Y < 0 || unit.Status > 3) continue;
      if (loc.X < wx || loc.Y < wy) continue;
      const int px = loc.X - wx;
      const int py = loc.Y - wy;
      if (unit.Side != viewer) {
        if (loc.Hidden != 0) continue;
        gfx8::SetPixel(box, px, py, 15);
        gfx8::SetPixel(box, px + 1, py, 15);
      } else if (unit.FormationIndex == gSelectedFormation) {
        Block2x2(box, px, py, 10);
      } else {
        gfx8::SetPixel(box, px, py, 14);
      }
    }
  }

  // With present 0 the box is drawn but not shown, which leaves presenting to the caller.
  if (present != 0) UpdateScreenWith(kPaneOverview);
}

void RequestOverviewRedraw() {
  gOverviewStale = 1;
}

// The clamp here is looser than the one in DrawOverviewMap, which has the last word. With gMaxY
// 100 and the window at 15, a click at ry 65 stores 35, and the next draw pulls it back to 20.
void MoveOverviewWindowForClick(int rx, int ry) {
  int wx = gOverviewWindowX;
  int wy = gOverviewWindowY;
  if (ry <= 20) {
    wy -= 20;
  } else if (ry >= 60) {
    wy += 20;
  }
  if (rx <= 20) wx -= 40;
  gOverviewWindowX = static_cast<std::int16_t>(std::clamp<int>(wx, 0, std::max<int>(gMaxX, 0)));
  gOverviewWindowY = static_cast<std::int16_t>(std::clamp<int>(wy, 0, std::max<int>(gMaxY, 0)));
}

bool HandleOverviewClick(int side, int setCursor) {
  if (gMouseButtons[0] == 0) return false;
  const ScreenAreaRec& r = gPaneRect[kPaneOverview];
  if (gMouseX < r.x0 || gMouseX >= r.x1 || gMouseY < r.y0 || gMouseY >= r.y1) return false;
  const int rx = gMouseX - r.x0;
  const int ry = gMouseY - r.y0;
  // The hex must be found before the window moves, as the click refers to what is on screen. With
  // the window at 40, rx 15 means column 55, and only then does the window go to 0.
  int x = gOverviewWindowX + rx;
  int y = gOverviewWindowY + ry;
  // The window of a small map reaches past its edges: a click there takes the nearest hex.
  ClampHexToMap(&x, &y);
  MoveOverviewWindowForClick(rx, ry);
  PlayClickSound();
  // With setCursor 0 the map is still recentred, but the cursor and the last pick stay as they
  // were.
  if (setCursor != 0) {
    gMapCursorX = static_cast<std::int16_t>(x);
    gMapCursorY = static_cast<std::int16_t>(y);
    gLastPickX = gMapCursorX;
    gLastPickY = gMapCursorY;
    gLastPickPart = -1;
    gCursorUnit = -1;
  }
  CentreMapOn(x, y, 0, side);
  return true;
}
