#include "datakit/sample_map.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/data/globals.hpp"
#include "game/data/save_container.hpp"
#include "game/data/terrain_edges.hpp"
#include "game/data/terrain_kinds.hpp"
#include "platform/files/files.hpp"

namespace {

// The map: summer ground with a hill in the north-east, woods in the south-west, a stream from
// north to south with a pond, a road across the map with a branch to the north and a village at
// the junction.
constexpr int kW = kKitSampleMapWidth;
constexpr int kH = kKitSampleMapHeight;

constexpr int kGround = 1;      // summer ground, level 0 (level L: row 1 + L below level 4)
constexpr int kRough = 5;       // rough, level 0 (level L: row 5 + L)
constexpr int kBank = 399;      // grass beside the stream
constexpr int kWater = 40;      // open water
constexpr int kYard = 47;       // town ground, and the look of the map's border
constexpr int kTreesSet = 9;    // summer trees, 18 variants
constexpr int kHousesSet = 29;  // single houses, frames 0..98
constexpr int kStreamSet = 6;   // stream pieces: frames 0..22
constexpr int kRoadSet = 24;    // road pieces: code - 936

unsigned Hash(int x, int y, unsigned salt) {
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
               salt * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// The neighbour in a direction (0 east, then clockwise); odd rows lie half a hex to the right.
void Step(int d, int x, int y, int* nx, int* ny) {
  const int odd = y & 1;
  static const int kDx[2][6] = {{1, 0, -1, -1, -1, 0}, {1, 1, 0, -1, 0, 1}};
  static const int kDy[6] = {0, 1, 1, 0, -1, -1};
  *nx = x + kDx[odd][d];
  *ny = y + kDy[d];
}

int Distance(int x0, int y0, int x1, int y1) {
  // Cube coordinates of the offset rows.
  const int q0 = x0 - (y0 - (y0 & 1)) / 2, q1 = x1 - (y1 - (y1 & 1)) / 2;
  const int dq = q1 - q0, dr = y1 - y0;
  return (std::abs(dq) + std::abs(dr) + std::abs(dq + dr)) / 2;
}

std::int16_t GroundGraphic(int kind, int x, int y) {
  const TerrainKindRec& k = gTerrainKind[kind];
  const int variant = k.variants > 0 ? static_cast<int>(Hash(x, y, 1) % k.variants) : 0;
  return static_cast<std::int16_t>(k.set * 250 + 31 + variant);
}

void Paint(int x, int y, int kind, int height) {
  gTerrain[x][y] = GroundGraphic(kind, x, y);
  gTerId[x][y] = static_cast<std::int16_t>(kind);
  gBlock[x][y].GroundHeight = static_cast<std::int16_t>(height);
}

// The stream frame whose arms are `arms`.
int StreamFrame(int arms) {
  static const int kArms[23] = {0x09, 0x12, 0x14, 0x22, 0x28, 0x11, 0x0a, 0x05,
                                0x06, 0x30, 0x0c, 0x03, 0x18, 0x21, 0x24, 0x19,
                                0x0d, 0x0b, 0x29, 0x32, 0x34, 0x26, 0x16};
  for (int f = 0; f < 23; ++f) {
    if (kArms[f] == arms) return f;
  }
  return 0;
}

// The road piece code whose arms are `arms`.
int RoadCode(int arms, bool bridge) {
  struct Piece {
    int arms;
    int code;
  };
  static const Piece kPieces[] = {{0x09, 936}, {0x24, 937}, {0x12, 952}, {0x05, 940},
                                  {0x11, 941}, {0x0a, 943}, {0x22, 945}, {0x14, 944},
                                  {0x28, 942}, {0x29, 966}, {0x19, 949}};
  if (bridge) return arms == 0x24 ? 975 : (arms == 0x12 ? 976 : 974);
  for (const Piece& p : kPieces) {
    if (p.arms == arms) return p.code;
  }
  return 936;
}

void Clear() {
  for (int x = 0; x < kMapWidthMax; ++x) {
    for (int y = 0; y < kMapHeightMax; ++y) {
      gTerrain[x][y] = GroundGraphic(kGround, x, y);
      gTerId[x][y] = kGround;
      gRiver[x][y] = gRoad[x][y] = gPaved[x][y] = gField[x][y] = gSmoke[x][y] = -1;
      gBlock[x][y] = BlockRec{};
      gEdge[x][y] = EdgeRec{};
    }
  }
  gMaxX = kW;
  gMaxY = kH;
  gBeach = 0;
  gWideRiver = 0;
  std::memset(gMapText, 0, sizeof gMapText);
}

void Ground() {
  for (int x = 0; x < kW; ++x) {
    for (int y = 0; y < kH; ++y) {
      Paint(x, y, kGround, 1 + static_cast<int>(Hash(x, y, 2) % 3));
      gBlock[x][y].ObstacleHeight = static_cast<std::int16_t>(Hash(x, y, 3) % 2);
      gBlock[x][y].Density = 1;
    }
  }
}

void Hill() {
  for (int x = 0; x < kW; ++x) {
    for (int y = 0; y < kH; ++y) {
      const int d = Distance(x, y, 30, 7);
      const int level = d <= 1 ? 3 : (d <= 3 ? 2 : (d <= 5 ? 1 : 0));
      if (level == 0) continue;
      BlockRec& hex = gBlock[x][y];
      if (Hash(x, y, 4) % 4 == 0) {
        Paint(x, y, kRough + level, level * 10 + static_cast<int>(Hash(x, y, 5) % 3));
        hex.HexFlags |= hex_flag::kRough;
        hex.ObstacleHeight = static_cast<std::int16_t>(Hash(x, y, 6) % 3);
        hex.Density = static_cast<std::int16_t>(17 + Hash(x, y, 7) % 4);
      } else {
        Paint(x, y, kGround + level, level * 10 + 1);
      }
    }
  }
}

void Woods() {
  for (int x = 0; x < kW; ++x) {
    for (int y = 0; y < kH; ++y) {
      if (Distance(x, y, 8, 22) > 3 && Distance(x, y, 12, 25) > 2) continue;
      gField[x][y] = static_cast<std::int16_t>(kTreesSet * 250 + Hash(x, y, 8) % 18);
      gBlock[x][y].HexFlags |= hex_flag::kTrees;
      gBlock[x][y].ObstacleHeight = static_cast<std::int16_t>(8 + Hash(x, y, 9) % 22);
      gBlock[x][y].Density = static_cast<std::int16_t>(25 + Hash(x, y, 10) % 12);
    }
  }
}

// Lays a line from (x, y) by the steps; `arms` gets the arms of every hex on it.
std::vector<int> Trace(int x, int y, const char* steps, std::vector<std::pair<int, int>>* hexes) {
  std::vector<int> arms;
  const int n = static_cast<int>(std::strlen(steps));
  for (int i = 0; i <= n; ++i) {
    const int out = steps[std::min(i, n - 1)] - '0';
    const int in = (steps[std::max(i - 1, 0)] - '0' + 3) % 6;
    hexes->push_back({x, y});
    arms.push_back((1 << out) | (1 << in));
    if (i < n) Step(out, x, y, &x, &y);
  }
  return arms;
}

void Stream() {
  std::vector<std::pair<int, int>> hexes;
  const std::vector<int> arms = Trace(21, 0, "12121121221212122121212112121", &hexes);
  for (std::size_t i = 0; i < hexes.size(); ++i) {
    const auto [x, y] = hexes[i];
    if (x < 0 || x >= kW || y < 0 || y >= kH) continue;
    Paint(x, y, kBank, -1);
    gRiver[x][y] = static_cast<std::int16_t>(kStreamSet * 250 + StreamFrame(arms[i]));
    gField[x][y] = -1;
    BlockRec& hex = gBlock[x][y];
    hex.HexFlags = hex_flag::kFord;
    hex.ObstacleHeight = 0;
    hex.Density = 0;
  }
  // A pond to the east of the stream, with a grassy shore.
  for (int x = 0; x < kW; ++x) {
    for (int y = 0; y < kH; ++y) {
      const int d = Distance(x, y, 31, 21);
      if (d > 2) continue;
      BlockRec& hex = gBlock[x][y];
      if (d <= 1) {
        Paint(x, y, kWater, -3);
        hex.HexFlags = hex_flag::kWater;
      } else {
        Paint(x, y, kBank, 0);
        hex.HexFlags = hex_flag::kSlope;  // the shore
      }
      hex.ObstacleHeight = 0;
      hex.Density = 0;
    }
  }
}

void Road() {
  // West to east along row 14, and a branch to the north from the junction at x 11.
  std::vector<std::pair<int, int>> hexes;
  std::vector<int> arms = Trace(0, 14, "000000000000000000000000000000000000000", &hexes);
  std::vector<std::pair<int, int>> branch;
  std::vector<int> branchArms = Trace(11, 14, "54545454545454", &branch);
  arms[11] |= 1 << 5;  // the junction
  for (std::size_t i = 1; i < branch.size(); ++i) {
    hexes.push_back(branch[i]);
    arms.push_back(branchArms[i]);
  }
  for (std::size_t i = 0; i < hexes.size(); ++i) {
    const auto [x, y] = hexes[i];
    if (x < 0 || x >= kW || y < 0 || y >= kH) continue;
    BlockRec& hex = gBlock[x][y];
    const bool bridge = (hex.HexFlags & hex_flag::kFord) != 0;
    gRoad[x][y] = static_cast<std::int16_t>(kRoadSet * 250 + RoadCode(arms[i], bridge) - 936);
    gField[x][y] = -1;
    hex.HexFlags |= hex_flag::kSecondaryRoad | (bridge ? hex_flag::kWoodenBridge : 0);
    hex.ObstacleHeight = 0;
    hex.Density = 0;
  }
}

void Village() {
  for (int x = 0; x < kW; ++x) {
    for (int y = 0; y < kH; ++y) {
      if (Distance(x, y, 11, 14) > 3 || gRoad[x][y] >= 0 || gRiver[x][y] >= 0) continue;
      if (Hash(x, y, 11) % 3 == 0) continue;
      const int v = static_cast<int>(Hash(x, y, 12) % 99);
      Paint(x, y, kYard, 0);
      gPaved[x][y] = static_cast<std::int16_t>(kHousesSet * 250 + v);
      gField[x][y] = -1;
      BlockRec& hex = gBlock[x][y];
      hex.HexFlags =
          hex_flag::kCity | (v > 29 ? hex_flag::kWoodenBuilding : hex_flag::kStoneBuilding);
      hex.ObstacleHeight = static_cast<std::int16_t>(10 + Hash(x, y, 13) % 4);
      hex.Density = 100;
    }
  }
}

// The border ring shows yard ground and keeps the kind of the hex inside it; it carries no lines
// and no blends.
void Border() {
  auto ring = [](int x, int y, int ix, int iy) {
    gTerrain[x][y] = GroundGraphic(kYard, x, y);
    gRoad[x][y] = gPaved[x][y] = gRiver[x][y] = gField[x][y] = -1;
    gTerId[x][y] = gTerId[ix][iy];
  };
  for (int y = 0; y < kH; ++y) {
    ring(0, y, 1, y);
    ring(kW - 1, y, kW - 2, y);
  }
  for (int x = 0; x < kW; ++x) {
    ring(x, 0, x, 1);
    ring(x, kH - 1, x, kH - 2);
  }
}

void ClearBorderBlends() {
  for (int y = 0; y < kH; ++y) gEdge[0][y].Count = gEdge[kW - 1][y].Count = 0;
  for (int x = 0; x < kW; ++x) gEdge[x][0].Count = gEdge[x][kH - 1].Count = 0;
}

}  // namespace

void BuildKitSampleMap() {
  Clear();
  Ground();
  Hill();
  Woods();
  Stream();
  Road();
  Village();
  Border();
  RebuildTerrainEdges();
  ClearBorderBlends();
}

bool WriteKitSampleMap(const std::filesystem::path& installFolder, std::string* error) {
  BuildKitSampleMap();
  const std::filesystem::path previousRoot = files::GameRoot();
  files::SetGameRoot(installFolder);
  std::error_code ec;
  std::filesystem::create_directories(installFolder / "maps", ec);
  const bool saved = SaveGameFile(kSaveMap, kKitSampleMapSlot, 0, &gMapSaveBlockList);
  char comment[200] = {};
  std::snprintf(comment, sizeof comment, "%s", kKitSampleMapName);
  char name[32];
  std::snprintf(name, sizeof name, "maps/vtmap%2.2d.cmt", kKitSampleMapSlot);
  const files::WriteResult written =
      files::WriteFileAtomic(files::Resolve(name), comment, sizeof comment);
  files::SetGameRoot(previousRoot);
  if (!saved || !written.ok) {
    if (error != nullptr) *error = saved ? written.error : "the map could not be saved";
    return false;
  }
  return true;
}
