// The hex painters: small operations that turn one hex into one kind of ground, setting its
// height, obstacle height, density and flags with it. A hex outside the map is left alone.
#pragma once

#include <cstdint>

void ApplySummerTheme();
void ApplyDesertThemeByRegion();

void PaintHillHex(int levelIndex, int x, int y, int baseSize);
bool IsBelowHeight(int x, int y, int height);
void PaintHighGround(int x, int y, int level);
void PaintRoughHex(int x, int y, int roughKind);
void PaintHighGrassHex(int x, int y);
void PaintSeasonalGrassHex(int x, int y);
void PaintLakeHex(int x, int y);
void PaintSwampHex(int x, int y);
void PaintBaseGroundHex(int x, int y);
void PaintMudOrSandHex(int x, int y);
void PaintMarshHex(int x, int y);
void PaintTreesOverlay(int x, int y);
void PaintGrassPatchHex(int x, int y);
void PaintMudHex(int x, int y);
void PaintImpassableHex(int x, int y);
void PaintVolcanicSandHex(int x, int y);
void PaintRedSandHex(int x, int y);
void PaintGreySandHex(int x, int y);
void PaintRedEarthHex(int x, int y);
void PaintBareEarthHex(int x, int y);
void PaintForestFloorHex(int x, int y);
void PaintSandHex(int x, int y);
void PaintBrickCobblesHex(int x, int y);
void PaintStoneCobblesHex(int x, int y);
void PaintShortGrassHex(int x, int y);
void PaintShortGrassAltHex(int x, int y);
void PaintWinterGroundHex(int x, int y, int kind);
void PaintFieldHex(int fieldKind, int x, int y);
bool IsRoughHex(int x, int y);
bool IsSoftGroundHex(int x, int y);
void DryUpWaterways();

// True in the desert regions whose rough ground is red sand rough (kind 434).
bool IsRedRoughRegion(int region);

// ---- The terrain painter at a hex (the edit screens' tools) ----
// The tool names by code - 6 (codes 6..86).
inline constexpr int kEditToolCount = 81;
extern const char* const gEditToolName[kEditToolCount];
// The locked special building type 0..3 of the special-building tools.
extern std::int16_t gSpecialBuildingIndex;
// Applies one terrain code to one hex; border hexes, hexes off the map and codes without a tool
// are left alone.
void PaintTerrainAtHex(int x, int y, int code);
// PaintTerrainAtHex on every inner hex closer than `radius` to (x, y); a radius of 0 or less
// paints nothing.
void PaintTerrainInRadius(int x, int y, int code, int radius);
