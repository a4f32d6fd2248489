/*
 * Turns a request for a program, document, folder or address into an argument list and hands it to
 * Run, which uses the installed Starter or else SpawnDetached. Programs, documents and folders are
 * checked on disk first, so a missing one comes back as a readable error without a fork.
 * SpawnDetached forks twice and learns over a pipe whether the exec worked. The only state kept
 * between calls is the g_starter pointer.
 */
#include "platform/shell/shell.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace shell {
namespace fs = std::filesystem;

namespace {

// Not owned here: an installed starter must stay alive until SetStarter replaces it.
Starter* g_starter = nullptr;

StartResult Run(const std::vector<std::string>& argv, const fs::path& working_folder) {
  if (g_starter != nullptr) return g_starter->Start(argv, working_folder);
  return SpawnDetached(argv, working_folder);
}

// Finds a program on PATH, as the shell would.
fs::path FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  // The `<=` lets an empty last entry be tried too. With "/usr/bin:/bin" (13 characters) start
  // goes 0, 9, 14, and 14 ends the loop.
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    fs::path candidate = fs::path(dirs.substr(start, end - start)) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

StartResult OpenWithDesktop(const std::string& target) {
  fs::path opener = FindOnPath("xdg-open");
  if (opener.empty()) {
    return {false, "No desktop handler (xdg-open) is installed to open " + target};
  }
  // Success means that the opener was started, not that it could open the target.
  return Run({opener.string(), target}, {});
}

}  // namespace

Starter* SetStarter(Starter* starter) {
  Starter* previous = g_starter;
  g_starter = starter;
  return previous;
}

fs::path ProgramFile(const fs::path& program) {
  std::error_code ec;
  if (fs::exists(program, ec)) return program;
  std::string ext = program.extension().string();
  // Only this copy is lowered, so "Tool.EXE" matches and becomes "Tool". The inner cast keeps
  // negative char values out of tolower, where they are undefined.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".exe") {
    fs::path bare = program;
    bare.replace_extension();
    if (fs::exists(bare, ec)) return bare;
  }
  return program;
}

StartResult StartProgram(const fs::path& program, const fs::path& working_folder) {
  fs::path file = ProgramFile(program);
  struct stat st {};
  // A folder can pass the X_OK test below, so anything but a regular file is turned away here.
  // stat follows links, so a link to a program is accepted.
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    return {false, "The program " + program.string() + " was not found."};
  }
  if (::access(file.c_str(), X_OK) != 0) {
    return {false, "The program " + file.string() + " cannot be run: " + std::strerror(errno)};
  }
  return Run({file.string()}, working_folder);
}

StartResult OpenDocument(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return {false, "The document " + path.string() + " was not found."};
  return OpenWithDesktop(path.string());
}

StartResult OpenFolder(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_directory(path, ec))
    return {false, "The folder " + path.string() + " was not found."};
  return OpenWithDesktop(path.string());
}

StartResult OpenUrl(std::string_view url) {
  return OpenWithDesktop(std::string(url));
}

StartResult SpawnDetached(const std::vector<std::string>& argv, const fs::path& working_folder) {
  if (argv.empty()) return {false, "Nothing to start."};
  // Everything the children need is prepared before fork: after it only async-signal-safe calls.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::string folder = working_folder.string();

  int report[2];
  // Close-on-exec makes the pipe the signal: a successful exec closes the last write end and the
  // parent reads zero bytes, while a failed chdir, exec or second fork sends its errno.
  if (::pipe2(report, O_CLOEXEC) != 0) return {false, std::string("pipe: ") + std::strerror(errno)};
  pid_t child = ::fork();
  if (child < 0) {
    int err = errno;
    ::close(report[0]);
    ::close(report[1]);
    return {false, std::string("fork: ") + std::strerror(err)};
  }
  if (child == 0) {
    // The middle process starts the program and leaves at once, so the program is adopted by
    // init and never becomes our zombie.
    ::close(report[0]);
    ::setsid();
    pid_t grandchild = ::fork();
    if (grandchild == 0) {
      int err = 0;
      if (!folder.empty() && ::chdir(folder.c_str()) != 0) {
        err = errno;
      } else {
        ::execv(args[0], args.data());
        err = errno;
      }
      ssize_t n = ::write(report[1], &err, sizeof err);
      (void)n;
      ::_exit(127);
    }
    if (grandchild < 0) {
      int err = errno;
      ssize_t n = ::write(report[1], &err, sizeof err);
      (void)n;
    }
    ::_exit(0);
  }
  ::close(report[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // The read ends without data only once every write end is closed, which is why the parent closed
  // its own above.
  int err = 0;
  ssize_t got;
  do {
    got = ::read(report[0], &err, sizeof err);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  if (got == static_cast<ssize_t>(sizeof err)) {
    return {false, "Could not start " + argv[0] + ": " + std::strerror(err)};
  }
  return {true, {}};
}

}  // namespace shell
