// The leader-change sheet. Only the services other subsystems call are declared so far; the
// campaigns define them.
#pragma once

#include <cstdint>

// Shows the sheet with the leader's ratings and kills; kind 2 shows nothing.
void ShowLeaderChangeSheet(std::int16_t leader, std::int16_t formation, std::int16_t unit,
                           int kind);
// Shows the sheet of a unit that gained an experience step (to 50, 80 or 100).
void ShowUnitImprovesSheet(std::int16_t unit);
