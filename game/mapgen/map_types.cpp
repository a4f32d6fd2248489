// The shaping steps that follow hills, streams and ground cover: river valleys and slopes, the
// region's character (verges, field edges, hedgerows, raised roads, war damage), towns on the
// roads, stream banks and the extra turns a map earns.
#include <algorithm>
#include <initializer_list>

#include "game/data/battle_regions.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/random.hpp"
#include "game/data/terrain_kinds.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/mapgen/map_passes.hpp"
#include "game/mapgen/painters.hpp"
#include "game/mapgen/war_damage.hpp"

namespace {

using namespace hexflag;

// The tree overlay and the rough ground used along roads and field edges, as terrain kind numbers.
struct VergeKinds {
  int trees;
  int rough;
};

// The first matching line wins, so the order counts: savannah beats every season. Season 2 in
// January gives 52 and 22 even when arid, while an arid July in season 2 falls through to the last
// lines.
VergeKinds GetVergeKinds() {
  const int season = gScenario.TerrainSeason;
  const int month = gScenario.BattleMonth;
  const int theme = gScenario.TerrainTheme;
  if (gSavannah != 0) return {17, 5};
  if (season == 2 && gArid == 0 && month >= 3 && month <= 11) return {382, 22};
  if (season == 2 && (month == 12 || month <= 2)) return {52, 22};
  if (season == 1 && gArid == 0 && theme != 3 && month <= 3) return {382, 5};
  if (season == 1 && gArid == 0 && theme < 3 && month == 10) return {516, 5};
  if (season == 1 && gArid == 0 && theme != 3 && month >= 11) return {382, 5};
  if (season == 0 || theme == 3) return {53, 5};
  return {17, 5};
}

// A graphic number is the set times 250 plus the variant: set 2 with 4 variants gives 500 to 503.
std::int16_t TreeGraphic(int kind) {
  const TerrainKindRec& row = gTerrainKind[kind];
  return static_cast<std::int16_t>(RandomBelow(row.variants) + row.set * 250);
}

// Tells a field by its terrain kind, while the hedgerow code goes by the kField flag.
bool IsFieldKind(int kind) {
  for (int k : {9, 31, 55, 26, 301, 317, 415}) {
    if (kind == k) return true;
  }
  return false;
}

// The desert rough kind of the valley and slope steps: red sand rough in its regions, else
// `other` or grey rough by one draw (below 50 gives `other`).
int DesertRough(int other) {
  // Red rough regions return without a draw, so they use one random number fewer than the others.
  if (IsRedRoughRegion(gScenario.RegionId)) return 434;
  return RandomBelow(99) < 50 ? other : 366;
}

// Flattens a hex to ground level n of the map's ground group.
void Flatten(int x, int y, int n) {
  // Drops all flags and overlays of the hex, so anything to be painted there has to come after
  // this call.
  SetGroundKind(x, y, GroundRow(gGroundGroup, n));
  ClearOverlays(x, y);
  BlockRec& b = gBlock[x][y];
  b.HexFlags = 0;
  b.ObstacleHeight = 0;
  b.GroundHeight = static_cast<std::int16_t>(10 * n);
}

// A limit of 0 or less is never met, so callers may subtract from a level without checking it:
// level 3 less 5 just paints nothing. The draw is taken all the same.
bool Below(int limit) {
  return RandomFromOne(100) < limit;
}

// Handles the six hexes lying straight out from the centre at one distance, not the full ring;
// neighbouring river hexes fill the gaps. The arguments m, s, t and r are chances in percent for
// mud or sand, marsh, trees and rough.
void ValleyRing(int cx, int cy, int distance, int limit, int m, int s, int t, int r, int rough) {
  for (int d = 0; d < 6; ++d) {
    int x = 0;
    int y = 0;
    StepHex(d, distance, cx, cy, &x, &y);
    if (!IsOnMap(x, y) || IsOutsidePlayArea(x, y)) continue;
    // Ground at or below the limit is left alone. This keeps a valley floor cut for one river hex
    // from being raised by the outer steps of another.
    if (gBlock[x][y].GroundHeight <= limit) continue;
    switch (distance) {
      case 1:
      case 2:
        Flatten(x, y, 0);
        // At most one ground cover is laid per hex, mud before marsh before rough. Trees are drawn
        // separately and may come on top of it.
        if (Below(m)) {
          PaintMudOrSandHex(x, y);
        } else if (Below(s)) {
          PaintMarshHex(x, y);
        } else if (Below(r)) {
          PaintRoughHex(x, y, rough);
        }
        if (Below(t)) PaintTreesOverlay(x, y);
        break;
      case 3:
        // Half of these hexes join the floor and half form the first step at height 10. Marsh is
        // left out on the step, and on the outer distances too.
        if (RandomFromOne(2) == 1) {
          Flatten(x, y, 0);
          if (Below(m - 5)) {
            PaintMudOrSandHex(x, y);
          } else if (Below(s - 5)) {
            PaintMarshHex(x, y);
          } else if (Below(r - 5)) {
            PaintRoughHex(x, y, rough);
          }
        } else {
          Flatten(x, y, 1);
          if (Below(m - 5)) {
            PaintMudOrSandHex(x, y);
          } else if (Below(r - 5)) {
            PaintRoughHex(x, y, rough);
          }
        }
        if (Below(t)) PaintTreesOverlay(x, y);
        break;
      case 4:
        // Height 20 or less goes to level 1 without a draw. Higher ground does so one time in
        // three and otherwise becomes level 2.
        if (gBlock[x][y].GroundHeight < 21 || RandomFromOne(3) == 1) {
          Flatten(x, y, 1);
          if (Below(m - 10)) {
            PaintMudOrSandHex(x, y);
          } else if (Below(r - 10)) {
            PaintRoughHex(x, y, rough);
          }
        } else {
          Flatten(x, y, 2);
          if (Below(m - 15)) {
            PaintMudOrSandHex(x, y);
          } else if (Below(r - 15)) {
            PaintRoughHex(x, y, rough);
          }
        }
        if (Below(t)) PaintTreesOverlay(x, y);
        break;
      case 5:
        Flatten(x, y, 2);
        if (RandomFromOne(3) == 1 ? Below(r - 15) : Below(r - 25)) PaintRoughHex(x, y, rough);
        if (Below(t)) PaintTreesOverlay(x, y);
        break;
      default:
        // Reached with distance 6 only, used for wide rivers and beaches; it ends the valley at
        // height 20 or 30.
        Flatten(x, y, RandomFromOne(5) == 1 ? 2 : 3);
        if (Below(t - 5)) PaintTreesOverlay(x, y);
        break;
    }
  }
}

// Also used on the steep hex itself when it is not made impassable. The paint comes first, so the
// obstacle height, density and flag set below it are the ones that stay.
void RoughenNeighbour(int x, int y, int rough) {
  PaintRoughHex(x, y, rough);
  BlockRec& b = gBlock[x][y];
  b.ObstacleHeight = static_cast<std::int16_t>(b.ObstacleHeight + RandomFromOne(2));
  b.Density = static_cast<std::int16_t>(17 + RandomBelow(4));
  b.HexFlags |= kRough;
}

// Hedgerow candidates next to such a hex are dropped. Ground below zero counts as blocked even
// without the water flag.
bool IsTownBlocker(int x, int y) {
  const BlockRec& b = gBlock[x][y];
  return (b.HexFlags & (kBuilding | kTownGround | kWater)) != 0 || gCityMark[x][y] != 0 ||
         b.GroundHeight < 0;
}

// The hedgerow steps shared by the field and road sources. `fields` picks the field sources,
// otherwise roads and paved roads as the two flags say.
bool GrowHedgerows(bool fields, bool paved, bool roads) {
  // The grid starts from the hedgerows already on the map, so that new ones can join them. It is
  // rewritten on each call, and its contents stay valid for the caller afterwards.
  for (int x = 0; x < gMaxX; ++x) {
    for (int y = 0; y < gMaxY; ++y) {
      gHedgerowCandidates[x][y] = (gBlock[x][y].HexFlags & kHedgerow) != 0 ? 1 : 0;
    }
  }
  // Becomes true only for a hex marked next to a source. Old hedgerows do not count, and later
  // thinning does not take it back.
  bool made = false;
  // Roads and rails are refused for field hedgerows too, so a hedgerow never takes over a traffic
  // hex.
  constexpr std::uint32_t kRefused =
      kRoad | kStone | kWooden | kPaved | kTownGround | kRail | kTram;
  for (int x = 0; x < gMaxX; ++x) {
    for (int y = 0; y < gMaxY; ++y) {
      const std::uint32_t flags = gBlock[x][y].HexFlags;
      const bool source =
          fields ? (flags & kField) != 0
                 : ((roads && (flags & kRoad) != 0) || (paved && (flags & kPaved) != 0));
      if (!source) continue;
      for (int d = 0; d < 6; ++d) {
        int nx = 0;
        int ny = 0;
        StepHex(d, 1, x, y, &nx, &ny);
        if (!IsOnMap(nx, ny) || IsOutsidePlayArea(nx, ny)) continue;
        const BlockRec& n = gBlock[nx][ny];
        if (n.GroundHeight < 0 || (n.HexFlags & kRefused) != 0) continue;
        // Skipping field neighbours puts the hedgerow around a block of fields instead of between
        // its hexes.
        if (fields && (n.HexFlags & kField) != 0) continue;
        if (gCityMark[nx][ny] != 0) continue;
        gHedgerowCandidates[nx][ny] = 1;
        made = true;
      }
    }
  }
  // Has to come before the tracing, which links whatever the grid still holds.
  ThinHedgerowCandidates();
  if (made) {
    for (int x = 0; x < gMaxX; ++x) {
      for (int y = 0; y < gMaxY; ++y) {
        if (gHedgerowCandidates[x][y] == 0) continue;
        // Each candidate is linked to the first candidate neighbour found, then the search stops.
        // Both ends get a new piece because the link touches both; a negative piece keeps the
        // present graphic.
        for (int d = 0; d < 6; ++d) {
          int nx = 0;
          int ny = 0;
          StepHex(d, 1, x, y, &nx, &ny);
          if (!IsOnMap(nx, ny) || gHedgerowCandidates[nx][ny] == 0) continue;
          TraceHedgerowLine(x, y, nx, ny, -1);
          int arm = 0;
          std::int16_t piece = ChooseHedgerowGraphic(x, y, &arm);
          if (piece >= 0) gRiver[x][y] = piece;
          piece = ChooseHedgerowGraphic(nx, ny, &arm);
          if (piece >= 0) gRiver[nx][ny] = piece;
          break;
        }
      }
    }
  }
  RebuildHedgerows();
  return made;
}

}  // namespace

// Turns the ground along water into a valley climbing in steps: a hill of height 50 two hexes from
// a stream drops to 0, and one four hexes away to 10 or 20. The loops stay off the outermost rows
// and columns.
void ShapeRiverValleys() {
  const int m = gRiverMudLevel;
  const int s = gRiverMarshLevel;
  const int t = gRiverTreesLevel;
  // Levels above 100 are brought down by 90, so 120 works as a chance of 30.
  const int r = gRiverRoughLevel > 100 ? gRiverRoughLevel - 90 : gRiverRoughLevel;
  int rough = 5;
  if (gScenario.TerrainSeason == 1) {
    rough = RandomBelow(99) < 50 ? 5 : 366;
  } else if (gScenario.TerrainSeason == 2) {
    rough = 22;
  } else {
    rough = DesertRough(5);
  }
  const bool wide = gWideRiver != 0 || gBeach != 0;
  for (int x = 1; x <= gMaxX - 2; ++x) {
    for (int y = 1; y <= gMaxY - 2; ++y) {
      if ((gBlock[x][y].HexFlags & (kWater | kStream)) == 0) continue;
      // The height limits grow with the distance, 5, 10, then 20, matching the levels each ring is
      // cut to.
      ValleyRing(x, y, 1, 5, m, s, t, r, rough);
      ValleyRing(x, y, 2, 5, m, s, t, r, rough);
      ValleyRing(x, y, 3, 10, m, s, t, r, rough);
      ValleyRing(x, y, 4, 10, m, s, t, r, rough);
      if (wide) {
        ValleyRing(x, y, 5, 20, m, s, t, r, rough);
        ValleyRing(x, y, 6, 20, m, s, t, r, rough);
      }
    }
  }
  // Has to follow the cutting, which leaves sharp steps where a valley meets uncut hills.
  RoughenSlopes();
}

// Compares each raised hex with its six neighbours. A difference of 10 is an ordinary step; above
// 10 the neighbour turns rough, and above 15 this hex counts as steep. Heights 40 and 20 differ by
// 20, so both rules apply.
void RoughenSlopes() {
  int rough = 5;
  if (gScenario.TerrainSeason == 1) {
    rough = RandomBelow(99) >= 50 ? 366 : 5;
  } else if (gScenario.TerrainSeason == 2) {
    rough = 22;
  } else {
    rough = DesertRough(32);
  }
  for (int x = 1; x <= gMaxX - 2; ++x) {
    for (int y = 1; y <= gMaxY - 2; ++y) {
      const int h = gBlock[x][y].GroundHeight;
      // Ground at zero or below, water included, is not treated as a slope; the neighbour test
      // below does the same.
      if (h <= 0) continue;
      bool steep = false;
      for (int d = 0; d < 6; ++d) {
        int nx = 0;
        int ny = 0;
        StepHex(d, 1, x, y, &nx, &ny);
        if (!IsOnMap(nx, ny)) continue;
        const int nh = gBlock[nx][ny].GroundHeight;
        const int diff = std::abs(nh - h);
        if (diff <= 10 || nh <= 0 || IsOutsidePlayArea(nx, ny)) continue;
        RoughenNeighbour(nx, ny, rough);
        if (diff > 15 && nh > 3) steep = true;
      }
      if (!steep) continue;
      // Steep hexes become impassable except on every fifth row, near the top and bottom edges,
      // and on about 9 draws in 100. Those turn rough and leave ways through a cliff.
      if (y % 5 != 0 && RandomBelow(100) < 91 && y >= 3 && y <= gMaxY - 3) {
        PaintImpassableHex(x, y);
      } else {
        RoughenNeighbour(x, y, rough);
      }
    }
  }
}

void ApplyTerrainModCode() {
  // The verges depend on the road settings alone and come before the region's own treatment, so
  // code 0 can still have them.
  if (gRoadCode != 0 || gRoadOverride > 0) DressRoadVerges();
  switch (gTerrainModCode) {
    case 1:
      // Edges go before hedgerows: a hedgerow piece sits in gRiver, and the edge dressing passes
      // over hexes where that is taken.
      DressFieldEdges(1);
      LayBocage();
      break;
    case 2:
      DressFieldEdges(4);
      break;
    case 3:
      DressFieldEdges(3);
      break;
    case 4:
      DressFieldEdges(2);
      break;
    case 5: {
      const int first = RandomFromOne(4);
      // A 4 raises the roads at once and any other draw gets a second chance of three in four: 1/4
      // + 9/16, or 13 times in 16.
      if (first == 4 || (first < 4 && RandomFromOne(4) < 4)) RaiseRoadsOnBanks(1);
      if (RandomFromOne(4) == 4) DressFieldEdges(3);
      break;
    }
    case 6: {
      const int roll = RandomFromOne(5);
      if (roll == 4 || roll == 5) DressFieldEdges(3);
      break;
    }
    case 7:
      ApplyWarDamage(3, 40, 60);
      break;
    default:
      break;
  }
}

void DressRoadVerges() {
  // 255 switches verges off whatever the road code says.
  if (gRoadOverride == 255) return;
  if (gRoadCode == 1) {
    // Road code 1 means hedgerows instead of rough and trees. Plain roads always get them, paved
    // roads in 25 draws of 30.
    LineRoadsWithHedgerows(RandomBelow(30) > 4 ? 1 : 0, 1);
    return;
  }
  const VergeKinds kinds = GetVergeKinds();
  for (int x = 1; x <= gMaxX - 2; ++x) {
    for (int y = 1; y <= gMaxY - 2; ++y) {
      if ((gBlock[x][y].HexFlags & (kPaved | kRoad)) == 0) continue;
      for (int d = 0; d < 6; ++d) {
        int nx = 0;
        int ny = 0;
        StepHex(d, 1, x, y, &nx, &ny);
        if (!IsOnMap(nx, ny) || IsOutsidePlayArea(nx, ny)) continue;
        // Only hexes free of road, paved and river pieces are dressed. A hex touching several road
        // hexes comes up once for each, so its chance of trees grows with them.
        if (gRoad[nx][ny] != -1 || gPaved[nx][ny] != -1 || gRiver[nx][ny] != -1) continue;
        BlockRec& n = gBlock[nx][ny];
        if ((n.HexFlags & (kWater | kStream | kSwamp)) != 0) continue;
        // Road code 2 takes no rough and no draw for it, leaving trees alone.
        if (gRoadCode != 2 && RandomBelow(99) < 96) {
          PaintRoughHex(nx, ny, kinds.rough);
          n.ObstacleHeight = static_cast<std::int16_t>(n.ObstacleHeight + RandomFromOne(2) + 1);
          n.Density = static_cast<std::int16_t>(17 + RandomBelow(4));
          n.HexFlags |= kRough;
        }
        int chance = 20;
        // The chance is drawn anew for each neighbour, 15 or 75, which makes dense and bare
        // stretches alternate.
        if (gRoadCode != 0) chance = RandomBelow(99) > 50 ? 15 : 75;
        if (RandomBelow(99) < chance) {
          gField[nx][ny] = TreeGraphic(kinds.trees);
          n.ObstacleHeight = static_cast<std::int16_t>(8 + RandomBelow(22));
          n.Density = static_cast<std::int16_t>(28 + RandomBelow(12));
          n.HexFlags |= kTrees;
        }
      }
    }
  }
}

// Styles 1, 2 and 4 lift the edge to level 1; styles 1 to 3 add rough and trees, thickest with 1.
// So style 3 plants without lifting, and style 4 lifts without planting.
void DressFieldEdges(int style) {
  const VergeKinds kinds = GetVergeKinds();
  for (int x = 1; x <= gMaxX - 2; ++x) {
    for (int y = 1; y <= gMaxY - 2; ++y) {
      if (!IsFieldKind(gTerId[x][y])) continue;
      for (int d = 0; d < 6; ++d) {
        int nx = 0;
        int ny = 0;
        StepHex(d, 1, x, y, &nx, &ny);
        if (!IsOnMap(nx, ny) || IsOutsidePlayArea(nx, ny) || IsFieldKind(gTerId[nx][ny])) continue;
        if (gRiver[nx][ny] != -1 || gRoad[nx][ny] != -1 || gPaved[nx][ny] != -1) continue;
        BlockRec& n = gBlock[nx][ny];
        if ((n.HexFlags & (kWater | kStream | kSwamp)) != 0) continue;
        // A hex at height 10 fails this test, so once lifted it is not wiped again when another
        // field hex reaches it, and keeps the rough and trees it got.
        if ((style == 1 || style == 2 || style == 4) && n.GroundHeight < 10 &&
            RandomBelow(20) < 18) {
          SetGroundKind(nx, ny, GroundRow(gGroundGroup, 1));
          ClearOverlays(nx, ny);
          n.HexFlags = 0;
          n.ObstacleHeight = 0;
          n.GroundHeight = 10;
        }
        if (style >= 1 && style <= 3) {
          const int roughChance = style == 1 ? 100 : (style == 2 ? 30 : 10);
          if (RandomBelow(99) < 96 && RandomBelow(100) < roughChance) {
            PaintRoughHex(nx, ny, kinds.rough);
            // Here the ground itself rises by 2 or 3, while the road verges add to the obstacle
            // height.
            n.GroundHeight = static_cast<std::int16_t>(n.GroundHeight + RandomFromOne(2) + 1);
            n.Density = 20;
            n.HexFlags |= kRough;
          }
          const int treeChance = style == 1 ? 80 : (style == 2 ? 60 : 66);
          if (RandomBelow(99) < treeChance) {
            gField[nx][ny] = TreeGraphic(kinds.trees);
            n.ObstacleHeight = static_cast<std::int16_t>(8 + RandomBelow(22));
            n.Density = static_cast<std::int16_t>(28 + RandomBelow(12));
            n.HexFlags |= kTrees;
          }
        }
      }
    }
  }
}

void LayBocage() {
  SurroundFieldsWithHedgerows();
}

void SurroundFieldsWithHedgerows() {
  // With the first flag set the two road flags are not looked at.
  GrowHedgerows(true, false, false);
}

void LineRoadsWithHedgerows(int paved, int roads) {
  const bool made = GrowHedgerows(false, paved != 0, roads != 0);
  if (!made) return;
  // GrowHedgerows links each hex to one neighbour only and tries direction 5 last. This pass adds
  // the direction 5 links it left out, using the grid as that call left it.
  for (int x = 0; x < gMaxX; ++x) {
    for (int y = 0; y < gMaxY; ++y) {
      if (gHedgerowCandidates[x][y] == 0) continue;
      int nx = 0;
      int ny = 0;
      StepHex(5, 1, x, y, &nx, &ny);
      if (IsOnMap(nx, ny) && gHedgerowCandidates[nx][ny] != 0) TraceHedgerowLine(x, y, nx, ny, -1);
    }
  }
}

void ThinHedgerowCandidates() {
  for (int x = 0; x < gMaxX; ++x) {
    for (int y = 0; y < gMaxY; ++y) {
      // Keeps a ring of one hex around buildings, town ground, city squares and water free of
      // hedgerows.
      if (IsTownBlocker(x, y)) {
        for (int d = 0; d < 6; ++d) {
          int nx = 0;
          int ny = 0;
          StepHex(d, 1, x, y, &nx, &ny);
          if (IsOnMap(nx, ny) && !IsOutsidePlayArea(nx, ny)) gHedgerowCandidates[nx][ny] = 0;
        }
        continue;
      }
      if (gHedgerowCandidates[x][y] == 0) continue;
      bool roadside = (gBlock[x][y].HexFlags & kPaved) != 0;
      for (int d = 0; d < 6 && !roadside; ++d) {
        int nx = 0;
        int ny = 0;
        StepHex(d, 1, x, y, &nx, &ny);
        roadside = IsOnMap(nx, ny) && (gBlock[nx][ny].HexFlags & kRoad) != 0;
      }
      // Opens small gaps: 3 draws in 99 beside a road or on a paved hex, 1 in 99 elsewhere.
      if (RandomBelow(99) < (roadside ? 3 : 1)) gHedgerowCandidates[x][y] = 0;
    }
  }
}

// Replaces all flags of the hex with kHedgerow and clears its overlays, the gRiver piece included.
// Ground below zero is left untouched.
void MakeHedgerowHex(int x, int y) {
  if (!IsOnMap(x, y)) return;
  BlockRec& b = gBlock[x][y];
  if (b.GroundHeight < 0) return;
  if ((b.HexFlags & kTrees) != 0) {
    b.HexFlags &= ~kTrees;
    gRoad[x][y] = gField[x][y] = -1;
    b.ObstacleHeight = 0;
    b.Density = 0;
  }
  ClearOverlays(x, y);
  b.HexFlags = kHedgerow;
  // The obstacle height includes the ground: height 10 gives 14 or 15.
  b.ObstacleHeight = static_cast<std::int16_t>(b.GroundHeight + RandomFromOne(2) + 3);
  b.Density = 20;
}

// Works from the kHedgerow flags, not from the candidate grid. Each hex is made anew and given a
// piece, then its hedgerow neighbours are chosen again, since those scanned earlier got theirs
// before this hex was redone.
void RebuildHedgerows() {
  for (int x = 0; x < gMaxX; ++x) {
    for (int y = 0; y < gMaxY; ++y) {
      if ((gBlock[x][y].HexFlags & kHedgerow) == 0) continue;
      MakeHedgerowHex(x, y);
      int arm = 0;
      std::int16_t piece = ChooseHedgerowGraphic(x, y, &arm);
      if (piece >= 0) gRiver[x][y] = piece;
      for (int d = 0; d < 6; ++d) {
        int nx = 0;
        int ny = 0;
        StepHex(d, 1, x, y, &nx, &ny);
        if (!IsOnMap(nx, ny) || (gBlock[nx][ny].HexFlags & kHedgerow) == 0) continue;
        piece = ChooseHedgerowGraphic(nx, ny, &arm);
        if (piece >= 0) gRiver[nx][ny] = piece;
      }
    }
  }
}

void RaiseRoadsOnBanks(int pavedOnly) {
  for (int x = 1; x <= gMaxX - 2; ++x) {
    for (int y = 1; y <= gMaxY - 2; ++y) {
      BlockRec& b = gBlock[x][y];
      // With pavedOnly set, the kPaved flag alone decides. Otherwise road flags and road pieces
      // count too, but a paved piece under a building does not.
      bool road = (b.HexFlags & kPaved) != 0;
      if (pavedOnly == 0) {
        road = road || (b.HexFlags & kRoad) != 0 || gRoad[x][y] != -1 ||
               (gPaved[x][y] != -1 && (b.HexFlags & kBuilding) == 0);
      }
      if (!road || b.GroundHeight < 0 || b.GroundHeight > 9) continue;
      SetGroundKind(x, y, GroundRow(gGroundGroup, 1));
      // Height 5 is still within the 0 to 9 accepted above, so a second run over the same map adds
      // another 5 to the obstacle height.
      b.ObstacleHeight = static_cast<std::int16_t>(b.ObstacleHeight + 5);
      // Half a level: the hex is drawn with level 1 ground, yet 5 / 10 still gives ground level 0.
      b.GroundHeight = 5;
    }
  }
}

void ApplyWarDamage(int passes, int first, int last) {
  // Without a valid band the whole map uses the limit of 80.
  const bool band = first != 0 && last != 0 && first < last;
  constexpr std::uint32_t kDamageable = kStone | kWooden | kRoad | kPaved | kBridge | kTrees;
  for (int pass = 0; pass < passes; ++pass) {
    for (int x = 0; x < gMaxX; ++x) {
      for (int y = 0; y < gMaxY; ++y) {
        // Buildings, roads, bridges and trees take an extra strong hit in 3 draws of 99. Bridges
        // over water are included, since the water test comes after.
        if ((gBlock[x][y].HexFlags & kDamageable) != 0 && RandomBelow(99) > 95) {
          DamageHexByBlast(x, y, 99);
        }
        if ((gBlock[x][y].HexFlags & kWater) != 0) continue;
        // Inside the band 38 draws of 99 lead to a blast, outside it 18.
        const int limit = band && x >= first && x <= last ? 60 : 80;
        if (RandomBelow(99) > limit) DamageHexByBlast(x, y, 5 + RandomBelow(5));
      }
    }
  }
}

// Founds one town on a road near the middle rows; count is how many times the city grid is run
// there. The driver has already zeroed a positive gSettlementSize, so from there it is 4 or 5.
void PlaceTowns() {
  const int count = gSettlementSize <= 0 ? 4 + RandomBelow(2) : gSettlementSize + RandomBelow(3);
  if (gUrbanLevel == 0) return;
  int x = gScenario.ObjectiveX[RandomBelow(21)];
  if (gScenario.SideMission[0] == gScenario.SideMission[1] || RandomBelow(99) < 20) {
    // Equal missions, or about one draw in five, give a column from 26 to 74 instead of an
    // objective's column.
    x = 50 + RandomBelow(25) - RandomBelow(25);
  }
  // An objective not placed yet (column 222) or a column beyond a narrow map gives no town.
  if (x < 1 || x > gMaxX - 2) return;
  const int third = gMaxY / 3;
  // On a map 100 high the third is 33, so the search starts between rows 18 and 82.
  const int y0 = gMaxY / 2 + RandomBelow(static_cast<std::int16_t>(third)) -
                 RandomBelow(static_cast<std::int16_t>(third));
  int y = -1;
  // A plain road gives its own row and a paved road the row above it. A paved road in row 0 would
  // give -1, which counts as not found, and the search goes on.
  auto take = [&](int row) {
    const std::uint32_t flags = gBlock[x][row].HexFlags;
    if ((flags & kRoad) != 0) {
      y = row;
    } else if ((flags & kPaved) != 0) {
      y = row - 1;
    }
    return y >= 0;
  };
  // Searches towards higher rows first, then back towards row 1. With no road in the column the
  // starting row is kept.
  for (int row = std::max(y0, 0); row <= gMaxY - 2 && y < 0; ++row) take(row);
  for (int row = std::min(y0, gMaxY - 1); row >= 1 && y < 0; --row) take(row);
  if (y < 0) y = y0;
  // The site moves to its sector's corner: column 47, row 63 becomes 40, 60, whose road cell is 80
  // + 4 * 8 + 6 = 118.
  const int sx = x / 10 * 10;
  const int sy = std::clamp(y, 0, gMaxY - 1) / 10 * 10;
  // A town is not founded in water.
  if (!IsOnMap(sx, sy) || gBlock[sx][sy].GroundHeight < 0) return;
  for (int i = 0; i < count; ++i) {
    const int cell = SectorCell(kRoadSectorBase, sx, sy, 10);
    if (cell >= 0) gSectorGrid[cell] = 3;
    BuildCityGrid(sx, sy, 12);
  }
}

void DressStreamBanks(int x, int y, int kind, int swampKind, int roughKind) {
  for (int d = 0; d < 6; ++d) {
    int nx = 0;
    int ny = 0;
    StepHex(d, 1, x, y, &nx, &ny);
    if (nx <= 0 || nx >= gMaxX || ny < 0 || ny >= gMaxY || !IsOnMap(nx, ny)) continue;
    BlockRec& n = gBlock[nx][ny];
    if ((n.HexFlags & kWater) != 0) continue;
    // gStreamsLevel counts twentieths: 5 dresses one bank hex in four, 0 none, and 20 or more all
    // of them.
    if (RandomBelow(20) >= gStreamsLevel) continue;
    SetGroundKind(nx, ny, kind);
    if (kind == swampKind) {
      // The negative height also keeps hedgerows, towns and raised roads off the swamp, as those
      // steps refuse ground below zero.
      n.GroundHeight = -2;
      n.HexFlags |= kSwamp;
    } else if (kind == roughKind) {
      n.HexFlags |= kRough;
    }
    // A neighbour that is itself part of the stream keeps its piece, so the stream is not broken.
    if ((n.HexFlags & kStream) == 0) gRiver[nx][ny] = -1;
  }
}

// Adds turns for short battles, large maps, attacking missions and slow ground. Length 15 on a 120
// x 100 map with neither mission 2 nor 3 gives 6 for the length, s = 9 + 4 = 13, and 6 + 13 / 2 =
// 12 before ground and region.
std::int16_t ComputeExtraBattleTurns(int regionId) {
  const int length = gScenario.BattleLength;
  int e = length <= 20 ? 21 - length : 0;
  int s = 0;
  if (gMaxX > 80) {
    s = (gMaxX - 80) / 10 * 2 + 1;
  } else if (gMaxX < 70) {
    // Small maps take 2 or 3 turns off for each short side.
    s = -(2 + RandomBelow(2));
  }
  if (gMaxY > 80) {
    const int k = (gMaxY - 80) / 10;
    s += k + k / 2 + 1;
  } else if (gMaxY < 70) {
    s -= 2 + RandomBelow(2);
  }
  const int m0 = gScenario.SideMission[0];
  const int m1 = gScenario.SideMission[1];
  // Mission 3 on either side outranks mission 2. Both count the map size in full, other missions
  // only half of it.
  if (m0 == 3 || m1 == 3) {
    e += s + RandomFromOne(8) + 8;
  } else if (m0 == 2 || m1 == 2) {
    e += s + RandomFromOne(6) + 2;
  } else {
    e += s / 2;
  }
  if (gWideRiver != 0 || gBeach != 0 || gScenario.TerrainTheme == 3 ||
      gScenario.TerrainSeason == 2) {
    e += RandomFromOne(8) + 6;
  }
  e = std::min(e, 85);
  int extra = 0;
  if (regionId >= 0 && regionId < kRegionCount) extra = gBattleRegion[regionId].ExtraTurns;
  // Length and extra turns together stay within 85: length 60 with 30 earned returns 25.
  if (length + e + extra < 86) return static_cast<std::int16_t>(e + extra);
  return static_cast<std::int16_t>(85 - length);
}
