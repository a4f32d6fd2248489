// One weapon's fire at men or a gun: ammunition, kill value, hit chance and its modifiers, the
// shots, the animation and the hand-over of the hits.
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
#include "game/rules/blast_damage.hpp"
#include "game/rules/blasts.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/experience_awards.hpp"
#include "game/rules/fire_reactions.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/hit_chance.hpp"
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
#include "game/shell/waits.hpp"

namespace {

using rules::Below;
using rules::FromOne;
using rules::IsOneOf;
using rules::Scale;

// Passed to AddShotsFired where a slot number would go, for counts kept per order rather than per
// weapon.
constexpr int kEverySlot = 4;
// Takes the place of a unit number, both in the firer's Target during a bombing run and as the
// struck unit handed to the blast when nobody was hit.
constexpr int kAreaFireCode = 1004;

// Classes 44, 214 and 223 are also in IsStrafer, so one attack can multiply its kill value in step
// 8 and still make the bombing run in step 10.
bool IsBomber(int c) {
  return IsOneOf(c, {44, 62, 214, 223, 253});
}
bool IsStrafer(int c) {
  return IsOneOf(c, {44, 214, 215, 223});
}
bool IsAircraftNeverApHit(int c) {
  return IsOneOf(c, {44, 47, 50, 60, 61, 62, 214, 215, 223, 253});
}
bool IsRocketLauncher(int c) {
  return IsOneOf(c, {137, 151, 236});
}
bool KeepsEffectOnDugIn(int c) {
  return IsOneOf(c, {4, 45, 143, 144, 147, 149, 164, 176, 177, 193, 194, 235, 242, 249, 254});
}
bool IsExposed(int c) {
  return IsOneOf(c, {0, 3, 49, 109, 150, 182, 187, 188});
}
// Holds the same classes as IsStrafer but is asked about the target, not the firer; a change to
// one list does not reach the other.
bool IsAirTarget(int c) {
  return IsOneOf(c, {44, 214, 215, 223});
}

void Suppress(int unit, int amount) {
  AddSuppression(static_cast<std::int16_t>(unit), static_cast<std::int16_t>(amount));
}
void SuppressReady(int unit, int amount) {
  SuppressIfReady(static_cast<std::int16_t>(unit), static_cast<std::int16_t>(amount));
}

void CursorToUnit(int unit) {
  MoveBattleCursorTo(gLoc[unit].X, gLoc[unit].Y);
}

}  // namespace

// Resolves one weapon's fire in a fixed order: ammunition, kill value, modifiers, rolls, then
// effects. Additive hit modifiers come before the percentage cuts, so moving a step changes the
// odds. The globals gRoundTaken and gShotFired carry over between calls and are only set here, so
// the caller decides when a new order begins.
void FireAtMen(std::int16_t firer, std::int16_t slot, std::int16_t target) {
  // 1. Bad arguments.
  const bool good = rules::IsUnitInUse(firer) && rules::IsUnitInUse(target) &&
                    rules::IsSlot(slot) && rules::SlotWeapon(gUnit[firer], slot) != nullptr &&
                    gUnit[target].ReinforcementTurn == 0;
  if (!good) {
    ClearBattleMessages();
    ShowBattleMessage(16, 16, "BAD TARGET");
    return;
  }
  UnitRec& f = gUnit[firer];
  UnitRec& t = gUnit[target];
  const std::int16_t weapon = f.WeaponCacheIndex[slot];
  const WeaponCacheRec& w = gWeaponCache[weapon];
  const int wc = w.WeaponClass;
  // 2. A flying aircraft is fired at as a vehicle.
  const bool landed = IsOneOf(t.UnitClass, {53, 203, 204, 205, 221, 222}) && t.AltitudeMode == 0;
  if (t.IsAircraft != 0 && !landed) {
    FireAtVehicle(firer, slot, target);
    return;
  }
  // 3. Ammunition.
  const int kind = ChooseAmmoKind(firer, slot, target, nullptr, -1);
  // Solid shot is refused against men unless the AP value is the HEAT marker and CanWeaponFireAt
  // agrees. Vehicles accept it except for the listed aircraft classes. These exits come before any
  // round is spent or shot counted.
  if (kind != kAmmoHe && kind != kAmmoHeat) {
    if (t.IsVehicle != 0) {
      if (IsAircraftNeverApHit(t.UnitClass)) return;
    } else if (!(kind == kAmmoAp && w.ApPen == kFiresHeatMarker &&
                 CanWeaponFireAt(firer, target, slot) != 0)) {
      return;
    }
  }
  if (kind > kAmmoHeat) return;
  gShotAmmo = static_cast<std::uint8_t>(kind);
  // 4.
  if (gFreeAmmoMode == 0 && gRoundTaken == 0) {
    SpendRound(firer, slot, static_cast<std::int16_t>(kind));
    gRoundTaken = 1;
  }
  AddShotsFired(firer, slot, 1, 1);
  if (t.Suppression == 0) Suppress(target, 1);
  AddMinorExperience(firer);
  // 5. Kill value.
  int kill = 1;
  // Plain AP or SABOT at a vehicle matches no branch and keeps the kill value of 1. Shaped charges
  // get about two thirds of the HE value, and a result of 0 is raised to 1.
  if (kind == kAmmoHe) {
    kill = w.HeKill;
  } else if (kind == kAmmoHeat) {
    kill = wc == 26 ? w.HeKill - 1 : Scale(w.HeKill, 666, 1000);
    if (kill == 0) kill = 1;
  } else if (kind == kAmmoAp && w.ApPen == kFiresHeatMarker) {
    kill = Scale(w.HeKill, 666, 1000);
    if (kill == 0) kill = 1;
  }
  int warhead = w.WarheadSize;
  // 6. Launch effects.
  if ((warhead >= 4 && w.Range >= 5 && gClassMoveKind[f.UnitClass] == kMoveAir) ||
      rules::IsMissileWeaponClass(wc)) {
    PlayBattleSound(25);
    SuppressReady(target, 2);
    if (IsOneOf(wc, {13, 16, 17, 20, 21, 27})) CursorToUnit(target);
  }
  // 7.
  if (IsRocketLauncher(f.UnitClass)) {
    Suppress(target, Below(2) + 5);
    if (t.DugIn == 0) {
      SuppressReady(target, 3);
      SuppressReady(target, Below(2) + 5);
    }
  }
  // 8. Strafing.
  int shots = 1;
  // A strafing pass turns the remaining AP rounds into both shots and kill value: 5 rounds at kill
  // 6 give 5 shots at 30. The cap of 250 acts before the later multipliers, which can lift the
  // value again.
  if (IsStrafer(f.UnitClass) && f.Ammo[slot][kAmmoAp] > 1) {
    kill *= f.Ammo[slot][kAmmoAp];
    shots = f.Ammo[slot][kAmmoAp];
  }
  kill = std::min(kill, 250);
  // 9.
  ShowFiringPanel(w);
  // 10. Bombing run.
  int fire_x = gLoc[firer].X;
  int fire_y = gLoc[firer].Y;
  // Only the first shot of an order moves the bomber, one hex along its heading and never out of
  // the play area. The firing point then becomes the target's own hex, so range is measured from
  // there and not from the aircraft.
  if (IsBomber(f.UnitClass) && w.Range < 2 && gShotFired == 0) {
    int nx = fire_x;
    int ny = fire_y;
    StepHex(gLoc[firer].Heading, 1, fire_x, fire_y, &nx, &ny);
    if (!IsOutsidePlayArea(nx, ny)) MoveMapObject(firer, nx, ny);
    char text[48];
    std::snprintf(text, sizeof text, "BOMBING %.15s", t.Name);
    ShowBattleMessage(2, 2, text);
    CursorToUnit(firer);
    f.Target = kAreaFireCode;
    f.TargetX = static_cast<std::uint8_t>(gLoc[target].X);
    f.TargetY = static_cast<std::uint8_t>(gLoc[target].Y);
    fire_x = gLoc[target].X;
    fire_y = gLoc[target].Y;
  }
  // 11. First shot of the order.
  const bool first_shot = gShotFired == 0;
  if (first_shot) {
    f.RangingShots = rules::SaturatingAdd(f.RangingShots, 1);
    AddShotsFired(firer, kEverySlot, 1, 1);
    gShotFired = 1;
    f.HasFired = 1;
  }
  // 12. Range.
  int range = GetHexRange(fire_x, fire_y, gLoc[target].X, gLoc[target].Y);
  // FireRange holds one more than the longest range received: a shot from 5 hexes stores 6, and a
  // second one from 5 changes nothing.
  if (range >= t.FireRange) t.FireRange = rules::SaturatingAdd(0, range + 1);
  RecordFireReceived(target, firer, static_cast<std::int16_t>(range), weapon);
  if (range < 4 && warhead > 5) warhead = warhead * 3 / 2;
  // 13. Hit chance.
  int hit = GetHitChance(firer, weapon, target, static_cast<std::int16_t>(range), slot);
  if (wc == 16) {
    hit += 50 - 3 * t.EwRating + 2 * f.EwRating;
    if (f.UnitClass == 214) hit += f.Experience / 8;
  }
  if (IsOneOf(wc, {13, 17, 20, 21, 27})) {
    hit += 30;
    // The bonuses add up by year: a battle in 1995 gives 30 + 20 = 50, one in 2001 gives 60.
    if (wc == 17) {
      const int year = 1900 + gScenario.BattleYear;
      if (year > 1979) hit += 20;
      if (year > 1999) hit += 10;
    }
    if (t.IsVehicle != 0 && 2 * w.SabotRange < range) hit += 25;
  }
  if (wc == 18) {
    if (range < 2 || gArtilleryMission != 0) {
      hit += 50;
      kill = kill * 3 / 2;
      hit = std::min(hit, 90);
    }
    Suppress(target, Below(10) + 15);
  }
  if (wc == 8 || wc == 9 || gIndirectShell != 0) {
    if (range < 2 || gIndirectShell != 0) {
      kill = kill * 13 / 10;
      hit += 30;
    }
    Suppress(target, Below(12) + 8);
  }
  // Digging in blunts rockets: a kill value of 10 becomes 12 against a dug-in target but 25 in the
  // open, with less suppression and a smaller hit bonus too.
  if (IsRocketLauncher(f.UnitClass)) {
    if (t.DugIn != 0) {
      hit += 5;
      const int a = Below(4);
      Suppress(target, a + warhead / 4 + 4);
      kill = kill * 125 / 100;
    } else {
      kill = kill * 25 / 10;
      hit += 20;
      const int a = Below(6);
      Suppress(target, a + warhead / 2 + 8);
    }
  }
  if (wc == 3 && (warhead == 2 || warhead == 3) && w.HeKill > 9 && w.Accuracy > 10 &&
      w.Range > 20 && kind == kAmmoHe) {
    SuppressReady(target, 5);
    hit += 5;
  }
  // Caps the weapon bonuses only; the skill and stillness steps below may still pass 90, up to the
  // final 99.
  hit = std::min(hit, 90);
  // 14. Panic.
  bool panic = false;
  if (range < 2) {
    // Morale 60 and experience 40 give a nerve of 100, or 75 when the firer is not Ready; a roll
    // above it panics. The cap of 195 leaves even the steadiest unit a small risk.
    int nerve = f.Morale + f.Experience;
    if (f.Status != kStatusReady) nerve = nerve * 3 / 4;
    nerve = std::min(nerve, 195);
    if (Below(201) > nerve && t.Status == kStatusReady && t.UnitClass != 0) {
      panic = true;
      Suppress(firer, Below(2) + 1);
      AddShotsFired(firer, kEverySlot, 1, 0);
      if (FromOne(4) == 1) gFireInterrupted = 1;
    }
  }
  const bool firer_ready = f.Status == kStatusReady;
  const bool firer_moved = f.HexesMoved > 0;
  // 15. Close-range skill.
  if (range < 2 && Below(100) < f.Experience && !panic) {
    if (!firer_ready) {
      hit += Below(3) + 5;
    } else {
      // Drawn in its own statement because C++ does not fix the order in which the operands of +
      // are evaluated; one expression could swap the two random draws.
      const int a = Below(5);
      hit += a + Below(warhead) + 15;
    }
    if (range == 0) hit += 10;
    if (firer_moved) hit -= 10;
  } else if (range >= 2 && range < 4 && Below(100) < f.Experience && !panic) {
    hit += Below(2) + 1;
    if (wc == 1 && w.Range > 1) {
      hit += (range < 3 && w.Range < 5 && rules::KillByteFor(w, kind) > 2) ? 4 : 2;
    }
  }
  // 16.
  const int t_kind = gClassKind[t.UnitClass];
  if ((t_kind == kKindFoot || t_kind == kKindFootSupport) && t.HexesMoved > 0) {
    hit += t.HexesMoved;
    if (range < 8) hit += 1;
  }
  // 17.
  if ((t.IsVehicle != 0 || IsExposed(t.UnitClass)) && range <= 6 && firer_ready) {
    hit += t.UnitSize + 1;
  }
  // 18. Stillness.
  const bool hidden = gLoc[firer].Hidden != 0;
  // The bonuses stack: a hidden, unmoved, Ready firer within 3 hexes gains 1, then 3 to 5, then 25
  // to 30, so 29 to 36 in all.
  if (!firer_moved && firer_ready) {
    if (range < 10 && !panic) {
      hit += 1;
      if (hidden) hit += FromOne(3) + 2;
    }
    if (range <= 3 && hidden && !panic) {
      hit += Below(6) + 25;
      const int a = FromOne(3);
      kill += a + Below(warhead);
    }
  }
  // 19.
  if (range < 2 * warhead - f.HexesMoved + 10 && warhead > 3 && t.IsAircraft == 0 && !panic) {
    // A firer that has not moved can't pass the second roll. With warhead 5 and 2 hexes moved the
    // odds are 50% times 20%, or 10%.
    if (Below(10) < warhead && Below(10) < f.HexesMoved) {
      kill += FromOne(3) * warhead;
      const int a = Below(6);
      Suppress(target, a + warhead + 4);
    }
  }
  // 20.
  if (panic) hit = std::max(hit / 2, 5);
  // 21.
  if ((f.DugIn != 0 || t.UnitClass == 0) && !panic && firer_ready && t.IsAircraft == 0) {
    const int a = FromOne(4);
    hit += a + Below(2);
  }
  // 22.
  if (range > 3 && t.DugIn != 0 && (t_kind == kKindFoot || t_kind == kKindFootSupport) &&
      !KeepsEffectOnDugIn(f.UnitClass)) {
    hit = hit * 6 / 10;
  }
  // 23.
  if (!firer_ready) hit = hit * 8 / 10;
  hit = std::clamp(hit, 1, 99);
  ShowHitChance(hit, panic);
  // 24. Anti-radiation missile against a radar.
  if (wc == 16) {
    // A shutdown leaves a chance of 1, not 0, and the knock-out roll still follows. A knock-out
    // returns before the shots, so no casualties or blast result; a hidden target's loss is not
    // shown. Otherwise the missile goes on as an ordinary shot.
    if (Below(120) < t.Experience && Below(f.EwRating) < t.EwRating) {
      hit = 1;
      t.ShotsUsed = 9;
      char text[48];
      std::snprintf(text, sizeof text, "%.15s RADAR shuts down", t.Name);
      ShowBattleMessage(16, 16, text);
      WaitMilliseconds(1000);
    }
    if (Below(100) < hit && t.FireControl > 99) {
      t.FireControl = 0;
      Suppress(target, 2);
      if (gLoc[target].Hidden != 0) return;
      ShowFirePanelLine(12, 14, "Radar Knocked Out");
      WaitMilliseconds(250);
      RecordEvent(kRecEventSound, 22);
      WaitMilliseconds(1000);
      return;
    }
  }
  // 25.
  gLastShotRange = static_cast<std::int16_t>(IsStrafer(f.UnitClass) ? 99 : range);
  // 26. Shots.
  if (wc == 1 && slot == 0 && t.IsAircraft == 0) {
    // Replaces any strafing count. Ten men give 6 shots, less the range beyond 2 hexes: 2 at range
    // 4. At range 7 the sum is -2 and is raised to 1. Experience may add one more.
    shots = f.Men * 6 / 10;
    if (range > 2) shots -= range;
    if (range > 6) shots -= 1;
    shots = std::max(shots, 1);
    if (Below(100) < f.Experience) ++shots;
  }
  // 27. The rolls.
  int hits = 0;
  int points = 0;
  for (int n = 0; n < shots; ++n) {
    const int r = Below(100);
    // Points measure near misses as well as hits. With a chance of 40, a roll up to 40 is a hit
    // worth 2, 41 to 45 gives 2 without a hit, and 46 to 60 gives 1.
    if (r <= hit) {
      ++hits;
      points += 2;
    } else if (r <= hit + 20) {
      points += 1;
      if (r <= hit + 5) points += 1;
      if (wc == 4 || (IsOneOf(wc, {2, 3, 5}) && warhead == 1)) points += 1;
    }
  }
  // 28. A miss may land a hex away.
  int ix = gLoc[target].X;
  int iy = gLoc[target].Y;
  bool scattered = false;
  if (hits == 0) {
    const int accuracy =
        std::max<int>(GetAccuracyAtRange(weapon, static_cast<std::int16_t>(range)), 0);
    // Refusals count as accuracy 0. Beyond 4 hexes, accuracy 50 scatters on rolls of 51 to 249,
    // about four misses in five; animation, smoke and blast then follow the new hex.
    if (accuracy < Below(250) && range > 4) {
      ScatterAimPoint(1, ix, iy, &ix, &iy);
      scattered = true;
    }
  }
  // 29. Animation.
  if (gIndirectShell == 0 && (first_shot || gPref[pref::kAnimationLevel] >= 1)) {
    AnimateFirerShot(firer, ix, iy, hits > 0 ? 1 : 0, ShotEffectNumber(w), weapon);
  }
  // 30.
  if (warhead > 3 || FromOne(3) == 1) AddSmokeToHex(ix, iy, warhead);
  if (kind == kAmmoHe) {
    ApplyExplosionToHex(ix, iy, weapon, (f.Target == 1001 || f.Target == 1006) ? 1 : 0);
  }
  // 31.
  if (IsInfantryOrGunTarget(target) != 0 && points > 0) {
    Suppress(target, 1);
    SuppressReady(target, Below(2) + points);
    if (hidden) SuppressReady(target, Below(2) + 1);
  }
  if (hidden) {
    if (range < 3) SuppressReady(target, Below(2) + 1);
    SuppressReady(target, Below(2) + 1);
  }
  // 32.
  if (IsAirTarget(t.UnitClass)) {
    SuppressReady(target, FromOne(6) + 2);
    gLastShotRange = 99;
  }
  // 33.
  if (wc == 15) return;
  // 34.
  if (hits > 0) {
    Suppress(target, hits + 2);
    ResolveHitOnMen(target, kill, warhead, hits * 100, firer);
    AddMajorExperience(firer);
  }
  // 35.
  if (t.Men == 0 && f.Suppression > 1) Suppress(firer, -1);
  // 36.
  const bool struck = hits > 0 && !scattered;
  ApplyBlastAroundImpact(ix, iy, struck ? target : kAreaFireCode, firer, weapon, kind);
}
