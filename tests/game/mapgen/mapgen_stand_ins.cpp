// Stand-ins for the services of the battle set-up that the map generator calls: the objectives
// and the frozen-river setting.
#include "tests/game/mapgen/mapgen_stand_ins.hpp"

#include <cstdlib>

#include "game/data/battle_regions.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/setup_state.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/mapgen/objectives.hpp"

namespace mapgen_stand_ins {
int objective_placements = 0;
}  // namespace mapgen_stand_ins

void PlaceVictoryObjectives() {
  ++mapgen_stand_ins::objective_placements;
}

std::uint8_t IsRiverFrozen() {
  return gSavedModifiers.FrozenRivers;
}

void mapgen_stand_ins::Reset() {
  objective_placements = 0;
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
