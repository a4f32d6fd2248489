#include "game/shell/palette_cycling.hpp"

#include <gtest/gtest.h>

#include "platform/clock/clock.hpp"
#include "platform/files/files.hpp"
#include "platform/gfx8/palette_entries.hpp"
#include "platform/sal/sal.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

class PaletteCyclingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_clock_ = clocks::SetClock(&clock_);
    sal::SalUseBackend(sal::MakeNullBackend());
    ASSERT_TRUE(sal::SalStartUp("palette", nullptr));
    for (int i = 0; i < 256; ++i) {
      gBasePalette[3 * i] = static_cast<std::uint8_t>(i);
      gBasePalette[3 * i + 1] = static_cast<std::uint8_t>(255 - i);
      gBasePalette[3 * i + 2] = 7;
    }
    ResetPaletteCycling();
    SetPaletteFromTable();
    files::SetGameRoot(dir_.path());
  }
  void TearDown() override {
    StopPaletteTimer();
    sal::SalShutDown();
    clocks::SetClock(previous_clock_);
  }
  int Red(int index) const { return gfx8::CurrentPalette()[static_cast<std::size_t>(index)].red; }

  test_support::TempDir dir_;
  clocks::ManualClock clock_;
  clocks::Clock* previous_clock_ = nullptr;
};

TEST_F(PaletteCyclingTest, TheThirdStepShiftsEachRangeTwoPlaces) {
  ASSERT_TRUE(StartPaletteTimer());
  StartPaletteCycling();
  // The first step comes at the first tick after cycling starts, then one a second.
  for (int tick = 0; tick < 3; ++tick) {
    clock_.Advance(1000);
    sal::SalPumpStep();
  }
  EXPECT_EQ(Red(242), 240);
  EXPECT_EQ(Red(243), 241);
  EXPECT_EQ(Red(240), 242);
  EXPECT_EQ(Red(241), 243);
  EXPECT_EQ(gCycleTable[0].position, 3);  // the next step uses position 3
  EXPECT_EQ(Red(100), 100);               // outside every range

  StopPaletteCycling();
  for (int i = 0; i < 256; ++i) ASSERT_EQ(Red(i), i) << i;
  clock_.Advance(1000);
  sal::SalPumpStep();
  EXPECT_EQ(Red(240), 240);  // stopped: the timer no longer steps
}

TEST_F(PaletteCyclingTest, CycleFileRowsAreTakenOnlyWhenTheyFitThePalette) {
  std::filesystem::create_directories(dir_ / "game data");
  test_support::WriteText(dir_ / "game data/cycle.dat",
                          "10 13 4 1\n"     // sound: taken
                          "250 260 11 0\n"  // past the palette: built-in row kept
                          "5 9 0 0\n"       // length does not match: kept
                          "junk\n"
                          "1 2 2 5\n");  // position outside the range: kept
  ReadCycleFile();
  EXPECT_EQ(gCycleTable[0].first, 10);
  EXPECT_EQ(gCycleTable[0].position, 1);
  EXPECT_EQ(gCycleTable[1].first, 244);
  EXPECT_EQ(gCycleTable[2].first, 250);
  EXPECT_EQ(gCycleTable[2].last, 255);
  EXPECT_EQ(gCycleTable[4].first, 224);
  EXPECT_EQ(gCycleTable[8].first, 232);

  StartPaletteCycling();
  StepPaletteCycle();
  // Position 1: every entry of 10..13 moves one place up, the last wrapping to the first.
  EXPECT_EQ(Red(11), 10);
  EXPECT_EQ(Red(10), 13);
  EXPECT_EQ(gCycleTable[0].position, 2);
}

TEST_F(PaletteCyclingTest, MissingFileKeepsTheBuiltInRows) {
  gCycleTable[0].first = 0;
  ReadCycleFile();
  EXPECT_EQ(gCycleTable[0].first, 240);
}

}  // namespace
