// Services of later subsystems reachable from the benchmarked code, reduced to no-ops.
#include "game/data/flag_markers.hpp"
#include "game/forces/leaders.hpp"
#include "game/orders/leader_change_sheet.hpp"
#include "game/rules/blast_damage.hpp"
#include "game/rules/blasts.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/reaction_fire.hpp"

// The spotting pass offers reaction fire and calls for smoke.
__attribute__((weak)) std::int16_t TryReactionFire(std::int16_t, std::int16_t) {
  return 0;
}
__attribute__((weak)) void LaySmokeScreenToward(std::int16_t, std::int16_t) {}
// Destroying a unit can set off charges and blasts.
__attribute__((weak)) std::int16_t DemolitionAttack(std::int16_t) {
  return 0;
}
__attribute__((weak)) void DamageHexByBlast(int, int, int) {}
__attribute__((weak)) void ApplyExplosionToHex(int, int, int, int) {}
__attribute__((weak)) void AddSmokeToHex(int, int, int) {}
__attribute__((weak)) void ApplyBlastNearHex(int, int, std::int16_t) {}
// A destroyed unit hands its leadership on.
__attribute__((weak)) void ShowLeaderChangeSheet(std::int16_t, std::int16_t, std::int16_t, int) {}
__attribute__((weak)) int CreateLeaderForUnit(int, int, int, std::int16_t) {
  return -1;
}
__attribute__((weak)) void RefreshUnitFlagMarkers() {}
