#include "game/shell/map_drawing.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/data/class_tables.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/resource_cache.hpp"
#include "game/data/uniform_sets.hpp"
#include "game/forces/leaders.hpp"
#include "game/forces/unit_costs.hpp"
#include "game/orders/leader_change_sheet.hpp"
#include "game/rules/hit_chance.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/terrain_cache.hpp"
#include "platform/files/files.hpp"
#include "platform/gfx8/buffers.hpp"
#include "sprites/shp_writer.hpp"
#include "tests/shell/toolkit_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

// At zoom level 4 a hex is 52 wide, rows are 44 apart, odd rows shift 26 and byte 2 is 52.
constexpr int kW = 52;
constexpr int kRow = 44;

// A solid rectangle picture.
sprites::ShpWriterImage Solid(int w, int h, std::uint8_t colour) {
  sprites::ShpWriterImage image;
  image.pixels = sprites::IndexedImage(w, h, colour);
  return image;
}

struct TextCall {
  int x, y, ink;
  std::string text;
};
std::vector<TextCall>* g_texts = nullptr;

void RecordText(PaneHandle, int x, int y, TextColourTable colours, const char* text) {
  if (g_texts != nullptr) g_texts->push_back({x, y, colours[kTextInkEntry], text});
}

int g_presents = 0;

class MapDrawingTest : public toolkit_fixture::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    files::SetGameRoot(dir_.path());
    ASSERT_TRUE(InitMemoryPool(8000000));
    ASSERT_TRUE(InitShapeResourceCache());
    ResetGameGlobals();
    ResetMapViewState();
    ResetMapDrawingState();
    gShowFormationLabels = 0;  // switched on where labels are looked at
    gMaxX = 20;
    gMaxY = 20;
    gUnitCount = 10;
    for (HexLayer16* layer : {&gTerrain, &gRiver, &gRoad, &gPaved, &gField, &gSmoke}) {
      for (auto& column : *layer) {
        for (std::int16_t& sprite : column) sprite = -1;
      }
    }
    for (LocRec& loc : gLoc) {
      loc.X = -1;
      loc.Sprite = loc.SecondSprite = -1;
      loc.StackCount = 1;
    }
    for (UnitRec& u : gUnit) u.CarriedBy = -1;
    SetZoomLevel(4);
    FitViewportToPane(0);
    gMapCursorHidden = 1;
    gFont2 = gCurFont;
    BuildShadeTables();
    gfx8::Fill(gPane[kPaneMap], 0);
    g_texts = &texts_;
    SetTextDrawHook(RecordText);
    g_presents = 0;
    gfx8::SetPresentHook([](const gfx8::BufferView&) { ++g_presents; });
  }
  void TearDown() override {
    g_texts = nullptr;
    gFont2 = {};
    FreeResourceCache();
    FreeMemoryPool();
    files::SetGameRoot(previous_root_);
    ToolkitTest::TearDown();
  }

  void WriteShape(const std::string& name, const std::vector<sprites::ShpWriterImage>& images) {
    const fs::path path = dir_ / ("Game Data/Graphics/" + name);
    fs::create_directories(path.parent_path());
    std::string error;
    ASSERT_TRUE(sprites::WriteShpFile(path, images, error)) << error;
  }
  void WriteTerrainSet(int set, const std::vector<sprites::ShpWriterImage>& images) {
    char name[32];
    std::snprintf(name, sizeof name, "ter%2.2dz4.shp", set);
    WriteShape(name, images);
  }
  void WriteIconFile(int file, const std::vector<sprites::ShpWriterImage>& images) {
    char name[32];
    std::snprintf(name, sizeof name, "icon%4.4d.shp", file);
    WriteShape(name, images);
  }

  static int Pixel(int x, int y) { return gfx8::GetPixel(gPane[kPaneMap], x, y); }
  // Top-left pixel of a hex (the view origin is 0, 0).
  static int CellX(int x, int y) { return x * kW + (y % 2) * 26; }
  static int CellY(int y) { return y * kRow; }
  // The centre of the stacked picture of place p of n.
  static int StackY(int y, int p, int n) { return CellY(y) + 53 * (p + 1) / (n + 1); }

  // A ground unit on a hex with one picture (icon sprite id `sprite`, drawn from sprite + 1).
  static void PlaceUnit(int unit, int x, int y, int sprite, int place = 0, int count = 1) {
    UnitRec& u = gUnit[unit];
    u.InPlay = 1;
    u.UnitClass = 1;  // infantry: a ground unit
    LocRec& loc = gLoc[unit];
    loc.X = static_cast<std::int16_t>(x);
    loc.Y = static_cast<std::int16_t>(y);
    loc.Sprite = static_cast<std::int16_t>(sprite);
    loc.StackPlace = static_cast<std::uint8_t>(place);
    loc.StackCount = static_cast<std::uint8_t>(count);
  }

  bool MapPaneIsAll(int colour) {
    for (int y = 0; y < 420; ++y) {
      for (int x = 0; x < 534; ++x) {
        if (Pixel(x, y) != colour) return false;
      }
    }
    return true;
  }

  test_support::TempDir dir_;
  fs::path previous_root_ = files::GameRoot();
  std::vector<TextCall> texts_;
};

TEST_F(MapDrawingTest, LaterLayersCoverEarlierOnes) {
  // Squares of shrinking size from the hex's corner, one per layer, each of its own colour.
  WriteTerrainSet(1, {Solid(48, 48, 20), Solid(44, 44, 21), Solid(40, 40, 22), Solid(36, 36, 23),
                      Solid(32, 32, 24), Solid(28, 28, 25), Solid(6, 6, 27)});
  WriteIconFile(1, {Solid(10, 10, 26)});
  const int hx = 2, hy = 2;
  gTerrain[hx][hy] = 250;
  gEdge[hx][hy].Count = 1;
  gEdge[hx][hy].Sprite[0] = 251;
  gRiver[hx][hy] = 252;
  gField[hx][hy] = 253;
  gPaved[hx][hy] = 254;
  gSmoke[hx][hy] = 255;
  PlaceUnit(0, hx, hy, 99);  // file 1, frame 0
  gMapCursorX = 5;
  gMapCursorY = 5;
  gMapCursorSprite = 256;

  RedrawMap(0, 0);
  const int px = CellX(hx, hy), py = CellY(hy);
  EXPECT_EQ(Pixel(px + 46, py + 46), 20);                // terrain
  EXPECT_EQ(Pixel(px + 42, py + 42), 21);                // blend over terrain
  EXPECT_EQ(Pixel(px + 38, py + 38), 22);                // river over the blend
  EXPECT_EQ(Pixel(px + 34, py + 34), 23);                // field over the river
  EXPECT_EQ(Pixel(px + 30, py + 2), 24);                 // paved over the field
  EXPECT_EQ(Pixel(px + 26, py + 26), 26);                // the unit over the terrain layers
  EXPECT_EQ(Pixel(px + 2, py + 2), 24);                  // smoke is off
  EXPECT_EQ(Pixel(CellX(5, 5) + 26, CellY(5) + 26), 0);  // the cursor is hidden

  gShowSmoke = 1;
  gMapCursorHidden = 0;
  gMapCursorX = hx;
  gMapCursorY = hy;
  RedrawMap(0, 0);
  EXPECT_EQ(Pixel(px + 2, py + 2), 25);    // smoke over everything else
  EXPECT_EQ(Pixel(px + 26, py + 26), 27);  // the cursor over the unit at the hex's centre
  EXPECT_EQ(Pixel(px + 29, py + 29), 26);  // the unit beside the smoke
}

TEST_F(MapDrawingTest, StackedUnitsAreSpreadDownTheHex) {
  WriteIconFile(0, {Solid(1, 1, 1), Solid(3, 3, 30), Solid(3, 3, 31), Solid(3, 3, 32)});
  for (int p = 0; p < 3; ++p) PlaceUnit(p, 3, 3, p, p, 3);  // frames 1, 2, 3
  DrawUnits(0);
  const int cx = CellX(3, 3) + 26;
  for (int p = 0; p < 3; ++p) {
    const int y = StackY(3, p, 3);
    EXPECT_EQ(y - CellY(3), 53 * (p + 1) / 4);
    EXPECT_EQ(Pixel(cx, y), 30 + p) << p;
    EXPECT_EQ(Pixel(cx - 1, y - 1), 30 + p) << p;
    EXPECT_NE(Pixel(cx, y - 2), 30 + p) << p;
  }

  // A stack count of 0 counts as 1: the picture sits in the middle of the hex.
  gfx8::Fill(gPane[kPaneMap], 0);
  gLoc[0].StackCount = 0;
  gLoc[0].StackPlace = 0;
  gLoc[1].X = gLoc[2].X = -1;
  DrawUnits(0);
  EXPECT_EQ(Pixel(cx, CellY(3) + 26), 30);
}

TEST_F(MapDrawingTest, PicturesFacingLeftAreMirroredNotTurnedOver) {
  // Top row 62; below it the left half 60 and the right half 61.
  sprites::ShpWriterImage tank = Solid(8, 4, 60);
  for (int x = 0; x < 8; ++x) tank.pixels.Set(x, 0, 62);
  for (int y = 1; y < 4; ++y) {
    for (int x = 4; x < 8; ++x) tank.pixels.Set(x, y, 61);
  }
  WriteIconFile(0, {Solid(1, 1, 1), tank});
  const int cx = CellX(4, 4) + 26, cy = CellY(4) + 26;
  struct Case {
    int angle;
    bool mirrored;
  };
  for (const Case& c :
       {Case{0, false}, Case{180, true}, Case{-180, true}, Case{360, false}, Case{540, true}}) {
    gfx8::Fill(gPane[kPaneMap], 0);
    DrawRotatedSprite(4, 4, 0, c.angle, 0, 1);
    EXPECT_EQ(Pixel(cx - 3, cy), c.mirrored ? 61 : 60) << c.angle;
    EXPECT_EQ(Pixel(cx + 2, cy), c.mirrored ? 60 : 61) << c.angle;
    EXPECT_EQ(Pixel(cx, cy - 2), 62) << c.angle;  // the top stays on top
    EXPECT_EQ(Pixel(cx, cy + 1), c.mirrored ? 60 : 61) << c.angle;
  }

  // A unit's hull facing of 180 draws the same mirrored picture.
  gfx8::Fill(gPane[kPaneMap], 0);
  PlaceUnit(0, 4, 4, 0);
  gUnit[0].Facing = 180;
  DrawUnits(0);
  EXPECT_EQ(Pixel(cx - 3, cy), 61);
  EXPECT_EQ(Pixel(cx, cy - 2), 62);
}

TEST_F(MapDrawingTest, PicturesScaleWithTheZoomLevel) {
  WriteIconFile(1, {Solid(20, 20, 44), Solid(20, 20, 45)});
  SetZoomLevel(2);  // 35 wide, rows 27 apart, odd rows shift 18; 45000 / 65536 of full size
  FitViewportToPane(0);
  const int cx = 2 * 35 + 18, cy = 2 * 27 + 36 / 2;
  DrawMapSprite(2, 2, 100, 0, 0, 1);  // facing 0: frame 1
  EXPECT_EQ(Pixel(cx, cy), 45);
  EXPECT_EQ(Pixel(cx + 5, cy - 5), 45);
  EXPECT_EQ(Pixel(cx + 8, cy), 0);  // drawn at full size it would reach cx + 9
  EXPECT_EQ(Pixel(cx, cy - 9), 0);
  gfx8::Fill(gPane[kPaneMap], 0);
  DrawRotatedSprite(2, 2, 99, 90, 0, 1);
  EXPECT_EQ(Pixel(cx, cy), 44);
  EXPECT_EQ(Pixel(cx - 8, cy), 0);
}

TEST_F(MapDrawingTest, MarkerFacingsPickFrameAndMirror) {
  // Frames 1 and 2: four pixels, the first one marked.
  sprites::ShpWriterImage one = Solid(4, 1, 40), two = Solid(4, 1, 40);
  one.pixels.Set(0, 0, 41);
  two.pixels.Set(0, 0, 42);
  sprites::ShpWriterImage zero = Solid(4, 1, 40);
  zero.pixels.Set(0, 0, 43);
  WriteIconFile(2, {zero, one, two});
  const int cx = CellX(1, 1) + 26, cy = CellY(1) + 26;
  const int mark[6] = {41, 42, 42, 41, 43, 43};
  const bool mirrored[6] = {false, false, true, true, true, false};
  for (int facing = 0; facing < 6; ++facing) {
    gfx8::Fill(gPane[kPaneMap], 0);
    DrawMapSprite(1, 1, 200, facing, 0, 1);
    EXPECT_EQ(Pixel(mirrored[facing] ? cx + 1 : cx - 2, cy), mark[facing]) << facing;
  }
}

TEST_F(MapDrawingTest, NothingIsDrawnOrPresentedWhileFrameHooksAreOff) {
  WriteTerrainSet(1, {Solid(52, 56, 20)});
  gTerrain[1][1] = 250;
  gfx8::Fill(gPane[kPaneMap], 7);
  gFrameHooksOn = 0;
  RedrawMap(1, 0);
  EXPECT_TRUE(MapPaneIsAll(7));
  EXPECT_EQ(g_presents, 0);

  gFrameHooksOn = 1;
  RedrawMap(1, 0);
  EXPECT_EQ(Pixel(CellX(1, 1) + 20, CellY(1) + 20), 20);
  EXPECT_EQ(Pixel(500, 400), 0);  // the pane was cleared first
  EXPECT_GE(g_presents, 1);
}

TEST_F(MapDrawingTest, BlendListsStopAtTheFirstUndrawableSprite) {
  // Frame 0 a large square, frame 1 a small one drawn over it; set 1 has two frames.
  WriteTerrainSet(1, {Solid(30, 30, 70), Solid(10, 10, 71)});
  struct Case {
    std::vector<std::int16_t> sprites;
    int corner;  // colour at the hex's corner
    int edge;    // colour near the big square's far edge
  };
  const Case cases[] = {
      {{250, 251}, 71, 70},
      {{250, 499, 251}, 70, 70},   // set 1 has no frame 249: the list ends there
      {{250, 1750, 251}, 70, 70},  // set 7 has no file
      {{-1, 251}, 71, 0},          // a negative entry is skipped
      {{-30000, 250, -2, 251}, 71, 70},
      {{499, 250}, 0, 0},
  };
  for (const Case& c : cases) {
    gfx8::Fill(gPane[kPaneMap], 0);
    EdgeRec& edge = gEdge[6][6];
    edge = {};
    edge.Count = static_cast<std::uint8_t>(c.sprites.size());
    for (std::size_t i = 0; i < c.sprites.size(); ++i) edge.Sprite[i] = c.sprites[i];
    DrawTerrainBlends();
    const int px = CellX(6, 6), py = CellY(6);
    EXPECT_EQ(Pixel(px + 2, py + 2), c.corner) << c.sprites.size() << " " << c.sprites[1];
    EXPECT_EQ(Pixel(px + 28, py + 28), c.edge) << c.sprites.size() << " " << c.sprites[1];
  }

  // A count above six reads only the six entries.
  gfx8::Fill(gPane[kPaneMap], 0);
  gEdge[6][6].Count = 255;
  for (int i = 0; i < 6; ++i) gEdge[6][6].Sprite[i] = -1;
  gEdge[6][6].Sprite[5] = 251;
  DrawTerrainBlends();
  EXPECT_EQ(Pixel(CellX(6, 6) + 2, CellY(6) + 2), 71);
}

TEST_F(MapDrawingTest, ObjectsAndMarkersFollowVisibilityAndPreferences) {
  WriteIconFile(5, {Solid(6, 6, 55), Solid(6, 6, 55), Solid(6, 6, 55)});
  std::vector<sprites::ShpWriterImage> numbered(10, Solid(6, 6, 56));
  WriteIconFile(18, numbered);
  auto place = [](int slot, int x, bool hidden) {
    LocRec& loc = gLoc[slot];
    loc.X = static_cast<std::int16_t>(x);
    loc.Y = 1;
    loc.Sprite = 500;
    loc.Heading = 4;
    loc.Hidden = hidden ? 1 : 0;
    loc.Owner = 1;
  };
  place(loc_slot::kBlast + 100, 1, true);
  place(loc_slot::kDragonTeeth, 2, true);
  place(loc_slot::kObjective, 3, false);
  place(loc_slot::kFlag + 0, 4, false);
  gPri[0][2][0] = gPri[0][2][1] = 1;
  gPri[0][2][2] = 5;  // x 5, y 1 (little-endian words)
  gPri[0][2][4] = 1;
  gPri[1][3][0] = 1;  // one flag byte only: not drawn
  gPri[1][3][2] = 6;
  gPri[1][3][4] = 1;
  auto shown = [&](int x) { return Pixel(CellX(x, 1) + 26, CellY(1) + 26); };
  auto draw = [&](int side) {
    gfx8::Fill(gPane[kPaneMap], 0);
    DrawMapObjects(side);
    DrawUnits(side);
  };

  draw(0);
  for (int x = 1; x <= 4; ++x) EXPECT_EQ(shown(x), 0) << x;
  EXPECT_EQ(shown(5), 56);  // the side's numbered marker 1805 + 2

  draw(1);
  EXPECT_EQ(shown(1), 55);
  EXPECT_EQ(shown(2), 55);
  EXPECT_EQ(shown(5), 0);
  EXPECT_EQ(shown(6), 0);

  gShowAllObjects = 1;
  gPref[pref::kObjectiveFlags] = 1;
  gPref[pref::kIdTags] = 1;
  draw(0);
  EXPECT_EQ(shown(1), 55);
  EXPECT_EQ(shown(2), 0);  // markers keep to the side's view
  EXPECT_EQ(shown(3), 55);
  EXPECT_EQ(shown(4), 55);
  gUnit[0].Status = kStatusAbandoned;
  draw(0);
  EXPECT_EQ(shown(4), 0);  // no last-position tag for a unit out of the fight
}

TEST_F(MapDrawingTest, ActionMenuFramesGoToTheirPane) {
  sprites::ShpBuildResult menu = sprites::BuildShpFile({Solid(4, 4, 33), Solid(4, 4, 34)});
  ASSERT_TRUE(menu.ok) << menu.error;
  gActMenu = ShapeHandle(menu.bytes);
  DrawActionMenuFrame(kPaneSide, 1, 0);
  EXPECT_EQ(gfx8::GetPixel(gPane[kPaneSide], 3, 3), 34);
  EXPECT_EQ(g_presents, 0);
  DrawActionMenuFrame(kPaneSide, 0, 1);
  EXPECT_EQ(gfx8::GetPixel(gPane[kPaneSide], 0, 0), 33);
  EXPECT_GE(g_presents, 1);
  DrawActionMenuFrame(kPaneCount, 0, 1);
  DrawActionMenuFrame(-1, 0, 1);
  DrawActionMenuFrame(kPaneSide, 2, 0);
  gActMenu = {};
}

TEST_F(MapDrawingTest, HiddenWrecksAndTheirSecondObjectsVanishButTheirMarkersStay) {
  WriteIconFile(1, {Solid(6, 6, 50)});
  WriteIconFile(3, {Solid(6, 6, 51), Solid(6, 6, 51), Solid(6, 6, 51)});
  WriteIconFile(4, {Solid(6, 6, 52), Solid(6, 6, 52), Solid(6, 6, 52)});
  PlaceUnit(0, 2, 2, 99);
  gUnit[0].Status = kStatusDestroyed;
  LocRec& second = gLoc[loc_slot::kCompanion + 0];
  second.X = 4, second.Y = 2, second.Sprite = 300, second.Heading = 4;
  LocRec& marker = gLoc[loc_slot::kMissionTarget + 0];
  marker.X = 6, marker.Y = 2, marker.Sprite = 400, marker.Heading = 4;
  auto shown = [&](int x) { return Pixel(CellX(x, 2) + 26, CellY(2) + 26); };

  DrawUnits(0);
  EXPECT_EQ(shown(2), 50);
  EXPECT_EQ(shown(4), 51);
  EXPECT_EQ(shown(6), 52);

  gfx8::Fill(gPane[kPaneMap], 0);
  gWrecksHidden = 1;
  DrawUnits(0);
  EXPECT_EQ(shown(2), 0);
  EXPECT_EQ(shown(4), 0);
  EXPECT_EQ(shown(6), 52);

  // An abandoned vehicle (status 4) is not a wreck.
  gUnit[0].Status = kStatusAbandoned;
  DrawUnits(0);
  EXPECT_EQ(shown(2), 50);
  EXPECT_EQ(shown(4), 51);
}

TEST_F(MapDrawingTest, SpritesNoFileHoldsAndOffsetsOutsideTheViewDrawNothing) {
  WriteIconFile(1, {Solid(6, 6, 50), Solid(6, 6, 50)});
  WriteIconFile(299, {Solid(6, 6, 50)});
  WriteTerrainSet(1, {Solid(6, 6, 50)});
  // Map sprites (file id / 100, frame id % 100 plus the facing's offset).
  struct MapCase {
    int dx, dy, sprite, facing;
  };
  for (const MapCase& c : {MapCase{2, 2, -1, 4}, MapCase{2, 2, 150, 4}, MapCase{2, 2, 101, 1},
                           MapCase{2, 2, 5000, 4}, MapCase{2, 2, 30000, 4}, MapCase{2, 2, 32767, 4},
                           MapCase{-2, 2, 100, 4}, MapCase{11, 2, 100, 4}, MapCase{2, -2, 100, 4},
                           MapCase{2, 11, 100, 4}, MapCase{-30000, 30000, 100, 4}}) {
    DrawMapSprite(c.dx, c.dy, c.sprite, c.facing, 0, 1);
  }
  // Unit pictures (file and frame of id + 1).
  for (int sprite : {-1, -2, 101, 149, 499, 29999, 32767}) {
    DrawRotatedSprite(2, 2, sprite, 0, 0, 1);
    DrawRotatedSpriteShadow(2, 2, sprite, 0, 0, 1, 3, 3);
  }
  DrawRotatedSprite(12, 2, 99, 0, 0, 1);
  EXPECT_TRUE(MapPaneIsAll(0));
  // A stack place beyond the count still lands inside the hex.
  DrawMapSprite(2, 2, 100, 4, 200, 255);
  EXPECT_EQ(Pixel(CellX(2, 2) + 26, CellY(2) + 53 * 201 / 256), 50);

  // Terrain sprites: a frame beyond the set's count, sets without a file, the cursor likewise.
  gTerrain[2][2] = 251;
  gTerrain[3][3] = 32767;
  gRiver[4][4] = 2 * 250;
  gMapCursorHidden = 0;
  gMapCursorX = gMapCursorY = 5;
  gMapCursorSprite = 3 * 250;
  RedrawMap(0, 0);
  EXPECT_TRUE(MapPaneIsAll(0));

  // The file of sprite 29900..29999 (file 299) is the last that draws.
  DrawMapSprite(2, 2, 29900, 4, 0, 1);
  EXPECT_EQ(Pixel(CellX(2, 2) + 26, CellY(2) + 26), 50);
}

TEST_F(MapDrawingTest, ShadingAndShadowsGoThroughTheirTables) {
  EXPECT_EQ(ShadeTable[15], 15);
  EXPECT_EQ(ShadeTable[16], 128);
  EXPECT_EQ(ShadeTable[127], 239);
  EXPECT_EQ(ShadeTable[128], 128);
  EXPECT_EQ(ShadeTable[255], 255);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(ShadowTable[i], 83);

  WriteTerrainSet(1, {Solid(10, 10, 20), Solid(10, 10, 20)});
  gTerrain[2][2] = 250;
  gTerrain[4][2] = 250;
  gBlock[4][2].Shade = 1;
  // A paved hex with a building casts a shadow 2 left and 8 down at level 4.
  gPaved[6][2] = 251;
  gBlock[6][2].HexFlags = hex_flag::kStoneBuilding;
  RedrawMap(0, 0);
  EXPECT_EQ(Pixel(CellX(2, 2) + 5, CellY(2) + 5), 20);
  EXPECT_EQ(Pixel(CellX(4, 2) + 5, CellY(2) + 5), 20 + 112);
  const int sx = CellX(6, 2), sy = CellY(2);
  EXPECT_EQ(Pixel(sx + 5, sy + 5), 20);
  EXPECT_EQ(Pixel(sx - 2, sy + 12), 83);
  EXPECT_EQ(Pixel(sx + 7, sy + 17), 83);
  EXPECT_EQ(Pixel(sx + 7, sy + 18), 0);
  EXPECT_EQ(Pixel(sx + 8, sy + 17), 0);
}

TEST_F(MapDrawingTest, AircraftShadowsFallByAltitudeAndZoom) {
  int aircraftClass = -1;
  for (int c = 0; c < kClassCount && aircraftClass < 0; ++c) {
    if (gClassMoveKind[static_cast<std::size_t>(c)] == 7) aircraftClass = c;
  }
  ASSERT_GE(aircraftClass, 0);
  WriteIconFile(1, {Solid(4, 4, 90)});
  PlaceUnit(0, 4, 4, 99);
  gUnit[0].UnitClass = static_cast<std::uint8_t>(aircraftClass);
  gLoc[0].Altitude = 100;
  gBlock[4][4].GroundHeight = 20;
  RedrawMap(0, 0);
  const int cx = CellX(4, 4) + 26, cy = CellY(4) + 26;
  EXPECT_EQ(Pixel(cx, cy), 90);
  // x: 4 * -100 / 20 - 1 = -21; y: (100 - 20) * 4 / 8 + 1 = 41.
  // The 4 x 4 shadow is centred there: it covers cx - 23 .. cx - 20 and cy + 39 .. cy + 42.
  EXPECT_EQ(Pixel(cx - 21, cy + 41), 83);
  EXPECT_EQ(Pixel(cx - 23, cy + 39), 83);
  EXPECT_EQ(Pixel(cx - 20, cy + 42), 83);
  EXPECT_EQ(Pixel(cx - 24, cy + 39), 0);
  EXPECT_EQ(Pixel(cx - 23, cy + 38), 0);
  EXPECT_EQ(Pixel(cx - 19, cy + 43), 0);

  // An aircraft on the ground and a shot-down one cast none; a hidden enemy is not drawn at all.
  gLoc[0].Altitude = 0;
  RedrawMap(0, 0);
  EXPECT_EQ(Pixel(cx - 21, cy + 41), 0);
  gLoc[0].Altitude = 100;
  gUnit[0].Status = kStatusDestroyed;
  RedrawMap(0, 0);
  EXPECT_EQ(Pixel(cx - 21, cy + 41), 0);
  gUnit[0].Status = 0;
  gLoc[0].Hidden = 1;
  gLoc[0].Owner = 1;
  RedrawMap(0, 0);
  EXPECT_EQ(Pixel(cx, cy), 0);
  RedrawMap(0, 1);
  EXPECT_EQ(Pixel(cx, cy), 90);
}

TEST_F(MapDrawingTest, FormationLabelsFollowTheSelectedFormation) {
  // Formation 0 (a company, "A") is selected; formation 1 ("B") is led by a unit of formation 2
  // ("C"), whose own HQ is a unit of formation 0; formation 3 ("D") is unrelated.
  for (int f = 0; f < 4; ++f) {
    gForm[f].FormationInUse = 1;
    gForm[f].Designation = static_cast<std::int16_t>(f);
    gForm[f].FormationLeader = -1;
    gForm[f].FirstHq = -1;
  }
  gForm[0].CommandLevel = 1;
  gForm[0].FirstHq = 0;
  gForm[0].FormationLeader = 0;
  gForm[1].FormationLeader = 5;
  gForm[2].FormationLeader = 0;
  gSelectedFormation = 0;
  gShowFormationLabels = 1;
  auto unit = [](int u, int x, int formation, int place) {
    PlaceUnit(u, x, 1, -1);
    gUnit[u].FormationIndex = static_cast<std::int16_t>(formation);
    gUnit[u].FormationPlace = static_cast<std::uint8_t>(place);
  };
  unit(0, 1, 0, 0);
  unit(1, 2, 0, 2);
  unit(2, 3, 2, 1);
  unit(3, 4, 1, 3);
  unit(4, 5, 3, 1);
  unit(5, 6, 2, 0);
  gUnit[5].Side = 1;

  DrawUnits(0);
  ASSERT_EQ(texts_.size(), 3u);
  EXPECT_EQ(texts_[0].text, "A0-CO");
  EXPECT_EQ(texts_[0].ink, 240);
  EXPECT_EQ(texts_[1].text, "A2");
  EXPECT_EQ(texts_[1].ink, 14);
  EXPECT_EQ(texts_[2].text, "C1");  // formation 2's HQ unit belongs to the selected formation
  EXPECT_EQ(texts_[2].ink, 10);
  // Centred on the stack position with the test font (6 pixels a character, 8 high).
  EXPECT_EQ(texts_[1].x, CellX(2, 1) + 26 - 12 / 2);
  EXPECT_EQ(texts_[1].y, StackY(1, 0, 1) - 4);
  EXPECT_EQ(gCurPane, kPaneScreen);  // pane, ink and background restored
  EXPECT_EQ(gTextColours[0][kTextInkEntry], 10);

  // Units that are carried, off the map, of another side or without labels get none.
  texts_.clear();
  gUnit[1].CarriedBy = 3;
  gUnit[0].OffMapUnit = 1;
  gScenario.TerrainSeason = 2;
  DrawUnits(0);
  ASSERT_EQ(texts_.size(), 1u);
  EXPECT_EQ(texts_[0].ink, 13);
  texts_.clear();
  gShowFormationLabels = 0;
  DrawUnits(0);
  EXPECT_TRUE(texts_.empty());

  // A platoon-level selection takes its HQ's formation as the reference.
  texts_.clear();
  gShowFormationLabels = 1;
  gUnit[1].CarriedBy = -1;
  gUnit[0].OffMapUnit = 0;
  gSelectedFormation = 2;  // orders byte 0; its HQ unit 0 is of formation 0
  gScenario.TerrainSeason = 1;
  DrawUnits(0);
  ASSERT_EQ(texts_.size(), 3u);
  EXPECT_EQ(texts_[0].text, "A0-CO");
  EXPECT_EQ(texts_[0].ink, 10);
  EXPECT_EQ(texts_[2].text, "C1");
  EXPECT_EQ(texts_[2].ink, 14);

  // Out-of-range formation numbers label nothing and read nothing outside the table.
  texts_.clear();
  gSelectedFormation = -1;
  DrawUnits(0);
  gSelectedFormation = 30000;
  gUnit[1].FormationIndex = -5;
  DrawUnits(0);
  EXPECT_TRUE(texts_.empty());
}

TEST_F(MapDrawingTest, MapLabelsAreCentredOnTheirHexes) {
  std::strcpy(gMapText[0], "Hill");
  std::memset(gMapText[99], 'x', 64);  // no terminator
  gBlock[3][2].MapLabel = 1;
  gBlock[5][5].MapLabel = 100;
  gBlock[6][6].MapLabel = 101;
  DrawMapLabels();
  ASSERT_EQ(texts_.size(), 2u);
  EXPECT_EQ(texts_[0].text, "Hill");
  EXPECT_EQ(texts_[0].x, CellX(3, 2) + 26 - 12);
  EXPECT_EQ(texts_[0].y, CellY(2) + 26 - 4);
  EXPECT_EQ(texts_[0].ink, 10);
  EXPECT_EQ(texts_[1].text, std::string(64, 'x'));
  EXPECT_EQ(gTextColours[0][kTextInkEntry], 10);

  // Winter labels are drawn in ink 14; none at all while labels are off.
  texts_.clear();
  gScenario.TerrainSeason = 2;
  DrawMapLabels();
  ASSERT_EQ(texts_.size(), 2u);
  EXPECT_EQ(texts_[0].ink, 14);
  texts_.clear();
  gShowMapLabels = 0;
  DrawMapLabels();
  EXPECT_TRUE(texts_.empty());
}

TEST_F(MapDrawingTest, SeasonalIconsAndOwnerAreSet) {
  UnitRec& u = gUnit[3];
  u.Icon = 0;
  u.WinterIcon = 10;
  u.DesertIcon = 23;
  struct Case {
    int season, theme, icon;
  };
  for (const Case& c :
       {Case{2, 0, 10}, Case{2, 3, 0}, Case{0, 3, 23}, Case{1, 0, 23}, Case{1, 1, 0}}) {
    gScenario.TerrainSeason = static_cast<std::uint8_t>(c.season);
    gScenario.TerrainTheme = static_cast<std::uint8_t>(c.theme);
    SetUnitMapIcons(1, 3);
    EXPECT_EQ(int{gLoc[3].Sprite}, gIconSprites[c.icon][0]) << c.season << c.theme;
    EXPECT_EQ(int{gLoc[3].SecondSprite}, gIconSprites[c.icon][1]) << c.season << c.theme;
    EXPECT_EQ(int{gLoc[3].Owner}, 1);
  }
  // A seasonal icon of 0 falls back to the normal one.
  u.WinterIcon = 0;
  gScenario.TerrainSeason = 2;
  gScenario.TerrainTheme = 0;
  SetUnitMapIcons(0, 3);
  EXPECT_EQ(int{gLoc[3].Sprite}, gIconSprites[0][0]);
  EXPECT_EQ(int{gLoc[3].Owner}, 0);
  // Other sides, unit numbers beyond gUnitCount and icons outside the table.
  gLoc[3].Sprite = 77;
  SetUnitMapIcons(2, 3);
  SetUnitMapIcons(0, 10);
  SetUnitMapIcons(0, -1);
  EXPECT_EQ(int{gLoc[3].Sprite}, 77);
  u.Icon = -7;
  SetUnitMapIcons(0, 3);
  EXPECT_EQ(int{gLoc[3].Sprite}, -1);
  EXPECT_EQ(int{gLoc[3].SecondSprite}, -1);
}

TEST_F(MapDrawingTest, UnitArmourDiagramShowsEffectiveThicknesses) {
  WriteIconFile(1, {Solid(4, 4, 90)});
  PlaceUnit(0, 1, 1, 99);
  UnitRec& u = gUnit[0];
  for (int row = 0; row < 9; ++row) {
    u.Armour[row][1] = static_cast<std::uint8_t>(10 + row);
    u.Armour[row][3] = static_cast<std::uint8_t>(20 + row);
    u.Era[row] = static_cast<std::uint8_t>(row);
  }
  u.Era[0] = 13;
  u.Era[8] = 12;
  u.ArmourSlope[0] = 60;  // hull front: 10 / cos 60 = 20
  gCurPane = kPaneMap;
  auto at = [&](int x, int y) {
    for (const TextCall& t : texts_) {
      if (t.x == x && t.y == y) return t.text;
    }
    return std::string("-");
  };
  DrawUnitArmourDiagram(100, 50, 0, 1, 0);
  EXPECT_EQ(at(185, 70), "20");  // hull front
  EXPECT_EQ(at(141, 50), "12");  // second hull side
  EXPECT_EQ(at(141, 89), "11");  // first hull side
  EXPECT_EQ(at(100, 70), "13");  // hull rear
  EXPECT_EQ(at(295, 70), "14");
  EXPECT_EQ(at(254, 50), "16");
  EXPECT_EQ(at(254, 89), "15");
  EXPECT_EQ(at(225, 70), "17");
  EXPECT_EQ(at(274, 99), "Top 18");
  EXPECT_EQ(Pixel(145, 74), 90);  // the body icon
  EXPECT_EQ(Pixel(255, 74), 90);  // and again at the turret's place

  texts_.clear();
  DrawUnitArmourDiagram(100, 50, 0, 1, 1);
  EXPECT_EQ(at(100, 70), "23");
  EXPECT_EQ(at(274, 99), "Top 28");

  texts_.clear();
  DrawUnitArmourDiagram(100, 50, 0, 1, 2);
  EXPECT_EQ(at(185, 70), "A 3");
  EXPECT_EQ(at(100, 70), "3");
  EXPECT_EQ(at(274, 99), "Top A 2");
  EXPECT_EQ(at(100, 99), "A = ADVANCED ERA");

  // Without a drawable picture the diagram ends before its numbers.
  texts_.clear();
  gLoc[0].Sprite = 5000;
  DrawUnitArmourDiagram(100, 50, 0, 1, 0);
  DrawUnitArmourDiagram(100, 50, -1, 1, 0);
  DrawUnitArmourDiagram(100, 50, 1000, 1, 0);
  EXPECT_TRUE(texts_.empty());
}

// The purchase and encyclopaedia sheets show a type before any unit of it is bought: its numbers
// come from the loaded OOB image, not from the unit type cache (whose entry 7 holds another type).
TEST_F(MapDrawingTest, TypeArmourDiagramsReadTheOobType) {
  namespace L = oob_layout;
  std::memset(gOobImage, 0, sizeof gOobImage);
  gUnitTypeCache[7] = {};
  for (std::uint8_t& a : gUnitTypeCache[7].Armour) a = 99;
  gOobImage[L::Entry(L::kUnitClass, 7)] = 13;  // a tank
  gOobImage[L::Entry(L::kUnitIcon, 7, 2)] = 10;
  auto armour = [](int i) -> std::uint8_t& {
    return gOobImage[L::Entry(L::kUnitArmour, 7, 14) + static_cast<std::size_t>(i)];
  };
  for (int i = 0; i < 7; ++i) armour(i) = static_cast<std::uint8_t>(30 + i);
  gCurPane = kPaneMap;
  auto at = [&](int x, int y) {
    for (const TextCall& c : texts_) {
      if (c.x == x && c.y == y) return std::make_pair(c.text, c.ink);
    }
    return std::make_pair(std::string("-"), -1);
  };
  DrawUnitTypeArmourDiagram(0, 0, 7);
  EXPECT_EQ(at(85, 87).first, "30");
  EXPECT_EQ(at(100, 87).first, "30");
  EXPECT_EQ(at(41, 104).first, "31");
  EXPECT_EQ(at(0, 87).first, "32");
  EXPECT_EQ(at(85, 17).first, "33");
  EXPECT_EQ(at(41, 34).first, "34");
  EXPECT_EQ(at(0, 17), std::make_pair(std::string("35"), 10));
  EXPECT_EQ(at(42, 150).first, "-");
  texts_.clear();
  armour(6) = 0;  // no top armour: the turret numbers in table 3
  gInEncyclopaedia = 1;
  DrawUnitTypeArmourDiagramSmall(0, 0, 7);
  EXPECT_EQ(at(75, 12).first, "30");
  EXPECT_EQ(at(41, -5).first, "31");
  EXPECT_EQ(at(120, 18), std::make_pair(std::string("35"), 15));
  EXPECT_EQ(at(0, 17), std::make_pair(std::string("32"), 10));
  EXPECT_EQ(at(80, 50).first, "Icon 10    ");

  texts_.clear();
  DrawUnitTypeArmourDiagram(0, 0, -1);
  DrawUnitTypeArmourDiagram(0, 0, L::kUnitEntries);
  DrawUnitTypeArmourDiagramSmall(0, 0, L::kUnitEntries);
  EXPECT_TRUE(texts_.empty());
  std::memset(gOobImage, 0, sizeof gOobImage);
  gUnitTypeCache[7] = {};
}

TEST_F(MapDrawingTest, HexGridAndLines) {
  WriteTerrainSet(1, {Solid(60, 60, 20)});
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 4; ++y) gTerrain[x][y] = 250;
  }
  gPref[pref::kHexGrid] = 1;
  RedrawMap(0, 0);
  EXPECT_EQ(Pixel(CellX(1, 1) + 52, CellY(1) + 30), 0);  // right side of the outline
  EXPECT_EQ(Pixel(CellX(1, 1) + 50, CellY(1) + 30), 20);
  gPref[pref::kHexGrid] = 0;
  RedrawMap(0, 0);
  EXPECT_EQ(Pixel(CellX(1, 1) + 52, CellY(1) + 30), 20);

  gfx8::Fill(gPane[kPaneMap], 0);
  DrawHexLine(1, 1, 3, 1);
  const int y = CellY(1) + 26;
  EXPECT_EQ(Pixel(CellX(1, 1) + 26, y), 15);
  EXPECT_EQ(Pixel(CellX(2, 1) + 26, y), 15);
  EXPECT_EQ(Pixel(CellX(3, 1) + 26, y), 15);
  EXPECT_EQ(Pixel(CellX(3, 1) + 27, y), 0);
  DrawHexLineInColour(1, 1, 3, 1, 99);
  EXPECT_EQ(Pixel(CellX(2, 1) + 26, y), 99);
}

}  // namespace
