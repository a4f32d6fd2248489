/*
 * Prices units and supplies the ratings behind the prices. ComputeRatedUnitCost takes morale and
 * experience from the nation and era tables or from the preferences, adds the caller's modifiers
 * and passes them to ScaleCostByRatings. The battle year picks the era column, so with national
 * ratings on a new date can change prices. SumSideUnitCost only adds costs already stored in the
 * units.
 */
#include "game/forces/unit_costs.hpp"

#include <algorithm>
#include <cmath>

#include "game/data/globals.hpp"
#include "game/data/preferences_file.hpp"
#include "game/forces/purchase_state.hpp"

namespace {

double ExperienceFactor(int experience) {
  // Bands of three from 40; 100..102 repeats the factor of 97..99.
  static constexpr double kBands[] = {0.89, 0.90, 0.92, 0.93, 0.94, 0.95, 0.96, 0.97, 0.98,
                                      0.99, 1.00, 1.01, 1.02, 1.03, 1.04, 1.05, 1.06, 1.07,
                                      1.08, 1.09, 1.09, 1.10, 1.11, 1.12, 1.13, 1.14};
  if (experience < 40) return 0.88;
  if (experience >= 118) return 1.15;
  // Experience 70 gives (70 - 40) / 3 = 10, the factor 1.00; 117 gives 25, the last entry, so the
  // two tests above keep the index inside the table.
  return kBands[(experience - 40) / 3];
}

double MoraleFactor(int morale) {
  if (morale <= 40) return 0.8;
  if (morale <= 44) return 0.85;
  if (morale <= 49) return 0.9;
  if (morale <= 54) return 0.925;
  if (morale <= 59) return 0.95;
  if (morale <= 69) return 0.975;
  // Morale 70 to 79 leaves the cost unchanged.
  if (morale <= 79) return 1.0;
  if (morale <= 89) return 1.025;
  return 1.05;
}

}  // namespace

std::int32_t ScaleCostByRatings(int morale, int experience, int cost) {
  // The base cost is an unsigned 16-bit OOB column: taken whole, not as a signed word, so a dear
  // type is never priced at 1.
  const int base = std::clamp(cost, 0, 65535);
  const std::int16_t exp16 = static_cast<std::int16_t>(experience);
  const std::int16_t mor16 = static_cast<std::int16_t>(morale);
  float value = static_cast<float>(base);
  value = static_cast<float>(static_cast<double>(value) * ExperienceFactor(exp16));
  if (value < 1.0f) value = 1.0f;
  value = static_cast<float>(static_cast<double>(value) * MoraleFactor(mor16));
  if (value < 1.0f) value = 1.0f;
  // Cost 25 with experience 76 and morale 70 becomes 25.5 and rounds up to 26; experience 64 gives
  // 24.5 and rounds down to 24. A rating effect is thus not rounded away on cheap units.
  if (value > static_cast<float>(base)) {
    value = std::ceil(value);
  } else if (value < static_cast<float>(base)) {
    value = std::floor(value);
  }
  if (value < 1.0f) value = 1.0f;
  return static_cast<std::int32_t>(value);
}

namespace {

// The row of a nation code; codes outside the table rate as nation 0.
int RowOf(int nation) {
  return (nation >= 0 && nation < kNationCount) ? nation : 0;
}

int SideNation(int side) {
  return gScenario.SideNation[side == 1 ? 1 : 0];
}

int TroopQuality(int side) {
  return gPref[pref::kTroopQuality + (side == 1 ? 1 : 0)];
}

}  // namespace

int EraOfYear(int year) {
  if (year < 39) return 0;
  if (year <= 44) return year - 38;
  if (year <= 49) return 7;
  if (year >= 110) return 14;
  // Whole decades from 1950: 85 gives 8 + 3 = 11, and 109 gives 13.
  return 8 + (year - 50) / 10;
}

int BattleEra() {
  return EraOfYear(gScenario.BattleYear);
}

int ComputeRatedUnitCost(int base_cost, int side, int morale_mod, int exp_mod) {
  int morale = 0, experience = 0;
  if (gPref[pref::kCountryExp] != 0) {
    const int side01 = side == 1 ? 1 : 0;
    // During a captured purchase the nation being bought from sets the ratings, not the side's
    // own.
    const int nation = RowOf(gCapturedPurchase == 1 ? gPurchaseNation[side01] : SideNation(side));
    const int era = BattleEra();
    morale = static_cast<std::int16_t>(gNationEraMorale[nation][era] + morale_mod);
    experience = static_cast<std::int16_t>(gNationEraExperience[nation][era] + exp_mod);
  } else {
    morale = static_cast<std::int16_t>(70 + morale_mod);
    experience = static_cast<std::int16_t>(TroopQuality(side) + exp_mod);
  }
  const std::int32_t price = ScaleCostByRatings(morale, experience, base_cost);
  return price < 1 ? 1 : price;
}

int GetSideBaseExperience(int side) {
  if (gPref[pref::kCountryExp] == 0) return TroopQuality(side);
  return gNationEraExperience[RowOf(SideNation(side))][BattleEra()];
}

int GetSideBaseMorale(int side) {
  if (gPref[pref::kCountryExp] == 0) return TroopQuality(side);
  return gNationEraMorale[RowOf(SideNation(side))][BattleEra()];
}

std::int32_t SumSideUnitCost(int side, int) {
  std::int32_t sum = 0;
  // Walks the whole unit array, so the InPlay test is what leaves unused records out.
  for (const UnitRec& u : gUnit) {
    if (u.InPlay != 0 && u.Side == side) sum += u.Cost;
  }
  return sum;
}
