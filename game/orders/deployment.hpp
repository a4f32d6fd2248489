// State of the deployment phase that other subsystems read. The deployment screen sets and clears
// it; its storage is with the game's global tables.
#pragma once

#include <cstdint>

// 1 while the deployment phase screen runs.
extern std::uint8_t gDeploying;

// Places the formation's eligible members round the map cursor.
void DeployFormationAroundCursor(std::int16_t formation);
