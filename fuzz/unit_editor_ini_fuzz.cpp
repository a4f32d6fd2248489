// Feeds arbitrary bytes to the unit editor's settings reader as its "VnQor.ini": the settings must
// come out in range and every nation name must be readable.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/input_file.hpp"
#include "oob/oob_tables.hpp"
#include "platform/files/files.hpp"
#include "uniteditor/editor_state.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path folder = [] {
    auto dir =
        std::filesystem::temp_directory_path() / ("unit_editor_ini." + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
  }();
  if (!WriteInputFile(folder / "VnQor.ini", data, size)) return 0;
  const EditorIniSettings settings = ReadEditorIni(folder);
  if (settings.hintMillis < 0 || gTransparentColour < 0 || gTransparentColour > 255) std::abort();
  for (int nation = 0; nation <= 100; ++nation) {
    (void)GetIniNationName(static_cast<std::uint16_t>(nation));
  }
  return 0;
}
