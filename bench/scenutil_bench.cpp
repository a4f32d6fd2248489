// The scenario utility's unit table ("sData") over 100 scenarios of 200 units each: every slot
// loaded through the save container, its report filled and its units written in one transaction.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "game/data/globals.hpp"
#include "game/data/nation_service.hpp"
#include "game/data/save_container.hpp"
#include "platform/files/files.hpp"
#include "scenutil/scenario_db.hpp"
#include "scenutil/scenario_slots.hpp"
#include "scenutil/unit_report.hpp"

namespace {

// Times filling an SQL table from 100 saved scenarios. MakeScenarioSet fills the game's globals
// for one slot at a time and saves each slot with a comment into a temporary folder.
// BM_FillUnitTable opens its database in that folder, times the fills alone, then reads the row
// count and removes the folder.
constexpr int kScenarios = 100;
constexpr int kUnits = 200;

std::filesystem::path MakeScenarioSet() {
  // The process id in the name keeps runs going on at the same time in separate folders.
  const auto root = std::filesystem::temp_directory_path() /
                    ("scenutil_bench_" + std::to_string(static_cast<long>(getpid())));
  std::filesystem::create_directories(root / "scenarios");
  files::SetGameRoot(root);
  ResetGameGlobals();
  for (int slot = 0; slot < kScenarios; ++slot) {
    std::memset(gUnit, 0, sizeof gUnit);
    for (int u = 0; u < kMaxUnits; ++u) {
      UnitRec& unit = gUnit[u];
      // After the clear an index of 0 would name the first entry, so every slot gets -1, including
      // those past kUnits that stay out of play.
      unit.TypeCacheIndex = -1;
      unit.FormationIndex = -1;
      unit.LeaderIndex = -1;
      for (int w = 0; w < 4; ++w) unit.WeaponCacheIndex[w] = -1;
      if (u >= kUnits) continue;
      scenutil::SetUnitNameText(unit.Name, "Unit " + std::to_string(u));
      unit.InPlay = 1;
      unit.Side = static_cast<std::uint8_t>(u % 2);
      unit.Nation = static_cast<std::uint8_t>(u % 20);
      unit.OobType = static_cast<std::uint16_t>(u);
      unit.Changed = 1;
    }
    gUnitCount = kUnits;
    // Years run from 60 to 99 and then repeat: slot 45 gives 60 + 5 = 65.
    gScenario.BattleYear = static_cast<std::uint8_t>(60 + slot % 40);
    gScenario.BattleMonth = 5;
    gMaxX = 80;
    gMaxY = 80;
    SaveGameFile(kSaveScenario, static_cast<std::int16_t>(slot), 0, nullptr);
    scenutil::WriteSlotComment(slot, "Scenario " + std::to_string(slot));
  }
  return root;
}

void BM_FillUnitTable(benchmark::State& state) {
  InstallNationNameService();
  const std::filesystem::path root = MakeScenarioSet();
  auto report = std::make_unique<scenutil::UnitReport>();
  scenutil::ScenarioDb db;
  if (!db.Open((root / "bench.db").string())) state.SkipWithError("cannot open the database");
  for (auto _ : state) {
    if (!db.CreateSDataTable(*report, {})) state.SkipWithError("fill failed");
  }
  scenutil::QueryResult result;
  db.Query("select count(*) from sData", &result);
  // Read after the timed loop, so it reports what the last fill left; an empty result counts as 0.
  state.counters["rows"] = result.rows.empty() ? 0 : std::stod(result.rows[0][0]);
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_FillUnitTable)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
