// The spotting pass against a brute-force reference that traces every pair of units directly,
// on random maps (hills, woods, buildings, smoke) and random forces (aircraft, carried units,
// units off the map, routed, destroyed, dug in, moved, fired). Both must leave the same who-sees-
// whom matrix, the same hidden flags, the same unit records and the same reaction-fire offers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/turn_recorder.hpp"
#include "game/data/undo_move.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/spotting.hpp"
#include "game/shell/map_view.hpp"
#include "tests/game/rules/rules_test_support.hpp"

namespace {

// Class 13 is listed twice, so a draw picks it twice as often as the others. Class 134 is included
// because the reference treats it apart: with no men it is not destroyed, and its own steps are
// skipped.
constexpr int kClasses[] = {1, 2, 4, 6, 13, 13, 23, 27, 44, 45, 50, 53, 59, 63, 134};

// Draws straight from the generator with a plain remainder, because the standard distributions may
// give different numbers from one library to another. The order of the draws is part of the seed's
// meaning: an added or moved draw changes the map and the forces that follow it.
void BuildRandomMap(std::mt19937& rng) {
  auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  gMaxX = 40 + below(40);
  gMaxY = 40 + below(40);
  struct Hill {
    int x, y, r, h;
  };
  std::vector<Hill> hills;
  for (int k = 0; k < 4; ++k)
    hills.push_back({below(gMaxX), below(gMaxY), 3 + below(8), 5 + below(40)});
  for (int x = 0; x < gMaxX; ++x) {
    for (int y = 0; y < gMaxY; ++y) {
      BlockRec& b = gBlock[x][y];
      b = BlockRec{};
      for (const Hill& h : hills) {
        // Each hill is a cone. With height 20 and radius 5, a hex 2 away rises to 20 * 3 / 5 = 12.
        // Where hills overlap the higher one counts, not their sum.
        const int d = HexDistance(x, y, h.x, h.y);
        if (d < h.r)
          b.GroundHeight =
              static_cast<std::int16_t>(std::max<int>(b.GroundHeight, h.h * (h.r - d) / h.r));
      }
      // Of 100 draws, 15 give woods, 4 a building, 3 rough ground and the remaining 78 leave the
      // hex open.
      const int pick = below(100);
      if (pick < 15) {  // woods
        b.HexFlags = 0x4;
        b.ObstacleHeight = 6;
        b.Density = static_cast<std::int16_t>(3 + below(6));
      } else if (pick < 19) {  // buildings
        b.HexFlags = below(2) != 0 ? 0x10 : 0x20;
        b.ObstacleHeight = 12;
        b.Density = 12;
      } else if (pick < 22) {
        b.HexFlags = 0x1000;  // rough
      }
      // Smoke has its own draw, so it can lie on any terrain. Four in 100 hexes get a level of 10
      // to 99, and one in 100 gets 101, the value above the usual cap of 100.
      const int smoke = below(100);
      if (smoke < 4) b.SmokeLevel = static_cast<std::uint8_t>(10 + below(90));
      if (smoke == 4) b.SmokeLevel = 101;
    }
  }
  gScenario.Visibility = static_cast<std::uint8_t>(5 + below(35));
  gScenario.CurrentTurn = static_cast<std::uint8_t>(below(4));
  // Now and then a SPOT percentage below zero, from a damaged preferences file.
  gPref[20] = static_cast<std::int16_t>(below(6) == 0 ? -50 : 80 + below(90));
  gPref[21] = static_cast<std::int16_t>(below(6) == 0 ? -50 : 80 + below(90));
  gPref[35] = static_cast<std::int16_t>(below(2));
}

void BuildRandomForces(std::mt19937& rng, int units) {
  auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  for (int unit = 0; unit < units; ++unit) {
    const int side = below(2);
    const int cls = kClasses[below(static_cast<int>(std::size(kClasses)))];
    // The position starts at least one hex inside the map edge. The two odd cases below differ for
    // the pass: x = -1 is off the map but still within the 160 limit of ReferencePass, so the unit
    // takes part without a line of sight, while x = 200 is left out altogether.
    int x = 1 + below(gMaxX - 2), y = 1 + below(gMaxY - 2);
    const int where = below(40);
    if (where == 0) x = y = -1;  // off the map
    if (where == 1) x = 200;     // parked beyond any map
    rules_test::PlaceUnit(unit, side, cls, x, y);
    UnitRec& u = gUnit[unit];
    u.InPlay = below(20) != 0 ? 1 : 0;
    // Of 20 draws, 12 give status 0, three give 1, and 15 to 19 give 2 to 6, one each. That covers
    // status 3, which takes part only when routed units are included, and the higher ones, which
    // do not take part.
    const int status = below(20);
    u.Status = static_cast<std::uint8_t>(status < 12 ? 0 : status < 15 ? 1 : status - 13);
    u.Men = static_cast<std::uint8_t>(below(30) == 0 ? 0 : 1 + below(10));
    u.Experience = static_cast<std::uint8_t>(30 + below(90));
    u.UnitSize = static_cast<std::uint8_t>(below(8));
    u.DugIn = static_cast<std::uint8_t>(below(4) == 0);
    u.HexesMoved = static_cast<std::uint8_t>(below(3) == 0 ? below(13) : 0);
    u.HexesMovedLastTurn = static_cast<std::uint8_t>(below(4));
    u.ShotsUsed = static_cast<std::uint8_t>(below(3) == 0 ? below(8) : 0);
    u.MovePointsUsed = static_cast<std::uint8_t>(below(20));
    u.FireMoveCost = static_cast<std::uint8_t>(below(6));
    u.SightRange = static_cast<std::uint8_t>(below(5) == 0 ? 40 + below(10) : below(30));
    u.FireControl = static_cast<std::uint8_t>(below(130));
    u.Stabiliser = static_cast<std::uint8_t>(below(3));
    u.Facing = static_cast<std::int16_t>(below(360));
    u.TurretFacing = static_cast<std::int16_t>(below(360));
    // The passenger may be any unit, even this one, and is not matched with that unit's CarriedBy.
    u.FirstPassenger = static_cast<std::int16_t>(below(4) == 0 ? below(units) : -1);
    u.TransitMode = static_cast<std::uint8_t>(below(30) == 0 ? 4 + below(2) : 0);
    u.IsVehicle = static_cast<std::uint8_t>(cls == 13 || cls == 23 || cls == 27 || cls == 59);
    // A carrier has a lower number than its load, so carrying cannot form a loop. The test for
    // unit > 0 keeps below() from dividing by zero.
    if (below(25) == 0 && unit > 0) u.CarriedBy = static_cast<std::int16_t>(below(unit));
    // One in four of these is left without the aircraft flag, and the altitude is 0 or 50 to 299
    // whatever the flag says, so the flag and the height are tried apart from each other.
    if (cls == 44 || cls == 50 || cls == 53) {
      u.IsAircraft = static_cast<std::uint8_t>(below(4) != 0);
      u.AltitudeMode = static_cast<std::int16_t>(below(3));
      gLoc[unit].Altitude = static_cast<std::int16_t>(below(4) == 0 ? 0 : 50 + below(250));
    }
    if (cls == 13 || cls == 59)
      gLoc[unit].SecondSprite = static_cast<std::int16_t>(below(2) == 0 ? -1 : 7);
    gLoc[unit].Hidden = static_cast<std::uint8_t>(below(3) != 0);
  }
  gLaunchSignature = 0;
  gAttackRunMode = 0;
}

// --- The reference: the pass written out plainly, tracing every pair. --------------------------

bool OnMap(const LocRec& loc) {
  return loc.X >= 0 && loc.Y >= 0 && loc.X < gMaxX && loc.Y < gMaxY;
}

// Unit o sees unit t when its spotting ability reaches t's concealment and the line between them
// is open. A negative trace result means a blocked line.
bool ReferenceSees(int o, int t) {
  const auto so = static_cast<std::int16_t>(o), st = static_cast<std::int16_t>(t);
  const std::int32_t ability = GetSpottingAbility(so, st);
  const std::int32_t concealment = GetConcealment(so, st);
  const LocRec& lo = gLoc[o];
  const LocRec& lt = gLoc[t];
  const int range = HexDistance(lo.X, lo.Y, lt.X, lt.Y);
  const bool sensor = HasSensorAdvantage(so, st) != 0;
  const int h0 = GetLosHeight(so), h1 = GetLosHeight(st);
  const int trace = TraceLineOfSight(lo.X, lo.Y, lt.X, lt.Y, h0, h1, GetSightPoints(so), sensor);
  const int trace_far = TraceLineOfSight(lo.X, lo.Y, lt.X, lt.Y, h0, h1, 999, sensor);
  bool line;
  if (!OnMap(lo) || !OnMap(lt)) {
    line = false;
  } else if (range == 0) {
    // Units in the same hex have an open line whatever the trace returned.
    line = true;
  } else if (range <= GetVisibilityRange(so)) {
    line = trace >= 0;
  } else {
    // Beyond the visibility range only an aircraft in play and above height 0 can be seen, and
    // only by an observer with a fire control of 100 or more. This case uses the trace made with
    // 999 sight points instead of the observer's own.
    const UnitRec& target = gUnit[t];
    line = target.InPlay != 0 && target.IsAircraft == 1 && gUnit[o].FireControl >= 100 && h1 > 0 &&
           trace_far >= 0;
  }
  return ability >= concealment && line;
}

// Mode 2 lets the enemies look at the unit, mode 3 lets the unit look at the enemies, and mode 1
// does both. A matrix entry is found at observer * 1000 + target, so observer 3 and target 25 use
// entry 3025.
void ReferencePass(int unit, int mode, bool include_routed) {
  const int side = gUnit[unit].Side;
  auto sees = [](int o, int t) -> std::uint8_t& { return gLosList[o * 1000 + t]; };
  for (int i = 0; i < gUnitCount; ++i) {
    UnitRec& u = gUnit[i];
    // Routed units have status 3 and count only on request. A unit left out loses its sight of the
    // acting unit, but the entry for the opposite direction stays as it was.
    const bool part = u.InPlay != 0 && u.Status <= 3 && u.CarriedBy < 0 &&
                      (u.Status != 3 || include_routed) && std::abs(gLoc[i].X) < 160;
    if (!part) {
      sees(i, unit) = 0;
      continue;
    }
    // This comes before the check for the same side, so units without men fall whichever side they
    // are on, the acting unit included, and in every mode. Here the entry cleared is the acting
    // unit's view of the fallen one.
    if (u.Men == 0 && u.UnitClass != 134) {
      DestroyUnit(static_cast<std::int16_t>(i), -1);
      u.ShotsUsed = 20;
      sees(unit, i) = 0;
      continue;
    }
    if (i == unit || u.Side == side) continue;
    if (mode == 1 || mode == 2) {
      const bool seen = ReferenceSees(i, unit);
      if (seen) {
        // A unit owns three map objects, at its own number, at 2221 + unit and at 4221 + unit;
        // unit 7 has 7, 2228 and 4228. Each sighting also adds one reaction offer, observer first,
        // in order of unit number.
        for (int object : {unit, 2221 + unit, 4221 + unit}) gLoc[object].Hidden = 0;
        rules_test::Get().reactions.emplace_back(static_cast<std::int16_t>(i),
                                                 static_cast<std::int16_t>(unit));
      }
      sees(i, unit) = seen ? 1 : 0;
    }
    if (mode == 1 || mode == 3) {
      const bool seen = ReferenceSees(unit, i);
      if (seen) {
        // Only an enemy that was still hidden cancels the undo of the last move; seeing one
        // already in view leaves it available.
        if (gLoc[i].Hidden != 0) {
          gLoc[i].Hidden = gLoc[4221 + i].Hidden = 0;
          gUndoMove.Unit = -1;
        }
        gLoc[2221 + i].Hidden = 0;
      }
      sees(unit, i) = seen ? 1 : 0;
    }
  }
  // The flag is worked out again from the whole matrix, not just from this pass, so an enemy whose
  // entry was set in an earlier step still keeps the unit in view. Mode 3 leaves the unit's own
  // flags and the map cursor alone.
  if (mode == 1 || mode == 2) {
    bool seen = false;
    for (int i = 0; i < gUnitCount; ++i) {
      const UnitRec& u = gUnit[i];
      seen = seen ||
             (sees(i, unit) == 1 && u.InPlay != 0 && u.Men > 0 && u.Side != side && OnMap(gLoc[i]));
    }
    gLoc[unit].Hidden = gLoc[4221 + unit].Hidden = seen ? 0 : 1;
    if (OnMap(gLoc[unit])) {
      gMapCursorX = gLoc[unit].X;
      gMapCursorY = gLoc[unit].Y;
    }
  }
}

// --- The comparison
// -------------------------------------------------------------------------------

struct Snapshot {
  // The member initialisers copy the globals, so declaring a Snapshot is what takes it. The 5221
  // map objects end with the 1000 that start at 4221. Map, scenario and preferences are not saved,
  // so Restore() does not bring them back.
  std::vector<UnitRec> units{gUnit, gUnit + kMaxUnits};
  std::vector<LocRec> locs{gLoc, gLoc + 5221};
  // The matrix is kept on the heap because several snapshots live in one test and it would be
  // large for the stack. The constructor body fills it after this allocation.
  std::unique_ptr<std::uint8_t[]> los{new std::uint8_t[sizeof gLosList]};
  std::int16_t undo = gUndoMove.Unit;
  std::int16_t cursor_x = gMapCursorX, cursor_y = gMapCursorY;
  rules_test::StandIns calls = rules_test::Get();
  Snapshot() { std::memcpy(los.get(), gLosList, sizeof gLosList); }
  void Restore() const {
    std::copy(units.begin(), units.end(), gUnit);
    std::copy(locs.begin(), locs.end(), gLoc);
    std::memcpy(gLosList, los.get(), sizeof gLosList);
    gUndoMove.Unit = undo;
    gMapCursorX = cursor_x;
    gMapCursorY = cursor_y;
    rules_test::Get() = calls;
  }
};

// A battle's steps: the end-of-turn refresh of every unit, then moves and shots of a few.
struct Step {
  // The mode has the meaning it has in ReferencePass, 1 to 3.
  int unit, mode;
  bool include_routed;
};

// The steps are drawn in advance, so both runs carry out the same list and neither can disturb the
// generator for the other.
std::vector<Step> RandomSteps(std::mt19937& rng, int units) {
  std::vector<Step> steps;
  for (int unit = 0; unit < units; ++unit) steps.push_back({unit, 3, true});
  for (int k = 0; k < 40; ++k) {
    steps.push_back({static_cast<int>(rng() % static_cast<unsigned>(units)),
                     static_cast<int>(1 + rng() % 3u), rng() % 2u == 0});
  }
  return steps;
}

class SpottingReferenceTest : public ::testing::TestWithParam<int> {};

TEST_P(SpottingReferenceTest, PassAgreesWithTracingEveryPair) {
  rules_test::ResetBattlefield();
  std::mt19937 rng(static_cast<unsigned>(GetParam()));
  BuildRandomMap(rng);
  const int units = 150 + static_cast<int>(rng() % 150u);
  BuildRandomForces(rng, units);
  const std::vector<Step> steps = RandomSteps(rng, units);

  const Snapshot start;
  for (const Step& s : steps) {
    // The record is read when the step is reached, so a unit destroyed by an earlier step is
    // judged by its present state.
    const UnitRec& u = gUnit[s.unit];
    // The end-of-turn refresh skips units out of the fight; the moves and shots do not.
    if (s.mode == 3 && s.include_routed && (u.InPlay == 0 || u.Men == 0 || u.Status > 1)) continue;
    UpdateSpotting(static_cast<std::int16_t>(s.unit), s.mode, s.include_routed ? 1 : 0);
  }
  // This must be taken before the restore below, which overwrites the globals holding the result.
  const Snapshot pass;

  start.Restore();
  for (const Step& s : steps) {
    const UnitRec& u = gUnit[s.unit];
    if (s.mode == 3 && s.include_routed && (u.InPlay == 0 || u.Men == 0 || u.Status > 1)) continue;
    // A step by a class 134 unit does nothing in the reference, so UpdateSpotting has to leave the
    // compared state untouched for it. Such units still take part in the steps of others.
    if (u.UnitClass == 134) continue;
    ReferencePass(s.unit, s.mode, s.include_routed);
  }
  const Snapshot reference;

  long seen = 0;
  for (int o = 0; o < units; ++o) {
    for (int t = 0; t < units; ++t) {
      const int k = o * 1000 + t;
      seen += reference.los[k];
      ASSERT_EQ(pass.los[k], reference.los[k]) << "observer " << o << " target " << t;
    }
  }
  // Without this, two empty matrices would count as agreement.
  EXPECT_GT(seen, 0);
  for (int object = 0; object < 5221; ++object) {
    ASSERT_EQ(pass.locs[object].Hidden, reference.locs[object].Hidden) << "object " << object;
  }
  for (int unit = 0; unit < units; ++unit) {
    // Comparing the bytes covers every field, including ones changed only as a side effect, such
    // as the ShotsUsed of a destroyed unit.
    ASSERT_EQ(std::memcmp(&pass.units[unit], &reference.units[unit], sizeof(UnitRec)), 0)
        << "unit " << unit;
  }
  // The offers must match in order as well as in content.
  EXPECT_EQ(pass.calls.reactions, reference.calls.reactions);
  EXPECT_EQ(pass.undo, reference.undo);
  EXPECT_EQ(pass.cursor_x, reference.cursor_x);
  EXPECT_EQ(pass.cursor_y, reference.cursor_y);
}

// The range excludes its end, so the seeds are 1 to 12.
INSTANTIATE_TEST_SUITE_P(RandomBattles, SpottingReferenceTest, ::testing::Range(1, 13));

// What a refresh leaves: the spotting state and the events it recorded.
struct RefreshOutcome {
  Snapshot state;
  std::vector<std::uint8_t> events;
};

// Between the units of a refresh: reveals a unit now and then, as mine detection reveals
// demolition charges.
void RevealSomeone(std::int16_t unit) {
  // The choice depends only on the unit number and the unit count, so both ways of refreshing
  // reveal the same units. With 200 units, unit 3 reveals (3 * 37 + 11) % 200 = 122. The lower
  // bound of 1 avoids a remainder by zero.
  const int other = (unit * 37 + 11) % std::max<int>(gUnitCount, 1);
  if (unit % 3 == 0) gLoc[other].Hidden = 0;
}

RefreshOutcome Refresh(bool unit_by_unit) {
  // EXPECT is used because ASSERT needs a function that returns nothing.
  EXPECT_TRUE(CreateRecorderChannel(1 << 20, 0, true));
  if (unit_by_unit) {
    for (int i = 0; i < gUnitCount; ++i) {
      const UnitRec& u = gUnit[i];
      // Each record is checked just before its turn, after the earlier units have looked. A
      // skipped unit does not reach RevealSomeone either, so the whole refresh must make its
      // callback for the same units.
      if (u.InPlay == 0 || u.Men == 0 || u.OffMap != 0 || u.Status > kStatusPinned) continue;
      UpdateSpotting(static_cast<std::int16_t>(i), 3, 1);
      RevealSomeone(static_cast<std::int16_t>(i));
    }
  } else {
    RefreshSpotting(RevealSomeone);
  }
  const std::uint8_t* stream = GetRecorderChannelBuffer(0);
  // The events are copied up to the write position before the channel that holds them is freed.
  RefreshOutcome outcome{Snapshot{}, {stream, stream + gRecChannel[0].WritePos}};
  FreeRecorderChannel(0);
  return outcome;
}

class SpottingRefreshTest : public ::testing::TestWithParam<int> {};

// The refresh of a whole side's turn gives what asking each unit in turn gives: the same who-
// sees-whom matrix, hidden flags, unit records and recorded events, in battles where no unit
// falls in the refresh and in battles where some does (a unit with no men left).
TEST_P(SpottingRefreshTest, RefreshAgreesWithAskingUnitByUnit) {
  rules_test::ResetBattlefield();
  ASSERT_TRUE(InitMemoryPool(4000000));
  gRecorderAvailable = 1;
  std::mt19937 rng(static_cast<unsigned>(100 + GetParam()));
  BuildRandomMap(rng);
  const int units = 150 + static_cast<int>(rng() % 150u);
  BuildRandomForces(rng, units);
  gUnitCount = static_cast<std::int16_t>(units);
  // Battles 4, 8 and 12 keep their units without men. Their remainders by 3 are 1, 2 and 0, so
  // each kind of battle has one of them.
  const bool someone_falls = GetParam() % 4 == 0;
  const int kind = GetParam() % 3;
  if (kind == 2) gScenario.Visibility = 4;  // short sight: many units with no enemy near
  for (int i = 0; i < units; ++i) {
    UnitRec& u = gUnit[i];
    if (u.Men == 0 && !someone_falls) u.Men = 1;
    if (i % 17 == 0) u.OffMap = 1;
    // Read before the branches below change the counts it compares.
    const bool moved_more = u.HexesMoved > u.HexesMovedLastTurn;
    if (kind == 1) {
      // Every unit that looks has its count raised; routed units, which are only looked at, wait
      // hidden for theirs.
      if (u.Status <= kStatusPinned && moved_more) u.HexesMovedLastTurn = u.HexesMoved;
      if (u.Status == kStatusRouted) {
        u.HexesMoved = 5;
        u.HexesMovedLastTurn = 0;
        gLoc[i].Hidden = 1;
      }
    } else if (kind == 2) {
      // No target waits for a raise; units that moved more this turn look unraised.
      if (moved_more) gLoc[i].Hidden = 0;
      u.SightRange = static_cast<std::uint8_t>(u.SightRange % 6);
    }
  }
  // What earlier turns left in the matrix.
  for (int o = 0; o < units; ++o) {
    // Stale entries, even between units of one side, show whether both ways clear and keep the
    // same ones.
    for (int t = 0; t < units; ++t) gLosList[o * 1000 + t] = rng() % 3u == 0 ? 1 : 0;
  }
  // Half the battles after a first refresh, when most counts are raised already.
  if (GetParam() % 2 == 0) RefreshSpotting(nullptr);

  // Taken after all the preparation, so that both refreshes start from the same state.
  const Snapshot start;
  const RefreshOutcome one_by_one = Refresh(true);
  start.Restore();
  const RefreshOutcome whole = Refresh(false);

  long seen = 0;
  for (int o = 0; o < units; ++o) {
    for (int t = 0; t < units; ++t) {
      const int k = o * 1000 + t;
      seen += one_by_one.state.los[k];
      ASSERT_EQ(whole.state.los[k], one_by_one.state.los[k]) << "observer " << o << " target " << t;
    }
  }
  EXPECT_GT(seen, 0);
  for (int object = 0; object < 5221; ++object) {
    ASSERT_EQ(whole.state.locs[object].Hidden, one_by_one.state.locs[object].Hidden)
        << "object " << object;
  }
  for (int unit = 0; unit < units; ++unit) {
    ASSERT_EQ(std::memcmp(&whole.state.units[unit], &one_by_one.state.units[unit], sizeof(UnitRec)),
              0)
        << "unit " << unit;
  }
  EXPECT_EQ(whole.events, one_by_one.events);
  // Guards against two empty recordings passing as equal.
  EXPECT_FALSE(whole.events.empty());
  EXPECT_EQ(whole.state.undo, one_by_one.state.undo);
  EXPECT_EQ(whole.state.calls.destroyed, one_by_one.state.calls.destroyed);
  // The recorder flag and the pool are global and would otherwise carry over into later tests.
  gRecorderAvailable = 0;
  FreeMemoryPool();
}

// Twelve battles cover each pairing of the three kinds with the four remainders by 4 exactly once.
INSTANTIATE_TEST_SUITE_P(RandomBattles, SpottingRefreshTest, ::testing::Range(1, 13));

}  // namespace
