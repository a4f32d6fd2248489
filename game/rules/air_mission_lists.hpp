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
// Chooses an air unit's map-edge entry and exit directions (AirEntryEdge, AirExitEdge); nothing
// for other units.
void ChooseAirEntryExitZones(std::int16_t unit);
// Flies the spotting run of each of the side's light aircraft with a spotting mission.
void RunSpottingFlights(std::int16_t side);
