// Fallen leaders and the hand-over of their formations, the numbering of formation members and
// the repair pass after a load. Kept apart from the formation table because they reach the forces
// and campaign subsystems (new leaders, the leader-change sheet).
#include <algorithm>

#include "game/data/class_tables.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/leaders.hpp"
#include "game/orders/leader_change_sheet.hpp"
#include "game/shell/main_menu.hpp"

namespace {

inline constexpr int kDesignations = 400;

bool IsUnitNumber(int unit) {
  return unit >= 0 && unit < kMaxUnits;
}

int UnitsToScan() {
  return std::clamp<int>(gUnitCount, 0, kMaxUnits);
}

// The first unit in play (in unit order) of the formation, -1 none.
int FirstUnitOfFormation(int formation, bool routed_or_better) {
  int units = UnitsToScan();
  for (int unit = 0; unit < units; ++unit) {
    const UnitRec& u = gUnit[unit];
    if (u.InPlay == 0 || u.FormationIndex != formation) continue;
    if (routed_or_better && u.Status > kStatusRouted) continue;
    return unit;
  }
  return -1;
}

void NumberMembers(int formation) {
  int units = UnitsToScan();
  int place = 0;
  for (int unit = 0; unit < units; ++unit) {
    UnitRec& u = gUnit[unit];
    if (u.InPlay != 0 && u.FormationIndex == formation) {
      u.FormationPlace = static_cast<std::uint8_t>(std::min(place++, 255));
    }
  }
}

}  // namespace

void ReplaceFallenLeader(int unit, bool show_sheet) {
  if (!IsUnitNumber(unit)) return;
  LeaderRec& leader = gLeader[unit];
  if (leader.LeaderInUse == 0) return;
  leader.LeaderInUse = 0;
  leader.Rank = 0;
  int side = gUnit[unit].Side;
  for (int f = 0; f < kMaxForms; ++f) {
    FormRec& form = gForm[f];
    if (form.FormationInUse == 0 || form.FormationHq != unit || form.FormationSide != side) {
      continue;
    }
    form.FormationHq = -1;
    int hq = FirstUnitOfFormation(f, true);
    if (hq < 0) continue;
    form.FormationHq = static_cast<std::int16_t>(hq);
    form.FirstHq = static_cast<std::int16_t>(hq);
    const UnitRec& h = gUnit[hq];
    bool has_leader = h.LeaderIndex >= 0 && h.LeaderIndex < kMaxLeaders &&
                      gLeader[h.LeaderIndex].LeaderInUse != 0;
    if (show_sheet && h.Side != gComputerSide && gArtilleryMission == 0 && gAirMissionActive == 0 &&
        has_leader && h.AuxStatus == 0) {
      ShowLeaderChangeSheet(h.LeaderIndex, static_cast<std::int16_t>(f),
                            static_cast<std::int16_t>(hq), 2);
    }
  }
}

void RenumberFormationMembers() {
  for (int f = 0; f < kMaxForms; ++f) {
    FormRec& form = gForm[f];
    if (form.FormationInUse == 0) continue;
    form.FormationHq = form.FirstHq;
    int hq = form.FirstHq;
    bool still_member = IsUnitNumber(hq) && gUnit[hq].InPlay != 0 && gUnit[hq].FormationIndex == f;
    if (!still_member) {
      int first = FirstUnitOfFormation(f, false);
      form.FirstHq = static_cast<std::int16_t>(first);
      form.FormationHq = static_cast<std::int16_t>(first);
      form.DeployState = 10;
    }
    NumberMembers(f);
  }
}

void RepairFormationsAndLeaders() {
  CountUnits(-1);
  int units = UnitsToScan();
  for (int unit = 0; unit < units; ++unit) {
    UnitRec& u = gUnit[unit];
    if (u.InPlay == 0 || u.LeaderIndex == unit) continue;
    int cls = u.UnitClass;
    int kind = gClassKind[static_cast<std::size_t>(cls)];
    // Guns and the observer classes first: the foot observers (63, 229, 243) are of a foot
    // kind but lead as observers.
    int leader_kind = 2;
    if (kind == kKindGun || cls == 57 || cls == 63 || cls == 204 || cls == 229 || cls == 243) {
      leader_kind = 1;
    } else if (kind == kKindFoot || kind == kKindFootSupport) {
      leader_kind = 0;
    }
    CreateLeaderForUnit(u.Side, leader_kind, 3, static_cast<std::int16_t>(unit));
    u.LeaderIndex = static_cast<std::int16_t>(unit);
    gLeader[unit].LeaderUnit = static_cast<std::int16_t>(unit);
  }

  // Designations unique per side: the first formation keeps its number, a later one with a number
  // already taken (or out of range) gets the lowest free one.
  bool taken[2][kDesignations] = {};
  for (int f = 0; f < kMaxForms; ++f) {
    FormRec& form = gForm[f];
    if (form.FormationInUse == 0 || form.FormationSide < 0 || form.FormationSide > 1) continue;
    bool* side_taken = taken[form.FormationSide];
    int d = form.Designation;
    if (d < 0 || d >= kDesignations || side_taken[d]) {
      d = 0;
      while (d < kDesignations && side_taken[d]) ++d;
      if (d == kDesignations) d = 0;
      form.Designation = static_cast<std::int16_t>(d);
    }
    side_taken[d] = true;
  }

  CountUnits(-1);
  for (int f = 0; f < kMaxForms; ++f) {
    FormRec& form = gForm[f];
    if (form.FormationInUse == 0) continue;
    int hq = form.FormationLeader;
    if (!IsUnitNumber(hq) || gUnit[hq].InPlay == 0 || gUnit[hq].Side != form.FormationSide) {
      form.FormationLeader = static_cast<std::int16_t>(FindFirstUnitOfSide(form.FormationSide));
    }
  }
  RenumberFormationMembers();
}
