// The player's orders phase. Only the services other subsystems call are declared so far; the
// orders screens define them.
#pragma once

#include <cstdint>

// End-of-turn step: the shot counters of the side's units are reset.
void ResetSideShotCounters(std::int16_t side);
