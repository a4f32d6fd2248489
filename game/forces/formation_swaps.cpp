/*
 * Works on the shared gResolvedMembers list: it lists the classes present, puts one type in for a
 * whole class and prices what stands there. A swap rewrites the members in place, so a class list
 * or price taken earlier no longer holds after it. Members with a type of 0 or less are passed
 * over as empty.
 */
#include "game/forces/formation_swaps.hpp"

#include <algorithm>

#include "game/data/oob_columns.hpp"
#include "game/forces/member_resolution.hpp"
#include "game/forces/purchase_state.hpp"
#include "game/forces/unit_costs.hpp"

int ListResolvedClasses(ResolvedClass* out) {
  int count = 0;
  for (const ResolvedMember& m : gResolvedMembers) {
    if (m.type <= 0) continue;
    const int cls = oob_column::TypeClass(m.type);
    bool seen = false;
    for (int i = 0; i < count && !seen; ++i) seen = out[i].cls == cls;
    if (!seen) out[count++] = ResolvedClass{m.type, cls};
  }
  return count;
}

void SwapResolvedClass(int type) {
  if (type < 1 || type > 999) return;
  const int cls = oob_column::TypeClass(type);
  for (ResolvedMember& m : gResolvedMembers) {
    if (m.type > 0 && oob_column::TypeClass(m.type) == cls)
      m.type = static_cast<std::int16_t>(type);
  }
}

int PriceOfMemberType(int type, int side, int morale_mod, int exp_mod) {
  int p = ComputeRatedUnitCost(oob_column::TypeCost(type), side, morale_mod, exp_mod);
  if (gArtySupportApplies == 1) {
    // The cast drops the fraction for each unit, before any sum: a cost of 101 becomes 75 in mode
    // 1 and 50 in mode 2.
    if (gArtySupportMode == 1) p = static_cast<int>(p * 0.75);
    if (gArtySupportMode == 2) p = static_cast<int>(p * 0.5);
  }
  return p;
}

int PriceResolvedMembers(int formation, int side) {
  const int mor_mod = oob_column::FormMorMod(formation);
  const int exp_mod = oob_column::FormExpMod(formation);
  std::int32_t price = 0;
  for (const ResolvedMember& m : gResolvedMembers) {
    if (m.type <= 0) continue;
    price += PriceOfMemberType(m.type, side, mor_mod, exp_mod);
  }
  // The sum is kept in 32 bits and capped only here, so 40000 comes back as 32767.
  return std::min<std::int32_t>(price, 32767);
}

int ListAlternativeTypes(int cls, int* out) {
  int count = 0;
  for (int t = 0; t < 1000 && count < kMaxListedAlternatives; ++t) {
    if (gTypeAvailable[t] != 0 && oob_column::TypeClass(t) == cls) out[count++] = t;
  }
  return count;
}
