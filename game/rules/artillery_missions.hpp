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
// Sixths of a turn before a mission the spotter calls on the battery lands; mode 1 the delay of
// shifting a mission already laid on the same hex; 0 when either unit cannot call or receive fire.
std::uint8_t GetArtilleryResponseDelay(std::int16_t battery, std::int16_t spotter,
                                       std::uint8_t mode);
