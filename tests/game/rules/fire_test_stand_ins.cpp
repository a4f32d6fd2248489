// Stand-ins for the blast, smoke and fire routines the fire code calls: each does nothing to the
// map. Linked as a library, so a test that carries its own stand-in keeps it.
#include "game/rules/blast_damage.hpp"
#include "game/rules/blasts.hpp"

__attribute__((weak)) void DamageHexByBlast(int, int, int) {}
__attribute__((weak)) void ApplyExplosionToHex(int, int, int, int) {}
__attribute__((weak)) void AddSmokeToHex(int, int, int) {}
__attribute__((weak)) void ApplyBlastNearHex(int, int, std::int16_t) {}
