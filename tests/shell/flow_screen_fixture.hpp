// A toolkit test with the battle and menu sheets written into a game root of its own, the memory
// pool, the null system layer on a driven clock, the test font as every font, and every text
// drawn recorded (texts()).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/clock/clock.hpp"
#include "tests/shell/toolkit_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace flow_screen_fixture {

class FlowScreenTest : public toolkit_fixture::ToolkitTest {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  static std::vector<std::string>& texts();
  static int CountText(const std::string& text);

  static std::unique_ptr<test_support::TempDir> sheets_;
  test_support::TempDir dir_;
  clocks::ManualClock clock_;
  clocks::Clock* previous_clock_ = nullptr;
};

}  // namespace flow_screen_fixture
