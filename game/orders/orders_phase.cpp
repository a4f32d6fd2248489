// The ORDERS PHASE screen: the player's turn on the map. Every order is carried out at once
// through the battle rules: moves step by step, fire through the fire resolution.
#include "game/orders/orders_phase.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "game/ai/computer_artillery.hpp"
#include "game/ai/unit_moves.hpp"
#include "game/data/button_help.hpp"
#include "game/data/class_tables.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/flag_markers.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/hex_moves.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/pbem_passwords.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/random.hpp"
#include "game/data/small_unit_routines.hpp"
#include "game/data/turn_recorder.hpp"
#include "game/data/undo_move.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/encyclopaedia.hpp"
#include "game/forces/reinforcements.hpp"
#include "game/forces/screen_kit.hpp"
#include "game/forces/unit_panel.hpp"
#include "game/orders/formation_browser.hpp"
#include "game/orders/hover_services.hpp"
#include "game/orders/mission_plot.hpp"
#include "game/orders/nlos_targeting.hpp"
#include "game/orders/target_screens.hpp"
#include "game/orders/unit_info_screen.hpp"
#include "game/orders/unit_roster.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/fire_reactions.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/hex_movement_cost.hpp"
#include "game/rules/hex_path.hpp"
#include "game/rules/hit_chance.hpp"
#include "game/rules/mission_plotting.hpp"
#include "game/rules/movement_step.hpp"
#include "game/rules/op_fire_filter.hpp"
#include "game/rules/rally.hpp"
#include "game/rules/retreat_moves.hpp"
#include "game/rules/shots_left.hpp"
#include "game/rules/spotting.hpp"
#include "game/rules/unit_selection.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/help_screens.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/load_unit_screen.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/message_pauses.hpp"
#include "game/shell/overview_map.hpp"
#include "game/shell/palette_cycling.hpp"
#include "game/shell/preferences_screen.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/slot_lists.hpp"
#include "game/shell/sound_effects.hpp"
#include "game/shell/unit_messages.hpp"
#include "game/shell/waits.hpp"
#include "platform/clock/clock.hpp"
#include "platform/sal/sal.hpp"

// Plays one side's turn as a screen loop. RunOrdersPhase prepares the units, then repeats: redraw
// if asked, poll the menu, pass a command to DoButton or a key to DoKey, scroll, take right and
// left clicks, and move on from a unit that is out of action. The handlers share one OrdersScreen,
// in which they change the current unit, ask for a redraw or end the loop. Orders act at once on
// the global unit records. The outcome leaves in the global flags: EndTurnButton sets
// gOrdersOutcome to 1, EndGameButton to 0.
std::uint8_t gOrdersPhaseDone = 0;
std::uint8_t gOrdersOutcome = 0;
// 1 after the player ended an ordinary game; an e-mail turn put off until later leaves it 0.
std::uint8_t gPlayerQuit = 0;
std::uint8_t gPbemTurnUnfinished = 0;
// Set to 1 to 5 by the debug buttons 777 to 781.
std::uint8_t gForcedResult = 0;
// While this is 1, a move click moves the current unit's whole formation and a new firing range is
// copied to it. It is reset at the start of each phase.
std::uint8_t gFormationOrders = 0;
// Worked out at the end of each Redraw and read by FireButton and FireOneWeapon, so an order that
// changes ammunition or target has to be followed by a redraw.
std::uint8_t gFireAllowed = 0;
std::uint8_t gCheatOn = 0;
std::int16_t gSelectedUnit = -1;

namespace {

constexpr int kClassDemolition = 134;
// Unit classes that FireOrder lets fire at a unit of class kClassDemolition without a line of
// sight.
constexpr int kSnipers[] = {45, 235, 242, 249, 164, 147, 143};
// Formation move offsets by place, for edges 0 and 1 (edge 1 mirrors dx).
constexpr int kPlaceDx[10] = {0, 0, 0, 0, -1, -1, -1, -1, 0, -1};
// For a clicked hex 20,10, place 5 goes to 19,9 on edge 0 and to 21,9 on edge 1.
constexpr int kPlaceDy[10] = {0, -1, 1, -2, 0, -1, 1, -2, 2, 2};

// N is taken from the array itself, so a list can grow without a count to keep in step.
template <std::size_t N>
bool In(int value, const int (&list)[N]) {
  return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// Target holds either a unit number or a code above 1000. These five codes bar the fire buttons.
// The codes for smoke, 1003, and area fire, 1004, are left out, so such an order can be fired
// again.
bool IsMissionCode(int target) {
  return target == 1001 || target == 1002 || target == 1005 || target == 1006 || target == 1100;
}

int KindOf(int unit) {
  return gClassKind[gUnit[unit].UnitClass];
}

int MobilityOf(int unit) {
  return gClassMoveKind[gUnit[unit].UnitClass];
}

bool IsPbemGame() {
  return IsAnyPbemPasswordSet();
}

// The debug buttons never serve a game played by e-mail.
bool DebugButtonsOn() {
  return gCheatOn == 1 && !IsPbemGame();
}

// The state the handlers share during one phase. A handler that changes what is shown sets redraw,
// and the click handlers later in the same pass are then skipped.
struct OrdersScreen {
  int side = 0;
  int unit = -1;
  bool redraw = true;
  // Cleared by Redraw once the work due a single time per phase is done, such as the roll for
  // reinforcements.
  bool first_redraw = true;
  bool end = false;
};

// The side's first unit whose status is below Abandoned, its carrier when carried; -1 none.
int FindCurrentUnit(int side) {
  int unit = FindFirstUnitOfSide(side);
  // The number is tested before it is used as an index. The walk ends at a unit fit for orders or
  // at a negative number, which is then the result.
  while (unit >= 0 && gUnit[unit].Status >= kStatusAbandoned) {
    unit = FindNextUnitOfSide(side, unit, false);
  }
  if (unit >= 0 && gUnit[unit].CarriedBy != -1) {
    const int carrier = FindCarrierChainEnd(unit);
    // A failed carrier search leaves the passenger itself as the current unit.
    if (carrier >= 0) unit = carrier;
  }
  return unit;
}

// The number is stored even when it is not a valid unit, which is how the screen comes to have no
// current unit; undo, formation and shading are then left alone.
void MakeCurrent(OrdersScreen& s, int unit) {
  s.unit = unit;
  if (!IsUnitNumber(unit)) return;
  RememberUnitForUndo(unit);
  gSelectedFormation = gUnit[unit].FormationIndex;
  ShadeMoveRadius(unit);
}

void ComputeFireAllowed(int unit) {
  gFireAllowed = 0;
  if (!IsUnitNumber(unit)) return;
  const UnitRec& u = gUnit[unit];
  if (u.Status < 2) {
    // One weapon slot with a shot left is enough, so the search stops at the first.
    for (int slot = 0; slot < 4; ++slot) {
      if (ComputeShotsLeft(static_cast<std::int16_t>(unit), static_cast<std::int16_t>(slot), 0) >
          0) {
        gFireAllowed = 1;
        break;
      }
    }
  }
  // Comes last because a mission code overrules any shots left.
  if (IsMissionCode(u.Target)) gFireAllowed = 0;
}

// One button of the side panel, placed by column and row. BuildButtons turns these into pixels and
// supplies the help text where it depends on the kind of game.
struct ButtonDef {
  int id;
  int key;
  int column;  // 0 left, 1 right
  int row;     // 1..11
  int frame;
  const char* label;
  const char* help;
};

constexpr ButtonDef kButtons[] = {
    {5, 'p', 1, 1, 210, "Prv", "Find the Last Unit\n"},
    {4, 'n', 0, 1, 200, "Nxt", "Find the Next Unit\n"},
    {2, '?', 0, 2, 700, "?", "Go to Help Screen"},
    {3, 'g', 1, 2, 205, "HQ", "Find the Next Formation HQ Unit\n"},
    {12, 'l', 0, 3, 220, "Ld", "Load Unit onto a Vehicle OR Load Vehicle with a Unit\n"},
    {25, 'y', 1, 3, 245, "Rng", "Set the Firing Range for the Current Unit\n"},
    {7, 'b', 0, 4, 230, "Bmb", "Plan a Bombardment, Airborne or AOP spotter Mission\n"},
    {9, 'r', 1, 4, 235, "Ral", "Reduce Suppression of Current Unit\n"},
    {15, 'f', 0, 5, 240, "Fire", "Fire Weapons at Target of Current Unit\n"},
    {14, 't', 1, 5, 265, "Tgt", "Set Direct Fire Target for Current Unit\n"},
    {20, 'z', 0, 6, 250, "Area", "Attack a Hex with Area Fire\n"},
    {21, 'x', 1, 6, 255, "Smk", "Create Smoke in a Hex with Direct Fire\n"},
    {18, '+', 0, 7, 300, "+", "Zoom the Map\n"},
    {19, '-', 1, 7, 305, "-", "Unzoom the Map\n"},
    {17, 'u', 0, 8, 310, "Clr", "Clear Dark and Smoke Hexes\n"},
    {910, 'j', 1, 8, 825, "Rost", "Go to the unit menu"},
    {13, 0, 0, 9, 475, "Undo", "Undo the last Move\n"},
    {6, 'h', 1, 9, 275, "HQM", "Go to the Headquarters menu\n"},
    {401, 'e', 0, 10, 635, "Enc", "Go to the Weapons Encyclopaedia"},
    {219, '/', 1, 10, 480, "Exit", nullptr},
    {22, 's', 0, 11, 435, "Sav", "Go to the Save Game Menu\n"},
    {26, 'q', 1, 11, 440, "End", nullptr},
};

// The other side's last turn can be played back when its channel holds one.
bool ReplayAvailable(int side) {
  const int other = 1 - side;
  return gRecorderAvailable != 0 && gRecChannel[other].Exists != 0 &&
         gRecChannel[other].WritePos >= 1;
}

void AddReplayButton(int side) {
  // Frame 910 stands for no recorder, 905 for a turn that can be played back and 900 for a
  // recorder without one.
  const int frame = gRecorderAvailable == 0 ? 910 : (ReplayAvailable(side) ? 905 : 900);
  AddPanelButton(786, 69, 6, frame, 'v', "Rpl",
                 ReplayAvailable(side) ? "Playback last player's turn." : nullptr);
}

void Replay(int side) {
  // The button is on the panel even when there is nothing to play back, so availability is checked
  // again after the question.
  if (AskOnBar(16, 8, "Replay last player's Turn? (Y/N)") == 'n') return;
  if (!ReplayAvailable(side)) return;
  ReplayOtherSideTurn(side);
}

void BuildButtons(int side) {
  const bool pbem = IsPbemGame();
  for (const ButtonDef& b : kButtons) {
    const char* help = b.help;
    if (b.id == 219) {
      help = pbem ? "This button is to be used ONLY if you wish to complete your turn later."
                  : "End the Game and EXIT";
    } else if (b.id == 26) {
      help = pbem ? "Auto-Save to END YOUR MOVE then send the files to your opponent."
                  : "Quit the Orders Phase\n";
    }
    // The columns start at 18 and 53 and the rows are 30 pixels apart: row 1 is at y 26, row 11 at
    // 26 + 10 * 30 = 326.
    const int x = b.column == 0 ? 552 - 534 : 587 - 534;
    const int y = 26 + (b.row - 1) * 30;
    AddPanelButton(b.id, x, y, b.frame, b.key, b.label, help);
  }
  // The bail-out key has no place on the panel.
  if (ButtonRec* hidden = AddHotArea(&gScreenMenu, 783, -100, -100, -99, -99)) {
    hidden->hotKey = '@';
  }
  AddCentredPanelTextButton(201, 355, 0, "Preferences", "Go to the preferences menu");
  AddCentredPanelTextButton(202, 370, '}', "Unit View",
                            "Show all hexes visible to unit (in all directions) [}]");
  AddCentredPanelTextButton(221, 385, '^', "Rally Hex", "Set Formation Rally Point hex [^]");
  AddReplayButton(side);
  if (DebugButtonsOn()) {
    for (int id = 777; id <= 784; ++id) {
      if (ButtonRec* b = AddHotArea(&gScreenMenu, id, -100, -100, -99, -99)) {
        // The keys 1 to 8 follow the ids: 777 gets '1', 784 gets '8'.
        b->hotKey = static_cast<std::int16_t>('1' + (id - 777));
      }
    }
  }
}

// Builds the screen from scratch. The panel is cleared and the menu restarted before buttons are
// added, and spotting is brought up to date before the map is drawn, so that the map shows what
// the current unit sees now.
void Redraw(OrdersScreen& s) {
  ClearMouseClicks();
  ComputeScreenLayout(0);
  // A number past the end of the unit list is replaced before its record is read.
  if (s.unit >= gUnitCount) s.unit = FindCurrentUnit(s.side);
  gCurPane = kPaneSide;
  if (gPane[kPaneSide] != nullptr) gfx8::Fill(gPane[kPaneSide], 0);
  InitMenu(&gScreenMenu, 4, 4, 0, "");
  gSingleWeapon = 0;
  if (IsUnitNumber(s.unit)) UpdateSpotting(static_cast<std::int16_t>(s.unit), 3, 1);
  ClearButtonHelp();
  gCurPane = kPaneMap;
  RedrawMap(0, s.side);
  StartPaletteCycling();
  gCurPane = kPaneSide;
  if (gForceBroken[s.side & 1] != 0) {
    PrintAt(15, 420, "FORCE BROKEN!");
  } else if (!IsUnitNumber(s.unit)) {
    PrintAt(15, 420, "NO UNITS!");
  }
  BuildButtons(s.side);
  OpenMenu(&gScreenMenu);
  DrawOverviewMap(s.side, 1);
  DrawUnitPanel(s.unit, 0);
  DrawTurnStatusLine();
  gCurPane = kPaneMap;
  UpdateScreenWith(kPaneScreen);
  // On the first pass the screen is shown once before the arrivals are rolled. Panel, status line
  // and overview are then drawn again, because arrivals can change what they show.
  if (s.first_redraw) {
    s.first_redraw = false;
    ShowPbemSecurityBanner(false);
    RollReinforcementArrivals(s.side);
    DrawUnitPanel(s.unit, 0);
    DrawTurnStatusLine();
    DrawOverviewMap(s.side, 0);
    if (IsUnitNumber(s.unit)) CentreMapOn(gLoc[s.unit].X, gLoc[s.unit].Y, 1, s.side);
    UpdateScreenWith(kPaneScreen);
  }
  // Follows the arrivals and the spotting, so the fire buttons work with the state the player
  // sees.
  ComputeFireAllowed(s.unit);
  s.redraw = false;
}

// After a shot the computer side's artillery may answer on the firer's hex.
void InviteCounterFire(int unit, int chance, int side) {
  // Subtracting two draws scatters the column round the firer, with no shift the likeliest result:
  // draws of 2 and 0 shift it by two columns, equal draws by none. The row is not scattered.
  const int r1 = RandomBelow(3), r2 = RandomBelow(3);
  CallComputerArtilleryOnHex(gLoc[unit].X + r1 - r2, gLoc[unit].Y, chance, side);
}

// Depends on gShotFired as FireAtTarget left it, so it has to be called before anything else can
// fire.
void SpotAfterShot(int unit) {
  if (gShotFired != 0) UpdateSpotting(static_cast<std::int16_t>(unit), 2, 0);
}

// Fires at the target already set. MissionCounter is 0 while the shot is resolved and 222
// afterwards, as in the other two firing orders here.
void FireButton(OrdersScreen& s) {
  const int unit = s.unit;
  if (gFireAllowed == 0 || !IsUnitNumber(unit) || gUnit[unit].Status >= 2) return;
  if (RefuseOffMap(unit)) return;
  UnitRec& u = gUnit[unit];
  u.MissionCounter = 0;
  // Tells the fire resolution that the target is a hex. It is cleared again below, since a later
  // shot at a unit would otherwise be taken as area fire.
  gAreaFireOrder = u.Target == 1004 ? 1 : 0;
  FireAtTarget(static_cast<std::int16_t>(unit), -1);
  // Kept in a local because the flag is shared and is needed once more after spotting and shading.
  const bool fired = gShotFired != 0;
  SpotAfterShot(unit);
  gAreaFireOrder = 0;
  u.MissionCounter = 222;
  ShadeMoveRadius(unit);
  // An order with a target code draws the answering artillery with chance 15, a shot at a unit
  // with 10.
  if (fired) InviteCounterFire(unit, u.Target >= 1001 ? 15 : 10, s.side);
}

void FireOneWeapon(OrdersScreen& s) {
  const int unit = s.unit;
  if (gFireAllowed == 0 || !IsUnitNumber(unit) || gUnit[unit].Status >= 2) return;
  UnitRec& u = gUnit[unit];
  // Single weapons are fired at a unit only: -1 means no target, and values above 1000 are order
  // codes and not unit numbers.
  if (u.Target < 0 || u.Target > 1000) {
    ShowBarMessage(16, 8, 13, 1000, "Unit has no direct fire target selected! ..");
    return;
  }
  if (RefuseOffMap(unit)) return;
  ShowSingleWeaponChoice(unit);
  // An old key must not count as the answer. After a mouse click gLastKey stays 0, the choice
  // becomes 0 - 48 = -48, and nothing is fired.
  gLastKey = 0;
  WaitForKeyOrClick();
  const int choice = gLastKey - '0';
  gLastKey = 0;
  if (choice >= 1 && choice <= 4) {
    // Weapons are numbered from 1 here, so key 3 fires the third slot. 0 lifts the restriction and
    // has to be restored before the next ordinary shot.
    gSingleWeapon = static_cast<std::uint8_t>(choice);
    u.MissionCounter = 0;
    FireAtTarget(static_cast<std::int16_t>(unit), -1);
    gSingleWeapon = 0;
    SpotAfterShot(unit);
    u.MissionCounter = 222;
  }
  ShadeMoveRadius(unit);
}

// Lets the player plot a hex and fires at it at once, with smoke or as area fire. The plotting
// screen returns a range, and a range outside the accepted span fires nothing.
void AreaFire(OrdersScreen& s, bool smoke) {
  const int unit = s.unit;
  if (!IsUnitNumber(unit) || RefuseOffMap(unit)) return;
  UnitRec& u = gUnit[unit];
  if (u.Status > 1) return;
  // Smoke comes from the first weapon slot, so that slot alone is asked for shots.
  if (smoke && ComputeShotsLeft(static_cast<std::int16_t>(unit), 0, 0) <= 0) return;
  ShadeHexesOutsideArc(unit);
  CentreViewOnUnit(unit);
  if (!smoke) gAreaFireOrder = 1;
  // The old target is noted before the plotting screen runs, because the comparison below needs
  // both the old hex and the new one.
  const int old_target = u.Target;
  const int old_x = u.TargetX, old_y = u.TargetY;
  const int range = RunMissionPlotScreen(static_cast<std::int16_t>(unit), 0);
  const int kind = KindOf(unit);
  const bool foot = kind == kKindGun || kind == kKindFoot || kind == kKindFootSupport;
  // Smoke may be laid at range 0, on the unit's own hex, while area fire starts at 1. Both stop at
  // 98.
  if ((!smoke && range >= 1 && range <= 98) || (smoke && range >= 0 && range < 99)) {
    const int code = smoke ? 1003 : 1004;
    // The fire counter counts the rounds at one target: a new target (a unit, another hex or the
    // other kind of order) starts it afresh, so the rounds fired at the old one do not use up the
    // salvo of the new hex and end the order before its first round.
    if (old_target != code || old_x != u.TargetX || old_y != u.TargetY) u.RangingShots = 0;
    u.Target = static_cast<std::int16_t>(code);
    u.MissionCounter = 0;
    gAreaFireOrder = smoke ? 0 : 1;
    FireAtTarget(static_cast<std::int16_t>(unit), -1);
    const bool fired = gShotFired != 0;
    SpotAfterShot(unit);
    gAreaFireOrder = 0;
    u.MissionCounter = 222;
    if (fired) {
      if (smoke) {
        // The answer to smoke is called on the firer's exact hex, without the scatter of
        // InviteCounterFire, and with chance 33 instead of 15 for guns and foot units.
        CallComputerArtilleryOnHex(gLoc[unit].X, gLoc[unit].Y, foot ? 33 : 10, s.side);
      } else {
        InviteCounterFire(unit, foot ? 15 : 10, s.side);
      }
    }
    if (!smoke && gLoc[unit].Hidden != 0) {
      const int d = FindNearestVisibleEnemy(static_cast<std::int16_t>(unit), nullptr);
      const int roll = RandomBelow(99);
      // The nearer the closest visible enemy, the easier the unit gives itself away. A roll of 93
      // reveals it at distance 12 but not at 20, where more than 95 is needed; beyond 30 it stays
      // hidden.
      if ((d <= 15 && roll > 90) || (d >= 16 && d <= 30 && roll > 95)) gLoc[unit].Hidden = 0;
    }
  } else if (!smoke) {
    // An area order that was not plotted cancels the unit's target altogether; smoke that was not
    // plotted leaves the old target in place.
    u.Target = -1;
    u.MissionCounter = 6;
    // The target hex is parked just outside the map: with gMaxX 100 it becomes column 101. The
    // limit of 255 keeps it within the byte field.
    u.TargetX = static_cast<std::uint8_t>(std::min(gMaxX + 1, 255));
    u.TargetY = static_cast<std::uint8_t>(std::min(gMaxY + 1, 255));
  }
  // Covers the path without a shot as well, since the flag was set before the plotting began.
  gAreaFireOrder = 0;
}

void BailOut(OrdersScreen& s) {
  const int unit = s.unit;
  if (!IsUnitNumber(unit)) return;
  if (gUnit[unit].OffMap == 1) {
    ShowBarMessage(16, 8, 13, 1000, "Not available if off map!");
    return;
  }
  if (gUnit[unit].Status >= 2) {
    ShowBarMessage(16, 8, 13, 1000, "Not available if fleeing!");
    return;
  }
  // Comes before the question, so that a place where nobody can get out ends the order without
  // asking.
  const int result = UnloadPassengers(unit, true, 0, 0, 0);
  if (result == kUnloadNotHere) {
    ShowUnitMessage(unit, "<<< %.15s CANNOT UNLOAD HERE>>>", gUnit[unit].Name);
    WaitMilliseconds(1000);
    return;
  }
  if (result == kUnloadHelicopterCannotLand) {
    ShowUnitMessage(unit, "<<<YOU CANNOT UNLOAD HERE>>>");
    WaitMilliseconds(1000);
    return;
  }
  if (AskOnBar(16, 8, "Really bail out the crew (Y/N) ? ..") != 'y') return;
  const int crew = BailOutCrew(static_cast<std::int16_t>(unit), 1, 0);
  if (IsUnitNumber(crew)) {
    // The crew takes over as the current unit and spots from where it stands.
    s.unit = crew;
    UpdateSpotting(static_cast<std::int16_t>(crew), 1, 0);
  }
}

// Any answer but y goes back to the turn with nothing changed.
void EndTurnButton(OrdersScreen& s) {
  DrawActionMenuFrame(kPaneMessage, 0, 0);
  if (AskOnBar(16, 8, "Do you want to end your turn now? Y/N") != 'y') return;
  // The next side to play is set before the save, so that the saved game carries it: after side 0
  // the state is 4, after side 1 it is 3.
  if (IsPbemGame()) gScenario.BattleFlowState = s.side == 0 ? 4 : 3;
  AutoSaveGame();
  gOrdersOutcome = 1;
  gOrdersPhaseDone = 1;
  s.end = true;
}

void EndGameButton(OrdersScreen& s) {
  const bool pbem = IsPbemGame();
  SetInk(11);
  const int answer = AskOnBar(16, 8,
                              pbem ? "SAVE this turn now and finish it later? Y/N "
                                   : "Do you really want to end the game  Y/N ");
  SetInk(10);
  if (answer != 'y') return;
  if (pbem) {
    ShowBarMessage(16, 8, 14, 0,
                   "REMEMBER! - this is NOT YET a finished PBEM turn so DO NOT send it to your "
                   "PBEM Opponent");
    const std::int32_t saved = gCurPane;
    gCurPane = kPaneMessage;
    PrintAt(16, 17,
            "UNTIL you have come back and COMPLETED it with the end turn button (BLUE > "
            "triangle)");
    PresentScreen();
    WaitMilliseconds(2000);
    SetInk(11);
    PrintAt(16, 27, "(press any key to continue..)");
    SetInk(10);
    gCurPane = saved;
    WaitForKeyOrClick();
    // The reverse of EndTurnButton, 3 for side 0 and 4 for side 1, so the turn stays with the side
    // that put it off.
    gScenario.BattleFlowState = s.side == 0 ? 3 : 4;
    gPbemTurnUnfinished = 1;
  }
  gPlayerQuit = 0;
  if (!pbem) {
    // Turn 99 is also what the debug results set to bring the battle to its end.
    gScenario.CurrentTurn = 99;
    gPlayerQuit = 1;
  }
  gOrdersOutcome = 0;
  gOrdersPhaseDone = 1;
  s.end = true;
}

// The unit's information screen; a changed altitude redraws the map and spots again.
void OpenInfoScreen(OrdersScreen& s) {
  if (!IsUnitNumber(s.unit)) return;
  if (ShowUnitInfoScreen(s.unit)) {
    RedrawMap(0, s.side);
    UpdateSpotting(static_cast<std::int16_t>(s.unit), 1, 0);
  }
  s.redraw = true;
}

// A unit picked on the roster becomes current (its outermost carrier when carried).
void PickFromRoster(OrdersScreen& s) {
  const int picked = ShowUnitRoster(s.side, 1);
  if (picked < 0) return;
  const int unit = FindCarrierChainEnd(picked);
  // A unit of status 4 or higher cannot take orders, so it does not become current.
  if (!IsUnitNumber(unit) || gUnit[unit].Status >= 4) return;
  s.unit = unit;
  RememberUnitForUndo(unit);
  // A unit without a column on the map has no hex to centre on, so its information screen is
  // opened instead.
  if (gLoc[unit].X < gMaxX && gLoc[unit].X >= 0) {
    ShadeMoveRadius(unit);
    CentreViewOnUnit(unit);
  } else {
    RedrawMap(0, s.side);
    OpenInfoScreen(s);
  }
}

// The HQ menu from the current unit's formation; the unit picked there (its outermost carrier)
// becomes current.
void OpenFormationBrowser(OrdersScreen& s) {
  const int formation = IsUnitNumber(s.unit) ? gUnit[s.unit].FormationIndex : 0;
  gSelectedFormation = static_cast<std::int16_t>(ShowFormationBrowser(formation));
  // The browser leaves its pick in gSelectedUnit; a negative value keeps the unit that was
  // current.
  int unit = gSelectedUnit >= 0 ? gSelectedUnit : s.unit;
  if (!IsUnitNumber(unit)) return;
  const int carrier = FindCarrierChainEnd(unit);
  if (IsUnitNumber(carrier)) unit = carrier;
  s.unit = unit;
  RememberUnitForUndo(unit);
  ShadeMoveRadius(unit);
  CentreViewOnUnit(unit);
}

// Carries out one button command. Leaving the switch by break asks for a redraw, even after a
// refusal, because the message has to be cleared away; an unknown id returns without one.
void DoButton(OrdersScreen& s, int id) {
  const int side = s.side;
  const int unit = s.unit;
  switch (id) {
    case 5:
    case 4:
      // The shading belongs to the unit being left and goes before the new unit's move radius is
      // shaded.
      ClearHexShading();
      if (id == 5) {
        s.unit = SelectPreviousUnit(unit);
      } else {
        s.unit = SelectNextUnit(unit, side, false);
      }
      if (IsUnitNumber(s.unit)) {
        CentreViewOnUnit(s.unit);
        MakeCurrent(s, s.unit);
      }
      break;
    case 3:
      s.unit = SelectNextFormation(unit);
      if (IsUnitNumber(s.unit)) {
        CentreViewOnUnit(s.unit);
        MakeCurrent(s, s.unit);
      }
      break;
    case 12: {
      if (!IsUnitNumber(unit) || RefuseOffMap(unit)) break;
      ClearHexShading();
      const int other = RunLoadUnitScreen(unit);
      // A result equal to the present unit means no change, and one outside the unit list is
      // ignored.
      if (other != unit && other >= 0 && other < gUnitCount) MakeCurrent(s, other);
      RefreshUnitFlagMarkers();
      break;
    }
    case 7:
      // A current unit that is missing or belongs to the other side is replaced by the side's
      // first unit before the right to call artillery is checked.
      if (!IsUnitNumber(unit) || gUnit[unit].Side != side) s.unit = FindFirstUnitOfSide(side);
      if (!IsUnitNumber(s.unit)) break;
      if (CanCallArtillery(s.unit)) {
        RunMissionPlotScreen(static_cast<std::int16_t>(s.unit), 1);
        CentreMapOn(gLoc[s.unit].X, gLoc[s.unit].Y, 1, side);
      } else {
        char text[64];
        std::snprintf(text, sizeof text, "%.15s cannot assign artillery", gUnit[s.unit].Name);
        ShowBarMessage(16, 16, 13, 0, text);
        WaitMessageDelay();
      }
      break;
    case 9:
      if (IsUnitNumber(unit)) AttemptRally(static_cast<std::int16_t>(unit), 1);
      break;
    case 25:
      if (!IsUnitNumber(unit)) break;
      RunRangeScreen(unit);
      if (gFormationOrders == 1) CopyFiringRangeToFormation(unit, side);
      break;
    case 14:
      if (!IsUnitNumber(unit) || RefuseOffMap(unit)) break;
      // Spotting is renewed first, so that the target screen works with enemies seen from the
      // present position.
      UpdateSpotting(static_cast<std::int16_t>(unit), 3, 1);
      RunTargetScreen(unit, gUnit[unit].Target);
      break;
    case 15:
      FireButton(s);
      break;
    case 20:
      AreaFire(s, false);
      break;
    case 21:
      AreaFire(s, true);
      break;
    case 18:
      StepZoom(1, side);
      DrawOverviewMap(side, 1);
      break;
    case 19:
      StepZoom(-1, side);
      DrawOverviewMap(side, 1);
      break;
    case 17:
      // Swaps 1 and 0; the dark hexes are cleared on each press, whichever way the smoke goes.
      gShowSmoke = static_cast<std::uint8_t>(1 - gShowSmoke);
      ClearHexShading();
      break;
    case 13:
      if (IsPbemGame()) {
        AskOnBar(16, 8, "Undo may not be used in email games.  Press a key to continue...");
      } else {
        UndoLastMove();
      }
      break;
    case 22:
      if (IsPbemGame()) {
        AskOnBar(16, 8, "Email Games are auto-saved.  Press any key to continue game...");
      } else {
        RunSaveGameList(false);
      }
      break;
    case 26:
      EndTurnButton(s);
      break;
    case 910:
      PickFromRoster(s);
      break;
    case 219:
      EndGameButton(s);
      break;
    case 783:
      BailOut(s);
      break;
    case 201:
      RunPreferencesScreen(false, false);
      break;
    case 2:
      StopPaletteCycling();
      ShowHelp(2);
      break;
    case 6:
      OpenFormationBrowser(s);
      break;
    case 401:
      RunEncyclopaedia();
      break;
    case 221:
      if (IsUnitNumber(unit)) {
        std::int16_t rally = static_cast<std::int16_t>(unit);
        RunRallyHexScreen(rally);
        if (IsUnitNumber(rally)) MakeCurrent(s, rally);
      }
      break;
    case 786:
      Replay(side);
      break;
    case 202:
      if (IsUnitNumber(unit)) ShadeHexesNotVisible(unit);
      break;
    default:
      if (id >= 777 && id <= 784 && DebugButtonsOn()) {
        if (id <= 781) {
          // The result is the id less 776: button 779 forces result 3.
          gForcedResult = static_cast<std::uint8_t>(id - 776);
          gScenario.CurrentTurn = 99;
          gOrdersPhaseDone = 1;
          s.end = true;
        } else if (id == 782 && IsUnitNumber(unit)) {
          DestroyUnit(static_cast<std::int16_t>(unit), -1);
          s.unit = SelectNextUnit(unit, side, false);
        } else if (id == 783) {
          BailOut(s);
        } else if (id == 784 && IsUnitNumber(unit)) {
          // The two arguments take different kinds of unit: one of OobType 249 goes in second, any
          // other first, with -1 for the one left open.
          const int result = gUnit[unit].OobType == 249
                                 ? RemountCrew(-1, static_cast<std::int16_t>(unit), 0)
                                 : RemountCrew(static_cast<std::int16_t>(unit), -1, 0);
          if (IsUnitNumber(result)) s.unit = result;
        }
        break;
      }
      return;
  }
  s.redraw = true;
}

// An observer's NLOS targeting, after its refusals.
void NlosTargeting(int unit) {
  if (!IsUnitNumber(unit)) return;
  static constexpr int kObservers[] = {63, 229, 243, 57, 204, 55};
  const UnitRec& u = gUnit[unit];
  if (u.Status >= 2) {
    ShowBarMessage(16, 8, 13, 1000, "NLOS not available if fleeing! ..");
  } else if (!In(u.UnitClass, kObservers)) {
    ShowBarMessage(16, 8, 13, 1000, "Not an Observer! ..");
  } else if (u.OffMap != 0) {
    ShowBarMessage(16, 8, 13, 1000, "Not available if off map! ..");
  } else {
    UpdateSpotting(static_cast<std::int16_t>(unit), 3, 1);
    RunNlosTargetScreen(unit);
  }
}

void ToggleWithMessage(std::uint8_t* value, const char* now_on, const char* now_off) {
  *value = static_cast<std::uint8_t>(*value != 0 ? 0 : 1);
  ShowBarMessage(5, 5, 13, 1000, *value != 0 ? now_on : now_off);
}

// Keys no button takes; false when the key means nothing here.
bool DoKey(OrdersScreen& s, int key) {
  const int unit = s.unit;
  switch (key) {
    case '.':
      gPref[4] = static_cast<std::int16_t>(gPref[4] != 0 ? 0 : 1);
      break;
    case '5':
      gShowFormationLabels = static_cast<std::uint8_t>(gShowFormationLabels != 0 ? 0 : 1);
      break;
    case '\\': {
      gPref[1] = static_cast<std::int16_t>(gPref[1] != 0 ? 0 : 1);
      ShowBarMessage(
          5, 5, 13, 1000,
          gPref[1] != 0 ? "Victory hex display ENABLED" : "DISABLED Victory hex display");
      break;
    }
    case '`':
    case 'd': {
      if (!IsUnitNumber(unit)) break;
      const UnitRec& u = gUnit[unit];
      if (u.OffMap == 0 && u.Status < 2 && u.TransitMode != 4 && u.TransitMode != 5) {
        FireSmokeDischargers(static_cast<std::int16_t>(unit));
      } else {
        // The tests run in the order of the messages, so the last text is left for the one
        // remaining cause, a status of 2 or more.
        const char* text = u.OffMap != 0        ? "Not available if off map! .."
                           : u.TransitMode == 4 ? "Not available to swimming DD tank! .."
                           : u.TransitMode == 5 ? "Not available to snorkelling tank! .."
                                                : "Not available if fleeing! ..";
        ShowBarMessage(16, 8, 13, 1000, text);
      }
      break;
    }
    case '0':
      if (IsUnitNumber(unit)) RunOpFireFilterScreen(unit);
      break;
    case '1':
      ShowPbemSecurityBanner(true);
      break;
    case '8':
      if (!IsUnitNumber(unit)) break;
      ReverseUnit(static_cast<std::int16_t>(unit), static_cast<std::int16_t>(s.side), 1);
      ShadeMoveRadius(unit);
      break;
    case 'a':
      // Switches between orders for one unit and orders for its formation; MoveOrder and the
      // firing range button read it.
      gFormationOrders = static_cast<std::uint8_t>(1 - gFormationOrders);
      break;
    case ' ':
      OpenInfoScreen(s);
      break;
    case 'c':
      TakeCover(unit, 0);
      break;
    case 'i':
      NlosTargeting(unit);
      break;
    case 'm':
      ToggleWithMessage(&gShowMapLabels, "Map text ENABLED", "Map text OFF");
      break;
    case 'w':
      FireOneWeapon(s);
      break;
    case '|':
      // The variable says that wrecks are hidden, so the message for a value of 1 is the one for
      // display switched off.
      ToggleWithMessage(&gWrecksHidden, "DISABLED wrecks display", "ENABLED wrecks display");
      break;
    case 13:
      // Enter stands in for the left mouse button. Returning false matters: no redraw is
      // requested, so LeftClick still runs in this pass and takes the press.
      gMouseButtons[0] = 1;
      return false;
    default:
      return false;
  }
  s.redraw = true;
  return true;
}

// Direction is the hex side used for the map pictures, bearing the angle in degrees used by the
// unit record. With hull_always the picture of the hull turns even when the unit cannot move,
// while its Facing stays as it was.
void TurnUnitToward(int unit, int x, int y, bool hull_always) {
  UnitRec& u = gUnit[unit];
  const bool can_turn = u.UnitClass != 0 || gLoc[unit].SecondSprite >= 0;
  if (!can_turn) return;
  const int ux = gLoc[unit].X, uy = gLoc[unit].Y;
  const int direction = GetDirectionToHex(ux, uy, x, y);
  // A hex has no bearing to itself, so the turret keeps its present facing.
  const int bearing = (ux == x && uy == y) ? u.TurretFacing : BearingDegrees(ux, uy, x, y);
  // A unit without speed cannot swing its hull, except a gun, which is turned by its crew.
  const bool hull = u.Speed != 0 || KindOf(unit) == kKindGun;
  if (hull || hull_always) gLoc[unit].Heading = static_cast<std::int16_t>(direction);
  if (hull) u.Facing = static_cast<std::int16_t>(bearing);
  if (KindOf(unit) != kKindFoot) {
    gLoc[unit].Overlay = static_cast<std::int16_t>(direction);
    u.TurretFacing = static_cast<std::int16_t>(bearing);
  }
}

// Moves the current unit, or its formation, towards a clicked hex. The path is worked out once and
// walked step by step until the unit arrives, is interrupted, fails a step, gets aboard a carrier
// or is lost.
void MoveOrder(OrdersScreen& s, int x, int y) {
  int unit = s.unit;
  UnitRec& u = gUnit[unit];
  if (u.MovePointsUsed >= 200) return;
  if (gFormationOrders == 1) {
    gSelectedFormation = u.FormationIndex;
    PlayUnitFireSound(unit);
    MoveFormationToHex(gSelectedFormation, x, y);
    PlaySoundEffect(256);
    return;
  }
  // Reset on the unit's first movement of the turn only, while no move points are used.
  if (u.MovePointsUsed == 0 && u.Status < 2) u.PullBackDirection = 9;
  ClearMessagePane();
  DrawUnitPanel(unit, 1);
  DrawTurnStatusLine();
  UpdateScreen();
  gMoveInterrupted = 0;
  // The path search and the steps need the units per hex as they are now.
  BuildOccupancyMap(static_cast<std::int16_t>(s.side));
  const int x0 = gLoc[unit].X, y0 = gLoc[unit].Y;
  const int steps = FindHexPath(static_cast<std::int16_t>(unit), 32000,
                                static_cast<std::int16_t>(x0), static_cast<std::int16_t>(y0),
                                static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
  const int distance = HexDistance(x0, y0, x, y);
  // Without a path only a neighbouring hex can still be tried, as a single direct step.
  if (steps <= 0 && distance >= 2) return;
  RememberUnitForUndo(unit);
  // The path is stored from the goal back to the start, so it is read from its end: with 4 steps
  // the indexes run 3, 2, 1, 0.
  int index = steps - 1;
  bool sounded = false;
  // The limit ends the loop even if steps keep succeeding without bringing the unit to its hex.
  for (int guard = 0; guard < 400; ++guard) {
    int gx = x, gy = y;
    // For a neighbouring hex the path is ignored and the clicked hex itself is the step.
    if (distance >= 2) {
      if (index < 0) break;
      gx = gPath[index].x;
      gy = gPath[index].y;
    }
    const int moved = MoveUnitStep(static_cast<std::int16_t>(gx), static_cast<std::int16_t>(gy),
                                   static_cast<std::int16_t>(unit), 2, 1, 0, 0);
    if (moved == 1 && !sounded) {
      PlayUnitFireSound(unit);
      sounded = true;
    }
    // The step may have put the unit aboard a vehicle. The carrier then becomes current, and the
    // rest of this method deals with it.
    if (gUnit[unit].CarriedBy >= 0) {
      const int carrier = FindCarrierChainEnd(unit);
      if (IsUnitNumber(carrier)) {
        unit = carrier;
        MakeCurrent(s, unit);
      }
    } else if (gUnit[unit].InPlay == 0 || gUnit[unit].Status >= kStatusDestroyed) {
      const int next = FindNextUnitOfSide(s.side, unit, false);
      s.unit = next;
      if (IsUnitNumber(next)) MakeCurrent(s, next);
      return;
    }
    if (gUnit[unit].Status < kStatusDestroyed) KeepHexInView(gLoc[unit].X, gLoc[unit].Y);
    if (gMoveInterrupted != 0 || moved != 1) break;
    // The index moves on only when the hex was reached. A step that succeeded without arriving is
    // tried again for the same hex.
    if (gLoc[unit].X == gx && gLoc[unit].Y == gy) --index;
    if (gLoc[unit].X == x && gLoc[unit].Y == y) break;
  }
  s.unit = unit;
  const int kind = KindOf(unit);
  if (kind != kKindFoot && kind != kKindFootSupport && gUnit[unit].UnitClass != 42) {
    PlaySoundEffect(256);
  } else if (gUnit[unit].CarriedBy >= 0) {
    PlaySoundEffect(1);
  }
  const int ux = gLoc[unit].X;
  // A unit of status 2 or more that comes to the side edge leaves the battle. With gMaxX 60 these
  // are columns 0, 1 and 59.
  if ((ux < 2 || ux >= gMaxX - 1) && gUnit[unit].Status > 1) {
    RemoveMapObject(unit);
    gUnit[unit].OffMap = 1;
    char text[48];
    std::snprintf(text, sizeof text, "%.15s EXITS MAP", gUnit[unit].Name);
    ShowBarMessage(18, 4, 13, 0, text);
    WaitMessageDelay();
  }
  if (gPref[pref::kMoveRadius] != 0) ShadeMoveRadius(unit);
}

// Turns the unit to the enemy, renews spotting and fires if it sees the target and has a weapon
// that can hit it. The turn comes first because the line of sight is read after it.
void FireOrder(OrdersScreen& s, int enemy) {
  const int unit = s.unit;
  UnitRec& u = gUnit[unit];
  if (gUnit[enemy].Side == u.Side) return;
  const int old_target = u.Target;
  TurnUnitToward(unit, gLoc[enemy].X, gLoc[enemy].Y, false);
  UpdateSpotting(static_cast<std::int16_t>(unit), 3, 1);
  const int range =
      GetRangeBetweenUnits(static_cast<std::int16_t>(unit), static_cast<std::int16_t>(enemy));
  int shots = 0;
  for (int slot = 0; slot < 4; ++slot) {
    const int left =
        ComputeShotsLeft(static_cast<std::int16_t>(unit), static_cast<std::int16_t>(slot), 0);
    // A slot counts when it has shots left and a chance above 0 at this range, so ammunition that
    // cannot hurt the target does not start a fire order.
    if (left > shots &&
        GetHitChance(static_cast<std::int16_t>(unit), u.WeaponCacheIndex[slot],
                     static_cast<std::int16_t>(enemy), static_cast<std::int16_t>(range),
                     static_cast<std::int16_t>(slot)) > 0) {
      shots = left;
    }
  }
  const bool sniper = In(u.UnitClass, kSnipers) && gUnit[enemy].UnitClass == kClassDemolition;
  if (sniper) u.Target = static_cast<std::int16_t>(enemy);
  // The table has one row of kMaxUnits entries for each observer, indexed by the unit seen.
  const bool sees = gLosList[unit * kMaxUnits + enemy] != 0;
  // Clicking the same enemy again keeps the ranging count built up so far; the branch below, for a
  // new target, starts it at 0.
  if (old_target == enemy && shots > 0 && sees) {
    FireAtTarget(static_cast<std::int16_t>(unit), -1);
    SpotAfterShot(unit);
  } else if ((sees && shots > 0) || (sniper && shots > 0)) {
    u.Target = static_cast<std::int16_t>(enemy);
    u.RangingShots = 0;
    // A firing range set too short would hold the shot back, so it is raised past the target:
    // range 8 makes it 9. The limit of 255 fits the byte.
    if (u.FireRange < range) u.FireRange = static_cast<std::uint8_t>(std::min(range + 1, 255));
    FireAtTarget(static_cast<std::int16_t>(unit), -1);
    SpotAfterShot(unit);
  }
  ShadeMoveRadius(unit);
}

// Opens the unit's own information on its hex, turns it towards an empty or friendly hex, and for
// a visible enemy shows range, hit chance and card. It fires nothing.
void RightClick(OrdersScreen& s) {
  if (!PickHexAtRightClick(s.side)) return;
  s.redraw = true;
  const int x = gMapCursorX, y = gMapCursorY;
  if (x < 0 || x >= gMaxX || y < 0 || y >= gMaxY) return;
  BuildOccupancyMap(static_cast<std::int16_t>(s.side));
  const int count = CountUnitsAtHex(x, y);
  const int visible = CountVisibleUnitsAtHex(x, y);
  // An empty hex must not keep the unit found under an earlier click.
  if (count == 0) gCursorUnit = -1;
  const int unit = s.unit;
  if (!IsUnitNumber(unit)) return;
  UnitRec& u = gUnit[unit];
  if (gLoc[unit].X == x && gLoc[unit].Y == y) {
    OpenInfoScreen(s);
    return;
  }
  const int other = gCursorUnit;
  const bool other_enemy = other >= 0 && other < kMaxUnits && gLoc[other].Owner != gActiveSide;
  if ((visible == 0 || !other_enemy) && u.Status < 4) {
    TurnUnitToward(unit, x, y, false);
    UpdateSpotting(static_cast<std::int16_t>(unit), 3, 1);
    ShadeHexesOutsideArc(unit);
    // The unit now faces another way, so the move remembered for undo is given up.
    gUndoMove.Unit = -1;
    return;
  }
  if (!other_enemy) return;
  // With Shift held the enemy is looked at without turning, so the facing and the undo record are
  // kept.
  if (!IsShiftHeld() && u.Status < 4) {
    TurnUnitToward(unit, x, y, true);
    UpdateSpotting(static_cast<std::int16_t>(unit), 3, 1);
    ShadeHexesOutsideArc(unit);
    gUndoMove.Unit = -1;
  }
  if (gLosList[unit * kMaxUnits + other] != 0) {
    const int range =
        GetRangeBetweenUnits(static_cast<std::int16_t>(unit), static_cast<std::int16_t>(other));
    // The flag is up for this one call, which works out a chance to show and not a shot.
    gHitChanceDisplay = 1;
    int chance =
        GetHitChance(static_cast<std::int16_t>(unit), u.WeaponCacheIndex[0],
                     static_cast<std::int16_t>(other), static_cast<std::int16_t>(range), 0);
    gHitChanceDisplay = 0;
    // A negative result would make no sense as a percentage and is shown as 0.
    if (chance < 0) chance = 0;
    DrawUnitPanel(other, 0);
    const std::int32_t saved = gCurPane;
    gCurPane = kPaneMessage;
    PrintAt(200, 2, "RANGE: %u", static_cast<unsigned>(range));
    PrintAt(200, 12, "HIT CHANCE: %d%%", chance);
    gCurPane = saved;
    PresentScreen();
  }
  ShowUnitQuickCard(other);
}

// Decides by what lies under the cursor: one of the side's own units becomes current, an empty hex
// is a move order, and anything else is an enemy to fire at. The empty case has to come before
// FireOrder, which uses the number as an index.
void LeftClick(OrdersScreen& s) {
  if (HandleOverviewClick(s.side, 1)) {
    // The press is used up, so the same click is not read again as a hex on the map.
    gMouseButtons[0] = 0;
    s.redraw = true;
    return;
  }
  if (!PickHexAtLeftClick()) return;
  s.redraw = true;
  const int x = gMapCursorX, y = gMapCursorY;
  if (x < 0 || x >= gMaxX || y < 0 || y >= gMaxY) return;
  BuildOccupancyMap(static_cast<std::int16_t>(s.side));
  if (CountUnitsAtHex(x, y) == 0) gCursorUnit = -1;
  const int picked = gCursorUnit;
  const int unit = s.unit;
  // Without a current unit there is nobody to order, so the click can only select.
  if (!IsUnitNumber(unit)) {
    if (picked >= 0 && picked < kMaxUnits && gUnit[picked].Side == s.side &&
        gUnit[picked].Status <= 3) {
      MakeCurrent(s, picked);
      gSelectedUnit = static_cast<std::int16_t>(picked);
    }
    return;
  }
  const UnitRec& u = gUnit[unit];
  if (picked == unit) {
    if (u.Status < 2 && gPref[pref::kMoveRadius] == 1) ShadeMoveRadius(unit);
    return;
  }
  if (picked >= 0 && picked < kMaxUnits && gLoc[picked].Owner == gActiveSide) {
    if (gUnit[picked].Status <= 3) {
      MakeCurrent(s, picked);
      gSelectedUnit = static_cast<std::int16_t>(picked);
    }
    return;
  }
  if (picked < 0) {
    // An unhurt unit may move; one of status 1 may still do so unless it goes on foot.
    if (u.Status == 0 || (u.Status == 1 && MobilityOf(unit) != kMoveFoot)) MoveOrder(s, x, y);
    return;
  }
  FireOrder(s, picked);
}

// Steps in when the current unit is out of action. A carried unit is passed over here, since its
// state is shown through its carrier.
void AutomaticAdvance(OrdersScreen& s) {
  const int unit = s.unit;
  if (!IsUnitNumber(unit) || gUnit[unit].Status <= 3 || gUnit[unit].CarriedBy >= 0) return;
  // Only a unit that can still take orders is advanced to: a side whose units are all gone
  // keeps the screen still instead of redrawing it for ever.
  const int next = SelectNextUnit(unit, s.side, false);
  if (next == unit || !IsUnitNumber(next) || gUnit[next].Status > 3) return;
  ClearHexShading();
  MakeCurrent(s, next);
  DrawUnitPanel(s.unit, 1);
  CentreViewOnUnit(s.unit);
  CentreMapOn(gMapCursorX, gMapCursorY, 0, s.side);
  s.redraw = true;
}

}  // namespace

// The order of the opening matters: the recording channel is switched before the save and before
// any order, the units are prepared before the current one is looked for, and the first drawing is
// left to the loop.
void RunOrdersPhase(int side) {
  if (side != 0 && side != 1) return;
  OrdersScreen s;
  s.side = side;
  ComputeScreenLayout(0);
  gAreaFireOrder = 0;
  ClearMenuList();
  gPlayerQuit = 0;
  gOrdersPhaseDone = 0;
  SwitchRecordingChannel(side);
  AutoSaveGame();
  gFormationOrders = 0;
  gCurPane = kPaneScreen;
  gActiveSide = static_cast<std::int16_t>(side);
  BuildOccupancyMap(static_cast<std::int16_t>(side));
  for (int unit = 0; unit < gUnitCount && unit < kMaxUnits; ++unit) {
    // Units still waiting for their turn of arrival are kept off the map, not dug in and hidden.
    if (gUnit[unit].ReinforcementTurn != 0) {
      gUnit[unit].OffMap = 1;
      gUnit[unit].DugIn = 0;
      gLoc[unit].Hidden = 1;
    }
  }
  for (int unit = 0; unit < kMaxUnits; ++unit) {
    const UnitRec& u = gUnit[unit];
    // Ground vehicles out of action are shown to both sides; aircraft and off-map units are left
    // as they are.
    if (u.IsVehicle != 0 && u.Status > 3 && u.IsAircraft == 0 && u.OffMapUnit == 0) {
      gLoc[unit].Hidden = 0;
    }
  }
  s.unit = FindCurrentUnit(side);
  if (!IsUnitNumber(s.unit)) {
    gMapCursorX = gMapCursorY = -1;
  } else {
    MakeCurrent(s, s.unit);
    gMapCursorX = gLoc[s.unit].X;
    gMapCursorY = gLoc[s.unit].Y;
  }
  // A cursor that is missing or on the rim goes to the first objective. With gMaxX 60 the columns
  // 1 to 58 are accepted, and -1 from the case without units is not.
  if (gMapCursorX < 1 || gMapCursorX > gMaxX - 2 || gMapCursorY < 1 || gMapCursorY > gMaxY - 2) {
    gMapCursorX = gScenario.ObjectiveX[0];
    gMapCursorY = gScenario.ObjectiveY[0];
  }
  if (gPane[kPaneScreen] != nullptr) gfx8::Fill(gPane[kPaneScreen], 0);
  CentreMapOn(gMaxX / 2, gMaxY / 2, 0, side);
  UpdateVictoryHexMarkers(false, false);
  ClearMouseClicks();
  gSelectedUnit = gCursorUnit = static_cast<std::int16_t>(s.unit);
  gTargetCursorOn = 1;

  while (!s.end) {
    if (!NextScreenPass()) break;
    if (s.redraw) Redraw(s);
    const int id = PollMenuInput(1);
    gHoverSelectedUnit = static_cast<std::int16_t>(s.unit);
    UpdateHoverHelp(15, 1);
    // The ids 0 and 1 and the escape button do nothing, so the phase cannot be left by accident.
    if (id > 1 && id != kEscapeButtonId) {
      DoButton(s, id);
    } else if (id == -1 && gLastKey != 0) {
      const int key = std::tolower(gLastKey);
      // Emptied before the key is handled, since some handlers wait for a key of their own.
      gLastKey = 0;
      DoKey(s, key);
    }
    bool scrolled = false;
    if (!s.redraw && ScrollMapFromInput()) {
      // A press that scrolled the map must not be taken as a click on a hex.
      ClearMouseClicks();
      scrolled = true;
    }
    // Each click handler runs only while no redraw is due, so it works on the screen as the player
    // sees it.
    if (!s.end && !s.redraw) RightClick(s);
    if (!s.end && !s.redraw) LeftClick(s);
    if (!s.end) AutomaticAdvance(s);
    // Scrolling alone needs just the two maps; a full redraw would draw them anyway.
    if (scrolled && !s.redraw) {
      DrawOverviewMap(side, 0);
      RedrawMap(0, side);
    }
    PresentScreen();
  }
  gTargetCursorOn = 0;
  gHoverSelectedUnit = -1;
  ClearMouseClicks();
  ClearHexShading();
  // Leaves the last current unit for the code that follows the phase.
  gSelectedUnit = static_cast<std::int16_t>(s.unit);
  CloseMenu(&gScreenMenu);
  ClearMenuList();
}

// Draws the list and returns; FireOneWeapon then waits for the key. The numbers shown start at 1,
// as gSingleWeapon does.
void ShowSingleWeaponChoice(int unit) {
  if (!IsUnitNumber(unit)) return;
  const int pane = OpenExtraPane(180, 290, 481, 421);
  if (pane < 0) return;
  const UnitRec& u = gUnit[unit];
  const std::int32_t saved = gCurPane;
  gCurPane = pane;
  gfx8::Fill(gPane[pane], 1);
  SetInk(13);
  PrintAt(12, 6, "FIRE ONLY THE SELECTED WEAPON");
  PrintAt(12, 16, "select a weapon to fire (1-4)\n");
  int y = 30;
  for (int slot = 0; slot < 4; ++slot, y += 9) {
    const int w = u.WeaponCacheIndex[slot];
    // An index outside the weapon cache marks an empty slot, which gets a dash and no number.
    if (w < 0 || w >= kWeaponCacheSize) {
      PrintAt(8, y, "-                  \n");
      continue;
    }
    int ap = u.Ammo[slot][1];
    // The first weapon's armour-piercing count includes two further ammunition kinds: 10, 3 and 2
    // rounds are shown as 15.
    if (slot == 0) ap += u.Ammo[slot][2] + u.Ammo[slot][3];
    PrintAt(8, y, "%d. %.15s ", slot + 1, gWeaponCache[w].Name);
    PrintAt(150, y, "he:%d", u.Ammo[slot][0]);
    PrintAt(200, y, "ap:%d", ap);
    PrintAt(250, y, "rg:%d\n", gWeaponCache[w].Range);
  }
  // Order codes lie above the unit numbers and fail this test, so no name is looked up for them.
  if (u.Target >= 0 && u.Target < kMaxUnits) {
    const int range = GetRangeBetweenUnits(static_cast<std::int16_t>(unit), u.Target);
    PrintAt(8, y + 4, "Target: %.15s\n", gUnit[u.Target].Name);
    PrintAt(8, y + 13, "Range:  %3u hex%s", static_cast<unsigned>(range), range > 1 ? "es" : "");
  }
  gfx8::DrawLine(gPane[pane], 0, 0, 299, 0, 0, 8);
  gfx8::DrawLine(gPane[pane], 0, 129, 299, 129, 0, 8);
  gfx8::DrawLine(gPane[pane], 0, 0, 0, 129, 0, 8);
  gfx8::DrawLine(gPane[pane], 299, 0, 299, 129, 0, 8);
  SetInk(10);
  gCurPane = saved;
  // Has to come before the pane is closed, or the list would not reach the screen.
  UpdateScreen();
  CloseExtraPane(pane);
}

// Sends each able unit of the formation to the clicked hex, shifted by its place so that they do
// not all end on one hex. Units move one after another, and an interruption stops the ones still
// waiting too.
void MoveFormationToHex(int formation, int x, int y) {
  if (formation < 0 || formation >= kMaxForms) return;
  const int edge = gScenario.SideMapEdge[gActiveSide & 1] != 0 ? 1 : 0;
  // A separate pass, so that the reset also reaches units that are skipped below or come after an
  // interruption.
  for (int unit = 0; unit < gUnitCount && unit < kMaxUnits; ++unit) {
    if (gUnit[unit].InPlay != 0 && gUnit[unit].FormationIndex == formation) {
      gUnit[unit].PullBackDirection = 9;
    }
  }
  gMoveInterrupted = 0;
  for (int unit = std::min<int>(gUnitCount, kMaxUnits) - 1; unit >= 0 && gMoveInterrupted == 0;
       --unit) {
    UnitRec& u = gUnit[unit];
    if (u.InPlay == 0 || u.FormationIndex != formation) continue;
    int place = u.FormationPlace;
    // Places from 50 up repeat the low ones: 53 is treated as 3.
    if (place > 49) place -= 50;
    int dx = 0, dy = 0;
    // Where the clicked hex costs less than 2 to enter, the offsets stay 0 and all units head for
    // that same hex.
    if (GetHexMoveCost(x, y, static_cast<std::int16_t>(unit), 0) >= 2) {
      // Places outside the ten of the table go to the clicked hex itself.
      if (place >= 0 && place <= 9) {
        dx = edge == 0 ? kPlaceDx[place] : -kPlaceDx[place];
        dy = kPlaceDy[place];
      }
    }
    const int tx = x + dx, ty = y + dy;
    if (u.MovePointsUsed >= u.Speed) continue;
    const int mobility = MobilityOf(unit);
    // The lower mobility kinds, up to kMoveWheeledSoft, must have status 0; the others may still
    // move with status 1.
    const int worst = mobility <= kMoveWheeledSoft ? 0 : 1;
    if (u.Status > worst) continue;
    // A unit of class 41 without a passenger stays where it is.
    if (u.UnitClass == 41 && u.FirstPassenger < 0) continue;
    if (gLoc[unit].X == tx && gLoc[unit].Y == ty) continue;
    // Counted afresh for each unit, because those before it have moved.
    BuildOccupancyMap(static_cast<std::int16_t>(gActiveSide));
    const int steps =
        FindHexPath(static_cast<std::int16_t>(unit), 32000, gLoc[unit].X, gLoc[unit].Y,
                    static_cast<std::int16_t>(tx), static_cast<std::int16_t>(ty));
    if (steps <= 0) continue;
    bool sounded = false;
    // Each hex of the path is tried once, from the unit's end to the goal; a step that fails ends
    // this unit's move and the next unit follows.
    for (int index = steps - 1; index >= 0; --index) {
      const int moved =
          MoveUnitStep(gPath[index].x, gPath[index].y, static_cast<std::int16_t>(unit), 2, 1, 1, 0);
      if (moved == 1 && !sounded) {
        PlayUnitFireSound(unit);
        sounded = true;
      }
      if (u.Status < kStatusDestroyed) KeepHexInView(gLoc[unit].X, gLoc[unit].Y);
      // The flag also ends the outer loop, whereas a failed step ends this one alone.
      if (gMoveInterrupted != 0 || moved != 1) break;
      if (gLoc[unit].X == tx && gLoc[unit].Y == ty) break;
    }
    const int kind = KindOf(unit);
    if (kind != kKindFoot && kind != kKindFootSupport) PlaySoundEffect(256);
    ClearHexShading();
    KeepHexInView(gLoc[unit].X, gLoc[unit].Y);
  }
}
