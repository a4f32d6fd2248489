// The player's orders services that the battle rules call: the priority hexes a side marks and
// the halving of the shots a unit carries into its next turn. The orders interface defines them
// (its headers include this one); the rules declare only what they call.
#pragma once

// True when one of the side's priority-hex entries in use holds the hex.
bool IsPriorityHex(int side, int x, int y);
// End-of-turn step: halves the shots each unit of the side may carry into its next turn.
// Returns the number of units scanned.
int ResetSideShotCounters(int side);
