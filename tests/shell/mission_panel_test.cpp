/*
 * Draws the mission panel into the side pane and checks its text and the colour of its flag. The
 * GetNationFlagIcon defined here turns a nation into a frame number, and SetUp writes a shape file
 * whose frame n is filled with colour 100 + n, so one pixel read back from the pane tells which
 * frame was drawn. The game root, the memory pool and the fonts must be in place before a test
 * draws.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/nation_flags.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/startup.hpp"
#include "platform/files/files.hpp"
#include "sprites/shp_writer.hpp"
#include "tests/shell/toolkit_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace {
std::vector<std::pair<int, int>> g_flagsAsked;
}  // namespace

// The forces' flag table: frame 2 for nation 12, frame 3 for the second flag, else frame 1.
int GetNationFlagIcon(int nation, int iconSet) {
  // Keeps the arguments of the call, so that a test can check which icon set the panel asked for.
  g_flagsAsked.push_back({nation, iconSet});
  return nation == 12 ? 2 : nation == kSecondFlagNation ? 3 : 1;
}

namespace {

namespace fs = std::filesystem;

class MissionPanelTest : public toolkit_fixture::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    files::SetGameRoot(dir_.path());
    ASSERT_TRUE(InitMemoryPool(2000000));
    gFontV1 = gStdFont = gfx8::FontBytes(font_);
    g_flagsAsked.clear();
    // "Icon0095.shp": frame n is a 4 x 4 square of colour 100 + n.
    std::vector<sprites::ShpWriterImage> frames;
    for (int n = 0; n < 4; ++n) {
      sprites::ShpWriterImage image;
      image.pixels = sprites::IndexedImage(4, 4, static_cast<std::uint8_t>(100 + n));
      frames.push_back(image);
    }
    fs::create_directories(dir_ / "game data/graphics");
    std::string error;
    ASSERT_TRUE(sprites::WriteShpFile(dir_ / "game data/graphics/Icon0095.shp", frames, error))
        << error;
  }
  void TearDown() override {
    // The shape file goes back to the pool while the pool still exists.
    gScreenShapeFile = PoolFree(gScreenShapeFile);
    gScreenShapeLength = 0;
    FreeMemoryPool();
    gFontV1 = gStdFont = {};
    ToolkitTest::TearDown();
  }
  // The flag's colour at 38,25 of the side panel.
  int FlagColour() { return gfx8::GetPixel(gPane[kPaneSide], 39, 26); }

  test_support::TempDir dir_;
};

TEST_F(MissionPanelTest, ShowsTheMissionTurnAndTheSidesFlag) {
  // Static, because the hook below is a lambda without captures and can reach no local variable.
  static std::vector<std::string> printed;
  printed.clear();
  SetTextDrawHook([](PaneHandle pane, int, int, TextColourTable, const char* text) {
    if (pane == gPane[kPaneSide] && text != nullptr) printed.push_back(text);
  });
  gScenario.SideNation[0] = 12;
  gScenario.SideNation[1] = 44;
  gScenario.CurrentTurn = 7;
  DrawMissionPanel(0, 2);
  SetTextDrawHook(nullptr);
  EXPECT_EQ(printed, (std::vector<std::string>{"MISSION\n", "Delay", "Turn  7"}));
  EXPECT_EQ(gCurPane, kPaneSide);
  EXPECT_EQ(gTextBackground, -1);
  EXPECT_EQ(FlagColour(), 102);
  ASSERT_EQ(g_flagsAsked.size(), 1u);
  EXPECT_EQ(g_flagsAsked[0], (std::pair<int, int>{12, 3}));

  // Nation 44 has no case of its own in GetNationFlagIcon, so it gets frame 1 and colour 101.
  DrawMissionPanel(1, 3);
  EXPECT_EQ(FlagColour(), 101);  // nation 44
}

TEST_F(MissionPanelTest, SideOneOfABattleAgainstTheSameNationShowsTheSecondFlag) {
  gScenario.SideNation[0] = 12;
  gScenario.SideNation[1] = 12;
  // Both sides are nation 12, so side 1 is looked up as kSecondFlagNation: frame 3, colour 103.
  // Side 0 keeps frame 2.
  DrawMissionPanel(1, 0);
  EXPECT_EQ(FlagColour(), 103);
  DrawMissionPanel(0, 0);
  EXPECT_EQ(FlagColour(), 102);
}

}  // namespace
