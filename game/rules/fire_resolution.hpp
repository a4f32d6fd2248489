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
// A demolition charge attacks its hex; 1 when the attack took place.
int DemolitionAttack(std::int16_t charge);
