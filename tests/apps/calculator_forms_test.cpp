// The two calculator windows over their libraries: Pricemill's load, pages and batch with its
// progress, and Qor_APCalc's lists and result grid.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

#include "apps/pricemill/form_main.hpp"
#include "apps/qorapcalc/form_ap_calc.hpp"
#include "datakit/oob_content.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/random.hpp"
#include "platform/files/files.hpp"
#include "platform/msgbox/message_box.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

// Gives each test a temporary folder and records message boxes, so that tests can check their
// texts and answer them without a user.
class CalculatorFormsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // QApplication keeps references to argc and argv for as long as it lives, so they must be
    // static.
    static int argc = 1;
    static char name[] = "calculator_forms_test";
    static char* argv[] = {name, nullptr};
    // Without a platform chosen from outside, the forms run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt allows one application object per process, so it is created once, shared by the tests and
    // not deleted.
    if (QApplication::instance() == nullptr) new QApplication(argc, argv);
  }

  // Writes the kit's OOB files 1 to `last`. A failed ASSERT leaves only this helper, not the test
  // that called it.
  void WriteKit(const fs::path& folder, int last) {
    fs::create_directories(folder);
    for (int n = 1; n <= last; ++n) {
      std::string error;
      ASSERT_TRUE(WriteKitOob(n, folder, &error)) << error;
    }
  }

  test_support::TempDir dir_;
  msgbox::RecordingSink sink_;
  // Declared after sink_, whose address it takes, so that it is destroyed first.
  msgbox::ScopedSink scoped_{&sink_};
};

TEST_F(CalculatorFormsTest, PricemillLoadsShowsAndBatches) {
  // Three files only, so the batch below has to stop at the missing fourth.
  WriteKit(dir_ / "oobs", 3);
  TFormMain form(dir_.path(), dir_ / "Pricemill.INI");
  EXPECT_EQ(form.windowTitle(), "VtBrix OOB Points Calculator V12.00");
  EXPECT_EQ(form.EditOBFileName->text(), "No OB Loaded");
  EXPECT_TRUE(form.BitBtnReCalc->isHidden());
  EXPECT_TRUE(form.BitBtnBatchCalc->isHidden());

  int filter = 0;
  // Stands in for the file dialog and records the filter the form asked for.
  form.chooseFile = [&](int filterIndex, const fs::path&) {
    filter = filterIndex;
    return dir_ / "oobs" / "obat002.obf";
  };
  form.BitBtnLoadOBClick();
  EXPECT_EQ(filter, 2);  // no settings file: the WW2 filter first
  EXPECT_EQ(form.EditOBFileName->text(), "Qor OOB obat002.obf");
  EXPECT_FALSE(form.BitBtnReCalc->isHidden());
  EXPECT_TRUE(form.BitBtnBatchCalc->isEnabled());
  EXPECT_EQ(form.StringGridCosts->horizontalHeaderItem(7)->text(), "*Scaled Value*");
  EXPECT_EQ(form.StringGridCosts->item(248, 9)->text(), "Crew");
  EXPECT_EQ(form.StringGridCosts->item(248, 7)->text(), "0");

  // Lower case on purpose: the grid says "Crew", and the search must still select row 248.
  form.EditFindUnit->setText("crew");
  form.BitBtnFindClick();
  EXPECT_EQ(form.StringGridCosts->currentRow(), 248);

  std::vector<int> shown;
  // The form's own handler is kept and called first, so the bar already has its new value when it
  // is read below.
  auto previous = form.calculator().batchProgress;
  form.calculator().batchProgress = [&](int position, int count) {
    previous(position, count);
    EXPECT_FALSE(form.BatchProgress->isHidden());
    EXPECT_FALSE(form.BitBtnLoadOB->isEnabled());
    shown.push_back(form.BatchProgress->value());
  };
  // Answers the question the batch asks before it starts.
  sink_.answers = {msgbox::Answer::kYes};
  form.BitBtnBatchCalcClick();
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(form.BatchProgress->isHidden());
  EXPECT_TRUE(form.BitBtnLoadOB->isEnabled());
  // ASSERT, because the next line reads the third message.
  ASSERT_EQ(sink_.messages.size(), 3u);
  EXPECT_EQ(sink_.messages[2].text, "Couldn't load " + (dir_ / "oobs" / "Obat004.obf").string() +
                                        " - batch operation aborted");
  // The last file that loaded stays in place after the abort.
  EXPECT_EQ(form.EditOBFileName->text(), "Qor OOB Obat003.obf");
}

// Figures are rounded to at most two decimals without trailing zeros: 3.999 gives "4", not "4.00",
// and -0.004 gives "0" without a minus sign. Text that is not a number passes unchanged.
TEST(PricemillCellTextTest, LongFiguresShowRounded) {
  const struct {
    const char* full;
    const char* shown;
  } cases[] = {{"4.56666666666667", "4.57"},
               {"2421.6", "2421.6"},
               {"0.333333333333333", "0.33"},
               {"3.999", "4"},
               {"0.001", "0"},
               {"-0.004", "0"},
               {"12", "12"},
               {"EXPLOSIVES", "EXPLOSIVES"}};
  for (const auto& c : cases) EXPECT_EQ(TFormMain::CellDisplayText(c.full), c.shown) << c.full;
}

TEST_F(CalculatorFormsTest, PricemillShowsRoundedFiguresAndKeepsTheFullText) {
  WriteKit(dir_ / "oobs", 2);
  TFormMain form(dir_.path(), dir_ / "Pricemill.INI");
  form.chooseFile = [&](int, const fs::path&) { return dir_ / "oobs" / "obat002.obf"; };
  form.BitBtnLoadOBClick();
  const pricing::TextGrid& wpns = form.calculator().wpns;
  int rounded = 0;
  // Row 0 of the calculator's grid is not shown as an item row, so its row r is row r - 1 of the
  // widget.
  for (int r = 1; r < wpns.rows(); ++r) {
    for (int c = 2; c <= 5; ++c) {
      const QString full = QString::fromStdString(wpns.Cell(r, c));
      const QTableWidgetItem* item = form.StringGridWpns->item(r - 1, c);
      ASSERT_NE(item, nullptr);
      const qsizetype point = item->text().indexOf('.');
      // Counts the characters after the point: "4.57" has 4 characters with the point at 1, so 4 -
      // 1 - 1 = 2. Without a point the index is -1 and there is nothing to count.
      EXPECT_TRUE(point < 0 || item->text().size() - point - 1 <= 2) << item->text().toStdString();
      if (item->text() != full) {
        ++rounded;
        EXPECT_EQ(item->toolTip(), full);
        // Rounding to two decimals moves a figure by at most half of 0.01.
        EXPECT_NEAR(item->text().toDouble(), full.toDouble(), 0.005);
      }
    }
  }
  // Makes sure the checks inside the loop ran at least once, as they are skipped for figures shown
  // in full.
  EXPECT_GT(rounded, 0);
  EXPECT_FALSE(form.StringGridWpns->wordWrap());

  // Headers and special-code texts fit their columns ("Old OOB Points", "EXPLOSIVES").
  for (QTableWidget* grid : {form.StringGridCosts, form.StringGridWpns}) {
    // Headers and cells can use different fonts, so each is measured with its own.
    const QFontMetrics header(grid->horizontalHeader()->font());
    for (int c = 0; c < grid->columnCount(); ++c) {
      const QString title = grid->horizontalHeaderItem(c)->text();
      EXPECT_GE(grid->columnWidth(c), header.horizontalAdvance(title)) << title.toStdString();
    }
  }
  const QFontMetrics cell(form.StringGridWpns->font());
  for (int r = 0; r < form.StringGridWpns->rowCount(); ++r) {
    for (int c = 0; c < form.StringGridWpns->columnCount(); ++c) {
      const QString text = form.StringGridWpns->item(r, c)->text();
      EXPECT_GE(form.StringGridWpns->columnWidth(c), cell.horizontalAdvance(text))
          << text.toStdString();
    }
  }
}

TEST_F(CalculatorFormsTest, ApCalcShowsAllNineResultRowsAtItsDefaultSize) {
  // The game root is global to the process, so the old one is kept and put back at the end.
  const fs::path previousRoot = files::GameRoot();
  files::SetGameRoot(dir_.path());
  WriteKit(dir_ / "game data" / "oobs", 1);
  // Drops units cached under another root, so the form has to read the files just written.
  ResetUnitCaches();
  {
    // The inner block destroys the form before the root and the caches are reset.
    TFormApCalc form(false);
    form.show();
    // Lets Qt carry out the pending show and layout work, without which the row positions would
    // not be final.
    QApplication::processEvents();
    EXPECT_EQ(form.size(), QSize(801, 556));
    QTableWidget* grid = form.StringGridResults;
    const int last = grid->rowCount() - 1;
    EXPECT_EQ(last, 8);
    // The lower edge of the last row must lie inside the visible area; the next check makes sure
    // the first row was not scrolled out at the top to achieve that.
    EXPECT_LE(grid->rowViewportPosition(last) + grid->rowHeight(last), grid->viewport()->height());
    EXPECT_GE(grid->rowViewportPosition(0), 0);
    form.close();
  }
  files::SetGameRoot(previousRoot);
  ResetUnitCaches();
}

TEST_F(CalculatorFormsTest, ApCalcListsAndRuns) {
  const fs::path previousRoot = files::GameRoot();
  files::SetGameRoot(dir_.path());
  WriteKit(dir_ / "game data" / "oobs", 1);
  ResetUnitCaches();
  {
    TFormApCalc form(false);
    // Sends the calculator's dump into the temporary folder.
    form.calculator().heatDumpPath = dir_ / "HEATDUMP.DAT";
    EXPECT_EQ(form.windowTitle(), "WinVtQor Armour Penetration Calculator");
    EXPECT_EQ(form.ComboBoxOOB->count(), 99);
    // ASSERT, because the loop below reads items up to 249.
    ASSERT_EQ(form.ListBoxWPNS->count(), 250);
    EXPECT_EQ(form.StringGridResults->item(0, 1)->text(), "50");
    int named = -1;
    // Finds the first entry after item 0 whose text does not end in dashes; `named` stays -1 if
    // there is none.
    for (int i = 1; i < 250 && named < 0; ++i) {
      if (!form.ListBoxWPNS->item(i)->text().endsWith("-----")) named = i;
    }
    ASSERT_GT(named, 0);
    // A fixed seed makes the run repeatable.
    SeedRandom(3);
    form.ListBoxWPNS->setCurrentRow(named);
    // The handler is called directly, as setting the current row is not a click.
    form.ListBoxWPNSClick();
    EXPECT_FALSE(form.StringGridResults->item(1, 1)->text().isEmpty());
    form.ComboBoxOOB->setCurrentIndex(1);  // nation 2 has no file
    EXPECT_EQ(form.ListBoxWPNS->count(), 0);
    // Also proves that the steps before it gave no message.
    EXPECT_EQ(sink_.messages.size(), 1u);
  }
  ResetUnitCaches();
  files::SetGameRoot(previousRoot);
}

}  // namespace
