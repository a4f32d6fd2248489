// Who sees whom: line of sight between units and hexes, the concealment of a hidden target, an
// observer's spotting ability, and the spotting pass that keeps gLosList (globals.hpp) and the
// hidden flags of the units' map objects up to date. The range helpers of the battle rules live
// here too.
//
// gLosList[observer * 1000 + target] is 1 when the observer sees the target. Only entries of
// units of different sides mean anything. Unit numbers outside 0..999 (or not below gUnitCount,
// where a routine says so) give the neutral answer named below and read no table.
#pragma once

#include <cstdint>

// The answer of GetLineOfSightRange when there is no line of sight.
inline constexpr std::int16_t kNoLineOfSight = 999;

// Set while a spotting pass runs; a pass started meanwhile (by reaction fire inside it) returns
// at once.
extern std::uint8_t gSpottingBusy;

// The spotting pass for one unit. Mode 1 after a move: who sees the unit, whom the unit sees,
// reaction fire and the call for help. Mode 2 after firing: who sees the unit and reaction fire.
// Mode 3 on request: whom the unit sees. With include_routed, Routed units take part too. Does
// nothing while the deployment screen runs or another pass is running.
void UpdateSpotting(std::int16_t unit, int mode, int include_routed);
// The refresh at the end of a side's turn: every unit in play with men, on the map, Ready or
// Pinned asks whom it sees (mode 3, routed units taking part), in unit order, and `after_each`
// (when given) runs after each; the same as those calls one by one. `after_each` may reveal map
// objects, but must not hide them nor move, add or change units: the refresh keeps which units
// take part and where they stand from its start.
void RefreshSpotting(void (*after_each)(std::int16_t unit));

// Range in hexes when the observer can see the target, 0 on the same hex, kNoLineOfSight when it
// cannot. A target of 0 or more is a unit; a negative target names the hex (|target|, |targetY|).
// Either end off the map gives kNoLineOfSight.
std::int16_t GetLineOfSightRange(std::int16_t observer, std::int16_t target, std::int16_t targetY);
// How hard the target is to spot for the observer (0 when it is not hidden); the observer spots
// it when GetSpottingAbility reaches this and the line of sight holds. Raises the target's
// HexesMovedLastTurn to its HexesMoved.
std::int32_t GetConcealment(std::int16_t observer, std::int16_t target);
// How well the observer spots the target; 0 for a Retreating or worse observer. Raises the
// observer's HexesMovedLastTurn to its HexesMoved.
std::int32_t GetSpottingAbility(std::int16_t observer, std::int16_t target);
// The larger of the battle's visibility and the unit's sight range; 0 for a bad unit number.
std::int16_t GetVisibilityRange(std::int16_t unit);
// The points a sight line of the unit starts with: the larger of visibility + 1 and the unit's
// sight range, at most 30; 0 for a bad unit number.
std::int16_t GetSightPoints(std::int16_t unit);
// 1 when the observer has sensors that see through smoke and concealment: a sight range of 40
// or more, or fire control of 100 or more against an aircraft. A negative target is a hex.
std::uint8_t HasSensorAdvantage(std::int16_t observer, std::int16_t target);
// Height of the unit's eye for sight lines: its map object's altitude for an aircraft, else the
// ground of its hex + 3; 0 for a unit not below gUnitCount or off the map.
std::int16_t GetLosHeight(std::int16_t unit);
// Hexes between two units, each taken from its carrier when carried; 100 when both are off the
// map at (-1, -1); 0 for a unit number outside 0..999.
std::int16_t GetRangeBetweenUnits(std::int16_t a, std::int16_t b);
// The hex distance between two hexes.
std::int16_t GetHexRange(int x0, int y0, int x1, int y1);
