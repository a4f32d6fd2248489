#include "game/shell/battle_screen_hooks.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/text_output.hpp"
#include "game/shell/animations.hpp"
#include "game/shell/battle_messages.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/sound_effects.hpp"

namespace {

// The battle's message lines are printed in ink 14; the fire panel is filled with colour 14 and
// its lines are printed in ink 1. The default ink is 10 again afterwards.
constexpr int kMessageInk = 14;
constexpr int kMessagePaneColour = 0;
constexpr int kFirePanelColour = 14;
constexpr int kFirePanelInk = 1;
constexpr int kDefaultInk = 10;

// A line printed on the message pane since the pane was last cleared: its rectangle, right and
// bottom exclusive.
struct PrintedLine {
  int x0, y0, x1, y1;
};
std::vector<PrintedLine> g_messageLines;

// The rectangle the text covers printed at (x, y) in the current font: its lines (the first at x,
// the others at the left margin, as the toolkit prints them) down to the last one that holds a
// glyph. Empty when no line does.
PrintedLine TextArea(int x, int y, const char* text) {
  const int line_height = FontLineHeightOf(gCurFont);
  PrintedLine area{0, 0, 0, 0};
  bool any = false;
  int lines = 0;
  std::string line;
  for (const char* p = text;; ++p) {
    if (*p == '\n' || *p == 0) {
      if (!line.empty()) {
        const int start = lines == 0 ? x : gLeftMargin;
        const int end = start + MeasureText(line.c_str());
        const int top = y + lines * line_height;
        area = any ? PrintedLine{std::min(area.x0, start), area.y0, std::max(area.x1, end),
                                 top + line_height}
                   : PrintedLine{start, top, end, top + line_height};
        any = true;
      }
      line.clear();
      if (*p == 0) break;
      ++lines;
    } else if (static_cast<unsigned char>(*p) >= 32 && static_cast<unsigned char>(*p) < 128) {
      line += *p;  // other bytes are neither drawn nor advanced
    }
  }
  return area;
}

bool Overlap(const PrintedLine& a, const PrintedLine& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

void ClearArea(int pane, const PrintedLine& r, int colour) {
  if (gPane[pane] == nullptr) return;
  for (int y = r.y0; y < r.y1; ++y) gfx8::DrawLine(gPane[pane], r.x0, y, r.x1 - 1, y, 0, colour);
}

// Prints on the pane in the ink over the pane's own colour, leaving the current pane and text
// background as they were: the text's cells are cleared before its glyphs are drawn, so a line
// printed where another was does not merge with it.
void PrintOnPane(int pane, int x, int y, int ink, int background, const char* text) {
  const std::int32_t saved = gCurPane;
  const std::int16_t saved_background = gTextBackground;
  gCurPane = pane;
  gTextBackground = static_cast<std::int16_t>(background);
  gTextColours[0][kTextInkEntry] = static_cast<std::uint8_t>(ink);
  PrintAt(x, y, "%s", text);
  gTextColours[0][kTextInkEntry] = kDefaultInk;
  gTextBackground = saved_background;
  gCurPane = saved;
  UpdateScreenWith(pane);
}

// The message lines are printed at the positions of the fire code, several of which lie on or
// across earlier lines: a new line takes the place of every earlier line it touches, which is
// cleared whole (a shorter text leaves no tail of a longer one, and no half-covered line is
// left), while the lines it does not touch stay.
void PrintMessage(int x, int y, const char* text) {
  const PrintedLine area = TextArea(x, y, text);
  if (area.x1 > area.x0) {
    std::erase_if(g_messageLines, [&](const PrintedLine& earlier) {
      if (!Overlap(earlier, area)) return false;
      ClearArea(kPaneMessage, earlier, kMessagePaneColour);
      return true;
    });
    g_messageLines.push_back(area);
  }
  PrintOnPane(kPaneMessage, x, y, kMessageInk, kMessagePaneColour, text);
}

void PrintFirePanel(int x, int y, const char* text) {
  PrintOnPane(kPaneTopLine, x, y, kFirePanelInk, kFirePanelColour, text);
}

void ClearFirePanel() {
  if (gPane[kPaneTopLine] != nullptr) gfx8::Fill(gPane[kPaneTopLine], kFirePanelColour);
}

void ClearMessages() {
  g_messageLines.clear();
  ClearMessagePane();
}

void CursorTo(int x, int y) {
  ClampHexToMap(&x, &y);
  gMapCursorX = static_cast<std::int16_t>(x);
  gMapCursorY = static_cast<std::int16_t>(y);
  KeepCursorInView();
}

void PlaySound(int sound) {
  PlaySoundEffect(sound);
}

}  // namespace

void DrawBlastCircle(int x, int y, int radius, int colour) {
  PaneHandle pane = gPane[kPaneMap];
  if (pane == nullptr) return;
  int px = 0;
  int py = 0;
  HexOffsetToScreenCentre(x - gViewOriginX, y - gViewOriginY, &px, &py);
  const int column = std::max(HexColumnStep(), 2);
  const int row = std::max(HexRowStep(), 2);
  const int r = std::max(radius, 0);
  const int rx = r == 0 ? column / 2 : r * column + column / 2;
  const int ry = r == 0 ? row / 2 : r * row + row / 2;
  gfx8::DrawEllipse(pane, px, py, rx, ry, colour);
  UpdateScreenWith(kPaneMap);
}

void InstallBattleScreenHooks() {
  g_messageLines.clear();
  gBattleMessageHook = &PrintMessage;
  gClearBattleMessagesHook = &ClearMessages;
  gBattleScreenHooks.AnimateShot = &AnimateShot;
  gBattleScreenHooks.CursorTo = &CursorTo;
  gBattleScreenHooks.PlaySound = &PlaySound;
  gBattleScreenHooks.FirePanel = &PrintFirePanel;
  gBattleScreenHooks.ClearFirePanel = &ClearFirePanel;
  gBattleScreenHooks.DrawHexCircle = &DrawBlastCircle;
  gBattleScreenHooks.HasSound = &HasSoundEffect;
}

void RemoveBattleScreenHooks() {
  g_messageLines.clear();
  gBattleMessageHook = nullptr;
  gClearBattleMessagesHook = nullptr;
  gBattleScreenHooks = BattleScreenHooks{};
}
