// Stand-ins for the battle-rule services the spotting tests reach that are built later (reaction
// fire, smoke screens), and a small battlefield to spot on.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace rules_test {

struct StandIns {
  // TryReactionFire: what it answers (0 when empty), and the calls (observer, target).
  std::function<std::int16_t(std::int16_t observer, std::int16_t target)> reaction_fire;
  std::vector<std::pair<std::int16_t, std::int16_t>> reactions;
  std::vector<std::pair<std::int16_t, std::int16_t>> smoke_screens;  // LaySmokeScreenToward
};

StandIns& Get();
// Fresh stand-ins, fresh game tables, and a flat 40 x 40 map of open ground: visibility 20, the
// SPOT preferences at 100 percent, HIDDEN_FIRE on.
void ResetBattlefield();
// A unit in play at (x, y): 5 men, experience 70, size 3, Ready, facing direction 0, its three
// map objects hidden and owned by its side; gUnitCount follows.
void PlaceUnit(int unit, int side, int unit_class, int x, int y);

}  // namespace rules_test
