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

#include "datakit/sample_battle.hpp"
#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/flow/battle_flow.hpp"
#include "game/forces/encyclopaedia.hpp"
#include "game/forces/unit_data_sheet.hpp"
#include "game/orders/unit_info_screen.hpp"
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
using text_layout::TextState;

constexpr int kNation = 12;
// Polls of one screen before the walker presses its way out.
constexpr int kPollsBeforeLeaving = 6;
constexpr int kPollLimit = 300;

struct Walk {
  text_layout::Recorder recorder;
  int width = 640;
  std::vector<std::string> opened;
  // What the walker does at each input poll of the screen open now; returns true once it acted.
  std::function<bool()> onPoll;
  int polls = 0;
};
Walk* g_walk = nullptr;

// Leaves the screen: its ESC button, else a button reading EXIT, Continue, Done or OK, else ESC.
void Leave() {
  if (ButtonRec* b = headless_battle::FindScreenButton(kEscapeButtonId); b != nullptr) {
    headless_battle::PostClick(b);
    return;
  }
  for (ButtonRec* b = gScreenMenu.first; b != nullptr; b = b->next) {
    std::string text = b->text;
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (text == "EXIT" || text == "CONTINUE" || text == "DONE" || text == "OK") {
      headless_battle::PostClick(b);
      return;
    }
  }
  headless_battle::PostEscape();
}

void OnPoll() {
  if (g_walk == nullptr) return;
  ++g_walk->polls;
  if (g_walk->polls % kPollsBeforeLeaving != 0) return;
  if (g_walk->onPoll && g_walk->onPoll()) return;
  if (g_walk->polls > kPollLimit) {
    g_walk->recorder.AddFault("does not close");
    sal::SalPostMessage(sal::kWmClose, 0, 0);
    return;
  }
  Leave();
}

std::string PicturesDir() {
  return SCREENS_LAYOUT_PICTURES_DIR;
}

// Opens one screen: notes the text state it finds, lets it run until the walker leaves it, and
// checks what it gives back. A key or click every few steps ends the screens that wait for one.
void Open(const std::string& name, const std::function<void()>& open,
          std::function<bool()> onPoll = {}, std::vector<Box> panels = {}) {
  Walk& w = *g_walk;
  const std::string label =
      name + " at " + std::to_string(gScreenWidth) + "x" + std::to_string(gScreenHeight);
  w.opened.push_back(label);
  if (std::getenv("LAYOUT_TRACE") != nullptr) std::fprintf(stderr, "open %s\n", label.c_str());
  w.recorder.Screen(label, std::move(panels));
  w.polls = 0;
  w.onPoll = std::move(onPoll);
  std::vector<sal::ScriptedMessage> script;
  for (int k = 0; k < 10; ++k) {
    for (int i = 0; i < 40; ++i) script.push_back({});
    script.push_back({sal::kWmKeyDown, sal::kVkEscape, 0});
  }
  sal::SalScriptInput(script);
  const TextState before = TextState::Now();
  open();
  const TextState after = TextState::Now();
  if (!(before == after)) w.recorder.AddFault("leaves changed:" + before.Differences(after));
  w.onPoll = {};
  sal::SalScriptInput({});
}

// Writes the screen as it stands to a PNG for a person to look at.
void Picture(const std::string& name) {
  std::error_code ec;
  fs::create_directories(PicturesDir(), ec);
  std::string error;
  gfx8::WriteBufferPng(
      fs::path(PicturesDir()) / (name + "_" + std::to_string(gScreenWidth) + ".png"), gMainBuffer,
      &error);
}

// Presses the button once on the screen's first polls, then leaves as usual.
std::function<bool()> PressOnce(int id) {
  auto pressed = std::make_shared<bool>(false);
  return [pressed, id]() {
    if (*pressed) return false;
    ButtonRec* b = headless_battle::FindScreenButton(id);
    if (b == nullptr) return false;
    *pressed = true;
    headless_battle::PostClick(b);
    return true;
  };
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
  std::int32_t w = width, h = 480, ox = 0, oy = 0;
  setScreenSizes(&w, &h, &ox, &oy);
  gConfiguredScreenWidth = gScreenWidth = w;
  gConfiguredScreenHeight = gScreenHeight = h;
  SetDisplayMode(0);
  LayOutCentredPanes(&ox, &oy);
  sal::SalPumpStep();
  ResetUnitCaches();
  Open("preferences", [] { RunPreferencesScreen(true, true); });
  Picture("preferences");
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
  Open("unit data sheet", [tank] { ShowUnitDataSheetAndWait(tank, kNation); });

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
  // The Information page from the unit sheet, and the sheet after it.
  if (const int unit = FirstUnitOfClass(59); unit >= 0) {
    gActiveSide = static_cast<std::int16_t>(gUnit[unit].Side);
    Open(
        "unit information after its data sheet", [unit] { ShowUnitInfoScreen(unit); },
        PressOnce(25));
  }
  gActiveSide = 0;
  Open("encyclopaedia", [] { RunEncyclopaedia(); });
}

void WalkScreens() {
  InstallGameServices();
  if (InitGameState() != 0) {
    g_walk->recorder.AddFault("the game state did not start");
    return;
  }
  for (int width : {640, 800, 1024}) WalkAtSize(width);
}

// One run of the game's start-up walks the screens at 640 x 480, 800 x 600 and 1024 x 768.
TEST(GameScreensLayout, NoTextOverTextOrOutsideItsPanelAndEveryScreenGivesBackTheTextState) {
  headless_battle::BattleSettings settings;
  headless_battle::GameFolder folder(settings);
  ASSERT_TRUE(folder.ok()) << folder.error();
  Walk walk;
  g_walk = &walk;
  headless_battle::gPollHook = OnPoll;
  clocks::ManualClock clock;
  clock.SetAutoStep(1);
  clocks::ScopedClock scoped_clock(&clock);
  msgbox::RecordingSink messages;
  msgbox::ScopedSink scoped_sink(&messages);
  const fs::path previous = fs::current_path();
  fs::current_path(folder.path());
  const std::uint8_t delays = gDelaysEnabled;
  gDelaysEnabled = 0;
  // Overlaps that the screens' given places make with the kit's font, kept where they are.
  for (const char* size : {"640x480", "800x600", "1024x768"}) {
    for (const char* info :
         {"unit information 59", "unit information 68", "unit information after its data sheet"}) {
      const std::string screen = std::string(info) + " at " + size;
      // "the header "WEAPON" at x 50, "HE" at 180, "AP" at 210, "SABOT" at 240, "HEAT" at 270"
      walk.recorder.Allow({screen, "SABOT", "HEAT"});
      // ""Smoke Ammo" with " %3d" `SmokeRounds` at x 152; with dischargers a text button
      // (identifier 50) ":sd %d\n" with `SmokeDischargers` at (175, line)"
      walk.recorder.Allow({screen, ":sd", ""});
    }
  }
  walk.recorder.Start();
  const int code = RunShellProgram(Backends::kNull, {"layout", "Layout", false, ReadScreenSettings,
                                                     WalkScreens, MainWindowProc});
  walk.recorder.Stop();
  gDelaysEnabled = delays;
  fs::current_path(previous);
  headless_battle::gPollHook = nullptr;
  g_walk = nullptr;
  EXPECT_EQ(code, 0);
  EXPECT_GT(walk.recorder.texts(), 100);
  std::string opened;
  for (const std::string& s : walk.opened) opened += "\n  " + s;
  for (const std::string& fault : walk.recorder.faults()) ADD_FAILURE() << fault;
  for (const auto& m : messages.messages)
    ADD_FAILURE() << "message box: " << m.caption << ": " << m.text;
  SCOPED_TRACE("screens opened:" + opened);
}

}  // namespace
