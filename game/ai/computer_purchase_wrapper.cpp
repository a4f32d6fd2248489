/*
 * Prepares the globals a side's purchase works with, scales gAllowed in place for a computer side,
 * then runs the picklist buyer and stores the artillery points; the air queries read the unit
 * table alone.
 */
#include "game/ai/computer_purchase_wrapper.hpp"

#include <algorithm>

#include "game/ai/computer_purchase.hpp"
#include "game/data/globals.hpp"
#include "game/data/unit_classes.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/startup.hpp"

std::uint8_t gNoEnemyAir = 0;

void PurchaseComputerForce(int side) {
  const int s = side == 1 ? 1 : 0;
  gActiveSide = static_cast<std::int16_t>(s);
  SetMouseCursor(nullptr, 2);
  gForceBroken[s] = 0;
  const int nation = gScenario.SideNation[s];
  const bool computer = gComputerSide == 3 || gComputerSide == s;
  // A percent of zero or below leaves gAllowed as it is; 150 turns 1000 points into 1500.
  const int percent = std::max(0, gGameSettings.ai_adjust_percent);
  if (computer && percent != 0) {
    const float factor = static_cast<float>(percent * 0.01);
    float points = static_cast<float>(static_cast<double>(gAllowed) * factor);
    if (points > 65000.0f) points = 65000.0f;
    gAllowed = static_cast<std::int32_t>(points);
  }
  BuyComputerForceByPicklist(s, nation);
  // Measured after the buying, because the share depends on the force bought.
  std::int32_t points = 0;
  CheckArtilleryShare(s, &points);
  gScenario.ArtilleryOverloadPoints[s] = points;
}

int CountEnemyAircraft(int side) {
  int count = 0;
  const int units = std::clamp<int>(gUnitCount, 0, kMaxUnits);
  for (int u = 0; u < units; ++u) {
    if (gUnit[u].InPlay != 0 && gUnit[u].IsAircraft != 0 && gUnit[u].Side != side) ++count;
  }
  return count;
}

void CheckEnemyAirAbsent(int side) {
  gNoEnemyAir = CountEnemyAircraft(side) == 0 ? 1 : 0;
  // Side 0 gets 0 even when no enemy aircraft exist.
  if (side == 0) gNoEnemyAir = 0;
}
