// Artillery rounds on a hex: the bombard and area-fire round with its spotting, scatter and
// adjustment, the effect of one impact on the units there, smoke rounds, cluster rounds and the
// minelets they leave, the mission delay of a battery and the salvo size.
#include "game/rules/artillery_missions.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/data/class_tables.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/rules/blast_damage.hpp"
#include "game/rules/blasts.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/computer_services.hpp"
#include "game/rules/demolitions.hpp"
#include "game/rules/experience_awards.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/orders_services.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/shots_fired.hpp"
#include "game/rules/spotting.hpp"
#include "game/rules/suppression.hpp"
#include "game/rules/weapon_choice.hpp"
#include "game/shell/battle_messages.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/message_pauses.hpp"
#include "game/shell/waits.hpp"

// Aim of the latest artillery round, whichever unit fired it. FireArtilleryMission compares the
// next round with it to avoid striking the same hex twice running.
std::int16_t gLastImpactX = 0;
std::int16_t gLastImpactY = 0;
// Aim shared by the slots of one order: the first smoke shot stores it and the other slots lay
// their smoke relative to it.
std::int16_t gOrderAimX = 0;
std::int16_t gOrderAimY = 0;
int gFastArtCount = 0;
// Impacts held back while fast artillery is on, filled by QueueImpact up to gFastArtCount.
QueuedImpact gFastArtImpacts[kFastArtCapacity];
ArtilleryScreenHooks gArtilleryScreenHooks;

namespace {

using rules::Below;
using rules::FromOne;
using rules::IsOneOf;

constexpr int kExplosionSprite = 6415;
constexpr int kSmokeShellSprite = 1500;
constexpr int kMinefieldSprite = 1426;
// A BombardWork value equal to this makes the target count as registered, which limits scatter.
constexpr int kPrePlannedMark = 172;

// Checks only that the number fits the table; whether the unit is in play must be tested
// separately.
bool IsUnit(int unit) {
  return unit >= 0 && unit < kMaxUnits;
}

bool IsForwardObserver(int cls) {
  return IsOneOf(cls, {55, 57, 63, 204, 229, 243});
}
bool IsForwardObserverOrLightAircraft(int cls) {
  return IsForwardObserver(cls) || cls == 50;
}
bool IsDigitalObserver(int cls) {
  return IsOneOf(cls, {57, 63, 204, 229, 243});
}
bool IsBomberClass(int cls) {
  return IsOneOf(cls, {44, 62, 214, 223, 253});
}
// While airborne these classes get a hit value of 0 in IndirectFireOnHex; on the ground they are
// treated like other targets.
bool IsShellProofAircraft(int cls) {
  return IsOneOf(cls, {44, 47, 50, 60, 61, 62, 214, 223, 253});
}
bool IsFlame(int weapon_class) {
  return IsOneOf(weapon_class, {8, 9, 18});
}

// Clears the order and the shot count together, so a following mission starts again with a first
// round.
void EndMission(UnitRec& u) {
  u.Target = -1;
  u.RangingShots = 0;
}

// Keeps a round off the border: columns 1..gMaxX - 2, rows 1..gMaxY - 2.
void ClampAim(int* x, int* y) {
  *x = std::clamp(*x, 1, std::max(1, static_cast<int>(gMaxX) - 2));
  *y = std::clamp(*y, 1, std::max(1, static_cast<int>(gMaxY) - 2));
}

// The hex is passed as negated coordinates, so column or row 0 could not be told from a unit
// number and is refused. Failures return kNoLineOfSight, which lets callers use one comparison.
std::int16_t SightToHex(int observer, int x, int y) {
  if (!IsUnit(observer) || x <= 0 || y <= 0) return kNoLineOfSight;
  return GetLineOfSightRange(static_cast<std::int16_t>(observer), static_cast<std::int16_t>(-x),
                             static_cast<std::int16_t>(-y));
}

// The format must hold exactly one string field; text beyond the buffer is cut off.
std::string Format15(const char* format, const char* name) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, format, name);
  return buffer;
}

// The floor of 1 keeps a weapon without a kill rating from passing 0 into the casualty sums.
int KillFor(const WeaponCacheRec& w, int kind) {
  return std::max(rules::KillByteFor(w, kind), 1);
}

int PenetrationFor(const WeaponCacheRec& w, int kind) {
  switch (kind) {
    case 0:
      return w.HePen;
    case 1:
      return w.ApPen;
    case 2:
      return w.SabotPen;
    default:
      return w.HeatPen;
  }
}

// Animation sprite set of a shot by the weapon.
int ShotSprite(const WeaponCacheRec& w) {
  if (w.WeaponClass == 18) return 6400;
  if (w.WeaponClass == 8 || w.WeaponClass == 9) return 1574;
  if (w.WarheadSize <= 1) return 1561;
  if (w.WarheadSize <= 4) return 1513;
  if (w.WarheadSize <= 7) return 1548;
  return 1526;
}

void QueueImpact(int x, int y, int sprite, int bursts, int kind) {
  // When the queue is full the impact is only missing from the display; its effect on the hex is
  // worked out separately.
  if (gFastArtCount >= kFastArtCapacity) return;
  gFastArtImpacts[gFastArtCount++] = {
      static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(sprite),
      static_cast<std::int16_t>(bursts), static_cast<std::int16_t>(kind)};
}

void ShowExplosion(int x, int y, int sprite, int bursts, int kind) {
  if (gArtilleryScreenHooks.AnimateExplosion != nullptr) {
    gArtilleryScreenHooks.AnimateExplosion(x, y, sprite, bursts, kind);
  }
}

void ShowShot(int x0, int y0, int x1, int y1, int sprite, int weapon) {
  if (gBattleScreenHooks.AnimateShot != nullptr) {
    gBattleScreenHooks.AnimateShot(x0, y0, x1, y1, 1, sprite, weapon);
  }
}

// The column an off-map battery fires from: halfway between the target and its side's edge.
int OffMapFiringColumn(const UnitRec& u, int x) {
  // With gMaxX 100 and a target in column 60, side 0 fires from column 30 and the other side from
  // column 80.
  const int edge = u.Side == 0 ? 0 : static_cast<int>(gMaxX);
  return (x + edge) / 2;
}

bool HexHasVisibleUnit(int x, int y, int side) {
  // Only enemies of the given side count, and one unhidden unit is enough.
  for (int t = 0; t < gUnitCount && t < kMaxUnits; ++t) {
    const UnitRec& u = gUnit[t];
    if (u.InPlay != 0 && u.Side != side && gLoc[t].X == x && gLoc[t].Y == y &&
        gLoc[t].Hidden == 0) {
      return true;
    }
  }
  return false;
}

// The third rating (fire direction) of the commander of the unit's formation, the leader of its
// own HQ unit; 0 when it has none.
int FormationLeaderSkill(int unit) {
  const int leader = FormationCommander(gUnit[unit].FormationIndex);
  return leader >= 0 ? gLeader[leader].ArtilleryCommand : 0;
}

}  // namespace

bool IsRocketArtilleryClass(int unit_class) {
  return IsOneOf(unit_class, {31, 43, 137, 151, 236, 245});
}

bool IsMortarArtilleryClass(int unit_class) {
  return IsOneOf(unit_class, {5, 38, 133, 152, 153, 200, 201, 202, 255});
}

// Three paths share this result: a quick table for priority hexes, a short delay for mode 1, and
// the full sum of observer, skill, era and support. The aim compared is the spotter's own target,
// so that must be set before the call.
std::int16_t GetArtilleryResponseDelay(std::int16_t battery, std::int16_t spotter,
                                       std::int16_t mode) {
  if (!IsUnit(battery) || !IsUnit(spotter)) return 0;
  const UnitRec& b = gUnit[battery];
  const UnitRec& s = gUnit[spotter];
  if (b.InPlay == 0 || s.InPlay == 0) return 0;
  const int year = gScenario.BattleYear;
  const bool priority = IsPriorityHex(b.Side, s.TargetX, s.TargetY);
  if (priority && mode != 1) {
    const bool fo = IsForwardObserverOrLightAircraft(s.UnitClass);
    if (year < 25) return fo ? 12 : 20;
    if (year < 35) return fo ? 10 : 14;
    // Years count from 1900. In 1985 a forward observer gets 4 here and any other spotter 5.
    int d = year <= 70 ? 6 : year <= 80 ? 5 : year <= 90 ? 4 : 3;
    if (!fo) d += 1;
    return static_cast<std::int16_t>(d);
  }
  if (mode == 1) {
    int d = 8;
    // Staying on the battery's present target is what makes mode 1 quick; a different target costs
    // 8 whatever the year.
    if (s.TargetX == b.TargetX && s.TargetY == b.TargetY) d = year < 25 ? 4 : year < 35 ? 2 : 1;
    if (!IsForwardObserver(s.UnitClass)) d += 1;
    if (b.OffMap == 0) d = std::max(d - 1, 1);
    return static_cast<std::int16_t>(d);
  }
  int base = 12;
  const int f = b.FormationIndex;
  const int first_hq = f >= 0 && f < kMaxForms ? gForm[f].FirstHq : -1;
  if (spotter == battery || spotter == first_hq) {
    // Lower is faster: a forward observer starts from 8, the battery itself, its formation's first
    // HQ or the side's first unit from 10, and others from 12.
    base = 10;
  } else if (IsForwardObserver(s.UnitClass)) {
    base = 8;
  } else if (spotter == FindFirstUnitOfSide(s.Side)) {
    base = 10;
  }
  // The battery's experience counts in full, that of spotter and leader by half each. Spotter 80,
  // leader 60 and battery 70 give 70 + 70 = 140, which adds 6 to the base.
  const int skill = (s.Experience + FormationLeaderSkill(spotter)) / 2 + b.Experience;
  int d = skill < 80 ? base + 10 : skill < 120 ? base + 8 : skill < 160 ? base + 6 : base;
  if (year < 25) {
    d += 20;
  } else if (year < 35) {
    d += 10;
  }
  if (b.OffMap != 0) d += 1;
  if (IsOneOf(b.UnitClass, {47, 60, 61})) d += 30;
  if (IsOneOf(b.UnitClass, {62, 253})) d += 24;
  if (b.UnitClass == 50) d = priority ? 6 : 12;
  const WeaponCacheRec* first = rules::SlotWeapon(b, 0);
  if (first != nullptr && first->WeaponClass == 10) d -= 2;
  if (year > 70) {
    // Each step truncates. A delay of 14 in 1985 becomes 11, then 9.
    d = d * 8 / 10;
    if (year > 80) d = year <= 90 ? d * 9 / 10 : d * 8 / 10;
  }
  // The floor comes before the remaining penalties, so a poor spotter or a support status still
  // adds to it. A spotter with experience 55 adds 2, turning 9 into 11.
  d = std::max(d, 6);
  if (s.Experience < 70) d += 1;
  if (s.Experience <= 60) d += 1;
  if (s.Experience <= 50) d += 1;
  if (b.ArtillerySupport == 1) d += 12;
  if (b.ArtillerySupport == 2) d += 30;
  return static_cast<std::int16_t>(d);
}

// Resolves one round from one slot: checks the order, sets a scatter level r from spotter and
// range, picks the impact hex, shows the shot, then applies blast and direct effects. With
// gShotFired already set, a call counts as a further shot of the same order. The order of the r
// steps matters because later ones override earlier ones.
void FireArtilleryMission(std::int16_t unit, std::int16_t slot, std::int16_t x, std::int16_t y) {
  // The unit number is checked before its record is read.
  if (!IsUnit(unit) || !rules::IsSlot(slot)) return;
  gComputerHooks.poll_turn_keys();
  UnitRec& u = gUnit[unit];
  const int weapon = u.WeaponCacheIndex[slot];
  const WeaponCacheRec* wp = rules::WeaponAt(weapon);
  if (wp == nullptr) return;
  const WeaponCacheRec& w = *wp;
  int kind = u.Target == 1006 ? 1 : 0;
  // HEAT stands in for missing HE only in slot 0 under order 1004, and only while more than 4
  // rounds remain.
  if (slot == 0 && u.Ammo[0][0] == 0 && u.Target == 1004 && u.Ammo[0][3] > 4) kind = 3;
  if (u.Status >= kStatusRetreating) return;
  const int cls = u.UnitClass;
  const bool strike_fighter = cls == 44 || cls == 223;
  if (u.RangingShots > GetSalvoSize(unit) && slot == 0 && !strike_fighter && gIndirectShell == 0) {
    EndMission(u);
    return;
  }
  if (u.Ammo[slot][kind] == 0 && !strike_fighter && gIndirectShell == 0) {
    // An empty secondary slot, or a main gun running dry after another shot of the order, does not
    // cancel the mission.
    if (slot == 0 && gShotFired == 0) EndMission(u);
    return;
  }
  const int warhead = w.WarheadSize;
  const int wc = w.WeaponClass;
  // Order 1004 switches fast artillery off for this round. The saved value and both mission flags
  // are put back only at the end, so an early return added in between must restore them as well.
  const std::int16_t saved_fast = gPref[pref::kFastArtillery];
  if (u.Target == 1004) gPref[pref::kFastArtillery] = 0;
  gArtilleryMission = 1;
  gArtilleryStrike = 1;
  if (rules::IsMissileWeaponClass(wc)) PlayBattleSound(25);

  // The spotter and what it sees.
  int spotter = u.Spotter;
  if (IsUnit(spotter) && gUnit[spotter].Status >= kStatusRetreating) {
    // A spotter that is retreating or worse is dropped for good, so later rounds of the mission
    // are unspotted too.
    u.Spotter = -1;
    spotter = -1;
  }
  if (!IsUnit(spotter)) spotter = -1;
  // Without a spotter the spotter's experience tests always fail.
  const int spot_exp = spotter >= 0 ? gUnit[spotter].Experience : 0;
  const int los = spotter >= 0 ? SightToHex(spotter, x, y) : kNoLineOfSight;
  const int turn = gScenario.CurrentTurn;

  // Scatter level.
  int r = 2;
  if (turn > 0 && spotter != unit && u.RangingShots == 0) {
    // The first round of a mission with a separate spotter, and all rocket fire, start at the wide
    // level 4. Before turn 1 other batteries keep 2.
    r = 4;
  } else if (IsRocketArtilleryClass(cls)) {
    r = 4;
  } else if (turn > 0 && u.RangingShots < 3) {
    // Both battery and spotter must pass their own experience roll to tighten the next rounds from
    // 3 to 2.
    if (spotter < 0 || Below(100) > u.Experience || Below(100) > spot_exp) {
      r = 3;
    } else {
      r = 2;
    }
  }
  if (spotter >= 0 && spotter != unit && u.RangingShots == 0 && Below(99) > spot_exp) {
    // A failed spotter roll on the first round teaches: the battery gains experience and the
    // spotter's leader may gain a point of artillery skill, less likely the higher it already is.
    AddMinorExperience(unit);
    const int leader = gUnit[spotter].LeaderIndex;
    if (leader >= 0 && leader < kMaxLeaders && Below(80) > gLeader[leader].ArtilleryCommand) {
      gLeader[leader].ArtilleryCommand = rules::SaturatingAdd(gLeader[leader].ArtilleryCommand, 1);
    }
  }
  // A priority hex, an enemy in the open noticed by the spotter, or a planned bombardment counts
  // as registered. The roll happens only when the first test fails and a visible enemy is there,
  // so reordering changes the random sequence.
  bool registered = IsPriorityHex(u.Side, x, y) ||
                    (HexHasVisibleUnit(x, y, u.Side) && Below(200) <= spot_exp) ||
                    u.BombardWork == kPrePlannedMark;
  if (registered) r = 2;
  if (IsOneOf(cls, {9, 21, 39, 184})) r = std::max(r - 1, 0);
  if (IsBomberClass(cls) || cls == 215) r = 0;
  bool linked = false;
  if (spotter >= 0 && IsDigitalObserver(gUnit[spotter].UnitClass)) {
    const UnitRec& s = gUnit[spotter];
    linked = s.EwRating == 15;
    const bool sees = los < kNoLineOfSight;
    // A linked spotter that sees the hex and is not the firer sets level 1 outright; otherwise the
    // link only caps the level at 2.
    if (linked) r = (!sees || spotter == unit) ? std::min(r, 2) : 1;
    if (sees && s.RangeFinder >= 20) {
      r = std::min(r, 2);
      // With a range finder of 20, sight to 39 hexes gives level 1, or 0 if linked, while 40 hexes
      // leaves 2.
      if (los < 2 * s.RangeFinder) {
        r = std::min(r, 1);
        if (linked) r = 0;
      }
    }
    // Runs last, so a linked spotter on a registered hex ends at 1 even when the range finder had
    // brought it to 0.
    if (linked && registered) r = 1;
  }

  // An unobserved first round.
  if (los >= kNoLineOfSight && slot == 0 && u.RangingShots == 0 && !IsBomberClass(cls) &&
      cls != 215) {
    ShowBattleMessage(
        16, 12,
        Format15(spotter < 0 ? "%.15s has no spotter\n" : "%.15s spotter has no LOS\n", u.Name));
    WaitMilliseconds(1000);
    WaitMessageDelay();
    const int roll = Below(100);
    // One roll must beat both experiences for the bad scatter to apply. Without a spotter the
    // second is 0, so only the battery's own experience can prevent it.
    if (roll > u.Experience && roll > spot_exp) {
      if (linked) {
        r = registered ? 3 : 4;
        if (Below(99) > 70) r -= 1;
      } else {
        r = registered ? 4 : 6;
      }
    }
    int ax = x;
    int ay = y;
    ScatterAimPoint(r, x, y, &ax, &ay);
    ClampAim(&ax, &ay);
    // The error is written into the order itself, so later rounds are adjusted around the
    // misplaced aim rather than the hex first asked for.
    u.TargetX = static_cast<std::uint8_t>(ax);
    u.TargetY = static_cast<std::uint8_t>(ay);
    gOrderAimX = static_cast<std::int16_t>(ax);
    gOrderAimY = static_cast<std::int16_t>(ay);
    // The large error is already in the stored target; level 1 leaves only a small further
    // scatter.
    r = 1;
  }
  if (wc == 14 || wc == 15) gIndirectShell = 1;

  // Firing point.
  const bool off_map = u.OffMap != 0;
  int fx = gLoc[unit].X;
  int fy = gLoc[unit].Y;
  if (off_map) {
    // An off-map battery fires along the target's row, and its range stays at 99, which skips the
    // short-range rules.
    fx = OffMapFiringColumn(u, x);
    fy = y;
  } else if (IsBomberClass(cls) && w.Range < 2 && gShotFired == 0 && gIndirectShell == 0) {
    // A level bomber steps one hex along its heading and its order becomes 1004. Taking the target
    // hex as firing point gives range 0, so there is no launch smoke and no scatter.
    int nx = fx;
    int ny = fy;
    StepHex(gLoc[unit].Heading, 1, fx, fy, &nx, &ny);
    ShowBattleMessage(16, 12, "BOMBING AREA");
    WaitMilliseconds(500);
    MoveMapObject(unit, nx, ny);
    u.Target = 1004;
    fx = x;
    fy = y;
    r = 0;
  }
  int range = 99;
  if (!off_map) {
    range = GetHexRange(fx, fy, x, y);
    // Own sight of the target or a range under 6 improves accuracy: within 3 hexes scatter
    // vanishes, beyond that it drops one level.
    if (SightToHex(unit, x, y) < kNoLineOfSight || range < 6) {
      if (range <= 3) {
        r = 0;
      } else if (r >= 2) {
        r -= 1;
      }
    }
    if (r < 2) {
      const bool area = u.Target == 1004 && Below(99) < 86;
      // Levels 0 and 1 are decided afresh here, so a perfect aim can slip back to 1. The range
      // part cannot succeed at 10 hexes or less, since range - 10 is then not positive.
      r = (area || (Below(40) < range - 10 && Below(99) < 86 && range > 2)) ? 1 : 0;
    }
  }

  // Launch signature.
  if (!off_map && !(fx == x && fy == y)) {
    // Rockets, unhidden units, an enemy within 30 hexes or the last third of the battle betray the
    // launch. With length 30 that last part starts at turn 21, as 63 exceeds 60.
    const int length = gScenario.BattleLength;
    const bool seen = IsRocketArtilleryClass(cls) || gLoc[unit].Hidden == 0 ||
                      gComputerHooks.nearest_enemy_range(unit) <= 30 || turn * 3 > length * 2 ||
                      (turn > 9 && Below(99) > 95);
    if (seen) {
      // The smoke may rise in a random neighbouring hex, so it does not always mark the exact
      // firing position.
      if (Below(99) > 60) {
        int nx = gLoc[unit].X;
        int ny = gLoc[unit].Y;
        StepHex(Below(6), 1, nx, ny, &nx, &ny);
        AddSmokeToHex(nx, ny, warhead);
      } else {
        AddSmokeToHex(fx, fy, warhead);
      }
    }
  }

  // Aim.
  int ax = x;
  int ay = y;
  bool from_own_hex = false;
  if (IsOneOf(wc, {8, 9}) || range < 2) {
    from_own_hex = true;
    // Clearing the flag makes each close shot count as a first one below, so it raises
    // RangingShots whichever slot fired.
    gShotFired = 0;
    gOrderAimX = static_cast<std::int16_t>(ax);
    gOrderAimY = static_cast<std::int16_t>(ay);
  } else if (range > 1 && r > 0 && gShotFired == 0 && u.RangingShots == 0) {
    // Scatters around the stored target, not x and y, because an unobserved first round may just
    // have moved it.
    ScatterAimPoint(r, u.TargetX, u.TargetY, &ax, &ay);
  } else if (!IsBomberClass(cls) && cls != 215 && (gShotFired != 0 || r > 0)) {
    // Here p is the spread of later rounds. Each axis moves by the difference of two rolls below
    // p, so p of 3 gives at most 2 hexes either way with small errors commonest, and p of 1 gives
    // none.
    int p = (Below(99) > 66 || cls == 211) ? 3 : 2;
    if (IsRocketArtilleryClass(cls) || cls == 210) {
      p = 4;
    } else if (u.RangingShots % 3 == 0) {
      // Tightens the spread whenever the shot count is a multiple of three; rockets and class 210
      // stay at 4.
      p -= 1;
    }
    if (spotter < 0 && FromOne(3) == 1) p += 1;
    const int row_plus = Below(p);
    const int row_minus = Below(p);
    ay = u.TargetY + row_plus - row_minus;
    const int col_plus = Below(p);
    const int col_minus = Below(p);
    ax = u.TargetX + col_plus - col_minus;
  }
  if (r < 4 && !IsRocketArtilleryClass(cls) && FromOne(5) == 1) {
    // One round in five falls exactly on the stored target, unless scatter is 4 or more or the
    // firer is rocket artillery.
    ax = u.TargetX;
    ay = u.TargetY;
  }
  if (from_own_hex) {
    fx = gLoc[unit].X;
    fy = gLoc[unit].Y;
  }

  // Area fire restarts from the given hex.
  bool unobserved = false;
  if (gAreaFireOrder != 0) {
    // Area fire discards the aim worked out above and starts from the hex given, with its own
    // scatter by range and sight.
    ax = x;
    ay = y;
    u.TargetX = static_cast<std::uint8_t>(x);
    u.TargetY = static_cast<std::uint8_t>(y);
    const bool unseen = SightToHex(unit, x, y) >= kNoLineOfSight;
    int a = 0;
    if (range <= 3) {
      registered = true;
    } else if (range <= 15) {
      a = (unseen || Below(99) > 76) ? 2 : 1;
    } else {
      // At 35 hexes without sight this builds up 3 + 1 + 1 = 5. With sight at 25 hexes, 3 or 4 is
      // cut back to 2.
      a = range > 19 ? 3 : 2;
      if (range > 30) a += 1;
      if (unseen || Below(99) > 49) a += 1;
      a = std::min(a, 5);
      if (!unseen && range < 30) a = std::min(a, 2);
    }
    // Experience 100 cancels the scatter about half the time.
    if (a > 0 && Below(200) < u.Experience) {
      a = 0;
      registered = true;
    }
    if (a > 0) ScatterAimPoint(a, x, y, &ax, &ay);
    // With the hex in sight, registration is dropped, so the step away from a repeated impact may
    // still apply. A lucky unseen shot keeps its exact aim.
    if (!unseen) registered = false;
    unobserved = unseen;
  }
  if ((u.Target == 1001 || u.Target == 1006) && u.IsAircraft == 0 && !registered &&
      ax == gLastImpactX && ay == gLastImpactY) {
    // Spreads bombardment: an unregistered ground round due to land on the last impact hex goes to
    // a random neighbour.
    StepHex(Below(6), 1, ax, ay, &ax, &ay);
  }
  // Clamping follows all scatter and steps, because each of them can leave the map; the hex
  // recorded and struck is the clamped one.
  ClampAim(&ax, &ay);
  gLastImpactX = static_cast<std::int16_t>(ax);
  gLastImpactY = static_cast<std::int16_t>(ay);

  // Fire panel.
  const bool foot = gClassKind[cls] == 4;
  ShowBattleMessage(4, 1,
                    Format15(foot || u.IsAircraft != 0 || range < 5 ? "%.15s attacking hex\n"
                                                                    : "%.15s firing BOMBARDMENT\n",
                             u.Name));

  const int sprite = ShotSprite(w);
  const int anim_level = gPref[pref::kAnimationLevel];
  // Starting the shot on the impact hex suppresses its flight: at low animation levels, for
  // cluster shells and for aircraft right over the target.
  if ((anim_level < 2 && u.IsAircraft == 0) || gIndirectShell != 0 ||
      (u.IsAircraft != 0 && range < 2)) {
    fx = ax;
    fy = ay;
  }
  AddShotsFired(unit, slot, 1, 1);
  if (!off_map && Below(100) == 20) gLoc[unit].Hidden = 0;
  const bool first_shot = gShotFired == 0;
  // Only the first shot of an order advances the mission, so four slots firing together count as
  // one ranging shot.
  if (first_shot) {
    u.RangingShots = rules::SaturatingAdd(u.RangingShots, 1);
    gShotFired = 1;
    u.HasFired = 1;
  }

  // Display.
  const bool fast = gPref[pref::kFastArtillery] != 0;
  bool shown = true;
  if (u.IsAircraft == 0 && fast && gIndirectShell == 0) {
    QueueImpact(ax, ay, sprite, 1, 0);
    shown = false;
  } else if (gIndirectShell != 0) {
    const bool cluster = wc == 14 || (wc == 15 && cls != 211);
    if (fast && u.IsAircraft == 0) {
      QueueImpact(ax, ay, kExplosionSprite, cluster ? 6 : 1, cluster ? 2 : 0);
      shown = false;
    } else {
      ShowExplosion(ax, ay, kExplosionSprite, cluster ? 6 : 1, cluster ? 2 : 0);
    }
  } else if (!first_shot && anim_level == 0) {
    // With animation at its lowest, only the first shot of the order is displayed; the cursor does
    // not follow the others.
    shown = false;
  } else {
    ShowShot(fx, fy, ax, ay, sprite, weapon);
  }
  if (Below(3) < 2) AddSmokeToHex(ax, ay, warhead);

  // The hex and the units on it.
  const bool large =
      u.Target == 1001 || u.Target == 1006 ||
      (u.Target == 1004 && w.Range < 4 && warhead > 9 && IsEngineerClass(unit) && range <= 3);
  // Orders 1001 and 1006 pass the large flag outright. Order 1004 needs engineers within 3 hexes,
  // a short-ranged weapon and a warhead above 9.
  ApplyExplosionToHex(ax, ay, weapon, large ? 1 : 0);
  if (shown) MoveBattleCursorTo(ax, ay);
  // One round is spent per order, not per slot. Weapon classes 14 and 15 and order 1006 are left
  // out because FireClusterMission spends theirs.
  if (gFreeAmmoMode == 0 && gRoundTaken == 0 && wc != 14 && wc != 15 && u.Target != 1006) {
    SpendRound(unit, slot, static_cast<std::int16_t>(kind));
    gRoundTaken = 1;
  }
  const int kill = KillFor(w, kind);
  gLastShotRange = 99;
  ApplyBlastAroundImpact(ax, ay, 1004, unit, weapon, kind);
  if (wc == 14) {
    // Class 14 spreads its direct effect over the six neighbours; the centre hex gets only the
    // explosion and blast calls above.
    for (int d = 0; d < 6; ++d) {
      int nx = ax;
      int ny = ay;
      StepHex(d, 1, ax, ay, &nx, &ny);
      IndirectFireOnHex(unit, nx, ny, kill, weapon, warhead, wc, unobserved ? 1 : 0, cls, kind);
    }
  } else {
    IndirectFireOnHex(unit, ax, ay, kill, weapon, warhead, wc, unobserved ? 1 : 0, cls, kind);
  }
  if (gIndirectShell != 0) {
    if (wc == 15) PlaceMinelets(ax, ay);
    // Class 210 mines the six hexes around the impact, in addition to the centre that weapon class
    // 15 covers.
    if (cls == 210) {
      for (int d = 0; d < 6; ++d) {
        int nx = ax;
        int ny = ay;
        StepHex(d, 1, ax, ay, &nx, &ny);
        PlaceMinelets(nx, ny);
      }
    }
  }
  gPref[pref::kFastArtillery] = saved_fast;
  gArtilleryMission = 0;
  gArtilleryStrike = 0;
}

// Applies one impact to each unit on the hex, friend or foe. Men and guns always go to
// ResolveHitOnMen with a computed strength, while vehicles and aircraft must first fail a chance
// test and then a hit test. Several modifiers come from global mission state, so it must run while
// FireArtilleryMission has that state set.
void IndirectFireOnHex(std::int16_t firer, int x, int y, int kill, int weapon, int warhead,
                       int weapon_class, int unobserved, int firer_class, int kind) {
  if (!IsUnit(firer)) return;
  const WeaponCacheRec* wp = rules::WeaponAt(weapon);
  const int effect = gPref[pref::kArtyEffect];
  const bool area = gAreaFireOrder != 0;
  const bool flame = IsFlame(weapon_class);
  const bool firer_off_map = gUnit[firer].OffMap != 0;
  const bool firer_hidden = gLoc[firer].Hidden != 0;
  const bool firer_aircraft = gUnit[firer].IsAircraft != 0;
  const bool cluster_code = gUnit[firer].Target == 1006;
  // The units on the hex before anything moves (unloaded passengers are not hit again).
  std::int16_t on_hex[kMaxUnits];
  int count = 0;
  for (int t = 0; t < gUnitCount && t < kMaxUnits; ++t) {
    const UnitRec& tu = gUnit[t];
    if (tu.InPlay != 0 && tu.Status < kStatusAbandoned && gLoc[t].X == x && gLoc[t].Y == y) {
      on_hex[count++] = static_cast<std::int16_t>(t);
    }
  }
  for (int i = 0; i < count; ++i) {
    const std::int16_t t = on_hex[i];
    UnitRec& tu = gUnit[t];
    // Tested again because resolving an earlier unit in the list may have changed this one.
    if (tu.InPlay == 0 || tu.Status >= kStatusAbandoned) continue;
    const int size = tu.UnitSize;
    const bool dug = tu.DugIn != 0;
    const int moved = tu.HexesMoved;
    if (IsInfantryOrGunTarget(t) != 0 && tu.IsAircraft == 0) {
      if (firer_hidden || (firer_off_map && tu.Status == kStatusReady)) {
        // Unobserved area fire has only one chance in three of causing this suppression.
        if (!(area && unobserved != 0) || FromOne(3) == 1) SuppressIfReady(t, 1);
      }
      if (tu.Status == kStatusRetreating && Below(99) > 66) {
        AddSuppression(t, static_cast<std::int16_t>(Below(2) + 1));
      }
      if (tu.Status == kStatusReady) {
        if (dug) {
          SuppressIfReady(t, 1);
        } else {
          // The more hexes a unit in the open has moved, the higher its possible suppression; a
          // dug-in unit takes just 1.
          const int a = Below(3);
          const int b = Below(moved);
          SuppressIfReady(t, static_cast<std::int16_t>(a + b + 2));
        }
      }
      if (tu.Morale < Below(99)) AddSuppression(t, 1);
      gLastShotRange = 99;
      const bool strong_firer = (firer_class == 43 && kill > 10) || flame ||
                                IsOneOf(firer_class, {62, 137, 151, 236, 245, 253});
      if (tu.IsVehicle != 0) {
        // Size 2, kill 10 and warhead 8 give 6 + 10 + 15 + 4 = 35 at 100 percent effect. Digging
        // in makes that 24, area fire 19, and no observation 9.
        int c = 3 * size + 10 + kill * 3 / 2 + warhead / 2;
        c = c * effect / 100;
        if (tu.UnitClass == 56 || strong_firer) c += 15;
        if (dug) c = c * 7 / 10;
        if (area) {
          c = c * 8 / 10;
          if (unobserved != 0) c = c / 2;
        }
        // The computed strength doubles as a chance out of 250 of the much heavier value 200,
        // about 14 percent for a strength of 35.
        ResolveHitOnMen(t, kill, warhead, Below(250) < c ? 200 : c, firer);
      } else {
        int k = kill;
        if (gIndirectShell != 0 || strong_firer) {
          if (IsOneOf(firer_class, {43, 137, 151, 236, 245})) {
            k += moved > 0 ? warhead + 25 : warhead + 10;
          } else {
            k += 10;
          }
          if (flame) k += 15;
        }
        // For men on foot, movement dominates. Size 1, kill 6, 2 hexes moved and warhead 8 give 2
        // + 6 + 40 + 4 + 20 = 72, and 77 when not dug in.
        int f = (2 * size + k + 20 * moved + warhead / 2 + 20) * effect / 100;
        if (!dug) f += 5;
        if (tu.Status == kStatusRetreating) f += dug ? 3 : 6;
        if (tu.Status == kStatusRouted) f += dug ? 5 : 15;
        if (Below(100) < warhead) {
          // The warhead size is the percent chance of a devastating burst, which triples the
          // strength before cover is applied.
          k = k * 3 / 2;
          f *= 3;
        }
        if (dug) f /= 2;
        namespace hf = hex_flag;
        const std::uint32_t flags = rules::HexFlagsAt(x, y);
        // Cover shields halted men far better than moving ones. A strength of 77 in trees drops to
        // 69 on the move, or 46 when halted, and the second cut for dense cover makes those 62 and
        // 41.
        if ((flags &
             (hf::kCrater | hf::kTrees | hf::kField | hf::kStoneBuilding | hf::kWoodenBuilding |
              hf::kRough | hf::kImpassable | hf::kTrench | hf::kHedgerow)) != 0) {
          f = moved > 0 ? f * 9 / 10 : f * 6 / 10;
        }
        if ((flags &
             (hf::kTrees | hf::kStoneBuilding | hf::kTrench | hf::kImpassable | hf::kRough)) != 0) {
          f = f * 9 / 10;
        }
        // Added after the strength was computed, so movement raises the kill value passed on
        // without being counted in f again.
        k += 2 * moved;
        if (area) f = f * 8 / 10;
        if (unobserved != 0) {
          f /= 2;
          k /= 2;
        }
        ResolveHitOnMen(t, k, warhead, std::max(f, 1), firer);
      }
      // Credited for each unit of men or guns under fire, whatever the hit did.
      AddMajorExperience(firer);
      continue;
    }
    if (tu.Status == kStatusReady) SuppressIfReady(t, RandomFromOne(3));
    // From here v is the percent chance that the round affects a vehicle or aircraft. Small
    // ordinary shells start at 75, larger and special ones at 100.
    int v = 75;
    if (gIndirectShell != 0 || IsOneOf(weapon_class, {9, 14, 18}) || cluster_code || warhead > 3) {
      v = 100;
    }
    if (area) {
      v = v * 8 / 10;
      if (unobserved != 0) v /= 2;
    }
    // Digging in helps less against cluster shells and weapon class 18: 100 becomes 75, against 66
    // for other fire.
    if (dug) v = (gIndirectShell != 0 || weapon_class == 18) ? v * 75 / 100 : v * 666 / 1000;
    if (tu.IsAircraft != 0 && gLoc[t].Altitude > 0) {
      // Only aircraft aloft get this relief. A value of 0 ends as chance 1 below, which the strict
      // test against a roll starting at 1 cannot meet.
      v = IsShellProofAircraft(tu.UnitClass) ? 0 : v / 4;
    }
    // A moving vehicle is harder to catch: 100 falls to 80, 60 or 40 as the hexes moved reach 1, 6
    // and 11.
    if (moved >= 11) {
      v = v * 4 / 10;
    } else if (moved >= 6) {
      v = v * 6 / 10;
    } else if (moved >= 1) {
      v = v * 8 / 10;
    }
    const int chance = std::max(v * effect / 100, 1);
    bool hit = false;
    if (FromOne(100) < chance) {
      const int pen = wp != nullptr ? PenetrationFor(*wp, kind) : 0;
      if (tu.Status == kStatusReady) {
        // Suppression lands before the hit test, so a near miss still shakes the crew.
        SuppressIfReady(t, static_cast<std::int16_t>(FromOne(3) + 3));
        if (warhead > 4) SuppressIfReady(t, static_cast<std::int16_t>(FromOne(3) + 3));
        if (pen > 1) SuppressIfReady(t, RandomFromOne(3));
      }
      // Warhead 6 against size 3 gives 6 + 6 + 10 = 22, or 6 + 9 + 15 = 30 for a ground vehicle
      // under cluster fire. The later cap of 60 always leaves a chance of escape.
      int o = warhead + 2 * size + 10;
      if ((gIndirectShell != 0 || weapon_class == 18) && tu.IsVehicle != 0 && tu.IsAircraft == 0) {
        o = warhead + 3 * size + 15;
      }
      if (firer_aircraft && tu.Status == kStatusReady && gLoc[t].Hidden == 0) o += 15;
      const int k = kind != 0 || wp == nullptr ? warhead : wp->HeKill;
      o = std::min(o, 60);
      if (Below(100) < o) {
        hit = true;
        const bool water = (rules::HexFlagsAt(x, y) & hex_flag::kWater) != 0;
        // Evaluated afresh at each use, because the first unloading may already have emptied the
        // vehicle. Passengers stay aboard over water or in a protected carrier.
        const auto may_unload = [&] {
          return tu.FirstPassenger >= 0 && !water && tu.ProtectedCarrier == 0;
        };
        if (may_unload() && Below(100) < warhead / 2 + 25) {
          UnloadPassengers(t, false, 5 * k, 5 * warhead, firer);
        }
        // In 39 cases of 100 a dug-in vehicle's position absorbs the hit and it suffers only
        // suppression.
        if (dug && Below(100) >= 61) {
          SuppressIfReady(t, static_cast<std::int16_t>(Below(3) + 1));
        } else {
          gLastShotRange = 99;
          if (pen > 0 || tu.Status != kStatusReady)
            AddSuppression(t, static_cast<std::int16_t>(FromOne(pen + 1)));
          // Morale is capped at 90 and the roll's range exceeds 100, so even the steadiest crew
          // can break.
          if (std::min<int>(tu.Morale, 90) < Below(warhead + 2 * pen + 100)) SuppressIfReady(t, 6);
          if (may_unload() && Below(99) > 30) {
            UnloadPassengers(t, false, 5 * k, 5 * warhead, firer);
          }
          const bool heavy =
              gIndirectShell != 0 || IsOneOf(weapon_class, {9, 14, 18}) || cluster_code;
          // Comes after both unloading chances, so passengers may get out before the vehicle's own
          // fate is settled.
          ResolveVehicleHit(t, static_cast<std::int16_t>(weapon), 99,
                            static_cast<std::int16_t>(kind), firer, heavy ? 50 : 33);
        }
      }
    }
    if (!hit && tu.IsAircraft != 0 && tu.Suppression > 9 && Below(25) > 22) {
      // An aircraft that was missed but is already badly suppressed may, about twice in 25 cases,
      // take more suppression and evade.
      AddSuppression(t, RandomBelow(3));
      TakeEvasiveAction(t);
    }
  }
}

// Lays one smoke shell from one slot. The first shot of the order fixes the shared aim and pays
// for the whole order; later slots only add smoke beside it.
void FireSmokeMission(std::int16_t unit, std::int16_t slot, std::int16_t x, std::int16_t y) {
  if (!IsUnit(unit) || !rules::IsSlot(slot)) return;
  UnitRec& u = gUnit[unit];
  // Having no smoke left ends the mission from whichever slot is called; the shot limit is tested
  // on the main gun alone.
  if (u.SmokeRounds == 0 || (slot == 0 && u.RangingShots > 3)) {
    EndMission(u);
    return;
  }
  const int weapon = u.WeaponCacheIndex[slot];
  const WeaponCacheRec* wp = rules::WeaponAt(weapon);
  if (wp == nullptr) {
    EndMission(u);
    return;
  }
  // Smoke density is kept between 60 and 90: warhead 2 gives 60, warhead 4 gives 80 and warhead 6
  // is cut to 90.
  const int amount = std::clamp(20 * wp->WarheadSize, 60, 90);
  int spotter = u.Spotter;
  if (IsUnit(spotter) && gUnit[spotter].Status >= kStatusRetreating) {
    u.Spotter = -1;
    spotter = -1;
  }
  if (!IsUnit(spotter)) spotter = -1;
  const int cls = u.UnitClass;
  // The worst scatter, kept unless the unit spots for itself or a spotted non-rocket battery fires
  // its first shot.
  int s = 9;
  if (spotter == unit || (u.ShotsUsed == 0 && !IsRocketArtilleryClass(cls) && spotter >= 0)) {
    const int spot_exp = gUnit[spotter].Experience;
    const int first = Below(100);
    const int second = Below(100);
    s = (first <= spot_exp && second <= spot_exp) ? 2 : 4;
  }
  int fx = gLoc[unit].X;
  int fy = gLoc[unit].Y;
  int range = 99;
  if (u.OffMap != 0) {
    fx = OffMapFiringColumn(u, x);
    fy = y;
  } else {
    range = GetHexRange(fx, fy, x, y);
    const bool sees = spotter >= 0 && SightToHex(spotter, x, y) < kNoLineOfSight;
    if (sees) {
      // A spotter in sight of the hex brings 9 down to 4, and to 2 under 30 hexes; the floor of 2
      // stops further gain.
      s /= 2;
      if (range < 30) s /= 2;
      s = std::max(s, 2);
    }
    if (u.Target == 1003 && sees && !IsMortarArtilleryClass(cls) && range <= wp->Accuracy) {
      // Order 1003 from a non-mortar within the weapon's accuracy range bypasses that floor, for a
      // scatter of at most 1.
      s = (Below(range + 100) < u.Experience || range < 6) ? 0 : 1;
    }
    AddSmokeToHex(fx, fy, wp->WarheadSize);
  }
  int ax = x;
  int ay = y;
  if (gShotFired == 0) {
    if (range > 1 && s > 0) ScatterAimPoint(s, x, y, &ax, &ay);
    gOrderAimX = static_cast<std::int16_t>(ax);
    gOrderAimY = static_cast<std::int16_t>(ay);
  } else {
    // Slots 1 to 3 land one row above, one below and two below the stored aim, so a full salvo
    // forms a screen four hexes long.
    static constexpr int kRowBySlot[4] = {0, -1, 1, 2};
    ax = gOrderAimX;
    ay = gOrderAimY + kRowBySlot[slot];
  }
  ShowBattleMessage(
      18, 14,
      Format15(gClassKind[cls] == 4 ? "%.15s making SMOKE\n" : "%.15s firing SMOKE\n", u.Name));
  AddShotsFired(unit, slot, 1, 1);
  if (gShotFired == 0) {
    // The count drops once per order, however many slots add smoke.
    u.SmokeRounds = static_cast<std::uint8_t>(u.SmokeRounds - 1);
    u.RangingShots = rules::SaturatingAdd(u.RangingShots, 1);
    gShotFired = 1;
    u.HasFired = 1;
  }
  const int anim_level = gPref[pref::kAnimationLevel];
  if (anim_level < 2) {
    fx = ax;
    fy = ay;
  }
  if (slot == 0 || anim_level > 0) {
    gShotSound = 0;
    const std::int16_t saved_animation = gPref[pref::kAnimation];
    // Fast artillery suppresses the animation for this shot alone; the player's setting is
    // restored right after.
    if (gPref[pref::kFastArtillery] != 0) gPref[pref::kAnimation] = 0;
    if (gPref[pref::kAnimation] != 0) ShowShot(fx, fy, ax, ay, kSmokeShellSprite, weapon);
    gPref[pref::kAnimation] = saved_animation;
  }
  AddSmokeToHex(ax, ay, amount);
  MoveBattleCursorTo(ax, ay);
}

void FireClusterMission(std::int16_t unit, std::int16_t slot, std::int16_t x, std::int16_t y) {
  if (!IsUnit(unit) || !rules::IsSlot(slot)) return;
  UnitRec& u = gUnit[unit];
  const WeaponCacheRec* wp = rules::SlotWeapon(u, slot);
  if (wp == nullptr) return;
  // Class 15 weapons, and order 1006 with AP rounds loaded, draw from the AP store; other cluster
  // fire draws from HE.
  const int kind = (wp->WeaponClass == 15 || (u.Target == 1006 && u.Ammo[slot][1] > 0)) ? 1 : 0;
  gLastAmmoKind = static_cast<std::uint8_t>(kind);
  int ax = x;
  int ay = y;
  if (IsBomberClass(u.UnitClass)) {
    const int heading = std::clamp<int>(gLoc[unit].Heading, 0, 5);
    int px = x;
    int py = y;
    // A bomber is placed one hex past the target along its heading and the load aimed one hex
    // short of it. Heading 1 moves the aircraft in direction 1 and the aim in direction 4.
    StepHex(heading, 1, x, y, &px, &py);
    MoveMapObject(unit, px, py);
    StepHex((heading + 3) % 6, 1, x, y, &ax, &ay);
    MoveBattleCursorTo(ax, ay);
  } else {
    // Must be set before the call below, where it also lifts the salvo and ammunition limits.
    gIndirectShell = 1;
  }
  // Keeps FireArtilleryMission from taking a round, since the SpendRound call below charges this
  // slot itself.
  gRoundTaken = 1;
  FireArtilleryMission(unit, slot, static_cast<std::int16_t>(ax), static_cast<std::int16_t>(ay));
  SpendRound(unit, slot, static_cast<std::int16_t>(kind));
  MaybePlaceMinelets(ax, ay);
  // Left set, this would make the next ordinary shell behave as a cluster round.
  gIndirectShell = 0;
  MoveBattleCursorTo(ax, ay);
}

// Adds minelets to a hex and keeps map flags and minefield marker in step. Hexes off the map, with
// wire, or of water without a bridge, road or rail are left alone.
void PlaceMinelets(int x, int y) {
  if (IsOutsidePlayArea(x, y) || x >= kMapWidthMax || y >= kMapHeightMax) return;
  if (gWire[x][y] != 0) return;
  namespace hf = hex_flag;
  const std::uint32_t flags = rules::HexFlagsAt(x, y);
  if ((flags & hf::kWater) != 0 &&
      (flags & (hf::kWoodenBridge | hf::kStoneBridge | hf::kSecondaryRoad | hf::kPavedRoad |
                hf::kRailway | hf::kTramlines)) == 0) {
    return;
  }
  int marker = -1;
  int strength = 0;
  for (int o = loc_slot::kMinefield; o < loc_slot::kBlast; ++o) {
    const LocRec& m = gLoc[o];
    // An existing minefield on the hex is strengthened rather than given a second marker; its
    // Overlay field holds the strength.
    if (m.X == x && m.Y == y && m.Sprite >= kMinefieldSprite && m.Sprite <= kMinefieldSprite + 3) {
      marker = o;
      strength = std::clamp<int>(m.Overlay, 0, 30);
      break;
    }
  }
  if (marker < 0) {
    // Searches for a free marker from the top of the minefield range downwards.
    for (int o = loc_slot::kBlast - 1; o >= loc_slot::kMinefield; --o) {
      if (gLoc[o].X < 1 && gLoc[o].Y < 1) {
        marker = o;
        break;
      }
    }
  }
  // With no free marker nothing is laid. This return must stay ahead of the map flags, or a mined
  // hex would have no marker.
  if (marker < 0) return;
  // Each drop adds 4 to 10 and the total stops at 30.
  strength = std::min(strength + Below(7) + 4, 30);
  gMine[x][y] = 1;
  gMineDetect[x][y] = 1;
  LocRec& m = gLoc[marker];
  m.Overlay = static_cast<std::int16_t>(strength);
  MoveMapObject(marker, x, y);
  m.Owner = gActiveSide;
  m.Hidden = 0;
  // The picture follows the strength: below 20 the first sprite, from 20 the second, at 30 the
  // third.
  m.Sprite = static_cast<std::int16_t>(kMinefieldSprite + std::clamp(strength / 10 - 1, 0, 3));
  m.Heading = 5;
  m.SecondSprite = -1;
}

void MaybePlaceMinelets(int x, int y) {
  // Four chances in 100 that a cluster mission leaves minelets by this route.
  if (Below(100) >= 96) PlaceMinelets(x, y);
}
