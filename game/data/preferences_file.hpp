// The game's own settings file: gPref (100 int16 entries, saved as block 41) persists between runs
// in "\game data\Game Preferences.ini", section "PREFERENCES", one key per entry. Reading applies
// each key's default and bounds, so gPref always holds values the game can use.
#pragma once

#include <cstdint>
#include <string_view>

inline constexpr std::string_view kPreferencesFile = "\\game data\\Game Preferences.ini";
inline constexpr std::string_view kPreferencesSection = "PREFERENCES";

// gPref entries by meaning (player entries: the 0 key is player 1, the 1 key player 2).
namespace pref {
inline constexpr int kMusic = 0;  // shown as "BATTLE FX"
inline constexpr int kObjectiveFlags = 1;
inline constexpr int kSound = 2;
inline constexpr int kIdTags = 3;
inline constexpr int kHexGrid = 4;
inline constexpr int kAutoRally = 5;
inline constexpr int kAnimation = 6;
inline constexpr int kMoveRadius = 7;
inline constexpr int kUserPref = 8;
inline constexpr int kBreakdowns = 9;
inline constexpr int kAmmoLimit = 10;
inline constexpr int kCommand = 11;
inline constexpr int kMorale = 12;
inline constexpr int kSpotters = 13;
inline constexpr int kMoveAndShoot = 14;
inline constexpr int kMines = 15;
inline constexpr int kTraining = 16;
inline constexpr int kSoundVolume = 17;
inline constexpr int kAnimationLevel = 18;
inline constexpr int kMessageDelay = 19;
inline constexpr int kSearching = 20;  // 20, 21
inline constexpr int kHitting = 22;    // 22, 23
inline constexpr int kRoutRally = 24;  // 24, 25
inline constexpr int kTroopQuality = 26;
inline constexpr int kTankToughness = 28;
inline constexpr int kInfToughness = 30;
inline constexpr int kArtyEffect = 32;
inline constexpr int kMapWidth = 33;
inline constexpr int kFastArtillery = 34;
inline constexpr int kHiddenFire = 35;
inline constexpr int kAirSorties = 38;  // 38, 39; -1 = default
inline constexpr int kAiTankHeavy = 40;
inline constexpr int kMapHeight = 41;
inline constexpr int kBattlePoints = 80;  // 80, 81; unsigned, 0 = default
}  // namespace pref

// Fills gPref from the file with each key's default and rule; does nothing while a PBEM password
// is set (the PBEM file's preferences stay in force).
void ReadPreferencesFile();
// Writes every keyed entry, in the file's fixed key order. False when the file cannot be written
// (the game does not report it; the previous file is kept).
bool WritePreferencesFile();
