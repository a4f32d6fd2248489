// The headless battle: the whole game program started with the null system layer and sound on a
// driven clock, with message delays off, and a robot player that presses the screens' buttons
// through the real input path (a click on the button, or ESC). From the main menu it builds a
// battle with both sides played by the computer (purchase and deployment too), lets it run to
// the battle report, notes the report and leaves the game by EXIT. The end-to-end tests and the
// battle benchmark share it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/shell/menus.hpp"

namespace headless_battle {

struct BattleSettings {
  std::uint32_t seed = 1;  // where the driven clock starts: the set-up screen seeds from it
  int mapWidth = 24;
  int mapHeight = 24;
  int points = 1000;  // side 0's purchase points
  int points1 = 0;    // side 1's purchase points; 0: they follow from side 0's
  int year = 85;
  bool animations = false;
  int screenWidth = 640;  // 640, 800 or 1024
};

// What the battle report showed, and the battle's final state in numbers.
struct BattleReport {
  bool shown = false;
  int turn = 0;          // the turn the battle ended on
  int battleLength = 0;  // the length it had then
  std::int32_t victoryPoints[2] = {};
  std::int16_t result[2] = {};
  std::uint16_t menLost[2] = {};
  std::vector<std::int32_t> tallies;  // every loss tally
  std::vector<int> objectiveOwners;
  int unitsInPlay[2] = {};
  int unitsLost[2] = {};
  std::uint64_t unitHash = 0;  // positions, status, men and damage of every unit
  bool operator==(const BattleReport&) const = default;
};

std::string Describe(const BattleReport& report);
// The report of the battle in the game's tables now.
BattleReport TakeReport();

// The button of the current screen with the id (and the text in its label), or null.
ButtonRec* FindScreenButton(int id, const char* text = nullptr);
// A click on the middle of the button as a player's mouse gives it; ESC.
void PostClick(const ButtonRec* button);
void PostEscape();

// Another robot of a test: called at every input poll while the battle robot is not running.
extern void (*gPollHook)();
// Called at the end of every computer turn of a played battle (to look at the screen, say).
extern void (*gTurnEndHook)(std::int16_t side);

// A mid-battle save: at the start of `side`'s computer turn in turn `turn`, the battle is saved
// into saved game `slot` through the save container. The game keeps two things a save does not
// hold: the random source (a load does not restore it) and the computer's objective hexes (a
// resumed battle chooses them anew). At the save point the saving run forgets the objective hexes,
// and both runs set the random source from `reseed`, so that both go on from the saved state.
struct SavePoint {
  int turn = 3;
  int side = 0;
  int slot = 1;
  std::uint32_t reseed = 4242;
};

// The install folder of the game: the data kit's files the battle needs (not the terrain pictures:
// the map is drawn without them, nobody looks), the settings of the battle (screen, date, map
// size, points, no delays).
class GameFolder {
 public:
  explicit GameFolder(const BattleSettings& settings);
  ~GameFolder();
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  std::filesystem::path path_;
  std::string error_;
};

// What one unit did over the battle, seen at the start and end of every computer turn and at every
// fire order.
struct UnitTrack {
  int side = -1;
  int unitClass = 0;
  bool placed = false;  // it stood on the map on its own (not carried) at some point
  int startX = -1;      // where it first stood
  int startY = -1;
  bool moved = false;  // it stood on another hex later
  bool fired = false;  // a fire order of it fired at least one shot
  bool lost = false;   // abandoned, destroyed or without men at the report
};

struct RunResult {
  int exitCode = -1;
  BattleReport report;
  int turnsPlayed = 0;                // computer turns (both sides)
  double turnSeconds = 0;             // real time from the first computer turn to the report
  double computerSeconds = 0;         // real time inside the computer turns alone
  double computerCpuSeconds = 0;      // processor time of this thread inside the computer turns
  bool saved = false;                 // the save point was reached and the save succeeded
  bool resumed = false;               // the battle came from a saved game
  std::string failure;                // what went wrong, empty when the run went as planned
  std::vector<std::string> messages;  // message boxes the program showed
  std::vector<std::string> actions;   // what the robot pressed
  std::vector<std::string> trace;     // the state at the start of each computer turn
  std::vector<UnitTrack> units;       // per unit number
};

// Plays a new battle from the main menu to its report, then leaves by EXIT. With a save point the
// battle is saved there and plays on.
RunResult PlayNewBattle(const GameFolder& folder, const BattleSettings& settings,
                        const SavePoint* save = nullptr);
// Loads saved game `save.slot` from the main menu's saved-game list, sets the player control,
// plays it on to the report and leaves by EXIT. The random source is set from `save.reseed` at
// the same point as in the run that saved it.
RunResult PlaySavedBattle(const GameFolder& folder, const BattleSettings& settings,
                          const SavePoint& save);

}  // namespace headless_battle
