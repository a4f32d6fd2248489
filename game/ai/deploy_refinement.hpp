// Finishing touches of the computer's automatic deployment: which hexes suit a unit, nudging units
// onto better neighbours, boats onto open water, transports paired with their foot units, an
// infantry ambush, units pulled in from the flanks and out of water, and the hold line.
// d below is the direction toward the side's own edge: -1 for map edge 0, +1 for map edge 1.
#pragma once

#include <cstdint>

// The lowest and highest column of each side's deployment band, left by the automatic deployment.
extern std::int16_t gDeployBandMin[2];
extern std::int16_t gDeployBandMax[2];

bool IsGoodDeployHex(int x, int y, int unit);
// Unit map objects (0 .. gUnitCount - 1) on the hex; 0 outside the play area.
int CountUnitObjectsAtHex(int x, int y);
int ScoreUnitPositionHex(int unit, int x, int y);
// Moves the unit to the best scoring of its hex and the six around it.
void ImproveUnitPosition(int unit);
// Puts a landing craft or ship on the first free open-water hex of the side's launch rows.
void PlaceBoatOnWater(int unit);
// Chooses a foot unit for the transport and, at turn 0 or when next to it, loads it.
void PairTransportWithPassengers(int transport, int side);
// Posts one infantry formation of gActiveSide in ambush on the road from objective 0 home.
void PlaceAmbushFormation();
void PullUnitFromFlankEdge(int unit, int d);
void MoveUnitsOutOfWater(int side);
// Puts the side's first unit near its own edge and moves every unit beyond the hold line back.
void PlaceLeadUnitAndHoldLine(int side, int d);
