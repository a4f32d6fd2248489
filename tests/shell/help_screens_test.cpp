// The help viewer's pages and topics.
#include "game/shell/help_screens.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "datakit/battle_sheet.hpp"
#include "datakit/menu_screens.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/window_proc.hpp"
#include "platform/clock/clock.hpp"
#include "platform/files/files.hpp"
#include "platform/sal/sal.hpp"
#include "tests/shell/flow_screen_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

class HelpScreenTest : public flow_screen_fixture::FlowScreenTest {
 protected:
  void SetUp() override {
    FlowScreenTest::SetUp();
    fs::create_directories(dir_ / "game data/text");
    std::ofstream help(dir_ / "game data/text/help002.txt");
    for (int i = 0; i < 300; ++i) help << "line " << i << "*";
  }
  // The first text line of each page drawn under the title, in order.
  static std::vector<std::string> FirstLines(const std::string& title) {
    std::vector<std::string> firsts;
    bool want = false;
    for (const std::string& t : texts()) {
      if (t == title) want = true;
      if (want && t.rfind("line ", 0) == 0) {
        firsts.push_back(t);
        want = false;
      }
    }
    return firsts;
  }
};

constexpr int kButtonsY = 425, kMoreX = 320, kPreviousX = 190, kBeginningX = 60, kExitX = 455;

TEST_F(HelpScreenTest, MoreMorePreviousReturnsToTheSecondPageAndBeginningToTheFirst) {
  Script({Click(kMoreX, kButtonsY), Click(kMoreX, kButtonsY), Click(kPreviousX, kButtonsY),
          Click(kBeginningX, kButtonsY), Click(kExitX, kButtonsY)});
  ShowHelp(2);
  EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  const std::vector<std::string> firsts = FirstLines("GAME HELP");
  ASSERT_EQ(firsts.size(), 5u);
  EXPECT_EQ(firsts[0], "line 0");
  EXPECT_NE(firsts[1], firsts[0]);
  EXPECT_NE(firsts[2], firsts[1]);
  EXPECT_EQ(firsts[3], firsts[1]);
  EXPECT_EQ(firsts[4], "line 0");
  // The first page offers no way back; the later ones do.
  const auto second = std::find(std::next(std::find(texts().begin(), texts().end(), "GAME HELP")),
                                texts().end(), "GAME HELP");
  EXPECT_EQ(std::count(texts().begin(), second, "BEGINNING"), 0);
  EXPECT_GE(std::count(second, texts().end(), "BEGINNING"), 1);
}

TEST_F(HelpScreenTest, ATopicButtonOpensItsTopicAtTheFirstPage) {
  // DEPLOY HELP is the third topic button from the top (y 75 + 40 x 2); its file is missing,
  // which shows an empty page.
  Script({Click(kMoreX, kButtonsY), Click(455, 75 + 80 + 5), Click(kExitX, kButtonsY)});
  ShowHelp(2);
  EXPECT_EQ(CountText("DEPLOYMENT HELP"), 1);
  EXPECT_EQ(CountText("BEGINNING"), 1);  // only the second page of GAME HELP
}

}  // namespace
