// Fire at men and guns, and what hits do to the men of a unit.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "game/data/class_tables.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/rules/blasts.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/movement_step.hpp"
#include "game/rules/reaction_fire.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/shots_fired.hpp"
#include "game/rules/suppression.hpp"
#include "game/rules/unit_marker.hpp"
#include "game/shell/battle_messages.hpp"
#include "game/shell/message_pauses.hpp"
#include "game/shell/waits.hpp"

namespace {

using rules::Below;
using rules::FromOne;
using rules::IsOneOf;

// The Target value that marks fire at a hex instead of at a unit. ResolveHitOnMen treats such fire
// as area fire, which skips the range and melee changes to casualties and rules out a pull-back.
constexpr int kAreaFireCode = 1001;
constexpr int kMountedHitMark = 13;
constexpr int kEverySlot = 4;  // AddShotsFired: all slots at once
constexpr int kWreckSprite = 1467;
constexpr int kImmobilisedSprite = 1483;
constexpr int kSinkingSprite = 1490;
// Ground that gives men on foot cover when they go to ground.
constexpr std::uint32_t kCoverFlags =
    hex_flag::kTrees | hex_flag::kField | hex_flag::kStoneBuilding | hex_flag::kWoodenBuilding |
    hex_flag::kRough | hex_flag::kCrater | hex_flag::kFoxholes | hex_flag::kHedgerow |
    hex_flag::kTrench | hex_flag::kSnowdrifts | hex_flag::kSoftSand | hex_flag::kSwamp |
    hex_flag::kVolcanicSand | hex_flag::kImpassable;

bool IsMachineGunOrSniper(int unit_class) {
  return IsOneOf(unit_class,
                 {4, 7, 45, 143, 144, 147, 149, 176, 177, 193, 194, 235, 242, 249, 254});
}
bool IsSniper(int unit_class) {
  return IsOneOf(unit_class, {45, 143, 147, 164, 235, 242, 249});
}
bool IsAssaultTroops(int unit_class) {
  return IsOneOf(unit_class, {75,  79,  83,  84,  85,  86,  87,  88,  96,  98,  99,  100,
                              101, 111, 117, 141, 142, 145, 146, 229, 244, 246, 247, 250});
}
bool IsMotorcycle(int unit_class) {
  return IsOneOf(unit_class, {49, 187, 188});
}

void Suppress(int unit, int amount) {
  AddSuppression(static_cast<std::int16_t>(unit), static_cast<std::int16_t>(amount));
}
void SuppressReady(int unit, int amount) {
  SuppressIfReady(static_cast<std::int16_t>(unit), static_cast<std::int16_t>(amount));
}

void Say(int x, int y, const std::string& text) {
  ShowBattleMessage(x, y, text);
  WaitMessageDelay();
}

// Extra casualties of men on foot fighting in the same hex.
int MeleeBonus(int attacker_class, int nation) {
  // The result is 0 to 2: one for the attacker's class and one for its nation, however many of the
  // nation rolls are made.
  int extra = 0;
  if (IsAssaultTroops(attacker_class) || (attacker_class == 118 && FromOne(3) == 1)) ++extra;
  bool got = false;
  // A failed nation roll still leaves the common 1 in 8 roll. Nation 5 therefore succeeds in 1/4 +
  // 3/4 * 1/8, about 34 percent of cases.
  if (IsOneOf(nation, {5, 15})) got = FromOne(4) == 1;
  if (!got && IsOneOf(nation, {12, 34})) got = FromOne(10) == 1;
  if (!got && IsOneOf(nation, {7, 11, 13, 18, 30, 44, 65})) got = FromOne(6) == 1;
  if (!got) got = FromOne(8) == 1;
  if (got) ++extra;
  return extra;
}

}  // namespace

// Works in stages that each use the casualty count c of the one before: turn hits into c, adjust
// it for range, class and melee, add suppression, destroy the unit or take the losses, then try a
// pull-back, an immobilised vehicle and finally the reaction of men on foot. Many stages return
// early, so a step moved down may no longer run for destroyed units, aircraft or units in transit.
void ResolveHitOnMen(std::int16_t unit, int hits, int hit_value, int strength,
                     std::int16_t attacker) {
  // hits is the kill value, hit_value the warhead and strength the hits times 100.
  if (!rules::IsUnitInUse(unit)) return;
  // t and tl refer to the live records, so changes made by the helpers called below show up in
  // them at once.
  UnitRec& t = gUnit[unit];
  const LocRec& tl = gLoc[unit];
  const bool have_attacker = rules::IsUnitInUse(attacker);
  bool area = have_attacker && gUnit[attacker].Target == kAreaFireCode;
  const int kill = hits;
  const int warhead = hit_value;
  const int hits_x100 = strength;
  const std::uint32_t flags = rules::HexFlagsAt(tl.X, tl.Y);
  const int distance =
      have_attacker ? IntegerDistance(gLoc[attacker].X, gLoc[attacker].Y, tl.X, tl.Y) : 0;

  // Passengers are hit before the carrier's own men and before the check for no men, so a carrier
  // without men can still lose its load. They face twice the warhead value.
  if (t.FirstPassenger >= 0 && (flags & hex_flag::kWater) == 0 && t.ProtectedCarrier == 0 &&
      t.IsAircraft == 0 && Below(99) > 30) {
    UnloadPassengers(unit, false, kill, warhead * 2, attacker);
  }
  if (t.Men == 0) return;
  // Targets that do not count as men or guns only gain suppression here; the casualty code below
  // is never reached for them.
  if (IsInfantryOrGunTarget(unit) == 0) {
    if (t.Suppression == 0 || t.Status == kStatusReady) SuppressReady(unit, 10);
    if (distance <= 2) SuppressReady(unit, 10);
    return;
  }
  Suppress(unit, 1);
  // Taken after the first point of suppression is added, so that point does not count when the
  // rise is compared with 5 near the end to decide whether the men react.
  const int suppression_before = t.Suppression;
  int c = CountCasualtiesFromHits(unit, distance, kill, hits_x100);
  const int category = gClassKind[t.UnitClass];
  const bool mounted = t.MarkByte == kMountedHitMark;
  // A mounted unit is handled as if under area fire, so no casualties are taken off for range.
  // Eight men add 8 % 3 = 2 casualties, even if the hits themselves caused none.
  if (mounted) {
    area = true;
    if (t.Men > 2) c += t.Men % 3;
    if (Below(t.Experience) < 15) c += Below(kill + 1);
  }
  // A ground vehicle whose hits caused no casualties still gets one roll for a single loss: about
  // even for direct fire with at least half a hit, about one in five for area fire unless it is
  // dug in.
  if (t.IsVehicle != 0 && t.IsAircraft == 0 && c == 0) {
    if (!area && hits_x100 >= 50) {
      if (Below(100) > 50) ++c;
    } else if (area && t.DugIn == 0) {
      if (Below(100) > 80) ++c;
    }
  }
  if (!area && c > 0 && category != kKindGun && category != kKindFootSupport) {
    const int attacker_class = have_attacker ? gUnit[attacker].UnitClass : -1;
    if (distance > 3) {
      // c shrinks while n grows, so every man spared also shortens the loop. Starting from c = 3,
      // at most two can be taken off.
      for (int n = 0; n < c; ++n) {
        if (FromOne(3) == 1) --c;
      }
    }
    if (distance > 6 && c > 1) {
      if (IsMachineGunOrSniper(attacker_class)) {
        Suppress(unit, FromOne(2));
      } else if (FromOne(2) == 1) {
        --c;
      }
    }
    // Two times in three a sniper escapes without loss, unless the attacker is a sniper too, in
    // which case the casualties stand and 5 to 12 suppression is added.
    if (IsSniper(t.UnitClass) && FromOne(3) != 1) {
      if (IsSniper(attacker_class)) {
        Suppress(unit, FromOne(8) + 4);
      } else {
        c = 0;
      }
    }
    // attacker_class is -1 without an attacker, so have_attacker must be tested before the class
    // indexes gClassKind.
    if (have_attacker && distance == 0 && gClassKind[attacker_class] == kKindFoot) {
      const int extra = MeleeBonus(attacker_class, gUnit[attacker].Nation);
      if (extra > 0) {
        c += extra;
        char text[96];
        std::snprintf(text, sizeof text, "%.15s cause %d casualties to %.15s in melee",
                      gUnit[attacker].Name, extra, t.Name);
        ShowBattleMessage(18, 4, text);
        WaitMilliseconds(1000);
      }
    }
    c = std::max(c, 0);
  }
  if (c > 0) {
    if (category == kKindGun || category == kKindFootSupport) {
      if (FromOne(3) == 1) ++c;
      if (FromOne(3) == 1) ++c;
      if (FromOne(3) == 1) ++c;
    }
    // Big units lose more. With 20 men the first roll needs more than 70 - 20 = 50, and each
    // further man makes it easier.
    if ((category == kKindGun || category == kKindFoot || category == kKindFootSupport) &&
        t.Men > 13) {
      if (Below(99) > 70 - t.Men) ++c;
      if (Below(99) > 66) ++c;
    }
    if (mounted && t.Men > 3) {
      if (Below(99) > 66) ++c;
      if (Below(99) > 66) ++c;
    }
  }
  // Suppression grows faster than the losses: one casualty adds 2, while three at distance 1 add 6
  // + 6 + 3 = 15.
  Suppress(unit, 2 * c);
  if (c > 1) {
    Suppress(unit, 2 * c);
    if (distance < 2) Suppress(unit, c);
  }
  const int move_kind = gClassMoveKind[t.UnitClass];
  // A hard target can be destroyed with men to spare, but only by at least one full hit; a warhead
  // of 5 does it on a roll below 40.
  if (c >= t.Men || (t.HardTarget != 0 && hits_x100 > 99 && Below(100) < 8 * warhead)) {
    RollBailOut(unit, 50);
    if (tl.Hidden == 0) {
      char text[64];
      std::snprintf(text, sizeof text, " %.15s DESTROYED    ", t.Name);
      Say(300, 22, text);
    }
    if (move_kind != kMoveFoot && !IsMotorcycle(t.UnitClass)) {
      PlaceUnitMarker(unit, kWreckSprite, 3);
      PlayBattleSound(4);
      WaitMilliseconds(500);
    } else {
      gLoc[unit].SecondSprite = 0;
    }
    DestroyUnit(unit, attacker);
    if (IsOneOf(move_kind, {kMoveLandingCraft, kMoveBoat, kMoveAmphibious}) &&
        rules::GroundAt(tl.X, tl.Y) >= -1) {
      PlaceUnitMarker(unit, kSinkingSprite, 0);
    } else {
      SpreadSuppression(unit);
    }
    if (category == kKindFoot || category == kKindFootSupport || IsMotorcycle(t.UnitClass)) {
      RemoveMapObject(unit);
    }
    SpreadSuppression(unit);
    return;
  }
  bool tried_pull_back = false;
  if (c > 0 || t.Suppression > 75) {
    if (c > 0) {
      // The branch above returned for c >= Men, so at least one man is left and the narrow cast
      // cannot wrap.
      t.Men = static_cast<std::uint8_t>(t.Men - c);
      t.Damage = static_cast<std::uint16_t>(t.Damage + c);
      t.LossCount = rules::SaturatingAdd(t.LossCount, c);
      AddShotsFired(unit, kEverySlot, c / 2, 0);
      t.RangingShots = 0;
      if (t.TransitMode != 1) ChooseUnitSprites(unit);
      if (tl.Hidden == 0) {
        char text[64];
        if (c == 1) {
          std::snprintf(text, sizeof text, " %d CASUALTY  (%d)    ", c, t.Damage);
        } else {
          std::snprintf(text, sizeof text, " %d men are CASUALTIES  (%d)   ", c, t.Damage);
        }
        Say(300, 24, text);
      }
    }
    const int d = FindPullBackHex(unit);
    // A gun never steps back. It can still meet the tests below and then goes to
    // DisperseOrSurrender as unable to move.
    bool unable = d == kNoPullBack || category == kKindGun;
    if (move_kind == kMoveAir || t.TransitMode == 1) return;
    const int men = t.Men;
    const int sup = t.Suppression;
    // men is the strength after the loss and Damage the running total of losses. The tests stop at
    // the first that holds, so changing their order changes how many random numbers are drawn.
    // Without casualties only the third and the last can hold; with three casualties the fourth is
    // certain within 34 hexes.
    const bool pull_back = (c > 0 && t.Damage >= men && t.Morale / 5 < sup) ||
                           (c > 0 && c >= men && t.Morale / 6 < sup) ||
                           (sup >= 75 && Below(110) > std::max<int>(t.Morale, 100)) ||
                           (Below(12) < 4 * c && distance < 10 * c + 5) ||
                           (c > 0 && t.HexesMoved > 0 && Below(99) < 20 && distance < 99) ||
                           (t.Damage >= 3 && c > 1 && sup >= 33 && Below(99) < 66) ||
                           Below(12) == 1;
    if (pull_back) {
      tried_pull_back = true;
      // A dug-in unit holds its hex unless the attacker is within one hex, but it is still tested
      // for dispersal or surrender below.
      if (t.DugIn == 0 || distance <= 1) {
        AddShotsFired(unit, kEverySlot, 1, 0);
        const bool firer_aircraft =
            rules::IsUnitInUse(gFiringUnit) && gUnit[gFiringUnit].IsAircraft != 0;
        if (!unable && !firer_aircraft && !area &&
            (category == kKindFoot || category == kKindFootSupport)) {
          gLoc[unit].Heading = static_cast<std::int16_t>(d);
          t.Facing = static_cast<std::int16_t>(GetHexDirectionBearing(d));
          t.MovePointsUsed = 0;
          // Losses make a retreat likelier: with morale 60 and two casualties the roll must beat
          // 44. A unit already worse than pinned keeps its status.
          if (t.Status <= kStatusPinned && Below(100) > t.Morale - 8 * c) {
            t.Status = kStatusRetreating;
            Suppress(unit, Below(6) + 6 * c + 2);
            if (Below(99) > 80) {
              t.Status = kStatusRouted;
              Suppress(unit, 99);
            }
          }
          int gx = tl.X;
          int gy = tl.Y;
          StepHex(d, 1, tl.X, tl.Y, &gx, &gy);
          // Copied before the step because tl follows the unit; the smoke belongs in the hex it
          // leaves.
          const int old_x = tl.X;
          const int old_y = tl.Y;
          if (MoveUnitStep(static_cast<std::int16_t>(gx), static_cast<std::int16_t>(gy), unit, 1, 1,
                           1, 0) != 0) {
            if (category == kKindFoot && Below(150) < t.Experience && t.SmokeRounds > 0 &&
                t.Status <= kStatusRetreating && gLoc[unit].Hidden == 0) {
              --t.SmokeRounds;
              AddSmokeToHex(old_x, old_y, 75);
            }
            // Both flags reach beyond this unit: FireSlots reads gFireInterrupted before its next
            // slot and ends an order against a unit.
            gMoveInterrupted = 1;
            t.HexesMoved = 0;
            t.PullBackDirection = static_cast<std::uint8_t>(d);
            gFireInterrupted = 1;
            if (gLoc[unit].Hidden == 0) {
              char text[64];
              std::snprintf(text, sizeof text, "%.15s PULLING BACK !!!", t.Name);
              Say(18, 4, text);
            }
          } else {
            // A step that fails counts the same as having no hex to go to.
            unable = true;
          }
        }
      }
      DisperseOrSurrender(unit, attacker, unable ? 1 : 0);
    }
  }
  if (t.IsVehicle != 0 && t.Speed > 0 && t.InPlay != 0 && t.IsAircraft == 0 && t.Men > 0) {
    const int chance = t.Damage > 2 ? 5 * c + 13 : 5 * c + 3;
    // No casualties and at most 2 damage give a chance of 3, which a further roll cancels about
    // one time in three. One casualty with 3 or more damage gives 18.
    if (Below(100) < chance && move_kind != kMoveLandingCraft && !IsMotorcycle(t.UnitClass) &&
        rules::HexFlagsAt(tl.X, tl.Y) != hex_flag::kWater && t.DugIn == 0 &&
        !(chance < 5 && Below(99) > 66)) {
      t.Speed = 0;
      t.SwimSpeed = 0;
      SuppressReady(unit, 25);
      if (t.Status >= kStatusRetreating) {
        RollBailOut(unit, 20);
      } else {
        t.Status = kStatusPinned;
      }
      PlaceUnitMarker(unit, kImmobilisedSprite, 0);
      if (gLoc[unit].Hidden == 0) {
        char text[64];
        std::snprintf(text, sizeof text, "%.15s IMMOBILISED", t.Name);
        ShowBattleMessage(18, 14, text);
        WaitMilliseconds(500);
        WaitMessageDelay();
      }
    }
  }
  // Men on foot under fire react.
  if (t.Suppression - suppression_before <= 5 && c <= 0 && t.HexesMoved == 0) return;
  if ((category != kKindFoot && category != kKindFootSupport) || t.Men == 0) return;
  if (t.TransitMode == 1 || t.Status >= kStatusRetreating) return;
  if (IsOneOf(t.UnitClass, {3, 49, 150})) return;
  if (IsOneOf(t.UnitClass, {0, 182, 187, 188}) || FromOne(5) <= 3 || distance >= 30) return;
  // Experience 60 gives 36, and the cap of 50 is reached at 84.
  const int skill = std::min(50, t.Experience * 6 / 10);
  if (Below(120) >= skill) return;
  if (gLoc[unit].Hidden == 0) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15s hits the deck", t.Name);
    Say(18, 4, text);
  }
  t.MovePointsUsed = rules::SaturatingAdd(t.MovePointsUsed, 2);
  t.HexesMoved = 0;
  if ((FromOne(2) == 1 || Below(120) < skill) && !area) {
    gFireInterrupted = 1;
    gMoveInterrupted = 1;
    if (t.Suppression > 3 && distance < 99 && Below(99) < 33) {
      // Each direct write to Suppression is followed by a Suppress of 0, which passes the new
      // value through AddSuppression without adding to it. Keep the two together.
      t.Suppression = static_cast<std::uint8_t>(std::max(t.Suppression - (Below(3) + 1), 0));
      Suppress(unit, 0);
    }
  }
  if (!tried_pull_back || area) {
    if (Below(200) < t.Morale / 2 && !area) {
      t.Suppression = static_cast<std::uint8_t>(t.Suppression * 9 / 10);
      Suppress(unit, 0);
    }
  } else {
    // Men who tried to pull back from direct fire draw fire from each enemy unit in their hex that
    // is at most pinned. Only if no such enemy is found can morale ease their suppression.
    bool reacted = false;
    const int count = std::clamp<int>(gUnitCount, 0, kMaxUnits);
    for (int i = 0; i < count; ++i) {
      const UnitRec& o = gUnit[i];
      if (i == unit || o.InPlay == 0 || o.Side == t.Side || o.Status > kStatusPinned ||
          o.IsAircraft != 0 || o.UnitClass == 54 || gLoc[i].X != tl.X || gLoc[i].Y != tl.Y) {
        continue;
      }
      TryReactionFire(static_cast<std::int16_t>(i), unit);
      reacted = true;
    }
    if (!reacted && Below(200) < t.Morale / 4) {
      t.Suppression = static_cast<std::uint8_t>(t.Suppression * 8 / 10);
      Suppress(unit, 0);
    }
  }
  int cover = 0;
  if ((rules::HexFlagsAt(tl.X, tl.Y) & kCoverFlags) != 0) {
    cover = 5;
    if (have_attacker && gClassKind[gUnit[attacker].UnitClass] != kKindFoot &&
        gUnit[attacker].Status != kStatusReady) {
      cover += 5;
    }
  }
  if (IsSniper(t.UnitClass) && FromOne(3) != 1 && !area) cover += 25;
  if (IsOneOf(t.UnitClass, {3, 49, 187, 188})) cover = cover * 15 / 100;
  // Experience 60 in covered ground gives 30 + 5, so a roll of 34 or less out of 200 succeeds. A
  // hidden unit skips the whole step, not only its message.
  if (FromOne(200) < t.Experience / 2 + cover && gLoc[unit].Hidden == 0) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15s takes cover", t.Name);
    Say(18, 5, text);
    ApplyTakeCover(unit, 1);
    if (!area) {
      gFireInterrupted = 1;
      gMoveInterrupted = 1;
      t.Suppression = static_cast<std::uint8_t>(t.Suppression * 3 / 4);
      Suppress(unit, 0);
    }
  }
}
