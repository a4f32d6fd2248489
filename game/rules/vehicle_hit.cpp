// What one hit does to a vehicle: location, hull-down, reactive and sloped armour, penetration,
// and the damage that follows.
#include <algorithm>
#include <cstdio>
#include <string>

#include "game/data/class_tables.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/rules/blast_damage.hpp"
#include "game/rules/blasts.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/hit_location.hpp"
#include "game/rules/penetration.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/shots_fired.hpp"
#include "game/rules/suppression.hpp"
#include "game/rules/unit_marker.hpp"
#include "game/shell/battle_messages.hpp"
#include "game/shell/message_pauses.hpp"
#include "game/shell/waits.hpp"

namespace {

using namespace hit_location;
using rules::Below;
using rules::FromOne;
using rules::IsOneOf;
using rules::Scale;

// Works out what one hit does to a vehicle, boat or fortification. ResolveVehicleHit fills a
// single Hit record and takes it through location, ammunition kind, armour, reactive armour and
// penetration before it applies any loss of crew, weapons or movement. Steps rewrite the record
// for those that follow, so their order is part of the rules, and many outcomes return early. The
// helpers reach the target through the record, change gUnit directly and keep quiet while the
// target is hidden. This constant is a marker passed as the range to say that a shell burst, not
// an aimed shot, struck.
constexpr int kShellBurst = 99;
constexpr int kImmobilisedSprite = 1483;
constexpr int kSinkingSprite = 1490;
constexpr int kBoatWreckSprite = 1492;
constexpr int kWaterWreckSprite = 1493;

// Holds the same codes as the fixed-wing test in vehicle_fire.cpp, and the helicopter list below
// is a copy too; a change to either has to be made in both files.
bool IsFixedWing(int c) {
  return IsOneOf(c, {44, 47, 50, 60, 61, 62, 214, 215, 223, 253});
}
bool IsHelicopter(int c) {
  return IsOneOf(c, {53, 203, 204, 205, 221, 222});
}
// Fire from these classes skips the hull-down rule in RollLocation.
bool IsMortar(int c) {
  return IsOneOf(c, {5, 38, 133, 152, 153, 200, 201, 202, 255});
}

void Suppress(int unit, int amount) {
  AddSuppression(static_cast<std::int16_t>(unit), static_cast<std::int16_t>(amount));
}
void SuppressReady(int unit, int amount) {
  SuppressIfReady(static_cast<std::int16_t>(unit), static_cast<std::int16_t>(amount));
}

// One hit being resolved.
struct Hit {
  int target = 0;
  int firer = 0;
  int weapon = 0;
  int range = 0;
  // Clamped to 0 to 3 on entry and possibly turned into HEAT in step 8; from then on it also
  // selects the column of the armour table.
  int kind = 0;
  int roll = 0;
  const WeaponCacheRec* w = nullptr;
  int wc = 0;
  // Warhead size, replaced by 6 while gIndirectShell is set.
  int wh = 0;
  bool burst = false;
  // Taken once on entry, so the messages of one hit stay consistent even when a step reveals the
  // target.
  bool hidden = false;
  bool burning = false;
  // Only ever set for shell bursts; such a burst counts as HEAT against reactive armour.
  bool submunition = false;
  bool as_heat = false;  // the kind was turned into HEAT
  bool hesh = false;
  // Set when step 16 grants a light gun its small penetration, which exempts the hit from the
  // margin roll in step 18.
  bool chip = false;
  // In part, 0 means the hull and 1 the turret.
  int part = 0, aspect = 0, angle = 0;
  // l is the struck location and row its line in t.Armour and t.Era. A step that changes l before
  // the armour is read must set row to match; for running gear step 13 does that.
  int l = 0, row = 0;
  // a is the armour to beat and p the penetration; both keep changing until Report prints them.
  int a = 0, p = 0;
  std::string text;  // the hit line, "*" marks appended
};

UnitRec& T(const Hit& h) {
  return gUnit[h.target];
}

// A line about the target (not while it is hidden) with the standard pause.
void Say(const Hit& h, int x, int y, const std::string& text) {
  if (h.hidden) return;
  ShowBattleMessage(x, y, text);
  WaitMessageDelay();
}

// The format must take exactly one string; snprintf cuts a longer result to fit the buffer.
std::string Named(const char* format, const char* name) {
  char text[96];
  std::snprintf(text, sizeof text, format, name);
  return text;
}

// An exact comparison, not a mask: a water hex that carries any other flag as well does not count.
bool PlainWater(const Hit& h) {
  return rules::HexFlagsAt(gLoc[h.target].X, gLoc[h.target].Y) == hex_flag::kWater;
}
bool Deep(const Hit& h) {
  // Level -1 is still shallow; only below that does a wreck vanish instead of leaving a marker.
  return rules::GroundAt(gLoc[h.target].X, gLoc[h.target].Y) < -1;
}

void Sound(const Hit& h, int sound) {
  if (!h.hidden) PlayBattleSound(sound);
}

void Casualties(const Hit& h, int c) {
  UnitRec& t = T(h);
  // c must not exceed t.Men: the result is cast to 8 bits, so taking 3 from 2 would leave 255.
  // Both callers limit c first.
  t.Men = static_cast<std::uint8_t>(t.Men - c);
  t.Damage = static_cast<std::uint16_t>(std::min(t.Damage + c, 65535));
  t.LossCount = rules::SaturatingAdd(t.LossCount, c);
  if (t.TransitMode != 1) ChooseUnitSprites(h.target);
  char text[64];
  if (c == 1) {
    std::snprintf(text, sizeof text, " %d CASUALTY  (%d)    ", c, t.Damage);
  } else {
    std::snprintf(text, sizeof text, " %d men are CASUALTIES  (%d)   ", c, t.Damage);
  }
  Say(h, 300, 24, text);
}

void Destroyed(const Hit& h) {
  Say(h, 18, 14, Named("%.15s DESTROYED ", T(h).Name));
  DestroyUnit(static_cast<std::int16_t>(h.target), static_cast<std::int16_t>(h.firer));
}

void Immobilise(const Hit& h) {
  UnitRec& t = T(h);
  // Zero speed also makes CanBeImmobilised false, so later hits cannot immobilise the vehicle
  // again.
  t.Speed = 0;
  t.SwimSpeed = 0;
  PlaceUnitMarker(static_cast<std::int16_t>(h.target), kImmobilisedSprite, 0);
  MoveBattleCursorTo(gLoc[h.target].X, gLoc[h.target].Y);
  Say(h, 18, 14, Named("%.15s IMMOBILISED", t.Name));
}

// Status after the running gear was hit: bail out when fleeing, else pinned.
void AfterImmobilised(const Hit& h, bool pin) {
  UnitRec& t = T(h);
  if (t.Status >= kStatusRetreating) {
    RollBailOut(static_cast<std::int16_t>(h.target), h.wh);
  } else if (pin) {
    t.Status = kStatusPinned;
  }
}

bool CanBeImmobilised(const Hit& h) {
  const UnitRec& t = T(h);
  return t.Speed > 0 && gClassMoveKind[t.UnitClass] != kMoveLandingCraft && !PlainWater(h) &&
         t.IsAircraft == 0;
}

// Step 23: no effect.
void NoEffect(const Hit& h) {
  UnitRec& t = T(h);
  if (!h.hidden) {
    ShowBattleMessage(12, 14, "No Effect");
    WaitMilliseconds(500);
    WaitMessageDelay();
  }
  // A larger warhead that fails still shakes a ready crew. A small one does so only on a direct
  // hit, and may then pin it as well.
  if (h.wh > 1) {
    Sound(h, 81);
    SuppressReady(h.target, Below(5) + 1);
  } else {
    Sound(h, 82);
    if (!h.burst && t.Status == kStatusReady) {
      SuppressReady(h.target, Below(h.wh) + 1);
      if (Below(10) < 3) t.Status = kStatusPinned;
    }
  }
  if (!h.hidden) WaitMessageDelay();
}

// Step 14: the reactive armour; true when it stopped the hit.
bool ReactiveArmourStops(Hit& h) {
  UnitRec& t = T(h);
  // One byte holds both the type and the count of cells: 1 to 10 are plain cells, anything higher
  // is advanced with ten added, so 14 means four advanced cells. It is a reference, so using a
  // cell changes the unit.
  std::uint8_t& era = t.Era[h.row];
  const int v = era > 10 ? era - 10 : 0;
  const bool advanced = era > 10;
  const auto cells = [&era]() { return era > 10 ? era - 10 : era; };
  const auto use = [&era, &cells]() {
    if (cells() <= 0) return;
    --era;
    // An advanced count that runs down to 10 would read as ten plain cells, so it becomes 0.
    if (era == 10) era = 0;
  };
  // A warhead of size 1 or less sets off no cell: it uses none up and is not stopped.
  if (cells() <= 0 || h.wh <= 1) return false;
  // Counted before the first cell goes, because the HEAT roll below works with the number the
  // round met.
  const int before = cells();
  use();
  SuppressReady(h.target, 10);
  // HESH uses up as many as four cells, and the round is then stopped on any draw below 90,
  // however many cells went. v is above zero only for advanced cells.
  if (h.hesh) {
    use();
    if (Below(10) < h.wh && cells() > 0) {
      Suppress(h.target, h.wh);
      use();
      if (!advanced && Below(99) < 30 && cells() > 0) use();
    }
    if (Below(10) < h.wh && cells() > 0 && v > 0) {
      Suppress(h.target, 4);
      use();
    }
    if (Below(100) < 90) {
      Say(h, 16, 16, "ERA Cell defeats HESH warhead");
      WaitMilliseconds(1000);
      return true;
    }
    Say(h, 16, 16, "<<HESH warhead defeats ERA Armour>>");
    return false;
  }
  if (h.kind == kAmmoHeat || h.submunition) {
    if ((Below(99) > 80 && h.wh > 3) || (h.submunition && Below(30) > 15)) {
      use();
      SuppressReady(h.target, 14);
    }
    const int wc = h.wc;
    const int k = advanced ? 2 : 3;
    bool beaten = false;
    if (IsOneOf(wc, {20, 21, 23, 24, 27})) {
      beaten = FromOne(k) == 2 || Below(h.wh + 99) > 75;
    } else if (wc == 22) {
      beaten = FromOne(k) == 2 || Below(h.wh + 99) > 75;
    }
    if (beaten) {
      Say(h, 16, 16,
          advanced ? "<<Advanced warhead DEFEATS Advanced ERA cell>>"
                   : "<<Advanced warhead DEFEATS ERA cell>>");
      WaitMilliseconds(1000);
      return false;
    }
    // Five plain cells against a warhead of size 4 outside classes 21 and 22 give n = 6, so draws
    // of 0 to 5 out of 16 stop the round.
    int n = before;
    if (advanced && !IsOneOf(wc, {20, 21, 22, 23, 24, 27})) ++n;
    if (h.wh <= 5 && wc != 21 && wc != 22) ++n;
    if (Below(16) < n) {
      Say(h, 16, 16,
          advanced ? "Advanced ERA CELL defeats HEAT warhead"
                   : "REACTIVE CELL defeats HEAT warhead");
      WaitMilliseconds(1000);
      return true;
    }
    return false;
  }
  // Against the remaining kinds only advanced cells help, because v is 0 for plain ones. Four
  // advanced cells against warhead 5 need a draw below 4 out of 40. The cell is spent either way.
  if (Below(4 * h.wh + 20) < v) {
    Say(h, 16, 16, "Advanced ERA CELL defeats penetrator");
    return true;
  }
  return false;
}

// Step 29's crew loop: men lost while the roll stays below k.
void CrewLoop(Hit& h, int k, bool heavy) {
  UnitRec& t = T(h);
  // Each pass removes a man, so the loop ends with an empty crew at the latest. The marks added to
  // h.text appear when LocationEffects prints the line.
  while (t.Men > 0 && Below(100) < k) {
    t.Men = static_cast<std::uint8_t>(t.Men - 1);
    t.Damage = static_cast<std::uint16_t>(std::min(t.Damage + 1, 65535));
    t.LossCount = rules::SaturatingAdd(t.LossCount, 1);
    Suppress(h.target, heavy ? 6 : Below(5) + 4);
    AddShotsFired(static_cast<std::int16_t>(h.target), 4, 1, 0);
    h.text += "*";
  }
}

void KnockOut(UnitRec& t, int slot) {
  t.WeaponKnockedOut[slot] = 1;
  t.Ammo[slot][kAmmoHe] = 0;
  t.Ammo[slot][kAmmoAp] = 0;
}

// Knocks out the first slot of the pair, or kills the whole crew when it already is out.
void KnockOutPair(Hit& h, int first, int chance) {
  UnitRec& t = T(h);
  if (Below(100) < chance) {
    if (first == 0 && t.WeaponKnockedOut[0] != 0) {
      Sound(h, 4);
      t.LossCount = rules::SaturatingAdd(t.LossCount, t.Men);
      // With nobody left CrewLoop does nothing, and CrewGone then completes the kill.
      t.Men = 0;
    } else {
      KnockOut(t, first);
    }
  }
  // The second weapon has its own draw, so one hit can silence both.
  if (Below(100) < chance) KnockOut(t, first + 1);
}

// The immobilising alternative of a top or hull hit.
void ImmobiliseByHit(Hit& h) {
  UnitRec& t = T(h);
  t.Speed = 0;
  t.SwimSpeed = 0;
  // A crew already in a worse state than pinned keeps it; setting pinned then would improve its
  // status.
  if (t.Status <= kStatusPinned) {
    t.Status = kStatusPinned;
  } else {
    Sound(h, 4);
  }
  PlaceUnitMarker(static_cast<std::int16_t>(h.target), kImmobilisedSprite, 0);
  Say(h, 18, 14, Named("%.15s IMMOBILISED", t.Name));
  t.Damage = static_cast<std::uint16_t>(std::min(t.Damage + 1, 65535));
  WaitMilliseconds(333);
}

// Step 29.
void LocationEffects(Hit& h, int k) {
  UnitRec& t = T(h);
  const int w = h.wh;
  bool immobilised = false;
  switch (h.l) {
    case kTop:
      // Either the vehicle is immobilised or its weapons and crew suffer, never both. Warhead 5
      // immobilises on draws below 40.
      if (Below(100) < 5 * w + 15 && CanBeImmobilised(h)) {
        ImmobiliseByHit(h);
        immobilised = true;
      } else {
        KnockOutPair(h, 0, w > 5 ? 10 * w : 60);
        CrewLoop(h, k, true);
      }
      break;
    case kFrontTurret:
    case kSideTurret:
    case kRearTurret:
      // The 60 is a floor: 15 * w reaches it at warhead 4, and from warhead 7 on the knock-out is
      // certain.
      KnockOutPair(h, 0, w > 3 ? 15 * w : 60);
      CrewLoop(h, k, true);
      break;
    case kFrontHull:
      KnockOutPair(h, 2, w > 3 ? 15 * w : 60);
      CrewLoop(h, k, true);
      break;
    default: {
      // With warhead 4 the chance is 30 on the side hull and 35 for the locations that have no
      // case of their own.
      const int chance = h.l == kSideHull ? 5 * w + 10 : 5 * w + 15;
      if (Below(100) < chance && CanBeImmobilised(h)) {
        ImmobiliseByHit(h);
        immobilised = true;
      } else {
        if (Below(100) < 15 * w) KnockOut(t, 2);
        if (Below(100) < 15 * w) KnockOut(t, 3);
        CrewLoop(h, k, false);
      }
    }
  }
  (void)immobilised;
  h.text += "*";
  // Each hit that gets this far costs one point of damage, on top of crew losses and the point
  // ImmobiliseByHit adds.
  t.Damage = static_cast<std::uint16_t>(std::min(t.Damage + 1, 65535));
  if (!h.hidden) ShowBattleMessage(12, 4, h.text);
}

// Step 30.
void CrewGone(Hit& h) {
  UnitRec& t = T(h);
  // LocationEffects only empties the crew; the wreck, the message and DestroyUnit follow here, so
  // it must be called after it.
  if (t.Men == 0) {
    Sound(h, 4);
    RollBailOut(static_cast<std::int16_t>(h.target), h.wh);
    if (PlainWater(h)) {
      if (Deep(h)) {
        RemoveMapObject(h.target);
      } else {
        PlaceUnitMarker(static_cast<std::int16_t>(h.target), kSinkingSprite, 0);
      }
    } else {
      PlaceUnitMarker(static_cast<std::int16_t>(h.target), kBurningWreckSprite, 3);
    }
    MoveBattleCursorTo(gLoc[h.target].X, gLoc[h.target].Y);
    Destroyed(h);
    SpreadSuppression(h.target);
  }
  if (!h.hidden) WaitMessageDelay();
}

// Step 20: the hit line.
void Report(Hit& h) {
  const UnitRec& t = T(h);
  // For a hidden target h.text stays empty; later steps may add marks to it, but they do not print
  // it.
  if (h.hidden) return;
  const int move_kind = gClassMoveKind[t.UnitClass];
  const int shown_angle = h.kind == kAmmoHe ? 0 : h.angle;
  char text[128];
  // Class 0 and movement kinds from 4 up get a plain line with the unit's name, without
  // penetration or location.
  if (t.UnitClass != 0 && move_kind < 4) {
    const bool turret = gClassHasTurret[t.UnitClass] != 0 && gLoc[h.target].SecondSprite >= 0;
    if (h.l != kRunningGear) {
      if (h.kind >= 1 && h.kind <= 3) {
        std::snprintf(text, sizeof text, "Pen %d Arm %d @ %d degrees", h.p, h.a, shown_angle);
      } else {
        std::snprintf(text, sizeof text, "Pen %d Arm %d", h.p, h.a);
      }
      ShowBattleMessage(turret ? 280 : 240, 14, text);
    }
    std::snprintf(text, sizeof text, "%s hit by %.15s", turret ? LongName(h.l) : ShortName(h.l),
                  h.w->Name);
  } else {
    std::snprintf(text, sizeof text, "%.15s hit by %.15s", t.Name, h.w->Name);
  }
  h.text = text;
  if (h.as_heat) {
    h.text += " using HEAT ammo";
  } else if (h.hesh) {
    h.text += " using HESH ammo";
  } else {
    h.text += std::string(" using ") + AmmoName(h.kind) + " ammo ";
  }
  ShowBattleMessage(12, 4, h.text);
}

// Rolls the location and, for a hull-down target, rolls again until the hull is not struck.
void RollLocation(Hit& h) {
  const UnitRec& t = T(h);
  h.aspect = RollHitAspect(h.target, h.firer, &h.part, h.burst);
  h.angle = GetHitAngle(h.target, h.firer, h.aspect, h.part);
  // A first roll that missed the hull stands as it is. With a weapon range of 40 the hull-down
  // rule works from 2 to 19 hexes.
  if (t.UnitClass == 0 || IsMortar(gUnit[h.firer].UnitClass) || h.range < 2 ||
      h.range * 2 >= h.w->Range || h.part != 0) {
    return;
  }
  const int tx = gLoc[h.target].X;
  const int ty = gLoc[h.target].Y;
  const std::uint32_t flags = rules::HexFlagsAt(tx, ty);
  const bool cover =
      (flags & (hex_flag::kTrees | hex_flag::kStoneBuilding | hex_flag::kWoodenBuilding |
                hex_flag::kFord | hex_flag::kRough)) != 0;
  // The target must stand at least two levels above the firer: with the firer at 1 it needs 3.
  const bool higher =
      rules::GroundAt(tx, ty) > rules::GroundAt(gLoc[h.firer].X, gLoc[h.firer].Y) + 1;
  // Being dug in always counts, while cover and height protect only a vehicle that has not moved.
  const bool hull_down = t.DugIn != 0 || (t.HexesMoved == 0 && (cover || higher));
  // A hull-down target shows no hull: the roll is made again (at most a few times, then the
  // turret counts as struck).
  for (int tries = 0; hull_down && h.part == 0 && tries < 50; ++tries) {
    h.aspect = RollHitAspect(h.target, h.firer, &h.part, h.burst);
    h.angle = GetHitAngle(h.target, h.firer, h.aspect, h.part);
  }
  // Only the part changes here; aspect and angle stay those of the last roll.
  if (hull_down && h.part == 0) h.part = 1;
}

}  // namespace

// range is a distance in hexes or kShellBurst. roll is the draw that scored the hit and is used
// again: above 64 it opens the weak-point test, and below 70 it can thicken a fortification.
void ResolveVehicleHit(std::int16_t target, std::int16_t weapon, std::int16_t range,
                       std::int16_t kind, std::int16_t firer, std::int16_t roll) {
  // 1.
  const WeaponCacheRec* wp = rules::WeaponAt(weapon);
  if (wp == nullptr || !rules::IsUnitInUse(target) || !rules::IsUnitInUse(firer)) return;
  UnitRec& t = gUnit[target];
  // A hit on a wreck only counts the men still listed aboard as lost; nothing else is resolved.
  if (t.Status == kStatusDestroyed || t.Status == kStatusDestroyedBurning) {
    t.LossCount = rules::SaturatingAdd(t.LossCount, t.Men);
    t.Men = 0;
    return;
  }
  Hit h;
  h.target = target;
  h.firer = firer;
  h.weapon = weapon;
  h.range = range;
  h.kind = std::clamp<int>(kind, 0, 3);
  h.roll = roll;
  h.w = wp;
  h.wc = wp->WeaponClass;
  h.hidden = gLoc[target].Hidden != 0;
  // 2.
  h.wh = gIndirectShell != 0 ? 6 : wp->WarheadSize;
  h.burst = range == kShellBurst;
  // Bursts do nothing to fixed-wing aircraft and reach a helicopter on about a third of the draws.
  if (h.burst && IsFixedWing(t.UnitClass)) return;
  if (h.burst && IsHelicopter(t.UnitClass) && FromOne(100) > 33) return;
  if (h.wc == 15) return;
  // 3. Jolt.
  int s = 1;
  // Fire from a hidden firer startles a ready crew by 1 to 3 points, but by no more than 2 for
  // small warheads from two hexes or further.
  if (gLoc[firer].Hidden != 0 && t.Status == kStatusReady) {
    s = Below(3) + 1;
    if (h.wh < 3 && range >= 2) s = std::min(s, 2);
  }
  // Tested last so that it wins: a crew that is no longer ready takes no jolt from a warhead of 3
  // or less, unless the firer is closer than two hexes.
  if (t.Status != kStatusReady && range >= 2 && h.wh <= 3) s = 0;
  if (s > 0 && !h.burst) Suppress(target, s);
  // 4. Flame.
  if (IsOneOf(h.wc, {8, 9, 18})) {
    // Warhead 5 sets the target alight on draws up to 30. The mark takes effect in step 17, and
    // only if the next test does not end the hit.
    h.burning = h.wh + 25 >= Below(99);
    if (Below(100) < (t.HexesMoved > 0 ? 33 : 25)) {
      NoEffect(h);
      return;
    }
  }
  // 5. Shock.
  if (gLastShotRange < Below(3) + 1 && t.Status == kStatusReady) {
    // gLastShotRange comes from FireAtVehicle. With morale 70 and suppression 4, any draw above 50
    // shocks the crew.
    const int a = Below(125);
    if (t.Morale < a + 5 * t.Suppression) SuppressReady(target, Below(h.wh) + 6);
  }
  // 6, 7. Location and hull-down.
  RollLocation(h);
  // 8. Kinds.
  if (h.burst) h.angle = 0;
  // An ApPen equal to kFiresHeatMarker is no penetration value but says that the weapon's AP
  // rounds work as HEAT. This chain has to run before the armour is read, because h.kind picks the
  // column; the first branch that fits wins.
  if (h.kind == kAmmoAp && wp->ApPen == kFiresHeatMarker) {
    h.kind = kAmmoHeat;
    h.as_heat = true;
  } else if (h.kind == kAmmoHeat && h.wc == 26 && !h.burst) {
    // HESH keeps kAmmoHeat as its kind and is told apart by this flag alone. Slope does not count
    // for it, hence the zero angle.
    h.hesh = true;
    h.angle = 0;
    SuppressReady(target, h.wh);
  } else if (h.kind == kAmmoHe && h.wc == 12 && t.IsAircraft == 0 && wp->HeatPen != 0 &&
             wp->HeatPen >= wp->HePen) {
    h.kind = kAmmoHeat;
    h.as_heat = true;
  } else if (h.kind == kAmmoHe && (h.wc == 27 || h.wc == 17) && wp->ApPen == kFiresHeatMarker &&
             wp->HeatPen != 0) {
    h.kind = kAmmoHeat;
    h.as_heat = true;
  }
  // 9. Shell bursts.
  bool heat_column = false;
  bool pen_as_he = false;
  if (h.burst) {
    h.submunition = h.kind == kAmmoAp || h.wc == 14 || gIndirectShell != 0;
    if (h.submunition && (wp->ApPen > 0)) {
      // Such a burst meets the HEAT column of the armour table, while step 16 looks up its
      // penetration as HE, whatever h.kind says.
      heat_column = true;
      pen_as_he = true;
    }
    if (h.kind == kAmmoHe && !h.submunition) {
      // c is the highest draw that lets the burst go on; above it only splinters strike. A direct
      // burst of warhead 4 on a dug-in vehicle gives 80 - 10 = 70, halved to 35.
      int c = gNearBurst != 0 ? 40 : 80;
      if (h.wh <= 4) c -= 10;
      if (gNearBurst != 0) {
        if (Below(12) < h.wh) {
          c = 25;
        } else if (Below(100) < 25) {
          c = 25;
        }
      }
      if (t.DugIn != 0 && t.UnitClass != 0) c /= 2;
      c = std::max(c, 10);
      if (Below(99) > c) {
        SuppressReady(target, 2);
        if (Below(99) > 80) SuppressReady(target, 5);
        Say(h, 12, 4, Named("%.15s hit by shell splinters", t.Name));
        NoEffect(h);
        return;
      }
    }
  }
  // 10. Location and running gear.
  const Location where = Lookup(h.part, h.aspect);
  h.l = where.code;
  h.row = where.row;
  if (h.part == 0 && t.Speed > 0 && h.l != kTop) {
    int b = 0;
    if (h.kind == kAmmoHe && h.wh >= 3) b = h.submunition ? 1 : (h.burst ? 5 : 10);
    // For these classes the cut leaves a limit of 5 on the side hull when b starts at 0, and a
    // negative one elsewhere, so the running gear is then hit only from the side.
    if (IsOneOf(h.wc, {20, 23, 24, 27})) b -= 15;
    const int limit = (h.l == kSideHull) ? b + 20 : b + 5;
    if (Below(100) < limit) h.l = kRunningGear;
  }
  // 11.
  if (h.burst && t.Status == kStatusReady) SuppressReady(target, 1);
  // 12. HE bursts on the top.
  if (h.burst && h.l == kTop && h.kind == kAmmoHe) {
    // A near burst does not strike the roof, so the hit moves to the front turret. Without
    // entrenchment it may move on to the running gear or side hull, and the second draw overrides
    // the first.
    if (gNearBurst != 0) {
      h.l = kFrontTurret;
      h.row = 4;
      if (t.DugIn == 0 && Below(99) > 50) {
        h.l = kRunningGear;
        h.row = 1;
      }
      if (t.DugIn == 0 && Below(99) > 50) {
        h.l = kSideHull;
        h.row = 1;
      }
    } else if (gUnit[firer].IsAircraft == 0 && t.Armour[8][1] == 0) {
      if (t.DugIn == 0) {
        if (Below(99) > 60) {
          h.l = kRunningGear;
          h.row = 1;
        }
      } else if (Below(99) > 60) {
        h.l = kFrontTurret;
        h.row = 4;
      }
    }
  }
  // 13. Armour.
  if (h.l == kRunningGear) {
    h.row = 1;
  } else {
    // Some weapon classes can strike from above. This replaces the rolled location, so the row
    // must change to 8 with it, the top row. Hits on the running gear keep their place.
    bool top = false;
    if (h.wc == 20 || h.wc == 27) top = FromOne(30) > 15;
    if (h.wc == 23 || h.wc == 24) top = FromOne(30) > 20;
    if (h.wc == 14 || h.wc == 15) top = FromOne(99) > 79;
    if (top) {
      h.l = kTop;
      h.row = 8;
    }
  }
  h.a = t.Armour[h.row][heat_column ? kAmmoHeat : h.kind];
  if (h.hesh) {
    // Where HEAT armour exceeds AP armour, a small warhead is likely to face more: 30 against 20
    // gives 30 + 2 * 10 = 50. A large one more often has the armour cut to 66 percent instead.
    const int d = t.Armour[h.row][kAmmoHeat] - t.Armour[h.row][kAmmoAp];
    if (d > 0 && Below(30) > h.wh) {
      h.a += 2 * d;
    } else if (Below(30) < h.wh) {
      h.a = h.a * 66 / 100;
    }
  }
  // 14. Reactive armour.
  if (h.l != kRunningGear && ReactiveArmourStops(h)) return;
  // 15. Fortifications, slope, toughness.
  if (t.UnitClass == 0) {
    const int a = Below(10);
    if (a < Below(range + 2) && roll < 70) h.a += 15;
  }
  if (h.kind >= 1 && h.kind <= 3 && !h.hesh) {
    // Thickness goes in tenfold so that the slant keeps one decimal, and the 5 rounds the result:
    // 347 comes back as 35. HE and HESH hits take no slope.
    h.a = (SlantThickness(10 * h.a, h.angle) + 5) / 10;
  } else if (h.hesh && t.UnitClass == 0) {
    h.a = h.a * 8 / 10;
    if (Below(20) < h.wh) h.a /= 2;
  }
  const int side = t.Side < 2 ? t.Side : 0;
  // The side's toughness setting is a percentage, applied last so that it also scales the
  // fortification bonus: 80 turns 50 into 40. A side number of 2 or more uses the first setting.
  h.a = Scale(h.a, gPref[pref::kTankToughness + side], 100);
  // 16. Penetration.
  const int pen_kind = pen_as_he ? kAmmoHe : h.kind;
  if (gUnit[firer].IsAircraft != 0 && !IsHelicopter(gUnit[firer].UnitClass) && range <= 5) {
    h.p = GetPenetrationWithSpread(weapon, range, static_cast<std::int16_t>(pen_kind));
  } else {
    h.p = GetPenetration(weapon, range, static_cast<std::int16_t>(pen_kind));
  }
  if (h.kind == kAmmoHe && range < 15 && !h.burst && range < Below(15) && h.p == 0 &&
      IsOneOf(h.wc, {3, 4, 5, 19}) && h.wh < 3 && wp->HePen > 0 && wp->HeKill > 9) {
    // Light HE that would not penetrate at all may still chip its way in. The value is compared
    // with the armour as usual, so it only matters where h.a is no higher than this 1 or 2.
    h.p = 1;
    h.chip = true;
    if (range < Below(11) && Below(99) < gUnit[firer].Experience) ++h.p;
  }
  // 17. Burning.
  if (h.burning) {
    // Fire ignores nearly all armour: warhead 5 with no penetration of its own still reaches 120.
    h.p = 4 * h.wh + h.p + 100;
    if (Below(99) < 50) {
      const int tx = gLoc[target].X;
      const int ty = gLoc[target].Y;
      if (rules::BlockAt(tx, ty) != nullptr) ApplyExplosionToHex(tx, ty, 999, 1);
    }
    Suppress(target, 15);
  }
  // 18. Margin.
  if ((h.kind >= 1 && h.kind <= 3) || h.p < h.a) {
    if (h.p >= h.a && h.p > 0 && range > 3) {
      // m is fixed before the tests, so one shot changes by a single point at most. A margin of 0
      // can slip into failure, and a margin of 1 can fall to an exact tie.
      const int m = h.p - h.a;
      if (m == 0 && Below(99) > 50) --h.p;
      if (m == 1 && Below(99) > 25) --h.p;
      if (m > 9 && Below(99) > 66) ++h.p;
    }
  } else if (!h.chip) {
    // HE has to confirm its margin. A near burst with a margin of 3 that loses two points is left
    // with 1 and passes on draws up to 33; otherwise its penetration is lost entirely.
    int m = h.p - h.a;
    if (gNearBurst != 0 && !h.submunition && gIndirectShell == 0) {
      --m;
      if (Below(99) > 25) --m;
      if (Below(99) > 66 && m > 0 && h.wh < 6) --m;
      if (Below(99) > 66 && m > 0 && h.wh < 4) --m;
    }
    static constexpr int kChance[6] = {25, 33, 45, 50, 66, 75};
    // The two outer tests keep the index within the six entries; from 6 upwards the chance stays
    // at 90.
    const int chance = m < 0 ? 0 : (m >= 6 ? 90 : kChance[m]);
    if (Below(100) > chance) h.p = 0;
  }
  // 19. Weak point.
  if (roll > 64 && range <= 20 && h.p >= 1 && h.p <= 998 && !h.hidden && h.kind != kAmmoHe) {
    const UnitRec& f = gUnit[firer];
    // Up to 10 hexes experience is enough. Further out the vehicle also needs good fire control, a
    // good range finder and a roll of 80 or more.
    const bool possible = range <= 10 || (f.FireControl > 29 && f.RangeFinder >= 20 && roll >= 80);
    const int e = std::min<int>(f.Experience, 95);
    if (possible && Below(100) < e) {
      // Under 6 hexes a second draw adds up to half the penetration: with 40 and a draw of 12 the
      // bonus is 1 + 13 = 14. Further out it adds a flat 2.
      int bonus = 1;
      if (range < 6) {
        if (Below(120) < e) bonus += Below(h.p / 2) + 1;
      } else if (Below(120) < e) {
        bonus += 2;
      }
      if (range < 2 && Below(120) < e && h.p < h.a) bonus += 1;
      if (range > 5 && Below(99) > 33) bonus = std::min(bonus, 6);
      char text[80];
      std::snprintf(text, sizeof text, "Shot hits target weak point for %d extra penetration",
                    bonus);
      ShowBattleMessage(220, 24, text);
      WaitMilliseconds(1500);
      WaitMessageDelay();
      // Added before Report, so the penetration shown to the player includes it.
      h.p += bonus;
    }
  }
  // 20. Report.
  Report(h);
  // 21. Radar.
  if ((h.wc == 16 || (h.l == kTop && Below(10) < h.wh)) && t.FireControl > 99) {
    t.FireControl = 0;
    t.Damage = static_cast<std::uint16_t>(std::min(t.Damage + 1, 65535));
    // Class 16 is left with less than half its penetration, so 20 becomes 9 at most. If that no
    // longer beats the armour, the lost radar is the whole result.
    if (h.wc == 16) h.p = Below(h.p) / 2;
    if (h.p < h.a) {
      if (!h.hidden) {
        ShowBattleMessage(12, 14, "Radar Knocked Out");
        PlayBattleSound(22);
        WaitMessageDelay();
      }
      return;
    }
  }
  // 22. Fortifications: an HE round (or HESH that fails as such) that does not beat the armour
  // may still hurt the men inside; any other round that fails has no effect.
  if (t.UnitClass == 0 && h.p < h.a && (h.kind == kAmmoHe || h.hesh)) {
    const int a = h.a;
    // With armour 30, warhead 5 and penetration 10 the draw out of 170 has to fall below 70. The
    // second draw lets a few hits through whatever the armour.
    if (Below(4 * a + 50) < 2 * h.wh + 6 * h.p || Below(100) > 95) {
      int c = 1;
      // A second and a third casualty each need a harder draw that leaves penetration out of
      // account.
      if (Below(4 * a + 50) < 2 * h.wh) {
        c = 2;
        if (Below(4 * a + 50) < 2 * h.wh) c = 3;
      }
      if (h.hesh && Below(20) < h.wh) ++c;
      c = std::min<int>(c, t.Men);
      Casualties(h, c);
      if (t.Men == 0) {
        SpreadSuppression(target);
        Destroyed(h);
      }
      return;
    }
  }
  // 23. No effect.
  if (h.p < h.a && h.l != kRunningGear) {
    // Running gear is exempt from the armour test and goes on even when h.p is lower.
    NoEffect(h);
    return;
  }
  // 24.
  if (IsHelicopter(t.UnitClass) && h.l == kRunningGear) h.l = kFrontHull;
  // 25. Soft vehicles with men.
  if (t.IsVehicle != 0 && IsInfantryOrGunTarget(target) != 0 && t.IsAircraft == 0) {
    // From warhead 4 up this always passes, since 6 * 4 + 26 already makes 50.
    if (Below(50) < 6 * h.wh + 6 * h.p + 26) {
      int c = 0;
      if (Below(50 - t.UnitSize) >= (h.wh > 5 ? 6 * h.wh : 33) || h.l == kRunningGear) {
        if (Below(99) < 3 * h.wh + 60) c = 1;
      } else {
        // Here the whole crew is lost except for one man at most. A larger UnitSize narrows the
        // draw above and so makes this more likely.
        c = t.Men - Below(2);
      }
      c = std::clamp<int>(c, 0, t.Men);
      Suppress(target, 7 * c);
      Suppress(target, 3);
      if (c > 0) Casualties(h, c);
      if (t.Men > 0) {
        // A vehicle that already stands still cannot be immobilised again, so its crew is pinned
        // or tries to bail out instead.
        if (h.l == kRunningGear && t.Speed == 0 && t.SwimSpeed == 0) {
          Suppress(target, 17);
          if (t.Status >= kStatusRetreating && Below(130) < t.Morale) {
            RollBailOut(target, h.wh);
          } else {
            t.Status = kStatusPinned;
          }
        } else if (h.l == kRunningGear && FromOne(3) == 1) {
          t.Speed = 0;
          t.SwimSpeed = 0;
          Suppress(target, 17);
          AfterImmobilised(h, true);
          Immobilise(h);
        }
      } else {
        SpreadSuppression(target);
        Destroyed(h);
        PlaceUnitMarker(target, kBurningWreckSprite, 3);
      }
    }
    SuppressReady(target, h.wh + 3);
    // Soft vehicles end here in every case; the remaining steps are for armour, aircraft and
    // boats.
    return;
  }
  // 26. Armoured vehicles.
  Sound(h, 22);
  // A penetration equal to the armour falls in between: it passes step 23 but does not count here,
  // so it skips the destruction tests of step 27 and still harms weapons and crew in step 29.
  const bool penetrated = h.p > h.a && h.l != kRunningGear;
  if (t.Status == kStatusAbandoned && (penetrated || h.l == kRunningGear)) {
    // An abandoned vehicle needs no further rolls: it is revealed, its remaining men are written
    // off and it becomes a wreck.
    gLoc[target].Hidden = 0;
    t.LossCount = rules::SaturatingAdd(t.LossCount, t.Men);
    t.Men = 0;
    t.Status = kStatusDestroyed;
    return;
  }
  MoveBattleCursorTo(gLoc[target].X, gLoc[target].Y);
  // k is the limit each crew-loss draw in CrewLoop must stay under. Warhead 4 gives 78; as a near
  // HE burst that is halved to 39 and then cut to 25.
  int k = std::min(7 * h.wh + 50, 90);
  if (h.burst && h.kind == kAmmoHe && gIndirectShell == 0) k /= 2;
  if (h.kind == kAmmoHe && h.wh < 4) k /= 2;
  if (gNearBurst != 0) k = k * 66 / 100;
  k = std::max(k, 5);
  // 27. Penetration.
  if (penetrated) {
    if (t.Status == kStatusReady || t.Morale < Below(99)) Suppress(target, Below(6) + h.wh);
    const bool overmatch = h.p > 5 * h.a && Below(99) > 50;
    if (gClassMoveKind[t.UnitClass] == kMoveLandingCraft) {
      const int d = Below(h.wh);
      // Boats sink by accumulated damage, not by a single draw. One that survives goes on to step
      // 29 with this small k, so it loses few men.
      k = d;
      if (d + t.Damage >= t.Survivability) {
        Sound(h, 4);
        RollBailOut(target, h.wh / 2);
        const bool gone = !PlainWater(h) || Deep(h);
        if (gone) {
          RemoveMapObject(target);
        } else {
          PlaceUnitMarker(target, kBoatWreckSprite, 0);
        }
        SpreadSuppression(target);
        MoveBattleCursorTo(gLoc[target].X, gLoc[target].Y);
        Say(h, 18, 14, Named(gone ? "%.15s SUNK " : "%.15s DESTROYED ", t.Name));
        DestroyUnit(target, firer);
        return;
      }
      t.Damage = static_cast<std::uint16_t>(std::min(t.Damage + d, 65535));
    } else if (FromOne(6) >= t.Survivability + 1 || Below(15) < h.wh ||
               (overmatch && FromOne(100) > 50)) {
      // With Survivability 3, draws of 4 to 6 out of six destroy the vehicle. From 6 up that test
      // cannot succeed, but a warhead of 15 or more destroys it regardless.
      Sound(h, 4);
      int severity = h.wh;
      if ((h.wh > 14 && Below(99) > 95) || (h.wh <= 14 && Below(99) > h.wh + 80)) severity /= 2;
      RollBailOut(target, severity);
      if (PlainWater(h)) {
        if (Deep(h)) {
          RemoveMapObject(target);
        } else {
          PlaceUnitMarker(target, kWaterWreckSprite, 0);
        }
      } else {
        PlaceUnitMarker(target, kBurningWreckSprite, 3);
      }
      SpreadSuppression(target);
      MoveBattleCursorTo(gLoc[target].X, gLoc[target].Y);
      Destroyed(h);
      return;
    }
  }
  // 28. Running gear.
  if (h.l == kRunningGear) {
    // The first draw rules out warheads below 2, which cannot exceed 1. Dug-in vehicles keep their
    // running gear.
    if (Below(h.wh + 1) > 1 && CanBeImmobilised(h) && Below(100) > 65 && t.DugIn == 0) {
      t.Damage = static_cast<std::uint16_t>(std::min(t.Damage + 1, 65535));
      AfterImmobilised(h, h.wh > 1 || Below(10) < 3);
      Immobilise(h);
    } else if (!h.hidden) {
      // Printed directly and not through NoEffect, so a failed running-gear hit adds no
      // suppression here.
      ShowBattleMessage(18, 14, "No Effect");
    }
    WaitMilliseconds(333);
    WaitMessageDelay();
    return;
  }
  // 29, 30.
  LocationEffects(h, k);
  // Only a vehicle that step 27 left standing gets this far, so it cannot be destroyed twice by
  // one hit.
  CrewGone(h);
}
