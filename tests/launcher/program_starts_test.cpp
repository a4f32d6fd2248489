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
  LaunchPlan tool = PlanLaunch(LauncherTarget::kCostCalculator, OsKind::kLinux, true);
  EXPECT_EQ(tool.target, "\\game data\\oobs\\Pricemill.exe");
  EXPECT_FALSE(tool.enterInstallFolder);
  EXPECT_FALSE(tool.closeLauncher);
}

TEST(ProgramStarts, AFailedStartIsShownAndReported) {
  test_support::TempDir dir;
  msgbox::RecordingSink messages;
  msgbox::ScopedSink scoped(&messages);
  EXPECT_FALSE(Launch(PlanLaunch(LauncherTarget::kUnitEditor, OsKind::kLinux, false), dir.path()));
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].caption, "Start Error");
  EXPECT_NE(messages.messages[0].text.find("VarnokkQor"), std::string::npos);
}

TEST(ProgramStarts, TheGameStartsFromTheInstallFolder) {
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
  test_support::WriteText(dir / "winVtQor", "#!/bin/sh\n");
  ::chmod((dir / "winVtQor").c_str(), 0755);
  fs::path before = fs::current_path();
  shell::Starter* previous = shell::SetStarter(&recorder);
  EXPECT_TRUE(Launch(PlanLaunch(LauncherTarget::kGame, OsKind::kLinux, true), dir.path()));
  shell::SetStarter(previous);
  EXPECT_EQ(fs::current_path(), dir.path());
  fs::current_path(before);
  EXPECT_EQ(recorder.program, (dir / "winVtQor").string());
  EXPECT_EQ(recorder.working, dir.path());
}

}  // namespace
