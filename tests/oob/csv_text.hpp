// Reading the CSV files the OOB library writes, independently of the library's own reader.
#pragma once

#include <string>
#include <vector>

namespace csv_text {

// Lines of a text split at "\r\n"; a last line without a line end is kept as it is.
std::vector<std::string> Lines(const std::string& text);

// Cells of one line: a comma ends a cell; quoted cells may hold commas and "" for a quote. A line
// that does not end in a comma has its remainder as a last cell.
std::vector<std::string> Cells(const std::string& line);

}  // namespace csv_text
