#include "datakit/nations.hpp"

#include "game/data/nation_service.hpp"

std::string KitNationName(int nation) {
  if (nation < 1 || nation > 99) return "Unused";
  // The game's own short names, trimmed (one of them ends in a blank).
  std::string name = NationShortName(nation);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}
