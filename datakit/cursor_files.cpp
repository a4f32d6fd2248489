/*
 * Draws a window icon and three mouse cursors in code and writes them as Windows icon and cursor
 * files. Each drawing function returns an indexed image in the kit palette; the encoder turns it
 * into the bytes of a one-image file, and the writer saves those bytes. The hotspot passed to the
 * encoder also decides which of the two file types comes out.
 */
#include "datakit/cursor_files.hpp"

#include "datakit/kit_canvas.hpp"
#include "datakit/palette_file.hpp"
#include "platform/files/files.hpp"

namespace {

using namespace kit_colour;

// Drawings, header fields and mask size all depend on this side, and the encoder reads exactly
// this many rows and columns from its image.
constexpr int kSide = 32;

// Low byte first, as the file format wants: 0x1234 is stored as 34 12.
void Put16(std::vector<std::uint8_t>& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
}

sprites::IndexedImage WindowIcon() {
  KitCanvas c(kSide, kSide);
  // A tank seen from above on a gunmetal badge.
  c.FillRect(1, 1, 30, 30, kMetal);
  c.Bevel(1, 1, 30, 30, kMetalEdge, kMetalDeep, 2);
  c.FillRect(5, 8, 20, 4, kBlack);
  c.FillRect(5, 20, 20, 4, kBlack);
  c.FillRect(6, 11, 18, 10, kOlive);
  c.Bevel(6, 11, 18, 10, kOliveEdge, kOliveDeep);
  c.FillRect(15, 15, 14, 2, kOliveDeep);
  c.FillCircle(14, 16, 4, kOliveLight);
  c.Circle(14, 16, 4, kOliveDeep);
  c.Pixel(13, 15, kInkAmber);
  return c.Image();
}

sprites::IndexedImage ArrowCursor() {
  KitCanvas c(kSide, kSide);
  // The black shape goes down first and the smaller white one over it, which leaves a black
  // outline. The tip is at 0, 0, the hotspot this cursor is saved with.
  c.FillPolygon({{0, 0}, {0, 16}, {4, 12}, {7, 18}, {9, 17}, {6, 11}, {11, 11}}, kBlack);
  c.FillPolygon({{1, 2}, {1, 14}, {4, 10}, {7, 16}, {8, 16}, {5, 10}, {9, 10}}, kWhite);
  return c.Image();
}

sprites::IndexedImage HourglassCursor() {
  KitCanvas c(kSide, kSide);
  const int x = 10, y = 6;
  c.FillRect(x, y, 13, 2, kBlack);
  c.FillRect(x, y + 17, 13, 2, kBlack);
  // The outline narrows to columns 16 and 17 at rows 15 and 16, so the hotspot 16, 16 lies in the
  // neck.
  c.FillPolygon({{x + 1, y + 2},
                 {x + 12, y + 2},
                 {x + 7, y + 9},
                 {x + 7, y + 10},
                 {x + 12, y + 17},
                 {x + 1, y + 17},
                 {x + 6, y + 10},
                 {x + 6, y + 9}},
                kBlack);
  c.FillPolygon({{x + 3, y + 3}, {x + 10, y + 3}, {x + 6, y + 8}}, kInkAmber);
  c.FillPolygon({{x + 6, y + 12}, {x + 10, y + 16}, {x + 3, y + 16}}, kInkAmber);
  return c.Image();
}

sprites::IndexedImage GunsightCursor() {
  KitCanvas c(kSide, kSide);
  c.Circle(16, 16, 8, kBlack);
  c.Circle(16, 16, 7, kInkRed);
  // Each arm is two pixels wide, black on column or row 16 and red on 15. The arms stop at 12 and
  // start again at 20, which keeps the middle open around the aiming point.
  for (int w : {0, 1}) {
    const int colour = w == 0 ? kBlack : kInkRed;
    c.FillRect(16 - w, 3, 1, 10, colour);
    c.FillRect(16 - w, 20, 1, 10, colour);
    c.FillRect(3, 16 - w, 10, 1, colour);
    c.FillRect(20, 16 - w, 10, 1, colour);
  }
  c.Pixel(16, 16, kInkRed);
  return c.Image();
}

bool Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
           std::string* error) {
  files::WriteResult written = files::WriteFileAtomic(path, bytes);
  if (!written.ok && error != nullptr) *error = written.error;
  return written.ok;
}

}  // namespace

std::vector<std::uint8_t> EncodeKitIconFile(const sprites::IndexedImage& image, int hotspotX,
                                            int hotspotY) {
  const sprites::Palette& palette = KitPalette();
  // Zero is a valid hotspot, used by the arrow, so only negative values select an icon.
  const bool cursor = hotspotX >= 0 && hotspotY >= 0;
  constexpr int kMaskRow = kSide / 8;  // 4 bytes, already a multiple of 4
  // The header, the colours and the mask: 40 + 4096 + 128 = 4264 bytes.
  constexpr std::uint32_t kImageBytes = 40 + kSide * kSide * 4 + kSide * kMaskRow;
  std::vector<std::uint8_t> out;
  // Directory: reserved, type (1 icon, 2 cursor), one image.
  Put16(out, 0);
  Put16(out, cursor ? 2 : 1);
  Put16(out, 1);
  // Entry: size, no colour count, planes and bits (icons) or the hotspot (cursors).
  out.push_back(kSide);
  out.push_back(kSide);
  out.push_back(0);
  out.push_back(0);
  Put16(out, cursor ? hotspotX : 1);
  Put16(out, cursor ? hotspotY : 32);
  Put32(out, kImageBytes);
  // The image starts right after the 6-byte directory and the single 16-byte entry.
  Put32(out, 22);
  // The image: an information header of twice the height (colours and mask), 32 bits a pixel.
  Put32(out, 40);
  Put32(out, kSide);
  Put32(out, 2 * kSide);
  Put16(out, 1);
  Put16(out, 32);
  Put32(out, 0);
  Put32(out, kSide * kSide * 4 + kSide * kMaskRow);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  // Bitmap rows are stored from the bottom up, and each pixel as blue, green, red, alpha.
  // Transparent pixels are written as four zeros, so the palette colour of that index does not
  // reach the file.
  for (int row = kSide - 1; row >= 0; --row) {
    for (int col = 0; col < kSide; ++col) {
      const std::uint8_t index = image.At(col, row);
      const sprites::Rgb rgb = palette[index];
      const bool clear = index == sprites::kTransparentIndex;
      out.push_back(clear ? 0 : rgb.blue);
      out.push_back(clear ? 0 : rgb.green);
      out.push_back(clear ? 0 : rgb.red);
      out.push_back(clear ? 0 : 255);
    }
  }
  for (int row = kSide - 1; row >= 0; --row) {
    for (int byte = 0; byte < kMaskRow; ++byte) {
      std::uint8_t bits = 0;
      for (int bit = 0; bit < 8; ++bit) {
        // A set bit marks a transparent pixel, with the leftmost pixel in the highest bit: column
        // 10 falls in byte 1 as 0x20.
        if (image.At(byte * 8 + bit, row) == sprites::kTransparentIndex) {
          bits = static_cast<std::uint8_t>(bits | (0x80 >> bit));
        }
      }
      out.push_back(bits);
    }
  }
  return out;
}

bool WriteKitCursorFiles(const std::filesystem::path& installFolder, std::string* error) {
  const std::filesystem::path folder = installFolder / "game data" / "pictures" / "interface";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const sprites::IndexedImage icon = WindowIcon();
  // The chain stops at the first file that fails, so error holds that file's message.
  return Write(folder / "small.ico", EncodeKitIconFile(icon, -1, -1), error) &&
         Write(folder / "Gunsight.cur", EncodeKitIconFile(GunsightCursor(), 16, 16), error) &&
         Write(folder / "arrow.cur", EncodeKitIconFile(ArrowCursor(), 0, 0), error) &&
         Write(folder / "hourglass.cur", EncodeKitIconFile(HourglassCursor(), 16, 16), error);
}
