// The battle set-up screen driven by scripted clicks: what CONTINUE and EXIT leave for the battle
// flow, the Human/Computer switches, the counters and their bounds, and the water setting.
#include "game/forces/battle_setup_screen.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "datakit/fonts.hpp"
#include "datakit/kit_canvas.hpp"
#include "datakit/palette_file.hpp"
#include "game/data/battle_regions.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/setup_state.hpp"
#include "game/forces/purchase_state.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/startup.hpp"
#include "game/shell/waits.hpp"
#include "game/shell/window_proc.hpp"
#include "platform/clock/clock.hpp"
#include "platform/files/files.hpp"
#include "platform/gfx8/palette_entries.hpp"
#include "platform/sal/sal.hpp"
#include "tests/game/forces/kit_palette.hpp"
#include "tests/shell/toolkit_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// Click positions of the screen's controls.
constexpr int kPlayer1[2] = {240, 360};
// The click points are pointers into these arrays, which have static storage, so a script can hold
// them as plain const int* without copying. Index 0 is x and index 1 is y.
constexpr int kPlayer2[2] = {340, 360};
constexpr int kPurchase1[2] = {240, 400};
constexpr int kDeploy2[2] = {340, 435};
constexpr int kContinue[2] = {450, 425};
constexpr int kExit[2] = {450, 390};
constexpr int kTimed[2] = {430, 335};
constexpr int kWaterUp[2] = {184, 405};
constexpr int kPreviousMonth[2] = {435, 317};
constexpr int kNextMonth[2] = {435, 305};
constexpr int kPreviousDecade[2] = {554, 317};
constexpr int kNextDecade[2] = {554, 305};
constexpr int kPreviousYear[2] = {566, 317};
constexpr int kNextYear[2] = {566, 305};
constexpr int kSide1Flag[2] = {365, 315};
constexpr int kCanadaFlag[2] = {325, 41};
constexpr int kAssaultBy1[2] = {385, 283};  // side 0 assaults side 1
constexpr int kMeeting[2] = {315, 283};

sprites::ShpWriterImage Plain(int w, int h, int colour) {
  return KitFrame(sprites::IndexedImage(w, h, static_cast<std::uint8_t>(colour)));
}

// Five identical frames to fill a run of consecutive frame numbers: placed at 275 they cover 275
// to 279, and at 280 they cover 280 to 284.
std::vector<sprites::ShpWriterImage> Plain5(int w, int h, int colour) {
  return std::vector<sprites::ShpWriterImage>(5, Plain(w, h, colour));
}

class BattleSetupScreen : public toolkit_fixture::ToolkitTest {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<test_support::TempDir>();
    // A sheet of plain frames in the screen's sizes: flags 40 x 25 in colours by number.
    std::vector<sprites::ShpWriterImage> sheet;
    // Five consecutive frames share a colour and the colours cycle through 16 to 111: frames 60 to
    // 64 get 16 + 12 = 28, and frame 480 is back at 16. This loop must come first, because it
    // fills every number from 0 to 749 and the calls below then give some of those numbers their
    // own frames.
    for (int f = 0; f < 750; ++f) PlaceFrames(sheet, f, {Plain(40, 25, 16 + (f / 5) % 96)});
    // The whole background is colour 0, while the faces and flags placed here use other colours.
    // The pixel check in the timed-objectives test relies on that to tell bare background from a
    // drawn button.
    PlaceFrames(sheet, 0, {Plain(640, 480, 0)});
    for (int m = 1; m <= 5; ++m) PlaceFrames(sheet, m, {Plain(170, 30, 40 + 8 * m)});
    PlaceFrames(sheet, 6, {Plain(70, 27, 50), Plain(70, 27, 100)});
    PlaceFrames(sheet, 8, KitButtonFaces(140, 30));
    PlaceFrames(sheet, 258, KitButtonFaces(75, 18));
    PlaceFrames(sheet, 274, {Plain(30, 20, 8)});
    PlaceFrames(sheet, 275, Plain5(10, 10, 14));
    PlaceFrames(sheet, 280, Plain5(10, 10, 12));
    PlaceFrames(sheet, 289, {Plain(40, 6, 14), Plain(40, 6, 8)});
    PlaceFrames(sheet, 292, {Plain(105, 25, 8)});
    std::string error;
    ASSERT_TRUE(WriteKitSheet(dir_->path(), "BATTLE.SHP", sheet, &error)) << error;
    std::vector<sprites::ShpWriterImage> buttons;
    PlaceFrames(buttons, 40, KitButtonFaces(160, 20));
    ASSERT_TRUE(WriteKitSheet(dir_->path(), "menubut1.shp", buttons, &error)) << error;
    // The bytes are kept in a static member because each test's SetUp makes gMenuBut1 from them
    // again, without reading the file a second time.
    menubut1_ =
        files::ReadWholeFile(dir_->path() / "game data/graphics/menubut1.shp", 1 << 20).bytes;
    ASSERT_FALSE(menubut1_.empty());
  }
  static void TearDownTestSuite() { dir_.reset(); }

  void SetUp() override {
    ToolkitTest::SetUp();
    files::SetGameRoot(dir_->path());
    ASSERT_TRUE(InitMemoryPool(40000000));
    // The previous clock is kept so that TearDown can put it back; clock_ belongs to the fixture
    // object and is destroyed with it after each test.
    previous_clock_ = clocks::SetClock(&clock_);
    clock_.SetAutoStep(1);
    sal::SalUseBackend(sal::MakeNullBackend());
    ASSERT_TRUE(sal::SalStartUp("battle set-up", nullptr));
    sal::SalSetWindowProc(MainWindowProc);
    gDelaysEnabled = 0;
    // The kit's fonts where its typefaces are installed, else the toolkit's test font.
    for (auto [font, name] : {std::pair{&gFont1, "font1.dat"}, std::pair{&gStdFont, "vtfont4.dat"},
                              std::pair{&gFontV1, "vtfont1.dat"}}) {
      // A later push_back may move the inner vectors, but moving a vector keeps its buffer, so the
      // bytes behind a font set in an earlier pass stay where they are.
      fonts_.push_back(KitFontFileBytes(name));
      *font = fonts_.back().empty() ? gfx8::FontBytes(font_) : gfx8::FontBytes(fonts_.back());
    }
    gMenuBut1 = ShapeHandle(menubut1_);
    // The globals from here on are given values that mostly differ from the defaults the first
    // test expects, such as water 3 against 0 and light 0 against 5. A setting that the screen
    // forgot to reset would therefore show up as a failure.
    gScenario = ScenarioRec{};
    previous_folder_ = gGameFolder;
    gGameFolder = dir_->path().string();
    WritePreviousBattle(12, 11, 6, 85);  // U.S.Army and Russia, June 1985
    gScenario.SideMission[0] = 0;
    gScenario.SideMission[1] = 3;
    // These two sizes come back as gMaxX and gMaxY after CONTINUE, as the first test checks.
    gPref[pref::kMapWidth] = 60;
    gPref[pref::kMapHeight] = 40;
    gMoveInterrupted = 0;
    // One byte for each side, the low byte for side 0 and the high byte for side 1; 0x0101 sets
    // both.
    gCompBuy = gCompDeploy = 0x0101;
    gCustomMap = 1;
    gWaterConditions = 3;
    gLightCondition = 0;
    gSettlementChoice = 2;
    gSettlementSize = 4;
    gSide0BuyMode = 2;
    gCoreBuyRestriction = 1;
    gCapturedPurchase = 1;
    gEmail = EmailRec{};
  }
  void TearDown() override {
    sal::SalScriptInput({});
    sal::SalShutDown();
    // The global clock has to stop referring to clock_ before the fixture object goes.
    clocks::SetClock(previous_clock_);
    // The shape file is handed back while the pool still exists; FreeMemoryPool has to come after
    // it.
    gScreenShapeFile = PoolFree(gScreenShapeFile);
    FreeMemoryPool();
    // The font globals are emptied because fonts_ ends with the fixture.
    gFont1 = gStdFont = gFontV1 = {};
    gMenuBut1 = {};
    gGameFolder = previous_folder_;
    gDelaysEnabled = 1;
    ToolkitTest::TearDown();
  }

  // The nations and date of the previous battle, which the screen reads from the configuration.
  static void WritePreviousBattle(int nation0, int nation1, int month, int year) {
    // Years count from 1900, so 85 is 1985 and 110 is 2010. Each call writes the whole file anew,
    // and SetUp calls this before each test, so a date set by one test does not reach the next
    // although they share the folder.
    const std::string text = "[game]\nVTBPlayer0=" + std::to_string(nation0) +
                             "\nVTBPlayer1=" + std::to_string(nation1) +
                             "\nVTBScenarioMonth=" + std::to_string(month) +
                             "\nVTBScenarioYear=" + std::to_string(year) + "\n";
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    // A failed ASSERT returns from this helper only; the calling test carries on with the failure
    // recorded.
    ASSERT_TRUE(files::WriteFileAtomic(dir_->path() / "game data/Brixgame.ini", bytes).ok);
  }

  // Clicks the controls in turn, then CONTINUE, and runs the screen.
  static void Run(const std::vector<const int*>& clicks, const int* last = kContinue) {
    // The whole script is queued before the screen starts, so the last click must be one that
    // closes it. The check after the run shows that the screen did not return with clicks still
    // waiting.
    std::vector<sal::ScriptedMessage> script;
    for (const int* c : clicks) script.push_back(Click(c[0], c[1]));
    script.push_back(Click(last[0], last[1]));
    Script(script);
    RunBattleSetupScreen();
    EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  }

  static inline std::unique_ptr<test_support::TempDir> dir_;
  static inline std::vector<std::uint8_t> menubut1_;
  std::vector<std::vector<std::uint8_t>> fonts_;
  clocks::ManualClock clock_;
  clocks::Clock* previous_clock_ = nullptr;
  std::string previous_folder_;
};

TEST_F(BattleSetupScreen, ContinueAloneLeavesTheDefaults) {
  // Year 110 lies outside the span of 10/49 to 9/90 checked below, so the test passes only if the
  // screen moves the date. The nations 12 and 36 must survive that unchanged.
  WritePreviousBattle(12, 36, 6, 110);  // DDR, gone by the battle date
  Run({});
  EXPECT_EQ(gMoveInterrupted, 0);
  EXPECT_EQ(gScenario.SideMission[0], 1);
  EXPECT_EQ(gScenario.SideMission[1], 1);
  EXPECT_EQ(gComputerSide, 1);
  EXPECT_EQ(gCompBuy, 0x0100);  // side 0 by hand, side 1 by the computer
  EXPECT_EQ(gCompDeploy, 0x0100);
  EXPECT_EQ(gCustomMap, 0);
  EXPECT_EQ(gWaterConditions, 0);
  EXPECT_EQ(gRandomRiver, 0);
  EXPECT_EQ(gLightCondition, 5);
  EXPECT_EQ(gSettlementChoice, -1);
  EXPECT_EQ(gSettlementSize, 0);
  EXPECT_EQ(gSide0BuyMode, 1);
  EXPECT_EQ(gCoreBuyRestriction, 0);
  EXPECT_EQ(gMaxX, 60);
  EXPECT_EQ(gMaxY, 40);
  EXPECT_GE(gScenario.Visibility, 1);
  EXPECT_LE(gScenario.Visibility, 99);
  // The date was fitted back into the years both nations serve.
  EXPECT_TRUE(IsDateInRange(10, 49, 9, 90));
  EXPECT_EQ(gScenario.SideNation[0], 12);
  EXPECT_EQ(gScenario.SideNation[1], 36);
  // The player-control copy and the purchase nations.
  EXPECT_EQ(gEmail.ComputerSide, 1);
  EXPECT_EQ(gEmail.Player1Computer, 0);
  EXPECT_EQ(gEmail.Player2Computer, 1);
  EXPECT_EQ(gEmail.PlayerControlSet, 1);
  EXPECT_EQ(gPurchaseNation[0], 12);
  EXPECT_EQ(gPurchaseNation[1], 36);
  EXPECT_EQ(gCapturedPurchase, 0);
}

TEST_F(BattleSetupScreen, PlayerSwitchesGiveTheComputerSide) {
  struct Case {
    std::vector<const int*> clicks;
    // The expected values show the coding of computer_side: 0 when only side 0 is played by the
    // computer, 1 when only side 1 is, 2 for neither and 3 for both. Each run starts again from
    // side 0 human and side 1 computer, so the clicks 1, 2, 1 give computer, human, human again
    // for the first player and end at 2.
    int computer_side, player1, player2;
  };
  const Case cases[] = {
      {{kPlayer1}, 3, 1, 1},
      {{kPlayer1, kPlayer2}, 0, 1, 0},
      {{kPlayer1, kPlayer2, kPlayer1}, 2, 0, 0},
  };
  for (const Case& c : cases) {
    Run(c.clicks);
    EXPECT_EQ(gComputerSide, c.computer_side) << c.clicks.size();
    EXPECT_EQ(gEmail.ComputerSide, c.computer_side);
    EXPECT_EQ(gEmail.Player1Computer, c.player1);
    EXPECT_EQ(gEmail.Player2Computer, c.player2);
    // The purchase and deployment switches stay as they were.
    EXPECT_EQ(gCompBuy, 0x0100);
  }
  // PURCHASE of side 0 and DEPLOY of side 1 flip their own side's byte only.
  Run({kPurchase1, kDeploy2});
  // From the default 0x0100, side 0's PURCHASE sets the low byte, giving 0x0101, and side 1's
  // DEPLOY clears the high byte, giving 0x0000.
  EXPECT_EQ(gCompBuy, 0x0101);
  EXPECT_EQ(gCompDeploy, 0x0000);
  EXPECT_EQ(gComputerSide, 1);
}

TEST_F(BattleSetupScreen, TimedObjectivesStepByThreeAndWrapToOff) {
  // Unlike the player switches, this value carries over from run to run. The first run goes 27,
  // 30, 0, the next gives 3, and nine more clicks add 27 to reach 30, the highest value before the
  // wrap.
  gScenario.TimedObjectiveValue = 27;
  Run({kTimed, kTimed});
  EXPECT_EQ(gScenario.TimedObjectiveValue, 0);
  Run({kTimed});
  EXPECT_EQ(gScenario.TimedObjectiveValue, 3);
  std::vector<const int*> nine(9, kTimed);
  Run(nine);
  EXPECT_EQ(gScenario.TimedObjectiveValue, 30);
}

// The buttons on the screen when CONTINUE was pressed.
std::vector<ButtonRec> gSeenButtons;
// Called through gPressHook at a press. It copies the records so that they can be examined after
// the screen has returned, and clears the list first so that only the latest press is kept.
void RecordButtons() {
  gSeenButtons.clear();
  for (const ButtonRec* b = gScreenMenu.first; b != nullptr; b = b->next)
    gSeenButtons.push_back(*b);
}
// Returns the first record with this id, or null. The pointer leads into gSeenButtons and holds
// only until RecordButtons next changes that list.
const ButtonRec* Seen(int id) {
  for (const ButtonRec& b : gSeenButtons) {
    if (b.id == id) return &b;
  }
  return nullptr;
}

TEST_F(BattleSetupScreen, TimedObjectivesKeepClearOfTheButtonColumnAndTheDate) {
  // A timed-objectives face of 140 x 22 over a column of faces 140 wide (frame 8).
  test_support::TempDir kit;
  std::vector<sprites::ShpWriterImage> buttons;
  PlaceFrames(buttons, 40, KitButtonFaces(140, 22));
  std::string error;
  ASSERT_TRUE(WriteKitSheet(kit.path(), "menubut1.shp", buttons, &error)) << error;
  const std::vector<std::uint8_t> sheet =
      files::ReadWholeFile(kit.path() / "game data/graphics/menubut1.shp", 1 << 20).bytes;
  gMenuBut1 = ShapeHandle(sheet);
  void (*const press_hook)() = gPressHook;
  gPressHook = RecordButtons;
  Run({});
  gPressHook = press_hook;
  const ButtonRec* timed = Seen(1401);
  const ButtonRec* preferences = Seen(197);
  ASSERT_NE(timed, nullptr);
  ASSERT_NE(preferences, nullptr);
  // Centred over the column, its bottom 2 pixels above PREFERENCES.
  EXPECT_EQ(timed->x0 + timed->x1, preferences->x0 + preferences->x1);
  EXPECT_EQ(timed->y1, preferences->y0 - 2);
  for (const ButtonRec& b : gSeenButtons) {
    // The button itself, plain labels and records with id 0 are left out of the comparison. For
    // the rest, edges that merely touch count as apart, because x1 and y1 are compared with <=.
    if (b.id == 1401 || b.state == kButtonLabel || b.id == 0) continue;
    const bool apart =
        b.x1 <= timed->x0 || timed->x1 <= b.x0 || b.y1 <= timed->y0 || timed->y1 <= b.y0;
    EXPECT_TRUE(apart) << "button " << b.id << " at " << b.x0 << "," << b.y0 << "-" << b.x1 << ","
                       << b.y1;
  }
  // Nothing of it left of the column: the background shows there.
  for (int y = 330; y < 352; ++y) {
    for (int x = 422; x < preferences->x0; ++x) {
      ASSERT_EQ(gfx8::GetPixel(gPane[kPaneScreen], x, y), 0) << x << "," << y;
    }
  }
  // The handle goes back to the suite's bytes before the local sheet is destroyed at the end of
  // this test.
  gMenuBut1 = ShapeHandle(menubut1_);
}

TEST_F(BattleSetupScreen, YearsStopAtTheEndsAndMonthsWrap) {
  // GB and U.S.Army serve throughout. Each run starts from the configured date.
  WritePreviousBattle(12, 7, 12, 52);
  // 52 less a decade would be 42, so the year stops at 46. December then steps to January without
  // carrying into the year, which stays 46.
  Run({kPreviousDecade, kNextMonth});
  EXPECT_EQ(gScenario.BattleYear, 46);
  EXPECT_EQ(gScenario.BattleMonth, 1);
  WritePreviousBattle(12, 7, 1, 46);
  // The year is already at its lower end and stays 46, January steps back to December without
  // borrowing a year, and the last click gives 47.
  Run({kPreviousYear, kPreviousMonth, kNextYear});
  EXPECT_EQ(gScenario.BattleYear, 47);
  EXPECT_EQ(gScenario.BattleMonth, 12);
  // Eight decade clicks already take a start of 46 past the upper end (46 + 80 = 126), so the
  // ninth and the single year click show that 125 holds.
  std::vector<const int*> up(9, kNextDecade);
  up.push_back(kNextYear);
  Run(up);
  EXPECT_EQ(gScenario.BattleYear, 125);
}

TEST_F(BattleSetupScreen, ExitCancelsTheBattle) {
  // SetUp clears both gMoveInterrupted and gEmail, so the two values of 1 come from this run:
  // leaving by EXIT marks the battle as cancelled yet still records the player control.
  Run({kPlayer1}, kExit);
  EXPECT_EQ(gMoveInterrupted, 1);
  EXPECT_EQ(gEmail.PlayerControlSet, 1);
}

TEST_F(BattleSetupScreen, SideFlagChoosesWhichNationTheGridSets) {
  Run({kSide1Flag, kCanadaFlag});
  EXPECT_EQ(gScenario.SideNation[0], 12);
  EXPECT_EQ(gScenario.SideNation[1], 30);
  // With no flag clicked first, the grid sets side 0, so the choice of side 1 in the run before
  // does not persist.
  Run({kCanadaFlag});
  EXPECT_EQ(gScenario.SideNation[0], 30);
}

TEST_F(BattleSetupScreen, WaterOnlyUnderAnAssault) {
  // SetUp leaves the same missions 0 and 3, but the screen starts from 1 and 1, as the first test
  // shows, so these values come from the assault click. Each water click then moves the setting up
  // by one, from 0 to 2.
  Run({kAssaultBy1, kWaterUp, kWaterUp});
  EXPECT_EQ(gScenario.SideMission[0], 0);
  EXPECT_EQ(gScenario.SideMission[1], 3);
  EXPECT_EQ(gWaterConditions, 2);  // BEACH

  // BEACH, then a meeting engagement: no major water.
  Run({kAssaultBy1, kWaterUp, kWaterUp, kMeeting});
  EXPECT_EQ(gScenario.SideMission[0], 1);
  EXPECT_EQ(gScenario.SideMission[1], 1);
  EXPECT_EQ(gWaterConditions, 0);
  // Without an assault the water buttons are not there.
  Run({kWaterUp});
  EXPECT_EQ(gWaterConditions, 0);
}

TEST_F(BattleSetupScreen, PictureOfTheScreen) {
  UseKitPalette();
  gScenario.TimedObjectiveValue = 12;
  // The clicks put an assault, a water setting and changed switches into the picture. The test
  // checks only that the file can be written and does not compare its pixels.
  Run({kAssaultBy1, kWaterUp, kWaterUp, kPlayer1, kPurchase1});
  const std::filesystem::path out = BATTLE_SETUP_PICTURES_DIR;
  std::filesystem::create_directories(out);
  std::string error;
  EXPECT_TRUE(WriteScreenPng((out / "battle_setup.png").string(), &error)) << error;
}

}  // namespace
