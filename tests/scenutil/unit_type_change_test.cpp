// The unit-type change on a small scenario: the side's unit list with its problem filter, the
// types of the side's nation in service at the battle date, their details, and the change of the
// checked units of one side that keeps each unit's place, leader, ratings and (when asked) name.
#include "scenutil/unit_type_change.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/forces/unit_costs.hpp"
#include "oob/oob_layout.hpp"
#include "scenutil/unit_report.hpp"
#include "tests/game/oob_image_builder.hpp"
#include "tests/scenutil/scenario_fixture.hpp"

namespace {

namespace L = oob_layout;
using scen_test::kNation;
using scenutil::gTargetTypeOfRow;

// OOB indexes of the fixture's types. The four rifle types are class 1 and the other two class 59,
// so the class-then-index order of the type list puts kTank last.
constexpr int kRifles = 10, kNewRifles = 12, kOldRifles = 13, kJuneRifles = 14, kForeign = 15,
              kTank = 16;

// Writes one nation's OOB file and a four-unit scenario in which units 0 and 2 belong to side 0
// and unit 1 to side 1. Unit slots from 4 on are not in play.
class TypeChange : public scen_test::ScenarioSet {
 protected:
  void SetUp() override {
    ScenarioSet::SetUp();
    test_oob::ImageBuilder oob;
    oob.Weapon(5, "Rifle", 1, 1, 8).Weapon(7, "120mm Gun", 7, 12, 40);
    // Battle in June 1985: 12 comes in August, 13 left in March, 14 comes in June.
    Dated(oob, kRifles, "Rifle Squad", 1, 50, 1, 120, 12);
    // Years count from 1900, so service runs from August 1985 to December 2020; the battle date of
    // month 6, year 85 falls two months too early.
    Dated(oob, kNewRifles, "New Rifles", 1, 85, 8, 120, 12);
    Dated(oob, kOldRifles, "Old Rifles", 1, 60, 1, 85, 3);
    // First and last month are both June 1985, so this type is offered only if both ends of the
    // service period count as in service.
    Dated(oob, kJuneRifles, "June Rifles", 1, 85, 6, 85, 6);
    Dated(oob, kForeign, "Foreign Tank", 59, 50, 1, 120, 12);
    // Has to follow Dated, which has just written kNation. Class and dates would fit the battle,
    // so nation 9 alone keeps this type out of the lists.
    oob.Byte(L::kUnitNation, kForeign, 9);
    Dated(oob, kTank, "Battle Tank", 59, 50, 1, 120, 12);
    oob.Byte(L::kUnitCrew, kTank, 4).Byte(L::kUnitWeapons, kTank, 7, 4, 0);
    // Weapon 5 goes into slot 2 and slot 1 stays empty, which lets the details test show that a
    // gap is kept and not closed up.
    oob.Byte(L::kUnitWeapons, kTank, 5, 4, 2).Word(L::kUnitCost, kTank, 300);
    oob.WriteNation(dir_.path(), kNation);
    ResetUnitCaches();
    MakeScenario(4, 6, 85, 0, 1);
    // Leader, experience and morale differ from unit to unit, so a change that mixed up two units
    // or reset a rating would show: unit 2 has leader 102, experience 52 and morale 62.
    for (int u = 0; u < 4; ++u) {
      gUnit[u].FormationIndex = 3;
      gUnit[u].FormationPlace = static_cast<std::uint8_t>(u);
      gUnit[u].LeaderIndex = static_cast<std::int16_t>(100 + u);
      gUnit[u].Experience = static_cast<std::uint8_t>(50 + u);
      gUnit[u].Morale = static_cast<std::uint8_t>(60 + u);
    }
    gMoney = 1000;
    gSpent = 0;
  }
  // Adds a type of kNation with a crew of 9 and an inclusive service period. Callers that need
  // another nation, crew or cost overwrite the byte after this call.
  static void Dated(test_oob::ImageBuilder& oob, int t, const char* name, int cls, int first_year,
                    int first_month, int last_year, int last_month) {
    oob.Unit(t, name, static_cast<std::uint8_t>(cls), 9);
    oob.Byte(L::kUnitNation, t, kNation);
    oob.Byte(L::kUnitFirstYear, t, static_cast<std::uint8_t>(first_year));
    oob.Byte(L::kUnitFirstMonth, t, static_cast<std::uint8_t>(first_month));
    oob.Byte(L::kUnitLastYear, t, static_cast<std::uint8_t>(last_year));
    oob.Byte(L::kUnitLastMonth, t, static_cast<std::uint8_t>(last_month));
  }
  // Copies the row-to-OOB-index table that FillUnitAndTypeLists leaves in a global, so the result
  // is that of the latest call.
  std::vector<int> Targets() const { return {gTargetTypeOfRow.begin(), gTargetTypeOfRow.end()}; }
  std::unique_ptr<scenutil::UnitReport> report_ = std::make_unique<scenutil::UnitReport>();
};

TEST_F(TypeChange, ListsOfTheSidesUnitsAndOfTheTypesInServiceAtTheBattleDate) {
  auto lists = scenutil::FillUnitAndTypeLists(0, *report_, false, false);
  // One row for each unit slot, in play or not, so a row number is also the unit number.
  ASSERT_EQ(lists.units.size(), 1000u);
  const std::string rifles = std::string(" Class: 001 ") + gClassName[1];
  EXPECT_EQ(lists.units[0], "000 - 0 - Unit 0 - OOB index: 010" + rifles);
  EXPECT_EQ(lists.units[1], "001 -Enemy Unit-");
  EXPECT_EQ(lists.units[2], "002 - 2 - Unit 2 - OOB index: 010" + rifles);
  EXPECT_EQ(lists.units[4], "004 ---");
  // By class, then by OOB index; other nations' types and types out of service never.
  EXPECT_EQ(Targets(), (std::vector<int>{kRifles, kJuneRifles, kTank}));
  EXPECT_EQ(lists.types[0], "Rifle Squad  - Class: 001 " + std::string(gClassName[1]));
  EXPECT_EQ(lists.types[2], "Battle Tank  - Class: 059 " + std::string(gClassName[59]));

  // Only problem units: unit 2 is one; its class is then the only class offered.
  report_->At(3, scenutil::kColProblem) = "Yes";
  // Report rows run one ahead of unit numbers: row 1 is unit 0, row 3 is unit 2.
  report_->At(1, scenutil::kColProblem) = "No";
  lists = scenutil::FillUnitAndTypeLists(0, *report_, true, false);
  EXPECT_EQ(lists.units[0], "000 -Non Problem Unit-");
  EXPECT_EQ(lists.units[2].substr(0, 14), "002 - 2 - Unit");
  EXPECT_EQ(scenutil::gProblemClass[1], 1);
  // The problem filter alone narrows the unit rows; the types stay complete until the last
  // argument is true as well.
  EXPECT_EQ(Targets(), (std::vector<int>{kRifles, kJuneRifles, kTank}));
  lists = scenutil::FillUnitAndTypeLists(0, *report_, true, true);
  EXPECT_EQ(Targets(), (std::vector<int>{kRifles, kJuneRifles}));
  // Side 1 has no problem unit: no class, no type.
  lists = scenutil::FillUnitAndTypeLists(1, *report_, true, true);
  EXPECT_TRUE(lists.types.empty());
  EXPECT_TRUE(gTargetTypeOfRow.empty());
}

TEST_F(TypeChange, DetailsOfAUnitAndOfAType) {
  // DescribeTargetType looks its row up in the table this call fills, so the lists have to be
  // built first.
  scenutil::FillUnitAndTypeLists(0, *report_, false, false);
  const auto none = scenutil::DescribeUnit(0, 7);
  EXPECT_EQ(none.name, "Inactive");
  EXPECT_EQ(none.crew, " --- ");
  EXPECT_EQ(none.weapons[3], " ---");
  gUnit[1].Cost = 45;
  const auto enemy = scenutil::DescribeUnit(0, 1);  // either side's unit is described
  EXPECT_EQ(enemy.name, "Unit 1");
  EXPECT_EQ(enemy.crew, "Men : 9");
  EXPECT_EQ(enemy.cost, "Cost @70: 45");
  const auto tank = scenutil::DescribeTargetType(0, 2);
  EXPECT_EQ(tank.name, "Battle Tank");
  EXPECT_EQ(tank.unit_class, "Class: 059 " + std::string(gClassName[59]));
  EXPECT_EQ(tank.crew, "Men : 4");
  EXPECT_EQ(tank.cost, "Cost @70: 300");
  EXPECT_EQ(tank.oob_slot, "OOB Slot: 16");
  EXPECT_EQ(tank.weapons[0], "120mm Gun");
  EXPECT_EQ(tank.weapons[1], " ---");
  EXPECT_EQ(tank.weapons[2], "Rifle");
  // The list holds rows 0 to 2, so 3 is the first row past its end.
  EXPECT_EQ(scenutil::DescribeTargetType(0, 3).name, "");  // past the list
  EXPECT_EQ(scenutil::DescribeTargetType(0, -1).name, "");
}

TEST_F(TypeChange, CheckedUnitsOfTheSideBecomeTheTypeInPlace) {
  scenutil::FillUnitAndTypeLists(0, *report_, false, false);
  std::vector<bool> checked(1000, false);
  checked[0] = checked[1] = checked[2] = checked[7] = true;  // 1 is the enemy's, 7 not in play
  const UnitRec enemy = gUnit[1];
  // One price serves both units although their experience is 50 and 52: the cost expected here
  // does not depend on the ratings they keep.
  const int price = ComputeRatedUnitCost(300, 0, 0, 0);
  // Row 2 is kTank. Four units are checked but the result counts only the two that were changed.
  EXPECT_EQ(scenutil::ChangeCheckedUnits(0, checked, 2, true), 2);
  for (int u : {0, 2}) {
    SCOPED_TRACE(u);
    const UnitRec& unit = gUnit[u];
    EXPECT_EQ(unit.InPlay, 1);
    // The unary plus hands EXPECT_EQ a promoted copy of the value instead of a reference to the
    // record's field.
    EXPECT_EQ(+unit.OobType, kTank);
    EXPECT_EQ(unit.UnitClass, 59);
    EXPECT_EQ(unit.Men, 4);
    EXPECT_EQ(unit.Experience, 50 + u);
    EXPECT_EQ(unit.Morale, 60 + u);
    EXPECT_EQ(+unit.Cost, price);
    EXPECT_EQ(+unit.LeaderIndex, 100 + u);
    EXPECT_EQ(+unit.FormationIndex, 3);
    EXPECT_EQ(unit.FormationPlace, u);
    EXPECT_EQ(scenutil::UnitNameText(unit.Name), "Unit " + std::to_string(u));
    EXPECT_EQ(unit.Changed, 0);
    // Stops here on a negative index, because the next line uses it as a subscript.
    ASSERT_GE(+unit.WeaponCacheIndex[0], 0);
    EXPECT_STREQ(gWeaponCache[unit.WeaponCacheIndex[0]].Name, "120mm Gun");
  }
  EXPECT_EQ(std::memcmp(&gUnit[1], &enemy, sizeof(UnitRec)), 0);
  EXPECT_EQ(gUnit[7].InPlay, 0);
  EXPECT_EQ(gSpent, 2 * price);
  EXPECT_EQ(gMoney, 1000 - 2 * price);

  // Without Keep Existing Unit Names the unit takes the type's name; no row, no change.
  EXPECT_TRUE(scenutil::ChangeUnitType(0, kRifles, false));
  EXPECT_EQ(scenutil::UnitNameText(gUnit[0].Name), "Rifle Squad");
  const UnitRec before = gUnit[2];
  // With no row selected (-1) or one past the list (3) the call returns 0 even though units are
  // checked.
  EXPECT_EQ(scenutil::ChangeCheckedUnits(0, checked, -1, true), 0);
  EXPECT_EQ(scenutil::ChangeCheckedUnits(0, checked, 3, true), 0);
  EXPECT_EQ(std::memcmp(&gUnit[2], &before, sizeof(UnitRec)), 0);
}

TEST_F(TypeChange, ATypeThatCannotBeMadeLeavesTheUnitAsItWas) {
  // Copied before the failing calls, so the byte comparisons below also catch a record that was
  // only partly rewritten.
  const UnitRec before = gUnit[0];
  const std::int32_t spent = gSpent;
  gScenario.SideNation[0] = 8;  // no OOB file
  EXPECT_FALSE(scenutil::ChangeUnitType(0, kTank, true));
  EXPECT_EQ(std::memcmp(&gUnit[0], &before, sizeof(UnitRec)), 0);
  gScenario.SideNation[0] = kNation;
  // kUnitEntries is the first index past the OOB's unit table; the next call tries a negative unit
  // number.
  EXPECT_FALSE(scenutil::ChangeUnitType(0, L::kUnitEntries, true));
  EXPECT_FALSE(scenutil::ChangeUnitType(-1, kTank, true));
  EXPECT_EQ(std::memcmp(&gUnit[0], &before, sizeof(UnitRec)), 0);
  EXPECT_EQ(gSpent, spent);
}

}  // namespace
