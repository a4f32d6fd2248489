// The end of a battle: the two sides' victory-point totals and loss counts, the battle report
// that classifies the result, and the lead-unit test of the campaigns.
#pragma once

#include <cstdint>

#include "game/orders/orders_phase.hpp"

// 1 when a player left the game through EXIT GAME and answered "y": the battle is not scored.
extern std::uint8_t gGameExited;
// 1 when the player ended the game early from the orders screen (outside e-mail play).
extern std::uint8_t gGameEndedEarly;

// Loss categories of the report rows.
inline constexpr int kLossCategories = 10;

// Fills both sides' totals, men lost and loss counts from the map and the units, then shows the
// battle report.
void ScoreBattle();
// The loss category (0..9) of a unit class.
int LossCategoryOfClass(int unitClass);
// Both sides' result levels (-2..2) for the two totals.
void ClassifyBattleResult(std::uint32_t total0, std::uint32_t total1, int* level0, int* level1);
// True when the side's lead unit (its lowest unit in play) is lost.
bool IsLeadUnitLost(int side);
// "BATTLE REPORT": the totals with the bonus points, both sides' results, the losses, the rosters
// and the final map, then the text screen of the result.
void ShowBattleReport();
// The result names by level -2..2.
const char* BattleResultName(int level);
