// The menu and list screens' sheets in "game data/graphics": the 640 x 480 console backgrounds
// "BIGLCD*.SHP" (frame 0 each: lists, phase menus, help, main menu, formation texts, briefings,
// scenario list, encyclopaedia and its sort screen, BUY UNITS, formation purchase, change unit,
// unit data editor, campaign summary; the encyclopaedia's sort screen shares the lists'
// picture), the tile "Background.shp" and the main menu's button face
// "qoropen.shp" (frames 0..4).
#pragma once

#include <filesystem>
#include <string>

#include "datakit/kit_canvas.hpp"

// The common ground of every full-screen console picture: a riveted gunmetal plate over the
// whole 640 x 480 with the strip of the main text pane (66..572 x 4..20) and a maker's plate
// stencilled with `tag` at the bottom right.
void DrawConsoleBase(KitCanvas& canvas, const char* tag);

// The BUY UNITS console, frame 0 of "BIGLCD8B.SHP".
sprites::ShpWriterImage KitBuyUnitsScreen();

bool WriteKitMenuScreens(const std::filesystem::path& installFolder, std::string* error);
