// Close assault of infantry on an adjacent vehicle, the attackers' failure, and the blast of an
// exploding unit on the units around it.
#include "game/rules/close_assault.hpp"

#include <algorithm>
#include <cstdio>

#include "game/data/class_tables.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/rules/blast_damage.hpp"
#include "game/rules/blasts.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/computer_services.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/movement_step.hpp"
#include "game/rules/penetration.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/shots_fired.hpp"
#include "game/rules/suppression.hpp"
#include "game/rules/target_kinds.hpp"
#include "game/rules/unit_marker.hpp"
#include "game/rules/weapon_choice.hpp"
#include "game/shell/animations.hpp"
#include "game/shell/battle_messages.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/message_pauses.hpp"
#include "game/shell/waits.hpp"

using rules::Below;
using rules::FromOne;
using rules::IsOneOf;
using rules::Scale;

std::uint8_t gActionFlag = 0;
std::uint8_t gRetreatFlag = 0;
std::uint8_t gShotGraphic = 0;

namespace {

// One past the weapon slots 0 to 3, passed to AddShotsFired in place of a single slot number.
constexpr int kEverySlot = 4;
constexpr int kTop = 8, kHullSide = 1, kHullRear = 3, kTurretRear = 7;
constexpr int kCrewClass = 54;

// These classes may assault even when their class kind is not 4, and they skip the nerve and
// weapon checks of step 8.
bool IsAntiTankTeam(int cls) {
  return IsOneOf(cls, {2, 142, 146, 165, 244});
}
bool IsAssaultTrained(int cls) {
  return IsAntiTankTeam(cls) || IsOneOf(cls, {20, 140, 141, 145, 166, 170, 171, 174, 195, 250});
}
bool IsCommandOrCrew(int cls) {
  return IsOneOf(cls, {54, 55, 63, 229, 243});
}
bool IsUnassailableAir(int cls) {
  return IsOneOf(cls, {44, 47, 50, 53, 60, 61, 62, 203, 204, 205, 214, 215, 221, 222, 223, 253});
}
bool IsFixedWing(int cls) {
  return IsOneOf(cls, {44, 47, 50, 60, 61, 62, 214, 223, 253});
}

// With a chance of `in` out of 10, the unit is revealed.
void MaybeReveal(int unit, int in) {
  if (Below(10) < in) gLoc[unit].Hidden = 0;
}

// A line longer than 95 characters is cut off, and b is ignored when the format has only one %s.
void Say(int x, int y, const char* format, const char* a, const char* b = "") {
  char line[96];
  std::snprintf(line, sizeof line, format, a, b);
  ShowBattleMessage(x, y, line);
}

void FireNormally(std::int16_t a) {
  FireAtTarget(a, -1);
}

// A gComputerSide of 3 makes this false for every side.
bool IsHumanSide(int side) {
  return gComputerSide != side && gComputerSide != 3;
}

// What the attacker has against the target's armour (step 6).
struct Means {
  // armed: some slot has something to use against the target; able: it also beats the armour;
  // flame: a class 8 weapon is carried, which implies the other two.
  bool armed = false, able = false, flame = false;
};

// Looks at slots 1 to 3 and gives each weapon the first branch that fits, so loaded AP rounds hide
// HEAT rounds in the same slot. With side 30, AP penetration 45 makes the unit armed and able,
// while 25 makes it only armed unless top is 0.
Means FindMeans(const UnitRec& a, const UnitRec& d, int side, int top) {
  Means m;
  for (int k = 1; k < 4; ++k) {
    const WeaponCacheRec* w = rules::SlotWeapon(a, k);
    if (w == nullptr) continue;
    if (w->ApPen > 0 && a.Ammo[k][kAmmoAp] > 0) {
      m.armed = true;
      m.able = m.able || w->ApPen > side || top == 0;
    } else if (w->HeatPen > 0 && a.Ammo[k][kAmmoHeat] > 0) {
      m.armed = true;
      m.able = m.able || w->HeatPen > side || top == 0;
    } else if (w->WeaponClass == 8) {
      // Neither ammunition nor penetration is tested for this weapon class.
      m.armed = m.able = m.flame = true;
    } else if (w->WeaponClass == 2 && w->Range < 2 && w->WarheadSize > 2 && w->HePen > 0 &&
               a.Ammo[k][kAmmoHe] > 0 && FromOne(side + 1) == 1) {
      m.armed = true;
      m.able = m.able || w->HePen >= side;
    } else if (top == 0 || d.UnitClass == 0) {
      m.armed = m.able = true;
    }
  }
  return m;
}

// The result is held against percent rolls, and a roll above it fails. Morale 70, experience 80
// and suppression 10 give 75 - 5 = 70, then 84 after the general 12/10; an unarmed attacker drops
// to 63, and the penalty for not being able comes on top of that.
int AssaultValue(int ai, int di, const Means& m, int top) {
  const UnitRec& a = gUnit[ai];
  const UnitRec& d = gUnit[di];
  const bool same_hex = gLoc[ai].X == gLoc[di].X && gLoc[ai].Y == gLoc[di].Y;
  int v = (a.Morale + a.Experience) / 2 - a.Suppression / 2;
  // Digging in helps only an attacker that strikes out of its own hex at another one.
  if (a.DugIn != 0 && !same_hex) v += 60;
  if (IsAssaultTrained(a.UnitClass) || top == 0 || m.flame) v += 10;
  if (gLoc[ai].Hidden == 1) v = Scale(v, 11, 10);
  if (top == 0 || d.Status != kStatusReady || m.flame) {
    if (d.Status == kStatusRetreating) {
      v = Scale(v, 14, 10);
    } else if (d.Status == kStatusRouted) {
      v = Scale(v, 16, 10);
    } else {
      v = Scale(v, 11, 10);
    }
  }
  v = Scale(v, 12, 10);
  if (!m.armed) v = Scale(v, 3, 4);
  if (!m.able) v = Scale(v, 3, 4);
  // This floor comes after the penalties, so they cannot pull the value below 95; the 999 that
  // follows lets an attack on class 0 pass every percent roll.
  if (a.Nation == 5) v = std::max(v, 95);
  if (d.UnitClass == 0) v = 999;
  return v;
}

// Step 14: passengers of the target are set down under the assault; true when they beat it off.
bool PassengersBeatOff(std::int16_t a, std::int16_t d, int strength) {
  UnitRec& u = gUnit[a];
  // The picture must be set before AnimateShot: 66 on a roll above 65, otherwise one of 61 to 65.
  gShotGraphic = static_cast<std::uint8_t>(Below(99) > 65 ? 66 : 61 + Below(5));
  AnimateShot(gLoc[a].X, gLoc[a].Y, gLoc[d].X, gLoc[d].Y, 0, 1561, -1);
  // Eight attackers with strength 20 pass 5 * 8 + 20 + 5 = 65 and 8 + 35 = 43.
  const int p = UnloadPassengers(d, false, 5 * u.Men + strength + 5, u.Men + 35, a);
  // Nothing unloaded (a result below 0) leaves nobody to beat the assault off.
  if (!rules::IsUnitInUse(p)) return false;
  UnitRec& pu = gUnit[p];
  if (pu.Men > 0 && pu.Status == kStatusReady) {
    AddSuppression(static_cast<std::int16_t>(p), static_cast<std::int16_t>(Below(8) + 4));
  }
  const bool foot = pu.InPlay != 0 && pu.HardTarget == 0;
  // Ten attackers against eight undamaged passengers roll Below(40) < 8, one chance in five. The
  // second roll, one in twelve, can end the assault even when the passengers are not on foot or no
  // longer in play.
  if (!((foot && Below(u.Men + pu.Damage + 30) < pu.Men) || FromOne(12) == 5)) return false;
  ClearBattleMessages();
  ShowBattleMessage(16, 16, "INFANTRY ASSAULT ABORTED");
  AddSuppression(a, static_cast<std::int16_t>(Below(10) + 10));
  if (pu.Suppression >= 9) AddSuppression(static_cast<std::int16_t>(p), -2);
  MaybeReveal(a, 5);
  gMoveInterrupted = 1;
  WaitMessageDelay();
  return true;
}

// Step 4-5 of a failed assault: the unit turns and steps one hex back; true when it moved.
bool FallBack(std::int16_t unit, int dir, std::int16_t enemy) {
  UnitRec& a = gUnit[unit];
  gLoc[unit].Heading = static_cast<std::int16_t>(dir);
  a.Facing = static_cast<std::int16_t>(GetHexDirectionBearing(dir));
  a.MovePointsUsed = 0;
  a.HexesMoved = 0;
  // With morale 70 and damage 3 the limit is 70 - 24 = 46, and a higher roll breaks the unit. The
  // inner test keeps a status that is already Retreating or worse.
  if (a.Status <= kStatusPinned && Below(100) > a.Morale - 8 * a.Damage) {
    AddSuppression(unit, static_cast<std::int16_t>(Below(6) + a.Damage + 2));
    if (a.Status < kStatusRetreating) a.Status = kStatusRetreating;
  }
  // The old hex is remembered because the smoke below is laid there, between the unit and its
  // enemy, after the unit has moved.
  const int ox = gLoc[unit].X, oy = gLoc[unit].Y;
  int tx = ox, ty = oy;
  StepHex(dir, 1, ox, oy, &tx, &ty);
  // When the step fails, the new facing, the cleared movement and any loss of nerve stay in force,
  // and FailAssault goes on to DisperseOrSurrender.
  if (MoveUnitStep(static_cast<std::int16_t>(tx), static_cast<std::int16_t>(ty), unit, 1, 1, 1,
                   0) == 0) {
    return false;
  }
  if (gClassKind[a.UnitClass] == 4 && a.SmokeRounds > 0 && a.Status <= kStatusRetreating &&
      gLoc[unit].Hidden == 0 && Below(150) < a.Experience) {
    --a.SmokeRounds;
    gShotGraphic = 21;
    AnimateShot(gLoc[unit].X, gLoc[unit].Y, ox, oy, 0, 1500, -1);
    AddSmokeToHex(ox, oy, 75);
  }
  gMoveInterrupted = 1;
  a.HexesMoved = 0;
  a.PullBackDirection = static_cast<std::uint8_t>(dir);
  gRetreatFlag = 1;
  // One point is charged for the step, but never beyond the unit's speed.
  if (a.MovePointsUsed < a.Speed) ++a.MovePointsUsed;
  // A hidden unit falls back without a message or cursor move that would show where it is.
  if (gLoc[unit].Hidden == 0) {
    const char* foe = rules::IsUnitInUse(enemy) ? gUnit[enemy].Name : "";
    Say(280, 14, "%.15s retreats in panic from %.15s!", a.Name, foe);
    MoveBattleCursorTo(gLoc[unit].X, gLoc[unit].Y);
    WaitMessageDelay();
    WaitMilliseconds(500);
  }
  return true;
}

}  // namespace

// Suppression comes first, then a possible casualty, then the retreat. Both the casualty and the
// suppression are therefore already counted when FallBack tests the unit's nerve.
void FailAssault(std::int16_t unit, int mode, std::int16_t enemy) {
  if (!rules::IsUnitInUse(unit)) return;
  UnitRec& a = gUnit[unit];
  AddShotsFired(unit, kEverySlot, a.Damage / 2, 0);
  a.RangingShots = 0;
  AddSuppression(unit, static_cast<std::int16_t>(Below(12) + 4));
  const int dir = FindPullBackHex(unit);
  // At least three men are required, so this loss leaves two or more.
  if (a.Men >= 3 && Below(100) > 70) {
    --a.Men;
    ++a.Damage;
    a.LossCount = rules::SaturatingAdd(a.LossCount, 1);
    gLoc[unit].Hidden = 0;
    if (a.TransitMode != 1) ChooseUnitSprites(unit);
    MoveBattleCursorTo(gLoc[unit].X, gLoc[unit].Y);
    ClearBattleMessages();
    Say(300, 24, "%.15s TAKES 1 CASUALTY FROM FAILED ASSAULT! ", a.Name);
    // Damage already includes the man just lost: a damage of 2 now adds 10 to 14.
    AddSuppression(unit, static_cast<std::int16_t>(Below(5) + 5 * a.Damage));
    WaitMilliseconds(3000);
    WaitMessageDelay();
  }
  // Move kind 7 never falls back from here and goes straight to DisperseOrSurrender.
  if (gClassMoveKind[a.UnitClass] != 7) {
    // Assaults in this file pass mode 1, so being dug in does not hold those attackers in place.
    if (a.DugIn != 0 && mode > 1) return;
    AddShotsFired(unit, kEverySlot, 1, 0);
    const int kind = gClassKind[a.UnitClass];
    const bool foot = kind == 4 || kind == 5;
    // Vehicles and guns do not fall back; with a way back open they simply stay.
    if (!foot && dir != kNoPullBack) return;
    if (foot && dir != kNoPullBack && FallBack(unit, dir, enemy)) return;
  }
  // Reached by move kind 7, by units without a way back, and by foot units whose step back failed.
  DisperseOrSurrender(unit, enemy, 1);
}

// Works as a ladder of early returns: each step either ends the attempt, often with ordinary fire
// or FailAssault, or lets it go on. Only from step 12 does it count as an assault proper. The
// percent value v from AssaultValue decides whether a faltering attacker also fails outright,
// while q, built up from step 16, is the chance to kill.
void ResolveInfantryAssault(std::int16_t attacker, std::int16_t defender, int no_fire) {
  // 1. Refusals.
  if (!rules::IsUnitInUse(attacker) || !rules::IsUnitInUse(defender)) return;
  UnitRec& a = gUnit[attacker];
  UnitRec& d = gUnit[defender];
  if (d.Men == 0 || a.ShotsFired[0] >= 6 || IsUnassailableAir(d.UnitClass)) return;
  const int ax = gLoc[attacker].X, ay = gLoc[attacker].Y;
  const int dx = gLoc[defender].X, dy = gLoc[defender].Y;
  if (ax < 1 || ay < 1 || dx < 1 || dy < 1) return;
  if (gClassKind[a.UnitClass] != 4 && !IsAntiTankTeam(a.UnitClass)) return;
  // 2. A demolition charge is carried onto the target and set off.
  for (int k = 0; k < 4; ++k) {
    const WeaponCacheRec* w = rules::SlotWeapon(a, k);
    // This search includes slot 0 and comes before the movement check, so a charge needs no free
    // movement points here. The attacker is moved first so that the charge goes off on the
    // target's hex.
    if (w != nullptr && w->WeaponClass == 25 && a.WeaponKnockedOut[k] == 0 &&
        a.Ammo[k][kAmmoHe] > 0) {
      MoveMapObject(attacker, dx, dy);
      DemolitionAttack(attacker);
      return;
    }
  }
  // 3-4. Movement points.
  if (a.Speed - a.MovePointsUsed < 2) {
    if (IsHumanSide(a.Side)) {
      MoveBattleCursorTo(ax, ay);
      ClearBattleMessages();
      Say(16, 12, "%.15s has insufficient MP to assault!", a.Name);
      WaitMessageDelay();
    }
    if (no_fire == 0) {
      FireNormally(attacker);
      gComputerHooks.call_artillery_on_hex(ax, ay, 33, a.Side);
    }
    return;
  }
  // The points are spent before the nerve checks, so an assault that is called off still costs
  // them.
  a.MovePointsUsed = rules::SaturatingAdd(a.MovePointsUsed, 2);
  gComputerHooks.call_artillery_on_hex(ax, ay, 33, a.Side);
  // 5. The target's armour.
  int top = d.Armour[kTop][kAmmoAp];
  // The HEAT value of the hull side is preferred, with the AP value used when it is 0.
  int side = d.Armour[kHullSide][kAmmoHeat] != 0 ? d.Armour[kHullSide][kAmmoHeat]
                                                 : d.Armour[kHullSide][kAmmoAp];
  // A bare hull rear or turret rear gives one chance in five that the attackers find a way in. A
  // top of 0 then stands for an open target in all later steps.
  if ((d.Armour[kHullRear][kAmmoAp] == 0 || d.Armour[kTurretRear][kAmmoAp] == 0) && top != 0 &&
      FromOne(5) == 1) {
    top = 0;
  }
  // Side armour 50 counts as 40 against an open target.
  if (top == 0) side = Scale(side, 8, 10);
  // 6-7.
  const Means m = FindMeans(a, d, side, top);
  const int v = AssaultValue(attacker, defender, m, top);
  // Read once here, so a later change of the Hidden flag does not alter the bonuses of this
  // assault.
  const bool hidden = gLoc[attacker].Hidden == 1;
  const bool command = IsCommandOrCrew(a.UnitClass);
  // 8.
  if (!IsAntiTankTeam(a.UnitClass)) {
    if (command) {
      // About five in a hundred command or crew units go on; one with more damage than men must
      // also roll no higher than its men.
      const bool bold = FromOne(100) <= 5 && !(a.Damage > a.Men && FromOne(16) > a.Men);
      if (!bold) {
        AddSuppression(attacker, static_cast<std::int16_t>(Below(10) + 2 * a.Damage + 10));
        MaybeReveal(attacker, 4);
        gMoveInterrupted = 1;
        if (FromOne(100) > v) FailAssault(attacker, 1, defender);
        return;
      }
    } else if (!m.armed || !m.able) {
      if (Below(100) > v) {
        MaybeReveal(attacker, 4);
        FailAssault(attacker, 1, defender);
      }
      return;
    }
  }
  // 9. Soft targets and shaken attackers are simply fired on.
  if (a.Suppression > 9 || a.Status != kStatusReady || a.UnitClass == kCrewClass ||
      d.Armour[kHullSide][kAmmoAp] == 0) {
    if (no_fire == 0) FireNormally(attacker);
    return;
  }
  // 10.
  if (IsAntiTankTeam(a.UnitClass) && no_fire == 0 && Below(100) > 50) {
    // Anti-tank teams take this way on rolls 51 to 99, a little under half the time.
    FireNormally(attacker);
    if (Below(a.Morale) < a.Suppression) {
      AddSuppression(attacker, static_cast<std::int16_t>(Below(4) + 4));
      MaybeReveal(attacker, 4);
      gMoveInterrupted = 1;
    }
    return;
  }
  // 11.
  if (IsOneOf(a.UnitClass, {54, 63, 229, 243})) {
    if (no_fire == 0) {
      if (FromOne(100) > v) {
        FailAssault(attacker, 1, defender);
      } else {
        FireNormally(attacker);
      }
    }
    if (Below(a.Morale) < 10 * a.Suppression) {
      AddSuppression(attacker, static_cast<std::int16_t>(Below(10) + 10));
      MaybeReveal(attacker, 4);
      gMoveInterrupted = 1;
      if (FromOne(100) > v) FailAssault(attacker, 1, defender);
    }
    return;
  }
  // 12. The assault proper.
  gActionFlag = 1;
  // With morale 70 and suppression 5, a Ready target seen by an attacker in the open stops it on
  // 50 of 70 rolls; a hidden attacker is stopped on 20. An open top skips the test.
  const int nerve = d.Status != kStatusReady || hidden ? 4 : 10;
  if (top != 0 && Below(a.Morale) < nerve * a.Suppression) {
    AddSuppression(attacker, static_cast<std::int16_t>(Below(10) + 10));
    MaybeReveal(attacker, 4);
    if (FromOne(100) > v) FailAssault(attacker, 1, defender);
    gMoveInterrupted = 1;
    return;
  }
  // 13.
  a.HexesMovedLastTurn = 1;
  gMoveInterrupted = 1;
  MoveBattleCursorTo(ax, ay);
  const bool same_hex = ax == dx && ay == dy;
  // 14. Passengers.
  if (d.FirstPassenger >= 0 && rules::HexFlagsAt(dx, dy) != hex_flag::kWater) {
    // Eight men with damage 2 count as 6; with HeKill 4 that is 24, and 72 when hidden in the
    // target's hex. An empty slot 0 gives 0.
    int p = a.Men;
    if (a.Men > a.Damage) p = Scale(p, 3, 4);
    const WeaponCacheRec* first = rules::SlotWeapon(a, 0);
    p *= first != nullptr ? first->HeKill : 0;
    if (hidden && same_hex) p *= 3;
    if (a.Men <= a.Damage || command) p = Scale(p, 4, 10);
    if (PassengersBeatOff(attacker, defender, p)) return;
  }
  // 15.
  ClearBattleMessages();
  Say(12, 4, "%.15s ASSAULTING\n", a.Name);
  Say(12, 14, "%.15s ", d.Name);
  // 16. The kill chance and the weapon.
  int q = a.Men;
  if (a.Nation == 5) q = Scale(q, 11, 10);
  if (a.Men > a.Damage) q = Scale(q, 3, 4);
  int chosen = -1, chosen_kind = kAmmoHe, warhead = 2;
  for (int k = 1; k < 4; ++k) {
    const WeaponCacheRec* w = rules::SlotWeapon(a, k);
    if (w == nullptr) continue;
    int kind = kAmmoHe;
    if (w->ApPen > 0 && a.Ammo[k][kAmmoAp] > 0) {
      kind = kAmmoAp;
    } else if (w->HeatPen > 0 && a.Ammo[k][kAmmoHeat] > 0) {
      kind = kAmmoHeat;
    }
    const auto slot = static_cast<std::int16_t>(k);
    if (GetSlotAmmo(attacker, slot, static_cast<std::int16_t>(kind)) <= 0) continue;
    // HEAT penetration 30 against side 20 with eight men scores 18. That becomes the new bar, so a
    // later slot wins on a tie. Class 8 weapons cancel the side armour.
    const int score = w->HeatPen + (w->WeaponClass == 8 ? side : 0) - side + a.Men;
    if (score >= q && (w->Range < 2 || kind != kAmmoHe)) {
      chosen = k;
      chosen_kind = kind;
      q = score;
      warhead = w->WarheadSize;
    }
  }
  if (chosen >= 0) {
    Say(12, 24, "with %.15s", rules::SlotWeapon(a, chosen)->Name);
    WaitMessageDelay();
  } else {
    // Bare hands cost a third here and another third in step 17, which nation 5 is spared.
    q = Scale(q, 66, 100);
  }
  // 17.
  q = chosen >= 0 || a.Nation == 5 ? q * a.Experience : Scale(q * a.Experience, 66, 100);
  if (same_hex || a.HexesMoved == 0) q = Scale(q, 3, 2);
  if (hidden) q *= 2;
  if (a.Damage > a.Men / 2 || (a.Men < 3 && !IsOneOf(a.UnitClass, {2, 142, 146, 244}))) {
    q = Scale(q, 3, 4);
  }
  if (d.Status != kStatusReady || d.DugIn != 0) q *= 2;
  if (top == 0) q *= 2;
  if (top == 0 && d.Status != kStatusReady) q *= 2;
  if (Below(100) > a.Experience) q /= 2;
  // 18. Movement.
  if (a.MovePointsUsed > 0 || a.HexesMoved > 0) {
    if (a.MovePointsUsed == 1 || a.HexesMoved == 1) {
      q = Scale(q, 3, 4);
    } else if (a.MovePointsUsed == 2 || a.HexesMoved == 2) {
      q /= 2;
    } else {
      q = Scale(q, 33, 100);
    }
  }
  if (d.MovePointsUsed > 0 || d.HexesMoved > 0) q = Scale(q, 3, 4);
  a.MovePointsUsed = rules::SaturatingAdd(a.MovePointsUsed, 1);
  // A target that moved 10 hexes leaves 20/30 of the chance.
  q = q * 20 / (d.HexesMoved + 20);
  // 19.
  if (chosen >= 0) {
    if (gFreeAmmoMode == 0) {
      SpendRound(attacker, static_cast<std::int16_t>(chosen),
                 static_cast<std::int16_t>(chosen_kind));
    }
    ApplyExplosionToHex(dx, dy, a.WeaponCacheIndex[chosen], 1);
  }
  AddSuppression(defender, static_cast<std::int16_t>(Below(10) + 5));
  // 20.
  q /= 70;
  // The chance is now a percentage: 945 / 70 = 13, under the cap of 90 - 60 = 30 for side 20. The
  // floors must follow the cap, because side armour above 28 pushes the cap below 5.
  q = std::min(q, 90 - 3 * side);
  q = std::max(q, 5);
  if (top == 0) q = std::max(q, 20);
  if (hidden || d.Status != kStatusReady) q = std::max(q, 17);
  const int picture = warhead < 5 ? 1513 : (warhead < 8 ? 1548 : 1526);
  AddShotsFired(attacker, kEverySlot, 1, 1);
  // Ten is already more than the 9 that step 9 allows for an assault.
  AddSuppression(attacker, 10);
  // 21.
  const int r = Below(100);
  if (r < q || (r < 2 * q && d.UnitClass != 0 && d.Speed == 0)) {
    AnimateShot(ax, ay, dx, dy, 1, picture, -1);
    if (d.UnitClass == 42) {
      RemoveMapObject(defender);
    } else {
      PlaceUnitMarker(defender, 1467, 3);
    }
    Say(280, 14, " %.15s DESTROYED *****\n", d.Name);
    MoveBattleCursorTo(dx, dy);
    PlayBattleSound(4);
    WaitMessageDelay();
    // The crew gets its chance to leave before the vehicle is destroyed.
    RollBailOut(defender, 50);
    DestroyUnit(defender, attacker);
  } else if (r < 2 * q && !IsOneOf(d.UnitClass, {0, 42, 134}) && d.Speed > 0 && d.IsAircraft == 0) {
    AnimateShot(ax, ay, dx, dy, 1, picture, -1);
    Say(280, 14, "%.15s IMMOBILISED >>>>>\n", d.Name);
    MaybeReveal(attacker, 3);
    gMoveInterrupted = 1;
    PlaceUnitMarker(defender, 1483, 1);
    MoveBattleCursorTo(dx, dy);
    d.SwimSpeed = 0;
    // With speed 0, a later assault destroys this target on the wider range.
    d.Speed = 0;
    ++d.Damage;
    d.Status = kStatusPinned;
    AddSuppression(defender, static_cast<std::int16_t>(Below(10) + 5));
    WaitMessageDelay();
  } else {
    AnimateShot(ax, ay, dx, dy, 0, picture, -1);
    MaybeReveal(attacker, 4);
    if (Below(100) > a.Experience) {
      AddSuppression(attacker, static_cast<std::int16_t>(Below(10) + 5));
    }
    gMoveInterrupted = 1;
    ShowBattleMessage(280, 14, "Assault Fails\n");
    WaitMessageDelay();
    // The 6 equals the ShotsFired limit that step 1 refuses at.
    AddShotsFired(attacker, kEverySlot, 6, 0);
  }
}

// Sides are not compared, so friend and foe suffer alike; only the source is spared, and it is
// passed on as the one who caused the hits.
void ApplyBlastNearHex(int x, int y, std::int16_t source) {
  if (gShowBlastCircle != 0) {
    DrawBattleHexCircle(x, y, 3, BlastCircleColour());
    WaitMilliseconds(1000);
  }
  // The mark over a unit next to the blast that the player can see.
  auto mark = [](int unit, int d) {
    if (d == 1 && gShowBlastCircle != 0 && gLoc[unit].Hidden == 0) {
      DrawBattleHexCircle(gLoc[unit].X, gLoc[unit].Y, 0, 14);
    }
  };
  for (int i = 0; i < std::min<int>(gUnitCount, kMaxUnits); ++i) {
    if (i == source) continue;
    UnitRec& u = gUnit[i];
    // The minimum of 1 treats the blast hex itself as adjacent and keeps the divisions by d below
    // valid.
    int d = std::max(1, HexDistance(gLoc[i].X, gLoc[i].Y, x, y));
    if (IsFixedWing(u.UnitClass)) d = 99;
    // Power is 4 at distance 1, 1 at distance 2 and 0 at distance 3.
    int power = 3 - d;
    if (d < 2) power += 2;
    if (u.InPlay == 0 || d > 3 || u.Status >= kStatusAbandoned) continue;
    const auto unit = static_cast<std::int16_t>(i);
    if (IsInfantryOrGunTarget(unit) != 0) {
      if (Below(99) > 33) {
        AddSuppression(unit, static_cast<std::int16_t>(power));
        mark(i, d);
        // The hits thin out with distance: 96 and 48 next to the blast, 32 and 16 at three hexes.
        ResolveHitOnMen(unit, 96 / d, 48 / d, 0, source);
      }
    } else if (Below(99) > 66) {
      AddSuppression(unit, static_cast<std::int16_t>(power / 2));
      mark(i, d);
      // Hard targets are hit about half as often as soft ones, but with the same figures at any
      // distance up to 3.
      ResolveVehicleHit(unit, 198, 99, 0, source, -1);
    }
  }
}
