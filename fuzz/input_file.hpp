// Helpers that shape a fuzz input for a reader. WriteInputFile puts it into the file the reader
// opens. The harness writes the file in place
// (open, truncate, write, close): a save's temporary file, rename and folder scan belong to the
// writer, are tested with it, and cost more per input than many of the loads.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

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

// `body` repeated to `total` bytes (byte i is body[i % size]; zeros for an empty body), in a
// buffer the caller keeps for the run: copies of the body, then copies of what is already there,
// each twice as long.
inline void RepeatInto(std::vector<std::uint8_t>& out, const std::uint8_t* body, std::size_t size,
                       std::size_t total) {
  out.resize(total);
  if (size == 0) {
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    return;
  }
  std::size_t filled = std::min(size, total);
  std::memcpy(out.data(), body, filled);
  while (filled < total) {
    const std::size_t n = std::min(filled, total - filled);
    std::memcpy(out.data() + filled, out.data(), n);
    filled += n;
  }
}
