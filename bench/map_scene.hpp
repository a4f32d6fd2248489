// A battlefield to look at and to time: the data kit's map files written into a folder, the
// game's graphics started on them at a screen size, and a map full of terrain, units, smoke and
// labels.
#pragma once

#include <filesystem>
#include <string>

namespace map_scene {

// Writes the files the map screens need (fonts, palette, interface shapes, terrain sets, unit
// icons) into `folder`, makes it the game folder and starts the graphics at width x height.
// False, with the reason, when a step fails.
bool StartGraphics(const std::filesystem::path& folder, int width, int height, std::string* error);
// Frees what StartGraphics made.
void StopGraphics();

// A width x height map of rolling ground with a hill, woods, a lake, a stream, a road through a
// village, smoke and labels; `units` units of both sides in stacks, with a few aircraft.
void FillBusyMap(int width, int height, int units);
// Puts `units` units of both sides in stacks of one to three over the map in use.
void PlaceUnits(int units);

}  // namespace map_scene
