/*
 * Checks how the launcher picks a program and starts it. PlanLaunch turns a target, system and
 * screen mode into a Windows-style path and two flags, and Launch then resolves that plan against
 * an install folder, starts the program and reports a failure in a message box. Tests of
 * successful starts put a recorder in place of the shell's starter, so no program runs. The
 * starter and the current folder belong to the whole process, so those tests put both back before
 * they end.
 */
#include "launcher/logic/program_starts.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/msgbox/message_box.hpp"
#include "platform/shell/shell.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using game_config::OsKind;
namespace fs = std::filesystem;

TEST(ProgramStarts, CommandFilesOnlyOnVistaAndSevenInFullScreen) {
  struct Case {
    OsKind os;
    bool full_screen;
    const char* game;
    const char* editor;
  };
  // The first row alone meets both conditions; changing either the system or the screen mode gives
  // the plain .exe files.
  const Case cases[] = {
      {OsKind::kWindowsVistaOr7, true, "\\Win7VtQor.cmd", "\\Red7ArArurozo.cmd"},
      {OsKind::kWindowsVistaOr7, false, "\\winVtQor.exe", "\\BrixMapEdit.exe"},
      {OsKind::kWindows8OrLater, true, "\\winVtQor.exe", "\\BrixMapEdit.exe"},
      {OsKind::kLinux, true, "\\winVtQor.exe", "\\BrixMapEdit.exe"},
  };
  for (const Case& c : cases) {
    LaunchPlan game = PlanLaunch(LauncherTarget::kGame, c.os, c.full_screen);
    EXPECT_EQ(game.target, c.game);
    EXPECT_TRUE(game.enterInstallFolder);
    EXPECT_TRUE(game.closeLauncher);
    LaunchPlan editor = PlanLaunch(LauncherTarget::kMapEditor, c.os, c.full_screen);
    EXPECT_EQ(editor.target, c.editor);
    EXPECT_TRUE(editor.enterInstallFolder);
    EXPECT_FALSE(editor.closeLauncher);
  }
  // The cost calculator's path holds its own subfolder, and its plan neither moves nor closes the
  // launcher.
  LaunchPlan tool = PlanLaunch(LauncherTarget::kCostCalculator, OsKind::kLinux, true);
  EXPECT_EQ(tool.target, "\\game data\\oobs\\Pricemill.exe");
  EXPECT_FALSE(tool.enterInstallFolder);
  EXPECT_FALSE(tool.closeLauncher);
}

TEST(ProgramStarts, AFailedStartIsShownAndReported) {
  test_support::TempDir dir;
  msgbox::RecordingSink messages;
  msgbox::ScopedSink scoped(&messages);
  // The temporary install is empty, so there is no unit editor to start; the real starter can stay
  // in place.
  EXPECT_FALSE(Launch(PlanLaunch(LauncherTarget::kUnitEditor, OsKind::kLinux, false), dir.path()));
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].caption, "Start Error");
  EXPECT_NE(messages.messages[0].text.find("VarnokkQor"), std::string::npos);
}

TEST(ProgramStarts, TheGameStartsFromTheInstallFolder) {
  // Reports success without starting anything and keeps the program and folder it was given.
  struct Recorder : shell::Starter {
    shell::StartResult Start(const std::vector<std::string>& argv,
                             const fs::path& folder) override {
      program = argv.at(0);
      working = folder;
      return {true, {}};
    }
    std::string program;
    fs::path working;
  } recorder;
  test_support::TempDir dir;
  // The planned name is \winVtQor.exe, but on Linux the file is looked up without the extension
  // and with forward slashes.
  test_support::WriteText(dir / "winVtQor", "#!/bin/sh\n");
  ::chmod((dir / "winVtQor").c_str(), 0755);
  fs::path before = fs::current_path();
  shell::Starter* previous = shell::SetStarter(&recorder);
  EXPECT_TRUE(Launch(PlanLaunch(LauncherTarget::kGame, OsKind::kLinux, true), dir.path()));
  // The shell holds a plain pointer to a local object, so the former starter must return before
  // the recorder goes out of scope.
  shell::SetStarter(previous);
  EXPECT_EQ(fs::current_path(), dir.path());
  // Launch moved the process into the temporary folder; leave it before that folder is deleted.
  fs::current_path(before);
  EXPECT_EQ(recorder.program, (dir / "winVtQor").string());
  EXPECT_EQ(recorder.working, dir.path());
}

// Started from another folder, the launcher still starts each tool in the install folder, where
// the scenario utility and the unit editor find their data; only the game and the map editor move
// the launcher's own current folder there as well.
TEST(ProgramStarts, EveryToolRunsInTheInstallFolderWhateverTheLaunchersFolder) {
  struct Recorder : shell::Starter {
    shell::StartResult Start(const std::vector<std::string>&, const fs::path& folder) override {
      working = folder;
      return {true, {}};
    }
    fs::path working;
  } recorder;
  test_support::TempDir install;
  test_support::TempDir elsewhere;
  fs::create_directories(install / "varnokk");
  fs::create_directories(install / "game data" / "oobs");
  struct Case {
    LauncherTarget target;
    const char* file;
    bool moves_launcher;
  };
  // Two tools lie in subfolders, yet their working folder must still be the install folder itself
  // and not the one that holds the program.
  const Case cases[] = {
      {LauncherTarget::kScenarioUtility, "TorvelinQor", false},
      {LauncherTarget::kUnitEditor, "varnokk/VarnokkQor", false},
      {LauncherTarget::kCostCalculator, "game data/oobs/Pricemill", false},
      {LauncherTarget::kMapEditor, "BrixMapEdit", true},
  };
  const fs::path before = fs::current_path();
  shell::Starter* previous = shell::SetStarter(&recorder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    test_support::WriteText(install / c.file, "#!/bin/sh\n");
    ::chmod((install / c.file).c_str(), 0755);
    // Start every pass from outside the install, or a move made by an earlier launch would hide a
    // missing one.
    fs::current_path(elsewhere.path());
    // Cleared so that a launch which does not reach the starter cannot pass on the previous
    // folder.
    recorder.working.clear();
    EXPECT_TRUE(Launch(PlanLaunch(c.target, OsKind::kLinux, false), install.path()));
    EXPECT_EQ(recorder.working, install.path());
    EXPECT_EQ(fs::current_path(), c.moves_launcher ? install.path() : elsewhere.path());
  }
  shell::SetStarter(previous);
  fs::current_path(before);
}

}  // namespace
