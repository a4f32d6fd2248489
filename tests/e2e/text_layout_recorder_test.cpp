// The layout recorder itself: what it takes for text over text, a text leaving its panel, and a
// screen that does not give the text state back, on the toolkit with a small test font.
#include "tests/e2e/text_layout_recorder.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/shell/panes_text.hpp"
#include "platform/gfx8/buffers.hpp"
#include "tests/shell/toolkit_fixture.hpp"

namespace {

using text_layout::Box;
using text_layout::Panel;
using text_layout::Recorder;

class RecorderTest : public toolkit_fixture::ToolkitTest {};

struct Case {
  const char* what;
  std::function<void()> draw;
  bool fault;
};

TEST_F(RecorderTest, TextOverTextIsAFaultUnlessTheFirstWasWipedOrItIsARedraw) {
  const Case cases[] = {
      {"over a text still shown", [] { PrintAt(10, 10, "ABCDEF"), PrintAt(20, 12, "GHIJ"); }, true},
      {"beside it", [] { PrintAt(10, 10, "ABC"), PrintAt(40, 10, "DEF"); }, false},
      {"after the background was drawn anew",
       [] {
         PrintAt(10, 10, "ABCDEF");
         gfx8::Fill(gPane[kPaneScreen], 3);
         PrintAt(20, 12, "GHIJ");
       },
       false},
      {"the same text at the same place", [] { PrintAt(10, 10, "ABC"), PrintAt(10, 10, "ABC"); },
       false},
      {"a longer text at the same place after a wipe of only the first",
       [] {
         PrintAt(10, 10, "ABCDEFGH");
         gfx8::Fill(gPane[kPaneScreen], 3);
         PrintAt(10, 10, "ABC");
         PrintAt(10, 30, "X");
       },
       false},
  };
  for (const Case& c : cases) {
    gfx8::Fill(gPane[kPaneScreen], 0);
    Recorder r;
    r.Start();
    r.Screen(c.what);
    c.draw();
    r.Stop();
    EXPECT_EQ(!r.faults().empty(), c.fault) << c.what;
  }
}

TEST_F(RecorderTest, ATextCrossingOrOutsideItsPanelIsAFault) {
  const Box panel{100, 100, 200, 150};
  const Case cases[] = {
      {"inside", [] { PrintAt(110, 110, "ABC"); }, false},
      {"crossing the right edge", [] { PrintAt(180, 110, "ABCDEF"); }, true},
      {"a text of the panel printed below it", [] { PrintAt(110, 200, "Mission"); }, true},
      {"another text below it", [] { PrintAt(110, 200, "Other"); }, false},
  };
  for (const Case& c : cases) {
    gfx8::Fill(gPane[kPaneScreen], 0);
    Recorder r;
    r.Start();
    r.Screen(c.what, std::vector<Panel>{{"box", panel, {"Mission"}}});
    c.draw();
    r.Stop();
    EXPECT_EQ(!r.faults().empty(), c.fault) << c.what;
  }
}

TEST_F(RecorderTest, AScreenThatLeavesTheTextStateChangedIsNamed) {
  Recorder r;
  r.Screen("sheet");
  r.Opened();
  r.Closed();
  EXPECT_TRUE(r.faults().empty());
  r.Opened();
  SetTextCursor(33, 44);
  gTextColours[0][kTextInkEntry] = static_cast<std::uint8_t>(gTextColours[0][kTextInkEntry] + 1);
  DefinePane(kPanePicture, 1, 2, 3, 4);
  r.Closed();
  ASSERT_EQ(r.faults().size(), 1u);
  for (const char* part : {"text cursor", "colours", "pane rectangles"})
    EXPECT_NE(r.faults()[0].find(part), std::string::npos) << part;
}

}  // namespace
