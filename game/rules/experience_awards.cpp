/*
 * Adds the points that units earn by firing, causing losses and killing to 16-bit accumulators for
 * the unit and for its leader. Minor and major awards share one path: the unit's present
 * experience picks the amount, gUnitExp takes it whole, and CreditLeaderExperience adds random
 * parts of it to gLeadExp. A kill works out its own larger amount, credits the firer's own leader
 * record and the formation commander's, then raises the kill count and eases the firer's
 * suppression.
 */
#include "game/rules/experience_awards.hpp"

#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/random.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/suppression.hpp"

namespace {

// The accumulators are 16 bits wide and stop at their top rather than wrap.
void AddSaturated(std::uint16_t& to, int amount) {
  const int sum = to + amount;
  to = static_cast<std::uint16_t>(sum > 65535 ? 65535 : sum);
}

void AddAward(std::int16_t unit, int below75, int below100, int from100) {
  if (!rules::IsUnitInUse(unit)) return;
  const int e = gUnit[unit].Experience;
  const int award = e < 75 ? below75 : (e < 100 ? below100 : from100);
  AddSaturated(gUnitExp[unit], award);
  CreditLeaderExperience(gUnit[unit].LeaderIndex, award, unit);
}

}  // namespace

void CreditLeaderExperience(int leader, int award, int unit) {
  if (leader < 0 || leader >= gUnitCount || leader >= kMaxUnits || !rules::IsUnitInUse(unit))
    return;
  // Only the low 8 bits count, so an award of 300 would be drawn from 44.
  award &= 0xFF;
  const int kind = gClassKind[gUnit[unit].UnitClass];
  // k picks which of the last three accumulators gets its full draw; the other two get half of
  // theirs.
  const int k = kind == 3 ? 1 : (kind == 1 || kind == 2 ? 2 : 0);
  AddSaturated(gLeadExp[leader][0], RandomBelow(static_cast<std::int16_t>(award)));
  for (int i = 0; i < 3; ++i) {
    const int draw = RandomBelow(static_cast<std::int16_t>(award));
    AddSaturated(gLeadExp[leader][1 + i], i == k ? draw : draw / 2);
  }
}

void AddMinorExperience(std::int16_t unit) {
  AddAward(unit, 2, 1, 0);
}

void AddMajorExperience(std::int16_t unit) {
  AddAward(unit, 5, 2, 1);
}

void AwardKillExperience(std::int16_t firer, std::int16_t target) {
  if (!rules::IsUnitInUse(firer) || !rules::IsUnitInUse(target)) return;
  const int type = gUnit[target].TypeCacheIndex;
  int v = type >= 0 && type < kUnitTypeCacheSize ? gUnitTypeCache[type].Cost : 0;
  if (v > 10) v = 10;
  if (v < 0) v = 0;
  const int e = gUnit[firer].Experience;
  // A cost of 10 and experience 50 give d = 10 * 20 = 200, so a commander is credited with 100.
  const int f = e <= 70 ? 20 : (e <= 89 ? 10 : (e <= 124 ? 6 : 3));
  const int d = v * f;
  CreditLeaderExperience(firer, (2 * d) % 256, firer);
  const int first = RandomBelow(static_cast<std::int16_t>(d));
  AddSaturated(gUnitExp[firer], first + RandomBelow(static_cast<std::int16_t>(d)));
  const int commander = FormationCommander(gUnit[firer].FormationIndex);
  if (commander >= 0) CreditLeaderExperience(commander, d / 2, firer);
  if (firer < kMaxLeaders && gLeader[firer].Kills < 50000) ++gLeader[firer].Kills;
  if (gUnit[firer].Suppression > 0) AddSuppression(firer, -1);
}
