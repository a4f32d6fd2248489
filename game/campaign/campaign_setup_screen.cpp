// The set-up screens of a generated campaign (four players, one human side against the computer)
// and of a PBEM campaign (two human players). One screen serves both; a Variant holds what
// differs. The screen keeps its working values in locals and writes the campaign record into
// the scenario header only on CONTINUE.
#include <cstring>

#include "game/campaign/campaign_setup.hpp"
#include "game/data/battle_regions.hpp"
#include "game/data/button_help.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/month_names.hpp"
#include "game/data/nation_flags.hpp"
#include "game/data/nation_service.hpp"
#include "game/data/random.hpp"
#include "game/data/setup_state.hpp"
#include "game/data/text_colour_schemes.hpp"
#include "game/data/user_campaign.hpp"
#include "game/forces/nationality_picker.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/preferences_screen.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/startup.hpp"
#include "platform/clock/clock.hpp"
#include "platform/sal/sal.hpp"

// Runs the campaign set-up screen as a loop that draws, polls a button and acts on it, until
// CONTINUE, EXIT or a closed window. RunSetupScreen fills a Working from a constant Variant,
// Redraw rebuilds the whole menu from it, and Dispatch changes it and asks for another redraw.
// Date presses go through PressDateButton, which fits the dates to the service window the four
// nations share. The nations, location and timed objectives live in globals and change at once,
// while dates, battles and difficulty reach the campaign record only through WriteCampaignRecord.
// A redraw therefore has to come between a change and the next poll.
std::int16_t gCampaignPlayerNation[4] = {11, 7, 12, 30};

namespace {

// Flag cells use ids 2 to 94, clear of the other buttons' ids, so Dispatch can recognise a flag by
// range alone.
constexpr int kFirstFlagId = 2;
constexpr int kLastFlagId = 94;
constexpr int kGeorgiaFlagId = 94;
constexpr int kPlayerFlagId = 1000;  // + player
constexpr int kPreferencesId = 197;
constexpr int kExitId = 198;
constexpr int kContinueId = 199;
constexpr int kEndPreviousMonthId = 201;
constexpr int kEndNextMonthId = 202;
constexpr int kStartPreviousMonthId = 211;
constexpr int kStartNextMonthId = 212;
constexpr int kStartPreviousDecadeId = 227;
constexpr int kStartNextDecadeId = 228;
constexpr int kStartPreviousYearId = 229;
constexpr int kStartNextYearId = 230;
constexpr int kEndPreviousDecadeId = 237;
constexpr int kEndNextDecadeId = 238;
constexpr int kEndPreviousYearId = 239;
constexpr int kEndNextYearId = 240;
constexpr int kBattlesUpId = 300;
constexpr int kBattlesDownId = 301;
constexpr int kBattlesUp10Id = 302;
constexpr int kBattlesDown10Id = 303;
constexpr int kDifficultyUpId = 400;
constexpr int kDifficultyDownId = 401;
constexpr int kTimedObjectivesId = 1404;
constexpr int kLocationId = 2000;

constexpr int kUpFrame = 275;
constexpr int kDownFrame = 280;
constexpr int kDateFrame = 292;
constexpr int kCounterFrame = 285;
constexpr int kCaptionFrame = 8;

// Years count from 1900 throughout, so 46 is 1946 and 125 is 2025.
constexpr int kFirstYear = 46;
constexpr int kLastYear = 125;
// Lies outside the terrain numbers 0 to 4, which is how Redraw tells the default map from a
// terrain.
constexpr int kDefaultLocation = 999;
constexpr int kFirstTerrainRegion = 126;  // plains, forest, mountains, jungle, desert
// The scenario header's campaign block: battles through the first twenty loss tallies.
constexpr std::size_t kCampaignBlockSize = 106;
// The campaign-started byte of a PBEM campaign.
constexpr std::uint8_t kPbemCampaignStarted = 5;
// gComputerSide of the computer-side table's entry 2 (the computer plays side 1).
constexpr std::int16_t kComputerSideOfTable[4] = {2, 0, 1, 3};

// Indexed by difficulty + 3, so the order must run from -3 to 3.
constexpr const char* kDifficultyText[7] = {
    "Easiest=repair+20%", "Easier=repair+10%", "Easy=repair+5%",    "Normal",
    "Hard=repair-5%",     "Harder=repair-10%", "Hardest=repair-20%"};

// Tool-tips of the flag grid that differ from the battle set-up screen's.
struct CellHelp {
  int id;
  const char* text;
};
constexpr CellHelp kCampaignCellHelp[] = {
    {13, "Soviet Union"},      {3, "Egypt            "},  {5, "Syria            "},
    {6, "Israel           "},  {10, "PLO              "}, {11, "Jordan           "},
    {12, "Iran             "}, {19, "Iraq             "}, {23, "Taiwan           "},
    {24, "Mujahideen       "}, {25, "North Vietnam    "}, {26, "South Vietnam    "},
    {27, "Pakistan         "}, {28, "Afghanistan      "}};

// What differs between the generated and the PBEM campaign's screen.
struct Variant {
  bool pbem;
  int players;
  // All four are filled even for two players, because the common service window is worked out from
  // four nations.
  std::int16_t nations[4];
  std::int16_t start_month, start_year, end_month, end_year;
  // The starting count and the limits the battle buttons keep to. The minimum also matters to the
  // date step in WriteCampaignRecord.
  std::int16_t battles, min_battles, max_battles;
  std::int16_t computer_side;
  int computer_plays_side1;  // the side-1 byte of gCompPlay, gCompBuy and gCompDeploy
  const char* title;
  int title_x;
};

// Starts at April to September 1976 with 10 battles, adjustable from 5 to 200, and the computer on
// side 1.
constexpr Variant kGenerated = {false, 4, {11, 7, 12, 30},   4,  76, 9, 76, 10, 5, 200,
                                1,     1, "CAMPAIGN SET UP", 257};
// Starts at May to June 1974 with 3 battles, adjustable from 3 to 21. Nations 3 and 4 repeat
// player 2's, so they do not narrow the common window.
constexpr Variant kPbem = {true, 2, {7, 11, 11, 11},        5,  74, 6, 74, 3, 3, 21,
                           2,    0, "PBEM CAMPAIGN SET UP", 237};

// The values being edited. Redraw starts true so that the first pass of the loop builds the menu
// before any input is polled.
struct Working {
  int player = 0;  // the player the flag grid sets
  std::int16_t start_month = 0, start_year = 0, end_month = 0, end_year = 0;
  std::int16_t battles = 0;
  int difficulty = 0;
  // A copy of the header's value, refreshed on each redraw; the header holds the real setting.
  int timed_points = 0;
  bool redraw = true;
};

struct Window {
  int first_month = 1, first_year = kFirstYear, last_month = 12, last_year = kLastYear;
};

// Worked out afresh from gCampaignPlayerNation on each call, so a newly picked nation counts from
// the next date press.
Window CommonWindow() {
  Window w;
  GetCommonServiceWindow(gCampaignPlayerNation[0], gCampaignPlayerNation[1],
                         gCampaignPlayerNation[2], gCampaignPlayerNation[3], &w.first_month,
                         &w.first_year, &w.last_month, &w.last_year);
  return w;
}

// Changes a shared colour table, so the ink stays in force for later text until it is set again;
// Redraw restores the defaults at its end.
void Ink(int colour) {
  gTextColours[0][kTextInkEntry] = static_cast<std::uint8_t>(colour);
}

void Label(int colour, int x, int y, const char* text) {
  SetFont(gFont1);
  Ink(colour);
  PrintAt(x, y, "%s", text);
}

void ShapeButton(ShapeHandle sheet, int id, int x, int y, int frame, const char* help) {
  AddShapeButton(&gScreenMenu, id, x, y, sheet, frame, 0);
  SetButtonHelp(static_cast<std::int16_t>(id), "%s", help);
}

void CaptionButton(ShapeHandle sheet, int id, int x, int y, const char* caption, const char* help) {
  SetFont(gFontV1);
  AddShapeTextButton(&gScreenMenu, id, x, y, sheet, kCaptionFrame, "%s", caption);
  SetButtonDrawHook(&gScreenMenu, id, UseTextColourScheme4);
  SetButtonHelp(static_cast<std::int16_t>(id), "%s", help);
}

// The date buttons: which date, which step.
struct DateButton {
  int id;
  // True for the end date, false for the start date.
  bool end;
  // True when the step counts months, false when it counts years.
  bool month;
  int step;
};
// DateRow draws from this table and Dispatch looks presses up in it, so an entry added here is
// both shown and handled.
constexpr DateButton kDateButtons[] = {
    {kStartNextMonthId, false, true, 1},    {kStartPreviousMonthId, false, true, -1},
    {kStartNextDecadeId, false, false, 10}, {kStartPreviousDecadeId, false, false, -10},
    {kStartNextYearId, false, false, 1},    {kStartPreviousYearId, false, false, -1},
    {kEndNextMonthId, true, true, 1},       {kEndPreviousMonthId, true, true, -1},
    {kEndNextDecadeId, true, false, 10},    {kEndPreviousDecadeId, true, false, -10},
    {kEndNextYearId, true, false, 1},       {kEndPreviousYearId, true, false, -1}};

// A date as the screens print it, centred in the box.
void PrintDate(int x0, int y0, int x1, int y1, int month, int year) {
  // Splits the 1900-based year by century: 76 prints as 1976, and 105 prints as 2005 because the
  // precision pads the 5 to two digits.
  if (year <= 99) {
    PrintCentred(x0, y0, x1, y1, "%s 19%d", MonthName(month), year);
  } else {
    PrintCentred(x0, y0, x1, y1, "%s 20%.2d", MonthName(month), year - 100);
  }
}

// The start or end date: its frame at y, its text, its six buttons and its label.
void DateRow(ShapeHandle sheet, bool end, int y, int month, int year) {
  DrawShapeFrame(gPane[kPaneScreen], sheet, kDateFrame, 310, y);
  SetFont(gFont1);
  Ink(13);
  PrintDate(265, y - 19, 460, y + 46, month, year);
  // Picks this date's six buttons out of the twelve in the table.
  for (const DateButton& b : kDateButtons) {
    if (b.end != end) continue;
    // Months stand left of the text, decades and years right of it. Upward steps sit 2 below y and
    // downward steps 13 below, so the start row at 324 has its arrows at 326 and 337.
    const int x = b.month ? 299 : (b.step == 10 || b.step == -10 ? 418 : 430);
    const char* help = b.month         ? (b.step > 0 ? "Next Month" : "Previous Month")
                       : b.step == 10  ? "Next Decade"
                       : b.step == -10 ? "Previous Decade"
                       : b.step > 0    ? "Next Year"
                                       : "Previous Year";
    ShapeButton(sheet, b.id, x, y + (b.step > 0 ? 2 : 13), b.step > 0 ? kUpFrame : kDownFrame,
                help);
  }
  Label(242, end ? 337 : 335, y - 14, end ? "END DATE" : "START DATE");
}

void DrawDifficulty(Working& w) {
  // Keeps the table index within 0 to 6; a value out of range becomes Normal. For example, 2 gives
  // index 5, "Harder=repair-10%".
  if (w.difficulty < -3 || w.difficulty > 3) w.difficulty = 0;
  SetFont(gFont1);
  Ink(13);
  PrintCentred(140, 180, 265, 495, "%s", kDifficultyText[w.difficulty + 3]);
}

void DrawTimedObjectives(Working& w) {
  // Read back from the header so that the next press steps on from the value shown.
  w.timed_points = gScenario.TimedObjectiveValue;
  SetFont(gStdFont);
  if (w.timed_points != 0) {
    AddShapeTextButton(&gScreenMenu, kTimedObjectivesId, 220, 430, gMenuBut1, 40,
                       "Timed Objectives - %d", w.timed_points);
    SetButtonHelp(kTimedObjectivesId,
                  "Timed Objectives are worth %d points.  Press to change settings.",
                  w.timed_points);
  } else {
    AddShapeTextButton(&gScreenMenu, kTimedObjectivesId, 220, 430, gMenuBut1, 40, "%s",
                       "Timed Objectives OFF");
    SetButtonHelp(kTimedObjectivesId, "Timed Objectives are OFF.  Press to change settings.");
  }
}

// Builds the screen from nothing each time: the menu is opened and initialised before any button
// is added, and captions, help texts and marks are all made again from the current values.
void Redraw(const Variant& v, Working& w, std::int32_t cx, std::int32_t cy) {
  if (v.pbem) {
    // Wipes the campaign block on every PBEM redraw. The record survives because CONTINUE writes
    // it after the last redraw and then ends the loop.
    std::memset(&gScenario.CampaignBattles, 0, kCampaignBlockSize);
  } else {
    gComputerSide = kComputerSideOfTable[2];
  }
  // Set before the flag grid is built, since Georgia's IsDateInRange test there is given only a
  // range and no date of its own.
  gScenario.BattleYear = static_cast<std::uint8_t>(w.start_year);
  gScenario.BattleMonth = static_cast<std::uint8_t>(w.start_month);

  OpenMenu(&gScreenMenu);
  UseScreenShapeFile("battle.shp");
  const ShapeHandle sheet = CurrentScreenShape();
  DrawBackgroundShape("BIGLCD2.SHP");
  // Players 3 and 4 have no buttons here, so they follow player 2. Otherwise an old nation of
  // theirs would go on limiting the dates after player 2 changes.
  if (v.pbem) gCampaignPlayerNation[2] = gCampaignPlayerNation[3] = gCampaignPlayerNation[1];
  gTextBackground = -1;
  ClearButtonHelp();
  SetMainTextPane(cx + 66, cy + 4, cx + 572, cy + 20);
  gCurPane = kPaneScreen;
  InitMenu(&gScreenMenu, 110, 330, -1, "");
  UpdateHoverHelp(0, 0);
  gHoverButton = -1;

  // The flag grid: a nation with a service window shows only while the whole campaign lies in
  // it (a PBEM campaign's Georgia only needs the start date).
  const int sm = w.start_month, sy = w.start_year, em = w.end_month, ey = w.end_year;
  // With dates outside January 1946 to December 2025 no flag buttons are added at all.
  if (IsPeriodWithinWindow(1, kFirstYear, 12, kLastYear, sm, sy, em, ey) != 0) {
    AddFlagGridButtons(sheet, [&](int id, int fm, int fy, int lm, int ly) {
      if (v.pbem && id == kGeorgiaFlagId) return IsDateInRange(5, 91, 12, kLastYear);
      return IsPeriodWithinWindow(fm, fy, lm, ly, sm, sy, em, ey) != 0;
    });
    // Runs after the grid is built, so these texts are the last ones set for their ids.
    for (const CellHelp& h : kCampaignCellHelp) {
      SetButtonHelp(static_cast<std::int16_t>(h.id), "%s", h.text);
    }
  }

  SetFont(gFont1);
  Ink(14);
  PrintAt(v.title_x, 280, "%s", v.title);
  Ink(10);

  // The players' flags; the selected one is marked.
  static constexpr int kPlayerX[4] = {40, 90, 90, 90};
  static constexpr int kPlayerY[4] = {320, 320, 360, 400};
  static constexpr const char* kPlayerLabel[4] = {"PLAYER 1", "PLAYER 2", "PLAYER 3", "PLAYER 4"};
  for (int p = 0; p < v.players; ++p) {
    const int id = kPlayerFlagId + p;
    AddShapeTextButton(&gScreenMenu, id, kPlayerX[p], kPlayerY[p], sheet,
                       GetNationFlagIcon(gCampaignPlayerNation[p], 1), "%s", "");
    SetButtonHelp(static_cast<std::int16_t>(id), "Set player %d nationality (%s)", p + 1,
                  NationShortName(gCampaignPlayerNation[p]));
  }
  // The mark can only be set once the player's button exists, hence after the loop.
  SetButtonState(&gScreenMenu, kPlayerFlagId + w.player, 2);
  SetButtonMark(&gScreenMenu, kPlayerFlagId + w.player, 1);
  RedrawButton(&gScreenMenu, kPlayerFlagId + w.player);
  for (int p = 0; p < v.players; ++p) Label(10, kPlayerX[p], kPlayerY[p] - 10, kPlayerLabel[p]);

  // The battle location.
  const int location = gScenario.BattleLocationIndex;
  // Locations 0 to 4 index the terrain names, so 2 reads entry 128. For any other value region is
  // null, and both uses below test terrain first.
  const bool terrain = location >= 0 && location < 5;
  const char* region = terrain ? gRegionName[kFirstTerrainRegion + location] : nullptr;
  SetFont(gFontV1);
  AddShapeTextButton(&gScreenMenu, kLocationId, 477, 310, sheet, kCaptionFrame, "%s",
                     terrain ? region : "DEFAULT MAP");
  SetButtonDrawHook(&gScreenMenu, kLocationId, UseTextColourScheme4);
  SetButtonHelp(kLocationId, "Battle location is : %s", terrain ? region : "Default Map");

  CaptionButton(sheet, kPreferencesId, 477, 345, "PREFERENCES", "Go to the Preference Menu");
  CaptionButton(sheet, kExitId, 477, 380, "EXIT", "Cancel this campaign");
  CaptionButton(sheet, kContinueId, 477, 415, "CONTINUE", "Start this campaign");

  DateRow(sheet, false, 324, w.start_month, w.start_year);
  DateRow(sheet, true, 384, w.end_month, w.end_year);

  Label(242, 175, 370, "BATTLES");
  DrawShapeFrame(gPane[kPaneScreen], sheet, kCounterFrame, 170, 384);
  // A PBEM campaign has at most 21 battles and gets no steps of 10; Dispatch ignores those two ids
  // for it as well.
  if (v.pbem) {
    ShapeButton(sheet, kBattlesUpId, 220, 386, kUpFrame, "Increase number of battles.");
    ShapeButton(sheet, kBattlesDownId, 220, 397, kDownFrame, "Decrease number of battles.");
  } else {
    ShapeButton(sheet, kBattlesUpId, 220, 386, kUpFrame, "Increase number of battles by 1.");
    ShapeButton(sheet, kBattlesDownId, 220, 397, kDownFrame, "Decrease number of battles by 1.");
    ShapeButton(sheet, kBattlesUp10Id, 232, 386, kUpFrame, "Increase number of battles by 10.");
    ShapeButton(sheet, kBattlesDown10Id, 232, 397, kDownFrame, "Decrease number of battles by 10.");
  }
  SetFont(gFont1);
  Ink(13);
  PrintCentred(172, 388, 215, 407, "%d", w.battles);

  Label(242, 164, 310, "DIFFICULTY LEVEL");
  DrawShapeFrame(gPane[kPaneScreen], sheet, kDateFrame, 150, 324);
  ShapeButton(sheet, kDifficultyUpId, 257, 326, kUpFrame, "Increase campaign difficulty level");
  ShapeButton(sheet, kDifficultyDownId, 257, 337, kDownFrame, "Decrease campaign difficulty level");

  // DrawTimedObjectives sets a font but no ink, so the order decides which ink was set last before
  // its button is added: 13 here, 242 in the other branch.
  if (v.pbem) {
    DrawDifficulty(w);
    DrawTimedObjectives(w);
  } else {
    DrawTimedObjectives(w);
    DrawDifficulty(w);
  }

  SetDefaultTextColours();
  UpdateScreenWith(kPaneScreen);
  w.redraw = false;
}

// A start or end date of the working values.
struct DateRef {
  std::int16_t* month;
  std::int16_t* year;
};

// Wraps within the same year: December plus one gives January and leaves the year alone. Only
// steps of one month are expected.
void StepMonth(DateRef d, int step) {
  int month = *d.month + step;
  if (month > 12) month = 1;
  if (month < 1) month = 12;
  *d.month = static_cast<std::int16_t>(month);
}

// A year or decade step of the generated campaign: it stops at the common window's ends and
// takes the window's month there.
void StepYearWithinWindow(DateRef d, int step) {
  const Window win = CommonWindow();
  int year = *d.year + step;
  if (step > 0) {
    // Only the end in the direction of travel is checked. If the window closes in June 1991, 88
    // plus 10 is cut to 91 and the month becomes 6.
    if (year > win.last_year) year = win.last_year;
    // Applies also when the step lands exactly on the last year without being cut, so the old
    // month is replaced there too.
    if (year == win.last_year) *d.month = static_cast<std::int16_t>(win.last_month);
  } else {
    if (year < win.first_year) year = win.first_year;
    if (year == win.first_year) *d.month = static_cast<std::int16_t>(win.first_month);
  }
  *d.year = static_cast<std::int16_t>(year);
}

// A year or decade step of the PBEM campaign: it wraps between 1946 and 2025.
void StepYearWrapping(DateRef d, int step) {
  // The overshoot is dropped, not carried over: 120 plus 10 gives 46, and 50 minus 10 gives 125.
  int year = *d.year + step;
  if (year > kLastYear) year = kFirstYear;
  if (year < kFirstYear) year = kLastYear;
  *d.year = static_cast<std::int16_t>(year);
}

// Steps a copy, so that a refused change leaves all four working dates as they were.
void PressDateButton(const Variant& v, Working& w, const DateButton& b) {
  Working stepped = w;
  DateRef d = b.end ? DateRef{&stepped.end_month, &stepped.end_year}
                    : DateRef{&stepped.start_month, &stepped.start_year};
  if (b.month) {
    StepMonth(d, b.step);
  } else if (v.pbem) {
    StepYearWrapping(d, b.step);
  } else {
    StepYearWithinWindow(d, b.step);
  }
  // The fit can undo a step or move the other date. With April to September 1976, a start decade
  // up gives 86, which passes the end year, so the start becomes September 1976. An end year down
  // gives 75, and the start follows to September 1975.
  ClampCampaignDates(&stepped.start_month, &stepped.start_year, &stepped.end_month,
                     &stepped.end_year);
  if (v.pbem) {
    if (b.month && stepped.start_year == stepped.end_year &&
        stepped.end_month < stepped.start_month) {
      if (b.id == kStartNextMonthId) {
        stepped.start_month = stepped.end_month;
      } else {
        stepped.end_month = stepped.start_month;
      }
    }
    // Every step is offered to the service test first; with accept-all it always passes.
    if (AreNationsInServiceForYears(gCampaignPlayerNation[0], gCampaignPlayerNation[1],
                                    gCampaignPlayerNation[2], gCampaignPlayerNation[3],
                                    stepped.start_month, stepped.start_year, stepped.end_month,
                                    stepped.end_year, 1, 1) == 0) {
      return;
    }
  }
  // All four are copied back, because the fit may have moved the date that was not pressed.
  w.start_month = stepped.start_month;
  w.start_year = stepped.start_year;
  w.end_month = stepped.end_month;
  w.end_year = stepped.end_year;
}

// Called on CONTINUE only. It takes the nations from the global array and the rest from the
// working values.
void WriteCampaignRecord(const Working& w) {
  gScenario.CampaignBattles = w.battles;
  // Stored as a byte in two's complement, so -1 is kept as 255 and has to be read back as signed.
  gScenario.CampaignByte475 = static_cast<std::uint8_t>(static_cast<std::int8_t>(w.difficulty));
  for (int p = 0; p < 4; ++p) gScenario.CampaignPlayerNation[p] = gCampaignPlayerNation[p];
  gScenario.CampaignStartMonth = w.start_month;
  gScenario.BattleMonth = static_cast<std::uint8_t>(w.start_month);
  gScenario.CampaignStartYear = w.start_year;
  gScenario.BattleYear = static_cast<std::uint8_t>(w.start_year);
  gScenario.CampaignEndMonth = w.end_month;
  gScenario.CampaignEndYear = w.end_year;
  // Whole months from start to end: April to September 1976 gives 5.
  const int months = (w.end_year - w.start_year) * 12 + w.end_month - w.start_month;
  // Hundredths of a month per battle, rounded down: 5 months over 10 battles give 50, and 1 month
  // over 3 battles gives 33. The longest span, 959 months, over the smallest count of 3 gives
  // 31966, which still fits 16 bits; a minimum of 2 would not. An empty span gives 0.
  gScenario.CampaignDateStep =
      static_cast<std::int16_t>(months > 0 && w.battles > 0 ? months * 100 / w.battles : 0);
  gScenario.CampaignDateAccumulator = 0;
}

// kStay keeps the loop running; the other two end it and decide the screen's return value.
enum class Outcome { kStay, kExit, kContinue };

// Cases that break reach the redraw request at the end. Cases that return kStay directly have
// changed nothing and leave the screen as it is.
Outcome Dispatch(const Variant& v, Working& w, int id) {
  switch (id) {
    case kExitId:
      gMoveInterrupted = 1;
      return Outcome::kExit;
    case kContinueId:
      WriteCampaignRecord(w);
      if (v.pbem) gScenario.CampaignFlowState = kPbemCampaignStarted;
      return Outcome::kContinue;
    case kBattlesUpId:
      if (w.battles < v.max_battles) ++w.battles;
      break;
    case kBattlesDownId:
      if (w.battles > v.min_battles) --w.battles;
      break;
    case kBattlesUp10Id:
      if (v.pbem) return Outcome::kStay;
      // A step that would pass the maximum is refused, not cut short: with a limit of 200, 190
      // goes to 200 but 191 stays.
      if (w.battles <= v.max_battles - 10) w.battles = static_cast<std::int16_t>(w.battles + 10);
      break;
    case kBattlesDown10Id:
      if (v.pbem) return Outcome::kStay;
      // 16 goes down to 6 while 15 stays, so this step cannot fall below the generated campaign's
      // minimum of 5.
      if (w.battles > 15) w.battles = static_cast<std::int16_t>(w.battles - 10);
      break;
    case kDifficultyUpId:
      if (w.difficulty < 3) ++w.difficulty;
      break;
    case kDifficultyDownId:
      if (w.difficulty > -3) --w.difficulty;
      break;
    case kTimedObjectivesId:
      // Runs 0, 3, 6 and so on to 30, then back to 0, which is shown as OFF.
      w.timed_points += 3;
      if (w.timed_points > 30) w.timed_points = 0;
      // Must be written at once, because the next redraw reloads timed_points from the header.
      gScenario.TimedObjectiveValue = static_cast<std::uint8_t>(w.timed_points);
      break;
    case kLocationId: {
      int location = gScenario.BattleLocationIndex;
      // Cycles from the default through 0, 1, 2, 3 and 4 and back to the default.
      location = location == kDefaultLocation ? 0 : location + 1;
      if (location >= 5) location = kDefaultLocation;
      gScenario.BattleLocationIndex = static_cast<std::int16_t>(location);
      break;
    }
    case kPreferencesId:
      RunPreferencesScreen(true, true);
      DrawTiledBackground(0);
      break;
    default: {
      // Bounded by the variant's player count, so a PBEM campaign accepts players 1 and 2 only.
      if (id >= kPlayerFlagId && id < kPlayerFlagId + v.players) {
        w.player = id - kPlayerFlagId;
        break;
      }
      bool date = false;
      // Ids in the table are unique, so one press makes at most one date step. A refused step
      // still counts as handled and redraws.
      for (const DateButton& b : kDateButtons) {
        if (b.id != id) continue;
        PressDateButton(v, w, b);
        date = true;
      }
      if (date) break;
      if (id >= kFirstFlagId && id <= kLastFlagId) {
        // The dates are not re-fitted to the new nation.
        const int nation = NationOfFlagCell(id);
        // A negative result means the cell has no nation to set, so the player's nation stays.
        if (nation < 0) return Outcome::kStay;
        gCampaignPlayerNation[w.player] = static_cast<std::int16_t>(nation);
        break;
      }
      return Outcome::kStay;  // no button, ESC
    }
  }
  w.redraw = true;
  return Outcome::kStay;
}

// Sets the starting state, runs the loop, then tidies up along one path for CONTINUE, EXIT and a
// closed window alike.
std::uint8_t RunSetupScreen(const Variant& v) {
  Working w;
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);
  ClearMenuList();
  ClearMouseClicks();
  ClearButtonHelp();
  // Comes before the assignments below, so that the variant's values win over anything it loads
  // into the same globals.
  ReadGameSettings();
  for (int p = 0; p < 4; ++p) gCampaignPlayerNation[p] = v.nations[p];
  w.start_month = v.start_month;
  w.start_year = v.start_year;
  w.end_month = v.end_month;
  w.end_year = v.end_year;
  w.battles = v.battles;
  gCustomMap = 0;
  gComputerSide = v.computer_side;
  // Side 0 is the low byte and side 1 the high byte: the generated campaign stores 256, a PBEM
  // campaign 0.
  const std::int16_t side1_by_computer = static_cast<std::int16_t>(v.computer_plays_side1 << 8);
  gCompBuy = side1_by_computer;
  gCompDeploy = side1_by_computer;
  gSide0BuyMode = 1;
  gCoreBuyRestriction = 0;
  gScenario.BattleLocationIndex = kDefaultLocation;
  gScenario.TimedObjectiveValue = 0;
  gScenario.TimedObjectiveScore[0] = gScenario.TimedObjectiveScore[1] = 0;
  ClearMouseClicks();
  if (!v.pbem) {
    // Whether each side fields mechanised forces, for the computer's path search.
    gMech = 0;
    // Two separate statements keep the draws in a fixed order, side 0 first. They are packed like
    // the computer flags, so both sides mechanised gives 257.
    const int mech0 = RandomBelow(99) > 20 ? 1 : 0;
    const int mech1 = RandomBelow(99) > 20 ? 1 : 0;
    gMech = static_cast<std::int16_t>(mech0 | (mech1 << 8));
  }

  Outcome outcome = Outcome::kStay;
  while (outcome == Outcome::kStay) {
    sal::SalPumpStep();
    sal::SalIdle(5);
    // Done before polling, so that the menu polled already shows the last change.
    if (w.redraw) Redraw(v, w, cx, cy);
    // Reseeding on every pass makes later draws depend on the moment the player leaves the screen.
    SeedRandomFromClock();
    const int id = PollMenuInput(1);
    UpdateHoverHelp(0, 0);
    // Tested before Dispatch, so an id polled while the window closes is not acted on.
    if (!sal::SalIsUp()) {
      // The window closed: no campaign is started.
      gMoveInterrupted = 1;
      outcome = Outcome::kExit;
      break;
    }
    outcome = Dispatch(v, w, id);
    PresentScreen();
  }

  // Clears the user campaign's record and number after EXIT too, not just when a generated
  // campaign starts.
  if (!v.pbem) {
    std::memset(&gUserCampaign, 0, sizeof gUserCampaign);
    gUsrCampNum = 0;
  }
  ClearMouseClicks();
  CloseMenu(&gScreenMenu);
  ClearMenuList();
  gCurPane = kPaneScreen;
  // Copies the final control settings into gEmail after the loop, because Redraw may have set
  // gComputerSide during it.
  gEmail.ComputerSide = gComputerSide;
  gEmail.Player1Computer = 0;
  gEmail.Player2Computer = static_cast<std::uint8_t>(v.computer_plays_side1);
  gEmail.PlayerControlSet = 1;
  DrawTiledBackground(0);
  return outcome == Outcome::kContinue ? 1 : 0;
}

}  // namespace

// Works on the four fields in place, each step seeing what the earlier ones left, so their order
// matters. With a window opening in May 1948, January 1946 to March 1948 first gets its start
// moved to May 1948, then step 4 raises the end to May as well.
void ClampCampaignDates(std::int16_t* start_month, std::int16_t* start_year,
                        std::int16_t* end_month, std::int16_t* end_year) {
  const Window win = CommonWindow();
  auto set = [](std::int16_t* field, int value) { *field = static_cast<std::int16_t>(value); };
  // 1. The start inside the window's beginning.
  if (*start_year < win.first_year) {
    set(start_month, win.first_month);
    set(start_year, win.first_year);
  } else if (*start_year == win.first_year && *start_month < win.first_month) {
    set(start_month, win.first_month);
  }
  // 2. A start year after the end year: the start becomes the end.
  if (*start_year > *end_year) {
    *start_month = *end_month;
    *start_year = *end_year;
  }
  // 3. The end inside the window's end.
  if (*end_year > win.last_year) {
    set(end_month, win.last_month);
    set(end_year, win.last_year);
  } else if (*end_year == win.last_year && *end_month > win.last_month) {
    set(end_month, win.last_month);
  }
  // 4. Start and end in one year.
  if (*start_year == *end_year) {
    // If the window opens and closes in one year only this branch runs; step 3 has already limited
    // the end month by then, and the last test pulls the start down to it.
    if (*start_year == win.first_year) {
      if (*start_month < win.first_month) set(start_month, win.first_month);
      if (*end_month < win.first_month) set(end_month, win.first_month);
    } else if (*start_year == win.last_year) {
      if (*start_month > win.last_month) set(start_month, win.last_month);
      if (*end_month > win.last_month) set(end_month, win.last_month);
    }
    // In the window's first or last year too, the start never passes the end.
    if (*start_month > *end_month) *start_month = *end_month;
  }
}

// Replaces the player nations and resets location and timed objectives on entry, so earlier
// choices are lost even if the player exits.
std::uint8_t RunCampaignSetupScreen() {
  return RunSetupScreen(kGenerated);
}

// Shares the loop above but leaves gMech and the user campaign record untouched.
std::uint8_t RunPbemCampaignSetupScreen() {
  return RunSetupScreen(kPbem);
}
