/*
 * Paints the battle map into the map pane and draws the armour diagrams of units and unit types.
 * RedrawMap fixes the painting order from the ground up. Terrain layers walk the hex list of
 * ViewCells and take their frames from sets kept per zoom level, while units and objects are read
 * from slot ranges of gLoc and scaled from icon files by gZoomScale. Translated draws go through
 * the table selected last, so a pass that selects ShadowTable has to put ShadeTable back.
 * BuildShadeTables has to run before the first redraw.
 */
#include "game/shell/map_drawing.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/resource_cache.hpp"
#include "game/data/terrain_kinds.hpp"
#include "game/data/text_output.hpp"
#include "game/data/turn_recorder.hpp"
#include "game/data/unit_classes.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/shell/animations.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/palette_cycling.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/terrain_cache.hpp"
#include "platform/gfx8/shape_frames.hpp"

// Both tables are all zero until BuildShadeTables fills them; a translated draw before that would
// turn its colours into 0.
std::uint8_t ShadeTable[256] = {};
std::uint8_t ShadowTable[256] = {};

std::uint8_t gShowFormationLabels = 1;
std::uint8_t gShowMapLabels = 1;
std::uint8_t gShowSmoke = 0;
std::uint8_t gWrecksHidden = 0;
std::uint8_t gInEncyclopaedia = 0;
std::int16_t gSelectedFormation = 0;

namespace {

// Compared as a whole value in HexMeetsMask and not tested as a bit, so hexes with no flag set
// pass as well.
constexpr std::uint32_t kEveryHex = 0x80000000u;
constexpr int kTerrainSetLimit = 700;
constexpr int kIconFileLimit = 300;
constexpr std::int32_t kFullScale = 65536;
// Scales are fixed point with 65536 as 1.0, so this one is 40960 / 65536 = 0.625 of full size.
constexpr std::int32_t kDiagramIconScale = 40960;
constexpr int kShadowColour = 83;

// Terrain shadows fall down and to the left; unit shadows a little less.
constexpr int kTerrainShadowX[kZoomLevels] = {0, 0, -1, -2, -2, -3};
constexpr int kTerrainShadowY[kZoomLevels] = {1, 2, 4, 7, 8, 12};
constexpr int kUnitShadowX[kZoomLevels] = {0, 0, 0, -1, -1, -2};
constexpr int kUnitShadowY[kZoomLevels] = {0, 0, 1, 2, 2, 3};

// Frame offset and horizontal sign of a marker sprite by facing 0..5.
constexpr int kFacingFrame[6] = {1, 2, 2, 1, 0, 0};
// Three frames serve six facings, the other three being mirrored: facings 1 and 2 both use offset
// 2 and differ in sign, as do 0 and 3 with offset 1, and 5 and 4 with offset 0.
constexpr int kFacingSign[6] = {1, 1, -1, -1, -1, 1};

// The one work area the scaled-and-rotated draws decode frames into; it only grows.
std::vector<std::uint8_t> g_work;

PaneHandle MapPane() {
  return gPane[kPaneMap];
}

int ZoomIndex() {
  return std::clamp<int>(gZoomLevel, 0, kZoomLevels - 1);
}

// The same offsets that ViewCells walks, so a picture centred just outside the view can still show
// its overlapping part. With 10 columns, dx from -1 to 11 passes.
bool InViewRange(int dx, int dy) {
  return dx >= -1 && dx <= gViewColumns + 1 && dy >= -1 && dy <= gViewRows + 1;
}

bool IsUnitNumber(int unit) {
  return unit >= 0 && unit < kMaxUnits && unit < gUnitCount;
}

bool IsFormationNumber(int formation) {
  return formation >= 0 && formation < kMaxForms;
}

int MoveKindOf(const UnitRec& u) {
  return gClassMoveKind[u.UnitClass];
}

// A hidden object stays visible to the side that owns it.
bool VisibleTo(const LocRec& loc, int side) {
  return loc.Hidden == 0 || loc.Owner == side;
}

bool IsHiddenWreck(const UnitRec& u) {
  return gWrecksHidden == 1 && u.Status >= kStatusDestroyed;
}

// At least 1, so that an unset count is treated as an object alone in its hex.
int StackCountOf(const LocRec& loc) {
  return std::max<int>(loc.StackCount, 1);
}

// The position a stacked picture is centred on: stacked objects are spread down the hex.
void StackPosition(int dx, int dy, int place, int count, int* x, int* y) {
  // The hex height is divided into count + 1 equal parts. With ZoomByte(2) + 1 = 60, a single
  // object lies at 30, and two lie at 20 (place 0) and 40 (place 1). A negative place counts as 0
  // and a count below 1 as 1, which also keeps the divisor above zero.
  int px = 0, py = 0;
  HexOffsetToScreen(dx, dy, &px, &py);
  count = std::max(count, 1);
  *x = px + (HexColumnStep() + 1) / 2;
  *y = py + (ZoomByte(2) + 1) * (std::max(place, 0) + 1) / (count + 1);
}

// Draws a frame centred on x, y of the pane, scaled and rotated; false when it cannot be drawn.
bool DrawScaled(PaneHandle pane, gfx8::ShapeBytes shape, int frame, int x, int y, int angle,
                std::int32_t xScale, std::int32_t yScale, int translate) {
  if (shape.empty() || frame < 0 || frame >= gfx8::FrameCount(shape)) return false;
  // The extent packs the two frame dimensions into its high and low 16 bits; their product is the
  // number of bytes the decoded frame needs in g_work, one a pixel. A frame of 40 x 30 needs 1200.
  const std::uint32_t extent = gfx8::FrameExtent(shape, frame);
  const std::size_t bytes = static_cast<std::size_t>(extent >> 16) * (extent & 0xFFFF);
  if (bytes == 0) return false;
  if (g_work.size() < bytes) g_work.resize(bytes);
  return gfx8::DrawFrameScaledRotated(pane, shape, frame, x, y, g_work, angle, xScale, yScale,
                                      translate);
}

// The resident icon file, loaded on demand; empty for files 300 and above or one not loadable.
gfx8::ShapeBytes IconFile(int file) {
  if (file < 0 || file >= kIconFileLimit) return {};
  // Loading a resident file only marks it used, so the cache evicts the least drawn first.
  return LoadIconFile(file) ? ResidentIconFile(file) : gfx8::ShapeBytes{};
}

// The resident terrain sets found during one walk of the view's hexes (a layer, its shadows or
// the blends). Nothing but terrain sprites is drawn in such a walk, so the memory pool changes
// only when a set is built; that forgets every set found.
struct WalkSets {
  // Shared by all walks and indexed by set number. The entries are views into the memory pool and
  // do not own their bytes.
  static inline std::array<gfx8::ShapeBytes, kTerrainSetLimit> found{};
  static inline bool active = false;
  WalkSets() {
    // Between two walks other resources may have been loaded and sets evicted, so views kept from
    // the last walk cannot be reused.
    found.fill({});
    active = true;
  }
  // This is a flag and not a count: walks must not be nested, as the end of the inner one would
  // switch the lookup off for the outer one.
  ~WalkSets() { active = false; }
  WalkSets(const WalkSets&) = delete;
  WalkSets& operator=(const WalkSets&) = delete;
};

// The terrain set of the current zoom level, made resident (loaded or built) when `build`.
gfx8::ShapeBytes TerrainSet(int set, bool build) {
  // Looks in the walk's own list first, then among the resident sets, and builds the set last. The
  // view returned should be used before the next call that may build, since building can move or
  // evict what it points to.
  if (set < 0 || set >= kTerrainSetLimit) return {};
  gfx8::ShapeBytes shape;
  if (WalkSets::active) shape = WalkSets::found[static_cast<std::size_t>(set)];
  if (shape.empty()) {
    shape = ResidentTerrainSet(ZoomIndex(), set);
    // An empty result may be stored too; it does no harm, because an empty entry is looked up
    // again next time.
    if (WalkSets::active) WalkSets::found[static_cast<std::size_t>(set)] = shape;
  }
  if (!shape.empty()) {
    // Marks the set used, so the cache evicts the least drawn sets first.
    if (gTerrainResourceGroup[ZoomIndex()] >= 0)
      LoadResource(gTerrainResourceGroup[ZoomIndex()], set);
    return shape;
  }
  if (!build) return shape;
  // Has to come before the build and drop all entries, not just this set's, or the rest of the
  // walk could draw from evicted memory. The new set is entered in the list by the next lookup.
  WalkSets::found.fill({});  // building may evict other sets
  if (BuildTerrainShapeCache(set)) shape = ResidentTerrainSet(ZoomIndex(), set);
  return shape;
}

// Draws a terrain sprite with its top-left corner at px, py; false when it cannot be drawn.
bool DrawTerrainSprite(int sprite, int px, int py, bool build, bool translate) {
  if (sprite < 0) return false;
  // A sprite number holds the set and the frame, 250 frames to a set: sprite 1003 is frame 3 of
  // set 4. With `build` false, a set that is not resident makes the draw fail here.
  gfx8::ShapeBytes shape = TerrainSet(sprite / 250, build);
  const int frame = sprite % 250;
  if (shape.empty() || frame >= gfx8::FrameCount(shape)) return false;
  return translate ? gfx8::DrawFrameTranslated(MapPane(), shape, frame, px, py)
                   : gfx8::DrawFrame(MapPane(), shape, frame, px, py);
}

// A hex of the view with its pixel position.
struct ViewCell {
  std::int16_t x, y;
  int px, py;
};

// The hexes on the map from one cell before the view to one beyond its far edge, columns outside,
// with their pixel positions. Worked out again only when the view, the zoom or the map size moved,
// so that every layer of a redraw walks the same list.
const std::vector<ViewCell>& ViewCells() {
  // The list is static and handed out by reference; references and pointers into it hold until a
  // call finds a changed key and fills it anew.
  static std::vector<ViewCell> cells;
  static std::array<int, 9> key{};
  static bool built = false;
  // These are the values the walk depends on. Anything new that moves a hex on the screen must be
  // added here, or the layers would go on using old positions.
  const std::array<int, 9> now{gViewOriginX, gViewOriginY,    gViewColumns, gViewRows,    gMaxX,
                               gMaxY,        HexColumnStep(), HexRowStep(), HexRowShift()};
  // `built` is needed because the key starts as all zeros, which a first call with all-zero values
  // would match while the list is still empty.
  if (built && now == key) return cells;
  cells.clear();
  for (int dx = -1; dx <= gViewColumns + 1; ++dx) {
    for (int dy = -1; dy <= gViewRows + 1; ++dy) {
      int x = -1, y = -1, px = 0, py = 0;
      if (!ViewCellAt(dx, dy, &x, &y, &px, &py)) continue;
      // Keeps x and y inside the fixed map arrays, whatever ViewCellAt accepts; the visitors index
      // gBlock and the layers with them unchecked.
      if (x < 0 || x >= kMapWidthMax || y < 0 || y >= kMapHeightMax) continue;
      cells.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), px, py});
    }
  }
  key = now;
  built = true;
  return cells;
}

// Visits every hex of ViewCells in order.
template <typename Visit>
void ForEachViewCell(Visit visit) {
  for (const ViewCell& c : ViewCells()) visit(c.x, c.y, c.px, c.py);
}

bool HexMeetsMask(int x, int y, std::uint32_t mask) {
  return mask == kEveryHex || (gBlock[x][y].HexFlags & mask) != 0;
}

// A unit picture (file and frame of sprite + 1) at a stack position. Pictures facing left are
// mirrored rather than turned upside down.
bool DrawUnitPicture(int dx, int dy, int sprite, int angle, int place, int count, int xoff,
                     int yoff, int translate) {
  if (sprite < 0 || !InViewRange(dx, dy)) return false;
  // The frame after the sprite id is drawn: sprite 1042 gives 1043, which is file 10, frame 43.
  // Sprite 99 moves on to file 1, frame 0.
  gfx8::ShapeBytes shape = IconFile((sprite + 1) / 100);
  if (shape.empty()) return false;
  int x = 0, y = 0;
  StackPosition(dx, dy, place, count, &x, &y);
  angle %= 360;
  if (angle < 0) angle += 360;
  std::int32_t xScale = gZoomScale;
  // For an angle pointing left, mirroring plus half a turn gives the same direction with the
  // picture upright: 180 becomes mirrored at 0, and 135 becomes mirrored at 315. Exactly 90 and
  // 270 are not mirrored.
  if (angle > 90 && angle < 270) {
    xScale = -xScale;
    angle = (angle + 180) % 360;
  }
  // The drawing call takes the angle in tenths of a degree, so 315 is passed as 3150.
  return DrawScaled(MapPane(), shape, (sprite + 1) % 100, x + xoff, y + yoff, angle * 10, xScale,
                    gZoomScale, translate);
}

// Both pictures of a unit at its cell.
void DrawUnitPictures(int unit, int place, int count, int xoff, int yoff, int translate) {
  const LocRec& loc = gLoc[unit];
  const UnitRec& u = gUnit[unit];
  const int dx = loc.X - gViewOriginX, dy = loc.Y - gViewOriginY;
  // The hull goes first so that the turret lies over it, each with its own angle. A unit without a
  // second picture has -1 there, which DrawUnitPicture turns away.
  DrawUnitPicture(dx, dy, loc.Sprite, u.Facing, place, count, xoff, yoff, translate);
  DrawUnitPicture(dx, dy, loc.SecondSprite, u.TurretFacing, place, count, xoff, yoff, translate);
}

// Both sprites of a map object at its own cell, facings from the object.
void DrawObjectSprites(const LocRec& loc, int place, int count) {
  // Here the facings are steps 0..5 and not degrees; the second sprite takes its facing from the
  // Overlay field.
  const int dx = loc.X - gViewOriginX, dy = loc.Y - gViewOriginY;
  DrawMapSprite(dx, dy, loc.Sprite, loc.Heading, place, count);
  DrawMapSprite(dx, dy, loc.SecondSprite, loc.Overlay, place, count);
}

// A ground unit that the side's map shows.
bool IsShownGroundUnit(int unit, int side) {
  const LocRec& loc = gLoc[unit];
  const UnitRec& u = gUnit[unit];
  // A negative X means the unit is not on the map. Move kind 7 is left to IsShownAircraft, so a
  // unit is drawn by one of the two passes and not by both.
  return loc.X >= 0 && VisibleTo(loc, side) && MoveKindOf(u) <= 6 && !IsHiddenWreck(u);
}

bool IsShownAircraft(int unit, int side) {
  const LocRec& loc = gLoc[unit];
  return loc.X >= 0 && VisibleTo(loc, side) && MoveKindOf(gUnit[unit]) == 7;
}

int UnitLoopEnd() {
  return std::clamp<int>(gUnitCount, 0, kMaxUnits);
}

// Text in gFont2 on the map pane in one ink, without background; font, pane, background and ink
// are put back afterwards.
struct MapTextScope {
  // Changes shared text state, so the object has to live until the text is printed. The ink is
  // written into colour table 0, which the armour diagrams use as well; without the destructor
  // they would be printed in the label's ink.
  explicit MapTextScope(int ink)
      : font(gCurFont),
        pane(gCurPane),
        background(gTextBackground),
        savedInk(gTextColours[0][kTextInkEntry]) {
    SetFont(gFont2);
    gCurPane = kPaneMap;
    gTextBackground = -1;
    gTextColours[0][kTextInkEntry] = static_cast<std::uint8_t>(ink);
  }
  ~MapTextScope() {
    gTextColours[0][kTextInkEntry] = savedInk;
    gTextBackground = background;
    gCurPane = pane;
    SetFont(font);
  }
  MapTextScope(const MapTextScope&) = delete;
  MapTextScope& operator=(const MapTextScope&) = delete;
  FontHandle font;
  std::int32_t pane;
  std::int16_t background;
  std::uint8_t savedInk;
};

// The formation of a formation's HQ unit; -1 when it has none.
int HqFormationOf(int formation) {
  // Goes from the formation to its leader unit and on to the formation that unit belongs to. An
  // invalid formation or leader number gives -1.
  if (!IsFormationNumber(formation)) return -1;
  const int hq = gForm[formation].FormationLeader;
  if (hq < 0 || hq >= kMaxUnits) return -1;
  return gUnit[hq].FormationIndex;
}

// The seasonal icon number of a unit; the normal one when the season has none.
int SeasonalIcon(const UnitRec& u) {
  const int season = gScenario.TerrainSeason;
  const int theme = gScenario.TerrainTheme;
  // Zero stands for "no seasonal icon", so icon 0 cannot be given as a winter or desert picture;
  // the unit then keeps its normal one.
  int seasonal = 0;
  if (season == 2 && theme != 3) {
    seasonal = u.WinterIcon;
  } else if (season == 0 || (season == 1 && theme == 0)) {
    seasonal = u.DesertIcon;
  }
  return seasonal != 0 ? seasonal : u.Icon;
}

std::int16_t IconSprite(int icon, int which) {
  // The -1 for a number outside the table is the same value that marks a missing turret, and the
  // drawing functions skip it.
  if (icon < 0 || icon >= kIconSpriteCount) return -1;
  return gIconSprites[icon][which];
}

// A unit picture of a diagram centred on x, y of the current pane.
bool DrawDiagramIcon(int sprite, int x, int y, std::int32_t scale) {
  // Diagrams go to the current pane and not to the map pane, so the caller has to set gCurPane
  // first.
  if (sprite < 0 || gCurPane < 0 || gCurPane >= kPaneCount) return false;
  gfx8::ShapeBytes shape = IconFile((sprite + 1) / 100);
  return DrawScaled(gPane[gCurPane], shape, (sprite + 1) % 100, x, y, 0, scale, scale, 0);
}

TextColourTable Table(int t) {
  return gTextColours[t];
}

}  // namespace

void BuildShadeTables() {
  for (int i = 0; i < 256; ++i) {
    // Colours 16..127 move up by 112, so 16 becomes 128 and 127 becomes 239; the others stay.
    // ShadowTable sends all 256 colours to one, which turns a translated picture into a flat
    // silhouette.
    ShadeTable[i] = static_cast<std::uint8_t>(i >= 16 && i <= 127 ? i + 112 : i);
    ShadowTable[i] = kShadowColour;
  }
  // ShadeTable is left selected, which is the state the terrain layers expect.
  gfx8::SelectTranslationTable(ShadeTable);
}

void RedrawMap(int present, int side) {
  // While the frame hooks are off nothing at all happens: no animation, no recorded view and no
  // drawing.
  if (gFrameHooksOn == 0) return;
  if (AnimationsActive()) PlayAnimations();
  if (IsRecorderHookedToDrawing()) RecordEvent(kRecEventView, gViewOriginX, gViewOriginY);
  gfx8::Fill(MapPane(), 0);

  // The ground, its blends and the rivers cover the pane first; what follows is laid on top of
  // them.
  DrawTerrainLayer(gTerrain, kEveryHex);
  DrawTerrainBlends();
  DrawTerrainLayer(gRiver, kEveryHex);

  // Road and pavement shadows come before the layers themselves, so that the sprites cover the
  // part of the shadow beneath them.
  gfx8::SelectTranslationTable(ShadowTable);
  DrawLayerShadow(gPaved, 0xE08);
  DrawLayerShadow(gRoad, 0xD08);
  // Needed before the next layers: shaded hexes are drawn translated, and with ShadowTable still
  // selected they would come out in the single shadow colour.
  gfx8::SelectTranslationTable(ShadeTable);
  DrawTerrainLayer(gRoad, 0x18000D4A);
  DrawTerrainLayer(gPaved, 0xE8A);
  gfx8::SelectTranslationTable(ShadowTable);
  DrawLayerShadow(gField, 0x4);
  DrawLayerShadow(gPaved, 0x30);
  gfx8::SelectTranslationTable(ShadeTable);
  DrawUnitShadows(side);

  // Fields and pavement are drawn after the unit shadows and so lie over them.
  DrawTerrainLayer(gField, kEveryHex);
  DrawTerrainLayer(gRoad, 0x4);
  DrawTerrainLayer(gPaved, kEveryHex);

  // From here on each step may cover the one before: units lie over map objects, aircraft shadows
  // fall on units, smoke hides labels, and the cursor stays on top.
  DrawHexGrid();
  DrawMapObjects(side);
  DrawUnits(side);
  DrawAircraftShadows(side);
  DrawAircraft(side);
  DrawMapLabels();
  if (gShowSmoke == 1) DrawTerrainLayer(gSmoke, kEveryHex);
  DrawMapCursor();

  // With `present` 0 the finished picture stays in the buffer, so the caller can draw more on it
  // before showing it.
  if (present != 0) UpdateScreenWith(kPaneMap);
  StartPaletteCycling();
}

void DrawTerrainLayer(const std::int16_t (*layer)[200], std::uint32_t mask) {
  if (layer == nullptr) return;
  // Not used by name, but it has to live to the end of the function: while it exists TerrainSet
  // remembers the sets it found instead of looking them up for each hex.
  const WalkSets walk;
  ForEachViewCell([&](int x, int y, int px, int py) {
    if (!HexMeetsMask(x, y, mask)) return;
    const int sprite = layer[x][y];
    if (sprite < 0) return;
    // The set is built when it is missing. Hexes with a Shade value are drawn through the selected
    // translation table.
    DrawTerrainSprite(sprite, px, py, true, gBlock[x][y].Shade != 0);
  });
}

void DrawTerrainBlends() {
  const WalkSets walk;
  // The hexes of each elevation pass, in view order, gathered in one walk.
  static std::array<std::vector<const ViewCell*>, 16> passes;
  // The pointers of the last call may refer to a list that ViewCells has since rebuilt, so they
  // are dropped before anything else. The vectors keep their memory for the next redraw.
  for (auto& pass : passes) pass.clear();
  for (const ViewCell& c : ViewCells()) {
    const int kind = gTerId[c.x][c.y];
    if (kind < 0 || kind >= kTerrainKindCount) continue;
    const int level = gTerrainKind[kind].level;
    if (level >= 0 && level < 16) passes[static_cast<std::size_t>(level)].push_back(&c);
  }
  // Going from level 0 up to 15 lets the blends of higher terrain lie over those of lower
  // neighbours. Kinds with a level outside that range get no blends.
  for (const auto& pass : passes) {
    for (const ViewCell* c : pass) {
      const EdgeRec& edge = gEdge[c->x][c->y];
      const int count = std::min<int>(edge.Count, 6);
      for (int i = 0; i < count; ++i) {
        if (edge.Sprite[i] < 0) continue;
        // A negative entry is skipped, but a sprite that cannot be drawn ends the blends of this
        // hex.
        if (!DrawTerrainSprite(edge.Sprite[i], c->px, c->py, true, false)) break;
      }
    }
  }
}

void DrawLayerShadow(const std::int16_t (*layer)[200], std::uint32_t mask) {
  if (layer == nullptr) return;
  const WalkSets walk;
  const int zoom = ZoomIndex();
  ForEachViewCell([&](int x, int y, int px, int py) {
    if (!HexMeetsMask(x, y, mask)) return;
    const int sprite = layer[x][y];
    if (sprite < 0) return;
    // Shadows do not build sets: where the set is not resident, the hex gets no shadow in this
    // redraw. At zoom level 3 the shadow lies 2 pixels left of and 7 below its sprite.
    DrawTerrainSprite(sprite, px + kTerrainShadowX[zoom], py + kTerrainShadowY[zoom], false, true);
  });
}

void DrawMapSprite(int dx, int dy, int sprite, int facing, int place, int count) {
  if (sprite < 0 || !InViewRange(dx, dy)) return;
  // Unlike unit pictures, the id is divided without adding 1; the facing supplies the frame
  // offset. Sprite 1805 with facing 0 is file 18, frame 6, and with facing 3 the same frame
  // mirrored.
  gfx8::ShapeBytes shape = IconFile(sprite / 100);
  if (shape.empty()) return;
  // A facing outside 0..5 draws the sprite's own frame unmirrored.
  const bool known = facing >= 0 && facing < 6;
  const int frame = sprite % 100 + (known ? kFacingFrame[facing] : 0);
  const int sign = known ? kFacingSign[facing] : 1;
  int x = 0, y = 0;
  StackPosition(dx, dy, place, count, &x, &y);
  DrawScaled(MapPane(), shape, frame, x, y, 0, sign * gZoomScale, gZoomScale, 0);
}

void DrawRotatedSprite(int dx, int dy, int sprite, int angle, int place, int count) {
  DrawUnitPicture(dx, dy, sprite, angle, place, count, 0, 0, 0);
}

void DrawRotatedSpriteShadow(int dx, int dy, int sprite, int angle, int place, int count, int xoff,
                             int yoff) {
  // The last argument asks for a translated draw, so the caller must have selected the table it
  // wants.
  DrawUnitPicture(dx, dy, sprite, angle, place, count, xoff, yoff, 1);
}

void DrawUnits(int side) {
  const int end = UnitLoopEnd();
  for (int unit = 0; unit < end; ++unit) {
    if (!IsShownGroundUnit(unit, side)) continue;
    const LocRec& loc = gLoc[unit];
    DrawUnitPictures(unit, loc.StackPlace, StackCountOf(loc), 0, 0, 0);
    DrawFormationLabel(side, unit);
  }
  // The slot of a unit's companion object is found by adding the unit number. It is drawn at the
  // stack place of the unit, so that the two stay together when the hex is shared.
  for (int unit = 0; unit < end; ++unit) {
    const LocRec& object = gLoc[loc_slot::kCompanion + unit];
    if (object.X < 0 || IsHiddenWreck(gUnit[unit])) continue;
    DrawObjectSprites(object, gLoc[unit].StackPlace, StackCountOf(gLoc[unit]));
  }
  for (int i = loc_slot::kMissionTarget; i < loc_slot::kFlag; ++i) {
    const LocRec& marker = gLoc[i];
    if (marker.X < 0 || !VisibleTo(marker, side)) continue;
    DrawMapSprite(marker.X - gViewOriginX, marker.Y - gViewOriginY, marker.Sprite, marker.Heading,
                  0, 1);
  }
  if (side == 0 || side == 1) {
    for (int k = 0; k < 10; ++k) {
      const std::uint8_t* entry = gPri[side][k];
      // An entry counts when both of its first two bytes are set; X and Y follow as 16-bit values
      // at bytes 2 and 4. They are copied out because a byte array promises no alignment.
      if (entry[0] == 0 || entry[1] == 0) continue;
      std::int16_t x = 0, y = 0;
      std::memcpy(&x, entry + 2, 2);
      std::memcpy(&y, entry + 4, 2);
      // Entry k has its own picture: facing 0 adds one frame, so k = 0 shows frame 6 of file 18
      // and k = 9 frame 15.
      DrawMapSprite(x - gViewOriginX, y - gViewOriginY, 1805 + k, 0, 0, 1);
    }
  }
  if (gPref[pref::kIdTags] != 0) {
    for (int i = loc_slot::kFlag; i < loc_slot::kMinefield; ++i) {
      const LocRec& marker = gLoc[i];
      if (marker.X < 0 || !VisibleTo(marker, side)) continue;
      // Flag slots run parallel to the units, so the slot offset is the unit number. Units with a
      // status beyond routed lose their flag.
      if (gUnit[i - loc_slot::kFlag].Status > kStatusRouted) continue;
      DrawObjectSprites(marker, 0, 1);
    }
  }
}

void DrawAircraft(int side) {
  const int end = UnitLoopEnd();
  for (int unit = 0; unit < end; ++unit) {
    if (!IsShownAircraft(unit, side)) continue;
    // Aircraft ignore the stack and are centred in the hex, as if alone there.
    DrawUnitPictures(unit, 0, 1, 0, 0, 0);
    if (IsHelicopterClass(gUnit[unit].UnitClass) != 0) DrawFormationLabel(side, unit);
  }
}

void DrawUnitShadows(int side) {
  const int zoom = ZoomIndex();
  const int end = UnitLoopEnd();
  for (int unit = 0; unit < end; ++unit) {
    if (!IsShownGroundUnit(unit, side)) continue;
    const LocRec& loc = gLoc[unit];
    // Uses the same test and stack place as DrawUnits, so that each shadow stays with its unit. If
    // one of them changes, the other must follow.
    DrawUnitPictures(unit, loc.StackPlace, StackCountOf(loc), kUnitShadowX[zoom],
                     kUnitShadowY[zoom], 1);
  }
}

void DrawAircraftShadows(int side) {
  gfx8::SelectTranslationTable(ShadowTable);
  const int end = UnitLoopEnd();
  for (int unit = 0; unit < end; ++unit) {
    if (!IsShownAircraft(unit, side)) continue;
    const LocRec& loc = gLoc[unit];
    if (loc.Altitude <= 0 || gUnit[unit].Status >= kStatusDestroyed) continue;
    // Guards the gBlock lookup below; a negative X was already turned away by IsShownAircraft.
    if (loc.X >= kMapWidthMax || loc.Y < 0 || loc.Y >= kMapHeightMax) continue;
    const int ground = gBlock[loc.X][loc.Y].GroundHeight;
    // The shift to the left grows with altitude, the one downwards with height above the ground.
    // At zoom 4, altitude 40 over ground 8 gives 4 * -40 / 20 - 1 = -9 across and 32 * 4 / 8 + 1 =
    // 17 down.
    const int xoff = gZoomLevel * -loc.Altitude / 20 - 1;
    const int yoff = (loc.Altitude - ground) * gZoomLevel / 8 + 1;
    DrawUnitPictures(unit, 0, 1, xoff, yoff, 1);
  }
  // The smoke layer is drawn later in the redraw and needs ShadeTable for its shaded hexes.
  gfx8::SelectTranslationTable(ShadeTable);
}

void DrawMapObjects(int side) {
  for (int i = loc_slot::kMinefield; i < loc_slot::kCount; ++i) {
    const LocRec& object = gLoc[i];
    // gShowAllObjects lifts the visibility test for this slot range alone; the two ranges below
    // still hide the other side's objects.
    if (object.X < 0 || (gShowAllObjects == 0 && !VisibleTo(object, side))) continue;
    DrawObjectSprites(object, 0, 1);
  }
  for (int i = loc_slot::kDragonTeeth; i < loc_slot::kMissionTarget; ++i) {
    const LocRec& marker = gLoc[i];
    if (marker.X < 0 || !VisibleTo(marker, side)) continue;
    DrawObjectSprites(marker, 0, 1);
  }
  if (gPref[pref::kObjectiveFlags] != 0) {
    for (int i = loc_slot::kObjective; i < loc_slot::kDragonTeeth; ++i) {
      const LocRec& flag = gLoc[i];
      if (flag.X < 0 || !VisibleTo(flag, side)) continue;
      DrawObjectSprites(flag, 0, 1);
    }
  }
}

void DrawFormationLabel(int side, int unit) {
  if (gShowFormationLabels == 0 || unit < 0 || unit >= kMaxUnits) return;
  const UnitRec& u = gUnit[unit];
  const LocRec& loc = gLoc[unit];
  // Labels are for the side's own units that stand on the map themselves; carried and off-map
  // units get none.
  if (u.InPlay == 0 || u.Side != side || u.OffMap != 0 || u.CarriedBy >= 0 || u.OffMapUnit != 0 ||
      loc.X < 0) {
    return;
  }
  const int dx = loc.X - gViewOriginX, dy = loc.Y - gViewOriginY;
  if (!InViewRange(dx, dy)) return;
  int x = 0, y = 0;
  StackPosition(dx, dy, loc.StackPlace, StackCountOf(loc), &x, &y);
  // PrintCentred takes a negative corner as "do not centre": such a label is not shown.
  if (x < 0 || y < 0) return;

  const int f = u.FormationIndex;
  const int s = gSelectedFormation;
  if (!IsFormationNumber(f) || !IsFormationNumber(s)) return;
  const int commandLevel = gForm[s].CommandLevel;
  // r is the formation at the head of the selected one: itself at command level 1 or 3, otherwise
  // the formation of its HQ unit. If formation 5 is selected and its HQ unit belongs to 2, then r
  // is 2, and formation 2 and those whose HQ unit belongs to 2 are labelled in the second ink.
  const int r = (commandLevel == 1 || commandLevel == 3) ? s : HqFormationOf(s);
  const bool isHq = gForm[f].FirstHq == unit;
  int ink = 0;
  if (f == s) {
    ink = isHq ? 240 : 14;
  } else if (f == r || (r >= 0 && HqFormationOf(f) == r)) {
    ink = gScenario.TerrainSeason == 2 ? 13 : 10;
  } else {
    return;
  }
  const char* suffix = "";
  if (isHq) {
    const int level = gForm[f].CommandLevel;
    suffix = level == 1 ? "-CO" : level == 3 ? "-BN" : "-PL";
  }
  MapTextScope scope(ink);
  // With letters "B", place 0 and command level 1, the HQ unit of the formation reads "B0-CO".
  PrintCentred(x, y, x, y, "%s%d%s", FormatFormationLetters(f), u.FormationPlace, suffix);
}

void DrawMapLabels() {
  if (gShowMapLabels == 0) return;
  const int ink = (gScenario.TerrainSeason == 0 || gScenario.TerrainSeason == 1) ? 10 : 14;
  MapTextScope scope(ink);
  const int maxX = std::clamp<int>(gMaxX, 0, kMapWidthMax);
  const int maxY = std::clamp<int>(gMaxY, 0, kMapHeightMax);
  for (int x = 0; x < maxX; ++x) {
    for (int y = 0; y < maxY; ++y) {
      const int label = gBlock[x][y].MapLabel;
      // Labels are numbered from 1 to 100, and 0 means none; the text is found at label - 1.
      if (label == 0 || label > 100) continue;
      int cx = 0, cy = 0;
      HexOffsetToScreenCentre(x - gViewOriginX, y - gViewOriginY, &cx, &cy);
      // PrintCentred does not centre on a negative corner, so such a label is left out, as in
      // DrawFormationLabel.
      if (cx < 0 || cy < 0) continue;
      // One byte longer than the stored text and zeroed, so that a label filling all 64 bytes
      // still ends in a null.
      char text[65] = {};
      std::memcpy(text, gMapText[label - 1], 64);
      PrintCentred(cx, cy, cx, cy, "%s", text);
    }
  }
}

void DrawMapCursor() {
  if (gMapCursorHidden != 0 || gMapCursorSprite < 0) return;
  const int dx = gMapCursorX - gViewOriginX, dy = gMapCursorY - gViewOriginY;
  if (!InViewRange(dx, dy)) return;
  gfx8::ShapeBytes shape = TerrainSet(gMapCursorSprite / 250, true);
  int cx = 0, cy = 0;
  HexOffsetToScreenCentre(dx, dy, &cx, &cy);
  // Drawn at full scale at each zoom, because the cursor comes from a terrain set, and those are
  // already made for the zoom level.
  DrawScaled(MapPane(), shape, gMapCursorSprite % 250, cx, cy, 0, kFullScale, kFullScale, 0);
}

void DrawHexGrid() {
  if (gPref[pref::kHexGrid] == 0 || gZoomLevel <= 0) return;
  ForEachViewCell([](int, int, int px, int py) { DrawHexOutline(px, py); });
}

void DrawHexOutline(int px, int py) {
  // The outline holds six line segments of four bytes each, the start x, y and end x, y, counted
  // from the hex's top-left corner.
  const std::uint8_t* s = kZoomTable[ZoomIndex()].outline;
  for (int i = 0; i < 24; i += 4) {
    gfx8::DrawLine(MapPane(), px + s[i], py + s[i + 1], px + s[i + 2], py + s[i + 3], 0, 0);
  }
}

void DrawHexLine(int x0, int y0, int x1, int y1) {
  DrawHexLineInColour(x0, y0, x1, y1, 15);
}

void DrawHexLineInColour(int x0, int y0, int x1, int y1, int colour) {
  int ax = 0, ay = 0, bx = 0, by = 0;
  HexOffsetToScreenCentre(x0 - gViewOriginX, y0 - gViewOriginY, &ax, &ay);
  HexOffsetToScreenCentre(x1 - gViewOriginX, y1 - gViewOriginY, &bx, &by);
  gfx8::DrawLine(MapPane(), ax, ay, bx, by, 0, colour);
}

void DrawActionMenuFrame(int pane, int frame, int present) {
  if (pane < 0 || pane >= kPaneCount) return;
  gfx8::DrawFrame(gPane[pane], gActMenu, frame, 0, 0);
  if (present != 0) UpdateScreenWith(pane);
}

void SetUnitMapIcons(int side, int unit) {
  if ((side != 0 && side != 1) || !IsUnitNumber(unit)) return;
  // The sprites stored here are what the map passes draw and what DrawUnitArmourDiagram shows with
  // `fromMap`. An icon number outside the table stores -1, and the unit is then not drawn. It has
  // to be called again when the season or the unit's icon changes.
  const int icon = SeasonalIcon(gUnit[unit]);
  LocRec& loc = gLoc[unit];
  loc.Owner = static_cast<std::int16_t>(side);
  loc.Sprite = IconSprite(icon, 0);
  loc.SecondSprite = IconSprite(icon, 1);
}

namespace {

// Slope column of each armour facing row (hull front, two hull sides, hull rear, then the
// turret's); the top row has no slope.
constexpr int kRowSlope[8] = {0, 1, 1, 2, 3, 4, 4, 5};

// Rows 0..3 belong to the hull and are printed around the left picture, rows 4..7 to the turret
// around the right one. The top, row 8, is printed apart.
struct DiagramPlace {
  int row;
  int dx, dy;
};

// Positions of the unit diagram's numbers by armour row.
constexpr DiagramPlace kUnitDiagram[8] = {{0, 85, 20},  {2, 41, 0},  {1, 41, 39},  {3, 0, 20},
                                          {4, 195, 20}, {6, 154, 0}, {5, 154, 39}, {7, 125, 20}};

}  // namespace

void DrawUnitArmourDiagram(int x, int y, int unit, int fromMap, int kind) {
  if (unit < 0 || unit >= kMaxUnits || kind < 0 || kind > 2) return;
  const UnitRec& u = gUnit[unit];
  int body = -1, turret = -1;
  if (fromMap != 0) {
    body = gLoc[unit].Sprite;
    turret = gLoc[unit].SecondSprite;
  } else {
    const int icon = SeasonalIcon(u);
    body = IconSprite(icon, 0);
    turret = IconSprite(icon, 1);
  }
  const bool aircraft = MoveKindOf(u) == 7;
  const std::int32_t scale = aircraft ? kDiagramIconScale : kFullScale;
  // If either picture cannot be drawn the function stops, before any number is printed.
  if (!DrawDiagramIcon(body, x + 45, y + 24, scale)) return;
  if (!DrawDiagramIcon(turret >= 0 ? turret : body, x + 155, y + 24, scale)) return;

  auto value = [&](int row) {
    // `kind` chooses the figures: 0 and 1 take two columns of the armour table, 2 the
    // reactive-armour counts.
    return kind == 0 ? u.Armour[row][1] : kind == 1 ? u.Armour[row][3] : u.Era[row];
  };
  const TextColourTable turretTable = Table(value(8) != 0 ? 0 : 3);
  bool advanced = false;
  for (const DiagramPlace& p : kUnitDiagram) {
    const TextColourTable table = p.row >= 4 ? turretTable : Table(0);
    const int v = value(p.row);
    if (kind == 2) {
      // Reactive-armour blocks are counts, shown as they are.
      if (v >= 11) {
        advanced = true;
        PrintAtInColours(x + p.dx, y + p.dy, table, "A %d", v - 10);
      } else {
        PrintAtInColours(x + p.dx, y + p.dy, table, "%d", v);
      }
    } else {
      PrintAtInColours(x + p.dx, y + p.dy, table, "%d",
                       SlantThickness(v, u.ArmourSlope[kRowSlope[p.row]]));
    }
  }
  const int top = value(8);
  if (kind == 2 && top >= 11) {
    advanced = true;
    PrintAtInColours(x + 174, y + 49, Table(0), "Top A %d", top - 10);
  } else {
    // The top has no slope, so its value is printed without SlantThickness.
    PrintAtInColours(x + 174, y + 49, Table(0), "Top %d", top);
  }
  if (advanced) PrintAtInColours(x, y + 49, Table(0), "A = ADVANCED ERA");
}

namespace {

// The class, icon, armour and slopes of the OOB unit type `type` of the loaded OOB image (the
// type's sheets are drawn before any unit of the type is bought, so it is read from the image
// and not from the unit type cache); null outside 1..999.
const UnitTypeCacheRec* TypeAt(int type) {
  namespace L = oob_layout;
  if (type < 1 || type >= L::kUnitEntries) return nullptr;
  // One static record serves all calls: the pointer returned holds until the next call, which
  // overwrites it. Fields not filled below stay zero.
  static UnitTypeCacheRec entry;
  std::memset(static_cast<void*>(&entry), 0, sizeof entry);
  entry.ClassId = gOobImage[L::Entry(L::kUnitClass, type)];
  const std::size_t icon = L::Entry(L::kUnitIcon, type, 2);
  // The icon is stored low byte first: bytes 44 and 1 give 44 + 256 = 300.
  entry.Icon = static_cast<std::int16_t>(gOobImage[icon] | (gOobImage[icon + 1] << 8));
  for (std::size_t i = 0; i < 14; ++i)
    entry.Armour[i] = gOobImage[L::Entry(L::kUnitArmour, type, 14) + i];
  for (std::size_t i = 0; i < 6; ++i)
    entry.Slope[i] = gOobImage[L::Entry(L::kUnitSlopes, type, 6) + i];
  return &entry;
}

int TypeNumber(const UnitTypeCacheRec& t, int column, int slope) {
  return SlantThickness(t.Armour[column], t.Slope[slope]);
}

std::int32_t TypeIconScale() {
  return gInEncyclopaedia != 0 ? kFullScale : kDiagramIconScale;
}

}  // namespace

void DrawUnitTypeArmourDiagram(int x, int y, int type) {
  const UnitTypeCacheRec* t = TypeAt(type);
  if (t == nullptr) return;
  const int body = IconSprite(t->Icon, 0);
  const int turret = IconSprite(t->Icon, 1);
  const std::int32_t scale = TypeIconScale();
  const TextColourTable hull = Table(0);
  if (gClassMoveKind[t->ClassId] == 7) {
    // Aircraft show two armour values, both with the first slope.
    PrintAtInColours(x + 115, y + 87, hull, "( %d )", TypeNumber(*t, 1, 0));
    PrintAtInColours(x + 100, y + 87, hull, "%d", TypeNumber(*t, 0, 0));
    if (IsHelicopterClass(t->ClassId) != 0) {
      // A helicopter's second picture goes on the same centre, over the body, while other aircraft
      // have it higher up in the diagram.
      DrawDiagramIcon(body, x + 45, y + 91, scale);
      DrawDiagramIcon(turret, x + 45, y + 91, scale);
    } else {
      DrawDiagramIcon(body, x + 45, y + 91, scale);
      DrawDiagramIcon(turret, x + 45, y + 21, scale);
    }
  } else {
    // Turret figures switch to colour table 3 when armour column 6 is zero.
    const TextColourTable tur = Table(t->Armour[6] != 0 ? 0 : 3);
    PrintAtInColours(x + 85, y + 87, hull, "%d", TypeNumber(*t, 0, 0));
    PrintAtInColours(x + 100, y + 87, hull, "%d", TypeNumber(*t, 0, 0));
    PrintAtInColours(x + 41, y + 70, hull, "%d", TypeNumber(*t, 1, 1));
    PrintAtInColours(x + 41, y + 104, hull, "%d", TypeNumber(*t, 1, 1));
    PrintAtInColours(x + 0, y + 87, hull, "%d", TypeNumber(*t, 2, 2));
    PrintAtInColours(x + 85, y + 17, tur, "%d", TypeNumber(*t, 3, 3));
    PrintAtInColours(x + 41, y + 0, tur, "%d", TypeNumber(*t, 4, 4));
    PrintAtInColours(x + 41, y + 34, tur, "%d", TypeNumber(*t, 4, 4));
    PrintAtInColours(x + 0, y + 17, tur, "%d", TypeNumber(*t, 5, 5));
    if (turret < 0) DrawDiagramIcon(body, x + 45, y + 21, scale);
  }
  if (gInEncyclopaedia != 0) PrintAtInColours(x + 42, y + 150, hull, "Icon %d    ", t->Icon);
}

void DrawUnitTypeArmourDiagramSmall(int x, int y, int type) {
  const UnitTypeCacheRec* t = TypeAt(type);
  if (t == nullptr) return;
  const int body = IconSprite(t->Icon, 0);
  const int turret = IconSprite(t->Icon, 1);
  const std::int32_t scale = TypeIconScale();
  DrawDiagramIcon(body, x + 45, y + 21, scale);
  // A type without a turret shows its body again, so that the turret figures still surround a
  // picture.
  DrawDiagramIcon(turret >= 0 ? turret : body, x + 155, y + 21, scale);
  const TextColourTable hull = Table(0);
  const TextColourTable tur = Table(t->Armour[6] != 0 ? 0 : 3);
  PrintAtInColours(x + 75, y + 12, hull, "%d", TypeNumber(*t, 0, 0));
  PrintAtInColours(x + 41, y - 5, hull, "%d", TypeNumber(*t, 1, 1));
  PrintAtInColours(x + 41, y + 39, hull, "%d", TypeNumber(*t, 1, 1));
  PrintAtInColours(x + 0, y + 17, hull, "%d", TypeNumber(*t, 2, 2));
  PrintAtInColours(x + 195, y + 12, tur, "%d", TypeNumber(*t, 3, 3));
  PrintAtInColours(x + 154, y - 5, tur, "%d", TypeNumber(*t, 4, 4));
  PrintAtInColours(x + 154, y + 39, tur, "%d", TypeNumber(*t, 4, 4));
  PrintAtInColours(x + 120, y + 18, tur, "%d", TypeNumber(*t, 5, 5));
  if (gInEncyclopaedia != 0) PrintAtInColours(x + 80, y + 50, hull, "Icon %d    ", t->Icon);
}

// Puts the switches back to their starting values, including gShowAllObjects, which is defined
// with the main menu's state. The colour tables, the work area and the cached hex list are left
// alone.
void ResetMapDrawingState() {
  gShowFormationLabels = 1;
  gShowMapLabels = 1;
  gShowSmoke = 0;
  gWrecksHidden = 0;
  gShowAllObjects = 0;
  gInEncyclopaedia = 0;
  gSelectedFormation = 0;
}
