// Hex directions and bridges of the orders interface that the map generator uses.
#pragma once

// The direction 0..5 (StepHex numbering) from the first hex toward the second.
int GetDirectionToHex(int x0, int y0, int x1, int y1);
// Takes every bridge off the map: the water under it keeps only its water flag.
void RemoveBridges();
