#include "game/shell/briefings.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "datakit/battle_sheet.hpp"
#include "datakit/menu_screens.hpp"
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

// What one drawing of a briefing showed.
struct Shown {
  bool up = false, down = false, exit = false;
  std::string goOn;                // the label of id 3
  std::vector<std::uint8_t> text;  // the pixels of the text area
};
std::vector<Shown> g_shown;
int g_textX0, g_textY0, g_textX1, g_textY1;

void RecordBriefing(int) {
  Shown s;
  s.up = FindButton(&gScreenMenu, kBriefingPageUp) != nullptr;
  s.down = FindButton(&gScreenMenu, kBriefingPageDown) != nullptr;
  s.exit = FindButton(&gScreenMenu, kEscapeButtonId) != nullptr;
  if (ButtonRec* b = FindButton(&gScreenMenu, kBriefingGoOn)) s.goOn = b->text;
  const gfx8::BufferView view = gfx8::GetBufferView(gMainBuffer);
  for (int y = g_textY0; y < g_textY1; ++y) {
    const std::uint8_t* row = view.pixels + static_cast<std::size_t>(y) * view.width;
    s.text.insert(s.text.end(), row + g_textX0, row + g_textX1);
  }
  g_shown.push_back(std::move(s));
}

// The colours the text put over the background of a screen without text: -1 for none, -2 for
// more than one.
int TextInk(const Shown& shown, const Shown& background) {
  int ink = -1;
  for (std::size_t i = 0; i < shown.text.size() && i < background.text.size(); ++i) {
    if (shown.text[i] == background.text[i]) continue;
    if (ink != -1 && ink != shown.text[i]) return -2;
    ink = shown.text[i];
  }
  return ink;
}

// The briefing screens on the kit's sheets, headless, with a driven clock and scripted input.
class BriefingsTest : public toolkit_fixture::ToolkitTest {
 protected:
  // The sheets are drawn once for the suite and copied into each test's folder.
  static void SetUpTestSuite() {
    sheets_ = new test_support::TempDir;
    std::string error;
    ASSERT_TRUE(WriteKitBattleSheet(sheets_->path(), &error)) << error;
    ASSERT_TRUE(WriteKitMenuScreens(sheets_->path(), &error)) << error;
  }
  static void TearDownTestSuite() {
    delete sheets_;
    sheets_ = nullptr;
  }
  void SetUp() override {
    ToolkitTest::SetUp();
    files::SetGameRoot(dir_.path());
    fs::create_directories(dir_ / "scenarios");
    fs::create_directories(dir_ / "campaigns");
    fs::copy(*sheets_ / "game data", dir_ / "game data", fs::copy_options::recursive);
    ASSERT_TRUE(InitMemoryPool(40000000));
    gStdFont = gfx8::FontBytes(font_);
    previous_clock_ = clocks::SetClock(&clock_);
    clock_.SetAutoStep(1);
    sal::SalUseBackend(sal::MakeNullBackend());
    ASSERT_TRUE(sal::SalStartUp("briefings", nullptr));
    sal::SalSetWindowProc(MainWindowProc);
    g_shown.clear();
    SetFrameHook(RecordBriefing);
    TextArea(40, 80, 585, 405);  // the text box short of the arrows and buttons
  }
  void TearDown() override {
    SetFrameHook(nullptr);
    sal::SalScriptInput({});
    sal::SalShutDown();
    clocks::SetClock(previous_clock_);
    gStdFont = {};
    gScreenShapeFile = PoolFree(gScreenShapeFile);
    FreeMemoryPool();
    ToolkitTest::TearDown();
  }
  static void TextArea(int x0, int y0, int x1, int y1) {
    g_textX0 = x0, g_textY0 = y0, g_textX1 = x1, g_textY1 = y1;
  }
  // Lines "Line 1" ... "Line n", each ended by "*".
  void WriteLines(const std::string& name, int lines) {
    std::string text;
    for (int i = 1; i <= lines; ++i) text += "Line " + std::to_string(i) + "*";
    test_support::WriteText(dir_ / name, text);
  }
  static sal::ScriptedMessage Escape() { return {sal::kWmChar, 27, 0}; }
  // The arrows (20 x 20 at x 590: the up arrow above y 430, the down arrow ending at y 450) and
  // the two buttons of a column at x.
  static sal::ScriptedMessage Up() { return Click(600, 420); }
  static sal::ScriptedMessage Down() { return Click(600, 440); }
  static sal::ScriptedMessage GoOn(int x) { return Click(x + 10, 427); }
  static sal::ScriptedMessage Exit(int x) { return Click(x + 10, 441); }

  static test_support::TempDir* sheets_;
  test_support::TempDir dir_;
  clocks::ManualClock clock_;
  clocks::Clock* previous_clock_ = nullptr;
};

test_support::TempDir* BriefingsTest::sheets_ = nullptr;

TEST_F(BriefingsTest, PagesGoForwardWhileTextRemainsAndBackFromTheSecondPage) {
  // 41 lines fill a page of the test font: three pages, the last one short.
  WriteLines("scenarios/vtscn007.txt", 90);
  Script({Up(), Down(), Down(), Down(), Up(), Up(), GoOn(150)});
  EXPECT_TRUE(RunScenarioBriefing(7));
  EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  // Shown: page 1, 2, 3, 2, 1 (the first Up and the third Down had no button to hit).
  ASSERT_EQ(g_shown.size(), 5u);
  const bool up[] = {false, true, true, true, false};
  const bool down[] = {true, true, false, true, true};
  for (std::size_t i = 0; i < g_shown.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(g_shown[i].up, up[i]);
    EXPECT_EQ(g_shown[i].down, down[i]);
    EXPECT_EQ(g_shown[i].goOn, "Start");
    EXPECT_TRUE(g_shown[i].exit);
  }
  EXPECT_NE(g_shown[0].text, g_shown[1].text);
  EXPECT_NE(g_shown[1].text, g_shown[2].text);
  EXPECT_EQ(g_shown[3].text, g_shown[1].text);  // a page seen before comes back the same
  EXPECT_EQ(g_shown[4].text, g_shown[0].text);
}

TEST_F(BriefingsTest, PagingStopsAfterThirtyPages) {
  WriteLines("scenarios/vtscn009.txt", 41 * 40);
  std::vector<sal::ScriptedMessage> actions(31, Down());
  actions.push_back(Escape());
  Script(actions);
  EXPECT_FALSE(RunScenarioBriefing(9));
  ASSERT_EQ(g_shown.size(), 30u);
  EXPECT_TRUE(g_shown[28].down);
  EXPECT_FALSE(g_shown[29].down);  // text remains, but no page 31
}

TEST_F(BriefingsTest, ScenarioAndResultTextsEndWithTheirButtons) {
  const char* const kResultFiles[] = {"scendd", "scenmd", "scendrw", "scenmv", "scendv"};
  for (const char* name : kResultFiles) WriteLines(std::string("scenarios/") + name + ".txt", 3);
  WriteLines("scenarios/vtscn012.txt", 3);
  test_support::WriteText(dir_ / "scenarios/vtscn013.txt", "*");  // one empty line
  Script({Escape()});
  RunScenarioBriefing(13);
  ASSERT_EQ(g_shown.size(), 1u);
  const Shown background = g_shown[0];
  struct Case {
    std::int16_t n;
    sal::ScriptedMessage action;
    bool result;
    const char* button;
    bool exit;
    int ink;
  };
  const Case cases[] = {
      {12, GoOn(150), true, "Start", true, 11},    {12, Exit(150), false, "Start", true, 11},
      {12, Escape(), false, "Start", true, 11},    {1001, GoOn(150), true, "Go On", false, 15},
      {1002, GoOn(150), true, "Go On", false, 14}, {1003, GoOn(150), true, "Go On", false, 11},
      {1004, Escape(), true, "Go On", false, 118}, {1005, GoOn(150), true, "Go On", false, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    g_shown.clear();
    Script({c.action});
    EXPECT_EQ(RunScenarioBriefing(c.n), c.result);
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_EQ(g_shown[0].goOn, c.button);
    EXPECT_EQ(g_shown[0].exit, c.exit);
    EXPECT_FALSE(g_shown[0].down);
    EXPECT_EQ(TextInk(g_shown[0], background), c.ink);
  }
}

TEST_F(BriefingsTest, AMissingScenarioTextReturnsTrueAtOnce) {
  test_support::WriteText(dir_ / "scenarios/vtscn005.txt", "");  // empty, but there
  for (int n : {4, 1003, 1006, -1}) {
    SCOPED_TRACE(n);
    Script({Escape()});
    EXPECT_TRUE(RunScenarioBriefing(static_cast<std::int16_t>(n)));
    EXPECT_TRUE(g_shown.empty());
    EXPECT_EQ(sal::SalScriptRemaining(), 4u);  // nothing was read
  }
  Script({Exit(150)});
  EXPECT_FALSE(RunScenarioBriefing(5));  // an empty text still shows its buttons
}

TEST_F(BriefingsTest, CampaignTextsShowBesideTheMapWithTheCallersButton) {
  TextArea(480, 40, 585, 405);
  test_support::WriteText(dir_ / "campaigns/campBCin.txt", "*");
  Script({Escape()});
  RunCampaignBriefing(2, 3, 0, "Go on", false);
  ASSERT_EQ(g_shown.size(), 1u);
  const Shown background = g_shown[0];
  g_shown.clear();

  WriteLines("campaigns/campBCmv.txt", 60);  // letters 64 + 2 and 64 + 3, kind 2
  Script({Down(), Up(), GoOn(294)});
  EXPECT_TRUE(RunCampaignBriefing(2, 3, 2, "Go on", true));
  ASSERT_EQ(g_shown.size(), 3u);
  EXPECT_EQ(g_shown[0].goOn, "Go on");
  EXPECT_TRUE(g_shown[0].exit);
  EXPECT_TRUE(g_shown[0].down);
  EXPECT_TRUE(g_shown[1].up);
  EXPECT_EQ(g_shown[2].text, g_shown[0].text);
  EXPECT_EQ(TextInk(g_shown[0], background), 11);

  g_shown.clear();
  Script({Exit(294)});
  EXPECT_FALSE(RunCampaignBriefing(2, 3, 2, "Continue", true));
  // Without "Exit" the screen can only be left forward, even by ESC.
  Script({Escape()});
  EXPECT_TRUE(RunCampaignBriefing(2, 3, 2, "Continue", false));
  ASSERT_EQ(g_shown.size(), 2u);
  EXPECT_FALSE(g_shown[1].exit);
}

TEST_F(BriefingsTest, ACampaignWithoutTextShowsNothing) {
  test_support::WriteText(dir_ / "campaigns/campAAin.txt", "");
  fs::create_directories(dir_ / "x");
  test_support::WriteText(dir_ / "x/campx.txt", "outside the folder");
  struct Case {
    int l1, l2, kind;
  };
  // Empty; missing; kinds outside 0..3; letters that would leave the folder or are no letters.
  const Case cases[] = {{1, 1, 0}, {1, 2, 0}, {1, 1, 4}, {1, 1, -1}, {-17, -17, 0}, {-64, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.l1 << " " << c.l2 << " " << c.kind);
    Script({Exit(294)});
    EXPECT_TRUE(RunCampaignBriefing(c.l1, c.l2, c.kind, "Go on", true));
    EXPECT_TRUE(g_shown.empty());
    EXPECT_EQ(sal::SalScriptRemaining(), 4u);
  }
}

}  // namespace
