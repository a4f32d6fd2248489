// A full-size battle that the computer plays for both sides, from the main menu to its report:
// the real time per battle turn from the first computer turn to the report (both sides' computer
// turns, their ends of turn and the end-of-battle tests); the whole run is the benchmark's time.
// The game runs headless on a driven clock with message delays off. Also reported: the real time
// and the processor time per computer turn (inside the computer's turns alone) and the process's
// peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/headless_battle.hpp"

namespace {

using headless_battle::BattleSettings;

// A map of the given size (0: the largest, 160 x 200); side 0's points, and side 1's (0: they
// follow from side 0's, as the preferences' default has it; 10000 is side 0's default).
BattleSettings Sized(int points, int points1, int width, int height) {
  BattleSettings s;
  s.seed = 5;
  s.mapWidth = width > 0 ? width : 160;
  s.mapHeight = height > 0 ? height : 200;
  s.points = points;
  s.points1 = points1;
  return s;
}

// The largest resident size the process has had, in megabytes.
double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A 32-bit FNV-1a digest of the state at the start of every computer turn (turn, side, random
// state, unit state): two builds that play the battle alike give the same digest.
std::uint32_t TraceDigest(const std::vector<std::string>& trace) {
  std::uint32_t h = 2166136261u;
  for (const std::string& line : trace) {
    for (const char c : line) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    h = (h ^ 0x0Au) * 16777619u;
  }
  return h;
}

void BM_ComputerBattle(benchmark::State& state) {
  const BattleSettings settings =
      Sized(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
            static_cast<int>(state.range(2)), static_cast<int>(state.range(3)));
  headless_battle::GameFolder folder(settings);
  if (!folder.ok()) {
    state.SkipWithError(folder.error().c_str());
    return;
  }
  double seconds = 0;
  double computer_seconds = 0;
  double computer_cpu_seconds = 0;
  int turns = 0;
  int computer_turns = 0;
  int units = 0;
  std::uint32_t digest = 0;
  for (auto _ : state) {
    const headless_battle::RunResult run = headless_battle::PlayNewBattle(folder, settings);
    seconds += run.turnSeconds;
    computer_seconds += run.computerSeconds;
    computer_cpu_seconds += run.computerCpuSeconds;
    computer_turns += run.turnsPlayed;
    if (!run.failure.empty()) {
      state.SkipWithError(run.failure.c_str());
      return;
    }
    turns += run.report.turn;
    units = run.report.unitsInPlay[0] + run.report.unitsInPlay[1];
    digest = TraceDigest(run.trace);
  }
  state.counters["turns"] = benchmark::Counter(turns, benchmark::Counter::kAvgIterations);
  state.counters["units"] = units;
  state.counters["ms_per_turn"] = turns > 0 ? 1000.0 * seconds / turns : 0.0;
  state.counters["s_per_computer_turn"] =
      computer_turns > 0 ? computer_seconds / computer_turns : 0.0;
  state.counters["cpu_s_per_computer_turn"] =
      computer_turns > 0 ? computer_cpu_seconds / computer_turns : 0.0;
  state.counters["peak_MB"] = PeakMegabytes();
  // Exact in a double; the JSON output prints every digit.
  state.counters["trace_digest"] = digest;
}
// Side 0's points and side 1's (0: following side 0's), then the map's width and height (0: the
// largest map).
BENCHMARK(BM_ComputerBattle)
    ->Args({10000, 0, 0, 0})
    ->Args({20000, 20000, 0, 0})
    ->Args({40000, 0, 0, 0})
    ->Args({20000, 20000, 80, 80})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
