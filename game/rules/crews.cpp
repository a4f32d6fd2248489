// Crews that climb back into the vehicle they left.
#include <algorithm>

#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/spotting.hpp"

namespace {

constexpr int kCrewType = 249;

bool Within(int a, int b, int range) {
  return GetRangeBetweenUnits(static_cast<std::int16_t>(a), static_cast<std::int16_t>(b)) <= range;
}

}  // namespace

std::int16_t RemountCrew(std::int16_t vehicle, std::int16_t crew, int range) {
  // One of the two must be named: a search needs the other to measure from.
  if (!rules::IsUnitInUse(vehicle) && !rules::IsUnitInUse(crew)) return -1;
  const int count = gUnitCount < kMaxUnits ? gUnitCount : kMaxUnits;
  if (vehicle == -1) {
    for (int i = 0; i < count && vehicle == -1; ++i) {
      if (gUnit[i].InPlay != 0 && gUnit[i].Status == kStatusAbandoned && Within(i, crew, range)) {
        vehicle = static_cast<std::int16_t>(i);
      }
    }
  } else if (crew == -1) {
    for (int i = 0; i < count && crew == -1; ++i) {
      if (gUnit[i].InPlay != 0 && gUnit[i].OobType == kCrewType && Within(i, vehicle, range)) {
        crew = static_cast<std::int16_t>(i);
      }
    }
  }
  if (!rules::IsUnitInUse(vehicle) || !rules::IsUnitInUse(crew) || vehicle == crew) return -1;
  UnitRec& v = gUnit[vehicle];
  UnitRec& c = gUnit[crew];
  const int turn = gScenario.CurrentTurn;
  if (!(v.Status == kStatusAbandoned || turn > 89 || turn == 0) || c.OobType != kCrewType ||
      !Within(vehicle, crew, range)) {
    return -1;
  }
  if (turn < 90 && (c.Men == 0 || c.CarriedBy >= 0 || c.Status > kStatusPinned)) return -1;
  v.Status = c.Status;
  v.Suppression = c.Suppression;
  v.Men = c.Men;
  const int lost = v.LossCount + c.LossCount;
  v.LossCount = static_cast<std::uint8_t>(lost > 255 ? 255 : lost);
  ChooseUnitSprites(vehicle);
  gLeader[vehicle] = gLeader[crew];
  gLeader[crew].Rank = 0;
  gLeader[crew].LeaderInUse = 0;
  const int formation = v.FormationIndex;
  if (formation >= 0 && formation < kMaxForms && gForm[formation].FormationHq == crew) {
    // The formation's command comes back with the leader; the HQ above it stays as it is.
    gForm[formation].FormationHq = vehicle;
  }
  v.LeaderIndex = vehicle;
  c.LeaderIndex = -1;
  gLeader[vehicle].LeaderUnit = vehicle;
  v.CrewLink = -1;
  v.InPlay = 1;
  v.CoreUnit = c.CoreUnit;
  c.CoreUnit = 0;
  RemoveUnit(crew);
  RemoveMapObject(crew);
  return vehicle;
}

void ReturnCrewsAtBattleEnd() {
  gScenario.CurrentTurn = 99;
  const int count = std::min<int>(gUnitCount, kMaxUnits);
  // Every crew climbs back in before any unit is removed: a vehicle numbered below its crew would
  // otherwise be removed first (its core flag is with the crew while the crew is away) and the
  // remount would bring a cleared record back into play.
  for (int i = 0; i < count; ++i) {
    UnitRec& u = gUnit[i];
    if (u.CoreUnit == 0 || u.InPlay == 0 || u.CrewLink < 0 || u.Men == 0) continue;
    const int link = u.CrewLink;
    std::int16_t remounted = -1;
    if (rules::IsUnitInUse(link) && gUnit[link].CrewLink == i && gUnit[link].HardTarget != 0) {
      remounted = RemountCrew(static_cast<std::int16_t>(link), static_cast<std::int16_t>(i), 999);
    }
    gUnit[remounted >= 0 ? remounted : i].Status = kStatusReady;
  }
  for (int i = 0; i < count; ++i) {
    UnitRec& u = gUnit[i];
    if (u.CoreUnit != 0 && u.InPlay != 0) {
      if (u.Status == kStatusDestroyedBurning) u.Status = kStatusDestroyed;
      continue;
    }
    if (u.CoreUnit != 0) continue;
    RemoveUnit(i);
    RemoveMapObject(i);
  }
}
