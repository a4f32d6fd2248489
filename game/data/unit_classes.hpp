// Unit class tests shared by the rules, the orders and the shell, the formation tests of the
// purchase and the artillery share of a side's force.
#pragma once

#include <cstdint>

// 1 for the helicopter classes 53, 203, 204, 205, 221 and 222.
std::uint8_t IsHelicopterClass(int unitClass);
// Aircraft and helicopters.
bool IsAirUnitClass(int unitClass);
// Aircraft and helicopters that fly air strikes.
bool IsAirStrikeClass(int unitClass);
// Artillery and aircraft that support the battle from off the map.
bool IsOffMapSupportClass(int unitClass);
// The unit's class is an artillery class (whether in play or not); false for a bad number.
bool IsArtilleryUnit(int unit);

// Tests of an OOB formation (1..999) of the nation in gOobImage: its member types, with the types
// of its sub-formations one level down.
bool FormationHasHelicopter(int formation);
bool FormationHasAirUnit(int formation);
bool FormationHasAirStrike(int formation);
// True when every member type is an off-map support class (also for an empty formation).
bool FormationIsAllOffMapSupport(int formation);

// The cost of the side's artillery units in play.
std::int32_t SumSideArtilleryCost(int side);
// The side's artillery cost as a whole percent of its force value; 0 for an empty force.
int GetArtilleryPercent(int side);
// True when the side's artillery share is over its mission's limit; `points` always gets the
// victory points the excess gives the enemy (0 when not over).
bool CheckArtilleryShare(int side, std::int32_t* points);
// 1 for the sniper classes 45, 143, 147, 164, 235, 242 and 249.
std::uint8_t IsSniperClass(int unitClass);
