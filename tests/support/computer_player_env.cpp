// Test programs that link the computer player run with its routines in the battle rules' hook
// table, as the game does after start-up: the environment installs them before the first test.
#include <gtest/gtest.h>

#include "game/ai/computer_reactions.hpp"

namespace {

class ComputerPlayerEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { InstallComputerPlayerHooks(); }
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ComputerPlayerEnvironment);

}  // namespace
