// The occupancy map and the best-first hex path search: every hex keeps the largest budget left
// on arrival, the open list is kept sorted so that the next node is always its last one. Each
// unit's last search is remembered and given again while nothing its answer follows from changed.
#include "game/rules/hex_path.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/records.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/rules/hex_movement_cost.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_view.hpp"

PathStepRec gPath[kPathCapacity];

namespace {

constexpr int kHexCount = kMapWidthMax * kMapHeightMax;

// A hex of the tables as one index: x * kMapHeightMax + y.
int HexIndex(int x, int y) {
  return x * kMapHeightMax + y;
}

// Prices are never below 0, so the search takes its nodes in order of budget, largest first, and
// the first offer a hex gets comes from the largest budget any neighbour of it will ever have:
// no later offer betters it (an equal one does not replace it). Every hex thus gets at most one
// node, at its first offer, and no node is ever dropped when taken. What the search must know of
// a hex is only whether it was offered yet, and for the hexes taken the direction of the step
// that reached them: 0 not offered yet, else that direction + 1 (the start holds kStartMark).
// The hexes offered are listed, and only those entries are emptied when the search ends.
std::uint8_t gHexSeen[kHexCount];
int gSeenHexes[kHexCount];
constexpr std::uint8_t kStartMark = 7;

// The hexes one search offered, marked in gHexSeen until it ends. (The count is the search's own,
// so that it stays in a register across the price look-ups.)
class SeenHexes {
 public:
  SeenHexes() = default;
  ~SeenHexes() {
    for (int i = 0; i < count_; ++i) gHexSeen[gSeenHexes[i]] = 0;
  }
  SeenHexes(const SeenHexes&) = delete;
  SeenHexes& operator=(const SeenHexes&) = delete;

  void Mark(int hex, std::uint8_t mark) {
    gHexSeen[hex] = mark;
    gSeenHexes[count_++] = hex;
  }
  // The hexes offered so far, in the order they were offered.
  int count() const { return count_; }
  const int* hexes() const { return gSeenHexes; }

 private:
  int count_ = 0;
};

// The index steps of the six directions from a hex of an even row and of an odd row (odd rows
// are shifted half a hex toward larger x).
constexpr int kStepEven[6] = {kMapHeightMax,      1, 1 - kMapHeightMax, -kMapHeightMax,
                              -1 - kMapHeightMax, -1};
constexpr int kStepOdd[6] = {kMapHeightMax,     1 + kMapHeightMax, 1, -kMapHeightMax, -1,
                             -1 + kMapHeightMax};

// The search's open list. Kept as one first-in first-out chain of nodes per budget: taking the
// oldest node of the largest budget is the order of the sorted list of InsertPathNode (its last
// node, the first inserted among equal budgets), without moving nodes on every insert. Budgets
// are 0..32767. A hex gets at most one node per search, so the nodes are numbered in the order
// they were pushed and never reused. The tables are shared by every search; the list is the
// search's own (its counters stay in registers across the price look-ups) and leaves the tables
// empty when it ends.
constexpr int kBudgets = 32768;
struct OpenEntry {
  int hex;
  int next;  // the next node of the same budget, -1 none
};
struct OpenChain {
  int head;  // the oldest node of the budget, while the budget's bit is set
  int tail;  // the newest node of the budget
};
OpenChain gOpenChains[kBudgets];
std::uint64_t gOpenBits[kBudgets / 64];  // the budgets holding nodes
OpenEntry gOpenNodes[kHexCount];

class OpenList {
 public:
  struct Node {
    int hex;  // HexIndex
    int budget;
    int next_hex;  // the hex of the node of the same budget taken after it, -1 none yet
  };

  OpenList() = default;
  // The chains are told empty by their bits alone; every nonempty one lies between the lowest
  // budget pushed and the largest one.
  ~OpenList() {
    if (count() > 0) std::fill(&gOpenBits[low_ >> 6], &gOpenBits[(top_ >> 6) + 1], 0);
  }
  OpenList(const OpenList&) = delete;
  OpenList& operator=(const OpenList&) = delete;

  int count() const { return pushed_ - taken_; }

  void Push(int hex, int budget) {
    const int id = pushed_++;
    gOpenNodes[id] = OpenEntry{hex, -1};
    std::uint64_t& word = gOpenBits[budget >> 6];
    const std::uint64_t bit = std::uint64_t{1} << (budget & 63);
    // The first node of its budget starts the chain, a later one follows the newest. (The
    // newest node of an empty budget is a stale one, which is harmless to read.)
    OpenChain& chain = gOpenChains[budget];
    int& link = (word & bit) == 0 ? chain.head : gOpenNodes[chain.tail].next;
    link = id;
    word |= bit;
    chain.tail = id;
    top_ = std::max(top_, budget);
    low_ = std::min(low_, budget);
  }

  // The oldest node of the largest budget; the list must not be empty.
  Node PopLargest() {
    int word = top_ >> 6;
    std::uint64_t bits = gOpenBits[word] & (~std::uint64_t{0} >> (63 - (top_ & 63)));
    while (bits == 0) bits = gOpenBits[--word];
    const int budget = word * 64 + 63 - std::countl_zero(bits);
    top_ = budget;
    OpenChain& chain = gOpenChains[budget];
    const OpenEntry node = gOpenNodes[chain.head];
    chain.head = node.next;
    gOpenBits[word] &= ~(std::uint64_t{node.next < 0} << (budget & 63));
    ++taken_;
    return Node{node.hex, budget, node.next < 0 ? -1 : gOpenNodes[node.next].hex};
  }

 private:
  int pushed_ = 0;
  int taken_ = 0;
  int top_ = 0;
  int low_ = kBudgets - 1;
};

// Asks for the records the prices of the neighbours of the hex read: three columns of each layer.
template <typename T>
void PrefetchColumns(const T* layer, int hex) {
  __builtin_prefetch(layer + hex - kMapHeightMax);
  __builtin_prefetch(layer + hex);
  __builtin_prefetch(layer + hex + kMapHeightMax);
}
void PrefetchHexLayers(int hex) {
  PrefetchColumns(&gBlock[0][0], hex);
  PrefetchColumns(&gTerrain[0][0], hex);
  PrefetchColumns(&gTerId[0][0], hex);
  PrefetchColumns(&gWire[0][0], hex);
  PrefetchColumns(&gDragon[0][0], hex);
  PrefetchColumns(&gMineDetect[0][0], hex);
  PrefetchColumns(&gOccupancy[0][0], hex);
}

// Inside the play area and inside the tables.
bool IsPlayHex(int x, int y) {
  return !IsOutsidePlayArea(x, y) && x < kMapWidthMax && y < kMapHeightMax;
}

int UnitsToScan() {
  return std::clamp<int>(gUnitCount, 0, kMaxUnits);
}

void CountUnitOn(int x, int y) {
  std::uint8_t& count = gOccupancy[x][y];
  if (count < 255) ++count;
}

bool MechanisedActiveSide() {
  if (gActiveSide < 0 || gActiveSide > 1) return false;
  std::uint8_t bytes[2];
  std::memcpy(bytes, &gMech, sizeof bytes);
  return bytes[gActiveSide] != 0;
}

// The search proper, from a start and to a goal of the play area at least two hexes apart, with
// the occupancy map built and a DemolitionChargeScope in force; `seen` lists the hexes it offers.
std::int16_t RunSearch(std::int16_t unit, int budget, int x0, int y0, int x1, int y1, bool mech,
                       SeenHexes& seen) {
  OpenList open;
  const int start = HexIndex(x0, y0);
  const int goal = HexIndex(x1, y1);
  open.Push(start, budget);
  seen.Mark(start, kStartMark);
  HexPricer prices(GetHexMoverTraits(unit));
  constexpr std::uint32_t kRoads = hex_flag::kSecondaryRoad | hex_flag::kPavedRoad;
  // The play area: neighbours outside it are never entered. Hexes of the area's outer ring need
  // the test; the others have all six neighbours inside.
  const int last_x = std::min<int>(gMaxX, kMapWidthMax) - 2;
  const int last_y = std::min<int>(gMaxY, kMapHeightMax) - 2;

  int taken = 0;
  bool reached = false;
  // Enters the hex, not offered yet, by the step in direction d from a node with budget b left;
  // false when the open list is full. (Prices are never below 0; the bound keeps every budget
  // inside the open list's range all the same.)
  const auto enter = [&](int hex, int d, int b) {
    seen.Mark(hex, static_cast<std::uint8_t>(d + 1));
    const int x = hex / kMapHeightMax;
    const int y = hex % kMapHeightMax;
    int cost = prices.PriceInPlay(x, y);
    if (mech && (gBlock[x][y].HexFlags & kRoads) != 0) ++cost;
    const int nb = b - std::max(cost, 0);
    if (nb < 0) return true;
    if (open.count() > kOpenListLimit) return false;
    open.Push(hex, nb);
    // The hex's neighbours are offered when it is taken; ask for their terrain now.
    __builtin_prefetch(&gBlock[0][0] + hex - kMapHeightMax);
    __builtin_prefetch(&gBlock[0][0] + hex + kMapHeightMax);
    return true;
  };
  while (open.count() > 0 && taken < kMaxNodesTaken) {
    const OpenList::Node node = open.PopLargest();
    ++taken;
    const int hex = node.hex;
    const int b = node.budget;
    if (hex == goal) {
      reached = true;
      break;
    }
    const int x = hex / kMapHeightMax;
    const int y = hex % kMapHeightMax;
    // The terrain of the neighbours of the node likely taken next lies in three columns; ask for
    // it now (the prices of its fresh neighbours are asked for when it is taken).
    const int next_hex = node.next_hex;
    if (next_hex >= kMapHeightMax && next_hex < kHexCount - kMapHeightMax) {
      PrefetchHexLayers(next_hex);
    }
    const int* step = (y & 1) != 0 ? kStepOdd : kStepEven;
    // The directions 0..5 of the neighbours not offered yet, as bits; they are offered in order.
    unsigned fresh = 0;
    if (x > 1 && x < last_x && y > 1 && y < last_y) {
#pragma GCC unroll 6
      for (int d = 0; d < 6; ++d) fresh |= unsigned{gHexSeen[hex + step[d]] == 0} << d;
    } else {
      const int odd = y & 1;
      const int dx[6] = {1, odd, odd - 1, -1, odd - 1, odd};
      constexpr int kDy[6] = {0, 1, 1, 0, -1, -1};
      for (int d = 0; d < 6; ++d) {
        const int nx = x + dx[d];
        const int ny = y + kDy[d];
        if (nx <= 0 || nx > last_x || ny <= 0 || ny > last_y) continue;
        fresh |= unsigned{gHexSeen[hex + step[d]] == 0} << d;
      }
    }
    while (fresh != 0) {
      const int d = std::countr_zero(fresh);
      fresh &= fresh - 1;
      if (!enter(hex + step[d], d, b)) return -1;
    }
  }
  if (!reached) return -1;

  // Trace back from the goal; every hex on the way was taken after its predecessor, so the walk
  // reaches the start within as many steps as there are hexes.
  int stored = 0;
  int x = x1;
  int y = y1;
  for (int steps = 0; x != x0 || y != y0; ++steps) {
    if (steps >= kHexCount) return -1;
    if (stored < kPathCapacity) {
      gPath[stored++] = PathStepRec{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0};
    }
    // The step back is the opposite of the step that reached the hex.
    const int back = (gHexSeen[HexIndex(x, y)] - 1 + 3) % 6;
    const int odd = y & 1;
    const int dx[6] = {1, odd, odd - 1, -1, odd - 1, odd};
    constexpr int kDy[6] = {0, 1, 1, 0, -1, -1};
    x += dx[back];
    y += kDy[back];
    if (x <= 0 || x > last_x || y <= 0 || y > last_y) return -1;
  }
  return static_cast<std::int16_t>(stored);
}

// The computer asks for the same path again and again in one turn (each movement pass asks again
// for every unit that has not moved), so each unit's last search is kept with what its answer
// follows from, and given again while none of that has changed:
// - the arguments, the mover's record and place, and the settings that the prices and the
//   occupancy map read (SearchArgs, compared whole);
// - the hexes the search offered, the only ones it priced: what their prices read of each (the
//   terrain layers, the occupancy count and whether the mover knows of a demolition charge
//   there), kept as a digest (DigestHexes) and worked out again when the search is asked again.
// Given the same arguments and the same prices of the hexes offered, a search offers the same
// hexes in the same order and gives the same answer.
#pragma pack(push, 1)
struct SearchArgs {
  std::int32_t max_x;
  std::int32_t max_y;
  std::int16_t unit;
  std::int16_t budget;
  std::int16_t x0;
  std::int16_t y0;
  std::int16_t x1;
  std::int16_t y1;
  std::int16_t active_side;  // the occupancy map's side and the mechanised road extra
  std::int16_t computer_side;
  std::int16_t own_x;  // the mover's hex and its ground, which slopes are climbed from
  std::int16_t own_y;
  std::int16_t own_ground;
  std::uint8_t mech;
  std::uint8_t season;
  std::uint8_t theme;
  std::uint8_t month;
  std::uint8_t mission[2];
  UnitRec record;
};
#pragma pack(pop)

SearchArgs ArgsOf(std::int16_t unit, std::int16_t budget, int x0, int y0, int x1, int y1,
                  bool mech) {
  SearchArgs a;
  std::memset(&a, 0, sizeof a);
  a.max_x = gMaxX;
  a.max_y = gMaxY;
  a.unit = unit;
  a.budget = budget;
  a.x0 = static_cast<std::int16_t>(x0);
  a.y0 = static_cast<std::int16_t>(y0);
  a.x1 = static_cast<std::int16_t>(x1);
  a.y1 = static_cast<std::int16_t>(y1);
  a.active_side = gActiveSide;
  a.computer_side = gComputerSide;
  const LocRec& own = gLoc[loc_slot::kUnit + unit];
  a.own_x = own.X;
  a.own_y = own.Y;
  const bool own_on_table =
      own.X >= 0 && own.X < kMapWidthMax && own.Y >= 0 && own.Y < kMapHeightMax;
  a.own_ground = own_on_table ? gBlock[own.X][own.Y].GroundHeight : std::int16_t{0};
  a.mech = mech ? 1 : 0;
  a.season = gScenario.TerrainSeason;
  a.theme = gScenario.TerrainTheme;
  a.month = gScenario.BattleMonth;
  a.mission[0] = gScenario.SideMission[0];
  a.mission[1] = gScenario.SideMission[1];
  a.record = gUnit[unit];
  return a;
}

// A run of hexes one after the other in the tables (down one column).
struct HexRun {
  std::uint16_t first;
  std::uint16_t count;
};
static_assert(kHexCount <= 65535, "hex indexes and run lengths are kept in 16 bits");

// What the prices read of a hex (the terrain layers, the occupancy map and whether the side knows
// of a demolition charge there), mixed with the hex's place and added to two sums. The mix is one
// to one, so sets of hexes that differ in one hex never give the same digest, and the order in
// which the hexes are added does not matter. A charge is a unit, so it stands only on a hex the
// occupancy map counts: only those hexes are asked.
struct HexDigest {
  std::uint64_t terrain = 0;
  std::uint64_t layers = 0;
  bool operator==(const HexDigest&) const = default;
};
std::uint64_t MixWord(std::uint64_t word) {
  word *= 0xBF58476D1CE4E5B9ull;
  return word ^ (word >> 32);
}
void AddHexToDigest(int hex, int side, HexDigest* digest) {
  const BlockRec& block = (&gBlock[0][0])[hex];
  const std::uint8_t units = (&gOccupancy[0][0])[hex];
  const bool charge =
      units != 0 && IsKnownDemolitionAt(side, hex / kMapHeightMax, hex % kMapHeightMax);
  const std::uint64_t terrain =
      block.HexFlags | std::uint64_t{static_cast<std::uint16_t>(block.GroundHeight)} << 32 |
      std::uint64_t{static_cast<std::uint16_t>((&gTerId[0][0])[hex])} << 48;
  const std::uint64_t layers =
      std::uint64_t{static_cast<std::uint16_t>((&gTerrain[0][0])[hex])} |
      std::uint64_t{(&gWire[0][0])[hex]} << 16 | std::uint64_t{(&gDragon[0][0])[hex]} << 24 |
      std::uint64_t{(&gMineDetect[0][0])[hex]} << 32 | std::uint64_t{(&gMine[0][0])[hex]} << 40 |
      std::uint64_t{units} << 48 | std::uint64_t{charge} << 56;
  const auto place = static_cast<std::uint64_t>(hex) * 0x9E3779B97F4A7C15ull;
  digest->terrain += MixWord(terrain ^ place);
  digest->layers += MixWord(layers ^ (place >> 7));
}

// What the prices read of the hexes of the runs.
HexDigest DigestHexes(const std::vector<HexRun>& runs, int side) {
  HexDigest digest;
  for (const HexRun run : runs) {
    for (int hex = run.first; hex < run.first + run.count; ++hex)
      AddHexToDigest(hex, side, &digest);
  }
  return digest;
}

// The hexes the search offered, as runs in the order of the tables. The marks of each column of
// the box round them are read eight at a time: a search offers blocks of hexes, so most words are
// all marked or all clear.
void ListSeenHexes(const SeenHexes& seen, std::vector<HexRun>* runs) {
  const int* listed = seen.hexes();
  int low_x = kMapWidthMax;
  int high_x = -1;
  int low_y = kMapHeightMax;
  int high_y = -1;
  for (int i = 0; i < seen.count(); ++i) {
    const int x = listed[i] / kMapHeightMax;
    const int y = listed[i] % kMapHeightMax;
    low_x = std::min(low_x, x);
    high_x = std::max(high_x, x);
    low_y = std::min(low_y, y);
    high_y = std::max(high_y, y);
  }
  runs->clear();
  const auto add = [runs](int hex, int count) {
    if (!runs->empty() && runs->back().first + runs->back().count == hex) {
      runs->back().count = static_cast<std::uint16_t>(runs->back().count + count);
    } else {
      runs->push_back(HexRun{static_cast<std::uint16_t>(hex), static_cast<std::uint16_t>(count)});
    }
  };
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  for (int x = low_x; x <= high_x; ++x) {
    int hex = HexIndex(x, low_y);
    const int end = HexIndex(x, high_y) + 1;
    for (; hex + 8 <= end; hex += 8) {
      std::uint64_t marks = 0;
      std::memcpy(&marks, &gHexSeen[hex], sizeof marks);
      if (marks == 0) continue;
      const bool all_marked = ((marks - kOnes) & ~marks & (kOnes << 7)) == 0;
      if (all_marked) {
        add(hex, 8);
        continue;
      }
      for (int i = 0; i < 8; ++i) {
        if (gHexSeen[hex + i] != 0) add(hex + i, 1);
      }
    }
    for (; hex < end; ++hex) {
      if (gHexSeen[hex] != 0) add(hex, 1);
    }
  }
}

struct SearchMemo {
  bool asked = false;  // args hold the last search asked for
  bool kept = false;   // and the rest holds its answer and what it follows from
  SearchArgs args;
  std::vector<HexRun> runs;  // the hexes offered
  HexDigest digest{};
  std::int16_t result = -1;
  std::vector<PathStepRec> path;  // the first `result` entries of gPath
};
SearchMemo gMemos[kMaxUnits];

// The search for a unit of the table, at least two hexes apart, inside the play area, with a
// budget of at least 0 and the occupancy map built.
std::int16_t SearchOrRecall(std::int16_t unit, std::int16_t budget, int x0, int y0, int x1, int y1,
                            bool mech) {
  const DemolitionChargeScope charges;  // the unit records stay as they are during the search
  // The reach display's probe moves the hex slopes are climbed from: not kept.
  if (gReachProbe.Active != 0) {
    SeenHexes seen;
    return RunSearch(unit, budget, x0, y0, x1, y1, mech, seen);
  }
  const SearchArgs args = ArgsOf(unit, budget, x0, y0, x1, y1, mech);
  const int side = gUnit[unit].Side;
  SearchMemo& memo = gMemos[unit];
  const bool asked_again = memo.asked && std::memcmp(&memo.args, &args, sizeof args) == 0;
  if (asked_again && memo.kept && DigestHexes(memo.runs, side) == memo.digest) {
    std::copy(memo.path.begin(), memo.path.end(), gPath);
    return memo.result;
  }
  SeenHexes seen;
  const std::int16_t result = RunSearch(unit, budget, x0, y0, x1, y1, mech, seen);
  memo.asked = true;
  memo.args = args;
  // Most searches are asked for once (the unit moves on): a search is kept from the second time
  // it is asked for, which spares the others the digest.
  memo.kept = asked_again;
  if (memo.kept) {
    ListSeenHexes(seen, &memo.runs);
    memo.digest = DigestHexes(memo.runs, side);
    memo.result = result;
    memo.path.assign(gPath, gPath + std::max<int>(result, 0));
  }
  return result;
}

std::int16_t SearchHexPath(std::int16_t unit, std::int16_t budget, int x0, int y0, int x1, int y1,
                           bool road_rule) {
  if (x0 == x1 && y0 == y1) return 0;
  if (!IsPlayHex(x0, y0) || !IsPlayHex(x1, y1)) return -1;
  if (unit < 0 || unit >= kMaxUnits) return -1;
  if (HexDistance(x0, y0, x1, y1) == 1) {
    if (GetHexMoveCost(x1, y1, unit, 0) >= kImpassableCost) return -1;
    gPath[0] = PathStepRec{static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1), 0};
    return 1;
  }

  BuildOccupancyMap(gActiveSide);
  // A start node with a negative budget would be dropped when taken.
  if (budget < 0) return -1;
  return SearchOrRecall(unit, budget, x0, y0, x1, y1, road_rule && MechanisedActiveSide());
}

}  // namespace

void BuildOccupancyMap(std::int16_t side) {
  std::memset(gOccupancy, 0, sizeof gOccupancy);
  const int units = UnitsToScan();
  // The play area (IsPlayHex) as bounds: 1..last_x and 1..last_y.
  const int last_x = std::min<int>(gMaxX - 2, kMapWidthMax - 1);
  const int last_y = std::min<int>(gMaxY - 2, kMapHeightMax - 1);
  if (last_x < 1 || last_y < 1) return;
  const bool computer = side == gComputerSide;
  for (int u = 0; u < units; ++u) {
    const LocRec& loc = gLoc[loc_slot::kUnit + u];
    // Below 1 turns into a large number: one test for each coordinate.
    const auto x = static_cast<unsigned>(loc.X - 1);
    const auto y = static_cast<unsigned>(loc.Y - 1);
    if (x >= static_cast<unsigned>(last_x) || y >= static_cast<unsigned>(last_y)) continue;
    const int count = computer && loc.Owner == side && gUnit[u].Status > kStatusRouted ? 2 : 1;
    std::uint8_t& hex = gOccupancy[x + 1][y + 1];
    hex = static_cast<std::uint8_t>(std::min(hex + count, 255));
  }
}

std::int16_t FindHexPath(std::int16_t unit, std::int16_t budget, std::int16_t x0, std::int16_t y0,
                         std::int16_t x1, std::int16_t y1) {
  return SearchHexPath(unit, budget, x0, y0, x1, y1, false);
}

std::int16_t FindHexPathWithBudget(std::int16_t unit, std::int16_t budget, std::int16_t x0,
                                   std::int16_t y0, std::int16_t x1, std::int16_t y1) {
  return SearchHexPath(unit, budget, x0, y0, x1, y1, true);
}

std::int16_t InsertPathNode(std::int16_t x, std::int16_t y, std::int16_t direction,
                            std::int16_t count, std::int16_t budget, PathNode* list) {
  int lo = 0;
  int hi = count + 1;
  int position = 0;
  while (hi != lo + 1) {
    const int mid = lo + (hi - lo + 1) / 2;
    if (budget <= list[mid - 1].budget) {
      hi = mid;
      position = mid - 1;
    } else {
      lo = mid;
      position = mid;
    }
  }
  std::memmove(&list[position + 1], &list[position],
               static_cast<std::size_t>(count - position) * sizeof(PathNode));
  list[position] = PathNode{x, y, 0, budget, static_cast<std::uint8_t>(direction), 0};
  return static_cast<std::int16_t>(count + 1);
}

void SpreadCrowdedHexes(std::int16_t side) {
  BuildOccupancyMap(side);
  const int units = UnitsToScan();
  for (int u = 0; u < units; ++u) {
    const UnitRec& unit = gUnit[u];
    const LocRec& loc = gLoc[loc_slot::kUnit + u];
    if (unit.Side != side || unit.CarriedBy >= 0) continue;
    const int x = loc.X;
    const int y = loc.Y;
    if (!IsPlayHex(x, y) || gOccupancy[x][y] <= 2) continue;
    for (int d = 0; d < 6; ++d) {
      int nx = 0;
      int ny = 0;
      StepHex(d, 1, x, y, &nx, &ny);
      if (!IsPlayHex(nx, ny)) continue;
      if (IsWaterHex(nx, ny) && unit.SwimSpeed == 0) continue;
      MoveMapObject(loc_slot::kUnit + u, nx, ny);
      CountUnitOn(nx, ny);
      --gOccupancy[x][y];
      break;
    }
  }
}
