// The terrain painter at a hex: one terrain code, one hex; the single entry through which the
// edit screens and the engineers' build screen change terrain by hand.
#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "game/data/battle_regions.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/random.hpp"
#include "game/data/terrain_kinds.hpp"
#include "game/data/turn_recorder.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/mapgen/map_passes.hpp"
#include "game/mapgen/painters.hpp"
#include "game/mapgen/war_damage.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/preferences_screen.hpp"
#include "game/shell/prompts.hpp"

// Turns one hex into the terrain a tool code asks for, and can repeat that over a radius.
// PaintTerrainAtHex checks the bounds, picks kinds to suit the season and hands the hex to helpers
// and painters, which rewrite its ground kind, its graphic layers and its BlockRec. Row n of
// gEditToolName belongs to code n + 6: row 7, Trees, is code 13. gSpecialBuildingIndex is the
// further choice read by codes 31 to 34.
std::int16_t gSpecialBuildingIndex = 0;

// clang-format off
const char* const gEditToolName[kEditToolCount] = {
    "", "Clear", "Swamp", "Level 1 Hill", "Level 2 Hill", "Rough", "Water", "Trees",
    "Secondary Road", "Paved Road", "Stream", "Wooden House", "Stone Building", "Grass Field", "",
    "Beach", "Wheat Field", "Light Damage", "Heavy Damage", "", "", "", "Crops", "Level 3 Hill",
    "Pavement", "Government Building", "Factory", "Airfield Building", "Misc. Building", "",
    "Level 4 Hill", "Level 5 Hill", "Level 6 Hill", "Level 7 Hill", "Level 8 Hill",
    "Level 9 Hill", "Level 10 Hill", "Level 11 Hill", "Level 12 Hill", "Level 13 Hill",
    "Level 14 Hill", "Level 15 Hill", "Orchard", "Winter Grass", "Snow Drifts", "Paddy Field",
    "Impassable", "Mud", "Map Text", "Bocage Hedgerow", "Trench", "Volcanic Sand", "Soft Sand",
    "Railway", "Laying Rail", "Tramlines", "Tilled Field", "Mid winter fields",
    "Light snow winter fields", "Winter Swamp", "Swamp", "Red Sand", "Grey Sand",
    " Grey Rough Terrain", "Rough Terrain", "Desert Rough", "Snow Rough", "Crop Stubble",
    "Thick Ice", "", "Rough", "Clear", "Bare Earth/Arid Soil", "Sand", "Cobblestones",
    "Cobblestones", "Grass", "Grass", "Leaves", "Earth", "Shallow Water",
};
// clang-format on

namespace {

using namespace hexflag;

// Terrain kind ids that vary with season, climate and region: rough serves code 11, trees 13,
// fieldC 22 and fieldA 28.
struct SeasonKinds {
  int rough;
  int trees;
  int fieldA;
  int fieldC;
};

// The first match wins, so the order matters. Non-arid season 2 is settled by the first two tests,
// while arid season 2 falls through to {5, 17, 9, 55}. A savannah map in November of season 1,
// neither jungle nor arid, gets trees 382 because that test precedes the savannah one.
SeasonKinds GetSeasonKinds() {
  const int season = gScenario.TerrainSeason;
  const int m = gScenario.BattleMonth;
  const bool jungle = gJungle != 0;
  const bool arid = gArid != 0;
  if (season == 2 && !arid && m >= 3 && m <= 11) return {22, 382, 31, 31};
  if (season == 2 && !arid && (m == 12 || m <= 2)) return {22, 52, 317, 317};
  if (season == 1 && !jungle && !arid && (m <= 3 || m >= 11)) return {5, 382, 9, 55};
  if (season == 1 && !jungle && !arid && m == 10) return {5, 516, 9, 55};
  if (season != 0 && (gSavannah != 0 || arid)) return {5, 17, 9, 55};
  if (season != 0 && jungle) return {5, 53, 9, 55};
  if (season == 0 && IsRedRoughRegion(gScenario.RegionId)) return {434, 53, 12, 12};
  if (season == 0) return {32, 53, gScenario.TerrainTheme > 2 ? 55 : 26, 26};
  return {5, 17, 9, 55};
}

constexpr std::uint32_t kBlocking =
    kPaved | kRoad | kWoodBridge | kStoneBridge | kStone | kWooden | kWater | kStream;

// Only X is set to -1, which is enough for the object to match no hex. The scan runs on after a
// match because several objects may share a hex.
void TakeObjectsOff(int x, int y) {
  for (int object = 1201; object < kMaxLocs; ++object) {
    if (gLoc[object].X == x && gLoc[object].Y == y) gLoc[object].X = -1;
  }
}

// Kinds that PaintLineTool must bridge even where the ground height is not negative. They include
// 10, 30 and 333, the kinds PaintSwampKind is called with.
bool IsWaterKind(int kind) {
  for (int k : {10, 30, 333, 11, 432, 431, 40}) {
    if (kind == k) return true;
  }
  return false;
}

void SetBlock(int x, int y, int height, int obstacle, int density) {
  BlockRec& b = gBlock[x][y];
  b.GroundHeight = static_cast<std::int16_t>(height);
  b.ObstacleHeight = static_cast<std::int16_t>(obstacle);
  b.Density = static_cast<std::int16_t>(density);
}

void PaintHill(int x, int y, int level) {
  SetGroundKind(x, y, GroundRow(gGroundGroup, level));
  gBlock[x][y].HexFlags = 0;
  ClearOverlays(x, y);
  SetBlock(x, y, level * 10, 0, 0);
}

// PaintRoughHex runs first, then obstacle and density are replaced by draws of 2 to 4 and 17 to
// 20. kRough is added to the flags already there.
void PaintRoughTool(int x, int y, int kind) {
  PaintRoughHex(x, y, kind);
  gSmoke[x][y] = gRoad[x][y] = gPaved[x][y] = gField[x][y] = -1;
  BlockRec& b = gBlock[x][y];
  b.SmokeLevel = 0;
  b.ObstacleHeight = static_cast<std::int16_t>(2 + RandomBelow(3));
  b.Density = static_cast<std::int16_t>(17 + RandomBelow(4));
  b.HexFlags |= kRough;
}

void PaintSwampKind(int x, int y, int kind) {
  SetGroundKind(x, y, kind);
  gRiver[x][y] = -1;
  BlockRec& b = gBlock[x][y];
  // PaintLineTool and IsAreaDry both take a negative height as wet, so a road painted here later
  // becomes a bridge.
  b.GroundHeight = -2;
  b.ObstacleHeight = 2;
  b.HexFlags |= kSwamp;
}

// A road-type tool: on dry ground the line flag, else the bridge flags.
void PaintLineTool(int x, int y, HexLayer16& layer, std::int16_t piece, std::uint32_t dryFlag,
                   std::uint32_t wetFlags, bool clearValues) {
  BlockRec& b = gBlock[x][y];
  layer[x][y] = piece;
  // The height test catches water such as code 12's -3; the kind test catches a water kind at
  // height zero or more. A paved road on a hex at -3 gets kStoneBridge and not kPaved.
  if (b.GroundHeight >= 0 && !IsWaterKind(gTerId[x][y])) {
    b.HexFlags |= dryFlag;
    if (clearValues) {
      b.ObstacleHeight = 0;
      b.Density = 0;
    }
  } else {
    b.HexFlags |= wetFlags;
  }
}

void PaintCutField(int x, int y, int kind, int density) {
  PaintFieldHex(kind, x, y);
  BlockRec& b = gBlock[x][y];
  b.ObstacleHeight = 0;
  // A density of -1 keeps what PaintFieldHex left.
  if (density >= 0) b.Density = static_cast<std::int16_t>(density);
  // Integer division drops the units and rounds towards zero: 23 becomes 20 and -2 becomes 0.
  b.GroundHeight = static_cast<std::int16_t>(b.GroundHeight / 10 * 10);
}

void EditMapText(int x, int y) {
  int label = gBlock[x][y].MapLabel;
  if (label == 0) label = FindFreeMapTextSlot();
  // 100 means every label is in use: there is no row to write.
  if (label <= 0 || label >= 100) return;
  FillPaneRecorded(kPaneMessage, 12);
  gCurPane = kPaneMessage;
  PrintAt(2, 2, "Text> ");
  char buffer[65] = {};
  EditTextAtCursor(kPaneMessage, buffer, 1, 64);
  std::memcpy(gMapText[label], buffer, 64);
  // Entering nothing leaves the first byte zero, which detaches the label from the hex.
  gBlock[x][y].MapLabel = static_cast<std::uint8_t>(gMapText[label][0] != 0 ? label : 0);
  FillPaneRecorded(kPaneMessage, 0);
}

}  // namespace

// Hexes outside the map or on its outermost rim are ignored silently, as are unknown codes.
// Helpers write the same gBlock record that b refers to, so the order of a helper call and a write
// through b decides which value stays.
void PaintTerrainAtHex(int x, int y, int code) {
  if (x < 1 || x > gMaxX - 2 || y < 1 || y > gMaxY - 2 || !IsOnMap(x, y)) return;
  const SeasonKinds kinds = GetSeasonKinds();
  BlockRec& b = gBlock[x][y];
  int arm = 0;
  switch (code) {
    case 7:
      SetBlock(x, y, 0, 0, 0);
      b.HexFlags = 0;
      ClearOverlays(x, y);
      SetGroundKind(x, y, gGroundGroup);
      TakeObjectsOff(x, y);
      break;
    case 8:
      PaintSwampKind(x, y, 10);
      break;
    case 9:
      PaintHill(x, y, 1);
      break;
    case 10:
      PaintHill(x, y, 2);
      break;
    case 29:
      PaintHill(x, y, 3);
      break;
    case 11:
      PaintRoughTool(x, y, kinds.rough);
      break;
    case 12:
    case 86:
      SetGroundKind(x, y, 40);
      ClearOverlays(x, y);
      // Both depths are negative, so later line tools bridge either one. The flags are assigned,
      // not added, which drops road, tree and building bits.
      b.GroundHeight = code == 12 ? -3 : -1;
      b.HexFlags = kWater;
      TakeObjectsOff(x, y);
      break;
    case 13:
    case 48: {
      if ((b.HexFlags & kBlocking) != 0) break;
      if (code == 13) {
        const TerrainKindRec& row = gTerrainKind[kinds.trees];
        // A random variant is added to the first sprite of the set: with set 4 and variant 3 the
        // sprite is 1003.
        gField[x][y] = static_cast<std::int16_t>(RandomBelow(row.variants) + row.set * 250);
        b.ObstacleHeight = static_cast<std::int16_t>(8 + RandomBelow(22));
        b.Density = static_cast<std::int16_t>(25 + RandomBelow(12));
      } else {
        // Orchards use the first frame of their set. Kind 262 stays for savannah, arid and season
        // 0 maps, for jungle in season 1, and for April to September of season 1.
        int kind = 262;
        const int m = gScenario.BattleMonth;
        const bool plain = gSavannah != 0 || gArid != 0;
        if (!plain && gScenario.TerrainSeason == 2) {
          kind = 263;
        } else if (!plain && gScenario.TerrainSeason == 1 && gJungle == 0) {
          if (m <= 3 || m >= 11) kind = 263;
          if (m == 10) kind = 517;
        }
        gField[x][y] = static_cast<std::int16_t>(gTerrainKind[kind].set * 250);
        b.ObstacleHeight = static_cast<std::int16_t>(5 + RandomBelow(2));
        b.Density = static_cast<std::int16_t>(27 + RandomBelow(4));
      }
      b.HexFlags |= kTrees;
      break;
    }
    case 14:
      PaintLineTool(x, y, gRoad, ChooseRoadGraphic(x, y, &arm), kRoad, kWoodBridge, true);
      break;
    case 15:
      PaintLineTool(x, y, gPaved, ChoosePavedRoadGraphic(x, y, &arm), kPaved, kStoneBridge, false);
      break;
    case 16:
      gRiver[x][y] = ChooseRiverGraphic(x, y, &arm);
      b.HexFlags |= kStream;
      break;
    case 17:
      PlaceBuildingAtHex(x, y, gHouseSizeMode == 2 ? 2 : 9);
      break;
    case 18:
      if (RandomBelow(99) < 9) {
        PlaceBuildingAtHex(x, y, gHouseSizeMode == 2 ? 1 : 8);
      } else {
        PlaceBuildingAtHex(x, y, gHouseSizeMode == 2 ? 3 : 10);
      }
      break;
    case 19:
    case 58:
      PaintHighGrassHex(x, y);
      break;
    case 21:
      SetGroundKind(x, y, 466);
      b.SmokeLevel = 0;
      gSmoke[x][y] = gRoad[x][y] = gPaved[x][y] = gField[x][y] = -1;
      // A stream through the beach keeps its graphic and the hex keeps its flags; without one,
      // kBeach replaces every flag.
      if ((b.HexFlags & kStream) == 0) {
        gRiver[x][y] = -1;
        b.HexFlags = kBeach;
      }
      SetBlock(x, y, 0, 0, 0);
      break;
    case 22:
    case 28: {
      const int kind = code == 22 ? kinds.fieldC : kinds.fieldA;
      PaintFieldHex(kind, x, y);
      // Set after PaintFieldHex so that this flag is the one left. Kind 26, which season 0 can
      // supply, counts as soft sand and not as a field.
      b.HexFlags = kind == 26 ? kSoftSand : kField;
      break;
    }
    case 23:
      DamageHexByBlast(x, y, 6);
      break;
    case 24:
      ApplyExplosionToHex(x, y, 888, 1);
      break;
    case 30:
      SetGroundKind(x, y, gYardKind);
      b.HexFlags = kTownGround;
      ClearOverlays(x, y);
      SetBlock(x, y, 0, 0, 0);
      break;
    case 31:
    case 32:
    case 33:
    case 34: {
      // The four codes act alike: gSpecialBuildingIndex picks the building, so index 1 gives kind
      // 4. Kinds 1 to 3 belong to codes 17 and 18.
      constexpr int kSpecialKinds[4] = {0, 4, 5, 6};
      if (gSpecialBuildingIndex >= 0 && gSpecialBuildingIndex <= 3) {
        PlaceBuildingAtHex(x, y, kSpecialKinds[gSpecialBuildingIndex]);
      } else {
        PaintHighGrassHex(x, y);
      }
      break;
    }
    case 49:
      PaintWinterGroundHex(x, y, 153);
      break;
    case 50:
      PaintWinterGroundHex(x, y, 214);
      break;
    case 51:
      PaintCutField(x, y, 230, 5);
      break;
    case 52:
      PaintImpassableHex(x, y);
      break;
    case 53:
      PaintMudHex(x, y);
      break;
    case 54:
      EditMapText(x, y);
      break;
    case 55:
      // Hedgerows and trenches share the gRiver layer with streams, so assigning the flags also
      // removes a kStream whose graphic has just been replaced.
      gRiver[x][y] = ChooseHedgerowGraphic(x, y, &arm);
      b.HexFlags = kHedgerow;
      break;
    case 56: {
      if (gEditorMode == 0) {
        // Outside the editor gMineBuy2 is the side's allowance: 0 refuses, a negative value
        // neither refuses nor counts down, and a kRough hex costs nothing. With 1 left, a trench
        // on ordinary ground is dug and the next is refused.
        const int side = std::clamp<int>(gActiveSide, 0, 1);
        if (gMineBuy2[side] == 0) break;
        if (gMineBuy2[side] > 0 && (b.HexFlags & kRough) == 0) --gMineBuy2[side];
      }
      gRiver[x][y] = ChooseTrenchGraphic(x, y, &arm);
      b.HexFlags = kTrench;
      break;
    }
    case 57:
      PaintVolcanicSandHex(x, y);
      break;
    case 59:
      // On wet ground kRail goes in with the bridge flag, so rail tests such as those in
      // PlaceBuildingAtHex still see the line.
      PaintLineTool(x, y, gRoad, ChooseRailGraphic(x, y, &arm), kRail, kStoneBridge | kRail, true);
      break;
    case 60:
      gRoad[x][y] = 14250;
      b.HexFlags |= kTram;
      b.ObstacleHeight = 0;
      b.Density = 0;
      break;
    case 61:
      PaintLineTool(x, y, gRoad, ChooseTramGraphic(x, y, &arm), kTram, kWoodBridge | kRail, true);
      break;
    case 62:
      PaintCutField(x, y, 301, -1);
      break;
    case 63:
      PaintCutField(x, y, 317, -1);
      break;
    case 64:
      PaintCutField(x, y, 31, 5);
      break;
    case 65:
      PaintSwampKind(x, y, 30);
      break;
    case 66:
      PaintSwampKind(x, y, 333);
      break;
    case 67:
      PaintRedSandHex(x, y);
      break;
    case 68:
      PaintGreySandHex(x, y);
      break;
    case 69:
      PaintRoughTool(x, y, 366);
      break;
    case 70:
      PaintRoughTool(x, y, 5);
      break;
    case 71:
      PaintRoughTool(x, y, 32);
      break;
    case 72:
      PaintRoughTool(x, y, 22);
      break;
    case 73:
      PaintCutField(x, y, 415, 5);
      break;
    case 74:
      TakeObjectsOff(x, y);
      // Kind 431 is laid only in January or February of season 2 outside the jungle. Its height of
      // -2 makes later line tools bridge it although it carries no kWater flag.
      if (gScenario.TerrainSeason == 2 && gJungle == 0 &&
          (gScenario.BattleMonth == 1 || gScenario.BattleMonth == 2)) {
        SetGroundKind(x, y, 431);
        b.HexFlags = 0;
        SetBlock(x, y, -2, 0, 0);
        gSmoke[x][y] = gRoad[x][y] = gPaved[x][y] = gField[x][y] = -1;
        b.SmokeLevel = 0;
      }
      break;
    case 76:
      PaintRoughTool(x, y, 434);
      break;
    case 77:
      PaintBaseGroundHex(x, y);
      break;
    case 78:
      PaintBareEarthHex(x, y);
      break;
    case 79:
      PaintSandHex(x, y);
      break;
    case 80:
      PaintBrickCobblesHex(x, y);
      break;
    case 81:
      PaintStoneCobblesHex(x, y);
      break;
    case 82:
      PaintShortGrassHex(x, y);
      break;
    case 83:
      PaintShortGrassAltHex(x, y);
      break;
    case 84:
      PaintForestFloorHex(x, y);
      break;
    case 85:
      PaintRedEarthHex(x, y);
      break;
    default:
      if (code >= 36 && code <= 47) {
        // Code 36 is level 4 at height 40, and code 47 is level 15 at height 150.
        const int level = code - 32;
        PaintHighGround(x, y, level);
        b.HexFlags = 0;
        ClearOverlays(x, y);
        SetBlock(x, y, level * 10, 0, 0);
      }
      break;
  }
}

// Each hex goes through PaintTerrainAtHex on its own, so random variants, refusals and the trench
// allowance apply hex by hex.
void PaintTerrainInRadius(int x, int y, int code, int radius) {
  // A radius of 0 or less paints nothing (compared unsigned, a negative radius would reach
  // every hex of the map).
  if (radius <= 0) return;
  for (int px = 1; px <= gMaxX - 2; ++px) {
    for (int py = 1; py <= gMaxY - 2; ++py) {
      // The comparison is strict: radius 1 paints the centre only, and radius 2 adds the ring of
      // neighbours.
      if (HexDistance(x, y, px, py) < radius) PaintTerrainAtHex(px, py, code);
    }
  }
}
