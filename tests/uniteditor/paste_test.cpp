// Copy and paste between nations: the copy records, the dialog's slot list and answers, the
// paste options, and Copy All / Paste All.
#include <gtest/gtest.h>

#include "oob/oob_tables.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/uniteditor/editor_fixture.hpp"
#include "uniteditor/paste_transfer.hpp"
#include "uniteditor/unit_page.hpp"

namespace {

using editor_fixture::EditorTest;

class PasteTest : public EditorTest {
 protected:
  // Copies unit `slot` of nation 7 into buffer slot 3, then loads nation 8 and shows unit 60.
  void CopyUnitAcross(int slot) {
    LoadFixture(7);
    window_.SelectSlot(slot);
    ASSERT_TRUE(FillXferBufferUnit(window_.units));
    PasterLogic dialog;
    dialog.Setup(BufferKind::kUnits, BufferOperation::kCopy);
    dialog.Ok(2);
    editor_fixture::FillSmallOob(8);
    gOobData.units[60].name = "Target";
    gOobData.units[60].weapons = {3, 0, 0, 0};
    gOobData.units[60].firstYear = 90;
    gOobData.units[60].icon = 7;
    gOobData.units[60].classId = 1;
    editor_fixture::WriteNationFile(8);
    window_.SetList();
    ASSERT_TRUE(window_.OpenRow(7));
    window_.SelectSlot(60);
    gCopyUnit = TXferUnit{};  // the paste takes the slot's record
    dialog.Setup(BufferKind::kUnits, BufferOperation::kPaste);
    dialog.Ok(2);
  }
};

TEST_F(PasteTest, AUnitGoesToAnotherNationUnderTheOptions) {
  CopyUnitAcross(5);
  EXPECT_EQ(gXferUnits[3].sourceNation, 7);
  EXPECT_TRUE(gXferUnits[3].used);
  PageState& page = window_.units;
  PasteToUnit(page);
  EXPECT_EQ(page.Text("UnitnameEdit"), "T-72A");
  EXPECT_EQ(page.Text("UnitNationEdit"), "7");
  EXPECT_EQ(page.Text("UnitNumLabel"), "Unit 060");
  EXPECT_EQ(gOobData.units[60].name, "Target");  // nothing stored before the commit
  window_.Commit();
  EXPECT_EQ(gOobData.units[60].name, "T-72A");
  EXPECT_EQ(gOobData.units[60].nation, 7);

  window_.Restore();
  gPasteAsTargetNation = true;
  PasteToUnit(page);
  EXPECT_EQ(page.Text("UnitNationEdit"), "8");
}

TEST_F(PasteTest, OptionsKeepWhatTheySay) {
  CopyUnitAcross(1);  // Leopard 1, weapon 1, crew 4
  gOobData.units[60].armour[0][kHullFront] = 5;
  gCopyUnit.armour[0][kHullFront] = 99;
  PageState& page = window_.units;

  struct Case {
    bool* option;
    const char* unchanged;  // a box that keeps the target's value
    const char* target;
    const char* changed;  // a box that takes the copied value
    const char* copied;
  };
  const Case cases[] = {
      {&gPasteArmourOnly, "UnitnameEdit", "Target", "UnitSteelHFEdit", "99"},
      {&gKeepTargetDates, "UnitYrAvailEdit", "90", "UnitnameEdit", "Leopard 1"},
      {&gKeepTargetWeapons, "UnitWpn1Edit", "3", "UnitCrewEdit", "4"},
      {&gKeepTargetIcons, "UnitIconEdit", "7", "UnitClassEdit", "13"},
      {&gKeepTargetUnitClass, "UnitClassEdit", "1", "UnitIconEdit", "1"},
      {&gPasteOnlyIconData, "UnitnameEdit", "Target", "UnitIconEdit", "1"},
  };
  for (const Case& c : cases) {
    window_.Restore();
    *c.option = true;
    PasteToUnit(page);
    *c.option = false;
    EXPECT_EQ(page.Text(c.unchanged), c.target) << c.unchanged;
    EXPECT_EQ(page.Text(c.changed), c.copied) << c.changed;
  }
  // Armour only leaves the number label; icon data only wins over every other option.
  window_.Restore();
  page.text["UnitNumLabel"] = "kept";
  gPasteArmourOnly = true;
  PasteToUnit(page);
  EXPECT_EQ(page.Text("UnitNumLabel"), "kept");
  EXPECT_EQ(page.Text("UnitCrewEdit"), "0");
  gPasteOnlyIconData = true;
  window_.Restore();
  PasteToUnit(page);
  EXPECT_EQ(page.Text("UnitSteelHFEdit"), "5");
  // Keep Tgt Weapons also keeps the five sounds and the weapon names.
  gPasteOnlyIconData = gPasteArmourOnly = false;
  gKeepTargetWeapons = true;
  window_.Restore();
  PasteToUnit(page);
  EXPECT_EQ(page.Text("UnitWpn1NameLbl"), "Cluster");
}

TEST_F(PasteTest, SlotListAllAndClear) {
  LoadFixture(7);
  PasterLogic dialog;
  dialog.Setup(BufferKind::kWeapons, BufferOperation::kCopy);
  EXPECT_EQ(dialog.StatusText(), "Select weapon buffer  to COPY to");
  gXferWeapons[300].used = true;
  dialog.All();
  EXPECT_TRUE(gXferWeapons[1].used);
  EXPECT_FALSE(gXferWeapons[7].used);  // no name
  EXPECT_EQ(gXferWeapons[7].sourceNation, 7);
  EXPECT_TRUE(gXferWeapons[300].used);  // past the weapons of an OOB
  std::vector<std::string> rows = dialog.SlotRows();
  ASSERT_EQ(rows.size(), 999u);
  EXPECT_EQ(rows[0], "001: 105mm L7" + std::string(8, ' ') + " [07] " + " " + GetIniNationName(7));
  EXPECT_EQ(rows[2].find(" ["), rows[0].find(" ["));
  EXPECT_EQ(rows[6], "007: *Unused*         [..]  ...");

  // Clear only marks the slots unused; Paste All then writes back what they hold.
  messages_.answers = {msgbox::Answer::kYes};
  dialog.Clear();
  EXPECT_FALSE(gXferWeapons[1].used);
  gOobData.weapons[1].name = "Changed";
  dialog.Setup(BufferKind::kWeapons, BufferOperation::kPaste);
  EXPECT_EQ(dialog.StatusText(), "Select weapon buffer  to PASTE from");
  dialog.All();
  EXPECT_EQ(gOobData.weapons[1].name, "105mm L7");

  // Pasting from an unused slot leaves the copy record as it was.
  gCopyWeapon.name = "Held";
  dialog.Ok(0);
  EXPECT_EQ(gCopyWeapon.name, "Held");
}

TEST_F(PasteTest, FormationOptionsAndAMoveThroughTheCopyRecord) {
  LoadFixture(7);
  gKeepTargetDates = true;
  gPasteAsTargetNation = true;
  PasterLogic dialog;
  dialog.Setup(BufferKind::kFormations, BufferOperation::kPaste);
  EXPECT_FALSE(gKeepTargetDates);
  EXPECT_TRUE(gPasteAsTargetNation);

  window_.ViewerChange(kPageFormations);
  window_.SelectSlot(20);
  ASSERT_TRUE(FillXferBufferFormation(window_.formations));
  window_.SelectSlot(30);
  PasteToFormation(window_.formations);
  EXPECT_EQ(window_.formations.Text("FormNamelabel"), "Formation 030");
  EXPECT_EQ(window_.formations.Text("Formslot2Label"), "Tank Plt");
  window_.Commit();
  EXPECT_EQ(gOobData.formations[30].members[1], 1008);
  EXPECT_EQ(gOobData.formations[30].formType, 2);
}

TEST_F(PasteTest, APasteFileOfAnotherKindIsRefused) {
  LoadFixture(7);
  PasterLogic dialog;
  dialog.Setup(BufferKind::kWeapons, BufferOperation::kCopy);
  dialog.All();
  ASSERT_EQ(ExportWeaponPasteCsv(dir_ / "VarkPASTE07wpns.csv"), PasteCsvResult::kOk);
  gXferUnits[1].name = "Untouched";
  messages_.messages.clear();
  EXPECT_EQ(ImportUnitPasteCsv(dir_ / "VarkPASTE07wpns.csv"), PasteCsvResult::kWrongKind);
  EXPECT_EQ(gXferUnits[1].name, "Untouched");
  EXPECT_FALSE(gXferUnits[1].used);
  ASSERT_EQ(messages_.messages.size(), 1u);
  EXPECT_NE(messages_.messages[0].text.find("appears NOT to be a valid WinQor .csv file!"),
            std::string::npos);
}

}  // namespace
