#include "game/shell/system_layer.hpp"

#include "platform/sal/sal.hpp"

void SalPumpStep() {
  sal::SalPumpStep();
}
