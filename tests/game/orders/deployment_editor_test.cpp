// The scenario editor's tools on the deployment screen: the victory objective editor (moving,
// valuing and owning objectives; clicks off the map and ESC), and which of the deployment
// screen's editor buttons open their screens where.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/data/globals.hpp"
#include "game/forces/scenario_editor.hpp"
#include "game/orders/deployment.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/panes_text.hpp"
#include "tests/game/forces/scened_stand_ins.hpp"
#include "tests/game/orders/orders_screen_fixture.hpp"

namespace {

using orders_screen_fixture::kTank;
using orders_screen_fixture::Messages;

class DeploymentEditorTest : public orders_screen_fixture::PlayerTurnTest {
 protected:
  void SetUp() override {
    PlayerTurnTest::SetUp();
    scened_stand_ins::calls() = {};
    PlaceForcesOnStartEdges(-1);
    ViewAt(10, 10);
    gActiveSide = 0;
    ResetObjectives();
  }
  // Objectives 0..2 on the map, the others not placed.
  static void ResetObjectives() {
    for (int i = 0; i < 21; ++i) {
      gScenario.ObjectiveX[i] = 222;
      gScenario.ObjectiveY[i] = 222;
      gScenario.ObjectiveValue[i] = 100;
      gScenario.ObjectiveOwner[i] = 2;
    }
    for (int i = 0; i < 3; ++i) {
      gScenario.ObjectiveX[i] = static_cast<std::uint8_t>(10 + i);
      gScenario.ObjectiveY[i] = 12;
    }
  }
  // A click on a side-panel button at its design position.
  static void ClickPanel(Messages& script, int x, int y) {
    ClickScreen(script, gPaneRect[kPaneSide].x0 + x + 4, gPaneRect[kPaneSide].y0 + y + 4);
  }
  static void RunEditor(Messages script) {
    Press(script, 'q');
    sal::SalScriptInput(script);
    RunVictoryObjectiveEditor();
    EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  }
  static int Hex(int n) { return gScenario.ObjectiveX[n] * 1000 + gScenario.ObjectiveY[n]; }
};

TEST_F(DeploymentEditorTest, ObjectivesMoveByEnterKeysAndClicks) {
  Messages script;
  Press(script, 'n');  // objective 1, the cursor stays on objective 0's hex
  Press(script, '\r');
  RunEditor(script);
  EXPECT_EQ(Hex(1), 10012);
  EXPECT_EQ(+gBlock[10][12].Shade, 0);  // shading is cleared on leaving
  EXPECT_EQ(+gLoc[2001].X, 10);
  EXPECT_EQ(+gPref[1], 1);

  // The cursor keys step from objective 0's hex; 2 and 8 move along y.
  script.clear();
  Press(script, 'p');  // 0 wraps to 20
  for (char c : {'6', '6', '2', '2', '2', '8'}) Press(script, c);
  Press(script, '\r');
  RunEditor(script);
  EXPECT_EQ(Hex(20), gMapCursorX * 1000 + gMapCursorY);
  EXPECT_GT(gMapCursorX, 10);

  // A left click places the current objective on the clicked hex; 'o' brings the cursor back.
  script.clear();
  Press(script, 'n');
  Press(script, 'n');
  ViewAt(12, 12);  // the view centred on objective 2, as the editor leaves it
  ClickHex(script, 7, 9);
  RunEditor(script);
  EXPECT_EQ(Hex(2), 7009);
  EXPECT_EQ(+gLoc[2002].X, 7);
  EXPECT_EQ(+gLoc[2002].Y, 9);
}

TEST_F(DeploymentEditorTest, ValuesStepByFiveWithinTheirBoundsAndOwnersCycle) {
  struct Case {
    int value;
    char key;
    int presses;
    int want;
  };
  const Case cases[] = {{240, 'a', 1, 245}, {240, 'a', 3, 245}, {10, 's', 1, 5},
                        {9, 's', 1, 9},     {12, 's', 2, 7},    {100, 'a', 2, 110}};
  for (const Case& c : cases) {
    gScenario.ObjectiveValue[0] = static_cast<std::uint8_t>(c.value);
    Messages script;
    for (int i = 0; i < c.presses; ++i) Press(script, c.key);
    RunEditor(script);
    EXPECT_EQ(gScenario.ObjectiveValue[0], c.want) << c.value << c.key << c.presses;
  }
  gScenario.ObjectiveOwner[0] = 0;
  for (int want : {1, 2, 0}) {
    Messages script;
    Press(script, 'v');
    RunEditor(script);
    EXPECT_EQ(gScenario.ObjectiveOwner[0], want);
  }
  EXPECT_EQ(Hex(0), 10012);  // nothing moved
}

TEST_F(DeploymentEditorTest, ClearAllAsksThreeQuestions) {
  struct Case {
    const char* clear;
    const char* value;
    const char* owner;
    int hex, want_value, want_owner;
  };
  const Case cases[] = {
      {"y", "250\r", "1\r", 2002, 250, 1},
      {"n", "251\r", "3\r", 10012, 100, 2},
      {"n", "\x1b", "\x1b", 10012, 100, 2},
      {"Y", "0\r", "0\r", 2002, 0, 0},
  };
  for (const Case& c : cases) {
    ResetObjectives();
    Messages script;
    Press(script, 'c');
    Type(script, c.clear);
    Type(script, c.value);
    Type(script, c.owner);
    RunEditor(script);
    EXPECT_EQ(Hex(0), c.hex) << c.clear << c.value;
    EXPECT_EQ(Hex(20), c.hex == 2002 ? 2002 : 222222);
    EXPECT_EQ(gScenario.ObjectiveValue[7], c.want_value) << c.value;
    EXPECT_EQ(gScenario.ObjectiveOwner[7], c.want_owner) << c.owner;
  }
}

TEST_F(DeploymentEditorTest, ClicksOffTheMapAndEscapeChangeNothing) {
  const ScenarioRec before = gScenario;
  Messages script;
  ClickScreen(script, gPaneRect[kPaneSide].x0 + 60, gPaneRect[kPaneSide].y0 + 300);
  ClickScreen(script, 300, 470);  // the message pane
  ClickScreen(script, 639, 479);
  for (char c : {'k', '5', '~'}) Press(script, c);
  Escape(script);
  sal::SalScriptInput(script);
  RunVictoryObjectiveEditor();
  EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  EXPECT_EQ(0, std::memcmp(&before, &gScenario, sizeof before));
  // An objective that is not on the map is never a place for the cursor.
  script.clear();
  for (int i = 0; i < 5; ++i) Press(script, 'n');
  Press(script, 'o');
  RunEditor(script);
  EXPECT_LT(gMapCursorX, gMaxX);
  EXPECT_LT(gMapCursorY, gMaxY);
}

TEST_F(DeploymentEditorTest, EditorButtonsRunTheirScreensOnlyInTheEditor) {
  struct Case {
    const char* name;
    int side;
    int editor, setup;
    int x, y;
    bool objectives, unit_data, map_edit, generator;
  };
  const Case cases[] = {
      {"objectives, battle", 0, 0, 0, 4, 110, false, false, false, false},
      {"objectives, editor", 0, 1, 0, 4, 110, true, false, false, false},
      {"unit data, battle", 0, 0, 0, 68, 110, false, false, false, false},
      {"unit data, editor", 0, 1, 0, 68, 110, false, true, false, false},
      {"objectives, map view", 2, 0, 1, 4, 125, true, false, false, false},
      {"map editor, map view", 2, 0, 1, 21, 380, false, false, true, false},
      {"generator, map view", 2, 0, 1, 36, 350, false, false, false, true},
      {"map editor, plain view", 2, 0, 0, 21, 380, false, false, false, false},
      {"generator, plain view", 2, 0, 0, 36, 350, false, false, false, false},
  };
  for (const Case& c : cases) {
    scened_stand_ins::calls() = {};
    gEditorMode = static_cast<std::uint8_t>(c.editor);
    gMapSetupAllowed = static_cast<std::uint8_t>(c.setup);
    orders_screen_fixture::g_printed.clear();
    Messages script;
    ClickPanel(script, c.x, c.y);
    Press(script, 'q');  // leaves the screen the button opened
    Press(script, 'q');  // and the deployment screen
    sal::SalScriptInput(script);
    RunDeploymentPhase(c.side);
    sal::SalScriptInput({});
    EXPECT_EQ(Printed("SET OBJ"), c.objectives) << c.name;
    EXPECT_EQ(Printed("MAP GENERATOR"), c.generator) << c.name;
    EXPECT_EQ(scened_stand_ins::calls().unit_data_editor, c.unit_data ? 1 : 0) << c.name;
    EXPECT_EQ(scened_stand_ins::calls().map_edit_screen, c.map_edit ? 1 : 0) << c.name;
    if (c.unit_data) {
      EXPECT_EQ(scened_stand_ins::calls().last_unit, kTank);
    }
    EXPECT_EQ(+gDeploying, 0);
    gEditorMode = 0;
  }
}

TEST_F(DeploymentEditorTest, AuxiliaryStatusCyclesOnlyInTheEditor) {
  for (int editor : {0, 1}) {
    gEditorMode = static_cast<std::uint8_t>(editor);
    gUnit[orders_screen_fixture::kRifles].AuxStatus = 0;
    Messages script;
    Press(script, 'n');           // the rifles, the side's second unit
    ClickPanel(script, 36, 140);  // Set Auxiliary Status
    Press(script, 'q');
    sal::SalScriptInput(script);
    RunDeploymentPhase(0);
    EXPECT_EQ(gUnit[orders_screen_fixture::kRifles].AuxStatus != 0, editor == 1) << editor;
  }
  gEditorMode = 0;
}

}  // namespace
