#include "platform/files/files.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

namespace files {
namespace fs = std::filesystem;

namespace {

std::optional<fs::path>& RootStorage() {
  static std::optional<fs::path> root;
  return root;
}

char FoldAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Splits a name on both separators, dropping empty and "." components.
std::vector<std::string> SplitName(std::string_view name) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : name) {
    if (c == '\\' || c == '/') {
      if (!current.empty() && current != ".") parts.push_back(current);
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  if (!current.empty() && current != ".") parts.push_back(current);
  return parts;
}

// Finds the entry of `dir` whose name equals `component` without regard to case. When several
// match, the first in byte order wins, so the choice does not depend on the directory order.
// Calls `visit` with the name of each entry of `dir` (none when it cannot be listed).
template <typename Visit>
void ForEachEntryName(const fs::path& dir, Visit&& visit) {
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) return;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    visit(it->path().filename().string());
  }
}

std::optional<std::string> FindNoCase(const fs::path& dir, const std::string& component) {
  std::optional<std::string> best;
  ForEachEntryName(dir, [&](std::string entry) {
    if (NamesEqualNoCase(entry, component) && (!best || entry < *best)) best = std::move(entry);
  });
  return best;
}

std::string ErrnoText(const char* what, const fs::path& path, int err) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}

// The temporary file of a write of `stem` is "." + stem + "." + decimal process id + "." + hex
// salt. Returns the process id when `name` has that form, else -1.
long TemporaryWriterOf(std::string_view name, std::string_view stem) {
  if (name.size() < stem.size() + 2 || name[0] != '.' || name.substr(1, stem.size()) != stem ||
      name[stem.size() + 1] != '.') {
    return -1;
  }
  std::string_view rest = name.substr(stem.size() + 2);
  const std::size_t dot = rest.find('.');
  if (dot == 0 || dot == std::string_view::npos || dot > 9 || dot + 1 == rest.size()) return -1;
  const std::string_view pid = rest.substr(0, dot);
  const std::string_view salt = rest.substr(dot + 1);
  if (!std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
      salt.size() > 16 || !std::all_of(salt.begin(), salt.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
      })) {
    return -1;
  }
  return std::stol(std::string(pid));
}

// Removes the temporary files that earlier writes of the same target left behind when their
// process was killed: those of a process that no longer runs, and any older than an hour (the
// process id may have been given to another program since). Another process's write in progress
// keeps its file.
void RemoveStaleTemporaries(const fs::path& dir, std::string_view stem) {
  constexpr auto kStaleAge = std::chrono::hours(1);
  const auto now = fs::file_time_type::clock::now();
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) return;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const std::string name = it->path().filename().string();
    const long pid = TemporaryWriterOf(name, stem);
    if (pid < 0 || !it->is_regular_file(ec)) continue;
    const bool gone = pid == 0 || pid > std::numeric_limits<pid_t>::max() ||
                      (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
    const fs::file_time_type changed = it->last_write_time(ec);
    const bool old = !ec && now - changed > kStaleAge;
    if (gone || old) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

}  // namespace

const fs::path& GameRoot() {
  auto& root = RootStorage();
  if (!root) {
    std::error_code ec;
    root = fs::current_path(ec);
    if (ec) root = fs::path(".");
  }
  return *root;
}

void SetGameRoot(const fs::path& root) {
  RootStorage() = root;
}

bool NamesEqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

fs::path ResolveIn(const fs::path& base, std::string_view name) {
  fs::path result = (!name.empty() && name.front() == '/') ? fs::path("/") : base;
  bool searching = true;  // once a component is missing, the rest keep their spelling
  for (const std::string& component : SplitName(name)) {
    if (searching && component != "..") {
      std::error_code ec;
      if (!fs::exists(result / component, ec)) {
        if (auto found = FindNoCase(result, component)) {
          result /= *found;
          continue;
        }
        searching = false;
      }
    }
    result /= component;
  }
  return result;
}

fs::path Resolve(std::string_view name) {
  return ResolveIn(GameRoot(), name);
}

FolderListing::FolderListing(const fs::path& folder) : folder_(folder) {
  ForEachEntryName(folder, [&](std::string entry) { entries_.push_back(std::move(entry)); });
  std::sort(entries_.begin(), entries_.end());
}

fs::path FolderListing::Resolve(std::string_view entry) const {
  if (std::binary_search(entries_.begin(), entries_.end(), entry, std::less<>())) {
    return folder_ / entry;
  }
  for (const std::string& e : entries_) {
    if (NamesEqualNoCase(e, entry)) return folder_ / e;
  }
  return folder_ / entry;
}

bool FileExists(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

ReadResult ReadWholeFile(const fs::path& path, std::size_t max_bytes) {
  ReadResult result;
  // O_NONBLOCK: opening a FIFO or device put where a data file should be must not hang; anything
  // that is not a regular file is refused below.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    int err = errno;
    result.status = (err == ENOENT || err == ENOTDIR) ? ReadStatus::kMissing : ReadStatus::kError;
    result.error = ErrnoText("cannot open", path, err);
    return result;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    result.status = ReadStatus::kError;
    result.error = "not a regular file: " + path.string();
    ::close(fd);
    return result;
  }
  if (static_cast<std::uint64_t>(st.st_size) > max_bytes) {
    result.status = ReadStatus::kTooLarge;
    result.error = path.string() + " is too large (" + std::to_string(st.st_size) +
                   " bytes, at most " + std::to_string(max_bytes) + ")";
    ::close(fd);
    return result;
  }
  // Read up to one byte past the limit, so a file that grew after fstat is still caught.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t got = 0;
  while (got < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      result.status = ReadStatus::kError;
      result.error = ErrnoText("cannot read", path, errno);
      ::close(fd);
      return result;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
    if (got == bytes.size() && got <= max_bytes) bytes.resize(std::min(max_bytes + 1, got * 2));
  }
  ::close(fd);
  if (got > max_bytes) {
    result.status = ReadStatus::kTooLarge;
    result.error =
        path.string() + " is too large (at most " + std::to_string(max_bytes) + " bytes)";
    return result;
  }
  bytes.resize(got);
  result.bytes = std::move(bytes);
  result.status = ReadStatus::kOk;
  return result;
}

WriteResult WriteFileAtomic(const fs::path& path, const void* data, std::size_t size) {
  WriteResult result;
  fs::path dir = path.parent_path();
  if (dir.empty()) dir = ".";

  // Keep the mode of the file being replaced. A new file is created with 0666 and the kernel
  // applies the umask (reading the umask would mean changing it, which races other threads).
  struct stat old {};
  const bool replacing = ::stat(path.c_str(), &old) == 0;
  const mode_t create_mode = replacing ? static_cast<mode_t>(0600) : static_cast<mode_t>(0666);

  // The temporary name is the target's name cut short enough that the prefix and suffix still fit
  // in a file-name component.
  std::string stem = path.filename().string().substr(0, 200);
  RemoveStaleTemporaries(dir, stem);
  static std::atomic<unsigned> counter{0};
  std::string temp_name;
  int fd = -1;
  int err = 0;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    unsigned long long salt = static_cast<unsigned long long>(
                                  std::chrono::steady_clock::now().time_since_epoch().count()) ^
                              (static_cast<unsigned long long>(counter.fetch_add(1)) << 40);
    char suffix[40];
    std::snprintf(suffix, sizeof suffix, ".%d.%llx", static_cast<int>(::getpid()), salt);
    temp_name = (dir / ("." + stem + suffix)).string();
    fd = ::open(temp_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, create_mode);
    err = errno;
    if (fd < 0 && err != EEXIST) break;
  }
  if (fd < 0) {
    result.error = ErrnoText("cannot create a file in", dir, err);
    return result;
  }
  auto fail = [&](const char* what, int error_number) {
    ::close(fd);
    ::unlink(temp_name.c_str());
    result.error = ErrnoText(what, path, error_number);
    return result;
  };
  if (replacing && ::fchmod(fd, old.st_mode & 07777) != 0) {
    return fail("cannot set the mode of", errno);
  }

  const auto* bytes = static_cast<const std::uint8_t*>(data);
  std::size_t written = 0;
  while (written < size) {
    ssize_t n = ::write(fd, bytes + written, size - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("cannot write", errno);
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) return fail("cannot flush", errno);
  if (::close(fd) != 0) {
    err = errno;
    ::unlink(temp_name.c_str());
    result.error = ErrnoText("cannot close", path, err);
    return result;
  }
  if (::rename(temp_name.c_str(), path.c_str()) != 0) {
    err = errno;
    ::unlink(temp_name.c_str());
    result.error = ErrnoText("cannot replace", path, err);
    return result;
  }
  // Make the rename itself durable; a failure here no longer endangers either file.
  int dir_fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd >= 0) {
    ::fsync(dir_fd);
    ::close(dir_fd);
  }
  result.ok = true;
  return result;
}

}  // namespace files
