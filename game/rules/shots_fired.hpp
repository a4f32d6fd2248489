// Shot counting of the fire rules: the per-turn shot counters and the movement firing costs.
#pragma once

#include <cstdint>

// Adds count to the shots-fired counter of the slot (4 and above: every slot); with mark and a
// single slot it also marks the unit as having fired this turn, and while gShotFired is 0 adds
// count to the shots charged against the unit and charges movement for firing. The byte counters
// stop at 255; a negative count adds nothing.
void AddShotsFired(std::int16_t unit, int slot, int count, int mark);
// Charges movement points for firing the slot under the MOVE & SHOOT preference.
void ChargeFireMovement(std::int16_t unit, std::int16_t slot);
