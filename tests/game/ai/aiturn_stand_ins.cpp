// Weak stand-ins for the routines of other subsystems that the computer turn calls and that are
// not built yet: rally, close assault, the op-fire filter, artillery delays, air edges and
// spotting flights, evasive action, reversing, and the deployment band.
#include "tests/game/ai/aiturn_stand_ins.hpp"

#include <cstdint>

#include "game/ai/computer_deployment.hpp"
#include "game/rules/air_approach_edges.hpp"
#include "game/rules/air_mission_lists.hpp"
#include "game/rules/air_missions.hpp"
#include "game/rules/artillery_missions.hpp"
#include "game/rules/close_assault.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/op_fire_filter.hpp"
#include "game/rules/reaction_fire.hpp"
#include "game/rules/retreat_moves.hpp"
#include "game/rules/turn_flow.hpp"

namespace aiturn_stand_ins {

State& Get() {
  static State state;
  return state;
}

void Reset() {
  // A fresh State empties the four logs and sets penetrates back to true; the deployment bands
  // below are outside it and keep their values.
  Get() = State{};
}

}  // namespace aiturn_stand_ins

__attribute__((weak)) std::int16_t gDeployBandMin[2];
__attribute__((weak)) std::int16_t gDeployBandMax[2];

__attribute__((weak)) bool AttemptRally(std::int16_t unit, int) {
  aiturn_stand_ins::Get().rallies.push_back(unit);
  // The answer is false on each call, so the log holds attempts, not successes.
  return false;
}

__attribute__((weak)) void ResolveInfantryAssault(std::int16_t attacker, std::int16_t defender,
                                                  int) {
  // Only the pair is kept, attacker first; neither unit is changed.
  aiturn_stand_ins::Get().assaults.push_back({attacker, defender});
}

__attribute__((weak)) void ResetOpFireFilter(int) {}

__attribute__((weak)) std::int16_t GetArtilleryResponseDelay(std::int16_t, std::int16_t,
                                                             std::int16_t mode) {
  // Mode 1 gives 1 and any other mode 12, whatever the first two arguments are.
  return mode == 1 ? 1 : 12;
}

__attribute__((weak)) void ChooseAirEntryExitZones(std::int16_t) {}

__attribute__((weak)) void RunSpottingFlights(std::int16_t) {}

__attribute__((weak)) void TakeEvasiveAction(std::int16_t unit) {
  aiturn_stand_ins::Get().evasions.push_back(unit);
}

__attribute__((weak)) void ReverseUnit(std::int16_t unit, std::int16_t, int) {
  aiturn_stand_ins::Get().reversals.push_back(unit);
}

__attribute__((weak)) std::uint8_t ChooseAmmoKind(std::int16_t, std::int16_t, std::int16_t,
                                                  std::uint8_t* penetrates, std::int16_t) {
  // The pointer may be null; a test clears penetrates in the State, after Reset, to get 0 here.
  if (penetrates != nullptr) *penetrates = aiturn_stand_ins::Get().penetrates ? 1 : 0;
  return 1;
}
