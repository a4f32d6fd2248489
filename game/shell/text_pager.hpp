// Text files shown a page at a time in a box: word-wrapped to the box in the current font, each
// line centred.
#pragma once

#include <cstdint>
#include <string_view>

inline constexpr std::int32_t kTextPagerEnd = 999999;

// Shows the file from byte `start` in the box x0, y0 to x1, y1 (pane 6 is defined on it and made
// current while drawing). Returns the offset of the next page, kTextPagerEnd when the file ended,
// or -1 when it cannot be read. Markup: "*" ends a line, "_" is a blank, ".." gives ". ".
std::int32_t ShowTextFilePage(std::string_view path, int x0, int y0, int x1, int y1, int present,
                              std::int32_t start);

// The paged viewer of an OOB formation's text file ("game data/text/ft%-.3d%-.3d.txt").
void ShowFormationText(int nation, int formation);
