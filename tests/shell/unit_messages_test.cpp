/*
 * Checks that a unit message is printed, held and then cleared. ShowUnitMessage draws the unit's
 * panel through the DrawUnitPanel defined here, which records the unit, and its text reaches
 * g_printed through the draw hook. A manual clock measures the hold.
 */
#include "game/shell/unit_messages.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/globals.hpp"
#include "game/data/preferences_file.hpp"
#include "game/forces/unit_panel.hpp"
#include "platform/clock/clock.hpp"
#include "platform/sal/sal.hpp"
#include "tests/shell/toolkit_fixture.hpp"

namespace {
std::vector<int> g_panels;
std::vector<std::string> g_printed;
}  // namespace

// The orders screens' panel, recorded.
void DrawUnitPanel(int unit) {
  g_panels.push_back(unit);
}

namespace {

using UnitMessagesTest = toolkit_fixture::ToolkitTest;

TEST_F(UnitMessagesTest, PrintedHeldAndCleared) {
  clocks::ManualClock clock;
  clock.SetAutoStep(1);  // the pumping wait reads the clock without sleeping
  // The clock is a local object, so the one before it is kept and put back before the test ends.
  clocks::Clock* previous = clocks::SetClock(&clock);
  sal::SalUseBackend(sal::MakeNullBackend());
  ASSERT_TRUE(sal::SalStartUp("messages", nullptr));
  g_panels.clear();
  g_printed.clear();
  SetTextDrawHook([](PaneHandle, int, int, TextColourTable, const char* text) {
    g_printed.push_back(text != nullptr ? text : "");
  });
  gPref[pref::kMessageDelay] = 2;

  const std::uint32_t before = clock.Milliseconds();
  ShowUnitMessage(42, "%s is out of ammunition", "Rifle Squad");
  // With the delay preference at 2 the message has to stay for at least 750 milliseconds of the
  // manual clock.
  EXPECT_GE(clock.Milliseconds() - before, 750u);
  ASSERT_FALSE(g_printed.empty());
  EXPECT_EQ(g_printed.back(), "Rifle Squad is out of ammunition");
  EXPECT_EQ(g_panels, std::vector<int>{42});
  EXPECT_EQ(gCurPane, kPaneMessage);
  // The message pane is clear again afterwards.
  EXPECT_EQ(gfx8::GetPixel(gPane[kPaneMessage], 17, 13), 0);

  SetTextDrawHook(nullptr);
  sal::SalShutDown();
  clocks::SetClock(previous);
}

}  // namespace
