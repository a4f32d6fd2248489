#include "tests/e2e/text_layout_recorder.hpp"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "platform/gfx8/buffers.hpp"
#include "platform/gfx8/font.hpp"

namespace text_layout {

namespace {

Recorder* g_recorder = nullptr;

void Hook(PaneHandle pane, int x, int y, TextColourTable, const char* text) {
  if (g_recorder != nullptr) g_recorder->OnText(pane, x, y, text);
}

std::string Describe(const Box& b) {
  std::ostringstream out;
  out << "(" << b.x0 << "," << b.y0 << ")-(" << b.x1 << "," << b.y1 << ")";
  return out.str();
}

int Advance(std::uint8_t c) {
  if (gFixedWidth != 0) return gfx8::GlyphAdvance(gCurFont, 'W');
  return gfx8::GlyphAdvance(gCurFont, c);
}

}  // namespace

TextState TextState::Now() {
  TextState s;
  s.font = gCurFont.data();
  s.fontSize = gCurFont.size();
  s.fixedWidth = gFixedWidth;
  s.pane = gCurPane;
  s.cursorX = gTextCursorX;
  s.cursorY = gTextCursorY;
  s.margin = gLeftMargin;
  s.background = gTextBackground;
  s.colours.assign(&gTextColours[0][0], &gTextColours[0][0] + sizeof gTextColours);
  for (int pane = 0; pane < 8; ++pane) {
    for (std::int16_t v :
         {gPaneRect[pane].x0, gPaneRect[pane].y0, gPaneRect[pane].x1, gPaneRect[pane].y1}) {
      s.rects.push_back(v);
    }
  }
  return s;
}

std::string TextState::Differences(const TextState& after) const {
  std::string d;
  if (font != after.font || fontSize != after.fontSize) d += " font";
  if (fixedWidth != after.fixedWidth) d += " fixed-width";
  if (pane != after.pane) d += " current pane";
  if (cursorX != after.cursorX || cursorY != after.cursorY) d += " text cursor";
  if (margin != after.margin) d += " left margin";
  if (background != after.background) d += " text background";
  if (colours != after.colours) d += " colours";
  if (rects != after.rects) d += " pane rectangles (clip)";
  return d;
}

void Recorder::Start() {
  g_recorder = this;
  SetTextDrawHook(Hook);
}

void Recorder::Stop() {
  SetTextDrawHook(nullptr);
  g_recorder = nullptr;
}

void Recorder::Screen(const std::string& name, std::vector<Box> panels) {
  screen_ = name;
  panels_ = std::move(panels);
  drawn_.clear();
}

void Recorder::AddFault(const std::string& fault) {
  const std::string line = screen_ + ": " + fault;
  if (std::find(faults_.begin(), faults_.end(), line) == faults_.end()) faults_.push_back(line);
}

std::vector<std::string> Recorder::TextsOnScreen() const {
  std::vector<std::string> texts;
  for (const Drawn& d : drawn_) texts.push_back(d.text);
  return texts;
}

std::vector<Box> Recorder::BoxesOf(const std::string& text) const {
  std::vector<Box> boxes;
  for (const Drawn& d : drawn_) {
    if (d.text == text) boxes.push_back(d.box);
  }
  return boxes;
}

std::vector<std::uint8_t> Recorder::Pixels(const Box& box) const {
  std::vector<std::uint8_t> pixels;
  const gfx8::BufferView view = gfx8::GetBufferView(gMainBuffer);
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      const bool in = x >= 0 && y >= 0 && x < view.width && y < view.height;
      pixels.push_back(in ? view.pixels[y * view.width + x] : 0);
    }
  }
  return pixels;
}

void Recorder::Settle() {
  for (Drawn& d : drawn_) {
    if (d.settled) continue;
    d.after = Pixels(d.box);
    d.settled = true;
  }
}

bool Recorder::StillShown(const Drawn& d, const Box& except) const {
  const std::vector<std::uint8_t> now = Pixels(d.box);
  int changed = 0, kept = 0;
  std::size_t i = 0;
  for (int y = d.box.y0; y < d.box.y1; ++y) {
    for (int x = d.box.x0; x < d.box.x1; ++x, ++i) {
      if (d.before[i] == d.after[i]) continue;  // not a pixel the text drew
      if (x >= except.x0 && x < except.x1 && y >= except.y0 && y < except.y1) continue;
      (now[i] == d.after[i] ? kept : changed) += 1;
    }
  }
  return kept > 0 && kept >= changed;
}

bool Recorder::Allowed(const std::string& a, const std::string& b) const {
  for (const AllowedOverlap& o : allowed_) {
    if (o.screen != screen_) continue;
    auto starts = [](const std::string& text, const std::string& with) {
      return text.compare(0, with.size(), with) == 0;
    };
    if ((starts(a, o.first) && starts(b, o.second)) || (starts(a, o.second) && starts(b, o.first)))
      return true;
  }
  return false;
}

void Recorder::OnText(PaneHandle pane, int x, int y, const char* text) {
  Settle();
  if (pane == nullptr || text == nullptr || pane->buffer != gMainBuffer || gCurFont.empty()) return;
  const int lineHeight = gfx8::FontLineHeight(gCurFont);
  const Box paneBox{pane->x0, pane->y0, pane->x1 + 1, pane->y1 + 1};
  const char* p = text;
  int lx = x, ly = y;
  for (;;) {
    const char* end = std::strchr(p, '\n');
    const std::string line(p, end != nullptr ? static_cast<std::size_t>(end - p) : std::strlen(p));
    // The printed characters' span: leading and trailing blanks print nothing.
    int at = 0, first = -1, last = -1;
    for (const char ch : line) {
      const auto c = static_cast<signed char>(ch);
      if (c < 32) continue;
      const int advance = Advance(static_cast<std::uint8_t>(c));
      if (c != ' ') {
        if (first < 0) first = at;
        last = at + advance;
      }
      at += advance;
    }
    if (first >= 0) {
      ++count_;
      const Box box{pane->x0 + lx + first, pane->y0 + ly, pane->x0 + lx + last,
                    pane->y0 + ly + lineHeight};
      std::string shown = line;
      shown.erase(0, shown.find_first_not_of(' '));
      shown.erase(shown.find_last_not_of(' ') + 1);
      if (!box.Inside(paneBox)) {
        AddFault("\"" + shown + "\" " + Describe(box) + " is cut off by its pane " +
                 Describe(paneBox));
      }
      for (const Box& panel : panels_) {
        if (box.Overlaps(panel) && !box.Inside(panel)) {
          AddFault("\"" + shown + "\" " + Describe(box) + " crosses the edge of the panel " +
                   Describe(panel));
        }
      }
      if (drawn_.size() > prune_at_) {
        // Texts wiped by later drawing are no longer on the screen.
        std::erase_if(drawn_, [&](const Drawn& d) { return !StillShown(d, Box{}); });
        prune_at_ = std::max<std::size_t>(256, 2 * drawn_.size());
      }
      for (auto it = drawn_.begin(); it != drawn_.end();) {
        if (!it->box.Overlaps(box)) {
          ++it;
          continue;
        }
        if (!StillShown(*it, box)) {
          it = drawn_.erase(it);
          continue;
        }
        const bool redraw = it->text == shown && it->box.x0 == box.x0 && it->box.y0 == box.y0;
        if (!redraw && !Allowed(it->text, shown)) {
          AddFault("\"" + shown + "\" " + Describe(box) + " overlaps \"" + it->text + "\" " +
                   Describe(it->box));
        }
        it = drawn_.erase(it);
      }
      drawn_.push_back({box, shown, Pixels(box), {}, false});
    }
    if (end == nullptr) break;
    p = end + 1;
    lx = gLeftMargin;
    ly += lineHeight;
  }
}

}  // namespace text_layout
