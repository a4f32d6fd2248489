// The computer's deployment. Only what other parts of the computer opponent use is declared so
// far; the deployment code defines it.
#pragma once

#include <cstdint>

// The lowest and highest row of each side's deployment band (0 = unset).
extern std::int16_t gDeployBandMin[2];
extern std::int16_t gDeployBandMax[2];
