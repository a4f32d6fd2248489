// The spotting pass: after a unit moves or fires, or when asked, it works out who sees the unit
// and whom it sees, reveals and hides the map objects, and offers the enemies that see it a shot.
#include "game/rules/spotting.hpp"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <vector>

#include "game/data/deployment_state.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/random.hpp"
#include "game/data/turn_recorder.hpp"
#include "game/data/undo_move.hpp"
#include "game/rules/blasts.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/reaction_fire.hpp"
#include "game/rules/sight_detail.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_view.hpp"

using sight_detail::IsOnMap;
using sight_detail::RaiseMovedLastTurn;

namespace {

constexpr int kClassDemolition = 134;
constexpr int kClassLandingCraftGun = 46;  // answers every call for help

std::uint8_t& Sees(int observer, int target) {
  return gLosList[observer * kMaxUnits + target];
}

int UnitLimit() {
  return std::clamp<int>(gUnitCount, 0, kMaxUnits);
}

bool IsOneOf(int value, std::initializer_list<int> list) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

bool StandsOnMap(int unit) {
  return IsOnMap(gLoc[unit].X, gLoc[unit].Y);
}

// What an observer brings to every pair it is tested in: where it stands, how far it sees,
// whether its fire control follows aircraft beyond that, and whether its moved-last-turn count is
// raised already (nothing for a spotting test to raise). While an eye is kept only the spotting
// tests change the unit, and they only raise that count: an eye that finds it raised stays right.
struct Eye {
  int unit;
  int x, y;
  int visibility;
  int points;  // GetSightPoints
  bool follows_aircraft;
  bool raised;
  // Of the map in use; both 0 when the observer stands off it, so that nothing is in reach.
  unsigned map_width, map_height;
};

Eye EyeOf(int unit) {
  const LocRec& loc = gLoc[unit];
  const UnitRec& u = gUnit[unit];
  const bool on_map = IsOnMap(loc.X, loc.Y);
  return {unit,
          loc.X,
          loc.Y,
          std::max<int>(gScenario.Visibility, u.SightRange),
          GetSightPoints(static_cast<std::int16_t>(unit)),
          u.FireControl >= 100,
          u.HexesMoved <= u.HexesMovedLastTurn,
          on_map ? static_cast<unsigned>(std::min<int>(gMaxX, kMapWidthMax)) : 0U,
          on_map ? static_cast<unsigned>(std::min<int>(gMaxY, kMapHeightMax)) : 0U};
}

// True when no sight line can join the pair: an end off the map, or the target farther than the
// observer's visibility range and not an aircraft that fire control could follow beyond it.
inline bool SurelyOutOfReach(const Eye& eye, int target) {
  const LocRec& to = gLoc[target];
  // (A negative coordinate turns into a large unsigned one.)
  if (static_cast<unsigned>(to.X) >= eye.map_width ||
      static_cast<unsigned>(to.Y) >= eye.map_height) {
    return true;
  }
  if (eye.follows_aircraft && gUnit[target].IsAircraft == 1) return false;
  // In offset coordinates the hex distance is at least |dy| and at least |dx| - 1: most pairs
  // are told by that bound.
  const int dx = std::abs(to.X - eye.x), dy = std::abs(to.Y - eye.y);
  if (std::max(dy, dx - 1) > eye.visibility) return true;
  return HexDistance(eye.x, eye.y, to.X, to.Y) > eye.visibility;
}

// What GetSpottingAbility changes past its first checks: the observer's moved-last-turn count.
// (The raise is tested first: it is a no-op for most pairs.)
void RaiseAsAbilityWould(UnitRec& o, const UnitRec& t) {
  if (o.HexesMoved > o.HexesMovedLastTurn && o.Status < kStatusRetreating &&
      o.UnitClass != kClassDemolition && t.UnitClass != kClassDemolition) {
    RaiseMovedLastTurn(o);
  }
}

// What GetConcealment changes past its first checks: the target's moved-last-turn count.
void RaiseAsConcealmentWould(const UnitRec& o, UnitRec& t, const LocRec& t_loc) {
  if (t_loc.Hidden != 0 && t.HexesMoved > t.HexesMovedLastTurn && o.UnitClass != kClassDemolition &&
      t.UnitClass != kClassDemolition) {
    RaiseMovedLastTurn(t);
  }
}

// A pair no sight line can join, where the spotting test would change nothing either: neither
// moved-last-turn count waits to be raised. The test of most pairs in a big battle ends here.
inline bool QuietlyOutOfReach(const Eye& eye, int target) {
  const UnitRec& t = gUnit[target];
  if (!eye.raised) return false;
  if (t.HexesMoved > t.HexesMovedLastTurn && gLoc[target].Hidden != 0) return false;
  return SurelyOutOfReach(eye, target);
}

// The spotting test of one pair: the line-of-sight range when the observer spots the target
// (ability reaching concealment, and a line of sight), else kNoLineOfSight. Both ratings only
// raise moved-last-turn counts besides their value, and nothing they read changes in between,
// so they may be taken in any order; where the value cannot matter only the raise is done:
// - pairs that no sight line can join;
// - a target with no concealment, when the observer's ability cannot be negative (it is a
//   product of non-negative numbers and the SPOT percentage).
int SpotRange(const Eye& eye, int target) {
  const int observer = eye.unit;
  UnitRec& o = gUnit[observer];
  UnitRec& t = gUnit[target];
  const LocRec& t_loc = gLoc[target];
  if (SurelyOutOfReach(eye, target)) {
    RaiseAsAbilityWould(o, t);
    RaiseAsConcealmentWould(o, t, t_loc);
    return kNoLineOfSight;
  }
  // Both stand on the map (the eye's map is empty when the observer does not).
  const sight_detail::SightReach reach = sight_detail::ReachOnMap(
      observer, target, HexDistance(eye.x, eye.y, t_loc.X, t_loc.Y), eye.visibility, eye.points);
  if (!reach.reachable) {
    RaiseAsAbilityWould(o, t);
    RaiseAsConcealmentWould(o, t, t_loc);
    return kNoLineOfSight;
  }
  const sight_detail::PairFacts facts = sight_detail::FactsOf(observer, target);
  const std::int32_t concealment = sight_detail::Concealment(observer, target, facts);
  if (concealment <= 0 && sight_detail::SpotPreference(observer) >= 0) {
    RaiseAsAbilityWould(o, t);
  } else if (sight_detail::SpottingAbility(observer, target, facts) < concealment) {
    return kNoLineOfSight;
  }
  if (reach.range == 0) return 0;
  return sight_detail::TraceSightLine(observer, t_loc.X, t_loc.Y, reach, facts);
}

// Reveals the unit's own object, its dug-in and its position markers, and records the first two.
void RevealUnit(int unit) {
  gLoc[unit].Hidden = 0;
  gLoc[loc_slot::kDugIn + unit].Hidden = 0;
  gLoc[loc_slot::kFlag + unit].Hidden = 0;
  RecordEvent(kRecEventMapObject, unit);
  RecordEvent(kRecEventMapObject, loc_slot::kDugIn + unit);
}

// i takes part in the pass (step a of the pass): `last_status` is the worst status that does
// (routed units take part only when asked).
bool TakesPart(const UnitRec& u, int unit, int last_status) {
  if (u.InPlay == 0 || u.Status > last_status || u.CarriedBy >= 0) return false;
  return std::abs(static_cast<int>(gLoc[unit].X)) < kMapWidthMax;
}

// The enemies of the seen unit `i` that see it come to help the unit it just fired at.
void CallForHelp(int unit, int i) {
  const UnitRec& target = gUnit[unit];
  for (int j = 0; j < UnitLimit(); ++j) {
    const UnitRec& helper = gUnit[j];
    if (helper.InPlay == 0 || helper.Men == 0 || helper.Side == gUnit[i].Side ||
        helper.Status >= kStatusRetreating || !StandsOnMap(j)) {
      continue;
    }
    if (SpotRange(EyeOf(j), i) >= kNoLineOfSight) continue;
    RevealUnit(i);
    Sees(j, i) = 1;
    if ((helper.FormationIndex == target.FormationIndex ||
         helper.UnitClass == kClassLandingCraftGun) &&
        j != unit) {
      const auto jj = static_cast<std::int16_t>(j), ii = static_cast<std::int16_t>(i);
      if (TryReactionFire(jj, ii) == 0 && helper.SmokeRounds > 0 && gLastShotRange > 5) {
        LaySmokeScreenToward(jj, ii);
      }
    }
  }
}

// Step c of the pass: does enemy i see the unit? Offers i a shot when it does.
bool EnemySeesUnit(int unit, int i, int mode) {
  const UnitRec& u = gUnit[unit];
  // An aircraft on its attack run is seen by fire control that follows it, whatever the line.
  const bool attack_run = IsOneOf(u.UnitClass, {44, 223, 253, 214, 62, 60, 61}) &&
                          gAttackRunMode == 1 && gUnit[i].FireControl > 99;
  int r;
  if (attack_run) {
    const auto o = static_cast<std::int16_t>(i), t = static_cast<std::int16_t>(unit);
    if (GetSpottingAbility(o, t) < GetConcealment(o, t)) return false;
    r = 50;
  } else {
    const Eye eye = EyeOf(i);
    if (QuietlyOutOfReach(eye, unit)) return false;
    r = SpotRange(eye, unit);
    if (r >= kNoLineOfSight) return false;
  }
  RevealUnit(unit);
  int fired = 0;
  bool react = true;
  if (gLaunchSignature == 1) {
    react = RandomBelow(100) <= r && RandomBelow(100) <= gUnit[i].Experience;
  }
  if (react) fired = TryReactionFire(static_cast<std::int16_t>(i), static_cast<std::int16_t>(unit));
  const bool help_allowed = gFreeAmmoMode != 1 || gComputerSide == u.Side || gComputerSide == 3;
  if (mode == 1 && fired > 0 && u.UnitClass != 44 && u.UnitClass != 223 && help_allowed) {
    CallForHelp(unit, i);
  }
  return true;
}

// Step e of the pass: does the unit see enemy i? (For a pair the quick test did not settle.)
bool UnitSeesEnemy(Eye& eye, int i) {
  const int range = SpotRange(eye, i);
  const UnitRec& o = gUnit[eye.unit];
  eye.raised = o.HexesMoved <= o.HexesMovedLastTurn;
  if (range >= kNoLineOfSight) return false;
  if (gLoc[i].Hidden != 0) {
    gLoc[i].Hidden = 0;
    gLoc[loc_slot::kFlag + i].Hidden = 0;
    // A move that reveals an enemy cannot be undone.
    gUndoMove.Unit = -1;
  }
  gLoc[loc_slot::kDugIn + i].Hidden = 0;
  RecordEvent(kRecEventMapObject, i);
  RecordEvent(kRecEventMapObject, loc_slot::kDugIn + i);
  return true;
}

// Step e for enemy i with the quick test first: `quick` is a copy of the eye that follows it.
inline bool SeesEnemy(Eye& eye, Eye& quick, int i) {
  if (QuietlyOutOfReach(quick, i)) return false;
  const bool seen = UnitSeesEnemy(eye, i);
  quick.raised = eye.raised;
  return seen;
}

bool IsSeenByEnemy(int unit) {
  const int side = gUnit[unit].Side;
  for (int i = 0; i < UnitLimit(); ++i) {
    const UnitRec& u = gUnit[i];
    if (Sees(i, unit) == 1 && u.InPlay != 0 && u.Men > 0 && u.Side != side && StandsOnMap(i)) {
      return true;
    }
  }
  return false;
}

}  // namespace

void UpdateSpotting(std::int16_t unit, int mode, int include_routed) {
  if (gDeploying == 1 || unit < 0 || unit >= UnitLimit() || gSpottingBusy != 0) return;
  if (gUnit[unit].UnitClass == kClassDemolition) return;
  gSpottingBusy = 1;
  const int side = gUnit[unit].Side;
  const bool who_sees_unit = mode == 1 || mode == 2;
  const bool whom_unit_sees = mode == 1 || mode == 3;
  // The unit's eye is taken again whenever something outside the pass ran (a unit destroyed,
  // reaction fire), which may have moved it.
  Eye eye = EyeOf(unit);
  // The eye as the quick test of each enemy reads it: a copy handed only to inlined code, so
  // that it can stay in registers while the eye itself goes to the full tests. It follows the eye.
  Eye quick = eye;
  // Reaction fire inside the pass may add units (crews), so the bound is read again whenever
  // code outside the pass ran; the spotting tests themselves add none.
  const int last_status = include_routed != 0 ? kStatusRouted : kStatusRetreating;
  int limit = UnitLimit();
  for (int i = 0; i < limit; ++i) {
    UnitRec& other = gUnit[i];
    // The fields the loop reads span two cache lines of a long record; fetch them ahead.
    if (i + 16 < kMaxUnits) {
      __builtin_prefetch(&gUnit[i + 16].Men);
      __builtin_prefetch(&gUnit[i + 16].InPlay);
    }
    if (!TakesPart(other, i, last_status)) {
      Sees(i, unit) = 0;
      continue;
    }
    if (other.Men == 0 && other.UnitClass != kClassDemolition) {
      DestroyUnit(static_cast<std::int16_t>(i), -1);
      other.ShotsUsed = 20;
      Sees(unit, i) = 0;
      eye = EyeOf(unit);
      quick = eye;
      limit = UnitLimit();
      continue;
    }
    if (i == unit || other.Side == side) continue;
    if (who_sees_unit) {
      Sees(i, unit) = EnemySeesUnit(unit, i, mode) ? 1 : 0;
      eye = EyeOf(unit);
      quick = eye;
      limit = UnitLimit();
    }
    if (whom_unit_sees) Sees(unit, i) = SeesEnemy(eye, quick, i) ? 1 : 0;
  }
  if (who_sees_unit) {
    const bool seen = IsSeenByEnemy(unit);
    gLoc[unit].Hidden = seen ? 0 : 1;
    gLoc[loc_slot::kFlag + unit].Hidden = seen ? 0 : 1;
    // The cursor follows the unit, but never off the map.
    if (StandsOnMap(unit)) {
      gMapCursorX = gLoc[unit].X;
      gMapCursorY = gLoc[unit].Y;
    }
    if (mode == 2 && seen) KeepCursorInView();
  }
  gSpottingBusy = 0;
}

namespace {

// Units as sets of bits, one per unit number.
struct UnitSet {
  static constexpr int kWords = (kMaxUnits + 63) / 64;
  std::uint64_t words[kWords] = {};
  void Add(int unit) { words[unit >> 6] |= std::uint64_t{1} << (unit & 63); }
  // Calls visit(unit) for each unit of the set, in unit order.
  template <class Visit>
  void ForEach(Visit visit) const {
    ForEachAlsoIn(*this, visit);
  }
  // Calls visit(unit) for each unit of both sets, in unit order.
  template <class Visit>
  void ForEachAlsoIn(const UnitSet& other, Visit visit) const {
    for (int w = 0; w < kWords; ++w) {
      for (std::uint64_t bits = words[w] & other.words[w]; bits != 0; bits &= bits - 1) {
        visit(w * 64 + std::countr_zero(bits));
      }
    }
  }
  void AddAll(const UnitSet& other) {
    for (int w = 0; w < kWords; ++w) words[w] |= other.words[w];
  }
};

// Where the units that take part in the refresh stand, by squares of the map.
constexpr int kSquare = 8;
constexpr int kSquareColumns = (kMapWidthMax + kSquare - 1) / kSquare;
constexpr int kSquareRows = (kMapHeightMax + kSquare - 1) / kSquare;

// What stays the same through a whole refresh when no unit of it is destroyed: which units take
// part, their sides and places, which are aircraft. The tests change only moved-last-turn counts
// (raising them), hidden flags (clearing them) and the record of events, and the hook between the
// units only clears hidden flags: a unit that waits for its count to be raised at some test was
// waiting when the refresh began. Each test reads its units live.
struct RefreshState {
  int limit = 0;
  std::vector<int> left_out;     // units that do not take part
  UnitSet enemies_of[2];         // taking part and not of side 0 / 1
  std::vector<UnitSet> squares;  // taking part, by square
  UnitSet aircraft;              // taking part and flying
  UnitSet waiting;               // taking part, hidden, moved more than last turn
};

bool TakesPartInRefresh(int unit) {
  const UnitRec& u = gUnit[unit];
  return u.InPlay != 0 && u.Men > 0 && u.OffMap == 0 && u.Status <= kStatusPinned;
}

// Builds the state, or false when a unit would be destroyed (the refresh then goes unit by unit).
bool BuildRefreshState(RefreshState& state) {
  state.limit = UnitLimit();
  state.squares.assign(kSquareColumns * kSquareRows, UnitSet{});
  for (int i = 0; i < state.limit; ++i) {
    const UnitRec& u = gUnit[i];
    const bool takes_part = TakesPart(u, i, kStatusRouted);
    // (Sides other than 0 and 1 are left to the unit-by-unit pass.)
    if (u.Side > 1 && (takes_part || TakesPartInRefresh(i))) return false;
    if (!takes_part) {
      state.left_out.push_back(i);
      continue;
    }
    if (u.Men == 0 && u.UnitClass != kClassDemolition) return false;
    state.enemies_of[1 - u.Side].Add(i);
    const LocRec& loc = gLoc[i];
    if (IsOnMap(loc.X, loc.Y))
      state.squares[(loc.X / kSquare) * kSquareRows + loc.Y / kSquare].Add(i);
    if (u.IsAircraft == 1) state.aircraft.Add(i);
    if (u.HexesMoved > u.HexesMovedLastTurn && loc.Hidden != 0) state.waiting.Add(i);
  }
  return true;
}

// UpdateSpotting(unit, 3, 1) of a refresh: the enemies the quick test would pass over are not
// visited, only those near enough by the bound, those waiting for a raise and, to fire control
// that follows them, aircraft; every enemy's entry is cleared first.
void RefreshUnit(const RefreshState& state, int unit) {
  if (unit >= state.limit || gSpottingBusy != 0) return;
  const UnitRec& u = gUnit[unit];
  if (u.UnitClass == kClassDemolition) return;
  gSpottingBusy = 1;
  for (const int i : state.left_out) Sees(i, unit) = 0;
  Eye eye = EyeOf(unit);
  Eye quick = eye;
  const UnitSet& enemies = state.enemies_of[u.Side];
  std::uint8_t* const sees = &gLosList[unit * kMaxUnits];
  enemies.ForEach([&](int i) { sees[i] = 0; });
  UnitSet visit;
  if (!eye.raised) {
    visit = enemies;
  } else {
    visit = state.waiting;
    if (eye.follows_aircraft) visit.AddAll(state.aircraft);
    if (eye.map_width > 0) {
      const int reach = eye.visibility + 1;
      const int x0 = std::max(eye.x - reach, 0) / kSquare;
      const int x1 = std::min(eye.x + reach, kMapWidthMax - 1) / kSquare;
      const int y0 = std::max(eye.y - reach, 0) / kSquare;
      const int y1 = std::min(eye.y + reach, kMapHeightMax - 1) / kSquare;
      for (int sx = x0; sx <= x1; ++sx) {
        for (int sy = y0; sy <= y1; ++sy) visit.AddAll(state.squares[sx * kSquareRows + sy]);
      }
    }
  }
  visit.ForEachAlsoIn(enemies, [&](int i) { sees[i] = SeesEnemy(eye, quick, i) ? 1 : 0; });
  gSpottingBusy = 0;
}

}  // namespace

void RefreshSpotting(void (*after_each)(std::int16_t unit)) {
  RefreshState state;
  const bool whole = gDeploying != 1 && BuildRefreshState(state);
  for (int i = 0; i < UnitLimit(); ++i) {
    if (!TakesPartInRefresh(i)) continue;
    const auto unit = static_cast<std::int16_t>(i);
    if (whole) {
      RefreshUnit(state, unit);
    } else {
      UpdateSpotting(unit, 3, 1);
    }
    if (after_each != nullptr) after_each(unit);
  }
}
