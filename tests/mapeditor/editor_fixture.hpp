// The map editor's tests: the game's graphics on the data kit's files in a temporary folder, the
// null system layer with the editor's window procedure (input is scripted), a generated map of
// 60 x 50 hexes, waits off, and helpers that compare whole maps and read printed texts.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
// Texts printed while recording is on (recording replaces drawing).
void RecordTexts(bool on);
const std::vector<std::string>& PrintedTexts();
bool WasPrinted(const std::string& part);
// A copy of the live map.
MapStateRec& Snapshot(int which);

}  // namespace editor_fixture
