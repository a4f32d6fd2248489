// Air-borne units at the start of a battle, and the mission plotting screen's lists of air
// landings and observation passes.
#pragma once

#include <cstdint>

// The list of the side's gliders, paratroop transports and transport aircraft on the mission
// plotting screen of the unit (its map object's owner is the side): one row of buttons per
// aircraft after skipping `page` of them, at most 21, with paging buttons. shift_unit is the unit
// whose mission is being shifted (or -1). Returns the rows listed.
int AddLandingZoneEntries(std::int16_t unit, int with_zones, std::int16_t shift_unit, int page);
// The same list for the side's light aircraft that are not carried (observation passes).
int AddObservationPassEntries(std::int16_t unit, int with_zones, std::int16_t shift_unit, int page);

// At every battle start: nobody sees anybody yet (gLosList cleared), every unit in play is hidden,
// and gliders, paratroop and transport aircraft and light aircraft standing on the map go into
// the air pool off the map, with everything they carry.
void PrepareBattleSpottingAndAircraft();
// Marks the units carried by the unit (its chain of passengers, at most 13) as off the map and
// not dug in.
void TakePassengersOffMap(std::int16_t unit);
