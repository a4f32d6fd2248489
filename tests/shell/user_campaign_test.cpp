#include "game/data/user_campaign.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/files/files.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

class UserCampaignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files::SetGameRoot(dir_.path());
    std::memset(&gUserCampaign, 0, sizeof gUserCampaign);
  }
  void TearDown() override { std::memset(&gUserCampaign, 0, sizeof gUserCampaign); }
  test_support::TempDir dir_;
};

TEST_F(UserCampaignTest, TheRecordIsWrittenWholeAndRaw) {
  std::strcpy(gUserCampaign.Name, "Operation Lantern");
  gUserCampaign.NodeNext[998][4] = 1000;
  gUserCampaign.Reserved122925[sizeof gUserCampaign.Reserved122925 - 1] = 0x5A;  // the last byte
  ASSERT_TRUE(WriteUserCampaign(7));  // the folder is made when missing
  const std::vector<std::uint8_t> bytes = test_support::ReadBytes(dir_ / "campaigns/ucamp007.dat");
  ASSERT_EQ(bytes.size(), 140905u);
  EXPECT_EQ(std::memcmp(bytes.data(), &gUserCampaign, bytes.size()), 0);
  EXPECT_EQ(std::memcmp(&bytes[1], "Operation Lantern", 18), 0);
  EXPECT_EQ(bytes[98947 + 998 * 10 + 8], 1000 & 0xFF);
  EXPECT_EQ(bytes.back(), 0x5A);
  ASSERT_TRUE(WriteUserCampaign(1000));  // the highest campaign number
  EXPECT_TRUE(fs::exists(dir_ / "campaigns/ucamp1000.dat"));
}

TEST_F(UserCampaignTest, AFailedWriteLeavesNothingHalfWritten) {
  // "campaigns" is a file: nothing can be written under it.
  test_support::WriteText(dir_ / "campaigns", "not a folder");
  EXPECT_FALSE(WriteUserCampaign(1));
  EXPECT_EQ(test_support::ReadText(dir_ / "campaigns"), "not a folder");

  // The campaign's name is taken by a folder: the write fails and leaves no temporary file.
  fs::remove(dir_ / "campaigns");
  fs::create_directories(dir_ / "campaigns/ucamp002.dat");
  EXPECT_FALSE(WriteUserCampaign(2));
  EXPECT_TRUE(fs::is_directory(dir_ / "campaigns/ucamp002.dat"));
  int entries = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(dir_ / "campaigns")) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 1);

  for (int bad : {-1, 1001}) EXPECT_FALSE(WriteUserCampaign(static_cast<std::int16_t>(bad)));
}

}  // namespace
