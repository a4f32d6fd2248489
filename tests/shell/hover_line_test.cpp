// The hover line over the map: the unit under the mouse with its formation, status and hex, or
// the hex itself, and the services that choose the gunsight.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/rules/hex_movement_cost.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "platform/gfx8/buffers.hpp"
#include "tests/shell/toolkit_fixture.hpp"

namespace {

std::vector<std::string> g_printed;
std::vector<int> g_asked;  // units the gunsight service was asked about

class HoverLineTest : public toolkit_fixture::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    ResetGameGlobals();
    ResetMapViewState();
    ResetExtraPanes();
    ClearButtonHelp();
    gMaxX = 30;
    gMaxY = 30;
    std::memset(static_cast<void*>(gLoc), 0xFF, sizeof gLoc);
    SetZoomLevel(4);
    g_printed.clear();
    g_asked.clear();
    SetTextDrawHook([](PaneHandle, int, int, TextColourTable, const char* text) {
      g_printed.push_back(text != nullptr ? text : "");
    });
    gHoverServices = {};
    gMapHoverOutput = 0;
    gHoverUnit = -1;
  }
  void TearDown() override {
    SetTextDrawHook(nullptr);
    gHoverServices = {};
    ResetGameGlobals();
    ToolkitTest::TearDown();
  }
  static void Place(int unit, int side, int x, int y, bool hidden) {
    UnitRec& u = gUnit[unit];
    u.InPlay = 1;
    u.Side = static_cast<std::uint8_t>(side);
    u.FormationIndex = 3;
    u.FormationPlace = 2;
    u.FirstPassenger = u.CarriedBy = -1;
    std::snprintf(u.Name, sizeof u.Name, "Leopard %d", unit);
    gForm[3].FormationInUse = 1;
    gForm[3].Designation = 1;
    LocRec& loc = gLoc[unit];
    loc.X = static_cast<std::int16_t>(x);
    loc.Y = static_cast<std::int16_t>(y);
    loc.Hidden = hidden ? 1 : 0;
    loc.Owner = static_cast<std::int16_t>(side);
    loc.StackPlace = 0;
    loc.StackCount = 1;
    if (unit + 1 > gUnitCount) gUnitCount = static_cast<std::int16_t>(unit + 1);
  }
  // Moves the mouse over the middle of a hex of the view.
  static void MouseOnHex(int x, int y) {
    int px = 0, py = 0;
    HexOffsetToScreen(x - gViewOriginX, y - gViewOriginY, &px, &py);
    gMouseX = gPaneRect[0].x0 + px + 26;
    gMouseY = gPaneRect[0].y0 + py + 20;
  }
  static std::string Printed() {
    std::string all;
    for (const std::string& p : g_printed) all += p;
    return all;
  }
};

TEST_F(HoverLineTest, AnOwnUnitIsDescribedOnceWithItsFormationStatusAndHex) {
  Place(4, 0, 5, 6, false);
  gBlock[5][6].GroundHeight = 20;
  gBlock[5][6].ObstacleHeight = 5;
  gBlock[5][6].Density = 3;
  gHoverServices.GunsightOnUnit = [](int unit) {
    g_asked.push_back(unit);
    return false;
  };
  MouseOnHex(5, 6);
  UpdateHoverHelp(0, 1);
  EXPECT_EQ(gHoverUnit, 4);
  const std::string text = Printed();
  EXPECT_NE(text.find("B2>  "), std::string::npos) << text;
  EXPECT_NE(text.find("Leopard 4"), std::string::npos) << text;
  EXPECT_NE(text.find("Ready"), std::string::npos) << text;
  EXPECT_NE(text.find("Hex 5,6  "), std::string::npos) << text;
  EXPECT_NE(text.find("Height 20/5/(25)  Density 3  "), std::string::npos) << text;
  EXPECT_EQ(g_asked, std::vector<int>{4});
  // The same unit again, after the mouse moved within the hex, prints nothing new.
  g_printed.clear();
  gMouseX += 1;
  UpdateHoverHelp(0, 1);
  EXPECT_TRUE(g_printed.empty());
  // Leaving the map forgets it.
  gMouseX = gPaneRect[0].x1 + 5;
  UpdateHoverHelp(0, 1);
  EXPECT_EQ(gHoverUnit, -1);
}

TEST_F(HoverLineTest, HiddenEnemiesAreNotHoveredAndTheHexIsDescribedWhenAsked) {
  Place(7, 1, 8, 8, true);
  MouseOnHex(8, 8);
  UpdateHoverHelp(0, 1);
  EXPECT_EQ(gHoverUnit, -1);
  EXPECT_TRUE(g_printed.empty());  // hex output is off
  gMapHoverOutput = 1;
  gHoverServices.PrintHexTerrain = [](int, int) { g_printed.push_back("<terrain>"); };
  gMouseX += 1;
  UpdateHoverHelp(0, 1);
  EXPECT_NE(Printed().find("Hex 8,8  "), std::string::npos);
  EXPECT_EQ(g_printed.back(), "<terrain>");
  // A seen enemy is hovered but only the cursor is chosen for it.
  gLoc[7].Hidden = 0;
  g_printed.clear();
  gHoverServices.GunsightOnUnit = [](int unit) {
    g_asked.push_back(unit);
    return true;
  };
  gMouseX += 1;
  UpdateHoverHelp(0, 1);
  EXPECT_EQ(gHoverUnit, 7);
  EXPECT_TRUE(g_printed.empty());
  EXPECT_EQ(g_asked, std::vector<int>{7});
}

TEST_F(HoverLineTest, ComingOffAUnitOnTheSameHexDescribesTheHex) {
  // Two units share the hex; the lower one is a hidden enemy, so its slice has no hovered unit.
  Place(4, 0, 5, 6, false);
  Place(5, 1, 5, 6, true);
  gLoc[4].StackCount = gLoc[5].StackCount = 2;
  gLoc[5].StackPlace = 1;
  gMapHoverOutput = 1;
  MouseOnHex(5, 6);
  gMouseY -= 15;  // the top slice
  UpdateHoverHelp(0, 1);
  ASSERT_EQ(gHoverUnit, 4);
  g_printed.clear();
  gMouseY += 30;  // the bottom slice, same hex
  UpdateHoverHelp(0, 1);
  EXPECT_EQ(gHoverUnit, -1);
  EXPECT_EQ(Printed().find("Leopard"), std::string::npos);
  EXPECT_NE(Printed().find("Hex 5,6  "), std::string::npos);
}

TEST_F(HoverLineTest, AListButtonShowsItsPictureAndWeaponsSheet) {
  gCurPane = kPaneScreen;
  InitMenu(&gScreenMenu, 0, 0, 0, "");
  AddTextButton(&gScreenMenu, 100, 200, 7, "T-72");
  OpenMenu(&gScreenMenu);
  SetButtonHelp(7, "T-72 main battle tank");
  gButtonUnitType[5] = 42;
  gHoverPictureOn = 1;
  gHoverBoxOn = 1;
  static int shownType = -1, shownPane = -1, underSheet = -1;
  gHoverServices.ShowUnitWeapons = [](int pane, int type) {
    shownPane = pane;
    shownType = type;
    underSheet = gfx8::GetPixel(gPane[pane], 5, 5);
  };
  // The sheet of the type shown before, which the new sheet must not be printed over.
  gfx8::Fill(gPane[kPaneScreen], 77);
  const ButtonRec* button = FindButton(&gScreenMenu, 7);
  ASSERT_NE(button, nullptr);
  gMouseX = gPaneRect[kPaneScreen].x0 + button->x0 + 1;
  gMouseY = gPaneRect[kPaneScreen].y0 + button->y0 + 1;
  UpdateHoverHelp(0, 1);
  EXPECT_NE(Printed().find("T-72 main battle tank"), std::string::npos);
  EXPECT_EQ(shownType, 42);
  EXPECT_EQ(shownPane, kPanePicture);
  EXPECT_EQ(underSheet, 0);  // the box was cleared first
  EXPECT_EQ(gPaneRect[kPanePicture].x0, gHoverBoxX);
  EXPECT_EQ(gPaneRect[kPanePicture].x1, gHoverBoxX + 220);
  gHoverPictureOn = gHoverBoxOn = 0;
  gButtonUnitType[5] = 0;
  CloseMenu(&gScreenMenu);
}

TEST_F(HoverLineTest, WithoutTheMapFlagOnlyButtonsAreDescribed) {
  Place(4, 0, 5, 6, false);
  MouseOnHex(5, 6);
  UpdateHoverHelp(0, 0);
  EXPECT_EQ(gHoverUnit, -1);
  EXPECT_TRUE(g_printed.empty());
}

// The terrain words of a hex, in the order the hover line prints them.
TEST_F(HoverLineTest, TerrainWordsOfAHex) {
  namespace hf = hex_flag;
  struct Case {
    std::uint32_t flags;
    int terrain_id;
    int ground;
    const char* words;
  };
  const Case cases[] = {
      {0, 0, 0, "Clear  "},
      {hf::kTrees | hf::kWoodenBuilding | hf::kPavedRoad, 0, 0, "Trees  W.Building  Paved Road  "},
      {hf::kRailway | hf::kStoneBridge | hf::kWater, 0, -2, "S. Rail Bridge "},
      {hf::kWoodenBridge | hf::kSecondaryRoad, 0, 0, "Wood Bridge  "},
      {hf::kField, 233, 0, "Rice Paddies "},
      {hf::kField, 420, 0, "Crop Stubble  "},
      {hf::kWater, 40, -1, "Shallow Water "},
      {hf::kWater, 40, -3, "Deep Water "},
      {hf::kFord, 0, -1, "Ford "},
      {hf::kFord, 0, 0, "Stream  "},
      {hf::kTallGrass | hf::kSlope | hf::kCrater, 0, 0, "Tall grass Hole  Slope  "},
      {0, 470, 0, "Sand  "},
      {hf::kCity, 0, 0, "Paved Clear "},
      {0, kThickIceTerrainId, 0, "Thick Ice  "},
      {hf::kTrench, 0, 0, "Clear  Trench "},
  };
  for (const Case& c : cases) {
    gBlock[3][3].HexFlags = c.flags;
    gBlock[3][3].GroundHeight = static_cast<std::int16_t>(c.ground);
    gTerId[3][3] = static_cast<std::int16_t>(c.terrain_id);
    g_printed.clear();
    PrintHexTerrain(3, 3);
    EXPECT_EQ(Printed(), c.words) << c.words;
  }
  // Obstacles and the objectives' summed value follow the ground.
  gBlock[3][3].HexFlags = 0;
  gTerId[3][3] = 0;
  gWire[3][3] = gDragon[3][3] = gMineDetect[3][3] = 1;
  gScenario.ObjectiveX[0] = gScenario.ObjectiveX[4] = 3;
  gScenario.ObjectiveY[0] = gScenario.ObjectiveY[4] = 3;
  gScenario.ObjectiveValue[0] = 20;
  gScenario.ObjectiveValue[4] = 5;
  g_printed.clear();
  PrintHexTerrain(3, 3);
  EXPECT_EQ(Printed(), "Clear  Barbed Wire Dragons Teeth Mines Value 25");
  g_printed.clear();
  PrintHexTerrain(-1, 400);  // off the tables: nothing
  EXPECT_TRUE(g_printed.empty());
}

}  // namespace
