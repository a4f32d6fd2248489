// The fixture of the player's turn screen tests: a 30 x 30 map of open ground, a tank and a rifle
// squad of side 0 and a rifle squad of side 1, the null system layer with scripted input, and a
// record of every text printed.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/random.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/data/waits.hpp"
#include "game/orders/deployment.hpp"
#include "game/orders/hex_movement_cost.hpp"
#include "game/orders/hover_services.hpp"
#include "game/orders/nlos_targeting.hpp"
#include "game/orders/orders_phase.hpp"
#include "game/orders/start_edges.hpp"
#include "game/orders/target_screens.hpp"
#include "game/orders/undo_move.hpp"
#include "game/orders/unit_info_screen.hpp"
#include "game/orders/unit_panel.hpp"
#include "game/orders/unit_roster.hpp"
#include "game/orders/unit_sheets.hpp"
#include "game/orders/waypoints.hpp"
#include "game/rules/fire_state.hpp"
#include "game/rules/spotting.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/preferences_screen.hpp"
#include "game/shell/window_proc.hpp"
#include "oob/oob_layout.hpp"
#include "platform/clock/clock.hpp"
#include "platform/sal/sal.hpp"
#include "tests/game/rules/fire_order_stand_ins.hpp"
#include "tests/shell/toolkit_fixture.hpp"

namespace player_turn_fixture {

// Holds one entry per draw call, with a null text kept as an empty string. SetUp clears it and
// TearDown does not, so the texts of a finished test stay until the next one starts.
inline std::vector<std::string> g_printed;
struct Drawn {
  int x, y;
  std::string text;
};
// Calls without a pane or without a text are left out here but still counted in g_printed, so the
// two lists need not line up by index.
inline std::vector<Drawn> g_drawn;

// Indexes into both gUnit and gLoc; Make also uses them as the unit's place in its formation.
inline constexpr int kTank = 0, kRifles = 1, kEnemy = 2;

// SetUp builds the battlefield, a test queues input with the static script helpers and hands it to
// sal::SalScriptInput, and the screen under test then reads it through MainWindowProc. The text
// hook records what that screen draws, for Printed and g_drawn. Units have no hex until Deploy or
// the test itself places them.
class PlayerTurnTest : public toolkit_fixture::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    clock_.SetAutoStep(1);
    sal::SalUseBackend(sal::MakeNullBackend());
    // A failed ASSERT leaves SetUp at once; GoogleTest then skips the test body but still runs
    // TearDown.
    ASSERT_TRUE(sal::SalStartUp("orders", nullptr));
    sal::SalSetWindowProc(MainWindowProc);
    ResetGameGlobals();
    ResetUnitCaches();
    ResetMapViewState();
    // Filling with 0xFF makes the signed coordinates read -1, which is no hex of the map; Hidden
    // and Owner need 0 and are put back in the loop.
    std::memset(static_cast<void*>(gLoc), 0xFF, sizeof gLoc);
    for (auto& loc : gLoc) {
      loc.Hidden = 0;
      loc.Owner = 0;
    }
    gMaxX = 30;
    gMaxY = 30;
    // Fills the whole array, not just the 30 x 30 hexes in play.
    for (int x = 0; x < kMapWidthMax; ++x) {
      for (int y = 0; y < kMapHeightMax; ++y) gTerrain[x][y] = 1;
    }
    // The sides are 0 and 1, so 2 matches neither and both count as human.
    gComputerSide = 2;
    gScenario.Visibility = 20;
    gScenario.BattleLength = 20;
    gScenario.BattleYear = 85;
    gScenario.SideMission[0] = 0;  // side 0 attacks from the low edge
    gScenario.SideMission[1] = 3;
    gScenario.SideMapEdge[0] = 0;
    gScenario.SideMapEdge[1] = 1;
    gScenario.ScenarioBattle = 0;
    gPref[pref::kHitting] = gPref[pref::kHitting + 1] = 100;
    gPref[pref::kAmmoLimit] = 1;
    gPref[pref::kMoveAndShoot] = 1;
    gPref[pref::kMoveRadius] = 1;
    gDeploying = 0;
    gSpottingBusy = 0;
    gUndoMove = UndoMoveRec{-1, 0, 0, 0, 0, 0, 0, 0};
    gCheatOn = 0;
    gEditorMode = 0;
    gMapSetupAllowed = 0;
    gDelaysEnabled = 0;
    // A fixed seed gives each run the same sequence of random numbers.
    SeedRandom(4321);
    fire_order_stand_ins::Reset();
    // A gun that can hurt men at short range.
    WeaponCacheRec& w = gWeaponCache[1];
    std::memset(static_cast<void*>(&w), 0, sizeof w);
    w.InUse = 1;
    w.WeaponClass = 6;
    w.WarheadSize = 3;
    w.HePen = 10;
    w.ApPen = 10;
    w.HeKill = 8;
    w.Accuracy = 20;
    w.Range = 20;
    std::snprintf(w.Name, sizeof w.Name, "Gun");
    // Make wipes the whole unit record, so the tank's gun, ammunition and ranges must be set after
    // it. The two rifle squads keep empty weapon slots.
    Make(kTank, 13, 0, true);
    Make(kRifles, 1, 0, false);
    Make(kEnemy, 1, 1, false);
    gUnit[kTank].WeaponCacheIndex[0] = 1;
    gUnit[kTank].WeaponActive[0] = 1;
    gUnit[kTank].Ammo[0][0] = 20;
    gUnit[kTank].Ammo[0][1] = 20;
    gUnit[kTank].RateOfFire = 4;
    gUnit[kTank].FireRange = 20;
    // Make does not touch the count, so a test that adds a unit must raise it too.
    gUnitCount = 3;
    g_printed.clear();
    SetTextDrawHook([](PaneHandle pane, int x, int y, TextColourTable, const char* text) {
      g_printed.push_back(text != nullptr ? text : "");
      if (pane != nullptr && text != nullptr) g_drawn.push_back({pane->x0 + x, pane->y0 + y, text});
    });
    g_drawn.clear();
    SetZoomLevel(0);
  }
  void TearDown() override {
    SetTextDrawHook(nullptr);
    // Drops steps the test left unread, so that they cannot reach the next one.
    sal::SalScriptInput({});
    gDelaysEnabled = 1;
    sal::SalShutDown();
    ResetGameGlobals();
    ToolkitTest::TearDown();
  }
  // Resets the unit and fills in ratings by kind. Make(kEnemy, 1, 1, false) gives a squad of 9 men
  // with MoveClass 0, in formation 1 at place 2, named "Unit 2". Of gLoc only Owner is set, not
  // the hex.
  static void Make(int unit, int cls, int side, bool vehicle) {
    UnitRec& u = gUnit[unit];
    u = UnitRec{};
    u.InPlay = 1;
    u.Side = static_cast<std::uint8_t>(side);
    u.UnitClass = static_cast<std::uint8_t>(cls);
    u.IsVehicle = vehicle ? 1 : 0;
    u.HardTarget = vehicle ? 1 : 0;
    u.MoveClass = vehicle ? 3 : 0;
    u.Speed = 30;
    u.Men = vehicle ? 4 : 9;
    u.UnitSize = 2;
    u.Experience = 70;
    u.Morale = 70;
    // These links hold indexes, and 0 is a real one (the tank), so "none" has to be written as -1
    // over the zeroed record.
    u.CarriedBy = -1;
    u.FirstPassenger = -1;
    u.CrewLink = -1;
    u.TypeCacheIndex = -1;
    u.LeaderIndex = -1;
    u.Target = -1;
    u.FormationIndex = static_cast<std::int16_t>(side);
    u.FormationPlace = static_cast<std::uint8_t>(unit);
    for (int s = 0; s < 4; ++s) u.WeaponCacheIndex[s] = -1;
    std::snprintf(u.Name, sizeof u.Name, "Unit %d", unit);
    gLoc[unit].Owner = static_cast<std::int16_t>(side);
  }
  // The mouse moved onto the hex's centre and clicked, after quiet steps.
  static void ClickHex(std::vector<sal::ScriptedMessage>& script, int x, int y,
                       bool right = false) {
    // The position is worked out now, while the script is being built, from the current view
    // origin: with gViewOriginX at 4, hex column 5 is offset 1. The view must therefore be set
    // first and must not scroll before the click is read.
    int px = 0, py = 0;
    HexOffsetToScreenCentre(x - gViewOriginX, y - gViewOriginY, &px, &py);
    const int sx = gPaneRect[kPaneMap].x0 + px, sy = gPaneRect[kPaneMap].y0 + py;
    script.insert(script.end(), 3, sal::ScriptedMessage{});
    script.push_back({sal::kWmMouseMove, 0, sal::PackPoint(sx, sy)});
    script.push_back(
        {right ? sal::kWmRButtonDown : sal::kWmLButtonDown, 0, sal::PackPoint(sx, sy)});
  }
  // Takes absolute screen coordinates, not pane ones, so a position from g_drawn can be passed as
  // it is.
  static void ClickScreen(std::vector<sal::ScriptedMessage>& script, int sx, int sy) {
    script.insert(script.end(), 3, sal::ScriptedMessage{});
    script.push_back({sal::kWmMouseMove, 0, sal::PackPoint(sx, sy)});
    script.push_back({sal::kWmLButtonDown, 0, sal::PackPoint(sx, sy)});
  }
  static void Press(std::vector<sal::ScriptedMessage>& script, char c) {
    script.insert(script.end(), 3, sal::ScriptedMessage{});
    // Without the cast a character above 127 could be sign-extended into a huge key value.
    script.push_back({sal::kWmChar, static_cast<unsigned char>(c), 0});
  }
  static void Escape(std::vector<sal::ScriptedMessage>& script) {
    script.insert(script.end(), 3, sal::ScriptedMessage{});
    script.push_back({sal::kWmKeyDown, sal::kVkEscape, 0});
  }
  // Matches any part of a recorded text, so "Unit 1" is also found in "Unit 10".
  static bool Printed(const std::string& text) {
    for (const std::string& p : g_printed) {
      if (p.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // The view the screens open with: the map cursor on the current unit's hex.
  static void ViewAt(int x, int y) {
    // The layout comes first because centring the map relies on the pane sizes it sets.
    ComputeScreenLayout(0);
    CentreMapOn(x, y, 0, 0);
  }
  // The order matters: placing the forces gives the tank a hex, the view is centred on it, and
  // only then can ClickHex turn hexes into screen positions. The whole script is queued before the
  // phase starts, and its last key, q, ends the phase.
  void Deploy() {
    PlaceForcesOnStartEdges(-1);
    ViewAt(gLoc[kTank].X, gLoc[kTank].Y);
    std::vector<sal::ScriptedMessage> script;
    ClickHex(script, 5, 5);   // the tank
    ClickHex(script, 12, 6);  // beyond the line: refused
    ClickHex(script, 6, 6);   // the rifles
    Press(script, 'q');
    sal::SalScriptInput(script);
    RunDeploymentPhase(0);
  }
  clocks::ManualClock clock_;
  // Declared after clock_ so that it is destroyed first and never refers to a clock that is gone.
  clocks::ScopedClock scoped_{&clock_};
};

}  // namespace player_turn_fixture
