/*
 * Measures what part of a side's unit cost is artillery and turns a share over the mission's limit
 * into points. CheckArtilleryShare tests the whole-number percentage from GetArtilleryPercent,
 * then computes the points from the cost sums themselves.
 */
#include "game/data/globals.hpp"
#include "game/data/unit_classes.hpp"
#include "game/forces/purchase_state.hpp"
#include "game/forces/unit_costs.hpp"

std::int32_t SumSideArtilleryCost(int side) {
  std::int32_t sum = 0;
  for (int u = 0; u < kMaxUnits; ++u) {
    if (gUnit[u].InPlay != 0 && gUnit[u].Side == side && IsArtilleryUnit(u)) sum += gUnit[u].Cost;
  }
  return sum;
}

int GetArtilleryPercent(int side) {
  const std::int32_t arty = SumSideArtilleryCost(side);
  const std::int32_t total = SumSideUnitCost(side);
  if (total == 0) return 0;
  const float share = static_cast<float>(arty) / static_cast<float>(total);
  return static_cast<int>(static_cast<float>(share * 100.0f));
}

bool CheckArtilleryShare(int side, std::int32_t* points) {
  *points = 0;
  if (gArtyShareCheckOff == 1) return false;
  const int percent = GetArtilleryPercent(side);
  const std::int32_t arty = SumSideArtilleryCost(side);
  const std::int32_t total = SumSideUnitCost(side);
  const int mission = gScenario.SideMission[side == 1 ? 1 : 0];
  int limit = 0;
  double factor = 0.0;
  if (mission == 0) return false;
  if (mission == 1) {
    const bool meeting = gScenario.SideMission[0] == 1 && gScenario.SideMission[1] == 1;
    limit = meeting ? 20 : 30;
    factor = meeting ? 0.2 : 0.3;
  } else {
    limit = 15;
    factor = 0.15;
  }
  // The percentage was truncated, so 309 of 1000 counts as 30 and still passes a limit of 30.
  if (percent <= limit) return false;
  // Half the cost above the allowed share: 400 of 1000 under factor 0.3 gives an excess of 100 and
  // 50 points.
  const std::int32_t excess = arty - static_cast<std::int32_t>(static_cast<double>(total) * factor);
  *points = static_cast<std::int32_t>(static_cast<double>(excess) * 0.5);
  return true;
}
