// Start-edge placement: every unit without a hex is stacked down its side's start column, one
// unit a hex from row 1, facing the enemy edge.
#include "game/orders/start_edges.hpp"

#include "game/ai/landing_craft.hpp"
#include "game/data/class_tables.hpp"
#include "game/data/flag_markers.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/map_edges.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/preferences_screen.hpp"

namespace {

// Puts the units of a battle on the map by walking gUnit and writing positions, facings and status
// into gUnit and gLoc. Landing craft are bought first, then the start columns and facings are
// worked out from the map edges in gScenario. Each unit that can fight is either marked off the
// map or given a row in its side's column, with the raft and water rules applied last. The map
// edges must therefore be set before either placement function runs. Flag markers are refreshed
// once all units have settled.
constexpr int kClassDemolition = 134;
constexpr int kClassLightAircraft = 50;

// Off-map artillery and aircraft of the campaign placement, and the aircraft among them.
constexpr int kOffMapClasses[] = {10, 155, 156, 31, 210, 211, 44, 223, 62, 253, 214, 215, 50};
// Consulted only for units already found in kOffMapClasses, so a class must stand in both lists to
// be treated as an aircraft.
constexpr int kAirClasses[] = {44, 223, 62, 253, 214, 215, 50};

template <std::size_t N>
bool In(int value, const int (&list)[N]) {
  for (int v : list) {
    if (v == value) return true;
  }
  return false;
}

int Mobility(const UnitRec& u) {
  return gClassMoveKind[u.UnitClass];
}

// The next row of a side's start column: 1 .. gMaxY - 2, then round again.
struct Column {
  int x = 1;
  int next_y = 1;
  // Hands out the current row and then advances. With gMaxY at 20 the calls give 1 to 18 and the
  // nineteenth gives 1 again, so a large side doubles up on hexes instead of running off the map.
  int Next() {
    if (next_y > gMaxY - 2) next_y = 1;
    return next_y++;
  }
};

// Heading and Overlay hold the hex direction, Facing and TurretFacing its bearing; all four are
// written together so that they agree.
void FaceUnit(int unit, int direction) {
  gLoc[unit].Heading = static_cast<std::int16_t>(direction);
  gLoc[unit].Overlay = static_cast<std::int16_t>(direction);
  const int bearing = GetHexDirectionBearing(direction);
  gUnit[unit].Facing = static_cast<std::int16_t>(bearing);
  gUnit[unit].TurretFacing = static_cast<std::int16_t>(bearing);
}

void SetIconsAndSprites(int unit, int side) {
  SetUnitMapIcons(side, unit);
  ChooseUnitSprites(unit);
}

// Raft rule of a wide-river battle that side 0 attacks.
void GiveRaft(UnitRec& u) {
  // Mission codes 0 and 1 of side 0 both pass this test.
  if (gWideRiver != 1 || gScenario.SideMission[0] > 1) return;
  const int c = u.UnitClass;
  if (u.HardTarget != 0 || u.IsAircraft != 0) return;
  if (c == 3 || c == 150 || c == 182 || c == 49 || c == 187 || c == 188) return;
  u.CarriedBoat = 1;
}

// A unit that cannot swim and stands on water moves along its column to the first dry row.
void MoveOffWater(int unit) {
  const UnitRec& u = gUnit[unit];
  const int x = gLoc[unit].X;
  // Units without a hex have a negative X and leave here, so callers need not sort them out first.
  if (x < 0 || x >= gMaxX || u.ReinforcementTurn != 0 || u.SwimSpeed != 0 || u.CarriedBy >= 0 ||
      u.IsAircraft != 0) {
    return;
  }
  const int y0 = gLoc[unit].Y;
  if (y0 < 0 || y0 >= gMaxY || (gBlock[x][y0].HexFlags & hex_flag::kWater) == 0) return;
  // The search starts at row 1, not at the unit's own row, and ignores who is already there. If
  // the column has no dry row the unit stays put.
  for (int y = 1; y <= gMaxY - 2; ++y) {
    if ((gBlock[x][y].HexFlags & hex_flag::kWater) == 0) {
      MoveMapObject(unit, x, y);
      return;
    }
  }
}

// Demolition units count as present even with no men.
bool HasMen(const UnitRec& u) {
  return u.Men > 0 || u.UnitClass == kClassDemolition;
}

void ResetWayPoints() {
  for (int f = 0; f < kMaxForms; ++f) {
    for (int i = 0; i < 125; ++i) gWay[f].Point[i] = WayPoint{-1, -1};
  }
}

}  // namespace

void AssignMapEdges() {
  DecideMapEdgesByNations();
}

void PlaceForcesOnStartEdges(int side) {
  if (gBeach == 1) {
    for (int s : {1, 0}) {
      if (gScenario.SideMission[s] != 0) continue;
      if (gEditorMode != 0 && s != side) continue;
      BuyLandingCraft(static_cast<std::int16_t>(s));
    }
  }
  // Codes 0 and 3 both end up as 3, the value that lets side 1 dig in below.
  const int dig_in_code = gScenario.SideMission[0] == 0 ? 3 : gScenario.SideMission[0];
  const int edge0 = gScenario.SideMapEdge[0] != 0 ? 1 : 0;
  Column column[2];
  // Side 1 gets the column opposite side 0, whatever its own edge entry says. With gMaxX at 40 and
  // edge0 at 0, side 0 stands in column 1 with direction 0 and side 1 in column 38 with direction
  // 3.
  column[0].x = edge0 == 0 ? 1 : gMaxX - 2;
  column[1].x = edge0 == 0 ? gMaxX - 2 : 1;
  const int facing[2] = {3 * edge0, 3 * (1 - edge0)};
  const bool generated = gScenario.ScenarioBattle == 0;

  // Carried units get their icons and sprites here, because the placement loop below skips them.
  for (int unit = 0; unit < kMaxUnits; ++unit) {
    const UnitRec& u = gUnit[unit];
    if (u.InPlay != 0 && HasMen(u) && u.Status < kStatusAbandoned) {
      SetIconsAndSprites(unit, u.Side);
    }
  }
  for (int unit = 0; unit < kMaxUnits; ++unit) {
    UnitRec& u = gUnit[unit];
    if (u.InPlay == 0 || !HasMen(u) || u.CarriedBy >= 0 || u.Status >= kStatusAbandoned) continue;
    const int s = u.Side & 1;
    u.CommandLink = 2;
    // Half the cost is enough: at cost 100, damage 50 stops the vehicle and 49 does not. The test
    // for nonzero damage keeps an undamaged unit of cost 0 moving. Clearing SwimSpeed here also
    // makes MoveOffWater treat the unit as a non-swimmer.
    if (u.CoreUnit != 0 && u.IsVehicle != 0 && u.OffMapUnit == 0 && u.Damage != 0 &&
        u.Damage * 2 >= u.Cost) {
      u.Speed = 0;
      u.SwimSpeed = 0;
    }
    if (u.OffMapUnit != 0 || u.UnitClass == kClassLightAircraft) {
      u.OffMap = 1;
      if (u.UnitClass == kClassLightAircraft) u.IndirectFire = 1;
      if (u.UnitClass == 44 || u.UnitClass == 223) SetUnitMapIcons(gLoc[unit].Owner, unit);
      u.Side = static_cast<std::uint8_t>(gLoc[unit].Owner);
    } else {
      // Units that already have a hex keep it, and reinforcements use up no row.
      if (gLoc[unit].X == -1 && u.ReinforcementTurn == 0) {
        MoveMapObject(unit, column[s].x, column[s].Next());
      }
      // Outside the editor, a scenario battle keeps the facings its units came with.
      if (generated || gEditorMode != 0) FaceUnit(unit, facing[s]);
      SetIconsAndSprites(unit, s);
      if (u.ReinforcementTurn == 0) u.OffMap = 0;
      u.Status = kStatusReady;
      if (s == 1 && Mobility(u) < kMoveBoat && dig_in_code == 3) u.DugIn = 1;
      GiveRaft(u);
    }
    gLoc[unit].Hidden = 1;
    MoveOffWater(unit);
  }
  RefreshUnitFlagMarkers();
  RenumberFormationMembers();
  // A scenario battle keeps its own way points.
  if (generated) ResetWayPoints();
}

// Unlike PlaceForcesOnStartEdges, this also moves units that already have a hex.
void PlaceSideOnStartEdge(int side) {
  if (side != 0 && side != 1) return;
  for (int unit = 0; unit < kMaxUnits; ++unit) {
    UnitRec& u = gUnit[unit];
    if (u.InPlay != 0 && u.Side == side && u.OffMapUnit == 0 && u.ReinforcementTurn == 0) {
      u.OffMap = 0;
    }
  }
  if (gCampNum != 3 && gBeach == 1) {
    for (int s : {1, 0}) {
      if (gScenario.SideMission[s] <= 1) BuyLandingCraft(static_cast<std::int16_t>(s));
    }
  }
  int dig_in_code = gScenario.SideMission[gCampNum == 3 ? 1 : 0];
  if (dig_in_code == 0) dig_in_code = 3;
  Column column;
  // The column comes from this side's own edge but the facing from side 0's, so the two match only
  // while the sides hold opposite edges.
  column.x = gScenario.SideMapEdge[side] == 1 ? gMaxX - 2 : 1;
  const int edge0 = gScenario.SideMapEdge[0] != 0 ? 1 : 0;
  const int facing = side == 0 ? 3 * edge0 : 3 * (1 - edge0);

  for (int unit = 0; unit < kMaxUnits; ++unit) {
    UnitRec& u = gUnit[unit];
    if (u.Side != side) continue;
    if (u.CoreUnit != 0 && u.InPlay != 0 && u.Status >= kStatusDestroyed) u.OffMap = 1;
    const bool cannot_fight =
        u.InPlay == 0 || u.Damage >= u.Cost || u.CarriedBy >= 0 || u.Status > kStatusRouted;
    if (cannot_fight) {
      // Reached only by units that cannot fight, so half damage alone does not withdraw a unit.
      // Setting OffMapUnit keeps the loop at the top from clearing OffMap on a later call.
      if (u.CoreUnit != 0 && u.InPlay != 0 && u.Damage * 2 >= u.Cost) {
        u.OffMap = 1;
        u.OffMapUnit = 1;
        u.Status = kStatusReady;
        u.Suppression = 0;
        u.BombardCount = 0;
        gLoc[unit].Hidden = 1;
        MoveMapObject(unit, -1, -1);
      }
      continue;
    }
    u.CommandLink = 2;
    if (In(u.UnitClass, kOffMapClasses)) {
      u.OffMap = 1;
      if (In(u.UnitClass, kAirClasses)) {
        SetUnitMapIcons(gLoc[unit].Owner, unit);
        u.Side = static_cast<std::uint8_t>(gLoc[unit].Owner);
      }
      MoveMapObject(unit, -1, -1);
    } else {
      // A unit with a fixed hex takes no row from the column and keeps its facing.
      if (side == 0 && u.AuxStatus == 2) {
        MoveMapObject(unit, u.ArrivalX, u.ArrivalY);
      } else {
        MoveMapObject(unit, column.x, column.Next());
        FaceUnit(unit, facing);
      }
      SetIconsAndSprites(unit, side);
      u.OffMap = 0;
      // Either side can dig in here, whereas PlaceForcesOnStartEdges allows it to side 1 alone.
      if (dig_in_code == 3 && Mobility(u) < kMoveBoat) {
        u.DugIn = 1;
      } else {
        u.Status = kStatusReady;
        if (side == 0) u.DugIn = 0;
      }
      GiveRaft(u);
    }
    gLoc[unit].Hidden = 1;
    MoveOffWater(unit);
  }
  RefreshUnitFlagMarkers();
  if (gScenario.ScenarioBattle == 0) ResetWayPoints();
}
