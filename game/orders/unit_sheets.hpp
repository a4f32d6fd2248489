// Unit information sheets of the orders interface. Only the services other subsystems call are
// declared so far; the orders interface defines them.
#pragma once

// Draws into the current pane the WEAPONS / AMMO sheet of an OOB unit type of the loaded OOB.
void ShowUnitWeaponsScreen(int type, int side, int flag);
// The unit information screen of the unit (its own screen loop).
void ShowUnitInfoScreen(int unit);
