// Air-borne units at the start of a battle. (The mission plotting screen's lists of air landings
// and observation passes belong here too.)
#pragma once

#include <cstdint>

// At every battle start: nobody sees anybody yet (gLosList cleared), every unit in play is hidden,
// and gliders, paratroop and transport aircraft and light aircraft standing on the map go into
// the air pool off the map, with everything they carry.
void PrepareBattleSpottingAndAircraft();
// Marks the units carried by the unit (its chain of passengers, at most 13) as off the map and
// not dug in.
void TakePassengersOffMap(std::int16_t unit);
// The side's gliders and paratroop transports whose missions are due fly their landing runs.
void LaunchAirLandings(std::int16_t side);
