// Rally: up to three leaders in turn may halve a suppressed unit's suppression.
#pragma once

#include <cstdint>

// Tries the formation's leader, the higher HQ's leader and the unit's own leader in turn; true
// when one of them reduced the unit's suppression. interactive 1 shows the refusal and the
// outcome (the player's request); 0 (the computer player) shows nothing.
bool AttemptRally(std::int16_t unit, int interactive);
// The name of a leader's rank: the row of the nation of the leader's side; "" when out of range.
const char* LeaderRankName(int leader);
