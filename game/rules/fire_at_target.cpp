// One fire order of one unit at its current target: the opening checks and refusals, the weapon
// pre-scan, facing, the range gate and the loop over the four weapon slots.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "game/data/class_tables.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/random.hpp"
#include "game/data/turn_recorder.hpp"
#include "game/data/undo_move.hpp"
#include "game/rules/artillery_missions.hpp"
#include "game/rules/blasts.hpp"
#include "game/rules/close_assault.hpp"
#include "game/rules/computer_services.hpp"
#include "game/rules/fire_reactions.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/shot_display.hpp"
#include "game/rules/shots_left.hpp"
#include "game/rules/spotting.hpp"
#include "game/rules/weapon_choice.hpp"
#include "game/shell/battle_messages.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/message_pauses.hpp"
#include "game/shell/waits.hpp"

// Cleared by OpenOrder for each order and raised in ResolveHitOnMen when the target pulls back or
// hits the deck. Once it is set, FireSlots stops an order against a unit but lets fire at a hex go
// on.
std::uint8_t gFireInterrupted = 0;
std::uint8_t gMoveInterrupted = 0;
std::uint8_t gRoundTaken = 0;
// 0 lets every slot fire; otherwise the number of the one slot allowed, counted from 1, so 1 means
// slot 0.
std::uint8_t gSingleWeapon = 0;
// Changes only how RangeLine prints a range: 0 yards, 1 metres, anything else hexes. Ranges in the
// rules stay in hexes.
std::int16_t gRangeUnits = 0;

namespace {

using rules::IsOneOf;

constexpr int kDemolitionClass = 134;
constexpr int kExplosives = 25;

bool IsAirFirer(int cls) {
  return IsOneOf(cls, {44, 62, 214, 215, 223, 253});
}
bool IsFastJet(int cls) {
  return IsOneOf(cls, {44, 214, 223});
}
bool IsAircraftTarget(int cls) {
  return IsOneOf(cls, {44, 47, 50, 60, 61, 62, 214, 215, 223, 253});
}
bool NeverTurnsHull(int cls) {
  return IsOneOf(cls, {0, 44, 62, 214, 215, 223, 253});
}
bool IsAircraftOrHelicopter(int cls) {
  return IsOneOf(cls, {44, 47, 50, 53, 60, 61, 62, 203, 204, 205, 214, 215, 221, 222, 223, 253});
}
bool IsHelicopter(int cls) {
  return IsOneOf(cls, {53, 203, 204, 205, 221, 222});
}
bool IsGuidedMissile(int wc) {
  return IsOneOf(wc, {13, 20, 21, 27});
}
bool InRange(int v, int lo, int hi) {
  return v >= lo && v <= hi;
}
// OpenOrder refuses target code 1003 for these classes beyond one hex.
bool IsFootSmokeClass(int c) {
  return InRange(c, 1, 4) || c == 20 || c == 29 || c == 40 || c == 45 || InRange(c, 49, 51) ||
         c == 54 || c == 55 || c == 58 || InRange(c, 63, 65) || InRange(c, 67, 101) ||
         InRange(c, 110, 119) || InRange(c, 140, 147) || c == 149 || c == 150 ||
         InRange(c, 160, 166) || InRange(c, 168, 172) || c == 174 || InRange(c, 176, 179) ||
         InRange(c, 185, 195) || c == 206 || c == 207 || c == 212 || c == 213 || c == 218 ||
         InRange(c, 224, 235) || InRange(c, 240, 244) || InRange(c, 246, 250) || c == 254;
}

// True also guarantees that SlotWeapon is not null, so callers dereference it without a test of
// their own.
bool SlotReady(const UnitRec& u, int slot) {
  return rules::SlotWeapon(u, slot) != nullptr && u.WeaponActive[slot] != 0 &&
         u.WeaponKnockedOut[slot] == 0;
}

// A hex counts as 50 yards or metres, so range 12 prints as 600.
std::string RangeLine(int range) {
  char text[64];
  if (gRangeUnits == 0) {
    std::snprintf(text, sizeof text, "range %u yards\n\n", static_cast<unsigned>(range * 50));
  } else if (gRangeUnits == 1) {
    std::snprintf(text, sizeof text, "range %u metres\n\n", static_cast<unsigned>(range * 50));
  } else {
    std::snprintf(text, sizeof text, "range %u hexes\n\n", static_cast<unsigned>(range));
  }
  return text;
}

// strnlen stops at 15 characters, so a name that fills its field without a terminating zero is not
// read past that point.
std::string Name15(const char* name) {
  return std::string(name, strnlen(name, 15));
}

// The turret (and, when it has none, the hull) turns toward the bearing.
void FaceHex(UnitRec& u, int unit, int sector, int bearing, bool turn_turret, bool turn_hull) {
  // The sector and the bearing of a part are written together. Drawing data in gLoc and the angle
  // used by the arc checks would otherwise disagree.
  if (turn_turret) {
    gLoc[unit].Overlay = static_cast<std::int16_t>(sector);
    u.TurretFacing = static_cast<std::int16_t>(bearing);
  }
  if (turn_hull) {
    gLoc[unit].Heading = static_cast<std::int16_t>(sector);
    u.Facing = static_cast<std::int16_t>(bearing);
  }
}

// At range 0 or 1 a turreted unit counts as having no turret, so its hull may turn as well.
bool IsTurreted(const UnitRec& u, int unit, int range) {
  return gClassHasTurret[u.UnitClass] != 0 && range >= 2 && gLoc[unit].SecondSprite >= 0;
}

// The working state of one order. OpenOrder and PreScan fill it and FireSlots reads it, but range
// is not fixed: OpenOrder works it out more than once, and SlotMayFire can raise it between slots.
struct Order {
  int unit = 0;
  int target = -1;
  int range = 0;
  int reach = 0;
  bool hex = false;
  // These two flags cover only slots that have shots and whose range limits include the target:
  // he_slot means Ammo[s][0] is not empty, ap_slot that one of the other three kinds is not.
  bool he_slot = false;
  bool ap_slot = false;
  // Set when AP rounds may be used at a target that is not a vehicle. It lifts the refusal in
  // OpenOrder and the slot limit in SlotMayFire for lack of HE.
  bool ap_at_men = false;
  bool ap_at_vehicle = false;
  int slot_shots[4] = {};
  int slot_max[4] = {};
  int slot_min[4] = {};
  int tx = 0, ty = 0;
  bool fired = false;  // a weapon fired in this order
};

// The weapon pre-scan: shots, reach and the kinds of rounds of the slots that may fire.
int PreScan(Order& o, int shots_arg) {
  const UnitRec& u = gUnit[o.unit];
  int total = 0;
  for (int s = 0; s < 4; ++s) {
    if (!SlotReady(u, s)) continue;
    const WeaponCacheRec& w = *rules::SlotWeapon(u, s);
    // A range above 199 is raised to 1000, so distance hardly limits such a weapon.
    const int max = w.Range > 199 ? 1000 : w.Range;
    int min = IsOneOf(w.WeaponClass, {12, 13, 20, 21, 27}) ? w.SabotRange : 0;
    if (gAttackRunMode != 0) min = 0;
    // An argument of -1 asks for the count to be worked out for each slot; any other value is used
    // for all of them.
    int shots = shots_arg != -1 ? shots_arg
                                : ComputeShotsLeft(static_cast<std::int16_t>(o.unit),
                                                   static_cast<std::int16_t>(s), 0);
    // Stored before the overrides below, which serve only the range and ammunition test.
    // SlotMayFire can therefore still tell that a slot has run out of shots against a unit.
    o.slot_shots[s] = shots;
    o.slot_max[s] = max;
    o.slot_min[s] = min;
    total += shots;
    if (u.OffMap != 0 || IsAirFirer(u.UnitClass)) shots = 9;
    if (u.Target == 1001 || u.Target == 1002) shots = 6;
    if (shots > 0 && min <= o.range && o.range <= max) {
      if (u.Ammo[s][0] > 0) o.he_slot = true;
      if (u.Ammo[s][1] > 0 || u.Ammo[s][2] > 0 || u.Ammo[s][3] > 0) o.ap_slot = true;
      if (max > o.reach) o.reach = max;
    }
  }
  return total;
}

// With no_he_with_ap set, only slots without HE and with rounds of kind 1 or 3 are tried, which
// answers whether AP alone could engage the target.
bool AnySlotPasses(const Order& o, bool no_he_with_ap) {
  const UnitRec& u = gUnit[o.unit];
  for (int s = 0; s < 4; ++s) {
    if (!SlotReady(u, s)) continue;
    if (no_he_with_ap && (u.Ammo[s][0] != 0 || (u.Ammo[s][1] == 0 && u.Ammo[s][3] == 0))) continue;
    if (CanWeaponFireAt(static_cast<std::int16_t>(o.unit), static_cast<std::int16_t>(o.target),
                        static_cast<std::int16_t>(s)) != 0) {
      return true;
    }
  }
  return false;
}

// The ammunition check; false refuses the order (177).
bool AmmunitionAllows(Order& o) {
  const UnitRec& u = gUnit[o.unit];
  const int t = o.target;
  const bool men = IsInfantryOrGunTarget(static_cast<std::int16_t>(t)) != 0;
  const bool smoke = u.SmokeRounds > 0;
  const bool unit_target = t >= 0 && t < 1000;
  const bool vehicle = unit_target && gUnit[t].IsVehicle != 0;
  // The usual case: some slot in range has rounds, 1002 also has smoke, 1006 has AP and a unit of
  // men has HE. Orders that fail here get the narrower rules below.
  if ((o.he_slot || o.ap_slot) && (smoke || t != 1002) && (o.ap_slot || t != 1006) &&
      (o.he_slot || !men || t > 1000)) {
    if (men && unit_target && !vehicle && o.ap_slot) o.ap_at_men = AnySlotPasses(o, true);
    return true;
  }
  // Smoke orders need no slot with HE or AP in range, only smoke rounds.
  if ((smoke && (t == 1003 || t == 1002)) || (o.he_slot && t == 1001)) return true;
  // A vehicle that counts as a target for men may be fired at with AP alone, except aircraft.
  if (men && !o.he_slot && vehicle && o.ap_slot) {
    if (IsAircraftTarget(gUnit[t].UnitClass)) return false;
    o.ap_at_vehicle = true;
    return true;
  }
  // Allowed even if no slot passes. Against a unit of men, ap_at_men then stays false and
  // OpenOrder refuses the order with 105.
  if (!vehicle && o.ap_slot) {
    if (AnySlotPasses(o, false)) o.ap_at_men = true;
    return true;
  }
  return false;
}

// FireSlots calls this only while nothing has fired, so the message area is cleared and the lines
// are shown once in an order.
void PrintFiringLines(const Order& o, const WeaponCacheRec& w, bool at_unit, bool vehicle_route) {
  const UnitRec& u = gUnit[o.unit];
  ClearBattleMessages();
  std::string line = Name15(u.Name) + " firing";
  if (at_unit) line += " at " + Name15(gUnit[o.target].Name);
  ShowBattleMessage(18, 4, line);
  if (gAttackRunMode != 0 && !(vehicle_route && w.WeaponClass == 27)) {
    ShowBattleMessage(18, 24, "STANDOFF ATTACK : " + Name15(w.Name));
    return;
  }
  if (o.target == 1001 || o.target == 1002) {
    ShowBattleMessage(18, 14, "indirect fire\n\n");
  } else {
    ShowBattleMessage(18, 14, RangeLine(o.range));
  }
  if (at_unit) WaitShortMessagePause();
}

// The limits of one slot; false when the slot does not fire. *end receives a code that ends the
// order (0 none).
bool SlotMayFire(Order& o, int s, const WeaponCacheRec& w, int& code, int& end) {
  // A false result with end still 0 skips just this slot. Some limits also leave a code, which
  // stands as the order's result if no later slot replaces it.
  const UnitRec& u = gUnit[o.unit];
  const bool unit_target = o.target >= 0 && o.target < 1000;
  const int kind = gClassKind[u.UnitClass];
  const bool foot = kind == 4;
  // Class 0 has its move kind fixed at 3 instead of read from the table, here as in OpenOrder.
  const int move_kind =
      unit_target ? (gUnit[o.target].UnitClass == 0 ? 3 : gClassMoveKind[gUnit[o.target].UnitClass])
                  : -1;
  const int wc = w.WeaponClass;
  if (move_kind == 7 && foot && !IsOneOf(wc, {1, 4, 12, 13, 20, 21, 27})) return false;
  if (move_kind == 7 && !foot && (wc == 8 || wc == 9)) {
    end = 113;
    return false;
  }
  // A fast jet is hard to follow: a weapon that is not made for it holds fire, and the jet counts
  // one hex farther for the slots after it.
  if (unit_target && IsOneOf(gUnit[o.target].UnitClass, {44, 223}) && !foot &&
      !IsOneOf(wc, {4, 12, 19})) {
    ++o.range;
    return false;
  }
  if (IsAirFirer(u.UnitClass) && w.Range < 2) {
    // In codes built this way the tens give the limit and the last digit the slot: slot 2 gives
    // 82, which FireAtTarget returns as 83.
    code = s + 80;
    return false;
  }
  if (foot && o.target == 1003 && s > 0) {
    end = 116;
    return false;
  }
  if (o.hex && s > 0 && w.WarheadSize == 0 && u.IndirectFire == 0) return false;
  if (o.target < 0 || (unit_target && o.slot_shots[s] <= 0)) {
    code = o.slot_shots[s] <= 0 ? s + 10 : s + 90;
    return false;
  }
  // A class 12 weapon without HEAT penetration can be used only against aircraft and helicopters.
  if (wc == 12 && w.HeatPen == 0 &&
      !(unit_target && IsAircraftOrHelicopter(gUnit[o.target].UnitClass))) {
    return false;
  }
  if (gSingleWeapon != 0 && gSingleWeapon != s + 1) return false;
  if (wc == 16 && (!unit_target || gUnit[o.target].FireControl < 100)) return false;
  if (IsGuidedMissile(wc) && gLaunchSignature != 0) return false;
  // Against a soft target of move kind 0 a slot without HE holds fire, unless that one weapon was
  // chosen or AP was allowed at men.
  if (unit_target && move_kind == 0 && gSingleWeapon == 0 && u.Ammo[s][0] == 0 &&
      gUnit[o.target].HardTarget == 0 && !o.ap_at_men) {
    return false;
  }
  if (gAttackRunMode != 0 && !(IsOneOf(wc, {16, 17, 27}) || (wc == 12 && w.Range >= 100))) {
    code = s + 70;
    return false;
  }
  return true;
}

bool IsSniperClass(int c) {
  return IsOneOf(c, {45, 143, 147, 164, 235, 242, 249});
}

void SmokeAt(int unit, int amount) {
  AddSmokeToHex(gLoc[unit].X, gLoc[unit].Y, amount);
}
void CallFireOn(int unit, int value) {
  gComputerHooks.call_artillery_on_hex(gLoc[unit].X, gLoc[unit].Y, value, gUnit[unit].Side);
}

// A long missile flight: the firer is seen again while the missile flies.
void MissileFlight(const Order& o, int wait_ms) {
  // The random part gives 10 to 19, so the firer is never exposed at range 10 or less and always
  // from range 20.
  if (RandomBelow(10) + 10 < o.range) {
    // Up only while spotting is updated. If it stayed set, SlotMayFire would refuse every later
    // guided missile.
    gLaunchSignature = 1;
    UpdateSpotting(static_cast<std::int16_t>(o.unit), 2, 0);
    gLaunchSignature = 0;
    ClearBattleMessages();
    WaitMilliseconds(500);
    gRoundTaken = 0;
    MoveBattleCursorTo(gLoc[o.target].X, gLoc[o.target].Y);
    // Read after the spotting update, so artillery is called on the firer only if it is not hidden
    // at that point.
    if (gLoc[o.unit].Hidden == 0) CallFireOn(o.unit, 50);
  } else {
    WaitMilliseconds(wait_ms);
  }
}

// The launch of a SAM or guided missile: the launch line, smoke at the firer and the enemy's
// attention.
void LaunchEffects(const Order& o, const WeaponCacheRec& w, bool first) {
  const int wc = w.WeaponClass;
  // The first launch of an order follows the firing lines at once; later ones show their line
  // first and wait for the message delay before the smoke.
  if (wc == 12) {
    if (first) {
      SmokeAt(o.unit, 15);
      CallFireOn(o.unit, 20);
      ShowBattleMessage(18, 24, "SAM LAUNCH : " + Name15(w.Name));
      WaitMilliseconds(500);
      ClearBattleMessages();
    } else {
      ShowBattleMessage(18, 24, "SAM LAUNCH : " + Name15(w.Name));
      WaitMilliseconds(1000);
      WaitMessageDelay();
      SmokeAt(o.unit, 10);
      ClearBattleMessages();
      SmokeAt(o.unit, 20);
      MoveBattleCursorTo(gLoc[o.target].X, gLoc[o.target].Y);
    }
    return;
  }
  if (!IsGuidedMissile(wc)) return;
  const std::string line =
      (wc == 20 ? "TOP ATTACK ATGM LAUNCH : " : "ATGM LAUNCH : ") + Name15(w.Name);
  if (first) {
    CallFireOn(o.unit, 20);
    ShowBattleMessage(18, 24, line);
    WaitMilliseconds(1000);
    if (RandomBelow(99) >= 50) SmokeAt(o.unit, 10);
    if (wc == 27) {
      SmokeAt(o.unit, 15);
      CallFireOn(o.unit, 75);
    }
    MissileFlight(o, 500);
  } else {
    ShowBattleMessage(18, 24, line);
    WaitMilliseconds(1000);
    WaitMessageDelay();
    SmokeAt(o.unit, 10);
    CallFireOn(o.unit, 10);
    if (wc == 27) {
      SmokeAt(o.unit, 15);
      CallFireOn(o.unit, 75);
    }
    MissileFlight(o, 1000);
  }
}

// A launch may give a hidden firer away.
void MaybeBetrayFirer(const Order& o, const WeaponCacheRec& w) {
  const int wc = w.WeaponClass;
  const bool unit_target = o.target >= 0 && o.target < 1000;
  bool seen = false;
  if (wc == 12) {
    seen = RandomBelow(99) > (o.range < 21 ? 65 : 70);
  } else if (IsGuidedMissile(wc)) {
    // The roll must beat 60 under range 10 and 70 from there on, so a close launch is noticed more
    // often. A name with "dragon" in it gets a second chance to be seen.
    seen = RandomBelow(99) > (o.range < 10 ? 60 : 70);
    if (NameContains(w.Name, "dragon") && RandomBelow(99) > 60) seen = true;
  } else if (IsOneOf(wc, {8, 9, 18})) {
    seen = unit_target && RandomBelow(99) > 10;
  } else if (unit_target && w.WarheadSize > 2 && o.range < w.WarheadSize * 4 + 21) {
    // A warhead of 5 gives the firer away 5 times in 30, and only at ranges below 5 * 4 + 21 = 41.
    seen = RandomBelow(30) < w.WarheadSize;
  }
  if (seen) gLoc[o.unit].Hidden = 0;
}

// A sniper's shot at a demolition charge may set it off.
void ShootAtCharge(const Order& o, const WeaponCacheRec& w) {
  // HE penetration 3 gives a 50 percent chance, and from 8 on the charge always goes off.
  const int chance = w.HePen > 0 ? w.HePen * 10 + 20 : 20;
  if (RandomBelow(100) < chance) {
    ShowBattleMessage(18, 24, "Demolition Destroyed");
    WaitMilliseconds(1000);
    DemolitionAttack(static_cast<std::int16_t>(o.target));
  } else {
    ShowBattleMessage(18, 24, "Demolition Hit - No effect");
    WaitMilliseconds(1000);
  }
}

}  // namespace

// Ignores case and compares only the first 63 characters of each string. A null argument gives
// false, while an empty part is found in any text.
bool NameContains(const char* text, const char* part) {
  if (text == nullptr || part == nullptr) return false;
  char a[64] = {};
  char b[64] = {};
  // The bound leaves the last byte zero, so strstr always meets a terminator. The cast to unsigned
  // char is needed because tolower is undefined for negative values other than EOF.
  for (std::size_t i = 0; i + 1 < sizeof a && text[i] != 0; ++i) {
    a[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
  }
  for (std::size_t i = 0; i + 1 < sizeof b && part[i] != 0; ++i) {
    b[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(part[i])));
  }
  return std::strstr(a, b) != nullptr;
}

namespace {

// The order up to the per-slot loop; a code above 0 ends it.
int OpenOrder(Order& o, int shots_arg) {
  // Runs the checks in an order that later steps rely on: the target is validated before its
  // record is used, the range is known before PreScan, and PreScan has set the ammunition flags
  // before AmmunitionAllows reads them. Facing changes only after the ammunition checks. Many
  // refusals also clear u.Target, so the unit does not keep an order it cannot carry out.
  UnitRec& u = gUnit[o.unit];
  const int t = u.Target;
  // A copy, so a refusal that clears u.Target leaves the order's own target unchanged.
  o.target = t;
  // 1. Demolition units need a radio and a command link.
  if (u.UnitClass == kDemolitionClass) {
    if (u.Radio == 0) {
      gShotFired = 0;
      return 11713;
    }
    if (u.CommandLink == 0) return 11714;
  }
  // 2. Explosives go off as a demolition attack.
  for (int s = 0; s < 4; ++s) {
    if (!SlotReady(u, s) || rules::SlotWeapon(u, s)->WeaponClass != kExplosives) continue;
    if (gAreaFireOrder != 0 || t >= 1001) {
      gShotFired = 0;
      return 11712;
    }
    // A result of 0 means no demolition took place, and the order goes on as ordinary fire.
    if (DemolitionAttack(static_cast<std::int16_t>(o.unit)) != 0) return 99;
  }
  // 3. The drawing of the order goes into the turn's recording, for the other side's replay.
  CheckMemoryPool();
  gShotFired = 0;
  // Switched on here and put back by FireAtTarget, which every return from this function passes
  // through.
  HookRecorderToDrawing(true);
  gFiringUnit = static_cast<std::int16_t>(o.unit);
  gFireInterrupted = 0;
  // 4. (the unit number was checked first)
  if (u.Status >= 2) return 117;
  if (u.ReinforcementTurn != 0) return 997;
  const bool unit_target = t >= 0 && t < 1000;
  // A unit target outside the table or no longer in play is no target at all.
  if (unit_target && (!rules::IsUnitInUse(t) || gUnit[t].InPlay == 0)) {
    u.Target = -1;
    gFiringUnit = -1;
    return 100;
  }
  // 5.
  if (unit_target && IsAircraftTarget(gUnit[t].UnitClass) &&
      gUnit[t].Damage >= gUnit[t].Armour[0][0]) {
    return 101;
  }
  // 6.
  if (unit_target && gUnit[t].Side == u.Side && o.unit == 0) return 102;
  // 7.
  RecordEvent(kRecEventMapObject, o.unit);
  RecordEvent(kRecEventUnit, o.unit);
  if (unit_target) {
    // A first range, enough for PreScan to choose slots and reach. Further down the line of sight
    // range replaces it.
    o.range = GetRangeBetweenUnits(static_cast<std::int16_t>(o.unit), static_cast<std::int16_t>(t));
    RecordEvent(kRecEventMapObject, t);
    RecordEvent(kRecEventUnit, t);
  } else if (t >= 1000) {
    o.tx = u.TargetX;
    o.ty = u.TargetY;
    // The outermost rows and columns of the map cannot be targeted: valid values run from 1 to the
    // size minus 2.
    if (o.tx < 1 || o.tx > gMaxX - 2 || o.ty < 1 || o.ty > gMaxY - 2) return 103;
    o.range = HexDistance(gLoc[o.unit].X, gLoc[o.unit].Y, o.tx, o.ty);
    o.hex = true;
  }
  const int total_shots = PreScan(o, shots_arg);
  if (!AmmunitionAllows(o)) {
    u.Target = -1;
    gFiringUnit = -1;
    return 177;
  }
  // Off-map units and fast jets pass without shots left, as PreScan also overrides the count for
  // them.
  if (total_shots <= 0 && u.OffMap == 0 && unit_target && !IsFastJet(u.UnitClass)) {
    u.Target = -1;
    return 154;
  }
  if (t < 0) {
    u.Target = -1;
    return 100;
  }
  if (u.InPlay == 0) {
    u.Target = -1;
    gShotFired = 0;
    return 156;
  }
  // Past this point the last move can no longer be taken back.
  gUndoMove.Unit = -1;

  if (o.hex) {
    // 1005 is not an accepted code, and a unit with a running mission counter cannot begin another
    // hex order.
    if (!IsOneOf(t, {1001, 1002, 1003, 1004, 1006}) || u.MissionCounter != 0) return 109;
    o.range = HexDistance(gLoc[o.unit].X, gLoc[o.unit].Y, o.tx, o.ty);
    std::uint8_t flags[6] = {};
    const int sector = GetHexDirection(flags, gLoc[o.unit].X, gLoc[o.unit].Y, o.tx, o.ty);
    const int bearing = BearingDegrees(gLoc[o.unit].X, gLoc[o.unit].Y, o.tx, o.ty);
    const bool air = IsAirFirer(u.UnitClass);
    const bool turret = gClassKind[u.UnitClass] != 4 && !air;
    const bool hull = !air && !(u.UnitClass == 0 && gLoc[o.unit].SecondSprite < 0) &&
                      !IsTurreted(u, o.unit, o.range) &&
                      (gClassKind[u.UnitClass] == 3 || u.Speed != 0);
    FaceHex(u, o.unit, sector, bearing, turret, hull);
    if (t == 1003 || t == 1004) u.Spotter = static_cast<std::int16_t>(o.unit);
    if (t == 1003 && IsFootSmokeClass(u.UnitClass) && o.range > 1) return 109;
    // Indirect fire beyond reach is not refused but treated as fire at full reach: with range 55
    // and reach 40 it continues at 40 and passes the range gate below.
    if ((t == 1001 || t == 1002) && o.range > o.reach) o.range = o.reach;
  } else {
    const UnitRec& tu = gUnit[t];
    const int move_kind = tu.UnitClass == 0 ? 3 : gClassMoveKind[tu.UnitClass];
    if (IsInfantryOrGunTarget(static_cast<std::int16_t>(t)) != 0 && !o.he_slot) {
      // Even when AP at men is allowed, the target's class kind must be 3, 4 or 5.
      if (o.ap_at_men && tu.IsVehicle == 0 && o.ap_slot) {
        const int k = gClassKind[tu.UnitClass];
        if (k < 3 || k > 5) {
          u.Target = -1;
          gFiringUnit = -1;
          gShotFired = 0;
          return 997;
        }
      } else if (!o.ap_at_vehicle) {
        u.Target = -1;
        gFiringUnit = -1;
        gShotFired = 0;
        return 105;
      }
    }
    o.range = GetLineOfSightRange(static_cast<std::int16_t>(o.unit), static_cast<std::int16_t>(t),
                                  GetVisibilityRange(static_cast<std::int16_t>(o.unit)));
    // Close assault instead of fire.
    const int u_kind = gClassKind[u.UnitClass];
    // The assault needs a unit of kind 4 at range 0 or 1, a target with armour and a move kind of
    // 1 to 3, and morale to spare. With morale 70, suppression and shots used together may be at
    // most 6.
    if (o.range <= 1 && u.ShotsFired[0] < 6 && u_kind == 4 && tu.Armour[3][0] > 0 &&
        u.Morale / 10 > u.Suppression + u.ShotsUsed && move_kind >= 1 && move_kind <= 3 &&
        gSingleWeapon == 0) {
      if (u.Speed - u.MovePointsUsed >= 2) {
        ResolveInfantryAssault(static_cast<std::int16_t>(o.unit), static_cast<std::int16_t>(t), 1);
        return 106;
      }
      // Only the side not run by the computer is told. Either way the order goes on as normal
      // fire.
      if (u.Side != gComputerSide) {
        MoveBattleCursorTo(gLoc[o.unit].X, gLoc[o.unit].Y);
        ClearBattleMessages();
        ShowBattleMessage(16, 12, Name15(u.Name) + " has insufficient MP to assault!");
        WaitMessageDelay();
      }
    }
    std::uint8_t flags[6] = {};
    const int sector = GetHexDirection(flags, gLoc[o.unit].X, gLoc[o.unit].Y, gLoc[t].X, gLoc[t].Y);
    const int bearing = BearingDegrees(gLoc[o.unit].X, gLoc[o.unit].Y, gLoc[t].X, gLoc[t].Y);
    // In the same hex there is no direction to turn to, so facing stays as it is.
    if (o.range > 0) {
      const bool turret = gClassKind[u.UnitClass] != 4 && !IsOneOf(u.UnitClass, {62, 253});
      bool hull = false;
      if (!NeverTurnsHull(u.UnitClass) && (gClassKind[u.UnitClass] == 3 || u.Speed != 0)) {
        const WeaponCacheRec* w0 = rules::SlotWeapon(u, 0);
        const WeaponCacheRec* w3 = rules::WeaponAt(u.WeaponCacheIndex[3]);
        // The hull turns with the shot when the unit has no usable turret and its side is active,
        // when the first weapon is of class 4 or 19, or when no ranging shots are recorded.
        const bool a = (!IsTurreted(u, o.unit, o.range) && gLoc[o.unit].Owner == gActiveSide) ||
                       (w0 != nullptr && (w0->WeaponClass == 4 || w0->WeaponClass == 19)) ||
                       u.RangingShots == 0;
        const bool b = u.WeaponCacheIndex[3] > 0 && w3 != nullptr && w3->WeaponClass > 5;
        bool c = false;
        // The random turn is a last resort at close range against men; the roll is made only when
        // neither firm reason applies.
        if (!a && !b && u.WeaponCacheIndex[3] >= 4 && o.range < 4 &&
            IsInfantryOrGunTarget(static_cast<std::int16_t>(t)) != 0) {
          c = RandomFromOne(4) == 1;
        }
        hull = a || b || c;
      }
      FaceHex(u, o.unit, sector, bearing, turret, hull);
    }
    // The hull may have been left alone just above, for instance at speed 0. Such a unit without a
    // turret cannot bear on the target and is refused.
    if (u.UnitClass == 0 && gLoc[o.unit].SecondSprite < 0 && o.range > 0 &&
        AngleDifference(u.Facing, bearing) > 45) {
      gFiringUnit = -1;
      gShotFired = 0;
      return 108;
    }
  }
  if (gAttackRunMode == 0 && o.range > o.reach) {
    u.Target = -1;
    return IsFastJet(u.UnitClass) ? 193 : 160;
  }
  return 0;
}

// The loop over the weapon slots; the code of the last slot worked or of the end.
int FireSlots(Order& o) {
  // Tries the four slots in turn, each passing the same chain of limits before one of the fire
  // routines is called. Most limits skip to the next slot, while a few end the order. The code
  // returned belongs to the last slot that set one, so a late skip can hide an earlier shot;
  // o.fired is what records that something fired.
  UnitRec& u = gUnit[o.unit];
  const bool unit_target = o.target >= 0 && o.target < 1000;
  int code = 0;
  bool& fired_any = o.fired;
  gShotFired = 0;
  for (int s = 0; s < 4; ++s) {
    const WeaponCacheRec* wp = rules::SlotWeapon(u, s);
    if (wp == nullptr) continue;
    const WeaponCacheRec& w = *wp;
    if (o.hex && w.WarheadSize <= 1 && o.target != 1003 && o.target != 1004) continue;
    if (!SlotReady(u, s)) continue;
    const auto u16 = static_cast<std::int16_t>(o.unit);
    const auto s16 = static_cast<std::int16_t>(s);
    const auto t16 = static_cast<std::int16_t>(o.target);
    if (unit_target && CanSlotEngage(u16, t16, s16) == 0) continue;
    if (CanWeaponFireAt(u16, t16, s16) == 0) continue;
    // Tested before every slot, because a shot from an earlier slot may have made the target pull
    // back or drop.
    if (gFireInterrupted != 0 && !o.hex) return 111;
    gRoundTaken = 0;
    if (IsAirFirer(u.UnitClass) && u.Ammo[s][0] == 0) {
      bool left = false;
      // The order ends only if no later slot could still be used; otherwise just this slot is
      // passed over.
      for (int n = s + 1; n < 4; ++n) left = left || (SlotReady(u, n) && u.Ammo[n][0] > 0);
      if (!left) return 9090;
      continue;
    }
    if (unit_target && gUnit[o.target].UnitClass == 42 && IsGuidedMissile(w.WeaponClass)) {
      bool left = false;
      for (int n = s + 1; n < 4; ++n) {
        left = left || (SlotReady(u, n) && !IsGuidedMissile(rules::SlotWeapon(u, n)->WeaponClass));
      }
      if (!left) return 9091;
      continue;
    }
    int shots = o.slot_shots[s];
    if (IsAirFirer(u.UnitClass)) shots = 9;
    // Smoke orders do not depend on the slot's own count. A rate of fire of 6 gives 4, and 3 or
    // less gives 2.
    if (o.target == 1002 || o.target == 1003) shots = u.RateOfFire > 3 ? u.RateOfFire - 2 : 2;
    if (shots <= 0) continue;
    gShotSound = static_cast<std::int16_t>(ChooseShotSound(o.unit, s, o.target));
    const UnitRec* tu = unit_target ? &gUnit[o.target] : nullptr;
    const bool men = IsInfantryOrGunTarget(t16) != 0;
    bool vehicle_shot = false;
    if (tu != nullptr && (tu->IsVehicle != 0 || tu->UnitClass == 0 || tu->UnitClass == 16 ||
                          (w.WeaponClass == 16 && tu->FireControl > 99))) {
      // A vehicle that also counts as a target for men is fired at as a vehicle only by these
      // weapon classes, unless it is a helicopter.
      vehicle_shot = IsOneOf(w.WeaponClass, {13, 16, 17, 20, 21, 27, 12}) ||
                     IsHelicopter(tu->UnitClass) || !men;
    }
    int end = 0;
    int max = o.slot_max[s];
    int min = o.slot_min[s];
    if (!SlotMayFire(o, s, w, code, end)) {
      if (end != 0) return end;
      continue;
    }
    // Read after SlotMayFire, which may have raised o.range in an earlier pass for a fast jet.
    int range = o.range;
    // An attack run is always worked out at range 50 with no minimum, whatever the true distance.
    if (gAttackRunMode != 0) {
      min = 0;
      range = 50;
    }
    if (max < range || range < min) {
      if (u.WeaponCacheIndex[s] > 0) code = 9;
      continue;
    }
    if (rules::IsMissileWeaponClass(w.WeaponClass) && range < w.SabotRange && gAttackRunMode == 0) {
      code = 12;
      continue;
    }
    // The arcs: a hull weapon, an aircraft's forward weapons and a firer that cannot turn a
    // turret fire only within 45 degrees of the hull's facing, at a unit or at a hex alike.
    {
      const int tx = unit_target ? gLoc[o.target].X : o.tx;
      const int ty = unit_target ? gLoc[o.target].Y : o.ty;
      const int bearing = BearingDegrees(gLoc[o.unit].X, gLoc[o.unit].Y, tx, ty);
      const bool off = AngleDifference(u.Facing, bearing) > 45;
      const bool air = IsAirFirer(u.UnitClass);
      if (s == 3 && !air && u.OffMap == 0 && off) {
        code = 13;
        continue;
      }
      if (air && u.UnitClass != 215 && off && range > 0 && gAttackRunMode == 0) {
        code = 13;
        continue;
      }
      if (!air && gLoc[o.unit].SecondSprite < 0 && u.OffMap == 0 && range > 0 && off) {
        code = 14;
        continue;
      }
    }
    if (IsAirFirer(u.UnitClass) && w.Range > 1 && range <= 1) {
      code = s + 60;
      continue;
    }
    if (o.target == 1002 || o.target == 1003) {
      // Smoke takes the place of normal fire for this slot, so none of the routes below is used.
      FireSmokeMission(u16, s16, static_cast<std::int16_t>(o.tx), static_cast<std::int16_t>(o.ty));
      fired_any = true;
      code = 4;
      continue;
    }
    // After the first shot, weak weapons of a kind 1 unit may hold fire at longer range. With
    // experience 100 at range 8, a roll below 80 skips the slot.
    if (fired_any && w.WarheadSize < 2 && w.HePen + w.ApPen < 1 && gClassKind[u.UnitClass] == 1 &&
        !IsAirFirer(u.UnitClass) && u.UnitClass != 0 && range > 6 &&
        RandomBelow(u.Experience) < range * 10) {
      code = 15;
      continue;
    }
    if (w.WeaponClass == 14 || w.WeaponClass == 15 || o.target == 1006) {
      FireClusterMission(u16, s16, static_cast<std::int16_t>(o.tx),
                         static_cast<std::int16_t>(o.ty));
      fired_any = true;
      code = 15;
      // An aircraft this close ends its order after one such mission instead of going on to its
      // other slots.
      if (IsAirFirer(u.UnitClass) && u.UnitClass != 215 && range <= 1) break;
      continue;
    }
    // A unit without men is no longer worth a shot, except a demolition charge.
    if (!(o.hex || (tu != nullptr && (tu->Men > 0 || tu->UnitClass == kDemolitionClass)))) {
      code = s + 50;
      continue;
    }
    // Hex orders, weapons of class 18 and targets of move kind 5 take the route for men even when
    // the shot counts as one at a vehicle.
    const bool men_route = !vehicle_shot || (tu != nullptr && gClassMoveKind[tu->UnitClass] == 5) ||
                           o.hex || w.WeaponClass == 18;
    if (men_route && o.hex) {
      if (!fired_any) PrintFiringLines(o, w, false, false);
      FireArtilleryMission(u16, s16, static_cast<std::int16_t>(o.tx),
                           static_cast<std::int16_t>(o.ty));
      code = 1;
    } else if (men_route) {
      gMoveInterrupted = 1;
      if (!fired_any) PrintFiringLines(o, w, true, false);
      if (tu->UnitClass == kDemolitionClass && IsSniperClass(u.UnitClass) && w.WeaponClass == 1) {
        ShootAtCharge(o, w);
      } else {
        FireAtMen(u16, s16, t16);
        // The target turns only after the shot has been resolved, so its old facing applies to
        // this shot.
        TurnToFaceAttacker(t16, u16);
      }
      code = 2;
    } else {
      gMoveInterrupted = 1;
      if (!fired_any) {
        PrintFiringLines(o, w, true, true);
        // The launch is shown before the shot is resolved. On an attack run only class 27 gets
        // these effects with the first weapon.
        if (gAttackRunMode == 0 || w.WeaponClass == 27) LaunchEffects(o, w, true);
      } else {
        LaunchEffects(o, w, false);
      }
      if (men) {
        FireAtMen(u16, s16, t16);
      } else {
        FireAtVehicle(u16, s16, t16);
      }
      // Rolled after the shot, so the firer was still hidden while it was worked out.
      MaybeBetrayFirer(o, w);
      code = 3;
    }
    fired_any = true;
  }
  return code;
}

}  // namespace

std::int16_t FireAtTarget(std::int16_t unit, std::int16_t shots) {
  // The unit number is checked before any of its records is read.
  if (!rules::IsUnitInUse(unit)) {
    gShotFired = 0;
    return 102;
  }
  // An order given while the drawing is already recorded (a reaction inside another order) leaves
  // the recording on for the rest of the outer order.
  const bool was_recording = IsRecorderHookedToDrawing();
  Order o;
  o.unit = unit;
  int code = OpenOrder(o, shots);
  // Any positive code from the opening means a refusal or an action already done, so the slots are
  // tried only on 0.
  if (code == 0) code = FireSlots(o);
  // Callers see every positive code one higher than the code set inside: a refusal of 117 comes
  // back as 118, while 0 stays 0.
  if (code > 0) ++code;
  CheckMemoryPool();
  // Set again from this order's own record, since an order given inside it writes the same global.
  gShotFired = o.fired ? 1 : 0;
  HookRecorderToDrawing(was_recording);
  return static_cast<std::int16_t>(code);
}
