// The picture triples of the save and load lists and the phase menus: LBM pictures
// "game data/pictures/pm%5.5d.lbm" of 160 x 80, drawn with ShowPictureAt.
#pragma once

#include <cstdint>

inline constexpr int kListPictureRows = 93;

// Picture 1 and the numbers 11211 to 11485, each at least once.
extern const std::int16_t gListPictureTable[kListPictureRows][3];
