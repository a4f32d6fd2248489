#include "game/forces/battle_setup_screen.hpp"

#include "game/campaign/battle_regions.hpp"
#include "game/campaign/nation_service.hpp"
#include "game/campaign/nationality_picker.hpp"
#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/month_names.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/random.hpp"
#include "game/data/text_colour_schemes.hpp"
#include "game/forces/battle_preparation.hpp"
#include "game/forces/nation_flags.hpp"
#include "game/forces/purchase_state.hpp"
#include "game/forces/region_choice.hpp"
#include "game/forces/setup_state.hpp"
#include "game/rules/fire_state.hpp"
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

namespace {

constexpr int kFirstFlagId = 2;
constexpr int kLastFlagId = 94;
constexpr int kSideFlagId = 1000;  // + side
constexpr int kPlayerArea = 180;   // + 2 x side
constexpr int kPurchaseArea = 380;
constexpr int kDeployArea = 480;
constexpr int kFirstMissionArea = 170;
constexpr int kRandomMapId = 150;
constexpr int kCustomMapId = 151;
constexpr int kMapSizeId = 209;
constexpr int kTimedObjectivesId = 1401;
constexpr int kVisibilityUpId = 1900;
constexpr int kVisibilityDownId = 1901;
constexpr int kWaterUpId = 1902;
constexpr int kWaterDownId = 1903;
constexpr int kPreviousMonthId = 201;
constexpr int kNextMonthId = 202;
constexpr int kPreviousDecadeId = 237;
constexpr int kNextDecadeId = 238;
constexpr int kPreviousYearId = 239;
constexpr int kNextYearId = 240;
constexpr int kPreferencesId = 197;
constexpr int kExitId = 198;
constexpr int kContinueId = 199;

constexpr int kUpFrame = 275;
constexpr int kDownFrame = 280;
constexpr int kHumanFrame = 6;  // + 1 computer

constexpr int kFirstYear = 46;
constexpr int kLastYear = 125;

constexpr const char* kWaterNames[4] = {"NO MAJOR WATER", "WIDE RIVER (N to S)", "BEACH",
                                        "WIDE RIVER (Random)"};
constexpr const char* kControlNames[2] = {"Human", "Computer"};
constexpr const char* kMissionTitles[5] = {"PLAYER 2 ASSAULTS PLAYER 1", "PLAYER 2 ADVANCES",
                                           "MEETING ENGAGEMENT", "PLAYER 1 ADVANCES",
                                           "PLAYER 1 ASSAULTS PLAYER 2"};
// The missions of side 0 and side 1 of each mission code.
constexpr std::uint8_t kMissionPairs[5][2] = {{3, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 3}};
// The mission hot areas: x from, x to (y 268..298).
constexpr int kMissionAreaX[5][2] = {{233, 267}, {268, 301}, {302, 335}, {336, 371}, {372, 403}};
// gComputerSide of a players code (bit 0 side 0, bit 1 side 1 played by the computer).
constexpr std::int16_t kComputerSideOfPlayers[4] = {2, 0, 1, 3};

struct ScreenState {
  int players = 2;  // bit per side: 1 the computer plays it
  int purchase = 2;
  int deployment = 2;
  int side = 0;  // the side the flag grid sets
  int mission = 2;
  int water = 0;
  bool redraw = true;
};

void Ink(int colour) {
  gTextColours[0][kTextInkEntry] = static_cast<std::uint8_t>(colour);
}

void Label(FontHandle font, int colour, int x, int y, const char* text) {
  SetFont(font);
  Ink(colour);
  PrintAt(x, y, "%s", text);
}

// Stores one side's byte of a two-byte per-side word (low byte side 0).
void SetSideByte(std::int16_t& word, int side, int value) {
  const auto w = static_cast<std::uint16_t>(word);
  const int shift = side * 8;
  const auto cleared = static_cast<std::uint16_t>(w & ~(0xFFu << shift));
  word = static_cast<std::int16_t>(cleared | ((value & 0xFF) << shift));
}

const char* Nation(int side) {
  return NationShortName(gScenario.SideNation[side]);
}

// A pair of Human/Computer switches of one row (PLAYER, PURCHASE or DEPLOY).
void ControlRow(const ShapeHandle sheet, int code, int area, int y, int y1, const char* help) {
  for (int side = 0; side < 2; ++side) {
    const int x = side == 0 ? 233 : 332;
    const int computer = (code >> side) & 1;
    DrawShapeFrame(gPane[kPaneScreen], sheet, kHumanFrame + computer, x, y);
    const int id = area + 2 * side;
    AddHotArea(&gScreenMenu, id, x, y, x + 70, y1);
    SetButtonHelp(static_cast<std::int16_t>(id), help, kControlNames[computer], Nation(side));
  }
}

void ShapeButton(const ShapeHandle sheet, int id, int x, int y, int frame, const char* help) {
  AddShapeButton(&gScreenMenu, id, x, y, sheet, frame, 0);
  SetButtonHelp(static_cast<std::int16_t>(id), "%s", help);
}

void CaptionButton(const ShapeHandle sheet, int id, int x, int y, int frame, ButtonDrawHook hook,
                   const char* caption) {
  AddShapeTextButton(&gScreenMenu, id, x, y, sheet, frame, "%s", caption);
  SetButtonDrawHook(&gScreenMenu, id, hook);
}

void Redraw(ScreenState& s, std::int32_t cx, std::int32_t cy) {
  gComputerSide = kComputerSideOfPlayers[s.players & 3];
  OpenMenu(&gScreenMenu);
  UseScreenShapeFile("Battle.shp");
  const ShapeHandle sheet = CurrentScreenShape();
  gTextBackground = -1;
  ClearButtonHelp();
  SetMainTextPane(cx + 66, cy + 4, cx + 572, cy + 20);
  gCurPane = kPaneScreen;
  InitMenu(&gScreenMenu, 110, 330, -1, "");
  DrawShapeFrame(gPane[kPaneScreen], sheet, 0, 0, 0);
  UpdateHoverHelp(0, 0);
  gHoverButton = -1;

  AddFlagGridButtons(sheet);

  // The two sides' flags and the marker of the side the grid sets.
  for (int side = 0; side < 2; ++side) {
    const int x = side == 0 ? 233 : 361;
    AddShapeButton(&gScreenMenu, kSideFlagId + side, x, 310, sheet,
                   GetNationFlagIcon(gScenario.SideNation[side], 1), 0);
    DrawShapeFrame(gPane[kPaneScreen], sheet, side == s.side ? 289 : 290, x, 300);
    SetButtonHelp(static_cast<std::int16_t>(kSideFlagId + side), "Set player %d nationality (%s)",
                  side + 1, Nation(side));
  }

  Label(gFont1, 240, 247, 341, "PLAYER 1");
  Label(gFont1, 240, 347, 341, "PLAYER 2");
  ControlRow(sheet, s.players, kPlayerArea, 350, 377, "%s %s, press to change");
  Label(gFont1, 240, 247, 380, "PURCHASE");
  Label(gFont1, 240, 346, 380, "PURCHASE");
  ControlRow(sheet, s.purchase, kPurchaseArea, 389, 416, "%s Purchase %s");
  Label(gFont1, 240, 252, 418, "DEPLOY");
  Label(gFont1, 240, 351, 418, "DEPLOY");
  ControlRow(sheet, s.deployment, kDeployArea, 426, 453, "%s Deploy %s");

  Label(gFont1, 240, 103, 331, "MAP TYPE");
  SetFont(gFontV1);
  CaptionButton(sheet, kCustomMapId, 52, 341, 258, UseTextColourScheme1, "Custom");
  SetButtonHelp(kCustomMapId, "Use a Custom Battle Map");
  CaptionButton(sheet, kRandomMapId, 132, 341, 258, UseTextColourScheme1, "Random");
  SetButtonHelp(kRandomMapId, "Use a Random Generated Battle Map");
  const int map_type = kRandomMapId + (gCustomMap != 0 ? 1 : 0);
  SetButtonState(&gScreenMenu, map_type, 2);
  SetButtonMark(&gScreenMenu, map_type, 1);
  RedrawButton(&gScreenMenu, map_type);

  Label(gFont1, 240, 473, 288, "BATTLE DATE");
  Label(gFont1, 240, 109, 280, "MAP SIZE");
  SetFont(gFontV1);
  AddShapeTextButton(&gScreenMenu, kMapSizeId, 94, 290, sheet, 258, "%dx%d", gMaxY, gMaxX);
  SetButtonDrawHook(&gScreenMenu, kMapSizeId, UseTextColourScheme1);
  SetButtonHelp(kMapSizeId,
                "MAP SIZE = %d High by %d Wide.  Press to change these numbers in Preferences.",
                gMaxY, gMaxX);

  const int points = gScenario.TimedObjectiveValue;
  SetFont(gStdFont);
  if (points != 0) {
    AddShapeTextButton(&gScreenMenu, kTimedObjectivesId, 422, 330, gMenuBut1, 40,
                       "Timed Objectives - %d", points);
    SetButtonHelp(kTimedObjectivesId,
                  "Timed Objectives are worth %d points.  Press to change settings.", points);
  } else {
    AddShapeTextButton(&gScreenMenu, kTimedObjectivesId, 422, 330, gMenuBut1, 40, "%s",
                       "Timed Objectives OFF");
    SetButtonHelp(kTimedObjectivesId, "Timed Objectives are OFF.  Press to change settings.");
  }

  if (gScenario.SideMission[0] == 0 || gScenario.SideMission[1] == 0) {
    Label(gFont1, 240, 85, 385, "WATER CONDITIONS");
    DrawShapeFrame(gPane[kPaneScreen], sheet, 292, 73, 400);
    Ink(13);
    PrintCentred(28, 315, 228, 510, "%s", kWaterNames[s.water]);
    AddShapeButton(&gScreenMenu, kWaterUpId, 181, 402, sheet, kUpFrame, 0);
    SetButtonHelp(kWaterUpId, "current setting is %s, press to increment", kWaterNames[s.water]);
    AddShapeButton(&gScreenMenu, kWaterDownId, 181, 414, sheet, kDownFrame, 0);
    SetButtonHelp(kWaterDownId, "current setting is %s, press to decrement", kWaterNames[s.water]);
  }

  const int visibility = gScenario.Visibility;
  Label(gFont1, 11, 292, 300, "VISIBILITY");
  DrawShapeFrame(gPane[kPaneScreen], sheet, 274, 293, 310);
  AddShapeButton(&gScreenMenu, kVisibilityUpId, 324, 312, sheet, kUpFrame, 0);
  SetButtonHelp(kVisibilityUpId, "visibility is %d, press to increase", visibility);
  AddShapeButton(&gScreenMenu, kVisibilityDownId, 324, 324, sheet, kDownFrame, 0);
  SetButtonHelp(kVisibilityDownId, "visibility is %d, press to decrease", visibility);
  SetFont(gStdFont);
  Ink(13);
  PrintCentred(292, 319, 322, 328, "%d", visibility);

  SetFont(gFontV1);
  CaptionButton(sheet, kPreferencesId, 440, 350, 8, UseTextColourScheme4, "PREFERENCES");
  SetButtonHelp(kPreferencesId, "Go to the Preference Menu");
  CaptionButton(sheet, kExitId, 440, 385, 8, UseTextColourScheme4, "EXIT");
  SetButtonHelp(kExitId, "Cancel this battle");
  CaptionButton(sheet, kContinueId, 440, 420, 8, UseTextColourScheme4, "CONTINUE");
  SetButtonHelp(kContinueId, "Build this battle");

  // The date and its buttons.
  DrawShapeFrame(gPane[kPaneScreen], sheet, 292, 443, 300);
  SetFont(gFont1);
  Ink(13);
  const int month = gScenario.BattleMonth;
  const char* month_name = MonthName(month);
  const int year = gScenario.BattleYear;
  if (year < 100) {
    PrintCentred(443, 305, 545, 323, "%s 19%d", month_name, year);
  } else {
    PrintCentred(443, 305, 548, 323, "%s 20%.2d", month_name, year - 100);
  }
  ShapeButton(sheet, kNextMonthId, 432, 302, kUpFrame, "Next Month");
  ShapeButton(sheet, kPreviousMonthId, 432, 314, kDownFrame, "Previous Month");
  ShapeButton(sheet, kNextDecadeId, 551, 302, kUpFrame, "Next Decade");
  ShapeButton(sheet, kPreviousDecadeId, 551, 314, kDownFrame, "Previous Decade");
  ShapeButton(sheet, kNextYearId, 563, 302, kUpFrame, "Next Year");
  ShapeButton(sheet, kPreviousYearId, 563, 314, kDownFrame, "Previous Year");

  // The mission: its title, and no water setting unless a side assaults.
  SetFont(gFont1);
  Ink(11);
  PrintCentred(225, 251, 411, 261, "%s", kMissionTitles[s.mission]);
  if (s.mission >= 1 && s.mission <= 3) {
    s.water = 0;
    gWaterConditions = 0;
  }
  DrawShapeFrame(gPane[kPaneScreen], sheet, s.mission + 1, 233, 268);
  const char* n0 = Nation(0);
  const char* n1 = Nation(1);
  for (int m = 0; m < 5; ++m) {
    const int id = kFirstMissionArea + m;
    AddHotArea(&gScreenMenu, id, kMissionAreaX[m][0], 268, kMissionAreaX[m][1], 298);
  }
  SetButtonHelp(kFirstMissionArea + 0, "%s Assaults %s", n1, n0);
  SetButtonHelp(kFirstMissionArea + 1, "%s Advances vs %s", n1, n0);
  SetButtonHelp(kFirstMissionArea + 2, "Meeting Engagement between %s and %s", n0, n1);
  SetButtonHelp(kFirstMissionArea + 3, "%s Advances vs %s", n0, n1);
  SetButtonHelp(kFirstMissionArea + 4, "%s Assaults %s", n0, n1);

  SetDefaultTextColours();
  UpdateScreenWith(kPaneScreen);
  s.redraw = false;
}

// Flips the side's bit of a working code and stores it into the side's byte of the word.
void FlipSide(int& code, std::int16_t* word, int side) {
  code ^= 1 << side;
  if (word != nullptr) SetSideByte(*word, side, (code >> side) & 1);
}

void StepMonth(int step) {
  int month = gScenario.BattleMonth + step;
  if (month > 12) month = 1;
  if (month < 1) month = 12;
  gScenario.BattleMonth = static_cast<std::uint8_t>(month);
  FitMonthToService(step > 0 ? 1 : 0);
}

void StepYear(int step) {
  int year = gScenario.BattleYear + step;
  if (year > kLastYear) year = kLastYear;
  if (year < kFirstYear) year = kFirstYear;
  gScenario.BattleYear = static_cast<std::uint8_t>(year);
  FitYearToService(step > 0 ? 1 : 0);
}

// Acts on a clicked id; false when the screen is left.
bool Dispatch(ScreenState& s, int id) {
  switch (id) {
    case kExitId:
      gMoveInterrupted = 1;
      return false;
    case kContinueId:
      return false;
    case kSideFlagId:
    case kSideFlagId + 1:
      s.side = id - kSideFlagId;
      break;
    case kPlayerArea:
    case kPlayerArea + 2:
      FlipSide(s.players, nullptr, (id - kPlayerArea) / 2);
      break;
    case kPurchaseArea:
    case kPurchaseArea + 2:
      FlipSide(s.purchase, &gCompBuy, (id - kPurchaseArea) / 2);
      break;
    case kDeployArea:
    case kDeployArea + 2:
      FlipSide(s.deployment, &gCompDeploy, (id - kDeployArea) / 2);
      break;
    case kCustomMapId:
      gCustomMap = 1;
      break;
    case kRandomMapId:
      gCustomMap = 0;
      break;
    case kMapSizeId:
    case kPreferencesId:
      RunPreferencesScreen(true, true);
      DrawTiledBackground(0);
      break;
    case kTimedObjectivesId: {
      int points = gScenario.TimedObjectiveValue + 3;
      if (points > 30) points = 0;
      gScenario.TimedObjectiveValue = static_cast<std::uint8_t>(points);
      break;
    }
    case kWaterUpId:
      if (s.water >= 3) return true;
      gWaterConditions = static_cast<std::int16_t>(++s.water);
      break;
    case kWaterDownId:
      if (s.water == 0) return true;
      gWaterConditions = static_cast<std::int16_t>(--s.water);
      break;
    case kVisibilityUpId:
      if (gScenario.Visibility >= 99) return true;
      ++gScenario.Visibility;
      break;
    case kVisibilityDownId:
      if (gScenario.Visibility <= 1) return true;
      --gScenario.Visibility;
      break;
    case kNextMonthId:
      StepMonth(1);
      break;
    case kPreviousMonthId:
      StepMonth(-1);
      break;
    case kNextDecadeId:
      StepYear(10);
      break;
    case kPreviousDecadeId:
      StepYear(-10);
      break;
    case kNextYearId:
      StepYear(1);
      break;
    case kPreviousYearId:
      StepYear(-1);
      break;
    default:
      if (id >= kFirstMissionArea && id < kFirstMissionArea + 5) {
        s.mission = id - kFirstMissionArea;
        gScenario.SideMission[0] = kMissionPairs[s.mission][0];
        gScenario.SideMission[1] = kMissionPairs[s.mission][1];
        break;
      }
      if (id >= kFirstFlagId && id <= kLastFlagId) {
        const int nation = NationOfFlagButton(id);
        if (nation < 0) return true;
        gScenario.SideNation[s.side] = static_cast<std::uint8_t>(nation);
        break;
      }
      return true;  // no button, ESC
  }
  s.redraw = true;
  return true;
}

}  // namespace

void RunBattleSetupScreen() {
  ScreenState s;
  gMaxX = gPref[pref::kMapWidth];
  gMaxY = gPref[pref::kMapHeight];
  ClearMenuList();
  RollVisibility();
  ReadGameSettings();
  gScenario.SideMission[0] = 1;
  gScenario.SideMission[1] = 1;
  gCustomMap = 0;
  gComputerSide = 3;
  gCompBuy = 0;
  SetSideByte(gCompBuy, 1, 1);
  gCompDeploy = gCompBuy;
  gCoreBuyRestriction = 0;
  gSide0BuyMode = 1;
  gRandomRiver = 0;
  gWaterConditions = 0;
  gLightCondition = 5;
  gSettlementChoice = -1;
  gSettlementSize = 0;
  ClearMouseClicks();
  FitYearToService(0);
  DrawTiledBackground(0);
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);

  for (;;) {
    sal::SalPumpStep();
    clocks::Current().Sleep(5);
    if (s.redraw) Redraw(s, cx, cy);
    SeedRandomFromClock();
    const int id = PollMenuInput(1);
    UpdateHoverHelp(0, 0);
    if (!sal::SalIsUp()) {
      // The window closed: no battle is built.
      gMoveInterrupted = 1;
      break;
    }
    if (!Dispatch(s, id)) break;
    PresentScreen();
  }

  CloseMenu(&gScreenMenu);
  ClearMouseClicks();
  ClearMenuList();
  gCurPane = kPaneScreen;
  gEmail.ComputerSide = gComputerSide;
  gEmail.Player1Computer = static_cast<std::uint8_t>(s.players & 1);
  gEmail.Player2Computer = static_cast<std::uint8_t>((s.players >> 1) & 1);
  gEmail.PlayerControlSet = 1;
  gPurchaseNation[0] = gScenario.SideNation[0];
  gPurchaseNation[1] = gScenario.SideNation[1];
  gCapturedPurchase = 0;
}
