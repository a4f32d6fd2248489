/*
 * Runs the whole program through RunWinVtQor in a temporary install folder and checks its exit
 * code, messages, drawn text and files. A test first writes the fonts, palette and interface
 * shapes it wants present, then queues scripted input, and then starts the run, which returns when
 * the script leaves by EXIT or when start-up fails. Hooks for frames and text drawing let a test
 * watch the run from inside; they are global, so they are cleared after it. The last test calls
 * the readers of the name tables directly, without a run.
 */
#include "game/shell/startup.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "datakit/fonts.hpp"
#include "datakit/palette_file.hpp"
#include "datakit/pref_sheet.hpp"
#include "game/data/data_services.hpp"
#include "game/rules/op_fire_filter.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "platform/clock/clock.hpp"
#include "platform/files/files.hpp"
#include "platform/jpeg/jpeg_image.hpp"
#include "platform/msgbox/message_box.hpp"
#include "platform/profile/profile.hpp"
#include "platform/sal/sal.hpp"
#include "sprites/shp_writer.hpp"
#include "tests/support/scoped_env.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

// A start-up in a fresh install folder, headless, with a driven clock.
class StartupTest : public ::testing::Test {
 protected:
  // RunWinVtQor is given no path, so the temporary folder becomes the current directory and the
  // run finds its files there.
  void SetUp() override {
    previous_dir_ = fs::current_path();
    fs::current_path(dir_.path());
    previous_clock_ = clocks::SetClock(&clock_);
    // The clock moves on by itself as it is read, so waits inside a run come to an end without
    // real time passing.
    clock_.SetAutoStep(1);
  }
  void TearDown() override {
    // Input that a failed run did not use up must not reach the next test.
    sal::SalScriptInput({});
    // The clock is a member of this fixture, so the global pointer has to leave it before the
    // fixture is destroyed.
    clocks::SetClock(previous_clock_);
    fs::current_path(previous_dir_);
  }
  // Writes a shape file of plain 120 x 24 frames. The colours cycle through 6, 7 and 8, so five
  // frames get 6, 7, 8, 6, 7.
  void WriteShape(const std::string& relative, int frames) {
    std::vector<sprites::ShpWriterImage> images;
    for (int i = 0; i < frames; ++i) {
      sprites::ShpWriterImage image;
      image.pixels = sprites::IndexedImage(120, 24, static_cast<std::uint8_t>(6 + i % 3));
      images.push_back(image);
    }
    fs::create_directories((dir_ / relative).parent_path());
    std::string error;
    ASSERT_TRUE(sprites::WriteShpFile(dir_ / relative, images, error)) << error;
  }
  void WriteInterfaceShapes() {
    for (const char* name : {"mouse.shp", "mbmuz.shp", "pzbut.shp", "menubut1.shp", "menubut2.shp",
                             "menubut3.shp", "actmenu.shp", "qoropen.shp"}) {
      WriteShape(std::string("game data/graphics/") + name, 5);
    }
  }

  test_support::TempDir dir_;
  fs::path previous_dir_;
  clocks::ManualClock clock_;
  clocks::Clock* previous_clock_ = nullptr;
  // Declared before the scoped sink, which points at it: members are destroyed in reverse order,
  // so the recorder outlives its use.
  msgbox::RecordingSink messages_;
  msgbox::ScopedSink scoped_{&messages_};
};

// Each step adds just the files whose absence ended the run before, so the exit codes also show
// the order of loading: fonts, then shapes, then the palette.
TEST_F(StartupTest, MissingStartUpFilesEndWithTheirExitCodes) {
  EXPECT_EQ(RunWinVtQor(Backends::kNull), kExitNoFont);

  std::string error;
  ASSERT_TRUE(WriteKitFonts(dir_.path(), &error)) << error;
  EXPECT_EQ(RunWinVtQor(Backends::kNull), kExitNoShape);

  WriteInterfaceShapes();
  EXPECT_EQ(RunWinVtQor(Backends::kNull), kExitNoPalette);
  // An assertion, because back() on an empty list is undefined.
  ASSERT_FALSE(messages_.messages.empty());
  EXPECT_EQ(messages_.messages.back().caption, "Fatal Error");
  EXPECT_EQ(messages_.messages.back().text, "palette.lbm not loaded\n");
  EXPECT_FALSE(sal::SalIsUp());  // the system layer is shut down every time
}

TEST_F(StartupTest, AFontOrSheetThatCannotBeUsedIsRefusedByName) {
  ::testing::internal::CaptureStdout();
  // The folder is still empty here, so the first font is the one that gets named.
  EXPECT_EQ(RunWinVtQor(Backends::kNull), kExitNoFont);
  std::string said = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(said.find("Font not loaded: game data/fonts/font1.dat"), std::string::npos) << said;

  std::string error;
  ASSERT_TRUE(WriteKitFonts(dir_.path(), &error)) << error;
  ASSERT_TRUE(WriteKitPalette(dir_.path(), &error)) << error;
  struct Case {
    const char* file;
    std::string bytes;
  };
  // Texts with zero bytes are given their length, as they would otherwise end at the first zero.
  // In the fourth case the count is 1 and the offset is 0x40 = 64, far beyond the 12 bytes of the
  // file.
  const Case cases[] = {
      {"qoropen.shp", ""},                                         // empty
      {"qoropen.shp", "1.10"},                                     // cut short in its header
      {"qoropen.shp", std::string("1.10\0\0\0\0", 8)},             // no frames
      {"qoropen.shp", std::string("1.10\1\0\0\0\x40\0\0\0", 12)},  // an index past the end
      {"mouse.shp", std::string(64, '\xff')},                      // noise
  };
  for (const Case& c : cases) {
    // Writing the full set again repairs the file damaged in the round before, so only the current
    // one is bad.
    WriteInterfaceShapes();
    test_support::WriteText(dir_ / "game data/graphics" / c.file, c.bytes);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(RunWinVtQor(Backends::kNull), kExitNoShape) << c.file << " " << c.bytes.size();
    said = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find(std::string("Interface shape not loaded: ")), std::string::npos) << said;
    // The message has to name the damaged file itself, not just report that some shape failed.
    EXPECT_NE(said.find(c.file), std::string::npos) << said;
    EXPECT_FALSE(sal::SalIsUp());
  }
}

TEST_F(StartupTest, WithNoDisplayTheGameSaysSoAndEndsWithAFailureCode) {
  std::error_code ec;
  // SDL can also draw to a console through this device without a window system, so unsetting the
  // variables below would not be enough to rule out a display.
  if (fs::exists("/dev/dri", ec)) GTEST_SKIP() << "a console display may be available here";
  std::string error;
  ASSERT_TRUE(WriteKitFonts(dir_.path(), &error)) << error;
  // Neither a chosen video driver nor an X or Wayland display may be left for SDL to find. The
  // variables are unset only while this object lives.
  test_support::ScopedUnsetEnv unset({"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"});
  ::testing::internal::CaptureStderr();
  // Only the fonts are in place, so this code also shows that the window is tried before the
  // missing shapes can end the run.
  const int code = RunWinVtQor(Backends::kHost);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, kExitNoWindow);
  EXPECT_NE(said.find("winVtQor: no display"), std::string::npos) << said;
  EXPECT_FALSE(sal::SalIsUp());
}

TEST_F(StartupTest, SpaceEndsTheIntroAtOnce) {
  std::string error;
  ASSERT_TRUE(WriteKitFonts(dir_.path(), &error)) << error;
  ASSERT_TRUE(WriteKitPalette(dir_.path(), &error)) << error;
  WriteInterfaceShapes();
  // A plain grey picture of 64 x 48 is enough for the intro to have something to show.
  jpeg::RgbImage splash;
  splash.width = 64;
  splash.height = 48;
  splash.rgb.assign(64 * 48 * 3, 90);
  test_support::WriteBytes(dir_ / "game data/pictures/interface/splash.jpg",
                           jpeg::EncodeJpeg(splash, 80));
  test_support::WriteText(dir_ / "game data/BRIXGAME.INI", "[Screen]\nShowIntro=1\n");
  // The key arrives with the intro's first pump step; the main menu's first frame then notes the
  // time and leaves by EXIT.
  static std::uint32_t menuShownAt;
  // The largest value means that no menu frame has come yet. If none ever comes, the difference
  // checked at the end stays huge and the test fails.
  menuShownAt = std::numeric_limits<std::uint32_t>::max();
  const std::uint32_t start = clock_.Milliseconds();
  sal::SalScriptInput({{sal::kWmKeyDown, sal::kVkSpace, 0}});
  SetFrameHook([](int) {
    // Only the first frame sets the time; later frames must not move it.
    if (menuShownAt == std::numeric_limits<std::uint32_t>::max()) {
      menuShownAt = clocks::Current().Milliseconds();
    }
    // Posted from the hook and not from the script, so the click on EXIT cannot arrive while the
    // intro is still running.
    sal::SalPostMessage(sal::kWmLButtonDown, 0, sal::PackPoint(460, 420));
  });
  EXPECT_EQ(RunWinVtQor(Backends::kNull), 0);
  SetFrameHook(nullptr);
  EXPECT_LT(menuShownAt - start, 1000u);  // not the intro's ten seconds
}

TEST_F(StartupTest, ClosingDownIsPrintedOnTheMapPaneInsideALargeScreen) {
  std::string error;
  ASSERT_TRUE(WriteKitFonts(dir_.path(), &error)) << error;
  ASSERT_TRUE(WriteKitPalette(dir_.path(), &error)) << error;
  WriteInterfaceShapes();
  // The width alone is set, and the height of 768 follows from it. The 640 x 480 menu then starts
  // at (1024 - 640) / 2 = 192 across and (768 - 480) / 2 = 144 down, which is what the click on
  // EXIT adds.
  test_support::WriteText(dir_ / "game data/BRIXGAME.INI", "[Screen]\nScreenWidth=1024\n");
  // Where each "Closing Down" line lands on the screen, and whether it lies inside its pane.
  struct Line {
    int y, paneBottom, screenHeight;
    bool onMapPane;
  };
  // Static for the hook's sake, and therefore cleared before use in case the test is repeated in
  // one process.
  static std::vector<Line> lines;
  lines.clear();
  SetTextDrawHook([](PaneHandle pane, int, int y, TextColourTable, const char* text) {
    // A search with rfind from position 0 can match only at the start, so this keeps just the
    // texts that begin with the words. The null checks come first because a string cannot be made
    // from a null pointer.
    if (pane == nullptr || text == nullptr || std::string(text).rfind("Closing Down", 0) != 0)
      return;
    // The hook gets y relative to the pane, so the pane's top is added to compare it with the
    // pane's bottom. The pane is compared here, during the run, while the panes exist.
    lines.push_back({pane->y0 + y, pane->y1, gScreenHeight, pane == gPane[kPaneMap]});
  });
  // EXIT of the menu centred on 1024 x 768.
  sal::SalScriptInput({{}, {}, {}, {sal::kWmLButtonDown, 0, sal::PackPoint(192 + 460, 144 + 420)}});
  EXPECT_EQ(RunWinVtQor(Backends::kNull), 0);
  SetTextDrawHook(nullptr);
  ASSERT_EQ(lines.size(), 5u);  // no dot to four dots
  for (const Line& line : lines) {
    EXPECT_TRUE(line.onMapPane);
    EXPECT_EQ(line.screenHeight, 768);
    EXPECT_LE(line.y + 20, line.paneBottom);  // a line of text fits below it
  }
}

TEST_F(StartupTest, StartUpMakesTheCounterStoreAndClearsTheMapAndBothSides) {
  std::string error;
  ASSERT_TRUE(WriteKitFonts(dir_.path(), &error)) << error;
  ASSERT_TRUE(WriteKitPalette(dir_.path(), &error)) << error;
  WriteInterfaceShapes();
  static std::vector<std::string> calls;
  calls.clear();
  // The table is global and other tests use it, so a copy is kept and put back at the end.
  const DataServices kept = gDataServices;
  // The replacements only note their names in one shared list, which checks the order of the calls
  // as well as their number.
  gDataServices.ClearMap = [] { calls.push_back("map"); };
  gDataServices.DeleteSideUnits = [](int side) { calls.push_back("side " + std::to_string(side)); };
  gDataServices.ResetAllOpFireFilters = [] { calls.push_back("filters"); };
  // A run uses up its script, so the click is queued again before each of the two runs. The empty
  // messages let a few pump steps pass before it.
  auto exitClick = [] {
    sal::SalScriptInput({{}, {}, {}, {sal::kWmLButtonDown, 0, sal::PackPoint(460, 420)}});
  };

  exitClick();
  EXPECT_EQ(RunWinVtQor(Backends::kNull), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"map", "side 0", "side 1", "filters"}));
  ASSERT_TRUE(fs::exists(dir_ / "DxScreens.dll"));
  EXPECT_EQ(fs::file_size(dir_ / "DxScreens.dll"), 394000u);

  // A store that is there is kept as it is.
  const std::vector<std::uint8_t> store = test_support::ReadBytes(dir_ / "DxScreens.dll");
  exitClick();
  EXPECT_EQ(RunWinVtQor(Backends::kNull), 0);
  EXPECT_EQ(test_support::ReadBytes(dir_ / "DxScreens.dll"), store);
  gDataServices = kept;
}

TEST_F(StartupTest, StartUpInstallsTheOpFireFilterResetWhenNoneIsInPlace) {
  std::string error;
  ASSERT_TRUE(WriteKitFonts(dir_.path(), &error)) << error;
  ASSERT_TRUE(WriteKitPalette(dir_.path(), &error)) << error;
  WriteInterfaceShapes();
  const DataServices kept = gDataServices;
  // With the entry empty, the function found there after the run can only have been put there by
  // the run.
  gDataServices.ResetAllOpFireFilters = nullptr;
  sal::SalScriptInput({{}, {}, {}, {sal::kWmLButtonDown, 0, sal::PackPoint(460, 420)}});
  EXPECT_EQ(RunWinVtQor(Backends::kNull), 0);
  // Loads of saved games reset the filters through it from now on.
  EXPECT_EQ(gDataServices.ResetAllOpFireFilters, &ResetAllOpFireFilters);
  gDataServices = kept;
}

TEST_F(StartupTest, ASelectedUserCampaignShowsItsText) {
  std::string error;
  ASSERT_TRUE(WriteKitFonts(dir_.path(), &error)) << error;
  ASSERT_TRUE(WriteKitPalette(dir_.path(), &error)) << error;
  WriteInterfaceShapes();
  fs::create_directories(dir_ / "campaigns");
  test_support::WriteText(dir_ / "campaigns/Ucamp000.txt", "Operation Northwind\n");
  // The pane's edge is stored as a number, because the pane itself need not exist after the run.
  static std::vector<std::pair<std::string, int>> drawn;  // text and its pane's left edge
  drawn.clear();
  // Records each drawn text; the search for the right one waits until the run is over.
  SetTextDrawHook([](PaneHandle pane, int, int, TextColourTable, const char* text) {
    if (pane != nullptr && text != nullptr) drawn.push_back({text, pane->x0});
  });
  auto click = [](int x, int y) {
    return sal::ScriptedMessage{sal::kWmLButtonDown, 0, sal::PackPoint(x, y)};
  };
  std::vector<sal::ScriptedMessage> script;
  for (const sal::ScriptedMessage& action : {click(330, 352),     // CAMPAIGNS
                                             click(130, 70),      // row 0: user campaign 0
                                             click(460, 420),     // CANCEL campaign mode
                                             click(460, 420)}) {  // EXIT
    // Three empty messages go before each action, so the menu that the last action opened is in
    // place when the next click comes. Four actions make a script of 4 * (3 + 1) = 16 messages.
    script.insert(script.end(), 3, sal::ScriptedMessage{});
    script.push_back(action);
  }
  sal::SalScriptInput(script);
  EXPECT_EQ(RunWinVtQor(Backends::kNull), 0);
  SetTextDrawHook(nullptr);
  // Nothing left over means that the run did not end before the last click.
  EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  // The flag is needed because the loop alone would pass if the text had never been drawn.
  bool shown = false;
  for (const auto& [text, x0] : drawn) {
    if (text.find("Northwind") != std::string::npos) {
      shown = true;
      // 320 is the middle of the 640-wide screen, so the text belongs to a pane that starts in the
      // right half.
      EXPECT_EQ(x0, 320);
    }
  }
  EXPECT_TRUE(shown);
}

TEST_F(StartupTest, TheMainMenuRunsUntilExitAndTheGameEndsCleanly) {
  std::string error;
  ASSERT_TRUE(WriteKitFonts(dir_.path(), &error)) << error;
  ASSERT_TRUE(WriteKitPalette(dir_.path(), &error)) << error;
  WriteInterfaceShapes();
  // The EXIT button of the centred 640 x 480 menu (a 640-wide window: no centring offset). On the
  // way the screen is kept as a picture, as a player would see it.
  static std::string shot;
  // The path is made absolute through the temporary folder and kept static for the hook.
  shot = (dir_ / "main menu.png").string();
  sal::SalScriptInput({{}, {}, {}, {sal::kWmLButtonDown, 0, sal::PackPoint(460, 420)}});
  // Each frame is written to the same path, so the picture that remains is from the last frame.
  SetFrameHook([](int) { WriteScreenPng(shot); });
  EXPECT_EQ(RunWinVtQor(Backends::kNull), 0);
  SetFrameHook(nullptr);
  EXPECT_TRUE(fs::exists(shot));
  EXPECT_FALSE(sal::SalIsUp());
  EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  // The preferences file was read and written back at start-up.
  EXPECT_TRUE(fs::exists(dir_ / "game data/Game Preferences.ini"));
}

TEST_F(StartupTest, DeletingASavedGameAsksFirst) {
  std::string error;
  ASSERT_TRUE(WriteKitFonts(dir_.path(), &error)) << error;
  ASSERT_TRUE(WriteKitPalette(dir_.path(), &error)) << error;
  WriteInterfaceShapes();
  fs::create_directories(dir_ / "saved games");
  for (int slot : {1, 2}) {
    // "Game ", one digit and 194 zeros make 5 + 1 + 194 = 200 bytes, the size of a comment file.
    test_support::WriteText(dir_ / ("saved games/VtSv00" + std::to_string(slot) + ".cmt"),
                            std::string("Game ") + std::to_string(slot) + std::string(194, '\0'));
    test_support::WriteText(dir_ / ("saved games/VtSv00" + std::to_string(slot) + ".dat"), "data");
  }
  auto click = [](int x, int y) {
    return sal::ScriptedMessage{sal::kWmLButtonDown, 0, sal::PackPoint(x, y)};
  };
  // The cast through unsigned char keeps a character above 127 from turning into a negative value.
  auto key = [](char c) {
    return sal::ScriptedMessage{sal::kWmChar, static_cast<unsigned char>(c), 0};
  };
  // A click that arrives in the pass that rebuilds the menu is dropped (the rebuild starts a new
  // menu), as a player's would be: every action waits a few quiet steps.
  std::vector<sal::ScriptedMessage> script;
  // Rows lie ten pixels apart from y = 70 on, so y = 80 is slot 1 and y = 90 is slot 2. Both go
  // through the same DELETE button and differ only in the answer.
  for (const sal::ScriptedMessage& action : {click(60, 352),   // SAVED GAMES: the saved-game list
                                             click(130, 80),   // row 1: slot 1
                                             click(330, 418),  // DELETE
                                             key('n'),         // no: nothing is deleted
                                             click(130, 90),   // row 2
                                             click(330, 418),  // DELETE
                                             key('y'),         // yes
                                             click(460, 420)}) {  // EXIT
    script.insert(script.end(), 3, sal::ScriptedMessage{});
    script.push_back(action);
  }
  sal::SalScriptInput(script);
  EXPECT_EQ(RunWinVtQor(Backends::kNull), 0);
  EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  // Slot 1 was answered with no and slot 2 with yes, so the files show that the answer counts and
  // that only the selected slot is touched. The data and the comment of a slot stay or go
  // together.
  EXPECT_TRUE(fs::exists(dir_ / "saved games/VtSv001.dat"));
  EXPECT_TRUE(fs::exists(dir_ / "saved games/VtSv001.cmt"));
  EXPECT_FALSE(fs::exists(dir_ / "saved games/VtSv002.dat"));
  EXPECT_FALSE(fs::exists(dir_ / "saved games/VtSv002.cmt"));
}

TEST_F(StartupTest, PreferencesToggleFromTheMainMenuAndAreWrittenOnExit) {
  std::string error;
  ASSERT_TRUE(WriteKitFonts(dir_.path(), &error)) << error;
  ASSERT_TRUE(WriteKitPalette(dir_.path(), &error)) << error;
  // This test opens the preferences, so it also writes their sheet, which the other runs here do
  // without.
  ASSERT_TRUE(WriteKitPrefSheet(dir_.path(), &error)) << error;
  WriteInterfaceShapes();
  auto click = [](int x, int y) {
    return sal::ScriptedMessage{sal::kWmLButtonDown, 0, sal::PackPoint(x, y)};
  };
  std::vector<sal::ScriptedMessage> script;
  for (const sal::ScriptedMessage& action : {click(200, 386),     // PREFERENCES
                                             click(60, 190),      // SOUND FX (item 2 at 48,177)
                                             click(480, 418),     // EXIT of the preferences
                                             click(460, 420)}) {  // EXIT of the game
    script.insert(script.end(), 3, sal::ScriptedMessage{});
    script.push_back(action);
  }
  sal::SalScriptInput(script);
  EXPECT_EQ(RunWinVtQor(Backends::kNull), 0);
  EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  // The file is read after the run has ended. The default of -1 tells a missing key apart from a
  // stored 0.
  profile::ProfileFile prefs = profile::ProfileFile::Load(dir_ / "game data/Game Preferences.ini");
  EXPECT_EQ(prefs.GetInt("PREFERENCES", "PREF_SOUND", -1), 0);  // on by default, toggled off
}

TEST_F(StartupTest, NameTablesAreFoundWhateverTheCaseOfTheirNames) {
  // Leader tables: spelt in capitals (in a folder spelt otherwise too), exact, and both spellings
  // beside each other (the exact one is read); a missing table is left empty.
  fs::create_directories(dir_ / "Game Data/NAMES");
  fs::create_directories(dir_ / "Game Data/ranks");
  test_support::WriteText(dir_ / "Game Data/NAMES/LDR07.DAT", "Ahlgren\nBrandt\n");
  test_support::WriteText(dir_ / "Game Data/NAMES/ldr08.dat", "Castell\n");
  // If the file system ignores case, the next write replaces this file, and the expected name is
  // still the one from the second write.
  test_support::WriteText(dir_ / "Game Data/NAMES/LDR09.DAT", "Wrong\n");
  test_support::WriteText(dir_ / "Game Data/NAMES/ldr09.dat", "Dorne\n");
  // Rank tables: a mixed-case name; a missing table keeps the default ranks.
  test_support::WriteText(dir_ / "Game Data/ranks/Rnk05.Dat", "Pte\nLcp\n");
  // Old texts are planted where no file exists. The readers have to replace them: the leader entry
  // becomes empty, the rank entry gets its default.
  std::snprintf(gLeaderNames[10][0], sizeof gLeaderNames[10][0], "Stale");
  std::snprintf(gRankNames[6][0], sizeof gRankNames[6][0], "Stale");
  // The readers look below the global game root, so it is moved for these two calls only and then
  // put back.
  const fs::path previousRoot = files::GameRoot();
  files::SetGameRoot(dir_.path());
  ReadLeaderNames();
  ReadRankNames();
  files::SetGameRoot(previousRoot);

  struct Case {
    const char* name;
    const char* want;
  };
  // The table for ranks 5 has only two lines. Its third entry is expected to be the default "Cpl",
  // so a short table replaces just the entries it holds.
  for (const Case& c :
       {Case{gLeaderNames[7][0], "Ahlgren"}, Case{gLeaderNames[7][1], "Brandt"},
        Case{gLeaderNames[8][0], "Castell"}, Case{gLeaderNames[9][0], "Dorne"},
        Case{gLeaderNames[10][0], ""}, Case{gRankNames[5][0], "Pte"}, Case{gRankNames[5][1], "Lcp"},
        Case{gRankNames[5][2], "Cpl"}, Case{gRankNames[6][0], "Rec"}}) {
    EXPECT_STREQ(c.name, c.want);
  }
}

}  // namespace
