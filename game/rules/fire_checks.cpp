// Small tests the fire code shares: whether a weapon can defeat a unit's armour, the range of
// area fire and the salvo of an artillery unit.
#include <algorithm>

#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/penetration.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/spotting.hpp"

namespace {

constexpr int kAreaFireCode = 1004;
constexpr int kBlocked = 999;
constexpr int kHigherGround = 9;

}  // namespace

// Column picks an entry in each Armour row, so it is checked before any indexing; a failed check
// gives 0, the same answer as a round that is too weak.
std::uint8_t CanPenetrateArmour(std::int16_t weapon, std::int16_t range, int column,
                                std::int16_t firer, std::int16_t target) {
  if (!rules::IsUnitInUse(firer) || !rules::IsUnitInUse(target) || column < 0 || column > 3 ||
      rules::WeaponAt(weapon) == nullptr) {
    return 0;
  }
  // Integer division drops the fraction: a penetration of 50 becomes 5750 / 100 = 57, which
  // defeats armour of 57 but not 58.
  const int pen = GetPenetration(weapon, range, static_cast<std::int16_t>(column)) * 115 / 100;
  const UnitRec& t = gUnit[target];
  int armour = t.Armour[0][column];
  for (int row = 1; row < 8; ++row) armour = std::min<int>(armour, t.Armour[row][column]);
  const int firer_ground = rules::GroundAt(gLoc[firer].X, gLoc[firer].Y);
  const int target_ground = rules::GroundAt(gLoc[target].X, gLoc[target].Y);
  // Row 8 counts only from ground at least 10 higher, and can only lower the minimum already taken
  // over rows 0 to 7.
  if (firer_ground > target_ground + kHigherGround) {
    armour = std::min<int>(armour, t.Armour[8][column]);
  }
  return pen >= armour ? 1 : 0;
}

std::int16_t GetAreaFireRange(std::int16_t unit, std::int16_t target, std::int16_t y) {
  if (!rules::IsUnitInUse(unit)) return kBlocked;
  int tx = 0;
  int ty = 0;
  bool hex = false;
  if (target >= 0) {
    if (!rules::IsUnitInUse(target)) return kBlocked;
    tx = gLoc[target].X;
    ty = gLoc[target].Y;
  } else {
    // A target of -12 with y of 7 or -7 means hex (12, 7). An x of 0 cannot be given this way,
    // since 0 is read as unit 0.
    tx = -target;
    ty = y < 0 ? -y : y;
    hex = true;
  }
  const int ux = gLoc[unit].X;
  const int uy = gLoc[unit].Y;
  if (rules::BlockAt(tx, ty) == nullptr || rules::BlockAt(ux, uy) == nullptr) return kBlocked;
  const int range = GetHexRange(ux, uy, tx, ty);
  // Answered before weapons and sight are looked at, so a unit with no working weapon still gets 0
  // here.
  if (range == 0) return 0;
  const UnitRec& u = gUnit[unit];
  // Stays 0 when no slot qualifies, which refuses every range above 0.
  int reach = 0;
  for (int s = 0; s < 4; ++s) {
    const WeaponCacheRec* w = rules::SlotWeapon(u, s);
    if (w == nullptr || u.WeaponActive[s] == 0 || u.WeaponKnockedOut[s] != 0) continue;
    if (CanWeaponFireAt(unit, kAreaFireCode, static_cast<std::int16_t>(s)) == 0) continue;
    reach = std::max<int>(reach, w->Range);
  }
  if (range > reach) return kBlocked;
  const int from = GetLosHeight(unit);
  const int to = hex ? rules::GroundAt(tx, ty) + 3 : GetLosHeight(target);
  if (TraceLineOfSight(ux, uy, tx, ty, from, to, 199, true) < 0) return kBlocked;
  return static_cast<std::int16_t>(range);
}

std::int16_t GetSalvoSize(std::int16_t unit) {
  if (!rules::IsUnitInUse(unit)) return 0;
  UnitRec& u = gUnit[unit];
  // Written back to the unit, so the rate of 9 outlasts the call.
  if (u.UnitClass == 50 && u.RateOfFire == 0) u.RateOfFire = 9;
  const int n = u.RateOfFire;
  int salvo = n;
  if (rules::IsOneOf(u.UnitClass, {5, 38, 133, 152, 153, 200, 201, 202, 255})) {
    salvo = n < 5 ? n : n + 1;
  }
  if (u.UnitClass == 210) salvo = 1;
  // Half of n + 2, rounded down and held to 1 to 3: n of 1 gives 1, 2 or 3 gives 2, 4 or more
  // gives 3.
  if (u.UnitClass == 211) salvo = std::clamp((n + 1 + 1) / 2, 1, 3);
  return static_cast<std::int16_t>(salvo);
}
