// The scenario editor's set-up screen: the battle set-up screen's nations, date, visibility and
// mission, with buttons that buy, deploy, map, name, load and save the scenario in place. EXIT
// always backs the scenario up into the auto-save slot.
#include <cstdio>
#include <cstring>
#include <utility>

#include "game/data/battle_regions.hpp"
#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/random.hpp"
#include "game/data/setup_state.hpp"
#include "game/data/text_colour_schemes.hpp"
#include "game/forces/battle_preparation.hpp"
#include "game/forces/nationality_picker.hpp"
#include "game/forces/purchase_state.hpp"
#include "game/forces/region_choice.hpp"
#include "game/forces/scenario_editor.hpp"
#include "game/forces/setup_screen_parts.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/orders/map_editor/map_edit_screen.hpp"
#include "game/orders/mission_plot.hpp"
#include "game/orders/scenario_editor/scenario_editor_actions.hpp"
#include "game/orders/start_edges.hpp"
#include "game/rules/op_fire_filter.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/overview_map.hpp"
#include "game/shell/palette_cycling.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/preferences_screen.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/slot_lists.hpp"
#include "game/shell/startup.hpp"
#include "platform/clock/clock.hpp"
#include "platform/sal/sal.hpp"

namespace {

using namespace setup_ids;

// Each base leaves room for sides 0 and 1. Automatic deployment uses 1300 and 1301 and deployment
// by hand 1302 and 1303, so the two ranges touch and must not grow.
constexpr int kBuyId = 1200;         // + side
constexpr int kAutoDeployId = 1300;  // + side
constexpr int kDeployId = 1302;      // + side
constexpr int kDesertId = 1600;      // + terrain season
constexpr int kLoadMapId = 1401;
constexpr int kRandomMapId = 1400;
constexpr int kEditMapId = 1402;
constexpr int kTimedObjectivesId = 1404;
constexpr int kLoadId = 1500;
constexpr int kSaveId = 1501;
constexpr int kLockId = 1902;
constexpr int kSwapId = 1903;
constexpr int kTourneyId = 1906;
constexpr int kNameId = 199;

constexpr int kIsrael = 4;
constexpr int kFrance = 6;
// This flag cell does not follow the general mapping from button to nation, so PickNation tests
// for it first.
constexpr int kChechnyaCell = 71;
constexpr int kChechnya = 70;

// The order is the mission code: Dispatch subtracts the first area's id to get codes 0 to 4.
constexpr SetupArea kMissionAreas[5] = {{228, 280, 262, 310},
                                        {263, 280, 296, 310},
                                        {297, 280, 330, 310},
                                        {331, 280, 366, 310},
                                        {367, 280, 398, 310}};
// The terrain button of each terrain season (0 desert, 1 summer, 2 winter): caption, tool-tip and
// the season the next press gives.
struct TerrainButton {
  const char* caption;
  const char* help;
  // Pressing repeatedly runs 0, 2, 1 and back to 0, as the tool-tips describe.
  int next;
};
constexpr TerrainButton kTerrainButtons[3] = {
    {"Desert", "Use Desert Terrain for map Builds-- Press once for Winter, Press twice for Summert",
     2},
    {"Summer", "Use Summer Terrain for map Builds-- Press once for Desert, Press twice for Winter",
     0},
    {"Winter", "Use Winter Terrain for map Builds- Press once for Summer, Press twice for Desert",
     1},
};

// What the screen remembers between passes. Dispatch changes it and asks for a redraw; Redraw
// shows it and clears both flags. A `repick` has no effect until the next redraw, so it must come
// with one. A `loaded_slot` of -1 means no scenario has been loaded.
struct EditorScreen {
  bool redraw = true;
  bool repick = false;
  int side = 0;  // the side the flag grid sets
  int mission = 2;
  int players = 2;
  int season = 0;  // the terrain season the terrain button shows
  std::int16_t loaded_slot = -1;
  std::int32_t cx = 0, cy = 0;
};

// Captions and tips pass through "%s", so a percent sign in them is plain text.
void TextButton(ShapeHandle sheet, int id, int x, int y, int frame, const char* caption,
                const char* help) {
  AddShapeTextButton(&gScreenMenu, id, x, y, sheet, frame, "%s", caption);
  SetButtonDrawHook(&gScreenMenu, id, UseTextColourScheme1);
  SetButtonHelp(static_cast<std::int16_t>(id), "%s", help);
}

// Sets no tool-tip; the caller adds one, since the tip for NAME includes the current location.
void BigButton(ShapeHandle sheet, int id, int y, const char* caption) {
  AddShapeTextButton(&gScreenMenu, id, 440, y, sheet, 8, "%s", caption);
  SetButtonDrawHook(&gScreenMenu, id, UseTextColourScheme4);
}

// Chooses a region and map edges for changed nations or dates but builds no map. The climate
// settings are cleared first so that nothing is left over from the last region.
void PickRegionAgain() {
  gSettlementSize = -1;
  gArid = 0;
  gSavannah = 0;
  gSavedModifiers.Savannah = 0;
  PickBattleRegion();
  AssignMapEdges();
}

void Redraw(EditorScreen& s) {
  SeedRandomFromClock();
  // The origin is worked out again on each redraw and kept in the state, because the deployment
  // and back-up actions need it too.
  LayOutCentredPanes(&s.cx, &s.cy);
  const int mission = MissionCodeOfMissions();
  // A negative code means the missions match none of the five, so the last one shown stays.
  if (mission >= 0) s.mission = mission;
  StopPaletteCycling();
  // The mask keeps the index between 0 and 3.
  gComputerSide = kComputerSideOfPlayers[s.players & 3];
  // The region is picked before anything is drawn, because it can change the map edges that the
  // left and right labels below depend on.
  if (s.repick) PickRegionAgain();
  const ShapeHandle sheet = BeginSetupRedraw(s.cx, s.cy);

  for (int side = 0; side < 2; ++side) AddSideFlagButton(sheet, side, side == 0 ? 233 : 360);
  // The side whose flag is marked here is the one that a click in the flag grid will change.
  SetButtonState(&gScreenMenu, kSideFlag + s.side, 2);
  SetButtonMark(&gScreenMenu, kSideFlag + s.side, 1);
  RedrawButton(&gScreenMenu, kSideFlag + s.side);

  const bool left = gScenario.SideMapEdge[0] == 0;
  SetupLabel(gFont1, 240, 230, 340, left ? "PLAYER 1 (LEFT)" : "PLAYER 1 (RIGHT)");
  SetupLabel(gFont1, 240, 326, 340, left ? "PLAYER 2 (RIGHT)" : "PLAYER 2 (LEFT)");

  SetFont(gFontV1);
  for (int side = 0; side < 2; ++side) {
    const int x = side == 0 ? 233 : 332;
    char help[64];
    std::snprintf(help, sizeof help, "Buy Units for Player %d", side + 1);
    TextButton(sheet, kBuyId + side, x, 350, 258, "BUY", help);
    std::snprintf(help, sizeof help, "Deploy Units for Player %d", side + 1);
    TextButton(sheet, kDeployId + side, x, 385, 258, "DEPLOY", help);
    std::snprintf(help, sizeof help, "Auto-Deploy Units for Player %d", side + 1);
    TextButton(sheet, kAutoDeployId + side, x, 420, 258, "AUTO", help);
  }
  const TerrainButton& terrain = kTerrainButtons[s.season];
  // The id carries the season being shown, and Dispatch works out the next season from it.
  TextButton(sheet, kDesertId + s.season, 52, 340, 258, terrain.caption, terrain.help);

  SetFont(gStdFont);
  TextButton(gMenuBut1, kLoadMapId, 50, 280, 40, "CUSTOM", "Load a saved Map");
  TextButton(gMenuBut1, kRandomMapId, 50, 295, 40, "RANDOM",
             "Let the Computer Generate a Random Map");
  TextButton(gMenuBut1, kEditMapId, 50, 310, 40, "EDIT", "Go to the Map Editor and Build a Map");
  AddTimedObjectivesButton(kTimedObjectivesId, 422, 270);

  AddMapSizeButton(sheet, 132, 340);
  SetFont(gFontV1);
  TextButton(sheet, kLoadId, 132, 385, 258, "Load", "Load a Scenario File");
  TextButton(sheet, kSaveId, 132, 420, 258, "Save", "Save a Scenario File");
  // Locking decides which buttons exist: Tourney while the sides are locked, Swap while they are
  // free. Both use the same place on screen, and Dispatch repeats the test.
  if (gMapSidesLocked != 0) {
    TextButton(sheet, kLockId, 52, 385, 258, "Locked",
               "Scenario Map Sides are LOCKED - press to allow exchange");
    TextButton(sheet, kTourneyId, 52, 420, 258, "Tourney",
               "Save this scenario as a Tournament Game Scenario");
  } else {
    TextButton(sheet, kLockId, 52, 385, 258, "Free",
               "Scenario Map Sides are UNLOCKED - press to LOCK map sides");
    TextButton(sheet, kSwapId, 52, 420, 258, "Swap", "Exchange player map sides for the scenario");
  }
  BigButton(sheet, kNameId, 350, "NAME");
  SetButtonHelp(kNameId, "Name battle location (= %.30s)\n", gScenario.BattleLocation);
  BigButton(sheet, kPreferences, 385, "PREFERENCES");
  SetButtonHelp(kPreferences, "Go to the Preference Menu");
  BigButton(sheet, kExit, 420, "EXIT");
  SetButtonHelp(kExit, "Cancel this battle");

  SetupLabel(gFont1, 240, 55, 330, "TERRAIN TYPE");
  SetupLabel(gFont1, 240, 119, 270, "MAP");
  SetupLabel(gFont1, 240, 152, 330, "MAP SIZE");
  SetupLabel(gFont1, 240, 145, 375, "SCENARIO");
  SetupLabel(gFont1, 240, 64, 375, "MAP SIDES");
  DrawSetupDate(sheet);

  // The comment is read from the slot again on each redraw, so it follows the scenario last
  // loaded.
  if (s.loaded_slot >= 0) {
    SetFont(gFont1);
    SetupInk(13);
    PrintAt(440, 330, "Scenario Loaded: %3.3d", s.loaded_slot);
    ReadScenarioComment(s.loaded_slot);
    PrintAt(440, 340, "%.30s", gScenarioComment);
  }

  DrawSetupVisibility(sheet);
  DrawSetupMission(sheet, s.mission, gStdFont, kMissionAreas);

  SetDefaultTextColours();
  UpdateScreenWith(kPaneScreen);
  // Cleared last, so one request gives one redraw and one new region.
  s.redraw = false;
  s.repick = false;
  SetMouseCursor(nullptr, sal::kCursorArrow);
}

// The selected side's nation from a flag of the grid; a new nation picks the region again, except
// Israel and France.
void PickNation(EditorScreen& s, int id) {
  // The special cell is handled before the general lookup. A negative result means the button
  // stands for no nation, and nothing changes.
  const int nation = id == kChechnyaCell ? kChechnya : NationOfFlagButton(id);
  if (nation < 0) return;
  gScenario.SideNation[s.side] = static_cast<std::uint8_t>(nation);
  if (nation != kIsrael && nation != kFrance) s.repick = true;
}

// Acts on a clicked id; false on EXIT.
bool Dispatch(EditorScreen& s, int id) {
  switch (id) {
    case kExit:
      return false;
    case kSideFlag:
    case kSideFlag + 1:
      s.side = id - kSideFlag;
      break;
    case kBuyId:
    case kBuyId + 1:
      EditorBuyForSide(id - kBuyId);
      break;
    case kDeployId:
    case kDeployId + 1:
      EditorDeploySide(id - kDeployId, false, s.cx, s.cy);
      break;
    case kAutoDeployId:
    case kAutoDeployId + 1:
      EditorDeploySide(id - kAutoDeployId, true, s.cx, s.cy);
      break;
    case kDesertId:
    case kDesertId + 1:
    case kDesertId + 2:
      // The id gives the season on show and the table gives the next. Pressing Summer, id 1601,
      // looks up entry 1 and sets season 0, desert. The uniform sets are then assigned again for
      // the new season.
      s.season = kTerrainButtons[id - kDesertId].next;
      gScenario.TerrainSeason = static_cast<std::uint8_t>(s.season);
      AssignSideUniformSets();
      break;
    case kLoadMapId:
      gShowMapLabels = 1;
      // A loaded map brings its own settlements, so the size setting is zeroed before the list
      // opens.
      gSettlementSize = 0;
      RunMapLoadList();
      RequestOverviewRedraw();
      DrawTiledBackground(0);
      break;
    case kRandomMapId:
      EditorRandomMap(s.season);
      break;
    case kEditMapId:
      // Winter excludes arid and savannah terrain, so both are cleared before the map editor
      // opens.
      if (s.season == 2) {
        gArid = 0;
        gSavannah = 0;
        gSavedModifiers.Savannah = 0;
      }
      RunMapEditScreen();
      break;
    case kTimedObjectivesId:
      StepTimedObjectives();
      break;
    // The map size button has no control of its own; it opens the preferences just as the other
    // button does.
    case kMapSize:
    case kPreferences:
      RunPreferencesScreen(true, true);
      DrawTiledBackground(0);
      break;
    case kLoadId: {
      // A copy goes to the list, so the slot on show changes only when a scenario was really
      // loaded.
      std::int16_t slot = s.loaded_slot;
      if (EditorLoadScenario(&slot)) s.loaded_slot = slot;
      break;
    }
    case kSaveId:
      EditorSaveScenario();
      break;
    case kLockId:
      gMapSidesLocked = gMapSidesLocked != 0 ? 0 : 1;
      break;
    case kTourneyId:
      if (gMapSidesLocked == 0) return true;
      EditorSaveTournament();
      break;
    case kSwapId:
      if (gMapSidesLocked != 0) return true;
      std::swap(gScenario.SideMapEdge[0], gScenario.SideMapEdge[1]);
      // A swap locks the sides at once. To swap again the player must first press the lock button.
      gMapSidesLocked = 1;
      break;
    case kNameId:
      EditorNameLocation();
      break;
    case kNextMonth:
    case kPreviousMonth:
      // A new month or year asks for a new region as well as a redraw.
      StepSetupMonth(id == kNextMonth ? 1 : -1);
      s.repick = true;
      break;
    case kNextDecade:
    case kPreviousDecade:
      // Decade and year buttons share one function and differ just in the step, 10 or 1.
      StepSetupYear(id == kNextDecade ? 10 : -10, true);
      s.repick = true;
      break;
    case kNextYear:
    case kPreviousYear:
      StepSetupYear(id == kNextYear ? 1 : -1, true);
      s.repick = true;
      break;
    case kVisibilityUp:
    case kVisibilityDown:
      // A step that changes nothing, as at a limit, returns without a redraw.
      if (!StepVisibility(id == kVisibilityUp ? 1 : -1, 90)) return true;
      break;
    default:
      // Mission areas and flags are runs of ids, so they are tested as ranges after the single
      // buttons.
      if (id >= kFirstMissionArea && id < kFirstMissionArea + 5) {
        s.mission = id - kFirstMissionArea;
        SetMissionsOfCode(s.mission);
        break;
      }
      if (id >= kFirstFlag && id <= kLastFlag) {
        PickNation(s, id);
        break;
      }
      return true;  // no button, ESC
  }
  s.redraw = true;
  return true;
}

// Starts a blank scenario. Settings and defaults come first, then the old forces are deleted and
// the modifiers cleared. The region is picked after that, and the purchase nations are copied from
// the sides at the end.
void Enter(EditorScreen& s) {
  RollMechanisation();
  LayOutCentredPanes(&s.cx, &s.cy);
  // The map size comes from the preferences and is set before the map is cleared further down.
  gMaxX = gPref[pref::kMapWidth];
  gMaxY = gPref[pref::kMapHeight];
  ClearMenuList();
  gMapSidesLocked = 0;
  gPlotEntryTurn = 1;
  gPlanStep = 0;
  gShowMapLabels = 1;
  // The settings are read first, so the visibility, season and battle length assigned below are
  // the ones that hold.
  ReadGameSettings();
  gScenario.BattleRandom = static_cast<std::uint8_t>(RandomBelow(6));
  gScenario.Visibility = 70;
  SetSetupDefaults();
  // Both sides lose their formations and units, and the mine totals that EditorBuyForSide adds to
  // return to zero.
  for (int side = 0; side < 2; ++side) {
    DeleteSideFormations(side);
    DeleteSideUnits(side);
    gMineBuy2[side] = 0;
  }
  gScenario.ScenarioBattle = 1;
  std::memset(gScenario.ObjectiveX, 0, sizeof gScenario.ObjectiveX);
  std::memset(gScenario.ObjectiveY, 0, sizeof gScenario.ObjectiveY);
  ClearMouseClicks();
  gScenario.TerrainTheme = 1;
  gScenario.TerrainSeason = 1;
  gScenario.BattleLength = 27;
  gSettlementSize = 0;
  // The climate settings are reset before PickBattleRegion, so the new region does not start from
  // those of an earlier battle.
  gArid = 0;
  gSavannah = 0;
  gFrozenRivers = 0;
  gScenario.TimedObjectiveValue = 0;
  gScenario.TimedObjectiveScore[0] = 0;
  gScenario.TimedObjectiveScore[1] = 0;
  PickBattleRegion();
  AssignMapEdges();
  // The button's season is taken from the scenario so that the two start out equal, at 1 for
  // summer.
  s.season = gScenario.TerrainSeason;
  std::memset(gScenario.BattleLocation, 0, sizeof gScenario.BattleLocation);
  ClearMap();
  RequestOverviewRedraw();
  // EditorBuyForSide sets the purchase nation again for its side, since the flags may have changed
  // by then.
  gPurchaseNation[0] = gScenario.SideNation[0];
  gPurchaseNation[1] = gScenario.SideNation[1];
  gCapturedPurchase = 0;
  DrawTiledBackground(0);
  FitYearToService(0);
  ResetAllOpFireFilters();
}

}  // namespace

void RunScenarioEditorSetup() {
  EditorScreen s;
  Enter(s);
  for (;;) {
    sal::SalPumpStep();
    sal::SalIdle(5);
    // The flag starts true, so the first pass draws the screen before any input is read.
    if (s.redraw) Redraw(s);
    const int id = PollMenuInput(1);
    UpdateHoverHelp(0, 0);
    // A closed window leaves as EXIT does, so the scenario is still backed up.
    if (!sal::SalIsUp() || !Dispatch(s, id)) break;
    PresentScreen();
  }
  // The back-up runs before the resets below, while the scenario is still complete. The return
  // value is not used, so leaving goes ahead whether or not the save worked.
  EditorBackUpScenario(s.cx, s.cy);

  CloseMenu(&gScreenMenu);
  ClearMouseClicks();
  ClearMenuList();
  gCurPane = kPaneScreen;
  StorePlayerControl(s.players);
  // The lock and the designed-scenario mark belong to the editor and are dropped on leaving, so a
  // battle set up afterwards does not inherit them.
  gMapSidesLocked = 0;
  gScenario.ScenarioBattle = 0;
  DrawTiledBackground(0);
  gMaxY = 200;
}
