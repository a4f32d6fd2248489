/*
 * A linear congruential generator on one shared 64-bit state, so all callers advance the same
 * sequence, and restoring a state taken earlier repeats the draws that followed it.
 */
#include "game/data/random.hpp"

#include "platform/clock/clock.hpp"

namespace {

constexpr std::uint64_t kMultiplier = 22695477;
std::uint64_t g_state = 1;

}  // namespace

std::int32_t NextRandomDraw() {
  g_state = g_state * kMultiplier + 1;
  return static_cast<std::int32_t>((g_state >> 32) & 0x7FFFFFFFu);
}

std::int32_t RandomBelowInt(std::int32_t n) {
  if (n == 0) return 0;
  return NextRandomDraw() % n;
}

std::int16_t RandomBelow(std::int16_t n) {
  return static_cast<std::int16_t>(RandomBelowInt(n));
}

std::int16_t RandomFromOne(std::int16_t n) {
  if (n == 0) return 0;
  return static_cast<std::int16_t>(RandomBelow(n) + 1);
}

// The product wraps at 32 bits before it is widened; seed 0 gives state 1, the value g_state
// starts with.
void SeedRandom(std::uint32_t seed) {
  g_state = static_cast<std::uint32_t>(seed * static_cast<std::uint32_t>(kMultiplier) + 1u);
}

void SeedRandomFromClock() {
  SeedRandom(clocks::Milliseconds());
}

std::uint64_t GetRandomState() {
  return g_state;
}

void SetRandomState(std::uint64_t state) {
  g_state = state;
}
