/*
 * Puts the units of a sea-attacking side that cannot cross water by themselves aboard carriers,
 * creating craft for those left over. Existing transports are filled first; the units still
 * waiting are then flagged in an array by unit number, and each later step clears the flags of
 * those it has loaded. Craft types come from the nation's OOB data for the battle date, a small
 * and a large one. A new craft takes the unit it was made for and then others of the same
 * formation, and a last round offers leftover room to whoever still waits. ClearCarried must
 * follow each mounting that comes after the flags are set, as it reads who is carried by then.
 */
#include "game/ai/landing_craft.hpp"

#include <algorithm>
#include <array>
#include <cctype>

#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/nation_service.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/oob_columns.hpp"
#include "game/data/random.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/formation_purchase.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/preferences_screen.hpp"
#include "platform/gfx8/buffers.hpp"

namespace {

namespace col = oob_column;

// Stands for "no type found" among the OOB type numbers.
constexpr int kNone = 999;
constexpr int kBargeClass = 41, kHovercraftClass = 239, kHeavyAmphibClass = 34;

// Classes that never need a craft.
constexpr int kSeaworthyClasses[] = {33,  34,  35,  41,  42,  43,  44,  46,  50, 53,
                                     197, 198, 199, 203, 204, 205, 221, 222, 239};

// Classes outside the list also pass when their move kind is air, since they fly over the water.
bool IsSeaworthyClass(int cls) {
  return std::find(std::begin(kSeaworthyClasses), std::end(kSeaworthyClasses), cls) !=
             std::end(kSeaworthyClasses) ||
         gClassMoveKind[cls] == kMoveAir;
}

// The question of the scenario editor; false when the answer is "n".
bool AskToBuy(int side) {
  gfx8::Fill(gPane[kPaneTopLine], 12);
  gTextBackground = -1;
  gCurPane = kPaneTopLine;
  const int nation = gScenario.SideNation[side];
  const char* name =
      nation < kNationCount && gNationShortName[nation] ? gNationShortName[nation] : "";
  PrintAt(8, 4, "Buy Landing Craft for %s (Y/N)?", name);
  UpdateScreen();
  WaitForKeyOrClick();
  // Only n or N declines; a click or another key counts as yes. The key is then cleared so that
  // later input code does not take it for its own.
  const int key = std::tolower(gLastKey);
  gLastKey = 0;
  return key != 'n';
}

void FaceShore(int u, int edge) {
  // Edge 0 gives direction 0 and edge 1 gives direction 3, the opposite one of the six hex
  // directions.
  const int heading = 3 * edge;
  LocRec& loc = gLoc[u];
  loc.Overlay = static_cast<std::int16_t>(heading);
  loc.Heading = static_cast<std::int16_t>(heading);
  gUnit[u].Facing = static_cast<std::int16_t>(GetHexDirectionBearing(heading));
  gUnit[u].TurretFacing = gUnit[u].Facing;
  // The icons are set last, after the heading and facings have their new values.
  SetUnitMapIcons(gUnit[u].Side, u);
}

// Units that got a carrier, and carriers' kind-2 swimmers, wait no more.
void ClearCarried(int side, std::array<std::uint8_t, kMaxUnits>& need) {
  for (int u = 0; u < gUnitCount && u < kMaxUnits; ++u) {
    const UnitRec& r = gUnit[u];
    if (r.Side != side) continue;
    if (r.CarriedBy >= 0) need[u] = 0;
    if (r.SwimSpeed > 0 && gClassKind[r.UnitClass] == kKindArmouredCarrier) need[u] = 0;
  }
}

struct CraftTypes {
  int small = kNone;
  int large = kNone;
};

CraftTypes ChooseCraftTypes(int nation) {
  CraftTypes t;
  // The OOB data must be loaded before the column reads below; without it both types stay kNone.
  if (LoadOobFile(nation) == nullptr) return t;
  const int year = gScenario.BattleYear, month = gScenario.BattleMonth;
  int amphib = kNone, small_hover = kNone, large_barge = kNone, large_hover = kNone,
      small_barge = kNone;
  for (int type = 0; type < 1000; ++type) {
    // The months count only in the first and last year of service. A type that starts in month 6
    // is refused in month 5 of that year, but passes in month 1 of the next.
    const bool dated = (col::TypeFirstYear(type) != year || col::TypeFirstMonth(type) <= month) &&
                       (col::TypeLastYear(type) != year || col::TypeLastMonth(type) >= month);
    if (!dated) continue;
    if (col::TypeFirstYear(type) > year || year > col::TypeLastYear(type)) continue;
    if (col::TypeRadio(type) % 10 == 3) continue;
    const int cls = col::TypeClass(type), lift = col::TypeLiftCap(type);
    if (cls == kHeavyAmphibClass && lift >= 13 && col::TypeSwimSpeed(type) >= 4) amphib = type;
    // A later match replaces an earlier one, so the highest-numbered fitting type wins.
    if (cls == kHovercraftClass && lift >= 13 && lift <= 40) small_hover = type;
    if (cls == kBargeClass && lift >= 248) large_barge = type;
    if (cls == kHovercraftClass && lift >= 248) large_hover = type;
    // A barge with a lift of 248 or more matches here too, so one type can end up as both small
    // and large.
    if (cls == kBargeClass && lift >= 13) small_barge = type;
  }
  t.small = amphib != kNone ? amphib : small_barge;
  t.large = large_barge;
  // The roll is drawn only when such a hovercraft exists, so the random sequence depends on the
  // OOB data.
  if (small_hover != kNone && RandomBelow(99) > 60) t.small = small_hover;
  if (large_hover != kNone && RandomBelow(99) > 60) t.large = large_hover;
  return t;
}

}  // namespace

void BuyLandingCraft(std::int16_t side) {
  if (side < 0 || side > 1) return;
  if (gScenario.SideMission[side] != 0 || gBeach == 0) return;
  if (gEditorMode == 1 && !AskToBuy(side)) return;
  const int edge = gScenario.SideMapEdge[side] & 1;
  // Mounting before the flags are set keeps units that already find a seat from asking for a
  // craft.
  MountSideIntoTransports(side, 0, false);
  std::array<std::uint8_t, kMaxUnits> need{};
  for (int u = 0; u < gUnitCount && u < kMaxUnits; ++u) {
    UnitRec& r = gUnit[u];
    if (r.InPlay != 1 || r.Side != side || r.Status >= 4) continue;
    if (r.CarriedBy < 0 && r.OffMapUnit == 0 && r.SwimSpeed <= 3 &&
        !IsSeaworthyClass(r.UnitClass)) {
      // Waiting units are brought onto the map with status 0 before the second mounting, which can
      // then take some of them.
      need[u] = 1;
      r.OffMap = 0;
      FaceShore(u, edge);
      r.Status = 0;
      ChooseUnitSprites(u);
    } else {
      FaceShore(u, edge);
      ChooseUnitSprites(u);
    }
  }
  MountSideIntoTransports(side, 0, false);
  ClearCarried(side, need);
  const CraftTypes types = ChooseCraftTypes(gScenario.SideNation[side]);
  int light = 0;
  // Passes repeat until one creates nothing. Each creation clears a flag for good, so the loop
  // ends.
  for (bool created = true; created;) {
    created = false;
    for (int u = 0; u < gUnitCount && u < kMaxUnits; ++u) {
      if (need[u] != 1) continue;
      int type = types.large;
      // Hard targets need the large type. Soft ones use the small type for the first 20 requests
      // and the large type from the 21st; a request counts even if no craft results.
      if (gUnit[u].HardTarget == 0) type = ++light <= 20 ? types.small : types.large;
      const int k = AllocateUnitSlot(side);
      // With no unit slot left the whole routine ends here, without the final mounting.
      if (k < 0) return;
      if (type == kNone) continue;
      if (CreateUnitFromType(k, type, side, 1) < 0) continue;
      gUnit[k].CoreUnit = 0;
      gUnit[k].FormationIndex = gUnit[u].FormationIndex;
      // Adding 60 sets the craft apart from its passenger but keeps the place modulo 10: place 3
      // becomes 63, still slot 3 of the deployment pattern.
      gUnit[k].FormationPlace = static_cast<std::uint8_t>(gUnit[u].FormationPlace + 60);
      need[u] = 0;
      created = true;
      LoadUnitOnto(k, u);
      for (int v = u + 1; v < gUnitCount && v < kMaxUnits; ++v) {
        if (need[v] != 1 || gUnit[v].FormationIndex != gUnit[u].FormationIndex) continue;
        // A small craft takes no further hard target; other waiting units are still tried.
        if (type != types.large && gUnit[v].HardTarget != 0) continue;
        // The first refused load ends the filling of this craft; units not yet tried keep their
        // flags.
        if (LoadUnitOnto(k, v) < 0) break;
        need[v] = 0;
      }
    }
  }
  MountSideIntoTransports(side, 0, false);
  ClearCarried(side, need);
  for (int u = 0; u < gUnitCount && u < kMaxUnits; ++u) {
    const UnitRec& c = gUnit[u];
    if (c.InPlay != 1 || c.Side != side || c.Status >= 4) continue;
    // Craft the side already owned are offered here along with the new ones, now without regard to
    // formation.
    if (c.UnitClass != 33 && c.UnitClass != 34 && c.UnitClass != kBargeClass &&
        c.UnitClass != kHovercraftClass) {
      continue;
    }
    for (int v = u + 1; v < gUnitCount && v < kMaxUnits; ++v) {
      if (need[v] != 1) continue;
      // Only barges accept hard targets in this round.
      if (c.UnitClass != kBargeClass && gUnit[v].HardTarget != 0) continue;
      if (LoadUnitOnto(u, v) >= 0) need[v] = 0;
    }
  }
}
