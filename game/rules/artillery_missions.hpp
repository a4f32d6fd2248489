// Artillery, smoke and cluster missions on a hex. Only the services other subsystems call are
// declared so far; the battle rules define them.
#pragma once

#include <cstdint>

// The slot fires its rounds at the hex (x, y) as a bombardment.
void FireArtilleryMission(std::int16_t firer, std::int16_t slot, std::int16_t x, std::int16_t y);
// The slot fires smoke at the hex (x, y).
void FireSmokeMission(std::int16_t firer, std::int16_t slot, std::int16_t x, std::int16_t y);
// The slot fires cluster rounds, rockets or minelets at the hex (x, y).
void FireClusterMission(std::int16_t firer, std::int16_t slot, std::int16_t x, std::int16_t y);
// The side's bombardment phase: fire plans, artillery missions whose delay has run out and air
// strikes arrive.
void RunBombardmentPhase(std::int16_t side);
// The side's parachute and glider landings resolve.
void ResolveParachuteLandings(std::int16_t side);
