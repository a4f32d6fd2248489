#include "scenutil/unit_report.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/save_container.hpp"
#include "platform/files/files.hpp"
#include "scenutil/scenario_slots.hpp"
#include "tests/scenutil/scenario_fixture.hpp"

namespace {

using scenutil::kColChanged;
using scenutil::kColExperience;
using scenutil::kColIcon;
using scenutil::kColIdTag;
using scenutil::kColMen;
using scenutil::kColMorale;
using scenutil::kColName;
using scenutil::kColOob;
using scenutil::kColProblem;
using scenutil::UnitReport;

class Report : public scen_test::ScenarioSet {
 protected:
  void SetUp() override {
    ScenarioSet::SetUp();
    MakeScenario(4, 6, 85, 0, 1);
    std::memset(gWeaponCache, 0, sizeof gWeaponCache);
    report_ = std::make_unique<UnitReport>();
  }
  static WeaponCacheRec& Weapon(int index, const char* name) {
    WeaponCacheRec& weapon = gWeaponCache[index];
    std::strncpy(weapon.Name, name, sizeof weapon.Name - 1);
    return weapon;
  }
  static void Arm(int unit, int slot, int weapon, int he, int ap, int sabot, int heat) {
    gUnit[unit].WeaponCacheIndex[slot] = static_cast<std::int16_t>(weapon);
    const int rounds[4] = {he, ap, sabot, heat};
    for (int k = 0; k < 4; ++k) gUnit[unit].Ammo[slot][k] = static_cast<std::uint8_t>(rounds[k]);
  }
  std::unique_ptr<UnitReport> report_;
};

TEST_F(Report, EachProblemRuleFlagsItsCase) {
  Weapon(1, "Gun").HeKill = 5;         // fires HE only
  Weapon(2, "");                       // a nameless entry
  Weapon(3, "HEAT Tube").ApPen = 222;  // an AP value of 222 with no HEAT value
  Weapon(4, "Cannon").ApPen = 40;
  struct Case {
    int slot, weapon, he, ap, sabot, heat, unit_class;
    int weapon_problem;  // expected entry of the slot
    int ammo_kind;       // flagged kind, -1 none
  };
  const Case cases[] = {
      {0, 1, 10, 0, 0, 0, 1, -1, -1},   // in order
      {0, 1, 0, 0, 0, 0, 1, 1, -1},     // named weapon without rounds
      {0, 2, 5, 0, 0, 0, 1, 2, 0},      // nameless weapon with rounds (and HE without kill)
      {1, 1, 10, 5, 0, 0, 1, -1, 1},    // AP rounds for a weapon without AP
      {1, 1, 10, 5, 0, 0, 44, -1, -1},  // ... carried by an aircraft: no problem
      {0, 3, 0, 5, 0, 0, 1, -1, 1},     // 222 without HEAT penetration
      {0, 4, 0, 0, 6, 0, 1, -1, 2},     // Sabot in slot 0 without Sabot penetration
      {2, 4, 0, 0, 6, 0, 1, -1, -1},    // ... in slot 2 never flagged
      {0, 4, 0, 0, 0, 7, 1, -1, 3},     // HEAT in slot 0 without HEAT penetration
      {3, 4, 4, 0, 0, 0, 1, -1, 0},     // HE in any slot without an HE kill value
      {0, 4, 200, 60, 0, 0, 1, -1, 0},  // rounds summed beyond 8 bits still count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "slot " << c.slot << " weapon " << c.weapon);
    MakeScenario(4, 6, 85, 0, 1);
    gUnit[2].UnitClass = static_cast<std::uint8_t>(c.unit_class);
    Arm(2, c.slot, c.weapon, c.he, c.ap, c.sabot, c.heat);
    scenutil::SetUnitReportHeaders(*report_);
    scenutil::FillUnitReport(*report_);
    EXPECT_EQ(report_->weapon_problem[2][c.slot], c.weapon_problem);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(report_->ammo_problem[2][c.slot][k], k == c.ammo_kind);
    const bool problem = c.weapon_problem >= 0 || c.ammo_kind >= 0;
    EXPECT_EQ(report_->problem_found, problem);
    EXPECT_EQ(report_->At(3, kColProblem).rfind("Yes", 0) == 0, problem);
  }
}

TEST_F(Report, ProblemTextsAndTheListing) {
  Weapon(1, "Gun");  // no HE kill value
  gUnit[1].OobType = scen_test::kEmptyType;
  Arm(2, 0, 1, 5, 0, 0, 0);  // ammunition mark
  Arm(3, 0, 1, 0, 0, 0, 0);  // weapon mark
  Arm(3, 1, 1, 5, 0, 0, 0);  // and ammunition
  gUnit[0].Nation = 120;
  scenutil::SetUnitReportHeaders(*report_);
  scenutil::FillUnitReport(*report_);
  EXPECT_EQ(report_->At(2, kColProblem), "Yes");
  EXPECT_EQ(report_->At(3, kColProblem), "Yes - Ammo ");
  EXPECT_EQ(report_->At(4, kColProblem), "Yes - Wpn + Ammo");
  EXPECT_EQ(report_->At(1, kColOob), "120");
  EXPECT_EQ(gUnit[0].Nation, 0);  // corrected in memory
  EXPECT_EQ(report_->At(6, kColName), " - INACTIVE - ");
  const auto lines = scenutil::ListProblemUnits(*report_, "Title");
  // Unit 0 now names nation 0, whose OOB file is missing: listed as a problem too.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[3].substr(0, 14), "000 - Unit 0 -");
  EXPECT_EQ(lines[6],
            "003 - Unit 3 - OOB 7 GB  (OOB Index 10) [Weapon slot 1 = 1] <Slot 2 bad HE Ammo>");
}

TEST_F(Report, NameSearchStepsFromHitToHitAndWraps) {
  scenutil::SetUnitReportHeaders(*report_);
  scenutil::FillUnitReport(*report_);
  int row = 0;
  ASSERT_TRUE(scenutil::FindUnitName(*report_, " UNIT ", &row));
  EXPECT_EQ(row, 1);
  ASSERT_TRUE(scenutil::FindUnitName(*report_, "unit", &row));
  EXPECT_EQ(row, 2);
  row = 3;
  ASSERT_TRUE(scenutil::FindUnitName(*report_, "unit", &row));
  EXPECT_EQ(row, 0);  // wrapped round
  ASSERT_TRUE(scenutil::FindUnitName(*report_, "inactive", &row));
  EXPECT_EQ(row, 4);
  EXPECT_FALSE(scenutil::FindUnitName(*report_, "   ", &row));
}

TEST_F(Report, AnEditSavedAndReadBackThroughTheContainer) {
  SaveSlot(3, "Edit me");
  ASSERT_TRUE(scenutil::LoadScenarioSlot(3));
  scenutil::SetUnitReportHeaders(*report_);
  scenutil::FillUnitReport(*report_);
  report_->At(1, kColName) = "A very long unit name here";
  report_->At(1, kColMorale) = "300";  // clamped, not wrapped to 44
  report_->At(1, kColExperience) = "-5";
  report_->At(1, kColMen) = "abc";  // not a number: kept
  report_->At(1, kColIdTag) = "999";
  report_->At(1, kColOob) = "150";
  report_->At(1, kColChanged) = "no";
  report_->At(2, kColIcon) = "4000";  // an edited icon marks the unit changed
  report_->At(2, kColChanged) = "no";
  report_->At(3, kColChanged) = "";  // empty: left as it was
  ASSERT_TRUE(scenutil::StoreUnitReportEdits(*report_, 3));
  MakeScenario(0, 1, 50, 0, 0);
  ASSERT_TRUE(scenutil::LoadScenarioSlot(3));
  EXPECT_EQ(std::string(gUnit[0].Name), "A very long uni");
  EXPECT_EQ(gUnit[0].Morale, 255);
  EXPECT_EQ(gUnit[0].Experience, 0);
  EXPECT_EQ(gUnit[0].Men, 9);
  EXPECT_EQ(gUnit[0].FlagNation, 100);
  EXPECT_EQ(gUnit[0].Nation, 0);
  EXPECT_EQ(gUnit[0].Changed, 0);
  EXPECT_EQ(static_cast<std::uint16_t>(gUnit[1].Icon), 4000);
  EXPECT_EQ(gUnit[1].Changed, 1);
  EXPECT_EQ(gUnit[2].Changed, 1);
  EXPECT_EQ(gScenario.ScenarioBattle, 1);
  EXPECT_FALSE(scenutil::StoreUnitReportEdits(*report_, -1));
}

// Every block of the slot's file as a plain load (no preparation after it) puts it in memory.
std::vector<std::vector<std::uint8_t>> FileTables(int slot) {
  std::vector<std::vector<std::uint8_t>> tables;
  EXPECT_TRUE(LoadGameFile(kSaveScenario, static_cast<std::int16_t>(slot), 0, nullptr));
  for (std::int32_t id : gDefaultBlockList) {
    const int row = FindSaveBlockRow(id);
    if (row < 0) continue;
    const auto* at = static_cast<const std::uint8_t*>(gSaveBlockTable[row].address);
    tables.emplace_back(at, at + GetSaveBlockRowSize(row));
  }
  return tables;
}

std::vector<std::uint8_t> FileBytes(int slot) {
  return files::ReadWholeFile(scenutil::SlotFile(slot, ".dat"), 1 << 24).bytes;
}

TEST_F(Report, ASaveChangesTheFileOnlyWhereTheUserEdited) {
  // The preparation after a load rewrites the map's border and gives the unchanged unit 3 the
  // icons of its type.
  gUnit[3].Changed = 0;
  gUnit[3].Icon = 0x0203;
  gUnit[3].TypeCacheIndex = 5;
  gUnitTypeCache[5].Icon = 0x0042;
  SaveSlot(3, "Kept");
  const std::vector<std::uint8_t> original = FileBytes(3);
  const auto original_tables = FileTables(3);
  ASSERT_TRUE(scenutil::LoadScenarioSlot(3));
  ASSERT_NE(static_cast<int>(gUnit[3].Icon), 0x0203);  // the preparation did change the tables
  const std::int16_t prepared_icon = gUnit[3].Icon;

  // Saved with no edit: the file stays byte for byte as it was.
  scenutil::SetUnitReportHeaders(*report_);
  scenutil::FillUnitReport(*report_);
  ASSERT_TRUE(scenutil::StoreUnitReportEdits(*report_, 3));
  EXPECT_EQ(FileBytes(3), original);

  // Two edits: only those fields (and the changed mark an icon edit sets) differ in the file. The
  // new icon shares its low byte with the prepared one: the field is still written whole.
  ASSERT_TRUE(scenutil::LoadScenarioSlot(3));
  scenutil::FillUnitReport(*report_);
  report_->At(1, kColName) = "Renamed";
  const int icon = 0x0100 | (prepared_icon & 0xff);
  report_->At(4, kColIcon) = std::to_string(icon);
  ASSERT_TRUE(scenutil::StoreUnitReportEdits(*report_, 3));
  const auto tables = FileTables(3);
  ASSERT_EQ(tables.size(), original_tables.size());
  for (std::size_t t = 0; t < tables.size(); ++t) {
    ASSERT_EQ(tables[t].size(), original_tables[t].size());
    const bool unit_table = tables[t].size() == sizeof gUnit;
    for (std::size_t i = 0; i < tables[t].size(); ++i) {
      if (tables[t][i] == original_tables[t][i]) continue;
      ASSERT_TRUE(unit_table) << "table " << t << " byte " << i;
      const std::size_t field = i % sizeof(UnitRec);
      const std::size_t unit = i / sizeof(UnitRec);
      const bool name = unit == 0 && field < offsetof(UnitRec, UnitClass);
      const bool icon_field =
          unit == 3 && (field == offsetof(UnitRec, Icon) || field == offsetof(UnitRec, Icon) + 1 ||
                        field == offsetof(UnitRec, Changed));
      EXPECT_TRUE(name || icon_field) << "unit " << unit << " byte " << field;
    }
  }
  EXPECT_EQ(std::string(gUnit[0].Name), "Renamed");
  EXPECT_EQ(static_cast<int>(gUnit[3].Icon), icon);
  EXPECT_EQ(static_cast<int>(gUnit[3].Changed), 1);
}

TEST_F(Report, NationChangeAndRename) {
  gUnit[1].Nation = 3;
  gUnit[1].FlagNation = 3;
  gUnit[5].Nation = 3;  // not in play
  gScenario.SideNation[1] = 3;
  gScenario.ObjectiveOwner[4] = 3;
  scenutil::ApplyNationChange(3, 9, false, true);
  EXPECT_EQ(gUnit[1].Nation, 9);
  EXPECT_EQ(gUnit[1].FlagNation, 3);
  EXPECT_EQ(gUnit[5].Nation, 3);
  EXPECT_EQ(gScenario.SideNation[1], 9);
  EXPECT_EQ(gScenario.ObjectiveOwner[4], 9);
  scenutil::ApplyNationChange(9, 4, true, false);
  EXPECT_EQ(gUnit[1].FlagNation, 4);
  EXPECT_EQ(gScenario.SideNation[1], 9);

  EXPECT_EQ(scenutil::RenameUnits("  UNIT 2 ", " Panzer IV "), 1);
  EXPECT_EQ(std::string(gUnit[2].Name), "Panzer IV");
  // An empty text renames every record with an empty name, in play or not.
  EXPECT_EQ(scenutil::RenameUnits("", "x"), 996);
}

}  // namespace
