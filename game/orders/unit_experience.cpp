// The pass after a campaign battle that turns the experience points gathered during the battle
// into experience steps, morale and leader ratings, and promotes the formation leaders.
#include "game/orders/unit_experience.hpp"

#include <algorithm>
#include <cstdint>

#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/random.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/unit_costs.hpp"
#include "game/orders/after_battle.hpp"
#include "game/orders/leader_change_sheet.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"

namespace {

// Ceiling shared by unit Experience, the rally rating and the three command ratings; the raising
// loops stop here even when points are left.
constexpr int kMaxRating = 140;

// The accumulators stop at 65535 instead of wrapping over a long campaign.
void AddSaturated(std::uint16_t& value, int add) {
  // The sum is formed in int, so 65500 + 100 reaches the clamp as 65600 and is stored as 65535.
  value = static_cast<std::uint16_t>(std::clamp(static_cast<int>(value) + add, 0, 65535));
}

int Draw(int n) {
  return RandomBelow(static_cast<std::int16_t>(n));
}

int TwoDraws(int n) {
  const int first = Draw(n);
  return first + Draw(n);
}

bool IsSpecialBattle() {
  return gSpecialBattle == 1 || gSpecialBattle == 2;
}

// Results -2 to 2 map to the even indexes 4 to 12, so -1 counts at index 6; other values are
// ignored, which keeps the index inside those pairs.
void CountBattleResult(int r) {
  if (r < -2 || r > 2) return;
  // Side 0's tally of the result: the pairs (side 0, side 1) follow the two result words.
  const int index = 4 + 2 * (r + 2);
  const std::int16_t tally = gScenario.ResultTallies[index];
  if (tally < INT16_MAX) gScenario.ResultTallies[index] = static_cast<std::int16_t>(tally + 1);
}

void UpdateMorale(UnitRec& u, int r) {
  int m = RandomBelow(5) + r;
  // A unit with damage and no men passes both this test and the next, so it loses two separate
  // draws.
  if (u.Damage > u.Men) m -= Draw(u.Damage + 1);
  if (u.Men == 0) m -= Draw(u.Damage + 1);
  if (u.Morale >= 80 && m > 2) m = 2;
  m += u.Morale;
  if (m < 70 && u.MoraleCounter >= 5) m = 70;
  // The floor comes before the ceiling, and the ceiling wins over the 70 granted above: with
  // Experience 40 a morale of 70 is cut to 60. Experience 100 would allow 120, but the last clamp
  // holds it at 95.
  m = std::max(m, u.Experience * 7 / 10);
  m = std::min(m, u.Experience + 20);
  u.Morale = static_cast<std::uint8_t>(std::clamp(m, 25, 95));
}

// Each step costs as many points as the current Experience, or twice that for a unit that starts
// the pass at 90 or more. With 60 Experience and 150 points, steps of 60 and 61 lead to 62 and
// leave 29 in gUnitExp for the next battle.
void RaiseExperience(int unit) {
  UnitRec& u = gUnit[unit];
  std::uint16_t& points = gUnitExp[unit];
  AddSaturated(points, TwoDraws(100));
  if (IsSpecialBattle()) AddSaturated(points, TwoDraws(150));
  const int f = u.Experience >= 90 ? 2 : 1;
  int steps = 0;
  while (u.Experience * f <= points && u.Experience < kMaxRating) {
    points = static_cast<std::uint16_t>(points - u.Experience * f);
    ++u.Experience;
    ++steps;
    if (steps == 16 - u.Experience / 10) points = 0;
    // Experience is raised first because the sheet reads it from gUnit; 50, 80 and 100 are the
    // values at which the sheet's wording and icon change. A pass that crosses two of them shows
    // two sheets.
    if (u.Experience == 50 || u.Experience == 80 || u.Experience == 100) {
      ShowUnitImprovesSheet(static_cast<std::int16_t>(unit));
    }
  }
  const int type = u.TypeCacheIndex;
  if (type >= 0 && type < kUnitTypeCacheSize) {
    // The cost is worked out afresh from the cached type's base cost, so repeated passes do not
    // compound. It uses the new morale, so UpdateMorale must have run before.
    const std::int32_t cost = ScaleCostByRatings(u.Morale, u.Experience, gUnitTypeCache[type].Cost);
    u.Cost = static_cast<std::uint16_t>(std::clamp<std::int32_t>(cost, 0, 65535));
  }
}

// Pays the current rating for each step and leaves the rest in the accumulator: rating 70 with 145
// points pays 70 and 71, ends at 72 and keeps 4.
void RaiseRating(std::uint16_t& points, std::uint8_t& rating) {
  while (points >= rating && rating < kMaxRating) {
    points = static_cast<std::uint16_t>(points - rating);
    ++rating;
  }
}

void RaiseLeader(int l, int r) {
  LeaderRec& leader = gLeader[l];
  std::uint16_t* points = gLeadExp[l];
  AddSaturated(points[0], TwoDraws(100));
  if (IsSpecialBattle()) AddSaturated(points[0], TwoDraws(150));
  RaiseRating(points[0], leader.RallyRating);
  std::uint8_t* ratings[3] = {&leader.InfantryCommand, &leader.ArtilleryCommand,
                              &leader.ArmourCommand};
  for (int i = 0; i < 3; ++i) {
    AddSaturated(points[1 + i], TwoDraws(100));
    if (IsSpecialBattle()) AddSaturated(points[1 + i], TwoDraws(100));
    RaiseRating(points[1 + i], *ratings[i]);
  }
  // The result scales the draw: a draw of 7 gives 14 for result 2 and -7 for result -1. A result
  // of 0 gives 7 - 6 = 1, so a low draw costs points there.
  int p = r != 0 ? RandomBelow(10) * r : RandomBelow(10) - 6;
  p += leader.PromotionPoints;
  if (RandomBelow(400) < leader.Kills) p += 5;
  // The limit of 110 fits the byte and leaves at most 10 points after a promotion takes 100.
  leader.PromotionPoints = static_cast<std::uint8_t>(std::clamp(p, 0, 110));
}

void Promote(int l, int formation, int kind, int new_rank) {
  gLeader[l].Rank = static_cast<std::uint8_t>(new_rank);
  ShowLeaderChangeSheet(static_cast<std::int16_t>(l), static_cast<std::int16_t>(formation), 222,
                        kind);
}

void PromoteFormationLeader(int f, int first_formation) {
  const int l = FormationCommander(f);
  if (l < 0) return;
  LeaderRec& leader = gLeader[l];
  const int k = leader.Rank;
  const bool first = f == first_formation;
  if (first && k < 5) {
    Promote(l, f, 2, 6);
  } else if (first && k == 5) {
    Promote(l, f, 1, k + 1);
  } else if (!first && k < 3) {
    Promote(l, f, 2, 6);
  } else if (k == 3) {
    // Only formations other than the first get here with rank 3, as the first formation's lower
    // ranks were handled above. This step needs no promotion points.
    Promote(l, f, 1, k + 1);
  } else if (leader.PromotionPoints > 99 && k < 10) {
    const int roll = TwoDraws(100);
    // The bar rises with rank: over 100 at rank 4, over 175 at rank 7. From rank 8 it is 200, out
    // of reach of two draws below 100, so only the first formation's leader in a special battle
    // can still rise.
    if (roll > 25 * k || (first && IsSpecialBattle())) {
      leader.PromotionPoints = static_cast<std::uint8_t>(leader.PromotionPoints - 100);
      Promote(l, f, 1, k + 1);
    } else {
      leader.PromotionPoints = static_cast<std::uint8_t>(leader.PromotionPoints / 2);
    }
  } else if (leader.Rank > 10) {
    leader.Rank = 10;
  }
}

}  // namespace

void ApplyPostBattleExperience() {
  ApplySidePostBattleExperience(0, false);
}

void ApplySidePostBattleExperience(int side, bool pbem) {
  side &= 1;
  ComputeScreenLayout(0);
  RefreshUnitRangesAndFlags();
  CloseMenu(&gScreenMenu);
  const int r = gScenario.ResultTallies[side];
  // A PBEM campaign counts both sides' results itself.
  if (!pbem) CountBattleResult(r);
  for (int unit = 0; unit < kMaxUnits; ++unit) {
    UnitRec& u = gUnit[unit];
    if (u.InPlay == 0 || u.Side != side || u.CoreUnit == 0) continue;
    UpdateMorale(u, r);
    // Units at kStatusAbandoned or beyond have had their morale updated but gain no experience and
    // keep their old cost.
    if (u.Status < kStatusAbandoned) RaiseExperience(unit);
  }
  for (int l = 0; l < kMaxLeaders; ++l) {
    if (gLeader[l].LeaderInUse != 0 && (!pbem || gLeader[l].RankSet == side)) RaiseLeader(l, r);
  }
  // The side's first formation: the search from the last number wraps round to the lowest in use.
  const int first_formation = NextFormationOfSide(kMaxForms - 1, side);
  for (int f = 0; f < kMaxForms; ++f) gFormCon[f] = 0;
  for (int f = 0; f < kMaxForms; ++f) {
    if (gForm[f].FormationInUse != 0 && gForm[f].FormationSide == side) {
      PromoteFormationLeader(f, first_formation);
    }
  }
  DrawTiledBackground(0);
}

void ClearPaneRect(int pane, int x0, int y0, int x1, int y1) {
  if (pane < 0 || pane >= kPaneCount || gPane[pane] == nullptr) return;
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, 4095);
  y1 = std::min(y1, 4095);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      // An inverted rectangle runs no pass at all, and pixels already 0 are not written again.
      if (gfx8::GetPixel(gPane[pane], x, y) > 0) gfx8::SetPixel(gPane[pane], x, y, 0);
    }
  }
}

void PresentMainPane() {
  UpdateScreenWith(kPaneScreen);
}
