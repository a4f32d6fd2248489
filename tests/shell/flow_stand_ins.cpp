// Weak stand-ins of the routines other subsystems build; the real ones win when they are linked.
#include "tests/shell/flow_stand_ins.hpp"

#include <cstdint>

#include "game/ai/auto_deploy.hpp"
#include "game/ai/computer_artillery.hpp"
#include "game/ai/computer_purchase.hpp"
#include "game/ai/computer_reactions.hpp"
#include "game/ai/computer_turn.hpp"
#include "game/data/globals.hpp"
#include "game/forces/battle_setup_screen.hpp"
#include "game/forces/encyclopaedia.hpp"
#include "game/forces/unit_panel.hpp"
#include "game/forces/unit_sheets.hpp"
#include "game/orders/after_battle.hpp"
#include "game/orders/deployment.hpp"
#include "game/orders/leader_change_sheet.hpp"
#include "game/orders/orders_phase.hpp"
#include "game/orders/start_edges.hpp"
#include "game/orders/unit_info_screen.hpp"
#include "game/orders/unit_roster.hpp"
#include "game/rules/air_missions.hpp"
#include "game/rules/artillery_missions.hpp"
#include "game/rules/end_side_turn.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/hex_movement_cost.hpp"
#include "game/rules/hex_path.hpp"
#include "game/rules/op_fire_filter.hpp"
#include "game/rules/reaction_fire.hpp"
#include "game/rules/unit_creation.hpp"
#include "game/shell/move_animation.hpp"

namespace flow_stand_ins {

std::vector<std::string> gLog;
std::function<void(int)> gOnOrdersPhase;
std::function<void(int)> gOnComputerTurn;
std::function<void(int)> gOnDeploymentPhase;
int gBuyResult = 1;
int gBuySpend = 0;

// These globals outlive a test, and a hook may hold references to locals of the test that set it,
// so call this between tests. It leaves gSpent and the orders flags below as they are.
void Reset() {
  gLog.clear();
  gOnOrdersPhase = nullptr;
  gOnComputerTurn = nullptr;
  gOnDeploymentPhase = nullptr;
  gBuyResult = 1;
  gBuySpend = 0;
}

std::vector<std::string> Calls(const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& s : gLog) {
    // Searching backwards from position 0 can match only at the start. The match is on text, not
    // on whole numbers: "EndSideTurn 1" would also pick up "EndSideTurn 12".
    if (s.rfind(prefix, 0) == 0) out.push_back(s);
  }
  return out;
}

namespace {
// Entries are the name, one space and the number, such as "RunComputerTurn 1". Routines without an
// argument pass -1, and those that work on a unit pass its number in place of the side.
void Log(const char* name, int side) {
  gLog.push_back(std::string(name) + " " + std::to_string(side));
}
}  // namespace

}  // namespace flow_stand_ins

using flow_stand_ins::Log;

// These definitions sit outside the namespace because they must carry the same global names the
// game code refers to. Being weak, they give way to an ordinary definition without a duplicate
// symbol error at link time.
__attribute__((weak)) std::uint8_t gOrdersOutcome = 0;
__attribute__((weak)) std::uint8_t gOrdersPhaseDone = 0;
__attribute__((weak)) std::uint8_t gTurnMenuRequest = 0;
__attribute__((weak)) std::uint8_t gForcedResult = 0;

__attribute__((weak)) void RunOrdersPhase(int side) {
  Log("RunOrdersPhase", side);
  // By default the phase is over as soon as it is called. Both flags are set before the hook runs,
  // so a hook can overrule them: one that sets gOrdersOutcome to 0 leaves it 0 when this returns.
  gOrdersPhaseDone = 1;
  gOrdersOutcome = 1;
  if (flow_stand_ins::gOnOrdersPhase) flow_stand_ins::gOnOrdersPhase(side);
}
__attribute__((weak)) void RunDeploymentPhase(int side) {
  // Logged before the hook, so calls the hook itself makes come later in gLog and the log keeps
  // the order of entry.
  Log("RunDeploymentPhase", side);
  if (flow_stand_ins::gOnDeploymentPhase) flow_stand_ins::gOnDeploymentPhase(side);
}
__attribute__((weak)) void AssignMapEdges() {
  Log("AssignMapEdges", -1);
}
__attribute__((weak)) void PlaceForcesOnStartEdges(int side) {
  Log("PlaceForcesOnStartEdges", side);
}
// The second argument is dropped and does not appear in the log. The answer is -1 whatever the
// side.
__attribute__((weak)) int ShowUnitRoster(int side, int) {
  Log("ShowUnitRoster", side);
  return -1;
}
__attribute__((weak)) void RunBattleSetupScreen() {
  Log("RunBattleSetupScreen", -1);
}
__attribute__((weak)) std::uint8_t RunBuyUnitsScreen(std::int16_t side) {
  Log("RunBuyUnitsScreen", side);
  // The money is added whatever gBuyResult says, so a test of a cancelled purchase that should
  // cost nothing must leave gBuySpend at 0. With gSpent at 100 and gBuySpend at 50, one call makes
  // it 150, and a second call makes it 200.
  gSpent += flow_stand_ins::gBuySpend;
  return static_cast<std::uint8_t>(flow_stand_ins::gBuyResult);
}
__attribute__((weak)) void RunComputerTurn(std::int16_t side) {
  Log("RunComputerTurn", side);
  // An empty std::function throws when called, hence the test first. Without a hook the computer's
  // turn changes nothing but the log.
  if (flow_stand_ins::gOnComputerTurn) flow_stand_ins::gOnComputerTurn(side);
}
__attribute__((weak)) void PlanComputerBombardment(std::int16_t side) {
  Log("PlanComputerBombardment", side);
}
__attribute__((weak)) void AutoDeploySide(int side) {
  Log("AutoDeploySide", side);
}
__attribute__((weak)) void EndSideTurn(std::int16_t side) {
  Log("EndSideTurn", side);
}
__attribute__((weak)) void RunSpottingFlights(std::int16_t side) {
  Log("RunSpottingFlights", side);
}
__attribute__((weak)) void RefreshUnitRangesAndFlags() {
  Log("RefreshUnitRangesAndFlags", -1);
}

// Fire, leader and purchase routines that the scoring and the fire flags reach: the flow tests
// never fire.
__attribute__((weak)) void FireArtilleryMission(std::int16_t, std::int16_t, std::int16_t,
                                                std::int16_t) {}
// This group writes no log entry, so Calls() cannot show whether one of them was reached.
__attribute__((weak)) void FireSmokeMission(std::int16_t, std::int16_t, std::int16_t,
                                            std::int16_t) {}
__attribute__((weak)) void FireClusterMission(std::int16_t, std::int16_t, std::int16_t,
                                              std::int16_t) {}
__attribute__((weak)) void FireAtMen(std::int16_t, std::int16_t, std::int16_t) {}
__attribute__((weak)) void FireAtVehicle(std::int16_t, std::int16_t, std::int16_t) {}
__attribute__((weak)) std::uint8_t ChooseAmmoKind(std::int16_t, std::int16_t, std::int16_t,
                                                  std::uint8_t*, std::int16_t) {
  // A fixed answer; the pointer argument is not written, so the caller's variable keeps its
  // earlier value.
  return 9;
}
__attribute__((weak)) void ShowLeaderChangeSheet(std::int16_t, std::int16_t, std::int16_t, int) {}
__attribute__((weak)) std::uint8_t gPicklistRoleFlag = 0;

// The orders screens' panels and sheets that the review screen draws, and the encyclopaedia.
__attribute__((weak)) void DrawUnitPanel(int unit) {
  // The number logged is the unit, so Calls("DrawUnitPanel 7") finds the drawings of unit 7, and
  // those of 70 as well.
  Log("DrawUnitPanel", unit);
}
__attribute__((weak)) void DrawTurnStatusLine() {}
__attribute__((weak)) void ShadeHexesOutsideArc(int unit) {
  Log("ShadeHexesOutsideArc", unit);
}
__attribute__((weak)) bool ShowUnitInfoScreen(int unit) {
  Log("ShowUnitInfoScreen", unit);
  // Returns at once without waiting for input, so scripted clicks are left for the screen that
  // called it.
  return false;
}
__attribute__((weak)) void RunEncyclopaedia() {
  Log("RunEncyclopaedia", -1);
}

// Movement, spotting and unit routines that the map services of the review screen reach.
__attribute__((weak)) void ShadeMoveRadius(int) {}
__attribute__((weak)) std::int16_t TryReactionFire(std::int16_t, std::int16_t) {
  // Answers 0 and changes no unit, so a move made in a flow test is not disturbed by fire.
  return 0;
}
__attribute__((weak)) int CreateUnitFromType(int, int, int, int) {
  // No unit record is filled in and gUnitCount stays as it was, though the caller gets 0 back. A
  // test that needs real units must set them up itself.
  return 0;
}
__attribute__((weak)) void CallComputerArtilleryOnHex(int, int, int, int) {}
__attribute__((weak)) void ApplyWireCrossing(int, std::int16_t) {}
__attribute__((weak)) bool MoveObjectAndWait(int, int, int, int) {
  // Reports true immediately, but no object has been moved and no time has passed on the clock.
  return true;
}
__attribute__((weak)) void BuildOccupancyMap(std::int16_t) {}

// The op-fire screens, not built yet.
__attribute__((weak)) void RunOpFireFilterScreen(int) {}
__attribute__((weak)) void RecordFireReceived(std::int16_t, std::int16_t, std::int16_t,
                                              std::int16_t) {}

namespace {

// The rules reach these through the computer player's hook table: point it at whichever
// definition the link chose (this stand-in, or the real one where it is linked).
[[maybe_unused]] const bool kComputerHooksInstalled = [] {
  // Runs once, while the globals of this file are initialised; the bool exists only to give the
  // lambda a place to run. Code that replaces the whole hook table later loses this entry unless
  // it saves and restores the table.
  gComputerHooks.call_artillery_on_hex = &CallComputerArtilleryOnHex;
  return true;
}();

}  // namespace
