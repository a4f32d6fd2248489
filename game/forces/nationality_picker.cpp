/*
 * Runs a screen where the player picks a side's nation from a grid of flags. The table
 * kFlagButtons drives it: AddFlagGridButtons turns the rows that pass a date test into menu
 * buttons, and NationOfFlagButton turns a clicked id back into a nation. PickPlayerNationality
 * polls the menu in a loop and writes each choice straight into gScenario.SideNation, from where
 * DrawPicker reads it for the next redraw. EXIT therefore has to put back the nation saved on
 * entry, while CONTINUE simply leaves the choice in place.
 */
#include "game/forces/nationality_picker.hpp"

#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/nation_flags.hpp"
#include "game/data/nation_service.hpp"
#include "game/data/text_colour_schemes.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "platform/clock/clock.hpp"
#include "platform/sal/sal.hpp"

namespace {

// One cell of the grid: the menu button id, the nation it stands for, its position, and the months
// during which it is offered.
struct FlagButton {
  int id, nation, x, y;
  // Years count from 1900, so 5, 100 is May 2000. A last year of 255 serves as an open end.
  int first_month, first_year, last_month, last_year;  // shown within, both ends included
  const char* help;
};

// Ids must be unique, because the lookup returns the first match. The nation cannot be worked out
// from the id: 14 holds 12, 94 holds 93 and 2 holds 44. Two rows may share a position if their
// windows do not overlap, as ids 87 (until 4/80) and 94 (from 5/91) do at 320, 152.
constexpr FlagButton kFlagButtons[] = {
    {14, 12, 50, 36, 1, 46, 12, 255, "USA"},
    {15, 13, 95, 36, 1, 46, 12, 255, "USMC"},
    {9, 7, 140, 36, 1, 46, 12, 255, "Great Britain"},
    {8, 6, 185, 36, 1, 46, 12, 255, "France"},
    {2, 44, 230, 36, 5, 49, 12, 255, "Germany"},
    {13, 11, 275, 36, 1, 46, 12, 255, "Russia"},
    {32, 30, 320, 36, 1, 46, 12, 255, "Canada"},
    {43, 41, 365, 36, 1, 46, 12, 255, "Yugoslavia"},
    {36, 34, 410, 36, 1, 46, 12, 255, "Italy"},
    {37, 35, 455, 36, 1, 46, 12, 255, "Denmark"},
    {31, 29, 500, 36, 1, 46, 12, 255, "Norway"},
    {33, 31, 545, 36, 1, 46, 12, 255, "Greece"},
    {30, 28, 50, 65, 1, 46, 12, 255, "Netherlands"},
    {29, 27, 95, 65, 1, 46, 12, 255, "Belgium"},
    {35, 33, 140, 65, 1, 46, 12, 255, "Spain"},
    {54, 53, 185, 65, 1, 46, 12, 255, "Switzerland"},
    {38, 36, 230, 65, 10, 49, 9, 90, "East Germany"},
    {58, 57, 275, 65, 3, 92, 12, 255, "Bosnia-Herzegovina"},
    {47, 46, 320, 65, 1, 46, 12, 255, "Austria"},
    {41, 39, 365, 65, 1, 46, 12, 255, "Romania"},
    {4, 2, 410, 65, 1, 46, 12, 255, "Poland"},
    {39, 37, 455, 65, 1, 46, 12, 255, "Czechoslovakia"},
    {40, 38, 500, 65, 1, 46, 12, 255, "Hungary"},
    {34, 32, 545, 65, 1, 46, 12, 255, "Turkey"},
    {66, 65, 50, 94, 1, 46, 12, 255, "Finland"},
    {67, 66, 95, 94, 1, 46, 12, 255, "Sweden"},
    {88, 87, 140, 94, 1, 46, 12, 255, "Bulgaria"},
    {74, 73, 185, 94, 1, 46, 12, 255, "Portugal"},
    {52, 51, 230, 94, 1, 93, 12, 255, "Slovakia"},
    {80, 79, 275, 94, 8, 91, 12, 255, "Ukraine"},
    {61, 60, 320, 94, 6, 91, 12, 255, "Croatia"},
    {56, 55, 365, 94, 1, 46, 12, 255, "Albania"},
    {11, 9, 410, 94, 1, 46, 12, 255, "Jordan"},
    {12, 10, 455, 94, 1, 46, 12, 255, "Iran"},
    {18, 16, 500, 94, 1, 46, 12, 255, "Gulf States"},
    {48, 47, 545, 94, 8, 60, 12, 255, "Cyprus"},
    {23, 21, 50, 123, 1, 46, 12, 255, "Taiwan"},
    {25, 23, 95, 123, 1, 48, 12, 255, "North Vietnam"},
    {73, 72, 140, 123, 12, 46, 4, 75, "Viet Cong"},
    {26, 24, 185, 123, 1, 48, 4, 75, "South Vietnam"},
    {27, 25, 230, 123, 8, 47, 12, 255, "Pakistan"},
    {20, 18, 275, 123, 8, 47, 12, 255, "India"},
    {28, 26, 320, 123, 1, 46, 12, 255, "Afghanistan"},
    {71, 70, 365, 123, 11, 90, 5, 100, "Chechnya"},
    {19, 17, 410, 123, 1, 46, 12, 255, "Iraq"},
    {5, 3, 455, 123, 1, 46, 12, 255, "Syria"},
    {68, 67, 500, 123, 1, 56, 12, 255, "Sudan"},
    {51, 50, 545, 123, 11, 54, 12, 255, "Algeria"},
    {21, 19, 50, 152, 2, 48, 12, 255, "North Korea"},
    {22, 20, 95, 152, 9, 48, 12, 255, "South Korea"},
    {17, 15, 140, 152, 1, 46, 12, 255, "Australia"},
    {55, 54, 185, 152, 1, 46, 12, 255, "Thailand"},
    {82, 81, 230, 152, 9, 74, 12, 255, "Mozambique"},
    {57, 56, 275, 152, 11, 75, 12, 255, "Angola"},
    {87, 86, 320, 152, 1, 48, 4, 80, "Rhodesia"},
    {94, 93, 320, 152, 5, 91, 12, 255, "Georgia"},
    {64, 63, 365, 152, 1, 46, 12, 255, "Ethiopia"},
    {69, 68, 410, 152, 1, 46, 12, 255, "Lebanon"},
    {6, 4, 455, 152, 5, 48, 12, 255, "Israel"},
    {10, 8, 500, 152, 1, 46, 12, 255, "PLO"},
    {81, 80, 545, 152, 1, 46, 12, 255, "United Nations"},
    {59, 58, 50, 182, 1, 46, 12, 255, "Cambodia"},
    {75, 74, 95, 182, 1, 46, 12, 255, "Malaysia"},
    {16, 14, 140, 182, 1, 46, 12, 255, "China"},
    {50, 49, 185, 182, 1, 46, 12, 255, "Cuba"},
    {76, 75, 230, 182, 5, 80, 12, 255, "Zimbabwe"},
    {70, 69, 275, 182, 1, 46, 12, 255, "Kenya"},
    {89, 88, 320, 182, 7, 60, 12, 255, "Somalia"},
    {79, 78, 365, 182, 1, 63, 12, 255, "Eritrea"},
    {42, 40, 410, 182, 1, 46, 12, 255, "Libya"},
    {24, 22, 455, 182, 1, 46, 12, 255, "Mujahideen"},
    {3, 1, 500, 182, 1, 46, 12, 255, "Egypt"},
    {65, 64, 545, 182, 1, 46, 12, 255, "Saudi Arabia"},
    {72, 71, 50, 211, 1, 46, 12, 255, "Indonesia"},
    {7, 5, 95, 211, 7, 54, 12, 255, "Japan"},
    {53, 52, 140, 211, 1, 46, 12, 255, "South Africa"},
    {91, 90, 185, 211, 10, 62, 12, 255, "Uganda"},
    {62, 61, 230, 211, 10, 60, 12, 255, "Nigeria"},
    {46, 45, 275, 211, 1, 46, 12, 255, "Argentina"},
    {49, 48, 320, 211, 1, 46, 12, 255, "Brazil"},
    {83, 82, 365, 211, 1, 46, 12, 255, "Ecuador"},
    {84, 83, 410, 211, 1, 46, 12, 255, "El Salvador"},
    {85, 84, 455, 211, 1, 46, 12, 255, "Nicaragua"},
    {77, 76, 500, 211, 11, 67, 4, 90, "South Yemen"},
    {78, 77, 545, 211, 1, 46, 12, 255, "Yemen"},
    {44, 42, 50, 240, 1, 46, 12, 255, "Green"},
    {63, 62, 95, 240, 8, 60, 12, 255, "Chad"},
    {90, 89, 140, 240, 4, 64, 12, 255, "Tanzania"},
    {86, 85, 185, 240, 1, 46, 12, 255, "Peru"},
    {60, 59, 410, 240, 1, 46, 12, 255, "Chile"},
    {92, 91, 454, 240, 1, 46, 12, 255, "Uruguay"},
    {93, 92, 500, 240, 1, 46, 12, 255, "Paraguay"},
    {45, 43, 545, 240, 1, 46, 12, 255, "Red"},
};

// These three ids must stay clear of the ids in kFlagButtons. The lookup then gives -1 for them,
// so a click on the current flag changes nothing.
constexpr int kExitId = 198;
constexpr int kContinueId = 199;
constexpr int kCurrentFlagId = 1000;

// Returns null for an id without a row, which is normal here: the loop passes on whatever the menu
// poll returned.
const FlagButton* FindFlagButton(int id) {
  for (const FlagButton& b : kFlagButtons) {
    if (b.id == id) return &b;
  }
  return nullptr;
}

ShapeHandle Sheet() {
  // Without a loaded shape file the handle is empty, so the null pointer and its length are never
  // passed on.
  if (gScreenShapeFile == nullptr || gScreenShapeLength <= 0) return {};
  return {static_cast<const std::uint8_t*>(gScreenShapeFile),
          static_cast<std::size_t>(gScreenShapeLength)};
}

void DrawPicker(int side) {
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);
  OpenMenu(&gScreenMenu);
  UseScreenShapeFile("BATTLE.SHP");
  SetMainTextPane(cx + 66, cy + 4, cx + 572, cy + 20);
  DrawBackgroundShape("BIGLCD2.SHP");
  ClearButtonHelp();
  gCurPane = kPaneScreen;
  gTextBackground = -1;
  InitMenu(&gScreenMenu, 110, 330, 0, "");
  // Sheet reads the globals as they are at this moment, so BATTLE.SHP has to be selected before
  // this line.
  const ShapeHandle sheet = Sheet();
  // Before January 1946 the grid is left out, and the screen offers just the current flag, EXIT
  // and CONTINUE.
  if (IsDateInRange(1, 46, 12, 255)) AddFlagGridButtons(sheet);
  const int nation = gScenario.SideNation[side];
  AddShapeButton(&gScreenMenu, kCurrentFlagId, 299, 350, sheet, GetNationFlagIcon(nation, 1), 0);
  // Sides are 0 and 1 in the code but shown to the player as 1 and 2.
  SetButtonHelp(kCurrentFlagId, "Player %d nationality is %s", side + 1, NationShortName(nation));
  AddShapeTextButton(&gScreenMenu, kExitId, 457, 360, sheet, 8, "EXIT");
  SetButtonDrawHook(&gScreenMenu, kExitId, UseTextColourScheme1);
  SetButtonHelp(kExitId, "Cancel this selection");
  AddShapeTextButton(&gScreenMenu, kContinueId, 457, 405, sheet, 8, "CONTINUE");
  SetButtonDrawHook(&gScreenMenu, kContinueId, UseTextColourScheme1);
  // The nation's name is fixed when the help is set, which is one reason why each choice needs a
  // full redraw.
  SetButtonHelp(kContinueId, "Pick natonality %s", NationShortName(nation));
  PrintCentred(300, 330, 340, 340, "PLAYER NATIONALITY");
}

}  // namespace

int NationOfFlagCell(int id) {
  const FlagButton* b = FindFlagButton(id);
  return b != nullptr ? b->nation : -1;
}

int NationOfFlagButton(int id) {
  const int nation = NationOfFlagCell(id);
  // Button 71 changes its meaning with the date: in 4/100 it gives nation 70, from 5/100 on it
  // gives 93. NationOfFlagCell keeps answering 70 whatever the date.
  if (nation >= 0 && id == 71 && IsDateInRange(5, 100, 12, 255)) return 93;
  return nation;
}

bool IsFlagButtonShown(int id) {
  const FlagButton* b = FindFlagButton(id);
  return b != nullptr && IsDateInRange(b->first_month, b->first_year, b->last_month, b->last_year);
}

void AddFlagGridButtons(ShapeHandle sheet) {
  // The window arguments are ignored because IsFlagButtonShown finds the row by id and tests its
  // dates itself.
  AddFlagGridButtons(sheet, [](int id, int, int, int, int) { return IsFlagButtonShown(id); });
}

void AddFlagGridButtons(ShapeHandle sheet, const FlagCellTest& shown) {
  for (const FlagButton& b : kFlagButtons) {
    // The test must hold a callable; calling an empty std::function throws std::bad_function_call.
    if (!shown(b.id, b.first_month, b.first_year, b.last_month, b.last_year)) continue;
    // The icon follows the table's nation and not NationOfFlagButton, so button 71 keeps the flag
    // of nation 70 at later dates.
    AddShapeButton(&gScreenMenu, b.id, b.x, b.y, sheet, GetNationFlagIcon(b.nation, 1), 0);
    // The help text goes in as an argument and not as the format, so a percent sign in it would be
    // harmless.
    SetButtonHelp(static_cast<std::int16_t>(b.id), "%s", b.help);
  }
}

int PickPlayerNationality(int side) {
  // Anything other than 1 is treated as side 0, which keeps the index into SideNation within its
  // two entries.
  const int own = side == 1 ? 1 : 0;
  // Must be read before the loop, since the first click on a flag overwrites the byte.
  const std::uint8_t entry_nation = gScenario.SideNation[own];
  ClearMouseClicks();
  bool redraw = true;
  for (;;) {
    sal::SalPumpStep();
    sal::SalIdle(5);
    // Drawing is done on the first pass and after a choice only, as DrawPicker rebuilds the whole
    // menu and its help texts.
    if (redraw) {
      DrawPicker(own);
      redraw = false;
    }
    const int id = PollMenuInput(1);
    UpdateHoverHelp(0, 0);
    // When the platform layer is no longer up, the loop ends without restoring, so the nation
    // clicked last remains.
    if (!sal::SalIsUp()) break;
    if (id == kExitId) {
      gScenario.SideNation[own] = entry_nation;
      break;
    }
    if (id == kContinueId) break;
    const int nation = NationOfFlagButton(id);
    // Ids without a flag give -1 and fall through, leaving the nation byte as it is.
    if (nation >= 0) {
      gScenario.SideNation[own] = static_cast<std::uint8_t>(nation);
      redraw = true;
    }
    PresentScreen();
  }
  CloseMenu(&gScreenMenu);
  ClearMouseClicks();
  ClearMenuList();
  // Read back from the scenario, so the result is right for each way out of the loop: restored,
  // confirmed or shut down.
  return gScenario.SideNation[own];
}
