/*
 * Carries the main window's commands out on whichever page gCurrentPage names, without touching
 * real controls: results go into page states, caption, status and list rows, and questions go
 * through callbacks that may be unset. CurrentSlotOf gives the slot variable of a record page or
 * null, and the record commands use that null to do nothing on other pages. Changing slot always
 * ends in Restore, which fills the page from the stored record. Bulk commands such as
 * Renationalise write straight to gOobData and bypass the pages.
 */
#include "uniteditor/main_window.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "oob/oob_csv_dump.hpp"
#include "oob/oob_file.hpp"
#include "oob/oob_tables.hpp"
#include "platform/msgbox/message_box.hpp"
#include "uniteditor/formation_page.hpp"
#include "uniteditor/paste_transfer.hpp"
#include "uniteditor/unit_page.hpp"
#include "uniteditor/weapon_page.hpp"

namespace {

std::string Upper(std::string text) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // accented letters give where char is signed.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Record numbers start at 1 and this is the last one a command may reach. Pages without records
// also get 999, so callers rule them out first.
int LastSlot(std::uint8_t page) {
  return page == kPageWeapons ? 249 : 999;
}

// Returns the address of the global slot, so a caller that writes through it changes what the show
// and save functions work on.
std::uint16_t* CurrentSlotOf(std::uint8_t page) {
  switch (page) {
    case kPageWeapons:
      return &gCurWeapon;
    case kPageUnits:
      return &gCurUnit;
    case kPageFormations:
      return &gCurFormation;
    default:
      return nullptr;
  }
}

// Any page other than Weapons and Units is taken as Formations, so callers must have checked
// CurrentSlotOf for null.
const std::string& NameOf(std::uint8_t page, int slot) {
  switch (page) {
    case kPageWeapons:
      return gOobData.weapons[static_cast<std::size_t>(slot)].name;
    case kPageUnits:
      return gOobData.units[static_cast<std::size_t>(slot)].name;
    default:
      return gOobData.formations[static_cast<std::size_t>(slot)].name;
  }
}

void SetName(std::uint8_t page, int slot, const std::string& name) {
  switch (page) {
    case kPageWeapons:
      gOobData.weapons[static_cast<std::size_t>(slot)].name = name;
      break;
    case kPageUnits:
      gOobData.units[static_cast<std::size_t>(slot)].name = name;
      break;
    default:
      gOobData.formations[static_cast<std::size_t>(slot)].name = name;
      break;
  }
}

}  // namespace

PageState* MainWindowLogic::CurrentPageState() {
  switch (gCurrentPage) {
    case kPageWeapons:
      return &weapons;
    case kPageUnits:
      return &units;
    case kPageFormations:
      return &formations;
    case kPageInfo:
      return &info;
    default:
      return nullptr;
  }
}

void MainWindowLogic::ViewerChange(EditorPage page) {
  // Set before the page is shown, since the other commands pick their target by it.
  gCurrentPage = page;
  switch (page) {
    case kPageInfo:
      ShowInfo(info);
      break;
    case kPageUnits:
      // The record buttons come on only with an OOB loaded and go off again on the Load/Save page.
      // The Info page leaves them as they were.
      if (gOobLoaded) recordButtons = true;
      ShowUnit(units);
      findEnabled = true;
      break;
    case kPageWeapons:
      if (gOobLoaded) recordButtons = true;
      ShowWeapon(weapons);
      findEnabled = true;
      break;
    case kPageFormations:
      if (gOobLoaded) recordButtons = true;
      ShowFormation(formations);
      findEnabled = true;
      break;
    case kPageLoadSave:
      recordButtons = false;
      break;
  }
}

std::string MainWindowLogic::ListRow(RecordList list, int slot) const {
  std::string name;
  switch (list) {
    case RecordList::kUnits:
      name = gOobData.units[static_cast<std::size_t>(slot)].name;
      break;
    case RecordList::kWeapons:
      name = gOobData.weapons[static_cast<std::size_t>(slot)].name;
      break;
    case RecordList::kFormations:
      name = TrimOobName(gOobData.formations[static_cast<std::size_t>(slot)].name);
      break;
  }
  return ThreeDigits(slot) + "  " + name;
}

std::vector<std::string> MainWindowLogic::ListRows(RecordList list) const {
  const int last = list == RecordList::kWeapons ? 249 : 999;
  std::vector<std::string> rows;
  rows.reserve(static_cast<std::size_t>(last));
  // Row r holds slot r + 1, because slot 0 is not listed.
  for (int slot = 1; slot <= last; ++slot) rows.push_back(ListRow(list, slot));
  return rows;
}

int MainWindowLogic::CurrentSlot() const {
  std::uint16_t* slot = CurrentSlotOf(gCurrentPage);
  return slot != nullptr ? *slot : 0;
}

void MainWindowLogic::SelectSlot(int slot) {
  std::uint16_t* current = CurrentSlotOf(gCurrentPage);
  if (current == nullptr) return;
  *current = static_cast<std::uint16_t>(std::clamp(slot, 1, LastSlot(gCurrentPage)));
  // Runs even when the slot did not change, and edits not yet committed are replaced by the stored
  // record.
  Restore();
}

void MainWindowLogic::Forward(bool byTen) {
  std::uint16_t* current = CurrentSlotOf(gCurrentPage);
  if (current == nullptr) return;
  // The step stops at the last slot: ten forward from 995 gives 999.
  SelectSlot(std::min(*current + (byTen ? 10 : 1), LastSlot(gCurrentPage)));
}

void MainWindowLogic::Back(bool byTen) {
  std::uint16_t* current = CurrentSlotOf(gCurrentPage);
  if (current == nullptr) return;
  const int step = byTen ? 10 : 1;
  // A step that would pass slot 1 is not taken at all: ten back from 11 gives 1, but from 10 it
  // stays at 10. The page is still shown again.
  SelectSlot(*current > step ? *current - step : *current);
}

void MainWindowLogic::Commit() {
  switch (gCurrentPage) {
    case kPageWeapons:
      SaveWeapon(weapons);
      break;
    case kPageUnits:
      units.SetColour("UnitNumLabel", "navy");
      // When the weapon check refuses the unit, nothing is saved and ShowUnit below puts the
      // stored record back on the page.
      if (CheckUnitWeapons(units)) {
        if (!SaveUnit(units)) return;  // an unreadable number keeps the input
      }
      ShowUnit(units);
      break;
    case kPageFormations:
      // Unlike a refused unit, a refused formation keeps its input on the page, so the user can
      // correct it and commit again.
      if (CheckFormationNesting(formations)) {
        SaveFormation(formations);
      } else {
        msgbox::Show(msgbox::Kind::kWarning, kApplicationTitle, "Formation data was NOT saved!");
      }
      break;
    case kPageInfo:
      SaveInfo(info);
      break;
    default:
      status = "Unknown Page!";
      break;
  }
}

void MainWindowLogic::Restore() {
  switch (gCurrentPage) {
    case kPageWeapons:
      ShowWeapon(weapons);
      break;
    case kPageUnits:
      ShowUnit(units);
      break;
    case kPageFormations:
      ShowFormation(formations);
      break;
    default:
      status = "Wrong Page";
      break;
  }
}

// Only the page's clear function is called. An erased formation stays in the OOB until Commit, and
// Restore brings it back.
void MainWindowLogic::Erase() {
  switch (gCurrentPage) {
    case kPageWeapons:
      ClearWeaponPage(weapons);
      break;
    case kPageUnits:
      ClearUnitPage(units);
      break;
    case kPageFormations:
      ClearFormationPage(formations);
      break;
    default:
      break;
  }
}

void MainWindowLogic::Move() {
  std::uint16_t* current = CurrentSlotOf(gCurrentPage);
  if (current == nullptr || !pickFromList) return;
  const int kind = gCurrentPage == kPageWeapons ? 6 : gCurrentPage == kPageUnits ? 0 : 1;
  const int target = pickFromList(kind);
  // The current slot must be refused as a target: the item would be stored there and then wiped
  // when the source is emptied at the end.
  if (target <= 0 || target == *current || target > LastSlot(gCurrentPage)) return;
  const int source = *current;
  // The pointer cannot be null here, since every page that has a slot variable also has a page
  // state.
  PageState& page = *CurrentPageState();
  // The item goes into the copy record, then onto the target's page; the target's checks run
  // before anything is stored, so a refused target leaves both slots as they were.
  bool filled = gCurrentPage == kPageWeapons ? FillXferBufferWpn(page)
                : gCurrentPage == kPageUnits ? FillXferBufferUnit(page)
                                             : FillXferBufferFormation(page);
  if (!filled) return;
  // A separate page takes the target's data, so the visible page still shows the source while the
  // target is being checked.
  PageState moved;
  *current = static_cast<std::uint16_t>(target);
  bool stored = false;
  if (gCurrentPage == kPageWeapons) {
    // The save functions write to the current slot, which is why it already points at the target.
    // The page starts from the target's record and the copied item is pasted over it.
    ShowWeapon(moved);
    PasteToWeapon(moved);
    stored = SaveWeapon(moved);
  } else if (gCurrentPage == kPageUnits) {
    ShowUnit(moved);
    PasteToUnit(moved);
    // The order matters: SaveUnit must not run unless the weapon check has passed.
    stored = CheckUnitWeapons(moved) && SaveUnit(moved);
  } else {
    ShowFormation(moved);
    PasteToFormation(moved);
    stored = CheckFormationNesting(moved) && SaveFormation(moved);
    if (!stored) {
      msgbox::Show(msgbox::Kind::kWarning, kApplicationTitle, "Formation data was NOT saved!");
    }
  }
  if (!stored) {
    *current = static_cast<std::uint16_t>(source);
    // For formations this also resets gCurFormationType and the nesting flags, which showing the
    // target had changed.
    Restore();
    return;
  }
  // The source slot is stored empty (a unit with the defaults of the cleared page).
  *current = static_cast<std::uint16_t>(source);
  // Another fresh page is cleared and saved with the source slot current, so the emptying does not
  // disturb the page on screen.
  PageState empty;
  if (gCurrentPage == kPageWeapons) {
    ClearWeaponPage(empty);
    SaveWeapon(empty);
  } else if (gCurrentPage == kPageUnits) {
    ClearUnitPage(empty);
    SaveUnit(empty);
  } else {
    ClearFormationPage(empty);
    SaveFormation(empty);
  }
  *current = static_cast<std::uint16_t>(target);
  // The move ends on the target, with the visible page filled from what was stored there.
  Restore();
}

void MainWindowLogic::Find(const std::string& boxText) {
  // History entries are kept trimmed and in lower case, so "Tiger" and "TIGER " make one entry.
  // New ones go to the front.
  const std::string key = Lower(TrimOobName(boxText));
  if (key.empty()) return;
  const bool known = std::any_of(findHistory.begin(), findHistory.end(),
                                 [&](const std::string& h) { return TrimOobName(h) == key; });
  if (!known) findHistory.insert(findHistory.begin(), key);
  std::uint16_t* current = CurrentSlotOf(gCurrentPage);
  if (current == nullptr) return;
  const std::string search = Upper(TrimOobName(boxText));
  const int c = *current;
  const int last = LastSlot(gCurrentPage);
  auto matches = [&](int slot) {
    return Upper(TrimOobName(NameOf(gCurrentPage, slot))).find(search) != std::string::npos;
  };
  // Slot 0 is no record, so 0 can stand for "not found", and both loops stop at the first match.
  int found = 0;
  // The search starts after the current slot and then wraps, so repeating it steps through the
  // matches. From weapon 5 the order is 6 to 249, then 1 to 5.
  for (int s = c + 1; s <= last && found == 0; ++s) {
    if (matches(s)) found = s;
  }
  for (int s = 1; c >= 2 && s <= c && found == 0; ++s) {
    if (matches(s)) found = s;
  }
  if (found != 0) {
    SelectSlot(found);
    return;
  }
  SelectSlot(c);
  // Indexed by page number. Only pages 1 to 3 get this far, because the others have no current
  // slot.
  static const char* const kWhat[4] = {"", "weapon", "unit", "formation"};
  msgbox::Show(
      msgbox::Kind::kInformation, kApplicationTitle,
      std::string("Could not find a ") + kWhat[gCurrentPage] + " name containing " + search);
}

void MainWindowLogic::SearchAndReplace() {
  if (!askSearchAndReplace) return;
  std::optional<std::pair<std::string, std::string>> answer = askSearchAndReplace();
  if (!answer) return;
  // The stored formation name is cut to 15 characters, and both texts get the same limit here.
  const std::string search = Upper(TrimOobName(answer->first)).substr(0, 15);
  const std::string replacement = TrimOobName(answer->second).substr(0, 15);
  std::uint16_t* current = CurrentSlotOf(gCurrentPage);
  if (current == nullptr) return;
  for (int s = 1; s <= LastSlot(gCurrentPage); ++s) {
    // The whole name must match apart from case, unlike Find, which accepts part of a name. An
    // empty search text therefore matches the slots with an empty name.
    if (Upper(NameOf(gCurrentPage, s)) == search) SetName(gCurrentPage, s, replacement);
  }
  Restore();
}

void MainWindowLogic::DeleteAllMarked(int nation, bool deleteUnits, bool deleteFormations) {
  // The flag is part of the loop condition, so when it is false the loop ends before the first
  // record.
  for (int s = 1; deleteUnits && s <= 999; ++s) {
    TOobUnit& u = gOobData.units[static_cast<std::size_t>(s)];
    if (u.nation != nation) continue;
    // The unit is replaced by a default one, but these three fields are carried over from the old
    // record.
    TOobUnit empty;
    empty.ew = u.ew;
    empty.unnamedA = u.unnamedA;
    empty.unnamedB = u.unnamedB;
    u = empty;
  }
  for (int s = 1; deleteFormations && s <= 999; ++s) {
    TOobFormation& f = gOobData.formations[static_cast<std::size_t>(s)];
    if (f.country == nation) f = TOobFormation{};
  }
}

void MainWindowLogic::ResetAllIcons() {
  // Any answer but Yes leaves the icons alone. After Yes the old winter and desert icons are
  // overwritten in all 999 units.
  if (msgbox::Show(msgbox::Kind::kConfirmation, "Icon Initialise",
                   "Do you really want to set all Icons to Summer?",
                   msgbox::Buttons::kYesNo) != msgbox::Answer::kYes) {
    return;
  }
  for (int s = 1; s <= 999; ++s) {
    TOobUnit& u = gOobData.units[static_cast<std::size_t>(s)];
    u.winterIcon = u.icon;
    u.desertIcon = u.icon;
  }
}

// The progress callback may be empty, and the lambda below absorbs that. Units are done first, so
// their final count can lead each formation message, as in "Processed : 12 Units, 3 Formations".
std::string MainWindowLogic::Renationalise(int from, int to, const ReportProgress& progress) {
  auto report = [&](const std::string& text) {
    if (progress) progress(text);
  };
  int unitCount = 0;
  for (int s = 1; s <= 999; ++s) {
    TOobUnit& u = gOobData.units[static_cast<std::size_t>(s)];
    if (u.nation == from) {
      u.nation = static_cast<std::uint8_t>(to);
      ++unitCount;
      report("Processed : " + std::to_string(unitCount) + " Units");
    }
  }
  const std::string unitsDone = "Processed : " + std::to_string(unitCount) + " Units, ";
  report(unitsDone + "0 Formations");
  int formationCount = 0;
  for (int s = 1; s <= 999; ++s) {
    TOobFormation& f = gOobData.formations[static_cast<std::size_t>(s)];
    if (f.country == from) {
      f.country = static_cast<std::uint8_t>(to);
      ++formationCount;
      report(unitsDone + std::to_string(formationCount) + " Formations");
    }
  }
  status = unitsDone + std::to_string(formationCount) + " Formations";
  return status;
}

// Returns its closing text without setting status, whereas Renationalise does both.
std::string MainWindowLogic::Reclassify(int from, int to, const ReportProgress& progress) {
  int count = 0;
  for (int s = 1; s <= 999; ++s) {
    TOobUnit& u = gOobData.units[static_cast<std::size_t>(s)];
    if (u.classId == from) {
      u.classId = static_cast<std::uint8_t>(to);
      ++count;
      if (progress) progress("Reclassified : " + std::to_string(count) + " Units");
    }
  }
  return "Reclassified : " + std::to_string(count) + " Units";
}

void MainWindowLogic::Save(bool fromMenu) {
  if (!gOobLoaded) {
    msgbox::Show(msgbox::Kind::kWarning, kApplicationTitle, "Please load a file first!!");
    return;
  }
  if (SaveNationOob(gLoadedNation, gOobFolder) != kOobSaveOk) {
    status = "Save FAILED!";
    return;
  }
  const std::string n = std::to_string(gLoadedNation);
  // The file has been written by now; fromMenu only chooses how its name is worded, for nation 5
  // as NationOobFileName gives it or as plain "obat05".
  if (!fromMenu) {
    status =
        "Saved " + (std::filesystem::path(gOobFolder) / NationOobFileName(gLoadedNation)).string();
  } else {
    status = "Saved " +
             (std::filesystem::path(gOobFolder) / ((gLoadedNation <= 9 ? "obat0" : "obat") + n))
                 .string();
  }
}

void MainWindowLogic::SaveAs() {
  if (!gOobLoaded) {
    msgbox::Show(msgbox::Kind::kWarning, "NO FILE", "Load an Obat to overwrite first!");
    return;
  }
  if (!chooseSaveAsFile) return;
  std::optional<std::string> chosen = chooseSaveAsFile();
  if (!chosen) return;
  const std::filesystem::path path(*chosen);
  // The loaded nation's file name and path stay those of the nation.
  const std::string name = gOobFileName;
  const std::string full = gOobFilePath;
  const int result = SaveOobAs(path.filename().string(), path.parent_path().string());
  gOobFileName = name;
  gOobFilePath = full;
  status = result == kOobSaveOk ? "Saved " + path.string() : "Save FAILED!";
  // The chosen file may lie in the listed folder, so the nation list is read again.
  SetList();
}

void MainWindowLogic::Dump() {
  if (!gOobLoaded) {
    msgbox::Show(msgbox::Kind::kWarning, "NO FILE", "Load an Obat to report from first!");
    return;
  }
  if (msgbox::Show(msgbox::Kind::kConfirmation, "Dump All?", "Dump all OOB CSV files?",
                   msgbox::Buttons::kYesNo) != msgbox::Answer::kYes) {
    // Any answer but Yes dumps just the loaded nation; it does not cancel the command.
    WriteOobCsvDump(gLoadedNation, gOobFolder);
  } else {
    // Every nation is read through the load, so the edited OOB is put aside and comes back
    // afterwards: the pages, the caption and a later save keep to the nation being edited.
    const TOobData edited = gOobData;
    const std::vector<std::uint8_t> image = gOobFileBuffer;
    const std::int32_t bytes = gOobBytesRead;
    const std::uint16_t nation = gLoadedNation;
    const std::string name = gOobFileName;
    const std::string path = gOobFilePath;
    for (int n = 1; n <= 99; ++n) {
      gLoadedNation = static_cast<std::uint16_t>(n);
      // A nation that does not load is skipped, so the records of the one before are not written
      // under its number.
      if (LoadNationOob(n) == kOobLoadOk) WriteOobCsvDump(n, gOobFolder);
      status = "Processing OOB Number " + std::to_string(n);
      if (processMessages) processMessages();
    }
    gOobData = edited;
    gOobFileBuffer = image;
    gOobBytesRead = bytes;
    gLoadedNation = nation;
    gOobFileName = name;
    gOobFilePath = path;
    // The check at the top required a loaded OOB, so true is the value to return to whatever the
    // loads above did to the flag.
    gOobLoaded = true;
  }
  status = "Text files written to " + gOobFolder;
}

void MainWindowLogic::SetList() {
  nationRows = NationListRows(&nationRow);
}

bool MainWindowLogic::OpenRow(int row) {
  // Guards the index, and with an empty list refuses every row.
  if (row < 0 || row >= static_cast<int>(nationRows.size())) return false;
  OpenNationResult result = OpenNationRow(row, nationRows[static_cast<std::size_t>(row)]);
  // A failed load leaves the caption, the status and the page as they were.
  if (!result.loaded) return false;
  caption = result.caption;
  status = result.status;
  ViewerChange(kPageUnits);
  return true;
}

void MainWindowLogic::ChangeFolder(const std::string& folder) {
  gOobFolder = folder;
  std::error_code ec;
  // The error_code form reports failure without throwing. gOobFolder keeps the new folder even
  // then, and the list below is read from it.
  std::filesystem::current_path(folder, ec);
  if (ec) msgbox::Show(msgbox::Kind::kError, kApplicationTitle, ec.message());
  SetList();
  status = "Searching in " + gOobFolder;
}
