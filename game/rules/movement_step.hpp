// The movement step and the obstacles it meets. Only the services other subsystems call are
// declared so far; the battle rules define them.
#pragma once

#include <cstdint>

// The unit may capture the objective on its hex.
void CaptureObjectiveAtUnit(std::int16_t unit);
// The unit enters the minefield on its hex.
void ResolveMinefieldEntry(std::int16_t unit);
