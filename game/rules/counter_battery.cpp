// End-of-turn rules of the side that has just moved: counter-battery fire of its idle off-map
// batteries, engineers clearing known enemy demolition charges, and every unit looking for enemy
// minefields and hidden charges near it.
#include <algorithm>
#include <array>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/nation_service.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/unit_classes.hpp"
#include "game/rules/artillery_missions.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/computer_services.hpp"
#include "game/rules/demolitions.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/shots_fired.hpp"
#include "game/rules/suppression.hpp"
#include "game/shell/battle_messages.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/message_pauses.hpp"
#include "game/shell/waits.hpp"

namespace {

using rules::Below;
using rules::FromOne;
using rules::IsOneOf;

constexpr int kDemolitionClass = 134;
// Nation codes 0 to 99 index the table directly, so a code of 100 or more must be turned away
// before the lookup, as CounterBatteryFrom does.
constexpr int kNations = 100;
// The column count has to match EraColumn, which returns 0 to 7; a new era needs a change in both
// and in every row below.
constexpr int kEras = 8;

using CounterBatteryRow = std::array<std::int16_t, kEras>;

// One set of era factors shared by several nations. The nation list is only a view of its numbers,
// so a row is meant to live no longer than the builder that declares it.
struct RowOfNations {
  CounterBatteryRow factors;
  std::initializer_list<int> nations;
};

// Spreads the grouped rows into one row per nation, so that a lookup is plain indexing. A nation
// listed twice would take the later row, and one listed nowhere would keep zeros.
std::array<CounterBatteryRow, kNations> BuildCounterBatteryTable() {
  const RowOfNations rows[] = {
      {{2, 3, 4, 4, 5, 5, 5, 5}, {0}},
      {{1, 1, 1, 1, 2, 2, 3, 4}, {1}},
      {{1, 1, 2, 2, 2, 3, 3, 4}, {2, 36, 37, 38, 47, 48, 51, 54, 55, 57, 59, 60, 64, 76, 77, 79}},
      {{1, 1, 1, 1, 1, 1, 2, 3}, {3}},
      {{1, 2, 3, 5, 3, 5, 6, 6}, {4}},
      {{1, 1, 2, 4, 3, 4, 5, 6}, {5}},
      {{1, 2, 4, 4, 3, 4, 5, 6}, {6, 27, 29}},
      {{2, 3, 4, 5, 4, 5, 6, 6}, {7, 13, 15, 52, 53}},
      {{1, 1, 1, 1, 1, 1, 1, 1}, {8, 22}},
      {{1, 1, 1, 2, 2, 4, 4, 5}, {9}},
      {{1, 1, 2, 2, 2, 2, 2, 2}, {10, 17, 40, 43, 56, 58, 62, 68, 71, 72, 81, 82, 83, 84, 88, 89}},
      {{1, 2, 2, 3, 3, 4, 5, 6}, {11}},
      {{2, 3, 3, 4, 4, 5, 6, 6}, {12, 44}},
      {{0, 1, 1, 2, 2, 3, 4, 4}, {14}},
      {{2, 3, 4, 4, 2, 2, 2, 3}, {16}},
      {{2, 3, 4, 5, 4, 4, 4, 5}, {18}},
      {{0, 1, 1, 2, 2, 3, 3, 3}, {19}},
      {{0, 1, 2, 3, 3, 4, 5, 5}, {20}},
      {{1, 1, 2, 3, 3, 4, 5, 5}, {21}},
      {{1, 1, 2, 2, 3, 3, 3, 4}, {23}},
      {{1, 2, 2, 2, 3, 3, 4, 4}, {24}},
      {{1, 1, 2, 2, 3, 3, 4, 5}, {25}},
      {{1, 1, 1, 2, 1, 2, 2, 2}, {26}},
      {{1, 2, 4, 4, 3, 4, 6, 6}, {28, 30}},
      {{1, 2, 4, 4, 3, 4, 5, 5}, {31, 32, 33, 34, 35, 46}},
      {{1, 1, 2, 2, 2, 3, 3, 3}, {39, 41, 42, 75, 93}},
      {{1, 1, 2, 2, 2, 2, 3, 3}, {45, 63, 74, 78, 85, 87}},
      {{1, 1, 2, 2, 3, 3, 4, 4}, {49}},
      {{1, 1, 2, 2, 1, 1, 1, 1}, {50, 61, 67, 90}},
      {{1, 1, 2, 2, 4, 4, 5, 5}, {65}},
      {{1, 1, 2, 2, 4, 5, 5, 6}, {66}},
      {{1, 1, 2, 2, 2, 2, 2, 3}, {69}},
      {{1, 1, 2, 2, 2, 3, 4, 4}, {70}},
      {{1, 1, 2, 2, 2, 2, 3, 4}, {73}},
      {{1, 1, 2, 2, 2, 4, 5, 6}, {80}},
      {{1, 1, 2, 2, 3, 4, 5, 5}, {86}},
      {{1, 1, 2, 2, 2, 5, 5, 5}, {91, 92, 94, 95, 96, 97, 98, 99}},
  };
  std::array<CounterBatteryRow, kNations> table{};
  for (const RowOfNations& row : rows) {
    for (int nation : row.nations) table[static_cast<std::size_t>(nation)] = row.factors;
  }
  return table;
}

// Each test relies on the earlier ones having failed: 43 stops at column 3, 45 falls through to
// column 4, and 90 or more reaches column 7.
int EraColumn(int year) {
  if (year < 39) return 0;
  if (year <= 40) return 1;
  if (year == 41) return 2;
  if (year <= 43) return 3;
  if (year <= 69) return 4;
  if (year <= 79) return 5;
  if (year <= 89) return 6;
  return 7;
}

// The format must hold exactly one string conversion. Text beyond 95 characters is cut off, and
// the result is copied into a string because the buffer ends with the call.
std::string Format(const char* format, const char* text) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, format, text);
  return buffer;
}

// The hook may be unset, and then the map simply stays where it is.
void CentreOn(int x, int y) {
  if (gArtilleryScreenHooks.CentreMapOn != nullptr) gArtilleryScreenHooks.CentreMapOn(x, y);
}

bool Hidden(int unit) {
  return gLoc[unit].Hidden != 0;
}

// The damage the target's type can take (its cost); 0 when the type is unknown.
int TypeCost(const UnitRec& t) {
  const int type = t.TypeCacheIndex;
  // The caller reads 0 as "no damage limit", so a unit of unknown type is not destroyed by damage
  // alone, only by losing its last man.
  if (type < 0 || type >= kUnitTypeCacheSize) return 0;
  return gUnitTypeCache[type].Cost;
}

// The sum is formed as an int and held at the top of the 16-bit field, so 65530 plus 20 gives
// 65535 instead of wrapping to a small value.
void AddDamage(UnitRec& t, int amount) {
  t.Damage = static_cast<std::uint16_t>(std::min(t.Damage + amount, 65535));
}

// Only men who are really there are lost and counted: a loss of 5 from a unit of 3 leaves 0 men
// and adds 3 to the losses.
void LoseMen(UnitRec& t, int men) {
  men = std::min<int>(men, t.Men);
  t.Men = static_cast<std::uint8_t>(t.Men - men);
  t.LossCount = rules::SaturatingAdd(t.LossCount, men);
}

// The first enemy off-map battery that fired this turn and that the search finds.
int FindFiringBattery(const UnitRec& b, int side, int search) {
  const WeaponCacheRec* own = rules::SlotWeapon(b, 0);
  for (int t = 0; t < gUnitCount && t < kMaxUnits; ++t) {
    const UnitRec& u = gUnit[t];
    // The shots of slot 0 are what give a battery away. CounterBatteryFrom clears them on a
    // battery it hits, so later batteries in the same pass pass over that one.
    if (u.InPlay == 0 || u.OffMapUnit == 0 || u.IsAircraft != 0 || u.Side == side ||
        u.ShotsFired[0] == 0 || u.Status > kStatusPinned) {
      continue;
    }
    // Every candidate gets its own roll, in unit order, and more shots make it easier to find.
    // With a search value of 300 and 6 shots the roll out of 2000 must be under 360.
    if (Below(2000) >= search + 10 * u.ShotsFired[0]) continue;
    const WeaponCacheRec* theirs = rules::SlotWeapon(u, 0);
    // A battery that outranges the searcher cannot be answered; equal range is enough. The scan
    // then goes on to the next candidate.
    if (theirs == nullptr || own == nullptr || theirs->Range > own->Range) continue;
    return t;
  }
  return -1;
}

// One counter-battery hit on the target; false once the target is destroyed.
bool ResolveCounterBatteryHit(std::int16_t battery, std::int16_t target, int* hits) {
  UnitRec& b = gUnit[battery];
  UnitRec& t = gUnit[target];
  bool heavy = false;
  // About a quarter of the hits get past this roll and do damage here; the others go straight on
  // to the suppression below.
  if (Below(200) > 150) {
    // With fewer than 10 men left, a loss needs a second, harder roll, so small crews thin out
    // more slowly.
    if (t.Men >= 10 || Below(200) > 175) LoseMen(t, 1);
    AddDamage(t, Below(15) + 6);
    AddSuppression(target, RandomFromOne(8));
    // The damage just added counts towards the 50, so this same hit can turn a worn battery's
    // damage into a heavy hit.
    if (Below(100) > 50 && Below(200) < b.Experience && t.Damage >= 50) {
      heavy = true;
      AddSuppression(target, RandomBelow(6));
    }
  }
  AddSuppression(target, RandomBelow(6));
  --*hits;
  // This extra damage is rolled apart from the first branch, so a hit that did nothing above can
  // still do harm here.
  if (Below(6) == 4) {
    AddDamage(t, Below(15) + 5);
    AddSuppression(target, RandomBelow(16));
  }
  if (heavy) {
    AddSuppression(target, RandomBelow(16));
    if (Below(200) >= 100) {
      // The number of weapon slots to wreck, normally one and sometimes two.
      int m = Below(6) == 1 ? 2 : 1;
      // Works down from slot 2 to slot 0 and leaves slot 3 alone. A slot without ammunition is
      // skipped without using up the count: with m at 2 and slot 2 empty, slots 1 and 0 are lost.
      for (int s = 2; s >= 0 && m > 0; --s) {
        if (t.Ammo[s][0] == 0 && t.Ammo[s][1] == 0) continue;
        AddDamage(t, Below(12) + 30);
        t.Ammo[s][0] = 0;
        t.Ammo[s][1] = 0;
        t.WeaponKnockedOut[s] = 1;
        LoseMen(t, Below(4) + 4);
        --m;
      }
    } else {
      AddDamage(t, Below(15) + 2);
      AddSuppression(target, RandomBelow(6));
    }
  }
  const int cost = TypeCost(t);
  // Reaching the type's cost kills the whole crew: with a cost of 40, damage of 45 is set back to
  // 40 and all remaining men become losses, which leads into the destruction below.
  if (cost > 0 && t.Damage >= cost) {
    t.Damage = static_cast<std::uint16_t>(cost);
    LoseMen(t, t.Men);
  }
  // Both ways of dying meet here, the damage limit and the loss of the last man. The hit count is
  // zeroed too, so no hits remain for a destroyed unit.
  if (t.InPlay != 0 && t.Men == 0) {
    *hits = 0;
    DestroyUnit(target, battery);
    ClearBattleMessages();
    ShowBattleMessage(14, 4, ">>>> BATTERY DESTROYED !!");
    WaitMilliseconds(3000);
    WaitMessageDelay();
    return false;
  }
  return true;
}

// Takes one battery through eligibility, search, ammunition, hits and their effects. The side must
// be 0 or 1, because it indexes the side's nation; FireCounterBattery checks that.
void CounterBatteryFrom(std::int16_t battery, int side) {
  UnitRec& b = gUnit[battery];
  // More than 3 rounds are required because a slot fires 4 at a time. A battery with a target of
  // its own is not idle and is left out.
  if (b.OffMap != 1 || b.InPlay == 0 || b.Side != side ||
      !IsOneOf(b.UnitClass, {10, 31, 155, 156}) || b.Ammo[0][0] <= 3 || b.Experience <= 64 ||
      b.Target != -1 || b.Status != kStatusReady) {
    return;
  }
  static const std::array<CounterBatteryRow, kNations> kTable = BuildCounterBatteryTable();
  // The nation is a byte: a code outside the table has no counter-battery capability.
  const int nation = gScenario.SideNation[side];
  const int factor = nation < kNations
                         ? kTable[static_cast<std::size_t>(nation)]
                                 [static_cast<std::size_t>(EraColumn(gScenario.BattleYear))]
                         : 0;
  // Experience is at least 65 here, so the difference is positive. Experience 80 with factor 5
  // gives 100; before turn 15 that becomes 50, and ArtillerySupport 1 cuts it to 37. The divisions
  // round down, so their order affects the result.
  int s = (b.Experience - 60) * factor;
  const int turn = gScenario.CurrentTurn;
  if (turn < 15) s = s / 2;
  if (turn > 30) s = s * 12 / 10;
  if (b.Experience < 70) s = s * 8 / 10;
  if (b.Experience > 90) {
    s += FromOne(6);
    if (b.Experience > 110) s += FromOne(8);
  }
  if (b.ArtillerySupport == 1) s = s * 3 / 4;
  if (b.ArtillerySupport == 2) s = s / 2;
  if (rules::SlotWeapon(b, 0) == nullptr) return;
  const int found = FindFiringBattery(b, side, s);
  if (found < 0) return;
  const auto target = static_cast<std::int16_t>(found);
  UnitRec& t = gUnit[found];

  int volleys = 0;
  for (int k = 0; k < 4; ++k) {
    const WeaponCacheRec* w = rules::SlotWeapon(b, k);
    const int kill = w != nullptr ? w->HeKill : 0;
    // The second ammunition kind is used first and adds the weapon's full HeKill. The first kind
    // needs an experience roll and adds at most about a third, but its 4 rounds are spent even
    // when that roll fails.
    if (b.Ammo[k][1] > 3) {
      AddShotsFired(battery, k, 1, 0);
      b.Ammo[k][1] = static_cast<std::uint8_t>(b.Ammo[k][1] - 4);
      volleys += kill;
    } else if (b.Ammo[k][0] > 3) {
      AddShotsFired(battery, k, 1, 0);
      b.Ammo[k][0] = static_cast<std::uint8_t>(b.Ammo[k][0] - 4);
      if (Below(120) <= b.Experience) volleys += FromOne(kill / 3);
    }
  }
  int hits = 0;
  // Each volley has two separate chances, a fixed one in ten and one that grows with experience,
  // so 9 volleys can score up to 18 hits.
  for (int n = 0; n < volleys; ++n) {
    if (Below(10) == 1) ++hits;
    if (Below(200) <= b.Experience) ++hits;
  }
  if (b.UnitClass == 31) hits += FromOne(20);

  ClearBattleMessages();
  ShowBattleMessage(14, 4, Format("%s Counter Battery Fire", NationShortName(nation)));
  ShowBattleMessage(14, 14, Format("%.15s firing ", b.Name));
  WaitMessageDelay();
  WaitMilliseconds(1000);
  if (hits > 1) {
    char line[64];
    std::snprintf(line, sizeof line, "%.15s takes %u hits", t.Name, static_cast<unsigned>(hits));
    ShowBattleMessage(14, 24, line);
  } else if (hits == 1) {
    ShowBattleMessage(14, 24, Format("%.15s takes 1 hit", t.Name));
  }
  WaitMilliseconds(2000);
  WaitMessageDelay();
  // A miss still costs the ammunition and shows the message, but the target keeps its suppression,
  // its target and its shots.
  if (hits <= 0) return;
  // Suppression for the whole bombardment comes before the single hits: 10 hits add 30 here and 8
  // more below. The limit keeps the value inside 16 bits.
  AddSuppression(target, static_cast<std::int16_t>(std::min(3 * hits, 32767)));
  AddSuppression(target, 8);
  // The struck battery's fire mission is wiped, so it has to pick a target and range in again.
  t.Target = -1;
  t.ShotsUsed = 0;
  for (auto& fired : t.ShotsFired) fired = 0;
  t.RangingShots = 0;
  t.HasFired = 0;
  // Every call uses up one hit, so the loop ends when they run out or when the target is
  // destroyed.
  while (hits > 0) {
    if (!ResolveCounterBatteryHit(battery, target, &hits)) break;
  }
}

}  // namespace

// Batteries act in unit order and each sees what the earlier ones did, including targets already
// destroyed or silenced.
void FireCounterBattery(std::int16_t side) {
  if (side < 0 || side > 1) return;
  for (int b = 0; b < gUnitCount && b < kMaxUnits; ++b) {
    CounterBatteryFrom(static_cast<std::int16_t>(b), side);
  }
}

// An engineer tries every known enemy charge on its own hex and on the hex it faces, so one
// engineer can clear several in a turn.
void ClearDemolitionCharges(std::int16_t side) {
  for (int e = 0; e < gUnitCount && e < kMaxUnits; ++e) {
    const UnitRec& eng = gUnit[e];
    const int x = gLoc[e].X;
    const int y = gLoc[e].Y;
    if (eng.InPlay == 0 || eng.Side != side || eng.ReinforcementTurn != 0 || eng.OffMapUnit != 0 ||
        eng.Status > kStatusPinned || IsOutsidePlayArea(x, y) ||
        !IsEngineerClass(static_cast<std::int16_t>(e))) {
      continue;
    }
    int fx = x;
    int fy = y;
    StepHex(gLoc[e].Heading, 1, x, y, &fx, &fy);
    int chance = 15;
    // Moving or being pinned cuts the chance from 15 to 5, once even if both apply.
    if (eng.HexesMoved > 0 || eng.Status == kStatusPinned) chance -= 10;
    for (int d = 0; d < gUnitCount && d < kMaxUnits; ++d) {
      UnitRec& charge = gUnit[d];
      const int cx = gLoc[d].X;
      const int cy = gLoc[d].Y;
      // Hidden charges are passed over: DetectMinesAndCharges has to reveal one before anybody can
      // clear it.
      if (charge.UnitClass != kDemolitionClass || charge.InPlay == 0 ||
          charge.Status >= kStatusAbandoned || charge.Side == side || Hidden(d)) {
        continue;
      }
      const bool own_hex = cx == x && cy == y;
      if (!own_hex && !(cx == fx && cy == fy)) continue;
      // Standing still on the charge adds 10: 25 for a ready engineer, 15 for a pinned one. An
      // engineer that has moved stays at 5.
      const int c = chance + (own_hex && eng.HexesMoved == 0 ? 10 : 0);
      if (Below(100) < c) {
        // DemolitionAttack needs an active explosives slot, so switching all slots off keeps a
        // cleared charge from going off later.
        for (auto& active : charge.WeaponActive) active = 0;
        charge.Status = kStatusDestroyed;
        RemoveMapObject(d);
        CentreOn(cx, cy);
        ShowBattleMessage(18, 4, Format("%.15s CLEARS A DEMOLITION", eng.Name));
        WaitMilliseconds(2000);
        WaitMessageDelay();
      } else if (Below(100) < 5 && DemolitionAttack(static_cast<std::int16_t>(d)) != 0) {
        CentreOn(cx, cy);
        ClearBattleMessages();
        ShowBattleMessage(18, 4, Format("%.15s TRIGGERS A DEMOLITION!", eng.Name));
        WaitMilliseconds(2000);
        WaitMessageDelay();
        gComputerHooks.call_artillery_on_hex(cx, cy, 75, gActiveSide);
      }
    }
  }
}

void DetectMinesAndCharges(std::int16_t unit) {
  if (unit < 0 || unit >= kMaxUnits) return;
  const UnitRec& u = gUnit[unit];
  // Fixed-wing aircraft find nothing. Helicopters go on, but stop before the search for charges.
  if (u.IsAircraft != 0 && IsHelicopterClass(u.UnitClass) == 0) return;
  const bool engineer = IsEngineerClass(unit);
  // The radius is compared with "less than", so 2 reaches adjacent hexes and 4 reaches three hexes
  // away.
  int r = 2;
  int c = 25;
  if (engineer) {
    r = 4;
    c = 75;
    if (u.Status != kStatusReady) return;
  } else {
    if (u.Status != kStatusReady) return;
    // Units other than engineers must pass three rolls: little suppression, enough men and enough
    // experience. Suppression of 20 or more always fails.
    if (Below(20) < u.Suppression || Below(10) > u.Men || Below(100) > u.Experience) return;
  }
  const int moved = u.HexesMoved;
  if (moved > 20) return;
  if (moved == 0) c += 25;
  // Movement narrows the search: an engineer that moved 3 hexes drops from 4 and 75 to 2 and 25,
  // and after 12 hexes the chance is 8.
  if (moved > 2) {
    r /= 2;
    c /= 3;
  }
  if (moved >= 10) c /= 3;
  r = std::max(r, 1);
  c = std::max(c, 1);
  const int x = gLoc[unit].X;
  const int y = gLoc[unit].Y;
  for (int o = loc_slot::kMinefield; o < loc_slot::kBlast; ++o) {
    LocRec& m = gLoc[o];
    const int mx = m.X;
    const int my = m.Y;
    // The bounds are tested first because the position indexes the wire and detection maps below.
    if (mx <= 0 || my <= 0 || mx >= kMapWidthMax || my >= kMapHeightMax) continue;
    if (m.Owner == u.Side || HexDistance(x, y, mx, my) >= r || gWire[mx][my] != 0) continue;
    if (Below(100) < c && gMineDetect[mx][my] == 0) {
      gMineDetect[mx][my] = 1;
      m.Hidden = 0;
    }
  }
  if (u.IsAircraft != 0) return;
  int cr = 2;
  int cc = c / 2;
  // Starts from the chance already adjusted for movement. At rest an engineer on foot gets 50,
  // while another unit's 25 is held to 15.
  if (!engineer) cc = std::min(cc, 15);
  if (u.IsVehicle != 0) {
    cr = 1;
    cc /= 2;
  }
  cc = std::max(cc, 5);
  // Set after the floor of 5 on purpose: movement replaces the chance outright, so it can fall to
  // 2 or 1.
  if (moved > 2) cc = 2;
  if (moved >= 10) {
    cc = 1;
    cr = 1;
  }
  for (int d = 0; d < gUnitCount && d < kMaxUnits; ++d) {
    const UnitRec& charge = gUnit[d];
    const int cx = gLoc[d].X;
    const int cy = gLoc[d].Y;
    if (charge.UnitClass != kDemolitionClass || charge.InPlay == 0 ||
        charge.Status >= kStatusAbandoned || charge.Side == u.Side ||
        charge.ReinforcementTurn != 0 || charge.OffMapUnit != 0 || IsOutsidePlayArea(cx, cy) ||
        !Hidden(d)) {
      continue;
    }
    // Revealing a charge is what lets ClearDemolitionCharges work on it. A radius of 1 means only
    // the unit's own hex.
    if (Below(100) < cc && HexDistance(x, y, cx, cy) < cr) gLoc[d].Hidden = 0;
  }
}
