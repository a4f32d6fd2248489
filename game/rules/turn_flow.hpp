// Services of the battle's turn flow used by the battle rules. Only these are declared so far; the
// turn flow defines them.
#pragma once

#include <cstdint>

// True for the engineer and pioneer unit classes.
bool IsEngineerClass(std::int16_t unit);
