/*
 * Takes each text the game prints through a text draw hook, works out its box on the main buffer
 * and reports a fault where it meets another text still showing, a panel's edge or its pane's
 * limit. Whether an older text still shows is judged from pixels: its box is read before the print
 * and again at the next print, and the two are compared with the buffer as it stands. The walker
 * supplies the screens: it runs the program shell in a temporary game folder and opens screens one
 * after another. While a screen is open, a poll hook presses buttons or posts keys until it
 * closes. The hooks carry no context, so file-level pointers lead them to the active recorder and
 * walker.
 */
#include "tests/e2e/text_layout_recorder.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>

#include "game/data/globals.hpp"
#include "game/program/game_services.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/startup.hpp"
#include "game/shell/waits.hpp"
#include "game/shell/window_proc.hpp"
#include "platform/clock/clock.hpp"
#include "platform/gfx8/buffers.hpp"
#include "platform/gfx8/font.hpp"
#include "platform/gfx8/png_writer.hpp"
#include "platform/sal/sal.hpp"
#include "tests/e2e/headless_battle.hpp"

namespace text_layout {

namespace {

Recorder* g_recorder = nullptr;

// Without a colour table the ink is -1, and StillShown then judges by changed pixels alone.
void Hook(PaneHandle pane, int x, int y, TextColourTable colours, const char* text) {
  if (g_recorder == nullptr) return;
  g_recorder->OnText(pane, x, y, text, colours != nullptr ? colours[kTextInkEntry] : -1);
}

std::string Describe(const Box& b) {
  std::ostringstream out;
  out << "(" << b.x0 << "," << b.y0 << ")-(" << b.x1 << "," << b.y1 << ")";
  return out.str();
}

// Matches by prefix, so "HE" also claims "HEAT". A panel with no listed texts claims none, and
// Place then checks it only for texts that cross its edge.
bool Belongs(const Panel& panel, const std::string& text) {
  return std::any_of(panel.texts.begin(), panel.texts.end(), [&](const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
  });
}

// In fixed-width mode every character advances as far as a 'W', so the measured span must use that
// width too.
int Advance(std::uint8_t c) {
  if (gFixedWidth != 0) return gfx8::GlyphAdvance(gCurFont, 'W');
  return gfx8::GlyphAdvance(gCurFont, c);
}

}  // namespace

// The font is noted by address and size, while colours and pane rectangles are copied, so later
// changes to the globals do not alter the snapshot.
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

// Call it on the earlier state with the later one as argument. Each part starts with a blank so
// the result can follow "changed:" directly; equal states give an empty string.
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

// The draw hook goes first, so no print arrives after the recorder pointer is cleared.
void Recorder::Stop() {
  SetTextDrawHook(nullptr);
  g_recorder = nullptr;
}

void Recorder::Screen(const std::string& name, std::vector<Box> panels) {
  std::vector<Panel> named;
  for (const Box& box : panels) named.push_back({"", box, {}});
  Screen(name, std::move(named));
}

// Forgets the texts of the screen before, but keeps the faults and the state in `opened_`. A
// callback can therefore rename the screen halfway through, and Closed still compares with the
// state noted earlier, reporting under the new name.
void Recorder::Screen(const std::string& name, std::vector<Panel> panels) {
  screen_ = name;
  panels_ = std::move(panels);
  drawn_.clear();
}

void Recorder::Closed() {
  const TextState now = TextState::Now();
  if (!(opened_ == now)) AddFault("leaves changed:" + opened_.Differences(now));
}

// A screen drawn repeatedly would report the same fault each time, so equal lines are kept once.
// The screen's name is part of the line, so the same fault on another screen or at another size
// counts separately.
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

// Positions outside the buffer give 0 instead of being skipped, so the result has one entry for
// each position of the box, row by row. StillShown relies on this to walk three such lists with
// one index.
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

// The hook runs before the letters are drawn, so a text's result can only be read at the next
// print. Until then `after` is empty and must not be indexed.
void Recorder::Settle() {
  for (Drawn& d : drawn_) {
    if (d.settled) continue;
    d.after = Pixels(d.box);
    d.settled = true;
  }
}

// Lets the pixels the text drew vote on whether it is still there; `d` must be settled. Pixels
// inside `except`, the box of the text about to be printed, have no vote. With 40 drawn pixels and
// 12 of them in `except`, 28 vote: 14 kept against 14 changed means still shown, 13 against 15
// means gone.
bool Recorder::StillShown(const Drawn& d, const Box& except) const {
  const std::vector<std::uint8_t> now = Pixels(d.box);
  // The pixels the text drew: changed by the print and of the text's ink (the box is read again
  // only at the next print, and a screen drawn anew in between must not count as the text).
  const bool inkShown =
      d.ink >= 0 && std::find(d.after.begin(), d.after.end(), d.ink) != d.after.end();
  if (d.ink >= 0 && !inkShown) return false;  // wiped before the box was read again
  int changed = 0, kept = 0;
  std::size_t i = 0;
  for (int y = d.box.y0; y < d.box.y1; ++y) {
    for (int x = d.box.x0; x < d.box.x1; ++x, ++i) {
      if (d.before[i] == d.after[i]) continue;  // not a pixel the text drew
      // When the ink is found, background filled in by the print does not vote; it could match a
      // later plain background and keep a wiped text alive.
      if (inkShown && d.after[i] != d.ink) continue;
      if (x >= except.x0 && x < except.x1 && y >= except.y0 && y < except.y1) continue;
      (now[i] == d.after[i] ? kept : changed) += 1;
    }
  }
  // The first test matters when no pixel voted: 0 >= 0 alone would call the text still shown.
  return kept > 0 && kept >= changed;
}

// Both texts must lie in an allowed region, or their beginnings must match an allowed pair in
// either order. An empty beginning matches any text. The screen's name must match in full, size
// included.
bool Recorder::Allowed(const Drawn& drawn, const std::string& b, const Box& box) const {
  for (const AllowedOverlapIn& o : overlap_in_) {
    if (o.screen == screen_ && drawn.box.Inside(o.region) && box.Inside(o.region)) return true;
  }
  const std::string& a = drawn.text;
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

// Checks a new text against the panels, then against the older texts, and only then adds it, so it
// is never compared with itself. For a panel (0,0)-(100,50), a text at (90,10)-(120,18) crosses
// the edge; one at (110,10)-(140,18) is a fault only if the panel lists it.
void Recorder::Place(const Box& box, const std::string& shown, int ink) {
  for (const Panel& panel : panels_) {
    const std::string where = panel.name.empty() ? "" : " " + panel.name;
    if (box.Overlaps(panel.box) && !box.Inside(panel.box)) {
      AddFault("\"" + shown + "\" " + Describe(box) + " crosses the edge of the panel" + where +
               " " + Describe(panel.box));
    } else if (!box.Inside(panel.box) && Belongs(panel, shown)) {
      AddFault("\"" + shown + "\" " + Describe(box) + " lies outside its panel" + where + " " +
               Describe(panel.box));
    }
  }
  if (drawn_.size() > prune_at_) {
    // Texts wiped by later drawing are no longer on the screen.
    std::erase_if(drawn_, [&](const Drawn& d) { return !StillShown(d, Box{}); });
    // The limit follows what survived, so pruning does not run at every print on a full screen:
    // 300 texts left set it to 600, 100 left set it to 256.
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
    if (!redraw && !Allowed(*it, shown, box)) {
      AddFault("\"" + shown + "\" " + Describe(box) + " overlaps \"" + it->text + "\" " +
               Describe(it->box));
    }
    // The older text is dropped even after a fault or an allowed overlap, so later prints here are
    // compared with the newer one.
    it = drawn_.erase(it);
  }
  // The pixels read here are those before the print; Settle fills in `after`.
  drawn_.push_back({box, shown, Pixels(box), {}, false, ink});
}

// Settle comes before the early return, so a print to another buffer also completes the last text.
// The text is then split at line breaks, and each line with a visible character is measured and
// placed on its own.
void Recorder::OnText(PaneHandle pane, int x, int y, const char* text, int ink) {
  Settle();
  if (pane == nullptr || text == nullptr || pane->buffer != gMainBuffer || gCurFont.empty()) return;
  const int lineHeight = gfx8::FontLineHeight(gCurFont);
  // Pane edges are inclusive while boxes exclude their end, hence the + 1: a pane ending at x 639
  // gives a box ending at 640.
  const Box paneBox{pane->x0, pane->y0, pane->x1 + 1, pane->y1 + 1};
  const gfx8::BufferView view = gfx8::GetBufferView(gMainBuffer);
  const Box screenBox{0, 0, view.width, view.height};
  const char* p = text;
  int lx = x, ly = y;
  for (;;) {
    const char* end = std::strchr(p, '\n');
    const std::string line(p, end != nullptr ? static_cast<std::size_t>(end - p) : std::strlen(p));
    // The printed characters' span: leading and trailing blanks print nothing.
    int at = 0, first = -1, last = -1;
    for (const char ch : line) {
      const auto c = static_cast<signed char>(ch);
      // Bytes from 128 up are negative as signed char, so they are skipped like control codes and
      // take no width.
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
      // With an advance of 8, "  AB " has first 16 and last 32, so the blanks at either end cannot
      // cause an overlap or a cut-off.
      const Box whole{pane->x0 + lx + first, pane->y0 + ly, pane->x0 + lx + last,
                      pane->y0 + ly + lineHeight};
      // What shows: the pane and the buffer clip the letters.
      const Box box = whole.Clipped(paneBox).Clipped(screenBox);
      std::string shown = line;
      shown.erase(0, shown.find_first_not_of(' '));
      shown.erase(shown.find_last_not_of(' ') + 1);
      const auto cutOffAllowed = [&] {
        return std::any_of(cut_off_.begin(), cut_off_.end(), [&](const AllowedCutOff& a) {
          // A negative pane number in the allowance stands for any pane.
          return a.screen == screen_ && shown.compare(0, a.text.size(), a.text) == 0 &&
                 (a.pane < 0 || (a.pane < kPaneCount && gPane[a.pane] == pane));
        });
      };
      if (!whole.Inside(paneBox) && !cutOffAllowed()) {
        AddFault("\"" + shown + "\" " + Describe(whole) + " is cut off by its pane " +
                 Describe(paneBox));
      }
      // A text clipped away wholly shows nothing.
      if (!box.Empty()) Place(box, shown, ink);
    }
    if (end == nullptr) break;
    p = end + 1;
    // Lines after the first start at the left margin, not at the x of the call.
    lx = gLeftMargin;
    ly += lineHeight;
  }
}

}  // namespace text_layout

namespace text_layout {

namespace {

// Polls of one screen before the walker presses its way out, and the polls after which a screen
// that does not close is a fault.
constexpr int kPollsBeforeLeaving = 6;
constexpr int kPollLimit = 300;

Walker* g_walker = nullptr;
void (*g_walk)() = nullptr;

void PollHook() {
  if (g_walker != nullptr) g_walker->Poll();
}

int (*g_start)() = nullptr;

int StartGame() {
  InstallGameServices();
  return InitGameState();
}

// Runs inside the shell program. A non-zero result from the start function becomes a fault and no
// screen is walked.
void WalkInGame() {
  if (g_start() != 0) {
    g_walker->recorder().AddFault("the program's state did not start");
    return;
  }
  g_walk();
}

}  // namespace

Walker::Walker() {
  g_walker = this;
}

// Clears the pointer only if it is still this walker's, so a walker made later keeps receiving
// polls.
Walker::~Walker() {
  if (g_walker == this) g_walker = nullptr;
}

bool Walker::Run(void (*walk)()) {
  return Run(walk, {ReadScreenSettings, StartGame, MainWindowProc});
}

// Returns early without a game folder, before any global is changed. Otherwise the hook, clock,
// working directory and delays are set before the shell starts, and the recorder listens only
// while it runs. The working directory is put back while `folder` still exists. True means the
// shell returned 0; layout faults are read from the recorder.
bool Walker::Run(void (*walk)(), const Program& program) {
  headless_battle::BattleSettings settings;
  headless_battle::GameFolder folder(settings);
  if (!folder.ok()) {
    recorder_.AddFault("no game folder: " + folder.error());
    return false;
  }
  headless_battle::gPollHook = PollHook;
  clocks::ManualClock clock;
  clock.SetAutoStep(1);
  clocks::ScopedClock scoped_clock(&clock);
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  const std::uint8_t delays = gDelaysEnabled;
  gDelaysEnabled = 0;
  g_walk = walk;
  g_start = program.start;
  recorder_.Start();
  const int code = RunShellProgram(
      Backends::kNull,
      {"layout", "Layout", false, program.readSettings, WalkInGame, program.windowProc});
  recorder_.Stop();
  g_walk = nullptr;
  g_start = nullptr;
  gDelaysEnabled = delays;
  std::filesystem::current_path(previous);
  headless_battle::gPollHook = nullptr;
  return code == 0;
}

// The sizes are read back from `w` and `h` after setScreenSizes, so its values count, not the 480
// given at first. The globals must hold them before the display mode is set and the panes are
// centred.
void Walker::SetScreenWidth(int width) {
  std::int32_t w = width, h = 480, ox = 0, oy = 0;
  setScreenSizes(&w, &h, &ox, &oy);
  gConfiguredScreenWidth = gScreenWidth = w;
  gConfiguredScreenHeight = gScreenHeight = h;
  SetDisplayMode(0);
  LayOutCentredPanes(&ox, &oy);
  sal::SalPumpStep();
}

// Tries the escape button, then the first button with a known closing label, then the Escape key.
// Labels are trimmed and upper-cased, so " Continue " matches "CONTINUE".
void Walker::Leave() {
  if (ButtonRec* b = headless_battle::FindScreenButton(kEscapeButtonId); b != nullptr) {
    headless_battle::PostClick(b);
    return;
  }
  for (ButtonRec* b = gScreenMenu.first; b != nullptr; b = b->next) {
    std::string text = b->text;
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (text == "EXIT" || text == "CONTINUE" || text == "DONE" || text == "OK") {
      headless_battle::PostClick(b);
      return;
    }
  }
  headless_battle::PostEscape();
}

// Acts on every sixth poll only. A callback that returns true has used that turn, so the walker
// does not leave until a later one. As 300 is still within the limit, the first turn that can
// report a screen as not closing is poll 306.
void Walker::Poll() {
  ++polls_;
  if (polls_ % kPollsBeforeLeaving != 0) return;
  if (on_poll_ && on_poll_()) return;
  if (polls_ > kPollLimit) {
    recorder_.AddFault("does not close");
    sal::SalPostMessage(sal::kWmClose, 0, 0);
    return;
  }
  Leave();
}

// Everything the polls and the recorder need is set before `open` is called, because that call
// returns only when the screen has closed.
void Walker::Open(const std::string& name, const std::function<void()>& open,
                  std::function<bool()> onPoll, std::vector<Panel> panels, Over over) {
  const std::string label =
      name + " at " + std::to_string(gScreenWidth) + "x" + std::to_string(gScreenHeight);
  // LAYOUT_ONLY=<part of a name> opens only the screens whose names hold it (to look at one).
  if (const char* only = std::getenv("LAYOUT_ONLY");
      only != nullptr && name.find(only) == std::string::npos) {
    return;
  }
  opened_.push_back(label);
  if (std::getenv("LAYOUT_TRACE") != nullptr) std::fprintf(stderr, "open %s\n", label.c_str());
  recorder_.Screen(label, std::move(panels));
  polls_ = 0;
  on_poll_ = std::move(onPoll);
  // A key every few steps ends the screens that wait for one without polling the menu.
  std::vector<sal::ScriptedMessage> script;
  // Forty rounds of 40 empty messages and one key make 1640 entries. The key is the pending answer
  // if there is one, else Escape; the answer serves this one screen.
  for (int k = 0; k < 40; ++k) {
    for (int i = 0; i < 40; ++i) script.push_back({});
    if (answer_ != 0) {
      script.push_back({sal::kWmChar, static_cast<std::uintptr_t>(answer_), 0});
    } else {
      script.push_back({sal::kWmKeyDown, sal::kVkEscape, 0});
    }
  }
  answer_ = 0;
  sal::SalScriptInput(script);
  recorder_.Opened();
  open();
  // Only a screen opened over another one has to give back the text state it found.
  if (over == Over::kAnotherScreen) recorder_.Closed();
  // The callback and any unused keys are dropped so that they cannot act on the next screen.
  on_poll_ = {};
  sal::SalScriptInput({});
}

// The screen width is added to the name, so "help" at 800 becomes help_800.png and the sizes do
// not overwrite each other. A failed write does not become a fault.
void Walker::Picture(const std::string& dir, const std::string& name) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::string error;
  gfx8::WriteBufferPng(
      std::filesystem::path(dir) / (name + "_" + std::to_string(gScreenWidth) + ".png"),
      gMainBuffer, &error);
}

// The flag is shared because copies of a std::function would otherwise each press once. While the
// button is absent it returns false and stays ready for a later poll.
std::function<bool()> Walker::PressOnce(int id) {
  auto pressed = std::make_shared<bool>(false);
  return [pressed, id]() {
    if (*pressed) return false;
    ButtonRec* b = headless_battle::FindScreenButton(id);
    if (b == nullptr) return false;
    *pressed = true;
    headless_battle::PostClick(b);
    return true;
  };
}

std::function<bool()> Walker::KeyOnce(int key) {
  auto typed = std::make_shared<bool>(false);
  return [typed, key]() {
    if (*typed) return false;
    *typed = true;
    sal::SalPostMessage(sal::kWmChar, static_cast<std::uint32_t>(key), 0);
    return true;
  };
}

// Each step is called once. One that returns false is passed over and the next runs in the same
// call; one that returns true ends the call. Steps giving false, true, true take two calls, and
// the third returns false, which lets the walker leave.
std::function<bool()> Walker::Steps(std::vector<std::function<bool()>> steps) {
  auto next = std::make_shared<std::size_t>(0);
  auto all = std::make_shared<std::vector<std::function<bool()>>>(std::move(steps));
  return [next, all]() {
    while (*next < all->size()) {
      if ((*all)[(*next)++]()) return true;
    }
    return false;
  };
}

}  // namespace text_layout
