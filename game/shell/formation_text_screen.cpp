// The formation text viewer of the purchase screens.
#include <cstdio>

#include "game/data/button_help.hpp"
#include "game/data/memory_pool.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/paged_text.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/text_pager.hpp"
#include "platform/clock/clock.hpp"
#include "platform/sal/sal.hpp"

using namespace paged_text;

namespace {

void DrawFormationText(int nation, int formation, Pager& p) {
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);
  OpenViewerScreen("BIGLCD7.SHP", 100);
  SetFont(gStdFont);
  Ink(10);
  char path[64];
  // Both numbers are padded to three digits: nation 2 with formation 15 reads ft002015.txt.
  std::snprintf(path, sizeof path, "game data/text/ft%-.3d%-.3d.txt", nation, formation);
  ShowPage(p, path, cx + 40, cy + 40, cx + 430, cy + 430);
  gCurPane = kPaneScreen;
  SetFont(gFontV1);
  AddPagingButton(kExit, 450, 40, 8, "EXIT", "Exit the formation information screen");
  // ShowPage has to run before this, because HasMore looks at the p.next it stored.
  if (HasMore(p)) AddPagingButton(kMore, 450, 75, 8, "MORE", kMoreHelp);
  if (p.start > 0) {
    AddPagingButton(kBeginning, 450, 110, 8, "BEGINNING", kBeginningHelp);
    AddPagingButton(kPrevious, 450, 145, 8, "PREVIOUS", kPreviousHelp);
  }
  UpdateScreenWith(kPaneScreen);
}

}  // namespace

// Runs its own loop until EXIT is pressed or the platform layer is down. The page is drawn on the
// first pass and after a paging button; other passes only poll, update the hover line and present.
void ShowFormationText(int nation, int formation) {
  ClearMenuList();
  ClearMouseClicks();
  ClearButtonHelp();
  Pager p;
  bool redraw = true;
  for (;;) {
    sal::SalPumpStep();
    sal::SalIdle(5);
    if (redraw) {
      DrawFormationText(nation, formation, p);
      redraw = false;
    }
    // Drawing the page leaves the button font selected, so the standard font is set again before
    // the menu is polled.
    SetFont(gStdFont);
    const int id = PollMenuInput(1);
    UpdateHoverHelp(0, 0);
    if (id == kExit || !sal::SalIsUp()) break;
    if (Page(p, id)) redraw = true;
    PresentScreen();
  }
  EndViewer();
}
