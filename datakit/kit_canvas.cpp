/*
 * Draws pictures made of palette indices in an off-screen gfx8 buffer and turns them into shape
 * frames on disk. A canvas owns one buffer for its lifetime; the plates, screens, rivets and
 * bevels are layered from filled rectangles and single pixels, so later calls cover earlier ones.
 * Image copies the finished pixels out, KitFrame wraps them as a frame, PlaceFrames puts runs of
 * frames at fixed sheet positions, and WriteKitSheet saves the sheet in the game's graphics
 * folder.
 */
#include "datakit/kit_canvas.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "datakit/fonts.hpp"
#include "platform/gfx8/font.hpp"

namespace {

// Font files rendered once per run.
const std::vector<std::uint8_t>& FontBytes(const std::string& name) {
  // Map entries stay put when others are added, so the returned reference remains valid. An empty
  // result is cached too and is not looked up again.
  static std::map<std::string, std::vector<std::uint8_t>> cache;
  auto it = cache.find(name);
  if (it == cache.end()) it = cache.emplace(name, KitFontFileBytes(name)).first;
  return it->second;
}

// Mixes position and seed with wrapping unsigned arithmetic, so the same inputs give the same
// speckle on each run.
unsigned Hash(unsigned x, unsigned y, unsigned seed) {
  unsigned h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

}  // namespace

KitCanvas::KitCanvas(int width, int height, int fill)
    : width_(width), height_(height), buffer_(gfx8::CreateBuffer(width, height)) {
  // Pane corners are inclusive, hence the minus one.
  pane_ = gfx8::PaneRec{buffer_, 0, 0, width - 1, height - 1};
  gfx8::Fill(&pane_, fill);
}

KitCanvas::~KitCanvas() {
  gfx8::DestroyBuffer(buffer_);
}

void KitCanvas::Pixel(int x, int y, int colour) {
  gfx8::SetPixel(&pane_, x, y, colour);
}

void KitCanvas::FillRect(int x, int y, int w, int h, int colour) {
  // With inclusive corners, a zero width would put the right edge left of x.
  if (w <= 0 || h <= 0) return;
  gfx8::PaneRec part{buffer_, x, y, x + w - 1, y + h - 1};
  gfx8::Fill(&part, colour);
}

void KitCanvas::FrameRect(int x, int y, int w, int h, int colour) {
  if (w <= 0 || h <= 0) return;
  FillRect(x, y, w, 1, colour);
  FillRect(x, y + h - 1, w, 1, colour);
  FillRect(x, y, 1, h, colour);
  FillRect(x + w - 1, y, 1, h, colour);
}

void KitCanvas::Line(int x0, int y0, int x1, int y1, int colour) {
  gfx8::DrawLine(&pane_, x0, y0, x1, y1, 0, colour);
}

// Draws one ring per step, each a pixel further in, and stops when the ring has no room left.
// Light goes on after dark, so it owns the top right and bottom left corners.
void KitCanvas::Bevel(int x, int y, int w, int h, int light, int dark, int thickness) {
  for (int i = 0; i < thickness; ++i) {
    const int x0 = x + i, y0 = y + i, x1 = x + w - 1 - i, y1 = y + h - 1 - i;
    if (x1 < x0 || y1 < y0) return;
    FillRect(x0, y1, x1 - x0 + 1, 1, dark);
    FillRect(x1, y0, 1, y1 - y0 + 1, dark);
    FillRect(x0, y0, x1 - x0 + 1, 1, light);
    FillRect(x0, y0, 1, y1 - y0 + 1, light);
  }
}

// Each row takes the widest dx with dx² + dy² within r² + r, which rounds the disc out to about r
// + 0.5. For r = 2 the limit is 6 and the rows are 3, 5, 5, 5 and 3 pixels wide.
void KitCanvas::FillCircle(int cx, int cy, int r, int colour) {
  for (int dy = -r; dy <= r; ++dy) {
    int dx = 0;
    while ((dx + 1) * (dx + 1) + dy * dy <= r * r + r) ++dx;
    FillRect(cx - dx, cy + dy, 2 * dx + 1, 1, colour);
  }
}

void KitCanvas::Circle(int cx, int cy, int r, int colour) {
  gfx8::DrawEllipse(&pane_, cx, cy, r, r, colour);
}

// Even-odd scanline fill; the last point joins back to the first, and fewer than three points draw
// nothing. A square from 0,0 to 4,4 has crossings 0 and 4 on each row and fills pixels 0 to 3, so
// shapes sharing an edge do not overlap.
void KitCanvas::FillPolygon(std::initializer_list<KitPoint> points, int colour) {
  if (points.size() < 3) return;
  std::vector<KitPoint> p(points);
  int top = p[0].y, bottom = p[0].y;
  for (const KitPoint& q : p) {
    top = std::min(top, q.y);
    bottom = std::max(bottom, q.y);
  }
  top = std::max(top, 0);
  bottom = std::min(bottom, height_ - 1);
  std::vector<double> crossings;
  for (int y = top; y <= bottom; ++y) {
    // Points have whole-number y, so a row sampled at its middle never hits a vertex and the
    // crossings pair up.
    const double sy = y + 0.5;
    crossings.clear();
    for (std::size_t i = 0; i < p.size(); ++i) {
      const KitPoint& a = p[i];
      const KitPoint& b = p[(i + 1) % p.size()];
      // Skips edges that do not cross this row, horizontal ones included, so the division below
      // never has a zero divisor.
      if ((a.y <= sy) == (b.y <= sy)) continue;
      crossings.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // Pixel centres x + 0.5 inside [left, right).
      const int from = static_cast<int>(std::ceil(crossings[i] - 0.5));
      const int to = static_cast<int>(std::ceil(crossings[i + 1] - 0.5)) - 1;
      FillRect(from, y, to - from + 1, 1, colour);
    }
  }
}

// Recolours roughly one in oneIn of the pixels that still hold the colour over; other colours are
// left alone, so grain can be laid on top of finished detail.
void KitCanvas::Grain(int x, int y, int w, int h, int over, int colour, int oneIn, unsigned seed) {
  if (oneIn < 1) return;
  for (int yy = y; yy < y + h; ++yy) {
    for (int xx = x; xx < x + w; ++xx) {
      if (gfx8::GetPixel(&pane_, xx, yy) != over) continue;
      if (Hash(static_cast<unsigned>(xx), static_cast<unsigned>(yy), seed) %
              static_cast<unsigned>(oneIn) ==
          0) {
        Pixel(xx, yy, colour);
      }
    }
  }
}

void KitCanvas::Plate(int x, int y, int w, int h) {
  using namespace kit_colour;
  FillRect(x, y, w, h, kMetal);
  Grain(x, y, w, h, kMetal, kMetalDark, 9, static_cast<unsigned>(x * 31 + y));
  Grain(x, y, w, h, kMetal, kMetalLight, 23, static_cast<unsigned>(y * 17 + x + 5));
  Bevel(x, y, w, h, kMetalEdge, kMetalDeep);
  Bevel(x + 1, y + 1, w - 2, h - 2, kMetalLight, kMetalDark);
}

// The sunken frame reaches two pixels outside the given rectangle on each side, so callers must
// leave that margin; the whole w by h stays glass. A grid of zero or less draws no grid.
void KitCanvas::Screen(int x, int y, int w, int h, int grid) {
  using namespace kit_colour;
  Bevel(x - 2, y - 2, w + 4, h + 4, kMetalDeep, kMetalEdge);
  Bevel(x - 1, y - 1, w + 2, h + 2, kBlack, kMetalLight);
  FillRect(x, y, w, h, kGlass);
  for (int yy = y + 1; yy < y + h; yy += 2) FillRect(x, yy, w, 1, kGlassLine);
  if (grid > 0) {
    for (int xx = x + grid; xx < x + w - 1; xx += grid) {
      // Steps by two from y, landing on the rows the scan lines skip.
      for (int yy = y; yy < y + h; yy += 2) Pixel(xx, yy, kGlassGrid);
    }
    for (int yy = y + grid; yy < y + h - 1; yy += grid) {
      for (int xx = x; xx < x + w; xx += 2) Pixel(xx, yy, kGlassGrid);
    }
  }
  // Corner ticks in the brighter phosphor.
  const int t = std::min({6, w / 4, h / 4});
  // Glass of 20 by 12 gives t = min(6, 5, 3) = 3; under four pixels either way there are no ticks.
  for (int i = 0; i < t; ++i) {
    Pixel(x + 2 + i, y + 2, kGlassMark);
    Pixel(x + 2, y + 2 + i, kGlassMark);
    Pixel(x + w - 3 - i, y + 2, kGlassMark);
    Pixel(x + w - 3, y + 2 + i, kGlassMark);
    Pixel(x + 2 + i, y + h - 3, kGlassMark);
    Pixel(x + 2, y + h - 3 - i, kGlassMark);
    Pixel(x + w - 3 - i, y + h - 3, kGlassMark);
    Pixel(x + w - 3, y + h - 3 - i, kGlassMark);
  }
}

// The radius 1 disc comes out as a full 3 by 3 square, and the two single pixels recolour its
// opposite corners.
void KitCanvas::Rivet(int cx, int cy) {
  using namespace kit_colour;
  FillCircle(cx, cy, 2, kMetalDeep);
  FillCircle(cx, cy, 1, kMetalEdge);
  Pixel(cx - 1, cy - 1, kGreyLight);
  Pixel(cx + 1, cy + 1, kMetalDark);
}

void KitCanvas::Hazard(int x, int y, int w, int h) {
  constexpr int kYellow = kit_colour::kInkAmber;
  FillRect(x, y, w, h, kit_colour::kBlack);
  gfx8::PaneRec part{buffer_, x, y, x + w - 1, y + h - 1};
  // Starts at -h because each line climbs h - 1 pixels to the right, so stripes also enter through
  // the left edge. Six lines in every twelve columns give equal bands.
  for (int s = -h; s < w; s += 12) {
    for (int i = 0; i < 6; ++i) gfx8::DrawLine(&part, s + i, h - 1, s + i + h - 1, 0, 0, kYellow);
  }
}

void KitCanvas::Text(int x, int y, const std::string& font, std::string_view text, int ink) {
  const std::vector<std::uint8_t>& bytes = FontBytes(font);
  if (bytes.empty()) return;
  std::array<std::uint8_t, 256> colours;
  colours.fill(255);
  colours[9] = static_cast<std::uint8_t>(ink);
  colours[0] = 0;
  // Set last, so the background entry wins even if its index is 0 or 9.
  colours[static_cast<std::size_t>(gfx8::FontBackgroundIndex(bytes))] = 255;
  for (char c : text) {
    // Made unsigned first, so characters above 127 do not become negative glyph numbers.
    const auto ch = static_cast<std::uint8_t>(c);
    gfx8::DrawGlyph(&pane_, x, y, bytes, ch, colours.data());
    x += gfx8::GlyphAdvance(bytes, ch);
  }
}

// Text wider than the box is not cut: 26 pixels in a box of 20 starts 3 pixels left of it.
void KitCanvas::TextCentred(int x, int y, int w, int h, const std::string& font,
                            std::string_view text, int ink) {
  Text(x + (w - TextWidth(font, text)) / 2, y + (h - LineHeight(font)) / 2, font, text, ink);
}

int KitCanvas::TextWidth(const std::string& font, std::string_view text) {
  const std::vector<std::uint8_t>& bytes = FontBytes(font);
  int w = 0;
  for (char c : text) w += gfx8::GlyphAdvance(bytes, static_cast<std::uint8_t>(c));
  return w;
}

int KitCanvas::LineHeight(const std::string& font) {
  return gfx8::FontLineHeight(FontBytes(font));
}

sprites::IndexedImage KitCanvas::Image(int x, int y, int w, int h) const {
  sprites::IndexedImage image(std::max(w, 1), std::max(h, 1));
  for (int yy = 0; yy < h; ++yy) {
    for (int xx = 0; xx < w; ++xx) {
      const int c = gfx8::GetPixel(&pane_, x + xx, y + yy);
      // A negative reading means no pixel there, so areas beyond the canvas come out transparent.
      image.Set(xx, yy, static_cast<std::uint8_t>(c < 0 ? kit_colour::kTransparent : c));
    }
  }
  return image;
}

sprites::ShpWriterImage KitFrame(sprites::IndexedImage image) {
  sprites::ShpWriterImage frame;
  frame.pixels = std::move(image);
  return frame;
}

sprites::ShpWriterImage KitEmptyFrame() {
  return KitFrame(sprites::IndexedImage(1, 1));
}

// Returns five faces in fixed order: normal, hover, pressed, pressed with hover, and a flat dull
// one.
std::vector<sprites::ShpWriterImage> KitButtonFaces(int w, int h, KitFaceDecor draw) {
  using namespace kit_colour;
  std::vector<sprites::ShpWriterImage> faces;
  for (int state = 0; state < 5; ++state) {
    const bool pressed = state == 2 || state == 3;
    const bool hover = state == 1 || state == 3;
    KitCanvas c(w, h);
    // A black rim, then an olive face lit from the top left (or pressed in, lit from below).
    c.FrameRect(0, 0, w, h, kBlack);
    // Hover is tested before pressed, so state 3 has the light face but still gets the pressed
    // bevel below.
    const int face =
        state == 4 ? kOliveDark : (hover ? kOliveLight : (pressed ? kOliveDark : kOlive));
    // The grain seed depends on size alone, so the speckle keeps its place when a button changes
    // state.
    c.FillRect(1, 1, w - 2, h - 2, face);
    // A fine grain one shade darker than the face.
    c.Grain(1, 1, w - 2, h - 2, face, face - 1, 7, static_cast<unsigned>(w * 7 + h));
    if (state == 4) {
      c.Bevel(1, 1, w - 2, h - 2, kOliveDeep, kOliveDeep);
    } else if (pressed) {
      c.Bevel(1, 1, w - 2, h - 2, kOliveDeep, kOliveLight, 2);
    } else {
      c.Bevel(1, 1, w - 2, h - 2, kOliveEdge, kOliveDeep, 2);
    }
    if (hover) c.FrameRect(0, 0, w, h, kInkAmber);
    // Runs last, over the finished face, and receives the state so it can vary its drawing; it may
    // be empty.
    if (draw) draw(c, state);
    faces.push_back(KitFrame(c.Image()));
  }
  return faces;
}

bool WriteKitSheet(const std::filesystem::path& installFolder, const std::string& name,
                   const std::vector<sprites::ShpWriterImage>& frames, std::string* error) {
  const std::filesystem::path folder = installFolder / "game data" / "graphics";
  // Taking the error code stops create_directories from throwing; a folder that cannot be made
  // shows up as a failed write.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::string write_error;
  if (!sprites::WriteShpFile(folder / name, frames, write_error)) {
    if (error != nullptr) *error = name + ": " + write_error;
    return false;
  }
  return true;
}

// Overwrites frames from first onwards and pads any gap with 1 by 1 frames: a sheet of 3 given 2
// frames at 5 grows to 7, with fillers at 3 and 4. A longer sheet keeps its tail. first must not
// be negative.
void PlaceFrames(std::vector<sprites::ShpWriterImage>& sheet, int first,
                 std::vector<sprites::ShpWriterImage> frames) {
  const std::size_t end = static_cast<std::size_t>(first) + frames.size();
  while (sheet.size() < end) sheet.push_back(KitEmptyFrame());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    sheet[static_cast<std::size_t>(first) + i] = std::move(frames[i]);
  }
}
