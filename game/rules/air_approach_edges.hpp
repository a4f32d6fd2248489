// The map edges through which an aircraft comes in for its mission and leaves again.
#pragma once

#include <cstdint>

// The hexes of the aircraft's bomb run beyond its target, less one: two per round of cluster
// bombs and minelets, one per round of any other weapon reaching below 2 hexes.
std::int16_t CountBombRunLength(std::int16_t unit);
// The attack direction 0..5 (from the target toward the aircraft's approach) that puts the most
// enemies and the fewest friends under the approach and the run, or -1 when none scores above 0.
// Rebuilds gOccupancy for the unit's side.
std::int16_t ChooseAirAttackDirection(std::int16_t unit);
// Sets AirEntryEdge and AirExitEdge (hex directions) of an air unit (movement class 7) for the
// mission on its target hex; other units are left alone.
void ChooseAirEntryExitZones(std::int16_t unit);
