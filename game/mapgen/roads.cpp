// Roads, railways and tramlines: the junction-piece choosers, the hex preparers, the line
// tracers, the merging of half-pieces, and the road and railway passes of the generator.
#include <algorithm>
#include <array>
#include <cstring>

#include "game/data/battle_regions.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/hex_moves.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/random.hpp"
#include "game/data/terrain_edges.hpp"
#include "game/data/terrain_kinds.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/mapgen/map_passes.hpp"

namespace {

using namespace hexflag;

// Walks lines of road, paved road, railway and tramline over the hex map and fits their pieces
// together at junctions. ChooseRoad draws the ends of main and secondary roads and marks the
// sectors they use in gSectorGrid, while LayRailway draws its own ends. TraceRoadTypeLine then
// steps from hex to hex, writing graphics to the layers and setting flags, and runs straighter
// where a sector is marked. ChooseGraphic works from the result: it reads the pieces of the six
// neighbours and picks the piece that joins them, and UpdateRoadAndRailGraphics applies that
// across the map. Arms are numbered opposite to steps: arm a leads to the neighbour in direction
// (a + 3) % 6.
struct RoadPiece {
  std::int16_t code;
  std::int8_t arms[4];
};

// Row order matters, because the searches in ChooseFromSlots take the first match within fixed row
// ranges: 0..2 straights, 3..8 turns, 9..11 and 14..15 pieces for water, 12..13 the pieces
// preferred for arms 1-5 and 2-4, 16..29 three arms, 30..40 four arms. Moving a row means changing
// those ranges.
constexpr RoadPiece kRoadPieces[41] = {
    {936, {0, 3, -1, -1}}, {937, {2, 5, -1, -1}}, {952, {1, 4, -1, -1}}, {940, {0, 2, -1, -1}},
    {941, {0, 4, -1, -1}}, {943, {1, 3, -1, -1}}, {945, {1, 5, -1, -1}}, {944, {2, 4, -1, -1}},
    {942, {3, 5, -1, -1}}, {974, {0, 3, -1, -1}}, {975, {2, 5, -1, -1}}, {976, {1, 4, -1, -1}},
    {955, {1, 5, -1, -1}}, {954, {2, 4, -1, -1}}, {979, {1, 5, -1, -1}}, {978, {2, 4, -1, -1}},
    {946, {0, 1, 3, -1}},  {947, {1, 2, 5, -1}},  {948, {2, 3, 5, -1}},  {949, {0, 3, 4, -1}},
    {950, {1, 3, 5, -1}},  {951, {0, 2, 4, -1}},  {963, {1, 3, 4, -1}},  {964, {0, 2, 5, -1}},
    {965, {0, 1, 4, -1}},  {966, {0, 3, 5, -1}},  {967, {1, 2, 4, -1}},  {968, {0, 2, 3, -1}},
    {969, {2, 4, 5, -1}},  {985, {1, 4, 5, -1}},  {938, {0, 2, 3, 5}},   {939, {1, 2, 4, 5}},
    {953, {0, 1, 3, 4}},   {960, {0, 2, 3, 4}},   {961, {0, 1, 3, 5}},   {970, {1, 3, 4, 5}},
    {971, {1, 2, 3, 5}},   {972, {0, 1, 2, 4}},   {973, {0, 2, 4, 5}},   {983, {0, 2, 3, 4}},
    {984, {0, 1, 3, 5}},
};

// [direction][straight, turn (d, d+2), turn (d, d-2)], indexed by the tracer's turn.
constexpr std::int16_t kRoadTurn[6][3] = {{936, 940, 941}, {952, 943, 945}, {937, 944, 940},
                                          {936, 942, 943}, {952, 941, 944}, {937, 945, 942}};
constexpr std::int16_t kRoadBridge[6] = {974, 976, 975, 974, 976, 975};

// The set-24 graphics of the piece table's and the junction table's codes, worked out once.
struct PieceGraphics {
  int piece[41];
  int junction[44][3];
  int base;              // the graphic of code 936
  std::int8_t row[102];  // the piece table's row of code 936 + i, -1 none
};

// Built on the first call and then shared, so GetSet24Sprite must already give its final answers
// by that time.
const PieceGraphics& Graphics() {
  static const PieceGraphics graphics = [] {
    PieceGraphics g{};
    for (int r = 0; r < 41; ++r) g.piece[r] = GetSet24Sprite(kRoadPieces[r].code);
    g.base = GetSet24Sprite(936);
    for (auto& row : g.row) row = -1;
    // Runs from the last row to the first, so that where two rows share a graphic the lower row is
    // the one kept.
    for (int r = 40; r >= 0; --r) {
      const int i = g.piece[r] - g.base;
      if (i >= 0 && i < 102) g.row[i] = static_cast<std::int8_t>(r);
    }
    for (int r = 0; r < 44; ++r) {
      for (int i = 0; i < 3; ++i) g.junction[r][i] = GetSet24Sprite(kRoadJunctionPieces[r][i]);
    }
    return g;
  }();
  return graphics;
}

// One step in each direction, by the parity of the row, as StepHex takes it; the choosers run
// over every road hex of the map many times and use this table instead of the call.
struct StepTable {
  int dx[2][6];
  int dy[2][6];
};

// Steps once from (10, 10) and once from (10, 11) in each direction and keeps the differences, one
// set for even rows and one for odd. It is filled at start-up, so StepHex must not need data that
// is loaded later.
const StepTable kSteps = [] {
  StepTable t{};
  for (int parity = 0; parity < 2; ++parity) {
    for (int d = 0; d < 6; ++d) {
      int x = 0;
      int y = 0;
      StepHex(d, 1, 10, 10 + parity, &x, &y);
      t.dx[parity][d] = x - 10;
      t.dy[parity][d] = y - 10 - parity;
    }
  }
  return t;
}();

// Makes no bounds check. The result can lie off the map, so callers test it before indexing a
// layer.
inline void Neighbour(int d, int x, int y, int* nx, int* ny) {
  *nx = x + kSteps.dx[y & 1][d];
  *ny = y + kSteps.dy[y & 1][d];
}

// The values index the array in ChooserOf, which is built for 0..3 in this order.
enum class Kind { kRoad, kPaved, kRail, kTram };

struct Family {
  // Road, rail and tram share gRoad, so a hex holds one of their pieces there at a time; paved
  // road has a layer of its own.
  HexLayer16* layer;
  std::uint32_t flag;
  int offset;        // added to the set-24 graphic of a table code
  int bridgeCode;    // added to kRoadBridge codes
  int bridgeOffset;  // added to the set-24 graphic of a bridge code
  std::uint32_t bridgeFlag;
  // How many rows of kRoadPieces the family may use, counted from row 0; paved road alone reaches
  // row 40.
  int rows;
};

Family FamilyOf(Kind kind) {
  switch (kind) {
    case Kind::kRoad:
      return {&gRoad, kRoad, 0, 0, 0, kWoodBridge, 40};
    case Kind::kPaved:
      return {&gPaved, kPaved, 52, 52, 0, kStoneBridge, 41};
    case Kind::kRail:
      return {&gRoad, kRail, 8250, 52, 8250, kStoneBridge, 40};
    default:
      return {&gRoad, kTram, 8302, 0, 8250, kWoodBridge, 40};
  }
}

int Graphic(const Family& f, int code) {
  return GetSet24Sprite(code) + f.offset;
}
int BridgeGraphic(const Family& f, int d) {
  return GetSet24Sprite(kRoadBridge[d] + f.bridgeCode) + f.bridgeOffset;
}

// Indexes the map directly, so the hex must be on it. Ground below height 0 counts as water
// whatever its terrain kind.
bool IsRoadWater(int x, int y) {
  if (gBlock[x][y].GroundHeight < 0) return true;
  const int k = gTerId[x][y];
  return k == 10 || k == 30 || k == 333 || k == 11 || k == 432 || k == 431 || k == 40;
}

// The piece chosen for the arm slots found round a hex (at most four, in the order the
// directions were found; 99 an empty slot), on water or not.
std::int16_t ChooseFromSlots(Kind kind, const int (&slots)[4], bool water, int* arm) {
  const Family f = FamilyOf(kind);
  *arm = 99;
  bool marked[6] = {};
  for (int slot : slots) {
    // An empty slot holds 99 and marks nothing.
    if (slot < 6) marked[slot] = true;
  }
  // Asks that the piece's first n arms are all wanted, not that all wanted arms are covered. Arms
  // 0, 1 and 2 on an ordinary road match no three-arm row, so they end at row 3, code 940, with
  // arms 0 and 2.
  auto allMarked = [&](const RoadPiece& p, int n) {
    for (int a = 0; a < n; ++a) {
      if (p.arms[a] < 0 || !marked[p.arms[a]]) return false;
    }
    return true;
  };
  auto firstTwoAreSlots = [&](const RoadPiece& p) {
    return (p.arms[0] == slots[0] && p.arms[1] == slots[1]) ||
           (p.arms[0] == slots[1] && p.arms[1] == slots[0]);
  };
  auto result = [&](int r) { return static_cast<std::int16_t>(Graphic(f, kRoadPieces[r].code)); };
  // Water is tried first, so a bridge wins over a junction. Rows 9..11 hold each of the arms 0..5
  // once, so the first slot alone settles the straight bridge and further arms are dropped.
  if (water) {
    for (int r = 14; r <= 15; ++r) {
      if (firstTwoAreSlots(kRoadPieces[r])) {
        *arm = slots[0];
        return result(r);
      }
    }
    for (int r = 9; r <= 11; ++r) {
      if (kRoadPieces[r].arms[0] == slots[0] || kRoadPieces[r].arms[1] == slots[0]) {
        *arm = slots[0];
        return result(r);
      }
    }
  }
  const int lastRow = f.rows - 1;
  // Larger junctions go first; a crossing would also satisfy the three-arm and two-arm tests below
  // and lose arms.
  for (int r = 30; r <= lastRow; ++r) {
    if (allMarked(kRoadPieces[r], 4)) return result(r);
  }
  // For paved road the search runs on into the four-arm rows and compares just their first three
  // arms. Arms 1, 2 and 3 have no three-arm row and so get row 36, code 971.
  for (int r = 16; r <= (kind == Kind::kPaved ? 40 : 29); ++r) {
    if (allMarked(kRoadPieces[r], 3)) return result(r);
  }
  // These rows must come before 0..8, which hold the same arm pairs under codes 945 and 944.
  for (int r = 12; r <= 13; ++r) {
    if (firstTwoAreSlots(kRoadPieces[r])) return result(r);
  }
  if (kind == Kind::kPaved) {
    for (int r = 12; r <= 13; ++r) {
      if (allMarked(kRoadPieces[r], 2)) return result(r);
    }
  }
  for (int r = 0; r <= 8; ++r) {
    if (allMarked(kRoadPieces[r], 2)) return result(r);
  }
  // One arm gives a straight piece running through the hex. A slot of 3 matches row 0 with arms 0
  // and 3, code 936, and reports arm 3.
  if (slots[1] == 99) {
    for (int r = 0; r <= 2; ++r) {
      if (kRoadPieces[r].arms[0] == slots[0] || kRoadPieces[r].arms[1] == slots[0]) {
        *arm = slots[0];
        return result(r);
      }
    }
  }
  // Reached with no arms at all, or with two adjacent ones such as 0 and 1, which no row holds.
  // The tracer and the update pass take -1 as a sign to leave the layer as it is.
  return -1;
}

// The arm slots of the directions set in `found`: the first four, each slot holding the
// direction back toward the hex.
void SlotsOf(int found, int (&slots)[4]) {
  int n = 0;
  for (int& slot : slots) slot = 99;
  // Bits 0 and 3 in `found` give the slots 3, 0, 99, 99. A fifth or sixth direction is dropped.
  for (int i = 0; i < 6 && n < 4; ++i) {
    if ((found >> i & 1) != 0) slots[n++] = (i + 3) % 6;
  }
}

// The choosers run over every road hex of the map many times while towns are laid, so what
// depends on the family alone is worked out once: per family, the arms (bit per direction) of
// the piece a layer value shows (by the offset from the first piece's graphic; 0 for a value
// that is none of the family's rows), and the choice for every set of arm directions found.
struct Chooser {
  std::uint8_t arms[102];
  std::int16_t graphic[64][2];  // [directions found][on water]
  std::int8_t arm[64][2];
};

// The first call fills all four families, running ChooseFromSlots for each of the 64 direction
// sets on land and on water. Later calls are plain lookups.
const Chooser& ChooserOf(Kind kind) {
  static const std::array<Chooser, 4> choosers = [] {
    std::array<Chooser, 4> all{};
    const PieceGraphics& pieces = Graphics();
    for (int k = 0; k < 4; ++k) {
      const auto family = static_cast<Kind>(k);
      const Family f = FamilyOf(family);
      Chooser& c = all[static_cast<std::size_t>(k)];
      // One row table serves all families, since a family's graphics are the same pieces shifted
      // by its constant offset.
      for (int i = 0; i < 102; ++i) {
        const int r = pieces.row[i];
        c.arms[i] = 0;
        if (r < 0 || r >= f.rows) continue;
        for (int a : kRoadPieces[r].arms) {
          if (a >= 0) c.arms[i] = static_cast<std::uint8_t>(c.arms[i] | 1 << a);
        }
      }
      for (int found = 0; found < 64; ++found) {
        int slots[4];
        SlotsOf(found, slots);
        for (int water = 0; water < 2; ++water) {
          int arm = 99;
          c.graphic[found][water] = ChooseFromSlots(family, slots, water != 0, &arm);
          c.arm[found][water] = static_cast<std::int8_t>(arm);
        }
      }
    }
    return all;
  }();
  return choosers[static_cast<std::size_t>(kind)];
}

std::int16_t ChooseGraphic(Kind kind, int x, int y, int* arm) {
  const Family f = FamilyOf(kind);
  const Chooser& chooser = ChooserOf(kind);
  // Layer values are measured from the family's own first graphic, which is how a neighbour's
  // piece of that family is recognised.
  const int first = f.offset + Graphics().base;
  // The arms of the family's piece shown by a layer value (none for a value off the table).
  const auto armsOf = [&](int value) -> int {
    const int i = value - first;
    return value >= 0 && i >= 0 && i < 102 ? chooser.arms[i] : 0;
  };
  // A neighbour joins when one of its pieces lists the arm toward it.
  const auto joins = [&](int i, int nx, int ny) {
    // All three layers count, because the tracer parks a second or third piece in gRoad or gField
    // when lines cross. The bit tested is i itself: seen from the neighbour in direction i, arm i
    // leads back here.
    const int arms = armsOf(gRoad[nx][ny]) | armsOf(gPaved[nx][ny]) | armsOf(gField[nx][ny]);
    return (arms >> i & 1) != 0;
  };
  int found = 0;
  // The lesser of map size and array size bounds the quick path, which indexes the layers without
  // asking IsOnMap.
  const int width = std::min<int>(gMaxX, kMapWidthMax);
  const int height = std::min<int>(gMaxY, kMapHeightMax);
  if (x >= 1 && y >= 1 && x <= width - 2 && y <= height - 2) {
    // Every neighbour lies on the map.
    const int odd = y & 1;
    for (int i = 0; i < 6; ++i) {
      if (joins(i, x + kSteps.dx[odd][i], y + kSteps.dy[odd][i])) found |= 1 << i;
    }
  } else {
    for (int i = 0; i < 6; ++i) {
      int nx = 0;
      int ny = 0;
      Neighbour(i, x, y, &nx, &ny);
      if (IsOnMap(nx, ny) && joins(i, nx, ny)) found |= 1 << i;
    }
  }
  const bool water = IsOnMap(x, y) && IsRoadWater(x, y);
  if (y < 1 || y > gMaxY - 2) {
    // At the top and bottom rows the arms are the two that lie along the edge.
    int slots[4] = {99, 99, 99, 99};
    if (y < 1) {
      slots[0] = 4;
      slots[1] = 5;
    } else {
      slots[0] = 1;
      slots[1] = 2;
    }
    return ChooseFromSlots(kind, slots, water, arm);
  }
  *arm = chooser.arm[found][water ? 1 : 0];
  return chooser.graphic[found][water ? 1 : 0];
}

// Three outcomes: a hex with a compatible line keeps its flags and gains this one; a hex with
// trees or a building is cleared; any other hex is left untouched, so the tracer sets the flag
// itself.
void Prepare(Kind kind, int x, int y) {
  if (!IsOnMap(x, y)) return;
  BlockRec& b = gBlock[x][y];
  const Family f = FamilyOf(kind);
  std::uint32_t onLine = 0;
  switch (kind) {
    case Kind::kPaved:
      onLine = kRoad;
      break;
    case Kind::kRoad:
      onLine = kPaved;
      break;
    case Kind::kRail:
      onLine = kPaved | kRoad;
      break;
    default:
      onLine = kPaved;
      break;
  }
  if ((b.HexFlags & onLine) != 0) {
    b.HexFlags |= f.flag;
    b.ObstacleHeight = 0;
    b.Density = 0;
  } else if ((b.HexFlags & (kTrees | kBuilding)) != 0) {
    RemoveBuildingAtHex(x, y);
    gField[x][y] = gRoad[x][y] = -1;
    // An assignment, not an OR: trees, building and every other flag go, leaving this line's flag
    // alone.
    b.HexFlags = f.flag;
    b.ObstacleHeight = 0;
    b.Density = 0;
  }
}

// Picks the shorter way round from heading d to the wanted direction e, given e - d: 2 turns up by
// one, 1 turns down by one. From 5 to 0 the difference is -5, which gives 2 and wraps to 0. A
// difference of 0 gives 1, so a caller that wants to go straight must test for that first.
int TurnFor(int diff) {
  return (diff == 1 || diff == 2 || diff == -3 || diff == -4 || diff == -5) ? 2 : 1;
}

int Turned(int d, int t) {
  if (t == 1) return WrapDirection(d - 1);
  if (t == 2) return WrapDirection(d + 1);
  return d;
}

// Needs a hex on the map; both uses in the tracer come after that check.
bool InCityBuilding(int x, int y) {
  return (gBlock[x][y].HexFlags & kBuilding) != 0 && gCityMark[x][y] == 1;
}

// Returns the last heading, or -1 if the start is off the map or the line runs out of bounds. If
// the start lies in a city building, `direction` comes back unchanged and nothing is drawn. Pieces
// laid before an early return stay, and the two ends are then not refitted.
std::int16_t TraceRoadTypeLine(Kind kind, int x0, int y0, int x1, int y1, int direction) {
  if (!IsOnMap(x0, y0)) return -1;
  const Family f = FamilyOf(kind);
  HexLayer16& layer = *f.layer;
  const bool trees = kind == Kind::kRoad || kind == Kind::kPaved;
  const int treeRange = kind == Kind::kRoad ? 3 : 2;
  int r = HexDistance(x0, y0, x1, y1);
  int d = GetDirectionToHex(x0, y0, x1, y1);
  if (InCityBuilding(x0, y0)) return static_cast<std::int16_t>(direction);
  Prepare(kind, x0, y0);
  if (IsRoadWater(x0, y0)) {
    layer[x0][y0] = static_cast<std::int16_t>(BridgeGraphic(f, d));
    gBlock[x0][y0].HexFlags |= f.bridgeFlag;
  } else {
    layer[x0][y0] = static_cast<std::int16_t>(Graphic(f, kRoadTurn[d][0]));
    gBlock[x0][y0].HexFlags |= f.flag;
    gBlock[x0][y0].HexFlags &= ~kImpassable;
  }
  int x = 0;
  int y = 0;
  StepHex(d, 1, x0, y0, &x, &y);
  int e = GetDirectionToHex(x, y, x1, y1);
  r = HexDistance(x, y, x1, y1);
  int diff = e - d;
  // Turns, moves one hex and aims again at the target. It also restores r to the true distance,
  // which the loop overwrites with 0 as a signal.
  auto stepOn = [&](int t) {
    d = Turned(d, t);
    StepHex(d, 1, x, y, &x, &y);
    e = GetDirectionToHex(x, y, x1, y1);
    r = HexDistance(x, y, x1, y1);
    diff = e - d;
  };
  // Ordinary roads give up on the last row and column. A line begun in column 0 or row 0 also ends
  // once it passes the target's column or row.
  auto leftMap = [&] {
    if (!IsOnMap(x, y)) return true;
    if (kind == Kind::kRoad && (x > gMaxX - 2 || y > gMaxY - 2)) return true;
    if (x0 == 0 && x > x1) return true;
    if (y0 == 0 && y > y1) return true;
    return false;
  };
  bool finished = false;
  // Random turns could make the line circle, so the steps are capped: on a 100 by 100 map, at 800.
  for (int guard = 4 * (gMaxX + gMaxY); guard > 0 && !finished; --guard) {
    if ((x == x1 && y == y1) || r == 0) break;
    if (leftMap()) return -1;
    if (kind == Kind::kRoad && InCityBuilding(x, y)) return static_cast<std::int16_t>(d);
    // Setting r to 0 means no wandering here. It lets the line go straight when it already points
    // at the target, and also stops roadside trees. The five outermost rows and columns on each
    // side get this.
    if (x < 5 || x > gMaxX - 6 || y < 5 || y > gMaxY - 6) {
      r = 0;
    } else {
      const int cell = SectorCell(kRoadSectorBase, x, y, 10);
      // A marked sector forces straight running and skips the random draw. Elsewhere draws of 2 to
      // 8 out of 0 to 8 do the same, so about two hexes in nine keep their real distance.
      if ((cell >= 0 && gSectorGrid[cell] != 0) || RandomBelow(9) > 1) r = 0;
    }
    int t = 0;
    // With the real r of 9 or more the test fails even when e equals d, and TurnFor(0) then bends
    // the line: this is where roads get their curves.
    if ((e == d && r < 9) || d < 0) {
      d = e;
    } else {
      t = TurnFor(diff);
    }
    // The draw is made for each hex of a road even when r is 0. Trees planted on a hex the line
    // enters later are cleared by Prepare.
    if (trees && RandomBelow(10) < gTreeLevel && r > treeRange) PlantRoadsideTrees(x, y);
    Prepare(kind, x, y);
    const bool longRun = MeasureWaterRun(d, x, y);
    if (kind == Kind::kRoad || kind == Kind::kPaved) {
      // Handles hexes that already hold a piece in this layer, up to ten in a row. Paved road
      // pushes the old pieces down, gRoad to gField and gPaved to gRoad; an ordinary road puts its
      // new piece in gField. Rail and tram skip this and overwrite.
      for (int n = 0; n < 10 && !finished && layer[x][y] >= 0; ++n) {
        if (kind == Kind::kPaved) {
          gField[x][y] = gRoad[x][y];
          gRoad[x][y] = gPaved[x][y];
          gPaved[x][y] = static_cast<std::int16_t>(Graphic(f, kRoadTurn[d][t]));
        } else {
          gField[x][y] = static_cast<std::int16_t>(Graphic(f, kRoadTurn[d][t]));
        }
        gBlock[x][y].ObstacleHeight = 0;
        gBlock[x][y].Density = 0;
        // The flag goes on before the merge, because CombineRoadPiecesAtHex reads the flags to
        // decide which layers may be joined.
        gBlock[x][y].HexFlags |= f.flag;
        CombineRoadPiecesAtHex(x, y);
        if (x == x1 && y == y1) {
          finished = true;
          break;
        }
        stepOn(t);
        if (leftMap()) return -1;
        if ((e == d && r < 9) || (d < 0 && !longRun)) {
          t = 0;
        } else if (TurnFor(diff) == 2 || longRun) {
          t = 2;
        } else {
          t = 1;
        }
      }
      if (finished) break;
    }
    // Needed again because the loop above may have moved on to another hex.
    Prepare(kind, x, y);
    // Bridges are straight, so the planned turn is dropped and the heading kept.
    if (IsRoadWater(x, y)) {
      layer[x][y] = static_cast<std::int16_t>(BridgeGraphic(f, d));
      gBlock[x][y].HexFlags |= f.bridgeFlag;
      stepOn(0);
      continue;
    }
    // True when the target is in this column more than two rows further down and the heading suits
    // the row's parity. Two hexes are then laid at once, codes 954 on the even row and 955 on the
    // odd one, to run straight down the column.
    const bool alongX = x == x1 && y < y1 - 2 && ((d == 2 && y % 2 == 0) || (d == 3 && y % 2 == 1));
    bool dryRun = alongX;
    // The hex and the ones directly above and below must be on the map and not below height 0.
    for (int dy = -1; dy <= 1 && dryRun; ++dy) {
      dryRun = IsOnMap(x, y + dy) && gBlock[x][y + dy].GroundHeight >= 0;
    }
    if (dryRun) {
      layer[x][y] = static_cast<std::int16_t>(Graphic(f, 954 + y % 2));
      gBlock[x][y].HexFlags |= f.flag;
      y += 1;
      const auto piece = static_cast<std::int16_t>(Graphic(f, 954 + y % 2));
      if (gPaved[x][y] == -1) {
        gPaved[x][y] = piece;
      } else if (gRoad[x][y] == -1) {
        gRoad[x][y] = piece;
      }
      Prepare(kind, x, y);
      gBlock[x][y].HexFlags |= f.flag;
      t = 0;
    } else if (x == x1 && y < y1 - 2) {
      layer[x][y] = static_cast<std::int16_t>(Graphic(f, kRoadTurn[d][0]));
      gBlock[x][y].HexFlags |= f.flag;
      t = 0;
    } else {
      // The piece and the step below must use the same t. With heading 0 and t = 1 the piece is
      // 940, arms 0 and 2: arm 0 leads back, and arm 2 leads in direction 5, where stepOn(1) goes.
      layer[x][y] = static_cast<std::int16_t>(Graphic(f, kRoadTurn[d][t]));
      gBlock[x][y].HexFlags |= f.flag;
    }
    stepOn(t);
  }
  if (!finished) Prepare(kind, x1, y1);
  int arm = 0;
  // The main loop stops on the target before laying a piece there, and the start was laid as a
  // plain straight or bridge. Both are chosen now that their neighbours exist.
  for (auto [hx, hy] : {std::pair{x0, y0}, std::pair{x1, y1}}) {
    if (!IsOnMap(hx, hy)) continue;
    const std::int16_t g = ChooseGraphic(kind, hx, hy, &arm);
    if (g != -1) layer[hx][hy] = g;
  }
  return static_cast<std::int16_t>(d);
}

// A point outside the grid yields a scratch byte reset to 0, so it reads as unmarked and anything
// written to it is lost.
std::uint8_t& Cell(int x, int y, int size) {
  static std::uint8_t scratch = 0;
  const int cell = SectorCell(kRoadSectorBase, x, y, size);
  if (cell < 0) {
    scratch = 0;
    return scratch;
  }
  return gSectorGrid[cell];
}

void AddToCell(int cell, int value) {
  if (cell >= 0 && cell < kSectorGridBytes) {
    gSectorGrid[cell] = static_cast<std::uint8_t>(gSectorGrid[cell] + value);
  }
}

// Marks a road end: orientation 1 marks the cell and the cells 8 after and before it by 1,
// orientation 2 the cell and its neighbours 1 after and before by 2.
void MarkEnd(int x, int y, int size, int o) {
  const int cell = SectorCell(kRoadSectorBase, x, y, size);
  if (cell < 0) return;
  const int step = o == 1 ? 8 : 1;
  for (int c : {cell, cell + step, cell - step}) AddToCell(c, o);
}

// A sector takes one mark of each orientation. A value of 1 refuses orientation 1 but lets 2 in;
// that makes 3, which refuses both.
bool Refused(int x, int y, int size, int o) {
  const int v = Cell(x, y, size);
  return v > 2 || v == o;
}

int Scaled(int size, double f) {
  return static_cast<int>(size * f);
}

int RB(int n) {
  return RandomBelow(static_cast<std::int16_t>(n));
}

// The tree kind of roadside trees and tree lines.
int LineTreeKind() {
  const int season = gScenario.TerrainSeason;
  const int month = gScenario.BattleMonth;
  if (gSavannah != 0 || gArid != 0) return 17;
  if (season == 2) return month >= 3 && month <= 11 ? 382 : 52;
  // Months 4 to 9 fall through to the 17 at the end.
  if (season == 1 && gJungle == 0) {
    if (month <= 3 || month >= 11) return 382;
    if (month == 10) return 516;
  }
  if (gJungle != 0) return 53;
  return 17;
}

// The coordinates may lie outside the map. The laying passes clamp the start, while the tracer
// copes with the end by stopping.
struct RoadEnds {
  int sx, sy, ex, ey;
};

// The start search of a main or secondary road; returns the sector size of the start.
int DrawRoadStart(bool secondary, int i, int o, int u, int& x, int& y) {
  const int objY = gScenario.ObjectiveY[0];
  int size = 10;
  // `tries` counts finished candidates and `guard` counts all rounds, including those where none
  // of the three draws below hits. After the last try the latest candidate is used even if its
  // sector is refused.
  for (int tries = 0, guard = 0; tries < 99 && guard < 1000; ++guard) {
    if (RandomFromOne(3) == 1) {
      x = RB(Scaled(gMaxX, 0.75)) + Scaled(gMaxX, 0.15);
      y = RB(Scaled(gMaxY, 0.75)) + Scaled(gMaxY, 0.15);
      size = 10;
    } else if (RandomFromOne(3) == 2) {
      x = RB(Scaled(gMaxX, secondary ? 0.75 : 0.65)) + Scaled(gMaxX, 0.2);
      y = RB(Scaled(gMaxY, secondary ? 0.65 : 0.75)) + Scaled(gMaxY, 0.25);
      size = 15;
    } else if (RandomFromOne(3) == 3) {
      x = RB(Scaled(gMaxX, 0.75)) + Scaled(gMaxX, 0.25);
      y = RB(Scaled(gMaxY, 0.85)) + Scaled(gMaxY, 0.2);
      size = 20;
    } else {
      continue;
    }
    // Orientation 1 starts on the top edge and 2 on the left edge, replacing the coordinate just
    // drawn.
    if (o == 1) {
      y = 0;
      if (secondary && (gWideRiver != 0 || gBeach != 0)) x = gScenario.ObjectiveX[0] + RB(10) - 5;
    } else {
      x = 0;
      if (i == 0 && !secondary) {
        // The first main road starts in the objective's half. With 80 rows that is row 10 to 29
        // for an objective above row 40, otherwise row 50 to 75.
        y = objY < gMaxY / 2 ? RB(gMaxY / 4) + 10 : RB(gMaxY / 3) + gMaxY / 2 + 10;
      } else if (secondary) {
        if (i == 0) {
          y = ((objY < 40 && u < 3) || (objY >= 40 && u >= 3)) ? RB(20) + 10 : RB(20) + 50;
        }
        if (gMaxY > 80) y += RB(gMaxY - y);
        if (RandomFromOne(3) == 1) y += gMaxY / 5;
        if (tries == 1) y += RB(15) + gMaxY / 4;
        if (y > gMaxY) y = gMaxY - RandomFromOne(6);
      }
    }
    ++tries;
    if (!Refused(x, y, size, o)) break;
  }
  return size;
}

RoadEnds ChooseRoad(bool secondary, int i, int u) {
  // Roads alternate: even i runs from left to right, odd i from top to bottom.
  const int o = i % 2 == 0 ? 2 : 1;
  RoadEnds road{};
  const int startSize = DrawRoadStart(secondary, i, o, u, road.sx, road.sy);
  MarkEnd(road.sx, road.sy, startSize, o);
  const int objY = gScenario.ObjectiveY[0];
  int endSize = 10;
  for (int tries = 0; tries < 99; ++tries) {
    const int branch = RandomFromOne(3);
    if (branch == 1) {
      road.ey = road.sy + RB(gMaxY / 2) - gMaxY / 4;
      road.ex = road.sx + RB(gMaxX / 3) - gMaxX / 6;
    } else if (branch == 2) {
      road.ey = road.sy + gMaxY + RB(gMaxY / 4);
      road.ex = road.sx + gMaxX + RB(gMaxX / 5);
    } else {
      road.ey = road.sy + RB(gMaxY / 3) - gMaxY;
      road.ex = road.sx + RB(gMaxX / 4) - gMaxX;
    }
    const int divisor = RandomFromOne(3);
    endSize = divisor == 1 ? 10 : (divisor == 2 ? 5 : 15);
    // The end is put on the edge opposite the start, so just one of the two coordinates drawn
    // above survives.
    if (o == 1) {
      road.ey = gMaxY - 1;
      endSize = 10;
      if (secondary && (gWideRiver != 0 || gBeach != 0)) road.ex = road.sx;
    } else {
      road.ex = gMaxX - 1;
      if (i == 0 && !secondary) {
        road.ey = objY < gMaxY / 2 ? RB(gMaxY / 4) + gMaxY / 8 : RB(gMaxY / 4) + Scaled(gMaxY, 0.6);
      } else if (secondary && gMaxY > 80) {
        if (RandomFromOne(2) == 1) {
          // On tall maps about half of these roads end within 23 rows of their start.
          road.ey = road.sy + RandomFromOne(24) - RandomFromOne(24);
          if (road.ey < 1) road.ey += RandomFromOne(4);
          if (road.ey > gMaxY - 2) road.ey -= RandomFromOne(4);
        } else {
          road.ey = std::max(road.ey, 0);
          road.ey += RB(gMaxY - road.ey);
          if (RandomFromOne(3) == 1) road.ey += gMaxY / 5;
          if (road.ey > gMaxY) road.ey = gMaxY - RandomFromOne(6);
        }
      }
    }
    if (!Refused(road.ex, road.ey, endSize, o)) break;
  }
  MarkEnd(road.ex, road.ey, endSize, o);
  // The middle point is not part of the returned road. It serves to mark sectors, which makes the
  // tracer run straight there and steers later roads elsewhere.
  for (int tries = 0; tries < 99; ++tries) {
    int mx = 0;
    int my = 0;
    if (secondary) {
      my = (road.sy + road.ey) / 2 - RB(30) + 15;
      mx = (road.sx + road.ex) / 2 - RB(40) + 20;
      if (gWideRiver != 0 || gBeach != 0) mx = gScenario.ObjectiveX[0] + RB(16) - 8;
      if (mx > gMaxX - 2) mx -= 2;
      if (my > gMaxY - 2) my -= 2;
      if (mx <= 0) mx += 2;
      if (my <= 0) my += 2;
      if (u > 3 && tries < 8 && o == 2) {
        // Snaps to a multiple of 6, so 47 becomes 42. This holds for the first eight tries, after
        // which the point is free.
        mx = mx / 6 * 6;
        my = my / 6 * 6;
      }
      if (i == 0 && u < 3) {
        mx = gScenario.ObjectiveX[0];
        my = gScenario.ObjectiveY[0];
      }
    } else {
      mx = (road.sx + road.ex) / 2 + gMaxX / 6 - RB(gMaxX / 3);
      my = (road.sy + road.ey) / 2 + gMaxY / 6 - RB(gMaxY / 3);
      if (mx > gMaxX - 4) mx -= 2;
      if (my > gMaxY - 4) my -= 2;
      if (mx < 3) mx += 2;
      if (my < 3) my += 2;
      if (u > 3 && tries < 8) {
        if (o == 2) {
          my = my / 6 * 6;
        } else {
          mx = mx / 6 * 6 + 3;
        }
      }
      if (i == 0) {
        mx = gScenario.ObjectiveX[0];
        my = gScenario.ObjectiveY[0];
      }
    }
    const int v = Cell(mx, my, 10);
    // The first eight tries insist on an unmarked sector; later ones accept a sector holding the
    // other orientation's mark.
    if (v > 2 || v == o || (v != 0 && tries < 8)) continue;
    const int cell = SectorCell(kRoadSectorBase, mx, my, 10);
    for (int c : {cell, cell + 8, cell - 8, cell + 1, cell - 1}) {
      if (cell >= 0) AddToCell(c, o);
    }
    break;
  }
  return road;
}

}  // namespace

// Returns -1 if no piece fits. `arm` is 99 unless the piece was chosen from a single slot or for
// water, when it holds the first arm found.
std::int16_t ChooseRoadGraphic(int x, int y, int* arm) {
  return ChooseGraphic(Kind::kRoad, x, y, arm);
}
std::int16_t ChoosePavedRoadGraphic(int x, int y, int* arm) {
  return ChooseGraphic(Kind::kPaved, x, y, arm);
}
std::int16_t ChooseRailGraphic(int x, int y, int* arm) {
  return ChooseGraphic(Kind::kRail, x, y, arm);
}
std::int16_t ChooseTramGraphic(int x, int y, int* arm) {
  return ChooseGraphic(Kind::kTram, x, y, arm);
}
void PrepareHexForRoad(int x, int y) {
  Prepare(Kind::kRoad, x, y);
}
void PrepareHexForPavedRoad(int x, int y) {
  Prepare(Kind::kPaved, x, y);
}
void PrepareHexForRail(int x, int y) {
  Prepare(Kind::kRail, x, y);
}
void PrepareHexForTram(int x, int y) {
  Prepare(Kind::kTram, x, y);
}
std::int16_t TraceRoadLine(int x0, int y0, int x1, int y1, int direction) {
  return TraceRoadTypeLine(Kind::kRoad, x0, y0, x1, y1, direction);
}
std::int16_t TracePavedRoadLine(int x0, int y0, int x1, int y1, int direction) {
  return TraceRoadTypeLine(Kind::kPaved, x0, y0, x1, y1, direction);
}
std::int16_t TraceRailLine(int x0, int y0, int x1, int y1, int direction) {
  return TraceRoadTypeLine(Kind::kRail, x0, y0, x1, y1, direction);
}
std::int16_t TraceTramLine(int x0, int y0, int x1, int y1, int direction) {
  return TraceRoadTypeLine(Kind::kTram, x0, y0, x1, y1, direction);
}

// Replaces two stacked pieces with the junction piece listed for the pair, in either order. The
// result goes to the upper layer and the lower one is freed with -1. At most one pair is merged
// per call.
void CombineRoadPiecesAtHex(int x, int y) {
  if (!IsOnMap(x, y)) return;
  const std::uint32_t flags = gBlock[x][y].HexFlags;
  const PieceGraphics& pieces = Graphics();
  for (const auto& row : pieces.junction) {
    const int a = row[0];
    const int b = row[1];
    const auto c = static_cast<std::int16_t>(row[2]);
    const int paved = gPaved[x][y];
    const int road = gRoad[x][y];
    const int field = gField[x][y];
    // Paved and road layers merge only without kRoad, road and field layers only without kPaved;
    // otherwise the layers belong to different kinds of line and stay apart.
    if (((a == paved && b == road) || (b == paved && a == road)) && (flags & kRoad) == 0) {
      gPaved[x][y] = c;
      gRoad[x][y] = -1;
      return;
    }
    if (((a == field && b == road) || (b == field && a == road)) && (flags & kPaved) == 0) {
      gRoad[x][y] = c;
      gField[x][y] = -1;
      return;
    }
  }
}

namespace {

// The pieces chosen in a run of UpdateRoadAndRailGraphics, per kind (paved, road, rail) and hex,
// while still good.
struct ChoiceMemo {
  bool valid[3][kMapWidthMax][kMapHeightMax];
  std::int16_t graphic[3][kMapWidthMax][kMapHeightMax];
};

}  // namespace

void UpdateRoadAndRailGraphics() {
  // Every road hex has its piece chosen again at its own visit and at each road neighbour's, each
  // choice written before the next is made, so the pass reads pieces it has just written. A
  // choice reads nothing but the road layers round the hex and ground the pass leaves alone: it
  // is kept until the pass changes a layer beside the hex, and the pass writes the same pieces in
  // the same order with far fewer choices.
  static ChoiceMemo memo;
  // The memo is static and outlives the call, so old choices must be discarded before the layers
  // are read again.
  std::memset(memo.valid, 0, sizeof memo.valid);
  auto choose = [&](int k, Kind kind, HexLayer16& layer, int x, int y) {
    std::int16_t g = memo.graphic[k][x][y];
    if (!memo.valid[k][x][y]) {
      int arm = 0;
      g = ChooseGraphic(kind, x, y, &arm);
      memo.graphic[k][x][y] = g;
      memo.valid[k][x][y] = true;
    }
    // An unchanged piece returns before the loop below, so the neighbours' stored choices remain
    // good.
    if (g == -1 || layer[x][y] == g) return;
    layer[x][y] = g;
    for (int d = 0; d < 6; ++d) {
      int nx = 0;
      int ny = 0;
      Neighbour(d, x, y, &nx, &ny);
      if (nx < 0 || ny < 0 || nx >= kMapWidthMax || ny >= kMapHeightMax) continue;
      // All kinds are dropped, because a choice reads all three layers of its neighbours. The
      // hex's own entry stays, since a choice does not read the hex's own piece.
      for (auto& valid : memo.valid) valid[nx][ny] = false;
    }
  };
  auto update = [&](int x, int y, int k, Kind kind, HexLayer16& layer, std::uint32_t flag,
                    std::uint32_t without) {
    auto is = [&](int hx, int hy) {
      const std::uint32_t f = gBlock[hx][hy].HexFlags;
      return (f & flag) != 0 && (f & without) == 0;
    };
    if (!is(x, y)) return;
    choose(k, kind, layer, x, y);
    for (int d = 0; d < 6; ++d) {
      int nx = 0;
      int ny = 0;
      Neighbour(d, x, y, &nx, &ny);
      if (!IsOnMap(nx, ny) || !is(nx, ny)) continue;
      choose(k, kind, layer, nx, ny);
    }
  };
  for (int x = 1; x <= gMaxX - 2; ++x) {
    for (int y = 1; y <= gMaxY - 2; ++y) {
      update(x, y, 0, Kind::kPaved, gPaved, kPaved, kBuilding);
      update(x, y, 1, Kind::kRoad, gRoad, kRoad, 0);
      // Rail is left out where kRoad is set: both write gRoad, and the road piece just chosen
      // would be lost.
      update(x, y, 2, Kind::kRail, gRoad, kRail, kRoad);
    }
  }
}

void PlantRoadsideTrees(int x, int y) {
  const int kind = LineTreeKind();
  const TerrainKindRec& row = gTerrainKind[kind];
  for (int d = 0; d < 6; ++d) {
    int nx = 0;
    int ny = 0;
    StepHex(d, 1, x, y, &nx, &ny);
    if (!IsOnMap(nx, ny) || IsOutsidePlayArea(nx, ny)) continue;
    // gTreeLevel is a chance out of 11: level 0 plants nothing and level 11 or more plants on
    // every hex that passes the other checks.
    if (RandomBelow(11) >= gTreeLevel) continue;
    BlockRec& b = gBlock[nx][ny];
    if (b.GroundHeight < 0 || gField[nx][ny] != -1 || gRiver[nx][ny] != -1 || gRoad[nx][ny] != -1 ||
        gPaved[nx][ny] != -1) {
      continue;
    }
    // A set holds 250 graphics, so set 2 with variant 3 gives 503.
    gField[nx][ny] = static_cast<std::int16_t>(RandomBelow(row.variants) + row.set * 250);
    b.ObstacleHeight = static_cast<std::int16_t>(RandomBelow(22) + 8);
    b.Density = static_cast<std::int16_t>(RandomBelow(12) + 25);
    b.HexFlags |= kTrees;
  }
}

void LayMainRoads(int u) {
  int n = u - 2;
  if (n <= 0) return;
  // u of 3 gives one road and 4 or 5 gives two; from 6 on it is three on maps taller than 80 rows
  // and two on the rest.
  if (n > 2) n = (gMaxY <= 80 || n < 4) ? 2 : 3;
  for (int i = 0; i < n; ++i) {
    const RoadEnds road = ChooseRoad(false, i, u);
    TracePavedRoadLine(std::clamp(road.sx, 0, gMaxX - 1), std::clamp(road.sy, 0, gMaxY - 1),
                       road.ex, road.ey, -1);
  }
}

void LaySecondaryRoads(int u) {
  if (u == 0) return;
  int count = std::min(u + 1, 3);
  if (gMaxY > 80) count += 1;
  // Tests the count already raised above. With u = 1 and 100 rows it goes 2, 3, 5; with 60 rows it
  // stays at 2.
  if (gMaxY > 50 && count > 2) count += 2;
  for (int i = 0; i < count; ++i) {
    const RoadEnds road = ChooseRoad(true, i, u);
    TraceRoadLine(std::clamp(road.sx, 0, gMaxX - 1), std::clamp(road.sy, 0, gMaxY - 1), road.ex,
                  road.ey, -1);
  }
}

void LayRailway(int u) {
  const int chance = gFeatureChance >= 0 && gFeatureChance <= 100 ? gFeatureChance : 0;
  // With u = 2 and a chance of 30, draws of 0 to 32 out of 0 to 98 lay the line, one time in
  // three.
  if (chance == 0 || gBeach != 0 || u + chance < RandomBelow(99)) return;
  int k = RandomFromOne(3);
  // Beside a wide river the line that starts near the middle is ruled out; k becomes 2, a slant
  // from the left quarter to the right.
  if (k < 2 && gWideRiver != 0) k += 1;
  int sx = 0;
  int ex = 0;
  if (k == 2) {
    sx = RB(gMaxX / 8) + gMaxX / 4 - RB(gMaxY / 8);
    ex = RB(gMaxX / 8) + Scaled(gMaxX, 0.75) - RB(gMaxY / 8);
  } else if (k == 3) {
    sx = RB(gMaxX / 8) + Scaled(gMaxX, 0.75) - RB(gMaxY / 8);
    ex = RB(gMaxX / 8) + gMaxX / 4 - RB(gMaxY / 8);
  } else {
    sx = gMaxX / 2 + RB(gMaxX / 3) - RB(gMaxY / 3);
    ex = RandomBelow(99) <= 50 ? gMaxX / 2 + RB(gMaxY / 3) + 3 : gMaxX / 2 - RB(gMaxY / 3) - 3;
  }
  // The results are dropped, but both calls still advance the random source, so removing them
  // would change the draws that follow.
  RandomBelow(10);
  RandomBelow(20);
  TraceRailLine(std::clamp(sx, 1, gMaxX - 2), 0, std::clamp(ex, 1, gMaxX - 2), gMaxY - 1, -1);
}
