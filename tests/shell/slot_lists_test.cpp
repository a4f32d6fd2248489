/*
 * Checks the comment files of the numbered slots and the menu rows made from them. The fixture
 * points the game root at a temporary folder holding the data folders and opens a screen menu. The
 * tests pass texts through global comment buffers, let AddSlotListEntries add one page of buttons
 * from a given first slot, and then look the buttons up by id.
 */
#include "game/shell/slot_lists.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/files/files.hpp"
#include "tests/shell/toolkit_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

class SlotListsTest : public toolkit_fixture::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    files::SetGameRoot(dir_.path());
    for (const char* folder :
         {"saved games", "scenarios", "PBEM Games", "Tournaments", "campaigns"}) {
      fs::create_directories(dir_ / folder);
    }
    InitMenu(&gScreenMenu, 0, 0, 0, "");
    OpenMenu(&gScreenMenu);
  }
  std::string Label(int id) {
    ButtonRec* b = FindButton(&gScreenMenu, id);
    return b != nullptr ? b->text : "(none)";
  }
  test_support::TempDir dir_;
};

TEST_F(SlotListsTest, CommentFilesAreTwoHundredBytesAndMissingOnesReadEmpty) {
  std::strcpy(gScenarioComment, "Bridge at dawn");
  ASSERT_TRUE(WriteScenarioComment(3));
  EXPECT_EQ(fs::file_size(dir_ / "scenarios/vtscn003.cmt"), 200u);
  // Filling the whole buffer leaves no terminator in it, so the read has to supply both the text
  // and its end.
  std::memset(gScenarioComment, 'x', sizeof gScenarioComment);
  ReadScenarioComment(3);
  EXPECT_STREQ(gScenarioComment, "Bridge at dawn");
  ReadScenarioComment(4);
  EXPECT_STREQ(gScenarioComment, "");
  // A file of junk without a terminator still reads as a text inside the buffer.
  test_support::WriteText(dir_ / "scenarios/vtscn005.cmt", std::string(300, 'Q'));
  ReadScenarioComment(5);
  EXPECT_EQ(std::strlen(gScenarioComment), 199u);
  ReadTournamentComment(17);
  EXPECT_STREQ(gTournamentComment, "Tournament-17 (empty)");
}

TEST_F(SlotListsTest, ListRowsShowCommentsOrTheEmptyTexts) {
  std::strcpy(gSaveComment, "T3, U.S vs Rus, 6/1967");
  ASSERT_TRUE(WriteSavedGameComment(26, false));
  // The page starts at slot 25, so slot 26 is its second row: 26 - 25 = 1 gives button 501.
  AddSlotListEntries(kListSavedGames, 25);
  EXPECT_EQ(Label(501), "T3, U.S vs Rus, 6/1967");
  EXPECT_EQ(Label(500), "-- Empty Save Game --");
  EXPECT_NE(FindButton(&gScreenMenu, 600), nullptr);  // PREVIOUS from the second page on
  EXPECT_NE(FindButton(&gScreenMenu, 601), nullptr);
}

TEST_F(SlotListsTest, ThePbemListEndsAtSlot249) {
  AddSlotListEntries(kListPbemGames, 225);
  EXPECT_EQ(Label(524), "-- Empty PBEM Game --");  // slot 249
  EXPECT_EQ(FindButton(&gScreenMenu, 525), nullptr);
  EXPECT_EQ(FindButton(&gScreenMenu, 601), nullptr);  // no NEXT on the last page
}

TEST_F(SlotListsTest, CampaignRowsShowTheCampaignName) {
  // The name takes 17 characters from byte 1 on. Its terminator is not copied, because the zero
  // fill already ends it.
  std::string campaign(140905, '\0');
  std::memcpy(&campaign[1], "Operation Lantern", 17);
  test_support::WriteText(dir_ / "campaigns/ucamp002.dat", campaign);
  AddSlotListEntries(kListCampaigns, 0);
  EXPECT_EQ(Label(502), "Operation Lantern");
  EXPECT_EQ(Label(503), " ---- Empty campaign ----");
}

}  // namespace
