// A full-size battle that the computer plays for both sides, from the main menu to its report:
// the real time per battle turn from the first computer turn to the report (both sides' computer
// turns, their ends of turn and the end-of-battle tests); the whole run is the benchmark's time.
// The game runs headless on a driven clock with message delays off.
#include <benchmark/benchmark.h>

#include "tests/e2e/headless_battle.hpp"

namespace {

using headless_battle::BattleSettings;

// The largest map; side 0's points as the argument (10000 is the preferences' default).
BattleSettings FullSize(int points) {
  BattleSettings s;
  s.seed = 5;
  s.mapWidth = 160;
  s.mapHeight = 200;
  s.points = points;
  return s;
}

void BM_ComputerBattle(benchmark::State& state) {
  const BattleSettings settings = FullSize(static_cast<int>(state.range(0)));
  headless_battle::GameFolder folder(settings);
  if (!folder.ok()) {
    state.SkipWithError(folder.error().c_str());
    return;
  }
  double seconds = 0;
  int turns = 0;
  int units = 0;
  for (auto _ : state) {
    const headless_battle::RunResult run = headless_battle::PlayNewBattle(folder, settings);
    seconds += run.turnSeconds;
    if (!run.failure.empty()) {
      state.SkipWithError(run.failure.c_str());
      return;
    }
    turns += run.report.turn;
    units = run.report.unitsInPlay[0] + run.report.unitsInPlay[1];
  }
  state.counters["turns"] = benchmark::Counter(turns, benchmark::Counter::kAvgIterations);
  state.counters["units"] = units;
  state.counters["ms_per_turn"] = turns > 0 ? 1000.0 * seconds / turns : 0.0;
}
BENCHMARK(BM_ComputerBattle)->Arg(10000)->Arg(40000)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
