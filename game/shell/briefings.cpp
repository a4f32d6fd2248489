/*
 * Shows a text file page by page with buttons and waits for the player's choice. Each entry
 * function fills a BriefingScreen and hands it to RunBriefing, which draws, polls input and turns
 * pages until a closing button comes in. DrawBriefing leaves the pager's result in the shared
 * Pages record, and the loop uses it as the next page's start, so a page must be drawn before the
 * reader can move past it.
 */
#include "game/shell/briefings.hpp"

#include <cctype>
#include <cstdio>

#include "game/data/memory_pool.hpp"
#include "game/data/random.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/text_pager.hpp"
#include "platform/clock/clock.hpp"
#include "platform/gfx8/shape_frames.hpp"
#include "platform/sal/sal.hpp"

namespace {

// The result texts of 1001..1005 and their inks.
constexpr const char* kResultTexts[5] = {"scenarios/scendd.txt", "scenarios/scenmd.txt",
                                         "scenarios/scendrw.txt", "scenarios/scenmv.txt",
                                         "scenarios/scendv.txt"};
// Parallel to kResultTexts: one index picks both, so the two lists must keep the same order.
constexpr int kResultInks[5] = {15, 14, 11, 118, 13};
constexpr int kScenarioInk = 11;

constexpr int kArrowUpFrame = 263;
constexpr int kArrowDownFrame = 268;
constexpr int kArrowX = 590;
constexpr int kButtonFaceFrame = 233;

ShapeHandle ScreenSheet() {
  if (gScreenShapeFile == nullptr || gScreenShapeLength <= 0) return {};
  return {static_cast<const std::uint8_t*>(gScreenShapeFile),
          static_cast<std::size_t>(gScreenShapeLength)};
}

// The height is the low 16 bits of the packed size: 0x00140018 gives 24.
int FrameHeight(ShapeHandle sheet, int frame) {
  return static_cast<int>(gfx8::FrameSize(sheet, frame) & 0xFFFF);
}

// What differs between the two briefing screens.
struct BriefingScreen {
  const char* path;
  int ink;
  bool campaign;  // the campaign's picture background, else "BIGLCD9.SHP"
  int textX0, textY0, textX1, textY1;
  int buttonX;
  const char* buttonText;  // id 3
  bool withExit;           // "Exit" (9999) below it
};

// The start offsets of the pages seen so far; page 0 starts at 0.
struct Pages {
  // Going back needs these stored offsets, since the pager only reports where the following page
  // begins.
  std::int32_t start[kBriefingPages] = {};
  int current = 0;
  std::int32_t next = 0;  // what the pager returned for the current page
};

void DrawBriefing(const BriefingScreen& screen, Pages& pages) {
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);
  UseScreenShapeFile("battle.shp");
  const ShapeHandle sheet = ScreenSheet();
  if (screen.campaign) {
    DrawShapeFrame(gPane[kPaneScreen], sheet, 287, 0, 0);
    DrawShapeFrame(gPane[kPaneScreen], sheet, 286, 50, 30);
  } else {
    DrawBackgroundShape("BIGLCD9.SHP");
  }
  gCurPane = kPaneScreen;
  OpenMenu(&gScreenMenu);
  InitMenu(&gScreenMenu, 0, 0, 0, "");
  SetFont(gStdFont);
  gTextBackground = -1;
  gTextColours[0][kTextInkEntry] = static_cast<std::uint8_t>(screen.ink);
  // The text box is relative to the centring offset: with cx at 80 and textX0 at 40, the text
  // starts at 120.
  pages.next =
      ShowTextFilePage(screen.path, cx + screen.textX0, cy + screen.textY0, cx + screen.textX1,
                       cy + screen.textY1, 0, pages.start[pages.current]);
  // The ink table is shared with other text, so the default goes back in once the page is printed.
  gTextColours[0][kTextInkEntry] = 10;
  gCurPane = kPaneScreen;
  if (pages.current > 0) {
    // Subtracting the height fixes the arrow's bottom edge at 430: a frame 20 high starts at 410.
    AddShapeButton(&gScreenMenu, kBriefingPageUp, kArrowX, 430 - FrameHeight(sheet, kArrowUpFrame),
                   sheet, kArrowUpFrame, 0);
  }
  // A negative offset or one at kTextPagerEnd or beyond means no further page. The last test keeps
  // the page index inside Pages::start.
  if (pages.next >= 0 && pages.next < kTextPagerEnd && pages.current < kBriefingPages - 1) {
    AddShapeButton(&gScreenMenu, kBriefingPageDown, kArrowX,
                   450 - FrameHeight(sheet, kArrowDownFrame), sheet, kArrowDownFrame, 0);
  }
  AddShapeTextButton(&gScreenMenu, kBriefingGoOn, screen.buttonX, 422, sheet, kButtonFaceFrame,
                     "%s", screen.buttonText);
  if (screen.withExit) {
    AddShapeTextButton(&gScreenMenu, kEscapeButtonId, screen.buttonX, 436, sheet, kButtonFaceFrame,
                       "Exit");
  }
  UpdateScreenWith(kPaneScreen);
}

// The screen's loop; the result is true for id 3 and for a screen without "Exit".
bool RunBriefing(const BriefingScreen& screen, std::int32_t overlay, int picture) {
  Pages pages;
  // Starts true so that the first pass builds the menu and sets pages.next before any input is
  // read.
  bool redraw = true;
  int id = -1;
  for (;;) {
    sal::SalPumpStep();
    sal::SalIdle(5);
    if (redraw) {
      DrawBriefing(screen, pages);
      redraw = false;
    }
    // The overlay poll takes the handle by address. While the handle is 0, the menu is polled
    // directly instead.
    if (overlay != 0) {
      id = PollScreenAnimation(picture, &overlay);
      if (id == 0) id = -1;
    } else {
      id = PollMenuInput(1);
    }
    // Without this the loop would never end once the platform layer is down, as no button could
    // arrive.
    if (!sal::SalIsUp()) id = kEscapeButtonId;
    if (id == kBriefingGoOn || id == kEscapeButtonId) break;
    if (id == kBriefingPageUp && pages.current > 0) {
      --pages.current;
      redraw = true;
    } else if (id == kBriefingPageDown && pages.next >= 0 && pages.next < kTextPagerEnd &&
               pages.current < kBriefingPages - 1) {
      // With next at 1200 on page 0, start[1] becomes 1200 and page 1 is drawn from there.
      pages.start[++pages.current] = pages.next;
      redraw = true;
    }
    PresentScreen();
  }
  if (overlay != 0) CloseScreenAnimation();
  CloseMenu(&gScreenMenu);
  // Escape counts as a refusal only where "Exit" was offered; elsewhere closing the screen still
  // means carry on.
  return id == kBriefingGoOn || !screen.withExit;
}

}  // namespace

bool RunScenarioBriefing(std::int16_t n) {
  if (n < 0 || n > kResultDecisiveVictory) return true;
  char path[64];
  int ink = kScenarioInk;
  // Numbers up to 1000 are scenarios, so 7 opens vtscn007.txt. Higher ones are results: 1004 gives
  // index 3, scenmv.txt in ink 118.
  const bool scenario = n <= 1000;
  if (scenario) {
    std::snprintf(path, sizeof path, "scenarios/vtscn%3.3d.txt", n);
  } else {
    std::snprintf(path, sizeof path, "%s", kResultTexts[n - kResultDecisiveDefeat]);
    ink = kResultInks[n - kResultDecisiveDefeat];
  }
  // With no text to show the caller simply goes on. A length of 0 passes here, while
  // RunCampaignBriefing skips it.
  if (GetFileLength(path) < 0) return true;
  // The record keeps only a pointer to path, so the buffer must outlive RunBriefing.
  const BriefingScreen screen = {
      path, ink, false, 40, 80, 600, 450, 150, scenario ? "Start" : "Go On", scenario};
  return RunBriefing(screen, 0, 0);
}

bool RunCampaignBriefing(int l1, int l2, int kind, const char* buttonText, bool withExit) {
  static const char* const kSuffix[4] = {"in", "lo", "mv", "dv"};
  const int letter1 = 64 + l1, letter2 = 64 + l2;
  // Only letters and digits (and the '@' of 0) make a file name of the campaigns folder.
  auto nameLetter = [](int c) { return c == '@' || (c > 0 && c < 128 && std::isalnum(c) != 0); };
  // Checked before kSuffix is indexed and the name is built. Values 1, 3 and kind 2 give
  // campACmv.txt.
  if (kind < 0 || kind > 3 || !nameLetter(letter1) || !nameLetter(letter2)) return true;
  char path[64];
  std::snprintf(path, sizeof path, "campaigns/camp%c%c%s.txt", letter1, letter2, kSuffix[kind]);
  if (GetFileLength(path) <= 0) return true;
  const BriefingScreen screen = {
      path, 11, true, 480, 40, 600, 450, 294, buttonText != nullptr ? buttonText : "", withExit};
  const int picture = PickBriefingPicture(0);
  const std::int32_t overlay = OpenScreenAnimation(picture, 0, 0, 50, 30);
  return RunBriefing(screen, overlay, picture);
}

// The file length is not tested first, so the screen opens whatever the path holds.
bool RunTextBriefing(const char* path, const char* buttonText, bool withExit) {
  const BriefingScreen screen = {
      path,    kScenarioInk, false, 40, 40, 580, 400, 294, buttonText != nullptr ? buttonText : "",
      withExit};
  return RunBriefing(screen, 0, 0);
}

std::int16_t PickBriefingPicture(int /*unused*/) {
  return RandomBelow(73);
}

// Returning 0 tells RunBriefing there is no overlay, so it polls the menu itself and skips
// CloseScreenAnimation.
std::int32_t OpenScreenAnimation(int /*picture*/, int /*a*/, int /*b*/, int /*x*/, int /*y*/) {
  return 0;
}

// A result of 0 is read by RunBriefing as no button pressed.
std::int32_t PollScreenAnimation(int /*picture*/, std::int32_t* /*handle*/) {
  return 0;
}

void CloseScreenAnimation() {}
