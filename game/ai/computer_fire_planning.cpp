// Fire missions, bombardments of enemy concentrations and air strikes planned by the computer.
#include <algorithm>
#include <cstdint>

#include "game/ai/ai_helpers.hpp"
#include "game/ai/computer_artillery.hpp"
#include "game/ai/computer_deployment.hpp"
#include "game/ai/computer_fire.hpp"
#include "game/data/globals.hpp"
#include "game/data/oob_columns.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/rules/air_approach_edges.hpp"
#include "game/rules/air_mission_lists.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/shell/main_menu.hpp"

namespace {

using rules::Below;
using rules::FromOne;
using rules::IsOneOf;

bool StandsOnMap(int unit) {
  return ai::IsUnit(unit) && ai::OnMap(unit);
}

// Turns a formation number outside the table into -1. The HQ read from the record is not checked
// here, so callers test its range before they index gUnit with it.
int FormationHqOf(int formation) {
  if (formation < 0 || formation >= kMaxForms) return -1;
  return gForm[formation].FirstHq;
}

// The initial HQ of the next formation after `from` (wrapping) in use on the side whose HQ stands
// on the map; -1 after 1000 formations without one.
int NextSpotterFormation(int from, int side) {
  // Returns the formation, not its HQ, so the caller can continue the rotation from it. The
  // formation passed in is tested only after the search has wrapped round.
  int f = from;
  for (int step = 0; step < 1000; ++step) {
    f = f >= kMaxForms - 1 ? 0 : f + 1;
    const FormRec& r = gForm[f];
    if (r.FormationInUse != 0 && r.FormationSide == side && StandsOnMap(r.FirstHq)) return f;
  }
  return -1;
}

}  // namespace

// Only mission 0 before turn 10 gets through the tests. One hex near the middle of the map is then
// drawn and used for smoke, or pushed further toward the enemy for a bombardment; some draws plan
// nothing.
void PlanComputerFireMission(std::int16_t unit) {
  if (unit < 0 || unit >= kMaxUnits) return;
  const int s = gUnit[unit].Side & 1;
  // An unset band falls back to nearly the full height of the map.
  int low = gDeployBandMin[s] != 0 ? gDeployBandMin[s] : 5;
  int high = gDeployBandMax[s] != 0 ? gDeployBandMax[s] : gMaxY - 5;
  if (FromOne(2) == 1 && gScenario.SideNation[s] == 44 && gBeach == 0) return;
  if (gScenario.ScenarioBattle != 0) return;
  const int mission = gScenario.SideMission[s];
  if (mission == 2 || mission == 3) return;
  const int turn = gScenario.CurrentTurn;
  if (mission != 0 || turn >= 10) return;
  const bool early = turn < 5;
  const bool edge = gScenario.SideMapEdge[s] != 0;
  // The draw begins 12 rows before the band: 30 to 50 gives Below(32) + 18. The clamp then holds
  // the row on the map.
  int y = Below(high - low + 12) + low - 12;
  y = std::clamp(y, 5, static_cast<int>(gMaxY) - 5);
  const int k = gMaxX < 40 ? 2 : 4;
  const int r = Below(k);
  // The line moves toward the enemy as turns pass. With gMaxX 100, turn 3 and r = 2, both edges
  // happen to give column 50: 55 - 5 and 2 + 45 + 3.
  int x = edge ? static_cast<int>(0.55 * gMaxX - (r + turn))
               : static_cast<int>(r + 0.45 * gMaxX + turn);
  if (FromOne(10) >= 5) {
    if (!early) x = std::clamp(x, 1, static_cast<int>(gMaxX) - 2);
    AssignSmokeMission(unit, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    return;
  }
  if (FromOne(10) <= (early ? 6 : 7)) return;
  const int k2 = early ? (gMaxX < 40 ? 2 : 4) : (gMaxX < 40 ? 3 : 6);
  // Carries the bombardment beyond the smoke line. On turn 3 with k2 = 4, a draw of 1 gives 8; a
  // further 2 when gBeach is 0 makes 10, so column 50 becomes 60, or 40 from the other edge.
  int shift = k2 + turn + Below(k2);
  if (gBeach == 0) shift += FromOne(k2);
  x += edge ? -shift : shift;
  x = std::clamp(x, early ? 2 : 1, static_cast<int>(gMaxX) - 2);
  AssignBombardMission(unit, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}

void BombardEnemyConcentration(std::int16_t /*ignored*/, std::int16_t side) {
  if (gScenario.ScenarioBattle != 0 || side < 0 || side > 1) return;
  if (side != gComputerSide && gComputerSide != 3) return;
  // Half the width of the scatter round a target column; the lower bound keeps the ranges of the
  // draws below above zero on small maps.
  const int c = std::clamp(rules::Scale(gMaxX, 20, 100), 2, 10);
  int formation = side * 20 + 1;
  int spotter = FormationHqOf(formation);
  // 32-bit sums: many units on a large map overflow 16 bits.
  std::int32_t sx = 0, sy = 0, n = 0;
  for (int j = 0; j < gUnitCount && j < kMaxUnits; ++j) {
    const LocRec& l = gLoc[j];
    if (gUnit[j].InPlay == 0 || l.Owner == side || l.X <= 0 || l.X >= gMaxX ||
        gUnit[j].Status >= 5) {
      continue;
    }
    sx += l.X;
    sy += l.Y;
    ++n;
  }
  if (n == 0) return;
  const int ax = sx / n, ay = sy / n;
  const bool edge = gScenario.SideMapEdge[side] != 0;
  for (int u = 0; u < gUnitCount && u < kMaxUnits; ++u) {
    UnitRec& ur = gUnit[u];
    if (ur.InPlay == 0 || ur.Side != side || ur.ReinforcementTurn != 0) continue;
    int x = 0, y = 0;
    for (int draws = 0;; ++draws) {
      // Running out of draws ends the planning for all remaining units of the side.
      if (draws >= 1000) return;
      // One case aims round the enemy's mean position, the other at a column deep on the enemy's
      // side in any row. With gMaxX 100, c = 10 and no edge flag, draws of 4 and 7 give 80 + 4 - 7
      // = 77.
      if (FromOne(3) == 1) {
        x = c + ax - Below(2 * c);
        y = ay - Below(20) + 10;
      } else {
        x = static_cast<int>(Below(c) + gMaxX * (edge ? 0.2 : 0.8)) - Below(c);
        y = Below(gMaxY - 20) + 10;
      }
      if (FromOne(4) != 1) {
        const int road = PickRandomRoadHexInRow(x);
        if (road >= 0) y = road;
      }
      // Keeps negative draws from wrapping in the spotter's byte fields. A value moved to one of
      // these limits still fails the stricter test below and is drawn again.
      x = std::clamp(x, 2, static_cast<int>(gMaxX) - 2);
      y = std::clamp(y, 4, static_cast<int>(gMaxY) - 6);
      if (spotter >= 0 && spotter < kMaxUnits) {
        gUnit[spotter].TargetX = static_cast<std::uint8_t>(x);
        gUnit[spotter].TargetY = static_cast<std::uint8_t>(y);
      }
      if (!(x < 3 || x > gMaxX - 3 || y < 8 || y > gMaxY - 8)) break;
    }
    const int cls = ur.UnitClass;
    if ((cls == 44 || cls == 223) && Below(99) > 25) continue;
    if (!IsOneOf(cls, {5, 10, 21, 31, 44, 130, 133, 152, 155, 156, 223}) || gLoc[u].Owner != side ||
        ur.OffMap == 0 || ur.Ammo[0][0] == 0 || ur.Target == 1001 || ur.Target == 1002) {
      continue;
    }
    ur.Target = 1001;
    ChooseAirEntryExitZones(static_cast<std::int16_t>(u));
    ur.TargetX = static_cast<std::uint8_t>(x);
    ur.TargetY = static_cast<std::uint8_t>(y);
    ur.Spotter = static_cast<std::int16_t>(spotter);
    ur.MissionCounter = 0;
    // The spotter changes only after a mission, so refused units do not use one up. Without
    // another HQ on the map the planning stops.
    formation = NextSpotterFormation(formation, side);
    if (formation < 0) return;
    spotter = FormationHqOf(formation);
  }
}

void PlanComputerAirStrikes(std::int16_t side) {
  if (gScenario.ScenarioBattle != 0 || side < 0 || side > 1) return;
  if (side != gComputerSide && gComputerSide != 3) return;
  // One roll for the whole side sets the percentage for class 44: usually 0, otherwise 45 or 75.
  // Each such aircraft then draws against it, while the listed classes fly regardless.
  int b = 0;
  if (Below(99) >= 81) b = Below(99) < 76 ? 45 : 75;
  // Shared by the whole side, so that its aircraft arrive close together.
  const int d = Below(3);
  const int aim_x = gScenario.SideMapEdge[side] == 0 ? rules::Scale(gMaxX, 85, 100)
                                                     : rules::Scale(gMaxX, 15, 100);
  const int aim_y = gMaxY / 2;
  const int g = std::clamp(rules::Scale(gMaxX, 20, 100), 2, 10);
  for (int u = 0; u < gUnitCount && u < kMaxUnits; ++u) {
    UnitRec& ur = gUnit[u];
    if (ur.InPlay == 0 || ur.Side != side) continue;
    const int cls = ur.UnitClass;
    const bool listed = IsOneOf(cls, {47, 50, 60, 61, 62, 214, 215, 253});
    if (!listed && !(cls == 44 && b != 0 && Below(100) < b)) continue;
    ur.Target = 1001;
    ChooseAirEntryExitZones(static_cast<std::int16_t>(u));
    ur.TargetX = static_cast<std::uint8_t>(aim_x + g - Below(2 * g));
    ur.TargetY = static_cast<std::uint8_t>(aim_y - Below(20) + 10);
    ur.Spotter = 0;
    // With d = 1, class 214 gets a delay of 2, class 44 gets 2 or 3 by its own draw, and the other
    // listed classes get 3.
    int delay = d + 1;
    if (cls == 44) {
      delay = d + Below(2) + 1;
    } else if (cls != 214) {
      delay = d + 2;
    }
    ur.MissionCounter = static_cast<std::uint8_t>(delay);
  }
}

std::uint8_t GetFormationOobKind(std::int16_t formation) {
  if (formation < 0 || formation >= kMaxForms) return 1;
  // The OOB formation number is the word at +16 of the record.
  const int number = gForm[formation].HigherHq;
  // Answers 1 before the column is read, so only positive numbers reach the OOB table.
  if (number <= 0) return 1;
  return static_cast<std::uint8_t>(oob_column::FormType(number));
}
