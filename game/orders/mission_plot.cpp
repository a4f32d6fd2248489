// The mission-plotting screen: the side's artillery, air transports and spotter planes get their
// missions on the hex under the map cursor, the opening bombardment is pre-planned turn by turn,
// and one unit may pick a hex for its own area fire or smoke.
#include "game/orders/mission_plot.hpp"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "game/data/button_help.hpp"
#include "game/data/fire_plan.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/screen_kit.hpp"
#include "game/forces/unit_panel.hpp"
#include "game/forces/unit_sheets.hpp"
#include "game/orders/hover_services.hpp"
#include "game/orders/unit_info_screen.hpp"
#include "game/orders/unit_roster.hpp"
#include "game/rules/air_mission_lists.hpp"
#include "game/rules/artillery_missions.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/hex_movement_cost.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/spotting.hpp"
#include "game/rules/unit_selection.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_markers.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/overview_map.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/preferences_screen.hpp"
#include "game/shell/prompts.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/startup.hpp"
#include "game/shell/waits.hpp"
#include "platform/clock/clock.hpp"
#include "platform/gfx8/buffers.hpp"
#include "platform/sal/sal.hpp"

// Runs a modal loop over one working state: input changes units or shared globals, a flag asks for
// a rebuild, and the panel and map are then drawn again from that data. The plotted hex is kept in
// the plotting unit's own TargetX and TargetY, so a map click writes it there and a mission button
// later copies it to the chosen firing unit. Button numbers tie the drawing to the handling: for
// list buttons the thousands give the action and the remainder the unit index. Before the battle
// starts, a mission also goes into the unit's fire plan or gets an arrival time; afterwards it
// gets a response delay. In hex-pick mode the same loop ends at the first acceptable hex and
// returns its distance.
std::int16_t gPlotEntryTurn = 1;

namespace {

using rules::IsOneOf;

// Returned when the screen ends without a picked hex, and also for an invalid unit index, so
// callers must test for it before using the result as a range.
constexpr std::int16_t kLeave = 2000;
constexpr int kPanelWidening = 200;

// The values index the caption, help and empty-list tables in BuildPanel, so the order here and
// there must stay the same.
enum ListKind { kBombardList = 0, kAirborneList = 1, kSpotterList = 2 };

// Plotters of these classes escape the extra delay that ShiftMission adds for other units.
bool IsObserverClass(int cls) {
  return IsOneOf(cls, {63, 229, 243, 57, 204, 55, 50});
}

// Leaves out the outermost ring of hexes: with gMaxX at 40, x may run from 1 to 38. A target of
// 0,0, which marks a cancelled mission, therefore fails the test.
bool InsidePlayArea(int x, int y) {
  return x >= 1 && y >= 1 && x <= gMaxX - 2 && y <= gMaxY - 2;
}

// The working state of one run of the screen.
struct PlotState {
  std::int16_t unit = -1;  // the plotting (or firing) unit
  int side = 0;
  bool plotting = true;
  // Stays -1 in plotting mode until a list button is pressed; in hex-pick mode it is the firing
  // unit from the start.
  int current = -1;  // the list's current unit
  int list = kBombardList;
  bool air_zones = false;
  // The unit whose mission is being moved, or -1. While it is set, the main loop ignores most list
  // buttons and a map click goes to ShiftMission.
  int shift = -1;
  // Counts the entries to skip, not pages: it moves in steps of 20 and returns to 0 when the list
  // is switched.
  int page = 0;
  bool shading = true;
  // Each unit's target as it stood when the screen opened. Plotting the same hex again is
  // recognised by comparing with these.
  std::uint8_t kept_x[kMaxUnits] = {};
  std::uint8_t kept_y[kMaxUnits] = {};
  // Set when a mission is cancelled after the battle has begun, so that plotting the old hex again
  // is not treated as a continued mission.
  std::uint8_t cancelled[kMaxUnits] = {};
};

// The plotted hex lives in the unit record, not in the screen state, so it outlasts the screen and
// is where CentreOnStart looks the next time. Coordinates must fit a byte.
void SetCurrentHex(PlotState& s, int x, int y) {
  gUnit[s.unit].TargetX = static_cast<std::uint8_t>(x);
  gUnit[s.unit].TargetY = static_cast<std::uint8_t>(y);
}

// Resumes at the hex plotted last if it lies in the play area. Otherwise the cursor is hidden and
// the view goes to the unit's own position, so no hex appears chosen.
void CentreOnStart(const PlotState& s) {
  const UnitRec& u = gUnit[s.unit];
  if (InsidePlayArea(u.TargetX, u.TargetY) && !(u.TargetX == 0 && u.TargetY == 0)) {
    gMapCursorX = u.TargetX;
    gMapCursorY = u.TargetY;
    gMapCursorHidden = 0;
    CentreMapOn(u.TargetX, u.TargetY, 0, s.side);
  } else {
    gMapCursorHidden = 1;
    CentreMapOn(gLoc[s.unit].X, gLoc[s.unit].Y, 0, s.side);
  }
}

// Applies on turns 0 and 1 outside the editor. It holds when both sides have the same mission
// value or this side's value is above 1: values 1 and 1 disable plotting for both, while 0 and 2
// disable it for the second side alone. A side other than 0 or 1 counts as value 0.
bool PlottingDisabled(const PlotState& s) {
  if (gEditorMode != 0 || gScenario.CurrentTurn >= 2) return false;
  const int stance = s.side == 0 || s.side == 1 ? gScenario.SideMission[s.side] : 0;
  return gScenario.SideMission[0] == gScenario.SideMission[1] || stance > 1;
}

// The text goes through a "%s" format, so a percent sign in a unit name or caption is printed as
// it stands. The current pane is put back for the caller.
void PrintOnPane(int pane, int x, int y, const char* text) {
  const std::int32_t saved = gCurPane;
  gCurPane = pane;
  PrintAt(x, y, "%s", text);
  gCurPane = saved;
}

// A caption with its text button under it, at the panel's coordinates.
struct TextColumn {
  const char* caption;
  int caption_x, caption_y;
  int id;
  const char* label;
  int button_x, button_y;
  const char* help;
};

// The width of a text button of the current font, as AddMenuTextAt makes it.
int TextButtonWidth(const char* label) {
  // Sets up a scratch button that is never added to a menu, with the same font and style settings,
  // and reads the width from its rectangle. The result depends on gCurFont, so measure with the
  // font that will be used for drawing.
  ButtonRec probe;
  probe.font = gCurFont;
  probe.fixedWidth = 1;
  probe.bevelled = 1;
  if (gButtonStyle.on) {
    probe.fixedWidth = gButtonStyle.fixedWidth;
    probe.bevelled = gButtonStyle.bevelled;
  }
  SetButtonText(&probe, 0, 0, 0, label);
  return probe.x1 - probe.x0;
}

// Moves the columns of a row apart where their captions (on one line) or buttons (on the line
// under it) would meet, and back inside the panel where one would run past its right edge;
// columns that fit stay where they are placed. A column moves left only as far as the columns
// before it leave room: one that cannot fit in a narrow panel stays where it is placed, past the
// panel's edge, and never over its neighbours. Neighbours stay `gap` pixels apart; false when a
// column still runs past the panel's edge.
bool LayOutTextRowWithGap(std::vector<TextColumn>& row, int panel_width, int gap) {
  const std::size_t n = row.size();
  // Right edges are measured once and then moved along with their columns, which saves building a
  // probe button for every comparison.
  std::vector<int> caption_right(n), button_right(n);
  for (std::size_t i = 0; i < n; ++i) {
    caption_right[i] = row[i].caption_x + MeasureText(row[i].caption);
    button_right[i] = row[i].button_x + TextButtonWidth(row[i].label);
  }
  auto left = [&](std::size_t i) { return std::min(row[i].caption_x, row[i].button_x); };
  auto right = [&](std::size_t i) { return std::max(caption_right[i], button_right[i]); };
  // How far column i must move right to clear column i - 1 on both lines (negative: room left).
  auto crowding = [&](std::size_t i) {
    // The worse of the two lines decides. If the previous caption ends at 130, this caption starts
    // at 115 and the gap is 4, the result is 19, provided the buttons are less crowded.
    return std::max(caption_right[i - 1] - row[i].caption_x,
                    button_right[i - 1] - row[i].button_x) +
           gap;
  };
  auto shift = [&](std::size_t i, int dx) {
    row[i].caption_x += dx;
    row[i].button_x += dx;
    caption_right[i] += dx;
    button_right[i] += dx;
  };
  // Left to right, so that each column is measured against a neighbour already in its final place
  // for this pass. Afterwards no pair is crowded, which the next two loops rely on.
  for (std::size_t i = 1; i < n; ++i) {
    if (crowding(i) > 0) shift(i, crowding(i));
  }
  // The farthest each column may move left: the columns before it packed from the panel's left
  // edge (kept as the move from its place now).
  std::vector<int> room(n, 0);
  // Every value is a negative or zero move when the row starts inside the panel. With the first
  // column at 10 and the second exactly one gap behind it, both have -10: neither can go more than
  // 10 pixels left.
  for (std::size_t i = 0; i < n; ++i) room[i] = i == 0 ? -left(0) : room[i - 1] + crowding(i);
  // Right to left, so a column pushed back from the edge passes the push on to the one before it.
  // In a 300 pixel panel with gap 4, a last column ending at 302 needs -6; with room -10 it moves,
  // and a neighbour standing one gap before it follows by 6. Ending at 310 it would need -14, more
  // than the room, and stays.
  for (std::size_t i = n; i-- > 0;) {
    int dx = panel_width - gap - right(i);
    if (i + 1 < n) dx = std::min(dx, -crowding(i + 1));
    if (dx < 0 && dx >= room[i]) shift(i, dx);
  }
  return n == 0 || right(n - 1) <= panel_width - gap;
}

// Neighbours 4 pixels apart, or only 1 where that is what lets the row fit.
void LayOutTextRow(std::vector<TextColumn>& row, int panel_width) {
  // The first attempt changes the row even when it fails, so the tight attempt has to start from
  // the original places. If that fails too, the row keeps the 4 pixel layout.
  const std::vector<TextColumn> placed = row;
  if (LayOutTextRowWithGap(row, panel_width, 4)) return;
  std::vector<TextColumn> tight = placed;
  if (LayOutTextRowWithGap(tight, panel_width, 1)) row = tight;
}

// Starts from an empty menu and draws everything again from the state and globals, so handlers
// only change data and ask for a rebuild. Rows of text are laid out first and then drawn, because
// captions and buttons must use the adjusted positions. The map comes after the menu, with the
// shift circle on top of it.
void BuildPanel(PlotState& s) {
  const bool plotting = s.plotting;
  const UnitRec& u = gUnit[s.unit];
  ClearMenuList();
  UseScreenShapeFile("newbut.shp");
  gCurPane = kPaneSide;
  gfx8::Fill(gPane[kPaneSide], 0);
  if (gScreenWidth == 640) DrawActionMenuFrame(kPaneSide, plotting ? 1 : 12, 0);
  InitMenu(&gScreenMenu, 14, 395, 0, "");
  ClearMessagePane();
  char line[96];
  std::snprintf(line, sizeof line,
                plotting ? "Spotting unit is %s%d> %.15s" : "Firing unit is %s%d> %.15s",
                FormatFormationLetters(u.FormationIndex), u.FormationPlace, u.Name);
  PrintOnPane(kPaneMessage, 16, 6, line);
  static const char* const kListNames[] = {"BOMBARD", "AIRBORNE", "SPOTTERS"};
  if (plotting) PrintOnPane(kPaneSide, 228, 2, kListNames[s.list]);
  const ShapeHandle shape = CurrentScreenShape();
  struct MainButton {
    int id, px, py, hx, hy, frame, key;
    const char* help;
  };
  // Each button has one position for plotting and one for hex-pick mode; a negative x leaves it
  // out, as with button 4 in hex-pick mode.
  const MainButton main_buttons[] = {
      {2, 14, 401, 6, 4, 300, '+', "Zoom the Map"},
      {3, 46, 401, 38, 4, 305, '-', "Unzoom the Map"},
      {4, 78, 401, -1, -1, 455, 'f', "Go to the Current/Spotter Unit"},
      {kEscapeButtonId, 110, 401, 70, 4, 485, 'x',
       plotting ? "Exit Bombard Menu - Return to Orders Menu" : "Exit - Return to Orders Menu"}};
  for (const MainButton& b : main_buttons) {
    const int x = plotting ? b.px : b.hx;
    const int y = plotting ? b.py : b.hy;
    if (x < 0) continue;
    AddShapeButton(&gScreenMenu, b.id, x, y, shape, b.frame, b.key);
    SetButtonHelp(static_cast<std::int16_t>(b.id), "%s", b.help);
  }
  const bool started = gScenario.CurrentTurn > 0;
  // Indexed by the list now shown, and naming the one that follows. The order must match the cycle
  // in HandleButton: artillery, spotters, airborne, then artillery again.
  static const char* const kNext[] = {"Spotters", "Artillery", "Airborne"};
  static const char* const kNextHelp[] = {"Display observation plane missions",
                                          "Display air strike and artillery missions",
                                          "Display air transportation missions"};
  char priority[32];
  std::snprintf(priority, sizeof priority, "Priority tgt hex %d",
                GetPriorityHexAllowance(static_cast<std::int16_t>(s.side)));
  const TextColumn list_switch = {"Switch to:",  225, 0, 77,
                                  kNext[s.list], 225, 0, kNextHelp[s.list]};
  // The upper row: the blast circle switch after the first turn, else the list switch.
  std::vector<TextColumn> upper;
  // The list switch appears once in plotting mode: up here before the first turn, and in the
  // middle row later, where the priority target button has gone. In hex-pick mode it is absent,
  // and before the first turn this row is then empty.
  if (started) {
    upper.push_back({"Blast Radius On/Off ", 202, 325, 88, "Blast Radius", 225, 340,
                     "Blast Radius displayed on Map during game-- ON or OFF "});
  } else if (plotting) {
    TextColumn c = list_switch;
    c.caption_y = 325;
    c.button_y = 340;
    upper.push_back(c);
  }
  // The middle row: the air display switch, the shading switch, and the priority target before
  // the first turn or the list switch after it.
  std::vector<TextColumn> middle;
  if (plotting) {
    // The same switch carries a different number for each state, so the handler for 5 always hides
    // and the one for 6 always displays.
    if (s.air_zones) {
      middle.push_back({"Air Entry and Exit", 12, 365, 5, "Displayed", 20, 380,
                        "Air entry and exit are displayed, press to hide"});
    } else {
      middle.push_back({"Air Entry and Exit", 12, 365, 6, "Hidden", 20, 380,
                        "Air entry and exit are hidden, press to display"});
    }
  }
  middle.push_back({"Clear dark hexes", 115, 365, 499, "Clear", 122, 380, "Clear dark hexes"});
  if (!started) {
    middle.push_back(
        {priority, 208, 365, 7, "Target", 225, 380, "Toggle to make hex a priority target on/off"});
  } else if (plotting) {
    TextColumn c = list_switch;
    c.caption_y = 365;
    c.button_y = 380;
    middle.push_back(c);
  }
  std::vector<TextColumn> lower = {{"Programme", 228, 400, 87, "Cancel", 225, 415,
                                    "Cancels ALL existing programmed barrages!!"}};
  const int panel_width = gPaneRect[kPaneSide].x1 - gPaneRect[kPaneSide].x0;
  for (std::vector<TextColumn>* row : {&upper, &middle, &lower}) {
    LayOutTextRow(*row, panel_width);
    for (const TextColumn& c : *row) {
      PrintOnPane(kPaneSide, c.caption_x, c.caption_y, c.caption);
      AddMenuTextAt(c.id, c.button_x, c.button_y, &gScreenMenu, "%s", c.label);
      SetButtonHelp(static_cast<std::int16_t>(c.id), "%s", c.help);
    }
  }
  // The turn stepper exists only before the battle. It shows gPlanStep for the artillery list and
  // gPlotEntryTurn for the two aircraft lists, the same choice HandleButton makes when stepping.
  if (!started) {
    const bool bombard = s.list == kBombardList;
    if (bombard) {
      std::snprintf(line, sizeof line, "Bombardment Turn: %d", gPlanStep);
    } else {
      std::snprintf(line, sizeof line, "Entry Turn: %d", gPlotEntryTurn);
    }
    PrintOnPane(kPaneSide, 122, 15, line);
    AddShapeButton(&gScreenMenu, 9000, 141, 401, shape, 926, '+');
    AddShapeButton(&gScreenMenu, 9001, 171, 401, shape, 931, '-');
    if (bombard) {
      SetButtonHelp(9000, "Artillery Bombardment turn is %d, press to increase", gPlanStep);
      SetButtonHelp(9001, "Artillery Bombardment turn is %d, press to decrease", gPlanStep);
    } else {
      SetButtonHelp(9000, "Arrival turn is %d, press to increase", gPlotEntryTurn);
      SetButtonHelp(9001, "Arrival turn is %d, press to decrease", gPlotEntryTurn);
    }
  }
  if (plotting) {
    int rows = 0;
    const auto zones = static_cast<std::uint8_t>(s.air_zones ? 1 : 0);
    const auto shift = static_cast<std::int16_t>(s.shift);
    const auto page = static_cast<std::int16_t>(s.page);
    // The builders add rows for the plotting unit's current target hex, so the hex has to be
    // stored before this runs. A result of 0 brings up the empty-list notice, which can also
    // happen when the page has gone past the last entry.
    switch (s.list) {
      case kAirborneList:
        rows = AddLandingZoneEntries(s.unit, zones, shift, page);
        break;
      case kSpotterList:
        rows = AddObservationPassEntries(s.unit, zones, shift, page);
        break;
      default:
        rows = AddFireMissionEntries(s.unit, zones, shift, page);
        break;
    }
    if (rows == 0) {
      static const char* const kEmpty[] = {"NO ARTILLERY UNITS AVAILABLE!",
                                           "NO AIR TRANSPORT UNITS AVAILABLE!",
                                           "NO SPOTTER PLANES AVAILABLE!"};
      PrintOnPane(kPaneSide, 60, 50, kEmpty[s.list]);
    }
    if (PlottingDisabled(s)) PrintOnPane(kPaneSide, 50, 70, "(PLOTTING DISABLED UNTIL TURN 2)");
  }
  OpenMenu(&gScreenMenu);
  gCurPane = kPaneMap;
  RedrawMap(0, s.side);
  // Circles the old target of the mission being shifted. The hex is converted relative to the view
  // origin, so this must follow the map redraw, and the radius follows the zoom but is at least 4
  // pixels.
  if (s.shift >= 0 && s.shift < kMaxUnits) {
    const UnitRec& shifted = gUnit[s.shift];
    int px = 0;
    int py = 0;
    HexOffsetToScreenCentre(shifted.TargetX - gViewOriginX, shifted.TargetY - gViewOriginY, &px,
                            &py);
    const int radius = std::max(HexColumnStep(), 4);
    gfx8::DrawEllipse(gPane[kPaneMap], px, py, radius, radius, 15);
  }
  DrawOverviewMap(s.side, 0);
  DrawTurnStatusLine();
  PresentScreen();
}

// Asks a yes-or-no question on the message pane; true for y.
bool AskYes(int x, int y, const char* prompt) {
  // An aborted prompt counts as no, and so does an empty answer, since the buffer starts zeroed.
  // The cast keeps characters above 127 from reaching tolower as negative values.
  char answer[8] = {};
  const std::int32_t saved = gCurPane;
  gCurPane = kPaneMessage;
  ClearMessagePane();
  const bool entered = PromptTextLine(kPaneMessage, answer, prompt, 1, 2, x, y);
  gCurPane = saved;
  return entered && std::tolower(static_cast<unsigned char>(answer[0])) == 'y';
}

// The other zone is moved away when it equals the chosen one or lies next to it.
void ChooseZone(std::int16_t* chosen, std::int16_t* other, int zone) {
  *chosen = static_cast<std::int16_t>(zone);
  // Distance round the ring of eight zones, with 8 added to keep the remainder from going
  // negative. Choosing 7 while the other is 0 gives 1, so they are neighbours and the other moves
  // to 3; choosing 2 while the other is 6 gives 4 and changes nothing.
  const int d = (*other - zone + 8) % 8;
  if (d == 0 || d == 1 || d == 7) *other = static_cast<std::int16_t>((zone + 4) % 8);
}

// Holds the screen for one second so the notice can be read. The callers rebuild the panel
// afterwards, which clears it.
void ShowBlastCircleSwitch() {
  gShowBlastCircle = gShowBlastCircle != 0 ? 0 : 1;
  PrintOnPane(kPaneMessage, 20, 4,
              gShowBlastCircle != 0 ? "Blast Circle Display is ON" : "Blast Circle Display is OFF");
  PresentScreen();
  WaitMilliseconds(1000);
}

// Copies the unit's target into the plan, so the target must be set first. The step serves as both
// index and stored turn; writing the same step twice replaces the earlier entry, while other steps
// are kept.
void WritePlanStep(int unit, int kind) {
  FirePlanRec& plan = FirePlanOf(unit);
  plan.Active = 1;
  const int step = std::clamp<int>(gPlanStep, 0, kFirePlanSteps - 1);
  FirePlanStep& entry = plan.Step[step];
  entry.Turn = static_cast<std::uint8_t>(step);
  entry.TargetX = gUnit[unit].TargetX;
  entry.TargetY = gUnit[unit].TargetY;
  entry.Kind = static_cast<std::uint8_t>(kind);
}

// A list button (1000..7999) or another button of the panel.
void HandleButton(PlotState& s, int id) {
  UnitRec& plotter = gUnit[s.unit];
  if (id >= 1000 && id < 8000) {
    const int u = id % 1000;
    if (u != s.current) s.current = u;
  }
  const int u = id % 1000;
  // Stays null for panel buttons and for an index beyond the unit table; the branches that use it
  // are those for list buttons.
  UnitRec* unit = id >= 1000 && id < 8000 && u < kMaxUnits ? &gUnit[u] : nullptr;
  if (id >= 1000 && id <= 1999) {
    // Showing a unit's target also makes it the plotted hex, so missions given next to other units
    // fall on the same place. A unit without a target just hides the cursor.
    if (unit->TargetX != 0 && unit->TargetY != 0) {
      gMapCursorX = unit->TargetX;
      gMapCursorY = unit->TargetY;
      gMapCursorHidden = 0;
      CentreMapOn(gMapCursorX, gMapCursorY, 0, s.side);
      SetCurrentHex(s, gMapCursorX, gMapCursorY);
    } else {
      gMapCursorHidden = 1;
    }
  }
  // The info screen takes over the display, and the wider side panel of plotting mode is set again
  // on return. Hex-pick mode works with the normal width.
  if (id >= 5000 && id <= 5999) {
    ShowUnitInfoScreen(static_cast<std::int16_t>(u));
    if (s.plotting) WidenSidePanel(kPanelWidening);
  }
  bool place = false;
  int kind = 0;
  // A mission button works only while the matching flag for that unit is set. The order code goes
  // into Target and the kind, 1 for bombardment, 2 for smoke and 3 for cluster, is kept for the
  // fire plan; the shared steps follow under the place flag.
  if (id >= 7000 && id <= 7999 && gMissionClusterOk[u] != 0) {
    unit->Target = 1006;
    place = true;
    kind = 3;
  } else if (id >= 2000 && id <= 2999 && gMissionBombardOk[u] != 0) {
    unit->Target = 1001;
    unit->AirEntryEdge = static_cast<std::uint8_t>(gAirEntryZone);
    unit->AirExitEdge = static_cast<std::uint8_t>(gAirExitZone);
    place = true;
    kind = 1;
  } else if (id >= 3000 && id <= 3999 && gMissionSmokeOk[u] != 0) {
    unit->Target = 1002;
    place = true;
    kind = 2;
  }
  // Pressing the button of the unit being shifted ends the shift, and pressing another's moves it
  // to that unit. The main loop lets these numbers through during a shift for this reason.
  if (id >= 6000 && id <= 6999) {
    if (u == s.shift) {
      s.shift = -1;
    } else if (unit->TargetX != 0 && unit->TargetY != 0) {
      s.shift = u;
      gMapCursorX = unit->TargetX;
      gMapCursorY = unit->TargetY;
      gMapCursorHidden = 0;
    }
  }
  if (id >= 10000 && id <= 10598) ChooseZone(&gAirEntryZone, &gAirExitZone, id - 10000);
  if (id >= 10600 && id <= 10698) ChooseZone(&gAirExitZone, &gAirEntryZone, id - 10600);
  // A unit that has fired ranging shots keeps its target hex, so its mission can still be shifted
  // later. Without them the hex and its remembered copy are both wiped. On turn 0 the whole
  // programme is cleared only after a yes; otherwise just the current order goes.
  if (id >= 4000 && id <= 4999) {
    unit->Target = -1;
    if (gScenario.CurrentTurn > 0) s.cancelled[u] = 1;
    if (unit->RangingShots == 0) {
      unit->TargetX = unit->TargetY = 0;
      s.kept_x[u] = s.kept_y[u] = 0;
    }
    if (gScenario.CurrentTurn == 0 &&
        AskYes(8, 2, "Cancel entire programme for this unit [Y/N] : ")) {
      ClearFirePlan(u);
    }
  }
  if (place) {
    // True when the cursor is on the hex the unit was already aimed at when the screen opened and
    // the mission has not been cancelled since. It is passed on as 1 and tells the delay
    // calculation that this is no new target.
    const bool shift =
        gMapCursorX == s.kept_x[u] && gMapCursorY == s.kept_y[u] && s.cancelled[u] == 0;
    unit->MissionCounter = static_cast<std::uint8_t>(
        GetArtilleryResponseDelay(static_cast<std::int16_t>(u), s.unit, shift ? 1 : 0));
    unit->TargetX = plotter.TargetX;
    unit->TargetY = plotter.TargetY;
    unit->Spotter = s.unit;
    // Before the battle no response delay applies. The four listed classes get six counts per
    // arrival turn, so turn 5 gives 30 and the highest, 40, gives 240, which still fits a byte.
    // Other units start at 0 and have the mission written into their plan.
    if (gScenario.CurrentTurn == 0) {
      unit->MissionCounter = 0;
      if (IsOneOf(unit->UnitClass, {47, 60, 61, 50})) {
        unit->MissionCounter = static_cast<std::uint8_t>(std::clamp(gPlotEntryTurn * 6, 0, 255));
      } else {
        WritePlanStep(u, kind);
      }
    }
    unit->RangingShots = 0;
  }
  switch (id) {
    case 87:
      if (AskYes(8, 2, "Really cancel all programmed artillery (Y/N) ? ..")) {
        // Touches this side's units in play that have an active plan; a unit without one keeps its
        // current target. The hex is set to 255,255 here, while cancelling a single mission uses
        // 0,0.
        for (int n = 0; n < std::min<int>(gUnitCount, kMaxUnits); ++n) {
          UnitRec& w = gUnit[n];
          if (w.InPlay == 0 || w.Side != s.side || FirePlanOf(n).Active == 0) continue;
          ClearFirePlan(n);
          w.Target = -1;
          w.TargetX = w.TargetY = 255;
        }
      }
      break;
    case 5:
      s.air_zones = false;
      break;
    case 6:
      s.air_zones = true;
      break;
    case 7:
      TogglePriorityHex(static_cast<std::int16_t>(s.side));
      break;
    case 77:
      s.list = s.list == kBombardList   ? kSpotterList
               : s.list == kSpotterList ? kAirborneList
                                        : kBombardList;
      s.page = 0;
      break;
    case 88:
      ShowBlastCircleSwitch();
      break;
    case 499:
      s.shading = !s.shading;
      ClearHexShading();
      break;
    case 8000:
      s.page = 0;
      break;
    case 8001:
      s.page += 20;
      break;
    case 9000: {
      // Neither stepper can pass turn 40 or the end of the battle: a length of 24 stops both at
      // 24. Bombardment may go down to step 0, arrivals only to turn 1.
      const int most = std::min<int>(40, gScenario.BattleLength);
      if (s.list == kBombardList) {
        if (gPlanStep < most) ++gPlanStep;
      } else if (gPlotEntryTurn < most) {
        ++gPlotEntryTurn;
      }
      break;
    }
    case 9001:
      if (s.list == kBombardList) {
        if (gPlanStep > 0) --gPlanStep;
      } else if (gPlotEntryTurn > 1) {
        --gPlotEntryTurn;
      }
      break;
    case 2:
      // Zoom runs from 0 to 5. The viewport is fitted after the level changes and before centring,
      // because the number of hexes in view depends on the level.
      if (gZoomLevel < 5) SetZoomLevel(gZoomLevel + 1);
      FitViewportToPane(kPaneMap);
      CentreMapOn(gMapCursorX, gMapCursorY, 0, s.side);
      break;
    case 3:
      if (gZoomLevel > 0) SetZoomLevel(gZoomLevel - 1);
      FitViewportToPane(kPaneMap);
      CentreMapOn(gMapCursorX, gMapCursorY, 0, s.side);
      break;
    case 4:
      gMapCursorX = gLoc[s.unit].X;
      gMapCursorY = gLoc[s.unit].Y;
      KeepCursorWellInView();
      break;
    default:
      break;
  }
  if (s.plotting) {
    ShowMissionMarkers();
    SetZoomLevel(gZoomLevel);
    FitViewportToPane(kPaneMap);
  }
}

// A click on the map while a mission is being shifted: up to 2 hexes from its old target.
void ShiftMission(PlotState& s, int x, int y) {
  UnitRec& u = gUnit[s.shift];
  const UnitRec& plotter = gUnit[s.unit];
  const int distance = HexDistance(x, y, u.TargetX, u.TargetY);
  // A click on the old hex or too far away is ignored and the shift stays active, so the player
  // can simply click again.
  if (distance == 0 || distance > 2) return;
  const int year = gScenario.BattleYear;
  // The delay grows with each handicap. With BattleYear 30, a plotter that is no observer and
  // cannot see the hex, and ArtillerySupport 1, it is 2 + 1 + 2 + 1 + 1 = 7. It is added to the
  // delay still running, and the sum is capped at 255 to fit the byte.
  int delay = year < 25 ? 4 : year < 35 ? 2 : 1;
  const bool observer = IsObserverClass(plotter.UnitClass);
  if (!observer) delay += 1;
  // Negated coordinates mean a hex rather than a unit index. A result of 99 or more counts as no
  // line of sight, the same limit the hex pick uses.
  if (GetLineOfSightRange(s.unit, static_cast<std::int16_t>(-x), static_cast<std::int16_t>(-y)) >=
      99) {
    delay += 2;
    if (!observer) delay += 1;
  }
  if (u.ArtillerySupport == 1) delay += 1;
  if (u.ArtillerySupport == 2) delay += 2;
  u.MissionCounter = static_cast<std::uint8_t>(std::min(u.MissionCounter + delay, 255));
  u.Spotter = s.unit;
  u.TargetX = static_cast<std::uint8_t>(x);
  u.TargetY = static_cast<std::uint8_t>(y);
  s.shift = -1;
  bool has_rounds = true;
  // A cancelled mission that kept its hex is revived by the shift: bombardment if the first
  // ammunition count is above zero, otherwise smoke. With neither, the hex still moves but there
  // is no order, and the plotted hex stays where it was.
  if (u.Target == -1) {
    if (u.Ammo[0][0] > 0) {
      u.Target = 1001;
    } else if (u.SmokeRounds > 0) {
      u.Target = 1002;
    } else {
      has_rounds = false;
    }
  }
  if (has_rounds) SetCurrentHex(s, x, y);
}

}  // namespace

std::int16_t RunMissionPlotScreen(std::int16_t unit, std::int16_t mode) {
  if (unit < 0 || unit >= kMaxUnits || unit >= gUnitCount) return kLeave;
  // Static storage keeps the three per-unit arrays off the stack. Two runs cannot be nested, and
  // the reset below is what stops one run from inheriting the last one's state.
  static PlotState state;
  PlotState& s = state;
  s = PlotState{};
  s.unit = unit;
  s.side = gLoc[unit].Owner;
  s.plotting = mode == 1;
  for (int n = 0; n < kMaxUnits; ++n) {
    s.kept_x[n] = gUnit[n].TargetX;
    s.kept_y[n] = gUnit[n].TargetY;
    if (gUnit[n].UnitClass == 50 && gUnit[n].RateOfFire == 0) gUnit[n].RateOfFire = 9;
  }
  ClearMenuList();
  ClearButtonHelp();
  SetMouseCursor(nullptr, sal::kCursorGunsight);
  s.current = s.plotting ? -1 : unit;
  // The hover line describes the hex under the mouse and chooses the gunsight for this unit.
  const std::uint8_t hover_output = gMapHoverOutput;
  const std::int16_t hover_unit = gHoverSelectedUnit;
  gMapHoverOutput = 1;
  gHoverSelectedUnit = unit;
  if (s.plotting) WidenSidePanel(kPanelWidening);
  CentreOnStart(s);
  ShadeHexesOutsideArc(unit);

  std::int16_t result = kLeave;
  bool rebuild = true;
  for (;;) {
    if (rebuild) {
      BuildPanel(s);
      rebuild = false;
    }
    sal::SalPumpStep();
    sal::SalIdle(5);
    const int id = PollMenuInput(1);
    UpdateHoverHelp(0, 1);
    // Losing the display ends the screen just as the exit button does, with the leave value as
    // result.
    if (!sal::SalIsUp() || id == kEscapeButtonId) break;
    if (id > 0) {
      // While a mission is being shifted, only the shift buttons of the list act.
      if (s.shift >= 0 && ((id >= 11 && id <= 5999) || (id >= 7000 && id <= 9998))) continue;
      HandleButton(s, id);
      rebuild = true;
      continue;
    }
    // Reached only when the menu did not take the input. The key is cleared at once so the next
    // pass does not switch the circle back.
    if (gLastKey == 'r' || gLastKey == 'R') {
      gLastKey = 0;
      ShowBlastCircleSwitch();
      rebuild = true;
      continue;
    }
    if (HandleOverviewClick(s.side, 0)) {
      rebuild = true;
      continue;
    }
    if (ScrollMapFromInput()) {
      rebuild = true;
      continue;
    }
    if (PickHexAtLeftClick()) {
      const int x = gMapCursorX;
      const int y = gMapCursorY;
      if (!InsidePlayArea(x, y)) continue;
      if (s.shift >= 0) {
        ShiftMission(s, x, y);
        rebuild = true;
        continue;
      }
      // In plotting mode a click only chooses the hex and makes this unit the current unit's
      // spotter; the mission itself waits for a list button. The rebuild matters because the list
      // depends on the hex.
      SetCurrentHex(s, x, y);
      if (s.current >= 0 && s.current < kMaxUnits) gUnit[s.current].Spotter = unit;
      if (s.plotting) {
        gMapCursorHidden = 0;
        rebuild = true;
        continue;
      }
      const auto hx = static_cast<std::int16_t>(-x);
      const auto hy = static_cast<std::int16_t>(-y);
      // Either direct sight or area fire reach is enough. The value returned is the plain hex
      // distance, not one of these two ranges, and a hex failing both leaves the loop waiting for
      // another click.
      if (GetLineOfSightRange(unit, hx, hy) <= 98 || GetAreaFireRange(unit, hx, hy) <= 98) {
        result = static_cast<std::int16_t>(HexDistance(gLoc[unit].X, gLoc[unit].Y, x, y));
        break;
      }
      continue;
    }
    PresentScreen();
  }
  // Leftover keys and clicks are discarded so that the input that closed this screen does not act
  // on the next one.
  gLastKey = 0;
  ClearMouseClicks();
  ClearHexShading();
  CloseMenu(&gScreenMenu);
  ClearMenuList();
  ClearButtonHelp();
  if (gPane[kPaneTopLine] != nullptr) gfx8::Fill(gPane[kPaneTopLine], 0);
  gMapHoverOutput = hover_output;
  gHoverSelectedUnit = hover_unit;
  SetMouseCursor(nullptr, sal::kCursorArrow);
  gMapCursorHidden = 0;
  // Undoes the widening, then centres on the last plotted hex, since the map pane has changed
  // size.
  if (s.plotting) {
    RestoreMapPane();
    CentreMapOn(gUnit[unit].TargetX, gUnit[unit].TargetY, 0, s.side);
  }
  return result;
}
