// Text output of the screen toolkit. Only what other subsystems use is declared so far; the shell
// defines it, except the colour tables, which data/text_colours.cpp holds.
#pragma once

#include <cstdint>

// Six 256-byte colour translation tables; entry 9 of a table is its ink. Table 0 is the default
// text of the Print family.
extern std::uint8_t gTextColours[6][256];
inline constexpr int kTextInkEntry = 9;
