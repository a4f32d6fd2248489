// One weapon's fire at a vehicle or a flying aircraft: ammunition, hit chance, the target's
// missile defences, the roll and the hand-over of the hit; damage to aircraft; a helicopter's
// evasive action.
#include <algorithm>
#include <cstdio>
#include <string>

#include "game/data/class_tables.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/turn_recorder.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/rules/blast_damage.hpp"
#include "game/rules/blasts.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/experience_awards.hpp"
#include "game/rules/fire_reactions.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/hit_chance.hpp"
#include "game/rules/movement_step.hpp"
#include "game/rules/penetration.hpp"
#include "game/rules/reaction_fire.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/shot_display.hpp"
#include "game/rules/shots_fired.hpp"
#include "game/rules/spotting.hpp"
#include "game/rules/suppression.hpp"
#include "game/rules/weapon_choice.hpp"
#include "game/shell/battle_messages.hpp"
#include "game/shell/message_pauses.hpp"
#include "game/shell/move_animation.hpp"
#include "game/shell/waits.hpp"

// Carries one shot at a vehicle or aircraft from ammunition choice to impact. FireAtVehicle picks
// and spends the round, builds a hit chance through missile defences, ECM and evasion, and makes
// the roll; a hit goes to ResolveHeHitOnVehicle for flying targets and to ResolveVehicleHit for
// ground targets, and the blast comes last. The globals gShotFired, gRoundTaken, gLastAmmoKind and
// gLastShotRange outlive the call, so repeated shots and the hit rules depend on them. This flag
// is 1 while TakeEvasiveAction moves a helicopter, which keeps a shot fired during that move from
// starting a second evasion.
std::uint8_t gEvasionUnderway = 0;

namespace {

using rules::Below;
using rules::FromOne;
using rules::IsOneOf;
using rules::Scale;

// IsFixedWing is this list minus IsHelicopter, so a new helicopter code has to go into both lists.
bool IsAirClass(int c) {
  return IsOneOf(c, {44, 47, 50, 53, 60, 61, 62, 203, 204, 205, 214, 215, 221, 222, 223, 253});
}
bool IsHelicopter(int c) {
  return IsOneOf(c, {53, 203, 204, 205, 221, 222});
}
bool IsFixedWing(int c) {
  return IsAirClass(c) && !IsHelicopter(c);
}
// Narrower than the missile lists in FireAtVehicle: class 17 also meets the close-in defences and
// class 12 also sets off evasion, but neither takes the guided branch of KindAgainstAircraft.
bool IsGuided(int wc) {
  return IsOneOf(wc, {13, 20, 21, 27});
}
bool IsAirDefence(int c) {
  return IsOneOf(c, {8, 16, 22, 29, 30, 128, 181});
}
bool IsBomber(int c) {
  return IsOneOf(c, {44, 62, 214, 223, 253});
}
// Classes 44, 214 and 223 are in this list and in IsBomber, so they can qualify both for the
// bombing pass and for the extra AP hits; 62 and 253 only bomb, 215 only strafes.
bool IsStrafer(int c) {
  return IsOneOf(c, {44, 214, 215, 223});
}

void Suppress(int unit, int amount) {
  AddSuppression(static_cast<std::int16_t>(unit), static_cast<std::int16_t>(amount));
}
void SuppressReady(int unit, int amount) {
  SuppressIfReady(static_cast<std::int16_t>(unit), static_cast<std::int16_t>(amount));
}

// A helicopter may break off after a shot at it.
void MaybeEvade(int target) {
  const int c = gUnit[target].UnitClass;
  if (!IsHelicopter(c)) return;
  const int r = Below(99);
  // Class 53 evades on a draw of 66 or more, 205 on 80 or more and the other helicopters on 50 or
  // more. A draw of 70 therefore moves a 53 but leaves a 205 where it is.
  const bool evade = c == 53 ? r > 65 : (c == 205 ? r > 79 : r > 49);
  if (evade) TakeEvasiveAction(static_cast<std::int16_t>(target));
}

// The ammunition kind of an ATGM or gun at an aircraft.
int KindAgainstAircraft(const UnitRec& f, int slot, int wc, int stored, bool helicopter) {
  if (IsGuided(wc)) {
    if (f.Ammo[0][kAmmoHeat] > 0) return kAmmoHeat;
    if (f.Ammo[slot][kAmmoAp] > 0) return kAmmoAp;
    return kAmmoHe;
  }
  // The kind chosen earlier survives only against a helicopter and only while the slot still holds
  // such rounds. The range test guards the array index, because the stored value can lie outside 0
  // to 3.
  if (helicopter && stored >= 0 && stored < 4 && f.Ammo[slot][stored] > 0) return stored;
  // HE is returned without a look at its count; with none in the slot, FireAtVehicle stops at step
  // 4 before a round is spent.
  return kAmmoHe;
}

// The missile defences of a ground vehicle (close-in weapons and VIRSS); the new chance.
int CloseInDefences(int firer, int target, int chance) {
  UnitRec& t = gUnit[target];
  const bool firer_seen = gLoc[firer].Hidden == 0;
  // Read once at the start because the rating is worn down at the end: 1 and 2 act as a close-in
  // weapon, 3 and 4 as smoke dischargers.
  const int ew = t.EwRating;
  const int detect = firer_seen ? 90 : 70;
  if (Below(100) < detect && !IsAirDefence(t.UnitClass)) {
    int kill = 60;
    // The defence works on 80 instead of 60 when the firer is visible; the smoke types also get 80
    // against a hidden firer whose sight range is under 40.
    if (firer_seen || ((ew == 3 || ew == 4) && gUnit[firer].SightRange < 40)) kill = 80;
    const bool ciws = ew <= 2;
    const auto react = [&]() {
      TurnVehicleToFaceAttacker(static_cast<std::int16_t>(target),
                                static_cast<std::int16_t>(firer));
      if (ciws) {
        // Scratch space for GetHexDirection; only the returned direction is used, to draw the
        // explosion one hex toward the firer.
        std::uint8_t flags[6] = {};
        const int d =
            GetHexDirection(flags, gLoc[target].X, gLoc[target].Y, gLoc[firer].X, gLoc[firer].Y);
        int bx = gLoc[target].X;
        int by = gLoc[target].Y;
        StepHex(d, 1, bx, by, &bx, &by);
        AnimateExplosionAt(bx, by, 1561);
      } else {
        FireSmokeDischargers(static_cast<std::int16_t>(target));
      }
    };
    if (Below(100) < kill) {
      chance = 0;
      if (ciws) {
        react();
        ShowBattleMessage(16, 16, "Close In Weapon System defeats Missile");
      } else {
        ShowBattleMessage(16, 16, "VIRSS defeats Missile");
        react();
      }
    } else if (ciws) {
      react();
      ShowBattleMessage(16, 16, "Close In Weapon System fails to defeat Missile");
    } else {
      ShowBattleMessage(16, 16, "VIRSS fails to defeat Missile");
      react();
    }
    WaitMilliseconds(500);
    WaitMessageDelay();
  }
  int left = ew - 1;
  // Each missile costs one rating point, whether or not it was detected. A rating of 4 drops to 3,
  // but 3 drops straight to 0, since 2 would turn smoke dischargers into a close-in weapon.
  if ((ew == 3 || ew == 4) && left <= 2) left = 0;
  t.EwRating = static_cast<std::uint8_t>(std::max(left, 0));
  return chance;
}

// The evasion value of a target against a missile or SAM; -1 for none.
int EvasionValue(int firer, int target, int range, bool sam) {
  const UnitRec& t = gUnit[target];
  const bool aircraft = t.IsAircraft != 0;
  const bool firer_seen = gLoc[firer].Hidden == 0;
  // Half the experience counts once in full and once as the limit of a draw. Experience 60, a draw
  // of 10 and range 20 give 10 + 20 + 30 = 60, or 90 when the firer is visible.
  int e = FromOne(t.Experience / 2) + range + t.Experience / 2;
  if (firer_seen) e = e * 3 / 2;
  if (sam) e += 25;
  // A pinned target skips the suppression cut, so the two penalties never stack.
  if (t.Status == kStatusPinned) {
    e = e * 4 / 10;
  } else if (t.Suppression > 9) {
    e = e * 8 / 10;
  }
  if (t.Damage > 1) {
    // Damage of 1 costs nothing. At damage 3 a value of 80 falls to 60, then 45, then loses 15 and
    // ends at 30 if the quartering does not strike. The result may go negative; the floor of 3
    // further down lifts it again.
    e = e * 3 / 4;
    if (t.Damage >= 3) e = e * 3 / 4;
    if (Below(99) < t.Experience) e = e / 4;
    e -= 5 * t.Damage;
  }
  const std::uint32_t ff = rules::HexFlagsAt(gLoc[firer].X, gLoc[firer].Y);
  const bool trees = (ff & hex_flag::kTrees) != 0;
  const bool broken = (ff & (hex_flag::kRough | hex_flag::kStoneBuilding |
                             hex_flag::kWoodenBuilding | hex_flag::kHedgerow)) != 0;
  if (!aircraft && (!trees || broken ||
                    GetLosHeight(static_cast<std::int16_t>(target)) >
                        GetLosHeight(static_cast<std::int16_t>(firer)))) {
    e = e * 3 / 4;
  }
  if ((ff & (hex_flag::kWater | hex_flag::kStoneBridge)) != 0 ||
      ((ff & hex_flag::kWoodenBridge) != 0 && !aircraft)) {
    // Later steps can raise this zero again: long range adds points, and the floors of 3, or 15
    // for aircraft, still follow.
    e = 0;
  }
  if (range <= 20) e = Scale(e, 666, 1000);
  if (range > 60 && !sam) e += 10;
  if (range > 99) e += 5;
  e = std::min(e, 250);
  if (aircraft) {
    e = std::max(e, 15);
    if (sam) {
      if (range > 30) e += FromOne(3) * t.EwRating;
      if (range <= 20) e = Scale(e, 6666, 10000);
    }
  }
  e = std::max(e, 3);
  if (aircraft && sam && gAttackRunMode != 0 && e < 50 && Below(99) > 75 && firer_seen) e = 50;
  if (IsOneOf(t.UnitClass, {60, 61, 62})) e = Scale(e, 666, 1000);
  // Class 0 and targets without speed cannot dodge. The -1 makes the caller skip its evasion roll,
  // which 0 and above still take.
  if (t.UnitClass == 0 || t.Speed == 0) return -1;
  if (t.UnitClass == 214 && sam) {
    e += FromOne(2) * t.EwRating + 25;
    if (Below(99) < t.Experience) e += 50;
    if (gAttackRunMode != 0) e += 15;
  }
  // The caller draws below 300, so the cap of 280 leaves even the best evader some draws that
  // fail.
  e = std::clamp(e, 0, 280);
  if (FromOne(50) == 23 && e > 5) e = 5;
  return e;
}

}  // namespace

void FireAtVehicle(std::int16_t firer, std::int16_t slot, std::int16_t target) {
  // 1.
  if (!rules::IsUnitInUse(firer) || !rules::IsUnitInUse(target) || !rules::IsSlot(slot)) return;
  UnitRec& f = gUnit[firer];
  UnitRec& t = gUnit[target];
  if (t.ReinforcementTurn != 0) return;
  // 2. Ammunition.
  if (f.Target == target) {
    // The kind is chosen afresh only when this target is the firer's own. Otherwise the value left
    // in gLastAmmoKind counts, so it must already fit this weapon and slot.
    gLastAmmoKind = ChooseAmmoKind(firer, slot, target, nullptr, -1);
  }
  int kind = gLastAmmoKind;
  if (kind == 9) return;
  const WeaponCacheRec* wp = rules::SlotWeapon(f, slot);
  if (wp == nullptr) return;
  const WeaponCacheRec& w = *wp;
  const std::int16_t weapon = f.WeaponCacheIndex[slot];
  const int wc = w.WeaponClass;
  const bool air_target = IsAirClass(t.UnitClass);
  // 3. Aircraft.
  if (air_target) {
    // The replacement stays local: gLastAmmoKind keeps the stored choice, while gShotAmmo receives
    // the kind really fired.
    kind = KindAgainstAircraft(f, slot, wc, kind, IsHelicopter(t.UnitClass));
    // For aircraft Armour[0][0] serves as the damage limit, as in the kill test of step 18. A
    // fixed-wing target that has reached it draws no further fire, and no round is spent.
    if (IsFixedWing(t.UnitClass) && t.Damage >= t.Armour[0][0]) {
      gMoveInterrupted = 1;
      return;
    }
  }
  // 4.
  if (kind < 0 || kind > 3 || f.Ammo[slot][kind] == 0) return;
  // Several calls can share one round. The flag is set here but never cleared in this function, so
  // a new action has to start with it at 0.
  if (gFreeAmmoMode == 0 && gRoundTaken == 0) {
    SpendRound(firer, slot, static_cast<std::int16_t>(kind));
    gRoundTaken = 1;
  }
  gShotAmmo = static_cast<std::uint8_t>(kind);
  int kill = rules::KillByteFor(w, kind);
  const int warhead = w.WarheadSize;
  // 5. Launch effects.
  if ((warhead >= 4 && w.Range >= 5 && gClassMoveKind[f.UnitClass] == kMoveAir) ||
      rules::IsMissileWeaponClass(wc)) {
    PlayBattleSound(25);
    if (t.Status == kStatusReady) SuppressReady(target, Below(2) + 5);
  }
  if (IsOneOf(f.UnitClass, {137, 151, 236, 245, 44, 223}) && t.Status == kStatusReady) {
    Suppress(target, Below(2) + 2);
    if (t.DugIn == 0) SuppressReady(target, 2);
    // Classes 44 and 223 are left out of this extra shock; step 9 gives them one of their own.
    if (IsOneOf(f.UnitClass, {137, 151, 236, 245})) SuppressReady(target, Below(2) + 2);
  }
  // 6. Bombing run.
  AddMinorExperience(firer);
  bool bombing = false;
  // Only the first shot of an action makes the run. It comes before step 8, so range and hit
  // chance are measured from where the aircraft stands after moving forward.
  if (IsBomber(f.UnitClass) && w.Range < 2 && gShotFired == 0) {
    int nx = gLoc[firer].X;
    int ny = gLoc[firer].Y;
    StepHex(gLoc[firer].Heading, 1, nx, ny, &nx, &ny);
    char text[48];
    std::snprintf(text, sizeof text, "BOMBING %.15s", t.Name);
    ShowBattleMessage(18, 4, text);
    // At the edge of the play area the aircraft stays put, yet the bombing bonus still applies.
    if (!IsOutsidePlayArea(nx, ny)) MoveObjectAndWait(0, firer, nx, ny);
    MoveBattleCursorTo(gLoc[firer].X, gLoc[firer].Y);
    bombing = true;
  }
  // 7.
  AddShotsFired(firer, slot, 1, 1);
  // Taken before gShotFired is set, because step 17 still has to know whether this was the opening
  // shot.
  const bool first_shot = gShotFired == 0;
  if (first_shot) {
    f.RangingShots = rules::SaturatingAdd(f.RangingShots, 1);
    AddShotsFired(firer, 4, 1, 1);
    gShotFired = 1;
  }
  if (gClassMoveKind[t.UnitClass] == kMoveAir) gLoc[target].Hidden = 0;
  // 8.
  const int range = GetHexRange(gLoc[firer].X, gLoc[firer].Y, gLoc[target].X, gLoc[target].Y);
  int chance = GetHitChance(firer, weapon, target, static_cast<std::int16_t>(range), slot);
  // Keeps one more than the longest range the target was shot at from. A shot from 12 hexes stores
  // 13; another from 12 changes nothing, one from 13 stores 14.
  if (range >= t.FireRange) t.FireRange = rules::SaturatingAdd(0, range + 1);
  RecordFireReceived(target, firer, static_cast<std::int16_t>(range), weapon);
  // 9. Modifiers.
  if (wc == 18) {
    if (range == 0 || gArtilleryMission != 0) chance = std::min(chance + 50, 90);
    Suppress(target, Below(8) + 8);
  }
  if (wc == 8 || wc == 9 || gIndirectShell != 0) {
    if (range < 3 || gIndirectShell != 0) chance = std::min(chance * 12 / 10, 90);
    Suppress(target, Below(4) + 4);
  }
  // At point-blank range experience may win a bonus. A ready firer at range 0 that has moved and
  // draws 5 gets 35 + 10 - 10 = 35.
  if (range < 2 && Below(100) < f.Experience) {
    chance += f.Status != kStatusReady ? Below(15) + 10 : Below(20) + 30;
    if (range == 0) chance += 10;
    if (f.HexesMoved > 0) chance -= 10;
  }
  if (bombing) chance += 20;
  chance = std::min(chance, 99);
  // The shutdown needs both an experienced crew and an electronic rating above the firer's draw. A
  // chance of 60 then falls to 6.
  if (wc == 16 && Below(120) < t.Experience && Below(f.EwRating) < t.EwRating) {
    chance /= 10;
    t.ShotsUsed = 9;
    char text[48];
    std::snprintf(text, sizeof text, "%.15s RADAR shuts down", t.Name);
    ShowBattleMessage(16, 16, text);
    WaitMilliseconds(1000);
    WaitMessageDelay();
  }
  // ResolveVehicleHit reads this for its close-range shock, and so do the evasion tests below, so
  // it has to be set before the hit is handed over.
  gLastShotRange = static_cast<std::int16_t>(range);
  if (f.UnitClass == 44 || f.UnitClass == 223) {
    // A value of 99 lies beyond those nearness tests, so fire from these two classes never counts
    // as close.
    gLastShotRange = 99;
    if (t.Status == kStatusReady) SuppressReady(target, Below(6) + 1);
  }
  int extra_hits = 0;
  if (IsStrafer(f.UnitClass) && f.Ammo[slot][kAmmoAp] > 1) {
    // The AP rounds left raise the kill value and set the number of extra hits. With 4 left, the
    // chance gains 12 in step 15 and up to 3 further hits are tried in step 19.
    kill += f.Ammo[slot][kAmmoAp];
    extra_hits = f.Ammo[slot][kAmmoAp];
  }
  // 10.
  ShowFiringPanel(w);
  // 11. Close-in defences against guided missiles.
  if (IsOneOf(wc, {13, 17, 20, 21, 27}) && t.IsAircraft == 0 && t.EwRating >= 1 &&
      t.EwRating <= 4) {
    chance = CloseInDefences(firer, target, chance);
  }
  // 12. SAM.
  if (wc == 12) {
    if (t.AltitudeMode < 2) chance = chance * 3 / 4;
    // Whatever went before, class 12 enters the ECM and evasion steps with a chance between 5 and
    // 80.
    chance = std::clamp(chance, 5, 80);
    // The launcher gives itself away by the first test that holds; each failed test goes on to
    // the next.
    bool seen = gAttackRunMode != 0 && (Below(100) < 85 || t.UnitClass == 214);
    if (!seen) seen = t.UnitClass == 214 && Below(100) < 75;
    if (!seen) seen = Below(20) < t.EwRating;
    if (seen) gLoc[firer].Hidden = 0;
  }
  // 13. Defensive ECM.
  if (air_target && t.EwRating > 0 && wc == 12 && Below(100) <= 85) {
    // Each side adds a draw to its own rating, and j is the target's lead. A target rated 6
    // drawing 6 has 12, a firer rated 2 drawing 0 has 2, so j is 10: a chance of 60 loses 30 and
    // is then halved to 15.
    const int a = Below(t.EwRating + 1) + t.EwRating;
    const int j = a - (Below(f.EwRating + 1) + f.EwRating);
    // A chance of 5 or less is left alone, so the floor of 5 below can never improve a shot.
    if (j > 0 && chance > 5) {
      chance -= 3 * j;
      if (j > 8) {
        chance /= 2;
      } else if (j > 5) {
        chance = Scale(chance, 666, 1000);
      }
      chance = std::max(chance, 5);
      char text[64];
      std::snprintf(text, sizeof text, "Targets defensive ECM lowers accuracy to %d%%", chance);
      ShowBattleMessage(16, 16, text);
      WaitMilliseconds(1000);
      WaitMessageDelay();
    }
  }
  // 14. Evasive manoeuvre.
  if (IsOneOf(wc, {12, 13, 20, 21, 27}) && t.Status <= kStatusPinned &&
      ((t.Speed > 0 && t.DugIn == 0) || t.IsAircraft != 0)) {
    const int e = EvasionValue(firer, target, range, wc == 12);
    if (e >= 0 && Below(300) < e) {
      char text[64];
      std::snprintf(text, sizeof text, "%.15s evading missile", t.Name);
      ShowBattleMessage(16, 16, text);
      WaitMilliseconds(1000);
      WaitMessageDelay();
      // Evasion costs a quarter, and an experienced crew may halve the rest: 60 becomes 45, then
      // 22.
      chance = chance * 3 / 4;
      if (Below(150) < t.Experience) chance /= 2;
      chance = std::max(chance, 1);
      std::snprintf(text, sizeof text, "Defensive manoeuvre lowers missile accuracy to %d%%",
                    chance);
      ShowBattleMessage(16, 16, text);
      WaitMilliseconds(1000);
      WaitMessageDelay();
    }
  }
  // 15.
  chance += 3 * extra_hits;
  // Fire control above 99 loses accuracy only beyond 85 percent of the range. For other guns the
  // cuts add up: warhead 1 at 8 hexes with a range of 12, against a target that moved 5 hexes,
  // takes 80 to 60, 45 and then 33.
  if (air_target && (wc == 4 || wc == 19)) {
    if (f.FireControl > 99) {
      if (range * 100 > 85 * w.Range) chance = chance * 3 / 4;
    } else {
      if (!IsAirDefence(f.UnitClass) && range > 5 && t.HexesMoved > 2) chance = chance * 3 / 4;
      // Fire control pushes out the range at which light guns of air-defence classes fall off: a
      // value of 2 gives 12 hexes, while other classes stay at 6.
      const int s = IsAirDefence(f.UnitClass) ? f.FireControl : 0;
      if (warhead < 2 && range > 3 * s + 6) chance = chance * 3 / 4;
      if (range * 2 > w.Range) chance = chance * 3 / 4;
      if (warhead < 2 && range > 2 && chance > 10 && t.HexesMoved > 20) chance = 10;
    }
  }
  chance = std::clamp(chance, 1, 95);
  ShowHitChance(chance, false);
  WaitMilliseconds(250);
  WaitMessageDelay();
  // 16. The roll.
  int r = Below(100);
  // A chance of 10 or less has to survive a second draw. Since the chance never exceeds 95, 101 is
  // a certain miss.
  if (r <= chance && chance <= 10 && Below(100) > 50) r = 101;
  const bool hit = r <= chance;
  int ix = gLoc[target].X;
  int iy = gLoc[target].Y;
  // Only these misses move the burst. After a hit or an ordinary miss ix and iy stay on the
  // target's hex, and step 22 applies the blast there.
  if (!hit && range > 4 && (chance < Below(5) || t.IsAircraft != 0)) {
    ScatterAimPoint(1, ix, iy, &ix, &iy);
  }
  // 17.
  if (gBattleScreenHooks.CursorTo != nullptr) MoveBattleCursorTo(gLoc[target].X, gLoc[target].Y);
  if (gIndirectShell == 0 && (first_shot || gPref[pref::kAnimationLevel] >= 1)) {
    AnimateFirerShot(firer, ix, iy, hit ? 1 : 0, ShotEffectNumber(w), weapon);
  }
  if (t.Suppression == 0) Suppress(target, 1);
  const bool flying = t.IsAircraft != 0 || gClassMoveKind[t.UnitClass] == kMoveAir;
  if (hit && flying) {
    // 18. A hit on an aircraft.
    gLoc[target].Hidden = 0;
    ResolveHeHitOnVehicle(target, weapon, firer, slot, static_cast<std::int16_t>(kind));
    AddMajorExperience(firer);
    if (t.Damage >= t.Armour[0][0]) {
      if (IsHelicopter(t.UnitClass)) {
        gShotSound = 0;
        const int hx = gLoc[target].X;
        const int hy = gLoc[target].Y;
        AnimateExplosionAt(hx, hy, 1526);
        ApplyExplosionToHex(hx, hy, 999, 1);
        MoveBattleCursorTo(hx, hy);
        PlayBattleSound(4);
        RemoveMapObject(target);
        DestroyUnit(target, firer);
        t.TargetX = 0;
        t.Target = -1;
      } else {
        // A fixed-wing kill only credits the firer here. While the damage stands, the test in step
        // 3 turns away later shots at it.
        AwardKillExperience(firer, target);
      }
    } else if (gEvasionUnderway == 0 &&
               !(gLastShotRange >= Below(15) + 5 && t.Damage == 0 && wc != 12)) {
      // A hit that did no damage from far off does not scare the helicopter unless the weapon is
      // class 12. At range 12 a draw of 4 gives a limit of 9, so an undamaged target stays.
      MaybeEvade(target);
    }
  } else if (hit) {
    // 19. A hit on a ground vehicle.
    const std::uint32_t flags = rules::HexFlagsAt(gLoc[target].X, gLoc[target].Y);
    // Passengers get off before the hit is resolved, because ResolveVehicleHit may destroy their
    // carrier.
    if (t.FirstPassenger >= 0 && flags != hex_flag::kWater && t.ProtectedCarrier == 0 &&
        Below(99) > 30) {
      UnloadPassengers(target, false, kill, 2 * warhead, firer);
    }
    ResolveVehicleHit(target, weapon, static_cast<std::int16_t>(range),
                      static_cast<std::int16_t>(kind), firer, static_cast<std::int16_t>(r));
    for (int n = 1; n < extra_hits; ++n) {
      // The status is read again for each extra hit, so the burst ends once the vehicle is worse
      // than routed. All extra hits reuse the first roll.
      if (Below(100) > 40 && t.Status <= kStatusRouted) {
        ResolveVehicleHit(target, weapon, static_cast<std::int16_t>(range),
                          static_cast<std::int16_t>(kind), firer, static_cast<std::int16_t>(r));
      }
    }
    AddMajorExperience(firer);
  } else if (flying && gEvasionUnderway == 0) {
    // 20. A miss at an aircraft.
    bool may = gLastShotRange < Below(6) + 3 || t.Damage > 0 || wc == 12;
    // A near miss can also do it: with a chance of 40, draws of 25 and 3 pass both tests (25 < 40
    // and 9 < 40).
    if (!may) {
      const int a = Below(50);
      may = a < chance && Below(5) + 6 < chance;
    }
    if (may) MaybeEvade(target);
  }
  // 21. The target faces the attacker.
  if (((warhead == 3 && range <= 19) || (warhead >= 4 && range < 10 * warhead) || kind == 2 ||
       kind == 3 || IsOneOf(wc, {12, 13, 17, 20, 21, 27}) ||
       (t.Armour[0][1] <= 4 && range <= 39 && warhead >= 2)) &&
      f.Target >= 0 && f.Target < 1000) {
    // Turning needs an f.Target from 0 to 999; fire with values such as the 1001 and 1006 tested
    // in step 22 does not turn the vehicle.
    TurnVehicleToFaceAttacker(target, firer);
  }
  // 22.
  const bool flying_air = IsAirClass(t.UnitClass) && t.AltitudeMode >= 1;
  // Tested only now because an evasion in step 18 or 20 changes AltitudeMode. A target still in
  // the air leaves no ground burst.
  if (!flying_air) {
    if (kind == kAmmoHe) {
      ApplyExplosionToHex(ix, iy, weapon, (f.Target == 1001 || f.Target == 1006) ? 1 : 0);
    }
    ApplyBlastAroundImpact(ix, iy, target, firer, weapon, kind);
  }
}

// Handles every ammunition kind despite its name. It rolls raw damage, lets armour and distance
// reduce it and adds the rest to t.Damage. It does not destroy the target: FireAtVehicle compares
// the total with Armour[0][0] afterwards.
void ResolveHeHitOnVehicle(std::int16_t target, std::int16_t weapon, std::int16_t firer,
                           std::int16_t slot, std::int16_t kind) {
  // 1.
  const WeaponCacheRec* wp = rules::WeaponAt(weapon);
  if (wp == nullptr || !rules::IsUnitInUse(target) || !rules::IsUnitInUse(firer)) return;
  const WeaponCacheRec& w = *wp;
  UnitRec& t = gUnit[target];
  const UnitRec& f = gUnit[firer];
  char text[64];
  std::snprintf(text, sizeof text, "%.15s hit by %.15s", t.Name, f.Name);
  ShowBattleMessage(12, 4, text);
  WaitMessageDelay();
  WaitMilliseconds(500);
  // 2. Damage.
  const int wh = w.WarheadSize;
  int d = 0;
  if (kind != kAmmoHe) {
    d = Below(6 * wh) + 4;
  } else {
    // Drawn in a statement of its own, which fixes the order of the two random draws; inside one
    // expression C++ leaves that order open.
    const int a = Below(wh);
    d = a + Below(w.HeKill) + 1;
  }
  if (kind == kAmmoHe && IsOneOf(f.UnitClass, {22, 29, 128, 181}) && w.WeaponClass == 12 &&
      gAttackRunMode == 0) {
    d += 2;
  }
  if (Below(45) <= wh) d *= Below(3) + 2;
  if (FromOne(5) == wh) d += 1;
  if (kind == kAmmoHeat) d += 3;
  if (f.HardTarget == 0 && f.IsVehicle == 0 && wh == 1 && w.WeaponClass != 12 && slot == 0) {
    // Small arms of a foot unit discard everything worked out above; their damage is a draw
    // limited by the men firing.
    d = FromOne(f.Men);
  }
  // 3.
  if (d < 1) return;
  // Suppression comes from the damage before armour, so a hit that the armour stops completely
  // still shakes the crew.
  Suppress(target, FromOne(d));
  // 4. The armour takes its share.
  const int h = t.Armour[1][0];
  if (kind == kAmmoHe) {
    d -= Below(h) + 1;
    // A warhead smaller than h always pays this second cut. With h 3, warhead 2, damage 12 and a
    // first draw of 1, 12 falls to 10 and then to 7.
    if (Below(wh + 1) < h) d -= h;
  } else {
    d -= Below(h) + 1;
  }
  // Chance overrides the armour in both directions: a strong remainder may shrink to between 1 and
  // 3, and an absorbed hit may still do 1. Remainders of 1 and 2 stay as they are.
  if (d > 2) {
    if (Below(100) < 25) d = Below(3) + 1;
  } else if (d <= 0) {
    if (Below(100) < 25) d = 1;
  }
  // 5.
  if (wh < Below(4) && d > 0) d -= Below(3) + 1;
  const int distance = HexDistance(gLoc[firer].X, gLoc[firer].Y, gLoc[target].X, gLoc[target].Y);
  // Beyond 55 percent of its range a weapon other than class 12 loses about a third. With a range
  // of 40 that starts at 23 hexes.
  if (w.WeaponClass != 12 && distance * 100 > 55 * w.Range) d = Scale(d, 666, 1000);
  // 6.
  for (int n = 0; n < h; ++n) {
    // Each armour point can take up to two more off, and may cut the rest to 1. The loop does not
    // stop at zero; step 7 drops whatever ends below 1.
    if (Below(99) > 10) --d;
    if (Below(99) > 50) --d;
    if (Below(99) < 20 && d > 1) d = 1;
  }
  // 7.
  if (d < 1) return;
  t.Damage = static_cast<std::uint16_t>(std::min(t.Damage + d, 65535));
  std::snprintf(text, sizeof text, "%.15s damaged (%d)", t.Name, t.Damage);
  ShowBattleMessage(12, 4, text);
  WaitMessageDelay();
  WaitMilliseconds(1000);
}

// Flies a helicopter a few hexes toward its own map edge and shakes off its suppression. Both
// early returns come before the first change to a global, so they have nothing to restore.
void TakeEvasiveAction(std::int16_t unit) {
  // 1.
  if (!rules::IsUnitInUse(unit) || gLaunchSignature != 0) return;
  UnitRec& u = gUnit[unit];
  if (IsFixedWing(u.UnitClass)) return;
  // 2.
  const int saved_points = u.MovePointsUsed;
  // With the used points at zero, earlier movement cannot cut the flight short. The old total plus
  // 3 goes back at the end, so an evasion costs the same however many steps it takes.
  u.MovePointsUsed = 0;
  char text[64];
  std::snprintf(text, sizeof text, "%.15s TAKES EVASIVE ACTION !!!", u.Name);
  ShowBattleMessage(16, 16, text);
  const std::int16_t saved_animation = gPref[pref::kAnimation];
  gPref[pref::kAnimation] = 1;
  gEvasionUnderway = 1;
  // 3. The goal: its own map edge.
  const int side = u.Side < 2 ? u.Side : 0;
  // The goal only sets the direction, since at most 4 steps are flown. With gMaxX at 60 a nonzero
  // edge gives column 55.
  const int gx = gScenario.SideMapEdge[side] == 0 ? 5 : gMaxX - 5;
  const int gy = Below(gMaxY - 4) + 2;
  u.AltitudeMode = 1;
  UpdateHelicopterAltitude(unit, 0);
  // 4.
  const int limit = Below(3) + 2;
  int steps = 0;
  // A step may change the unit's status, so it is tested again before each move; a step that
  // returns 0 also ends the flight.
  while (u.Status <= kStatusRouted && steps < limit &&
         MoveUnitStep(static_cast<std::int16_t>(gx), static_cast<std::int16_t>(gy), unit, 1, 1, 1,
                      0) != 0) {
    ++steps;
    MoveBattleCursorTo(gLoc[unit].X, gLoc[unit].Y);
  }
  // 5.
  if (u.Status <= kStatusRouted) {
    u.Status = kStatusReady;
    // Cleared before the call below, so the helicopter comes out ready with only that one fresh
    // point added.
    u.Suppression = 0;
    Suppress(unit, 1);
  }
  u.MovePointsUsed = rules::SaturatingAdd(0, saved_points + 3);
  // Reached whether or not the helicopter survived. A return added between the saving and this
  // point would leave gEvasionUnderway at 1 and block later evasions.
  gPref[pref::kAnimation] = saved_animation;
  gEvasionUnderway = 0;
}
