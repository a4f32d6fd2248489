// The game's MAP EDIT screen: entry, one pass (panel, poll, command, keys, map picks), exit, the
// game's own commands and keys, and the SEASON menu.
#include "game/orders/map_editor/map_edit_screen.hpp"

#include <cctype>
#include <cstdio>

#include "game/data/battle_regions.hpp"
#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/data/nation_service.hpp"
#include "game/orders/map_editor/generator_screen.hpp"
#include "game/rules/unit_selection.hpp"
#include "game/shell/extra_panes.hpp"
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
#include "game/shell/waits.hpp"
#include "platform/clock/clock.hpp"
#include "platform/gfx8/buffers.hpp"
#include "platform/sal/sal.hpp"

// Drives map editing as a polling loop whose steps share one GameMapEditState and the global map
// tables. A pass rebuilds the panel if it is marked dirty, then handles a menu id or a key, and
// last lets a map click apply the current tool. Ids and keys go to the shared tool code first and
// reach the commands here only if it declines them. Handlers set Dirty for the next pass, and a
// confirmed exit question sets Quit, which ends the loop. Entry must run first, because it fills
// gMapEditRestore, which regeneration and the generator screen put back into the live modifiers.
SavedModifiers gMapEditRestore{};

namespace {

void ShowRegion(const char* lead, int ms) {
  char text[160];
  FormatRegionMessage(text, sizeof text, lead);
  ShowEditorMessage(text, 3, 3, 12, ms);
}

void ShowMapTextAgain() {
  gShowMapLabels = 1;
  RequestOverviewRedraw();
}

// The map generator screen with the restore copy's modifiers (the settlement size left as it is);
// the road and settlement choices made there are kept for the next regeneration.
void RunGeneratorFromEditor() {
  // PutModifiersBack overwrites gSettlementSize with the other seven modifiers, so the live value
  // is held here and written back before the generator screen opens.
  const std::int16_t settlement = gSettlementSize;
  PutModifiersBack(gMapEditRestore);
  gSettlementSize = settlement;
  RunMapGeneratorScreen();
  // Just these two fields are read back; the other six in the restore copy stay as they were, and
  // a later '=' puts those values back.
  gMapEditRestore.RoadOverride = gRoadOverride;
  gMapEditRestore.SettlementSize = gSettlementSize;
}

// A new map of the region typed (at most 250).
void GenerateRegion(int region, int ms) {
  // The clamp has an upper bound only: 400 becomes 250, while a negative region has to be turned
  // away by the caller.
  gScenario.RegionId = static_cast<std::int16_t>(region > 250 ? 250 : region);
  gSettlementSize = -1;
  ShowRegion("using", 0);
  GenerateMapForRegion(1);
  ShowMapTextAgain();
  WaitMilliseconds(ms);
}

void RegionCodeButton() {
  char prompt[64];
  std::snprintf(prompt, sizeof prompt, "Enter map region (0..%d) : ", 250);
  const std::int16_t n = PromptNumber(kPaneMessage, prompt);
  if (n < 0) return;
  GenerateRegion(n, 2000);
}

void RegionCodeKey() {
  char prompt[80];
  std::snprintf(prompt, sizeof prompt,
                "Enter map region (0..%d) or 500 for the Map Generator: ", 250);
  const std::int16_t n = PromptNumber(kPaneMessage, prompt);
  // Tested before the clamp below, which would otherwise turn 500 into region 250.
  if (n == 500) {
    RunGeneratorFromEditor();
    return;
  }
  if (n < 0) return;
  gScenario.RegionId = static_cast<std::int16_t>(n > 250 ? 250 : n);
  gSettlementSize = -1;
  ShowRegion("using", 1000);
  // Region and settlement size are already set here, so 'n' keeps the new region and skips only
  // the new map. Any other answer, a click included, generates.
  if (AskEditorKey("Do you want to generate a new random map?  Y/N ", 16, 2, 0) == 'n') return;
  ShowRegion("using", 0);
  GenerateMapForRegion(1);
  ShowMapTextAgain();
  WaitMilliseconds(1000);
}

// Regenerates the region with the modifiers the screen started with (or last brought back from
// the map generator); the objectives go off the map.
void Regenerate() {
  ShowRegion("using", 0);
  PutModifiersBack(gMapEditRestore);
  GenerateMapForRegion(1);
  // Read back after the run, so the next '=' starts from what the generator's saved copy now holds
  // for these three.
  gMapEditRestore.Savannah = gSavedModifiers.Savannah;
  gMapEditRestore.Arid = gSavedModifiers.Arid;
  gMapEditRestore.GrassInJungle = gSavedModifiers.GrassInJungle;
  PutObjectivesOffMap();
  ShowMapTextAgain();
  WaitMilliseconds(1000);
}

const char* SideName(int side) {
  return NationShortName(gScenario.SideNation[side]);
}

// Beach-landing ($) and river-crossing (^) maps: the flip, then on such a map with neither side
// assaulting, the question which side makes the assault.
void ToggleAssaultMap(bool beach) {
  // A reference to the live global, so the flip below is seen at once by the test that follows the
  // question.
  std::uint8_t& flag = beach ? gBeach : gWideRiver;
  const char* question =
      beach ? (flag == 1 ? "This is a BEACH LANDING map - change to a normal map (Y/N)?"
                         : "This is a normal map - change to a BEACH LANDING map (Y/N)?")
            : (flag == 1 ? "This is a RIVER CROSSING ASSAULT map - change to a normal map (Y/N)?"
                         : "This is a normal map - change to a RIVER CROSSING ASSAULT map (Y/N)?");
  if (AskEditorKey(question, 5, 5, 0) == 'y') {
    flag = flag == 1 ? 0 : 1;
    // Switching one kind on clears the other, so this toggle never leaves a map both beach landing
    // and river crossing.
    if (flag == 1) (beach ? gWideRiver : gBeach) = 0;
  }
  // Mission 0 marks the assaulting side. This point is also reached after a declined change, so a
  // map that stays a beach map with no assaulting side still gets the question.
  if (flag != 1 || gScenario.SideMission[0] == 0 || gScenario.SideMission[1] == 0) return;
  ShowEditorMessage(beach ? "NEITHER side is assigned the assault, and this is a BEACH map!"
                          : "NEITHER side is assigned the assault, and this is a RIVER CROSSING "
                            "ASSAULT map!",
                    5, 5, 12, 0);
  char text[200];
  std::snprintf(text, sizeof text, "Please choose a side to assault 0 for %s or 1 for %s [0 or 1]",
                SideName(0), SideName(1));
  PrintAt(5, 15, "%s", text);
  UpdateScreen();
  WaitForKeyOrClick();
  const int key = gLastKey;
  // Cleared so that the next pass does not take the answer for a command key.
  gLastKey = 0;
  const char* done = beach ? "%s will conduct an amphibious assault against %s"
                           : "%s will conduct a river crossing assault against %s";
  if (key == '0' || key == '1') {
    // Key '1' makes side 1 the attacker: SideMission[1] becomes 0 and SideMission[0] becomes 3.
    const int attacker = key - '0';
    gScenario.SideMission[attacker] = 0;
    gScenario.SideMission[1 - attacker] = 3;
    std::snprintf(text, sizeof text, done, SideName(attacker), SideName(1 - attacker));
    ShowEditorMessage(text, 5, 5, 0, 0);
  } else {
    ShowEditorMessage(beach ? "NOBODY will conduct an amphibious assault though this is a BEACH "
                              "ASSAULT map"
                            : "NOBODY will conduct an assault though this is a RIVER CROSSING "
                              "ASSAULT map",
                      5, 5, 0, 0);
    PrintAt(5, 15, "%s", "This MAY cause problems with your scenario design!");
    UpdateScreen();
    WaitMilliseconds(1000);
  }
  WaitMilliseconds(1000);
}

}  // namespace

void EnterGameMapEditScreen(GameMapEditState& s) {
  gMapEditRestore = gSavedModifiers;
  OpenMapEditView(s);
  SetMainTextPane(1, 2, 534, 16);
  ClearButtonHelp();
  RedrawMap(1, gActiveSide);
  // Runs after OpenMapEditView has recorded EntryTheme, so the summer and desert theme steps
  // cannot alter the theme that the jungle toggle returns to.
  SetEditorBaseKind();
  gShowMapLabels = 1;
}

void LeaveGameMapEditScreen() {
  gfx8::Fill(gPane[kPaneMessage], 0);
  ClearMouseClicks();
  ClearHexShading();
  CloseMenu(&gScreenMenu);
  ClearMenuList();
  ClearMainPane(0);
}

void RedrawGameMapEditPanel(GameMapEditState& s) {
  const std::vector<const char*> labels = {"Help"};
  // Opens the menu that the button calls below add to, so it has to come before them.
  OpenMapEditPanel(labels);
  DrawMapEditPanelHead();
  AddMapEditPageButtons(s);
  const std::vector<PanelCell> cells = MapEditTextCellsNow(labels);
  // The list is empty when no layout fits; the check keeps cells[0] from being read then.
  if (!cells.empty())
    AddMapEditTextButton(333, cells[0], "Help", '?', "Goto the Help Screen [?]\n");
  DrawOverviewMap(2, 1);
  // FullRedraw forces the line out even without a current tool, so it must be read before it is
  // cleared below.
  PrintMapEditToolLine(s, s.FullRedraw == 1);
  s.CursorX = gMapCursorX;
  s.CursorY = gMapCursorY;
  UpdateScreenWith(kPaneScreen);
  s.Dirty = 0;
  s.FullRedraw = 0;
}

bool RunGameMapEditCommand(GameMapEditState& s, int id) {
  switch (id) {
    case 26:
      if (AskEditorKey("Really exit (have you saved your edits?) Y/N ", 2, 2, 0) == 'y') s.Quit = 1;
      break;
    case 33:
      // Cycling stays off while the list is up, so any new way out of this case must still reach
      // StartPaletteCycling.
      StopPaletteCycling();
      RunMapSaveList();
      ClearMainPane(0);
      RequestOverviewRedraw();
      KeepCursorWellInView();
      StartPaletteCycling();
      break;
    case 333:
      StopPaletteCycling();
      ShowHelp(4);
      ClearMainPane(0);
      StartPaletteCycling();
      break;
    case 312:
      RunGeneratorFromEditor();
      ClearMainPane(0);
      break;
    case 313:
      RegionCodeButton();
      break;
    default:
      return false;
  }
  s.Dirty = 1;
  return true;
}

bool RunGameMapEditKey(GameMapEditState& s, int key) {
  switch (key) {
    case '$':
    case '^':
      ToggleAssaultMap(key == '$');
      break;
    case ',':
      RegionCodeKey();
      break;
    case '=':
      Regenerate();
      break;
    case '|':
      ShowRegion("Currently using", 2000);
      break;
    default:
      return false;
  }
  s.Dirty = 1;
  return true;
}

bool RunGameMapEditPass(GameMapEditState& s) {
  if (s.Dirty == 1 || s.FullRedraw == 1) RedrawGameMapEditPanel(s);
  int id = -1;
  if (HandleOverviewClick(2, 1)) {
    // Uses up the click, so that the map pick further down does not act on it as well.
    gMouseButtons[0] = 0;
    CentreMapOn(gMapCursorX, gMapCursorY, 1, 2);
    s.Dirty = 1;
    // 0 is neither a command id (2 and up) nor -1, so this pass skips both the menu and the key
    // branch.
    id = 0;
  } else {
    id = PollMenuInput(1);
  }
  if (id >= 2 && id != kEscapeButtonId) {
    if (!RunToolButton(s, id)) RunGameMapEditCommand(s, id);
  }
  if (id == -1) {
    if (ScrollMapFromInput()) {
      s.Dirty = 1;
      // A key that scrolled the map is dropped here, or the next pass could run it as a command
      // too.
      gLastKey = 0;
    } else if (gLastKey != 0) {
      const int key = std::tolower(gLastKey);
      // Cleared before dispatch because handlers read gLastKey for the answers to their own
      // questions.
      gLastKey = 0;
      if (key == 13) {
        ApplyToolLeft(s);
      } else if (!RunDirectKey(s, key)) {
        RunGameMapEditKey(s, key);
      }
    }
  }
  // After a confirmed exit no pick is applied, so the last pass cannot change the map.
  if (s.Quit == 0) {
    if (PickHexAtLeftClick()) {
      ApplyToolLeft(s);
    } else if (PickHexAtRightClick(-1)) {
      ApplyToolRight(s);
    }
  }
  DrawOverviewMap(2, 1);
  PresentScreen();
  return s.Quit == 0;
}

void RunMapEditScreen() {
  GameMapEditState s;
  EnterGameMapEditScreen(s);
  for (;;) {
    sal::SalPumpStep();
    sal::SalIdle(5);
    // The window going away ends the loop without the exit question; both ways out still run the
    // leaving steps.
    if (!RunGameMapEditPass(s) || !sal::SalIsUp()) break;
  }
  LeaveGameMapEditScreen();
}

void RunSeasonPicker() {
  ClearMouseClicks();
  OpenMenu(&gScreenMenu);
  InitMenu(&gScreenMenu, 10, 28, -1, "SEASON\n");
  AddMenuLineWithId(2, &gScreenMenu, "Summer\n");
  AddMenuLineWithId(3, &gScreenMenu, "Winter\n");
  AddMenuLineWithId(4, &gScreenMenu, "Desert\n");
  UpdateScreen();
  int id = -1;
  // Polling goes on until one of the three line ids, 2 to 4, comes back.
  while (id < 2 || id > 4) {
    sal::SalPumpStep();
    sal::SalIdle(5);
    // Without a window there is no one left to choose: the season stays as it was.
    if (!sal::SalIsUp()) break;
    id = PollMenuInput(1);
    PresentScreen();
  }
  // Menu ids are not season values: Summer 2 gives 1, Winter 3 gives 2, Desert 4 gives 0. After
  // the break above, id is outside 2..4 and nothing is written.
  if (id == 2) gScenario.TerrainSeason = 1;
  if (id == 3) gScenario.TerrainSeason = 2;
  if (id == 4) gScenario.TerrainSeason = 0;
  ClearMouseClicks();
  CloseMenu(&gScreenMenu);
}
