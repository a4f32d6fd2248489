/*
 * Runs an interactive screen on which a player edits the random map generator's settings and has
 * maps made from them. RunMapGeneratorScreen loads the settings of the battle region, then loops:
 * it draws the screen when needed, polls for a button id and acts on it. A value button's id ties
 * the parts together, from its row in kRows through ShownValue to StoreMapGeneratorValue or, for
 * the season, SetMapGeneratorSeason. The settings live partly in a MapGeneratorValues passed by
 * reference and partly in globals, so both have to be loaded before the first draw.
 */
#include "game/orders/map_editor/generator_screen.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "game/data/battle_regions.hpp"
#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/setup_state.hpp"
#include "game/data/text_colour_schemes.hpp"
#include "game/forces/battle_preparation.hpp"
#include "game/forces/screen_kit.hpp"
#include "game/forces/unit_panel.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/orders/map_editor/map_edit_tools.hpp"
#include "game/rules/unit_selection.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/help_screens.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/overview_map.hpp"
#include "game/shell/palette_cycling.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/prompts.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/slot_lists.hpp"
#include "platform/clock/clock.hpp"
#include "platform/gfx8/buffers.hpp"
#include "platform/sal/sal.hpp"

namespace {

// With rows 10 apart from y 100, the 22 rows of kRows end with one at y 310.
constexpr int kLabelX = 2, kValueX = 82, kFirstRowY = 100, kRowStep = 10, kValueMargin = 2;

// The id serves as button id and as the case value in the switches below; help becomes the hover
// text and prompt is what AskNumber prints.
struct ValueRow {
  int id;
  const char* label;
  const char* help;
  const char* prompt;
};

// Table order is screen order, so ids need not ascend. They must stay clear of 2 to 7, which the
// main loop handles as fixed buttons before it looks for a row.
constexpr ValueRow kRows[] = {
    {8, "Urbanisation", "Set Urbanisation Variable", "Enter new Urbanisation level : "},
    {10, "Hill Density", "Set Hill Number variable", "Enter new Hill Number : "},
    {12, "Max Hill Height", "Set Maximum Hill Height", "Enter new Max Hill Height : "},
    {13, "Hill Base Size", "Set Hill base Width", "Enter new Hill Base Size : "},
    {11, "Streams/Marsh", "Set Streams/Marsh Level", "Enter new River/Marsh Level : "},
    {14, "Tree Level", "Set Maximum Tree level", "Enter new Tree level : "},
    {15, "Orchard Level", "Set Maximum Orchard level", "Enter new Orchards level : "},
    {16, "Grass Level", "Set Grassland level", "Enter new Grassland level : "},
    {18, "Field Level", "Set Fields level", "Enter new Fields level : "},
    {17, "Rough Level", "Set Rough Terrain level", "Enter new Rough Terrain level : "},
    {19, "Mud Level", "Set Mud level. This will produce Earth terrain in desert maps",
     "Enter new MUD level : "},
    {20, "River Trees", "Set level of Trees built along rivers", "Enter new River Tree level : "},
    {21, "River Marsh", "Set level of Marshes built along rivers",
     "Enter new River Marsh level : "},
    {22, "River Mud", "Set level of Mud built along rivers", "Enter new River Mud level : "},
    {23, "River Rough", "Set level of Rough built along rivers", "Enter new River Rough level : "},
    {9, "Road Code", "Set Road Code variable", "Enter new Road Code : "},
    {24, "Ter Mod Code", "Set Terrain Modifier variable", "Enter Terrain Mod Code (0..7): "},
    {25, "Lakes", "Set Lake Modifier variable", "Enter new Lake number  : "},
    {26, "Marsh", "Set Marsh Modifier variable", "Enter new Marsh number level : "},
    {27, "Arid", "Set Arid Terrain Modifier variable", "Set Arid Off(0) or On (1) : "},
    {28, "Savannah", "Set Savannah Terrain Modifier variable", "Set Savannah Off(0) or On (1) : "},
    {29, "Season", "Set Season (Desert,Summer,Winter)",
     "Set Season Desert(0) or Summer(1) or Winter(2): "},
};

// Clamps before narrowing, so a typed 70000 gives 999 and not the 4464 that a bare cast to 16 bits
// would leave.
std::int16_t Clamp999(std::int32_t n) {
  return static_cast<std::int16_t>(std::clamp(n, 0, 999));
}

// Above 998 only; a negative number stays.
std::int16_t Top999(std::int32_t n) {
  // The lower bound is the smallest 16-bit value, which keeps the cast from wrapping: -5 stays -5,
  // while -40000 becomes -32768.
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(n, -32768, 999));
}

// Picks the current value from wherever it is kept, the struct or a global. A new row in kRows
// needs a case here, or its button shows 000.
int ShownValue(const MapGeneratorValues& v, int id) {
  switch (id) {
    case 8:
      return v.Urbanisation;
    case 10:
      return v.HillNumber;
    case 12:
      return v.MaxHillHeight;
    case 13:
      return v.HillBaseSize;
    case 11:
      return v.StreamsMarsh;
    case 14:
      return v.TreeLevel;
    case 15:
      return gOrchardsLevel;
    case 16:
      return v.Grassland;
    case 18:
      return gFieldsLevel;
    case 17:
      return v.Rough;
    case 19:
      return gMudLevel;
    case 20:
      return gRiverTreesLevel;
    case 21:
      return gRiverMarshLevel;
    case 22:
      return gRiverMudLevel;
    case 23:
      return gRiverRoughLevel;
    case 9:
      return gRoadCode;
    case 24:
      return gTerrainModCode;
    case 25:
      return gLakesLevel;
    case 26:
      return gMarshLevel;
    case 27:
      return v.Arid;
    case 28:
      return v.Savannah;
    case 29:
      // The season belongs to the scenario, not to the struct, so the button follows
      // SetMapGeneratorSeason at the next draw.
      return gScenario.TerrainSeason;
    default:
      return 0;
  }
}

}  // namespace

// Rebuilds the whole screen from the current state. The layout comes first because the pane
// rectangles are read from it for the text pane and the panel width.
void DrawMapGeneratorScreen(const MapGeneratorValues& v) {
  ComputeScreenLayout(1);
  UseScreenShapeFile("newbut.shp");
  gCurPane = kPaneSide;
  InitMenu(&gScreenMenu, 4, 1, -1, "MAP GENERATOR");
  OpenMenu(&gScreenMenu);
  const ScreenAreaRec r = gPaneRect[kPaneTopLine];
  SetMainTextPane(r.x0, r.y0, r.x1, r.y1);
  RedrawMap(1, gActiveSide);
  AddPanelButton(2, 4, 20, 300, '+', "+", "Zoom the Map\n");
  AddPanelButton(3, 36, 20, 305, '-', "-", "Unzoom the Map\n");
  AddPanelButton(5, 68, 20, 485, 'q', "Q", "Quit and return to Map Editor [q]\n");
  AddPanelButton(6, 4, 50, 445, 's', "S", "Save Map to Disc [s]\n");
  AddPanelButton(7, 36, 50, 490, 'g', "G", "Generate a Random Map using these variables [g]\n");
  AddMapEditTextButton(4, {25, 85, 76}, "Help", '?', "Goto the Help Screen [?]\n");
  const bool winter = gScenario.TerrainSeason == 2;
  // The value buttons are as wide as their text: the MAP EDIT screen's panel leaves a minimum
  // width that would push them past the panel's edge.
  gMinButtonWidth = 0;
  // The values are plain text buttons in proportional digits, one row tall; a value that would
  // run past the panel's edge moves left to end inside it.
  const ButtonStyleOverride savedStyle = gButtonStyle;
  // Set only around the value rows, after the picture buttons and Help have been added in the
  // style that was current before.
  gButtonStyle = ButtonStyleOverride{true, 0, 0, 0, 0, 0, UseTextColourScheme2};
  const int panelWidth = gPaneRect[kPaneSide].x1 - gPaneRect[kPaneSide].x0;
  int y = kFirstRowY;
  for (const ValueRow& row : kRows) {
    // A skipped row does not advance y, so the rows below close up: in winter the Season row
    // stands at y 290 instead of 310.
    if (winter && (row.id == 27 || row.id == 28)) continue;
    gTextColours[0][kTextInkEntry] = 14;
    PrintAt(kLabelX, y, "%s", row.label);
    gTextColours[0][kTextInkEntry] = 13;
    char value[16];
    // Pads with zeros to three digits, so 7 reads 007 and -5 reads -005.
    std::snprintf(value, sizeof value, "%3.3d", ShownValue(v, row.id));
    // With a panel 100 wide and a value 20 wide, the limit is 100 - 20 - 2 = 78, so the value
    // starts at 78 instead of 82.
    const int x = std::min(kValueX, panelWidth - MeasureText(value) - kValueMargin);
    AddMenuTextAt(row.id, x, y, &gScreenMenu, "%s", value);
    SetButtonHelp(static_cast<std::int16_t>(row.id), "%s", row.help);
    y += kRowStep;
  }
  // Put back before anything else is drawn, since the style is a global that later buttons would
  // otherwise inherit.
  gButtonStyle = savedStyle;
  DrawOverviewMap(2, 1);
  // The status lines go on a cleared message pane, not over the last ones.
  gfx8::Fill(gPane[kPaneMessage], 0);
  DrawTurnStatusLine();
  gTextColours[0][kTextInkEntry] = 14;
  UpdateScreenWith(kPaneScreen);
}

namespace {

// Returns null for an id without a row, which lets the main loop ignore buttons it does not know.
const ValueRow* FindRow(int id) {
  for (const ValueRow& row : kRows) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

// Shows the prompt at once, then waits in the text editor and parses what was typed. The result is
// not range-checked here; callers clamp or compare it.
std::int32_t AskNumber(const char* prompt) {
  gCurPane = kPaneMessage;
  gfx8::Fill(gPane[kPaneMessage], 12);
  PrintAt(8, 4, "%s", prompt);
  UpdateScreen();
  // Zero-filled, so the buffer is a terminated empty string when editing begins.
  char buffer[24] = {};
  EditTextAtCursor(kPaneTopLine, buffer, 1, 20);
  return ParseInteger(buffer);
}

}  // namespace

void LoadMapGeneratorValues(MapGeneratorValues& v) {
  // Keeps the table index valid: a region id of -1 reads row 0 and one past the end reads the last
  // row.
  const int region = std::clamp<int>(gScenario.RegionId, 0, kRegionTerrainCount - 1);
  const RegionTerrainRec& t = gRegionTerrain[region];
  v.Urbanisation = t.Urbanisation;
  v.HillNumber = t.HillNumber;
  v.TreeLevel = t.TreeLevel;
  v.StreamsMarsh = t.StreamsMarsh;
  v.MaxHillHeight = t.MaxHillHeight;
  v.HillBaseSize = t.HillBaseSize;
  v.Grassland = t.Grassland;
  v.Rough = t.Rough;
  v.Arid = gSavedModifiers.Arid;
  v.Savannah = gSavedModifiers.Savannah;
  // Without a battle region row these globals keep their earlier values; the struct is filled
  // either way from the terrain table.
  if (const BattleRegionRec* b = BattleRegionRow(region)) {
    gRoadCode = b->RoadCode;
    gTerrainModCode = b->TerrainModCode;
    gRiverTreesLevel = b->RiverTrees;
    gRiverMarshLevel = b->RiverMarsh;
    gRiverMudLevel = b->RiverMud;
    gRiverRoughLevel = b->RiverRough;
    gMudLevel = b->Mud;
    gOrchardsLevel = b->Orchards;
    gLakesLevel = b->Lakes;
    gMarshLevel = b->Marsh;
  }
  gFieldsLevel = t.Fields;
  // These globals have no row on the screen, so they are reset here to keep earlier settings out
  // of the maps made from it.
  gSettlementSize = 0;
  gSettlementChoice = -1;
  gRiverCrossingRequest = 0;
  gClimateCode = 0;
  gPresetRiverWidth = 0;
  gBeachLandingRequest = 0;
}

// Each id has its own limits, and out-of-range input is adjusted instead of refused. Season is not
// handled here: id 29 falls to the default and changes nothing.
void StoreMapGeneratorValue(MapGeneratorValues& v, int id, std::int32_t n) {
  switch (id) {
    case 8:
      v.Urbanisation = Clamp999(n);
      break;
    case 10:
      v.HillNumber = Clamp999(n);
      break;
    case 12:
      v.MaxHillHeight = static_cast<std::int16_t>(std::clamp(n, 0, 15));
      break;
    case 13:
      // The lower limit is 1, so a typed 0 is stored as 1.
      v.HillBaseSize = static_cast<std::int16_t>(std::clamp(n, 1, 999));
      break;
    case 11:
      v.StreamsMarsh = Clamp999(n);
      break;
    case 14:
      v.TreeLevel = Clamp999(n);
      break;
    case 15:
      gOrchardsLevel = Clamp999(n);
      break;
    case 16:
      v.Grassland = Clamp999(n);
      break;
    case 18:
      gFieldsLevel = Top999(n);
      break;
    case 17:
      v.Rough = Top999(n);
      break;
    case 19:
      gMudLevel = Clamp999(n);
      break;
    case 20:
      gRiverTreesLevel = Clamp999(n);
      break;
    case 21:
      gRiverMarshLevel = Clamp999(n);
      break;
    case 22:
      gRiverMudLevel = Clamp999(n);
      break;
    case 23:
      gRiverRoughLevel = Clamp999(n);
      break;
    case 9: {
      // The unsigned cast comes first, so -1 becomes 65535 and ends as 255. Codes 0 to 5 are kept,
      // 6 to 254 become 5, and 255 or more becomes 255.
      const auto code = static_cast<std::uint16_t>(n);
      gRoadCode = code > 254 ? 255 : (code >= 6 ? 5 : code);
      break;
    }
    case 24: {
      const auto code = static_cast<std::uint16_t>(n);
      // Codes 0 to 6 are kept and the rest become 7; -1 wraps to 65535 and so also gives 7.
      gTerrainModCode = code > 6 ? 7 : code;
      break;
    }
    case 25:
      gLakesLevel = Clamp999(n);
      break;
    case 26:
      gMarshLevel = Clamp999(n);
      break;
    case 27:
      // Only an exact 1 switches the flag on, and that clears Savannah because the two exclude
      // each other. Switching one off leaves the other alone.
      v.Arid = n == 1 ? 1 : 0;
      if (n == 1) v.Savannah = 0;
      break;
    case 28:
      v.Savannah = n == 1 ? 1 : 0;
      if (n == 1) v.Arid = 0;
      break;
    default:
      break;
  }
}

// A number other than 0, 1 or 2 changes nothing. Season and theme are set before the uniform sets
// are assigned, so that call runs with the new values in place.
void SetMapGeneratorSeason(int season, int jungleAnswer) {
  if (season == 0) {
    gScenario.TerrainSeason = 0;
    gScenario.TerrainTheme = 0;
  } else if (season == 1) {
    gScenario.TerrainSeason = 1;
    gJungle = jungleAnswer == 1 ? 1 : 0;
    // The theme must agree with the jungle flag: answer 1 gives flag 1 and theme 3, any other
    // answer flag 0 and theme 2.
    gScenario.TerrainTheme = jungleAnswer == 1 ? 3 : 2;
    AssignSideUniformSets();
  } else if (season == 2) {
    gScenario.TerrainSeason = 2;
    gScenario.TerrainTheme = 2;
    // This writes into the shared region row, so the change outlasts the screen. The pointer is
    // tested because the lookup can yield no row.
    if (BattleRegionRec* b = BattleRegionRow(gScenario.RegionId)) b->Climate = 99;
    AssignSideUniformSets();
  }
}

void GenerateFromValues(const MapGeneratorValues& v) {
  const bool winter = gScenario.TerrainSeason == 2;
  // Winter switches both flags off for the generator without touching the caller's values.
  gArid = winter ? 0 : v.Arid;
  gSavannah = winter ? 0 : v.Savannah;
  // The argument order differs from the field order of the struct, and all eight are 16-bit
  // numbers, so the compiler would not notice a swap.
  GenerateRandomMap(v.StreamsMarsh, v.HillNumber, v.Urbanisation, v.TreeLevel, v.MaxHillHeight,
                    v.HillBaseSize, v.Grassland, v.Rough);
}

std::int16_t RunMapGeneratorScreen() {
  gfx8::Fill(gPane[kPaneMap], 0);
  gfx8::Fill(gPane[kPaneSide], 0);
  ClearMenuList();
  gMapViewSide = 2;
  int cx = 50, cy = 40;
  // Hex 50, 40 may lie outside a small map, so it is clamped before it becomes the cursor.
  ClampHexToMap(&cx, &cy);
  gMapCursorX = static_cast<std::int16_t>(cx);
  gMapCursorY = static_cast<std::int16_t>(cy);
  ClearHoverLine(15);
  RedrawMap(1, 2);
  gMapHoverOutput = 1;
  MapGeneratorValues v{};
  LoadMapGeneratorValues(v);
  bool redraw = true;
  for (;;) {
    sal::SalPumpStep();
    sal::SalIdle(5);
    // Leaves the loop instead of returning, so the clean-up below still runs when the platform
    // layer has gone down.
    if (!sal::SalIsUp()) break;
    // Done on each pass, so a season change to winter clears both flags before the next draw;
    // going back to summer later finds them at 0.
    if (gScenario.TerrainSeason == 2) v.Arid = v.Savannah = 0;
    if (redraw) {
      DrawMapGeneratorScreen(v);
      redraw = false;
    }
    int id = -1;
    // A click on the overview uses up the pass: id stays -1, the menu is not polled, and the full
    // redraw follows on the next pass.
    if (HandleOverviewClick(2, 1)) {
      redraw = true;
      DrawOverviewMap(2, 1);
    } else {
      id = PollMenuInput(1);
    }
    UpdateHoverHelp(15, 1);
    if (id < 2) {
      // Scrolling is skipped while a redraw is pending, since that redraw draws the map anyway.
      if (!redraw && ScrollMapFromInput()) RedrawMap(1, 2);
      PresentScreen();
      continue;
    }
    if (id == 5 || id == kEscapeButtonId) break;
    redraw = true;
    if (id == 2 || id == 3) {
      // Zoom stays within 0 to 5. At either end the level is left alone, but the map is still
      // centred on the cursor.
      if (id == 2 ? gZoomLevel < 5 : gZoomLevel > 0) SetZoomLevel(gZoomLevel + (id == 2 ? 1 : -1));
      CentreMapOn(gMapCursorX, gMapCursorY, 1, 2);
    } else if (id == 4) {
      // Cycling is stopped around the help screen so that it does not change the palette while
      // another screen is showing.
      StopPaletteCycling();
      ShowHelp(5);
      ClearMainPane(0);
      StartPaletteCycling();
    } else if (id == 6) {
      StopPaletteCycling();
      RunMapSaveList();
      StartPaletteCycling();
      // The list centred its panes: the screen's own go back before they are cleared.
      ComputeScreenLayout(1);
      gfx8::Fill(gPane[kPaneMap], 0);
      gfx8::Fill(gPane[kPaneSide], 0);
    } else if (id == 7) {
      // The message goes to the screen before the generator is called, because the loop presents
      // nothing until that call returns.
      gCurPane = kPaneMessage;
      gfx8::Fill(gPane[kPaneMessage], 12);
      PrintAt(3, 3, "Generating map\n");
      UpdateScreen();
      GenerateFromValues(v);
      CentreMapOn(gMapCursorX, gMapCursorY, 0, gActiveSide);
      gShowMapLabels = 1;
    } else if (const ValueRow* row = FindRow(id)) {
      const std::int32_t n = AskNumber(row->prompt);
      if (id == 29) {
        int jungle = 0;
        // The jungle question is asked for summer alone; the other seasons pass 0.
        if (n == 1) jungle = AskNumber("Set Jungle (1) or not (0): ") == 1 ? 1 : 0;
        SetMapGeneratorSeason(n, jungle);
      } else {
        StoreMapGeneratorValue(v, id, n);
      }
    }
    PresentScreen();
  }
  ClearMainPane(0);
  gTextBackground = -1;
  ClearMouseClicks();
  ClearHexShading();
  CloseMenu(&gScreenMenu);
  ClearMenuList();
  DrawTiledBackground(0);
  // Values typed after the last generated map exist only in the struct until this point, so they
  // are copied out on leaving.
  gArid = v.Arid;
  gSavannah = v.Savannah;
  return v.Savannah;
}
