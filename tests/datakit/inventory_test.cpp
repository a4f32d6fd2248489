// The files the programs open, by the names the code writes them (in any case and with either
// separator), after the kit's writers have run: each exists and reads through the project's own
// readers (the shape library, the picture reader, the profile reader, the text pager's files).
// The terrain sets, the unit icons, the OOB set and the samples have their own checks.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "datakit/battle_sheet.hpp"
#include "datakit/battle_texts.hpp"
#include "datakit/config_files.hpp"
#include "datakit/cursor_files.hpp"
#include "datakit/cycle_file.hpp"
#include "datakit/equipment_pictures.hpp"
#include "datakit/fonts.hpp"
#include "datakit/interface_shapes.hpp"
#include "datakit/launcher_pictures.hpp"
#include "datakit/menu_screens.hpp"
#include "datakit/name_tables.hpp"
#include "datakit/palette_file.hpp"
#include "datakit/pref_sheet.hpp"
#include "datakit/quotations.hpp"
#include "datakit/sound_files.hpp"
#include "platform/files/files.hpp"
#include "platform/gfx8/lbm.hpp"
#include "platform/gfx8/shape_frames.hpp"
#include "platform/profile/profile.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// Writes the kit's files once into a temporary directory, then looks them up by the names the
// programs use. Each test points the game root at that directory in SetUp and puts the old root
// back in TearDown, so Found resolves names there. Found turns a name into bytes, and the tests
// check those bytes for presence, length, frame sizes or picture dimensions. The tests only read
// the shared directory, so they can run in any order.
class KitInventory : public ::testing::Test {
 protected:
  // gtest runs this once before the first test of the suite. An ASSERT returns from the function
  // at the first writer that fails, so the later writers don't run and the message carries that
  // writer's error.
  static void SetUpTestSuite() {
    dir_ = new test_support::TempDir;
    const std::filesystem::path& d = dir_->path();
    std::string error;
    ASSERT_TRUE(WriteKitGameConfig(d, &error)) << error;
    ASSERT_TRUE(WriteKitUnitEditorIni(d, &error)) << error;
    ASSERT_TRUE(WriteKitLauncherPictures(d, &error)) << error;
    ASSERT_TRUE(WriteKitFonts(d, &error)) << error;
    ASSERT_TRUE(WriteKitPalette(d, &error)) << error;
    ASSERT_TRUE(WriteKitInterfaceShapes(d, &error)) << error;
    ASSERT_TRUE(WriteKitCursorFiles(d, &error)) << error;
    ASSERT_TRUE(WriteKitMenuScreens(d, &error)) << error;
    ASSERT_TRUE(WriteKitBattleSheet(d, &error)) << error;
    ASSERT_TRUE(WriteKitPrefSheet(d, &error)) << error;
    ASSERT_TRUE(WriteKitNameTables(d, &error)) << error;
    ASSERT_TRUE(WriteKitSounds(d, &error)) << error;
    ASSERT_TRUE(WriteKitCycleFile(d, &error)) << error;
    ASSERT_TRUE(WriteKitQuotations(d, &error)) << error;
    ASSERT_TRUE(WriteKitEquipmentPictures(d, &error)) << error;
    ASSERT_TRUE(WriteKitBattleTexts(d, &error)) << error;
  }
  static void TearDownTestSuite() {
    delete dir_;
    // Cleared so that no dangling pointer is left, and a repeated run of the suite starts from
    // null again.
    dir_ = nullptr;
  }
  void SetUp() override {
    // The old root has to be read before it is replaced, or TearDown would have nothing to restore
    // and later tests in the same process would keep looking in this directory.
    previous_root_ = files::GameRoot();
    files::SetGameRoot(dir_->path());
  }
  void TearDown() override { files::SetGameRoot(previous_root_); }

  // The file the game finds for the name, read whole; empty when there is none.
  static std::vector<std::uint8_t> Found(const std::string& name) {
    // The name goes in exactly as the test spells it, with its own case and separators, so the
    // lookup's tolerance is tested along with the file's presence.
    const std::filesystem::path path = files::Resolve(name);
    // A missing file and a file of no bytes both come back as an empty vector, so one empty()
    // check in the tests catches either.
    if (!files::FileExists(path)) return {};
    return test_support::ReadBytes(path);
  }

  // Static because gtest builds a new fixture object for each test, while the written files must
  // last for the whole suite.
  static test_support::TempDir* dir_;
  std::filesystem::path previous_root_;
};

test_support::TempDir* KitInventory::dir_ = nullptr;

// Every sheet the screens open, with the frames they draw or make buttons of (a button at f uses
// f .. f + 4; the last frame named for each button sheet is checked with its states).
TEST_F(KitInventory, EverySheetTheScreensOpenHasTheFramesTheyDraw) {
  struct SheetUse {
    const char* name;
    // Order matters: the last number is the one whose button states are checked, and the list must
    // not be empty because back() is called on it.
    std::vector<int> frames;
  };
  const SheetUse uses[] = {
      {"Game Data\\Graphics\\mouse.shp", {0}},
      {"Game Data\\Graphics\\mbmuz.shp", {0}},
      {"Game Data\\Graphics\\pzbut.shp", {0}},
      {"game data/graphics/menubut1.shp", {0, 5, 10, 15, 20, 40}},
      {"game data/graphics/menubut2.shp", {0}},
      {"game data/graphics/menubut3.shp", {10, 15, 20, 25, 30, 35, 40, 45}},
      {"game data/graphics/actmenu.shp", {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 12}},
      {"game data/graphics/Battle.shp",
       {0,   1,   5,   6,   7,   8,   13,  98,  143, 228, 233, 248, 253,
        258, 263, 268, 274, 275, 280, 285, 286, 287, 289, 290, 292, 738}},
      {"game data/graphics/newbut.shp",
       {185, 200, 205, 210, 220, 230, 240, 245, 260, 275,  280,  285,  290, 295, 300,
        305, 310, 315, 350, 435, 440, 445, 450, 455, 460,  465,  470,  485, 505, 525,
        530, 535, 540, 545, 550, 555, 560, 615, 620, 635,  650,  700,  720, 765, 795,
        825, 830, 850, 875, 900, 905, 910, 926, 931, 1026, 1031, 1071, 1076}},
      {"game data/graphics/batbut.shp", {0, 40}},
      {"game data/graphics/pref.shp", {0, 1, 2, 3, 4, 9, 14, 18, 21}},
      {"game data/graphics/qoropen.shp", {0}},
      {"game data/graphics/Background.shp", {0}},
  };
  for (const SheetUse& use : uses) {
    SCOPED_TRACE(use.name);
    const std::vector<std::uint8_t> sheet = Found(use.name);
    // Stops the whole test at the first sheet that isn't found, since there are no frames to
    // measure; a bad frame below is only recorded and the loop goes on.
    ASSERT_FALSE(sheet.empty());
    for (int f : use.frames) {
      EXPECT_NE(gfx8::FrameSize(sheet, f), 0u) << "frame " << f;
    }
    const int last = use.frames.back();
    // The actmenu frames are single pictures, not buttons with states: its list runs 3, 4, 5 and
    // so on. The search is case-sensitive and relies on the lower-case spelling in the table.
    const bool button = std::string(use.name).find("actmenu") == std::string::npos;
    // Sheets with one listed frame are skipped as plain pictures. For menubut1 the last frame is
    // 40, so frames 41 to 44 must exist as well.
    for (int s = 1; s < 5 && button && use.frames.size() > 1; ++s) {
      EXPECT_NE(gfx8::FrameSize(sheet, last + s), 0u) << "state " << s << " of " << last;
    }
  }
  // The full-screen backgrounds, by the names the screens use.
  for (const char* name :
       {"BIGLCD.SHP", "biglcd.shp", "BIGLCD2.SHP", "BIGLCD2.Shp", "biglcd2.shp", "BIGLCD3.shp",
        "BIGLCD4.SHP", "BIGLCD5.Shp", "BIGLCD6.SHP", "BIGLCD7.SHP", "biglcd7.shp", "BIGLCD8.SHP",
        "BIGLCD8B.SHP", "BIGLCD9.SHP", "BIGLCD10.SHP", "biglcd11.shp", "BIGLCD12.SHP"}) {
    // Several names differ only in case, such as BIGLCD.SHP and biglcd.shp; each spelling is
    // looked up separately and must find a file.
    const std::vector<std::uint8_t> sheet = Found(std::string("game data/graphics/") + name);
    ASSERT_FALSE(sheet.empty()) << name;
    // FrameSize packs both dimensions into one number, 640 in the high 16 bits and 480 in the low
    // 16, so a single comparison checks both: 640 * 65536 + 480 = 41943520.
    EXPECT_EQ(gfx8::FrameSize(sheet, 0), (640u << 16) | 480u) << name;
  }
}

TEST_F(KitInventory, PicturesFontsAndPaletteRead) {
  for (const char* font :
       {"font1", "font2", "vtfont1", "vtfont4", "vtfont6", "vtfont7", "vtfont8", "vtfont9"}) {
    EXPECT_FALSE(Found(std::string("game data/fonts/") + font + ".dat").empty()) << font;
  }
  const gfx8::LbmReadResult palette =
      gfx8::ReadLbm(Found("Game Data/Pictures/Interface/palette.lbm"));
  ASSERT_TRUE(palette.ok());
  EXPECT_EQ(palette.picture.paletteEntries, 256);
  std::vector<int> numbers = {1, 11211, 11485};
  // Adds the consecutive run of unit type pictures, from kFirstUnitTypePicture up to but not
  // including kFirstUnitTypePicture + kUnitTypePictureCount.
  for (int k = 0; k < kUnitTypePictureCount; ++k) numbers.push_back(kFirstUnitTypePicture + k);
  for (int number : numbers) {
    char name[64];
    // Pads the number with zeros to five digits: 1 gives pm00001.lbm and 11211 gives pm11211.lbm.
    std::snprintf(name, sizeof name, "game data/pictures/pm%5.5d.lbm", number);
    const gfx8::LbmReadResult pm = gfx8::ReadLbm(Found(name));
    ASSERT_TRUE(pm.ok()) << name;
    EXPECT_EQ(pm.picture.width, kEquipmentPictureWidth) << name;
    EXPECT_EQ(pm.picture.height, kEquipmentPictureHeight) << name;
  }
  // These names begin with a separator, yet must be found under the game root and not at the root
  // of the drive.
  for (const char* name : {"\\game data\\pictures\\interface\\Gunsight.cur",
                           "\\game data\\pictures\\interface\\arrow.cur",
                           "\\game data\\pictures\\interface\\hourglass.cur",
                           "\\game data\\pictures\\interface\\small.ico"}) {
    EXPECT_FALSE(Found(name).empty()) << name;
  }
}

// The texts the pager shows: help topics, results, special battles, closing quotes, names and
// ranks; none empty.
TEST_F(KitInventory, EveryTextThePagerShowsIsThere) {
  std::vector<std::string> names;
  char name[64];
  for (int topic = 0; topic <= 5; ++topic) {
    // Three digits with leading zeros, so the topics run from help000.txt to help005.txt.
    std::snprintf(name, sizeof name, "game data/text/help%.3d.txt", topic);
    names.push_back(name);
  }
  for (const char* result : {"scendd", "scenmd", "scendrw", "scenmv", "scendv"}) {
    names.push_back(std::string("scenarios/") + result + ".txt");
  }
  for (int kind : {1, 2, 3, 4, 5, 6, 7, 8, 9, 99}) {
    std::snprintf(name, sizeof name, "scenarios\\spec%.2d.txt", kind);
    names.push_back(name);
  }
  for (int q : {1, 50, 100}) {
    // No padding here, unlike the other numbered texts: endquote1.txt, endquote50.txt,
    // endquote100.txt. The first, a middle and the highest number stand for the series.
    std::snprintf(name, sizeof name, "game data/text/endquote%d.txt", q);
    names.push_back(name);
  }
  for (int j : {0, 12, 99}) {
    std::snprintf(name, sizeof name, "game data\\names\\ldr%02d.dat", j);
    names.push_back(name);
  }
  for (int j : {0, 12, 98}) {
    std::snprintf(name, sizeof name, "game data\\ranks\\rnk%02d.dat", j);
    names.push_back(name);
  }
  for (const std::string& n : names) {
    const std::vector<std::uint8_t> text = Found(n);
    // A missing file has size 0 and fails here too; a text needs at least 11 bytes to pass.
    EXPECT_GT(text.size(), 10u) << n;
  }
  for (const char* folder :
       {"saved games", "scenarios", "maps", "campaigns", "Tournaments", "PBEM Games"}) {
    // Goes straight to the directory without files::Resolve, so on a case-sensitive file system
    // the folders must be spelled exactly like this.
    EXPECT_TRUE(std::filesystem::is_directory(dir_->path() / folder)) << folder;
  }
}

// The settings and lists: every effect the battle plays names a file that is there.
TEST_F(KitInventory, SettingsAndSoundListsRead) {
  const profile::ProfileFile sounds =
      profile::ProfileFile::Load(files::Resolve("\\game data\\sounds\\SOUNDS.INI"));
  for (int n : {1,   2,   4,   5,   6,   7,   8,   9,   10,  17,  21,  22,  23,  24,  25,
                28,  29,  31,  33,  34,  36,  38,  47,  51,  52,  53,  61,  62,  63,  64,
                65,  66,  71,  72,  73,  74,  80,  81,  82,  83,  84,  100, 101, 133, 200,
                201, 202, 203, 206, 208, 209, 210, 211, 212, 213, 221, 222, 232, 255}) {
    char key[16];
    // Keys have three digits: 1 becomes sound001 and 255 stays sound255.
    std::snprintf(key, sizeof key, "sound%3.3d", n);
    // The fallback text marks a key that isn't in the list, so a missing entry is reported as such
    // and not as a missing sound file.
    const std::string file = sounds.GetString("soundeffects", key, "NONEFOUND");
    ASSERT_NE(file, "NONEFOUND") << key;
    EXPECT_FALSE(Found("game data/sounds/" + file).empty()) << key << " " << file;
  }
  EXPECT_FALSE(Found("\\game data\\BRIXGAME.INI").empty());
  EXPECT_FALSE(Found("game data\\cycle.dat").empty());
  EXPECT_FALSE(Found("varnokk/VnQor.ini").empty());
}

}  // namespace
