/*
 * Moves units that already stand on the map to better hexes, pairs and loads transports, and sets
 * an ambush. The steps hand each other nothing directly; each reads and changes the global unit,
 * location and map tables, so a later step sees the positions an earlier one left. A yes-or-no hex
 * test serves the flank pull and the hold line, while a separate score ranks neighbouring hexes.
 * The boat step needs the deployment bands filled beforehand, and the ambush step rebuilds the
 * occupancy map before reading it.
 */
#include "game/ai/deploy_refinement.hpp"

#include <algorithm>
#include <initializer_list>

#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/random.hpp"
#include "game/data/unit_classes.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/rules/hex_movement_cost.hpp"
#include "game/rules/hex_path.hpp"
#include "game/rules/spotting.hpp"
#include "game/rules/unit_selection.hpp"
#include "game/shell/map_markers.hpp"
#include "game/shell/map_view.hpp"

// Indexed by side and applied to y. PlaceBoatOnWater treats the maximum as exclusive, so while
// both values are still zero it finds no hex at all.
std::int16_t gDeployBandMin[2];
std::int16_t gDeployBandMax[2];

namespace {

namespace hf = hex_flag;

bool In(int n, std::initializer_list<int> set) {
  return std::find(set.begin(), set.end(), n) != set.end();
}

// Checks the current map size and the fixed array size, so a hex that passes can index gBlock,
// gMine and the other map tables. The play area is a separate test.
bool OnTable(int x, int y) {
  return x >= 0 && x < gMaxX && y >= 0 && y < gMaxY && x < kMapWidthMax && y < kMapHeightMax;
}

bool IsAirDefenceClass(int cls) {
  return In(cls, {8, 16, 22, 29, 30, 128, 181});
}

bool IsTransportClass(int cls) {
  return (cls >= 23 && cls <= 28) || (cls >= 32 && cls <= 34) || cls == 41 || cls == 42 ||
         cls == 47 || cls == 53 || cls == 60 || cls == 61 || (cls >= 120 && cls <= 127) ||
         In(cls, {136, 138, 167, 183, 204, 205, 217, 219, 220, 245, 251}) ||
         (cls >= 237 && cls <= 239);
}

int Kind(int u) {
  return gClassKind[gUnit[u].UnitClass];
}

}  // namespace

// Aircraft pass on any hex inside the play area. Foot units may stand in buildings but not on
// obstacles, fords or water; vehicles are refused buildings and impassable hexes as well.
bool IsGoodDeployHex(int x, int y, int u) {
  if (IsOutsidePlayArea(x, y) || !OnTable(x, y) || u < 0 || u >= kMaxUnits) return false;
  const UnitRec& r = gUnit[u];
  if (r.IsAircraft != 0) return true;
  const std::uint32_t f = gBlock[x][y].HexFlags;
  const bool obstacle = gMine[x][y] != 0 || gWire[x][y] != 0 || gDragon[x][y] != 0;
  if (r.IsVehicle == 0) return !(obstacle || (f & (hf::kFord | hf::kWater)) != 0);
  const bool buildings_or_blocked =
      (f & (hf::kStoneBuilding | hf::kWoodenBuilding | hf::kImpassable)) != 0;
  // Only a swimming vehicle whose side has mission 0 may be set down on a ford or in water.
  if (r.SwimSpeed == 0 || gScenario.SideMission[r.Side & 1] != 0) {
    return !(obstacle || buildings_or_blocked || (f & (hf::kFord | hf::kWater)) != 0);
  }
  return !(obstacle || buildings_or_blocked);
}

int CountUnitObjectsAtHex(int x, int y) {
  if (IsOutsidePlayArea(x, y)) return 0;
  int n = 0;
  for (int u = 0; u < gUnitCount && u < kMaxUnits; ++u) {
    if (gLoc[u].X == x && gLoc[u].Y == y) ++n;
  }
  return n;
}

// Higher is better, and ordinary hexes start from -50. An armoured vehicle outside the air defence
// classes, on an empty rough hex with trees at height 2, gets -50 + 25 + 15 + 10 = 0.
int ScoreUnitPositionHex(int u, int x, int y) {
  if (IsOutsidePlayArea(x, y) || !OnTable(x, y)) return -333;
  const UnitRec& r = gUnit[u];
  // These results depend on the unit and not on the hex, so a unit that starts inside the play
  // area ties everywhere and ImproveUnitPosition leaves it in place.
  if (r.IsAircraft != 0) return -332;
  if (r.CarriedBy >= 0) return -331;
  if (r.OffMap != 0) return -330;
  const BlockRec& b = gBlock[x][y];
  if (b.GroundHeight < 0) return -222;
  const bool air_defence = IsAirDefenceClass(r.UnitClass);
  int s = -50;
  if ((b.HexFlags & hf::kRough) != 0) s += 25;
  if ((b.HexFlags & hf::kTrees) != 0 && !air_defence) s += 15;
  if ((b.HexFlags & (hf::kWoodenBuilding | hf::kStoneBuilding)) != 0) {
    if (r.IsVehicle != 0) return -150;
    s += air_defence ? 5 : -15;
  }
  if ((b.HexFlags & hf::kCrater) != 0) s += 15;
  if ((b.HexFlags & hf::kField) != 0) s += 5;
  const int g = b.GroundHeight;
  // Height counts double for class 29, once for other air defence and five times for the rest:
  // height 3 adds 6, 3 or 15.
  s += r.UnitClass == 29 ? 2 * g : air_defence ? g : 5 * g;
  // The count includes the unit itself on its own hex, so an empty neighbour of otherwise equal
  // worth scores 5 more and wins.
  const int n = CountUnitObjectsAtHex(x, y);
  if (n > 0) s -= 5 * n;
  return s;
}

// Every trial steps from the starting hex, not from the last improvement, so the unit ends at most
// one hex away even if it is moved several times.
void ImproveUnitPosition(int u) {
  if (u < 0 || u >= kMaxUnits) return;
  const int x0 = gLoc[u].X, y0 = gLoc[u].Y;
  int best = ScoreUnitPositionHex(u, x0, y0);
  for (int dir = 0; dir < 6; ++dir) {
    int x = x0, y = y0;
    StepHex(dir, 1, x0, y0, &x, &y);
    const int s = ScoreUnitPositionHex(u, x, y);
    if (s > best) {
      MoveMapObject(u, x, y);
      best = s;
    }
  }
}

void PlaceBoatOnWater(int u) {
  if (u < 0 || u >= kMaxUnits) return;
  const int side = gUnit[u].Side & 1;
  const bool low_edge = gScenario.SideMapEdge[side] == 0;
  for (int x = 1; x <= gMaxX - 2; ++x) {
    // With gMaxX at 100 this admits x from 9 to 24 for edge 0 and from 76 to 91 otherwise. At 36
    // or less no x qualifies and the boat stays where it is.
    const bool row = low_edge ? (8 < x && x < gMaxX * 0.25) : (gMaxX * 0.75 < x && x < gMaxX - 8);
    if (!row) continue;
    for (int y = std::max<int>(gDeployBandMin[side], 0); y < gDeployBandMax[side] && y < gMaxY;
         ++y) {
      if (gTerId[x][y] != 40 || FindUnitAtHex(x, y) >= 0) continue;
      MoveMapObject(u, x, y);
      BuildOccupancyMap(static_cast<std::int16_t>(side));
      return;
    }
  }
}

// Searches for the nearest free foot unit that fits, links the two, then loads it if allowed.
// Candidates must belong to the transport's current owner and have neither a partner nor a
// carrier.
void PairTransportWithPassengers(int t, int side) {
  if (t < 0 || t >= kMaxUnits) return;
  const UnitRec& tr = gUnit[t];
  if (!IsTransportClass(tr.UnitClass)) return;
  // On a beach or wide-river map a transport that cannot swim gets passengers only if its class is
  // listed.
  if (gBeach != 0 && tr.SwimSpeed == 0 && !In(tr.UnitClass, {60, 47, 53, 61, 204, 205})) return;
  if (gWideRiver != 0 && tr.SwimSpeed == 0 &&
      !In(tr.UnitClass, {60, 47, 53, 42, 41, 61, 34, 33, 204, 205})) {
    return;
  }
  (void)side;
  const bool turn0 = gScenario.CurrentTurn == 0;
  const int capacity = GetCarryCapacity(t);
  int best = 999, choice = -1;
  bool done = false;
  for (int pass = 0; pass < 6 && !done; ++pass) {
    for (int v = 0; v < gUnitCount && v < kMaxUnits && !done; ++v) {
      const UnitRec& c = gUnit[v];
      if (v == t || c.InPlay != 1 || c.Status >= 2 || c.TransportPartner >= 0 || c.CarriedBy >= 0 ||
          c.Men > capacity || c.Side != gLoc[t].Owner) {
        continue;
      }
      const int kind = Kind(v);
      if (kind != kKindFoot && kind != kKindFootSupport) continue;
      // At turn 0 every eligible unit counts as range 1 and only a smaller range replaces the
      // choice, so the lowest-numbered one wins.
      int r =
          turn0 ? 1
                : GetRangeBetweenUnits(static_cast<std::int16_t>(t), static_cast<std::int16_t>(v));
      // 9999 can never beat the starting best of 999, so this value rules a candidate out.
      if (In(c.UnitClass, {55, 63, 229, 243, 45, 235, 242, 249, 164, 147}) ||
          (c.UnitClass == 143 && c.PicklistRoleFlag != 1)) {
        r = 9999;
      }
      // The first two passes accept only the transport's own formation; later passes open the
      // choice to other formations.
      if (pass < 2 && c.FormationIndex != tr.FormationIndex) r = 9999;
      if (r < best) {
        best = r;
        choice = v;
        if (turn0 && pass == 0 && kind == kKindFoot) done = true;
      }
    }
  }
  if (choice < 0) return;
  // The link is made on both sides even when no loading follows, which keeps either unit from
  // being paired again as a passenger.
  gUnit[choice].TransportPartner = static_cast<std::int16_t>(t);
  gUnit[t].TransportPartner = static_cast<std::int16_t>(choice);
  if (!(turn0 || best < 2) || gUnit[choice].PicklistRoleFlag == 1) return;
  int v = choice;
  int loaded = LoadUnitOnto(t, v);
  // At turn 0 the units numbered directly after the passenger board too, until one differs in
  // formation or kind, is too large, or fails to load. The capacity was read before loading, so it
  // limits each unit singly and no running total is kept here.
  while (loaded >= 0 && turn0 && v + 1 < gUnitCount && v + 1 < kMaxUnits) {
    const UnitRec& next = gUnit[v + 1];
    const int kind = Kind(v + 1);
    if ((kind != kKindFoot && kind != kKindFootSupport) ||
        next.FormationIndex != gUnit[v].FormationIndex || capacity < next.Men) {
      break;
    }
    ++v;
    loaded = LoadUnitOnto(t, v);
  }
}

void PlaceAmbushFormation() {
  const int s = gActiveSide & 1;
  BuildOccupancyMap(static_cast<std::int16_t>(s));
  const int edge = gScenario.SideMapEdge[s];
  const int n =
      FindHexPath(static_cast<std::int16_t>(s * 100 + 1), 32000, gScenario.ObjectiveX[0],
                  gScenario.ObjectiveY[0], static_cast<std::int16_t>(edge == 0 ? gMaxX - 2 : 2),
                  gScenario.ObjectiveY[0]);
  if (n < 0) return;
  // Tries path entries from n - k up to the one before the last and takes the first in the side's
  // own 40 percent of the map. With n = 40 and k = 12, entries 28 to 38 are tested; if none fits,
  // there is no ambush.
  int k = RandomBelow(9) + 9;
  PathStepRec p{};
  for (;;) {
    // A path shorter than k holds no such point: nothing is done.
    const int at = n - k;
    if (at < 0 || at >= n || at >= kPathCapacity) return;
    p = gPath[at];
    if (--k == 0) return;
    if (edge == 0 ? p.x <= gMaxX * 0.4 : p.x >= gMaxX * 0.6) break;
  }
  // The formation returned here is left out, and the lowest-numbered other one with a foot
  // headquarters is used.
  const int skip = NextFormationOfSide(-1, s);
  int ambush = -1;
  for (int f = 0; f < kMaxForms; ++f) {
    const FormRec& form = gForm[f];
    if (form.FormationInUse == 0 || form.FormationSide != s || f == skip) continue;
    const int hq = form.FormationHq;
    if (hq < 0 || hq >= kMaxUnits || gClassKind[gUnit[hq].UnitClass] != kKindFoot) continue;
    ambush = f;
    break;
  }
  if (ambush < 0) return;
  for (int u = 0; u < gUnitCount && u < kMaxUnits; ++u) {
    if (gUnit[u].InPlay != 1 || gUnit[u].FormationIndex != ambush || Kind(u) != kKindFoot) {
      continue;
    }
    int hx = -1, hy = -1;
    // The scan does not stop at a match, so the last suitable hex of the three-by-three block is
    // taken. Move costs outside 2 to 19 are refused.
    for (int x = p.x - 1; x <= p.x + 1; ++x) {
      for (int y = p.y - 1; y <= p.y + 1; ++y) {
        if (IsOutsidePlayArea(x, y) || !OnTable(x, y)) continue;
        if (gOccupancy[x][y] != 0 || gMine[x][y] != 0) continue;
        const int cost = GetHexMoveCost(x, y, static_cast<std::int16_t>(u), 0);
        if (cost < 2 || cost > 19) continue;
        hx = x;
        hy = y;
      }
    }
    if (hx < 0) continue;
    MoveMapObject(u, hx, hy);
    // Keeps the map current without a rebuild, so the next unit picks another hex. A unit that
    // finds none stays at its old position.
    ++gOccupancy[hx][hy];
    gLoc[u].Heading = static_cast<std::int16_t>(3 * edge);
    gLoc[u].Hidden = 1;
  }
}

// Acts only on units with y below 5 or above gMaxY - 5, and walks inward by up to three hexes a
// try, sometimes drifting by d in x.
void PullUnitFromFlankEdge(int u, int d) {
  if (u < 0 || u >= kMaxUnits) return;
  const UnitRec& r = gUnit[u];
  if (r.OffMap != 0 || r.ReinforcementTurn != 0 || r.OffMapUnit != 0 || r.CarriedBy > 0) return;
  const int x0 = gLoc[u].X, y0 = gLoc[u].Y;
  int e = 0;
  if (y0 < 5) e = 1;
  if (y0 > gMaxY - 5) e = -1;
  if (e == 0) return;
  int x = x0, y = y0;
  // Each trial hex is tested before the unit is moved onto it.
  for (int t = 0; t < 33; ++t) {
    y += (RandomBelow(3) + 1) * e;
    if (RandomBelow(3) == 1) x += d;
    if (!IsGoodDeployHex(x, y, u)) continue;
    // The first good hex ends the search whatever the roll says, so about one unit in three stays
    // on the flank.
    if (RandomBelow(99) <= 66) MoveMapObject(u, x, y);
    return;
  }
}

// Slides each wet ground unit along its own y toward the side's edge until the hex is dry. Water
// under a bridge counts as dry.
void MoveUnitsOutOfWater(int side) {
  const int d = gScenario.SideMapEdge[side & 1] == 0 ? -1 : 1;
  const bool assault = gScenario.SideMission[side & 1] == 0;
  auto wet = [](int x, int y) {
    const std::uint32_t f = gBlock[x][y].HexFlags;
    return (f & hf::kWater) != 0 && (f & (hf::kWoodenBridge | hf::kStoneBridge)) == 0;
  };
  for (int u = 0; u < gUnitCount && u < kMaxUnits; ++u) {
    const UnitRec& r = gUnit[u];
    if (r.InPlay != 1 || r.Side != side || r.CarriedBy >= 0 || r.OffMap != 0) continue;
    const int x0 = gLoc[u].X, y = gLoc[u].Y;
    if (!OnTable(x0, y)) continue;
    const int kind = Kind(u);
    if (!In(kind, {kKindFoot, kKindArmouredVehicle, kKindArmouredCarrier, kKindSoftTransport,
                   kKindFootSupport}) ||
        IsAirUnitClass(r.UnitClass)) {
      continue;
    }
    if (!wet(x0, y)) continue;
    // Swimmers of a side with mission 0 are meant to start in the water on a beach map.
    if (r.SwimSpeed > 0 && gBeach != 0 && assault) continue;
    int x = x0;
    for (;;) {
      x += d;
      // The walk ends at the map border even if that hex is wet, which also keeps the lookup in
      // range.
      if (x > gMaxX - 1) {
        x = gMaxX - 1;
        break;
      }
      if (x < 1) {
        x = 1;
        break;
      }
      if (!wet(x, y)) break;
    }
    MoveMapObject(u, x, y);
  }
  // Comes after the loop so that entrenching works from the final positions.
  EntrenchSideUnits(static_cast<std::int16_t>(side));
}

void PlaceLeadUnitAndHoldLine(int side, int d) {
  if (gScenario.ScenarioBattle == 1) return;
  const int u0 = FindFirstUnitOfSide(side);
  // Returning here also skips the hold line for the rest of the side.
  if (u0 < 0 || u0 >= kMaxUnits || gUnit[u0].CarriedBy > 0) return;
  const int span = static_cast<int>(gMaxX * 0.04);
  int x = 0;
  // The first try lies in a strip 4 percent of the width deep: at gMaxX 100, about x 92 to 95 for
  // d = 1 and 5 to 8 for d = -1.
  if (d == 1) {
    x = std::min(static_cast<int>(RandomBelow(static_cast<std::int16_t>(span)) + gMaxX * 0.92),
                 gMaxX - 1);
  } else {
    x = std::max(static_cast<int>(gMaxX * 0.08 - RandomBelow(static_cast<std::int16_t>(span))), 1);
  }
  int y = RandomBelow(12) + gMaxY / 2 - RandomBelow(12);
  bool good = IsGoodDeployHex(x, y, u0);
  for (int t = 0; t < 50 && !good; ++t) {
    y += RandomBelow(3) - RandomBelow(3);
    if (RandomBelow(3) == 1) x += RandomBelow(2) + RandomBelow(2);
    // Retries wander but are held near the side's edge and in the middle third of y. On a 100 by
    // 60 map with d = 1, x stays at 85 or more and y between 20 and 40.
    x = std::clamp(x, 2, gMaxX - 2);
    if (d == 1 && x < gMaxX * 0.85) x = static_cast<int>(gMaxX * 0.85);
    if (d == -1 && x > gMaxX * 0.15) x = static_cast<int>(gMaxX * 0.15);
    if (y < gMaxY / 3) y = gMaxY / 3;
    if (y > gMaxY * 0.6667) y = static_cast<int>(gMaxY * 0.6667);
    good = IsGoodDeployHex(x, y, u0);
  }
  if (good) MoveMapObject(u0, x, y);
  const bool attacker = gScenario.SideMission[side & 1] < 2;
  // Missions below 2 must start farther back. At gMaxX 100 the line is 30 or 70 for them and 50
  // for other missions.
  const int o = attacker ? static_cast<int>((gMaxX / 2) * 0.4) : 0;
  const int line = d == -1 ? gMaxX / 2 - o : gMaxX / 2 + o;
  for (int u = 0; u < gUnitCount && u < kMaxUnits; ++u) {
    const UnitRec& r = gUnit[u];
    if (u == u0 || r.InPlay != 1 || r.Side != side || r.OffMapUnit != 0 || r.Status >= 4) {
      continue;
    }
    // Passengers and units held off the map have no hex of their own to move.
    if (r.CarriedBy >= 0 || r.OffMap != 0) continue;
    const int ux = gLoc[u].X, uy = gLoc[u].Y;
    if (uy < 0 || uy >= gMaxY) continue;
    const bool out = IsOutsidePlayArea(ux, uy) || (d == 1 ? ux <= line : ux >= line);
    if (!out) continue;
    int nx = d == 1 ? std::min(line + 1, gMaxX - 1) : std::max(line - 1, 1);
    // Walks from just behind the line toward the side's edge. After 50 failed tries the unit still
    // goes to the last hex reached, because holding the line outranks good ground.
    for (int t = 0; t < 50 && !IsGoodDeployHex(nx, uy, u); ++t)
      nx = std::clamp(nx + d, 1, gMaxX - 1);
    MoveMapObject(u, nx, uy);
  }
}
