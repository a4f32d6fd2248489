/*
 * Replaces the game's two random draws with a scripted list and runs one location rule against it.
 * Arm loads the script, the wrapped draws consume it in order through Scripted, and Finish reports
 * the first mismatch or any draws left over. The script, position and fault are shared by the
 * whole program, so each case must arm its own script before its rule draws.
 */
#include "tests/game/campaign/location_test_support.hpp"

#include <cstddef>
#include <cstring>

#include "game/data/battle_regions.hpp"
#include "game/data/globals.hpp"
#include "game/data/random.hpp"

namespace {

location_test::Script g_script;
std::size_t g_next = 0;
std::string g_fault;

// Running past the script returns 0 and a mismatched draw still returns its scripted value, so the
// rule runs to its end. Only the first fault is kept, because later ones usually follow from it.
std::int16_t Scripted(bool from_one, std::int16_t n) {
  const char* kind = from_one ? "RandomFromOne" : "RandomBelow";
  if (g_next >= g_script.size()) {
    if (g_fault.empty())
      g_fault = "draw " + std::to_string(g_next + 1) + " " + kind + "(" + std::to_string(n) +
                ") not scripted";
    ++g_next;
    return 0;
  }
  const location_test::Draw& d = g_script[g_next];
  if ((d.fromOne != from_one || d.n != n) && g_fault.empty()) {
    g_fault = "draw " + std::to_string(g_next + 1) + " was " + kind + "(" + std::to_string(n) +
              "), scripted " + (d.fromOne ? "RandomFromOne" : "RandomBelow") + "(" +
              std::to_string(d.n) + ")";
  }
  ++g_next;
  return static_cast<std::int16_t>(d.value);
}

}  // namespace

// The wrapped draws (the linker sends every call of the two into these).
extern "C" std::int16_t __wrap__Z11RandomBelows(std::int16_t n) {
  return Scripted(false, n);
}
// The linker's wrap option looks for this prefix before the mangled name, so the spelling must
// match the function's signature.
extern "C" std::int16_t __wrap__Z13RandomFromOnes(std::int16_t n) {
  return Scripted(true, n);
}

namespace location_test {

Script DesertGiving(int region) {
  const int order[] = {33, 195, 32, 190, 192, 71};
  Script s;
  // Region 32 gives 66, 66, 67, 66, 66, 66: all six rolls are scripted, even after the one that
  // hits.
  for (int candidate : order) s.push_back(r99(candidate == region ? 67 : 66));
  return s;
}

void Arm(const Script& script) {
  g_script = script;
  g_next = 0;
  g_fault.clear();
}

std::string Finish() {
  if (!g_fault.empty()) return g_fault;
  if (g_next < g_script.size())
    return "only " + std::to_string(g_next) + " of " + std::to_string(g_script.size()) +
           " scripted draws were drawn";
  return "";
}

void RunCase(const Case& c) {
  SCOPED_TRACE(c.what);
  ClearLocationForCall();
  gScenario.BattleMonth = static_cast<std::uint8_t>(c.month);
  gScenario.BattleYear = static_cast<std::uint8_t>(c.year);
  LocationCall call;
  call.year = c.year;
  call.month = c.month;
  call.nation[0] = c.nation0;
  call.nation[1] = c.nation1;
  call.result = c.resultBefore;
  // Armed last, so that the script meets only the rule's own draws.
  Arm(c.draws);
  const bool ends = c.rule(call);
  EXPECT_EQ(Finish(), "");
  const Modifiers& m = c.after;
  EXPECT_EQ(call.result, m.result);
  EXPECT_STREQ(gLocationName, m.name);
  EXPECT_EQ(ends, c.ends);
  EXPECT_EQ(gSettlementSize, m.size);
  EXPECT_EQ(gFeatureChance, m.feature);
  EXPECT_EQ(gClimateCode, m.climate);
  EXPECT_EQ(gArid, m.arid);
  EXPECT_EQ(gSavannah, m.savannah);
  EXPECT_EQ(gFrozenRivers, m.frozen);
  EXPECT_EQ(gRoadOverride, m.roads);
  EXPECT_EQ(gDesertBuildings, m.desertBuildings);
  EXPECT_EQ(gPlainFields, m.plainFields);
  EXPECT_EQ(gGrassInJungle, m.jungleGrass);
}

}  // namespace location_test
