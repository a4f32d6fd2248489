// The icon set of each nation's troops (declared with the battle preparation).
#include "game/forces/battle_preparation.hpp"

// clang-format off
const std::uint8_t gNationUniformSet[100] = {
    0, 2, 1, 2, 1, 3, 1, 1, 4, 2,  // 0..9
    2, 2, 1, 1, 2, 1, 0, 4, 1, 4,  // 10..19
    1, 1, 2, 4, 1, 4, 2, 1, 1, 1,  // 20..29
    1, 4, 1, 0, 0, 0, 1, 2, 1, 1,  // 30..39
    3, 1, 1, 2, 0, 0, 1, 2, 1, 2,  // 40..49
    0, 1, 1, 0, 2, 0, 4, 2, 1, 4,  // 50..59
    0, 0, 0, 1, 3, 0, 1, 2, 1, 2,  // 60..69
    0, 1, 0, 1, 4, 0, 1, 2, 3, 0,  // 70..79
    3, 4, 2, 0, 1, 0, 0, 4, 1, 4,  // 80..89
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 90..99
};
// clang-format on
