// What the map generator reads of the battle set-up: the victory objectives it places
// (objectives.hpp) and the set-up screens' river and settlement choices and the frozen-river
// setting (data/setup_state.hpp).
#pragma once

#include "game/data/setup_state.hpp"
#include "game/mapgen/objectives.hpp"
