// The nations of the data kit: names 1 to 99 for the unit editor's INI and the OOB titles, the
// game's own short names.
#pragma once

#include <string>

// The display name of nation 1 to 99 ("Unused" otherwise).
std::string KitNationName(int nation);
