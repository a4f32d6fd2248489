/*
 * Holds the marked rectangle and the paste buffer, and carries out the edits that work on them:
 * copy, cut, paste, clearing terrain and removing damage. An anchor comes first, then a corner
 * marks the zone, and the zone commands do nothing until ZoneMarked is set. They put the corners
 * in order before they walk the hexes. Operations that change many hexes alter the tables first
 * and rebuild the derived data, such as edges, border and building flags, once at the end. No undo
 * point is pushed here, so that is left to the caller.
 */
#include "mapeditor/selection.hpp"

#include <algorithm>
#include <cstdio>

#include "game/data/random.hpp"
#include "game/data/terrain_edges.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/mapgen/map_passes.hpp"
#include "game/rules/unit_selection.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/panes_text.hpp"

MapSelection gSelection = {-1, -1, -1, -1, 0, 0};
PasteBuffer gPasteBuffer;

namespace {

constexpr int kFirstDamageObject = 1201;

// Tests the current map size and the table size, so a hex that passes can index the global tables.
bool OnMap(int x, int y) {
  return x >= 0 && y >= 0 && x < gMaxX && y < gMaxY && x < kMapWidthMax && y < kMapHeightMax;
}

void ShadeHex(int x, int y) {
  if (OnMap(x, y)) gBlock[x][y].Shade = 1;
}

// Writes the rectangle back as anchor = smallest corner, corner = largest.
void NormaliseSelection() {
  MapSelection& s = gSelection;
  // All four values are worked out before any field is written, because the writes overwrite their
  // sources. Anchor (9,2) with corner (4,7) becomes anchor (4,2) with corner (9,7).
  const auto x0 = std::min(s.AnchorX, s.CornerX), x1 = std::max(s.AnchorX, s.CornerX);
  const auto y0 = std::min(s.AnchorY, s.CornerY), y1 = std::max(s.AnchorY, s.CornerY);
  s.AnchorX = x0;
  s.AnchorY = y0;
  s.CornerX = x1;
  s.CornerY = y1;
}

// Calls f(x, y) for every map hex of the normalised rectangle, x outer, y inner.
template <class F>
void ForEachSelectedHex(F&& f) {
  // Needs NormaliseSelection first: with the corner left of or above the anchor the loops would
  // not run at all. The limits also cut off the part of a rectangle that lies outside the present
  // map.
  const MapSelection& s = gSelection;
  for (int x = std::max<int>(s.AnchorX, 0); x <= s.CornerX && x < gMaxX; ++x) {
    for (int y = std::max<int>(s.AnchorY, 0); y <= s.CornerY && y < gMaxY; ++y) f(x, y);
  }
}

void SetBaseTerrain(HexLayer16& terrain, HexLayer16& terId, int x, int y) {
  terrain[x][y] = GroundGraphic(gGroundGroup);
  terId[x][y] = gGroundGroup;
}

// The planes a copy and a paste move: graphics, kind, overlays, smoke, hex record, edge blends.
void CopyHex(const MapStateRec* from, int fx, int fy, MapStateRec* to, int tx, int ty) {
  // A null record stands for the live map, so the same code copies out of the map and pastes into
  // it. The caller must pass coordinates that are valid on both sides. Object records in Loc are
  // not moved.
  auto& tTerrain = to != nullptr ? to->Terrain : gTerrain;
  auto& tTerId = to != nullptr ? to->TerId : gTerId;
  auto& tRiver = to != nullptr ? to->River : gRiver;
  auto& tRoad = to != nullptr ? to->Road : gRoad;
  auto& tPaved = to != nullptr ? to->Paved : gPaved;
  auto& tField = to != nullptr ? to->Field : gField;
  auto& tSmoke = to != nullptr ? to->Smoke : gSmoke;
  auto& tBlock = to != nullptr ? to->Block : gBlock;
  auto& tEdge = to != nullptr ? to->Edge : gEdge;
  const auto& fTerrain = from != nullptr ? from->Terrain : gTerrain;
  const auto& fTerId = from != nullptr ? from->TerId : gTerId;
  const auto& fRiver = from != nullptr ? from->River : gRiver;
  const auto& fRoad = from != nullptr ? from->Road : gRoad;
  const auto& fPaved = from != nullptr ? from->Paved : gPaved;
  const auto& fField = from != nullptr ? from->Field : gField;
  const auto& fSmoke = from != nullptr ? from->Smoke : gSmoke;
  const auto& fBlock = from != nullptr ? from->Block : gBlock;
  const auto& fEdge = from != nullptr ? from->Edge : gEdge;
  tTerrain[tx][ty] = fTerrain[fx][fy];
  tTerId[tx][ty] = fTerId[fx][fy];
  tRiver[tx][ty] = fRiver[fx][fy];
  tRoad[tx][ty] = fRoad[fx][fy];
  tPaved[tx][ty] = fPaved[fx][fy];
  tField[tx][ty] = fField[fx][fy];
  tSmoke[tx][ty] = fSmoke[fx][fy];
  tBlock[tx][ty] = fBlock[fx][fy];
  tEdge[tx][ty] = fEdge[fx][fy];
}

void ClipboardMessage(const char* text) {
  ShowEditorMessage(text, 3, 3, 12, 2000);
}

void ProgressLine(const char* text) {
  ShowEditorMessage(text, 2, 2, 12, 0);
}

}  // namespace

bool IsHexInSelection(int x, int y) {
  const MapSelection& s = gSelection;
  // Takes the smaller and larger value itself, because the corners stay in the order they were set
  // until a zone command normalises them.
  return x >= std::min(s.AnchorX, s.CornerX) && x <= std::max(s.AnchorX, s.CornerX) &&
         y >= std::min(s.AnchorY, s.CornerY) && y <= std::max(s.AnchorY, s.CornerY);
}

void ResetSelection() {
  gSelection.AnchorX = gSelection.AnchorY = -1;
  gSelection.CornerX = gSelection.CornerY = -1;
  ClearHexShading();
  gSelection.AnchorSet = 0;
  gSelection.ZoneMarked = 0;
}

void SetSelectionAnchor() {
  gSelection.AnchorX = gMapCursorX;
  gSelection.AnchorY = gMapCursorY;
  // A new anchor drops the old corner, its shading and the marked zone, so the zone commands wait
  // for the next corner.
  gSelection.CornerX = gSelection.CornerY = -1;
  ClearHexShading();
  ShadeHex(gSelection.AnchorX, gSelection.AnchorY);
  gSelection.AnchorSet = 1;
  gSelection.ZoneMarked = 0;
}

void SetSelectionCorner() {
  MapSelection& s = gSelection;
  // Cleared first, so that both early returns below leave no zone marked.
  s.ZoneMarked = 0;
  if (s.AnchorX < 0 || s.AnchorY < 0 || s.AnchorSet == 0) return;
  s.CornerX = gMapCursorX;
  s.CornerY = gMapCursorY;
  ClearHexShading();
  ShadeHex(s.AnchorX, s.AnchorY);
  ShadeHex(s.CornerX, s.CornerY);
  // Setting the corner on the anchor itself shades that one hex but marks no zone, so a zone
  // covers at least two hexes.
  if (s.CornerX == s.AnchorX && s.CornerY == s.AnchorY) return;
  for (int x = std::min(s.AnchorX, s.CornerX); x <= std::max(s.AnchorX, s.CornerX); ++x) {
    for (int y = std::min(s.AnchorY, s.CornerY); y <= std::max(s.AnchorY, s.CornerY); ++y) {
      ShadeHex(x, y);
    }
  }
  s.AnchorSet = 1;
  s.ZoneMarked = 1;
}

void SelectWholeMap() {
  gSelection.AnchorX = 0;
  gSelection.AnchorY = 0;
  // SetSelectionCorner takes the corner from the map cursor, so the cursor itself moves to the
  // last hex. It also requires an anchor to be set already; without one no zone is marked.
  gMapCursorX = static_cast<std::int16_t>(gMaxX - 1);
  gMapCursorY = static_cast<std::int16_t>(gMaxY - 1);
  SetSelectionCorner();
}

// Fills the buffer with base terrain and empty overlays (-1) and marks it invalid, which makes
// PasteAt refuse it. The ground comes from gGroundGroup, so that has to be set beforehand.
void ClearPasteBuffer() {
  MapStateRec& c = gPasteBuffer.Copy;
  for (int x = 0; x < kMapWidthMax; ++x) {
    for (int y = 0; y < kMapHeightMax; ++y) {
      SetBaseTerrain(c.Terrain, c.TerId, x, y);
      c.River[x][y] = c.Road[x][y] = c.Paved[x][y] = c.Field[x][y] = c.Smoke[x][y] = -1;
      BlockRec& b = c.Block[x][y];
      b.GroundHeight = b.ObstacleHeight = b.Density = 0;
      b.Shade = 0;
      b.HexFlags = 0;
      b.SmokeLevel = 0;
      b.MapLabel = 0;
    }
  }
  for (LocRec& l : c.Loc) {
    l.X = -1;
    l.StackPlace = 0;
    l.StackCount = 1;
  }
  c.Width = c.Height = -1;
  gPasteBuffer.Valid = 0;
  gPasteBuffer.OddY = 0;
}

std::uint8_t CopySelection(std::uint8_t cut) {
  // Tested before the buffer is cleared, so a refused copy keeps what was copied earlier.
  if (gSelection.ZoneMarked == 0) return 0;
  ClearPasteBuffer();
  NormaliseSelection();
  const MapSelection& s = gSelection;
  ForEachSelectedHex([&](int x, int y) {
    // Stored relative to the anchor, so the rectangle's first hex lands at (0,0): with the anchor
    // at (4,2), map hex (6,5) goes to (2,3).
    CopyHex(nullptr, x, y, &gPasteBuffer.Copy, x - s.AnchorX, y - s.AnchorY);
    // The hex is reset only after it has been copied; the other way round the buffer would hold
    // bare ground.
    if (cut == 1) ResetHexToBaseTerrain(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
  });
  // A rectangle reaching past the map (a map made smaller since) copies only its map part.
  const int lastX = std::min<int>(s.CornerX, gMaxX - 1),
            lastY = std::min<int>(s.CornerY, gMaxY - 1);
  // On a map 40 wide, a selection from 35 to 45 ends at 39 and gives a width of 5.
  gPasteBuffer.Copy.Width = static_cast<std::int16_t>(lastX - s.AnchorX + 1);
  gPasteBuffer.Copy.Height = static_cast<std::int16_t>(lastY - s.AnchorY + 1);
  gPasteBuffer.Valid = 1;
  RebuildTerrainEdges();
  ResetMapBorder();
  RebuildBuildingFlags();
  // The parity of the first row is kept because PasteAt has to start on a row of the same parity.
  gPasteBuffer.OddY = (s.AnchorY % 2) != 0 ? 1 : 0;
  ClipboardMessage(gPasteBuffer.OddY == 1 ? "Y hex was ODD - can only paste to an ODD Y hex\n"
                                          : "Y hex was EVEN - can only paste to an EVEN Y hex\n");
  return 1;
}

std::uint8_t PasteAt(std::int16_t x, std::int16_t y) {
  if (gPasteBuffer.Valid == 0) return 0;
  const bool odd = (y % 2) != 0;
  // A copy from an odd row aimed at row 10 goes to row 11. One step is enough to match the parity,
  // and it shifts the whole paste down by one row.
  if (odd != (gPasteBuffer.OddY == 1)) {
    y = static_cast<std::int16_t>(y + 1);
    ClipboardMessage("Y hex was out of synch - Target Y incremented\n");
  }
  const MapStateRec& c = gPasteBuffer.Copy;
  const int width = std::clamp<int>(c.Width, 0, kMapWidthMax);
  const int height = std::clamp<int>(c.Height, 0, kMapHeightMax);
  for (int bx = 0; bx < width; ++bx) {
    for (int by = 0; by < height; ++by) {
      const int tx = x + bx, ty = y + by;
      // The part of the paste that hangs over the map's edge is dropped.
      if (OnMap(tx, ty)) CopyHex(&c, bx, by, nullptr, tx, ty);
      // The target's old damage objects are not replaced by the copy, so they are removed after
      // it. Off the map the call returns without effect.
      RemoveDamageAtHex(static_cast<std::int16_t>(tx), static_cast<std::int16_t>(ty));
    }
  }
  // Edge blends and the border depend on neighbouring hexes too, so they are rebuilt once the
  // whole rectangle is in place.
  RebuildTerrainEdges();
  ResetMapBorder();
  RebuildBuildingFlags();
  UpdateRoadAndRailGraphics();
  return 1;
}

void ClearDamageMarkFlag(std::int16_t x, std::int16_t y, std::int16_t object) {
  if (!OnMap(x, y) || object < 0 || object >= kMaxLocs) return;
  // Clears the rough flag only for an object whose sprite lies in the damage range; other objects
  // leave the hex's flag alone. The object's position is not read, so RemoveDamageAtHex can call
  // this after taking the object off the map.
  const int sprite = gLoc[object].Sprite;
  if (sprite >= kFirstDamageSprite && sprite <= kLastDamageSprite) {
    gBlock[x][y].HexFlags &= ~hexflag::kRough;
  }
}

std::uint8_t RemoveDamageAtHex(std::int16_t x, std::int16_t y) {
  if (!OnMap(x, y)) return 0;
  gBlock[x][y].HexFlags &= ~std::uint32_t{0x2000};
  std::uint8_t removed = 0;
  // Searches to the end of the table instead of stopping at the first match, since several objects
  // can share a hex. Records below kFirstDamageObject are left alone.
  for (int n = kFirstDamageObject; n < kMaxLocs; ++n) {
    if (gLoc[n].X != x || gLoc[n].Y != y) continue;
    gLoc[n].X = -1;
    gLoc[n].Y = -1;
    removed = 1;
    gSmoke[x][y] = -1;
    gBlock[x][y].SmokeLevel = 0;
    ClearDamageMarkFlag(x, y, static_cast<std::int16_t>(n));
  }
  return removed;
}

void ResetHexToBaseTerrain(std::int16_t x, std::int16_t y) {
  if (!OnMap(x, y)) return;
  SetBaseTerrain(gTerrain, gTerId, x, y);
  gRiver[x][y] = gRoad[x][y] = gPaved[x][y] = gField[x][y] = gSmoke[x][y] = -1;
  BlockRec& b = gBlock[x][y];
  b.GroundHeight = b.Density = b.ObstacleHeight = 0;
  b.SmokeLevel = 0;
  b.Shade = 0;
  b.HexFlags = 0;
  b.MapLabel = 0;
  // Comes last and takes the damage objects off the hex as well, so that none is left standing on
  // the bare ground.
  RemoveDamageAtHex(x, y);
}

void RemoveDamageInSelection() {
  if (gSelection.ZoneMarked != 1) return;
  NormaliseSelection();
  ForEachSelectedHex([](int x, int y) {
    RemoveDamageAtHex(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
  });
  RebuildBuildingFlags();
}

void RemoveAllDamageFromMap() {
  char text[64];
  for (int x = 0; x < gMaxX; ++x) {
    for (int y = 0; y < gMaxY; ++y) {
      std::snprintf(text, sizeof text, "Checking hex %3.3d,%3.3d", x, y);
      ProgressLine(text);
      RemoveDamageAtHex(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    }
  }
  // Goes further than the pass over the hexes: every record from 1000 on is emptied, wherever it
  // stands, including those below kFirstDamageObject.
  for (int n = 1000; n < kMaxLocs; ++n) {
    // The progress text is renewed at every tenth record only.
    if (n % 10 == 0) {
      std::snprintf(text, sizeof text, "Checking for surplus trenches %5.5d of %5.5d", n - 1000,
                    31000);
      ProgressLine(text);
    }
    gLoc[n].X = -1;
    gLoc[n].StackPlace = 0;
    gLoc[n].StackCount = 1;
  }
  RebuildTerrainEdges();
  ResetMapBorder();
  RebuildBuildingFlags();
  UpdateRoadAndRailGraphics();
  ShowEditorMessage("Task completed!", 2, 2, 12, 2000);
}

void ClearTerrainInSelection() {
  if (gSelection.ZoneMarked != 1) return;
  NormaliseSelection();
  ForEachSelectedHex([](int x, int y) {
    BlockRec& b = gBlock[x][y];
    b.HexFlags = 0;
    // The cleared ground gets a height of 0, 1 or 2 by lot, where a cut hex gets 0. Shade is not
    // touched, so the zone stays visible after the clearing.
    b.GroundHeight = static_cast<std::int16_t>(RandomBelow(3));
    b.ObstacleHeight = b.Density = 0;
    b.SmokeLevel = 0;
    gSmoke[x][y] = gRoad[x][y] = gRiver[x][y] = gPaved[x][y] = gField[x][y] = -1;
    SetBaseTerrain(gTerrain, gTerId, x, y);
    for (int n = kFirstDamageObject; n < kMaxLocs; ++n) {
      // An X of -1 is enough to take the object off the map, since no map hex has that column.
      if (gLoc[n].X == x && gLoc[n].Y == y) gLoc[n].X = -1;
    }
  });
  RebuildTerrainEdges();
  ResetMapBorder();
  RebuildBuildingFlags();
}
