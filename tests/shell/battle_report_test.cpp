// The BATTLE REPORT screen: its text, its buttons and the results it stores.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "datakit/battle_sheet.hpp"
#include "datakit/menu_screens.hpp"
#include "game/data/button_help.hpp"
#include "game/data/data_services.hpp"
#include "game/data/fire_plan.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/flow/battle_scoring.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/window_proc.hpp"
#include "platform/clock/clock.hpp"
#include "platform/files/files.hpp"
#include "platform/gfx8/buffers.hpp"
#include "platform/sal/sal.hpp"
#include "tests/shell/flow_screen_fixture.hpp"
#include "tests/shell/flow_stand_ins.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

class BattleReportTest : public flow_screen_fixture::FlowScreenTest {
 protected:
  void SetUp() override {
    FlowScreenTest::SetUp();
    gScenario.SideNation[0] = 12;
    gScenario.SideNation[1] = 11;
    gComputerSide = 1;
    // With 1 here the report shows nothing and stores nothing, as the last test checks.
    gGameEndedEarly = 0;
    flow_stand_ins::Reset();
  }
  // Compares whole lines, so the labels, the spacing and the padded width of 5 must match the
  // screen exactly. The long long parameters let callers pass plain ints to %lld.
  static bool Shown(const char* format, long long a, long long b) {
    char line[128];
    std::snprintf(line, sizeof line, format, a, b);
    return std::count(texts().begin(), texts().end(), std::string(line)) > 0;
  }
  // Each pair is this battle's count, then the campaign's; side 0 comes first, side 1 second.
  static bool Row(int a, int b, int c, int d) {
    char line[128];
    std::snprintf(line, sizeof line, "    %5d : %5d        %5d : %5d", a, b, c, d);
    return std::count(texts().begin(), texts().end(), std::string(line)) > 0;
  }
  static int Result(int side) { return gScenario.ResultTallies[side]; }
  // Totals as the scoring leaves them: 640 and 126, bonus points included.
  static void ScoredBattle() {
    // 640 is 630 standard points + 7 overload + 3 timed; 126 is 115 + 11 + 0.
    gScenario.VictoryPoints[0] = 640;
    gScenario.VictoryPoints[1] = 126;
    // Overload points are credited to the other side: the 11 stored for side 0 print under side 1,
    // and the 7 under side 0.
    gScenario.ArtilleryOverloadPoints[0] = 11;
    gScenario.ArtilleryOverloadPoints[1] = 7;
    gScenario.TimedObjectiveScore[0] = 3;
    gScenario.TimedObjectiveValue = 6;
    gScenario.LossTallies[20] = 6;      // side 0's men this battle
    gScenario.SideMenLost[0] = 16;      // and over the campaign
    // Battle losses start at 22 for side 0 and 32 for side 1, plus the loss category: 1 for AFVs,
    // 8 for aircraft. Side 0's campaign counts use the bare category, hence index 1 below.
    gScenario.LossTallies[22 + 1] = 1;  // side 0's AFVs this battle
    gScenario.LossTallies[1] = 6;       // and over the campaign
    gScenario.LossTallies[32 + 8] = 1;  // side 1's aircraft
  }
};

TEST_F(BattleReportTest, TheReportShowsLossesScoresAndStoresTheResult) {
  ScoredBattle();
  Script({Key(27)});
  ShowBattleReport();
  EXPECT_GE(std::count(texts().begin(), texts().end(), "BATTLE REPORT"), 1);
  EXPECT_TRUE(Row(6, 16, 0, 0));  // men
  EXPECT_TRUE(Row(1, 6, 0, 0));   // AFVs
  EXPECT_TRUE(Row(0, 0, 1, 0));   // aircraft
  // The standard score is the total without its bonuses: 640 - 7 - 3 = 630 and 126 - 11 = 115.
  EXPECT_TRUE(Shown("Standard score:                %5lld                 %5lld", 630, 115));
  EXPECT_TRUE(Shown("Artillery Overload points:     %5lld                 %5lld", 7, 11));
  EXPECT_TRUE(Shown("Timed Objective points:        %5lld                 %5lld", 3, 0));
  EXPECT_TRUE(Shown("TOTAL SCORE                    %5lld                 %5lld", 640, 126));
  // 126 x 7.99 is above 640, 2 x 126 below it: a marginal victory of side 0.
  EXPECT_EQ(Result(0), 1);
  EXPECT_EQ(Result(1), -1);
  EXPECT_STREQ(FindButtonHelp(3), "Review the end of battle positions of both players");
  EXPECT_EQ(flow_stand_ins::Calls("RefreshUnitRangesAndFlags").size(), 1u);
}

TEST_F(BattleReportTest, TheReportEndsEveryArtilleryPlanOfTheBattle) {
  // Plans of the human side's batteries, at the first, a middle and the last unit number.
  for (int u : {0, 517, 999}) {
    // A plan counts as ended when Active is 0; the step gives it some content to start with.
    FirePlanOf(u).Active = 1;
    FirePlanOf(u).Step[3] = FirePlanStep{3, 12, 14, 1, {}};
  }
  ScoredBattle();
  Script({Key(27)});
  ShowBattleReport();
  for (int u : {0, 517, 999}) EXPECT_EQ(FirePlanOf(u).Active, 0) << u;
}

TEST_F(BattleReportTest, ShowingTheReportAgainChangesNoTotal) {
  ScoredBattle();
  for (int i = 0; i < 2; ++i) {
    // Without this the second pass could match lines left by the first.
    texts().clear();
    Script({Key(27)});
    ShowBattleReport();
    EXPECT_TRUE(Shown("TOTAL SCORE                    %5lld                 %5lld", 640, 126));
    EXPECT_EQ(std::int32_t{gScenario.VictoryPoints[0]}, 640);
    EXPECT_EQ(std::int32_t{gScenario.VictoryPoints[1]}, 126);
    // A result added up instead of assigned would be 2 on the second pass.
    EXPECT_EQ(Result(0), 1);
  }
}

TEST_F(BattleReportTest, TimedPointsPrintAsZeroWhenTimedObjectivesAreOff) {
  ScoredBattle();
  // Only the printed timed line changes: the stored score of 3 and the total of 640 stay as they
  // were.
  gScenario.TimedObjectiveValue = 0;
  Script({Key(27)});
  ShowBattleReport();
  EXPECT_TRUE(Shown("Timed Objective points:        %5lld                 %5lld", 0, 0));
  EXPECT_TRUE(Shown("TOTAL SCORE                    %5lld                 %5lld", 640, 126));
  EXPECT_EQ(std::int32_t{gScenario.TimedObjectiveScore[0]}, 3);
}

TEST_F(BattleReportTest, RosterButtonsOpenEachSidesUnits) {
  ScoredBattle();
  // The roster buttons are clicked in side order, and ESC then leaves the report, so the recorded
  // calls must come in the same order.
  Script({Click(188, 405), Click(323, 405), Key(27)});
  ShowBattleReport();
  EXPECT_EQ(flow_stand_ins::Calls("ShowUnitRoster"),
            (std::vector<std::string>{"ShowUnitRoster 0", "ShowUnitRoster 1"}));
}

TEST_F(BattleReportTest, APbemCampaignBetweenBattlesKeepsItsResultsAndOffersOnlyContinue) {
  ScoredBattle();
  gCampNum = 5;
  gScenario.BattleFlowState = 12;
  // These differ from the 1 and -1 that 640 against 126 would give, so a recomputed result would
  // be noticed.
  gScenario.ResultTallies[0] = -2;
  gScenario.ResultTallies[1] = 2;
  Script({Key(27)});
  ShowBattleReport();
  EXPECT_EQ(Result(0), -2);
  EXPECT_EQ(FindButtonHelp(1), nullptr);
  EXPECT_STREQ(FindButtonHelp(9999), "Exit this screen.");
  gCampNum = 0;
}

TEST_F(BattleReportTest, OnAWindowWiderThanTheLayoutNothingOfTheBattleScreenStaysAround) {
  // The buffers are torn down before the configured size changes, then rebuilt from the new
  // layout.
  DestroyPanesAndBuffers();
  gConfiguredScreenWidth = 800;
  gConfiguredScreenHeight = 600;
  ComputeScreenLayout(0);
  CreateDrawingBuffers();
  // What the battle left on the window: the map and the orders panel, here one colour.
  constexpr std::uint8_t kBattleScreen = 77;
  gfx8::Fill(gMainBufferPane, kBattleScreen);
  ScoredBattle();
  int frames = 0;
  int left_over = 0;
  gfx8::SetPresentHook([&](const gfx8::BufferView& view) {
    // Presents of another size are skipped, since the margins below hold only for 800 x 600.
    if (view.pixels == nullptr || view.width != 800 || view.height != 600) return;
    ++frames;
    for (int y = 0; y < view.height; ++y) {
      for (int x = 0; x < view.width; ++x) {
        // The 640 x 480 layout is centred: (800 - 640) / 2 = 80 and (600 - 480) / 2 = 60. Only
        // pixels outside it are tested, in every frame counted.
        const bool inside = x >= 80 && x < 720 && y >= 60 && y < 540;
        if (!inside && view.pixels[static_cast<std::size_t>(y) * view.width + x] == kBattleScreen) {
          ++left_over;
        }
      }
    }
  });
  Script({Key(27)});
  ShowBattleReport();
  // The hook holds references to this test's local counters, so it must be removed before they go
  // out of scope.
  gfx8::SetPresentHook({});
  // With no matching frame, the zero checked next would prove nothing.
  EXPECT_GT(frames, 0);
  EXPECT_EQ(left_over, 0);
}

TEST_F(BattleReportTest, AGameEndedEarlyHasNoReport) {
  ScoredBattle();
  gGameEndedEarly = 1;
  // No input is queued, because the report must return before it needs any.
  ShowBattleReport();
  EXPECT_TRUE(texts().empty());
  EXPECT_EQ(Result(0), 0);
}

}  // namespace
