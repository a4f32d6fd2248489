// Layer 9 of the game (game/layers.txt): game/campaign, the campaigns. Its files include the
// folders of layers 1 to 8 only.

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
// The mission roll's modifier for the nations and date of the battle (a year-91 Iraq battle draws
// once for it).
int CampaignMissionModifier();

// ---- Between battles (every campaign flow) ----

// Side 0's purchase points and the BUY UNITS screen, then (flag 0) side 1's points and, outside
// PBEM campaigns, the computer's purchase. Returns the screen's result (0 when cancelled).
std::uint8_t SetCampaignBattlePoints(int flag);
// The points of side 0 (before its purchase) or side 1 (after it) for side 0's force value; side
// 0's draw RandomBelow for an assault and for its margin.
std::int32_t CampaignBattlePoints(int side, std::int32_t force);
// Takes the core units off the map and back to good order, drops what was bought for one battle.
void ResetUnitsAfterBattle();
void ClearMapForNextBattle();
// The campaign battle's map: a generated battle (no scenario rules), the wind, the map edges, a
// cleared map and the region's generated map.
void GenerateCampaignBattleMap();
// Moves the campaign date by one battle's step; the year byte becomes 126 once past the end date
// or 2025.
void AdvanceCampaignDate();
// A campaign battle's turns until the continuation test ends it. With `userCampaign`, a turn past
// the game length ends it too and the node's river and beach hold before each pass.
void PlayCampaignBattleTurns(bool userCampaign);
// The campaign's summary between battles (0) or at its end (1).
void ShowCampaignSummary(int final);

// What the main menu's campaign buttons start a campaign of the kind from: the campaign kind, the
// first purchase phase, a new battle, no campaign started yet, no user campaign, and the
// preferences read afresh. The flow of the kind then takes it from there.
void StartCampaign(std::uint8_t kind);
// The state a new generated or PBEM campaign starts from, before its set-up screen.
void StartNewCampaignState(std::uint8_t kind, std::int16_t computerSide);
// After the set-up screen: the nations of players 1 and 2, no losses, no special battle, no place.
void TakeCampaignSetup();
// The first core force of side 0: points by the start year (or POINT0), the headquarters and the
// BUY UNITS screen with the core restriction. Returns the screen's result.
std::uint8_t BuyCampaignCoreForce();

// ---- User campaigns ----

// Loads node `node`'s battle file of campaign n with the campaign's state and side 0's force
// kept (fixed 1: side 0's force comes from the file). 1 when loaded, 0 when nothing changed.
int LoadCampaignBattleKeepingCore(int campaign, int node, int fixed);
// The node's briefing (kind 5) or result text (0..4). 0 only when the player chose Exit.
int ShowUserCampaignText(int campaign, int node, int kind, const char* buttonText, int exitAllowed);
// 1 while the flow loads a node's battle file the second time (after the purchase).
extern std::uint8_t gSecondCoreMerge;

// ---- PBEM campaigns ----

void ShowPbemCampaignMessage(int id);
void ShowPbemCampaignSummary(int final);
std::uint8_t BuyPbemSide1Force();
void TallyPbemResult(int flag);
void ApplyPbemPostBattleUpdate(int side);
bool AskPbemCampaignPassword(int side);

// ---- Long campaigns ----

int RunLongCampaignSetupScreen();
int RunLongCampaignList();
