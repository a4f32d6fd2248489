/*
 * Lists the active side's units in a column, as plain text or as buttons on the shared screen
 * menu. DrawUnitListPanel starts at first_unit and follows SelectNextUnit until the chain comes
 * round or the column is full, then adds the paging buttons. A button's id is kUnitLineButton plus
 * the unit number, which lets a click be traced back to its unit. The two screen flags choose the
 * background and whether select help is set.
 */
#include "game/forces/unit_list_panel.hpp"

#include <algorithm>
#include <cstdio>

#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/rules/unit_selection.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"

std::uint8_t gFormationScreenActive = 0;
std::uint8_t gChangeUnitActive = 0;

namespace {

constexpr int kLineX = 478;
constexpr int kFirstLineY = 45;  // below the total
constexpr int kLineHeight = 7;   // the least a line takes; a taller font takes its own height
constexpr int kFormationGap = 3;
constexpr int kLastLineY = 430;

bool ListedPlainly(int unit) {
  // Outside a campaign each unit counts as plain; in one, units that are not core get an "s"
  // before the ">".
  return gCamp == 0 || gUnit[unit].CoreUnit == 1;
}

}  // namespace

const char* UnitListLabel(int unit) {
  // The next call overwrites this buffer, so a caller must use or copy the label before asking for
  // another.
  static char label[16];
  if (unit < 0 || unit >= kMaxUnits) return "";
  const bool carried_over = gCamp != 0 && gUnit[unit].MarkByte == 1;
  std::snprintf(label, sizeof label, "%s%s", FormatFormationLetters(gUnit[unit].FormationIndex),
                carried_over ? "c" : "");
  return label;
}

int DrawUnitListPanel(int draw_background, int first_unit, int clickable, int paging,
                      int selected) {
  if (draw_background == 1) {
    // The formation screen's flag is tested first and wins if both are set.
    DrawBackgroundShape(gFormationScreenActive == 1 ? "BIGLCD8.SHP"
                        : gChangeUnitActive == 1    ? "BIGLCD4.SHP"
                                                    : "BIGLCD8B.SHP");
  }
  const int side = gActiveSide;
  gCurPane = kPaneScreen;
  gTextBackground = -1;
  gTextColours[0][kTextInkEntry] = 118;
  PrintAt(474, 35, "UNIT LIST  Cost %u\n", static_cast<unsigned>(gSpent));
  gTextColours[0][kTextInkEntry] = 13;
  const int side_first = FindFirstUnitOfSide(side);
  int x = first_unit;
  int last = -1;
  int y = kFirstLineY;
  bool stopped_early = false;
  // The step count bounds the walk even if the chain never returns to a known unit. A first_unit
  // outside the table skips the loop, and the result is -1.
  for (int steps = 0; steps < kMaxUnits && x >= 0 && x < kMaxUnits; ++steps) {
    const UnitRec& u = gUnit[x];
    if (u.InPlay != 0 && u.Side == side) {
      // `last` is still the previously listed unit here, so the gap falls between formations and
      // not above the first line.
      if (last >= 0 && gUnit[last].FormationIndex != u.FormationIndex) y += kFormationGap;
      last = x;
      char text[64];
      const char* label = UnitListLabel(x);
      std::snprintf(text, sizeof text, ListedPlainly(x) ? "%s>  %.15s" : "%ss> %.15s", label,
                    u.Name);
      int height = kLineHeight;
      // In delete mode formation 0 stays plain text, so it offers no delete button.
      if (clickable == 0 || (selected == -1 && u.FormationIndex == 0)) {
        PrintAt(kLineX, y, "%s\n", text);
        height = std::max(height, FontLineHeightOf(gCurFont));
      } else {
        const int id = kUnitLineButton + x;
        AddMenuTextAt(id, kLineX, y, &gScreenMenu, "%s", text);
        // Lines follow one another: a click lands on one line only.
        if (const ButtonRec* b = FindButton(&gScreenMenu, id)) {
          height = std::max(height, b->y1 - b->y0);
        }
        if (selected == x) {
          SetButtonState(&gScreenMenu, id, 2);
          SetButtonMark(&gScreenMenu, id, 1);
        }
        if (selected == -1) {
          SetButtonHelp(static_cast<std::int16_t>(id), "Delete formation %s", label);
        } else if (gChangeUnitActive != 1) {
          SetButtonHelp(static_cast<std::int16_t>(id), "Select this unit %s", label);
        }
      }
      y += height;
      // Tested after drawing, so the line that crosses the limit is still shown. With 7-high lines
      // and no gaps, the 56th takes y to 45 + 392 = 437 and ends the page.
      if (y > kLastLineY) {
        stopped_early = true;
        break;
      }
    }
    const int next = SelectNextUnit(x, side, 1);
    // Stops when the chain has wrapped to the side's first unit or yields no new one; otherwise
    // units would be listed twice.
    if (next == last || next == side_first || next == x) break;
    x = next;
  }
  if (paging == 1) {
    const bool previous = first_unit != side_first;
    if (previous) {
      AddMenuTextAt(kPreviousUnitsButton, 550, 440, &gScreenMenu, "%s", "Previous");
      SetButtonHelp(kPreviousUnitsButton, "Previous units");
    }
    // "Next" and "First Unit" share one position, so at most one is added: "Next" after a full
    // column, "First Unit" at the end of a later page.
    if (stopped_early) {
      AddMenuTextAt(kNextUnitsButton, 460, 440, &gScreenMenu, "%s", "Next");
      SetButtonHelp(kNextUnitsButton, "Next units");
    } else if (previous) {
      AddMenuTextAt(kFirstUnitButton, 460, 440, &gScreenMenu, "%s", "First Unit");
      SetButtonHelp(kFirstUnitButton, "Go to first unit");
    }
  }
  // The ink was changed above, so the default colours are put back for whatever prints next.
  SetDefaultTextColours();
  return last;
}
