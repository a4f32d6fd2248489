// The NLOS TARGETING screen: an observer picks a seen enemy and a free non-line-of-sight missile
// launcher of its side fires at it.
#pragma once

// Fills gTargetList with the side's visible enemies, nearest to the unit first.
void BuildNlosTargetList(int unit);
// Runs the screen; the last current target, -1 without targets, -2 without a free launcher.
int RunNlosTargetScreen(int unit);
