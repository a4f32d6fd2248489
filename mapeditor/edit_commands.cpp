// The MAP EDIT screen's editor commands: selection mode and the clipboard, undo, redo and the user
// snapshot, loading and saving maps, the quick save, and the three ways to a new map.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "game/data/battle_regions.hpp"
#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/save_container.hpp"
#include "game/orders/map_editor/generator_screen.hpp"
#include "game/rules/unit_selection.hpp"
#include "game/shell/help_screens.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/overview_map.hpp"
#include "game/shell/palette_cycling.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/prompts.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/slot_lists.hpp"
#include "game/shell/startup.hpp"
#include "game/shell/waits.hpp"
#include "mapeditor/edit_screen.hpp"
#include "mapeditor/map_state.hpp"
#include "mapeditor/selection.hpp"
#include "platform/gfx8/buffers.hpp"

namespace {

// The map's tables, in file order: gTerrain, gRiver, gRoad, gPaved, gField, gSmoke, gBlock,
// gBeach, gLoc, gWideRiver, gEdge, gTerId, gMaxX, gMaxY, 47 (no row), gRecChannel, gMapText.
const BlockList kQuickSaveBlocks = {2, 3, 4, 5, 6, 7, 8, 16, 17, 20, 28, 29, 38, 39, 47, 48, 54};

void ShowMessage(const char* text, int ms) {
  gLeftMargin = 1;
  ShowEditorMessage(text, 3, 3, 12, ms);
}

void ClearMessagePaneNow() {
  gfx8::Fill(gPane[kPaneMessage], 0);
  UpdateScreen();
}

// ZAP and the two -DAMAGE commands: only y goes on.
void ConfirmSelectionChange(MapEditState& s, const char* question, void (*change)()) {
  if (AskEditorKey(question, 3, 3, 12) != 'y') return;
  ChangeMapWithUndo(change);
  ClearHexShading();
  ResetSelection();
  s.ClearPanel = 1;
}

void Paste() {
  ClearHexShading();
  if (IsOnMap(gMapCursorX, gMapCursorY)) gBlock[gMapCursorX][gMapCursorY].Shade = 1;
  CentreMapOn(gMapCursorX, gMapCursorY, 1, 2);
  if (AskEditorKey("Paste here? [Y/N]", 2, 2, 0) == 'y') {
    ChangeMapWithUndo([] { PasteAt(gMapCursorX, gMapCursorY); });
    KeepCursorWellInView();
    RequestOverviewRedraw();
  }
  gfx8::Fill(gPane[kPaneMessage], 0);
  ClearHexShading();
}

void ShowRegionMessage() {
  char text[128];
  FormatRegionMessage(text, sizeof text, "using");
  ShowMessage(text, 0);
}

void RunGeneratorScreen(MapEditState& s) {
  RestoreSavedModifiers(s);
  RunMapGeneratorScreen();
  SaveModifiersBack(s);
}

void MapLocation(MapEditState& s) {
  char prompt[80];
  std::snprintf(prompt, sizeof prompt,
                "Enter map region (0..%d) or 500 for the Map Generator: ", 250);
  gLastKey = 0;
  ChangeMapWithUndo([&] {
    const std::int16_t n = PromptNumber(kPaneMessage, prompt);
    if (n == 500) {
      RunGeneratorScreen(s);
      return;
    }
    if (n < 0) {
      ClearMessagePaneNow();
      return;
    }
    gScenario.RegionId = n > 250 ? 250 : n;
    gSettlementSize = 0;
    ShowRegionMessage();
    GenerateMapForRegion(1);
    gShowMapLabels = 1;
    WaitMilliseconds(2000);
    ClearMessagePaneNow();
  });
}

void RandomMap(MapEditState& s) {
  ChangeMapWithUndo([&] {
    ShowRegionMessage();
    RestoreSavedModifiers(s);
    GenerateMapForRegion(1);
    PutObjectivesOffMap();
  });
  gShowMapLabels = 1;
  WaitMilliseconds(1000);
  ClearMessagePaneNow();
}

void LoadMap() {
  StopPaletteCycling();
  if (RunMapLoadList()) {
    RequestOverviewRedraw();
    gShowMapLabels = 1;
    gSettlementSize = 0;
  }
}

}  // namespace

const std::int32_t* QuickSaveBlockIds() {
  return kQuickSaveBlocks.data();
}

void QuickSaveMap(MapEditState& s) {
  SetMouseCursor(nullptr, 2);
  ShowEditorMessage("AUTO Saved Map to save slot 999...", 2, 2, 12, 1000);
  std::snprintf(gMapComment, sizeof gMapComment, "AUTO-SAVE MAP %d", kQuickSaveSlot);
  const bool commented = WriteMapComment(kQuickSaveSlot);
  const bool saved = SaveGameFile(3, kQuickSaveSlot, 0, &kQuickSaveBlocks);
  // The save makes a missing "maps" folder, into which the comment could not go before it.
  if (saved && !commented) WriteMapComment(kQuickSaveSlot);
  if (!saved) {
    ShowEditorMessage(" *** AUTO Save to map save slot 999 - FAILED !! *** ", 2, 2, 15, 5000);
  }
  s.Dirty = 1;
  SetMouseCursor(nullptr, 0);
}

bool RunEditorCommand(MapEditState& s, int id) {
  switch (id) {
    case 26:
      s.Quit = 1;
      break;
    case 333:
      StopPaletteCycling();
      ShowHelp(4);
      ClearMainPane(0);
      StartPaletteCycling();
      break;
    case 334:
      SaveUserSnapshot();
      break;
    case 337:
      RestoreUserSnapshot();
      break;
    case 335:
      UndoMapEdit();
      break;
    case 336:
      RedoMapEdit();
      break;
    case 338:
      LoadMap();
      break;
    case 33:
      RunMapSaveList();
      KeepCursorWellInView();
      break;
    case 346:
      QuickSaveMap(s);
      break;
    case 345:
      s.Tool = 6;
      ResetSelection();
      gSelection.AnchorSet = 1;
      gSelection.ZoneMarked = 0;
      s.ClearPanel = 1;
      break;
    case 339:
      s.Tool = 6;
      ResetSelection();
      SetSelectionAnchor();
      break;
    case 340:
      s.Tool = 6;
      SetSelectionCorner();
      break;
    case 341:
      s.Tool = 6;
      ResetSelection();
      SetSelectionCorner();
      s.ClearPanel = 1;
      break;
    case 344:
      s.Tool = 6;
      SelectWholeMap();
      break;
    case 342:
      s.Tool = 6;
      CopySelection(0);
      ResetSelection();
      gCopyMade = 1;
      s.ClearPanel = 1;
      break;
    case 343:
      // A cut changes the map, so it can be undone like every other change.
      s.Tool = 6;
      ChangeMapWithUndo([] { CopySelection(1); });
      ResetSelection();
      gCopyMade = 1;
      s.ClearPanel = 1;
      break;
    case 352:
      ConfirmSelectionChange(s, "CLEAR All terrain from the selection [Y/N]?\n",
                             ClearTerrainInSelection);
      break;
    case 353:
      ConfirmSelectionChange(s, "Remove ALL damage from the Selection [Y/N]?\n",
                             RemoveDamageInSelection);
      break;
    case 351:
      ConfirmSelectionChange(s, "Remove ALL damage from the Map [Y/N]?\n", RemoveAllDamageFromMap);
      break;
    case 349:
      s.Tool = 6;
      Paste();
      break;
    case 350:
      s.Tool = 6;
      ShowMessage("Cleared Mouse Terrain Placement", 333);
      break;
    case 347:
      MapLocation(s);
      break;
    case 348:
      RandomMap(s);
      break;
    case 354:
      RunGeneratorScreen(s);
      break;
    default:
      return false;
  }
  // The save and load lists and the map generator take the whole screen: the panel is cleared
  // of what they left before its buttons are drawn again.
  if (id == 33 || id == 338 || id == 347 || id == 354) s.ClearPanel = 1;
  s.Dirty = 1;
  return true;
}
