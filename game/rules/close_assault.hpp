// Close assault. Only the services other subsystems call are declared so far; the battle rules
// define them.
#pragma once

#include <cstdint>

// The men of the attacker storm the defender's hex (mode 1 from a fire order).
void ResolveInfantryAssault(std::int16_t attacker, std::int16_t defender, int mode);
