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

// A rectangle of a kit picture in the 640 x 480 layout: the inside of a screen or a stripe.
struct KitRect {
  int x, y, w, h;
};

// "BIGLCD9.SHP", the briefing and unit data sheet console: the header strip holds the data
// sheet's name and class lines (from y 50, left at x 50) clear of its two hazard stripes, which
// stand at its right end; the body holds the sheet's lines from y 74 on.
inline constexpr KitRect kBriefingHeader{30, 32, 580, 36};
inline constexpr KitRect kBriefingBody{30, 74, 580, 382};
inline constexpr KitRect kBriefingHazards[2] = {{484, 40, 50, 14}, {554, 40, 50, 14}};

// "BIGLCD8.SHP", the formation purchase console: the members' column under the title (from the
// member lines at y 80 down to the foot of the screen), which holds the member lines, the shown
// type's picture and its weapons sheet with its armour picture; its right edge stays left of the
// unit list's "Next" at x 463.
inline constexpr KitRect kFormationBuyMembers{242, 80, 220, 392};

// The BUY UNITS console, frame 0 of "BIGLCD8B.SHP".
sprites::ShpWriterImage KitBuyUnitsScreen();

bool WriteKitMenuScreens(const std::filesystem::path& installFolder, std::string* error);
