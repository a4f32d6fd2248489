// Feeds arbitrary bytes to the INI reader as file text, then reads, writes and writes out again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/profile/profile.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  profile::ProfileFile ini = profile::ProfileFile::FromText(text);

  static constexpr std::string_view kSections[] = {"game", "Screen", "graphics", ""};
  static constexpr std::string_view kKeys[] = {"VTBPlayer0", "ScreenWidth", "a", ""};
  std::int64_t sink = 0;
  for (std::string_view section : kSections) {
    sink += ini.HasSection(section);
    for (std::string_view key : kKeys) {
      sink += ini.GetInt(section, key, 7);
      sink += ini.ReadInteger(section, key, 7);
      sink += ini.ReadBool(section, key, true);
      sink += static_cast<std::int64_t>(ini.GetString(section, key, "d").size());
    }
  }
  // The bytes also serve as a value, so the integer parsers see them raw.
  sink += profile::ParseProfileInt(text.substr(0, 64), 1);
  sink += profile::ParseStrictInt(text.substr(0, 64), 1);

  ini.SetInt("game", "VTBPlayer0", static_cast<std::int32_t>(sink & 0xFF));
  ini.SetString("Screen", "New", text.substr(0, 16));
  ini.SetString("new section", "k", "v");
  const std::string out = ini.ToText();

  // What was written must read back, and the text must parse again to the same text.
  profile::ProfileFile again = profile::ProfileFile::FromText(out);
  if (again.GetString("new section", "k", "") != "v") __builtin_trap();
  if (again.ToText() != out) __builtin_trap();
  return 0;
}
