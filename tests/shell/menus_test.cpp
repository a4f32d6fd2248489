/*
 * Drives the menu toolkit as a screen would: menus are initialised, filled and opened, then clicks
 * or window messages are fed in and PollMenuInput is asked which button answered. Results are also
 * read from the button records, the toolkit's globals and the pixels of the screen pane. Menus,
 * pending click and last key are global state, so a test has to open its menu before it polls. The
 * last test judges drawn labels by the contrast of their palette colours.
 */
#include "game/shell/menus.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "datakit/palette_file.hpp"
#include "game/data/text_colour_schemes.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/window_proc.hpp"
#include "platform/gfx8/buffers.hpp"
#include "platform/sal/sal.hpp"
#include "tests/shell/toolkit_fixture.hpp"

namespace {

using toolkit_fixture::kLine;
using toolkit_fixture::ToolkitTest;

// Kept at namespace scope because the press hook's lambda captures nothing.
int g_presses = 0;

class MenusTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    g_presses = 0;
    gPressHook = [] { ++g_presses; };
  }
  void TearDown() override {
    // Cleared so that presses after this test no longer reach the counter.
    gPressHook = nullptr;
    ToolkitTest::TearDown();
  }
};

TEST_F(MenusTest, MenuLinesStackUnderTheTitleAndAreSizedByTheirText) {
  InitMenu(&gScreenMenu, 100, 50, 0, "TITLE\n");
  // The newline counts as a character, so "LOAD\n" has five and the button is 5 * 6 + 6 = 36
  // pixels wide.
  ButtonRec* a = AddMenuLine(&gScreenMenu, "LOAD\n");
  ButtonRec* b = AddMenuLine(&gScreenMenu, "SAVE\n");
  OpenMenu(&gScreenMenu);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->id, 1);
  EXPECT_EQ(b->id, 2);
  // Fixed width, bevelled: 5 characters x 6 + 6; one line height + 6.
  EXPECT_EQ(a->x1 - a->x0, 5 * 6 + 6);
  EXPECT_EQ(a->y1 - a->y0, kLine + 6);
  EXPECT_GT(b->y0, a->y0);
  // Two lines were added, yet the count is 3: the title takes a place too.
  EXPECT_EQ(gScreenMenu.count, 3);
  // The bevel is drawn: fill 6 inside, top 8.
  EXPECT_EQ(gfx8::GetPixel(gPane[kPaneScreen], a->x0 + 2, a->y0), 8);
}

TEST_F(MenusTest, AClickReturnsItsButtonOnceAndLabelsNeverAnswer) {
  InitMenu(&gScreenMenu, 10, 10, 0, "MENU");
  // The negative id makes this a label: a click inside it polls as -1, just like no click at all.
  AddMenuTextAt(-5, 10, 100, &gScreenMenu, "LABEL");
  AddMenuTextAt(7, 10, 200, &gScreenMenu, "GO");
  OpenMenu(&gScreenMenu);

  ClickAt(15, 105);  // on the label
  EXPECT_EQ(PollMenuInput(1), -1);
  ClickAt(15, 205);
  EXPECT_EQ(PollMenuInput(0), -1);  // without consume the click stays pending
  EXPECT_EQ(gClickPending, 1);
  EXPECT_EQ(PollMenuInput(1), 7);
  // One press after three polls: neither the label nor the poll without consume ran the hook.
  EXPECT_EQ(g_presses, 1);
  EXPECT_EQ(PollMenuInput(1), -1);
}

TEST_F(MenusTest, KeysAnswerHotKeysInEitherCaseEscapeAlwaysAndArrowsSwallowThem) {
  InitMenu(&gScreenMenu, 10, 10, 0, "MENU");
  std::vector<std::uint8_t> shape;  // a hot key needs no shape for this test: use a hot area
  ButtonRec* area = AddHotArea(&gScreenMenu, 42, 0, 0, 10, 10);
  ASSERT_NE(area, nullptr);
  area->hotKey = 'q';
  OpenMenu(&gScreenMenu);

  // The hot key is stored as 'q' and the key arrives as 'Q', so the match has to ignore case.
  MainWindowProc(sal::kWmKeyDown, 'Q', 0);
  EXPECT_EQ(PollMenuInput(1), 42);
  EXPECT_EQ(gLastKey, 0);
  MainWindowProc(sal::kWmChar, 27, 0);
  EXPECT_EQ(PollMenuInput(1), kEscapeButtonId);

  MainWindowProc(sal::kWmKeyDown, sal::kVkLeft, 0);
  // Without the arrow before it, this key would answer 42.
  MainWindowProc(sal::kWmChar, 'q', 0);
  EXPECT_EQ(PollMenuInput(1), -1);  // an arrow is pending: the key is dropped
  EXPECT_EQ(gLastKey, 0);
}

TEST_F(MenusTest, OverlappingMenusLetTheLaterOneInTheListWin) {
  MenuRec second;
  InitMenu(&gScreenMenu, 0, 0, 0, "A");
  AddHotArea(&gScreenMenu, 1, 0, 100, 50, 150);
  InitMenu(&second, 0, 0, 0, "B");
  AddHotArea(&second, 2, 0, 100, 50, 150);
  OpenMenu(&gScreenMenu);
  // The list now runs second, gScreenMenu. Both areas cover (10, 110), so the answer 1 shows that
  // the later menu wins.
  AddMenuToList(&second);  // linked at the head: gScreenMenu comes later in the list
  ClickAt(10, 110);
  EXPECT_EQ(PollMenuInput(1), 1);
  // second is a local, so it must leave the global list before it goes out of scope.
  CloseMenu(&second);
  CloseMenu(&gScreenMenu);
  EXPECT_EQ(gMenuList, nullptr);
}

TEST_F(MenusTest, HoverMarksOneButtonAtATime) {
  InitMenu(&gScreenMenu, 0, 0, 0, "M");
  ButtonRec* one =
      AddMenuTextAt(1, 0, 100, &gScreenMenu, "ONE") ? FindButton(&gScreenMenu, 1) : nullptr;
  AddMenuTextAt(2, 0, 200, &gScreenMenu, "TWO");
  ButtonRec* two = FindButton(&gScreenMenu, 2);
  OpenMenu(&gScreenMenu);
  MainWindowProc(sal::kWmMouseMove, 0, sal::PackPoint(5, 105));
  // The hover mark is read after a poll; passing 0 consumes no click.
  PollMenuInput(0);
  EXPECT_EQ(gHoverButtonId, 1);
  EXPECT_EQ(one->state & 1, 1);
  MainWindowProc(sal::kWmMouseMove, 0, sal::PackPoint(5, 205));
  PollMenuInput(0);
  EXPECT_EQ(gHoverButtonId, 2);
  // Bit 0 of the state is the hover mark, and it has to leave the old button when the new one gets
  // it.
  EXPECT_EQ(one->state & 1, 0);
  EXPECT_EQ(two->state & 1, 1);
}

TEST_F(MenusTest, DrawingAButtonLeavesTheTextCursorWhereItWas) {
  InitMenu(&gScreenMenu, 0, 0, 0, "M");
  AddMenuTextAt(1, 0, 100, &gScreenMenu, "ONE");
  OpenMenu(&gScreenMenu);
  // A screen prints at the cursor while the pointer moves over a button, which is redrawn.
  SetTextCursor(33, 44);
  MainWindowProc(sal::kWmMouseMove, 0, sal::PackPoint(5, 105));
  PollMenuInput(0);
  // Guards the cursor checks: if the hover had not changed, they could pass without any redraw.
  ASSERT_EQ(gHoverButtonId, 1);
  EXPECT_EQ(gTextCursorX, 33);
  EXPECT_EQ(gTextCursorY, 44);
  EXPECT_EQ(RedrawButton(&gScreenMenu, 1), 1);
  EXPECT_EQ(gTextCursorX, 33);
  EXPECT_EQ(gTextCursorY, 44);
}

TEST_F(MenusTest, TwentySlotsBoundTheMenusThatHoldButtons) {
  std::vector<MenuRec> menus(21);
  for (int i = 0; i < 20; ++i) InitMenu(&menus[static_cast<std::size_t>(i)], 0, 0, 0, "M");
  InitMenu(&menus[20], 0, 0, 0, "M");
  // The first twenty menus hold all the slots, so this one gets -1 and can take no buttons.
  EXPECT_EQ(menus[20].slot, -1);
  EXPECT_EQ(AddMenuLine(&menus[20], "X"), nullptr);
  // Re-initialising a menu frees its old slot first: no slot is lost.
  InitMenu(&menus[0], 0, 0, 0, "again");
  EXPECT_GE(menus[0].slot, 0);
}

// The contrast of two colours of the kit's palette (relative luminances, 1 to 21).
double Contrast(int a, int b) {
  auto luminance = [](int index) {
    const sprites::Rgb& c = KitPalette()[static_cast<std::size_t>(index)];
    auto linear = [](int v) {
      const double s = v / 255.0;
      // The sRGB curve: a straight line near black, a power curve above it.
      return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so black gives 0 and white 1.
    return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
  };
  const double la = luminance(a), lb = luminance(b);
  // Taking max and min makes the argument order irrelevant. The 0.05 avoids dividing by zero for
  // black and sets the top of the range: 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(MenusTest, PressedTextButtonLabelsReadOnTheirFace) {
  InitMenu(&gScreenMenu, 0, 0, 0, "");
  AddMenuTextAt(7, 10, 100, &gScreenMenu, "ARMOUR");
  OpenMenu(&gScreenMenu);
  ButtonRec* b = FindButton(&gScreenMenu, 7);
  ASSERT_NE(b, nullptr);
  // The null entry covers a button drawn without a hook.
  const ButtonDrawHook schemes[] = {nullptr,
                                    UseTextColourScheme1,
                                    UseTextColourScheme2,
                                    UseTextColourScheme3,
                                    UseTextColourScheme4,
                                    UseTextColourScheme5,
                                    UseTextColourScheme6,
                                    UseTextColourScheme7,
                                    UseTextColourScheme8};
  // Both values have the pressed bit, 2; 3 adds the hover bit.
  for (int state : {2, 3}) {
    for (std::size_t scheme = 0; scheme < std::size(schemes); ++scheme) {
      b->state = state;
      b->drawHook = schemes[scheme];
      DrawButton(&gScreenMenu, b);
      // Otherwise the colours of scheme 8 could carry over into the hookless draw that starts the
      // next state.
      SetDefaultTextColours();
      // The face inside the bevel, and the label's ink: the first other colour inside it.
      const int face = gfx8::GetPixel(gPane[kPaneScreen], b->x0 + 2, b->y0 + 2);
      // Starting from the face colour lets both loops stop at the first different pixel; if there
      // is none, ink stays equal to face and the assertion below fails.
      int ink = face;
      for (int y = b->y0 + 3; y < b->y1 - 2 && ink == face; ++y) {
        for (int x = b->x0 + 3; x < b->x1 - 2 && ink == face; ++x) {
          ink = gfx8::GetPixel(gPane[kPaneScreen], x, y);
        }
      }
      ASSERT_NE(ink, face) << "state " << state << ", scheme " << scheme;
      EXPECT_GE(Contrast(ink, face), 3.0)
          << "ink " << ink << " on " << face << ", state " << state << ", scheme " << scheme;
    }
  }
}

}  // namespace
