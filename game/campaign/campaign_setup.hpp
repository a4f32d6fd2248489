#pragma once
#include <cstdint>

// The campaign set-up screens. Each returns 1 after CONTINUE (the campaign record is in the
// scenario header and the set-up globals are written) and 0 after EXIT (gMoveInterrupted, the
// battle flow's stop flag, is then 1). A closed window counts as EXIT.
std::uint8_t RunCampaignSetupScreen();
std::uint8_t RunPbemCampaignSetupScreen();

// Fits a campaign's start and end dates (year = year - 1900) to the common service window of the
// four campaign players, and keeps the start from passing the end.
void ClampCampaignDates(std::int16_t* start_month, std::int16_t* start_year,
                        std::int16_t* end_month, std::int16_t* end_year);

// The four campaign players' nations (player 1 is side 0), 16-bit nation codes.
extern std::int16_t gCampaignPlayerNation[4];

// The user campaign editor for campaign number n (clamped to 0..1000).
void RunUserCampaignEditor(int campaign);

// Special battles of a generated campaign: 0 none, 1 enemy counter-attack, 2 pursuit, in
// gSpecialBattle and the scenario's special-battle byte.
// 1 when the next battle's start must show the special-battle screen again (set by the mission
// roll).
extern std::uint8_t gSpecialBattlePending;
// Draws a special battle for the next battle by the campaign's difficulty and asks the player;
// 1 when one is set.
std::uint8_t RollSpecialBattle();
// Explains a special battle or another campaign notice (kinds 1..9, 99) from its text file and
// returns the button pressed (1, or 2 for "Do not attack"; ESC gives 9999). Any other kind clears
// the pending byte and gSpecialBattle and returns 1 at once.
int ShowSpecialBattleScreen(int kind);
