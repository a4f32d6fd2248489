// Feeds arbitrary bytes to the game's OOB loading as a nation's file and builds the unit caches
// from it: units of that nation with types and foreign weapons chosen by the input are cached,
// applied, rebuilt and removed. Nothing may read outside the image or the tables.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/input_file.hpp"
#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/unit_helpers.hpp"
#include "oob/oob_layout.hpp"
#include "platform/files/files.hpp"

namespace {

const std::filesystem::path& Root() {
  static const std::filesystem::path root = [] {
    auto dir =
        std::filesystem::temp_directory_path() / ("game_oob_fuzz." + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "game data" / "oobs");
    files::SetGameRoot(dir);
    return dir;
  }();
  return root;
}

std::uint8_t At(const std::uint8_t* data, std::size_t size, std::size_t i) {
  return size == 0 ? 0 : data[i % size];
}

// The input repeated to a complete file, in a buffer kept for the run (a fresh 191 KB allocation
// per input costs more than the caching itself).
const std::vector<std::uint8_t>& Repeated(const std::uint8_t* body, std::size_t size) {
  static std::vector<std::uint8_t> image;
  RepeatInto(image, body, size, oob_layout::kFileSize);
  return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Root();
  std::memset(static_cast<void*>(gUnit), 0, sizeof gUnit);
  std::memset(static_cast<void*>(gLeader), 0, sizeof gLeader);
  std::memset(static_cast<void*>(gForm), 0, sizeof gForm);
  ResetUnitCaches();
  gUnitCount = 0;

  // Mode 0 takes the bytes as they are; mode 1 repeats them to a complete file, so the cache code
  // runs on arbitrary column values. The file loader reads a file and ends in the same install.
  const int mode = At(data, size, 0) % 2;
  const std::uint8_t* body = size > 0 ? data + 1 : data;
  std::size_t body_size = size > 0 ? size - 1 : 0;
  if (mode == 1) {
    const std::vector<std::uint8_t>& image = Repeated(body, body_size);
    InstallOobImage(1, image.data(), image.size());
  } else {
    InstallOobImage(1, body, body_size);
  }

  for (int unit = 0; unit < 12; ++unit) {
    UnitRec& u = gUnit[unit];
    std::size_t k = static_cast<std::size_t>(unit) * 5;
    u.InPlay = 1;
    u.Side = At(body, body_size, k) & 1;
    u.Nation = 1;
    u.OobType = static_cast<std::uint16_t>(
        (At(body, body_size, k + 1) << 8 | At(body, body_size, k + 2)) % 1100);
    u.TypeCacheIndex = -1;
    u.CarriedBy = -1;
    u.FirstPassenger = -1;
    for (int s = 0; s < 4; ++s) u.WeaponCacheIndex[s] = -1;
    std::uint8_t foreign = At(body, body_size, k + 3);
    if ((foreign & 3) == 1) {
      u.WeaponNation[1] = static_cast<std::uint8_t>(1 + (foreign >> 7));  // nation 2 has no file
      u.WeaponNumber[1] = At(body, body_size, k + 4);
    }
    u.Changed = foreign >> 6 & 1;
  }
  gScenario.ScenarioBattle = At(body, body_size, 3) & 1;
  RebuildUnitCaches(true);
  for (int unit = 0; unit < 12; ++unit) {
    ApplyUnitType(unit, true, (unit & 1) != 0);
    FormatUnitStatus(unit, true);
  }
  for (int unit = 0; unit < 12; unit += 3) RemoveUnit(unit);
  CacheUnitType(-1, 1, At(body, body_size, 7));
  CacheWeapon(1, At(body, body_size, 9));
  return 0;
}
