/*
 * Brings units, marker objects and side data into a consistent state before a battle, and holds
 * the rolls and deletions used in setting one up. PrepareUnitsForBattle is the main path: map
 * finishing, buildings, units, marker sprites, clean-up of stale marks, then the artillery check
 * of both sides. Steps that would alter a battle under way run only on turn 0. The other routines
 * work directly on the shared unit, formation, location and scenario records.
 */
#include "game/forces/battle_preparation.hpp"

#include "game/data/flag_markers.hpp"
#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/random.hpp"
#include "game/data/small_unit_routines.hpp"
#include "game/data/terrain_edges.hpp"
#include "game/data/uniform_sets.hpp"
#include "game/data/unit_classes.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/mapgen/map_finishing.hpp"
#include "game/shell/map_drawing.hpp"

namespace {

constexpr int kFlagMarkerFirst = 4221;
constexpr int kFlagMarkerLast = 5220;
constexpr int kMinefieldFirst = 5221;
constexpr int kMinefieldLast = 6220;
constexpr int kDugInFirst = 2221;
constexpr int kWireSprite = 1491;
constexpr int kMinefieldSprite = 1426;

bool IsAircraftOffTheMap(int cls) {
  return cls == 44 || cls == 62 || cls == 214 || cls == 215 || cls == 223 || cls == 253;
}

// Clamps the stored count, so loops over units stay within 0 to kMaxUnits whatever the scenario
// holds.
int UnitCount() {
  return gUnitCount < 0 ? 0 : (gUnitCount > kMaxUnits ? kMaxUnits : gUnitCount);
}

// An unchanged unit takes its armour and all three icons from its type. A changed unit keeps its
// nonzero icons and gets only the empty ones filled in.
void PrepareUnitTypeAndIcons(UnitRec& u, int unit) {
  const int index = u.TypeCacheIndex;
  const UnitTypeCacheRec* type =
      (index >= 0 && index < kUnitTypeCacheSize) ? &gUnitTypeCache[index] : nullptr;
  if (u.Changed == 0) {
    ApplyTypeArmour(unit);
    if (type != nullptr) {
      u.Icon = type->Icon;
      u.DesertIcon = type->DesertIcon;
      u.WinterIcon = type->WinterIcon;
    }
    return;
  }
  if (type == nullptr) return;
  if (u.Icon == 0) u.Icon = type->Icon;
  // Read after the default above, so a type without a desert or winter icon falls back on the
  // unit's own icon, including one chosen by hand.
  const std::int16_t icon = u.Icon;
  const std::int16_t desert = type->DesertIcon;
  const std::int16_t winter = type->WinterIcon;
  if (u.DesertIcon == 0) u.DesertIcon = desert != 0 ? desert : icon;
  if (u.WinterIcon == 0) u.WinterIcon = winter != 0 ? winter : icon;
}

}  // namespace

void PrepareUnitsForBattle() {
  // The map of a battle under way was finished when the battle started and was saved as it was:
  // finishing it again would draw new building heights and border graphics, and a resumed battle
  // would be fought over another map than the one it was saved on.
  if (gScenario.CurrentTurn == 0) {
    ResetMapBorder();
    FinishWaterHexes();
    RebuildTerrainEdges();
  }
  RebuildBuildingFlags();
  for (int unit = 0; unit < UnitCount(); ++unit) {
    UnitRec& u = gUnit[unit];
    if (u.InPlay == 0) continue;
    if (IsAircraftOffTheMap(u.UnitClass)) RemoveMapObject(unit);
    if (gScenario.CurrentTurn == 0) PrepareUnitTypeAndIcons(u, unit);
    SetUnitMapIcons(u.Side, unit);
    ChooseUnitSprites(unit);
  }
  for (int object = kFlagMarkerFirst; object <= kFlagMarkerLast; ++object) {
    gLoc[object].Sprite = -1;
    gLoc[object].SecondSprite = -1;
    RemoveMapObject(object);
  }
  for (int object = kMinefieldFirst; object <= kMinefieldLast; ++object) {
    LocRec& loc = gLoc[object];
    if (loc.Overlay <= 1000) {
      // Overlay 25 gives level 1 and sprite 1427; 5 gives -1, raised to 0; 1000 gives 99, lowered
      // to 3.
      int level = loc.Overlay / 10 - 1;
      level = level < 0 ? 0 : (level > 3 ? 3 : level);
      loc.Sprite = static_cast<std::int16_t>(kMinefieldSprite + level);
    } else {
      loc.Sprite = kWireSprite;
      loc.Hidden = 0;
    }
  }
  RefreshUnitFlagMarkers();
  ClearOrphanEmplacementFlags();
  // Must follow the sprite loop, because a wire object is recognised by its sprite alone.
  ClearStaleWireMarks();
  std::int32_t points = 0;
  CheckArtilleryShare(0, &points);
  gScenario.ArtilleryOverloadPoints[0] = points;
  CheckArtilleryShare(1, &points);
  gScenario.ArtilleryOverloadPoints[1] = points;
}

void ClearStaleWireMarks() {
  for (int x = 0; x < gMaxX && x < kMapWidthMax; ++x) {
    for (int y = 0; y < gMaxY && y < kMapHeightMax; ++y) {
      if (gWire[x][y] != 1) continue;
      bool found = false;
      for (int object = kMinefieldFirst; object <= kMinefieldLast && !found; ++object) {
        const LocRec& loc = gLoc[object];
        found = loc.X == x && loc.Y == y && loc.Sprite == kWireSprite;
      }
      if (!found) gWire[x][y] = 0;
    }
  }
}

int AssignSideUniformSets() {
  auto set_of = [](int nation) -> std::uint8_t {
    return nation < 100 ? gNationUniformSet[nation] : std::uint8_t{0};
  };
  std::uint8_t set0 = set_of(gScenario.SideNation[0]);
  std::uint8_t set1 = set_of(gScenario.SideNation[1]);
  // Equal sets are resolved before the desert rule. With 1 and 1 in the desert, side 1 moves to 3
  // and side 0 then keeps 1, so the two do not both end on 3.
  if (set1 == set0) set1 = 3;
  const bool desert = gScenario.TerrainSeason == 0;
  if (set0 == 1 && set1 != 3 && desert) set0 = 3;
  if (set1 == 1 && set0 != 3 && desert) set1 = 3;
  gSideUniformSet[0] = set0;
  gSideUniformSet[1] = set1;
  return set1;
}

void DeleteSideUnits(int side) {
  for (int unit = 0; unit < UnitCount(); ++unit) {
    if (gUnit[unit].InPlay != 0 && gUnit[unit].Side == side) RemoveUnit(unit);
    gLoc[kDugInFirst + unit].X = -1;
    gLoc[kDugInFirst + unit].Y = -1;
  }
}

void DeleteSideFormations(int side) {
  for (int f = 0; f < kMaxForms; ++f) {
    if (gForm[f].FormationInUse != 0 && gForm[f].FormationSide == side) ClearFormation(f);
  }
}

void RollMechanisation() {
  gMech = 0;
  // The sides are separate bytes of one variable; zeroing it first leaves any further bytes at 0.
  auto* bytes = reinterpret_cast<std::uint8_t*>(&gMech);
  for (int side = 0; side < 2; ++side) bytes[side] = RandomBelow(99) > 20 ? 1 : 0;
}

// The first rolls add up to a base value; the later stages replace it instead of adding to it, so
// the last stage that succeeds decides. The number of random draws differs from call to call.
void RollVisibility() {
  int v = RandomBelow(10) + RandomBelow(20) + RandomBelow(10) + 20;
  for (int i = 0; i < 2; ++i) {
    if (RandomFromOne(5) > 2) v += RandomFromOne(10);
  }
  for (int i = 0; i < 2; ++i) {
    if (RandomFromOne(2) == 1) v += RandomFromOne(10);
  }
  if (v < 55 && RandomFromOne(6) == 3) v = RandomFromOne(10) + RandomBelow(10) + 70;
  if (RandomBelow(99) > 80) {
    v = RandomBelow(6) + 6;
    for (int i = 0; i < 2; ++i) {
      if (RandomBelow(99) > 80) v += RandomBelow(6);
    }
  }
  // Each further step needs the one before it to succeed, so 4 is reached only after three
  // successful rolls in a row.
  if (RandomBelow(99) > 80) {
    v = 1;
    if (RandomBelow(99) > 50) {
      v = 2;
      if (RandomBelow(99) > 50) {
        v = 3;
        if (RandomBelow(99) > 50) v = 4;
      }
    }
  }
  gScenario.Visibility = static_cast<std::uint8_t>(v);
}
