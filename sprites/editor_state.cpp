/*
 * Holds the data that the sprite operations share: the loaded file's path and index, the current
 * header and image, the palettes and the messages. Operations such as DrawCollage and VtFixShow
 * find an image through gShpPath and the offset tables, then leave their results in gCurHeader,
 * gImageBuffer and gDisplayPalette.
 */
#include "sprites/editor_state.hpp"

#include "platform/msgbox/message_box.hpp"

namespace sprites {

std::string gShpPath;
ShpIndexOrder gShpIndexOrder = ShpIndexOrder::kRecordFirst;
int gImageCount = 0;
// Indexed from 0, so image k of the display is entry k - 1. Only the first gImageCount entries are
// used as images.
std::array<std::int32_t, kMaxShpImages> gRecordOffset{};
// An entry of 0 or less means the image has no palette block of its own.
std::array<std::int32_t, kMaxShpImages> gPaletteOffset{};
ShpImageHeader gCurHeader{};
ShpImageBuffer gImageBuffer;
Palette gDisplayPalette = BuiltinStartupPalette();
Palette gStartupPalette = BuiltinStartupPalette();
Palette gSecondPalette = BuiltinStartupPalette();
std::string gStartupPaletteName = "default";
std::string gSecondPaletteName = "default";
// DrawCollage clears this at its start and tests it after each pump call.
bool gCancel = false;
std::filesystem::path gProgramFolder;
std::filesystem::path gShpFolder;
std::filesystem::path gBmpFolder;
RgbPicture gBmpBuffer;
std::string gEditTitle = "Editing: ?";
std::vector<std::string> gMemoLines;

void ResetEditorState() {
  gShpPath.clear();
  gShpIndexOrder = ShpIndexOrder::kRecordFirst;
  gImageCount = 0;
  gRecordOffset.fill(0);
  gPaletteOffset.fill(0);
  gCurHeader = ShpImageHeader{};
  gImageBuffer.ClearImageBuffer();
  gImageBuffer.ResetCounters();
  gImageBuffer.SetColumn(0);
  gDisplayPalette = BuiltinStartupPalette();
  gStartupPalette = BuiltinStartupPalette();
  gSecondPalette = BuiltinStartupPalette();
  gStartupPaletteName = "default";
  gSecondPaletteName = "default";
  gCancel = false;
  gProgramFolder.clear();
  gShpFolder.clear();
  gBmpFolder.clear();
  gBmpBuffer = RgbPicture();
  gEditTitle = "Editing: ?";
  gMemoLines.clear();
}

void AddMemoLine(std::string_view line) {
  gMemoLines.emplace_back(line);
}

void ShowSorryBox(std::string_view text) {
  msgbox::Show(msgbox::Kind::kError, "Sorry, an error!", text);
}

std::string MakeEditTitle(std::string_view path) {
  // 34 is the length of the shortened form, 12 + 3 + 19, so a path of 40 characters shows as 34.
  if (path.size() < 34) return "Editing: " + std::string(path);
  return "Editing: " + std::string(path.substr(0, 12)) + "..." +
         std::string(path.substr(path.size() - 19));
}

}  // namespace sprites
