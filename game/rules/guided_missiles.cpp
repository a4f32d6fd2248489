// Target choice of an aircraft's stand-off missiles.
#include "game/rules/guided_missiles.hpp"

#include <cstdio>

#include "game/data/class_tables.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/rules/computer_services.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/shell/battle_messages.hpp"
#include "game/shell/message_pauses.hpp"
#include "game/shell/waits.hpp"

namespace {

using rules::Below;
using rules::IsOneOf;

// Score of a unit that a roll has ruled out. It must stay above the 999 that PickPgmTarget starts
// from, since a unit is taken only when its score is no more than the best so far.
constexpr int kDropped = 1250;

bool IsUnit(int unit) {
  return unit >= 0 && unit < kMaxUnits;
}

// A unit on the map that a missile may be aimed at.
bool MayBeAimedAt(const UnitRec& t) {
  return t.InPlay != 0 && t.OffMapUnit == 0 && t.OffMap == 0 && t.CarriedBy < 0 &&
         t.UnitClass != 54 && t.IsAircraft == 0;
}

void Announce(const char* format, const UnitRec& a, const UnitRec& t) {
  char line[96];
  std::snprintf(line, sizeof line, format, a.Name, t.Name);
  ClearBattleMessages();
  ShowBattleMessage(16, 4, line);
  WaitMilliseconds(500);
  WaitMessageDelay();
}

// Gives each qualifying enemy a random draw and keeps the highest, so one pass picks at random
// without counting the candidates first. On equal draws the unit earlier in the table stays; with
// no candidate the result is -1.
int PickRadar(const UnitRec& a) {
  int pick = -1;
  int best = -1;
  for (int t = 0; t < gUnitCount && t < kMaxUnits; ++t) {
    const UnitRec& u = gUnit[t];
    if (!MayBeAimedAt(u) || u.Side == a.Side || u.Status >= kStatusRetreating ||
        u.FireControl < 100) {
      continue;
    }
    const int draw = Below(999);
    if (draw > best) {
      best = draw;
      pick = t;
    }
  }
  return pick;
}

int PickPgmTarget(const UnitRec& a) {
  int pick = -1;
  int best = 999;
  for (int t = 0; t < gUnitCount && t < kMaxUnits; ++t) {
    const UnitRec& u = gUnit[t];
    if (!MayBeAimedAt(u) || u.Status > kStatusRetreating) continue;
    // The distance runs from the aircraft's target hex, not from the aircraft, and doubles as the
    // score, so a nearer unit beats a farther one.
    const int distance = HexDistance(gLoc[t].X, gLoc[t].Y, a.TargetX, a.TargetY);
    if (distance > 15) continue;
    int score = distance;
    if (u.Side == a.Side && Below(a.Experience + 99) > 20) score = kDropped;
    if (u.IsVehicle == 0) {
      const bool infantry = gClassKind[u.UnitClass] == 4;
      if (a.UnitClass == 223) {
        if (infantry && Below(99) > 33) score = kDropped;
      } else if (infantry) {
        if (Below(99) > 10) score = kDropped;
      } else if (u.UnitClass != 0 && Below(99) > 25) {
        score = kDropped;
      }
    }
    // The order counts: a score of 0 set here replaces whatever the tests above left, a drop
    // included, and beats every distance above 0. A hidden unit cannot get it, and a hidden one on
    // foot faces two rolls.
    if (gLoc[t].Hidden != 0) {
      if (Below(99) > 10) score = kDropped;
      if (u.IsVehicle == 0 && Below(99) > 33) score = kDropped;
    } else if (IsOneOf(u.UnitClass, {16, 30, 0, 22, 8, 29, 56, 57, 128, 204, 181})) {
      if (Below(99) > 50) score = 0;
    } else if (u.UnitClass == 55) {
      if (Below(99) > 5) score = 0;
    }
    // Equal scores go to the later unit in the table: of several units at 0, the last one is the
    // pick.
    if (score <= best) {
      best = score;
      pick = t;
    }
  }
  return pick;
}

}  // namespace

std::uint8_t HasPrecisionMissile(std::int16_t unit) {
  if (!IsUnit(unit)) return 0;
  const UnitRec& u = gUnit[unit];
  for (int s = 0; s < 4; ++s) {
    const WeaponCacheRec* w = rules::SlotWeapon(u, s);
    if (w != nullptr && w->WeaponClass == 17 && u.Ammo[s][0] > 0) return 1;
  }
  return 0;
}

std::uint8_t FireGuidedMissile(std::int16_t aircraft, std::uint8_t arm) {
  if (!IsUnit(aircraft)) return 0;
  UnitRec& a = gUnit[aircraft];
  if (a.Status >= kStatusDestroyed) return 0;
  int pick = -1;
  if (arm == 1) {
    if (gComputerHooks.has_anti_radiation_missile(aircraft) == 0) return 0;
    pick = PickRadar(a);
  } else {
    if (HasPrecisionMissile(aircraft) == 0) return 0;
    pick = PickPgmTarget(a);
  }
  if (pick < 0) return 0;
  const UnitRec& t = gUnit[pick];
  // The target is revealed before the shot, and this function does not hide it again when no
  // missile leaves.
  gLoc[pick].Hidden = 0;
  Announce(arm == 1 ? "%.15s firing ARM at %.15s" : "%.15s firing PGM at %.15s", a, t);
  a.Target = static_cast<std::int16_t>(pick);
  a.RangingShots = 0;
  // Cleared first because it is both the test for a failed lock-on and the return value; a value
  // left from an earlier shot would count as a launch.
  gShotFired = 0;
  FireAtTarget(aircraft, -1);
  if (gShotFired == 0) {
    Announce("%.15s could not obtain missile lock-on to target %.15s! ", a, t);
  }
  return gShotFired;
}

std::uint8_t FireStandoffMissiles(std::int16_t aircraft, std::int16_t* fired_arm,
                                  std::int16_t* fired_pgm) {
  if (fired_arm != nullptr) *fired_arm = 0;
  if (fired_pgm != nullptr) *fired_pgm = 0;
  if (!IsUnit(aircraft) || gUnit[aircraft].Status >= kStatusDestroyed) return 0;
  const std::uint8_t arm = FireGuidedMissile(aircraft, 1);
  if (fired_arm != nullptr) *fired_arm = arm;
  // This launch does not depend on the result of the first, but FireGuidedMissile tests the
  // aircraft's status again, so one destroyed in the meantime launches no PGM.
  const std::uint8_t pgm = FireGuidedMissile(aircraft, 0);
  if (fired_pgm != nullptr) *fired_pgm = pgm;
  return arm != 0 || pgm != 0 ? 1 : 0;
}
