// The computer's whole turn on a small battle: its moves stay legal turn after turn, the
// assaulting side closes on its objective, and a tank engages the threat it ranks first.
#include "game/ai/computer_turn.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/ai/computer_fire.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/random.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/spotting.hpp"
#include "game/shell/input_state.hpp"
#include "tests/game/ai/ai_fixture.hpp"

namespace {

using namespace ai_test;

struct Snapshot {
  std::vector<LocRec> loc;
  std::vector<UnitRec> unit;
};

Snapshot Take() {
  return {std::vector<LocRec>(gLoc, gLoc + gUnitCount),
          std::vector<UnitRec>(gUnit, gUnit + gUnitCount)};
}

// Walks the unit table after the side's turn: every unit stands where a unit may stand, only the
// acting side moved, nobody moved further than its speed, and every link names a real unit.
void CheckTurnWasLegal(const Snapshot& before, int side) {
  for (int i = 0; i < gUnitCount; ++i) {
    SCOPED_TRACE(testing::Message() << "unit " << i);
    const UnitRec& u = gUnit[i];
    const UnitRec& was = before.unit[i];
    EXPECT_EQ(u.InPlay, was.InPlay);
    EXPECT_LE(u.Status, 6);
    EXPECT_LE(u.Men, was.Men);
    if (u.CarriedBy >= 0) {
      ASSERT_LT(u.CarriedBy, gUnitCount);
      EXPECT_EQ(+gUnit[u.CarriedBy].Side, u.Side);
    } else if (u.OffMap == 0) {
      EXPECT_FALSE(IsOutsidePlayArea(gLoc[i].X, gLoc[i].Y));
    }
    const int moved = HexDistance(before.loc[i].X, before.loc[i].Y, gLoc[i].X, gLoc[i].Y);
    if (u.Side != side) {
      EXPECT_EQ(moved, 0);
    } else if (u.CarriedBy < 0 && was.CarriedBy < 0) {
      EXPECT_LE(moved, u.Speed);
      EXPECT_LE(moved, u.HexesMoved);
    }
    EXPECT_TRUE(u.Target == -1 || (u.Target >= 0 && u.Target < gUnitCount) || u.Target > 1000);
    if (u.Target >= 0 && u.Target < gUnitCount) {
      EXPECT_NE(+gUnit[u.Target].Side, u.Side);
    }
    EXPECT_TRUE(u.TransportPartner == -1 ||
                (u.TransportPartner >= 0 && u.TransportPartner < gUnitCount &&
                 gUnit[u.TransportPartner].Side == u.Side));
  }
}

// What the end of a side's turn clears for the next one.
void ClearTurnCounters() {
  for (int i = 0; i < gUnitCount; ++i) {
    UnitRec& u = gUnit[i];
    u.AiActed = 0;
    u.MovePointsUsed = 0;
    u.HexesMoved = 0;
    u.ShotsUsed = 0;
    u.HasFired = 0;
    for (auto& s : u.ShotsFired) s = 0;
  }
}

class ComputerTurnTest : public AiTest {
 protected:
  void SetUp() override {
    AiTest::SetUp();
    gScenario.SideMission[0] = 0;
    gScenario.SideMission[1] = 3;
    gScenario.SideMapEdge[0] = 0;
    gScenario.SideMapEdge[1] = 1;
    gScenario.BattleLength = 20;
    gScenario.CurrentTurn = 1;
    Objective(0, 32, 20, 1, 50);
    gComputerSide = 0;
  }
  // Side 0: an HQ, four rifle squads and two tanks in formation 1, at the west edge. Side 1: two
  // squads and a tank dug in near the objective, in formation 21.
  void SampleBattle() {
    Infantry(0, 0, 4, 20).UnitClass = 55;
    for (int i = 1; i <= 4; ++i) Infantry(i, 0, 4 + i % 2, 16 + 2 * i);
    Tank(5, 0, 6, 18);
    Tank(6, 0, 6, 24);
    for (int i = 0; i <= 6; ++i) gUnit[i].FormationIndex = 1;
    Formation(1, 0, 0);
    Infantry(7, 1, 33, 19);
    Infantry(8, 1, 33, 22);
    Tank(9, 1, 35, 20);
    for (int i = 7; i <= 9; ++i) {
      gUnit[i].FormationIndex = 21;
      gUnit[i].DugIn = 1;
    }
    Formation(21, 1, 7);
    gFormCon[21] = 0;
  }
  static int CentreDistance(int side) {
    int sum = 0, n = 0;
    for (int i = 0; i < gUnitCount; ++i) {
      if (gUnit[i].Side != side) continue;
      sum += HexDistance(gLoc[i].X, gLoc[i].Y, 32, 20);
      ++n;
    }
    return n > 0 ? sum / n : 0;
  }
};

TEST_F(ComputerTurnTest, AComputerSidePlaysSeveralLegalTurnsAndClosesOnItsObjective) {
  SampleBattle();
  SeedRandom(2024);
  const int start = CentreDistance(0);
  for (int turn = 1; turn <= 5; ++turn) {
    SCOPED_TRACE(testing::Message() << "turn " << turn);
    gScenario.CurrentTurn = static_cast<std::uint8_t>(turn);
    for (int side = 0; side < 2; ++side) {
      const Snapshot before = Take();
      RunComputerTurn(static_cast<std::int16_t>(side));
      CheckTurnWasLegal(before, side);
      ClearTurnCounters();
    }
  }
  EXPECT_LT(CentreDistance(0), start - 5);
  // The human side's formation was never taken over.
  EXPECT_EQ(gFormCon[21], 0);
  EXPECT_EQ(+gAiObjectiveX[0] > 0, true);
}

// Armour is held back in the first passes of the turn, not parked for it: a lone tank and a
// self-propelled gun far from the enemy both leave their start hexes toward the objective, on the
// first turn as on later ones.
TEST_F(ComputerTurnTest, ArmourHeldBackInTheFirstPassesStillMovesLaterInTheTurn) {
  for (int turn : {1, 2, 6}) {
    SCOPED_TRACE(testing::Message() << "turn " << turn);
    SetUp();
    Tank(0, 0, 4, 20);
    Tank(1, 0, 4, 26).UnitClass = 39;  // a self-propelled gun
    for (int i = 0; i <= 1; ++i) gUnit[i].FormationIndex = 1;
    Formation(1, 0, 0);
    Infantry(2, 1, 37, 20).FormationIndex = 21;
    Formation(21, 1, 2);
    gFormCon[21] = 0;
    gScenario.CurrentTurn = static_cast<std::uint8_t>(turn);
    SeedRandom(99);
    RunComputerTurn(0);
    for (int i = 0; i <= 1; ++i) {
      EXPECT_GT(+gLoc[i].X, 4) << "unit " << i;
      EXPECT_GT(+gUnit[i].HexesMoved, 0) << "unit " << i;
    }
    ClearTurnCounters();
  }
}

// Far from the enemy, an attacker's vehicle that can carry men and has no partner takes the foot
// unit beside it on board during the movement passes; a defender's, or one near the enemy, does
// not.
TEST_F(ComputerTurnTest, AFreeTransportFarFromTheEnemyPicksUpTheSquadBesideIt) {
  struct Case {
    int mission;
    int enemy_x;
    bool paired;
  };
  for (const Case c :
       {Case{0, 37, true}, Case{1, 37, true}, Case{3, 37, false}, Case{0, 20, false}}) {
    SCOPED_TRACE(testing::Message() << "mission " << c.mission << " enemy at " << c.enemy_x);
    SetUp();
    gScenario.SideMission[0] = static_cast<std::uint8_t>(c.mission);
    gScenario.CurrentTurn = 5;
    // A scout vehicle that carries ten men: no carrier the turn's own pairing looks at.
    UnitRec& scout = Place(0, 32, 0, 6, 20);
    scout.IsVehicle = 1;
    scout.Speed = 12;
    scout.CarryCapacity = 10;
    Infantry(1, 0, 7, 20);
    for (int i = 0; i <= 1; ++i) gUnit[i].FormationIndex = 1;
    Formation(1, 0, 0);
    Infantry(2, 1, c.enemy_x, 20).FormationIndex = 21;
    Formation(21, 1, 2);
    gFormCon[21] = 0;
    SeedRandom(5);
    RunComputerTurn(0);
    EXPECT_EQ(gUnit[0].TransportPartner == 1, c.paired);
    EXPECT_EQ(gUnit[1].TransportPartner == 0, c.paired);
    EXPECT_EQ(gUnit[1].CarriedBy == 0, c.paired);
  }
}

TEST_F(ComputerTurnTest, TheSameSeedPlaysTheSameTurn) {
  SampleBattle();
  SeedRandom(7);
  RunComputerTurn(0);
  const Snapshot first = Take();
  SetUp();
  SampleBattle();
  SeedRandom(7);
  RunComputerTurn(0);
  for (int i = 0; i < gUnitCount; ++i) {
    EXPECT_EQ(+gLoc[i].X, +first.loc[i].X) << i;
    EXPECT_EQ(+gLoc[i].Y, +first.loc[i].Y) << i;
  }
}

TEST_F(ComputerTurnTest, ATankEngagesTheThreatItRanksFirst) {
  Tank(0, 0, 10, 20);
  gUnit[0].FormationIndex = 1;
  Formation(1, 0, 0);
  Infantry(1, 1, 14, 20);  // 4 hexes
  Tank(2, 1, 18, 20);      // 8 hexes
  for (int t = 1; t <= 2; ++t) See(0, t);
  gScenario.CurrentTurn = 12;
  RunComputerTurn(0);
  const auto& calls = fire_order_stand_ins::Get().calls;
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front().firer, 0);
  EXPECT_EQ(calls.front().route, "vehicle");
  EXPECT_EQ(calls.front().target, 2);
}

TEST_F(ComputerTurnTest, OnlyTheHqAndTheHigherHqSpotForTheGuns) {
  // Formation 1 is the side's top formation: its HQ, unit 0, is its own higher HQ. Its OOB
  // number, 1, is also the number of a rifle squad, which is no HQ and spots for nobody. Every
  // spotter marks a different enemy squad, far beyond rifle range.
  gScenario.SideMission[0] = 3;
  Infantry(0, 0, 4, 20).UnitClass = 55;
  Infantry(1, 0, 4, 22);
  for (int i = 0; i <= 1; ++i) gUnit[i].FormationIndex = 1;
  Formation(1, 0, 0);
  gForm[1].FormationLeader = 0;
  gForm[1].HigherHq = 1;
  for (int i = 2; i <= 4; ++i) {
    Infantry(i, 1, 30, 14 + 4 * i);
    gUnit[i].FormationIndex = 21;
  }
  Formation(21, 1, 2);
  gFormCon[21] = 0;
  gScenario.CurrentTurn = 6;
  RunComputerTurn(0);
  int marked = 0;
  for (int i = 2; i <= 4; ++i) marked += gUnit[i].BombardCount != 0 ? 1 : 0;
  EXPECT_EQ(marked, 1);
}

TEST_F(ComputerTurnTest, ABattleThatIsOverOnlyChoosesTheObjective) {
  SampleBattle();
  gScenario.CurrentTurn = 99;
  const Snapshot before = Take();
  RunComputerTurn(0);
  EXPECT_GT(+gAiObjectiveX[0], 0);
  for (int i = 0; i < gUnitCount; ++i) {
    EXPECT_EQ(+gLoc[i].X, +before.loc[i].X);
    EXPECT_EQ(+gUnit[i].AiActed, 0);
  }
}

TEST_F(ComputerTurnTest, DemolitionChargesGoOffWhenEngineersOrCrowdsStandOnThem) {
  UnitRec& charge = Place(0, 134, 1, 20, 20);
  charge.Radio = 1;
  charge.CommandLink = 1;
  EXPECT_EQ(GetDetonationChance(0), 0);
  Infantry(1, 0, 20, 21).Men = 5;
  gLoc[0].Owner = 1;
  EXPECT_EQ(GetDetonationChance(0), 35 + (IsInfantryOrGunTarget(1) != 0 ? 15 : 0));
  gUnit[1].UnitClass = 20;  // an engineer
  EXPECT_EQ(GetDetonationChance(0), 90);
  gLoc[1].Hidden = 1;
  EXPECT_EQ(GetDetonationChance(0), 0);
}

}  // namespace

namespace {

TEST_F(ComputerTurnTest, KeysBetweenUnitsChangeOnlyDisplayPreferencesOrAskForTheMenu) {
  static std::vector<std::string> shown;
  shown.clear();
  gComputerTurnScreen.show_message = [](int, const char* text) { shown.emplace_back(text); };
  struct Case {
    char key;
    int entry;  // the preference changed, -1 none
    int expected;
    const char* message;
  };
  gPref[pref::kAnimation] = 1;
  gPref[pref::kMessageDelay] = 4;
  gTurnMenuRequest = 0;
  const Case cases[] = {
      {'a', pref::kAnimation, 0, "Animations Off"},
      {'a', pref::kAnimation, 1, "ANIMATIONS ON"},
      {'y', pref::kMessageDelay, 0, "Delay Length 0"},
      {',', pref::kMessageDelay, 1, "Delay Length 1"},
      {'s', pref::kMusic, 1, "SOUND ON"},
      {'[', pref::kFastArtillery, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    shown.clear();
    gLastKey = static_cast<std::uint16_t>(c.key);
    PollComputerTurnKeys();
    EXPECT_EQ(gLastKey, 0);
    EXPECT_EQ(gPref[c.entry], c.expected);
    EXPECT_EQ(shown, c.message != nullptr ? std::vector<std::string>{c.message}
                                          : std::vector<std::string>{});
    EXPECT_EQ(gTurnMenuRequest, 0);
  }
  gLastKey = 'q';
  PollComputerTurnKeys();
  EXPECT_EQ(gTurnMenuRequest, 1);
  gComputerTurnScreen = ComputerTurnScreen{};
}

}  // namespace

namespace {

// A smaller copy of the benchmark's battle (bench/computer_turn_bench.cpp) with the sides close
// enough to see and shoot at each other: 60 units a side in formations of 10 on a 60 x 60 map of
// woods and roads. Each side plays a turn from the same position with two seeds.
void BuildSixtyAgainstSixty() {
  BuildMassBattle({.width = 60,
                   .height = 60,
                   .units_per_side = 60,
                   .units_per_row = 10,
                   .east_x = 24,
                   .wood_columns = 5,
                   .wood_rows = 7,
                   .wood_period = 4,
                   .road_period = 20,
                   .objective_x = {40, 44, 40},
                   .objective_y = {15, 30, 45}});
  aiturn_stand_ins::Reset();
  fire_order_stand_ins::Reset();
  std::memset(static_cast<void*>(gWay), 0, sizeof gWay);
  gAiObjectiveX[0] = gAiObjectiveY[0] = gAiObjectiveX[1] = gAiObjectiveY[1] = 0;
}

std::uint64_t Fnv(const void* data, std::size_t size, std::uint64_t h) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  return h;
}

// Every decision of a turn leaves its mark in the unit and map-object records, the way-points,
// the shots handed to the fire order or the draws taken from the random source. A change that only
// makes the turn faster keeps the digests; one that changes a decision takes them anew.
TEST(ComputerTurnDigest, BothSidesPlayThePinnedTurnsOnSixtyAgainstSixty) {
  struct Case {
    int side;
    std::uint32_t seed;
    std::uint64_t digest;
    std::size_t shots;
  };
  const Case cases[] = {
      {0, 5, 5930403655851583805ull, 3862},
      {0, 977, 11317948406367398260ull, 3936},
      {1, 5, 3961842235898778098ull, 1632},
      {1, 977, 6893166181754556481ull, 1632},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "side " << c.side << " seed " << c.seed);
    BuildSixtyAgainstSixty();
    gComputerSide = static_cast<std::int16_t>(c.side);
    gActiveSide = static_cast<std::int16_t>(c.side);
    SeedRandom(c.seed);
    RunComputerTurn(static_cast<std::int16_t>(c.side));
    std::uint64_t h = 1469598103934665603ull;
    h = Fnv(gUnit, sizeof(UnitRec) * static_cast<std::size_t>(gUnitCount), h);
    h = Fnv(gLoc, sizeof(LocRec) * static_cast<std::size_t>(gUnitCount), h);
    h = Fnv(gWay, sizeof gWay, h);
    h = Fnv(gForm, sizeof gForm, h);
    const std::uint64_t random_state = GetRandomState();
    h = Fnv(&random_state, sizeof random_state, h);
    const auto& calls = fire_order_stand_ins::Get().calls;
    for (const auto& call : calls) {
      h = Fnv(call.route.data(), call.route.size(), h);
      for (const int v : {call.firer, call.slot, call.target}) h = Fnv(&v, sizeof v, h);
    }
    EXPECT_EQ(h, c.digest);
    EXPECT_EQ(calls.size(), c.shots);
  }
}

}  // namespace
