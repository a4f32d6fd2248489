// Whole-map repairs of the map generator. Only the services other subsystems call are declared so
// far; the map generator defines them.
#pragma once

// Clears the map border's hexes (their edge blends included).
void ResetMapBorder();
// Normalises every water hex: graphics, terrain ids, depth and water flag bits.
void FinishWaterHexes();
// Derives every hex's building flags, obstacle height and density from its building graphics.
void RebuildBuildingFlags();
