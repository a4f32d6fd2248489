// A small battlefield for the rules tests: a 40 x 40 map of open ground, a few weapons in the
// cache and a helper to put units on it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/random.hpp"
#include "tests/game/fakes.hpp"
#include "tests/game/rules/fire_stand_ins.hpp"

namespace rules_test {

struct WeaponSpec {
  int weapon_class = 6;
  int warhead = 2;
  int he = 0, ap = 0, sabot = 0, heat = 0;
  int he_kill = 0;
  int accuracy = 10;
  int range = 30;
  int sabot_range = 0;
};

inline void SetWeapon(int index, const WeaponSpec& s) {
  WeaponCacheRec& w = gWeaponCache[index];
  std::memset(static_cast<void*>(&w), 0, sizeof w);
  w.InUse = 1;
  w.WeaponClass = static_cast<std::uint8_t>(s.weapon_class);
  w.WarheadSize = static_cast<std::uint8_t>(s.warhead);
  w.HePen = static_cast<std::uint8_t>(s.he);
  w.ApPen = static_cast<std::uint8_t>(s.ap);
  w.SabotPen = static_cast<std::uint8_t>(s.sabot);
  w.HeatPen = static_cast<std::uint8_t>(s.heat);
  w.HeKill = static_cast<std::uint8_t>(s.he_kill);
  w.Accuracy = static_cast<std::uint8_t>(s.accuracy);
  w.Range = static_cast<std::uint8_t>(s.range);
  w.SabotRange = static_cast<std::uint8_t>(s.sabot_range);
}

// A unit in play of the class on the hex, with every slot empty.
inline UnitRec& PlaceUnit(int unit, int cls, int side, int x, int y) {
  UnitRec& u = gUnit[unit];
  std::memset(static_cast<void*>(&u), 0, sizeof u);
  u.InPlay = 1;
  u.UnitClass = static_cast<std::uint8_t>(cls);
  u.Side = static_cast<std::uint8_t>(side);
  u.FormationIndex = -1;
  u.LeaderIndex = -1;
  u.CarriedBy = -1;
  u.CrewLink = -1;
  u.FirstPassenger = -1;
  u.TypeCacheIndex = -1;
  u.Target = -1;
  u.Experience = 65;
  u.Morale = 60;
  u.UnitSize = 2;
  u.Men = 10;
  for (int s = 0; s < 4; ++s) u.WeaponCacheIndex[s] = -1;
  gLoc[unit].X = static_cast<std::int16_t>(x);
  gLoc[unit].Y = static_cast<std::int16_t>(y);
  gLoc[unit].Owner = static_cast<std::int16_t>(side);
  gLoc[unit].Hidden = 0;
  gLoc[unit].Altitude = 0;
  return u;
}

inline void GiveWeapon(int unit, int slot, int weapon) {
  gUnit[unit].WeaponCacheIndex[slot] = static_cast<std::int16_t>(weapon);
  gUnit[unit].WeaponActive[slot] = 1;
  gUnit[unit].WeaponKnockedOut[slot] = 0;
  gUnit[unit].Ammo[slot][0] = 10;
  gUnit[unit].Ammo[slot][1] = 10;
}

// Number of draws taken from the random source since `before`, up to `limit` (-1 when the state
// is not reached within it).
inline int DrawsSince(std::uint64_t before, int limit = 50) {
  const std::uint64_t after = GetRandomState();
  const std::uint64_t saved = after;
  SetRandomState(before);
  for (int n = 0; n <= limit; ++n) {
    if (GetRandomState() == after) {
      SetRandomState(saved);
      return n;
    }
    NextRandomDraw();
  }
  SetRandomState(saved);
  return -1;
}

// The first seed from 1 whose first draws satisfy the test (given the raw draws).
template <typename Test>
std::uint32_t FindSeed(int draws, Test test) {
  for (std::uint32_t seed = 1; seed < 1000000; ++seed) {
    SeedRandom(seed);
    std::int32_t d[8] = {};
    for (int i = 0; i < draws && i < 8; ++i) d[i] = NextRandomDraw();
    if (test(d)) {
      SeedRandom(seed);
      return seed;
    }
  }
  ADD_FAILURE() << "no seed found";
  return 1;
}

class RulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameGlobals();
    ResetUnitCaches();
    fakes::Reset();
    fire_stand_ins::Reset();
    gMaxX = 40;
    gMaxY = 40;
    std::memset(static_cast<void*>(gLoc), 0xFF, sizeof gLoc);
    for (auto& loc : gLoc) {
      loc.Hidden = 0;
      loc.Altitude = 0;
    }
    gUnitCount = 10;
    gPref[pref::kHitting] = 100;
    gPref[pref::kHitting + 1] = 100;
    gPref[pref::kMorale] = 1;
    gPref[pref::kAmmoLimit] = 1;
    gPref[pref::kMoveAndShoot] = 1;
    gScenario.Visibility = 50;
    gScenario.BattleYear = 85;
    SeedRandom(12345);
  }
};

}  // namespace rules_test
