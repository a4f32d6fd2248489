// The nation-flag markers of the battle orders interface. Only the services other subsystems
// call are declared so far; the orders interface defines them.
#pragma once

// Puts the flag marker (map object 4221 + unit) of every active unit that is on the map and not
// carried on its hex, and removes the other markers.
void RefreshUnitFlagMarkers();
