#include "game/data/text_files.hpp"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/files/files.hpp"

bool CreateEmptyFile(std::string_view path) {
  const std::filesystem::path resolved = files::Resolve(path);
  // A file that is already empty is left alone: the game empties its logs at every start, and a
  // write that is flushed to the disk each time only slows the start.
  std::error_code ec;
  if (std::filesystem::is_regular_file(resolved, ec) &&
      std::filesystem::file_size(resolved, ec) == 0 && !ec) {
    return true;
  }
  return files::WriteFileAtomic(resolved, std::string_view{}).ok;
}

void AppendTextToFile(std::string_view path, const char* format, ...) {
  char text[120];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  // A log line is appended in place: the file is a running record, not a save that a failed
  // write could destroy.
  std::FILE* file = std::fopen(files::Resolve(path).c_str(), "ab");
  if (file == nullptr) return;
  std::fwrite(text, 1, std::strlen(text), file);
  std::fclose(file);
}

std::vector<std::string> ReadLinePieces(std::string_view path, std::size_t pieceLength,
                                        std::size_t maxPieces) {
  if (pieceLength == 0) return {};
  files::ReadResult read = files::ReadWholeFile(files::Resolve(path), 1u << 20);
  if (!read.ok()) return {};
  return SplitLinePieces(
      std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()),
      pieceLength, maxPieces);
}

std::vector<std::string> SplitLinePieces(std::string_view text, std::size_t pieceLength,
                                         std::size_t maxPieces) {
  std::vector<std::string> pieces;
  if (pieceLength == 0) return pieces;
  std::string piece;
  for (char byte : text) {
    if (pieces.size() >= maxPieces) break;
    piece.push_back(byte);
    if (byte == '\n' || piece.size() == pieceLength) {
      pieces.push_back(piece);
      piece.clear();
    }
  }
  if (!piece.empty() && pieces.size() < maxPieces) pieces.push_back(piece);
  return pieces;
}
