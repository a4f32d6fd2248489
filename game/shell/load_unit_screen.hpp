// The "Load Unit" map screen: a unit picks the transport it boards (or the passenger it takes),
// mounts its platoon, or unloads what it carries.
#pragma once

// Returns the carrier chosen (or the unit); for a unit that carries units, the unloading's result.
int RunLoadUnitScreen(int unit);
