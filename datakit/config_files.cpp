/*
 * Builds two INI files in memory and saves each in one go. Both writers start from an empty
 * profile, fill it from tables kept elsewhere in the project, and hand it to a shared save step
 * that makes the folder and reports a write error.
 */
#include "datakit/config_files.hpp"

#include "datakit/nations.hpp"
#include "game/data/class_tables.hpp"
#include "launcher/config/game_config.hpp"
#include "platform/files/files.hpp"
#include "platform/profile/profile.hpp"

namespace {

// Makes the parent folder, then returns the outcome of the write; error may be null.
bool Save(const profile::ProfileFile& ini, const std::filesystem::path& path, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  // The kit's files are made whole, not edited: whatever was there is replaced.
  files::WriteResult written = files::WriteFileAtomic(path, ini.ToText());
  if (!written.ok && error != nullptr) *error = written.error;
  return written.ok;
}

}  // namespace

bool WriteKitGameConfig(const std::filesystem::path& installFolder, std::string* error) {
  profile::ProfileFile ini = profile::ProfileFile::FromText("");
  for (const game_config::KeySpec& spec : game_config::kKeyTable) {
    // The first default present wins, in the order reset, launcher, game, editor, and 0 if there
    // is none. A key with no reset value, a launcher default of 3 and a game default of 5 is
    // written as 3.
    std::optional<std::int32_t> value = spec.reset_value;
    if (!value) value = spec.launcher_default;
    if (!value) value = spec.game_default;
    if (!value) value = spec.editor_default;
    if (!value) value = 0;
    ini.SetInt(spec.section, spec.key, *value);
  }
  return Save(ini, installFolder / "game data" / "BRIXGAME.INI", error);
}

bool WriteKitUnitEditorIni(const std::filesystem::path& installFolder, std::string* error) {
  profile::ProfileFile ini = profile::ProfileFile::FromText("");
  // Nations count from 1, while the classes below count from 0.
  for (int n = 1; n <= 99; ++n)
    ini.SetString("NationNames", "obat" + std::to_string(n), KitNationName(n));
  for (int c = 0; c < kClassCount; ++c) {
    ini.SetString("UnitClassNames", "UnitClass" + std::to_string(c),
                  gClassName[static_cast<std::size_t>(c)]);
  }
  return Save(ini, installFolder / "varnokk" / "VnQor.ini", error);
}
