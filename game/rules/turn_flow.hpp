// Services of the battle's turn flow used by the battle rules. Only these are declared so far; the
// turn flow defines them.
#pragma once

#include <cstdint>

// True for the engineer and pioneer unit classes.
bool IsEngineerClass(std::int16_t unit);
// The close assault of an infantry unit on an adjacent enemy; no_fire 1 keeps the attacker from
// falling back to ordinary fire.
void ResolveInfantryAssault(std::int16_t attacker, std::int16_t defender, std::uint8_t no_fire);
