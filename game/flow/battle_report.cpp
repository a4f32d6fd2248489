// The BATTLE REPORT screen.
#include <algorithm>

#include "game/data/button_help.hpp"
#include "game/data/fire_plan.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/nation_service.hpp"
#include "game/data/text_output.hpp"
#include "game/flow/battle_flow.hpp"
#include "game/flow/battle_scoring.hpp"
#include "game/orders/after_battle.hpp"
#include "game/orders/orders_phase.hpp"
#include "game/orders/unit_roster.hpp"
#include "game/shell/briefings.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/help_screens.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/palette_cycling.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/startup.hpp"
#include "platform/clock/clock.hpp"
#include "platform/sal/sal.hpp"

namespace {

constexpr int kPbemCampaign = 5;
constexpr int kPbemBetweenBattles = 12;  // BattleFlowState while a PBEM campaign shows a report

std::int32_t Tally(int index) {
  return gScenario.LossTallies[index];
}

// What the report shows of the stored totals.
struct ReportFigures {
  std::uint32_t total[2];    // TOTAL SCORE: the stored totals (bonus points included)
  std::int64_t standard[2];  // the totals without the bonus points
  std::int32_t overload[2];  // the artillery overload points each player received
  std::int32_t timed[2];     // the timed-objective points as printed
};

ReportFigures Figures() {
  ReportFigures f{};
  for (int side = 0; side < 2; ++side) {
    f.total[side] = static_cast<std::uint32_t>(gScenario.VictoryPoints[side]);
    f.overload[side] = gScenario.ArtilleryOverloadPoints[1 - side];
    const std::int32_t timed = gScenario.TimedObjectiveScore[side];
    f.standard[side] = static_cast<std::int64_t>(f.total[side]) - f.overload[side] - timed;
    f.timed[side] = gScenario.TimedObjectiveValue == 0 ? 0 : timed;
  }
  return f;
}

void Ink(int colour) {
  gTextColours[0][kTextInkEntry] = static_cast<std::uint8_t>(colour);
}

void DrawReport(const ReportFigures& f) {
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);
  // On a window wider than the layout, the battle screen, or the map screen the report's View
  // Map left, would stay around the report and the screens it opens.
  DrawTiledBackground(0);
  OpenMenu(&gScreenMenu);
  DrawBackgroundShape("biglcd7.shp");
  UseScreenShapeFile("battle.shp");
  ClearButtonHelp();
  SetMainTextPane(cx + 66, cy + 4, cx + 572, cy + 20);
  gCurPane = kPaneScreen;
  gTextBackground = -1;
  InitMenu(&gScreenMenu, 110, 330, 0, "");
  SetFont(gStdFont);

  Ink(14);
  PrintAt(230, 60, "BATTLE REPORT");
  Ink(13);
  PrintAt(199, 85, "       %-18.18s    %-18.18s", NationShortName(gScenario.SideNation[0]),
          NationShortName(gScenario.SideNation[1]));
  Ink(14);
  PrintAt(199, 95, "       Player 1 Losses       Player 2 Losses");
  Ink(13);
  PrintAt(199, 105, "       Battle : total        Battle : total");

  struct Row {
    int y;
    const char* label;
    int category;  // -1: men
    int colour;
  };
  static constexpr Row kRows[] = {
      {120, "Men", -1, 16},     {130, "Artillery", 3, 27}, {140, "Soft Vehicles", 6, 17},
      {150, "APCs", 2, 67},     {160, "AFVs", 1, 179},     {170, "Air Transports/Helos", 9, 40},
      {180, "Aircraft", 8, 118}};
  for (const Row& r : kRows) {
    std::int32_t v[4];
    if (r.category < 0) {
      v[0] = Tally(20);
      v[1] = gScenario.SideMenLost[0];
      v[2] = Tally(21);
      v[3] = gScenario.SideMenLost[1];
    } else {
      v[0] = Tally(22 + r.category);
      v[1] = Tally(r.category);
      v[2] = Tally(32 + r.category);
      v[3] = Tally(10 + r.category);
    }
    Ink(r.colour);
    PrintAt(70, r.y, "%s", r.label);
    PrintAt(220, r.y, "    %5d : %5d        %5d : %5d", v[0], v[1], v[2], v[3]);
  }
  Ink(11);
  PrintAt(70, 240, "Standard score:                %5lld                 %5lld",
          static_cast<long long>(f.standard[0]), static_cast<long long>(f.standard[1]));
  PrintAt(70, 260, "Artillery Overload points:     %5d                 %5d", f.overload[0],
          f.overload[1]);
  PrintAt(70, 270, "Timed Objective points:        %5d                 %5d", f.timed[0],
          f.timed[1]);
  Ink(14);
  PrintAt(70, 290, "TOTAL SCORE                    %5u                 %5u", f.total[0],
          f.total[1]);
  Ink(10);

  const ShapeHandle sheet = CurrentScreenShape();
  AddShapeTextButton(&gScreenMenu, kEscapeButtonId, 48, 400, sheet, 8, "Continue");
  SetButtonHelp(kEscapeButtonId, "Exit this screen.");
  if (gCampNum != kPbemCampaign) {
    AddShapeTextButton(&gScreenMenu, 1, 183, 400, sheet, 8, "Player 1");
    SetButtonHelp(1, "View player one's units.");
    AddShapeTextButton(&gScreenMenu, 2, 318, 400, sheet, 8, "Player 2");
    SetButtonHelp(2, "View player two's units.");
    AddShapeTextButton(&gScreenMenu, 3, 453, 400, sheet, 8, "View Map");
    SetButtonHelp(3, "Review the end of battle positions of both players");
  }
  UpdateScreenWith(kPaneScreen);
}

// The side whose result text closes a battle outside campaigns.
int HumanSide() {
  if (gComputerSide == 0) return 1;
  if ((gComputerSide == 2 || gComputerSide == 3) && gCamp == 0) {
    return gScenario.BattleFlowState == kFlowPbemScored1 ? 1 : 0;
  }
  return 0;
}

}  // namespace

void ShowBattleReport() {
  if (gGameEndedEarly == 1 && !gScreenSettings.cheat_on) return;
  ClearMenuList();
  RefreshUnitRangesAndFlags();
  // The artillery plans belong to the battle just ended: none fires in the next battle of a
  // campaign or stays in a save.
  for (int u = 0; u < kMaxUnits; ++u) FirePlanOf(u).Active = 0;
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);
  StopPaletteCycling();
  ClearMouseClicks();

  // The totals already hold the bonus points (added once by the scoring): the report only shows
  // them, so showing it again changes nothing.
  const ReportFigures figures = Figures();
  if (!(gCampNum == kPbemCampaign && gScenario.BattleFlowState == kPbemBetweenBattles)) {
    int l0 = 0, l1 = 0;
    ClassifyBattleResult(figures.total[0], figures.total[1], &l0, &l1);
    gScenario.ResultTallies[0] = static_cast<std::int16_t>(l0);
    gScenario.ResultTallies[1] = static_cast<std::int16_t>(l1);
  }

  bool redraw = true;
  // The report and the rosters it opens print in their own font and panes: the screen after the
  // battle gets the text state it had.
  const TextStateKeeper keep;
  for (;;) {
    sal::SalPumpStep();
    sal::SalIdle(5);
    if (redraw) {
      DrawReport(figures);
      redraw = false;
    }
    const int id = PollMenuInput(1);
    UpdateHoverHelp(0, 0);
    if (id == kEscapeButtonId || !sal::SalIsUp()) break;
    if (gCampNum != kPbemCampaign && id >= 1 && id <= 3) {
      if (id == 3) {
        RunReviewScreen();
      } else {
        ShowUnitRoster(static_cast<std::int16_t>(id - 1), 0);
      }
      redraw = true;
    }
    PresentScreen();
  }
  CloseMenu(&gScreenMenu);

  if (gCampNum == 0 || gCampNum == 1) {
    RunScenarioBriefing(static_cast<std::int16_t>(gScenario.ResultTallies[HumanSide()] + 1003));
  } else {
    const int r0 = gScenario.ResultTallies[0];
    const int kind = r0 < 1 ? 1 : (r0 == 1 ? 2 : 3);
    RunCampaignBriefing(gCampNum, gScenario.RegionId + 1, kind, "Go on", false);
  }
  DrawTiledBackground(0);
  CloseMenu(&gScreenMenu);
}
