// Scripted random draws: a test writes down the draws it expects a rule to make, in order, each as
// a range of values, and Script() finds a state of the random source whose next draws fall in
// those ranges. Drawn() then tells whether the rule made exactly that many draws.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/data/random.hpp"

namespace draws {

// One draw of RandomBelow(n) whose value lies in lo..hi.
struct Draw {
  std::int32_t n;
  std::int32_t lo;
  std::int32_t hi;
};

// RandomBelow(n) giving lo..hi, or exactly v.
constexpr Draw Below(int n, int lo, int hi) {
  return {n, lo, hi};
}
constexpr Draw Below(int n, int v) {
  return {n, v, v};
}
// RandomFromOne(n) giving lo..hi, or exactly v.
constexpr Draw FromOne(int n, int lo, int hi) {
  return {n, lo - 1, hi - 1};
}
constexpr Draw FromOne(int n, int v) {
  return {n, v - 1, v - 1};
}
// The r99 rolls of the rules: a roll above c (succeeding "r99 > c") and one at most c (failing).
constexpr Draw Over(int c) {
  return {99, c + 1, 98};
}
constexpr Draw NotOver(int c) {
  return {99, 0, c};
}
// A roll below c (succeeding "r99 < c") and one of c or more (failing).
constexpr Draw Under(int c) {
  return {99, 0, c - 1};
}
constexpr Draw NotUnder(int c) {
  return {99, c, 98};
}
// A start roll or another R100 of any value.
constexpr Draw AnyR100() {
  return {100, 0, 99};
}

inline bool Meets(const std::vector<Draw>& script) {
  for (const Draw& d : script) {
    const std::int32_t v = NextRandomDraw() % d.n;
    if (v < d.lo || v > d.hi) return false;
  }
  return true;
}

// The state the last Script() call chose.
inline std::uint64_t& ScriptStart() {
  static std::uint64_t start = 0;
  return start;
}
inline std::size_t& ScriptLength() {
  static std::size_t length = 0;
  return length;
}

// The state before the one `state` follows: the generator's step run backwards.
inline std::uint64_t StepBack(std::uint64_t state) {
  constexpr std::uint64_t kMultiplier = 22695477;
  std::uint64_t inverse = kMultiplier;  // Newton's iteration for the inverse modulo 2^64
  for (int i = 0; i < 6; ++i) inverse *= 2 - kMultiplier * inverse;
  return (state - 1) * inverse;
}

// Sets the random source to a state whose next draws meet the script. The first draw with a
// narrow range is met by building the state backwards from a value in it; the others are searched
// for. The states tried are the same in every run, so a test always sees the same numbers.
inline void Script(const std::vector<Draw>& script) {
  std::size_t first = 0;
  while (first < script.size() && script[first].lo == 0 &&
         script[first].hi == script[first].n - 1) {
    ++first;
  }
  for (std::uint64_t i = 1; i < 100000000ull; ++i) {
    std::uint64_t state = i * 0x9E3779B97F4A7C15ull;
    if (first < script.size()) {
      const Draw& d = script[first];
      const std::uint64_t value = static_cast<std::uint64_t>(d.lo + i % (d.hi - d.lo + 1));
      state = (value << 32) | (state & 0xFFFFFFFFull);
      for (std::size_t k = 0; k <= first; ++k) state = StepBack(state);
    }
    SetRandomState(state);
    if (Meets(script)) {
      ScriptStart() = state;
      ScriptLength() = script.size();
      SetRandomState(state);
      return;
    }
  }
  ADD_FAILURE() << "no random state meets the script";
}

// True when exactly the scripted number of draws were made since Script().
inline bool Drawn() {
  const std::uint64_t now = GetRandomState();
  SetRandomState(ScriptStart());
  for (std::size_t i = 0; i < ScriptLength(); ++i) NextRandomDraw();
  const bool same = GetRandomState() == now;
  SetRandomState(now);
  return same;
}

}  // namespace draws
