// The SET RALLY POINT screen: the player steps through a side's formations by their HQ units and
// sets each formation's rally hex on the map, or hands one rally hex to a company or the force.
#include <cstdio>

#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/forces/screen_kit.hpp"
#include "game/forces/unit_panel.hpp"
#include "game/orders/orders_phase.hpp"
#include "game/rules/hex_movement_cost.hpp"
#include "game/rules/retreat_moves.hpp"
#include "game/rules/unit_selection.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/overview_map.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/startup.hpp"
#include "platform/gfx8/buffers.hpp"

namespace {

struct RallyScreen {
  int side = 0;
  int form = -1;     // the current formation
  int unit = -1;     // its HQ unit
  int company = -1;  // the formation of its higher HQ unit, -1 none
};

bool IsFormation(int f) {
  return f >= 0 && f < kMaxForms;
}

bool IsSideFormation(int f, int side) {
  return IsFormation(f) && gForm[f].FormationInUse != 0 && gForm[f].FormationSide == side;
}

// The formation of the formation's higher HQ unit, -1 none.
int HigherFormation(int f) {
  const int hq = gForm[f].FormationLeader;
  return IsUnitNumber(hq) ? gUnit[hq].FormationIndex : -1;
}

bool RallySet(const FormRec& f) {
  return f.RallyX != 0 && f.RallyY != 0;
}

bool InPlayArea(int unit) {
  return IsUnitNumber(unit) && !IsOutsidePlayArea(gLoc[unit].X, gLoc[unit].Y);
}

// Makes the formation current, with its HQ unit; false (nothing changed) for a formation out of
// range or without a HQ unit.
bool ShowFormation(RallyScreen& s, int f) {
  if (!IsFormation(f) || !IsUnitNumber(gForm[f].FormationHq)) return false;
  s.form = f;
  s.unit = gForm[f].FormationHq;
  s.company = HigherFormation(f);
  gSelectedFormation = static_cast<std::int16_t>(f);
  return true;
}

void PlaceMarker(const RallyScreen& s) {
  const FormRec& f = gForm[s.form];
  PlaceRallyMarker(static_cast<std::int16_t>(s.unit), RallySet(f) ? f.RallyX : 0,
                   RallySet(f) ? f.RallyY : 0);
}

// A formation the previous-formation search may stop at: in use by the side, its HQ unit not one
// that fights from off the map, and its HQ or one of its members inside the play area.
bool IsCandidate(int f, int side) {
  if (!IsSideFormation(f, side)) return false;
  const int hq = gForm[f].FormationHq;
  if (!IsUnitNumber(hq) || gUnit[hq].OffMapUnit != 0) return false;
  if (InPlayArea(hq)) return true;
  for (int u = 0; u < gUnitCount && u < kMaxUnits; ++u) {
    if (gUnit[u].InPlay != 0 && gUnit[u].FormationIndex == f && InPlayArea(u)) return true;
  }
  return false;
}

int PreviousFormation(const RallyScreen& s) {
  for (int f = s.form - 1; f >= 0; --f) {
    if (IsCandidate(f, s.side)) return f;
  }
  for (int f = kMaxForms - 1; f > s.form; --f) {
    if (IsCandidate(f, s.side)) return f;
  }
  for (int u = 0; u < gUnitCount && u < kMaxUnits; ++u) {
    if (gUnit[u].InPlay != 0 && gUnit[u].Side == s.side) return gUnit[u].FormationIndex;
  }
  return -1;
}

void MoveToFormation(RallyScreen& s, int f) {
  if (!ShowFormation(s, f)) return;
  PlaceMarker(s);
  ClearHexShading();
  CentreViewOnUnit(s.unit);
}

// Hands the current formation's rally hex to the formations the test picks; the count changed.
template <typename Pick>
int ShareRallyHex(const RallyScreen& s, Pick pick) {
  const FormRec& from = gForm[s.form];
  int changed = 0;
  for (int f = 0; f < kMaxForms; ++f) {
    if (!IsSideFormation(f, s.side) || !pick(f)) continue;
    gForm[f].RallyX = from.RallyX;
    gForm[f].RallyY = from.RallyY;
    ++changed;
  }
  return changed;
}

void ApplyToCompany(const RallyScreen& s) {
  // A company HQ gives the hex to its platoons; a platoon to its company and the company's
  // platoons.
  const int top = gForm[s.form].CommandLevel > 0 ? s.form : s.company;
  const int changed = ShareRallyHex(
      s, [&](int f) { return f == s.form || f == top || (top >= 0 && HigherFormation(f) == top); });
  char line[64];
  std::snprintf(line, sizeof line, "%d Formations changed in this Company", changed);
  ShowBarMessage(2, 10, 13, 1000, line);
}

void ApplyToForce(const RallyScreen& s) {
  const int changed = ShareRallyHex(s, [](int) { return true; });
  char line[64];
  std::snprintf(line, sizeof line, "%d Formations changed in this force", changed);
  ShowBarMessage(2, 10, 13, 1000, line);
}

void Redraw(const RallyScreen& s) {
  OrdersButtonSheet();
  gCurPane = kPaneSide;
  if (gPane[kPaneSide] != nullptr) gfx8::Fill(gPane[kPaneSide], 0);
  if (gScreenWidth == 640) DrawActionMenuFrame(kPaneSide, 1, 0);
  ClearMessagePane();
  InitMenu(&gScreenMenu, 14, 395, 0, "");
  PrintAt(3, 12, "SET RALLY POINT");
  AddPanelButton(2, 4, 32, 300, '+', "+", "Zoom Map IN [+]");
  AddPanelButton(3, 36, 32, 305, '-', "-", "Zoom Map OUT [-]");
  AddPanelButton(7, 68, 32, 290, 'r', "R", "Find the Current Formation Rally Hex [R]");
  AddPanelButton(4, 4, 64, 455, 'f', "F", "Find the Current Formation HQ Unit [F]");
  AddPanelButton(6, 36, 64, 210, 'p', "P", "Find the Previous Formation HQ Unit [P]");
  AddPanelButton(25, 68, 64, 765, 'g', "G", "Find the Next Formation HQ Unit [G]");
  AddPanelButton(18, 4, 96, 830, '.', ".", "CLEAR this formation's Rally Point [.]");
  AddPanelButton(19, 36, 96, 280, 'c', "C", "Apply this rally hex to the entire company [C]");
  AddPanelButton(8, 68, 96, 825, 'a', "A", "Apply this rally hex to the entire force [A]");
  AddPanelButton(30, 4, 128, 875, 'd', "D", "Clear dark hexes [D]");
  AddPanelButton(31, 36, 128, 795, '}', "}",
                 "Show all hexes visible to unit (in all directions) [}]");
  AddPanelButton(kEscapeButtonId, 68, 128, 485, 27, "ESC", "Exit To Main Menu [ESC]");
  OpenMenu(&gScreenMenu);
  PlaceMarker(s);
  const FormRec& f = gForm[s.form];
  if (RallySet(f)) {
    SetInk(11);
    PrintAt(2, 168, "Rally Hex: %d,%d", f.RallyX, f.RallyY);
    SetInk(10);
  }
  DrawOverviewMap(s.side, 0);
  DrawUnitPanel(s.unit, 0);
  SetZoomLevel(gZoomLevel);
  gCurPane = kPaneMap;
  RedrawMap(1, s.side);
}

// One command; false when it leaves.
bool Dispatch(RallyScreen& s, int id) {
  FormRec& f = gForm[s.form];
  switch (id) {
    case 2:
    case 3:
      StepZoom(id == 2 ? 1 : -1, s.side);
      break;
    case 7:
      if (RallySet(f)) {
        gMapCursorX = f.RallyX;
        gMapCursorY = f.RallyY;
        KeepCursorWellInView();
      }
      break;
    case 4: {
      const int carrier = gUnit[s.unit].CarriedBy;
      CentreViewOnUnit(IsUnitNumber(carrier) ? carrier : s.unit);
      break;
    }
    case 6:
      PlaceRallyMarker(static_cast<std::int16_t>(s.unit), 0, 0);
      MoveToFormation(s, PreviousFormation(s));
      break;
    case 25: {
      PlaceRallyMarker(static_cast<std::int16_t>(s.unit), 0, 0);
      int next = SelectNextFormation(s.unit);
      if (IsUnitNumber(next) && IsUnitNumber(gUnit[next].CarriedBy)) next = gUnit[next].CarriedBy;
      if (IsUnitNumber(next)) MoveToFormation(s, gUnit[next].FormationIndex);
      break;
    }
    case 18:
      f.RallyX = 0;
      f.RallyY = 0;
      break;
    case 19:
      ApplyToCompany(s);
      break;
    case 8:
      ApplyToForce(s);
      break;
    case 30:
      ClearHexShading();
      break;
    case 31:
      ShadeHexesNotVisible(s.unit);
      break;
    case kEscapeButtonId:
      return false;
    default:
      break;
  }
  return true;
}

// Without a button: scrolling, the overview box, and a click that sets the rally hex.
bool HandleMapInput(RallyScreen& s) {
  bool picked = false;
  if (!HandleMapPick(s.side, &picked)) return false;
  if (picked) {
    gForm[s.form].RallyX = static_cast<std::uint8_t>(gMapCursorX);
    gForm[s.form].RallyY = static_cast<std::uint8_t>(gMapCursorY);
    gMapCursorHidden = 0;
    PlaceMarker(s);
  }
  return true;
}

}  // namespace

void RunRallyHexScreen(std::int16_t& unit) {
  // It lays out its own panes and prints its help lines: the orders screen gets its text state
  // back.
  const TextStateKeeper keep;
  // A unit number outside the units in play, or a unit without a formation, opens nothing.
  if (!IsUnitNumber(unit)) return;
  RallyScreen s;
  s.side = gLoc[unit].Owner == 1 ? 1 : 0;
  if (!ShowFormation(s, gUnit[unit].FormationIndex)) return;
  ClearMouseClicks();
  ClearMenuList();
  ClearButtonHelp();
  ComputeScreenLayout(0);
  PlaceMarker(s);
  gMapCursorX = gLoc[s.unit].X;
  gMapCursorY = gLoc[s.unit].Y;
  CentreMapOn(gLoc[unit].X, gLoc[unit].Y, 0, s.side);
  ClearHexShading();
  RunScreenLoop({[&] { Redraw(s); }, [&](int id) { return Dispatch(s, id); },
                 [&] { return HandleMapInput(s); }, nullptr});
  LeaveMapScreen();
  gSelectedUnit = static_cast<std::int16_t>(s.unit);
  PlaceRallyMarker(static_cast<std::int16_t>(s.unit), 0, 0);
  gMapCursorX = gLoc[s.unit].X;
  gMapCursorY = gLoc[s.unit].Y;
  SetZoomLevel(gZoomLevel);
  CentreMapOn(gMapCursorX, gMapCursorY, 0, gActiveSide);
  unit = static_cast<std::int16_t>(s.unit);
}
