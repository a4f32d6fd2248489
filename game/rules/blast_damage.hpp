// Blast damage to the ground and what stands on it, used by the map generator's war damage.
#pragma once

// Damages the hex (x, y) by a blast of the given strength.
void DamageHexByBlast(int x, int y, int strength);
// An explosion of the weapon (888: a medium explosion) on the hex; `large` for a large one.
void ApplyExplosionToHex(int x, int y, int weapon, int large);
