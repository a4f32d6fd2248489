// Small helpers for the editor's text files, which are read line by line into fixed buffers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sprites {

// Splits text the way a line reader with a buffer of `maxChars` + 1 characters returns it: each
// piece holds at most `maxChars` characters and ends after its line end when that fits, so a
// longer line comes back in several pieces.
std::vector<std::string> ReadTextPieces(std::string_view text, std::size_t maxChars);

// Reads up to `count` decimal integers the way "%d %d ..." scans them: blanks skipped, an
// optional sign, digits. Returns how many were read; values past the int range are clamped.
int ScanInts(std::string_view text, int* values, int count);

// The text without its line end and trailing blanks.
std::string TrimLineEnd(std::string_view text);

// The part of a path after its last "\" or "/".
std::string FileNameOf(std::string_view path);

}  // namespace sprites
