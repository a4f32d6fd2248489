// The MAP EDIT screen's loop: entry, one pass (panel, poll, automatic save, command, map input),
// and exit.
#include "mapeditor/edit_screen.hpp"

#include <cctype>

#include "game/data/battle_regions.hpp"
#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/rules/unit_selection.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/overview_map.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "mapeditor/map_state.hpp"
#include "mapeditor/selection.hpp"
#include "platform/clock/clock.hpp"
#include "platform/gfx8/buffers.hpp"
#include "platform/sal/sal.hpp"

std::uint8_t gCopyMade = 0;

namespace {

// True while at least one arrow key still has scroll steps to run; RunMapEditPass starts no
// command during that time.
bool ArrowPending() {
  for (std::int32_t count : gArrowCount) {
    if (count > 0) return true;
  }
  return false;
}

// Map input after every command: scrolling, the direct keys, the overview and the picks.
void HandleMapInput(MapEditState& s, int& id) {
  // Dirty works as a latch through this function: the first step that moves the view sets it, and
  // the later steps test it and stand back.
  if (s.Dirty == 0 && ScrollMapFromInput()) {
    s.Dirty = 1;
    id = -1;
    gLastKey = 0;
  }
  if (id == -1 && s.Dirty == 0 && gLastKey != 0) {
    const int key = std::tolower(gLastKey);
    // Enter acts as a left click on the hex under the map cursor. Clearing UseMousePick makes the
    // test below read the button flag just set, instead of picking the hex under the mouse.
    if (key == 13) {
      gLastKey = 0;
      gMouseButtons[0] = 1;
      s.UseMousePick = 0;
    } else if (RunDirectKey(s, key)) {
      gLastKey = 0;
    }
  }
  if (s.Dirty == 0) {
    if (ScrollMapFromInput()) {
      s.Dirty = 1;
      RedrawMap(1, 2);
    }
    s.LineStartX = gMapCursorX;
    s.LineStartY = gMapCursorY;
  }
  if (s.Dirty == 0 && HandleOverviewClick(2, 1)) {
    gMouseButtons[0] = 0;
    s.Dirty = 1;
  }
  // After a scroll, an overview jump or a command that set Dirty, no tool is applied; the next
  // pass redraws the panel first.
  if (s.Dirty != 0) return;
  const bool left = s.UseMousePick == 1 ? PickHexAtLeftClick() : gMouseButtons[0] != 0;
  if (left) {
    ApplyToolLeft(s);
    return;
  }
  // Reached only without a left click, so the left button wins when both are down.
  const bool right = s.UseMousePick == 1 ? PickHexAtRightClick(-1) : gMouseButtons[1] != 0;
  if (right) ApplyToolRight(s);
}

}  // namespace

void RestoreSavedModifiers(const MapEditState& s) {
  PutModifiersBack(s.Saved);
}

void SaveModifiersBack(MapEditState& s) {
  TakeModifiers(s.Saved);
}

void EnterMapEditScreen(MapEditState& s) {
  s.LastAutoSave = clocks::Current().Milliseconds();
  s.Saved = gSavedModifiers;
  ResetSelection();
  OpenMapEditView(s);
  const ScreenAreaRec r = gPaneRect[kPaneTopLine];
  SetMainTextPane(r.x0, r.y0, r.x1, r.y1);
  ClearButtonHelp();
  RedrawMap(1, gActiveSide);
  gMapHoverOutput = 1;
  s.Page = 0;
  s.FullRedraw = 0;
  SetEditorBaseKind();
  gShowMapLabels = 1;
  // Stores the map as it was on entry, so the first Undo has a copy to return to.
  PushUndoState();
}

void LeaveMapEditScreen(MapEditState&) {
  ResetSelection();
  RestoreMapEditLayout();
  gfx8::Fill(gPane[kPaneSide], 0);
  gTextBackground = 0;
  ClearMouseClicks();
  ClearHexShading();
  CloseMenu(&gScreenMenu);
  ClearMenuList();
  DrawTiledBackground(0);
}

bool RunMapEditPass(MapEditState& s) {
  s.UseMousePick = 1;
  if (s.Dirty == 1 || s.FullRedraw == 1) RedrawMapEditPanel(s);
  int id = -1;
  // The overview is asked before the menu. Its click is cleared so that HandleMapInput does not
  // also paint with it, and id 0 keeps the direct keys out of this pass.
  if (HandleOverviewClick(2, 1)) {
    gMouseButtons[0] = 0;
    s.Dirty = 1;
    DrawOverviewMap(2, 1);
    UpdateScreenWith(1);
    UpdateScreenWith(0);
    id = 0;
  } else {
    id = PollMenuInput(1);
  }
  SetFont(gStdFont);
  gTextColours[0][kTextInkEntry] = 10;
  UpdateHoverHelp(15, 1);
  s.CursorX = gMapCursorX;
  s.CursorY = gMapCursorY;
  const std::uint32_t now = clocks::Current().Milliseconds();
  // A pass that already carries a command puts the save off to a later one. The unsigned
  // difference survives a wrap of the counter: from 4294967000 to 299704 it gives 300000, which is
  // due.
  if (id <= 1 && now - s.LastAutoSave >= kAutoSaveMs) {
    id = 346;
    s.LastAutoSave = now;
  }
  if (id >= 2 && id != kEscapeButtonId && !ArrowPending()) {
    // The shared tools see the id first; the editor's own commands get only what RunToolButton
    // declines.
    if (!RunToolButton(s, id)) RunEditorCommand(s, id);
  }
  HandleMapInput(s, id);
  DrawOverviewMap(2, 1);
  PresentScreen();
  return s.Quit == 0 && id != kEscapeButtonId;
}

void RunEditorMapEditScreen() {
  MapEditState s;
  EnterMapEditScreen(s);
  for (;;) {
    sal::SalPumpStep();
    sal::SalIdle(5);
    // The pass runs before SalIsUp is tested, and both ways out lead through LeaveMapEditScreen,
    // which puts the layout back.
    if (!RunMapEditPass(s) || !sal::SalIsUp()) break;
  }
  LeaveMapEditScreen(s);
}
