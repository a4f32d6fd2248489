/*
 * Carries out the set-up screen's buttons directly on the live battle globals, with no separate
 * copy of the scenario. Buying, deploying, making a map and loading change those globals, and the
 * saving functions first put them into their stored form through PrepareScenarioForSave. That step
 * hides the unit objects, so SetUnitObjectsHidden(0) has to run before they show again. Most
 * actions take over the screen and finish by repainting the tiled background, which leaves the
 * caller to redraw its own controls.
 */
#include "game/orders/scenario_editor/scenario_editor_actions.hpp"

#include <cstdio>
#include <cstring>

#include "game/ai/auto_deploy.hpp"
#include "game/data/battle_regions.hpp"
#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/save_container.hpp"
#include "game/data/setup_state.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/battle_preparation.hpp"
#include "game/forces/battle_setup_screen.hpp"
#include "game/forces/formation_purchase.hpp"
#include "game/forces/headquarters_purchase.hpp"
#include "game/forces/purchase_state.hpp"
#include "game/forces/region_choice.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/orders/deployment.hpp"
#include "game/orders/start_edges.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/message_pauses.hpp"
#include "game/shell/overview_map.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/prompts.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/slot_lists.hpp"
#include "game/shell/waits.hpp"

namespace {

constexpr int kFirstMarkerObject = 2221;  // the units' markers, one a unit
// The objectives take map objects 2000 to 2020, below the unit markers.
constexpr int kFirstObjectiveObject = 2000;
constexpr int kObjectives = 21;

// The offset moves both corners alike, so the pane keeps its size.
void TopLineAsMainTextPane(std::int32_t dx = 0, std::int32_t dy = 0) {
  const std::int32_t* r = gLayoutRect[kPaneTopLine];
  SetMainTextPane(r[0] + dx, r[1] + dy, r[2] + dx, r[3] + dy);
}

// The scenario as it is stored: units off view, before the first turn, a designed scenario.
void PrepareScenarioForSave() {
  SetUnitObjectsHidden(1);
  gScenario.CurrentTurn = 0;
  gScenario.BattleFlowState = 3;
  gScenario.ScenarioBattle = 1;
}

}  // namespace

// Every unit slot is covered, in use or not. A marker lies at a fixed distance from its unit: unit
// 5 has marker 2226.
void SetUnitObjectsHidden(std::uint8_t hidden) {
  for (int unit = 0; unit < kMaxUnits; ++unit) {
    gLoc[unit].Hidden = hidden;
    gLoc[kFirstMarkerObject + unit].Hidden = hidden;
  }
}

void EditorBuyForSide(int side) {
  // Spending and mine counts start afresh on each visit, so the running mine total is kept per
  // side in gMineBuy2 below.
  gSpent = 0;
  gMineBuy = 0;
  gAllowed = 65000;
  TopLineAsMainTextPane();
  if (FindFirstUnitOfSide(side) < 0) BuyHeadquartersFormation(side);
  gPurchaseNation[side] = gScenario.SideNation[side];
  gCapturedPurchase = 0;
  // This flag holds just for the purchase screen and is reset before returning.
  gHideBuyExit = 1;
  // A result of 0 skips the placement, but mines bought are still added to the side's total.
  if (RunBuyUnitsScreen(static_cast<std::int16_t>(side)) != 0) {
    PlaceForcesOnStartEdges(side);
    SetUnitObjectsHidden(0);
    gMoney = 100;
  }
  gMineBuy2[side] = static_cast<std::int16_t>(gMineBuy2[side] + gMineBuy);
  DrawTiledBackground(0);
  gHideBuyExit = 0;
}

void EditorDeploySide(int side, bool automatic, std::int32_t cx, std::int32_t cy) {
  if (CountUnits(side) < 1) {
    if (gPane[kPaneTopLine] == nullptr) return;
    gfx8::Fill(gPane[kPaneTopLine], 15);
    // PrintAt draws in the current pane, so the caller's pane is saved and put back around the
    // notice.
    const int saved = gCurPane;
    gCurPane = kPaneTopLine;
    PrintAt(8, 4, "You cannot deploy this player until you buy him some troops!");
    gCurPane = saved;
    UpdateScreen();
    WaitMilliseconds(1000);
    return;
  }
  // Uniform sets come before the icons and sprites chosen from them. Both sides are refreshed,
  // whichever one is deployed.
  AssignSideUniformSets();
  for (int unit = 0; unit < gUnitCount && unit < kMaxUnits; ++unit) {
    SetUnitMapIcons(gUnit[unit].Side, unit);
    ChooseUnitSprites(unit);
  }
  if (automatic) AutoDeploySide(side);
  if (automatic && side == 1) {
    TopLineAsMainTextPane(cx, cy);
  } else {
    TopLineAsMainTextPane();
  }
  // Automatic deployment places the units first and then enters the same deployment phase as
  // deploying by hand.
  RunDeploymentPhase(side);
  DrawTiledBackground(0);
}

void EditorRandomMap(int terrain_season) {
  gSettlementSize = 0;
  gArid = 0;
  gSavannah = 0;
  gSavedModifiers.Savannah = 0;
  PickBattleRegion();
  AssignMapEdges();
  gWideRiver = 0;
  gBeach = 0;
  // Season 2, winter, drops the arid and savannah settings after the region is picked and before
  // they are copied to the saved modifiers.
  if (terrain_season == 2) {
    gArid = 0;
    gSavannah = 0;
  }
  gSavedModifiers.Arid = gArid;
  gSavedModifiers.Savannah = gSavannah;
  GenerateMapForRegion(0);
  // All 21 objectives are reset and worth nothing, with an owner of 2, which is neither side.
  // Their map objects go to 0,0.
  for (int i = 0; i < kObjectives; ++i) {
    gScenario.ObjectiveX[i] = 222;
    gScenario.ObjectiveY[i] = 222;
    gScenario.ObjectiveValue[i] = 0;
    gScenario.ObjectiveOwner[i] = 2;
    MoveMapObject(kFirstObjectiveObject + i, 0, 0);
  }
}

bool EditorLoadScenario(std::int16_t* slot) {
  const bool loaded = RunScenarioLoadList(slot);
  if (loaded) {
    PrepareUnitsForBattle();
    RequestOverviewRedraw();
    // Scenarios are saved with their units hidden, so loading has to show them again.
    SetUnitObjectsHidden(0);
    gShowMapLabels = 1;
    gMapSidesLocked = 1;
    ResetMapBorder();
    gScenario.ScenarioBattle = 1;
  }
  DrawTiledBackground(0);
  return loaded;
}

void EditorSaveScenario() {
  PrepareScenarioForSave();
  RunScenarioSaveList();
  DrawTiledBackground(0);
}

void EditorSaveTournament() {
  PrepareScenarioForSave();
  RunTournamentSaveList();
  SetUnitObjectsHidden(0);
}

bool EditorBackUpScenario(std::int32_t cx, std::int32_t cy) {
  const int pane = OpenExtraPane(cx + 170, cy + 5, cx + 470, cy + 19);
  // If the pane can't be opened only the notice is dropped; the back-up below still runs.
  if (pane >= 0) {
    PaneRec* p = gPane[pane];
    gfx8::Fill(p, 12);
    gfx8::DrawLine(p, 0, 0, 299, 0, 0, 14);
    gfx8::DrawLine(p, 299, 0, 299, 13, 0, 14);
    gfx8::DrawLine(p, 299, 13, 0, 13, 0, 14);
    gfx8::DrawLine(p, 0, 13, 0, 0, 0, 14);
    const int saved = gCurPane;
    gCurPane = pane;
    gTextColours[0][kTextInkEntry] = 11;
    PrintCentred(1, 1, 260, 12, "Backing up Scenario to Auto-Save Slot no. 999");
    gCurPane = saved;
    UpdateScreen();
    WaitMessageDelay();
    // A key pressed to shorten the notice must not reach the next screen.
    gLastKey = 0;
    CloseExtraPane(pane);
  }
  PrepareScenarioForSave();
  std::memset(gScenarioComment, 0, sizeof gScenarioComment);
  std::snprintf(gScenarioComment, sizeof gScenarioComment, "%s", kAutosavedScenarioComment);
  const bool saved = SaveGameFile(kSaveScenario, kAutosaveScenarioSlot, 0, nullptr);
  if (saved) WriteScenarioComment(kAutosaveScenarioSlot);
  DrawTiledBackground(0);
  return saved;
}

void EditorNameLocation() {
  if (gPane[kPaneTopLine] == nullptr) return;
  gfx8::Fill(gPane[kPaneTopLine], 12);
  // The old name is erased before typing starts, so entering nothing leaves the location unnamed.
  std::memset(gScenario.BattleLocation, 0, sizeof gScenario.BattleLocation);
  const int saved = gCurPane;
  gCurPane = kPaneTopLine;
  PrintAt(8, 4, "Location Name >");
  UpdateScreen();
  // At most 30 characters and the terminating zero.
  char name[31] = {};
  EditTextAtCursor(kPaneTopLine, name, 1, sizeof name);
  gCurPane = saved;
  std::snprintf(gScenario.BattleLocation, sizeof gScenario.BattleLocation, "%.30s", name);
}
