// The user campaign editor: the campaign's name, nation, victory levels and core type, and its
// node page, on which scenarios are linked to nodes and each node's branches by battle result,
// points and air strikes are set. Every answer goes straight into gUserCampaign; SAVE writes it.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "game/campaign/campaign_setup.hpp"
#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/nation_flags.hpp"
#include "game/data/nation_service.hpp"
#include "game/data/save_container.hpp"
#include "game/data/text_colour_schemes.hpp"
#include "game/data/user_campaign.hpp"
#include "game/forces/nationality_picker.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/prompts.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/slot_lists.hpp"
#include "game/shell/startup.hpp"
#include "platform/clock/clock.hpp"
#include "platform/gfx8/buffers.hpp"
#include "platform/sal/sal.hpp"

namespace {

constexpr int kNationId = 2;
constexpr int kNameId = 3;
constexpr int kSaveId = 10;
constexpr int kCancelChoiceId = 49;
constexpr int kEndCampaignId = 50;
constexpr int kNextPageId = 51;
constexpr int kPreviousPageId = 52;
constexpr int kClearSelectionId = 53;
constexpr int kFirstLevelId = 60;  // 60..63 the victory levels
constexpr int kDivisorId = 64;
constexpr int kCoreTypeId = 65;
// The ids from here on that carry a row are a multiple of 100 plus the row. Dispatch splits them
// again with id % 100, so a new column needs its own free hundred and kRows must stay below 100.
constexpr int kLinkId = 200;  // + row
constexpr int kListRowId = 500;
constexpr int kListPreviousId = 600;
constexpr int kListNextId = 601;
constexpr int kSelectId = 1000;  // + row
constexpr int kBuildId = 1100;
constexpr int kSupportId = 1200;
constexpr int kAirStrikesId = 1300;

constexpr int kRows = 25;
// The highest first node of a page. With 25 rows it shows nodes 974 to 998.
constexpr int kLastPage = 974;
// The highest first slot of the scenario list, whose 25 rows then cover slots 975 to 999.
constexpr int kLastListPage = 975;
// A branch to this number ends the campaign instead of leading to a node. It is also the highest
// value a branch may hold.
constexpr int kEndOfCampaign = 1000;
constexpr int kCancelled = -9999;  // what a prompt gives after ESC
constexpr int kOkColour = 12;
constexpr int kErrorColour = 15;

// The five result columns: the first button id of each, its x and its prompt.
struct ResultColumn {
  int id;
  int x;
  const char* prompt;
  const char* help;
};
// The order matters: a column's index here is the result index into NodeNext, running from
// decisive loss at 0 to decisive victory at 4.
constexpr ResultColumn kResultColumns[5] = {
    {300, 315, "Node to branch to if decisively beaten : ",
     "Change the scenario link for decisive loss result"},
    {400, 345, "Node to branch to on a marginal loss : ",
     "Change the scenario link for marginal loss result"},
    {700, 375, "Node to branch to if a draw : ", "Change the scenario link for a draw result"},
    {800, 405, "Node to branch to if a marginal victory : ",
     "Change the scenario link for a marginal victory result"},
    {900, 435, "Node to branch to if a decisive victory: ",
     "Change the scenario link for a decisive victory result"}};

struct LevelRow {
  const char* label;
  int y;
  const char* help;
};
// The row number is added to kFirstLevelId to form the button id. Rows 0 to 3 edit VictoryLevel,
// and row 4 gets id 64, which is kDivisorId, and edits BonusDivisor. Reordering the rows would
// attach labels to the wrong values.
constexpr LevelRow kLevelRows[5] = {
    {"ML Level", 390, "Change the score to achieve a MARGINAL LOSS for the campaign"},
    {"== Level", 400, "Change the score to achieve a DRAW for the campaign"},
    {"MV Level", 410, "Change the score to achieve a MARGINAL VICTORY for the campaign"},
    {"DV Level", 420, "Change the score to achieve a DECISIVE VICTORY for the campaign"},
    {"BPR Div", 435, "Change the VP allocated for remaining buy points (0=ignore)"}};

// The state of one editor session, apart from the campaign data itself. While choosing is 0 or
// more the scenario list replaces the settings and the node page, and clicks go to DispatchList.
struct Editor {
  int campaign = 0;
  int page = 0;        // the first node shown
  int selection = -1;  // the node number a result click links to; 1000 ends the campaign
  int choosing = -1;   // the node whose scenario is being chosen
  int list_first = 0;  // the first scenario slot of the list
  // Starts true so that the first pass of the loop draws the screen and creates its buttons before
  // any input is polled.
  bool redraw = true;
  bool leave = false;
  std::string message;
  int message_colour = kOkColour;
};

UserCampaignRec& Campaign() {
  return gUserCampaign;
}

void Ink(int colour) {
  gTextColours[0][kTextInkEntry] = static_cast<std::uint8_t>(colour);
}

// Only stores the message. It appears at the next Redraw and is shown again at each later one
// until another message replaces it or it is cleared.
void Say(Editor& e, int colour, const std::string& text) {
  e.message = text;
  e.message_colour = colour;
}

// Makes the top line the current pane, cleared, with the ink.
void StartTopLine(int colour) {
  gCurPane = kPaneTopLine;
  // Without a top line pane the fill is skipped, but the pane number and the ink are still set.
  if (gPane[kPaneTopLine] != nullptr) gfx8::Fill(gPane[kPaneTopLine], 0);
  Ink(colour);
}

// The message of the last action on the top line.
void ShowMessage(const Editor& e) {
  if (e.message.empty()) return;
  StartTopLine(e.message_colour);
  PrintAt(3, 3, "%s", e.message.c_str());
  UpdateScreenWith(kPaneTopLine);
  // Later drawing expects the main screen to be the current pane, so it is put back after the top
  // line has been used.
  gCurPane = kPaneScreen;
}

// A number prompt on the top line; false after ESC, which changes nothing.
bool AskNumber(const char* prompt, int* value) {
  // The answer is copied out only when it is not the ESC value, so the caller's variable keeps its
  // old content after a cancel.
  Ink(kOkColour);
  const int answer = PromptNumber(kPaneTopLine, prompt);
  gCurPane = kPaneScreen;
  if (answer == kCancelled) return false;
  *value = answer;
  return true;
}

// Text buttons are plain text in a colour scheme: the rows and values in one, the commands in
// another.
void UseRowStyle() {
  gButtonStyle = {true, 0, 0, 0, 0, 0, UseTextColourScheme8};
}
void UseCommandStyle() {
  gButtonStyle = {true, 0, 0, 0, 0, 0, UseTextColourScheme2};
}

// Adds the button and registers its hover help under the same id, so the two cannot drift apart.
void TextButton(int id, int x, int y, const char* help, const char* format, const char* text) {
  AddMenuTextAt(id, x, y, &gScreenMenu, format, text);
  SetButtonHelp(static_cast<std::int16_t>(id), "%s", help);
}

template <typename... Args>
void NumberButton(int id, int x, int y, const char* help, const char* format, Args... args) {
  // The text is formatted here first because TextButton takes a single string. Anything beyond 39
  // characters is cut off.
  char text[40];
  std::snprintf(text, sizeof text, format, args...);
  TextButton(id, x, y, help, "%s", text);
}

// Draws the campaign-wide settings. The font and the button style are global and apply to whatever
// is added next, so each switch must come before the buttons it is meant for.
void DrawSettings() {
  UserCampaignRec& c = Campaign();
  SetFont(gFontV1);
  UseCommandStyle();
  TextButton(kNameId, 55, 55, "Name the campaign", "%s",
             c.Name[0] != 0 ? c.Name : "A Campaign With No Name");
  TextButton(kSaveId, 510, 380, "Save the campaign data", "%s", "SAVE");
  TextButton(kEscapeButtonId, 510, 410, "Exit the campaign editor", "%s", "EXIT");
  SetFont(gStdFont);
  Ink(242);
  PrintAt(335, 380, "Victory Conditions:");
  PrintAt(220, 380, "Campaign Type:");
  Ink(11);
  UseRowStyle();
  for (int row = 0; row < 5; ++row) {
    const LevelRow& r = kLevelRows[row];
    PrintAt(340, r.y, "%s", r.label);
    // The fifth row shows the divisor. Reading VictoryLevel for it would go past the four levels.
    const int value = row < 4 ? c.VictoryLevel[row] : c.BonusDivisor;
    NumberButton(kFirstLevelId + row, 390, r.y, r.help, "%.4d", value);
  }
  UseCommandStyle();
  // A core type of 1 is fixed and any other value reads as open, which is the same test Dispatch
  // uses to toggle it.
  TextButton(kCoreTypeId, 225, 400, "Change the Campaign to a 'Fixed Core' or 'Open Core' Campaign",
             "%s", c.CoreType == 1 ? "FIXED Core" : "OPEN Core");
}

// The draw column's heading stands at x 370 on the headings' line while it ends short of the
// marginal victory heading's letters; a wider face lifts it one line and centres it over the
// column's numbers (at x 375), clear of the headings on either side.
void PrintDrawHeading() {
  constexpr const char* kHeading = "<-==+>";
  const int width = MeasureText(kHeading);
  // The marginal victory heading begins with a space, so its letters start one space width to the
  // right of x 405.
  const int next_letters = 405 + MeasureText(" ");
  // Keeps a gap of 2 pixels. If a space measures 4, the letters start at 409, so a heading up to
  // 37 wide stays on the line and one of 38 is lifted.
  if (370 + width + 2 <= next_letters) {
    PrintAt(370, 73, "%s", kHeading);
    return;
  }
  // With "0000" measuring 24 the centre is 387, and a heading 40 wide then starts at x 367.
  const int centre = 375 + MeasureText("0000") / 2;
  PrintAt(centre - width / 2, 73 - FontLineHeightOf(gCurFont) - 1, "%s", kHeading);
}

void DrawNodePage(const Editor& e) {
  UserCampaignRec& c = Campaign();
  SetFont(gStdFont);
  Ink(11);
  PrintAt(178, 35, "Linked Scenario Array for Campaign #%.4d", e.campaign);
  PrintAt(55, 73, "Node                Scenario Name");
  PrintAt(315, 73, " DL");
  PrintAt(345, 73, " ML");
  PrintDrawHeading();
  PrintAt(405, 73, " MV");
  PrintAt(435, 73, " DV");
  PrintAt(475, 73, "Build");
  PrintAt(515, 73, "Support");
  PrintAt(555, 73, "Flights");
  UseRowStyle();
  for (int row = 0; row < kRows; ++row) {
    const int node = e.page + row;
    // Stops at the end of the node arrays, so a page that reaches past the last node is simply
    // shorter.
    if (node >= kUserCampaignNodes) break;
    const int y = 90 + 10 * row;
    NumberButton(kSelectId + row, 55, y,
                 "Select this number, then click on a scenario link to change it", "%.3d", node);
    char name[48];
    // The placeholder depends on the stored name, not on NodeLinked. A node linked to a scenario
    // with an empty comment therefore also shows it.
    if (c.NodeScenarioName[node][0] != 0) {
      std::snprintf(name, sizeof name, "%.31s", c.NodeScenarioName[node]);
    } else {
      std::snprintf(name, sizeof name, "%s", "-------------- No Scenario --------------");
    }
    TextButton(kLinkId + row, 80, y,
               "Link a scenario to this spot in the campaign. Press again to delete link.", "%s",
               name);
    for (int result = 0; result < 5; ++result) {
      // The same index picks the column's layout and the node's branch, which ties the table's
      // order to the record.
      const ResultColumn& col = kResultColumns[result];
      NumberButton(col.id + row, col.x, y, col.help, "%.4d", c.NodeNext[node][result]);
    }
    NumberButton(kBuildId + row, 475, y, "Select this to change buy points for this scenario node",
                 "%.5d", c.NodeBuildPoints[node]);
    NumberButton(kSupportId + row, 515, y,
                 "Select this to change battle support points for this scenario node", "%.5d",
                 c.NodeSupportPoints[node]);
    NumberButton(kAirStrikesId + row, 560, y,
                 "Select this to change the air strike number for this scenario node", "%.2d",
                 c.NodeAirStrikes[node]);
  }
  UseCommandStyle();
  TextButton(kEndCampaignId, 45, 360,
             "Select this number, then click on a scenario link to end the campaign at that point",
             "%s", "1000 -> End Campaign");
  TextButton(kNextPageId, 255, 360, "-> To next page of scenario nodes", "%s", "NEXT");
  if (e.page > 0) {
    TextButton(kPreviousPageId, 285, 360, "<- To previous page of scenario nodes", "%s",
               "PREVIOUS");
  }
  // Node 0 is a valid selection, so the test is for 0 or more and -1 stands for none. The button
  // shows the selected number and drops it when clicked.
  if (e.selection >= 0) {
    NumberButton(kClearSelectionId, 45, 370, "Clear selection ", "Clear Selection (%d)",
                 e.selection);
  }
}

// Rebuilds the whole screen from the record and the editor state. Menu and help are emptied first
// and filled again, so buttons from the previous page or mode do not linger.
void Redraw(Editor& e, std::int32_t cx, std::int32_t cy) {
  UserCampaignRec& c = Campaign();
  OpenMenu(&gScreenMenu);
  gCurPane = kPaneScreen;
  DrawBackgroundShape("BIGLCD7.SHP");
  UseScreenShapeFile("battle.shp");
  const ShapeHandle sheet = CurrentScreenShape();
  gTextBackground = -1;
  ClearButtonHelp();
  SetMainTextPane(cx + 66, cy + 4, cx + 572, cy + 20);
  gCurPane = kPaneScreen;
  InitMenu(&gScreenMenu, 10, 330, -1, "");
  Ink(11);
  // The flag is added in both modes, which is why Dispatch and DispatchList each handle kNationId.
  AddShapeButton(&gScreenMenu, kNationId, 560, 40, sheet, GetNationFlagIcon(c.Nation, 1), 0);
  SetButtonHelp(kNationId, "Pick a nation for this campaign, currently %s",
                NationShortName(c.Nation));
  // The drawing below changes the global button style. It is saved here and put back afterwards so
  // that prompts and other screens do not inherit it.
  const ButtonStyleOverride style = gButtonStyle;
  if (e.choosing < 0) {
    DrawSettings();
    DrawNodePage(e);
  } else {
    SetFont(gStdFont);
    AddSlotListEntries(kListScenarios, e.list_first);
    UseCommandStyle();
    TextButton(kCancelChoiceId, 50, 400, "<- To previous page of scenario nodes", "%s",
               "CANCEL scenario selection");
  }
  gButtonStyle = style;
  // The count is derived afresh from the flags at each redraw. Linking and clearing both request a
  // redraw, which happens before the next click is read, so SAVE writes a count that matches the
  // nodes.
  int linked = 0;
  for (int node = 0; node < kUserCampaignNodes; ++node) linked += c.NodeLinked[node] != 0 ? 1 : 0;
  c.LinkedNodeCount = static_cast<std::int16_t>(linked);
  SetDefaultTextColours();
  UpdateScreenWith(kPaneScreen);
  // The message comes after the main screen has been updated, since it is drawn and updated as a
  // pane of its own.
  ShowMessage(e);
  e.redraw = false;
}

// Loads the scenario of the slot, saves it as the node's battle file and links it to the node.
void LinkScenario(Editor& e, int node, int slot) {
  UserCampaignRec& c = Campaign();
  if (!LoadGameFile(2, static_cast<std::int16_t>(slot), 0, nullptr)) {
    Say(e, kErrorColour, "Error: Unable to load this scenario file");
    return;
  }
  ReadScenarioComment(slot);
  // Must be set before the save so that the battle file carries the number of the campaign it
  // belongs to.
  gScenario.CampaignWord464 = static_cast<std::int16_t>(e.campaign);
  if (!SaveGameFile(4, static_cast<std::int16_t>(e.campaign), static_cast<std::int16_t>(node),
                    nullptr)) {
    // No battle file: the node stays as it was.
    Say(e, kErrorColour, "Error: Unable to save this campaign link");
    return;
  }
  // Side 1 is the enemy. These fields repeat facts from the battle file in the campaign record, so
  // they reflect the scenario as it was when linked.
  c.NodeEnemyNation[node] = gScenario.SideNation[1];
  c.NodeLength[node] = gScenario.BattleLength;
  c.NodeMission[node][0] = gScenario.SideMission[0];
  c.NodeMission[node][1] = gScenario.SideMission[1];
  c.NodeWideRiver[node] = gWideRiver;
  c.NodeBeach[node] = gBeach;
  c.NodeVisibility[node] = gScenario.Visibility;
  c.NodeMonth[node] = gScenario.BattleMonth;
  c.NodeYear[node] = gScenario.BattleYear;
  // The record is written to disk as raw bytes. Clearing the field first keeps the tail of a
  // longer, earlier name out of the file.
  std::memset(c.NodeScenarioName[node], 0, sizeof c.NodeScenarioName[node]);
  std::snprintf(c.NodeScenarioName[node], sizeof c.NodeScenarioName[node], "%.31s",
                gScenarioComment);
  c.NodeDeployLine[node][0] = gScenario.DeployLineX[0];
  c.NodeDeployLine[node][1] = gScenario.DeployLineX[1];
  c.NodeLinked[node] = 1;
  char text[64];
  // Campaign 7 and node 12 give C007s012.dat.
  std::snprintf(text, sizeof text, "Scenario saved as : C%.3ds%.3d.dat", e.campaign, node);
  Say(e, kOkColour, text);
}

// The link button of a node: a linked node asks whether to clear or replace its scenario.
void PressLink(Editor& e, int node) {
  UserCampaignRec& c = Campaign();
  if (c.NodeLinked[node] == 0) {
    e.choosing = node;
    return;
  }
  StartTopLine(kOkColour);
  PrintAt(3, 3, "Clear or Replace this scenario? (C/R) ");
  UpdateScreenWith(kPaneTopLine);
  WaitForKeyOrClick();
  gCurPane = kPaneScreen;
  const int key = std::tolower(gLastKey);
  // The key is used up here so that the answer is not taken for fresh input later.
  gLastKey = 0;
  if (key == 'c') {
    // Clearing removes the name, the link and all five branches, but keeps the node's buy points,
    // support points and air strikes.
    std::memset(c.NodeScenarioName[node], 0, sizeof c.NodeScenarioName[node]);
    c.NodeLinked[node] = 0;
    for (int result = 0; result < 5; ++result) c.NodeNext[node][result] = 0;
  } else if (key == 'r') {
    // The old link stays until LinkScenario has loaded and saved the new scenario, so cancelling
    // the list keeps it.
    e.choosing = node;
  }
}

// Edits a copy of the name, so a cancelled prompt leaves the campaign's own name untouched. The
// copy back is limited to 31 characters, and the field is cleared first because it is saved as raw
// bytes.
void EditName() {
  UserCampaignRec& c = Campaign();
  char buffer[128] = {};
  std::snprintf(buffer, sizeof buffer, "%.31s", c.Name);
  StartTopLine(kOkColour);
  const bool typed = PromptTextLine(kPaneTopLine, buffer, "Input Campaign Name  : ", 1, 31, 3, 3);
  gCurPane = kPaneScreen;
  if (!typed) return;
  std::memset(c.Name, 0, sizeof c.Name);
  std::snprintf(c.Name, sizeof c.Name, "%.31s", buffer);
}

void Save(Editor& e) {
  if (WriteUserCampaign(static_cast<std::int16_t>(e.campaign))) {
    char text[48];
    std::snprintf(text, sizeof text, "Campaign saved in slot %d", e.campaign);
    Say(e, kOkColour, text);
  } else {
    // A failure waits in a pop-up instead of using the top line. The stored message is cleared so
    // that an earlier success text does not reappear at the next redraw.
    ShowPopUp(190, 41, 450, 55, "FAILED TO SAVE! (press a key to continue)");
    e.message.clear();
  }
}

// The clicks of the scenario list while a node's scenario is being chosen.
void DispatchList(Editor& e, int id) {
  if (id == kCancelChoiceId) {
    e.choosing = -1;
  } else if (id == kListPreviousId) {
    e.list_first = std::max(e.list_first - kRows, 0);
  } else if (id == kListNextId) {
    e.list_first = std::min(e.list_first + kRows, kLastListPage);
  } else if (id >= kListRowId && id < kListRowId + kRows) {
    // The slot is the list's first slot plus the clicked row: with list_first 50, id 507 gives
    // slot 57.
    LinkScenario(e, e.choosing, e.list_first + id - kListRowId);
    // Returns to the node page whether or not the link succeeded; the stored message tells which.
    e.choosing = -1;
  } else if (id == kNationId) {
    // The campaign's nation is put into side 0 before the picker is opened for that side, and the
    // picker's result goes back into the campaign.
    gScenario.SideNation[0] = Campaign().Nation;
    Campaign().Nation = static_cast<std::uint8_t>(PickPlayerNationality(0));
  } else {
    return;
  }
  e.redraw = true;
}

// Applies one click to the record or the editor state, then asks for a redraw. Cancelled number
// prompts and ids that match nothing return early. The single buttons are tested before the row
// buttons because ids such as 50 or 60 would otherwise fail the row check.
void Dispatch(Editor& e, int id) {
  UserCampaignRec& c = Campaign();
  if (e.choosing >= 0) {
    DispatchList(e, id);
    return;
  }
  // Id 812 splits into row 12 and base 800; on the page starting at node 25 that is node 37. For
  // single buttons these two values have no meaning and are not used.
  const int row = id % 100;
  const int node = e.page + row;
  int value = 0;
  if (id == kNationId) {
    gScenario.SideNation[0] = c.Nation;
    c.Nation = static_cast<std::uint8_t>(PickPlayerNationality(0));
  } else if (id == kNameId) {
    EditName();
  } else if (id == kSaveId) {
    Save(e);
  } else if (id == kEscapeButtonId) {
    e.leave = true;
    return;
  } else if (id >= kFirstLevelId && id < kFirstLevelId + 4) {
    if (!AskNumber("Enter new victory score : ", &value)) return;
    c.VictoryLevel[id - kFirstLevelId] =
        std::min<std::uint16_t>(static_cast<std::uint16_t>(value), 9000);
  } else if (id == kDivisorId) {
    if (!AskNumber("Enter new divisor (1000-> 1 VP added per 1000 buy points left) : ", &value)) {
      return;
    }
    c.BonusDivisor = std::min<std::uint16_t>(static_cast<std::uint16_t>(value), 9999);
  } else if (id == kCoreTypeId) {
    c.CoreType = c.CoreType == 1 ? 0 : 1;
  } else if (id == kEndCampaignId) {
    e.selection = kEndOfCampaign;
  } else if (id == kClearSelectionId) {
    e.selection = -1;
  } else if (id == kNextPageId) {
    // The step is capped: from page 950 it would reach 975, so the last page starts at 974
    // instead.
    e.page = std::min(e.page + kRows, kLastPage);
  } else if (id == kPreviousPageId) {
    e.page = std::max(e.page - kRows, 0);
  } else if (row >= kRows || node >= kUserCampaignNodes) {
    return;  // no button, or a row past the last node
  } else if (id - row == kSelectId) {
    // The selection survives the clicks that use it, so one target can be linked to several
    // results or nodes, even on other pages.
    e.selection = node;
  } else if (id - row == kLinkId) {
    PressLink(e, node);
  } else if (id - row == kBuildId) {
    if (!AskNumber("Amount of buy points (0-> game default) : ", &value)) return;
    c.NodeBuildPoints[node] = value;
  } else if (id - row == kSupportId) {
    if (!AskNumber("Amount of support troop buy points (0-> game default) : ", &value)) return;
    c.NodeSupportPoints[node] = value;
  } else if (id - row == kAirStrikesId) {
    if (!AskNumber("Amount of air strikes (-1[=use preferences value] or 0[=none] to 50) : ",
                   &value)) {
      return;
    }
    // The value is limited while still an int, so a large answer cannot wrap when it is narrowed:
    // 70000 is stored as 50.
    c.NodeAirStrikes[node] = static_cast<std::int16_t>(std::clamp(value, -1, 50));
  } else {
    const ResultColumn* column = nullptr;
    for (const ResultColumn& col : kResultColumns) {
      if (id - row == col.id) column = &col;
    }
    // An idle pass ends here: for id -1 the row is also -1, the base comes out as 0, and no column
    // has that base.
    if (column == nullptr) return;
    // The column's position in the table is the result index, so base 800 gives 3, the marginal
    // victory.
    const int result = static_cast<int>(column - kResultColumns);
    // A selected node, or 1000 for the end of the campaign, is used at once. The prompt appears
    // only when nothing is selected.
    if (e.selection >= 0) {
      value = e.selection;
    } else if (!AskNumber(column->prompt, &value)) {
      return;
    }
    c.NodeNext[node][result] = std::min<std::uint16_t>(static_cast<std::uint16_t>(value),
                                                       static_cast<std::uint16_t>(kEndOfCampaign));
  }
  e.redraw = true;
}

}  // namespace

// Runs the editor until EXIT or until the window closes. Neither saves; changes since the last
// SAVE exist only in gUserCampaign, which the next call clears.
void RunUserCampaignEditor(int campaign) {
  Editor e;
  // This is the same range that WriteUserCampaign accepts.
  e.campaign = std::clamp(campaign, 0, 1000);
  UserCampaignRec& c = Campaign();
  // Cleared before the read so that nothing of a previously edited campaign remains if the file
  // supplies no data.
  std::memset(&c, 0, sizeof c);
  if (ReadUserCampaign(e.campaign) == UserCampaignRead::kRefused) {
    Say(e, kErrorColour, "Error: Unable to read this campaign file");
  }
  gScenario.BattleYear = 44;
  gScenario.BattleMonth = 6;
  ReadGameSettings();
  // An empty name marks a new campaign. It takes over the scenario's nation for side 0 and gets
  // starting points for its first node.
  if (c.Name[0] == 0) {
    c.Nation = gScenario.SideNation[0];
    c.NodeBuildPoints[0] = 1000;
    c.NodeSupportPoints[0] = 100;
  }
  // Comes after the defaults because a new campaign has just taken its nation from this very
  // field.
  gScenario.SideNation[0] = c.Nation;
  gScenario.CampaignByte475 = 0;
  gCampNum = 3;
  gScenario.CampaignWord464 = static_cast<std::int16_t>(e.campaign);
  gUsrCampNum = static_cast<std::int16_t>(e.campaign);

  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);
  ClearMenuList();
  ClearMouseClicks();
  // The columns stand 30 pixels apart: each button is as wide as its own text, whatever minimum
  // the screen it was opened from set.
  const std::int16_t min_width = gMinButtonWidth;
  gMinButtonWidth = 0;
  while (!e.leave) {
    sal::SalPumpStep();
    sal::SalIdle(5);
    // Drawing comes before polling, so a click is always matched against buttons that fit the
    // current page and mode.
    if (e.redraw) Redraw(e, cx, cy);
    const int id = PollMenuInput(1);
    UpdateHoverHelp(0, 0);
    // Leaves before Dispatch, so an id polled while the window was closing is not acted on. The
    // clean-up below the loop still runs.
    if (!sal::SalIsUp()) break;  // the window closed
    Dispatch(e, id);
    PresentScreen();
  }
  gMinButtonWidth = min_width;
  CloseMenu(&gScreenMenu);
  ClearMouseClicks();
  ClearMenuList();
  gCurPane = kPaneScreen;
}
