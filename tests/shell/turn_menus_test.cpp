// The turn, deployment and player-control menus, driven by scripted clicks and keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "datakit/battle_sheet.hpp"
#include "datakit/menu_screens.hpp"
#include "game/data/button_help.hpp"
#include "game/data/data_services.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/pbem_passwords.hpp"
#include "game/data/pbem_security.hpp"
#include "game/flow/battle_flow.hpp"
#include "game/flow/battle_scoring.hpp"
#include "game/orders/orders_phase.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/phase_menus.hpp"
#include "game/shell/waits.hpp"
#include "game/shell/window_proc.hpp"
#include "platform/clock/clock.hpp"
#include "platform/files/files.hpp"
#include "platform/gfx8/buffers.hpp"
#include "platform/msgbox/message_box.hpp"
#include "platform/sal/sal.hpp"
#include "tests/shell/flow_screen_fixture.hpp"
#include "tests/shell/flow_stand_ins.hpp"
#include "tests/support/temp_dir.hpp"

using flow_stand_ins::Calls;

namespace {

namespace fs = std::filesystem;

const char* TestNation(int nation) {
  return nation == 1 ? "Ruritania" : "Borduria";
}

// Places of the buttons (a little inside their corners).
constexpr int kMenuX = 261;
// Screen positions on the 640 x 480 console; a larger screen needs the console's offset added.
constexpr int kStartTurnY = 149, kExitGameY = 341;
constexpr int kAutoDeployY = 113, kQuitDeployY = 197;

class TurnMenusTest : public flow_screen_fixture::FlowScreenTest {
 protected:
  void SetUp() override {
    FlowScreenTest::SetUp();
    fs::create_directories(dir_ / "PBEM Games");
    gDelaysEnabled = 0;
    // The lowest cost keeps the password tests quick, as each password set or tried may be hashed.
    // TearDown puts the interactive cost back.
    gPasswordHashCost = PasswordHashCost::kMinimum;
    gDataServices.NationShortName = TestNation;
    // Side 0 is shown as Borduria and side 1 as Ruritania. A menu that took side + 1 as the nation
    // would print the wrong name for both.
    gScenario.SideNation[0] = 2;
    gScenario.SideNation[1] = 1;
    gMaxX = 40;
    gMaxY = 30;
    ClearPbemPasswords();
    gPbemState = {};
    InitCounterStore();
    gCurrentSaveSlot = 1;
    // 2 means that the computer plays neither side; PlayerControlSetsWhichSidesTheComputerPlays
    // shows the other values.
    gComputerSide = 2;
    gQuitBattle = 0;
    gGameExited = 0;
    gOrdersPhaseDone = 0;
    // Some tests compare the whole call log, so it has to start empty.
    flow_stand_ins::Reset();
  }
  // Undoes the globals set above before the base class takes the screen down, so that the next
  // test does not inherit passwords, the name function or the cheap hashing.
  void TearDown() override {
    ClearPbemPasswords();
    gDataServices.NationShortName = nullptr;
    gPasswordHashCost = PasswordHashCost::kInteractive;
    gDelaysEnabled = 1;
    FlowScreenTest::TearDown();
  }
  // Appends one key message for each character, so several answers and clicks can be joined into
  // one script. A '\r' in the text ends an answer.
  static void Type(std::vector<sal::ScriptedMessage>& actions, const std::string& text) {
    for (char c : text) actions.push_back(Key(c));
  }
  msgbox::RecordingSink sink_;
  // Declared after sink_ because it holds its address: members are destroyed in reverse order, so
  // this one goes first.
  msgbox::ScopedSink scoped_{&sink_};
};

TEST_F(TurnMenusTest, AgainstTheComputerFromTurnTwoTheOrdersStartWithoutAMenu) {
  // The computer has side 1 and the menu is run for side 0, the human. No input is scripted, and
  // the title count of 0 shows that no menu was drawn.
  gComputerSide = 1;
  gScenario.CurrentTurn = 2;
  EXPECT_TRUE(RunTurnMenu(0));
  EXPECT_EQ(Calls("RunOrdersPhase"), (std::vector<std::string>{"RunOrdersPhase 0"}));
  EXPECT_EQ(CountText("Borduria Player"), 0);
}

TEST_F(TurnMenusTest, StartTurnRunsTheOrdersPhaseOfTheSide) {
  gScenario.CurrentTurn = 1;
  Script({Click(kMenuX, kStartTurnY)});
  EXPECT_TRUE(RunTurnMenu(1));
  EXPECT_EQ(Calls("RunOrdersPhase"), (std::vector<std::string>{"RunOrdersPhase 1"}));
  EXPECT_GE(CountText("Ruritania Player"), 1);
  EXPECT_STREQ(FindButtonHelp(5), "Exit the Game and go to the Start Menu\n");
}

TEST_F(TurnMenusTest, ThreeWrongPasswordsEndTheTurnMenuWithoutOrders) {
  ASSERT_TRUE(SetPbemPassword(0, "alpha"));
  std::vector<sal::ScriptedMessage> actions;
  // Each answer is five keys, so 15 are scripted. The third refusal makes RunTurnMenu return
  // false.
  for (int i = 0; i < 3; ++i) Type(actions, "beta\r");
  Script(actions);
  EXPECT_FALSE(RunTurnMenu(0));
  EXPECT_EQ(CountText("Borduria player wrong password"), 3);
  EXPECT_TRUE(Calls("RunOrdersPhase").empty());
}

TEST_F(TurnMenusTest, APbemTurnStartsBySavingItsStartingPosition) {
  ASSERT_TRUE(SetPbemPassword(0, "alpha"));
  ASSERT_TRUE(SetPbemPassword(1, "bravo"));
  gScenario.BattleFlowState = kFlowSide0Turn;
  gScenario.CurrentTurn = 4;
  std::vector<sal::ScriptedMessage> actions;
  // One wrong answer must not end the menu: the second is accepted and the click that follows
  // still reaches START TURN.
  Type(actions, "wrong\r");
  Type(actions, "ALPHA\r");  // any letter case
  actions.push_back(Click(kMenuX, kStartTurnY));
  Script(actions);
  EXPECT_TRUE(RunTurnMenu(0));
  EXPECT_EQ(Calls("RunOrdersPhase"), (std::vector<std::string>{"RunOrdersPhase 0"}));
  EXPECT_TRUE(fs::exists(dir_ / "PBEM Games/VtEml001.dat"));
  // Both answers have five letters but the line looked for has nine asterisks, so the mask is not
  // one asterisk for each letter.
  EXPECT_GE(CountText("PASSWORD: *********"), 1);
  EXPECT_EQ(CountText("SAVE GAME"), 0);  // no saving by hand in a PBEM game
  EXPECT_EQ(gPbemState.Quits[0], 1);
}

// A side whose password field was emptied while its verifier stays is still asked for its
// password, and nothing but its own password opens it.
TEST_F(TurnMenusTest, ASideWithAVerifierIsAskedEvenWithItsFieldEmptied) {
  ASSERT_TRUE(SetPbemPassword(0, "alpha"));
  ASSERT_TRUE(SetPbemPassword(1, "bravo"));
  // Clears the field of side 1 only. The answers below are an empty one, which would match the
  // emptied field, then the password of side 0, then the one side 1 was given. Each must count as
  // wrong, which makes the three refusals that end the menu.
  std::memset(gEmail.Password[1], 0, sizeof gEmail.Password[1]);
  std::vector<sal::ScriptedMessage> actions;
  Type(actions, "\r");
  Type(actions, "alpha\r");
  Type(actions, "bravo\r");  // the fields disagree with the verifiers: no answer is right
  Script(actions);
  EXPECT_FALSE(RunTurnMenu(1));
  EXPECT_EQ(CountText("Ruritania player wrong password"), 3);
  EXPECT_TRUE(Calls("RunOrdersPhase").empty());
}

TEST_F(TurnMenusTest, ExitGameAsksAndEndsTheBattle) {
  gScenario.CurrentTurn = 1;
  // After 'n' the menu must stay open, or the second click would have nothing to act on. The two
  // questions counted below show that both clicks were taken.
  Script({Click(kMenuX, kExitGameY), Key('n'), Click(kMenuX, kExitGameY), Key('y')});
  EXPECT_TRUE(RunTurnMenu(0));
  // Leaving moves the turn from 1 to 99. RunTurnMenu still returns true, so its result alone does
  // not say that orders were given.
  EXPECT_EQ(gScenario.CurrentTurn, 99);
  EXPECT_EQ(gQuitBattle, 1);
  EXPECT_EQ(gGameExited, 1);
  EXPECT_EQ(CountText("DO YOU REALLY WANT TO END THE GAME?  Y/N "), 2);
  EXPECT_TRUE(Calls("RunOrdersPhase").empty());
}

TEST_F(TurnMenusTest, AutoDeployPlacesTheUnitsAndOpensTheMapThenQuitEnds) {
  Script({Click(kMenuX, kAutoDeployY), Click(kMenuX, kQuitDeployY)});
  EXPECT_TRUE(RunDeployMenu(1));
  // The whole log is compared, which fixes the order: units are placed before the map opens, and
  // the quit click adds no call.
  EXPECT_EQ(flow_stand_ins::gLog,
            (std::vector<std::string>{"AutoDeploySide 1", "RunDeploymentPhase 1"}));
}

TEST_F(TurnMenusTest, AUserCampaignOffersNoAutoDeployAndWrongPasswordsDeployNothing) {
  // SetUp and TearDown of this class do not touch gCampNum, so the test sets it back to 0 at its
  // end.
  gCampNum = 3;
  ASSERT_TRUE(SetPbemPassword(1, "bravo"));
  std::vector<sal::ScriptedMessage> actions;
  for (int i = 0; i < 3; ++i) Type(actions, "x\r");
  Script(actions);
  EXPECT_FALSE(RunDeployMenu(1));
  EXPECT_TRUE(flow_stand_ins::gLog.empty());
  EXPECT_EQ(CountText("AUTO DEPLOY"), 0);
  gCampNum = 0;
}

// On a screen larger than the console the turn and deployment menus stand centred on the tiled
// background: nothing of the map the screen showed before stays round them.
TEST_F(TurnMenusTest, OnALargerScreenNoMapStaysRoundTheMenus) {
  // The base fixture made the buffers for 640 x 480. The layout is computed again before they are
  // created anew, in the same order as there.
  gConfiguredScreenWidth = 800;
  gConfiguredScreenHeight = 600;
  ComputeScreenLayout(0);
  CreateDrawingBuffers();
  constexpr int kMapColour = 57;  // a green of the map
  // The console's top left corner: (800 - 640) / 2 = 80 and (600 - 480) / 2 = 60.
  constexpr int kCx = 80, kCy = 60;
  struct Case {
    const char* menu;
    bool (*run)(int side);
    int quitY;
  } cases[] = {
      {"deployment menu", RunDeployMenu, kQuitDeployY},
      {"turn menu", RunTurnMenu, 233},  // QUIT ORDERS
  };
  for (const Case& c : cases) {
    // Filled again for each menu; otherwise the second would start on the background the first one
    // left and prove nothing.
    gfx8::Fill(gMainBufferPane, kMapColour);
    int frames = 0, map_left = 0;
    gfx8::SetPresentHook([&](const gfx8::BufferView& view) {
      ++frames;
      // Starting from 0 in each frame leaves the count of the last frame shown, so map pixels in
      // an earlier frame do not fail the test.
      map_left = 0;
      for (int y = 0; y < view.height; ++y) {
        for (int x = 0; x < view.width; ++x) {
          const bool console = x >= kCx && x < kCx + 640 && y >= kCy && y < kCy + 480;
          if (!console && view.pixels[y * view.width + x] == kMapColour) ++map_left;
        }
      }
    });
    gScenario.CurrentTurn = 1;
    // The offset moves the click with the console: the deployment menu's quit button at (261, 197)
    // is clicked at (341, 257).
    Script({Click(kMenuX + kCx, c.quitY + kCy)});
    EXPECT_TRUE(c.run(0)) << c.menu;
    // The hook refers to frames and map_left, which end with this pass of the loop, so it is
    // removed first.
    gfx8::SetPresentHook({});
    // An empty script shows that the menu took the click and did not end before it.
    EXPECT_EQ(sal::SalScriptRemaining(), 0u) << c.menu;
    // Without a frame, map_left would be 0 for want of any check.
    EXPECT_GT(frames, 0) << c.menu;
    EXPECT_EQ(map_left, 0) << c.menu << ": map pixels round the console";
  }
}

// The player-control icons and Continue.
constexpr int kPlayer1X = 150, kPlayer1Y = 195, kPlayer2Y = 295;
constexpr int kContinueX = 452, kContinueY = 401;

TEST_F(TurnMenusTest, PlayerControlSetsWhichSidesTheComputerPlays) {
  struct Case {
    std::vector<int> clicks;
    int computerSide;
  };
  // A click switches a side between human and computer, starting from player 1 human and player 2
  // computer. So no click gives 1 (side 1), player 1 alone gives 3 (both sides), both clicks give
  // 0 (side 0) and player 2 alone gives 2 (neither).
  const Case cases[] = {{{}, 1}, {{kPlayer1Y}, 3}, {{kPlayer1Y, kPlayer2Y}, 0}, {{kPlayer2Y}, 2}};
  for (const Case& c : cases) {
    // The menu starts from the choice stored here, so without clearing it the clicks of one case
    // would build on the result of the case before.
    gEmail = EmailRec{};
    gScenario.CurrentTurn = 3;  // a saved game: no PBEM start
    std::vector<sal::ScriptedMessage> actions;
    // Both icons stand in one column, so player 2 is clicked with the x of player 1.
    for (int y : c.clicks) actions.push_back(Click(kPlayer1X, y));
    actions.push_back(Click(kContinueX, kContinueY));
    Script(actions);
    RunPlayerControlMenu(-1);
    EXPECT_EQ(gComputerSide, c.computerSide);
    EXPECT_EQ(gEmail.ComputerSide, c.computerSide);
    EXPECT_EQ(gEmail.Player1Computer, gSideIsComputer[0]);
    EXPECT_EQ(gEmail.Player2Computer, gSideIsComputer[1]);
    EXPECT_EQ(gEmail.PlayerControlSet, 1);
  }
  // The stored choice comes back the next time.
  Script({Click(kContinueX, kContinueY)});
  // gEmail is not cleared this time. The last case left both sides human, so Continue alone must
  // give 2, not the 1 of a fresh record.
  RunPlayerControlMenu(-1);
  EXPECT_EQ(gComputerSide, 2);
}

TEST_F(TurnMenusTest, WhenAScenarioStartsTheComputerDeploysTheSidesItPlays) {
  // A scenario file may hold any deployment choice (here: both sides by hand); the players chosen
  // now decide it, so a side of the computer never gets the deployment menu.
  struct Case {
    std::vector<int> clicks;
    int deploy0, deploy1;
  };
  // A 1 means the computer deploys that side. With no clicks only side 1 is the computer's, which
  // gives 0 and 1. Two human sides are left to the next test, as a further menu then follows
  // Continue.
  const Case cases[] = {{{}, 0, 1}, {{kPlayer1Y}, 1, 1}, {{kPlayer1Y, kPlayer2Y}, 1, 0}};
  for (const Case& c : cases) {
    gEmail = EmailRec{};
    gCompDeploy = 0;
    gScenario.CurrentTurn = 0;
    std::vector<sal::ScriptedMessage> actions;
    for (int y : c.clicks) actions.push_back(Click(kPlayer1X, y));
    actions.push_back(Click(kContinueX, kContinueY));
    Script(actions);
    // -11 is passed when a scenario starts and -1 for a saved game; only the first rewrites the
    // deployment choice.
    RunPlayerControlMenu(-11);
    // The choice is kept as one byte for each side, with side 0 first.
    const auto* deploy = reinterpret_cast<const std::uint8_t*>(&gCompDeploy);
    EXPECT_EQ(deploy[0], c.deploy0) << c.clicks.size();
    EXPECT_EQ(deploy[1], c.deploy1) << c.clicks.size();
  }
  // A saved game keeps the choice it was saved with.
  gEmail = EmailRec{};
  // The same clicks with -11 gave 0 and 1 above; with -1 both must stay 0.
  gCompDeploy = 0;
  gScenario.CurrentTurn = 0;
  Script({Click(kContinueX, kContinueY)});
  RunPlayerControlMenu(-1);
  EXPECT_EQ(gCompDeploy, 0);
}

TEST_F(TurnMenusTest, TwoHumansStartingAScenarioWithoutPasswordPlayOnOneMachine) {
  gScenario.CurrentTurn = 0;
  // Player 2 becomes human; the security menu of side 0 is left without a password.
  Script({Click(kPlayer1X, kPlayer2Y), Click(kContinueX, kContinueY), Click(275, 293)});
  // The third click is for the security menu. In the player-control test two humans need no such
  // click, as turn 3 with -1 does not open it.
  RunPlayerControlMenu(-11);
  EXPECT_EQ(gComputerSide, 2);
  EXPECT_EQ(gPbemState.StartFlag, 1);
  EXPECT_EQ(gScenario.BattleFlowState, kFlowSide0Turn);
  EXPECT_GE(CountText("SECURITY MENU"), 1);
}

TEST_F(TurnMenusTest, InACampaignPlayerTwoStaysTheComputer) {
  // Set back to 0 at the end, because SetUp of this class does not do it.
  gCamp = 1;
  gScenario.CurrentTurn = 3;
  Script({Click(kPlayer1X, kPlayer2Y), Click(kContinueX, kContinueY)});
  RunPlayerControlMenu(-1);
  // The click on player 2 must have no effect, though outside a campaign it would make that side
  // human.
  EXPECT_EQ(gSideIsComputer[1], 1);
  EXPECT_STREQ(FindButtonHelp(182), "This Option is NOT AVAILABLE in Campaign Games");
  gCamp = 0;
}

}  // namespace
