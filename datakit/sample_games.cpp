#include "datakit/sample_games.hpp"

#include <cstdio>
#include <cstring>

#include "game/data/globals.hpp"
#include "game/data/save_container.hpp"
#include "platform/files/files.hpp"

namespace {

constexpr int kCommentBytes = 200;

// The briefing shown beside the scenario list and before the battle ("*" ends a line, "**" leaves
// an empty one).
constexpr char kScenarioText[] =
    "THE BRIDGE AT HARROWGATE**"
    "June 1985. A Russian motor rifle regiment has broken through the covering force and is "
    "racing for the last intact bridge over the Harrow. The town on the near bank is held by a "
    "single mechanised infantry company of the U.S. Army, with a platoon of tanks in support.**"
    "Your orders: hold the bridge and the town until the engineers are ready to blow it. The "
    "enemy will come on fast along the valley road, with artillery ahead of him. Keep your tanks "
    "back until his lead vehicles are committed, and use the houses by the river to cover the "
    "approach.**"
    "Victory goes to the side that holds the bridge and the church square when the last turn "
    "ends. Losses count: a company that holds the bridge but is destroyed doing it has not won "
    "much.**"
    "Weather: clear and dry. Visibility: good, about forty hexes.*";

// The battle both samples hold: a map and a header, no units yet.
void FillSampleBattle(int turn) {
  ResetGameGlobals();
  gMaxX = 60;
  gMaxY = 40;
  gScenario.RegionId = 1;
  gScenario.BattleMonth = 6;
  gScenario.BattleYear = 85;
  gScenario.TerrainSeason = 1;
  gScenario.SideNation[0] = 12;  // U.S. Army
  gScenario.SideNation[1] = 11;  // Russia
  gScenario.SideMission[0] = 3;  // defend
  gScenario.SideMission[1] = 0;  // assault
  gScenario.BattleLength = 20;
  gScenario.CurrentTurn = static_cast<std::uint8_t>(turn);
  gScenario.Visibility = 40;
  gScenario.ScenarioBattle = 1;
  gScenario.RecordingChannel = -1;
  std::snprintf(gScenario.BattleLocation, sizeof gScenario.BattleLocation, "Harrowgate");
  std::snprintf(gMapName, sizeof gMapName, "Harrowgate");
  std::snprintf(gScenName, sizeof gScenName, "%s", kSampleScenarioComment);
  gEmail.ComputerSide = 1;
}

bool WriteComment(const char* name, const char* text, std::string* error) {
  char bytes[kCommentBytes] = {};
  std::snprintf(bytes, sizeof bytes, "%s", text);
  files::WriteResult written = files::WriteFileAtomic(files::Resolve(name), bytes, sizeof bytes);
  if (!written.ok && error != nullptr) *error = written.error;
  return written.ok;
}

bool Fail(std::string* error, const char* what) {
  if (error != nullptr) *error = what;
  return false;
}

bool WriteSamples(std::string* error) {
  char name[64];
  FillSampleBattle(3);
  if (!SaveGameFile(kSaveGame, kSampleSaveSlot, 0, &gRecorderBlockList)) {
    return Fail(error, "the sample saved game was not written");
  }
  std::snprintf(name, sizeof name, "saved games/VtSv%3.3d.cmt", kSampleSaveSlot);
  if (!WriteComment(name, kSampleSaveComment, error)) return false;

  FillSampleBattle(0);
  if (!SaveGameFile(kSaveScenario, kSampleScenarioSlot, 0, &gDefaultBlockList)) {
    return Fail(error, "the sample scenario was not written");
  }
  std::snprintf(name, sizeof name, "scenarios/vtscn%3.3d.cmt", kSampleScenarioSlot);
  if (!WriteComment(name, kSampleScenarioComment, error)) return false;
  std::snprintf(name, sizeof name, "scenarios/vtscn%3.3d.txt", kSampleScenarioSlot);
  files::WriteResult text = files::WriteFileAtomic(
      files::Resolve(name), std::string_view(kScenarioText, sizeof kScenarioText - 1));
  if (!text.ok && error != nullptr) *error = text.error;
  return text.ok;
}

}  // namespace

bool WriteKitSampleGames(const std::filesystem::path& installFolder, std::string* error) {
  std::error_code ec;
  for (const char* folder : {"saved games", "scenarios"}) {
    std::filesystem::create_directories(installFolder / folder, ec);
  }
  const std::filesystem::path previousRoot = files::GameRoot();
  files::SetGameRoot(installFolder);
  const bool ok = WriteSamples(error);
  ResetGameGlobals();
  files::SetGameRoot(previousRoot);
  return ok;
}
