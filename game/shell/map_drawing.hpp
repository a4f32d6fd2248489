// Drawing the tactical map into the map pane: terrain layers from the zoom cache, blends,
// shadows, the hex grid, map objects, units and aircraft, labels, smoke and the map cursor; the
// line helpers other screens draw on the map and the armour diagrams of the unit screens.
#pragma once

#include <cstdint>

#include "game/shell/main_menu.hpp"

// Two icon sprites (body, turret or -1) per icon number.
inline constexpr int kIconSpriteCount = 1000;
extern const std::int16_t gIconSprites[kIconSpriteCount][2];

// Entries 16..127 map to 128..239, all others to themselves; every entry of the shadow table is
// 83. The shade table is selected whenever no shadow is being drawn.
extern std::uint8_t ShadeTable[256];
extern std::uint8_t ShadowTable[256];
// Fills both tables and selects the shade table for the translated draws.
void BuildShadeTables();

extern std::uint8_t gShowFormationLabels;  // on at start
extern std::uint8_t gShowMapLabels;        // on at start
extern std::uint8_t gShowSmoke;
extern std::uint8_t gWrecksHidden;
// gShowAllObjects (every side's objects, the both-sides view) is defined with the main menu.
extern std::uint8_t gInEncyclopaedia;
extern std::int16_t gSelectedFormation;

void RedrawMap(int present, int side);
// Layers are the per-hex sprite tables (gTerrain, gRiver, ...); mask 0x80000000 means every hex.
void DrawTerrainLayer(const std::int16_t (*layer)[200], std::uint32_t mask);
void DrawTerrainBlends();
void DrawLayerShadow(const std::int16_t (*layer)[200], std::uint32_t mask);
void DrawMapSprite(int dx, int dy, int sprite, int facing, int place, int count);
void DrawRotatedSprite(int dx, int dy, int sprite, int angle, int place, int count);
void DrawRotatedSpriteShadow(int dx, int dy, int sprite, int angle, int place, int count, int xoff,
                             int yoff);
void DrawUnits(int side);
void DrawAircraft(int side);
void DrawUnitShadows(int side);
void DrawAircraftShadows(int side);
void DrawMapObjects(int side);
void DrawFormationLabel(int side, int unit);
void DrawMapLabels();
void DrawMapCursor();
void DrawHexGrid();
void DrawHexOutline(int px, int py);
void DrawHexLine(int x0, int y0, int x1, int y1);
void DrawHexLineInColour(int x0, int y0, int x1, int y1, int colour);
void DrawActionMenuFrame(int pane, int frame, int present);
void SetUnitMapIcons(int side, int unit);

void DrawUnitArmourDiagram(int x, int y, int unit, int fromMap, int kind);
void DrawUnitTypeArmourDiagram(int x, int y, int type);
void DrawUnitTypeArmourDiagramSmall(int x, int y, int type);

// Puts the switches back to their start values (tests).
void ResetMapDrawingState();
