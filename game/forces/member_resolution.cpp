/*
 * Turns the listed members of a formation into actual unit types and prices the result.
 * ComputeOobFormationCost loads the side's OOB, empties gResolvedMembers and walks the member
 * slots with a Resolver, which fills the list that PriceResolvedMembers then works on. Slot values
 * below 1000 are types, and higher ones name a sub-formation as value minus 1000.
 * BuildAvailableTypeTables separately fills the two type tables, which must be built before
 * GetCheapestTypeForFormationLead gives a useful answer.
 */
#include "game/forces/member_resolution.hpp"

#include <algorithm>
#include <cstring>

#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/oob_columns.hpp"
#include "game/data/random.hpp"
#include "game/forces/formation_swaps.hpp"
#include "game/forces/purchase_state.hpp"
#include "game/forces/unit_costs.hpp"

ResolvedMember gResolvedMembers[kResolvedMemberCount];
std::uint8_t gTypeAvailable[1000];
std::uint16_t gCheapestOfClass[256];

namespace {

namespace col = oob_column;

constexpr int kNavalArtillery = 10;
constexpr int kRarityRare = 1;
constexpr int kRarityCommon = 2;
constexpr int kRarityFixed = 3;

int Rarity(int type) {
  // Only the last decimal digit holds the rarity, so a radio value of 21 means rarity 1.
  return col::TypeRadio(type) % 10;
}

// The type's nation, a type dearer than 999 counting as nation 99 (never a substitute).
int NationForChoice(int type) {
  return col::TypeCost(type) > 999 ? 99 : col::TypeNation(type);
}

bool IsOffMapArtilleryClass(int cls) {
  return cls == 10 || cls == 155 || cls == 156 || cls == 210 || cls == 211;
}

bool LoadSideOob(int side) {
  if (side != 0 && side != 1) return false;
  return LoadOobFile(gScenario.SideNation[side]) != nullptr;
}

std::int16_t Clamp16(int value) {
  // Clamping before the cast keeps a large weight from wrapping negative: 40000 becomes 32767.
  return static_cast<std::int16_t>(std::clamp(value, 0, 32767));
}

// One resolution: the members found so far and the class memory of this call.
struct Resolver {
  int formation;  // F
  int side;
  int count = 0;
  int group = 0;
  // Indexed by class, 0 meaning nothing chosen yet. Later members of a class reuse the first
  // choice, so one formation does not mix substitutes.
  std::uint16_t class_memory[256] = {};

  bool Full() const { return count >= kResolvedMemberCount; }

  // The choice among all types of the listed type's class and nation.
  int Choose(int listed, int own_slot_value) {
    const int cls = col::TypeClass(listed);
    const int nation = col::TypeNation(listed);
    const int year = gScenario.BattleYear;
    // The scan is a knockout in type order: the first type in service becomes the incumbent, and
    // each later candidate has to survive a random draw against it.
    int best = -1;
    int best_last = 0;
    for (int t = 0; t < 1000; ++t) {
      if (col::TypeClass(t) != cls) continue;
      // The listed type is compared by its real nation, so a cost above 999 does not rule it out
      // as it does for substitutes.
      if ((t == listed ? col::TypeNation(t) : NationForChoice(t)) != nation) continue;
      const int last_year = col::TypeLastYear(t);
      int last = IsTypeInServiceForSide(t, side) ? last_year : 0;
      // A lower weight wins more easily. With cost 20 the base is 24: the listed type weighs 6, a
      // rare one 240, a common one 12. The added 4 keeps a type of cost 0 at 1 or more after the
      // division.
      int w = col::TypeCost(t) + 4;
      if (t == listed) {
        w /= 4;
      } else if (Rarity(t) == kRarityRare) {
        w *= 10;
      } else if (Rarity(t) == kRarityCommon) {
        w = static_cast<int>(w * 0.5);
      } else if (last_year < best_last - 4) {
        // A type that leaves service more than four years before the incumbent counts double:
        // against 90, a last year of 85 is doubled and 86 is not.
        w *= 2;
      }
      // A fixed type is taken only for the formation's own slot that lists it, and then at once,
      // without a draw or date check. Sub-formation members pass -1 as the slot value, so there it
      // drops out.
      if (Rarity(t) == kRarityFixed) {
        if (t == own_slot_value) {
          class_memory[cls] = static_cast<std::uint16_t>(t);
          return t;
        }
        last = 0;
      }
      if (cls == 42 || cls == 216) last = 0;
      if (best >= 0 && last > 0) {
        // The incumbent's factors differ from the challenger's: at cost 20 it weighs 8 if listed,
        // 216 if rare and 14 if common.
        int bw = col::TypeCost(best) + 4;
        if (best == listed) {
          bw /= 3;
        } else if (Rarity(best) == kRarityRare) {
          bw *= 9;
        } else if (Rarity(best) == kRarityCommon) {
          bw = static_cast<int>(bw * 0.6);
        }
        const int a = RandomBelow(Clamp16(bw));
        const int b = RandomBelow(Clamp16(w));
        // Setting last to 0 is how a candidate is rejected, because the year test below then
        // fails. An equal draw lets the challenger through.
        if (a < b) last = 0;
      }
      if (year <= last) {
        best = t;
        best_last = last;
        class_memory[cls] = static_cast<std::uint16_t>(t);
      }
    }
    // Type 0 means no choice. The class memory stays unset then, so the next member of the class
    // scans again.
    return best < 0 ? 0 : best;
  }

  // Resolves a listed type into the next entry.
  void Resolve(int listed, int source, int own_slot_value) {
    if (Full()) return;
    ResolvedMember& entry = gResolvedMembers[count];
    entry.group = static_cast<std::int16_t>(group);
    entry.source = static_cast<std::int16_t>(source);
    // The entry is used up even when the listed value is out of range; its type then stays 0 from
    // the clearing in ComputeOobFormationCost.
    ++count;
    if (listed < 1 || listed > 999) return;
    const int cls = col::TypeClass(listed);
    if (class_memory[cls] != 0) {
      entry.type = static_cast<std::int16_t>(class_memory[cls]);
      return;
    }
    entry.type = static_cast<std::int16_t>(Choose(listed, own_slot_value));
  }

  void TakeInSubFormation(int sub) {
    // The number advances before the empty check, so an empty sub-formation leaves a gap in the
    // group numbers.
    ++group;
    int k = 0;
    for (int s = 0; s < 10; ++s) {
      // k is a count, yet the loop below reads slots 0 to k - 1, so used slots have to be packed
      // from the front.
      if (col::FormMember(sub, s) > 0) ++k;
    }
    if (k == 0) return;
    Resolve(col::FormMember(sub, 0), sub, -1);
    for (int s = 1; s < k && !Full(); ++s) {
      const int value = col::FormMember(sub, s);
      // A repeat copies the entry just made instead of choosing again; its source stays 0.
      if (value == col::FormMember(sub, s - 1)) {
        ResolvedMember& entry = gResolvedMembers[count];
        entry.type = gResolvedMembers[count - 1].type;
        entry.group = static_cast<std::int16_t>(group);
        ++count;
      } else {
        // Values of 1000 and up are not followed here: Resolve gives them type 0, so nesting stops
        // at one level.
        Resolve(value, 0, -1);
      }
    }
  }

  bool TakesSubFormation(int sub) const {
    if (sub < 1 || sub > 999) return false;
    const int type = col::FormType(formation);
    if (type < 2 || type > 5) return false;
    if (!IsOobFormationAvailable(sub, side)) return false;
    const int sub_type = col::FormType(sub);
    // Type 2 accepts sub-formations of type 0 or 1, type 3 only type 0, and types 4 and 5 accept
    // whatever is available.
    if (type == 2) return sub_type == 0 || sub_type == 1;
    if (type == 3) return sub_type == 0;
    return true;
  }
};

}  // namespace

bool IsTypeInServiceAtBattleDate(int type) {
  const int year = gScenario.BattleYear;
  const int month = gScenario.BattleMonth;
  const int first_year = std::max(col::TypeFirstYear(type), 10);
  const int last_year = col::TypeLastYear(type);
  if (first_year > year || last_year < year) return false;
  // Months matter only in the first and last year of service; in the years between, every month
  // counts.
  if (first_year == year && month < col::TypeFirstMonth(type)) return false;
  if (last_year == year && month > col::TypeLastMonth(type)) return false;
  return true;
}

bool IsTypeInServiceForSide(int type, int side) {
  if (!IsTypeInServiceAtBattleDate(type)) return false;
  const int mission = gScenario.SideMission[side == 1 ? 1 : 0];
  // Missions 0 and 1 on a beach make the side the landing attacker. It alone may use naval guns,
  // and in exchange it loses the off-map artillery classes.
  const bool attacker_landing = gBeach == 1 && (mission == 0 || mission == 1);
  const bool naval = col::WeaponClass(col::TypeWeapon1(type)) == kNavalArtillery;
  if (naval) return attacker_landing;
  if (attacker_landing && IsOffMapArtilleryClass(col::TypeClass(type))) return false;
  return true;
}

int ComputeOobFormationCost(int formation, int side) {
  // Clearing comes before the checks, so a return of 0 from them leaves an empty list and not the
  // previous formation's.
  std::memset(gResolvedMembers, 0, sizeof gResolvedMembers);
  if (!LoadSideOob(side)) return 0;
  if (formation < 1 || formation > 999) return 0;
  if (!IsOobFormationAvailable(formation, side)) return 0;
  Resolver r{formation, side};
  // A formation of type 5 uses its first slot alone.
  const int slots = col::FormType(formation) == 5 ? 1 : 10;
  for (int i = 0; i < slots && !r.Full(); ++i) {
    const int value = col::FormMember(formation, i);
    if (value <= 0) continue;
    if (value < 1000) {
      r.Resolve(value, formation, value);
    } else if (r.TakesSubFormation(value - 1000)) {
      r.TakeInSubFormation(value - 1000);
    }
  }
  return PriceResolvedMembers(formation, side);
}

bool BuildAvailableTypeTables(int side) {
  std::memset(gTypeAvailable, 0, sizeof gTypeAvailable);
  std::memset(gCheapestOfClass, 0, sizeof gCheapestOfClass);
  if (!LoadSideOob(side)) return false;
  const int nation = gScenario.SideNation[side];
  auto weight = [](int type, bool newcomer) {
    int w = col::TypeCost(type);
    const int rarity = Rarity(type);
    if (rarity == kRarityRare) w *= 9;
    if (rarity == kRarityCommon) w = static_cast<int>(w * 0.6);
    // The factor 90 hits a fixed type only as newcomer: at cost 10 it enters at 900 but defends
    // its place at 10.
    if (rarity == kRarityFixed && newcomer) w *= 90;
    return static_cast<std::uint16_t>(w);
  };
  for (int k = 0; k < 1000; ++k) {
    if (NationForChoice(k) != nation || !IsTypeInServiceForSide(k, side)) continue;
    gTypeAvailable[k] = 1;
    const int cls = col::TypeClass(k);
    const int j = gCheapestOfClass[cls];
    // On equal weight the later type replaces the earlier one.
    if (j == 0 || weight(k, true) <= weight(j, false)) {
      gCheapestOfClass[cls] = static_cast<std::uint16_t>(k);
    }
  }
  return true;
}

int GetCheapestTypeForFormationLead(int formation) {
  int first = col::FormMember(formation, 0);
  // One step down is enough to reach a type; if that slot again names a sub-formation, the range
  // check returns 0.
  if (first >= 1000) first = col::FormMember(first - 1000, 0);
  if (first < 1 || first > 999) return 0;
  return gCheapestOfClass[col::TypeClass(first)];
}

bool IsOobFormationAvailable(int formation, int side) {
  if (side < 0) return false;
  return IsDateInRange(col::FormFromMonth(formation), col::FormFromYear(formation),
                       col::FormToMonth(formation), col::FormToYear(formation));
}
