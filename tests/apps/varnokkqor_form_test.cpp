// The unit editor's main window over its logic: start-up on an install folder, the load of a
// nation from the list, an edit of a unit committed and saved, and the game's own OOB reader
// reading the change back; the pick list and the copy/paste dialog through their buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <chrono>
#include <ctime>
#include <map>

#include "apps/varnokkqor/form_form_search.hpp"
#include "apps/varnokkqor/paster_dlg.hpp"
#include "apps/varnokkqor/pick_form.hpp"
#include "apps/varnokkqor/sdi_main.hpp"
#include "apps/varnokkqor/small_dialogs.hpp"
#include "game/data/oob_cache.hpp"
#include "oob/oob_tables.hpp"
#include "platform/files/files.hpp"
#include "tests/uniteditor/editor_fixture.hpp"
#include "uniteditor/editor_state.hpp"
#include "uniteditor/paste_transfer.hpp"

namespace {

namespace fs = std::filesystem;

class VarnokkFormTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "varnokkqor_form_test";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (QApplication::instance() == nullptr) new QApplication(argc, argv);
  }

  VarnokkFormTest() : previousFolder_(fs::current_path()), previousRoot_(files::GameRoot()) {
    ResetEditorState();
    ResetCopyRecords();
    fs::create_directories(dir_ / "game data" / "oobs");
    fs::create_directories(dir_ / "varnokk");
    test_support::WriteText(dir_ / "varnokk" / "VnQor.ini",
                            "[NationNames]\nobat7=Ostmark\nobat8=Sudland\n"
                            "[UnitClassNames]\nUnitClass13=Tank\nUnitClass14=Heavy Tank\n");
    gOobFolder = (dir_ / "game data" / "oobs").string();
    for (int nation : {7, 8}) {
      editor_fixture::FillSmallOob(nation);
      editor_fixture::WriteNationFile(nation);
    }
    ResetOobState();
    files::SetGameRoot(dir_.path());
    ResetUnitCaches();
  }

  ~VarnokkFormTest() override {
    fs::current_path(previousFolder_);
    files::SetGameRoot(previousRoot_);
    ResetUnitCaches();
    ResetEditorState();
    ResetCopyRecords();
  }

  test_support::TempDir dir_;
  msgbox::RecordingSink sink_;
  msgbox::ScopedSink scoped_{&sink_};
  fs::path previousFolder_;
  fs::path previousRoot_;
};

void Type(QLineEdit* edit, const QString& text) {
  ASSERT_NE(edit, nullptr);
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

TEST_F(VarnokkFormTest, EditsAUnitSavesAndTheGameReadsItBack) {
  TSDIAppForm form(dir_ / "varnokk", dir_ / "varnokk");
  EXPECT_EQ(form.windowTitle(), "Varnokk for winQor : No File Loaded ");
  EXPECT_FALSE(form.Viewer->isTabVisible(form.Viewer->indexOf(form.Units)));
  EXPECT_FALSE(form.SaveBtn->isEnabled());
  ASSERT_EQ(form.KobListBox->count(), 99);
  EXPECT_EQ(form.KobListBox->currentRow(), 6);
  EXPECT_EQ(form.KobListBox->item(6)->text(), "obat07 - Ostmark");

  form.KobListBoxDblClick();
  EXPECT_EQ(form.windowTitle(), "Varnokk for WinQor : - obat07 - Ostmark");
  EXPECT_EQ(form.Viewer->currentWidget(), form.Units);
  EXPECT_TRUE(form.SaveBtn->isEnabled());
  ASSERT_EQ(form.UnitListBox->count(), 999);
  EXPECT_EQ(form.UnitListBox->item(0)->text(), "001  Leopard 1");
  EXPECT_EQ(form.UnitPage->edit("UnitnameEdit")->text(), "Leopard 1");
  EXPECT_EQ(form.UnitPage->label("UnitClassLabel")->text(), "Tank");
  {
    // The name box holds a whole fifteen-character name, shown from its first letter.
    QLineEdit* name = form.UnitPage->edit("UnitnameEdit");
    EXPECT_EQ(name->cursorPosition(), 0);
    EXPECT_GE(name->minimumWidth(), name->fontMetrics().horizontalAdvance(QString(15, QChar('0'))));
  }

  Type(form.UnitPage->edit("UnitnameEdit"), "Leopard 2A4");
  Type(form.UnitPage->edit("UnitCostEdit"), "1234");  // the edit takes three characters
  // The class comes from the pick list: row 14.
  form.PickForm->answer = [](TPickForm& pick) -> std::optional<int> {
    EXPECT_EQ(pick.windowTitle(), "Pick List : Unit Class");
    EXPECT_EQ(pick.ListBox1->count(), 256);
    return 14;
  };
  QTest::mouseClick(form.UnitPage->findChild<QToolButton*>("UnitPickUCBtn"), Qt::LeftButton);
  EXPECT_EQ(form.UnitPage->edit("UnitClassEdit")->text(), "14");
  EXPECT_EQ(form.UnitPage->label("UnitClassLabel")->text(), "Heavy Tank");

  QTest::mouseClick(form.CommitButton, Qt::LeftButton);
  EXPECT_EQ(form.UnitListBox->item(0)->text(), "001  Leopard 2A4");
  EXPECT_EQ(form.UnitPage->edit("UnitCostEdit")->text(), "123");

  form.Viewer->setCurrentWidget(form.Load);
  form.SaveBtn->click();
  EXPECT_EQ(form.statusBar()->currentMessage().toStdString(),
            "Saved " + gOobFolder + "/obat007.obf");
  EXPECT_TRUE(sink_.messages.empty());

  // The game's own reader and cache see the edit.
  const int index = CacheUnitType(-1, 7, 1);
  ASSERT_GE(index, 0);
  EXPECT_STREQ(gUnitTypeCache[index].Name, "Leopard 2A4");
  EXPECT_EQ(gUnitTypeCache[index].ClassId, 14);
  EXPECT_EQ(gUnitTypeCache[index].Cost, 123);
}

TEST_F(VarnokkFormTest, CopiesAUnitIntoAnotherNation) {
  TSDIAppForm form(dir_ / "varnokk", dir_ / "varnokk");
  form.KobListBoxDblClick();
  form.ShowRecord(kPageUnits, 5);  // T-72A
  form.PasterDlg->answer = [](TPasterDlg& dialog) {
    EXPECT_EQ(dialog.LabelStatus->text(), "Select unit buffer to COPY to");
    dialog.ListBox1->setCurrentRow(2);
    dialog.OKBtnClick();
    return TPasterDlg::kResultOk;
  };
  form.CopyButtonClick();
  EXPECT_TRUE(gXferUnits[3].used);
  EXPECT_EQ(gXferUnits[3].name, "T-72A");

  form.KobListBox->setCurrentRow(7);
  form.Viewer->setCurrentWidget(form.Load);
  form.KobListBoxDblClick();
  EXPECT_EQ(gLoadedNation, 8);
  form.ShowRecord(kPageUnits, 60);
  form.PasterDlg->answer = [](TPasterDlg& dialog) {
    EXPECT_EQ(dialog.ListBox1->item(2)->text().toStdString(),
              "003: T-72A" + std::string(11, ' ') + " [07]  Ostmark");
    dialog.CheckBoxPasteAsnation->click();
    dialog.ListBox1->setCurrentRow(2);
    dialog.OKBtnClick();
    return TPasterDlg::kResultOk;
  };
  form.PasteButtonClick();
  EXPECT_EQ(form.UnitPage->edit("UnitnameEdit")->text(), "T-72A");
  EXPECT_EQ(form.UnitPage->edit("UnitNationEdit")->text(), "8");
  EXPECT_EQ(gOobData.units[60].name, "");  // nothing stored before the commit
  form.CommitButtonClick();
  EXPECT_EQ(gOobData.units[60].name, "T-72A");
  EXPECT_EQ(gOobData.units[60].nation, 8);
}

TEST_F(VarnokkFormTest, TheFormationPickButtonsFillTheirEdits) {
  TSDIAppForm form(dir_ / "varnokk", dir_ / "varnokk");
  form.KobListBoxDblClick();
  form.ShowRecord(kPageFormations, 2);
  EXPECT_EQ(form.FormPickNationBtn->toolTip(), "Choose which nation");
  EXPECT_EQ(form.FormSlot1PickBtn->toolTip(), "slot 1 MUST be a unit - NOT a formation");
  EXPECT_EQ(form.FormSlot10PickBtn->objectName(), "FormSlot10PickBtn");
  EXPECT_EQ(form.FormSlot10PickBtn->toolTip(), "Right click to pick formation");
  form.PickForm->answer = [](TPickForm&) -> std::optional<int> { return 5; };
  QTest::mouseClick(form.FormPickNationBtn, Qt::LeftButton);
  EXPECT_EQ(form.FormationPage->edit("FormNationEdit")->text(), "5");
  form.PickForm->answer = [](TPickForm&) -> std::optional<int> { return 3; };
  QTest::mouseClick(form.FormSlot1PickBtn, Qt::LeftButton);
  EXPECT_EQ(form.FormationPage->edit("FormSlot1Edit")->text(), "3");
}

}  // namespace

namespace {

TEST_F(VarnokkFormTest, TheDatabaseCheckWindowOpensOnceAndJumpsToRecords) {
  TSDIAppForm form(dir_ / "varnokk", dir_ / "varnokk");
  EXPECT_FALSE(form.Findform->isEnabled());
  form.KobListBoxDblClick();
  EXPECT_TRUE(form.Findform->isEnabled());
  form.FindformClick();
  EXPECT_TRUE(form.DbCheckOpen);
  EXPECT_FALSE(form.Findform->isEnabled());
  TFormFormSearch* checks = form.FormFormSearch;
  EXPECT_EQ(checks->ListBox1->count(), 256);
  EXPECT_EQ(checks->ListBoxWpns1->item(0)->text(), "001 - 105mm L7");

  // A click on a unit line of "Find Units*" shows that unit on the Units page.
  checks->ListBoxIndUnitFind->setCurrentRow(13);
  checks->ListBoxIndUnitFindClick();
  checks->ReportLineClick(checks->MemoFoundUnits, 4);  // "040 - T-72B ..."
  EXPECT_EQ(gCurUnit, 40);
  EXPECT_EQ(form.Viewer->currentWidget(), form.Units);
  EXPECT_EQ(form.UnitPage->edit("UnitnameEdit")->text(), "T-72B");
  checks->ReportLineClick(checks->MemoFoundUnits, 0);  // the heading does nothing
  EXPECT_EQ(gCurUnit, 40);

  // A weapon class line shows the weapon.
  checks->ListBoxWpnsClasses->setCurrentRow(10);  // class 11
  checks->ListBoxWpnsClassesClick();
  checks->ReportLineClick(checks->Memo9, 2);
  EXPECT_EQ(gCurWeapon, 5);
  EXPECT_EQ(form.Viewer->currentWidget(), form.Weapons);

  checks->close();
  EXPECT_FALSE(form.DbCheckOpen);
  EXPECT_TRUE(form.Findform->isEnabled());
}

// Where every shown control of a page sits, by name (or by kind and order for unnamed ones).
std::map<std::string, std::string> ControlPlaces(const QWidget* page) {
  std::map<std::string, std::string> places;
  int unnamed = 0;
  for (const QWidget* w : page->findChildren<QWidget*>()) {
    QString name = w->objectName();
    if (name.isEmpty()) name = QString(w->metaObject()->className()) + QString::number(unnamed++);
    if (!w->isVisible()) continue;
    const QPoint at = w->mapTo(page, QPoint(0, 0));
    places[name.toStdString()] = QString("%1,%2 %3x%4")
                                     .arg(at.x())
                                     .arg(at.y())
                                     .arg(w->width())
                                     .arg(w->height())
                                     .toStdString();
  }
  return places;
}

// Picking another record keeps every control of the page where it was, whatever the names,
// notes and captions that record brings: long class names, a foreign nation, weapon names,
// special ratings with their own captions, an EW note shown or hidden, slots of other kinds.
TEST_F(VarnokkFormTest, PickingAnotherRecordKeepsThePageStill) {
  test_support::WriteText(dir_ / "varnokk" / "VnQor.ini",
                          "[NationNames]\nobat7=Ostmark\nobat8=Sudland and the Western Isles\n"
                          "[UnitClassNames]\nUnitClass13=Tank\n"
                          "UnitClass15=Armoured Recovery Vehicle, tracked, heavy\n");
  editor_fixture::FillSmallOob(7);
  gOobData.weapons[7].name = "Heavy Flamethrw";
  gOobData.weapons[7].weaponClass = 41;
  TOobUnit& odd = gOobData.units[5];
  odd.classId = 15;
  odd.nation = 8;
  odd.moveClass = 3;
  odd.weapons = {7, 6, 5, 4};
  odd.ew = 3;             // a note beside the EW box
  odd.vision = 45;        // "TI/GSR"
  odd.fireControl = 150;  // "AA Radar 51"
  odd.rangeFinder = 25;   // "Laser R/F"
  odd.survivability = 7;  // "MRAP"
  gOobData.formations[20].members = {1, 1008, 1012, 2, 1001, 5, 40, 1020, 1, 1};
  gOobFolder = (dir_ / "game data" / "oobs").string();
  editor_fixture::WriteNationFile(7);
  ResetOobState();

  TSDIAppForm form(dir_ / "varnokk", dir_ / "varnokk");
  form.resize(form.minimumSize());
  form.show();
  form.KobListBoxDblClick();
  const QSize window = form.size();
  const struct {
    EditorPage page;
    PageView* view;
    int plain, busy;
  } cases[] = {
      {kPageUnits, form.UnitPage, 1, 5},
      {kPageWeapons, form.WeaponPage, 1, 7},
      {kPageFormations, form.FormationPage, 8, 20},
  };
  std::filesystem::create_directories(VARNOKK_PICTURES_DIR);
  for (const auto& c : cases) {
    form.ShowRecord(c.page, c.plain);
    QApplication::processEvents();
    const std::map<std::string, std::string> before = ControlPlaces(c.view);
    form.grab().save(QString(VARNOKK_PICTURES_DIR "/page%1_plain.png").arg(int{c.page}));
    for (int record : {c.busy, c.plain + 1, c.plain}) {
      form.ShowRecord(c.page, record);
      QApplication::processEvents();
      if (record == c.busy) {
        form.grab().save(QString(VARNOKK_PICTURES_DIR "/page%1_busy.png").arg(int{c.page}));
      }
      const std::map<std::string, std::string> after = ControlPlaces(c.view);
      for (const auto& [name, place] : before) {
        if (after.count(name) == 0) continue;  // hidden now (a picture, a note)
        EXPECT_EQ(after.at(name), place)
            << "page " << int{c.page} << " record " << record << ": " << name;
      }
      EXPECT_EQ(form.size(), window) << "page " << int{c.page} << " record " << record;
    }
  }
  // The busy unit does show its long texts.
  form.ShowRecord(kPageUnits, 5);
  EXPECT_EQ(form.UnitPage->label("UnitClassLabel")->text(),
            "Armoured Recovery Vehicle, tracked, heavy");
  EXPECT_EQ(form.UnitPage->label("UnitVisionLabel")->text(), "TI/GSR");
  EXPECT_TRUE(form.UnitPage->label("LabelEW")->isVisible());
}

// The pages of a PDF the printer wrote (each page object names its type once).
int PdfPages(const fs::path& file) {
  const std::string bytes = test_support::ReadText(file);
  int pages = 0;
  for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos;
       at = bytes.find("/Type /Page", at + 1)) {
    if (bytes.compare(at, 12, "/Type /Pages") != 0) ++pages;
  }
  return pages;
}

TEST_F(VarnokkFormTest, TheScratchpadPrintsInThePrinterFont) {
  TSDIAppForm form(dir_ / "varnokk", dir_ / "varnokk");
  form.KobListBoxDblClick();
  form.FindformClick();
  TFormFormSearch* checks = form.FormFormSearch;
  EXPECT_TRUE(checks->SpeedButtonprinterfont->text().startsWith("Printer Font "));
  checks->FontDialog1 = [](QFont* font) {
    *font = QFont("DejaVu Sans Mono", 14);
    font->setBold(true);
    return true;
  };
  checks->SpeedButtonprinterfontClick();
  EXPECT_EQ(checks->SpeedButtonprinterfont->text(), "Printer Font DejaVu Sans Mono 14 pt Bold");
  // A cancelled font dialog keeps the font.
  checks->FontDialog1 = [](QFont*) { return false; };
  checks->SpeedButtonprinterfontClick();
  EXPECT_EQ(checks->PrinterFont.pointSize(), 14);

  const fs::path pdf = dir_ / "pad.pdf";
  checks->Printer.setOutputFormat(QPrinter::PdfFormat);
  checks->Printer.setOutputFileName(QString::fromStdString(pdf.string()));
  int dialogs = 0;
  checks->PrintDialog1 = [&](QPrinter*) { return ++dialogs > 0; };
  QString text;
  for (int i = 0; i < 200; ++i) text += QString("Line %1 of the to-do list\n").arg(i);
  checks->MemoScratch->setPlainText(text);
  // Without a selection nothing is asked: the whole pad, over several pages.
  checks->SpeedButtonPrintClick();
  EXPECT_TRUE(sink_.messages.empty());
  EXPECT_EQ(dialogs, 1);
  const int whole = PdfPages(pdf);
  EXPECT_GE(whole, 3);
  EXPECT_NE(test_support::ReadText(pdf).find("DejaVuSansMono"), std::string::npos);

  // Two selected lines: "Yes" prints only them, "No" the whole text.
  QTextCursor cursor = checks->MemoScratch->textCursor();
  cursor.setPosition(0);
  cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, 2);
  checks->MemoScratch->setTextCursor(cursor);
  sink_.answers.push_back(msgbox::Answer::kYes);
  checks->SpeedButtonPrintClick();
  ASSERT_EQ(sink_.messages.size(), 1u);
  EXPECT_EQ(sink_.messages[0].caption, "Print Selection");
  EXPECT_EQ(sink_.messages[0].text, "Print Selected text Only?");
  EXPECT_EQ(PdfPages(pdf), 1);
  sink_.answers.push_back(msgbox::Answer::kNo);
  checks->SpeedButtonPrintClick();
  EXPECT_EQ(PdfPages(pdf), whole);

  // A cancelled print dialog prints nothing.
  fs::remove(pdf);
  checks->PrintDialog1 = [](QPrinter*) { return false; };
  sink_.answers.push_back(msgbox::Answer::kYes);
  checks->SpeedButtonPrintClick();
  EXPECT_FALSE(fs::exists(pdf));
  checks->close();
}

// The splash waits asleep: over its wait the program uses a small part of the time that passes, and
// a click ends the wait at once.
TEST_F(VarnokkFormTest, TheSplashWaitsWithoutKeepingTheProcessorBusy) {
  {
    TSplash splash;
    // Whatever the splash's first showing costs is done before the wait is measured: a busy
    // machine must not make a one-off paint look like a busy wait.
    QApplication::processEvents();
    splash.Timer1->start(150);
    const std::clock_t cpu_before = std::clock();
    const auto wall_before = std::chrono::steady_clock::now();
    splash.WaitUntilDone();
    const double wall_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_before)
            .count();
    const double cpu_ms = 1000.0 * static_cast<double>(std::clock() - cpu_before) / CLOCKS_PER_SEC;
    EXPECT_GE(wall_ms, 140.0);
    // A spinning wait takes about as much processor time as it waits.
    EXPECT_LT(cpu_ms, wall_ms / 2);
  }
  {
    TSplash splash;
    QTimer::singleShot(0, &splash, [&splash] { QTest::mouseClick(&splash, Qt::LeftButton); });
    const auto wall_before = std::chrono::steady_clock::now();
    splash.WaitUntilDone();
    EXPECT_LT(std::chrono::steady_clock::now() - wall_before, std::chrono::milliseconds(2500));
    EXPECT_FALSE(splash.Timer1->isActive());
  }
}

}  // namespace
