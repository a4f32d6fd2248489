// The text colour tables. In a file of their own so that a test program may put in its own.
#include <cstdint>

#include "game/data/text_output.hpp"

std::uint8_t gTextColours[6][256] = {};
