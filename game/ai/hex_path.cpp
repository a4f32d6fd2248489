// The occupancy map and the best-first hex path search: every hex keeps the largest budget left
// on arrival, the open list is kept sorted so that the next node is always its last one.
#include "game/ai/hex_path.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/records.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/orders/hex_movement_cost.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_view.hpp"

PathStepRec gPath[kPathCapacity];

namespace {

constexpr int kHexCount = kMapWidthMax * kMapHeightMax;

// A hex of the tables as one index: x * kMapHeightMax + y.
int HexIndex(int x, int y) {
  return x * kMapHeightMax + y;
}

// What the current search knows of each hex: the best budget left with which it reached the hex
// (-1 not reached) and the hex's price for the mover (with the mechanised side's road extra),
// which depends on the hex alone while the search runs and so is asked for once. An entry whose
// stamp is not the search's holds nothing (budget -1), which spares clearing the grid for every
// search.
struct HexState {
  std::uint32_t stamp;
  std::int16_t budget;
  std::uint16_t cost;
};
HexState gHexState[kHexCount];
std::uint32_t gSearchStamp = 0;
// The direction of the step by which the search reached each hex.
std::uint8_t gPathDirection[kHexCount];

// The index steps of the six directions from a hex of an even row and of an odd row (odd rows
// are shifted half a hex toward larger x).
constexpr int kStepEven[6] = {kMapHeightMax,      1, 1 - kMapHeightMax, -kMapHeightMax,
                              -1 - kMapHeightMax, -1};
constexpr int kStepOdd[6] = {kMapHeightMax,     1 + kMapHeightMax, 1, -kMapHeightMax, -1,
                             -1 + kMapHeightMax};

// The search's open list. Kept as one first-in first-out chain of nodes per budget: taking the
// oldest node of the largest budget is the order of the sorted list of InsertPathNode (its last
// node, the first inserted among equal budgets), without moving nodes on every insert. Budgets
// are 0..32767; at most kOpenListLimit + 1 nodes are held.
class OpenList {
 public:
  struct Node {
    int hex;  // HexIndex
    int budget;
    int direction;
  };

  int count() const { return count_; }

  void Push(int hex, int direction, int budget) {
    const int slot = free_[--free_count_];
    hex_[slot] = hex;
    direction_[slot] = static_cast<std::uint8_t>(direction);
    next_[slot] = 0;
    if (head_[budget] == 0) {
      head_[budget] = static_cast<std::int16_t>(slot + 1);
      bits_[budget >> 6] |= std::uint64_t{1} << (budget & 63);
    } else {
      next_[tail_[budget] - 1] = static_cast<std::int16_t>(slot + 1);
    }
    tail_[budget] = static_cast<std::int16_t>(slot + 1);
    top_ = std::max(top_, budget);
    ++count_;
  }

  // The oldest node of the largest budget; the list must not be empty.
  Node PopLargest() {
    int word = top_ >> 6;
    std::uint64_t bits = bits_[word] & (~std::uint64_t{0} >> (63 - (top_ & 63)));
    while (bits == 0) bits = bits_[--word];
    const int budget = word * 64 + 63 - std::countl_zero(bits);
    top_ = budget;
    const int slot = head_[budget] - 1;
    head_[budget] = next_[slot];
    if (head_[budget] == 0) bits_[budget >> 6] &= ~(std::uint64_t{1} << (budget & 63));
    free_[free_count_++] = static_cast<std::int16_t>(slot);
    --count_;
    return Node{hex_[slot], budget, direction_[slot]};
  }

  // The hex of the node PopLargest gives next if it is of the budget of the last one taken (the
  // usual case), else -1.
  int PeekHex() const {
    const int slot = head_[top_] - 1;
    return slot >= 0 ? hex_[slot] : -1;
  }

  // Empties the list (every bucket left empty for the next search).
  void Clear() {
    while (count_ > 0) PopLargest();
    top_ = 0;
  }

  OpenList() {
    for (int i = 0; i < kSlots; ++i) free_[i] = static_cast<std::int16_t>(kSlots - 1 - i);
    free_count_ = kSlots;
  }

 private:
  static constexpr int kBudgets = 32768;
  static constexpr int kSlots = kOpenListCapacity;
  std::int16_t head_[kBudgets] = {};  // slot + 1 of the oldest node, 0 none
  std::int16_t tail_[kBudgets] = {};  // slot + 1 of the newest node
  std::uint64_t bits_[kBudgets / 64] = {};
  int hex_[kSlots] = {};
  std::uint8_t direction_[kSlots] = {};
  std::int16_t next_[kSlots] = {};  // slot + 1 of the next node of the budget, 0 none
  std::int16_t free_[kSlots] = {};
  int free_count_ = 0;
  int count_ = 0;
  int top_ = 0;
};
OpenList gOpen;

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
  OpenList& open = gOpen;
  open.Clear();
  const int start = HexIndex(x0, y0);
  const int goal = HexIndex(x1, y1);
  open.Push(start, 0, budget);
  const DemolitionChargeScope charges;  // the unit records stay as they are during the search
  const bool mech = road_rule && MechanisedActiveSide();
  if (++gSearchStamp == 0) {
    std::memset(static_cast<void*>(gHexState), 0, sizeof gHexState);
    gSearchStamp = 1;
  }
  const std::uint32_t stamp = gSearchStamp;
  const HexMoverTraits mover = GetHexMoverTraits(unit);
  constexpr std::uint32_t kRoads = hex_flag::kSecondaryRoad | hex_flag::kPavedRoad;
  // The play area: neighbours outside it are never entered. Hexes of the area's outer ring need
  // the test; the others have all six neighbours inside.
  const int last_x = std::min<int>(gMaxX, kMapWidthMax) - 2;
  const int last_y = std::min<int>(gMaxY, kMapHeightMax) - 2;
  const auto price = [&](int hex) -> int {
    const int x = hex / kMapHeightMax;
    const int y = hex % kMapHeightMax;
    int cost = GetHexMoveCostFor(mover, x, y, 0);
    if (mech && (gBlock[x][y].HexFlags & kRoads) != 0) ++cost;
    return cost;
  };
  gHexState[start] = HexState{stamp, -1, static_cast<std::uint16_t>(price(start))};

  int taken = 0;
  bool reached = false;
  // Offers the neighbour in direction d a path with budget b left before its price; false when
  // the open list is full.
  const auto offer = [&](int hex, int d, int b) {
    HexState& next = gHexState[hex];
    if (next.stamp != stamp) next = HexState{stamp, -1, static_cast<std::uint16_t>(price(hex))};
    const int nb = b - next.cost;
    if (next.budget >= nb) return true;
    next.budget = static_cast<std::int16_t>(nb);
    if (open.count() > kOpenListLimit) return false;
    open.Push(hex, d, nb);
    // The hex's neighbours are priced when it is taken; ask for their terrain now.
    __builtin_prefetch(&gBlock[0][0] + hex - kMapHeightMax);
    __builtin_prefetch(&gBlock[0][0] + hex + kMapHeightMax);
    return true;
  };
  while (open.count() > 0 && taken < kMaxNodesTaken) {
    const OpenList::Node node = open.PopLargest();
    ++taken;
    const int hex = node.hex;
    const int b = node.budget;
    HexState& here = gHexState[hex];
    if (here.budget > b) continue;
    here.budget = static_cast<std::int16_t>(b);
    gPathDirection[hex] = static_cast<std::uint8_t>(node.direction);
    if (hex == goal) {
      reached = true;
      break;
    }
    const int x = hex / kMapHeightMax;
    const int y = hex % kMapHeightMax;
    // The neighbours' entries and terrain lie in three columns; ask for them all at once, and
    // for those of the node likely taken next.
    for (const int around : {hex, open.PeekHex()}) {
      if (around < kMapHeightMax || around >= kHexCount - kMapHeightMax) continue;
      for (int c = -1; c <= 1; ++c) {
        __builtin_prefetch(&gHexState[around + c * kMapHeightMax]);
        __builtin_prefetch(&gBlock[0][0] + around + c * kMapHeightMax);
      }
    }
    const int* step = (y & 1) != 0 ? kStepOdd : kStepEven;
    if (x > 1 && x < last_x && y > 1 && y < last_y) {
#pragma GCC unroll 6
      for (int d = 0; d < 6; ++d) {
        if (!offer(hex + step[d], d, b)) return -1;
      }
    } else {
      const int odd = y & 1;
      const int dx[6] = {1, odd, odd - 1, -1, odd - 1, odd};
      constexpr int kDy[6] = {0, 1, 1, 0, -1, -1};
      for (int d = 0; d < 6; ++d) {
        const int nx = x + dx[d];
        const int ny = y + kDy[d];
        if (nx <= 0 || nx > last_x || ny <= 0 || ny > last_y) continue;
        if (!offer(hex + step[d], d, b)) return -1;
      }
    }
  }
  if (!reached || gHexState[goal].budget < 0) return -1;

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
    const int back = (gPathDirection[HexIndex(x, y)] + 3) % 6;
    const int odd = y & 1;
    const int dx[6] = {1, odd, odd - 1, -1, odd - 1, odd};
    constexpr int kDy[6] = {0, 1, 1, 0, -1, -1};
    x += dx[back];
    y += kDy[back];
    if (x <= 0 || x > last_x || y <= 0 || y > last_y) return -1;
  }
  return static_cast<std::int16_t>(stored);
}

}  // namespace

void BuildOccupancyMap(std::int16_t side) {
  std::memset(gOccupancy, 0, sizeof gOccupancy);
  const int units = UnitsToScan();
  // The play area (IsPlayHex) as bounds.
  const int last_x = std::min<int>(gMaxX - 2, kMapWidthMax - 1);
  const int last_y = std::min<int>(gMaxY - 2, kMapHeightMax - 1);
  const bool computer = side == gComputerSide;
  for (int u = 0; u < units; ++u) {
    const LocRec& loc = gLoc[loc_slot::kUnit + u];
    const int x = loc.X;
    const int y = loc.Y;
    if (x < 1 || y < 1 || x > last_x || y > last_y) continue;
    CountUnitOn(x, y);
    if (computer && loc.Owner == side && gUnit[u].Status > kStatusRouted) CountUnitOn(x, y);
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
