// The CAMPAIGN SUMMARY screens of the campaigns against the computer and of PBEM campaigns.
#include <algorithm>

#include "game/campaign/campaign_flows.hpp"
#include "game/campaign/campaign_state.hpp"
#include "game/data/battle_regions.hpp"
#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/random.hpp"
#include "game/data/setup_state.hpp"
#include "game/data/text_output.hpp"
#include "game/data/user_campaign.hpp"
#include "game/flow/battle_scoring.hpp"
#include "game/forces/encyclopaedia.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/shell/briefings.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/startup.hpp"
#include "platform/clock/clock.hpp"
#include "platform/gfx8/buffers.hpp"
#include "platform/sal/sal.hpp"

namespace {

// Draws the campaign summary and waits until the player leaves it. The two public entry points run
// the same screen routine and hand it the function that prints their texts, so layout, pictures,
// animation and input loop exist once. Those texts come from shared state: the battle header's
// tallies, last results and date, and for a user campaign also the money left. When the screen has
// closed, the entry point resets the globals describing the last battle's terrain, so call it only
// once that battle needs them no more.
constexpr int kContinueId = 1;

// Changes the shared text colour table, so the colour stays in force for later prints until the
// next call.
void Ink(int colour) {
  gTextColours[0][kTextInkEntry] = static_cast<std::uint8_t>(colour);
}

void PrintDate(int x, int y) {
  const int month = gScenario.BattleMonth, year = gScenario.BattleYear;
  // The year counts from 1900: 99 prints as 1999, while 126 has 100 taken off and prints as 2026.
  if (year > 99) {
    PrintAt(x, y, "Date: %d/20%.2d\n", month, year - 100);
  } else {
    PrintAt(x, y, "Date: %d/19%.2d\n", month, year);
  }
}

// The PBEM campaign score of a player from his own tallies.
int PbemScore(int side) {
  int score = 0;
  // The weights run from 1 to 5, so even a decisive defeat earns a point: one decisive defeat, two
  // draws and one decisive victory give 1 + 6 + 5 = 12.
  for (int level = -2; level <= 2; ++level) score += (level + 3) * campaign::Tally(level, side);
  return score;
}

const char* UserCampaignVerdict(std::uint16_t score) {
  // The four levels must ascend, because the first one above the score decides. A score equal to a
  // level already belongs to the better verdict.
  const std::uint16_t* levels = gUserCampaign.VictoryLevel;
  if (score < levels[0]) return "Decisively beaten";
  if (score < levels[1]) return "Marginally beaten";
  if (score < levels[2]) return "A draw";
  if (score < levels[3]) return "Marginal win";
  return "Decisive victory";
}

// What differs between the two summaries: the texts, drawn by the caller on the common screen.
void DrawCampaignTexts(bool final) {
  // The score of the campaign against the computer.
  std::int32_t score =
      3 * campaign::Tally(2, 0) + 2 * campaign::Tally(1, 0) + campaign::Tally(0, 0);
  // Testing the divisor first keeps a campaign without a bonus from dividing by zero. With 5000
  // points left and a divisor of 250, the bonus is 20.
  if (gCampNum == kCampaignUser && gUserCampaign.BonusDivisor > 0) {
    // The limit is written back to gUserCampaign, not just applied to this sum.
    gUserCampaign.BonusDivisor = std::min<std::uint16_t>(gUserCampaign.BonusDivisor, 9999);
    score += gMoney / gUserCampaign.BonusDivisor;
  }
  // The printed score and the verdict below both use this 16-bit value, so they agree.
  const auto score16 = static_cast<std::uint16_t>(score);
  Ink(13);
  if (final) {
    Ink(14);
    PrintAt(237, 95, "THE CAMPAIGN IS FINISHED !!");
    PrintAt(259, 105, "Here is your final score:");
    Ink(13);
  } else {
    PrintAt(268, 95, "CAMPAIGN SUMMARY\n");
    PrintDate(288, 105);
  }
  static constexpr const char* kLabels[5] = {"Decisive Defeats", "Marginal Defeats",
                                             "Drawn Battles", "Marginal Victories",
                                             "Decisive Victories"};
  for (int level = -2; level <= 2; ++level) {
    // Levels -2 to 2 land on rows 144 to 184, which puts "Battles Fought" at 194 directly beneath
    // them.
    const int y = 144 + 10 * (level + 2);
    PrintAt(230, y, "%s", kLabels[level + 2]);
    PrintAt(400, y, "%d", campaign::Tally(level, 0));
  }
  PrintAt(230, 194, "Battles Fought");
  PrintAt(400, 194, "%d", campaign::BattlesFought());
  PrintAt(230, 245, "Campaign Score");
  PrintAt(350, 245, "%d", static_cast<int>(score16));
  PrintAt(230, 255, "Last Result:");
  PrintAt(330, 255, "%s", BattleResultName(campaign::Result(0)));
  if (final && gCampNum == kCampaignUser) {
    PrintAt(230, 265, "Campaign Result");
    PrintAt(330, 265, "%s", UserCampaignVerdict(score16));
  }
}

void DrawPbemTexts(bool final) {
  Ink(13);
  if (final) {
    PrintAt(250, 95, "THE PBEM CAMPAIGN IS FINISHED !!");
    PrintAt(259, 105, "Here is your final score:");
  } else {
    PrintAt(268, 95, "PBEM CAMPAIGN SUMMARY");
    PrintDate(288, 105);
  }
  static constexpr const char* kLabels[5] = {"Decisive Defeats (P1/P2)", "Marginal Defeats",
                                             "Drawn Battles", "Marginal Victories",
                                             "Decisive Victories"};
  for (int level = -2; level <= 2; ++level) {
    const int y = 144 + 10 * (level + 2);
    PrintAt(230, y, "%s", kLabels[level + 2]);
    // Side 0 is player 1 and stands before the slash, as the first label announces.
    PrintAt(390, y, "%d / %d", campaign::Tally(level, 0), campaign::Tally(level, 1));
  }
  PrintAt(230, 194, "Battles Fought");
  PrintAt(390, 194, "%d", campaign::BattlesFought());
  // Each score counts the player's own results, so the two are computed separately and not as
  // mirror images.
  const auto p1 = static_cast<std::uint16_t>(PbemScore(0));
  const auto p2 = static_cast<std::uint16_t>(PbemScore(1));
  PrintAt(230, 245, "Campaign Score  [P1] :");
  PrintAt(390, 245, "%d", static_cast<int>(p1));
  PrintAt(230, 255, "Campaign Score  [P2] :");
  PrintAt(390, 255, "%d", static_cast<int>(p2));
  PrintAt(230, 265, "Last Result [P1] :");
  PrintAt(330, 265, "%s", BattleResultName(campaign::Result(0)));
  PrintAt(230, 275, "Last Result [P2] :");
  PrintAt(330, 275, "%s", BattleResultName(campaign::Result(1)));
  if (final) {
    PrintAt(230, 285, "Campaign Result");
    PrintAt(340, 285, "%s",
            p1 < p2 ? "- Player 2 Wins!" : (p1 == p2 ? "- A draw" : "- Player 1 Wins!"));
  }
}

// Two columns of three pictures, each column a random row of the picture table.
void DrawPictureColumns(std::int32_t cx, std::int32_t cy) {
  for (const int x : {50, 430}) {
    // The row is drawn anew for each column, so both sides of the screen can show the same three
    // pictures.
    const auto& row = gSortScreenPictures[static_cast<std::size_t>(RandomBelow(kSortPictureRows))];
    for (int i = 0; i < 3; ++i)
      ShowPictureAt(row[static_cast<std::size_t>(i)], cx + x, cy + 95 + 100 * i);
  }
}

void RunSummaryScreen(bool final, void (*drawTexts)(bool)) {
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);
  CloseMenu(&gScreenMenu);
  OpenMenu(&gScreenMenu);
  // Nothing of the screen before shows through the background.
  gfx8::Fill(gPane[kPaneScreen], 0);
  DrawBackgroundShape("biglcd11.shp");
  UseScreenShapeFile("battle.shp");
  ClearButtonHelp();
  // Pane, background and font are globals that the print calls don't take as arguments, so they
  // must be set before drawTexts runs.
  gCurPane = kPaneScreen;
  gTextBackground = -1;
  SetFont(gStdFont);
  drawTexts(final);
  Ink(10);
  const int picture = PickBriefingPicture(0);
  // A zero overlay means that no animation is open; the loop and the clean-up below both depend on
  // that.
  std::int32_t overlay = OpenScreenAnimation(picture, 0, 0, 164, 76);
  SetMainTextPane(cx + 66, cy + 4, cx + 572, cy + 20);
  gCurPane = kPaneScreen;
  InitMenu(&gScreenMenu, 124, 378, 0, "");
  // The standard screen button: frame 5 of the set-up sheet is a mission picture.
  AddShapeTextButton(&gScreenMenu, kContinueId, 270, 400, gMenuBut1, 5, "CONTINUE");
  SetButtonHelp(kContinueId, "Press this button to continue");
  DrawPictureColumns(cx, cy);
  UpdateScreenWith(kPaneScreen);
  for (;;) {
    sal::SalPumpStep();
    sal::SalIdle(5);
    int id = -1;
    // While the animation is open, its own poll supplies the input. It receives the address of
    // overlay, so once it sets that to 0 the loop turns to the menu poll and hover help.
    if (overlay != 0) {
      id = PollScreenAnimation(picture, &overlay);
      if (id == 0) id = -1;
    } else {
      id = PollMenuInput(1);
      UpdateHoverHelp(0, 0);
    }
    // A positive id ends the screen without a check for which button it was, since Continue is the
    // only one added. The platform test lets the loop end when no more input can come.
    if (id > 0 || !sal::SalIsUp()) break;
    PresentScreen();
  }
  if (overlay != 0) CloseScreenAnimation();
  CloseMenu(&gScreenMenu);
}

// Leaving a summary: the water, the place and the map requests of the battle just fought do not
// carry over into the next one.
void ForgetBattleWaterAndPlace() {
  gWideRiver = 0;
  gBeach = 0;
  // The reset value is -1 here, not 0; the generated campaign puts in 0 itself when it sets up its
  // next battle.
  gSettlementSize = -1;
  gRiverCrossingRequest = 0;
  gClimateCode = 0;
  gBeachLandingRequest = 0;
}

}  // namespace

void ShowCampaignSummary(int final) {
  RunSummaryScreen(final != 0, DrawCampaignTexts);
  ForgetBattleWaterAndPlace();
}

void ShowPbemCampaignSummary(int final) {
  RunSummaryScreen(final != 0, DrawPbemTexts);
  ForgetBattleWaterAndPlace();
}
