// The computer side's planned fire: the opening plan of a battle, mortar smoke and emergency
// bombardments at the start of its turns, the shift of running bombardments, and the advance
// destinations that become a unit's movement goal.
#include <algorithm>
#include <cstdint>

#include "game/ai/ai_helpers.hpp"
#include "game/ai/computer_artillery.hpp"
#include "game/ai/computer_deployment.hpp"
#include "game/ai/computer_fire.hpp"
#include "game/ai/unit_moves.hpp"
#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/rules/air_approach_edges.hpp"
#include "game/rules/air_mission_lists.hpp"
#include "game/rules/artillery_missions.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/shell/main_menu.hpp"

namespace {

using ai::IsComputerSide;
using ai::MaxRange;
using ai::OnMap;
using ai::UnitLimit;
using rules::Below;
using rules::FromOne;
using rules::IsOneOf;

// Zero in these fields means that no destination is stored: ChooseUnitMoveGoal follows a plan only
// while all three are nonzero, so clearing them sends the unit back to its ordinary choice of
// objective.
void ClearAdvance(UnitRec& u) {
  u.AdvanceX = 0;
  u.AdvanceY = 0;
  u.AdvanceTurn = 0;
}

// Classes that drop a stored advance early. ChooseUnitMoveGoal sends them straight to the nearest
// objective once it is closer than a random limit or a quarter of the battle has passed.
bool IsFastListA(int cls) {
  return gClassKind[cls] == 2 ||
         IsOneOf(cls,
                 {11,  12,  14,  15,  18,  32,  35,  45,  49,  58,  80,  81,  82,  88,  94, 101,
                  108, 131, 143, 147, 150, 164, 168, 172, 175, 178, 179, 187, 188, 189, 190});
}

// Classes allowed a longer reach in the early turns: with no visible enemy near,
// ChooseUnitMoveGoal lets them head for an objective up to 21 hexes away, where other units stop
// at 12.
bool IsFastListB(int cls) {
  return IsOneOf(cls, {11, 12, 32, 36, 37, 49, 108, 131, 150, 172, 175, 179, 187, 188});
}

// The HQ of the formation after `from` (wrapping) in use on the side whose HQ stands on the map;
// -1 after 1000 steps without one. `from` moves to that formation.
int NextSpotter(int* from, int side) {
  int f = *from;
  for (int step = 0; step < 1000; ++step) {
    // Stepping before testing puts the formation passed in behind the others, so repeated calls
    // rotate through the side's HQs. When nothing is found, `from` keeps its old value.
    f = f >= kMaxForms - 1 ? 0 : f + 1;
    const FormRec& r = gForm[f];
    const int hq = r.FormationHq;
    if (r.FormationInUse != 0 && r.FormationSide == side && hq >= 0 && hq < kMaxUnits &&
        OnMap(hq)) {
      *from = f;
      return hq;
    }
  }
  return -1;
}

}  // namespace

// Gives each unit of the side a column deep toward the far side of the map, a row near its own,
// and the turn until which ChooseUnitMoveGoal may hold it back. Edge 0 advances to high columns,
// the other edge to low ones.
void PlanUnitAdvanceDestinations(std::int16_t side) {
  const int edge = gScenario.SideMapEdge[side & 1];
  for (int j = 0; j < UnitLimit(); ++j) {
    UnitRec& u = gUnit[j];
    if (u.Side != side) continue;
    const int r1 = Below(3);
    const int r2 = Below(3);
    // About 60 percent of the battle, moved by two draws: length 20 with r1 = 2 and r2 = 0 gives
    // turn 10. The floor at 0 matters in very short battles, where a negative value would not fit
    // the unsigned byte.
    u.AdvanceTurn =
        static_cast<std::uint8_t>(std::max(0.0, 0.6 * gScenario.BattleLength - r1 + r2));
    int y = gLoc[j].Y + Below(3);
    y -= Below(3);
    u.AdvanceY = static_cast<std::uint8_t>(std::clamp(y, 5, static_cast<int>(gMaxY) - 6));
    int r = Below(static_cast<int>(0.05 * gMaxX));
    // Units of class kind 4 that nobody carries get a nearer column. On a map with gMaxX 100 and
    // edge 0 they aim from column 65 on, the others from column 85 on; the other edge mirrors this
    // at 35 and 15.
    const bool foot = gClassKind[u.UnitClass] == 4 && u.CarriedBy == -1;
    int x = 0;
    if (edge == 0) {
      x = static_cast<int>(r + 0.85 * gMaxX);
      if (foot) {
        r = Below(static_cast<int>(0.05 * gMaxX));
        x = static_cast<int>(r + 0.65 * gMaxX);
      }
    } else {
      x = static_cast<int>(0.15 * gMaxX - r);
      if (foot) {
        r = Below(static_cast<int>(0.05 * gMaxX));
        x = static_cast<int>(0.35 * gMaxX - r);
      }
    }
    // The lower bound of 2 also keeps the column nonzero, since a zero would read as no
    // destination.
    u.AdvanceX = static_cast<std::uint8_t>(std::clamp(x, 2, static_cast<int>(gMaxX) - 2));
  }
}

void PlanComputerBombardment(std::int16_t side) {
  if (side < 0 || side > 1) return;
  gScenario.RecordingChannel = -1;
  // Must come before PlanUnitAdvanceDestinations below, which fills the same fields. It covers the
  // units of both sides and runs even when the side is not played by the computer.
  for (int j = 0; j < kMaxUnits; ++j) ClearAdvance(gUnit[j]);
  if (!IsComputerSide(side) || gScenario.ScenarioBattle == 1) return;
  const int mission = gScenario.SideMission[side];
  const bool same = gScenario.SideMission[0] == gScenario.SideMission[1];
  // Equal missions always ask for mortar smoke; otherwise only missions 0 and 1 do, and only on a
  // high draw.
  if (same) {
    PlanComputerMortarSmoke(side);
  } else if (mission <= 1 && Below(99) > 65) {
    PlanComputerMortarSmoke(side);
  }
  if (Below(100) < 85) PlanUnitAdvanceDestinations(side);
  // Missions 2 and up end here whatever the draw says, so they get neither the air strikes nor the
  // planned fire below.
  if (mission >= 2 && Below(99) > 90) {
    if (gBeach == 0) BombardEnemyConcentration(0, side);
    return;
  }
  if (mission == 1) {
    if (gScenario.SideMission[0] == 1 && gScenario.SideMission[1] == 1) {
      if (Below(99) > 90) BombardEnemyConcentration(0, side);
      return;
    }
    if (FromOne(6) == 6) return;
  }
  // Runs before the loop below because it marks its aircraft with Target 1001. The loop passes
  // over units that already hold 1001 or 1002, so these strikes keep their hexes and delays.
  PlanComputerAirStrikes(side);
  // The search for a spotter starts at formation 1 for side 0 and formation 21 for side 1.
  int formation = side * 20 + 1;
  int spotter = gForm[formation].FormationHq;
  // Without a first spotter, the next formation's HQ found as in the spotter step.
  if (spotter < 0 || spotter >= kMaxUnits) spotter = NextSpotter(&formation, side);
  if (spotter < 0) return;
  // 32-bit sums: 16-bit sums overflow with many units on a large map.
  std::int32_t sx = 0, sy = 0, n = 0;
  for (int j = 0; j < UnitLimit(); ++j) {
    if (gUnit[j].InPlay == 0 || gLoc[j].Owner == side || gLoc[j].X < 1 || gLoc[j].X > gMaxX - 1 ||
        gUnit[j].Status >= 5) {
      continue;
    }
    sx += gLoc[j].X;
    sy += gLoc[j].Y;
    ++n;
  }
  if (n == 0) return;
  // The mean position of the enemy units counted above, in whole hexes: columns 60, 64 and 71 give
  // 195 / 3 = 65. The test for n == 0 guards these divisions.
  const int ax = sx / n, ay = sy / n, half = gMaxX / 2;
  const int edge = gScenario.SideMapEdge[side];
  for (int j = 0; j < UnitLimit(); ++j) {
    UnitRec& u = gUnit[j];
    if (u.InPlay == 0 || u.Side != side || u.ReinforcementTurn != 0) continue;
    int x = 0, y = 0;
    // Draws a hex round the enemy's mean position, or at times an objective, until one passes the
    // tests below. Each draw is stored in the spotter at once, so after the loop its TargetX and
    // TargetY hold the accepted hex, which the mission further down copies.
    for (int attempt = 0;; ++attempt) {
      x = static_cast<int>(ax + 0.2 * gMaxX - Below(static_cast<int>(0.4 * gMaxX)));
      y = ay + 20 - Below(40);
      if (Below(99) < 33) {
        const int k = Below(21);
        x = gScenario.ObjectiveX[k];
        y = gScenario.ObjectiveY[k];
      }
      gUnit[spotter].TargetX = static_cast<std::uint8_t>(x);
      gUnit[spotter].TargetY = static_cast<std::uint8_t>(y);
      // The thousandth draw ends the planning for the whole side, not just for this unit; missions
      // already given stay.
      if (attempt >= 999) return;
      if (x < 18 || x > gMaxX - 18 || y < 12 || y > gMaxY - 12) continue;
      // Keeps the fire in the enemy's half. With gMaxX 100 and a mean column of 70, an objective
      // in column 40 is drawn again.
      if ((x < half && ax > half) || (x > half && ax < half)) continue;
      // A random terrain filter: the higher the GroundAt value of the hex, the likelier it is
      // kept.
      if (Below(10) > rules::GroundAt(x, y)) continue;
      break;
    }
    const int cls = u.UnitClass;
    const std::int16_t id = static_cast<std::int16_t>(j);
    const bool arm = HasAntiRadiationMissile(id);
    const bool strike = IsOneOf(cls, {44, 214, 215, 223});
    const bool bombard = IsOneOf(cls, {5, 10, 31, 44, 137, 151, 152, 155, 156, 200, 201, 202, 210,
                                       211, 214, 215, 223, 236, 255}) ||
                         arm;
    // Strike classes without an anti-radiation missile take part only when gBeach is set, and
    // minelet carriers avoid hexes near foreign objectives. A unit refused here leaves the spotter
    // unchanged for the next one.
    if (!bombard || (strike && gBeach == 0 && !arm) || gLoc[j].Owner != side || u.OffMap == 0 ||
        (HasMineletWeapon(id) && IsNearForeignObjective(static_cast<std::int16_t>(x),
                                                        static_cast<std::int16_t>(y), side)) ||
        u.Ammo[0][0] == 0 || u.Target == 1001 || u.Target == 1002) {
      continue;
    }
    u.Target = 1001;
    ChooseAirEntryExitZones(id);
    bool smoke = false;
    // A unit that fails one branch still gets its chance in the later ones; the last has no class
    // list and applies only when gBeach is 1. Target 1002 marks smoke, 1001 a bombardment.
    if (u.SmokeRounds > 0 && FromOne(3) > 1 &&
        IsOneOf(cls, {5, 31, 38, 133, 137, 151, 152, 200, 201, 202, 236, 255})) {
      smoke = true;
    } else if (FromOne(3) == 1 && IsOneOf(cls, {10, 155, 210, 211})) {
      smoke = true;
    } else if (gBeach == 1 && FromOne(10) > 1) {
      smoke = true;
    }
    UnitRec& sp = gUnit[spotter];
    if (smoke) {
      u.Target = 1002;
      int sx2 = 0;
      // Smoke goes near the middle of the map instead of onto the enemy. With gMaxX 100 and edge 0
      // the columns start at 45 when gBeach is set and at 40 otherwise; the other edge counts down
      // from 55 or 60.
      if (edge == 0) {
        sx2 = gBeach != 0 ? static_cast<int>(Below(static_cast<int>(0.06 * gMaxX)) + 0.45 * gMaxX)
                          : static_cast<int>(Below(static_cast<int>(0.12 * gMaxX)) + 0.4 * gMaxX);
      } else {
        sx2 = gBeach != 0 ? static_cast<int>(0.55 * gMaxX - Below(static_cast<int>(0.06 * gMaxX)))
                          : static_cast<int>(0.6 * gMaxX - Below(static_cast<int>(0.12 * gMaxX)));
      }
      int sy2 = 0;
      if (gBeach != 0) {
        const int lo = gDeployBandMin[side], hi = gDeployBandMax[side];
        // Spreads the smoke over the side's deployment band and about 8 rows beyond each end: a
        // band of 30 to 50 gives Below(28) + 22.
        sy2 = Below(hi + 8 - lo) + lo - 8;
      } else {
        sy2 = sp.TargetY + Below(6);
        sy2 -= Below(6);
      }
      sy2 = std::clamp(sy2, 8, static_cast<int>(gMaxY) - 9);
      sp.TargetX = static_cast<std::uint8_t>(sx2);
      sp.TargetY = static_cast<std::uint8_t>(sy2);
    }
    u.TargetX = sp.TargetX;
    u.TargetY = sp.TargetY;
    u.Spotter = static_cast<std::int16_t>(spotter);
    // Smoke draws of 0, 1 and 2 give counters of 6, 12 and 18; a bombardment starts at 0.
    u.MissionCounter = smoke ? static_cast<std::uint8_t>(6 * Below(3) + 6) : 0;
    // Moves on only after a mission has been given, so successive missions are shared out among
    // the HQs of the side.
    spotter = NextSpotter(&formation, side);
    if (spotter < 0) return;
  }
}

void PlanComputerMortarSmoke(std::int16_t side) {
  const int turn = gScenario.CurrentTurn;
  // Only the odd turns 1 to 9 get past this line.
  if (gScenario.ScenarioBattle != 0 || !IsComputerSide(side) || turn > 9 || turn % 2 == 0) return;
  // From turn 5 on, fire on an enemy near an objective takes precedence. Smoke follows only if no
  // battery could take that mission.
  if (turn >= 5 && BombardEnemiesNearObjectives(side)) return;
  for (int j = 0; j < UnitLimit(); ++j) {
    UnitRec& u = gUnit[j];
    const std::int16_t id = static_cast<std::int16_t>(j);
    if (u.InPlay == 0 || u.Side != side || u.ReinforcementTurn != 0 || !IsMortarClass(id)) continue;
    if (!(Below(99) > 50 && u.SmokeRounds > 0 && u.Target != 1001 && u.Target != 1002 &&
          u.Status <= 1 && OnMap(j))) {
      continue;
    }
    const int r1 = Below(9);
    const int r2 = Below(9);
    // Aims near the middle column, level with the mortar's own row: gMaxX 100 with draws of 3 and
    // 7 gives column 46. On a high draw the hex is replaced by one close to a random objective.
    int x = static_cast<int>(r1 + 0.5 * gMaxX - r2);
    const int r3 = Below(6);
    const int r4 = Below(6);
    int y = gLoc[j].Y + r3 - r4;
    if (Below(99) > 50) {
      const int k = Below(21);
      x = gScenario.ObjectiveX[k] + Below(6);
      x -= Below(6);
      y = gScenario.ObjectiveY[k] + Below(6);
      y -= Below(6);
    }
    u.TargetX = static_cast<std::uint8_t>(x);
    u.TargetY = static_cast<std::uint8_t>(y);
    u.Target = 1002;
    // The mortar is its own spotter, so the response delay is worked out for the unit against
    // itself.
    u.Spotter = id;
    u.MissionCounter = static_cast<std::uint8_t>(GetArtilleryResponseDelay(id, id, 0));
  }
}

bool IsEnemyNearValuableObjective(std::int16_t side, std::int16_t unit, std::int16_t range) {
  if (unit < 0 || unit >= kMaxUnits) return false;
  if (gUnit[unit].Side == side || gLoc[unit].Hidden == 1) return false;
  // Stays at 999 when no objective is worth 50 or more, which makes the answer false for the
  // ranges of 1 to 4 asked for below.
  int best = 999;
  for (int i = 0; i < 21; ++i) {
    if (gScenario.ObjectiveValue[i] < 50) continue;
    best = std::min(best, HexDistance(gLoc[unit].X, gLoc[unit].Y, gScenario.ObjectiveX[i],
                                      gScenario.ObjectiveY[i]));
  }
  return best <= range;
}

bool BombardEnemiesNearObjectives(std::int16_t side) {
  if (!IsComputerSide(side) || gScenario.CurrentTurn < 3) return false;
  int threat = -1;
  // The ring widens from 1 to 4 hexes, so an enemy 2 hexes from an objective is chosen before one
  // at 3. Within a ring the lowest unit number wins.
  for (int r = 1; r <= 4 && threat < 0; ++r) {
    for (int j = 0; j < UnitLimit(); ++j) {
      if (gUnit[j].InPlay != 0 && gUnit[j].Side != side &&
          IsEnemyNearValuableObjective(side, static_cast<std::int16_t>(j),
                                       static_cast<std::int16_t>(r))) {
        threat = j;
        break;
      }
    }
  }
  if (threat < 0) return false;
  const int tx = gLoc[threat].X, ty = gLoc[threat].Y;
  bool any = false;
  for (int j = 0; j < UnitLimit(); ++j) {
    UnitRec& u = gUnit[j];
    const std::int16_t id = static_cast<std::int16_t>(j);
    // All free mortars and guns on the map that have ammunition and reach the hex fire on this one
    // threat. Existing missions are left alone.
    if (u.InPlay == 0 || u.Side != side || u.ReinforcementTurn != 0 ||
        !(IsMortarClass(id) || IsGunArtilleryClass(id)) || u.Ammo[0][0] == 0 || u.Target == 1001 ||
        u.Target == 1002 || u.Status > 1 || u.OffMap != 0 || !OnMap(j) ||
        HexDistance(gLoc[j].X, gLoc[j].Y, tx, ty) > MaxRange(u)) {
      continue;
    }
    u.TargetX = static_cast<std::uint8_t>(tx);
    u.TargetY = static_cast<std::uint8_t>(ty);
    u.Target = 1001;
    u.Spotter = id;
    u.MissionCounter = static_cast<std::uint8_t>(GetArtilleryResponseDelay(id, id, 0));
    any = true;
  }
  return any;
}

void ShiftComputerBombardTargets(std::int16_t side) {
  if (!IsComputerSide(side)) return;
  const int mission = gScenario.SideMission[side & 1];
  for (int i = 0; i < UnitLimit(); ++i) {
    UnitRec& u = gUnit[i];
    if (u.InPlay == 0 || u.Side != side || u.Status > 1 || gLoc[i].Owner != side ||
        (u.Target != 1001 && u.Target != 1006)) {
      continue;
    }
    const std::int16_t id = static_cast<std::int16_t>(i);
    const bool arm = HasAntiRadiationMissile(id);
    // The negative start means "no candidate found": without an enemy worth shifting to, best
    // stays below 1 and only the cancel test further down can apply.
    int best = -99, friends = 0, foes = 0;
    const int tx = u.TargetX, ty = u.TargetY;
    int bx = tx, by = ty;
    for (int j = 0; j < UnitLimit(); ++j) {
      const UnitRec& o = gUnit[j];
      const LocRec& l = gLoc[j];
      if (o.InPlay == 0 || o.Status > 3 || l.Hidden != 0) continue;
      const int d = HexDistance(tx, ty, l.X, l.Y);
      // For an anti-radiation carrier the loop leaves friends at 0, so neither the shift nor the
      // cancel test can succeed and its mission stands.
      if (arm) {
        if (o.FireControl > 99) ++foes;
        continue;
      }
      if (d < 10 && l.Owner != side) {
        if (d < 4) ++foes;
        const int own = ScoreVehiclesNearUnit(id, static_cast<std::int16_t>(j), 1);
        int enemy = ScoreVehiclesNearUnit(id, static_cast<std::int16_t>(j), 0);
        if ((rules::HexFlagsAt(l.X, l.Y) & 0x3C0u) != 0 && mission >= 2) enemy *= 2;
        // Weighs what the fire would hit against the side's own vehicles there: enemy 6 and own 4
        // score 2, but 8 where the flagged hex doubles the enemy share for missions 2 and up.
        const int score = enemy - own;
        if (score > best && l.X > 1 && l.X < gMaxX - 2 && l.Y > 1 && l.Y < gMaxY - 2) {
          best = score;
          bx = l.X;
          by = l.Y;
        }
      }
      if (d < 4 && l.Owner == side && o.Men > o.Damage) ++friends;
    }
    // The added foes and the zeroed score hold these two classes on a hex with the 0x300 flags: no
    // shift is possible, and cancelling would take more than 20 friends nearby.
    if ((u.UnitClass == 44 || u.UnitClass == 223) && !arm &&
        (rules::HexFlagsAt(tx, ty) & 0x300u) != 0) {
      foes += 10;
      best = 0;
    }
    const int s = HexDistance(tx, ty, bx, by);
    if (best > 0 && !arm && s >= 1 && s <= 9) {
      // A better target 6 to 9 hexes away changes nothing, yet it also prevents the cancel test. A
      // shift of 5 hexes adds 5 / 2 = 2 to the counter, a shift of 1 adds nothing.
      if (s <= 5 && u.MissionCounter <= 4) {
        u.TargetX = static_cast<std::uint8_t>(bx);
        u.TargetY = static_cast<std::uint8_t>(by);
        u.MissionCounter = rules::SaturatingAdd(u.MissionCounter, s / 2);
      }
    } else if (friends > 2 * foes && u.MissionCounter < 6) {
      u.Target = -1;
      u.ShotsUsed = 0;
      u.RangingShots = 0;
      u.HasFired = 0;
      for (int k = 0; k < 4; ++k) u.ShotsFired[k] = 0;
    }
  }
}

std::int16_t ChooseUnitMoveGoal(std::int16_t unit) {
  if (unit < 0 || unit >= kMaxUnits) return kGoalNone;
  UnitRec& u = gUnit[unit];
  const int side = gLoc[unit].Owner;
  const int x0 = gLoc[unit].X, y0 = gLoc[unit].Y;
  // One sentinel serves both: without a suitable objective the result is already kGoalNone, and
  // 222 counts as far away in the distance tests below.
  int nearest = kGoalNone, dmin = kGoalNone;
  for (int i = 0; i < 21; ++i) {
    if (gScenario.ObjectiveOwner[i] == side || gScenario.ObjectiveValue[i] <= 1) continue;
    const int d = HexDistance(x0, y0, gScenario.ObjectiveX[i], gScenario.ObjectiveY[i]);
    if (d < dmin) {
      dmin = d;
      nearest = i;
    }
  }
  const std::int16_t result = static_cast<std::int16_t>(nearest);
  const int turn = gScenario.CurrentTurn;
  const int cls = u.UnitClass;
  // A stored advance is followed only while the unit is neither close to an objective or enemy nor
  // past its column, and its turn has not come. Each of these ends the plan for good by clearing
  // it.
  if (u.AdvanceX != 0 && u.AdvanceY != 0 && u.AdvanceTurn != 0 && gScenario.ScenarioBattle == 0) {
    const int lim = Below(12) + 6;
    const int n = FindNearestVisibleEnemy(unit, nullptr);
    if (IsFastListA(cls) && (dmin < lim || turn > gScenario.BattleLength / 4)) {
      ClearAdvance(u);
      return result;
    }
    if (dmin <= 6 || n < 11) {
      ClearAdvance(u);
      return result;
    }
    // Progress is judged by column alone, in the direction of the side's advance: with edge 0 and
    // AdvanceX 87, a unit in column 90 has arrived.
    const bool ahead = gScenario.SideMapEdge[side & 1] == 0 ? (x0 < u.AdvanceX && x0 < 96)
                                                            : (x0 > u.AdvanceX && x0 > 5);
    if (!ahead) {
      ClearAdvance(u);
      return result;
    }
    // Without an objective to head for, the distance to it counts as far.
    const int d2 = nearest < 21 ? HexDistance(x0, y0, gScenario.ObjectiveX[nearest],
                                              gScenario.ObjectiveY[nearest])
                                : 999;
    // An objective within 20 hexes lets the unit fall through to the ordinary rules below with its
    // plan still stored.
    if (u.AdvanceTurn > turn && d2 > 20) return kGoalNone;
    if (u.AdvanceTurn <= turn) {
      ClearAdvance(u);
      return result;
    }
  }
  // These classes roam: each call moves their stored destination a little and keeps the result.
  // The clamps turn even a cleared destination into a usable hex.
  if (IsOneOf(cls, {203, 204, 221, 222})) {
    int ax = u.AdvanceX + Below(4);
    ax -= Below(4);
    u.AdvanceX = static_cast<std::uint8_t>(std::clamp(ax, 2, 98));
    int ay = u.AdvanceY + Below(4);
    ay -= Below(4);
    u.AdvanceY = static_cast<std::uint8_t>(std::clamp(ay, 6, static_cast<int>(gMaxY) - 7));
    return kGoalAdvance;
  }
  if (gScenario.ScenarioBattle == 1 || gScenario.SideMission[side & 1] >= 2) return result;
  if (u.IsAircraft != 0 && Below(2) + 1 > turn) return kGoalNone;
  // After a random turn between 6 and 9 the unit simply goes for the nearest objective; before
  // that, the distance limits below may hold it back.
  if (Below(4) + 6 <= turn) return result;
  const int m = FindNearestVisibleEnemy(unit, nullptr);
  // With the nearest objective 15 hexes away, a class of list B with m = 14 sets out, while other
  // units get kGoalNone.
  if (IsFastListB(cls) && m > 10) {
    if (dmin > 21) return kGoalNone;
  } else if (dmin > 12) {
    return kGoalNone;
  }
  return result;
}
