#include "game/shell/menus.hpp"

#include <gtest/gtest.h>

#include "game/shell/window_proc.hpp"
#include "platform/sal/sal.hpp"
#include "tests/shell/toolkit_fixture.hpp"

namespace {

using toolkit_fixture::kLine;
using toolkit_fixture::ToolkitTest;

int g_presses = 0;

class MenusTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    g_presses = 0;
    gPressHook = [] { ++g_presses; };
  }
  void TearDown() override {
    gPressHook = nullptr;
    ToolkitTest::TearDown();
  }
};

TEST_F(MenusTest, MenuLinesStackUnderTheTitleAndAreSizedByTheirText) {
  InitMenu(&gScreenMenu, 100, 50, 0, "TITLE\n");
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
  EXPECT_EQ(gScreenMenu.count, 3);
  // The bevel is drawn: fill 6 inside, top 8.
  EXPECT_EQ(gfx8::GetPixel(gPane[kPaneScreen], a->x0 + 2, a->y0), 8);
}

TEST_F(MenusTest, AClickReturnsItsButtonOnceAndLabelsNeverAnswer) {
  InitMenu(&gScreenMenu, 10, 10, 0, "MENU");
  AddMenuTextAt(-5, 10, 100, &gScreenMenu, "LABEL");
  AddMenuTextAt(7, 10, 200, &gScreenMenu, "GO");
  OpenMenu(&gScreenMenu);

  ClickAt(15, 105);  // on the label
  EXPECT_EQ(PollMenuInput(1), -1);
  ClickAt(15, 205);
  EXPECT_EQ(PollMenuInput(0), -1);  // without consume the click stays pending
  EXPECT_EQ(gClickPending, 1);
  EXPECT_EQ(PollMenuInput(1), 7);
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

  MainWindowProc(sal::kWmKeyDown, 'Q', 0);
  EXPECT_EQ(PollMenuInput(1), 42);
  EXPECT_EQ(gLastKey, 0);
  MainWindowProc(sal::kWmChar, 27, 0);
  EXPECT_EQ(PollMenuInput(1), kEscapeButtonId);

  MainWindowProc(sal::kWmKeyDown, sal::kVkLeft, 0);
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
  AddMenuToList(&second);  // linked at the head: gScreenMenu comes later in the list
  ClickAt(10, 110);
  EXPECT_EQ(PollMenuInput(1), 1);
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
  PollMenuInput(0);
  EXPECT_EQ(gHoverButtonId, 1);
  EXPECT_EQ(one->state & 1, 1);
  MainWindowProc(sal::kWmMouseMove, 0, sal::PackPoint(5, 205));
  PollMenuInput(0);
  EXPECT_EQ(gHoverButtonId, 2);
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
  EXPECT_EQ(menus[20].slot, -1);
  EXPECT_EQ(AddMenuLine(&menus[20], "X"), nullptr);
  // Re-initialising a menu frees its old slot first: no slot is lost.
  InitMenu(&menus[0], 0, 0, 0, "again");
  EXPECT_GE(menus[0].slot, 0);
}

}  // namespace
