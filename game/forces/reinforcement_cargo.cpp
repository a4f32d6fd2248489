// The cargo rules of reinforcements and the texts of the set-up notices: small routines with no
// outside services, shared by the rules and the set-up screens.
#include "game/data/globals.hpp"
#include "game/forces/auxiliaries.hpp"
#include "game/forces/region_choice.hpp"
#include "game/forces/reinforcements.hpp"

const char* const gMissionName[4] = {"Assault", "Advance", "Delay", "Defend"};

namespace {

// The limit ends the walk even if passenger links form a circle, which would otherwise never stop.
constexpr int kChainLinks = 12;

bool IsUnit(int unit) {
  return unit >= 0 && unit < kMaxUnits;
}

// Calls apply(unit) for the unit's first passenger and then up to 12 further links of the chain.
template <typename Apply>
void ForEachCargo(int unit, Apply apply) {
  int next = gUnit[unit].FirstPassenger;
  for (int links = 0; links <= kChainLinks && IsUnit(next); ++links) {
    // Applied before the next link is read, so apply must leave FirstPassenger as it is.
    apply(next);
    next = gUnit[next].FirstPassenger;
  }
}

void ClearFormationHold(int unit) {
  const int f = gUnit[unit].FormationIndex;
  if (f >= 0 && f < kMaxForms) gForm[f].ReactionTurn = 0;
}

}  // namespace

// The unit and its passengers get the same turn, overwriting a turn a passenger already had; 0
// clears it. The turn is stored in one byte, so callers keep it within 0..255.
void SetCargoReinforcementTurn(int unit, int turn) {
  if (!IsUnit(unit)) return;
  gUnit[unit].ReinforcementTurn = static_cast<std::uint8_t>(turn);
  ForEachCargo(unit,
               [turn](int u) { gUnit[u].ReinforcementTurn = static_cast<std::uint8_t>(turn); });
}

// Carried units are skipped by the arrival roll, so their turn is cleared here instead, after the
// carrier itself has been placed. The walk covers the first passenger and at most 12 more.
void ArriveCargoOfUnit(int unit) {
  if (!IsUnit(unit)) return;
  const int first = gUnit[unit].FirstPassenger;
  if (!IsUnit(first)) return;
  gUnit[first].ReinforcementTurn = 0;
  gUnit[first].OffMap = 0;
  gLoc[first].Hidden = 1;
  int next = gUnit[first].FirstPassenger;
  for (int links = 0; links < kChainLinks && IsUnit(next); ++links) {
    gUnit[next].OffMap = 0;
    gUnit[next].ReinforcementTurn = 0;
    ClearFormationHold(next);
    next = gUnit[next].FirstPassenger;
  }
}

// The texts are string literals, so the pointer stays good and needs no freeing; a code outside
// 1..6 gets the general text.
const char* AuxiliaryNoticeText(int code) {
  switch (code) {
    case 1:
      return "Loading/unloading is not available for 'Fixed Auxiliary' units in deployment";
    case 2:
      return "HQ option is not available for Auxiliary units";
    case 3:
      return "Cannot change deployment position of 'Fixed Auxiliary' units";
    case 4:
      return "Cannot change deployment facing of 'Fixed Auxiliary' units";
    case 5:
      return "The HQ unit will NOT form part of the auxiliary troops for the User Campaign "
             "scenario - ignored";
    case 6:
      return "Auxiliary status is only valid for the Human player in User Campaign scenarios - "
             "ignored";
    default:
      return "This option is not available for 'Fixed Auxiliary' units in deployment";
  }
}
