// The small set-up screens: the reinforcement prompts and the mission summary box.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/data/battle_regions.hpp"
#include "game/data/globals.hpp"
#include "game/forces/region_choice.hpp"
#include "game/forces/reinforcements.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/waits.hpp"
#include "game/shell/window_proc.hpp"
#include "platform/clock/clock.hpp"
#include "platform/sal/sal.hpp"
#include "tests/shell/toolkit_fixture.hpp"

namespace {

std::vector<std::string> g_printed;

class ForcesScreens : public toolkit_fixture::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    previous_clock_ = clocks::SetClock(&clock_);
    clock_.SetAutoStep(1);
    sal::SalUseBackend(sal::MakeNullBackend());
    ASSERT_TRUE(sal::SalStartUp("forces screens", nullptr));
    sal::SalSetWindowProc(MainWindowProc);
    gStdFont = gfx8::FontBytes(font_);
    gDelaysEnabled = 0;
    ResetGameGlobals();
    g_printed.clear();
    SetTextDrawHook([](PaneHandle, int, int, TextColourTable, const char* text) {
      g_printed.push_back(text != nullptr ? text : "");
    });
  }
  void TearDown() override {
    SetTextDrawHook(nullptr);
    gStdFont = FontHandle{};
    gDelaysEnabled = 1;
    sal::SalScriptInput({});
    sal::SalShutDown();
    clocks::SetClock(previous_clock_);
    ToolkitTest::TearDown();
  }
  static void Type(const std::string& keys) {
    std::vector<sal::ScriptedMessage> script;
    for (char c : keys) {
      script.push_back({sal::kWmChar, static_cast<unsigned char>(c), 0});
      script.push_back({});
    }
    sal::SalScriptInput(script);
  }
  static bool PrintedPart(const std::string& text) {
    for (const std::string& p : g_printed) {
      if (p.find(text) != std::string::npos) return true;
    }
    return false;
  }
  static bool Printed(const std::string& text) {
    for (const std::string& p : g_printed) {
      if (p == text) return true;
    }
    return false;
  }
  clocks::ManualClock clock_;
  clocks::Clock* previous_clock_ = nullptr;
};

TEST_F(ForcesScreens, ReinforcementPromptsClampTurnAndChance) {
  gUnit[3].InPlay = 1;
  gUnit[3].FirstPassenger = 4;
  gUnit[4].InPlay = 1;
  gUnit[4].FirstPassenger = -1;
  gLoc[3].X = 12;
  gLoc[3].Y = 17;
  struct Case {
    std::string keys;
    int turn, chance;
  };
  const Case cases[] = {
      {"99\r9\r", 50, 100},  // a turn past 50 stores 50; a chance below 10 keeps 100
      {"7\r300\r", 7, 100},  // a chance above 100 is a certain arrival, not 300 wrapped to 44
      {"7\r35\r", 7, 35},
      {"0\r", 0, 0},  // 0 clears the record and the cargo's turn
  };
  for (const Case& c : cases) {
    Type(c.keys);
    EditReinforcementData(3);
    EXPECT_EQ(gUnit[3].ReinforcementTurn, c.turn) << c.keys;
    EXPECT_EQ(gUnit[4].ReinforcementTurn, c.turn) << c.keys;
    EXPECT_EQ(gUnit[3].ArrivalChance, c.chance) << c.keys;
    EXPECT_EQ(gUnit[3].ArrivalX, c.turn == 0 ? 0 : 12) << c.keys;
  }
  EXPECT_TRUE(PrintedPart("Reinforcement turn (Max 50, 0 clears) :"));
  EXPECT_TRUE(PrintedPart("Chance of arrival (10..100) :"));
}

TEST_F(ForcesScreens, MissionSummaryTellsEachSideItsMission) {
  gScenario.SideNation[0] = 4;
  gScenario.SideNation[1] = 1;
  gScenario.BattleMonth = 6;
  gScenario.BattleYear = 73;
  gScenario.RegionId = 58;
  std::snprintf(gScenario.BattleLocation, 31, "%s", "Israel");
  gScenario.SideMission[0] = 3;
  gScenario.SideMission[1] = 0;
  ShowMissionSummary(1);
  EXPECT_TRUE(Printed("Egypt vs Israel\n"));
  EXPECT_TRUE(Printed("Date: 6/1973\n"));
  // The place by its name, not the region's number.
  EXPECT_TRUE(Printed("Battle Location:"));
  EXPECT_FALSE(Printed("Battle Location: 58"));
  EXPECT_TRUE(Printed("Israel "));
  EXPECT_TRUE(Printed("Assault"));
  g_printed.clear();
  gScenario.BattleYear = 105;
  gScenario.SideMission[1] = 3;
  ShowMissionSummary(0);
  EXPECT_TRUE(Printed("Date: 6/2005\n"));
  EXPECT_TRUE(Printed("Meeting Engagement"));
  // Without a place name the region's name stands in.
  g_printed.clear();
  std::memset(gScenario.BattleLocation, 0, sizeof gScenario.BattleLocation);
  ShowMissionSummary(0);
  EXPECT_TRUE(Printed(std::string(gRegionName[58]) + " "));
  // In an amphibious battle the defender sees no mission name, the attacker the landing.
  g_printed.clear();
  gBeach = 1;
  gScenario.SideMission[1] = 0;
  ShowMissionSummary(0);
  EXPECT_TRUE(Printed("Mission:"));
  EXPECT_FALSE(Printed("Defend"));
  EXPECT_FALSE(Printed("Amphibious Landing"));
  ShowMissionSummary(1);
  EXPECT_TRUE(Printed("Amphibious Landing"));
  gBeach = 0;
}

}  // namespace

namespace {

// The box stays its full three seconds: a click or key left over from the menu button that opened
// it, or pressed while it shows, does not take it away early, and the screen's text state is given
// back after it.
TEST_F(ForcesScreens, MissionSummaryStaysThreeSecondsWhateverIsPressed) {
  gDelaysEnabled = 1;
  std::snprintf(gScenario.BattleLocation, 31, "%s", "Fulda");
  gScenario.RegionId = 58;
  const int pane = gCurPane;
  const std::int16_t x = gTextCursorX, y = gTextCursorY;
  for (const auto& input : {sal::ScriptedMessage{sal::kWmLButtonDown, 0, sal::PackPoint(300, 240)},
                            sal::ScriptedMessage{sal::kWmKeyDown, sal::kVkEscape, 0},
                            sal::ScriptedMessage{sal::kWmChar, ' ', 0}}) {
    sal::SalScriptInput({input, {}, input, {}, input});
    const std::uint32_t start = clocks::Milliseconds();
    ShowMissionSummary(0);
    EXPECT_GE(clocks::Milliseconds() - start, 3000u) << "input " << input.message;
    EXPECT_EQ(gCurPane, pane);
    EXPECT_EQ(gTextCursorX, x);
    EXPECT_EQ(gTextCursorY, y);
  }
  EXPECT_TRUE(Printed("Fulda "));
}

}  // namespace
