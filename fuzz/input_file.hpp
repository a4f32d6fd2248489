// Puts a fuzz input into the file a reader under test opens. The harness writes the file in place
// (open, truncate, write, close): a save's temporary file, rename and folder scan belong to the
// writer, are tested with it, and cost more per input than many of the loads.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>

// True when the file holds exactly the input.
inline bool WriteInputFile(const std::filesystem::path& path, const std::uint8_t* data,
                           std::size_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < size) {
    const ::ssize_t n = ::write(fd, data + done, size - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return ::close(fd) == 0 && done == size;
}
