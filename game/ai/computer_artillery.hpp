// The computer opponent's fire calls. Only the service the battle rules call is declared so far;
// the computer opponent defines it.
#pragma once

// Tells the computer opponent's artillery that something of the given weight happened on the hex
// (side: the side that caused it).
void CallComputerArtilleryOnHex(int x, int y, int value, int side);
