/*
 * Turns palette text into the 256-colour array and back. Reading a file runs through
 * ParseJascPalette, which cuts the text into lines and scans numbers out of them; writing builds
 * the whole text in memory and hands it over in one call. No state is kept between calls.
 */
#include "sprites/jasc_palette.hpp"

#include <algorithm>

#include "platform/files/files.hpp"
#include "sprites/text_lines.hpp"

namespace sprites {

namespace {
constexpr std::size_t kLineChars = 126;
constexpr std::size_t kMaxPaletteFile = 1 << 20;
}  // namespace

int ParseJascPalette(std::string_view text, Palette& palette) {
  const std::vector<std::string> lines = ReadTextPieces(text, kLineChars);
  if (lines.size() < 3) return 0;
  int count = 0;
  ScanInts(lines[2], &count, 1);
  // The count comes from the text, so it is held to 0..256 before it bounds a palette index; a
  // count of 300 reads at most 256 lines.
  count = std::clamp(count, 0, 256);
  int read = 0;
  for (int i = 0; i < count && 3 + static_cast<std::size_t>(i) < lines.size(); ++i) {
    int rgb[3];
    if (ScanInts(lines[3 + static_cast<std::size_t>(i)], rgb, 3) == 3) {
      // 256 becomes 0 and -1 becomes 255.
      palette[static_cast<std::size_t>(i)] =
          Rgb{static_cast<std::uint8_t>(rgb[0] & 0xFF), static_cast<std::uint8_t>(rgb[1] & 0xFF),
              static_cast<std::uint8_t>(rgb[2] & 0xFF)};
    }
    // A line without three numbers still counts, so the result tells lines visited, not colours
    // changed.
    ++read;
  }
  return read;
}

std::string FormatJascPalette(const Palette& palette, int entries) {
  entries = std::clamp(entries, 0, 256);
  std::string text = "JASC-PAL\r\n0100\r\n" + std::to_string(entries) + "\r\n";
  for (int i = 0; i < entries; ++i) {
    const Rgb& c = palette[static_cast<std::size_t>(i)];
    text += std::to_string(c.red) + " " + std::to_string(c.green) + " " + std::to_string(c.blue) +
            "\r\n";
  }
  return text;
}

bool ReadJascPaletteFile(const std::filesystem::path& path, Palette& palette) {
  files::ReadResult file = files::ReadWholeFile(path, kMaxPaletteFile);
  if (!file.ok()) return false;
  std::string_view text(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
  ParseJascPalette(text, palette);
  return true;
}

bool WriteJascPaletteFile(const std::filesystem::path& path, const Palette& palette,
                          std::string& error) {
  files::WriteResult written = files::WriteFileAtomic(path, FormatJascPalette(palette));
  if (!written.ok) error = written.error;
  return written.ok;
}

}  // namespace sprites
