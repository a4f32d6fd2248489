// Special battles: the roll by the campaign's difficulty (its draws in order), the rule that two
// never follow each other, and the screen that asks the player, driven by scripted clicks.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "datakit/interface_shapes.hpp"
#include "game/campaign/campaign_setup.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/random.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/waits.hpp"
#include "game/shell/window_proc.hpp"
#include "platform/clock/clock.hpp"
#include "platform/files/files.hpp"
#include "platform/sal/sal.hpp"
#include "tests/shell/toolkit_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

constexpr int kAttack[2] = {280, 395};
constexpr int kDoNotAttack[2] = {280, 425};
constexpr int kContinue[2] = {280, 425};

class SpecialBattle : public toolkit_fixture::ToolkitTest {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<test_support::TempDir>();
    std::string error;
    ASSERT_TRUE(WriteKitInterfaceShapes(dir_->path(), &error)) << error;
    menubut1_ =
        files::ReadWholeFile(dir_->path() / "game data/graphics/menubut1.shp", 1 << 22).bytes;
    ASSERT_FALSE(menubut1_.empty());
    const std::string text = "The enemy is beaten and falls back.*Press on now?";
    std::filesystem::create_directories(dir_->path() / "scenarios");
    ASSERT_TRUE(files::WriteFileAtomic(dir_->path() / "scenarios/spec02.txt",
                                       std::vector<std::uint8_t>(text.begin(), text.end()))
                    .ok);
  }
  static void TearDownTestSuite() { dir_.reset(); }

  void SetUp() override {
    ToolkitTest::SetUp();
    files::SetGameRoot(dir_->path());
    ASSERT_TRUE(InitMemoryPool(20000000));
    previous_clock_ = clocks::SetClock(&clock_);
    clock_.SetAutoStep(1);
    sal::SalUseBackend(sal::MakeNullBackend());
    ASSERT_TRUE(sal::SalStartUp("special battle", nullptr));
    sal::SalSetWindowProc(MainWindowProc);
    gDelaysEnabled = 0;
    gFont1 = gFontV1 = gStdFont = gfx8::FontBytes(font_);
    gMenuBut1 = ShapeHandle(menubut1_);
    gScenario = ScenarioRec{};
    gSpecialBattle = 0;
    gSpecialBattlePending = 0;
    printed_.clear();
    SetTextDrawHook([](PaneHandle, int, int, TextColourTable, const char* text) {
      printed_ += text != nullptr ? text : "";
      printed_ += "|";
    });
  }
  void TearDown() override {
    SetTextDrawHook(nullptr);
    sal::SalScriptInput({});
    sal::SalShutDown();
    clocks::SetClock(previous_clock_);
    FreeMemoryPool();
    gFont1 = gFontV1 = gStdFont = {};
    gMenuBut1 = {};
    gDelaysEnabled = 1;
    ToolkitTest::TearDown();
  }

  static void Answer(const int* at) { Script({Click(at[0], at[1])}); }

  static inline std::unique_ptr<test_support::TempDir> dir_;
  static inline std::vector<std::uint8_t> menubut1_;
  static inline std::string printed_;
  clocks::ManualClock clock_;
  clocks::Clock* previous_clock_ = nullptr;
};

// The roll over many seeds at every difficulty: from Hard up a first draw below 12, 15 or 10
// sets a special battle, a second draw below 40 makes it a counter-attack; Normal and easier
// never draw. Every special battle shown is answered with its first button.
TEST_F(SpecialBattle, RollByDifficulty) {
  struct Level {
    int difficulty, chance;
  };
  const Level levels[] = {{-3, 0}, {-1, 0}, {0, 0}, {1, 12}, {2, 15}, {3, 10}};
  for (const Level& level : levels) {
    SCOPED_TRACE(level.difficulty);
    int specials = 0;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
      SeedRandom(seed);
      const int first = RandomBelow(100);
      const int second = RandomBelow(100);
      int expected = 0;
      if (level.chance > 0 && first < level.chance) expected = second < 40 ? 1 : 2;

      gSpecialBattle = 0;
      gScenario.SpecialBattleByte = 9;
      gScenario.SideMission[0] = gScenario.SideMission[1] = 3;
      gScenario.CampaignByte475 =
          static_cast<std::uint8_t>(static_cast<std::int8_t>(level.difficulty));
      if (expected != 0) Answer(expected == 2 ? kAttack : kContinue);
      SeedRandom(seed);
      const std::uint64_t before = GetRandomState();
      ASSERT_EQ(RollSpecialBattle(), expected != 0 ? 1 : 0) << seed;
      EXPECT_EQ(sal::SalScriptRemaining(), 0u);
      EXPECT_EQ(gSpecialBattle, expected);
      EXPECT_EQ(+gScenario.SpecialBattleByte, expected);
      if (expected == 1) {  // the enemy strikes back: side 0 delays, side 1 advances
        EXPECT_EQ(+gScenario.SideMission[0], 2);
        EXPECT_EQ(+gScenario.SideMission[1], 1);
      } else if (expected == 2) {  // pursuit: side 0 advances against a delaying enemy
        EXPECT_EQ(+gScenario.SideMission[0], 1);
        EXPECT_EQ(+gScenario.SideMission[1], 2);
      } else {
        EXPECT_EQ(+gScenario.SideMission[0], 3);
      }
      if (level.chance == 0) {
        EXPECT_EQ(GetRandomState(), before);  // no draw at all
      }
      specials += expected != 0 ? 1 : 0;
    }
    // The seeds give a rate near the level's chance.
    EXPECT_NEAR(specials, level.chance * 3, level.chance == 0 ? 0 : 20);
  }
}

TEST_F(SpecialBattle, NeverTwoInARow) {
  gScenario.CampaignByte475 = 3;
  gSpecialBattle = 2;
  gScenario.SpecialBattleByte = 2;
  const std::uint64_t before = GetRandomState();
  EXPECT_EQ(RollSpecialBattle(), 0);
  EXPECT_EQ(gSpecialBattle, 0);
  EXPECT_EQ(GetRandomState(), before);
}

TEST_F(SpecialBattle, RefusedPursuitIsAnOrdinaryBattle) {
  // A seed whose first draw sets a special battle and whose second makes it a pursuit.
  std::uint32_t seed = 1;
  for (;; ++seed) {
    SeedRandom(seed);
    const int first = RandomBelow(100);
    if (first < 10 && RandomBelow(100) >= 40) break;
  }
  gScenario.CampaignByte475 = 3;
  gScenario.SideMission[0] = gScenario.SideMission[1] = 3;
  Answer(kDoNotAttack);
  SeedRandom(seed);
  EXPECT_EQ(RollSpecialBattle(), 0);
  EXPECT_EQ(gSpecialBattle, 0);
  EXPECT_EQ(+gScenario.SpecialBattleByte, 0);
  EXPECT_EQ(+gScenario.SideMission[0], 3);
  // The screen showed the kind's text and the two choices.
  EXPECT_NE(printed_.find("SPECIAL BATTLE"), std::string::npos);
  EXPECT_NE(printed_.find("The enemy is beaten"), std::string::npos);
  EXPECT_NE(printed_.find("Do not attack"), std::string::npos);
}

TEST_F(SpecialBattle, ScreenKinds) {
  // Kinds outside 1..9 and 99 show nothing and clear the special battle and its pending byte.
  for (int kind : {0, 10, 98, -1}) {
    gSpecialBattle = 1;
    gSpecialBattlePending = 1;
    EXPECT_EQ(ShowSpecialBattleScreen(kind), 1) << kind;
    EXPECT_EQ(gSpecialBattle, 0);
    EXPECT_EQ(gSpecialBattlePending, 0);
  }
  EXPECT_EQ(printed_.find("SPECIAL BATTLE"), std::string::npos);
  // A notice without its text file still shows its one button; ESC is returned as it came.
  gSpecialBattlePending = 1;
  Answer(kContinue);
  EXPECT_EQ(ShowSpecialBattleScreen(99), 1);
  EXPECT_EQ(gSpecialBattlePending, 1);
  EXPECT_EQ(printed_.find("Do not attack"), std::string::npos);
  Script({{sal::kWmKeyDown, sal::kVkEscape, 0}});
  EXPECT_EQ(ShowSpecialBattleScreen(2), 9999);
}

}  // namespace
