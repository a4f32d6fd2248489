/*
 * Draws the side pane's mission summary, with the mission word, the turn number and the flag of
 * one side's nation, and then presents the screen. It sets the current pane, ink and font as it
 * goes, and gStdFont is current on return, whatever font the caller had.
 */
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/nation_flags.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/startup.hpp"

void DrawMissionPanel(int side, int mission) {
  DefineLayoutPanes();
  gTextBackground = -1;
  gCurPane = kPaneSide;
  gTextColours[0][kTextInkEntry] = 10;
  SetFont(gFontV1);
  PrintAt(25, 58, "MISSION\n");
  static const char* const kMissions[4] = {"Assault", "Advance", "Delay", "Defend"};
  // A mission outside 0 to 3 prints an empty string, so the table is not read out of bounds.
  PrintAt(25, 70, "%s", mission >= 0 && mission < 4 ? kMissions[mission] : "");
  PrintAt(25, 90, "Turn %2d", gScenario.CurrentTurn);
  gCurPane = kPaneSide;
  UseScreenShapeFile("Icon0095.shp");
  // Side 1 of a battle between two armies of one nation shows the second flag.
  const int s = side == 1 ? 1 : 0;
  int nation = gScenario.SideNation[s];
  if (s == 1 && gScenario.SideNation[1] == gScenario.SideNation[0]) nation = kSecondFlagNation;
  DrawShapeFrame(gPane[kPaneSide], CurrentScreenShape(), GetNationFlagIcon(nation, 3), 38, 25);
  UpdateScreen();
  SetFont(gStdFont);
}
