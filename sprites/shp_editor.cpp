/*
 * Runs the editor's operations on the shared state: loading an SHP file, showing one image,
 * converting a picture, and writing edited copies. LoadShpFile fills the path, the index order and
 * the offset tables, which the show and edit functions then use while reading the file's bytes
 * afresh. ConvertBmpToShp leaves the record file that ReplaceImageInShpFile and
 * AppendImageToShpFile pick up, so a record must exist before either edit. Failed edits and writes
 * are shown in a message box or a memo line and returned as false.
 */
#include "sprites/shp_editor.hpp"

#include <algorithm>

#include "platform/files/files.hpp"
#include "sprites/bmp_picture.hpp"
#include "sprites/editor_state.hpp"
#include "sprites/jasc_palette.hpp"
#include "sprites/shp_edits.hpp"
#include "sprites/shp_encoder.hpp"
#include "sprites/shp_reader.hpp"
#include "sprites/text_lines.hpp"

namespace sprites {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxShpFile = std::size_t{1} << 28;
constexpr std::size_t kMaxBmpFile = std::size_t{1} << 24;

std::optional<std::vector<std::uint8_t>> ReadFile(const fs::path& path, std::size_t limit) {
  files::ReadResult file = files::ReadWholeFile(path, limit);
  if (!file.ok()) return std::nullopt;
  return std::move(file.bytes);
}

std::string PathText(const fs::path& path) {
  return path.string();
}

fs::path FolderOf(const std::string& path) {
  return fs::path(path).parent_path();
}

// The loaded file and its current index, for the edits. Reports and returns nullopt on failure.
struct LoadedFile {
  std::vector<std::uint8_t> bytes;
  ShpIndex index;
};
std::optional<LoadedFile> ReadLoadedFile() {
  std::optional<std::vector<std::uint8_t>> bytes = ReadFile(gShpPath, kMaxShpFile);
  if (!bytes) {
    ShowSorryBox("Could not open file " + gShpPath + ".");
    return std::nullopt;
  }
  // The order found at load time is passed in, so an edit reads the index the same way as when the
  // offset tables were filled.
  ShpIndexResult index = ReadShpIndex(*bytes, gShpIndexOrder, kMaxShpImages);
  if (!index.ok()) {
    ShowSorryBox("Could not open file " + gShpPath + ".");
    return std::nullopt;
  }
  return LoadedFile{std::move(*bytes), std::move(index.index)};
}

// Reads "New_shp.sdf" and makes the "~temp.shp" copy of the loaded file.
std::optional<std::vector<std::uint8_t>> PrepareEdit(const LoadedFile& loaded) {
  const fs::path recordPath = files::ResolveIn(gProgramFolder, kNewRecordName);
  std::optional<std::vector<std::uint8_t>> record = ReadFile(recordPath, kMaxShpFile);
  if (!record) {
    ShowSorryBox("Could not open file " + PathText(recordPath) + ".");
    return std::nullopt;
  }
  const fs::path tempPath = files::ResolveIn(gProgramFolder, kTempCopyName);
  // The copy is written before any edit output, and a failed copy stops the edit.
  if (!files::WriteFileAtomic(tempPath, loaded.bytes).ok) {
    ShowSorryBox("Could not open file " + PathText(tempPath) + ".");
    return std::nullopt;
  }
  return record;
}

// Writes the edited bytes into the SHP folder. With takeIndex the offset tables can follow the new
// file, which matters when the loaded file is itself the output file: its records may just have
// moved, and showing an image at the old offsets would read the wrong bytes.
bool WriteEditOutput(const ShpEditResult& edit, bool takeIndex) {
  const fs::path output = files::ResolveIn(gShpFolder, kEditOutputName);
  if (!files::WriteFileAtomic(output, edit.bytes).ok) {
    ShowSorryBox("Could not open file " + PathText(output) + ".");
    return false;
  }
  std::error_code ec;
  // The comparison comes after the write because the output must exist for it. With ec passed, an
  // error yields false instead of an exception, which leaves the tables alone.
  if (takeIndex && fs::equivalent(output, fs::path(gShpPath), ec)) {
    gImageCount = static_cast<int>(edit.entries.size());
    for (std::size_t j = 0; j < edit.entries.size() && j < gRecordOffset.size(); ++j) {
      gRecordOffset[j] = edit.entries[j].recordOffset;
      gPaletteOffset[j] = edit.entries[j].paletteOffset;
    }
  }
  return true;
}

}  // namespace

ShpLoadResult LoadShpFile(const std::string& path) {
  gMemoLines.clear();
  std::optional<std::vector<std::uint8_t>> bytes = ReadFile(path, kMaxShpFile);
  ShpIndexResult index;
  if (bytes) index = ReadShpIndex(*bytes, kMaxShpImages);
  if (!bytes || index.status == ShpIndexStatus::kTooShort ||
      index.status == ShpIndexStatus::kIndexPastEnd) {
    ShowSorryBox("Could not open file " + path + ".");
    return ShpLoadResult::kOpenFailed;
  }
  AddMemoLine(FileNameOf(path).substr(0, 15));
  if (index.status == ShpIndexStatus::kTooManyImages) {
    AddMemoLine(std::to_string(index.index.imageCount) + " icons exceeds");
    AddMemoLine(std::to_string(kMaxShpImages) + " maximum");
    return ShpLoadResult::kTooManyImages;
  }
  // Every refusal lies above this point, so the previous file's path and tables survive a failed
  // load; from here on they are overwritten.
  gShpPath = path;
  gShpFolder = FolderOf(path);
  gEditTitle = MakeEditTitle(path);
  gShpIndexOrder = index.index.order;
  gImageCount = static_cast<int>(index.index.entries.size());
  AddMemoLine(std::to_string(gImageCount) + " Icons");
  int maxRow = 0;
  int maxColumn = 0;
  // An image whose header cannot be read keeps its place in the tables, so image numbers stay in
  // step with the file; it just adds nothing to the two maxima.
  for (int i = 0; i < gImageCount; ++i) {
    const ShpIndexEntry& e = index.index.entries[static_cast<std::size_t>(i)];
    gRecordOffset[static_cast<std::size_t>(i)] = e.recordOffset;
    gPaletteOffset[static_cast<std::size_t>(i)] = e.paletteOffset;
    ShpImageHeader header{};
    if (ReadShpImageHeader(*bytes, e.recordOffset, header)) {
      maxRow = std::max<int>(maxRow, header.lastRow);
      maxColumn = std::max<int>(maxColumn, header.lastColumn);
    }
  }
  AddMemoLine(std::to_string(maxRow) + " Max Height");
  AddMemoLine(std::to_string(maxColumn) + " Max Width");
  return ShpLoadResult::kLoaded;
}

std::optional<std::string> ShpPathFromArgument(std::string_view argument) {
  // The length test keeps size() - 4 from wrapping below zero. "a.SHP" passes, and so does ".shp"
  // alone; "shp" does not.
  if (argument.size() < 4 ||
      !files::NamesEqualNoCase(argument.substr(argument.size() - 4), ".shp")) {
    return std::nullopt;
  }
  return std::string(argument);
}

bool ShowShpImage(int k, bool useFullPalette) {
  gCancel = false;
  gImageBuffer.ResetCounters();
  std::optional<std::vector<std::uint8_t>> bytes = ReadFile(gShpPath, kMaxShpFile);
  if (!bytes) {
    ShowSorryBox("Could not open file " + gShpPath);
    return false;
  }
  gImageBuffer.ClearImageBuffer();
  // For k = 0 this wraps to a huge value; the tests on k stand first in the condition below, so
  // gRecordOffset[i] is not evaluated then.
  const auto i = static_cast<std::size_t>(k - 1);
  ShpImageHeader header{};
  if (k < 1 || k > gImageCount || !ReadShpImageHeader(*bytes, gRecordOffset[i], header) ||
      !ShpHeaderAccepted(header)) {
    AddMemoLine("No image #" + std::to_string(k));
    return false;
  }
  gCurHeader = header;
  if (header.left < 0 || header.top < 0) {
    std::string line = "#";
    line += std::to_string(k);
    line += " Problem??";
    AddMemoLine(line);
  }
  // An offset of 0 or less means the image has no palette of its own, so the start-up palette
  // stands in, as it does when the caller asks for it.
  if (gPaletteOffset[i] <= 0 || useFullPalette) {
    gDisplayPalette = gStartupPalette;
  } else {
    ReadShpPalette(*bytes, gPaletteOffset[i], gDisplayPalette);
  }
  DecodeShpImage(*bytes, gRecordOffset[i], header, gImageBuffer);
  AddMemoLine("cols " + std::to_string(gImageBuffer.columnsWritten()) + ", lines " +
              std::to_string(gImageBuffer.rowsWritten()));
  return true;
}

bool ConvertBmpToShp(bool noFlash) {
  std::optional<ConvertedPicture> converted =
      ConvertPictureToShp(gBmpBuffer, gStartupPalette, noFlash);
  if (!converted) {
    ShowSorryBox("The picture is fully transparent.");
    return false;
  }
  const fs::path recordPath = files::ResolveIn(gProgramFolder, kNewRecordName);
  // PrepareEdit reads this file later, so a following replace or append takes up the record
  // written here.
  if (!files::WriteFileAtomic(recordPath, converted->record).ok) {
    ShowSorryBox("Could not open " + PathText(recordPath) + ".");
    return false;
  }
  gCurHeader = converted->header;
  gImageBuffer.ClearImageBuffer();
  for (int r = 0; r < converted->indices.height; ++r) {
    for (int c = 0; c < converted->indices.width; ++c) {
      gImageBuffer.Set(c, r, converted->indices.At(c, r));
    }
  }
  gDisplayPalette = gStartupPalette;
  // Only the display copy gets the key colour; gStartupPalette keeps its entry and is what goes
  // into the one-image file below.
  gDisplayPalette[kTransparentIndex] = kKeyColour;
  const fs::path filePath = files::ResolveIn(gProgramFolder, kNewShpFileName);
  if (!files::WriteFileAtomic(filePath, BuildOneImageShpFile(converted->record, gStartupPalette))
           .ok) {
    ShowSorryBox(std::string("Could not open file ") + kNewShpFileName + ".");
    return false;
  }
  return true;
}

bool ReplaceImageInShpFile(int k, bool useOldHeader) {
  std::optional<LoadedFile> loaded = ReadLoadedFile();
  if (!loaded) return false;
  std::optional<std::vector<std::uint8_t>> record = PrepareEdit(*loaded);
  if (!record) return false;
  // k counts from 1 and the index from 0, so image 1 is entry 0. A k out of range needs no test
  // here: ReplaceShpImage returns ok false and the memo line follows.
  ShpEditResult edit = ReplaceShpImage(loaded->bytes, loaded->index, k - 1, *record, useOldHeader);
  if (!edit.ok) {
    AddMemoLine("No image #" + std::to_string(k));
    return false;
  }
  return WriteEditOutput(edit, true);
}

bool AppendImageToShpFile() {
  std::optional<LoadedFile> loaded = ReadLoadedFile();
  if (!loaded) return false;
  std::optional<std::vector<std::uint8_t>> record = PrepareEdit(*loaded);
  if (!record) return false;
  ShpEditResult edit = AppendShpImage(loaded->bytes, loaded->index, *record);
  if (!edit.ok) {
    ShowSorryBox("Could not open file " + gShpPath + ".");
    return false;
  }
  return WriteEditOutput(edit, false);
}

bool LoadBmpPicture(const fs::path& path) {
  gBmpFolder = path.parent_path();
  std::optional<std::vector<std::uint8_t>> bytes = ReadFile(path, kMaxBmpFile);
  if (!bytes) {
    ShowSorryBox("Could not open " + PathText(path) + ".");
    return false;
  }
  BmpReadResult picture = ReadBmp24(*bytes);
  if (!picture.ok()) {
    ShowSorryBox(PathText(path) + " is not a 24-bit Windows bitmap of at most 839 x 649 pixels.");
    return false;
  }
  // The buffer is replaced after both checks, so a refused file leaves the earlier picture in
  // place.
  gBmpBuffer = std::move(picture.picture);
  return true;
}

bool WriteShownImageAsBmp(const fs::path& path) {
  gBmpFolder = path.parent_path();
  // Built from the image buffer, header and display palette as they stand, so an image must have
  // been shown or converted first.
  const RgbPicture picture = ShpImageToPicture(gImageBuffer, gCurHeader, gDisplayPalette);
  if (!files::WriteFileAtomic(path, EncodeBmp24(picture)).ok) {
    ShowSorryBox("Could not open bmp file " + PathText(path));
    return false;
  }
  return true;
}

bool LoadStartupPalette(const fs::path& path) {
  // Starting from the current colours lets a short palette file change just the entries it gives.
  // Working on a copy keeps the live palette intact if the read fails.
  Palette palette = gStartupPalette;
  if (!ReadJascPaletteFile(path, palette)) {
    ShowSorryBox("Could not open file " + PathText(path) + ".");
    return false;
  }
  gStartupPalette = palette;
  gDisplayPalette = palette;
  gStartupPaletteName = FileNameOf(PathText(path));
  return true;
}

bool LoadSecondPalette(const fs::path& path) {
  Palette palette = gSecondPalette;
  if (!ReadJascPaletteFile(path, palette)) {
    ShowSorryBox("Could not open file " + PathText(path) + ".");
    return false;
  }
  gSecondPalette = palette;
  gSecondPaletteName = FileNameOf(PathText(path));
  return true;
}

bool ApplyStartupSettings(const PixmoldSettings& settings) {
  bool loaded = false;
  if (settings.flag != 0) {
    gStartupPaletteName = settings.startupPalette;
    gSecondPaletteName = settings.secondPalette;
    Palette palette = gStartupPalette;
    if (ReadJascPaletteFile(files::ResolveIn(gProgramFolder, FileNameOf(settings.startupPalette)),
                            palette)) {
      gStartupPalette = palette;
      gDisplayPalette = palette;
      loaded = true;
    }
  }
  // Runs with the flag at 0 as well, so both names are reduced to file names even when no palette
  // was read.
  gStartupPaletteName = FileNameOf(gStartupPaletteName);
  gSecondPaletteName = FileNameOf(gSecondPaletteName);
  return loaded;
}

}  // namespace sprites
