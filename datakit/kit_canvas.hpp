// Drawing for the kit's pictures: an 8-bit canvas on a buffer of the graphics library, with the
// few shapes the kit's sheets are made of (plates, bevels, recessed screens, rivets, arrows and
// text in the kit's fonts), and the step from a drawn area to an SHP frame.
//
// Everything draws through gfx8 panes, so clipping is the library's: any coordinates are safe.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/gfx8/buffers.hpp"
#include "sprites/picture.hpp"
#include "sprites/shp_writer.hpp"

// Palette indices the kit's art is drawn with (the kit palette, datakit/palette_file.hpp). None of
// them lies in a cycled range, so static art never shimmers.
namespace kit_colour {
inline constexpr int kBlack = 0;
inline constexpr int kTransparent = 255;
// Gunmetal plates, dark to light.
inline constexpr int kMetalDeep = 111;
inline constexpr int kMetalDark = 110;
inline constexpr int kMetal = 109;
inline constexpr int kMetalLight = 107;
inline constexpr int kMetalEdge = 104;
// Screen glass: very dark green with its scan lines and grid.
inline constexpr int kGlass = 53;
inline constexpr int kGlassLine = 165;
inline constexpr int kGlassGrid = 54;
inline constexpr int kGlassMark = 57;
// Olive drab button faces.
inline constexpr int kOliveDeep = 90;
inline constexpr int kOliveDark = 91;
inline constexpr int kOlive = 92;
inline constexpr int kOliveLight = 94;
inline constexpr int kOliveEdge = 96;
// Greys.
inline constexpr int kGreyDark = 3;
inline constexpr int kGrey = 6;
inline constexpr int kGreyLight = 9;
inline constexpr int kWhite = 11;
// The game's inks.
inline constexpr int kInkText = 10;
inline constexpr int kInkGreen = 13;
inline constexpr int kInkAmber = 14;
inline constexpr int kInkRed = 15;
inline constexpr int kStencil = 81;  // dim painted lettering on metal
}  // namespace kit_colour

struct KitPoint {
  int x;
  int y;
};

class KitCanvas {
 public:
  // A width x height canvas filled with `fill` (transparent by default).
  KitCanvas(int width, int height, int fill = kit_colour::kTransparent);
  ~KitCanvas();
  KitCanvas(const KitCanvas&) = delete;
  KitCanvas& operator=(const KitCanvas&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  gfx8::PaneRec* pane() { return &pane_; }

  void Pixel(int x, int y, int colour);
  void FillRect(int x, int y, int w, int h, int colour);
  void FrameRect(int x, int y, int w, int h, int colour);
  void Line(int x0, int y0, int x1, int y1, int colour);
  // A 1-pixel bevel around the rectangle's edge: top and left in `light`, bottom and right in
  // `dark`, `thickness` rings deep.
  void Bevel(int x, int y, int w, int h, int light, int dark, int thickness = 1);
  void FillCircle(int cx, int cy, int r, int colour);
  void Circle(int cx, int cy, int r, int colour);
  // Fills the polygon (even-odd rule, pixel centres).
  void FillPolygon(std::initializer_list<KitPoint> points, int colour);
  // Sprinkles `colour` over the rectangle's pixels of colour `over` with a fixed pattern, one
  // pixel in about `oneIn`: a brushed-metal grain that is the same at every run.
  void Grain(int x, int y, int w, int h, int over, int colour, int oneIn, unsigned seed);

  // A raised gunmetal plate with a grain and a light and a dark edge.
  void Plate(int x, int y, int w, int h);
  // A recessed screen: dark glass with scan lines every other row and a faint grid.
  void Screen(int x, int y, int w, int h, int grid = 20);
  // A screw head.
  void Rivet(int cx, int cy);
  // Yellow and black hazard stripes.
  void Hazard(int x, int y, int w, int h);

  // Text in one of the kit's fonts ("vtfont1.dat" ...) with its top-left at x, y.
  void Text(int x, int y, const std::string& font, std::string_view text, int ink);
  void TextCentred(int x, int y, int w, int h, const std::string& font, std::string_view text,
                   int ink);
  static int TextWidth(const std::string& font, std::string_view text);
  static int LineHeight(const std::string& font);

  // The pixels of a part of the canvas, or of the whole of it.
  sprites::IndexedImage Image(int x, int y, int w, int h) const;
  sprites::IndexedImage Image() const { return Image(0, 0, width_, height_); }

 private:
  int width_;
  int height_;
  gfx8::BufferHandle buffer_;
  gfx8::PaneRec pane_;
};

// A frame for the SHP writer.
sprites::ShpWriterImage KitFrame(sprites::IndexedImage image);
// A frame with nothing in it (1 x 1 transparent), for the numbers a sheet leaves unused.
sprites::ShpWriterImage KitEmptyFrame();

// The five frames of a button face of w x h: normal, mouse over, pressed, pressed and mouse
// over, label. The faces are blank; the game prints the label over them, or `draw` adds a
// pictogram (called with the canvas and the state 0..4 after the face is drawn).
using KitFaceDecor = std::function<void(KitCanvas& canvas, int state)>;
std::vector<sprites::ShpWriterImage> KitButtonFaces(int w, int h, KitFaceDecor draw = {});

// Writes `frames` to "game data/graphics/<name>" under the install folder.
bool WriteKitSheet(const std::filesystem::path& installFolder, const std::string& name,
                   const std::vector<sprites::ShpWriterImage>& frames, std::string* error);

// Puts `frames` at frame numbers first, first + 1 ... of `sheet`, growing it with empty frames.
void PlaceFrames(std::vector<sprites::ShpWriterImage>& sheet, int first,
                 std::vector<sprites::ShpWriterImage> frames);
