// Leaders of the forces: every unit in play has a leader record of its own number, with a
// surname of its nation and rated command skills.
#pragma once

#include <cstdint>

// Fills leader record `unit` for the side: a surname, rank, rally and the three command skills
// (kind 0 infantry, 1 artillery, 2 armour, 3 or more all). Returns the leader index (= unit), or
// -1 for a unit number outside 0..999.
int CreateLeaderForUnit(int side, int kind, int rank, std::int16_t unit);
// Gives the leader a random surname of the side's nation and marks it used.
void AssignRandomLeaderName(int side, int leader);
// Clears the used marks of every nation's surnames.
void ClearUsedLeaderNames();
