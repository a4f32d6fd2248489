// Two services the battle rules share with the player's orders screens: the priority hexes a side
// marks and the halving of the shots a unit carries into its next turn. They read and write only
// the battle's records, so the rules define them (priority_hexes.cpp, shot_counters.cpp); the
// orders' headers include this one.
#pragma once

#include <cstdint>

// A 16-bit word of a priority-hex entry of gPri (in-use byte, shown byte, x at 2, y at 4).
std::int16_t PriorityHexWord(const std::uint8_t* entry, int at);
// True when one of the side's priority-hex entries in use holds the hex.
bool IsPriorityHex(int side, int x, int y);
// End-of-turn step: halves the shots each unit of the side may carry into its next turn.
// Returns the number of units scanned.
int ResetSideShotCounters(int side);
