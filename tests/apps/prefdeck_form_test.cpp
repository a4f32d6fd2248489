/*
 * Runs the launcher's settings form and its two pickers offscreen, with simulated clicks and
 * typing. The form is given a temporary install folder, a system kind and a desktop width, and
 * writes its choices to an INI file in that folder. Tests compare the text on the controls with
 * the values read back from disk, while message boxes are recorded instead of shown.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "apps/prefdeck/form_choose_resolution.hpp"
#include "apps/prefdeck/form_gcp.hpp"
#include "apps/prefdeck/form_nation_pick.hpp"
#include "platform/msgbox/message_box.hpp"
#include "platform/profile/profile.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using game_config::ConfigKey;
using game_config::OsKind;

class PrefdeckFormTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // These outlive the call because QApplication refers to argc and argv throughout its life.
    static int argc = 1;
    static char name[] = "prefdeck_form_test";
    static char* argv[] = {name, nullptr};
    // Form tests never open a window on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (QApplication::instance() == nullptr) new QApplication(argc, argv);
  }

  PrefdeckFormTest() {
    std::filesystem::create_directories(dir_ / "game data");
    std::filesystem::create_directories(dir_ / "varnokk");
    // Entry obat12 matches the start value 12 of VTBPlayer0, which is how the first player's
    // button comes to read Ostmark.
    test_support::WriteText(dir_ / "varnokk/VnQor.ini", "[NationNames]\nobat12=Ostmark\n");
  }

  profile::ProfileFile Ini() const {
    // The file is loaded afresh on every call, so a check sees what has reached the disk and not a
    // value the form merely holds in memory.
    return profile::ProfileFile::Load(dir_ / "game data/Brixgame.ini");
  }

  test_support::TempDir dir_;
  msgbox::RecordingSink messages_;
  // Declared after messages_, whose address it keeps, so it is destroyed first.
  msgbox::ScopedSink scoped_{&messages_};
};

TEST_F(PrefdeckFormTest, StartWritesEveryKeyAndControlsWriteTheirKeyAtOnce) {
  TFormGCP form(dir_.path(), OsKind::kLinux, 1920);
  // The default of -1 is returned for a missing key, so a 1 here proves that the constructor wrote
  // the key.
  EXPECT_EQ(Ini().GetInt("Screen", "ShowIntro", -1), 1);
  EXPECT_EQ(Ini().GetInt("game", "VTBPlayer0", -1), 12);
  EXPECT_EQ(form.findChild<QPushButton*>("SpeedButtonPlayerOne")->text(), "Ostmark");
  EXPECT_EQ(form.findChild<QPushButton*>("SpeedButtonPlayerTwo")->text(), "Unused");
  EXPECT_EQ(form.findChild<QPushButton*>("SpeedButtonYrMonth")->text(), "June 1967");

  auto* intro = form.findChild<QPushButton*>("SpeedButtonShowIntro");
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->text(), "Yes");
  QTest::mouseClick(intro, Qt::LeftButton);
  EXPECT_EQ(intro->text(), "No");
  EXPECT_EQ(Ini().GetInt("Screen", "ShowIntro", -1), 0);

  auto* range = form.findChild<QPushButton*>("SpeedButtonRangeCode");
  QTest::mouseClick(range, Qt::LeftButton);  // metres -> hexes
  EXPECT_EQ(range->text(), "Hexes");
  QTest::mouseClick(range, Qt::LeftButton);  // hexes -> yards
  // Two clicks lead from metres through hexes to yards, which is stored as 0.
  EXPECT_EQ(Ini().GetInt("game", "VTBRangeCode", -1), 0);

  auto* speed = form.findChild<QLineEdit*>("EditScrollSpeed");
  ASSERT_NE(speed, nullptr);
  speed->selectAll();
  // Keys arrive one at a time: 4, 40, 400 and 4000 are within the limit, and the last 0 makes
  // 40000, which is cut to 32000 in both the box and the file.
  QTest::keyClicks(speed, "40000");
  EXPECT_EQ(speed->text(), "32000");
  EXPECT_EQ(Ini().GetInt("game", "ScrollSpeed", -1), 32000);
  QTest::keyClicks(speed, "x");  // not a number: the previous value stays
  EXPECT_EQ(speed->text(), "32000");
  EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(PrefdeckFormTest, WindowedOnASixFortyDesktopSwitchesBackToFullScreen) {
  // The last argument is the desktop width, so the 640 case can be tested on a machine with any
  // screen.
  TFormGCP form(dir_.path(), OsKind::kLinux, 640);
  auto* mode = form.findChild<QPushButton*>("SpeedButtonFullScreen");
  EXPECT_EQ(mode->text(), "Full Screen");
  QTest::mouseClick(mode, Qt::LeftButton);
  ASSERT_EQ(messages_.messages.size(), 1u);
  EXPECT_EQ(messages_.messages[0].text,
            "640 screen can only be set to \n 640 wide full-screen mode");
  EXPECT_EQ(mode->text(), "Full Screen");
  EXPECT_EQ(Ini().GetInt("Screen", "LaunchInFullScreen", -1), 1);
  EXPECT_EQ(Ini().GetInt("Screen", "ScreenWidth", -1), 640);
}

TEST_F(PrefdeckFormTest, PlayThatCannotStartTheGameKeepsTheLauncherOpen) {
  TFormGCP form(dir_.path(), OsKind::kLinux, 1920);
  form.show();
  // The temporary folder contains no game program, so the start fails and the form has to stay
  // visible for another try.
  QTest::mouseClick(form.findChild<QPushButton*>("BitBtnPlay"), Qt::LeftButton);
  ASSERT_FALSE(messages_.messages.empty());
  EXPECT_EQ(messages_.messages.back().caption, "Start Error");
  EXPECT_TRUE(form.isVisible());
}

TEST_F(PrefdeckFormTest, PickersStartFromTheStoredValues) {
  TFormChooseResolution resolution;
  // A width of 700 becomes 640, while 9999 comes back unchanged.
  resolution.SetWidth(700);
  EXPECT_EQ(resolution.chosenWidth(), 640);
  resolution.SetWidth(9999);
  EXPECT_EQ(resolution.chosenWidth(), 9999);

  TFormNationPick pick;
  pick.table().AddEntry(5, true, "Five", 5);
  pick.FillList();
  pick.FormShow();
  // -1 means that nothing was picked: filling and showing the list selects no entry by itself, and
  // Cancel keeps it that way.
  EXPECT_EQ(pick.selection(), -1);
  pick.BitBtnCancelClick();
  EXPECT_EQ(pick.selection(), -1);
}

}  // namespace
