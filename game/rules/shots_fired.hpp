// Shot counting of the fire rules. Only the services other subsystems call are declared so far;
// the battle rules define them.
#pragma once

#include <cstdint>

// Adds count to the shots-fired counter of the slot (4 and above: every slot); with mark and a
// single slot it also marks the unit as having fired this turn.
void AddShotsFired(std::int16_t unit, int slot, int count, int mark);
