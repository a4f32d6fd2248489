// Kinds of target the battle rules tell apart. Only the services other subsystems call are
// declared so far; the battle rules define them.
#pragma once

#include <cstdint>

// True for men, towed guns and the other foot classes.
std::uint8_t IsInfantryOrGunTarget(std::int16_t unit);
