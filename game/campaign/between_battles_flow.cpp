// The steps every campaign flow runs between two battles and around a battle's turns.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "game/ai/computer_artillery.hpp"
#include "game/ai/computer_purchase_wrapper.hpp"
#include "game/ai/computer_turn.hpp"
#include "game/ai/unit_moves.hpp"
#include "game/campaign/campaign_flows.hpp"
#include "game/campaign/campaign_state.hpp"
#include "game/data/battle_regions.hpp"
#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/random.hpp"
#include "game/data/setup_state.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/data/user_campaign.hpp"
#include "game/flow/battle_flow.hpp"
#include "game/flow/battle_scoring.hpp"
#include "game/forces/battle_preparation.hpp"
#include "game/forces/battle_setup_screen.hpp"
#include "game/forces/headquarters_purchase.hpp"
#include "game/forces/unit_costs.hpp"
#include "game/forces/unit_list_panel.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/orders/start_edges.hpp"
#include "game/rules/end_side_turn.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/palette_cycling.hpp"
#include "game/shell/phase_menus.hpp"

namespace {

// Purchase points as a share of the force by the side's mission, in per cent.
constexpr std::int64_t kPriceByMission[4] = {278, 200, 50, 36};

constexpr int kCrewClass = 54;
constexpr int kLeftVehicleCrewType = 249;
constexpr int kFirstMarkerObject = 1000;
constexpr int kMapObjects = 32000;

// The cap at 3 keeps the mission a valid index into kPriceByMission, whatever larger value the
// scenario holds.
int Mission(int side) {
  return std::min<int>(gScenario.SideMission[side & 1], 3);
}

bool AttackMission(int mission) {
  return mission == kMissionAssault || mission == kMissionAdvance;
}

// The floor rises as difficulty falls below zero, from 1500 at zero or above to 2500 at -3.
// Side0Points uses it whole, halved or cut to a third.
int MinimumPoints() {
  switch (campaign::Difficulty()) {
    case -3:
      return 2500;
    case -2:
      return 2000;
    case -1:
      return 1750;
    default:
      return 1500;
  }
}

// Side 0's allowance for the battle.
std::int64_t Side0Points(std::int32_t force) {
  const int m0 = Mission(0), m1 = Mission(1);
  const int minimum = MinimumPoints();
  // Starts from a tenth of the force, at least 200: a force of 5000 gives 500, one of 1000 gives
  // 200. The later steps build on this in order, so moving one changes the result.
  std::int64_t a = std::max<std::int64_t>(static_cast<std::uint32_t>(force) / 10, 200);
  a += 2 * campaign::Tally(2, 0) + campaign::Tally(1, 0);
  if (gSpecialBattle == 1 || gSpecialBattle == 2) a /= 2;
  // When both sides advance, the base stays unscaled. Otherwise the mission's percentage applies,
  // so 500 points at 200 per cent become 1000. The bonuses below are added after this and are not
  // scaled.
  if (!(m0 == kMissionAdvance && m1 == kMissionAdvance)) a = a * kPriceByMission[m0] / 100;
  if (AttackMission(m0)) {
    // A beach takes precedence over a wide river; the two bonuses never add up.
    if (gBeach != 0) {
      a += 3000;
    } else if (gWideRiver != 0) {
      a += 1500;
    }
  }
  if (m0 == kMissionAssault) a += RandomBelow(1000) + 3000;
  if (m1 == kMissionDelay || m1 == kMissionDefend) a = std::max<std::int64_t>(a, minimum);
  const int difficulty = campaign::Difficulty();
  if (difficulty < 0) a += 100 * std::min(-difficulty, 3);
  a += RandomBelow(150);
  // This floor comes after the random and difficulty additions: with a minimum of 1500 it is 750
  // for an attacking mission and 500 for the others.
  a = std::max<std::int64_t>(a, AttackMission(m0) ? minimum / 2 : minimum / 3);
  // Past the ceiling the allowance drops to nothing instead of being trimmed: a defending force of
  // 25000 with 1200 points would reach 26200, so it gets 0. The delay mission below works alike
  // with 32500.
  if (m0 == kMissionDefend && (force > 26000 || force + a > 26000)) a = 0;
  if (m0 == kMissionDelay && (force > 32500 || force + a > 32500)) a = 0;
  if (gCampNum == kCampaignUser) {
    const int node = campaign::Node();
    const std::int64_t v =
        node < kUserCampaignNodes ? gUserCampaign.NodeSupportPoints[node] : std::int32_t{0};
    // A positive node value is a cap, a negative one sets the allowance to its magnitude, and zero
    // leaves it alone. With 900 points computed, 600 gives 600, 1200 leaves 900, and -1200 gives
    // 1200.
    if ((std::llabs(v) < a && v != 0) || v < 0) a = std::llabs(v);
  }
  return a;
}

// Side 1's allowance from side 0's force after its purchase.
std::int64_t Side1Points(std::int32_t force) {
  const int m0 = Mission(0), m1 = Mission(1);
  std::int64_t a = 0;
  if (m0 == kMissionAdvance && m1 == kMissionAdvance) {
    a = force;
  } else {
    // A share of side 0's force plus 100: a force of 4000 at 50 per cent gives 2100. The product
    // is taken in 64 bits so that a large force cannot overflow it.
    a = static_cast<std::int64_t>(static_cast<std::uint32_t>(force)) * kPriceByMission[m1] / 100 +
        100;
  }
  a = std::max<std::int64_t>(a, 150);
  if (m1 == kMissionDefend) a += 50;
  if (AttackMission(m1)) {
    if (gBeach != 0) {
      a += 100;
    } else if (gWideRiver != 0) {
      a += 50;
    }
  }
  return a;
}

std::int32_t ToPoints(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

// For either side, `force` is the cost of side 0's units: before its purchase for side 0, after it
// for side 1.
std::int32_t CampaignBattlePoints(int side, std::int32_t force) {
  return ToPoints(side == 0 ? Side0Points(force) : Side1Points(force));
}

// Runs side 0's purchase first, because side 1's allowance is worked out from what side 0 then
// owns. When the screen returns 0 or `flag` is 1 it stops there, and side 1 gets neither allowance
// nor purchase.
std::uint8_t SetCampaignBattlePoints(int flag) {
  if (gCampNum != kCampaignPbem) {
    DeleteSideFormations(1);
    DeleteSideUnits(1);
  }
  StopPaletteCycling();
  std::int32_t force = SumSideUnitCost(0);
  gActiveSide = 0;
  DrawUnitListPanel(1, 0, 0, 0, -1);
  gSpent = 0;
  gCamp = 2;
  gAllowed = CampaignBattlePoints(0, force);

  gMineBuy = 0;
  const std::uint8_t result = RunBuyUnitsScreen(0);
  // Side 0's mine purchase is kept here before gMineBuy is cleared for side 1.
  gMineBuy2[0] = gMineBuy;
  if (result == 0 || flag == 1) return result;

  force = SumSideUnitCost(0);
  gAllowed = CampaignBattlePoints(1, force);
  gSpent = 0;
  const auto points1 = static_cast<std::uint16_t>(gPref[pref::kBattlePoints + 1]);
  // A battle points preference above zero replaces the computed allowance; zero means that the
  // computed one stands.
  if (points1 > 0) gAllowed = points1;
  gMineBuy = 0;
  if (gCampNum != kCampaignPbem) PurchaseComputerForce(1);
  return result;
}

// Takes the surviving core units off the map and clears their orders, passengers and suppression,
// then clears formations that do not carry over. Units that are not core are passed over in the
// first loop.
void ResetUnitsAfterBattle() {
  gForceBroken[0] = gForceBroken[1] = 0;
  std::memset(gPri, 0, sizeof gPri);
  for (int u = 0; u < kMaxUnits; ++u) {
    UnitRec& unit = gUnit[u];
    if (unit.InPlay == 0 || unit.CoreUnit == 0) continue;
    RemoveMapObject(u);
    unit.FirstPassenger = -1;
    unit.CarriedBy = -1;
    if (unit.UnitClass == kCrewClass) unit.OffMap = 1;
    unit.Target = -1;
    unit.TargetX = 0;
    unit.TargetY = 0;
    unit.ReinforcementTurn = 0;
    gLoc[u].X = -1;
    gLoc[u].Y = -1;
    unit.Suppression = 0;
    // Statuses up to routed recover to ready; anything beyond that stays as the battle left it.
    if (unit.Status <= kStatusRouted) unit.Status = kStatusReady;
    if (unit.OobType == kLeftVehicleCrewType && unit.Status >= kStatusAbandoned) {
      const int vehicle = unit.CrewLink;
      // The vehicle's link is cut only when it points back at this crew, so a stale or
      // out-of-range link cannot disturb another unit. It is done before the crew is removed, or
      // the vehicle would keep a link to a removed unit.
      if (vehicle >= 0 && vehicle < std::min<int>(gUnitCount, kMaxUnits) &&
          gUnit[vehicle].CrewLink == u) {
        gUnit[vehicle].CrewLink = -1;
      }
      RemoveUnit(u);
    }
  }
  for (int f = 0; f < kMaxForms; ++f) {
    const FormRec& form = gForm[f];
    if (form.FormationInUse == 0) continue;
    if (form.PurchaseCampMode >= 2 || (gCampNum != kCampaignPbem && form.FormationSide == 1)) {
      ClearFormation(f);
    }
  }
  // Runs after the clearing above, so that it works on the formations that remain.
  RepairFormationsAndLeaders();
  // A user campaign keeps the positions of the objects from 1000 up; the other campaigns take them
  // off the map.
  if (gCampNum != kCampaignUser) {
    for (int o = kFirstMarkerObject; o < kMapObjects; ++o) {
      gLoc[o].X = -1;
      gLoc[o].Y = -1;
    }
  }
}

void ClearMapForNextBattle() {
  ClearMap();
}

void GenerateCampaignBattleMap() {
  // A battle on a generated map is a generated battle: the scenario rules of a user campaign's
  // node or a scenario played before it in this run do not carry over.
  gScenario.ScenarioBattle = 0;
  gScenario.BattleRandom = static_cast<std::uint8_t>(RandomBelow(6));
  AssignMapEdges();
  ClearMapForNextBattle();
  GenerateMapForRegion(0);
}

void AdvanceCampaignDate() {
  using campaign::WordAt;
  // Time is counted in hundredths of a month: 60 carried over plus a step of 150 makes 210, which
  // moves the date two months on and leaves 10 for the next call.
  int accumulator = WordAt(campaign::kDateAccumulator) + WordAt(campaign::kDateStep);
  int month = gScenario.BattleMonth, year = gScenario.BattleYear;
  const int endMonth = WordAt(campaign::kEndMonth), endYear = WordAt(campaign::kEndYear);
  // A negative step from a damaged file moves nothing.
  while (accumulator >= 100 && year < kCampaignOverYear) {
    accumulator -= 100;
    if (++month > 12) {
      month = 1;
      ++year;
    }
    // The end month itself is still played; the month after it sets the year to kCampaignOverYear,
    // which also ends this loop.
    if (year > endYear || year > 125 || (year == endYear && month > endMonth)) {
      year = kCampaignOverYear;
    }
  }
  campaign::SetWordAt(campaign::kDateAccumulator, std::max(accumulator, 0));
  gScenario.BattleMonth = static_cast<std::uint8_t>(month);
  gScenario.BattleYear = static_cast<std::uint8_t>(year);
}

// Alternates the two sides until the battle ends or, in a user campaign, its length is exceeded.
// The side to move is kept in gScenario, so a battle resumed at side 1's turn skips side 0's block
// on the first pass.
void PlayCampaignBattleTurns(bool userCampaign) {
  auto& state = gScenario.BattleFlowState;
  auto& turn = gScenario.CurrentTurn;
  auto inLength = [&] { return !userCampaign || turn <= gScenario.BattleLength; };
  // Puts the node's river and beach flags back after every turn, since the globals are shared with
  // other code. Outside a user campaign, or for a node past the table, they stay untouched.
  auto nodeWater = [&] {
    const int node = campaign::Node();
    if (!userCampaign || node >= kUserCampaignNodes) return;
    gWideRiver = gUserCampaign.NodeWideRiver[node];
    gBeach = gUserCampaign.NodeBeach[node];
  };
  // The computer's objective hexes belong to the battle they were chosen in and no save holds
  // them: a campaign battle, started or resumed, never drives at the hexes of the battle played
  // before it, so that a resumed campaign plays on as the uninterrupted one does.
  ClearSideObjectives();
  nodeWater();
  while (CheckBattleContinues() == 1 && inLength()) {
    if (state == kFlowSide0Turn && inLength()) {
      if (turn == 0) OpenBattle(userCampaign ? nullptr : RollMechanisation);
      const bool menu = !(gComputerSide == 3 && gTurnMenuRequest == 0);
      if (menu && !RunTurnMenu(0)) {
        // Three wrong passwords: the campaign is left as it was saved.
        turn = 99;
        gGameEndedEarly = 1;
        return;
      }
      // A turn number above 98 after the menu plays neither side and returns to the loop's test
      // without counting a turn.
      if (turn > 98) {
        if (!userCampaign) gGameEndedEarly = 1;
        nodeWater();
        continue;
      }
      RunComputerTurn(0);
      EndSideTurn(0);
      state = kFlowSide1Turn;
    }
    if (state == kFlowSide1Turn && inLength()) {
      // Read before side 1 plays and restored afterwards in a user campaign, so that a pending
      // menu request survives whatever those calls do to it.
      const std::uint8_t pause = gTurnMenuRequest;
      RunComputerTurn(1);
      EndSideTurn(1);
      if (userCampaign && pause != 0) gTurnMenuRequest = pause;
      state = kFlowSide0Turn;
    }
    ++turn;
    nodeWater();
  }
}

void StartCampaign(std::uint8_t kind) {
  gCamp = 1;
  gCampNum = kind;
  gScenario.BattleFlowState = kFlowNewBattle;
  campaign::SetStarted(0);
  gUserCampaign = UserCampaignRec{};
  gUsrCampNum = 0;
  ReadPreferencesFile();
}

void StartNewCampaignState(std::uint8_t kind, std::int16_t computerSide) {
  for (int side = 0; side < 2; ++side) {
    DeleteSideFormations(side);
    DeleteSideUnits(side);
  }
  gComputerSide = computerSide;
  gCampNum = kind;
  gGameEndedEarly = 0;
  gCamp = 1;
  gSpent = 0;
  gMineBuy = 0;
  gMoney = 0;
  campaign::SetBattlesFought(0);
}

void TakeCampaignSetup() {
  gScenario.SideNation[0] = static_cast<std::uint8_t>(campaign::PlayerNation(1));
  gScenario.SideNation[1] = static_cast<std::uint8_t>(campaign::PlayerNation(2));
  campaign::ClearCampaignLosses();
  gSpecialBattle = 0;
  gSettlementSize = 0;
  gWideRiver = 0;
  gBeach = 0;
  std::memset(gLocationName, 0, sizeof gLocationName);
}

std::uint8_t BuyCampaignCoreForce() {
  const auto points0 = static_cast<std::uint16_t>(gPref[pref::kBattlePoints]);
  // Without a preference, the points grow by 50 for each start year after 46: a start in 50 gives
  // 650 plus the random part.
  gAllowed = points0 > 0
                 ? points0
                 : RandomBelow(250) + 50 * (campaign::WordAt(campaign::kStartYear) - 46) + 450;
  // The restriction covers both the headquarters and the purchase screen, and is lifted afterwards
  // so that it does not reach the later battle purchases.
  gCoreBuyRestriction = 1;
  BuyHeadquartersFormation(0);
  const std::uint8_t bought = RunBuyUnitsScreen(0);
  gCoreBuyRestriction = 0;
  return bought;
}
