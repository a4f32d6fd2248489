// The help viewer with its six topics, and the paging the text viewers share.
#include "game/shell/help_screens.hpp"

#include <cstdio>
#include <vector>

#include "game/data/button_help.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/text_output.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/paged_text.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/text_pager.hpp"
#include "platform/clock/clock.hpp"
#include "platform/sal/sal.hpp"

using namespace paged_text;

namespace {

// One topic of the viewer: its heading with the x position it is printed at, and the label and
// hover text of the button that opens it.
struct HelpTopic {
  const char* title;
  int titleX;
  const char* label;
  const char* help;
};

// The index is the topic number: it names the text file and, with 100 added, is the id of the
// topic's button.
constexpr HelpTopic kTopics[6] = {
    {"VtQor HELP", 477, "MAIN HELP", "Goto the main VtQor help item"},
    {"PBEM HELP", 477, "PBEM HELP", "Read help on PBEM procedures"},
    {"GAME HELP", 477, "GAME HELP", "Read help on game play procedures"},
    {"DEPLOYMENT HELP", 450, "DEPLOY HELP", "Read help on deployment"},
    {"EDITOR HELP", 472, "EDITOR HELP", "Read help on scenario editor"},
    {"MAP GENERATOR HELP", 436, "MAPGEN HELP", "Read help on The Random Map generator"},
};
// The order of the topic buttons down the right-hand column.
constexpr int kTopicOrder[6] = {100, 102, 103, 104, 101, 105};

// Rebuilds the whole screen for one page. The text comes before the paging buttons, since ShowPage
// sets the p.next that decides whether MORE appears; BEGINNING and PREVIOUS are left out on the
// first page.
void DrawHelp(int topic, Pager& p) {
  std::int32_t cx = 0, cy = 0;
  GetCentringOffsets(&cx, &cy);
  OpenViewerScreen("BIGLCD5.Shp", 0);
  SetFont(gFontV1);
  Ink(14);
  PrintAt(kTopics[topic].titleX, 45, "%s", kTopics[topic].title);
  SetFont(gFontV9);
  Ink(10);
  char path[64];
  std::snprintf(path, sizeof path, "game data/text/help%.3d.txt", topic);
  ShowPage(p, path, cx + 40, cy + 40, cx + 430, cy + 420);
  gCurPane = kPaneScreen;
  SetFont(gFontV1);
  if (p.start > 0) {
    AddPagingButton(kBeginning, 55, 420, 253, "BEGINNING", kBeginningHelp);
    AddPagingButton(kPrevious, 185, 420, 253, "PREVIOUS", kPreviousHelp);
  }
  if (HasMore(p)) AddPagingButton(kMore, 315, 420, 253, "MORE", kMoreHelp);
  for (int k = 0; k < 6; ++k) {
    // Ids turn back into topics by taking off 100: the fifth button, at y 75 + 160 = 235, has id
    // 101 and so shows topic 1.
    const HelpTopic& t = kTopics[kTopicOrder[k] - 100];
    AddPagingButton(kTopicOrder[k], 450, 75 + 40 * k, 8, t.label, t.help);
  }
  AddPagingButton(kExit, 450, 420, 8, "EXIT", "Exit the help screen");
  UpdateScreenWith(kPaneScreen);
}

}  // namespace

// A topic outside 0..5 opens topic 0. The panes are laid out once here, while DrawHelp only asks
// for the offsets on each redraw.
void ShowHelp(int topic) {
  if (topic < 0 || topic > 5) topic = 0;
  const TextStateKeeper keep;
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);
  ClearMenuList();
  ClearMouseClicks();
  ClearButtonHelp();
  Pager p;
  bool redraw = true;
  for (;;) {
    sal::SalPumpStep();
    sal::SalIdle(5);
    if (redraw) {
      DrawHelp(topic, p);
      redraw = false;
    }
    SetFont(gStdFont);
    const int id = PollMenuInput(1);
    UpdateHoverHelp(0, 0);
    if (id == kExit || !sal::SalIsUp()) break;
    if (id >= 100 && id <= 105) {
      topic = id - 100;
      // A position in the old topic's text means nothing in the new file, so reading starts at its
      // beginning.
      p.start = 0;
      redraw = true;
    } else if (Page(p, id)) {
      redraw = true;
    }
    PresentScreen();
  }
  EndViewer();
}

namespace paged_text {

const char* const kBeginningHelp = "Show text from the start";
const char* const kPreviousHelp = "Go back to the last page of text";
const char* const kMoreHelp = "Show more text";

void Pager::Reset() {
  start = 0;
  depth = 0;
}

// Remembers where the current page starts, then moves to the next one. With pages starting at 0,
// 900 and 1700, two calls leave 0 and 900 on the stack, depth 2 and start 1700; Previous then
// drops to depth 1 and reads back 900.
void Pager::More() {
  // A full stack keeps its last place: the earliest pages stay reachable through BEGINNING.
  if (depth >= 0 && depth < kMaxPageStack) stack[static_cast<std::size_t>(depth)] = start;
  if (depth < kMaxPageStack - 1) ++depth;
  start = next;
}

// At depth 0 nothing is popped and the lowest entry is used again, so the index cannot go
// negative.
void Pager::Previous() {
  if (depth > 0) --depth;
  start = stack[static_cast<std::size_t>(depth)];
}

void Ink(int colour) {
  gTextColours[0][kTextInkEntry] = static_cast<std::uint8_t>(colour);
}

// A negative start is taken as the beginning with an empty stack. The returned position is kept in
// p.next, for HasMore to test and More to jump to.
void ShowPage(Pager& p, const char* path, int x0, int y0, int x1, int y1) {
  if (p.start < 0) {
    p.start = 0;
    p.depth = 0;
  }
  p.next = ShowTextFilePage(path, x0, y0, x1, y1, 0, p.start);
}

// Button and help share one id, which is how UpdateHoverHelp gets from the button under the mouse
// to its text.
void AddPagingButton(int id, int x, int y, int frame, const char* label, const char* help) {
  AddShapeTextButton(&gScreenMenu, id, x, y, CurrentScreenShape(), frame, "%s", label);
  SetButtonHelp(static_cast<std::int16_t>(id), "%s", help);
}

// Has to come first in each redraw: it reopens the menu, paints the background and places the
// hover line. It also makes battle.shp the current sheet, from which AddPagingButton takes its
// frames.
void OpenViewerScreen(const char* background, int minButtonWidth) {
  std::int32_t cx = 0, cy = 0;
  GetCentringOffsets(&cx, &cy);
  OpenMenu(&gScreenMenu);
  DrawBackgroundShape(background);
  UseScreenShapeFile("battle.shp");
  gTextBackground = -1;
  ClearButtonHelp();
  SetMainTextPane(cx + 66, cy + 4, cx + 572, cy + 20);
  gCurPane = kPaneScreen;
  // Zero leaves the minimum width as it was.
  if (minButtonWidth > 0) gMinButtonWidth = static_cast<std::int16_t>(minButtonWidth);
  InitMenu(&gScreenMenu, 110, 330, 0, "");
}

bool HasMore(const Pager& p) {
  return p.next >= 0 && p.next < kTextPagerEnd;
}

// Changes the position only and draws nothing. False means the id is no paging button, so callers
// redraw on true.
bool Page(Pager& p, int id) {
  if (id == kBeginning) {
    p.Reset();
  } else if (id == kMore) {
    p.More();
  } else if (id == kPrevious) {
    p.Previous();
  } else {
    return false;
  }
  return true;
}

// Drops clicks still waiting, so they do not act on the screen that called the viewer.
void EndViewer() {
  CloseMenu(&gScreenMenu);
  ClearMouseClicks();
  ClearMenuList();
  gCurPane = kPaneScreen;
}

}  // namespace paged_text
