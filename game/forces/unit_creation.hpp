// Making units from the OOB. Only the service the battle rules call is declared so far; the
// battle set-up defines it.
#pragma once

#include <cstdint>

// Makes a unit in play in the record from the side's OOB unit type.
void CreateUnitFromType(std::int16_t unit, int oob_type, int side, int flag);
