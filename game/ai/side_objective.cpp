// Where a computer side and its formations are heading, and its transports: the side objective,
// the way-point advance, the fall-back of transports and the pick-up of foot units.
#include <algorithm>
#include <cstdint>

#include "game/ai/ai_helpers.hpp"
#include "game/ai/computer_artillery.hpp"
#include "game/ai/computer_turn.hpp"
#include "game/ai/unit_moves.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/rules/blasts.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/movement_step.hpp"
#include "game/rules/retreat_moves.hpp"
#include "game/rules/spotting.hpp"
#include "game/shell/map_view.hpp"

namespace {

using ai::Kind;
using rules::Below;
using rules::FromOne;
using rules::IsOneOf;

}  // namespace

// Scores hexes by terrain flags and nearby enemies to pick one hex for a side to head for, kept in
// gAiObjectiveX and gAiObjectiveY. The other routines read and change the shared unit, location
// and formation tables: one drops a reached way-point, one measures how close an obstacle lies on
// the way to a unit's goal. For carriers, FallBackTransport drives an empty one back toward its
// own map edge. MountComputerInfantry drives one to the unit that FindPassengerForTransport
// returns and loads it on arrival.
std::int16_t ScoreObjectiveHex(std::int16_t x, std::int16_t y) {
  const std::uint32_t f = rules::HexFlagsAt(x, y);
  // Flags add up independently: a hex with 0x40 and 0x10 scores 100 - 10 = 90, and a hex with no
  // flags scores 0.
  int s = 0;
  if ((f & 0x4u) != 0) s -= 100;
  if ((f & 0x10u) != 0) s -= 10;
  if ((f & 0x20u) != 0) s -= 10;
  // This compares the whole flag word, so the penalty applies only when 0x800 stands alone; 0x801
  // scores +50.
  if (f == 0x800u) s -= 200;
  if ((f & 0x40u) != 0) s += 100;
  if ((f & 0x80u) != 0) s += 100;
  if ((f & 0x100u) != 0) s -= 100;
  if ((f & 0x200u) != 0) s -= 100;
  if ((f & 0x1000u) != 0) s -= 50;
  if ((f & 0x1u) != 0) s += 50;
  if ((f & 0x8u) != 0) s -= 50;
  if ((f & 0x400u) != 0) s -= 50;
  return static_cast<std::int16_t>(s);
}

// Works in two stages: first a centre, from an objective the side does not own or from a fallback
// point, then the best-scoring hex in the 12 by 12 block around it. The side indexes two-entry
// tables, hence the range check.
void ChooseSideObjective(std::int16_t side) {
  if (side < 0 || side > 1) return;
  bool mode1 = false;
  for (int i = 0; i < 21; ++i) {
    if (gScenario.ObjectiveOwner[i] != side && gScenario.ObjectiveX[i] != 0 &&
        gScenario.ObjectiveY[i] != 0) {
      mode1 = true;
    }
  }
  // With equal missions, two draws each have one chance in three to cancel the attack on an
  // objective, so it survives about 4 times in 9.
  if (gScenario.SideMission[0] == gScenario.SideMission[1]) {
    if (FromOne(3) == 1) mode1 = false;
    if (FromOne(3) == 1) mode1 = false;
  }
  int cx = 0, cy = 0;
  if (mode1) {
    mode1 = false;
    // Random draws spread the choice over the objectives not owned, where a plain scan would
    // favour the lowest slot. Slots can repeat, so the loop is capped at 120 draws.
    for (int draw = 1; draw <= 120; ++draw) {
      const int i = Below(21);
      if (gScenario.ObjectiveOwner[i] != side && gScenario.ObjectiveX[i] != 0 &&
          gScenario.ObjectiveY[i] != 0) {
        cx = gScenario.ObjectiveX[i];
        cy = gScenario.ObjectiveY[i];
        mode1 = draw < 120;
        break;
      }
    }
  }
  if (!mode1) {
    // The fallback column lies away from the side's own edge: with gMaxX at 100, edge 0 gives
    // column 85 and the other edge column 15.
    cx = gScenario.SideMapEdge[side] == 0 ? static_cast<int>(gMaxX * 0.85)
                                          : static_cast<int>(gMaxX * 0.15);
    if (gBeach != 0 && gScenario.SideMission[side] != 0) {
      for (int i = 0; i < 21; ++i) {
        if (gScenario.ObjectiveX[i] != 0 && gScenario.ObjectiveY[i] != 0) {
          cx = gScenario.ObjectiveX[i];
          break;
        }
      }
    }
    // Adding one draw of 0 to 7 and taking off another keeps the row within 7 of the middle and
    // makes rows near the middle likelier.
    cy = Below(8) + gMaxY / 2;
    cy -= Below(8);
  }
  // std::clamp needs its low bound not to exceed the high one, so the map must be at least 14
  // hexes wide and high.
  cx = std::clamp(cx, 7, static_cast<int>(gMaxX) - 7);
  cy = std::clamp(cy, 7, static_cast<int>(gMaxY) - 7);
  int best = -29999;
  // The map centre is the answer when no hex of the block qualifies.
  int rx = gMaxX / 2, ry = gMaxY / 2;
  for (int x = cx - 6; x <= cx + 5; ++x) {
    for (int y = cy - 6; y <= cy + 5; ++y) {
      if (!(x > 3 && x < gMaxX - 3 && y > 3 && y < gMaxY - 3)) continue;
      int v = ScoreObjectiveHex(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
      // A hex must reach 50 on its own terrain; good neighbours cannot lift a poor one into the
      // contest.
      if (v < 50) continue;
      for (int dir = 0; dir < 6; ++dir) {
        int nx = x, ny = y;
        StepHex(dir, 1, x, y, &nx, &ny);
        v += ScoreObjectiveHex(static_cast<std::int16_t>(nx), static_cast<std::int16_t>(ny));
      }
      for (int j = 0; j < ai::UnitLimit(); ++j) {
        const UnitRec& u = gUnit[j];
        if (u.Side == side || u.InPlay == 0 || u.OffMap != 0) continue;
        const int D = HexDistance(x, y, gLoc[j].X, gLoc[j].Y);
        if (D < 20) {
          // Closer and dearer enemies cost more: one 5 hexes away with Cost 30 takes off 15 + 30 =
          // 45.
          v += D - 20 - u.Cost;
          if (IsOneOf(u.UnitClass, {8, 22, 128, 181, 29, 16, 30})) v -= 100;
        }
      }
      if (v > best) {
        best = v;
        rx = x;
        ry = y;
      }
    }
  }
  gAiObjectiveX[side] = static_cast<std::int16_t>(rx);
  gAiObjectiveY[side] = static_cast<std::int16_t>(ry);
}

// Drops the first way-point once the formation has gathered. Each counted unit within 4 hexes adds
// 4 to the allowed spread, so three of them give 4 + 12 = 16 for the farthest unit. One unit on a
// hex with flag 0x1 is enough alone, and with no unit counted the point is dropped too.
void AdvanceFormationWaypoint(std::int16_t formation) {
  if (formation < 0 || formation >= kMaxForms) return;
  WayRec& w = gWay[formation];
  const int wx = w.Point[0].X, wy = w.Point[0].Y;
  if (wx < 1 || wy < 1) return;
  int t = 4, far = 0, flagged = 0;
  for (int j = 0; j < ai::UnitLimit(); ++j) {
    const UnitRec& u = gUnit[j];
    if (u.InPlay == 0 || u.Side != gActiveSide || u.FormationIndex != formation || u.Speed <= 5)
      continue;
    int limit = gClassMoveKind[u.UnitClass] == 0 ? 5 : 6;
    // A limit of 0 leaves out a carried unit whose column is -1, because a distance from there
    // would mean nothing.
    if (gLoc[j].X == -1 && u.CarriedBy >= 0) limit = 0;
    if (u.Status >= limit) continue;
    const int D = HexDistance(wx, wy, gLoc[j].X, gLoc[j].Y);
    if (D < 5) t += 4;
    if ((rules::HexFlagsAt(gLoc[j].X, gLoc[j].Y) & 0x1u) != 0) ++flagged;
    far = std::max(far, D);
  }
  if (far <= t || flagged > 0) {
    for (int i = 0; i < 124; ++i) w.Point[i] = w.Point[i + 1];
    // The -1 pair marks the freed end of the queue as unset; the test for coordinates below 1
    // stops on it.
    w.Point[124] = {-1, -1};
  }
}

std::int16_t GetNearestKnownObstacle(std::int16_t unit) {
  if (!ai::IsUnit(unit)) return 999;
  const std::int16_t g = ChooseUnitMoveGoal(unit);
  int gx = 0, gy = 0;
  if (g < 99) {
    gx = gScenario.ObjectiveX[g];
    gy = gScenario.ObjectiveY[g];
  }
  const int ux = gLoc[unit].X, uy = gLoc[unit].Y;
  const int G = IntegerDistance(ux, uy, gx, gy);
  int best = 999;
  for (int o = 5221; o <= 6220; ++o) {
    const LocRec& l = gLoc[o];
    if (l.X < 1 || l.X > 159 || l.Y < 1 || l.Y > 199) continue;
    int d = IntegerDistance(l.X, l.Y, ux, uy);
    // An obstacle with Hidden 0 counts at half its distance: one 11 hexes away gives 5, the same
    // as a hidden one at 5.
    if (l.Hidden == 0) d /= 2;
    const int dg = IntegerDistance(l.X, l.Y, gx, gy);
    // Only obstacles nearer the goal than the unit is can count, so those already behind it are
    // ignored.
    if (dg < G && d < best) best = d;
  }
  return static_cast<std::int16_t>(best);
}

void FallBackTransport(std::int16_t unit, std::uint8_t under_fire) {
  if (!rules::IsUnitInUse(unit)) return;
  UnitRec& u = gUnit[unit];
  const int side = u.Side & 1;
  const int mission = gScenario.SideMission[side];
  const int kind = Kind(u);
  if (u.Status >= 4 || !ai::IsComputerSide(u.Side) || u.Speed == 0 || u.DugIn != 0) return;
  if (!(kind == 6 || kind == 2 ||
        ((u.UnitClass == 32 || u.UnitClass == 11) && u.FirstPassenger > 0))) {
    return;
  }
  if (gScenario.CurrentTurn > gScenario.BattleLength * 0.51 || u.OffMap != 0 ||
      u.ReinforcementTurn != 0) {
    return;
  }
  if (mission >= 2 && Below(99) >= 16) return;
  int m = 99;
  if (IsInfantryOrGunTarget(unit) == 0) m = mission >= 2 ? 3 : 6;
  if (!(u.MovePointsUsed < u.Speed && u.FirstPassenger < 0)) return;
  if (under_fire != 0) m = mission >= 2 ? 3 : 6;
  // The animation setting and gEvasiveMove are global and are put back at the end of the method. A
  // return added in between would leave them changed for later moves.
  const std::int16_t saved_animation = gPref[pref::kAnimation];
  gPref[pref::kAnimation] = 1;
  gEvasiveMove = 1;
  const int own_edge = gScenario.SideMapEdge[gLoc[unit].Owner & 1];
  const int rx = own_edge == 0 ? 2 : gMaxX - 2;
  int ry = Below(3) + gLoc[unit].Y;
  ry -= Below(3);
  ry = std::clamp(ry, 2, static_cast<int>(gMaxY) - 2);
  const int e = FindNearestVisibleEnemy(unit, nullptr);
  // Under fire, with an enemy within 5 hexes and at least 9 move points left, the unit reverses in
  // place of the step-by-step withdrawal.
  if (under_fire != 0 && e <= 5 && u.Speed - u.MovePointsUsed >= 9) {
    if (Below(99) > 70) FireSmokeDischargers(unit);
    ReverseUnit(unit, static_cast<std::int16_t>(u.Side), 0);
    UpdateSpotting(unit, 1, 0);
  } else if (e < 9) {
    int steps = 0;
    bool moved = false;
    do {
      moved = MoveUnitStep(static_cast<std::int16_t>(rx), static_cast<std::int16_t>(ry), unit, 1, 1,
                           1, 0) != 0;
      UpdateSpotting(unit, 1, 0);
      ++steps;
      // A step can change Status, so it is read again after each one.
      if (u.Status > 3) break;
    } while (steps < m && moved && u.MovePointsUsed < u.Speed);
    if (u.Status < 2) {
      // Having driven toward its own edge, the unit aims its hull and turret at the opposite edge.
      const int ax = own_edge == 0 ? gMaxX - 2 : 2;
      int ay = Below(3) + gLoc[unit].Y;
      ay -= Below(3);
      ay = std::clamp(ay, 2, static_cast<int>(gMaxY) - 2);
      const int h = GetHexDirection(nullptr, gLoc[unit].X, gLoc[unit].Y, ax, ay);
      const int b = BearingDegrees(gLoc[unit].X, gLoc[unit].Y, ax, ay);
      if (u.Speed != 0) {
        gLoc[unit].Heading = static_cast<std::int16_t>(h);
        u.Facing = static_cast<std::int16_t>(b + 17);
      }
      gLoc[unit].Overlay = static_cast<std::int16_t>(h);
      u.TurretFacing = static_cast<std::int16_t>(b + 17);
    }
  }
  gPref[pref::kAnimation] = saved_animation;
  gEvasiveMove = 0;
}

// Returns the nearest fitting unit or -1. The first pass looks only inside the formation; the
// second looks at all units but must beat the distance already found, so an outsider wins only
// when it is strictly nearer.
std::int16_t FindPassengerForTransport(std::int16_t transport, std::int16_t formation) {
  if (!ai::IsUnit(transport)) return -1;
  const UnitRec& t = gUnit[transport];
  int choice = -1;
  int best = 999;
  for (int pass = 0; pass < 2; ++pass) {
    for (int v = 0; v < ai::UnitLimit(); ++v) {
      const UnitRec& vu = gUnit[v];
      if (pass == 0 && vu.FormationIndex != formation) continue;
      if (vu.InPlay == 0 || vu.Side != t.Side || vu.OffMap != 0 || vu.UnitClass == 55 ||
          vu.UnitClass == 54 || vu.FormationIndex < 0 || vu.FormationIndex >= kMaxForms ||
          gForm[vu.FormationIndex].ReactionTurn != 0 || vu.FirstPassenger >= 0 ||
          (Kind(vu) != 4 && Kind(vu) != 5) || vu.Status >= 2 || vu.CarriedBy >= 0) {
        continue;
      }
      const int D = HexDistance(gLoc[v].X, gLoc[v].Y, gLoc[transport].X, gLoc[transport].Y);
      // Load already aboard plus the candidate must fit the capacity: 6 aboard and 5 more are
      // refused at a capacity of 10.
      if (D < 20 && D < best &&
          GetPassengerWeight(transport) + GetTransportWeight(v) <= GetCarryCapacity(transport) &&
          GetNearestEnemyRange(static_cast<std::int16_t>(v)) > 19) {
        best = D;
        choice = v;
      }
    }
  }
  return static_cast<std::int16_t>(choice);
}

void MountComputerInfantry(std::int16_t side, std::int16_t mission) {
  if (mission == 3) return;
  for (int i = 0; i < ai::UnitLimit(); ++i) {
    const std::int16_t unit = static_cast<std::int16_t>(i);
    UnitRec& u = gUnit[i];
    RefreshTurnPanel(unit, side, mission);
    const int r = GetNearestEnemyRange(unit);
    const int formation = u.FormationIndex;
    // From mission 2 upward a carrier needs a valid formation with ReactionTurn 0, the same
    // condition the passenger search sets for the passenger.
    const bool free_to_move = mission <= 1 || (formation >= 0 && formation < kMaxForms &&
                                               gForm[formation].ReactionTurn == 0);
    if (u.InPlay == 0 || ai::FormCon(u) != 1 || u.Side != gActiveSide || u.OffMap != 0 ||
        u.FirstPassenger >= 0 || !free_to_move || r <= 19 || u.PicklistRoleFlag != 0 ||
        u.Speed == 0 || u.ReinforcementTurn != 0 || (Kind(u) != 2 && Kind(u) != 6) ||
        u.CarriedBy >= 0) {
      continue;
    }
    const std::int16_t p = FindPassengerForTransport(unit, static_cast<std::int16_t>(formation));
    if (p < 0) continue;
    bool pick_up = false;
    for (int guard = 0; guard < 200; ++guard) {
      bool moved = MoveUnitStep(gLoc[p].X, gLoc[p].Y, unit, 1, 1, 1, 0) != 0;
      if (u.Status > 3) moved = false;
      // Arrival is tested before the failed-step exit, so a carrier that already shares the hex
      // still loads. Both units must have Status below 2 by then.
      if (gLoc[i].X == gLoc[p].X && gLoc[i].Y == gLoc[p].Y) {
        if (u.Status < 2 && gUnit[p].Status < 2) {
          pick_up = true;
          u.AiActed = 1;
        }
        break;
      }
      if (!moved || u.MovePointsUsed >= u.Speed) break;
    }
    if (pick_up) {
      LoadUnitOnto(i, p);
      ShowComputerTurnMessage(unit, "%.15s loads onto %.15s", gUnit[p].Name, u.Name);
    }
  }
}

void ComputerTurnHook(std::int16_t /*side*/) {}
