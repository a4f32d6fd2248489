/*
 * Runs the top-level menu: it sets up the scenario and a cleared map, then pumps, draws, polls and
 * acts until EXIT is pressed or SalIsUp turns false. DrawMenu rebuilds the screen and its buttons
 * from gScenario and a MenuState; an action changes these and asks for a redraw, which follows on
 * the next pass. Edit map and a successful Load map run the edit screen as a nested loop that
 * returns here. The map and the paste buffer are cleared before the loop, because the edit screen
 * works on the same global tables.
 */
#include "mapeditor/main_menu.hpp"

#include <cstring>
#include <ctime>

#include "game/data/battle_regions.hpp"
#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/nation_flags.hpp"
#include "game/data/random.hpp"
#include "game/data/terrain_edges.hpp"
#include "game/data/text_colour_schemes.hpp"
#include "game/forces/nationality_picker.hpp"
#include "game/forces/region_choice.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/mapgen/map_passes.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/list_pictures.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/overview_map.hpp"
#include "game/shell/palette_cycling.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/preferences_screen.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/slot_lists.hpp"
#include "mapeditor/edit_screen.hpp"
#include "mapeditor/selection.hpp"
#include "platform/gfx8/font.hpp"
#include "platform/gfx8/shape_frames.hpp"
#include "platform/sal/sal.hpp"

namespace {

constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};

// What the menu remembers between passes. redraw asks for one DrawMenu, and newPictures asks that
// draw to choose new picture rows. shownSeason is the index into DrawMenu's season buttons: 0
// Desert, 1 Summer, 2 Winter.
struct MenuState {
  bool redraw = true;
  bool newPictures = true;
  int shownSeason = 1;
  int rowA = 0, rowB = 1;
};

struct MenuButton {
  int id;
  const char* label;
  int x, y;
  const char* help;
};

// The buttons stand in the 160-pixel column between the two picture columns (x 270 to 430): the
// menu button face 5, or, when the sheet's face 5 is wider than the column, its widest face that
// fits.
int ButtonFace() {
  constexpr std::uint32_t kColumn = 160;
  // FrameSize packs the width into the upper 16 bits and the height into the lower 16, which
  // EditMapButtonY masks out.
  auto width = [](int frame) { return gfx8::FrameSize(gMenuBut1, frame) >> 16; };
  if (width(5) <= kColumn) return 5;
  // Face 5 remains the answer when no face fits the column. Faces are tried at every fifth frame,
  // and of two equally wide ones the first is kept.
  int best = 5;
  std::uint32_t bestWidth = 0;
  for (int frame = 0; frame < gfx8::FrameCount(gMenuBut1); frame += 5) {
    const std::uint32_t w = width(frame);
    if (w <= kColumn && w > bestWidth) {
      best = frame;
      bestWidth = w;
    }
  }
  return best;
}

// The buttons stand 40 pixels apart. Below the picture's glass the background holds a framed
// well (x 230 to 422, y 296 to 336): "Edit map" stands in it, centred on its height, rather than
// across its top edge, and EXIT a pitch lower, under it.
constexpr int kButtonPitch = 40;
constexpr int kWellTop = 296, kWellHeight = 40;

// A face 30 pixels high gives 296 + (40 - 30) / 2 = 301, which puts EXIT at 341. A height of zero,
// or one that fills the well or more, falls back to 290.
int EditMapButtonY() {
  const int height = static_cast<int>(gfx8::FrameSize(gMenuBut1, ButtonFace()) & 0xFFFF);
  return height > 0 && height < kWellHeight ? kWellTop + (kWellHeight - height) / 2 : 290;
}

void AddLabelled(const MenuButton& b) {
  AddShapeTextButton(&gScreenMenu, b.id, b.x, b.y, gMenuBut1, ButtonFace(), "%s", b.label);
  SetButtonHelp(static_cast<std::int16_t>(b.id), "%s", b.help);
}

void AddPicture(int id, int x, int y, int frame, const char* help) {
  AddShapeButton(&gScreenMenu, id, x, y, CurrentScreenShape(), frame, 0);
  SetButtonHelp(static_cast<std::int16_t>(id), "%s", help);
}

// Draws the whole menu again and registers its buttons and their help anew, so nothing of the
// previous draw has to be kept in step. The order matters: the background goes first, the sheet is
// chosen before frames are taken from CurrentScreenShape, and the screen is updated once at the
// end.
void DrawMenu(MenuState& m) {
  DrawTiledBackground(0);
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);
  CloseMenu(&gScreenMenu);
  UseScreenShapeFile("battle.shp");
  InitMenu(&gScreenMenu, 110, 330, -1, "");
  DrawShapeFrame(gPane[kPaneScreen], CurrentScreenShape(), 0, 0, 0);
  gTextColours[0][kTextInkEntry] = 13;
  gTextBackground = -1;
  gCurPane = kPaneScreen;
  ClearButtonHelp();
  SetMainTextPane(cx + 66, cy + 4, cx + 572, cy + 20);
  SetFont(gFontV1);
  OpenMenu(&gScreenMenu);
  InitMenu(&gScreenMenu, 124, 378, -1, "");
  gTextColours[0][kTextInkEntry] = 14;
  std::int32_t length = 0;
  void* title = LoadWholeFile("game data/fonts/vtfont1.dat", nullptr, 0, &length);
  // Without the font file the title is still printed, in gFontV1, which was set above.
  if (title != nullptr) {
    SetFont(gfx8::FontBytes(
        {static_cast<const std::uint8_t*>(title), static_cast<std::size_t>(length)}));
  }
  PrintAt(220, 50, "QOR BRIX MAP EDITOR V 2.4");
  // The title font was made from the loaded bytes, so another font is selected before that memory
  // goes back to the pool.
  SetFont(gFontV1);
  if (title != nullptr) PoolFree(title);
  gTextColours[0][kTextInkEntry] = 11;
  AddLabelled({22, "Load map", 270, 250, "Load an existing map for editing"});
  const int editY = EditMapButtonY();
  AddLabelled({1, "Edit map", 270, editY, "Enter Map Edit Screen"});
  AddLabelled({3, "Preferences", 270, 120, "Enter Game Preferences Screen"});
  static const MenuButton kSeason[3] = {
      {10, "Desert", 270, 160,
       "Use Desert Terrain for map Builds-- Press once for Winter, Press twice for Summert"},
      {11, "Summer", 270, 160,
       "Use Summer Terrain for map Builds-- Press once for Desert, Press twice for Winter"},
      {12, "Winter", 270, 160,
       "Use Winter Terrain for map Builds- Press once for Summer, Press twice for Desert"},
  };
  // The first colour scheme colours its label, which is centred as on the other buttons.
  gButtonStyle = ButtonStyleOverride{};
  gButtonStyle.on = true;
  gButtonStyle.centred = 1;
  gButtonStyle.bevelled = 1;
  gButtonStyle.drawHook = UseTextColourScheme1;
  // One button at one place stands for three seasons, and its id tells which one was showing when
  // it was pressed. A value outside 0 to 2 shows Summer.
  AddLabelled(kSeason[m.shownSeason >= 0 && m.shownSeason <= 2 ? m.shownSeason : 1]);
  // The style is global, so it is reset here to keep the buttons added below in their normal look.
  gButtonStyle = ButtonStyleOverride{};
  AddPicture(20, 270, 80, GetNationFlagIcon(gScenario.SideNation[0], 1),
             "Click here to select a different nation for Player 1");
  AddPicture(21, 324, 80, GetNationFlagIcon(gScenario.SideNation[1], 1),
             "Click here to select a different nation for Player 2");
  AddPicture(202, 252, 202, 275, "Next Month");
  AddPicture(201, 252, 214, 280, "Previous Month");
  AddPicture(238, 371, 202, 275, "Next Decade");
  AddPicture(237, 371, 214, 280, "Previous Decade");
  AddPicture(240, 383, 202, 275, "Next Year");
  AddPicture(239, 383, 214, 280, "Previous Year");
  AddLabelled({2, "EXIT", 270, editY + kButtonPitch, "Quit the Map Editor"});
  gTextColours[0][kTextInkEntry] = 13;
  SetFont(gFont1);
  DrawShapeFrame(gPane[kPaneScreen], CurrentScreenShape(), 292, 263, 200);
  const int month = gScenario.BattleMonth;
  // A month outside 1 to 12 prints an empty name instead of reading past the table.
  const char* name = month >= 1 && month <= 12 ? kMonthNames[month - 1] : "";
  const int year = gScenario.BattleYear;
  // The year is stored less 1900: 46 prints as 1946 and 99 as 1999, while 105 leaves 5, padded to
  // two digits, and prints as 2005.
  if (year < 100) {
    PrintCentred(263, 205, 365, 223, "%s 19%d", name, year);
  } else {
    PrintCentred(263, 205, 368, 223, "%s 20%.2d", name, year - 100);
  }
  // The rows are drawn by lot only on request, so stepping the date redraws the menu with the same
  // pictures.
  if (m.newPictures) {
    m.rowA = RandomBelow(kListPictureRows);
    do {
      // Repeated until the two columns differ, which needs a picture table of at least two rows.
      m.rowB = RandomBelow(kListPictureRows);
    } while (m.rowB == m.rowA);
    m.newPictures = false;
  }
  for (int i = 0; i < 3; ++i) {
    ShowPictureAt(gListPictureTable[m.rowA][i], cx + 50, cy + 95 + 100 * i);
    ShowPictureAt(gListPictureTable[m.rowB][i], cx + 430, cy + 95 + 100 * i);
  }
  gTextColours[0][kTextInkEntry] = 10;
  UpdateScreenWith(kPaneScreen);
}

// Sets the global hover state for the nationality picker, so it has to run before
// PickPlayerNationality: box and picture off, each with its position.
void PreparePicker() {
  gHoverBoxOn = 0;
  gHoverPictureOn = 0;
  gHoverBoxX = 250;
  gHoverBoxY = 180;
  gHoverPictureX = 240;
  gHoverPictureY = 40;
}

// Writes the scenario byte and the button's index together, so that the label shown matches the
// season stored.
void SetSeason(MenuState& m, int season) {
  gScenario.TerrainSeason = static_cast<std::uint8_t>(season);
  m.shownSeason = season;
}

}  // namespace

// Works in int because the field is an unsigned byte: month 1 stepped back gives 0 and becomes 12,
// and 12 stepped on gives 13 and becomes 1. The year does not change with the wrap.
void StepEditorMonth(int step) {
  int month = gScenario.BattleMonth + step;
  if (month < 1) month = 12;
  if (month > 12) month = 1;
  gScenario.BattleMonth = static_cast<std::uint8_t>(month);
}

// A step past an end lands on the opposite end and drops the remainder: 115 + 10 = 125 becomes 46,
// and 50 - 10 = 40 becomes 120.
void StepEditorYear(int step) {
  int year = gScenario.BattleYear + step;
  if (year < 46) year = 120;
  if (year > 120) year = 46;
  gScenario.BattleYear = static_cast<std::uint8_t>(year);
}

void RunMapEditorMainMenu() {
  MenuState m;
  StopPaletteCycling();
  // Seeded from the clock before the first draw, so that the picture rows differ between runs.
  SeedRandom(static_cast<std::uint32_t>(std::time(nullptr)));
  SetSeason(m, 1);
  gEditorMode = 1;
  gGroundGroup = 1;
  gArid = gSavannah = 0;
  gFrozenRivers = gPlainFields = 0;
  std::memset(gScenario.BattleLocation, 0, 30);
  ClearMap();
  RequestOverviewRedraw();
  gSettlementSize = 0;
  PickBattleRegion();
  m.shownSeason = gScenario.TerrainSeason;
  ClearPasteBuffer();
  int id = -1;
  while (id == -1) {
    sal::SalPumpStep();
    // Leaves before drawing or polling once the platform layer is down; the clean-up below the
    // loop still runs.
    if (!sal::SalIsUp()) break;
    if (m.redraw) {
      DrawMenu(m);
      m.redraw = false;
    }
    id = PollMenuInput(1);
    UpdateHoverHelp(0, 0);
    // Assumes that an action changed the screen and wants new pictures; the cases that need less
    // switch these off.
    bool redraw = true, pictures = true;
    switch (id) {
      case 1:
        RunEditorMapEditScreen();
        StopPaletteCycling();
        break;
      case 22:
        gShowMapLabels = 1;
        gSettlementSize = 0;
        pictures = false;
        // A chosen map opens directly in the edit screen. When the list is left without loading,
        // the menu comes back with its old pictures.
        if (RunMapLoadList()) {
          RequestOverviewRedraw();
          RunEditorMapEditScreen();
          StopPaletteCycling();
          pictures = true;
        }
        break;
      case 3:
        RunPreferencesScreen(true, true);
        FinishWaterHexes();
        RebuildTerrainEdges();
        ResetMapBorder();
        RebuildBuildingFlags();
        break;
      // The id names the season on show, and each case moves on to the next: Desert to Winter (2),
      // Summer to Desert (0), Winter to Summer (1). Three presses come round again.
      case 10:
        SetSeason(m, 2);
        break;
      case 11:
        SetSeason(m, 0);
        break;
      case 12:
        SetSeason(m, 1);
        break;
      case 20:
      case 21:
        PreparePicker();
        // Ids 20 and 21 become side 0 and side 1.
        gScenario.SideNation[id - 20] = static_cast<std::uint8_t>(PickPlayerNationality(id - 20));
        PickBattleRegion();
        break;
      case 201:
        StepEditorMonth(-1);
        pictures = false;
        break;
      case 202:
        StepEditorMonth(+1);
        pictures = false;
        break;
      case 237:
        StepEditorYear(-10);
        pictures = false;
        break;
      case 238:
        StepEditorYear(+10);
        pictures = false;
        break;
      case 239:
        StepEditorYear(-1);
        pictures = false;
        break;
      case 240:
        StepEditorYear(+1);
        pictures = false;
        break;
      case 2:
        // EXIT borrows the escape id as the one value that survives the reset below and so ends
        // the loop.
        id = kEscapeButtonId;
        pictures = false;
        break;
      // An id without a case, including the -1 of an idle poll, leaves the menu as it is and costs
      // no redraw.
      default:
        id = -1;
        redraw = pictures = false;
        break;
    }
    // The loop runs while id is -1, so a handled button has to be turned back into -1 here.
    if (id != kEscapeButtonId) id = -1;
    if (redraw) m.redraw = true;
    if (pictures) m.newPictures = true;
    PresentScreen();
  }
  CloseMenu(&gScreenMenu);
  DrawTiledBackground(0);
  UpdateScreen();
}
