// The PBEM campaign: a generated campaign between two players who mail the game to each other.
// Every call plays one player's part from the saved BattleFlowState, saves the PBEM game and
// tells the player to send it.
#include <algorithm>
#include <cstring>

#include "game/ai/computer_turn.hpp"
#include "game/ai/unit_moves.hpp"
#include "game/campaign/campaign_flows.hpp"
#include "game/campaign/campaign_setup.hpp"
#include "game/campaign/campaign_state.hpp"
#include "game/campaign/core_rebuild.hpp"
#include "game/data/battle_regions.hpp"
#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/pbem_passwords.hpp"
#include "game/data/pbem_security.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/random.hpp"
#include "game/data/setup_state.hpp"
#include "game/data/text_output.hpp"
#include "game/flow/battle_flow.hpp"
#include "game/flow/battle_scoring.hpp"
#include "game/forces/battle_preparation.hpp"
#include "game/forces/battle_setup_screen.hpp"
#include "game/forces/encyclopaedia.hpp"
#include "game/forces/headquarters_purchase.hpp"
#include "game/forces/region_choice.hpp"
#include "game/forces/unit_costs.hpp"
#include "game/forces/unit_list_panel.hpp"
#include "game/orders/orders_phase.hpp"
#include "game/orders/start_edges.hpp"
#include "game/orders/unit_experience.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/end_side_turn.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/phase_menu_layout.hpp"
#include "game/shell/phase_menus.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/slot_lists.hpp"
#include "game/shell/startup.hpp"
#include "platform/clock/clock.hpp"
#include "platform/gfx8/buffers.hpp"
#include "platform/sal/sal.hpp"

namespace {

// BattleFlowState values of the PBEM campaign beside the battle's own.
constexpr std::uint8_t kPbemFinished = 8;
constexpr std::uint8_t kPbemPlayer2FirstForce = 11;
constexpr std::uint8_t kPbemPlayer1SeesResult = 12;
constexpr std::uint8_t kPbemBattleOver = 13;

constexpr std::int64_t kPriceByMission[4] = {278, 200, 50, 36};
constexpr int kPasswordTries = 3;
constexpr int kLastBattleYear = 128;

std::uint8_t& State() {
  return gScenario.BattleFlowState;
}
std::uint8_t& Turn() {
  return gScenario.CurrentTurn;
}

void Ink(int colour) {
  gTextColours[0][kTextInkEntry] = static_cast<std::uint8_t>(colour);
}

// The side's password, up to three tries.
bool PasswordGiven(int side) {
  for (int i = 0; i < kPasswordTries; ++i) {
    if (AskPbemCampaignPassword(side)) return true;
  }
  SetMouseCursor(nullptr, sal::kCursorArrow);
  return false;
}

// The hand-over: the PBEM game saved for the other player.
void HandOver(int player) {
  SavePbemTurn(player, true);
  ShowPbemCampaignMessage(1);
}

void ClearLocation() {
  gSettlementSize = 0;
  std::memset(gLocationName, 0, sizeof gLocationName);
}

// The first start on player 1's machine: set-up, first battle's missions and region, his core
// force, his password and the PBEM slot.
void StartPbemCampaign() {
  ClearPbemPasswords();
  StartNewCampaignState(kCampaignPbem, 2);
  gScenario.TimedObjectiveValue = 0;
  gScenario.TimedObjectiveScore[0] = gScenario.TimedObjectiveScore[1] = 0;
  const std::int16_t airControl = gAirControl;
  gAirControl = 0;
  gMoney2[0] = gMoney2[1] = 0;
  gScenario.CampaignByte = 0;
  if (RunPbemCampaignSetupScreen() == 0) {
    gAirControl = airControl;
    return;
  }
  TakeCampaignSetup();
  ChooseCampaignBattleMissions();
  gSpecialBattle = 0;
  gSpecialBattlePending = 0;
  PickBattleRegion();
  // Results of an earlier campaign or a loaded save count nothing in this one.
  campaign::ClearTallies();

  const std::uint8_t bought = BuyCampaignCoreForce();
  gAirControl = airControl;
  if (bought == 0) return;
  campaign::SetStarted(1);
  gSpecialBattle = 0;
  gSpecialBattlePending = 0;

  State() = kPbemPlayer2FirstForce;
  SetMouseCursor(nullptr, sal::kCursorArrow);
  gComputerSide = 2;
  do {
    gPBEMMode = kBasicSecurityMode;
    RunSecurityMenu(0);
  } while (!IsPbemPasswordSet(0) && sal::SalIsUp());
  gPBEMMode = kBasicSecurityMode;
  ShowPbemCampaignMessage(2);
  gCurrentSaveSlot = -1;
  RunSaveGameList(true);
  if (gCurrentSaveSlot > 0) ShowPbemCampaignMessage(1);
}

// State 0 on player 1's machine: the next battle and his purchase. False when the call ends.
bool SetUpPbemBattle() {
  if (!PasswordGiven(0)) return false;
  ReturnCrewsAtBattleEnd();
  ResetUnitsAfterBattle();
  gScenario.BattleLength = static_cast<std::uint8_t>(RandomBelow(7) + RandomBelow(7) + 22);
  Turn() = 0;
  ClearLocation();
  if (campaign::BattlesFought() >= 1) {
    gScenario.SideNation[1] = static_cast<std::uint8_t>(campaign::PlayerNation(2));
    ChooseCampaignBattleMissions();
    PickBattleRegion();
    RefitCoreUnits();
    RunRebuildScreen(0);
  }
  RollAirControl();
  SetMouseCursor(nullptr, sal::kCursorHourglass);
  GenerateCampaignBattleMap();
  SetMouseCursor(nullptr, sal::kCursorArrow);
  gMineBuy = 0;
  if (SetCampaignBattlePoints(0) == 0) return false;
  State() = kFlowDeploySide1;
  SavePbemTurn(0, true);
  return true;
}

// A turn menu left with turn 99: a forced result goes to the machine that scores the battle.
// True when the battle is over by it.
bool TakeForcedResult(int player) {
  if (!(gScreenSettings.cheat_on && gForcedResult > 0)) {
    gGameEndedEarly = 1;
    return false;
  }
  Turn() = gScenario.BattleLength;
  gScenario.CampaignByte = gForcedResult;
  gForcedResult = 0;
  State() = kPbemBattleOver;
  SavePbemTurn(player, true);
  return true;
}

void Player1Turn() {
  if (Turn() == 0) {
    if (!PasswordGiven(0)) return;
    OpenBattle();
  }
  if (!RunTurnMenu(0)) return;
  if (gPbemTurnUnfinished != 0) {
    SavePbemTurn(0, true);
    return;
  }
  if (Turn() > 98) {
    if (TakeForcedResult(0)) ShowPbemCampaignMessage(1);
    return;
  }
  RunComputerTurn(0);
  EndSideTurn(0);
  State() = kFlowSide1Turn;
  HandOver(0);
}

// Player 2's turn; true when the battle is over and is scored in this call.
bool Player2Turn() {
  if (Turn() > 98) {
    gGameEndedEarly = 1;
    State() = kFlowNewBattle;
    SavePbemTurn(1, true);
    return false;
  }
  if (!RunTurnMenu(1)) return false;
  if (gPbemTurnUnfinished != 0) {
    SavePbemTurn(1, true);
    return false;
  }
  if (Turn() > 98) return TakeForcedResult(1);
  RunComputerTurn(1);
  EndSideTurn(1);
  State() = kFlowSide0Turn;
  ++Turn();
  if (Turn() > gScenario.BattleLength) State() = kPbemBattleOver;
  SavePbemTurn(1, true);
  if (State() != kPbemBattleOver) {
    ShowPbemCampaignMessage(1);
    return false;
  }
  return true;
}

// State 13 on player 2's machine: the score, the tallies, the date and player 2's part of the
// between-battle steps.
void ScorePbemBattle() {
  if (gScenario.CampaignByte > 0) {
    gForcedResult = gScenario.CampaignByte;
    gScenario.CampaignByte = 0;
    SavePbemTurn(1, true);
  }
  campaign::SetBattlesFought(campaign::BattlesFought() + 1);
  ScoreBattle();
  TallyPbemResult(1);
  AdvanceCampaignDate();
  if (campaign::BattlesFought() >= campaign::WordAt(campaign::kBattles)) {
    gScenario.BattleYear = kLastBattleYear;
  }
  if (gScenario.BattleYear < kCampaignOverYear) {
    ShowPbemCampaignSummary(0);
    ReturnCrewsAtBattleEnd();
    ResetUnitsAfterBattle();
    ApplyPbemPostBattleUpdate(1);
    RefitCoreUnits();
    RunRebuildScreen(1);
    State() = kPbemPlayer1SeesResult;
  } else {
    ShowPbemCampaignSummary(1);
    State() = kPbemFinished;
  }
  HandOver(1);
}

}  // namespace

void RunPbemCampaign() {
  gPbemTurnUnfinished = 0;
  gGameEndedEarly = 0;
  // A game left through EXIT GAME earlier in this run does not keep this battle from its score.
  gGameExited = 0;
  gMech = 0;
  gComputerSide = 2;
  // The computer's objective hexes belong to the battle they were chosen in and no PBEM file holds
  // them: every call, on either player's machine, chooses them anew, so that a turn never drives
  // at the hexes of an earlier battle and plays the same whatever the program did before the load.
  ClearSideObjectives();
  if (State() == kPbemFinished) {
    ShowPbemCampaignSummary(1);
    return;
  }
  if (State() == kPbemPlayer1SeesResult) {
    ShowBattleReport();
    ShowPbemCampaignSummary(0);
    ApplyPbemPostBattleUpdate(0);
    RefitCoreUnits();
    State() = kFlowNewBattle;
    SavePbemTurn(1, true);
  } else if (campaign::Started() == 0) {
    StartPbemCampaign();
    return;
  }
  gPref[pref::kBattlePoints] = 0;
  gPref[pref::kBattlePoints + 1] = 0;
  gSpecialBattle = 0;
  gSpecialBattlePending = 0;

  switch (State()) {
    case kFlowNewBattle:
      if (!SetUpPbemBattle()) return;
      [[fallthrough]];
    case kFlowDeploySide1:
      Turn() = 0;
      PlaceSideOnStartEdge(0);
      if (!RunDeployMenu(0) || Turn() > 98) return;
      State() = kFlowDeploySide0;
      HandOver(0);
      return;
    case kPbemPlayer2FirstForce: {
      RunSecurityMenu(1);
      gAllowed = SumSideUnitCost(0);
      gSpent = 0;
      gCoreBuyRestriction = 1;
      BuyHeadquartersFormation(1);
      const std::uint8_t bought = RunBuyUnitsScreen(1);
      gCoreBuyRestriction = 0;
      if (bought == 0) {
        SetMouseCursor(nullptr, sal::kCursorArrow);
        return;
      }
      State() = kFlowNewBattle;
      HandOver(1);
      return;
    }
    case kFlowDeploySide0:
      if (!PasswordGiven(1) || BuyPbemSide1Force() == 0) return;
      Turn() = 0;
      PlaceSideOnStartEdge(1);
      if (!RunDeployMenu(1) || Turn() > 98) return;
      State() = kFlowSide0Turn;
      HandOver(1);
      return;
    case kFlowSide0Turn:
      Player1Turn();
      return;
    case kFlowSide1Turn:
      if (!Player2Turn()) return;
      ScorePbemBattle();
      return;
    case kPbemBattleOver:
      ScorePbemBattle();
      return;
    default:
      return;
  }
}

std::uint8_t BuyPbemSide1Force() {
  const std::int64_t a = SumSideUnitCost(0);
  const std::int64_t b = SumSideUnitCost(1);
  gActiveSide = 1;
  DrawUnitListPanel(1, 0, 0, 0, -1);
  gSpent = 0;
  const int m0 = std::min<int>(gScenario.SideMission[0], 3);
  const int m1 = std::min<int>(gScenario.SideMission[1], 3);
  std::int64_t allowed = m0 == kMissionAdvance && m1 == kMissionAdvance
                             ? a
                             : static_cast<std::uint32_t>(a) * kPriceByMission[m1] / 100;
  allowed = allowed < b ? 100 : allowed - b;
  gAllowed = static_cast<std::int32_t>(std::min<std::int64_t>(allowed, INT32_MAX));
  gMineBuy = 0;
  const std::uint8_t result = RunBuyUnitsScreen(1);
  gMineBuy2[1] = gMineBuy;
  return result;
}

void TallyPbemResult(int flag) {
  if (flag == 0) return;
  const int r = std::clamp(campaign::Result(0), -2, 2);
  campaign::AddTally(r, 0);
  campaign::AddTally(-r, 1);
}

void ApplyPbemPostBattleUpdate(int side) {
  ApplySidePostBattleExperience(side, true);
}

bool AskPbemCampaignPassword(int side) {
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);
  phase_menu::DrawPhaseMenuBase(240, phase_menu::PickPictureRows());
  const bool given = AskPlayerPassword(side);
  CloseMenu(&gScreenMenu);
  DrawTiledBackground(0);
  return given;
}

void ShowPbemCampaignMessage(int id) {
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);
  OpenMenu(&gScreenMenu);
  // Nothing of the screen before shows through the background.
  gfx8::Fill(gPane[kPaneScreen], 0);
  DrawBackgroundShape("biglcd2.shp");
  UseScreenShapeFile("battle.shp");
  gCurPane = kPaneScreen;
  gTextBackground = -1;
  SetFont(gStdFont);
  InitMenu(&gScreenMenu, 124, 378, 0, "");
  AddShapeTextButton(&gScreenMenu, 1, 270, 400, gMenuBut1, 5, "CONTINUE");
  SetButtonHelp(1, "Press this button to continue");
  const auto& row = gSortScreenPictures[static_cast<std::size_t>(RandomBelow(kSortPictureRows))];
  for (int i = 0; i < 3; ++i) {
    ShowPictureAt(row[static_cast<std::size_t>(i)], cx + 430, cy + 95 + 100 * i);
  }
  Ink(14);
  PrintAt(160, 40, "PBEM CAMPAIGN MESSAGE");
  Ink(11);
  if (id == 1) {
    PrintAt(60, 95, "SAVED IN SLOT %d >> now SEND TO OPPONENT!\n", gCurrentSaveSlot);
  } else if (id == 2) {
    PrintAt(60, 95, "CHOOSE A PBEM SAVE SLOT FOR THIS GAME\n");
  } else {
    PrintAt(60, 95, "UNHANDLED MSG ID %d\n", id);
  }
  Ink(10);
  UpdateScreenWith(kPaneScreen);
  for (;;) {
    sal::SalPumpStep();
    sal::SalIdle(5);
    const int pressed = PollMenuInput(1);
    UpdateHoverHelp(0, 0);
    if (pressed > 0 || !sal::SalIsUp()) break;
    PresentScreen();
  }
  CloseMenu(&gScreenMenu);
}
