/*
 * Runs the main menu and launches what is picked there: scenarios, saved and PBEM games,
 * campaigns, the editor, the encyclopaedia and help. RunMainMenu polls for a button id and acts on
 * it, either by changing a MenuState or by calling another screen. Most choices then mark the menu
 * for redrawing, and the next pass has Rebuild reset the battle globals and lay out buttons, list
 * and text from that state. StartSelection turns the selected row into a slot number, loads it and
 * hands over to a battle or campaign flow. Leaving the loop shows the closing screen and stops the
 * sounds.
 */
#include "game/shell/main_menu.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "game/campaign/campaign_flows.hpp"
#include "game/campaign/campaign_setup.hpp"
#include "game/campaign/campaign_state.hpp"
#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/pbem_passwords.hpp"
#include "game/data/pbem_security.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/random.hpp"
#include "game/data/turn_recorder.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/data/user_campaign.hpp"
#include "game/flow/battle_flow.hpp"
#include "game/forces/battle_preparation.hpp"
#include "game/forces/encyclopaedia.hpp"
#include "game/forces/leaders.hpp"
#include "game/forces/reinforcements.hpp"
#include "game/forces/scenario_editor.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/orders/after_battle.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/help_screens.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/overview_map.hpp"
#include "game/shell/palette_cycling.hpp"
#include "game/shell/phase_menus.hpp"
#include "game/shell/preferences_screen.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/slot_lists.hpp"
#include "game/shell/sound_effects.hpp"
#include "game/shell/text_pager.hpp"
#include "game/shell/waits.hpp"
#include "platform/clock/clock.hpp"
#include "platform/files/files.hpp"
#include "platform/sal/sal.hpp"

namespace {

// One button: the id is what the menu loop's switch acts on, so an id changed in a table here must
// be changed there too.
struct MenuButton {
  std::int16_t id;
  const char* label;
  int x, y;
  const char* help;
};

// The list kinds of the slot lists.
enum ListKind {
  // The first three values must stay equal to the button ids 200, 201 and 202 less 200, because
  // the menu loop derives the list kind by that subtraction.
  kSavedGames = 0,
  kScenarios = 1,
  kUserCampaigns = 2,
  kPbemGames = 3,
  kTournaments = 4
};

// What the menu remembers between redraws. A row is held as its button id, 500 being the first of
// the page and -1 meaning none, so the slot is selectedRow - 500 + firstSlot. The defaults open
// the menu on the scenario list with its first row selected.
struct MenuState {
  int listKind = kScenarios;
  int firstSlot = 0;
  int selectedRow = 500;
  bool campaignMode = false;
  int savedStep = 0;
  std::int32_t textStart = 0;
  std::int32_t nextTextStart = 0;
  bool redraw = true;
};

// The pop-up of the menu's messages: the text centred in a framed box until a key or click.
void ShowMenuMessage(const char* text) {
  ShowPopUp(190, 41, 450, 55, text);
  gLastKey = 0;
}

// Adds the buttons that suit the current mode and list. Normal and campaign mode reuse the same
// screen places, so only one of the two sets may be added to a menu.
void AddButtons(const MenuState& s) {
  const MenuButton normal[] = {
      {201, "SCENARIOS", 190, 348, "Switch to scenarios"},
      {202, "CAMPAIGNS", 322, 348, "Switch to campaigns"},
      {4, "BATTLE", 58, 381, "Build and play a battle"},
      {6, "EDITOR", 454, 381, "Build, Edit and Save Custom Scenarios"},
      {999, "EXIT", 454, 413, "Exit the Game and Return to your Desktop"},
  };
  const MenuButton campaign[] = {
      {801, "GENERATE", 322, 348, "Generate a campaign against the AI"},
      {802, "PBEM CAMPAIGN", 190, 348, "Generate a PBEM campaign against a human opponent"},
      {203, "EDIT CAMPAIGN", 58, 348, "Edit the selected User campaign"},
      {205, "CANCEL", 454, 413, "Cancel Campaign mode and return to main screen"},
  };
  const MenuButton always[] = {
      {100, "PREFERENCES", 190, 381, "Set game preferences"},
      {204, "ENCYCLOPAEDIA", 322, 381, "Go to the Encyclopaedia"},
      {998, "HELP", 454, 348, "Go to the help screen"},
  };
  auto add = [](const MenuButton& b) {
    AddShapeTextButton(&gScreenMenu, b.id, b.x, b.y, CurrentScreenShape(), 0, "%s", b.label);
    SetButtonHelp(b.id, "%s", b.help);
  };
  if (!s.campaignMode) {
    // Three buttons sharing one place; savedStep picks which is shown, and it names the list a
    // click will bring up. Clicking SAVED GAMES moves the step from 0 to 1, so the place then
    // reads PBEM GAMES, then TOURNAMENTS, then SAVED GAMES again. The menu loop keeps the step
    // within 0 to 2.
    static const MenuButton kSwitch[3] = {
        {200, "SAVED GAMES", 58, 348, "Switch to saved games"},
        {8, "PBEM GAMES", 58, 348, "Switch to PBEM games"},
        {9, "TOURNAMENTS", 58, 348, "Switch to tournament scenarios"},
    };
    add(kSwitch[s.savedStep]);
    for (const MenuButton& b : normal) add(b);
    // The two DELETE buttons look alike but carry different ids, which is how the menu loop knows
    // which folder's files to remove.
    if (s.listKind == kSavedGames)
      add({997, "DELETE", 322, 413, "Delete the selected save game file"});
    if (s.listKind == kPbemGames)
      add({995, "DELETE", 322, 413, "Delete the selected PBEM save game file"});
  } else {
    for (const MenuButton& b : campaign) add(b);
  }
  for (const MenuButton& b : always) add(b);
  add({101, "START", 58, 413,
       s.campaignMode ? "Start the selected User Campaign" : "Start selection"});
}

// Runs for every redraw, not just after a battle, so globals reset here do not outlast a click
// that redraws the menu. Anything the menu must remember belongs in MenuState.
void Rebuild(MenuState& s) {
  // No battle state survives into the next choice.
  std::fill(std::begin(gExtraBlock), std::end(gExtraBlock), 0);
  gAllowed = 0;
  gSpent = 0;
  RefreshUnitRangesAndFlags();
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);
  gPbemState = PbemStateRec{};
  gQuitBattle = 0;
  gCamp = 0;
  gCampNum = 0;
  ClearPbemPasswords();
  ClearMap();
  DeleteSideUnits(0);
  DeleteSideUnits(1);
  gUserCampaign = UserCampaignRec{};
  gUsrCampNum = 0;
  gOverviewWindowX = 0;
  gOverviewWindowY = 0;
  FreeRecorderChannel(0);
  FreeRecorderChannel(1);
  StopPaletteCycling();
  ClearButtonHelp();
  gEmail = EmailRec{};
  gScenario.CurrentTurn = 0;
  RequestOverviewRedraw();
  ClearUsedLeaderNames();

  OpenMenu(&gScreenMenu);
  UseScreenShapeFile(kMainMenuSheet);
  DrawBackgroundShape("BIGLCD6.SHP");
  SetMainTextPane(cx + 66, cy + 4, cx + 572, cy + 20);
  gCurPane = kPaneScreen;
  gLeftMargin = 110;
  // Holds for the buttons added below; the menu loop sets it back to 0 once something is chosen.
  gMinButtonWidth = 120;
  InitMenu(&gScreenMenu, 210, 330, 0, "");

  SetFont(gStdFont);
  gTextBackground = -1;
  gTextColours[0][kTextInkEntry] = 58;
  PrintAt(250, 442, "WinVtQor ");
  gTextColours[0][kTextInkEntry] = 14;
  PrintAt(257, 442, "          v10.0-CD");
  SetFont(gFontV1);
  gTextColours[1][kTextInkEntry] = 13;  // the buttons' ink
  AddButtons(s);

  SetFont(gStdFont);
  gTextColours[0][kTextInkEntry] = 13;
  AddSlotListEntries(s.listKind, s.firstSlot);
  // The text of the selected scenario, or of the selected user campaign in campaign mode.
  const bool scenarioText = s.listKind == kScenarios;
  const bool campaignText = s.campaignMode && s.listKind == kUserCampaigns;
  const bool textShown = s.selectedRow >= 500 && (scenarioText || campaignText);
  if (textShown) {
    // Row 503 on the page that starts at slot 25 is slot 28, which for a scenario gives
    // vtscn028.txt.
    const int slot = s.selectedRow - 500 + s.firstSlot;
    char path[64];
    if (scenarioText) {
      std::snprintf(path, sizeof path, "scenarios\\vtscn%03d.txt", slot);
    } else {
      std::snprintf(path, sizeof path, "campaigns/Ucamp%.3d.txt", slot);
    }
    // The pager's return value is kept as the start of the following page, and MORE later copies
    // it to textStart.
    s.nextTextStart = ShowTextFilePage(path, cx + (scenarioText ? 345 : 320), cy + 55, cx + 580,
                                       cy + 335, 0, std::max<std::int32_t>(s.textStart, 0));
  }
  // BEGINNING appears only on the last page of a text with several pages, MORE only while another
  // page follows, so the two never show together. A text that fits on one page has textStart 0 and
  // ends at once, and gets neither.
  if (textShown && s.textStart > 0 && s.nextTextStart == kTextPagerEnd) {
    AddMenuTextAt(700, 420, 330, &gScreenMenu, "BEGINNING");
    SetButtonHelp(700, "Show text from the start");
  }
  if (textShown && s.nextTextStart >= 0 && s.nextTextStart < kTextPagerEnd) {
    AddMenuTextAt(701, 380, 330, &gScreenMenu, "MORE");
    SetButtonHelp(701, "Show more text");
  }
  // The list entries were just added afresh, so the selected row has to be highlighted and marked
  // again.
  if (s.selectedRow >= 500) {
    SetButtonState(&gScreenMenu, s.selectedRow, 2);
    SetButtonMark(&gScreenMenu, s.selectedRow, 1);
    RedrawButton(&gScreenMenu, s.selectedRow);
  }
  gTextColours[0][kTextInkEntry] = 10;
  UpdateScreenWith(kPaneScreen);
  s.redraw = false;
}

void SetTopLinePane() {
  SetMainTextPane(gLayoutRect[kPaneTopLine][0], gLayoutRect[kPaneTopLine][1],
                  gLayoutRect[kPaneTopLine][2], gLayoutRect[kPaneTopLine][3]);
}

// A battle of the menu: music while it runs, the top line as the text pane.
void PlayBattle() {
  SetTopLinePane();
  RunBattleFlow();
}

// EDITOR: the scenario editor with both sides' objects shown, on the top line's text pane.
void RunScenarioEditorFromMenu() {
  // Both flags are raised before the setup runs and lowered after it, so a battle started later
  // from the menu does not inherit them.
  gShowAllObjects = 1;
  gEditorMode = 1;
  SetTopLinePane();
  RunScenarioEditorSetup();
  gEditorMode = 0;
  DrawTiledBackground(0);
  gShowAllObjects = 0;
}

// A campaign battle of a loaded saved or PBEM game goes on in the flow of its campaign kind.
void ResumeCampaignBattle(bool pbem) {
  gComputerSide = 1;
  SetTopLinePane();
  // The player control menu is skipped only for a PBEM campaign loaded from the PBEM list; other
  // campaign games ask who plays before the units are prepared.
  if (!pbem || gCampNum != kCampaignPbem) RunPlayerControlMenu(-1);
  PrepareUnitsForBattle();
  switch (gCampNum) {
    case kCampaignGenerated:
      RunGeneratedCampaign();
      break;
    case kCampaignLong:
      RunLongCampaign();
      break;
    case kCampaignUser:
      // The number comes from the campaign state, not from the menu: the selected slot here is
      // that of the saved game.
      gUsrCampNum = static_cast<std::int16_t>(campaign::UserCampaignNumber());
      RunUserCampaign(gUsrCampNum);
      break;
    case kCampaignPbem:
      RunPbemCampaign();
      break;
    default:
      break;
  }
}

// A saved battle resumes, a campaign battle in its campaign's flow.
void ResumeSavedBattle(int slot, bool pbem) {
  // A nonzero flow state marks a battle that belongs to a campaign. It must go back through that
  // campaign's flow, so the plain battle path below is not used for it.
  if (gScenario.CampaignFlowState != 0) {
    ResumeCampaignBattle(pbem);
    return;
  }
  gCurrentSaveSlot = static_cast<std::int16_t>(slot);
  // The control menu is left for a game that has no password and a nonzero gCompDeploy. A game
  // with any password set goes on without asking.
  if (!IsPbemPasswordSet(0) && gCompDeploy == 0) {
    gComputerSide = 2;
  } else if (IsAnyPbemPasswordSet()) {
    gComputerSide = 2;
  } else {
    RunPlayerControlMenu(-1);
  }
  PrepareUnitsForBattle();
  PlayBattle();
}

// Whether a PBEM game that was checked on opening may start; shows the check's message.
bool PbemGameMayStart(int slot) {
  if (!IsAnyPbemPasswordSet()) return true;
  const std::int32_t code = OpenPbemGame(slot);
  // In basic mode a changed order-of-battle file only brings up a warning, and the game starts
  // whatever code the check returned.
  if (gPBEMMode == kBasicSecurityMode) {
    if (code == kPbemOob1Changed || code == kPbemOob2Changed) {
      std::int32_t cx = 0, cy = 0;
      LayOutCentredPanes(&cx, &cy);
      ShowPopUp(100, 41, 500, 65,
                code == kPbemOob1Changed
                    ? "SECURITY WARNING! - Changes have been detected in Player 1's Obat file.\n "
                      "Press any key to continue\n"
                    : "SECURITY WARNING! - Changes have been detected in Player 2's Obat file.\n "
                      "Press any key to continue\n");
      gLastKey = 0;
    }
    return true;
  }
  if (code == kPbemOk) return true;
  const char* text = PbemOpenCodeText(code);
  ShowMenuMessage(text[0] != 0 ? text : "Security - Cause unknown\n");
  // In the other modes a failed check shows its message, and then only these two codes still let
  // the game start; any other code sends the player back to the menu.
  return code == kPbemCountersDisagree || code == kPbemOpponentReloaded;
}

// START: the selected saved game, scenario, PBEM game or tournament scenario.
void StartSelection(const MenuState& s) {
  // With no row selected nothing is loaded. Otherwise the slot is worked out once, and the list
  // kind decides which loader and which flow it goes to; a load that fails falls through to the
  // menu again.
  if (s.selectedRow < 500) return;
  const int slot = s.selectedRow - 500 + s.firstSlot;
  gMusicWanted = 1;
  switch (s.listKind) {
    case kSavedGames:
      if (LoadSavedGame(slot, false)) ResumeSavedBattle(slot, false);
      break;
    case kScenarios:
      if (LoadScenario(slot)) {
        RunPlayerControlMenu(-11);
        // Set only around the battle and lowered afterwards, so it does not carry over to the next
        // choice.
        gScenario.ScenarioBattle = 1;
        PrepareUnitsForBattle();
        SetUpReinforcements();
        PlayBattle();
        gScenario.ScenarioBattle = 0;
      }
      break;
    case kUserCampaigns:
      campaign::SetStarted(0);
      gScenario.BattleFlowState = kFlowNewBattle;
      RunUserCampaign(slot);
      gCamp = 0;
      break;
    case kPbemGames:
      if (LoadSavedGame(slot, true)) {
        gCurrentSaveSlot = static_cast<std::int16_t>(slot);
        if (PbemGameMayStart(slot)) ResumeSavedBattle(slot, true);
      }
      break;
    case kTournaments:
      if (LoadTournamentScenario(slot)) {
        gScenario.ScenarioBattle = 1;
        // A tournament game is set up as a PBEM game between two people: neither side is the
        // computer, the control choice is marked as already made, and the flow starts at the first
        // PBEM save.
        gSideIsComputer[0] = gSideIsComputer[1] = 0;
        gPbemState.StartFlag = 1;
        gScenario.BattleFlowState = kFlowPbemFirstSave;
        gEmail.ComputerSide = 2;
        gEmail.Player1Computer = 0;
        gEmail.Player2Computer = 0;
        gEmail.PlayerControlSet = 1;
        gComputerSide = 2;
        gScenario.SecurityWord[0] = kTournamentMark;
        gScenario.SecurityWord[1] = kTournamentMark;
        CountUnits(0);
        CountUnits(1);
        PrepareUnitsForBattle();
        SetUpReinforcements();
        // The password menu comes back until side 0 has a password. The second test ends the loop
        // when the system layer goes down, since no password could then be entered.
        do {
          RunSecurityMenu(0);
        } while (!IsPbemPasswordSet(0) && sal::SalIsUp());
        gCurrentSaveSlot = static_cast<std::int16_t>(slot);
        UpdatePbemCounters(slot, 0, 0, 0, -1);
        RunSaveGameList(true);
        PlayBattle();
        gScenario.ScenarioBattle = 0;
      }
      break;
    default:
      break;
  }
  gMusicWanted = 0;
  DrawTiledBackground(0);
}

}  // namespace

// The seed changes once a second, so two calls within the same second start the same random
// sequence.
void SeedRandomFromTime() {
  SeedRandom(static_cast<std::uint32_t>(std::time(nullptr)));
}

// Draws one frame of the closing screen from scratch and holds it for half a second. The dots
// value must not be negative, as it is cast to an unsigned length for the string.
void ShowClosingDownStep(int quote, int dots) {
  gCurPane = kPaneMap;
  sal::SalPumpStep();
  sal::SalIdle(5);
  DrawTiledBackground(0);
  SetFont(gFontV7);
  gTextColours[0][kTextInkEntry] = 13;
  char path[64];
  std::snprintf(path, sizeof path, "game data/text/endquote%d.txt", quote);
  ShowTextFilePage(path, 20, 20, gScreenWidth - 120, 400, 0, 0);
  SetFont(gFontV8);
  gTextColours[0][kTextInkEntry] = 11;
  std::string line = "Closing Down " + std::string(static_cast<std::size_t>(dots), '.');
  // The map pane is anchored to the screen's corners, so the line stays on screen at any size.
  gCurPane = kPaneMap;
  PrintAt(20, gScreenHeight - 100, "%s", line.c_str());
  gTextColours[0][kTextInkEntry] = 10;
  PresentScreen();
  WaitMilliseconds(500);
}

void ShowClosingDown() {
  SeedRandomFromTime();
  // Drawn once before the loop, so all five frames show the same quote. The frames and the last
  // pause add up to at least 4.5 seconds.
  const int quote = RandomFromOne(100);
  for (int dots = 0; dots <= 4; ++dots) ShowClosingDownStep(quote, dots);
  WaitMilliseconds(2000);
}

// Removes a slot's comment and data files after a Y/N question. Kind 1 means the saved games
// folder; any other value means the PBEM folder. Slots below 1 are ignored without asking.
void DeleteSaveSlotFiles(int slot, int kind) {
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);
  if (slot < 1) return;
  const bool shown =
      ShowPopUp(190, 41, 450, 55,
                kind == 1 ? "Delete this save game file? Y/N" : "Delete this PBEM game file? Y/N");
  if (!shown) return;
  // The pop-up leaves its answer in gLastKey, which is cleared so that the menu does not read the
  // same key again. Anything but Y, in either case, keeps the files.
  const int key = std::tolower(gLastKey);
  gLastKey = 0;
  if (key != 'y') return;
  char cmt[64], dat[64];
  if (kind == 1) {
    std::snprintf(cmt, sizeof cmt, "Saved Games/VtSv%03d.cmt", slot);
    std::snprintf(dat, sizeof dat, "Saved Games/VtSv%03d.dat", slot);
  } else {
    std::snprintf(cmt, sizeof cmt, "PBEM Games/VtEml%03d.cmt", slot);
    std::snprintf(dat, sizeof dat, "PBEM Games/VtEml%03d.dat", slot);
  }
  // With an error code passed in, remove does not throw when a file is absent or locked, so a slot
  // with only one of its files is still cleared.
  std::error_code ec;
  std::filesystem::remove(files::Resolve(cmt), ec);
  std::filesystem::remove(files::Resolve(dat), ec);
}

// The menu loop: pump, redraw if marked, poll, act, then update the selection. Choices that open
// another screen run inside the switch and come back into this same loop.
void RunMainMenu() {
  MenuState s;
  SetPaletteFromTable();
  StampCounterStoreDate();
  DrawTiledBackground(0);
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);
  RollMechanisation();

  bool firstPass = true;  // the first frame is drawn before the menu's first wait for input
  for (;;) {
    sal::SalPumpStep();
    if (!firstPass) sal::SalIdle(5);
    firstPass = false;
    if (s.redraw) Rebuild(s);
    const int id = PollMenuInput(1);
    UpdateHoverHelp(0, 0);
    if (id != -1) {
      SetFont(gStdFont);
      gMinButtonWidth = 0;  // the menu's own; the screens it opens size their buttons themselves
    }
    // Tested ahead of the switch, so neither EXIT nor a closed window starts anything more.
    if (id == 999 || !sal::SalIsUp()) break;
    switch (id) {
      case 200:
      case 201:
      case 202:
        // Button 200 gives list kind 0, 201 gives 1 and 202 gives 2, matching ListKind.
        s.listKind = id - 200;
        s.firstSlot = 0;
        s.textStart = 0;
        s.campaignMode = id == 202;
        // Only the saved games button moves the shared place on to its next label; switching to
        // scenarios or campaigns returns it to SAVED GAMES.
        s.savedStep = id == 200 ? (s.savedStep + 1) % 3 : 0;
        break;
      case 8:
        s.listKind = kPbemGames;
        s.firstSlot = 0;
        s.campaignMode = false;
        s.savedStep = (s.savedStep + 1) % 3;
        break;
      case 9:
        s.listKind = kTournaments;
        s.firstSlot = 0;
        s.campaignMode = false;
        s.savedStep = (s.savedStep + 1) % 3;
        break;
      case 600:
        // The list moves 25 slots at a time and stops at 0 going back.
        s.firstSlot = std::max(0, s.firstSlot - 25);
        break;
      case 601:
        s.firstSlot += 25;
        break;
      case 700:
        s.textStart = 0;
        break;
      case 701:
        s.textStart = s.nextTextStart;
        break;
      case 100:
        RunPreferencesScreen(true, true);
        DrawTiledBackground(0);
        break;
      case 998:
        ShowHelp(0);
        DrawTiledBackground(0);
        break;
      case 4:
        RollMechanisation();
        gMusicWanted = 1;
        gPbemState = PbemStateRec{};
        gScenario.BattleFlowState = kFlowNewBattle;
        PlayBattle();
        DrawTiledBackground(0);
        gMusicWanted = 0;
        break;
      case 6:
        RunScenarioEditorFromMenu();
        break;
      case 204:
        RunEncyclopaedia();
        // Loads the order of battle of side 0's nation again once the encyclopaedia closes.
        LoadOobFile(gScenario.SideNation[0]);
        DrawTiledBackground(0);
        break;
      case 101:
        StartSelection(s);
        break;
      case 203:
        // The editor is given slot 0 when no row is selected.
        RunUserCampaignEditor(s.selectedRow >= 500 ? s.selectedRow - 500 + s.firstSlot : 0);
        DrawTiledBackground(0);
        break;
      case 801:
      case 802:
        gMusicWanted = 1;
        StartCampaign(id == 801 ? kCampaignGenerated : kCampaignPbem);
        if (id == 801) {
          RunGeneratedCampaign();
        } else {
          RunPbemCampaign();
        }
        DrawTiledBackground(0);
        StopMusic();
        gMusicWanted = 0;
        break;
      case 205:
        s.campaignMode = false;
        s.listKind = kScenarios;
        s.firstSlot = 0;
        s.textStart = 0;
        break;
      case 997:
      case 995:
        if (s.selectedRow >= 500)
          DeleteSaveSlotFiles(s.selectedRow - 500 + s.firstSlot, id == 997 ? 1 : 2);
        DrawTiledBackground(0);
        break;
      default:
        break;
    }
    // The list selection.
    if (s.selectedRow >= 500 && id != -1 && id < 700) {
      SetButtonState(&gScreenMenu, s.selectedRow, 0);
      SetButtonMark(&gScreenMenu, s.selectedRow, 0);
      RedrawButton(&gScreenMenu, s.selectedRow);
      s.selectedRow = -1;
    }
    if (id >= 500 && id <= 549) {
      s.selectedRow = id;
      s.textStart = 0;
      SetButtonState(&gScreenMenu, id, 2);
      RedrawButton(&gScreenMenu, id);
      // Only these two lists can show a text beside them, which has to change with the row. In the
      // other lists repainting the row's button is enough.
      if (s.listKind == kScenarios || s.listKind == kUserCampaigns) s.redraw = true;
    } else if (id != -1) {
      // Any other button redraws the whole menu, which also resets what a finished battle left in
      // the globals.
      s.redraw = true;
    }
    PresentScreen();
  }
  CloseMenu(&gScreenMenu);
  ShowClosingDown();
  StopAllSounds();
}
