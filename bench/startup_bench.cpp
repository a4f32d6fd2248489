// The game's own start-up: from the program's entry to the main menu's first frame, on SDL with
// its dummy video and sound drivers (no display and no sound device, so what is timed is the
// game's work: settings, tables, fonts, sheets, the palette, the OOB and the menu's first
// drawing), in an install folder holding the parts of the data kit the start-up and the main
// menu read. The menu is left by its EXIT button at once; the shut-down is not timed, and its
// closing-down pauses are skipped.
//
// Goals: the start-up under 50 ms, the process under 32 MB resident at the main menu.
//
// Counters: the process's resident memory at the menu's first frame ("resident_MB"), its growth
// from just before the start ("start_growth_MB"), and the processor time the start took on the
// game's thread ("cpu_ms"). The first start of a run also loads the sound library on a thread of
// its own. The kit is written by a child process, so that none of its working memory is counted.
//
// A second measure times the start of a process of this program that runs no benchmark: the
// loading of the shared libraries the game links, which happens before the game's entry.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "datakit/config_files.hpp"
#include "datakit/cursor_files.hpp"
#include "datakit/cycle_file.hpp"
#include "datakit/fonts.hpp"
#include "datakit/interface_shapes.hpp"
#include "datakit/menu_screens.hpp"
#include "datakit/name_tables.hpp"
#include "datakit/oob_content.hpp"
#include "datakit/palette_file.hpp"
#include "datakit/pref_sheet.hpp"
#include "datakit/sound_files.hpp"
#include "datakit/unit_icons.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/startup.hpp"
#include "game/shell/waits.hpp"
#include "platform/sal/sal.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The process's resident memory now, in megabytes (0 where /proc cannot be read).
double ResidentMegabytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (f == nullptr) return 0;
  long pages = 0, resident = 0;
  const int read = std::fscanf(f, "%ld %ld", &pages, &resident);
  std::fclose(f);
  if (read != 2) return 0;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// Writes the kit's start-up files into `folder` in a child process; false when it failed.
bool WriteStartUpKit(const fs::path& folder) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    std::error_code ec;
    fs::create_directories(folder / "game data" / "oobs", ec);
    fs::create_directories(folder / "Saved Games", ec);
    std::string error;
    const bool ok = WriteKitGameConfig(folder, &error) && WriteKitFonts(folder, &error) &&
                    WriteKitPalette(folder, &error) && WriteKitInterfaceShapes(folder, &error) &&
                    WriteKitUnitIcons(folder, &error) && WriteKitCursorFiles(folder, &error) &&
                    WriteKitMenuScreens(folder, &error) && WriteKitPrefSheet(folder, &error) &&
                    WriteKitNameTables(folder, &error) && WriteKitSounds(folder, &error) &&
                    WriteKitCycleFile(folder, &error) &&
                    WriteKitOob(12, folder / "game data" / "oobs", &error);
    if (!ok) std::fprintf(stderr, "the start-up kit was not written: %s\n", error.c_str());
    std::fflush(stderr);
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The processor time of the calling thread, in milliseconds.
double ThreadCpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

Clock::time_point g_menuShownAt;
bool g_menuShown = false;
double g_residentAtMenu = 0;
double g_cpuAtMenu = 0;

// At the main menu's first frame: the time and the resident memory, then EXIT (centred on the
// screen the settings chose).
void OnFrame(int) {
  if (g_menuShown) return;
  g_menuShown = true;
  g_menuShownAt = Clock::now();
  g_cpuAtMenu = ThreadCpuMilliseconds();
  g_residentAtMenu = ResidentMegabytes();
  gDelaysEnabled = 0;  // the closing-down pauses after EXIT are not part of the start
  sal::SalPostMessage(
      sal::kWmLButtonDown, 0,
      sal::PackPoint((gScreenWidth - 640) / 2 + 460, (gScreenHeight - 480) / 2 + 420));
}

void BM_StartUpToTheMainMenu(benchmark::State& state) {
  const fs::path folder =
      fs::temp_directory_path() / ("brix_startup_bench_" + std::to_string(getpid()));
  std::error_code ec;
  fs::remove_all(folder, ec);
  if (!WriteStartUpKit(folder)) {
    state.SkipWithError("the start-up kit could not be written");
    return;
  }
  const fs::path previous = fs::current_path();
  fs::current_path(folder);
  // No display and no sound device: SDL's own start-up is then only its bookkeeping.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  double resident = 0, growth = 0, cpu = 0;
  for (auto _ : state) {
    g_menuShown = false;
    SetFrameHook(OnFrame);
    const double before = ResidentMegabytes();
    const double cpuBefore = ThreadCpuMilliseconds();
    const Clock::time_point start = Clock::now();
    const int code = RunWinVtQor(Backends::kHost);
    SetFrameHook(nullptr);
    gDelaysEnabled = 1;
    if (code != 0 || !g_menuShown) {
      state.SkipWithError(
          ("the game did not reach its main menu; exit code " + std::to_string(code)).c_str());
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(g_menuShownAt - start).count());
    resident = std::max(resident, g_residentAtMenu);
    growth = std::max(growth, g_residentAtMenu - before);
    cpu += g_cpuAtMenu - cpuBefore;
  }
  state.counters["resident_MB"] = resident;
  state.counters["start_growth_MB"] = growth;
  state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
  fs::current_path(previous);
  fs::remove_all(folder, ec);
}
BENCHMARK(BM_StartUpToTheMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond);

// A process of this program that runs no benchmark, from its start to its end: mostly the loading
// and linking of the shared libraries. Counter: the child's processor time ("cpu_ms").
void BM_ProcessWithTheGamesLibraries(benchmark::State& state) {
  char program[] = "/proc/self/exe";
  char filter[] = "--benchmark_filter=^$";
  char* argv[] = {program, filter, nullptr};
  posix_spawn_file_actions_t quiet;  // its "no benchmark matched" is not wanted here
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  double cpu = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program, &quiet, nullptr, argv, environ) != 0) {
      state.SkipWithError("the program could not be started again");
      break;
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
      state.SkipWithError("the program started again did not end cleanly");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    auto ms = [](const timeval& t) {
      return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    cpu += ms(usage.ru_utime) + ms(usage.ru_stime);
  }
  posix_spawn_file_actions_destroy(&quiet);
  state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ProcessWithTheGamesLibraries)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
