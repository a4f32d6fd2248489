// The fire resolution. Only the services other subsystems call are declared so far; the battle
// rules define them.
#pragma once

#include <cstdint>

// The ammunition kind the slot fires at the target: 0 HE, 1 AP, 2 sabot, 3 HEAT or HESH, 4 and
// above when nothing suits. Sets *penetrates (when given) to 1 when that ammunition can defeat the
// target's armour; armour_row -1 derives the row from the firing aspect.
std::uint8_t ChooseAmmoKind(std::int16_t firer, std::int16_t slot, std::int16_t target,
                            std::uint8_t* penetrates, std::int16_t armour_row);
// 1 when the slot's weapon and ammunition suit the target (a unit or a target code).
std::uint8_t CanWeaponFireAt(std::int16_t firer, std::int16_t target, std::int16_t slot);
// Fires the unit's weapon slots at its target (`shots` per slot, -1 for each slot's shots left).
// 0, or a refusal code plus 1.
std::int16_t FireAtTarget(std::int16_t unit, std::int16_t shots);
// The effect of a hit on a vehicle; range 99 marks a shell burst, roll -1 lets the hit roll.
void ResolveVehicleHit(std::int16_t target, std::int16_t weapon, std::int16_t range,
                       std::int16_t kind, std::int16_t firer, std::int16_t roll);
// True when fire at the unit is resolved as fire at men.
bool IsInfantryOrGunTarget(std::int16_t unit);
