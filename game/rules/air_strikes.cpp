// The gunship circuit and the attack run of the air strikes, and the missile defence reactions.
#include "game/rules/air_strikes.hpp"

#include <algorithm>

#include "game/data/class_tables.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/hex_moves.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/text_output.hpp"
#include "game/data/turn_recorder.hpp"
#include "game/rules/air_flight.hpp"
#include "game/rules/fire_reactions.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/guided_missiles.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/spotting.hpp"
#include "game/rules/unit_selection.hpp"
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

// Flies air strikes hex by hex across the map, and shows two defensive reactions of vehicles. Both
// runs fill a Run, go through StartRun and EnterMap, then loop on FlightStep until the aircraft
// leaves the map, crashes or reaches the step limit. The gunship circles its target and fires at
// the corners; the attack run may fire stand-off missiles first, then closes in, shoots, breaks
// off and climbs away. Run holds the flight state, while Target, TargetX and TargetY in the unit
// record tell FireAtTarget where to shoot, so they must be set before each shot.
constexpr int kSead = 214;
constexpr int kCoinFighter = 223;
constexpr int kOnHex = 1004;
// A run that has not left the map after this many hexes is ended.
constexpr int kLongestRun = 4 * (kMapWidthMax + kMapHeightMax);

bool IsTargetUnit(int t) {
  return t >= 0 && t < kMaxUnits;
}

// The state of one run.
struct Run {
  std::int16_t unit = -1;
  int side = 0;
  bool gunship = false;
  // Message delay from before the run, filled in by TakeOff. EndRun puts it back; after a crash it
  // is handed to CrashAircraft instead.
  std::int16_t saved_delay = 0;
  int view_side = 0;
  int x = 0, y = 0;    // the aircraft's hex
  int ax = 0, ay = 0;  // the aim point
  int d = 0;           // flight direction
  int altitude = 0;
  // -1 means that no unit is targeted and the attack goes at a hex.
  int target = -1;
  int step_count = 0;
  int spot_count = 0;
  int recentres = 0;
  bool going_down = false;
  bool crashed = false;

  UnitRec& u() const { return gUnit[unit]; }
  // For aircraft this armour cell is read as the damage at which they go down.
  int capacity() const { return gUnit[unit].Armour[0][0]; }
  bool at_capacity() const { return gUnit[unit].Damage >= capacity(); }
  int back() const { return WrapDirection(d + 3); }
};

// Steps 1 to 7 of the start both runs share.
void StartRun(Run& r) {
  UnitRec& u = r.u();
  r.side = u.Side;
  const int mark = r.gunship ? 4 : 40;
  r.view_side = air_flight::TakeOff(r.unit, r.gunship ? 3 : 1, !r.gunship, mark, &r.saved_delay);
  if (r.gunship || u.Stabiliser < 10) u.Stabiliser = 10;
  int written = 0;
  if (r.gunship) {
    r.altitude = 120;
    written = r.altitude;
  } else {
    // The choice may move TargetX and TargetY, so it has to come before the caller copies them
    // into the aim point and EnterMap derives the entry hex from that.
    ChooseAirStrikeTarget(r.unit);
    r.altitude = 100 + Below(100);
    // The records get five times the flight altitude for the stand-off phase: 140 is written as
    // 700 while r.altitude stays 140. FlyAttackRun writes the plain value once that phase is over.
    written = 5 * r.altitude;
  }
  u.AltitudeMode = static_cast<std::int16_t>(written);
  gLoc[r.unit].Altitude = static_cast<std::int16_t>(written);
  air_flight::PrepareAirZones(r.unit);
}

// Steps 8 to 10: the entry hex on the map edge behind the approach.
void EnterMap(Run& r) {
  UnitRec& u = r.u();
  const int entry = air_flight::AirDirection(r.unit, false);
  // The caller must have set ax and ay already, since the entry hex, direction and facing all
  // follow from them.
  air_flight::FindEntryHex(r.ax, r.ay, entry, r.gunship ? 60 : 0, &r.x, &r.y);
  r.d = WrapDirection(GetDirectionToHex(r.x, r.y, r.ax, r.ay));
  gLoc[r.unit].Heading = static_cast<std::int16_t>(r.d);
  u.Facing = static_cast<std::int16_t>(BearingDegrees(r.x, r.y, r.ax, r.ay));
  if (!r.gunship) return;
  gMapCursorHidden = 1;
  MoveMapObject(r.unit, r.x, r.y);
  gLoc[r.unit].Hidden = 0;
  gMapCursorX = static_cast<std::int16_t>(r.x);
  gMapCursorY = static_cast<std::int16_t>(r.y);
  if (gScreenWidth == 640) {
    DrawActionMenuFrame(kPaneScreen, 0, 0);
  } else if (gPane[kPaneScreen] != nullptr) {
    gfx8::Fill(gPane[kPaneScreen], 0);
  }
  DrawOverviewMap(r.view_side, 0);
  CentreMapOn(r.x, r.y, 0, r.view_side);
  ClearMessagePane();
  gCurPane = kPaneMessage;
  air_flight::SetInk(14);
}

// One flight step with its re-centring and spotting; true when the aircraft left the map. A
// re-centring returns through *recentred.
bool FlightStep(Run& r, bool* recentred) {
  air_flight::FlyOneHex(r.unit, r.d, &r.x, &r.y, r.altitude, r.view_side);
  *recentred = false;
  if (++r.step_count % 8 == 0) {
    CentreMapOn(r.x, r.y, 1, r.view_side);
    gMapCursorX = static_cast<std::int16_t>(r.x);
    gMapCursorY = static_cast<std::int16_t>(r.y);
    DrawOverviewMap(r.view_side, 1);
    *recentred = true;
    ++r.recentres;
  }
  // Spotting is refreshed once the count exceeds Speed: at speed 20 this is the 21st step, after
  // which the count starts again.
  if (++r.spot_count > r.u().Speed && r.u().Status < kStatusDestroyed) {
    UpdateSpotting(r.unit, 1, 0);
    r.spot_count = 0;
  }
  return air_flight::HasLeftMap(r.x, r.y);
}

// Damage up to the capacity sends the aircraft down (once).
void CheckGoingDown(Run& r) {
  if (r.going_down || !r.at_capacity()) return;
  r.going_down = true;
  air_flight::AnnounceGoingDown(r.unit, r.x, r.y, 0);
  r.target = -1;
  // An aim column beyond the map stands for "no aim": the attack run then takes the range as 99,
  // which keeps it out of its attack windows.
  r.ax = gMaxX + 1;
}

// The falling aircraft hits the ground when its altitude is gone; true when it crashed.
bool CheckCrash(Run& r) {
  // Both conditions are needed, as a hit aircraft flies on while it loses height. A gunship at 120
  // losing 10 a step crashes on the twelfth step.
  if (!r.at_capacity() || r.altitude > 0) return false;
  air_flight::CrashAircraft(r.unit, r.x, r.y, 0, r.gunship ? 1000 : 0, r.saved_delay);
  r.crashed = true;
  // The caller returns without EndRun after a crash, so the cursor has to be restored here.
  if (r.gunship) gMapCursorHidden = 0;
  return true;
}

void EndRun(Run& r) {
  UnitRec& u = r.u();
  RemoveMapObject(r.unit);
  // A retreating aircraft that leaves the map counts as lost; others not yet destroyed go back to
  // the air pool.
  if (u.Status == kStatusRetreating) {
    u.Status = kStatusDestroyed;
  } else if (u.Status < kStatusDestroyed) {
    u.OffMap = 1;
  }
  u.TargetX = 0;
  u.Target = -1;
  gPref[pref::kMessageDelay] = r.saved_delay;
  if (r.gunship) gMapCursorHidden = 0;
}

void TurnHome(Run& r) {
  r.d = air_flight::AirDirection(r.unit, true);
  air_flight::TurnToward(r.unit, r.x, r.y, r.d);
}

// Step 1 of the gunship run: a unit near the target hex to circle; the last one taken wins.
int ChooseGunshipTarget(const Run& r) {
  const UnitRec& air = r.u();
  int taken = -1;
  const int count = std::min<int>(gUnitCount, kMaxUnits);
  for (int i = 0; i < count; ++i) {
    const UnitRec& v = gUnit[i];
    if (v.InPlay == 0 || v.OffMapUnit != 0 || v.Status >= kStatusAbandoned) continue;
    // The limit is drawn anew for each unit: up to 5 hexes passes whatever the draw, 9 or more
    // does not.
    if (HexDistance(gLoc[i].X, gLoc[i].Y, air.TargetX, air.TargetY) >= 6 + Below(4)) continue;
    if (v.Side == air.Side && FromOne(100) > 30) continue;
    if (gLoc[i].Hidden != 0 && Below(99) > 25) continue;
    // Later units replace earlier ones, which favours high unit numbers. With two candidates that
    // reach this line, the second is taken about 60 times in 100, the first 24, and none 16.
    if (Below(10) > 3) taken = i;
  }
  return taken;
}

// The pass accounting after an attack run: extra passes are used up while bombs are left; an
// aircraft that comes back empty and unhurt is marked with one point of damage.
void CountPasses(std::int16_t unit) {
  UnitRec& u = gUnit[unit];
  // For aircraft this armour cell holds the extra passes, and the reference changes it in place.
  std::uint8_t& passes = u.Armour[8][3];
  int rounds = 0;
  for (int slot = 0; slot < 4; ++slot) {
    const WeaponCacheRec* w = rules::SlotWeapon(u, slot);
    if (w == nullptr) continue;
    // Rounds of warhead size 1 count only while extra passes remain. With one pass and 40 such
    // rounds the pass is used up; after the next run the same rounds count as 0, and an unhurt
    // aircraft gets its point of damage.
    if (w->WarheadSize > 1 || (passes > 0 && w->WarheadSize == 1)) rounds += u.Ammo[slot][0];
  }
  if (rounds > 0 && passes > 0) --passes;
  if (rounds == 0 && u.Damage == 0) u.Damage = 1;
}

int PassSound(std::int16_t unit, bool at_unit) {
  return air_flight::EngineSound(unit, at_unit ? 5 : 7);
}

// The attack is broken off: the aim moves one hex on (odds in 99) or back, and the target hex
// with it.
void BreakOff(Run& r, int odds_on) {
  const int dir = Below(99) < odds_on ? r.d : r.back();
  StepHex(dir, 1, r.ax, r.ay, &r.ax, &r.ay);
  r.u().TargetX = static_cast<std::uint8_t>(r.ax);
  r.u().TargetY = static_cast<std::uint8_t>(r.ay);
  // With the unit dropped and the hex as target, later shots land on the shifted hex.
  r.target = -1;
  r.u().Target = kOnHex;
}

}  // namespace

void FlyGunshipRun(std::int16_t unit) {
  if (!IsUnitInUse(unit)) return;
  Run r;
  r.unit = unit;
  r.gunship = true;
  StartRun(r);
  UnitRec& u = r.u();
  // Faster aircraft get shorter pauses: speed 20 waits 40 ms a step, and from speed 45 on it is
  // 15.
  const int step_delay = std::max(60 - u.Speed, 15);
  r.target = ChooseGunshipTarget(r);
  // The fire hex is kept apart from the aim point, because the aim travels round the circuit while
  // the fire stays on the middle.
  int fire_x = u.TargetX;
  int fire_y = u.TargetY;
  r.ax = u.TargetX;
  r.ay = u.TargetY;
  if (r.target >= 0) {
    gLoc[r.target].Hidden = 0;
    u.Target = static_cast<std::int16_t>(r.target);
    r.ax = fire_x = gLoc[r.target].X;
    r.ay = fire_y = gLoc[r.target].Y;
  }
  // The first corner lies five hexes from the target in direction 2. Legs of five hexes in
  // directions 4, 5, 0, 1, 2 and 3 then trace a hexagon of radius 5 around it.
  StepHex(2, 5, r.ax, r.ay, &r.ax, &r.ay);
  EnterMap(r);

  PrintAt(18, 4, "%.15s performing run", u.Name);
  UpdateScreenWith(kPaneMessage);
  if (r.target >= 0) {
    WaitMilliseconds(1000);
    ClearMessagePane();
    PrintAt(16, 16, "targeting %.15s", gUnit[r.target].Name);
    UpdateScreenWith(kPaneMessage);
  }
  PlaySoundEffect(202);

  bool returning = false;
  bool announced_return = false;
  bool completed = false;
  int legs = 0;
  for (int steps = 0; steps < kLongestRun; ++steps) {
    bool recentred = false;
    const bool left = FlightStep(r, &recentred);
    WaitMilliseconds(step_delay);
    if (u.Damage > 0) returning = true;
    if (recentred && r.recentres % 4 == 0 && !returning) PlaySoundEffect(202);
    CheckGoingDown(r);
    if (r.at_capacity()) r.altitude -= 10;
    if (CheckCrash(r)) return;
    if (left) break;
    SpotFromAircraft(unit);
    // Restores the unit as target, since firing at a corner sets the record to the hex.
    u.Target = static_cast<std::int16_t>(r.target);
    gLoc[unit].Hidden = 0;
    // The flag limits the message and the turn to one time; afterwards the aircraft holds its
    // course until it leaves the map.
    if (returning && !announced_return) {
      announced_return = true;
      gTextBackground = -1;
      ShowRunMessage(18, 4, kPaneMessage, "%.15s returns to base!", u.Name);
      WaitMilliseconds(1000);
      TurnHome(r);
    }
    if (returning || completed || r.x != r.ax || r.y != r.ay) continue;
    // Reaching the first corner starts leg 1, and the sixth leg closes the hexagon. The seventh
    // flies the first side again, and the run is complete at its end.
    if (legs == 7) {
      completed = true;
      ShowRunMessage(18, 4, kPaneMessage, "%.15s completes run", u.Name);
      TurnHome(r);
      continue;
    }
    r.d = legs == 0 ? 4 : WrapDirection(r.d + 1);
    ++legs;
    StepHex(r.d, 5, r.x, r.y, &r.ax, &r.ay);
    air_flight::TurnToward(unit, r.x, r.y, r.d);
    u.Target = kOnHex;
    int hx = fire_x;
    int hy = fire_y;
    // About one shot in five or six goes to a neighbouring hex. The offset starts from the fire
    // hex each time, so errors do not add up.
    if (Below(99) > 80) StepHex(Below(6), 1, fire_x, fire_y, &hx, &hy);
    u.TargetX = static_cast<std::uint8_t>(hx);
    u.TargetY = static_cast<std::uint8_t>(hy);
    if (u.Ammo[0][0] > 0) {
      FireAtTarget(unit, -1);
    } else {
      // An empty first weapon slot ends the circuit; the message and the turn home follow on the
      // next step.
      returning = true;
    }
    UpdateSpotting(unit, 1, 0);
  }
  EndRun(r);
}

void FlyAttackRun(std::int16_t unit) {
  if (!IsUnitInUse(unit)) return;
  Run r;
  r.unit = unit;
  StartRun(r);
  UnitRec& u = r.u();
  r.ax = u.TargetX;
  r.ay = u.TargetY;
  // Target may also hold 1004 for a hex, which must not be used as a unit index.
  r.target = IsTargetUnit(u.Target) ? u.Target : -1;
  EnterMap(r);
  ClearMessagePane();
  gCurPane = kPaneMessage;
  PrintAt(18, 4, "%.15s diving in to attack", u.Name);
  UpdateScreenWith(kPaneScreen);

  // Stays set through the stand-off fire and the second target choice, where it changes the
  // candidate rules and lets a bridge be fired on at once. Both ways out of this phase have to
  // clear it.
  gAttackRunMode = 1;
  if (u.Status < kStatusDestroyed && !r.at_capacity() && u.Men > 0) {
    UpdateSpotting(unit, 1, 0);
    std::int16_t arm = 0;
    std::int16_t pgm = 0;
    // Stand-off fire normally completes the strike. The exception is an aircraft other than class
    // 214 with arm set and pgm zero, which goes on to the close attack.
    if (FireStandoffMissiles(unit, &arm, &pgm) != 0 &&
        (u.UnitClass == kSead || arm == 0 || pgm != 0)) {
      ClearMessagePane();
      PrintAt(16, 16, "%.15s Completes Stand-Off Attack", u.Name);
      UpdateScreen();
      WaitMessageDelay();
      WaitMilliseconds(1000);
      gAttackRunMode = 0;
      EndRun(r);
      CountPasses(unit);
      return;
    }
  }
  ChooseAirStrikeTarget(unit);
  gAttackRunMode = 0;
  u.AltitudeMode = static_cast<std::int16_t>(r.altitude);
  gLoc[unit].Altitude = static_cast<std::int16_t>(r.altitude);

  const bool coin = u.UnitClass == kCoinFighter;
  // Makes the sounds alternate: a re-centring plays the approach sound and clears the flag, the
  // first shot of an attack plays another and sets it again.
  bool engine_flag = true;
  bool done = false;
  // Range below which the break-off test applies. It starts at 6 and becomes 3 once a unit is
  // acquired, 2 after firing at a unit and 4 after firing at a hex, so that a begun attack can be
  // pressed closer.
  int threshold = 6;
  int k = 0;
  for (int steps = 0; steps < kLongestRun; ++steps) {
    bool recentred = false;
    const bool left = FlightStep(r, &recentred);
    if (recentred && engine_flag) {
      PlaySoundEffect(PassSound(unit, false));
      engine_flag = false;
    }
    CheckGoingDown(r);
    const bool aim_off = r.ax < 0 || r.ax >= gMaxX;
    int range = aim_off ? 99 : HexDistance(r.x, r.y, r.ax, r.ay);

    // Target acquisition on the way in.
    if (range >= 4 && range <= 15 && r.target < 0 && !done && !r.going_down) {
      // Must run before the loop, which reads the sightings from this row of gLosList.
      SpotFromAircraft(unit);
      gLoc[unit].Hidden = 0;
      const int count = std::min<int>(gUnitCount, kMaxUnits);
      for (int i = 0; i < count; ++i) {
        const UnitRec& v = gUnit[i];
        if (v.InPlay == 0 || gLosList[unit * kMaxUnits + i] != 1) continue;
        if (v.Status >= kStatusAbandoned) continue;
        const int seen = GetRangeBetweenUnits(unit, static_cast<std::int16_t>(i));
        const int move_class = gClassMoveKind[v.UnitClass];
        // COIN fighters pass over half of the units whose movement class is not 0, other aircraft
        // three quarters of those whose class is 0.
        if (coin ? (move_class != 0 && FromOne(4) > 2) : (move_class == 0 && FromOne(4) > 1)) {
          continue;
        }
        if (v.Side == u.Side && FromOne(100) >= (coin ? 31 : 51)) continue;
        if (seen < 4 || seen > 15) continue;
        // The loop does not stop here, so a later unit that passes replaces this one, and each one
        // taken on the way is revealed.
        threshold = 3;
        gLoc[i].Hidden = 0;
        u.Target = static_cast<std::int16_t>(i);
        r.target = i;
        r.ax = gLoc[i].X;
        r.ay = gLoc[i].Y;
        ClearMessagePane();
        PrintAt(16, 16, "targeting %.15s", v.Name);
        UpdateScreen();
      }
    }

    // Break-off before the attack.
    if (range < threshold && !done) {
      const int exp = u.Experience;
      // Without a target unit, experience and distance steady the crew. At experience 60 and range
      // 5 the limit is 100 and the draw cannot exceed it; at range 3 it is 84 and draws from 85 up
      // break off. Suppression can break off either kind of attack.
      const bool broke = (r.target < 0 && Below(100) > exp + 8 * range) ||
                         Below(250) < u.Suppression ||
                         (r.target < 0 && Below(100) > exp + 8 * range);
      if (broke) {
        // Moving the aim under the aircraft triggers the block for the aim point in this same
        // step, and range 0 skips the two attack blocks between.
        r.ax = r.x;
        r.ay = r.y;
        range = 0;
        r.target = -1;
        done = true;
      }
    }

    // The attack on a target unit.
    if (IsTargetUnit(r.target) && (range == 4 || range == 5)) {
      if (!engine_flag) {
        PlaySoundEffect(PassSound(unit, true));
        engine_flag = true;
        FillPaneRecorded(kPaneMessage, 12);
        gTextBackground = 14;
        PrintAt(2, 2, "%.15s attacking %.15s", u.Name, gUnit[r.target].Name);
        UpdateScreenWith(kPaneMessage);
      }
      u.Target = static_cast<std::int16_t>(r.target);
      gLoc[unit].Hidden = 0;
      range = GetRangeBetweenUnits(unit, static_cast<std::int16_t>(r.target));
      if (range >= 2 && range <= 5) {
        FireAtTarget(unit, -1);
        ++k;
        threshold = 2;
      }
      // Read back from the record, so a target changed while firing is followed from here on.
      r.target = u.Target;
      const bool own = IsTargetUnit(r.target) && gUnit[r.target].Side == u.Side;
      // An experienced crew may recognise its own side and give up the attack: at experience 90
      // the chance is 30 in 100 per check.
      if (own && Below(100) < u.Experience / 3) {
        r.ax = gMaxX + 1;
        r.target = -1;
      } else if ((range == 3 && !done &&
                  (Below(110) > u.Experience || Below(15) > u.FireControl + 5 ||
                   Below(100) < u.Suppression)) ||
                 (IsTargetUnit(r.target) && gUnit[r.target].Status == kStatusDestroyed)) {
        BreakOff(r, 33);
        done = true;
      }
    }

    // The attack on the hex.
    if (r.target < 0 && (range == 4 || range == 5)) {
      if (!engine_flag) {
        PlaySoundEffect(PassSound(unit, false));
        engine_flag = true;
      }
      u.Target = kOnHex;
      FireAtTarget(unit, -1);
      ++k;
      threshold = 4;
      if (range == 4 && !done &&
          (Below(100) > u.Experience || Below(15) > u.FireControl + 1 ||
           Below(200) < u.Suppression)) {
        BreakOff(r, 50);
        done = true;
      } else if ((rules::HexFlagsAt(r.ax, r.ay) & (0x100 | 0x200)) != 0) {
        // Takes k out of the window below, so the aim stays on the bridge instead of walking on.
        k = 9;
      } else if (k > 0 && k < 5 && !done && FindUnitAtHex(r.ax, r.ay) < 0) {
        // On an empty hex the aim walks ahead with the aircraft, which keeps the range and gives
        // another shot next step. k counts shots at units too; once it reaches 5 the aim stays put
        // and the aircraft closes on it.
        StepHex(r.d, 1, r.ax, r.ay, &r.ax, &r.ay);
        u.TargetX = static_cast<std::uint8_t>(r.ax);
        u.TargetY = static_cast<std::uint8_t>(r.ay);
      }
    }

    // Over the aim point: the attack, the strafing of its own hex, and away.
    if (r.x == r.ax && r.y == r.ay) {
      ClearMessagePane();
      UpdateScreen();
      u.ShotsUsed = 0;
      const int found = FindUnitAtHex(r.x, r.y);
      // An enemy still fighting on the hex becomes the target when none was set and the attack was
      // not broken off.
      if (r.target < 0 && !done && IsTargetUnit(found) && gUnit[found].Side != u.Side &&
          gUnit[found].Status <= kStatusRouted) {
        r.target = found;
        u.Target = static_cast<std::int16_t>(found);
      } else if (done || u.Target < 0 || r.target < 0) {
        u.Target = kOnHex;
      }
      FireAtTarget(unit, -1);
      done = true;
      u.Target = kOnHex;
      for (int pass = 0; pass < 7; ++pass) {
        // Set again for each shot, so that all seven go at the hex below the aircraft.
        u.TargetX = static_cast<std::uint8_t>(r.x);
        u.TargetY = static_cast<std::uint8_t>(r.y);
        u.Target = kOnHex;
        FireAtTarget(unit, -1);
      }
      // Marks the attack as over: the aim is off the map, so later steps climb and compute range
      // 99.
      r.ax = gMaxX + 1;
      range = 99;
      r.target = -1;
      u.Target = -1;
      u.Suppression = static_cast<std::uint8_t>(u.Suppression / 2);
      ShowRunMessage(18, 4, kPaneMessage, "%.15s climbing away", u.Name);
      WaitMilliseconds(500);
      engine_flag = false;
      TurnHome(r);
    }

    // Climb, dive or fall.
    const bool off = r.ax < 0 || r.ax >= gMaxX;
    if (off && !r.at_capacity()) {
      r.altitude += 4;
    } else if (r.target >= 0 && r.altitude > 60 && !r.at_capacity()) {
      // Dives only at a unit and only while above 60: from 140 the fourteenth step reaches 56 and
      // the dive ends there.
      r.altitude -= 6;
    } else if (r.at_capacity()) {
      r.altitude -= 4;
    }
    // Checked before leaving the map, so an aircraft that reaches the ground on its last step
    // still crashes.
    if (CheckCrash(r)) return;
    if (left) break;
  }
  EndRun(r);
  CountPasses(unit);
}

void TurnAndFireSmokeDischargers(std::int16_t vehicle, std::int16_t firer) {
  if (!IsUnitInUse(vehicle) || !IsUnitInUse(firer)) return;
  const LocRec& v = gLoc[vehicle];
  const LocRec& f = gLoc[firer];
  gLoc[vehicle].Overlay = static_cast<std::int16_t>(GetHexDirection(nullptr, v.X, v.Y, f.X, f.Y));
  gUnit[vehicle].TurretFacing =
      static_cast<std::int16_t>(WrapDegrees(BearingDegrees(v.X, v.Y, f.X, f.Y) + 17));
  KeepCursorInView();
  UnitRec& u = gUnit[vehicle];
  const std::uint8_t saved = u.SmokeDischargers;
  // Lends one discharger to a vehicle that has none, and the old count is put back after firing,
  // so this reaction uses up no stock.
  if (u.SmokeDischargers == 0) u.SmokeDischargers = 1;
  FireSmokeDischargers(vehicle);
  u.SmokeDischargers = saved;
}

void FireCloseInWeaponSystem(std::int16_t vehicle, std::int16_t firer) {
  if (!IsUnitInUse(vehicle) || !IsUnitInUse(firer)) return;
  const LocRec& v = gLoc[vehicle];
  const LocRec& f = gLoc[firer];
  const int direction = GetHexDirection(nullptr, v.X, v.Y, f.X, f.Y);
  gLoc[vehicle].Overlay = static_cast<std::int16_t>(direction);
  gUnit[vehicle].TurretFacing =
      static_cast<std::int16_t>(WrapDegrees(BearingDegrees(v.X, v.Y, f.X, f.Y) + 17));
  KeepCursorInView();
  gShotSound = 23;
  int hx = v.X;
  int hy = v.Y;
  // Start and end of the shot are the same hex, one step from the vehicle towards the firer, so
  // the burst shows in front of the vehicle. The function changes facing and display but reports
  // no result to its caller.
  StepHex(direction, 1, v.X, v.Y, &hx, &hy);
  AnimateShot(hx, hy, hx, hy, 1, 6415, -1);
}
