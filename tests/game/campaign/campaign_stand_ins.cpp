// Stand-ins for the purchase, change-unit and encyclopaedia screens, which other developers build.
#include "tests/game/campaign/campaign_stand_ins.hpp"

#include "game/data/globals.hpp"
#include "game/forces/battle_setup_screen.hpp"
#include "game/forces/encyclopaedia.hpp"
#include "game/forces/purchase_state.hpp"

namespace campaign_stand_ins {

// One record, built on first use, is shared by the functions below and the tests.
State& Get() {
  static State state;
  return state;
}

// Restores the -1 marks that mean no purchase call was seen.
void Reset() {
  Get() = State{};
}

}  // namespace campaign_stand_ins

using campaign_stand_ins::Get;

// Weak, so an ordinary definition linked into the same program takes its place.
__attribute__((weak)) std::uint8_t RunBuyUnitsScreen(std::int16_t) {
  auto& s = Get();
  ++s.purchases;
  s.expand_core_mode = gExpandCoreMode;
  s.hide_exit = gHideBuyExit;
  s.camp = gCamp;
  s.allowed = gAllowed;
  s.spent = gSpent;
  // Added after the record is taken, so spent holds the opening amount.
  gSpent += s.spend;
  return 1;
}

__attribute__((weak)) void RunChangeUnitMenu(int unit) {
  Get().changed.push_back(unit);
}

__attribute__((weak)) void RunEncyclopaedia() {
  ++Get().encyclopaedias;
}
