// The computer opponent's purchase. Only what other subsystems use is declared so far; the
// computer opponent defines it.
#pragma once

#include <cstdint>

// The role marker of the computer's current purchase group, copied into each unit created.
extern std::uint8_t gPicklistRoleFlag;

// The computer's purchase of the side's force from its picklists, within gAllowed.
void BuyComputerForceByPicklist(int side, int nation);
