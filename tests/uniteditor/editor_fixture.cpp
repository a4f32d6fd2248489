/*
 * Builds a small OOB in the global tables and brings the editor to the state it has after a nation
 * is opened. LoadFixture fills the records, writes them to a file in the test's own folder, clears
 * the state and opens that file through the window, so tests work on data that went through save
 * and load. The constructor and destructor reset the shared editor globals, keeping one test's
 * changes from the next.
 */
#include "tests/uniteditor/editor_fixture.hpp"

#include <vector>

#include "oob/oob_layout.hpp"
#include "tests/support/temp_dir.hpp"
#include "uniteditor/editor_state.hpp"
#include "uniteditor/paste_transfer.hpp"

namespace editor_fixture {

void FillSmallOob(int nation) {
  gOobData = TOobData{};
  gOobData.title = "Fixture OOB";
  auto weapon = [](int slot, const char* name, int cls, int range) {
    TOobWeapon& w = gOobData.weapons[static_cast<std::size_t>(slot)];
    w.name = name;
    w.weaponClass = static_cast<std::uint8_t>(cls);
    w.range = static_cast<std::uint8_t>(range);
    w.hePen = 10;
    w.heKill = 20;
    w.apPen = 30;
    w.apKill = 40;
  };
  weapon(1, "105mm L7", 1, 20);
  weapon(2, "ARM", 16, 30);
  weapon(3, "Cluster", 15, 10);
  weapon(4, "Bomb", 11, 1);
  weapon(5, "Rockets", 11, 3);
  weapon(6, "ASM", 17, 10);
  auto unit = [](int slot, const char* name, int cls, int crew, int from) {
    TOobUnit& u = gOobData.units[static_cast<std::size_t>(slot)];
    u.name = name;
    u.classId = static_cast<std::uint8_t>(cls);
    u.crew = static_cast<std::uint8_t>(crew);
    u.nation = static_cast<std::uint8_t>(from);
    u.firstYear = 70;
    u.lastYear = 110;
    u.firstMonth = 1;
    u.lastMonth = 12;
    u.speed = 10;
    u.icon = 1;
    u.winterIcon = 1;
    u.desertIcon = 1;
  };
  unit(1, "Leopard 1", 13, 4, nation);
  gOobData.units[1].weapons[0] = 1;
  gOobData.units[1].rounds[0] = {20, 30};
  unit(2, "Rifle Sqd", 1, 9, nation);
  unit(5, "T-72A", 13, 3, nation);
  unit(40, "T-72B", 13, 3, nation);
  // Nation 3 is fixed here, so the unit is foreign as long as the caller loads another nation.
  unit(7, "Foreign", 13, 3, 3);
  auto formation = [nation](int slot, const char* name, int type,
                            std::array<std::uint16_t, 10> members) {
    TOobFormation& f = gOobData.formations[static_cast<std::size_t>(slot)];
    f.name = name;
    f.country = static_cast<std::uint8_t>(nation);
    f.formType = static_cast<std::uint8_t>(type);
    f.members = members;
    f.fromYear = 70;
    f.toYear = 110;
    f.fromMonth = 1;
    f.toMonth = 12;
  };
  formation(1, "Bn HQ", 5, {1});
  formation(8, "Tank Plt", 1, {1, 1, 1});
  formation(12, "Rifle Sec", 0, {2});
  // 1008 points to formation 8, and the slots not listed become 0, which means empty.
  formation(20, "Tank Coy", 2, {1, 1008});
}

void WriteNationFile(int nation) {
  // A complete image of zeros, then the records packed into it by the library's save.
  test_support::WriteBytes(std::filesystem::path(gOobFolder) / NationOobFileName(nation),
                           std::vector<std::uint8_t>(oob_layout::kFileSize, 0));
  // Loading the zero file overwrites gOobData, so the records are kept aside and put back before
  // the save.
  const TOobData records = gOobData;
  gLoadedNation = static_cast<std::uint16_t>(nation);
  ASSERT_EQ(LoadNationOob(nation), kOobLoadOk);
  gOobData = records;
  ASSERT_EQ(SaveNationOob(nation, gOobFolder), kOobSaveOk);
}

EditorTest::EditorTest() {
  ResetEditorState();
  ResetCopyRecords();
  gOobFolder = dir_.path().string();
  gPicturesFolder = (dir_ / "pictures").string();
  gGraphicsFolder = (dir_ / "graphics").string();
}

EditorTest::~EditorTest() {
  ResetEditorState();
  ResetCopyRecords();
}

void EditorTest::LoadFixture(int nation) {
  FillSmallOob(nation);
  WriteNationFile(nation);
  ResetOobState();
  // Set again after the reset, so that the list and the load look in the test's folder.
  gOobFolder = dir_.path().string();
  window_.SetList();
  // Rows count from 0, so nation 7 is row 6.
  ASSERT_TRUE(window_.OpenRow(nation - 1));
  // Messages from the opening are dropped, so a test counts only its own.
  messages_.messages.clear();
}

}  // namespace editor_fixture
