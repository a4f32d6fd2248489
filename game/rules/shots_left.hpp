// Shots left: how many shots a unit may still fire this turn with the weapon in a slot.
#pragma once

#include <cstdint>

// Shots, 0 or more, that the slot's weapon may still fire this turn; 0 for a bad unit or slot.
// With ignore_movement the movement penalty is left out.
std::int16_t ComputeShotsLeft(std::int16_t unit, std::int16_t slot, std::uint8_t ignore_movement);
// True for a vehicle whose hull front, side and rear all carry steel armour.
bool IsArmouredVehicle(std::int16_t unit);
