// Settlements: city blocks on a street grid, villages along the roads, multi-hex buildings and
// single houses, town ground between them, and the building flags derived from the graphics.
#include <algorithm>
#include <cstring>

#include "game/data/battle_regions.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/random.hpp"
#include "game/data/terrain_edges.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/mapgen/map_passes.hpp"
#include "game/mapgen/painters.hpp"
#include "game/shell/preferences_screen.hpp"

namespace {

using namespace hexflag;

// Builds the settlements and keeps hex flags in step with building graphics. LayCityBlocks chooses
// centres and BuildCityGrid lays streets there, filling the gaps through PlaceBuildingAtHex and
// LayTownGround. The grid also marks its square in gCityMark, which LayVillages reads to keep its
// searched centres out of cities, so the blocks have to be laid first. The gPaved layer holds both
// road pieces and building graphics, and RebuildBuildingFlags works back from those graphics to
// flags, obstacles and heights. This table gives the building kind of each footprint row: rows 0
// to 8 are kind 2, the wooden ones.
constexpr std::uint8_t kBuildingKind[56] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
                                            3, 3, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4,
                                            4, 5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6};

// Footprints: three rows (dy 0..2) of four cells (dx 0..3).
constexpr const char* kFootprint[56] = {
    "000001100000", "000001100000", "110001100000", "000001100110", "000001100000", "010001100100",
    "110001100000", "110001100000", "110001000000", "010001100100", "111001100000", "110000000000",
    "111001100000", "010001100100", "000001100000", "010001100100", "110001100000", "100001000000",
    "010001000000", "110011101100", "010011101110", "111001110100", "010011111110", "110001101110",
    "000001100000", "000001101100", "100001100000", "010001100100", "011001110110", "111011111110",
    "010001101110", "111011111110", "111001101110", "111011111110", "100011111111", "110011111000",
    "010001100100", "111111101110", "111011111110", "111011110000", "110001100000", "110001101100",
    "111001101110", "111011111110", "111011111110", "111011101110", "111011111110", "110001100000",
    "111001101110", "000011101100", "110011001100", "111011101110", "110001101100", "011011111110",
    "111011111110", "110011101100"};

// The rebuild's twin table: the same rows with a few differences, and four single-hex rows.
const char* RebuildFootprint(int row) {
  switch (row) {
    case 6:
      return "110001110000";
    case 12:
      return "000001100000";
    case 16:
      return "110001000000";
    case 17:
      return "000001101110";
    case 19:
      return "110011100000";
    case 21:
      return "110001110000";
    case 23:
      return "110011101100";
    default:
      // Row 59, which RebuildBuildingFlags uses for single houses, ends here and covers just its
      // own hex. Testing for 56 and above first keeps the kFootprint index in range.
      return row >= 56 ? "100000000000" : kFootprint[row];
  }
}

int RB(int n) {
  return RandomBelow(static_cast<std::int16_t>(n));
}

bool IsRefusedKind(int x, int y) {
  const int k = gTerId[x][y];
  return k == 10 || k == 30 || k == 333 || k == 431 || k == 40 || IsRoughHex(x, y) ||
         IsSoftGroundHex(x, y);
}

std::int16_t SetGraphic(int set, int frame) {
  // RebuildBuildingFlags undoes this with / 250 and % 250: set 27, frame 11 is 6761.
  return static_cast<std::int16_t>(set * 250 + frame);
}

}  // namespace

// Tests a square reaching r + 1 hexes each way, so r = 15 covers 33 by 33. Hexes outside the play
// area are skipped and cannot make the result false.
bool IsAreaDry(int x, int y, int r) {
  for (int hx = x - (r + 1); hx <= x + r + 1; ++hx) {
    for (int hy = y - (r + 1); hy <= y + r + 1; ++hy) {
      if (IsOutsidePlayArea(hx, hy)) continue;
      if (gBlock[hx][hy].GroundHeight < 0) return false;
    }
  }
  return true;
}

// Each pass makes up to u + 1 blocks, and nothing is built for u below 5. With u = 5 on a small
// map, three blocks go to objectives 0, 7 and 14 and three to searched centres. On a large map the
// objectives wait for the second pass.
void LayCityBlocks(int u) {
  if (u < 5) return;
  const int passes = gMaxX > 120 || gMaxY > 120 ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    const bool last = pass == passes - 1;
    for (int block = 0; block <= u; ++block) {
      int cx = 0;
      int cy = 0;
      int radius = 0;
      if (last && block < 3) {
        const int objective = block * 7;
        cx = gScenario.ObjectiveX[objective];
        cy = gScenario.ObjectiveY[objective];
        radius = RandomBelow(5) + 15;
        // An objective not placed yet gives no block.
        if (cx < 1 || cx > gMaxX - 2 || cy < 1 || cy > gMaxY - 2) continue;
      } else {
        bool found = false;
        // The search ends once a candidate's centre carries a paved graphic; a map without one
        // gets no further block after a bounded number of tries.
        for (int tries = 0; tries < 2000; ++tries) {
          int x = RB(gMaxX);
          int y = RB(gMaxY);
          // At u = 5 the first 80 tries lean towards fixed columns or rows, mostly near an edge;
          // later tries use the plain random position.
          if (u < 6 && tries < 80) {
            if (RandomBelow(99) < 25) {
              x = 2;
            } else if (RandomBelow(99) < 30) {
              x = gMaxX - 3;
            } else if (RandomBelow(99) < 35) {
              y = 1;
            } else if (RandomBelow(99) < 40) {
              y = static_cast<int>(gMaxY * 0.78);
            }
          }
          radius = RandomBelow(5) + 15;
          // Rounding down to a multiple of ten puts the centre on a crossing of the street grid:
          // 57 becomes 50.
          cx = x / 10 * 10;
          cy = y / 10 * 10;
          const bool dry = IsAreaDry(cx, cy, radius);
          if (gPaved[cx][cy] == -1) continue;
          // Wet surroundings are refused for the first 99 tries only, so a map with much water can
          // still get its blocks.
          if (!dry && tries < 99) continue;
          found = true;
          break;
        }
        if (!found) continue;
      }
      const int cell = SectorCell(kRoadSectorBase, cx, cy, 10);
      if (cell >= 0) gSectorGrid[cell] = 3;
      BuildCityGrid(cx, cy, radius);
    }
  }
}

void BuildCityGrid(int x, int y, int r) {
  // k is the multi-hex building kind for the whole grid. Kind 0 needs gBigCityFlag and clears it,
  // so one setting of the flag gives at most one such grid.
  int k = 2;
  if (RandomBelow(99) < 10) {
    k = 1;
  } else if (RandomBelow(99) < 33) {
    k = 3;
  }
  if (gBigCityFlag != 0 && RandomBelow(99) < 50) {
    k = 0;
    gBigCityFlag = 0;
  }
  auto inner = [](int i, int j) { return i >= 1 && j >= 1 && i <= gMaxX - 2 && j <= gMaxY - 2; };
  for (int i = x - r; i <= x + r; ++i) {
    for (int j = y - r; j <= y + r; ++j) {
      if (inner(i, j)) gCityMark[i][j] = 1;
      const bool street = i % 10 == 0 || j % 10 == 0;
      if (!street || IsOutsidePlayArea(i, j)) {
        // Inside the blocks only odd rows are tried as anchors; PlaceBuildingAtHex then refuses
        // those without enough room.
        if (inner(i, j) && j % 2 == 1) PlaceBuildingAtHex(i, j, k);
        continue;
      }
      BlockRec& b = gBlock[i][j];
      const bool jStreet = j % 10 == 0;
      if ((b.HexFlags & (kStream | kRail | kWater)) == 0 && gTerId[i][j] != 431) {
        b.ObstacleHeight = 0;
        b.Density = 0;
        b.HexFlags = 0;
        gRoad[i][j] = -1;
        // Building graphics and the -2 marks of covered hexes go, while real road pieces stay to
        // be joined with the new street.
        if (gPaved[i][j] < -1 || (gPaved[i][j] >= 0 && ClassifyBuildingGraphic(i, j) != 0)) {
          gPaved[i][j] = -1;
        }
        int code = 1012;
        if (!(i % 10 == 0 && jStreet)) code = jStreet ? 988 : (j % 2 == 0 ? 1006 : 1007);
        // The old paved piece moves down to gRoad and the new one goes on top, so
        // CombineRoadPiecesAtHex can merge the two. gField holds the gRoad value meanwhile, so it
        // must be filled before gRoad is overwritten.
        gField[i][j] = gRoad[i][j];
        gRoad[i][j] = gPaved[i][j];
        gPaved[i][j] = static_cast<std::int16_t>(GetSet24Sprite(code));
        CombineRoadPiecesAtHex(i, j);
        gRoad[i][j] = gField[i][j];
        gField[i][j] = -1;
        b.HexFlags |= kPaved;
        LayTownGround(i, j);
        for (int d = 0; d < 6; ++d) {
          int nx = 0;
          int ny = 0;
          StepHex(d, 1, i, j, &nx, &ny);
          if (!IsOutsidePlayArea(nx, ny) && RandomBelow(99) < 25) LayTownGround(nx, ny);
        }
      } else if ((b.HexFlags & kWater) != 0 && i > x - r && i < x + r && j > y - r && j < y + r &&
                 gPaved[i][j] == -1) {
        const auto bridge =
            static_cast<std::int16_t>(GetSet24Sprite(jStreet ? 1026 : (j % 2 == 0 ? 1030 : 1031)));
        if (gPaved[i][j] == -1 || gPaved[i][j] == bridge) {
          gPaved[i][j] = bridge;
        } else if (gRoad[i][j] == -1 || gRoad[i][j] == bridge) {
          gRoad[i][j] = bridge;
        } else {
          gField[i][j] = gRoad[i][j];
          gRoad[i][j] = bridge;
        }
        b.HexFlags |= kStoneBridge;
      }
    }
  }
  UpdateRoadAndRailGraphics();
  if (k == 0) return;
  for (int i = std::max(x - r, 1); i <= std::min(x + r, gMaxX - 2); ++i) {
    for (int j = std::max(y - r, 1); j <= std::min(y + r, gMaxY - 2); ++j) {
      // Adding 7 turns the multi-hex kinds 1, 2 and 3 into the single-house kinds 8, 9 and 10.
      // Kind 0 has already returned.
      if (gRoad[i][j] == -1 && RandomBelow(99) < 15) PlaceBuildingAtHex(i, j, k + 7);
    }
  }
}

void LayVillages(int u) {
  if (u <= 0) return;
  const int count = u * RandomFromOne(6);
  for (int village = 0; village < count; ++village) {
    int cx = 0;
    int cy = 0;
    if (village == 0 && u < 4) {
      cx = gScenario.ObjectiveX[0];
      cy = gScenario.ObjectiveY[0];
    } else {
      // Looks for a road hex outside the city squares. If all 251 draws fail, the last position is
      // used as it stands, so the map test further down is still needed.
      for (int draws = 0; draws < 251; ++draws) {
        cx = RB(gMaxX - 2) + 2;
        cy = RB(gMaxY - 2) + 2;
        if (!IsOnMap(cx, cy)) continue;
        if ((gRoad[cx][cy] != -1 || gPaved[cx][cy] != -1) && gCityMark[cx][cy] != 1) break;
      }
    }
    for (int x = cx - 2; x <= cx + 2; ++x) {
      for (int y = cy - 2; y <= cy + 2; ++y) {
        if (x <= 1 || x >= gMaxX - 2 || y <= 1 || y >= gMaxY - 2) continue;
        // With u = 3, each of the 25 hexes has 4 chances in 15 of a house; from u = 14 every hex
        // is tried.
        if (RandomBelow(15) < u + 1) PlaceBuildingAtHex(x, y, 7);
      }
    }
    if (!IsOnMap(cx, cy) || gPaved[cx][cy] == -1) continue;
    for (int x = cx - 1; x <= cx + 1; ++x) {
      for (int y = cy - 1; y <= cy + 1; ++y) {
        if (x <= 1 || x >= gMaxX - 2 || y <= 1 || y >= gMaxY - 2) continue;
        if (RandomBelow(5) < u + 1) LayTownGround(x, y);
      }
    }
  }
}

// Kinds 0 to 6 are multi-hex buildings anchored at (x, y), and 7 to 10 are single houses.
// Unsuitable sites are refused silently, before any hex is changed. gHouseSizeMode 2 skips most
// site tests, but rail still refuses.
void PlaceBuildingAtHex(int x, int y, int kind) {
  if (!IsOnMap(x, y) || kind < 0 || kind > 10) return;
  BlockRec& b = gBlock[x][y];
  if ((b.HexFlags & kRail) != 0) return;
  const bool single = kind >= 7;
  if (single && gEditorMode == 0 && gHouseSizeMode == 0) {
    if ((b.HexFlags & (kRoad | kPaved | kRail)) != 0 || gTerId[x][y] == 40 || gTerId[x][y] == 431 ||
        gPaved[x][y] != -1 || gRoad[x][y] != -1) {
      return;
    }
  }
  if (gHouseSizeMode != 2) {
    // Multi-hex buildings set densities of 110 and up, so this limit keeps new ones off them. A
    // building flag with no graphic in gPaved also refuses.
    if (gField[x][y] != -1 || gRiver[x][y] != -1 || b.Density >= 110 ||
        (b.HexFlags & (kRoad | kPaved | kRail)) != 0 ||
        ((b.HexFlags & kBuilding) != 0 && gPaved[x][y] == -1) || IsRefusedKind(x, y)) {
      return;
    }
  }
  // Must come before the type is read below: in mode 0 a locked type is dropped and the type is
  // always drawn.
  if (gHouseSizeMode == 0) gLockedHouseType = -1;
  if (!single) {
    for (int i = x - 2; i <= x + 4; ++i) {
      for (int j = y - 2; j <= y + 4; ++j) {
        if (IsOnMap(i, j) && (gBlock[i][j].HexFlags & kRail) != 0) return;
      }
    }
    if (gHouseSizeMode != 2) {
      // Checks a margin of one hex before the anchor and two after it. A coordinate ending in 9
      // lies beside a street line, so x = 17 fails because it reaches 19, while x = 16 reaches
      // only 18.
      for (int i = x - 1; i <= x + 2; ++i) {
        for (int j = y - 1; j <= y + 2; ++j) {
          if (!IsOnMap(i, j)) return;
          const BlockRec& h = gBlock[i][j];
          if (gRoad[i][j] != -1 || gPaved[i][j] != -1 || gField[i][j] != -1 || gRiver[i][j] != -1 ||
              i % 10 == 9 || j % 10 == 9 || h.Density >= 110 ||
              (h.HexFlags & (kBuilding | kRail)) != 0 || IsRefusedKind(i, j)) {
            return;
          }
        }
      }
    }
    int index = gLockedHouseType;
    if (index < 0 || index >= 56) {
      for (int draws = 0; draws < 1000; ++draws) {
        index = RandomBelow(56);
        gLastHouseType = static_cast<std::int16_t>(index);
        const int k = kBuildingKind[index];
        // Kind 1 accepts every row that is not kind 2, 47 of the 56; other kinds need an exact
        // match.
        if (k == kind || (kind == 1 && k != 2)) break;
      }
    }
    // Material follows the row and not the requested kind, because a locked type may be of another
    // kind.
    const bool wooden = index <= 8;
    const int stampKind = wooden ? 2 : kind;
    gPaved[x][y] = wooden ? SetGraphic(26, index) : SetGraphic(27, index - 9);
    // The anchor is marked even when its own cell is empty, as in row 0, which covers only (x + 1,
    // y + 1) and (x + 2, y + 1).
    b.Density = 110;
    gRoad[x][y] = -1;
    const char* cells = kFootprint[index];
    for (int c = 0; c < 12; ++c) {
      if (cells[c] != '1') continue;
      const int dx = c % 4;
      const int dy = c / 4;
      const int i = x + dx;
      const int j = y + dy;
      if (!IsOnMap(i, j)) continue;
      BlockRec& h = gBlock[i][j];
      h.HexFlags |= wooden ? kWooden : kStone;
      h.ObstacleHeight = static_cast<std::int16_t>(h.ObstacleHeight + RandomBelow(6) -
                                                   RandomBelow(6) + (wooden ? 15 : 20));
      int raise = 12;
      if (stampKind == 1) raise = 13;
      if (stampKind == 3) raise = 11;
      if (stampKind == 2) raise = 10;
      h.GroundHeight = static_cast<std::int16_t>(h.GroundHeight + raise);
      // Records the cell's place in the footprint: dx 2, dy 1 gives 122. The result is never below
      // 110, the limit the site tests use.
      h.Density = static_cast<std::int16_t>(dx + 110 + 10 * dy);
      gRoad[i][j] = gField[i][j] = -1;
      // -2 marks a covered hex that has no graphic of its own. The anchor's graphic is not -1 and
      // therefore survives.
      if (gPaved[i][j] == -1) gPaved[i][j] = -2;
    }
    if (gHouseSizeMode == 0) {
      const int tx = x + RandomBelow(3) - 1;
      const int ty = y + RandomBelow(3) - 1;
      if (!IsOutsidePlayArea(tx, ty)) LayTownGround(tx, ty);
      for (int d = 0; d < 6; ++d) {
        int nx = 0;
        int ny = 0;
        StepHex(d, 1, tx, ty, &nx, &ny);
        if (!IsOutsidePlayArea(nx, ny)) LayTownGround(nx, ny);
      }
    }
    return;
  }
  // Frames 0 to 29 are stone and 30 to 99 wooden. Kinds 7 and 10 follow the settlement: size 1
  // draws 25 to 94, so mostly wood, while large ones draw stone first and sometimes redraw as
  // wood.
  int v = 0;
  if (kind == 8) {
    v = RandomBelow(30);
  } else if (kind == 9) {
    v = RandomBelow(70) + 30;
  } else if (gSettlementSize == 1) {
    v = RandomBelow(70) + 25;
  } else if (gBigCityFlag != 0 || gSettlementSize >= 5) {
    v = RandomBelow(30);
    if (RandomBelow(99) > 80 || (gScenario.TerrainTheme == 3 && RandomBelow(99) > 66)) {
      v = RandomBelow(70) + 30;
    }
  } else {
    v = RandomBelow(99);
  }
  if (gLockedHouseType >= 0 && gLockedHouseType < 100) v = gLockedHouseType;
  gLastHouseType = static_cast<std::int16_t>(v);
  gPaved[x][y] = gDesertBuildings != 0 ? static_cast<std::int16_t>(6250 + v) : SetGraphic(29, v);
  b.ObstacleHeight =
      static_cast<std::int16_t>(b.ObstacleHeight + RandomBelow(4) - RandomBelow(4) + 10);
  // Stays below the limit of 110, so unlike a multi-hex building a single house does not block its
  // hex by density.
  b.Density = 100;
  gRoad[x][y] = gField[x][y] = -1;
  if (v > 29) {
    b.HexFlags |= kWooden;
    gTerId[x][y] = 45;
  } else {
    b.HexFlags |= kStone;
    gTerId[x][y] = 46;
  }
}

// Replaces all flags and levels the hex to height 0. A building flag is lost too, but its graphic
// stays in gPaved, from which RebuildBuildingFlags can set the flag again.
void LayTownGround(int x, int y) {
  if (!IsOnMap(x, y)) return;
  BlockRec& b = gBlock[x][y];
  // A bridge is kept too: town ground over it would cut the road it carries.
  if (gRiver[x][y] != -1 || (b.HexFlags & (kRoad | kPaved | kRail | kBridge)) != 0) return;
  int kind = gYardKind;
  if (gBigCityFlag == 0 && (gJungle != 0 || gArid != 0 || gSavannah != 0)) kind = 450;
  SetGroundKind(x, y, kind);
  b.HexFlags = kTownGround;
  b.GroundHeight = 0;
}

// The first pass stamps each building graphic's footprint into a grid, 1 for wooden and 2 for
// stone; the second brings flags and heights into line with it. If the grid cannot be allocated,
// nothing changes.
void RebuildBuildingFlags() {
  auto* grid = static_cast<unsigned char*>(PoolCalloc(kMapWidthMax * kMapHeightMax, 2));
  if (grid == nullptr) return;
  // The pool's blocks carry no alignment promise: the 16-bit cells are copied in and out.
  auto at = [grid](int x, int y) {
    std::int16_t value = 0;
    std::memcpy(&value, grid + 2 * (x * kMapHeightMax + y), 2);
    return value;
  };
  auto put = [grid](int x, int y, int value) {
    const auto v = static_cast<std::int16_t>(value);
    std::memcpy(grid + 2 * (x * kMapHeightMax + y), &v, 2);
  };
  for (int x = 0; x < gMaxX; ++x) {
    for (int y = 0; y < gMaxY; ++y) {
      const int g = gPaved[x][y];
      if (g < 0) continue;
      const int set = g / 250;
      const int frame = g % 250;
      int row = -1;
      int cls = 0;
      // Reverses the frame shift made at placing, where rows from 9 up are stored in set 27 as row
      // - 9.
      if (set == 27 && frame + 9 < 56) {
        row = frame + 9;
        cls = 2;
      } else if (set == 26 && frame <= 8) {
        row = frame;
        cls = 1;
      } else if (set == 29 || (g >= 6250 && g <= 6499)) {
        // Single houses: frames 0..29 are stone, 30 and above wooden, as they are placed.
        row = 59;
        cls = frame <= 29 ? 2 : 1;
      }
      if (row < 0) continue;
      const char* cells = RebuildFootprint(row);
      for (int c = 0; c < 12; ++c) {
        if (cells[c] != '1') continue;
        // On even rows the middle line of the footprint lies one column further left: cell 5 of a
        // building at (10, 4) is (10, 5), but at (10, 3) it is (11, 4).
        const int s = (c >= 4 && c <= 7 && y % 2 == 0) ? -1 : 0;
        const int cx = x + c % 4 + s;
        const int cy = y + c / 4;
        // The first building to claim a hex keeps it; a later overlapping footprint does not
        // change the class.
        if (IsOutsidePlayArea(cx, cy) || at(cx, cy) != 0) continue;
        put(cx, cy, cls);
      }
    }
  }
  for (int x = 0; x < gMaxX; ++x) {
    for (int y = 0; y < gMaxY; ++y) {
      BlockRec& b = gBlock[x][y];
      const int cls = at(x, y);
      bool handled = false;
      // A rough hex counts as having no building even under a footprint, so its building flags are
      // removed.
      if (cls == 0 || (b.HexFlags & kRough) != 0) {
        if ((b.HexFlags & kBuilding) != 0) {
          b.HexFlags &= ~kBuilding;
          b.ObstacleHeight = 0;
          b.Density = 0;
          handled = true;
        }
      } else {
        // Hexes already flagged keep their obstacle and density; only newly flagged ones get fresh
        // values.
        if ((b.HexFlags & kBuilding) == 0) {
          if (cls == 1) {
            b.HexFlags |= kWooden;
            b.ObstacleHeight = static_cast<std::int16_t>(RandomBelow(5) + 14);
          } else {
            b.HexFlags |= kStone;
            b.ObstacleHeight = 20;
          }
          b.Density = 110;
        }
        handled = true;
      }
      if (handled) {
        int sum = 0;
        int count = 0;
        for (int d = 0; d < 6; ++d) {
          int nx = 0;
          int ny = 0;
          StepHex(d, 1, x, y, &nx, &ny);
          // Averages only neighbours with no building class, so the raised heights of building
          // hexes stay out of it. Neighbours at 10, 10 and 14 give 34 / 3 = 11, and no usable
          // neighbour gives 0.
          if (IsOutsidePlayArea(nx, ny) || at(nx, ny) != 0) continue;
          sum += gBlock[nx][ny].GroundHeight;
          ++count;
        }
        b.GroundHeight = static_cast<std::int16_t>(count > 0 ? sum / count : 0);
        // Clearing the class lets hexes visited later use this one's new height, so the result
        // depends on the scan order.
        put(x, y, 0);
      }
      // A hex flagged both wooden and stone, as overlapping footprints can leave it, ends up as
      // stone.
      if ((b.HexFlags & kBuilding) == kBuilding) b.HexFlags &= ~kWooden;
    }
  }
  PoolFree(grid);
}
