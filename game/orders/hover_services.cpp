// The hover line's services of the orders interface: the terrain words of the hex under the
// mouse, whether the cursor becomes the gunsight, and the weapons sheet of a unit-type button.
#include "game/orders/hover_services.hpp"

#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/forces/unit_sheets.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/hex_movement_cost.hpp"
#include "game/rules/hit_chance.hpp"
#include "game/rules/spotting.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/panes_text.hpp"

// Answers the hover line's question whether the mouse is over something the selected unit can fire
// at. The screen sets gHoverSelectedUnit and gTargetCursorOn; the two gunsight tests read them
// along with gAreaFireOrder, and InstallOrdersHoverServices hands the tests out through
// gHoverServices.
unsigned char gTargetCursorOn = 0;
std::int16_t gHoverSelectedUnit = -1;

namespace {

// Rejects the -1 of no selection and numbers beyond the units in use, before anything is looked up
// for the unit.
bool SelectedUnitReady(int unit) {
  return unit >= 0 && unit < kMaxUnits && unit < gUnitCount;
}

bool GunsightOnHex(int x, int y) {
  const int selected = gHoverSelectedUnit;
  if (gAreaFireOrder == 0 || !SelectedUnitReady(selected)) return false;
  // The negated x marks the target as a hex instead of a unit; 99 or more means no shot.
  return GetAreaFireRange(static_cast<std::int16_t>(selected), static_cast<std::int16_t>(-x),
                          static_cast<std::int16_t>(y)) < 99;
}

bool GunsightOnUnit(int unit) {
  const int selected = gHoverSelectedUnit;
  if (!SelectedUnitReady(selected) || unit < 0 || unit >= kMaxUnits) return false;
  if (gAreaFireOrder != 0) {
    // Area fire is aimed at the ground under the unit, so neither its side nor its state matters.
    return GetAreaFireRange(static_cast<std::int16_t>(selected),
                            static_cast<std::int16_t>(-gLoc[unit].X), gLoc[unit].Y) < 99;
  }
  if (gTargetCursorOn == 0 || gUnit[unit].Side == gUnit[selected].Side) return false;
  if (gUnit[unit].Status > kStatusRouted) return false;
  // Direct fire needs an enemy in sight within the firer's visibility range; the hit chance is
  // asked last, for targets that passed all the rest.
  const int range =
      GetLineOfSightRange(static_cast<std::int16_t>(selected), static_cast<std::int16_t>(unit),
                          GetVisibilityRange(static_cast<std::int16_t>(selected)));
  if (range >= kNoLineOfSight) return false;
  return GetBestHitChance(static_cast<std::int16_t>(selected), static_cast<std::int16_t>(unit)) > 0;
}

}  // namespace

void InstallOrdersHoverServices() {
  // The gunsight tests are local to this file, so the hover line can reach them only through these
  // pointers.
  gHoverServices.PrintHexTerrain = PrintHexTerrain;
  gHoverServices.GunsightOnHex = GunsightOnHex;
  gHoverServices.GunsightOnUnit = GunsightOnUnit;
  gHoverServices.ShowUnitWeapons = ShowUnitWeaponsOnPane;
}
