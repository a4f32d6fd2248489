// Watches the text a screen prints, as it prints it: the box of every line (its first to its last
// printed character, one font line high) in screen pixels, and the faults of the layout.
//
// A text box overlaps another when both are on the screen at once: an earlier text counts as on
// the screen while most of the pixels it changed still hold what it drew outside the new text's
// box (a redrawn background or a cleared box has wiped it; a button drawn over its first letter
// has not). The same text printed again at the same place is a redraw, not an overlap. A text is
// cut off when its box leaves the pane it is printed into, and leaves its panel when it crosses the
// edge of one of the panels the screen names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/shell/panes_text.hpp"

namespace text_layout {

struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // right and bottom exclusive, screen pixels
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool Inside(const Box& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
  bool operator==(const Box&) const = default;
};

// Two texts of a screen that may overlap: each is matched by the start of the text.
struct AllowedOverlap {
  std::string screen;
  std::string first;
  std::string second;
};

// Everything a screen must give back when it closes: the font, fixed width, colours, text cursor,
// margin, background, current pane and the rectangles of the standard panes.
struct TextState {
  const std::uint8_t* font = nullptr;
  std::size_t fontSize = 0;
  int fixedWidth = 0, pane = 0, cursorX = 0, cursorY = 0, margin = 0, background = 0;
  std::vector<std::uint8_t> colours;
  std::vector<std::int16_t> rects;
  bool operator==(const TextState&) const = default;
  static TextState Now();
  std::string Differences(const TextState& after) const;
};

class Recorder {
 public:
  // Installs the text hook; one recorder at a time.
  void Start();
  void Stop();
  // The screen the next texts belong to, with the panels (in screen pixels) whose edges its texts
  // must not cross. Forgets the texts on the screen so far.
  void Screen(const std::string& name, std::vector<Box> panels = {});
  void Allow(AllowedOverlap allowed) { allowed_.push_back(std::move(allowed)); }
  // Each fault once, with the screen's name.
  const std::vector<std::string>& faults() const { return faults_; }
  void AddFault(const std::string& fault);
  // Texts recorded on the current screen (for a test that wants to see them).
  std::vector<std::string> TextsOnScreen() const;
  // The boxes of the texts reading `text` (blanks at the ends not counted) on the current screen.
  std::vector<Box> BoxesOf(const std::string& text) const;
  int texts() const { return count_; }

  // The hook's work (public for the hook function).
  void OnText(PaneHandle pane, int x, int y, const char* text);

 private:
  struct Drawn {
    Box box;
    std::string text;
    std::vector<std::uint8_t> before, after;  // the box's pixels before and after the print
    bool settled = false;
  };
  void Settle();
  bool StillShown(const Drawn& d, const Box& except) const;
  bool Allowed(const std::string& a, const std::string& b) const;
  std::vector<std::uint8_t> Pixels(const Box& box) const;

  std::string screen_;
  std::vector<Box> panels_;
  std::vector<Drawn> drawn_;
  std::vector<AllowedOverlap> allowed_;
  std::vector<std::string> faults_;
  int count_ = 0;
  std::size_t prune_at_ = 256;
};

}  // namespace text_layout
