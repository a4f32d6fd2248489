// Feeds arbitrary bytes to the save lists' readers as the comment files of every list (saved and
// PBEM games, scenarios, maps, tournaments) and as a user campaign file; every comment must come
// out NUL-terminated inside its buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "fuzz/input_file.hpp"
#include "fuzz/savegame_fuzz_root.hpp"
#include "game/data/user_campaign.hpp"
#include "game/shell/slot_lists.hpp"
#include "platform/files/files.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* const kFiles[] = {"saved games/VtSv001.cmt",   "PBEM Games/VtEml001.cmt",
                                       "scenarios/vtscn001.cmt",    "maps/vtmap01.cmt",
                                       "Tournaments/VtTScn001.cmt", "campaigns/ucamp001.dat"};
  static const bool ready = [] {
    FuzzGameRoot();
    for (const char* name : kFiles) {
      std::filesystem::create_directories(files::Resolve(name).parent_path());
    }
    return true;
  }();
  (void)ready;
  static const std::vector<std::filesystem::path> paths = [] {
    std::vector<std::filesystem::path> resolved;
    for (const char* name : kFiles) resolved.push_back(files::Resolve(name));
    return resolved;
  }();
  for (const std::filesystem::path& path : paths) {
    if (!WriteInputFile(path, data, size)) return 0;
  }
  ReadSavedGameComment(1, false);
  ReadSavedGameComment(1, true);
  ReadScenarioComment(1);
  ReadMapComment(1);
  ReadTournamentComment(1);
  for (const char* comment : {gSaveComment, gScenarioComment, gMapComment, gTournamentComment}) {
    if (strnlen(comment, kCommentSize) == kCommentSize) std::abort();
  }
  if (ReadUserCampaignName(1).size() > size) std::abort();
  // The checked reader takes a record only when its names end inside their fields.
  if (ReadUserCampaign(1) == UserCampaignRead::kLoaded) {
    if (strnlen(gUserCampaign.Name, sizeof gUserCampaign.Name) == sizeof gUserCampaign.Name) {
      std::abort();
    }
  }
  return 0;
}
