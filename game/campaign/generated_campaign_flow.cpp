// The generated campaign: battle after battle of the player's core force against a computer force
// bought afresh for each battle, between the set-up screen's start and end dates.
#include <cstring>

#include "game/ai/auto_deploy.hpp"
#include "game/campaign/campaign_flows.hpp"
#include "game/campaign/campaign_setup.hpp"
#include "game/campaign/campaign_state.hpp"
#include "game/campaign/core_rebuild.hpp"
#include "game/data/battle_regions.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/random.hpp"
#include "game/data/setup_state.hpp"
#include "game/flow/battle_flow.hpp"
#include "game/flow/battle_scoring.hpp"
#include "game/forces/battle_preparation.hpp"
#include "game/forces/battle_setup_screen.hpp"
#include "game/forces/headquarters_purchase.hpp"
#include "game/forces/region_choice.hpp"
#include "game/mapgen/map_passes.hpp"
#include "game/orders/orders_phase.hpp"
#include "game/orders/start_edges.hpp"
#include "game/orders/unit_experience.hpp"
#include "game/rules/casualties.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_markers.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/overview_map.hpp"
#include "game/shell/phase_menus.hpp"
#include "game/shell/slot_lists.hpp"
#include "game/shell/startup.hpp"
#include "platform/clock/clock.hpp"
#include "platform/sal/sal.hpp"

namespace {

std::uint8_t& State() {
  return gScenario.BattleFlowState;
}
std::uint8_t& Turn() {
  return gScenario.CurrentTurn;
}

// The enemy of the next battle: one of players 2 to 4.
void DrawEnemyNation() {
  const int player = RandomFromOne(3) + 1;
  gScenario.SideNation[1] = static_cast<std::uint8_t>(campaign::PlayerNation(player));
}

// The campaign's first start: the set-up screen, the missions and region of the first battle and
// the core force. False when the player left before the campaign started.
bool StartGeneratedCampaign() {
  StartNewCampaignState(kCampaignGenerated, 1);
  const std::int16_t airControl = gAirControl;
  gAirControl = 0;
  if (RunCampaignSetupScreen() == 0) {
    gAirControl = airControl;
    return false;
  }
  TakeCampaignSetup();
  DrawEnemyNation();
  // In the summer of 1950 North Korea, when it is among the enemies, fights instead of China.
  if (IsDateInRange(6, 50, 10, 50) && gScenario.SideNation[1] == 14) {
    for (int player = 2; player <= 4; ++player) {
      if (campaign::PlayerNation(player) == 19) gScenario.SideNation[1] = 19;
    }
  }
  ChooseCampaignBattleMissions();
  gSpecialBattle = 0;
  gSpecialBattlePending = 0;
  PickBattleRegion();
  // Results of an earlier campaign or a loaded save count nothing in this one.
  campaign::ClearTallies();

  const std::uint8_t bought = BuyCampaignCoreForce();
  gAirControl = airControl;
  if (bought == 0) return false;
  campaign::SetStarted(1);
  State() = kFlowNewBattle;
  return true;
}

// State 0: the next battle's enemy, missions, region, refit and map, and both purchases. False
// when the player cancelled the purchase.
bool SetUpNextBattle() {
  gScenario.BattleLength = static_cast<std::uint8_t>(RandomBelow(4) + RandomBelow(4) + 15);
  gSettlementSize = 0;
  Turn() = 0;
  std::memset(gLocationName, 0, sizeof gLocationName);
  // A special battle drawn after the last battle is fought at once: same nations, same region,
  // no refit.
  if (gSpecialBattle == 0 && campaign::BattlesFought() >= 1) {
    DrawEnemyNation();
    ChooseCampaignBattleMissions();
    PickBattleRegion();
    RefitCoreUnits();
    if (gSpecialBattle == 0) {
      RunRebuildScreen(0);
    } else if (ShowSpecialBattleScreen(gSpecialBattle) == 2) {
      gSpecialBattle = 0;
      gSpecialBattlePending = 0;
      RunRebuildScreen(0);
    }
  }
  RollAirControl();
  SetMouseCursor(nullptr, sal::kCursorHourglass);
  gScenario.BattleLength = static_cast<std::uint8_t>(gScenario.BattleLength +
                                                     ComputeExtraBattleTurns(gScenario.RegionId));
  GenerateCampaignBattleMap();
  SetMouseCursor(nullptr, sal::kCursorArrow);
  gMineBuy = 0;
  if (SetCampaignBattlePoints(0) == 0) return false;
  gMineBuy2[1] = gMineBuy;
  PlaceForcesOnStartEdges(-1);
  State() = kFlowDeploySide1;
  return true;
}

// After a scored battle: the core force back in order, the special-battle roll and the date.
void CloseBattle() {
  State() = kFlowNewBattle;
  ReturnCrewsAtBattleEnd();
  ResetUnitsAfterBattle();
  ApplyPostBattleExperience();
  RefitCoreUnits();
  campaign::SetBattlesFought(campaign::BattlesFought() + 1);
  if (RollSpecialBattle() == 1) return;  // fought at once, whatever the date and count
  AdvanceCampaignDate();
  if (campaign::BattlesFought() >= campaign::WordAt(campaign::kBattles)) {
    gScenario.BattleYear = kCampaignOverYear;
  }
}

}  // namespace

void RunGeneratedCampaign() {
  // A battle left early in an earlier campaign of this run does not end this one, and one left
  // through EXIT GAME does not keep this one's battles from being scored.
  gGameEndedEarly = 0;
  gGameExited = 0;
  if (campaign::Started() == 0 && !StartGeneratedCampaign()) return;
  while (gScenario.BattleYear < kCampaignOverYear) {
    sal::SalPumpStep();
    sal::SalIdle(5);
    RequestOverviewRedraw();
    gPref[pref::kBattlePoints] = 0;
    gPref[pref::kBattlePoints + 1] = 0;

    if (State() == kFlowNewBattle && !SetUpNextBattle()) return;
    if (State() == kFlowDeploySide1) {
      Turn() = 0;
      if (!RunDeployMenu(0) || Turn() > 98) return;
      State() = kFlowDeploySide0;
    }
    if (State() == kFlowDeploySide0) {
      Turn() = 0;
      AutoDeploySide(1);
      if (Turn() > 98) return;
      State() = kFlowSide0Turn;
      // Units dig in once, when both sides stand deployed (not again when a saved battle resumes).
      EntrenchSideUnits(0);
      EntrenchSideUnits(1);
      if (gSpecialBattlePending != 0) ShowSpecialBattleScreen(gSpecialBattle);
    }
    // A battle saved after its score resumes with the steps between battles.
    if (State() != kFlowScored) {
      PlayCampaignBattleTurns(false);
      if (Turn() > 98 && gGameEndedEarly == 1) return;
      ScoreBattle();
      if (IsLeadUnitLost(0)) {
        ShowSpecialBattleScreen(99);
        gScenario.BattleYear = kCampaignOverYear;
        break;
      }
      CloseMenu(&gScreenMenu);
      State() = kFlowScored;
      RunSaveGameList(false);
    }
    CloseBattle();
    ShowCampaignSummary(0);
  }
  ShowCampaignSummary(1);
}
