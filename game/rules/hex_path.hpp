// The occupancy map and the hex path search shared by the computer player, the orders screens and
// the battle rules.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
// One hex of the last path found: entry 0 is the goal, the last entry the first step.
struct PathStepRec {
  std::int16_t x;
  std::int16_t y;
  std::uint8_t Unused;
};
// An entry of the search's open list.
struct PathNode {
  std::int16_t x;
  std::int16_t y;
  std::int16_t Unused;
  std::int16_t budget;
  std::uint8_t direction;
  std::uint8_t Unused2;
};
#pragma pack(pop)
static_assert(sizeof(PathStepRec) == 5);
static_assert(sizeof(PathNode) == 10);

inline constexpr int kPathCapacity = 260;
// The open list's room; a search that would hold more than kOpenListLimit nodes before an insert
// gives up.
inline constexpr int kOpenListCapacity = 800;
inline constexpr int kOpenListLimit = 797;
inline constexpr int kMaxNodesTaken = 32000;

extern PathStepRec gPath[kPathCapacity];

// Counts the units on every hex into gOccupancy; wrecks of the computer's side count twice when
// the map is built for that side.
void BuildOccupancyMap(std::int16_t side);

// The cheapest path for the unit from (x0, y0) to (x1, y1) within the budget (callers pass
// 32000), stored in gPath goal first. -1 no path; 0 start and goal are the same hex; n the number
// of steps (at most 260, the steps nearest the goal).
std::int16_t FindHexPath(std::int16_t unit, std::int16_t budget, std::int16_t x0, std::int16_t y0,
                         std::int16_t x1, std::int16_t y1);
// As FindHexPath; roads cost 1 more for a side with the mechanised flag.
std::int16_t FindHexPathWithBudget(std::int16_t unit, std::int16_t budget, std::int16_t x0,
                                   std::int16_t y0, std::int16_t x1, std::int16_t y1);

// Inserts a node into the list kept in ascending order of budget (before every node of equal
// budget); returns count + 1. The list must have room for count + 1 nodes.
std::int16_t InsertPathNode(std::int16_t x, std::int16_t y, std::int16_t direction,
                            std::int16_t count, std::int16_t budget, PathNode* list);

// Moves units of the side off hexes holding more than 2 units onto a free neighbour.
void SpreadCrowdedHexes(std::int16_t side);
