// Qor_APCalc's trials: what the battle rules' own penetration roll makes of one weapon's
// ammunition, at every range band, by repeated rolls. No Qt: the form shows the lists and the
// grid and forwards the clicks.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "calculators/cost_calculator.hpp"

namespace apcalc {

inline constexpr int kTrials = 5000;
inline constexpr int kBandCount = 62;
// The range bands in hexes, then the end marker 999.
extern const int kRangeBand[kBandCount + 1];

class ApCalculator {
 public:
  // Fills the fixed texts of the result grid. Seeds the random source from the clock when
  // `seedFromClock` (the program does; the tests seed it themselves).
  explicit ApCalculator(bool seedFromClock = true);

  // `FormCreate`: the nation list, its first item, the weapon list.
  void FormCreate();
  // `ComboBoxOOBChange`.
  void ComboBoxOOBChange(int itemIndex);
  // `FillWeaponList`: false (with a message and an empty list) when the nation's file cannot
  // be read.
  bool FillWeaponList();
  // `ListBoxWPNSClick` / `RunPenetrationTrials`: false when nothing could be run.
  bool RunPenetrationTrials(int slot);

  int currentNation = -1;
  bool filling = true;
  int nationSlot[100];
  std::vector<std::string> nationItems;  // `ComboBoxOOB`
  std::vector<std::string> weaponItems;  // `ListBoxWPNS`, empty when the file could not be read
  pricing::TextGrid grid{9, 66};         // `StringGridResults`
  std::filesystem::path heatDumpPath = "HEATDUMP.DAT";
};

}  // namespace apcalc
