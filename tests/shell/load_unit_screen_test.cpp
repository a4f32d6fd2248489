// The load screen: refusals are said on the message bar, a click on a transport loads the unit,
// and the mount buttons end the screen.
#include "game/shell/load_unit_screen.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/data/globals.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/waits.hpp"
#include "game/shell/window_proc.hpp"
#include "platform/clock/clock.hpp"
#include "platform/sal/sal.hpp"
#include "tests/shell/toolkit_fixture.hpp"

namespace {
// Position is in whole-screen pixels, not relative to a pane, so that a recorded caption can later
// be turned into a mouse click.
struct DrawnText {
  int x, y;
  std::string text;
};
std::vector<DrawnText> g_drawn;
std::vector<std::string> g_printed;
std::vector<int> g_notices;
}  // namespace

// Services of the orders, forces and battle-rule subsystems the load screen reaches (the
// suppression and shot counters are the real ones).
void DrawUnitPanel(int) {}
void ShowAuxiliaryNotice(int code) {
  g_notices.push_back(code);
}
void RefreshUnitFlagMarkers() {}
void UpdateSpotting(std::int16_t, int, int) {}
std::int16_t GetRangeBetweenUnits(std::int16_t, std::int16_t) {
  return 0;
}
std::int16_t BailOutCrew(std::int16_t, int, int) {
  return -1;
}
void ResolveHitOnMen(std::int16_t, int, int, int, std::int16_t) {}
void CaptureObjectiveAtUnit(std::int16_t) {}
void ResolveMinefieldEntry(std::int16_t) {}
int CreateLeaderForUnit(int, int, int, std::int16_t unit) {
  return unit;
}
void ShowLeaderChangeSheet(std::int16_t, std::int16_t, std::int16_t, int) {}

namespace {

// These are indices into both gUnit and gLoc, and Make also puts them into the names, so kFleeing
// appears in messages as "Unit 4".
constexpr int kTruck = 1, kRifles = 2, kEnemy = 3, kFleeing = 4;

class LoadUnitScreenTest : public toolkit_fixture::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    clock_.SetAutoStep(1);
    sal::SalUseBackend(sal::MakeNullBackend());
    ASSERT_TRUE(sal::SalStartUp("load", nullptr));
    sal::SalSetWindowProc(MainWindowProc);
    ResetGameGlobals();
    ResetMapViewState();
    gMaxX = 30;
    gMaxY = 30;
    // Filling with 0xFF bytes sets 16-bit fields such as X and Y to -1, so slots the test does not
    // set up lie on no hex. Hidden has to go back to 0 afterwards, or the fill would leave every
    // slot hidden.
    std::memset(static_cast<void*>(gLoc), 0xFF, sizeof gLoc);
    for (auto& loc : gLoc) loc.Hidden = 0;
    Make(kTruck, 27, true, 240, 0, 5, 5);
    Make(kRifles, 1, false, 0, 0, 5, 5);
    Make(kEnemy, 27, true, 240, 1, 5, 6);
    Make(kFleeing, 27, true, 240, 0, 5, 5);
    gUnit[kFleeing].Status = kStatusRouted;
    // Make leaves each unit alone in its stack. The truck at place 0 and the rifles at place 1
    // share hex 5, 5, and these counts let a click's height tell them apart.
    gLoc[kTruck].StackCount = 2;
    gLoc[kRifles].StackCount = 2;
    gLoc[kRifles].StackPlace = 1;
    // Any turn other than 0 stands for battle here; the tests set 0 when they want the set-up
    // rules.
    gScenario.CurrentTurn = 3;
    g_printed.clear();
    g_notices.clear();
    g_drawn.clear();
    // Every text goes to g_printed, a null one as an empty string. Only text with a pane goes to
    // g_drawn, since the pane's origin is needed to get screen coordinates.
    SetTextDrawHook([](PaneHandle pane, int x, int y, TextColourTable, const char* text) {
      g_printed.push_back(text != nullptr ? text : "");
      if (pane != nullptr && text != nullptr) g_drawn.push_back({pane->x0 + x, pane->y0 + y, text});
    });
    SetZoomLevel(4);
    // The messages' pauses pump the input; without them each scripted step reaches the screen.
    gDelaysEnabled = 0;
  }
  void TearDown() override {
    // The hook and the delay switch are globals that outlive the fixture, so both are put back for
    // the tests that follow.
    SetTextDrawHook(nullptr);
    gDelaysEnabled = 1;
    sal::SalShutDown();
    ResetGameGlobals();
    ToolkitTest::TearDown();
  }
  // Zeroing the record is not enough: 0 is a valid unit number, so the passenger and carrier links
  // must be set to -1 to mean none. Calling this again on a unit undoes an earlier load and resets
  // its stack to one unit at place 0.
  static void Make(int unit, int cls, bool vehicle, int capacity, int side, int x, int y) {
    UnitRec& u = gUnit[unit];
    std::memset(static_cast<void*>(&u), 0, sizeof u);
    u.InPlay = 1;
    u.Side = static_cast<std::uint8_t>(side);
    u.UnitClass = static_cast<std::uint8_t>(cls);
    u.IsVehicle = vehicle ? 1 : 0;
    u.CarryCapacity = static_cast<std::uint8_t>(capacity);
    u.FirstPassenger = -1;
    u.CarriedBy = -1;
    u.TypeCacheIndex = -1;
    u.FormationIndex = static_cast<std::int16_t>(side + 1);
    std::snprintf(u.Name, sizeof u.Name, "Unit %d", unit);
    gLoc[unit].X = static_cast<std::int16_t>(x);
    gLoc[unit].Y = static_cast<std::int16_t>(y);
    gLoc[unit].Owner = static_cast<std::int16_t>(side);
    gLoc[unit].StackCount = 1;
    gLoc[unit].StackPlace = 0;
    CountUnits(-1);
  }
  // A click at the height percentage `part` of a hex, after a few quiet steps.
  static std::vector<sal::ScriptedMessage> ClickHex(int x, int y, int part) {
    int px = 0, py = 0;
    // The hex is converted relative to the view origin and the result is relative to the map pane,
    // so the pane's corner is added below. 26 is half the 52-pixel hex width at zoom level 4; a
    // `part` of 10 gives 10 * 52 / 100 = 5 pixels down, and 60 gives 31.
    HexOffsetToScreen(x - gViewOriginX, y - gViewOriginY, &px, &py);
    const int sx = gPaneRect[0].x0 + px + 26, sy = gPaneRect[0].y0 + py + part * 52 / 100;
    return {{},
            {},
            {},
            {sal::kWmMouseMove, 0, sal::PackPoint(sx, sy)},
            {sal::kWmLButtonDown, 0, sal::PackPoint(sx, sy)}};
  }
  static void Then(std::vector<sal::ScriptedMessage>& script,
                   std::vector<sal::ScriptedMessage> more) {
    script.insert(script.end(), more.begin(), more.end());
  }
  static std::vector<sal::ScriptedMessage> Escape() {
    return {{}, {}, {}, {sal::kWmKeyDown, sal::kVkEscape, 0}};
  }
  // Matches any part of any text drawn since SetUp, across all runs of the screen within one test.
  bool Printed(const std::string& text) const {
    for (const std::string& p : g_printed) {
      if (p.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // Must stay declared before scoped_, which holds its address: members are destroyed in reverse
  // order, so the clock outlives the scope using it.
  clocks::ManualClock clock_;
  clocks::ScopedClock scoped_{&clock_};
};

TEST_F(LoadUnitScreenTest, ClickingTheTruckLoadsTheRiflesOntoIt) {
  std::vector<sal::ScriptedMessage> script = ClickHex(5, 5, 10);  // the truck's band
  sal::SalScriptInput(script);
  EXPECT_EQ(RunLoadUnitScreen(kRifles), kTruck);
  // The unary plus passes the macro a promoted copy of the field's value instead of a reference to
  // the field.
  EXPECT_EQ(+gUnit[kRifles].CarriedBy, kTruck);
  EXPECT_EQ(+gUnit[kTruck].FirstPassenger, kRifles);
}

TEST_F(LoadUnitScreenTest, RefusalsAreSaidAndTheScreenGoesOn) {
  std::vector<sal::ScriptedMessage> script = ClickHex(5, 5, 60);  // the rifles themselves
  Then(script, ClickHex(5, 6, 10));                               // an enemy truck
  Then(script, Escape());
  sal::SalScriptInput(script);
  // Getting the rifles' own number back means nothing was loaded. The script needs the final
  // Escape because neither refusal ends the screen.
  EXPECT_EQ(RunLoadUnitScreen(kRifles), kRifles);
  EXPECT_TRUE(Printed("<<<CANNOT LOAD SELF>>>"));
  EXPECT_TRUE(Printed("<<<WRONG PLAYER>>>"));
  EXPECT_EQ(+gUnit[kRifles].CarriedBy, -1);
}

TEST_F(LoadUnitScreenTest, FleeingAndDistantUnitsAreRefused) {
  // A fleeing unit cannot open the screen at all.
  EXPECT_EQ(RunLoadUnitScreen(kFleeing), kFleeing);
  EXPECT_TRUE(Printed("<<< Unit 4 IS FLEEING>>>"));
  // In battle a truck one hex away is too far; at set-up it is not.
  gLoc[kTruck].X = 6;
  // With the truck moved to 6, 5 the rifles no longer share a stack, so their count and place are
  // reset to match.
  gLoc[kRifles].StackCount = 1;
  gLoc[kRifles].StackPlace = 0;
  std::vector<sal::ScriptedMessage> script = ClickHex(6, 5, 10);
  Then(script, Escape());
  sal::SalScriptInput(script);
  EXPECT_EQ(RunLoadUnitScreen(kRifles), kRifles);
  EXPECT_TRUE(Printed("<<< Unit 1 IS TOO FAR AWAY>>>"));
  // The same click on the same truck is now accepted, so the turn alone decides whether the
  // distance matters.
  gScenario.CurrentTurn = 0;
  sal::SalScriptInput(ClickHex(6, 5, 10));
  EXPECT_EQ(RunLoadUnitScreen(kRifles), kTruck);
}

TEST_F(LoadUnitScreenTest, TheMountButtonsPutThePlatoonIntoItsTransport) {
  // Where the side panel's buttons are: a first run that is left at once.
  sal::SalScriptInput(Escape());
  ASSERT_EQ(RunLoadUnitScreen(kRifles), kRifles);
  // Finds the first text equal to the caption and aims 2 pixels inside its corner. A missing
  // caption records a failure and yields 0, 0, so the lambda can still return a value.
  auto at = [](const char* caption) {
    for (const DrawnText& p : g_drawn) {
      if (p.text == caption) return sal::PackPoint(p.x + 2, p.y + 2);
    }
    ADD_FAILURE() << caption << " was not drawn";
    return sal::PackPoint(0, 0);
  };
  const std::intptr_t mount_hex = at("Mount Hex"), mount_all = at("Mount All");
  for (const std::intptr_t button : {mount_hex, mount_all}) {
    for (int turn : {3, 0}) {
      gScenario.CurrentTurn = static_cast<std::uint8_t>(turn);
      // Each pass starts with both units unloaded again; otherwise the load made by the previous
      // pass would still be in place.
      Make(kTruck, 27, true, 240, 0, 5, 5);
      Make(kRifles, 1, false, 0, 0, 5, 5);
      sal::SalScriptInput({{}, {}, {}, {sal::kWmLButtonDown, 0, button}});
      // The routed truck is on the same hex and an enemy truck on the next one, yet both buttons
      // must pick kTruck, in battle and at set-up alike.
      EXPECT_EQ(RunLoadUnitScreen(kRifles), kTruck) << "turn " << turn;
      EXPECT_EQ(+gUnit[kRifles].CarriedBy, kTruck) << "turn " << turn;
    }
  }
}

TEST_F(LoadUnitScreenTest, ACarrierUnloadsInsteadOfOpeningTheScreen) {
  ASSERT_EQ(LoadUnitOnto(kTruck, kRifles), kTruck);
  // No input is scripted because the call returns without waiting for a click. The result is the
  // unit put down, which stays on the carrier's hex.
  EXPECT_EQ(RunLoadUnitScreen(kTruck), kRifles);
  EXPECT_EQ(+gUnit[kRifles].CarriedBy, -1);
  EXPECT_EQ(+gLoc[kRifles].X, 5);
}

}  // namespace
