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
#include "tests/game/ai/ai_battlefield.hpp"

namespace {

constexpr int kUnitsPerSide = 500;

// Side 0 assaults from the west edge in 50 formations of 10 (a tank in each five units), side 1
// holds the east half; three objectives in the middle. Spotting is run once so both sides see
// what they may.
void BuildBattle() {
  ai_test::ResetAiBattlefield(kMapWidthMax, kMapHeightMax);
  for (int x = 0; x < kMapWidthMax; ++x) {
    for (int y = 0; y < kMapHeightMax; ++y) {
      gBlock[x][y] = BlockRec{};
      if ((x / 7 + y / 9) % 5 == 0) gBlock[x][y].HexFlags = 0x4;  // woods
      if (y % 40 == 20) gBlock[x][y].HexFlags = 0x80;             // roads
    }
  }
  gScenario.Visibility = 20;
  gScenario.CurrentTurn = 4;
  gScenario.SideMission[0] = 0;
  gScenario.SideMission[1] = 3;
  gScenario.SideMapEdge[0] = 0;
  gScenario.SideMapEdge[1] = 1;
  ai_test::Objective(0, 80, 50, 1, 50);
  ai_test::Objective(1, 90, 100, 1, 50);
  ai_test::Objective(2, 80, 150, 1, 50);
  for (int side = 0; side < 2; ++side) {
    for (int i = 0; i < kUnitsPerSide; ++i) {
      const int unit = side * kUnitsPerSide + i;
      const int x = (side == 0 ? 3 : 95) + (i % 25) * 2, y = 4 + (i / 25) * 9;
      UnitRec& u =
          i % 5 == 0 ? ai_test::Tank(unit, side, x, y) : ai_test::Infantry(unit, side, x, y);
      u.FormationIndex = static_cast<std::int16_t>(side * 200 + i / 10);
      if (i % 10 == 0) ai_test::Formation(u.FormationIndex, side, unit);
    }
  }
  std::memset(gFormCon, 0, sizeof gFormCon);
  for (int i = 0; i < gUnitCount; ++i) UpdateSpotting(static_cast<std::int16_t>(i), 3, 0);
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
  // A digest of where the units stand and what they aim at: the same on every build that plays
  // the same moves.
  std::uint32_t digest = 2166136261u;
  for (int i = 0; i < gUnitCount; ++i) {
    for (int v : {int{gLoc[i].X}, int{gLoc[i].Y}, int{gUnit[i].Target}, int{gUnit[i].TargetX}}) {
      digest = (digest ^ static_cast<std::uint32_t>(v)) * 16777619u;
    }
  }
  state.counters["digest"] = static_cast<double>(digest % 1000000);
}
BENCHMARK(BM_ComputerTurn500v500)->Unit(benchmark::kMillisecond);

}  // namespace
