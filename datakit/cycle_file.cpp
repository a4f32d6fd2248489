/*
 * Turns the built-in palette-cycling rows into text, one line of four blank-separated numbers per
 * row, and saves it as a single file. The row order is kept, and a write error reaches the caller
 * if it passed a string.
 */
#include "datakit/cycle_file.hpp"

#include "game/shell/palette_cycling.hpp"
#include "platform/files/files.hpp"

bool WriteKitCycleFile(const std::filesystem::path& installFolder, std::string* error) {
  std::string text;
  for (const CycleRow& row : kBuiltInCycleRows) {
    text += std::to_string(row.first) + " " + std::to_string(row.last) + " " +
            std::to_string(row.length) + " " + std::to_string(row.position) + "\n";
  }
  const std::filesystem::path folder = installFolder / "game data";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  files::WriteResult written = files::WriteFileAtomic(folder / "cycle.dat", text);
  if (!written.ok && error != nullptr) *error = written.error;
  return written.ok;
}
