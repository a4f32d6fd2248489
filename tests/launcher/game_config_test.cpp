/*
 * Exercises one INI file through its three readers: the launcher, the game and the editor.
 * Starting the launcher reads the file, normalises the values and writes them back, so its tests
 * look at the value in memory, at the file on disk, or at both. The game and the editor only read,
 * with defaults and limits of their own, so the same text can give three different results.
 * ConfigFolder ties this together: it writes the text, starts a launcher on it when asked, and
 * loads the file afresh for each later read.
 */
#include "launcher/config/game_config.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>

#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using game_config::ConfigKey;
using game_config::LauncherConfig;
using game_config::OsKind;
using profile::ProfileFile;
using test_support::ReadText;
using test_support::TempDir;
using test_support::WriteText;

// An install folder with "Game Data/BRIXGAME.INI" holding `text` (no file when text is null).
class ConfigFolder {
 public:
  // The folder is made even for null text, so the launcher has a place to create its file and the
  // readers find a folder without one. The text goes to disk here, so a pointer into a temporary
  // string is enough if it lives through the constructor call.
  explicit ConfigFolder(const char* text) {
    fs::create_directories(dir_ / "Game Data");
    if (text) WriteText(file(), text);
  }
  fs::path file() const { return dir_.path() / "Game Data" / "BRIXGAME.INI"; }
  const fs::path& root() const { return dir_.path(); }
  std::string Text() const { return ReadText(file()); }

  // The launcher returned has already made its read pass, so the file may no longer hold the
  // constructor's text. A failed start is recorded but does not stop the test.
  LauncherConfig StartLauncher(OsKind os = OsKind::kLinux) const {
    LauncherConfig launcher = LauncherConfig::Open(root(), os);
    std::string error;
    EXPECT_TRUE(launcher.Start(&error)) << error;
    return launcher;
  }
  game_config::GameConfig ReadGame() const {
    return game_config::ReadGameConfig(game_config::LoadGameConfigFile(root()));
  }
  game_config::EditorConfig ReadEditor() const {
    return game_config::ReadEditorConfig(game_config::LoadGameConfigFile(root()));
  }

 private:
  TempDir dir_;
};

// Pins the layout of kKeyTable: the row at index i must carry enum value i, and the launcher's
// keys fill the first kLauncherKeyCount rows while the rest carry kNotWritten. A key inserted in
// the middle of the enum alone, or of the table alone, shifts the rows after it and fails the
// first check.
TEST(GameConfigTable, EveryKeyOnceInEnumOrder) {
  std::set<std::string> seen;
  for (std::size_t i = 0; i < game_config::kKeyCount; ++i) {
    const game_config::KeySpec& spec = game_config::kKeyTable[i];
    EXPECT_EQ(static_cast<std::size_t>(spec.id), i) << spec.key;
    std::string name;
    // Names are folded to lower case because [screen] and [Screen] are one section to the readers.
    // The unsigned char cast keeps tolower defined for negative char values.
    for (char c : std::string(spec.section) + "/" + std::string(spec.key)) {
      name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    EXPECT_TRUE(seen.insert(name).second) << "twice: " << name;
    const bool launcher_key = i < game_config::kLauncherKeyCount;
    EXPECT_EQ(spec.rule != game_config::LauncherRule::kNotWritten, launcher_key) << spec.key;
    if (launcher_key && spec.rule != game_config::LauncherRule::kOsFlag) {
      EXPECT_TRUE(spec.launcher_default.has_value()) << spec.key;
    }
    EXPECT_FALSE(spec.description.empty()) << spec.key;
  }
}

// With no file in the folder Start has to create one, so its text shows the write order and the
// launcher defaults in full. These are not the Reset values: the width is 640 and UseDXInWindows
// is 0 here, while Reset on the same system gives 800 and 1.
TEST(LauncherConfig, NewFileGetsEveryKeyInReadOrderWithTheLauncherDefaults) {
  TempDir dir;
  fs::create_directories(dir / "game data");
  LauncherConfig launcher = LauncherConfig::Open(dir.path(), OsKind::kLinux);
  ASSERT_TRUE(launcher.Start());
  // The launcher's own spelling of the name creates the file.
  EXPECT_EQ(ReadText(dir / "game data" / "Brixgame.ini"),
            "[Screen]\n"
            "WindowsVistaOrHigher=0\n"
            "Windows8=0\n"
            "CheckForTaskbar=1\n"
            "ShowIntro=1\n"
            "LaunchInFullScreen=1\n"
            "ScreenWidth=640\n"
            "UseDXInWindows=0\n"
            "UseLargeFont=0\n"
            "\n"
            "[game]\n"
            "VTBPlayer0=12\n"
            "VTBPlayer1=11\n"
            "VTBScenarioMonth=6\n"
            "VTBScenarioYear=67\n"
            "ScrollSensitivity=12\n"
            "ScrollSpeed=250\n"
            "VTBShowIDNos=0\n"
            "VTBRangeCode=1\n"
            "VTBShotgunpercent=50\n"
            "VTBInterfaceClick=1\n"
            "AIAdjustPercent=100\n"
            "\n"
            "[graphics]\n"
            "Graphdelay=40\n"
            "UnitMoveDelay=50\n");
  // The game and the editor find the same file under their spelling.
  ProfileFile game_view = game_config::LoadGameConfigFile(dir.path());
  EXPECT_EQ(game_view.GetInt("game", "VTBPlayer0", 0), 12);
}

TEST(LauncherConfig, ReadPassNormalisesAndWritesBackInPlace) {
  ConfigFolder folder(
      "; hand-written\r\n"
      "[screen]\r\n"
      "ScreenWidth=700\r\n"
      "ShowIntro=5\r\n"
      "LaunchInFullScreen=abc\r\n"
      "junk without equals\r\n"
      "[game]\r\n"
      "VTBPlayer0=120\r\n"
      "VTBPlayer1= 0x0c \r\n"
      "VTBScenarioMonth=13\r\n"
      "VTBScenarioYear=30\r\n"
      "ScrollSpeed=40000\r\n"
      "AIAdjustPercent=0\r\n"
      "VTBRangeCode=7\r\n"
      "ScrollSensitivity=12abc\r\n"
      "ShowBlastCircles=1\r\n"
      "[graphics]\r\n"
      "UnitMoveDelay=-1\r\n");
  // Start applies a rule by key: a list for the width, where 700 falls to 640, clamps for numbers,
  // where month 13 gives 12 and year 30 gives 46, and the launcher default when the text is not a
  // number.
  LauncherConfig launcher = folder.StartLauncher();
  struct Expect {
    ConfigKey key;
    std::int32_t value;
  };
  const Expect expected[] = {
      {ConfigKey::kScreenWidth, 640},       // not one of the seven widths
      {ConfigKey::kShowIntro, 1},           // any non-zero number is on
      {ConfigKey::kLaunchInFullScreen, 1},  // not a number: L
      {ConfigKey::kVTBPlayer0, 120},        // a nation the picker lacks is kept
      {ConfigKey::kVTBPlayer1, 12},         // hexadecimal is a number to the launcher
      {ConfigKey::kVTBScenarioMonth, 12},
      {ConfigKey::kVTBScenarioYear, 46},
      {ConfigKey::kScrollSpeed, 32000},
      {ConfigKey::kAIAdjustPercent, 1},
      {ConfigKey::kVTBRangeCode, 2},
      {ConfigKey::kScrollSensitivity, 12},  // "12abc" is not a number: L
      {ConfigKey::kUnitMoveDelay, 0},
  };
  for (const Expect& e : expected) {
    EXPECT_EQ(launcher.value(e.key), e.value) << game_config::Spec(e.key).key;
  }
  // The prefix also fixes where a missing key goes: WindowsVistaOrHigher follows the section's
  // last key, ahead of the junk line.
  const std::string text = folder.Text();
  // Keys are rewritten where they stand, in the file's own line ends.
  EXPECT_EQ(text.rfind("; hand-written\r\n[screen]\r\nScreenWidth=640\r\nShowIntro=1\r\n"
                       "LaunchInFullScreen=1\r\nWindowsVistaOrHigher=0\r\n",
                       0),
            0u)
      << text;
  // These lines may stand anywhere in the file. A rewrite replaces just the value: VTBPlayer1
  // keeps the blank after its equals sign while 0x0c becomes 12, and a key the launcher does not
  // write, such as ShowBlastCircles, survives.
  for (const char* line :
       {"LaunchInFullScreen=1\r\n", "junk without equals\r\n", "VTBPlayer0=120\r\n",
        "VTBPlayer1= 12\r\n", "VTBScenarioMonth=12\r\n", "VTBScenarioYear=46\r\n",
        "ScrollSpeed=32000\r\n", "AIAdjustPercent=1\r\n", "VTBRangeCode=2\r\n",
        "ScrollSensitivity=12\r\n", "ShowBlastCircles=1\r\n", "UnitMoveDelay=0\r\n",
        "WindowsVistaOrHigher=0\r\n", "Graphdelay=40\r\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << "missing " << line << " in\n" << text;
  }
  // One section for both spellings: nothing added a second [Screen].
  EXPECT_EQ(text.find("[Screen]"), std::string::npos);
}

// The launcher and the game disagree on the same file: without VTBPlayer0 the game falls back to 7
// and the launcher to 12, and the game keeps a width of 700 that the launcher turns into 640.
// Start writes its result back, so the game reads 12 and 640 afterwards, and the order of the
// reads around StartLauncher matters.
TEST(LauncherConfig, MissingPlayerAndOddWidthDifferBetweenLauncherAndGame) {
  ConfigFolder folder("[Screen]\nScreenWidth=700\n[game]\nVTBPlayer1=11\n");
  // Started without the launcher, the game takes what the file says.
  EXPECT_EQ(folder.ReadGame().game.player0, 7);
  EXPECT_EQ(folder.ReadGame().screen.screen_width, 700);

  LauncherConfig launcher = folder.StartLauncher();
  EXPECT_EQ(launcher.value(ConfigKey::kVTBPlayer0), 12);
  EXPECT_EQ(launcher.value(ConfigKey::kScreenWidth), 640);
  EXPECT_EQ(game_config::ScreenWidthCaption(700), "640 x 480");
  EXPECT_EQ(game_config::ScreenWidthCaption(9999), "Desktop");
  EXPECT_EQ(game_config::ScreenWidthCaption(1152), "1152 x 864");
  EXPECT_EQ(folder.ReadGame().game.player0, 12);
  EXPECT_EQ(folder.ReadGame().screen.screen_width, 640);
}

// Both markers are overwritten from the system kind, so Windows8=7 becomes 0 or 1. At most one is
// set: on Windows 8 or later the WindowsVistaOrHigher marker is 0 despite its name. Of the four
// kinds, only Vista/7 forces UseDXInWindows from 1 to 0 and disables the choice.
TEST(LauncherConfig, SystemKindDecidesTheMarkersAndTheDirectXChoice) {
  struct Case {
    OsKind os;
    int vista;
    int windows8;
    int dx;
    bool dx_enabled;
  };
  const Case cases[] = {
      {OsKind::kLinux, 0, 0, 1, true},
      {OsKind::kWindowsXpOrEarlier, 0, 0, 1, true},
      {OsKind::kWindowsVistaOr7, 1, 0, 0, false},
      {OsKind::kWindows8OrLater, 0, 1, 1, true},
  };
  for (const Case& c : cases) {
    // Start writes into the file, so each kind gets a new folder and none reads what the one
    // before it left.
    ConfigFolder folder("[Screen]\nUseDXInWindows=1\nWindows8=7\n");
    LauncherConfig launcher = folder.StartLauncher(c.os);
    ProfileFile written = ProfileFile::Load(folder.file());
    EXPECT_EQ(written.GetInt("Screen", "WindowsVistaOrHigher", -1), c.vista);
    EXPECT_EQ(written.GetInt("Screen", "Windows8", -1), c.windows8);
    EXPECT_EQ(written.GetInt("Screen", "UseDXInWindows", -1), c.dx);
    EXPECT_EQ(launcher.DirectXChoiceEnabled(), c.dx_enabled);
  }
}

TEST(LauncherConfig, ResetWritesTheFactoryValuesButKeepsTaskbarCheckAndLargeFont) {
  // The text starts every reset key away from its factory value on Linux, so a key that Reset
  // missed would show. The two kept keys are likewise the opposite of their launcher defaults,
  // which tells keeping them from resetting them.
  ConfigFolder folder(
      "[Screen]\nCheckForTaskbar=0\nUseLargeFont=1\nScreenWidth=1024\nShowIntro=0\n"
      "UseDXInWindows=0\nLaunchInFullScreen=0\n"
      "[game]\nVTBPlayer0=3\nVTBPlayer1=4\nScrollSpeed=9\nAIAdjustPercent=300\nVTBRangeCode=0\n"
      "VTBScenarioMonth=1\nVTBScenarioYear=100\nScrollSensitivity=0\nVTBShowIDNos=1\n"
      "VTBShotgunpercent=0\nVTBInterfaceClick=0\n"
      "[graphics]\nGraphdelay=0\nUnitMoveDelay=0\n");
  // The passes share one folder, so the Vista pass starts from UseDXInWindows=1 as the Linux pass
  // left it and has to end at 0.
  for (OsKind os : {OsKind::kLinux, OsKind::kWindowsVistaOr7}) {
    LauncherConfig launcher = folder.StartLauncher(os);
    ASSERT_TRUE(launcher.Reset());
    const std::pair<ConfigKey, std::int32_t> expected[] = {
        {ConfigKey::kCheckForTaskbar, 0},
        {ConfigKey::kUseLargeFont, 1},
        {ConfigKey::kShowIntro, 1},
        {ConfigKey::kLaunchInFullScreen, 1},
        {ConfigKey::kScreenWidth, 800},
        {ConfigKey::kUseDXInWindows, os == OsKind::kWindowsVistaOr7 ? 0 : 1},
        {ConfigKey::kVTBPlayer0, 12},
        {ConfigKey::kVTBPlayer1, 11},
        {ConfigKey::kVTBScenarioMonth, 6},
        {ConfigKey::kVTBScenarioYear, 67},
        {ConfigKey::kScrollSensitivity, 12},
        {ConfigKey::kScrollSpeed, 250},
        {ConfigKey::kVTBShowIDNos, 0},
        {ConfigKey::kVTBRangeCode, 1},
        {ConfigKey::kVTBShotgunpercent, 50},
        {ConfigKey::kVTBInterfaceClick, 1},
        {ConfigKey::kGraphdelay, 40},
        {ConfigKey::kUnitMoveDelay, 50},
        {ConfigKey::kAIAdjustPercent, 100},
    };
    ProfileFile written = ProfileFile::Load(folder.file());
    for (const auto& [key, value] : expected) {
      const game_config::KeySpec& spec = game_config::Spec(key);
      EXPECT_EQ(launcher.value(key), value) << spec.key;
      EXPECT_EQ(written.GetInt(spec.section, spec.key, -1), value) << spec.key << " in the file";
    }
  }
}

TEST(LauncherConfig, NumericEntryKeepsClampsAndWrites) {
  ConfigFolder folder("[game]\nScrollSpeed=300\n");
  LauncherConfig launcher = folder.StartLauncher();
  struct Case {
    ConfigKey key;
    const char* text;
    std::int32_t shown;
  };
  // The rows run in order on one launcher, and rejected text keeps the value before it: 300
  // survives "abc" and the empty text, while "12abc" and the oversized number come after -5 was
  // clamped to 0 and so keep 0. Moving a ScrollSpeed row can change what later rows expect.
  const Case cases[] = {
      {ConfigKey::kScrollSpeed, "abc", 300},  // not a number: the previous value
      {ConfigKey::kScrollSpeed, "", 300},     // the box cannot be left empty
      {ConfigKey::kScrollSpeed, "40000", 32000},   {ConfigKey::kScrollSpeed, "120", 120},
      {ConfigKey::kScrollSpeed, "-5", 0},          {ConfigKey::kScrollSpeed, "12abc", 0},
      {ConfigKey::kScrollSpeed, "99999999999", 0},  // too large to be a number: kept
      {ConfigKey::kAIAdjustPercent, "0", 1},       {ConfigKey::kAIAdjustPercent, "501", 500},
      {ConfigKey::kScrollSensitivity, "101", 100}, {ConfigKey::kVTBShotgunpercent, "-1", 0},
      {ConfigKey::kGraphdelay, "32001", 32000},    {ConfigKey::kUnitMoveDelay, "7", 7},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(launcher.EnterNumber(c.key, c.text, &error), c.shown) << c.text;
    EXPECT_TRUE(error.empty()) << error;
    const game_config::KeySpec& spec = game_config::Spec(c.key);
    EXPECT_EQ(ProfileFile::Load(folder.file()).GetInt(spec.section, spec.key, -1), c.shown)
        << spec.key << " after \"" << c.text << "\"";
  }
  // Keys without an edit box are not changed by it.
  std::string error;
  // The 44 is ignored, and the current 12, which Start filled in as the default, comes back along
  // with an error.
  EXPECT_EQ(launcher.EnterNumber(ConfigKey::kVTBPlayer0, "44", &error), 12);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(launcher.value(ConfigKey::kVTBPlayer0), 12);
}

TEST(LauncherConfig, ControlActionsNormaliseBeforeWriting) {
  ConfigFolder folder(nullptr);
  LauncherConfig launcher = folder.StartLauncher();
  EXPECT_EQ(launcher.Set(ConfigKey::kScreenWidth, 1280), 1280);
  // An unlisted width falls to 640 and not to the nearest listed one, although 1300 is close to
  // 1280. VTBRangeCode is clamped instead, so 3 gives 2.
  EXPECT_EQ(launcher.Set(ConfigKey::kScreenWidth, 1300), 640);
  EXPECT_EQ(launcher.Set(ConfigKey::kVTBRangeCode, 3), 2);
  EXPECT_FALSE(launcher.SetBool(ConfigKey::kShowIntro, false));
  EXPECT_EQ(launcher.Set(ConfigKey::kVTBPlayer1, 94), 94);
  // The launcher created "Brixgame.ini"; the game's spelling finds it.
  ProfileFile written = game_config::LoadGameConfigFile(folder.root());
  EXPECT_EQ(written.GetInt("screen", "ScreenWidth", 0), 640);
  EXPECT_EQ(written.GetInt("game", "VTBRangeCode", 0), 2);
  EXPECT_EQ(written.GetInt("screen", "ShowIntro", 1), 0);
  EXPECT_EQ(written.GetInt("game", "VTBPlayer1", 0), 94);

  std::string error;
  // This key is not one the launcher writes, so Set must report an error and leave the file
  // without it.
  launcher.Set(ConfigKey::kFLAGCheatOn, 1, &error);
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(game_config::LoadGameConfigFile(folder.root()).HasKey("debug", "FLAGCheatOn"));
}

TEST(LauncherConfig, SixFortyWideRule) {
  struct Case {
    std::int32_t desktop;
    bool full_screen;
    std::int32_t width;
    bool applies;
  };
  // On a desktop 640 wide the one accepted setting is full screen at 640: windowed 640,
  // full-screen 800 and the desktop size 9999 all trigger the rule. The wider desktops, 800 and
  // 1920, do not.
  const Case cases[] = {
      {640, true, 640, false},  {640, false, 640, true},   {640, true, 800, true},
      {640, false, 9999, true}, {800, false, 1024, false}, {1920, true, 640, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game_config::SixFortyRuleApplies(c.desktop, c.full_screen, c.width), c.applies)
        << c.desktop << " " << c.full_screen << " " << c.width;
  }
  EXPECT_EQ(game_config::kSixFortyMessage,
            "640 screen can only be set to \n 640 wide full-screen mode");

  ConfigFolder folder("[Screen]\nLaunchInFullScreen=0\nScreenWidth=1024\n");
  LauncherConfig launcher = folder.StartLauncher();
  EXPECT_FALSE(launcher.ApplySixFortyRule(1024));
  EXPECT_EQ(launcher.value(ConfigKey::kScreenWidth), 1024);
  // The argument is the desktop width, not the wanted one. At 640 the call switches full screen
  // on, takes the width from 1024 to 640 and writes both to the file.
  EXPECT_TRUE(launcher.ApplySixFortyRule(640));
  EXPECT_TRUE(launcher.flag(ConfigKey::kLaunchInFullScreen));
  EXPECT_EQ(launcher.value(ConfigKey::kScreenWidth), 640);
  ProfileFile written = ProfileFile::Load(folder.file());
  EXPECT_EQ(written.GetInt("Screen", "LaunchInFullScreen", 0), 1);
  EXPECT_EQ(written.GetInt("Screen", "ScreenWidth", 0), 640);
  EXPECT_FALSE(launcher.ApplySixFortyRule(640));  // once set, nothing more to say
}

TEST(LauncherConfig, UnreadableFileIsReportedAndNeverOverwritten) {
  TempDir dir;
  fs::create_directories(dir / "game data");
  const fs::path path = dir / "game data" / "brixgame.ini";
  // Just over 5 MiB of line feeds makes a file the launcher refuses, though its first lines are
  // valid. VTBPlayer0=3 differs from the default 12, so the value shown tells which of the two was
  // used.
  const std::string big = "[game]\nVTBPlayer0=3\n" + std::string(5 * 1024 * 1024, '\n');
  WriteText(path, big);
  LauncherConfig launcher = LauncherConfig::Open(dir.path(), OsKind::kLinux);
  std::string error;
  EXPECT_FALSE(launcher.Start(&error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(launcher.value(ConfigKey::kVTBPlayer0), 12);  // shows the defaults
  EXPECT_EQ(fs::file_size(path), big.size());
  error.clear();
  // A failed Start has to block later writes too: saving from the defaults in memory would replace
  // content that was never read.
  launcher.Set(ConfigKey::kVTBPlayer0, 5, &error);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(fs::file_size(path), big.size());
}

TEST(GameRead, MissingFileGivesTheGameAndEditorDefaults) {
  ConfigFolder folder(nullptr);
  const game_config::GameConfig game = folder.ReadGame();
  // This comparison would still pass if a default changed, since both sides would change together,
  // so the literals below pin the values. They are not the launcher's: scroll speed is 500 against
  // 250, AI percent 0 against 100 and month 5 against 6.
  EXPECT_EQ(game, game_config::GameConfig{});
  EXPECT_EQ(game.game.player0, 7);
  EXPECT_EQ(game.game.scroll_speed, 500);
  EXPECT_EQ(game.game.scenario_month, 5);
  EXPECT_EQ(game.game.scenario_year, 70);
  EXPECT_EQ(game.game.ai_adjust_percent, 0);
  EXPECT_EQ(game.screen.graph_delay, 20);
  EXPECT_EQ(game.screen.battle_sounds_level, -600);
  EXPECT_TRUE(game.screen.check_for_taskbar);
  EXPECT_TRUE(game.game.interface_click);
  EXPECT_EQ(game.game.range_unit(), game_config::RangeUnit::kYards);

  const game_config::EditorConfig editor = folder.ReadEditor();
  EXPECT_EQ(editor, game_config::EditorConfig{});
  EXPECT_EQ(editor.game.scroll_sensitivity, 10);
  EXPECT_EQ(editor.game.scroll_speed, 100);
  EXPECT_EQ(editor.game.vhex_percent, 50);
}

TEST(GameRead, ClampsOfTheGameAndTheEditor) {
  ConfigFolder folder(
      "[game]\nVTBScenarioYear=30\nVTBScenarioMonth=0\nAIAdjustPercent=-5\nVTBPlayer0=300\n"
      "VTBShotgunpercent=70000\nVTBRangeCode=5\nScrollSpeed=10\ngScrollSpeed=7\n"
      "VTBVHexPercent=33\nScrollSensitivity=12abc\n"
      "[graphics]\nUnitMoveDelay=-1\nMGspeed=-40000\n"
      "[Screen]\nScreenWidth=9999\n");
  // The game's limits are not the launcher's: AIAdjustPercent stops at 0 where the launcher's
  // floor is 1, and VTBPlayer0 stops at 255. Other numbers stop at the ends of the signed 16-bit
  // range, so 70000 gives 32767 and -40000 gives -32768. A width of 9999 turns on
  // desktop_size_mode and is still kept as the width.
  const game_config::GameConfig game = folder.ReadGame();
  EXPECT_EQ(game.game.scenario_year, 46);
  EXPECT_EQ(game.game.scenario_month, 1);
  EXPECT_EQ(game.game.ai_adjust_percent, 0);
  EXPECT_EQ(game.game.player0, 255);
  EXPECT_EQ(game.game.shotgun_percent, 32767);
  EXPECT_EQ(game.game.range_unit(), game_config::RangeUnit::kHexes);
  EXPECT_EQ(game.game.scroll_speed, 10);
  EXPECT_EQ(game.game.scroll_sensitivity, 12);  // the profile rule reads the leading digits
  EXPECT_EQ(game.screen.unit_move_delay, 5);    // not 65535
  EXPECT_EQ(game.screen.mg_speed, -32768);
  EXPECT_TRUE(game.screen.desktop_size_mode);
  EXPECT_EQ(game.screen.screen_width, 9999);

  const game_config::EditorConfig editor = folder.ReadEditor();
  EXPECT_EQ(editor.game.scenario_year, 49);
  EXPECT_EQ(editor.game.scenario_month, 1);
  EXPECT_EQ(editor.game.scroll_speed, 7);  // gScrollSpeed, not ScrollSpeed
  EXPECT_EQ(editor.game.vhex_percent, 33);
  EXPECT_EQ(editor.screen.unit_move_delay, 5);

  struct Bound {
    const char* text;
    int game_year;
    int editor_year;
    int delay;
    int width;
    bool desktop;
  };
  // The years run from 46 to 125 in the game and from 49 to 120 in the editor, so 48 stays 48 in
  // one and becomes 49 in the other. Desktop mode begins above 9000: 9000 leaves it off and 9001
  // turns it on. Year, delay and width are independent of each other within a row.
  const Bound bounds[] = {
      {"45", 46, 49, 3, 100, false},      {"46", 46, 49, 5, 640, false},
      {"48", 48, 49, 40000, 641, false},  {"121", 121, 120, 32000, 9000, false},
      {"125", 125, 120, 100, 9001, true}, {"126", 125, 120, 0, -5, false},
  };
  for (const Bound& b : bounds) {
    ConfigFolder f(("[game]\nVTBScenarioYear=" + std::string(b.text) +
                    "\n[graphics]\nUnitMoveDelay=" + std::to_string(b.delay) +
                    "\n[screen]\nScreenWidth=" + std::to_string(b.width) + "\n")
                       .c_str());
    const game_config::GameConfig g = f.ReadGame();
    EXPECT_EQ(g.game.scenario_year, b.game_year) << b.text;
    EXPECT_EQ(f.ReadEditor().game.scenario_year, b.editor_year) << b.text;
    // The expected value is computed from the limits: 3 and 0 rise to 5, and 40000 drops to 32000.
    EXPECT_EQ(g.screen.unit_move_delay, std::clamp(b.delay, 5, 32000)) << b.delay;
    EXPECT_EQ(g.screen.screen_width, std::max(b.width, 640)) << b.width;
    EXPECT_EQ(g.screen.desktop_size_mode, b.desktop) << b.width;
  }
}

TEST(GameRead, FlagsAreOnOnlyForExactlyOneExceptClickAndTaskbar) {
  struct Case {
    const char* value;
    bool exactly_one;
    bool non_zero;
  };
  // The values 2 and -1 separate the two rules: non-zero but not one, they turn on just
  // interface_click and check_for_taskbar. Reading takes the leading number, so "1x" counts as 1,
  // and "0x1" is read as hexadecimal. "abc" reads as 0 and not as the default, so it turns off
  // even the two flags whose default is on.
  const Case cases[] = {
      {"1", true, true},     {"2", false, true}, {"-1", false, true}, {"0", false, false},
      {"abc", false, false}, {"1x", true, true}, {"0x1", true, true}, {"", false, true},
  };
  for (const Case& c : cases) {
    const std::string v = c.value;
    ConfigFolder folder(
        ("[screen]\nShowIntro=" + v + "\nLaunchInFullScreen=" + v + "\nUseDXInWindows=" + v +
         "\nUseLargeFont=" + v + "\nCheckForTaskbar=" + v + "\n[game]\nVTBShowIDNos=" + v +
         "\nShowBlastCircles=" + v + "\nVTBInterfaceClick=" + v +
         "\n[graphics]\nUseWindowsCrossHairIcon=" + v + "\n[debug]\nFLAGCheatOn=" + v +
         "\nFLAGDebugFileOn=" + v + "\nFLAGBuildAllTer=" + v + "\n")
            .c_str());
    const game_config::GameConfig g = folder.ReadGame();
    // An empty value reads as the default: 0 for the exactly-1 flags, 1 for the other two.
    for (bool flag : {g.screen.show_intro, g.screen.full_screen, g.screen.use_dx_in_windows,
                      g.screen.use_large_font, g.game.show_id_nos, g.game.show_blast_circles,
                      g.screen.use_system_cross_hair, g.screen.cheat_on, g.screen.debug_file_on,
                      g.screen.build_all_ter}) {
      // The launcher rewrites any non-zero number as 1, so ShowIntro=5 is off for a game started
      // alone and on once the launcher has run.
      EXPECT_EQ(flag, c.exactly_one) << "\"" << c.value << "\"";
    }
    EXPECT_EQ(g.game.interface_click, c.non_zero) << "\"" << c.value << "\"";
    EXPECT_EQ(g.screen.check_for_taskbar, c.non_zero) << "\"" << c.value << "\"";
  }
}

// The game's false shows that the key is there to be read, so the editor's true can only be its
// default.
TEST(GameRead, EditorDoesNotReadTheTaskbarCheck) {
  ConfigFolder folder("[screen]\nCheckForTaskbar=0\n");
  EXPECT_FALSE(folder.ReadGame().screen.check_for_taskbar);
  EXPECT_TRUE(folder.ReadEditor().screen.check_for_taskbar);
}

}  // namespace
