// The computer side's whole turn in a big battle: 500 units against 500 on a 160 x 200 map,
// message delays off and no screen. Each iteration starts again from the same position and seed,
// so every run plays the same moves.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "game/ai/computer_reactions.hpp"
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

// Side 0 assaults from the west edge in 50 formations of 10, side 1 holds the east half; three
// objectives in the middle.
void BuildBattle() {
  ai_test::BuildMassBattle({.width = kMapWidthMax,
                            .height = kMapHeightMax,
                            .units_per_side = kUnitsPerSide,
                            .units_per_row = 25,
                            .east_x = 95,
                            .wood_columns = 7,
                            .wood_rows = 9,
                            .wood_period = 5,
                            .road_period = 40,
                            .objective_x = {80, 90, 80},
                            .objective_y = {50, 100, 150}});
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
  InstallComputerPlayerHooks();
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
