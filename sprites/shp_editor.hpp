// The sprite editor's operations behind its buttons, as plain functions over the editor state
// (editor_state.hpp). The forms run the dialogs, pass the chosen path and the check boxes in,
// and paint what the operation left in the state. Failures are reported in message boxes; a
// failed operation leaves the state as it was.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "sprites/pixmold_settings.hpp"

namespace sprites {

enum class ShpLoadResult { kLoaded, kOpenFailed, kTooManyImages };

// LoadShpBtnClick after the dialog: reads the file's index into gImageCount, gRecordOffset and
// gPaletteOffset and reports in the memo (file name, "N Icons", " Max Height", " Max Width").
// A file that cannot be read, or whose index is cut short, gives "Could not open file %s.";
// one of more than 10000 images gives the two memo lines " icons exceeds" and " maximum". In
// both cases the previous file stays loaded (path, folder, title and index).
ShpLoadResult LoadShpFile(const std::string& path);

// The start-up argument as the file to load: an argument whose extension is ".shp" in any case,
// kept as given.
std::optional<std::string> ShpPathFromArgument(std::string_view argument);

// ShowBtnClick: image k (1..gImageCount) into gImageBuffer, gCurHeader and gDisplayPalette; the
// memo ends with "cols W, lines H". False when the file cannot be reopened or the image's header
// is missing or outside the accepted box ranges ("No image #k").
bool ShowShpImage(int k, bool useFullPalette);

// CvtBmpBtnClick: gBmpBuffer matched to gStartupPalette and coded as one image: "New_shp.sdf"
// (the record) and "New_shp.shp" (a one-image file) in the program's folder. A picture with no
// opaque pixel is refused.
bool ConvertBmpToShp(bool noFlash);

// InsertBtnClick: image k of the loaded file replaced by "New_shp.sdf", written as "Bignew.shp"
// in the SHP folder; the loaded file itself is not changed.
bool ReplaceImageInShpFile(int k, bool useOldHeader);

// AddBtnClick: "New_shp.sdf" appended to the loaded file as a new last image, written as
// "Bignew.shp" in the SHP folder.
bool AppendImageToShpFile();

// LoadBmpBtnClick after the dialog: the picture into gBmpBuffer. Only uncompressed 24-bit
// pictures of at most 839 x 649 pixels are taken.
bool LoadBmpPicture(const std::filesystem::path& path);

// WriteBmpBtnClick after the dialog: the shown image as a 24-bit picture.
bool WriteShownImageAsBmp(const std::filesystem::path& path);

// LoadPalBtnClick after the dialog: a JASC palette into gStartupPalette and gDisplayPalette.
bool LoadStartupPalette(const std::filesystem::path& path);

// PaletteBtnClick of the transfer form: a JASC palette into gSecondPalette.
bool LoadSecondPalette(const std::filesystem::path& path);

// Start-up: with the settings flag set, the start-up palette named in the settings is read from
// the program's folder (silently skipped when it cannot be). True when it was read.
bool ApplyStartupSettings(const PixmoldSettings& settings);

}  // namespace sprites
