// The mission plotting screen. The orders interface's artillery screens define it.
#pragma once

#include <cstdint>

// Mode 1 plots the side's missions (returns 2000 when left); mode 0 lets the unit pick a hex for
// its own fire and returns its distance in hexes (2000 when left).
std::int16_t RunMissionPlotScreen(int unit, int mode);
