// The game's own start-up: from the program's entry to the main menu's first frame, on SDL with
// its dummy video and sound drivers (no display and no sound device, so what is timed is the
// game's work: settings, tables, fonts, sheets, the palette, the OOB and the menu's first
// drawing), in an install folder holding the parts of the data kit the start-up and the main
// menu read. The menu is left by its EXIT button at once; the shut-down is not timed.
//
// Counters: the process's resident memory at the menu's first frame ("resident_MB"), and its
// growth from just before the start ("start_growth_MB"). The kit is written by a child process,
// so that none of its working memory is counted.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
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

Clock::time_point g_menuShownAt;
bool g_menuShown = false;
double g_residentAtMenu = 0;

// At the main menu's first frame: the time and the resident memory, then EXIT (centred on the
// screen the settings chose).
void OnFrame(int) {
  if (g_menuShown) return;
  g_menuShown = true;
  g_menuShownAt = Clock::now();
  g_residentAtMenu = ResidentMegabytes();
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
  double resident = 0, growth = 0;
  for (auto _ : state) {
    g_menuShown = false;
    SetFrameHook(OnFrame);
    const double before = ResidentMegabytes();
    const Clock::time_point start = Clock::now();
    const int code = RunWinVtQor(Backends::kHost);
    SetFrameHook(nullptr);
    if (code != 0 || !g_menuShown) {
      state.SkipWithError(
          ("the game did not reach its main menu; exit code " + std::to_string(code)).c_str());
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(g_menuShownAt - start).count());
    resident = std::max(resident, g_residentAtMenu);
    growth = std::max(growth, g_residentAtMenu - before);
  }
  state.counters["resident_MB"] = resident;
  state.counters["start_growth_MB"] = growth;
  fs::current_path(previous);
  fs::remove_all(folder, ec);
}
BENCHMARK(BM_StartUpToTheMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
