// The DEPLOY screen: the player picks units, places them behind the deployment line, turns them
// and uses the panel's tools; side 2 shows the map view of the BUY UNITS screen.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "game/ai/auto_deploy.hpp"
#include "game/ai/landing_craft.hpp"
#include "game/data/battle_regions.hpp"
#include "game/data/button_help.hpp"
#include "game/data/class_tables.hpp"
#include "game/data/data_services.hpp"
#include "game/data/flag_markers.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/hex_moves.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/random.hpp"
#include "game/data/small_unit_routines.hpp"
#include "game/data/undo_move.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/auxiliaries.hpp"
#include "game/forces/battle_setup_screen.hpp"
#include "game/forces/change_unit_menu.hpp"
#include "game/forces/encyclopaedia.hpp"
#include "game/forces/region_choice.hpp"
#include "game/forces/reinforcements.hpp"
#include "game/forces/scenario_editor.hpp"
#include "game/forces/screen_kit.hpp"
#include "game/forces/unit_data_editor.hpp"
#include "game/forces/unit_panel.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/mapgen/objectives.hpp"
#include "game/orders/build_screen.hpp"
#include "game/orders/deployment.hpp"
#include "game/orders/formation_browser.hpp"
#include "game/orders/hq_reassign.hpp"
#include "game/orders/map_editor/generator_screen.hpp"
#include "game/orders/map_editor/map_edit_screen.hpp"
#include "game/orders/mission_plot.hpp"
#include "game/orders/orders_phase.hpp"
#include "game/orders/target_screens.hpp"
#include "game/orders/unit_info_screen.hpp"
#include "game/orders/unit_roster.hpp"
#include "game/rules/hex_movement_cost.hpp"
#include "game/rules/hex_path.hpp"
#include "game/rules/mission_plotting.hpp"
#include "game/rules/op_fire_filter.hpp"
#include "game/rules/retreat_moves.hpp"
#include "game/rules/spotting.hpp"
#include "game/rules/unit_selection.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/help_screens.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/load_unit_screen.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_markers.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/overview_map.hpp"
#include "game/shell/palette_cycling.hpp"
#include "game/shell/phase_menus.hpp"
#include "game/shell/preferences_screen.hpp"
#include "game/shell/prompts.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/slot_lists.hpp"
#include "game/shell/waits.hpp"
#include "platform/clock/clock.hpp"
#include "platform/sal/sal.hpp"

namespace {

// The colour the hover line of the screen is filled with.
constexpr int kHoverLineColour = 15;

// InBand lets units of this class go as far as the middle of the map instead of the deployment
// line.
constexpr int kClassDemolition = 134;
// This and the next constant are indexes into gPref, not values.
constexpr int kPrefVictoryHexes = 1;
constexpr int kPrefHexSides = 4;

using placement::Mobility;

// Counts the border hexes as inside. Placing a unit needs the stricter IsOutsidePlayArea as well.
bool IsInsideMap(int x, int y) {
  return x >= 0 && x < gMaxX && y >= 0 && y < gMaxY;
}

// --- The screen ---------------------------------------------------------------------------------

// The location modifiers the map was generated with and the battle's location name: the map
// set-up tools generate again from them.
struct SavedLocation {
  // Copies of the generator's global settings, one for each, in the globals' own types. A new
  // modifier has to be added here, in Save and in Restore, or a redrawn map would use whatever
  // value the global holds by then.
  std::int16_t settlement = 0, climate = 0, roads = 0, features = 0, desert_buildings = 0;
  std::uint8_t arid = 0, savannah = 0, frozen = 0, plain_fields = 0, jungle_grass = 0;
  // Sized after the scenario's field, so the memcpy in Save covers it exactly.
  char battle_location[sizeof gScenario.BattleLocation] = {};

  void Save() {
    settlement = gSettlementSize;
    climate = gClimateCode;
    roads = gRoadOverride;
    features = gFeatureChance;
    desert_buildings = gDesertBuildings;
    arid = gArid;
    savannah = gSavannah;
    frozen = gFrozenRivers;
    plain_fields = gPlainFields;
    jungle_grass = gGrassInJungle;
    std::memcpy(battle_location, gScenario.BattleLocation, sizeof battle_location);
  }
  // The name is read from the scenario but put back into gLocationName, cut to 30 characters. An
  // empty name leaves gLocationName as it is, while the modifiers are restored in either case.
  void Restore() const {
    if (battle_location[0] != 0) {
      std::snprintf(gLocationName, sizeof gLocationName, "%.30s", battle_location);
    }
    gSettlementSize = settlement;
    gClimateCode = climate;
    gRoadOverride = roads;
    gFeatureChance = features;
    gDesertBuildings = desert_buildings;
    gArid = arid;
    gSavannah = savannah;
    gFrozenRivers = frozen;
    gPlainFields = plain_fields;
    gGrassInJungle = jungle_grass;
  }
};

// The state of one run of the screen. `side` is not fixed: picking a unit in the editor moves it
// to that unit's owner, and the main loop copies it to gActiveSide on each pass.
struct DeployScreen {
  SavedLocation location;
  int side = 0;
  // -1 when no unit is chosen, as in the map view. The actions on a unit test it with
  // IsUnitNumber.
  int current = -1;
  bool redraw = true;
  bool quit = false;
  bool beach_attack = false;
  // ComputeLine replaces this, except in the editor with side 0 or 1, where InBand does not ask
  // for the line.
  int line_x = 50;
};

using placement::EdgeOf;

void UpdateSelectedFormation(int unit) {
  if (IsUnitNumber(unit)) gSelectedFormation = gUnit[unit].FormationIndex;
}

// Gives the end of the carried-by chain, for a carried unit cannot be placed by itself. A number
// that is no unit, or a chain without an end, comes back unchanged, so callers test the result
// again.
int CarrierOf(int unit) {
  if (!IsUnitNumber(unit) || gUnit[unit].CarriedBy < 0) return unit;
  const int end = FindCarrierChainEnd(unit);
  return end >= 0 ? end : unit;
}

// Runs before each rebuild of the panel, since the line is only shading on the map and the tools
// that clear or set shading can wipe it. The editor draws no line for side 0 or 1.
void ComputeLine(DeployScreen& s) {
  if (s.side == 2) {
    s.line_x = gMaxX / 2;
  } else if (gEditorMode == 0) {
    s.line_x = DeploymentLineX(s.side);
  } else {
    return;
  }
  if (s.line_x >= 0 && s.line_x < gMaxX) {
    for (int y = 0; y < gMaxY; ++y) gBlock[s.line_x][y].Shade = 1;
  }
}

void AddTextButton(int id, int x, int y, int key, const char* label, const char* help) {
  AddMenuTextAt(id, x, y, &gScreenMenu, "%s", label);
  // AddMenuTextAt takes no key, so the button is looked up afterwards and given one.
  if (ButtonRec* b = FindButton(&gScreenMenu, id)) b->hotKey = static_cast<std::int16_t>(key);
  SetButtonHelp(static_cast<std::int16_t>(id), "%s", help);
}

// A text button of the panel on its frame of the menu button sheet, which keeps it inside the
// panel; a plain text button when the sheet is missing.
void AddSheetTextButton(int id, int x, int y, int key, const char* label, const char* help) {
  constexpr int kPanelTextFrame = 15;
  if (AddShapeTextButtonKey(&gScreenMenu, id, x, y, gMenuBut1, kPanelTextFrame, key, "%s", label) ==
      nullptr) {
    AddTextButton(id, x, y, key, label, help);
    return;
  }
  SetButtonHelp(static_cast<std::int16_t>(id), "%s", help);
}

// The ids are the cases of DoButton, and the editor's extra buttons are added only in editor mode.
// DoButton tests the mode again for these, so hiding a button is not the only barrier.
void BuildDeployButtons(const DeployScreen& s) {
  const bool editor = gEditorMode != 0;
  AddPanelButton(2, 4, 20, 615, 'a', "All", "Deploy Entire Formation");
  AddPanelButton(8, 36, 20, 205, 'g', "Frm", "Go to the Next Formation");
  AddPanelButton(19, 68, 20, 275, 'h', "Ros", "Go to the Roster");
  AddPanelButton(7, 4, 51, 200, 'n', "Nxt", "Go to the Next Unit");
  AddPanelButton(11, 36, 51, 210, 'p', "Prv", "Go to the Previous Unit");
  AddPanelButton(6, 68, 51, 455, 'f', "Fnd", "Find the Current Unit on the Map");
  AddPanelButton(17, 4, 80, 230, 'b', "Bmb",
                 "Pre-plan a Bombardment, Airborne or AOP spotter Mission");
  AddPanelButton(5, 36, 80, 220, 'l', "Ld", "Load Unit onto Vehicle");
  AddPanelButton(20, 68, 80, 280, 'w', "HQ", "Assign Current Unit to a New HQ");
  if (editor) {
    AddPanelButton(13, 4, 110, 460, 'z', "Obj", "Edit Victory Objectives");
    AddPanelButton(23, 36, 110, 465, 'r', "Chg", "Change the Current Unit to a Different Type");
    AddPanelButton(24, 68, 110, 470, 'd', "Dat", "Modify the Current Unit's Data");
    AddPanelButton(198, 4, 140, 540, '#', "Rnf", "Set reinforcement data for this unit [# key]");
    AddPanelButton(200, 36, 140, 680, '9', "Aux",
                   "Set Auxiliary Status for this unit (User Campaign) [9 key]");
    AddPanelButton(203, 68, 140, 545, '.', "Len", "Change Game Length ( 90 turns max )");
    AddPanelButton(999, 68, 290, 1076, '1', "Plr", "Select human or computer side [1 key]");
  }
  AddPanelButton(14, 4, 170, 285, 'o', "V", "Make V hexes visible/invisible");
  AddPanelButton(16, 36, 170, 295, 'e', "Ent", "Entrench All Units");
  AddPanelButton(15, 68, 170, 450, 'x', "Bld",
                 "Build Minefields, Trenches, Barbed Wire and Dragon's Teeth");
  AddPanelButton(3, 4, 200, 290, 'v', "Arc", "Show Area Visable to Current Unit");
  AddPanelButton(9, 36, 200, 300, '+', "+", "Zoom the Map");
  AddPanelButton(10, 68, 200, 305, '-', "-", "Unzoom the Map");
  AddPanelButton(4, 4, 230, 310, 'c', "Clr", "Clear Dark Hexes");
  AddPanelButton(910, 36, 230, 825, 'j', "Rost", "Go to the unit roster ");
  AddPanelButton(401, 68, 230, 635, 0, "Enc", "Go to the Weapons Encyclopaedia");
  // Takes the same place as the editor's button 999, at (68, 290), so only one of the two may be
  // added.
  if (!editor) AddPanelButton(22, 68, 290, 435, 's', "Sav", "Go to the Save Game Menu");
  AddPanelButton(215, 4, 260, gPref[kPrefHexSides] == 1 ? 550 : 555, '.', "Hex",
                 gPref[kPrefHexSides] != 0 ? "Visible Hex Sides are ON - Press to Change"
                                           : "Visible Hex Sides are OFF - Press to Change");
  AddPanelButton(810, 36, 260, 470, 'd', "LdA",
                 editor ? "Load (or Unload) all units to/from closest vehicle(s)"
                        : "Load all units into closest vehicle(s)");
  AddPanelButton(21, 68, 260, 440, 'q', "Quit", "Quit the Deployment Menu");
  AddPanelButton(25, 36, 290, 245, 'y', "Rng", "Set the Firing Range for the Current Unit");
  AddPanelButton(199, 4, 290, 700, '?', "?", "Goto the Help Screen");
  AddSheetTextButton(197, 18, 340, 'p', "Preferences", "Go to the preferences menu");
  AddSheetTextButton(100, 18, 355, '}', "Unit View",
                     "Show all hexes visible to unit (in all directions) [}]");
  AddSheetTextButton(221, 18, 370, '^', "Rally Hex", "Set Formation Rally Point hex [^]");
  (void)s;
}

// The map set-up tools appear only when gMapSetupAllowed is 1; otherwise the view offers zoom and
// Quit.
void BuildMapViewButtons() {
  if (gMapSetupAllowed == 1) {
    char help[80];
    // The help text carries the present region number, so it is put together anew each time the
    // panel is built.
    std::snprintf(help, sizeof help, "Redraw Map for the current Battle Location ( %d ) [=]",
                  gScenario.RegionId);
    AddPanelButton(206, 4, 20, 260, '/', "New",
                   "Redraw a new Default Map for the current opponents [/]");
    AddPanelButton(202, 36, 20, 725, '=', "Loc", help);
    AddPanelButton(201, 68, 20, 720, ',', "ID", "Change Map ID [,]");
    AddPanelButton(204, 4, 55, 730, '_', "VH", "Redraw V-Hexes ONLY [_]");
    AddPanelButton(205, 36, 55, 700, '?', "?", "Goto the HELP screen [?]");
    AddPanelButton(203, 68, 55, 545, '.', "Len", "Change Game Length ( 90 turns max ) [.]");
    AddPanelButton(209, 68, 125, 290, '^', "Vis", "Change Visibility for this game [^]");
    AddPanelButton(14, 36, 125, 285, 'o', "V", "Make V hexes visible/invisible");
    AddPanelButton(9, 4, 90, 300, '+', "+", "Zoom In [+]");
    AddPanelButton(10, 36, 90, 305, '-', "-", "Zoom Out [-]");
    AddPanelButton(21, 68, 90, 440, 'q', "Quit", "exit viewing/changing the map");
    AddPanelButton(33, 4, 350, 445, 'e', "Sav", "Save the Map [e]");
    AddPanelButton(208, 68, 350, 1031, 'c', "Map", "Load a Custom Map [c]");
    AddPanelButton(207, 36, 350, 1026, ')', "Gen", "Go to the Random Map Generator [)]");
    AddPanelButton(13, 4, 125, 460, 'z', "Obj", "Edit Victory Objectives");
    AddTextButton(223, 21, 380, '2', "Edit Map", "Go to the Map Editor [2]");
  } else {
    AddPanelButton(9, 36, 235, 300, '+', "+", "Zoom In [+]");
    AddPanelButton(10, 68, 235, 305, '-', "-", "Zoom Out [-]");
    AddPanelButton(21, 68, 305, 440, 'q', "Quit", "exit viewing the map");
  }
}

// The order counts: old help texts go before the buttons store theirs, and InitMenu comes before
// the buttons are added and OpenMenu after them. The map pane is left as the current one.
void RebuildPanel(DeployScreen& s) {
  ComputeScreenLayout(0);
  ClearButtonHelp();
  gCurPane = kPaneSide;
  gfx8::Fill(gPane[kPaneSide], 0);
  if (gScreenWidth == 640) DrawActionMenuFrame(kPaneSide, 12, 0);
  StartPaletteCycling();
  gCurPane = kPaneMap;
  gfx8::Fill(gPane[kPaneMap], 0);
  RedrawMap(0, s.side);
  DrawUnitPanel(s.current, 0);
  DrawTurnStatusLine();
  gCurPane = kPaneSide;
  InitMenu(&gScreenMenu, 4, 7, 0, "");
  PrintAt(25, 3, "%s", s.side == 2 && gMapSetupAllowed == 1 ? "    VIEW MAP" : "DEPLOY");
  if (s.side == 2) {
    BuildMapViewButtons();
  } else {
    BuildDeployButtons(s);
  }
  OpenMenu(&gScreenMenu);
  // The points are shown only for a side that has some left and whose mission is above 1.
  if (s.side != 2 && gMineBuy2[s.side] > 0 && gScenario.SideMission[s.side] > 1) {
    PrintAt(28, 325, "Build %u", static_cast<unsigned>(gMineBuy2[s.side]));
  }
  DrawOverviewMap(gActiveSide, 1);
  gCurPane = kPaneMap;
  PresentScreen();
}

// The number typed at the prompt, or nothing when it was cancelled.
bool PromptValue(const char* prompt, int* value) {
  const int typed = PromptNumber(kPaneMessage, prompt);
  // -9999 stands for a cancelled prompt, and `value` is then left alone. Other negative numbers go
  // through, so each caller sets its own lower limit.
  if (typed == -9999) {
    ClearMessagePane();
    return false;
  }
  *value = typed;
  return true;
}

void ChangeGameLength() {
  int typed = 0;
  if (!PromptValue("Enter Game Length ", &typed)) return;
  // The typed number is clamped first, so that 300 becomes 90 and not its low byte.
  gScenario.BattleLength = static_cast<std::uint8_t>(std::clamp(typed, 1, 90));
}

void ChangeVisibility() {
  int typed = 0;
  // A negative number changes nothing, whereas one above 90 is taken as 90.
  if (!PromptValue("Set Visibility [0..90] : ", &typed) || typed < 0) return;
  gScenario.Visibility = static_cast<std::uint8_t>(std::min(typed, 90));
}

void ToggleMessage(std::int16_t* value, const char* on, const char* off) {
  *value = static_cast<std::int16_t>(*value != 0 ? 0 : 1);
  ShowBarMessage(5, 5, 13, 1000, *value != 0 ? on : off);
}

// Also takes a number that is no unit, such as -1: nothing is then current and the selected
// formation stays as it was. Old arc or movement shading goes, as it belonged to the previous
// unit.
void SelectUnit(DeployScreen& s, int unit) {
  s.current = unit;
  UpdateSelectedFormation(unit);
  ClearHexShading();
}

// The HQ menu from the current unit's formation; the unit picked there (else the current one),
// at the end of its carried-by chain, becomes current.
void OpenFormationBrowser(DeployScreen& s) {
  if (!IsUnitNumber(s.current)) return;
  gSelectedFormation =
      static_cast<std::int16_t>(ShowFormationBrowser(gUnit[s.current].FormationIndex));
  ComputeScreenLayout(0);
  // gSelectedUnit is the browser's answer, and a negative one keeps the present unit. The carrier
  // is taken because it is the one that can be placed.
  const int unit = CarrierOf(gSelectedUnit >= 0 ? gSelectedUnit : s.current);
  if (!IsUnitNumber(unit)) return;
  s.current = unit;
  RememberUnitForUndo(unit);
  ShadeMoveRadius(unit);
  CentreViewOnUnit(unit);
}

// The editor's change of a unit's type keeps its ratings.
void ChangeUnitType(int unit) {
  if (!IsUnitNumber(unit)) return;
  const std::uint8_t experience = gUnit[unit].Experience;
  const std::uint8_t morale = gUnit[unit].Morale;
  RunChangeUnitMenu(unit);
  // Icons and sprites are chosen after the menu has run, so that they fit the new type.
  SetUnitMapIcons(gLoc[unit].Owner, unit);
  ChooseUnitSprites(unit);
  gUnit[unit].Experience = experience;
  gUnit[unit].Morale = morale;
}

void LoadOrUnloadAll(DeployScreen& s) {
  if (gPane[kPaneTopLine] != nullptr) gfx8::Fill(gPane[kPaneTopLine], 0);
  const std::int32_t saved = gCurPane;
  gCurPane = kPaneTopLine;
  PrintAt(2, 2, "[L]oad all or [U]nload all? L/U      Press Esc to cancel");
  UpdateScreen();
  // Clears an earlier key press so that it cannot answer the question. A mouse click leaves the
  // key at 0, which matches neither letter and so cancels like Esc.
  gLastKey = 0;
  WaitForKeyOrClick();
  const int key = std::tolower(gLastKey);
  gLastKey = 0;
  if (key == 'u') {
    PrintAt(2, 12, "Unloading all transports, please wait...");
    UpdateScreen();
    UnloadAllTransports(s.side);
  } else if (key == 'l') {
    MountSideIntoTransports(s.side, 0, false);
    // The current unit may just have been mounted, in which case its carrier takes its place.
    s.current = CarrierOf(s.current);
    // Landing craft are added only when the map has a beach and the side's mission is 0, the same
    // mission by which LayBeach finds the seaward side.
    if (gBeach != 0 && gScenario.SideMission[s.side] == 0) {
      BuyLandingCraft(static_cast<std::int16_t>(s.side));
    }
  }
  if (gPane[kPaneTopLine] != nullptr) gfx8::Fill(gPane[kPaneTopLine], 0);
  gCurPane = saved;
}

void ShowDeploymentHelp() {
  // Palette cycling is off while the help is up and starts again afterwards, as with the player
  // control menu.
  StopPaletteCycling();
  ShowHelp(3);
  StartPaletteCycling();
}

void UpdateMarkers() {
  UpdateVictoryHexMarkers(false, false);
}

// A new default map: the region and location are chosen again.
void RedrawDefaultMap(DeployScreen& s) {
  PickBattleRegion();
  // Saved before the map is made, so the copy holds what the region choice set and not what
  // generation may change. RedrawLocationMap can then start from the same settings.
  s.location.Save();
  GenerateMapForRegion(1);
  UpdateMarkers();
}

// The map of the present location again, with the modifiers it was made with.
void RedrawLocationMap(DeployScreen& s) {
  char text[120];
  std::snprintf(text, sizeof text, "Rebuild location ID %d -> %.30s\n", gScenario.RegionId,
                s.location.battle_location);
  ShowBarMessage(2, 2, 13, 0, text);
  s.location.Restore();
  // -1 means that no width is set. It stays so when the map has no wide river or the prompt is
  // cancelled; a typed 12 becomes 9.
  gPresetRiverWidth = -1;
  if (gWideRiver == 1) {
    WaitMilliseconds(1000);
    int typed = 0;
    if (PromptValue(" How wide should the river be? (0-9 (x2)) ", &typed)) {
      gPresetRiverWidth = static_cast<std::int16_t>(std::clamp(typed, 0, 9));
    }
  }
  GenerateMapForRegion(1);
  UpdateMarkers();
}

// The map generator screen from the map kept with the location it was generated for.
void RunMapGenerator(DeployScreen& s) {
  // The generator starts from the settings of the present location, and what it leaves behind is
  // saved as the new basis for later redraws.
  s.location.Restore();
  RunMapGeneratorScreen();
  s.location.Save();
}

void ChangeMapRegion() {
  char prompt[48];
  std::snprintf(prompt, sizeof prompt, "Enter map region (0..%d) : ", 250);
  int typed = 0;
  if (!PromptValue(prompt, &typed)) return;
  // Clamped before use, so a typed 300 becomes region 250 and a negative number region 0.
  gScenario.RegionId = static_cast<std::int16_t>(std::clamp(typed, 0, 250));
  char text[96];
  std::snprintf(text, sizeof text, "using Vt Brix map location ID %d -> %s \n", gScenario.RegionId,
                RegionName(gScenario.RegionId));
  ShowBarMessage(2, 2, 13, 0, text);
  // The modifiers and the name belong to the old region, so both are cleared before the new map is
  // made. The scenario's location name is written after generation.
  ResetLocationModifiers();
  gLocationName[0] = 0;
  GenerateMapForRegion(1);
  std::snprintf(gScenario.BattleLocation, sizeof gScenario.BattleLocation, "%s",
                RegionName(gScenario.RegionId));
  UpdateMarkers();
  WaitMilliseconds(2000);
}

// Each known id asks for a redraw, even when its action was refused. An unknown id returns early
// and leaves the screen as it is.
void DoButton(DeployScreen& s, int id) {
  const int side = s.side;
  const int edge = EdgeOf(side);
  switch (id) {
    case 2:
      // Outside the editor the cursor must stand strictly behind the line: with the line at 50,
      // column 49 or less for edge 0 and 51 or more for edge 1. Otherwise the whole formation
      // stays where it is.
      if (IsUnitNumber(s.current) && s.current != 0 &&
          (gEditorMode != 0 || (edge == 0 && gMapCursorX <= s.line_x - 1) ||
           (edge == 1 && gMapCursorX >= s.line_x + 1))) {
        gSelectedFormation = gUnit[s.current].FormationIndex;
        DeployFormationAroundCursor(gSelectedFormation);
      }
      break;
    case 8:
      SelectUnit(s, SelectNextFormation(s.current));
      break;
    case 7:
      SelectUnit(s, SelectNextUnit(s.current, side, false));
      break;
    case 11:
      SelectUnit(s, SelectPreviousUnit(s.current));
      break;
    case 6:
      // With no valid current unit the side's first one is taken, so Find can also bring back a
      // lost selection.
      if (!IsUnitNumber(s.current)) s.current = FindFirstUnitOfSide(side);
      if (IsUnitNumber(s.current)) CentreViewOnUnit(s.current);
      SelectUnit(s, s.current);
      break;
    case 17:
      if (IsUnitNumber(s.current)) RunMissionPlotScreen(static_cast<std::int16_t>(s.current), 1);
      break;
    case 5:
      if (!IsUnitNumber(s.current)) break;
      // Units with auxiliary status 2 are locked during turn 0, except in the editor. Turning and
      // placing in HandleMapClick follow the same rule, each with its own notice.
      if (gUnit[s.current].AuxStatus == 2 && gScenario.CurrentTurn == 0 && gEditorMode == 0) {
        ShowAuxiliaryNotice(1);
      } else {
        s.current = CarrierOf(RunLoadUnitScreen(s.current));
        RefreshUnitFlagMarkers();
      }
      break;
    case 20:
      if (!IsUnitNumber(s.current)) break;
      // A new HQ is open only to units with status 0, in the editor too. The formation's members
      // are renumbered afterwards because membership may have changed.
      if (gUnit[s.current].AuxStatus == 0) {
        RunHqReassignScreen(s.current);
        RenumberFormationMembers();
      } else {
        ShowAuxiliaryNotice(2);
      }
      break;
    case 19:
      OpenFormationBrowser(s);
      break;
    case 23:
      if (gEditorMode != 0) ChangeUnitType(s.current);
      break;
    case 13:
      // The objectives are the scenario's: the editor's panel and the map set-up tools offer
      // them, the deployment of a battle does not.
      if (gEditorMode == 0 && s.side != 2) break;
      RunVictoryObjectiveEditor();
      ComputeScreenLayout(0);
      break;
    case 24:
      if (gEditorMode != 0 && IsUnitNumber(s.current)) RunUnitDataEditor(s.current);
      break;
    case 207:
      if (s.side == 2) RunMapGenerator(s);
      break;
    case 223:
      if (s.side == 2) RunMapEditScreen();
      break;
    case 198:
      if (gEditorMode != 0 && IsUnitNumber(s.current)) EditReinforcementData(s.current);
      break;
    case 200:
      if (gEditorMode != 0 && IsUnitNumber(s.current)) CycleAuxiliaryStatus(s.current);
      break;
    case 999:
      if (gEditorMode == 0) break;
      StopPaletteCycling();
      RunPlayerControlMenu(-11);
      StartPaletteCycling();
      break;
    case 15:
      RunBuildScreen();
      break;
    case 401:
      RunEncyclopaedia();
      ComputeScreenLayout(0);
      break;
    case 810:
      LoadOrUnloadAll(s);
      break;
    case 221:
      if (IsUnitNumber(s.current)) {
        std::int16_t unit = static_cast<std::int16_t>(s.current);
        RunRallyHexScreen(unit);
        if (IsUnitNumber(unit)) s.current = unit;
      }
      break;
    case 199:
    case 205:
      ShowDeploymentHelp();
      break;
    case 206:
      RedrawDefaultMap(s);
      break;
    case 202:
      RedrawLocationMap(s);
      break;
    case 201:
      ChangeMapRegion();
      break;
    case 204:
      // Places new objectives on the map as it stands; the terrain is not generated again.
      PlaceVictoryObjectives();
      UpdateMarkers();
      break;
    case 33:
      RunMapSaveList();
      if (gPane[kPaneTopLine] != nullptr) gfx8::Fill(gPane[kPaneTopLine], 2);
      KeepCursorWellInView();
      break;
    case 208:
      RunMapLoadList();
      // A loaded map makes the overview outdated, and the objectives have to be placed on the new
      // ground before their markers are updated.
      gOverviewStale = 1;
      PlaceVictoryObjectives();
      UpdateMarkers();
      break;
    case 203:
      ChangeGameLength();
      break;
    case 209:
      ChangeVisibility();
      break;
    case 14:
      UpdateVictoryHexMarkers(false, true);
      break;
    case 16:
      EntrenchSideUnits(static_cast<std::int16_t>(gActiveSide));
      break;
    case 3:
      if (IsUnitNumber(s.current)) ShadeHexesOutsideArc(s.current);
      break;
    case 9:
      StepZoom(1, side);
      break;
    case 10:
      StepZoom(-1, side);
      break;
    case 4:
      ClearHexShading();
      break;
    case 22:
      RunSaveGameList(false);
      break;
    case 215:
      // Swaps 0 and 1, the two values this setting is meant to hold.
      gPref[kPrefHexSides] = static_cast<std::int16_t>(1 - gPref[kPrefHexSides]);
      break;
    case 21:
      s.quit = true;
      break;
    case 197:
      RunPreferencesScreen(false, false);
      break;
    case 100:
      if (IsUnitNumber(s.current)) ShadeHexesNotVisible(s.current);
      break;
    case 910: {
      const int picked = ShowUnitRoster(side, 1);
      // Cancelling the roster gives a negative number and ends here with the current unit
      // unchanged, as does a unit abandoned or worse.
      const int unit = picked >= 0 ? CarrierOf(picked) : -1;
      if (!IsUnitNumber(unit) || gUnit[unit].Status >= kStatusAbandoned) break;
      s.current = unit;
      RememberUnitForUndo(unit);
      if (gLoc[unit].X >= 0 && gLoc[unit].X < gMaxX) ShadeMoveRadius(unit);
      CentreViewOnUnit(unit);
      // A unit outside the map's columns has no surroundings to shade, so its information screen
      // opens instead, and spotting is updated only if that screen returns true.
      if (gLoc[unit].X < 0 || gLoc[unit].X >= gMaxX) {
        if (ShowUnitInfoScreen(unit)) UpdateSpotting(static_cast<std::int16_t>(unit), 1, 0);
      }
      break;
    }
    case 25:
      if (!IsUnitNumber(s.current)) break;
      RunRangeScreen(s.current);
      // With formation orders on, the range just set for one unit is passed on to its formation.
      if (gFormationOrders == 1) CopyFiringRangeToFormation(s.current, side);
      break;
    default:
      return;
  }
  s.redraw = true;
}

void EditDeploymentLine() {
  char prompt[120];
  const char* nation = gDataServices.NationShortName != nullptr
                           ? gDataServices.NationShortName(gScenario.SideNation[0])
                           : "";
  std::snprintf(prompt, sizeof prompt, "Deployment line for player 1 (%s) in linked campaign > ",
                nation != nullptr ? nation : "");
  int typed = 0;
  if (!PromptValue(prompt, &typed)) return;
  // 0 removes the stored line, as DeploymentLineX takes 0 for none. A column beyond a smaller map
  // is accepted here and pulled inside when the line is read.
  gScenario.DeployLineX[0] = static_cast<std::int16_t>(std::clamp(typed, 0, 159));
}

// Handles keys that no menu button answered. The caller has already made letters lower case, so a
// capital in this list would never match.
void DoKey(DeployScreen& s, int key) {
  const bool has_unit = IsUnitNumber(s.current);
  switch (key) {
    case '=':
      if (has_unit) AutoDeploySide(gLoc[s.current].Owner);
      break;
    case '!':
      if (gEditorMode != 0) EditDeploymentLine();
      break;
    case '5':
      gShowFormationLabels = gShowFormationLabels != 0 ? 0 : 1;
      break;
    case '\\':
      ToggleMessage(&gPref[kPrefVictoryHexes], "Victory hex display ENABLED",
                    "DISABLED Victory hex display");
      break;
    case 'm': {
      gShowMapLabels = gShowMapLabels != 0 ? 0 : 1;
      ShowBarMessage(5, 5, 13, 1000, gShowMapLabels != 0 ? "Map text ENABLED" : "Map text OFF");
      break;
    }
    case '`':
      if (gEditorMode != 0) RemoveBridges();
      break;
    case ' ':
      // The map view has no unit of its own, so side 2 is kept out of the unit screens here and
      // under '0'.
      if (has_unit && s.side != 2) ShowUnitInfoScreen(s.current);
      break;
    case 'j':
      if (has_unit) RemountSideCrews(s.current);
      break;
    case '0':
      if (has_unit && s.side != 2) RunOpFireFilterScreen(s.current);
      break;
    default:
      return;
  }
  s.redraw = true;
}

// With gMaxX 100 and a mission below 2, a side on edge 0 has its line at 30: ordinary units may
// stand in columns up to 29, demolition units up to 50, the middle included. The editor has no
// band.
bool InBand(const DeployScreen& s, int unit, int x) {
  if (gEditorMode != 0) return true;
  const int edge = EdgeOf(s.side);
  if (gUnit[unit].UnitClass == kClassDemolition) {
    return edge == 0 ? x <= gMaxX / 2 : x >= gMaxX / 2;
  }
  return edge == 0 ? x < s.line_x : x > s.line_x;
}

// Keeps two measures in step: the map object's heading as a hex direction, and the unit's hull and
// turret facing in degrees. Changing one without the other would make the drawn unit disagree with
// its arc.
void TurnToward(int unit, int x, int y) {
  const int ux = gLoc[unit].X, uy = gLoc[unit].Y;
  const int direction = GetDirectionToHex(ux, uy, x, y);
  gLoc[unit].Heading = static_cast<std::int16_t>(direction);
  // For units other than foot the Overlay follows the heading; for foot units it is left
  // untouched.
  if (gClassKind[gUnit[unit].UnitClass] != kKindFoot) {
    gLoc[unit].Overlay = static_cast<std::int16_t>(direction);
  }
  const int bearing = BearingDegrees(ux, uy, x, y);
  gUnit[unit].Facing = static_cast<std::int16_t>(bearing);
  gUnit[unit].TurretFacing = static_cast<std::int16_t>(bearing);
}

// One click can select, turn, inspect or place. The tests run in that spirit from harmless to
// lasting: MoveMapObject is reached only after each refusal has been passed.
void HandleMapClick(DeployScreen& s) {
  bool left = PickHexAtLeftClick();
  bool right = false;
  // The right button is asked only when there was no left click, so one call never handles both.
  if (!left) right = PickHexAtRightClick(s.side);
  if (!left && !right) return;
  const int x = gMapCursorX, y = gMapCursorY;
  if (!IsInsideMap(x, y)) return;
  s.redraw = true;
  const bool has_unit = IsUnitNumber(s.current) && s.side != 2;
  const bool own_hex = has_unit && gLoc[s.current].X == x && gLoc[s.current].Y == y;
  // A right click away from the unit's own hex turns the unit. On its own hex there is no
  // direction to turn to, and the click opens the information screen further down.
  if (right && !own_hex) {
    if (!has_unit) return;
    if (gUnit[s.current].AuxStatus == 2 && gScenario.CurrentTurn == 0 && gEditorMode == 0) {
      ShowAuxiliaryNotice(4);
      return;
    }
    TurnToward(s.current, x, y);
    ShadeHexesOutsideArc(s.current);
    return;
  }
  BuildOccupancyMap(static_cast<std::int16_t>(s.side));
  const int count = CountUnitsAtHex(x, y);
  // Forgets the unit of an earlier pick, which would otherwise be selected by a click on an empty
  // hex.
  if (count == 0 || !left) gCursorUnit = -1;
  const std::uint32_t flags = gBlock[x][y].HexFlags;
  const bool bridge = (flags & (hex_flag::kWoodenBridge | hex_flag::kStoneBridge)) != 0;
  const int picked = gCursorUnit;
  // A player may pick only units whose side and map owner are both his own, while the editor may
  // pick any. Clicking the current unit again does not count as a pick.
  if (left && picked >= 0 && picked < kMaxUnits && picked != s.current &&
      ((s.side != 2 && gUnit[picked].Side == s.side && gLoc[picked].Owner == s.side) ||
       gEditorMode != 0)) {
    s.current = picked;
    RememberUnitForUndo(picked);
    // In the editor this changes sides, so the side used by the panel and the tools follows the
    // unit picked.
    if (gLoc[picked].Owner == 0 || gLoc[picked].Owner == 1) {
      s.side = gLoc[picked].Owner;
      gActiveSide = static_cast<std::int16_t>(s.side);
    }
    UpdateSelectedFormation(picked);
    return;
  }
  if (right) {
    if (own_hex) ShowUnitInfoScreen(s.current);
    return;
  }
  if (!has_unit) return;
  const int unit = s.current;
  const UnitRec& u = gUnit[unit];
  const bool border = x < 1 || x > gMaxX - 2 || y < 1 || y > gMaxY - 2;
  // Open water refuses a unit unless there is a bridge, the side lands on a beach, or the unit is
  // a landing craft type or can swim. Border hexes skip this test and are refused by the play area
  // test below.
  if (gTerId[x][y] == 40 && !bridge && !s.beach_attack && Mobility(unit) < kMoveLandingCraft &&
      u.SwimSpeed == 0 && !border) {
    return;
  }
  // An occupied hex is refused unless Shift is held, so a stack is always made on purpose.
  if (count > 0 && !IsShiftHeld()) return;
  if (u.AuxStatus == 2 && gScenario.CurrentTurn == 0 && gEditorMode == 0) {
    ShowAuxiliaryNotice(3);
    return;
  }
  // A carried unit cannot be placed apart from its carrier.
  if (u.CarriedBy >= 0) return;
  // Units with a mobility above 0 may not be set down in building hexes.
  if (Mobility(unit) > 0 && (flags & (hex_flag::kStoneBuilding | hex_flag::kWoodenBuilding)) != 0) {
    return;
  }
  if (!InBand(s, unit, x)) return;
  // The map border is no place for a unit: the rules count it as off the map.
  if (IsOutsidePlayArea(x, y)) return;
  if (u.OffMapUnit != 0 || u.Status >= kStatusAbandoned) return;
  MoveMapObject(unit, x, y);
  // Shift keeps the same unit current after placing, so it can be put down again elsewhere.
  // Without Shift the next unit follows, by way of its carrier.
  if (!IsShiftHeld()) {
    s.current = CarrierOf(SelectNextUnit(unit, s.side, false));
    UpdateSelectedFormation(s.current);
    // The map cursor marks the unit the panel names: it goes on to the next unit when that
    // stands on the map.
    if (IsUnitNumber(s.current) && IsInsideMap(gLoc[s.current].X, gLoc[s.current].Y)) {
      gMapCursorX = gLoc[s.current].X;
      gMapCursorY = gLoc[s.current].Y;
    }
  }
}

}  // namespace

int DeploymentLineX(int side) {
  // Returns before the side is used as an index, so side 2 is a valid argument and gets the
  // middle.
  if (side != 0 && side != 1) return gMaxX / 2;
  int offset = gScenario.SideMission[side] < 2 ? static_cast<int>((gMaxX / 2) * 0.4) : 0;
  int line = EdgeOf(side) == 1 ? gMaxX / 2 + offset : gMaxX / 2 - offset;
  // A stored line (user campaigns) may come from a file: it is kept inside the map.
  if (gCampNum == 3 && gScenario.DeployLineX[side] != 0) line = gScenario.DeployLineX[side];
  // The upper bound is at least 1, so the limits cannot cross on a very small map, which
  // std::clamp does not allow.
  return std::clamp(line, 1, std::max(1, gMaxX - 2));
}

// Sets up the state, then loops until Quit or until NextScreenPass says to stop; both ways out run
// the same clean-up. Any side outside 0 to 2 returns before anything is touched. gDeploying is 1
// for the whole run.
void RunDeploymentPhase(int side) {
  if (side < 0 || side > 2) return;
  DeployScreen s;
  s.side = side;
  // Taken before any tool can run, so that the map can be made again with the settings it had on
  // entry.
  s.location.Save();
  gDeploying = 1;
  ComputeScreenLayout(0);
  BuildOccupancyMap(static_cast<std::int16_t>(side));
  RefreshUnitFlagMarkers();
  ClearMenuList();
  // Nothing of the screen before stays between the panes (as the orders screen does), nor the
  // tool-tip of the menu button that opened this screen on the top line.
  if (gPane[kPaneScreen] != nullptr) gfx8::Fill(gPane[kPaneScreen], 0);
  ClearHoverLine(kHoverLineColour);
  s.beach_attack = gBeach == 1 && side != 2 && gScenario.SideMission[side] <= 1;
  if (side == 2) {
    // The map view clears the mine marks of the whole array, not only those within the present map
    // size.
    for (auto& column : gMine) {
      for (std::uint8_t& v : column) v = 0;
    }
  }
  gActiveSide = static_cast<std::int16_t>(side);
  gMapViewSide = static_cast<std::uint8_t>(side);
  UpdateVictoryHexMarkers(false, false);
  if (side != 2) {
    int first = -1;
    for (int unit = 0; unit < gUnitCount && unit < kMaxUnits; ++unit) {
      if (gUnit[unit].InPlay != 0 && gUnit[unit].Side == side) {
        first = unit;
        break;
      }
    }
    // If the first unit found is in a worse state than retreating, or there is none,
    // SelectNextUnit looks for another. The result may still be no unit, hence the test below.
    if (first < 0 || gUnit[first].Status > kStatusRetreating) {
      first = SelectNextUnit(first, side, false);
    }
    s.current = CarrierOf(first);
    if (IsUnitNumber(s.current)) {
      gMapCursorX = gLoc[s.current].X;
      gMapCursorY = gLoc[s.current].Y;
    }
  }
  if (gPane[kPaneSide] != nullptr) gfx8::Fill(gPane[kPaneSide], 0);
  CentreMapOn(gMapCursorX, gMapCursorY, 0, side);
  ClearMouseClicks();

  while (!s.quit) {
    if (!NextScreenPass()) break;
    // Repeated on each pass because a pick in the editor can change the side, and the screens
    // opened from here read gActiveSide.
    gActiveSide = static_cast<std::int16_t>(s.side);
    if (s.redraw) {
      // The line is shaded first, as the rebuild draws the map with its shading.
      ComputeLine(s);
      RebuildPanel(s);
      s.redraw = false;
    }
    const int id = PollMenuInput(1);
    // The overview is asked only when no button was pressed, so one click does not do two things.
    if (id < 1 && HandleOverviewClick(gActiveSide, 1)) {
      CentreMapOn(gMapCursorX, gMapCursorY, 0, s.side);
      s.redraw = true;
    }
    UpdateHoverHelp(kHoverLineColour, 1);
    // ESC is left out on purpose of the buttons handled here, so it does not close the deployment;
    // the Quit button does.
    if (id > 1 && id != kEscapeButtonId) DoButton(s, id);
    if (id < 1) {
      if (gLastKey != 0) {
        const int key = std::tolower(gLastKey);
        // Cleared before the key is acted on, because DoKey can open screens that read gLastKey
        // themselves.
        gLastKey = 0;
        DoKey(s, key);
      }
      // While a redraw is waiting, scrolling and map clicks are skipped, so a click is not matched
      // to a picture about to change.
      if (!s.redraw && ScrollMapFromInput()) {
        ClearMouseClicks();
        s.redraw = true;
      }
      if (!s.redraw) HandleMapClick(s);
    }
    // Drops clicks left over from this pass, including those made inside a screen that a button
    // opened, before they can reach the map on the next one.
    ClearMouseClicks();
    PresentScreen();
  }
  ClearMouseClicks();
  // Removes the deployment line too, since it is only shading and would otherwise stay on the map.
  ClearHexShading();
  CloseMenu(&gScreenMenu);
  ClearMenuList();
  gDeploying = 0;
}
