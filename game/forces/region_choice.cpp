/*
 * Settles where a battle is fought and moves its date to suit both nations, working on the shared
 * scenario record. The region starts from the nations' home regions and may be replaced by a
 * campaign terrain region, a matching row of the battle table or a location rule. It then decides
 * climate, season, theme and water flags. The two date fits are separate from the region choice.
 */
#include "game/forces/region_choice.hpp"

#include <algorithm>
#include <cstring>

#include "game/data/battle_regions.hpp"
#include "game/data/globals.hpp"
#include "game/data/nation_service.hpp"
#include "game/data/random.hpp"
#include "game/data/setup_state.hpp"
#include "game/forces/battle_location.hpp"
#include "game/forces/battle_preparation.hpp"
#include "game/shell/preferences_screen.hpp"

const std::int16_t gNationHomeRegion[100] = {
    0,   12,  1,   12,  58,  10,  63,  0,   12,  70,  // 0..9
    12,  39,  0,   0,   13,  5,   71,  12,  177, 18,  // 10..19
    18,  0,   12,  116, 116, 177, 59,  0,   0,   7,   // 20..29
    84,  107, 67,  16,  2,   15,  9,   51,  55,  1,   // 30..39
    3,   18,  3,   1,   9,   65,  231, 2,   65,  65,  // 40..49
    155, 18,  77,  201, 116, 18,  77,  18,  6,   65,  // 50..59
    18,  78,  72,  145, 69,  15,  17,  153, 12,  78,  // 60..69
    156, 80,  116, 2,   76,  77,  75,  75,  198, 19,  // 70..79
    77,  77,  65,  65,  65,  65,  77,  1,   197, 78,  // 80..89
    78,  1,   1,   1,   1,   1,   1,   1,   1,   1,   // 90..99
};

const std::int16_t gCampaignTerrainRegion[3][5] = {
    {126, 127, 128, 129, 130},  // open
    {131, 132, 133, 134, 135},  // city
    {136, 137, 138, 139, 140},  // river
};

namespace {

constexpr int kNoTerrainChoice = 999;

int HomeRegion(int nation) {
  return (nation >= 0 && nation < 100) ? gNationHomeRegion[nation] : gNationHomeRegion[0];
}

bool IsGeneratedCampaign() {
  return gCamp != 0 && (gCampNum == 1 || gCampNum == 5);
}

// Climates 0 to 2 come back unchanged in any month and so stay under the caller's limit of more
// than 2. Climate 4 gives 12 from December to February, 4 in March and November, and 0 otherwise.
int WinterChance(int climate, int month) {
  if (climate < 3) return climate;
  if (month == 12 || month == 1 || month == 2) return 3 * climate;
  if (month == 3 || month == 11) return climate;
  return 0;
}

void CopyLocationName(const char* name) {
  // The location name holds 30 characters; the rest of the field stays as it is.
  std::memset(gScenario.BattleLocation, 0, kLocationNameSize);
  // At most kLocationNameSize - 1 bytes are copied, so the zeroed last byte still ends a name that
  // was cut.
  std::memcpy(gScenario.BattleLocation, name, strnlen(name, kLocationNameSize - 1));
}

}  // namespace

void PickBattleRegion() {
  const int month = gScenario.BattleMonth;
  const int year = gScenario.BattleYear;
  const int nation0 = gScenario.SideNation[0];
  const int nation1 = gScenario.SideNation[1];
  // The higher region number wins: homes 12 and 58 give 58.
  int best = std::max(HomeRegion(nation0), HomeRegion(nation1));
  gDesertBuildings = 0;
  const int choice = gScenario.BattleLocationIndex;
  if (IsGeneratedCampaign()) {
    int kind = 0;
    // About 60 in 100 battles keep kind 0 and 24 get kind 1. The last 16 get kind 2 if side 0 has
    // mission 3, otherwise kind 0 as well.
    if (RandomBelow(100) >= 60) {
      if (RandomBelow(100) < 60) {
        kind = 1;
      } else {
        kind = gScenario.SideMission[0] == 3 ? 2 : 0;
      }
    }
    if (choice != kNoTerrainChoice && choice >= 0 && choice < 5) {
      gScenario.RegionId = gCampaignTerrainRegion[kind][choice];
    }
  }
  if (gCamp != 0 && choice != kNoTerrainChoice && gScenario.RegionId != kNoTerrainChoice &&
      gScenario.RegionId >= 0 && gScenario.RegionId < kRegionCount) {
    best = gScenario.RegionId;
  }
  bool found = false;
  for (int row = best + 1; row < kRegionCount; ++row) {
    const BattleRegionRec& r = gBattleRegion[row];
    const bool pair = (r.NationA == nation0 && r.NationB == nation1) ||
                      (r.NationA == nation1 && r.NationB == nation0);
    // A row fits the two nations in either order; month 0 in a row stands for the whole year.
    if (!pair || r.Year != year || (r.Month != month && r.Month != 0)) continue;
    // The first fit is taken. Outside a campaign each later fit replaces it with 15 chances in 99;
    // the roll stands before the gCamp test, so a campaign draws a random number here too.
    if (!found) {
      best = row;
      found = true;
    } else if (RandomBelow(99) < 15 && gCamp == 0) {
      best = row;
    }
  }
  if (gCamp == 0 || choice == kNoTerrainChoice || gScenario.RegionId == kNoTerrainChoice) {
    gSettlementSize = 0;
    const int chosen = ChooseBattleLocation(year, month, nation0, nation1);
    if (chosen >= 0 && chosen < kRegionCount) best = chosen;
    gScenario.RegionId = static_cast<std::int16_t>(best);
    if (gCamp == 0) {
      if (gSettlementChoice >= 0) gSettlementSize = gSettlementChoice;
    } else {
      gSettlementChoice = -1;
    }
  }
  const int climate = gBattleRegion[best].Climate;
  if (gEditorMode == 0) {
    const int chance = WinterChance(climate, month);
    if (gArid != 0) {
      gScenario.TerrainSeason = 1;
    } else if (climate == 0) {
      gScenario.TerrainSeason = 0;
    } else {
      gScenario.TerrainSeason = (RandomBelow(100) < chance && chance > 2) ? 2 : 1;
    }
  }
  gScenario.TerrainTheme = climate == 1 ? 3 : (climate == 0 ? 0 : 2);
  AssignSideUniformSets();
  if (gEditorMode == 0) {
    RollVisibility();
    // Stored again because a campaign that skipped the location rule may have found a matching row
    // above.
    gScenario.RegionId = static_cast<std::int16_t>(best);
    CopyLocationName(RegionName(best));
    // A name left in gLocationName replaces the region's name for this battle only, as it is
    // cleared after use.
    if (gLocationName[0] != '\0') {
      CopyLocationName(gLocationName);
      std::memset(gLocationName, 0, kLocationNameSize - 1);
    }
    ShowMissionSummary(0);
  }
  const int special = gBattleRegion[best].SpecialKind;
  for (int side = 0; side < 2; ++side) {
    if ((special == 1 || special == 2) && gScenario.SideMission[side] == 0) {
      if (RandomBelow(99) < 99) {
        if (special == 1) gWideRiver = 1;
        if (special == 2) gBeach = 1;
      }
    }
  }
  // Comes after the region's own flags so that a water setting of 1 to 3 overrides them; other
  // values keep them.
  if (gCamp == 0 || choice == kNoTerrainChoice) {
    switch (gWaterConditions) {
      case 1:
        gWideRiver = 1;
        gRandomRiver = 0;
        gBeach = 0;
        break;
      case 2:
        gWideRiver = 0;
        gRandomRiver = 0;
        gBeach = 1;
        break;
      case 3:
        gWideRiver = 1;
        gRandomRiver = 1;
        gBeach = 0;
        break;
      default:
        break;
    }
  }
}

// Forward takes the later of the two entry dates, back the earlier of the two leaving dates. With
// entries in 6/42 and 3/44, forward gives 3/44. Equal years are decided by the month.
void FitYearToService(int forward) {
  const int month = gScenario.BattleMonth;
  const int year = gScenario.BattleYear;
  const int n0 = gScenario.SideNation[0];
  const int n1 = gScenario.SideNation[1];
  if (IsNationInServiceAt(n0, month, year) && IsNationInServiceAt(n1, month, year)) return;
  int fm[2], fy[2], lm[2], ly[2];
  GetNationServiceDates(n0, &fm[0], &fy[0], &lm[0], &ly[0]);
  GetNationServiceDates(n1, &fm[1], &fy[1], &lm[1], &ly[1]);
  int new_month = 0, new_year = 0;
  if (forward != 0) {
    if (fy[0] == fy[1]) {
      new_year = fy[0];
      new_month = std::max(fm[0], fm[1]);
    } else {
      const int later = fy[0] > fy[1] ? 0 : 1;
      new_year = fy[later];
      new_month = fm[later];
    }
  } else if (ly[0] == ly[1]) {
    new_year = ly[0];
    new_month = std::min(lm[0], lm[1]);
  } else {
    const int earlier = ly[0] < ly[1] ? 0 : 1;
    new_year = ly[earlier];
    new_month = lm[earlier];
  }
  gScenario.BattleMonth = static_cast<std::uint8_t>(new_month);
  gScenario.BattleYear = static_cast<std::uint8_t>(new_year);
}

// Keeps the year and narrows months 1..12 by each nation in turn. If one nation enters in month 5
// of this year and the other leaves in month 9, forward gives 5 and back gives 9.
void FitMonthToService(int forward) {
  const int month = gScenario.BattleMonth;
  const int year = gScenario.BattleYear;
  const int nations[2] = {gScenario.SideNation[0], gScenario.SideNation[1]};
  if (IsNationInServiceAt(nations[0], month, year) &&
      IsNationInServiceAt(nations[1], month, year)) {
    return;
  }
  int first_allowed = 1, last_allowed = 12;
  for (int nation : nations) {
    int fm, fy, lm, ly;
    GetNationServiceDates(nation, &fm, &fy, &lm, &ly);
    int first = 1, last = 12;
    if (year == fy) {
      first = fm;
    } else if (year == ly) {
      last = lm;
    }
    first_allowed = std::max(first_allowed, first);
    last_allowed = std::min(last_allowed, last);
  }
  gScenario.BattleMonth = static_cast<std::uint8_t>(forward != 0 ? first_allowed : last_allowed);
}
