// The computer player's half of a turn.
#include "game/ai/computer_turn.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "game/ai/ai_helpers.hpp"
#include "game/ai/computer_artillery.hpp"
#include "game/ai/computer_fire.hpp"
#include "game/ai/computer_reactions.hpp"
#include "game/ai/deploy_refinement.hpp"
#include "game/ai/unit_moves.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/turn_recorder.hpp"
#include "game/data/unit_classes.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/reinforcements.hpp"
#include "game/rules/air_mission_lists.hpp"
#include "game/rules/air_missions.hpp"
#include "game/rules/blasts.hpp"
#include "game/rules/close_assault.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/hit_chance.hpp"
#include "game/rules/rally.hpp"
#include "game/rules/shots_left.hpp"
#include "game/rules/spotting.hpp"
#include "game/rules/turn_flow.hpp"
#include "game/rules/unit_selection.hpp"
#include "game/rules/weapon_choice.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"

// Callbacks into the screen. Each pointer is tested for null before it is called here, so a turn
// also runs with no screen attached.
ComputerTurnScreen gComputerTurnScreen;
// MoveLoop resets this to 0 for each unit and sets it to 111 when it breaks off a move close to
// the enemy.
std::int16_t gMoveStepCount;
std::uint8_t gTurnMenuRequest;

namespace {

using ai::Kind;
using ai::Mobility;
using rules::Below;
using rules::FromOne;
using rules::IsOneOf;

// Target can also hold -1 or order values such as 1001, 1002 and 1006, so this test has to come
// before Target is used as an index into gUnit or gLoc.
bool IsUnitTarget(int t) {
  return t >= 0 && t < kMaxUnits;
}

// gLosList is one flat table with a row of kMaxUnits entries for each observer: what unit 2 sees
// starts at 2 * kMaxUnits. Only t is range-checked, so u must already be a valid index.
bool Sees(int u, int t) {
  return IsUnitTarget(t) && gLosList[u * kMaxUnits + t] != 0;
}

bool HeliClass(int unit) {
  return IsHelicopterClass(gUnit[unit].UnitClass) != 0;
}

bool SlotsEmpty(const UnitRec& u) {
  for (int s = 0; s < 4; ++s) {
    if (u.WeaponCacheIndex[s] >= 0) return false;
  }
  return true;
}

// Unload: the carrier sets its passengers down; a transport then falls back.
void UnloadAndFallBack(std::int16_t unit, bool need_speed) {
  UnitRec& u = gUnit[unit];
  const int r = UnloadPassengers(unit, true, 0, 0, 0);
  // A negative result leaves AiActed alone, so the carrier can still do something else this turn.
  if (r < 0) return;
  // With need_speed set, a carrier that cannot move skips the fall-back but is still marked as
  // having acted.
  if ((Kind(u) == 2 || Kind(u) == 6) && (!need_speed || u.Speed > 0)) FallBackTransport(unit, 1);
  u.AiActed = 1;
}

void FireAndReveal(std::int16_t unit) {
  FireAtTarget(unit, -1);
  // gShotFired is read straight after FireAtTarget, so spotting is redone only when a shot really
  // went off.
  if (gShotFired != 0) UpdateSpotting(unit, 2, 0);
}

// The target upkeep of the fire passes, and the enemy on the unit's own hex.
void TargetUpkeep(std::int16_t unit, int side) {
  UnitRec& u = gUnit[unit];
  // At most two rally attempts, the second only if the first left suppression above 2.
  if (u.Suppression > 2) {
    AttemptRally(unit, 0);
    if (u.Suppression > 2) AttemptRally(unit, 0);
  }
  if (IsUnitTarget(u.Target)) {
    // A target without men, or with a line-of-sight range above 98, is dropped so that the passes
    // do not keep aiming at it.
    if (gUnit[u.Target].Men == 0) {
      u.Target = -1;
    } else if (GetLineOfSightRange(unit, u.Target, GetVisibilityRange(unit)) > 98) {
      u.Target = -1;
    }
  }
  const int x = gLoc[unit].X, y = gLoc[unit].Y;
  // An enemy on the unit's own hex replaces whatever target it had. The lowest-numbered one with
  // men wins, since the scan stops at the first match.
  if (CountVisibleEnemiesInHex(x, y, side) > 0) {
    for (int a = 0; a < ai::UnitLimit(); ++a) {
      if (gLoc[a].X == x && gLoc[a].Y == y && gUnit[a].Side != side && gUnit[a].Men > 0 &&
          gUnit[a].InPlay != 0) {
        u.Target = static_cast<std::int16_t>(a);
        break;
      }
    }
  }
}

// The target search of the fire passes; the helicopter rule only in the opening passes.
int SearchTarget(std::int16_t unit, int side, bool helicopters, int* dist) {
  // Two sweeps in index order, each returning the first match and not the nearest. A find writes
  // both u.Target and *dist; a result of -1 leaves both untouched, so the caller must set its
  // distance beforehand.
  UnitRec& u = gUnit[unit];
  const int x = gLoc[unit].X, y = gLoc[unit].Y;
  const int vis = GetVisibilityRange(unit);
  auto candidate = [&](int a) {
    const UnitRec& au = gUnit[a];
    return au.Side != side && au.InPlay == 1 && au.Men > 0 && gLoc[a].Hidden == 0 &&
           GetLineOfSightRange(unit, static_cast<std::int16_t>(a), static_cast<std::int16_t>(vis)) <
               98;
  };
  // Enemies at distance 0 or 1 go first, whatever their index, so a close threat is not passed
  // over for a lower-numbered unit farther away.
  for (int a = 0; a < ai::UnitLimit(); ++a) {
    const int d = HexDistance(x, y, gLoc[a].X, gLoc[a].Y);
    if (d < 2 && candidate(a)) {
      u.Target = static_cast<std::int16_t>(a);
      *dist = d;
      return a;
    }
  }
  // The second sweep takes distance 2 and, when helicopters is set, helicopters at greater
  // distances.
  for (int a = 0; a < ai::UnitLimit(); ++a) {
    const int d = HexDistance(x, y, gLoc[a].X, gLoc[a].Y);
    if (d >= 3 && !(helicopters && HeliClass(a))) continue;
    if (!candidate(a)) continue;
    if (d < 3) {
      u.Target = static_cast<std::int16_t>(a);
      *dist = d;
      return a;
    }
    // A distant helicopter counts only if at least one of the four weapon slots can engage it;
    // otherwise the sweep goes on to the next unit.
    for (int s = 0; s < 4; ++s) {
      if (CanSlotEngage(unit, static_cast<std::int16_t>(a), static_cast<std::int16_t>(s)) != 0) {
        u.Target = static_cast<std::int16_t>(a);
        *dist = d;
        return a;
      }
    }
  }
  return -1;
}

// The fire of the opening and closing passes at X.
void FireAtSearchTarget(std::int16_t unit, int X, int d, bool opening) {
  UnitRec& u = gUnit[unit];
  if (!IsUnitTarget(X) || ComputeShotsLeft(unit, 0, 0) <= 0) return;
  const std::int16_t tx = static_cast<std::int16_t>(X);
  // The hit chance uses the distance handed in by the caller; d is then replaced by the range
  // between the units, which the tests below rely on.
  const int hc = GetHitChance(unit, u.WeaponCacheIndex[0], tx, static_cast<std::int16_t>(d), 0);
  d = GetRangeBetweenUnits(unit, tx);
  const bool heli = HeliClass(X);
  const int h = heli && hc > 0 ? hc : 0;
  const int xk = Kind(gUnit[X]);
  // A kind 4 unit that is next to a kind 1 or 2 target, with Status 0 and suppression below 6,
  // assaults it and does not also fire in this call.
  if (Kind(u) == 4 && d < 2 && u.Status == 0 && u.Suppression < 6 && (xk == 1 || xk == 2)) {
    ResolveInfantryAssault(unit, tx, 0);
    return;
  }
  // A chance of 16 at range 20 fires in both kinds of pass. A chance of 40 at range 25 fires only
  // in the opening one, where helicopters also need just 10, or a range below 3. The closing pass
  // fires at any target nearer than 3.
  const bool fire = opening ? ((hc > 15 && d < 21) || hc >= 40 || (heli && (h > 9 || d < 3)))
                            : ((hc > 15 && d < 21) || d < 3);
  if (!fire) return;
  if (IsInfantryOrGunTarget(tx) != 0 || d < 3) {
    FireAndReveal(unit);
    return;
  }
  // Against other targets the weapon picked for this range must exist and reach it, and the
  // target's TransitMode must not be 1; otherwise the unit holds its fire.
  const std::int16_t w = ChooseWeaponForRange(unit, static_cast<std::int16_t>(d), tx);
  const WeaponCacheRec* wr = rules::WeaponAt(w);
  if (wr != nullptr && wr->Range >= d && gUnit[X].TransitMode != 1) FireAndReveal(unit);
}

bool ExcludedFromFire(int cls) {
  return IsOneOf(cls, {44, 47, 50, 60, 61, 134, 214, 215, 223});
}

// One opening (or closing) fire pass.
void FirePass(int side, int mission, bool opening) {
  for (int i = 0; i < ai::UnitLimit(); ++i) {
    const std::int16_t unit = static_cast<std::int16_t>(i);
    UnitRec& u = gUnit[i];
    RefreshTurnPanel(unit, static_cast<std::int16_t>(side), static_cast<std::int16_t>(mission));
    PollComputerTurnKeys();
    // Class 134, which DetonateDemolitionCharges sets off by its own chance, is kept out of the
    // opening passes but let through in the closing ones.
    const bool excluded = opening ? ExcludedFromFire(u.UnitClass)
                                  : (ExcludedFromFire(u.UnitClass) && u.UnitClass != 134);
    // The side test uses gActiveSide and not the parameter, so RunComputerTurn has to set
    // gActiveSide before the first pass. Units with a target value above 1000 are under an order
    // and are skipped.
    if (u.InPlay == 0 || u.Side != gActiveSide || ai::FormCon(u) != 1 || excluded ||
        u.OffMap != 0 || u.ReinforcementTurn != 0 || u.CarriedBy >= 0 ||
        (opening ? u.Target >= 1001 : u.Target > 1000)) {
      continue;
    }
    PollComputerTurnKeys();
    int X = u.Target;
    if (!opening && (u.UnitClass == 11 || u.UnitClass == 32 || Kind(u) == 2 || Kind(u) == 6)) {
      FallBackTransport(unit, 1);
    }
    TargetUpkeep(unit, side);
    int d = 0;
    // The opening pass searches afresh each time. The closing pass keeps the target the unit came
    // in with and searches only when it had none. If the search returns -1, FireAtSearchTarget
    // does nothing.
    if (opening) {
      X = SearchTarget(unit, side, true, &d);
    } else if (X < 0) {
      X = SearchTarget(unit, side, false, &d);
    } else if (IsUnitTarget(X)) {
      d = HexDistance(gLoc[i].X, gLoc[i].Y, gLoc[X].X, gLoc[X].Y);
    }
    FireAtSearchTarget(unit, X, d, opening);
  }
}

// Rows of the contact table: the unit is in contact with the enemy.
bool InContact(const UnitRec& u, int nearest, int spotted, int range_to_target) {
  // The first row that matches the class decides, so a row's position matters when a class could
  // fit two of them. Most rows want a target plus an enemy within a class-specific range; a class
  // that matches no row is not in contact.
  const int c = u.UnitClass;
  const bool target = u.Target >= 0;
  if (c == 19) return target;
  if (IsOneOf(c, {23, 24, 25, 217, 219, 220, 237, 238, 239})) return target && nearest < 12;
  if (IsOneOf(c, {12, 13, 14, 15}) || (c >= 102 && c <= 109)) return target && nearest < 12;
  if (c == 167) return target && nearest < 20;
  if (IsOneOf(c, {4, 144, 149, 176, 177, 193, 194, 254})) return target;
  if (IsOneOf(c, {22, 128, 181})) return target && nearest < 20;
  // These classes are in contact even without a target once an enemy is closer than 3.
  if (IsOneOf(c, {203, 221, 222})) return target || nearest < 3;
  if (c == 17 || c == 18) return target && nearest < 24;
  if (IsOneOf(c, {26, 27, 28})) return target && nearest < 24;
  if (c >= 32 && c <= 37) return target && nearest < 12;
  if (c == 52) return target && nearest < 20;
  if (c == 175) return target && nearest < 20 && gScenario.CurrentTurn < Below(4) + 10;
  if (c == 57) return target;
  if (IsOneOf(c, {59, 159, 245, 251}) || (c >= 120 && c <= 127)) return target && nearest < 12;
  // This row tests mobility and not class, and so catches only units that no row above has
  // claimed. It wants the nearest enemy at 6 or more, the target closer than 15 and at least one
  // enemy spotted.
  if (Mobility(u) == 7) return target && nearest >= 6 && range_to_target < 15 && spotted >= 1;
  if (c == 29) return target;
  if (c == 30) return u.Target >= 1;
  return false;
}

bool IsEngineerOnTeeth(const UnitRec& u, int x, int y, int mission) {
  // The bounds tests must stay ahead of the gDragon lookup, because && stops at the first false
  // part and so keeps a unit with off-map coordinates from indexing the table.
  return mission == 0 && IsOneOf(u.UnitClass, {20, 140, 141, 145, 166, 170, 171, 174, 195, 250}) &&
         x >= 0 && x < kMapWidthMax && y >= 0 && y < kMapHeightMax && gDragon[x][y] == 1;
}

// What the halt table of the movement passes makes of a unit.
enum class Halt {
  kNone,     // the unit goes on to its move loop
  kForTurn,  // it halts for the rest of the turn (AiActed)
  kForPass,  // it is finished for this pass only and may move in a later one
};

// The halt table of the movement passes.
Halt Halts(std::int16_t unit, int pass, int mission, int nearest, int spotted) {
  // The rows are tried from the top and the first match decides. The class rows stand before the
  // row that holds combat vehicles for the pass, so a vehicle caught by one of them is parked for
  // the whole turn even in an early pass.
  const UnitRec& u = gUnit[unit];
  const int c = u.UnitClass, kind = Kind(u), turn = gScenario.CurrentTurn;
  const bool hidden = gLoc[unit].Hidden != 0;
  const int x = gLoc[unit].X, y = gLoc[unit].Y;
  const double L = ai::LengthReference();
  if (u.Speed == 0 || u.AiActed != 0) return Halt::kForTurn;
  if (ComputeShotsLeft(unit, 0, 0) == 0 && nearest < 5) return Halt::kForTurn;
  if (u.Target == 1001 || u.Target == 1002 || u.Target == 1006) return Halt::kForTurn;
  if (kind == 3 && x >= 0 && y >= 0 && gOccupancy[x][y] < 2) return Halt::kForTurn;
  if (kind == 2 && nearest < 4) return Halt::kForTurn;
  if ((c == 54 && nearest < 2) || c == 137 || (c == 245 && nearest < 11)) return Halt::kForTurn;
  if (IsOneOf(c, {4, 29, 45, 143, 147, 149, 164, 193, 194, 235, 242, 249, 254}) && nearest < 6) {
    return Halt::kForTurn;
  }
  if ((c == 176 || c == 177) && nearest < 9) return Halt::kForTurn;
  if (IsOneOf(c, {19, 52, 129}) && (nearest < 20 || pass > 6)) return Halt::kForTurn;
  if (c == 144 && nearest < 6) return Halt::kForTurn;
  if (IsOneOf(c, {73, 77, 84, 95, 97, 113, 114, 116, 119, 192, 195, 227, 233}) && nearest < 4) {
    return Halt::kForTurn;
  }
  if (c == 21 || c == 130) {
    if (hidden) return Halt::kForTurn;
    if (u.HexesMoved < Below(3) + 3 && nearest > 20) return Halt::kForTurn;
  }
  if (c == 38 && hidden) return Halt::kForTurn;
  if (c == 133 && hidden && pass > 4 && nearest > 20) return Halt::kForTurn;
  if (c == 38 && !hidden && pass > 6 && nearest > 20) return Halt::kForTurn;
  if (c == 133 && !hidden && pass > 6) return Halt::kForTurn;
  if (c == 5 && hidden && nearest > 20) return Halt::kForTurn;
  if (IsOneOf(c, {153, 200, 201, 202, 255}) && hidden) return Halt::kForTurn;
  // These classes move every other turn: unit 8 halts on turn 3 and may go on in turn 4, while
  // unit 7 does the reverse.
  if (IsOneOf(c, {22, 128, 181}) && (turn % 2) != (unit % 2)) return Halt::kForTurn;
  if (c == 29 && (turn % 2) != (unit % 2)) return Halt::kForTurn;
  if (c == 30 && (hidden || pass > 4)) return Halt::kForTurn;
  if ((IsOneOf(c, {11, 32, 108}) && nearest < 3) || (c == 175 && nearest < 5))
    return Halt::kForTurn;
  if (kind == 6 && nearest < 3 && pass > 5) return Halt::kForTurn;
  // Combat vehicles are held back in the first four passes, not parked for the turn: from pass 4
  // on they reach their move loop.
  if (kind == 1 && pass <= 3 && c != 11 && c != 32) return Halt::kForPass;
  // Here the parity works the other way round: unit 8 holds on turn 4 and goes on in turn 5. It
  // applies only to missions 0 and 1 with an enemy spotted, no wide river and less than 65 percent
  // of the reference length gone; with a length of 20 that means turns before 13.
  if (mission <= 1 && (turn % 2) == (unit % 2) && spotted > 0 && gWideRiver == 0 &&
      turn < L * 0.65) {
    return Halt::kForTurn;
  }
  // MoveLoop adds to ShotsUsed as well, so this row stops units that moved in an earlier pass, not
  // just those that fired. From pass 7 on it no longer applies.
  if (mission <= 1 && u.ShotsUsed > 0 && turn < L * 0.65 && gBeach == 0 && gWideRiver == 0 &&
      pass < 7) {
    return Halt::kForTurn;
  }
  if (mission >= 2 && u.ShotsUsed > 0) return Halt::kForTurn;
  if (mission >= 2 && Below(4) + 4 < u.Suppression) return Halt::kForTurn;
  if (IsEngineerOnTeeth(u, x, y, mission)) return Halt::kForTurn;
  if (kind == 2 && turn == 0) return Halt::kForTurn;
  // A formation is held while its ReactionTurn lies ahead. The value 99 holds it until
  // ReleaseFormations clears it, because RunComputerTurn returns once the turn number is above 98.
  if (u.FormationIndex >= 0 && u.FormationIndex < kMaxForms &&
      gForm[u.FormationIndex].ReactionTurn > turn) {
    return Halt::kForTurn;
  }
  return Halt::kNone;
}

// Tallies of one pass, started afresh for each. RunComputerTurn tests action to decide whether
// another pass follows.
struct PassCounts {
  int action = 0;
  int moved = 0;
  int last = 0;
};

// The move loop of the movement passes; true when the last decision moved the unit.
bool MoveLoop(std::int16_t unit, bool charge_shots, int nearest) {
  UnitRec& u = gUnit[unit];
  gMoveStepCount = 0;
  gMoveInterrupted = 0;
  bool r = false;
  // The guard ends the loop after 500 decisions if a unit keeps finding something to do.
  for (int guard = 0; guard < 500; ++guard) {
    r = DecideUnitMove(unit);
    // Charged for each decision, including the one that returns false. This is what makes Halts
    // stop the unit in a later pass; the saturating add keeps the count from wrapping round.
    if (charge_shots) u.ShotsUsed = rules::SaturatingAdd(u.ShotsUsed, 1);
    if (!r || gMoveInterrupted == 1 || u.AiActed == 1) break;
    // Units of kind 4 or 5 with an enemy within 12 stop once they have used more than 3 move
    // points. The result is still true here, so the caller counts the unit as moved.
    if (charge_shots && (Kind(u) == 4 || Kind(u) == 5) && nearest <= 12 && u.MovePointsUsed > 3) {
      gMoveStepCount = 111;
      break;
    }
  }
  return r;
}

// kFinished ends the unit's part in this pass; kMove sends it on to the movement rules.
enum class Engagement { kFinished, kMove };

// The engagement loop of a movement pass. On kMove `nearest` is the unit's nearest enemy range,
// found after the last thing the loop changed.
Engagement Engage(std::int16_t unit, int pass, PassCounts& counts, int& shot_value, int& nearest) {
  UnitRec& u = gUnit[unit];
  const bool computer = gComputerSide == gActiveSide || gComputerSide == 3;
  int rescan = 0;
  while (true) {
    // The shot value stays in hand for the snap fire of later units.
    int& sv = shot_value;
    sv = ChooseComputerFireTarget(unit, static_cast<std::int16_t>(pass));
    const std::int16_t t = u.WeaponCacheIndex[0];
    int T = u.Target;
    int shots = 0;
    // Stands in when there is no unit target, so that the close-assault test on d below cannot
    // pass.
    int d = 222;
    if (!IsUnitTarget(T)) {
      sv = -1;
    } else {
      // The target was chosen but has no line of sight, so spotting is refreshed and the choice
      // made again. The rescan limit of 15 keeps this from repeating for ever.
      if (sv >= 0 &&
          GetLineOfSightRange(unit, static_cast<std::int16_t>(T), GetVisibilityRange(unit)) > 98 &&
          rescan < 15) {
        UpdateSpotting(unit, 3, 0);
        ++rescan;
        continue;
      }
      shots = ComputeShotsLeft(unit, 0, 0);
      d = GetRangeBetweenUnits(unit, static_cast<std::int16_t>(T));
      // A hidden unit holds its fire for a shot worth less than 30. Clearing T also rules out an
      // assault, so it normally goes on to the movement rules.
      if (sv < 30 && gLoc[unit].Hidden != 0) {
        shots = 0;
        sv = -1;
        T = -1;
      }
      if (IsUnitTarget(T)) {
        GetHitChance(unit, t, static_cast<std::int16_t>(T), static_cast<std::int16_t>(d), 0);
        if (gUnit[T].Men == 0) {
          u.Target = -1;
          d = 222;
          sv = 0;
        }
      }
    }
    const int near = GetNearestEnemyRange(unit);
    const int kind = Kind(u);
    const bool barge = u.UnitClass == 41 || u.UnitClass == 42;
    // A loaded carrier of the computer sets its passengers down before the enemy is close: kind 2
    // at a range of 7 or less, kind 6 at 11 or less. Classes 41 and 42 keep their load.
    if (((kind == 2 && near < 8) || (kind == 6 && near < 12)) && !barge && computer &&
        u.FirstPassenger >= 0) {
      UnloadAndFallBack(unit, false);
      ++counts.action;
      return Engagement::kFinished;
    }
    if (kind == 1 && !barge && computer && u.FirstPassenger >= 0 &&
        (near < 4 || u.Suppression > 5 || u.Speed == 0)) {
      UnloadAndFallBack(unit, false);
      ++counts.action;
      return Engagement::kFinished;
    }
    // A unit that has gone more than 5 hexes with an enemy fairly near may, on a draw, be stopped
    // for the turn; both the range limit and the decision are drawn anew each time.
    if (u.HexesMoved > 5 && computer && near < Below(6) + 20 && Below(10) > 3) {
      u.AiActed = 1;
      ++counts.action;
      return Engagement::kFinished;
    }
    if (kind == 4 && IsUnitTarget(T) && d < 2 && u.Status == 0 && u.Suppression < 6 &&
        gUnit[T].IsAircraft == 0) {
      ResolveInfantryAssault(unit, static_cast<std::int16_t>(T), 0);
      ++counts.action;
      return Engagement::kFinished;
    }
    // Ordinary fire needs a shot worth at least 5, a shot left, a unit target, Status 0 or 1 and
    // an even pass. On odd passes a unit that got this far goes on to move.
    if (sv < 5 || shots < 1 || pass % 2 != 0 || !IsUnitTarget(u.Target) || u.Status > 1) {
      nearest = near;
      return Engagement::kMove;
    }
    const int target = u.Target;
    bool again = true;
    while (again) {
      // The flag covers this one call only; leaving it set would mark the fire of later units as
      // well.
      gAreaFireOrder = 1;
      FireAtTarget(unit, -1);
      gAreaFireOrder = 0;
      if (gShotFired != 0) UpdateSpotting(unit, 2, 0);
      ++counts.action;
      counts.last = unit;
      shots = ComputeShotsLeft(unit, 0, 0);
      // RangingShots is raised to at least 3 for the next call and then put back, so the unit's
      // real count survives: a 1 reads as 3 during the call and is 1 again after it.
      const std::uint8_t saved = u.RangingShots;
      u.RangingShots = std::max<std::uint8_t>(saved, 3);
      GetHitChance(unit, t, static_cast<std::int16_t>(target), static_cast<std::int16_t>(d), 0);
      u.RangingShots = saved;
      // The line-of-sight retries share this counter. Starting from 0, the loop can fire ten
      // times, since the tenth shot sees before at 9 and ends it.
      const int before = rescan++;
      again = u.Status < 2 && shots > 1 && sv > 19 && gUnit[target].Status < 2 && before < 9 &&
              gUnit[target].Suppression < 20;
    }
    // With shots to spare and the counter below 10, the unit chooses a target again from the top;
    // otherwise its pass is over.
    if (shots > 1 && u.Status < 2 && rescan < 10) continue;
    return Engagement::kFinished;
  }
}

// One unit of a movement pass.
void MovementPassUnit(std::int16_t unit, int side, int mission, int pass, PassCounts& counts,
                      int& shot_value) {
  UnitRec& u = gUnit[unit];
  RefreshTurnPanel(unit, static_cast<std::int16_t>(side), static_cast<std::int16_t>(mission));
  PollComputerTurnKeys();
  if (u.InPlay == 0 || ai::FormCon(u) != 1 || u.Side != gActiveSide ||
      IsOneOf(u.UnitClass, {44, 214, 215, 223}) || u.ReinforcementTurn != 0 || u.OffMap != 0 ||
      u.CarriedBy >= 0) {
    return;
  }
  PollComputerTurnKeys();
  const int kind = Kind(u), mob = Mobility(u), cls = u.UnitClass;
  // Taken before anything below changes the unit. The rules down to Engage use this nearest range;
  // Engage then replaces it with a fresh one for the movement rules.
  const EnemySurvey enemies = SurveyEnemies(unit, false);
  int nearest = enemies.nearest;
  const int spotted = enemies.spotted;
  const int T = u.Target;
  const int range_to_target =
      IsUnitTarget(T) ? GetRangeBetweenUnits(unit, static_cast<std::int16_t>(T)) : 999;
  const int turn = gScenario.CurrentTurn;
  // 4. A target out of sight or out of action is dropped.
  if (IsUnitTarget(T) && (!Sees(unit, T) || gUnit[T].Status > 2)) {
    // Losing the target also clears AiActed, so a unit that had stopped because of it may act
    // again.
    u.Target = -1;
    u.AiActed = 0;
  }
  // 5. Pop-up of attack helicopters.
  if (IsOneOf(cls, {203, 221, 222}) && pass == 0 && u.Suppression < 2 && turn > 1 &&
      u.AltitudeMode < 2 && nearest > 2 && FromOne(6) > 4) {
    // Spotting is refreshed after the climb, and once more if an unhidden enemy then shows within
    // 90. The rule belongs to pass 0, so a helicopter pops up at most once a turn.
    u.AltitudeMode = 2;
    UpdateHelicopterAltitude(unit, 1);
    UpdateSpotting(unit, 1, 0);
    ShowComputerTurnMessage(unit, ">>> %.15s performs a pop-up", u.Name);
    if (FindNearestVisibleEnemy(unit, nullptr) < 90) UpdateSpotting(unit, 3, 0);
  }
  // 6-11.
  if (u.Speed == 0 && u.FirstPassenger >= 0 && cls != 41) UnloadPassengers(unit, false, 0, 0, 0);
  // A carrier without passengers or weapons goes no farther this turn when an enemy is within 20.
  if ((kind == 2 || kind == 6) && u.FirstPassenger < 0 && nearest < 21 && SlotsEmpty(u))
    u.AiActed = 1;
  if (kind == 1 && gWideRiver == 0 && gBeach == 0 && pass > 7 && u.ShotsUsed == 0 && mob != 7 &&
      !IsOneOf(cls, {16, 19, 21, 22, 29, 30, 38, 128, 130, 137, 181, 245}) && nearest < 99 &&
      spotted > 0) {
    // The shot value in hand is the last one the engagement loop computed this turn.
    u.Target = gNearestEnemy;
    // Sees rejects an index outside the unit table, so an empty gNearestEnemy does not lead to a
    // shot.
    if (Sees(unit, u.Target) && shot_value > 0) FireAtTarget(unit, -1);
    // After firing, the unit stops for the turn unless it stands in water, where it stays free to
    // move on.
    if (u.ShotsUsed != 0 &&
        (rules::HexFlagsAt(gLoc[unit].X, gLoc[unit].Y) & hex_flag::kWater) == 0) {
      u.AiActed = 1;
    }
  }
  if (IsOneOf(cls, {19, 52, 57, 63, 129, 175, 204, 229, 243}) && turn < Below(4) + 4) u.AiActed = 1;
  if (IsOneOf(cls, {11, 12, 32, 35, 108}) && mission <= 1 && turn >= 1 && turn <= 3) {
    RushTowardTarget(unit);
  }
  if (kind == 2 && u.FirstPassenger < 0 && (Below(99) > 66 || u.HexesMoved > 2)) u.AiActed = 1;
  // 12. Contact.
  if (InContact(u, nearest, spotted, range_to_target)) {
    if (nearest < 10 && Below(3) == 0) UnloadAndFallBack(unit, true);
    const bool tank = IsOneOf(cls, {13, 14, 17, 36, 37, 59, 102, 103, 105, 131, 132, 159});
    // The listed classes stop on 70 draws in 100 and the others on 90. A unit marked here still
    // reaches Engage and may fire; Halts later stops its movement.
    if (Below(100) < (tank ? 70 : 90)) u.AiActed = 1;
  }
  // 13-17.
  if (pass <= 2 && u.Suppression > 4 && (ai::FormCon(u) != 0 || gPref[pref::kAutoRally] == 1)) {
    AttemptRally(unit, 0);
  }
  if (ai::FormCon(u) == 0 || u.Target == 1001 || u.Target == 1002 || u.Target == 1006 ||
      u.Status > 1) {
    return;
  }
  if (kind <= 2 && u.FirstPassenger >= 0 && GetNearestKnownObstacle(unit) < 6) {
    UnloadAndFallBack(unit, false);
  }
  // 16. Far from the enemy, an attacker's unit without a partner looks for one (a carrier picks
  // up foot units near it).
  if (u.TransportPartner < 0 && gWideRiver == 0 && gBeach == 0 && nearest > 20 && mission <= 1) {
    PairTransportWithPassengers(unit, side);
  }
  if (u.AiActed == 0 && gBeach == 0) MoveWithTransportPartner(unit);
  // 18-19.
  if (Engage(unit, pass, counts, shot_value, nearest) == Engagement::kFinished) return;
  // 20. Movement.
  const int formation = u.FormationIndex;
  const bool computer = gComputerSide == gActiveSide || gComputerSide == 3;
  // Point 0 counts as set only when both of its coordinates are above 0; the formation index is
  // checked first because a unit may belong to none.
  const bool way_point = formation >= 0 && formation < kMaxForms &&
                         gWay[formation].Point[0].X > 0 && gWay[formation].Point[0].Y > 0;
  // These units take one move decision per pass instead of a whole MoveLoop. They also bypass
  // Halts and are not charged ShotsUsed, so they can take another step in the next pass.
  const bool single =
      (way_point && !computer) || IsOneOf(cls, {41, 42, 48}) ||
      (kind <= 2 && (gWideRiver != 0 || gBeach != 0) && u.AiActed == 0 && u.CarriedBoat == 0 &&
       mission <= 1 && !IsOneOf(cls, {21, 30, 38, 130, 137, 245})) ||
      (kind == 4 && u.AiActed == 0 && u.Status == 0 && mission <= 1 &&
       !IsEngineerOnTeeth(u, gLoc[unit].X, gLoc[unit].Y, mission));
  if (single) {
    if (DecideUnitMove(unit)) {
      ++counts.action;
      ++counts.moved;
      counts.last = unit;
    }
    return;
  }
  if (IsOneOf(cls, {53, 204, 205})) {
    // These classes run the full loop without consulting Halts and without the ShotsUsed charge.
    // The limit leaves a margin: with Speed 6 a new loop starts only while no more than 4 points
    // are used.
    if (u.AiActed == 0 && u.MovePointsUsed < u.Speed - 1 && u.Speed > 0 &&
        MoveLoop(unit, false, nearest)) {
      ++counts.action;
      ++counts.moved;
      counts.last = unit;
    }
    return;
  }
  switch (Halts(unit, pass, mission, nearest, spotted)) {
    case Halt::kForTurn:
      u.AiActed = 1;
      return;
    // AiActed stays clear, so a later pass looks at the unit again.
    case Halt::kForPass:
      return;
    case Halt::kNone:
      break;
  }
  if (u.MovePointsUsed < u.Speed - 1 && u.Speed > 0 && MoveLoop(unit, true, nearest)) {
    ++counts.action;
    ++counts.moved;
    counts.last = unit;
  }
}

// The release chance of held formations from the objectives the side does not hold.
int ReleaseChance(int side) {
  // Works from the share of objective value that is not in the side's hands: if 40 points of 100
  // are missing, P starts at 40.
  int held = 0, total = 0;
  for (int i = 0; i < 21; ++i) {
    if (gScenario.ObjectiveOwner[i] != side) held += gScenario.ObjectiveValue[i];
    total += gScenario.ObjectiveValue[i];
  }
  // Avoids a division by zero; with no objective worth anything P starts at 0.
  total = std::max(total, 1);
  int P = held * 100 / total;
  const int turn = gScenario.CurrentTurn, length = gScenario.BattleLength;
  // With P at 40 in a battle of 30 turns, the 40 stands from turn 10 on, or falls to 15 on a draw
  // above 90. Before turn 10 the same 40 drops through to the last branch below and becomes 0.
  if (P >= 33 && P <= 50 && turn >= length / 3) {
    if (Below(100) > 90) P = 15;
    return P;
  }
  const int r = Below(100);
  if (r < 5 && P > 50) {
    P = 33;
    if (turn > length / 2 && Below(100) <= 50) P = 100;
  } else if (P >= 75 && P <= 89 && Below(100) < 25) {
    P = turn <= length / 2 ? 50 : 100;
  } else {
    // The remaining cases: a share of 90 or more is halved, so 96 gives 48, and one such as 60
    // that missed the rare draw above gives 0.
    P = P >= 90 ? P / 2 : 0;
  }
  return P;
}

void SetOpeningReactionTurns(int side, int mission) {
  const int length = gScenario.BattleLength;
  for (int f = 0; f < kMaxForms; ++f) {
    FormRec& form = gForm[f];
    // A reaction turn that is already set is kept, so only formations still at 0 get an opening
    // value.
    if (form.FormationInUse == 0 || form.FormationSide != side || form.ReactionTurn != 0) continue;
    if (mission <= 1) {
      form.ReactionTurn = 0;
    } else if (mission == 3) {
      form.ReactionTurn = 99;
    } else {
      form.ReactionTurn = 99;
      // Most formations on the remaining missions stay at 99; the others get a turn a little past
      // the middle. With a length of 20 and draws of 2 and 1, that is 1 + 11.1, cut to 12, which
      // is under the cap of 15.
      if (Below(99) > 70) {
        const int a = Below(4);
        const int b = Below(2);
        int v = static_cast<int>(a - b + length * 0.555);
        v = std::min(v, static_cast<int>(length * 0.75));
        form.ReactionTurn = static_cast<std::uint8_t>(std::max(v, 0));
      }
    }
  }
}

// Goes through units and not formations, so a formation gets a draw for each of its units that
// qualifies and a large one is released more readily. ReactionTurn 98 is left alone by every
// branch.
void ReleaseFormations(int side, int mission, int P) {
  const int turn = gScenario.CurrentTurn;
  for (int i = 0; i < ai::UnitLimit(); ++i) {
    const UnitRec& u = gUnit[i];
    if (u.FormationIndex < 0 || u.FormationIndex >= kMaxForms) continue;
    FormRec& F = gForm[u.FormationIndex];
    const int c = u.UnitClass;
    int chance = P;
    if (mission <= 1 && IsOneOf(c, {2,   11,  12,  29,  32,  45,  58,  63,  82,  88,  94,  101, 108,
                                    131, 132, 143, 147, 150, 164, 165, 168, 203, 204, 206, 207, 212,
                                    213, 221, 222, 228, 229, 234, 235, 241, 242, 243, 248, 249}) &&
        u.InPlay != 0 && u.Side == side && u.ReinforcementTurn == 0 && F.ReactionTurn != 0 &&
        F.ReactionTurn != 98) {
      // On missions 0 and 1, one unit of a listed class is enough to release its whole formation
      // without a draw.
      F.ReactionTurn = 0;
    }
    if (mission <= 1 && turn <= 12 && Kind(u) == 1 && F.ReactionTurn != 98 && Below(100) > 50) {
      // Replaces the side's general chance for this unit only: 10 for a formation at 99 before
      // turn 4, otherwise perhaps 80 for classes 11 and 32.
      if (F.ReactionTurn == 99 && turn < 4) {
        chance = 10;
      } else if ((c == 11 || c == 32) && Below(99) > 60) {
        chance = 80;
      }
    }
    if (u.InPlay != 0 && u.Side == side && F.ReactionTurn != 98 && F.ReactionTurn != 0 &&
        Below(100) < chance) {
      if (F.ReactionTurn < 90 || turn <= gScenario.BattleLength * 0.75) {
        F.ReactionTurn = 0;
      } else {
        // In the last quarter of the battle, values of 90 and above must pass a second draw: 99
        // leaves a chance of 11 in 100, and the result does not fall below 3.
        const int c2 = std::max(110 - F.ReactionTurn, 3);
        if (Below(100) < c2) F.ReactionTurn = 0;
      }
    }
  }
}

// Rally attempts while the last one worked and the suppression stays above the mark.
void RallyWhileSuppressed(std::int16_t unit, int above) {
  UnitRec& u = gUnit[unit];
  bool previous = true;
  // Starting with previous true allows the first attempt. A failed attempt ends the loop, and the
  // guard limits it to 100 in case suppression does not fall.
  for (int guard = 0; guard < 100 && previous && u.Suppression > above; ++guard) {
    previous = AttemptRally(unit, 0);
  }
}

}  // namespace

void TraceAiStep(std::int16_t /*code*/) {}

void RefreshTurnPanel(std::int16_t unit, std::int16_t side, std::int16_t mission) {
  // Redraws for every tenth index only (0, 10, 20 and so on), so that a pass over all units does
  // not redraw the panel for each one.
  if (unit % 10 != 0) return;
  if (gComputerTurnScreen.show_panel != nullptr) gComputerTurnScreen.show_panel(side, mission);
}

void PollComputerTurnKeys() {
  // The pump runs before gLastKey is read, so a key it delivers can be handled in the same call.
  if (gComputerTurnScreen.pump != nullptr) gComputerTurnScreen.pump();
  if (gLastKey == 0) return;
  const int key = gLastKey & 0xFF;
  // Cleared before the key is acted on, so that one press is handled once although this routine is
  // called for each unit.
  gLastKey = 0;
  char text[32] = "";
  // Flips a preference between 0 and 1 and returns the new state, which picks the message text.
  const auto toggle = [](int entry) {
    gPref[entry] = gPref[entry] != 0 ? 0 : 1;
    return gPref[entry] != 0;
  };
  switch (key) {
    case 'u':
      gShowSmoke = gShowSmoke != 0 ? 0 : 1;
      break;
    case ']':
      toggle(pref::kIdTags);
      break;
    case 'a':
      std::snprintf(text, sizeof text, "%s",
                    toggle(pref::kAnimation) ? "ANIMATIONS ON" : "Animations Off");
      break;
    case 's':
      std::snprintf(text, sizeof text, "%s", toggle(pref::kSound) ? "SOUND ON" : "Sound Off");
      // Music takes the new sound setting, whatever it was before.
      gPref[pref::kMusic] = gPref[pref::kSound];
      break;
    case 'y':
    case ',':
      // Steps through 0 to 4 and then starts again at 0.
      gPref[pref::kMessageDelay] = static_cast<std::int16_t>(
          gPref[pref::kMessageDelay] >= 4 ? 0 : gPref[pref::kMessageDelay] + 1);
      std::snprintf(text, sizeof text, "Delay Length %d", gPref[pref::kMessageDelay]);
      break;
    case '[':
      gPref[pref::kFastArtillery] = 1;
      break;
    case 'z':
    case 'm':
    case 'p':
    case 'o':
      if (gComputerTurnScreen.screen_key != nullptr) gComputerTurnScreen.screen_key(key);
      break;
    default:
      // Any other key just raises the flag; the menu is not opened from here, in the middle of the
      // passes.
      gTurnMenuRequest = 1;
      break;
  }
  if (text[0] != 0 && gComputerTurnScreen.show_message != nullptr) {
    gComputerTurnScreen.show_message(-1, text);
  }
}

void ShowComputerTurnMessage(std::int16_t unit, const char* format, const char* a, const char* b) {
  // Shown only when the computer plays both sides, which is what the value 3 means in the tests of
  // this code.
  if (gComputerSide != 3 || gComputerTurnScreen.show_message == nullptr) return;
  char text[96];
  // A null b becomes an empty string. Text that does not fit is cut to the buffer, with its
  // terminator kept.
  std::snprintf(text, sizeof text, format, a, b != nullptr ? b : "");
  gComputerTurnScreen.show_message(unit, text);
}

std::int16_t GetDetonationChance(std::int16_t charge) {
  if (!ai::IsUnit(charge)) return 0;
  const int enemy = 1 - gLoc[charge].Owner;
  int chance = 0;
  // Stops early once the chance has reached 90, since the result is capped there anyway.
  for (int e = 0; e < ai::UnitLimit() && chance <= 89; ++e) {
    const UnitRec& eu = gUnit[e];
    if (eu.Side != enemy || eu.InPlay == 0 || gLoc[e].Hidden != 0 || eu.OffMapUnit != 0 ||
        eu.IsAircraft != 0 || eu.Status >= 3 ||
        GetRangeBetweenUnits(static_cast<std::int16_t>(e), charge) >= 2) {
      continue;
    }
    // The first enemy lifts the chance to 30 before its men are added. Eight men of an infantry or
    // gun target give 30 + 8 + 24 = 62; a second such unit would make 94, which is returned as 90.
    chance = std::max(chance, 30) + eu.Men;
    if (IsEngineerClass(static_cast<std::int16_t>(e))) chance = 90;
    if (IsInfantryOrGunTarget(static_cast<std::int16_t>(e)) != 0) chance += 3 * eu.Men;
  }
  return static_cast<std::int16_t>(std::min(chance, 90));
}

void DetonateDemolitionCharges(std::int16_t side) {
  if (!ai::IsComputerSide(side) || gScenario.CurrentTurn == 0) return;
  for (int c = 0; c < ai::UnitLimit(); ++c) {
    const UnitRec& cu = gUnit[c];
    if (cu.UnitClass != 134 || cu.InPlay == 0 || cu.OffMap != 0) continue;
    const std::int16_t charge = static_cast<std::int16_t>(c);
    // Without both a radio and a command link the chance is 0 and the charge does not go off.
    const int chance = cu.Radio != 0 && cu.CommandLink != 0 ? GetDetonationChance(charge) : 0;
    if (chance > 0 && Below(100) < chance) FireAtTarget(charge, -1);
  }
}

void ScanForTargets(std::int16_t side) {
  if (!ai::IsComputerSide(side)) return;
  for (int i = 0; i < ai::UnitLimit(); ++i) {
    const std::int16_t unit = static_cast<std::int16_t>(i);
    UnitRec& u = gUnit[i];
    if (u.InPlay == 0 || u.Side != gActiveSide || ai::FormCon(u) != 1 ||
        IsOneOf(u.UnitClass, {44, 47, 50, 60, 61, 214, 215, 223}) || u.OffMap != 0 ||
        u.Status >= 2 || u.CarriedBy >= 0 || u.Target >= 1001) {
      continue;
    }
    if (Below(105) >= u.Suppression) continue;
    LocRec& l = gLoc[i];
    // The sweep below overwrites these facings, so they are kept here and put back when the unit's
    // target has not changed.
    const std::int16_t hull = l.Heading, turret = l.Overlay;
    const std::int16_t facing = u.Facing, turret_facing = u.TurretFacing;
    const std::int16_t old_target = u.Target;
    const int n = GetNearestEnemyRange(unit);
    if (Below(125) < u.Experience && n < 7) {
      // Looks in each of the six hex directions in turn and refreshes spotting after every one,
      // because what the unit sees can depend on its facing. The turret turns along only if the
      // unit has a second sprite.
      for (int dir = 0; dir < 6; ++dir) {
        l.Heading = static_cast<std::int16_t>(dir);
        u.Facing = static_cast<std::int16_t>(GetHexDirectionBearing(dir));
        if (l.SecondSprite >= 0) {
          l.Overlay = static_cast<std::int16_t>(dir);
          u.TurretFacing = u.Facing;
        }
        UpdateSpotting(unit, 3, 0);
      }
    }
    std::int16_t e = -1;
    if (FindNearestVisibleEnemy(unit, &e) < 50) {
      UpdateSpotting(unit, 3, 0);
      if (u.Target <= 0 && e >= 0 && GetLineOfSightRange(unit, e, GetVisibilityRange(unit)) < 999) {
        u.Target = e;
      }
    }
    if (!(u.Target > 0 && u.Target != old_target)) {
      l.Heading = hull;
      l.Overlay = turret;
      u.Facing = facing;
      u.TurretFacing = turret_facing;
    }
  }
}

// Runs the phases in a fixed order: release and transport planning, opening fire, mounting,
// movement passes, rally, closing fire, fire support and clean-up. They communicate through the
// unit records, above all Target, AiActed and ShotsUsed, so moving a phase changes what the later
// ones find.
void RunComputerTurn(std::int16_t side) {
  if (side < 0 || side > 1) return;
  // A. Start of the turn.
  if (gAiObjectiveX[side] < 1 || gAiObjectiveY[side] < 1) ChooseSideObjective(side);
  SwitchRecordingChannel(side);
  const int mission = gScenario.SideMission[side];
  if (gScenario.CurrentTurn > 98) return;
  for (int i = 0; i < ai::UnitLimit(); ++i) {
    UnitRec& u = gUnit[i];
    if (u.InPlay != 0 && u.Men > 0 && u.OffMap == 0 && u.Status < 2 && u.ReinforcementTurn != 0) {
      // Units still waiting for their reinforcement turn are taken off the map, which makes the
      // later passes skip them.
      u.OffMap = 1;
    }
  }
  if (gComputerTurnScreen.show_panel != nullptr) gComputerTurnScreen.show_panel(side, mission);
  const bool computer = ai::IsComputerSide(side);
  if (computer) {
    // Must come before ReleaseFormations below, which may clear the reaction turns set here in the
    // same turn.
    if (gScenario.CurrentTurn == 1 && (gScenario.ScenarioBattle == 0 || gCampNum != 0)) {
      SetOpeningReactionTurns(side, mission);
    }
    RollReinforcementArrivals(side);
    RunSpottingFlights(side);
  }
  gSingleWeapon = 0;
  ScanForTargets(side);
  DetonateDemolitionCharges(side);
  // Drawn once a turn, so every unit in ReleaseFormations starts from the same figure.
  const int P = ReleaseChance(side);
  PlanComputerMortarSmoke(side);
  ReleaseFormations(side, mission, P);
  PollComputerTurnKeys();
  AssignTransportPartners(side);
  AssignTransportPartners(side);
  ClearHexShading();
  gActiveSide = side;
  // When the computer plays just this side, the map shows the opponent's view: with side 1 as the
  // computer, that is 0. When it plays both, the view follows the side that is moving.
  gMapViewSide = static_cast<std::uint8_t>(gComputerSide == side ? 1 - side : side);
  // The passes below handle only units whose FormCon is 1, so the formations of a computer side
  // are set to that first.
  for (int f = 0; f < kMaxForms; ++f) {
    const FormRec& form = gForm[f];
    if (form.FormationInUse == 0) continue;
    if ((gComputerSide == 0 || gComputerSide == 3) && form.FormationSide == 0) gFormCon[f] = 1;
    if ((gComputerSide == 1 || gComputerSide == 3) && form.FormationSide == 1) gFormCon[f] = 1;
  }
  if (gComputerTurnScreen.show_panel != nullptr) gComputerTurnScreen.show_panel(side, mission);
  gTurnMenuRequest = 0;
  // Set back to 0 at the end of the turn; a return added between the two would leave the cursor
  // hidden.
  gMapCursorHidden = 1;
  // B. Opening fire passes.
  FirePass(side, mission, true);
  FirePass(side, mission, true);
  // C, D. Transports.
  MountComputerInfantry(side, static_cast<std::int16_t>(mission));
  for (int i = 0; i < ai::UnitLimit(); ++i) {
    const std::int16_t unit = static_cast<std::int16_t>(i);
    const UnitRec& u = gUnit[i];
    RefreshTurnPanel(unit, side, static_cast<std::int16_t>(mission));
    if (u.InPlay != 0 && ai::FormCon(u) == 1 && u.Side == gActiveSide &&
        !IsOneOf(u.UnitClass, {44, 214, 215, 223}) && u.ReinforcementTurn == 0 && u.OffMap == 0 &&
        u.CarriedBy < 0 &&
        (Kind(u) == 2 || Kind(u) == 6 || u.UnitClass == 11 || u.UnitClass == 32)) {
      FallBackTransport(unit, 1);
    }
  }
  // E. Movement passes.
  int pass = 0;
  int shot_value = 0;
  PassCounts counts;
  do {
    counts = PassCounts{};
    PollComputerTurnKeys();
    for (int i = 0; i < ai::UnitLimit(); ++i) {
      MovementPassUnit(static_cast<std::int16_t>(i), side, mission, pass, counts, shot_value);
    }
    ++pass;
    // Counts an action after each of the first five passes, so at least six are run even if
    // nothing happens. Combat vehicles, held back in passes 0 to 3, thus get their chance in
    // passes 4 and 5. The loop condition stops at 50.
    if (pass < 6) ++counts.action;
    if (gComputerTurnScreen.show_panel != nullptr) gComputerTurnScreen.show_panel(side, mission);
  } while (counts.action > 0 && pass < 50);
  // F. Rally.
  if (gComputerSide == 3 || gComputerSide == gActiveSide) {
    // Comes after movement and before the closing fire, so units brought down to a suppression of
    // 5 here can take part in it.
    for (int i = 0; i < ai::UnitLimit(); ++i) {
      const UnitRec& u = gUnit[i];
      if (u.InPlay != 0 && u.Side == side && u.Status < 4) {
        RallyWhileSuppressed(static_cast<std::int16_t>(i), 5);
      }
    }
  }
  // G. Closing fire passes.
  FirePass(side, mission, false);
  FirePass(side, mission, false);
  // H. Fire support.
  for (int i = 0; i < ai::UnitLimit(); ++i) {
    PollComputerTurnKeys();
    const std::int16_t unit = static_cast<std::int16_t>(i);
    const UnitRec& u = gUnit[i];
    if (u.InPlay == 0 || u.Men == 0 || u.OffMap != 0 || u.ReinforcementTurn != 0 ||
        u.CarriedBy >= 0 || u.Side != gActiveSide || ai::FormCon(u) != 1 ||
        IsOneOf(u.UnitClass, {44, 214, 215, 223})) {
      continue;
    }
    // Null for a unit outside any formation; the headquarters test below checks for that before
    // reading it.
    const FormRec* form =
        u.FormationIndex >= 0 && u.FormationIndex < kMaxForms ? &gForm[u.FormationIndex] : nullptr;
    const bool hq = form != nullptr && (form->FormationHq == unit || form->FormationLeader == unit);
    if (!(hq || IsOneOf(u.UnitClass, {57, 63, 204, 229, 243}) ||
          (u.UnitClass == 41 && gBeach != 0))) {
      continue;
    }
    // Only missions 0 and 1 plan fire missions and smoke, and then only on one result of the draw.
    // The spotter's artillery choice below is made for each unit that gets this far.
    if (mission <= 1 && FromOne(4) == 1) {
      PlanComputerFireMission(unit);
      PlanSmokeAgainstThreat(unit);
    }
    ChooseArtilleryTargetForSpotter(unit);
  }
  // I. End of the turn.
  ShiftComputerBombardTargets(side);
  for (int f = 0; f < kMaxForms; ++f) AdvanceFormationWaypoint(static_cast<std::int16_t>(f));
  // Unlike the rally after movement, this one depends on the preference and not on who plays the
  // side, and it goes on down to a suppression of 1.
  if (gPref[pref::kAutoRally] != 0) {
    for (int i = 0; i < ai::UnitLimit(); ++i) {
      const UnitRec& u = gUnit[i];
      if (u.InPlay != 0 && u.Side == side && u.Status < 4) {
        RallyWhileSuppressed(static_cast<std::int16_t>(i), 1);
      }
    }
  }
  if (gComputerTurnScreen.show_panel != nullptr) gComputerTurnScreen.show_panel(side, mission);
  PollComputerTurnKeys();
  gMapCursorHidden = 0;
  CheckMemoryPool();
}
