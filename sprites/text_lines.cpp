/*
 * Text helpers that work on a view of the input and return copies, so the results outlive the text
 * they were cut from. None of them keeps state or reports errors.
 */
#include "sprites/text_lines.hpp"

#include <climits>

namespace sprites {

// With maxChars 3, "abcdef\n" gives "abc", "def" and "\n": a line end that doesn't fit becomes a
// piece of its own. A limit of 0 gives no pieces.
std::vector<std::string> ReadTextPieces(std::string_view text, std::size_t maxChars) {
  std::vector<std::string> pieces;
  std::size_t pos = 0;
  while (pos < text.size() && maxChars > 0) {
    std::size_t end = pos;
    while (end < text.size() && end - pos < maxChars) {
      if (text[end++] == '\n') break;
    }
    pieces.emplace_back(text.substr(pos, end - pos));
    pos = end;
  }
  return pieces;
}

// Stops at the first thing that is not a number: "12, 5" reads 12 and returns 1, leaving the later
// values untouched.
int ScanInts(std::string_view text, int* values, int count) {
  std::size_t pos = 0;
  int read = 0;
  auto isBlank = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  };
  while (read < count) {
    while (pos < text.size() && isBlank(text[pos])) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) negative = text[pos++] == '-';
    if (pos >= text.size() || text[pos] < '0' || text[pos] > '9') break;
    long long value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      // Growth stops above INT_MAX, so the value stays far inside long long while the remaining
      // digits are still skipped.
      if (value <= INT_MAX) value = value * 10 + (text[pos] - '0');
      ++pos;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    values[read++] = static_cast<int>(value);
  }
  return read;
}

std::string TrimLineEnd(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r' || text[end - 1] == ' ' ||
                     text[end - 1] == '\t')) {
    --end;
  }
  return std::string(text.substr(0, end));
}

// A path ending in a separator gives an empty name.
std::string FileNameOf(std::string_view path) {
  std::size_t cut = path.find_last_of("\\/");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

}  // namespace sprites
