// The game's use of the system layer. Only the services other subsystems call are declared so
// far; the shell defines them.
#pragma once

#include <cstdint>

// Removes and dispatches the pending messages of the thread (input, timers, media events).
void SalPumpStep();
// The pause of a wait loop between two pump steps: `pollMs` while anything happens, until input
// or a timer once all is still.
void SalIdle(std::uint32_t pollMs);
// Sleeps until input arrives, a timer falls due or `maxMs` have passed.
void SalWaitForInput(std::uint32_t maxMs);
