// The mission summary box of the region choice.
#include <cstring>

#include "game/data/globals.hpp"
#include "game/data/nation_service.hpp"
#include "game/forces/region_choice.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/waits.hpp"

void ShowMissionSummary(int side) {
  const int own = side == 1 ? 1 : 0;
  CloseMenu(&gScreenMenu);
  ClearMouseClicks();
  char location[31] = {};
  std::memcpy(location, gScenario.BattleLocation, 30);
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);
  DefinePane(kPanePicture, 200 + cx, 200 + cy, 461 + cx, 281 + cy);
  gfx8::Fill(gPane[kPanePicture], 1);
  gCurPane = kPanePicture;
  gTextBackground = -1;
  SetFont(gStdFont);
  gTextColours[0][kTextInkEntry] = 13;
  PrintAt(16, 16, "%s vs %s\n", NationShortName(gScenario.SideNation[own]),
          NationShortName(gScenario.SideNation[1 - own]));
  const int year = gScenario.BattleYear;
  if (year < 100) {
    PrintAt(16, 26, "Date: %d/19%.2d\n", gScenario.BattleMonth, year);
  } else {
    PrintAt(16, 26, "Date: %d/20%.2d\n", gScenario.BattleMonth, year - 100);
  }
  PrintAt(16, 46, "Battle Location: %d", gScenario.RegionId);
  PrintAt(125, 46, "%s ", location);
  PrintAt(16, 56, "Mission:");
  const int mission = gScenario.SideMission[own];
  const bool attacking = mission == 0 || mission == 1;
  if (gBeach == 0 && gWideRiver == 0) {
    if (gScenario.SideMission[0] == gScenario.SideMission[1]) {
      PrintAt(65, 56, "%s", "Meeting Engagement");
    } else {
      PrintAt(65, 56, "%s", gMissionName[mission & 3]);
    }
  } else if (gBeach != 0 && attacking) {
    PrintAt(65, 56, "Amphibious Landing");
  } else if (gWideRiver != 0 && attacking) {
    PrintAt(65, 56, "River Crossing");
  }
  PaneRec* pane = gPane[kPanePicture];
  gfx8::DrawLine(pane, 0, 0, 260, 0, 0, 8);
  gfx8::DrawLine(pane, 0, 80, 260, 80, 0, 8);
  gfx8::DrawLine(pane, 0, 0, 0, 80, 0, 8);
  gfx8::DrawLine(pane, 260, 0, 260, 80, 0, 8);
  UpdateScreen();
  WaitMilliseconds(3000);
  ClearMouseClicks();
}
