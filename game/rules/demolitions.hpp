// Counter-battery fire and demolitions: end-of-turn rules of the side that has just moved.
#pragma once

#include <cstdint>

// True for the engineer classes 20, 36, 37, 140, 141, 145, 166, 170, 171, 174, 195 and 250.
bool IsEngineerClass(std::int16_t unit);
// The side's idle off-map batteries may locate an enemy off-map battery that fired this turn and
// shell it.
void FireCounterBattery(std::int16_t side);
// The side's engineers may clear, or set off, known enemy demolition charges in their hex or the
// hex they face.
void ClearDemolitionCharges(std::int16_t side);
// The unit may find enemy minefields and hidden demolition charges near it.
void DetectMinesAndCharges(std::int16_t unit);
