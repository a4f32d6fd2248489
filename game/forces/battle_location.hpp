// The battle location choice: the battle's date and nations give a region, a place name and the
// location modifiers, through a chain of theatre rules in a fixed order.
#pragma once

// The region id chosen for the date (year minus 1900, month) and the two nations, or -1 when no
// rule chose one; leaves the place name in gLocationName and sets the location modifiers. A pair
// that no rule covers keeps the nations' home regions.
int ChooseBattleLocation(int year, int month, int nation0, int nation1);
