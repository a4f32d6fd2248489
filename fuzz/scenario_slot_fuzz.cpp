// Feeds arbitrary bytes to the scenario utility as the file of a scenario slot: the load with the
// battle preparation after it, the fixer report and problem list over what loaded, and, on one
// input in eight (picked by a hash of its bytes), a save of it that must load again. The save and
// the second load cost more than everything else together, so running them on every input would
// leave a few seconds of fuzzing few inputs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "fuzz/input_file.hpp"
#include "fuzz/input_pick.hpp"
#include "fuzz/savegame_fuzz_root.hpp"
#include "platform/files/files.hpp"
#include "platform/msgbox/message_box.hpp"
#include "scenutil/scenario_slots.hpp"
#include "scenutil/unit_report.hpp"
#include "tests/game/forces/stand_ins.hpp"

namespace {

class QuietSink : public msgbox::Sink {
 public:
  msgbox::Answer Show(const msgbox::Message& m) override {
    return msgbox::DefaultAnswer(m.buttons);
  }
};

// Loads the slot's file, reports on what loaded and, on one input in eight, saves it and loads it
// again.
void RunInput(const std::uint8_t* data, std::size_t size, scenutil::UnitReport& report) {
  if (!scenutil::LoadScenarioSlot(0)) return;
  scenutil::SetUnitReportHeaders(report);
  scenutil::FillUnitReport(report);
  scenutil::ListProblemUnits(report, "fuzz");
  if (!PickedOneIn(data, size, 8)) return;
  if (scenutil::SaveScenarioSlot(0) && !scenutil::LoadScenarioSlot(0)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QuietSink sink;
  static const std::unique_ptr<scenutil::UnitReport> report = [] {
    std::filesystem::create_directories(FuzzGameRoot() / "scenarios");
    msgbox::SetSink(&sink);
    return std::make_unique<scenutil::UnitReport>();
  }();
  static const std::filesystem::path file = scenutil::SlotFile(0, ".dat");
  if (!WriteInputFile(file, data, size)) return 0;
  RunInput(data, size, *report);
  // The stand-ins of the later subsystems log each call they take. The log is emptied after every
  // input: growing for the whole run, it made libFuzzer take each input for a leak and run it
  // again under the leak checker.
  forces_stand_ins::Reset();
  return 0;
}
