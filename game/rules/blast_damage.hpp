// Blast damage to the ground and what stands on it: fires, collapsing bridges and buildings,
// craters and rubble. The battle rules and the map generator's war damage call it.
#pragma once

#include "game/mapgen/war_damage.hpp"

// Buildings next to the hex may fall to the weapon's blast.
void CollapseNearbyBuildings(int x, int y, int weapon);
// Each foot unit on the hex loses up to `most` men (one man always stays).
void KillMenInHex(int x, int y, int most);
