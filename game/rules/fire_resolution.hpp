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
// The effect of a hit on a vehicle; range 99 marks a shell burst, roll -1 lets the hit roll.
void ResolveVehicleHit(std::int16_t target, std::int16_t weapon, std::int16_t range,
                       std::int16_t kind, std::int16_t firer, std::int16_t roll);

// One fire order of the unit at its TargetCode. shots: the shots each slot may fire, or -1 for
// each slot's shots left. 0, or the code of the refusal or of the last slot worked plus 1; leaves
// gShotFired set when a weapon fired.
std::int16_t FireAtTarget(std::int16_t unit, std::int16_t shots);
// 1 when fire at the unit (or at any target code above 1000) is resolved as fire at men.
std::uint8_t IsInfantryOrGunTarget(std::int16_t unit);
// Fire of the slot at men (infantry, guns, soft targets).
void FireAtMen(std::int16_t firer, std::int16_t slot, std::int16_t target);
// Fire of the slot at a vehicle or an aircraft.
void FireAtVehicle(std::int16_t firer, std::int16_t slot, std::int16_t target);
// The unit's explosives go off; 1 when the attack took place.
std::int16_t DemolitionAttack(std::int16_t unit);
// Damage points of a hit on an aircraft.
void ResolveHeHitOnVehicle(std::int16_t target, std::int16_t weapon, std::int16_t firer,
                           std::int16_t slot, std::int16_t kind);
// A helicopter under fire breaks off toward its own map edge.
void TakeEvasiveAction(std::int16_t unit);
// The slot's explosives or napalm go off on the unit's hex; 1 when they did.
std::int16_t DetonateSlotCharges(std::int16_t unit, std::int16_t slot);
// Whether the part occurs in the text, letters compared without case.
bool NameContains(const char* text, const char* part);
// Whether the weapon's round of the column (0..3) at the range defeats the thinnest armour of the
// target's facings (and its top, fired on from ground more than 9 higher).
std::uint8_t CanPenetrateArmour(std::int16_t weapon, std::int16_t range, int column,
                                std::int16_t firer, std::int16_t target);
// The range of area fire from the unit at a unit, or with a negative target at the hex
// (-target, |y|); 0 on the same hex, 999 beyond the reach of its weapons or out of sight.
std::int16_t GetAreaFireRange(std::int16_t unit, std::int16_t target, std::int16_t y);
// The rounds of one salvo of the unit's artillery.
std::int16_t GetSalvoSize(std::int16_t unit);
