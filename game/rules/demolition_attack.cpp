// Explosives-carrying units set their charges off: the blasts on their own hex, what they do to
// the units around it, and the carrier's end.
#include <algorithm>

#include "game/data/class_tables.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/turn_recorder.hpp"
#include "game/data/undo_move.hpp"
#include "game/rules/blast_damage.hpp"
#include "game/rules/blasts.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/suppression.hpp"
#include "game/rules/unit_marker.hpp"
#include "game/rules/weapon_choice.hpp"
#include "game/shell/battle_messages.hpp"
#include "game/shell/message_pauses.hpp"
#include "game/shell/waits.hpp"

namespace {

using rules::Below;
using rules::IsOneOf;

constexpr int kExplosives = 25;
constexpr int kNapalm = 18;
constexpr int kDemolitionClass = 134;
constexpr int kImmobilisedSprite = 1483;

bool IsHelicopter(int c) {
  return IsOneOf(c, {53, 203, 204, 205, 221, 222});
}

// Accepts napalm as well as explosives and does not look at ammunition; DetonateSlotCharges
// returns early for an empty slot.
bool ChargeSlot(const UnitRec& u, int s) {
  const WeaponCacheRec* w = rules::SlotWeapon(u, s);
  return w != nullptr && u.WeaponActive[s] != 0 && u.WeaponKnockedOut[s] == 0 &&
         (w->WeaponClass == kExplosives || w->WeaponClass == kNapalm);
}

// The hit-hex mark over a unit that is seen.
void MarkHitHex(int unit) {
  if (gShowBlastCircle == 0 || gLoc[unit].Hidden != 0) return;
  DrawBattleHexCircle(gLoc[unit].X, gLoc[unit].Y, 0, 14);
  WaitMessageDelay();
}

// The napalm of one round spreads to a random neighbour.
void SpreadNapalm(int x, int y, int warhead) {
  int nx = x;
  int ny = y;
  StepHex(Below(6), 1, x, y, &nx, &ny);
  // A step to a place without a map hex loses this spread; no other direction is tried.
  if (rules::BlockAt(nx, ny) == nullptr) return;
  ApplyExplosionToHex(nx, ny, 999, 1);
  AddSmokeToHex(nx, ny, warhead / 2);
}

// Step 5: one round's blast on the units around the hex.
void BlastUnits(int source, int x, int y, int radius, int warhead, bool napalm, int weapon,
                const WeaponCacheRec& w) {
  const int count = std::clamp<int>(gUnitCount, 0, kMaxUnits);
  for (int i = 0; i < count; ++i) {
    // The carrier is left out of its own blast; DemolitionAttack deals with its end.
    if (i == source) continue;
    UnitRec& u = gUnit[i];
    if (u.InPlay == 0 || u.CarriedBy >= 0 || u.OffMap != 0 || u.Status >= kStatusAbandoned) {
      continue;
    }
    int d = HexDistance(x, y, gLoc[i].X, gLoc[i].Y);
    const bool same = d == 0;
    static constexpr int kByDistance[6] = {90, 80, 70, 60, 40, 20};
    // Distances of 5 and more share the last entry. At distance 3 a unit of size 4 gets 60 + 8 =
    // 68, and being dug in cuts that to 20.
    int chance = kByDistance[std::min(d, 5)] + u.UnitSize * 2;
    if (u.DugIn != 0) chance = d > 2 ? chance * 3 / 10 : chance * 6 / 10;
    if (IsHelicopter(u.UnitClass)) {
      // A helicopter above altitude mode 1 is out of reach, and at mode 1 its chance is halved.
      if (u.AltitudeMode > 1) continue;
      if (u.AltitudeMode == 1) chance /= 2;
    }
    chance = std::min(chance, 95);
    // Applied after the dug-in and altitude cuts, so a unit on the blast hex always has at least
    // 80. Its distance becomes 1 because the damage below is divided by it.
    if (same) {
      chance = std::max(chance, 80);
      d = 1;
    }
    // Radius 2 gives 3 at distance 1 and the minimum of 2 at distance 2.
    const int hit_value = std::max(radius - d + (d < 2 ? 2 : 0), 2);
    if (d > radius) continue;
    const auto unit = static_cast<std::int16_t>(i);
    // Suppression inside the radius comes before the hit roll, so a miss still shakes the unit.
    if (napalm && d <= 2) SuppressIfReady(unit, 15);
    SuppressIfReady(unit, 3);
    if (IsInfantryOrGunTarget(unit) != 0) {
      if (chance >= Below(100)) {
        AddSuppression(unit, static_cast<std::int16_t>(hit_value));
        MarkHitHex(i);
        // Effect falls with distance: HeKill 12 counts as 6 at distance 2.
        ResolveHitOnMen(unit, w.HeKill / d, warhead / d, 0, static_cast<std::int16_t>(source));
      } else {
        SuppressIfReady(unit, static_cast<std::int16_t>(hit_value / 2));
      }
      continue;
    }
    if (gUnit[source].UnitClass == kDemolitionClass && same && u.IsAircraft == 0 &&
        u.MovePointsUsed > 0 && (u.Speed > 0 || u.SwimSpeed > 0)) {
      // A roll above the limit immobilises the vehicle. Warhead 6 and 4 movement points used give
      // 6 + 2 + 20 = 28; the listed classes halve that to 14 and are stopped more often.
      int limit = std::min(80, warhead + 2 + u.MovePointsUsed * 5);
      if (IsOneOf(u.UnitClass, {217, 219, 220, 237, 238})) limit /= 2;
      if (Below(99) > limit) {
        u.Speed = 0;
        u.SwimSpeed = 0;
        PlaceUnitMarker(unit, kImmobilisedSprite, 0);
        SuppressIfReady(unit, 25);
      }
    }
    if (chance >= Below(100)) {
      AddSuppression(unit, static_cast<std::int16_t>(hit_value / 2));
      MarkHitHex(i);
      ResolveVehicleHit(unit, static_cast<std::int16_t>(weapon), static_cast<std::int16_t>(d), 0,
                        static_cast<std::int16_t>(source), -1);
    }
  }
}

}  // namespace

std::int16_t DetonateSlotCharges(std::int16_t unit, std::int16_t slot) {
  if (!rules::IsUnitInUse(unit) || !rules::IsSlot(slot)) return 0;
  UnitRec& u = gUnit[unit];
  const WeaponCacheRec* wp = rules::SlotWeapon(u, slot);
  if (wp == nullptr || (wp->WeaponClass != kNapalm && wp->WeaponClass != kExplosives)) return 0;
  // Read once before the loop, which spends these rounds one by one, so the number of blasts is
  // fixed at the start.
  const int rounds = u.Ammo[slot][0];
  if (rounds == 0) return 0;
  // A copy, so that every round uses the same weapon values whatever the blasts do to the cache.
  const WeaponCacheRec w = *wp;
  const int weapon = u.WeaponCacheIndex[slot];
  const bool napalm = w.WeaponClass == kNapalm;
  const int warhead = w.WarheadSize;
  // The defaults serve warheads below 5. Napalm is tested first, whatever its warhead, and above 7
  // comes before 5 to 7.
  int effect = 1513;
  int sound = 2;
  if (napalm) {
    effect = 6400;
    sound = 4;
  } else if (warhead > 7) {
    effect = 1526;
    sound = 4;
  } else if (warhead >= 5) {
    effect = 1548;
    sound = 4;
  }
  // Warhead 44 with a roll of 4 gives 48 / 24 = 2; small warheads round down to 0 and are raised
  // to 1.
  int radius = std::max((Below(5) + warhead) / 24, 1);
  if (warhead > 7) radius = std::max(radius, 2);
  // With radius 0 BlastUnits affects nobody, since its distance is at least 1, but the hex still
  // takes the blast and the smoke.
  if (warhead < 4 && gIndirectShell == 0) radius = 0;
  const int x = gLoc[unit].X;
  const int y = gLoc[unit].Y;
  if (rules::BlockAt(x, y) == nullptr) return 0;
  for (int n = 0; n < rounds; ++n) {
    // 1.
    if (gBattleScreenHooks.AnimateShot != nullptr) {
      gBattleScreenHooks.AnimateShot(x, y, x, y, 1, effect, weapon);
    }
    DamageHexByBlast(x, y, warhead);
    // 2.
    if (napalm) {
      ApplyExplosionToHex(x, y, 999, 1);
      // Two separate rolls, so one round can spread twice, even to the same neighbour.
      if (Below(99) < 50) SpreadNapalm(x, y, warhead);
      if (Below(99) < 33) SpreadNapalm(x, y, warhead);
    }
    // 3.
    AddSmokeToHex(x, y, warhead / 2);
    PlayBattleSound(sound);
    SpendRound(unit, slot, 0);
    // 4.
    if (gShowBlastCircle != 0) {
      DrawBattleHexCircle(x, y, radius, BlastCircleColour());
      WaitMilliseconds(1000);
    }
    // 5.
    BlastUnits(unit, x, y, radius, warhead, napalm, weapon, w);
  }
  return 1;
}

std::int16_t DemolitionAttack(std::int16_t unit) {
  if (!rules::IsUnitInUse(unit)) return 0;
  UnitRec& u = gUnit[unit];
  if (u.OffMap != 0) return 0;
  bool armed = false;
  // Only live explosives with ammunition arm the unit. Napalm alone does not, but it goes off
  // along with them in the loop below.
  for (int s = 0; s < 4; ++s) {
    const WeaponCacheRec* w = rules::SlotWeapon(u, s);
    armed = armed || (w != nullptr && w->WeaponClass == kExplosives && u.WeaponActive[s] != 0 &&
                      u.WeaponKnockedOut[s] == 0 && u.Ammo[s][0] > 0);
  }
  if (!armed) return 0;
  // The recorder's earlier state is kept and put back at the end, so a caller that was not
  // recording does not start to.
  const bool was_recording = IsRecorderHookedToDrawing();
  HookRecorderToDrawing(true);
  // Recorded before the blasts, while the unit still has its charges.
  RecordEvent(kRecEventMapObject, static_cast<int>(unit));
  RecordEvent(kRecEventUnit, static_cast<int>(unit));
  gUndoMove.Unit = -1;
  MoveBattleCursorTo(gLoc[unit].X, gLoc[unit].Y);
  for (int s = 0; s < 4; ++s) {
    if (ChargeSlot(u, s)) DetonateSlotCharges(unit, static_cast<std::int16_t>(s));
  }
  // Skipped while a destruction is already under way, so the carrier is not destroyed a second
  // time from inside it. Otherwise the unit counts as its own attacker.
  if (gDestroyingUnit == 0) {
    DestroyUnit(unit, unit);
    RemoveMapObject(unit);
  }
  HookRecorderToDrawing(was_recording);
  return 1;
}
