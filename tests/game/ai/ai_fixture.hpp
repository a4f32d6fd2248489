// The computer opponent's tests: a 40 x 40 battlefield of open ground, fresh for each test.
#pragma once

#include <gtest/gtest.h>

#include "game/ai/unit_moves.hpp"
#include "tests/game/ai/ai_battlefield.hpp"
#include "tests/game/ai/aiturn_stand_ins.hpp"
#include "tests/game/rules/fire_order_stand_ins.hpp"

namespace ai_test {

class AiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAiBattlefield(40, 40);
    aiturn_stand_ins::Reset();
    fire_order_stand_ins::Reset();
    gAiObjectiveX[0] = gAiObjectiveY[0] = gAiObjectiveX[1] = gAiObjectiveY[1] = 0;
  }
};

}  // namespace ai_test
