// The PLAYER NATIONALITY screen: which flags a date shows, what a click chooses, EXIT and
// CONTINUE.
#include "game/forces/nationality_picker.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datakit/kit_canvas.hpp"
#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/waits.hpp"
#include "game/shell/window_proc.hpp"
#include "platform/clock/clock.hpp"
#include "platform/files/files.hpp"
#include "platform/sal/sal.hpp"
#include "tests/shell/toolkit_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// Years are counted from 1900, so 100 stands for 2000.
void SetDate(int month, int year) {
  gScenario.BattleMonth = static_cast<std::uint8_t>(month);
  gScenario.BattleYear = static_cast<std::uint8_t>(year);
}

TEST(NationalityPicker, FlagsShownByDate) {
  SetDate(3, 92);
  EXPECT_TRUE(IsFlagButtonShown(58));   // Bosnia-Herzegovina
  EXPECT_TRUE(IsFlagButtonShown(61));   // Croatia
  EXPECT_FALSE(IsFlagButtonShown(38));  // DDR
  EXPECT_TRUE(IsFlagButtonShown(71));   // Chechnya
  EXPECT_FALSE(IsFlagButtonShown(87));  // Rhodesia
  EXPECT_TRUE(IsFlagButtonShown(94));   // Georgia
  EXPECT_EQ(NationOfFlagButton(71), 70);
  SetDate(5, 100);
  EXPECT_TRUE(IsFlagButtonShown(71));
  EXPECT_TRUE(IsFlagButtonShown(94));
  EXPECT_EQ(NationOfFlagButton(71), 93);  // from May 2000 the Chechnya button picks Georgia
  // May 2000 is the last month with button 71; one month later its place is empty.
  SetDate(6, 100);
  EXPECT_FALSE(IsFlagButtonShown(71));
  // Nation 44 has the first button, 2, which shifts the others: up to nation 43 the nation is the
  // id less two (45 gives 43), and from nation 45 on it is the id less one (46 gives 45).
  const int ids[][2] = {{2, 44}, {3, 1}, {45, 43}, {46, 45}, {94, 93}, {14, 12}};
  for (const auto& c : ids) EXPECT_EQ(NationOfFlagButton(c[0]), c[1]) << c[0];
  // Flag ids run from 2 to 94, so 1 and 95 are the nearest misses; an id outside that range gives
  // -1.
  for (int id : {0, 1, 95, 198, 199, 1000, -1}) EXPECT_EQ(NationOfFlagButton(id), -1) << id;
  // Every nation 1..93 has exactly one button.
  std::vector<int> seen(100, 0);
  // June 1980 keeps the count one to one: in May 2000 buttons 71 and 94 would both give 93.
  SetDate(6, 80);
  for (int id = 2; id <= 94; ++id) {
    const int n = NationOfFlagButton(id);
    // The test has to stop here on -1, which as an unsigned index would land far outside the
    // vector.
    ASSERT_GE(n, 1);
    ++seen[static_cast<std::size_t>(n)];
  }
  for (int n = 1; n <= 93; ++n) EXPECT_EQ(seen[static_cast<std::size_t>(n)], 1) << n;
}

// Runs the screen on scripted clicks with a null system layer. The sprite sheet is written once
// for the suite; the pool, clock and scenario are set up anew for each test.
class PickerScreen : public toolkit_fixture::ToolkitTest {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<test_support::TempDir>();
    std::vector<sprites::ShpWriterImage> sheet;
    for (int f = 0; f < 745; ++f) {
      PlaceFrames(sheet, f, {KitFrame(sprites::IndexedImage(40, 25, 5))});
    }
    std::string error;
    ASSERT_TRUE(WriteKitSheet(dir_->path(), "BATTLE.SHP", sheet, &error)) << error;
  }
  static void TearDownTestSuite() { dir_.reset(); }

  void SetUp() override {
    ToolkitTest::SetUp();
    files::SetGameRoot(dir_->path());
    ASSERT_TRUE(InitMemoryPool(40000000));
    previous_clock_ = clocks::SetClock(&clock_);
    // The clock moves on by itself, so a wait for time to pass can end although no test advances
    // it.
    clock_.SetAutoStep(1);
    sal::SalUseBackend(sal::MakeNullBackend());
    ASSERT_TRUE(sal::SalStartUp("nationality picker", nullptr));
    sal::SalSetWindowProc(MainWindowProc);
    gDelaysEnabled = 0;
    gScenario = ScenarioRec{};
  }
  void TearDown() override {
    sal::SalScriptInput({});
    sal::SalShutDown();
    // The previous clock has to return before the fixture goes, since clock_ is a member and dies
    // with it.
    clocks::SetClock(previous_clock_);
    // The shape file came from the pool, so it is released while the pool still exists.
    gScreenShapeFile = PoolFree(gScreenShapeFile);
    FreeMemoryPool();
    gDelaysEnabled = 1;
    ToolkitTest::TearDown();
  }

  static inline std::unique_ptr<test_support::TempDir> dir_;
  clocks::ManualClock clock_;
  clocks::Clock* previous_clock_ = nullptr;
};

TEST_F(PickerScreen, ClicksChooseAndContinueKeepsTheChoice) {
  SetDate(3, 92);
  gScenario.SideNation[1] = 11;
  // Croatia (button 61 at 320, 94), then Canada (32 at 320, 36), then CONTINUE.
  Script({Click(325, 99), Click(325, 41), Click(462, 410)});
  // Button 61 chooses 60 and button 32 then chooses 30; the later click wins.
  EXPECT_EQ(PickPlayerNationality(1), 30);
  EXPECT_EQ(gScenario.SideNation[1], 30);
  EXPECT_EQ(sal::SalScriptRemaining(), 0u);
}

TEST_F(PickerScreen, ExitRestoresTheNationOfEntry) {
  SetDate(5, 100);
  gScenario.SideNation[0] = 12;
  // The Chechnya button in May 2000 chooses Georgia; the DDR place is empty (no button); EXIT.
  Script({Click(370, 128), Click(235, 70), Click(462, 365)});
  EXPECT_EQ(PickPlayerNationality(0), 12);
  EXPECT_EQ(gScenario.SideNation[0], 12);
  // The same clicks with CONTINUE keep Georgia.
  Script({Click(370, 128), Click(462, 410)});
  // The first run put 12 back, so 93 can come only from the click on button 71.
  EXPECT_EQ(PickPlayerNationality(0), 93);
}

TEST_F(PickerScreen, BeforeTheGameDatesOnlyTheCurrentFlagAndTheTwoButtons) {
  SetDate(12, 45);
  gScenario.SideNation[0] = 7;
  // Clicks on flag places do nothing; the current flag does nothing either.
  Script({Click(145, 41), Click(305, 355), Click(462, 410)});
  EXPECT_EQ(PickPlayerNationality(0), 7);
  EXPECT_STREQ(FindButtonHelp(1000), "Player 1 nationality is GB");
  // Nation 7 would have button 9 (9 - 2); no help under that id shows the button was not made.
  EXPECT_EQ(FindButtonHelp(9), nullptr);
}

}  // namespace
