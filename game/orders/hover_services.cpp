// The hover line's services of the orders interface: the terrain words of the hex under the
// mouse, whether the cursor becomes the gunsight, and the weapons sheet of a unit-type button.
#include "game/orders/hover_services.hpp"

#include "game/data/globals.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/orders/unit_sheets.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/fire_state.hpp"
#include "game/rules/hit_chance.hpp"
#include "game/rules/spotting.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/panes_text.hpp"

unsigned char gTargetCursorOn = 0;
std::int16_t gHoverSelectedUnit = -1;

namespace {

bool Between(int v, int lo, int hi) {
  return v >= lo && v <= hi;
}

// The words of the ground when no building, bridge or road stands out.
const char* GroundWords(int x, int y, std::uint32_t f, int id) {
  const BlockRec& b = gBlock[x][y];
  if ((f & hex_flag::kField) != 0) {
    if (Between(id, 230, 245)) return "Rice Paddies ";
    if (id == 55 || Between(id, 184, 198)) return "Wheat Field ";
    if (id == 31 || Between(id, 199, 213)) return "Light snow ";
    if (Between(id, 301, 316)) return "Tilled Field ";
    if (Between(id, 317, 332)) return "Snow-covered  ";
    if (Between(id, 415, 430)) return "Crop Stubble  ";
    return "Field  ";
  }
  if ((f & hex_flag::kWater) != 0) {
    if (b.GroundHeight == -1) return "Shallow Water ";
    if (b.GroundHeight < -1) return "Deep Water ";
  }
  if ((f & hex_flag::kFord) != 0) {
    if (b.GroundHeight == -1) return "Ford ";
    if (gScenario.TerrainTheme != 3 && gScenario.BattleMonth <= 2) return "Frozen Stream";
    return "Stream  ";
  }
  if ((f & hex_flag::kSwamp) != 0) return "Swamp  ";
  if ((f & hex_flag::kMud) != 0) return "Mud ";
  if ((f & hex_flag::kSnowdrifts) != 0) return "Snowdrifts ";
  if ((f & hex_flag::kSoftSand) != 0) return "Soft Sand ";
  if ((f & hex_flag::kRough) != 0) return "Rough  ";
  if ((f & hex_flag::kHedgerow) != 0) return "Hedgerow ";
  if ((f & hex_flag::kVolcanicSand) != 0) return "Volcanic Sand ";
  if ((f & hex_flag::kClear) != 0) return "Clear ";
  if ((f & hex_flag::kGrass) != 0) return "Grass ";
  if ((f & hex_flag::kTallGrass) != 0) {
    return gScenario.TerrainTheme < 3 ? "Tall grass " : "Jungle grass ";
  }
  if (Between(id, 450, 465) || Between(id, 534, 549)) return "Earth  ";
  if (Between(id, 484, 515)) return "Grass  ";
  if (Between(id, 466, 481)) return "Sand  ";
  if (Between(id, 518, 533)) return "Leaves  ";
  if (id == 482) return "Brick  ";
  if (id == 483) return "Cobblestones  ";
  if (gPaved[x][y] >= 0) return "Paved Clear ";
  if (id == 431) return "Thick Ice  ";
  return "Clear  ";
}

const char* WayWords(std::uint32_t f) {
  const bool wood_bridge = (f & hex_flag::kWoodenBridge) != 0;
  const bool stone_bridge = (f & hex_flag::kStoneBridge) != 0;
  if ((f & hex_flag::kTramlines) != 0) {
    return wood_bridge ? "W. Rail Bridge " : (stone_bridge ? "S. Rail Bridge " : "Tramlines ");
  }
  if ((f & hex_flag::kRailway) != 0) {
    return wood_bridge ? "W. Rail Bridge " : (stone_bridge ? "S. Rail Bridge " : "Railway ");
  }
  if (wood_bridge) return "Wood Bridge  ";
  if (stone_bridge) return "Stone Bridge  ";
  if ((f & hex_flag::kSecondaryRoad) != 0) return "Secondary Road  ";
  if ((f & hex_flag::kPavedRoad) != 0) return "Paved Road  ";
  if ((f & hex_flag::kImpassable) != 0) return "Impassable ";
  return nullptr;
}

bool SelectedUnitReady(int unit) {
  return unit >= 0 && unit < kMaxUnits && unit < gUnitCount;
}

bool GunsightOnHex(int x, int y) {
  const int selected = gHoverSelectedUnit;
  if (gAreaFireOrder == 0 || !SelectedUnitReady(selected)) return false;
  return GetAreaFireRange(static_cast<std::int16_t>(selected), static_cast<std::int16_t>(-x),
                          static_cast<std::int16_t>(y)) < 99;
}

bool GunsightOnUnit(int unit) {
  const int selected = gHoverSelectedUnit;
  if (!SelectedUnitReady(selected) || unit < 0 || unit >= kMaxUnits) return false;
  if (gAreaFireOrder != 0) {
    return GetAreaFireRange(static_cast<std::int16_t>(selected),
                            static_cast<std::int16_t>(-gLoc[unit].X), gLoc[unit].Y) < 99;
  }
  if (gTargetCursorOn == 0 || gUnit[unit].Side == gUnit[selected].Side) return false;
  if (gUnit[unit].Status > kStatusRouted) return false;
  const int range =
      GetLineOfSightRange(static_cast<std::int16_t>(selected), static_cast<std::int16_t>(unit),
                          GetVisibilityRange(static_cast<std::int16_t>(selected)));
  if (range >= kNoLineOfSight) return false;
  return GetBestHitChance(static_cast<std::int16_t>(selected), static_cast<std::int16_t>(unit)) > 0;
}

}  // namespace

void PrintHexTerrain(int x, int y) {
  if (x < 0 || x >= gMaxX || y < 0 || y >= gMaxY) return;
  const std::uint32_t f = gBlock[x][y].HexFlags;
  if ((f & hex_flag::kTrees) != 0) PrintAtCursor("Trees  ");
  if ((f & hex_flag::kStoneBuilding) != 0) {
    PrintAtCursor("%s", ClassifyBuildingGraphic(x, y) == 1 ? "A.Building " : "S. Building  ");
  }
  if ((f & hex_flag::kWoodenBuilding) != 0) PrintAtCursor("W.Building  ");
  const char* way = WayWords(f);
  PrintAtCursor("%s", way != nullptr ? way : GroundWords(x, y, f, gTerId[x][y]));
  if ((f & hex_flag::kTrench) != 0) PrintAtCursor("Trench ");
  if (gWire[x][y] != 0) PrintAtCursor("Barbed Wire ");
  if (gDragon[x][y] != 0) PrintAtCursor("Dragons Teeth ");
  if (gMineDetect[x][y] != 0) PrintAtCursor("Mines ");
  if ((f & hex_flag::kCrater) != 0) PrintAtCursor("Hole  ");
  if ((f & hex_flag::kSlope) != 0) PrintAtCursor("Slope  ");
  int value = 0;
  bool objective = false;
  for (int i = 0; i < 21; ++i) {
    if (gScenario.ObjectiveX[i] == x && gScenario.ObjectiveY[i] == y &&
        (gScenario.ObjectiveX[i] != 0 || gScenario.ObjectiveY[i] != 0)) {
      objective = true;
      value += gScenario.ObjectiveValue[i];
    }
  }
  if (objective) PrintAtCursor("Value %d", value);
}

void InstallOrdersHoverServices() {
  gHoverServices.PrintHexTerrain = PrintHexTerrain;
  gHoverServices.GunsightOnHex = GunsightOnHex;
  gHoverServices.GunsightOnUnit = GunsightOnUnit;
  gHoverServices.ShowUnitWeapons = ShowUnitWeaponsOnPane;
}
