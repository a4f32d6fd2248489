#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

#include "datakit/battle_sheet.hpp"
#include "datakit/equipment_pictures.hpp"
#include "datakit/menu_screens.hpp"
#include "datakit/oob_content.hpp"
#include "datakit/palette_file.hpp"
#include "datakit/sample_games.hpp"
#include "datakit/sample_map.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/random.hpp"
#include "game/flow/battle_flow.hpp"
#include "game/shell/briefings.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/list_pictures.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/slot_lists.hpp"
#include "game/shell/window_proc.hpp"
#include "platform/clock/clock.hpp"
#include "platform/files/files.hpp"
#include "platform/gfx8/buffers.hpp"
#include "platform/gfx8/lbm.hpp"
#include "platform/sal/sal.hpp"
#include "tests/shell/toolkit_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

class SaveListTest : public toolkit_fixture::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    files::SetGameRoot(dir_.path());
    fs::create_directories(dir_ / "saved games");
    gMaxX = 100;  // games, scenarios and maps are saved with a map
    gMaxY = 80;
    std::string error;
    ASSERT_TRUE(WriteKitBattleSheet(dir_.path(), &error)) << error;
    ASSERT_TRUE(WriteKitMenuScreens(dir_.path(), &error)) << error;
    ASSERT_TRUE(InitMemoryPool(40000000));
    previous_clock_ = clocks::SetClock(&clock_);
    clock_.SetAutoStep(1);
    sal::SalUseBackend(sal::MakeNullBackend());
    ASSERT_TRUE(sal::SalStartUp("save list", nullptr));
    sal::SalSetWindowProc(MainWindowProc);
  }
  void TearDown() override {
    sal::SalScriptInput({});
    sal::SalShutDown();
    clocks::SetClock(previous_clock_);
    gScreenShapeFile = PoolFree(gScreenShapeFile);
    FreeMemoryPool();
    ToolkitTest::TearDown();
  }

  test_support::TempDir dir_;
  clocks::ManualClock clock_;
  clocks::Clock* previous_clock_ = nullptr;
};

TEST_F(SaveListTest, ARowTakesANameAndSavesTheGameThere) {
  // Slot 3 holds a name the game made: it is offered afresh; typing replaces it.
  std::strcpy(gSaveComment, "T1, old\x01");
  ASSERT_TRUE(WriteSavedGameComment(3, false));
  std::vector<sal::ScriptedMessage> actions = {Click(340, 70 + 14 * 3 + 5)};
  for (int i = 0; i < 40; ++i) actions.push_back(Key('\b'));
  for (char c : std::string("Hill 101\r")) actions.push_back(Key(c));
  Script(actions);
  RunSaveGameList(false);
  EXPECT_TRUE(fs::exists(dir_ / "saved games/VtSv003.dat"));
  ReadSavedGameComment(3, false);
  EXPECT_STREQ(gSaveComment, "Hill 101");
  EXPECT_EQ(gCurrentSaveSlot, 3);
}

TEST_F(SaveListTest, AnEmptyNameSavesNothingAndExitLeaves) {
  std::vector<sal::ScriptedMessage> actions = {Click(340, 70 + 5)};
  for (int i = 0; i < 40; ++i) actions.push_back(Key('\b'));
  actions.push_back(Key('\r'));
  actions.push_back(Key(27));  // ESC: the EXIT button's id
  Script(actions);
  RunSaveGameList(true);
  EXPECT_FALSE(fs::exists(dir_ / "PBEM Games/VtEml000.dat"));
}

TEST_F(SaveListTest, AMapSavedFromItsListLoadsFromTheLoadList) {
  fs::create_directories(dir_ / "maps");
  std::vector<sal::ScriptedMessage> actions = {Click(340, 70 + 14 + 5)};  // slot 1: "Map 1"
  actions.push_back(Key('\r'));
  Script(actions);
  RunMapSaveList();
  ASSERT_TRUE(fs::exists(dir_ / "maps/vtmap01.dat"));
  ReadMapComment(1);
  EXPECT_STREQ(gMapComment, "Map 1");

  Script({Click(340, 70 + 14 + 5)});
  EXPECT_TRUE(RunMapLoadList());
  Script({Click(340, 70 + 14 * 2 + 5)});  // slot 2 holds no map
  EXPECT_FALSE(RunMapLoadList());
}

TEST_F(SaveListTest, TheScenarioListLoadsTheSelectedScenario) {
  fs::create_directories(dir_ / "scenarios");
  // Save slot 4 first through the save list.
  Script({Click(340, 70 + 14 * 4 + 5), Key('B'), Key('\r')});
  RunScenarioSaveList();
  ASSERT_TRUE(fs::exists(dir_ / "scenarios/vtscn004.dat"));
  test_support::WriteText(dir_ / "scenarios/vtscn004.txt", "A river crossing at dawn.");

  std::int16_t slot = -1;
  Script({Click(340, 60 + 14 * 4 + 5), Click(50, 428)});  // row 4, then LOAD
  EXPECT_TRUE(RunScenarioLoadList(&slot));
  EXPECT_EQ(slot, 4);

  Script({Key(27)});  // EXIT without a selection
  EXPECT_FALSE(RunScenarioLoadList(&slot));
}

// A manual clock that shuts the system layer down after a number of sleeps: a screen that would
// never leave then ends, and the test can tell that it had to give up.
class GiveUpClock : public clocks::ManualClock {
 public:
  explicit GiveUpClock(int sleeps) : left_(sleeps) { SetAutoStep(1); }
  void Sleep(std::uint32_t ms) override {
    ManualClock::Sleep(ms);
    if (--left_ == 0) sal::SalShutDown();
  }

 private:
  int left_;
};

TEST_F(SaveListTest, AScenarioThatFailsToLoadLeavesTheListUsableAndExitLeaves) {
  fs::create_directories(dir_ / "scenarios");
  Script({Click(340, 70 + 14 * 4 + 5), Key('G'), Key('\r')});
  RunScenarioSaveList();
  ASSERT_TRUE(fs::exists(dir_ / "scenarios/vtscn004.dat"));
  // Slot 5 is listed but its file is damaged; slot 6 is listed with no file at all.
  std::strcpy(gScenarioComment, "Broken");
  ASSERT_TRUE(WriteScenarioComment(5));
  test_support::WriteBytes(dir_ / "scenarios/vtscn005.dat", {1, 2, 3, 4, 5, 6, 7});
  std::strcpy(gScenarioComment, "Missing");
  ASSERT_TRUE(WriteScenarioComment(6));

  const sal::ScriptedMessage kPause{};  // lets the failure's pop-up time out
  auto row = [](int r) { return Click(340, 60 + 14 * r + 5); };
  const sal::ScriptedMessage kLoad = Click(50, 428), kExit = Click(480, 428);
  struct Case {
    const char* what;
    std::vector<sal::ScriptedMessage> actions;  // a pause follows each failing load
    bool loaded;
  };
  const Case cases[] = {
      {"ESC on a damaged row, then ESC", {row(5), Key(27), kPause, Key(27)}, false},
      {"EXIT on a missing row, then EXIT", {row(6), kExit, kPause, kExit}, false},
      {"LOAD on a damaged row, then EXIT", {row(5), kLoad, kPause, kExit}, false},
      {"LOAD fails, then another row loads", {row(6), kLoad, kPause, row(4), kLoad}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<sal::ScriptedMessage> actions;
    for (const sal::ScriptedMessage& a : c.actions) {
      if (a.message == 0) {
        actions.insert(actions.end(), 100, kPause);
      } else {
        actions.push_back(a);
      }
    }
    Script(actions);
    std::int16_t slot = -1;
    bool loaded = false;
    {
      GiveUpClock clock(5000);  // each case takes some 400
      clocks::ScopedClock scoped(&clock);
      loaded = RunScenarioLoadList(&slot);
    }
    ASSERT_TRUE(sal::SalIsUp()) << "the list did not leave";
    EXPECT_EQ(loaded, c.loaded);
    EXPECT_EQ(slot, c.loaded ? 4 : -1);
    EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  }
}

// What the picture bays of one drawing of a list showed, and the generator's state then.
struct Bays {
  std::vector<std::uint8_t> pixels[3];  // top, middle, bottom bay
  std::uint64_t random = 0;
};
std::vector<Bays> g_bays;

std::vector<std::uint8_t> BayPixels(int y) {
  std::vector<std::uint8_t> pixels;
  for (int row = y; row < y + kEquipmentPictureHeight; ++row) {
    for (int x = 80; x < 80 + kEquipmentPictureWidth; ++x) {
      pixels.push_back(static_cast<std::uint8_t>(gfx8::GetPixel(gPane[kPaneScreen], x, row)));
    }
  }
  return pixels;
}

void RecordBays(int) {
  Bays bays;
  bays.pixels[0] = BayPixels(105);
  bays.pixels[1] = BayPixels(200);
  bays.pixels[2] = BayPixels(295);
  bays.random = GetRandomState();
  g_bays.push_back(std::move(bays));
}

TEST_F(SaveListTest, ListPicturesFillTheBaysWithOneTableRowPerPage) {
  std::string error;
  ASSERT_TRUE(WriteKitEquipmentPictures(dir_.path(), &error)) << error;
  // Every number of the table has its picture, 160 x 80; the pixels tell the number.
  auto pixelsKey = [](const std::vector<std::uint8_t>& pixels) {
    return std::string(pixels.begin(), pixels.end());
  };
  std::map<std::string, int> numberOf;
  for (const auto& row : gListPictureTable) {
    for (std::int16_t number : row) {
      char name[64];
      std::snprintf(name, sizeof name, "game data/pictures/pm%5.5d.lbm", number);
      const std::vector<std::uint8_t> bytes = test_support::ReadBytes(dir_ / name);
      gfx8::LbmReadResult read = gfx8::ReadLbm(bytes);
      ASSERT_TRUE(read.ok()) << name;
      ASSERT_EQ(read.picture.width, kEquipmentPictureWidth);
      ASSERT_EQ(read.picture.height, kEquipmentPictureHeight);
      numberOf[pixelsKey(read.picture.pixels)] = number;
    }
  }
  EXPECT_EQ(numberOf.size(), 276u);  // 1 and 11211..11485 each look different
  auto shown = [&](const std::vector<std::uint8_t>& bay) {
    auto it = numberOf.find(pixelsKey(bay));
    return it != numberOf.end() ? it->second : -1;
  };
  // The row a drawing shows: the second number on top, the third in the middle, the first below.
  auto rowShown = [&](const Bays& bays) {
    const int top = shown(bays.pixels[0]), middle = shown(bays.pixels[1]);
    const int bottom = shown(bays.pixels[2]);
    for (int row = 0; row < kListPictureRows; ++row) {
      const std::int16_t* p = gListPictureTable[row];
      if (top == p[1] && middle == p[2] && bottom == p[0]) return row;
    }
    return -1;
  };
  g_bays.clear();
  SetFrameHook(RecordBays);
  // NEXT, NEXT, PREVIOUS, then a row with an empty name (a redraw on the same page), then EXIT.
  std::vector<sal::ScriptedMessage> actions = {Click(480, 428), Click(480, 428), Click(340, 428),
                                               Click(340, 70 + 5)};
  for (int i = 0; i < 40; ++i) actions.push_back(Key('\b'));
  actions.push_back(Key('\r'));
  actions.push_back(Key(27));
  Script(actions);
  RunMapSaveList();
  SetFrameHook(nullptr);
  ASSERT_GE(g_bays.size(), 5u);  // the name prompt updates the screen too
  std::vector<int> rows;
  for (const Bays& bays : g_bays) rows.push_back(rowShown(bays));
  EXPECT_NE(rows[0], -1);
  for (int i = 1; i <= 3; ++i) {  // each page change draws the next row
    SetRandomState(g_bays[static_cast<std::size_t>(i - 1)].random);
    EXPECT_EQ(rows[static_cast<std::size_t>(i)], RandomBelow(kListPictureRows)) << i;
  }
  for (std::size_t i = 4; i < g_bays.size(); ++i) {  // no page change, no new row
    EXPECT_EQ(rows[i], rows[3]) << i;
    EXPECT_EQ(g_bays[i].random, g_bays[3].random) << i;
  }
}

TEST_F(SaveListTest, TheKitsSampleGameAndScenarioLoadAndShowInTheLists) {
  std::string error;
  // The samples are bought from the two nations' OOB files.
  std::filesystem::create_directories(dir_ / "game data/oobs");
  for (int nation : {11, 12}) {
    ASSERT_TRUE(WriteKitOob(nation, dir_ / "game data/oobs", &error)) << error;
  }
  ASSERT_TRUE(WriteKitSampleGames(dir_.path(), &error)) << error;
  EXPECT_EQ(files::GameRoot(), dir_.path());  // put back
  EXPECT_EQ(gScenario.SideNation[0], 0);      // the tables are left clear

  ASSERT_TRUE(LoadSavedGame(kSampleSaveSlot, false));
  EXPECT_EQ(gScenario.CurrentTurn, 0);
  EXPECT_EQ(int{gScenario.BattleFlowState},
            int{kFlowSide0Turn});  // the first turn begins on loading
  EXPECT_EQ(gScenario.SideNation[0], 12);
  EXPECT_EQ(gScenario.SideNation[1], 11);
  EXPECT_EQ(gMaxX, kKitSampleMapWidth);
  ReadSavedGameComment(kSampleSaveSlot, false);
  EXPECT_STREQ(gSaveComment, kSampleSaveComment);

  ResetGameGlobals();
  ASSERT_TRUE(LoadScenario(kSampleScenarioSlot));
  EXPECT_EQ(gScenario.CurrentTurn, 0);
  EXPECT_EQ(int{gScenario.BattleFlowState}, int{kFlowDeploySide1});
  EXPECT_STREQ(gScenName, kSampleScenarioComment);
  InitMenu(&gScreenMenu, 0, 0, 0, "");
  OpenMenu(&gScreenMenu);
  AddSlotListEntries(kListScenarios, 0);
  ButtonRec* row = FindButton(&gScreenMenu, 500);
  ASSERT_NE(row, nullptr);
  EXPECT_STREQ(row->text, kSampleScenarioComment);
  CloseMenu(&gScreenMenu);

  // The description is a briefing whose lines end in "*"; it shows before the battle.
  const std::string text = test_support::ReadText(dir_ / "scenarios/vtscn000.txt");
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '*');
  gStdFont = gfx8::FontBytes(font_);
  Script({Click(160, 427)});  // Start
  EXPECT_TRUE(RunScenarioBriefing(kSampleScenarioSlot));
  EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  gStdFont = {};
  ResetGameGlobals();
}

// The contrast ratio of two colours of the kit's palette, 1 to 21 (the ratio of their relative
// luminances, each plus 0.05).
double Contrast(int a, int b) {
  auto luminance = [](int index) {
    const auto& c = KitPalette()[static_cast<std::size_t>(index)];
    auto channel = [](int v) {
      const double s = v / 255.0;
      return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red) + 0.7152 * channel(c.green) + 0.0722 * channel(c.blue);
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What the last frame that showed the watched row in the wanted state showed of it: the ink of
// its label and its face.
struct RowLook {
  int state = -1;
  int ink = -1;
  int face = -1;
};
int g_watched_row = 0;
int g_wanted_state = 0;
int g_row_ink = -1;
RowLook g_row_look;

// The ink each drawing of the watched row's label used.
void NoteRowInk(PaneHandle, int, int y, TextColourTable colours, const char* text) {
  const ButtonRec* b = FindButton(&gScreenMenu, g_watched_row);
  if (b == nullptr || colours == nullptr || text == nullptr || std::strcmp(text, b->text) != 0) {
    return;
  }
  const int top = gPaneRect[gScreenMenu.pane].y0 + b->y0;
  if (y >= top && y < top + (b->y1 - b->y0)) g_row_ink = colours[kTextInkEntry];
}

// The face of the watched row in a presented frame: the commonest colour inside its rim.
void NoteRowFace(const gfx8::BufferView& view) {
  const ButtonRec* b = FindButton(&gScreenMenu, g_watched_row);
  if (b == nullptr || view.pixels == nullptr || b->state != g_wanted_state) return;
  const ScreenAreaRec& pane = gPaneRect[gScreenMenu.pane];
  std::map<int, int> counts;
  for (int y = pane.y0 + b->y0 + 2; y < pane.y0 + b->y1 - 2; ++y) {
    for (int x = pane.x0 + b->x0 + 2; x < pane.x0 + b->x1 - 2; ++x) {
      ++counts[view.pixels[static_cast<std::size_t>(y) * view.width + x]];
    }
  }
  int face = -1, most = 0;
  for (auto [colour, n] : counts) {
    if (n > most) face = colour, most = n;
  }
  g_row_look = {b->state, g_row_ink, face};
}

// The row under the mouse of a save list and the selected row of the scenario load list read
// clearly on the olive face of their state: their labels' ink stands out from it as well as
// the other rows' does.
TEST_F(SaveListTest, TheRowUnderTheMouseAndTheSelectedRowReadClearly) {
  fs::create_directories(dir_ / "scenarios");
  const sal::ScriptedMessage away = {sal::kWmMouseMove, 0, sal::PackPoint(5, 5)};
  const sal::ScriptedMessage over_row3 = {sal::kWmMouseMove, 0, sal::PackPoint(340, 70 + 42 + 5)};
  struct Case {
    const char* what;
    int row_id;
    std::vector<sal::ScriptedMessage> actions;
    int state;  // the row's state looked at
    bool scenario_list;
  } cases[] = {
      {"a row of the save list", 5, {away}, 0, false},
      {"the row under the mouse", 5, {over_row3}, 1, false},
      {"the selected row", 504, {Click(340, 60 + 14 * 4 + 5), away}, 2, true},
      {"the selected row under the mouse", 504, {Click(340, 60 + 14 * 4 + 5)}, 3, true},
  };
  for (const Case& c : cases) {
    g_watched_row = c.row_id;
    g_wanted_state = c.state;
    g_row_ink = -1;
    g_row_look = {};
    SetTextDrawHook(NoteRowInk);
    gfx8::SetPresentHook(NoteRowFace);
    std::vector<sal::ScriptedMessage> actions = c.actions;
    actions.push_back(Key(27));
    if (c.scenario_list) actions.insert(actions.end() - 1, Click(180, 428));  // NEXT clears it
    Script(actions);
    if (c.scenario_list) {
      std::int16_t slot = -1;
      RunScenarioLoadList(&slot);
    } else {
      RunSaveGameList(false);
    }
    gfx8::SetPresentHook({});
    SetTextDrawHook(nullptr);
    ASSERT_EQ(g_row_look.state, c.state) << c.what;
    ASSERT_GE(g_row_look.ink, 0) << c.what;
    EXPECT_GE(Contrast(g_row_look.ink, g_row_look.face), 7.0)
        << c.what << ": ink " << g_row_look.ink << " on " << g_row_look.face;
  }
}

TEST(DefaultSaveName, MarksTheNameTheGameMade) {
  const std::string name = MakeDefaultSaveName();
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(name.front(), 'T');
  EXPECT_EQ(name.back(), '\x01');
}

}  // namespace
