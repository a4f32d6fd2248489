// The computer sides' objective hexes, apart from the routine that chooses them, so that the battle
// flow can forget them without linking the computer opponent.
#include "game/ai/unit_moves.hpp"

std::int16_t gAiObjectiveX[2];
std::int16_t gAiObjectiveY[2];

void ClearSideObjectives() {
  for (int side = 0; side < 2; ++side) {
    gAiObjectiveX[side] = 0;
    gAiObjectiveY[side] = 0;
  }
}
