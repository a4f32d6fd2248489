// Suppression and the status it sets: thresholds by morale, the morale halving and its draws,
// aircraft, gliders, the MORALE preference and refused units.
#include "game/rules/suppression.hpp"

#include "tests/game/rules/rules_fixture.hpp"

namespace {

using rules_test::DrawsSince;
using rules_test::FindSeed;
using rules_test::PlaceUnit;

constexpr int kSquad = 1;

class Suppression : public rules_test::RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    PlaceUnit(kSquad, 1, 0, 10, 10);
  }
};

TEST_F(Suppression, StatusFollowsTheThresholdsOfTheUnitsMorale) {
  // An amount of 1 is never halved, so the result is exact whatever the draws.
  struct Case {
    int morale, before, expected_status;
  };
  const Case cases[] = {
      {60, 5, kStatusReady},        // 6 is not above (60 + 5) / 10
      {60, 6, kStatusPinned},       // 7
      {60, 18, kStatusPinned},      // 19 is not above (180 + 10) / 10
      {60, 19, kStatusRetreating},  // 20
      {60, 29, kStatusRetreating},  // 30 is not above (300 + 5) / 10
      {60, 30, kStatusRouted},      // 31
      {0, 0, kStatusRouted},        // morale 0 routs at any suppression
      {99, 98, kStatusRouted},      // 99 is the most there is
  };
  for (const Case& c : cases) {
    UnitRec& u = gUnit[kSquad];
    u.Morale = static_cast<std::uint8_t>(c.morale);
    u.Suppression = static_cast<std::uint8_t>(c.before);
    u.Status = kStatusReady;
    AddSuppression(kSquad, 1);
    EXPECT_EQ(u.Suppression, std::min(c.before + 1, 99)) << c.morale << " " << c.before;
    EXPECT_EQ(u.Status, c.expected_status) << c.morale << " " << c.before;
  }
}

TEST_F(Suppression, SuppressionStopsAt99AndNegativeAmountsStopAt1) {
  UnitRec& u = gUnit[kSquad];
  u.Morale = 0;  // no halving draw can succeed
  u.Suppression = 90;
  AddSuppression(kSquad, 50);
  EXPECT_EQ(u.Suppression, 99);
  AddSuppression(kSquad, -200);
  EXPECT_EQ(u.Suppression, 1);
  EXPECT_EQ(u.Status, kStatusRouted);  // morale 0: suppression 1 still routs
  u.Suppression = 0;
  AddSuppression(kSquad, -5);
  EXPECT_EQ(u.Suppression, 0);
  EXPECT_EQ(u.Status, kStatusReady);
}

TEST_F(Suppression, MinusNineNineNineTakesAllSuppressionAway) {
  // The refit and repair of a unit clear its suppression with -999: nothing is left and the
  // status goes back to Ready, for a squad and for an aircraft alike.
  PlaceUnit(2, 44, 1, 20, 20);
  struct Case {
    int unit, morale, before;
  };
  const Case cases[] = {{kSquad, 60, 40}, {kSquad, 0, 1}, {kSquad, 99, 99}, {2, 60, 1}};
  for (const Case& c : cases) {
    UnitRec& u = gUnit[c.unit];
    u.Morale = static_cast<std::uint8_t>(c.morale);
    u.Suppression = static_cast<std::uint8_t>(c.before);
    u.Status = kStatusRouted;
    AddSuppression(static_cast<std::int16_t>(c.unit), -999);
    EXPECT_EQ(u.Suppression, 0) << c.unit << " " << c.before;
    if (c.unit == kSquad) {
      EXPECT_EQ(u.Status, kStatusReady) << c.before;
    }
  }
}

TEST_F(Suppression, HighMoraleHalvesTheAmountWhenItsDrawFallsBelowMorale) {
  UnitRec& u = gUnit[kSquad];
  u.Morale = 150;
  // First draw below the morale: 40 becomes 20.
  FindSeed(1, [](const std::int32_t* d) { return d[0] % 300 < 150; });
  AddSuppression(kSquad, 40);
  EXPECT_EQ(u.Suppression, 20);
  // First draw at or above the morale: the whole amount.
  u.Suppression = 0;
  u.Status = kStatusReady;
  FindSeed(1, [](const std::int32_t* d) { return d[0] % 300 >= 150; });
  AddSuppression(kSquad, 40);
  EXPECT_EQ(u.Suppression, 40);
}

TEST_F(Suppression, DrawOrderIsFixed) {
  UnitRec& u = gUnit[kSquad];
  u.Morale = 0;
  // The morale draw is made on every call, also for an amount of 0.
  std::uint64_t before = GetRandomState();
  AddSuppression(kSquad, 0);
  EXPECT_EQ(DrawsSince(before), 1);
  // A pinned unit given 2 or 3 draws a second time.
  u.Suppression = 8;
  u.Status = kStatusPinned;
  u.Morale = 0;
  before = GetRandomState();
  AddSuppression(kSquad, 2);
  EXPECT_EQ(DrawsSince(before), 2);
  // Not for a Ready unit, nor for a larger amount.
  u.Status = kStatusReady;
  before = GetRandomState();
  AddSuppression(kSquad, 2);
  EXPECT_EQ(DrawsSince(before), 1);
  u.Status = kStatusPinned;
  before = GetRandomState();
  AddSuppression(kSquad, 4);
  EXPECT_EQ(DrawsSince(before), 1);
  // The second draw at or below the morale halves the amount again (morale 99 and draws that
  // miss the first halving and hit the second).
  u.Morale = 99;
  u.Suppression = 12;
  u.Status = kStatusPinned;
  FindSeed(2, [](const std::int32_t* d) { return d[0] % 300 >= 99 && d[1] % 100 <= 99; });
  AddSuppression(kSquad, 3);
  EXPECT_EQ(u.Suppression, 13);
}

TEST_F(Suppression, AircraftKeepOnlyAFlagAndDrawNothing) {
  UnitRec& jet = PlaceUnit(2, 44, 1, 20, 20);
  jet.Suppression = 40;
  const std::uint64_t before = GetRandomState();
  AddSuppression(2, 30);
  EXPECT_EQ(jet.Suppression, 1);
  EXPECT_EQ(jet.Status, kStatusReady);
  jet.Suppression = 0;
  AddSuppression(2, 30);
  EXPECT_EQ(jet.Suppression, 0);
  EXPECT_EQ(DrawsSince(before), 0);
}

TEST_F(Suppression, GlidersStayReadyAndPinnedFootUnitsGoToGround) {
  UnitRec& glider = PlaceUnit(2, 47, 0, 12, 12);
  glider.Morale = 0;
  AddSuppression(2, 50);
  EXPECT_EQ(glider.Status, kStatusReady);
  EXPECT_EQ(glider.Suppression, 50);

  struct Case {
    int cls;
    bool vehicle;
    int moved_after;
  };
  const Case cases[] = {{1, false, 0}, {3, false, 5}, {13, true, 5}};  // infantry, cavalry, tank
  for (const Case& c : cases) {
    UnitRec& u = PlaceUnit(3, c.cls, 0, 14, 14);
    u.IsVehicle = c.vehicle ? 1 : 0;
    u.HexesMoved = 5;
    u.Suppression = 7;  // morale 60: 8 pins
    AddSuppression(3, 1);
    EXPECT_EQ(u.Status, kStatusPinned) << c.cls;
    EXPECT_EQ(u.HexesMoved, c.moved_after) << c.cls;
  }
}

TEST_F(Suppression, WithMoraleOffSuppressionAccumulatesButUnitsStayReady) {
  gPref[pref::kMorale] = 0;
  UnitRec& u = gUnit[kSquad];
  u.Status = kStatusRetreating;
  u.PastRallyPoint = 223;
  u.Suppression = 60;
  AddSuppression(kSquad, 1);
  EXPECT_EQ(u.Suppression, 61);
  EXPECT_EQ(u.Status, kStatusReady);
  EXPECT_EQ(u.PastRallyPoint, 0);
}

TEST_F(Suppression, RefusedUnitsAreLeftAloneWithoutADraw) {
  struct Case {
    const char* what;
    int unit;
    void (*set)(UnitRec&);
  };
  const Case cases[] = {
      {"demolition charge", kSquad, [](UnitRec& u) { u.UnitClass = 134; }},
      {"abandoned", kSquad, [](UnitRec& u) { u.Status = kStatusAbandoned; }},
      {"reinforcement", kSquad, [](UnitRec& u) { u.ReinforcementTurn = 3; }},
      {"beyond the unit count", 10, [](UnitRec&) {}},
      {"negative", -1, [](UnitRec&) {}},
      {"beyond the table", 1000, [](UnitRec&) {}},
  };
  for (const Case& c : cases) {
    PlaceUnit(kSquad, 1, 0, 10, 10);
    PlaceUnit(10, 1, 0, 11, 10);
    if (c.unit == kSquad) c.set(gUnit[kSquad]);
    const UnitRec copy = gUnit[kSquad];
    const std::uint64_t before = GetRandomState();
    AddSuppression(static_cast<std::int16_t>(c.unit), 30);
    SuppressIfReady(static_cast<std::int16_t>(c.unit), 30);
    EXPECT_EQ(DrawsSince(before), 0) << c.what;
    EXPECT_EQ(std::memcmp(&copy, &gUnit[kSquad], sizeof copy), 0) << c.what;
    EXPECT_EQ(gUnit[10].Suppression, 0) << c.what;
  }
}

TEST_F(Suppression, SuppressIfReadyLeavesPinnedUnitsAlone) {
  UnitRec& u = gUnit[kSquad];
  u.Status = kStatusPinned;
  u.Suppression = 8;
  SuppressIfReady(kSquad, 20);
  EXPECT_EQ(u.Suppression, 8);
  u.Status = kStatusReady;
  u.Morale = 0;
  SuppressIfReady(kSquad, 20);
  EXPECT_EQ(u.Suppression, 28);
}

}  // namespace
