// The picture buttons of the MAP EDIT screens' tool panel: two pages, each button's id, frame and
// hover text following the season, the month and the jungle flag.
#include <algorithm>
#include <cstdio>

#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/forces/screen_kit.hpp"
#include "game/forces/unit_panel.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/mapgen/map_passes.hpp"
#include "game/orders/map_editor/map_edit_tools.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "platform/gfx8/buffers.hpp"
#include "platform/gfx8/shape_frames.hpp"

namespace {

// The text buttons of the panel: one column at x 25 from row 380, rows 15 apart; the picture
// grid takes the panel's first 102 columns.
constexpr int kTextX = 25, kTextWidth = 76, kTextFirstY = 380, kTextStep = 15;
// The pictures stand in columns at x 4, 36 and 68, and a text column beside them starts at x 102,
// level with the first picture row at y 20.
constexpr int kPictureGridWidth = 102, kBesideFirstY = 20;
// The bevel is added to the measured text in both directions, so the minimum width and the height
// of a button include its border.
constexpr int kTextMargin = 4, kTextGap = 2, kTextMinWidth = 40, kBevel = 6;
// How far the panel is widened when the text buttons fit nowhere below the picture grid.
constexpr int kTextColumnWidening = 64;

// November to March. This wider test picks the summer frames, while DeepWinterMonth picks among
// the winter terrains.
bool ColdMonth(int m) {
  return m == 1 || m == 2 || m == 3 || m == 11 || m == 12;
}
// December to February, so a winter map in March or November gets the milder variants.
bool DeepWinterMonth(int m) {
  return m == 1 || m == 2 || m == 12;
}

// Reads the pane rectangles afresh, so a caller that widens the side panel must do that first.
void SetTopLinePane() {
  const ScreenAreaRec r = gPaneRect[kPaneTopLine];
  // The line ends where a widened panel begins, clear of the panel's title.
  SetMainTextPane(r.x0, r.y0, std::min<int>(r.x1, gPaneRect[kPaneSide].x0), r.y1);
}

}  // namespace

// Builds the button list without drawing anything. Fields run x, y, key, id, frame, label and
// help. One key can stand for different tools, such as 's' for id 16 or 75 on page 0 and 308 on
// page 1, so the id tells the tool and the key does not.
std::vector<MapEditButton> MapEditPageButtons(const MapEditCore& s) {
  const int season = gScenario.TerrainSeason;
  const int month = gScenario.BattleMonth;
  const bool jungle = gJungle != 0;
  // Any season other than 1 or 2 counts as desert, so exactly one of the three is true and the if
  // chains below need no further case.
  const bool desert = season != 1 && season != 2, summer = season == 1, winter = season == 2;
  const bool page0 = s.Page == 0;
  // "a / b": b in a summer cold month without jungle, else a.
  const bool coldSummer = summer && ColdMonth(month) && !jungle && gScenario.TerrainTheme != 3;
  // For example ab(315, 996) gives 996 in a summer-season November without jungle and with theme
  // 2, and 315 in July.
  auto ab = [&](int a, int b) { return coldSummer ? b : a; };
  // Narrower than DeepWinterMonth: December still has the ordinary stream and water buttons.
  const bool ice = winter && (month == 1 || month == 2) && !jungle;
  std::vector<MapEditButton> v;
  v.push_back({68, 20, 'x', 27, 310, "X", "Clear the Entire Map and Start Over [X]\n"});
  // Both pages show the same picture for clear terrain, but the ids differ, 7 on page 0 and 77 on
  // page 1.
  const int clearFrame = desert ? 420 : (summer ? ab(315, 996) : 946);
  v.push_back(page0 ? MapEditButton{4, 50, 'c', 7, clearFrame, "C",
                                    "Clear All Terrain From Hex - Add Level Terrain [C]\n"}
                    : MapEditButton{4, 50, 'c', 77, clearFrame, "C",
                                    "Add clear terrain to hex following the contours of the "
                                    "existing map  [C]"});
  // Deep winter is tested before jungle here, so with both true the winter swamp wins.
  if (winter && DeepWinterMonth(month)) {
    v.push_back({36, 50, 'u', 65, 961, "U", "Add Winter Swamp Terrain to hex [U]\n"});
  } else if (jungle) {
    v.push_back({36, 50, 'u', 66, 966, "U", "Make Swamp Terrain in Hex [U]\n"});
  } else {
    v.push_back({36, 50, 'u', 8, 320, "U", "Make Swamp Terrain in Hex [U]\n"});
  }
  // Page 1 offers the grey rough whatever the season; only page 0 picks its rough by season.
  if (!page0) {
    v.push_back({68, 50, 'r', 69, 991, "R", "Add Grey Rough to hex [R]\n"});
  } else if (desert) {
    v.push_back({68, 50, 'r', 71, 981, "R", "Add Desert Rough to hex [R]\n"});
  } else if (summer) {
    v.push_back({68, 50, 'r', 70, 325, "R", "Add Rough to hex [R]\n"});
  } else {
    v.push_back({68, 50, 'r', 72, 986, "R", "Add Winter Rough to hex [R]\n"});
  }
  v.push_back({4, 80, '1', 9, 330, "1", "Create a Level 1 Hill in the Hex [1]\n"});
  v.push_back({36, 80, '2', 10, 335, "2", "Create a Level 2 Hill in the Hex [2]\n"});
  v.push_back({68, 80, '3', 29, 340, "3", "Create a Level 3 Hill in the Hex [3]\n"});
  v.push_back({4, 110, '4', 36, 340, "4", "Create a Level 4 Hill in the Hex [4]\n"});
  const std::string topLabel = std::to_string(s.TopHillLevel);
  // The fixed text takes 36 characters and an int at most 11, so 64 bytes hold the longest result
  // with its terminator.
  char topHelp[64];
  std::snprintf(topHelp, sizeof topHelp, "Create a Level %d Hill in the Hex [5]\n", s.TopHillLevel);
  // Only the label and the hover text follow the chosen level; key '5' and id 37 stay the same at
  // any height.
  v.push_back({36, 110, '5', 37, 340, topLabel, topHelp});
  v.push_back({68, 110, 'k', 38, 340, "+", "Cycle Through Top Hill Levels [K]\n"});
  if (!page0) {
    v.push_back({4, 140, 's', 308, 560, "S", "Add Hedgerows to hex [S]\n"});
    v.push_back({36, 140, 'w', 309, 565, "W", "Add Trench Line to hex [W]\n"});
    v.push_back({68, 140, 'T', 82, 1056, "T", "Add Short Grass to Hex [T]\n"});
  } else {
    if (ice) {
      v.push_back({4, 140, 's', 75, 1016, "S", "Add Frozen Stream to Hex [S]\n"});
      v.push_back({36, 140, 'w', 74, 1011, "W", "Add Thick Ice to Hex [W]\n"});
    } else {
      v.push_back({4, 140, 's', 16, 345, "S", "Make a Stream - Set Start and End Points [S]\n"});
      // In a winter December map the water button is drawn without a hover text.
      const bool noHelp = s.GameScreen == 0 && winter && month == 12 && !jungle;
      v.push_back({36, 140, 'w', 12, 350, "W", noHelp ? "" : "Make a Water Hex [W]\n"});
    }
    // Jungle changes just the picture; key and id are those of ordinary trees.
    v.push_back({68, 140, 'T', 13, jungle ? 655 : 355, "T", "Add Trees to Hex [T]\n"});
  }
  if (desert) {
    v.push_back(page0 ? MapEditButton{4, 170, 'f', 67, 971, "F", "Add Red sand to hex [F]\n"}
                      : MapEditButton{4, 170, 'f', 68, 976, "F", "Add Grey sand to hex [F]\n"});
    v.push_back({36, 170, 'v', 57, 936, "V", "Add Black Volcanic sand to hex [V]\n"});
  } else if (summer) {
    v.push_back({4, 170, 'f', 22, 360, "F", "Add Wheat Crops to Hex [F]\n"});
    v.push_back({36, 170, 'v', 28, 365, "V", "Add Green Crops to Hex [V]\n"});
  } else {
    // In winter, month 1 gives id 63 and month 3 gives id 64, both on key 'f', so the month
    // decides which terrain the key places.
    if (DeepWinterMonth(month)) {
      v.push_back({4, 170, 'f', 63, 956, "F", "Add Mid Winter Cultivated Fields to hex [F]\n"});
    } else {
      v.push_back({4, 170, 'f', 64, 185, "F", "Add Light Snow Cultivated Fields to hex [F]\n"});
    }
    v.push_back({36, 170, 'v', 303, 195, "V", "Add Winter Snowdrifts to hex [V]\n"});
  }
  if (!page0) {
    v.push_back({68, 170, 'g', 84, 1066, "G", "Add Forest Ground Cover to Hex [G]\n"});
  } else if (desert) {
    v.push_back({68, 170, 'g', 58, 941, "G", "Add soft sand to Hex [G]\n"});
  } else if (summer) {
    v.push_back({68, 170, 'g', 19, ab(370, 1001), "G", "Add High Grass to Hex [G]\n"});
  } else {
    v.push_back({68, 170, 'g', 302, 190, "G", "Add Winter Grass to hex [G]\n"});
  }
  if (page0) {
    v.push_back({4, 200, 'h', 17, 375, "H", "Add a Wooden Building to Hex [H]\n"});
    v.push_back({36, 200, 'b', 18, 380, "B", "Add a Concrete/Stone Building to Hex [B]\n"});
    v.push_back({68, 200, '/', 31, 385, "/", "Add a Special Building to the Hex [/]\n"});
    v.push_back(
        {4, 230, 'd', 14, 395, "D", "Make a Secondary Road - Set Start and End Points [D]\n"});
    v.push_back({36, 230, 'p', 15, 400, "P", "Make a Paved Road - Set Start and End Points [P]\n"});
    // Jungle comes first here, ahead of winter, unlike in the swamp row above. Swapping the tests
    // would change the button of a map with both set.
    if (jungle) {
      v.push_back({68, 230, 'a', 304, 880, "A", "Add Paddy Fields to hex [A]\n"});
    } else if (winter) {
      v.push_back({68, 230, 'a', 73, 1006, "A", "Add Crop Stubble Fields to Hex [A] \n"});
    } else if (desert) {
      v.push_back({68, 230, 'a', 76, 1021, "A", "Add Red Sand Rough to Hex [A]\n"});
    } else {
      v.push_back({68, 230, 'a', 62, 951, "A", "Add Tilled Fields to Hex [A]\n"});
    }
    v.push_back({4, 260, 'y', 305, 885, "Y", "Add Impassable Terrain to hex [Y]\n"});
    v.push_back({36, 260, 'o', 301, 895, "O", "Add Orchards in this hex [O]\n"});
    v.push_back({68, 260, 'i', 307, 675, "I", "Add Descriptive Text to hex [I]\n"});
    v.push_back({4, 290, '9', 78, 1036, "9", "Add Bare Earth to Hex [9]\n"});
    v.push_back({36, 290, '[', 79, 1041, "[", "Add Beach Sand to Hex [ [ ]\n"});
    v.push_back({68, 290, '8', 306, 890, "8", "Add Muddy Terrain to hex [8]\n"});
    // One id serves both directions. Picture and text name what a click will do, so with the flag
    // at 0 the button reads On.
    v.push_back(
        gJungle == 0
            ? MapEditButton{4, 320, 'j', 121, 665, "J", "Toggle Jungle Terrain On [J]\n"}
            : MapEditButton{4, 320, 'j', 121, 660, "J", "Toggle Jungle Terrain Off  [J]\n"});
  } else {
    v.push_back({4, 200, 'h', 80, 1046, "H", "Add Brick Cobblestones to Hex [H] \n"});
    v.push_back({36, 200, 'b', 81, 1051, "B", "Add Stone Cobblestones to Hex [B]\n"});
    v.push_back({68, 200, 'l', 83, 1061, "L", "Add Short Grass to Hex [L]\n"});
    v.push_back({4, 230, 'd', 310, 575, "D", "Make a Railway Line - Set Start and End Points [D]"});
    v.push_back({36, 230, 'p', 311, 570, "P", "Make a Tramline - Set Start and End Points [P]"});
    v.push_back({68, 230, 'a', 21, 405, "A",
                 "Add a Strip of Beach - Make Half of the Map into Ocean [A]\n"});
    v.push_back({4, 260, 'y', 30, 620, "Y", "Make a Pavement Hex [Y]\n"});
    v.push_back({36, 260, 'o', 20, 410, "O", "Convert All Streams into Wide Rivers [O]\n"});
    v.push_back({68, 260, 'i', 101, 420, "I", "Make a Beach Hex [I]\n"});
    v.push_back({4, 290, '9', 102, 425, "9", "Add Light Damage to Hex [9]\n"});
    v.push_back({36, 290, '0', 103, 430, "0", "Add Heavy Damage to Hex [0]\n"});
    v.push_back({68, 290, '8', 23, 390, "8", "Add a Section of City-Grid [8]\n"});
    v.push_back({4, 320, 'j', 85, 1071, "J", "Add Red Earth to Hex [J]\n"});
  }
  // Page 0 has the two fill tools in either screen; page 1 has them only when GameScreen is 0.
  if (page0 || s.GameScreen == 0) {
    v.push_back({36, 320, '7', 111, 625, "7", "Fill Area with Current Terrain [7] \n"});
    v.push_back({68, 320, '6', 112, 630, "6", "Set Terrain Fill Range [6] \n"});
  } else {
    // The game's page 1: the map generator and the region code.
    v.push_back({36, 320, '\\', 312, 1026, "\\", "Goto the Map Generator [\\] "});
    v.push_back({68, 320, ' ', 313, 720, " ", "Input new Map Region Code [,] "});
  }
  // These three are added on both pages, so saving, quitting and turning the page remain available
  // from each.
  v.push_back({4, 350, 'e', 33, 445, "E", "Save the Current Map to Disk [E]\n"});
  v.push_back({36, 350, 'q', 26, 440, "Q", "Quit the Map Edit Menu [Q]\n"});
  v.push_back({68, 350, 'n', 300, 850, "N", "Go to the next editor button page [N]\n"});
  return v;
}

// Adds the current page to the screen menu in list order. The button sheet must already be
// selected, as OpenMapEditPanel does, because the hill buttons take their picture from the current
// sheet.
void AddMapEditPageButtons(const MapEditCore& s) {
  const ShapeHandle sheet = CurrentScreenShape();
  for (const MapEditButton& b : MapEditPageButtons(s)) {
    // The hill buttons carry their level on the picture.
    const bool hill =
        b.id == 9 || b.id == 10 || b.id == 29 || b.id == 36 || b.id == 37 || b.id == 38;
    // If the sheet is empty or lacks the frame, a hill button falls through to the ordinary call
    // below, so it is still added.
    if (hill && !sheet.empty() && gfx8::FrameSize(sheet, b.frame) != 0) {
      AddShapeTextButtonKey(&gScreenMenu, b.id, b.x, b.y, sheet, b.frame, b.key, "%s",
                            b.label.c_str());
      if (!b.help.empty()) SetButtonHelp(static_cast<std::int16_t>(b.id), "%s", b.help.c_str());
      // Without this the hill button would be added a second time by the call after the block.
      continue;
    }
    // An empty help text, such as that of the December water button, is handed over as a null
    // pointer and not as an empty string.
    AddPanelButton(b.id, b.x, b.y, b.frame, b.key, b.label.c_str(),
                   b.help.empty() ? nullptr : b.help.c_str());
  }
}

// Clears the message pane, then names the current tool. Tools up to 6 are named only when the
// caller asks for it with always.
void PrintMapEditToolLine(const MapEditCore& s, bool always) {
  gfx8::Fill(gPane[kPaneMessage], 0);
  gTextBackground = -1;
  gCurPane = kPaneMessage;
  if (s.Tool > 6 || always) {
    PrintAt(16, 12, "%s", EditToolName(s.Tool));
    // Only these tools show the size mode beside their name.
    if (s.Tool == 17 || s.Tool == 18 || (s.Tool >= 31 && s.Tool <= 34)) {
      static const char* const kModes[3] = {"random size", "single hex", "multiple hex"};
      // An out-of-range mode, such as -1 or 3, reads entry 0 and shows "random size" instead of
      // indexing past the array.
      PrintAt(320, 12, "%s",
              kModes[gHouseSizeMode >= 0 && gHouseSizeMode <= 2 ? gHouseSizeMode : 0]);
    }
  }
  DrawTurnStatusLine();
  // Selected again so that a caller printing next writes to the message pane, whichever pane the
  // status line left current.
  gCurPane = kPaneMessage;
}

// Prepares layout, font, panel width, menu and button sheet, in that order, before buttons are
// added. The width has to be settled before the top line is set, as that line ends where the panel
// begins.
void OpenMapEditPanel(const std::vector<const char*>& textLabels) {
  ComputeScreenLayout(1);
  // The panel's text buttons are measured and printed in the standard font, whichever font the
  // screen before left current: the same labels always take the same layout.
  SetFont(gStdFont);
  // No cells means that no layout fits. An empty label list also yields no cells, so it is ruled
  // out first to avoid widening for nothing.
  if (!textLabels.empty() && MapEditTextCellsNow(textLabels).empty()) {
    // Too short or too narrow a panel: a column beside the picture grid, wide enough for the
    // widest label.
    const ScreenAreaRec side = gPaneRect[kPaneSide];
    // With a label width of 70 and a panel 110 wide, 102 + 70 + 4 - 110 = 66 columns are missing,
    // so the panel grows by 66. If only 46 were missing it would still grow by 64.
    const int needed =
        kPictureGridWidth + MapEditTextMinWidth(textLabels) + kTextMargin - (side.x1 - side.x0);
    WidenSidePanel(std::max(kTextColumnWidening, needed));
    gfx8::Fill(gPane[kPaneSide], 0);
  }
  RebuildBuildingFlags();
  OpenMenu(&gScreenMenu);
  SetTopLinePane();
  UseScreenShapeFile("newbut.shp");
  gCurPane = kPaneSide;
}

// Draws the map, the panel title and the zoom buttons, and leaves the side pane current for the
// buttons that follow.
void DrawMapEditPanelHead() {
  RedrawMap(1, gActiveSide);
  SetTopLinePane();
  gTextBackground = -1;
  gCurPane = kPaneSide;
  gLeftMargin = 4;
  gMinButtonWidth = 94;
  gTextColours[0][kTextInkEntry] = 10;
  // Fixed-width text is on for the title alone, whose leading spaces place it.
  gFixedWidth = 1;
  InitMenu(&gScreenMenu, 4, 1, -1, "    MAP EDIT\n");
  gFixedWidth = 0;
  gTextColours[0][kTextInkEntry] = 13;
  AddPanelButton(2, 4, 20, 300, '+', "+", "Zoom the Map [+]\n");
  AddPanelButton(3, 36, 20, 305, '-', "-", "Unzoom the Map [-]\n");
}

void RestoreMapEditLayout() {
  const ScreenAreaRec side = gPaneRect[kPaneSide];
  // Compares the panel with its design width, right edge minus left edge, so a panel that was not
  // widened is left alone and callers need not know whether it was.
  if (side.x1 - side.x0 > kDesignLayoutRect[kPaneSide][2] - kDesignLayoutRect[kPaneSide][0]) {
    RestoreMapPane();
  }
}

// Tries three layouts in turn: a column beside the pictures, one column below them, then two
// columns below. The result holds either one cell for each button or none at all, and depends only
// on the arguments.
std::vector<PanelCell> MapEditTextCells(int count, int panelWidth, int bottom, int height,
                                        int minWidth) {
  std::vector<PanelCell> cells;
  if (count <= 0) return cells;
  // Keeps at least one free row between buttons: height 14 gives a step of 15, height 20 a step of
  // 21.
  const int step = std::max(kTextStep, height + 1);
  // Rows from `top`, as many as the column count leaves, all ending above the overview box.
  auto fits = [&](int top, int rows) { return top + (rows - 1) * step + height < bottom; };
  const int besideWidth = panelWidth - kPictureGridWidth - kTextMargin;
  // The column beside the pictures comes first, so a widened panel uses its new space; a panel 180
  // wide leaves 180 - 102 - 4 = 74 for each button.
  if (besideWidth >= minWidth && fits(kBesideFirstY, count)) {
    for (int i = 0; i < count; ++i) {
      cells.push_back({kPictureGridWidth, kBesideFirstY + i * step, besideWidth});
    }
    return cells;
  }
  const int width = std::min(kTextWidth, panelWidth - kTextX - kTextMargin);
  // Six buttons of height 14 end at 380 + 5 * 15 + 14 = 469, so they fit when bottom is 470 but
  // not when it is 469.
  if (width >= minWidth && fits(kTextFirstY, count)) {
    for (int i = 0; i < count; ++i) cells.push_back({kTextX, kTextFirstY + i * step, width});
    return cells;
  }
  // Both outer margins and the gap come off first: a panel 110 wide gives (110 - 8 - 2) / 2 = 50 a
  // column.
  const int halfWidth = (panelWidth - 2 * kTextMargin - kTextGap) / 2;
  // Rounds up, so an odd count puts the extra button on the left: five buttons make three and two.
  const int rows = (count + 1) / 2;
  if (halfWidth >= minWidth && fits(kTextFirstY, rows)) {
    // Down the left column, then down the right one: the order of the single column.
    for (int i = 0; i < count; ++i) {
      // With five buttons, three rows and columns 50 wide, index 4 falls in column 1, row 1: x is
      // 4 + 52 = 56 and, at step 15, y is 395.
      cells.push_back({kTextMargin + (i / rows) * (halfWidth + kTextGap),
                       kTextFirstY + (i % rows) * step, halfWidth});
    }
  }
  // Still empty when none of the layouts fitted, which is the sign for OpenMapEditPanel to widen
  // the panel.
  return cells;
}

// Follows the current font, so the font has to be chosen before the cells are computed.
int MapEditTextButtonHeight() {
  return FontLineHeightOf(gCurFont) + kBevel;
}

// Gives the usable height measured from the panel's own top, not from the top of the screen.
int MapEditPanelBottom() {
  const ScreenAreaRec side = gPaneRect[kPaneSide];
  const ScreenAreaRec box = gPaneRect[kPaneOverview];
  // The overview box limits the panel only if the two overlap sideways and the box starts within
  // the panel's height. With the panel at y 20 and such a box at y 420, the result is 400.
  const bool below = box.x0 < side.x1 && box.x1 > side.x0 && box.y0 >= side.y0 && box.y0 < side.y1;
  return below ? box.y0 - side.y0 : side.y1 - side.y0;
}

// The widest label sets the width for all the buttons, but never below 40, so that a column keeps
// one width.
int MapEditTextMinWidth(const std::vector<const char*>& labels) {
  int width = kTextMinWidth;
  for (const char* label : labels) width = std::max(width, MeasureText(label) + kBevel);
  return width;
}

// Feeds the current pane sizes and font to MapEditTextCells, so a result is out of date once the
// panel is widened or the font changes.
std::vector<PanelCell> MapEditTextCellsNow(const std::vector<const char*>& labels) {
  const ScreenAreaRec side = gPaneRect[kPaneSide];
  return MapEditTextCells(static_cast<int>(labels.size()), side.x1 - side.x0, MapEditPanelBottom(),
                          MapEditTextButtonHeight(), MapEditTextMinWidth(labels));
}

// Adds one text button as wide as its cell; the generator screen uses it for Help as well.
void AddMapEditTextButton(int id, const PanelCell& cell, const char* label, int key,
                          const char* help) {
  const ButtonStyleOverride savedStyle = gButtonStyle;
  const std::int16_t savedWidth = gMinButtonWidth;
  gButtonStyle = ButtonStyleOverride{true, 0, 1, 1, 0, 0, nullptr};
  // The cell's width is set as the minimum, so a short label still gets a button that fills its
  // cell.
  gMinButtonWidth = static_cast<std::int16_t>(cell.width);
  AddPanelTextButton(id, cell.x, cell.y, key, label, help);
  // Both globals go back to the caller's values, because the picture buttons and later panels
  // share them.
  gButtonStyle = savedStyle;
  gMinButtonWidth = savedWidth;
}
