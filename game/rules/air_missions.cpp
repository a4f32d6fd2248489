// Air missions in flight: one loop flies all four kinds of run; the table of what differs
// between them is the Kind switch in each step.
#include "game/rules/air_missions.hpp"

#include <algorithm>

#include "game/data/fire_state.hpp"
#include "game/data/flag_markers.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/hex_moves.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/undo_move.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/rules/air_flight.hpp"
#include "game/rules/air_strikes.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/movement_step.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/spotting.hpp"
#include "game/rules/suppression.hpp"
#include "game/rules/unit_marker.hpp"
#include "game/shell/animations.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/message_pauses.hpp"
#include "game/shell/overview_map.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/sound_effects.hpp"
#include "game/shell/waits.hpp"
#include "platform/gfx8/buffers.hpp"

using air_flight::ShowRunMessage;
using rules::Below;
using rules::FromOne;
using rules::IsUnitInUse;

namespace {

// Selects the behaviour of a flight in the switches below; a new kind needs a case in each of
// them.
enum class Kind { kSpotting, kGlider, kParadrop, kBomb };

constexpr int kLightAircraft = 50;
constexpr int kGlider = 47;
constexpr int kParatroopTransport = 60;
constexpr int kTransportAircraft = 61;
// Target code of a mission waiting to be flown. AirStrikeAtHex also sets it briefly so that
// FireAtTarget has a target hex to work with.
constexpr int kPlotted = 1001;
// A flight that has not left the map after this many hexes is ended.
constexpr int kLongestFlight = 4 * (kMapWidthMax + kMapHeightMax);

// The state of one run, created on the stack by the run's function and passed through each step.
// It holds the unit's index and reads the record through u(), so changes made by called rules are
// seen at once. (x, y) is the current hex, (ax, ay) the aim and d the flight direction.
struct Flight {
  std::int16_t unit = -1;
  Kind kind = Kind::kSpotting;
  int side = 0;
  int view = 0;
  std::int16_t saved_delay = 0;
  int x = 0, y = 0;
  int ax = 0, ay = 0;
  int d = 0;
  int altitude = 0;   // the flight altitude
  int countdown = 0;  // the spotting run's own going-down counter
  bool home = false;  // heading home: no more arrivals
  bool going_down = false;
  bool announced = false;
  bool crashed = false;
  bool ended = false;  // the glider landed or crashed
  int steps = 0;
  int spot_steps = 0;
  int eights = 0;
  // Spotting run: the circuit.
  int legs = 0;
  int radius = 0;
  bool widened = false;

  UnitRec& u() const { return gUnit[unit]; }
  // Damage has reached the first armour value, the point at which the aircraft starts to go down.
  bool damaged_out() const { return gUnit[unit].Damage >= gUnit[unit].Armour[0][0]; }
};

// Speed 20 is class 1, 21 to 89 class 2, and 90 or more class 3.
int SpeedClass(const UnitRec& u) {
  if (u.Speed < 21) return 1;
  return u.Speed > 89 ? 3 : 2;
}

int StepWait(const Flight& f) {
  switch (f.kind) {
    case Kind::kSpotting:
      return 50;
    case Kind::kGlider:
      return 30;
    case Kind::kParadrop:
      // Faster transports wait less: speed 20 pauses 40 ms per hex, and from speed 45 upward the
      // pause stays at 15 ms.
      return std::max(60 - f.u().Speed, 15);
    case Kind::kBomb:
      return 20;
  }
  return 0;
}

// Fly spots when its counter exceeds this number, so an interval of 2 means spotting on every
// third hex.
int SpottingInterval(const Flight& f) {
  const UnitRec& u = f.u();
  switch (f.kind) {
    case Kind::kSpotting:
      return SpeedClass(u);
    case Kind::kGlider:
      return u.Speed < 21 ? u.Speed : (u.Speed < 90 ? 2 : 3);
    default:
      return u.Speed;
  }
}

void SetAimOffMap(Flight& f) {
  // The aim is put where no flown hex can match it. The direction is unchanged, so the aircraft
  // keeps straight on until it leaves the map.
  f.ax = gMaxX + 1;
  f.home = true;
}

void TurnHome(Flight& f) {
  // Unlike SetAimOffMap, this turns the aircraft onto its exit direction.
  f.d = air_flight::AirDirection(f.unit, true);
  air_flight::TurnToward(f.unit, f.x, f.y, f.d);
  f.home = true;
}

// A landing or drop zone moved by the pilot's experience against the visibility.
void ScatterZone(const UnitRec& u, int* x, int* y) {
  const int vis = gScenario.Visibility;
  const int roll = FromOne(vis * 2 + 20);
  if (roll >= std::min<int>(u.Experience, 95)) return;
  const int n = vis < 10 ? 15 : (vis < 20 ? 10 : 5);
  *x += Below(n) - Below(n);
  *y += Below(n) - Below(n);
}

// Steps 1 to 6 of every run: the aircraft takes off from the air pool and appears on the map
// edge behind its approach.
void StartFlight(Flight& f) {
  UnitRec& u = f.u();
  f.side = u.Side;
  f.view = air_flight::TakeOff(f.unit, 3, f.kind == Kind::kBomb, 4, &f.saved_delay);
  // EndFlight sets this back to 1 when the bomber returns to the pool.
  if (f.kind == Kind::kBomb) u.OffMapUnit = 0;
}

// Needs the aim and the kind to be set already, since the entry hex is found by walking outward
// from the aim. The altitude given here lasts until the first flown hex, when FlyOneHex writes the
// flight altitude instead.
void EnterMap(Flight& f, int entry_altitude) {
  UnitRec& u = f.u();
  gLoc[f.unit].Altitude = static_cast<std::int16_t>(entry_altitude);
  u.AltitudeMode = static_cast<std::int16_t>(entry_altitude);
  // Must come before AirDirection, because a computer side's edges are chosen here from the
  // mission's target.
  air_flight::PrepareAirZones(f.unit);
  const int entry = air_flight::AirDirection(f.unit, false);
  air_flight::FindEntryHex(f.ax, f.ay, entry, 60, &f.x, &f.y);
  // The course is taken from the entry hex back to the aim, not by reversing the entry direction,
  // because the walk may have stopped at its 60-step limit or at once.
  f.d = WrapDirection(GetDirectionToHex(f.x, f.y, f.ax, f.ay));
  gLoc[f.unit].Heading = static_cast<std::int16_t>(f.d);
  u.Facing = static_cast<std::int16_t>(BearingDegrees(f.x, f.y, f.ax, f.ay));
  gMapCursorHidden = 1;
  MoveMapObject(f.unit, f.x, f.y);
  gLoc[f.unit].Hidden = 0;
  if (f.kind != Kind::kSpotting) u.IsAircraft = 1;
  gMapCursorX = static_cast<std::int16_t>(f.x);
  gMapCursorY = static_cast<std::int16_t>(f.y);
  if (gScreenWidth == 640 && f.kind != Kind::kBomb) {
    DrawActionMenuFrame(kPaneScreen, 0, 0);
  } else if (gPane[kPaneScreen] != nullptr) {
    gfx8::Fill(gPane[kPaneScreen], 0);
  }
  DrawOverviewMap(f.view, 0);
  CentreMapOn(f.x, f.y, 0, f.view);
}

void OpeningSpotting(const Flight& f) {
  // The mode is raised for this one spotting call and dropped again, so spotting later in the
  // flight runs without it.
  gAttackRunMode = 1;
  UpdateSpotting(f.unit, 1, 0);
  gAttackRunMode = 0;
}

// The run's actions every eighth hex.
void EveryEighthStep(Flight& f) {
  // Counts blocks of eight hexes: the spotting sound at every fourth block comes every 32 hexes,
  // and the glider's at every sixth comes every 48.
  ++f.eights;
  switch (f.kind) {
    case Kind::kSpotting:
      if (f.eights % 4 == 0 && !f.going_down) PlaySoundEffect(203);
      break;
    case Kind::kGlider:
      if (f.eights % 6 == 0) PlaySoundEffect(83);
      if (f.altitude > 1) --f.altitude;
      break;
    case Kind::kParadrop:
    case Kind::kBomb:
      PlaySoundEffect(air_flight::EngineSound(f.unit, 7));
      // Bombers and transports sweep every 16 hexes, whereas Fly sweeps on each hex for the other
      // two kinds.
      if (f.eights % 2 == 0) SweepAircraftSighting(f.unit);
      if (f.kind == Kind::kParadrop && f.altitude > 1 && !f.home) --f.altitude;
      break;
  }
}

// The abort roll of the paradrop and bomb runs: damage sends them home.
void RollAbort(Flight& f) {
  if (f.home) return;
  const int damage = f.u().Damage;
  bool abort = false;
  // Rolled on each hex until the aircraft turns home. A transport with damage 1 never aborts, with
  // 2 it does so half the time and with 3 at once; a bomber aborts on one roll in four at damage 1
  // and at once from 4.
  if (f.kind == Kind::kParadrop) abort = FromOne(2) + 1 <= damage;
  if (f.kind == Kind::kBomb) abort = FromOne(4) <= damage;
  if (!abort) return;
  ShowRunMessage(12, 4, kPaneMessage, "%.15s aborts ", f.u().Name);
  f.u().TargetX = 0;
  f.u().Target = -1;
  SetAimOffMap(f);
}

// Called on each hex, but acts only once the damage limit is reached. Spotting aircraft and
// bombers announce it once, gliders and transports again on each hex. A bomber already flying home
// starts to fall without an announcement.
void GoingDown(Flight& f) {
  if (!f.damaged_out()) return;
  const bool repeat = f.kind == Kind::kGlider || f.kind == Kind::kParadrop;
  const bool was_going_down = f.going_down;
  const bool aborted_home = f.home && !f.going_down;
  f.going_down = true;
  if (f.kind == Kind::kSpotting && was_going_down) return;
  if (f.kind == Kind::kBomb && (was_going_down || aborted_home)) return;
  if (!repeat && f.announced) return;
  f.announced = true;
  const int wait = f.kind == Kind::kParadrop || f.kind == Kind::kBomb ? 40 : 0;
  air_flight::AnnounceGoingDown(f.unit, f.x, f.y, wait);
  // A glider keeps its aim, so it can still reach the landing hex, where LandGliderHere turns the
  // landing into a crash.
  if (f.kind != Kind::kGlider) SetAimOffMap(f);
}

void Jump(Flight& f) {
  DropParachuteUnit(f.unit, static_cast<std::int16_t>(f.altitude));
}

// The paradrop's jumps on the way home and while going down.
void DropsOnTheWay(Flight& f) {
  if (f.going_down) return;  // handled with the countdown
  if (!f.home) return;
  // When the first roll fails, the branch below rolls again. Above altitude 3 the chance of a jump
  // is therefore 7 in 16 per hex, and at 3 or lower it is 1 in 4.
  if (f.altitude > 3 && FromOne(4) == 1) {
    --f.altitude;
    Jump(f);
  } else if (FromOne(4) == 1) {
    Jump(f);
  }
}

// The going-down countdown; true when the aircraft crashed.
bool CountDown(Flight& f) {
  // Starts on the same hex as the going-down state. A spotting aircraft's counter of 120 lasts 12
  // hexes, and a bomber at altitude 500 lasts 50.
  if (!f.going_down) return false;
  bool crash = false;
  switch (f.kind) {
    case Kind::kSpotting:
      f.countdown -= 10;
      crash = f.countdown <= 0;
      break;
    case Kind::kGlider:
      f.altitude -= 8;
      crash = f.altitude < 1;
      break;
    case Kind::kParadrop:
      f.altitude -= 15;
      // Passengers may still jump during the fall, as long as some altitude is left after this
      // hex's loss.
      if (Below(6) == 1 && f.altitude > 0) Jump(f);
      crash = f.altitude < 1;
      break;
    case Kind::kBomb:
      f.altitude -= 10;
      crash = f.altitude < 1;
      break;
  }
  if (!crash) return false;
  const int wait = f.kind == Kind::kBomb ? 1000 : (f.kind == Kind::kParadrop ? 180 : 0);
  air_flight::CrashAircraft(f.unit, f.x, f.y, wait, wait, f.saved_delay);
  // Tells EndFlight that the map object is gone and the message delay is already restored.
  f.crashed = true;
  return true;
}

// Spotting run: the next leg of the circuit, or home after the second circuit.
void ArriveSpotting(Flight& f) {
  UnitRec& u = f.u();
  // The first circuit has six legs. The second runs to a seventh, because the count must pass 6
  // before the aircraft turns home.
  if (f.legs > 6) {
    ShowRunMessage(18, 4, kPaneScreen, "%.15s completes spotting run", u.Name);
    TurnHome(f);
    return;
  }
  // Turning one direction per leg, with legs of equal length, closes a hexagon after six.
  f.d = WrapDirection(f.d + 1);
  StepHex(f.d, f.radius, f.x, f.y, &f.ax, &f.ay);
  ++f.legs;
  air_flight::TurnToward(f.unit, f.x, f.y, f.d);
  UpdateSpotting(f.unit, 1, 0);
  // The wider radius takes effect on the next leg, as the sixth was already laid out with the old
  // one. For speed class 2 the legs grow from 8 to 11 hexes.
  if (f.legs == 6 && !f.widened) {
    f.widened = true;
    f.legs = 0;
    f.radius += 3;
  }
}

// The glider's landing hazard on its hex, in percent.
int LandingHazard(const UnitRec& u, int x, int y) {
  namespace hf = hex_flag;
  const int vis = gScenario.Visibility;
  const std::uint32_t flags = rules::HexFlagsAt(x, y);
  // The three visibility tests add up: visibility 4 gives 20 + 5 + 5 = 30, visibility 8 gives 15,
  // and 25 or more gives 5.
  int h = vis < 6 ? 20 : 5;
  if (vis < 10) h += 5;
  if (vis < 25) h += 5;
  // Water replaces the sum so far instead of adding to it; the terrain below still adds on top.
  if ((flags & hf::kWater) != 0) h = 95;
  if ((flags & hf::kTrench) != 0) h += 15;
  if ((flags & (hf::kRough | hf::kSwamp)) != 0) h += 25;
  if ((flags & hf::kHedgerow) != 0) h += 25;
  if ((flags & hf::kStoneBridge) != 0) h += 30;
  if ((flags & (hf::kWoodenBridge | hf::kFord)) != 0) h += 50;
  if ((flags & (hf::kImpassable | hf::kTrees)) != 0) h += 70;
  if ((flags & (hf::kStoneBuilding | hf::kWoodenBuilding)) != 0) h += 70;
  // Scales what has been summed up to here. Obstacles and damage are added afterwards and are not
  // enlarged by the slope.
  if ((flags & hf::kSlope) != 0) h = rules::Scale(h, 3, 2);
  // The obstacle maps may be indexed only for a hex on the map, so both reads depend on this test.
  const bool on_map = rules::BlockAt(x, y) != nullptr;
  if (on_map && gDragon[x][y] != 0) {
    int strength = 0;
    // Looks for the obstacle's own map object to get its strength from Overlay. If none is found
    // the strength stays 0 and the hex still adds 40.
    for (int o = loc_slot::kDragonTeeth; o < loc_slot::kDugIn; ++o) {
      if (gLoc[o].X == x && gLoc[o].Y == y) {
        strength = gLoc[o].Overlay;
        break;
      }
    }
    h += 15 * strength + 40;
  }
  if (on_map && gWire[x][y] != 0) h += 60;
  h += 10 * u.Damage;
  // Experience 80 gives a 40 in 100 chance of cutting the hazard by a quarter. The result may
  // exceed 100.
  if (Below(100) < std::min(u.Experience / 2, 95)) h = rules::Scale(h, 3, 4);
  return h;
}

void CentreOnFlight(const Flight& f) {
  CentreMapOn(f.x, f.y, 1, f.view);
  gMapCursorX = static_cast<std::int16_t>(f.x);
  gMapCursorY = static_cast<std::int16_t>(f.y);
  DrawOverviewMap(f.view, 1);
}

void LandGliderHere(Flight& f) {
  UnitRec& u = f.u();
  const int x = f.x;
  const int y = f.y;
  const bool water = (rules::HexFlagsAt(x, y) & hex_flag::kWater) != 0;
  const int hazard = LandingHazard(u, x, y);
  const int r = FromOne(100);
  // The margin below the hazard decides how bad it is. With hazard 60, a roll of 30 misses by 30
  // and crashes, 45 misses by 15 and lands heavily, and 60 or more lands well.
  bool crash = r < hazard && hazard - r >= 25;
  const bool heavy = r < hazard && hazard - r < 25;
  // Water or an aircraft already going down overrides the roll.
  if (water || f.going_down) crash = true;
  gLoc[f.unit].Altitude = 0;
  CentreOnFlight(f);
  if (crash) {
    ShowRunMessage(12, 4, kPaneMessage, "%.15s crash lands!", u.Name);
    WaitMilliseconds(100);
    gShotSound = 0;
    AnimateShot(x, y, x, y, 1, 1500, -1);
    // After a crash on land, an experienced pilot may still get the passengers out. This must
    // happen before DestroyUnit below, while they are still aboard an intact unit.
    if (!water && Below(100) < std::min(u.Experience / 2, 95)) {
      UnloadPassengers(f.unit, true, 30 + Below(15), 10, -1);
    }
    PlaceUnitMarker(f.unit, 1483, 0);
    u.Damage = u.Cost;
    DestroyUnit(f.unit, -1);
    if (water) {
      RemoveMapObject(f.unit);
    } else {
      PlaySoundEffect(4);
    }
    WaitMilliseconds(500);
    WaitMessageDelay();
  } else {
    ClearMessagePane();
    gCurPane = kPaneMessage;
    gTextBackground = -1;
    air_flight::SetInk(14);
    ResolveDemolitionTriggers(x, y, f.unit);
    // Mines react to 48 of the 100 possible rolls, and only when the glider did not crash.
    if (rules::BlockAt(x, y) != nullptr && gMine[x][y] != 0 && Below(100) > 51) {
      ResolveMinefieldEntry(x, y, f.unit);
    }
    if (heavy) {
      PlaceUnitMarker(f.unit, 1483, 0);
      PrintAt(12, 4, "%.15s makes a heavy landing!", u.Name);
    } else {
      PrintAt(12, 4, "%.15s lands OK", u.Name);
    }
    UpdateScreenWith(kPaneMessage);
    air_flight::SetInk(10);
    u.Status = kStatusReady;
    WaitMilliseconds(240);
  }
  WaitMilliseconds(500);
  if (!crash) {
    if (heavy) {
      UnloadPassengers(f.unit, true, 15 + Below(15), 8, -1);
    } else {
      UnloadPassengers(f.unit, true, 0, 2, 0);
    }
    CentreOnFlight(f);
  }
  // Demolitions or mines may have destroyed the glider by now, so the status is read again. A
  // surviving glider is left as an abandoned wreck that cannot fly again.
  if (u.Status < kStatusDestroyed) {
    u.Status = kStatusAbandoned;
    // The men are added to the losses before their number is cleared.
    u.LossCount = rules::SaturatingAdd(u.LossCount, u.Men);
    u.Men = 0;
    u.Damage = u.Armour[0][0];
    u.IsAircraft = 0;
    u.Speed = 0;
    WaitMilliseconds(500);
  }
  // Ends the loop in Fly and stops GliderLandingRun from putting the glider back in the pool.
  f.ended = true;
}

// Drops one passenger per arrival. After a successful drop the aim moves 1 to 4 hexes ahead, so
// the next arrival drops the next one; a failed drop sends the transport home.
void ArriveParadrop(Flight& f) {
  UnitRec& u = f.u();
  if (DropParachuteUnit(f.unit, static_cast<std::int16_t>(f.altitude)) != 0) {
    const int n = FromOne(3) == 1 ? 2 + Below(3) : 1 + Below(2);
    StepHex(f.d, n, f.x, f.y, &f.ax, &f.ay);
    return;
  }
  PlaySoundEffect(air_flight::EngineSound(f.unit, 7));
  ClearMessagePane();
  gCurPane = kPaneMessage;
  gTextBackground = -1;
  air_flight::SetInk(14);
  if (u.FirstPassenger < 0 || u.Damage != 0) {
    PrintAt(12, 4, "%.15s returns to base ", u.Name);
    // Damage 1 marks the transport as used, because the mission lists accept undamaged aircraft
    // only.
    if (u.Damage == 0) u.Damage = 1;
  } else {
    PrintAt(12, 4, "%.15s drop incomplete ", u.Name);
    WaitMilliseconds(1000);
  }
  UpdateScreenWith(kPaneMessage);
  air_flight::SetInk(10);
  TurnHome(f);
}

void ArriveBomb(Flight& f) {
  UnitRec& u = f.u();
  // The strike reports whether there was ammunition before firing. While there was, the aim moves
  // one hex on and the run continues; the first hex reached with empty slots sends the bomber
  // home.
  if (AirStrikeAtHex(f.unit, static_cast<std::uint8_t>(f.ax), static_cast<std::uint8_t>(f.ay)) !=
      0) {
    StepHex(f.d, 1, f.ax, f.ay, &f.ax, &f.ay);
    return;
  }
  PlaySoundEffect(air_flight::EngineSound(f.unit, 7));
  ShowRunMessage(12, 4, kPaneMessage, "%.15s returns to base ", u.Name);
  TurnHome(f);
}

// Step 7: the flight across the map until it leaves, crashes or lands.
void Fly(Flight& f) {
  UnitRec& u = f.u();
  for (int n = 0; n < kLongestFlight; ++n) {
    // Checked before moving, so an aircraft that has reached the border hexes takes no further
    // step.
    if (air_flight::HasLeftMap(f.x, f.y) || f.crashed || f.ended) break;
    air_flight::FlyOneHex(f.unit, f.d, &f.x, &f.y, f.altitude, f.view);
    u.Target = -1;
    gLoc[f.unit].Hidden = 0;
    if (++f.steps % 8 == 0) {
      EveryEighthStep(f);
      CentreOnFlight(f);
    }
    WaitMilliseconds(StepWait(f));
    const bool checks_damage = f.kind == Kind::kParadrop || f.kind == Kind::kBomb;
    // The counter rises even when the other conditions prevent spotting, so spotting follows at
    // once when they allow it again.
    if (++f.spot_steps > SpottingInterval(f) && u.Status < kStatusDestroyed &&
        (!checks_damage || !f.damaged_out())) {
      UpdateSpotting(f.unit, 1, 0);
      f.spot_steps = 0;
    }
    // Comes before the abort roll: going down sets `home`, which keeps RollAbort from also
    // announcing an abort.
    GoingDown(f);
    if (f.kind == Kind::kParadrop) DropsOnTheWay(f);
    if (f.kind == Kind::kBomb && !f.going_down && f.home && f.altitude > 3 && FromOne(4) == 1) {
      --f.altitude;
    }
    if (f.kind == Kind::kParadrop || f.kind == Kind::kBomb) RollAbort(f);
    if (f.kind == Kind::kSpotting || f.kind == Kind::kGlider) SweepAircraftSighting(f.unit);
    // Comes before the arrival test, so an aircraft that crashes on its aim hex neither drops nor
    // bombs there. The flight has to stop here because the unit is destroyed.
    if (CountDown(f)) return;
    const bool there = f.x == f.ax && f.y == f.ay;
    if (!there || (f.home && f.kind != Kind::kGlider)) continue;
    switch (f.kind) {
      case Kind::kSpotting:
        ArriveSpotting(f);
        break;
      case Kind::kGlider:
        LandGliderHere(f);
        break;
      case Kind::kParadrop:
        ArriveParadrop(f);
        break;
      case Kind::kBomb:
        ArriveBomb(f);
        break;
    }
  }
}

// Step 9 of the spotting, paradrop and bomb runs: back into the air pool, or Destroyed after
// going down.
void EndFlight(Flight& f) {
  UnitRec& u = f.u();
  // After a crash the unit is already off the map and the delay restored, so only the target
  // fields and the cursor are left to reset.
  if (!f.crashed) {
    RemoveMapObject(f.unit);
    if (f.kind == Kind::kBomb) {
      u.OffMapUnit = 1;
      u.OffMap = 1;
      // As with the transports, damage 1 records that the bomber has flown.
      if (u.Damage == 0) u.Damage = 1;
    }
    // An aircraft that left the map while going down is lost, although it never reached its crash.
    if (u.Status == kStatusRetreating) {
      u.Status = kStatusDestroyed;
    } else if (u.Status < kStatusDestroyed) {
      u.OffMap = 1;
    }
    gPref[pref::kMessageDelay] = f.saved_delay;
  }
  u.TargetX = 0;
  if (f.kind == Kind::kParadrop) u.TargetY = 0;
  u.Target = -1;
  gMapCursorHidden = 0;
}

void OpeningMessage(const Flight& f, const char* format, bool with_hex) {
  ClearMessagePane();
  gCurPane = kPaneMessage;
  air_flight::SetInk(14);
  if (with_hex) {
    // The format must take the name and two integers when with_hex is set, and the name alone
    // otherwise.
    PrintAt(18, 4, format, f.u().Name, f.ax, f.ay);
  } else {
    PrintAt(18, 4, format, f.u().Name);
  }
  UpdateScreenWith(kPaneScreen);
}

bool IsMissionDue(const UnitRec& u) {
  // Six counts make one whole unit in the mission lists, so a mission is due once its delay shows
  // as 0.something.
  return u.Target == kPlotted && u.MissionCounter < 6;
}

}  // namespace

void SweepAircraftSighting(std::int16_t unit) {
  SpotFromAircraft(unit);
}

void SpottingRun(std::int16_t unit) {
  if (!IsUnitInUse(unit)) return;
  Flight f;
  f.unit = unit;
  f.kind = Kind::kSpotting;
  StartFlight(f);
  UnitRec& u = f.u();
  u.Stabiliser = 10;
  // The two draws move the centre of the circuit up to 4 hexes either way on each axis.
  f.ax = u.TargetX + Below(5) - Below(5);
  f.ay = u.TargetY + Below(5) - Below(5);
  f.altitude = 250;
  f.countdown = 120;
  f.radius = std::min(4 * SpeedClass(u), 24);
  EnterMap(f, 250);
  OpeningMessage(f, "%.15s performing spotting run", false);
  PlaySoundEffect(203);
  Fly(f);
  EndFlight(f);
}

void GliderLandingRun(std::int16_t glider) {
  if (!IsUnitInUse(glider)) return;
  Flight f;
  f.unit = glider;
  f.kind = Kind::kGlider;
  StartFlight(f);
  UnitRec& u = f.u();
  f.ax = u.TargetX;
  f.ay = u.TargetY;
  ScatterZone(u, &f.ax, &f.ay);
  f.altitude = 100;
  // The glider appears at 500 but flies at 100 from its first hex on.
  EnterMap(f, 500);
  OpeningMessage(f, "%.15s on finals for LZ %d:%d", true);
  PlaySoundEffect(83);
  Fly(f);
  // The flight ended without a landing or a crash, so the cleanup EndFlight does for the other
  // runs is done here.
  if (!f.ended && !f.crashed) {
    // Its landing zone lay outside the play area: it flew off the map and is back in the pool.
    RemoveMapObject(glider);
    u.OffMap = 1;
  }
  u.TargetX = 0;
  u.Target = -1;
  if (!f.crashed) gPref[pref::kMessageDelay] = f.saved_delay;
  gMapCursorHidden = 0;
}

void ParadropRun(std::int16_t transport) {
  if (!IsUnitInUse(transport)) return;
  Flight f;
  f.unit = transport;
  f.kind = Kind::kParadrop;
  StartFlight(f);
  UnitRec& u = f.u();
  f.ax = u.TargetX;
  f.ay = u.TargetY;
  ScatterZone(u, &f.ax, &f.ay);
  // A drop zone too near the border, after scattering, is replaced by a hex around the middle of
  // the map.
  if (f.ax < 2 || f.ax > gMaxX - 2 || f.ay < 2 || f.ay > gMaxY - 2) {
    f.ax = gMaxX / 2 - Below(12);
    f.ax += Below(12);
    f.ay = gMaxY / 2 + Below(8);
    f.ay += Below(8);
  }
  f.altitude = 450;
  EnterMap(f, 2250);
  OpeningMessage(f, "%.15s on finals for DZ %d:%d", true);
  PlaySoundEffect(air_flight::EngineSound(transport, 7));
  OpeningSpotting(f);
  Fly(f);
  EndFlight(f);
}

void BombRun(std::int16_t bomber) {
  if (!IsUnitInUse(bomber)) return;
  Flight f;
  f.unit = bomber;
  f.kind = Kind::kBomb;
  StartFlight(f);
  UnitRec& u = f.u();
  const int vis = gScenario.Visibility;
  const int year = gScenario.BattleYear;
  int n = 4;
  if (FromOne(vis * 2 + 20) < std::min<int>(u.Experience, 95)) {
    n = (vis < 10 && year < 80) ? 20 : ((vis < 20 && year < 60) ? 12 : 8);
  }
  f.ax = u.TargetX + Below(n);
  f.ax -= Below(n);
  f.ay = u.TargetY + Below(n);
  f.ay -= Below(n);
  // This draw starts again from the target and replaces the aim above. It lands at most 2 columns
  // and 3 rows away.
  if (year > 94 && u.Experience > 74 && Below(99) > 50) {
    f.ax = u.TargetX + Below(3);
    f.ax -= Below(3);
    f.ay = u.TargetY + Below(4);
    f.ay -= Below(4);
  }
  f.altitude = 500;
  EnterMap(f, 2500);
  OpeningMessage(f, "%.15s begins bomb run for target hex %d:%d", true);
  WaitMessageDelay();
  PlaySoundEffect(air_flight::EngineSound(bomber, 7));
  OpeningSpotting(f);
  Fly(f);
  EndFlight(f);
}

void RunSpottingFlights(std::int16_t side) {
  const int count = std::min<int>(gUnitCount, kMaxUnits);
  for (int i = 0; i < count; ++i) {
    UnitRec& u = gUnit[i];
    if (u.InPlay == 0 || u.Side != side || u.UnitClass != kLightAircraft || !IsMissionDue(u)) {
      continue;
    }
    // Cleared before the flight, and the target code after it, so the same mission is not flown
    // twice.
    u.MissionCounter = 0;
    gAirMissionActive = 1;
    SpottingRun(static_cast<std::int16_t>(i));
    gAirMissionActive = 0;
    u.Target = -1;
  }
}

void ResolveAirLandings(std::int16_t side) {
  gShotFired = 0;
  ComputeScreenLayout(0);
  if (gPane[kPaneScreen] != nullptr) gfx8::Fill(gPane[kPaneScreen], 0);
  const int count = std::min<int>(gUnitCount, kMaxUnits);
  for (int i = 0; i < count; ++i) {
    UnitRec& u = gUnit[i];
    const int cls = u.UnitClass;
    if (u.InPlay == 0 || u.Side != side || !IsMissionDue(u)) continue;
    if (cls != kGlider && cls != kParatroopTransport && cls != kTransportAircraft) continue;
    u.MissionCounter = 0;
    if (gScenario.CurrentTurn == 0) {
      u.MissionCounter = 6;
      return;
    }
    gAirMissionActive = 1;
    if (cls == kGlider) {
      GliderLandingRun(static_cast<std::int16_t>(i));
    } else {
      ParadropRun(static_cast<std::int16_t>(i));
    }
    gAirMissionActive = 0;
  }
}

// Takes the first passenger off the aircraft and places it on the map under a parachute. Returns 1
// when a unit was dropped and 0 when there was none, which ArriveParadrop uses to end its run.
std::uint8_t DropParachuteUnit(std::int16_t aircraft, std::int16_t) {
  if (!IsUnitInUse(aircraft) || gUnit[aircraft].InPlay == 0) return 0;
  UnitRec& a = gUnit[aircraft];
  const int p = a.FirstPassenger;
  if (!IsUnitInUse(p)) return 0;
  const LocRec& from = gLoc[aircraft];
  int dx = from.X;
  int dy = from.Y;
  // The unit lands one hex behind the aircraft, opposite to its heading.
  StepHex(WrapDirection(from.Heading + 3), 1, from.X, from.Y, &dx, &dy);
  UnitRec& q = gUnit[p];
  // The aircraft takes over the rest of the chain before the dropped unit's link is cut; in the
  // other order the remaining passengers would be lost.
  a.FirstPassenger = q.FirstPassenger;
  q.FirstPassenger = -1;
  q.CarriedBy = -1;
  LocRec& loc = gLoc[p];
  loc.Altitude = 2;
  UpdateHelicopterAltitude(static_cast<std::int16_t>(p), 0);
  // The aircraft's used points count against the passenger but are capped at its speed: 2 used
  // plus the transport's 4 at speed 5 gives 5. An immobile unit gets 1.
  const int used = q.Speed == 0 ? 1 : std::min<int>(q.MovePointsUsed + a.MovePointsUsed, q.Speed);
  q.MovePointsUsed = static_cast<std::uint8_t>(used);
  AddSuppression(static_cast<std::int16_t>(p), 0);
  q.HexesMoved = a.HexesMoved;
  q.HexesMovedLastTurn = a.HexesMoved;
  q.OffMap = 0;
  q.DugIn = 0;
  loc.Hidden = from.Hidden;
  q.UnloadedThisTurn = 1;
  q.Suppression = rules::SaturatingAdd(a.Suppression, 1);
  PlaySoundEffect(21);
  q.TransitMode = 1;
  // The normal sprites are saved before the parachute picture overwrites them, so they can be put
  // back later.
  q.SavedSprite = loc.Sprite;
  q.SavedSecondSprite = loc.SecondSprite;
  loc.Sprite = static_cast<std::int16_t>(2129 + Below(3));
  loc.SecondSprite = -1;
  MoveMapObject(p, dx, dy);
  RefreshUnitFlagMarkers();
  gUndoMove.Unit = -1;
  gMapCursorX = static_cast<std::int16_t>(dx);
  gMapCursorY = static_cast<std::int16_t>(dy);
  CentreMapOn(dx, dy, 1, gMapViewSide);
  DrawOverviewMap(gMapViewSide, 1);
  WaitMilliseconds(250);
  WaitMessageDelay();
  return 1;
}

std::uint8_t AirStrikeAtHex(std::int16_t unit, std::uint8_t x, std::uint8_t y) {
  if (!IsUnitInUse(unit)) return 0;
  UnitRec& u = gUnit[unit];
  // Both ammunition settings are forced for this strike and restored before returning, so the
  // player's choices are not changed.
  const std::uint8_t free_ammo = gFreeAmmoMode;
  const std::int16_t ammo_pref = gPref[pref::kAmmoLimit];
  gFreeAmmoMode = 0;
  gPref[pref::kAmmoLimit] = 1;
  std::uint8_t has = 0;
  for (int slot = 0; slot < 4; ++slot) {
    // Checked before firing, so the strike that uses the last round still returns 1 and the next
    // hex returns 0.
    if (u.Ammo[slot][0] > 0) has = 1;
  }
  if (has != 0) {
    u.Target = kPlotted;
    u.TargetX = x;
    u.TargetY = y;
    FireAtTarget(unit, -1);
    u.Target = -1;
  }
  gFreeAmmoMode = free_ammo;
  gPref[pref::kAmmoLimit] = ammo_pref;
  return has;
}
