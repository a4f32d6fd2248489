// The layout of the game's screens at 640 x 480, 800 x 600 and 1024 x 768: every screen a player
// meets, opened through the game's own start-up on the data kit's fonts and sheets with the null
// system layer, is watched as it prints (text_layout_recorder). A text printed over another text
// still on the screen, a text cut off by its pane or crossing a panel's edge, and a screen that
// leaves the font, colours, text cursor or pane rectangles changed when it closes are faults.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "datakit/menu_screens.hpp"
#include "datakit/pref_sheet.hpp"
#include "datakit/sample_battle.hpp"
#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/flow/battle_flow.hpp"
#include "game/flow/battle_scoring.hpp"
#include "game/forces/battle_setup_screen.hpp"
#include "game/forces/encyclopaedia.hpp"
#include "game/forces/unit_data_sheet.hpp"
#include "game/orders/unit_info_screen.hpp"
#include "game/orders/unit_roster.hpp"
#include "game/program/game_services.hpp"
#include "game/shell/help_screens.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/preferences_screen.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/startup.hpp"
#include "game/shell/waits.hpp"
#include "game/shell/window_proc.hpp"
#include "oob/oob_layout.hpp"
#include "platform/clock/clock.hpp"
#include "platform/gfx8/png_writer.hpp"
#include "platform/msgbox/message_box.hpp"
#include "platform/sal/sal.hpp"
#include "tests/e2e/headless_battle.hpp"
#include "tests/e2e/text_layout_recorder.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using text_layout::Box;
using text_layout::Panel;
using text_layout::TextState;
using text_layout::Walker;

constexpr int kNation = 12;
// The data sheet's description: a few lines of the text box.
constexpr const char* kDescription =
    "Kit text: the medium tank of the kit.\n"
    "Kit text: its second line.\n"
    "Kit text: its third line.\n"
    "Kit text: its fourth line.\n";

Walker* g_walker = nullptr;

std::string Trimmed(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Opens one screen (a sheet over the game: it gives back the text state it found) with the
// panels whose edges its texts must not cross.
void Open(const std::string& name, const std::function<void()>& open,
          std::function<bool()> onPoll = {}, const std::vector<Box>& panels = {}) {
  std::vector<Panel> named;
  for (const Box& box : panels) named.push_back({"", box, {}});
  g_walker->Open(name, open, std::move(onPoll), std::move(named));
}

// Writes the screen as it stands to a PNG for a person to look at.
void Picture(const std::string& name) {
  Walker::Picture(SCREENS_LAYOUT_PICTURES_DIR, name);
}

// A screen or stripe of a kit picture, where the screen shows it.
Box OnScreen(const KitRect& r) {
  std::int32_t cx = 0, cy = 0;
  GetCentringOffsets(&cx, &cy);
  return {cx + r.x, cy + r.y, cx + r.x + r.w, cy + r.y + r.h};
}

// Once on the screen: notes the text state and the box of the `label` button's text, presses
// button `id` (a sheet that opens over the screen and closes again), and on the first poll after
// it checks that the screen is back to the same state and prints the label in the same place.
std::function<bool()> PressAndCompare(int id, const std::string& label) {
  struct Seen {
    int step = 0;
    TextState state;
    std::vector<Box> boxes;
  };
  auto seen = std::make_shared<Seen>();
  return [seen, id, label]() {
    text_layout::Recorder& recorder = g_walker->recorder();
    if (seen->step == 0) {
      ButtonRec* b = headless_battle::FindScreenButton(id);
      if (b == nullptr) return false;
      seen->state = TextState::Now();
      seen->boxes = recorder.BoxesOf(label);
      if (seen->boxes.empty()) recorder.AddFault("no \"" + label + "\" before the sheet");
      seen->step = 1;
      headless_battle::PostClick(b);
      return true;
    }
    if (seen->step == 1) {
      // Back on the screen once its button shows its label again (the sheet may have buttons
      // of the same number).
      ButtonRec* b = headless_battle::FindScreenButton(id);
      if (b == nullptr || Trimmed(b->text) != label) return false;
      seen->step = 2;
      const TextState now = TextState::Now();
      if (!(now == seen->state)) {
        recorder.AddFault("the sheet of button " + std::to_string(id) +
                          " leaves changed:" + seen->state.Differences(now));
      }
      if (recorder.BoxesOf(label) != seen->boxes) {
        recorder.AddFault("\"" + label + "\" is printed elsewhere or not at all after the sheet");
      }
    }
    return false;
  };
}

// The buttons of the screen as it stands: none covers another or a text other than its own
// label (a button drawn again when the pointer passes over it would wipe what it covers).
bool ButtonsClear() {
  text_layout::Recorder& recorder = g_walker->recorder();
  std::vector<std::pair<Box, std::string>> buttons;
  const PaneHandle pane = gPane[gScreenMenu.pane];
  if (pane == nullptr) return false;
  for (ButtonRec* b = gScreenMenu.first; b != nullptr; b = b->next) {
    buttons.push_back({{pane->x0 + b->x0, pane->y0 + b->y0, pane->x0 + b->x1, pane->y0 + b->y1},
                       Trimmed(b->text)});
  }
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const auto& [box, label] = buttons[i];
    for (std::size_t j = i + 1; j < buttons.size(); ++j) {
      if (box.Overlaps(buttons[j].first)) {
        recorder.AddFault("button \"" + label + "\" overlaps button \"" + buttons[j].second + "\"");
      }
    }
    for (const std::string& text : recorder.TextsOnScreen()) {
      if (text == label) continue;
      for (const Box& t : recorder.BoxesOf(text)) {
        if (box.Overlaps(t)) {
          recorder.AddFault("button \"" + label + "\" covers \"" + text + "\"");
        }
      }
    }
  }
  return false;
}

int FirstTypeOfClass(int cls) {
  namespace L = oob_layout;
  for (int type = 1; type < L::kUnitEntries; ++type) {
    if (gOobImage[L::Entry(L::kUnitClass, type)] == cls) return type;
  }
  return -1;
}

int FirstUnitOfClass(int cls) {
  for (int u = 0; u < gUnitCount && u < kMaxUnits; ++u) {
    if (gUnit[u].InPlay != 0 && gUnit[u].UnitClass == cls) return u;
  }
  return -1;
}

// The screens at one size: the game's display set to it as a player's settings would set it.
void WalkAtSize(int width) {
  Walker::SetScreenWidth(width);
  ResetUnitCaches();
  const std::vector<Box> prefPanels = {OnScreen(kPrefGeneral), OnScreen(kPrefPlayers),
                                       OnScreen(kPrefRealism), OnScreen(kPrefMapAndArtillery)};
  Open(
      "preferences", [] { RunPreferencesScreen(true, true); }, {}, prefPanels);
  Picture("preferences");
  // An arrow of the player group (SEARCHING up) and the screen drawn again after it.
  auto shots = std::make_shared<int>(0);
  auto arrow = Walker::PressOnce(221);
  Open(
      "preferences after an arrow", [] { RunPreferencesScreen(true, true); },
      [arrow, shots]() {
        if (arrow()) return true;
        if ((*shots)++ == 0) Picture("preferences_after_arrow");
        return false;
      },
      prefPanels);
  for (int topic = 0; topic <= 5; ++topic) {
    Open("help " + std::to_string(topic), [topic] { ShowHelp(topic); });
    if (topic == 2) Picture("help");
  }
  LoadOobFile(kNation);
  const int tank = FirstTypeOfClass(59);
  {
    const TextStateKeeper keep;
    DrawUnitDataSheet(tank, kNation);
    Picture("unit_data_sheet");
  }
  // The sheet with a description in its text box; the name and class lines in the header strip,
  // clear of its stripes, the rest in the body.
  char description[64];
  std::snprintf(description, sizeof description, "game data/text/et%03d%03d.txt", kNation, tank);
  std::error_code ec;
  fs::create_directories("game data/text", ec);
  if (std::FILE* f = std::fopen(description, "wb"); f != nullptr) {
    std::fputs(kDescription, f);
    std::fclose(f);
  }
  Open("unit data sheet", [tank] { ShowUnitDataSheetAndWait(tank, kNation); }, {},
       {OnScreen(kBriefingHeader), OnScreen(kBriefingBody), OnScreen(kBriefingHazards[0]),
        OnScreen(kBriefingHazards[1])});
  Picture("unit_data_sheet_with_description");
  fs::remove(description, ec);

  BuildKitSampleBattle(kFlowSide0Turn);
  gActiveSide = 0;
  for (int cls : {59, 68}) {
    const int unit = FirstUnitOfClass(cls);
    if (unit < 0) continue;
    gActiveSide = static_cast<std::int16_t>(gUnit[unit].Side);
    Open(
        "unit information " + std::to_string(cls), [unit] { ShowUnitInfoScreen(unit); },
        [cls]() {
          static int shot = 0;
          if (++shot % 2 == 1) Picture("unit_information_" + std::to_string(cls));
          return false;
        });
  }
  // The Information page from the unit sheet, and the sheet after it: the same text state and
  // the Continue button's label where it was.
  if (const int unit = FirstUnitOfClass(59); unit >= 0) {
    gActiveSide = static_cast<std::int16_t>(gUnit[unit].Side);
    Open(
        "unit information after its data sheet", [unit] { ShowUnitInfoScreen(unit); },
        PressAndCompare(25, "Continue"));
  }
  gActiveSide = 0;
  auto checked = std::make_shared<bool>(false);
  Open(
      "unit roster", [] { ShowUnitRoster(0, 0); },
      [checked]() {
        if (!*checked) ButtonsClear();
        *checked = true;
        return false;
      });
  Picture("unit_roster");
  // The battle report and the roster of player 1 from it.
  Open(
      "battle report", [] { ShowBattleReport(); }, PressAndCompare(1, "Player 1"));
  Picture("battle_report");
  // BUY UNITS, the formation purchase screen of its first formation, and BUY UNITS after EXIT.
  gAllowed = 20000;
  gSpent = 0;
  auto step = std::make_shared<int>(0);
  Open(
      "buy units", [] { RunBuyUnitsScreen(0); },
      [step]() {
        text_layout::Recorder& recorder = g_walker->recorder();
        const std::string size =
            " at " + std::to_string(gScreenWidth) + "x" + std::to_string(gScreenHeight);
        if (*step == 0) {
          ButtonRec* b = headless_battle::FindScreenButton(2);
          if (b == nullptr) return false;
          Picture("buy_units");
          *step = 1;
          recorder.Screen("formation purchase" + size, {OnScreen(kFormationBuyMembers)});
          headless_battle::PostClick(b);
          return true;
        }
        if (*step == 1) {
          Picture("formation_purchase");
          *step = 2;
          ButtonRec* exit = headless_battle::FindScreenButton(4);
          if (exit == nullptr) return false;
          recorder.Screen("buy units after a formation purchase" + size);
          headless_battle::PostClick(exit);
          return true;
        }
        if (*step == 2) {
          Picture("buy_units_after_exit");
          *step = 3;
        }
        return false;
      });
  gActiveSide = 0;
  Open("encyclopaedia", [] { RunEncyclopaedia(); });
}

void WalkScreens() {
  for (int width : {640, 800, 1024}) WalkAtSize(width);
}

// One run of the game's start-up walks the screens at 640 x 480, 800 x 600 and 1024 x 768.
TEST(GameScreensLayout, NoTextOverTextOrOutsideItsPanelAndEveryScreenGivesBackTheTextState) {
  Walker walker;
  g_walker = &walker;
  text_layout::Recorder& recorder = walker.recorder();
  msgbox::RecordingSink messages;
  msgbox::ScopedSink scoped_sink(&messages);
  // Overlaps that the screens' given places make with the kit's font, kept where they are.
  for (const char* size : {"640x480", "800x600", "1024x768"}) {
    for (const char* info :
         {"unit information 59", "unit information 68", "unit information after its data sheet"}) {
      const std::string screen = std::string(info) + " at " + size;
      // "the header "WEAPON" at x 50, "HE" at 180, "AP" at 210, "SABOT" at 240, "HEAT" at 270"
      recorder.Allow({screen, "SABOT", "HEAT"});
      // ""Smoke Ammo" with " %3d" `SmokeRounds` at x 152; with dischargers a text button
      // (identifier 50) ":sd %d\n" with `SmokeDischargers` at (175, line)"
      recorder.Allow({screen, ":sd", ""});
    }
    // "the per-type text file shown by `ShowTextFilePage` in the box from (x0 + 220, y0 + 250)
    // to (x0 + 590, y0 + 450)", while the ERA lines print their "values at 210" on the text
    // lines that have reached y 250 by then.
    // (The description's lines against the turret's ERA values of the kit's tank.)
    recorder.Allow({std::string("unit data sheet at ") + size, "", "0   0   0   0"});
    for (const char* buy : {"buy units", "buy units after a formation purchase"}) {
      const std::string screen = std::string(buy) + " at " + size;
      // "In colour 14, centred in (340, 135)-(350, 136): " %s  POINTS %d     \n" ..." and "at
      // (260, 139) in colour 10 "Base Experience: %d Morale: %d"": a line centred on y 135 is
      // taller than the 4 pixels above the next line.
      recorder.Allow({screen, "Base Experience", ""});
    }
    // The formation purchase screen's EXIT label, printed as the button is pressed, is the last
    // text before BUY UNITS draws its background over the whole screen: the recorder takes what a
    // text drew at the next print, after that background, and would count it as still shown.
    recorder.Allow({std::string("buy units after a formation purchase at ") + size,
                    "SELECT FORMATION", "EXIT"});
  }
  const bool ran = walker.Run(WalkScreens);
  g_walker = nullptr;
  EXPECT_TRUE(ran);
  EXPECT_GT(recorder.texts(), 100);
  std::string opened;
  for (const std::string& s : walker.opened()) opened += "\n  " + s;
  for (const std::string& fault : recorder.faults()) ADD_FAILURE() << fault;
  for (const auto& m : messages.messages)
    ADD_FAILURE() << "message box: " << m.caption << ": " << m.text;
  SCOPED_TRACE("screens opened:" + opened);
}

}  // namespace
