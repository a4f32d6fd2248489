// The ground group of a map and the hex painters.
#include "game/mapgen/painters.hpp"

#include <algorithm>
#include <initializer_list>

#include "game/data/battle_regions.hpp"
#include "game/data/random.hpp"
#include "game/data/terrain_kinds.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/mapgen/map_passes.hpp"

namespace {

int Season() {
  return gScenario.TerrainSeason;
}
int Month() {
  return gScenario.BattleMonth;
}
int Theme() {
  return gScenario.TerrainTheme;
}
int Region() {
  return gScenario.RegionId;
}
bool IsIn(int value, std::initializer_list<int> list) {
  return std::find(list.begin(), list.end(), value) != list.end();
}
bool EarlyOrLateMonth() {
  return Month() <= 3 || Month() >= 11;
}

// The common part of the level-graded painters: ground row of `group` at the hex's level, the
// flag word, no smoke and no overlays. False (nothing done) for a hex below height 0.
bool PaintGraded(int x, int y, int group, std::uint32_t flags) {
  // A negative height marks a bed of water or swamp, which the graded painters leave alone.
  if (!IsOnMap(x, y) || gBlock[x][y].GroundHeight < 0) return false;
  SetGroundKind(x, y, GroundRow(group, HexLevel(x, y)));
  // The flags are replaced, not added to, so earlier marks such as trees or buildings go with the
  // overlays.
  gBlock[x][y].HexFlags = flags;
  ClearOverlays(x, y);
  return true;
}

void SetValues(int x, int y, int height, int obstacle, int density) {
  BlockRec& b = gBlock[x][y];
  b.GroundHeight = static_cast<std::int16_t>(height);
  b.ObstacleHeight = static_cast<std::int16_t>(obstacle);
  b.Density = static_cast<std::int16_t>(density);
}

// Height, obstacle and density of the sand-like painters: L x 10 + RandomBelow(2), 0, 0.
void PaintFlatGraded(int x, int y, int group, std::uint32_t flags) {
  // The level must be read before SetValues rewrites the height. Height 37 is level 3 and becomes
  // 30 or 31, so repainting keeps a hex on its level.
  const int level = HexLevel(x, y);
  if (!PaintGraded(x, y, group, flags)) return;
  const int height = level * 10 + RandomBelow(2);
  SetValues(x, y, height, 0, 0);
}

// Flattens the hex to height 0 whatever its level, but leaves HexFlags as they were.
void PaintCobbles(int x, int y, int kind) {
  if (!IsOnMap(x, y) || gBlock[x][y].GroundHeight < 0) return;
  SetGroundKind(x, y, kind);
  ClearOverlays(x, y);
  SetValues(x, y, 0, 0, 0);
  gYardKind = static_cast<std::int16_t>(kind);
}

}  // namespace

// The same eleven ids stand in ApplyDesertThemeByRegion and PaintHighGrassHex, so a change here
// does not reach those. PaintHillHex tests a shorter list, without 34, 72 and 174.
bool IsRedRoughRegion(int region) {
  return IsIn(region, {20, 34, 72, 145, 148, 153, 155, 159, 161, 171, 174});
}

// Later tests override earlier ones: in season 1 an arid map replaces a 383 chosen just before,
// and savannah wins last, whatever the group was.
void ApplySummerTheme() {
  if (gGroundGroup == 1) {
    if (Season() == 1 && Theme() < 3 && Month() >= 1 && Month() <= 3) gGroundGroup = 383;
    if (Season() == 1 && Theme() < 3 && gArid == 0 && (Month() == 11 || Month() == 12)) {
      gGroundGroup = 383;
    }
    if (Season() == 1 && gArid != 0) gGroundGroup = RandomBelow(99) >= 70 ? 534 : 450;
  }
  if (gSavannah != 0) gGroundGroup = 383;
}

// Acts only on group 36 and moves listed regions to another group, so a second call does nothing
// to a group already changed.
void ApplyDesertThemeByRegion() {
  if (gGroundGroup != 36) return;
  if (IsIn(Region(), {148, 153, 155, 171, 161, 145, 20, 34, 72, 159, 174})) {
    gGroundGroup = RandomBelow(99) >= 50 ? 534 : 334;
  } else if (IsIn(Region(), {140, 143, 146, 150, 151, 154, 162})) {
    gGroundGroup = 350;
  }
}

// Paints one hill hex, with a being the level minus one: for ground group 1, a = 2 gives row 4 and
// a = 3 gives row 57, just as GroundRow does for levels 3 and 4. The hex's GroundHeight is not
// written here, and ObstacleHeight and Density change only if the hex turns rough.
void PaintHillHex(int a, int x, int y, int d) {
  if (!IsOnMap(x, y)) return;
  const int g = gGroundGroup;
  SetGroundKind(x, y, g);
  gBlock[x][y].HexFlags = 0;
  // This group is used only for a up to 2; higher up the rough row follows the ground group.
  int rough = 5;
  if (Season() == 1) {
    rough = RandomBelow(99) > 49 ? 366 : 5;
  } else if (Season() == 2) {
    rough = 22;
  } else if (IsIn(Region(), {20, 145, 148, 153, 155, 159, 161, 171})) {
    rough = 434;
  } else {
    rough = RandomBelow(99) > 49 ? 366 : 32;
  }
  const bool sandy = IsIn(g, {36, 334, 350, 285});
  // The chance grows with a, d and gRoughLevel. With group 36, a = 9, d = 8 and level 50, h is 27
  // * 50 / 100 = 13; the sandy sum is 21, the step above 8 makes it 26 and the last sandy step 27.
  const int h = static_cast<std::uint16_t>((a + d + 10) * gRoughLevel / 100);
  int chance = sandy ? d + h : h;
  if (a < 4 || d < 6) chance /= 2;
  if (a > 8) chance += 5;
  if (a > 12) chance += d;
  if (sandy) chance += 1;
  // Caps the chance so that even the highest hills keep some plain ground.
  chance = std::min(chance, 70);
  int groundRow = 0;
  int roughRow = 0;
  std::uint32_t flags = 0;
  if (a <= 2) {
    groundRow = g + a + 1;
    roughRow = rough + a + 1;
  } else if (g == 1) {
    groundRow = 54 + a;
    roughRow = 66 + a;
  } else if (IsIn(g, {450, 534, 484, 500, 383})) {
    groundRow = g + a + 1;
    roughRow = 66 + a;
  } else if (g == 18) {
    groundRow = 90 + a;
    roughRow = 102 + a;
  } else if (g == 285) {
    groundRow = 286 + a;
    roughRow = 66 + a;
    flags = hexflag::kVolcanic;
  } else if (g == 334) {
    groundRow = 335 + a;
    roughRow = 435 + a;
  } else if (g == 350) {
    groundRow = 351 + a;
    roughRow = 367 + a;
  } else {
    groundRow = 126 + a;
    roughRow = 138 + a;
  }
  // Nothing above limits a, so both rows are held inside the kind table before use.
  groundRow = std::clamp(groundRow, 0, kTerrainKindCount - 1);
  roughRow = std::clamp(roughRow, 0, kTerrainKindCount - 1);
  SetGroundKind(x, y, groundRow);
  gBlock[x][y].HexFlags = flags;
  if (RandomBelow(100) < chance) {
    SetGroundKind(x, y, roughRow);
    // Added with |= so that the volcanic flag of group 285 survives on rough hexes.
    gBlock[x][y].HexFlags |= hexflag::kRough;
    gBlock[x][y].ObstacleHeight = RandomBelow(3);
    gBlock[x][y].Density = static_cast<std::int16_t>(17 + RandomBelow(4));
  }
}

// True for dry ground at least ten units under the given height: 30 accepts 0 to 20. A limit under
// 1 becomes 5, so height 10 accepts 0 to 5. Beds below 0 and hexes off the map are false.
bool IsBelowHeight(int x, int y, int height) {
  if (!IsOnMap(x, y)) return false;
  const int h = gBlock[x][y].GroundHeight;
  const int limit = height - 10 < 1 ? 5 : height - 10;
  return h >= 0 && h <= limit;
}

// Changes only the ground kind, leaving height and flags alone. Levels under 4 are raised to 4,
// and a group not listed is drawn as group 36.
void PaintHighGround(int x, int y, int level) {
  if (!IsOnMap(x, y)) return;
  level = std::clamp(level, 4, 15);
  const int g = gGroundGroup;
  const int group = IsIn(g, {1, 383, 484, 500, 450, 534, 18, 334, 350, 285}) ? g : 36;
  SetGroundKind(x, y, GroundRow(group, level));
}

// Kinds 5, 22 and 32 have split rows and go through GroundRow; 366 and 434 have sixteen rows in
// sequence. For other kinds the values and the rough flag change but the picture stays. A negative
// height comes up to level 0.
void PaintRoughHex(int x, int y, int kind) {
  if (!IsOnMap(x, y)) return;
  const int level = HexLevel(x, y);
  BlockRec& b = gBlock[x][y];
  b.GroundHeight = static_cast<std::int16_t>(level * 10 + RandomBelow(3));
  b.ObstacleHeight = RandomBelow(3);
  b.Density = static_cast<std::int16_t>(17 + RandomBelow(4));
  b.HexFlags |= hexflag::kRough;
  if (kind == 5 || kind == 22 || kind == 32) {
    SetGroundKind(x, y, GroundRow(kind, level));
  } else if (kind == 366 || kind == 434) {
    SetGroundKind(x, y, kind + level);
  }
}

// Paints the season's grass first, then lets particular months and regions paint over it. The
// level is taken once at the start, so each repaint uses the same one although the height has
// changed in between.
void PaintHighGrassHex(int x, int y) {
  if (!IsOnMap(x, y) || gBlock[x][y].GroundHeight < 0) return;
  const int level = HexLevel(x, y);
  BlockRec& b = gBlock[x][y];
  b.HexFlags = 0;
  b.ObstacleHeight = 2;
  b.Density = static_cast<std::int16_t>(9 + RandomBelow(2));
  ClearOverlays(x, y);
  auto paint = [&](int group, std::uint32_t flags) {
    SetGroundKind(x, y, GroundRow(group, level));
    b.HexFlags = flags;
  };
  auto height3 = [&] { b.GroundHeight = static_cast<std::int16_t>(level * 10 + RandomFromOne(3)); };
  if (Season() == 0) {
    paint(26, hexflag::kSoftSand);
    b.GroundHeight = static_cast<std::int16_t>(level * 10 + RandomBelow(5));
    b.ObstacleHeight = 0;
    b.Density = 0;
  } else if (Season() == 1) {
    paint(12, hexflag::kGrassField);
    height3();
    if (Theme() == 3) {
      // The base height must be set before this: at level 2 it is 21 to 23, and this theme makes
      // it 22 to 24.
      b.GroundHeight += 1;
      b.ObstacleHeight = static_cast<std::int16_t>(3 + RandomBelow(2));
      b.Density = static_cast<std::int16_t>(10 + RandomBelow(2));
    }
  } else {
    if (Month() == 1 || Month() == 2) {
      paint(214, hexflag::kSnowDrifts);
    } else if (Month() == 3 || Month() == 11 || Month() == 12) {
      paint(153, hexflag::kWinterGrass);
    } else {
      paint(399, hexflag::kColdGrass);
    }
    height3();
  }
  if (Season() == 1 && Theme() < 3 && EarlyOrLateMonth()) {
    paint(399, hexflag::kGrassField);
    height3();
    return;
  }
  if (Region() == 100 && Theme() >= 3) {
    paint(285, hexflag::kVolcanic);
    height3();
  }
  if (Season() == 0 && IsIn(Region(), {140, 143, 146, 150, 151, 154, 162})) {
    // Obstacle and density stay at the 0 set by the season 0 branch above; only ground, flags and
    // height are replaced.
    paint(484, 0);
    height3();
    return;
  }
  if (Season() == 0 && IsIn(Region(), {148, 153, 155, 171, 161, 145, 20, 34, 72, 159, 174})) {
    paint(450, 0);
    height3();
  }
}

// Sets grass values first, then looks for a matching ground group; the first branch that fits
// wins, so their order matters.
void PaintSeasonalGrassHex(int x, int y) {
  if (!IsOnMap(x, y) || gBlock[x][y].GroundHeight < 0) return;
  const int level = HexLevel(x, y);
  BlockRec& b = gBlock[x][y];
  b.HexFlags = hexflag::kGrassField;
  b.ObstacleHeight = 2;
  b.Density = static_cast<std::int16_t>(9 + RandomBelow(2));
  ClearOverlays(x, y);
  const int m = Month();
  int group = -1;
  std::uint32_t flags = 0;
  if (gSavannah != 0) {
    group = 399;
    flags = hexflag::kGrassField;
  } else if (Season() == 1 && Theme() < 3 && (m <= 2 || (m >= 8 && m <= 10))) {
    group = 399;
    // Only months 3, 11 and 12 get this far, since the branch above takes 1 and 2. When the 70
    // draw fails no later branch fits, and the hex keeps its old ground.
    flags = hexflag::kGrassField;
  } else if (Season() == 1 && Theme() < 3 && gArid == 0 && (m <= 3 || m >= 11) &&
             RandomBelow(99) < 70) {
    group = 18;
  } else if (Season() == 1 && Theme() < 3 && m == 4) {
    group = 383;
  } else if (Region() == 100 && Theme() > 2) {
    group = 285;
    flags = hexflag::kVolcanic;
  } else if (Season() == 2 && Theme() < 3 && gArid == 0 && m >= 3 && m <= 11) {
    group = 383;
    flags = hexflag::kColdGrass;
  } else if (Season() == 2 && Theme() < 3 && gArid == 0) {
    group = 18;
  } else if (Theme() < 3 && gArid != 0) {
    group = 1;
    flags = hexflag::kColdGrass;
  }
  // Without a group the hex keeps its ground kind and height but already has the grass flag, the
  // new obstacle and density, and no overlays.
  if (group < 0) return;
  SetGroundKind(x, y, GroundRow(group, level));
  b.HexFlags = flags;
  b.GroundHeight = static_cast<std::int16_t>(level * 10 + RandomFromOne(3));
}

// In months 1 and 2 of season 2, unless the theme is 3, the lake gets kind 431 and no water flag,
// so tests of kWater pass it by. Its height is negative either way, which keeps the dry-ground
// painters off it.
void PaintLakeHex(int x, int y) {
  if (!IsOnMap(x, y)) return;
  BlockRec& b = gBlock[x][y];
  b.HexFlags = 0;
  ClearOverlays(x, y);
  if (Season() == 2 && Theme() != 3 && (Month() == 1 || Month() == 2)) {
    SetGroundKind(x, y, 431);
    b.GroundHeight = -2;
  } else {
    SetGroundKind(x, y, 40);
    b.GroundHeight = -3;
    b.HexFlags = hexflag::kWater;
  }
  b.ObstacleHeight = 0;
  b.Density = 0;
  // Both calls run for every lake hex painted, after its flags and values are final.
  FinishWaterHexes();
  RebuildBuildingFlags();
}

// Only season 1 gets swamp ground, the swamp flag and a negative height. In other seasons the
// flags and overlays are cleared and obstacle and density set, while the ground stays.
void PaintSwampHex(int x, int y) {
  if (!IsOnMap(x, y) || gBlock[x][y].GroundHeight < 0) return;
  BlockRec& b = gBlock[x][y];
  b.HexFlags = 0;
  b.ObstacleHeight = -1;
  b.Density = 10;
  ClearOverlays(x, y);
  if (Season() == 1) {
    SetGroundKind(x, y, 333);
    b.GroundHeight = -1;
    b.HexFlags |= hexflag::kSwamp;
  }
}

// Has no test for negative heights, so it also turns a bed into dry land at height 1 to 3. The
// group comes from season, theme and month, not from gGroundGroup.
void PaintBaseGroundHex(int x, int y) {
  if (!IsOnMap(x, y)) return;
  int group = 1;
  if (Season() == 0) {
    group = 36;
  } else if (Season() == 2) {
    group = 18;
  } else if (Theme() < 3 && EarlyOrLateMonth()) {
    group = 383;
  }
  const int level = HexLevel(x, y);
  SetGroundKind(x, y, GroundRow(group, level));
  BlockRec& b = gBlock[x][y];
  b.HexFlags = 0;
  b.GroundHeight = static_cast<std::int16_t>(level * 10 + RandomFromOne(3));
  b.ObstacleHeight = RandomBelow(2);
  b.Density = 1;
  ClearOverlays(x, y);
}

void PaintMudOrSandHex(int x, int y) {
  // Water keeps its bed: only dry hexes become mud or sand.
  if (!IsOnMap(x, y) || gBlock[x][y].GroundHeight < 0) return;
  const int level = HexLevel(x, y);
  BlockRec& b = gBlock[x][y];
  // Aridity is tested before the season, so an arid map gets no mud in any season.
  if (gArid != 0) {
    SetGroundKind(x, y, GroundRow(450, level));
    b.HexFlags = 0;
  } else if (Season() == 0) {
    if (RandomBelow(99) < 30) SetGroundKind(x, y, GroundRow(450, level));
    if (RandomBelow(99) >= 30) SetGroundKind(x, y, GroundRow(534, level));
    b.HexFlags = 0;
  } else {
    SetGroundKind(x, y, GroundRow(246, level));
    b.HexFlags = hexflag::kMud;
  }
  b.GroundHeight = static_cast<std::int16_t>(level * 10 + RandomBelow(2));
  b.ObstacleHeight = 0;
  b.Density = 0;
  ClearOverlays(x, y);
}

// Flags are added to, not replaced, and Density is left alone. The height of -2 makes a second
// call on the same hex do nothing.
void PaintMarshHex(int x, int y) {
  if (!IsOnMap(x, y) || gBlock[x][y].GroundHeight < 0) return;
  SetGroundKind(x, y, 10);
  gRiver[x][y] = -1;
  BlockRec& b = gBlock[x][y];
  b.GroundHeight = -2;
  b.ObstacleHeight = 2;
  b.HexFlags |= hexflag::kSwamp;
}

// Trees are an overlay in gField, so the ground kind and height beneath them stay. Hexes flagged
// as water or stream are skipped.
void PaintTreesOverlay(int x, int y) {
  if (!IsOnMap(x, y)) return;
  BlockRec& b = gBlock[x][y];
  if ((b.HexFlags & (hexflag::kWater | hexflag::kStream)) != 0) return;
  int kind = 17;
  const int m = Month();
  if (gSavannah != 0 || gArid != 0) {
    kind = 17;
  } else if (Season() == 0) {
    kind = 53;
  } else if (Season() == 2) {
    kind = m >= 3 && m <= 11 ? 382 : 52;
  } else if (Theme() < 3 && EarlyOrLateMonth()) {
    kind = 382;
  } else if (Theme() < 3 && m == 10) {
    kind = 516;
  }
  const TerrainKindRec& row = gTerrainKind[kind];
  // Overlay pictures lack the offset of 31 that GroundGraphic adds: set 2 with a draw of 3 is 503
  // here, not 534.
  gField[x][y] = static_cast<std::int16_t>(RandomBelow(row.variants) + row.set * 250);
  b.ObstacleHeight = static_cast<std::int16_t>(8 + RandomBelow(22));
  b.Density = static_cast<std::int16_t>(25 + RandomBelow(12));
  b.HexFlags |= hexflag::kTrees;
}

void PaintGrassPatchHex(int x, int y) {
  if (!IsOnMap(x, y) || gBlock[x][y].GroundHeight < 0) return;
  const int level = HexLevel(x, y);
  BlockRec& b = gBlock[x][y];
  b.HexFlags = 0;
  b.ObstacleHeight = 2;
  b.Density = static_cast<std::int16_t>(9 + RandomBelow(2));
  b.SmokeLevel = 0;
  gRiver[x][y] = gRoad[x][y] = gPaved[x][y] = gField[x][y] = -1;
  int group = -1;
  if (Season() != 2) {
    group = 450;
  } else if (Month() >= 3 && Month() <= 10) {
    group = 484;
  }
  // From November to February in season 2 there is no group: the old ground and height stay, with
  // obstacle 2 and density 9 or 10 instead of the zeros below.
  if (group < 0) return;
  SetGroundKind(x, y, GroundRow(group, level));
  b.HexFlags = 0;
  b.GroundHeight = static_cast<std::int16_t>(level * 10 + RandomFromOne(3));
  b.ObstacleHeight = 0;
  b.Density = 0;
}

void PaintMudHex(int x, int y) {
  PaintFlatGraded(x, y, 246, hexflag::kMud);
}

void PaintImpassableHex(int x, int y) {
  const int level = HexLevel(x, y);
  if (!PaintGraded(x, y, 264, hexflag::kImpassable)) return;
  // Height and obstacle are drawn in separate statements because C++ does not fix the order in
  // which arguments are evaluated; drawing them all inside the call could change the random
  // sequence between compilers.
  const int height = level * 10 + RandomBelow(2);
  const int obstacle = RandomBelow(3);
  SetValues(x, y, height, obstacle, 9 + RandomBelow(3));
}

void PaintVolcanicSandHex(int x, int y) {
  PaintFlatGraded(x, y, 285, hexflag::kVolcanic);
}
void PaintRedSandHex(int x, int y) {
  PaintFlatGraded(x, y, 334, 0);
}
void PaintGreySandHex(int x, int y) {
  PaintFlatGraded(x, y, 350, 0);
}
void PaintRedEarthHex(int x, int y) {
  PaintFlatGraded(x, y, 534, 0);
}
void PaintBareEarthHex(int x, int y) {
  PaintFlatGraded(x, y, 450, 0);
}
void PaintSandHex(int x, int y) {
  PaintFlatGraded(x, y, 466, 0);
}

// Gives a low, thin obstacle over group 518: obstacle 0 or 1 and density 6 to 9.
void PaintForestFloorHex(int x, int y) {
  const int level = HexLevel(x, y);
  if (!PaintGraded(x, y, 518, 0)) return;
  const int height = level * 10 + RandomBelow(2);
  const int obstacle = RandomBelow(2);
  SetValues(x, y, height, obstacle, 6 + RandomBelow(4));
}

void PaintShortGrassHex(int x, int y) {
  const int level = HexLevel(x, y);
  if (!PaintGraded(x, y, 484, 0)) return;
  const int height = level * 10 + RandomBelow(2);
  SetValues(x, y, height, 1, 13 + RandomBelow(3));
}

// Same values as PaintShortGrassHex, over group 500 instead of 484.
void PaintShortGrassAltHex(int x, int y) {
  const int level = HexLevel(x, y);
  if (!PaintGraded(x, y, 500, 0)) return;
  const int height = level * 10 + RandomBelow(2);
  SetValues(x, y, height, 1, 13 + RandomBelow(3));
}

void PaintBrickCobblesHex(int x, int y) {
  PaintCobbles(x, y, 482);
}
void PaintStoneCobblesHex(int x, int y) {
  PaintCobbles(x, y, 483);
}

// Any kind other than 153 is painted as snow drifts. The height is not drawn: level 2 always
// becomes 21.
void PaintWinterGroundHex(int x, int y, int kind) {
  const int level = HexLevel(x, y);
  const bool grass = kind == 153;
  if (!PaintGraded(x, y, grass ? 153 : 214, grass ? hexflag::kWinterGrass : hexflag::kSnowDrifts)) {
    return;
  }
  SetValues(x, y, level * 10 + 1, 2, 10 + RandomBelow(2));
}

// Paints a crop field, passing the three grass kinds to PaintHighGrassHex. Below height 10 the
// kind is its own row; from 10 up each crop has a separate run of hill rows. A kind without such a
// run leaves a hill hex untouched.
void PaintFieldHex(int kind, int x, int y) {
  if (!IsOnMap(x, y)) return;
  if (kind == 1 || kind == 26 || kind == 153) {
    PaintHighGrassHex(x, y);
    return;
  }
  BlockRec& b = gBlock[x][y];
  int row = kind;
  int level = 0;
  if (b.GroundHeight >= 10) {
    int hillRow = -1;
    switch (kind) {
      case 9:
        hillRow = 169;
        break;
      case 55:
        hillRow = 184;
        break;
      case 31:
        hillRow = 199;
        break;
      case 230:
        hillRow = 231;
        break;
      case 301:
        hillRow = 302;
        break;
      case 317:
        hillRow = 318;
        break;
      case 415:
        hillRow = 416;
        break;
      default:
        return;
    }
    level = b.GroundHeight / 10;
    // Hill rows start at level 1: kind 9 at height 25 is level 2, so row 169 + 1 = 170. The clamp
    // keeps heights over 159 on the crop's fifteenth row, since kind 55's rows begin right after
    // kind 9's.
    row = hillRow + std::clamp(level - 1, 0, 14);
  }
  if (row < 0 || row >= kTerrainKindCount) return;
  SetGroundKind(x, y, row);
  ClearOverlays(x, y);
  // Uses the level found above, so a hill keeps its level, while anything under 10, a negative bed
  // included, becomes height 1.
  b.GroundHeight = static_cast<std::int16_t>(level * 10 + 1);
  b.ObstacleHeight = 1;
  b.Density = static_cast<std::int16_t>(12 + RandomBelow(5));
  b.HexFlags = hexflag::kField;
  if (kind == 55) {
    b.ObstacleHeight = 2;
    b.Density = static_cast<std::int16_t>(14 + RandomBelow(2));
  }
}

// Judges by the ground id, not by the kRough flag. The ranges mirror GroundRow: 5 to 8 and 69 to
// 80 are group 5 at levels 0 to 3 and 4 to 15, with 22 and 32 split alike, while 366 and 434 run
// through sixteen rows. A change to those rows must be repeated here.
bool IsRoughHex(int x, int y) {
  if (!IsOnMap(x, y)) return false;
  const int k = gTerId[x][y];
  return (k >= 5 && k <= 8) || (k >= 69 && k <= 80) || (k >= 22 && k <= 25) ||
         (k >= 105 && k <= 116) || (k >= 32 && k <= 35) || (k >= 141 && k <= 152) ||
         (k >= 366 && k <= 381) || (k >= 434 && k <= 449);
}

// Covers the sixteen rows of mud (246), of field kind 230 with its hill rows, and of the
// impassable ground (264).
bool IsSoftGroundHex(int x, int y) {
  if (!IsOnMap(x, y)) return false;
  const int k = gTerId[x][y];
  return (k >= 246 && k <= 261) || (k >= 230 && k <= 245) || (k >= 264 && k <= 279);
}

// Turns all water and streams inside the border into swamp and rough ground, or none of them. Wide
// rivers and beaches rule it out.
void DryUpWaterways() {
  if (gRiverRoughLevel <= 100 || gWideRiver != 0 || gBeach != 0) return;
  // The part above 100 is the percentage: at 130, draws of 1 to 30 dry up the map.
  if (RandomFromOne(100) > gRiverRoughLevel - 100) return;
  int rough = 5;
  if (Season() == 2) {
    rough = 22;
  } else if (Season() == 0) {
    rough = IsRedRoughRegion(Region()) ? 434 : (RandomBelow(99) > 49 ? 366 : 5);
  }
  for (int x = 1; x <= gMaxX - 2; ++x) {
    for (int y = 1; y <= gMaxY - 2; ++y) {
      BlockRec& b = gBlock[x][y];
      // Saved first because both branches overwrite HexFlags, which would otherwise lose the
      // bridge.
      const std::uint32_t bridge = b.HexFlags & hexflag::kBridge;
      if ((b.HexFlags & hexflag::kWater) != 0) {
        SetGroundKind(x, y, 333);
        gRiver[x][y] = -1;
        b.GroundHeight = static_cast<std::int16_t>(-1 - RandomBelow(2));
        b.ObstacleHeight = 2;
        b.HexFlags = hexflag::kSwamp | bridge;
      } else if ((b.HexFlags & hexflag::kStream) != 0) {
        // Must come before the lines below: it lifts the bed to level 0 and draws its own
        // obstacle, and they put the height back to -2 and fix the obstacle at 2.
        PaintRoughHex(x, y, rough);
        gRiver[x][y] = -1;
        b.GroundHeight = -2;
        b.ObstacleHeight = 2;
        b.HexFlags = hexflag::kRough | bridge;
      }
    }
  }
}
