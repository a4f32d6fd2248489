/*
 * Pins the random generator to fixed number sequences, so a change in its arithmetic shows up at
 * once. The generator has one shared state, so each test sets it first and then depends on the
 * exact number and order of draws.
 */
#include "game/data/random.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::int32_t> Draws(int n) {
  std::vector<std::int32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(NextRandomDraw());
  return out;
}

TEST(Random, StartStateOneGivesTheKnownSequence) {
  SetRandomState(1);
  EXPECT_EQ(Draws(6),
            (std::vector<std::int32_t>{0, 119927, 950081144, 759785117, 1840109577, 702887796}));
}

TEST(Random, SeedKeepsOnlyTheLowerHalfAndRepeats) {
  SeedRandom(12345);
  EXPECT_EQ(GetRandomState(), 1002789326u);
  std::vector<std::int32_t> first = Draws(6);
  EXPECT_EQ(first, (std::vector<std::int32_t>{5298941, 781822323, 2110127236, 679427354, 1026346016,
                                              882641954}));
  SeedRandom(12345);
  EXPECT_EQ(Draws(6), first);
}

TEST(Random, BelowTakesTheDrawModuloN) {
  SeedRandom(12345);
  // These three calls use up the first three draws of the sequence above, in order, and give 41,
  // 822323 and 5.
  EXPECT_EQ(RandomBelow(100), 5298941 % 100);
  EXPECT_EQ(RandomBelowInt(1000000), 781822323 % 1000000);
  EXPECT_EQ(RandomFromOne(6), 2110127236 % 6 + 1);
}

TEST(Random, ZeroRangeGivesZeroWithoutDrawing) {
  SeedRandom(77);
  // A zero range must return before the modulo and leave the state alone, or later draws would
  // shift.
  std::uint64_t before = GetRandomState();
  EXPECT_EQ(RandomBelow(0), 0);
  EXPECT_EQ(RandomFromOne(0), 0);
  EXPECT_EQ(RandomBelowInt(0), 0);
  EXPECT_EQ(GetRandomState(), before);
}

TEST(Random, ResultsStayInRange) {
  SeedRandom(5);
  for (int i = 0; i < 2000; ++i) {
    int below = RandomBelow(7);
    int from_one = RandomFromOne(7);
    ASSERT_GE(below, 0);
    ASSERT_LT(below, 7);
    ASSERT_GE(from_one, 1);
    ASSERT_LE(from_one, 7);
  }
}

}  // namespace
