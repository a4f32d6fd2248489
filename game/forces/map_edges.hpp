// The map edges of the two sides from the geography of their nations: a nation fighting on or
// near its home soil enters from the edge towards its own country (edge 0 the low-x edge, 1 the
// high-x edge).
#pragma once

// Sets both sides' map-edge bytes; nothing while the map sides are locked.
void DecideMapEdgesByNations();
