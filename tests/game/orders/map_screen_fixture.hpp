// A map screen of the orders interface driven through the null system layer by a script of keys,
// typed prompt answers, hex clicks and button clicks; what it printed is kept for the tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/waits.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/window_proc.hpp"
#include "platform/clock/clock.hpp"
#include "platform/files/files.hpp"
#include "platform/sal/sal.hpp"
#include "tests/shell/toolkit_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace map_screen_test {

inline std::vector<std::string>& Printed() {
  static std::vector<std::string> printed;
  return printed;
}

// A 30 x 30 map, no units, side 0 active, the game folder a fresh temporary folder with its
// "game data" folder, the map centred on (10, 10) at zoom level 0.
class MapScreenTest : public toolkit_fixture::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    clock_.SetAutoStep(1);
    sal::SalUseBackend(sal::MakeNullBackend());
    ASSERT_TRUE(sal::SalStartUp("orders screen", nullptr));
    sal::SalSetWindowProc(MainWindowProc);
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
    Printed().clear();
    SetTextDrawHook([](PaneHandle, int, int, TextColourTable, const char* text) {
      Printed().emplace_back(text != nullptr ? text : "");
    });
    SetZoomLevel(0);
    ComputeScreenLayout(0);
    CentreMapOn(10, 10, 0, 0);
  }
  void TearDown() override {
    SetTextDrawHook(nullptr);
    sal::SalScriptInput({});
    gDelaysEnabled = 1;
    sal::SalShutDown();
    ResetGameGlobals();
    ToolkitTest::TearDown();
  }
  // A side-0 vehicle in play at (x, y), of the formation at the place.
  static UnitRec& Make(int unit, int formation, int place, int x, int y) {
    UnitRec& u = gUnit[unit];
    u = UnitRec{};
    u.InPlay = 1;
    u.UnitClass = 13;
    u.IsVehicle = 1;
    u.Men = 4;
    u.CarriedBy = -1;
    u.FirstPassenger = -1;
    u.CrewLink = -1;
    u.TypeCacheIndex = -1;
    u.LeaderIndex = -1;
    u.Target = -1;
    u.FormationIndex = static_cast<std::int16_t>(formation);
    u.FormationPlace = static_cast<std::uint8_t>(place);
    for (int s = 0; s < 4; ++s) u.WeaponCacheIndex[s] = -1;
    std::snprintf(u.Name, sizeof u.Name, "Tank %d", unit);
    gLoc[unit].X = static_cast<std::int16_t>(x);
    gLoc[unit].Y = static_cast<std::int16_t>(y);
    gLoc[unit].Owner = 0;
    gUnitCount = static_cast<std::int16_t>(std::max<int>(gUnitCount, unit + 1));
    return u;
  }
  // Each action after three quiet pump steps; characters typed into a prompt follow at once.
  void Press(char c) {
    script_.insert(script_.end(), 3, sal::ScriptedMessage{});
    script_.push_back({sal::kWmChar, static_cast<unsigned char>(c), 0});
  }
  void Type(const std::string& text) {
    for (char c : text) {
      script_.push_back({sal::kWmChar, static_cast<unsigned char>(c), 0});
      script_.push_back({});
    }
    script_.push_back({sal::kWmChar, '\r', 0});
  }
  void Escape() {
    script_.insert(script_.end(), 3, sal::ScriptedMessage{});
    script_.push_back({sal::kWmKeyDown, sal::kVkEscape, 0});
  }
  // A click on the centre of the hex on the map pane as the screen lays it out.
  void ClickHex(int x, int y) {
    script_.insert(script_.end(), 3, sal::ScriptedMessage{});
    script_.push_back({kClickHex, static_cast<std::uintptr_t>(x), y});
  }
  void ClickButton(int id) {
    script_.insert(script_.end(), 3, sal::ScriptedMessage{});
    script_.push_back({kClickButton, static_cast<std::uintptr_t>(id), 0});
  }
  // Runs the screen on the script so far, with ESC appended unless the script leaves the screen
  // itself; the whole script must be used.
  void RunScript(const std::function<void()>& screen, bool append_escape = true) {
    if (append_escape) Escape();
    sal::SalScriptInput(script_);
    script_.clear();
    sal::SalSetWindowProc(TestWindowProc);
    screen();
    sal::SalSetWindowProc(MainWindowProc);
    EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  }
  static bool WasPrinted(const std::string& text) {
    for (const std::string& p : Printed()) {
      if (p.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<sal::ScriptedMessage> script_;
  test_support::TempDir dir_;
  clocks::ManualClock clock_;
  clocks::ScopedClock scoped_{&clock_};

 private:
  static constexpr std::uint32_t kClickButton = 0x0401;
  static constexpr std::uint32_t kClickHex = 0x0402;
  static void ClickAtPoint(std::intptr_t point) {
    MainWindowProc(sal::kWmMouseMove, 0, point);
    MainWindowProc(sal::kWmLButtonDown, 0, point);
  }
  static std::intptr_t TestWindowProc(std::uint32_t message, std::uintptr_t wParam,
                                      std::intptr_t lParam) {
    if (message == kClickHex) {
      int px = 0, py = 0;
      HexOffsetToScreenCentre(static_cast<int>(wParam) - gViewOriginX,
                              static_cast<int>(lParam) - gViewOriginY, &px, &py);
      ClickAtPoint(sal::PackPoint(gPaneRect[kPaneMap].x0 + px, gPaneRect[kPaneMap].y0 + py));
      return 0;
    }
    if (message == kClickButton) {
      const ButtonRec* b = FindButton(&gScreenMenu, static_cast<int>(wParam));
      if (b == nullptr) {
        ADD_FAILURE() << "no button " << wParam;
        return 0;
      }
      const ScreenAreaRec& pane = gPaneRect[gScreenMenu.pane];
      ClickAtPoint(sal::PackPoint(pane.x0 + (b->x0 + b->x1) / 2, pane.y0 + (b->y0 + b->y1) / 2));
      return 0;
    }
    return MainWindowProc(message, wParam, lParam);
  }
};

}  // namespace map_screen_test
