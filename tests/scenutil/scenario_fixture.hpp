// A small scenario set on disk for the scenario utility's tests: a temp install folder with a
// scenarios folder, one nation's OOB, and scenarios written through the game's save container.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "tests/support/temp_dir.hpp"

namespace scen_test {

inline constexpr int kNation = 7;
inline constexpr int kNamedType = 10;  // "Rifle Squad"
inline constexpr int kEmptyType = 11;  // no name in the OOB

class ScenarioSet : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Clears the tables and puts `units` units of kNation in play (unit u named "Unit u").
  static void MakeScenario(int units, int month, int year, int mission0, int mission1);
  // Saves the tables into the slot with the comment.
  void SaveSlot(int slot, std::string_view comment);
  std::filesystem::path Path(std::string_view name) const { return dir_ / name; }

  test_support::TempDir dir_;
  std::filesystem::path previous_root_;
};

}  // namespace scen_test
