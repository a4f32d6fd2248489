// The side panels of the MAP EDIT and MAP GENERATOR screens on the data kit's fonts and buttons:
// every button inside the panel, clear of the overview box and of every other button, at the
// screen sizes the editor can run at; the generator's labels and values read whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "datakit/battle_sheet.hpp"
#include "game/data/globals.hpp"
#include "game/orders/map_editor/generator_screen.hpp"
#include "game/orders/map_editor/map_edit_tools.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/slot_lists.hpp"
#include "mapeditor/edit_screen.hpp"
#include "mapeditor/map_state.hpp"
#include "mapeditor/selection.hpp"
#include "platform/files/files.hpp"
#include "platform/gfx8/buffers.hpp"
#include "platform/sal/sal.hpp"
#include "tests/mapeditor/editor_fixture.hpp"

namespace {

using editor_fixture::EditorTest;

struct Box {
  int x0, y0, x1, y1;  // right and bottom exclusive
};

bool Overlap(const Box& a, const Box& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

std::string Describe(const ButtonRec& b) {
  return "button " + std::to_string(b.id) + " \"" + b.text + "\" at " + std::to_string(b.x0) + "," +
         std::to_string(b.y0) + "-" + std::to_string(b.x1) + "," + std::to_string(b.y1);
}

// The buttons of the screen menu (the title label left out).
std::vector<const ButtonRec*> PanelButtons() {
  std::vector<const ButtonRec*> v;
  for (const ButtonRec* b = gScreenMenu.first; b != nullptr; b = b->next) {
    if (b->state != kButtonLabel) v.push_back(b);
  }
  return v;
}

// Every button of the panel lies inside it, clear of the overview box and of the others.
void ExpectPanelReadsWhole(const std::string& what) {
  SCOPED_TRACE(what);
  ASSERT_EQ(gScreenMenu.pane, kPaneSide);
  const ScreenAreaRec side = gPaneRect[kPaneSide];
  const ScreenAreaRec box = gPaneRect[kPaneOverview];
  const Box panel{0, 0, side.x1 - side.x0, side.y1 - side.y0};
  const Box overview{box.x0 - side.x0, box.y0 - side.y0, box.x1 - side.x0, box.y1 - side.y0};
  const Box map{gPaneRect[kPaneMap].x0, gPaneRect[kPaneMap].y0, gPaneRect[kPaneMap].x1,
                gPaneRect[kPaneMap].y1};
  EXPECT_FALSE(Overlap(map, Box{side.x0, side.y0, side.x1, side.y1})) << "the map covers the panel";
  const std::vector<const ButtonRec*> buttons = PanelButtons();
  ASSERT_FALSE(buttons.empty());
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const ButtonRec& b = *buttons[i];
    const Box r{b.x0, b.y0, b.x1, b.y1};
    EXPECT_TRUE(r.x0 >= panel.x0 && r.y0 >= panel.y0 && r.x1 <= panel.x1 && r.y1 <= panel.y1)
        << Describe(b) << " leaves the panel " << panel.x1 << "x" << panel.y1;
    EXPECT_FALSE(Overlap(r, overview)) << Describe(b) << " is under the overview box";
    for (std::size_t j = i + 1; j < buttons.size(); ++j) {
      const ButtonRec& c = *buttons[j];
      EXPECT_FALSE(Overlap(r, Box{c.x0, c.y0, c.x1, c.y1}))
          << Describe(b) << " and " << Describe(c);
    }
  }
}

bool HasButton(int id) {
  return FindButton(&gScreenMenu, id) != nullptr;
}

class PanelLayoutTest : public EditorTest {
 protected:
  void TearDown() override {
    SetScreenSize(800, 600);
    gSnapshotTaken = 0;
    gCopyMade = 0;
    EditorTest::TearDown();
  }
  static void SetScreenSize(int width, int height) {
    gConfiguredScreenWidth = gDesktopWidth = width;
    gConfiguredScreenHeight = gDesktopHeight = height;
    ComputeScreenLayout(0);
    CreateDrawingBuffers();
  }
};

TEST_F(PanelLayoutTest, EveryMapEditButtonShowsClearOfTheOverviewAtEachScreenSize) {
  const int sizes[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}};
  gSnapshotTaken = 1;  // Restore and Paste drawn too
  gCopyMade = 1;
  for (const auto& size : sizes) {
    SetScreenSize(size[0], size[1]);
    const std::string at = std::to_string(size[0]) + "x" + std::to_string(size[1]);
    MapEditState s;
    EnterMapEditScreen(s);
    for (int page = 0; page < 2; ++page) {
      s.Page = static_cast<std::int16_t>(page);
      RedrawMapEditPanel(s);
      ExpectPanelReadsWhole(at + " page " + std::to_string(page));
      if (page == 0) {
        // A picture of the screen to look at.
        std::filesystem::create_directories(MAP_PICTURES_DIR);
        std::string error;
        EXPECT_TRUE(WriteScreenPng(MAP_PICTURES_DIR "/map_edit_panel_" + at + ".png", &error))
            << error;
      }
      for (int id : {333, 334, 337, 335, 336, 338, 345, 349, 350, 351, 354, 348, 347, 346}) {
        EXPECT_TRUE(HasButton(id)) << at << " text button " << id;
      }
    }
    // Selection mode with a zone marked: every selection button, ALL among them.
    gSelection.AnchorSet = 1;
    gSelection.ZoneMarked = 1;
    RedrawMapEditPanel(s);
    ExpectPanelReadsWhole(at + " selection mode");
    for (int id : {339, 340, 341, 342, 343, 352, 353, 344}) {
      EXPECT_TRUE(HasButton(id)) << at << " selection button " << id;
    }
    LeaveMapEditScreen(s);
    // The standard panel again for the screens that follow.
    EXPECT_EQ(gPaneRect[kPaneSide].x1 - gPaneRect[kPaneSide].x0, 106) << at;
  }
}

TEST_F(PanelLayoutTest, TextButtonsKeepTheirDesignedColumnWhereItFits) {
  // A 1024 x 768 panel: one column at x 25 from row 380, 15 apart, as designed.
  const std::vector<PanelCell> tall = MapEditTextCells(14, 106, 687, 14);
  ASSERT_EQ(tall.size(), 14u);
  for (int i = 0; i < 14; ++i) {
    EXPECT_EQ(tall[i].x, 25);
    EXPECT_EQ(tall[i].y, 380 + 15 * i);
  }
  struct Case {
    int count, width, bottom, height;
    std::size_t cells;
    int minWidth = 40;  // the widest label's button
  };
  const Case cases[] = {
      {14, 106, 519, 14, 14},      // 800 x 600: two columns above the box
      {14, 106, 399, 14, 0},       // 640 x 480: no room below the picture grid
      {14, 170, 399, 14, 14},      // the widened panel: a column beside the grid
      {1, 106, 399, 14, 1},        // the game's one Help button fits at 640 x 480
      {14, 106, 687, 20, 14},      // a taller font: rows spread to the button's height
      {14, 106, 519, 14, 0, 56},   // labels wider than the two columns: no cells there
      {14, 170, 519, 14, 14, 56},  // ... but beside the grid of the widened panel
      {14, 170, 399, 14, 0, 70},   // a label wider than that column
      {14, 106, 687, 14, 14, 76},  // the designed column holds a label as wide as itself
      {14, 106, 687, 14, 0, 77},   // and no wider one
  };
  for (const Case& c : cases) {
    const std::vector<PanelCell> cells =
        MapEditTextCells(c.count, c.width, c.bottom, c.height, c.minWidth);
    ASSERT_EQ(cells.size(), c.cells)
        << c.width << " " << c.bottom << " " << c.height << " " << c.minWidth;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const Box a{cells[i].x, cells[i].y, cells[i].x + cells[i].width, cells[i].y + c.height};
      EXPECT_GE(cells[i].width, c.minWidth) << "cell " << i;
      EXPECT_TRUE(a.x0 >= 0 && a.x1 <= c.width && a.y1 < c.bottom) << "cell " << i;
      for (std::size_t j = i + 1; j < cells.size(); ++j) {
        const Box b{cells[j].x, cells[j].y, cells[j].x + cells[j].width, cells[j].y + c.height};
        EXPECT_FALSE(Overlap(a, b)) << "cells " << i << " and " << j;
      }
    }
  }
}

struct PrintedLabel {
  PaneHandle pane;
  int x, y;
  std::string text;
};
std::vector<PrintedLabel> g_printed;

void RecordLabel(PaneHandle pane, int x, int y, TextColourTable, const char* text) {
  if (text != nullptr) g_printed.push_back({pane, x, y, text});
}

TEST_F(PanelLayoutTest, GeneratorLabelsAndValuesReadWholeInsideThePanel) {
  for (const auto& size : {std::pair{640, 480}, std::pair{800, 600}}) {
    SetScreenSize(size.first, size.second);
    SCOPED_TRACE(std::to_string(size.first));
    ClearMenuList();
    MapGeneratorValues v{};
    LoadMapGeneratorValues(v);
    v.Urbanisation = 999;  // the widest values
    v.Grassland = 888;
    g_printed.clear();
    SetTextDrawHook(RecordLabel);
    DrawMapGeneratorScreen(v);
    SetTextDrawHook(nullptr);
    ExpectPanelReadsWhole("MAP GENERATOR");
    const int width = gPaneRect[kPaneSide].x1 - gPaneRect[kPaneSide].x0;
    int rows = 0;
    for (const ButtonRec* b : PanelButtons()) {
      if (b->id < 8 || b->id > 29) continue;
      ++rows;
      EXPECT_LE(b->x1, width) << Describe(*b);
      // The row's label ends before its value starts.
      bool labelled = false;
      for (const PrintedLabel& p : g_printed) {
        if (p.pane != gPane[kPaneSide] || p.y != b->y0 || p.x >= b->x0) continue;
        labelled = true;
        EXPECT_LT(p.x + MeasureText(p.text.c_str()), b->x0) << p.text << " / " << Describe(*b);
      }
      EXPECT_TRUE(labelled) << Describe(*b);
    }
    EXPECT_EQ(rows, 22);
  }
}

// Quiet steps before each action: a redraw drops input that came before it.
std::vector<sal::ScriptedMessage> WithPauses(const std::vector<sal::ScriptedMessage>& actions) {
  std::vector<sal::ScriptedMessage> script;
  for (const sal::ScriptedMessage& a : actions) {
    script.insert(script.end(), 3, sal::ScriptedMessage{});
    script.push_back(a);
  }
  return script;
}

// The share of the rectangle's pixels of the main buffer in the colour.
double ShareOf(int colour, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) n += gfx8::GetPixel(gMainBufferPane, x, y) == colour ? 1 : 0;
  }
  return static_cast<double>(n) / ((x1 - x0) * (y1 - y0));
}

TEST_F(PanelLayoutTest, TheMapSaveListClearsTheMapAroundItAndAsksForTheNameUnderItsPrompt) {
  std::string error;
  ASSERT_TRUE(WriteKitBattleSheet(std::filesystem::current_path(), &error)) << error;
  constexpr int kMapInk = 250;
  gfx8::Fill(gMainBufferPane, kMapInk);  // the map screen the list is opened from
  std::int32_t cx = 0, cy = 0;
  GetCentringOffsets(&cx, &cy);
  ASSERT_GT(cx, 0);
  const auto row = sal::PackPoint(cx + 340, cy + 70 + 14 * 3 + 5);  // slot 3
  sal::SalScriptInput(WithPauses(
      {{sal::kWmMouseMove, 0, row}, {sal::kWmLButtonDown, 0, row}, {sal::kWmChar, '\r', 0}}));
  RunMapSaveList();
  ASSERT_TRUE(std::filesystem::exists(files::Resolve("maps/vtmap03.dat")));
  // Nothing of the map is left beside or above the centred list.
  EXPECT_EQ(ShareOf(kMapInk, 0, 0, cx, gScreenHeight), 0.0);
  EXPECT_EQ(ShareOf(kMapInk, 0, 0, gScreenWidth, cy), 0.0);
  // The name's edit line (filled in colour 15) lies under the prompt of the centred list.
  EXPECT_GT(ShareOf(15, cx + 50, cy + 85, cx + 270, cy + 99), 0.5);
}

}  // namespace
