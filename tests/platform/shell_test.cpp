/*
 * Checks how programs are looked up and launched: a requested name is resolved to a file, that
 * file is started in a folder, and the outcome comes back as a flag with an error text. The first
 * two tests use real files in a temporary folder, since permissions and file content decide the
 * result. The last one puts a recorder in place of the real starter, so the resolved command can
 * be inspected without running it.
 */
#include "platform/shell/shell.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

TEST(Shell, ProgramNamesWithExeFindOurProgramsWithoutIt) {
  test_support::TempDir dir;
  test_support::WriteText(dir / "winVtQor", "#!/bin/sh\n");
  EXPECT_EQ(shell::ProgramFile(dir / "winVtQor.exe"), dir / "winVtQor");
  test_support::WriteText(dir / "Tool.exe", "");
  EXPECT_EQ(shell::ProgramFile(dir / "Tool.exe"), dir / "Tool.exe");
  // With neither form of the name on disk, the name comes back unchanged.
  EXPECT_EQ(shell::ProgramFile(dir / "Missing.exe"), dir / "Missing.exe");
}

TEST(Shell, StartsReportWhetherTheProgramRan) {
  test_support::TempDir dir;
  shell::StartResult missing = shell::StartProgram(dir / "BrixMapEdit.exe");
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.error.find("was not found"), std::string::npos);

  test_support::WriteText(dir / "plain", "not a program");
  ::chmod((dir / "plain").c_str(), 0644);
  EXPECT_FALSE(shell::StartProgram(dir / "plain").ok);

  // Executable, but no format the system can run: the failed exec is reported, not lost.
  test_support::WriteText(dir / "garbage", "\x7f\x01\x02garbage");
  ::chmod((dir / "garbage").c_str(), 0755);
  shell::StartResult garbage = shell::StartProgram(dir / "garbage");
  EXPECT_FALSE(garbage.ok);
  EXPECT_NE(garbage.error.find("Could not start"), std::string::npos);

  // A real program starts, detached, in the folder asked for.
  test_support::WriteText(dir / "ok.sh", "#!/bin/sh\nexit 0\n");
  ::chmod((dir / "ok.sh").c_str(), 0755);
  shell::StartResult ok = shell::StartProgram(dir / "ok.sh", dir.path());
  EXPECT_TRUE(ok.ok) << ok.error;
  // The script itself started a moment ago, so only the missing folder can cause this failure.
  EXPECT_FALSE(shell::StartProgram(dir / "ok.sh", dir / "no such folder").ok);
}

TEST(Shell, StartsGoThroughTheInstalledStarter) {
  struct Recorder : shell::Starter {
    shell::StartResult Start(const std::vector<std::string>& argv,
                             const fs::path& folder) override {
      calls.push_back(argv);
      folders.push_back(folder);
      return {true, {}};
    }
    std::vector<std::vector<std::string>> calls;
    std::vector<fs::path> folders;
  } recorder;
  test_support::TempDir dir;
  test_support::WriteText(dir / "TorvelinQor", "#!/bin/sh\n");
  ::chmod((dir / "TorvelinQor").c_str(), 0755);
  // The recorder lives on this test's stack, so the previous starter goes back before any ASSERT
  // can leave the test early.
  shell::Starter* previous = shell::SetStarter(&recorder);
  EXPECT_TRUE(shell::StartProgram(dir / "TorvelinQor.exe", dir.path()).ok);
  shell::SetStarter(previous);
  ASSERT_EQ(recorder.calls.size(), 1u);
  EXPECT_EQ(recorder.calls[0], std::vector<std::string>{(dir / "TorvelinQor").string()});
  EXPECT_EQ(recorder.folders[0], dir.path());
}

}  // namespace
