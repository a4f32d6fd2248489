#include "game/forces/reinforcements.hpp"

#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/random.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/orders/flag_markers.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/preferences_screen.hpp"

namespace {

constexpr int kChainLinks = 12;

bool IsUnit(int unit) {
  return unit >= 0 && unit < kMaxUnits;
}

int SlotsInUse() {
  return gUnitCount < 0 ? 0 : (gUnitCount > kMaxUnits ? kMaxUnits : gUnitCount);
}

// Calls apply(unit) for the unit's first passenger and then up to 12 further links of the chain.
template <typename Apply>
void ForEachCargo(int unit, Apply apply) {
  int next = gUnit[unit].FirstPassenger;
  for (int links = 0; links <= kChainLinks && IsUnit(next); ++links) {
    apply(next);
    next = gUnit[next].FirstPassenger;
  }
}

void ClearFormationHold(int unit) {
  const int f = gUnit[unit].FormationIndex;
  if (f >= 0 && f < kMaxForms) gForm[f].ReactionTurn = 0;
}

}  // namespace

void SetCargoReinforcementTurn(int unit, int turn) {
  if (!IsUnit(unit)) return;
  gUnit[unit].ReinforcementTurn = static_cast<std::uint8_t>(turn);
  ForEachCargo(unit,
               [turn](int u) { gUnit[u].ReinforcementTurn = static_cast<std::uint8_t>(turn); });
}

int SetUpReinforcements() {
  const int slots = SlotsInUse();
  for (int unit = 0; unit < slots; ++unit) {
    UnitRec& u = gUnit[unit];
    if (u.InPlay == 0) continue;
    if (u.OffMap != 0 || u.OffMapUnit != 0) RemoveMapObject(unit);
    if (u.ReinforcementTurn != 0) {
      RemoveMapObject(unit);
      u.OffMap = 1;
      u.DugIn = 0;
      gLoc[unit].Hidden = 1;
      SetCargoReinforcementTurn(unit, u.ReinforcementTurn);
    }
  }
  return slots;
}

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

void RollReinforcementArrivals(int side) {
  if (gEditorMode != 0) return;
  const int slots = SlotsInUse();
  for (int unit = 0; unit < slots; ++unit) {
    UnitRec& u = gUnit[unit];
    if (u.ReinforcementTurn == 0 || u.Side != side || u.CarriedBy != -1 || u.InPlay != 1) continue;
    if (gScenario.CurrentTurn < u.ReinforcementTurn) continue;
    if (RandomBelow(100) >= u.ArrivalChance) continue;
    u.ReinforcementTurn = 0;
    if (u.OffMapUnit != 0) {
      gLoc[unit].X = -1;
      gLoc[unit].Y = -1;
    } else {
      MoveMapObject(unit, u.ArrivalX, u.ArrivalY);
      u.OffMap = 0;
      u.DugIn = 0;
      gLoc[unit].Hidden = 1;
      if (gScenario.ScenarioBattle == 0) ClearFormationHold(unit);
      ArriveCargoOfUnit(unit);
    }
    if (side != gComputerSide) ShowReinforcementArrivalMessage(unit);
  }
  RefreshUnitFlagMarkers();
}
