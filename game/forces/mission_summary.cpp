// The mission summary box of the region choice.
#include <cstdio>
#include <cstring>

#include "game/data/battle_regions.hpp"
#include "game/data/globals.hpp"
#include "game/data/nation_service.hpp"
#include "game/forces/region_choice.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/waits.hpp"

void ShowMissionSummary(int side) {
  // The box is drawn over the caller's screen, whose text state it gives back.
  const TextStateKeeper keep;
  const int own = side == 1 ? 1 : 0;
  CloseMenu(&gScreenMenu);
  ClearMouseClicks();
  char location[31] = {};
  std::memcpy(location, gScenario.BattleLocation, 30);
  // The player reads the battle's place, never the region's number: a battle without a place name
  // (an editor's scenario, a user campaign's region) shows the region's name.
  const int region = gScenario.RegionId;
  if (location[0] == 0 && region >= 0 && region < kRegionCount) {
    std::snprintf(location, sizeof location, "%s", gRegionName[region]);
  }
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
  PrintAt(16, 46, "Battle Location:");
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
