// How many of a vehicle's crew get out after a hit, a beaten unit that breaks up or gives itself
// up, and men going to ground.
#include <algorithm>
#include <cstdio>

#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/rules/blasts.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/spotting.hpp"
#include "game/shell/battle_messages.hpp"
#include "game/shell/message_pauses.hpp"
#include "game/shell/waits.hpp"

namespace {

using rules::Below;

constexpr int kDemolitionClass = 134;
constexpr int kCrewClass = 54;

}  // namespace

// Decides how many men survive, books the others as losses and lets BailOutCrew turn the survivors
// into a unit.
void RollBailOut(std::int16_t vehicle, int chance) {
  // 1.
  if (!rules::IsUnitInUse(vehicle)) return;
  UnitRec& v = gUnit[vehicle];
  const int x = gLoc[vehicle].X;
  const int y = gLoc[vehicle].Y;
  const std::uint32_t flags = rules::HexFlagsAt(x, y);
  const bool bridge = (flags & (hex_flag::kWoodenBridge | hex_flag::kStoneBridge)) != 0;
  // Nobody gets out in water with ground below -2, unless a bridge carries the vehicle.
  if ((flags & hex_flag::kWater) != 0 && rules::GroundAt(x, y) < -2 && !bridge) return;
  if (v.HardTarget == 0 || IsOutsidePlayArea(x, y) || v.Men == 0) return;
  // 2.
  const int r = Below(20);
  int crew = std::max<int>(v.Men, 1);
  int grade = 20;
  // 3.
  if (v.Survivability - 2 * (chance / 10) < r) {
    if (v.Survivability <= 3 && Below(150) >= v.Experience) {
      crew = 0;
      grade = 60;
    } else if (Below(10) < v.Survivability + 2) {
      // The draw includes 0, so even this branch can leave nobody.
      crew = Below(crew + 1);
      grade = 40;
    } else {
      crew = 0;
      grade = 60;
    }
  }
  // 4.
  if (crew == 0 && Below(100) < v.Experience - 50) crew = 1;
  // 5.
  if (crew == 0) return;
  const int lost = v.Men - crew;
  // Must come before BailOutCrew, which copies the vehicle's men into the crew unit and its losses
  // into the crew's damage.
  v.Men = static_cast<std::uint8_t>(std::min(crew, 255));
  if (lost > 0) v.LossCount = rules::SaturatingAdd(v.LossCount, lost);
  // Unloading here gives passengers the grade of this roll; BailOutCrew would unload them with
  // zeros.
  UnloadPassengers(vehicle, false, grade, 20, -1);
  BailOutCrew(vehicle, 1, 99);
}

void DisperseOrSurrender(std::int16_t unit, std::int16_t attacker, int cannot_pull_back) {
  // 1.
  if (!rules::IsUnitInUse(unit)) return;
  UnitRec& u = gUnit[unit];
  if (u.IsAircraft != 0 || u.UnitClass == kDemolitionClass) return;
  if (rules::IsUnitInUse(attacker) && gUnit[attacker].UnitClass == kDemolitionClass) return;
  if (Below(100) > std::min<int>(u.Morale, 95)) return;
  if (u.HardTarget != 0) return;
  // 2, 3.
  const auto say = [&](const char* format) {
    // A hidden unit breaks up without a message, so its position is not given away.
    if (gLoc[unit].Hidden != 0) return;
    char text[64];
    std::snprintf(text, sizeof text, format, u.Name);
    ClearBattleMessages();
    ShowBattleMessage(18, 4, text);
    WaitMessageDelay();
    WaitMilliseconds(90);
  };
  bool out = false;
  // With 10 men, damage of 30 disperses the unit.
  if (3 * u.Men <= u.Damage ||
      (u.UnitClass == kCrewClass && u.Men < 2 && u.Status == kStatusRouted && Below(99) > 60)) {
    say("%.15s Survivors disperse !!!");
    out = true;
  } else if (cannot_pull_back != 0 && u.Men * 100 <= u.Damage * 66) {
    const int count = std::clamp<int>(gUnitCount, 0, kMaxUnits);
    for (int i = 0; i < count && !out; ++i) {
      const UnitRec& o = gUnit[i];
      if (o.InPlay == 0 || o.Side == u.Side || o.Status > kStatusPinned) continue;
      if (GetRangeBetweenUnits(static_cast<std::int16_t>(i), unit) >= 2) continue;
      say("%.15s SURRENDERS !!!");
      out = true;
    }
  }
  // 4.
  if (!out) return;
  DestroyUnit(unit, attacker);
  u.Men = 0;
  gLoc[unit].SecondSprite = -1;
  SpreadSuppression(unit);
}

void ApplyTakeCover(std::int16_t unit, int hide) {
  if (!rules::IsUnitInUse(unit)) return;
  UnitRec& u = gUnit[unit];
  u.TargetX = 0;
  u.TargetY = 0;
  u.Spotter = -1;
  u.RangingShots = 0;
  u.Target = -1;
  // Costs 2 movement points, or none if fewer than 2 are left.
  if (u.Speed - u.MovePointsUsed >= 2) u.MovePointsUsed = rules::SaturatingAdd(u.MovePointsUsed, 2);
  if (hide == 0) return;
  gLoc[unit].Hidden = 1;
  // Going into hiding also makes every unit aiming at this one lose its target and its ranging.
  const int count = std::clamp<int>(gUnitCount, 0, kMaxUnits);
  for (int i = 0; i < count; ++i) {
    if (gUnit[i].Target == unit) {
      gUnit[i].Target = -1;
      gUnit[i].RangingShots = 0;
    }
  }
}
