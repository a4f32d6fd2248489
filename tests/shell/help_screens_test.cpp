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
#include "tests/shell/toolkit_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> g_texts;

void RecordText(PaneHandle, int, int, TextColourTable, const char* text) {
  if (text != nullptr) g_texts.emplace_back(text);
}

class HelpScreenTest : public toolkit_fixture::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    std::string error;
    ASSERT_TRUE(WriteKitBattleSheet(dir_.path(), &error)) << error;
    ASSERT_TRUE(WriteKitMenuScreens(dir_.path(), &error)) << error;
    files::SetGameRoot(dir_.path());
    fs::create_directories(dir_ / "game data/text");
    std::ofstream help(dir_ / "game data/text/help002.txt");
    for (int i = 0; i < 300; ++i) help << "line " << i << "*";
    help.close();
    ASSERT_TRUE(InitMemoryPool(40000000));
    previous_clock_ = clocks::SetClock(&clock_);
    clock_.SetAutoStep(1);
    sal::SalUseBackend(sal::MakeNullBackend());
    ASSERT_TRUE(sal::SalStartUp("help", nullptr));
    sal::SalSetWindowProc(MainWindowProc);
    gStdFont = gFontV1 = gFontV9 = gfx8::FontBytes(font_);
    g_texts.clear();
    SetTextDrawHook(RecordText);
  }
  void TearDown() override {
    SetTextDrawHook(nullptr);
    gStdFont = gFontV1 = gFontV9 = FontHandle{};
    sal::SalScriptInput({});
    sal::SalShutDown();
    clocks::SetClock(previous_clock_);
    gScreenShapeFile = PoolFree(gScreenShapeFile);
    FreeMemoryPool();
    files::SetGameRoot(fs::temp_directory_path());
    ToolkitTest::TearDown();
  }
  // The first text line of each page drawn under the title, in order.
  static std::vector<std::string> FirstLines(const std::string& title) {
    std::vector<std::string> firsts;
    bool want = false;
    for (const std::string& t : g_texts) {
      if (t == title) want = true;
      if (want && t.rfind("line ", 0) == 0) {
        firsts.push_back(t);
        want = false;
      }
    }
    return firsts;
  }
  static int Count(const std::string& text) {
    return static_cast<int>(std::count(g_texts.begin(), g_texts.end(), text));
  }

  test_support::TempDir dir_;
  clocks::ManualClock clock_;
  clocks::Clock* previous_clock_ = nullptr;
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
  const auto second = std::find(std::next(std::find(g_texts.begin(), g_texts.end(), "GAME HELP")),
                                g_texts.end(), "GAME HELP");
  EXPECT_EQ(std::count(g_texts.begin(), second, "BEGINNING"), 0);
  EXPECT_GE(std::count(second, g_texts.end(), "BEGINNING"), 1);
}

TEST_F(HelpScreenTest, ATopicButtonOpensItsTopicAtTheFirstPage) {
  // DEPLOY HELP is the third topic button from the top (y 75 + 40 x 2); its file is missing,
  // which shows an empty page.
  Script({Click(kMoreX, kButtonsY), Click(455, 75 + 80 + 5), Click(kExitX, kButtonsY)});
  ShowHelp(2);
  EXPECT_EQ(Count("DEPLOYMENT HELP"), 1);
  EXPECT_EQ(Count("BEGINNING"), 1);  // only the second page of GAME HELP
}

}  // namespace
