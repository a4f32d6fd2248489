// Feeds arbitrary bytes to the three paste-buffer imports, as a file on disk.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "oob/paste_buffers.hpp"
#include "platform/msgbox/message_box.hpp"

namespace {

// Answers every box with its default and shows nothing.
class SilentSink : public msgbox::Sink {
 public:
  msgbox::Answer Show(const msgbox::Message& message) override {
    return msgbox::DefaultAnswer(message.buttons);
  }
};

// The input file of this process, removed again when the process ends.
struct InputFile {
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("paste_csv_fuzz_" + std::to_string(::getpid()) + ".csv");
  ~InputFile() {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
};

const std::filesystem::path& InputPath() {
  static const InputFile file;
  return file.path;
}

void ResetBuffers() {
  gXferUnits.fill(TXferUnit{});
  gXferWeapons.fill(TXferWeapon{});
  gXferFormations.fill(TXferFormation{});
  InitPasteBuffers();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SilentSink sink;
  static msgbox::ScopedSink scoped(&sink);
  {
    std::ofstream out(InputPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) return 0;
  }
  // The first cell names the kind, so let each import see the same bytes.
  ResetBuffers();
  ImportUnitPasteCsv(InputPath());
  ResetBuffers();
  ImportWeaponPasteCsv(InputPath());
  ResetBuffers();
  ImportFormationPasteCsv(InputPath());
  return 0;
}
