#pragma once
#include <cstdint>

// The campaign set-up screens. Each returns 1 after CONTINUE (the campaign record is in the
// scenario header and the set-up globals are written) and 0 after EXIT.
std::uint8_t RunCampaignSetupScreen();
std::uint8_t RunPbemCampaignSetupScreen();

// Fits a campaign's start and end dates (year = year - 1900) to the common service window of the
// four campaign players.
void ClampCampaignDates(std::int16_t* start_month, std::int16_t* start_year, std::int16_t* end_month,
                        std::int16_t* end_year);

// The four campaign players' nations (player 1 is side 0).
extern std::uint8_t gCampaignPlayerNation[4];

// The user campaign editor for campaign number n (clamped to 0..1000).
void RunUserCampaignEditor(int campaign);

// Special battles of a generated campaign.
std::uint8_t RollSpecialBattle();
int ShowSpecialBattleScreen(int kind);
