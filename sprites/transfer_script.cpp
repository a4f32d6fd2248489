/*
 * Turns script text into the grid and back, with file versions of both directions. Loading
 * overwrites rows from 1 on and then clears leftovers of a longer earlier script; saving stops at
 * the first incomplete row. RowComplete is the shared rule for where a script ends.
 */
#include "sprites/transfer_script.hpp"

#include "platform/files/files.hpp"
#include "platform/msgbox/message_box.hpp"
#include "sprites/text_lines.hpp"

namespace sprites {

namespace {

// Counts the line end too, so a line holds 125 characters of text if its "\n" is to fit.
constexpr std::size_t kLineChars = 126;
constexpr std::size_t kCellChars = 127;
constexpr std::size_t kMaxScriptFile = 1 << 20;

void ReportFileError(const std::filesystem::path& path) {
  msgbox::Show(msgbox::Kind::kError, "File Error",
               "Could not open " + path.string() + ". Aborting.");
}

}  // namespace

TransferScript::TransferScript() {
  cells[0] = {"Description", "Dest File", "D. I#", "Src File", "Src I#"};
}

bool TransferScript::RowComplete(int row) const {
  // Row 0 and rows past the grid are never complete, so loops that step until an incomplete row
  // can't leave the grid.
  if (row < 1 || row >= kScriptRows) return false;
  const auto& r = cells[static_cast<std::size_t>(row)];
  for (int c = kDestFileCell; c <= kSrcIndexCell; ++c) {
    if (r[static_cast<std::size_t>(c)].empty()) return false;
  }
  return true;
}

void LoadTransferScript(std::string_view text, TransferScript& script) {
  const std::vector<std::string> lines = ReadTextPieces(text, kLineChars);
  std::size_t row = 1;
  // An empty line still uses up a row and empties it, which ends the script there.
  for (std::size_t l = 0; l < lines.size() && row < kScriptRows; ++l, ++row) {
    const std::string& line = lines[l];
    auto& cells = script.cells[row];
    std::size_t pos = 0;
    bool more = true;
    for (std::size_t c = 0; c < 4; ++c) {
      cells[c].clear();
      // After the last comma the remaining cells are only cleared, so no text of an earlier script
      // survives in them.
      if (!more) continue;
      std::size_t end = pos;
      while (end < line.size() && line[end] != ',' && line[end] != '\n' && line[end] != '\r') ++end;
      cells[c] = line.substr(pos, std::min(end - pos, kCellChars));
      more = end < line.size() && line[end] == ',';
      // This can point past the end of the line, but it is used again only if a comma was found at
      // `end`.
      pos = end + 1;
    }
    cells[4].clear();
    // A space, "\r" or "\n" ends the index: "12 x" gives "12". "-1" is kept whole because "-"
    // comes after the comma in ASCII. The cast keeps bytes from 128 up from counting as negative.
    if (more) {
      std::size_t end = pos;
      while (end < line.size() && static_cast<unsigned char>(line[end]) > ',') ++end;
      cells[4] = line.substr(pos, std::min(end - pos, kCellChars));
    }
  }
  // Loading 5 lines over an 8-row script clears rows 6 to 8 and stops at row 9. A row without a
  // Dest File is incomplete anyway, so runs and saves end there.
  for (; row < kScriptRows && !script.cells[row][kDestFileCell].empty(); ++row) {
    for (std::string& cell : script.cells[row]) cell.clear();
  }
}

std::string FormatTransferScript(const TransferScript& script) {
  std::string text;
  for (int row = 1; script.RowComplete(row); ++row) {
    const auto& c = script.cells[static_cast<std::size_t>(row)];
    text += c[0] + "," + c[1] + "," + c[2] + "," + c[3] + "," + c[4] + "\n";
  }
  return text;
}

bool LoadTransferScriptFile(const std::filesystem::path& path, TransferScript& script) {
  files::ReadResult file = files::ReadWholeFile(path, kMaxScriptFile);
  if (!file.ok()) {
    ReportFileError(path);
    return false;
  }
  // Reached only after the whole file was read, so a failed read leaves the grid as it was.
  LoadTransferScript(
      std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()),
      script);
  return true;
}

bool SaveTransferScriptFile(const std::filesystem::path& path, const TransferScript& script) {
  if (!files::WriteFileAtomic(path, FormatTransferScript(script)).ok) {
    ReportFileError(path);
    return false;
  }
  return true;
}

}  // namespace sprites
