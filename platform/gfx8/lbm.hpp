// LBM pictures: IFF ILBM files (the "FORM" ... "ILBM" container with BMHD, CMAP and BODY chunks),
// read into 8-bit pictures and palettes, drawn into panes, and written for the data kit.
//
// The reader takes 1 to 8 bit planes, uncompressed or ByteRun1-compressed bodies, and a mask
// plane (masking 1), which it skips; it also takes the chunky "PBM " form (one byte a pixel).
// Chunks it does not know are skipped. Every length and offset is checked against the bytes
// there are: a file that is cut short, whose chunks run past their container, whose header is
// out of range or whose body does not hold every row is refused whole, and nothing is drawn.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/gfx8/buffers.hpp"
#include "platform/gfx8/palette_entries.hpp"

namespace gfx8 {

using LbmBytes = std::span<const std::uint8_t>;

inline constexpr int kMaxLbmSide = kMaxBufferSide;

struct LbmPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width x height, row after row
  Palette palette{};                 // colours the CMAP does not give are black
  int paletteEntries = 0;            // colours the CMAP gave
};

enum class LbmStatus {
  kOk,
  kNotIlbm,    // no "FORM" ... "ILBM" / "PBM " container
  kTruncated,  // a chunk or the container runs past the end of the bytes
  kNoHeader,   // no BMHD chunk, or one shorter than 20 bytes
  kBadHeader,  // a size, plane count, masking or compression the reader does not take
  kNoBody,     // no BODY chunk
  kBadBody,    // the body ends before the last row, or a run crosses a row
};

struct LbmReadResult {
  LbmStatus status = LbmStatus::kNotIlbm;
  LbmPicture picture;
  bool ok() const { return status == LbmStatus::kOk; }
};

// The whole picture with its palette.
LbmReadResult ReadLbm(LbmBytes bytes);

// The CMAP's colours into 768 bytes (red, green, blue for 256 colours; missing ones black).
// Needs only a well-formed container and CMAP, not a picture. False, with `rgb` untouched, when
// the file is not an ILBM or has no CMAP.
bool GetLbmPalette(LbmBytes bytes, std::uint8_t* rgb);

// Reads the picture and draws it with its top-left pixel at the pane's origin, clipped. False
// (and nothing drawn) when the file is refused.
bool DrawLbmPicture(PaneRec* pane, LbmBytes bytes);

// An ILBM file of 8 planes, ByteRun1-compressed, with a CMAP of all 256 colours; empty when the
// picture's size is out of range or its pixels do not match it.
std::vector<std::uint8_t> EncodeLbm(const LbmPicture& picture);
// EncodeLbm, then an atomic write. False with the reason in `error`.
bool WriteLbmFile(const std::filesystem::path& path, const LbmPicture& picture, std::string& error);

}  // namespace gfx8
