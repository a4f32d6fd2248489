// The whole game, headless, through campaigns started from the main menu's loop as its campaign
// buttons and START start them: a generated campaign of two battles played by the computer for
// both sides, a save after its first battle resumed to the same
// second battle (directly, and from the main menu's saved-game list), and a user campaign of two
// nodes whose battle files come from that campaign.
// The campaign set-up screens and the special-battle screens belong to another part of the game;
// the test stands in for them at link time (they set the campaign up as a player would).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/ai/unit_moves.hpp"
#include "game/campaign/campaign_flows.hpp"
#include "game/campaign/campaign_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/pbem_passwords.hpp"
#include "game/data/random.hpp"
#include "game/data/save_container.hpp"
#include "game/data/user_campaign.hpp"
#include "game/flow/battle_flow.hpp"
#include "game/flow/battle_scoring.hpp"
#include "game/forces/battle_preparation.hpp"
#include "game/forces/unit_costs.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/phase_menus.hpp"
#include "game/shell/slot_lists.hpp"
#include "game/shell/startup.hpp"
#include "game/shell/waits.hpp"
#include "platform/clock/clock.hpp"
#include "platform/msgbox/message_box.hpp"
#include "platform/sal/sal.hpp"
#include "tests/e2e/headless_battle.hpp"

extern "C" void __real__Z22ReturnCrewsAtBattleEndv();
extern "C" void __real__Z15RunSaveGameListb(bool pbem);
extern "C" void __real__Z12SavePbemTurnib(int player, bool force);
extern "C" void __real__Z25GenerateCampaignBattleMapv();
extern "C" bool __real__ZN10phase_menu8AskYesNoEPKc(const char* question);

namespace {

namespace fs = std::filesystem;
using headless_battle::BattleReport;
using headless_battle::Describe;

constexpr int kPollLimit = 600;
constexpr int kCampaignSlot = 1;  // the user campaign and its node files
constexpr std::uint32_t kReseed = 777;

enum class Script {
  kGenerate,
  kResume,
  kMenuResume,
  kUserCampaign,
  kPbemNew,
  kPbemLoad,
  kExitThenGenerate,  // a generated campaign left through EXIT GAME, then a new one played
  kUserThenGenerate,  // a user campaign played to its end, then a generated one in the same run
};

// How a campaign battle began: its nations, missions, region and length, the random state its map
// was generated from and the map it got, and both forces (their units' places and state) as they
// stood at the deployment.
struct BattleStart {
  int nation[2] = {};
  int mission[2] = {};
  int region = 0;
  int length = 0;
  std::uint64_t mapSeed = 0;
  std::uint64_t mapHash = 0;
  std::uint64_t forces = 0;
  bool operator==(const BattleStart&) const = default;
};

constexpr int kPbemSlot = 3;
constexpr const char* kPasswords[2] = {"one", "two"};

// A PBEM hand-over: the state the game was saved in and the player who saved it.
struct HandOver {
  int state;
  int player;
  bool operator==(const HandOver&) const = default;
};

struct Robot {
  Script script = Script::kGenerate;
  int saveSlot = 2;
  bool saveAfterFirstBattle = false;
  bool writeNodeFiles = false;
  bool designedNodeFiles = false;  // the node files carry the scenario rules, as designed ones do
  bool started = false;
  bool finished = false;  // the final summary was seen
  bool saved = false;
  bool nodeFilesWritten = false;
  bool reseeded = false;
  int wait = 0;
  int idlePolls = 0;
  int buyClicks = 0;
  bool formationBought = false;
  bool saveThroughList = false;  // the first battle is saved on the save list's screen
  bool leftMenu = false;         // a screen other than the main menu polled since START
  int startClicks = 0;
  std::vector<BattleReport> reports;
  std::vector<BattleStart> starts;
  std::vector<int> coreUnitsInBattle;  // side 0's core units in play at each report
  std::vector<int> playModes;          // the battle header's play-mode byte at each report
  std::vector<std::string> actions;
  std::string failure;
  // PBEM runs: whether the player gives his password right, how often he was asked, what was
  // saved, and the points of player 2's purchases with player 1's force value then.
  bool passwordRight = true;
  int passwordAsks = 0;
  std::vector<HandOver> handOvers;
  std::vector<std::pair<std::int32_t, std::int32_t>> side1Purchases;
  // The player's EXIT GAME: the question it asks is answered yes once, then the game was left.
  bool exitAsked = false;
  bool leftThroughExit = false;
};

Robot* g_robot = nullptr;

void Fail(const std::string& why) {
  if (g_robot->failure.empty()) g_robot->failure = why;
}

ButtonRec* Button(int id, const char* text = nullptr) {
  return headless_battle::FindScreenButton(id, text);
}

void PressEscape() {
  headless_battle::PostEscape();
  g_robot->wait = 3;
}

void Click(const ButtonRec* b) {
  if (b == nullptr) {
    Fail("a button the robot wanted is not on the screen");
    PressEscape();
    return;
  }
  g_robot->actions.push_back("click " + std::to_string(b->id) + " " + b->text);
  headless_battle::PostClick(b);
  g_robot->wait = 5;
  g_robot->idlePolls = 0;
}

void Leave() {
  if (Button(205, "CANCEL") != nullptr) return Click(Button(205));
  Click(Button(999, "EXIT"));
}

// A loaded campaign game goes on in its flow, as the main menu does it.
void ResumeCampaign(bool pbem) {
  if (!pbem) {
    gComputerSide = 1;
    RunPlayerControlMenu(-1);
  }
  PrepareUnitsForBattle();
  if (gCampNum == kCampaignGenerated) RunGeneratedCampaign();
  if (gCampNum == kCampaignPbem) RunPbemCampaign();
}

// The main menu's saved-game list: SAVED GAMES, the save's row, START; then EXIT once the campaign
// came back.
void ResumeFromSavedGameList() {
  Robot& r = *g_robot;
  if (r.started && r.leftMenu) return Leave();
  if (r.started) {
    // The click has not reached the menu yet: press again.
    if (++r.startClicks > 20) {
      Fail("START did not resume the saved game");
      return Leave();
    }
    return Click(Button(101, "START"));
  }
  if (Button(997, "DELETE") == nullptr) return Click(Button(200, "SAVED GAMES"));
  ButtonRec* row = Button(500 + r.saveSlot);
  if (row == nullptr) {
    Fail("the saved game is not in the list");
    r.started = true;
    return Leave();
  }
  if ((row->state & 2) == 0) return Click(row);
  r.started = true;
  Click(Button(101, "START"));
}

std::uint64_t Mix(std::uint64_t hash, std::int64_t v) {
  return (hash ^ static_cast<std::uint64_t>(v)) * 1099511628211ull;
}

std::uint64_t MapHash() {
  std::uint64_t hash = Mix(Mix(1469598103934665603ull, gMaxX), gMaxY);
  for (int x = 0; x < std::min<int>(gMaxX, kMapWidthMax); ++x) {
    for (int y = 0; y < std::min<int>(gMaxY, kMapHeightMax); ++y) {
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(&gBlock[x][y]);
      for (std::size_t i = 0; i < sizeof(BlockRec); ++i) hash = Mix(hash, bytes[i]);
    }
  }
  return hash;
}

std::string DescribeStart(const BattleStart& s) {
  return "nations " + std::to_string(s.nation[0]) + "/" + std::to_string(s.nation[1]) +
         ", missions " + std::to_string(s.mission[0]) + "/" + std::to_string(s.mission[1]) +
         ", region " + std::to_string(s.region) + ", length " + std::to_string(s.length) +
         ", map seed " + std::to_string(s.mapSeed) + ", map " + std::to_string(s.mapHash) +
         ", forces " + std::to_string(s.forces);
}

// The main menu: the robot starts the script's campaign from it and leaves when it returned.
void OnMainMenu() {
  Robot& r = *g_robot;
  if (r.script == Script::kMenuResume) return ResumeFromSavedGameList();
  if (r.started) return Leave();
  r.started = true;
  switch (r.script) {
    case Script::kGenerate:
      StartCampaign(kCampaignGenerated);
      RunGeneratedCampaign();
      break;
    case Script::kResume:
      if (!LoadSavedGame(r.saveSlot, false)) return Fail("the saved game did not load");
      ResumeCampaign(false);
      break;
    case Script::kMenuResume:
      break;  // through the saved-game list above
    case Script::kPbemNew:
      StartCampaign(kCampaignPbem);
      RunPbemCampaign();
      break;
    case Script::kPbemLoad:
      if (!LoadSavedGame(kPbemSlot, true)) return Fail("the PBEM game did not load");
      gCurrentSaveSlot = kPbemSlot;
      ResumeCampaign(true);
      break;
    case Script::kExitThenGenerate:
      // The player leaves the first campaign at its first deployment, back to the main menu, and
      // starts a new one there.
      StartCampaign(kCampaignGenerated);
      RunGeneratedCampaign();
      if (!r.leftThroughExit) return Fail("the first campaign was not left through EXIT GAME");
      StartCampaign(kCampaignGenerated);
      RunGeneratedCampaign();
      break;
    case Script::kUserCampaign:
    case Script::kUserThenGenerate:
      campaign::SetStarted(0);
      gScenario.BattleFlowState = kFlowNewBattle;
      // A battle of an earlier campaign was left early in this run: it must not end this one.
      gGameEndedEarly = 1;
      RunUserCampaign(kCampaignSlot);
      if (r.script == Script::kUserThenGenerate) {
        StartCampaign(kCampaignGenerated);
        RunGeneratedCampaign();
      }
      break;
  }
}

int CoreUnitsInPlay() {
  int n = 0;
  for (const UnitRec& u : gUnit) n += u.InPlay != 0 && u.Side == 0 && u.CoreUnit != 0 ? 1 : 0;
  return n;
}

// The node battle files of the user campaign: the battle as both forces stand deployed.
void WriteNodeFiles() {
  std::error_code ec;
  fs::create_directories("campaigns", ec);
  const std::uint8_t playMode = gScenario.ScenarioBattle;
  if (g_robot->designedNodeFiles) gScenario.ScenarioBattle = 1;
  for (int node = 0; node < 2; ++node) {
    if (!SaveGameFile(kSaveCampaignBattle, kCampaignSlot, static_cast<std::int16_t>(node),
                      nullptr)) {
      Fail("a node's battle file could not be written");
    }
  }
  gScenario.ScenarioBattle = playMode;
  g_robot->nodeFilesWritten = true;
}

void OnPoll() {
  Robot& r = *g_robot;
  const bool menu = Button(998, "HELP") != nullptr && Button(100, "PREFERENCES") != nullptr;
  if (!menu && r.started) r.leftMenu = true;
  if (r.wait > 0) {
    --r.wait;
    return;
  }
  if (menu) return OnMainMenu();
  if (Button(9999, "Continue") != nullptr && Button(1, "Player 1") != nullptr) {
    r.reports.push_back(headless_battle::TakeReport());
    r.coreUnitsInBattle.push_back(CoreUnitsInPlay());
    r.playModes.push_back(gScenario.ScenarioBattle);
    return PressEscape();
  }
  // The player saves the finished first battle on the save list: the save's row, then the name
  // the list offers.
  const bool saveList = Button(kEscapeButtonId, "EXIT") != nullptr &&
                        Button(2 + r.saveSlot) != nullptr && Button(101, "NEXT") != nullptr;
  if (r.saveThroughList && saveList && gScenario.BattleFlowState == kFlowScored) {
    if (!r.saved && r.reports.size() == 1) {
      r.saved = true;
      Click(Button(2 + r.saveSlot));
      sal::SalPostMessage(sal::kWmKeyDown, sal::kVkReturn, 0);
      return;
    }
    return PressEscape();
  }
  if (r.saveAfterFirstBattle && !r.saveThroughList && !r.saved &&
      gScenario.BattleFlowState == kFlowScored && r.reports.size() == 1) {
    r.saved =
        SaveGameFile(kSaveGame, static_cast<std::int16_t>(r.saveSlot), 0, &gRecorderBlockList);
    if (!r.saved) Fail("the save after the first battle failed");
  }
  // A formation's purchase screen: buy it once, then back to the list.
  if (Button(2, "BUY") != nullptr && Button(4, "EXIT") != nullptr) {
    if (!r.formationBought) {
      r.formationBought = true;
      return Click(Button(2));
    }
    r.formationBought = false;
    return Click(Button(4));
  }
  // A PBEM player sets his password on the security menu.
  if (Button(4, "Password") != nullptr && Button(2, "Continue") != nullptr) {
    const int side = IsPbemPasswordSet(0) ? 1 : 0;
    if (!IsPbemPasswordSet(side)) SetPbemPassword(side, kPasswords[side]);
    return Click(Button(2));
  }
  if (Button(999, "DONE") != nullptr) {
    if (gActiveSide == 1 && r.buyClicks == 0) {
      r.side1Purchases.emplace_back(gAllowed, SumSideUnitCost(0));
    }
    if (r.buyClicks < 1 && Button(2) != nullptr) {
      ++r.buyClicks;
      return Click(Button(2));
    }
    r.buyClicks = 0;
    return Click(Button(999));
  }
  if (Button(6, "QUIT") != nullptr) {
    if (r.script == Script::kExitThenGenerate && !r.leftThroughExit) {
      r.exitAsked = true;
      return Click(Button(7, "EXIT GAME"));
    }
    if (!r.starts.empty() && r.starts.back().forces == 0)
      r.starts.back().forces = headless_battle::TakeReport().unitHash;
    if (r.writeNodeFiles && !r.nodeFilesWritten) WriteNodeFiles();
    // Both sides are played by the computer from here on (a PBEM battle stays with the players).
    if (r.script != Script::kPbemNew && r.script != Script::kPbemLoad) {
      gComputerSide = 3;
      gSideIsComputer[0] = gSideIsComputer[1] = 1;
    }
    return Click(Button(6));
  }
  if (Button(199, "Continue") != nullptr && Button(180) != nullptr) {
    if (gSideIsComputer[0] == 0) return Click(Button(180));
    if (gSideIsComputer[1] == 0) return Click(Button(182));
    return Click(Button(199));
  }
  if (Button(102, "Continue") != nullptr) return Click(Button(102));
  if (Button(1, "CONTINUE") != nullptr) {
    if (gScenario.BattleYear >= kCampaignOverYear || campaign::Node() >= kCampaignEndNode) {
      r.finished = true;
    }
    return Click(Button(1));
  }
  if (++r.idlePolls > kPollLimit) {
    std::string ids;
    for (const ButtonRec* b = gScreenMenu.first; b != nullptr; b = b->next) {
      ids += ' ';
      ids += std::to_string(b->id);
      ids += ':';
      ids += b->text;
    }
    Fail("stuck on a screen whose buttons are" + ids);
    r.idlePolls = 0;
  }
  PressEscape();
}

struct CampaignFolder {
  headless_battle::BattleSettings settings;
  std::unique_ptr<headless_battle::GameFolder> folder;
  CampaignFolder() {
    settings.points = 1500;
    folder = std::make_unique<headless_battle::GameFolder>(settings);
  }
};

void PlayCampaign(const CampaignFolder& f, Robot& robot, std::uint32_t clockStart) {
  // Each run is a program started anew: the computer's objective hexes, which no save holds, are
  // not left over from an earlier run.
  ClearSideObjectives();
  clocks::ManualClock clock;
  clock.SetAutoStep(1);
  clock.Advance(clockStart * 1000u);
  clocks::ScopedClock scopedClock(&clock);
  msgbox::RecordingSink messages;
  msgbox::ScopedSink scopedSink(&messages);
  const fs::path previous = fs::current_path();
  fs::current_path(f.folder->path());
  const std::uint8_t delays = gDelaysEnabled;
  gDelaysEnabled = 0;
  g_robot = &robot;
  headless_battle::gPollHook = OnPoll;
  sal::SalScriptInput({});
  const int exitCode = RunWinVtQor(Backends::kNull);
  headless_battle::gPollHook = nullptr;
  g_robot = nullptr;
  gDelaysEnabled = delays;
  fs::current_path(previous);
  if (exitCode != 0) robot.failure += " exit code " + std::to_string(exitCode);
  for (const auto& m : messages.messages)
    robot.failure += " message box: " + m.caption + ": " + m.text;
}

std::string Actions(const Robot& r) {
  std::string all = r.failure;
  for (std::size_t i = r.actions.size() > 40 ? r.actions.size() - 40 : 0; i < r.actions.size();
       ++i) {
    all += "\n  " + r.actions[i];
  }
  return all;
}

// A user campaign of two nodes: node 0 leads to node 1 whatever the result, node 1 ends it.
void WriteTwoNodeCampaign(const fs::path& folder) {
  auto c = std::make_unique<UserCampaignRec>();
  std::memset(c.get(), 0, sizeof *c);
  std::snprintf(c->Name, sizeof c->Name, "Two Nodes");
  c->Nation = 12;
  c->LinkedNodeCount = 2;
  c->VictoryLevel[0] = 1;
  c->VictoryLevel[1] = 2;
  c->VictoryLevel[2] = 4;
  c->VictoryLevel[3] = 6;
  for (int node = 0; node < 2; ++node) {
    c->NodeYear[node] = 85;
    c->NodeMonth[node] = static_cast<std::int16_t>(6 + node);
    c->NodeEnemyNation[node] = 11;
    c->NodeMission[node][0] = kMissionAdvance;
    c->NodeMission[node][1] = kMissionAdvance;
    c->NodeLength[node] = 5;
    c->NodeVisibility[node] = 20;
    c->NodeLinked[node] = 1;
    c->NodeSupportPoints[node] = 300;
    c->NodeBuildPoints[node] = 1500;
    c->NodeAirStrikes[node] = 0;
    for (int result = 0; result < 5; ++result) {
      c->NodeNext[node][result] = static_cast<std::uint16_t>(node == 0 ? 1 : 1000);
    }
  }
  std::ofstream out(folder / "campaigns" / "ucamp001.dat", std::ios::binary);
  out.write(reinterpret_cast<const char*>(c.get()), sizeof *c);
}

TEST(CampaignEndToEnd, AGeneratedCampaignRunsTwoBattlesAndASavedOneResumesToTheSameEnd) {
  CampaignFolder f;
  ASSERT_TRUE(f.folder->ok()) << f.folder->error();

  Robot first;
  first.script = Script::kGenerate;
  first.saveAfterFirstBattle = true;
  first.writeNodeFiles = true;
  PlayCampaign(f, first, 5);
  EXPECT_EQ(first.failure, "") << Actions(first);
  ASSERT_EQ(first.reports.size(), 2u) << Actions(first);
  EXPECT_TRUE(first.finished);
  EXPECT_TRUE(first.saved);
  // Side 0's core force fought both battles; side 1 was bought again for the second.
  EXPECT_GT(first.coreUnitsInBattle[0], 0);
  EXPECT_GT(first.coreUnitsInBattle[1], 0);
  for (const BattleReport& report : first.reports) {
    EXPECT_GT(report.unitsInPlay[0], 0) << Describe(report);
    EXPECT_GT(report.unitsInPlay[1], 0) << Describe(report);
  }

  Robot resumed;
  resumed.script = Script::kResume;
  PlayCampaign(f, resumed, 9);
  EXPECT_EQ(resumed.failure, "") << Actions(resumed);
  ASSERT_EQ(resumed.reports.size(), 1u) << Actions(resumed);
  EXPECT_TRUE(resumed.finished);
  EXPECT_EQ(resumed.reports[0], first.reports[1]) << Describe(resumed.reports[0]) << "\n"
                                                  << Describe(first.reports[1]);

  // The user campaign over the first battle's deployed forces.
  ASSERT_TRUE(first.nodeFilesWritten);
  WriteTwoNodeCampaign(f.folder->path());
  Robot user;
  user.script = Script::kUserCampaign;
  PlayCampaign(f, user, 13);
  EXPECT_EQ(user.failure, "") << Actions(user);
  ASSERT_EQ(user.reports.size(), 2u) << Actions(user);
  EXPECT_TRUE(user.finished);
  EXPECT_GT(user.coreUnitsInBattle[0], 0);
  EXPECT_GT(user.coreUnitsInBattle[1], 0);
}

// The player's way back into a campaign: the first battle saved on the save list after its score,
// the game left, and the save resumed from the main menu's saved-game list. The second battle is
// the one the uninterrupted campaign fought.
TEST(CampaignEndToEnd, ACampaignSavedAfterABattleResumesFromTheSavedGameListToTheSameNextBattle) {
  CampaignFolder f;
  ASSERT_TRUE(f.folder->ok()) << f.folder->error();

  Robot first;
  first.script = Script::kGenerate;
  first.saveAfterFirstBattle = true;
  first.saveThroughList = true;
  PlayCampaign(f, first, 5);
  EXPECT_EQ(first.failure, "") << Actions(first);
  ASSERT_TRUE(first.saved);
  ASSERT_EQ(first.reports.size(), 2u) << Actions(first);
  ASSERT_EQ(first.starts.size(), 2u) << Actions(first);

  Robot resumed;
  resumed.script = Script::kMenuResume;
  PlayCampaign(f, resumed, 9);
  EXPECT_EQ(resumed.failure, "") << Actions(resumed);
  ASSERT_EQ(resumed.starts.size(), 1u) << Actions(resumed);
  ASSERT_EQ(resumed.reports.size(), 1u) << Actions(resumed);
  EXPECT_TRUE(resumed.finished);
  EXPECT_EQ(resumed.starts[0], first.starts[1]) << DescribeStart(resumed.starts[0]) << "\n"
                                                << DescribeStart(first.starts[1]);
  EXPECT_EQ(resumed.reports[0], first.reports[1]) << Describe(resumed.reports[0]) << "\n"
                                                  << Describe(first.reports[1]);
}

// A user campaign's battles follow their scenario rules; a generated campaign started after it in
// the same run plays generated battles again.
TEST(CampaignEndToEnd, AGeneratedCampaignAfterAUserCampaignPlaysGeneratedBattles) {
  CampaignFolder f;
  ASSERT_TRUE(f.folder->ok()) << f.folder->error();
  Robot first;
  first.script = Script::kGenerate;
  first.writeNodeFiles = true;
  first.designedNodeFiles = true;
  PlayCampaign(f, first, 41);
  EXPECT_EQ(first.failure, "") << Actions(first);
  ASSERT_TRUE(first.nodeFilesWritten);
  WriteTwoNodeCampaign(f.folder->path());

  Robot robot;
  robot.script = Script::kUserThenGenerate;
  PlayCampaign(f, robot, 43);
  EXPECT_EQ(robot.failure, "") << Actions(robot);
  EXPECT_TRUE(robot.finished);
  // Two node battles, then the generated campaign's two battles.
  EXPECT_EQ(robot.playModes, (std::vector<int>{1, 1, 0, 0})) << Actions(robot);
}

// A campaign left through EXIT GAME at its first deployment, and a new one started from the main
// menu in the same run: the new campaign's battles are scored and reported.
TEST(CampaignEndToEnd, ACampaignLeftThroughExitGameLeavesTheNextCampaignsBattlesScored) {
  CampaignFolder f;
  ASSERT_TRUE(f.folder->ok()) << f.folder->error();
  Robot robot;
  robot.script = Script::kExitThenGenerate;
  PlayCampaign(f, robot, 31);
  EXPECT_EQ(robot.failure, "") << Actions(robot);
  EXPECT_TRUE(robot.leftThroughExit);
  ASSERT_EQ(robot.reports.size(), 2u) << Actions(robot);
  EXPECT_TRUE(robot.finished);
  for (const BattleReport& report : robot.reports) {
    EXPECT_GT(report.unitsInPlay[0], 0) << Describe(report);
    EXPECT_GT(report.unitsInPlay[1], 0) << Describe(report);
  }
}

TEST(CampaignEndToEnd, APbemCampaignIsHandedOverBetweenThePlayersStateByState) {
  CampaignFolder f;
  ASSERT_TRUE(f.folder->ok()) << f.folder->error();
  std::error_code ec;
  fs::create_directories(f.folder->path() / "PBEM Games", ec);
  struct Step {
    Script script;
    bool passwordRight;
    std::vector<HandOver> handOvers;
  };
  // Player 1 sets up and buys his core; player 2 buys his; player 1 buys for the first battle and
  // deploys; player 2 buys and deploys; then player 1, who does not know his password, changes
  // nothing.
  const Step steps[] = {
      {Script::kPbemNew, true, {{11, 0}}},
      {Script::kPbemLoad, true, {{0, 1}}},
      {Script::kPbemLoad, true, {{1, 0}, {2, 0}}},
      {Script::kPbemLoad, true, {{3, 1}}},
      {Script::kPbemLoad, false, {}},
  };
  std::uint32_t clockStart = 20;
  int step = 0;
  for (const Step& s : steps) {
    Robot robot;
    robot.script = s.script;
    robot.passwordRight = s.passwordRight;
    PlayCampaign(f, robot, clockStart++);
    EXPECT_EQ(robot.failure, "") << "step " << step << Actions(robot);
    EXPECT_EQ(robot.handOvers, s.handOvers) << "step " << step << Actions(robot);
    if (step == 1) {
      // Player 2's first force gets exactly player 1's rated force value.
      ASSERT_EQ(robot.side1Purchases.size(), 1u);
      EXPECT_EQ(robot.side1Purchases[0].first, robot.side1Purchases[0].second);
      EXPECT_GT(robot.side1Purchases[0].first, 0);
    }
    if (step == 4) {
      EXPECT_EQ(robot.passwordAsks, 3);
    }
    ++step;
  }
}

}  // namespace

// The campaign set-up: two battles from June 1985 to December 1990 against Russia (the kit's OOB
// files are the U.S. Army's and Russia's), at Normal difficulty.
extern "C" std::uint8_t __wrap__Z22RunCampaignSetupScreenv() {
  using campaign::SetWordAt;
  SetWordAt(campaign::kBattles, 2);
  SetWordAt(campaign::kStartMonth, 6);
  SetWordAt(campaign::kStartYear, 85);
  SetWordAt(campaign::kEndMonth, 12);
  SetWordAt(campaign::kEndYear, 90);
  SetWordAt(campaign::kDateStep, 250);
  SetWordAt(campaign::kDateAccumulator, 0);
  const int nations[4] = {12, 11, 11, 11};
  for (int p = 0; p < 4; ++p) {
    std::int16_t v = static_cast<std::int16_t>(nations[p]);
    std::memcpy(reinterpret_cast<std::uint8_t*>(&gScenario) + 267 + 2 * p, &v, sizeof v);
  }
  gScenario.BattleMonth = 6;
  gScenario.BattleYear = 85;
  gScenario.CampaignByte475 = 0;
  return 1;
}

extern "C" std::uint8_t __wrap__Z26RunPbemCampaignSetupScreenv() {
  return __wrap__Z22RunCampaignSetupScreenv();
}

// At Normal difficulty no special battle follows.
extern "C" std::uint8_t __wrap__Z17RollSpecialBattlev() {
  gSpecialBattle = 0;
  gScenario.SpecialBattleByte = 0;
  return 0;
}

// The player attacks at once.
extern "C" int __wrap__Z23ShowSpecialBattleScreeni(int) {
  return 1;
}

extern "C" void __wrap__Z21RunUserCampaignEditori(int) {}

// The special battles' byte, until their own part of the game is linked.
__attribute__((weak)) std::uint8_t gSpecialBattlePending = 0;

// Both runs go on from the same random state after the first battle.
extern "C" void __wrap__Z22ReturnCrewsAtBattleEndv() {
  if (g_robot != nullptr && !g_robot->reseeded && g_robot->script != Script::kUserCampaign) {
    g_robot->reseeded = true;
    SeedRandom(kReseed);
  }
  __real__Z22ReturnCrewsAtBattleEndv();
}

// Each campaign battle's start: what its map is generated from, and the map.
extern "C" void __wrap__Z25GenerateCampaignBattleMapv() {
  if (g_robot == nullptr) return __real__Z25GenerateCampaignBattleMapv();
  BattleStart s;
  for (int side = 0; side < 2; ++side) {
    s.nation[side] = gScenario.SideNation[side];
    s.mission[side] = gScenario.SideMission[side];
  }
  s.region = gScenario.RegionId;
  s.length = gScenario.BattleLength;
  s.mapSeed = GetRandomState();
  __real__Z25GenerateCampaignBattleMapv();
  s.mapHash = MapHash();
  g_robot->starts.push_back(s);
}

// The PBEM save list: the player picks the campaign's slot.
extern "C" void __wrap__Z15RunSaveGameListb(bool pbem) {
  if (g_robot == nullptr || !pbem) return __real__Z15RunSaveGameListb(pbem);
  gCurrentSaveSlot = kPbemSlot;
  SavePbemTurn(0, true);
}

extern "C" void __wrap__Z12SavePbemTurnib(int player, bool force) {
  if (g_robot != nullptr) g_robot->handOvers.push_back({gScenario.BattleFlowState, player});
  __real__Z12SavePbemTurnib(player, force);
}

// EXIT GAME's question: yes when the robot left the game that way.
extern "C" bool __wrap__ZN10phase_menu8AskYesNoEPKc(const char* question) {
  if (g_robot == nullptr || !g_robot->exitAsked)
    return __real__ZN10phase_menu8AskYesNoEPKc(question);
  g_robot->exitAsked = false;
  g_robot->leftThroughExit = true;
  return true;
}

// The password prompt: the player types his password, or a wrong one.
extern "C" bool __wrap__Z17AskPlayerPasswordi(int side) {
  if (g_robot == nullptr) return false;
  ++g_robot->passwordAsks;
  return g_robot->passwordRight && CheckPbemPassword(side, kPasswords[side & 1]);
}
