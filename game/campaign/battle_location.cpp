#include "game/campaign/battle_location.hpp"

#include <cstddef>

#include "game/campaign/battle_regions.hpp"
#include "game/campaign/location_rules.hpp"
#include "game/data/random.hpp"

int ChooseBattleLocation(int, int, int, int) {
  int result = ResetLocationModifiers();
  gFeatureChance = 0;
  gSettlementSize = 0;
  gGrassInJungle = 0;
  gClimateCode = 0;
  gPlainFields = 0;
  gArid = 0;
  gFrozenRivers = 0;
  gSavannah = 0;
  gDesertBuildings = 0;
  // The two start rolls are drawn once a call, also when the first rule ends it; the theatre rules
  // that read the first one come with the campaigns.
  RandomFromOne(100);
  RandomFromOne(100);
  return result;
}

void ApplyWinterRule(int month, bool frozen) {
  if (month == 12 || month == 1 || month == 2) {
    gClimateCode = 2;
  } else if (month == 11 || month == 3) {
    if (RandomBelow(99) > 60) gClimateCode = 2;
  }
  if (frozen && gClimateCode == 2 && (month == 1 || month == 2)) gFrozenRivers = 1;
}

void ResetLocation(LocationCall& call) {
  call.result = ResetLocationModifiers();
}

void SetLocationName(const char* name) {
  std::size_t i = 0;
  for (; name != nullptr && name[i] != '\0' && i + 1 < sizeof gLocationName; ++i)
    gLocationName[i] = name[i];
  gLocationName[i] = '\0';
}
