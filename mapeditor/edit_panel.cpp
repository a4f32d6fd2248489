// The MAP EDIT screen's button panel in its three layouts: tool pages 0 and 1 with the text
// buttons, and selection mode.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/forces/screen_kit.hpp"
#include "game/forces/unit_panel.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/mapgen/map_passes.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/overview_map.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "mapeditor/edit_screen.hpp"
#include "mapeditor/map_state.hpp"
#include "mapeditor/selection.hpp"
#include "platform/gfx8/buffers.hpp"

namespace {

constexpr int kSelectionX = 25, kSelectionWidth = 76;

// Page mode's text buttons, one slot each, placed by the panel's layout; a slot stays empty when
// its button is not drawn.
struct PageTextButton {
  int id;
  const char* label;
  int key;
  const char* help;
};
constexpr PageTextButton kPageTextButtons[] = {
    {333, "Help", '?', "Goto the Help Screen [?]\n"},
    {334, "Snapshot", ':', "Save map to undo buffer  [:]"},
    {337, "Restore", '@', "Restore User Snapshot of the map [@]"},
    {335, "Undo", '{', "Restore map from undo buffer [{]"},
    {336, "Redo", '}', "Restore map from undo buffer (in opposite direction) [}]"},
    {338, "Load Map", 'l', "Load a custom map [L]"},
    {345, "Select", 'z', "Start marking a selection area to cut or copy [Z]"},
    {349, "Paste", ']', "Paste at current X,Y [ ] ]"},
    {350, "Clr Cursor", ' ', "Clear Cursor Placement (Select Only) [SPACE]"},
    {351, "-DAMAGE", '!', "Remove ALL damage from MAP [!]"},
    {354, "Map Gen", '\\', "Go Directly to the Map Generator [\\]"},
    {348, "Rnd Map", '=', "Generate a Random Map using the current Map Loc Code [=]"},
    {347, "Map Loc", ',', "Set Map Location Code, or use Map Generator [,]"},
    {346, "QuickSave", '~', "Quick save to Auto-Save Slot 999 [~]"},
};

// RedrawMapEditPanel and AddTextButtons both pass this list, so the panel and its cells are laid
// out from the same labels in the same table order.
std::vector<const char*> PageTextLabels() {
  std::vector<const char*> labels;
  for (const PageTextButton& b : kPageTextButtons) labels.push_back(b.label);
  return labels;
}

// Cell i belongs to table row i, so a layout that returns a different number of cells adds no text
// button at all rather than putting labels in the wrong places.
void AddTextButtons() {
  const std::vector<PanelCell> cells = MapEditTextCellsNow(PageTextLabels());
  if (cells.size() != std::size(kPageTextButtons)) return;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const PageTextButton& b = kPageTextButtons[i];
    // Restore needs a snapshot to go back to, and Paste needs one COPY or CUT made in this run.
    if (b.id == 337 && gSnapshotTaken != 1) continue;
    if (b.id == 349 && gCopyMade != 1) continue;
    AddMapEditTextButton(b.id, cells[i], b.label, b.key, b.help);
  }
}

// A text button of selection mode at its row.
struct TextButton {
  int y, id;
  const char* label;
  int key;
  const char* help;
};

void AddSelectionButtons() {
  static const TextButton kButtons[] = {
      {80, 339, "Mark", 'a', "Reset Anchor hex marker [A]"},
      {100, 340, "Set", 's', "Select opposite corner of selection zone [S]"},
      {120, 341, "Stop", 'q', "Quit Selecting a zone [Q]"},
      {160, 342, "COPY", 'c', "COPY selection to the paste buffer [C]"},
      {180, 343, "CUT", 'v', "CUT selection to the paste buffer [V]"},
      {220, 352, "ZAP", 'z', "Clear ALL Terrain from selection [Z]"},
      {240, 353, "-DAMAGE", 'p', "Clear all DAMAGE from selection [P]"},
      {400, 344, "ALL", 'q', "Select the entire Map [U]"},
  };
  const int height = MapEditTextButtonHeight();
  // ALL keeps above the overview box on a short panel.
  const int lastY = MapEditPanelBottom() - height - 1;
  for (const TextButton& b : kButtons) {
    // COPY, CUT, ZAP and -DAMAGE act on a finished rectangle, so they appear only after
    // SetSelectionCorner or SelectWholeMap has marked one.
    const bool zoneOnly = b.id == 342 || b.id == 343 || b.id == 352 || b.id == 353;
    if (zoneOnly && gSelection.ZoneMarked != 1) continue;
    // With a panel bottom of 400 and a button height of 20, lastY is 379: ALL moves up from 400 to
    // 379, while ZAP stays at 220.
    AddMapEditTextButton(b.id, {kSelectionX, std::min(b.y, lastY), kSelectionWidth}, b.label, b.key,
                         b.help);
  }
}

void FillMessagePane(int colour) {
  gfx8::Fill(gPane[kPaneMessage], colour);
  gTextBackground = -1;
}

}  // namespace

// Builds the panel from nothing for the mode that AnchorSet picks, and then takes back the redraw
// requests. RunMapEditPass calls it at the start of a pass while Dirty or FullRedraw is 1, so code
// that changes what the panel shows has to set one of them.
void RedrawMapEditPanel(MapEditState& s) {
  OpenMapEditPanel(PageTextLabels());
  // A request for one wipe of the side pane. It has to be met before the head and the buttons are
  // drawn, or the fill would cover them.
  if (s.ClearPanel == 1) {
    gfx8::Fill(gPane[kPaneSide], 0);
    s.ClearPanel = 0;
  }
  DrawMapEditPanelHead();
  // An anchor alone switches to selection mode; the rectangle need not be complete. ResetSelection
  // clears AnchorSet and so brings the tool pages back.
  if (gSelection.AnchorSet == 1) {
    AddSelectionButtons();
    FillMessagePane(0);
    UpdateScreenWith(kPaneMessage);
    DrawTurnStatusLine();
    DrawOverviewMap(2, 1);
    gCurPane = kPaneMessage;
  } else {
    AddMapEditPageButtons(s);
    AddTextButtons();
    DrawOverviewMap(2, 1);
    // FullRedraw is still needed here to tell the tool line how much to print, which is why it is
    // cleared only at the end.
    PrintMapEditToolLine(s, s.FullRedraw == 1);
  }
  s.CursorX = gMapCursorX;
  s.CursorY = gMapCursorY;
  UpdateScreenWith(kPaneScreen);
  // From here the following passes skip the panel until one of the two flags is set again.
  s.Dirty = 0;
  s.FullRedraw = 0;
}
