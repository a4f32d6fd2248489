// How a unit reacts to being fired on.
#pragma once

#include <cstdint>

// The target turns its turret (and hull) toward the attacker.
void TurnToFaceAttacker(std::int16_t target, std::int16_t attacker);
// A vehicle target turns its front toward the attacker.
void TurnVehicleToFaceAttacker(std::int16_t target, std::int16_t attacker);
// The vehicle fires its smoke dischargers (a screen on its hex and the hexes ahead).
void FireSmokeDischargers(std::int16_t unit);
