// The paged text viewers: the help viewer with its six topics and the formation text viewer.
#include "game/shell/help_screens.hpp"

#include <cstdio>
#include <vector>

#include "game/data/button_help.hpp"
#include "game/data/memory_pool.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/text_output.hpp"
#include "game/shell/text_pager.hpp"
#include "platform/clock/clock.hpp"
#include "platform/sal/sal.hpp"

namespace {

constexpr int kBeginning = 700, kMore = 701, kPrevious = 702, kExit = 999;
constexpr int kMaxPageStack = 1000;

struct HelpTopic {
  const char* title;
  int titleX;
  const char* label;
  const char* help;
};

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

// The page state of a viewer: the page shown, the start of the next, and the earlier starts.
struct Pager {
  std::int32_t start = 0;
  std::int32_t next = 0;
  std::vector<std::int32_t> stack = std::vector<std::int32_t>(kMaxPageStack, 0);
  int depth = 1;

  void Reset() {
    start = 0;
    depth = 0;
  }
  void More() {
    // A full stack keeps its last place: the earliest pages stay reachable through BEGINNING.
    if (depth >= 0 && depth < kMaxPageStack) stack[static_cast<std::size_t>(depth)] = start;
    if (depth < kMaxPageStack - 1) ++depth;
    start = next;
  }
  void Previous() {
    if (depth > 0) --depth;
    start = stack[static_cast<std::size_t>(depth)];
  }
};

void Ink(int colour) {
  gTextColours[0][kTextInkEntry] = static_cast<std::uint8_t>(colour);
}

// Shows the page and adds the paging buttons the page allows.
void ShowPage(Pager& p, const char* path, int x0, int y0, int x1, int y1) {
  if (p.start < 0) {
    p.start = 0;
    p.depth = 0;
  }
  p.next = ShowTextFilePage(path, x0, y0, x1, y1, 0, p.start);
}

void AddPagingButton(int id, int x, int y, int frame, const char* label, const char* help) {
  AddShapeTextButton(&gScreenMenu, id, x, y, CurrentScreenShape(), frame, "%s", label);
  SetButtonHelp(static_cast<std::int16_t>(id), "%s", help);
}

constexpr const char* kBeginningHelp = "Show text from the start";
constexpr const char* kPreviousHelp = "Go back to the last page of text";
constexpr const char* kMoreHelp = "Show more text";

bool HasMore(const Pager& p) {
  return p.next >= 0 && p.next < kTextPagerEnd;
}

// Dispatch of the paging buttons; true when the id was one of them.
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

void DrawHelp(int topic, Pager& p) {
  std::int32_t cx = 0, cy = 0;
  GetCentringOffsets(&cx, &cy);
  OpenMenu(&gScreenMenu);
  DrawBackgroundShape("BIGLCD5.Shp");
  UseScreenShapeFile("battle.shp");
  gTextBackground = -1;
  ClearButtonHelp();
  SetMainTextPane(cx + 66, cy + 4, cx + 572, cy + 20);
  gCurPane = kPaneScreen;
  InitMenu(&gScreenMenu, 110, 330, 0, "");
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
    const HelpTopic& t = kTopics[kTopicOrder[k] - 100];
    AddPagingButton(kTopicOrder[k], 450, 75 + 40 * k, 8, t.label, t.help);
  }
  AddPagingButton(kExit, 450, 420, 8, "EXIT", "Exit the help screen");
  UpdateScreenWith(kPaneScreen);
}

void DrawFormationText(int nation, int formation, Pager& p) {
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);
  OpenMenu(&gScreenMenu);
  DrawBackgroundShape("BIGLCD7.SHP");
  UseScreenShapeFile("battle.shp");
  gTextBackground = -1;
  ClearButtonHelp();
  SetMainTextPane(cx + 66, cy + 4, cx + 572, cy + 20);
  gCurPane = kPaneScreen;
  gMinButtonWidth = 100;
  InitMenu(&gScreenMenu, 110, 330, 0, "");
  SetFont(gStdFont);
  Ink(10);
  char path[64];
  std::snprintf(path, sizeof path, "game data/text/ft%-.3d%-.3d.txt", nation, formation);
  ShowPage(p, path, cx + 40, cy + 40, cx + 430, cy + 430);
  gCurPane = kPaneScreen;
  SetFont(gFontV1);
  AddPagingButton(kExit, 450, 40, 8, "EXIT", "Exit the formation information screen");
  if (HasMore(p)) AddPagingButton(kMore, 450, 75, 8, "MORE", kMoreHelp);
  if (p.start > 0) {
    AddPagingButton(kBeginning, 450, 110, 8, "BEGINNING", kBeginningHelp);
    AddPagingButton(kPrevious, 450, 145, 8, "PREVIOUS", kPreviousHelp);
  }
  UpdateScreenWith(kPaneScreen);
}

void EndViewer() {
  CloseMenu(&gScreenMenu);
  ClearMouseClicks();
  ClearMenuList();
  gCurPane = kPaneScreen;
}

}  // namespace

void ShowHelp(int topic) {
  if (topic < 0 || topic > 5) topic = 0;
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);
  ClearMenuList();
  ClearMouseClicks();
  ClearButtonHelp();
  Pager p;
  bool redraw = true;
  for (;;) {
    sal::SalPumpStep();
    clocks::Current().Sleep(5);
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
      p.start = 0;
      redraw = true;
    } else if (Page(p, id)) {
      redraw = true;
    }
    PresentScreen();
  }
  EndViewer();
}

void ShowFormationText(int nation, int formation) {
  ClearMenuList();
  ClearMouseClicks();
  ClearButtonHelp();
  Pager p;
  bool redraw = true;
  for (;;) {
    sal::SalPumpStep();
    clocks::Current().Sleep(5);
    if (redraw) {
      DrawFormationText(nation, formation, p);
      redraw = false;
    }
    SetFont(gStdFont);
    const int id = PollMenuInput(1);
    UpdateHoverHelp(0, 0);
    if (id == kExit || !sal::SalIsUp()) break;
    if (Page(p, id)) redraw = true;
    PresentScreen();
  }
  EndViewer();
}
