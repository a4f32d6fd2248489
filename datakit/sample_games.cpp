/*
 * Builds the sample battle twice in the game's global tables and saves each state with its
 * companion text files. The tables and the game root are shared state: the public function
 * redirects the root, runs the whole sequence, then clears the tables and restores the root
 * whatever the outcome. The steps stop at the first failure, leaving earlier files in place.
 */
#include "datakit/sample_games.hpp"

#include <cstdio>
#include <cstring>

#include "datakit/sample_battle.hpp"
#include "game/data/globals.hpp"
#include "game/data/save_container.hpp"
#include "game/flow/battle_flow.hpp"
#include "platform/files/files.hpp"

namespace {

constexpr int kCommentBytes = 200;

// The briefing shown beside the scenario list and before the battle ("*" ends a line, "**" leaves
// an empty one).
constexpr char kScenarioText[] =
    "THE BRIDGE AT HARROWGATE**"
    "June 1985. A Russian motor rifle regiment has broken through the covering force and is "
    "racing for the last intact bridge over the Harrow. The village on the near bank is held by "
    "U.S. Army infantry with their support weapons, dug in behind mines and wire.**"
    "Your orders: hold the bridge and the town until the engineers are ready to blow it. The "
    "enemy will come on fast along the valley road, with artillery ahead of him. Keep your tanks "
    "back until his lead vehicles are committed, and use the houses by the river to cover the "
    "approach.**"
    "Victory goes to the side that holds the objectives round the village when the last turn "
    "ends. Losses count: a force that holds the village but is destroyed doing it has not won "
    "much.**"
    "Weather: clear and dry. Visibility: good, about forty hexes.*";

bool WriteComment(const char* name, const char* text, std::string* error) {
  // Zero-filled and written whole, so the file has the same size whatever the text: a comment of
  // 25 characters is followed by 175 zero bytes. Text beyond 199 characters is cut.
  char bytes[kCommentBytes] = {};
  std::snprintf(bytes, sizeof bytes, "%s", text);
  files::WriteResult written = files::WriteFileAtomic(files::Resolve(name), bytes, sizeof bytes);
  if (!written.ok && error != nullptr) *error = written.error;
  return written.ok;
}

// Gives back false so that a caller can set the message and leave in one statement.
bool Fail(std::string* error, const char* what) {
  if (error != nullptr) *error = what;
  return false;
}

bool WriteSamples(std::string* error) {
  char name[64];
  BuildKitSampleBattle(kFlowSide0Turn);
  // Set after the build, which starts by resetting the game's globals.
  std::snprintf(gScenName, sizeof gScenName, "%s", kSampleScenarioComment);
  if (!SaveGameFile(kSaveGame, kSampleSaveSlot, 0, &gRecorderBlockList)) {
    return Fail(error, "the sample saved game was not written");
  }
  std::snprintf(name, sizeof name, "saved games/VtSv%3.3d.cmt", kSampleSaveSlot);
  if (!WriteComment(name, kSampleSaveComment, error)) return false;

  // Built afresh rather than altered, as the flow state is fixed during set-up.
  BuildKitSampleBattle(kFlowDeploySide1);
  std::snprintf(gScenName, sizeof gScenName, "%s", kSampleScenarioComment);
  if (!SaveGameFile(kSaveScenario, kSampleScenarioSlot, 0, &gDefaultBlockList)) {
    return Fail(error, "the sample scenario was not written");
  }
  // %3.3d pads the slot to three digits, so slot 0 gives vtscn000.
  std::snprintf(name, sizeof name, "scenarios/vtscn%3.3d.cmt", kSampleScenarioSlot);
  if (!WriteComment(name, kSampleScenarioComment, error)) return false;
  std::snprintf(name, sizeof name, "scenarios/vtscn%3.3d.txt", kSampleScenarioSlot);
  // The length leaves out the terminating zero, so this file is as long as its text, without
  // padding.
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
  // Must precede WriteSamples, whose set-up reads and whose saves write under the game root.
  files::SetGameRoot(installFolder);
  const bool ok = WriteSamples(error);
  ResetGameGlobals();
  files::SetGameRoot(previousRoot);
  return ok;
}
