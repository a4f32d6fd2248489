// Services of later subsystems that the passenger code reaches from the blast tests (objectives,
// minefields, leaders, flag markers), reduced to no-ops.
#include "game/data/flag_markers.hpp"
#include "game/forces/leaders.hpp"
#include "game/orders/leader_change_sheet.hpp"
#include "game/rules/movement_step.hpp"

__attribute__((weak)) void RefreshUnitFlagMarkers() {}
__attribute__((weak)) void CaptureObjectiveAtUnit(std::int16_t) {}
__attribute__((weak)) void ResolveMinefieldEntry(std::int16_t) {}
__attribute__((weak)) void ShowLeaderChangeSheet(std::int16_t, std::int16_t, std::int16_t, int) {}
// Weak, so that a test that links the real purchase code gets the real routine.
__attribute__((weak)) int CreateLeaderForUnit(int, int, int, std::int16_t) {
  return -1;
}
