// A toolkit on a 640 x 480 main buffer with a small test font, for the screen tests.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "game/shell/input_state.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "platform/sal/sal.hpp"

namespace toolkit_fixture {

inline constexpr int kLine = 8;
inline constexpr std::uint8_t kFontBackground = 1;

// Every printable character: a glyph 5 wide with an ink first column, advance 6.
std::vector<std::uint8_t> MakeTestFont();

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Moves the mouse and clicks the left button at a screen position.
  void ClickAt(int x, int y);
  // Scripts the actions for the null system layer, each after three quiet pump steps (a screen
  // that redraws drops the input that arrived before).
  static void Script(const std::vector<sal::ScriptedMessage>& actions);
  static sal::ScriptedMessage Click(int x, int y);
  static sal::ScriptedMessage Key(char c);
  std::vector<std::uint8_t> font_;
};

}  // namespace toolkit_fixture
