#include "scenutil/scenario_slots.hpp"

#include <gtest/gtest.h>

#include <cstring>

#include "game/data/globals.hpp"
#include "game/data/save_container.hpp"
#include "platform/msgbox/message_box.hpp"
#include "tests/scenutil/scenario_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using scenutil::CopyScenarioSlotFiles;
using scenutil::DeleteScenarioSlotFiles;
using scenutil::MoveScenarioSlotFiles;
using test_support::ReadText;
using test_support::WriteText;

class SlotFiles : public scen_test::ScenarioSet {
 protected:
  // A slot made of three text files, so the tests can tell which file went where.
  void Fake(int slot, std::string_view tag, bool comment = true, bool text = true) {
    WriteText(File(slot, ".dat"), std::string("dat ") + std::string(tag));
    if (comment) WriteText(File(slot, ".cmt"), std::string("cmt ") + std::string(tag));
    if (text) WriteText(File(slot, ".TXT"), std::string("txt ") + std::string(tag));
  }
  std::filesystem::path File(int slot, std::string_view extension) {
    char name[40];
    std::snprintf(name, sizeof name, "scenarios/vtscn%3.3d%s", slot,
                  std::string(extension).c_str());
    return Path(name);
  }
  bool Has(int slot, std::string_view extension) {
    return std::filesystem::exists(File(slot, extension));
  }
};

TEST_F(SlotFiles, ListNamesComeFromTheCommentsFirstLine) {
  WriteText(File(1, ".cmt"), "Bridge at Dawn\r\nsecond line");
  WriteText(File(2, ".cmt"), "\n\nX");
  WriteText(File(3, ".cmt"), std::string(1, '\0') + "hidden");
  EXPECT_EQ(scenutil::SlotListName(1), "Bridge at Dawn");
  EXPECT_EQ(scenutil::SlotListName(2), "\n");  // a break as first character stays a name
  EXPECT_EQ(scenutil::SlotListName(3), "3 - UNUSED - ");
  EXPECT_EQ(scenutil::SlotListName(4), "4 - UNUSED - ");
  EXPECT_EQ(scenutil::SlotListName(1000), "1000 - UNUSED - ");
}

TEST_F(SlotFiles, MoveTakesEveryFileAndEmptiesTheTargetFirst) {
  Fake(1, "one", true, false);
  Fake(5, "five");
  ASSERT_TRUE(MoveScenarioSlotFiles(1, 5));
  EXPECT_FALSE(Has(1, ".dat") || Has(1, ".cmt") || Has(1, ".TXT"));
  EXPECT_EQ(ReadText(File(5, ".dat")), "dat one");
  EXPECT_EQ(ReadText(File(5, ".cmt")), "cmt one");
  EXPECT_FALSE(Has(5, ".TXT"));  // the old target's text does not survive

  Fake(2, "two");
  ASSERT_TRUE(MoveScenarioSlotFiles(2, 7));
  EXPECT_EQ(ReadText(File(7, ".TXT")), "txt two");
  EXPECT_EQ(ReadText(File(7, ".cmt")), "cmt two");
}

TEST_F(SlotFiles, CopyReplacesTheTargetAndKeepsTheSource) {
  Fake(1, "one", true, false);
  Fake(5, "five");
  ASSERT_TRUE(CopyScenarioSlotFiles(1, 5));
  EXPECT_EQ(ReadText(File(1, ".dat")), "dat one");
  EXPECT_EQ(ReadText(File(5, ".dat")), "dat one");
  EXPECT_EQ(ReadText(File(5, ".cmt")), "cmt one");
  EXPECT_EQ(ReadText(File(5, ".TXT")), "txt five");  // the source has none to copy
}

TEST_F(SlotFiles, RefusalsLeaveEveryFileInPlace) {
  Fake(3, "three");
  EXPECT_FALSE(MoveScenarioSlotFiles(3, 3));  // would delete the slot before moving it
  EXPECT_FALSE(CopyScenarioSlotFiles(3, 3));  // would empty the file
  EXPECT_EQ(ReadText(File(3, ".dat")), "dat three");
  EXPECT_EQ(ReadText(File(3, ".TXT")), "txt three");
  EXPECT_FALSE(MoveScenarioSlotFiles(9, 3));  // unused source: the target stays
  EXPECT_FALSE(CopyScenarioSlotFiles(9, 3));
  EXPECT_EQ(ReadText(File(3, ".cmt")), "cmt three");
  EXPECT_FALSE(MoveScenarioSlotFiles(-1, 3));
  EXPECT_FALSE(CopyScenarioSlotFiles(3, 1000));
  EXPECT_FALSE(DeleteScenarioSlotFiles(9));
}

TEST_F(SlotFiles, MoveWithoutACommentStillMovesTheScenario) {
  Fake(4, "four", false, true);
  ASSERT_TRUE(MoveScenarioSlotFiles(4, 6));
  EXPECT_EQ(ReadText(File(6, ".dat")), "dat four");
  EXPECT_EQ(ReadText(File(6, ".TXT")), "txt four");
  EXPECT_FALSE(Has(4, ".dat"));
}

TEST_F(SlotFiles, DeleteRemovesAllThreeFiles) {
  Fake(2, "two");
  Fake(3, "three", true, false);
  ASSERT_TRUE(DeleteScenarioSlotFiles(2));
  ASSERT_TRUE(DeleteScenarioSlotFiles(3));
  for (int slot : {2, 3}) EXPECT_FALSE(Has(slot, ".dat") || Has(slot, ".cmt") || Has(slot, ".TXT"));
}

TEST_F(SlotFiles, ASavedScenarioLoadsBackAndABrokenOneIsRefused) {
  MakeScenario(3, 6, 85, 0, 3);
  SaveSlot(12, "Saved one");
  MakeScenario(0, 1, 50, 0, 0);
  ASSERT_TRUE(scenutil::LoadScenarioSlot(12));
  EXPECT_EQ(gScenario.BattleYear, 85);
  EXPECT_EQ(std::string(gUnit[2].Name), "Unit 2");
  WriteText(File(13, ".dat"), "not a scenario");
  EXPECT_FALSE(scenutil::LoadScenarioSlot(13));
  EXPECT_FALSE(scenutil::LoadScenarioSlot(14));
  EXPECT_EQ(gScenario.BattleYear, 85);
}

// A file may hold a block twice; the load takes the later copy. A save without an edit must
// write what was loaded, not the earlier copy the load passed over.
TEST_F(SlotFiles, ASaveAfterARepeatedBlockWritesTheCopyThatLoaded) {
  MakeScenario(3, 6, 85, 0, 3);
  SaveSlot(12, "Repeated");
  const std::int32_t width = gMaxX;
  ASSERT_NE(width, 30);
  std::vector<std::uint8_t> bytes = test_support::ReadBytes(File(12, ".dat"));
  const int header = GetSaveHeaderLength(bytes);
  ASSERT_GT(header, 0);
  const std::uint8_t earlier[] = {kBlockMaxX, 0, 0, 0, 4, 0, 0, 0, 0, 30, 0, 0, 0};
  bytes.insert(bytes.begin() + header, std::begin(earlier), std::end(earlier));
  test_support::WriteBytes(File(12, ".dat"), bytes);

  ASSERT_TRUE(scenutil::LoadScenarioSlot(12));
  EXPECT_EQ(gMaxX, width);
  ASSERT_TRUE(scenutil::SaveScenarioSlot(12));
  gMaxX = 0;
  ASSERT_TRUE(scenutil::LoadScenarioSlot(12));
  EXPECT_EQ(gMaxX, width);
}

// A slot file without its map size (a header alone, some blocks but not the size) is refused with
// the reason, and the scenario loaded before stays in memory and still saves to its own slot.
TEST_F(SlotFiles, AFileWithoutAMapSizeIsRefusedAndTheLoadedScenarioStays) {
  MakeScenario(3, 6, 85, 0, 3);
  SaveSlot(12, "Loaded");
  const std::vector<std::uint8_t> good = test_support::ReadBytes(File(12, ".dat"));
  const int header = GetSaveHeaderLength(good);
  ASSERT_EQ(header, kSaveHeaderLength);
  // The saved file with its raw map-size records cut out; the rest stays whole.
  auto cut_block = [&](std::int32_t id) {
    std::vector<std::uint8_t> bytes = good;
    for (std::size_t at = static_cast<std::size_t>(header); at + 9 <= bytes.size();) {
      std::int32_t block = 0, stored = 0;
      std::memcpy(&block, &bytes[at], 4);
      std::memcpy(&stored, &bytes[at + 4], 4);
      const std::size_t end = at + 9 + static_cast<std::size_t>(stored);
      if (block == id) {
        bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                    bytes.begin() + static_cast<std::ptrdiff_t>(end));
        return bytes;
      }
      at = end;
    }
    ADD_FAILURE() << "no block " << id;
    return bytes;
  };
  const std::vector<std::uint8_t> header_only(good.begin(), good.begin() + header);
  const std::uint8_t height_only[] = {kBlockMaxY, 0, 0, 0, 4, 0, 0, 0, 0, 50, 0, 0, 0};
  std::vector<std::uint8_t> just_height = header_only;
  just_height.insert(just_height.end(), std::begin(height_only), std::end(height_only));
  const struct {
    const char* name;
    std::vector<std::uint8_t> file;
  } cases[] = {
      {"the header alone", header_only},
      {"a height and nothing else", just_height},
      {"no width", cut_block(kBlockMaxX)},
      {"no height", cut_block(kBlockMaxY)},
  };
  msgbox::RecordingSink sink;
  msgbox::ScopedSink scoped(&sink);
  ASSERT_TRUE(scenutil::LoadScenarioSlot(12));
  const std::int32_t width = gMaxX, height = gMaxY;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sink.messages.clear();
    test_support::WriteBytes(File(13, ".dat"), c.file);
    EXPECT_FALSE(scenutil::LoadScenarioSlot(13));
    EXPECT_EQ(gMaxX, width);
    EXPECT_EQ(gMaxY, height);
    EXPECT_EQ(gScenario.BattleYear, 85);
    EXPECT_EQ(std::string(gUnit[2].Name), "Unit 2");
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, kNoMapSizeText);
  }
  // The scenario loaded before is still the one a save writes, unchanged.
  ASSERT_TRUE(scenutil::SaveScenarioSlot(12));
  EXPECT_EQ(test_support::ReadBytes(File(12, ".dat")), good);
}

// Each load starts its record of the file afresh: a scenario loaded after a larger one, or after
// one whose blocks came in another order, is saved unedited exactly as its file holds it.
TEST_F(SlotFiles, EachUneditedSaveWritesItsOwnFileAfterOtherLoads) {
  MakeScenario(3, 6, 85, 0, 3);
  SaveSlot(12, "Three units");
  MakeScenario(9, 2, 99, 1, 0);
  SaveSlot(14, "Nine units");
  // Slot 15: slot 12's file with its blocks in reverse order; a save writes them in its own order.
  const std::vector<std::uint8_t> three = test_support::ReadBytes(File(12, ".dat"));
  const std::size_t header = static_cast<std::size_t>(GetSaveHeaderLength(three));
  std::vector<std::vector<std::uint8_t>> records;
  for (std::size_t at = header; at + 9 <= three.size();) {
    std::int32_t stored = 0;
    std::memcpy(&stored, &three[at + 4], 4);
    const std::size_t end = at + 9 + static_cast<std::size_t>(stored);
    records.emplace_back(three.begin() + static_cast<std::ptrdiff_t>(at),
                         three.begin() + static_cast<std::ptrdiff_t>(end));
    at = end;
  }
  ASSERT_GT(records.size(), 2u);
  std::vector<std::uint8_t> reversed(three.begin(),
                                     three.begin() + static_cast<std::ptrdiff_t>(header));
  for (auto r = records.rbegin(); r != records.rend(); ++r)
    reversed.insert(reversed.end(), r->begin(), r->end());
  test_support::WriteBytes(File(15, ".dat"), reversed);

  const struct {
    int slot;
    std::vector<std::uint8_t> file;
  } order[] = {{14, test_support::ReadBytes(File(14, ".dat"))},
               {12, three},
               {15, three},
               {14, test_support::ReadBytes(File(14, ".dat"))},
               {12, three}};
  for (const auto& step : order) {
    SCOPED_TRACE(testing::Message() << "slot " << step.slot);
    ASSERT_TRUE(scenutil::LoadScenarioSlot(step.slot));
    ASSERT_TRUE(scenutil::SaveScenarioSlot(step.slot));
    EXPECT_TRUE(test_support::ReadBytes(File(step.slot, ".dat")) == step.file);
  }
}

}  // namespace
