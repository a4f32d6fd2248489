/*
 * Answers ammunition choices from a four-entry table that a test may change and Reset returns to
 * 1.
 */
#include "tests/game/rules/fire_stand_ins.hpp"

#include "game/rules/fire_resolution.hpp"

namespace fire_stand_ins {

std::uint8_t gAmmoKindForSlot[4] = {1, 1, 1, 1};

void Reset() {
  for (int s = 0; s < 4; ++s) {
    gAmmoKindForSlot[s] = 1;
  }
}

}  // namespace fire_stand_ins

std::uint8_t ChooseAmmoKind(std::int16_t, std::int16_t slot, std::int16_t, std::uint8_t* penetrates,
                            std::int16_t) {
  if (penetrates != nullptr) *penetrates = 0;
  // The bounds check also protects the array index; other slots get 9.
  return slot >= 0 && slot < 4 ? fire_stand_ins::gAmmoKindForSlot[slot] : 9;
}
