/*
 * Turns the members resolved for an OOB formation into units, leaders and formation records, and
 * charges the side for them. BuyOobFormation walks gResolvedMembers, which must already hold this
 * formation's members for this side. It takes a record at each change of group and passes each
 * affordable member to CreateUnitFromType, which also makes the leader. A leader shares its unit's
 * index, so later rank changes address gLeader by unit. The formation's experience and morale
 * modifiers reach the new units through gBuyExpMod and gBuyMorMod.
 */
#include "game/forces/formation_purchase.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/oob_columns.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/random.hpp"
#include "game/data/unit_classes.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/formation_swaps.hpp"
#include "game/forces/leaders.hpp"
#include "game/forces/member_resolution.hpp"
#include "game/forces/purchase_state.hpp"
#include "game/forces/unit_costs.hpp"
#include "game/rules/target_kinds.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/preferences_screen.hpp"

namespace {

namespace col = oob_column;

// gNameUsed is used with 100 flags for each nation below this number; a higher nation's names are
// drawn without being marked.
constexpr int kNameGroups = 99;

template <std::size_t N>
bool IsOneOf(int value, const int (&list)[N]) {
  return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

int Side01(int side) {
  return side == 1 ? 1 : 0;
}

// The nation whose ratings and names the side's new units and leaders take.
int RatingNation(int side) {
  const int s = Side01(side);
  const int nation = gCapturedPurchase == 1 ? gPurchaseNation[s] : gScenario.SideNation[s];
  return nation < kNationCount ? nation : 0;
}

int TroopQuality(int side) {
  return gPref[pref::kTroopQuality + Side01(side)];
}

// Replaces the rank but adds to the rally rating, so a second call adds again: a rating of 40 with
// rank 6 becomes 46.
void AddRank(int unit, int rank) {
  LeaderRec& leader = gLeader[unit];
  leader.Rank = static_cast<std::uint8_t>(rank);
  leader.RallyRating = static_cast<std::uint8_t>(leader.RallyRating + rank);
}

// Takes everything a failed purchase bought back out of the tables.
void UndoPurchase(const std::vector<int>& units, const std::vector<int>& records,
                  std::int32_t spent) {
  for (int unit : units) {
    RemoveUnit(unit);
    gLeader[unit].LeaderInUse = 0;
  }
  for (int rec : records) ClearFormation(rec);
  gSpent = spent;
}

// Tells a purchase cut short whether it lost anything: if only empty entries remain from k on,
// running out of slots does no harm.
bool AnyTypeFrom(int k) {
  for (int i = k; i < kResolvedMemberCount; ++i) {
    if (gResolvedMembers[i].type > 0) return true;
  }
  return false;
}

}  // namespace

// Returns the byte itself, so callers raise or lower the stock in place.
std::uint8_t& AirStrikesLeft(int side) {
  return reinterpret_cast<std::uint8_t*>(&gAirControl)[Side01(side)];
}

void ClearUsedLeaderNames() {
  std::memset(gNameUsed, 0, sizeof gNameUsed);
}

void AssignRandomLeaderName(int side, int leader) {
  if (leader < 0 || leader >= kMaxLeaders) return;
  const int nation = RatingNation(side);
  int c = RandomBelow(100);
  // A used name is drawn again unless RandomBelow(2000) gives 0 or 1. That rare way out ends the
  // loop when all 100 names are taken, at the price of a repeated name.
  while (nation < kNameGroups && gNameUsed[nation * 100 + c] != 0 && RandomBelow(2000) > 1) {
    c = RandomBelow(100);
  }
  LeaderRec& l = gLeader[leader];
  std::memset(l.LeaderName, 0, 15);
  std::memcpy(l.LeaderName, gLeaderNames[nation][c], 15);
  if (nation < kNameGroups) gNameUsed[nation * 100 + c] = 1;
}

int CreateLeaderForUnit(int side, int kind, int rank, std::int16_t unit) {
  if (unit < 0 || unit >= kMaxLeaders) return -1;
  const int nation = RatingNation(side);
  const int era = BattleEra();
  AssignRandomLeaderName(side, unit);
  LeaderRec& l = gLeader[unit];
  l.LeaderInUse = 1;
  l.PromotionPoints = 0;
  l.RallyUsed = 0;
  l.RankSet = static_cast<std::uint8_t>(nation);
  l.Rank = static_cast<std::uint8_t>(rank);
  // Centres on roughly m with a wide spread: for m = 60, a is 2 to 32, b is 32 and c - d is -5 to
  // 5, so the rating falls between 29 and 69.
  auto rally = [](int m) {
    const int a = (RandomBelow(static_cast<std::int16_t>(m)) + 5) / 2;
    const int b = (m + 5) / 2;
    const int c = RandomBelow(6);
    const int d = RandomBelow(6);
    return static_cast<std::uint8_t>(a + b + c - d);
  };
  const int m = gNationEraMorale[nation][era];
  l.RallyRating = rally(m);
  l.Kills = 0;
  // The order must match kind: 0 infantry, 1 artillery, 2 armour. The leader's own arm starts from
  // the full base and the others from a quarter, each shifted by -9 to +19, so base 60 gives 51 to
  // 79 and 6 to 34. A kind above 2 gets the full base in all three.
  std::uint8_t* skills[3] = {&l.InfantryCommand, &l.ArtilleryCommand, &l.ArmourCommand};
  auto set_skills = [&](int base) {
    for (int s = 0; s < 3; ++s) {
      int value = (s == kind || kind > 2) ? base : base / 4;
      value += RandomBelow(20) - RandomBelow(10);
      *skills[s] = static_cast<std::uint8_t>(value);
    }
  };
  // With the preference on, skills come from the nation's table for the era. With it off, the
  // side's troop quality sets them and also replaces the rally rating drawn above.
  if (gPref[pref::kCountryExp] != 0) {
    set_skills(gNationEraExperience[nation][era] - 5);
  } else {
    const int p = TroopQuality(side);
    l.RallyRating = rally(p);
    set_skills(p - 10);
  }
  if (gUnit[unit].UnitClass == 55) {
    l.ArtilleryCommand = static_cast<std::uint8_t>(l.ArtilleryCommand + 15 + RandomBelow(12));
  }
  return unit;
}

// Fills a slot the caller has chosen. Success returns the side's unit count, not the unit's index,
// so callers should only test for a negative result.
int CreateUnitFromType(int unit, int type, int side, int with_leader) {
  if (unit < 0 || unit >= kMaxUnits) return -1;
  const int s = Side01(side);
  UnitRec& u = gUnit[unit];
  const int nation = gScenario.SideNation[s];
  u.InPlay = 1;
  u.Nation = static_cast<std::uint8_t>(nation);
  // For a captured purchase only the flag and the ratings follow the other nation; Nation stays
  // the side's own.
  u.FlagNation = static_cast<std::uint8_t>(gCapturedPurchase == 1 ? gPurchaseNation[s] : nation);
  u.OobType = static_cast<std::uint16_t>(type);
  std::memset(u.ArmourSlope, 0, sizeof u.ArmourSlope);
  u.TransportPartner = -1;
  u.MoraleCounter = 0;
  u.FireMoveCost = 0;
  const int cache = CacheUnitType(unit, -1, -1);
  // The slot was marked in play before its type was cached, so a failure has to take that mark
  // back.
  if (cache < 0) {
    u.InPlay = 0;
    return -1;
  }
  const int rating_nation = RatingNation(side);
  const int era = BattleEra();
  int e = TroopQuality(side), m = TroopQuality(side);
  if (gPref[pref::kCountryExp] != 0) {
    e = gNationEraExperience[rating_nation][era] & 0xFF;
    m = gNationEraMorale[rating_nation][era] & 0xFF;
  }
  const int e1 = RandomBelow(10);
  const int e2 = RandomBelow(10);
  // Two draws of 0 to 9 pull in opposite directions: quality 70 with draws 3 and 8 and a modifier
  // of 5 gives 80. Morale works the same way.
  u.Experience = static_cast<std::uint8_t>(e - e1 + e2 + gBuyExpMod);
  const int m1 = RandomBelow(10);
  const int m2 = RandomBelow(10);
  u.Morale = static_cast<std::uint8_t>(m - m1 + m2 + gBuyMorMod);
  if (u.Morale > 95) u.Morale = 95;
  u.Status = kStatusReady;
  u.UnitClass = gUnitTypeCache[cache].ClassId;
  u.PicklistRoleFlag = gPicklistRoleFlag;
  // Comes after the cap of 95, so this class can reach 125.
  if (u.UnitClass == 0) u.Morale = static_cast<std::uint8_t>(u.Morale + 30);
  ApplyUnitType(unit, true, true);
  ApplyTypeArmour(unit);
  const int cls = u.UnitClass;
  if (with_leader == 1) {
    const int class_kind = gClassKind[static_cast<std::size_t>(cls)];
    int kind = 2;
    if (class_kind == kKindFoot || class_kind == kKindFootSupport) kind = 0;
    if (class_kind == kKindGun || class_kind == kKindOffMap) kind = 1;
    // These classes get an artillery leader whatever their class kind says.
    static constexpr int kArtilleryLeaders[] = {21, 38, 43, 46, 50, 57, 63, 130, 204, 229, 243};
    if (IsOneOf(cls, kArtilleryLeaders)) kind = 1;
    const int leader = CreateLeaderForUnit(side, kind, 2, static_cast<std::int16_t>(unit));
    gLeader[unit].LeaderUnit = static_cast<std::int16_t>(unit);
    u.LeaderIndex = static_cast<std::int16_t>(leader);
    gLeader[unit].RallyUsed = 0;
    static constexpr int kSeniorClasses[] = {43, 46, 50, 57, 63, 204, 229, 243};
    // This rank replaces the 2 passed above without touching the rally rating. The air and senior
    // test comes first, so class 43, which is in both lists, gets 4 and not the artillery 3.
    int rank = 2;
    if (gClassMoveKind[static_cast<std::size_t>(cls)] == kMoveAir || IsOneOf(cls, kSeniorClasses) ||
        class_kind == kKindOffMap) {
      rank = 4;
    } else if (kind == 1) {
      rank = 3;
    } else if (kind == 2 && !IsInfantryOrGunTarget(static_cast<std::int16_t>(unit))) {
      rank = 3;
      if (RandomFromOne(2) == 1) rank = 2;
    }
    gLeader[unit].Rank = static_cast<std::uint8_t>(rank);
  }
  static constexpr int kNeverCore[] = {0,  41, 42, 43,  44,  46,  47, 50,
                                       60, 61, 62, 214, 215, 223, 253};
  // A unit marked here makes its whole formation core for DeleteLastFormation, which then asks the
  // player or refuses.
  if (gCamp == 1 && !IsOneOf(cls, kNeverCore)) u.CoreUnit = 1;
  u.Status = kStatusReady;
  return CountUnits(side);
}

bool BuyOobFormation(int side, int formation) {
  if (side != 0 && side != 1) return false;
  int count = CountUnits(side);
  const int mission = gScenario.SideMission[side];
  // For missions 0 and 1 a beach or wide river limits the side before anything is bought: 351
  // units on a beach are refused, 350 are not.
  if ((mission == 0 || mission == 1) &&
      ((gBeach == 1 && count > 350) || (gWideRiver == 1 && count > 400))) {
    return false;
  }
  // The column readers below take only a formation or type number, so the side's OOB must be
  // loaded first.
  if (LoadOobFile(gScenario.SideNation[side]) == nullptr) return false;
  const int cap = gCamp == 1 ? 200 : 500;
  bool has_subs = false;
  for (int slot = 0; slot < 10; ++slot) has_subs |= col::FormMember(formation, slot) >= 1000;
  const bool air_strike = FormationHasAirStrike(formation);
  const int exp_mod = col::FormExpMod(formation);
  const int mor_mod = col::FormMorMod(formation);
  gBuyExpMod = static_cast<std::int8_t>(exp_mod);
  gBuyMorMod = static_cast<std::int8_t>(mor_mod);
  int form_type = col::FormType(formation);
  int place = 0;
  int group = -1;
  int rec = -1, rec_first = -1, first_rec = -1, first_unit = -1;
  bool complete = true;
  const std::int32_t spent_before = gSpent;
  std::vector<int> units_bought, records_taken;
  for (int k = 0; k < kResolvedMemberCount; ++k) {
    const ResolvedMember& entry = gResolvedMembers[k];
    const int u = AllocateUnitSlot(side);
    if (u < 0) {
      complete = !AnyTypeFrom(k);
      break;
    }
    if (k == 0) first_unit = u;
    count = CountUnits(side);
    if (count > cap) {
      complete = !AnyTypeFrom(k);
      break;
    }
    const int t = entry.type;
    int price = 0;
    if (t > 0) price = PriceOfMemberType(t, side, mor_mod, exp_mod);
    // Each group gets its own formation record, named and typed after its source formation. Any
    // group after the first makes the purchase one with subordinates, which decides whom its first
    // unit reports to.
    if (entry.group != group) {
      group = entry.group;
      rec = CreateFormation(side);
      if (rec < 0) {
        complete = !AnyTypeFrom(k);
        break;
      }
      records_taken.push_back(rec);
      if (k > 0) has_subs = true;
      FormRec& f = gForm[rec];
      f.ReactionTurn = 99;
      gFormCon[rec] = 0;
      std::memset(f.Name, 0, sizeof f.Name);
      col::FormName(entry.source, f.Name);
      for (WayPoint& p : gWay[rec].Point) p = WayPoint{-1, -1};
      f.CommandLevel = 0;
      form_type = col::FormType(entry.source);
      rec_first = u;
      if (first_rec < 0) first_rec = rec;
    }
    // An empty or unaffordable entry is passed over without failing the purchase, and uses up no
    // place number. A price that brings gSpent exactly to gAllowed still fits.
    if (t <= 0 || gSpent + price > gAllowed || count > cap) continue;
    gUnit[u].FormationIndex = static_cast<std::int16_t>(rec);
    gUnit[u].FormationPlace = static_cast<std::uint8_t>(place++);
    if (CreateUnitFromType(u, t, side, 1) < 0) {
      complete = false;
      break;
    }
    gSpent += price;
    units_bought.push_back(u);
    gUnit[u].Cost = static_cast<std::uint16_t>(std::clamp(price, 0, 65535));
    gUnit[u].ArtillerySupport = gArtySupportApplies == 1 ? gArtySupportMode : 0;
    FormRec& f = gForm[rec];
    f.PurchaseBytes[0] = static_cast<std::uint8_t>(exp_mod);
    f.PurchaseBytes[1] = static_cast<std::uint8_t>(mor_mod);
    f.FirstHq = static_cast<std::int16_t>(rec_first);
    // Holds the OOB formation's number; DeleteLastFormation reads it back to see whether an air
    // strike is due.
    f.HigherHq = entry.source;
    f.PurchaseCampMode = static_cast<std::uint8_t>(gCamp & 0xFF);
    f.BoughtWord = 99;
    f.DeployState = 10;
    f.FormationLink = 12;
    f.FormationInUse = 1;
    // The first unit of a formation with subordinates becomes their HQ and reports to the side's
    // first unit. has_subs is cleared here and set again by the next group, whose own first unit
    // then reports to first_unit.
    if (k == 0 && has_subs) {
      int rank = 6;
      if (RandomFromOne(3) == 1) rank = 7;
      if (form_type == 3) rank = 5;
      AddRank(first_unit, rank);
      f.FormationHq = static_cast<std::int16_t>(first_unit);
      f.FormationLeader = static_cast<std::int16_t>(FindFirstUnitOfSide(side));
      f.CommandLevel = 1;
      has_subs = false;
    } else if (u == rec_first) {
      int rank = 0;
      if (form_type == 0) {
        rank = 3;
        const int radio = col::TypeRadio(t);
        // The radio figure is rounded down to tens and set against a draw of 0 to 89: 47 counts as
        // 40, a chance of 40 in 90, and 90 or more always gives a radio.
        gUnit[u].Radio = RandomBelow(90) < radio - radio % 10 ? 1 : 0;
      } else {
        rank = 5;
        if (RandomFromOne(4) == 1) rank = 4;
      }
      AddRank(rec_first, rank);
      f.FormationHq = static_cast<std::int16_t>(rec_first);
      f.FormationLeader =
          static_cast<std::int16_t>(has_subs ? first_unit : FindFirstUnitOfSide(side));
    }
  }
  // Air strikes are charged only further down, so the undo has none to give back.
  if (!complete) {
    UndoPurchase(units_bought, records_taken, spent_before);
    return false;
  }
  if (!units_bought.empty()) {
    const int top = gForm[first_rec].FirstHq;
    // When the side had no earlier unit, this HQ leads the whole side: rank 8, and 10 rally points
    // on top of those AddRank gave.
    if (top >= 0 && top < kMaxUnits && FindFirstUnitOfSide(side) == top) {
      gLeader[top].Rank = 8;
      gLeader[top].RallyRating = static_cast<std::uint8_t>(gLeader[top].RallyRating + 10);
      gForm[records_taken.back()].CommandLevel = 3;
    }
    const int top_class = (top >= 0 && top < kMaxUnits) ? gUnit[top].UnitClass : 0;
    static constexpr int kStrikeClasses[] = {44, 50, 62, 203, 214, 215, 221, 222, 223, 253};
    std::uint8_t& strikes = AirStrikesLeft(side);
    // One strike is used for the whole formation, however many aircraft it has. With none left the
    // purchase still stands and the count stays at 0.
    if ((gClassMoveKind[static_cast<std::size_t>(top_class)] == kMoveAir || air_strike) &&
        strikes > 0 && gEditorMode == 0 && (air_strike || IsOneOf(top_class, kStrikeClasses))) {
      --strikes;
    }
    return true;
  }
  // No unit was created, so gSpent is unchanged and there are no units to remove.
  if (!records_taken.empty()) ClearFormation(records_taken.back());
  return false;
}
