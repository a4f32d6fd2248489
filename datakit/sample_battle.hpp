// The sample battle of the kit's saved game and scenario, set up with the game's own set-up,
// purchase and deployment: the sample map with victory objectives, both sides' forces bought by
// the computer's purchase from the kit's OOB files (which must be in the game root's
// "game data/oobs") and placed by its automatic deployment, the way the battle flow sets up a
// battle: U.S. Army (defending) against Russia (assaulting), June 1985.
#pragma once

#include <cstdint>

// Fills the battle tables with the sample battle; the flow stands at `flowState`
// (kFlowDeploySide1: ready for both sides to deploy; kFlowSide0Turn: the first turn about to
// begin) with the turn counter at 0.
void BuildKitSampleBattle(std::uint8_t flowState);
