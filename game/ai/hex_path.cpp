// The occupancy map and the best-first hex path search: every hex keeps the largest budget left
// on arrival, the open list is kept sorted so that the next node is always its last one.
#include "game/ai/hex_path.hpp"

#include <algorithm>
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

// The best budget left with which the last search reached each hex (-1 not reached), and the
// direction of the step that reached it.
std::int16_t gPathBudget[kMapWidthMax][kMapHeightMax];
std::uint8_t gPathDirection[kMapWidthMax][kMapHeightMax];
// The price of each hex for the mover of the current search: it depends on the hex alone while
// the search runs, so it is asked for once per hex (a hex is valid when its stamp is the
// search's).
std::int16_t gStepCost[kMapWidthMax][kMapHeightMax];
std::uint32_t gStepCostStamp[kMapWidthMax][kMapHeightMax];
std::uint32_t gSearchStamp = 0;
// Start and goal of the last search.
std::int16_t gPathStartX = 0;
std::int16_t gPathStartY = 0;
std::int16_t gPathGoalX = 0;
std::int16_t gPathGoalY = 0;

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

  std::fill(&gPathBudget[0][0], &gPathBudget[0][0] + kMapWidthMax * kMapHeightMax,
            std::int16_t{-1});
  gPathStartX = static_cast<std::int16_t>(x0);
  gPathStartY = static_cast<std::int16_t>(y0);
  gPathGoalX = static_cast<std::int16_t>(x1);
  gPathGoalY = static_cast<std::int16_t>(y1);
  PathNode open[kOpenListCapacity];
  std::int16_t count = 0;
  count = InsertPathNode(static_cast<std::int16_t>(x0), static_cast<std::int16_t>(y0), 0, count,
                         budget, open);
  BuildOccupancyMap(gActiveSide);
  const DemolitionChargeScope charges;  // the unit records stay as they are during the search
  const bool mech = road_rule && MechanisedActiveSide();
  if (++gSearchStamp == 0) {
    std::memset(gStepCostStamp, 0, sizeof gStepCostStamp);
    gSearchStamp = 1;
  }
  constexpr std::uint32_t kRoads = hex_flag::kSecondaryRoad | hex_flag::kPavedRoad;

  int taken = 0;
  bool reached = false;
  while (count > 0 && taken < kMaxNodesTaken) {
    const PathNode node = open[--count];
    ++taken;
    const int x = node.x;
    const int y = node.y;
    const int b = node.budget;
    if (gPathBudget[x][y] > b) continue;
    gPathBudget[x][y] = static_cast<std::int16_t>(b);
    gPathDirection[x][y] = node.direction;
    if (x == x1 && y == y1) {
      reached = true;
      break;
    }
    for (int d = 0; d < 6; ++d) {
      int nx = 0;
      int ny = 0;
      StepHex(d, 1, x, y, &nx, &ny);
      if (nx <= 0 || nx >= gMaxX - 1 || ny <= 0 || ny >= gMaxY - 1) continue;
      if (gStepCostStamp[nx][ny] != gSearchStamp) {
        gStepCostStamp[nx][ny] = gSearchStamp;
        gStepCost[nx][ny] = GetHexMoveCost(nx, ny, unit, 0);
      }
      int nb = b - gStepCost[nx][ny];
      if (mech && (gBlock[nx][ny].HexFlags & kRoads) != 0) --nb;
      if (gPathBudget[nx][ny] >= nb) continue;
      gPathBudget[nx][ny] = static_cast<std::int16_t>(nb);
      if (count > kOpenListLimit) return -1;
      count =
          InsertPathNode(static_cast<std::int16_t>(nx), static_cast<std::int16_t>(ny),
                         static_cast<std::int16_t>(d), count, static_cast<std::int16_t>(nb), open);
    }
  }
  if (!reached || gPathBudget[x1][y1] < 0) return -1;

  // Trace back from the goal; every hex on the way was taken after its predecessor, so the walk
  // reaches the start within as many steps as there are hexes.
  int stored = 0;
  int x = x1;
  int y = y1;
  for (int steps = 0; x != x0 || y != y0; ++steps) {
    if (steps >= kMapWidthMax * kMapHeightMax) return -1;
    if (stored < kPathCapacity) {
      gPath[stored++] = PathStepRec{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0};
    }
    int px = 0;
    int py = 0;
    StepHex(WrapDirection(gPathDirection[x][y] + 3), 1, x, y, &px, &py);
    if (!IsPlayHex(px, py)) return -1;
    x = px;
    y = py;
  }
  return static_cast<std::int16_t>(stored);
}

}  // namespace

void BuildOccupancyMap(std::int16_t side) {
  std::memset(gOccupancy, 0, sizeof gOccupancy);
  const int units = UnitsToScan();
  for (int u = 0; u < units; ++u) {
    const LocRec& loc = gLoc[loc_slot::kUnit + u];
    if (!IsPlayHex(loc.X, loc.Y)) continue;
    CountUnitOn(loc.X, loc.Y);
    if (loc.Owner == side && side == gComputerSide && gUnit[u].Status > kStatusRouted) {
      CountUnitOn(loc.X, loc.Y);
    }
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
