// Weak stand-ins for the routines of subsystems not built yet that the purchase screens' tests
// reach.
#include <cstdint>

#include "game/orders/leader_change_sheet.hpp"
#include "game/rules/op_fire_filter.hpp"
#include "game/rules/reaction_fire.hpp"

__attribute__((weak)) void ShowLeaderChangeSheet(std::int16_t, std::int16_t, std::int16_t, int) {}
__attribute__((weak)) void RunOpFireFilterScreen(int) {}
__attribute__((weak)) void RecordFireReceived(std::int16_t, std::int16_t, std::int16_t,
                                              std::int16_t) {}
