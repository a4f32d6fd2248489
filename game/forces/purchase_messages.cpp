// The pop-up messages and questions of the purchase screens.
#include <cctype>

#include "game/forces/formation_deletion.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/waits.hpp"

namespace {

// A pop-up pane with the text centred on it; -1 when no extra pane is free.
int OpenPopUp(const char* text) {
  std::int32_t cx = 0, cy = 0;
  GetCentringOffsets(&cx, &cy);
  const int pane = OpenExtraPane(cx + 190, cy + 41, cx + 450, cy + 55);
  if (pane < 0) return -1;
  gfx8::Fill(gPane[pane], 15);
  // The caller's pane and font are put back after printing, so a pop-up opened midway through
  // drawing leaves later output going to the same place.
  const int saved = gCurPane;
  const FontHandle font = gCurFont;
  SetFont(gStdFont);
  gCurPane = pane;
  gTextBackground = -1;
  PrintCentred(1, 1, 260, 12, "%s", text);
  SetFont(font);
  gCurPane = saved;
  UpdateScreenWith(kPaneScreen);
  return pane;
}

}  // namespace

bool ShowPurchasePopUp(const char* text, int wait_ms) {
  const int pane = OpenPopUp(text);
  if (pane < 0) return false;
  WaitMilliseconds(wait_ms);
  CloseExtraPane(pane);
  return true;
}

int AskPurchaseQuestion(const char* text) {
  const int pane = OpenPopUp(text);
  if (pane < 0) return -1;
  // Old clicks and the last key are dropped first, or they could answer before the player has read
  // the question.
  ClearMouseClicks();
  gLastKey = 0;
  WaitForKeyOrClick();
  const int key = gLastKey;
  CloseExtraPane(pane);
  ClearMouseClicks();
  // Case does not matter: 'y' and 'Y' give 1 and anything else 0, while -1 means that no pane was
  // free to ask in.
  return std::toupper(key) == 'Y' ? 1 : 0;
}
