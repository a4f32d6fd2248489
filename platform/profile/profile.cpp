/*
 * Reads and edits INI-style text as a list of lines, so that comments, blank lines and
 * unrecognised lines survive a save. Lookups parse the stored lines afresh each time: a section
 * line is found first, then a key line below it, and the text after the '=' is cleaned and, for
 * numbers, converted. Setters change only the lines in memory; Save and the Write methods put the
 * whole text back to the path remembered by Load. The free functions at the end load the file anew
 * on each call.
 */
#include "platform/profile/profile.hpp"

#include <utility>

#include "platform/files/files.hpp"

namespace profile {
namespace {

constexpr std::size_t kMaxProfileBytes = 4u * 1024u * 1024u;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

char FoldAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Folds ASCII letters only; other bytes, such as those of UTF-8 letters, must match exactly.
bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A value as the profile functions hand it out: trimmed, and without one pair of matching quotes.
std::string_view CleanValue(std::string_view raw) {
  std::string_view value = Trim(raw);
  // The size check keeps a lone quote as it is. Only one pair goes and no trimming follows, so
  // blanks inside the quotes survive.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

enum class LineKind { kBlank, kComment, kSection, kKey, kJunk };

struct ParsedLine {
  LineKind kind = LineKind::kJunk;
  std::string_view name;   // section or key name, trimmed
  std::size_t equals = 0;  // position of '=' in a key line
};

// Classifies one line; the returned name is a view into the text passed in. A byte order mark is
// skipped on the first line only, otherwise a section header there would not be recognised.
ParsedLine ParseLine(std::string_view text, bool first_line) {
  ParsedLine parsed;
  if (first_line && text.substr(0, kUtf8Bom.size()) == kUtf8Bom)
    text.remove_prefix(kUtf8Bom.size());
  std::string_view body = Trim(text);
  if (body.empty()) {
    parsed.kind = LineKind::kBlank;
    return parsed;
  }
  if (body.front() == ';' || body.front() == '#') {
    parsed.kind = LineKind::kComment;
    return parsed;
  }
  if (body.front() == '[') {
    // The last ']' closes the header, so "[a]b] x" names the section "a]b" and the rest of the
    // line is ignored.
    std::size_t close = body.rfind(']');
    if (close == std::string_view::npos) return parsed;  // a broken header is junk
    parsed.kind = LineKind::kSection;
    parsed.name = Trim(body.substr(1, close - 1));
    return parsed;
  }
  // Searched in the untrimmed text so the position also fits the stored line. The first '='
  // splits, so "a=b=c" is key "a" with value "b=c".
  std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return parsed;
  parsed.kind = LineKind::kKey;
  parsed.name = Trim(text.substr(0, equals));
  parsed.equals = equals;
  return parsed;
}

// Drops the characters that would split a line or a section header in two.
std::string OneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != '\r' && c != '\n') out.push_back(c);
  }
  return out;
}

// Letters past 'f' give values up to 35 and other characters 99, so one comparison with the base
// rejects every character that is not a digit in it.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 99;
}

}  // namespace

// Lenient conversion: it stops at the first character that is not a digit, so "12abc" gives 12 and
// "abc" gives 0. The default is used only for an empty value.
std::int32_t ParseProfileInt(std::string_view text, std::int32_t default_value) {
  std::string_view value = CleanValue(text);
  if (value.empty()) return default_value;
  std::size_t i = 0;
  // The integer conversion skips every control character and blank, as the system call does.
  while (i < value.size() && static_cast<unsigned char>(value[i]) <= ' ') ++i;
  bool negative = false;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) {
    negative = value[i] == '-';
    ++i;
  }
  unsigned base = 10;
  // Prefixes are lower case and need a character after the '0', so a plain "0" stays decimal.
  // "0x1F" gives 1 * 16 + 15 = 31, while "0X1F" stops at the 'X' and gives 0.
  if (i + 1 < value.size() && value[i] == '0') {
    if (value[i + 1] == 'x') base = 16;
    if (value[i + 1] == 'o') base = 8;
    if (value[i + 1] == 'b') base = 2;
    if (base != 10) i += 2;
  }
  std::uint32_t total = 0;  // wraps modulo 2^32 like the system's conversion
  for (; i < value.size(); ++i) {
    int digit = DigitValue(value[i]);
    if (digit >= static_cast<int>(base)) break;
    total = total * base + static_cast<std::uint32_t>(digit);
  }
  if (negative) total = 0u - total;
  return static_cast<std::int32_t>(total);
}

// Strict conversion: the whole value must be a number, so "12abc" gives the default where
// ParseProfileInt gives 12. Hexadecimal is written "$1F" or "0x1F".
std::int32_t ParseStrictInt(std::string_view text, std::int32_t default_value) {
  std::string_view value = CleanValue(text);
  std::size_t i = 0;
  bool negative = false;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) {
    negative = value[i] == '-';
    ++i;
  }
  bool hex = false;
  if (i < value.size() && value[i] == '$') {
    hex = true;
    i += 1;
  } else if (i + 1 < value.size() && value[i] == '0' &&
             (value[i + 1] == 'x' || value[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  if (i >= value.size()) return default_value;  // no digits at all
  std::uint64_t total = 0;
  for (; i < value.size(); ++i) {
    int digit = DigitValue(value[i]);
    if (digit >= (hex ? 16 : 10)) return default_value;
    // The limit is checked after every digit, so the 64-bit total cannot overflow however long the
    // text is.
    total = total * (hex ? 16u : 10u) + static_cast<std::uint64_t>(digit);
    // Hexadecimal takes any 32-bit pattern; decimal must fit a signed 32-bit integer.
    if (total > (hex ? 0xFFFFFFFFull : 2147483648ull)) return default_value;
  }
  if (hex) {
    auto bits = static_cast<std::uint32_t>(total);
    if (negative) bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
  }
  // The loop lets 2147483648 through because it is valid with a minus sign; without one it is out
  // of range.
  if (!negative && total > 2147483647ull) return default_value;
  return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(total))
                  : static_cast<std::int32_t>(total);
}

ProfileFile ProfileFile::FromText(std::string_view text) {
  ProfileFile profile;
  std::size_t first_end = text.find('\n');
  // The first line alone decides the line ending that ToText uses for the whole file, so mixed
  // endings become uniform on saving.
  profile.crlf_ =
      first_end != std::string_view::npos && first_end > 0 && text[first_end - 1] == '\r';
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Stray carriage returns before the line end go too, so a saved file reads back the same.
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    profile.lines_.push_back(Line{std::string(line)});
    // Text without a final line feed ends here. With one, the loop condition ends it, so no extra
    // blank line is added.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return profile;
}

ProfileFile ProfileFile::Load(const std::filesystem::path& path) {
  files::ReadResult read = files::ReadWholeFile(path, kMaxProfileBytes);
  ProfileFile profile;
  if (read.ok()) {
    // A missing file is not an error: it yields an empty profile that Save can create. Any other
    // failure is kept in load_error_.
    profile = FromText(
        std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()));
  } else if (read.status != files::ReadStatus::kMissing) {
    profile.load_error_ = read.error.empty() ? "cannot read " + path.string() : read.error;
  }
  // Set last, because the assignment from FromText replaces the whole object, path included.
  profile.path_ = path;
  return profile;
}

// Returns the first match, so a later section of the same name is never consulted.
int ProfileFile::FindSectionLine(std::string_view section) const {
  if (section.empty()) return -1;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    ParsedLine parsed = ParseLine(lines_[i].text, i == 0);
    if (parsed.kind == LineKind::kSection && EqualNoCase(parsed.name, section)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Takes FindSectionLine's result directly, including -1 for a missing section. The search stops at
// the next header, and the first of duplicate keys wins.
int ProfileFile::FindKeyLine(int section_line, std::string_view key) const {
  if (section_line < 0 || key.empty()) return -1;
  for (std::size_t i = static_cast<std::size_t>(section_line) + 1; i < lines_.size(); ++i) {
    ParsedLine parsed = ParseLine(lines_[i].text, false);
    if (parsed.kind == LineKind::kSection) break;
    if (parsed.kind == LineKind::kKey && EqualNoCase(parsed.name, key)) return static_cast<int>(i);
  }
  return -1;
}

bool ProfileFile::HasSection(std::string_view section) const {
  return FindSectionLine(section) >= 0;
}

bool ProfileFile::HasKey(std::string_view section, std::string_view key) const {
  return FindKeyLine(FindSectionLine(section), key) >= 0;
}

std::optional<std::string> ProfileFile::Find(std::string_view section, std::string_view key) const {
  int line = FindKeyLine(FindSectionLine(section), key);
  if (line < 0) return std::nullopt;
  std::string_view text = lines_[static_cast<std::size_t>(line)].text;
  ParsedLine parsed = ParseLine(text, false);
  return std::string(CleanValue(text.substr(parsed.equals + 1)));
}

std::string ProfileFile::GetString(std::string_view section, std::string_view key,
                                   std::string_view default_value) const {
  std::optional<std::string> value = Find(section, key);
  return value ? *value : std::string(default_value);
}

// The default applies when the key is absent or its value is empty; text that is not a number
// gives 0.
std::int32_t ProfileFile::GetInt(std::string_view section, std::string_view key,
                                 std::int32_t default_value) const {
  std::optional<std::string> value = Find(section, key);
  return value ? ParseProfileInt(*value, default_value) : default_value;
}

std::int32_t ProfileFile::ReadInteger(std::string_view section, std::string_view key,
                                      std::int32_t default_value) const {
  std::optional<std::string> value = Find(section, key);
  return value ? ParseStrictInt(*value, default_value) : default_value;
}

bool ProfileFile::ReadBool(std::string_view section, std::string_view key,
                           bool default_value) const {
  // Any nonzero integer counts as true; a word such as "yes" fails the strict conversion and gives
  // the default.
  return ReadInteger(section, key, default_value ? 1 : 0) != 0;
}

void ProfileFile::SetString(std::string_view section, std::string_view key,
                            std::string_view value) {
  std::string clean_section = OneLine(Trim(section));
  std::string clean_key = OneLine(Trim(key));
  std::string clean_value = OneLine(value);
  // A name that would not read back as the same section or key is not written.
  if (clean_section.empty() || clean_key.empty()) return;
  if (clean_key.find('=') != std::string::npos || clean_key.front() == '[' ||
      clean_key.front() == ';' || clean_key.front() == '#') {
    return;
  }

  int section_line = FindSectionLine(clean_section);
  int key_line = FindKeyLine(section_line, clean_key);
  if (key_line >= 0) {
    // Keep the key as it was spelt, and the blanks around the '='.
    std::string& text = lines_[static_cast<std::size_t>(key_line)].text;
    // With "Key = old", start moves past the blank after '=', so setting "new" gives "Key = new".
    // Everything after that point is replaced, including quotes.
    std::size_t start = ParseLine(text, false).equals + 1;
    while (start < text.size() && IsBlank(text[start])) ++start;
    text = text.substr(0, start) + clean_value;
    return;
  }
  std::string new_line = clean_key + "=" + clean_value;
  if (section_line >= 0) {
    // The new key goes after the section's last key line, or straight after the header if it has
    // none. Blank lines and comments that follow the last key therefore stay below it, before the
    // next section.
    std::size_t insert_after = static_cast<std::size_t>(section_line);
    for (std::size_t i = insert_after + 1; i < lines_.size(); ++i) {
      LineKind kind = ParseLine(lines_[i].text, false).kind;
      if (kind == LineKind::kSection) break;
      if (kind == LineKind::kKey) insert_after = i;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insert_after) + 1,
                  Line{std::move(new_line)});
    return;
  }
  // A new section is set off by one blank line, unless the file is empty or already ends with one.
  if (!lines_.empty() &&
      ParseLine(lines_.back().text, lines_.size() == 1).kind != LineKind::kBlank) {
    lines_.push_back(Line{""});
  }
  lines_.push_back(Line{"[" + clean_section + "]"});
  lines_.push_back(Line{std::move(new_line)});
}

void ProfileFile::SetInt(std::string_view section, std::string_view key, std::int32_t value) {
  SetString(section, key, std::to_string(value));
}

bool ProfileFile::Save(std::string* error) const {
  auto fail = [error](std::string reason) {
    if (error) *error = std::move(reason);
    return false;
  };
  // Refusing here keeps a file that exists but could not be read from being overwritten with only
  // the newly set keys.
  if (!load_error_.empty()) return fail("not saved, the file could not be read: " + load_error_);
  if (path_.empty()) return fail("not saved, the profile has no file");
  files::WriteResult written = files::WriteFileAtomic(path_, ToText());
  if (!written.ok) return fail(written.error);
  return true;
}

bool ProfileFile::WriteString(std::string_view section, std::string_view key,
                              std::string_view value, std::string* error) {
  SetString(section, key, value);
  return Save(error);
}

bool ProfileFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value,
                               std::string* error) {
  SetInt(section, key, value);
  return Save(error);
}

bool ProfileFile::WriteBool(std::string_view section, std::string_view key, bool value,
                            std::string* error) {
  return WriteInteger(section, key, value ? 1 : 0, error);
}

// Every line gets a line ending, including a last line that had none when it was read.
std::string ProfileFile::ToText() const {
  std::string_view line_end = crlf_ ? "\r\n" : "\n";
  std::string text;
  for (const Line& line : lines_) {
    text += line.text;
    text += line_end;
  }
  return text;
}

std::string GetProfileString(const std::filesystem::path& file, std::string_view section,
                             std::string_view key, std::string_view default_value) {
  return ProfileFile::Load(file).GetString(section, key, default_value);
}

std::int32_t GetProfileInt(const std::filesystem::path& file, std::string_view section,
                           std::string_view key, std::int32_t default_value) {
  return ProfileFile::Load(file).GetInt(section, key, default_value);
}

bool WriteProfileString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::string_view value, std::string* error) {
  ProfileFile profile = ProfileFile::Load(file);
  return profile.WriteString(section, key, value, error);
}

}  // namespace profile
