/*
 * Takes CSV text apart in two steps: Lines cuts it at line ends, then Cells splits one line with a
 * small quoted or unquoted state. Lines knows nothing of quotes, so a line end inside a quoted
 * cell would still split it.
 */
#include "tests/oob/csv_text.hpp"

namespace csv_text {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      // A doubled quote is tested before a single one; otherwise its first half would close the
      // cell.
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        cell.push_back('"');
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cell.push_back(c);
      }
    } else if (c == '"' && cell.empty()) {
      // A quote opens a quoted cell just at the cell's start; later in a bare cell it is an
      // ordinary character.
      quoted = true;
    } else if (c == ',') {
      cells.push_back(cell);
      cell.clear();
    } else {
      cell.push_back(c);
    }
  }
  // A trailing comma adds no empty cell: "a,b," gives two cells.
  if (!cell.empty()) cells.push_back(cell);
  return cells;
}

}  // namespace csv_text
