// Putting the units of a battle on their sides' start edges before deployment, facing the enemy.
#pragma once

// Sets both sides' map edges (opposite each other) from their nations.
void AssignMapEdges();
// Every unit in play without a hex goes to its side's start column; side is the side set up in
// the scenario editor, or -1 at battle start (it only decides who may buy landing craft there).
void PlaceForcesOnStartEdges(int side);
// The campaign variant for one side: badly damaged core units are withdrawn and fixed
// auxiliaries go to their fixed hexes.
void PlaceSideOnStartEdge(int side);
