/*
 * Takes reinforcements off the map at the start of a scenario and brings them in during play.
 * Set-up gives each carrier's turn to its cargo; the roll then looks only at units that nobody
 * carries and lets their cargo follow. ReinforcementTurn links the two steps: non-zero means still
 * waiting.
 */
#include "game/forces/reinforcements.hpp"

#include "game/data/flag_markers.hpp"
#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/random.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/preferences_screen.hpp"

namespace {

// Keeps a count outside 0..kMaxUnits from running the loops past gUnit.
int SlotsInUse() {
  return gUnitCount < 0 ? 0 : (gUnitCount > kMaxUnits ? kMaxUnits : gUnitCount);
}

void ClearFormationHold(int unit) {
  const int f = gUnit[unit].FormationIndex;
  if (f >= 0 && f < kMaxForms) gForm[f].ReactionTurn = 0;
}

}  // namespace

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

void RollReinforcementArrivals(int side) {
  if (gEditorMode != 0) return;
  const int slots = SlotsInUse();
  for (int unit = 0; unit < slots; ++unit) {
    UnitRec& u = gUnit[unit];
    if (u.ReinforcementTurn == 0 || u.Side != side || u.CarriedBy != -1 || u.InPlay != 1) continue;
    // A unit that fails its roll stays due, so at chance 50 it tries again with 50 in each later
    // call.
    if (gScenario.CurrentTurn < u.ReinforcementTurn) continue;
    if (RandomBelow(100) >= u.ArrivalChance) continue;
    u.ReinforcementTurn = 0;
    if (u.OffMapUnit != 0) {
      // A unit that fights from off the map gets no hex, and its OffMap flag stays as it was.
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
