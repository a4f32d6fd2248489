// Unit class tests shared by the rules, the orders and the shell.
#pragma once

#include <cstdint>

// 1 for the helicopter classes 53, 203, 204, 205, 221 and 222.
std::uint8_t IsHelicopterClass(int unitClass);
