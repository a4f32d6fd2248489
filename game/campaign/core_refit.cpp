// Refit and repair of the campaign's core units, and the repair points a battle earns.
#include <algorithm>
#include <cstdint>

#include "game/campaign/core_rebuild.hpp"
#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/random.hpp"
#include "game/data/user_campaign.hpp"
#include "game/forces/unit_costs.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/suppression.hpp"
#include "game/rules/unit_creation.hpp"

// Brings units back into order between battles and handles the points that pay for it. A refit is
// free and renews what a battle used up, such as ammunition and smoke; a repair undoes damage and
// lost men and moves its charge from gMoney to gSpent. The grant fills gMoney from the value of
// the side's force and its last result, so it has to come before the repairs it should pay for.
// Refit and repair both read the unit's entry in the type cache and leave a unit without a valid
// entry untouched.
std::uint8_t gRebuildOpen = 0;
std::uint8_t gTimedObjectivePoints = 0;

namespace {

using rules::IsOneOf;

constexpr int kPbemCampaign = 5;
constexpr int kUserCampaign = 3;
constexpr int kMissionDelay = 2;
constexpr int kMissionDefend = 3;
// Limits the points held after an ordinary grant; a grant set by a user campaign node returns
// before this cap is applied.
constexpr std::int32_t kMoneyCap = 20000;

bool IsUnitRecord(int unit) {
  // Also used on crew links, where -1 or another number outside the table has to be turned down
  // before gUnit is indexed.
  return unit >= 0 && unit < kMaxUnits;
}

const UnitTypeCacheRec* TypeOf(const UnitRec& u) {
  const int t = u.TypeCacheIndex;
  return t >= 0 && t < kUnitTypeCacheSize ? &gUnitTypeCache[t] : nullptr;
}

bool InRange(int value, int low, int high) {
  return value >= low && value <= high;
}

// Smoke-firing artillery, mortars and rockets.
bool InGroupA(int c) {
  return IsOneOf(c, {5, 9, 10, 21, 130, 133, 137, 184, 196, 236, 245, 252, 255}) ||
         InRange(c, 151, 156) || InRange(c, 200, 202);
}

bool InGroupB(int c) {
  // Decides how much smoke, not whether there is any: 210 and 211 are in this group but not in
  // group A, so they still need a foot kind to get smoke. Class 156 is the reverse, in A but not
  // here.
  return IsOneOf(c,
                 {5, 9, 10, 21, 31, 38, 130, 133, 137, 184, 196, 210, 211, 236, 245, 252, 255}) ||
         InRange(c, 151, 155) || InRange(c, 200, 202);
}

// Armour that fires smoke from a large gun.
bool InGroupG(int c) {
  // Membership is not enough by itself; the weapon in slot 0 must also have a warhead size above
  // 3.
  return IsOneOf(c, {18, 32, 39, 46, 52, 57, 59, 108, 131, 132, 135, 139, 159}) ||
         InRange(c, 11, 15) || InRange(c, 35, 37) || InRange(c, 102, 106) || InRange(c, 125, 127);
}

// The mission bonus f is 0, 3 or 6. On a defend mission a group B class gets 6 plus two draws of 1
// to 3 plus 3 to 5, so 11 to 17 rounds. Later tests override earlier ones, so their order matters.
int SmokeRounds(const UnitRec& u, int f) {
  const int c = u.UnitClass;
  const int kind = gClassKind[c];
  const WeaponCacheRec* w0 = rules::SlotWeapon(u, 0);
  const int warhead = w0 != nullptr ? w0->WarheadSize : 0;
  int smoke = 0;
  const bool fires_smoke =
      InGroupA(c) || c == 31 || c == 38 || kind == kKindFoot || (InGroupG(c) && warhead > 3);
  if (fires_smoke) {
    if (InGroupB(c)) {
      smoke = f + RandomFromOne(3);
      smoke += RandomFromOne(3);
      smoke += RandomBelow(3) + 3;
    } else if (kind == kKindFoot) {
      // The formation's first member, place 0, gets 3 to 5 rounds and the others 2 or 3. Any
      // mission bonus, whether 3 or 6, adds just one.
      smoke = u.FormationPlace > 0 ? RandomFromOne(2) + 1 : RandomFromOne(3) + 2;
      if (f != 0) ++smoke;
      if (IsOneOf(c, {111, 141, 145, 229}) || InRange(c, 83, 88) || InRange(c, 96, 101) ||
          InRange(c, 246, 250)) {
        smoke += RandomBelow(3) + 1;
      }
      // Classes 141, 145 and 250 are in both lists and so receive two extra draws.
      if (IsOneOf(c, {20, 140, 141, 145, 170, 171, 173, 174, 195, 250})) {
        smoke += RandomBelow(3) + 1;
      }
    } else {
      smoke = f + RandomFromOne(3);
      smoke += RandomFromOne(3);
    }
  }
  // These classes replace whatever was drawn above, including the mission bonus.
  if (IsOneOf(c, {3, 49, 150, 178, 187, 188}) || InRange(c, 75, 80) || InRange(c, 230, 233)) {
    smoke = 0;
  } else if (IsOneOf(c, {160, 161}) || InRange(c, 189, 192)) {
    smoke = RandomFromOne(2);
  } else if (c == 54) {
    smoke = 1;
  }
  // Comes last so that these weapon classes in slot 0 remove even the fixed amounts set just
  // above.
  if (w0 != nullptr && IsOneOf(w0->WeaponClass, {13, 20, 21, 27})) smoke = 0;
  return std::clamp(smoke, 0, 255);
}

}  // namespace

void RefitUnit(int unit) {
  if (!IsUnitRecord(unit)) return;
  UnitRec& u = gUnit[unit];
  const UnitTypeCacheRec* t = TypeOf(u);
  if (t == nullptr) return;
  // 1.
  u.SmokeRounds = 0;
  u.FireMoveCost = 0;
  u.LossCount = 0;
  // 2.
  const auto& m = gScenario.SideMission;
  // Both sides' missions count for either side's units, and defend outranks delay: with delay on
  // one side and defend on the other, f is 6.
  const int f = (m[0] == kMissionDefend || m[1] == kMissionDefend) ? 6
                : (m[0] == kMissionDelay || m[1] == kMissionDelay) ? 3
                                                                   : 0;
  // 3.
  u.FireControl = t->FireControl;
  u.EwRating = t->Ew;
  // 4.
  for (int slot = 0; slot < 4; ++slot) {
    // A negative index marks an empty slot, whose ammunition is left alone.
    if (u.WeaponCacheIndex[slot] < 0) continue;
    u.WeaponKnockedOut[slot] = 0;
    u.Ammo[slot][0] = t->Rounds[slot][0];
    u.Ammo[slot][1] = t->Rounds[slot][1];
    // Sabot and HEAT counts are cleared in every slot, then filled from the type for slot 0 alone.
    u.Ammo[slot][2] = 0;
    u.Ammo[slot][3] = 0;
    if (slot == 0) {
      if (t->SabotRounds != 0) u.Ammo[0][2] = t->SabotRounds;
      if (t->HeatRounds != 0) u.Ammo[0][3] = t->HeatRounds;
    }
  }
  // 5.
  u.SmokeRounds = static_cast<std::uint8_t>(SmokeRounds(u, f));
  // 6.
  if (RandomBelow(100) < t->RadioPercent) u.Radio = 1;
  // 7.
  const int kind = gClassKind[u.UnitClass];
  const bool no_dischargers = kind == kKindFoot || kind == kKindFootSupport || kind == kKindOffMap;
  u.SmokeDischargers = no_dischargers ? 0 : t->SmokeDischargers;
  // 8.
  AddSuppression(static_cast<std::int16_t>(unit), -999);
  u.Target = -1;
  u.ShotsUsed = 0;
  for (std::uint8_t& shots : u.ShotsFired) shots = 0;
  u.HasFired = 0;
  u.HexesMoved = 0;
  u.HexesMovedLastTurn = 0;  // the close-assault marker
  u.MovePointsUsed = 0;
  // Only this unit's ends of the carry links are cleared, so carrier and passenger must both be
  // refitted for the links to agree.
  u.FirstPassenger = -1;
  u.CarriedBy = -1;
}

void RefitCoreUnits() {
  for (int unit = 0; unit < kMaxUnits; ++unit) {
    UnitRec& u = gUnit[unit];
    if (u.InPlay == 0 || u.CoreUnit == 0 || u.Side != 0) continue;
    RefitUnit(unit);
    // Done here and not in RefitUnit, so refitting a single unit leaves its entrenchment alone.
    u.DugIn = 0;
  }
}

std::int32_t RepairCharge(int unit) {
  if (!IsUnitRecord(unit)) return 0;
  const UnitRec& u = gUnit[unit];
  const UnitTypeCacheRec* t = TypeOf(u);
  int damage = u.Damage;
  // With damage 90, type cost 60 and unit cost 80, the damage counts as 60 and the charge is the
  // smaller of 40 and 30, so 30.
  if (t != nullptr) damage = std::min(damage, std::max<int>(t->Cost, 0));
  const std::int32_t charge = std::min<std::int32_t>(u.Cost / 2, damage / 2);
  // Damage of 1 would halve to 0; the minimum keeps such a repair from being free.
  return damage > 0 && charge == 0 ? 1 : charge;
}

std::int32_t ShownFixCost(int unit) {
  if (!IsUnitRecord(unit)) return 0;
  const UnitRec& u = gUnit[unit];
  // Rounds up where RepairCharge rounds down, and does not cap damage at the type's cost: damage
  // 15 on a unit costing 40 shows 8, while the charge is 7.
  return std::min<std::int32_t>((u.Damage + 1) / 2, (u.Cost + 1) / 2);
}

void RepairUnit(int unit) {
  if (!IsUnitRecord(unit)) return;
  UnitRec& u = gUnit[unit];
  const UnitTypeCacheRec* t = TypeOf(u);
  if (t == nullptr) return;
  // 1.
  if (u.Damage > t->Cost) u.Damage = static_cast<std::uint16_t>(std::max<int>(t->Cost, 0));
  // Must be worked out before Damage is cleared below. An undamaged unit has charge 0 and still
  // goes through, getting its men and speed back for nothing.
  const std::int32_t charge = RepairCharge(unit);
  // 2.
  if (gMoney < charge) return;
  // 3.
  const UnitRec before = u;
  u.Damage = 0;
  const int crew = u.CrewLink;
  // The link must be mutual, otherwise an outdated number could put some other unit aboard.
  if (u.HardTarget != 0 && IsUnitRecord(crew) && gUnit[crew].CrewLink == unit) {
    RemountCrew(static_cast<std::int16_t>(unit), static_cast<std::int16_t>(crew), 999);
  }
  // 4. A unit whose type cannot be read again (its OOB file missing) would be taken out of play:
  // it is left as it was and nothing is charged.
  if (u.Men == 0 && CreateUnitFromType(unit, u.OobType, u.Side, 1) < 0) {
    // Puts the whole record back, which also undoes the cleared damage.
    u = before;
    return;
  }
  // 5. (the type again: rebuilding may have cached it anew)
  t = TypeOf(u);
  if (t != nullptr) {
    u.Speed = t->Speed;
    u.SwimSpeed = t->SwimSpeed;
    u.Men = t->Crew;
    ApplyTypeArmour(unit);
  }
  // 6.
  gMoney -= charge;
  gSpent += charge;
  u.Status = kStatusReady;
  u.FireMoveCost = 0;
  AddSuppression(static_cast<std::int16_t>(unit), -999);
}

void RepairSideUnits(int side) {
  for (int unit = 0; unit < kMaxUnits; ++unit) {
    // Lower unit numbers get the money first. A unit that costs too much is passed over, and a
    // cheaper one after it can still be repaired.
    if (gUnit[unit].InPlay != 0 && gUnit[unit].Side == side) RepairUnit(unit);
  }
}

void GrantRebuildPoints(int side) {
  if (side != 0 && side != 1) return;
  // Keeps result + 2 within the two five-entry tables below.
  const int result = std::clamp<int>(gScenario.ResultTallies[side], -2, 2);
  gScenario.TimedObjectiveScore[0] = 0;
  gScenario.TimedObjectiveScore[1] = 0;
  // The new total ends up in gMoney; gMoney2 is not changed here.
  if (gCampNum == kPbemCampaign) gMoney = gMoney2[side];
  // 1. A fifth of the force, then 2. by the result.
  std::int64_t b = (static_cast<std::int64_t>(SumSideUnitCost(side)) + 100) / 5;
  static constexpr int kResultPercent[5] = {66, 80, 100, 120, 133};
  // A force worth 2000 gives (2000 + 100) / 5 = 420, and a marginal win at 120 percent makes that
  // 504.
  b = b * kResultPercent[result + 2] / 100;
  // 3.
  if (gSpecialBattle > 0) {
    b = b * 125 / 100;
    // Continuing that example, a special battle raises 504 to 630 and the win brings it to 1630.
    if (result > 0) b += 1000;
  }
  // 4. A user campaign's node sets the grant, or caps it; 5. otherwise a floor, a result bonus
  // and the cap on the points held.
  const int node = gScenario.ResultTallies[2];
  // A node outside the table gives 0, like an entry of 0, and leads to the ordinary grant.
  const std::int32_t build = gCampNum == kUserCampaign && node >= 0 && node < kUserCampaignNodes
                                 ? gUserCampaign.NodeBuildPoints[node]
                                 : 0;
  if (build != 0) {
    // A negative entry is a fixed grant, a positive one a ceiling: -500 always gives 500, while
    // 500 gives the computed sum up to 500.
    b = build < 0 ? -static_cast<std::int64_t>(build) : std::min<std::int64_t>(b, build);
    gMoney = static_cast<std::int32_t>(std::min<std::int64_t>(gMoney + b, INT32_MAX));
    return;
  }
  static constexpr int kResultBonus[5] = {66, 75, 100, 150, 200};
  // The floor applies before the bonus, so a draw brings at least 150 + 100 = 250.
  b = std::max<std::int64_t>(b, 150) + kResultBonus[result + 2];
  gMoney = static_cast<std::int32_t>(std::min<std::int64_t>(gMoney + b, kMoneyCap));
}
