// The direction from one hex toward another, for facing and movement.
#include "game/data/hex_moves.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/records.hpp"
#include "game/data/terrain_kinds.hpp"

// An adjacent target is found exactly, by trying one step in all six directions. A farther one is
// judged from the plain offset differences: (5, 5) to (8, 8) has dx 3 and dy 3, 300 > 201, so the
// rightward 0 turns into 1. The same hex matches no step and falls through to 3.
int GetDirectionToHex(int x0, int y0, int x1, int y1) {
  for (int d = 0; d < 6; ++d) {
    int x = 0;
    int y = 0;
    StepHex(d, 1, x0, y0, &x, &y);
    if (x == x1 && y == y1) return d;
  }
  const int dx = std::abs(x0 - x1);
  const int dy = std::abs(y0 - y1);
  int result = x1 > x0 ? 0 : 3;
  // dy above 0.67 dx, in whole numbers.
  if (dy * 100 > dx * 67) {
    if (result == 0) {
      result = y1 < y0 ? 5 : 1;
    } else {
      result = y1 < y0 ? 4 : 2;
    }
  }
  return result;
}

void RemoveBridges() {
  namespace hf = hex_flag;
  constexpr std::uint32_t kBridges = hf::kWoodenBridge | hf::kStoneBridge;
  const int max_x = std::min(gMaxX, kMapWidthMax);
  const int max_y = std::min(gMaxY, kMapHeightMax);
  for (int x = 1; x < max_x; ++x) {
    for (int y = 1; y < max_y; ++y) {
      BlockRec& b = gBlock[x][y];
      if ((b.HexFlags & kBridges) == 0) continue;
      if ((b.HexFlags & hf::kWater) != 0) {
        gRoad[x][y] = gPaved[x][y] = -1;
        // Assigned rather than masked, so every other flag of the hex goes along with the bridge.
        b.HexFlags = hf::kWater;
      } else if (gTerId[x][y] == kThickIceTerrainId) {
        gRoad[x][y] = gPaved[x][y] = -1;
        b.HexFlags = 0;
      }
    }
  }
}
