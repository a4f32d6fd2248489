// Weapon choice and ammunition: which slot a unit uses against a target, which slots may engage a
// target at all, and the rounds a slot holds.
#pragma once

#include <cstdint>

// Weapon cache index of the best usable weapon against the target at the range; -1 when none
// (also for a unit number outside 0..gUnitCount - 1).
std::int16_t ChooseWeaponForRange(std::int16_t unit, std::int16_t range, std::int16_t target);
// The same choice as a slot 0..3 among the slots with shots left this turn; -1 when none.
std::int16_t ChooseSlotForRange(std::int16_t unit, std::int16_t range, std::int16_t target);
// Rounds of the kind in the slot, or of all four kinds when kind is negative; 0 for a bad unit,
// slot or kind.
std::int16_t GetSlotAmmo(std::int16_t unit, std::int16_t slot, std::int16_t kind);
// One round of the kind less in the slot, when the AMMO preference is on and the slot holds one.
void SpendRound(std::int16_t unit, std::int16_t slot, std::int16_t kind);
// 1 when the slot's weapon may fire at the target at all (passengers never; demolition charges
// only by snipers; aircraft only by weapons that reach them).
std::uint8_t CanSlotEngage(std::int16_t firer, std::int16_t target, std::int16_t slot);
// Does nothing; called after a vehicle hit is resolved and by the hit-aspect roll.
void DoNothingAfterHit();
