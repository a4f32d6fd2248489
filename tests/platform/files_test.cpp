#include "platform/files/files.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>

#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::ReadText;
using test_support::TempDir;
using test_support::WriteText;

// Every entry of a folder, so a test can see that nothing was left behind.
std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

mode_t ModeOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

TEST(FilesResolve, MatchesEveryComponentWithoutRegardToCase) {
  TempDir root;
  fs::create_directories(root / "Game Data" / "OObs");
  WriteText(root.path() / "Game Data" / "OObs" / "obat007.obf", "x");
  const fs::path expected = root.path() / "Game Data" / "OObs" / "obat007.obf";
  EXPECT_EQ(files::ResolveIn(root.path(), "\\game data\\oobs\\obat007.obf"), expected);
  EXPECT_EQ(files::ResolveIn(root.path(), "GAME DATA\\OOBS\\OBAT007.OBF"), expected);
  EXPECT_EQ(files::ResolveIn(root.path(), "game data/oobs/OBAT007.obf"), expected);
  EXPECT_EQ(files::ResolveIn(root.path(), "\\\\game data\\.\\oobs\\\\obat007.obf"), expected);
  EXPECT_TRUE(files::FileExists(files::ResolveIn(root.path(), "\\game data\\oobs\\obat007.obf")));
}

TEST(FilesResolve, ExactSpellingWinsAndTheChoiceAmongCaseVariantsIsStable) {
  TempDir root;
  fs::create_directories(root / "data");
  WriteText(root / "data" / "File.txt", "a");
  WriteText(root / "data" / "FILE.TXT", "b");
  EXPECT_EQ(files::ResolveIn(root.path(), "data\\File.txt"), root / "data" / "File.txt");
  EXPECT_EQ(files::ResolveIn(root.path(), "data\\FILE.TXT"), root / "data" / "FILE.TXT");
  // Neither spelt as asked: the first in byte order, whatever the directory order is.
  EXPECT_EQ(files::ResolveIn(root.path(), "data\\file.txt"), root / "data" / "FILE.TXT");
}

TEST(FilesResolve, MissingComponentsKeepTheGivenSpelling) {
  TempDir root;
  fs::create_directories(root / "Game Data");
  EXPECT_EQ(files::ResolveIn(root.path(), "\\game data\\Saved Games\\New.SAV"),
            root.path() / "Game Data" / "Saved Games" / "New.SAV");
  // Once one component is missing, later ones are not searched for.
  fs::create_directories(root / "Other" / "sub");
  EXPECT_EQ(files::ResolveIn(root.path(), "nothere\\SUB"), root.path() / "nothere" / "SUB");
}

TEST(FilesResolve, AbsoluteNamesStartAtTheRootOfTheHost) {
  TempDir root;
  fs::create_directories(root / "Pics");
  WriteText(root / "Pics" / "A.jpg", "x");
  const std::string absolute = (root.path() / "pics" / "a.JPG").string();
  EXPECT_EQ(files::ResolveIn("/somewhere/else", absolute), root.path() / "Pics" / "A.jpg");
}

TEST(FilesResolve, ResolveUsesTheGameRoot) {
  TempDir root;
  fs::create_directories(root / "Game Data");
  const fs::path saved = files::GameRoot();
  files::SetGameRoot(root.path());
  EXPECT_EQ(files::Resolve("\\GAME DATA\\BRIXGAME.INI"),
            root.path() / "Game Data" / "BRIXGAME.INI");
  files::SetGameRoot(saved);
}

TEST(FilesResolve, AFolderListedOnceFindsWhatEachLookupWouldFind) {
  TempDir root;
  fs::create_directories(root / "names");
  for (const char* name : {"ldr00.dat", "LDR01.DAT", "Ldr02.dat", "LDR02.DAT", "rnk03.DAT"}) {
    WriteText(root / "names" / name, "x");
  }
  const files::FolderListing listing(root / "names");
  // Exact, other case, several case variants (exact or the first in byte order), missing.
  for (const char* name : {"ldr00.dat", "ldr01.dat", "Ldr02.dat", "ldr02.dat", "RNK03.dat",
                           "ldr99.dat", "LDR99.DAT"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(listing.Resolve(name), files::ResolveIn(root / "names", name));
  }
  EXPECT_EQ(listing.Resolve("ldr02.dat"), root / "names" / "LDR02.DAT");
  EXPECT_EQ(listing.Resolve("ldr99.dat"), root / "names" / "ldr99.dat");
  // A folder that is missing gives every name as spelt.
  const files::FolderListing none(root / "nothere");
  EXPECT_EQ(none.Resolve("Ldr00.dat"), root / "nothere" / "Ldr00.dat");
}

TEST(FilesNames, CompareIgnoringAsciiCaseOnly) {
  EXPECT_TRUE(files::NamesEqualNoCase("Brixgame.ini", "BRIXGAME.INI"));
  EXPECT_FALSE(files::NamesEqualNoCase("Brixgame.ini", "Brixgame.in"));
  EXPECT_FALSE(files::NamesEqualNoCase("a[", "A{"));  // '[' and '{' are not case pairs
}

TEST(FilesRead, MissingTooLargeExactLimitAndNotAFile) {
  TempDir dir;
  files::ReadResult missing = files::ReadWholeFile(dir / "none.bin", 100);
  EXPECT_EQ(missing.status, files::ReadStatus::kMissing);
  EXPECT_FALSE(missing.error.empty());
  EXPECT_EQ(files::ReadWholeFile(dir / "none" / "deeper.bin", 100).status,
            files::ReadStatus::kMissing);

  WriteText(dir / "ten.bin", "0123456789");
  files::ReadResult exact = files::ReadWholeFile(dir / "ten.bin", 10);
  ASSERT_TRUE(exact.ok()) << exact.error;
  EXPECT_EQ(std::string(exact.bytes.begin(), exact.bytes.end()), "0123456789");

  files::ReadResult too_large = files::ReadWholeFile(dir / "ten.bin", 9);
  EXPECT_EQ(too_large.status, files::ReadStatus::kTooLarge);
  EXPECT_TRUE(too_large.bytes.empty());

  WriteText(dir / "empty.bin", "");
  files::ReadResult empty = files::ReadWholeFile(dir / "empty.bin", 0);
  EXPECT_TRUE(empty.ok());
  EXPECT_TRUE(empty.bytes.empty());

  EXPECT_EQ(files::ReadWholeFile(dir.path(), 100).status, files::ReadStatus::kError);
}

TEST(FilesRead, FifoIsRefusedWithoutWaitingForAWriter) {
  TempDir dir;
  const fs::path fifo = dir / "pipe.ini";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // An open that waits for a writer would hang the reader; the read must come back at once.
  auto read = std::async(std::launch::async, [&] { return files::ReadWholeFile(fifo, 100); });
  if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    ADD_FAILURE() << "ReadWholeFile waits on a FIFO";
    int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);  // lets the blocked open go on
    if (writer >= 0) ::close(writer);
  }
  EXPECT_EQ(read.get().status, files::ReadStatus::kError);
}

TEST(FilesWrite, ReplacesTheFileAndLeavesNoTemporaryFile) {
  TempDir dir;
  const fs::path path = dir / "save.dat";
  ASSERT_TRUE(files::WriteFileAtomic(path, std::string_view("first")).ok);
  EXPECT_EQ(ReadText(path), "first");
  std::vector<std::uint8_t> bytes = {'s', 0, 'c'};
  files::WriteResult second = files::WriteFileAtomic(path, bytes);
  ASSERT_TRUE(second.ok) << second.error;
  EXPECT_EQ(test_support::ReadBytes(path), bytes);
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"save.dat"});
}

TEST(FilesWrite, FailureKeepsTheOldFileAndLeavesNoTemporaryFile) {
  TempDir dir;
  // The target is a folder with something in it: the rename over it fails after the temporary
  // file was written in full, which is the last point where a write can go wrong.
  fs::create_directories(dir / "target" / "inside");
  files::WriteResult result = files::WriteFileAtomic(dir / "target", std::string_view("data"));
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.empty());
  EXPECT_TRUE(fs::is_directory(dir / "target" / "inside"));
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"target"});

  // A parent that is a regular file: nothing can be created (also when running as root).
  WriteText(dir / "plain", "old");
  EXPECT_FALSE(files::WriteFileAtomic(dir / "plain" / "x.ini", std::string_view("new")).ok);
  EXPECT_EQ(ReadText(dir / "plain"), "old");
}

TEST(FilesWrite, KeepsTheModeOfTheReplacedFileAndUsesTheUmaskForNewOnes) {
  TempDir dir;
  const fs::path path = dir / "mode.ini";
  WriteText(path, "old");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(files::WriteFileAtomic(path, std::string_view("new")).ok);
  EXPECT_EQ(ModeOf(path), 0640u);
  ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
  ASSERT_TRUE(files::WriteFileAtomic(path, std::string_view("newer")).ok);
  EXPECT_EQ(ModeOf(path), 0604u);
  EXPECT_EQ(ReadText(path), "newer");

  const mode_t saved = ::umask(027);
  const bool ok = files::WriteFileAtomic(dir / "fresh.ini", std::string_view("x")).ok;
  ::umask(saved);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ModeOf(dir / "fresh.ini"), 0640u);
}

TEST(FilesWrite, LongNamesStillGetATemporaryFile) {
  TempDir dir;
  const std::string name(250, 'n');
  files::WriteResult result = files::WriteFileAtomic(dir / name, std::string_view("x"));
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(ReadText(dir / name), "x");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{name});
}

// A process id that no longer runs: a child that has exited and been reaped.
pid_t DeadProcessId() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  EXPECT_GT(child, 0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

TEST(FilesWrite, RemovesTheStaleTemporaryFilesOfTheSameTargetOnly) {
  TempDir dir;
  const std::string dead = std::to_string(DeadProcessId());
  const std::string alive = std::to_string(::getppid());
  // Left by killed writes of "save.dat": removed.
  const std::vector<std::string> stale = {
      ".save.dat." + dead + ".1a2b3c", ".save.dat." + dead + ".0", ".save.dat." + alive + ".ff00"};
  for (const std::string& name : stale) WriteText(dir / name, "partial");
  // The last one's writer still runs, but it was left an hour and more ago.
  fs::last_write_time(dir / stale[2], fs::file_time_type::clock::now() - std::chrono::hours(2));
  // Kept: a write of the same target in progress in a running process, other targets' temporary
  // files, and names that only look alike.
  const std::vector<std::string> kept = {".save.dat." + alive + ".abc",
                                         ".other.dat." + dead + ".abc",
                                         ".save.dat",
                                         ".save.dat.txt",
                                         ".save.dat." + dead + ".xyz",
                                         ".save.dat." + dead + ".",
                                         ".save.dat.x" + dead + ".abc",
                                         ".save.dat.5." + dead + ".abc",
                                         "save.dat." + dead + ".abc",
                                         ".Save.dat." + dead + ".abc"};
  for (const std::string& name : kept) WriteText(dir / name, "keep");
  fs::create_directory(dir / (".save.dat." + dead + ".dd"));  // not a file

  ASSERT_TRUE(files::WriteFileAtomic(dir / "save.dat", std::string_view("saved")).ok);
  std::vector<std::string> expected = kept;
  expected.push_back("save.dat");
  expected.push_back(".save.dat." + dead + ".dd");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(dir.path()), expected);
  EXPECT_EQ(ReadText(dir / "save.dat"), "saved");
}

}  // namespace
