// What the player sees of one weapon's shot: the fire panel and the shot's animation.
#pragma once

#include <cstdint>

struct WeaponCacheRec;

// The animation effect of the weapon's shot: napalm, flame, else by warhead size.
int ShotEffectNumber(const WeaponCacheRec& weapon);
// Fills the fire panel with the weapon's firing (or, below range 2, using) line and makes the
// short pause after it.
void ShowFiringPanel(const WeaponCacheRec& weapon);
// Prints "Hit Chance" on the fire panel; panicked adds the firer's panic.
void ShowHitChance(int chance, bool panicked);
// Animates the shot of the firer at the hex (an off-map firer shoots from its map edge); hit is
// passed to the animation.
void AnimateFirerShot(int firer, int x, int y, int hit, int effect, int weapon);
// The sound of the slot's shot at the target (a unit or a target code), for gShotSound.
int ChooseShotSound(int firer, int slot, int target);
