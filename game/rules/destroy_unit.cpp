// A unit put out of action for good, with what it carries; the wreck markers of the map and the
// abandoned vehicles an enemy finishes off at the end of a turn.
#include <cstdio>

#include "game/data/class_tables.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/random.hpp"
#include "game/data/turn_recorder.hpp"
#include "game/data/unit_classes.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/rules/blast_damage.hpp"
#include "game/rules/blasts.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/experience_awards.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/unit_marker.hpp"
#include "game/shell/battle_messages.hpp"
#include "game/shell/message_pauses.hpp"

// Puts units out of action and keeps the map's wreck markers in step with unit status. DestroyUnit
// first sets off whatever the unit carries that explodes, then walks the passenger chain and
// settles losses, experience, leaders, map objects and recorded events for each link.
// gDestroyingUnit is 1 while that runs. The other two public functions are passes over the whole
// unit table: one turns abandoned vehicles into wrecks, the other chooses markers from the status
// it finds, so claiming has to come before refreshing.
std::uint8_t gDestroyingUnit = 0;

namespace {

constexpr int kAmmoCarrier = 56;
constexpr int kLandingBarge = 41;
constexpr int kCrewType = 249;
constexpr int kExplosionEffect = 1526;
constexpr int kExplosionSound = 4;
constexpr int kAmmoExplosionSound = 47;
constexpr int kKnockedOutMarker = 1483;
constexpr int kRubble = 1448;

// The blast, explosion, smoke and sound of an exploding ammunition load on one hex.
void ExplodeAmmunitionOn(int x, int y, int source) {
  DamageHexByBlast(x, y, 20);
  ApplyBlastNearHex(x, y, static_cast<std::int16_t>(source));
  ApplyExplosionToHex(x, y, 999, 1);
  AddSmokeToHex(x, y, 75);
  PlayBattleSound(kExplosionSound);
}

void ExplodeAmmunitionCarrier(int unit, int x, int y) {
  gShotSound = kAmmoExplosionSound;
  MoveBattleCursorTo(x, y);
  AnimateExplosionAt(x, y, kExplosionEffect);
  ExplodeAmmunitionOn(x, y, unit);
  char text[64];
  std::snprintf(text, sizeof text, "Ammo Explosion at %d,%d!", x, y);
  ShowBattleMessageAndWait(18, 4, text);
  // The number of secondary explosions is drawn before the roll that decides whether there are
  // any, so both rolls are used up even when the function returns here.
  const int count = RandomFromOne(4) == 1 ? 2 : 1;
  if (RandomFromOne(3) != 1) return;
  for (int i = 0; i < count; ++i) {
    int nx = x;
    int ny = y;
    // Each secondary starts from the carrier's own hex, not from the previous secondary, so two of
    // them can fall on the same neighbour.
    StepHex(RandomBelow(6), 1, x, y, &nx, &ny);
    MoveBattleCursorTo(nx, ny);
    AnimateExplosionAt(nx, ny, kExplosionEffect);
    std::snprintf(text, sizeof text, "Secondary Explosion at %d,%d!", nx, ny);
    ShowBattleMessage(18, 4, text);
    ExplodeAmmunitionOn(nx, ny, unit);
    WaitMessageDelay();
  }
}

// Each unit has one companion object, found at a fixed offset from its number, so a repeated call
// changes and moves that marker instead of adding another.
void SetCompanionMarker(int unit, int first, int second) {
  const int object = loc_slot::kCompanion + unit;
  LocRec& m = gLoc[object];
  m.Sprite = static_cast<std::int16_t>(first);
  m.SecondSprite = static_cast<std::int16_t>(second);
  m.Heading = 5;
  m.Overlay = 5;
  m.Hidden = 0;
  m.Owner = 2;
  MoveMapObject(object, gLoc[unit].X, gLoc[unit].Y);
}

}  // namespace

// The killer is -1 when no unit caused the loss. The hex is copied at the start, so the explosions
// use the place where the unit stood.
void DestroyUnit(std::int16_t unit, std::int16_t killer) {
  if (!rules::IsUnitInUse(unit)) return;
  gDestroyingUnit = 1;
  UnitRec& u = gUnit[unit];
  const int x = gLoc[unit].X;
  const int y = gLoc[unit].Y;
  u.TargetX = 255;
  u.TargetY = 255;
  u.Target = -1;
  // A unit whose charges go off is marked Destroyed first; it still loses its men and passengers
  // and counts as a kill below.
  bool charges_went_off = false;
  for (int s = 0; s < 4; ++s) {
    const WeaponCacheRec* w = rules::SlotWeapon(u, s);
    if (w == nullptr || u.WeaponKnockedOut[s] != 0 || w->WeaponClass != 25 || u.Ammo[s][0] == 0) {
      continue;
    }
    // Must be worked out before Status is overwritten on the next line. The "or" keeps the result
    // when a second charge slot finds the unit already Destroyed.
    charges_went_off = charges_went_off || (u.Status < kStatusDestroyed && u.InPlay != 0);
    u.Status = kStatusDestroyed;
    DemolitionAttack(unit);
  }
  if (u.UnitClass == kAmmoCarrier && !IsOutsidePlayArea(x, y) && u.Status != kStatusAbandoned) {
    ExplodeAmmunitionCarrier(unit, x, y);
  }
  if (IsHelicopterClass(u.UnitClass) != 0 && x >= 0) {
    gShotSound = 0;
    AnimateExplosionAt(x, y, kExplosionEffect);
    ApplyExplosionToHex(x, y, 999, 1);
    MoveBattleCursorTo(x, y);
    PlayBattleSound(kExplosionSound);
    RemoveMapObject(unit);
    u.TargetX = 0;
    u.Target = -1;
  }
  // The unit, then each unit of its passenger chain.
  int current = unit;
  // Limits the walk to kMaxUnits links, so a passenger chain that loops back on itself still ends.
  int guard = 0;
  while (rules::IsUnitInUse(current) && guard++ < kMaxUnits) {
    UnitRec& c = gUnit[current];
    const bool victim_of_its_charges = current == unit && charges_went_off;
    if ((c.Status >= kStatusDestroyed && !victim_of_its_charges) || c.InPlay == 0) break;
    c.HexesMoved = 0;
    // Men are added to the losses before they are zeroed, and the sum is capped to fit a byte: 250
    // lost and 8 men give 258, stored as 255.
    const int lost = c.LossCount + c.Men;
    c.LossCount = static_cast<std::uint8_t>(lost > 255 ? 255 : lost);
    c.Men = 0;
    c.Status = kStatusDestroyed;
    c.Damage = c.Cost;
    gLoc[current].Hidden = 0;
    AwardKillExperience(killer, static_cast<std::int16_t>(current));
    ReplaceFallenLeader(current, true);
    // The next link is read before it is cleared here and before a crew unit may be removed below;
    // otherwise the walk would lose the rest of the chain.
    const int next = c.FirstPassenger;
    c.FirstPassenger = -1;
    // Hard targets, aircraft and barges at altitude -2 or higher keep their map object; a barge at
    // -3 loses it. A helicopter's object was already removed above.
    const bool keeps_object = c.HardTarget != 0 || c.IsAircraft != 0 ||
                              (c.UnitClass == kLandingBarge && gLoc[current].Altitude >= -2);
    if (!keeps_object) RemoveMapObject(current);
    RemoveMapObject(loc_slot::kFlag + current);
    if (rules::IsUnitInUse(next) && gUnit[next].InPlay != 0) gUnit[next].CarriedBy = -1;
    RecordEvent(kRecEventUnit, current);
    RecordEvent(kRecEventMapObject, current);
    // Crew units give up their table slot. This comes last because the events above still name the
    // unit.
    if (c.OobType == kCrewType) {
      RemoveUnit(current);
      RenumberFormationMembers();
    }
    current = next;
  }
  gDestroyingUnit = 0;
}

// A unit that fits no branch keeps the marker it has, for example an abandoned one of a kind other
// than 3 whose CrewLink is still 0 or more.
void RefreshWreckMarkers() {
  for (int i = 0; i < gUnitCount && i < kMaxUnits; ++i) {
    const UnitRec& u = gUnit[i];
    if (u.InPlay == 0) continue;
    const int kind = gClassKind[u.UnitClass];
    if (u.Status >= kStatusDestroyed && u.UnitClass == 0) {
      SetCompanionMarker(i, kRubble + RandomBelow(2), kKnockedOutMarker);
    } else if (u.Status < kStatusAbandoned && (u.UnitClass == 0 || kind == 3)) {
      RemoveMapObject(loc_slot::kCompanion + i);
    } else if (u.Status == kStatusAbandoned && kind != 3 && u.CrewLink < 0) {
      SetCompanionMarker(i, kKnockedOutMarker, kKnockedOutMarker);
    } else if (u.Status >= kStatusDestroyed && kind == 3) {
      SetCompanionMarker(i, kKnockedOutMarker, kKnockedOutMarker);
    }
  }
}

// Only a Ready enemy on the same hex claims a vehicle. The status is set directly, not through
// DestroyUnit, so no men or experience are counted here; once Destroyed, the vehicle no longer
// matches for a second claimant.
void ClaimAbandonedVehicles() {
  const int count = gUnitCount < kMaxUnits ? gUnitCount : kMaxUnits;
  for (int a = 0; a < count; ++a) {
    if (gUnit[a].InPlay == 0 || gUnit[a].Status != kStatusReady) continue;
    const int ax = gLoc[a].X;
    const int ay = gLoc[a].Y;
    if (IsOutsidePlayArea(ax, ay)) continue;
    for (int b = 0; b < count; ++b) {
      UnitRec& v = gUnit[b];
      if (v.InPlay == 0 || v.Side == gUnit[a].Side || v.Status != kStatusAbandoned) continue;
      if (gLoc[b].X != ax || gLoc[b].Y != ay) continue;
      v.Status = kStatusDestroyed;
      gLoc[b].Hidden = 0;
      PlaceUnitMarker(static_cast<std::int16_t>(b), kBurningWreckSprite, 3);
    }
  }
}
