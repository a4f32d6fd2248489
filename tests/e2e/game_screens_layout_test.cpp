// The layout of the game's menus, set-up, deployment, orders, list, report, campaign and editor
// screens at 640 x 480, 800 x 600 and 1024 x 768, opened through the game's own start-up on the
// data kit's fonts with the null system layer and watched as they print (text_layout_recorder): a
// text over another text still on the screen, a text cut off by its pane or outside its panel, and
// a screen that leaves the font, colours, text cursor or pane rectangles changed are faults.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "datakit/sample_battle.hpp"
#include "game/campaign/campaign_flows.hpp"
#include "game/campaign/campaign_setup.hpp"
#include "game/campaign/campaign_state.hpp"
#include "game/campaign/core_rebuild.hpp"
#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/flow/battle_flow.hpp"
#include "game/forces/battle_setup_screen.hpp"
#include "game/forces/region_choice.hpp"
#include "game/forces/scenario_editor.hpp"
#include "game/forces/unit_data_editor.hpp"
#include "game/orders/deployment.hpp"
#include "game/orders/formation_browser.hpp"
#include "game/orders/formation_info.hpp"
#include "game/orders/map_editor/map_edit_screen.hpp"
#include "game/orders/mission_plot.hpp"
#include "game/orders/nlos_targeting.hpp"
#include "game/orders/orders_phase.hpp"
#include "game/orders/target_screens.hpp"
#include "game/rules/end_side_turn.hpp"
#include "game/rules/op_fire_filter.hpp"
#include "game/rules/retreat_moves.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/phase_menus.hpp"
#include "game/shell/preferences_screen.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/slot_lists.hpp"
#include "platform/msgbox/message_box.hpp"
#include "tests/e2e/headless_battle.hpp"
#include "tests/e2e/text_layout_recorder.hpp"

namespace {

using text_layout::Box;
using text_layout::Panel;
using text_layout::Walker;

Walker* g_walker = nullptr;

void Picture(const std::string& name) {
  Walker::Picture(GAME_SCREENS_LAYOUT_PICTURES_DIR, name);
}

// A rectangle given in the centred 640 x 480 layout, in screen pixels (right and bottom inclusive
// as the screens give them).
Box Centred(int x0, int y0, int x1, int y1) {
  std::int32_t cx = 0, cy = 0;
  GetCentringOffsets(&cx, &cy);
  return {cx + x0, cy + y0, cx + x1 + 1, cy + y1 + 1};
}

// Presses each button in turn (one a few polls), then leaves.
std::function<bool()> Press(std::vector<int> ids) {
  std::vector<std::function<bool()>> steps;
  for (int id : ids) steps.push_back(Walker::PressOnce(id));
  return Walker::Steps(std::move(steps));
}

// Presses the button again and again: the question it asks is answered Y by the walker's script.
std::function<bool()> PressAndConfirm(int id) {
  g_walker->AnswerNextWith('y');
  return [id]() {
    ButtonRec* b = headless_battle::FindScreenButton(id);
    if (b != nullptr) headless_battle::PostClick(b);
    return b != nullptr;
  };
}

// Takes a picture of the screen at its first poll, then does what `then` does.
std::function<bool()> PictureThen(const std::string& name, std::function<bool()> then) {
  auto taken = std::make_shared<bool>(false);
  return [taken, name, then]() {
    if (!*taken) Picture(name);
    *taken = true;
    return then();
  };
}

// Takes a picture of the screen at its first poll, then leaves as usual.
std::function<bool()> PictureOnce(const std::string& name) {
  auto taken = std::make_shared<bool>(false);
  return [taken, name]() {
    if (!*taken) Picture(name);
    *taken = true;
    return false;
  };
}

constexpr Walker::Over kWhole = Walker::Over::kWholeScreen;

void WalkAtSize(int width) {
  Walker& w = *g_walker;
  Walker::SetScreenWidth(width);
  ResetUnitCaches();

  // The main menu with its lists: saved games (a row selected), PBEM games, tournaments, scenarios
  // (a row selected) and campaign mode.
  w.Open(
      "main menu", [] { RunMainMenu(); },
      Walker::Steps({Walker::PressOnce(200), Walker::PressOnce(500), PictureOnce("saved_games"),
                     Walker::PressOnce(8), Walker::PressOnce(9), Walker::PressOnce(201),
                     Walker::PressOnce(500), PictureOnce("scenarios"), Walker::PressOnce(202),
                     Walker::PressOnce(205)}),
      {}, kWhole);
  w.Open(
      "battle set-up", [] { RunBattleSetupScreen(); }, PictureOnce("battle_setup"), {}, kWhole);
  w.Open(
      "scenario editor",
      [] {
        // As the main menu's EDITOR opens it.
        gShowAllObjects = 1;
        gEditorMode = 1;
        RunScenarioEditorSetup();
        gEditorMode = 0;
        gShowAllObjects = 0;
      },
      PictureOnce("scenario_editor"), {}, kWhole);
  w.Open(
      "campaign set-up", [] { RunCampaignSetupScreen(); }, PictureOnce("campaign_setup"), {},
      kWhole);
  w.Open(
      "PBEM campaign set-up", [] { RunPbemCampaignSetupScreen(); }, {}, {}, kWhole);
  w.Open(
      "saved-game list", [] { RunSaveGameList(false); }, {}, {}, kWhole);
  w.Open(
      "scenario save list", [] { RunScenarioSaveList(); }, {}, {}, kWhole);
  w.Open(
      "map load list", [] { RunMapLoadList(); }, {}, {}, kWhole);
  w.Open(
      "scenario load list",
      [] {
        std::int16_t slot = -1;
        RunScenarioLoadList(&slot);
      },
      {}, {}, kWhole);
  w.Open(
      "map edit", [] { RunMapEditScreen(); }, PictureThen("map_edit", PressAndConfirm(26)), {},
      kWhole);

  BuildKitSampleBattle(kFlowSide0Turn);
  gActiveSide = 0;
  w.Open("mission summary", [] { ShowMissionSummary(0); }, {},
         {{"box", Centred(200, 200, 461, 281), {"Battle Location", "Mission", "Date"}}});
  Picture("mission_summary");
  w.Open(
      "deployment menu", [] { RunDeployMenu(0); }, Press({11, 6}), {}, kWhole);
  w.Open(
      "turn menu", [] { RunTurnMenu(0); }, Press({4}), {}, kWhole);
  w.Open(
      "deployment", [] { RunDeploymentPhase(0); }, PictureThen("deployment", Press({21})), {},
      kWhole);
  w.Open(
      "orders", [] { RunOrdersPhase(0); }, PictureThen("orders", PressAndConfirm(219)), {}, kWhole);
  // It centres the map (drawing it anew) before its lines in the message bar.
  w.Open("turn score report", [] { ShowTurnScoreReport(0); });
  w.Open(
      "campaign summary", [] { ShowCampaignSummary(0); }, {}, {}, kWhole);
  w.Open(
      "PBEM campaign summary", [] { ShowPbemCampaignSummary(0); }, {}, {}, kWhole);
  w.Open(
      "special battle", [] { ShowSpecialBattleScreen(1); }, {}, {}, kWhole);
  w.Open(
      "rebuild", [] { RunRebuildScreen(0); }, {}, {}, kWhole);
  w.Open(
      "user campaign editor", [] { RunUserCampaignEditor(0); }, {}, {}, kWhole);

  // The screens a unit's orders open, on the sample battle's first unit: each gives back the text
  // state the orders screen had.
  BuildKitSampleBattle(kFlowSide0Turn);
  gActiveSide = 0;
  w.Open(
      "rally hex",
      [] {
        std::int16_t unit = 0;
        RunRallyHexScreen(unit);
      },
      PictureOnce("rally_hex"));
  w.Open(
      "target", [] { RunTargetScreen(0, 0); }, PictureOnce("target"));
  w.Open(
      "range", [] { RunRangeScreen(0); }, PictureOnce("range"));
  w.Open("NLOS targeting", [] { RunNlosTargetScreen(0); });
  w.Open(
      "company details", [] { ShowCompanyDetails(0, 0); }, PictureOnce("company_details"));

  w.Open(
      "mission plot", [] { RunMissionPlotScreen(0, 1); }, PictureOnce("mission_plot"), {}, kWhole);
  w.Open(
      "hex pick",
      [] {
        // On the orders screen's layout, from which a unit's fire picks a hex.
        ComputeScreenLayout(0);
        RunMissionPlotScreen(0, 0);
      },
      PictureOnce("hex_pick"), {}, kWhole);

  w.Open(
      "op-fire filter", [] { RunOpFireFilterScreen(0); }, PictureOnce("op_fire_filter"), {},
      kWhole);
  w.Open(
      "formation browser", [] { ShowFormationBrowser(0); }, PictureOnce("formation_browser"), {},
      kWhole);

  // The scenario editor's unit, leader and objective editors: each gives back the text state of
  // the deployment screen that opens it.
  gEditorMode = 1;
  gShowAllObjects = 1;
  w.Open(
      "unit data editor", [] { RunUnitDataEditor(0); }, PictureOnce("unit_data_editor"));
  w.Open(
      "leader editor", [] { RunLeaderEditor(0); }, PictureOnce("leader_editor"));
  w.Open(
      "objective editor", [] { RunVictoryObjectiveEditor(); }, PictureOnce("objective_editor"));
  gShowAllObjects = 0;
  gEditorMode = 0;
}

void WalkScreens() {
  for (int width : {640, 800, 1024}) WalkAtSize(width);
}

TEST(GameScreensLayout, MenusSetUpOrdersListsReportsCampaignAndEditorScreens) {
  Walker walker;
  g_walker = &walker;
  for (const char* size : {"640x480", "800x600", "1024x768"}) {
    for (const char* map :
         {"deployment", "orders", "map edit", "turn score report", "rally hex", "target", "range",
          "NLOS targeting", "objective editor", "mission plot", "hex pick", "op-fire filter"}) {
      const std::string screen = std::string(map) + " at " + size;
      // The labels of the units and places on the map scroll under the map pane's edges.
      walker.recorder().AllowCutOff({screen, "", kPaneMap});
      // "at x 468: " Turn %d " with `CurrentTurn` at y 4 ..., " Visibility %d " with
      // `Visibility` at y 14, " Length %d " with `BattleLength` at y 24" in the message bar
      for (const char* status : {"Turn", "Visibility", "Length"})
        walker.recorder().AllowCutOff({screen, status, kPaneMessage});
    }
  }
  for (const char* size : {"640x480", "800x600", "1024x768"}) {
    // The hex pick keeps the narrow side panel; what does not fit beside "Clear dark hexes" stays
    // where it is given, past the panel's edge: ""Priority tgt hex %d" at (208, 365) ... and text
    // button 7 "Target" at (225, 380)", ""Bombardment Turn: %d" ... at (122, 15)".
    const std::string screen = std::string("hex pick at ") + size;
    for (const char* text : {"Priority tgt hex", "Target", "Bombardment Turn"})
      walker.recorder().AllowCutOff({screen, text, kPaneSide});
  }
  for (const char* size : {"640x480", "800x600", "1024x768"}) {
    // "text "Soft Vehicle Engagement Range", 9, 240" with "the values "%3.3d" at x 200 beside
    // their buttons": the label runs past x 200 in the panel's font (the walk's unit has range 0).
    walker.recorder().Allow(
        {std::string("op-fire filter at ") + size, "Soft Vehicle Engagement Range", "000"});
  }
  for (const auto& [width, height] : {std::pair{640, 480}, {800, 600}, {1024, 768}}) {
    const std::string screen =
        "formation browser at " + std::to_string(width) + "x" + std::to_string(height);
    const int cx = (width - 640) / 2, cy = (height - 480) / 2;
    // "Each unit line (7 pixels apart from y 35): at x 455 the HQ letter ..., or "-" ... at x 475
    // for other units; the unit's state marks ...; and a text button ... at x 505": the kit's
    // small font is 11 pixels high, so the lines of the unit list overlap.
    walker.recorder().AllowOverlapIn({screen, {cx + 455, cy + 35, cx + 640, cy + 447}});
    // "at 80, y + 6 the formation letters with its level: "%s>     Company HQ" ...; a text
    // button ... at 96, y + 3 reading " %s %.15s" with the leader's rank name and name": the
    // leader's button covers the level in the kit's font.
    walker.recorder().AllowOverlapIn({screen, {cx + 80, cy + 40, cx + 268, cy + 440}});
  }
  msgbox::RecordingSink messages;
  msgbox::ScopedSink scoped_sink(&messages);
  const bool ran = walker.Run(WalkScreens);
  g_walker = nullptr;
  EXPECT_TRUE(ran);
  EXPECT_GT(walker.recorder().texts(), 100);
  std::string opened;
  for (const std::string& s : walker.opened()) opened += "\n  " + s;
  for (const std::string& fault : walker.recorder().faults()) ADD_FAILURE() << fault;
  for (const auto& m : messages.messages)
    ADD_FAILURE() << "message box: " << m.caption << ": " << m.text;
  SCOPED_TRACE("screens opened:" + opened);
}

}  // namespace
