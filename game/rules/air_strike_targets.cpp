// The air strike's target choice and the aircraft's own spotting.
#include <cstdint>
#include <cstring>

#include "game/data/class_tables.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/rules/air_strikes.hpp"
#include "game/rules/computer_services.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/spotting.hpp"
#include "game/rules/unit_selection.hpp"

using rules::Below;
using rules::IsOneOf;
using rules::IsUnitInUse;

namespace {

// Picks the hex an air strike goes for and works out what the aircraft itself sees.
// ChooseAirStrikeTarget looks at the plotted hex first: with a bridge flag there and no
// anti-radiation missile aboard, the choice ends at that hex. Otherwise CandidateMoveClass filters
// the units around it, CandidateScore rates them, and the hex of the lowest score replaces the
// plotted one. gAttackRunMode changes both paths, so the same call acts differently during an
// attack run. SpotFromAircraft stands apart and rebuilds the aircraft's row of gLosList.
constexpr int kNoClass = 99;
constexpr int kCrewClass = 54;
constexpr int kGunship = 215;
constexpr int kCoinFighter = 223;
constexpr std::uint32_t kBridgeFlags = 0x100 | 0x200;
constexpr int kRadar = 100;

bool IsOnMap(int x, int y) {
  return x >= 0 && y >= 0 && x < gMaxX && y < gMaxY && x < kMapWidthMax && y < kMapHeightMax;
}

// Gunships and COIN fighters go after soft and small targets.
bool FliesLowAndSlow(const UnitRec& u) {
  return u.UnitClass == kGunship || u.UnitClass == kCoinFighter;
}

// The spotter (0 = none) sees the aircraft and calls the unit on the hex as the target.
bool SpotterConfirms(const UnitRec& air, std::int16_t unit, int o, int m) {
  const int spotter = air.Spotter;
  if (spotter <= 0 || !IsUnitInUse(spotter)) return false;
  const UnitRec& s = gUnit[spotter];
  if (s.Status > kStatusPinned) return false;
  // The line of sight is measured from the spotter to the aircraft, not to the target.
  if (GetLineOfSightRange(static_cast<std::int16_t>(spotter), unit, 0) >= kNoLineOfSight) {
    return false;
  }
  if (Below(100) > s.Experience) return false;
  return gLoc[o].Hidden == 0 && m <= 98 && gUnit[o].Status <= kStatusPinned;
}

// The movement class a candidate counts with, or kNoClass when it is left out.
int CandidateMoveClass(const UnitRec& air, int c, bool arm) {
  const UnitRec& v = gUnit[c];
  const bool own = v.Side == air.Side;
  int m = v.UnitClass == kCrewClass ? kNoClass : gClassMoveKind[v.UnitClass];
  if (own && m >= 4 && m <= 6 && Below(100) > 15) m = kNoClass;
  // An attack run overrides the class, which also lets crews and own units dropped above back in.
  // The own-side and radar tests must therefore come after this line, and the caller has to reject
  // crews itself.
  if (gAttackRunMode != 0) m = 5;
  if (own && Below(air.Experience / 4 + 100) > 15) m = kNoClass;
  if (arm && v.FireControl < kRadar) m = kNoClass;
  if (arm && own && v.FireControl >= kRadar) m = kNoClass;
  // Concealment counts against movement class 0 alone; hidden units of other classes remain
  // candidates.
  if (m == 0 && gLoc[c].Hidden != 0) {
    bool stays = false;
    if (FliesLowAndSlow(air)) {
      stays = !own && ((v.HexesMoved > 2 && Below(99) > 30) || Below(99) > 60);
    } else {
      stays = Below(99) > 97 && !own;
    }
    if (!stays) m = kNoClass;
  }
  return m;
}

// Score of a candidate at distance d: the lower, the better.
int CandidateScore(std::int16_t unit, int c, int d, int radius, int t) {
  const UnitRec& air = gUnit[unit];
  const UnitRec& v = gUnit[c];
  const bool guided = HasGuidedBombs(unit);
  int w = v.UnitSize > 1 ? 3 : (FliesLowAndSlow(air) ? 3 : 15);
  w += gComputerHooks.score_vehicles_near_unit(unit, static_cast<std::int16_t>(c), 1) -
       gComputerHooks.score_vehicles_near_unit(unit, static_cast<std::int16_t>(c), 0);
  // Keeps the weight positive, so that a greater distance still means a worse score.
  if (w < 1) w = 1;
  if (v.UnitClass == 0 && guided) w = 1;
  int score = d * w;
  if (d > radius + 5) return score;
  if (FliesLowAndSlow(air)) {
    if ((t == 3 || t == 5 || IsOneOf(v.UnitClass, {16, 29, 56, 8})) && Below(99) > 60) {
      score = rules::Scale(score, 666, 1000);
    }
  } else if (guided && IsOneOf(v.UnitClass, {16, 30, 22, 37, 8, 36, 48, 128, 181, 56})) {
    if (Below(99) > 70) score = rules::Scale(score, 666, 1000);
  } else if (t == 6 && Below(99) > 90) {
    score = rules::Scale(score, 666, 1000);
  }
  // Moving units draw fire: a score of 100 can drop to about 66 after 6 hexes moved, and to about
  // 43 after 10.
  if (v.HexesMoved >= 6 && Below(99) > 50) {
    score = rules::Scale(score, 66, 100);
    if (v.HexesMoved >= 10) score = rules::Scale(score, 66, 100);
  }
  return score;
}

}  // namespace

bool HasGuidedBombs(std::int16_t unit) {
  if (unit < 0 || unit >= kMaxUnits) return false;
  const UnitRec& u = gUnit[unit];
  for (int slot = 0; slot < 4; ++slot) {
    const WeaponCacheRec* w = rules::SlotWeapon(u, slot);
    // Ammunition is part of the test, so the answer turns false once the last such round is spent.
    if (w != nullptr && w->WeaponClass == 17 && u.Ammo[slot][0] > 0) return true;
  }
  return false;
}

void ChooseAirStrikeTarget(std::int16_t unit) {
  if (!IsUnitInUse(unit)) return;
  UnitRec& air = gUnit[unit];
  const bool arm = gComputerHooks.has_anti_radiation_missile(unit);
  int radius = arm ? 50 : 15;
  // Poor experience widens the search here and may double it below: 15 with a draw of 4 becomes
  // 24, then 48.
  if (Below(150) > air.Experience) radius += Below(10) + 5;

  const int tx = air.TargetX;
  const int ty = air.TargetY;
  int o = FindUnitAtHex(tx, ty);
  if (o >= kMaxUnits) o = -1;
  int t = kNoClass;
  int m = kNoClass;
  if (o >= 0) {
    t = gClassKind[gUnit[o].UnitClass];
    m = gClassMoveKind[gUnit[o].UnitClass];
    if (gUnit[o].Side == air.Side && m >= 4 && m <= 6) m = kNoClass;
    const UnitRec& ou = gUnit[o];
    // Dropping the unit leaves t as it was, so the class kind found on the plotted hex still
    // influences the scores of the search.
    if ((arm && ou.FireControl < kRadar) || ou.Status > kStatusPinned || t == 4 || t == 5) o = -1;
  }
  bool kept = false;
  if (o >= 0) {
    kept =
        Below(100) < air.Experience + 50 || gAttackRunMode != 0 || SpotterConfirms(air, unit, o, m);
  }

  // A bridge hex stays the target and skips the search. The strike goes at the kept unit, which is
  // revealed, or else at the hex itself (1004); during an attack run it is fired from here at
  // once.
  if ((rules::HexFlagsAt(tx, ty) & kBridgeFlags) != 0 && !arm) {
    if (kept) {
      air.Target = static_cast<std::int16_t>(o);
      gLoc[o].Hidden = 0;
      gLosList[unit * kMaxUnits + o] = 1;
    } else {
      air.Target = 1004;
    }
    if (gAttackRunMode != 0) FireAtTarget(unit, -1);
    return;
  }

  const bool spotter = air.Spotter > 0;
  if (Below(100) > air.Experience || (!spotter && Below(100) > 50)) radius *= 2;

  int best = 32767;
  int best_x = -1;
  int best_y = -1;
  const int count = std::min<int>(gUnitCount, kMaxUnits);
  for (int c = 0; c < count; ++c) {
    const UnitRec& v = gUnit[c];
    if (v.InPlay == 0 || v.OffMapUnit != 0 || !IsOnMap(gLoc[c].X, gLoc[c].Y)) continue;
    const int mc = CandidateMoveClass(air, c, arm);
    if (v.Status >= kStatusAbandoned || mc == kNoClass || v.UnitClass == kCrewClass) continue;
    // Distance counts from the plotted hex, not from the aircraft, so a unit standing on that hex
    // scores 0.
    const int d = HexDistance(tx, ty, gLoc[c].X, gLoc[c].Y);
    if (d > radius) continue;
    const int score = CandidateScore(unit, c, d, radius, t);
    // The strict comparison leaves a tie with the lower unit number.
    if (score < best) {
      best = score;
      best_x = gLoc[c].X;
      best_y = gLoc[c].Y;
    }
  }
  // Without a candidate best is still 32767, so the -1 coordinates are not stored. Scores over 998
  // are refused too: weight 15 at distance 66 gives 990 and passes, at 67 it gives 1005 and the
  // plotted hex stands.
  if (best <= 998) {
    air.TargetX = static_cast<std::uint8_t>(best_x);
    air.TargetY = static_cast<std::uint8_t>(best_y);
  }
}

void SpotFromAircraft(std::int16_t unit) {
  if (unit < 0 || unit >= kMaxUnits) return;
  std::uint8_t* row = &gLosList[unit * kMaxUnits];
  // Cleared before the remaining checks, so an aircraft that is not in use or not on the map ends
  // up seeing nothing rather than keeping old sightings.
  std::memset(row, 0, kMaxUnits);
  if (!IsUnitInUse(unit)) return;
  const LocRec& a = gLoc[unit];
  if (!IsOnMap(a.X, a.Y)) return;
  const int facing = gUnit[unit].Facing;
  const int own_height = GetLosHeight(unit);
  const int count = std::min<int>(gUnitCount, kMaxUnits);
  for (int i = 0; i < count; ++i) {
    if (i == unit || gUnit[i].InPlay == 0) continue;
    const LocRec& b = gLoc[i];
    if (b.Hidden != 0 || !IsOnMap(b.X, b.Y)) continue;
    if (HexDistance(a.X, a.Y, b.X, b.Y) >= 15) continue;
    const bool scaled = HasSensorAdvantage(unit, static_cast<std::int16_t>(i)) != 0;
    if (TraceLineOfSight(a.X, a.Y, b.X, b.Y, GetLosHeight(static_cast<std::int16_t>(i)), own_height,
                         30, scaled) < 0) {
      continue;
    }
    // Facing must be up to date before the call, because units more than 10 degrees off the nose
    // are left out.
    if (AngleDifference(BearingDegrees(a.X, a.Y, b.X, b.Y), facing) > 10) continue;
    row[i] = 1;
  }
}
