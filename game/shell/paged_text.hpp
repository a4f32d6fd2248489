// The paging of the text viewers (help and formation text): the page shown, the start of the
// next, the stack of earlier starts, and the BEGINNING, MORE and PREVIOUS buttons.
#pragma once

#include <cstdint>
#include <vector>

namespace paged_text {

inline constexpr int kBeginning = 700, kMore = 701, kPrevious = 702, kExit = 999;
inline constexpr int kMaxPageStack = 1000;

struct Pager {
  std::int32_t start = 0;
  std::int32_t next = 0;
  std::vector<std::int32_t> stack = std::vector<std::int32_t>(kMaxPageStack, 0);
  int depth = 1;

  void Reset();
  void More();
  void Previous();
};

extern const char* const kBeginningHelp;
extern const char* const kPreviousHelp;
extern const char* const kMoreHelp;

void Ink(int colour);
// Shows the page of the file in the box and keeps the start of the next.
void ShowPage(Pager& p, const char* path, int x0, int y0, int x1, int y1);
void AddPagingButton(int id, int x, int y, int frame, const char* label, const char* help);
// The viewer's screen: the background, the battle button sheet, the top-line text pane and the
// menu at 110, 330 (with the minimum button width when above 0). Leaves pane 5 current.
void OpenViewerScreen(const char* background, int minButtonWidth);
// True when a page follows the one shown.
bool HasMore(const Pager& p);
// Dispatch of the paging buttons; true when the id was one of them.
bool Page(Pager& p, int id);
void EndViewer();

}  // namespace paged_text
