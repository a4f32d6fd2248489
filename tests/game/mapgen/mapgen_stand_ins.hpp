// What the map generator's stand-ins recorded, for the tests.
#pragma once

namespace mapgen_stand_ins {
extern int objective_placements;
// Clears the counts, the location modifiers and the battle region table.
void Reset();
}  // namespace mapgen_stand_ins
