// The computer side's whole turn in a big battle: 500 units against 500 on a 160 x 200 map,
// message delays off and no screen. Each iteration starts again from the same position and seed,
// so every run plays the same moves.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "game/ai/computer_turn.hpp"
#include "game/ai/unit_moves.hpp"
#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/random.hpp"
#include "game/rules/spotting.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_view.hpp"
#include "tests/game/rules/move_test_stand_ins.hpp"

namespace {

constexpr int kUnitsPerSide = 500;

void SetWeapon(int index, int weapon_class, int warhead, int ap, int he_kill, int accuracy,
               int range) {
  WeaponCacheRec& w = gWeaponCache[index];
  std::memset(static_cast<void*>(&w), 0, sizeof w);
  w.InUse = 1;
  w.WeaponClass = static_cast<std::uint8_t>(weapon_class);
  w.WarheadSize = static_cast<std::uint8_t>(warhead);
  w.ApPen = static_cast<std::uint8_t>(ap);
  w.HePen = 5;
  w.HeKill = static_cast<std::uint8_t>(he_kill);
  w.Accuracy = static_cast<std::uint8_t>(accuracy);
  w.Range = static_cast<std::uint8_t>(range);
}

void PlaceUnit(int unit, int side, int x, int y, bool tank) {
  UnitRec& u = gUnit[unit];
  u = UnitRec{};
  u.InPlay = 1;
  u.Side = static_cast<std::uint8_t>(side);
  u.UnitClass = tank ? 13 : 1;
  u.FormationIndex = static_cast<std::int16_t>(side * 200 + (unit % kUnitsPerSide) / 10);
  u.LeaderIndex = -1;
  u.CarriedBy = -1;
  u.CrewLink = -1;
  u.FirstPassenger = -1;
  u.TypeCacheIndex = -1;
  u.TransportPartner = -1;
  u.Target = -1;
  u.Experience = 65;
  u.Morale = 60;
  u.UnitSize = 2;
  u.Men = tank ? 4 : 10;
  u.Speed = tank ? 12 : 6;
  u.IsVehicle = tank ? 1 : 0;
  u.HardTarget = tank ? 1 : 0;
  u.FireControl = 3;
  for (int s = 0; s < 4; ++s) u.WeaponCacheIndex[s] = -1;
  u.WeaponCacheIndex[0] = tank ? 1 : 2;
  u.WeaponActive[0] = 1;
  u.Ammo[0][0] = 20;
  u.Ammo[0][1] = 20;
  for (auto& a : u.Armour) a[1] = 40;
  LocRec& l = gLoc[unit];
  l.X = static_cast<std::int16_t>(x);
  l.Y = static_cast<std::int16_t>(y);
  l.Owner = static_cast<std::int16_t>(side);
  l.Hidden = 0;
  l.SecondSprite = -1;
  if (u.FormationIndex >= 0) {
    FormRec& f = gForm[u.FormationIndex];
    if (f.FormationInUse == 0) {
      f.FormationInUse = 1;
      f.FormationSide = static_cast<std::int16_t>(side);
      f.FormationHq = static_cast<std::int16_t>(unit);
      f.FirstHq = static_cast<std::int16_t>(unit);
    }
  }
}

// Side 0 assaults from the west edge in 50 formations of 10, side 1 holds the east half; three
// objectives in the middle. Spotting is run once so both sides see what they may.
void BuildBattle() {
  ResetGameGlobals();
  ResetUnitCaches();
  std::memset(static_cast<void*>(gLoc), 0xFF, sizeof gLoc);
  gMaxX = kMapWidthMax;
  gMaxY = kMapHeightMax;
  move_test::Reset(1);
  for (int x = 0; x < kMapWidthMax; ++x) {
    for (int y = 0; y < kMapHeightMax; ++y) {
      gBlock[x][y] = BlockRec{};
      gTerrain[x][y] = 1;
      gRoad[x][y] = -1;
      if ((x / 7 + y / 9) % 5 == 0) gBlock[x][y].HexFlags = 0x4;  // woods
      if (y % 40 == 20) gBlock[x][y].HexFlags = 0x80;             // roads
    }
  }
  gScenario.Visibility = 20;
  gScenario.BattleLength = 20;
  gScenario.CurrentTurn = 4;
  gScenario.BattleYear = 85;
  gScenario.SideMission[0] = 0;
  gScenario.SideMission[1] = 3;
  gScenario.SideMapEdge[0] = 0;
  gScenario.SideMapEdge[1] = 1;
  const int objectives[3][2] = {{80, 50}, {90, 100}, {80, 150}};
  for (int i = 0; i < 3; ++i) {
    gScenario.ObjectiveX[i] = static_cast<std::uint8_t>(objectives[i][0]);
    gScenario.ObjectiveY[i] = static_cast<std::uint8_t>(objectives[i][1]);
    gScenario.ObjectiveOwner[i] = 1;
    gScenario.ObjectiveValue[i] = 50;
  }
  gPref[pref::kHitting] = gPref[pref::kHitting + 1] = 100;
  gPref[pref::kSearching] = gPref[pref::kSearching + 1] = 100;
  gPref[pref::kMessageDelay] = 0;
  gComputerSide = 0;
  gActiveSide = 0;
  SetWeapon(1, 2, 6, 120, 8, 40, 30);
  SetWeapon(2, 6, 1, 0, 4, 30, 8);
  for (int i = 0; i < kUnitsPerSide; ++i) {
    PlaceUnit(i, 0, 3 + (i % 25) * 2, 4 + (i / 25) * 9, i % 5 == 0);
    PlaceUnit(kUnitsPerSide + i, 1, 95 + (i % 25) * 2, 4 + (i / 25) * 9, i % 5 == 0);
  }
  gUnitCount = 2 * kUnitsPerSide;
  for (int i = 0; i < gUnitCount; ++i) UpdateSpotting(static_cast<std::int16_t>(i), 3, 0);
  gAiObjectiveX[0] = gAiObjectiveY[0] = 0;
}

struct Position {
  std::vector<UnitRec> unit;
  std::vector<LocRec> loc;
  std::vector<FormRec> form;
  std::vector<std::uint8_t> los;
  ScenarioRec scenario;
};

Position Save() {
  return {std::vector<UnitRec>(gUnit, gUnit + kMaxUnits),
          std::vector<LocRec>(gLoc, gLoc + kMaxUnits),
          std::vector<FormRec>(gForm, gForm + kMaxForms),
          std::vector<std::uint8_t>(gLosList, gLosList + kMaxUnits * kMaxUnits), gScenario};
}

void Restore(const Position& p) {
  std::memcpy(static_cast<void*>(gUnit), p.unit.data(), sizeof gUnit);
  std::memcpy(static_cast<void*>(gLoc), p.loc.data(), kMaxUnits * sizeof(LocRec));
  std::memcpy(static_cast<void*>(gForm), p.form.data(), sizeof gForm);
  std::memcpy(gLosList, p.los.data(), sizeof gLosList);
  std::memset(gFormCon, 0, sizeof gFormCon);
  std::memset(static_cast<void*>(gWay), 0, sizeof gWay);
  gScenario = p.scenario;
  gAiObjectiveX[0] = gAiObjectiveY[0] = 0;
}

void BM_ComputerTurn500v500(benchmark::State& state) {
  BuildBattle();
  const Position start = Save();
  for (auto _ : state) {
    state.PauseTiming();
    Restore(start);
    SeedRandom(5);
    state.ResumeTiming();
    RunComputerTurn(0);
  }
}
BENCHMARK(BM_ComputerTurn500v500)->Unit(benchmark::kMillisecond);

}  // namespace
