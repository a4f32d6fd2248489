#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "datakit/battle_sheet.hpp"
#include "datakit/menu_screens.hpp"
#include "game/data/memory_pool.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/slot_lists.hpp"
#include "game/shell/window_proc.hpp"
#include "platform/clock/clock.hpp"
#include "platform/files/files.hpp"
#include "platform/sal/sal.hpp"
#include "tests/shell/toolkit_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

class SaveListTest : public toolkit_fixture::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    files::SetGameRoot(dir_.path());
    fs::create_directories(dir_ / "saved games");
    std::string error;
    ASSERT_TRUE(WriteKitBattleSheet(dir_.path(), &error)) << error;
    ASSERT_TRUE(WriteKitMenuScreens(dir_.path(), &error)) << error;
    ASSERT_TRUE(InitMemoryPool(40000000));
    previous_clock_ = clocks::SetClock(&clock_);
    clock_.SetAutoStep(1);
    sal::SalUseBackend(sal::MakeNullBackend());
    ASSERT_TRUE(sal::SalStartUp("save list", nullptr));
    sal::SalSetWindowProc(MainWindowProc);
  }
  void TearDown() override {
    sal::SalScriptInput({});
    sal::SalShutDown();
    clocks::SetClock(previous_clock_);
    gScreenShapeFile = PoolFree(gScreenShapeFile);
    FreeMemoryPool();
    ToolkitTest::TearDown();
  }
  static void Script(const std::vector<sal::ScriptedMessage>& actions) {
    std::vector<sal::ScriptedMessage> script;
    for (const sal::ScriptedMessage& a : actions) {
      script.insert(script.end(), 3, sal::ScriptedMessage{});
      script.push_back(a);
    }
    sal::SalScriptInput(script);
  }
  static sal::ScriptedMessage Click(int x, int y) {
    return {sal::kWmLButtonDown, 0, sal::PackPoint(x, y)};
  }
  static sal::ScriptedMessage Key(char c) {
    return {sal::kWmChar, static_cast<unsigned char>(c), 0};
  }

  test_support::TempDir dir_;
  clocks::ManualClock clock_;
  clocks::Clock* previous_clock_ = nullptr;
};

TEST_F(SaveListTest, ARowTakesANameAndSavesTheGameThere) {
  // Slot 3 holds a name the game made: it is offered afresh; typing replaces it.
  std::strcpy(gSaveComment, "T1, old\x01");
  ASSERT_TRUE(WriteSavedGameComment(3, false));
  std::vector<sal::ScriptedMessage> actions = {Click(340, 70 + 14 * 3 + 5)};
  for (int i = 0; i < 40; ++i) actions.push_back(Key('\b'));
  for (char c : std::string("Hill 101\r")) actions.push_back(Key(c));
  Script(actions);
  RunSaveGameList(false);
  EXPECT_TRUE(fs::exists(dir_ / "saved games/VtSv003.dat"));
  ReadSavedGameComment(3, false);
  EXPECT_STREQ(gSaveComment, "Hill 101");
  EXPECT_EQ(gCurrentSaveSlot, 3);
}

TEST_F(SaveListTest, AnEmptyNameSavesNothingAndExitLeaves) {
  std::vector<sal::ScriptedMessage> actions = {Click(340, 70 + 5)};
  for (int i = 0; i < 40; ++i) actions.push_back(Key('\b'));
  actions.push_back(Key('\r'));
  actions.push_back(Key(27));  // ESC: the EXIT button's id
  Script(actions);
  RunSaveGameList(true);
  EXPECT_FALSE(fs::exists(dir_ / "PBEM Games/VtEml000.dat"));
}

TEST_F(SaveListTest, AMapSavedFromItsListLoadsFromTheLoadList) {
  fs::create_directories(dir_ / "maps");
  std::vector<sal::ScriptedMessage> actions = {Click(340, 70 + 14 + 5)};  // slot 1: "Map 1"
  actions.push_back(Key('\r'));
  Script(actions);
  RunMapSaveList();
  ASSERT_TRUE(fs::exists(dir_ / "maps/vtmap01.dat"));
  ReadMapComment(1);
  EXPECT_STREQ(gMapComment, "Map 1");

  Script({Click(340, 70 + 14 + 5)});
  EXPECT_TRUE(RunMapLoadList());
  Script({Click(340, 70 + 14 * 2 + 5)});  // slot 2 holds no map
  EXPECT_FALSE(RunMapLoadList());
}

TEST_F(SaveListTest, TheScenarioListLoadsTheSelectedScenario) {
  fs::create_directories(dir_ / "scenarios");
  // Save slot 4 first through the save list.
  Script({Click(340, 70 + 14 * 4 + 5), Key('B'), Key('\r')});
  RunScenarioSaveList();
  ASSERT_TRUE(fs::exists(dir_ / "scenarios/vtscn004.dat"));
  test_support::WriteText(dir_ / "scenarios/vtscn004.txt", "A river crossing at dawn.");

  std::int16_t slot = -1;
  Script({Click(340, 60 + 14 * 4 + 5), Click(50, 428)});  // row 4, then LOAD
  EXPECT_TRUE(RunScenarioLoadList(&slot));
  EXPECT_EQ(slot, 4);

  Script({Key(27)});  // EXIT without a selection
  EXPECT_FALSE(RunScenarioLoadList(&slot));
}

TEST(DefaultSaveName, MarksTheNameTheGameMade) {
  const std::string name = MakeDefaultSaveName();
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(name.front(), 'T');
  EXPECT_EQ(name.back(), '\x01');
}

}  // namespace
