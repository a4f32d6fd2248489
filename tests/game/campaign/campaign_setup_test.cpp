// The campaign set-up screens driven by scripted clicks on the kit's own sheets: what CONTINUE and
// EXIT leave in the scenario header and the set-up globals, the counters and their bounds, the
// date buttons inside the players' common service window, and the nations chosen by flag.
#include "game/campaign/campaign_setup.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "datakit/battle_sheet.hpp"
#include "datakit/fonts.hpp"
#include "datakit/interface_shapes.hpp"
#include "datakit/menu_screens.hpp"
#include "datakit/palette_file.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/setup_state.hpp"
#include "game/data/user_campaign.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/waits.hpp"
#include "game/shell/window_proc.hpp"
#include "platform/clock/clock.hpp"
#include "platform/files/files.hpp"
#include "platform/gfx8/palette_entries.hpp"
#include "platform/sal/sal.hpp"
#include "tests/game/campaign/kit_screen_fixture.hpp"
#include "tests/shell/toolkit_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using Point = std::array<int, 2>;

// Click positions of the screen's controls.
constexpr Point kContinue = {490, 425};
constexpr Point kExit = {490, 390};
constexpr Point kLocation = {490, 320};
constexpr Point kTimed = {225, 435};
// The one-step arrows lie left of the ten-step ones here, while the year arrows below have the
// decade on the left. An up arrow and its down arrow share an x and stand 11 pixels apart in y.
constexpr Point kBattlesUp = {224, 390};
constexpr Point kBattlesDown = {224, 401};
constexpr Point kBattlesUp10 = {236, 390};
constexpr Point kBattlesDown10 = {236, 401};
constexpr Point kDifficultyUp = {261, 330};
constexpr Point kDifficultyDown = {261, 341};
constexpr Point kStartNextMonth = {303, 330};
constexpr Point kStartPreviousMonth = {303, 341};
constexpr Point kStartNextDecade = {422, 330};
constexpr Point kStartPreviousDecade = {422, 341};
constexpr Point kStartNextYear = {434, 330};
constexpr Point kStartPreviousYear = {434, 341};
// The end date's arrows repeat the x positions of the start date's, 60 pixels lower.
constexpr Point kEndNextMonth = {303, 390};
constexpr Point kEndPreviousMonth = {303, 401};
constexpr Point kEndNextDecade = {422, 390};
constexpr Point kEndPreviousDecade = {422, 401};
constexpr Point kEndNextYear = {434, 390};
constexpr Point kPlayer2 = {100, 330};
constexpr Point kPlayer3 = {100, 370};
constexpr Point kCanadaFlag = {330, 44};
constexpr Point kDdrFlag = {240, 73};
constexpr Point kFranceFlag = {195, 44};

// Selects the entry point that Run calls; the defaults and bounds checked below differ between the
// two screens.
enum class Screen { kGenerated, kPbem };

// Each test starts and stops its own screen over kit files written once for the suite. The helpers
// are static and pass everything through the game's globals, so a test may run several set-ups in
// a row and read the result after each.
class CampaignSetupScreen : public kit_screen::KitScreenTest {
 protected:
  static void SetUpTestSuite() { WriteKit(); }
  static void TearDownTestSuite() { ForgetKit(); }

  void SetUp() override {
    StartScreen("campaign set-up");
    // A fatal assertion inside a called function returns only from that function, so this check is
    // what stops SetUp and keeps the test body from running on a screen that did not start.
    ASSERT_FALSE(HasFatalFailure());
    gScenario = ScenarioRec{};
    gEmail = EmailRec{};
    gMoveInterrupted = 0;
    // From here on the globals get values that differ from the ones CONTINUE is expected to write,
    // so a field the screen forgets to set shows up as a failure instead of passing on a leftover
    // zero.
    gCustomMap = 1;
    gComputerSide = 3;
    // Both bytes are set, so the tests can tell 0x0100, where only the low byte is cleared, from
    // the PBEM result, where both are.
    gCompBuy = gCompDeploy = 0x0101;
    gSide0BuyMode = 2;
    gCoreBuyRestriction = 1;
    gScenario.TimedObjectiveValue = 9;
    gScenario.TimedObjectiveScore[0] = gScenario.TimedObjectiveScore[1] = 40;
    gScenario.BattleLocationIndex = 3;
    std::memset(&gUserCampaign, 0, sizeof gUserCampaign);
    // A non-empty name and a non-zero number show whether a screen empties the user campaign or
    // keeps it.
    std::strcpy(gUserCampaign.Name, "Left over");
    gUsrCampNum = 7;
  }
  void TearDown() override { StopScreen(); }

  // Clicks the controls in turn, then `last`, and runs the screen; its result.
  static int Run(Screen screen, const std::vector<Point>& clicks, Point last = kContinue) {
    // The whole script is queued before the screen is entered, since the call returns only once
    // the screen has been left. The closing click comes last: Times(3, p) with the default ending
    // queues four clicks.
    std::vector<sal::ScriptedMessage> script;
    for (const Point& c : clicks) script.push_back(Click(c[0], c[1]));
    script.push_back(Click(last[0], last[1]));
    Script(script);
    const int result =
        screen == Screen::kGenerated ? RunCampaignSetupScreen() : RunPbemCampaignSetupScreen();
    // Nothing may be left in the queue: a screen that closed before the final click would leave
    // messages behind and disturb the next run.
    EXPECT_EQ(sal::SalScriptRemaining(), 0u);
    return result;
  }

  // The parentheses matter: they select the constructor taking a count and a value, giving n
  // copies of p.
  static std::vector<Point> Times(int n, Point p) { return std::vector<Point>(n, p); }

  static void ExpectDates(int sm, int sy, int em, int ey) {
    // The unary plus passes a promoted value, so a character-sized field is compared and printed
    // as a number. Years count from 1900, so 76 is 1976.
    EXPECT_EQ(+gScenario.CampaignStartMonth, sm);
    EXPECT_EQ(+gScenario.CampaignStartYear, sy);
    EXPECT_EQ(+gScenario.CampaignEndMonth, em);
    EXPECT_EQ(+gScenario.CampaignEndYear, ey);
  }

  static void ExpectNations(int n0, int n1, int n2, int n3) {
    EXPECT_EQ(+gScenario.CampaignPlayerNation[0], n0);
    EXPECT_EQ(+gScenario.CampaignPlayerNation[1], n1);
    EXPECT_EQ(+gScenario.CampaignPlayerNation[2], n2);
    EXPECT_EQ(+gScenario.CampaignPlayerNation[3], n3);
  }

  // Every press writes the screen as it stands to the picture file, so the last press (CONTINUE)
  // leaves the finished screen there.
  static void PictureOnPress() {
    // The path must already be set by RunForPicture, because the hook takes no arguments.
    std::string error;
    EXPECT_TRUE(WriteScreenPng(picture_path_, &error)) << error;
  }

  static void RunForPicture(Screen screen, const std::vector<Point>& clicks, const char* name) {
    const std::filesystem::path out = CAMPAIGN_SETUP_PICTURES_DIR;
    std::filesystem::create_directories(out);
    picture_path_ = (out / name).string();
    // The earlier hook is put back after the run; otherwise presses in later runs would go on
    // overwriting this picture.
    void (*previous)() = gPressHook;
    gPressHook = PictureOnPress;
    Run(screen, clicks);
    gPressHook = previous;
  }

  // Static because PictureOnPress is a plain function pointer's target and has no fixture object
  // to read from.
  static inline std::string picture_path_;
};

TEST_F(CampaignSetupScreen, ContinueAloneWritesTheDefaultCampaign) {
  EXPECT_EQ(Run(Screen::kGenerated, {}), 1);
  EXPECT_EQ(gMoveInterrupted, 0);
  ExpectNations(11, 7, 12, 30);
  ExpectDates(4, 76, 9, 76);
  EXPECT_EQ(+gScenario.BattleMonth, 4);
  EXPECT_EQ(+gScenario.BattleYear, 76);
  EXPECT_EQ(+gScenario.CampaignBattles, 10);
  EXPECT_EQ(static_cast<std::int8_t>(gScenario.CampaignByte475), 0);
  EXPECT_EQ(+gScenario.CampaignDateStep, 50);  // 5 months over 10 battles, in hundredths
  EXPECT_EQ(+gScenario.CampaignDateAccumulator, 0);
  // 999 is the default location: six presses of the location button lead back to it in the counter
  // test.
  EXPECT_EQ(+gScenario.BattleLocationIndex, 999);
  EXPECT_EQ(+gScenario.TimedObjectiveValue, 0);
  EXPECT_EQ(+gScenario.TimedObjectiveScore[0], 0);
  EXPECT_EQ(+gScenario.TimedObjectiveScore[1], 0);
  EXPECT_EQ(+gScenario.CampaignFlowState, 0);
  // One human side against the computer.
  EXPECT_EQ(gComputerSide, 1);
  EXPECT_EQ(gCompBuy, 0x0100);
  EXPECT_EQ(gCompDeploy, 0x0100);
  EXPECT_EQ(gCustomMap, 0);
  EXPECT_EQ(gSide0BuyMode, 1);
  EXPECT_EQ(gCoreBuyRestriction, 0);
  EXPECT_EQ(+gEmail.ComputerSide, 1);
  EXPECT_EQ(+gEmail.Player1Computer, 0);
  EXPECT_EQ(+gEmail.Player2Computer, 1);
  EXPECT_EQ(+gEmail.PlayerControlSet, 1);
  // A generated campaign carries no user campaign.
  EXPECT_EQ(gUserCampaign.Name[0], 0);
  EXPECT_EQ(gUsrCampNum, 0);
}

TEST_F(CampaignSetupScreen, PbemContinueAloneWritesTheDefaultCampaign) {
  EXPECT_EQ(Run(Screen::kPbem, {}), 1);
  ExpectNations(7, 11, 11, 11);
  ExpectDates(5, 74, 6, 74);
  EXPECT_EQ(+gScenario.CampaignBattles, 3);
  // One month over three battles is 100 / 3 hundredths, with the remainder dropped.
  EXPECT_EQ(+gScenario.CampaignDateStep, 33);
  EXPECT_EQ(+gScenario.CampaignFlowState, 5);
  // Here 2 goes with both computer flags being zero, whereas the generated campaign has 1 and the
  // second player's flag set.
  EXPECT_EQ(gComputerSide, 2);
  EXPECT_EQ(gCompBuy, 0);
  EXPECT_EQ(gCompDeploy, 0);
  EXPECT_EQ(+gEmail.ComputerSide, 2);
  EXPECT_EQ(+gEmail.Player1Computer, 0);
  EXPECT_EQ(+gEmail.Player2Computer, 0);
  EXPECT_EQ(+gEmail.PlayerControlSet, 1);
  // The PBEM campaign keeps the user-campaign record.
  EXPECT_STREQ(gUserCampaign.Name, "Left over");
  EXPECT_EQ(gUsrCampNum, 7);
}

TEST_F(CampaignSetupScreen, ExitWritesNoCampaignRecord) {
  // Recognisable values that neither screen writes by default, so any change to them is visible
  // after EXIT.
  gScenario.CampaignBattles = 77;
  gScenario.CampaignDateStep = 12;
  gScenario.CampaignPlayerNation[3] = 44;
  // The clicks alter the battle count, the difficulty and the start year before leaving, so the
  // checks cover edits that were made and then dropped. One year back from the default 76 gives
  // the 75 found in BattleYear below.
  EXPECT_EQ(Run(Screen::kGenerated, {kBattlesUp, kDifficultyUp, kStartPreviousYear}, kExit), 0);
  EXPECT_EQ(gMoveInterrupted, 1);
  EXPECT_EQ(+gScenario.CampaignBattles, 77);
  EXPECT_EQ(+gScenario.CampaignDateStep, 12);
  EXPECT_EQ(+gScenario.CampaignPlayerNation[3], 44);
  EXPECT_EQ(+gScenario.CampaignByte475, 0);
  // The scenario keeps the last start date shown; the user campaign is emptied all the same.
  EXPECT_EQ(+gScenario.BattleYear, 75);
  EXPECT_EQ(gUserCampaign.Name[0], 0);
  EXPECT_EQ(gUsrCampNum, 0);

  // The PBEM screen clears the campaign block at every redraw: a cancelled set-up leaves it zero.
  gMoveInterrupted = 0;
  gScenario.CampaignBattles = 77;
  gScenario.SideMenLost[1] = 5;
  // EXIT is the only click, so the zeros below come from showing the screen and not from a button
  // that changed something.
  EXPECT_EQ(Run(Screen::kPbem, {}, kExit), 0);
  EXPECT_EQ(gMoveInterrupted, 1);
  EXPECT_EQ(+gScenario.CampaignBattles, 0);
  EXPECT_EQ(+gScenario.SideMenLost[1], 0);
  EXPECT_EQ(+gScenario.CampaignFlowState, 0);
}

// The rows share one SetUp, yet each expects untouched counters at their defaults. This also
// checks that a screen opens afresh, whatever the row before left in the scenario.
TEST_F(CampaignSetupScreen, CountersStopAtTheirBoundsOrWrap) {
  struct Case {
    const char* what;
    Screen screen;
    std::vector<Point> clicks;
    int battles, difficulty, timed, location;
  };
  // In the second row five presses raise 10 to 15, and both presses of -10 then do nothing,
  // although 5 is an allowed count. In the third, 19 presses reach 200 and the twentieth is
  // ignored. Ten timed presses give 30 and the eleventh returns to 0.
  const Case cases[] = {
      {"battles down stops at 5", Screen::kGenerated, Times(7, kBattlesDown), 5, 0, 0, 999},
      {"-10 leaves 15 or fewer",
       Screen::kGenerated,
       {kBattlesUp, kBattlesUp, kBattlesUp, kBattlesUp, kBattlesUp, kBattlesDown10, kBattlesDown10},
       15,
       0,
       0,
       999},
      {"+10 up to 200", Screen::kGenerated, Times(20, kBattlesUp10), 200, 0, 0, 999},
      {"PBEM battles stop at 21", Screen::kPbem, Times(20, kBattlesUp), 21, 0, 0, 999},
      {"PBEM battles stop at 3",
       Screen::kPbem,
       {kBattlesUp, kBattlesDown, kBattlesDown},
       3,
       0,
       0,
       999},
      {"PBEM has no tens", Screen::kPbem, {kBattlesUp10}, 3, 0, 0, 999},
      {"difficulty stops at 3", Screen::kGenerated, Times(5, kDifficultyUp), 10, 3, 0, 999},
      {"difficulty stops at -3", Screen::kGenerated, Times(5, kDifficultyDown), 10, -3, 0, 999},
      {"timed objectives 3..30", Screen::kGenerated, Times(10, kTimed), 10, 0, 30, 999},
      {"timed objectives wrap to off", Screen::kGenerated, Times(11, kTimed), 10, 0, 0, 999},
      {"location: plains", Screen::kGenerated, {kLocation}, 10, 0, 0, 0},
      {"location: desert", Screen::kGenerated, Times(5, kLocation), 10, 0, 0, 4},
      {"location: back to the default", Screen::kGenerated, Times(6, kLocation), 10, 0, 0, 999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Run(c.screen, c.clicks);
    EXPECT_EQ(+gScenario.CampaignBattles, c.battles);
    // The difficulty can be negative, so the byte is read as signed: -3 is stored as 0xFD.
    EXPECT_EQ(static_cast<std::int8_t>(gScenario.CampaignByte475), c.difficulty);
    EXPECT_EQ(+gScenario.TimedObjectiveValue, c.timed);
    EXPECT_EQ(+gScenario.BattleLocationIndex, c.location);
  }
  // From 195 +10 does nothing, and +1 reaches 200 in five steps and stops there.
  std::vector<Point> clicks = Times(18, kBattlesUp10);
  // Eighteen tens take the default 10 to 190 and five ones make 195; the last +10 would give 205
  // and is refused.
  for (Point p : Times(5, kBattlesUp)) clicks.push_back(p);
  clicks.push_back(kBattlesUp10);
  Run(Screen::kGenerated, clicks);
  EXPECT_EQ(+gScenario.CampaignBattles, 195);
  // The vector still holds the earlier clicks, so the second run climbs from 10 to 195 again
  // before these six presses.
  for (Point p : Times(6, kBattlesUp)) clicks.push_back(p);
  Run(Screen::kGenerated, clicks);
  EXPECT_EQ(+gScenario.CampaignBattles, 200);
}

TEST_F(CampaignSetupScreen, DateButtonsKeepThePeriodInTheCommonWindow) {
  struct Case {
    const char* what;
    Screen screen;
    std::vector<Point> clicks;
    // Expected start month, start year, end month and end year, in the order ExpectDates takes
    // them.
    int sm, sy, em, ey;
  };
  // Player 2 set to DDR (service 10/1949 .. 9/1990) first, where a case says so.
  const std::vector<Point> ddr = {kPlayer2, kDdrFlag};
  // Takes the first list by value, so the shared DDR clicks stay unchanged for the next row.
  auto with = [](std::vector<Point> a, const std::vector<Point>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Four months back from 4/76 wrap to 12/76, which lies past the end and becomes 9/76. With the
  // DDR, two decades forward take the end from 9/76 through 9/86 to 9/96, cut to 9/90. The start
  // going back passes 4/66 and 4/56, and 4/46 becomes 10/49.
  const Case cases[] = {
      {"months step within the year", Screen::kGenerated, Times(3, kStartPreviousMonth), 1, 76, 9,
       76},
      {"a month wrapped past the end comes back to it", Screen::kGenerated,
       Times(4, kStartPreviousMonth), 9, 76, 9, 76},
      {"a start after the end is pulled back to it",
       Screen::kGenerated,
       {kStartNextDecade},
       9,
       76,
       9,
       76},
      {"DDR: the end stops at its last date", Screen::kGenerated,
       with(ddr, {kEndNextDecade, kEndNextDecade}), 4, 76, 9, 90},
      {"DDR: start and end at the last date", Screen::kGenerated,
       with(ddr, {kEndNextDecade, kEndNextDecade, kStartNextDecade, kStartNextDecade}), 9, 90, 9,
       90},
      {"DDR: the start stops at the first date", Screen::kGenerated,
       with(ddr, Times(4, kStartPreviousDecade)), 10, 49, 9, 76},
      {"DDR: the end comes down to the first date", Screen::kGenerated,
       with(ddr, {kStartPreviousDecade, kStartPreviousDecade, kStartPreviousDecade,
                  kEndPreviousDecade, kEndPreviousDecade, kEndPreviousDecade}),
       10, 49, 10, 49},
      {"PBEM: years wrap, and a start past the end becomes the end", Screen::kPbem,
       Times(3, kStartPreviousDecade), 6, 74, 6, 74},
      {"PBEM: next month past the end in one year", Screen::kPbem, {kStartNextMonth}, 6, 74, 6, 74},
      {"PBEM: previous end month below the start",
       Screen::kPbem,
       {kEndPreviousMonth},
       5,
       74,
       5,
       74},
      {"PBEM: next year of the end", Screen::kPbem, {kEndNextYear, kEndNextMonth}, 5, 74, 7, 75},
      {"PBEM: DDR for player 2 keeps the end in its window", Screen::kPbem,
       with(ddr, Times(3, kEndNextDecade)), 5, 74, 9, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Run(c.screen, c.clicks);
    ExpectDates(c.sm, c.sy, c.em, c.ey);
  }
}

TEST_F(CampaignSetupScreen, FlagsChooseThePlayersNations) {
  // The selected player takes the clicked flag; the others keep theirs.
  Run(Screen::kGenerated, {kCanadaFlag, kPlayer3, kFranceFlag});
  // Canada is 30 and goes to player 1, who is selected when the screen opens. Player 4 already has
  // 30, so two players may share a nation.
  ExpectNations(30, 7, 6, 30);
  EXPECT_EQ(gCampaignPlayerNation[2], 6);
  // A nation with a service window is offered only while it holds the whole period: with the end
  // in 1996 the DDR's flag is gone and its place does nothing.
  Run(Screen::kGenerated, {kEndNextDecade, kEndNextDecade, kDdrFlag});
  // Two decades move the end from 9/76 to 9/96, beyond the DDR's last month of 9/90. The defaults
  // also show that the nations chosen in the run before are not carried over.
  ExpectNations(11, 7, 12, 30);
  // PBEM: players 3 and 4 follow player 2.
  Run(Screen::kPbem, {kPlayer2, kCanadaFlag});
  ExpectNations(7, 30, 30, 30);
  // Only two players there: player 3's place does nothing.
  Run(Screen::kPbem, {kPlayer3, kCanadaFlag});
  // The selection stays with player 1, so Canada's flag changes the first nation and not the
  // third.
  ExpectNations(30, 11, 11, 11);
}

// Calls the clamping function directly, without a screen. Its inputs are the four nations in the
// global array and the four dates, which it changes in place.
TEST(CampaignDates, ClampToTheCommonServiceWindow) {
  struct Case {
    const char* what;
    std::int16_t nations[4];
    std::int16_t in[4];  // start month, start year, end month, end year
    // Month and year move together: a start of 5/95 with an end of 3/90 becomes 3/90, not 5/90. A
    // start of 1/46 beside the DDR becomes 10/49.
    std::int16_t out[4];
  };
  // 12 and 7 serve throughout; 36 (DDR) serves 10/1949 .. 9/1990.
  const Case cases[] = {
      {"inside: unchanged", {12, 7, 12, 7}, {4, 76, 9, 80}, {4, 76, 9, 80}},
      {"start after the end in one year", {12, 7, 12, 7}, {5, 90, 3, 90}, {3, 90, 3, 90}},
      {"start year after the end year", {12, 7, 12, 7}, {5, 95, 3, 90}, {3, 90, 3, 90}},
      {"start before the window", {12, 36, 12, 7}, {1, 46, 3, 70}, {10, 49, 3, 70}},
      {"start month before the first month", {12, 36, 12, 7}, {4, 49, 3, 70}, {10, 49, 3, 70}},
      {"end after the window", {12, 36, 12, 7}, {4, 76, 12, 95}, {4, 76, 9, 90}},
      {"end month after the last month", {12, 36, 12, 7}, {4, 76, 11, 90}, {4, 76, 9, 90}},
      {"both in the first year, before its month",
       {12, 36, 12, 7},
       {3, 49, 5, 49},
       {10, 49, 10, 49}},
      {"both in the last year, after its month", {12, 36, 12, 7}, {10, 90, 12, 90}, {9, 90, 9, 90}},
      // In the window's first year a start after the end still comes back to the end.
      {"start after the end in the first year",
       {12, 36, 12, 7},
       {12, 49, 11, 49},
       {11, 49, 11, 49}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The global array outlives each row, so all four places are set again; a nation left from the
    // row before would narrow the window.
    for (int i = 0; i < 4; ++i) gCampaignPlayerNation[i] = c.nations[i];
    // A working copy, because the function writes through its pointers and the table is constant.
    std::int16_t d[4] = {c.in[0], c.in[1], c.in[2], c.in[3]};
    ClampCampaignDates(&d[0], &d[1], &d[2], &d[3]);
    EXPECT_EQ(d[0], c.out[0]);
    EXPECT_EQ(d[1], c.out[1]);
    EXPECT_EQ(d[2], c.out[2]);
    EXPECT_EQ(d[3], c.out[3]);
  }
}

// Checks only that the clicks are used up and the files can be written; how the screens look is
// left to a person.
TEST_F(CampaignSetupScreen, PicturesOfTheScreens) {
  UseKitPalette();
  // The DDR is chosen while the end is still 9/76, inside its service. The last click before
  // CONTINUE selects player 3, so the picture shows that player selected.
  RunForPicture(
      Screen::kGenerated,
      {kPlayer2, kDdrFlag, kBattlesUp10, kDifficultyUp, kTimed, kLocation, kEndNextYear, kPlayer3},
      "campaign_setup.png");
  RunForPicture(Screen::kPbem, {kPlayer2, kDdrFlag, kBattlesUp, kDifficultyDown, kEndNextYear},
                "pbem_campaign_setup.png");
}

}  // namespace
