/*
 * Runs the modal screen on which a battle is configured before it is built. RunBattleSetupScreen
 * keeps a ScreenState on its stack and loops: it redraws when asked, polls one menu id and hands
 * it to Dispatch. Dispatch changes the state or shared globals such as gScenario, gCompBuy and
 * gCustomMap, then raises the redraw flag. Redraw lays out all the buttons again from those
 * values, so a handler has no drawing of its own to do. Choices reach the globals as they are
 * made, except the Human/Computer players code, which StorePlayerControl receives after the loop.
 */
#include "game/forces/battle_setup_screen.hpp"

#include <algorithm>

#include "game/data/battle_regions.hpp"
#include "game/data/button_help.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/month_names.hpp"
#include "game/data/nation_flags.hpp"
#include "game/data/nation_service.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/random.hpp"
#include "game/data/setup_state.hpp"
#include "game/data/text_colour_schemes.hpp"
#include "game/forces/battle_preparation.hpp"
#include "game/forces/nationality_picker.hpp"
#include "game/forces/purchase_state.hpp"
#include "game/forces/region_choice.hpp"
#include "game/forces/setup_screen_parts.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/preferences_screen.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/startup.hpp"
#include "platform/clock/clock.hpp"
#include "platform/gfx8/shape_frames.hpp"
#include "platform/sal/sal.hpp"

namespace {

using namespace setup_ids;

// The two switches of a row take the ids area and area + 2, which lets Dispatch recover the side
// by division: id 382 in the PURCHASE row gives (382 - 380) / 2 = side 1.
constexpr int kPlayerArea = 180;  // + 2 x side
constexpr int kPurchaseArea = 380;
constexpr int kDeployArea = 480;
constexpr int kRandomMapId = 150;
constexpr int kCustomMapId = 151;
constexpr int kTimedObjectivesId = 1401;
constexpr int kWaterUpId = 1902;
constexpr int kWaterDownId = 1903;
constexpr int kContinueId = 199;

constexpr int kUpFrame = 275;
constexpr int kDownFrame = 280;
constexpr int kHumanFrame = 6;             // + 1 computer
constexpr int kColumnFrame = 8;            // PREFERENCES, EXIT and CONTINUE
constexpr int kTimedObjectivesFrame = 40;  // of menubut1.shp

constexpr const char* kWaterNames[4] = {"NO MAJOR WATER", "WIDE RIVER (N to S)", "BEACH",
                                        "WIDE RIVER (Random)"};
constexpr const char* kControlNames[2] = {"Human", "Computer"};
// The mission hot areas.
constexpr SetupArea kMissionAreas[5] = {{233, 268, 267, 298},
                                        {268, 268, 301, 298},
                                        {302, 268, 335, 298},
                                        {336, 268, 371, 298},
                                        {372, 268, 403, 298}};

// The three codes start at 2, binary 10: side 0 is shown as Human and side 1 as Computer. The
// struct lives for one run of the screen, so these choices start afresh each time.
struct ScreenState {
  int players = 2;  // bit per side: 1 the computer plays it
  int purchase = 2;
  int deployment = 2;
  int side = 0;  // the side the flag grid sets
  // Offset of the clicked hot area from kFirstMissionArea, 0 to 4. Redraw clears the water setting
  // for 1 to 3.
  int mission = 2;
  // Index into kWaterNames and the local copy of gWaterConditions. Dispatch keeps it within 0 to
  // 3, which the table lookups in Redraw rely on.
  int water = 0;
  // Starts true so that the first pass of the loop draws the screen.
  bool redraw = true;
};

// A pair of Human/Computer switches of one row (PLAYER, PURCHASE or DEPLOY).
void ControlRow(const ShapeHandle sheet, int code, int area, int y, int y1, const char* help) {
  for (int side = 0; side < 2; ++side) {
    const int x = side == 0 ? 233 : 332;
    // Picks the side's bit out of the code. With code 2, side 0 gives 0 (frame 6, Human) and side
    // 1 gives 1 (frame 7, Computer).
    const int computer = (code >> side) & 1;
    DrawShapeFrame(gPane[kPaneScreen], sheet, kHumanFrame + computer, x, y);
    const int id = area + 2 * side;
    // The switch is a bare picture, so it needs a hot area laid over it before it can be clicked
    // and carry a help text.
    AddHotArea(&gScreenMenu, id, x, y, x + 70, y1);
    SetButtonHelp(static_cast<std::int16_t>(id), help, kControlNames[computer],
                  SideNationName(side));
  }
}

void CaptionButton(const ShapeHandle sheet, int id, int x, int y, int frame, ButtonDrawHook hook,
                   const char* caption) {
  AddShapeTextButton(&gScreenMenu, id, x, y, sheet, frame, "%s", caption);
  SetButtonDrawHook(&gScreenMenu, id, hook);
}

// The timed-objectives button stands over the column of PREFERENCES, EXIT and CONTINUE, between
// the date and PREFERENCES. Laid out from the faces' real sizes: centred over the column, and
// raised from y 330 as far as a taller face needs to keep clear of PREFERENCES, so that a face
// larger than the designed one neither hangs out of the column's panel nor covers PREFERENCES.
constexpr int kButtonColumnX = 440;
constexpr int kPreferencesY = 350;
void PlaceTimedObjectivesButton(ShapeHandle sheet) {
  // A frame size comes packed in one word, width in the upper 16 bits and height in the lower 16.
  // If either size is 0, the fixed position 422, 330 is kept.
  const std::uint32_t timed = gfx8::FrameSize(gMenuBut1, kTimedObjectivesFrame);
  const std::uint32_t column = gfx8::FrameSize(sheet, kColumnFrame);
  int x = 422;
  int y = 330;
  if (timed != 0 && column != 0) {
    // The casts to int come before the subtraction because the timed face may be the wider one,
    // and an unsigned difference would wrap. A column 100 wide and a face 136 wide give 440 + (100
    // - 136) / 2 = 422.
    x = kButtonColumnX + (static_cast<int>(column >> 16) - static_cast<int>(timed >> 16)) / 2;
    // A face up to 18 high stays at y 330, since 350 - 2 - 18 = 330. One 25 high moves up to 323,
    // keeping the two-pixel gap above PREFERENCES.
    y = std::min(y, kPreferencesY - 2 - static_cast<int>(timed & 0xFFFF));
  }
  AddTimedObjectivesButton(kTimedObjectivesId, x, y);
}

void Redraw(ScreenState& s, std::int32_t cx, std::int32_t cy) {
  // The mask keeps the index within the four combinations of two side bits.
  gComputerSide = kComputerSideOfPlayers[s.players & 3];
  const ShapeHandle sheet = BeginSetupRedraw(cx, cy);

  // The two sides' flags and the marker of the side the grid sets.
  for (int side = 0; side < 2; ++side) {
    const int x = side == 0 ? 233 : 361;
    AddSideFlagButton(sheet, side, x);
    DrawShapeFrame(gPane[kPaneScreen], sheet, side == s.side ? 289 : 290, x, 300);
  }

  SetupLabel(gFont1, 240, 247, 341, "PLAYER 1");
  SetupLabel(gFont1, 240, 347, 341, "PLAYER 2");
  ControlRow(sheet, s.players, kPlayerArea, 350, 377, "%s %s, press to change");
  SetupLabel(gFont1, 240, 247, 380, "PURCHASE");
  SetupLabel(gFont1, 240, 346, 380, "PURCHASE");
  ControlRow(sheet, s.purchase, kPurchaseArea, 389, 416, "%s Purchase %s");
  SetupLabel(gFont1, 240, 252, 418, "DEPLOY");
  SetupLabel(gFont1, 240, 351, 418, "DEPLOY");
  ControlRow(sheet, s.deployment, kDeployArea, 426, 453, "%s Deploy %s");

  SetupLabel(gFont1, 240, 103, 331, "MAP TYPE");
  SetFont(gFontV1);
  CaptionButton(sheet, kCustomMapId, 52, 341, 258, UseTextColourScheme1, "Custom");
  SetButtonHelp(kCustomMapId, "Use a Custom Battle Map");
  CaptionButton(sheet, kRandomMapId, 132, 341, 258, UseTextColourScheme1, "Random");
  SetButtonHelp(kRandomMapId, "Use a Random Generated Battle Map");
  // Relies on kCustomMapId being kRandomMapId + 1, so the flag selects the id of the active map
  // type. Both buttons must already be in the menu when one is marked.
  const int map_type = kRandomMapId + (gCustomMap != 0 ? 1 : 0);
  SetButtonState(&gScreenMenu, map_type, 2);
  SetButtonMark(&gScreenMenu, map_type, 1);
  RedrawButton(&gScreenMenu, map_type);

  SetupLabel(gFont1, 240, 109, 280, "MAP SIZE");
  AddMapSizeButton(sheet, 94, 290);
  PlaceTimedObjectivesButton(sheet);

  // The water controls appear while at least one side holds mission 0. Without the buttons there
  // are no water ids to click, so the setting stays put.
  if (gScenario.SideMission[0] == 0 || gScenario.SideMission[1] == 0) {
    SetupLabel(gFont1, 240, 85, 385, "WATER CONDITIONS");
    DrawShapeFrame(gPane[kPaneScreen], sheet, 292, 73, 400);
    SetupInk(13);
    PrintCentred(28, 315, 228, 510, "%s", kWaterNames[s.water]);
    AddShapeButton(&gScreenMenu, kWaterUpId, 181, 402, sheet, kUpFrame, 0);
    SetButtonHelp(kWaterUpId, "current setting is %s, press to increment", kWaterNames[s.water]);
    AddShapeButton(&gScreenMenu, kWaterDownId, 181, 414, sheet, kDownFrame, 0);
    SetButtonHelp(kWaterDownId, "current setting is %s, press to decrement", kWaterNames[s.water]);
  }

  DrawSetupVisibility(sheet);

  SetFont(gFontV1);
  CaptionButton(sheet, kPreferences, kButtonColumnX, kPreferencesY, kColumnFrame,
                UseTextColourScheme4, "PREFERENCES");
  SetButtonHelp(kPreferences, "Go to the Preference Menu");
  CaptionButton(sheet, kExit, kButtonColumnX, 385, kColumnFrame, UseTextColourScheme4, "EXIT");
  SetButtonHelp(kExit, "Cancel this battle");
  CaptionButton(sheet, kContinueId, kButtonColumnX, 420, kColumnFrame, UseTextColourScheme4,
                "CONTINUE");
  SetButtonHelp(kContinueId, "Build this battle");

  DrawSetupDate(sheet);

  // The mission, and no water setting unless a side assaults.
  if (s.mission >= 1 && s.mission <= 3) {
    // The local index and the global are cleared together so that they cannot drift apart. Going
    // back to a mission that allows water therefore starts again from NO MAJOR WATER.
    s.water = 0;
    gWaterConditions = 0;
  }
  DrawSetupMission(sheet, s.mission, gFont1, kMissionAreas);

  SetDefaultTextColours();
  UpdateScreenWith(kPaneScreen);
  s.redraw = false;
}

// Flips the side's bit of a working code and stores it into the side's byte of the word.
void FlipSide(int& code, std::int16_t* word, int side) {
  // Flipping side 0 of code 2 gives 3, both sides Computer. The word is null for the PLAYER row,
  // whose code is stored when the screen closes.
  code ^= 1 << side;
  if (word != nullptr) SetSideByte(*word, side, (code >> side) & 1);
}

// Acts on a clicked id; false when the screen is left.
bool Dispatch(ScreenState& s, int id) {
  // A case that breaks asks for a redraw at the bottom; one that returns true leaves the screen as
  // it is. A new case that changes something visible must therefore break.
  switch (id) {
    case kExit:
      // This flag is how the caller tells a cancelled set-up from CONTINUE, because both leave by
      // the same return value.
      gMoveInterrupted = 1;
      return false;
    case kContinueId:
      return false;
    case kSideFlag:
    case kSideFlag + 1:
      s.side = id - kSideFlag;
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
    case kMapSize:
    case kPreferences:
      // The map size button opens the preferences too. The background is tiled again afterwards
      // because that screen has drawn over it.
      RunPreferencesScreen(true, true);
      DrawTiledBackground(0);
      break;
    case kTimedObjectivesId:
      StepTimedObjectives();
      break;
    case kWaterUpId:
      // The setting stops at either end instead of wrapping, and a refused step skips the redraw.
      if (s.water >= 3) return true;
      gWaterConditions = static_cast<std::int16_t>(++s.water);
      break;
    case kWaterDownId:
      if (s.water == 0) return true;
      gWaterConditions = static_cast<std::int16_t>(--s.water);
      break;
    case kVisibilityUp:
    case kVisibilityDown:
      if (!StepVisibility(id == kVisibilityUp ? 1 : -1, 99)) return true;
      break;
    case kNextMonth:
    case kPreviousMonth:
      StepSetupMonth(id == kNextMonth ? 1 : -1);
      break;
    case kNextDecade:
    case kPreviousDecade:
      StepSetupYear(id == kNextDecade ? 10 : -10, false);
      break;
    case kNextYear:
    case kPreviousYear:
      StepSetupYear(id == kNextYear ? 1 : -1, false);
      break;
    default:
      if (id >= kFirstMissionArea && id < kFirstMissionArea + 5) {
        s.mission = id - kFirstMissionArea;
        SetMissionsOfCode(s.mission);
        break;
      }
      if (id >= kFirstFlag && id <= kLastFlag) {
        const int nation = NationOfFlagButton(id);
        // Some ids in the flag range may have no nation behind them; a negative answer leaves the
        // side's nation alone.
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

// Takes no arguments and returns nothing: the outcome is read from the globals. The defaults are
// set before the loop, so the first drawing already shows them.
void RunBattleSetupScreen() {
  ScreenState s;
  gMaxX = gPref[pref::kMapWidth];
  gMaxY = gPref[pref::kMapHeight];
  ClearMenuList();
  RollVisibility();
  ReadGameSettings();
  SetSetupDefaults();
  gSettlementChoice = -1;
  gSettlementSize = 0;
  ClearMouseClicks();
  FitYearToService(0);
  DrawTiledBackground(0);
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);

  for (;;) {
    sal::SalPumpStep();
    sal::SalIdle(5);
    if (s.redraw) Redraw(s, cx, cy);
    // Reseeding on each pass ties later random numbers to the moment the player leaves the screen.
    SeedRandomFromClock();
    const int id = PollMenuInput(1);
    UpdateHoverHelp(0, 0);
    if (!sal::SalIsUp()) {
      // The window closed: no battle is built.
      gMoveInterrupted = 1;
      break;
    }
    // A change made here is drawn at the top of the next pass, not by the PresentScreen call
    // below.
    if (!Dispatch(s, id)) break;
    PresentScreen();
  }

  // CONTINUE, EXIT and a closed window all pass through here, so the player control and purchase
  // nations are stored after a cancel as well. The caller has to look at gMoveInterrupted before
  // using them.
  CloseMenu(&gScreenMenu);
  ClearMouseClicks();
  ClearMenuList();
  gCurPane = kPaneScreen;
  StorePlayerControl(s.players);
  // Each side begins by purchasing from its own nation, with captured purchase switched off.
  gPurchaseNation[0] = gScenario.SideNation[0];
  gPurchaseNation[1] = gScenario.SideNation[1];
  gCapturedPurchase = 0;
}
