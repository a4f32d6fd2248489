// The game's use of the system layer. Only the services other subsystems call are declared so
// far; the shell defines them.
#pragma once

// Removes and dispatches the pending messages of the thread (input, timers, media events).
void SalPumpStep();
