// Stand-ins for services of other subsystems that the orders tests reach.
#include "game/forces/nation_flags.hpp"

// Flag icon numbers that show the nation and the icon set.
int GetNationFlagIcon(int nation, int icon_set) {
  return nation * 10 + icon_set;
}
