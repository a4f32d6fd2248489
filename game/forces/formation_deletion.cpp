/*
 * Takes a bought formation back out of play and finds the page the unit list shows afterwards.
 * DeleteLastFormation settles all its refusals before it changes anything, then gives back points
 * and at most one air strike, removes the units and clears the record. UnitListPaging holds the
 * list's position; the purchase screen calls its AfterDeletion once a deletion has succeeded, and
 * that asks FindUnitListPageStart where the shortened list opens.
 */
#include "game/forces/formation_deletion.hpp"

#include <vector>

#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/unit_classes.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/data/user_campaign.hpp"
#include "game/forces/formation_purchase.hpp"
#include "game/forces/purchase_state.hpp"
#include "game/forces/unit_list_panel.hpp"
#include "game/shell/preferences_screen.hpp"

namespace {

bool IsUnit(int unit) {
  return unit >= 0 && unit < kMaxUnits;
}

bool IsForm(int f) {
  return f >= 0 && f < kMaxForms;
}

}  // namespace

bool DeleteLastFormation(int unit) {
  if (!IsUnit(unit)) return false;
  const int f = gUnit[unit].FormationIndex;
  const int side = gUnit[unit].Side;
  if (gEditorMode == 0 && gUnit[unit].AuxStatus != 0) {
    ShowPurchasePopUp("You cannot delete an auxiliary troop formation!", 1000);
    return false;
  }
  if (unit == FindFirstUnitOfSide(side)) return false;
  if (!IsForm(f) || f == 0) return false;
  // One core unit is enough to make the whole formation core.
  std::vector<int> members;
  bool core = false;
  for (int u = 0; u < kMaxUnits; ++u) {
    const UnitRec& m = gUnit[u];
    if (m.InPlay == 0 || m.Side != side || m.FormationIndex != f) continue;
    members.push_back(u);
    core = core || m.MarkByte == 1 || m.CoreUnit == 1;
  }
  const int oob_formation = gForm[f].HigherHq;
  const bool air_strike = oob_formation > 0 && FormationHasAirStrike(oob_formation);
  bool refund = false;
  if (core) {
    // With battles already fought, only gArtyShareCheckOff lets a core formation go, and that is
    // the case that sets refund. An answer of 0 or -1 leaves the formation alone.
    if (gArtyShareCheckOff == 1 || (CampaignBattlesFought() == 0 && gUserCampaign.CoreType != 1)) {
      if (AskPurchaseQuestion("Delete existing core formation? Y/N") != 1) return false;
      refund = CampaignBattlesFought() > 0;
    } else {
      ShowPurchasePopUp("You cannot delete an existing core formation!", 1000);
      return false;
    }
  }
  const int first = gForm[f].FirstHq;
  bool strike_back = false;
  for (int u : members) {
    UnitRec& m = gUnit[u];
    const int cls = m.UnitClass;
    if (air_strike || (u == first && gClassMoveKind[static_cast<std::size_t>(cls)] == kMoveAir &&
                       IsAirStrikeClass(cls))) {
      strike_back = true;
    }
    // A refund raises gAllowed by the cost less damage: cost 40 with damage 15 gives 25. Otherwise
    // the full cost comes off gSpent, which stops at 0.
    if (refund) {
      const int back = m.Cost - m.Damage;
      if (back > 0) gAllowed += back;
    } else {
      gSpent = gSpent - m.Cost < 0 ? 0 : gSpent - m.Cost;
    }
    RemoveUnit(u);
  }
  if (strike_back) ++AirStrikesLeft(side);
  // Runs before ClearFormation because the new HQ is read from the record being deleted.
  for (FormRec& other : gForm) {
    if (other.FormationInUse != 0 && other.FormationSide == side &&
        other.FormationLeader == first) {
      other.FormationLeader = gForm[f].FormationLeader;
    }
  }
  ClearFormation(f);
  return true;
}

int FindUnitListPageStart(int page_first, int page_last, int deleted) {
  if (!IsUnit(page_first) || !IsUnit(page_last) || !IsUnit(deleted)) return -1;
  const int fa = gUnit[page_first].FormationIndex;
  const int fb = gUnit[page_last].FormationIndex;
  const int fc = gUnit[deleted].FormationIndex;
  const int side = gUnit[deleted].Side;
  if (fa == fc && fb == fc) return -1;
  if (fa >= fb) return -1;
  if (page_first != deleted && fa != fc) return page_first;
  // The page began inside the deleted formation. n counts its members ahead of page_first, and the
  // new page starts that many units past the first one left after it: a page that opened on the
  // third member has n = 2. Running out of units gives a negative result, which sends the caller
  // back a page.
  int n = -1;
  for (int u = 0; u <= page_first; ++u) {
    if (gUnit[u].Side == side && gUnit[u].FormationIndex == fa) ++n;
  }
  int x = deleted;
  do {
    x = FindNextUnitOfSide(side, x, false);
  } while (x >= 0 && gUnit[x].FormationIndex == fc);
  for (int i = 0; i < n && x >= 0; ++i) x = FindNextUnitOfSide(side, x, false);
  return x;
}

void UnitListPaging::Reset(int side) {
  depth = 0;
  first = FindFirstUnitOfSide(side);
}

bool UnitListPaging::Page(int id, int side) {
  if (id == kNextUnitsButton) {
    // With 20 pages stored the list still moves on but the page is not recorded, so Previous then
    // returns to the last one stored.
    if (depth < 20) stack[depth++] = first;
    first = last;
  } else if (id == kPreviousUnitsButton) {
    first = depth > 0 ? stack[--depth] : FindFirstUnitOfSide(side);
  } else if (id == kFirstUnitButton) {
    Reset(side);
  } else {
    return false;
  }
  return true;
}

void UnitListPaging::AfterDeletion(int deleted, int side) {
  const int page = FindUnitListPageStart(first, last, deleted);
  if (page >= 0) {
    first = page;
  } else if (depth > 0) {
    first = stack[--depth];
  } else {
    first = FindFirstUnitOfSide(side);
  }
}
