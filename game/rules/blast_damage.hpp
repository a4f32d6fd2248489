// Blast damage to the ground and what stands on it: fires, collapsing bridges and buildings,
// craters and rubble. The battle rules and the map generator's war damage call it.
#pragma once

// Damages the hex (x, y) by a blast of the given size: -1 places only the crater, 99 is a full
// collapse. Nothing off the play area.
void DamageHexByBlast(int x, int y, int strength);
// An explosion on the hex: `weapon` a weapon-cache index, 999 a large and 888 a medium explosion;
// `fire` set for a fire or a large explosion. Nothing off the play area.
void ApplyExplosionToHex(int x, int y, int weapon, int fire);
// Buildings next to the hex may fall to the weapon's blast.
void CollapseNearbyBuildings(int x, int y, int weapon);
// Each foot unit on the hex loses up to `most` men (one man always stays).
void KillMenInHex(int x, int y, int most);
