// The terrain words of the hover line: what stands on a hex, in the order a player reads it.
#include <cstdint>

#include "game/data/globals.hpp"
#include "game/data/records.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/rules/hex_movement_cost.hpp"
#include "game/shell/panes_text.hpp"

namespace {

namespace hf = hex_flag;

// Terrain flags, graphic numbers and ground height are turned into words printed at the text
// cursor. PrintHexTerrain adds a word for each feature that can share a hex, but takes exactly one
// from WayWords, which tries rails, bridges and roads before falling back to GroundWords. In those
// helpers the first match wins, so the order of the tests decides what a hex with several flags is
// called.
bool InRange(int id, int lo, int hi) {
  return id >= lo && id <= hi;
}

// The flag only says that the hex is a field; the graphic number picks the kind. Number 200 gives
// light snow, and a number in none of the ranges gives the plain word.
const char* FieldWords(int id) {
  if (InRange(id, 230, 245)) return "Rice Paddies ";
  if (id == 55 || InRange(id, 184, 198)) return "Wheat Field ";
  if (id == 31 || InRange(id, 199, 213)) return "Light snow ";
  if (InRange(id, 301, 316)) return "Tilled Field ";
  if (InRange(id, 317, 332)) return "Snow-covered  ";
  if (InRange(id, 415, 430)) return "Crop Stubble  ";
  return "Field  ";
}

// The words of the ground under the hex when no building, bridge or road names it.
const char* GroundWords(std::uint32_t f, int id, int ground) {
  if ((f & hf::kField) != 0) return FieldWords(id);
  if ((f & hf::kWater) != 0) {
    // A water hex with ground at 0 or higher matches neither line and goes on to the later tests.
    if (ground == -1) return "Shallow Water ";
    if (ground < -1) return "Deep Water ";
  }
  if ((f & hf::kFord) != 0) {
    // Reached at height -1 only when the water flag is clear, since shallow water has already
    // returned above.
    if (ground == -1) return "Ford ";
    if (gScenario.TerrainSeason == 2 && gScenario.TerrainTheme != 3 && gScenario.BattleMonth <= 2) {
      return "Frozen Stream";
    }
    return "Stream  ";
  }
  if ((f & hf::kSwamp) != 0) return "Swamp  ";
  if ((f & hf::kMud) != 0) return "Mud ";
  if ((f & hf::kSnowdrifts) != 0) return "Snowdrifts ";
  if ((f & hf::kSoftSand) != 0) return "Soft Sand ";
  if ((f & hf::kRough) != 0) return "Rough  ";
  if ((f & hf::kHedgerow) != 0) return "Hedgerow ";
  if ((f & hf::kVolcanicSand) != 0) return "Volcanic Sand ";
  if ((f & hf::kClear) != 0) return "Clear ";
  if ((f & hf::kGrass) != 0) return "Grass ";
  if ((f & hf::kTallGrass) != 0)
    return gScenario.TerrainTheme < 3 ? "Tall grass " : "Jungle grass ";
  // From here the graphic number speaks for hexes that no earlier flag has named.
  if (InRange(id, 450, 465) || InRange(id, 534, 549)) return "Earth  ";
  if (InRange(id, 484, 515)) return "Grass  ";
  if (InRange(id, 466, 481)) return "Sand  ";
  if (InRange(id, 518, 533)) return "Leaves  ";
  if (id == 482) return "Brick  ";
  if (id == 483) return "Cobblestones  ";
  // Tested after the graphics, so a city hex with graphic 483 reads as cobblestones and not as
  // paved.
  if ((f & hf::kCity) != 0) return "Paved Clear ";
  if (id == kThickIceTerrainId) return "Thick Ice  ";
  return "Clear  ";
}

// A rail or tram line with its bridge, when the hex has one.
const char* LineWords(std::uint32_t f, const char* plain) {
  // Callers have already found tracks on the hex, so a bridge flag here means a bridge that
  // carries them, for trams as well as trains.
  if ((f & hf::kWoodenBridge) != 0) return "W. Rail Bridge ";
  if ((f & hf::kStoneBridge) != 0) return "S. Rail Bridge ";
  return plain;
}

// The words of the way across the hex, or of its ground.
const char* WayWords(std::uint32_t f, int id, int ground) {
  // Tracks come before bridges and roads: a railway on a stone bridge reads "S. Rail Bridge", and
  // one beside a paved road reads "Railway".
  if ((f & hf::kTramlines) != 0) return LineWords(f, "Tramlines ");
  if ((f & hf::kRailway) != 0) return LineWords(f, "Railway ");
  if ((f & hf::kWoodenBridge) != 0) return "Wood Bridge  ";
  if ((f & hf::kStoneBridge) != 0) return "Stone Bridge  ";
  if ((f & hf::kSecondaryRoad) != 0) return "Secondary Road  ";
  if ((f & hf::kPavedRoad) != 0) return "Paved Road  ";
  if ((f & hf::kImpassable) != 0) return "Impassable ";
  return GroundWords(f, id, ground);
}

}  // namespace

void PrintHexTerrain(int x, int y) {
  // The limits are those of the arrays, not of the current map, and keep the look-ups below inside
  // them.
  if (x < 0 || x >= kMapWidthMax || y < 0 || y >= kMapHeightMax) return;
  const BlockRec& b = gBlock[x][y];
  const std::uint32_t f = b.HexFlags;
  if ((f & hf::kTrees) != 0) PrintAtCursor("Trees  ");
  if ((f & hf::kStoneBuilding) != 0) {
    PrintAtCursor(ClassifyBuildingGraphic(x, y) == 1 ? "A.Building " : "S. Building  ");
  }
  if ((f & hf::kWoodenBuilding) != 0) PrintAtCursor("W.Building  ");
  PrintAtCursor("%s", WayWords(f, gTerId[x][y], b.GroundHeight));
  if ((f & hf::kTrench) != 0) PrintAtCursor("Trench ");
  if (gWire[x][y] != 0) PrintAtCursor("Barbed Wire ");
  if (gDragon[x][y] != 0) PrintAtCursor("Dragons Teeth ");
  if (gMineDetect[x][y] != 0) PrintAtCursor("Mines ");
  if ((f & hf::kCrater) != 0) PrintAtCursor("Hole  ");
  if ((f & hf::kSlope) != 0) PrintAtCursor("Slope  ");
  int value = 0;
  bool objective = false;
  // Several objective slots may share a hex and their values are summed: 10 and 25 print "Value
  // 35". Slots worth 0 or less are passed over.
  for (int i = 0; i < 21; ++i) {
    if (gScenario.ObjectiveX[i] == x && gScenario.ObjectiveY[i] == y &&
        gScenario.ObjectiveValue[i] > 0) {
      objective = true;
      value += gScenario.ObjectiveValue[i];
    }
  }
  if (objective) PrintAtCursor("Value %d", value);
}
