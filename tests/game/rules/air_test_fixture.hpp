// The air tests' battlefield: a 40 x 40 map of open ground, bombs in the weapon cache, aircraft
// in the air pool, air defence that fires at them, and the texts printed during a run.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/waits.hpp"
#include "tests/game/rules/air_stand_ins.hpp"
#include "tests/game/rules/rules_test_support.hpp"

namespace air_test {

constexpr int kBomb = 5;
constexpr int kGuidedBomb = 6;
constexpr int kAir = 0;
constexpr int kAirDefenceClass = 22;

struct Sighting {
  int observer;
  int x;
  int y;
  int los;  // the observer's gLosList entry for the aircraft when it fired
};

inline std::vector<std::string> printed;

class AirStrikeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rules_test::ResetBattlefield();
    air_test::Get() = air_test::StandIns{};
    ResetUnitCaches();
    gDelaysEnabled = 0;
    gUnitCount = 0;
    std::memset(gLosList, 0, sizeof gLosList);
    gWeaponCache[kBomb] = WeaponCacheRec{};
    gWeaponCache[kBomb].InUse = 1;
    gWeaponCache[kBomb].WeaponClass = 9;
    gWeaponCache[kBomb].WarheadSize = 6;
    gWeaponCache[kBomb].Range = 1;
    gWeaponCache[kGuidedBomb] = gWeaponCache[kBomb];
    gWeaponCache[kGuidedBomb].WeaponClass = 17;
    printed.clear();
    SetTextDrawHook([](PaneHandle, int, int, TextColourTable, const char* text) {
      printed.emplace_back(text != nullptr ? text : "");
    });
  }
  void TearDown() override {
    SetTextDrawHook(nullptr);
    gDelaysEnabled = 1;
  }

  // An aircraft of the class in the air pool with a mission on (tx, ty).
  UnitRec& PlaceAircraft(int unit, int side, int cls, int tx, int ty) {
    rules_test::PlaceUnit(unit, side, cls, -1, -1);
    UnitRec& a = gUnit[unit];
    a.IsAircraft = 1;
    a.MoveClass = 7;
    a.OffMap = 1;
    a.Speed = 3;
    a.Armour[0][0] = 3;
    a.Experience = 70;
    a.Target = 1001;
    a.TargetX = static_cast<std::uint8_t>(tx);
    a.TargetY = static_cast<std::uint8_t>(ty);
    a.Spotter = 0;
    a.AirEntryEdge = 2;  // zone 2: from the right
    a.AirExitEdge = 6;
    a.Cost = 40;
    a.WeaponCacheIndex[0] = kBomb;
    a.WeaponActive[0] = 1;
    a.Ammo[0][0] = 4;
    for (int s = 1; s < 4; ++s) a.WeaponCacheIndex[s] = -1;
    return a;
  }

  // Every enemy that sees the aircraft fires; each shot is one point of damage.
  void AirDefenceHits(int damage_per_shot) {
    rules_test::Get().reaction_fire = [this, damage_per_shot](std::int16_t observer,
                                                              std::int16_t target) {
      if (target != kAir || gUnit[observer].UnitClass != kAirDefenceClass) return std::int16_t{0};
      sightings.push_back({observer, gLoc[kAir].X, gLoc[kAir].Y, gLosList[observer * 1000 + kAir]});
      gUnit[kAir].Damage = static_cast<std::uint16_t>(gUnit[kAir].Damage + damage_per_shot);
      return std::int16_t{1};
    };
  }

  std::vector<Sighting> sightings;
};

}  // namespace air_test
