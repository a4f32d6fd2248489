// Ground cover: random walks of grass, lakes, marsh and mud; fields with their tree lines;
// orchards and woods with their leaf litter.
#include <algorithm>

#include "game/data/battle_regions.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/random.hpp"
#include "game/data/terrain_kinds.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/mapgen/map_passes.hpp"
#include "game/mapgen/painters.hpp"

namespace {

using namespace hexflag;

// Scatters vegetation, water, mud and crops over the map arrays by random walks and random
// patches. Grass, lake and marsh walks share Walk and differ in painter; fields and orchards find
// their spot through PlacePatch, while woods take centres on a grid ten hexes wide. LayFields
// starts tree lines around a field, and LayWoods lays litter under its trees. Several passes read
// what is already in gField, gRoad, gPaved and the hex flags to decide where they may paint, so
// the order of passes shapes the map.
int RB(int n) {
  return RandomBelow(static_cast<std::int16_t>(n));
}

bool IsJungleMap() {
  return gJungle != 0 || gScenario.TerrainTheme == 3;
}

// The tree kinds of woods (`woods` true) and of tree lines and roadside trees.
int TreeKind(bool woods) {
  const int season = gScenario.TerrainSeason;
  const int m = gScenario.BattleMonth;
  // Savannah and arid maps override the season, so they are tested first. The woods argument makes
  // a difference in season 0 off the jungle maps and nowhere else.
  if (gSavannah != 0 || gArid != 0) return 17;
  if (season == 2) return m >= 3 && m <= 11 ? 382 : 52;
  if (season == 1 && !IsJungleMap()) {
    if (m <= 3 || m >= 11) return 382;
    if (m == 10) return 516;
  }
  if (IsJungleMap()) return 53;
  if (season == 0) return woods ? 53 : 17;
  return 17;
}

void PlantTree(int x, int y, int kind) {
  const TerrainKindRec& row = gTerrainKind[kind];
  // A field value is the set times 250 plus a variant, so variant 3 of set 2 is 503. Nothing is
  // checked here; callers must pass a hex that lies on the map and may take a tree.
  gField[x][y] = static_cast<std::int16_t>(RandomBelow(row.variants) + row.set * 250);
  BlockRec& b = gBlock[x][y];
  b.ObstacleHeight = static_cast<std::int16_t>(RandomBelow(22) + 8);
  b.Density = static_cast<std::int16_t>(RandomBelow(12) + 25);
  b.HexFlags |= kTrees;
}

using Painter = void (*)(int x, int y);

// Twenty walks of `level` steps; `paintFirst` paints before each step, else after it.
void Walk(int level, Painter paint, bool paintFirst) {
  for (int walk = 0; walk < 20; ++walk) {
    int x = RB(gMaxX - 8) + 4;
    int y = RB(gMaxY - 8) + 4;
    // b is the heading of the whole walk. A step takes b or a direction next to it, so the walk
    // wanders yet keeps going one way. The bounds are tested before the step, so a painter that
    // runs after it can be handed a border hex.
    const int b = RandomBelow(6);
    for (int steps = 0; x > 0 && x < gMaxX - 1 && y > 0 && y < gMaxY - 1 && steps < level;
         ++steps) {
      if (paintFirst) paint(x, y);
      StepHex(WrapDirection(b + RandomBelow(3) - 1), 1, x, y, &x, &y);
      if (!paintFirst) paint(x, y);
    }
  }
}

// A random hex free for a patch of half size r; false when `blocks` ran out first (every 100
// failed tries use up one).
bool PlacePatch(int r, int& block, int blocks, int& x, int& y) {
  for (int failed = 1;; ++failed) {
    x = RB(gMaxX);
    y = RB(gMaxY);
    if (IsAreaFreeForFeature(x, y, r)) return true;
    // block is the caller's own loop counter, so a crowded map shortens that loop instead of
    // hanging it. On false, x and y hold a refused spot and the caller must stop.
    if (failed % 100 == 0 && ++block >= blocks) return false;
  }
}

bool InMonths(int m, int first, int last) {
  return m >= first && m <= last;
}

}  // namespace

void LayGrassWalks(int level) {
  Walk(level, PaintHighGrassHex, true);
}
void LayGrassPatchWalks(int level) {
  Walk(level, PaintGrassPatchHex, true);
}
void LayLakeWalks(int level) {
  Walk(level, PaintLakeHex, false);
}
void LayMarshWalks(int level) {
  Walk(level, PaintSwampHex, false);
}

void LayMudClusters(int level) {
  if (level == 0) return;
  // Half the level, plus a step for each 20 rows above 100: level 10 on 160 rows gives 5 + 3 = 8.
  int length = level / 2;
  if (gMaxY > 100) length += (gMaxY - 100) / 20;
  for (int walk = 0; walk < 20; ++walk) {
    int x = RB(gMaxX - 8) + 4;
    int y = RB(gMaxY - 8) + 4;
    const int b = RandomBelow(6);
    for (int steps = 0; x > 0 && x < gMaxX - 1 && y > 0 && y < gMaxY - 1 && steps < length;
         ++steps) {
      PaintMudOrSandHex(x, y);
      StepHex(WrapDirection(b + RandomBelow(3) - 1), 1, x, y, &x, &y);
      PaintMudOrSandHex(x, y);
      const int c = RandomBelow(6);
      StepHex(c, 1, x, y, &x, &y);
      int dirs[5];
      int value = c;
      // The growing increments, reset to 0 past 5, pick an uneven set of neighbours: c 0 gives 1,
      // 3, 0, 4, 0, so directions 2 and 5 are passed over and the clump comes out ragged.
      for (int i = 0; i < 5; ++i) {
        value += i + 1;
        if (value > 5) value = 0;
        dirs[i] = value;
      }
      auto paintIn = [](int hx, int hy) {
        PaintMudOrSandHex(std::clamp(hx, 1, gMaxX - 1), std::clamp(hy, 1, gMaxY - 1));
      };
      paintIn(x, y);
      for (int d : dirs) {
        int nx = 0;
        int ny = 0;
        StepHex(d, 1, x, y, &nx, &ny);
        paintIn(nx, ny);
      }
    }
  }
}

bool IsAreaFreeForFeature(int x, int y, int r) {
  // Checks one hex more than the patch on each side, so r 3 covers a 9 by 9 square. Hexes off the
  // map are skipped, not refused, so a patch may hang over the edge.
  for (int hx = x - (r + 1); hx <= x + r + 1; ++hx) {
    for (int hy = y - (r + 1); hy <= y + r + 1; ++hy) {
      if (hx < 0 || hx >= gMaxX || hy < 1 || hy >= gMaxY) continue;
      if (gBlock[hx][hy].GroundHeight < 0 || gCityMark[hx][hy] == 1 || gField[hx][hy] != -1) {
        return false;
      }
    }
  }
  return true;
}

// a is the chance in 100 that a patch becomes high grass instead of a field. The first half
// settles the crop kind e and the number of patches o; the second half places them.
void LayFields(int a) {
  const int season = gScenario.TerrainSeason;
  const int m = gScenario.BattleMonth;
  if (gScenario.RegionId == 240 || season == 0) return;
  const bool jungle = IsJungleMap();
  int e = 9;
  if (InMonths(m, 8, 10) && RandomBelow(99) <= 66) e = 55;
  if (!jungle) {
    if (InMonths(m, 1, 4) || InMonths(m, 10, 12)) e = 301;
  } else {
    e = gGrassInJungle != 0 ? 9 : 230;
  }
  const int jungleCrop = e;
  int f = (season == 1 && !jungle && (m <= 3 || m >= 11)) ? 399 : 12;
  const int n = gFieldsLevel;
  const int h =
      n > 0 ? RandomFromOne(static_cast<std::int16_t>(n / 2)) + n / 2 + 2 : RandomFromOne(12) + 8;
  int l = h / 2;
  if (season == 2) {
    if (InMonths(m, 3, 11) && RandomBelow(99) < 40) {
      f = 153;
      e = 31;
    } else if (m == 12 || m <= 2) {
      l = h;
    } else {
      f = 399;
      e = 415;
    }
  } else {
    l = h;
  }
  // o caps the number of patches. With h 9, season 2 gives 8 in December, 4 from January to March
  // and 8 from April to November; the other seasons give 9 up to March and 18 after it.
  int o = 0;
  if (season == 2 && m == 12) {
    e = 317;
    f = 153;
    l /= 2;
    o = l * 2;
  } else if (season == 2 && m <= 2) {
    f = 153;
    e = 317;
    o = l / 2;
  } else {
    o = m <= 3 ? l : l * 2;
  }
  if (gPlainFields != 0) f = e = season == 2 ? 153 : 12;
  bool alternate = false;
  for (int block = 0; block < o; ++block) {
    const int t = RandomFromOne(2);
    int u = t + 2;
    int x = 0;
    int y = 0;
    if (!PlacePatch(u, block, o, x, y)) break;
    const bool field = RandomBelow(100) >= a;
    // PlacePatch checked the smaller size. A grass patch then grows by up to t + 2, so the tests
    // on each hex below are what keeps it off roads and water.
    if (!field) u += RandomBelow(static_cast<std::int16_t>(t + 3));
    // Traced before the field is painted, because TraceTreeLine stops at a hex whose gField is
    // already set.
    if (field && gTreeLevel > 0) LayFieldTreeLines(x, y, u);
    constexpr std::uint32_t kRefused =
        kStream | kWater | kSwamp | kRough | kBuilding | kRoad | kPaved | kBridge | kImpassable;
    for (int hx = x - u; hx <= x + u; ++hx) {
      for (int hy = y - u; hy <= y + u; ++hy) {
        if (hx < 1 || hy < 1 || hx > gMaxX - 2 || hy > gMaxY - 2) continue;
        BlockRec& b = gBlock[hx][hy];
        if (b.GroundHeight < 0) continue;
        // Grass patches are round with a frayed rim: a hex at distance u stays in about half the
        // time. Fields skip this test and fill the square.
        if (!field && HexDistance(hx, hy, x, y) + RandomBelow(2) > u) continue;
        if ((b.HexFlags & kRefused) != 0 || gTerId[hx][hy] == 431) continue;
        if (gRoad[hx][hy] != -1 || gPaved[hx][hy] != -1) continue;
        if (!field) {
          PaintHighGrassHex(hx, hy);
          PaintSeasonalGrassHex(hx, hy);
          continue;
        }
        PaintFieldHex(e, hx, hy);
        if (f != 153 && f != 31) b.HexFlags = kField;
        if ((b.HexFlags & kTrees) != 0) {
          gPaved[hx][hy] = gRoad[hx][hy] = gField[hx][hy] = -1;
          b.HexFlags = kField;
        }
      }
    }
    if (!field) continue;
    // e and alternate carry over to the next field. A crop of 55, 301 or 230 may give way to 9,
    // which sets alternate; later fields then draw for a change back.
    if (alternate) {
      if (InMonths(m, 7, 10) && RandomFromOne(4) == 2) e = 55;
      if (m == 3 || (InMonths(m, 4, 6) && RandomFromOne(8) == 2)) e = 301;
      if (InMonths(m, 8, 10) && RandomFromOne(8) == 2) {
        e = jungle ? jungleCrop : 301;
        alternate = false;
      }
    }
    if ((e == 55 && InMonths(m, 7, 10) && RandomFromOne(4) == 2) ||
        (e == 301 && (InMonths(m, 4, 6) || InMonths(m, 8, 10)) && RandomFromOne(8) == 2) ||
        (e == 230 && RandomFromOne(3) == 1)) {
      alternate = true;
      e = 9;
    }
  }
}

void LayFieldTreeLines(int x, int y, int r) {
  struct Try {
    int dx, dy, heading;
  };
  const Try tries[8] = {{-r, -r, 4}, {r, -r, 5}, {-r, 0, 3},  {r, 0, 0},
                        {r, r, 1},   {-r, r, 2}, {-r, -r, 0}, {-r, r, 0}};
  for (int i = 0; i < 8; ++i) {
    const int roll = i < 6 ? RandomBelow(10) : RandomBelow(8);
    if (roll < 2 * gTreeLevel) TraceTreeLine(x + tries[i].dx, y + tries[i].dy, tries[i].heading);
  }
}

void TraceTreeLine(int x, int y, int d) {
  const int kind = TreeKind(false);
  StepHex(d, 1, x, y, &x, &y);
  int count = 0;
  // Caps the line at 800 steps on a 100 by 100 map, so its random turns cannot keep it running for
  // good.
  for (int guard = 4 * (gMaxX + gMaxY); guard > 0; --guard) {
    if (IsOutsidePlayArea(x, y) || !IsOnMap(x, y)) break;
    if (gBlock[x][y].GroundHeight < 0 || gField[x][y] != -1 || gRiver[x][y] != -1 ||
        gRoad[x][y] != -1 || gPaved[x][y] != -1) {
      break;
    }
    ++count;
    if (RandomBelow(99) < 75) PlantTree(x, y, kind);
    if (count >= 10) {
      count = 0;
      d = WrapDirection(RandomBelow(99) < 50 ? d + 1 : d - 1);
    }
    StepHex(d, 1, x, y, &x, &y);
  }
}

void LayOrchards(int level) {
  if (level < 1) return;
  const int season = gScenario.TerrainSeason;
  const int m = gScenario.BattleMonth;
  int kind = 262;
  if (gSavannah != 0 || gArid != 0) {
    kind = 262;
  } else if (season == 2 || (season == 1 && !IsJungleMap() && (m <= 3 || m >= 11))) {
    kind = 263;
  } else if (season == 1 && !IsJungleMap() && m == 10) {
    kind = 517;
  }
  const int count = RandomFromOne(static_cast<std::int16_t>(level)) + 2;
  constexpr std::uint32_t kRefused =
      kStream | kWater | kSwamp | kBuilding | kRoad | kPaved | kBridge | kField | kTrees;
  for (int orchard = 0; orchard < count; ++orchard) {
    const int r = RandomFromOne(2) + 2;
    int x = 0;
    int y = 0;
    if (!PlacePatch(r, orchard, count, x, y)) break;
    // The spot was checked for r, but the orchard may reach twice that, so the hex tests below
    // decide what is planted.
    const int h = r + RandomBelow(static_cast<std::int16_t>(r + 1));
    for (int hx = x - h; hx <= x + h; ++hx) {
      for (int hy = y - h; hy <= y + h; ++hy) {
        if (hx < 1 || hy < 1 || hx > gMaxX - 2 || hy > gMaxY - 2) continue;
        if (HexDistance(hx, hy, x, y) + RandomBelow(2) > h) continue;
        BlockRec& b = gBlock[hx][hy];
        if (b.GroundHeight < 0 || (b.HexFlags & kRefused) != 0 || gTerId[hx][hy] == 431) continue;
        if (gRoad[hx][hy] != -1 || gPaved[hx][hy] != -1) continue;
        gField[hx][hy] = static_cast<std::int16_t>(gTerrainKind[kind].set * 250);
        b.ObstacleHeight = 6;
        b.Density = static_cast<std::int16_t>(RandomBelow(5) + 26);
        b.HexFlags |= kTrees;
      }
    }
  }
}

void LayWoods(int level) {
  int count = level;
  if (gScenario.TerrainSeason != 0) {
    // Level 3 with draws 1 and 2 gives 3 * 3 * 2 = 18 woods, or 36 when the urban level is 0.
    count = level * (RandomFromOne(3) + RandomFromOne(3)) * 2;
    if (gUrbanLevel == 0) count *= 2;
  }
  const int kind = TreeKind(true);
  for (int wood = 0; wood < count; ++wood) {
    int cx = 0;
    int cy = 0;
    for (int draws = 0; draws < 1000; ++draws) {
      // Centres snap to 5, 15, 25 and so on: a draw of 47 gives 45. After 1000 draws that hit
      // trees the last centre is used anyway.
      cx = RB(gMaxX) / 10 * 10 + 5;
      cy = RB(gMaxY) / 10 * 10 + 5;
      if (!IsOnMap(cx, cy) || (gBlock[cx][cy].HexFlags & kTrees) == 0) break;
    }
    const int t = RandomFromOne(4);
    const int v = t + 4;
    for (int x = cx - v; x <= cx + v; ++x) {
      for (int y = cy - v; y <= cy + v; ++y) {
        if (x < 1 || y < 1 || x > gMaxX - 2 || y > gMaxY - 2) continue;
        if (HexDistance(x, y, cx, cy) + RandomBelow(3) > v) continue;
        if (gRiver[x][y] != -1 || gRoad[x][y] != -1 || gPaved[x][y] != -1 || gField[x][y] != -1) {
          continue;
        }
        if ((gBlock[x][y].HexFlags & (kWater | kStream | kSwamp | kField)) != 0 ||
            gTerId[x][y] == 431) {
          continue;
        }
        // Leaves 3 in t + 5 hexes bare: half for t 1, a third for t 4, so larger woods are denser.
        if (RandomBelow(static_cast<std::int16_t>(t + 5)) <= 2) continue;
        // Must come before PlantTree: the litter zeroes the hex flags and would wipe the tree
        // flag.
        LayLeafLitter(x, y);
        PlantTree(x, y, kind);
      }
    }
  }
}

void LayLeafLitter(int x, int y) {
  if (!IsOnMap(x, y)) return;
  BlockRec& b = gBlock[x][y];
  if (b.GroundHeight < 0 || gRiver[x][y] != -1 || (b.HexFlags & (kRoad | kPaved)) != 0) return;
  // Ground is cut to its level of ten: height 34 gives c 3, and with the 518 row kind 521 and a
  // new height of 31.
  const int c = std::min(b.GroundHeight / 10, 15);
  const int season = gScenario.TerrainSeason;
  const int m = gScenario.BattleMonth;
  int kind = -1;
  if ((season == 1 && !IsJungleMap() && gArid == 0) ||
      (season == 2 && gArid == 0 && gScenario.TerrainTheme <= 2 && m >= 3)) {
    kind = 518 + c;
  } else if (season == 1 && gScenario.TerrainTheme == 3) {
    kind = 534 + c;
  }
  if (kind < 0) return;
  SetGroundKind(x, y, kind);
  b.HexFlags = 0;
  b.GroundHeight = static_cast<std::int16_t>(c * 10 + 1);
}
