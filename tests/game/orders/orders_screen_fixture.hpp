// The fixture of the orders interface's screen tests: a 30 x 30 map, side 0 active, the game
// folder a fresh temporary folder with its "game data" folder, the null system layer driven by a
// script of keys, typed answers, hex and button clicks, and a record of every text printed.
//
// OrdersScreenTest starts with no units (a test makes its own); PlayerTurnTest adds the player's
// turn battlefield: open ground, a tank and a rifle squad of side 0 and a rifle squad of side 1.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/random.hpp"
#include "game/data/undo_move.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/unit_panel.hpp"
#include "game/forces/unit_sheets.hpp"
#include "game/orders/deployment.hpp"
#include "game/orders/hover_services.hpp"
#include "game/orders/nlos_targeting.hpp"
#include "game/orders/orders_phase.hpp"
#include "game/orders/start_edges.hpp"
#include "game/orders/target_screens.hpp"
#include "game/orders/unit_info_screen.hpp"
#include "game/orders/unit_roster.hpp"
#include "game/orders/waypoints.hpp"
#include "game/rules/hex_movement_cost.hpp"
#include "game/rules/spotting.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/preferences_screen.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/waits.hpp"
#include "game/shell/window_proc.hpp"
#include "oob/oob_layout.hpp"
#include "platform/clock/clock.hpp"
#include "platform/files/files.hpp"
#include "platform/sal/sal.hpp"
#include "tests/game/rules/fire_order_stand_ins.hpp"
#include "tests/shell/toolkit_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace orders_screen_fixture {

using Messages = std::vector<sal::ScriptedMessage>;

// Every text printed, and where it was drawn on the screen.
struct Drawn {
  int x, y;
  std::string text;
};
inline std::vector<std::string> g_printed;
inline std::vector<Drawn> g_drawn;

class OrdersScreenTest : public toolkit_fixture::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    clock_.SetAutoStep(1);
    sal::SalUseBackend(sal::MakeNullBackend());
    ASSERT_TRUE(sal::SalStartUp("orders screen", nullptr));
    sal::SalSetWindowProc(TestWindowProc);
    ResetGameGlobals();
    ResetUnitCaches();
    ResetMapViewState();
    files::SetGameRoot(dir_.path());
    std::filesystem::create_directories(dir_ / "game data");
    std::memset(static_cast<void*>(gLoc), 0xFF, sizeof gLoc);
    for (auto& loc : gLoc) {
      loc.Hidden = 0;
      loc.Owner = 0;
    }
    gMaxX = 30;
    gMaxY = 30;
    gDelaysEnabled = 0;
    gComputerSide = 2;
    gActiveSide = 0;
    g_printed.clear();
    g_drawn.clear();
    SetTextDrawHook([](PaneHandle pane, int x, int y, TextColourTable, const char* text) {
      g_printed.emplace_back(text != nullptr ? text : "");
      if (pane != nullptr && text != nullptr) g_drawn.push_back({pane->x0 + x, pane->y0 + y, text});
    });
    SetZoomLevel(0);
    ViewAt(10, 10);
  }
  void TearDown() override {
    SetTextDrawHook(nullptr);
    sal::SalScriptInput({});
    gDelaysEnabled = 1;
    sal::SalShutDown();
    ResetGameGlobals();
    ToolkitTest::TearDown();
  }

  // A unit of the side in play, of class `cls`, alone in its formation place `unit`.
  static UnitRec& Make(int unit, int cls, int side, bool vehicle) {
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
    return u;
  }
  // A side-0 tank at (x, y), of the formation at the place; counted in gUnitCount.
  static UnitRec& Make(int unit, int formation, int place, int x, int y) {
    UnitRec& u = Make(unit, 13, 0, true);
    u.FormationIndex = static_cast<std::int16_t>(formation);
    u.FormationPlace = static_cast<std::uint8_t>(place);
    std::snprintf(u.Name, sizeof u.Name, "Tank %d", unit);
    gLoc[unit].X = static_cast<std::int16_t>(x);
    gLoc[unit].Y = static_cast<std::int16_t>(y);
    gUnitCount = static_cast<std::int16_t>(std::max<int>(gUnitCount, unit + 1));
    return u;
  }

  // The view the screens open with: the map cursor on the hex.
  static void ViewAt(int x, int y) {
    ComputeScreenLayout(0);
    CentreMapOn(x, y, 0, 0);
  }

  // Script steps. Each action comes after three quiet pump steps (a screen that redraws drops
  // the input that arrived before); typed characters follow one another with one quiet step.
  static void Press(Messages& script, char c) {
    script.insert(script.end(), 3, sal::ScriptedMessage{});
    script.push_back({sal::kWmChar, static_cast<unsigned char>(c), 0});
  }
  static void Escape(Messages& script) {
    script.insert(script.end(), 3, sal::ScriptedMessage{});
    script.push_back({sal::kWmKeyDown, sal::kVkEscape, 0});
  }
  static void Type(Messages& script, const std::string& text) {
    for (char c : text) {
      script.push_back({sal::kWmChar, static_cast<unsigned char>(c), 0});
      script.push_back({});
    }
  }
  // The mouse moved onto the screen position, then the left button pressed there.
  static void ClickScreen(Messages& script, int sx, int sy) {
    script.insert(script.end(), 3, sal::ScriptedMessage{});
    script.push_back({sal::kWmMouseMove, 0, sal::PackPoint(sx, sy)});
    script.push_back({sal::kWmLButtonDown, 0, sal::PackPoint(sx, sy)});
  }
  // The mouse moved onto the centre of the hex on the map pane, then a click there; both placed
  // as the screen lays the map out when they arrive.
  static void ClickHex(Messages& script, int x, int y, bool right = false) {
    script.insert(script.end(), 3, sal::ScriptedMessage{});
    script.push_back({kMoveToHex, static_cast<std::uintptr_t>(x), y});
    script.push_back({right ? kRightClickHex : kClickHex, static_cast<std::uintptr_t>(x), y});
  }
  // A click on the middle of the button of the screen's menu.
  static void ClickButton(Messages& script, int id) {
    script.insert(script.end(), 3, sal::ScriptedMessage{});
    script.push_back({kClickButton, static_cast<std::uintptr_t>(id), 0});
  }

  // The same steps added to the fixture's own script, for RunScript.
  void Press(char c) { Press(script_, c); }
  void Escape() { Escape(script_); }
  void ClickHex(int x, int y) { ClickHex(script_, x, y); }
  void ClickButton(int id) { ClickButton(script_, id); }
  // The text typed into a prompt, then Enter.
  void TypeLine(const std::string& text) {
    Type(script_, text);
    script_.push_back({sal::kWmChar, '\r', 0});
  }
  // Runs the screen on the fixture's script, with ESC appended unless the script leaves the
  // screen itself; the whole script must be used.
  void RunScript(const std::function<void()>& screen, bool append_escape = true) {
    if (append_escape) Escape();
    sal::SalScriptInput(script_);
    script_.clear();
    screen();
    EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  }

  static bool Printed(const std::string& text) {
    return std::any_of(g_printed.begin(), g_printed.end(),
                       [&](const std::string& p) { return p.find(text) != std::string::npos; });
  }

  Messages script_;
  test_support::TempDir dir_;
  clocks::ManualClock clock_;
  clocks::ScopedClock scoped_{&clock_};

 private:
  static constexpr std::uint32_t kClickButton = 0x0401;
  static constexpr std::uint32_t kClickHex = 0x0402;
  static constexpr std::uint32_t kRightClickHex = 0x0403;
  static constexpr std::uint32_t kMoveToHex = 0x0404;
  static void ClickAtPoint(std::intptr_t point, bool right) {
    MainWindowProc(sal::kWmMouseMove, 0, point);
    MainWindowProc(right ? sal::kWmRButtonDown : sal::kWmLButtonDown, 0, point);
  }
  // The game's window procedure, which also turns the script's hex and button clicks into a
  // mouse move and press at the place they stand on now.
  static std::intptr_t TestWindowProc(std::uint32_t message, std::uintptr_t wParam,
                                      std::intptr_t lParam) {
    if (message == kMoveToHex || message == kClickHex || message == kRightClickHex) {
      int px = 0, py = 0;
      HexOffsetToScreenCentre(static_cast<int>(wParam) - gViewOriginX,
                              static_cast<int>(lParam) - gViewOriginY, &px, &py);
      const std::intptr_t point =
          sal::PackPoint(gPaneRect[kPaneMap].x0 + px, gPaneRect[kPaneMap].y0 + py);
      if (message == kMoveToHex) {
        MainWindowProc(sal::kWmMouseMove, 0, point);
      } else {
        ClickAtPoint(point, message == kRightClickHex);
      }
      return 0;
    }
    if (message == kClickButton) {
      const ButtonRec* b = FindButton(&gScreenMenu, static_cast<int>(wParam));
      if (b == nullptr) {
        ADD_FAILURE() << "no button " << wParam;
        return 0;
      }
      const ScreenAreaRec& pane = gPaneRect[gScreenMenu.pane];
      ClickAtPoint(sal::PackPoint(pane.x0 + (b->x0 + b->x1) / 2, pane.y0 + (b->y0 + b->y1) / 2),
                   false);
      return 0;
    }
    return MainWindowProc(message, wParam, lParam);
  }
};

inline constexpr int kTank = 0, kRifles = 1, kEnemy = 2;

class PlayerTurnTest : public OrdersScreenTest {
 protected:
  void SetUp() override {
    OrdersScreenTest::SetUp();
    for (int x = 0; x < kMapWidthMax; ++x) {
      for (int y = 0; y < kMapHeightMax; ++y) gTerrain[x][y] = 1;
    }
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
    Make(kTank, 13, 0, true);
    Make(kRifles, 1, 0, false);
    Make(kEnemy, 1, 1, false);
    gUnit[kTank].WeaponCacheIndex[0] = 1;
    gUnit[kTank].WeaponActive[0] = 1;
    gUnit[kTank].Ammo[0][0] = 20;
    gUnit[kTank].Ammo[0][1] = 20;
    gUnit[kTank].RateOfFire = 4;
    gUnit[kTank].FireRange = 20;
    gUnitCount = 3;
  }
  void Deploy() {
    PlaceForcesOnStartEdges(-1);
    ViewAt(gLoc[kTank].X, gLoc[kTank].Y);
    Messages script;
    ClickHex(script, 5, 5);   // the tank
    ClickHex(script, 12, 6);  // beyond the line: refused
    ClickHex(script, 6, 6);   // the rifles
    Press(script, 'q');
    sal::SalScriptInput(script);
    RunDeploymentPhase(0);
  }
};

}  // namespace orders_screen_fixture
