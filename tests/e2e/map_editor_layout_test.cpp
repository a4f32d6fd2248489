// The layout of the map editor's own screens at 640 x 480, 800 x 600 and 1024 x 768: its main
// menu (after the season, month and year buttons), the nation picker, the preferences, the map
// load and save lists, and the MAP EDIT screen on both tool pages, in selection mode, after a hex
// is painted, with its help, questions and messages and the map generator. Each is opened through
// the editor's own start-up on the data kit's fonts with the null system layer and watched as it
// prints (text_layout_recorder): a text over another text still on the screen, a text cut off by
// its pane or outside its panel, and a screen that leaves the font, colours, text cursor or pane
// rectangles changed are faults.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/data/globals.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/preferences_screen.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/slot_lists.hpp"
#include "game/shell/startup.hpp"
#include "mapeditor/edit_screen.hpp"
#include "mapeditor/main_menu.hpp"
#include "platform/gfx8/buffers.hpp"
#include "platform/msgbox/message_box.hpp"
#include "platform/sal/sal.hpp"
#include "tests/e2e/headless_battle.hpp"
#include "tests/e2e/text_layout_recorder.hpp"

namespace {

using text_layout::Box;
using text_layout::Panel;
using text_layout::Walker;

Walker* g_walker = nullptr;

constexpr Walker::Over kWhole = Walker::Over::kWholeScreen;

// The MAP EDIT screen's buttons: zoom, the trees tool, the page switch, quit, selection mode
// (Select, then ALL, COPY, Stop and ZAP), Paste, and the commands that ask or tell something in the
// message bar.
constexpr int kZoomIn = 2, kTrees = 13, kQuit = 26, kNextPage = 300, kSelect = 345, kAll = 344,
              kCopy = 342, kStop = 341, kZap = 352, kPaste = 349, kClearCursor = 350,
              kRemoveDamage = 351, kRandomMap = 348, kMapLocation = 347, kQuickSave = 346,
              kGenerator = 354, kHelp = 333, kLoadMap = 338;

void Picture(const std::string& name) {
  Walker::Picture(MAP_EDITOR_LAYOUT_PICTURES_DIR, name);
}

// A rectangle given in the centred 640 x 480 layout, in screen pixels (right and bottom inclusive
// as the screens give them).
Box Centred(int x0, int y0, int x1, int y1) {
  std::int32_t cx = 0, cy = 0;
  GetCentringOffsets(&cx, &cy);
  return {cx + x0, cy + y0, cx + x1 + 1, cy + y1 + 1};
}

// Takes a picture of the screen as it stands, once.
std::function<bool()> PictureStep(const std::string& name) {
  auto taken = std::make_shared<bool>(false);
  return [taken, name]() {
    if (!*taken) Picture(name);
    *taken = true;
    return false;
  };
}

// Once, on the screen as it stands: the hover line (the top line) shows no text: each column of
// its pane is one colour. The tool-tip of the button that opened the screen is gone.
std::function<bool()> HoverLineBlankOnce(const std::string& screen) {
  auto checked = std::make_shared<bool>(false);
  return [checked, screen]() {
    if (*checked || gPane[kPaneTopLine] == nullptr) return false;
    *checked = true;
    const PaneHandle line = gPane[kPaneTopLine];
    const gfx8::BufferView view = gfx8::GetBufferView(gMainBuffer);
    for (int x = line->x0; x <= line->x1 && x < view.width; ++x) {
      const std::uint8_t top = view.pixels[line->y0 * view.width + x];
      for (int y = line->y0; y <= line->y1 && y < view.height; ++y) {
        if (view.pixels[y * view.width + x] != top) {
          g_walker->recorder().AddFault(screen + ": the hover line still shows a text");
          return false;
        }
      }
    }
    return false;
  };
}

// A left click in the middle of the map pane: the tool in hand works on the hex there.
std::function<bool()> ClickMapOnce() {
  auto clicked = std::make_shared<bool>(false);
  return [clicked]() {
    if (*clicked || gPane[kPaneMap] == nullptr) return false;
    *clicked = true;
    const PaneHandle map = gPane[kPaneMap];
    const int x = (map->x0 + map->x1) / 2, y = (map->y0 + map->y1) / 2;
    sal::SalPostMessage(sal::kWmMouseMove, 0, sal::PackPoint(x, y));
    sal::SalPostMessage(sal::kWmLButtonDown, 0, sal::PackPoint(x, y));
    return true;
  };
}

// The walker's ESC every few system steps would end the MAP EDIT screen before its steps are
// done: each step puts it off anew (the questions the steps open still get it).
void PutOffEscape() {
  std::vector<sal::ScriptedMessage> script;
  for (int k = 0; k < 40; ++k) {
    script.resize(script.size() + 40);
    script.push_back({sal::kWmKeyDown, sal::kVkEscape, 0});
  }
  sal::SalScriptInput(script);
}

// Leaves the screen a step opened over the MAP EDIT screen (the help, a list) by its own way out.
std::function<bool()> LeaveOnce() {
  auto left = std::make_shared<bool>(false);
  return [left]() {
    if (*left) return false;
    *left = true;
    Walker::Leave();
    return true;
  };
}

// The steps, then a picture, then the MAP EDIT screen's quit button.
std::function<bool()> ThenQuit(std::vector<std::function<bool()>> steps,
                               const std::string& picture) {
  steps.push_back(PictureStep(picture));
  steps.push_back(Walker::PressOnce(kQuit));
  return [all = Walker::Steps(std::move(steps))]() {
    PutOffEscape();
    return all();
  };
}

void OpenMapEdit(const std::string& name, std::vector<std::function<bool()>> steps,
                 const std::string& picture) {
  g_walker->Open(
      name, [] { RunEditorMapEditScreen(); }, ThenQuit(std::move(steps), picture), {}, kWhole);
}

void WalkAtSize(int width) {
  Walker& w = *g_walker;
  Walker::SetScreenWidth(width);

  // The main menu: a season, the month and year buttons, and each side's nation picker.
  w.Open(
      "main menu", [] { RunMapEditorMainMenu(); },
      Walker::Steps({PictureStep("main_menu"), Walker::PressOnce(11), Walker::PressOnce(202),
                     Walker::PressOnce(240), Walker::PressOnce(238), Walker::PressOnce(20),
                     PictureStep("nation_picker"), Walker::PressOnce(21)}),
      {{"date",
        Centred(263, 205, 368, 223),
        {"January", "February", "March", "April", "May", "June", "July", "August", "September",
         "October", "November", "December"}}},
      kWhole);
  w.Open(
      "preferences", [] { RunPreferencesScreen(true, true); }, PictureStep("preferences"));
  w.Open(
      "map load list", [] { RunMapLoadList(); }, PictureStep("map_load_list"), {}, kWhole);
  w.Open(
      "map save list", [] { RunMapSaveList(); }, PictureStep("map_save_list"), {}, kWhole);

  // The MAP EDIT screen: its first tool page zoomed in, its second page (and the help and map
  // list it opens, each left by its own exit), selection mode with a zone and after it, a hex
  // painted with trees (the status bar describes it), the questions and messages of the map
  // location, quick save, cursor, damage, random map, ZAP and Paste commands, and the map
  // generator.
  OpenMapEdit("map edit", {Walker::PressOnce(kZoomIn)}, "map_edit");
  OpenMapEdit("map edit page 2",
              {Walker::PressOnce(kNextPage), PictureStep("map_edit_page2"),
               Walker::PressOnce(kHelp), PictureStep("map_edit_help"), LeaveOnce(),
               Walker::PressOnce(kLoadMap), PictureStep("map_edit_load_list"), LeaveOnce()},
              "map_edit_after_help_and_load");
  OpenMapEdit("map edit selection",
              {Walker::PressOnce(kSelect), Walker::PressOnce(kAll), PictureStep("map_edit_zone"),
               Walker::PressOnce(kCopy), Walker::PressOnce(kStop)},
              "map_edit_after_copy");
  OpenMapEdit("map edit painted", {Walker::PressOnce(kTrees), ClickMapOnce()}, "map_edit_painted");
  OpenMapEdit(
      "map edit questions",
      {Walker::PressOnce(kMapLocation), Walker::PressOnce(kQuickSave),
       PictureStep("map_edit_quick_save"), Walker::PressOnce(kClearCursor),
       Walker::PressOnce(kRemoveDamage), Walker::PressOnce(kRandomMap),
       PictureStep("map_edit_random_map"), Walker::PressOnce(kSelect), Walker::PressOnce(kAll),
       Walker::PressOnce(kZap), Walker::PressOnce(kCopy), Walker::PressOnce(kPaste)},
      "map_edit_after_paste");
  OpenMapEdit("map generator",
              {Walker::PressOnce(kGenerator), PictureStep("map_generator"),
               HoverLineBlankOnce("map generator")},
              "map_edit_after_generator");
}

// The editor's settings: the game's screen keys, without the taskbar warning.
void ReadEditorScreenSettings() {
  ReadScreenSettings();
  gCheckForTaskbar = 0;
}

void WalkScreens() {
  for (int width : {640, 800, 1024}) WalkAtSize(width);
}

TEST(MapEditorLayout, MenuPickerPreferencesListsAndMapEditScreens) {
  Walker walker;
  g_walker = &walker;
  msgbox::RecordingSink messages;
  msgbox::ScopedSink scoped_sink(&messages);
  const bool ran =
      walker.Run(WalkScreens, {ReadEditorScreenSettings, InitMapEditorState, EditorWindowProc});
  g_walker = nullptr;
  EXPECT_TRUE(ran);
  EXPECT_GT(walker.recorder().texts(), 100);
  std::string opened;
  for (const std::string& s : walker.opened()) opened += "\n  " + s;
  SCOPED_TRACE("screens opened:" + opened);
  for (const std::string& fault : walker.recorder().faults()) ADD_FAILURE() << fault;
  for (const auto& m : messages.messages)
    ADD_FAILURE() << "message box: " << m.caption << ": " << m.text;
}

}  // namespace
