// Stand-ins for the services of later subsystems that the map generator calls: the bridge removal
// of the orders interface and the objectives and frozen-river setting of the battle set-up.
#include "tests/game/mapgen/mapgen_stand_ins.hpp"

#include <cstdlib>

#include "game/campaign/battle_regions.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/forces/victory_objectives.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/orders/hex_moves.hpp"

namespace mapgen_stand_ins {
int objective_placements = 0;
int bridge_removals = 0;
}  // namespace mapgen_stand_ins

void RemoveBridges() {
  ++mapgen_stand_ins::bridge_removals;
  for (int x = 1; x < gMaxX; ++x) {
    for (int y = 1; y < gMaxY; ++y) {
      BlockRec& b = gBlock[x][y];
      if ((b.HexFlags & hexflag::kBridge) == 0) continue;
      if ((b.HexFlags & hexflag::kWater) != 0) {
        gRoad[x][y] = gPaved[x][y] = -1;
        b.HexFlags = hexflag::kWater;
      } else if (gTerId[x][y] == 431) {
        gRoad[x][y] = gPaved[x][y] = -1;
        b.HexFlags = 0;
      }
    }
  }
}

void PlaceVictoryObjectives() {
  ++mapgen_stand_ins::objective_placements;
}

std::uint8_t IsRiverFrozen() {
  return gSavedModifiers.FrozenRivers;
}

void mapgen_stand_ins::Reset() {
  objective_placements = 0;
  bridge_removals = 0;
  gSettlementSize = 0;
  gClimateCode = 0;
  gArid = gSavannah = gFrozenRivers = 0;
  gRoadOverride = -1;
  gFeatureChance = 0;
  gDesertBuildings = 0;
  gPlainFields = gGrassInJungle = 0;
  gRandomRiver = 0;
  gSettlementChoice = -1;
  for (auto& row : gBattleRegion) row = BattleRegionRec{};
}
