// Save slots as the lists show them: the 200-byte comment files beside the save containers, the
// main menu's slot lists, and the loaders behind them.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int kCommentSize = 200;

extern char gSaveComment[kCommentSize];
extern char gScenarioComment[kCommentSize];
extern char gMapComment[kCommentSize];
extern char gTournamentComment[kCommentSize];

void ReadSavedGameComment(int slot, bool pbem);
bool WriteSavedGameComment(int slot, bool pbem);
void ReadScenarioComment(int slot);
bool WriteScenarioComment(int slot);
void ReadMapComment(int slot);
bool WriteMapComment(int slot);
void ReadTournamentComment(int slot);
bool WriteTournamentComment(int slot);

// The list kinds of the main menu.
enum SlotListKind {
  kListSavedGames = 0,
  kListScenarios,
  kListCampaigns,
  kListPbemGames,
  kListTournaments
};

// The name a user campaign file carries (NUL-terminated from its second byte); empty when the
// file is missing or has none.
std::string ReadUserCampaignName(int slot);

// The list part of the main menu: title, 25 row buttons (ids 500 + row), PREVIOUS (600), NEXT
// (601).
void AddSlotListEntries(int kind, int firstSlot);

bool LoadSavedGame(int slot, bool pbem);
bool LoadScenario(int slot);
bool LoadTournamentScenario(int slot);

// "T%d%s, %3.3s vs %3.3s, %d/%d" and the code 1 that marks a name the game made.
std::string MakeDefaultSaveName();

// SAVE GAME LIST or PBEM GAME LIST: pages of 25 slots; a row asks for a name and saves there.
void RunSaveGameList(bool pbem);
// SAVE MAP LIST, LOAD MAP LIST (true when a map was loaded) and SCENARIO SAVE LIST.
void RunMapSaveList();
bool RunMapLoadList();
void RunScenarioSaveList();
// TOURNAMENT SCENARIO SAVE LIST: a row saves the scenario as a tournament once side 1's initial
// password was set (RunSetP2PasswordScreen).
void RunTournamentSaveList();
// SCENARIO LIST with the description of the selected scenario: LOAD (or EXIT with a row selected)
// loads it and stores its slot; EXIT without a selection returns false.
bool RunScenarioLoadList(std::int16_t* slot);
