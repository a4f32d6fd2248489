// Counter-battery fire and demolitions. Only the services other subsystems call are declared so
// far; the battle rules define them.
#pragma once

#include <cstdint>

// True for the engineer classes 20, 36, 37, 140, 141, 145, 166, 170, 171, 174, 195 and 250.
bool IsEngineerClass(std::int16_t unit);
// The side's artillery may answer the enemy's batteries that fired.
void FireCounterBattery(std::int16_t side);
// Demolition charges of the side that have done their work are cleared away.
void ClearDemolitionCharges(std::int16_t side);
// The unit may find mines and demolition charges near it.
void DetectMinesAndCharges(std::int16_t unit);
