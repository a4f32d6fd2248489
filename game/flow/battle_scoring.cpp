/*
 * Turns a finished battle into two victory-point totals, men lost and loss counts by category,
 * then hands them to the report. ScoreBattle adds up objectives first, settles abandoned units by
 * who leads on them, and only then scores unit losses, bonus points and a forced debug result, so
 * the order of its steps decides the outcome. Everything is kept in gScenario, where the report
 * reads it back. The campaign counts in the same tally array are added to but not cleared here.
 * The result levels and the lead-unit test work on their own and change no state.
 */
#include "game/flow/battle_scoring.hpp"

#include <algorithm>

#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/pbem_passwords.hpp"
#include "game/rules/casualties.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/startup.hpp"

namespace {

constexpr int kObjectives = 21;
constexpr int kNeutralOwner = 2;
constexpr int kCrewClass = 54;

// Places of the scoring counters in the loss tallies of gScenario: the campaign's category counts
// of both sides, then this battle's men lost and category counts.
constexpr int kCampaignCategories = 0;  // 10 a side
constexpr int kBattleMen = 20;          // one a side
constexpr int kBattleCategories = 22;   // 10 a side

// The header is packed: its 32-bit fields are read and written by value.
void SetTally(int index, std::int32_t value) {
  gScenario.LossTallies[index] = value;
}
void AddTally(int index, std::int32_t value) {
  const std::int32_t old = gScenario.LossTallies[index];
  gScenario.LossTallies[index] = old + value;
}
int BattleMen(int side) {
  return kBattleMen + side;
}
// Side 1, category 3 gives 22 + 10 + 3 = 35. The report reads the same slots with its own literal
// offsets, so a change of layout must be made in both places.
int BattleCategory(int side, int category) {
  return kBattleCategories + 10 * side + category;
}
int CampaignCategory(int side, int category) {
  return kCampaignCategories + 10 * side + category;
}
// Totals are stored signed but added and compared unsigned, and all access here goes through these
// helpers to keep that consistent.
std::uint32_t Total(int side) {
  return static_cast<std::uint32_t>(gScenario.VictoryPoints[side]);
}
void SetTotal(int side, std::uint32_t value) {
  gScenario.VictoryPoints[side] = static_cast<std::int32_t>(value);
}
void AddTotal(int side, std::uint32_t value) {
  SetTotal(side, Total(side) + value);
}

bool IsAirStrikeClass(int cls) {
  return cls == 44 || cls == 62 || cls == 214 || cls == 215 || cls == 223 || cls == 253;
}

// Any owner other than 1 counts as side 0, so the result can index the two-element arrays.
int OwnerOf(int unit) {
  return gLoc[unit].Owner == 1 ? 1 : 0;
}

int UnitCountInUse() {
  return std::clamp<int>(gUnitCount, 0, kMaxUnits);
}

}  // namespace

int LossCategoryOfClass(int unitClass) {
  if (unitClass < 0 || unitClass >= kClassCount) return 0;
  // The air-strike classes are tested before the move kind, otherwise one that moves by air would
  // land in category 9. A class out of range gives 0, a category with no row in the report.
  if (IsAirStrikeClass(unitClass)) return 8;
  if (gClassMoveKind[static_cast<std::size_t>(unitClass)] == kMoveAir) return 9;
  return gClassKind[static_cast<std::size_t>(unitClass)];
}

// The wider types keep the multiplied totals from overflowing 32 bits. 2000 to 500 is a marginal
// win, since 500 * 7.99 = 3995 is not below 2000 but 2 * 500 is. The decisive tests differ by
// side: 800 to 100 gives level 2, while 100 to 800 gives -1. Any points against zero are decisive,
// and 0 to 0 is a draw.
void ClassifyBattleResult(std::uint32_t s0, std::uint32_t s1, int* level0, int* level1) {
  int l0 = 0;
  if (static_cast<double>(s1) * 7.99 < static_cast<double>(s0)) {
    l0 = 2;
  } else if (2ull * s1 < s0) {
    l0 = 1;
  } else if (8ull * s0 < s1) {
    l0 = -2;
  } else if (2ull * s0 < s1) {
    l0 = -1;
  }
  *level0 = l0;
  *level1 = -l0;
}

const char* BattleResultName(int level) {
  static const char* const kNames[5] = {"Decisive defeat", "Marginal defeat", "Draw",
                                        "Marginal victory", "Decisive victory"};
  return kNames[std::clamp(level, -2, 2) + 2];
}

void ScoreBattle() {
  ClearMenuList();
  // Leaves before anything is cleared, so an exited battle keeps its old tallies and shows no
  // report.
  if (gGameExited == 1) return;
  for (int side = 0; side < 2; ++side) {
    SetTally(BattleMen(side), 0);
    for (int c = 0; c < kLossCategories; ++c) SetTally(BattleCategory(side, c), 0);
    SetTotal(side, 0);
  }
  gScenario.NeutralObjectiveTotal = 0;

  for (int o = 0; o < kObjectives; ++o) {
    const int owner = gScenario.ObjectiveOwner[o];
    const std::uint32_t value = gScenario.ObjectiveValue[o];
    if (owner == kNeutralOwner) {
      const std::int32_t neutral = gScenario.NeutralObjectiveTotal;
      gScenario.NeutralObjectiveTotal = neutral + static_cast<std::int32_t>(value);
    } else if (owner == 0 || owner == 1) {
      AddTotal(owner, value);
    }
  }
  // Must be read while the totals hold objective points only. A tie makes side 1 the holder.
  const int holder = Total(0) > Total(1) ? 0 : 1;

  const int count = UnitCountInUse();
  for (int u = 0; u < count; ++u) {
    UnitRec& unit = gUnit[u];
    // The cap keeps a damaged unit from earning the enemy more than its full cost below.
    if (unit.Damage > unit.Cost) unit.Damage = unit.Cost;
    if (unit.Status == kStatusAbandoned && gLoc[u].Owner != holder) {
      // Done in a pass of its own before the losses are counted, so the counts see the units as
      // DestroyUnit left them.
      DestroyUnit(static_cast<std::int16_t>(u), -1);
    }
  }

  for (int u = 0; u < count; ++u) {
    const UnitRec& unit = gUnit[u];
    if (unit.InPlay == 0) continue;
    // The unsigned cast makes a negative X count as off the map too.
    const bool offMapRow =
        static_cast<std::uint16_t>(gLoc[u].X) >= static_cast<std::uint32_t>(gMaxX);
    if (unit.IsAircraft == 0 && unit.OffMapUnit == 0 && offMapRow && unit.HardTarget != 0 &&
        unit.CarriedBy < 0) {
      continue;
    }
    const int side = OwnerOf(u);
    const int category = LossCategoryOfClass(unit.UnitClass);
    // A crew's losses are added through the unit that links to it, so crew units are left out here
    // and their men are not counted twice.
    if (unit.UnitClass != kCrewClass && unit.TypeCacheIndex >= 0) {
      int men = unit.LossCount;
      if (unit.CrewLink >= 0 && unit.CrewLink < kMaxUnits) men += gUnit[unit.CrewLink].LossCount;
      AddTally(BattleMen(side), men);
      gScenario.SideMenLost[side] = static_cast<std::uint16_t>(gScenario.SideMenLost[side] + men);
    }
    if (unit.Status == kStatusDestroyed || unit.Status == kStatusDestroyedBurning) {
      AddTotal(1 - side, unit.Cost);
      AddTally(BattleCategory(side, category), 1);
      AddTally(CampaignCategory(side, category), 1);
    } else if (unit.Damage > 0) {
      AddTotal(1 - side, unit.Damage);
    }
  }

  // The bonus points are added here once; the report shows them without adding them again.
  const std::int32_t overload0 = gScenario.ArtilleryOverloadPoints[0];
  const std::int32_t overload1 = gScenario.ArtilleryOverloadPoints[1];
  const std::int32_t timed0 = gScenario.TimedObjectiveScore[0];
  const std::int32_t timed1 = gScenario.TimedObjectiveScore[1];
  // Each side receives the overload points stored under the other side. Unsigned wrap-around still
  // gives the right sum when the bonus is negative.
  AddTotal(0, static_cast<std::uint32_t>(overload1 + timed0));
  AddTotal(1, static_cast<std::uint32_t>(overload0 + timed1));

  // Debug results are refused while a PBEM password is set.
  if (gScreenSettings.cheat_on && gForcedResult > 0 && gForcedResult <= 5 &&
      !IsAnyPbemPasswordSet()) {
    static constexpr std::uint32_t kForced[5][2] = {
        {2000, 0}, {2000, 500}, {0, 2000}, {500, 2000}, {1000, 1000}};
    SetTotal(0, kForced[gForcedResult - 1][0]);
    SetTotal(1, kForced[gForcedResult - 1][1]);
    // Cleared after use, so the forced result applies to one battle.
    gForcedResult = 0;
  }
  ShowBattleReport();
  ClearMenuList();
}

// Only the first unit in play of the side is judged. An abandoned hard target is not lost while
// its linked crew is still below kStatusAbandoned, and a side with no unit in play returns false.
// The test relies on the numeric order of the status values.
bool IsLeadUnitLost(int side) {
  const int count = UnitCountInUse();
  for (int u = 0; u < count; ++u) {
    const UnitRec& unit = gUnit[u];
    if (unit.InPlay == 0 || unit.Side != side) continue;
    if (unit.Status < kStatusAbandoned) return false;
    const int link = unit.CrewLink;
    return unit.HardTarget == 0 || link < 0 || link >= kMaxUnits ||
           gUnit[link].Status >= kStatusAbandoned;
  }
  return false;
}
