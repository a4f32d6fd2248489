#include "game/forces/unit_costs.hpp"

#include "game/data/globals.hpp"
#include "game/data/preferences_file.hpp"
#include "game/forces/purchase_state.hpp"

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
  return 8 + (year - 50) / 10;
}

int BattleEra() {
  return EraOfYear(gScenario.BattleYear);
}

int ComputeRatedUnitCost(int base_cost, int side, int morale_mod, int exp_mod) {
  int morale = 0, experience = 0;
  if (gPref[pref::kCountryExp] != 0) {
    const int side01 = side == 1 ? 1 : 0;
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
  for (const UnitRec& u : gUnit) {
    if (u.InPlay != 0 && u.Side == side) sum += u.Cost;
  }
  return sum;
}
