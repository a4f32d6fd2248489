// Battle preparation: the routines that put a battle's forces and map into a known state around
// the set-up screens.
#pragma once

#include <cstdint>

// The icon set (0..4) of each nation's troops.
extern const std::uint8_t gNationUniformSet[100];

// Makes a loaded or edited battle consistent before play or further editing: map repairs, unit
// type data and icons (kept for units edited by hand), aircraft off the map, flag markers,
// minefield and wire sprites, and each side's artillery over-limit points.
void PrepareUnitsForBattle();
// Clears the wire mark of every hex whose wire object is gone.
void ClearStaleWireMarks();
// Each side's icon set from its nation; two equal sets, and set 1 in the desert, give way to
// set 3. Returns side 1's set.
int AssignSideUniformSets();
// Takes every unit of the side out of play, and every unit's dug-in marker off the map.
void DeleteSideUnits(int side);
// Empties every formation record of the side.
void DeleteSideFormations(int side);
// Draws the battle's visibility (1..97 hexes) into the scenario header.
void RollVisibility();
// Rolls gMech: each side's byte 1 when RandomBelow (99) is above 20, else 0 (side 0 first).
void RollMechanisation();
