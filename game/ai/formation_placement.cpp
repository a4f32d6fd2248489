// The formation placement round the map cursor that the DEPLOY screen and the computer's
// automatic deployment share: the members take places by a pattern (or a defender's infantry
// line) and the heading of the formation's head.
#include "game/ai/formation_placement.hpp"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/random.hpp"
#include "game/shell/map_view.hpp"

namespace {

// DeployFormationAroundCursor's pattern by place modulo 10, for edges 0 and 1 (dx of edge 1 is
// the mirror of edge 0's).
constexpr int kPatternDx[10] = {0, 0, 0, 0, -1, -1, -1, -1, 0, -1};
// Together with the dx table, the ten slots fill a block two columns wide and five rows high (dy
// -2 to 2), with no hex used twice. Slot 0 is the cursor's own hex.
constexpr int kPatternDy[10] = {0, -1, 1, -2, 0, -1, 1, -2, 2, 2};
// Rows of the infantry line by place modulo 10. They alternate to either side of the cursor's row
// and widen outward: slot 3 stands at -2, slot 4 at +2, slot 5 at -3.
constexpr int kFrontDy[10] = {0, -1, 1, -2, 2, -3, 3, -4, 4, 5};
// Offsets of the line behind the infantry, for vehicles and indirect-fire units. Its rows lie two
// apart up to slot 8, so it is about twice as wide as the front.
constexpr int kSecondDx[10] = {0, 1, 0, 1, 0, -1, 0, -1, 0, 0};
constexpr int kSecondDy[10] = {0, -2, 2, -4, 4, -6, 6, -8, 8, 9};
// Unit classes set two or three hexes back toward the side's own edge; the classes of the next
// table go three hexes the other way. No class is in both.
constexpr int kPulledBack[] = {206, 212, 213, 207, 208, 209, 4, 176, 177, 29};
constexpr int kPushedForward[] = {45, 235, 242, 249, 143, 147, 2, 244, 142, 146};

template <std::size_t N>
bool In(int value, const int (&list)[N]) {
  return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

using placement::EdgeOf;
using placement::Mobility;

// The unit the formation's placement takes its side, heading and facing from.
int FormationHead(int formation) {
  if (formation < 0 || formation >= kMaxForms) return -1;
  const int hq = gForm[formation].FormationHq;
  if (hq >= 0 && hq < kMaxUnits && gUnit[hq].InPlay != 0) return hq;
  // Without an HQ in play, the lowest-numbered member in play leads; -1 means that nobody is left
  // to take a heading from.
  for (int unit = 0; unit < gUnitCount && unit < kMaxUnits; ++unit) {
    if (gUnit[unit].InPlay != 0 && gUnit[unit].FormationIndex == formation) return unit;
  }
  return -1;
}

bool IsEligibleMember(int unit, int formation) {
  const UnitRec& u = gUnit[unit];
  return u.FormationIndex == formation && u.InPlay != 0 && u.ReinforcementTurn == 0 && u.Men > 0 &&
         u.AuxStatus != 2 && u.CarriedBy < 0 && u.OffMapUnit == 0 && u.OffMap == 0;
}

void TakeHeading(int unit, int head) {
  gLoc[unit].Heading = gLoc[head].Heading;
  // Foot units keep their own overlay; only their heading and facings follow the head.
  if (gClassKind[gUnit[unit].UnitClass] != kKindFoot) gLoc[unit].Overlay = gLoc[head].Overlay;
  gUnit[unit].Facing = gUnit[head].Facing;
  gUnit[unit].TurretFacing = gUnit[head].TurretFacing;
}

// Keeps a place at least two hexes inside the map. The inner max holds the upper bound at 2 or
// more on a tiny map, because std::clamp needs its bounds in order.
void ClampBase(int* x, int* y) {
  *x = std::clamp(*x, 2, std::max(2, gMaxX - 3));
  *y = std::clamp(*y, 2, std::max(2, gMaxY - 3));
}

bool CandidateRefused(int unit, int x, int y, int side) {
  const UnitRec& u = gUnit[unit];
  const std::uint32_t flags = gBlock[x][y].HexFlags;
  const std::uint32_t barred = hex_flag::kStoneBuilding | hex_flag::kWoodenBuilding |
                               hex_flag::kSwamp | hex_flag::kMud | hex_flag::kImpassable;
  // Units of move kind 0 may enter these hexes; the others are refused.
  if (Mobility(unit) >= 1 && (flags & barred) != 0) return true;
  // Deep water bars move kinds up to 3, unless the unit can swim and its side's mission is 0 or 1.
  if ((flags & hex_flag::kWater) != 0 && Mobility(unit) <= 3 && gBlock[x][y].GroundHeight <= -2 &&
      !(u.SwimSpeed > 0 && gScenario.SideMission[side & 1] <= 1)) {
    return true;
  }
  return u.Status >= kStatusAbandoned || gMine[x][y] == 1;
}

}  // namespace

namespace placement {

int Mobility(int unit) {
  return gClassMoveKind[gUnit[unit].UnitClass];
}

int EdgeOf(int side) {
  return side == 0 || side == 1 ? (gScenario.SideMapEdge[side] != 0 ? 1 : 0) : 0;
}

}  // namespace placement

void DeployFormationAroundCursor(int formation) {
  const int head = FormationHead(formation);
  if (head < 0) return;
  // The line is tried first. When it declines it has moved nobody, so the pattern below starts
  // from untouched positions.
  if (DeployInfantryLine(formation)) return;
  int bx = gMapCursorX, by = gMapCursorY;
  ClampBase(&bx, &by);
  const int side = gUnit[head].Side;
  const int edge = EdgeOf(side);
  for (int unit = 0; unit < gUnitCount && unit < kMaxUnits; ++unit) {
    if (!IsEligibleMember(unit, formation)) continue;
    // Places repeat after ten: 3 and 13 both take slot 3, two rows before the cursor.
    const int slot = gUnit[unit].FormationPlace % 10;
    int x = bx + (edge == 0 ? kPatternDx[slot] : -kPatternDx[slot]);
    int y = by + kPatternDy[slot];
    // Some units leave the pattern. Subtracting one roll from another of the same range centres
    // the scatter on the cursor.
    if (RandomBelow(3) == 1) {
      x = bx + RandomBelow(4) - RandomBelow(4);
      y = by + RandomBelow(6) - RandomBelow(6);
    }
    // A refused place drifts at random from where it stands, not from the cursor. Clamping comes
    // first so that the test reads the tables inside the map.
    for (int retry = 0; retry < 50; ++retry) {
      ClampBase(&x, &y);
      if (!CandidateRefused(unit, x, y, side)) break;
      y += RandomBelow(2) - RandomBelow(2);
      x += RandomBelow(3) - RandomBelow(3);
    }
    // The last retry may have moved the place after its clamp. A unit refused 50 times is still
    // placed, at wherever the drift ended.
    ClampBase(&x, &y);
    MoveMapObject(unit, x, y);
    TakeHeading(unit, head);
  }
}

bool DeployInfantryLine(int formation) {
  const int head = FormationHead(formation);
  if (head < 0) return false;
  const int side = gUnit[head].Side & 1;
  if (gScenario.SideMission[side] <= 1) return false;
  if (RandomBelow(99) >= 91) return false;
  if (gClassKind[gUnit[head].UnitClass] != kKindFoot) return false;
  int bx = gMapCursorX, by = gMapCursorY;
  ClampBase(&bx, &by);
  // Own territory lies toward smaller x for edge 0 and toward larger x for edge 1.
  const int toward_own = EdgeOf(side) == 0 ? -1 : 1;
  int second = 0;
  bool placed = false;
  for (int unit = 0; unit < gUnitCount && unit < kMaxUnits; ++unit) {
    if (!IsEligibleMember(unit, formation)) continue;
    const UnitRec& u = gUnit[unit];
    const int place = u.FormationPlace;
    const bool is_hq = place == 0;
    int x = 0, y = 0;
    if (u.IsVehicle != 0 || u.IndirectFire != 0) {
      // Slots here follow the order in which units are met, not their formation place, so the
      // second line fills without gaps.
      const int slot = second % 10;
      ++second;
      int distance = 4;
      // The second roll overrides the first: 5 when it passes, else 3 when only the first does,
      // else 4.
      if (RandomBelow(99) > 50) distance = 3;
      if (RandomBelow(99) > 50) distance = 5;
      x = bx + toward_own * distance + kSecondDx[slot];
      y = by + kSecondDy[slot];
    } else {
      const int slot = place % 10;
      x = bx;
      y = by + kFrontDy[slot];
    }
    if (is_hq || In(u.UnitClass, kPulledBack)) {
      // The roll is drawn for the HQ as well, which always goes back 2.
      const int back = RandomBelow(99) > 50 && !is_hq ? 3 : 2;
      x += toward_own * back;
    }
    // An HQ of such a class ends one hex in front of the line: two back, then three forward.
    if (In(u.UnitClass, kPushedForward)) x -= toward_own * 3;
    if (!is_hq && RandomBelow(99) > 50) x += toward_own;
    if (RandomBelow(99) > 40) y += RandomBelow(99) < 51 ? 1 : -1;
    ClampBase(&x, &y);
    MoveMapObject(unit, x, y);
    TakeHeading(unit, head);
    placed = true;
  }
  // False when no member was eligible.
  return placed;
}
