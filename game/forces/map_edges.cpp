/*
 * Looks for a home nation among the two sides, asks HomeEdge for its edge against the other
 * nation, and stores that edge for the home side and the opposite one for its opponent. The rules
 * are tried in the order of kRuleOrder and the first that names either nation decides alone. If
 * none does, side 0 counts as home and keeps its stored edge, and side 1 gets the opposite.
 */
#include "game/forces/map_edges.hpp"

#include <algorithm>
#include <initializer_list>

#include "game/data/globals.hpp"
#include "game/data/random.hpp"
#include "game/data/setup_state.hpp"

namespace {

bool IsIn(int nation, std::initializer_list<int> list) {
  return std::find(list.begin(), list.end(), nation) != list.end();
}

int RandomEdge() {
  return RandomBelow(100) > 50 ? 1 : 0;
}

constexpr std::initializer_list<int> kColonialWars = {23, 50, 26, 22, 8, 88, 72};

// The edge of the home nation against the other nation, or -1 when no rule names `home`.
int HomeEdge(int home, int other) {
  switch (home) {
    case 44:
      return IsIn(other, {6,  33, 19, 20, 53, 75, 73, 34, 13, 12, 28,
                          27, 7,  30, 48, 59, 83, 84, 85, 86, 82, 31})
                 ? 1
                 : 0;
    case 17:
      return other != 10 ? 1 : 0;
    case 11:
      return IsIn(other, {5, 19, 14, 20}) ? 0 : 1;
    case 12:
    case 13:
      return 1;
    case 4:
      if (IsIn(other, {1, 40, 47, 6,  33, 34, 13, 12, 19, 28, 27,
                       7, 30, 49, 48, 59, 83, 84, 85, 86, 82, 90})) {
        return 1;
      }
      return other == 8 ? RandomEdge() : 0;
    case 7:
      if (IsIn(other, {33, 14, 19, 20, 75, 73, 30, 40, 28, 27, 1,
                       13, 12, 49, 48, 59, 83, 84, 85, 86, 82, 6})) {
        return 1;
      }
      return IsIn(other, kColonialWars) ? RandomEdge() : 0;
    case 6:
      if (IsIn(other, {33, 73, 30, 48, 59, 83, 84, 85, 86, 82, 45})) return 1;
      return IsIn(other, kColonialWars) ? RandomEdge() : 0;
    case 2:
      return IsIn(other, {5, 19, 14, 20, 79, 11, 43, 39, 87}) ? 0 : 1;
    case 36:
      return IsIn(other, {5, 19, 14, 2, 11, 43, 39, 38, 87, 79}) ? 0 : 1;
    case 37:
    case 38:
      return IsIn(other, {5, 19, 14, 2, 11, 43, 39, 87, 79}) ? 0 : 1;
    case 39:
    case 87:
    case 79:
      return 0;
    case 5:
      return 1;
    case 66:
      return IsIn(other, {65, 79, 11}) ? 0 : 1;
    default:
      // The rules in kRuleOrder each have a case here. A number added there without a case would
      // send -1 on, stored as 255.
      return -1;
  }
}

// The rules in their order; the US rule names the marines first when they take part.
constexpr int kRuleOrder[] = {44, 17, 11, 12, 4, 7, 6, 2, 36, 37, 38, 39, 87, 79, 5, 66};

}  // namespace

void DecideMapEdgesByNations() {
  if (gMapSidesLocked != 0) return;
  const int nation0 = gScenario.SideNation[0];
  const int nation1 = gScenario.SideNation[1];
  int home = nation0;
  int edge = gScenario.SideMapEdge[0];
  // Order settles a battle where both nations have a rule: 44 against 11 uses rule 44, so 44 gets
  // edge 0 and 11 gets 1.
  for (int rule : kRuleOrder) {
    int h = rule;
    // Rule 12 also stands for 13. In 12 against 13, 13 becomes home with edge 1 and 12 gets 0.
    if (rule == 12) {
      if (nation0 == 13 || nation1 == 13) {
        h = 13;
      } else if (nation0 != 12 && nation1 != 12) {
        continue;
      }
    } else if (nation0 != rule && nation1 != rule) {
      continue;
    }
    home = h;
    edge = HomeEdge(h, nation0 == h ? nation1 : nation0);
    break;
  }
  const int home_side = nation0 == home ? 0 : 1;
  gScenario.SideMapEdge[home_side] = static_cast<std::uint8_t>(edge);
  gScenario.SideMapEdge[1 - home_side] = static_cast<std::uint8_t>(edge == 0 ? 1 : 0);
}
