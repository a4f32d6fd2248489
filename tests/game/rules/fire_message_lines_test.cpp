// The lines the fire code prints on the message bar and the fire panel, read on the presented
// frames as the player reads them: a line printed where another was takes its place whole, and
// the lines it does not touch stay. Each case's last frame is compared with a frame that shows
// only the lines the player should be reading, printed on a freshly cleared bar.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/map_scene.hpp"
#include "game/data/oob_cache.hpp"
#include "game/rules/shot_display.hpp"
#include "game/shell/battle_messages.hpp"
#include "game/shell/battle_screen_hooks.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/waits.hpp"
#include "platform/gfx8/buffers.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

struct Line {
  int x, y;
  std::string text;
};

class FireMessageLines : public ::testing::Test {
 protected:
  // The kit's files are written once for the suite: the map files take a while.
  static void SetUpTestSuite() {
    dir_ = new test_support::TempDir;
    std::string error;
    started_ = map_scene::StartGraphics(dir_->path(), 800, 600, &error);
    if (!started_) std::fprintf(stderr, "%s\n", error.c_str());
  }
  static void TearDownTestSuite() {
    if (started_) map_scene::StopGraphics();
    delete dir_;
    dir_ = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(started_);
    gDelaysEnabled = 0;
    InstallBattleScreenHooks();
    gfx8::SetPresentHook([this](const gfx8::BufferView& view) {
      if (view.pixels == nullptr) return;
      width_ = view.width;
      last_.assign(view.pixels, view.pixels + static_cast<std::size_t>(view.width) * view.height);
    });
  }
  void TearDown() override {
    gfx8::SetPresentHook({});
    RemoveBattleScreenHooks();
  }

  // The pixels of the pane in the last frame presented.
  std::vector<std::uint8_t> PaneInLastFrame(int pane) const {
    const ScreenAreaRec r = gPaneRect[pane];
    std::vector<std::uint8_t> pixels;
    for (int y = r.y0; y < r.y1; ++y) {
      for (int x = r.x0; x < r.x1; ++x) {
        pixels.push_back(last_[static_cast<std::size_t>(y) * width_ + x]);
      }
    }
    return pixels;
  }

  std::vector<std::uint8_t> MessageBarAfter(const std::vector<Line>& lines) {
    ClearBattleMessages();
    for (const Line& line : lines) ShowBattleMessage(line.x, line.y, line.text);
    return PaneInLastFrame(kPaneMessage);
  }

  static inline test_support::TempDir* dir_ = nullptr;
  static inline bool started_ = false;
  int width_ = 0;
  std::vector<std::uint8_t> last_;
};

TEST_F(FireMessageLines, ALineTakesThePlaceOfTheLinesItTouches) {
  struct Case {
    const char* what;
    std::vector<Line> printed;
    std::vector<Line> read;
  };
  // The line one pixel below the firing line reaches the range line only in a font taller than
  // the nine pixels between them.
  const bool reaches_range_line = FontLineHeightOf(gCurFont) > 9;
  const std::vector<Case> cases = {
      {"a shorter line over the firing line",
       {{18, 4, "Leopard firing at Rifles"},
        {18, 14, "range 250 metres\n\n"},
        {18, 4, "Rifles hits the deck"}},
       {{18, 14, "range 250 metres\n\n"}, {18, 4, "Rifles hits the deck"}}},
      {"a line one pixel lower than the firing line",
       {{18, 4, "Leopard firing at Rifles"},
        {18, 14, "range 250 metres\n\n"},
        {18, 5, "Rifles takes cover"}},
       reaches_range_line
           ? std::vector<Line>{{18, 5, "Rifles takes cover"}}
           : std::vector<Line>{{18, 14, "range 250 metres\n\n"}, {18, 5, "Rifles takes cover"}}},
      {"a line across two others",
       {{18, 4, "Leopard firing at Rifles"},
        {18, 14, "range 250 metres\n\n"},
        {18, 24, "ATGM LAUNCH : Milan"},
        {16, 16, "Rifles evading missile"}},
       {{18, 4, "Leopard firing at Rifles"}, {16, 16, "Rifles evading missile"}}},
      {"the hit line and its result over the firing and range lines of a vehicle shot",
       {{18, 4, "Leopard firing at T-72"},
        {18, 14, "range 1200 metres\n\n"},
        {280, 14, "Pen 20 Arm 34 @ 30 degrees"},
        {12, 4, "Turret hit by 105mm L7 using AP ammo "},
        {12, 14, "No Effect"}},
       {{280, 14, "Pen 20 Arm 34 @ 30 degrees"},
        {12, 4, "Turret hit by 105mm L7 using AP ammo "},
        {12, 14, "No Effect"}}},
      {"casualties two pixels below the destruction line",
       {{18, 4, "Leopard firing at Rifles"},
        {300, 22, " Rifles DESTROYED    "},
        {300, 24, " 2 men are CASUALTIES  (3)   "}},
       {{18, 4, "Leopard firing at Rifles"}, {300, 24, " 2 men are CASUALTIES  (3)   "}}},
      {"lines apart from each other all stay",
       {{18, 4, "Leopard firing at Rifles"},
        {18, 14, "range 250 metres\n\n"},
        {300, 24, " 1 CASUALTY  (1)    "}},
       {{18, 4, "Leopard firing at Rifles"},
        {18, 14, "range 250 metres\n\n"},
        {300, 24, " 1 CASUALTY  (1)    "}}},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> seen = MessageBarAfter(c.printed);
    const std::vector<std::uint8_t> expected = MessageBarAfter(c.read);
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(seen == expected) << c.what;
  }
}

TEST_F(FireMessageLines, TheHitChancePrintedAgainReplacesTheFormerOne) {
  WeaponCacheRec gun{};
  std::snprintf(gun.Name, sizeof gun.Name, "105mm L7");
  gun.Range = 40;
  ShowFiringPanel(gun);
  ShowHitChance(45, false);
  ShowHitChance(5, false);
  const std::vector<std::uint8_t> seen = PaneInLastFrame(kPaneTopLine);
  ShowFiringPanel(gun);
  ShowHitChance(5, false);
  const std::vector<std::uint8_t> expected = PaneInLastFrame(kPaneTopLine);
  ASSERT_FALSE(expected.empty());
  EXPECT_TRUE(seen == expected);
  // The panel keeps its own colour behind the lines: ink 1 on colour 14 and nothing else.
  int ink = 0;
  for (std::uint8_t p : seen) {
    EXPECT_TRUE(p == 14 || p == 1) << int(p);
    ink += p == 1 ? 1 : 0;
  }
  EXPECT_GT(ink, 20);
}

}  // namespace
