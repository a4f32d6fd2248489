// The player's turn screens that the battle flow starts: the deployment screen and the orders
// phase, with the flags they leave for the flow; the map edges and the start-edge placement of a
// new battle; the unit roster. The orders subsystem defines them.
#pragma once

#include <cstdint>

// 1 when the orders phase ended its turn, 0 when the player saved an unfinished PBEM turn.
extern std::uint8_t gTurnFinished;
// 1 once the orders phase has ended.
extern std::uint8_t gOrdersDone;

// The human side's orders screen loop; returns with gOrdersDone set.
void RunOrdersPhase(std::int16_t side);
// The deployment screen of side 0 or 1 (2: the map view of the purchase screen).
void RunDeploymentPhase(std::int16_t side);
// Both sides' map-edge bytes from their nations.
void AssignMapEdges();
// Puts every unit of the side (-1: both) that is not on the map onto its side's map edge.
void PlaceForcesOnStartEdges(std::int16_t side);
// The side's unit roster; the picked unit, or -1.
std::int16_t ShowUnitRoster(std::int16_t side, std::uint8_t select);
