// Unit costs of the forces. Only the services other subsystems call are declared so far; forces
// and battle set-up define them.
#pragma once

#include <cstdint>

// The cost scaled by an experience factor and a morale factor.
std::int32_t ScaleCostByRatings(int morale, int experience, int cost);
