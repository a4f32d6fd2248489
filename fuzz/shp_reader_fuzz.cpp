// SHP files: index in both word orders, headers, palette blocks, the decoders, record copy and
// the replace and append edits, all on the same bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sprites/shp_edits.hpp"
#include "sprites/shp_reader.hpp"
#include "sprites/shp_transfer.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Static, so one buffer serves every input and keeps its contents between calls; the loop has to
  // clear it before each image.
  static sprites::ShpImageBuffer buffer;
  static const std::array<std::uint8_t, 256> remap = [] {
    std::array<std::uint8_t, 256> a{};
    for (std::size_t i = 0; i < 256; ++i) a[i] = static_cast<std::uint8_t>(255 - i);
    return a;
  }();
  const sprites::Bytes file(data, size);
  // An order whose index does not parse is skipped, and the other still runs on the same bytes.
  for (sprites::ShpIndexOrder order :
       {sprites::ShpIndexOrder::kRecordFirst, sprites::ShpIndexOrder::kRecordSecond}) {
    sprites::ShpIndexResult index = sprites::ReadShpIndex(file, order, sprites::kMaxShpImages);
    if (!index.ok()) continue;
    const auto count = static_cast<int>(index.index.entries.size());
    for (int i = 0; i < count && i < 16; ++i) {
      const sprites::ShpIndexEntry& e = index.index.entries[static_cast<std::size_t>(i)];
      sprites::ShpImageHeader header{};
      if (!sprites::ReadShpImageHeader(file, e.recordOffset, header)) continue;
      sprites::Palette palette{};
      sprites::ReadShpPalette(file, e.paletteOffset, palette);
      // Wipes what the previous image or input left, so the decode starts from an empty buffer.
      // The raw decode further down draws over this one's result without another clear.
      buffer.ClearImageBuffer();
      buffer.ResetCounters();
      sprites::DecodeShpImage(file, e.recordOffset, header, buffer);
      // The following entry's record offset, or -1 for the last entry: with 3 entries, i = 2 gives
      // -1.
      const std::int64_t next =
          i + 1 < count ? index.index.entries[static_cast<std::size_t>(i) + 1].recordOffset : -1;
      sprites::DecodeShpImageRaw(file, e.recordOffset, next, buffer);
      sprites::MeasureShpRecord(file, e.recordOffset);
      if (sprites::ShpDecodedRows(header).count() <= sprites::kBufferRows) {
        sprites::CopyShpRecord(file, e.recordOffset, header, remap);
      }
    }
    // 24 zero header bytes, then row code 3 with pixel 7, then a closing 0.
    const std::vector<std::uint8_t> record = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                              0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 7, 0};
    // An empty index would make the modulo divide by zero. With size 10 and 4 entries, image 2 is
    // replaced and the flag is false.
    if (count > 0) {
      sprites::ReplaceShpImage(file, index.index, static_cast<int>(size % count), record,
                               (size & 1) != 0);
    }
    sprites::AppendShpImage(file, index.index, record);
  }
  return 0;
}
