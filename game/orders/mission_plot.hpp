// Mission plotting: the screen on which a player plots the side's indirect missions (and, in its
// hex-pick mode, picks a hex for one unit's area fire or smoke), and the list of units that may
// fire on the plotted hex.
#pragma once

#include <cstdint>

#include "game/data/globals.hpp"
#include "game/rules/mission_plotting.hpp"

// The map-edge zones 0..7 aircraft enter and leave by (2 and 6 at start).
extern std::int16_t gAirEntryZone;
extern std::int16_t gAirExitZone;
// The fire-plan step (the bombardment turn, 0..40) the plotting screen shows and writes.
extern std::int16_t gPlanStep;
// The arrival turn of air landings and observation passes plotted before the battle (from 1).
extern std::int16_t gPlotEntryTurn;

// Adds the rows of the units that may fire on the unit's TargetX/TargetY (skipping `first`
// qualifying units) to gScreenMenu, with the zone buttons when asked; the number of rows.
std::int16_t AddFireMissionEntries(std::int16_t unit, std::uint8_t show_zones,
                                   std::int16_t shift_unit, std::int16_t first);
// Mode 1 plots the side's missions and returns 2000 when the player leaves. Mode 0 picks a hex
// for the unit's own fire: the range to the picked hex, or 2000 when the player leaves.
std::int16_t RunMissionPlotScreen(std::int16_t unit, std::int16_t mode);
