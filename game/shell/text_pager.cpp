#include "game/shell/text_pager.hpp"

#include <string>

#include "game/data/memory_pool.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"

std::int32_t ShowTextFilePage(std::string_view path, int x0, int y0, int x1, int y1, int present,
                              std::int32_t start) {
  std::int32_t length = 0;
  void* block = LoadWholeFile(path, nullptr, 0, &length);
  if (block == nullptr) return -1;
  const auto* text = static_cast<const char*>(block);
  const int previousPane = gCurPane;
  DefinePane(kPanePicture, x0, y0, x1 + 1, y1 + 1);
  gCurPane = kPanePicture;
  const int width = x1 - x0 + 1;
  const int lineHeight = FontLineHeightOf(gCurFont);
  std::int32_t offset = start < 0 ? 0 : start;
  int top = 0;
  while (offset < length && top + lineHeight < y1 - y0) {
    std::string line;
    std::int32_t wordStart = -1;  // file offset of the word begun after the last blank
    std::size_t wordLineAt = 0;   // where that word begins in the line
    bool pendingBlank = false;
    bool ended = false;
    while (offset < length && line.size() < 3000) {
      const char c = text[offset];
      if (c == '*') {
        ++offset;
        ended = true;
        break;
      }
      std::string add;
      if (c == '_') {
        add = " ";
      } else if (c == '.' && offset > 0 && text[offset - 1] == '.') {
        add = " ";
      } else if (static_cast<unsigned char>(c) > ' ') {
        add = std::string(1, c);
      } else {
        if (!line.empty()) pendingBlank = true;
        ++offset;
        continue;
      }
      std::string candidate = line;
      std::size_t candidateWordAt = wordLineAt;
      std::int32_t candidateWordStart = wordStart;
      if (pendingBlank) {
        candidate += ' ';
        candidateWordStart = offset;
        candidateWordAt = candidate.size();
      }
      candidate += add;
      if (MeasureText(candidate.c_str()) >= width) {
        // The line is full. A word that would begin here goes whole to the next line; otherwise
        // the line is cut before the word begun after a blank, if there is one.
        if (pendingBlank) {
          // The line stays as it is and the next one starts at this word.
        } else if (wordStart >= 0) {
          line.resize(wordLineAt > 0 ? wordLineAt - 1 : 0);
          offset = wordStart;
        }
        ended = true;
        break;
      }
      line = candidate;
      wordLineAt = candidateWordAt;
      wordStart = candidateWordStart;
      pendingBlank = false;
      ++offset;
    }
    (void)ended;
    PrintCentred(0, top, width, top + lineHeight, "%s", line.c_str());
    top += lineHeight + 1;
  }
  if (offset >= length) offset = kTextPagerEnd;
  if (present != 0) PresentScreen();
  gCurPane = previousPane;
  PoolFree(block);
  return offset;
}
