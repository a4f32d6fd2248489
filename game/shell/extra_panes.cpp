/*
 * Hands out spare panes, keeps the hover line on the top text pane up to date, and shows blocking
 * pop-ups on a spare pane. A screen loop calls UpdateHoverHelp: it looks for a button under the
 * mouse and prints its help, and only when no button help is showing does it describe the unit or
 * hex under the mouse. gHoverButton, gHoverUnit and the hover hex remember what was described
 * last, so the line is redrawn on a change only; setting them to -1 forces a fresh description.
 * Drawing text switches gCurPane for a moment and then puts it back.
 */
#include "game/shell/extra_panes.hpp"

#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/startup.hpp"
#include "game/shell/waits.hpp"

HoverServices gHoverServices;
std::uint8_t gMapHoverOutput = 0;
std::int16_t gHoverUnit = -1;

namespace {

// Panes below this number are fixed ones; OpenExtraPane does not hand them out and CloseExtraPane
// refuses them.
constexpr int kFirstExtraPane = 10;
bool g_taken[kPaneCount] = {};
// The mouse position handled last; -1 makes the next UpdateHoverHelp run although the mouse stands
// still.
int g_lastMouseX = -1, g_lastMouseY = -1;

// The id of the first non-label button under the mouse in the active menus, or 0.
int ButtonUnderMouse() {
  for (MenuRec* m = gMenuList; m != nullptr; m = m->next) {
    // Button rectangles are relative to their menu's pane, so the pane's corner is taken off the
    // mouse position first. A pane number out of range falls back to pane 0.
    const ScreenAreaRec& area = gPaneRect[m->pane >= 0 && m->pane < kPaneCount ? m->pane : 0];
    const int x = gMouseX - area.x0, y = gMouseY - area.y0;
    for (ButtonRec* b = m->first; b != nullptr; b = b->next) {
      if (b->state != kButtonLabel && x >= b->x0 && x < b->x1 && y >= b->y0 && y < b->y1) {
        return b->id;
      }
    }
  }
  return 0;
}

// The unit on the hex whose stack slice holds the height percentage: in play, and not hidden or
// of the current side; -1 none.
int UnitAtHexPart(int x, int y, int part) {
  const int units = gUnitCount < kMaxUnits ? gUnitCount : kMaxUnits;
  for (int unit = 0; unit < units; ++unit) {
    const LocRec& loc = gLoc[unit];
    if (gUnit[unit].InPlay == 0 || loc.X != x || loc.Y != y) continue;
    // A hidden unit of another side is passed over, so its slice reads as if no unit stood there.
    if (loc.Hidden != 0 && loc.Owner != gActiveSide) continue;
    const int count = loc.StackCount > 0 ? loc.StackCount : 1;
    // The hex height is shared out in equal slices without gaps: with StackCount 3 the places 0, 1
    // and 2 hold the percentages 0..32, 33..65 and 66..99. A count of zero or less was raised to 1
    // above, which also keeps the division valid.
    if (part >= loc.StackPlace * 100 / count && part < (loc.StackPlace * 100 + 100) / count) {
      return unit;
    }
  }
  return -1;
}

void PrintHexLines(int x, int y) {
  const BlockRec& hex = gBlock[x][y];
  PrintAtCursor("Hex %d,%d  ", x, y);
  PrintAtCursor("Height %d/%d/(%d)  Density %d  ", hex.GroundHeight, hex.ObstacleHeight,
                hex.GroundHeight + hex.ObstacleHeight, hex.Density);
  if (gHoverServices.PrintHexTerrain != nullptr) gHoverServices.PrintHexTerrain(x, y);
}

// The picture stored for a list button and, with the hover box on, its unit type's weapons sheet
// in pane 6 at the box position.
void ShowButtonPicture(int id) {
  // List buttons start at id 2, so id 2 reads entry 0. The caller lets through ids 2..1000 only,
  // which keeps the index within 0..998.
  const int index = id - 2;
  if (gButtonPicture[index] != 0) ShowHoverPicture(gButtonPicture[index]);
  if (gHoverBoxOn != 0 && gHoverServices.ShowUnitWeapons != nullptr) {
    std::int32_t cx = 0, cy = 0;
    GetCentringOffsets(&cx, &cy);
    DefinePane(kPanePicture, gHoverBoxX + cx, gHoverBoxY + cy, gHoverBoxX + cx + 220,
               gHoverBoxY + cy + 320);
    // The sheet is printed on a cleared box, not over the sheet of the button hovered before.
    gfx8::Fill(gPane[kPanePicture], 0);
    gHoverServices.ShowUnitWeapons(kPanePicture, gButtonUnitType[index]);
  }
}

// The map part of the hover line: the unit or the hex under the mouse.
void UpdateMapHover(int colour) {
  int x = -1, y = -1, part = 0;
  if (!ScreenPointToHex(kPaneMap, gMouseX, gMouseY, &x, &y, &part)) {
    // Leaving the map clears the hovered unit and the cursor.
    gHoverUnit = -1;
    gHoverHexX = gHoverHexY = -1;
    SetMouseCursor(nullptr, 0);
    return;
  }
  const int unit = UnitAtHexPart(x, y, part);
  const int saved = gCurPane;
  PaneHandle pane = gPane[kPaneTopLine];
  if (unit < 0) {
    // Coming off a unit redraws the line even on the same hex.
    const bool leftUnit = gHoverUnit >= 0;
    gHoverUnit = -1;
    if (leftUnit) {
      SetMouseCursor(nullptr, 0);
      if (gMapHoverOutput == 0) gfx8::Fill(pane, colour);
    }
    // With hex output on, the line is printed once per hex, not at each mouse step within it.
    if (gMapHoverOutput != 0 && (leftUnit || x != gHoverHexX || y != gHoverHexY)) {
      gHoverHexX = x;
      gHoverHexY = y;
      gfx8::Fill(pane, colour);
      gCurPane = kPaneTopLine;
      gTextBackground = -1;
      SetTextCursor(0, 0);
      PrintHexLines(x, y);
      gCurPane = saved;
      const bool gunsight =
          gHoverServices.GunsightOnHex != nullptr && gHoverServices.GunsightOnHex(x, y);
      SetMouseCursor(nullptr, gunsight ? 1 : 0);
    }
    return;
  }
  // Still on the same unit: the line and the cursor are already right.
  if (unit == gHoverUnit) return;
  gHoverUnit = static_cast<std::int16_t>(unit);
  gHoverHexX = x;
  gHoverHexY = y;
  const UnitRec& u = gUnit[unit];
  // A unit of another side gets no text unless all objects are shown; the line then stays as it
  // was, and only the gunsight below is decided anew.
  if (u.Side == gActiveSide || gShowAllObjects != 0) {
    gfx8::Fill(pane, colour);
    gCurPane = kPaneTopLine;
    gTextBackground = -1;
    SetTextCursor(0, 0);
    PrintAtCursor("%s%d>  ", FormatFormationLetters(u.FormationIndex), u.FormationPlace);
    PrintAtCursor("%-15.15s  %s", u.Name, FormatUnitStatus(unit, true));
    PrintHexLines(x, y);
    gCurPane = saved;
  }
  const bool gunsight =
      gHoverServices.GunsightOnUnit != nullptr && gHoverServices.GunsightOnUnit(unit);
  SetMouseCursor(nullptr, gunsight ? 1 : 0);
}

}  // namespace

void SetMainTextPane(int x0, int y0, int x1, int y1) {
  DefinePane(kPaneTopLine, x0, y0, x1, y1);
}

int OpenExtraPane(int x0, int y0, int x1, int y1) {
  // The lowest free slot is taken, and it stays taken until CloseExtraPane gives it back.
  for (int slot = kFirstExtraPane; slot < kPaneCount; ++slot) {
    if (!g_taken[slot]) {
      g_taken[slot] = true;
      DefinePane(slot, x0, y0, x1, y1);
      return slot;
    }
  }
  return -1;
}

// Works on taken and free slots alike, as ResetExtraPanes runs it over the whole extra range.
// Handle and rectangle are cleared along with the mark, so no stale pane is left behind in the
// slot.
void CloseExtraPane(int slot) {
  if (slot < kFirstExtraPane || slot >= kPaneCount) return;
  gfx8::DestroyPane(gPane[slot]);
  gPane[slot] = nullptr;
  gPaneRect[slot] = {};
  g_taken[slot] = false;
}

void ResetExtraPanes() {
  for (int slot = kFirstExtraPane; slot < kPaneCount; ++slot) CloseExtraPane(slot);
  g_lastMouseX = g_lastMouseY = -1;
}

int UpdateHoverHelp(int colour, int mapFlag) {
  if (gMouseX == g_lastMouseX && gMouseY == g_lastMouseY) return 0;
  g_lastMouseX = gMouseX;
  g_lastMouseY = gMouseY;
  const int id = ButtonUnderMouse();
  const char* help = id != 0 ? FindButtonHelp(static_cast<std::int16_t>(id)) : nullptr;
  PaneHandle pane = gPane[kPaneTopLine];
  // A button without help text counts as no button here, so the old help is cleared and the map
  // part may still run.
  if (help != nullptr && help[0] != 0) {
    if (gHoverButton != id) {
      gfx8::Fill(pane, colour);
      const int saved = gCurPane;
      gCurPane = kPaneTopLine;
      gTextBackground = -1;
      PrintAt(0, 0, "%s", help);
      gCurPane = saved;
      gHoverButton = static_cast<std::int16_t>(id);
      if (gHoverPictureOn != 0 && id >= 2 && id <= 1000) ShowButtonPicture(id);
    }
  } else if (gHoverButton != -1) {
    gfx8::Fill(pane, colour);
    gHoverButton = -1;
    // The map line is drawn again when the mouse comes back to the map.
    gHoverUnit = -1;
    gHoverHexX = gHoverHexY = -1;
  }
  // Runs after the button part, which has just reset the hover unit and hex if a help text was
  // cleared; the map line is therefore redrawn in this same call.
  if (mapFlag != 0 && gHoverButton == -1) UpdateMapHover(colour);
  return 0;
}

void RefreshHoverHelp() {
  g_lastMouseX = g_lastMouseY = -1;
  gHoverUnit = -1;
  gHoverHexX = gHoverHexY = -1;
}

void ClearHoverLine(int colour) {
  ClearButtonHelp();
  if (gPane[kPaneTopLine] != nullptr) gfx8::Fill(gPane[kPaneTopLine], colour);
}

// Blocks until the wait ends, then gives the pane back. A timeout of zero or less waits without a
// limit.
bool ShowPopUp(int x0, int y0, int x1, int y1, const char* text, int timeoutMs) {
  std::int32_t cx = 0, cy = 0;
  GetCentringOffsets(&cx, &cy);
  const int slot = OpenExtraPane(cx + x0, cy + y0, cx + x1, cy + y1);
  if (slot < 0) return false;
  gfx8::Fill(gPane[slot], 15);
  PaneHandle screen = gPane[kPaneScreen];
  // The frame is drawn in the screen pane with plain design coordinates, whereas the extra pane
  // was opened with the centring offsets added.
  gfx8::DrawLine(screen, x0, y0, x0, y1, 0, 14);
  gfx8::DrawLine(screen, x0, y0, x1, y0, 0, 14);
  gfx8::DrawLine(screen, x1, y0, x1, y1, 0, 14);
  gfx8::DrawLine(screen, x0, y1, x1, y1, 0, 14);
  const int saved = gCurPane;
  gCurPane = slot;
  gTextBackground = -1;
  PrintCentred(0, 0, x1 - x0, y1 - y0, "%s", text);
  gCurPane = saved;
  UpdateScreen();
  if (timeoutMs > 0) {
    WaitForKeyOrTimeout(timeoutMs);
  } else {
    WaitForKeyOrClick();
  }
  CloseExtraPane(slot);
  return true;
}
