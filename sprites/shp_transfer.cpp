/*
 * Replaces single images inside SHP files as a script directs. RunTransfer picks the rows and
 * hands each to TransferScriptRow, which checks the cells, reads the source file, has
 * CopyShpRecord rebuild the chosen record with remapped pixels, and splices the result into the
 * destination in memory. The destination is written only as the last step, so every earlier
 * failure returns with the file as it was. Nothing is kept between rows: each one reads its files
 * from disk again, so several rows can change the same destination one after another.
 */
#include "sprites/shp_transfer.hpp"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>

#include "platform/files/files.hpp"
#include "platform/msgbox/message_box.hpp"
#include "sprites/shp_edits.hpp"

namespace sprites {

namespace {

// Upper limit for reading either file, 268,435,456 bytes.
constexpr std::size_t kMaxShpFile = std::size_t{1} << 28;
constexpr char kTempRecordName[] = "TransTmp.sdf";

void FileError(const std::string& text) {
  msgbox::Show(msgbox::Kind::kError, "File Error", text);
}
void InputError(const std::string& text) {
  msgbox::Show(msgbox::Kind::kError, "Input Error", text);
}

// The index cell as a number; a text that is not one is reported as the conversion error.
std::optional<std::int64_t> ParseIndexCell(const std::string& cell) {
  std::size_t pos = 0;
  while (pos < cell.size() && cell[pos] == ' ') ++pos;
  // A sign must be followed directly by digits: " -3 " gives -3, while "- 3", "+" and an empty
  // cell are refused.
  bool negative = false;
  if (pos < cell.size() && (cell[pos] == '-' || cell[pos] == '+')) negative = cell[pos++] == '-';
  std::size_t digits = pos;
  std::int64_t value = 0;
  while (pos < cell.size() && cell[pos] >= '0' && cell[pos] <= '9') {
    // Digits stop being added once the value reaches 2^40, so a very long number can't overflow
    // here or in the later 8 + 8 * index. The result is then wrong as a number but still far above
    // any 32-bit image count, so it is reported as a missing icon.
    if (value < (std::int64_t{1} << 40)) value = value * 10 + (cell[pos] - '0');
    ++pos;
  }
  while (pos < cell.size() && cell[pos] == ' ') ++pos;
  if (pos == digits || pos != cell.size()) {
    InputError("'" + cell + "' is not a valid integer value");
    return std::nullopt;
  }
  return negative ? -value : value;
}

std::array<std::uint8_t, 256> MakeRemap(const TransferPalettes& palettes) {
  std::array<std::uint8_t, 256> remap{};
  // Starts as the identity table, which leaves pixels unchanged when the option is off or either
  // palette is absent.
  for (int v = 0; v < 256; ++v) remap[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(v);
  if (palettes.useTwoPalettes && palettes.second != nullptr && palettes.startup != nullptr) {
    for (std::size_t v = 0; v < 256; ++v) {
      const Rgb c = (*palettes.second)[v];
      remap[v] = MatchStartupPaletteColour(*palettes.startup, c.red, c.green, c.blue);
    }
  }
  return remap;
}

// `format` must hold exactly two %lld fields; the casts make the arguments match them whatever
// type std::int64_t is. Longer text is cut to the buffer.
std::string Text(const char* format, std::int64_t a, std::int64_t b) {
  char text[160];
  std::snprintf(text, sizeof text, format, static_cast<long long>(a), static_cast<long long>(b));
  return text;
}

}  // namespace

// The test for ".." looks anywhere in the name, so "a..b" is refused too, while single dots as in
// "tank.v2" pass. The colon stops drive prefixes such as "c:x".
bool IsPlainScriptName(const std::string& cell) {
  return !cell.empty() && cell.find_first_of("\\/:") == std::string::npos &&
         cell.find("..") == std::string::npos;
}

std::vector<std::uint8_t> CopyShpRecord(Bytes file, std::int64_t recordOffset,
                                        const ShpImageHeader& header,
                                        const std::array<std::uint8_t, 256>& remap) {
  std::vector<std::uint8_t> out(kShpHeaderSize);
  PackShpImageHeader(header, out.data());
  // The row count from the header decides when the copy ends, not a length stored in the record.
  const std::int64_t rows = ShpDecodedRows(header).count();
  const auto size = static_cast<std::int64_t>(file.size());
  std::int64_t pos = recordOffset + static_cast<std::int64_t>(kShpHeaderSize);
  std::int64_t ended = 0;
  auto byteAt = [&](std::int64_t p) { return file[static_cast<std::size_t>(p)]; };
  while (ended < rows && pos >= 0 && pos < size) {
    // Code 0 ends a row. Code 1 and the even codes are followed by one byte, and only the byte
    // after an even code is a pixel to remap. Odd codes from 3 up are followed by code >> 1 pixel
    // bytes, so code 7 brings three.
    const std::uint8_t code = byteAt(pos++);
    if (code == 0) {
      out.push_back(0);
      ++ended;
    } else if (code == 1 || (code & 1) == 0) {
      // The file ends between a code and its byte: the code is dropped, since writing it alone
      // would make a reader take the next row end as its byte.
      if (pos >= size) break;
      out.push_back(code);
      out.push_back(code == 1 ? byteAt(pos) : remap[byteAt(pos)]);
      ++pos;
    } else {
      const std::int64_t wanted = code >> 1;
      const std::int64_t there = std::min(wanted, size - pos);
      // The run code is rebuilt from the bytes that remain: code 11 asks for five pixels, and with
      // two left it becomes 2 * 2 + 1 = 5. With none left no code is written, because the value
      // would be 1, which has another meaning.
      if (there > 0) out.push_back(static_cast<std::uint8_t>(2 * there + 1));
      for (std::int64_t k = 0; k < there; ++k) out.push_back(remap[byteAt(pos++)]);
      if (there < wanted) break;
    }
  }
  for (; ended < rows; ++ended) out.push_back(0);
  return out;
}

// `row` indexes the grid unchecked, so it must lie in 0..100; RunTransfer ensures this through
// RowComplete. The labels are set step by step, so after a failure they show how far the row got.
bool TransferScriptRow(const std::filesystem::path& programFolder, const TransferScript& script,
                       int row, const TransferPalettes& palettes, TransferLabels* labels) {
  std::error_code ec;
  if (!std::filesystem::is_directory(programFolder, ec)) {
    FileError("Could not set path " + programFolder.string() + ". Aborting.");
    return false;
  }
  const auto& cells = script.cells[static_cast<std::size_t>(row)];
  const std::string srcName = "source\\" + cells[kSrcFileCell] + ".shp";
  const std::string destName = "dest\\" + cells[kDestFileCell] + ".shp";
  // Both names are checked before any path is built from them, and a refused name gives the same
  // message as a file that can't be opened.
  if (!IsPlainScriptName(cells[kSrcFileCell])) {
    FileError("Could not open " + srcName + ". Aborting.");
    return false;
  }
  if (!IsPlainScriptName(cells[kDestFileCell])) {
    FileError("Could not open " + destName + ". Aborting.");
    return false;
  }
  const std::optional<std::int64_t> srcIndex = ParseIndexCell(cells[kSrcIndexCell]);
  if (!srcIndex) return false;
  const std::optional<std::int64_t> destIndex = ParseIndexCell(cells[kDestIndexCell]);
  if (!destIndex) return false;
  if (labels != nullptr) labels->from = cells[kSrcFileCell];

  // The source image.
  files::ReadResult src =
      files::ReadWholeFile(files::ResolveIn(programFolder, srcName), kMaxShpFile);
  if (!src.ok()) {
    FileError("Could not open " + srcName + ". Aborting.");
    return false;
  }
  const Bytes srcBytes(src.bytes);
  const ShpIndexOrder srcOrder = DetectShpIndexOrder(srcBytes);
  // A file shorter than 8 bytes has no count field and is treated as holding no images.
  const std::int64_t srcCount = srcBytes.size() >= 8 ? GetU32(srcBytes.data() + 4) : 0;
  // Index entries are 8 bytes each after an 8-byte start, so image 3 has its entry at 32.
  const std::int64_t entryAt = 8 + 8 * *srcIndex;
  ShpImageHeader header{};
  std::int64_t srcRecord = -1;
  // The count comes from the file and may promise more entries than there are bytes, so the entry
  // itself must also fit. Otherwise srcRecord stays -1 and is reported below.
  if (*srcIndex >= 0 && *srcIndex < srcCount &&
      entryAt + 8 <= static_cast<std::int64_t>(srcBytes.size())) {
    srcRecord =
        GetI32(srcBytes.data() + entryAt + (srcOrder == ShpIndexOrder::kRecordFirst ? 0 : 4));
  }
  // A record that is not in the file, or whose box has more rows than any image can, is missing.
  if (srcRecord < 0 || !ReadShpImageHeader(srcBytes, srcRecord, header) ||
      ShpDecodedRows(header).count() > kBufferRows) {
    InputError(Text("Icon %lld of %lld does not exist. Aborting.", *srcIndex, srcCount));
    return false;
  }
  const std::vector<std::uint8_t> record =
      CopyShpRecord(srcBytes, srcRecord, header, MakeRemap(palettes));
  // A failed write here ends the row before the destination is opened.
  if (!files::WriteFileAtomic(files::ResolveIn(programFolder, kTempRecordName), record).ok) {
    FileError(std::string("Couldn't open temp file ") + kTempRecordName + ". Aborting.");
    return false;
  }

  // The destination file.
  if (labels != nullptr) labels->to = cells[kDestFileCell];
  const std::filesystem::path destPath = files::ResolveIn(programFolder, destName);
  files::ReadResult dest = files::ReadWholeFile(destPath, kMaxShpFile);
  if (!dest.ok()) {
    FileError("Could not open " + destName + ". Aborting.");
    return false;
  }
  const Bytes destBytes(dest.bytes);
  const auto destSize = static_cast<std::int64_t>(destBytes.size());
  ShpIndexResult index = ReadShpIndex(destBytes, std::numeric_limits<std::uint32_t>::max());
  const std::int64_t destCount =
      index.ok() ? static_cast<std::int64_t>(index.index.entries.size()) : 0;
  // Stays -1 for a bad index or an unreadable file, which the range check below turns into the
  // "does not exist" message.
  std::int64_t destRecord = -1;
  if (*destIndex >= 0 && *destIndex < destCount) {
    destRecord = index.index.entries[static_cast<std::size_t>(*destIndex)].recordOffset;
  }
  if (destRecord < ShpIndexEnd(destCount) ||
      destRecord + static_cast<std::int64_t>(kShpHeaderSize) > destSize) {
    InputError("Icon " + std::to_string(*destIndex) + " does not exist in " + destName);
    return false;
  }
  // The old record as its rows measure it, but never into the next record or palette block.
  const std::int64_t oldLength =
      std::min(MeasureShpRecord(destBytes, destRecord),
               NextShpStructureAfter(index.index, destRecord, destSize) - destRecord);
  // May be negative when the new record is shorter. Replacing 80 bytes at 500 with 100 gives 20,
  // so a record at 580 moves to 600.
  const std::int64_t delta = static_cast<std::int64_t>(record.size()) - oldLength;
  // Offsets are kept as signed 32-bit values, so the new size is checked before the casts below.
  if (destSize + delta > std::numeric_limits<std::int32_t>::max()) {
    FileError("Could not open bignew.shp. Aborting.");
    return false;
  }
  std::vector<std::uint8_t> out(destBytes.begin(), destBytes.begin() + destRecord);
  out.insert(out.end(), record.begin(), record.end());
  out.insert(out.end(), destBytes.begin() + destRecord + oldLength, destBytes.end());
  for (std::size_t j = 0; j < index.index.entries.size(); ++j) {
    ShpIndexEntry e = index.index.entries[j];
    // The comparison is strict: entries that share the replaced record still point at its start
    // and show the new image too. A palette offset of 0 is below every record and stays 0.
    if (e.recordOffset > destRecord)
      e.recordOffset = static_cast<std::int32_t>(e.recordOffset + delta);
    if (e.paletteOffset > destRecord)
      e.paletteOffset = static_cast<std::int32_t>(e.paletteOffset + delta);
    // The index lies before destRecord, so its place in `out` is the same as in the old file.
    std::uint8_t* p = out.data() + 8 + 8 * j;
    if (index.index.order == ShpIndexOrder::kRecordFirst) {
      PutU32(p, static_cast<std::uint32_t>(e.recordOffset));
      PutU32(p + 4, static_cast<std::uint32_t>(e.paletteOffset));
    } else {
      // In this order only the second word holds an offset; the first keeps the bytes copied from
      // the old file.
      PutU32(p + 4, static_cast<std::uint32_t>(e.recordOffset));
    }
  }
  if (!files::WriteFileAtomic(destPath, out).ok) {
    FileError("Could not open bignew.shp. Aborting.");
    return false;
  }
  if (labels != nullptr) {
    labels->from = cells[kSrcFileCell] + " Icon " + cells[kSrcIndexCell];
    labels->to = cells[kDestFileCell] + " Icon " + cells[kDestIndexCell];
  }
  return true;
}

int RunTransfer(const std::filesystem::path& programFolder, const TransferScript& script,
                int currentRow, bool autoMode, const TransferPalettes& palettes,
                TransferLabels* labels) {
  int done = 0;
  // RowComplete is false for rows outside 1..100, which also ends the loop after the last row.
  for (int row = autoMode ? 1 : currentRow; script.RowComplete(row); ++row) {
    // A failed row is not counted, but Auto Mode goes on with the next one.
    if (TransferScriptRow(programFolder, script, row, palettes, labels)) ++done;
    if (!autoMode) break;
  }
  return done;
}

}  // namespace sprites
