// Rallying a suppressed unit during its side's turn. The battle rules define it.
#pragma once

// True when the unit's suppression was reduced; interactive prints the refusals and outcome.
bool AttemptRally(int unit, int interactive);
