// The MAP GENERATOR screen: the generator's variables for the current battle region, set one by
// one, a map generated with them and shown, zoomed and saved.
#pragma once

#include <cstdint>

// Runs the screen until Quit or ESC; returns the savannah value (callers ignore it). On return the
// generator's arid and savannah flags hold the screen's values.
std::int16_t RunMapGeneratorScreen();

// The screen's variables (the eight generator arguments and the arid and savannah flags).
struct MapGeneratorValues {
  std::int16_t Urbanisation, HillNumber, TreeLevel, StreamsMarsh, MaxHillHeight, HillBaseSize,
      Grassland, Rough;
  std::uint8_t Arid, Savannah;
};

// The screen's layout: the buttons, one row a variable (label and value button) and the overview.
void DrawMapGeneratorScreen(const MapGeneratorValues& v);
// Loads the values and the generator's parameters from the region's rows (the screen's entry).
void LoadMapGeneratorValues(MapGeneratorValues& v);
// Stores a number typed for the value button `id` (8..28) by the button's rule.
void StoreMapGeneratorValue(MapGeneratorValues& v, int id, std::int32_t n);
// The season button: 0 desert, 1 summer (then the jungle question's answer), 2 winter.
void SetMapGeneratorSeason(int season, int jungleAnswer);
// Generates a map with the values (the arid and savannah flags set first).
void GenerateFromValues(const MapGeneratorValues& v);
