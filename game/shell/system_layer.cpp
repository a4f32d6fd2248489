/*
 * Forwards each call unchanged to the sal platform layer, keeping no state.
 */
#include "game/shell/system_layer.hpp"

#include "platform/sal/sal.hpp"

void SalPumpStep() {
  sal::SalPumpStep();
}

void SalIdle(std::uint32_t pollMs) {
  sal::SalIdle(pollMs);
}

void SalWaitForInput(std::uint32_t maxMs) {
  sal::SalWaitForInput(maxMs);
}
