// The OP FIRE FILTER screen: the player edits a copy of a unit's op-fire filter beside a narrowed
// map, picks its overwatch hex with the mouse, and applies the copy to the unit or its platoon.
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/screen_kit.hpp"
#include "game/forces/unit_panel.hpp"
#include "game/rules/hex_movement_cost.hpp"
#include "game/rules/op_fire_filter.hpp"
#include "game/rules/unit_selection.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/overview_map.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/prompts.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/startup.hpp"
#include "game/shell/waits.hpp"
#include "platform/gfx8/buffers.hpp"

namespace {

// Runs an editor on a copy of one unit's op-fire filter. RunOpFireFilterScreen prepares the
// cursor, side panel and map, loads the copy into a FilterScreen and hands RunScreenLoop four
// callbacks that share it: drawing, commands, map input and the overwatch circle. Edits by button
// or map click go to the copy. The apply, clear and platoon commands write it to unit records, and
// the save commands write it to a standard filter. Going to another unit reloads the copy, so it
// has to be applied first if it is to be kept.
constexpr int kPanelWidening = 200;
constexpr int kCursorGunsight = 1;

// Two unit numbers are kept because the next, previous and formation commands change the shown
// unit, while leaving must bring the map cursor back to the unit the screen began with.
struct FilterScreen {
  int unit = -1;        // the unit whose filter is shown
  int opened_for = -1;  // the unit the screen was opened for
  // Holds 0 or 1; an owner other than 1 is taken as side 0.
  int side = 0;
  // The working copy. It reaches a unit through StoreOpFireFilter, which commands 18, 19 and 8
  // call.
  OpFireFilter local{};
};

// Both coordinates must be at least 1, because 0,0 stands for a cleared overwatch hex. Hex 12,7
// counts as set; 0,0 and 12,0 do not.
bool OverwatchSet(const OpFireFilter& f) {
  return f.OverwatchX >= 1 && f.OverwatchY >= 1;
}

// The current pane is put back afterwards, so callers may print on any pane without losing theirs.
// The ink is not remembered: it is 10 after every call.
void PrintOnPane(int pane, int ink, int x, int y, const char* text) {
  const std::int32_t saved = gCurPane;
  gCurPane = pane;
  SetInk(ink);
  // The text goes through "%s" so that a percent sign in it is printed and not read as a format.
  PrintAt(x, y, "%s", text);
  SetInk(10);
  gCurPane = saved;
}

// The marker of the old unit is taken away while s.unit still names it. The selected formation has
// to follow the shown unit, since ApplyToPlatoon picks its members by it. Loading the filter
// replaces the copy, and edits not yet applied go with it.
void ShowUnit(FilterScreen& s, int unit) {
  ShowOverwatchMarker(s.unit, 0, 0);
  s.unit = unit;
  gSelectedFormation = gUnit[unit].FormationIndex;
  LoadOpFireFilter(unit, &s.local);
}

// Zoom and viewport are set before the map is drawn, so that the drawing fits the pane as it is
// now. The map pane stays current on return, which is why Redraw calls this after its text.
void RedrawMapPane(const FilterScreen& s) {
  SetZoomLevel(gZoomLevel);
  FitViewportToPane(kPaneMap);
  gCurPane = kPaneMap;
  RedrawMap(0, s.side);
}

// The overwatch radius on the map, round the overwatch hex.
void DrawOverwatchCircle(const FilterScreen& s) {
  // The ellipse is drawn straight into the pane's buffer, so a pane that does not exist must be
  // ruled out here.
  if (!OverwatchSet(s.local) || gPane[kPaneMap] == nullptr) return;
  int px = 0, py = 0;
  HexOffsetToScreenCentre(s.local.OverwatchX - gViewOriginX, s.local.OverwatchY - gViewOriginY, &px,
                          &py);
  const int cell = HexColumnStep();
  // Half a column step is added so that the circle goes round the outermost hexes and not through
  // their centres. With a step of 20, radius 3 gives 60 + 10 = 70 pixels, and radius 0 still gives
  // a circle of 10 round the hex itself.
  const int radius = s.local.OverwatchRadius * cell + (cell + 1) / 2;
  gfx8::DrawEllipse(gPane[kPaneMap], px, py, radius, radius, 15);
}

// Rebuilds the whole screen from the copy. Buttons are added between InitMenu and OpenMenu, the
// values are printed over the opened menu, and the map comes near the end. The button ids given
// here are the case numbers in Dispatch, so the two must be changed together.
void Redraw(FilterScreen& s) {
  const OpFireFilter& f = s.local;
  const UnitRec& u = gUnit[s.unit];
  ClearMenuList();
  OrdersButtonSheet();
  gCurPane = kPaneSide;
  if (gScreenWidth == 640) DrawActionMenuFrame(kPaneSide, 12, 0);
  for (int pane : {kPaneMessage, kPaneSide}) {
    if (gPane[pane] != nullptr) gfx8::Fill(gPane[pane], 0);
  }
  InitMenu(&gScreenMenu, 14, 32, 0, "");
  PrintOnPane(kPaneSide, 10, 210, 2, "OP FIRE FILTER");
  AddPanelButton(2, 14, 32, 300, '+', "+", "Zoom Map IN [+]");
  AddPanelButton(3, 46, 32, 305, '-', "-", "Zoom Map OUT [-]");
  AddPanelButton(4, 78, 32, 455, 'f', "F", "Find Current Unit [F]");
  AddPanelButton(5, 110, 32, 200, 'n', "N", "Next Unit [N]");
  AddPanelButton(6, 142, 32, 210, 'p', "P", "Previous Unit [P]");
  AddPanelButton(25, 174, 32, 765, 'g', "G", "Find the Next Formation HQ Unit\n");
  AddPanelButton(7, 206, 32, 290, 'o', "O", "Find Op-Fire Overwatch Hex [O]");
  AddPanelButton(18, 14, 400, 830, '.', ".", "CLEAR this unit's Op-Fire filtering [.]");
  AddPanelButton(19, 46, 400, 280, '/', "/", "APPLY this op-fire filtering scheme to the unit [/]");
  AddPanelButton(8, 78, 400, 825, 'm', "M",
                 "Apply this unit's Op-Fire filtering to the entire Platoon [M]");
  AddPanelButton(kEscapeButtonId, 110, 400, 485, 27, "ESC", "Exit To Main Menu [ESC]");
  static const char* const kLoadHelp[3] = {
      "Load Standard Filter 1 [1]", "Load Standard Filter 2 [2]", "Load Standard Filter 3 [3]"};
  static const char* const kSaveHelp[3] = {"SAVE current scheme as Standard Filter 1 [5]",
                                           "SAVE current scheme as Standard Filter 2 [6]",
                                           "SAVE current scheme as Standard Filter 3 [7]"};
  static const char* const kDigit[3] = {"1", "2", "3"};
  for (int i = 0; i < 3; ++i) {
    // Ids 22 to 24 load filters 1 to 3. For i = 2 the button has id 24, x 78 and frame 515, and
    // Dispatch turns the id into filter 24 - 21 = 3.
    AddPanelButton(22 + i, 14 + 32 * i, 350, 505 + 5 * i, '1' + i, kDigit[i], kLoadHelp[i]);
  }
  for (int i = 0; i < 3; ++i) {
    // Ids 26 to 28 save filters 1 to 3, so Dispatch subtracts 25: id 27 is filter 2.
    AddPanelButton(26 + i, 142 + 32 * i, 350, 520 + 5 * i, '1' + i, kDigit[i], kSaveHelp[i]);
  }
  AddPanelTextButton(30, 14, 382, 'd', "Clear Dark", "Clear dark hexes [D]");
  AddPanelTextButton(31, 100, 382, '}', "Unit View",
                     "Show all hexes visible to unit (in all directions) [}]");
  AddPanelTextButton(9, 240, 100, 'r', "Radius", "Change Overwatch Hex Radius [R]");
  AddPanelTextButton(10, 10, 120, 'a', "AFV?", "Engage AFV if in Overwatch Radius? [A]");
  AddPanelTextButton(11, 75, 120, 's', "Soft Veh?",
                     "Engage Soft vehicles if in Overwatch Radius? [S]");
  AddPanelTextButton(12, 140, 120, 'i', "Infantry?", "Engage Infantry if in Overwatch Radius [I]");
  AddPanelTextButton(17, 205, 120, 'v', "ATG/M?", "Engage ATG/ATGM if in Overwatch Radius? [V]");
  AddPanelTextButton(14, 9, 180, 'x', "Steel Armour Front MAX",
                     "Engage Armoured targets if STEEL FRONT is <= This Maximum value [X]");
  AddPanelTextButton(13, 9, 195, 'z', "Steel Armour Front MIN",
                     "Engage Armoured targets if STEEL FRONT is >= This minimum value [Z]");
  AddPanelTextButton(15, 9, 210, 'c', "Armour Engagement Range",
                     "Engage Armoured targets at this range or less [C]");
  AddPanelTextButton(16, 9, 225, 'i', "Infantry Engagement Range",
                     "Engage Infantry targets at this range or less [I]");
  AddPanelTextButton(20, 9, 240, 's', "Soft Vehicle Engagement Range",
                     "Engage soft vehicles at this range or less [S]");
  AddPanelTextButton(21, 9, 255, 'u', "ATG/ATGM Engagement Range",
                     "Engage AT-Guns or ATGM targets at this range or less [U]");
  AddPanelTextButton(32, 9, 270, ';', "AAA Weapons Hold", "Engage Aircraft targets (or not) [;]");
  OpenMenu(&gScreenMenu);
  // A hex that is not fully set is passed as 0,0, the same pair that removes the marker elsewhere.
  ShowOverwatchMarker(s.unit, OverwatchSet(f) ? f.OverwatchX : 0,
                      OverwatchSet(f) ? f.OverwatchY : 0);
  char line[96];
  PrintOnPane(kPaneSide, 11, 2, 80, OverwatchSet(f) ? "OVERWATCH HEX (ACTIVE)" : "OVERWATCH HEX");
  const char* letters = FormatFormationLetters(u.FormationIndex);
  if (f.Filtered != 0) {
    std::snprintf(line, sizeof line, "Unit %s%d - %.15s (FILTERED)", letters, u.FormationPlace,
                  u.Name);
    PrintOnPane(kPaneSide, 13, 2, 16, line);
  } else {
    std::snprintf(line, sizeof line, "Unit %s%d - %.15s (NOT Filtered)", letters, u.FormationPlace,
                  u.Name);
    PrintOnPane(kPaneSide, 14, 2, 19, line);
  }
  // Hex 12,7 with radius 3 and the AFV and infantry flags on prints as "012:007 Radius 03
  // A:-:I:-".
  std::snprintf(line, sizeof line, "Overwatch Hex %3.3d:%3.3d Radius %2.2d %c:%c:%c:%c",
                f.OverwatchX, f.OverwatchY, f.OverwatchRadius, f.CircleAfv != 0 ? 'A' : '-',
                f.CircleSoftVehicles != 0 ? 'S' : '-', f.CircleInfantry != 0 ? 'I' : '-',
                f.CircleAtg != 0 ? 'G' : '-');
  PrintOnPane(kPaneSide, 13, 2, 100, line);
  PrintOnPane(kPaneSide, 11, 2, 160, "RANGES FROM CURRENT UNIT HEX");
  // Each y is that of the text button for the same limit above, so the number lands on the row of
  // its label. A button that is moved needs its row here moved too.
  const struct {
    int y;
    int value;
  } values[] = {{180, f.AfvArmourMax},  {195, f.AfvArmourMin},     {210, f.AfvRange},
                {225, f.InfantryRange}, {240, f.SoftVehicleRange}, {255, f.AtgRange}};
  for (const auto& v : values) {
    std::snprintf(line, sizeof line, "%3.3d", v.value);
    PrintOnPane(kPaneSide, 13, 200, v.y, line);
  }
  PrintOnPane(kPaneSide, 13, 200, 270, f.AaaHold != 0 ? "Yes" : "No");
  DrawOverviewMap(s.side, 0);
  ClearMessagePane();
  DrawUnitPanel(s.unit, 1);
  RedrawMapPane(s);
  UpdateScreen();
}

// A range or armour byte from the number prompt: ESC and negative answers count as 0.
std::uint8_t AskByte(const char* prompt) {
  const int answer = PromptNumber(kPaneMessage, prompt);
  // The clamp has to come before the cast: 300 becomes 255, while a bare cast would wrap it to 44.
  return static_cast<std::uint8_t>(std::clamp(answer, 0, 255));
}

// A negative answer drops the whole overwatch setting, hex and marker included. Zero or more
// changes the radius alone and leaves the hex where it is.
void AskRadius(FilterScreen& s) {
  const int answer =
      PromptNumber(kPaneMessage, "Overwatch Radius in Hexes (0=this hex ONLY, -1 CLEAR) : ");
  if (answer < 0) {
    s.local.OverwatchX = 0;
    s.local.OverwatchY = 0;
    s.local.OverwatchRadius = 0;
    ShowOverwatchMarker(s.unit, 0, 0);
  } else {
    // A larger radius would not fit the record's 16-bit field; no map is that large.
    s.local.OverwatchRadius = static_cast<std::int16_t>(std::min(answer, kMaxOverwatchRadius));
  }
}

// Marks the copy as filtered, stores it in the shown unit and then gives the stored filter to the
// units of the same owner and formation.
void ApplyToPlatoon(FilterScreen& s) {
  s.local.Filtered = 1;
  StoreOpFireFilter(s.unit, s.local);
  // The filter is read back from the unit, so the platoon receives what the record holds after
  // storing.
  OpFireFilter applied{};
  LoadOpFireFilter(s.unit, &applied);
  const int owner = gLoc[s.unit].Owner;
  int changed = 0;
  // Only units in play: removed units keep their formation number, and empty records would be
  // counted as members of formation 0.
  for (int u = 0; u < kMaxUnits; ++u) {
    // The shown unit passes this test too when it is in play, so it is stored a second time and
    // counted: a platoon of four reports 4 units changed.
    if (gUnit[u].InPlay == 0 || gLoc[u].Owner != owner ||
        gUnit[u].FormationIndex != gSelectedFormation) {
      continue;
    }
    StoreOpFireFilter(u, applied);
    ++changed;
  }
  char line[64];
  std::snprintf(line, sizeof line, "%d Units Changed in formation %s", changed,
                FormatFormationLetters(gSelectedFormation));
  ShowBarMessage(2, 10, 13, 1000, line);
}

// Any value but 0 turns into 0, so the flag holds 0 or 1 afterwards.
void Toggle(std::uint8_t& flag) {
  flag = flag != 0 ? 0 : 1;
}

// One command of the screen; false when it leaves.
bool Dispatch(FilterScreen& s, int id) {
  // A reference into the screen state, so the assignments below edit the working copy and not the
  // unit.
  OpFireFilter& f = s.local;
  switch (id) {
    case 2:
    case 3:
      StepZoom(id == 2 ? 1 : -1, s.side);
      break;
    case 4: {
      // A carried unit is looked for at its carrier, so the view goes there while the filter shown
      // remains the passenger's.
      const int carrier = gUnit[s.unit].CarriedBy;
      CentreViewOnUnit(IsUnitNumber(carrier) ? carrier : s.unit);
      break;
    }
    case 5:
    case 6:
    case 25: {
      int next = -1;
      if (id == 5) next = SelectNextUnit(s.unit, s.side, false);
      if (id == 6) next = SelectPreviousUnit(s.unit);
      if (id == 25) {
        next = SelectNextFormation(s.unit);
        // When the unit found rides in another, its carrier is shown in its place. The number is
        // checked first because it is used as an index.
        if (IsUnitNumber(next) && IsUnitNumber(gUnit[next].CarriedBy)) next = gUnit[next].CarriedBy;
      }
      // Without a valid unit nothing is reloaded, so the edits to the present copy survive.
      if (IsUnitNumber(next)) {
        ShowUnit(s, next);
        CentreViewOnUnit(next);
      }
      break;
    }
    case 7:
      if (f.OverwatchX > 0) {
        gMapCursorX = f.OverwatchX;
        gMapCursorY = f.OverwatchY;
        KeepCursorWellInView();
      }
      break;
    case 18:
    case 19:
      // Both commands store the complete copy and differ in the Filtered flag alone. Clearing
      // therefore keeps the ranges and armour limits in the record.
      f.Filtered = id == 19 ? 1 : 0;
      StoreOpFireFilter(s.unit, f);
      break;
    case 8:
      ApplyToPlatoon(s);
      break;
    case 22:
    case 23:
    case 24:
      // Fills the copy only; the unit keeps its old filter until the copy is applied.
      ReadOpFireFilter(id - 21, &f);
      break;
    case 26:
    case 27:
    case 28:
      WriteOpFireFilter(id - 25, f);
      break;
    case 30:
      ClearHexShading();
      break;
    case 31:
      ShadeHexesNotVisible(s.unit);
      break;
    case 9:
      AskRadius(s);
      break;
    case 10:
      Toggle(f.CircleAfv);
      break;
    case 11:
      Toggle(f.CircleSoftVehicles);
      break;
    case 12:
      Toggle(f.CircleInfantry);
      break;
    case 17:
      Toggle(f.CircleAtg);
      break;
    case 14:
      // The maximum may not fall below the minimum: with a minimum of 50, an answer of 30 gives
      // 50.
      f.AfvArmourMax = std::max(AskByte("Maximum Armour thickness to engage ? : "), f.AfvArmourMin);
      break;
    case 13:
      // The minimum may not rise above the maximum: with a maximum of 80, an answer of 120 gives
      // 80.
      f.AfvArmourMin = std::min(AskByte("Minimum Armour thickness to engage ? : "), f.AfvArmourMax);
      break;
    case 15:
      f.AfvRange = AskByte("Max range to engage AFV? (hexes): ");
      break;
    case 16:
      f.InfantryRange = AskByte("Max range to engage Infantry? (hexes): ");
      break;
    case 20:
      f.SoftVehicleRange = AskByte("Max range to engage Soft Vehicles? (hexes): ");
      break;
    case 21:
      f.AtgRange = AskByte("Max range to engage AT-Guns and ATGMs? (hexes): ");
      break;
    case 32: {
      // Any key but y or n leaves the setting as it was.
      const int key = AskOnBar(8, 2, "Hold AAA Fire [Y/N] : ");
      if (key == 'y') f.AaaHold = 1;
      if (key == 'n') f.AaaHold = 0;
      break;
    }
    case kEscapeButtonId:
      return false;
    default:
      break;
  }
  return true;
}

// Without a button: map scrolling, the overview box, and a click that sets the overwatch hex.
bool HandleMapInput(FilterScreen& s) {
  bool picked = false;
  if (!HandleMapPick(s.side, &picked)) return false;
  if (picked) {
    // A click moves the hex alone; the radius and the four target flags of the copy stay.
    s.local.OverwatchX = gMapCursorX;
    s.local.OverwatchY = gMapCursorY;
    ShowOverwatchMarker(s.unit, gMapCursorX, gMapCursorY);
  }
  return true;
}

}  // namespace

void RunOpFireFilterScreen(int unit) {
  // Refused before any shared state is touched, so there is nothing to undo on this path.
  if (!IsUnitNumber(unit)) return;
  FilterScreen s;
  s.opened_for = unit;
  s.unit = unit;
  s.side = gLoc[unit].Owner == 1 ? 1 : 0;
  // 1. Opening.
  ClearMenuList();
  SetMouseCursor(nullptr, kCursorGunsight);
  // Saved because the screen forces the hover mode to 1 and the caller's mode has to come back at
  // the end.
  const std::uint8_t hover_mode = gMapHoverOutput;
  gMapHoverOutput = 1;
  gSelectedFormation = gUnit[unit].FormationIndex;
  WidenSidePanel(kPanelWidening);
  ShowOverwatchMarker(unit, 0, 0);
  gMapCursorHidden = 0;
  gMapCursorX = gLoc[unit].X;
  gMapCursorY = gLoc[unit].Y;
  CentreMapOn(gMapCursorX, gMapCursorY, 0, s.side);
  ClearHexShading();
  LoadOpFireFilter(unit, &s.local);
  // The callbacks hold s by reference, so a command's change of unit or filter is seen by the next
  // redraw and by the circle.
  RunScreenLoop({[&] { Redraw(s); }, [&](int id) { return Dispatch(s, id); },
                 [&] { return HandleMapInput(s); }, [&] { DrawOverwatchCircle(s); }});
  // Leaving: edits not applied are dropped.
  LeaveMapScreen();
  gMapHoverOutput = hover_mode;
  RestoreMapPane();
  // The marker belongs to the unit shown last, which may differ from the one whose hex the cursor
  // returns to below.
  ShowOverwatchMarker(s.unit, 0, 0);
  gMapCursorX = gLoc[s.opened_for].X;
  gMapCursorY = gLoc[s.opened_for].Y;
  CentreMapOn(gMapCursorX, gMapCursorY, 0, gActiveSide);
}
