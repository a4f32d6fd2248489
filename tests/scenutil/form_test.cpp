// The main form on the fixture scenario set: load, edit and save through the grid, the tables
// tab, and the slot that the all-slot loops leave loaded.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include "apps/torvelinqor/form_change_unit_data.hpp"
#include "apps/torvelinqor/form_dialogs.hpp"
#include "apps/torvelinqor/form_editors.hpp"
#include "apps/torvelinqor/form_scenutil_main.hpp"
#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "oob/oob_layout.hpp"
#include "platform/msgbox/message_box.hpp"
#include "scenutil/scenario_slots.hpp"
#include "tests/game/oob_image_builder.hpp"
#include "tests/scenutil/scenario_fixture.hpp"

namespace {

// Every test starts with scenarios in slots 2 and 5, and with message boxes going to a recording
// sink that takes its answers from a queue. Answers are therefore pushed before the call that asks
// for them.
class MainForm : public scen_test::ScenarioSet {
 protected:
  static void SetUpTestSuite() {
    // QApplication keeps references to argc and argv for its whole life, so they must outlast this
    // function.
    static int argc = 1;
    static char name[] = "scenutil_form_test";
    static char* argv[] = {name, nullptr};
    // Form tests never open a window on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only one application object may exist in a process; it is left alive for whatever runs
    // later.
    if (QApplication::instance() == nullptr) new QApplication(argc, argv);
  }
  void SetUp() override {
    ScenarioSet::SetUp();
    // MakeScenario fills the globals and SaveSlot then writes them out, so each pair must stay in
    // this order. Here that is three units in June 1985 (month 6, year 85); the next pair is two
    // units in November 2001 (year 101).
    MakeScenario(3, 6, 85, 2, 0);
    SaveSlot(2, "Second");
    MakeScenario(2, 11, 101, 3, 3);
    SaveSlot(5, "Fifth");
  }
  msgbox::RecordingSink sink_;
  // Declared after sink_, so it is destroyed first and never refers to a dead sink.
  msgbox::ScopedSink scoped_{&sink_};
};

TEST_F(MainForm, AnEditTypedIntoTheGridIsSavedAndShownAgain) {
  TFormScenutilMain form((dir_ / "t.db").string());
  EXPECT_EQ(form.ListBoxScennames->count(), 1000);
  // An unused slot is listed under a placeholder title built from its number.
  EXPECT_EQ(form.ListBoxScennames->item(3)->text(), "3 - UNUSED - ");
  form.SelectAndLoad(2);
  ASSERT_EQ(form.LoadedSlot, 2);
  EXPECT_EQ(form.LabelBattleDate->text(), "06/1985");
  EXPECT_EQ(form.StringGridReport->item(1, 1)->text(), "Unit 1");
  form.StringGridReport->item(1, 1)->setText("Renamed");
  form.EditScenarioName->setText("Second, edited");
  sink_.answers.push_back(msgbox::Answer::kOk);
  form.SpeedButtonSaveClick();
  EXPECT_EQ(form.LoadedSlot, 2);
  EXPECT_EQ(form.StringGridReport->item(1, 1)->text(), "Renamed");
  EXPECT_EQ(form.ListBoxScennames->item(2)->text(), "Second, edited");
  form.SelectAndLoad(7);  // no scenario there
  // -1 means that no slot is loaded; the failed load must not leave slot 2 marked as the target of
  // a save.
  EXPECT_EQ(form.LoadedSlot, -1);
  EXPECT_EQ(form.LabelLoaded->text(), "None Loaded");
}

// The header labels follow the scenario data dialog as soon as it closes, not only after a save.
TEST_F(MainForm, TheScenarioDialogUpdatesTheDateAndLengthShown) {
  TFormScenutilMain form((dir_ / "t.db").string());
  form.SelectAndLoad(2);
  ASSERT_EQ(form.LabelBattleDate->text(), "06/1985");
  ASSERT_EQ(form.LabelLength->text(), "Length: 20");
  // Years count from 1900, so 101 shows as 2001. A length of 40 is kept, while 150 is cut to 90.
  const struct {
    int month, year;
    const char* length;
    bool ok;
    const char* date;
    const char* shown_length;
  } closes[] = {
      {3, 101, "40", true, "03/2001", "Length: 40"},
      {12, 99, "150", false, "12/1999", "Length: 90"},  // Cancel writes the values back too
  };
  for (const auto& c : closes) {
    TFormScenarioData* dialog = form.FormScenarioData;
    // The click below does not return until the dialog closes, so the input is queued beforehand
    // and runs in the dialog's own event loop. Capturing c by reference works for the same reason:
    // the loop cannot move on first.
    QTimer::singleShot(0, dialog, [&] {
      dialog->UpDownp2mapSide->setValue(1);  // the sides must differ for the dialog to close
      dialog->UpDownScenMonth->setValue(c.month);
      dialog->UpDownScenYear->setValue(c.year);
      dialog->EditEndTurn->setText(c.length);
      if (c.ok) {
        dialog->accept();
      } else {
        dialog->reject();
      }
    });
    form.SpeedButtonScenariodataClick();
    EXPECT_EQ(form.LabelBattleDate->text(), c.date);
    EXPECT_EQ(form.LabelLength->text(), c.shown_length);
  }
}

// Loading keeps the window at its size: neither a long scenario name nor the problem marks
// that a load shows widen it.
TEST_F(MainForm, LoadingKeepsTheWindowAtItsSize) {
  MakeScenario(3, 6, 85, 2, 0);
  // Changed after the globals are filled and before they are saved, so the fault ends up in slot 8
  // only.
  gUnit[1].OobType = scen_test::kEmptyType;  // a problem unit
  SaveSlot(8,
           "A scenario with a long name that goes on and on: the battle for the two bridges "
           "over the river in the spring of the year");
  TFormScenutilMain form((dir_ / "t.db").string());
  form.show();
  // Pending layout work is done first, so that the size measured next is the settled one.
  QApplication::processEvents();
  const QSize start = form.size();
  EXPECT_EQ(start, QSize(872, 669));
  std::filesystem::create_directories(SCENUTIL_PICTURES_DIR);
  // Slot 8 comes in the middle, so the size is checked when the problem marks appear and again
  // when another scenario follows.
  for (int slot : {2, 8, 5}) {
    form.SelectAndLoad(slot);
    QApplication::processEvents();
    EXPECT_EQ(form.size(), start) << slot;
    if (slot == 8) {
      EXPECT_TRUE(form.LabelProblem->isVisible());
      EXPECT_TRUE(form.SpeedButtonproblemList->isVisible());
      EXPECT_TRUE(form.grab().save(SCENUTIL_PICTURES_DIR "/fixer_problem_slot.png"));
    }
  }
}

TEST_F(MainForm, FillingTheTablesLeavesTheShownSlotLoaded) {
  TFormScenutilMain form((dir_ / "t.db").string());
  form.SelectAndLoad(2);
  form.PageControl1->setCurrentIndex(2);  // the Sort tab makes the table on its first visit
  // One row each for slots 2 and 5; unused slots are not shown.
  EXPECT_EQ(form.DBGrid1->rowCount(), 2);
  // Save must not write slot 5's scenario (the last one the fill read) into slot 2.
  EXPECT_EQ(form.LoadedSlot, 2);
  // The global scenario must match the slot number too: 85 belongs to slot 2, while slot 5 would
  // have left 101 here.
  EXPECT_EQ(gScenario.BattleYear, 85);
  // A refused statement gives a message, empties the grid and creates no file.
  form.MemoSQL->setPlainText("ATTACH DATABASE 'x.db' AS x");
  form.ButtonRunSQLClick();
  ASSERT_FALSE(sink_.messages.empty());
  EXPECT_EQ(form.DBGrid1->rowCount(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "x.db"));
}

TEST_F(MainForm, AnIconReplacedInTheWindowIsSavedAsAChange) {
  TFormScenutilMain form((dir_ / "t.db").string());
  form.SelectAndLoad(2);
  ASSERT_EQ(form.LoadedSlot, 2);
  form.FormSearchIcon->EditTargetIcon->setText("101");
  form.FormSearchIcon->EditNewIcon->setText("777");
  form.FormSearchIcon->CheckBoxIcon->setChecked(true);
  // Answers the question asked by the replace; the save further down needs an answer of its own.
  sink_.answers.push_back(msgbox::Answer::kOk);
  form.FormSearchIcon->BitBtnReplaceClick();
  EXPECT_EQ(form.StringGridReport->item(1, 8)->text(), "777");
  // Cleared so that the 1 expected at the end can only have been set by the save, which has to
  // notice that the icon differs.
  gUnit[1].Changed = 0;
  sink_.answers.push_back(msgbox::Answer::kOk);
  form.SpeedButtonSaveClick();
  ASSERT_EQ(form.LoadedSlot, 2);
  EXPECT_EQ(static_cast<int>(gUnit[1].Icon), 777);
  EXPECT_EQ(gUnit[1].Changed, 1);
}

TEST_F(MainForm, TheIconSearchWindowOpensEmptyEachTime) {
  TFormScenutilMain form((dir_ / "t.db").string());
  form.SelectAndLoad(2);
  TFormSearchIcon& window = *form.FormSearchIcon;
  for (int visit = 0; visit < 2; ++visit) {
    window.EditFindIcon->setText("101");
    window.BitBtnGoClick();
    // The search must have found something, or the check for an empty memo below would prove
    // nothing.
    ASSERT_FALSE(window.Memo1->toPlainText().isEmpty());
    // Hidden first, because showing a window that is already visible would not count as opening it
    // again.
    window.hide();
    if (visit == 0) {
      form.SpeedButtonIconSearch->click();
    } else {
      window.show();  // shown by any other way it opens the same
    }
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.Memo1->toPlainText().isEmpty()) << visit;
    EXPECT_EQ(window.EditFindIcon->text(), "0") << visit;
  }
  window.hide();
}

TEST_F(MainForm, AUnitChangedInTheChangeWindowIsSavedWithItsNewType) {
  // The nation's rifles and a tank, both in service in June 1985.
  namespace L = oob_layout;
  test_oob::ImageBuilder oob;
  oob.Weapon(5, "Rifle", 1, 1, 8);
  oob.Unit(scen_test::kNamedType, "Rifle Squad", 1, 9, 5);
  oob.Unit(16, "Battle Tank", 59, 4, 5);
  for (int t : {scen_test::kNamedType, 16}) {
    // Years count from 1900 here as well: 50 to 120 is 1950 to 2020, which takes in the scenario's
    // June 1985. A type out of service then could be missing from the list checked below.
    oob.Byte(L::kUnitNation, t, scen_test::kNation).Byte(L::kUnitFirstYear, t, 50);
    oob.Byte(L::kUnitLastYear, t, 120).Byte(L::kUnitFirstMonth, t, 1);
    oob.Byte(L::kUnitLastMonth, t, 12);
  }
  oob.WriteNation(dir_.path(), scen_test::kNation);
  // Unit data cached before the file was written must be dropped, or the form could work from the
  // old data.
  ResetUnitCaches();

  TFormScenutilMain form((dir_ / "t.db").string());
  form.SelectAndLoad(2);
  ASSERT_EQ(form.LoadedSlot, 2);
  form.SpeedButtonCUDClick();
  TFormCUD* cud = form.FormCUD;
  ASSERT_TRUE(cud->isVisible());
  ASSERT_EQ(cud->CheckListBoxUnit->count(), 1000);
  // Units of the other side stay in the list under a placeholder, so a row number is still the
  // unit number.
  EXPECT_EQ(cud->CheckListBoxUnit->item(1)->text(), "001 -Enemy Unit-");
  ASSERT_EQ(cud->ListBoxTargetTypes->count(), 2);
  cud->ListBoxTargetTypes->setCurrentRow(1);
  EXPECT_EQ(cud->LabelOOBSlot->text(), "OOB Slot: 16");
  EXPECT_EQ(cud->LabelName->text(), "Battle Tank");
  // Unit 1 is the other side's: checked, it is still not changed.
  cud->CheckListBoxUnit->item(0)->setCheckState(Qt::Checked);
  cud->CheckListBoxUnit->item(1)->setCheckState(Qt::Checked);
  // The current row is deliberately one that is not checked: the change goes by the check marks,
  // and the selection must survive it.
  cud->CheckListBoxUnit->setCurrentRow(2);
  std::filesystem::create_directories(SCENUTIL_PICTURES_DIR);
  EXPECT_TRUE(cud->grab().save(SCENUTIL_PICTURES_DIR "/change_unit_data.png"));
  cud->BitBtnOKClick();
  EXPECT_EQ(static_cast<int>(gUnit[0].OobType), 16);
  EXPECT_EQ(static_cast<int>(gUnit[1].OobType), scen_test::kNamedType);
  EXPECT_EQ(form.StringGridReport->item(0, scenutil::kColOobIndex)->text(), "16");
  EXPECT_EQ(form.StringGridReport->item(0, scenutil::kColName)->text(), "Battle Tank");
  EXPECT_EQ(cud->CheckListBoxUnit->currentRow(), 2);
  // The marks are cleared for the skipped enemy unit too, so a second OK would not repeat the
  // change.
  for (int row : {0, 1}) EXPECT_EQ(cud->CheckListBoxUnit->item(row)->checkState(), Qt::Unchecked);

  sink_.answers.push_back(msgbox::Answer::kOk);
  form.SpeedButtonSaveClick();
  // Loading slot 5 overwrites the globals, so the values checked after the return to slot 2 come
  // from the saved file.
  form.SelectAndLoad(5);
  form.SelectAndLoad(2);
  EXPECT_EQ(static_cast<int>(gUnit[0].OobType), 16);
  EXPECT_EQ(form.StringGridReport->item(0, scenutil::kColName)->text(), "Battle Tank");
  // Closing the main form has to take the change window with it.
  form.BitBtnCloseClick();
  EXPECT_FALSE(cud->isVisible());
}

}  // namespace
