/*
 * Carries a battle from setup and purchases through deployment and the turns to its scoring,
 * driven by the state byte in gScenario. RunBattleFlow starts or resumes it: RunBattleStart works
 * through the states before the first turn, and RunTurnLoop then alternates the two sides. Steps
 * store the next state before they save or move on, so a later call can pick up from there; a
 * helper that returns false makes the flow return to its caller. The turn number doubles as a stop
 * signal, since any value above 98 abandons the start or ends the battle. CheckBattleContinues
 * decides after a side's part whether fighting goes on, and it changes shared state as it does so.
 */
#include "game/flow/battle_flow.hpp"

#include <algorithm>
#include <cstring>

#include "game/ai/auto_deploy.hpp"
#include "game/ai/computer_artillery.hpp"
#include "game/ai/computer_purchase_wrapper.hpp"
#include "game/ai/computer_turn.hpp"
#include "game/ai/unit_moves.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/pbem_passwords.hpp"
#include "game/data/pbem_security.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/random.hpp"
#include "game/data/save_container.hpp"
#include "game/data/setup_state.hpp"
#include "game/data/uniform_sets.hpp"
#include "game/flow/battle_scoring.hpp"
#include "game/forces/battle_preparation.hpp"
#include "game/forces/battle_setup_screen.hpp"
#include "game/forces/headquarters_purchase.hpp"
#include "game/forces/region_choice.hpp"
#include "game/forces/unit_list_panel.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/mapgen/map_passes.hpp"
#include "game/mapgen/objectives.hpp"
#include "game/orders/deployment.hpp"
#include "game/orders/orders_phase.hpp"
#include "game/orders/start_edges.hpp"
#include "game/rules/air_mission_lists.hpp"
#include "game/rules/air_missions.hpp"
#include "game/rules/end_side_turn.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_markers.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/phase_menus.hpp"
#include "game/shell/slot_lists.hpp"
#include "game/shell/startup.hpp"

namespace {

constexpr int kTurnOver = 99;  // the current turn from which the battle is over

// The minimum points of a computer buyer by its stance, and side 1's share of side 0's spending
// by side 1's stance, in per cent.
constexpr std::int32_t kComputerBuyMinimum[4] = {300, 300, 150, 150};
constexpr std::int32_t kSide1Share[4] = {278, 200, 50, 36};

std::uint8_t& State() {
  return gScenario.BattleFlowState;
}
std::uint8_t& Turn() {
  return gScenario.CurrentTurn;
}

std::int32_t& PbemStart() {
  return gPbemState.StartFlag;
}

// One byte a side of the 16-bit purchase and deployment choices.
bool SideByte(const std::int16_t& word, int side) {
  // Side 0 is the first byte of the word in memory and side 1 the second; the mask keeps the index
  // inside the two bytes.
  return reinterpret_cast<const std::uint8_t*>(&word)[side & 1] != 0;
}
std::uint8_t& AirControlOf(int side) {
  return reinterpret_cast<std::uint8_t*>(&gAirControl)[side & 1];
}
std::int16_t& MineBuyOf(int side) {
  return gMineBuy2[side & 1];
}

int Stance(int side) {
  // Capped at 3 because the result indexes the four-entry tables above.
  return std::min<int>(gScenario.SideMission[side & 1], 3);
}

void SetTopLinePane() {
  SetMainTextPane(gLayoutRect[kPaneTopLine][0], gLayoutRect[kPaneTopLine][1],
                  gLayoutRect[kPaneTopLine][2], gLayoutRect[kPaneTopLine][3]);
}

bool TwoPlayersOnOneMachine() {
  return gComputerSide == 2 && !IsPbemPasswordSet(0);
}

// A side deploys: by the computer when its gCompDeploy byte is set, else through its menu. False
// when the side failed its password: then nothing was deployed and the flow returns without
// moving on (a player who cannot give the password must not skip the other's deployment).
bool DeploySide(int side) {
  if (SideByte(gCompDeploy, side)) {
    AutoDeploySide(static_cast<std::int16_t>(side));
    return true;
  }
  return RunDeployMenu(side);
}

// A side's purchase by the computer.
void ComputerBuys(int side) {
  // Cleared first, so that the figure the caller copies into MineBuyOf comes from this purchase
  // alone.
  gMineBuy = 0;
  PurchaseComputerForce(side);
  DrawUnitListPanel(1, 0, 0, 0, -1);
}

// The player buys the side: its headquarters, then the BUY UNITS screen. False when cancelled
// (the current turn is then 100).
bool PlayerBuys(int side) {
  BuyHeadquartersFormation(side);
  if (RunBuyUnitsScreen(static_cast<std::int16_t>(side)) == 0) {
    // Any value above 98 would do: it makes the later turn tests treat the battle as over.
    Turn() = 100;
    return false;
  }
  return true;
}

// Step 4 of a new battle. False when the flow returns.
bool StartNewBattle() {
  gForceBroken[0] = gForceBroken[1] = 0;
  gWideRiver = 0;
  gBeach = 0;
  gMineBuy = 0;
  for (int side = 0; side < 2; ++side) {
    DeleteSideFormations(side);
    DeleteSideUnits(side);
  }
  gScenario.BattleLength = static_cast<std::uint8_t>(RandomBelow(4) + RandomBelow(4) + 15);
  // Cleared before the setup screen and tested after it, so a nonzero value there means the setup
  // was broken off and the flow returns.
  gMoveInterrupted = 0;
  RunBattleSetupScreen();
  for (int side = 0; side < 2; ++side) {
    const int nation = gScenario.SideNation[side];
    gSideUniformSet[side] = nation < 100 ? gNationUniformSet[nation] : 0;
  }
  if (gSideUniformSet[0] == gSideUniformSet[1]) gSideUniformSet[1] = 3;
  if (gMoveInterrupted != 0) return false;

  SetTopLinePane();
  AssignMapEdges();
  // Held across PickBattleRegion, so that whatever the call does to it, the value from the setup
  // stands when RollAirControl reads it.
  const std::uint8_t visibility = gScenario.Visibility;
  PickBattleRegion();
  gScenario.Visibility = visibility;
  RollAirControl();
  gScenario.BattleLength = static_cast<std::uint8_t>(gScenario.BattleLength +
                                                     ComputeExtraBattleTurns(gScenario.RegionId));
  gScenario.BattleRandom = static_cast<std::uint8_t>(RandomBelow(6));
  std::memset(gLosList, 0, sizeof gLosList);

  if (gCustomMap != 0) {
    RunMapLoadList();
    // Set after the map list has run, whatever that left in it. A value of 1 would make
    // ApplyUnitType keep edited values and CheckBattleContinues use the fixed scenario length.
    gScenario.ScenarioBattle = 0;
    PlaceVictoryObjectives();
  } else {
    gScenario.ScenarioBattle = 0;
    GenerateMapForRegion(0);
  }

  // Side 0's points.
  gSpent = 0;
  const auto points0 = static_cast<std::uint16_t>(gPref[pref::kBattlePoints]);
  // A preference of 0 means that no points were set, and the allowance is drawn: for year 50 the
  // fixed part is 100 * 4 + 500 = 900, with the draw on top. The two caps below apply to a set
  // preference as well.
  gAllowed = points0 > 0 ? points0 : RandomBelow(2500) + 100 * (gScenario.BattleYear - 46) + 500;
  if (Stance(0) == 3) gAllowed = std::min<std::int32_t>(gAllowed, 26000);
  if (Stance(0) == 2) gAllowed = std::min<std::int32_t>(gAllowed, 32500);

  if (gSide0BuyMode == 2 || (gSide0BuyMode == 1 && !SideByte(gCompBuy, 0))) {
    if (!PlayerBuys(0)) return false;
  } else {
    gAllowed = std::max(gAllowed, kComputerBuyMinimum[Stance(0)]);
    ComputerBuys(0);
  }
  MineBuyOf(0) = gMineBuy;

  if (PbemStart() == 0) {
    // Stored before the menus and saves that follow, so that a game resumed from here goes on with
    // side 1's purchase. With a password for side 0, or two players on one machine, the flow stops
    // after the save; otherwise it runs straight on.
    State() = kFlowBuySide1;
    RunSecurityMenu(0);
    if (IsPbemPasswordSet(0)) {
      RunSaveGameList(true);
      return false;
    }
    if (gComputerSide == 2) {
      RunSaveGameList(false);
      return false;
    }
  }
  return true;
}

// Step 6, side 1's purchase. False when the flow returns.
bool BuySide1() {
  if (!(gSideIsComputer[0] != 0 && gSideIsComputer[1] != 0)) gTextBackground = -1;
  // gSpent still holds side 0's spending here and is the base of side 1's allowance, so it may be
  // cleared only after the sums below.
  gSpent = std::min(gSpent, gAllowed);
  if (Stance(0) == 1 && Stance(1) == 1) {
    gAllowed = gSpent;
  } else {
    // With 5000 spent by side 0, side 1 gets 13900 at stance 0 and 1800 at stance 3. Two sides of
    // stance 1 get equal points instead, and a points preference for side 1 replaces either
    // result.
    gAllowed = gSpent * kSide1Share[Stance(1)] / 100;
  }
  const auto points1 = static_cast<std::uint16_t>(gPref[pref::kBattlePoints + 1]);
  if (points1 > 0) gAllowed = points1;
  gSpent = 0;

  if (PbemStart() == 0) {
    if (TwoPlayersOnOneMachine()) {
      BuyHeadquartersFormation(1);
      gMineBuy = 0;
      if (RunBuyUnitsScreen(1) == 0) {
        Turn() = 100;
        return false;
      }
      MineBuyOf(1) = gMineBuy;
      // Side 1 buys and deploys in one sitting. The state marks an unfinished deployment while the
      // menu runs and moves on only if the turn is still 98 or less. The function returns false in
      // either case, so side 0's deployment waits for the next call of the flow.
      State() = kFlowHotSeatDeploy;
      PlaceForcesOnStartEdges(-1);
      RunDeployMenu(1);
      if (Turn() <= 98) {
        State() = kFlowPlaceForces;
        RunSaveGameList(false);
      }
      return false;
    }
    if (!SideByte(gCompBuy, 1)) {
      if (!PlayerBuys(1)) return false;
    } else {
      ComputerBuys(1);
    }
    MineBuyOf(1) = gMineBuy;
  }
  State() = kFlowPlaceForces;
  RunSecurityMenu(1);
  return Turn() <= 98;
}

// Steps 1 to 10: everything before the turn loop. False when the flow returns.
bool RunBattleStart() {
  // The tests form a chain: each step stores the state that the next test looks for, so one call
  // can run from a new battle to the first turn when no save or password interrupts it. The
  // hot-seat state can stand first because BuySide1 returns false after setting it, so it is met
  // only on a later call.
  if (State() == kFlowHotSeatDeploy) {
    Turn() = 0;
    gScenario.GameMode = 0;
    if (PbemStart() == 0 && !DeploySide(1)) return false;
    if (Turn() > 98) return false;
    State() = kFlowDeploySide1;
    EntrenchSideUnits(0);
    EntrenchSideUnits(1);
  }
  if (State() == kFlowNewBattle && !StartNewBattle()) return false;
  if (State() == kFlowPbemFirstSave) {
    // Advanced before the save, so that the next call starts with side 1's purchase and not with
    // this step again.
    State() = kFlowBuySide1;
    SavePbemTurn(0, true);
    return false;
  }
  if (State() == kFlowBuySide1 && !BuySide1()) return false;
  if (State() == kFlowPlaceForces) {
    PlaceForcesOnStartEdges(-1);
    State() = kFlowDeploySide1;
    // This save does not end the call: side 1 goes straight on to its deployment below. The one
    // after that deployment does return, to hand over to side 0.
    if (IsPbemPasswordSet(1)) SavePbemTurn(1, false);
  }
  if (State() == kFlowDeploySide1) {
    Turn() = 0;
    if (TwoPlayersOnOneMachine()) {
      PlaceForcesOnStartEdges(-1);
      RunDeployMenu(0);
      if (Turn() > 98) return false;
      State() = kFlowSide0Turn;
    } else {
      if (PbemStart() == 0 && !DeploySide(1)) return false;
      if (Turn() > 98) return false;
      State() = kFlowDeploySide0;
      if (IsPbemPasswordSet(0)) {
        SavePbemTurn(0, false);
        return false;
      }
    }
  }
  if (State() == kFlowDeploySide0) {
    Turn() = 0;
    gScenario.GameMode = 0;
    if (PbemStart() == 0 && !DeploySide(0)) return false;
    if (Turn() > 98) return false;
    State() = kFlowSide0Turn;
    // Both sides are entrenched here, after the second deployment, when neither can be moved by a
    // deployment menu any more.
    EntrenchSideUnits(0);
    EntrenchSideUnits(1);
    if (IsPbemPasswordSet(1)) SavePbemTurn(1, false);
  }
  // With gComputerSide 3 the turn menu appears only on request, so a request left from before must
  // not open it on the first turn.
  gTurnMenuRequest = 0;
  return true;
}

void EndBattle() {
  State() = kFlowScored;
  ScoreBattle();
}

}  // namespace

// Runs once, while the turn is still 0, and sets it to 1 at the end so that RunTurnLoop does not
// open the battle again. The optional callback comes after both sides' bombardment plans and
// spotting flights but before the first EndSideTurn of either.
void OpenBattle(void (*beforeFirstEndTurns)()) {
  // Nothing of the shots of a battle fought before this one in the same run carries over.
  ResetShotContext();
  gMapViewSide = gComputerSide == 0 ? 1 : 0;
  PrepareBattleSpottingAndAircraft();
  PlanComputerBombardment(0);
  RunSpottingFlights(0);
  PlanComputerBombardment(1);
  RunSpottingFlights(1);
  if (beforeFirstEndTurns != nullptr) beforeFirstEndTurns();
  EndSideTurn(0);
  EndSideTurn(1);
  Turn() = 1;
}

namespace {

bool MenuShown(int side) {
  // gComputerSide names the side the computer plays: 0 or 1 for one side, 2 for neither and 3 for
  // both.
  const bool human = side == 0 ? (gComputerSide == 1 || gComputerSide == 2)
                               : (gComputerSide == 0 || gComputerSide == 2);
  return human || (gComputerSide == 3 && gTurnMenuRequest != 0);
}

// The side's part of a turn without its menu: the computer's turn (or a human side's
// housekeeping), except for an unfinished PBEM turn.
void PlaySide(int side) {
  if (!(IsPbemPasswordSet(1) && gOrdersOutcome != 1)) {
    RunComputerTurn(static_cast<std::int16_t>(side));
  }
}

// Side 1's part from the end-of-battle test on, in a PBEM game: saves and hands over.
void EndPbemSide1Part() {
  if (CheckBattleContinues() == 1) {
    // An outcome other than 1 is an unfinished turn: state and turn number stay, so the saved game
    // resumes in the same part.
    if (gOrdersOutcome == 1) {
      EndSideTurn(1);
      State() = kFlowSide0Turn;
      ++Turn();
    }
    UpdatePbemCounters(gCurrentSaveSlot, 1, 0, 1, 1);
  } else {
    State() = kFlowPbemScored1;
    ScoreBattle();
    // The state is changed after scoring so that the saved file carries kFlowPbemScored0;
    // RunBattleFlow answers either scored state with the battle report alone.
    State() = kFlowPbemScored0;
    Turn() = kTurnOver;
    UpdatePbemCounters(gCurrentSaveSlot, 1, 0, 1, -1);
  }
  SavePbemFile(false);
}

void RunTurnLoop() {
  for (;;) {
    if (State() == kFlowSide0Turn) {
      if (Turn() == 0) OpenBattle();
      if (MenuShown(0) && !RunTurnMenu(0)) return;
      if (Turn() > 98) {
        EndBattle();
        return;
      }
      PlaySide(0);
      const int c = CheckBattleContinues();
      if (IsPbemPasswordSet(1)) {
        if (c == 1) {
          if (gOrdersOutcome == 1) {
            EndSideTurn(0);
            State() = kFlowSide1Turn;
          }
          UpdatePbemCounters(gCurrentSaveSlot, 0, 0, 1, 1);
          SavePbemFile(true);
          return;
        }
        EndSideTurn(0);
        // A failed test with the turn still at 98 or less does not score the battle yet: side 1
        // gets its part first, and EndPbemSide1Part tests again.
        if (Turn() > 98) {
          State() = kFlowPbemScored0;
          ScoreBattle();
          State() = kFlowPbemScored1;
        } else {
          State() = kFlowSide1Turn;
        }
        UpdatePbemCounters(gCurrentSaveSlot, 0, 0, 1, -1);
        SavePbemFile(false);
      } else if (c == 1) {
        // If the battle does not continue, the state stays on side 0. Side 1's part is then
        // skipped and the test at the bottom of the loop is reached directly.
        EndSideTurn(0);
        State() = kFlowSide1Turn;
      }
      if (IsPbemPasswordSet(0)) return;
    }
    if (Turn() > 98) {
      if (IsPbemPasswordSet(1)) {
        EndPbemSide1Part();
        return;
      }
      EndBattle();
      return;
    }
    if (State() == kFlowSide1Turn) {
      if (MenuShown(1) && !RunTurnMenu(1)) return;
      PlaySide(1);
      if (IsPbemPasswordSet(1)) {
        EndPbemSide1Part();
        return;
      }
      if (CheckBattleContinues() == 1) {
        EndSideTurn(1);
        State() = kFlowSide0Turn;
      }
    }
    // Tested before the turn number rises, so the turn just played is the one judged. The guard
    // stops the number at 99.
    const int c = CheckBattleContinues();
    if (Turn() < kTurnOver) ++Turn();
    if (c != 1 || Turn() >= kTurnOver) {
      EndBattle();
      return;
    }
  }
}

// The units of a side for the end-of-battle test.
struct SideCount {
  // total counts units in play on the map; good is those Ready or Pinned plus 9 for each objective
  // held; lost is those from abandoned to burning wrecks; held is the number of objectives.
  // Because of the bonus, good can exceed total.
  int total = 0, good = 0, lost = 0, held = 0;
};

SideCount CountSide(int side) {
  SideCount n;
  for (int u = 0; u < std::min<int>(gUnitCount, kMaxUnits); ++u) {
    const UnitRec& unit = gUnit[u];
    if (unit.InPlay == 0 || unit.Side != side) continue;
    const LocRec& loc = gLoc[u];
    if (loc.X < 0 || loc.Y < 0 || loc.X >= gMaxX || loc.Y >= gMaxY) continue;
    ++n.total;
    if (unit.Status == kStatusReady || unit.Status == kStatusPinned) ++n.good;
    if (unit.Status >= kStatusAbandoned && unit.Status <= kStatusDestroyedBurning) ++n.lost;
  }
  for (int o = 0; o < 21; ++o) {
    // An objective slot without a value is not on the map.
    if (gScenario.ObjectiveOwner[o] == side && gScenario.ObjectiveValue[o] > 0) {
      n.good += 9;
      ++n.held;
    }
  }
  return n;
}

bool AnyUnit(bool (*test)(const UnitRec&)) {
  for (int u = 0; u < std::min<int>(gUnitCount, kMaxUnits); ++u) {
    if (gUnit[u].InPlay != 0 && test(gUnit[u])) return true;
  }
  return false;
}

// Maps a year to one of the 13 columns of the air table: 38 and earlier give 0, 39 to 44 give 1 to
// 6, 45 to 49 give 7, then one column a decade, so 67 gives 9, up to 12 from year 90.
int EraColumn(int year) {
  if (year <= 38) return 0;
  if (year <= 44) return year - 38;
  if (year <= 49) return 7;
  if (year >= 90) return 12;
  return 8 + (year - 50) / 10;
}

bool IsUsNation(int nation) {
  return nation == 12 || nation == 13;
}
bool IsIndochinaNation(int nation) {
  return nation == 72 || nation == 23 || nation == 58;
}

// The air-control table: the rows of the nations whose air power is known, a middling row for
// every other nation.
struct AirTable {
  std::uint16_t rows[100][13];
};

constexpr AirTable MakeAirTable() {
  AirTable t{};
  constexpr std::uint16_t kDefault[13] = {2, 2, 2, 2, 3, 3, 4, 4, 3, 3, 3, 4, 4};
  constexpr std::uint16_t kUs[13] = {3, 3, 4, 4, 5, 8, 10, 12, 9, 9, 9, 10, 10};
  constexpr std::uint16_t kGb[13] = {4, 4, 4, 5, 6, 7, 9, 10, 6, 6, 6, 8, 8};
  constexpr std::uint16_t kRussia[13] = {4, 3, 3, 2, 3, 5, 6, 8, 6, 7, 7, 7, 6};
  for (int n = 0; n < 100; ++n) {
    const std::uint16_t* row = kDefault;
    if (n == 12 || n == 13) row = kUs;
    if (n == 7) row = kGb;
    if (n == 11) row = kRussia;
    // Nation 72 gets zeros in every column, whichever row was chosen above.
    for (int e = 0; e < 13; ++e) t.rows[n][e] = n == 72 ? 0 : row[e];
  }
  return t;
}

constexpr AirTable kAirTable = MakeAirTable();

}  // namespace

// Returns 1 to fight on and 0 to end. It is more than a test: it resets and sets gForceBroken, may
// lengthen the battle by a turn and, for a forced result, moves the turn to the battle's length.
// The order matters, because an early return skips the checks after it, including those of side 1.
int CheckBattleContinues() {
  if (gScreenSettings.cheat_on && gForcedResult > 0 && !IsAnyPbemPasswordSet()) {
    Turn() = gScenario.BattleLength;
    return 0;
  }
  if (Turn() > 98) return 0;
  gForceBroken[0] = gForceBroken[1] = 0;
  const int turn = Turn();
  const int length = gScenario.BattleLength;

  const SideCount s0 = CountSide(0);
  // Before the last turn, an undamaged unit of these classes on either side keeps the battle
  // going, however badly the forces are broken. The loop below does the same for a reinforcement
  // due this turn or later.
  if (turn < length && AnyUnit([](const UnitRec& u) {
        return (u.UnitClass == 60 || u.UnitClass == 47 || u.UnitClass == 61) && u.Damage == 0;
      })) {
    return 1;
  }
  for (int u = 0; u < std::min<int>(gUnitCount, kMaxUnits); ++u) {
    const int due = gUnit[u].ReinforcementTurn;
    if (gUnit[u].InPlay != 0 && due > 0 && turn < length && due >= turn) return 1;
  }

  // Also true for a side with no unit on the map, where both counts are 0. Holding an objective
  // still keeps such a side in the battle.
  if (s0.lost == s0.total) {
    gForceBroken[0] = 1;
    if (s0.held == 0) return 0;
  }
  if (s0.good == 0) return turn <= length ? 1 : 0;
  // With 30 units, 4 of them good, a side is broken (12 < 30); one objective raises good to 13,
  // and 39 is enough.
  if (3 * s0.good < s0.total) gForceBroken[0] = 1;
  if (gForceBroken[0] != 0 && s0.held == 0) return 0;

  const SideCount s1 = CountSide(1);
  if (s1.lost == s1.total) {
    gForceBroken[1] = 1;
    if (s1.held == 0) return 0;
  }
  if (s1.good == 0) return 0;
  if (3 * s1.good < s1.total) gForceBroken[1] = 1;
  if (gForceBroken[1] != 0 && s1.held == 0) return 0;

  if (IsPbemPasswordSet(0)) return turn != length ? 1 : 0;
  if (gScenario.ScenarioBattle == 1) return turn <= length ? 1 : 0;
  // On the last turn a low draw adds one turn: at turn 20 of 20 the length becomes 21, and further
  // calls in that turn no longer match and do not draw. After a failed draw, a later call in the
  // same turn draws again.
  if (turn == length && length > 0 && RandomBelow(99) < 25) {
    ++gScenario.BattleLength;
    return 1;
  }
  if (length > 0) return turn > length ? 0 : 1;
  // A battle of length 0 has no fixed end: at turn 25 a draw of 5 lets it go on and a draw of 6
  // ends it.
  return RandomBelow(10) + turn > 30 ? 0 : 1;
}

void RollAirControl() {
  // Both sides start at 0, so each early return below leaves the battle without air control for
  // either.
  AirControlOf(0) = 0;
  AirControlOf(1) = 0;
  std::int32_t p = 0;
  for (std::int32_t v : {static_cast<std::int32_t>(gPref[pref::kBattlePoints]),
                         static_cast<std::int32_t>(gPref[pref::kBattlePoints + 1]), gAllowed}) {
    if (v > 0) p = std::max(p, v);
  }
  // One step for each full 4000 points above 8000: 20000 gives 3, while 11999 still gives 0. The
  // step may then be halved or cut to 1.
  p = p > 8000 ? (p - 8000) / 4000 : 0;
  if (p > 0) {
    if (RandomBelow(99) > 50) p /= 2;
    if (RandomBelow(99) > 90) p = 1;
  }
  const int year = gScenario.BattleYear;
  const int era = EraColumn(year);
  // A preference set for either side switches off the early returns, since the code at the end
  // that applies it has to be reached.
  const bool set = gPref[pref::kAirSorties] >= 0 || gPref[pref::kAirSorties + 1] >= 0;
  if (year < 70 && !set &&
      ((gScenario.TerrainSeason > 1 && RandomBelow(50) < 20) || RandomBelow(99) < 2)) {
    return;
  }
  if (year >= 70 && !set && RandomBelow(99) < 25) return;
  if (gScenario.Visibility < 20 && year < 80 && !set && RandomBelow(15) > gScenario.Visibility) {
    return;
  }
  const int n0 = gScenario.SideNation[0] % 100, n1 = gScenario.SideNation[1] % 100;
  const int t0 = kAirTable.rows[n0][era], t1 = kAirTable.rows[n1][era];
  int r0 = RandomBelow(static_cast<std::int16_t>(t0));
  int r1 = RandomBelow(static_cast<std::int16_t>(t1));
  // The higher roll keeps only the difference and the other side drops to 0; a small difference
  // may double. Rolls of 7 and 4 leave 3 and 0, and a following draw of 4 makes that 6. Equal
  // rolls stay as they are.
  if (r0 > r1) {
    r0 -= r1;
    r1 = 0;
    if (RandomBelow(5) > r0) r0 *= 2;
  } else if (r1 > r0) {
    r1 -= r0;
    r0 = 0;
    if (RandomBelow(5) > r1) r1 *= 2;
  }
  // Now and then the contest is thrown away for a small roll for each side, so both may have air
  // control. This needs a nonzero table entry on both sides and leaves out the points bonus, which
  // otherwise goes to a side that has something already.
  if (RandomBelow(100) > 85 && t0 > 0 && t1 > 0) {
    r0 = RandomBelow(static_cast<std::int16_t>(std::clamp(t0, 1, 3)));
    r1 = RandomBelow(static_cast<std::int16_t>(std::clamp(t1, 1, 3)));
    if (RandomBelow(100) > 85) r0 = r1 = 1;
  } else {
    if (r0 > 0) r0 += p;
    if (r1 > 0) r1 += p;
  }
  AirControlOf(0) = static_cast<std::uint8_t>(std::clamp(r0, 0, 255));
  AirControlOf(1) = static_cast<std::uint8_t>(std::clamp(r1, 0, 255));
  if (IsDateInRange(1, 60, 12, 73) && (IsUsNation(n0) || IsUsNation(n1)) &&
      (IsIndochinaNation(n0) || IsIndochinaNation(n1)) && RandomBelow(99) > 80) {
    const int us = IsUsNation(n0) ? 0 : 1;
    if (AirControlOf(us) == 0) AirControlOf(us) = 1;
  }
  // Applied last so that a set preference overrides every roll above, 0 included; a negative one
  // leaves that side's roll. Skipped while CampaignFlowState is nonzero.
  if (gScenario.CampaignFlowState == 0) {
    for (int side = 0; side < 2; ++side) {
      const std::int16_t v = gPref[pref::kAirSorties + side];
      if (v >= 0) AirControlOf(side) = static_cast<std::uint8_t>(std::min<int>(v, 255));
    }
  }
}

void RunBattleFlow() {
  std::int16_t lead = 1;
  std::memcpy(gExtraBlock, &lead, sizeof lead);
  ClearMenuList();
  gCamp = 0;
  gQuitBattle = 0;
  gGameExited = 0;
  gShowAllObjects = 0;
  gScenario.CampaignFlowState = 0;
  // The computer's objective hexes are not saved: a battle that starts or resumes here never
  // drives at the hexes of the battle played before it.
  ClearSideObjectives();
  gScenario.SideMenLost[0] = gScenario.SideMenLost[1] = 0;
  for (int i = 0; i < 10; ++i) {
    gScenario.LossTallies[i] = 0;
    gScenario.LossTallies[10 + i] = 0;
  }
  const std::uint8_t state = State();
  if (state == kFlowPbemScored0 || state == kFlowPbemScored1) {
    ShowBattleReport();
    return;
  }
  // A battle saved in side 1's turn also passes through RunBattleStart, but matches none of its
  // states; only the menu request is cleared before the loop takes up side 1's part.
  if (state != kFlowSide0Turn && !RunBattleStart()) return;
  RunTurnLoop();
}
