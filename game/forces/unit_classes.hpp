// Unit class tests shared by the rules, the orders and the shell.
#pragma once

#include <cstdint>

// 1 for the helicopter classes 53, 203, 204, 205, 221 and 222.
std::uint8_t IsHelicopterClass(int unitClass);
// 1 for the air classes 44, 47, 50, 53, 60, 61, 62, 203, 204, 205, 214, 215, 221, 222, 223, 253.
std::uint8_t IsAirUnitClass(int unitClass);
// 1 for the sniper classes 45, 143, 147, 164, 235, 242 and 249.
std::uint8_t IsSniperClass(int unitClass);
// 1 for the ski classes 162..169 and the over-snow movement class 8.
int IsSkiUnit(int unit);
