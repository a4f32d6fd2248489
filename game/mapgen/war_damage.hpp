// The blast damage the map generator's war damage calls. The battle rules define it (their
// blast_damage header declares the rest).
#pragma once

// Damages the hex (x, y) by a blast of the given size: -1 places only the crater, 99 is a full
// collapse. Nothing off the play area.
void DamageHexByBlast(int x, int y, int strength);
// An explosion on the hex: `weapon` a weapon-cache index, 999 a large and 888 a medium explosion;
// `fire` set for a fire or a large explosion. Nothing off the play area.
void ApplyExplosionToHex(int x, int y, int weapon, int fire);
