// The computer opponent's turn and battle-start planning, as the battle flow calls them. The
// computer opponent defines them.
#pragma once

#include <cstdint>

// Set when a key was pressed during a computer turn.
extern std::uint8_t gComputerTurnInterrupt;

// The computer's turn for the side; for a human side only its start-of-turn housekeeping.
void RunComputerTurn(std::int16_t side);
// Plans the side's bombardment targets at battle start.
void PlanComputerBombardment(std::int16_t side);
// Deploys all of the side's units automatically.
void AutoDeploySide(std::int16_t side);
