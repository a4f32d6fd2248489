// The movement decision of one unit under computer control, and the enemy searches it uses.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "game/ai/ai_helpers.hpp"
#include "game/ai/computer_artillery.hpp"
#include "game/ai/computer_reactions.hpp"
#include "game/ai/unit_moves.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/hex_moves.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/undo_move.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/hex_movement_cost.hpp"
#include "game/rules/hex_path.hpp"
#include "game/rules/movement_step.hpp"
#include "game/rules/op_fire_filter.hpp"
#include "game/rules/penetration.hpp"
#include "game/rules/reaction_fire.hpp"
#include "game/rules/shots_left.hpp"
#include "game/rules/sight_detail.hpp"
#include "game/rules/spotting.hpp"
#include "game/rules/suppression.hpp"
#include "game/rules/turn_flow.hpp"
#include "game/rules/unit_selection.hpp"
#include "game/rules/weapon_choice.hpp"

// Decides what one computer-controlled unit does with its move and carries it out. DecideUnitMove
// runs ordered stages that may hold the unit through AiActed, fire, or set a goal hex; the first
// goal found stands, and a path search turns it into a step. The enemy ranges and counts it weighs
// come from one scan, FindEnemies, whose wrappers also reset or set gNearestEnemy. Other routines
// pair carriers with foot units, find landing craft and fly helicopters, linking units by their
// numbers in the unit table.
std::int16_t gNearestEnemy = -1;

namespace {

using ai::Kind;
using ai::Mobility;
using rules::Below;
using rules::FromOne;
using rules::IsOneOf;

// A unit with this OobType gets only one goal from the goal stages meant for crews: the abandoned
// vehicle named in its CrewLink.
constexpr int kCrewType = 249;

bool IsWater(int x, int y) {
  return (rules::HexFlagsAt(x, y) & hex_flag::kWater) != 0;
}

bool HasObstacle(int x, int y) {
  // Callers pass neighbouring hexes that may lie off the map, so the bounds are tested before the
  // arrays are read.
  if (x < 0 || x >= kMapWidthMax || y < 0 || y >= kMapHeightMax) return false;
  return gMineDetect[x][y] == 1 || gWire[x][y] == 1 || gDragon[x][y] == 1;
}

// Turns the unit's hull (and its turret unless it is infantry) toward the hex.
void TurnToward(std::int16_t unit, int tx, int ty) {
  UnitRec& u = gUnit[unit];
  LocRec& l = gLoc[unit];
  const int dir = GetDirectionToHex(l.X, l.Y, tx, ty);
  const int bearing = BearingDegrees(l.X, l.Y, tx, ty);
  l.Heading = static_cast<std::int16_t>(dir);
  u.Facing = static_cast<std::int16_t>(bearing);
  if (Kind(u) != 4) {
    l.Overlay = static_cast<std::int16_t>(dir);
    u.TurretFacing = static_cast<std::int16_t>(bearing);
  }
}

// Fixes the arguments the loops here share. The loops go on while the result is nonzero, so they
// end at the first refused step.
std::uint8_t Step(int gx, int gy, std::int16_t unit, int urgency, int drop) {
  return MoveUnitStep(static_cast<std::int16_t>(gx), static_cast<std::int16_t>(gy), unit,
                      static_cast<std::int16_t>(urgency), 1, static_cast<std::uint8_t>(drop), 0);
}

// The formation's HQ, or -1.
int FormationHqOf(const UnitRec& u) {
  if (u.FormationIndex < 0 || u.FormationIndex >= kMaxForms) return -1;
  const int hq = gForm[u.FormationIndex].FormationHq;
  // An HQ number that is not a valid unit also gives -1, so a caller may index the unit table with
  // a result of 0 or more.
  return ai::IsUnit(hq) ? hq : -1;
}

bool WayPointSet(const WayPoint& p) {
  // Both 0 and the -1 pair that AdvanceFormationWaypoint writes at the end of the queue read as
  // unset.
  return p.X > 0 && p.Y > 0;
}

// What one pass over the units finds for a unit: the range to the nearest enemy of its map
// object's owner (demolition charges left out), the same among the enemies on view with the
// first of them at that range, and the enemies the unit sees with the first nearest of them.
struct EnemyFinds {
  // With 999 for nothing found, tests such as nearest > 15 need no special case.
  int nearest = 999;
  int nearest_visible = 999;
  std::int16_t visible_enemy = -1;
  int spotted = 0;
  std::int16_t spotted_enemy = -1;
};

// The hex distance is never below the difference of rows nor below the difference of columns: an
// enemy that far away cannot be nearer than `best`.
bool CannotBeat(const LocRec& here, const LocRec& there, int best) {
  // With best at 6, an enemy 6 rows away is skipped without working out its range. At most it
  // could tie, and a tie keeps the enemy found first.
  return std::abs(there.Y - here.Y) >= best || std::abs(there.X - here.X) >= best;
}

// The pass behind NearestEnemy and CountSpottedEnemies; kAny, kVisible and kSeen choose the
// parts worked out (each combination the callers use gets a loop of its own).
template <bool kAny, bool kVisible, bool kSeen>
EnemyFinds FindEnemies(std::int16_t unit) {
  EnemyFinds finds;
  // The side comes from the map object, not from the unit record, and must be 0 or 1 for 1 - owner
  // to name the other side.
  const int owner = gLoc[unit].Owner;
  const int other = 1 - owner;
  const LocRec& here = sight_detail::RangePlace(unit);
  // The sight table is flat, with kMaxUnits bytes for each viewer; this points at the viewer's own
  // row, indexed by the unit seen.
  const std::uint8_t* sees = &gLosList[static_cast<std::size_t>(unit) * kMaxUnits];
  int best_seen = 0x7FFF;
  const int units = ai::UnitLimit();
  for (int e = 0; e < units; ++e) {
    const UnitRec& eu = gUnit[e];
    bool counted = false;
    if constexpr (kSeen) {
      counted = sees[e] != 0 && eu.OffMap == 0 && eu.Status < 4 && eu.Side != owner;
    }
    // The test is stricter than the one for counted: it wants the unit in play and Status below 2,
    // where counted accepts Status up to 3. The spotted count can therefore be above zero while
    // nearest is still 999.
    const bool enemy = (kAny || kVisible) && eu.Side == other && eu.InPlay != 0 &&
                       eu.OffMapUnit == 0 && eu.Status < 2;
    // Units that match neither test leave before their place is looked up, which spares that work
    // for most of the table when few enemies are about.
    if (!counted && !enemy) continue;
    const LocRec& there = sight_detail::RangePlace(e);
    if (counted) {
      ++finds.spotted;
      if (!CannotBeat(here, there, best_seen)) {
        const int r = sight_detail::RangeBetweenPlaces(here, there);
        if (r < best_seen) {
          best_seen = r;
          finds.spotted_enemy = static_cast<std::int16_t>(e);
        }
      }
    }
    if (!enemy) continue;
    if (kAny && eu.UnitClass != 134 && !CannotBeat(here, there, finds.nearest)) {
      finds.nearest = std::min<int>(finds.nearest, sight_detail::RangeBetweenPlaces(here, there));
    }
    // Class 134 is not left out here as it is for nearest, so nearest_visible can be the smaller
    // of the two.
    if (kVisible && gLoc[e].Hidden == 0 && !CannotBeat(here, there, finds.nearest_visible)) {
      const int r = sight_detail::RangeBetweenPlaces(here, there);
      if (r < finds.nearest_visible) {
        finds.nearest_visible = r;
        finds.visible_enemy = static_cast<std::int16_t>(e);
      }
    }
  }
  return finds;
}

// The search of the two enemy range routines: the nearest enemy of the unit's map-object owner.
std::int16_t NearestEnemy(std::int16_t unit, bool visible_only, std::int16_t* enemy) {
  // Both outputs are cleared before the unit is checked, so a bad unit number cannot leave an
  // older find behind.
  gNearestEnemy = -1;
  if (enemy != nullptr) *enemy = -1;
  if (!ai::IsUnit(unit)) return 999;
  if (!visible_only)
    return static_cast<std::int16_t>(FindEnemies<true, false, false>(unit).nearest);
  const EnemyFinds finds = FindEnemies<false, true, false>(unit);
  if (enemy != nullptr) *enemy = finds.visible_enemy;
  return static_cast<std::int16_t>(finds.nearest_visible);
}

// The walk along the path toward the formation's way-point; true when any step moved.
bool FollowWayPoint(std::int16_t unit, int wx, int wy) {
  UnitRec& u = gUnit[unit];
  // A unit that has used up its allowance with free hexes all round is refused the first step
  // toward any hex, the point itself as well as the path's first hex: the path is not looked for.
  if (u.AiActed == 0 && (gLoc[unit].X != wx || gLoc[unit].Y != wy) && IsStepAllowanceUsedUp(unit)) {
    gMoveInterrupted = 0;
    Step(wx, wy, unit, 1, 0);
    return false;
  }
  // The path is stored backwards: gPath[n - 1] is the next hex and lower entries lie nearer the
  // way-point. That is why n counts down as the unit walks.
  std::int16_t n =
      FindHexPathWithBudget(unit, 32000, gLoc[unit].X, gLoc[unit].Y, static_cast<std::int16_t>(wx),
                            static_cast<std::int16_t>(wy));
  if (n == 0) return false;
  gMoveInterrupted = 0;
  int moved = 0;
  bool r = false;
  int dist = 0;
  do {
    // Without a path (or once its entries are used up) the step heads straight for the point.
    if (n < 1) {
      r = Step(wx, wy, unit, 1, 0) != 0;
    } else if (gScenario.CurrentTurn % 2 == 0 || n < 2) {
      r = Step(gPath[n - 1].x, gPath[n - 1].y, unit, 1, 0) != 0;
    } else {
      // On odd turns the unit aims two hexes along the path with urgency 2. With n at 5 it heads
      // for gPath[3], on an even turn for gPath[4].
      r = Step(gPath[n - 2].x, gPath[n - 2].y, unit, 2, 0) != 0;
    }
    if (n > 0) --n;
    // The walk ends one hex short of the point, or after a single step for classes 41, 42 and 48.
    dist = HexDistance(gLoc[unit].X, gLoc[unit].Y, wx, wy);
    if (r) ++moved;
    // An interrupted step has already been counted as moved, so the result is still true, but no
    // further step follows.
    if (gMoveInterrupted == 1) r = false;
  } while (r && dist > 1 && !IsOneOf(u.UnitClass, {41, 42, 48}));
  if (moved > 0) {
    ResetOpFireFilter(unit);
    return true;
  }
  return false;
}

}  // namespace

// Changes gNearestEnemy only when something is seen; otherwise the value from an earlier search
// stays.
std::int16_t CountSpottedEnemies(std::int16_t unit) {
  if (!ai::IsUnit(unit)) return 0;
  const EnemyFinds finds = FindEnemies<false, false, true>(unit);
  if (finds.spotted_enemy >= 0) gNearestEnemy = finds.spotted_enemy;
  return static_cast<std::int16_t>(finds.spotted);
}

// Gives in one pass what the separate range and count routines would each need a pass for. Without
// `visible` the visible range is not worked out and is reported as 999. With it gNearestEnemy is
// left at -1.
EnemySurvey SurveyEnemies(std::int16_t unit, bool visible) {
  gNearestEnemy = -1;
  if (!ai::IsUnit(unit)) return EnemySurvey{};
  const EnemyFinds finds =
      visible ? FindEnemies<true, true, true>(unit) : FindEnemies<true, false, true>(unit);
  // The range searches leave gNearestEnemy at -1, the count at its nearest enemy.
  if (!visible && finds.spotted_enemy >= 0) gNearestEnemy = finds.spotted_enemy;
  return EnemySurvey{static_cast<std::int16_t>(finds.nearest),
                     static_cast<std::int16_t>(finds.spotted),
                     static_cast<std::int16_t>(visible ? finds.nearest_visible : 999)};
}

std::int16_t GetNearestEnemyRange(std::int16_t unit) {
  return NearestEnemy(unit, false, nullptr);
}

std::int16_t FindNearestVisibleEnemy(std::int16_t unit, std::int16_t* enemy) {
  return NearestEnemy(unit, true, enemy);
}

// Only classes 53 and 204 qualify, and only with a weapon whose WarheadSize is above 1 and which
// has a listed class or HeKill above 12. DecideUnitMove sends an empty helicopter that fails this
// back toward its own edge.
bool IsArmedHelicopter(std::int16_t unit) {
  if (!ai::IsUnit(unit)) return false;
  const UnitRec& u = gUnit[unit];
  if (u.UnitClass != 53 && u.UnitClass != 204) return false;
  for (int s = 0; s < 4; ++s) {
    const WeaponCacheRec* w = rules::SlotWeapon(u, s);
    if (w == nullptr || w->WarheadSize <= 1) continue;
    if (IsOneOf(w->WeaponClass, {13, 20, 21, 27}) || w->HeKill > 12) return true;
  }
  return false;
}

// Checks the unit's own row between its column and that of its objective. True lets DecideUnitMove
// skip the path search and head straight for the goal, so a doubtful case answers false.
bool IsStraightRunClear(std::int16_t unit) {
  if (!ai::IsUnit(unit)) return false;
  const UnitRec& u = gUnit[unit];
  const int mob = Mobility(u);
  if (mob == 4 || mob == 5) return true;
  if (mob == 3 && gWideRiver != 0) return false;
  const std::int16_t g = ChooseUnitMoveGoal(unit);
  if (g > 98) return false;
  const int x = gLoc[unit].X, y = gLoc[unit].Y;
  const int lo = std::min<int>(x, gScenario.ObjectiveX[g]);
  const int hi = std::max<int>(x, gScenario.ObjectiveX[g]);
  // An objective fewer than 5 columns away is left to the path search.
  if (hi - lo < 5) return false;
  int k = 1;
  const DemolitionChargeScope charges;  // the prices of the row change no unit record
  for (int c = lo; c < hi; ++c) {
    // The accepted price rises along the scan: 4 for the first column, then 5, 6 and 7, and 8 from
    // the fifth onward.
    if (GetHexMoveCost(c, y, unit, 1) > k + 3) return false;
    if (k < 5) ++k;
  }
  return true;
}

// Returns the craft to head for. The result is 0 both when there is none and when the unit has
// just been loaded, so the caller checks CarriedBy to tell the two apart.
std::int16_t FindLandingCraft(std::int16_t unit) {
  if (!ai::IsUnit(unit)) return 0;
  UnitRec& u = gUnit[unit];
  const int link = u.LandingCraftLink;
  if (link != 0) {
    const UnitRec& c = gUnit[link];
    // The remembered craft is given up once it is no longer class 41, is in poor Status, cannot
    // move or has a passenger.
    if (c.UnitClass != 41 || c.Status > 1 || (c.Speed == 0 && c.SwimSpeed == 0) ||
        c.FirstPassenger >= 0) {
      u.LandingCraftLink = 0;
    }
  }
  int best = 999, chosen = 0;
  for (int c = 0; c < ai::UnitLimit(); ++c) {
    UnitRec& cu = gUnit[c];
    if (c == unit || cu.Side != u.Side || cu.InPlay == 0 || cu.Status >= 3) continue;
    if (!(cu.UnitClass == 41 || (cu.UnitClass == 48 && cu.CarriedBoat == 1))) continue;
    int r = GetRangeBetweenUnits(unit, static_cast<std::int16_t>(c));
    // The remembered craft counts as at most 2 away, which makes the unit stick to it. Since
    // boarding needs a range below 2, the bonus alone never loads anyone.
    if (c == u.LandingCraftLink) r = std::min(r, 2);
    if (cu.UnitClass == 48) r += 25;
    if (cu.FirstPassenger < 0 && r < 2) {
      if (LoadUnitOnto(c, unit) >= 0) u.CarriedBoat = 2;
      return 0;
    }
    // For a craft, LandingCraftLink counts the units that have picked it. One at range 6 with 3
    // takers scores 9 and loses to an unclaimed one at range 8.
    const int score = r + cu.LandingCraftLink;
    if (score < best) {
      best = score;
      chosen = c;
    }
  }
  // The link is one byte: a landing craft numbered above 255 is used but not remembered.
  if (chosen != 0 && chosen != u.LandingCraftLink && chosen <= 255) {
    gUnit[chosen].LandingCraftLink = rules::SaturatingAdd(gUnit[chosen].LandingCraftLink, 1);
    u.LandingCraftLink = static_cast<std::uint8_t>(chosen);
  }
  return static_cast<std::int16_t>(chosen);
}

// With passengers aboard it flies near the side's objective and unloads; empty, it flies to a
// random row by its own edge. A side objective not yet set is chosen here first.
void MoveAirAssault(std::int16_t unit) {
  if (!ai::IsUnit(unit)) return;
  UnitRec& u = gUnit[unit];
  const int side = u.Side & 1;
  const int edge = gScenario.SideMapEdge[side];
  if (gAiObjectiveX[side] < 1 || gAiObjectiveY[side] < 1)
    ChooseSideObjective(static_cast<std::int16_t>(side));
  int gx = 0, gy = 0;
  if (u.FirstPassenger < 0) {
    gx = edge == 0 ? 5 : gMaxX - 5;
    gy = Below(gMaxY - 10) + 5;
  } else {
    // Draws hexes up to 5 columns and rows from the objective until one has none of the flags in
    // 0x83C. After 50 failures the last draw is used as it is.
    for (int tries = 0; tries < 50; ++tries) {
      gx = gAiObjectiveX[side] + Below(6);
      gx -= Below(6);
      gx = std::clamp(gx, 5, static_cast<int>(gMaxX) - 5);
      gy = gAiObjectiveY[side] + Below(6);
      gy -= Below(6);
      gy = std::clamp(gy, 5, static_cast<int>(gMaxY) - 5);
      if ((rules::HexFlagsAt(gx, gy) & 0x83Cu) == 0) break;
    }
  }
  for (int guard = 0; guard < 200 && Step(gx, gy, unit, 1, 1) != 0; ++guard) {
  }
  // The flight may stop early, so passengers are unloaded only within 2 hexes of the chosen spot.
  if (u.FirstPassenger >= 0 && HexDistance(gLoc[unit].X, gLoc[unit].Y, gx, gy) <= 2) {
    const int r = UnloadPassengers(unit, true, 0, 0, 0);
    if (r != -3 && u.FirstPassenger < 0) {
      if (u.Damage == 0 && !IsArmedHelicopter(unit)) u.Damage = 1;
      TakeEvasiveAction(unit);
    }
  }
}

// Takes up to three steps toward its enemy target, or toward its objective when it has none.
// AiActed is set even if the first step is refused, so a second call does nothing.
void RushTowardTarget(std::int16_t unit) {
  if (!ai::IsUnit(unit)) return;
  UnitRec& u = gUnit[unit];
  if (u.Status != 0 || u.AiActed == 1) return;
  const std::int16_t g = ChooseUnitMoveGoal(unit);
  int gx = 0, gy = 0;
  if (u.Target >= 0 && u.Target < kMaxUnits && gUnit[u.Target].Side != u.Side) {
    gx = gLoc[u.Target].X;
    gy = gLoc[u.Target].Y;
  } else if (g > 98) {
    return;
  } else {
    gx = gScenario.ObjectiveX[g];
    gy = gScenario.ObjectiveY[g];
  }
  for (int i = 0; i < 3; ++i) {
    if (MoveUnitStep(static_cast<std::int16_t>(gx), static_cast<std::int16_t>(gy), unit, 1, 1, 1,
                     0) == 0) {
      break;
    }
  }
  u.AiActed = 1;
}

// Links foot units and carriers in pairs, each holding the other's number in TransportPartner. It
// works only for a computer side with mission 0 or 1, and other units of the side lose their link.
void AssignTransportPartners(std::int16_t side) {
  if (side < 0 || side > 1 || !ai::IsComputerSide(side)) return;
  const int mission = gScenario.SideMission[side];
  if (mission > 1) return;
  auto kind_of = [](const UnitRec& v) {
    const int k = Kind(v);
    // The value 99 matches neither wanted kind, so such a unit can neither search for a partner
    // nor be picked as one.
    if ((gWideRiver != 0 && k == 2 && v.CarriedBoat == 0) || Mobility(v) == 7) return 99;
    return k;
  };
  auto motorcycle = [](const UnitRec& v) { return IsOneOf(v.UnitClass, {49, 187, 188}); };
  for (int i = 0; i < ai::UnitLimit(); ++i) {
    UnitRec& u = gUnit[i];
    if (u.Side != side || u.InPlay == 0) continue;
    const bool foot = Mobility(u) == 0;
    const int wanted = foot ? 2 : 4;
    // The limits mirror each other: the unit on foot needs Status below 1 and its partner below 2,
    // whichever of them does the searching.
    const int own_limit = foot ? 1 : 2;
    const int partner_limit = foot ? 2 : 1;
    const int k = kind_of(u);
    if ((k == 2 || k == 4) && !motorcycle(u) && u.Status < own_limit && u.FirstPassenger < 0 &&
        !IsOneOf(u.UnitClass, {21, 22, 38, 128, 130, 133, 137, 181, 245})) {
      const int p = u.TransportPartner;
      // A partner that is still fit is kept, so repeated calls do not reshuffle the pairs as the
      // units move about.
      const bool keep = ai::IsUnit(p) && gUnit[p].Status < partner_limit && gUnit[p].Speed != 0;
      if (!keep) {
        u.TransportPartner = -1;
        int best = 0x7FFF, chosen = -1;
        for (int c = 0; c < ai::UnitLimit(); ++c) {
          const UnitRec& cu = gUnit[c];
          if (c == i || cu.Side != side || cu.InPlay == 0 || kind_of(cu) != wanted ||
              cu.Status >= partner_limit || motorcycle(cu) || cu.TransportPartner >= 0) {
            continue;
          }
          const int r =
              GetRangeBetweenUnits(static_cast<std::int16_t>(i), static_cast<std::int16_t>(c));
          if (r < best) {
            best = r;
            chosen = c;
          }
        }
        if (chosen >= 0) {
          u.TransportPartner = static_cast<std::int16_t>(chosen);
          // Writing the link on both units at once keeps a later unit in this loop from picking
          // the same partner.
          gUnit[chosen].TransportPartner = static_cast<std::int16_t>(i);
        }
      }
    } else {
      u.TransportPartner = -1;
    }
  }
}

// Handles one half of a pair: unload near the enemy, drive on, load the partner, wait for it or
// catch up with it. An obstacle value of 5 or less ends it at once, and both units must be on the
// map, mobile, little suppressed and in good Status.
void MoveWithTransportPartner(std::int16_t unit) {
  if (!ai::IsUnit(unit)) return;
  if (GetNearestKnownObstacle(unit) <= 5) return;
  UnitRec& u = gUnit[unit];
  const int p = u.TransportPartner;
  if (!ai::IsUnit(p)) return;
  UnitRec& pu = gUnit[p];
  if (Mobility(u) == 7 || Mobility(pu) == 7 || (Kind(u) == 2 && gWideRiver != 0)) return;
  if (!ai::OnMap(unit) || !ai::OnMap(p) || u.Speed == 0 || pu.Speed == 0 || u.Suppression >= 6 ||
      pu.Suppression >= 6 || u.Status >= 2 || pu.Status >= 2) {
    return;
  }
  const EnemySurvey enemies = SurveyEnemies(unit, false);
  const int near = enemies.nearest;
  const int pd = GetRangeBetweenUnits(static_cast<std::int16_t>(p), unit);
  const int spotted = enemies.spotted;
  const int tr = ai::IsUnit(u.Target) ? GetRangeBetweenUnits(u.Target, unit) : 999;
  // The unloading distance is drawn anew at each call, from 4 to 12 hexes, so carriers do not all
  // stop at the same range.
  if (near < Below(9) + 4 || u.Speed == 0) {
    if (u.FirstPassenger >= 0) {
      // Unloading has to come first, because FallBackTransport refuses a unit that still has
      // passengers.
      UnloadPassengers(unit, false, 0, 0, 0);
      if (u.Speed > 0 && (Kind(u) == 2 || Kind(u) == 6)) FallBackTransport(unit, 1);
      u.MovePointsUsed = rules::SaturatingAdd(u.MovePointsUsed, 1);
      gUndoMove.Unit = -1;
    }
    return;
  }
  const int cls = u.UnitClass;
  // A loaded carrier with no enemy within 12 hexes drives on toward the goal from turn 3, as do
  // the listed classes. AiActed then ends its turn.
  if ((Kind(u) == 2 && near > 12 && u.FirstPassenger >= 0 && gScenario.CurrentTurn > 2) ||
      IsOneOf(cls, {11, 12, 32}) || (cls == 108 && spotted == 0)) {
    const std::int16_t g = ChooseUnitMoveGoal(unit);
    int gx = 0, gy = gLoc[unit].Y;
    if (g < 99) {
      gx = gScenario.ObjectiveX[g];
      gy = gScenario.ObjectiveY[g];
    } else {
      gx = gScenario.SideMapEdge[gLoc[unit].Owner & 1] == 1 ? 3 : 97;
    }
    for (int guard = 0; guard < 200 && Step(gx, gy, unit, 1, 0) != 0; ++guard) {
    }
    u.AiActed = 1;
    return;
  }
  const int pt =
      ai::IsUnit(pu.Target) ? GetRangeBetweenUnits(pu.Target, static_cast<std::int16_t>(p)) : 999;
  // Loading needs both units in one hex with no move points spent, no enemy within 15 hexes and no
  // target within 8 of either.
  if (pd == 0 && near > 15 && pt > 8 && tr > 8 && u.MovePointsUsed == 0 && pu.MovePointsUsed == 0) {
    const bool carrier_class =
        IsOneOf(cls, {32,  33,  34,  41,  42,  47,  53,  60,  61,  136, 138, 167,
                      183, 204, 205, 217, 219, 220, 237, 238, 239, 245, 251}) ||
        (cls >= 23 && cls <= 28) || (cls >= 120 && cls <= 127);
    if (Kind(pu) == 4 &&
        !IsOneOf(pu.UnitClass,
                 {3, 45, 49, 63, 143, 147, 150, 164, 187, 188, 229, 235, 242, 243, 249}) &&
        pu.PicklistRoleFlag == 0 && carrier_class) {
      LoadUnitOnto(unit, p);
    }
    return;
  }
  // When the partner is the one on foot, its goal is used, so both distances are measured to the
  // same objective.
  const std::int16_t g =
      Kind(pu) == 4 ? ChooseUnitMoveGoal(static_cast<std::int16_t>(p)) : ChooseUnitMoveGoal(unit);
  if (g >= 99) return;
  const int ox = gScenario.ObjectiveX[g], oy = gScenario.ObjectiveY[g];
  const int dp = HexDistance(gLoc[p].X, gLoc[p].Y, ox, oy);
  const int du = HexDistance(gLoc[unit].X, gLoc[unit].Y, ox, oy);
  if (Kind(u) <= 2 && dp >= du && gScenario.CurrentTurn < ai::LengthReference() * 0.5 &&
      cls != 60) {
    // In the first half of the battle a carrier level with its partner or ahead of it stands
    // still, so that it does not leave the foot unit behind.
    u.AiActed = 1;
  } else if ((Kind(u) == 4 && dp + 1 < du && u.MovePointsUsed == 0) || cls == 60) {
    // The partner is held while this unit closes up. A foot unit must trail by more than one hex:
    // with the partner 8 from the objective and the unit 10, it moves; at 9 and 10 it does not.
    pu.AiActed = 1;
    for (int guard = 0; guard < 200 && Step(gLoc[p].X, gLoc[p].Y, unit, 1, 0) != 0; ++guard) {
    }
  }
}

// Runs the numbered stages in order. Each goal stage tests have_goal, so moving a stage changes
// which goal wins. True means the closing step or way-point walk moved the unit; false covers
// staying put, holding and firing. Several stages set AiActed without returning, and the closing
// step then respects it.
bool DecideUnitMove(std::int16_t unit) {
  if (!rules::IsUnitInUse(unit)) return false;
  UnitRec& u = gUnit[unit];
  LocRec& loc = gLoc[unit];
  const int turn = gScenario.CurrentTurn;
  const int L = ai::LengthReference();
  // 1-3.
  if (u.AdvanceTurn <= turn) {
    u.AdvanceTurn = 0;
    // An AdvanceX of 0 tells the goal stage further down that there is no advance column to use.
    u.AdvanceX = 0;
  }
  if ((u.Speed == 0 && u.SwimSpeed == 0) || u.Target > 1000) return false;
  const bool crew = u.OobType == kCrewType;
  const bool straight = IsStraightRunClear(unit);
  const int x = loc.X, y = loc.Y;
  const bool water = IsWater(x, y);
  // A unit that can only swim has no way to move unless it is in the water already.
  if (u.Speed == 0 && !water) return false;
  const int side = loc.Owner & 1;
  const int edge = gScenario.SideMapEdge[side];
  const int kind = Kind(u), mob = Mobility(u), cls = u.UnitClass;
  // 4-5.
  const int hq = FormationHqOf(u);
  const int hq_range = hq >= 0 ? GetRangeBetweenUnits(unit, static_cast<std::int16_t>(hq)) : 999;
  std::int16_t T = u.Target;
  // A target on the unit's own side is dropped before the fire stage can shoot at it; the copy in
  // T has to change with the record.
  if (T >= 0 && T < kMaxUnits && gUnit[T].Side == u.Side) {
    u.Target = -1;
    T = -1;
  }
  const bool unit_target = T >= 0 && T < kMaxUnits;
  int best_shots = 0;
  for (int s = 0; s < 4; ++s) {
    // The best slot decides: with no shots left the fire stage is skipped, and with fewer than 2
    // the unit tends to hold near enemies.
    best_shots = std::max<int>(best_shots, ComputeShotsLeft(unit, static_cast<std::int16_t>(s), 0));
  }
  // 6. Enemy demolition charges next to an engineer.
  const bool engineer = IsEngineerClass(unit);
  if (engineer) {
    for (int c = 0; c < ai::UnitLimit(); ++c) {
      const UnitRec& cu = gUnit[c];
      if (cu.UnitClass != 134 || cu.InPlay == 0 || gLoc[c].Hidden != 0 || !ai::OnMap(c) ||
          cu.OffMap != 0 || gLoc[c].Owner == side) {
        continue;
      }
      const int d = HexDistance(x, y, gLoc[c].X, gLoc[c].Y);
      if (d == 0) {
        u.AiActed = 1;
        break;
      }
      if (d == 1) {
        u.AiActed = 1;
        // An engineer next to a charge turns to it and holds; one in the same hex holds without
        // turning. The first charge found settles it.
        TurnToward(unit, gLoc[c].X, gLoc[c].Y);
        break;
      }
    }
  }
  // 7-9.
  const EnemySurvey enemies = SurveyEnemies(unit, true);
  const int nearest = enemies.nearest;
  const int spotted = enemies.spotted;
  int nv = enemies.nearest_visible;
  // A hidden unit with an enemy within 3 hexes treats the visible one as a hex farther off, so a
  // true range of 3 becomes 4 and no longer meets the nv < 4 test.
  if (loc.Hidden != 0 && nearest < 4) ++nv;
  if (best_shots < 2 && nv < 3 && Below(99) < 80) u.AiActed = 1;
  const bool group_a =
      IsOneOf(cls, {4,   29,  45,  48,  54,  55,  56,  57,  63,  109, 143, 144, 147,
                    149, 164, 176, 177, 193, 194, 229, 235, 242, 243, 249, 254});
  const bool group_b =
      IsOneOf(cls, {19, 32, 58, 80, 81, 82, 94, 101, 168, 203, 221, 222, 228, 234, 241, 248});
  if (group_a && nv < 6) {
    // With an enemy in view within 5 hexes these classes hold for the first 80% of the battle, and
    // afterwards in 51 of 100 draws.
    if (turn <= gScenario.BattleLength * 0.8 || Below(100) < 51) u.AiActed = 1;
  } else if (group_b && nv < 6) {
    // Any spotted enemy holds these classes. Without one, an enemy within a hex holds them in 79
    // of 100 draws, as 21 to 99 pass the test.
    if ((nv < 2 && Below(100) > 20) || spotted != 0) u.AiActed = 1;
  } else if (nv < 4 && turn < gScenario.BattleLength * 0.6 && Below(100) > 40) {
    u.AiActed = 1;
  }
  // 10-12.
  if (engineer && HasObstacle(x, y)) {
    u.AiActed = 1;
    return false;
  }
  if (engineer && u.AiActed == 0) {
    for (int dir = 0; dir < 6; ++dir) {
      int nx = x, ny = y;
      StepHex(dir, 1, x, y, &nx, &ny);
      if (!HasObstacle(nx, ny)) continue;
      // The first obstacle found in direction order settles the facing, and a single draw, 91 in
      // 99, decides whether the unit stays to face it.
      TurnToward(unit, nx, ny);
      if (Below(99) < 91) u.AiActed = 1;
      break;
    }
    if (u.AiActed == 1) return false;
  }
  if (cls == 55 && loc.Hidden != 0 && nearest < 21) {
    // A hidden unit of this class keeps its place while an enemy is within 20 hexes.
    u.AiActed = 1;
    return false;
  }
  // 13. Fire from the move.
  int d = 222;
  // When this stage is skipped d keeps 222, which the later tests d > 3 and d < 10 read as no
  // target close by.
  if (unit_target && best_shots >= 1 && !water && !IsOneOf(cls, {41, 42, 48, 60, 61})) {
    d = GetRangeBetweenUnits(unit, T);
    const UnitRec& tu = gUnit[T];
    const int tk = Kind(tu);
    const int tx = gLoc[T].X, ty = gLoc[T].Y;
    // The same index picks the penetration and the armour value below, so the two stay comparable.
    // It is 1 only against kinds 0 and 1 and while that ammunition lasts.
    const int ap = (tk < 2 && u.Ammo[0][1] > 0) ? 1 : 0;
    if (tk == 1 && !IsOneOf(tu.UnitClass, {44, 214, 223}) && mob > 0 &&
        d < u.FireControl * 3 + 10) {
      if (d > 9) {
        // Smoke is asked for at the midpoint between the two hexes, and only when the target is
        // more than 9 away.
        AssignSmokeMission(unit, static_cast<std::int16_t>((tx + x) / 2),
                           static_cast<std::int16_t>((ty + y) / 2));
      }
      const std::int16_t w = ChooseWeaponForRange(unit, static_cast<std::int16_t>(d), T);
      const int pen =
          GetPenetration(w, static_cast<std::int16_t>(d), static_cast<std::int16_t>(ap));
      const int dir = GetHexDirection(nullptr, tx, ty, x, y);
      const int hull = gLoc[T].Heading;
      // The direction from the target to the firer is compared with the target's heading: equal
      // gives 0, opposite gives 2, the other four directions 1. With heading 1 and the firer in
      // direction 4, (1 + 3) % 6 is 4, so the aspect is 2.
      int aspect = 1;
      if (dir == hull) {
        aspect = 0;
      } else if (dir == (hull + 3) % 6) {
        aspect = 2;
      }
      const int armour = tu.Armour[aspect][ap];
      // The draw adds 0 to 4 to the penetration. Penetration 10 against armour 12 fires only on a
      // 3 or 4, two times in five.
      if (armour < pen + Below(5)) {
        // The flag is global and wanted for this one shot, so it is cleared straight after.
        gAreaFireOrder = 1;
        FireAtTarget(unit, -1);
        gAreaFireOrder = 0;
        u.AiActed = 1;
        UpdateSpotting(unit, 2, 0);
        if (u.HexesMoved != 0) return false;
      }
    } else if ((kind != 4 && d <= 3 && tk >= 4) || (kind == 4 && d < 4 && tk > 2)) {
      gAreaFireOrder = 1;
      FireAtTarget(unit, -1);
      gAreaFireOrder = 0;
      if (gShotFired != 0) UpdateSpotting(unit, 2, 0);
      return false;
    }
  }
  // 14-26: the goal.
  bool have_goal = false;
  int gx = 0, gy = 0;
  auto go = [&](int gx0, int gy0) {
    gx = gx0;
    gy = gy0;
    have_goal = true;
  };
  const int far_col = edge == 0 ? 99 : 1;
  if (crew) {
    const int v = u.CrewLink;
    if (!ai::IsUnit(v) || gUnit[v].Status != kStatusAbandoned) {
      // Such a crew gets no goal here, and the general goal stage leaves crews out, so it normally
      // ends up staying.
      AddSuppression(unit, 99);
    } else {
      go(gLoc[v].X, gLoc[v].Y);
    }
  }
  if (!have_goal && IsOneOf(cls, {53, 204, 205})) {
    if (u.FirstPassenger >= 0) {
      MoveAirAssault(unit);
    } else if (!IsArmedHelicopter(unit)) {
      go(edge == 0 ? 5 : gMaxX - 5, Below(gMaxY - 10) + 5);
    }
  }
  // Read again because MoveAirAssault may have moved the unit; x and y from the top of the method
  // are not current from here on.
  const int cx = gLoc[unit].X, cy = gLoc[unit].Y;
  if (!have_goal && gWideRiver != 0 && cls == 48 && u.CarriedBoat == 1) {
    int k = turn % 3 == 0 ? 6 : 1;
    if (edge == 1) k = -k;
    return MoveUnitStep(static_cast<std::int16_t>(cx + k), static_cast<std::int16_t>(cy), unit, 1,
                        1, 1, 0) != 0;
  }
  if (!have_goal && gBeach != 0 && (mob == 4 || cls == 239) && u.FirstPassenger < 0) {
    // Empty craft head back toward their own side: class 46 to column 35 or 65, the others to 10
    // or 90.
    go(edge == 0 ? (cls == 46 ? 35 : 10) : (cls == 46 ? 65 : 90), cy);
  }
  if (!have_goal && gWideRiver != 0 &&
      ((mob == 4 && u.FirstPassenger < 0) || (cls == 48 && u.CarriedBoat == 0))) {
    go(edge == 0 ? 10 : 90, cy);
  }
  const int formation = u.FormationIndex;
  // Once entered, this stage ends the decision, by waiting at the point or walking to it. Enemies
  // within 5 hexes or a target within 3 rule it out, leaving the unit to the later goals.
  if (!have_goal && formation >= 0 && formation < kMaxForms &&
      WayPointSet(gWay[formation].Point[0]) && d > 3 && !water && !crew && nearest > 5) {
    const WayPoint wp = gWay[formation].Point[0];
    const int dist = HexDistance(cx, cy, wp.X, wp.Y);
    if (dist < 5) {
      if (WayPointSet(gWay[formation].Point[1]) && cls != 0) {
        // The turn must come before the advance: advancing may shift the queue, and Point[1] would
        // then be the way-point after next.
        TurnToward(unit, gWay[formation].Point[1].X, gWay[formation].Point[1].Y);
        AdvanceFormationWaypoint(static_cast<std::int16_t>(formation));
      }
      return false;
    }
    return FollowWayPoint(unit, wp.X, wp.Y);
  }
  if (!have_goal && gWideRiver != 0 && mob == 5 && u.FirstPassenger >= 0) {
    if (hq == unit) {
      AssignSmokeMission(unit, static_cast<std::int16_t>(edge == 0 ? cx + 20 : cx - 20),
                         static_cast<std::int16_t>(cy));
    }
    go(far_col, cy);
  }
  if (!have_goal && IsWater(cx, cy) && u.SwimSpeed > 0) go(far_col, cy);
  if (!have_goal && mob == 4 && u.FirstPassenger >= 0) go(far_col, cy);
  const int mission = gScenario.SideMission[side];
  if (!have_goal && gWideRiver != 0 && !straight && mission <= 1 && (mob == 2 || mob == 3) &&
      cls != 239 && u.SwimSpeed == 0 && u.CarriedBoat == 0) {
    const int c = FindLandingCraft(unit);
    // FindLandingCraft may have loaded the unit itself, and a carried unit must not go on to step.
    if (u.CarriedBy >= 0) return false;
    if (c != 0 && (gUnit[c].UnitClass != 48 || gUnit[c].FirstPassenger < 0)) {
      if (gUnit[c].UnitClass == 41 && gUnit[c].FirstPassenger < 0) {
        return MoveUnitStep(gLoc[c].X, gLoc[c].Y, unit, 1, 1, 0, 0) != 0;
      }
      return false;
    }
    const std::int16_t g = ChooseUnitMoveGoal(unit);
    if (g > 98) return false;
    const int ox = gScenario.ObjectiveX[g];
    return MoveUnitStep(static_cast<std::int16_t>(ox > cx ? cx + 3 : cx - 3),
                        gScenario.ObjectiveY[g], unit, 1, 1, 0, 0) != 0;
  }
  // Closing with the target needs a draw of 4 to 6 out of 6, so a unit under command does so about
  // half the time, within 9 hexes and before 65% of the reference length.
  if (!have_goal && d < 10 && u.CommandLink != 0 && best_shots > 0 && mob != 4 && mob != 5 &&
      turn < L * 0.65 && unit_target && gUnit[T].BombardCount == 0 && gUnit[T].Status < 4 &&
      FromOne(6) > 3 && !crew) {
    go(gLoc[T].X, gLoc[T].Y);
  }
  if (!have_goal && hq >= 0) {
    const UnitRec& h = gUnit[hq];
    auto rejoin = [&]() {
      int hx = gLoc[hq].X, hy = gLoc[hq].Y;
      // A carried HQ may have no map position of its own, so its carrier's is taken.
      if (ai::IsUnit(h.CarriedBy)) {
        hx = gLoc[h.CarriedBy].X;
        hy = gLoc[h.CarriedBy].Y;
      }
      if (hx < 0 || hy < 0) {
        // With no usable position the unit's own hex becomes the goal, which keeps a negative hex
        // out of the path search.
        hx = cx;
        hy = cy;
      }
      go(hx, hy);
    };
    const bool common = unit != hq && h.Status < 2 && h.Speed > 0 && u.Speed > 0 &&
                        u.CarriedBoat < 2 && !crew && gWideRiver == 0 && mob != 4 && mob != 5;
    // A unit with Radio 0 that has not moved turns back from 5 hexes, others only from 10. The
    // upper limit of 98 shuts out the 999 that stands for no HQ.
    if (hq_range >= 5 && hq_range <= 98 && nearest >= 6 && common && u.HexesMoved == 0 &&
        u.Radio == 0 && L * 0.65 > turn && turn >= 7) {
      rejoin();
    } else if (hq_range >= 10 && hq_range <= 98 && nearest > 5 && u.HexesMoved < 3 && common &&
               turn < L * 0.65 && turn > 6) {
      rejoin();
    }
  }
  if (!have_goal && !crew && u.Speed > 0 && u.Status < 2) {
    const std::int16_t g = ChooseUnitMoveGoal(unit);
    // Numbers below 99 index the objective tables; higher ones are codes such as kGoalAdvance and
    // kGoalNone and must not be used as an index.
    if (g < 99) {
      gx = gScenario.ObjectiveX[g];
      gy = gScenario.ObjectiveY[g];
    } else {
      gx = edge == 1 ? 3 : gMaxX - 3;
      gy = cy;
      if (g == kGoalAdvance && u.AdvanceX != 0) {
        gx = u.AdvanceX;
        gy = u.AdvanceY;
      } else if (g == kGoalNone) {
        gy = u.AdvanceY;
      }
    }
    if (std::abs(gx - cx) > 10) {
      const int far = gx;
      // A distant goal is cut to half way along the unit's own row: from column 20 toward 60 it
      // becomes column 40. If that hex is water, the loop below moves on toward the far column
      // until it is dry or near the map edge.
      gx = (cx + far) / 2;
      gy = cy;
      const int stepx = far > cx ? 1 : -1;
      while (IsWater(gx, gy) && gx >= 3 && gx < gMaxX - 2) gx += stepx;
    }
    have_goal = true;
  }
  // Without a goal (a crew without its vehicle, a unit that fell back during its moves) the unit
  // stays.
  if (!have_goal) return false;
  // 27. Path step.
  if (!straight && !IsWater(cx, cy) && mob != 4 && mob != 5 && cls != 48 &&
      (gWideRiver == 0 || (kind == 1 && u.CarriedBoat == 0))) {
    const std::int16_t n = FindHexPathWithBudget(
        unit, 32000, static_cast<std::int16_t>(cx), static_cast<std::int16_t>(cy),
        static_cast<std::int16_t>(gx), static_cast<std::int16_t>(gy));
    // Only an HQ with a path of 16 or more hexes goes on to set way-points; every other unit uses
    // the path for its next step.
    if (n < 16 || hq != unit) {
      if (n == 0) return false;
      if (n >= 2) {
        const int o = FindUnitAtHex(gPath[n - 1].x, gPath[n - 1].y);
        if (o >= 0 && gUnit[o].Side == u.Side) {
          // When a unit of the same side stands on the next hex, the step aims at the hex after
          // it, so the unit can find a way past.
          gx = gPath[n - 2].x;
          gy = gPath[n - 2].y;
        } else {
          gx = gPath[n - 1].x;
          gy = gPath[n - 1].y;
        }
      }
    } else if (formation >= 0 && formation < kMaxForms) {
      WayRec& w = gWay[formation];
      // Points are set 15, 25 and 35 hexes along the path, counted from the unit. With n at 30
      // they are gPath[15] and gPath[5], and Point[2] keeps its old value.
      w.Point[0] = {gPath[n - 15].x, gPath[n - 15].y};
      if (n > 25) w.Point[1] = {gPath[n - 25].x, gPath[n - 25].y};
      if (n > 35) w.Point[2] = {gPath[n - 35].x, gPath[n - 35].y};
      if (turn == 3 || turn == 5) return false;
    }
  }
  // 28.
  if ((gLoc[unit].X == gx && gLoc[unit].Y == gy) || u.AiActed == 1) return false;
  // One call makes a single step here, unlike the way-point walk, which goes on until it is
  // stopped.
  const bool moved = MoveUnitStep(static_cast<std::int16_t>(gx), static_cast<std::int16_t>(gy),
                                  unit, 1, 1, 0, 0) != 0;
  if (moved) ResetOpFireFilter(unit);
  return moved;
}
