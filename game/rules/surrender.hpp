// Surrender: routed units pressed close by the enemy may give themselves up at the end of their
// side's turn.
#pragma once

#include <cstdint>

// The pass over the side's routed units.
void CheckSurrenders(std::int16_t side);
// One surrender roll of the unit to the captor with the chance in percent; true when it
// surrendered (the unit is then out of action, credited to the captor).
bool TrySurrender(std::int16_t unit, std::int16_t captor, int chance);
