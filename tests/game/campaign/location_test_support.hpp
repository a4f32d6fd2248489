// A scripted random source for the theatre rules of the battle location choice: the test links
// with RandomBelow and RandomFromOne wrapped (see CMakeLists.txt), each case lists the draws it
// expects in order with the value each returns, and a draw of another kind or bound, or one more
// than scripted, fails the case.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/forces/location_rules.hpp"

namespace location_test {

struct Draw {
  bool fromOne;  // RandomFromOne(n), else RandomBelow(n)
  int n;
  int value;
};

// RandomBelow(99), RandomBelow(100), RandomBelow(n) and RandomFromOne(n) returning v.
inline Draw r99(int v) {
  return {false, 99, v};
}
inline Draw r100(int v) {
  return {false, 100, v};
}
inline Draw rb(int n, int v) {
  return {false, n, v};
}
inline Draw R(int n, int v) {
  return {true, n, v};
}

using Script = std::vector<Draw>;

// Joins pieces of a script: single draws and whole scripts.
struct Piece {
  Script draws;
  Piece(Draw d) : draws{d} {}               // NOLINT(google-explicit-constructor)
  Piece(Script s) : draws(std::move(s)) {}  // NOLINT(google-explicit-constructor)
};
inline Script Seq(std::initializer_list<Piece> pieces) {
  Script out;
  for (const Piece& p : pieces) out.insert(out.end(), p.draws.begin(), p.draws.end());
  return out;
}
// The six rolls of a random desert region; `region` names the one they give (12 when none).
Script DesertGiving(int region);

// Scripts the next draws; Finish checks that each was drawn and returns a description of what
// went wrong, "" when nothing did.
void Arm(const Script& script);
std::string Finish();

// The location modifiers a case expects after the call (their cleared values by default).
struct Modifiers {
  int result = -1;
  const char* name = "";
  int size = 0;
  int feature = 0;
  int climate = 0;
  int arid = 0;
  int savannah = 0;
  int frozen = 0;
  int roads = -1;
  int desertBuildings = 0;
  int plainFields = 0;
  int jungleGrass = 0;
};

struct Case {
  const char* what;
  bool (*rule)(LocationCall&);
  int month, year, nation0, nation1;
  Script draws;
  Modifiers after;
  bool ends = false;
  int resultBefore = -1;  // the region an earlier rule chose
};

// Clears the modifiers as the chain does before its rules, sets the battle date, runs the rule
// on the scripted draws and checks the draws, the result, the end and every modifier.
void RunCase(const Case& c);

}  // namespace location_test
