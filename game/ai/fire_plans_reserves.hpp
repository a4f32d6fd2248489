// What a computer side prepares at deployment for later in the battle: opening fire plans of an
// attacker's artillery, mortars, rockets and bombers, and helicopters and armoured platoons held
// back as reinforcements that arrive on its own edge.
#pragma once

#include <cstdint>

// Writes the side's opening fire plans toward objective column yo within the band b0..b1 (only for
// a side the computer plays).
void PlanOpeningFireMissions(int side, int yo, int b0, int b1);
void SetReinforcementArrival(int unit, int x, int y, int turn);
bool IsTankClass(int unit_class);
bool IsCarrierKindClass(int unit_class);
bool IsArmourClass(int unit_class);
bool IsArmouredPlatoon(int formation, int side);
int CountArmouredPlatoons(int side);
bool HoldFormationAsReinforcement(int formation, int x, int y, int turn, int side);
void HoldBackArmouredReserves(int side);
// The reserve steps of a computer side's deployment: helicopters held back, armoured platoons
// held back, then the reinforcements set up.
void HoldBackComputerReserves(int side);
