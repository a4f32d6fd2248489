/*
 * Rolls the missions of both sides for the next campaign battle and decides on a special battle or
 * a wide river. CampaignMissionModifier turns the nations and the date into a shift of the percent
 * roll, and ChooseCampaignBattleMissions adds the cost of side 0's force and maps the sum to
 * missions. Outside the user campaign a second stage may replace the roll and then overrules the
 * opening battles. Results go to gScenario and the special-battle and river globals. The order of
 * the random draws matters, as moving one changes all that follow.
 */
#include <algorithm>
#include <initializer_list>

#include "game/campaign/campaign_flows.hpp"
#include "game/campaign/campaign_setup.hpp"
#include "game/campaign/campaign_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/random.hpp"
#include "game/data/setup_state.hpp"
#include "game/forces/unit_costs.hpp"
#include "game/mapgen/map_generator.hpp"

namespace {

bool In(int v, std::initializer_list<int> set) {
  return std::find(set.begin(), set.end(), v) != set.end();
}

void SetMissions(int side0, int side1) {
  gScenario.SideMission[0] = static_cast<std::uint8_t>(side0);
  gScenario.SideMission[1] = static_cast<std::uint8_t>(side1);
}

// The missions of a roll d, without the special-battle draws.
void SetMissionsByRoll(int d) {
  // The bands are open at both ends, so a shifted roll needs no clamping: 90 + 55 = 145 is an
  // assault and 20 - 50 = -30 a defence. The limits must stay equal to those in
  // ChooseCampaignBattleMissions, or an unchanged roll would switch missions in the second stage.
  if (d > 85) {
    SetMissions(kMissionAssault, kMissionDefend);
  } else if (d >= 66) {
    SetMissions(kMissionAdvance, kMissionDelay);
  } else if (d >= 31) {
    SetMissions(kMissionAdvance, kMissionAdvance);
  } else if (d >= 16) {
    SetMissions(kMissionDelay, kMissionAdvance);
  } else {
    SetMissions(kMissionDefend, kMissionAssault);
  }
}

// Passes any campaign number except none and user, so the long campaign counts here as well.
bool GeneratedOrPbem() {
  return gCampNum != kCampaignNone && gCampNum != kCampaignUser;
}

}  // namespace

// The first matching rule decides, so their order is part of the result. Nation 7 against 45 in
// year 82 gives 55, while the same pair with the sides swapped gives -50.
int CampaignMissionModifier() {
  const int n0 = gScenario.SideNation[0], n1 = gScenario.SideNation[1];
  const int year = gScenario.BattleYear;
  const bool insurgency = (n0 == 11 && (n1 == 70 || n1 == 22)) ||
                          (n0 == 7 && n1 == 45 && year == 82) ||
                          (In(n0, {12, 13, 15}) && In(n1, {72, 50, 58})) || (n0 == 6 && n1 == 50);
  if (insurgency) return 55;
  // Rule 2 draws only when its year and nation hold.
  if (year == 91 && n1 == 17 && RandomFromOne(10) > 1) return 45;
  if (In(n0, {12, 13, 15}) && n1 == 23) return 45;
  if (n0 == 45 && n1 == 7 && year == 82) return -50;
  if (n0 == 23 || n0 == 26) return -30;
  // Side 0's nation is tested before side 1's list further down: 72 against 22 gives -40, not 20.
  if (In(n0, {72, 50, 58, 70, 8, 22, 81, 56})) return -40;
  if (n0 == 52 || n0 == 86) return 35;
  if (In(n1, {22, 70, 8, 81, 56, 50, 58, 72, 53, 47, 26})) return 20;
  if (IsDateInRange(10, 50, 12, 50) && n1 == 14) return -10;
  return 0;
}

void ChooseCampaignBattleMissions() {
  gSpecialBattlePending = 0;
  std::int32_t force = SumSideUnitCost(0);
  gWideRiver = 0;
  gRiverCrossingRequest = 0;
  gScenario.TimedObjectiveScore[0] = 0;
  gScenario.TimedObjectiveScore[1] = 0;

  // The nations' modifier draws before the roll itself.
  const int m = CampaignMissionModifier();
  int d = RandomBelow(100) + m;
  // The steps add up: a force of 45000 gains 20. With a roll of 50 and a modifier of -30 that
  // makes 40, and both sides advance.
  if (force >= 35000) d += 10;
  if (force > 40000) d += 10;
  if (force > 50000) d += 10;
  // The floor of 33 lies in the band where both sides advance, so side 0 never opens a campaign
  // delaying or defending.
  if (campaign::BattlesFought() == 0) d = std::max(d, 33);

  auto noSpecial = [] { return gSpecialBattle == 0; };
  if (d > 85) {
    SetMissions(kMissionAssault, kMissionDefend);
    // The draw comes before the noSpecial test and is used up even when a special battle is
    // already set. The river draw happens only if this branch fails.
    if (RandomFromOne(100) <= 30 && noSpecial()) {
      gSpecialBattle = 2;
    } else if (RandomFromOne(100) <= 9 &&
               (gCampNum == kCampaignGenerated || gCampNum == kCampaignLong)) {
      gWideRiver = 1;
      gRandomRiver = 0;
    }
  } else if (d >= 66) {
    SetMissions(kMissionAdvance, kMissionDelay);
    if (RandomFromOne(100) <= 20 && noSpecial()) gSpecialBattle = 2;
  } else if (d >= 31) {
    SetMissions(kMissionAdvance, kMissionAdvance);
    if (RandomFromOne(100) <= 10 && noSpecial()) {
      gSpecialBattle = 2;
    } else if (RandomFromOne(100) <= 10 && noSpecial()) {
      gSpecialBattle = 1;
      gSpecialBattlePending = 1;
    }
  } else {
    SetMissions(d >= 16 ? kMissionDelay : kMissionDefend,
                d >= 16 ? kMissionAdvance : kMissionAssault);
    if (RandomFromOne(100) <= 20 && noSpecial()) {
      gSpecialBattle = 1;
      gSpecialBattlePending = 1;
    }
  }

  // A requested beach landing cancels any special battle or wide river drawn above.
  if (gBeachLandingRequest == 1) {
    gSpecialBattle = 0;
    gSpecialBattlePending = 0;
    gWideRiver = 0;
  }

  if (!GeneratedOrPbem()) return;
  force = SumSideUnitCost(0);
  const int mission0 = gScenario.SideMission[0];
  // A strong side 0 seldom stays on the defensive: of the seven equally likely entries only 25
  // leads to a delay, and none leads back to a defence.
  if (mission0 == kMissionDefend && force >= 26000) {
    static constexpr int kDefendRolls[7] = {99, 99, 75, 75, 25, 50, 50};
    d = kDefendRolls[RandomFromOne(7) - 1];
  } else if (mission0 == kMissionDelay && force >= 32500) {
    static constexpr int kDelayRolls[7] = {99, 99, 75, 50, 50, 50, 50};
    d = kDelayRolls[RandomFromOne(7) - 1];
  }
  SetMissionsByRoll(d);

  // A PBEM campaign has both sides advance in its first three battles, the others only in the
  // first; a beach landing keeps its rolled missions.
  const int opening = gCampNum == kCampaignPbem ? 3 : 1;
  if (gBeachLandingRequest == 0 && campaign::BattlesFought() < opening) {
    SetMissions(kMissionAdvance, kMissionAdvance);
    gSpecialBattle = 0;
    gSpecialBattlePending = 0;
    gWideRiver = 0;
  }
}
