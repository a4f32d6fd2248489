// The map view shared by the map screens. Only what other subsystems use is declared so far; the
// shell defines it.
#pragma once

#include <cstdint>

// The unit picked at the map cursor, -1 none. Loading, unloading and a climbing helicopter set it
// to -1 so that it is looked up again.
extern std::int16_t gCursorUnit;
