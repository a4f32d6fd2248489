// Feeds arbitrary bytes to the readers of the computer's purchase lists: the same text as nation
// 1's enemy table, its date table of list set 1 and its list 1, then the whole purchase list built
// over them. The first byte picks the enemy and the battle date.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "fuzz/input_file.hpp"
#include "fuzz/savegame_fuzz_root.hpp"
#include "game/ai/purchase_lists.hpp"
#include "game/data/globals.hpp"
#include "platform/files/files.hpp"
#include "platform/msgbox/message_box.hpp"

namespace {

class QuietSink : public msgbox::Sink {
 public:
  msgbox::Answer Show(const msgbox::Message& m) override {
    return msgbox::DefaultAnswer(m.buttons);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QuietSink sink;
  static const bool ready = [] {
    std::filesystem::create_directories(FuzzGameRoot() / "game data" / "picklists");
    msgbox::SetSink(&sink);
    return true;
  }();
  (void)ready;
  if (size == 0) return 0;
  const int pick = data[0];
  static const std::filesystem::path paths[] = {files::Resolve("game data/picklists/PK200100.dat"),
                                                files::Resolve("game data/picklists/PK001001.dat"),
                                                files::Resolve("game data/picklists/P0010001.dat")};
  for (const std::filesystem::path& path : paths) {
    if (!WriteInputFile(path, data + 1, size - 1)) return 0;
  }
  gScenario.BattleYear = static_cast<std::uint8_t>(50 + pick % 70);
  gScenario.BattleMonth = static_cast<std::uint8_t>(1 + pick % 12);
  const auto enemy = static_cast<std::int16_t>(pick % 101);
  ReadPicklistEnemyTable(1, enemy);
  ReadPicklistDateTable(1, enemy);
  PicklistRec list = DefaultPurchaseList();
  LoadPurchaseList(list, 1, 1);
  BuildPurchaseList(list, pick & 1, 1, enemy, 1);
  return 0;
}
