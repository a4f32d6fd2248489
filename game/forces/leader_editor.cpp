// EDIT LEADER DATA: the name, rank and four ratings of one leader record, each answer written
// straight into the record. ESC at a prompt leaves the field; a rank outside the 11 titles and a
// rating outside 0..255 are not stored as typed (the rank is refused, a rating clamped).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/forces/screen_kit.hpp"
#include "game/forces/unit_data_editor.hpp"
#include "game/rules/rally.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/prompts.hpp"
#include "game/shell/screen_present.hpp"

namespace {

constexpr int kPrompt = kPaneTopLine;  // the message line
constexpr int kPromptFill = 12;
constexpr int kNoAnswer = -9999;  // PromptNumber after ESC
constexpr int kRanks = 11;

// The ids from kName to kArmour run without a gap, because Dispatch subtracts the first id of a
// group to get a table index.
enum : int { kName = 2, kRank = 3, kRally = 4, kArmour = 7, kExit = 25 };

struct Line {
  int id;
  const char* menu;
  const char* help;
  const char* prompt;
};
// Must stay in id order with no entry left out: kLines[id - kName] finds the prompt, so id 5 reads
// entry 3, the infantry command.
constexpr Line kLines[] = {
    {kName, " Name\n", "Type in New Leader Name\n", "New Name >"},
    {kRank, " Rank\n", "Change Leader's Rank\n", "Enter Rank # "},
    {kRally, " Rally Rating\n", "Change Leader's Rally Rating\n", "Enter Rally # "},
    {5, " Infantry Command Rating\n", "Change Leader's Infantry Command Rating\n",
     "Enter Infantry Command # "},
    {6, " Artillery Command Rating\n", "Change Leader's Artillery Command Rating\n",
     "Enter Artillery Command # "},
    {kArmour, " Armour Command Rating\n", "Change Leader's Armour Command Rating\n",
     "Enter Armour Command # "},
};

// Rebuilds the whole screen from the record, ratings on the left and the command menu on the
// right, so an edited field shows at the next draw.
void Draw(int leader) {
  const LeaderRec& l = gLeader[leader];
  std::int32_t x0 = 0, y0 = 0;
  OpenEditorScreen("BIGLCD7.SHP", &x0, &y0);

  SetFont(gStdFont);
  SetInk(240);
  PrintAt(60, 90, "%s %.15s\n\n", LeaderRankName(leader), l.LeaderName);
  SetFont(gFont1);
  SetInk(118);
  const struct {
    const char* label;
    int value;
  } ratings[] = {{"Rally", l.RallyRating},
                 {"Infantry Command", l.InfantryCommand},
                 {"Artillery Command", l.ArtilleryCommand},
                 {"Armour Command", l.ArmourCommand}};
  for (const auto& r : ratings) {
    // The row is read once, before printing, so that label and value share it; the newline after
    // the value moves the cursor down for the next rating.
    const int y = gTextCursorY;
    PrintAt(60, y, "%s", r.label);
    PrintAt(180, y, "%3d\n", r.value);
  }

  SetInk(11);
  // This margin outlasts the draw; RunLeaderEditor puts the earlier one back when the screen
  // closes.
  gLeftMargin = 328;
  SetFont(gFontV1);
  InitMenu(&gScreenMenu, 328, 68, 0, "      EDIT LEADER DATA\n\n");
  SetFont(gFont1);
  for (const Line& line : kLines) {
    AddMenuLineWithId(line.id, &gScreenMenu, "%s", line.menu);
    SetButtonHelp(static_cast<std::int16_t>(line.id), "%s", line.help);
  }
  SetFont(gFontV1);
  AddShapeTextButton(&gScreenMenu, kExit, 75, 395, CurrentScreenShape(), 253, "Exit");
  SetButtonHelp(kExit, "Exit the Leader Editor\n");
  SetFont(gFont1);
  UpdateScreenWith(kPaneScreen);
}

void EditName(LeaderRec& l) {
  gCurPane = kPrompt;
  if (gPane[kPrompt] != nullptr) gfx8::Fill(gPane[kPrompt], kPromptFill);
  char line[128] = {};
  // ESC returns here before the record is touched, so the old name stays.
  if (!PromptTextLine(kPrompt, line, kLines[0].prompt, 1, 120, 8, 3)) return;
  // Clearing the whole field first removes the tail of a longer old name, and copying at most one
  // byte less than the field leaves a terminating zero.
  std::memset(l.LeaderName, 0, sizeof l.LeaderName);
  std::memcpy(l.LeaderName, line,
              std::min<std::size_t>(std::strlen(line), sizeof l.LeaderName - 1));
}

// One command; false on Exit and ESC.
bool Dispatch(int leader, int id) {
  LeaderRec& l = gLeader[leader];
  if (id == kName) {
    EditName(l);
    return true;
  }
  if (id >= kRank && id <= kArmour) {
    const int answer = PromptNumber(kPrompt, kLines[id - kName].prompt);
    // This test has to come before the clamp, which would turn -9999 into a stored rating of 0.
    if (answer == kNoAnswer) return true;
    if (id == kRank) {
      // Only a rank that names one of the nation's titles.
      if (answer >= 0 && answer < kRanks) l.Rank = static_cast<std::uint8_t>(answer);
      return true;
    }
    // The order follows the ids from kRally on, so id 6 gives index 2, ArtilleryCommand. The clamp
    // makes the answer fit the byte: 300 is stored as 255 and -5 as 0.
    std::uint8_t* const ratings[] = {&l.RallyRating, &l.InfantryCommand, &l.ArtilleryCommand,
                                     &l.ArmourCommand};
    *ratings[id - kRally] = static_cast<std::uint8_t>(std::clamp(answer, 0, 255));
    return true;
  }
  // An id that belongs to no command leaves the editor open.
  return id != kExit && id != kEscapeButtonId;
}

}  // namespace

void RunLeaderEditor(int leader) {
  // The deployment screen gets back the text state the editor changes.
  const TextStateKeeper keep;
  // The range check comes before any screen state is changed, and Draw and Dispatch rely on it
  // when they index gLeader.
  if (leader < 0 || leader >= kMaxLeaders) return;
  ClearMenuList();
  ClearMouseClicks();
  ClearButtonHelp();
  std::int32_t x0 = 0, y0 = 0;
  LayOutCentredPanes(&x0, &y0);
  // Taken before the loop, since each Draw sets the margin to 328.
  const std::int16_t margin = gLeftMargin;

  RunScreenLoop(
      {[&] { Draw(leader); }, [&](int id) { return Dispatch(leader, id); }, nullptr, nullptr});

  gLeftMargin = margin;
  if (gPane[kPaneScreen] != nullptr) gfx8::Fill(gPane[kPaneScreen], 0);
  ClearMouseClicks();
  CloseMenu(&gScreenMenu);
  gFixedWidth = 0;
  ClearMenuList();
}
