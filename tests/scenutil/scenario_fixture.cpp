/*
 * Builds the state the scenario utility's tests run on: a temporary game root holding one small
 * OOB file, and global unit and scenario tables with known values. SetUp has to run before the
 * other methods, since it redirects the file root and resets the globals. MakeScenario then fills
 * the tables, and SaveSlot writes what they hold at that moment.
 */
#include "tests/scenutil/scenario_fixture.hpp"

#include <cstring>

#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/save_container.hpp"
#include "platform/files/files.hpp"
#include "scenutil/scenario_slots.hpp"
#include "scenutil/unit_report.hpp"
#include "tests/game/fakes.hpp"
#include "tests/game/oob_image_builder.hpp"

namespace scen_test {

void ScenarioSet::SetUp() {
  previous_root_ = files::GameRoot();
  files::SetGameRoot(dir_.path());
  std::filesystem::create_directories(dir_ / "scenarios");
  ResetGameGlobals();
  fakes::Reset();
  test_oob::ImageBuilder oob;
  oob.Unit(kNamedType, "Rifle Squad", 1, 9, 5);
  oob.Weapon(5, "Rifle", 1, 1, 8);
  oob.WriteNation(dir_.path(), kNation);
}

// The game root outlives the test, so it goes back to the path saved in SetUp before dir_ is
// destroyed.
void ScenarioSet::TearDown() {
  files::SetGameRoot(previous_root_);
}

void ScenarioSet::MakeScenario(int units, int month, int year, int mission0, int mission1) {
  std::memset(gUnit, 0, sizeof gUnit);
  // Every record, in play or not, gets -1 because 0 is a usable index: a merely zeroed unit would
  // point at formation 0.
  for (UnitRec& unit : gUnit) {
    unit.TypeCacheIndex = -1;
    unit.FormationIndex = -1;
    unit.LeaderIndex = -1;
    for (int slot = 0; slot < 4; ++slot) unit.WeaponCacheIndex[slot] = -1;
  }
  for (int u = 0; u < units; ++u) {
    UnitRec& unit = gUnit[u];
    scenutil::SetUnitNameText(unit.Name, "Unit " + std::to_string(u));
    unit.InPlay = 1;
    unit.Side = static_cast<std::uint8_t>(u % 2);
    unit.Nation = kNation;
    unit.OobType = kNamedType;
    unit.UnitClass = 1;
    unit.Men = 9;
    unit.Experience = 60;
    unit.Morale = 70;
    unit.Changed = 1;  // keeps the set-up from taking icons and armour from the type
    unit.Icon = static_cast<std::int16_t>(100 + u);
  }
  gUnitCount = static_cast<std::int16_t>(units);
  gScenario.BattleMonth = static_cast<std::uint8_t>(month);
  gScenario.BattleYear = static_cast<std::uint8_t>(year);
  gScenario.SideMission[0] = static_cast<std::uint8_t>(mission0);
  gScenario.SideMission[1] = static_cast<std::uint8_t>(mission1);
  gScenario.SideNation[0] = kNation;
  gScenario.SideNation[1] = kNation;
  gScenario.BattleLength = 20;
  gScenario.ScenarioBattle = 1;  // as every scenario file: edited units keep their icons on load
  gMaxX = 40;
  gMaxY = 40;
}

// A failed ASSERT leaves only this function: the comment is then not written, but the calling test
// runs on.
void ScenarioSet::SaveSlot(int slot, std::string_view comment) {
  ASSERT_TRUE(SaveGameFile(kSaveScenario, static_cast<std::int16_t>(slot), 0, nullptr));
  ASSERT_TRUE(scenutil::WriteSlotComment(slot, comment));
}

}  // namespace scen_test
