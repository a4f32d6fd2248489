/*
 * Runs the OOB set manager on real files in a temporary install and judges it by file contents and
 * recorded message boxes. Showing selects the default set, picking a file selects that file's
 * folder, and installing or restoring copies the selected or default set over the game's files.
 * The text in a file ("game", "default" or "custom") tells which set it came from. Answers to the
 * manager's questions are scripted before the call that asks them.
 */
#include "launcher/logic/oob_set_manager.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/msgbox/message_box.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::ReadText;
using test_support::WriteText;

class OobSetManagerTest : public ::testing::Test {
 protected:
  // Builds obat001.obf to obat099.obf in the game and default folders but just the first 12 in
  // set1, so obat013.obf shows whether a custom install leaves other files alone.
  OobSetManagerTest() {
    fs::create_directories(dir_ / "game data/oobs/default oobs");
    fs::create_directories(dir_ / "game data/oobs/custom oobs/set1");
    for (int n = 1; n <= 99; ++n) {
      char name[32];
      std::snprintf(name, sizeof name, "obat%03d.obf", n);
      WriteText(dir_ / "game data/oobs" / name, "game");
      WriteText(dir_ / "game data/oobs/default oobs" / name, "default");
      if (n <= 12) WriteText(dir_ / "game data/oobs/custom oobs/set1" / name, "custom");
    }
  }

  fs::path Oobs() const { return dir_ / "game data/oobs"; }

  // Members are destroyed in reverse order: the scoped sink goes before the recorder it points to,
  // and the folder goes last.
  test_support::TempDir dir_;
  msgbox::RecordingSink messages_;
  msgbox::ScopedSink scoped_{&messages_};
};

TEST_F(OobSetManagerTest, ListingKeepsOnlyOobFilesSorted) {
  fs::path set = dir_ / "mixed";
  fs::create_directories(set / "obat050.obf");  // a folder, not a file
  WriteText(set / "OBAT002.OBF", "x");
  WriteText(set / "obat001.obf", "x");
  WriteText(set / ".obat003.obf", "hidden");
  WriteText(set / "vtob004.obf", "other family");
  WriteText(set / "obat005.obf.bak", "x");
  // Names sort by character code, so the upper-case OBAT002.OBF comes before obat001.obf, while
  // the extension matches in either case.
  EXPECT_EQ(ListOobSet(set), (std::vector<std::string>{"OBAT002.OBF", "obat001.obf"}));
  EXPECT_TRUE(ListOobSet(dir_ / "missing").empty());
}

TEST_F(OobSetManagerTest, CustomSetReplacesOnlyItsOwnFiles) {
  OobSetManager manager(dir_.path());
  manager.Show();
  EXPECT_FALSE(manager.installEnabled());
  EXPECT_EQ(manager.files().size(), 99u);
  EXPECT_EQ(manager.sourceLine(), "Source Dir: " + manager.defaultFolder().string());

  // The path names a file inside the set; its parent folder becomes the source.
  manager.PickFolder(dir_ / "game data/oobs/custom oobs/set1/obat003.obf");
  EXPECT_TRUE(manager.installEnabled());
  EXPECT_EQ(manager.files().size(), 12u);

  messages_.answers = {msgbox::Answer::kNo};
  EXPECT_FALSE(manager.Install());
  EXPECT_EQ(ReadText(Oobs() / "obat001.obf"), "game");

  // Dropping the refused question makes index 0 the question of this second install.
  messages_.messages.clear();
  EXPECT_TRUE(manager.Install());
  EXPECT_EQ(ReadText(Oobs() / "obat012.obf"), "custom");
  EXPECT_EQ(ReadText(Oobs() / "obat013.obf"), "game");
  ASSERT_EQ(messages_.messages.size(), 2u);
  EXPECT_EQ(messages_.messages[0].text, "Install these Custom OOBs?");
  EXPECT_EQ(messages_.messages[1].caption, "Files Copied");
  EXPECT_EQ(messages_.messages[1].text, "12 Files copied to " + Oobs().string());
}

TEST_F(OobSetManagerTest, RestoreCopiesTheDefaultSetAndShowingAgainStartsFromIt) {
  OobSetManager manager(dir_.path());
  manager.Show();
  manager.PickFolder(dir_ / "game data/oobs/custom oobs/set1/obat001.obf");
  EXPECT_TRUE(manager.RestoreDefaults());
  // File 99 is not in set1, so its text proves that the default set was copied and not the picked
  // one.
  EXPECT_EQ(ReadText(Oobs() / "obat099.obf"), "default");
  EXPECT_EQ(messages_.messages.back().text, "99 Files copied to " + Oobs().string());
  EXPECT_FALSE(manager.installEnabled());
  manager.Show();
  EXPECT_EQ(manager.sourceFolder(), manager.defaultFolder());
}

TEST_F(OobSetManagerTest, FailedCopiesAreReportedAndNotCounted) {
  OobSetManager manager(dir_.path());
  manager.Show();
  fs::path empty_set = dir_ / "empty set";
  fs::create_directories(empty_set);
  // The picked file need not exist, since its folder is what counts. An empty set still installs
  // successfully, with a count of 0.
  manager.PickFolder(empty_set / "readme.txt");
  EXPECT_TRUE(manager.files().empty());
  EXPECT_TRUE(manager.Install());
  EXPECT_EQ(messages_.messages.back().text, "0 Files copied to " + Oobs().string());

  // A target that is a folder cannot be replaced; the others are still copied.
  manager.PickFolder(dir_ / "game data/oobs/custom oobs/set1/obat001.obf");
  // The file has to go first, because a folder cannot be created under a name that a file holds.
  fs::remove(Oobs() / "obat002.obf");
  fs::create_directories(Oobs() / "obat002.obf");
  messages_.messages.clear();
  EXPECT_TRUE(manager.Install());
  // The question, one error and the summary: 12 files less the failed one gives 11, and a partial
  // copy still returns true.
  ASSERT_EQ(messages_.messages.size(), 3u);
  EXPECT_EQ(messages_.messages[1].caption, "ERROR!");
  EXPECT_EQ(messages_.messages[1].text,
            "Error copying " + (dir_ / "game data/oobs/custom oobs/set1/obat002.obf").string());
  EXPECT_EQ(messages_.messages[2].text, "11 Files copied to " + Oobs().string());
  EXPECT_EQ(ReadText(Oobs() / "obat003.obf"), "custom");
}

}  // namespace
