// The scripted image transfer: each complete script row copies image "Src I#" of
// "source/<Src File>.shp" over image "D. I#" of "dest/<Dest File>.shp", both folders under the
// program's folder. Later records and palette blocks of the destination move by the change in
// length; the destination image keeps its palette offset. With two palettes every copied pixel is
// re-matched from the second palette to the start-up palette.
//
// File cells must be plain names: a cell holding a path separator, ".." or a drive is refused, so
// a script can only touch files inside the two folders. Failures are reported in message boxes
// captioned "File Error" or "Input Error", and a failed row leaves its destination unchanged.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sprites/palette.hpp"
#include "sprites/shp_reader.hpp"
#include "sprites/transfer_script.hpp"

namespace sprites {

struct TransferPalettes {
  bool useTwoPalettes = false;       // the "Use 2 Palettes" box
  const Palette* second = nullptr;   // the palette loaded by "Load Pal"
  const Palette* startup = nullptr;  // the start-up palette
};

// What the form's From and To labels show after a row.
struct TransferLabels {
  std::string from;
  std::string to;
};

// A name a script cell may give: not empty, no "\" "/" ":" and no "..".
bool IsPlainScriptName(const std::string& cell);

// The copy of one record: its 24 header bytes as stored, then the codes of the rows of its box,
// pixel bytes passed through `remap`. A record that ends early is completed: a cut run is
// shortened to the bytes there are and every missing row is ended with code 0, so the copy always
// holds exactly the rows its header names.
std::vector<std::uint8_t> CopyShpRecord(Bytes file, std::int64_t recordOffset,
                                        const ShpImageHeader& header,
                                        const std::array<std::uint8_t, 256>& remap);

// TransferScriptRow: one row; true when the destination was rewritten.
bool TransferScriptRow(const std::filesystem::path& programFolder, const TransferScript& script,
                       int row, const TransferPalettes& palettes, TransferLabels* labels = nullptr);

// TransBtnClick: from row 1 in Auto Mode, else from `currentRow`; stops at the first row that is
// not complete, and after one row unless in Auto Mode. Returns the rows transferred.
int RunTransfer(const std::filesystem::path& programFolder, const TransferScript& script,
                int currentRow, bool autoMode, const TransferPalettes& palettes,
                TransferLabels* labels = nullptr);

}  // namespace sprites
