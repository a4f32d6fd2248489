// Parachute landings: the descent, the landing hazard of the hex and of the unit's kind, the
// losses, the report and the obstacles the unit lands in.
#include "game/rules/parachute_landings.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/rules/artillery_missions.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/hex_movement_cost.hpp"
#include "game/rules/movement_step.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/spotting.hpp"
#include "game/rules/suppression.hpp"
#include "game/rules/unit_marker.hpp"
#include "game/shell/battle_messages.hpp"
#include "game/shell/message_pauses.hpp"
#include "game/shell/waits.hpp"

namespace {

using rules::Below;
using rules::FromOne;
using rules::IsOneOf;

constexpr int kDamageMarker = 1483;
constexpr int kBurningWreck = 1467;

// LandingHazard spares these classes the surcharge for the unit's kind.
bool IsAirborneClass(int cls) {
  return IsOneOf(cls, {96, 97, 98, 99, 100, 101, 123, 124, 141, 142, 143, 144, 149, 173, 175, 184,
                       207, 209, 229});
}
// The five extra classes still pay the surcharge for their kind; they gain only the chance of
// having the hazard cut by a quarter.
bool IsTrainedJumper(int cls) {
  return IsAirborneClass(cls) || IsOneOf(cls, {45, 235, 242, 244, 249});
}
// For these classes Land may give back the last man when the landing would have wiped the team
// out.
bool IsSmallTeam(int cls) {
  return IsOneOf(cls, {45, 101, 142, 143, 147, 207, 209, 242, 244, 249});
}
bool IsAirborneVehicle(int cls) {
  return IsOneOf(cls, {123, 124, 175});
}

// The format must take the name first and the number second. A format with only the name is fine,
// since surplus arguments are ignored; text beyond 95 characters is cut.
std::string Format(const char* format, const char* name, int value = 0) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, format, name, value);
  return buffer;
}

// The outermost hexes do not count as landing ground: with gMaxX at 100, x may run from 1 to 98.
bool OutsideLanding(int x, int y) {
  return x < 1 || y < 1 || x >= gMaxX - 1 || y >= gMaxY - 1;
}

// The landing hazard of the unit on the hex.
int LandingHazard(const UnitRec& u, int x, int y) {
  // The hazard is the number that Land's roll must reach to avoid losses, so a higher value is
  // worse.
  int h = 5;
  if (gScenario.Visibility < 6) h = 20;
  // Adds to the step above: visibility 4 gives 30, visibility 8 gives 15, and 10 or more leaves 5.
  if (gScenario.Visibility < 10) h += 10;
  const int kind = gClassKind[u.UnitClass];
  const bool lone_carrier = u.UnitClass == 56 && u.Men == 1;
  if (!IsAirborneClass(u.UnitClass)) {
    if (kind == 5) {
      h += 20;
    } else if (kind == 3) {
      h += 25;
    } else if (kind == 1 || kind == 2 || kind == 6) {
      h += lone_carrier ? 16 : 35;
    } else {
      h += 15;
    }
  }
  namespace hf = hex_flag;
  // Terrain adds up across the tests but counts once within a test: trees on a slope add 80, while
  // rough ground that is also swamp adds 25, not 50.
  const std::uint32_t f = rules::HexFlagsAt(x, y);
  if ((f & hf::kTrench) != 0) h += 15;
  if ((f & (hf::kRough | hf::kSwamp)) != 0) h += 25;
  if ((f & hf::kHedgerow) != 0) h += 5;
  if ((f & hf::kStoneBridge) != 0) h += 20;
  if ((f & (hf::kWoodenBridge | hf::kFord)) != 0) h += 50;
  if ((f & (hf::kImpassable | hf::kTrees)) != 0) h += 70;
  if ((f & (hf::kStoneBuilding | hf::kWoodenBuilding)) != 0) h += 70;
  if ((f & hf::kSlope) != 0) h += 10;
  if (gDragon[x][y] != 0) {
    int strength = 0;
    for (int o = loc_slot::kDragonTeeth; o < loc_slot::kDugIn; ++o) {
      if (gLoc[o].X == x && gLoc[o].Y == y) {
        strength = gLoc[o].Overlay;
        break;
      }
    }
    // The first dragon's teeth object found on the hex supplies the strength: 2 adds 70. If none
    // is found, the strength stays 0 and the hex adds 40.
    h += 15 * strength + 40;
  }
  // Experience 80 needs a draw under 40. The limit stops rising at 95, however experienced the
  // unit is. Success turns a hazard of 40 into 30.
  if ((IsTrainedJumper(u.UnitClass) || lone_carrier) &&
      Below(100) < std::min(u.Experience / 2, 95)) {
    h = h * 3 / 4;
  }
  if ((kind == 4 && u.Men < 5) || u.UnitClass == 55) h /= 2;
  // The limits come after all additions and reductions, so kind 4 stays at 85 or less even where
  // trees and buildings together add 140.
  h = std::max(h, 1);
  if (kind == 4) h = std::min(h, 85);
  return h;
}

// The unit's own sprites back, and no parachute state left.
void TakeOffParachute(UnitRec& u, LocRec& loc) {
  // The saved sprites must be copied back before they are zeroed below.
  loc.Sprite = u.SavedSprite;
  loc.SecondSprite = u.SavedSecondSprite;
  loc.Altitude = 0;
  u.TransitMode = 0;
  u.SavedSprite = 0;
  u.SavedSecondSprite = 0;
  u.IsAircraft = 0;
}

void Land(std::int16_t unit) {
  UnitRec& u = gUnit[unit];
  LocRec& loc = gLoc[unit];
  const int x = loc.X;
  const int y = loc.Y;
  if (OutsideLanding(x, y)) {
    // Outside the play area the unit leaves the battle's map for good: no parachute state is left
    // behind on a unit that is no longer drawn anywhere.
    RemoveMapObject(unit);
    TakeOffParachute(u, loc);
    u.OffMap = 1;
    return;
  }
  TakeOffParachute(u, loc);
  // Called here for the landed look and again after the losses, when the number of men may have
  // changed.
  ChooseUnitSprites(unit);
  if (gArtilleryScreenHooks.CentreMapOn != nullptr) gArtilleryScreenHooks.CentreMapOn(x, y);
  ClearBattleMessages();
  int losses = 0;
  int hazard = 0;
  int roll = 0;
  if ((rules::HexFlagsAt(x, y) & hex_flag::kWater) != 0) {
    // Every man is lost, and counted as lost.
    losses = u.Men;
    u.Men = 0;
    u.LossCount = rules::SaturatingAdd(u.LossCount, losses);
  } else {
    hazard = LandingHazard(u, x, y);
    roll = FromOne(100);
    if (u.UnitClass == 56 && u.Men == 1) {
      hazard = 0;
      roll = 99;
    }
    // The margin decides the severity. With hazard 60, a roll of 40 misses by 20 and takes the
    // light branch; a roll of 10 misses by 50 and takes the heavy one, which grows with the unit's
    // size.
    if (roll < hazard) {
      if (hazard - roll < 35) {
        losses = u.Men < 3 ? (Below(99) >= 80 ? 1 : 0) : FromOne(2);
      } else {
        losses = FromOne(2) + Below(u.Men / 3);
      }
    }
    // Men is a single byte, so taking two losses from one man would wrap to 255 without this cap.
    losses = std::min<int>(losses, u.Men);
    u.Men = static_cast<std::uint8_t>(u.Men - losses);
    u.LossCount = rules::SaturatingAdd(u.LossCount, losses);
    // The man given back is also taken off the losses and LossCount. A lone man who is saved this
    // way brings the losses to 0, and the report says that the unit simply lands.
    if (u.Men == 0 && IsSmallTeam(u.UnitClass) && FromOne(2) == 1) {
      u.Men = 1;
      losses -= 1;
      u.LossCount = rules::SaturatingAdd(u.LossCount, -1);
    }
  }
  if (u.UnitClass == 54) SuppressIfReady(unit, 15);
  if (u.IsVehicle != 0 && u.Status == kStatusAbandoned) {
    // Halved only now, after the men's losses were settled with the full hazard. With hazard 60
    // and roll 40, men are at risk but an airborne vehicle, at 30, comes down intact.
    if (IsAirborneVehicle(u.UnitClass)) hazard /= 2;
    if (roll < hazard) {
      if (Below(99) < 76) {
        ShowBattleMessage(12, 4, Format("%.15s was damaged on landing", u.Name));
        PlaceUnitMarker(unit, kDamageMarker, 0);
        u.Speed = 0;
      } else {
        DestroyUnit(unit, -1);
        ShowBattleMessage(12, 4, Format("%.15s was destroyed on landing", u.Name));
      }
      WaitMilliseconds(250);
    }
  } else if (losses == 0) {
    ShowBattleMessage(12, 4, Format("%.15s lands ", u.Name));
    WaitMilliseconds(200);
  } else {
    // Replaces the earlier Damage value with this landing's losses; it does not add to it.
    u.Damage = static_cast<std::uint16_t>(losses);
    ShowBattleMessage(12, 4, Format("%.15s takes %d casualties on landing", u.Name, losses));
    WaitMilliseconds(250);
  }
  ChooseUnitSprites(unit);
  // Units that drowned or lost their last man leave play here. An abandoned vehicle may have no
  // men and still be whole, so its fate was decided above.
  if (u.Men == 0 && u.Status != kStatusAbandoned && u.InPlay != 0) {
    DestroyUnit(unit, -1);
    if (u.IsVehicle != 0 && u.UnitClass != 56) PlaceUnitMarker(unit, kBurningWreck, 3);
  }
  // Triggers are resolved whether or not men are left. The mine and wire steps read Men afresh,
  // because the step before may have killed the last of them.
  ResolveDemolitionTriggers(x, y, unit);
  if (gMine[x][y] != 0 && Below(100) > 51 && u.Men > 0) ResolveMinefieldEntry(x, y, unit);
  if (gWire[x][y] != 0 && Below(100) > 25 && u.Men > 0) ApplyWireCrossing(80, unit);
  WaitMessageDelay();
  UpdateSpotting(unit, 1, 0);
}

}  // namespace

void ResolveParachuteLandings(std::int16_t side) {
  // The cap keeps both loops within kMaxUnits, whatever gUnitCount holds.
  const int count = std::min<int>(gUnitCount, kMaxUnits);
  for (int pass = 0; pass < 2; ++pass) {
    for (int n = 0; n < count; ++n) {
      UnitRec& u = gUnit[n];
      if (u.Side != side || u.TransitMode != 1) continue;
      u.IsAircraft = 1;
      LocRec& loc = gLoc[n];
      // Two passes take an altitude of 1000 to 800 and then 640. Spotting is updated after each
      // drop, so the unit can be seen on its way down.
      loc.Altitude = static_cast<std::int16_t>(loc.Altitude * 8 / 10);
      if (loc.Altitude < 1) loc.Altitude = 0;
      UpdateSpotting(static_cast<std::int16_t>(n), 1, 0);
    }
  }
  // A separate loop, so that the whole side has finished sinking before the first unit lands. Land
  // clears TransitMode, which keeps a landed unit out of later calls.
  for (int n = 0; n < count; ++n) {
    if (gUnit[n].Side == side && gUnit[n].TransitMode == 1) Land(static_cast<std::int16_t>(n));
  }
}
