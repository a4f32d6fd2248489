// The CAMPAIGN SUMMARY screens on the kit's own sheets and pictures, left by their CONTINUE
// button; each press writes the screen as it stands to a picture for a person to look at.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "datakit/battle_sheet.hpp"
#include "datakit/equipment_pictures.hpp"
#include "datakit/fonts.hpp"
#include "datakit/interface_shapes.hpp"
#include "datakit/menu_screens.hpp"
#include "datakit/palette_file.hpp"
#include "game/campaign/campaign_flows.hpp"
#include "game/campaign/campaign_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/waits.hpp"
#include "game/shell/window_proc.hpp"
#include "platform/clock/clock.hpp"
#include "platform/files/files.hpp"
#include "platform/gfx8/palette_entries.hpp"
#include "platform/gfx8/shape_frames.hpp"
#include "platform/sal/sal.hpp"
#include "tests/game/campaign/kit_screen_fixture.hpp"
#include "tests/shell/toolkit_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// What the pressed CONTINUE button was drawn with.
struct Pressed {
  bool seen = false;
  const std::uint8_t* sheet = nullptr;
  int frame = -1;
};

class CampaignSummaryScreen : public kit_screen::KitScreenTest {
 protected:
  static void SetUpTestSuite() { WriteKit(WriteKitEquipmentPictures); }
  static void TearDownTestSuite() { ForgetKit(); }

  void SetUp() override {
    StartScreen("campaign summary");
    ASSERT_FALSE(HasFatalFailure());
    UseKitPalette();
    gScenario = ScenarioRec{};
    gScenario.BattleMonth = 6;
    gScenario.BattleYear = 105;
    campaign::ClearTallies();
    campaign::SetTally(2, 0, 2);
    campaign::SetTally(1, 0, 1);
    campaign::SetTally(0, 0, 1);
    campaign::SetTally(-2, 0, 1);
    campaign::SetBattlesFought(5);
    campaign::SetResult(0, 1);
    gCampNum = kCampaignGenerated;
    pressed_ = Pressed{};
  }
  void TearDown() override {
    gPressHook = nullptr;
    gCampNum = 0;
    StopScreen();
  }

  // Notes what the pressed button was drawn with and writes the screen as a picture.
  static void OnPress() {
    if (const ButtonRec* b = FindButton(&gScreenMenu, pressed_id_); b != nullptr) {
      pressed_ = {true, b->shape.data(), b->frame[0]};
    }
    list_places_.clear();
    for (int id : {1, 7, 2, 3, 4, 5, 6}) {
      if (const ButtonRec* b = FindButton(&gScreenMenu, id); b != nullptr) {
        list_places_.push_back({b->x0, b->y0, b->x1});
      }
    }
    std::string error;
    EXPECT_TRUE(WriteScreenPng(picture_path_, &error)) << error;
  }

  // Runs `show` with a click in the middle of the button `id` placed at (x, y) on the standard
  // screen button's face (CONTINUE unless told otherwise), writing the picture `name`.
  static void RunWithPicture(void (*show)(int), int final, const char* name, int id = 1,
                             int x = 270, int y = 400) {
    const std::filesystem::path out = CAMPAIGN_SUMMARY_PICTURES_DIR;
    std::filesystem::create_directories(out);
    picture_path_ = (out / name).string();
    const std::uint32_t size = gfx8::FrameSize(gMenuBut1, 5);
    const int w = static_cast<int>(size >> 16), h = static_cast<int>(size & 0xFFFF);
    ASSERT_GT(w, 0);
    std::int32_t cx = 0, cy = 0;
    GetCentringOffsets(&cx, &cy);
    Script({Click(cx + x + w / 2, cy + y + h / 2)});
    pressed_id_ = id;
    gPressHook = OnPress;
    show(final);
    gPressHook = nullptr;
    EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  }

  static inline std::string picture_path_;
  static inline Pressed pressed_;
  static inline int pressed_id_ = 1;
  // Where the long campaign list's names stood when a button was pressed: left, top, right.
  static inline std::vector<std::array<int, 3>> list_places_;
};

// CONTINUE is the standard screen button, not a picture of the set-up sheet, on the summary
// between battles, at the end of a campaign and on the PBEM campaign's summary and message.
TEST_F(CampaignSummaryScreen, ContinueIsTheStandardScreenButton) {
  const struct {
    void (*show)(int);
    int final;
    const char* picture;
  } cases[] = {
      {ShowCampaignSummary, 0, "campaign_summary.png"},
      {ShowCampaignSummary, 1, "campaign_summary_final.png"},
      {ShowPbemCampaignSummary, 0, "pbem_campaign_summary.png"},
      {ShowPbemCampaignMessage, 1, "pbem_campaign_message.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    pressed_ = Pressed{};
    RunWithPicture(c.show, c.final, c.picture);
    EXPECT_TRUE(pressed_.seen);
    EXPECT_EQ(pressed_.sheet, gMenuBut1.data());
    EXPECT_EQ(pressed_.frame, 5);
  }
}

// The long campaign list is left by an EXIT on the standard screen button too, and its seven
// campaign names stand one under another at x 150, inside the screen.
TEST_F(CampaignSummaryScreen, TheLongCampaignListsNamesStandInAColumnAndItsExitIsTheScreenButton) {
  RunWithPicture([](int) { RunLongCampaignList(); }, 0, "long_campaign_list.png", 198, 457, 370);
  EXPECT_TRUE(pressed_.seen);
  EXPECT_EQ(pressed_.sheet, gMenuBut1.data());
  EXPECT_EQ(pressed_.frame, 5);
  const int rows[][2] = {{1, 100}, {7, 115}, {2, 130}, {3, 145}, {4, 160}, {5, 175}, {6, 190}};
  ASSERT_EQ(list_places_.size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i][0]);
    EXPECT_EQ(list_places_[i][0], 150);
    EXPECT_EQ(list_places_[i][1], rows[i][1]);
    EXPECT_LE(list_places_[i][2], 640);
  }
}

}  // namespace
