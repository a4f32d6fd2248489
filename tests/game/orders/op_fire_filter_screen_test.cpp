// The OP FIRE FILTER screen driven by scripted keys and clicks: edits reach a unit only through
// APPLY, CLEAR or the platoon button; ESC drops them; the overwatch hex is picked on the map;
// presets are loaded and saved; bad unit numbers open nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/data/waits.hpp"
#include "game/orders/op_fire_filter.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/window_proc.hpp"
#include "platform/clock/clock.hpp"
#include "platform/files/files.hpp"
#include "platform/sal/sal.hpp"
#include "tests/shell/toolkit_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

std::vector<std::string> g_printed;

constexpr int kTank = 0, kSecond = 1, kThird = 2, kOtherPlatoon = 3, kEnemy = 4;

class OpFireFilterScreenTest : public toolkit_fixture::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    clock_.SetAutoStep(1);
    sal::SalUseBackend(sal::MakeNullBackend());
    ASSERT_TRUE(sal::SalStartUp("opfire", nullptr));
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
    gForm[0].FormationInUse = 1;
    gForm[0].Designation = 0;  // "A"
    gForm[1].FormationInUse = 1;
    gForm[1].Designation = 1;
    Make(kTank, 0, 0, 10, 10);
    Make(kSecond, 0, 1, 11, 10);
    Make(kThird, 0, 2, 12, 10);
    Make(kOtherPlatoon, 1, 0, 13, 12);
    Make(kEnemy, 0, 0, 20, 20);
    gUnit[kEnemy].Side = 1;
    gLoc[kEnemy].Owner = 1;
    gUnitCount = 5;
    ResetAllOpFireFilters();
    g_printed.clear();
    SetTextDrawHook([](PaneHandle, int, int, TextColourTable, const char* text) {
      g_printed.emplace_back(text != nullptr ? text : "");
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
  static void Make(int unit, int formation, int place, int x, int y) {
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
  }
  static OpFireFilter Filter(int unit) {
    OpFireFilter f{};
    LoadOpFireFilter(unit, &f);
    return f;
  }
  // Each action after three quiet pump steps; characters typed into a prompt follow at once.
  std::vector<sal::ScriptedMessage> script_;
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
  // A click on the centre of the hex, on the narrowed map of the screen.
  void ClickHex(int x, int y) {
    script_.insert(script_.end(), 3, sal::ScriptedMessage{});
    script_.push_back({kClickHex, static_cast<std::uintptr_t>(x), y});
  }
  void Run(int unit) {
    Escape();
    sal::SalScriptInput(script_);
    script_.clear();
    sal::SalSetWindowProc(TestWindowProc);
    RunOpFireFilterScreen(unit);
    sal::SalSetWindowProc(MainWindowProc);
    EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  }
  static bool Printed(const std::string& text) {
    for (const std::string& p : g_printed) {
      if (p.find(text) != std::string::npos) return true;
    }
    return false;
  }
  void ClickButton(int id) {
    script_.insert(script_.end(), 3, sal::ScriptedMessage{});
    script_.push_back({kClickButton, static_cast<std::uintptr_t>(id), 0});
  }
  static constexpr std::uint32_t kClickButton = 0x0401;
  static constexpr std::uint32_t kClickHex = 0x0402;
  static std::intptr_t TestWindowProc(std::uint32_t message, std::uintptr_t wParam,
                                      std::intptr_t lParam) {
    if (message == kClickHex) {
      int px = 0, py = 0;
      HexOffsetToScreenCentre(static_cast<int>(wParam) - gViewOriginX,
                              static_cast<int>(lParam) - gViewOriginY, &px, &py);
      const std::intptr_t point =
          sal::PackPoint(gPaneRect[kPaneMap].x0 + px, gPaneRect[kPaneMap].y0 + py);
      MainWindowProc(sal::kWmMouseMove, 0, point);
      MainWindowProc(sal::kWmLButtonDown, 0, point);
      return 0;
    }
    if (message == kClickButton) {
      const ButtonRec* b = FindButton(&gScreenMenu, static_cast<int>(wParam));
      if (b == nullptr) {
        ADD_FAILURE() << "no button " << wParam;
        return 0;
      }
      const ScreenAreaRec& pane = gPaneRect[gScreenMenu.pane];
      const std::intptr_t point =
          sal::PackPoint(pane.x0 + (b->x0 + b->x1) / 2, pane.y0 + (b->y0 + b->y1) / 2);
      MainWindowProc(sal::kWmMouseMove, 0, point);
      MainWindowProc(sal::kWmLButtonDown, 0, point);
      return 0;
    }
    return MainWindowProc(message, wParam, lParam);
  }
  test_support::TempDir dir_;
  clocks::ManualClock clock_;
  clocks::ScopedClock scoped_{&clock_};
};

TEST_F(OpFireFilterScreenTest, ApplyWritesTheEditedCopyToTheUnit) {
  Press('c');  // armour engagement range
  Type("12");
  Press('x');  // armour maximum
  Type("80");
  Press('z');  // armour minimum above the maximum: lowered to it
  Type("95");
  Press('i');  // i toggles the infantry circle; the infantry range is set by its button only
  Press('u');  // ATG range typed above a byte
  Type("300");
  Press('/');
  Run(kTank);
  const OpFireFilter f = Filter(kTank);
  EXPECT_EQ(f.Filtered, 1);
  EXPECT_EQ(f.AfvRange, 12);
  EXPECT_EQ(f.AfvArmourMax, 80);
  EXPECT_EQ(f.AfvArmourMin, 80);
  EXPECT_EQ(f.CircleInfantry, 1);
  EXPECT_EQ(f.InfantryRange, 0);
  EXPECT_EQ(f.AtgRange, 255);
  EXPECT_TRUE(Printed("Unit A0 - Tank 0 (FILTERED)"));
  // Nobody else was touched.
  EXPECT_EQ(Filter(kSecond).Filtered, 0);
}

TEST_F(OpFireFilterScreenTest, EscapeDropsEditsThatWereNotApplied) {
  OpFireFilter before = Filter(kTank);
  Press('a');
  Press('s');
  Press('c');
  Type("9");
  ClickHex(14, 14);
  Run(kTank);
  const OpFireFilter after = Filter(kTank);
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
  // The marker is taken off the map on leaving; the cursor is back on the unit.
  EXPECT_LT(static_cast<int>(gLoc[loc_slot::kMissionTarget + kTank].X), 1);
  EXPECT_EQ(gMapCursorX, 10);
  EXPECT_EQ(gMapCursorY, 10);
}

TEST_F(OpFireFilterScreenTest, AClickOnTheMapSetsTheOverwatchHexButNotOnItsBorder) {
  ClickHex(14, 13);
  ClickHex(0, 5);  // border column: ignored
  Press('r');
  Type("3");
  Press('/');
  Run(kTank);
  OpFireFilter f = Filter(kTank);
  EXPECT_EQ(static_cast<int>(f.OverwatchX), 14);
  EXPECT_EQ(static_cast<int>(f.OverwatchY), 13);
  EXPECT_EQ(static_cast<int>(f.OverwatchRadius), 3);
  EXPECT_TRUE(Printed("OVERWATCH HEX (ACTIVE)"));
  EXPECT_TRUE(Printed("Overwatch Hex 014:013 Radius 03 -:-:-:-"));
  // A negative radius clears the hex; a huge one is kept within the map's reach.
  Press('r');
  Type("-1");
  Press('/');
  Run(kTank);
  f = Filter(kTank);
  EXPECT_EQ(static_cast<int>(f.OverwatchX), 0);
  EXPECT_EQ(static_cast<int>(f.OverwatchY), 0);
  EXPECT_EQ(static_cast<int>(f.OverwatchRadius), 0);
  Press('r');
  Type("100000");
  Press('/');
  Run(kTank);
  EXPECT_EQ(static_cast<int>(Filter(kTank).OverwatchRadius), kMaxOverwatchRadius);
}

TEST_F(OpFireFilterScreenTest, ThePlatoonButtonCopiesTheFilterToTheWholeFormation) {
  // A unit of the platoon taken out of play, and the empty records past the units in play, are
  // neither changed nor counted.
  Make(7, 0, 3, 15, 15);
  gUnit[7].InPlay = 0;
  Press('v');
  Press('m');
  Run(kTank);
  for (int u : {kTank, kSecond, kThird}) {
    SCOPED_TRACE(u);
    EXPECT_EQ(Filter(u).Filtered, 1);
    EXPECT_EQ(Filter(u).CircleAtg, 1);
  }
  EXPECT_EQ(Filter(kOtherPlatoon).Filtered, 0);
  EXPECT_EQ(Filter(kEnemy).Filtered, 0);
  EXPECT_EQ(Filter(7).Filtered, 0);
  EXPECT_EQ(Filter(600).Filtered, 0);
  EXPECT_TRUE(Printed("3 Units Changed in formation A"));
}

TEST_F(OpFireFilterScreenTest, ClearAndMovingToAnotherUnit) {
  OpFireFilter set{};
  set.Filtered = 1;
  set.AfvRange = 7;
  StoreOpFireFilter(kSecond, set);
  // Edits on the first unit are dropped when the player moves on; CLEAR acts on the unit shown.
  Press('a');
  Press('n');
  Press('.');
  Run(kTank);
  EXPECT_EQ(Filter(kTank).CircleAfv, 0);
  EXPECT_EQ(Filter(kSecond).Filtered, 0);
  EXPECT_EQ(Filter(kSecond).AfvRange, 7);
  // The screen leaves with the map cursor on the unit it was opened for.
  EXPECT_EQ(gMapCursorX, 10);
}

TEST_F(OpFireFilterScreenTest, PresetsAreSavedAndLoadedAndShowNotFilteredUntilApplied) {
  Press('c');
  Type("21");
  Press(';');
  Press('y');
  ClickButton(27);  // SAVE as standard filter 2 (its hot key belongs to LOAD 2)
  Run(kTank);
  EXPECT_EQ(Filter(kTank).Filtered, 0);  // saving applies nothing
  OpFireFilter read{};
  ReadOpFireFilter(2, &read);
  EXPECT_EQ(read.AfvRange, 21);
  EXPECT_EQ(read.AaaHold, 1);
  // Loading a preset shows the unit as not filtered until APPLY.
  OpFireFilter filtered{};
  filtered.Filtered = 1;
  StoreOpFireFilter(kTank, filtered);
  Press('2');
  Run(kTank);
  EXPECT_TRUE(Printed("(NOT Filtered)"));
  EXPECT_EQ(Filter(kTank).AfvRange, 0);
  Press('2');
  Press('/');
  Run(kTank);
  const OpFireFilter f = Filter(kTank);
  EXPECT_EQ(f.Filtered, 1);
  EXPECT_EQ(f.AfvRange, 21);
  EXPECT_EQ(f.AfvArmourMax, 0);  // as saved from a reset record
  EXPECT_EQ(f.AaaHold, 1);
  EXPECT_TRUE(Printed("Yes"));
}

TEST_F(OpFireFilterScreenTest, BadUnitNumbersOpenNothing) {
  g_printed.clear();
  std::vector<sal::ScriptedMessage> script(3);
  for (int unit : {-1, 5, 1000, 40000}) {
    SCOPED_TRACE(unit);
    sal::SalScriptInput(script);
    RunOpFireFilterScreen(unit);
    EXPECT_EQ(sal::SalScriptRemaining(), 3u);
  }
  EXPECT_TRUE(g_printed.empty());
}

}  // namespace
