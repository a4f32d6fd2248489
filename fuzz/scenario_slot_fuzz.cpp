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

#include "fuzz/input_pick.hpp"
#include "fuzz/savegame_fuzz_root.hpp"
#include "platform/files/files.hpp"
#include "platform/msgbox/message_box.hpp"
#include "scenutil/scenario_slots.hpp"
#include "scenutil/unit_report.hpp"

namespace {

class QuietSink : public msgbox::Sink {
 public:
  msgbox::Answer Show(const msgbox::Message& m) override {
    return msgbox::DefaultAnswer(m.buttons);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QuietSink sink;
  static const std::unique_ptr<scenutil::UnitReport> report = [] {
    std::filesystem::create_directories(FuzzGameRoot() / "scenarios");
    msgbox::SetSink(&sink);
    return std::make_unique<scenutil::UnitReport>();
  }();
  const std::filesystem::path file = scenutil::SlotFile(0, ".dat");
  if (!files::WriteFileAtomic(file, data, size).ok) return 0;
  if (!scenutil::LoadScenarioSlot(0)) return 0;
  scenutil::SetUnitReportHeaders(*report);
  scenutil::FillUnitReport(*report);
  scenutil::ListProblemUnits(*report, "fuzz");
  if (!PickedOneIn(data, size, 8)) return 0;
  if (scenutil::SaveScenarioSlot(0) && !scenutil::LoadScenarioSlot(0)) std::abort();
  return 0;
}
