// The SET OBJ screen of the scenario editor's map view: the designer moves each of the 21 victory
// objectives onto a hex, changes its value and owner, and clears or sets all of them at once.
#include <cctype>

#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/preferences_file.hpp"
#include "game/forces/scenario_editor.hpp"
#include "game/forces/screen_kit.hpp"
#include "game/forces/unit_panel.hpp"
#include "game/rules/unit_selection.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/overview_map.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/prompts.hpp"
#include "game/shell/screen_present.hpp"
#include "platform/gfx8/buffers.hpp"

namespace {

// Objectives are numbered 0 to 20. The count sets both the wrap of the next and previous buttons
// and the length of the clearing loop.
constexpr int kObjectives = 21;
// Objective n is map object 2000 + n, so the last one is 2020.
constexpr int kFirstObjectiveObject = 2000;
constexpr int kPrefVictoryHexes = 1;
// The limits in Dispatch for adding and subtracting are chosen to fit this step; change them
// together.
constexpr int kValueStep = 5;

// State of one run of the screen. The remembered hex is where the cursor was last noted, and
// PlaceObjective takes the shade off that hex.
struct ObjectiveScreen {
  int n = 0;  // the current objective
  int side = 0;
  int remembered_x = 0, remembered_y = 0;
};

bool OnMap(int x, int y) {
  // The upper bounds are exclusive: with gMaxX at 50 the last valid x is 49.
  return x >= 0 && y >= 0 && x < gMaxX && y < gMaxY;
}

// Objective n's hex, false while it is not placed on the map (222, or beyond a smaller map).
bool ObjectiveHex(int n, int* x, int* y) {
  *x = gScenario.ObjectiveX[n];
  *y = gScenario.ObjectiveY[n];
  // x and y are filled in even when the result is false, so callers must test the result before
  // using them.
  return OnMap(*x, *y);
}

void SetShade(int x, int y, std::uint8_t shade) {
  // The check protects the gBlock index, since callers may pass a remembered hex that is not on
  // the map.
  if (OnMap(x, y)) gBlock[x][y].Shade = shade;
}

// The map centred on objective n; an objective not on the map leaves the view as it is.
void CentreOnObjective(const ObjectiveScreen& s) {
  int x = 0, y = 0;
  if (ObjectiveHex(s.n, &x, &y)) CentreMapOn(x, y, 0, s.side);
}

void RememberCursor(ObjectiveScreen& s) {
  s.remembered_x = gMapCursorX;
  s.remembered_y = gMapCursorY;
}

void PlaceObjective(ObjectiveScreen& s, int x, int y) {
  // An off-map hex is refused before anything changes, so the objective keeps its old place.
  if (!OnMap(x, y)) return;
  // The old shade goes first. If the remembered hex is also the new one, the reverse order would
  // leave it unshaded.
  SetShade(s.remembered_x, s.remembered_y, 0);
  gScenario.ObjectiveX[s.n] = static_cast<std::uint8_t>(x);
  gScenario.ObjectiveY[s.n] = static_cast<std::uint8_t>(y);
  SetShade(x, y, 1);
  // The scenario bytes and the map object both hold the position and have to be moved together.
  MoveMapObject(kFirstObjectiveObject + s.n, x, y);
  gPref[kPrefVictoryHexes] = 1;
  UpdateVictoryHexMarkers(false, false);
}

// Rebuilds the panel, menu, overview, message texts and map from the current state, so Dispatch
// only changes data and draws little itself. The first argument of each AddPanelButton call is the
// id that Dispatch switches on.
void Redraw(const ObjectiveScreen& s) {
  ComputeScreenLayout(0);
  OrdersButtonSheet();
  ClearMessagePane();
  gCurPane = kPaneSide;
  if (gPane[kPaneSide] != nullptr) gfx8::Fill(gPane[kPaneSide], 0);
  InitMenu(&gScreenMenu, 4, 6, 0, "SET OBJ");
  AddPanelButton(7, 4, 20, 200, 'n', "N", "Move Cursor to the Next Victory Objective [n]\n");
  AddPanelButton(8, 36, 20, 210, 'p', "P", "Move Cursor to the Previous Victory Objective [p]\n");
  AddPanelButton(9, 68, 20, 285, 'o', "O", "Move Cursor to Victory Objective Location [o]\n");
  AddPanelButton(13, 4, 50, 650, 'v', "V", "Change Victory Objective Control [v]\n");
  AddPanelButton(11, 36, 50, 640, 'a', "A", "Add to Victory Objective Point Value [a]\n");
  AddPanelButton(12, 68, 50, 645, 's', "S",
                 "Subtract from Victory Objective Point Value [s]. <50 point V hexes will be "
                 "ignored by the AI\n");
  AddPanelButton(2, 4, 80, 300, '+', "+", "Zoom the Map [+]\n");
  AddPanelButton(3, 36, 80, 305, '-', "-", "Unzoom the Map [-]\n");
  AddPanelButton(14, 68, 80, 310, 'c', "C", "Clear all objectives and/or set all objective values");
  AddPanelButton(10, 4, 110, 440, 'q', "Q", "Return to the Scenario Edit Menu [q]\n");
  OpenMenu(&gScreenMenu);
  DrawOverviewMap(s.side, 0);
  DrawTurnStatusLine();
  gCurPane = kPaneMessage;
  SetInk(13);
  PrintAt(160, 2, "Objective %d", s.n);
  PrintAt(160, 12, "MOVE CURSOR TO NEW OBJECTIVE");
  PrintAt(160, 22, "Objective Value: %d ", gScenario.ObjectiveValue[s.n]);
  SetInk(10);
  gCurPane = kPaneMap;
  RedrawMap(1, s.side);
}

// The answer typed at a number prompt on the cleared message pane (-9999 after ESC).
int AskNumber(const char* prompt) {
  ClearMessagePane();
  const int typed = PromptNumber(kPaneMessage, prompt);
  ClearMessagePane();
  return typed;
}

// Asks three independent questions. Declining to clear still leads on to the value and owner
// prompts, so this also serves to set values without moving anything.
void ClearOrSetAll(ObjectiveScreen& s) {
  ClearMessagePane();
  if (AskOnBar(2, 2, "Clear all Victory hexes (Y/N)?") == 'y') {
    for (int i = 0; i < kObjectives; ++i) {
      // Clearing does not use an off-map value: the objectives are all put on hex 2, 2, and the
      // cursor follows them there.
      gScenario.ObjectiveX[i] = 2;
      gScenario.ObjectiveY[i] = 2;
      MoveMapObject(kFirstObjectiveObject + i, 0, 0);
    }
    gMapCursorX = 2;
    gMapCursorY = 2;
    ClearHexShading();
    CentreMapOn(2, 2, 0, s.side);
  }
  const int value =
      AskNumber("Enter a value for ALL Victory Hexes (0..250) (> 250 leaves unaltered) ");
  // The range test also drops the -9999 that ESC gives, so leaving the prompt and typing 251 both
  // keep the values.
  if (value >= 0 && value <= 250) {
    for (std::uint8_t& v : gScenario.ObjectiveValue) v = static_cast<std::uint8_t>(value);
  }
  CentreMapOn(2, 2, 0, s.side);
  const int owner =
      AskNumber("Enter 0 to set all to Player 1, 1 for P2, 2 as neutral, 3 to leave as is ");
  // Both 3 and ESC fall outside the range and leave the owners alone.
  if (owner >= 0 && owner <= 2) {
    for (std::uint8_t& o : gScenario.ObjectiveOwner) o = static_cast<std::uint8_t>(owner);
  }
  UpdateVictoryHexMarkers(false, false);
}

// One button; false when the screen is left.
bool Dispatch(ObjectiveScreen& s, int id) {
  // A reference to the scenario byte itself, so the add and subtract buttons change the scenario
  // directly.
  std::uint8_t& value = gScenario.ObjectiveValue[s.n];
  switch (id) {
    case 7:
      // Wraps around: after objective 20 comes 0, and the previous button goes from 0 to 20.
      s.n = s.n == kObjectives - 1 ? 0 : s.n + 1;
      CentreOnObjective(s);
      break;
    case 8:
      s.n = s.n == 0 ? kObjectives - 1 : s.n - 1;
      CentreOnObjective(s);
      break;
    case 9: {
      int x = 0, y = 0;
      // For an objective that is not on the map, the cursor and the view stay where they are.
      if (!ObjectiveHex(s.n, &x, &y)) break;
      gMapCursorX = static_cast<std::int16_t>(x);
      gMapCursorY = static_cast<std::int16_t>(y);
      RememberCursor(s);
      CentreMapOn(x, y, 0, s.side);
      break;
    }
    case 13: {
      std::uint8_t& owner = gScenario.ObjectiveOwner[s.n];
      // The owner cycles 0, 1, 2 and back to 0, where 2 is neutral. A byte above 2 also returns to
      // 0.
      owner = owner >= 2 ? 0 : static_cast<std::uint8_t>(owner + 1);
      gPref[kPrefVictoryHexes] = 0;
      UpdateVictoryHexMarkers(false, true);
      break;
    }
    case 11:
      // The limit keeps the byte from overflowing: 240 still goes to 245, and 245 stays.
      if (value <= 240) value = static_cast<std::uint8_t>(value + kValueStep);
      break;
    case 12:
      // Stepping down ends at 5 or just above: 10 goes to 5, while 5 and 9 stay, so the byte
      // cannot wrap below 0.
      if (value >= 10) value = static_cast<std::uint8_t>(value - kValueStep);
      break;
    case 2:
    case 3:
      StepZoom(id == 2 ? 1 : -1, s.side);
      break;
    case 14:
      ClearOrSetAll(s);
      break;
    case 10:
    case kEscapeButtonId:
      // False ends the screen loop; the changes are already in the scenario, so there is nothing
      // to save or undo.
      return false;
    default:
      break;
  }
  return true;
}

// The cursor one hex in a direction of the digit keys, or along y by 2 and 8.
bool MoveCursorByKey(ObjectiveScreen& s, int key) {
  static constexpr struct {
    char key;
    int direction;
  } kSteps[] = {{'6', 0}, {'3', 1}, {'1', 2}, {'4', 3}, {'7', 4}, {'9', 5}};
  for (const auto& step : kSteps) {
    if (key != step.key) continue;
    int x = 0, y = 0;
    StepHex(step.direction, 1, gMapCursorX, gMapCursorY, &x, &y);
    // A step off the map leaves the cursor alone and reports the key as unhandled, so HandleInput
    // goes on to the mouse.
    if (!OnMap(x, y)) return false;
    gMapCursorX = static_cast<std::int16_t>(x);
    gMapCursorY = static_cast<std::int16_t>(y);
    RememberCursor(s);
    KeepCursorWellInView();
    return true;
  }
  // The y limits are tested before the step, so the cursor stays within 0 to gMaxY - 1.
  if (key == '2' && gMapCursorY < gMaxY - 1) {
    ++gMapCursorY;
  } else if (key == '8' && gMapCursorY > 0) {
    --gMapCursorY;
  } else {
    return false;
  }
  RememberCursor(s);
  return true;
}

// A pass without a button: keys, scrolling, the overview box and clicks on the map.
bool HandleInput(ObjectiveScreen& s) {
  const int key = std::tolower(gLastKey);
  // The key is taken out at once, so a later pass does not act on it again.
  gLastKey = 0;
  // Enter places the current objective at the cursor, just as a completed pick or a right click on
  // the map does.
  if (key == '\r') {
    PlaceObjective(s, gMapCursorX, gMapCursorY);
    return true;
  }
  if (key != 0 && MoveCursorByKey(s, key)) return true;
  bool picked = false;
  if (HandleMapPick(s.side, &picked)) {
    // HandleMapPick may handle input without a pick. Then just the cursor is noted and the
    // objective stays.
    if (picked) {
      PlaceObjective(s, gMapCursorX, gMapCursorY);
    } else {
      RememberCursor(s);
    }
    return true;
  }
  if (PickHexAtRightClick(s.side)) {
    PlaceObjective(s, gMapCursorX, gMapCursorY);
    return true;
  }
  return false;
}

}  // namespace

void RunVictoryObjectiveEditor() {
  // The deployment screen gets back the text state the editor changes.
  const TextStateKeeper keep;
  ObjectiveScreen s;
  s.side = gActiveSide == 1 ? 1 : 0;
  CloseMenu(&gScreenMenu);
  UpdateVictoryHexMarkers(false, false);
  int x = 0, y = 0;
  // The screen starts with objective 0, so the cursor goes there if it is placed and otherwise
  // keeps its position.
  if (ObjectiveHex(0, &x, &y)) {
    gMapCursorX = static_cast<std::int16_t>(x);
    gMapCursorY = static_cast<std::int16_t>(y);
  }
  // Has to follow the cursor's setup: the first placement clears the shade of this hex.
  RememberCursor(s);
  ComputeScreenLayout(0);
  CentreMapOn(gMapCursorX, gMapCursorY, 0, s.side);
  ClearButtonHelp();
  ClearMouseClicks();
  // The callbacks share s by reference, so an objective chosen in Dispatch is the one the next
  // Redraw shows and HandleInput places.
  RunScreenLoop({[&] { Redraw(s); }, [&](int id) { return Dispatch(s, id); },
                 [&] { return HandleInput(s); }, nullptr});
  ClearMouseClicks();
  // Placed objectives leave shaded hexes behind, which would otherwise still show on the map after
  // this screen.
  ClearHexShading();
  CloseMenu(&gScreenMenu);
}
