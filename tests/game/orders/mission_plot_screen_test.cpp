// The mission-plotting screen driven with the mouse: a hex is picked on the map, a battery is
// given a bombardment and a mortar smoke on it, and the plotted map is written as a PNG beside
// the test; the hex-pick mode, the bombardment-turn limit and the list's eligibility rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/map_scene.hpp"
#include "datakit/unit_icons.hpp"
#include "game/data/button_help.hpp"
#include "game/data/fire_plan.hpp"
#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/preferences_file.hpp"
#include "game/orders/hover_services.hpp"
#include "game/orders/mission_plot.hpp"
#include "game/rules/artillery_missions.hpp"
#include "game/rules/spotting.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/waits.hpp"
#include "game/shell/window_proc.hpp"
#include "platform/gfx8/buffers.hpp"
#include "platform/sal/sal.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kObserver = 0, kBattery = 1, kMortar = 2;
constexpr int kHowitzer = 7, kMortarTube = 8;

// Scripted messages of the test's own window procedure: click a button by its id (wParam), click
// a hex (wParam x, lParam y), write the screen as a PNG.
constexpr std::uint32_t kClickButton = 0x0401;
constexpr std::uint32_t kClickHex = 0x0402;
constexpr std::uint32_t kSnapshot = 0x0403;
// Move the mouse onto a hex (wParam x, lParam y) without clicking; note the hover line's state.
constexpr std::uint32_t kHoverHex = 0x0404;
constexpr std::uint32_t kProbe = 0x0405;
// Draw every text button of the side panel again over the screen and note the ones that change
// a pixel (something was drawn over them).
constexpr std::uint32_t kCheckCovered = 0x0406;

struct Probe {
  int hover_output = -1;
  int hover_unit = -2;
};
Probe g_probe;
std::vector<std::string> g_texts;

std::string g_png;
std::vector<int> g_missing_buttons;
// The faults the check below finds: text buttons something was drawn over, captions that meet
// another caption or a text button, and either reaching past the side panel.
std::vector<std::string> g_faults;
int g_checked = 0;

struct Box {
  std::string what;
  int x0, y0, x1, y1;
};
std::vector<Box> g_captions;

// Notes the captions the panel prints over its text buttons.
void NoteCaption(PaneHandle pane, int x, int y, TextColourTable, const char* text) {
  if (pane != gPane[kPaneSide] || text == nullptr) return;
  static const char* const kCaptions[] = {
      "Air Entry and Exit", "Clear dark hexes",    "Priority tgt hex",
      "Switch to:",         "Blast Radius On/Off", "Programme"};
  for (const char* caption : kCaptions) {
    if (std::strncmp(text, caption, std::strlen(caption)) != 0) continue;
    // A panel drawn again replaces the caption's place.
    std::erase_if(g_captions, [&](const Box& b) { return b.what == text; });
    g_captions.push_back({text, x, y, x + MeasureText(text), y + FontLineHeightOf(gCurFont)});
  }
}

void CheckCoveredButtons() {
  const gfx8::BufferView view = gfx8::GetBufferView(gMainBuffer);
  const std::size_t size = static_cast<std::size_t>(view.width) * view.height;
  const std::vector<std::uint8_t> frame(view.pixels, view.pixels + size);
  const int panel_width = gPaneRect[kPaneSide].x1 - gPaneRect[kPaneSide].x0;
  std::vector<Box> boxes = g_captions;
  for (ButtonRec* b = gScreenMenu.first; b != nullptr; b = b->next) {
    if (!b->shape.empty() || b->text[0] == 0 || b->state == kButtonLabel) continue;
    ++g_checked;
    boxes.push_back({std::string("button ") + b->text, b->x0, b->y0, b->x1, b->y1});
    DrawButton(&gScreenMenu, b);
    if (std::memcmp(frame.data(), view.pixels, size) != 0) {
      g_faults.push_back("something is drawn over the button " + std::to_string(b->id) + " " +
                         b->text);
      std::memcpy(view.pixels, frame.data(), size);
    }
  }
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Box& a = boxes[i];
    if (a.x0 < 0 || a.x1 > panel_width) g_faults.push_back(a.what + " reaches past the panel");
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const Box& b = boxes[j];
      const bool meet = a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
      if (meet && (i < g_captions.size() || j < g_captions.size())) {
        g_faults.push_back(a.what + " meets " + b.what);
      }
    }
  }
}

void ClickAt(int sx, int sy) {
  const std::intptr_t point = sal::PackPoint(sx, sy);
  MainWindowProc(sal::kWmMouseMove, 0, point);
  MainWindowProc(sal::kWmLButtonDown, 0, point);
}

std::intptr_t TestWindowProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (message == kClickButton) {
    const ButtonRec* b = FindButton(&gScreenMenu, static_cast<int>(wParam));
    if (b == nullptr || b->x1 <= b->x0) {
      g_missing_buttons.push_back(static_cast<int>(wParam));
      return 0;
    }
    const ScreenAreaRec& pane = gPaneRect[gScreenMenu.pane];
    ClickAt(pane.x0 + (b->x0 + b->x1) / 2, pane.y0 + (b->y0 + b->y1) / 2);
    return 0;
  }
  if (message == kHoverHex) {
    int px = 0;
    int py = 0;
    HexOffsetToScreenCentre(static_cast<int>(wParam) - gViewOriginX,
                            static_cast<int>(lParam) - gViewOriginY, &px, &py);
    const std::intptr_t point =
        sal::PackPoint(gPaneRect[kPaneMap].x0 + px, gPaneRect[kPaneMap].y0 + py);
    return MainWindowProc(sal::kWmMouseMove, 0, point);
  }
  if (message == kProbe) {
    g_probe = {gMapHoverOutput, gHoverSelectedUnit};
    return 0;
  }
  if (message == kClickHex) {
    int px = 0;
    int py = 0;
    HexOffsetToScreenCentre(static_cast<int>(wParam) - gViewOriginX,
                            static_cast<int>(lParam) - gViewOriginY, &px, &py);
    ClickAt(gPaneRect[kPaneMap].x0 + px, gPaneRect[kPaneMap].y0 + py);
    return 0;
  }
  if (message == kCheckCovered) {
    CheckCoveredButtons();
    return 0;
  }
  if (message == kSnapshot) {
    std::string error;
    EXPECT_TRUE(WriteScreenPng(g_png, &error)) << error;
    return 0;
  }
  return MainWindowProc(message, wParam, lParam);
}

std::vector<sal::ScriptedMessage> Quiet(int steps) {
  return std::vector<sal::ScriptedMessage>(static_cast<std::size_t>(steps));
}

void Then(std::vector<sal::ScriptedMessage>& script, std::vector<sal::ScriptedMessage> more) {
  script.insert(script.end(), more.begin(), more.end());
}

std::vector<sal::ScriptedMessage> Button(int id) {
  auto s = Quiet(2);
  s.push_back({kClickButton, static_cast<std::uintptr_t>(id), 0});
  return s;
}

std::vector<sal::ScriptedMessage> Hex(int x, int y) {
  auto s = Quiet(2);
  s.push_back({kClickHex, static_cast<std::uintptr_t>(x), y});
  return s;
}

std::vector<sal::ScriptedMessage> Escape() {
  auto s = Quiet(2);
  s.push_back({sal::kWmKeyDown, sal::kVkEscape, 0});
  return s;
}

void SetWeapon(int index, int range, int sabot_range) {
  WeaponCacheRec& w = gWeaponCache[index];
  w = WeaponCacheRec{};
  w.InUse = 1;
  w.WeaponClass = 6;
  w.WarheadSize = 5;
  w.HeKill = 20;
  w.Range = static_cast<std::uint8_t>(range);
  w.SabotRange = static_cast<std::uint8_t>(sabot_range);
}

UnitRec& Place(int unit, int cls, int x, int y, int icon) {
  UnitRec& u = gUnit[unit];
  u = UnitRec{};
  u.InPlay = 1;
  u.UnitClass = static_cast<std::uint8_t>(cls);
  u.Icon = static_cast<std::int16_t>(icon);
  u.Men = 6;
  u.UnitSize = 2;
  u.Experience = 70;
  u.CommandLink = 1;
  u.CarriedBy = u.FirstPassenger = u.Target = u.Spotter = -1;
  u.FormationIndex = -1;
  u.LeaderIndex = -1;
  u.TypeCacheIndex = -1;
  u.CrewLink = -1;
  for (int s = 0; s < 4; ++s) u.WeaponCacheIndex[s] = -1;
  std::snprintf(u.Name, sizeof u.Name, "Unit %d", unit);
  gLoc[unit] = LocRec{};
  gLoc[unit].X = gLoc[unit].Y = -1;
  gLoc[unit].SecondSprite = -1;
  if (x >= 0) {
    MoveMapObject(unit, x, y);
    SetUnitMapIcons(0, unit);
  }
  gUnitCount = static_cast<std::int16_t>(std::max<int>(gUnitCount, unit + 1));
  return u;
}

class MissionPlotScreenTest : public ::testing::Test {
 protected:
  // The data kit's graphics are written and started once for all the tests.
  static void SetUpTestSuite() {
    dir_ = new test_support::TempDir;
    std::string error;
    started_ = map_scene::StartGraphics(dir_->path(), 800, 600, &error);
    ASSERT_TRUE(started_) << error;
  }
  static void TearDownTestSuite() {
    if (started_) map_scene::StopGraphics();
    delete dir_;
    dir_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(started_);
    ResetGameGlobals();
    map_scene::FillBusyMap(48, 36, 0);
    for (int object = 0; object < loc_slot::kCount; ++object) gLoc[object].X = gLoc[object].Y = -1;
    sal::SalUseBackend(sal::MakeNullBackend());
    ASSERT_TRUE(sal::SalStartUp("plot", nullptr));
    sal::SalSetWindowProc(TestWindowProc);
    gDelaysEnabled = 0;
    gComputerSide = 2;
    gActiveSide = 0;
    gMapViewSide = 0;
    gScenario.CurrentTurn = 3;
    gScenario.BattleLength = 30;
    gScenario.BattleYear = 44;
    gScenario.SideMission[0] = 0;
    gScenario.SideMission[1] = 3;
    gScenario.Visibility = 20;
    gUnitCount = 0;
    SetWeapon(kHowitzer, 80, 0);
    SetWeapon(kMortarTube, 20, 3);
    Place(kObserver, 63, 14, 22, kit_icon::kInfantry);
    UnitRec& battery = Place(kBattery, 10, -1, -1, kit_icon::kInfantry);
    battery.OffMap = battery.OffMapUnit = battery.IndirectFire = 1;
    battery.WeaponCacheIndex[0] = kHowitzer;
    battery.Ammo[0][0] = 30;
    battery.RateOfFire = 4;
    UnitRec& mortar = Place(kMortar, 5, 12, 24, kit_icon::kInfantry);
    mortar.IndirectFire = 1;
    mortar.WeaponCacheIndex[0] = kMortarTube;
    mortar.Ammo[0][0] = 20;
    mortar.SmokeRounds = 6;
    mortar.RateOfFire = 3;
    gPlanStep = 0;
    gPlotEntryTurn = 1;
    gAirEntryZone = 2;
    gAirExitZone = 6;
    SetZoomLevel(kDefaultZoomLevel);
    FitViewportToPane(kPaneMap);
    // The mouse rests in the middle of the map, away from the edges that scroll it.
    gMouseX = 250;
    gMouseY = 250;
    g_missing_buttons.clear();
    g_png = (fs::path(MISSION_PLOT_PICTURES_DIR) / "mission_plotted.png").string();
    fs::create_directories(MISSION_PLOT_PICTURES_DIR);
  }
  void TearDown() override {
    sal::SalShutDown();
    gDelaysEnabled = 1;
    ClearMenuList();
    ClearButtonHelp();
  }
  static inline test_support::TempDir* dir_ = nullptr;
  static inline bool started_ = false;
};

TEST_F(MissionPlotScreenTest, PlotsABombardmentAndASmokeMissionWithTheMouse) {
  std::vector<sal::ScriptedMessage> script = Hex(17, 20);
  Then(script, Button(2000 + kBattery));
  Then(script, Button(3000 + kMortar));
  Then(script, Quiet(3));
  script.push_back({kSnapshot, 0, 0});
  Then(script, Escape());
  sal::SalScriptInput(script);

  EXPECT_EQ(RunMissionPlotScreen(kObserver, 1), 2000);
  EXPECT_TRUE(g_missing_buttons.empty()) << g_missing_buttons.front();
  const UnitRec& battery = gUnit[kBattery];
  const UnitRec& mortar = gUnit[kMortar];
  EXPECT_EQ(+battery.Target, 1001);
  EXPECT_EQ(battery.TargetX, 17);
  EXPECT_EQ(battery.TargetY, 20);
  EXPECT_EQ(+battery.Spotter, kObserver);
  EXPECT_EQ(battery.MissionCounter, GetArtilleryResponseDelay(kBattery, kObserver, 0));
  EXPECT_GT(battery.MissionCounter, 0);
  EXPECT_EQ(battery.AirEntryEdge, 2);
  EXPECT_EQ(battery.AirExitEdge, 6);
  EXPECT_EQ(+mortar.Target, 1002);
  EXPECT_EQ(mortar.TargetX, 17);
  EXPECT_EQ(+mortar.Spotter, kObserver);
  // The plotting unit keeps the hex it plotted on.
  EXPECT_EQ(gUnit[kObserver].TargetX, 17);
  EXPECT_TRUE(fs::exists(g_png));
  // The normal layout is back: the map pane is as wide as before the screen.
  EXPECT_EQ(gPaneRect[kPaneSide].x1 - gPaneRect[kPaneSide].x0, 106);
}

// Before the battle the fire is pre-planned for the bombardment turn, which stops at the
// battle's length.
TEST_F(MissionPlotScreenTest, PrePlannedFireGoesIntoTheFirePlan) {
  gScenario.CurrentTurn = 0;
  gPlanStep = 0;
  std::vector<sal::ScriptedMessage> script = Hex(17, 20);
  for (int i = 0; i < 3; ++i) Then(script, Button(9000));
  Then(script, Button(2000 + kBattery));
  for (int i = 0; i < 30; ++i) Then(script, Button(9000));
  Then(script, Escape());
  sal::SalScriptInput(script);
  EXPECT_EQ(RunMissionPlotScreen(kObserver, 1), 2000);
  EXPECT_TRUE(g_missing_buttons.empty());
  const FirePlanRec& plan = FirePlanOf(kBattery);
  EXPECT_EQ(plan.Active, 1);
  EXPECT_EQ(plan.Step[3].Kind, 1);
  EXPECT_EQ(plan.Step[3].TargetX, 17);
  EXPECT_EQ(plan.Step[3].TargetY, 20);
  EXPECT_EQ(gUnit[kBattery].MissionCounter, 0);
  EXPECT_EQ(gPlanStep, 30);
}

// Shifting a mission by one hex in 1944: one sixth of a turn for a forward observer that sees
// the new hex, two more when it cannot; a shift of three hexes changes nothing.
TEST_F(MissionPlotScreenTest, ShiftingAMissionDelaysItByTheSpotter) {
  UnitRec& battery = gUnit[kBattery];
  battery.Target = 1001;
  battery.TargetX = 17;
  battery.TargetY = 20;
  battery.MissionCounter = 2;
  std::vector<sal::ScriptedMessage> script = Button(6000 + kBattery);
  Then(script, Hex(20, 20));  // three hexes away: ignored
  Then(script, Hex(18, 20));
  Then(script, Escape());
  sal::SalScriptInput(script);
  EXPECT_EQ(RunMissionPlotScreen(kObserver, 1), 2000);
  EXPECT_TRUE(g_missing_buttons.empty());
  const bool sees = GetLineOfSightRange(kObserver, -18, -20) < 99;
  EXPECT_EQ(battery.TargetX, 18);
  EXPECT_EQ(battery.MissionCounter, 2 + 1 + (sees ? 0 : 2));
  EXPECT_EQ(+battery.Spotter, kObserver);
}

// Choosing air entry zone 3 while the exit zone is 4 moves the exit zone to 7.
TEST_F(MissionPlotScreenTest, AnEntryZoneNextToTheExitZoneMovesTheExit) {
  gAirExitZone = 4;
  std::vector<sal::ScriptedMessage> script = Button(6);  // show the zones
  Then(script, Button(10003));
  Then(script, Escape());
  sal::SalScriptInput(script);
  EXPECT_EQ(RunMissionPlotScreen(kObserver, 1), 2000);
  EXPECT_TRUE(g_missing_buttons.empty());
  EXPECT_EQ(gAirEntryZone, 3);
  EXPECT_EQ(gAirExitZone, 7);
}

// In hex-pick mode a click on a hex the unit sees ends the screen with its range.
TEST_F(MissionPlotScreenTest, HexPickReturnsTheRangeToASeenHex) {
  std::vector<sal::ScriptedMessage> script = Hex(0, 10);  // the border: ignored
  Then(script, Hex(14, 24));
  sal::SalScriptInput(script);
  EXPECT_EQ(RunMissionPlotScreen(kMortar, 0), 2);
  EXPECT_EQ(gUnit[kMortar].TargetX, 14);
  EXPECT_EQ(gUnit[kMortar].TargetY, 24);
  sal::SalScriptInput(Escape());
  EXPECT_EQ(RunMissionPlotScreen(kMortar, 0), 2000);
  EXPECT_EQ(RunMissionPlotScreen(1000, 0), 2000);
}

// The captions and text buttons under the list (the air display switch, "Clear", "Target" or
// "Blast Radius", the list switch and "Cancel") stand clear of each other and inside the panel,
// before the first turn and after it, with the longer "Displayed" label, and in a wider face.
TEST_F(MissionPlotScreenTest, TheButtonsUnderTheListStandClear) {
  struct Case {
    int turn;
    bool zones_shown;
    bool wide_face;
    const char* picture;
  } cases[] = {
      {0, false, false, "plot_before_battle.png"},
      {0, true, false, "plot_zones_shown.png"},
      {3, false, false, "plot_in_battle.png"},
      {0, true, true, "plot_wide_face.png"},
  };
  const FontHandle font = gCurFont;
  for (const Case& c : cases) {
    gScenario.CurrentTurn = static_cast<std::uint8_t>(c.turn);
    if (c.wide_face) SetFont(gFontV6);
    g_faults.clear();
    g_captions.clear();
    g_checked = 0;
    g_png = (fs::path(MISSION_PLOT_PICTURES_DIR) / c.picture).string();
    std::vector<sal::ScriptedMessage> script;
    if (c.zones_shown) script = Button(6);
    Then(script, Quiet(3));
    script.push_back({kCheckCovered, 0, 0});
    script.push_back({kSnapshot, 0, 0});
    Then(script, Escape());
    sal::SalScriptInput(script);
    SetTextDrawHook(NoteCaption);
    EXPECT_EQ(RunMissionPlotScreen(kObserver, 1), 2000);
    SetTextDrawHook(nullptr);
    SetFont(font);
    EXPECT_TRUE(g_missing_buttons.empty());
    EXPECT_GE(g_checked, 4) << c.picture;
    EXPECT_GE(g_captions.size(), 4u) << c.picture;
    for (const std::string& fault : g_faults) ADD_FAILURE() << c.picture << ": " << fault;
  }
}

// Both air lists offer the entry and exit zone buttons the fire-mission list has.
TEST_F(MissionPlotScreenTest, TheAirListsChooseZonesLikeTheArtilleryList) {
  Place(3, 50, -1, -1, kit_icon::kInfantry);             // a light aircraft for the spotters list
  std::vector<sal::ScriptedMessage> script = Button(6);  // show the zones
  Then(script, Button(77));                              // to the spotters list
  Then(script, Button(10605));                           // exit by zone 5
  Then(script, Button(77));                              // to the airborne list
  Then(script, Button(10001));                           // enter by zone 1
  Then(script, Escape());
  sal::SalScriptInput(script);
  EXPECT_EQ(RunMissionPlotScreen(kObserver, 1), 2000);
  EXPECT_TRUE(g_missing_buttons.empty());
  EXPECT_EQ(gAirExitZone, 5);
  EXPECT_EQ(gAirEntryZone, 1);
}

// While a hex is picked the hover line describes the hex under the mouse for the firing unit, and
// the message bar carries the turn status line; both are put back afterwards.
TEST_F(MissionPlotScreenTest, HexPickDescribesTheHexUnderTheMouse) {
  g_texts.clear();
  SetTextDrawHook([](PaneHandle, int, int, TextColourTable, const char* text) {
    g_texts.emplace_back(text != nullptr ? text : "");
  });
  gHoverSelectedUnit = -1;
  gMapHoverOutput = 0;
  std::vector<sal::ScriptedMessage> script = Quiet(2);
  script.push_back({kProbe, 0, 0});
  script.push_back({kHoverHex, 16, 20});
  Then(script, Quiet(3));
  Then(script, Escape());
  sal::SalScriptInput(script);
  EXPECT_EQ(RunMissionPlotScreen(kMortar, 0), 2000);
  SetTextDrawHook(nullptr);
  EXPECT_EQ(g_probe.hover_output, 1);
  EXPECT_EQ(g_probe.hover_unit, kMortar);
  EXPECT_EQ(+gMapHoverOutput, 0);
  EXPECT_EQ(gHoverSelectedUnit, -1);
  auto printed = [](const std::string& part) {
    for (const std::string& t : g_texts) {
      if (t.find(part) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(printed("Hex 16,20"));
  EXPECT_TRUE(printed(" Turn 3 "));
  EXPECT_TRUE(printed("Firing unit is"));
}

// The rows AddFireMissionEntries lists for the observer's hex (24, 18).
int Rows() {
  ClearMenuList();
  gCurPane = kPaneSide;
  InitMenu(&gScreenMenu, 0, 0, 0, "");
  gUnit[kObserver].TargetX = 24;
  gUnit[kObserver].TargetY = 18;
  const int rows = AddFireMissionEntries(kObserver, 0, -1, 0);
  CloseMenu(&gScreenMenu);
  return rows;
}

TEST_F(MissionPlotScreenTest, OnlyReadyUnitsInContactThatHaveNotMovedAreListed) {
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(gMissionBombardOk[kBattery], 1);
  EXPECT_EQ(gMissionSmokeOk[kMortar], 1);
  struct Case {
    const char* what;
    void (*spoil)(UnitRec&);
  } cases[] = {
      {"moved", [](UnitRec& u) { u.HexesMoved = 1; }},
      {"carried", [](UnitRec& u) { u.CarriedBy = 0; }},
      {"retreating", [](UnitRec& u) { u.Status = kStatusRetreating; }},
      {"reinforcement", [](UnitRec& u) { u.ReinforcementTurn = 5; }},
      {"out of contact", [](UnitRec& u) { u.CommandLink = 0; }},
  };
  for (const Case& c : cases) {
    UnitRec saved = gUnit[kMortar];
    c.spoil(gUnit[kMortar]);
    EXPECT_EQ(Rows(), 1) << c.what;
    gUnit[kMortar] = saved;
  }
  // Before the battle a unit out of contact is listed.
  gScenario.CurrentTurn = 0;
  gScenario.SideMission[0] = 0;
  gUnit[kMortar].CommandLink = 0;
  EXPECT_EQ(Rows(), 2);
  // In turns 0 and 1 a defender plots nothing, nor do both sides of a meeting engagement.
  gScenario.SideMission[0] = 3;
  EXPECT_EQ(Rows(), 0);
  gScenario.CurrentTurn = 1;
  gScenario.SideMission[0] = gScenario.SideMission[1] = 1;
  EXPECT_EQ(Rows(), 0);
}

// The mortar's minimum range is its weapon's sabot-range column; a hex too near marks it and
// clears its flags.
TEST_F(MissionPlotScreenTest, ReachMarksUnitsThatCannotTargetTheHex) {
  gUnit[kMortar].Target = -1;
  gUnit[kObserver].TargetX = 14;
  ClearMenuList();
  gCurPane = kPaneSide;
  InitMenu(&gScreenMenu, 0, 0, 0, "");
  gUnit[kObserver].TargetX = 13;  // two hexes from the mortar
  gUnit[kObserver].TargetY = 24;
  AddFireMissionEntries(kObserver, 0, -1, 0);
  EXPECT_EQ(gMissionSmokeOk[kMortar], 0);
  EXPECT_EQ(gMissionBombardOk[kMortar], 0);
  const ButtonRec* cancel = FindButton(&gScreenMenu, 4000 + kMortar);
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(cancel->state & 2, 2);
  // The off-map battery has no maximum and no minimum.
  EXPECT_EQ(gMissionBombardOk[kBattery], 1);
  CloseMenu(&gScreenMenu);
}

TEST_F(MissionPlotScreenTest, TheTwentySecondUnitGoesOnTheNextPage) {
  for (int n = 3; n < 23; ++n) {
    UnitRec& u = Place(n, 10, -1, -1, 0);
    u.OffMap = u.OffMapUnit = u.IndirectFire = 1;
    u.WeaponCacheIndex[0] = kHowitzer;
    u.Ammo[0][0] = 10;
    u.RateOfFire = 4;
  }
  ClearMenuList();
  gCurPane = kPaneSide;
  InitMenu(&gScreenMenu, 0, 0, 0, "");
  gUnit[kObserver].TargetX = 24;
  gUnit[kObserver].TargetY = 18;
  EXPECT_EQ(AddFireMissionEntries(kObserver, 0, -1, 0), 21);
  EXPECT_NE(FindButton(&gScreenMenu, 8001), nullptr);
  EXPECT_EQ(FindButton(&gScreenMenu, 8000), nullptr);
  CloseMenu(&gScreenMenu);
  ClearMenuList();
  InitMenu(&gScreenMenu, 0, 0, 0, "");
  EXPECT_EQ(AddFireMissionEntries(kObserver, 0, -1, 21), 1);
  EXPECT_NE(FindButton(&gScreenMenu, 1022), nullptr);
  EXPECT_NE(FindButton(&gScreenMenu, 8000), nullptr);
  CloseMenu(&gScreenMenu);
}

}  // namespace
