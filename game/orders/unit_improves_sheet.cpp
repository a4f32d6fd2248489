// The sheet shown when a unit gains an experience step after a battle.
#include "game/data/globals.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/screen_kit.hpp"
#include "game/orders/leader_change_sheet.hpp"
#include "game/orders/sheet_box.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/message_pauses.hpp"
#include "game/shell/waits.hpp"

// Rebuilds the map under the box, prints the text and then blocks for the key or timeout and the
// message delay, so the experience pass stands still while the sheet is up.
void ShowUnitImprovesSheet(std::int16_t unit) {
  if (unit < 0 || unit >= kMaxUnits) return;
  const UnitRec& u = gUnit[unit];
  gCurPane = kPaneMap;
  if (gPane[kPaneScreen] != nullptr) gfx8::Fill(gPane[kPaneScreen], 0);
  RedrawMap(0, gActiveSide);
  gCurPane = kPaneMap;
  campaign_sheets::DrawSheetBox(160, 30, 450, 190);
  // The margin is global, so it is saved here and put back once the text lines are printed.
  const std::int16_t margin = gLeftMargin;
  gLeftMargin = 168;
  PrintAt(168, 40, "%s%d> %.15s improves\n\n", FormatFormationLetters(u.FormationIndex),
          u.FormationPlace, u.Name);
  // Icon 9 stands for the elite case, Experience 100 and up; the branches below replace it for 49
  // or less, 79 or less and 99 or less.
  int icon = 9;
  if (u.Experience <= 49) {
    PrintAtCursor("and is a green unit\n");
    icon = 6;
  } else if (u.Experience <= 79) {
    PrintAtCursor("and is an average unit\n");
    icon = 7;
  } else if (u.Experience <= 99) {
    PrintAtCursor("and is veteran unit\n");
    icon = 8;
  } else {
    PrintAtCursor("and is an elite unit\n");
  }
  PrintAtCursor("\nExperience : %d\n\n", u.Experience);
  gLeftMargin = margin;
  if (u.Status < kStatusDestroyed && u.OffMapUnit == 0) {
    // The diagram hangs from the text cursor, so it must be drawn after the last text line.
    DrawUnitArmourDiagram(168, gTextCursorY, unit, 0, 0);
  }
  const ShapeHandle shape = CurrentScreenShape();
  if (!shape.empty() && gPane[kPaneMap] != nullptr) {
    DrawShapeFrame(gPane[kPaneMap], shape, icon, 380, 40);
  }
  UpdateScreenWith(kPaneScreen);
  WaitForKeyOrTimeout(1000);
  WaitScaledMessageDelay(500);
}
