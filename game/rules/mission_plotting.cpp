/*
 * Holds the three per-unit mission flag arrays, zeroed at start.
 */
#include "game/rules/mission_plotting.hpp"

std::uint8_t gMissionBombardOk[kMaxUnits];
std::uint8_t gMissionSmokeOk[kMaxUnits];
std::uint8_t gMissionClusterOk[kMaxUnits];
