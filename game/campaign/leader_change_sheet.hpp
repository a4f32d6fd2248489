// The leader-change sheet. Only the services other subsystems call are declared so far; the
// campaigns define them.
#pragma once

#include <cstdint>

// Shows the sheet with the leader's ratings and kills; kind 2 shows nothing.
void ShowLeaderChangeSheet(std::int16_t leader, std::int16_t formation, std::int16_t unit,
                           int kind);
// The sheet of a unit that gained an experience step after a battle: its new grade, its
// experience and, for a unit still in the force, its armour.
void ShowUnitImprovesSheet(std::int16_t unit);
