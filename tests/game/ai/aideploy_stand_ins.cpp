// Stand-ins for the routines of subsystems not built yet that the computer's purchase and
// deployment call.
#include <algorithm>
#include <cstdint>

#include "game/ai/computer_artillery.hpp"
#include "game/ai/computer_fire.hpp"
#include "game/ai/computer_reactions.hpp"
#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/random.hpp"
#include "game/forces/formation_purchase.hpp"
#include "game/forces/headquarters_purchase.hpp"
#include "game/forces/member_resolution.hpp"
#include "game/orders/deployment.hpp"
#include "game/rules/hex_movement_cost.hpp"
#include "game/rules/hex_path.hpp"
#include "game/rules/reaction_fire.hpp"
#include "game/rules/unit_creation.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/move_animation.hpp"

// The battle flow's purchase of the side's HQ formation.
__attribute__((weak)) void BuyHeadquartersFormation(int side) {
  ComputeOobFormationCost(1, side);
  BuyOobFormation(side, 1);
}

// The battle flow's broken-force bytes, which the purchase wrapper clears.
__attribute__((weak)) std::uint8_t gForceBroken[2] = {};

// The campaign's leader change sheet, shown when a leader hands over.
__attribute__((weak)) void ShowLeaderChangeSheet(std::int16_t, std::int16_t, std::int16_t, int) {}

// Movement services the transport and movement rules reach.
__attribute__((weak)) void ApplyWireCrossing(int, std::int16_t) {}
__attribute__((weak)) void ShadeMoveRadius(int) {}
__attribute__((weak)) bool MoveObjectAndWait(int, int object, int x, int y) {
  MoveMapObject(object, x, y);
  return true;
}
__attribute__((weak)) void CallComputerArtilleryOnHex(int, int, int, int) {}
__attribute__((weak)) std::int16_t TryReactionFire(std::int16_t, std::int16_t) {
  return -1;
}
__attribute__((weak)) void CreateUnitFromType(std::int16_t unit, int oob_type, int side, int flag) {
  CreateUnitFromType(static_cast<int>(unit), oob_type, side, flag);
}

// Every formation is a platoon.
__attribute__((weak)) std::uint8_t GetFormationOobKind(std::int16_t) {
  return 1;
}

// The deployment screen's placement round the map cursor: each member on a free dry hex near it.
__attribute__((weak)) void DeployFormationAroundCursor(int formation) {
  for (int u = 0; u < gUnitCount && u < kMaxUnits; ++u) {
    const UnitRec& r = gUnit[u];
    if (r.InPlay != 1 || r.FormationIndex != formation || r.CarriedBy >= 0 || r.OffMap != 0 ||
        r.OffMapUnit != 0) {
      continue;
    }
    int x = gMapCursorX, y = gMapCursorY;
    for (int t = 0; t < 50; ++t) {
      x = std::clamp(x, 2, gMaxX - 3);
      y = std::clamp(y, 2, gMaxY - 3);
      if ((gBlock[x][y].HexFlags & hex_flag::kWater) == 0 && gMine[x][y] == 0 &&
          gOccupancy[x][y] == 0) {
        break;
      }
      x += RandomBelow(3) - RandomBelow(3);
      y += RandomBelow(3) - RandomBelow(3);
    }
    MoveMapObject(u, x, y);
    ++gOccupancy[x][y];
  }
}

namespace {

// The rules reach these through the computer player's hook table: point it at whichever
// definition the link chose (this stand-in, or the real one where it is linked).
[[maybe_unused]] const bool kComputerHooksInstalled = [] {
  gComputerHooks.call_artillery_on_hex = &CallComputerArtilleryOnHex;
  return true;
}();

}  // namespace
