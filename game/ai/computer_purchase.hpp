// The computer opponent's purchase. Only what other subsystems use is declared so far; the
// computer opponent defines it.
#pragma once

#include <cstdint>

#include "game/forces/purchase_state.hpp"

// The computer's purchase of the side's force from its picklists, within gAllowed.
void BuyComputerForceByPicklist(int side, int nation);
