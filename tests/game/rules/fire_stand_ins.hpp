// Stand-ins for the fire resolution's services that the rules tests reach (ChooseAmmoKind), with
// the answers a test sets.
#pragma once

#include <cstdint>

namespace fire_stand_ins {

// The kind ChooseAmmoKind answers for each slot (9 = nothing suits).
extern std::uint8_t gAmmoKindForSlot[4];

// Every slot back to AP and fires.
void Reset();

}  // namespace fire_stand_ins
