/*
 * Checks the contents of the class tables and the clearing and memory layout of the global game
 * tables. The class tables are parallel arrays, so one class number picks the name, kind, turret
 * flag and movement that belong together. The globals are shared by the whole program, and the
 * layout test resets them before it writes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"

namespace {

// Record sizes and offsets are checked at compile time in records.hpp; these check the data.

TEST(ClassTables, NamedRowsHaveTheirKindTurretAndMovement) {
  struct Row {
    int cls;
    const char* name;
    int kind, turret, move;
  };
  // The class number identifies a row, not the name: 125 and 126 are both "Gun APC" but move as 3
  // and 2. Names are compared exactly, including the trailing space in "COIN Scout ".
  const Row rows[] = {
      {0, "Fortifications", 1, 1, 0},
      {1, "Infantry", 4, 0, 0},
      {2, "Inf-AT", 5, 0, 0},
      {5, "Mortar", 3, 0, 0},
      {10, "Off-Map Artillery", 7, 0, 0},
      {11, "Armoured Car", 1, 1, 2},
      {13, "Medium Tank", 1, 1, 3},
      {21, "SP Artillery", 1, 0, 3},
      {23, "APC-wheeled", 2, 1, 2},
      {26, "Utility Vehicle", 6, 0, 1},
      {31, "Off-map Rocket", 7, 0, 0},
      {33, "Amphib", 2, 1, 6},
      {41, "Landing Barge", 2, 1, 4},
      {42, "Assault Boat", 6, 0, 5},
      {44, "Fighter-Bomber", 1, 0, 7},
      {47, "Glider", 2, 0, 7},
      {53, "Helicopter", 1, 0, 7},
      {54, "Crew", 4, 0, 0},
      {55, "HQ", 4, 0, 0},
      {59, "Main Battle Tank", 1, 1, 3},
      {63, "Forward Observer", 4, 0, 0},
      {134, "Demolition", 1, 1, 0},
      {197, "Rivercraft", 7, 1, 4},
      {215, "Gunship Aircraft", 1, 1, 7},
      {216, "No Unit - ERROR!", 0, 0, 8},
      {239, "Hovercraft", 2, 1, 6},
      // Rows that follow the written rules rather than being listed.
      {126, "Gun APC", 2, 1, 2},
      {125, "Gun APC", 2, 1, 3},
      {136, "Improvised APC", 2, 1, 1},
      {138, "Heavy Transporter", 1, 0, 3},
      {172, "Bicycle Squad", 4, 0, 1},
      {181, "AA Truck", 6, 1, 1},
      {183, "Light Truck", 6, 0, 2},
      {180, "Artillery Prime Mover", 6, 0, 3},
      {182, "Pack Animals", 6, 0, 0},
      {16, "Area SAM", 3, 1, 0},
      {60, "Paratroop Transport", 6, 0, 7},
      {253, "COIN Bomber", 1, 0, 7},
      {228, "COIN Scout ", 4, 0, 0},
      {255, "Mortar", 3, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.cls);
    EXPECT_STREQ(gClassName[r.cls], r.name);
    EXPECT_EQ(gClassKind[r.cls], r.kind);
    EXPECT_EQ(gClassHasTurret[r.cls], r.turret);
    EXPECT_EQ(gClassMoveKind[r.cls], r.move);
  }
}

TEST(ClassTables, AircraftAndHelicoptersFlyAndEveryRowIsFilled) {
  // Not every flying class belongs in this list: the Glider (47) also moves by air but has kind 2.
  for (int cls : {44, 50, 53, 62, 203, 204, 205, 214, 215, 221, 222, 223, 253}) {
    SCOPED_TRACE(cls);
    EXPECT_EQ(gClassKind[cls], kKindArmouredVehicle);
    EXPECT_EQ(gClassMoveKind[cls], kMoveAir);
  }
  for (int cls = 0; cls < kClassCount; ++cls) {
    SCOPED_TRACE(cls);
    ASSERT_NE(gClassName[cls], nullptr);
    EXPECT_GT(std::strlen(gClassName[cls]), 0u);
    EXPECT_LE(gClassKind[cls], 7);
    EXPECT_LE(gClassMoveKind[cls], 8);
    // Foot classes have no turret, and their movement stays at the low end of the scale, such as 1
    // for the Bicycle Squad.
    if (gClassKind[cls] == kKindFoot || gClassKind[cls] == kKindFootSupport) {
      EXPECT_EQ(gClassHasTurret[cls], 0);
      EXPECT_LE(gClassMoveKind[cls], kMoveWheeledSoft);
    }
  }
}

TEST(Globals, ResetClearsTablesAndCounters) {
  // The entries lie far into each table, so a reset that clears only the beginning would be
  // caught.
  gUnit[999].InPlay = 1;
  gBlock[159][199].HexFlags = 0xFFFFFFFFu;
  gLoc[31999].X = 7;
  gLosList[999999] = 1;
  gMaxX = 160;
  gUnitCount = 12;
  gAllowed = 5;
  ResetGameGlobals();
  EXPECT_EQ(gUnit[999].InPlay, 0);
  // The unary plus passes a copy. A 15-byte record with a 32-bit field is packed, and the
  // reference parameters of EXPECT_EQ cannot bind to a packed field.
  EXPECT_EQ(+gBlock[159][199].HexFlags, 0u);
  EXPECT_EQ(+gLoc[31999].X, 0);
  EXPECT_EQ(gLosList[999999], 0);
  EXPECT_EQ(gMaxX, 0);
  EXPECT_EQ(gUnitCount, 0);
  EXPECT_EQ(gAllowed, 0);
}

TEST(Globals, HexOfAnyLayerLiesAtXTimes200PlusY) {
  ResetGameGlobals();
  gTerrain[3][17] = 42;
  // Hex [3][17] has flat index 3 * 200 + 17 = 617, which holds only while each column has 200
  // rows.
  EXPECT_EQ(reinterpret_cast<const std::int16_t*>(gTerrain)[3 * 200 + 17], 42);
  gBlock[3][17].GroundHeight = 9;
  // Blocks are 15 bytes long with GroundHeight as the first byte, so this reads byte 617 * 15 =
  // 9255.
  EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(gBlock)[(3 * 200 + 17) * 15], 9);
}

}  // namespace
