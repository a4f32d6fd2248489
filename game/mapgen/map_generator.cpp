// The random map generator's driver: levels scaled by map size, season and ground, the passes in
// their fixed order, the river width, and the finishing steps.
#include "game/mapgen/map_generator.hpp"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "game/data/battle_regions.hpp"
#include "game/data/hex_moves.hpp"
#include "game/data/random.hpp"
#include "game/data/setup_state.hpp"
#include "game/data/terrain_edges.hpp"
#include "game/data/text_output.hpp"
#include "game/mapgen/map_passes.hpp"
#include "game/mapgen/objectives.hpp"
#include "game/mapgen/painters.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/overview_map.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/preferences_screen.hpp"
#include "game/shell/startup.hpp"
#include "game/shell/waits.hpp"

namespace {

constexpr int kCursorArrow = 0;
constexpr int kCursorHourglass = 2;

// Moves an urbanisation or tree argument and its scaled level together.
void Raise(std::int16_t& argument, std::int16_t& level, int by) {
  argument = static_cast<std::int16_t>(argument + by);
  level = static_cast<std::int16_t>(level + by);
}

// Raises the argument and gUrbanLevel by equal steps, so their difference survives. Urbanisation 6
// with tree level 3 on a 150 x 100 map: width above 119 adds 2 and above 139 adds 3, giving 11;
// the trees gain 1 + 3 = 4, giving 7.
void ScaleLevelsByMapSize(std::int16_t& urbanisation, std::int16_t& treeLevel) {
  if ((gMaxY > 119 || gMaxX > 119) && (gUrbanLevel == 1 || gUrbanLevel == 2)) {
    Raise(urbanisation, gUrbanLevel, 1);
  }
  if (gMaxY > 119 && gUrbanLevel > 5) {
    Raise(urbanisation, gUrbanLevel, gMaxY > 139 ? 2 : 1);
    if (gMaxY > 179) Raise(urbanisation, gUrbanLevel, 1);
  }
  if (gMaxX > 100 && urbanisation > 5) {
    Raise(urbanisation, gUrbanLevel, gMaxX > 119 ? 2 : 1);
    if (gMaxX > 139) Raise(urbanisation, gUrbanLevel, 3);
  }
  // Judged on the raised level, so this has to stay below the urban steps.
  gBuiltUpMap = gUrbanLevel > 4 ? 1 : 0;
  if ((gMaxY > 99 || gMaxX > 100) && treeLevel > 0) {
    int by = gMaxY > 119 ? 2 : 1;
    by += (gMaxY > 139) + (gMaxY > 159) + (gMaxX > 100) + (gMaxX > 130) + (gMaxX > 140);
    Raise(treeLevel, gTreeLevel, by);
  }
}

// Codes 1 to 3 set just the season, 97 to 99 just the theme, and 96 both. The code is cleared
// afterwards, so it serves one generation.
void ApplyClimateCode() {
  switch (gClimateCode) {
    case 1:
    case 2:
    case 3:
      gScenario.TerrainSeason = static_cast<std::uint8_t>(gClimateCode);
      break;
    case 96:
      gScenario.TerrainSeason = 1;
      gScenario.TerrainTheme = 2;
      break;
    case 97:
      gScenario.TerrainTheme = 1;
      break;
    case 98:
      gScenario.TerrainTheme = 2;
      break;
    case 99:
      gScenario.TerrainTheme = 3;
      break;
    default:
      break;
  }
  gClimateCode = 0;
}

// The river width digit of a river-crossing map: drawn in a campaign, preset by the rebuild
// command, fixed on narrow maps, else asked. Returns the width number (0..9), or -1 when the
// preset width was applied already.
int ChooseRiverWidth() {
  char width = '7';
  if (gCampNum != 0) {
    // These draws are taken before the preset is looked at. Moving them below that test would
    // shift the random sequence of a campaign map.
    if (RandomFromOne(3) == 1) {
      width = '8';
    } else if (RandomFromOne(3) == 1) {
      width = '6';
    }
  }
  if (gPresetRiverWidth >= 0) {
    // The radius is the width plus one: preset 4 widens with 5 and returns 4.
    WidenRivers(std::min<int>(gPresetRiverWidth, 9) + 1);
    return gPresetRiverWidth;
  }
  if (gCampNum == 0) {
    if (gMaxX < 50) {
      width = gMaxX < 40 ? '1' : '2';
      gTextColours[0][kTextInkEntry] = 14;
      PrintAt(3, 66, "River width pre-set on maps under 50 hexes wide");
      UpdateScreen();
      WaitMilliseconds(3000);
    } else {
      gTextColours[0][kTextInkEntry] = 14;
      PrintAt(10, 66, " How wide should the river be? (0-9 (x2)) ");
      UpdateScreen();
      WaitForKeyOrClick();
      // The mask keeps the value in the range tolower accepts. A click or a key that is no digit
      // ends up as width 0 below.
      width = static_cast<char>(std::tolower(gLastKey & 0xFF));
      gLastKey = 0;
    }
  }
  const int number = width >= '0' && width <= '9' ? width - '0' : 0;
  WidenRivers(number + 1);
  return number;
}

}  // namespace

// Runs the passes in place on the global layers, in an order that matters: ground and water first,
// then roads, settlements on the roads, cover, and last the repairs that read the finished hexes.
// The level globals not passed as arguments must be set beforehand, as GenerateMapForRegion does.
void GenerateRandomMap(std::int16_t streamsMarsh, std::int16_t hillNumber,
                       std::int16_t urbanisation, std::int16_t treeLevel,
                       std::int32_t maxHillHeight, std::int32_t hillBaseSize,
                       std::int32_t grassland, std::int16_t rough) {
  // A map larger than the tables, or too small to have an inside, is brought into range.
  gMaxX = std::clamp<std::int32_t>(gMaxX, 20, kMapWidthMax);
  gMaxY = std::clamp<std::int32_t>(gMaxY, 20, kMapHeightMax);
  // 1.
  RequestOverviewRedraw();
  SetMouseCursor(nullptr, kCursorHourglass);
  // 2.
  gUrbanLevel = urbanisation;
  gTreeLevel = treeLevel;
  gStreamsLevel = streamsMarsh;
  // Saved before the steps below clear or use up these settings.
  gSavedModifiers.GrassInJungle = gGrassInJungle;
  gSavedModifiers.Arid = gArid;
  gSavedModifiers.FrozenRivers = gFrozenRivers;
  gSavedModifiers.PlainFields = gPlainFields;
  gSavedModifiers.ClimateCode = gClimateCode;
  gSavedModifiers.RoadOverride = gRoadOverride;
  gSavedModifiers.SettlementSize = gSettlementSize;
  gSavedModifiers.Savannah = gSavannah;
  std::memcpy(gSavedModifiers.LocationName, gScenario.BattleLocation,
              sizeof gSavedModifiers.LocationName);
  // 3.
  gJungle = gScenario.TerrainTheme == 3 ? 1 : 0;
  // 4.
  if (gEditorMode != 0) {
    gSettlementSize = 0;
    gRiverCrossingRequest = 0;
    gClimateCode = 0;
    gBeachLandingRequest = 0;
  }
  // 5.
  if (gSettlementSize > 0 || gSettlementChoice >= 0) {
    // While gCamp is 0 a choice replaces the level outright and may lower it. A settlement size
    // alone only raises the argument: urbanisation 3 with size 6 gives 6 for both.
    if (gCamp == 0 && gSettlementChoice >= 0) {
      gSettlementSize = gSettlementChoice;
      urbanisation = gSettlementChoice;
    }
    gUrbanLevel = gSettlementSize;
    urbanisation = std::max(urbanisation, gSettlementSize);
    gSettlementSize = 0;
    gSettlementChoice = -1;
  }
  // 6.
  ScaleLevelsByMapSize(urbanisation, treeLevel);
  // 7.
  if (gRiverCrossingRequest == 1) {
    gWideRiver = 1;
    gRiverCrossingRequest = 0;
  }
  // 8.
  gHillNumber = hillNumber;
  gHouseSizeMode = 0;
  gRoughLevel = rough;
  gBigCityFlag = gUrbanLevel >= 8 ? 1 : 0;
  // 9.
  const int yard = RandomFromOne(100);
  gYardKind = yard < 40 ? 47 : (yard < 80 ? 483 : 482);
  // 10.
  if (gClimateCode != 0) ApplyClimateCode();
  // 11.
  if (gScenario.TerrainSeason == 1) {
    gGroundGroup = 1;
    ApplySummerTheme();
  } else if (gScenario.TerrainSeason == 2) {
    gGroundGroup = 18;
  } else {
    gGroundGroup = 36;
    gYardKind = 47;
    ApplyDesertThemeByRegion();
  }
  // 12.
  ClearMap();
  // Wipes the road sectors as well as the stream sectors, so it has to run before the road and
  // town passes mark theirs.
  ResetObjectivesAndStreamSectors();
  // 13.
  if (gWideRiver == 1 && gRandomRiver == 0) {
    LayCrossingRiver();
  } else {
    LayStreams(streamsMarsh);
  }
  // 14.
  RaiseHills(hillNumber, maxHillHeight, hillBaseSize);
  LayLowRises(hillNumber);
  LayGrassWalks(grassland);
  LayGrassPatchWalks(grassland);
  LayLakeWalks(gLakesLevel);
  LayMarshWalks(gMarshLevel);
  LayRoughGround(hillNumber);
  LayMudClusters(gMudLevel);
  RoughenHillSlopes(hillNumber);
  // 15.
  int riverWidth = 7;
  if (gEditorMode == 0 && gWideRiver == 1) riverWidth = ChooseRiverWidth();
  // 16.
  ShapeRiverValleys();
  // 17.
  LayMainRoads(urbanisation);
  LaySecondaryRoads(urbanisation);
  LayRailway(urbanisation);
  // 18.
  if (urbanisation >= 6) {
    LayCityBlocks(gUrbanLevel);
  } else if (urbanisation == 4) {
    gUrbanLevel = static_cast<std::int16_t>(gUrbanLevel + RandomBelow(2) + 2);
  } else if (urbanisation == 5) {
    PlaceTowns();
    gUrbanLevel = static_cast<std::int16_t>(gUrbanLevel + RandomBelow(3) + 3);
  }
  // 19.
  LayVillages(gUrbanLevel);
  LayFields(grassland);
  LayWoods(treeLevel);
  LayOrchards(gOrchardsLevel);
  DryUpWaterways();
  UpdateRoadAndRailGraphics();
  // 20.
  if (gBeachLandingRequest == 1) {
    gBeach = 1;
    gBeachLandingRequest = 0;
  }
  if (gBeach == 1) LayBeach(-1);
  // 21.
  ApplyTerrainModCode();
  // 22.
  if (gWideRiver == 1) {
    bool remove = true;
    // Outside a campaign, or on a low campaign draw, a width of 0 to 2 keeps its bridges about two
    // times in three. In the other cases the bridges go.
    if (gCampNum == 0 || RandomFromOne(5) < 2) {
      remove = riverWidth > 2 || RandomBelow(99) < 33;
    }
    if (remove) RemoveBridges();
  }
  // 23.
  SetMouseCursor(nullptr, kCursorArrow);
  PlaceVictoryObjectives();
  FinishWaterHexes();
  FinishStreamHexes();
  RebuildTerrainEdges();
  // Follows the edge pass so that the blends just built on the border are cleared too.
  ResetMapBorder();
  RebuildBuildingFlags();
  // 24.
  gGrassInJungle = 0;
  gPlainFields = 0;
  gArid = 0;
  gSavannah = 0;
  gFrozenRivers = 0;
  gClimateCode = 0;
  gRoadOverride = -1;
}

void GenerateMapForRegion(std::uint8_t redraw) {
  gJungle = gScenario.TerrainTheme == 3 ? 1 : 0;
  const int id = gScenario.RegionId;
  // An id outside either table leaves the present map as it is.
  if (id < 0 || id >= kRegionTerrainCount || id >= kRegionCount) return;
  const RegionTerrainRec& t = gRegionTerrain[id];
  const BattleRegionRec& r = gBattleRegion[id];
  // The passes read these levels from the globals, so they must be filled before the driver is
  // called.
  gRoadCode = r.RoadCode;
  gTerrainModCode = r.TerrainModCode;
  gFieldsLevel = t.Fields;
  gRiverTreesLevel = r.RiverTrees;
  gRiverMarshLevel = r.RiverMarsh;
  gRiverMudLevel = r.RiverMud;
  gRiverRoughLevel = r.RiverRough;
  gMudLevel = r.Mud;
  gOrchardsLevel = r.Orchards;
  gLakesLevel = r.Lakes;
  gMarshLevel = r.Marsh;
  GenerateRandomMap(t.StreamsMarsh, t.HillNumber, t.Urbanisation, t.TreeLevel, t.MaxHillHeight,
                    t.HillBaseSize, t.Grassland, t.Rough);
  if (redraw != 0) {
    CentreMapOn(gMapCursorX, gMapCursorY, 0, gActiveSide);
  }
  if (gEditorMode == 0) PlaceVictoryObjectives();
}

void ResetObjectivesAndStreamSectors() {
  // Column and row 222 mark an objective not placed yet, and owner 2 is neither side.
  std::memset(gSectorGrid, 0, sizeof gSectorGrid);
  for (int i = 0; i < 21; ++i) {
    gScenario.ObjectiveX[i] = 222;
    gScenario.ObjectiveY[i] = 222;
    gScenario.ObjectiveValue[i] = 50;
    gScenario.ObjectiveOwner[i] = 2;
  }
  for (auto& side : gPri) {
    for (auto& entry : side) {
      // Two bytes, then x and y as 16-bit words.
      entry[0] = 0;
      entry[1] = 0;
      entry[2] = 222;
      entry[3] = 0;
      entry[4] = 222;
      entry[5] = 0;
    }
  }
  const int w = gMaxX;
  const int r = gMaxY / 10;
  const int h = r / 2;
  // The floor of 2 keeps the range usable on low maps: height 20 gives r = 2 and h = 1.
  const int d = RandomBelow(static_cast<std::int16_t>(std::max(h, 2)));
  const int e = RandomBelow(2);
  const int f = w / 10;
  int l = static_cast<int>(e + f * 0.4);
  for (int i = 0; i < 2; ++i) {
    // Missions below 2 leave the middle column. When both sides qualify, side 1 has the last word
    // on column and owner.
    if (gScenario.SideMission[i] < 2) continue;
    if (gScenario.SideMapEdge[i] == 0) {
      l = static_cast<int>(f * 0.2);
    } else if (gScenario.SideMapEdge[i] == 1) {
      l = static_cast<int>(f * 0.7);
    }
    gScenario.ObjectiveOwner[0] = static_cast<std::uint8_t>(i);
  }
  const int m = d + r / 4;
  for (int i = 1; i <= 8; ++i) {
    for (int j = 1; j <= 6; ++j) {
      std::uint8_t value = 0;
      // For l = 2, column 3 gets 2, columns 1 and 7 get 1, and so does row m elsewhere. The 2 is
      // tested first, so row m cannot lower it. The highest index, 8 * 8 + 6 = 70, stays below the
      // road grid at 80.
      if ((i == l + 1 && l < 4) || (i + 1 == l && l > 6)) {
        value = 2;
      } else if ((i + 1 == l && l <= 3) || (i == l + 1 && l >= 7) || j == m || (l >= 7 && i == 2) ||
                 (l <= 3 && i == 7)) {
        value = 1;
      }
      gSectorGrid[i * 8 + j] = value;
    }
  }
  const int ox = RandomBelow(10) + l * 10;
  const int oy = RandomBelow(10) + m * 10;
  // Objective 0 stays inside the play area, whatever the bands give on a small map.
  gScenario.ObjectiveX[0] = static_cast<std::uint8_t>(std::clamp(ox, 1, gMaxX - 2));
  gScenario.ObjectiveY[0] = static_cast<std::uint8_t>(std::clamp(oy, 1, gMaxY - 2));
}
