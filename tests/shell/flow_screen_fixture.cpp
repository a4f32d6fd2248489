/*
 * Builds the data sheets once for the whole suite, then gives each test its own copy of them as
 * the game root, along with a manual clock, a null backend and one test font. Text drawn during a
 * test goes through a hook into a single static list, which texts() hands out and CountText()
 * searches for exact matches. TearDown unhooks and releases what SetUp put in place, and puts back
 * the clock that was there before.
 */
#include "tests/shell/flow_screen_fixture.hpp"

#include <algorithm>
#include <filesystem>

#include "datakit/battle_sheet.hpp"
#include "datakit/menu_screens.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/window_proc.hpp"
#include "platform/files/files.hpp"
#include "platform/sal/sal.hpp"

namespace flow_screen_fixture {

namespace fs = std::filesystem;

std::unique_ptr<test_support::TempDir> FlowScreenTest::sheets_;

namespace {
std::vector<std::string>& FlowScreenTest_texts() {
  static std::vector<std::string> recorded;
  return recorded;
}

void RecordText(PaneHandle, int, int, TextColourTable, const char* text) {
  if (text != nullptr) FlowScreenTest_texts().emplace_back(text);
}
}  // namespace

void FlowScreenTest::SetUpTestSuite() {
  sheets_ = std::make_unique<test_support::TempDir>();
  std::string error;
  ASSERT_TRUE(WriteKitBattleSheet(sheets_->path(), &error)) << error;
  ASSERT_TRUE(WriteKitMenuScreens(sheets_->path(), &error)) << error;
}

void FlowScreenTest::TearDownTestSuite() {
  sheets_.reset();
}

void FlowScreenTest::SetUp() {
  ToolkitTest::SetUp();
  // A test may write into its root, as it works on a copy and the shared sheets stay as built.
  fs::copy(sheets_->path(), dir_.path(), fs::copy_options::recursive);
  files::SetGameRoot(dir_.path());
  ResetGameGlobals();
  ASSERT_TRUE(InitMemoryPool(40000000));
  previous_clock_ = clocks::SetClock(&clock_);
  clock_.SetAutoStep(1);
  sal::SalUseBackend(sal::MakeNullBackend());
  ASSERT_TRUE(sal::SalStartUp("flow screens", nullptr));
  sal::SalSetWindowProc(MainWindowProc);
  gStdFont = gFontV1 = gFontV9 = gFont1 = gfx8::FontBytes(font_);
  texts().clear();
  SetTextDrawHook(RecordText);
}

void FlowScreenTest::TearDown() {
  SetTextDrawHook(nullptr);
  gStdFont = gFontV1 = gFontV9 = gFont1 = FontHandle{};
  ResetExtraPanes();
  // Replaces clicks a test left unread, so they cannot reach the next one.
  sal::SalScriptInput({});
  sal::SalShutDown();
  clocks::SetClock(previous_clock_);
  // Must come before FreeMemoryPool, while the pool that owns this block still exists.
  gScreenShapeFile = PoolFree(gScreenShapeFile);
  FreeMemoryPool();
  // dir_ is destroyed with the fixture object after this, so the root must not go on pointing at
  // it.
  files::SetGameRoot(fs::temp_directory_path());
  ToolkitTest::TearDown();
}

std::vector<std::string>& FlowScreenTest::texts() {
  return FlowScreenTest_texts();
}

int FlowScreenTest::CountText(const std::string& text) {
  return static_cast<int>(std::count(texts().begin(), texts().end(), text));
}

}  // namespace flow_screen_fixture
