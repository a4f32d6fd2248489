// A unit that is fired on widens its op-fire filter so that it answers the kind of enemy that shot
// at it, at the range it was shot from.
#include <algorithm>
#include <cstdint>

#include "game/data/class_tables.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/op_fire_filter.hpp"
#include "game/rules/reaction_fire.hpp"
#include "game/rules/rule_helpers.hpp"

namespace {

// The engagement range reaches one hex beyond the shot's range when the range is not below it.
void Reach(std::uint8_t& engagement, int range) {
  if (range >= engagement) engagement = static_cast<std::uint8_t>(std::clamp(range + 1, 0, 255));
}

}  // namespace

void RecordFireReceived(std::int16_t target, std::int16_t firer, std::int16_t range,
                        std::int16_t weapon) {
  if (!rules::IsUnitInUse(target) || !rules::IsUnitInUse(firer)) return;
  OpFireFilter f{};
  if (!LoadOpFireFilter(target, &f) || f.Filtered == 0) return;
  const UnitRec& shooter = gUnit[firer];
  if (shooter.IsAircraft != 0) f.AaaHold = 0;
  if (shooter.IsVehicle != 0) {
    if (IsInfantryOrGunTarget(firer) != 0) {
      Reach(f.SoftVehicleRange, range);
    } else {
      const int column = gLastAmmoKind;
      if (column >= 1 && column <= 3 && CanPenetrateArmour(weapon, range, column, firer, target)) {
        Reach(f.AfvRange, range);
        const std::uint8_t front = shooter.Armour[0][1];
        f.AfvArmourMax = std::max(f.AfvArmourMax, front);
        f.AfvArmourMin = std::min(f.AfvArmourMin, front);
      }
    }
  } else {
    const int kind = gClassKind[shooter.UnitClass];
    if (kind == kKindGun) Reach(f.AtgRange, range);
    if (kind == kKindFoot || kind == kKindFootSupport) Reach(f.InfantryRange, range);
  }
  StoreOpFireFilter(target, f);
}
