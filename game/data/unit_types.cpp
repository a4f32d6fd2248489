// Applying a cached unit type to a unit record, rebuilding the caches after a load, and taking
// a unit out of play.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/data/class_tables.hpp"
#include "game/data/flag_markers.hpp"
#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/oob_cache_detail.hpp"
#include "game/data/random.hpp"
#include "game/data/unit_helpers.hpp"
#include "platform/files/files.hpp"

namespace L = oob_layout;

namespace {

using namespace oob_cache_detail;

constexpr int kOffMapArtillery[] = {10, 155, 156, 31, 210, 211};
constexpr int kArtillerySetA[] = {5,   9,   10,  21,  130, 133, 137, 151, 152, 153, 154,
                                  155, 156, 184, 196, 200, 201, 202, 236, 245, 252, 255};
constexpr int kArmouredSetV[] = {11,  12,  13,  14,  15,  18,  32,  35,  36,  37,
                                 46,  52,  57,  59,  102, 103, 104, 105, 106, 108,
                                 125, 126, 127, 131, 132, 135, 139, 159};
constexpr int kSmokeSetC[] = {5,   9,   10,  21,  31,  38,  130, 133, 137, 151, 152, 153,
                              154, 155, 184, 196, 200, 201, 202, 236, 245, 252, 255};
constexpr int kBigWarheadClasses[] = {15, 18, 39, 104, 106, 139};
constexpr int kExtraSmokeFoot[] = {83,  84,  85,  86,  87,  88,  96,  97,  98, 99,
                                   100, 101, 111, 141, 145, 229, 246, 247, 250};
constexpr int kEngineerClasses[] = {20, 140, 141, 145, 170, 171, 173, 174, 195, 250};
constexpr int kNoSmokeClasses[] = {3,   49,  75,  76,  77,  78,  79,  80,
                                   150, 178, 187, 188, 230, 231, 232, 233};
constexpr int kRandomSmokeClasses[] = {160, 161, 189, 190, 191, 192};
constexpr int kNoSmokeWeaponClasses[] = {13, 20, 21, 27};
constexpr int kAircraftClasses[] = {44,  47,  50,  53,  60,  61,  62,  203,
                                    204, 205, 214, 215, 221, 222, 223, 253};
constexpr int kPlainApcClasses[] = {0,   11,  23,  24,  25,  34,  38,  41,  42,  53,
                                    108, 120, 121, 122, 123, 124, 125, 126, 127, 133,
                                    136, 138, 167, 197, 198, 199, 203, 204, 205, 217,
                                    219, 220, 221, 222, 237, 238, 239, 245, 251};
constexpr int kOffMapClasses[] = {10, 31, 44, 50, 62, 155, 156, 210, 211, 214, 215, 223, 253};
constexpr int kIndirectClasses[] = {5,   9,   10,  21,  31,  38,  43,  44,  62,  130, 133,
                                    137, 151, 152, 153, 154, 155, 156, 184, 196, 200, 201,
                                    202, 210, 211, 214, 215, 223, 236, 245, 252, 253, 255};
constexpr int kSoftClasses[] = {1,   2,   3,   4,   7,   20,  29,  44,  45,  49,  50,  53,  54,
                                55,  60,  61,  62,  63,  142, 146, 149, 150, 176, 177, 187, 188,
                                193, 194, 203, 204, 205, 206, 207, 208, 209, 212, 213, 214, 215,
                                221, 222, 223, 229, 235, 242, 243, 244, 249, 253, 254};
constexpr int kNoBoatClasses[] = {3, 49, 150, 187, 188};

bool IsFormationHq(const UnitRec& u) {
  return u.FormationPlace == 0;
}

// Works out the smoke rounds of a refill from the class, the warhead of weapon slot 0 and q, the
// bonus ApplyUnitType derives from the two missions (0, 3 or 6). The first test settles whether
// there is any smoke; then the kSmokeSetC classes and the foot units have their own sums, and what
// is left, such as a kArmouredSetV class, gets two draws plus q.
int RollSmokeRounds(const UnitRec& u, int cls, int q) {
  const WeaponCacheRec* slot0 = WeaponOf(u, 0);
  int w = slot0 != nullptr ? slot0->WarheadSize : 0;
  int kind = gClassKind[static_cast<std::size_t>(cls)];
  // An empty slot 0 counts as warhead 0, so the two warhead tests fail without a weapon there. A
  // warhead of 3 is still too small; 4 passes.
  bool gets_smoke = IsOneOf(cls, kArtillerySetA) || kind == kKindFoot || cls == 38 || cls == 31 ||
                    (IsOneOf(cls, kBigWarheadClasses) && w > 3) ||
                    (IsOneOf(cls, kArmouredSetV) && w > 3);
  if (!gets_smoke) return 0;
  if (IsOneOf(cls, kSmokeSetC)) {
    int a = RandomFromOne(3);
    int b = RandomFromOne(3);
    int c = RandomBelow(3);
    return a + b + c + q + 3;
  }
  if (kind == kKindFoot) {
    int rounds = IsFormationHq(u) ? RandomFromOne(3) + 2 : RandomFromOne(2) + 1;
    // For foot units q is only a yes or no: 3 and 6 both add one round, while the other branches
    // add q in full. The two class lists below stack, so classes 141, 145 and 250, which are in
    // both, get two extra draws.
    if (q > 0) rounds += 1;
    if (IsOneOf(cls, kExtraSmokeFoot)) rounds += RandomBelow(3) + 1;
    if (IsOneOf(cls, kEngineerClasses)) rounds += RandomBelow(3) + 1;
    return rounds;
  }
  int a = RandomFromOne(3);
  int b = RandomFromOne(3);
  return a + b + q;
}

// Decides ProtectedCarrier. A class in kPlainApcClasses qualifies by itself; those in the switch
// also need the type's own figures, so two types of class 36 can differ: one with a LiftCap and a
// nonzero Armour[3] passes, one with a LiftCap of 0 does not.
bool IsApcClass(int cls, const UnitTypeCacheRec& type) {
  bool turret_front = type.Armour[3] != 0;
  bool hull_front = type.Armour[0] != 0;
  if (IsOneOf(cls, kPlainApcClasses)) return true;
  switch (cls) {
    case 26:
    case 32:
    case 180:
      return turret_front;
    case 36:
    case 37:
      return type.LiftCap != 0 && turret_front;
    case 57:
      return hull_front;
    case 59:
      return InRange(type.LiftCap, 1, 4);
    default:
      return false;
  }
}

}  // namespace

// Brings a unit record into line with its type. The class, movement class and class flags are set
// on every successful call, while refill and full_reset add fresh ammunition and the starting
// battle state. The cache lookup must come first because the later steps read the type and weapons
// it finds; when it fails, none of those steps runs.
bool ApplyUnitType(int unit, bool refill, bool full_reset) {
  if (!IsUnitNumber(unit)) return false;
  UnitRec& u = gUnit[unit];
  bool keep_mode = gScenario.ScenarioBattle == 1;
  bool edited_keep = u.Changed != 0 && keep_mode;

  // 1-2. Re-cache the type (and weapons); weapons removed by hand stay removed.
  std::int16_t remembered[4];
  // Copied before CacheUnitType, because the four indexes are filled again there and would no
  // longer show which slots were empty. With {4, -1, 7, -1} remembered, slots 1 and 3 go back to
  // -1 and their ammunition is zeroed, but only for a unit marked Changed in a scenario battle.
  std::memcpy(remembered, u.WeaponCacheIndex, sizeof remembered);
  if (CacheUnitType(unit, 0, 0) < 0) return false;
  const UnitTypeCacheRec& type = *TypeOf(u);
  if (edited_keep) {
    for (int s = 0; s < 4; ++s) {
      if (remembered[s] == -1) {
        u.WeaponCacheIndex[s] = -1;
        std::memset(u.Ammo[s], 0, sizeof u.Ammo[s]);
      }
    }
  }

  // 3-4. Class and movement class.
  int cls = type.ClassId;
  u.UnitClass = type.ClassId;
  int stance0 = gScenario.SideMission[0];
  int stance1 = gScenario.SideMission[1];
  // The bonus looks at both sides, not just the unit's own: a mission of 3 on either side gives 6,
  // otherwise a 2 on either side gives 3.
  int q = (stance0 == 3 || stance1 == 3) ? 6 : (stance0 == 2 || stance1 == 2) ? 3 : 0;
  int c = type.MoveClassId;
  // A MoveClassId of 0 leaves the choice to the class table, 8 is stored unchanged, and other
  // values shift down by one, so 1 becomes 0 and 5 becomes 4. IsVehicle is derived from this
  // result in step 10.
  u.MoveClass = c == 0 ? gClassMoveKind[static_cast<std::size_t>(cls)] : c == 8 ? 8 : ToByte(c - 1);
  int kind = gClassKind[static_cast<std::size_t>(cls)];

  // 5. Refill the ammunition and smoke rounds.
  if (refill) {
    for (int s = 0; s < 4; ++s) {
      u.WeaponActive[s] = 1;
      u.Ammo[s][0] = type.Rounds[s][0];
      u.Ammo[s][1] = type.Rounds[s][1];
      u.Ammo[s][2] = 0;
      u.Ammo[s][3] = 0;
    }
    // These two counts belong to slot 0 alone and must follow the loop, which zeroes both counters
    // in every slot.
    if (type.SabotRounds != 0) u.Ammo[0][2] = type.SabotRounds;
    if (type.HeatRounds != 0) u.Ammo[0][3] = type.HeatRounds;
    if (IsOneOf(cls, kOffMapArtillery)) {
      for (int s = 1; s < 4; ++s) u.Ammo[s][0] = u.Ammo[0][0];
    }
    u.SmokeRounds = ToByte(RollSmokeRounds(u, cls, q));
  }

  // 6. Smoke rounds by class, refill or not.
  if (IsOneOf(cls, kNoSmokeClasses)) {
    u.SmokeRounds = 0;
  } else if (IsOneOf(cls, kRandomSmokeClasses)) {
    u.SmokeRounds = ToByte(RandomFromOne(2));
  } else if (cls == 54) {
    u.SmokeRounds = 1;
  }
  const WeaponCacheRec* slot0 = WeaponOf(u, 0);
  if (u.InPlay != 0 && slot0 != nullptr && IsOneOf(slot0->WeaponClass, kNoSmokeWeaponClasses)) {
    u.SmokeRounds = 0;
  }

  // 7. Full reset of the battle state.
  if (full_reset) {
    u.CarriedBoat = cls == 48 ? 1 : 0;
    u.LossCount = 0;
    u.SmokeDischargersOff = 0;
    u.FireRange = slot0 != nullptr ? slot0->Range : 0;
    int draw = RandomBelow(90);
    // An HQ always gets a radio; another unit needs a draw below RadioPercent. A draw of 40 fails
    // against 40 and passes against 41.
    u.Radio = (draw >= type.RadioPercent && !IsFormationHq(u)) ? 0 : 1;
    u.UnitSound = type.UnitSound;
    u.SightRange = type.Vision;
    u.RateOfFire = type.RateOfFire;
    u.Stabiliser = type.Stabiliser;
    u.RangeFinder = type.RangeFinder;
    u.EwRating = type.Ew;
    u.FireControl = type.FireControl;
    u.Suppression = 0;
    u.Reserved188 = 0;
    u.Target = -1;
    u.CarryCapacity = type.LiftCap;
    u.Weight = type.LoadCost;
    u.PastRallyPoint = 0;
    for (int s = 0; s < 4; ++s) {
      u.ShotsFired[s] = 0;
      u.WeaponSound[s] = type.WeaponSound[s];
    }
    u.ShotsUsed = 0;
    u.HasFired = 0;
    u.RangingShots = 0;
    u.Damage = 0;
    std::memcpy(u.Name, type.Name, 15);
    u.Name[15] = 0;
    ApplyTypeArmour(unit);
    u.Speed = type.Speed;
    u.Men = type.Crew;
    u.SwimSpeed = type.SwimSpeed;
    u.SmokeDischargers = type.SmokeDischargers;
  }

  // 8. Cost and size.
  if (keep_mode || !full_reset) {
    if (u.Cost == 0) u.Cost = static_cast<std::uint16_t>(type.Cost);
  } else {
    u.Cost = static_cast<std::uint16_t>(type.Cost);
  }
  if (!edited_keep || u.UnitSize == 0) u.UnitSize = type.Size;

  // 9. Icons.
  if (edited_keep) {
    // Each seasonal icon has two fallbacks: the type's icon for that season, then the unit's
    // general icon. Icon is therefore filled first. PictureId and Survivability keep their values
    // on this path.
    if (u.Icon == 0) u.Icon = type.Icon;
    if (u.DesertIcon == 0) u.DesertIcon = type.DesertIcon;
    if (u.WinterIcon == 0) u.WinterIcon = type.WinterIcon;
    if (u.DesertIcon == 0) u.DesertIcon = u.Icon;
    if (u.WinterIcon == 0) u.WinterIcon = u.Icon;
  } else {
    u.Icon = type.Icon;
    u.DesertIcon = type.DesertIcon;
    u.WinterIcon = type.WinterIcon;
    u.PictureId = type.Picture;
    u.Survivability = type.Survivability;
  }

  // 10. Class flags.
  u.IsAircraft = IsOneOf(cls, kAircraftClasses) ? 1 : 0;
  u.ProtectedCarrier = IsApcClass(cls, type) ? 1 : 0;
  u.OffMapUnit = IsOneOf(cls, kOffMapClasses) ? 1 : 0;
  u.OffMap = u.OffMapUnit;
  u.IndirectFire = IsOneOf(cls, kIndirectClasses) ? 1 : 0;
  u.IsVehicle = u.MoveClass != 0 ? 1 : 0;

  // 11. Hard target; soft units of a river crossing may carry boats.
  if (IsOneOf(cls, kSoftClasses) || kind == kKindFoot || kind == kKindFootSupport) {
    u.HardTarget = 0;
    int side = std::min<int>(u.Side, 1);
    // This step can grant a boat but never takes one away, so without full_reset an earlier
    // CarriedBoat stays. It reads IsAircraft, which step 10 must have set already.
    if (gScenario.SideMission[side] < 2 && !IsOneOf(cls, kNoBoatClasses) && gWideRiver == 1 &&
        u.IsAircraft == 0) {
      u.CarriedBoat = 1;
    }
  } else {
    u.HardTarget = 1;
  }

  // 12. Demolition charges do not move or see.
  if (cls == 134) {
    u.Speed = 0;
    u.SwimSpeed = 0;
    u.SightRange = 0;
  }
  return true;
}

int RebuildUnitCaches(bool full_reset) {
  CountUnits(-1);
  std::memset(static_cast<void*>(gUnitTypeCache), 0, sizeof gUnitTypeCache);
  std::memset(static_cast<void*>(gWeaponCache), 0, sizeof gWeaponCache);
  int without_type = 0;
  int count = std::clamp<int>(gUnitCount, 0, kMaxUnits);
  for (int unit = 0; unit < count; ++unit) {
    if (gUnit[unit].InPlay == 0) continue;
    // The old index refers to the cache just cleared. The weapon indexes are left alone, since
    // ApplyUnitType reads their -1 entries to keep removed weapons removed.
    gUnit[unit].TypeCacheIndex = -1;
    if (!ApplyUnitType(unit, false, full_reset)) ++without_type;
  }
  RefreshUnitFlagMarkers();
  return without_type;
}

void RemoveUnit(int unit) {
  if (!IsUnitNumber(unit) || gUnit[unit].InPlay == 0) return;
  UnitRec& u = gUnit[unit];
  // Cleared before anything else: the two scans below must not count this unit as a holder of its
  // own cache entries. It also makes a second call for the same unit return at once.
  u.InPlay = 0;
  u.DugIn = 0;
  for (int object : {unit, loc_slot::kCompanion + unit}) {
    LocRec& loc = gLoc[object];
    int old_x = loc.X;
    int old_y = loc.Y;
    loc.X = -1;
    loc.Y = -1;
    loc.StackPlace = 0;
    loc.StackCount = 0;
    // Restacks the hex the unit has left, once its own location is cleared. The old coordinates
    // are saved above because the record already holds -1 here.
    if (object == unit) RestackHex(old_x, old_y);
  }
  // Every record is scanned, not only those below gUnitCount: an entry must never be released
  // while any unit in play still holds it.
  auto weapon_held = [](int index) {
    for (int other = 0; other < kMaxUnits; ++other) {
      if (gUnit[other].InPlay == 0) continue;
      for (int s = 0; s < 4; ++s) {
        if (gUnit[other].WeaponCacheIndex[s] == index) return true;
      }
    }
    return false;
  };
  auto type_held = [](int index) {
    for (int other = 0; other < kMaxUnits; ++other) {
      if (gUnit[other].InPlay != 0 && gUnit[other].TypeCacheIndex == index) return true;
    }
    return false;
  };
  for (int s = 0; s < 4; ++s) {
    int index = u.WeaponCacheIndex[s];
    if (index >= 0 && !weapon_held(index)) ReleaseWeaponCacheEntry(index);
  }
  if (u.TypeCacheIndex >= 0 && !type_held(u.TypeCacheIndex)) {
    ReleaseTypeCacheEntry(u.TypeCacheIndex);
  }
  ReplaceFallenLeader(unit, false);
}
