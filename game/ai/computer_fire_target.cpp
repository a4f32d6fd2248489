// The computer's choice of the enemy a unit fires at.
#include <algorithm>
#include <cstdint>

#include "game/ai/computer_fire.hpp"
#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/hit_chance.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/spotting.hpp"
#include "game/rules/weapon_choice.hpp"

namespace {

using rules::IsOneOf;

// Classes that earn extra points in ScoreA and ScoreB, and a flat 30 in place of the hit chance in
// ScoreC.
bool IsMachineGunClass(int cls) {
  return IsOneOf(cls, {4, 144, 149, 176, 177, 193, 194, 254});
}

bool IsAntiTankFootClass(int cls) {
  return IsOneOf(cls, {2, 3, 29, 142, 146, 165, 206, 207, 208, 209, 212, 213});
}

// Carries nobody and has no weapon in any slot.
bool IsArmless(const UnitRec& t) {
  if (t.FirstPassenger >= 0) return false;
  for (int s = 0; s < 4; ++s) {
    if (t.WeaponCacheIndex[s] >= 0) return false;
  }
  return true;
}

bool OutsidePlay(int unit) {
  return IsOutsidePlayArea(gLoc[unit].X, gLoc[unit].Y);
}

// Built once per call of ChooseComputerFireTarget, so the scorers can skip bad slots without
// testing the active and knocked-out flags again.
struct Firer {
  std::int16_t unit;
  int cls;
  int kind;
  std::int16_t slot_weapon[4];  // -1 for an unusable slot
};

// Soft firer against men.
int ScoreA(const Firer& f, std::int16_t t, int r, bool g, int tk) {
  const UnitRec& u = gUnit[f.unit];
  int score = -1;
  for (int i = 0; i < 4; ++i) {
    if (f.slot_weapon[i] < 0) continue;
    const int h = GetHitChance(f.unit, f.slot_weapon[i], t, static_cast<std::int16_t>(r),
                               static_cast<std::int16_t>(i));
    const int R = gWeaponCache[f.slot_weapon[i]].Range;
    // The bare hit chance is compared with a score that may already hold bonuses: after 40 plus 25
    // gives 65, a later slot at 60 is not taken.
    if (score < h && u.Ammo[i][0] != 0) {
      score = h;
      if (f.kind == 4 && (tk == 4 || tk == 5) && r < 6) {
        // The draw is taken only after range and hit chance pass, so reordering these tests would
        // change how many random numbers are used.
        if (r < R && h > 9 && rules::Below(99) > 60 && gUnit[t].Status < 2) score += 25;
      }
      if (g && h > 5 && r < R && r < 30) score += 25;
      if (IsMachineGunClass(f.cls) && h > 9 && r < R && r < 30) score += 25;
    }
  }
  return score;
}

// Crewed firer against a gun or another crewed ground unit.
int ScoreB(const Firer& f, std::int16_t t, int r, bool g) {
  const UnitRec& u = gUnit[f.unit];
  int score = -1;
  for (int i = 0; i < 4; ++i) {
    if (f.slot_weapon[i] < 0) continue;
    // Halved before the thresholds below, so h > 5 needs a full chance of 12 and h > 15 one of 32.
    const int h = GetHitChance(f.unit, f.slot_weapon[i], t, static_cast<std::int16_t>(r),
                               static_cast<std::int16_t>(i)) /
                  2;
    if (score < h && u.Ammo[i][0] != 0) {
      score = h;
      if (g && h > 5) score += 25;
      if (IsMachineGunClass(f.cls) && h > 15) score += 15;
    }
  }
  return score;
}

// Any firer against a vehicle.
int ScoreC(const Firer& f, std::int16_t t, int r, bool g, int tk, int pass) {
  const UnitRec& tu = gUnit[t];
  const int k = f.kind;
  // Starting at 0 keeps a vehicle selectable even when no slot can hurt it; the other scorers
  // start at -1.
  int best = 0;
  for (int i = 0; i < 4; ++i) {
    int s = 0;
    bool p = false;
    if (f.slot_weapon[i] < 0) continue;
    const int h = GetHitChance(f.unit, f.slot_weapon[i], t, static_cast<std::int16_t>(r),
                               static_cast<std::int16_t>(i));
    if (h < 10) {
      // p stays false, which shuts off the bonuses below except the one for passengers, so a poor
      // shot ends at 1 or 16.
      s = 1;
    } else if (IsInfantryOrGunTarget(t) != 0) {
      s = h;
      p = true;
      if (IsMachineGunClass(f.cls) && h > 15) s = 30;
    } else {
      // pen is filled through the pointer; left at 0 it gives the slot -1, which cannot raise
      // best.
      std::uint8_t pen = 0;
      ChooseAmmoKind(f.unit, static_cast<std::int16_t>(i), t, &pen, -1);
      p = pen != 0;
      s = p ? h : -1;
    }
    if (tu.FirstPassenger >= 0 && s > 0 && (p || tu.ProtectedCarrier == 0)) s += 15;
    // Before pass 4 a good shot at a distant armless target is cut to 24 or 28 plus a small draw,
    // so armed targets tend to win.
    if (s > 30 && IsArmless(tu) && p && r > 4 && pass < 4) {
      s = k == 1 ? rules::Below(9) + 24 : rules::Below(9) + 28;
    }
    if ((k == 1 || k == 3) && p && s > 5) {
      if (tk == 1 && r < 30) {
        s += 50;
      } else if (tu.UnitClass == 0) {
      } else if (tk == 2 && r < 20) {
        s += 20;
      } else if (tk == 6) {
        s = std::min(s - 5, 35);
      }
    }
    if (k == 2 && p && s > 5) {
      if (tk == 2 && r < 20) {
        s += 30;
      } else if (tk == 6) {
        s = std::min(s - 5, 35);
      }
    }
    // Adds to the bonuses above: with k 2, tk 2 and range 10, a score of 40 becomes 70 there and
    // 100 here.
    if (IsAntiTankFootClass(f.cls) && s > 5 && p) {
      if (tk == 1 || tu.UnitClass == 0) {
        s += 50;
      } else if (tk == 2) {
        s += 30;
      } else if (tk == 6) {
        s -= 5;
      }
    }
    if (g && p) s += 100;
    if (tu.UnitClass == 56 && p) s += 50;
    // Comes last so that the cap also swallows the bonuses; from pass 3 on the full score counts.
    if (tu.Status > 1 && tk != 1 && s > 40 && pass < 3) s = 40;
    if (s > best) best = s;
  }
  return best;
}

// A target in the air: the best hit chance of a slot that may engage it; -1 when none may.
int ScoreAir(const Firer& f, std::int16_t t, int r) {
  int score = -1;
  for (int i = 0; i < 4; ++i) {
    if (f.slot_weapon[i] < 0) continue;
    if (CanSlotEngage(f.unit, t, static_cast<std::int16_t>(i)) == 0) continue;
    const int h = GetHitChance(f.unit, f.slot_weapon[i], t, static_cast<std::int16_t>(r),
                               static_cast<std::int16_t>(i));
    // A slot that may engage counts as at least 0, because the caller drops negative scores.
    score = std::max(score, std::max(h, 0));
  }
  return score;
}

}  // namespace

bool HasGuidedMissileWeapon(std::int16_t unit) {
  if (unit < 0 || unit >= kMaxUnits) return false;
  for (int s = 0; s < 4; ++s) {
    const WeaponCacheRec* w = rules::SlotWeapon(gUnit[unit], s);
    // The first slot holding a weapon decides alone.
    if (w != nullptr) return IsOneOf(w->WeaponClass, {13, 20, 21, 27});
  }
  return false;
}

// Scans the unit table, scores the targets that pass the filters and stores the winner in Target.
// The return value is the winning score, not the unit number, or -1 for no target. Higher pass
// values lift filters and caps in stages, at 3, 4, 6 and 8.
std::int16_t ChooseComputerFireTarget(std::int16_t unit, std::int16_t pass) {
  if (!rules::IsUnitInUse(unit)) return -1;
  UnitRec& u = gUnit[unit];
  Firer f{unit, u.UnitClass, gClassKind[u.UnitClass], {-1, -1, -1, -1}};
  for (int i = 0; i < 4; ++i) {
    if (u.WeaponActive[i] != 0 && u.WeaponKnockedOut[i] == 0 &&
        rules::WeaponAt(u.WeaponCacheIndex[i]) != nullptr) {
      f.slot_weapon[i] = u.WeaponCacheIndex[i];
    }
  }
  // A firer outside play skips the loop but still has its Target set to -1 below.
  const bool firer_out = u.OffMapUnit != 0 || u.ReinforcementTurn != 0 || OutsidePlay(unit);
  int best = -1;
  std::int16_t chosen = -1;
  for (int ti = 0; ti < gUnitCount && ti < kMaxUnits && !firer_out; ++ti) {
    const std::int16_t t = static_cast<std::int16_t>(ti);
    const UnitRec& tu = gUnit[t];
    if (gLosList[unit * kMaxUnits + t] == 0 || tu.InPlay == 0 || tu.Side == u.Side ||
        tu.Status > 3 || tu.OffMapUnit != 0 || tu.ReinforcementTurn != 0 || OutsidePlay(t)) {
      continue;
    }
    const int tk = gClassKind[tu.UnitClass];
    const int r = GetRangeBetweenUnits(unit, t);
    const bool g = HasGuidedMissileWeapon(t);
    const bool armless = IsArmless(tu);
    if (pass < 8 && tk == 6 && armless && r > 2) continue;
    if (tu.IsAircraft == 0 && pass < 6 && armless && r > 2 && tu.UnitClass == 56) continue;
    if (pass < 3 && f.kind == 1 && !g && tk != 1 && tk != 2 && tk != 3 && r > 5) continue;
    if (pass < 3 && f.kind == 2 && !g && tk != 2 && tk != 3 && tk != 5 && r > 5) continue;
    // No pass lifts this filter.
    if (tu.UnitClass == 54 && r > 2) continue;
    int score = -1;
    if (tu.IsAircraft != 0) {
      score = ScoreAir(f, t, r);
    } else if (tu.IsVehicle == 0) {
      const bool t_crewed = tu.HardTarget != 0;
      const bool u_crewed = u.HardTarget != 0;
      if (!t_crewed && !u_crewed) {
        score = ScoreA(f, t, r, g, tk);
      } else if (!t_crewed) {
        if (tu.Status < 3) score = 8 - r + (g ? 25 : 0);
      } else if (!u_crewed) {
        // Distance alone decides: range 3 gives 77, range 10 gives 0, and anything farther turns
        // negative and is dropped.
        score = (10 - r) * 11;
      } else if (tu.Status < 3) {
        score = ScoreB(f, t, r, g);
      }
    } else {
      score = ScoreC(f, t, r, g, tk, pass);
    }
    // Strictly greater, so on a tie the lower unit number stays chosen.
    if (score >= 0 && score > best) {
      best = score;
      chosen = t;
    }
  }
  u.Target = chosen;
  return static_cast<std::int16_t>(chosen >= 0 ? std::min(best, 32767) : -1);
}
