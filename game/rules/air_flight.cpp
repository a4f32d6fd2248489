/*
 * Supplies the steps from which an air run is assembled: take-off, finding the entry hex, flying
 * hex by hex, run messages, and going down. TakeOff comes first and hands back the old MESSAGE
 * DELAY, which CrashAircraft restores; a run that ends without that call has to restore it itself.
 * PrepareAirZones must precede AirDirection, since for a computer side it chooses the edges that
 * AirDirection reads. The position lives in the caller's x and y, and FlyOneHex copies each step
 * to the unit's map object.
 */
#include "game/rules/air_flight.hpp"

#include <cstdarg>
#include <cstdio>

#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/text_output.hpp"
#include "game/rules/air_approach_edges.hpp"
#include "game/rules/blast_damage.hpp"
#include "game/rules/casualties.hpp"
#include "game/shell/animations.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/message_pauses.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/sound_effects.hpp"
#include "game/shell/waits.hpp"

namespace air_flight {

namespace {

// A walk that never reaches an edge (a bad direction) stops after this many steps.
constexpr int kLongestWalk = kMapWidthMax + kMapHeightMax;

}  // namespace

bool IsComputerSide(int side) {
  // The value 3 makes the test true for whichever side is asked about.
  return gComputerSide == 3 || gComputerSide == side;
}

int TakeOff(std::int16_t unit, int delay, bool strike_view, int mark, std::int16_t* saved_delay) {
  UnitRec& u = gUnit[unit];
  const int side = u.Side;
  *saved_delay = gPref[pref::kMessageDelay];
  gPref[pref::kMessageDelay] = static_cast<std::int16_t>(delay);
  gTextBackground = 0;
  SetUnitMapIcons(side, unit);
  const int other = 1 - (side & 1);
  int view = other;
  if (!strike_view) {
    // A computer-owned aircraft is shown from the opponent's view instead of its own.
    view = side == gComputerSide ? other : side;
  } else if (gScenario.CurrentTurn == 0) {
    view = 0;
  } else if (gActiveSide == gComputerSide) {
    view = 1 - (gActiveSide & 1);
  }
  gMapViewSide = static_cast<std::uint8_t>(view);
  u.Target = 1004;
  u.Status = kStatusReady;
  u.OffMap = 0;
  u.MissionCounter = 0;
  gLoc[unit].Owner = static_cast<std::int16_t>(side);
  gAttackRunMode = 0;
  u.MovePointsUsed = static_cast<std::uint8_t>(mark);
  u.HexesMoved = static_cast<std::uint8_t>(mark);
  return view;
}

void PrepareAirZones(std::int16_t unit) {
  UnitRec& u = gUnit[unit];
  // Values above 7 would fall outside the eight-entry zone table, so both edges are reset together
  // even if one was valid.
  if (u.AirEntryEdge > 7 || u.AirExitEdge > 7) {
    u.AirEntryEdge = 1;
    u.AirExitEdge = 4;
  }
  if (IsComputerSide(u.Side)) ChooseAirEntryExitZones(unit);
}

int AirDirection(std::int16_t unit, bool exit) {
  const UnitRec& u = gUnit[unit];
  const int zone = exit ? u.AirExitEdge : u.AirEntryEdge;
  // The same fields hold two kinds of value: a computer side stores hex directions, another side
  // stores zones. Stored value 2 therefore means direction 2 for the computer, but direction 0
  // through the table.
  const int d = IsComputerSide(u.Side) ? zone : kAirZoneDirection[zone & 7];
  return WrapDirection(d);
}

void FindEntryHex(int aim_x, int aim_y, int direction, int max_steps, int* x, int* y) {
  *x = aim_x;
  *y = aim_y;
  const int limit = max_steps > 0 ? max_steps : kLongestWalk;
  for (int step = 0; step < limit; ++step) {
    // Tested before stepping, so an aim already near the edge is returned unchanged. The margin is
    // one hex tighter than in HasLeftMap: with gMaxX 100 the walk stops at x 98, while 99 counts
    // as having left, so a new flight is not ended at once.
    if (*x < 3 || *y < 3 || *x >= gMaxX - 2 || *y >= gMaxY - 2) return;
    StepHex(direction, 1, *x, *y, x, y);
  }
}

bool HasLeftMap(int x, int y) {
  return x <= 0 || y <= 0 || x >= gMaxX - 1 || y >= gMaxY - 1;
}

void TurnToward(std::int16_t unit, int x, int y, int direction) {
  int nx = x;
  int ny = y;
  // The bearing is measured to the neighbouring hex, which turns a direction number into the
  // degrees that the facings use.
  StepHex(direction, 1, x, y, &nx, &ny);
  const int bearing = BearingDegrees(x, y, nx, ny);
  gUnit[unit].Facing = static_cast<std::int16_t>(bearing);
  gUnit[unit].TurretFacing = static_cast<std::int16_t>(bearing);
}

void FlyOneHex(std::int16_t unit, int direction, int* x, int* y, int altitude, int view_side) {
  gLoc[unit].Heading = static_cast<std::int16_t>(direction);
  StepHex(direction, 1, *x, *y, x, y);
  MoveMapObject(unit, *x, *y);
  const std::int16_t active = gActiveSide;
  // KeepHexInView is called with the view side standing in as the active side; the real one is put
  // back straight after, so the turn's owner does not change.
  gActiveSide = static_cast<std::int16_t>(view_side);
  KeepHexInView(*x, *y);
  gActiveSide = active;
  gUnit[unit].AltitudeMode = static_cast<std::int16_t>(altitude);
  gLoc[unit].Altitude = static_cast<std::int16_t>(altitude);
}

void SetInk(int colour) {
  gTextColours[0][kTextInkEntry] = static_cast<std::uint8_t>(colour);
}

void ShowRunMessage(int column, int line, int pane, const char* format, ...) {
  char text[160];
  va_list args;
  va_start(args, format);
  // Text beyond 159 characters is cut off. The result is then printed through "%s", so a percent
  // sign in a unit name is not read as a format.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  ClearMessagePane();
  gCurPane = kPaneMessage;
  gTextBackground = -1;
  SetInk(14);
  PrintAt(column, line, "%s", text);
  if (pane < 0) {
    UpdateScreen();
  } else {
    UpdateScreenWith(pane);
  }
  SetInk(10);
}

void AnnounceGoingDown(std::int16_t unit, int x, int y, int wait_ms) {
  UnitRec& u = gUnit[unit];
  LocRec& loc = gLoc[unit];
  // Retreating also serves as a marker: an aircraft that leaves the map in this state is set to
  // Destroyed at the end of its flight.
  u.Status = kStatusRetreating;
  loc.SecondSprite = 1480;
  loc.Overlay = loc.Heading;
  u.TurretFacing = u.Facing;
  loc.Hidden = 0;
  MoveMapObject(unit, x, y);
  KeepHexInView(x, y);
  if (wait_ms > 0) WaitMilliseconds(wait_ms);
  PlaySoundEffect(5);
  ShowRunMessage(12, 4, kPaneMessage, "%.15s GOING DOWN ***", u.Name);
  u.TargetX = 0;
  u.Target = -1;
}

void CrashAircraft(std::int16_t unit, int x, int y, int wait_between, int wait_after,
                   std::int16_t saved_delay) {
  UnitRec& u = gUnit[unit];
  gShotSound = 0;
  AnimateShot(x, y, x, y, 1, 1526, -1);
  RemoveMapObject(unit);
  u.Damage = u.Cost;
  DestroyUnit(unit, -1);
  ApplyExplosionToHex(x, y, 999, 1);
  if (wait_between > 0) WaitMilliseconds(wait_between);
  gShotSound = 47;
  AnimateShot(x, y, x, y, 1, 1526, -1);
  gMapCursorX = static_cast<std::int16_t>(x);
  gMapCursorY = static_cast<std::int16_t>(y);
  KeepCursorInView();
  if (wait_after > 0) WaitMilliseconds(wait_after);
  PlaySoundEffect(4);
  WaitMessageDelay();
  // Restored after the last pause, so the whole crash still runs under the flight's own delay.
  // Callers must not restore it a second time from a stale value.
  gPref[pref::kMessageDelay] = saved_delay;
}

int EngineSound(std::int16_t unit, int slow_sound) {
  const UnitRec& u = gUnit[unit];
  // A speed of 8 still counts as slow; from 9 upward the unit's size decides.
  if (u.Speed <= 8) return slow_sound;
  return u.UnitSize > 4 ? 201 : 84;
}

}  // namespace air_flight
