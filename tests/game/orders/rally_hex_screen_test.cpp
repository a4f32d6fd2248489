// The SET RALLY POINT screen driven by scripted keys and clicks: a click sets the shown
// formation's rally hex, the company and force buttons hand it on, the formation buttons step
// through the side's HQ units; and the PBEM security banner.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/globals.hpp"
#include "game/data/pbem_passwords.hpp"
#include "game/data/pbem_security.hpp"
#include "game/orders/orders_phase.hpp"
#include "game/rules/retreat_moves.hpp"
#include "game/rules/unit_selection.hpp"
#include "platform/sal/sal.hpp"
#include "tests/game/orders/orders_screen_fixture.hpp"

namespace {

// The tests queue clicks and keys first, then Run plays them through RunRallyHexScreen, and the
// results are read back from gForm, gLoc and gSelectedUnit and from the recorded printed text.
// SetUp builds the same seven formations for each test, with unit u leading formation u, so one
// index serves for both. State carries over between two Run calls in one test, which the clearing
// checks rely on. Table-driven tests call SetUp and TearDown around each case to get fresh
// formations.
constexpr int kRallyMarker = 3221;

// Side 0: company A (formation 0, HQ unit 0) with platoons B and C; company D (3) with platoon E
// (4); formation 6 led from off the map. Side 1: formation 5.
class RallyHexScreenTest : public orders_screen_fixture::OrdersScreenTest {
 protected:
  void SetUp() override {
    OrdersScreenTest::SetUp();
    Formation(0, 0, 1, 0);
    Formation(1, 1, 0, 0);
    Formation(2, 2, 0, 0);
    Formation(3, 3, 1, 3);
    Formation(4, 4, 0, 3);
    Formation(5, 5, 1, 5);
    Formation(6, 6, 0, 6);
    // This must follow the Formation calls, since Formation resets the whole record and would put
    // the side back to its default.
    gForm[5].FormationSide = 1;
    const int hexes[7][2] = {{10, 10}, {12, 10}, {14, 10}, {16, 12}, {18, 12}, {20, 20}, {5, 5}};
    for (int u = 0; u < 7; ++u) Make(u, u, 0, hexes[u][0], hexes[u][1]);
    gUnit[5].Side = 1;
    gLoc[5].Owner = 1;
    gUnit[6].OffMapUnit = 1;
  }
  // Replaces the whole record, so a rally hex or side left by an earlier case is wiped.
  // FormationHq is set to f, which holds only because unit f leads formation f.
  static void Formation(int f, int designation, int level, int higher_hq) {
    FormRec& r = gForm[f];
    r = FormRec{};
    r.FormationInUse = 1;
    r.Designation = static_cast<std::int16_t>(designation);
    r.CommandLevel = static_cast<std::uint8_t>(level);
    r.FormationHq = static_cast<std::int16_t>(f);
    r.FormationLeader = static_cast<std::int16_t>(higher_hq);
  }
  // The screen takes the unit by reference and writes back the one it ended on; that final unit is
  // the result.
  int Run(int unit) {
    auto shown = static_cast<std::int16_t>(unit);
    RunScript([&] { RunRallyHexScreen(shown); });
    return shown;
  }
  // Collects the rally columns in formation order, 0 meaning none, so one comparison also shows
  // that the other formations were left alone.
  static std::vector<int> RallyXs() {
    std::vector<int> xs;
    for (int f = 0; f < 7; ++f) xs.push_back(gForm[f].RallyX);
    return xs;
  }
};

TEST_F(RallyHexScreenTest, AClickSetsTheRallyHexOfTheShownFormation) {
  ClickHex(14, 13);
  ClickHex(29, 13);  // the border column: ignored
  Press('r');        // find the rally hex: the screen stays
  const int hq = Run(1);
  EXPECT_EQ(hq, 1);
  EXPECT_EQ(gSelectedUnit, 1);
  EXPECT_EQ(gForm[1].RallyX, 14);
  EXPECT_EQ(gForm[1].RallyY, 13);
  EXPECT_TRUE(Printed("SET RALLY POINT"));
  EXPECT_TRUE(Printed("Rally Hex: 14,13"));
  EXPECT_EQ(RallyXs(), (std::vector<int>{0, 14, 0, 0, 0, 0, 0}));
  // The marker is taken off the map on leaving.
  EXPECT_LT(static_cast<int>(gLoc[kRallyMarker].X), 1);
  // CLEAR takes it away again.
  Press('.');
  Run(1);
  EXPECT_EQ(gForm[1].RallyX, 0);
  EXPECT_EQ(gForm[1].RallyY, 0);
}

TEST_F(RallyHexScreenTest, TheCompanyButtonReachesTheCompanyAndItsPlatoons) {
  struct Case {
    const char* name;
    int unit;
    std::vector<int> xs;
  };
  const Case cases[] = {
      {"from platoon B: its company A and A's platoons", 1, {7, 7, 7, 0, 0, 0, 0}},
      {"from company A: A and its platoons", 0, {7, 7, 7, 0, 0, 0, 0}},
      {"from platoon E: company D and E", 4, {0, 0, 0, 7, 7, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    ClickHex(7, 8);
    Press('c');
    Run(c.unit);
    EXPECT_EQ(RallyXs(), c.xs);
    // The expected count comes from the table: three 7s for company A with B and C, two for
    // company D with E.
    const int count = static_cast<int>(std::count(c.xs.begin(), c.xs.end(), 7));
    EXPECT_TRUE(Printed(std::to_string(count) + " Formations changed in this Company"));
    TearDown();
  }
  // The last case has already torn down, so this gives the framework's own TearDown a set-up
  // fixture to work on.
  SetUp();
}

TEST_F(RallyHexScreenTest, TheForceButtonReachesEveryFormationOfTheSide) {
  // The enemy formation gets a value that is neither 0 nor the clicked 7, so both setting and
  // clearing it by mistake would show.
  gForm[5].RallyX = 3;
  ClickHex(7, 8);
  Press('a');
  Run(2);
  EXPECT_EQ(RallyXs(), (std::vector<int>{7, 7, 7, 7, 7, 3, 7}));
  // Seven formations less the enemy's one make 6; the formation led from off the map is counted.
  EXPECT_TRUE(Printed("6 Formations changed in this force"));
  // Cleared and then applied to the force, no formation of the side keeps a rally hex.
  Press('.');
  Press('a');
  Run(2);
  EXPECT_EQ(RallyXs(), (std::vector<int>{0, 0, 0, 0, 0, 3, 0}));
}

TEST_F(RallyHexScreenTest, TheFormationButtonsStepThroughTheSidesHqUnits) {
  struct Case {
    const char* name;
    int unit;
    std::vector<char> keys;
    int hq;
  };
  // Stepping back from unit 0 passes 6 (off the map) and 5 (enemy) and lands on 4; two steps
  // forward from 2 go through 3 to 4.
  const Case cases[] = {
      {"previous from B", 1, {'p'}, 0},
      {"previous from A wraps past the off-map HQ and the enemy", 0, {'p'}, 4},
      {"next from A", 0, {'g'}, 1},
      {"next twice from C", 2, {'g', 'g'}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    for (char k : c.keys) Press(k);
    EXPECT_EQ(Run(c.unit), c.hq);
    TearDown();
  }
  SetUp();
}

TEST_F(RallyHexScreenTest, BadUnitNumbersOpenNothing) {
  // Unit 3 still exists but belongs to no formation, which makes it a bad number in the list
  // below.
  gUnit[3].FormationIndex = -1;
  orders_screen_fixture::g_printed.clear();
  // Three blank messages act as a gauge: if the screen opened and read input, fewer than three
  // would remain.
  const std::vector<sal::ScriptedMessage> script(3);
  const std::int16_t bad[] = {-1, 3, 7, 1000};
  for (std::int16_t unit : bad) {
    SCOPED_TRACE(unit);
    sal::SalScriptInput(script);
    std::int16_t shown = unit;
    RunRallyHexScreen(shown);
    EXPECT_EQ(shown, unit);
    EXPECT_EQ(sal::SalScriptRemaining(), 3u);
  }
  EXPECT_TRUE(orders_screen_fixture::g_printed.empty());
}

TEST_F(RallyHexScreenTest, ThePbemBannerShowsOnlyInPbemGames) {
  orders_screen_fixture::g_printed.clear();
  ShowPbemSecurityBanner(false);
  EXPECT_TRUE(orders_screen_fixture::g_printed.empty());

  gEmail.Password[0][0] = kPasswordSetMarker[0];
  gScenario.SideNation[0] = 12;
  gScenario.SideNation[1] = 44;
  // Saves are printed under "Loads" and Reloads under "Fails", so the 3 here appears as 003 for
  // player 1 and the 2 below as 002 for player 2.
  gPbemState.Saves[0] = 3;
  gPbemState.Quits[0] = 1;
  gPbemState.Reloads[1] = 2;
  gPBEMMode = 0;
  ShowPbemSecurityBanner(false);
  const std::vector<std::string>& printed = orders_screen_fixture::g_printed;
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_NE(printed[0].find("Player 1 ("), std::string::npos);
  EXPECT_NE(printed[0].find("): Loads: 003, Quits: 001 Fails: 000"), std::string::npos);
  EXPECT_NE(printed[1].find("): : Loads: 000, Quits: 000 Fails: 002"), std::string::npos);

  gPBEMMode = kBasicSecurityMode;
  orders_screen_fixture::g_printed.clear();
  // The blank messages must be passed over before the key ends the wait; nothing remaining proves
  // that the banner read up to the key, and gLastKey at 0 that the key is not left for later code.
  script_.insert(script_.end(), 3, sal::ScriptedMessage{});
  script_.push_back({sal::kWmChar, 'x', 0});
  sal::SalScriptInput(script_);
  ShowPbemSecurityBanner(true);
  EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  EXPECT_EQ(gLastKey, 0);
  EXPECT_EQ(
      orders_screen_fixture::g_printed,
      (std::vector<std::string>{"Basic PBEM Security Mode", "Press any key to continue game..."}));
}

}  // namespace
