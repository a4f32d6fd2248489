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

// The runs the bombardment phase starts for one aircraft with a hex mission.
void FlyAttackRun(std::int16_t unit);
void FlyBombingRun(std::int16_t unit);
void FlyGunshipRun(std::int16_t unit);
// The mission-plotting lists of air landings and observation passes: buttons added to
// gScreenMenu; the number of rows.
std::int16_t AddLandingZoneEntries(std::int16_t unit, std::uint8_t with_zones,
                                   std::int16_t shift_unit, std::int16_t page);
std::int16_t AddObservationPassEntries(std::int16_t unit, std::uint8_t with_zones,
                                       std::int16_t shift_unit, std::int16_t page);
