#include "game/program/game_services.hpp"

#include "game/ai/computer_reactions.hpp"
#include "game/ai/computer_turn.hpp"
#include "game/data/data_services.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/flow/battle_flow.hpp"
#include "game/forces/battle_preparation.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/orders/hover_services.hpp"
#include "game/rules/artillery_missions.hpp"
#include "game/rules/op_fire_filter.hpp"
#include "game/rules/unit_selection.hpp"
#include "game/shell/animations.hpp"
#include "game/shell/battle_screen_hooks.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/overview_map.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/preferences_screen.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/startup.hpp"
#include "platform/sal/sal.hpp"

namespace {

int SideMission(int side) {
  return gScenario.SideMission[side & 1];
}

// The computer turn.

void PumpStep() {
  sal::SalPumpStep();
}

void ShowTurnMessage(int unit, const char* text) {
  if (unit >= 0 && unit < kMaxUnits && gLoc[unit].X >= 0 && gLoc[unit].Y >= 0) {
    CentreMapOn(gLoc[unit].X, gLoc[unit].Y, 1, gMapViewSide);
  }
  ClearMessagePane();
  const std::int32_t saved = gCurPane;
  gCurPane = kPaneMessage;
  PrintAt(2, 2, "%s", text);
  gCurPane = saved;
  UpdateScreenWith(kPaneMessage);
}

// The keys of the computer turn that only change the screen.
void ComputerTurnScreenKey(int key) {
  switch (key) {
    case 'z': {
      // The next level, from the last back to 0; a level the screen does not offer (5 on a
      // 640-pixel screen) counts as the last.
      const int next = gZoomLevel >= 5 ? 0 : gZoomLevel + 1;
      SetZoomLevel(next);
      if (gZoomLevel != next) SetZoomLevel(0);
      CentreMapOn(gMapCursorX, gMapCursorY, 1, gMapViewSide);
      break;
    }
    case 'p': {
      RunPreferencesScreen(false, false);
      for (int pane : {kPaneMessage, kPaneSide, kPaneMiddle, kPaneTopLine, kPaneScreen}) {
        if (gPane[pane] != nullptr) gfx8::Fill(gPane[pane], 0);
      }
      CentreMapOn(gMaxX / 2, gMaxY / 2, 1, gMapViewSide);
      DrawMissionPanel(gMapViewSide, SideMission(gMapViewSide));
      DrawOverviewMap(gMapViewSide, 1);
      UseScreenShapeFile("batbut.shp");
      SetMainTextPane(gLayoutRect[kPaneTopLine][0], gLayoutRect[kPaneTopLine][1],
                      gLayoutRect[kPaneTopLine][2], gLayoutRect[kPaneTopLine][3]);
      break;
    }
    case 'o':
      UpdateVictoryHexMarkers(true, true);
      break;
    default:
      break;
  }
}

// The bombardment.

void PrepareBombardmentScreen() {
  ComputeScreenLayout(0);
  ClearMessagePane();
}

void CentreBombardment(int x, int y) {
  CentreMapOn(x, y, 1, gMapViewSide);
  DrawOverviewMap(gMapViewSide, 1);
}

// An explosion on a hex, queued on the animation player like the explosion of a shot (the next
// run of the player shows it); nothing while the hex is out of view.
void ExplodeOnHex(int x, int y, int sprite, int bursts, int kind) {
  const int column = x - gViewOriginX;
  const int row = y - gViewOriginY;
  if (column < 0 || row < 0 || column >= gViewColumns || row >= gViewRows) return;
  int px = 0;
  int py = 0;
  HexOffsetToScreenCentre(column, row, &px, &py);
  AnimateExplosion(px, py, sprite, bursts, kind, 0);
}

void SetFrameHooks(int on) {
  gFrameHooksOn = static_cast<std::uint8_t>(on != 0 ? 1 : 0);
}

// The data services.

void RebuildCachesAfterLoad() {
  RebuildUnitCaches(false);
}

void AssignUniformSetsAfterLoad() {
  AssignSideUniformSets();
}

bool SideIsComputer(int side) {
  return gSideIsComputer[side & 1] != 0;
}

template <class Service>
void InstallIfEmpty(Service*& entry, Service* service) {
  if (entry == nullptr) entry = service;
}

}  // namespace

void InstallComputerTurnScreen() {
  // The panel presents the screen itself.
  gComputerTurnScreen.show_panel = DrawMissionPanel;
  gComputerTurnScreen.pump = PumpStep;
  gComputerTurnScreen.show_message = ShowTurnMessage;
  gComputerTurnScreen.screen_key = ComputerTurnScreenKey;
}

void InstallArtilleryScreenHooks() {
  gArtilleryScreenHooks.PrepareScreen = PrepareBombardmentScreen;
  gArtilleryScreenHooks.CentreMapOn = CentreBombardment;
  gArtilleryScreenHooks.AnimateExplosion = ExplodeOnHex;
  gArtilleryScreenHooks.StopAnimations = StopAllAnimations;
  gArtilleryScreenHooks.RunAnimations = PlayAnimations;
  gArtilleryScreenHooks.SetFrameHooks = SetFrameHooks;
}

void InstallGameServices() {
  InstallBattleScreenHooks();
  InstallOrdersHoverServices();
  InstallComputerTurnScreen();
  InstallArtilleryScreenHooks();
  // The computer player's reactions the battle rules call.
  InstallComputerPlayerHooks();
  // The data services, each unless another is already in place.
  DataServices& d = gDataServices;
  InstallIfEmpty(d.RebuildUnitCaches, RebuildCachesAfterLoad);
  InstallIfEmpty(d.RepairFormationsAndLeaders, RepairFormationsAndLeaders);
  InstallIfEmpty(d.AssignSideUniformSets, AssignUniformSetsAfterLoad);
  InstallIfEmpty(d.ResetAllOpFireFilters, ResetAllOpFireFilters);
  InstallIfEmpty(d.IsSideComputer, SideIsComputer);
  InstallIfEmpty(d.ClearMap, ClearMap);
  InstallIfEmpty(d.DeleteSideUnits, DeleteSideUnits);
}
