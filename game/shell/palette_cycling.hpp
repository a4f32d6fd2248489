// Palette cycling: water, fire and the like shimmer by rotating ranges of the palette once a
// second while a map screen is shown.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

// The base palette (red, green, blue of colours 0 to 255), from the interface palette picture.
extern std::uint8_t gBasePalette[768];
// Sets palette entries 0 to 255 from the base palette.
void SetPaletteFromTable();

struct CycleRow {
  std::int16_t first;
  std::int16_t last;
  std::int16_t length;
  std::int16_t position;
};
extern std::array<CycleRow, 9> gCycleTable;

// The rows the game starts with (first, last, length, position), which "cycle.dat" may replace.
inline constexpr std::array<CycleRow, 9> kBuiltInCycleRows = {{
    {240, 243, 4, 0},
    {244, 249, 6, 0},
    {250, 255, 6, 0},
    {112, 116, 5, 0},
    {224, 228, 5, 0},
    {117, 119, 3, 0},
    {229, 231, 3, 0},
    {120, 127, 8, 0},
    {232, 239, 8, 0},
}};

// Puts back the built-in rows and switches cycling off (tests, and the game's start).
void ResetPaletteCycling();
// Reads "game data\cycle.dat" (four integers a line: first, last, length, position) under the
// game root. A row is taken only when it describes a range inside the palette; any other row
// keeps its built-in values.
void ReadCycleFile();
bool StartPaletteTimer();
void StopPaletteTimer();
void StartPaletteCycling();
void StopPaletteCycling();
void StepPaletteCycle();
bool IsPaletteCycling();
