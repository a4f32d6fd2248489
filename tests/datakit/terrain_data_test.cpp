// The terrain art and the sample map the kit makes: every set the terrain kinds and the map layers
// name, with the frames they draw, and a map that loads back through the save container.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "datakit/sample_map.hpp"
#include "datakit/terrain_sets.hpp"
#include "game/data/globals.hpp"
#include "game/data/save_container.hpp"
#include "game/data/terrain_kinds.hpp"
#include "platform/files/files.hpp"
#include "platform/gfx8/buffers.hpp"
#include "platform/gfx8/shape_frames.hpp"
#include "sprites/palette.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

constexpr int kW = kKitHexWidth;
constexpr int kH = kKitHexHeight;

// The blend patterns of the game's terrain edges: the directions (bit d = direction d) each of
// the frames 0..30 of a ground set covers.
constexpr int kEdgePatterns[31] = {0x4,  0x8, 0x10, 0x20, 0x1,  0x2,  0x6,  0xc,  0x18, 0x30, 0x21,
                                   0x3,  0xe, 0x1c, 0x38, 0x31, 0x23, 0x7,  0x1e, 0x3c, 0x39, 0x33,
                                   0x27, 0xf, 0x1f, 0x3e, 0x3d, 0x3b, 0x37, 0x2f, 0x3f};

// The kit's terrain and sample map are made once for the suite.
class TerrainData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new test_support::TempDir;
    std::string error;
    ASSERT_TRUE(WriteKitTerrainSets(dir_->path(), &error)) << error;
    ASSERT_TRUE(WriteKitSampleMap(dir_->path(), &error)) << error;
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
    sets_.clear();
  }

  // The set's file; empty when it is missing.
  static const std::vector<std::uint8_t>& Set(int set) {
    auto it = sets_.find(set);
    if (it == sets_.end()) {
      char name[32];
      std::snprintf(name, sizeof name, "ter%2.2dz4.shp", set);
      const std::filesystem::path path = dir_->path() / "game data" / "graphics" / name;
      std::vector<std::uint8_t> bytes;
      if (std::filesystem::exists(path)) bytes = test_support::ReadBytes(path);
      it = sets_.emplace(set, std::move(bytes)).first;
    }
    return it->second;
  }

  struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // 255 where nothing is drawn
    std::uint8_t At(int x, int y) const {
      if (x < 0 || y < 0 || x >= width || y >= height) return 255;
      return pixels[static_cast<std::size_t>(y * width + x)];
    }
    bool Empty() const {
      for (std::uint8_t p : pixels) {
        if (p != 255) return false;
      }
      return true;
    }
  };

  // A sprite (set x 250 + frame) as the game's graphics library draws it at 0, 0.
  static Picture Draw(int sprite) {
    Picture picture;
    const std::vector<std::uint8_t>& file = Set(sprite / 250);
    const std::uint32_t size = gfx8::FrameSize(file, sprite % 250);
    picture.width = static_cast<int>(size >> 16);
    picture.height = static_cast<int>(size & 0xffff);
    if (picture.width == 0 || picture.height == 0) return picture;
    gfx8::BufferHandle buffer = gfx8::CreateBuffer(picture.width, picture.height);
    gfx8::PaneRec pane{buffer, 0, 0, picture.width - 1, picture.height - 1};
    gfx8::Fill(&pane, 255);
    EXPECT_TRUE(gfx8::DrawFrame(&pane, file, sprite % 250, 0, 0));
    gfx8::BufferView view = gfx8::GetBufferView(buffer);
    picture.pixels.assign(view.pixels, view.pixels + picture.width * picture.height);
    gfx8::DestroyBuffer(buffer);
    return picture;
  }

  // A point 1.5 pixels inside the middle of the hex side toward direction d (0 east, clockwise).
  static std::pair<int, int> NearSide(int d) {
    static const double kCorner[6][2] = {{52, 13}, {52, 44}, {26, 57}, {0, 44}, {0, 13}, {26, 0}};
    const double mx = (kCorner[d][0] + kCorner[(d + 1) % 6][0]) / 2;
    const double my = (kCorner[d][1] + kCorner[(d + 1) % 6][1]) / 2;
    const double cx = 26 - mx, cy = 28.5 - my, length = std::hypot(cx, cy);
    return {static_cast<int>(mx + cx * 1.5 / length), static_cast<int>(my + cy * 1.5 / length)};
  }

  // The directions whose sides the picture reaches.
  static int SidesCovered(const Picture& picture) {
    int mask = 0;
    for (int d = 0; d < 6; ++d) {
      const auto [x, y] = NearSide(d);
      if (picture.At(x, y) != 255) mask |= 1 << d;
    }
    return mask;
  }

  static test_support::TempDir* dir_;
  static std::map<int, std::vector<std::uint8_t>> sets_;
};
test_support::TempDir* TerrainData::dir_ = nullptr;
std::map<int, std::vector<std::uint8_t>> TerrainData::sets_;

// The sets whose kinds are drawn over their neighbours (their own set, and the set of the kind
// that stands in for them between equal levels): they carry the 31 blends.
std::set<int> BlendSets() {
  std::set<int> sets;
  for (const TerrainKindRec& row : gTerrainKind) {
    if (row.precedence < 0 || row.variants <= 0) continue;
    sets.insert(row.set);
    if (row.group >= 0) sets.insert(gTerrainKind[row.group].set);
  }
  return sets;
}

TEST(TerrainKinds, EveryLevelOfAGroupIsTheRowThePaintersPick) {
  // Row of group G at level L: G + L, except the high levels of the oldest groups.
  struct Group {
    int group;
    int highBase;  // row of level L from level 4 on: highBase + L; 0 = G + L throughout
  };
  const Group groups[] = {{1, 53},   {5, 65},  {12, 77}, {18, 89}, {22, 101}, {26, 113}, {32, 137},
                          {36, 125}, {153, 0}, {214, 0}, {246, 0}, {264, 0},  {285, 0},  {334, 0},
                          {350, 0},  {366, 0}, {383, 0}, {399, 0}, {434, 0},  {450, 0},  {466, 0},
                          {484, 0},  {500, 0}, {518, 0}, {534, 0}};
  for (const Group& g : groups) {
    for (int level = 0; level < 16; ++level) {
      const int row = g.highBase != 0 && level >= 4 ? g.highBase + level : g.group + level;
      SCOPED_TRACE("group " + std::to_string(g.group) + " level " + std::to_string(level));
      EXPECT_EQ(gTerrainKind[row].group, g.group);
      EXPECT_EQ(gTerrainKind[row].level, level);
      EXPECT_GT(gTerrainKind[row].variants, 0);
      EXPECT_EQ(gTerrainKind[row].set == gTerrainKind[g.group].set, level == 0);
    }
  }
  // The hill rows of the field kinds: level L (1..15) at hill row + L - 1.
  const int fields[][2] = {{9, 169},   {55, 184},  {31, 199}, {230, 231},
                           {301, 302}, {317, 318}, {415, 416}};
  for (const auto& f : fields) {
    for (int level = 1; level < 16; ++level) {
      const TerrainKindRec& row = gTerrainKind[f[1] + level - 1];
      EXPECT_EQ(row.group, f[0]) << f[0] << " level " << level;
      EXPECT_EQ(row.level, level) << f[0] << " level " << level;
    }
  }
}

TEST_F(TerrainData, EveryKindsSetHoldsItsGroundPictures) {
  for (int kind = 0; kind < kTerrainKindCount; ++kind) {
    const TerrainKindRec& row = gTerrainKind[kind];
    SCOPED_TRACE("kind " + std::to_string(kind) + ", set " + std::to_string(row.set));
    // Even kinds without pictures name a set the game may load.
    ASSERT_FALSE(Set(row.set).empty());
    ASSERT_EQ(gfx8::FrameCount(Set(row.set)), KitTerrainSetFrameCount(row.set));
    if (row.variants > 0) {
      ASSERT_GE(gfx8::FrameCount(Set(row.set)), 31 + row.variants);
    }
    for (int v = 0; v < row.variants; ++v) {
      ASSERT_FALSE(Draw(row.set * 250 + 31 + v).Empty()) << "variant " << v;
    }
  }
}

TEST_F(TerrainData, GroundPicturesFillTheHexAndTileTheMap) {
  // The hex of set 0's first picture is the shape: the hexes of a map drawn with it leave no
  // gap and do not overlap.
  const Picture first = Draw(31);
  ASSERT_EQ(first.width, kW);
  ASSERT_EQ(first.height, kH);
  std::vector<int> cover(200 * 150, 0);
  for (int row = -1; row < 4; ++row) {
    for (int col = -1; col < 4; ++col) {
      const int ox = col * 52 + (row & 1) * 26, oy = row * 44;
      for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
          const int px = ox + x, py = oy + y;
          if (first.At(x, y) != 255 && px >= 0 && py >= 0 && px < 200 && py < 150) {
            ++cover[static_cast<std::size_t>(py * 200 + px)];
          }
        }
      }
    }
  }
  for (int y = 0; y < 130; ++y) {
    for (int x = 0; x < 150; ++x) {
      ASSERT_EQ(cover[static_cast<std::size_t>(y * 200 + x)], 1) << x << ", " << y;
    }
  }
  // Every ground picture of a kind drawn as ground has that shape.
  for (int set : BlendSets()) {
    for (int frame = 31; frame < gfx8::FrameCount(Set(set)); ++frame) {
      const Picture p = Draw(set * 250 + frame);
      ASSERT_EQ(p.width, kW) << set << "/" << frame;
      ASSERT_EQ(p.height, kH) << set << "/" << frame;
      for (std::size_t i = 0; i < p.pixels.size(); ++i) {
        ASSERT_EQ(p.pixels[i] == 255, first.pixels[i] == 255) << set << "/" << frame;
      }
    }
  }
}

TEST_F(TerrainData, BlendsCoverTheSidesOfTheirPattern) {
  const std::set<int> sets = BlendSets();
  EXPECT_TRUE(sets.count(0) && sets.count(22));  // summer ground, water
  for (int set : sets) {
    for (int pattern = 0; pattern < 31; ++pattern) {
      SCOPED_TRACE("set " + std::to_string(set) + ", blend " + std::to_string(pattern));
      const Picture p = Draw(set * 250 + pattern);
      ASSERT_EQ(SidesCovered(p), kEdgePatterns[pattern]);
      // The middle of the hex stays open: the hex's own ground shows.
      EXPECT_EQ(p.At(26, 28), 255);
    }
  }
}

TEST_F(TerrainData, LineOverlaysRunToTheSidesOfTheirArms) {
  struct Case {
    int sprite;
    int arms;
  };
  const int kBit0 = 1, kBit1 = 2, kBit2 = 4, kBit3 = 8, kBit4 = 16, kBit5 = 32;
  const Case cases[] = {
      // Streams (set 6), frozen streams (77), hedgerows (50), trenches (52): codes 133.. and 157..
      {6 * 250 + 0, kBit0 | kBit3},            // 133
      {6 * 250 + 14, kBit2 | kBit5},           // 160
      {6 * 250 + 11, kBit0 | kBit1},           // 157
      {6 * 250 + 22, kBit1 | kBit2 | kBit4},   // 168
      {77 * 250 + 7, kBit0 | kBit2},           // 140
      {50 * 250 + 15, kBit0 | kBit3 | kBit4},  // 161
      {52 * 250 + 13, kBit0 | kBit5},          // 159
      {54 * 250 + 1, kBit1 | kBit4},           // 134
      // Road pieces (set 24, code - 936): straight, bend, junctions, the paved twin, bridges.
      {24 * 250 + 0, kBit0 | kBit3},                   // 936
      {24 * 250 + 16, kBit1 | kBit4},                  // 952
      {24 * 250 + 5, kBit0 | kBit4},                   // 941
      {24 * 250 + 17, kBit0 | kBit1 | kBit3 | kBit4},  // 953 = 936 + 952
      {24 * 250 + 30, kBit0 | kBit3 | kBit5},          // 966
      {24 * 250 + 52, kBit0 | kBit3},                  // 988, paved
      {24 * 250 + 76, kBit0 | kBit2 | kBit3 | kBit4},  // 1012 = 988 + 1006
      {24 * 250 + 38, kBit0 | kBit3},                  // 974, wooden bridge
      {24 * 250 + 44, kBit0 | kBit3},                  // 980, the same broken
      {24 * 250 + 102, kBit2 | kBit4},                 // 1038: stone bridge 1030 broken
      // Railway and tramlines (set 57).
      {57 * 250 + 0, kBit0 | kBit3},
      {57 * 250 + 53, kBit2 | kBit5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("sprite " + std::to_string(c.sprite));
    EXPECT_EQ(SidesCovered(Draw(c.sprite)), c.arms);
  }
  for (int set : {6, 77, 50, 51, 52, 53, 54}) {
    EXPECT_EQ(gfx8::FrameCount(Set(set)), 23) << set;
  }
  // Every piece of the road sets that the game can lay is drawn.
  for (int code : {936, 937, 952, 938, 939, 953, 954, 955, 960, 961, 985, 990, 1006, 1007, 1013,
                   1026, 1031, 1037, 1039}) {
    EXPECT_FALSE(Draw(24 * 250 + code - 936).Empty()) << code;
    EXPECT_FALSE(Draw(57 * 250 + code - 936).Empty()) << code;
  }
}

TEST_F(TerrainData, OverlaySetsHoldTheFramesTheGameDraws) {
  struct Range {
    int set;
    int first;
    int last;
  };
  const Range ranges[] = {
      {23, 1, 1},   // the map cursor
      {25, 0, 99},  // desert houses (6250..6349)
      {26, 0, 8},   // wooden multi-hex buildings
      {27, 0, 46},  // stone multi-hex buildings
      {29, 0, 99},  // houses
      {32, 0, 55},  // smoke 8000.., burning hexes 8020..8055
  };
  for (const Range& r : ranges) {
    for (int frame = r.first; frame <= r.last; ++frame) {
      ASSERT_FALSE(Draw(r.set * 250 + frame).Empty()) << r.set << "/" << frame;
    }
  }
  // The cursor is the hex's outline: the rim is drawn, the middle is open.
  const Picture cursor = Draw(23 * 250 + 1);
  EXPECT_NE(cursor.At(26, 1), 255);
  EXPECT_NE(cursor.At(1, 28), 255);
  EXPECT_EQ(cursor.At(26, 28), 255);
  // Trees and orchards: variant + set x 250, smaller than the hex, open between the trees.
  for (int kind : {17, 52, 53, 262, 263, 382, 516, 517}) {
    const TerrainKindRec& row = gTerrainKind[kind];
    ASSERT_GT(row.variants, 0);
    for (int v = 0; v < row.variants; ++v) {
      const Picture p = Draw(row.set * 250 + v);
      ASSERT_FALSE(p.Empty()) << kind << "/" << v;
      EXPECT_EQ(p.At(0, 0), 255) << kind << "/" << v;
    }
  }
  // A multi-hex building reaches the hexes of its footprint (stone building 21 covers three
  // cells of its first row).
  EXPECT_GE(Draw(27 * 250 + 12).width, 3 * 52 - 10);
}

TEST_F(TerrainData, OnlyWaterUsesCycledColours) {
  for (int set = 0; set < kKitTerrainSetLimit; ++set) {
    const int count = KitTerrainSetFrameCount(set);
    // Open water, streams and the pools of swamps shimmer.
    const bool water = set == 22 || set == 6 || set == 5 || set == 62;
    for (int frame = 0; frame < count; ++frame) {
      for (std::uint8_t c : Draw(set * 250 + frame).pixels) {
        if (c == 255 || water) continue;
        ASSERT_FALSE(sprites::IsFlashingColour(c)) << set << "/" << frame << " colour " << int{c};
      }
    }
  }
}

struct MapLayers {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::int16_t> terrain, terId, river, road, paved, field, smoke;
  std::vector<BlockRec> block;
  std::vector<EdgeRec> edge;

  static MapLayers Take() {
    MapLayers m;
    m.width = gMaxX;
    m.height = gMaxY;
    auto copy = [](const HexLayer16& layer) {
      return std::vector<std::int16_t>(&layer[0][0], &layer[0][0] + kMapWidthMax * kMapHeightMax);
    };
    m.terrain = copy(gTerrain);
    m.terId = copy(gTerId);
    m.river = copy(gRiver);
    m.road = copy(gRoad);
    m.paved = copy(gPaved);
    m.field = copy(gField);
    m.smoke = copy(gSmoke);
    m.block.assign(&gBlock[0][0], &gBlock[0][0] + kMapWidthMax * kMapHeightMax);
    m.edge.assign(&gEdge[0][0], &gEdge[0][0] + kMapWidthMax * kMapHeightMax);
    return m;
  }
  bool SameAs(const MapLayers& o) const {
    return width == o.width && height == o.height && terrain == o.terrain && terId == o.terId &&
           river == o.river && road == o.road && paved == o.paved && field == o.field &&
           smoke == o.smoke &&
           std::memcmp(block.data(), o.block.data(), block.size() * sizeof(BlockRec)) == 0 &&
           std::memcmp(edge.data(), o.edge.data(), edge.size() * sizeof(EdgeRec)) == 0;
  }
};

TEST_F(TerrainData, SampleMapLoadsBackThroughTheSaveContainer) {
  BuildKitSampleMap();
  const MapLayers written = MapLayers::Take();
  // Something else on the map, then the load list's load.
  for (auto* layer : {&gTerrain, &gTerId, &gRiver, &gRoad, &gPaved, &gField, &gSmoke}) {
    std::memset(*layer, 0x11, sizeof(HexLayer16));
  }
  std::memset(gBlock, 0x22, sizeof gBlock);
  std::memset(gEdge, 0x33, sizeof gEdge);
  gMaxX = gMaxY = 100;
  const std::filesystem::path previousRoot = files::GameRoot();
  files::SetGameRoot(dir_->path());
  const bool loaded = LoadGameFile(kSaveMap, kKitSampleMapSlot, 0, &gMapLoadBlockList);
  files::SetGameRoot(previousRoot);
  ASSERT_TRUE(loaded);
  // The list shows the name in the comment file beside the map.
  char name[32];
  std::snprintf(name, sizeof name, "maps/vtmap%2.2d.cmt", kKitSampleMapSlot);
  const std::vector<std::uint8_t> comment = test_support::ReadBytes(dir_->path() / name);
  ASSERT_EQ(comment.size(), 200u);
  EXPECT_STREQ(reinterpret_cast<const char*>(comment.data()), kKitSampleMapName);
  EXPECT_EQ(gMaxX, kKitSampleMapWidth);
  EXPECT_EQ(gMaxY, kKitSampleMapHeight);
  EXPECT_TRUE(MapLayers::Take().SameAs(written));
}

TEST_F(TerrainData, SampleMapDrawsFromTheKitWithItsBlends) {
  BuildKitSampleMap();
  std::set<std::uint32_t> flags;
  std::set<int> levels;
  for (int x = 0; x < gMaxX; ++x) {
    for (int y = 0; y < gMaxY; ++y) {
      SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
      const int kind = gTerId[x][y];
      ASSERT_TRUE(kind >= 0 && kind < kTerrainKindCount);
      levels.insert(gTerrainKind[kind].level);
      const bool border = x == 0 || y == 0 || x == gMaxX - 1 || y == gMaxY - 1;
      if (!border) {
        // The ground picture is one of the kind's own.
        const TerrainKindRec& row = gTerrainKind[kind];
        EXPECT_EQ(gTerrain[x][y] / 250, row.set);
        EXPECT_GE(gTerrain[x][y] % 250, 31);
        EXPECT_LT(gTerrain[x][y] % 250, 31 + row.variants);
      }
      for (int sprite : {gTerrain[x][y], gRiver[x][y], gRoad[x][y], gPaved[x][y], gField[x][y]}) {
        if (sprite >= 0) {
          EXPECT_FALSE(Draw(sprite).Empty()) << sprite;
        }
      }
      for (int i = 0; i < gEdge[x][y].Count; ++i) {
        const int sprite = gEdge[x][y].Sprite[i];
        EXPECT_FALSE(Draw(sprite).Empty()) << sprite;
      }
      for (std::uint32_t bit = 1; bit != 0; bit <<= 1) {
        if (gBlock[x][y].HexFlags & bit) flags.insert(bit);
      }
    }
  }
  // Clear ground, a hill of three levels, rough, woods, a stream, a pond, a road with a bridge
  // and houses.
  EXPECT_TRUE(levels.count(0) && levels.count(1) && levels.count(2) && levels.count(3));
  for (std::uint32_t bit :
       {hex_flag::kRough, hex_flag::kTrees, hex_flag::kFord, hex_flag::kWater,
        hex_flag::kSecondaryRoad, hex_flag::kWoodenBridge, hex_flag::kStoneBuilding,
        hex_flag::kWoodenBuilding, hex_flag::kSlope}) {
    EXPECT_TRUE(flags.count(bit)) << std::hex << bit;
  }
  // Blends: every side toward a higher-ranking neighbour (precedence + 1000 x level) is covered
  // exactly once, by that neighbour's set (its stand-in's between equal levels); a hex below a
  // higher level is a slope just below it.
  auto key = [](int kind) {
    return gTerrainKind[kind].precedence + 1000 * gTerrainKind[kind].level;
  };
  for (int x = 0; x < gMaxX; ++x) {
    for (int y = 0; y < gMaxY; ++y) {
      SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
      const EdgeRec& edge = gEdge[x][y];
      const bool border = x == 0 || y == 0 || x == gMaxX - 1 || y == gMaxY - 1;
      const int t = gTerId[x][y];
      std::map<int, int> expected;  // blend set -> directions
      int higherLevel = -1;
      for (int d = 0; d < 6 && !border && gTerrainKind[t].precedence != -1; ++d) {
        static const int kDx[2][6] = {{1, 0, -1, -1, -1, 0}, {1, 1, 0, -1, 0, 1}};
        static const int kDy[6] = {0, 1, 1, 0, -1, -1};
        const int nx = x + kDx[y & 1][d], ny = y + kDy[d];
        if (nx <= 0 || ny <= 0 || nx >= gMaxX - 1 || ny >= gMaxY - 1) continue;
        const int u = gTerId[nx][ny];
        if (gTerrainKind[u].precedence == -1 || key(u) <= key(t)) continue;
        const bool sameLevel = gTerrainKind[u].level == gTerrainKind[t].level;
        const int blend = sameLevel && gTerrainKind[u].group != -1 ? gTerrainKind[u].group : u;
        expected[gTerrainKind[blend].set] |= 1 << d;
        higherLevel =
            std::max(higherLevel, sameLevel ? -1 : static_cast<int>(gTerrainKind[u].level));
      }
      std::map<int, int> drawn;
      for (int i = 0; i < edge.Count; ++i) {
        const int sprite = edge.Sprite[i];
        ASSERT_LT(sprite % 250, 31);
        const int mask = kEdgePatterns[sprite % 250];
        EXPECT_EQ(drawn[sprite / 250] & mask, 0) << "a side drawn twice";
        drawn[sprite / 250] |= mask;
      }
      EXPECT_EQ(drawn, expected);
      if (higherLevel > 0) {
        const int height = gBlock[x][y].GroundHeight;
        EXPECT_TRUE(gBlock[x][y].HexFlags & hex_flag::kSlope);
        if (height >= 0) {
          EXPECT_EQ(height, higherLevel * 10 - 5);
        }
      }
    }
  }
}

}  // namespace
