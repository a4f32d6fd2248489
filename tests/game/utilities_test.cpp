/*
 * Checks four separate helpers: the button help table, the text file functions, the rebuilding of
 * terrain edges and the choice of feature sprites. All but the file functions work on globals, so
 * the tests clear or reset these before setting their own values. Sprite numbers are written as
 * set * 250 + offset, which keeps the chosen set and the place within it visible in each
 * expectation.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/data/terrain_edges.hpp"
#include "game/data/text_files.hpp"
#include "game/data/text_output.hpp"
#include "tests/game/fakes.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// SetButtonHelp formats like printf and returns the number of entries in use, which is why
// replacing the text of button 5 still gives 2. Stored text is cut to 99 characters.
TEST(ButtonHelp, StoresCutsAndReusesEntries) {
  ClearButtonHelp();
  EXPECT_EQ(SetButtonHelp(5, "%s", std::string(150, 'h').c_str()), 1);
  EXPECT_EQ(std::string(FindButtonHelp(5)), std::string(99, 'h'));
  EXPECT_EQ(SetButtonHelp(7, "Fire at %d,%d", 3, 4), 2);
  EXPECT_STREQ(FindButtonHelp(7), "Fire at 3,4");
  EXPECT_EQ(SetButtonHelp(5, "short"), 2);  // same entry, text replaced
  EXPECT_STREQ(FindButtonHelp(5), "short");
  EXPECT_EQ(FindButtonHelp(8), nullptr);
  ClearButtonHelp();
  EXPECT_EQ(FindButtonHelp(5), nullptr);
  EXPECT_EQ(gHoverButton, -1);
}

TEST(ButtonHelp, FullTableStoresNothingNew) {
  ClearButtonHelp();
  for (int id = 1; id <= kButtonHelpEntries; ++id) {
    SetButtonHelp(static_cast<std::int16_t>(id), "b%d", id);
  }
  // A new id in a full table is dropped, and the unchanged count is returned.
  EXPECT_EQ(SetButtonHelp(1000, "new"), kButtonHelpEntries);
  EXPECT_EQ(FindButtonHelp(1000), nullptr);
  // The loop stored ids from 1 to kButtonHelpEntries, so 999 already has an entry and its text can
  // still be replaced.
  EXPECT_EQ(SetButtonHelp(999, "again"), kButtonHelpEntries);
  EXPECT_STREQ(FindButtonHelp(999), "again");
  ClearButtonHelp();
}

TEST(TextFiles, CreateEmptiesAndAppendAddsAtMost119Characters) {
  test_support::TempDir dir;
  std::string path = (dir / "debug.txt").string();
  test_support::WriteText(dir / "debug.txt", "old contents");
  ASSERT_TRUE(CreateEmptyFile(path));
  EXPECT_EQ(test_support::ReadText(dir / "debug.txt"), "");
  AppendTextToFile(path, "game %d\n", 1);
  // The limit of 119 applies to each call, not to the file, which ends up with 7 + 119 characters.
  AppendTextToFile(path, "%s", std::string(200, 'z').c_str());
  EXPECT_EQ(test_support::ReadText(dir / "debug.txt"), "game 1\n" + std::string(119, 'z'));
  AppendTextToFile((dir / "no such folder" / "x.txt").string(), "lost");  // nothing happens

  // An empty file is left as it is (the start-up empties its logs every time); a missing one is
  // made.
  ASSERT_TRUE(CreateEmptyFile(path));
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  ASSERT_TRUE(CreateEmptyFile(path));
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  // The inode number identifies the file on its volume; an equal number shows the file was kept
  // rather than replaced.
  EXPECT_EQ(after.st_ino, before.st_ino);
  const std::string missing = (dir / "PBEMPaths.txt").string();
  ASSERT_TRUE(CreateEmptyFile(missing));
  EXPECT_EQ(test_support::ReadText(dir / "PBEMPaths.txt"), "");
}

class TerrainEdges : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameGlobals();
    gMaxX = 12;
    gMaxY = 12;
    // One kind everywhere means that only the hexes a test changes can produce edges.
    for (auto& column : gTerId) {
      for (auto& kind : column) kind = 1;
    }
  }
};

TEST_F(TerrainEdges, SameLevelNeighboursBlendThroughTheirSubstitute) {
  // Which column a diagonal neighbour lies in depends on the row: direction 1 of (5, 5) is (6, 6),
  // while direction 2 of (5, 2) is (4, 3).
  gTerId[6][5] = 20;  // directions 0 and 1 of (5, 5)
  gTerId[6][6] = 20;
  RebuildTerrainEdges();
  const EdgeRec& e = gEdge[5][5];
  ASSERT_EQ(e.Count, 1);
  // Directions 0 and 1 give the mask 1 + 2 = 3, which a single sprite covers.
  EXPECT_EQ(+e.Sprite[0], 31 * 250 + 11);  // kind 21's set, pattern 0x3
  EXPECT_EQ(+gBlock[5][5].GroundHeight, 0);
  EXPECT_EQ(gBlock[5][5].HexFlags & hex_flag::kSlope, 0u);
  EXPECT_EQ(gEdge[6][5].Count, 0);  // the higher terrain gets nothing from lower ground
}

TEST_F(TerrainEdges, MasksAreCoveredFromTheLargestPatternDown) {
  // The mask is 1 + 4 + 16 = 0x15. No two of these directions are adjacent, so each takes a sprite
  // of its own.
  gTerId[6][2] = 21;  // directions 0, 2 and 4 of (5, 2)
  gTerId[4][3] = 21;
  gTerId[4][1] = 21;
  RebuildTerrainEdges();
  const EdgeRec& e = gEdge[5][2];
  ASSERT_EQ(e.Count, 3);
  EXPECT_EQ(+e.Sprite[0], 31 * 250 + 4);
  EXPECT_EQ(+e.Sprite[1], 31 * 250 + 2);
  EXPECT_EQ(+e.Sprite[2], 31 * 250 + 0);
}

TEST_F(TerrainEdges, HigherLevelRaisesTheHexAndMarksASlope) {
  gTerId[2][3] = 22;  // direction 3 of (3, 3), one level up
  gBlock[3][3].GroundHeight = 1;
  gBlock[8][8].GroundHeight = -3;
  gTerId[9][8] = 22;  // a neighbour of (8, 8), which lies under water
  RebuildTerrainEdges();
  ASSERT_EQ(gEdge[3][3].Count, 1);
  EXPECT_EQ(+gEdge[3][3].Sprite[0], 32 * 250 + 1);
  // The height written above was 1; the rebuild itself raises it to 5.
  EXPECT_EQ(+gBlock[3][3].GroundHeight, 5);
  EXPECT_NE(gBlock[3][3].HexFlags & hex_flag::kSlope, 0u);
  EXPECT_EQ(+gBlock[8][8].GroundHeight, -3);  // negative heights stay
  EXPECT_NE(gBlock[8][8].HexFlags & hex_flag::kSlope, 0u);
}

TEST_F(TerrainEdges, BorderNeighboursNeverDrawnAndUnknownKindsAreSafe) {
  gTerId[0][1] = 20;  // outside the play area, next to (1, 1)
  gTerId[8][8] = 11;  // precedence -1: never blended
  gTerId[9][8] = 20;
  gTerId[5][8] = 600;  // not a terrain kind
  gTerId[6][8] = 20;
  // A stale count, which the rebuild has to bring back to 0 even though this hex gets no edges.
  gEdge[8][8].Count = 4;
  RebuildTerrainEdges();
  EXPECT_EQ(gEdge[1][1].Count, 0);
  EXPECT_EQ(gEdge[8][8].Count, 0);
  EXPECT_EQ(gEdge[5][8].Count, 0);
}

TEST(FeatureSprites, SetsFollowSeasonThemeAndMonth) {
  ResetGameGlobals();
  gScenario.TerrainSeason = 1;
  gScenario.BattleMonth = 1;
  // 140 - 133 = 7 is the offset within set 6. For 150 the difference is 17, and 13 less gives 4.
  EXPECT_EQ(GetClimateFeatureSprite(140), 7 + 6 * 250);
  EXPECT_EQ(GetClimateFeatureSprite(150), 4 + 6 * 250);  // 150 - 133 is above 13
  gScenario.TerrainSeason = 2;
  // Set 77 needs season 2 and is lost again through the beach, month 3, or month 2 with theme 3,
  // as the next steps show one by one.
  EXPECT_EQ(GetClimateFeatureSprite(140), 7 + 77 * 250);
  gBeach = 1;
  EXPECT_EQ(GetClimateFeatureSprite(140), 7 + 6 * 250);
  gBeach = 0;
  gScenario.BattleMonth = 3;
  EXPECT_EQ(GetClimateFeatureSprite(140), 7 + 6 * 250);
  gScenario.BattleMonth = 2;
  gScenario.TerrainTheme = 3;
  EXPECT_EQ(GetClimateFeatureSprite(140), 7 + 6 * 250);

  EXPECT_EQ(GetSet24Sprite(940), 24 * 250 + 4);
  // The season is still 2 from the steps above; season 0 below selects set 50 instead.
  EXPECT_EQ(GetDesertFeatureSprite(140), 7 + 51 * 250);
  gScenario.TerrainSeason = 0;
  EXPECT_EQ(GetDesertFeatureSprite(140), 7 + 50 * 250);

  EXPECT_EQ(GetSeasonFeatureSprite(140), 7 + 54 * 250);
  // GetSeasonFeatureSprite also sets the text ink colour for the season, so this check must follow
  // the call.
  EXPECT_EQ(gTextColours[0][kTextInkEntry], 10);
  gScenario.TerrainSeason = 1;
  EXPECT_EQ(GetSeasonFeatureSprite(140), 7 + 52 * 250);
  gScenario.TerrainSeason = 2;
  EXPECT_EQ(GetSeasonFeatureSprite(140), 7 + gSeasonWinterSet * 250);
  EXPECT_EQ(gTextColours[0][kTextInkEntry], 14);
}

}  // namespace
