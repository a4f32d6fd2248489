/*
 * Holds the editor's process-wide state and brings a nation's OOB into it. SetDataFolders fixes
 * gOobFolder, NationListRows probes the nations 1 to 99 and records the result in
 * gNationFileExists, and OpenNationRow turns a row of that list back into a nation number and
 * loads it. A failed load must leave gLoadedNation as it was, because saving and the nation
 * colouring of the pages go by it.
 */
#include "uniteditor/editor_state.hpp"

#include <algorithm>

#include "oob/oob_file.hpp"
#include "oob/oob_tables.hpp"
#include "oob/paste_buffers.hpp"
#include "platform/files/files.hpp"
#include "platform/msgbox/message_box.hpp"
#include "platform/profile/profile.hpp"

std::uint8_t gCurrentPage = kPageLoadSave;
std::uint16_t gCurWeapon = 1;
std::uint16_t gCurUnit = 1;
std::uint16_t gCurFormation = 1;
std::int32_t gCurFormationType = 0;
std::int32_t gTransparentColour = 240;
std::string gProgramFolder;
std::string gPicturesFolder;
std::string gGraphicsFolder;
std::array<std::uint8_t, 100> gNationFileExists{};

void ResetEditorState() {
  ResetOobState();
  InitPasteBuffers();
  gCurrentPage = kPageLoadSave;
  gCurWeapon = 1;
  gCurUnit = 1;
  gCurFormation = 1;
  gCurFormationType = 0;
  gTransparentColour = 240;
  gProgramFolder.clear();
  gPicturesFolder.clear();
  gGraphicsFolder.clear();
  gNationFileExists.fill(0);
}

// A missing key takes the default given in its call. With HintDelay 3 the tips stay 1500 ms, and
// with Hints other than 1 hintMillis is 0 whatever the delay.
EditorIniSettings ReadEditorIni(const std::filesystem::path& programFolder) {
  const std::filesystem::path ini = files::ResolveIn(programFolder, "VnQor.ini");
  LoadOobIniNames(ini);
  profile::ProfileFile file = profile::ProfileFile::Load(ini);
  gTransparentColour = std::clamp(file.GetInt("Varnokk", "TransparentColour", 240), 0, 255);
  EditorIniSettings settings;
  settings.hints = file.GetInt("Varnokk", "Hints", 1) == 1;
  // Half-seconds, held to an hour so that the milliseconds cannot overflow.
  constexpr int kMaxHintDelay = 7200;
  const int delay = std::clamp(file.GetInt("Varnokk", "HintDelay", 1), 0, kMaxHintDelay);
  settings.hintMillis = settings.hints ? delay * 500 : 0;
  return settings;
}

// Rebuilds the path one component at a time and stops before the match, so "C:\games\Varnokk\bin"
// gives "C:\games". With two matching components the first one decides.
std::filesystem::path DataRootOf(const std::filesystem::path& currentFolder) {
  std::filesystem::path root;
  for (const std::filesystem::path& part : currentFolder) {
    if (files::NamesEqualNoCase(part.string(), "varnokk")) return root;
    root /= part;
  }
  return currentFolder;
}

void SetDataFolders(const std::filesystem::path& dataRoot) {
  gPicturesFolder = files::ResolveIn(dataRoot, "\\game data\\pictures").string();
  gGraphicsFolder = files::ResolveIn(dataRoot, "\\game data\\graphics").string();
  gOobFolder = files::ResolveIn(dataRoot, "\\game data\\oobs").string();
}

std::vector<std::string> NationListRows(int* selected) {
  std::vector<std::string> rows;
  if (selected != nullptr) *selected = -1;
  bool any = false;
  // All the flags are refreshed before the list is built, so gNationFileExists is up to date even
  // when the list stays empty.
  for (int n = 1; n <= 99; ++n) {
    gNationFileExists[static_cast<std::size_t>(n)] = NationOobExists(n) ? 1 : 0;
    any = any || gNationFileExists[static_cast<std::size_t>(n)] != 0;
  }
  if (!any) return rows;
  for (int n = 1; n <= 99; ++n) {
    std::string text = std::string(n <= 9 ? "obat0" : "obat") + std::to_string(n) + " - " +
                       GetIniNationName(static_cast<std::uint16_t>(n));
    if (gNationFileExists[static_cast<std::size_t>(n)] == 0) {
      text = " ? " + text;
    } else if (selected != nullptr && *selected < 0) {
      *selected = n - 1;
    }
    rows.push_back(text);
  }
  return rows;
}

OpenNationResult OpenNationRow(int row, const std::string& rowText) {
  OpenNationResult result;
  if (row < 0) return result;
  // Row 0 is nation 1 and row 98 is nation 99. Later rows become 9999, which must pass the same
  // existence test.
  const int nation = row < 99 ? row + 1 : 9999;
  if (!NationOobExists(nation)) {
    msgbox::Show(msgbox::Kind::kWarning, "File Not Found", "Try changing your current directory !");
    return result;
  }
  const std::uint16_t previous = gLoadedNation;
  gLoadedNation = static_cast<std::uint16_t>(nation);
  if (LoadNationOob(nation) != kOobLoadOk) {
    // The records stay those of the OOB loaded before, and so does its nation.
    gLoadedNation = previous;
    return result;
  }
  // Only a successful load gets here, so a refused one keeps the user's place in all three record
  // lists.
  gCurWeapon = 1;
  gCurUnit = 1;
  gCurFormation = 1;
  result.loaded = true;
  result.caption = "Varnokk for WinQor : - " + rowText;
  result.status = "Loaded " + (std::filesystem::path(gOobFolder) / rowText).string();
  return result;
}
