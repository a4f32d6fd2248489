// The computer side's artillery, mortars and strike aircraft during play: reflex fire on hexes,
// the spotters' planned fire, and smoke screens.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/ai/ai_helpers.hpp"
#include "game/ai/computer_artillery.hpp"
#include "game/ai/computer_reactions.hpp"
#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/rules/air_approach_edges.hpp"
#include "game/rules/air_mission_lists.hpp"
#include "game/rules/artillery_missions.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/sight_detail.hpp"
#include "game/rules/spotting.hpp"
#include "game/rules/unit_selection.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_view.hpp"

namespace {

using ai::IsComputerSide;
using ai::MaxRange;
using ai::OnMap;
using ai::UnitLimit;
using rules::Below;
using rules::FromOne;
using rules::IsOneOf;

// These classes skip the range and minimum-distance tests in AssignBombardMission but must be
// undamaged there, and they get code 1001, not 1006.
bool IsStrikeAircraft(int cls) {
  return IsOneOf(cls, {44, 214, 223});
}

bool IsBombardClass(int cls) {
  return IsOneOf(cls,
                 {5,   9,   10,  21,  31,  38,  43,  44,  130, 133, 137, 151, 152, 153, 154, 155,
                  156, 184, 196, 200, 201, 202, 210, 211, 214, 215, 223, 236, 245, 252, 255});
}

// Classes that AssignBombardMission lets fire at less than 20 hexes; other guns must stand at
// least 20 away.
bool IsCloseRangeClass(int cls) {
  return IsOneOf(cls, {5, 38, 43, 133, 152, 153, 200, 201, 202, 255});
}

// This is the bombard list without 31, 43, 44, 214, 215 and 223, so no strike aircraft is ever
// asked for smoke.
bool IsSmokeClass(int cls) {
  return IsOneOf(cls, {5,   9,   10,  21,  38,  130, 133, 137, 151, 152, 153, 154, 155,
                       156, 184, 196, 200, 201, 202, 210, 211, 236, 245, 252, 255});
}

bool IsCloseRangeSmokeClass(int cls) {
  return IsOneOf(cls, {5, 38, 133, 152, 153, 200, 201, 202, 255});
}

bool IsFormationFireClass(int cls) {
  return IsOneOf(cls, {5,   9,   21,  38,  43,  44,  130, 133, 137, 151, 152, 153,
                       154, 184, 196, 200, 201, 202, 214, 223, 236, 245, 252, 255});
}

// Men-score factor of 25 in ChooseArtilleryTargetForSpotter. Classes 142, 146, 165 and 244 are in
// InList2 as well, and for them the factors multiply to 25 * 6 = 150.
bool InList1(int c) {
  return IsOneOf(c, {2,   16,  19,  29,  30,  48,  55,  56,  57,  63,  129, 142,
                     146, 165, 204, 206, 207, 208, 209, 212, 213, 229, 243, 244});
}

bool InRange(int c, int lo, int hi) {
  return c >= lo && c <= hi;
}

bool InList2(int c) {
  return IsOneOf(c, {1, 3, 4, 6, 20, 40, 51, 64, 149, 150, 185, 186, 218, 240, 241, 244, 254}) ||
         InRange(c, 64, 101) || InRange(c, 109, 119) || InRange(c, 140, 147) ||
         InRange(c, 160, 166) || InRange(c, 168, 174) || InRange(c, 176, 179) ||
         InRange(c, 189, 195) || InRange(c, 224, 228) || InRange(c, 230, 234) ||
         InRange(c, 246, 250);
}

bool InList3(int c) {
  return InRange(c, 23, 28) || InRange(c, 120, 127) ||
         IsOneOf(c, {130, 136, 138, 167, 217, 219, 220, 237, 238, 239, 245, 251});
}

bool InList5(int c) {
  return IsOneOf(c, {2,   16,  19,  38,  48,  56,  57,  133, 136, 137, 138,
                     181, 204, 217, 219, 220, 237, 238, 239, 245, 251}) ||
         InRange(c, 21, 30) || InRange(c, 120, 130) || InRange(c, 206, 209) || InRange(c, 212, 213);
}

// A stale mission whose hex lies outside the map is dropped.
void DropStaleMission(UnitRec& u) {
  // Mission codes lie above 1000, so smaller Target values are left alone. With -1 the unit counts
  // as idle again and can take a new mission in the same pass.
  if (u.Target > 1000 && (u.TargetX > gMaxX - 1 || u.TargetY > gMaxY - 1)) u.Target = -1;
}

// Writes the whole order at once. Coordinates and delay are narrowed to bytes, so callers must
// keep them within 0 to 255 or they wrap.
void GiveMission(UnitRec& u, std::int16_t code, int x, int y, std::int16_t spotter, int delay) {
  u.Target = code;
  u.TargetX = static_cast<std::uint8_t>(x);
  u.TargetY = static_cast<std::uint8_t>(y);
  u.Spotter = spotter;
  u.MissionCounter = static_cast<std::uint8_t>(delay);
}

}  // namespace

// Needs both a class 16 weapon and rounds left in that same slot; an empty launcher does not
// count.
bool HasAntiRadiationMissile(std::int16_t unit) {
  if (unit < 0 || unit >= kMaxUnits) return false;
  const UnitRec& u = gUnit[unit];
  for (int s = 0; s < 4; ++s) {
    const WeaponCacheRec* w = rules::SlotWeapon(u, s);
    if (w != nullptr && w->WeaponClass == 16 && u.Ammo[s][0] != 0) return true;
  }
  return false;
}

bool HasMineletWeapon(std::int16_t unit) {
  if (unit < 0 || unit >= kMaxUnits) return false;
  for (int s = 0; s < 4; ++s) {
    const WeaponCacheRec* w = rules::SlotWeapon(gUnit[unit], s);
    if (w != nullptr && w->WeaponClass == 15) return true;
  }
  return false;
}

// The limit is five hexes or fewer. An owner value of 2 differs from both sides, so such
// objectives count as foreign to either.
bool IsNearForeignObjective(std::int16_t x, std::int16_t y, std::int16_t side) {
  for (int i = 0; i < 21; ++i) {
    if (HexDistance(x, y, gScenario.ObjectiveX[i], gScenario.ObjectiveY[i]) < 6 &&
        gScenario.ObjectiveOwner[i] != side) {
      return true;
    }
  }
  return false;
}

bool IsMortarClass(std::int16_t unit) {
  return unit >= 0 && unit < kMaxUnits &&
         IsOneOf(gUnit[unit].UnitClass, {5, 38, 133, 152, 200, 201, 202});
}

// Class 139 is here but not in IsBombardClass, so it can answer reflex calls while
// AssignBombardMission never picks it directly.
bool IsGunArtilleryClass(std::int16_t unit) {
  return unit >= 0 && unit < kMaxUnits &&
         IsOneOf(gUnit[unit].UnitClass, {9, 21, 130, 137, 139, 154, 184});
}

bool IsOffMapArtilleryClass(std::int16_t unit) {
  return unit >= 0 && unit < kMaxUnits && IsOneOf(gUnit[unit].UnitClass, {10, 151, 155, 156});
}

namespace {

// The units ScoreVehiclesNearUnit counts: vehicles in play of the side (mode 1, up to status 3) or
// of the other side (mode 0, up to status 1).
bool CountsForVehicleScore(const UnitRec& u, const LocRec& loc, int side, int mode) {
  // The mode is tested against 1 alone, so any other value counts the other side. The status limit
  // is looser for the side's own vehicles, 3 against 1.
  if (u.InPlay == 0 || u.UnitClass == 0 || gClassKind[u.UnitClass] <= 2) return false;
  return mode == 1 ? u.Status <= 3 && loc.Owner == side : u.Status <= 1 && loc.Owner != side;
}

// The points of one counted unit at range r.
int VehicleScoreAtRange(int r) {
  if (r <= 1) return 3;
  if (r <= 3) return 2;
  return r <= 6 ? 1 : 0;
}

// ScoreVehiclesNearUnit for many centres while the unit table stays as it is: the counted units
// of each mode sorted by the row of their range place, so that a centre looks only at the rows
// within 6 of its own (the range is never below the difference of rows).
class VehicleScoreRows {
 public:
  // After the counting loop, first[s + 1] holds the number of places in slot s; the running sum
  // turns that into start indices. Counts of 1, 2 and 0 in the first three slots give starts 0, 1,
  // 3 and 3, so slot s spans first[s] up to first[s + 1].
  explicit VehicleScoreRows(int side) {
    for (int mode = 0; mode < 2; ++mode) {
      std::vector<const LocRec*>& places = places_[mode];
      std::vector<int>& first = first_[mode];
      first.assign(kMapHeightMax + 2, 0);
      // Counting sort by row; entry 0 holds the places off the rows of the tables.
      std::vector<const LocRec*> counted;
      for (int j = 0; j < UnitLimit(); ++j) {
        if (!CountsForVehicleScore(gUnit[j], gLoc[j], side, mode)) continue;
        const LocRec& place = sight_detail::RangePlace(j);
        counted.push_back(&place);
        ++first[Slot(place.Y) + 1];
      }
      for (int i = 1; i < static_cast<int>(first.size()); ++i) first[i] += first[i - 1];
      places.resize(counted.size());
      // A separate copy of the starts serves as write cursors, because Score still needs first
      // unchanged. The closing end entry has no slot of its own and is left out.
      std::vector<int> next(first.begin(), first.end() - 1);
      for (const LocRec* place : counted) places[next[Slot(place->Y)]++] = place;
    }
  }

  // ScoreVehiclesNearUnit(reference, centre, mode) for a reference of the side.
  std::int16_t Score(int centre, int mode) const {
    const std::vector<const LocRec*>& places = places_[mode];
    const std::vector<int>& first = first_[mode];
    // A centre outside the table is at range 0 of every unit.
    if (!ai::IsUnit(centre)) return static_cast<std::int16_t>(3 * places.size());
    const LocRec& c = sight_detail::RangePlace(centre);
    int score = 0;
    const auto add = [&](int slot) {
      for (int i = first[slot]; i < first[slot + 1]; ++i) {
        score += VehicleScoreAtRange(sight_detail::RangeBetweenPlaces(*places[i], c));
      }
    };
    // Slot 0 holds places whose row is off the table. The row bound says nothing about them, so
    // they are measured for every centre.
    add(0);
    // Slots are rows shifted by one to leave slot 0 free. A centre on row 10 looks at rows 4 to
    // 16, which are slots 5 to 17.
    for (int y = std::max(c.Y - 6, 0); y <= std::min(c.Y + 6, kMapHeightMax - 1); ++y) {
      add(y + 1);
    }
    return static_cast<std::int16_t>(score);
  }

 private:
  static int Slot(int y) { return y >= 0 && y < kMapHeightMax ? y + 1 : 0; }
  std::vector<const LocRec*> places_[2];
  std::vector<int> first_[2];  // per slot, the index of its first place; one more at the end
};

}  // namespace

// The reference only supplies the side; ranges are measured from the centre. Counted units at
// ranges 1, 3 and 5 add 3 + 2 + 1 = 6. VehicleScoreRows must give the same totals, so a change to
// the counting or the points belongs in the shared helpers.
std::int16_t ScoreVehiclesNearUnit(std::int16_t reference, std::int16_t centre, std::uint8_t mode) {
  if (reference < 0 || reference >= kMaxUnits) return 0;
  const int side = gLoc[reference].Owner;
  // The row shortcut needs both units uncarried. For a carried unit the range is always asked for,
  // because its own row need not decide it.
  const bool centre_free = ai::IsUnit(centre) && gUnit[centre].CarriedBy < 0;
  const int cy = ai::IsUnit(centre) ? gLoc[centre].Y : 0;
  int score = 0;
  for (int j = 0; j < UnitLimit(); ++j) {
    const UnitRec& u = gUnit[j];
    // Two units standing on their own hexes more than 6 rows apart are more than 6 hexes apart.
    if (centre_free && u.CarriedBy < 0 && std::abs(gLoc[j].Y - cy) > 6) continue;
    if (!CountsForVehicleScore(u, gLoc[j], side, mode)) continue;
    score += VehicleScoreAtRange(GetRangeBetweenUnits(static_cast<std::int16_t>(j), centre));
  }
  return static_cast<std::int16_t>(score);
}

// Reflex fire by the side opposite seen_side. One roll against chance decides whether the call is
// heard at all, then each suitable battery rolls again against a chance that shrinks with every
// mission given.
void CallComputerArtilleryOnHex(int x, int y, int chance, int seen_side) {
  const int side = seen_side == 1 ? 0 : 1;
  if (!IsComputerSide(side) || gScenario.CurrentTurn < 1 || chance <= 0 || x < 1 || x > gMaxX - 2 ||
      y < 1 || y > gMaxY - 2 || Below(100) > chance) {
    return;
  }
  // The lift to 33 comes after the opening roll, so it helps the batteries' own rolls without
  // letting more calls through.
  if (chance < 33 && Below(99) > 50) chance = 33;
  int taken = 0;
  for (int j = 0; j < UnitLimit(); ++j) {
    UnitRec& u = gUnit[j];
    if (u.InPlay == 0 || u.Side != side || u.ReinforcementTurn != 0) continue;
    const std::int16_t id = static_cast<std::int16_t>(j);
    const bool tube = IsMortarClass(id) || IsGunArtilleryClass(id);
    bool take = false;
    // Off-map classes are taken without a range test. Mortars and guns must have a place on the
    // map and lie strictly inside their maximum range.
    if (!tube) {
      take = IsOffMapArtilleryClass(id) && u.Ammo[0][0] != 0 && u.Target < 1001 && u.Status <= 1 &&
             Below(100) <= chance;
    } else {
      take = u.Ammo[0][0] != 0 && u.Target < 1001 && u.Status <= 1 && gLoc[j].X >= 0 &&
             gLoc[j].Y >= 0 && Below(100) <= chance &&
             HexDistance(gLoc[j].X, gLoc[j].Y, x, y) < MaxRange(u);
    }
    if (!take) continue;
    // The battery is entered as its own spotter, since no observer takes part in reflex fire.
    GiveMission(u, 1001, x, y, id, GetArtilleryResponseDelay(id, id, 0));
    // Starting at 90, the chance goes 80, 70, 60, then 50 cut to 20 at the fourth mission, then 10
    // and 0, and after that 1 in place of a negative value.
    chance -= 10;
    if (chance < 0) chance = 1;
    ++taken;
    if (taken > 3 && chance > 20) chance = 20;
  }
}

// Copies aim point, spotter and delay from the battery, so the battery's own mission must already
// be stored. Members of the same formation replace whatever mission they held and fire one hex
// away from the battery's aim point.
void ExtendBombardToFormation(std::int16_t battery) {
  if (battery < 0 || battery >= kMaxUnits) return;
  const UnitRec& b = gUnit[battery];
  for (int j = 0; j < UnitLimit(); ++j) {
    UnitRec& u = gUnit[j];
    if (j == battery || u.InPlay != 1 || u.FormationIndex != b.FormationIndex ||
        !IsFormationFireClass(u.UnitClass)) {
      continue;
    }
    if (u.Damage > 0 && IsStrikeAircraft(u.UnitClass)) return;
    // Places 6 to 11 fold back onto the six hex directions, so place 8 fires one hex off in
    // direction 2.
    int dir = u.FormationPlace;
    if (dir >= 6) dir -= 6;
    int nx = b.TargetX, ny = b.TargetY;
    StepHex(dir, 1, b.TargetX, b.TargetY, &nx, &ny);
    GiveMission(u, 1001, nx, ny, b.Spotter, b.MissionCounter);
    ChooseAirEntryExitZones(static_cast<std::int16_t>(j));
  }
}

// Clamps the aim point, stores it in the spotter's own record, then walks the unit table handing
// the mission to up to n batteries. The spotter keeps the aim point even when no battery
// qualifies.
void AssignBombardMission(std::int16_t spotter, std::int16_t x, std::int16_t y) {
  if (spotter < 0 || spotter >= kMaxUnits) return;
  UnitRec& sp = gUnit[spotter];
  if (x < 2) x = 2;
  if (y < 2) y = 2;
  // On a map 75 columns wide the limit is 73.5, so column 74 becomes 73.
  if (x > 0.98 * gMaxX) x = static_cast<std::int16_t>(0.98 * gMaxX);
  if (y > gMaxY - 2) y = static_cast<std::int16_t>(gMaxY - 2);
  sp.TargetX = static_cast<std::uint8_t>(x);
  sp.TargetY = static_cast<std::uint8_t>(y);
  const int owner = gLoc[spotter].Owner;
  const bool near = IsNearForeignObjective(x, y, static_cast<std::int16_t>(owner));
  const int t = FindUnitAtHex(x, y);
  const bool radar = t >= 0 && t < kMaxUnits && gUnit[t].FireControl > 99;
  // Usually one battery answers. One roll may lift the limit to 99, in effect every battery that
  // qualifies, and failing that a second roll may set it to 1 to 4.
  int n = 1;
  if (Below(99) > 80) {
    n = 99;
  } else if (Below(99) > 50) {
    n = Below(4) + 1;
  }
  const int turn = gScenario.CurrentTurn;
  int taken = 0;
  for (int j = 0; j < UnitLimit() && taken < n; ++j) {
    UnitRec& u = gUnit[j];
    // Stale missions are cleared before the Target tests below, so a freed battery can be chosen
    // at once.
    if (u.InPlay != 0) DropStaleMission(u);
    const int cls = u.UnitClass;
    if (u.InPlay == 0 || rules::SlotWeapon(u, 0) == nullptr || !IsBombardClass(cls)) continue;
    if (turn < 3 && IsOneOf(cls, {31, 137, 151})) continue;
    if (turn < 2 && cls == 236) continue;
    if (u.CarriedBy != -1 || u.FormationIndex < 0 || u.FormationIndex >= kMaxForms ||
        gFormCon[u.FormationIndex] != 1 || gLoc[j].Owner != owner || u.ReinforcementTurn != 0) {
      continue;
    }
    const std::int16_t id = static_cast<std::int16_t>(j);
    // Units with these missiles join in only when the unit on the aim hex has a FireControl above
    // 99.
    if (HasAntiRadiationMissile(id) && !radar) continue;
    // A unit without a place on the map counts as 99 hexes away. It thus passes the 20-hex minimum
    // but, unless it is a strike aircraft, needs a maximum range of 99 or more.
    const int d = OnMap(j) ? HexDistance(x, y, gLoc[j].X, gLoc[j].Y) : 99;
    const bool strike = IsStrikeAircraft(cls);
    if (d > MaxRange(u) && !strike) continue;
    if (strike && u.Damage != 0) continue;
    if (d < 20 && !strike && !IsCloseRangeClass(cls)) continue;
    if (OnMap(j) && u.HexesMoved != 0 && u.OffMap == 0) continue;
    if (!strike && u.Ammo[0][0] + u.Ammo[0][1] == 0) continue;
    if (u.Target == 1001 || u.Target == 1002 || u.Target == 1006) continue;
    if (u.OffMap != 0 && u.IsAircraft == 0 && u.OffMapUnit == 0) continue;
    if (HasMineletWeapon(id) && near) continue;
    // A battery whose stored aim point is already this hex gets delay 1. The comparison must come
    // before GiveMission overwrites those fields.
    const int delay =
        (u.TargetX == x && u.TargetY == y) ? 1 : GetArtilleryResponseDelay(id, spotter, 0);
    // The count makes ChooseArtilleryTargetForSpotter pass over this unit, as it accepts only
    // targets with a count of zero.
    if (t >= 0 && t < kMaxUnits)
      gUnit[t].BombardCount = rules::SaturatingAdd(gUnit[t].BombardCount, 1);
    // Code 1006 draws on the second ammunition count of slot 0; without such rounds, or without
    // indirect fire, the mission is a plain 1001.
    const std::int16_t code = (u.IndirectFire != 0 && u.Ammo[0][1] > 0 && !strike)
                                  ? std::int16_t{1006}
                                  : std::int16_t{1001};
    GiveMission(u, code, sp.TargetX, sp.TargetY, spotter, delay);
    ++taken;
    // Must follow GiveMission, whose values are copied to the formation. Mates later in the table
    // then hold 1001 and are passed over, so they do not use up n.
    ExtendBombardToFormation(id);
    ChooseAirEntryExitZones(id);
  }
}

// Gives smoke to the first unit in table order that passes every test, then stops. The coordinates
// are stored as bytes, so the caller must pass values from 0 to 255.
void AssignSmokeMission(std::int16_t spotter, std::int16_t x, std::int16_t y) {
  if (spotter < 0 || spotter >= kMaxUnits) return;
  UnitRec& sp = gUnit[spotter];
  sp.TargetX = static_cast<std::uint8_t>(x);
  sp.TargetY = static_cast<std::uint8_t>(y);
  const int side = gLoc[spotter].Owner;
  const int mission = gScenario.SideMission[side & 1];
  const int turn = gScenario.CurrentTurn;
  for (int j = 0; j < UnitLimit(); ++j) {
    UnitRec& u = gUnit[j];
    if (u.InPlay == 0 || u.Side != sp.Side || u.ReinforcementTurn != 0) continue;
    // The roll is made per unit. With even odds, mission 0 before turn 8 considers 1/3 + 2/3 * 1/2
    // = 2/3 of the units; on a beach before turn 5 it considers every one.
    const bool considered = FromOne(3) == 1 || (gBeach == 1 && mission == 0 && turn < 5) ||
                            (mission == 0 && turn < 8 && FromOne(2) == 1);
    if (!considered) continue;
    DropStaleMission(u);
    const int cls = u.UnitClass;
    if (rules::SlotWeapon(u, 0) == nullptr || !IsSmokeClass(cls) || gLoc[j].Owner != side ||
        u.CarriedBy != -1 || u.FormationIndex < 0 || u.FormationIndex >= kMaxForms ||
        gFormCon[u.FormationIndex] != 1) {
      continue;
    }
    const int d = OnMap(j) ? HexDistance(x, y, gLoc[j].X, gLoc[j].Y) : 99;
    if (d > MaxRange(u)) continue;
    if (!(d >= 20 || u.OffMap != 0 || IsCloseRangeSmokeClass(cls))) continue;
    if (OnMap(j) && u.HexesMoved != 0 && u.OffMap == 0) continue;
    if (u.SmokeRounds == 0 || u.Target == 1001 || u.Target == 1002) continue;
    const std::int16_t id = static_cast<std::int16_t>(j);
    // Read before GiveMission overwrites the old aim point; the delay routine is told whether the
    // unit was already laid on this hex.
    const bool same = u.TargetX == sp.TargetX && u.TargetY == sp.TargetY;
    GiveMission(u, 1002, sp.TargetX, sp.TargetY, spotter,
                GetArtilleryResponseDelay(id, spotter, same ? 1 : 0));
    return;
  }
}

// Finds the highest-scoring enemy marked in this unit's row of gLosList at more than 9 hexes, and
// screens against it. Sides with a mission other than 0 or 1 plan no smoke.
void PlanSmokeAgainstThreat(std::int16_t unit) {
  if (unit < 0 || unit >= kMaxUnits) return;
  const int side = gLoc[unit].Owner;
  const int mission = gScenario.SideMission[side & 1];
  if (mission != 0 && mission != 1) return;
  const int my = gClassMoveKind[gUnit[unit].UnitClass];
  int best = 1;
  int threat = -1;
  for (int e = 0; e < UnitLimit(); ++e) {
    const UnitRec& eu = gUnit[e];
    if (eu.InPlay == 0 || gLoc[e].Owner == side || gLoc[e].X <= 0 || gLoc[e].X >= gMaxX ||
        gLosList[unit * kMaxUnits + e] == 0) {
      continue;
    }
    int score = 0;
    const WeaponCacheRec* w = rules::SlotWeapon(eu, 0);
    if (w != nullptr && GetRangeBetweenUnits(unit, static_cast<std::int16_t>(e)) > 9) {
      // Enemy cost 5, HeKill 3 and ApPen 12 score 5 + 300 = 305 for a unit of move kind below 2,
      // and 5 + 3 + 1200 = 1208 for the others. Equal scores keep the earlier enemy.
      score = eu.Cost;
      if (my < 2) {
        if (w->HeKill != 0) score += w->HeKill * 100;
      } else {
        score += w->HeKill + w->ApPen * 100;
      }
    }
    if (score > best) {
      best = score;
      threat = e;
    }
  }
  if (threat < 0 || best < 8) return;
  // Halving twice puts the smoke three quarters of the way to the threat: unit at column 20 and
  // threat at 60 give a midpoint of 40 and an aim point of 50.
  const int mx = (gLoc[threat].X + gLoc[unit].X) / 2;
  const int my2 = (gLoc[threat].Y + gLoc[unit].Y) / 2;
  AssignSmokeMission(unit, static_cast<std::int16_t>((gLoc[threat].X + mx) / 2),
                     static_cast<std::int16_t>((gLoc[threat].Y + my2) / 2));
}

// Scores every visible enemy and shells the best one. When none scores above zero, a rare roll
// allows fire at a guessed hex near an objective or on the likely line of advance. Either way
// AssignBombardMission picks the batteries.
void ChooseArtilleryTargetForSpotter(std::int16_t spotter) {
  if (spotter < 0 || spotter >= kMaxUnits) return;
  const int side = gLoc[spotter].Owner;
  // 32-bit scores: the products of the men scoring overflow 16 bits.
  std::int32_t idle_air = 0;
  for (int j = 0; j < UnitLimit(); ++j) {
    const UnitRec& u = gUnit[j];
    if (u.InPlay != 0 && gLoc[j].Owner == side && IsOneOf(u.UnitClass, {44, 214, 215, 223}) &&
        u.Target < 0 && u.Damage == 0) {
      idle_air += 20;
    }
  }
  std::int32_t best = 0;
  int target = -1;
  // Nothing below changes the unit table until the target is chosen.
  const VehicleScoreRows vehicles(side);
  for (int j = 0; j < UnitLimit(); ++j) {
    const UnitRec& u = gUnit[j];
    const std::int16_t id = static_cast<std::int16_t>(j);
    std::int32_t s = -1;
    const LocRec& l = gLoc[j];
    const bool candidate = u.InPlay != 0 && l.Owner != side && l.X > 0 && l.X < gMaxX - 1 &&
                           l.Y > 0 && l.Y < gMaxY - 1 && u.Status <= 1 && u.HexesMoved < 5 &&
                           u.BombardCount == 0 && (l.Hidden == 0 || u.ShotsUsed != 0);
    if (candidate) {
      const int r = GetRangeBetweenUnits(spotter, id);
      const int cls = u.UnitClass;
      const int ck = gClassMoveKind[cls];
      const bool sees = gLosList[spotter * kMaxUnits + j] != 0;
      if (ck <= 1 && r > 2 && cls != 0) {
        // Here own is the score of the spotter's side's vehicles round the target and foe that of
        // the other side's. Ten men of an InList1 class in sight give 10 * 25 * 6 * 4 = 6000. With
        // foe 5 this becomes 54000 at own 0, 18000 at own 2, and -1 at own 3, which keeps fire
        // away from friends.
        const std::int32_t own = vehicles.Score(id, 1);
        const std::int32_t foe = vehicles.Score(id, 0);
        s = u.Men;
        if (InList1(cls)) s *= 25;
        if (InList2(cls)) s *= 6;
        if (InList3(cls) || u.FireControl > 4) s *= 3;
        if (cls == 54) s = 1;
        if (sees) s *= 6;
        s *= 4;
        if (own == 0) {
          s *= foe + 4;
        } else if (foe > 2 * own) {
          s = (foe - own) * s;
        } else {
          s = -1;
        }
      } else if (ck > 1 && ck != 7) {
        // The steel armour of the second turret side (row 6).
        s = u.Armour[6][0] > 1 ? 2 : Below(3) + 1;
        if (sees) s *= 4;
        const std::int32_t own = vehicles.Score(id, 1);
        const std::int32_t foe = vehicles.Score(id, 0);
        s = s + foe - own;
        // Idle aircraft make vehicles far more tempting but weigh nearby friends ten times. From s
        // = 8, foe 5 and one idle aircraft: own 0 gives 20 * (13 + 5) * 4 = 1440, own 1 gives 20 *
        // (12 + 5 - 10) = 140.
        if (idle_air > 0) {
          s = idle_air * (s + foe - 10 * own);
          if (own == 0) s *= 4;
        }
        if (InList5(cls)) s *= 6;
      }
    }
    // A hidden unit that has fired is scored like the rest but can be chosen only if it has
    // indirect fire. Ties go to the lower index.
    if (s > best && (l.Hidden == 0 || u.IndirectFire != 0)) {
      best = s;
      target = j;
    }
  }
  int x = 0, y = 0;
  if (target >= 0) {
    // Marks the target so that later spotters look elsewhere while the count stands.
    gUnit[target].BombardCount = rules::SaturatingAdd(gUnit[target].BombardCount, 2);
    x = gLoc[target].X;
    y = gLoc[target].Y;
  } else {
    const int turn = gScenario.CurrentTurn;
    const int mission = gScenario.SideMission[side & 1];
    const int edge = gScenario.SideMapEdge[side & 1];
    if (turn <= 1 && mission <= 1) return;
    if (gScenario.ScenarioBattle == 1) return;
    if (Below(32) != 1) return;
    int k = -1;
    for (int i = 0; i < 21; ++i) {
      const int owner = gScenario.ObjectiveOwner[i];
      if (owner == side) continue;
      // k is set before the rolls, so if no roll stops the loop the last foreign objective is
      // used. It stays -1 only when the side owns all 21.
      k = i;
      if (owner == 2) {
        const int ox = gScenario.ObjectiveX[i];
        const bool enemy_half = edge == 0 ? ox > 50 : ox < 50;
        if (enemy_half && (Below(6) == 1 || turn < 6)) break;
      } else if (Below(12) == 1) {
        break;
      }
    }
    const bool same_missions = gScenario.SideMission[0] == gScenario.SideMission[1];
    if (k < 0) {
      if (mission < 2 || turn < 1 || turn > 16 || FromOne(3) != 1) return;
      if (turn <= 2) {
        // The aimed columns move from the other side's part of the map towards the middle as turns
        // pass: for edge 1, columns 33 to 38, then 40 to 45, then 45 to 50.
        x = edge == 1 ? 33 + Below(6) : 66 - Below(4);
      } else if (turn <= 5) {
        x = edge == 1 ? 40 + Below(6) : 60 - Below(6);
      } else {
        x = edge == 1 ? 45 + Below(6) : 55 - Below(6);
      }
      // Averaging two rolls favours the middle rows and keeps the result at least 10 rows from the
      // top.
      y = (Below(gMaxY - 20) + Below(gMaxY - 20)) / 2 + 10;
      if (FromOne(2) == 2) {
        const int road = PickRandomRoadHexInRow(x);
        if (road != -1) y = road;
      }
    } else {
      const int ox = gScenario.ObjectiveX[k], oy = gScenario.ObjectiveY[k];
      if (Below(3) < 2) {
        x = ox;
        y = oy;
      } else {
        x = Below(12) + ox;
        x -= Below(12);
        y = Below(12) + oy;
        y -= Below(12);
      }
      if (same_missions) {
        // With equal missions the aim shifts up to 7 columns away from the side's own edge.
        // Otherwise one case in three shifts it 3 to 8 columns towards that edge.
        x += edge == 0 ? Below(8) : -Below(8);
        if (FromOne(2) == 1) {
          const int road = PickRandomRoadHexInRow(x);
          if (road != -1) y = road;
        }
      } else if (Below(3) == 1) {
        x += edge == 0 ? -(Below(6) + 3) : Below(6) + 3;
      }
    }
  }
  // The scatter can leave the map, for example column 3 - 11 = -8; AssignBombardMission pulls it
  // back to column 2.
  AssignBombardMission(spotter, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}
