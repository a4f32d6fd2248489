// Watches the text a screen prints, as it prints it: the box of every line (its first to its last
// printed character, one font line high) in screen pixels, and the faults of the layout.
//
// A text counts only where its pane shows it (the pane clips the letters outside it). A text box
// overlaps another when both are on the screen at once: an earlier text counts as on
// the screen while most of the pixels it changed still hold what it drew outside the new text's
// box (a redrawn background or a cleared box has wiped it; a button drawn over its first letter
// has not). The same text printed again at the same place is a redraw, not an overlap. A text is
// cut off when its box leaves the pane it is printed into, and leaves its panel when it crosses the
// edge of one of the panels the screen names, or when it lies outside the panel it belongs to (a
// panel may name the texts it holds: wherever one of them is printed, it must be inside).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/shell/panes_text.hpp"

namespace text_layout {

struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // right and bottom exclusive, screen pixels
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool Inside(const Box& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  // The part inside `o` (empty when none).
  Box Clipped(const Box& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
  bool operator==(const Box&) const = default;
};

// Two texts of a screen that may overlap: each is matched by the start of the text.
struct AllowedOverlap {
  std::string screen;
  std::string first;
  std::string second;
};

// A region of a screen where texts may overlap each other (both lying inside it): for lines a
// screen places closer than its font's line.
struct AllowedOverlapIn {
  std::string screen;
  Box region;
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

// A text of a screen that may be cut off by the pane it is printed into (pane -1: any pane):
// matched by the start of the text (an empty start matches every text).
struct AllowedCutOff {
  std::string screen;
  std::string text;
  int pane = -1;
};

// A panel of a screen: its rectangle and the texts (matched by their start) that belong in it.
struct Panel {
  std::string name;
  Box box;
  std::vector<std::string> texts;
};

class Recorder {
 public:
  // Installs the text hook; one recorder at a time.
  void Start();
  void Stop();
  // The screen the next texts belong to, with the panels (in screen pixels) whose edges its texts
  // must not cross. Forgets the texts on the screen so far.
  void Screen(const std::string& name, std::vector<Box> panels = {});
  // The same with named panels and the texts that belong in each.
  void Screen(const std::string& name, std::vector<Panel> panels);
  // The text state when the screen opened; Closed() notes what the screen left changed.
  void Opened() { opened_ = TextState::Now(); }
  void Closed();
  void Allow(AllowedOverlap allowed) { allowed_.push_back(std::move(allowed)); }
  void AllowCutOff(AllowedCutOff allowed) { cut_off_.push_back(std::move(allowed)); }
  void AllowOverlapIn(AllowedOverlapIn allowed) { overlap_in_.push_back(std::move(allowed)); }
  // Each fault once, with the screen's name.
  const std::vector<std::string>& faults() const { return faults_; }
  void AddFault(const std::string& fault);
  // Texts recorded on the current screen (for a test that wants to see them).
  std::vector<std::string> TextsOnScreen() const;
  // The boxes of the texts reading `text` (blanks at the ends not counted) on the current screen.
  std::vector<Box> BoxesOf(const std::string& text) const;
  int texts() const { return count_; }

  // The hook's work (public for the hook function).
  void OnText(PaneHandle pane, int x, int y, const char* text, int ink = -1);

 private:
  struct Drawn {
    Box box;
    std::string text;
    std::vector<std::uint8_t> before, after;  // the box's pixels before and after the print
    bool settled = false;
    int ink = -1;  // the colour of its letters, -1 unknown
  };
  // Checks the shown part of a text against the panels and the texts still on the screen.
  void Place(const Box& box, const std::string& shown, int ink);
  void Settle();
  bool StillShown(const Drawn& d, const Box& except) const;
  bool Allowed(const Drawn& a, const std::string& b, const Box& box) const;
  std::vector<std::uint8_t> Pixels(const Box& box) const;

  std::string screen_;
  std::vector<Panel> panels_;
  TextState opened_;
  std::vector<Drawn> drawn_;
  std::vector<AllowedOverlap> allowed_;
  std::vector<AllowedCutOff> cut_off_;
  std::vector<AllowedOverlapIn> overlap_in_;
  std::vector<std::string> faults_;
  int count_ = 0;
  std::size_t prune_at_ = 256;
};

}  // namespace text_layout

// Walks a game's screens inside the game's own start-up: each screen is opened by a call, watched
// by the recorder, driven by the walker's robot at the game's input polls (its own step, else the
// screen's ESC button, a button reading EXIT, Continue, Done or OK, else ESC) and checked for the
// text state it gives back.
namespace text_layout {

class Walker {
 public:
  Walker();
  ~Walker();
  Walker(const Walker&) = delete;
  Walker& operator=(const Walker&) = delete;

  Recorder& recorder() { return recorder_; }
  // Runs the game program with the null system layer from the kit's game folder, `walk` standing in
  // for the game's main loop; false when the program failed.
  bool Run(void (*walk)());
  // The program a walk runs in: its settings reader, the start-up that builds its state (0 when it
  // started) and its window procedure. The game's is the default.
  struct Program {
    void (*readSettings)();
    int (*start)();
    std::intptr_t (*windowProc)(std::uint32_t, std::uintptr_t, std::intptr_t);
  };
  bool Run(void (*walk)(), const Program& program);
  // Switches the display to the width (640, 800 or 1024) as a player's settings would.
  static void SetScreenWidth(int width);
  // What a screen must give back: a sheet or box drawn over another screen gives back the text
  // state it found; a whole screen after which its caller draws a whole screen anew need not.
  enum class Over { kAnotherScreen, kWholeScreen };
  // Opens one screen. `onPoll` runs at every few polls and returns true when it acted.
  void Open(const std::string& name, const std::function<void()>& open,
            std::function<bool()> onPoll = {}, std::vector<Panel> panels = {},
            Over over = Over::kAnotherScreen);
  // The screen as it stands, as a PNG in `dir` (name_width.png).
  static void Picture(const std::string& dir, const std::string& name);
  const std::vector<std::string>& opened() const { return opened_; }

  // Robot steps for `onPoll`: press the button once (then leave as usual); type a key once.
  static std::function<bool()> PressOnce(int id);
  static std::function<bool()> KeyOnce(int key);
  // Each step in turn, one a poll, then leave as usual.
  static std::function<bool()> Steps(std::vector<std::function<bool()>> steps);
  static void Leave();
  // Types the key every few system steps while the next screen is open, in place of ESC (for the
  // questions that wait for a key without polling the menu).
  void AnswerNextWith(int key) { answer_ = key; }

  void Poll();

 private:
  Recorder recorder_;
  std::vector<std::string> opened_;
  std::function<bool()> on_poll_;
  int polls_ = 0;
  int answer_ = 0;
};

}  // namespace text_layout
