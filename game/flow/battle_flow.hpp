// Layer 8 of the game (game/layers.txt): game/flow, the battle flow. Its files include the
// folders of layers 1 to 7 only.
//
// The battle flow: one state machine on BattleFlowState (byte 8 of gScenario) that runs a battle
// from its set-up, both purchases and deployments through the turns of both sides to the score.
// The byte is saved with the game, so a saved, PBEM or tournament game resumes at the step where
// it was written: each step that hands the game to the other player saves and returns to the main
// menu, and the next load calls RunBattleFlow again.
#pragma once

#include <cstdint>

// BattleFlowState values.
enum BattleFlow : std::uint8_t {
  kFlowNewBattle = 0,       // set-up, map and side 0's purchase still to do
  kFlowDeploySide1 = 1,     // deployment: side 1 deploys first
  kFlowDeploySide0 = 2,     // deployment: side 0 deploys
  kFlowSide0Turn = 3,       // battle: side 0's turn
  kFlowSide1Turn = 4,       // battle: side 1's turn
  kFlowScored = 5,          // battle over and scored (not a PBEM game)
  kFlowBuySide1 = 6,        // side 1's purchase to do
  kFlowPlaceForces = 7,     // both sides bought; forces to be placed on their start edges
  kFlowPbemScored0 = 8,     // PBEM battle over and scored
  kFlowPbemScored1 = 9,     // PBEM battle over and scored
  kFlowHotSeatDeploy = 10,  // side 1 deploys (two players on one machine)
  kFlowPbemFirstSave = 222  // a PBEM game set up from a scenario or tournament
};

// One byte a side: 1 when the computer plays the side.
extern std::uint8_t gSideIsComputer[2];
// Runs the flow from the current BattleFlowState until the battle ends, the player leaves, or a
// PBEM or hot-seat hand-over saved the game.
void RunBattleFlow();
// 1 while the battle goes on, 0 when it ends (sets gForceBroken of a broken side).
int CheckBattleContinues();
// The battle begins: both sides' opening spotting and bombardment (then `beforeFirstEndTurns`
// when given), both ends of turn, and turn 1.
void OpenBattle(void (*beforeFirstEndTurns)() = nullptr);
// Both sides' air-control levels for a new battle.
void RollAirControl();
// Saves the PBEM game as kind 6 into gCurrentSaveSlot with the PBEM block list, and gMoney2 and
// gSpent with it when `withPoints`.
void SavePbemFile(bool withPoints);
// Saves the PBEM game as kind 6 into gCurrentSaveSlot when `force` is set or side 1 has a
// password; otherwise nothing.
void SavePbemTurn(int player, bool force);
