// Feeds arbitrary bytes to the user campaign reader as "campaigns/ucamp000.dat". The first byte
// picks the form: 0 the rest as it is, otherwise the rest repeated to a whole record so the checks
// of every field see arbitrary values. A campaign that loaded must write and load again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "fuzz/input_file.hpp"
#include "fuzz/savegame_fuzz_root.hpp"
#include "game/data/user_campaign.hpp"
#include "platform/files/files.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path file = [] {
    std::filesystem::create_directories(FuzzGameRoot() / "campaigns");
    return files::Resolve("campaigns/ucamp000.dat");
  }();
  if (size == 0) return 0;
  const std::uint8_t* body = data + 1;
  std::size_t body_size = size - 1;
  static std::vector<std::uint8_t> whole;  // kept for the run: a fresh one per input cost more
  if (data[0] % 2 == 1 && body_size > 0) {
    RepeatInto(whole, body, body_size, kUserCampaignSize);
    body = whole.data();
    body_size = whole.size();
  }
  if (!WriteInputFile(file, body, body_size)) return 0;
  if (ReadUserCampaign(0) != UserCampaignRead::kLoaded) return 0;
  if (!WriteUserCampaign(0) || ReadUserCampaign(0) != UserCampaignRead::kLoaded) std::abort();
  return 0;
}
