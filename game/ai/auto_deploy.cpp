/*
 * Places one side's formations on the map and then tidies the result. AutoDeploySide works out a
 * front column and a band of rows, and PlaceFormations walks the formations by kind of
 * headquarters. Each formation it places goes either to DeployFormationInZone, which seeks the
 * cheapest hexes of a rear or flank box, or through the map cursor globals to
 * DeployFormationAtCursor, which scatters members round a point. Both raise gOccupancy as they
 * place units, so it must be built beforehand. The later passes move units again, which is why
 * spreading, occupancy and entrenchment are repeated near the end.
 */
#include "game/ai/auto_deploy.hpp"

#include <algorithm>
#include <initializer_list>

#include "game/ai/computer_fire.hpp"
#include "game/ai/computer_purchase_wrapper.hpp"
#include "game/ai/defender_obstacles.hpp"
#include "game/ai/deploy_refinement.hpp"
#include "game/ai/fire_plans_reserves.hpp"
#include "game/ai/formation_placement.hpp"
#include "game/data/class_tables.hpp"
#include "game/data/flag_markers.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/random.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/formation_purchase.hpp"
#include "game/rules/hex_movement_cost.hpp"
#include "game/rules/hex_path.hpp"
#include "game/rules/unit_selection.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_markers.hpp"
#include "game/shell/map_view.hpp"

namespace {

namespace hf = hex_flag;

bool In(int n, std::initializer_list<int> set) {
  return std::find(set.begin(), set.end(), n) != set.end();
}
// A count of zero or less gives 0 instead of a roll, which matters for spans such as b1 - b0 or
// gMaxY - 26 that can shrink to nothing on a small map.
int Rb(int n) {
  return n > 0 ? RandomBelow(static_cast<std::int16_t>(n)) : 0;
}
int Rf(int n) {
  return n > 0 ? RandomFromOne(static_cast<std::int16_t>(n)) : 0;
}
int Trunc(double v) {
  return static_cast<int>(v);
}
// Tests the map's present size as well as the fixed array size, so a true result permits indexing
// gBlock, gMine and gOccupancy.
bool OnTable(int x, int y) {
  return x >= 0 && x < gMaxX && y >= 0 && y < gMaxY && x < kMapWidthMax && y < kMapHeightMax;
}
bool IsAttacker(int mission) {
  return mission == 0 || mission == 1;
}
int Kind(int u) {
  return gClassKind[gUnit[u].UnitClass];
}
// Reaction turns come from sums that can fall below zero; clamping stops a small negative value
// from wrapping to a late turn.
std::uint8_t TurnByte(int v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

bool IsEligibleMember(int u, int f) {
  const UnitRec& r = gUnit[u];
  return r.InPlay == 1 && r.FormationIndex == f && r.OffMap == 0 && r.OffMapUnit == 0 &&
         r.CarriedBy < 0 && r.Status < 4;
}

// The working values of one deployment.
struct Deployment {
  // d is the column step towards the side's own edge, -1 for edge 0 and 1 for edge 1, so front + d
  // * r lies r columns behind the front.
  int side = 0, edge = 0, mission = 0, d = -1;
  // b0 and b1 bound the rows for formations. prev_column holds a row, not a column: the last
  // anchor row, from which following formations take theirs.
  int front = 0, b0 = 1, b1 = 1, prev_column = 20;
  bool attacker = false, beach = false, river = false;

  void ChooseBand();
  int DepthRow(int c, int cls, int k, int t);
  void PlaceFormations();
};

// Starts from the full height and narrows it by chance for missions 0 and 1; other missions keep
// it all. Mission 0 on a beach always gets the 26-row band.
void Deployment::ChooseBand() {
  b0 = 1;
  b1 = gMaxY - 1;
  // With 60 rows, b0 falls on 1 to 34 and b1 lies 25 rows further on. With 26 rows or fewer b0 is
  // 1 and b1 is cut to the map.
  auto band26 = [&] {
    b0 = Rb(gMaxY - 26) + 1;
    b1 = std::min(b0 + 25, gMaxY - 1);
  };
  if (mission == 0) {
    if (beach) {
      band26();
    } else if (Rf(3) == 1) {
      band26();
    } else if (Rf(3) == 1) {
      if (Rf(2) == 1) {
        b0 = 2;
        // Two rolls add up to 0 to 14, mostly near 7. With 60 rows this band ends between rows 16
        // and 30.
        const int r = Rb(8) + Rb(8);
        b1 = Trunc(gMaxY * 0.5 - r);
      } else {
        const int r = Rb(8) + Rb(8);
        b0 = Trunc(r + gMaxY * 0.5);
        b1 = gMaxY - 2;
      }
    }
  } else if (mission == 1 && Rf(4) == 1) {
    if (Rf(3) == 1) {
      band26();
    } else if (Rf(2) == 1) {
      b0 = 5;
      const int r = Rb(8) + Rb(8);
      // Mission 1 cuts at 0.6 and 0.4 of the height, so the two possible parts can overlap in the
      // middle: with 60 rows one ends at 22 to 36 and the other starts at 24 to 38.
      b1 = Trunc(gMaxY * 0.6 - r);
    } else {
      const int r = Rb(8) + Rb(8);
      b0 = Trunc(r + gMaxY * 0.4);
      b1 = gMaxY - 5;
    }
  }
  gDeployBandMin[side] = static_cast<std::int16_t>(b0);
  gDeployBandMax[side] = static_cast<std::int16_t>(b1);
}

// Returns a column, despite the name. The steps run from general to particular and later ones
// override or shift earlier ones, so their order matters.
int Deployment::DepthRow(int c, int cls, int k, int t) {
  const int F = front;
  int x = F;
  if (!attacker) {
    const bool front_line =
        (k == kKindFoot || (cls == 6 && Rf(5) > 1) ||
         In(cls, {157, 2, 45, 235, 242, 249, 143, 147, 4, 176, 177, 144}) ||
         (k == kKindArmouredVehicle && Rf(2) == 1) ||
         In(cls, {206, 207, 208, 209, 194, 254, 149, 63, 229, 243, 58, 11, 213, 193, 0, 212})) &&
        c < 80 && !In(cls, {5, 200, 201, 202, 255, 152});
    // Defenders behind an unfrozen wide river or a beach stand close up: 1 to 9 columns back for
    // the listed classes, 1 to 17 for other front-line ones.
    if (front_line && ((river && IsRiverFrozen() == 0) || beach)) {
      const bool close = In(cls, {6, 157, 2, 206, 212, 213, 207, 208}) ||
                         (cls == 209 && Rf(3) > 1) ||
                         In(cls, {45, 235, 242, 249, 143, 147, 164, 144}) ||
                         (k == kKindArmouredVehicle && Rf(2) == 1) ||
                         In(cls, {0, 193, 4, 194, 254, 149, 176, 177, 63, 229, 243, 58, 11});
      if (close) {
        const int r = Rb(5) + Rf(5);
        x = F + d * r;
      } else {
        const int r = Rb(10) + Rf(8);
        x = F + d * r;
      }
    } else if (front_line) {
      // On open ground the front line spreads 0 to 28 columns deep, while the branch below puts
      // the rest 8 to 46 back.
      const int r = Rb(15) + Rb(15);
      x = F + d * r;
    } else {
      const int r = Rb(30) + Rb(10);
      x = F + d * (r + 8);
    }
  } else if (k == kKindFoot || k == kKindFootSupport ||
             In(cls, {5, 153, 38, 200, 201, 202, 255, 152, 11, 32, 108})) {
    // Attackers are layered by kind: foot 0 to 6 columns behind the front, armoured vehicles 4 to
    // 12, others 7 to 21 and armoured carriers 13 to 27.
    const int r = Rb(4) + Rb(4);
    x = F + d * r;
  } else if (k == kKindArmouredCarrier || In(cls, {19, 22, 30, 63, 229, 243, 57, 204, 128, 129})) {
    const int r = Rf(8) + Rb(8);
    x = F + d * (r + 12);
  } else if (k == kKindArmouredVehicle) {
    const int r = Rb(5) + Rb(5);
    x = F + d * (r + 4);
  } else {
    const int r = Rf(8) + Rb(8);
    x = F + d * (r + 6);
  }
  // Replaces the depth found above, for attackers and defenders alike, with 0 to 10 columns for
  // foot formations early in the count.
  if (k == kKindFoot && c < 60 && cls != 55) {
    const int r = Rb(6) + Rb(6);
    x = F + d * r;
  }
  auto keep = [&](double lo, double hi) {
    x = std::clamp(x, Trunc(gMaxX * lo), Trunc(gMaxX * hi));
  };
  if (In(cls, {6, 157, 158, 2, 244, 142, 146, 165})) keep(0.25, 0.75);
  if (cls == 8) keep(0.15, 0.85);
  if (cls == 29) keep(0.3, 0.7);
  if (t == 2) {
    // Comes after the clamps, so these formations can end 3 to 5 columns outside the limits just
    // applied.
    const int r = Rb(3) + 3;
    x += d * r;
  }
  // Class 55 discards everything above and stands near its own edge; on a map 100 columns wide,
  // edge 0 gives columns 6 to 11.
  if (cls == 55) {
    if (edge == 0) {
      const int r1 = Rb(Trunc(gMaxX * 0.03));
      x = Trunc(r1 + gMaxX * 0.06 + Rb(Trunc(gMaxX * 0.04)));
      if (x < 1 || x >= gMaxX / 2) x = 1;
    } else {
      const int r1 = Rb(Trunc(gMaxX * 0.03));
      x = Trunc(gMaxX * 0.94 - r1 - Rb(Trunc(gMaxX * 0.04)));
      if (x > gMaxX - 1 || x <= gMaxX / 2) x = gMaxX - 1;
    }
  }
  return x;
}

// Foot formations go down first, then armoured vehicles, then the rest. The anchor row in
// prev_column carries over from one pass to the next, so later kinds line up with those placed
// before.
void Deployment::PlaceFormations() {
  const int nation = gScenario.SideNation[side];
  for (int p = 0; p < 4; ++p) {
    int c = 0;
    for (int f = 0; f < kMaxForms; ++f) {
      FormRec& form = gForm[f];
      if (form.FormationInUse == 0 || form.FormationSide != side) continue;
      // Counted before any formation is skipped, and restarted in each pass, so a formation has
      // the same number in every pass.
      ++c;
      const int h = form.FormationHq;
      if (h < 0 || h >= kMaxUnits) continue;
      const int cls = gUnit[h].UnitClass;
      const int k = gClassKind[cls];
      const int t = GetFormationOobKind(static_cast<std::int16_t>(f));
      if (gUnit[h].OffMap != 0) continue;
      const bool takes =
          p == 0   ? (k == kKindFoot || k == kKindFootSupport || cls == 11 || cls == 48)
          : p == 1 ? (k == kKindArmouredVehicle && cls != 11)
                   : (k != kKindArmouredVehicle && k != kKindFoot && k != kKindFootSupport);
      if (!takes) continue;
      const bool beach_defence = beach && mission == 3;
      if (form.DeployState == 9 || In(cls, {21, 16, 9}) || (cls == 152 && Rf(8) > 2) ||
          In(cls, {30, 38, 184, 137, 245, 151, 236, 133, 130, 196})) {
        // For mission 3 on a beach these formations are passed over without being placed here.
        if (!beach_defence) {
          DeployFormationInZone(f, 0);
          form.DeployState = 9;
        }
        continue;
      }
      // About 15 in 100 of the eligible formations leave the main line for a zone chosen in flank
      // mode.
      if (Rb(100) < 15 && k != kKindGun && k != kKindFoot &&
          !In(cls, {38, 0, 4, 193, 194, 254, 149, 176, 177, 144}) && t == 1) {
        if (!beach_defence) DeployFormationInZone(f, 1);
        continue;
      }
      int x = DepthRow(c, cls, k, t);
      // Sets later attackers further back from a wide river, 10 columns for the listed classes and
      // 3 for the others, behind the formations of the first pass.
      if (river && attacker && p > 0 && t != 1) {
        x +=
            (cls == 48 || k == kKindFoot || In(cls, {5, 200, 201, 202, 255, 153})) ? 10 * d : 3 * d;
      }
      int y = 0;
      bool spread = false;
      // Most formations of this kind take a row near the last anchor, within 7 rows for attackers
      // and 14 for defenders, so neighbours stay together. Every tenth one draws a new row in the
      // band and starts a new cluster.
      if (t == 1 && c % 10 != 0 && cls != 8) {
        if (In(cls, {152, 11, 32, 108, 48}) || (cls == 6 && Rf(3) > 1 && !attacker) ||
            In(cls, {21, 16, 9, 137, 245, 151, 236, 184})) {
          const int r = Rb(8);
          prev_column = r + prev_column - Rb(8);
        }
        if (attacker) {
          const int r = Rb(8);
          y = r + prev_column - Rb(8);
        } else {
          const int r = Rb(15);
          y = r + prev_column - Rb(15);
        }
      } else {
        y = Rb(b1 - b0) + b0;
        prev_column = y;
        if (!beach && c < 24 && p == 3) {
          y = Rb(gMaxY - 5) + 5;
          prev_column = y;
          spread = true;
        }
      }
      // Moves some defending formations to within 9 rows and 5 columns of a random objective,
      // whatever depth was found above. With a battle of 20 turns they react on turn 5 to 21, that
      // is 13 plus or minus 8.
      if (!attacker && gUnit[h].PicklistRoleFlag == 1 && Rf(3) > 1) {
        const int o = Rb(21);
        const int ry = Rb(10);
        y = ry + gScenario.ObjectiveY[o] - Rb(10);
        const int rx = Rb(6);
        x = rx + gScenario.ObjectiveX[o] - Rb(6);
        const int r1 = Rb(9);
        form.ReactionTurn = TurnByte(Trunc(r1 - Rb(9) + gScenario.BattleLength * 0.65));
      }
      // std::clamp needs its lower bound not to exceed the upper one, and a small map can invert
      // the band; hence the inner std::max.
      y = spread ? std::clamp(y, 5, std::max(5, gMaxY - 5)) : std::clamp(y, b0, std::max(b0, b1));
      x = std::clamp(x, 1, gMaxX - 2);
      gMapCursorX = static_cast<std::int16_t>(x);
      gMapCursorY = static_cast<std::int16_t>(y);
      DeployFormationAtCursor(f, edge, front, mission, nation);
    }
  }
}

}  // namespace

// Reads its centre from gMapCursorX and gMapCursorY, which the caller must set first. The kind of
// the first eligible member decides for the whole formation: most attackers go to
// DeployFormationAroundCursor, the others are scattered here one by one.
void DeployFormationAtCursor(int f, int edge, int front, int mission, int nation) {
  if (f < 0 || f >= kMaxForms) return;
  LoadOobFile(nation);
  gMapCursorX = static_cast<std::int16_t>(std::clamp<int>(gMapCursorX, 1, gMaxX - 2));
  gMapCursorY = static_cast<std::int16_t>(std::clamp<int>(gMapCursorY, 1, gMaxY - 2));
  const int X = gMapCursorX, Y = gMapCursorY;
  const int hq = gForm[f].FormationHq;
  const int hq_side = hq >= 0 && hq < kMaxUnits ? gUnit[hq].Side & 1 : 0;
  const int H = gScenario.SideMapEdge[hq_side] == 0 ? 0 : 3;
  int first = -1;
  for (int u = 0; u < gUnitCount && u < kMaxUnits && first < 0; ++u) {
    if (IsEligibleMember(u, f)) first = u;
  }
  const int k1 = first >= 0 ? Kind(first) : kKindFoot;
  const bool attacker = IsAttacker(mission);
  if ((attacker && k1 != kKindGun && k1 != kKindFootSupport) ||
      (!attacker && k1 == kKindArmouredVehicle && Rb(3) == 1)) {
    if (first >= 0) DeployFormationAroundCursor(static_cast<std::int16_t>(f));
    return;
  }
  int placed = 0;
  for (int u = 0; u < gUnitCount && u < kMaxUnits; ++u) {
    if (!IsEligibleMember(u, f)) continue;
    const int kind = Kind(u);
    const int cls = gUnit[u].UnitClass;
    // t widens the search and starts afresh for each unit. Attackers begin within 1 column and 2
    // rows of the cursor, defenders within 2 and 4, and failed tries add one more.
    int t = 0, x = X, y = Y;
    for (int guard = 0; guard < 1000; ++guard) {
      for (;;) {
        if (attacker) {
          const int rx = Rb(t + 2);
          x = rx + X - Rb(t + 2);
          const int ry = Rb(t + 3);
          y = ry + Y - Rb(t + 3);
        } else {
          const int rx = Rb(t + 3);
          x = rx + X - Rb(t + 3);
          const int ry = Rb(t + 5);
          y = ry + Y - Rb(t + 5);
        }
        // Until a unit has been placed, the spot is moved 2 to 4 columns towards the side's own
        // edge, which sets the first unit behind the others.
        if (placed == 0 && cls != 55) x += (edge == 0 ? -1 : 1) * (Rf(3) + 1);
        const bool on = OnTable(x, y);
        if (kind != kKindFoot && kind != kKindFootSupport) {
          std::uint32_t bad = hf::kWoodenBuilding | hf::kImpassable | hf::kMud | hf::kStoneBuilding;
          if (kind == kKindArmouredVehicle) bad |= hf::kSwamp;
          // Bad terrain is refused only up to t = 24; after that it is accepted so that the inner
          // loop ends. The table test comes first because it guards the gBlock index.
          if ((!on || (gBlock[x][y].HexFlags & bad) != 0) && t <= 24) {
            ++t;
            continue;
          }
        }
        if (on && gMine[x][y] == 1 && t < 25) {
          ++t;
          continue;
        }
        break;
      }
      x = std::clamp(x, 1, gMaxX - 2);
      y = std::clamp(y, 2, std::max(2, gMaxY - 4));
      ++t;
      if (edge == 0 && x > front) {
        int r = 0;
        // Walks back behind the front with a new roll at every step. With front 25, a unit at
        // column 28 ends on 23, 24 or 25.
        do {
          --x;
          r = Rb(3);
        } while (!(x <= front - r));
      } else if (edge == 1 && x < front) {
        int r = 0;
        do {
          ++x;
          r = Rb(3);
        } while (!(x >= front + r));
      }
      // An occupied hex is tolerated once t reaches 25, but a hex outside the play area is retried
      // until the guard runs out, and the unit is then skipped.
      if ((FindUnitAtHex(x, y) >= 0 && t < 25) || IsOutsidePlayArea(x, y)) continue;
      break;
    }
    if (IsOutsidePlayArea(x, y)) continue;
    // At most ten members are placed; the eleventh that finds a hex ends the routine before it is
    // moved.
    if (++placed > 10) return;
    if (x < gMaxX && y < gMaxY) {
      MoveMapObject(u, x, y);
      ++gOccupancy[x][y];
      LocRec& loc = gLoc[u];
      loc.Altitude = 0;
      loc.Heading = static_cast<std::int16_t>(H);
      gUnit[u].Facing = static_cast<std::int16_t>(GetHexDirectionBearing(H));
      // One defender in four looks one hex side off straight ahead, 1 or 5 for heading 0 and 2 or
      // 4 for heading 3. Only Facing changes; Heading keeps H.
      if (!attacker && Rf(4) == 1 && (kind != kKindArmouredVehicle || cls == 0)) {
        const int dir = Rf(2) == 1 ? (H == 3 ? 2 : 1) : (H == 3 ? 4 : 5);
        gUnit[u].Facing = static_cast<std::int16_t>(GetHexDirectionBearing(dir));
      }
      if (kind != kKindFoot) loc.Overlay = static_cast<std::int16_t>(H);
    }
  }
}

// Picks a box of hexes and gives every eligible member the cheapest free one in it. It also sets
// the formation's reaction turn, except on the early return for mission 0 on a beach.
void DeployFormationInZone(int f, int flank_mode) {
  if (f < 0 || f >= kMaxForms) return;
  FormRec& form = gForm[f];
  const int side = form.FormationSide & 1;
  const int mission = gScenario.SideMission[side];
  const int edge = gScenario.SideMapEdge[side];
  if (gBeach != 0 && mission == 0) return;
  const bool attacker = IsAttacker(mission);
  if (!attacker) {
    // Defenders wait until past the middle of the battle, turn 11 to 16 of 20, while attackers
    // draw 0 to 8.
    form.ReactionTurn = TurnByte(Trunc(gScenario.BattleLength * 0.5 + 1 + Rb(6)));
  } else {
    form.ReactionTurn = TurnByte(Rb(9));
  }
  const int hq = form.FormationHq;
  const int cls = hq >= 0 && hq < kMaxUnits ? gUnit[hq].UnitClass : 0;
  int zone = 0;
  if (In(cls, {16,  30,  151, 236, 137, 245, 21,  9,   31,  130, 5,  38,
               133, 196, 200, 201, 202, 255, 152, 154, 252, 181, 184}) ||
      (cls == 22 && attacker)) {
    zone = 1;
  } else {
    zone = Rb(3);
  }
  // Zone 1 is the strip along the high columns and zone 3 its mirror along the low ones, which
  // belong to edge 0. Zones 0 and 2 are flank boxes at the two ends of the rows.
  if (zone == 1 && edge == 0) zone = 3;
  if (flank_mode == 1 && zone == 1) zone = 2;
  const int g = gMaxX;
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  if (zone == 0 || zone == 2) {
    if (edge == 0) {
      x0 = std::max(Trunc(g * 0.05), 1);
      x1 = Trunc(g * 0.3);
    } else {
      x0 = Trunc(g * 0.7);
      x1 = Trunc(g * 0.94);
    }
    y0 = zone == 0 ? 1 : gMaxY - 10;
    y1 = zone == 0 ? 10 : gMaxY - 2;
  } else if (zone == 1) {
    x0 = g - 7;
    x1 = g - 2;
    y0 = 12;
    y1 = gMaxY - 12;
  } else {
    x0 = 3;
    x1 = 9;
    y0 = 12;
    y1 = gMaxY - 12;
  }
  x0 = std::clamp(x0, 1, g - 2);
  x1 = std::clamp(x1, 2, g - 3);
  const bool quiet_hq = In(cls, {21, 16, 30,  152, 9,   151, 236, 137, 245, 184,
                                 38, 39, 133, 200, 201, 202, 255, 5,   31,  130});
  for (int u = 0; u < gUnitCount && u < kMaxUnits; ++u) {
    if (!IsEligibleMember(u, f) || gUnit[u].Men == 0) continue;
    // Starting at 98 makes any dearer hex unacceptable, so the 222 set below means forbidden. If
    // nothing qualifies, bx and by stay 0 and the unit is not moved.
    int bx = 0, by = 0, best = 98;
    for (int x = std::max(x0, 0); x < x1 && x < gMaxX; ++x) {
      for (int y = std::max(y0, 0); y < y1 && y < gMaxY; ++y) {
        // Placed units raise gOccupancy, so the next member cannot take the same hex.
        if (gOccupancy[x][y] != 0 || gMine[x][y] != 0) continue;
        int cost = GetHexMoveCost(x, y, static_cast<std::int16_t>(u), 0);
        const std::uint32_t fl = gBlock[x][y].HexFlags;
        if (cost < 2 && quiet_hq) cost = 222;
        if ((fl & (hf::kWater | hf::kImpassable)) != 0) cost = 222;
        if (gUnit[u].IsVehicle != 0 &&
            (fl & (hf::kFord | hf::kWater | hf::kStoneBuilding | hf::kWoodenBuilding)) != 0) {
          cost = 222;
        }
        if (cost < best || (cost == best && Rb(300) < 2)) {
          best = cost;
          bx = x;
          by = y;
        }
      }
    }
    if (bx > 0 && by > 0) {
      bx = std::min(bx, gMaxX - 1);
      by = std::min(by, gMaxY - 1);
      MoveMapObject(u, bx, by);
      ++gOccupancy[bx][by];
      int heading = 3 * edge;
      if (zone == 0) heading = edge == 0 ? 1 : 2;
      if (zone == 2) heading = edge == 0 ? 5 : 4;
      gLoc[u].Heading = static_cast<std::int16_t>(heading);
      // Once the headquarters has its hex, the box shrinks to 3 columns or rows on either side of
      // it. Members after it in the unit table gather there; those before it had the whole box.
      if (u == hq) {
        if (zone == 0 || zone == 2) {
          x0 = bx - 3;
          x1 = bx + 4;
        } else {
          y0 = by - 3;
          y1 = by + 4;
        }
      }
    }
  }
  if (attacker && form.ReactionTurn != 98 &&
      In(cls, {11,  12,  29,  32,  45,  235, 242, 249, 58,  2,   63,  229, 243,
               82,  88,  94,  228, 234, 241, 248, 101, 108, 131, 132, 143, 147,
               150, 164, 165, 168, 204, 221, 222, 203, 206, 207, 212, 213})) {
    // Attacking formations of these classes drop the random turn drawn above.
    form.ReactionTurn = 0;
  }
}

// Deploys one side from start to finish. The front and band must be settled before
// PlaceFormations, and the corrections after it assume that the units already have hexes.
void AutoDeploySide(int side) {
  if (side < 0 || side > 1) return;
  Deployment dep;
  dep.side = side;
  dep.edge = gScenario.SideMapEdge[side] & 1;
  dep.mission = gScenario.SideMission[side];
  dep.d = dep.edge == 0 ? -1 : 1;
  dep.attacker = IsAttacker(dep.mission);
  dep.beach = gBeach != 0;
  dep.river = gWideRiver == 1;
  const int d = dep.d;
  gActiveSide = static_cast<std::int16_t>(side);
  BuildOccupancyMap(static_cast<std::int16_t>(side));
  // Front row.
  int F = gMaxX / 2;
  // Attackers start a quarter of the width from their edge, or 0.4 when an unfrozen wide river
  // lies ahead: column 25 or 40 of 100 for edge 0, 75 or 60 for edge 1.
  if (dep.attacker) {
    const bool crossing = dep.river && IsRiverFrozen() == 0;
    if (dep.edge == 0) {
      F = Trunc(gMaxX * (crossing ? 0.4 : 0.25));
    } else {
      F = Trunc(gMaxX * (crossing ? 0.6 : 0.75));
    }
  }
  dep.ChooseBand();
  // Opening fire plans of an attacking computer side; the band narrows round the objective.
  const int other = 1 - side;
  if ((gComputerSide == side || gComputerSide == 3) &&
      gScenario.SideMission[side] != gScenario.SideMission[other] && dep.attacker && Rb(99) > 33) {
    const int o = Rb(21);
    // The band reaches 10, 15 or 20 rows either side of the objective, and the same rows go to the
    // fire plan, so guns and troops concentrate together.
    int w = 10;
    if (Rb(99) > 30) w += 5;
    if (Rb(99) > 50) w += 5;
    const int yo = gScenario.ObjectiveY[o];
    dep.b0 = std::max(yo - w, 1);
    dep.b1 = std::min(yo + w, gMaxY - 2);
    PlanOpeningFireMissions(side, yo, dep.b0, dep.b1);
  }
  // Keeps two sides off the shared middle column: with 100 columns, 49 and 51. A river or beach
  // moves a defender to 48 or 52, and a beach then brings it 4 columns forward, to 52 or 48.
  if (F == gMaxX / 2) F += d;
  if (!dep.attacker && (dep.river || dep.beach)) {
    F += d;
    if (dep.beach) F -= 4 * d;
  }
  dep.front = F;
  if (dep.mission == 3) LayDefenderObstacles();
  const int heading = dep.edge == 0 ? 0 : 3;
  // Gives a starting direction to units that the placement below may leave out, such as carried or
  // off-map ones.
  for (int u = 0; u < kMaxUnits; ++u) {
    if (gUnit[u].InPlay != 1 || gUnit[u].Side != side) continue;
    gLoc[u].Heading = static_cast<std::int16_t>(heading);
    gUnit[u].Facing = static_cast<std::int16_t>(GetHexDirectionBearing(heading));
  }
  dep.PlaceFormations();
  SpreadCrowdedHexes(static_cast<std::int16_t>(side));
  for (int round = 0; round < 3; ++round) {
    for (int u = 0; u < gUnitCount && u < kMaxUnits; ++u) {
      const UnitRec& r = gUnit[u];
      if (r.InPlay != 1 || r.Side != side || r.CarriedBy >= 0 || r.Status > 3 || r.Men == 0 ||
          r.OffMap != 0 || r.OffMapUnit != 0) {
        continue;
      }
      if (r.FormationIndex >= 0 && r.FormationIndex < kMaxForms &&
          gForm[r.FormationIndex].PurchaseCampMode == 9) {
        continue;
      }
      // Attackers on a beach map keep the hexes they have; neither the boat step nor the position
      // search runs for them.
      if (dep.beach && dep.attacker) continue;
      if (gClassMoveKind[r.UnitClass] == kMoveLandingCraft) {
        PlaceBoatOnWater(u);
      } else {
        ImproveUnitPosition(u);
        if (dep.attacker) PairTransportWithPassengers(u, side);
      }
    }
  }
  if (dep.attacker) {
    MountSideIntoTransports(side, 1, false);
  } else {
    MountSideIntoTransports(side, 0, true);
    PlaceAmbushFormation();
  }
  EntrenchSideUnits(static_cast<std::int16_t>(side));
  SpreadCrowdedHexes(static_cast<std::int16_t>(side));
  // Placement only ever adds to gOccupancy, so after units have been shifted the map is built anew
  // rather than corrected.
  BuildOccupancyMap(static_cast<std::int16_t>(side));
  RefreshUnitFlagMarkers();
  if (gScenario.ScenarioBattle == 0) {
    if (gComputerSide == side || gComputerSide == 3) HoldBackComputerReserves(side);
    for (int u = 0; u < kMaxUnits; ++u) {
      const UnitRec& r = gUnit[u];
      if (r.InPlay != 1 || r.Side != side || r.OffMap != 0 || r.CarriedBy >= 0 ||
          r.IsAircraft != 0) {
        continue;
      }
      int x = gLoc[u].X;
      const int y = gLoc[u].Y;
      // Steps back towards the side's own edge until the hex is clear of mines. For edge 0, mines
      // at columns 30 and 29 send a unit from 30 to 28.
      for (int moves = 0; moves < 50 && OnTable(x, y) && gMine[x][y] != 0; ++moves) {
        if (!OnTable(x + d, y)) break;
        x += d;
        MoveMapObject(u, x, y);
        if (x < 2 || x > 98) break;
      }
    }
  }
  // Goes over the whole table without a side test, so off-map units of both sides leave the map.
  for (int u = 0; u < kMaxUnits; ++u) {
    if (gUnit[u].OffMap != 0 || gUnit[u].OffMapUnit != 0) RemoveMapObject(u);
  }
  if (dep.mission != 0) {
    for (int u = 0; u < kMaxUnits; ++u) {
      if (gUnit[u].InPlay == 1 && gUnit[u].Side == side && gUnit[u].OffMap == 0) {
        PullUnitFromFlankEdge(u, d);
      }
    }
  }
  MoveUnitsOutOfWater(side);
  PlaceLeadUnitAndHoldLine(side, d);
  // Entrenches again because the steps since the first call may have moved units to other hexes.
  EntrenchSideUnits(static_cast<std::int16_t>(side));
  PlaceDemolitionCharges(side);
}
