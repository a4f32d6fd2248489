// The main window's logic: the pages and their record lists, navigation, commit, restore, clear
// and move, find, search and replace, the bulk commands and the file commands. The Qt main form
// shows what this holds and hands it the user's clicks; the dialogs it needs are asked through
// the hooks below, which the form connects to its dialogs and the tests answer directly.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "uniteditor/database_checks.hpp"
#include "uniteditor/editor_state.hpp"
#include "uniteditor/page_state.hpp"

// The three record lists by the numbers ListBoxUpdate takes.
enum class RecordList { kUnits = 1, kWeapons = 2, kFormations = 3 };

class MainWindowLogic {
 public:
  // Answers from the dialogs.
  std::function<int(int kind)> pickFromList;  // the pick list; negative = cancelled
  std::function<std::optional<std::string>()> chooseSaveAsFile;  // a host path; nothing = cancel
  // The search-and-replace dialog: nothing = cancelled, else the search and replacement texts.
  std::function<std::optional<std::pair<std::string, std::string>>()> askSearchAndReplace;
  // Lets the window process its pending messages during the dump of all nations.
  std::function<void()> processMessages;

  PageState units;
  PageState weapons;
  PageState formations;
  PageState info;

  std::string caption = kCaptionNoFile;
  std::string status;
  bool recordButtons = false;  // SetButtons
  bool findEnabled = false;    // EditFind and its two buttons
  std::vector<std::string> findHistory;

  // The state of the page shown.
  PageState* CurrentPageState();

  // ViewerChange: the page control moved to `page`.
  void ViewerChange(EditorPage page);
  // The rows of a record list ("%3.3d  %s") and one of its rows.
  std::vector<std::string> ListRows(RecordList list) const;
  std::string ListRow(RecordList list, int slot) const;
  // The slot selected in the list of the current page (row + 1).
  int CurrentSlot() const;
  void SelectSlot(int slot);  // a click on list row slot - 1: the page shows that record

  void Forward(bool byTen);
  void Back(bool byTen);
  void Commit();
  void Restore();
  void Erase();
  void Move();

  // Find: the text of the find box; the slot found becomes the current one.
  void Find(const std::string& boxText);
  void SearchAndReplace();
  // Delete all of a nation's units and/or formations (the delete dialog's answers).
  void DeleteAllMarked(int nation, bool units, bool formations);
  void ResetAllIcons();
  // Renationalise and reclassify: the count of records changed; the status bar shows it.
  // `progress` gets the running count after each record changed.
  std::string Renationalise(int from, int to, const ReportProgress& progress = {});
  std::string Reclassify(int from, int to, const ReportProgress& progress = {});

  // File commands.
  void Save(bool fromMenu);
  void SaveAs();
  void Dump();

  // Rows of the nation list and the load of a row (OpenBtn and double click).
  std::vector<std::string> nationRows;
  int nationRow = -1;
  void SetList();
  bool OpenRow(int row);
  // The folder list moved to `folder`.
  void ChangeFolder(const std::string& folder);
};
