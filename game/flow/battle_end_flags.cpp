// The flags with which the menus and the orders screen tell the scoring how a battle ended.
#include "game/flow/battle_scoring.hpp"

std::uint8_t gGameExited = 0;
std::uint8_t gGameEndedEarly = 0;
