// Close assault: infantry next to an enemy vehicle attacks it at close quarters. The blast of an
// exploding unit on its neighbours (ApplyBlastNearHex) is declared in blasts.hpp.
#pragma once

#include <cstdint>

// Set to 1 when an assault proper starts; the orders screen clears it.
extern std::uint8_t gActionFlag;
// Set to 1 when a unit falls back from a failed assault.
extern std::uint8_t gRetreatFlag;
// Picture of the next animated shot.
extern std::uint8_t gShotGraphic;

// The attacker close-assaults the defender. no_fire 0 lets the attacker fall back to ordinary fire
// where the assault cannot go on; 1 never fires instead.
void ResolveInfantryAssault(std::int16_t attacker, std::int16_t defender, int no_fire);
// The attacker's assault failed: it takes losses and suppression and falls back, or, with nowhere
// to go, may disperse or surrender. mode 1 from an assault.
void FailAssault(std::int16_t unit, int mode, std::int16_t enemy);
