#include "datakit/sample_battle.hpp"

#include <cstdio>

#include "datakit/sample_map.hpp"
#include "game/ai/auto_deploy.hpp"
#include "game/ai/computer_purchase_wrapper.hpp"
#include "game/data/globals.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/random.hpp"
#include "game/data/uniform_sets.hpp"
#include "game/forces/battle_preparation.hpp"
#include "game/mapgen/objectives.hpp"
#include "game/orders/start_edges.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_markers.hpp"

namespace {

constexpr int kDefender = 0, kAttacker = 1;
constexpr std::int32_t kDefenderPoints = 1800;
constexpr std::int32_t kAttackerPoints = 3600;  // twice the defender's, as an assault takes

}  // namespace

void BuildKitSampleBattle(std::uint8_t flowState) {
  ResetGameGlobals();
  // The preferences a fresh install plays with: the troop quality the purchase rates its units by
  // (the tables cleared above hold none, and units bought at quality 0 wrap round to 250s).
  ReadPreferencesFile();
  SeedRandom(1985);
  ReadLeaderNames();
  ReadRankNames();
  BuildKitSampleMap();
  gScenario.RegionId = 1;
  gScenario.BattleMonth = 6;
  gScenario.BattleYear = 85;
  gScenario.TerrainSeason = 1;
  gScenario.SideNation[kDefender] = 12;  // U.S. Army
  gScenario.SideNation[kAttacker] = 11;  // Russia
  gScenario.SideMission[kDefender] = 3;  // defend
  gScenario.SideMission[kAttacker] = 0;  // assault
  gScenario.BattleLength = 20;
  gScenario.Visibility = 40;
  gScenario.ScenarioBattle = 1;
  gScenario.RecordingChannel = -1;
  std::snprintf(gScenario.BattleLocation, sizeof gScenario.BattleLocation, "Harrowgate");
  std::snprintf(gMapName, sizeof gMapName, "Harrowgate");
  gEmail.ComputerSide = 1;
  gComputerSide = 1;
  for (int side = 0; side < 2; ++side) {
    gSideUniformSet[side] = gNationUniformSet[gScenario.SideNation[side]];
  }
  if (gSideUniformSet[0] == gSideUniformSet[1]) gSideUniformSet[1] = 3;

  AssignMapEdges();
  PlaceVictoryObjectives();
  for (int side = 0; side < 2; ++side) {
    gSpent = 0;
    gAllowed = side == kDefender ? kDefenderPoints : kAttackerPoints;
    gMineBuy = 0;
    PurchaseComputerForce(side);
    gMineBuy2[side] = gMineBuy;
  }
  PlaceForcesOnStartEdges(-1);
  AutoDeploySide(kAttacker);
  AutoDeploySide(kDefender);
  EntrenchSideUnits(kDefender);
  EntrenchSideUnits(kAttacker);
  gScenario.CurrentTurn = 0;
  gScenario.GameMode = 0;
  gScenario.BattleFlowState = flowState;
}
