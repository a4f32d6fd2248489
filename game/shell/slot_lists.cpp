/*
 * Shows numbered slots of saved games, scenarios, maps, campaigns and tournaments, and saves to or
 * loads from the one picked. A slot's label comes from a small comment file beside the game data,
 * read into a shared buffer per kind. RunSlotList drives most lists: it pages through the slots,
 * asks a label function for each row's text and hands the chosen slot to a pick function, which
 * returns true to end the list. RunScenarioLoadList has its own loop, since there a row is first
 * selected to show its description and then loaded with a button.
 */
#include "game/shell/slot_lists.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/data/button_help.hpp"
#include "game/data/data_services.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/pbem_security.hpp"
#include "game/data/random.hpp"
#include "game/data/save_container.hpp"
#include "game/data/text_colour_schemes.hpp"
#include "game/data/user_campaign.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/list_pictures.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/phase_menus.hpp"
#include "game/shell/prompts.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/text_pager.hpp"
#include "game/shell/waits.hpp"
#include "platform/clock/clock.hpp"
#include "platform/files/files.hpp"
#include "platform/sal/sal.hpp"

// These four are working buffers, not a cache. Drawing a list reads slot after slot into the same
// buffer and leaves the last row's text in it, so a pick function has to read its slot again
// before using the text.
char gSaveComment[kCommentSize] = {};
char gScenarioComment[kCommentSize] = {};
char gMapComment[kCommentSize] = {};
char gTournamentComment[kCommentSize] = {};

namespace {

// Frames of "BATTLE.SHP" (the flag buttons of the set-up screens share the sheet): the row face
// and the face of the paging and exit buttons.
constexpr int kListRowFrame = 98;
constexpr int kListButtonFrame = 143;

// The buffer is cleared first, so a missing or unreadable file gives an empty text, which the
// lists show as an empty slot. A longer file is cut to kCommentSize.
void ReadComment(char* buffer, const char* path) {
  std::memset(buffer, 0, kCommentSize);
  files::ReadResult read = files::ReadWholeFile(files::Resolve(path), 64 * 1024);
  if (!read.ok()) return;
  std::memcpy(buffer, read.bytes.data(), std::min<std::size_t>(read.bytes.size(), kCommentSize));
  buffer[kCommentSize - 1] = 0;  // the text always ends inside the buffer
}

// The whole fixed-size buffer is written, including whatever follows the text's closing zero.
bool WriteComment(const char* buffer, const char* path) {
  return files::WriteFileAtomic(files::Resolve(path), buffer, kCommentSize).ok;
}

// The format has to take exactly one int. Slot 7 in the scenario format gives
// "scenarios/vtscn007.cmt"; the map format pads to two digits, so 7 becomes "07" while 123 keeps
// its three. Results beyond 63 characters are cut.
std::string Path(const char* format, int slot) {
  char path[64];
  std::snprintf(path, sizeof path, format, slot);
  return path;
}

const char* SavedGameFormat(bool pbem) {
  return pbem ? "PBEM Games/VtEml%.3d.cmt" : "saved games/VtSv%3.3d.cmt";
}

// Passes the load's result through, so a loader can return it directly. The uniform sets are
// assigned again after a successful load if that service is installed; a failure is reported here,
// and callers need not show their own message.
bool FinishLoad(bool loaded) {
  if (loaded) {
    if (gDataServices.AssignSideUniformSets != nullptr) gDataServices.AssignSideUniformSets();
  } else {
    ShowPopUp(190, 41, 450, 55, "Save game failed to load !!!\n", 1000);
  }
  return loaded;
}

}  // namespace

// Ordinary and PBEM games share gSaveComment, so reading one kind replaces the text of the other.
void ReadSavedGameComment(int slot, bool pbem) {
  ReadComment(gSaveComment, Path(SavedGameFormat(pbem), slot).c_str());
}
bool WriteSavedGameComment(int slot, bool pbem) {
  return WriteComment(gSaveComment, Path(SavedGameFormat(pbem), slot).c_str());
}
void ReadScenarioComment(int slot) {
  ReadComment(gScenarioComment, Path("scenarios/vtscn%3.3d.cmt", slot).c_str());
}
bool WriteScenarioComment(int slot) {
  return WriteComment(gScenarioComment, Path("scenarios/vtscn%3.3d.cmt", slot).c_str());
}
void ReadMapComment(int slot) {
  ReadComment(gMapComment, Path("maps/vtmap%2.2d.cmt", slot).c_str());
}
bool WriteMapComment(int slot) {
  return WriteComment(gMapComment, Path("maps/vtmap%2.2d.cmt", slot).c_str());
}

void ReadTournamentComment(int slot) {
  ReadComment(gTournamentComment, Path("Tournaments/VtTScn%3.3d.cmt", slot).c_str());
  // An unused slot gets a placeholder, so the buffer is not empty after a read and callers need no
  // text of their own for that case. The same placeholder is the starting text of the save prompt.
  if (gTournamentComment[0] == 0) {
    std::snprintf(gTournamentComment, kCommentSize, "Tournament-%d (empty)", slot);
  }
}

bool WriteTournamentComment(int slot) {
  return WriteComment(gTournamentComment, Path("Tournaments/VtTScn%3.3d.cmt", slot).c_str());
}

// Reading a name replaces the whole of gUserCampaign, not just the name. Listing campaigns
// therefore leaves the record of the last row in it, or a cleared one when that file could not be
// read.
std::string ReadUserCampaignName(int slot) {
  // The file is read whole into the cleared campaign record; a short file leaves the rest clear,
  // a longer one is cut to the record.
  std::memset(&gUserCampaign, 0, sizeof gUserCampaign);
  files::ReadResult read = files::ReadWholeFile(
      files::Resolve(Path("campaigns/ucamp%3.3d.dat", slot)), kUserCampaignSize * 2);
  if (!read.ok()) return {};
  std::memcpy(&gUserCampaign, read.bytes.data(), std::min(read.bytes.size(), kUserCampaignSize));
  // The length is bounded by the field because a name that fills it has no closing zero.
  return std::string(gUserCampaign.Name, strnlen(gUserCampaign.Name, sizeof gUserCampaign.Name));
}

// Adds one page of 25 rows to gScreenMenu, which the caller has to have open. Rows get the ids 500
// to 524 whatever the page, so the caller finds the slot as firstSlot + id - 500; 600 and 601 are
// the paging buttons.
void AddSlotListEntries(int kind, int firstSlot) {
  struct Title {
    const char* text;
    int x;
  };
  static const Title kTitles[] = {{"SAVED GAME LIST", 138},
                                  {"SCENARIO LIST", 139},
                                  {"CAMPAIGN LIST", 155},
                                  {"PBEM GAME LIST", 140},
                                  {"TOURNAMENT SCENARIO LIST", 122}};
  // The kind indexes kTitles and also selects the reader below, where the default case stands for
  // kind 4, the tournaments.
  if (kind < 0 || kind > 4) return;
  gTextColours[0][kTextInkEntry] = 77;
  PrintAt(kTitles[kind].x, 50, "%s", kTitles[kind].text);
  gTextColours[0][kTextInkEntry] = 10;
  for (int row = 0; row < 25; ++row) {
    const int slot = firstSlot + row;
    const int y = 66 + 10 * row;
    // PBEM slots end at 249, so a page starting at 240 would stop after ten rows.
    if (kind == kListPbemGames && slot >= 250) break;
    std::string label;
    switch (kind) {
      case kListSavedGames:
        ReadSavedGameComment(slot, false);
        label = gSaveComment[0] != 0 ? gSaveComment : "-- Empty Save Game --";
        break;
      case kListScenarios:
        ReadScenarioComment(slot);
        label = gScenarioComment[0] != 0 ? gScenarioComment : "-- Empty Scenario --";
        break;
      case kListCampaigns:
        label = ReadUserCampaignName(slot);
        if (label.empty()) label = " ---- Empty campaign ----";
        break;
      case kListPbemGames:
        ReadSavedGameComment(slot, true);
        label = gSaveComment[0] != 0 ? gSaveComment : "-- Empty PBEM Game --";
        break;
      default:
        ReadTournamentComment(slot);
        label = gTournamentComment;
        break;
    }
    PrintAt(90, y, "%3.3d", slot);
    // The style is global, so it is put back after each row; otherwise later buttons would take on
    // the row's colours.
    ButtonStyleOverride saved = gButtonStyle;
    gButtonStyle = {true, 0, 0, 0, 0, 0, UseTextColourScheme8};
    AddMenuTextAt(500 + row, 125, y, &gScreenMenu, "%s", label.c_str());
    gButtonStyle = saved;
  }
  ButtonStyleOverride saved = gButtonStyle;
  gButtonStyle = {true, 0, 0, 0, 0, 0, UseTextColourScheme2};
  if (firstSlot > 0) {
    AddMenuTextAt(600, 175, 330, &gScreenMenu, "PREVIOUS");
    SetButtonHelp(600, "Show previous part of list");
  }
  // The limits are one below the first slot of the last full page: 225 to 249 for PBEM games, 975
  // to 999 for the rest. Those last pages get no NEXT button.
  if (firstSlot <= (kind == kListPbemGames ? 224 : 974)) {
    AddMenuTextAt(601, 125, 330, &gScreenMenu, "NEXT");
    SetButtonHelp(601, "Show next part of list");
  }
  gButtonStyle = saved;
}

bool LoadSavedGame(int slot, bool pbem) {
  SeedRandomFromClock();
  ClearMouseClicks();
  // The kind number and block list have to match those PickSavedGameSlot saves with: 6 and
  // gPbemBlockList, or 1 and gRecorderBlockList.
  return FinishLoad(LoadGameFile(pbem ? 6 : 1, static_cast<std::int16_t>(slot), 0,
                                 pbem ? &gPbemBlockList : &gRecorderBlockList));
}

bool LoadScenario(int slot) {
  SeedRandomFromClock();
  ClearMouseClicks();
  return FinishLoad(LoadGameFile(2, static_cast<std::int16_t>(slot), 0, &gDefaultBlockList));
}

bool LoadTournamentScenario(int slot) {
  SeedRandomFromClock();
  ClearMouseClicks();
  return FinishLoad(LoadGameFile(7, static_cast<std::int16_t>(slot), 0, &gDefaultBlockList));
}

// Builds a name such as "T5, Ger vs Sov, 6/1941" for turn 5 when the stored year is 41. The
// closing character 1 marks the name as generated; PickSavedGameSlot looks for it to tell such a
// name from a typed one.
std::string MakeDefaultSaveName() {
  // Without the service, or without a name, the result is empty and %3.3s prints three blanks, so
  // the name keeps its shape.
  auto shortName = [](int side) -> std::string {
    if (gDataServices.NationShortName == nullptr) return {};
    const char* name = gDataServices.NationShortName(gScenario.SideNation[side]);
    return name != nullptr ? name : "";
  };
  char name[kCommentSize];
  std::snprintf(name, sizeof name, "T%d%s, %3.3s vs %3.3s, %d/%d%c", gScenario.CurrentTurn,
                gSpecialBattle != 0 ? "(S)" : "", shortName(0).c_str(), shortName(1).c_str(),
                gScenario.BattleMonth, gScenario.BattleYear + 1900, 1);
  return name;
}

namespace {

// One of the save and load lists: pages of 25 slots whose rows start `pick`.
struct SlotListScreen {
  const char* title;
  int titleX;
  // The first slot of the last page, which also limits paging: 975 gives 975 to 999, 225 gives 225
  // to 249.
  int lastFirst;
  int previousX, nextX, exitX;
  bool capitalised;  // "PREVIOUS", "NEXT", "EXIT", else "Previous", "Next", "Exit"
  // Called for all 25 rows at every redraw, and the label functions here read a file each time.
  std::string (*label)(int slot);
  // Returns true when the list ends after the row (a successful save or load).
  bool (*pick)(int slot);
};

// A view of the global sheet, not a copy. It is fetched again at each redraw because
// StartListScreen selects the sheet anew.
ShapeHandle ScreenSheet() {
  if (gScreenShapeFile == nullptr || gScreenShapeLength <= 0) return {};
  return {static_cast<const std::uint8_t*>(gScreenShapeFile),
          static_cast<std::size_t>(gScreenShapeLength)};
}

// The common start of a list screen's redraw: the centred layout, the background, the button
// sheet, the screen menu and the title in ink 14. Returns the sheet.
ShapeHandle StartListScreen(const char* background, const char* title, int titleX, int titleY,
                            std::int32_t* cx, std::int32_t* cy) {
  // The panes are moved first, since the drawing that follows goes through their positions.
  LayOutCentredPanes(cx, cy);
  DrawBackgroundShape(background);
  UseScreenShapeFile("BATTLE.SHP");
  gCurPane = kPaneScreen;
  OpenMenu(&gScreenMenu);
  InitMenu(&gScreenMenu, 0, 0, 0, "");
  SetFont(gStdFont);
  gTextColours[0][kTextInkEntry] = 14;
  PrintAt(titleX, titleY, "%s", title);
  // The row numbers printed by the callers use this ink, so the title's colour must not stay set.
  gTextColours[0][kTextInkEntry] = 10;
  return ScreenSheet();
}

// The inks of a list row's label on the olive faces of the row's states: white on the face and
// on the lighter face under the mouse, cream on the darker face of the selected row.
void UseListRowInks() {
  gTextColours[1][kTextInkEntry] = 11;  // a row
  gTextColours[2][kTextInkEntry] = 11;  // under the mouse
  gTextColours[4][kTextInkEntry] = 40;  // selected or pressed
  gTextColours[5][kTextInkEntry] = 11;  // selected and under the mouse
}

// A row of a save or load list: a face of the sheet with the slot's label.
void AddListRow(int id, int x, int y, ShapeHandle sheet, const std::string& label) {
  AddShapeTextButton(&gScreenMenu, id, x, y, sheet, kListRowFrame, "%s", label.c_str());
  SetButtonDrawHook(&gScreenMenu, id, UseListRowInks);
}

// The three pictures of a table row in the bays left of the list: the second number at the top,
// the third in the middle, the first at the bottom.
void ShowListPictures(int row, std::int32_t cx, std::int32_t cy) {
  const std::int16_t* pictures = gListPictureTable[row];
  ShowPictureAt(pictures[1], cx + 80, cy + 105);
  ShowPictureAt(pictures[2], cx + 80, cy + 200);
  ShowPictureAt(pictures[0], cx + 80, cy + 295);
}

// Returns whether a row ended the list.
bool RunSlotList(const SlotListScreen& screen) {
  SeedRandomFromClock();
  int pictureRow = RandomBelow(kListPictureRows);
  int first = 0;
  bool redraw = true;
  bool picked = false;
  // The list is centred on the screen: what the screen showed before (a map) goes first.
  DrawTiledBackground(0);
  for (;;) {
    sal::SalPumpStep();
    sal::SalIdle(5);
    if (redraw) {
      std::int32_t cx = 0, cy = 0;
      const ShapeHandle sheet =
          StartListScreen("BIGLCD.SHP", screen.title, screen.titleX, 45, &cx, &cy);
      for (int row = 0; row < 25; ++row) {
        const int slot = first + row;
        PrintAt(300, 70 + 14 * row, "%3.3d", slot);
        // Row ids start at 2, clear of the paging ids 100 and 101. With the page at 50, id 7 is
        // row 5 and slot 55.
        AddListRow(row + 2, 333, 70 + 14 * row, sheet, screen.label(slot));
      }
      const bool caps = screen.capitalised;
      if (first > 0) {
        AddShapeTextButton(&gScreenMenu, 100, screen.previousX, 423, sheet, kListButtonFrame, "%s",
                           caps ? "PREVIOUS" : "Previous");
      }
      if (first < screen.lastFirst) {
        AddShapeTextButton(&gScreenMenu, 101, screen.nextX, 423, sheet, kListButtonFrame, "%s",
                           caps ? "NEXT" : "Next");
      }
      AddShapeTextButton(&gScreenMenu, kEscapeButtonId, screen.exitX, 423, sheet, kListButtonFrame,
                         "%s", caps ? "EXIT" : "Exit");
      ShowListPictures(pictureRow, cx, cy);
      UpdateScreenWith(kPaneScreen);
      redraw = false;
    }
    const int id = PollMenuInput(1);
    // Leaving by EXIT and the system layer going down both end the list with picked still false.
    if (id == kEscapeButtonId || !sal::SalIsUp()) break;
    if (id == 100) {
      first = std::max(0, first - 25);
      pictureRow = RandomBelow(kListPictureRows);
      redraw = true;
    } else if (id == 101) {
      first = std::min(screen.lastFirst, first + 25);
      pictureRow = RandomBelow(kListPictureRows);
      redraw = true;
    } else if (id >= 2 && id <= 26) {
      if (screen.pick(first + id - 2)) {
        picked = true;
        break;
      }
      // A refused or failed pick keeps the list open. The redraw removes the prompt from the
      // screen and reads the labels again.
      redraw = true;
    }
    PresentScreen();
  }
  CloseMenu(&gScreenMenu);
  return picked;
}

// The name prompt of the save lists: edits `buffer` (33 characters) in a pop-up pane. True when a
// name was given.
bool PromptSlotName(const char* prompt, char* buffer) {
  // The prompt is printed before gCurPane changes, so it lands on the list's pane and not in the
  // edit pane.
  PrintAt(60, 70, "%s", prompt);
  // The edit line sits under the prompt on the centred list.
  std::int32_t cx = 0, cy = 0;
  GetCentringOffsets(&cx, &cy);
  const int pane = OpenExtraPane(cx + 50, cy + 85, cx + 270, cy + 99);
  // When no extra pane can be opened the edit is skipped, and the text already in the buffer
  // decides the result.
  if (pane >= 0) {
    gfx8::Fill(gPane[pane], 15);
    const int saved = gCurPane;
    gCurPane = pane;
    // The existing text is kept for editing. ESC empties the buffer, which is how a cancelled
    // prompt comes back as false.
    EditTextLine(pane, buffer, 0, 33, 0, 0);
    gCurPane = saved;
    CloseExtraPane(pane);
  }
  return buffer[0] != 0;
}

// The label and pick functions are plain pointers that receive just a slot, so the choice between
// ordinary and PBEM games reaches them through this flag. RunSaveGameList sets it before the list
// starts.
bool g_pbemList = false;

std::string SavedGameLabel(int slot) {
  ReadSavedGameComment(slot, g_pbemList);
  return gSaveComment[0] != 0 ? gSaveComment : "-- Empty --";
}

bool PickSavedGameSlot(int slot) {
  ReadSavedGameComment(slot, g_pbemList);
  // Cuts the text to 34 characters before it is offered for editing.
  gSaveComment[34] = 0;
  const std::size_t length = std::strlen(gSaveComment);
  // An empty slot or a generated name gets a fresh default, so overwriting an automatic save shows
  // the current turn and date. A name without the closing 1 is offered as it stands.
  if (length == 0 || gSaveComment[length - 1] == 1) {
    std::snprintf(gSaveComment, kCommentSize, "%s", MakeDefaultSaveName().c_str());
  }
  if (!PromptSlotName("INPUT A NAME FOR YOUR SAVE FILE\n", gSaveComment)) return false;
  // Set before the save is tried, so it names this slot even when the save fails.
  gCurrentSaveSlot = static_cast<std::int16_t>(slot);
  bool saved;
  if (g_pbemList) {
    UpdatePbemCounters(slot, 0, 0, 0, -1);
    saved = SaveGameFile(6, static_cast<std::int16_t>(slot), 0, &gPbemBlockList);
  } else {
    saved = SaveGameFile(1, static_cast<std::int16_t>(slot), 0, &gRecorderBlockList);
  }
  // The comment follows a successful save, so a failed one leaves the slot's old label on disk.
  if (saved) WriteSavedGameComment(slot, g_pbemList);
  return saved;
}

std::string MapLabel(int slot) {
  ReadMapComment(slot);
  return gMapComment[0] != 0 ? gMapComment : "-- Empty --";
}

bool PickMapSaveSlot(int slot) {
  ReadMapComment(slot);
  // An unused slot is offered as "Map 12", for example, so accepting the prompt unchanged still
  // gives a name.
  if (gMapComment[0] == 0) std::snprintf(gMapComment, kCommentSize, "Map %d", slot);
  gMapComment[34] = 0;
  if (!PromptSlotName("INPUT A NAME FOR YOUR MAP FILE\n", gMapComment)) return false;
  const bool saved = SaveGameFile(3, static_cast<std::int16_t>(slot), 0, &gMapSaveBlockList);
  if (saved) WriteMapComment(slot);
  return saved;
}

// Carries the load's result out of the pick function, whose own return value just ends the list.
bool g_mapLoaded = false;

bool PickMapLoadSlot(int slot) {
  g_mapLoaded = LoadGameFile(3, static_cast<std::int16_t>(slot), 0, &gMapLoadBlockList);
  return true;  // the list ends with the load's result
}

std::string ScenarioLabel(int slot) {
  ReadScenarioComment(slot);
  return gScenarioComment[0] != 0 ? gScenarioComment : "-- Empty --";
}

bool PickScenarioSaveSlot(int slot) {
  // There is no default name here: an unused slot starts with an empty line, and leaving it empty
  // cancels the save.
  ReadScenarioComment(slot);
  gScenarioComment[34] = 0;
  if (!PromptSlotName("INPUT A NAME FOR YOUR SCENARIO\n", gScenarioComment)) return false;
  const bool saved = SaveGameFile(2, static_cast<std::int16_t>(slot), 0, &gDefaultBlockList);
  if (saved) WriteScenarioComment(slot);
  return saved;
}

}  // namespace

void RunSaveGameList(bool pbem) {
  g_pbemList = pbem;
  RunSlotList({pbem ? "PBEM GAME LIST" : "SAVE GAME LIST", 396, pbem ? 225 : 975, 333, 470, 95,
               true, SavedGameLabel, PickSavedGameSlot});
}

void RunMapSaveList() {
  RunSlotList({"SAVE MAP LIST", 400, 975, 333, 470, 95, true, MapLabel, PickMapSaveSlot});
}

bool RunMapLoadList() {
  g_mapLoaded = false;
  const bool picked =
      RunSlotList({"LOAD MAP LIST ", 400, 975, 333, 470, 110, false, MapLabel, PickMapLoadSlot});
  // A failed load still counts as picked, so both values are needed; leaving with Exit gives false
  // as well.
  return picked && g_mapLoaded;
}

void RunScenarioSaveList() {
  RunSlotList(
      {"SCENARIO SAVE LIST", 380, 975, 333, 196, 470, true, ScenarioLabel, PickScenarioSaveSlot});
}

namespace {

std::string TournamentLabel(int slot) {
  ReadTournamentComment(slot);
  return gTournamentComment;
}

// A tournament is saved only once side 1's initial password was set.
bool PickTournamentSaveSlot(int slot) {
  ReadTournamentComment(slot);
  gTournamentComment[34] = 0;
  if (!PromptSlotName("INPUT A NAME FOR YOUR SCENARIO\n", gTournamentComment)) return false;
  // The password screen comes after the name and before the file. If it returns false,
  // SaveGameFile is not called.
  const bool saved = RunSetP2PasswordScreen(0) &&
                     SaveGameFile(7, static_cast<std::int16_t>(slot), 0, &gDefaultBlockList);
  if (!saved) {
    // The whole screen is tiled again here because RunSlotList does so just once, before its loop;
    // the false result then makes it redraw the list on top.
    DrawTiledBackground(0);
    return false;
  }
  WriteTournamentComment(slot);
  gfx8::Fill(gPane[kPaneTopLine], 12);
  // PrintAt writes to the current pane, so the top line is made current for the message and the
  // old pane is put back.
  const int pane = gCurPane;
  gCurPane = kPaneTopLine;
  PrintAt(16, 1, "Tourney Saved OK!");
  gCurPane = pane;
  WaitMilliseconds(2);
  return true;
}

}  // namespace

void RunTournamentSaveList() {
  RunSlotList({"TOURNAMENT SCENARIO SAVE LIST", 320, 975, 333, 196, 470, true, TournamentLabel,
               PickTournamentSaveSlot});
}

// Returns true once a scenario has been loaded and false when the list is left. The slot pointer
// may be null and is written on success alone.
bool RunScenarioLoadList(std::int16_t* slot) {
  SeedRandomFromClock();
  int first = 0;
  int selected = -1;  // row id 500..524
  // Positions in the selected scenario's text: where the page on show starts, and where the pager
  // says the following one does.
  std::int32_t textStart = 0, nextTextStart = 0;
  bool redraw = true;
  for (;;) {
    sal::SalPumpStep();
    sal::SalIdle(5);
    if (redraw) {
      std::int32_t cx = 0, cy = 0;
      const ShapeHandle sheet = StartListScreen("BIGLCD12.SHP", "SCENARIO LIST", 407, 40, &cx, &cy);
      for (int row = 0; row < 25; ++row) {
        PrintAt(300, 60 + 14 * row, "%3.3d", first + row);
        AddListRow(500 + row, 333, 60 + 14 * row, sheet, ScenarioLabel(first + row));
      }
      if (selected >= 500) {
        char path[64];
        std::snprintf(path, sizeof path, "scenarios/vtscn%3.3d.txt", first + selected - 500);
        nextTextStart = ShowTextFilePage(path, cx + 42, cy + 60, cx + 280, cy + 375, 0, textStart);
        // MORE appears while the pager reports a further position; a negative result or
        // kTextPagerEnd means there is no page to go on to.
        if (nextTextStart >= 0 && nextTextStart < kTextPagerEnd) {
          AddShapeTextButton(&gScreenMenu, 701, 42, 390, sheet, kListButtonFrame, "MORE");
          SetButtonHelp(701, "Show more text");
        }
        // BEGINNING is offered on the last page, and not when the whole text fits on one.
        if (textStart > 0 && nextTextStart == kTextPagerEnd) {
          AddShapeTextButton(&gScreenMenu, 700, 168, 390, sheet, kListButtonFrame, "BEGINNING");
          SetButtonHelp(700, "Show text from the start");
        }
        // The menu is rebuilt at each redraw, so the selected state has to be set on the new
        // button again.
        SetButtonState(&gScreenMenu, selected, 2);
        RedrawButton(&gScreenMenu, selected);
      }
      if (first > 0)
        AddShapeTextButton(&gScreenMenu, 100, 287, 423, sheet, kListButtonFrame, "PREVIOUS");
      if (first < 975)
        AddShapeTextButton(&gScreenMenu, 101, 168, 423, sheet, kListButtonFrame, "NEXT");
      AddShapeTextButton(&gScreenMenu, 800, 42, 423, sheet, kListButtonFrame, "LOAD");
      AddShapeTextButton(&gScreenMenu, kEscapeButtonId, 470, 423, sheet, kListButtonFrame, "EXIT");
      UpdateScreenWith(kPaneScreen);
      redraw = false;
    }
    const int id = PollMenuInput(1);
    if (!sal::SalIsUp()) break;
    // Without input the current picture is just presented. Other ids reach the end of the loop and
    // cause a full redraw.
    if (id == -1) {
      PresentScreen();
      continue;
    }
    if (id >= 500 && id <= 524) {
      selected = id;
      textStart = 0;
    } else if (id == 100 || id == 101) {
      // The clamp keeps the page within 0 to 975: a step on from 975 gives 1000 and is brought
      // back. The selection is dropped because row ids are relative to the page and would point at
      // another slot.
      first = std::clamp(first + (id == 100 ? -25 : 25), 0, 975);
      selected = -1;
    } else if (id == 700) {
      textStart = 0;
    } else if (id == 701) {
      textStart = nextTextStart;
    } else if (id == 800 || id == kEscapeButtonId) {
      // LOAD without a selected row does nothing but redraw the list.
      if (selected >= 500) {
        // EXIT with a row selected loads it too.
        const int chosen = first + selected - 500;
        if (LoadScenario(chosen)) {
          if (slot != nullptr) *slot = static_cast<std::int16_t>(chosen);
          CloseMenu(&gScreenMenu);
          return true;
        }
        // The failure was reported; the row is let go so that the next EXIT leaves the list
        // rather than trying the same file again.
        selected = -1;
        textStart = 0;
      } else if (id == kEscapeButtonId) {
        break;
      }
    }
    redraw = true;
  }
  CloseMenu(&gScreenMenu);
  return false;
}
