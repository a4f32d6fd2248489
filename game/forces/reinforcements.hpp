// Reinforcements of designed scenarios: a reinforcement enters on its turn with its chance at its
// arrival hex (or stays off the map when it fights from there); carried units follow their
// carrier.
#pragma once

#include <cstdint>

inline constexpr int kMaxReinforcementTurn = 50;

// Prompts for the unit's arrival turn and chance and writes its reinforcement record (its arrival
// hex is its position); the turn goes to its cargo too.
void EditReinforcementData(int unit);
// Prepares every unit at the start of a scenario; returns the unit slots scanned.
int SetUpReinforcements();
// Arrivals of the side's units for the current turn; nothing while the scenario editor is open.
void RollReinforcementArrivals(int side);
// The turn of the unit and of the units it carries (at most 12 links down the chain).
void SetCargoReinforcementTurn(int unit, int turn);
// The units carried by an arriving unit arrive with it.
void ArriveCargoOfUnit(int unit);
// The arrival message for a human side: the map centred on the hex, the text on the message bar
// and a pause of one second.
void ShowReinforcementArrivalMessage(int unit);
