// The crew of a vehicle or gun leaves it as a crew unit of its own.
#include <algorithm>

#include "game/data/class_tables.hpp"
#include "game/data/flag_markers.hpp"
#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/suppression.hpp"

namespace {

constexpr int kCrewType = 249;
constexpr int kCrewFormationPlaceStep = 50;

}  // namespace

std::int16_t BailOutCrew(std::int16_t vehicle, int forced, int suppression) {
  // 1.
  if (vehicle < 0 || vehicle >= kMaxUnits) return -1;
  UnitRec& v = gUnit[vehicle];
  if (v.InPlay == 0 || v.OffMap != 0 || v.HardTarget == 0) return -1;
  // 2. A voluntary bail-out needs an immobile or fleeing vehicle.
  if (forced == 0 && v.Speed != 0 && v.Status != kStatusRetreating && v.Status != kStatusRouted) {
    return -1;
  }
  // 3.
  const int c = AllocateUnitSlot(v.Side);
  if (c < 0) return -1;
  UnitRec& crew = gUnit[c];
  // 5 (before anything of the vehicle changes): the crew type must exist, or nothing happens.
  crew = v;
  for (int s = 0; s < 4; ++s) {
    crew.WeaponNation[s] = 0;
    crew.WeaponNumber[s] = 0;
  }
  crew.Nation = gScenario.SideNation[v.Side < 2 ? v.Side : 0];
  crew.OobType = kCrewType;
  crew.CarryCapacity = 0;
  crew.HardTarget = 0;  // the hard-target byte marks a crewed vehicle or gun
  crew.InPlay = 1;
  crew.FirstPassenger = -1;
  CountUnits(-1);
  if (CacheUnitType(c, -1, -1) < 0) {
    RemoveUnit(c);
    CountUnits(-1);
    return -1;
  }
  // 4. Passengers get out; a gun loses its gun sprite.
  UnloadPassengers(vehicle, false, 0, 0, 0);
  const int kind = gClassKind[v.UnitClass];
  if (kind == kKindGun || kind == kKindFootSupport) gLoc[vehicle].SecondSprite = -1;
  if (!ApplyUnitType(c, true, true)) {
    RemoveUnit(c);
    CountUnits(-1);
    return -1;
  }
  // 6.
  crew.Men = v.Men;
  crew.LossCount = 0;
  v.Men = 0;
  v.Status = kStatusAbandoned;
  if (crew.Status == kStatusAbandoned) crew.Status = kStatusRouted;
  if (v.TypeCacheIndex >= 0) crew.Damage = v.LossCount;
  crew.Suppression = v.Suppression;
  crew.FormationPlace = rules::SaturatingAdd(crew.FormationPlace, kCrewFormationPlaceStep);
  // 7.
  MoveMapObject(c, gLoc[vehicle].X, gLoc[vehicle].Y);
  gLoc[c].Altitude = gLoc[vehicle].Altitude;
  gLoc[c].Hidden = gLoc[vehicle].Hidden;
  gLoc[loc_slot::kFlag + c].Hidden = gLoc[vehicle].Hidden;
  gLoc[c].Owner = gLoc[vehicle].Owner;
  gLoc[c].Heading = gLoc[vehicle].Heading;
  gLoc[c].Overlay = gLoc[vehicle].Overlay;
  crew.Facing = v.Facing;
  ChooseUnitSprites(c);
  // 8. Links and the leader.
  const int leader = v.LeaderIndex;
  v.LeaderIndex = -1;
  crew.CrewLink = vehicle;
  v.CrewLink = static_cast<std::int16_t>(c);
  // The vehicle keeps its core flag too: a core vehicle removed before its crew returns at the
  // end of a campaign battle would be lost.
  crew.CoreUnit = v.CoreUnit;
  if (leader >= 0 && leader < kMaxLeaders) gLeader[c] = gLeader[leader];
  gLeader[vehicle].Rank = 0;
  gLeader[vehicle].LeaderInUse = 0;
  gLeader[c].LeaderUnit = static_cast<std::int16_t>(c);
  const int formation = v.FormationIndex;
  if (formation >= 0 && formation < kMaxForms && gForm[formation].FormationHq == vehicle) {
    // The formation's command follows its leader into the crew; the HQ above it stays as it is.
    gForm[formation].FormationHq = static_cast<std::int16_t>(c);
  }
  crew.LeaderIndex = static_cast<std::int16_t>(c);
  crew.FireRange = 2;
  // 9.
  if (forced != 0)
    AddSuppression(static_cast<std::int16_t>(c), static_cast<std::int16_t>(suppression));
  ChooseUnitSprites(c);
  RefreshUnitFlagMarkers();
  return static_cast<std::int16_t>(c);
}
