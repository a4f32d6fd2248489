// Stand-ins for the blast, smoke and fire routines the fire code calls: each does nothing to the
// map. Linked as a library, so a test that carries its own stand-in keeps it.
#include "game/rules/blast_damage.hpp"
#include "game/rules/blasts.hpp"

void DamageHexByBlast(int, int, int) {}
void ApplyExplosionToHex(int, int, int, int) {}
void AddSmokeToHex(int, int, int) {}
void BlastUnitsNearHex(int, int, std::int16_t) {}
