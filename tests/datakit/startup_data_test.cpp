// The start-up data the kit makes for the game: shape sheets, name tables, sounds, cycle table.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "datakit/battle_sheet.hpp"
#include "datakit/cycle_file.hpp"
#include "datakit/interface_shapes.hpp"
#include "datakit/menu_screens.hpp"
#include "datakit/name_tables.hpp"
#include "datakit/pref_sheet.hpp"
#include "datakit/sound_files.hpp"
#include "game/shell/palette_cycling.hpp"
#include "platform/gfx8/buffers.hpp"
#include "platform/gfx8/shape_frames.hpp"
#include "platform/profile/profile.hpp"
#include "sprites/palette.hpp"
#include "sprites/shp_reader.hpp"
#include "tests/support/bytes_less.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// The kit's sheets are made once for the whole suite: drawing them is the slow part.
class KitSheets : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new test_support::TempDir;
    std::string error;
    ASSERT_TRUE(WriteKitInterfaceShapes(dir_->path(), &error)) << error;
    ASSERT_TRUE(WriteKitMenuScreens(dir_->path(), &error)) << error;
    ASSERT_TRUE(WriteKitBattleSheet(dir_->path(), &error)) << error;
    ASSERT_TRUE(WriteKitPrefSheet(dir_->path(), &error)) << error;
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static std::vector<std::uint8_t> Sheet(const std::string& name) {
    return test_support::ReadBytes(dir_->path() / "game data" / "graphics" / name);
  }

  struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
  };
  // Frame sizes as the sprite library's reader sees them; -1 x -1 for a frame it cannot read.
  static std::vector<Size> Sizes(const std::vector<std::uint8_t>& file) {
    std::vector<Size> sizes;
    sprites::ShpIndexResult index = sprites::ReadShpIndex(file);
    EXPECT_TRUE(index.ok());
    for (const sprites::ShpIndexEntry& e : index.index.entries) {
      sprites::ShpImageHeader h{};
      if (sprites::ReadShpImageHeader(file, e.recordOffset, h)) {
        sizes.push_back({h.lastColumn + 1, h.lastRow + 1});
      } else {
        sizes.push_back({-1, -1});
      }
    }
    return sizes;
  }
  // The frame drawn by the game's graphics library on a ground of 255.
  static std::vector<std::uint8_t> Pixels(const std::vector<std::uint8_t>& file, int frame) {
    const std::uint32_t size = gfx8::FrameSize(file, frame);
    const int w = static_cast<int>(size >> 16), h = static_cast<int>(size & 0xffff);
    if (w == 0 || h == 0) return {};
    gfx8::BufferHandle buffer = gfx8::CreateBuffer(w, h);
    gfx8::PaneRec pane{buffer, 0, 0, w - 1, h - 1};
    gfx8::Fill(&pane, 255);
    EXPECT_TRUE(gfx8::DrawFrame(&pane, file, frame, 0, 0));
    gfx8::BufferView view = gfx8::GetBufferView(buffer);
    std::vector<std::uint8_t> pixels(view.pixels, view.pixels + w * h);
    gfx8::DestroyBuffer(buffer);
    return pixels;
  }

  static test_support::TempDir* dir_;
};
test_support::TempDir* KitSheets::dir_ = nullptr;

TEST_F(KitSheets, EverySheetReadsBackAndKeepsToStaticColours) {
  for (const char* name :
       {"mouse.shp", "mbmuz.shp", "pzbut.shp", "menubut1.shp", "menubut2.shp", "menubut3.shp",
        "actmenu.shp", "BIGLCD.SHP", "BIGLCD2.SHP", "BIGLCD5.Shp", "BIGLCD6.SHP", "BIGLCD7.SHP",
        "BIGLCD9.SHP", "BIGLCD12.SHP", "Background.shp", "qoropen.shp", "BATTLE.SHP", "pref.shp",
        "newbut.shp"}) {
    SCOPED_TRACE(name);
    std::vector<std::uint8_t> file = Sheet(name);
    ASSERT_FALSE(file.empty());
    std::vector<Size> sizes = Sizes(file);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(gfx8::FrameCount(file), static_cast<int>(sizes.size()));
    bool drawsSomething = false;
    for (int f = 0; f < static_cast<int>(sizes.size()); ++f) {
      ASSERT_GT(sizes[static_cast<std::size_t>(f)].width, 0) << "frame " << f;
      for (std::uint8_t p : Pixels(file, f)) {
        if (p == 255) continue;
        drawsSomething = true;
        // The cycled colours would make the interface shimmer on the map screens.
        ASSERT_FALSE(sprites::IsFlashingColour(p)) << "frame " << f << " colour " << int{p};
      }
    }
    EXPECT_TRUE(drawsSomething);
  }
}

TEST_F(KitSheets, ThePhaseMenusTitleLineCrossesOnlyTheScreen) {
  // The turn, deployment and security menus print their title centred in x 200..439 at y 60..70
  // on this background: the band holds only the colours of the screen beside it.
  const std::vector<std::uint8_t> sheet = Sheet("BIGLCD2.SHP");
  ASSERT_EQ(Sizes(sheet).at(0), (Size{640, 480}));
  const std::vector<std::uint8_t> pixels = Pixels(sheet, 0);
  auto colours = [&](int x0, int x1) {
    std::set<int> seen;
    for (int y = 56; y <= 74; ++y) {
      for (int x = x0; x <= x1; ++x) seen.insert(pixels[static_cast<std::size_t>(y * 640 + x)]);
    }
    return seen;
  };
  const std::set<int> screen = colours(60, 190);
  for (int c : colours(200, 439)) EXPECT_TRUE(screen.count(c) == 1) << "colour " << c;
}

// The picture buttons of the orders, deployment, map view, review, plotting, NLOS, head-
// quarters, build and op-fire panels, of the map edit screen and of the map generator: each
// frame number they use carries its five faces, and no two actions look alike.
TEST_F(KitSheets, EveryMapPanelButtonHasItsOwnPicture) {
  const std::vector<std::uint8_t> file = Sheet("newbut.shp");
  const int frames[] = {200, 205, 210, 220, 230, 235, 240, 245,  250,  255, 260, 265, 275,
                        280, 285, 290, 295, 300, 305, 310, 315,  320,  435, 440, 445, 450,
                        455, 460, 465, 470, 475, 480, 485, 490,  505,  510, 515, 520, 525,
                        530, 535, 540, 545, 550, 555, 615, 635,  680,  700, 720, 725, 730,
                        825, 830, 900, 905, 910, 926, 931, 1026, 1031, 1076};
  std::map<std::vector<std::uint8_t>, int, test_support::BytesLess> seen;
  for (int frame : frames) {
    SCOPED_TRACE(frame);
    for (int state = 0; state < 5; ++state) {
      ASSERT_GT(gfx8::FrameSize(file, frame + state) >> 16, 1u) << "state " << state;
    }
    auto [it, fresh] = seen.emplace(Pixels(file, frame), frame);
    EXPECT_TRUE(fresh) << "looks like frame " << it->second;
  }
}

TEST_F(KitSheets, FramesHaveTheSizesTheScreensPlaceThemAt) {
  struct Expect {
    const char* sheet;
    int frame;
    int width;  // 0: any
    int height;
  };
  const Expect table[] = {
      {"actmenu.shp", 0, 640, 480},
      {"actmenu.shp", 3, 640, 480},
      {"actmenu.shp", 12, 640, 480},
      {"BIGLCD.SHP", 0, 640, 480},
      {"BIGLCD2.SHP", 0, 640, 480},
      {"BIGLCD5.Shp", 0, 640, 480},
      {"BIGLCD6.SHP", 0, 640, 480},
      {"BIGLCD7.SHP", 0, 640, 480},
      {"BIGLCD9.SHP", 0, 640, 480},
      {"BIGLCD12.SHP", 0, 640, 480},
      {"pref.shp", 0, 640, 480},
      {"pref.shp", 1, 71, 29},
      {"pref.shp", 2, 71, 29},
      {"BATTLE.SHP", 6, 70, 28},
      {"BATTLE.SHP", 7, 70, 28},
      {"BATTLE.SHP", 287, 640, 480},
      {"BATTLE.SHP", 263, 20, 20},
      {"BATTLE.SHP", 268, 20, 20},
      {"BATTLE.SHP", 98, 270, 13},
      {"BATTLE.SHP", 233, 100, 13},
      {"BATTLE.SHP", 0, 640, 480},
      {"BATTLE.SHP", 1, 171, 31},
      {"BATTLE.SHP", 5, 171, 31},
      {"BATTLE.SHP", 143, 110, 24},
      {"BATTLE.SHP", 258, 75, 30},
      {"BATTLE.SHP", 274, 30, 18},
      {"BATTLE.SHP", 275, 11, 11},
      {"BATTLE.SHP", 280, 11, 11},
      {"BATTLE.SHP", 285, 45, 23},
      {"BATTLE.SHP", 289, 40, 9},
      {"BATTLE.SHP", 292, 105, 25},
      // The DEPLOY panel's text buttons: at x 18 of the 106-pixel panel, rows 15 apart.
      {"menubut1.shp", 15, 84, 14},
  };
  for (const Expect& e : table) {
    SCOPED_TRACE(std::string(e.sheet) + " frame " + std::to_string(e.frame));
    std::vector<Size> sizes = Sizes(Sheet(e.sheet));
    ASSERT_LT(e.frame, static_cast<int>(sizes.size()));
    EXPECT_EQ(sizes[static_cast<std::size_t>(e.frame)], (Size{e.width, e.height}));
  }

  // Every flag button the game's flag table names (icon set 1), with one picture per flag code.
  const std::vector<std::uint8_t> battle = Sheet("BATTLE.SHP");
  const std::vector<Size> battleSizes = Sizes(battle);
  std::map<int, std::vector<std::uint8_t>> byCode;
  for (const auto& [frame, code] : KitFlagButtonFrames()) {
    SCOPED_TRACE("flag frame " + std::to_string(frame));
    ASSERT_LT(frame + 4, static_cast<int>(battleSizes.size()));
    EXPECT_EQ(battleSizes[static_cast<std::size_t>(frame)], (Size{40, 26}));
    byCode[code] = Pixels(battle, frame);
  }
  std::set<std::vector<std::uint8_t>, test_support::BytesLess> flags;
  for (const auto& [code, pixels] : byCode) flags.insert(pixels);
  EXPECT_EQ(flags.size(), byCode.size());
  EXPECT_GE(byCode.size(), 120u);

  // Main-menu faces sit 132 apart across and 32 down; rows of the lists 14 apart; the review
  // panel's button fits its 106-pixel panel at x 25; the rebuild screen's buttons at x 88 stay
  // left of its unit rows at x 290, and the encyclopaedia's stand 100 apart.
  const Size qoropen = Sizes(Sheet("qoropen.shp"))[0];
  EXPECT_GE(qoropen.width, 120);
  EXPECT_LE(qoropen.width, 132);
  EXPECT_LE(qoropen.height, 32);
  const std::vector<Size> menubut1 = Sizes(Sheet("menubut1.shp"));
  ASSERT_GE(menubut1.size(), 45u);
  EXPECT_LE(menubut1[5].width, 100);
  EXPECT_LE(menubut1[20].width, 106 - 25);
  // The campaign picture at 50,30 stays left of the text column at 480.
  const Size picture = Sizes(Sheet("BATTLE.SHP"))[286];
  EXPECT_LE(50 + picture.width, 480);
  EXPECT_LE(30 + picture.height, 480);
}

TEST_F(KitSheets, ButtonGroupsShowTheirStates) {
  struct Group {
    const char* sheet;
    int first;
  };
  const Group groups[] = {
      {"qoropen.shp", 0},   {"menubut1.shp", 0}, {"menubut1.shp", 5}, {"menubut1.shp", 20},
      {"menubut1.shp", 40}, {"BATTLE.SHP", 98},  {"BATTLE.SHP", 8},   {"BATTLE.SHP", 13},
      {"BATTLE.SHP", 143},  {"BATTLE.SHP", 233}, {"BATTLE.SHP", 253}, {"BATTLE.SHP", 258},
      {"BATTLE.SHP", 263},  {"BATTLE.SHP", 268}, {"BATTLE.SHP", 275}, {"BATTLE.SHP", 280},
      {"BATTLE.SHP", 738},  {"pref.shp", 4},     {"pref.shp", 9},     {"pref.shp", 21},
      {"menubut2.shp", 0},  {"menubut3.shp", 0}, {"mbmuz.shp", 0},    {"pzbut.shp", 0}};
  for (const Group& g : groups) {
    SCOPED_TRACE(std::string(g.sheet) + " group " + std::to_string(g.first));
    std::vector<std::uint8_t> file = Sheet(g.sheet);
    std::vector<Size> sizes = Sizes(file);
    ASSERT_LE(g.first + 5, static_cast<int>(sizes.size()));
    // One hit rectangle for every state, and the normal, hover and pressed faces differ.
    for (int s = 1; s < 5; ++s) {
      EXPECT_EQ(sizes[static_cast<std::size_t>(g.first + s)],
                sizes[static_cast<std::size_t>(g.first)]);
    }
    std::vector<std::uint8_t> normal = Pixels(file, g.first);
    EXPECT_NE(Pixels(file, g.first + 1), normal);
    EXPECT_NE(Pixels(file, g.first + 2), normal);
    EXPECT_NE(Pixels(file, g.first + 3), Pixels(file, g.first + 2));
  }
}

TEST_F(KitSheets, BackgroundsCoverTheScreenAndTheMapFrameLeavesTheMapOpen) {
  std::set<std::vector<std::uint8_t>, test_support::BytesLess> seen;
  for (const char* name : {"BIGLCD.SHP", "BIGLCD2.SHP", "BIGLCD5.Shp", "BIGLCD6.SHP", "BIGLCD7.SHP",
                           "BIGLCD9.SHP", "BIGLCD12.SHP"}) {
    SCOPED_TRACE(name);
    std::vector<std::uint8_t> pixels = Pixels(Sheet(name), 0);
    ASSERT_EQ(pixels.size(), 640u * 480u);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 255), 0);
    EXPECT_TRUE(seen.insert(pixels).second) << "same picture as another screen";
  }
  std::vector<std::uint8_t> tile = Pixels(Sheet("Background.shp"), 0);
  ASSERT_FALSE(tile.empty());
  EXPECT_EQ(std::count(tile.begin(), tile.end(), 255), 0);

  // The surround (frame 0, drawn over the map during the engineers' and air turns): the map area
  // (pane 0: 0,18 to 534,438) shows through; the side panel, top line and message bar are
  // covered.
  std::vector<std::uint8_t> surround = Pixels(Sheet("actmenu.shp"), 0);
  ASSERT_EQ(surround.size(), 640u * 480u);
  auto at = [](const std::vector<std::uint8_t>& f, int w, int x, int y) {
    return f[static_cast<std::size_t>(y * w + x)];
  };
  for (auto [x, y] : {std::pair{1, 19}, {267, 228}, {532, 436}})
    EXPECT_EQ(at(surround, 640, x, y), 255) << x << "," << y;
  for (auto [x, y] : {std::pair{600, 200}, {200, 8}, {200, 460}})
    EXPECT_NE(at(surround, 640, x, y), 255) << x << "," << y;
  // Frames 1 and 12 are drawn at the side panel's corner, 106 wide or widened to 306: both
  // views are covered whole. Frame 12 is also the review's surround, whose map area the review
  // draws over; its message bar and side panel are covered.
  struct PanelCase {
    int frame, width;
  };
  for (PanelCase c : {PanelCase{1, 306}, PanelCase{12, 640}}) {
    SCOPED_TRACE(c.frame);
    std::vector<std::uint8_t> f = Pixels(Sheet("actmenu.shp"), c.frame);
    ASSERT_EQ(f.size(), static_cast<std::size_t>(c.width) * 480u);
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 306; ++x) ASSERT_NE(at(f, c.width, x, y), 255) << x << "," << y;
    }
  }
  // Kill ribbons (4, 5, 10) and experience badges (6..9): small pictures, each its own.
  std::set<std::vector<std::uint8_t>, test_support::BytesLess> marks;
  for (int f = 4; f <= 10; ++f) {
    std::vector<std::uint8_t> mark = Pixels(Sheet("actmenu.shp"), f);
    EXPECT_GT(mark.size(), 100u) << f;
    EXPECT_LT(mark.size(), 40u * 40u) << f;
    EXPECT_TRUE(marks.insert(mark).second) << f;
  }
  std::vector<std::uint8_t> review = Pixels(Sheet("actmenu.shp"), 12);
  for (auto [x, y] : {std::pair{600, 200}, {400, 8}, {400, 460}})
    EXPECT_NE(at(review, 640, x, y), 255) << x << "," << y;
}

TEST(KitNameTables, LeaderAndRankFilesFitTheGamesSlots) {
  test_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(WriteKitNameTables(dir.path(), &error)) << error;
  std::set<std::string> fileTexts;
  char name[16];
  for (int j = 0; j < 100; ++j) {
    std::snprintf(name, sizeof name, "ldr%2.2d.dat", j);
    SCOPED_TRACE(name);
    const std::string text = test_support::ReadText(dir / "game data/names" / name);
    EXPECT_TRUE(fileTexts.insert(text).second) << "same names as another file";
    std::istringstream lines(text);
    std::set<std::string> names;
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
      // One line reader piece (28 characters) a name and all of it in the 15 kept.
      EXPECT_GE(line.size(), 2u);
      EXPECT_LE(line.size(), 15u) << line;
      for (char c : line) EXPECT_TRUE(c >= 'A' && c <= 'z') << line;
      EXPECT_TRUE(names.insert(line).second) << line << " twice";
    }
    EXPECT_EQ(count, 100);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "game data/names/ldr100.dat"));

  for (int j = 0; j < 99; ++j) {
    std::snprintf(name, sizeof name, "rnk%2.2d.dat", j);
    SCOPED_TRACE(name);
    std::istringstream lines(test_support::ReadText(dir / "game data/ranks" / name));
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
      EXPECT_GE(line.size(), 1u);
      EXPECT_LE(line.size(), 8u) << line;
      // A character outside ' '..'z' would end the rank early.
      for (char c : line) EXPECT_TRUE(c >= ' ' && c <= 'z') << line;
    }
    EXPECT_EQ(count, 11);
  }
  // The U.S. table keeps the game's own ranks.
  EXPECT_EQ(test_support::ReadText(dir / "game data/ranks/rnk12.dat"),
            "Rec\nPvt\nCpl\nSgt\n2Lt\n1Lt\nCpt\nMaj\nLtC\nCol\nGen\n");
}

// The format facts of a WAV file; ok false when its chunks do not hold together.
struct WavFacts {
  bool ok = false;
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::size_t samples = 0;
};
WavFacts ParseWav(const std::vector<std::uint8_t>& b) {
  WavFacts facts;
  auto u32 = [&b](std::size_t at) {
    return static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
                                      (static_cast<std::uint32_t>(b[at + 3]) << 24));
  };
  auto u16 = [&b](std::size_t at) { return b[at] | (b[at + 1] << 8); };
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 12) != "WAVE" || u32(4) + 8 != b.size()) {
    return facts;
  }
  bool haveFormat = false, haveData = false;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id(b.begin() + static_cast<std::ptrdiff_t>(at),
                         b.begin() + static_cast<std::ptrdiff_t>(at + 4));
    const std::size_t size = u32(at + 4);
    if (size > b.size() - at - 8) return facts;
    if (id == "fmt " && size >= 16) {
      facts.format = u16(at + 8);
      facts.channels = u16(at + 10);
      facts.rate = static_cast<int>(u32(at + 12));
      facts.bits = u16(at + 22);
      haveFormat = true;
    } else if (id == "data") {
      facts.samples = size / 2;
      haveData = size % 2 == 0;
    }
    at += 8 + size + (size & 1);
  }
  facts.ok = haveFormat && haveData;
  return facts;
}

TEST(KitSounds, TheSoundListNamesWavFilesThatPlay) {
  test_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(WriteKitSounds(dir.path(), &error)) << error;
  const std::filesystem::path folder = dir / "game data/sounds";
  profile::ProfileFile ini = profile::ProfileFile::Load(folder / "SOUNDS.INI");
  std::map<std::string, WavFacts> files;
  auto check = [&](const char* section, const std::string& key) {
    const std::string value = ini.GetString(section, key, "NONEFOUND");
    if (value == "NONEFOUND") return false;
    SCOPED_TRACE(key + "=" + value);
    if (!files.contains(value)) files[value] = ParseWav(test_support::ReadBytes(folder / value));
    const WavFacts& w = files[value];
    EXPECT_TRUE(w.ok);
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.rate, kKitSoundRate);
    EXPECT_GT(w.samples, 0u);
    EXPECT_LT(w.samples, static_cast<std::size_t>(12 * kKitSoundRate)) << "too long";
    return true;
  };
  char key[16];
  int effects = 0;
  for (int n = 0; n < 256; ++n) {
    std::snprintf(key, sizeof key, "sound%3.3d", n);
    effects += check("soundeffects", key) ? 1 : 0;
  }
  // The click, and the sounds of the commonest shots, blasts and engines.
  for (int n : {255, 2, 4, 9, 21, 25, 31, 33, 34, 36, 61, 65, 71, 133, 202, 203, 209, 212}) {
    std::snprintf(key, sizeof key, "sound%3.3d", n);
    EXPECT_TRUE(ini.HasKey("soundeffects", key)) << key;
  }
  EXPECT_EQ(effects, static_cast<int>(KitSoundEffects().size()));
  for (int n = 0; n <= 9; ++n) {
    std::snprintf(key, sizeof key, "track%2.2d", n);
    EXPECT_EQ(check("soundtracks", key), n >= 1 && n <= 3) << key;
  }
  std::uintmax_t total = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) total += entry.file_size();
  EXPECT_LT(total, 2u * 1024 * 1024);
}

TEST(KitCycleFile, HoldsTheGamesNineBuiltInRows) {
  test_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(WriteKitCycleFile(dir.path(), &error)) << error;
  std::istringstream lines(test_support::ReadText(dir / "game data/cycle.dat"));
  std::size_t row = 0;
  for (std::string line; std::getline(lines, line); ++row) {
    SCOPED_TRACE(line);
    ASSERT_LT(row, kBuiltInCycleRows.size());
    int first = -1, last = -1, length = -1, position = -1;
    ASSERT_EQ(std::sscanf(line.c_str(), "%d %d %d %d", &first, &last, &length, &position), 4);
    const CycleRow& builtIn = kBuiltInCycleRows[row];
    EXPECT_EQ(first, builtIn.first);
    EXPECT_EQ(last, builtIn.last);
    EXPECT_EQ(length, builtIn.length);
    EXPECT_EQ(position, builtIn.position);
  }
  // Every row is written: a short file would copy its last line into the rows after it.
  EXPECT_EQ(row, kBuiltInCycleRows.size());
}

}  // namespace
