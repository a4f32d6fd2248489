/*
 * Sets up a complete, repeatable battlefield in the game's global state, so that map drawing can
 * be run without a real game. StartGraphics writes the generated data files into a folder, makes
 * that folder current and brings up the graphics from it; FillBusyMap then paints terrain into the
 * global map arrays and ends by calling PlaceUnits. StopGraphics frees the graphics and puts back
 * the clock, the working folder and the game root. Since all of this lives in globals, only one
 * scene can exist at a time, and each successful start needs its stop before the next.
 */
#include "bench/map_scene.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "datakit/fonts.hpp"
#include "datakit/interface_shapes.hpp"
#include "datakit/menu_screens.hpp"
#include "datakit/palette_file.hpp"
#include "datakit/terrain_sets.hpp"
#include "datakit/unit_icons.hpp"
#include "game/data/globals.hpp"
#include "game/data/resource_cache.hpp"
#include "game/data/terrain_edges.hpp"
#include "game/data/terrain_kinds.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/startup.hpp"
#include "platform/clock/clock.hpp"
#include "platform/files/files.hpp"
#include "platform/gfx8/buffers.hpp"

namespace map_scene {

namespace {

// The building of zoom caches pauses after every frame; the scene's clock makes those pauses
// free.
clocks::ManualClock g_clock;
// Null means that no earlier clock is waiting to be put back.
clocks::Clock* g_previousClock = nullptr;
// The game reads its files relative to the working folder and the files layer's game root; both
// are put back when the scene stops, so that a later scene in the same process finds its own
// folder's files.
std::filesystem::path g_previousFolder;
std::filesystem::path g_previousRoot;

// Terrain kinds the scene paints with (rows of the terrain table).
constexpr int kGround = 1;       // summer ground, level 0 (levels 1..3 are rows 2..4)
// Level 4 is therefore row 57 and level 15 row 68.
constexpr int kGroundHigh = 53;  // + level, levels 4..15
constexpr int kRough = 5;
constexpr int kTrees = 17;  // trees go into the field layer
constexpr int kWater = 40;

std::int16_t GroundSprite(int kind, int variant) {
  const TerrainKindRec& row = gTerrainKind[kind];
  // A row with no variants counts as having one, which keeps the remainder below from dividing by
  // zero.
  const int variants = std::max<int>(row.variants, 1);
  return static_cast<std::int16_t>(row.set * 250 + 31 + variant % variants);
}

// A frame of an overlay set, or -1 when the kit makes none.
std::int16_t OverlaySprite(int set, int frame) {
  // The frame number wraps at this count, so callers may pass a map coordinate as the frame.
  const int count = KitTerrainSetFrameCount(set);
  if (count <= 0) return -1;
  return static_cast<std::int16_t>(set * 250 + frame % count);
}

int GroundKindAtLevel(int level) {
  if (level <= 0) return kGround;
  if (level <= 3) return kGround + level;
  return kGroundHigh + std::min(level, 15);
}

// Overwrites the hex's flags instead of adding to them, so woods, roads and buildings must be
// added after the ground is painted.
void PaintHex(int x, int y, int kind, int height, std::uint32_t flags) {
  gTerId[x][y] = static_cast<std::int16_t>(kind);
  gTerrain[x][y] = GroundSprite(kind, x * 7 + y * 13);
  BlockRec& b = gBlock[x][y];
  b.GroundHeight = static_cast<std::int16_t>(height);
  b.HexFlags = flags;
}

// Classes with the movement kinds the drawing tells apart.
constexpr int kClassInfantry = 1;
constexpr int kClassMediumTank = 13;
constexpr int kClassTruck = 27;
constexpr int kClassFighter = 44;
constexpr int kClassHelicopter = 53;

}  // namespace

bool StartGraphics(const std::filesystem::path& folder, int width, int height, std::string* error) {
  // The chain stops at the first writer that fails, so the error text is that writer's.
  if (!WriteKitFonts(folder, error) || !WriteKitPalette(folder, error) ||
      !WriteKitInterfaceShapes(folder, error) || !WriteKitMenuScreens(folder, error) ||
      !WriteKitTerrainSets(folder, error) || !WriteKitUnitIcons(folder, error)) {
    return false;
  }
  std::error_code ec;
  // Resolved before the working folder changes; afterwards a relative path would be taken from
  // inside the folder itself.
  const std::filesystem::path root = std::filesystem::absolute(folder, ec);
  g_previousFolder = std::filesystem::current_path(ec);
  g_previousRoot = files::GameRoot();
  std::filesystem::current_path(folder, ec);
  if (ec) {
    if (error != nullptr) *error = folder.string() + ": " + ec.message();
    return false;
  }
  files::SetGameRoot(root);
  g_clock.SetAutoStep(1);
  // SetClock hands back the clock it replaces, which StopGraphics needs.
  g_previousClock = clocks::SetClock(&g_clock);
  gGameFolder = folder.string();
  gfx8::ResetBuffersAndPanes();
  ResetPanesAndText();
  // Configured and desktop sizes are set alike, and before the layout is computed, because the
  // layout calls below take no size of their own.
  gConfiguredScreenWidth = width;
  gConfiguredScreenHeight = height;
  gFullScreen = 1;
  gScreenSizeMode = 2;
  gDesktopWidth = width;
  gDesktopHeight = height;
  InitCursorsAndLayout();
  ComputeScreenLayout(0);
  CreateDrawingBuffers();
  if (const int code = InitGraphics(); code != 0) {
    if (error != nullptr)
      *error = "the graphics did not start (exit code " + std::to_string(code) + ")";
    return false;
  }
  BuildShadeTables();
  ResetMapDrawingState();
  ResetMapView();
  return true;
}

void StopGraphics() {
  FreeGraphics();
  FreeResourceCache();
  DestroyPanesAndBuffers();
  if (g_previousClock != nullptr) clocks::SetClock(g_previousClock);
  // Cleared so that a second stop does not install an old pointer again.
  g_previousClock = nullptr;
  std::error_code ec;
  if (!g_previousFolder.empty()) std::filesystem::current_path(g_previousFolder, ec);
  if (!g_previousRoot.empty()) files::SetGameRoot(g_previousRoot);
}

void FillBusyMap(int width, int height, int units) {
  // The lower bound of 20 keeps the village, smoke and labels on the map: at width 20 the last
  // village column is 15.
  gMaxX = std::clamp(width, 20, kMapWidthMax);
  gMaxY = std::clamp(height, 20, kMapHeightMax);
  // Clears the full arrays, not just the part in use, so nothing of an earlier, larger map
  // remains.
  for (int x = 0; x < kMapWidthMax; ++x) {
    for (int y = 0; y < kMapHeightMax; ++y) {
      // In these overlay layers -1 stands for no picture, the same value OverlaySprite returns for
      // an empty set.
      gRiver[x][y] = gRoad[x][y] = gPaved[x][y] = gField[x][y] = gSmoke[x][y] = -1;
      gBlock[x][y] = {};
      gEdge[x][y] = {};
    }
  }
  // On a 160 x 200 map the hill is centred on (106, 66), the lake on (32, 150), and the road runs
  // along row 100.
  const int hill_x = gMaxX * 2 / 3, hill_y = gMaxY / 3;
  const int lake_x = gMaxX / 5, lake_y = gMaxY * 3 / 4;
  const int village_y = gMaxY / 2;
  for (int x = 0; x < gMaxX; ++x) {
    for (int y = 0; y < gMaxY; ++y) {
      const int dx = x - hill_x, dy = y - hill_y;
      // Integer division makes rings: level 6 at the centre, level 1 at squared distances 30 to
      // 35, and no hill from 36 on.
      const int hill_level = 6 - (dx * dx + dy * dy) / 6;
      if (hill_level > 0) {
        PaintHex(x, y, GroundKindAtLevel(hill_level), hill_level * 10, 0);
      } else if ((x - lake_x) * (x - lake_x) + (y - lake_y) * (y - lake_y) < 10) {
        PaintHex(x, y, kWater, -2, hex_flag::kWater);
      } else if ((x * 31 + y * 17) % 23 == 0) {
        PaintHex(x, y, kRough, 0, hex_flag::kRough);
      } else {
        PaintHex(x, y, kGround, 0, hex_flag::kClear);
      }
      // Woods in a band south-west of the hill.
      if (hill_level <= 0 && x > gMaxX / 3 && x < gMaxX / 2 && y > gMaxY / 5 && y < gMaxY / 2 &&
          (x + y) % 3 != 0) {
        const TerrainKindRec& trees = gTerrainKind[kTrees];
        gField[x][y] =
            static_cast<std::int16_t>(trees.set * 250 + (x + y) % std::max<int>(trees.variants, 1));
        // Added with OR so that the clear or rough flag of the ground below stays.
        gBlock[x][y].HexFlags |= hex_flag::kTrees;
      }
    }
  }
  // A stream down the map and a road across it with a village on the road.
  for (int y = 0; y < gMaxY; ++y) {
    // Shifts by one column every five rows; at width 160 the stream alternates between columns 40
    // and 41.
    const int x = gMaxX / 4 + (y / 5) % 2;
    gRiver[x][y] = OverlaySprite(6, 2 + y % 3);
  }
  for (int x = 0; x < gMaxX; ++x) {
    gRoad[x][village_y] = OverlaySprite(24, 0);
    gBlock[x][village_y].HexFlags |= hex_flag::kSecondaryRoad;
    // Five columns, 81 to 85 at width 160, with a building on each side of the road: ten in all.
    if (x > gMaxX / 2 && x < gMaxX / 2 + 6) {
      for (int y : {village_y - 1, village_y + 1}) {
        gPaved[x][y] = OverlaySprite(29, x);
        gBlock[x][y].HexFlags |= hex_flag::kStoneBuilding;
        gBlock[x][y].ObstacleHeight = 10;
      }
    }
  }
  // Smoke drifting over the village, labels on the hill and the village.
  for (int x = gMaxX / 2; x < gMaxX / 2 + 4; ++x) {
    gSmoke[x][village_y + 2] = OverlaySprite(32, x);
    gBlock[x][village_y + 2].SmokeLevel = 60;
  }
  std::snprintf(gMapText[1], sizeof gMapText[1], "Hill 112");
  std::snprintf(gMapText[2], sizeof gMapText[2], "Elsdorf");
  // Labels are indices into gMapText. Cleared hexes hold 0, so the texts start at slot 1.
  gBlock[hill_x][hill_y].MapLabel = 1;
  gBlock[gMaxX / 2 + 3][village_y].MapLabel = 2;
  // Comes after the last terrain change so that it works from the finished map.
  RebuildTerrainEdges();
  PlaceUnits(units);
  gShowSmoke = 1;
}

void PlaceUnits(int units) {
  // Units in stacks of one to three, both sides, a few aircraft.
  units = std::clamp(units, 0, kMaxUnits);
  // Wipes every slot, so units beyond the new count are no longer in play.
  std::memset(static_cast<void*>(gUnit), 0, sizeof gUnit);
  int unit = 0;
  for (int hex = 0; unit < units; ++hex) {
    // Positions stay two hexes clear of the map's edges, and the lower limit of 1 protects the
    // remainder on tiny maps. Hex 9 on a 160 x 200 map gives (65, 48).
    const int x = 2 + (hex * 7) % std::max(gMaxX - 4, 1);
    const int y = 2 + (hex * 5 + hex / 9) % std::max(gMaxY - 4, 1);
    // Stack sizes repeat as 1, 2, 3, so 600 units fill exactly 300 stacks.
    const int stack = 1 + hex % 3;
    for (int place = 0; place < stack && unit < units; ++place, ++unit) {
      UnitRec& u = gUnit[unit];
      const int side = (x < gMaxX / 2) ? 0 : 1;
      // Runs parallel to kIcons: one index picks both, so the two tables must keep the same order
      // and the length 9 used below.
      static constexpr int kClasses[] = {kClassMediumTank, kClassInfantry, kClassTruck,
                                         kClassMediumTank, kClassInfantry, kClassHelicopter,
                                         kClassMediumTank, kClassTruck,    kClassFighter};
      static constexpr int kIcons[] = {
          kit_icon::kMediumTank,     kit_icon::kInfantry,       kit_icon::kTruck,
          kit_icon::kMainBattleTank, kit_icon::kMachineGunTeam, kit_icon::kAttackHelicopter,
          kit_icon::kTrackedCarrier, kit_icon::kUtilityVehicle, kit_icon::kFighterBomber};
      // Mixes types within a stack: hex 2 holds units 3, 4 and 5, which pick entries 8, 4 and 0, a
      // fighter, infantry and a medium tank.
      const int pick = (unit * 5 + hex) % 9;
      u.InPlay = 1;
      u.Side = static_cast<std::uint8_t>(side);
      u.UnitClass = static_cast<std::uint8_t>(kClasses[pick]);
      u.Icon = static_cast<std::int16_t>(kIcons[pick]);
      // Has to be set explicitly, as the zero left by the wipe would refer to unit 0.
      u.FirstPassenger = u.CarriedBy = -1;
      // Side 0 faces 0, 40 or 80 and side 1 faces 180, 220 or 260.
      u.Facing = static_cast<std::int16_t>(side == 0 ? (unit * 40) % 120 : 180 + (unit * 40) % 120);
      u.TurretFacing = u.Facing;
      u.FormationIndex = -1;
      std::snprintf(u.Name, sizeof u.Name, "Unit %d", unit % 1000);
      LocRec& loc = gLoc[unit];
      loc.X = static_cast<std::int16_t>(x);
      loc.Y = static_cast<std::int16_t>(y);
      loc.Hidden = 0;
      loc.Altitude = static_cast<std::int16_t>(kClasses[pick] == kClassFighter ? 200 : 0);
      loc.StackPlace = static_cast<std::uint8_t>(place);
      loc.StackCount = static_cast<std::uint8_t>(stack);
      // Raised before the icon call, so the unit already counts when its icons are set.
      gUnitCount = static_cast<std::int16_t>(unit + 1);
      SetUnitMapIcons(side, unit);
    }
  }
}

}  // namespace map_scene
