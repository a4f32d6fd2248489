// The deployment phase: the DEPLOY screen on which a human player places and faces a side's units
// before the first turn (side 2 shows the map only), and the formation placement the computer's
// deployment shares.
#pragma once

#include <cstdint>

#include "game/ai/formation_placement.hpp"
#include "game/data/deployment_state.hpp"
#include "game/forces/deployment_phase.hpp"

// The deployment line column of the side (clamped into 1..gMaxX - 2).
int DeploymentLineX(int side);
