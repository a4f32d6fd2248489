// Leaders of the forces. Only the services other subsystems call are declared so far; forces and
// battle set-up define them.
#pragma once

#include <cstdint>

// Creates unit's leader record (leader kind 0 foot, 1 guns and observers, 2 vehicles).
void CreateLeaderForUnit(int side, int rank, int leader_kind, std::int16_t unit);
