// The sprite editor's module-level data, alive for the whole run. The forms read and show it;
// the operations of shp_editor.hpp change it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "sprites/palette.hpp"
#include "sprites/picture.hpp"
#include "sprites/shp_format.hpp"
#include "sprites/shp_image_buffer.hpp"

namespace sprites {

inline constexpr char kNewRecordName[] = "New_shp.sdf";
inline constexpr char kNewShpFileName[] = "New_shp.shp";
inline constexpr char kTempCopyName[] = "~temp.shp";
inline constexpr char kEditOutputName[] = "Bignew.shp";
inline constexpr char kVersionText[] = "Version 0.50-bx";

extern std::string gShpPath;          // the loaded SHP file; empty before the first load
extern ShpIndexOrder gShpIndexOrder;  // the word order of its index
extern int gImageCount;
extern std::array<std::int32_t, kMaxShpImages> gRecordOffset;
extern std::array<std::int32_t, kMaxShpImages> gPaletteOffset;
extern ShpImageHeader gCurHeader;  // the header read last
extern ShpImageBuffer gImageBuffer;
extern Palette gDisplayPalette;
extern Palette gStartupPalette;
extern Palette gSecondPalette;
extern std::string gStartupPaletteName;  // "default" until a palette is read
extern std::string gSecondPaletteName;
extern bool gCancel;  // set by "Stop Process"

extern std::filesystem::path gProgramFolder;  // "New_shp.sdf", "~temp.shp", "Pixmold.cfg"
extern std::filesystem::path gShpFolder;      // folder of the loaded file: "Bignew.shp"
extern std::filesystem::path gBmpFolder;      // folder of the last picture read or written
extern RgbPicture gBmpBuffer;                 // the picture read last (at most 839 x 649)

extern std::string gEditTitle;               // the title label: "Editing: ?" at start
extern std::vector<std::string> gMemoLines;  // the message memo

// Puts every piece of editor state back to its start (the built-in palette, no file).
void ResetEditorState();

void AddMemoLine(std::string_view line);

// ShowSorryBox: an error box captioned "Sorry, an error!".
void ShowSorryBox(std::string_view text);

// "Editing: " and the path, shortened to its first 12 and last 19 characters around "..." when
// it has 34 characters or more.
std::string MakeEditTitle(std::string_view path);

}  // namespace sprites
