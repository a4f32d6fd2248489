// The nations of the data kit: names 1 to 99 for the unit editor's INI and the OOB titles.
#pragma once

#include <string>

// The display name of nation 1 to 99 ("Unused" otherwise).
std::string KitNationName(int nation);
