/*
 * Chooses position, value and owner for a battle's objectives and writes them to gScenario.
 * PlaceVictoryObjectives resets the slots, then takes the meeting placement when both sides have
 * mission 1, and otherwise draws between a scattered line and three clusters. The attack patterns
 * share AttackAndDefence and SetAttackDefenceValues, which give every objective to the defender.
 * Positions are drawn again while IsUnsuitableObjectiveHex rejects them, but the tries are limited
 * and the last draw then stands. Map size, hex flags, missions and map edges must be set
 * beforehand.
 */
#include "game/mapgen/objectives.hpp"

#include <algorithm>
#include <cstring>

#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/random.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/startup.hpp"

namespace {

// Three groups of seven: a centre at index 0, 7 or 14, followed by its six ring members.
constexpr int kObjectives = 21;
constexpr int kUnplaced = 222;

int Trunc(double v) {
  return static_cast<int>(v);
}

// The clamp keeps a negative or oversized bound from being distorted by the 16-bit conversion.
int RB(int n) {
  return RandomBelow(static_cast<std::int16_t>(std::clamp(n, 0, 32767)));
}

// Saturates instead of wrapping. The largest value used here, the top bonus of 45 plus 210, just
// fits at 255.
std::uint8_t Byte(int v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

int ShotgunPercent() {
  return gGameSettings.shotgun_percent;
}

void SetObjective(int i, int x, int y) {
  gScenario.ObjectiveX[i] = Byte(x);
  gScenario.ObjectiveY[i] = Byte(y);
}

// The attacker (side 1 when it assaults or advances), the defender and the attacker's edge.
struct Sides {
  int attacker, defender, edge;
};

// Only side 1's mission decides: 0 or 1 makes it the attacker, anything else makes side 0 the
// attacker. An edge other than 1 is read as 0.
Sides AttackAndDefence() {
  const int m1 = gScenario.SideMission[1];
  Sides s{};
  s.attacker = (m1 == 0 || m1 == 1) ? 1 : 0;
  s.defender = 1 - s.attacker;
  s.edge = gScenario.SideMapEdge[s.attacker] == 1 ? 1 : 0;
  return s;
}

// Raises only values below the threshold, so higher ones already in the scenario survive and a
// second call changes no value. With bonus 10 and a defender on mission 3, a value of 120 becomes
// 160, or 210 on a one-in-four draw.
void SetAttackDefenceValues(const Sides& s, int bonus) {
  const bool defend = gScenario.SideMission[s.defender] == 3;
  for (int i = 0; i < kObjectives; ++i) {
    gScenario.ObjectiveOwner[i] = static_cast<std::uint8_t>(s.defender);
    const int value = gScenario.ObjectiveValue[i];
    if (defend) {
      if (value < 150)
        gScenario.ObjectiveValue[i] = Byte(RandomFromOne(4) == 1 ? bonus + 200 : bonus + 150);
    } else if (value < 100) {
      gScenario.ObjectiveValue[i] = Byte(RandomFromOne(5) == 1 ? bonus + 150 : bonus + 100);
    }
  }
}

// The distance of a ring member: 1, or with the wide ring 2..6 by four draws.
int RingDistance(bool wide) {
  if (!wide) return 1;
  // The draws are independent and the last success wins: 70, 20, 95, 10 sets 3, then 5, and
  // returns 5.
  int d = 2;
  if (RB(99) > 60) d = 3;
  if (RB(99) > 60) d = 4;
  if (RB(99) > 90) d = 5;
  if (RB(99) > 90) d = 6;
  return d;
}

// Keeps the hex off the border ring. The inner max stops the upper bound falling below 1 on a tiny
// map, which std::clamp does not allow.
int ClampX(int x) {
  return std::clamp(x, 1, std::max(1, gMaxX - 2));
}
int ClampY(int y) {
  return std::clamp(y, 1, std::max(1, gMaxY - 2));
}

// The ring member's hex in direction j from the centre, kept inside the map.
void RingHex(int cx, int cy, int j, bool wide, int* x, int* y) {
  // The distance is drawn per member, so a wide ring is uneven. Near the map's edge the clamping
  // can put two members on one hex.
  const int d = RingDistance(wide);
  StepHex(j, d, cx, cy, x, y);
  *x = ClampX(*x);
  *y = ClampY(*y);
}

// Slides an unsuitable hex along x one hex at a time: towards x = 1, or towards higher x, never
// past the last column inside the map.
int SlideX(int x, int y, bool towards_low) {
  // The slide can end here with the hex still unsuitable; callers take the result without another
  // test.
  const int last = std::min(98, std::max(1, gMaxX - 2));
  while (IsUnsuitableObjectiveHex(x, y)) {
    if (towards_low) {
      if (x <= 1) break;
      --x;
    } else {
      if (x >= last) break;
      ++x;
    }
  }
  return x;
}

// Sets three centres around one line of columns, at the middle, upper and lower rows, and gives
// each a ring of six.
void PlaceClusters() {
  const int bonus = ObjectiveSizeBonus();
  const Sides s = AttackAndDefence();
  int line = 0;
  if (s.edge == 1) {
    line = Trunc(0.33 * gMaxX);
    // When the computer is not attacking, the line moves further from the middle: with gMaxX 100
    // and a draw of 3, 33 becomes 33 - (3 + 10) = 20. The other edge mirrors this, 66 becoming 79.
    if (s.attacker != gComputerSide) line = Trunc(line - (RB(Trunc(0.05 * gMaxX)) + 0.1 * gMaxX));
  } else {
    line = Trunc(0.66 * gMaxX);
    if (s.attacker != gComputerSide) line = Trunc(RB(Trunc(0.05 * gMaxX)) + 0.1 * gMaxX + line);
  }
  SetAttackDefenceValues(s, bonus);
  const bool wide = RB(99) > 66;
  const double spread[3] = {0.14, 0.12, 0.12};
  for (int c = 0; c < 3; ++c) {
    const int centre = c * 7;
    int x = 0, y = 0;
    for (int tries = 0; tries < 999; ++tries) {
      const int sx = Trunc(spread[c] * gMaxX);
      // Subtracting two equal draws makes columns near the line the likeliest.
      x = line + RB(sx) - RB(sx);
      if (c == 0) {
        y = gMaxY / 2 + RB(20) - RB(20);
      } else if (c == 1) {
        y = RB(Trunc(0.25 * gMaxY)) + RB(Trunc(0.25 * gMaxY)) + 2;
        // Rows above the one-third mark are pulled down to it: with gMaxY 90, draws of 4 and 5
        // give 11, which becomes 29.
        if (y < 0.333 * gMaxY) y = Trunc(0.333 * gMaxY);
      } else {
        y = gMaxY - RB(Trunc(0.2 * gMaxY)) - RB(Trunc(0.2 * gMaxY)) - 2;
        if (y > 0.666 * gMaxY) y = Trunc(0.666 * gMaxY);
      }
      x = std::clamp(x, 4, std::max(4, gMaxX - 4));
      y = std::clamp(y, 4, std::max(4, gMaxY - 4));
      if (!IsUnsuitableObjectiveHex(x, y)) break;
    }
    SetObjective(centre, x, y);
    for (int j = 0; j < 6; ++j) {
      int rx = 0, ry = 0;
      RingHex(x, y, j, wide, &rx, &ry);
      rx = SlideX(rx, ry, s.edge == 1);
      SetObjective(centre + 1 + j, rx, ry);
    }
  }
}

// Each index has its own band of columns, and its value and owner follow from the index, for the
// outer groups also from the column reached.
void PlaceSpread(int bonus) {
  const int y_low = Trunc(0.15 * gMaxY);
  const int y_high = Trunc(0.85 * gMaxY);
  const int edge0 = gScenario.SideMapEdge[0];
  const int edge1 = gScenario.SideMapEdge[1];
  // Draws around a fraction of the width: with gMaxX 100, half 0.11 and at 0.2, draws of 8 and 3
  // give 8 + 20 - 3 = 25.
  auto spread_x = [](double half, double at) {
    const int w = Trunc(half * gMaxX);
    return Trunc(RB(w) + at * gMaxX - RB(w));
  };
  for (int i = 0; i < kObjectives; ++i) {
    int x = 0, y = 0;
    for (int tries = 0; tries < 1000; ++tries) {
      if (i == 0) {
        x = Trunc(RB(2) + 0.5 * gMaxX - RB(2));
      } else if (i <= 2) {
        x = spread_x(0.11, 0.2);
      } else if (i == 3) {
        x = spread_x(0.05, 0.06);
      } else if (i <= 5) {
        x = spread_x(0.11, 0.8);
      } else if (i == 6) {
        x = spread_x(0.05, 0.94);
      } else if (i <= 14) {
        x = Trunc(RB(Trunc(0.2 * gMaxX)) + 0.55 * gMaxX);
      } else {
        x = Trunc(0.45 * gMaxX - RB(Trunc(0.2 * gMaxX)));
      }
      y = i == 0 ? Trunc(RB(6) + 0.5 * gMaxY - RB(6)) : RB(Trunc(0.7 * gMaxY)) + y_low + 1;
      y = std::clamp(y, y_low, std::max(y_low, y_high));
      x = std::clamp(x, 2, std::max(2, gMaxX - 2));
      y = std::clamp(y, 2, std::max(2, gMaxY - 2));
      if (!IsUnsuitableObjectiveHex(x, y)) break;
    }
    SetObjective(i, x, y);
    // Owner 2 is neither side. The edge number itself serves as owner: with edges 0 and 1, side 0
    // on edge 0 gives the low columns to side 0, and side 0 on edge 1 gives them to side 1.
    int value = 0, owner = 2;
    if (i == 0) {
      value = bonus + 200;
    } else if (i <= 2) {
      value = bonus + 175;
      owner = edge0;
    } else if (i == 3) {
      value = bonus + 210;
      owner = edge0;
    } else if (i <= 5) {
      value = bonus + 175;
      owner = edge1;
    } else if (i == 6) {
      value = bonus + 210;
      owner = edge1;
    } else {
      value = RandomFromOne(6) == 1 ? bonus + 100 : bonus + 75;
      if (i <= 14) {
        // With gMaxX 90 the limit is 59.994, so column 59 stays with neither side and column 60
        // goes to edge1.
        owner = x <= 0.6666 * gMaxX ? 2 : edge1;
      } else {
        owner = x < 0.3333 * gMaxX ? edge0 : 2;
      }
    }
    gScenario.ObjectiveValue[i] = Byte(value);
    gScenario.ObjectiveOwner[i] = Byte(owner);
  }
}

void PlaceMeetingCentres() {
  int shift = 0;
  if (gComputerSide == 0 || gComputerSide == 1) {
    shift = Trunc(0.07 * gMaxX);
    // The centres lean towards the computer's own edge, low x for edge 0; about a third of the
    // time the lean is dropped.
    if (gScenario.SideMapEdge[gComputerSide] == 0) shift = -shift;
    if (RB(999) > 666) shift = 0;
  }
  const bool wide = RB(99) >= 67;
  // One counter serves all three centres. Once it reaches 999, a later centre still gets one draw
  // because the loop tests at its end.
  int tries = 0;
  const double half = 0.5 * gMaxX;
  auto place = [&](int index, auto draw) {
    int x = 0, y = 0;
    do {
      draw(&x, &y);
      x = ClampX(x);
      y = ClampY(y);
      ++tries;
    } while (IsUnsuitableObjectiveHex(x, y) && tries < 999);
    SetObjective(index, x, y);
  };
  place(0, [&](int* x, int* y) {
    const int w = Trunc(0.1 * gMaxX);
    *x = Trunc(half + shift) + RB(w) - RB(w);
    *y = std::clamp(gMaxY / 2 + RB(6) - RB(6), 5, std::max(5, gMaxY - 5));
  });
  place(7, [&](int* x, int* y) {
    const int w = Trunc(0.15 * gMaxX);
    *x = Trunc(half + shift) + RB(w) - RB(w);
    *y = std::clamp(Trunc(0.25 * gMaxY) + RB(10) - RB(10), 5, std::max(5, gMaxY - 5));
  });
  place(14, [&](int* x, int* y) {
    int x0 = RB(2) == 1 ? Trunc(half - RB(5)) : Trunc(RB(5) + half);
    // Needs index 7 placed first. If that centre lies more than 5 columns from the middle, this
    // one starts exactly on the middle about half the time.
    const int x7 = gScenario.ObjectiveX[7];
    if ((x7 < half - 5 || x7 > half + 5) && RB(99) > 50) x0 = Trunc(half);
    const int w = Trunc(0.1 * gMaxX);
    *x = x0 + shift + RB(w) - RB(w);
    *y = std::clamp(Trunc(0.75 * gMaxY) + RB(12) - RB(12), 5, std::max(5, gMaxY - 5));
  });
  for (int c = 0; c < 3; ++c) {
    const int centre = c * 7;
    const int cx = gScenario.ObjectiveX[centre];
    const int cy = gScenario.ObjectiveY[centre];
    for (int j = 0; j < 6; ++j) {
      int x = 0, y = 0;
      RingHex(cx, cy, j, wide, &x, &y);
      if (c == 0) {
        x = SlideX(x, y, true);
      } else {
        // The step limit shrinks with x: from column 60 the hex moves at most 37 columns, and from
        // 97 upwards not at all.
        for (int steps = 97 - x; steps > 0 && x > 1 && IsUnsuitableObjectiveHex(x, y); --steps) --x;
      }
      SetObjective(centre + 1 + j, x, y);
    }
  }
}

}  // namespace

// The table has one entry per ten rows from 20 to 200: height 100 reads index 8 and gives 20.
// Widening the accepted range needs more entries.
int ObjectiveSizeBonus() {
  static constexpr int kBonus[] = {0,  3,  5,  8,  10, 13, 15, 18, 20, 23,
                                   25, 28, 30, 33, 35, 38, 40, 43, 45};
  if (gMaxY < 20 || gMaxY > 200 || gMaxY % 10 != 0) return 0;
  return kBonus[(gMaxY - 20) / 10];
}

void ClearPriorityHexes() {
  for (auto& side : gPri) {
    for (auto& slot : side) {
      const std::uint8_t free_slot[6] = {0, 0, kUnplaced, 0, kUnplaced, 0};
      std::memcpy(slot, free_slot, sizeof free_slot);
    }
  }
}

bool IsUnsuitableObjectiveHex(int x, int y) {
  // gMaxX and gMaxY bound the battle's map, the constants bound the gBlock array; both must hold
  // before it is indexed.
  if (x < 0 || y < 0 || x >= gMaxX || y >= gMaxY || x >= kMapWidthMax || y >= kMapHeightMax) {
    return true;
  }
  constexpr std::uint32_t kUnsuitable = hex_flag::kWater | hex_flag::kImpassable |
                                        hex_flag::kStoneBuilding | hex_flag::kWoodenBuilding;
  return (gBlock[x][y].HexFlags & kUnsuitable) != 0;
}

void PlaceVictoryObjectives() {
  for (int i = 0; i < kObjectives; ++i) {
    gScenario.ObjectiveX[i] = kUnplaced;
    gScenario.ObjectiveY[i] = kUnplaced;
    gScenario.ObjectiveOwner[i] = 2;
  }
  ClearPriorityHexes();
  if (gScenario.SideMission[0] == 1 && gScenario.SideMission[1] == 1) {
    PlaceMeetingObjectives();
    return;
  }
  // The test is strict: at 30 percent a draw of 29 scatters and a draw of 30 goes to
  // PlaceClusters.
  if (RandomFromOne(100) < ShotgunPercent()) {
    ScatterObjectivesAlongLine();
    return;
  }
  PlaceClusters();
}

// PlaceSpread replaces these starting values and sets owners; PlaceMeetingCentres does neither, so
// its owners are those PlaceVictoryObjectives reset to 2.
void PlaceMeetingObjectives() {
  const int bonus = ObjectiveSizeBonus();
  ClearPriorityHexes();
  for (int i = 0; i < kObjectives; ++i) gScenario.ObjectiveValue[i] = Byte(bonus + 45);
  if (RandomFromOne(100) > ShotgunPercent()) {
    PlaceMeetingCentres();
  } else {
    PlaceSpread(bonus);
  }
  for (int i = 0; i < kObjectives; ++i) {
    int x = gScenario.ObjectiveX[i], y = gScenario.ObjectiveY[i];
    if (x == 0) x = 1;
    if (y == 0) y = 1;
    SetObjective(i, std::min(x, gMaxX - 2), std::min(y, gMaxY - 2));
  }
}

void ScatterObjectivesAlongLine() {
  const int bonus = ObjectiveSizeBonus();
  ClearPriorityHexes();
  const Sides s = AttackAndDefence();
  int line = s.edge == 1 ? Trunc(gMaxX * 0.33) : Trunc(gMaxX * 0.66);
  // Against a defender on mission 3 the line lies closer to the map's edge: column 28 instead of
  // 33 when gMaxX is 100.
  if (gScenario.SideMission[s.defender] == 3) {
    line = s.edge == 1 ? Trunc(gMaxX * 0.28) : Trunc(gMaxX * 0.72);
  }
  SetAttackDefenceValues(s, bonus);
  const int centre_column = Trunc(0.5 * gMaxX);
  for (int i = 0; i < kObjectives; ++i) {
    int x = 0, y = 0;
    for (int tries = 0; tries < 334; ++tries) {
      const int w = Trunc(0.15 * gMaxX);
      x = line - RB(w) + RB(w);
      x = std::clamp(x, 2, std::max(2, gMaxX - 2));
      // Keeps objectives off the exact middle column by moving one or two columns towards the
      // line's half of the map.
      if (x == centre_column) x += s.edge == 1 ? -(RB(2) + 1) : RB(2) + 1;
      y = RB(Trunc(0.75 * gMaxY)) + gMaxY / 8;
      if (y < 5) y = RB(2) + 5;
      if (y > gMaxY - 5) y = gMaxY - 5 - RB(2);
      if (!IsUnsuitableObjectiveHex(x, y)) break;
    }
    SetObjective(i, x, y);
  }
}
