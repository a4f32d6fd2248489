// Water lines: meandering streams, the crossing river, widening streams into a river, the stream
// clean-up, and the piece choosers and tracers that every line of the river layer shares.
#include <algorithm>
#include <cstdlib>

#include "game/data/hex_geometry.hpp"
#include "game/data/hex_moves.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/random.hpp"
#include "game/data/setup_state.hpp"
#include "game/data/terrain_edges.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/mapgen/map_passes.hpp"
#include "game/mapgen/painters.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/preferences_screen.hpp"

namespace {

using namespace hexflag;

// One line graphic and the hex sides it joins. Arm n faces the neighbour reached by stepping in
// direction (n + 3) % 6: a line moving in direction 0 entered through arm 0 and goes straight on
// through arm 3. A third arm of -1 marks a two-armed piece.
struct Piece {
  std::int16_t code;
  std::int8_t arms[3];
};

// ChooseLineGraphic depends on this order: rows 0 to 2 are the straight pieces, rows 0 to 14 hold
// every possible pair of arms, and rows 15 to 22 have three arms. Moving a row means changing the
// loop bounds there.
constexpr Piece kStreamPieces[23] = {
    {133, {0, 3, -1}}, {160, {2, 5, -1}}, {134, {1, 4, -1}}, {140, {0, 2, -1}}, {138, {0, 4, -1}},
    {139, {1, 3, -1}}, {136, {1, 5, -1}}, {135, {2, 4, -1}}, {137, {3, 5, -1}}, {141, {1, 2, -1}},
    {142, {4, 5, -1}}, {143, {2, 3, -1}}, {157, {0, 1, -1}}, {158, {3, 4, -1}}, {159, {0, 5, -1}},
    {161, {0, 3, 4}},  {162, {0, 2, 3}},  {163, {0, 1, 3}},  {164, {0, 3, 5}},  {165, {1, 4, 5}},
    {166, {2, 4, 5}},  {167, {1, 2, 5}},  {168, {1, 2, 4}},
};

// [direction][straight, turn one way, turn the other way]; indexed by the tracer's turn.
constexpr std::int16_t kStreamTurn[6][3] = {{133, 140, 138}, {134, 139, 136}, {160, 135, 140},
                                            {133, 137, 139}, {134, 138, 135}, {160, 136, 137}};
// Indexed by direction of travel, then by branch side: column 0 branches towards direction - 1,
// column 1 towards direction + 1. -1 means no piece has that shape. Direction 0, column 0 gives
// 162 with arms 0, 2 and 3: back, branch towards direction 5, and straight on.
constexpr std::int16_t kStreamFork[6][2] = {{162, 161}, {-1, 165}, {166, -1},
                                            {164, 163}, {-1, 168}, {167, -1}};

// The three kinds of line share the gRiver grid, the piece shapes and the tracer; they differ in
// sprite lookup and in what they do to the hex beneath.
enum class Family { kStream, kHedgerow, kTrench };

// gRiver stores the sprite returned here, not the piece code, so a grid value can be compared with
// a code only after the code has gone through the same family's lookup.
int FamilySprite(Family family, int code) {
  switch (family) {
    case Family::kStream:
      return GetClimateFeatureSprite(code);
    case Family::kHedgerow:
      return GetDesertFeatureSprite(code);
    default:
      return GetSeasonFeatureSprite(code);
  }
}

bool HasArm(const Piece& p, int arm) {
  return p.arms[0] == arm || p.arms[1] == arm || p.arms[2] == arm;
}

// Picks the piece that joins a hex to the neighbouring lines of the same family. It reads only the
// neighbours, so the hex's own gRiver value has no influence. *arm receives the connecting arm
// when exactly one neighbour joins, and 99 otherwise.
std::int16_t ChooseLineGraphic(Family family, int x, int y, int* arm) {
  *arm = 99;
  int slots[3] = {99, 99, 99};
  int last = 0;
  int sprites[23];
  for (int r = 0; r < 23; ++r) sprites[r] = FamilySprite(family, kStreamPieces[r].code);
  for (int i = 0; i < 6; ++i) {
    int nx = 0;
    int ny = 0;
    StepHex(i, 1, x, y, &nx, &ny);
    if (IsOutsidePlayArea(nx, ny) || !IsOnMap(nx, ny)) continue;
    last = gRiver[nx][ny];
    // A neighbour in direction i touches this hex only if its piece has arm i, since arm numbers
    // face the opposite way. The matching arm on this side is (i + 3) % 6; for i = 1 that is arm
    // 4.
    for (int r = 0; r < 23; ++r) {
      if (sprites[r] != last || !HasArm(kStreamPieces[r], i)) continue;
      // Only three slots exist, so connections found after the third are ignored and lower
      // directions win.
      for (int& slot : slots) {
        if (slot == 99) {
          slot = (i + 3) % 6;
          break;
        }
      }
      break;
    }
  }
  // With a single connection the line runs straight through. The three straight pieces cover all
  // six arms, so one connection is always matched here; with none, slots[0] is 99 and nothing
  // matches.
  if (slots[1] == 99) {
    for (int r = 0; r < 3; ++r) {
      if (kStreamPieces[r].arms[0] == slots[0] || kStreamPieces[r].arms[1] == slots[0]) {
        *arm = slots[0];
        return static_cast<std::int16_t>(sprites[r]);
      }
    }
  }
  bool marked[6] = {};
  for (int slot : slots) {
    if (slot < 6) marked[slot] = true;
  }
  // Three-armed pieces must be tried before the pairs, or a junction would be drawn as a plain
  // bend.
  for (int r = 15; r < 23; ++r) {
    const Piece& p = kStreamPieces[r];
    if (marked[p.arms[0]] && marked[p.arms[1]] && marked[p.arms[2]]) {
      return static_cast<std::int16_t>(sprites[r]);
    }
  }
  // Three arms without a piece of their own fall back to the first pair in table order: arms 0, 2
  // and 4 give piece 140, which joins 0 and 2. As every pair is in the table, only a hex with no
  // connection gets past this loop.
  for (int r = 0; r < 15; ++r) {
    const Piece& p = kStreamPieces[r];
    if (marked[p.arms[0]] && marked[p.arms[1]]) return static_cast<std::int16_t>(sprites[r]);
  }
  if (family == Family::kHedgerow && IsOnMap(x, y) && gBlock[x][y].GroundHeight < 0) return -1;
  if (family != Family::kStream) RemoveBuildingAtHex(x, y);
  return static_cast<std::int16_t>(last);
}

struct BankKinds {
  int marsh;
  int rough;
  int bank;
};

// Terrain kinds for the ground along a stream, picked by season and month. TraceLine alters its
// own copy, while LayStreams uses the values as they come.
BankKinds GetBankKinds() {
  const int month = gScenario.BattleMonth;
  if (gScenario.TerrainSeason == 2 && (month == 1 || month == 2)) return {30, 22, 153};
  if (gScenario.TerrainSeason == 2 && (month == 11 || month == 12)) return {10, 22, 383};
  return {333, 5, 399};
}

void MarkLineSector(int x, int y) {
  const int cell = SectorCell(kRoadSectorBase - 8, x, y, 10);
  if (cell >= 0) gSectorGrid[cell] = 3;
}

// Returns 0 both for a free sector and for a hex that belongs to no sector, so callers treat the
// two alike.
int FeatureCell(int x, int y) {
  const int cell = SectorCell(0, x, y, 10);
  return cell >= 0 ? gSectorGrid[cell] : 0;
}

// Replaces all flags of a wooded hex with kStream, which makes it fit for stream lines only. Hexes
// without trees are left untouched.
void ClearTrees(int x, int y) {
  BlockRec& b = gBlock[x][y];
  if ((b.HexFlags & kTrees) == 0) return;
  b.HexFlags = kStream;
  gRoad[x][y] = gField[x][y] = -1;
  b.ObstacleHeight = 0;
  b.Density = 0;
}

// The family's treatment of one hex of a hedgerow or trench line; false when the hex takes no
// line (negative ground, or no trench budget left).
bool PrepareFenceHex(Family family, int x, int y, bool endHex) {
  BlockRec& b = gBlock[x][y];
  // Stream and water hexes carry negative ground here, so this keeps hedgerows and trenches from
  // overwriting them.
  if (b.GroundHeight < 0) return false;
  if ((b.HexFlags & kTrees) != 0) {
    b.HexFlags &= ~kTrees;
    gRoad[x][y] = gField[x][y] = -1;
  }
  RemoveBuildingAtHex(x, y);
  if (family == Family::kHedgerow) {
    b.HexFlags = kHedgerow;
    // The height is added to what is already there, so preparing the same hex twice raises it
    // twice.
    b.GroundHeight = static_cast<std::int16_t>(b.GroundHeight + RandomFromOne(2) + 3);
    b.ObstacleHeight = static_cast<std::int16_t>(RandomFromOne(2) + 3);
    b.Density = 20;
  } else {
    b.HexFlags = kTrench;
    b.ObstacleHeight = RandomBelow(2);
    b.Density = endHex ? 0 : 20;
  }
  return true;
}

// Trench hexes cost the active side's build budget outside the scenario editor. False when the
// budget is spent.
bool PayForTrench(int x, int y) {
  if (gEditorMode != 0) return true;
  // Keeps the budget index within the two sides even when gActiveSide holds some other value.
  const int side = std::clamp<int>(gActiveSide, 0, 1);
  if (gMineBuy2[side] <= 0) return false;
  // A hex that already holds a trench costs nothing, so payment has to come before the hex is laid
  // and gets the flag. An empty budget still refuses such a hex.
  if ((gBlock[x][y].HexFlags & kTrench) == 0) --gMineBuy2[side];
  return true;
}

// Walks from start to end one hex at a time, steering towards the target and laying a piece on
// each hex. Returns the last direction, or -1 when the start is off the map, the walk leaves the
// map, or the trench budget runs out. Hexes laid before a failure stay laid.
std::int16_t TraceLine(Family family, int x0, int y0, int x1, int y1) {
  if (!IsOnMap(x0, y0)) return -1;
  BankKinds k = GetBankKinds();
  int ground = k.bank;
  if (family == Family::kStream) {
    const int theme = gScenario.TerrainTheme;
    if ((theme == 3 || gJungle != 0) && RandomBelow(99) > 50) k.marsh = 333;
    if (theme != 2) {
      if (gScenario.TerrainSeason == 0) {
        // Each test in this chain draws a new number, so later outcomes depend on the earlier ones
        // failing: bank 350 needs a first roll above 24 and then a second of 24 or less.
        if (RandomBelow(99) <= 24) {
          k.marsh = 333;
        } else if (RandomBelow(99) <= 24) {
          k.bank = 350;
        } else if (RandomBelow(99) <= 59) {
          k.bank = 1;
        } else if (RandomBelow(99) > 49) {
          k.marsh = 10;
        } else {
          k.bank = 12;
        }
      } else {
        k.marsh = 10;
      }
    } else if (RandomBelow(99) > 66) {
      k.marsh = 333;
    }
    // One ground kind serves the whole line: about a third of the time marsh, otherwise rough or
    // bank at roughly even odds. It is copied, so the changes to k.bank must come first.
    ground = k.bank;
    if (RandomBelow(99) < 33) {
      ground = k.marsh;
    } else if (RandomBelow(99) < 50) {
      ground = k.rough;
    }
  } else if (family == Family::kTrench && !PayForTrench(x0, y0)) {
    return -1;
  }
  // Lays the line piece on one hex with the family's treatment.
  auto layHex = [&](int x, int y, int code, bool endHex) {
    if (family == Family::kStream) {
      ClearTrees(x, y);
      // This is an exact comparison: only a hex whose sole flag is kWater is skipped, and water
      // combined with other flags still takes the line.
      if (gBlock[x][y].HexFlags == kWater) return;
      gRiver[x][y] = static_cast<std::int16_t>(FamilySprite(family, code));
      gBlock[x][y].GroundHeight = -2;
      gBlock[x][y].HexFlags = kStream;
      SetGroundKind(x, y, ground);
      DressStreamBanks(x, y, ground, k.marsh, k.rough);
      return;
    }
    if (PrepareFenceHex(family, x, y, endHex)) {
      gRiver[x][y] = static_cast<std::int16_t>(FamilySprite(family, code));
    }
  };
  MarkLineSector(x0, y0);
  // The start gets a straight piece for now; if the end turns out not to have exactly one
  // connection, both ends are chosen again after the loop.
  int cur = GetDirectionToHex(x0, y0, x1, y1);
  if (family == Family::kStream) {
    gRiver[x0][y0] = static_cast<std::int16_t>(FamilySprite(family, kStreamTurn[cur][0]));
    gBlock[x0][y0].HexFlags |= kStream;
    ClearTrees(x0, y0);
    DressStreamBanks(x0, y0, ground, k.marsh, k.rough);
  } else {
    layHex(x0, y0, kStreamTurn[cur][0], true);
  }
  int x = 0;
  int y = 0;
  StepHex(cur, 1, x0, y0, &x, &y);
  if (!IsOutsidePlayArea(x, y)) {
    // A line gets at most as many hexes as it takes to go round the map.
    for (int guard = 4 * (gMaxX + gMaxY); guard > 0; --guard) {
      if (x == x1 && y == y1) break;
      if (!IsOnMap(x, y)) return -1;
      const int nd = GetDirectionToHex(x, y, x1, y1);
      int turn = 0;
      if (nd == cur || cur < 0) {
        cur = nd;
      } else {
        const int diff = nd - cur;
        // Chooses the shorter way round, one step per hex because the pieces allow no sharper
        // bend. From direction 5 to 0 the difference is -5, giving turn 2, and 5 + 1 wraps to 0.
        turn = (diff == 1 || diff == 2 || diff == -3 || diff == -4 || diff == -5) ? 2 : 1;
      }
      if (family == Family::kTrench && !PayForTrench(x, y)) return -1;
      // The piece is looked up by the direction of entry, so cur may change only afterwards.
      // Entering in direction 0 with turn 2 lays 138, whose arms 0 and 4 lead back and on towards
      // direction 1.
      layHex(x, y, kStreamTurn[cur][turn], false);
      if (turn == 1) cur = WrapDirection(cur - 1);
      if (turn == 2) cur = WrapDirection(cur + 1);
      StepHex(cur, 1, x, y, &x, &y);
      if (IsOutsidePlayArea(x, y)) continue;
      MarkLineSector(x, y);
      if (x == x1 && y == y1) {
        int arm = 99;
        const std::int16_t piece = ChooseLineGraphic(family, x, y, &arm);
        if (family == Family::kStream) {
          if (gBlock[x][y].HexFlags != kWater) {
            gRiver[x][y] = piece;
            gBlock[x][y].GroundHeight = -2;
            gBlock[x][y].HexFlags |= kStream;
          }
          ClearTrees(x, y);
          DressStreamBanks(x, y, ground, k.marsh, k.rough);
        } else if (PrepareFenceHex(family, x, y, true)) {
          gRiver[x][y] = piece;
        }
        // Exactly one connection means the end piece is final. Otherwise the next pass breaks at
        // the target and the code after the loop chooses both ends again.
        if (arm < 99) return static_cast<std::int16_t>(cur);
      }
    }
  }
  int arm = 0;
  for (auto [hx, hy] : {std::pair{x1, y1}, std::pair{x0, y0}}) {
    if (!IsOnMap(hx, hy)) continue;
    if (family != Family::kStream && gBlock[hx][hy].GroundHeight < 0) continue;
    gRiver[hx][hy] = ChooseLineGraphic(family, hx, hy, &arm);
  }
  return static_cast<std::int16_t>(cur);
}

// Lays a ragged ring of bank and then water over its middle. Stream hexes in the inner square
// become water at any distance, so the streams run into the pond.
void MakePond(int cx, int cy, int level, int bank) {
  int o = RandomFromOne(7) + level / 2 + 3;
  // In an occupied sector the limit o - 5 becomes -1, which no distance meets. Nothing is painted
  // except that stream hexes within two columns and rows turn to water.
  if (FeatureCell(cx, cy) != 0) o = 4;
  for (int x = cx - o; x <= cx + o; ++x) {
    for (int y = cy - o; y <= cy + o; ++y) {
      if (x < 1 || y < 1 || x > gMaxX - 2 || y > gMaxY - 2) continue;
      if (HexDistance(x, y, cx, cy) + RandomBelow(2) > o - 5) continue;
      SetGroundKind(x, y, bank);
      gBlock[x][y].GroundHeight = -2;
      // The flag is added rather than assigned because the water pass below still has to find
      // kStream.
      gBlock[x][y].HexFlags |= kBeach;
    }
  }
  for (int x = cx - (o - 2); x <= cx + (o - 2); ++x) {
    for (int y = cy - (o - 2); y <= cy + (o - 2); ++y) {
      if (x < 1 || y < 1 || x > gMaxX - 2 || y > gMaxY - 2) continue;
      const bool stream = (gBlock[x][y].HexFlags & kStream) != 0;
      if (!stream && HexDistance(x, y, cx, cy) + RandomBelow(4) > o - 5) continue;
      SetGroundKind(x, y, 40);
      gRiver[x][y] = -1;
      gBlock[x][y].GroundHeight = -3;
      gBlock[x][y].HexFlags = kWater;
    }
  }
}

// Kind 11 counts as water only where the ground is negative; the other three kinds count at any
// height.
bool IsWaterForRun(int x, int y) {
  const int kind = gTerId[x][y];
  return (gBlock[x][y].GroundHeight < 0 && kind == 11) || kind == 432 || kind == 431 || kind == 40;
}

}  // namespace

std::int16_t ChooseRiverGraphic(int x, int y, int* arm) {
  return ChooseLineGraphic(Family::kStream, x, y, arm);
}
std::int16_t ChooseHedgerowGraphic(int x, int y, int* arm) {
  return ChooseLineGraphic(Family::kHedgerow, x, y, arm);
}
std::int16_t ChooseTrenchGraphic(int x, int y, int* arm) {
  return ChooseLineGraphic(Family::kTrench, x, y, arm);
}
// The last argument is ignored, as in the two tracers below; it has no effect on the line.
std::int16_t TraceRiverLine(int x0, int y0, int x1, int y1, int) {
  return TraceLine(Family::kStream, x0, y0, x1, y1);
}
std::int16_t TraceHedgerowLine(int x0, int y0, int x1, int y1, int) {
  return TraceLine(Family::kHedgerow, x0, y0, x1, y1);
}
std::int16_t TraceTrenchLine(int x0, int y0, int x1, int y1, int) {
  return TraceLine(Family::kTrench, x0, y0, x1, y1);
}

// Runs a river from the top row to the bottom row in two legs that meet at a random bend near the
// middle. Returns -1 as soon as a leg fails, leaving what was already laid.
std::int16_t LayCrossingRiver() {
  int b = gMaxX / 2;
  if (gMaxX > 40) b += 4 - RandomBelow(8);
  // On a map 40 wide, b is 20 and c is 18 or 19; on one 60 wide, b is 27 to 34 and c lies from 6
  // below b to 5 above it.
  const int c = gMaxX <= 40 ? b + RandomBelow(2) - 2 : b + RandomBelow(12) - 6;
  const int e = RandomBelow(10);
  const int f = RandomBelow(20);
  int h = (gMaxY - 1) / 2 - f + 10;
  int l = (b + c) / 2 - e + 5;
  if (l > gMaxX - 2) {
    l -= 2;
  } else if (l <= 0) {
    l += 2;
  }
  if (h > gMaxY - 2) {
    h -= 2;
  } else if (h <= 0) {
    h += 2;
  }
  if (TraceRiverLine(b, 0, l, h, -1) == -1) return -1;
  return TraceRiverLine(l, h, std::clamp(c, 0, gMaxX - 1), gMaxY - 1, -1);
}

// Lays a meandering stream from a map edge, with possible forks, ponds and swampy pools. Direction
// dir and balance t shape the course, while budget and forkPending decide whether the outer loop
// runs again.
void LayStreams(int level) {
  const BankKinds kinds = GetBankKinds();
  const int m = kinds.marsh;
  const int r = kinds.rough;
  const int b = kinds.bank;
  int s = m;
  if (level < 1) return;
  const bool jungle = gScenario.TerrainTheme == 3 || gJungle != 0;
  if (!jungle) {
    if (level > 2) {
      // Outside the jungle some maps get no stream: at level 8 the chance is two in eight for
      // season 0 and one in eight for the others.
      const int roll = RandomBelow(static_cast<std::int16_t>(level));
      if (gScenario.TerrainSeason == 0 ? roll <= 1 : roll == 1) return;
    } else if (RandomFromOne(3) == 1) {
      return;
    }
  }
  const bool lengthwise = gRandomRiver != 0 && gWideRiver != 0;
  int budget = level * 4;
  bool forkPending = false;
  int forkX = 0;
  int forkY = 0;
  int forkDir = 0;
  const int side = gScenario.SideMission[0] > 1 ? 1 : 0;
  int e = gScenario.SideMapEdge[side];
  int pondX = -1;
  int pondY = -1;
  int counter = 0;
  const int objX = gScenario.ObjectiveX[0];
  while (budget > 0) {
    if (RandomBelow(2) >= budget && !forkPending) break;
    // Normally one stream uses up the whole budget. Another pass follows only when a fork sets the
    // budget back to 1, or on the first lengthwise pass.
    if (!(lengthwise && e <= 1)) budget = 0;
    int x = 0;
    int y = 0;
    bool found = false;
    // Sources lie in free stream sectors; a map whose sectors are all taken gets no more.
    for (int tries = 0; tries < 1000 && !found; ++tries) {
      x = RandomBelow(static_cast<std::int16_t>(gMaxX - 10)) + 5;
      y = RandomBelow(static_cast<std::int16_t>(gMaxY - 10)) + 5;
      if (y % 6 == 0) ++y;
      found = FeatureCell(x, y) == 0;
    }
    if (!found) break;
    int k = RandomBelow(4);
    // Moves the source away from the side edge nearer the objective: with objX at 30, edge 0 is
    // exchanged for edge 2.
    if (k == 0 && objX <= 49) k = 2;
    if (k == 1 && objX > 50) k = 3;
    // Adding 10 to e records that the first lengthwise pass is done. With e at 0 the first pass
    // takes edge 0 and leaves 10; the second takes edge 1 and sets e to 2, which ends the pairing.
    if (lengthwise && e < 2) {
      k = e;
      e += 10;
    } else if (lengthwise && e > 9) {
      k = 1 - (e % 10);
      e = 2;
    }
    int dir = 0;
    const int halfX = gMaxX / 2;
    const int halfY = gMaxY / 2;
    // Shifts the source towards the other half when it shares one with the objective: with halfX
    // 30 and objX 45, x = 40 becomes 20.
    auto adjustX = [&] {
      if (x > halfX && objX > halfX) {
        x /= 2;
      } else if (x < halfX && objX < halfX) {
        x *= 2;
      }
    };
    switch (k) {
      case 0:
        x = 0;
        dir = WrapDirection(RandomBelow(3) + 5);
        // Direction 5 leads towards row 0 and direction 1 away from it. A stream that would soon
        // run out over the nearer edge goes straight across instead.
        if ((dir == 5 && y < halfY) || (dir == 1 && y > halfY)) dir = 0;
        break;
      case 1:
        x = gMaxX - 1;
        dir = WrapDirection(RandomBelow(3) + 2);
        if ((dir == 4 && y < halfY) || (dir == 2 && y > halfY)) dir = 3;
        break;
      case 2:
        y = 0;
        dir = WrapDirection(RandomBelow(2) + 1);
        adjustX();
        if (dir == 1 && x > halfX) {
          dir = 2;
        } else if (dir == 2 && x < halfX) {
          dir = 1;
        }
        break;
      default:
        y = gMaxY - 1;
        dir = WrapDirection(RandomBelow(2) + 4);
        adjustX();
        if (dir == 5 && x > halfX) {
          dir = 4;
        } else if (dir == 4 && x < halfX) {
          dir = 5;
        }
        break;
    }
    const int startDir = dir;
    int t = 0;
    int turn = 0;
    if (forkPending) {
      // Half of the forks end in a pond instead of a branch. The budget is already 0 by now, so
      // this continue ends the outer loop although forkPending is still set.
      if (RandomBelow(99) < 50) {
        MakePond(forkX, forkY, level, b);
        pondX = forkX;
        pondY = forkY;
        continue;
      }
      dir = forkDir;
      StepHex(dir, 1, forkX, forkY, &x, &y);
      forkPending = false;
      budget = 0;
    }
    for (int guard = 4 * (gMaxX + gMaxY); guard > 0; --guard) {
      if (x < 0 || x >= gMaxX - 1 || y < 0 || y >= gMaxY - 1) break;
      const int roadCell = SectorCell(kRoadSectorBase, x, y, 10);
      if (roadCell >= 0) gSectorGrid[roadCell] = 3;
      if (gRiver[x][y] != -1 && x != pondX && y != pondY) {
        MakePond(x, y, level, b);
        pondX = x;
        pondY = y;
        break;
      }
      std::int16_t code = kStreamTurn[dir][turn];
      if (RandomBelow(10) < level && t == 0 && !forkPending && x >= 10 && x < gMaxX - 9 &&
          y >= 10 && y < gMaxY - 9) {
        bool forked = false;
        if (RandomBelow(2) == 0 && kStreamFork[dir][0] != -1) {
          code = kStreamFork[dir][0];
          forkDir = WrapDirection(dir - 1);
          // A balance of -2 lets the main stream turn only towards direction + 1 until t is back
          // at 0, which carries it away from the branch. The other side mirrors this with 2.
          t = -2;
          forked = true;
        } else if (kStreamFork[dir][1] != -1) {
          code = kStreamFork[dir][1];
          forkDir = WrapDirection(dir + 1);
          t = 2;
          forked = true;
        }
        if (forked) {
          forkPending = true;
          forkX = x;
          forkY = y;
          budget = 1;
          // Level 0 makes the fork roll impossible from here on, so a stream system forks at most
          // once; later ponds and pools also shrink.
          level = 0;
        }
      }
      gRiver[x][y] = static_cast<std::int16_t>(GetClimateFeatureSprite(code));
      BlockRec& hex = gBlock[x][y];
      hex.GroundHeight = -2;
      hex.HexFlags |= kStream;
      gTerId[x][y] = 432;
      ++counter;
      // The chance of new ground grows with each hex since the last change, so kinds come in
      // patches: after 30 hexes it is 3 in 100. Marsh and rough go to bank; bank may stay bank,
      // yet the counter still restarts.
      if (RandomBelow(1000) < counter) {
        if (s == m || s == r) {
          s = b;
        } else if (RandomBelow(20) < counter) {
          s = r;
        } else if (RandomBelow(100) < counter) {
          s = m;
        }
        counter = 0;
      }
      SetGroundKind(x, y, s);
      if (s == m) hex.HexFlags |= kSwamp;
      if (turn == 1) dir = WrapDirection(dir - 1);
      if (turn == 2) dir = WrapDirection(dir + 1);
      DressStreamBanks(x, y, s, m, r);
      if (RandomBelow(250) < gStreamsLevel && FeatureCell(x, y) == 0) {
        const int radius = level / 3 + RandomFromOne(4);
        for (int px = x - radius; px <= x + radius; ++px) {
          for (int py = y - radius; py <= y + radius; ++py) {
            if (!IsOnMap(px, py)) continue;
            if (HexDistance(px, py, x, y) + RandomBelow(3) > radius) continue;
            SetGroundKind(px, py, m);
            gBlock[px][py].GroundHeight = -2;
            gBlock[px][py].HexFlags |= kSwamp;
          }
        }
      }
      turn = 0;
      // q sets how the course may bend: 2 always rolls for a turn, 3 rolls only half the time, and
      // 0 goes straight and resets the balance.
      int q = 3;
      if (lengthwise && e >= 10) {
        q = 2;
      } else if (FeatureCell(x, y) != 0 && (dir == 0 || dir == 3) && !lengthwise) {
        q = 2;
      } else if (y % 6 == 0 && (dir == 0 || dir == 3) && !lengthwise) {
        q = 2;
      } else if (dir == startDir && RandomBelow(99) < 50) {
        q = 0;
        t = 0;
      }
      if (q == 2 || (q != 0 && RandomBelow(2) == 0)) {
        // t counts turns to one side minus turns to the other. At t = 1 a roll of 0 does nothing,
        // while 1 or 2 turns back, so the stream wanders without curling into a circle.
        const int j = RandomBelow(static_cast<std::int16_t>(q));
        if (j == 0 && t <= 0) {
          turn = 2;
          ++t;
        } else if (j == 1 && t >= 0) {
          turn = 1;
          --t;
        } else if (j == 2 && t > 0) {
          turn = 1;
          --t;
        } else if (j == 2 && t < 0) {
          turn = 2;
          ++t;
        }
      }
      StepHex(dir, 1, x, y, &x, &y);
    }
  }
}

// Paints bank out to radius around each stream hex and water out to radius - 2. At radius 4, bank
// reaches distance 3 surely and 4 half the time, and water reaches 2. At radius 1 the water loops
// do not run at all.
void WidenRivers(int radius) {
  int a = 333;
  int bKind = 399;
  const int month = gScenario.BattleMonth;
  if (gScenario.TerrainSeason == 2 && (month == 1 || month == 2)) {
    a = 30;
    bKind = 153;
  } else if (gScenario.TerrainSeason == 2 && (month == 11 || month == 12)) {
    a = 10;
    bKind = 383;
  }
  // The result is discarded; the call only uses up one random number.
  if (gScenario.TerrainSeason == 0 && !IsRedRoughRegion(gScenario.RegionId)) RandomBelow(99);
  int current = a;
  int counter = 0;
  for (int sx = 1; sx <= gMaxX - 2; ++sx) {
    for (int sy = 1; sy <= gMaxY - 2; ++sy) {
      if ((gBlock[sx][sy].HexFlags & kStream) == 0) continue;
      for (int x = sx - radius; x <= sx + radius; ++x) {
        for (int y = sy - radius; y <= sy + radius; ++y) {
          ++counter;
          if (RandomBelow(1000) < counter) {
            current = current == a ? bKind : a;
            counter = 0;
          }
          if (!IsOnMap(x, y) || IsOutsidePlayArea(x, y)) continue;
          if (HexDistance(x, y, sx, sy) + RandomBelow(2) > radius) continue;
          BlockRec& h = gBlock[x][y];
          if ((h.HexFlags & kWater) != 0 || gTerId[x][y] == 431) continue;
          // kStream has to survive on neighbouring hexes, because the outer scan finds the stream
          // hexes still to be widened by that flag.
          const bool stream = (h.HexFlags & kStream) != 0;
          if (current == a) {
            h.HexFlags = stream ? h.HexFlags | kSwamp : kSwamp;
          } else if (!stream) {
            h.HexFlags = kBeach;
          }
          gRiver[x][y] = gField[x][y] = gPaved[x][y] = gRoad[x][y] = -1;
          h.ObstacleHeight = 2;
          h.GroundHeight = static_cast<std::int16_t>(RandomFromOne(1) - 2);
          SetGroundKind(x, y, current);
        }
      }
      const int inner = radius - 2;
      for (int x = sx - inner; x <= sx + inner; ++x) {
        for (int y = sy - inner; y <= sy + inner; ++y) {
          if (!IsOnMap(x, y)) continue;
          const int distance = HexDistance(x, y, sx, sy);
          if (distance >= radius - 1) continue;
          BlockRec& h = gBlock[x][y];
          if ((h.HexFlags & kWater) != 0) {
            gTerId[x][y] = 40;
            continue;
          }
          // Only the centre, which has had its turn, loses kStream here; other stream hexes keep
          // it beside kWater until the sweep below.
          if ((h.HexFlags & kStream) != 0 && distance > 0) {
            h.HexFlags |= kWater;
          } else {
            h.HexFlags = kWater;
          }
          gRiver[x][y] = gField[x][y] = gPaved[x][y] = gRoad[x][y] = -1;
          h.ObstacleHeight = 0;
          h.GroundHeight = -3;
          h.Density = 0;
          SetGroundKind(x, y, 40);
        }
      }
    }
  }
  // This sweep must wait until the scan is finished, since it removes the flag that drives the
  // scan.
  for (int x = 0; x < gMaxX; ++x) {
    for (int y = 0; y < gMaxY; ++y) {
      BlockRec& h = gBlock[x][y];
      if ((h.HexFlags & kStream) == 0) continue;
      h.HexFlags &= ~(kSwamp | kRough | kStream);
      gRiver[x][y] = -1;
    }
  }
  FinishWaterHexes();
  // LayStreams reads this for its lengthwise mode and MeasureWaterRun for its weights.
  if (radius != 1) gWideRiver = 1;
}

// Brings heights, densities and flags into line once streams are laid. TraceLine, for one, does
// not itself lower the start hex of a stream, so ground still at 0 or above is lowered here.
void FinishStreamHexes() {
  for (int x = 0; x < gMaxX; ++x) {
    for (int y = 0; y < gMaxY; ++y) {
      BlockRec& h = gBlock[x][y];
      const bool stream = (h.HexFlags & kStream) != 0;
      if (stream && h.GroundHeight >= 0) {
        h.GroundHeight = -1;
        h.ObstacleHeight = 0;
        h.Density = 0;
      }
      if (stream || (h.HexFlags & kWater) != 0 || gTerId[x][y] == 431) h.HexFlags &= ~kBeach;
      if ((h.HexFlags & kWooden) != 0) h.ObstacleHeight = 15;
      // Comes after the wooden case, so a hex with both flags ends at 20.
      if ((h.HexFlags & kStone) != 0) h.ObstacleHeight = 20;
      if ((h.HexFlags & kBuilding) != 0)
        h.Density = static_cast<std::int16_t>(std::max<int>(h.Density, 100));
      // About one stream hex in ten is raised to -1, one step above the usual -2. Stone bridges,
      // row 0 and column 0 are exempt.
      if (stream && x >= 1 && y >= 1 && (h.HexFlags & kStoneBridge) == 0 && RandomBelow(100) < 10) {
        h.GroundHeight = -1;
      }
    }
  }
}

// Adds up weighted water hexes in one direction and reports whether the total exceeds 22. Four
// stream hexes make 24 and pass, three make 18 and do not. It can also change the map at the far
// end of the run.
bool MeasureWaterRun(int direction, int x, int y) {
  int length = 0;
  for (int guard = 0; IsOnMap(x, y) && IsWaterForRun(x, y) && guard < 400; ++guard) {
    if (gTerId[x][y] == 40 && gWideRiver != 0) {
      length += 2;
    } else if ((gBlock[x][y].HexFlags & kStream) != 0) {
      length += 6;
    } else {
      length += 1;
    }
    StepHex(direction, 1, x, y, &x, &y);
    // A bridge on the next hex adds enough to pass the limit by itself, even if that hex is not
    // water and the walk stops there.
    if (IsOnMap(x, y) && (gBlock[x][y].HexFlags & kBridge) != 0) length += 99;
  }
  // The walk has stopped on the first hex that is not water, or on the start itself if that was
  // dry. If it is low swamp without building, stream or trees, it becomes firm ground at height 4,
  // and the terrain edges must be rebuilt to match.
  if (IsOnMap(x, y)) {
    BlockRec& h = gBlock[x][y];
    if (h.GroundHeight < 0 && (h.HexFlags & kSwamp) != 0 &&
        (h.HexFlags & (kBuilding | kStream | kTrees)) == 0) {
      h.HexFlags &= ~kSwamp;
      SetGroundKind(x, y, GroundRow(gGroundGroup, 1));
      h.GroundHeight = 4;
      h.ObstacleHeight = 0;
      RebuildTerrainEdges();
    }
  }
  return length > 22;
}
