// The editor's process-wide state, its INI file, the folders it works in and the Load/Save page's
// nation list with the load of a nation.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Pages by number: 1 Weapons, 2 Units, 3 Formations, 4 Load/Save, 5 Info.
enum EditorPage : std::uint8_t {
  kPageWeapons = 1,
  kPageUnits = 2,
  kPageFormations = 3,
  kPageLoadSave = 4,
  kPageInfo = 5,
};

extern std::uint8_t gCurrentPage;
extern std::uint16_t gCurWeapon;
extern std::uint16_t gCurUnit;
extern std::uint16_t gCurFormation;
extern std::int32_t gCurFormationType;
extern std::int32_t gTransparentColour;
extern std::string gProgramFolder;
extern std::string gPicturesFolder;
extern std::string gGraphicsFolder;
extern std::array<std::uint8_t, 100> gNationFileExists;  // index n for nation n, 1..99

// The INI settings besides the name lists.
struct EditorIniSettings {
  bool hints = true;
  int hintMillis = 500;  // how long a tool tip stays shown
};

// Puts every editor global back to its start-up value (also the OOB state and the transfer
// buffers, which start empty).
void ResetEditorState();

// Reads "VnQor.ini" in `programFolder`: the transparent colour (clamped to 0..255), the tool-tip
// settings, and the nation and unit class names.
EditorIniSettings ReadEditorIni(const std::filesystem::path& programFolder);

// The data root: `currentFolder` with everything from its first component named "varnokk" (any
// case) on cut off; the folder whole when it has no such component.
std::filesystem::path DataRootOf(const std::filesystem::path& currentFolder);

// Sets gPicturesFolder, gGraphicsFolder and gOobFolder under the data root ("game data\pictures",
// "game data\graphics", "game data\oobs", found without regard to case).
void SetDataFolders(const std::filesystem::path& dataRoot);

// The Load/Save page's nation list of gOobFolder (SetList): empty when no nation file exists,
// else 99 rows, " ? " before the rows of missing files. `selected` receives the row of the first
// nation whose file exists (-1 when the list is empty).
std::vector<std::string> NationListRows(int* selected);

// What opening a row of the nation list did.
struct OpenNationResult {
  bool loaded = false;
  std::string caption;  // the main window's caption after the load
  std::string status;   // the status bar after the load
};

// Loads the nation of list row `row` (KobListBoxDblClick): a missing file gives "Try changing
// your current directory !" and keeps the loaded OOB; a load resets the three current slots.
OpenNationResult OpenNationRow(int row, const std::string& rowText);

inline constexpr const char* kCaptionNoFile = "Varnokk for winQor : No File Loaded ";
