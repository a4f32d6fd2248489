// What the hover line asks of the orders interface: the terrain words of a hex, the choice of the
// gunsight cursor and the weapons sheet of a unit type.
#pragma once

#include <cstdint>

// Set while the orders screen lets the player pick fire targets with the mouse.
extern unsigned char gTargetCursorOn;
// The unit whose fire the gunsight is chosen for (the orders screen's current unit), -1 none.
extern std::int16_t gHoverSelectedUnit;

// Fills gHoverServices with this interface's services.
void InstallOrdersHoverServices();
