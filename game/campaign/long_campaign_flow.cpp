// The long campaigns: a list of named campaigns for show. None can be started; the list is left
// through EXIT only.
#include <cstring>

#include "game/campaign/campaign_flows.hpp"
#include "game/campaign/campaign_state.hpp"
#include "game/data/battle_regions.hpp"
#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/text_output.hpp"
#include "game/forces/battle_preparation.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/startup.hpp"
#include "platform/clock/clock.hpp"
#include "platform/sal/sal.hpp"

namespace {

// Lies outside the list's ids 1 to 7, so a press of EXIT cannot be mistaken for a campaign.
constexpr int kExitId = 198;

struct LongCampaign {
  int id;
  int y;
  const char* label;
  const char* help;
  const char* title;
};

// The array order is the order on the screen, 15 pixels a row, and differs from the id order: id 7
// stands second. An entry must therefore be looked up by id, never by position.
constexpr LongCampaign kLongCampaigns[] = {
    {1, 100, "First Persian Gulf War", "Play the First Persian Gulf War (1980-84)",
     "LONG CAMPAIGN SETUP - First Persian Gulf War (Iran-Iraq)"},
    {7, 115, "Second Persian Gulf War", "Second Persian Gulf War (1991) Mini-Campaign",
     "LONG CAMPAIGN SETUP - Second Persian Gulf War Mini-Campaign (Kuwait 1991)"},
    {2, 130, "USSR in Afghanistan", "Play as USSR in Afghanistan Campaign (1978-84)",
     "LONG CAMPAIGN SETUP - USSR Afghanistan Campaign"},
    {3, 145, "NATO-WARPACT Central Front", "World War 3 'what if' - NATO Central Front",
     "LONG CAMPAIGN SETUP - NATO-WARPACT Central Front Campaign"},
    {4, 160, "Arab-Israeli War 1948", "1st Arab-Israeli War 1948",
     "LONG CAMPAIGN SETUP - Arab-Israeli War 1948 Campaign"},
    {5, 175, "Arab-Israeli War 1967", "2nd Arab-Israeli War 1967",
     "LONG CAMPAIGN SETUP - Arab-Israeli War 1967 Campaign"},
    {6, 190, "Arab-Israeli War 1972", "3rd Arab-Israeli War 1972",
     "LONG CAMPAIGN SETUP - Arab-Israeli War 1972 Campaign"},
};

// Searches by id because ids and positions differ; an id with no entry gets the "None chosen"
// title instead of a null pointer.
const char* TitleOf(int choice) {
  for (const LongCampaign& c : kLongCampaigns) {
    if (c.id == choice) return c.title;
  }
  return "LONG CAMPAIGN SETUP - None chosen";
}

// Builds the menu anew for every selection, since the title depends on the choice. The button ids
// are the campaign ids, which lets the polling loop store a pressed id directly as the next
// choice.
void DrawList(int choice) {
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);
  OpenMenu(&gScreenMenu);
  DrawBackgroundShape("BIGLCD2.Shp");
  UseScreenShapeFile("battle.shp");
  ClearButtonHelp();
  gCurPane = kPaneScreen;
  gTextBackground = -1;
  SetFont(gStdFont);
  gTextColours[0][kTextInkEntry] = 13;
  PrintAt(50, 60, "%s", TitleOf(choice));
  PrintAt(30, 300,
          "(NB - Long Campaigns are NOT IMPLEMENTED in V1 - the list is for demo purposes ONLY!)");
  gTextColours[0][kTextInkEntry] = 10;
  InitMenu(&gScreenMenu, 110, 330, 0, "");
  for (const LongCampaign& c : kLongCampaigns) {
    // Each name stands at x 150 on its own row: without this the layout cursor would run the
    // names on to the right of each other, past the screen's edge.
    gScreenMenu.cursorX = 0;
    AddTextButton(&gScreenMenu, 150, c.y, c.id, c.label);
    SetButtonHelp(static_cast<std::int16_t>(c.id), "%s", c.help);
  }
  // The standard screen button: frame 5 of the set-up sheet is a mission picture.
  AddShapeTextButton(&gScreenMenu, kExitId, 457, 370, gMenuBut1, 5, "EXIT");
  SetButtonHelp(kExitId, "Cancel this selection");
  UpdateScreenWith(kPaneScreen);
}

}  // namespace

// Loops until EXIT is pressed or the platform layer goes down, then returns -1 whatever was
// selected. Id 3 is the first choice, so the first drawing carries the NATO-WARPACT title.
int RunLongCampaignList() {
  int choice = 3;
  bool redraw = true;
  for (;;) {
    sal::SalPumpStep();
    sal::SalIdle(5);
    // Drawing waits for a change of choice. A click on id 7 sets the flag, and the next pass draws
    // the list again under the title of the 1991 campaign.
    if (redraw) {
      DrawList(choice);
      redraw = false;
    }
    const int id = PollMenuInput(1);
    UpdateHoverHelp(0, 0);
    // Tested before the selection below, because EXIT's 198 is also above 0 and would otherwise
    // become the choice.
    if (id == kExitId || !sal::SalIsUp()) break;
    // The escape id selects nothing and does not leave the list.
    if (id > 0 && id != kEscapeButtonId) {
      choice = id;
      redraw = true;
    }
    PresentScreen();
  }
  CloseMenu(&gScreenMenu);
  return -1;
}

int RunLongCampaignSetupScreen() {
  RunLongCampaignList();
  return 0;
}

// Empties both sides and resets the objective, terrain and location values before the list opens.
// These changes stay in place after EXIT, including gCampNum, which remains kCampaignLong.
void RunLongCampaign() {
  for (int side = 0; side < 2; ++side) {
    DeleteSideFormations(side);
    DeleteSideUnits(side);
  }
  gComputerSide = 1;
  gCampNum = kCampaignLong;
  gScenario.TimedObjectiveValue = 0;
  gScenario.TimedObjectiveScore[0] = gScenario.TimedObjectiveScore[1] = 0;
  gBeach = 0;
  gWideRiver = 0;
  gSettlementSize = 0;
  std::memset(gLocationName, 0, sizeof gLocationName);
  campaign::SetBattlesFought(0);
  RunLongCampaignSetupScreen();
}
