// The BUILD screen: before the battle the deploying side spends its build points on minefields,
// dragon's teeth, fire trenches and barbed wire in its own half of the map.
#include "game/orders/build_screen.hpp"

#include <algorithm>
#include <cctype>

#include "game/ai/defender_obstacles.hpp"
#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/random.hpp"
#include "game/data/terrain_edges.hpp"
#include "game/forces/screen_kit.hpp"
#include "game/forces/unit_panel.hpp"
#include "game/mapgen/map_finishing.hpp"
#include "game/mapgen/map_passes.hpp"
#include "game/mapgen/painters.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/message_pauses.hpp"
#include "game/shell/overview_map.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/preferences_screen.hpp"
#include "game/shell/screen_present.hpp"

namespace {

namespace hf = hex_flag;

// Both ranges are half open. Barbed wire has no range of its own: it lives in the minefield slots
// and is told apart by its sprite.
constexpr int kMineFirst = loc_slot::kMinefield, kMineEnd = loc_slot::kMinefield + 1000;
constexpr int kDragonFirst = loc_slot::kDragonTeeth, kDragonEnd = loc_slot::kDragonTeeth + 200;
constexpr int kMineSprite = 1426, kWireSprite = 1491;
// The code serves twice: as the terrain painted into a hex and as the value of `laying` that sends
// map picks to LayTrenchAt.
constexpr int kTrenchCode = 56;
constexpr int kQuit = 8;
constexpr std::uint32_t kCrossings = hf::kWoodenBridge | hf::kStoneBridge | hf::kSecondaryRoad |
                                     hf::kPavedRoad | hf::kRailway | hf::kTramlines;

// The state of one visit to the screen. The editing functions work on the build hex x, y, which a
// pick or a keypad step sets, and not directly on the map cursor.
struct BuildScreen {
  int side = 0;
  // Off the map until the first pick, so InHalf refuses each build command before that.
  int x = -1, y = -1;  // the build hex
  bool redraw = true;
  bool quit = false;
  bool trench_prompt = false;
  int laying = -1;  // -1 idle, 56 waiting for the start and end picks, 0 ended
  bool start_chosen = false;
  // The direction handed from one traced trench line to the next; -1 means there is none.
  int direction = -1;
  int start_x = 0, start_y = 0;
  int line_x = 0;
};

// A stored line of 0 means none was set. The result keeps five columns from both edges: with gMaxX
// 100 the default is 50, a stored 2 becomes 5 and a stored 120 becomes 95.
int BuildLine(int side) {
  int line = gMaxX / 2;
  if (gCampNum == 3 && gScenario.DeployLineX[side] != 0) line = gScenario.DeployLineX[side];
  line = std::max(line, 5);
  return std::min(line, gMaxX - 5);
}

// Checks the size of the present map and that of the arrays, because the hex is used directly as
// an index afterwards.
bool OnMap(int x, int y) {
  return x >= 0 && x < gMaxX && y >= 0 && y < gMaxY && x < kMapWidthMax && y < kMapHeightMax;
}

// The line's own column counts as inside for both sides. The editor may build anywhere, but still
// only on the map.
bool InHalf(const BuildScreen& s) {
  if (!OnMap(s.x, s.y)) return false;
  if (gEditorMode != 0) return true;
  return gScenario.SideMapEdge[s.side] == 0 ? s.x <= s.line_x : s.x >= s.line_x;
}

std::uint32_t Flags(int x, int y) {
  return gBlock[x][y].HexFlags;
}

// Water takes nothing unless a bridge, road, railway or tram line crosses it.
bool WaterRefuses(int x, int y) {
  const std::uint32_t f = Flags(x, y);
  return (f & hf::kWater) != 0 && (f & kCrossings) == 0;
}

bool IsTrench(int x, int y) {
  return (Flags(x, y) & hf::kTrench) != 0;
}

bool HasPoints(const BuildScreen& s) {
  return gMineBuy2[s.side] > 0;
}

// start_chosen is left as it is; ToggleTrenchLaying clears it when laying begins again.
void EndTrenchLaying(BuildScreen& s) {
  s.trench_prompt = false;
  s.laying = -1;
}

// FindObstacleSlot can also return a slot for a new object when the hex has none, so the slot
// alone proves nothing and `found` decides.
int FirstOnHex(int first, int end, int x, int y) {
  bool found = false;
  const int slot = FindObstacleSlot(first, end, x, y, &found);
  return found ? slot : -1;
}

// One sprite for each ten points of strength: 10 gives 1426, 20 gives 1427 and 40 gives 1429, the
// last one.
int MineSprite(int strength) {
  return kMineSprite + std::clamp(strength / 10 - 1, 0, 3);
}

// Strength 10 draws from the pair at 1421, and 20 or more from the pair at 1423. The pick is
// random on each call, so the picture may change when the strength does.
int DragonSprite(int strength) {
  const int tier = std::min(strength / 10 - 1, 1);
  return (tier <= 0 ? 1421 : 1423) + RandomBelow(2);
}

// Does not touch Overlay, where the strength is kept; the caller sets it.
void PlaceObject(int slot, const BuildScreen& s, int hidden, int sprite) {
  MoveMapObject(slot, s.x, s.y);
  LocRec& o = gLoc[slot];
  o.Owner = static_cast<std::int16_t>(s.side);
  o.Hidden = static_cast<std::uint8_t>(hidden);
  o.Sprite = static_cast<std::int16_t>(sprite);
  o.Heading = 5;
}

// Each call costs one point and adds 10, up to 40. All refusals come before the first write, so a
// refused call costs nothing, though it may already have ended trench laying.
bool AddMinefield(BuildScreen& s) {
  if (!InHalf(s) || s.x < 1 || !HasPoints(s) || gWire[s.x][s.y] != 0) return false;
  EndTrenchLaying(s);
  if (IsTrench(s.x, s.y) || WaterRefuses(s.x, s.y)) return false;
  bool found = false;
  const int slot = FindObstacleSlot(kMineFirst, kMineEnd, s.x, s.y, &found);
  if (slot < 0) return false;
  // The shared slot range can return a wire object for this hex, and its Overlay is not a mine
  // strength.
  if (found && gLoc[slot].Sprite == kWireSprite) return false;
  const int strength = found ? gLoc[slot].Overlay : 0;
  if (strength >= 40) return false;
  gLoc[slot].Overlay = static_cast<std::int16_t>(strength + 10);
  gMine[s.x][s.y] = 1;
  gWire[s.x][s.y] = 0;
  --gMineBuy2[s.side];
  PlaceObject(slot, s, 1, MineSprite(strength + 10));
  return true;
}

// Takes off 10 and returns one point, the reverse of AddMinefield. At 0 the map object and the
// hex's mark go together, so that gMine and gLoc agree.
bool SubtractMinefield(BuildScreen& s) {
  if (!InHalf(s) || gWire[s.x][s.y] != 0) return false;
  EndTrenchLaying(s);
  const int slot = FirstOnHex(kMineFirst, kMineEnd, s.x, s.y);
  if (slot < 0 || gLoc[slot].Overlay < 10) return false;
  LocRec& o = gLoc[slot];
  o.Overlay = static_cast<std::int16_t>(o.Overlay - 10);
  ++gMineBuy2[s.side];
  if (o.Overlay == 0) {
    RemoveMapObject(slot);
    gMine[s.x][s.y] = 0;
    gWire[s.x][s.y] = 0;
  } else {
    o.Sprite = static_cast<std::int16_t>(MineSprite(o.Overlay));
  }
  return true;
}

// Pays one point for each 10 of strength, as mines do, but in its own slot range, so the wire and
// mine marks play no part.
bool AddDragonTeeth(BuildScreen& s) {
  if (!InHalf(s) || WaterRefuses(s.x, s.y) || IsTrench(s.x, s.y) || !HasPoints(s)) return false;
  EndTrenchLaying(s);
  bool found = false;
  const int slot = FindObstacleSlot(kDragonFirst, kDragonEnd, s.x, s.y, &found);
  if (slot < 0) return false;
  const int strength = (found ? gLoc[slot].Overlay : 0) + 10;
  gLoc[slot].Overlay = static_cast<std::int16_t>(strength);
  gDragon[s.x][s.y] = 1;
  --gMineBuy2[s.side];
  PlaceObject(slot, s, 0, DragonSprite(strength));
  gLoc[slot].SecondSprite = -1;
  // Teeth on a building hex replace the building: its flags become a plain slope and the paved
  // road goes. SubtractDragonTeeth does not bring them back.
  if ((Flags(s.x, s.y) & (hf::kStoneBuilding | hf::kWoodenBuilding)) != 0) {
    gPaved[s.x][s.y] = -1;
    gBlock[s.x][s.y].HexFlags = hf::kSlope;
  }
  return true;
}

bool SubtractDragonTeeth(BuildScreen& s) {
  if (!InHalf(s)) return false;
  EndTrenchLaying(s);
  const int slot = FirstOnHex(kDragonFirst, kDragonEnd, s.x, s.y);
  if (slot < 0 || gLoc[slot].Overlay < 10) return false;
  LocRec& o = gLoc[slot];
  o.Overlay = static_cast<std::int16_t>(o.Overlay - 10);
  ++gMineBuy2[s.side];
  if (o.Overlay == 0) {
    RemoveMapObject(slot);
    gDragon[s.x][s.y] = 0;
  } else {
    o.Sprite = static_cast<std::int16_t>(DragonSprite(o.Overlay));
  }
  return true;
}

// Switches laying on or off without building anything. While it is on, picks on the map are read
// as the start and end of a trench instead of as a new build hex.
bool ToggleTrenchLaying(BuildScreen& s) {
  if (!InHalf(s) || !HasPoints(s)) return false;
  if (s.trench_prompt) {
    EndTrenchLaying(s);
  } else {
    s.trench_prompt = true;
    s.start_chosen = false;
    s.laying = kTrenchCode;
  }
  s.direction = -1;
  return true;
}

// The order matters: FinishWaterHexes takes building heights from the building flags and may
// change ground, and the edges are made from the final terrain.
void FinishTerrain() {
  RebuildBuildingFlags();
  FinishWaterHexes();
  RebuildTerrainEdges();
}

bool RemoveTrench(BuildScreen& s) {
  if (!InHalf(s)) return false;
  EndTrenchLaying(s);
  if (!IsTrench(s.x, s.y)) return false;
  gBlock[s.x][s.y].HexFlags &= ~hf::kTrench;
  // gRiver holds the trench's line graphic, so it has to be cleared along with the flag or the
  // line would stay in the map data.
  gRiver[s.x][s.y] = -1;
  s.start_chosen = false;
  s.laying = 0;
  s.direction = -1;
  FinishTerrain();
  ++gMineBuy2[s.side];
  return true;
}

// The mines and wire of a hex exclude each other, by the hex marks and again by the objects found
// in the slots.
bool AddWire(BuildScreen& s) {
  if (!InHalf(s) || s.x < 1 || WaterRefuses(s.x, s.y) || !HasPoints(s) || gMine[s.x][s.y] != 0 ||
      gWire[s.x][s.y] != 0) {
    return false;
  }
  EndTrenchLaying(s);
  if (IsTrench(s.x, s.y)) return false;
  int free_slot = -1;
  // The whole range is searched, since a mine or wire object on this hex may stand after a free
  // slot. The last free slot is the one used.
  for (int slot = kMineFirst; slot < kMineEnd; ++slot) {
    const LocRec& o = gLoc[slot];
    if (o.X == s.x && o.Y == s.y &&
        (o.Sprite == kWireSprite || (o.Sprite >= kMineSprite && o.Sprite <= kMineSprite + 3))) {
      return false;
    }
    // A slot with both coordinates below 1 counts as free. An object at (0, 0) would look free
    // too, which the earlier refusal of column 0 prevents.
    if (o.X < 1 && o.Y < 1) free_slot = slot;
  }
  if (free_slot < 0 || !IsClearPlacementHex(s.x, s.y)) return false;
  // For wire Overlay holds one of two codes and no strength. It would pass the test for 10 or more
  // in SubtractMinefield, whose gWire check keeps wire out.
  gLoc[free_slot].Overlay = static_cast<std::int16_t>(RandomBelow(99) > 80 ? 1005 : 1004);
  gMine[s.x][s.y] = 0;
  gWire[s.x][s.y] = 1;
  --gMineBuy2[s.side];
  PlaceObject(free_slot, s, 0, kWireSprite);
  return true;
}

bool RemoveWire(BuildScreen& s) {
  if (!InHalf(s) || gMine[s.x][s.y] != 0 || gWire[s.x][s.y] == 0) return false;
  EndTrenchLaying(s);
  const int slot = FirstOnHex(kMineFirst, kMineEnd, s.x, s.y);
  if (slot < 0) return false;
  gLoc[slot].Overlay = 0;
  ++gMineBuy2[s.side];
  RemoveMapObject(slot);
  gMine[s.x][s.y] = 0;
  gWire[s.x][s.y] = 0;
  // The sprites are cleared as well, because the slot goes back to a range where the sprite tells
  // wire from mines.
  gLoc[slot].SecondSprite = -1;
  gLoc[slot].Sprite = -1;
  return true;
}

// Uses the shape sheet when it is loaded and the button can be made, and otherwise an ordinary
// panel button with the same id, key and help.
void AddPzButton(int id, int x, int y, int frame, int key, const char* help) {
  ButtonRec* b = nullptr;
  if (!gPzbutShape.empty()) b = AddShapeButton(&gScreenMenu, id, x, y, gPzbutShape, frame, key);
  if (b == nullptr) {
    AddPanelButton(id, x, y, -1, key, "", help);
  } else {
    SetButtonHelp(static_cast<std::int16_t>(id), "%s", help);
  }
}

struct HelpRow {
  int id;
  const char* text;
};
// BuildPanel takes these rows by position and StoreHelp by id. The order is that of the panel, not
// of the ids (row 2 is id 6), so a new row in the middle shifts the texts of the buttons after it.
constexpr HelpRow kHelp[] = {
    {2, "Add a Minefield at the Cursor Location\n"},
    {3, "Subtract a Minefield from the Cursor Location\n"},
    {6, "Zoom the Map\n"},
    {4, "Add Dragon's Teeth to the Cursor Location\n"},
    {5, "Subtract Dragon's Teeth from the Cursor Location\n"},
    {7, "Unzoom the Map\n"},
    {9, "Add a fire trench - set start & end points"},
    {10, "Remove any fire trench from hex"},
    {11, "Add barbed wire to hex"},
    {12, "Remove any barbed wire from hex"},
    {kQuit, "Quit the Build Menu\n"},
};

void StoreHelp() {
  for (const HelpRow& h : kHelp) SetButtonHelp(static_cast<std::int16_t>(h.id), "%s", h.text);
}

// Draws the panel and the message line from the state in `s`, leaves kPaneSide as the current pane
// and clears `redraw`, which lets RunBuildScreen take map input again.
void BuildPanel(BuildScreen& s) {
  ComputeScreenLayout(0);
  OpenMenu(&gScreenMenu);
  if (gScreenWidth == 640) DrawActionMenuFrame(kPaneSide, 12, 0);
  gCurPane = kPaneSide;
  gLeftMargin = 4;
  gMinButtonWidth = 94;
  InitMenu(&gScreenMenu, 4, 1, -1, " ");
  gTextBackground = -1;
  SetInk(1);
  PrintAt(38, 4, "BUILD");
  AddPzButton(2, 4, 20, 144, 'a', kHelp[0].text);
  AddPzButton(3, 36, 20, 148, 's', kHelp[1].text);
  AddPanelButton(6, 68, 20, 300, '+', "+", kHelp[2].text);
  AddPzButton(4, 4, 50, 152, 'd', kHelp[3].text);
  AddPzButton(5, 36, 50, 156, 'x', kHelp[4].text);
  AddPanelButton(7, 68, 50, 305, '-', "-", kHelp[5].text);
  AddPzButton(9, 4, 80, 160, 't', kHelp[6].text);
  AddPzButton(10, 36, 80, 164, 'y', kHelp[7].text);
  AddPzButton(11, 4, 110, 168, 'w', kHelp[8].text);
  AddPzButton(12, 36, 110, 172, 'r', kHelp[9].text);
  AddPanelButton(kQuit, 36, 140, 440, 'q', "Quit", kHelp[10].text);
  DrawOverviewMap(s.side, 1);
  UpdateScreen();
  if (gPane[kPaneMessage] != nullptr) gfx8::Fill(gPane[kPaneMessage], 0);
  gCurPane = kPaneMessage;
  SetInk(13);
  PrintAt(
      20, 4, "%s",
      s.trench_prompt ? "Laying Trenches - select start & end points" : "MOVE CURSOR TO BUILD HEX");
  PrintAt(20, 14, "Build Points %u", static_cast<unsigned>(gMineBuy2[s.side]));
  SetInk(10);
  gCurPane = kPaneSide;
  UpdateScreen();
  s.redraw = false;
}

// True means that the map or the laying mode changed, upon which the caller brings the cursor into
// view and redraws. Zooming asks for its own redraw and returns false.
bool DoButton(BuildScreen& s, int id) {
  switch (id) {
    case 2:
      return AddMinefield(s);
    case 3:
      return SubtractMinefield(s);
    case 4:
      return AddDragonTeeth(s);
    case 5:
      return SubtractDragonTeeth(s);
    case 9:
      return ToggleTrenchLaying(s);
    case 10:
      return RemoveTrench(s);
    case 11:
      return AddWire(s);
    case 12:
      return RemoveWire(s);
    case 6:
      StepZoom(1, s.side);
      s.redraw = true;
      return false;
    case 7:
      StepZoom(-1, s.side);
      s.redraw = true;
      return false;
    case kQuit:
    case kEscapeButtonId:
      s.quit = true;
      return false;
    default:
      return false;
  }
}

// A keypad digit moves the map cursor one hex; true when the key was one.
bool CursorKey(BuildScreen& s, int key) {
  static constexpr struct {
    char key;
    int direction;
  } kSteps[] = {{'6', 0}, {'3', 1}, {'1', 2}, {'4', 3}, {'7', 4}, {'9', 5}};
  // 8 and 2 change the row alone, and row gMaxY - 2 is the lowest that 2 reaches. The other digits
  // go through the table to StepMapCursor.
  if (key == '8') {
    if (gMapCursorY > 0) --gMapCursorY;
  } else if (key == '2') {
    if (gMapCursorY + 1 < gMaxY - 1) ++gMapCursorY;
  } else {
    const auto* step = std::find_if(std::begin(kSteps), std::end(kSteps),
                                    [key](const auto& k) { return k.key == key; });
    if (step == std::end(kSteps)) return false;
    StepMapCursor(step->direction, 0, 0, 1);
  }
  // The build hex follows the cursor, so obstacles can be placed by keyboard without a pick.
  s.x = gMapCursorX;
  s.y = gMapCursorY;
  KeepCursorWellInView();
  gLastKey = 0;
  return true;
}

// Works in pairs of picks: the first only stores the start, the second paints. Picking the start
// again makes a trench of a single hex.
void LayTrenchAt(BuildScreen& s, int px, int py) {
  if (!s.start_chosen) {
    s.start_x = px;
    s.start_y = py;
    s.x = px;
    s.y = py;
    s.start_chosen = true;
    return;
  }
  int arm = s.direction;
  if (px == s.start_x && py == s.start_y) {
    PaintTerrainAtHex(px, py, kTrenchCode);
    if (IsTrench(px, py)) gRiver[px][py] = ChooseTrenchGraphic(px, py, &arm);
    s.direction = arm;
    s.start_chosen = false;
    s.laying = 0;
  } else {
    s.direction = TraceTrenchLine(s.start_x, s.start_y, px, py, s.direction);
    // Both ends get their graphic after the line is traced, the far end first, with one arm value
    // passed through both calls.
    int end_arm = s.direction;
    if (OnMap(px, py) && IsTrench(px, py)) gRiver[px][py] = ChooseTrenchGraphic(px, py, &end_arm);
    if (IsTrench(s.start_x, s.start_y)) {
      gRiver[s.start_x][s.start_y] = ChooseTrenchGraphic(s.start_x, s.start_y, &end_arm);
    }
    FinishTerrain();
    s.x = px;
    s.y = py;
    s.start_chosen = false;
    // With a direction left over, `laying` stays on and the next two picks lay another line; -1
    // ends it.
    if (s.direction == -1) s.laying = 0;
  }
}

void PickHex(BuildScreen& s) {
  const int px = gMapCursorX, py = gMapCursorY;
  if (s.laying == kTrenchCode) {
    ClearMouseClicks();
    if (!OnMap(px, py)) return;
    LayTrenchAt(s, px, py);
    s.redraw = true;
    return;
  }
  RedrawMap(1, s.side);
  ClearMouseClicks();
  // A border hex is not accepted as the build hex; the previous one then stays in force.
  if (px > 0 && px < gMaxX - 1 && py > 0 && py < gMaxY - 1) {
    s.x = px;
    s.y = py;
  }
  if (gCursorUnit != -1 && IsUnitNumber(gCursorUnit)) {
    DrawUnitPanel(gCursorUnit, 1);
    WaitMessageDelay();
  }
}

}  // namespace

// Any active side other than 1 builds as side 0. Each pass handles one kind of input, in the order
// button, key, overview click, scrolling, map click.
void RunBuildScreen() {
  BuildScreen s;
  s.side = gActiveSide == 1 ? 1 : 0;
  s.line_x = BuildLine(s.side);
  ClearButtonHelp();
  if (gPane[kPaneSide] != nullptr) gfx8::Fill(gPane[kPaneSide], 0);
  // BuildPanel sets its own minimum button width, so the old one is kept here and put back on
  // leaving.
  const std::int16_t min_width = gMinButtonWidth;
  while (!s.quit) {
    if (!NextScreenPass()) break;
    gCurPane = kPaneSide;
    if (s.redraw) BuildPanel(s);
    StoreHelp();
    SetInk(1);
    const int id = PollMenuInput(1);
    UpdateHoverHelp(10, 1);
    if (id > 1) {
      if (DoButton(s, id)) {
        KeepCursorWellInView();
        s.redraw = true;
      }
    } else if (gLastKey != 0) {
      const int key = std::tolower(gLastKey);
      if (key == 13) {
        gLastKey = 0;
        // A pick waits until the pending redraw is done, so that it is not made against an
        // outdated picture.
        if (!s.redraw) PickHex(s);
      } else if (!CursorKey(s, key)) {
        gLastKey = 0;
      }
    } else if (!s.redraw && HandleOverviewClick(s.side, 1)) {
      DrawOverviewMap(s.side, 0);
      CentreMapOn(gMapCursorX, gMapCursorY, 1, s.side);
    } else if (!s.redraw && ScrollMapFromInput()) {
      RedrawMap(0, s.side);
    } else if (!s.redraw && PickHexAtLeftClick()) {
      PickHex(s);
    }
    PresentScreen();
  }
  gMinButtonWidth = min_width;
  SetInk(10);
  CloseMenu(&gScreenMenu);
  ClearMouseClicks();
  ClearMenuList();
}
