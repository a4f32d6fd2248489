#pragma once
#include <cstdint>

// The campaign flows: each runs battle after battle on the battle flow's steps and returns to the
// main menu when the campaign ends or is left.
void RunGeneratedCampaign();
void RunUserCampaign(int campaign);
void RunPbemCampaign();
void RunLongCampaign();

// Missions, special battle and river crossing of the next campaign battle.
void ChooseCampaignBattleMissions();
