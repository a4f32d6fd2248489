// The marker the damage code places over a knocked-out unit: the unit's second map object.
#pragma once

#include <cstdint>

// The burning-wreck marker's first sprite.
inline constexpr std::int16_t kBurningWreckSprite = 1467;

// Places object 1000 + unit on the unit's hex with sprites firstSprite + RandomBelow(spread)
// (body, then turret). The burning wreck also sets the hex's smoke to 102, and on deep water takes
// the unit's own object off the map instead of placing anything.
void PlaceUnitMarker(std::int16_t unit, std::int16_t first_sprite, std::int16_t spread);
