// The layout recorder itself: what it takes for text over text, a text leaving its panel, and a
// screen that does not give the text state back, on the toolkit with a small test font.
#include "tests/e2e/text_layout_recorder.hpp"

#include <gtest/gtest.h>

#include <cstdint>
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

// The tests draw real text into a pane while a recorder watches, then check its list of faults.
// The drawing cases are tables of lambdas: each run clears the pane, makes a new Recorder, calls
// Start, names the screen, draws, calls Stop and only then reads the faults. The text state test
// prints nothing and compares two snapshots instead.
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
         // The fill overwrites the pixels ABCDEF left, so the first text no longer counts as shown
         // when GHIJ lands on its box.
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
    // The pane outlives a case and the recorder judges by pixels, so each case starts from the
    // same blank background.
    gfx8::Fill(gPane[kPaneScreen], 0);
    Recorder r;
    r.Start();
    r.Screen(c.what);
    c.draw();
    r.Stop();
    // A fault of any kind counts here, so a case expecting none also fails on a cut-off text.
    EXPECT_EQ(!r.faults().empty(), c.fault) << c.what;
  }
}

TEST_F(RecorderTest, ATextCrossingOrOutsideItsPanelIsAFault) {
  // Right and bottom are exclusive: the panel covers x 100 to 199 and y 100 to 149. Both texts at
  // y 200 lie below it, but only Mission is listed as belonging to it.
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

// Prints into a small pane from (100, 100) to (129, 139) that clips the text's right part.
void PrintInSmallPane(int x, int y, const char* text) {
  DefinePane(kPanePicture, 100, 100, 130, 140);
  const std::int32_t saved = gCurPane;
  // PrintAt prints into the current pane with coordinates relative to it, so (0, 0) lands at
  // screen pixel (100, 100). The old pane must come back because the cases print their second text
  // in screen pixels.
  gCurPane = kPanePicture;
  PrintAt(x, y, "%s", text);
  gCurPane = saved;
}

// Only what a pane shows of a text can lie under another text; the part it clips away is still
// named as cut off (unless allowed).
TEST_F(RecorderTest, ATextCountsOnlyWhereItsPaneShowsIt) {
  const ScreenAreaRec kept = gPaneRect[kPanePicture];
  struct ClipCase {
    const char* what;
    std::function<void()> draw;
    bool overlap;
  };
  // The pane is 30 pixels wide. XYZ at x 140 is past its right edge at 130, and a text started at
  // pane x 60 (screen x 160) shows no letter at all.
  const ClipCase cases[] = {
      {"another text over the part clipped away",
       [] { PrintInSmallPane(0, 0, "ABCDEFGHIJKLMNOP"), PrintAt(140, 100, "XYZ"); }, false},
      {"another text over the part shown",
       [] { PrintInSmallPane(0, 0, "ABCDEFGHIJKLMNOP"), PrintAt(104, 102, "XYZ"); }, true},
      {"a text clipped away wholly",
       [] { PrintInSmallPane(60, 0, "ABCDEF"), PrintAt(160, 100, "XYZ"); }, false},
  };
  for (const ClipCase& c : cases) {
    for (const bool cutOffAllowed : {false, true}) {
      const std::string what = std::string(c.what) + (cutOffAllowed ? ", cut-off allowed" : "");
      gfx8::Fill(gPane[kPaneScreen], 0);
      Recorder r;
      // The empty start matches every text, so the allowance is narrowed by screen name and pane
      // alone.
      if (cutOffAllowed) r.AllowCutOff({what, "", kPanePicture});
      r.Start();
      r.Screen(what);
      c.draw();
      r.Stop();
      bool overlap = false, cutOff = false;
      for (const std::string& f : r.faults()) {
        overlap = overlap || f.find("overlaps") != std::string::npos;
        cutOff = cutOff || f.find("cut off") != std::string::npos;
      }
      EXPECT_EQ(overlap, c.overlap) << what;
      // Each case runs past the pane's edge, so the cut-off fault depends only on the allowance,
      // whatever the overlap result.
      EXPECT_EQ(cutOff, !cutOffAllowed) << what;
    }
  }
  DefinePane(kPanePicture, kept.x0, kept.y0, kept.x1, kept.y1);
}

TEST_F(RecorderTest, AScreenThatLeavesTheTextStateChangedIsNamed) {
  Recorder r;
  r.Screen("sheet");
  r.Opened();
  r.Closed();
  EXPECT_TRUE(r.faults().empty());
  r.Opened();
  SetTextCursor(33, 44);
  // Adding 1 changes the byte even at 255, where it wraps to 0.
  gTextColours[0][kTextInkEntry] = static_cast<std::uint8_t>(gTextColours[0][kTextInkEntry] + 1);
  DefinePane(kPanePicture, 1, 2, 3, 4);
  r.Closed();
  // The three changes are reported as one fault; the assertion also guards the index into the list
  // below.
  ASSERT_EQ(r.faults().size(), 1u);
  for (const char* part : {"text cursor", "colours", "pane rectangles"})
    EXPECT_NE(r.faults()[0].find(part), std::string::npos) << part;
}

}  // namespace
