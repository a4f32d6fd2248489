// The map editor's tests: the game's graphics on the data kit's files in a temporary folder, a
// generated map of 60 x 50 hexes, waits off, and helpers that compare whole maps.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "mapeditor/map_state.hpp"

namespace editor_fixture {

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A fresh random map of the region on the current map size.
  static void GenerateMap(int region, unsigned seed);
};

// The first plane (by name) in which the live map differs from the copy, or "" when none does.
std::string FirstDifference(const MapStateRec& copy);
// A copy of the live map.
const MapStateRec& Snapshot(int which);

}  // namespace editor_fixture
