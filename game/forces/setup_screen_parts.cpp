/*
 * Builds the parts that two set-up screens draw and holds the steps behind their buttons. A redraw
 * starts with BeginSetupRedraw, which opens gScreenMenu, clears the help table and returns the
 * sheet that the drawing functions then need. Those functions read gScenario and put current
 * values into labels and help lines, while the step functions only change the globals, so a change
 * shows after the next redraw. Mission codes 0 to 4 tie together the titles, the mission pairs,
 * the picture frames and the hot areas.
 */
#include "game/forces/setup_screen_parts.hpp"

#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/month_names.hpp"
#include "game/data/nation_flags.hpp"
#include "game/data/nation_service.hpp"
#include "game/data/setup_state.hpp"
#include "game/data/text_colour_schemes.hpp"
#include "game/forces/nationality_picker.hpp"
#include "game/forces/region_choice.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"

namespace {

constexpr int kUpFrame = 275;
constexpr int kDownFrame = 280;
constexpr int kFirstYear = 46;
constexpr int kLastYear = 125;

// Indexed by mission code, in the same order as the rows of kMissionPairs and the hot areas;
// reordering one means reordering them all.
constexpr const char* kMissionTitles[5] = {"PLAYER 2 ASSAULTS PLAYER 1", "PLAYER 2 ADVANCES",
                                           "MEETING ENGAGEMENT", "PLAYER 1 ADVANCES",
                                           "PLAYER 1 ASSAULTS PLAYER 2"};
// The missions of side 0 and side 1 of each mission code.
constexpr std::uint8_t kMissionPairs[5][2] = {{3, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 3}};

// The help is stored under the button's id, so an id used twice on one screen would share a single
// help line.
void ShapeButton(ShapeHandle sheet, int id, int x, int y, int frame, const char* help) {
  AddShapeButton(&gScreenMenu, id, x, y, sheet, frame, 0);
  SetButtonHelp(static_cast<std::int16_t>(id), "%s", help);
}

}  // namespace

// The ink stays in colour scheme 0 until the next call, so later text of the caller is drawn in it
// too.
void SetupInk(int colour) {
  gTextColours[0][kTextInkEntry] = static_cast<std::uint8_t>(colour);
}

void SetupLabel(FontHandle font, int colour, int x, int y, const char* text) {
  SetFont(font);
  SetupInk(colour);
  PrintAt(x, y, "%s", text);
}

// Clears the side's eight bits and puts the new value in, leaving the other side's byte alone.
// With word 0, side 1 and value 1 the shift is 8 and the result is 256. The side must be 0 or 1,
// and only the low eight bits of the value are kept.
void SetSideByte(std::int16_t& word, int side, int value) {
  const auto w = static_cast<std::uint16_t>(word);
  const int shift = side * 8;
  const auto cleared = static_cast<std::uint16_t>(w & ~(0xFFu << shift));
  word = static_cast<std::int16_t>(cleared | ((value & 0xFF) << shift));
}

const char* SideNationName(int side) {
  return NationShortName(gScenario.SideNation[side & 1]);
}

ShapeHandle BeginSetupRedraw(std::int32_t cx, std::int32_t cy) {
  OpenMenu(&gScreenMenu);
  UseScreenShapeFile("Battle.shp");
  const ShapeHandle sheet = CurrentScreenShape();
  gTextBackground = -1;
  // The old help goes before any button is added, because each button added from here on registers
  // its own line.
  ClearButtonHelp();
  SetMainTextPane(cx + 66, cy + 4, cx + 572, cy + 20);
  gCurPane = kPaneScreen;
  InitMenu(&gScreenMenu, 110, 330, -1, "");
  DrawShapeFrame(gPane[kPaneScreen], sheet, 0, 0, 0);
  UpdateHoverHelp(0, 0);
  gHoverButton = -1;
  AddFlagGridButtons(sheet);
  return sheet;
}

// The side indexes SideNation directly, so it must be 0 or 1; the ids are then 1000 and 1001, and
// the tool-tip counts the players from 1.
void AddSideFlagButton(ShapeHandle sheet, int side, int x) {
  AddShapeButton(&gScreenMenu, setup_ids::kSideFlag + side, x, 310, sheet,
                 GetNationFlagIcon(gScenario.SideNation[side], 1), 0);
  SetButtonHelp(static_cast<std::int16_t>(setup_ids::kSideFlag + side),
                "Set player %d nationality (%s)", side + 1, SideNationName(side));
}

void AddMapSizeButton(ShapeHandle sheet, int x, int y) {
  SetFont(gFontV1);
  // Height comes before width here, as in the help line below.
  AddShapeTextButton(&gScreenMenu, setup_ids::kMapSize, x, y, sheet, 258, "%dx%d", gMaxY, gMaxX);
  SetButtonDrawHook(&gScreenMenu, setup_ids::kMapSize, UseTextColourScheme1);
  SetButtonHelp(setup_ids::kMapSize,
                "MAP SIZE = %d High by %d Wide.  Press to change these numbers in Preferences.",
                gMaxY, gMaxX);
}

void AddTimedObjectivesButton(int id, int x, int y) {
  // Zero points means that timed objectives are off, which gets its own wording instead of a 0.
  const int points = gScenario.TimedObjectiveValue;
  SetFont(gStdFont);
  if (points != 0) {
    AddShapeTextButton(&gScreenMenu, id, x, y, gMenuBut1, 40, "Timed Objectives - %d", points);
    SetButtonHelp(static_cast<std::int16_t>(id),
                  "Timed Objectives are worth %d points.  Press to change settings.", points);
  } else {
    AddShapeTextButton(&gScreenMenu, id, x, y, gMenuBut1, 40, "%s", "Timed Objectives OFF");
    SetButtonHelp(static_cast<std::int16_t>(id),
                  "Timed Objectives are OFF.  Press to change settings.");
  }
}

void DrawSetupDate(ShapeHandle sheet) {
  SetupLabel(gFont1, 240, 473, 288, "BATTLE DATE");
  DrawShapeFrame(gPane[kPaneScreen], sheet, 292, 443, 300);
  SetFont(gFont1);
  SetupInk(13);
  const char* month_name = MonthName(gScenario.BattleMonth);
  const int year = gScenario.BattleYear;
  // The year byte counts from 1900: 85 prints as 1985, while 103 takes the other branch and prints
  // as 2003, padded to two digits.
  if (year < 100) {
    PrintCentred(443, 305, 545, 323, "%s 19%d", month_name, year);
  } else {
    PrintCentred(443, 305, 548, 323, "%s 20%.2d", month_name, year - 100);
  }
  ShapeButton(sheet, setup_ids::kNextMonth, 432, 302, kUpFrame, "Next Month");
  ShapeButton(sheet, setup_ids::kPreviousMonth, 432, 314, kDownFrame, "Previous Month");
  ShapeButton(sheet, setup_ids::kNextDecade, 551, 302, kUpFrame, "Next Decade");
  ShapeButton(sheet, setup_ids::kPreviousDecade, 551, 314, kDownFrame, "Previous Decade");
  ShapeButton(sheet, setup_ids::kNextYear, 563, 302, kUpFrame, "Next Year");
  ShapeButton(sheet, setup_ids::kPreviousYear, 563, 314, kDownFrame, "Previous Year");
}

void DrawSetupVisibility(ShapeHandle sheet) {
  // Both help lines quote this value, so they go stale after StepVisibility until the screen is
  // drawn again.
  const int visibility = gScenario.Visibility;
  SetupLabel(gFont1, 11, 292, 300, "VISIBILITY");
  DrawShapeFrame(gPane[kPaneScreen], sheet, 274, 293, 310);
  AddShapeButton(&gScreenMenu, setup_ids::kVisibilityUp, 324, 312, sheet, kUpFrame, 0);
  SetButtonHelp(setup_ids::kVisibilityUp, "visibility is %d, press to increase", visibility);
  AddShapeButton(&gScreenMenu, setup_ids::kVisibilityDown, 324, 324, sheet, kDownFrame, 0);
  SetButtonHelp(setup_ids::kVisibilityDown, "visibility is %d, press to decrease", visibility);
  SetFont(gStdFont);
  SetupInk(13);
  PrintCentred(292, 319, 322, 328, "%d", visibility);
}

// The mission must be 0 to 4, since it indexes the titles unchecked; a -1 from
// MissionCodeOfMissions has to be replaced before it gets here.
void DrawSetupMission(ShapeHandle sheet, int mission, FontHandle title_font,
                      const SetupArea (&areas)[5]) {
  SetFont(title_font);
  SetupInk(11);
  PrintCentred(225, 251, 411, 261, "%s", kMissionTitles[mission]);
  // Frame 0 of the sheet is the background, so the five mission pictures are frames 1 to 5.
  DrawShapeFrame(gPane[kPaneScreen], sheet, mission + 1, 233, 268);
  for (int m = 0; m < 5; ++m) {
    AddHotArea(&gScreenMenu, setup_ids::kFirstMissionArea + m, areas[m].x0, areas[m].y0,
               areas[m].x1, areas[m].y1);
  }
  const char* n0 = SideNationName(0);
  const char* n1 = SideNationName(1);
  constexpr int kArea = setup_ids::kFirstMissionArea;
  SetButtonHelp(kArea + 0, "%s Assaults %s", n1, n0);
  SetButtonHelp(kArea + 1, "%s Advances vs %s", n1, n0);
  SetButtonHelp(kArea + 2, "Meeting Engagement between %s and %s", n0, n1);
  SetButtonHelp(kArea + 3, "%s Advances vs %s", n0, n1);
  SetButtonHelp(kArea + 4, "%s Assaults %s", n0, n1);
}

void SetSetupDefaults() {
  // Mission 1 for both sides is row 2 of kMissionPairs, the meeting engagement.
  gScenario.SideMission[0] = 1;
  gScenario.SideMission[1] = 1;
  gCustomMap = 0;
  gComputerSide = 3;
  gCompBuy = 0;
  // The word is zeroed first, so only side 1's byte ends up set, and the deployment word then
  // takes the same value.
  SetSideByte(gCompBuy, 1, 1);
  gCompDeploy = gCompBuy;
  gCoreBuyRestriction = 0;
  gSide0BuyMode = 1;
  gRandomRiver = 0;
  gWaterConditions = 0;
  gLightCondition = 5;
}

// Copies gComputerSide as it stands, so the caller sets that first. A players code of 2 stores 0
// for player 1 and 1 for player 2.
void StorePlayerControl(int players) {
  gEmail.ComputerSide = gComputerSide;
  gEmail.Player1Computer = static_cast<std::uint8_t>(players & 1);
  gEmail.Player2Computer = static_cast<std::uint8_t>((players >> 1) & 1);
  gEmail.PlayerControlSet = 1;
}

// Searches for the exact pair, side 0 first: missions 1 and 2 give code 3, while 2 and 2 match no
// row.
int MissionCodeOfMissions() {
  for (int m = 0; m < 5; ++m) {
    if (gScenario.SideMission[0] == kMissionPairs[m][0] &&
        gScenario.SideMission[1] == kMissionPairs[m][1]) {
      return m;
    }
  }
  return -1;
}

void SetMissionsOfCode(int mission) {
  // A code outside the table, such as that -1, leaves both missions unchanged.
  if (mission < 0 || mission > 4) return;
  gScenario.SideMission[0] = kMissionPairs[mission][0];
  gScenario.SideMission[1] = kMissionPairs[mission][1];
}

// Meant for steps of one: December plus 1 gives January and January minus 1 gives December, with
// the year untouched. The fit is told the direction of the step, 1 forward and 0 back.
void StepSetupMonth(int step) {
  int month = gScenario.BattleMonth + step;
  if (month > 12) month = 1;
  if (month < 1) month = 12;
  gScenario.BattleMonth = static_cast<std::uint8_t>(month);
  FitMonthToService(step > 0 ? 1 : 0);
}

void StepSetupYear(int step, bool wrap) {
  int year = gScenario.BattleYear + step;
  // From 120 a decade forward is 130, which becomes 125 without wrap and 46 with it; the overshoot
  // is not carried over.
  if (year > kLastYear) year = wrap ? kFirstYear : kLastYear;
  if (year < kFirstYear) year = wrap ? kLastYear : kFirstYear;
  gScenario.BattleYear = static_cast<std::uint8_t>(year);
  FitYearToService(step > 0 ? 1 : 0);
}

void StepTimedObjectives() {
  // Runs 0, 3, 6 and on to 30; the next step gives 33 and so returns to 0, which is off.
  int points = gScenario.TimedObjectiveValue + 3;
  if (points > 30) points = 0;
  gScenario.TimedObjectiveValue = static_cast<std::uint8_t>(points);
}

// Only the sign of the step counts: any positive step adds 1, and zero or less takes 1 away. The
// result lets the caller skip a redraw at either end of the range.
bool StepVisibility(int step, int top) {
  const int visibility = gScenario.Visibility;
  if (step > 0 ? visibility >= top : visibility <= 1) return false;
  gScenario.Visibility = static_cast<std::uint8_t>(visibility + (step > 0 ? 1 : -1));
  return true;
}
