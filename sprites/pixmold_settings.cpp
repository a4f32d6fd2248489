/*
 * Translates the settings between lines of text and PixmoldSettings, and moves that text from and
 * to the file in a given folder. The flag on the first line governs both directions: at 0 parsing
 * stops there and writing is skipped. Parser and formatter share one line order and must change
 * together.
 */
#include "sprites/pixmold_settings.hpp"

#include "platform/files/files.hpp"
#include "sprites/text_lines.hpp"

namespace sprites {

namespace {
constexpr std::size_t kLineChars = 254;
constexpr std::size_t kMaxSettingsFile = 1 << 16;
}  // namespace

PixmoldSettings ParsePixmoldSettings(std::string_view text) {
  PixmoldSettings settings;
  const std::vector<std::string> lines = ReadTextPieces(text, kLineChars);
  if (lines.empty()) return settings;
  ScanInts(lines[0], &settings.flag, 1);
  if (settings.flag == 0) return settings;
  if (lines.size() > 1) settings.startupPalette = TrimLineEnd(lines[1]);
  if (lines.size() > 2) settings.secondPalette = TrimLineEnd(lines[2]);
  for (std::size_t w = 0; w < settings.positions.size() && 3 + w < lines.size(); ++w) {
    int pair[2] = {0, 0};
    int read = ScanInts(lines[3 + w], pair, 2);
    // A line with one number sets left alone and leaves top at its default.
    if (read > 0) settings.positions[w].left = pair[0];
    if (read > 1) settings.positions[w].top = pair[1];
  }
  return settings;
}

std::string FormatPixmoldSettings(const PixmoldSettings& settings) {
  std::string text = std::to_string(settings.flag) + "\n" + FileNameOf(settings.startupPalette) +
                     "\n" + FileNameOf(settings.secondPalette) + "\n";
  for (const WindowPosition& p : settings.positions) {
    text += std::to_string(p.left) + " " + std::to_string(p.top) + "\n";
  }
  return text;
}

PixmoldSettings ReadPixmoldSettings(const std::filesystem::path& folder) {
  files::ReadResult file =
      files::ReadWholeFile(files::ResolveIn(folder, kSettingsFileName), kMaxSettingsFile);
  if (!file.ok()) return PixmoldSettings{};
  return ParsePixmoldSettings(
      std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
}

bool WritePixmoldSettings(const std::filesystem::path& folder, const PixmoldSettings& settings,
                          std::string& error) {
  // An existing file is left as it is, and error stays untouched.
  if (settings.flag == 0) return true;
  files::WriteResult written = files::WriteFileAtomic(files::ResolveIn(folder, kSettingsFileName),
                                                      FormatPixmoldSettings(settings));
  if (!written.ok) error = written.error;
  return written.ok;
}

}  // namespace sprites
