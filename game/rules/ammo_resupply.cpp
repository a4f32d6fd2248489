// Ammunition resupply from carriers.
#include "game/rules/ammo_resupply.hpp"

#include <algorithm>

#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/oob_cache.hpp"
#include "game/rules/rule_helpers.hpp"

namespace {

constexpr int kAmmoCarrierClass = 56;
constexpr int kClusterWeaponClass = 14;

enum class CarrierKind { kSmall, kOrdinary, kLarge };

const UnitTypeCacheRec* TypeOf(const UnitRec& u) {
  return u.TypeCacheIndex >= 0 && u.TypeCacheIndex < kUnitTypeCacheSize
             ? &gUnitTypeCache[u.TypeCacheIndex]
             : nullptr;
}

// Only a known type can be small or large. A missing type record falls through to ordinary, which
// carries the middle stock of 40 points.
CarrierKind KindOf(const UnitRec& c) {
  const UnitTypeCacheRec* t = TypeOf(c);
  const int men = t != nullptr ? t->Crew : 0;
  const int speed = t != nullptr ? t->Speed : 0;
  if (t != nullptr && men == 1 && speed == 0 && c.Weight == 0) return CarrierKind::kSmall;
  if (t != nullptr && men >= 6 && speed == 0 && c.Weight >= 50) return CarrierKind::kLarge;
  return CarrierKind::kOrdinary;
}

// The full load of the slot and kind (HE, AP for every slot; sabot and HEAT for slot 0 only).
int FullLoad(const UnitRec& u, int slot, int kind) {
  const UnitTypeCacheRec* t = TypeOf(u);
  if (t == nullptr) return 0;
  if (kind < 2) return t->Rounds[slot][kind];
  if (slot != 0) return 0;
  return kind == 2 ? t->SabotRounds : t->HeatRounds;
}

// A unit that has moved three hexes or more gets nothing; the carrier is held to the same limit.
bool IsServed(const UnitRec& u, int side) {
  return u.InPlay != 0 && u.Side == side && u.Status == kStatusReady && u.HexesMoved < 3 &&
         u.AltitudeMode < 1;
}

// Refills the unit's slots from the carrier's points; returns the points left.
int Refill(UnitRec& u, CarrierKind kind, int distance, int points) {
  // Slots and kinds are filled in index order from one shrinking stock, so HE in slot 0 is served
  // first and later entries may go without.
  for (int k = 0; k < 4; ++k) {
    const WeaponCacheRec* w = rules::SlotWeapon(u, k);
    if (u.WeaponKnockedOut[k] != 0 || w == nullptr) continue;
    for (int a = 0; a < 4; ++a) {
      const int full = FullLoad(u, k, a);
      if (full <= 0 || u.Ammo[k][a] >= full || points <= 0) continue;
      // The price only sets how many rounds are offered; the stock is charged the full warhead
      // size below. Warhead 10 has price 9, so 40 points offer 4 rounds and cost 40.
      int price = rules::Scale(w->WarheadSize, 9, 10);
      if (w->WeaponClass == kClusterWeaponClass) price = std::max(price, 10);
      price = std::max(price, 1);
      int n;
      if (points >= price) {
        n = points / price;
      } else {
        // Larger carriers still hand over one round when points fall short of its price: 3 points
        // against price 9 gives one round and leaves 0.
        n = kind == CarrierKind::kSmall ? 0 : 1;
      }
      if (kind == CarrierKind::kSmall && price > 5) n = 0;
      if (kind != CarrierKind::kSmall && price < 5) ++n;
      // Two hexes away the delivery is halved and a single round is lost.
      if (distance == 2 && n > 0) n = n == 1 ? 0 : n / 2;
      if (n <= 0) continue;
      // Capping at the free space comes after all bonuses, so the load never exceeds full and only
      // delivered rounds are charged.
      n = std::min(n, full - u.Ammo[k][a]);
      u.Ammo[k][a] = static_cast<std::uint8_t>(u.Ammo[k][a] + n);
      points = std::max(0, points - n * w->WarheadSize);
    }
  }
  return points;
}

}  // namespace

// Each qualifying carrier has its own stock and serves units in index order. Distance 0 counts as
// in reach, and a unit still short after one carrier can be topped up by the next.
void ResupplyAmmoFromCarriers(std::int16_t side) {
  const int count = std::min<int>(gUnitCount, kMaxUnits);
  for (int c = 0; c < count; ++c) {
    const UnitRec& carrier = gUnit[c];
    if (carrier.InPlay == 0 || carrier.Side != side || carrier.Status != kStatusReady ||
        carrier.UnitClass != kAmmoCarrierClass || carrier.CarriedBy != -1 ||
        carrier.HexesMoved >= 3 || gLoc[c].X < 0) {
      continue;
    }
    const CarrierKind kind = KindOf(carrier);
    int points = kind == CarrierKind::kSmall ? 20 : (kind == CarrierKind::kLarge ? 60 : 40);
    const int reach = kind == CarrierKind::kLarge ? 2 : 1;
    for (int i = 0; i < count; ++i) {
      UnitRec& u = gUnit[i];
      if (!IsServed(u, side)) continue;
      const int d = HexDistance(gLoc[c].X, gLoc[c].Y, gLoc[i].X, gLoc[i].Y);
      if (d > reach) continue;
      points = Refill(u, kind, d, points);
    }
  }
}
