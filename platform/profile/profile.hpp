// INI (profile) files with the semantics the programs were written against.
//
// - Sections and keys are matched without regard to ASCII case; the first matching section and,
//   within it, the first matching key win (later duplicates are kept in the file but never read).
// - Lines are kept in order, with their comments and junk, and written back as they were read.
// - Reading a missing key gives the caller's default. Reading an integer:
//     * ParseProfileInt: the Windows profile-function rule. Leading blanks are skipped, an optional
//       sign, then "0x"/"0o"/"0b" prefixes are honoured, then digits up to the first character
//       that is not one; a value with no digits reads as 0 (not as the default); an empty value
//       reads as the default. The result wraps modulo 2^32 as a 32-bit integer.
//     * ParseStrictInt: the form programs' rule. The whole trimmed value must be a decimal
//       integer (an optional sign, "$" or "0x" for hexadecimal); anything else gives the default.
// - Writing a key that exists replaces its value in place; a missing key is appended after the
//   last key line of its section; a missing section is appended at the end of the file.
// - Values are trimmed of surrounding blanks; a value wrapped in one pair of matching quotes loses
//   the quotes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace profile {

// Windows profile-function integer rule (see above). `text` is the raw value after the '='.
std::int32_t ParseProfileInt(std::string_view text, std::int32_t default_value);

// Strict integer rule of the form programs' INI objects.
std::int32_t ParseStrictInt(std::string_view text, std::int32_t default_value);

class ProfileFile {
 public:
  ProfileFile() = default;

  // Parses INI text. Never fails: junk lines are kept and ignored.
  static ProfileFile FromText(std::string_view text);

  // Reads a file. A missing file gives an empty profile bound to the path (its first write
  // creates it). A file that exists but cannot be read, or is larger than 4 MiB, gives an empty
  // profile with `load_error()` set; such a profile is never saved over the file.
  static ProfileFile Load(const std::filesystem::path& path);

  const std::filesystem::path& path() const { return path_; }
  const std::string& load_error() const { return load_error_; }

  bool HasSection(std::string_view section) const;
  bool HasKey(std::string_view section, std::string_view key) const;

  // The value of a key, or nullopt when the section or key is missing.
  std::optional<std::string> Find(std::string_view section, std::string_view key) const;

  std::string GetString(std::string_view section, std::string_view key,
                        std::string_view default_value) const;
  // Windows profile-function integer rule.
  std::int32_t GetInt(std::string_view section, std::string_view key,
                      std::int32_t default_value) const;
  // Form programs' rule: strict integer, else the default.
  std::int32_t ReadInteger(std::string_view section, std::string_view key,
                           std::int32_t default_value) const;
  // Form programs' boolean: ReadInteger(..., default ? 1 : 0) != 0.
  bool ReadBool(std::string_view section, std::string_view key, bool default_value) const;

  // Changes the text in memory only. Line breaks in the section, key or value are dropped; an
  // empty section or key, or a key that could not be read back (one holding '=' or starting with
  // '[', ';' or '#'), is not written.
  void SetString(std::string_view section, std::string_view key, std::string_view value);
  void SetInt(std::string_view section, std::string_view key, std::int32_t value);

  // Writes the text to the bound path atomically. Returns false (and sets `error`) on failure or
  // when the profile could not be loaded in the first place.
  bool Save(std::string* error = nullptr) const;

  // SetString/SetInt followed by Save: the form programs write every change at once.
  bool WriteString(std::string_view section, std::string_view key, std::string_view value,
                   std::string* error = nullptr);
  bool WriteInteger(std::string_view section, std::string_view key, std::int32_t value,
                    std::string* error = nullptr);
  bool WriteBool(std::string_view section, std::string_view key, bool value,
                 std::string* error = nullptr);

  // The whole text, lines joined with the file's own line end ("\r\n" when the file used it,
  // "\n" otherwise), ending with a line end.
  std::string ToText() const;

 private:
  struct Line {
    std::string text;  // without the line end
  };
  int FindSectionLine(std::string_view section) const;
  int FindKeyLine(int section_line, std::string_view key) const;

  std::vector<Line> lines_;
  std::filesystem::path path_;
  std::string load_error_;
  bool crlf_ = false;
};

// One-shot reads in the manner of the Windows profile functions: the file is read on each call.
std::string GetProfileString(const std::filesystem::path& file, std::string_view section,
                             std::string_view key, std::string_view default_value);
std::int32_t GetProfileInt(const std::filesystem::path& file, std::string_view section,
                           std::string_view key, std::int32_t default_value);
// Writes one key and saves the file at once.
bool WriteProfileString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::string_view value, std::string* error = nullptr);

}  // namespace profile
