/*
 * Each test writes one kind of kit data with the kit's own writers, then reads it back through the
 * readers of the launcher, the editor tables or the graphics and picture libraries, and checks the
 * result. Most write into a fresh temporary folder; the two font layout tests parse the font bytes
 * straight from memory. Order matters where readers use globals: the order-of-battle test must set
 * the folder and nation before it loads, and the configuration test must set the game root before
 * the launcher reads. A failed write or load ends its test at once, since later checks would have
 * nothing to look at.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "datakit/config_files.hpp"
#include "datakit/fonts.hpp"
#include "datakit/launcher_pictures.hpp"
#include "datakit/oob_content.hpp"
#include "datakit/palette_file.hpp"
#include "datakit/quotations.hpp"
#include "launcher/config/game_config.hpp"
#include "oob/oob_file.hpp"
#include "oob/oob_tables.hpp"
#include "platform/files/files.hpp"
#include "platform/gfx8/font.hpp"
#include "platform/gfx8/lbm.hpp"
#include "platform/jpeg/jpeg_image.hpp"
#include "platform/profile/profile.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

TEST(DataKit, EveryNationsOobHoldsWhatTheGameRelies) {
  test_support::TempDir dir;
  // The nation number goes into the written file and comes back as the formation's country and
  // each member unit's nation, so several numbers show that it is not fixed.
  for (int nation : {1, 12, 99}) {
    std::string error;
    ASSERT_TRUE(WriteKitOob(nation, dir.path(), &error)) << error;
    // The loaded tables are globals shared by all passes, so each nation starts from a reset and
    // cannot pass on what the one before it loaded.
    ResetOobState();
    gOobFolder = dir.path().string();
    gLoadedNation = static_cast<std::uint16_t>(nation);
    ASSERT_EQ(LoadNationOob(nation), kOobLoadOk);
    SCOPED_TRACE("nation " + std::to_string(nation));
    EXPECT_EQ(gOobBytesRead, static_cast<std::int32_t>(oob_layout::kFileSize));
    // The headquarters formation, with an HQ unit.
    const TOobFormation& hq = gOobData.formations[1];
    EXPECT_FALSE(hq.name.empty());
    // A member below 1000 is an index into the unit table, so the first slot leads straight to the
    // HQ unit. Class 55 is the one the names file calls "HQ" in the next test.
    EXPECT_EQ(gOobData.units[hq.members[0]].classId, 55);
    EXPECT_EQ(hq.country, nation);
    // The types the game creates itself.
    EXPECT_EQ(gOobData.units[249].classId, 54);
    EXPECT_FALSE(gOobData.units[247].name.empty());
    EXPECT_EQ(gOobData.units[246].crew, 3);
    // Every member of every formation names an entry that exists.
    for (int f = 1; f <= oob_layout::kMaxFormation; ++f) {
      for (std::uint16_t m : gOobData.formations[static_cast<std::size_t>(f)].members) {
        // Zero marks an empty slot and does not end the list, so later slots are still checked.
        if (m == 0) continue;
        // One number range holds two kinds of member: 1 to 999 are units, and from 1000 up the
        // rest after subtracting 1000 is a formation. A member of 1003 is therefore formation 3.
        if (m >= 1000) {
          EXPECT_FALSE(gOobData.formations[m - 1000u].name.empty()) << "formation " << f;
        } else {
          EXPECT_FALSE(gOobData.units[m].name.empty()) << "formation " << f;
          EXPECT_EQ(gOobData.units[m].nation, nation);
        }
      }
    }
    // Every weapon a unit carries exists.
    for (const TOobUnit& u : gOobData.units) {
      for (std::uint8_t w : u.weapons) {
        // Weapon 0 means an unused slot, so it needs no entry in the weapon table.
        if (w != 0) {
          EXPECT_FALSE(gOobData.weapons[w].name.empty()) << u.name;
        }
      }
    }
  }
  ResetOobState();
}

TEST(DataKit, IniFilesReadBackThroughTheirReaders) {
  test_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(WriteKitGameConfig(dir.path(), &error)) << error;
  ASSERT_TRUE(WriteKitUnitEditorIni(dir.path(), &error)) << error;

  LoadOobIniNames(dir / "varnokk/VnQor.ini");
  EXPECT_EQ(GetIniNationName(12), "U.S.Army");
  // Nation 99 has to come back as its own number in text, while 12 and 57 have real names.
  EXPECT_EQ(GetIniNationName(99), "99");
  EXPECT_EQ(GetIniNationName(57), "Bosnia-Herzegovina");
  EXPECT_EQ(GetIniUnitClassName(55), "HQ");

  // The launcher and the game read the shipped file as the factory settings.
  files::SetGameRoot(dir.path());
  game_config::LauncherConfig config =
      game_config::LauncherConfig::Open(dir.path(), game_config::OsKind::kLinux);
  // The values below are looked up only after the pass has succeeded.
  ASSERT_TRUE(config.ReadPass(&error)) << error;
  EXPECT_EQ(config.value(game_config::ConfigKey::kScreenWidth), 800);
  EXPECT_EQ(config.value(game_config::ConfigKey::kVTBPlayer0), 12);
  game_config::GameConfig game =
      game_config::ReadGameConfig(profile::ProfileFile::Load(dir / "game data/BRIXGAME.INI"));
  EXPECT_EQ(game.screen.unit_move_delay, 50);
  // Both readers must agree on the first player, nation 12, which the launcher looks up by key and
  // the game finds in its own structure.
  EXPECT_EQ(game.game.player0, 12);
}

TEST(DataKit, LauncherPicturesAreReadableJpegs) {
  test_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(WriteKitLauncherPictures(dir.path(), &error)) << error;
  for (const char* name : {"MCPPic.jpg", "MCPPic1.jpg", "MCPPic2.jpg", "MCPPic3.jpg"}) {
    std::vector<std::uint8_t> bytes =
        test_support::ReadBytes(dir / "game data/pictures/interface" / name);
    jpeg::RgbImage image;
    ASSERT_TRUE(jpeg::DecodeJpeg(bytes.data(), bytes.size(), image, &error)) << name << error;
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 430);
  }
}

TEST(DataKit, FontsAreReadableAndShareOneBackgroundIndex) {
  test_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(WriteKitFonts(dir.path(), &error)) << error;
  for (const char* name : {"font1.dat", "font2.dat", "vtfont1.dat", "vtfont4.dat", "vtfont6.dat",
                           "vtfont7.dat", "vtfont8.dat", "vtfont9.dat"}) {
    SCOPED_TRACE(name);
    std::vector<std::uint8_t> bytes = test_support::ReadBytes(dir / "game data/fonts" / name);
    gfx8::FontReadResult font = gfx8::ReadFont(bytes);
    ASSERT_TRUE(font.ok());
    EXPECT_EQ(gfx8::FontBackgroundIndex(bytes), kKitFontBackground);
    EXPECT_GE(font.font.lineHeight, 8);
    // Letters and digits have ink and advance; the blank advances without ink.
    for (char c : std::string("AZaz09")) {
      // Glyph tables begin at the blank, character 32, so 'A' (65) is glyph 33.
      const gfx8::FontGlyph& g = font.font.glyphs[static_cast<std::size_t>(c - 32)];
      EXPECT_GT(g.advance, 0) << c;
      // Pixel value 9 is ink; one such pixel is enough to show that the glyph is not blank.
      EXPECT_NE(std::find(g.pixels.begin(), g.pixels.end(), 9), g.pixels.end()) << c;
    }
    EXPECT_GT(gfx8::GlyphAdvance(bytes, ' '), 0);
  }
}

TEST(DataKit, FontsFitTheCellsTheScreensAreLaidOutFor) {
  auto load = [](const char* name) {
    std::vector<std::uint8_t> bytes = KitFontFileBytes(name);
    // The lambda returns a value, so it can only use EXPECT; a failed read is recorded and the
    // caller still gets a font, whose glyph count must be checked before indexing.
    gfx8::FontReadResult read = gfx8::ReadFont(bytes);
    EXPECT_TRUE(read.ok()) << name;
    return read.font;
  };
  auto width = [](const gfx8::FontDesc& font, std::string_view text) {
    int sum = 0;
    for (char c : text) sum += font.glyphs[static_cast<std::size_t>(c - 32)].advance;
    return sum;
  };
  // The advance of 'W' stands for the fixed cell width in all the layout sums.
  auto cell = [](const gfx8::FontDesc& font) { return font.glyphs['W' - 32].advance; };
  struct Case {
    const char* name;
    int max_line;
    int max_cell;
    const char* layout;
  };
  // The limits follow from the layouts: a step of 14 less 6 leaves a line of 8, 9 cells of 10 plus
  // 6 make 96 of the 99 pixels, and 20 cells of 8 make 160 of the 170.
  const Case cases[] = {
      {"font1.dat", 8, 8, "editor rows step 8; 20 cells fill a 170-pixel weapon column"},
      {"vtfont1.dat", 8, 10, "text buttons (line + 6) step 14; 9 cells + 6 fit 99 pixels"},
      {"vtfont4.dat", 9, 10, "text buttons step 15; message bar lines step 10"},
      {"vtfont9.dat", 10, 10, "message bar lines step 10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.layout);
    const gfx8::FontDesc font = load(c.name);
    // Guards the indexing below, which reaches glyph 94 for character 126.
    if (font.glyphs.size() < 96) continue;
    EXPECT_GE(font.lineHeight, 8);
    EXPECT_LE(font.lineHeight, c.max_line);
    EXPECT_LE(cell(font), c.max_cell);
    // Every printable character fits the fixed-width cell it is centred in.
    for (int ch = 32; ch < 127; ++ch) {
      EXPECT_LE(font.glyphs[static_cast<std::size_t>(ch - 32)].advance, cell(font)) << ch;
    }
  }
  const gfx8::FontDesc font1 = load("font1.dat");
  const gfx8::FontDesc title = load("vtfont1.dat");
  if (font1.glyphs.size() < 96 || title.glyphs.size() < 96) return;
  // The weapon list's "%3d. %.15s " entries in three columns 170 pixels apart.
  EXPECT_LE(20 * cell(font1), 170);
  // The unit editor's menu: its title from y 40, 21 bevelled rows and 5 blank lines above the
  // buttons at y 395.
  EXPECT_LE(40 + title.lineHeight + 6 + 21 * (font1.lineHeight + 6) + 5 * font1.lineHeight, 395);
  // On the message bar "  Out of Contact" at x 116 ends before "SHOTS" at x 200.
  for (const char* name : {"vtfont4.dat", "vtfont9.dat"}) {
    const gfx8::FontDesc standard = load(name);
    if (standard.glyphs.size() < 96) continue;
    // The text is 16 characters long and has 84 pixels, so a font of one width can advance by 5
    // pixels at most.
    EXPECT_LE(116 + width(standard, "  Out of Contact"), 200) << name;
  }
}

TEST(DataKit, TheStandardFontIsOfOneWidthAndTheButtonFacesTellTheirLettersApart) {
  auto load = [](const char* name) {
    const std::vector<std::uint8_t> bytes = KitFontFileBytes(name);
    gfx8::FontReadResult read = gfx8::ReadFont(bytes);
    EXPECT_TRUE(read.ok()) << name;
    return read.font;
  };
  const gfx8::FontDesc standard = load("vtfont4.dat");
  // Characters 32 to 126 need 95 glyphs; with fewer the whole test is skipped rather than failed.
  if (standard.glyphs.size() < 95) GTEST_SKIP() << "no typefaces installed";
  // Text buttons print a character to a cell: a word in the standard font reads as a word.
  const int cell = standard.glyphs['W' - 32].advance;
  for (int ch = 32; ch < 127; ++ch) {
    EXPECT_EQ(standard.glyphs[static_cast<std::size_t>(ch - 32)].advance, cell) << char(ch);
  }
  // The ink runs of a glyph's first inked row.
  auto topRuns = [](const gfx8::FontDesc& font, char c) {
    // Pixels are stored row by row, `width` to a row. Rows above the ink count no runs and are
    // passed over; a glyph without ink gives 0.
    const gfx8::FontGlyph& g = font.glyphs[static_cast<std::size_t>(c - 32)];
    for (int y = 0; y < font.lineHeight; ++y) {
      int runs = 0;
      bool inRun = false;
      for (int x = 0; x < g.width; ++x) {
        const bool ink = g.pixels[static_cast<std::size_t>(y * g.width + x)] == 9;
        // A run is counted where ink follows a gap or the row's start: ink at columns 0, 1, 5 and
        // 6 gives 2, an unbroken bar gives 1.
        if (ink && !inRun) ++runs;
        inRun = ink;
      }
      if (runs > 0) return runs;
    }
    return 0;
  };
  for (const char* name : {"vtfont1.dat", "vtfont4.dat"}) {
    SCOPED_TRACE(name);
    const gfx8::FontDesc font = load(name);
    if (font.glyphs.size() < 95) continue;
    // Letters open at the top show two arms there: a Y is not a T, a V not a bar.
    for (char c : std::string("VWXYvwxy")) EXPECT_GE(topRuns(font, c), 2) << c;
    // No two capitals or digits look the same.
    const std::string shown = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (std::size_t i = 0; i < shown.size(); ++i) {
      // Starting after `i` compares each of the 630 pairs of the 36 characters once and never a
      // character with itself.
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        EXPECT_NE(font.glyphs[static_cast<std::size_t>(shown[i] - 32)].pixels,
                  font.glyphs[static_cast<std::size_t>(shown[j] - 32)].pixels)
            << shown[i] << " and " << shown[j];
      }
    }
  }
}

TEST(DataKit, PaletteKeepsTheGamesColourLayout) {
  test_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(WriteKitPalette(dir.path(), &error)) << error;
  std::vector<std::uint8_t> bytes =
      test_support::ReadBytes(dir / "game data/pictures/interface/palette.lbm");
  std::uint8_t rgb[768];
  ASSERT_TRUE(gfx8::GetLbmPalette(bytes, rgb));
  const sprites::Palette& p = KitPalette();
  // Compares the red parts, which lie three bytes apart: entry 10 is at byte 30.
  for (int i = 0; i < 256; ++i) ASSERT_EQ(rgb[3 * i], p[static_cast<std::size_t>(i)].red) << i;
  // 128..223 are darker twins of 16..111 (the cycled colours above them cycle on their own).
  for (int k = 0; k < 96; ++k) {
    const auto& light = p[static_cast<std::size_t>(16 + k)];
    const auto& dark = p[static_cast<std::size_t>(128 + k)];
    // Brightness is taken as the plain sum of the three parts, and equal sums pass, so a black
    // entry may have a black twin.
    EXPECT_LE(dark.red + dark.green + dark.blue, light.red + light.green + light.blue) << k;
  }
}

TEST(DataKit, EveryClosingQuotationExists) {
  test_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(WriteKitQuotations(dir.path(), &error)) << error;
  // Samples both ends and the middle of the run; the number is written without leading zeros. The
  // check after the loop fixes 100 as the last.
  for (int n : {1, 50, 100}) {
    std::string text =
        test_support::ReadText(dir / ("game data/text/endquote" + std::to_string(n) + ".txt"));
    EXPECT_GT(text.size(), 10u) << n;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "game data/text/endquote101.txt"));
}

}  // namespace
