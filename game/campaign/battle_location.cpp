#include "game/campaign/battle_location.hpp"

#include "game/campaign/battle_regions.hpp"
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
