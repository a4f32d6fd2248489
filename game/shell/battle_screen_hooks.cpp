#include "game/shell/battle_screen_hooks.hpp"

#include <algorithm>

#include "game/rules/battle_messages.hpp"
#include "game/shell/animations.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/sound_effects.hpp"
#include "game/shell/text_output.hpp"

namespace {

// The battle's message lines are printed in ink 14; the fire panel is filled with colour 14 and
// its lines are printed in ink 1. The default ink is 10 again afterwards.
constexpr int kMessageInk = 14;
constexpr int kFirePanelColour = 14;
constexpr int kFirePanelInk = 1;
constexpr int kDefaultInk = 10;

// Prints on the pane in the ink, leaving the current pane and text background as they were; the
// fire panel's lines are printed without a background, on the panel's own colour.
void PrintOnPane(int pane, int x, int y, int ink, const char* text) {
  const std::int32_t saved = gCurPane;
  const std::int16_t saved_background = gTextBackground;
  gCurPane = pane;
  if (pane == kPaneTopLine) gTextBackground = -1;
  gTextColours[0][kTextInkEntry] = static_cast<std::uint8_t>(ink);
  PrintAt(x, y, "%s", text);
  gTextColours[0][kTextInkEntry] = kDefaultInk;
  gTextBackground = saved_background;
  gCurPane = saved;
  UpdateScreenWith(pane);
}

void PrintMessage(int x, int y, const char* text) {
  PrintOnPane(kPaneMessage, x, y, kMessageInk, text);
}

void PrintFirePanel(int x, int y, const char* text) {
  PrintOnPane(kPaneTopLine, x, y, kFirePanelInk, text);
}

void ClearFirePanel() {
  if (gPane[kPaneTopLine] != nullptr) gfx8::Fill(gPane[kPaneTopLine], kFirePanelColour);
}

void ClearMessages() {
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
  gBattleMessageHook = nullptr;
  gClearBattleMessagesHook = nullptr;
  gBattleScreenHooks = BattleScreenHooks{};
}
