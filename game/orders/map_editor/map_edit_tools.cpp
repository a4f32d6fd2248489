// The MAP EDIT screens' terrain tools: what the tool buttons choose, applying the tool with a left
// or right pick, the two-pick line tools, the map-wide terrain commands and the direct keys.
#include "game/orders/map_editor/map_edit_tools.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "game/data/battle_regions.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/terrain_edges.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/mapgen/map_passes.hpp"
#include "game/mapgen/painters.hpp"
#include "game/rules/unit_selection.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/overview_map.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/prompts.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/waits.hpp"
#include "platform/gfx8/buffers.hpp"

namespace {

// Turns button ids and keys into changes of the global map tables, with the choices of one visit
// held in MapEditCore. RunToolButton either records a tool code in s.Tool or runs a map-wide
// command at once; ApplyToolLeft and ApplyToolRight later paint with the recorded code at the map
// cursor. Line tools take their own path: one pick stores a start hex and the next traces from it,
// with LineStarted, the line start and LineDirection carrying the state between picks. Where an
// undo point is taken, it comes before the change, and the tables derived from the terrain are
// rebuilt after it.
constexpr int kLineTools[7] = {14, 15, 16, 55, 56, 59, 61};

// The position in kLineTools doubles as the index into MapEditCore::LineStarted, so order and
// length of the two must agree: code 55 gives 3 and code 61 gives 6. Other codes give -1, which
// must not be used as an index.
int LineToolIndex(int code) {
  for (int i = 0; i < 7; ++i) {
    if (kLineTools[i] == code) return i;
  }
  return -1;
}

int Season() {
  return gScenario.TerrainSeason;
}
int Month() {
  return gScenario.BattleMonth;
}

// Frozen streams and thick ice: winter, no jungle, January or February.
bool IceMonths() {
  return Season() == 2 && gJungle == 0 && (Month() == 1 || Month() == 2);
}

void ClearMessage() {
  gCurPane = kPaneMessage;
  gfx8::Fill(gPane[kPaneMessage], 0);
  gTextBackground = -1;
  UpdateScreen();
}

// The undo point before a change of the map (the map editor's ring; none in the game).
void PushUndo(const MapEditCore& s) {
  if (s.PushUndo != nullptr) s.PushUndo();
}

template <class Change>
void ChangeMapWithUndo(const MapEditCore& s, Change&& change) {
  // Pushed before change() runs, so the undo point holds the map as it was.
  PushUndo(s);
  change();
}

void ChooseLineTool(MapEditCore& s, int code) {
  // The code must be one of kLineTools, as the index is not checked. Clearing the flag makes the
  // next pick a start hex, and the direction of an earlier line is dropped below.
  s.LineStarted[LineToolIndex(code)] = 0;
  s.Tool = static_cast<std::int16_t>(code);
  s.LineDirection = -1;
}

// The ground kind of the season, as the screen's entry and the jungle toggle set it.
void SetBaseKindFromSeason() {
  if (Season() == 1) {
    gGroundGroup = 1;
    ApplySummerTheme();
  } else if (Season() == 2) {
    // Winter sets the ground group without a theme step; any season other than 1 or 2 is handled
    // as desert.
    gGroundGroup = 18;
  } else {
    gGroundGroup = 36;
    ApplyDesertThemeByRegion();
  }
}

void AfterPaint() {
  RebuildBuildingFlags();
  FinishWaterHexes();
  RebuildTerrainEdges();
}

using Chooser = std::int16_t (*)(int, int, int*);
using Tracer = std::int16_t (*)(int, int, int, int, int);

// One row per line tool. The tracer lays the stretch between two hexes; the chooser then returns
// the graphic for an end hex, which goes into layer, and passes the arm in and out through its
// pointer. Several tools share a layer: road, rail and tram use gRoad, while river, hedgerow and
// trench use gRiver.
struct LineTool {
  int code;
  Tracer trace;
  Chooser choose;
  HexLayer16* layer;
  bool roadLike;  // single hex: combine pieces, the graphic only reports its arm
};

const LineTool* FindLineTool(int code) {
  // Lookup is by code, so row order is free, but the codes must be the same set as kLineTools
  // because ApplyLineTool indexes LineStarted with them. The table is static, so returned pointers
  // stay valid.
  static const LineTool kTools[] = {
      {14, TraceRoadLine, ChooseRoadGraphic, &gRoad, true},
      {15, TracePavedRoadLine, ChoosePavedRoadGraphic, &gPaved, true},
      {59, TraceRailLine, ChooseRailGraphic, &gRoad, true},
      {61, TraceTramLine, ChooseTramGraphic, &gRoad, true},
      {16, TraceRiverLine, ChooseRiverGraphic, &gRiver, false},
      {55, TraceHedgerowLine, ChooseHedgerowGraphic, &gRiver, false},
      {56, TraceTrenchLine, ChooseTrenchGraphic, &gRiver, false},
  };
  for (const LineTool& t : kTools) {
    if (t.code == code) return &t;
  }
  return nullptr;
}

bool HasBuilding(int x, int y) {
  // The map check comes first because it guards the gBlock index.
  return IsOnMap(x, y) && (gBlock[x][y].HexFlags & hexflag::kBuilding) != 0;
}

void RemoveBuildingIfAny(int x, int y) {
  if (HasBuilding(x, y)) RemoveBuildingAtHex(x, y);
}

// A pick has one of three results: with no line started it marks the start hex; on the start hex
// again it lays a single piece; on another hex it traces a segment from the start.
void ApplyLineTool(MapEditCore& s, const LineTool& t) {
  PushUndo(s);
  ClearMouseClicks();
  s.CursorX = gMapCursorX;
  s.CursorY = gMapCursorY;
  const int index = LineToolIndex(t.code);
  const int px = s.CursorX, py = s.CursorY;
  if (!IsOnMap(px, py)) return;
  if (s.LineStarted[index] == 0) {
    s.LineStarted[index] = 1;
    // Shading shows the waiting start hex; the single-piece branch resets it, and a traced segment
    // clears all shading.
    gBlock[px][py].Shade = 1;
    KeepCursorWellInView();
    s.LineStartX = static_cast<std::int16_t>(px);
    s.LineStartY = static_cast<std::int16_t>(py);
    return;
  }
  int arm = s.LineDirection;
  if (px == s.LineStartX && py == s.LineStartY) {
    PaintTerrainAtHex(px, py, t.code);
    if (t.roadLike) {
      CombineRoadPiecesAtHex(px, py);
      // Called for its effect on arm alone; the returned graphic is dropped, unlike in the branch
      // below.
      t.choose(px, py, &arm);
    } else {
      // A river piece leaves a building standing; hedgerow and trench pieces remove it.
      if (t.code != 16) RemoveBuildingIfAny(px, py);
      (*t.layer)[px][py] = t.choose(px, py, &arm);
    }
    s.LineDirection = static_cast<std::int16_t>(arm);
    gBlock[px][py].Shade = 0;
    s.LineStarted[index] = 0;
    KeepCursorWellInView();
    RequestOverviewRedraw();
    return;
  }
  const int sx = s.LineStartX, sy = s.LineStartY;
  // Hedgerows clear buildings on the two end hexes before tracing, trenches only after the end
  // graphics are set.
  if (t.code == 55) {
    RemoveBuildingIfAny(sx, sy);
    RemoveBuildingIfAny(px, py);
  }
  const std::int16_t traced = t.trace(sx, sy, px, py, s.LineDirection);
  // The arm passes from the tracer through the chooser of the picked hex and then that of the
  // start hex. The last value is kept as the direction handed to the next trace, so the order of
  // the two chooser calls matters.
  arm = traced;
  (*t.layer)[px][py] = t.choose(px, py, &arm);
  if (IsOnMap(sx, sy)) (*t.layer)[sx][sy] = t.choose(sx, sy, &arm);
  s.LineDirection = static_cast<std::int16_t>(arm);
  ClearHexShading();
  if (t.code == 56) {
    RemoveBuildingIfAny(px, py);
    RemoveBuildingIfAny(sx, sy);
  }
  // Only the tools drawing on gRiver need the rebuild here; road, paved road, rail and tram skip
  // it.
  if (!t.roadLike) AfterPaint();
  KeepCursorWellInView();
  // The end just traced becomes the next start. In the game, where LineStarted stays 1, picks A, B
  // and C lay A-B and then B-C.
  s.LineStartX = static_cast<std::int16_t>(px);
  s.LineStartY = static_cast<std::int16_t>(py);
  // In the game the line goes on from the picked hex, until the tracer can go no further; in the
  // editor a new segment takes two picks again.
  if (s.GameScreen == 0) {
    s.LineStarted[index] = 0;
  } else if (traced == -1) {
    s.LineStarted[index] = 0;
    // 6 stands for no tool, so the line tool has to be chosen again to draw on.
    s.Tool = 6;
  }
  RequestOverviewRedraw();
}

// Y/N and L/R questions on the message pane.
int Ask(const char* text, int colour = 0) {
  return AskEditorKey(text, 2, 2, colour);
}

void ConvertStreamsToRivers(const MapEditCore& s) {
  if (Ask("Are you sure you wish to convert all streams to rivers? Y/N") != 'y') return;
  PrintAt(2, 12, "How wide do you want to make it? ( range is 0 - 9 ):   ");
  PrintAt(2, 22,
          "NOTE: Rivers will be twice as wide as the number entered. Entering 0 will convert the "
          "stream to swampland.");
  UpdateScreen();
  WaitForKeyOrClick();
  const int key = gLastKey;
  gLastKey = 0;
  // Digits map to 1..10: '0' gives 1 and '3' gives 4. Any other key falls back to 2.
  const int radius = key >= '0' && key <= '9' ? key - '0' + 1 : 2;
  ChangeMapWithUndo(s, [&] { WidenRivers(radius); });
  RebuildTerrainEdges();
  KeepCursorWellInView();
  RequestOverviewRedraw();
  ClearMessage();
}

void AddBeachStrip(const MapEditCore& s) {
  const int key = Ask("Make a beach on the Left or the Right? L/R");
  if (key == 'l' || key == 'r') {
    ChangeMapWithUndo(s, [&] { LayBeach(key == 'l' ? 0 : 1); });
    KeepCursorWellInView();
    RequestOverviewRedraw();
  }
  ClearMessage();
}

void PlaceCityGrid(MapEditCore& s) {
  // Mode 0 holds only while the grid is built. A new early return before the line that restores it
  // would leave the user's house size changed.
  const std::int16_t kept = gHouseSizeMode;
  gHouseSizeMode = 0;
  // Whatever is typed lands in 1..99: 0 or a negative number becomes 1, and 250 becomes 99.
  s.CityGridSize = std::clamp<std::int16_t>(
      PromptNumber(kPaneMessage, "Enter how large a city grid you want to place: "), 1, 99);
  ChangeMapWithUndo(s, [&] { BuildCityGrid(s.CursorX, s.CursorY, s.CityGridSize); });
  gHouseSizeMode = kept;
  FinishWaterHexes();
  RebuildTerrainEdges();
  KeepCursorWellInView();
  RequestOverviewRedraw();
  s.Tool = 0;
}

void EraseMap(const MapEditCore& s) {
  gTextBackground = 0;
  if (Ask("Erase the Map  Y/N ") == 'y') {
    ChangeMapWithUndo(s, [] { ClearMap(); });
    // An erased map is neither a river crossing nor a beach landing, so both flags go with the
    // terrain.
    gWideRiver = 0;
    gBeach = 0;
    KeepCursorWellInView();
    gShowMapLabels = 1;
  }
  ClearMessage();
}

void ChooseWaterDepth(MapEditCore& s) {
  const int key = Ask("Press 1 for -3 deep water or Press 2 for -1 shallow water ", 15);
  // Only '2' picks shallow water; any other key, or a click, gives the deep water tool 12.
  s.Tool = key == '2' ? 86 : 12;
}

void FillArea(MapEditCore& s) {
  if (s.Tool == 14 || s.Tool == 15 || s.Tool == 16) return;
  s.CursorX = gMapCursorX;
  s.CursorY = gMapCursorY;
  ChangeMapWithUndo(s, [&] { PaintTerrainInRadius(s.CursorX, s.CursorY, s.Tool, s.FillRange); });
  FinishWaterHexes();
  RebuildTerrainEdges();
  CentreMapOn(gMapCursorX, gMapCursorY, 1, 2);
  RequestOverviewRedraw();
}

void ToggleJungle(MapEditCore& s) {
  // The flip works only while the flag is 0 or 1, which OpenMapEditView ensures by setting it from
  // the theme.
  gJungle = static_cast<std::uint8_t>(1 - gJungle);
  gScenario.TerrainTheme = gJungle == 1 ? 3 : s.EntryTheme;
  SetBaseKindFromSeason();
}

void ShowToggle(const char* text) {
  gCurPane = kPaneMessage;
  gfx8::Fill(gPane[kPaneMessage], 0);
  gTextBackground = -1;
  PrintAt(5, 5, "%s", text);
  UpdateScreen();
  WaitMilliseconds(1000);
}

// A hex value typed on the message pane; ESC leaves the hex as it was.
void PromptHexValue(MapEditCore& s, const char* prompt, int field) {
  const std::int16_t value = PromptNumber(kPaneMessage, prompt);
  const int x = s.CursorX, y = s.CursorY;
  // Only -9999 means escape. Other negative numbers are stored, so heights below zero can be
  // typed.
  if (value != -9999 && IsOnMap(x, y)) {
    if (field == 0) {
      ChangeMapWithUndo(s, [&] { gBlock[x][y].GroundHeight = value; });
    } else if (field == 1) {
      gBlock[x][y].ObstacleHeight = value;
    } else {
      gBlock[x][y].Density = value;
    }
  }
  gCurPane = kPaneMessage;
  gfx8::Fill(gPane[kPaneMessage], 0);
  gTextBackground = -1;
  UpdateScreen();
}

void ToggleHouseLock() {
  char text[64];
  // Locking needs a house type already recorded. With gLastHouseType still negative the other
  // branch runs and the houses stay unlocked.
  if (gLockedHouseType == -1 && gLastHouseType >= 0) {
    gLockedHouseType = gLastHouseType;
    std::snprintf(text, sizeof text, "Locked house to type %d", gLockedHouseType);
  } else {
    gLockedHouseType = -1;
    std::snprintf(text, sizeof text, "Houses UNLOCKED ");
  }
  PrintAt(5, 5, "%s", text);
  UpdateScreen();
  WaitMilliseconds(333);
}

void ClearAllMapTexts(const MapEditCore& s) {
  if (Ask("Clear all map text strings? Y/N") == 'y') {
    ChangeMapWithUndo(s, [] {
      // Texts and hex labels are emptied in one change, so a single undo point covers both and no
      // hex keeps a label for a text that is gone.
      for (auto& text : gMapText) std::fill(std::begin(text), std::end(text), '\0');
      for (auto& column : gBlock) {
        for (BlockRec& b : column) b.MapLabel = 0;
      }
    });
  }
  // Labels are switched on whatever the answer was.
  gShowMapLabels = 1;
}

}  // namespace

bool IsLineTool(int code) {
  return LineToolIndex(code) >= 0;
}

const char* EditToolName(int code) {
  // The name table starts at code 6, so code 14 reads entry 8. Codes outside the table and null
  // entries both give an empty string, so callers can print the result unchecked.
  if (code < 6 || code - 6 >= kEditToolCount) return "";
  const char* name = gEditToolName[code - 6];
  return name != nullptr ? name : "";
}

void ApplyToolLeft(MapEditCore& s) {
  // Line tools leave before the steps below because ApplyLineTool pushes its own undo point and
  // records the cursor itself.
  if (const LineTool* line = FindLineTool(s.Tool)) {
    ApplyLineTool(s, *line);
    RefreshHoverHelp();
    return;
  }
  PushUndo(s);
  ClearMouseClicks();
  s.CursorX = gMapCursorX;
  s.CursorY = gMapCursorY;
  PaintTerrainAtHex(s.CursorX, s.CursorY, s.Tool);
  // This tool asks for a panel rebuild, since painting alone does not set Dirty.
  if (s.Tool == 54) s.FullRedraw = 1;
  AfterPaint();
  KeepCursorWellInView();
  RequestOverviewRedraw();
  // The status line shows the painted hex, not what it was.
  RefreshHoverHelp();
}

void ApplyToolRight(MapEditCore& s) {
  // Line tools need a start and an end, which a one-pick area cannot give them; tool 60 is refused
  // as well.
  if (IsLineTool(s.Tool) || s.Tool == 60) return;
  PushUndo(s);
  ClearMouseClicks();
  s.CursorX = gMapCursorX;
  s.CursorY = gMapCursorY;
  PaintTerrainAtHex(s.CursorX, s.CursorY, s.Tool);
  RequestOverviewRedraw();
  for (int direction = 0; direction < 6; ++direction) {
    int nx = -1, ny = -1;
    StepHex(direction, 1, s.CursorX, s.CursorY, &nx, &ny);
    PaintTerrainAtHex(nx, ny, s.Tool);
    s.LineStartX = static_cast<std::int16_t>(nx);
    s.LineStartY = static_cast<std::int16_t>(ny);
  }
  // Rebuilt once, after the picked hex and its six neighbours are painted, rather than after each
  // hex.
  AfterPaint();
  KeepCursorWellInView();
  RefreshHoverHelp();
}

// There are three ways out. Leaving the switch marks the panel dirty and returns true; an early
// true uses up the id without a redraw; false lets the caller try its own commands.
bool RunToolButton(MapEditCore& s, int id) {
  switch (id) {
    case 7:
    case 8:
    case 9:
    case 10:
    case 13:
    case 19:
    case 22:
    case 28:
    case 29:
    case 36:
    case 57:
    case 58:
    case 62:
    case 63:
    case 64:
    case 65:
    case 66:
    case 67:
    case 68:
    case 69:
    case 73:
    case 76:
    case 77:
    case 78:
    case 79:
    case 80:
    case 81:
    case 82:
    case 83:
    case 84:
    case 85:
      s.Tool = static_cast<std::int16_t>(id);
      break;
    case 70:
    case 71:
    case 72:
      s.Tool = 11;
      break;
    case 101:
    case 102:
    case 103:
      // Gives tools 21, 23 and 24 for ids 101, 102 and 103. Tool codes and button ids are separate
      // numbers: buttons 21 and 23 run the beach and city grid commands below.
      s.Tool = static_cast<std::int16_t>(id == 101 ? 21 : id - 79);
      break;
    case 301:
    case 302:
    case 303:
    case 304:
    case 305:
    case 306:
    case 307:
      // Ids 301..307 become tools 48..54.
      s.Tool = static_cast<std::int16_t>(id - 253);
      break;
    case 14:
    case 15:
    case 16:
      ChooseLineTool(s, id);
      break;
    case 308:
      ChooseLineTool(s, 55);
      break;
    case 309:
      ChooseLineTool(s, 56);
      break;
    case 310:
      ChooseLineTool(s, 59);
      break;
    case 311:
      ChooseLineTool(s, 61);
      break;
    case 74:
      // Outside the ice months the button does nothing, but returning true still stops the caller
      // from looking for another command.
      if (!IceMonths()) return true;
      s.Tool = 74;
      break;
    case 75:
      if (!IceMonths()) return true;
      // The same river tool as button 16, only tied to the ice months.
      ChooseLineTool(s, 16);
      break;
    case 12:
      ChooseWaterDepth(s);
      break;
    case 17:
    case 18:
      // Both buttons share one mode: 2 becomes 1 and anything else becomes 2, so the first press
      // after entry, where the mode is 1, gives 2. Choosing a size also releases a locked house
      // type.
      gHouseSizeMode = gHouseSizeMode == 2 ? 1 : 2;
      s.Tool = static_cast<std::int16_t>(id);
      gLockedHouseType = -1;
      break;
    case 31:
      // The index moves on before it is used and wraps from 3 to 0. From index 1 a press gives
      // index 2 and tool 33.
      gSpecialBuildingIndex = static_cast<std::int16_t>(gSpecialBuildingIndex + 1);
      if (gSpecialBuildingIndex > 3) gSpecialBuildingIndex = 0;
      gHouseSizeMode = 2;
      s.Tool = static_cast<std::int16_t>(31 + gSpecialBuildingIndex);
      gLockedHouseType = -1;
      break;
    case 30:
      s.Tool = 30;
      gYardKind = 47;
      break;
    case 37:
      // Levels 5..15 map to tools 37..47.
      s.Tool = static_cast<std::int16_t>(s.TopHillLevel + 32);
      break;
    case 38:
      s.TopHillLevel = static_cast<std::int16_t>(s.TopHillLevel + 1);
      // Level 15 wraps to 5, so the tool goes from 47 back to 37.
      if (s.TopHillLevel > 15) s.TopHillLevel = 5;
      s.Tool = static_cast<std::int16_t>(s.TopHillLevel + 32);
      break;
    case 2:
    case 3:
      // Zoom stays within 0..5: id 2 steps up, id 3 steps down, and a press at either end leaves
      // the level alone.
      if (id == 2 ? gZoomLevel < 5 : gZoomLevel > 0) SetZoomLevel(gZoomLevel + (id == 2 ? 1 : -1));
      CentreMapOn(gMapCursorX, gMapCursorY, 1, 2);
      s.LineStartX = gMapCursorX;
      s.LineStartY = gMapCursorY;
      // With Dirty cleared and the early return, zooming does not cause a panel rebuild.
      s.Dirty = 0;
      return true;
    case 111:
      FillArea(s);
      break;
    case 112: {
      // In the game an escaped or negative answer keeps the range the fill had.
      const std::int16_t range = PromptNumber(kPaneMessage, "New Fill Range: ");
      if (s.GameScreen == 0 || range >= 0) s.FillRange = range;
      break;
    }
    case 121:
      ToggleJungle(s);
      break;
    case 300:
      s.Page = static_cast<std::int16_t>(s.Page == 1 ? 0 : 1);
      break;
    case 20:
      ConvertStreamsToRivers(s);
      break;
    case 21:
      AddBeachStrip(s);
      break;
    case 23:
      PlaceCityGrid(s);
      break;
    case 27:
      EraseMap(s);
      break;
    default:
      return false;
  }
  s.Dirty = 1;
  return true;
}

// Keys must arrive lower-cased, or 'M' would find no command. An unknown key returns false and
// leaves the state untouched, so the caller can try its own keys.
bool RunDirectKey(MapEditCore& s, int key) {
  switch (key) {
    case ';':
      ToggleHouseLock();
      break;
    case '#':
      ClearAllMapTexts(s);
      break;
    case '*':
      PromptHexValue(s, "Set hex height > ", 0);
      break;
    case '<':
      PromptHexValue(s, "Set Obstacle height > ", 1);
      break;
    case '>':
      PromptHexValue(s, "Set Density of terrain > ", 2);
      break;
    case '.':
      gPref[pref::kHexGrid] = static_cast<std::int16_t>(1 - gPref[pref::kHexGrid]);
      CentreMapOn(gMapCursorX, gMapCursorY, 1, 2);
      break;
    case '_': {
      const bool on = gPref[pref::kObjectiveFlags] == 0;
      gPref[pref::kObjectiveFlags] = on ? 1 : 0;
      ShowToggle(on ? "Victory hex display ENABLED" : "DISABLED Victory hex display");
      break;
    }
    case 'm': {
      const bool on = gShowMapLabels != 1;
      gShowMapLabels = on ? 1 : 0;
      ShowToggle(on ? "Map text ENABLED" : "Map text OFF");
      break;
    }
    default:
      return false;
  }
  s.Dirty = 1;
  return true;
}

void SetEditorBaseKind() {
  SetBaseKindFromSeason();
}

void ShowEditorMessage(const char* text, int x, int y, int colour, int ms) {
  gCurPane = kPaneMessage;
  gfx8::Fill(gPane[kPaneMessage], colour);
  PrintAt(x, y, "%s", text);
  UpdateScreen();
  // With 0 the call returns at once and the text stays up, which is how AskEditorKey shows its
  // question.
  if (ms > 0) WaitMilliseconds(ms);
}

int AskEditorKey(const char* text, int x, int y, int colour) {
  ShowEditorMessage(text, x, y, colour, 0);
  WaitForKeyOrClick();
  const int key = std::tolower(gLastKey);
  // Cleared so the answer is not read again as a tool key. A click returns 0, so callers that test
  // for 'y' take it as a refusal.
  gLastKey = 0;
  return key;
}

void PutObjectivesOffMap() {
  for (int i = 0; i < 21; ++i) {
    gScenario.ObjectiveX[i] = 222;
    gScenario.ObjectiveY[i] = 222;
    gScenario.ObjectiveValue[i] = 50;
    gScenario.ObjectiveOwner[i] = 2;
    // Marker numbers follow the objective index: objective 0 has object 2000 and objective 20 has
    // object 2020.
    MoveMapObject(2000 + i, 0, 0);
  }
}

void FormatRegionMessage(char* text, std::size_t size, const char* lead) {
  std::snprintf(text, size, "%s Vt Brix map location ID #%d -> %s \n", lead, gScenario.RegionId,
                RegionName(gScenario.RegionId));
}

// Must cover the same fields as TakeModifiers; one missing here would keep its live value after a
// restore.
void PutModifiersBack(const SavedModifiers& saved) {
  gGrassInJungle = saved.GrassInJungle;
  gArid = saved.Arid;
  gFrozenRivers = saved.FrozenRivers;
  gPlainFields = saved.PlainFields;
  gClimateCode = saved.ClimateCode;
  gRoadOverride = saved.RoadOverride;
  gSettlementSize = saved.SettlementSize;
  gSavannah = saved.Savannah;
}

void TakeModifiers(SavedModifiers& saved) {
  saved.GrassInJungle = gGrassInJungle;
  saved.Arid = gArid;
  saved.FrozenRivers = gFrozenRivers;
  saved.PlainFields = gPlainFields;
  saved.ClimateCode = gClimateCode;
  saved.RoadOverride = gRoadOverride;
  saved.SettlementSize = gSettlementSize;
  saved.Savannah = gSavannah;
}

void OpenMapEditView(MapEditCore& s) {
  s.EntryTheme = gScenario.TerrainTheme;
  // Theme 3 is the jungle theme, the same pairing that ToggleJungle writes.
  gJungle = gScenario.TerrainTheme == 3 ? 1 : 0;
  gHouseSizeMode = 1;
  ComputeScreenLayout(1);
  ClearMainPane(0);
  ClearMenuList();
  gMapViewSide = 2;
  gTreeLevel = 0;
  int cx = 50, cy = 40;
  // The start hex 50, 40 may lie outside a small map, so it is clamped before it becomes the
  // cursor.
  ClampHexToMap(&cx, &cy);
  gMapCursorX = static_cast<std::int16_t>(cx);
  gMapCursorY = static_cast<std::int16_t>(cy);
  s.CursorX = gMapCursorX;
  s.CursorY = gMapCursorY;
}
