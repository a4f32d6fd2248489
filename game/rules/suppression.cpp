// Suppression: every hit, near miss, blast, assault or loss adds to it, and with the unit's morale
// it sets the unit's status.
#include "game/rules/suppression.hpp"

#include "game/data/preferences_file.hpp"
#include "game/data/random.hpp"
#include "game/rules/rule_helpers.hpp"

namespace {

constexpr int kDemolitionClass = 134;
constexpr int kGliderClass = 47;
constexpr int kMaxSuppression = 99;
// The amount callers pass to take all suppression away.
constexpr int kClearSuppression = -999;

// Aircraft keep suppression only as a flag.
bool KeepsSuppressionAsFlag(int unit_class) {
  return rules::IsOneOf(unit_class, {44, 223, 253, 62, 214, 60, 50, 215, 61});
}

// Foot units that go to ground when pinned (not cavalry or motorcycles).
bool GoesToGround(const UnitRec& u) {
  return u.IsVehicle == 0 && u.IsAircraft == 0 &&
         !rules::IsOneOf(u.UnitClass, {3, 150, 49, 187, 188});
}

int ClampSuppression(int s, bool had) {
  if (s <= 0) return had ? 1 : 0;
  return s > kMaxSuppression ? kMaxSuppression : s;
}

}  // namespace

void AddSuppression(std::int16_t unit, std::int16_t amount) {
  if (!rules::IsUnitInUse(unit)) return;
  UnitRec& u = gUnit[unit];
  if (u.UnitClass == kDemolitionClass || u.Status >= kStatusAbandoned || u.ReinforcementTurn != 0) {
    return;
  }
  // A clearing amount leaves nothing behind, not even the mark of having been suppressed.
  const bool had = u.Suppression > 0 && amount > kClearSuppression;
  const int morale = u.Morale;
  if (KeepsSuppressionAsFlag(u.UnitClass)) {
    u.Suppression = had ? 1 : 0;
    return;
  }
  int add = amount;
  if (RandomBelow(300) < morale && add > 1 && add < 99 && u.Status <= kStatusRetreating) add /= 2;
  if (u.Status == kStatusPinned && add > 1 && add <= 3 && RandomBelow(100) <= morale) add /= 2;

  const int s = ClampSuppression(u.Suppression + add, had);
  int status = kStatusReady;
  if (u.UnitClass != kGliderClass) {
    if (s > (morale * 5 + 5) / 10) {
      status = kStatusRouted;
    } else if (s > (morale * 3 + 10) / 10) {
      status = kStatusRetreating;
    } else if (s > (morale + 5) / 10) {
      status = kStatusPinned;
      if (GoesToGround(u)) u.HexesMoved = 0;
    }
  }
  if (gPref[pref::kMorale] == 0) {
    status = kStatusReady;
    u.PastRallyPoint = 0;
  }
  u.Status = static_cast<std::uint8_t>(status);
  u.Suppression = static_cast<std::uint8_t>(s);
}

void SuppressIfReady(std::int16_t unit, std::int16_t amount) {
  if (!rules::IsUnitInUse(unit)) return;
  const UnitRec& u = gUnit[unit];
  if (u.Status >= kStatusAbandoned || u.ReinforcementTurn != 0) return;
  if (u.Status == kStatusReady) AddSuppression(unit, amount);
}
