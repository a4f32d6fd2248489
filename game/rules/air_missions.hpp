// Air missions in flight: the observation passes of light aircraft, the glider landings, the
// paradrops of transports and the bomb runs of level and COIN bombers. Aircraft wait off the map
// in the air pool (OffMap 1) and appear only while their plotted mission (Target 1001, mission
// delay below 6) is flown, one at a time, as an animated run across the map.
#pragma once

#include <cstdint>

// Flies the observation pass of each of the side's light aircraft whose mission is due, then
// clears the mission.
void RunSpottingFlights(std::int16_t side);
// The gliders of the side land and its transports drop their paratroops, for each mission that
// is due; on the battle's turn 0 the missions are only put back (delay 6).
void ResolveAirLandings(std::int16_t side);

// One mission each, flown to its end.
void SpottingRun(std::int16_t unit);
void GliderLandingRun(std::int16_t glider);
void ParadropRun(std::int16_t transport);
void BombRun(std::int16_t bomber);

// The first paratroop unit aboard jumps onto the hex behind the aircraft and hangs under its
// parachute until its side's turn ends; 1 when one jumped. The altitude is not used.
std::uint8_t DropParachuteUnit(std::int16_t aircraft, std::int16_t altitude);
// The unit fires its HE rounds at the hex, spending ammunition; 1 when it had HE rounds.
std::uint8_t AirStrikeAtHex(std::int16_t unit, std::uint8_t x, std::uint8_t y);
// The aircraft's row of gLosList: the units ahead of it that it sees (as SpotFromAircraft).
void SweepAircraftSighting(std::int16_t unit);
