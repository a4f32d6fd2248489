// The script of the image transfer: a grid of 5 columns and 101 rows. Row 0 holds the headers,
// rows 1..100 the script rows. Script files hold one line per row, the five cells separated by
// commas, no header line.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace sprites {

inline constexpr int kScriptRows = 101;
inline constexpr int kScriptColumns = 5;

enum ScriptColumn { kDescriptionCell, kDestFileCell, kDestIndexCell, kSrcFileCell, kSrcIndexCell };

struct TransferScript {
  std::array<std::array<std::string, kScriptColumns>, kScriptRows> cells;

  TransferScript();  // headers in row 0, every script cell empty

  // Cells 1 to 4 (files and indices) are all filled in.
  bool RowComplete(int row) const;
};

// Reads the lines (at most 126 characters each; a longer line goes on in the next row) into rows
// 1, 2, ...: cells 0 to 3 take the text up to the next comma (at most 127 characters), cell 4 the
// text up to the first character whose code is at most that of the comma. A line with fewer
// fields leaves the missing cells empty. The rows after the last one read are cleared as long as
// their Dest File cell is not empty.
void LoadTransferScript(std::string_view text, TransferScript& script);

// "%s,%s,%s,%s,%s" lines from row 1 until the first row that is not complete.
std::string FormatTransferScript(const TransferScript& script);

// The file forms of the two above. A file that cannot be read or written gives the message
// "Could not open %s. Aborting." with the caption "File Error" and changes nothing.
bool LoadTransferScriptFile(const std::filesystem::path& path, TransferScript& script);
bool SaveTransferScriptFile(const std::filesystem::path& path, const TransferScript& script);

}  // namespace sprites
