/*
 * Gives units their companion markers on the map: flag, mission target and dug-in position. Every
 * kind has its own block of gLoc slots, and unit u uses the block's base plus u, so a marker is
 * found from its unit number alone. The functions read gUnit and the unit's own gLoc record, then
 * move and dress the slot. Entrenching also sets bits in gBlock, which the next call finds again
 * through the old markers. Mission markers and priority hexes depend on gActiveSide at the time of
 * the call.
 */
#include "game/shell/map_markers.hpp"

#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/nation_flags.hpp"
#include "game/data/random.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/preferences_screen.hpp"

namespace {

// Bits in a hex's HexFlags: this one for dug-in units of class kinds 4 and 5, the next for dug-in
// units of other kinds.
constexpr std::uint32_t kInfantryMark = 0x4000;
constexpr std::uint32_t kEmplacementMark = 0x8000;

// The fields of a companion marker of unit u other than its hex: the unit's owner, drawing fields
// reset.
void DressMarker(int object, int u, int sprite, std::uint8_t hidden) {
  LocRec& m = gLoc[object];
  m.Owner = gLoc[u].Owner;
  m.Hidden = hidden;
  m.Sprite = static_cast<std::int16_t>(sprite);
  m.Heading = 5;
  m.SecondSprite = -1;
  m.Overlay = -1;
}

// Writes a companion marker of unit u: on (x, y), the unit's owner, drawing fields reset.
void PlaceMarker(int object, int u, int x, int y, int sprite, std::uint8_t hidden) {
  MoveMapObject(object, x, y);
  DressMarker(object, u, sprite, hidden);
}

// The result goes into a marker's Hidden field.
std::uint8_t EditorHidden() {
  return gEditorMode != 0 ? 0 : 1;
}

// Tests the fixed limits as well as the current map size, since the result guards indexing into
// gBlock.
bool OnMap(int x, int y) {
  return x >= 0 && y >= 0 && x < gMaxX && y < gMaxY && x < kMapWidthMax && y < kMapHeightMax;
}

// Target 1002 outranks the class: a unit of class 50 gets 1803 with it, but 1817 with target 1001.
int MissionSprite(const UnitRec& r) {
  if (r.Target == 1002) return 1803;
  if (r.UnitClass == 47 || r.UnitClass == 60 || r.UnitClass == 61) return 1816;
  if (r.UnitClass == 50) return 1817;
  return 1800;
}

// gPri is indexed by side, so a gActiveSide other than 0 or 1 is turned away. Entries not in use
// are written too.
void SetPriorityShown(std::uint8_t shown) {
  if (gActiveSide < 0 || gActiveSide > 1) return;
  // Byte 0 of an entry says whether it is in use, byte 1 whether it is shown.
  for (auto& entry : gPri[gActiveSide]) entry[1] = shown;
}

}  // namespace

void RefreshUnitFlagMarkers() {
  const bool same_nation = gScenario.SideNation[0] == gScenario.SideNation[1];
  // Moving the markers moves no unit: the hexes they leave and enter are restacked once at the
  // end, as each move would have restacked them.
  static StackedHexes hexes;
  const auto move = [](int object, int x, int y) {
    // The old hex is noted before the move overwrites it; otherwise it would miss its restacking.
    hexes.Add(gLoc[object].X, gLoc[object].Y);
    hexes.Add(x, y);
    MoveMapObjectUnstacked(object, x, y);
    FinishMapObjectMove(object);
  };
  for (int u = 0; u < gUnitCount && u < kMaxUnits; ++u) {
    const UnitRec& r = gUnit[u];
    const int object = loc_slot::kFlag + u;
    if (gLoc[u].X > 0 && gLoc[u].Y > 0 && r.OffMap == 0 && r.InPlay != 0 && r.CarriedBy == -1) {
      // When both sides have the same nation, units owned by side 1 take nation 100, which keeps
      // the two sides' flags apart.
      const int nation = (same_nation && gLoc[u].Owner == 1) ? 100 : r.FlagNation;
      move(object, gLoc[u].X, gLoc[u].Y);
      DressMarker(object, u, GetNationFlagIcon(nation, 2), EditorHidden());
    } else {
      gLoc[object].Sprite = -1;
      gLoc[object].SecondSprite = -1;
      move(object, -1, -1);
    }
  }
  hexes.Restack();
}

// Visits the other units too, so markers of ended missions and of the side that was active before
// are removed by the next call.
void ShowMissionMarkers() {
  for (int u = 0; u < gUnitCount && u < kMaxUnits; ++u) {
    const UnitRec& r = gUnit[u];
    const int object = loc_slot::kMissionTarget + u;
    const bool bombard = r.Target == 1001 || r.Target == 1002 || r.Target == 1006;
    if (r.InPlay != 0 && r.Side == gActiveSide && bombard && r.UnitClass != 0) {
      PlaceMarker(object, u, r.TargetX, r.TargetY, MissionSprite(r), 1);
    } else {
      RemoveMapObject(object);
    }
  }
  SetPriorityShown(1);
}

void HideMissionMarkers() {
  for (int object = loc_slot::kMissionTarget; object < loc_slot::kFlag; ++object) {
    RemoveMapObject(object);
  }
  SetPriorityShown(0);
}

void EntrenchSideUnits(std::int16_t side) {
  if (side < 0 || side > 1) return;
  if (gScenario.CurrentTurn > 0) return;
  const int mission = gScenario.SideMission[side];
  if (mission == 1 || mission == 2) return;
  // Old bits are cleared first, while the markers still record the hexes they were set on;
  // PlaceMarker below moves those markers away.
  for (int object = loc_slot::kDugIn; object < loc_slot::kMissionTarget; ++object) {
    const LocRec& m = gLoc[object];
    if (m.Owner == side && OnMap(m.X, m.Y)) {
      gBlock[m.X][m.Y].HexFlags &= ~(kInfantryMark | kEmplacementMark);
    }
  }
  constexpr std::uint32_t kBarred = hex_flag::kStoneBuilding | hex_flag::kWoodenBuilding |
                                    hex_flag::kFord | hex_flag::kWater | hex_flag::kSwamp |
                                    hex_flag::kTrench;
  for (int u = 0; u < gUnitCount && u < kMaxUnits; ++u) {
    UnitRec& r = gUnit[u];
    if (r.InPlay == 0 || r.Side != side) continue;
    const int x = gLoc[u].X;
    const int y = gLoc[u].Y;
    // A unit with no hex on the map is never dug in.
    if (!OnMap(x, y)) {
      r.DugIn = 0;
      continue;
    }
    const int kind = gClassKind[r.UnitClass];
    const int mobility = gClassMoveKind[r.UnitClass];
    // Mission 0 bars class kind 6 and kinds below 3. Under mission 3 the same units may dig in if
    // no other condition bars them.
    const bool barred = (gBlock[x][y].HexFlags & kBarred) != 0 ||
                        (mission == 0 && (kind == 6 || kind < 3)) || mobility == 7 ||
                        mobility == 4 || r.CarriedBy != -1 || r.UnitClass == 41 ||
                        r.UnitClass == 42 || r.UnitClass == 134 || r.ReinforcementTurn > 0 ||
                        r.Status == kStatusDestroyed || gTerId[x][y] == 431 || r.OffMapUnit == 1;
    if (barred) {
      r.DugIn = 0;
      continue;
    }
    if (x <= 0 || gLoc[u].Owner != side || r.UnitClass == 0) continue;
    // Movement last turn stops only a unit not yet dug in; one already dug in passes and has its
    // marker placed again.
    if (r.DugIn == 0 && r.HexesMovedLastTurn != 0) continue;
    r.DugIn = 1;
    const int object = loc_slot::kDugIn + u;
    if (kind == 4 || kind == 5) {
      PlaceMarker(object, u, x, y, 1464 + RandomBelow(3), EditorHidden());
      gBlock[x][y].HexFlags |= kInfantryMark;
    } else {
      PlaceMarker(object, u, x, y, 1430 + RandomBelow(4), EditorHidden());
      gBlock[x][y].HexFlags |= kEmplacementMark;
    }
  }
}
