/*
 * Loads one nation's OOB file at a time into a shared image and copies single unit types and
 * weapons from it into two fixed-size caches. Caching a type for a unit also assigns that unit's
 * weapons, which may bring in other nations' files. Any call that loads a file can therefore
 * replace the image, so column values must be read before such a call or the nation loaded again.
 * Entries are found by key and stay until they are released or the caches are reset.
 */
#include "game/data/oob_cache.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/data/class_tables.hpp"
#include "game/data/flag_markers.hpp"
#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/oob_cache_detail.hpp"
#include "game/data/random.hpp"
#include "game/data/unit_helpers.hpp"
#include "platform/files/files.hpp"

namespace L = oob_layout;

std::uint8_t gOobImage[L::kBufferSize];
// LoadOobFile refuses negative nations before comparing, so -1 can never pass for a loaded file.
std::int16_t gOobNation = -1;
UnitTypeCacheRec gUnitTypeCache[kUnitTypeCacheSize];
WeaponCacheRec gWeaponCache[kWeaponCacheSize];

namespace {

using namespace oob_cache_detail;

// Column readers. The image always holds a complete file (InstallOobImage refuses anything
// shorter), and callers pass entry numbers already checked against their table; the bound below
// keeps even a wrong caller inside the file.
std::uint8_t Byte(std::size_t base, int slot, std::size_t width = 1, std::size_t at = 0) {
  std::size_t offset = L::Entry(base, slot, width) + at;
  return offset < L::kFileSize ? gOobImage[offset] : 0;
}

// Joins two bytes, low byte first, so neither alignment nor the machine's byte order matters. The
// result is signed: FF FF reads as -1.
std::int16_t Word(std::size_t base, int slot) {
  std::size_t offset = L::Entry(base, slot, 2);
  if (offset + 1 >= L::kFileSize) return 0;
  return static_cast<std::int16_t>(gOobImage[offset] | (gOobImage[offset + 1] << 8));
}

void CopyName(char (&name)[16], std::size_t base, int slot) {
  for (int i = 0; i < 16; ++i) {
    name[i] = static_cast<char>(Byte(base, slot, L::kNameSize, static_cast<std::size_t>(i)));
  }
}

bool IsTypeNumber(int type) {
  return type >= 0 && type <= L::kMaxUnit;
}

// Weapon 0 means an empty slot and is refused here, whereas type number 0 is accepted above.
bool IsWeaponNumber(int weapon) {
  return weapon >= 1 && weapon <= L::kMaxWeapon;
}

// Returns either the entry holding the key or the first free one; the caller tells them apart by
// InUse. The whole cache is searched for the key first, because released entries leave holes and
// stopping at the first hole could store the same key twice.
template <typename Rec, std::size_t N>
int FindCacheSlot(Rec (&cache)[N], std::int32_t key) {
  for (std::size_t i = 0; i < N; ++i) {
    if (cache[i].InUse != 0 && cache[i].Key == key) return static_cast<int>(i);
  }
  for (std::size_t i = 0; i < N; ++i) {
    if (cache[i].InUse == 0) return static_cast<int>(i);
  }
  return -1;
}

// Reads the columns from gOobImage without checking whose file it is, so the right nation must be
// loaded beforehand.
void FillTypeEntry(UnitTypeCacheRec& entry, std::int32_t key, int t) {
  std::memset(static_cast<void*>(&entry), 0, sizeof entry);
  entry.InUse = 1;
  entry.Key = key;
  CopyName(entry.Name, L::kUnitName, t);
  entry.ClassId = Byte(L::kUnitClass, t);
  entry.Icon = Word(L::kUnitIcon, t);
  entry.WinterIcon = Word(L::kUnitWinterIcon, t);
  entry.DesertIcon = Word(L::kUnitDesertIcon, t);
  entry.Size = Byte(L::kUnitSize, t);
  entry.Crew = Byte(L::kUnitCrew, t);
  entry.FirstMonth = Byte(L::kUnitFirstMonth, t);
  entry.LastMonth = Byte(L::kUnitLastMonth, t);
  entry.UnitSound = Byte(L::kUnitSound, t);
  for (std::size_t s = 0; s < 4; ++s) {
    entry.Weapon[s] = Byte(L::kUnitWeapons, t, 4, s);
    entry.WeaponSound[s] = Byte(L::kUnitWeaponSounds, t, 4, s);
    // Each type has eight bytes here, two per weapon slot: slot 2 takes bytes 4 and 5.
    entry.Rounds[s][0] = Byte(L::kUnitRounds, t, 8, 2 * s);
    entry.Rounds[s][1] = Byte(L::kUnitRounds, t, 8, 2 * s + 1);
  }
  entry.MoveClassId = Byte(L::kUnitMoveClass, t);
  entry.Speed = Byte(L::kUnitSpeed, t);
  for (std::size_t i = 0; i < 14; ++i) entry.Armour[i] = Byte(L::kUnitArmour, t, 14, i);
  for (std::size_t i = 0; i < 7; ++i) entry.Era[i] = Byte(L::kUnitEra, t, 7, i);
  for (std::size_t i = 0; i < 6; ++i) entry.Slope[i] = Byte(L::kUnitSlopes, t, 6, i);
  entry.RadioPercent = Byte(L::kUnitRadio, t);
  entry.FirstYear = Byte(L::kUnitFirstYear, t);
  entry.LastYear = Byte(L::kUnitLastYear, t);
  entry.Cost = Word(L::kUnitCost, t);
  entry.Nation = Byte(L::kUnitNation, t);
  entry.Picture = Word(L::kUnitPicture, t);
  entry.Vision = Byte(L::kUnitVision, t);
  entry.FireControl = Byte(L::kUnitFireControl, t);
  entry.SabotRounds = Byte(L::kUnitSabotRounds, t);
  entry.HeatRounds = Byte(L::kUnitHeatRounds, t);
  entry.RateOfFire = Byte(L::kUnitRateOfFire, t);
  entry.Stabiliser = Byte(L::kUnitStabiliser, t);
  entry.RangeFinder = Byte(L::kUnitRangeFinder, t);
  entry.Ew = Byte(L::kUnitEw, t);
  entry.LiftCap = Byte(L::kUnitLiftCap, t);
  entry.Survivability = Byte(L::kUnitSurvivability, t);
  entry.LoadCost = Byte(L::kUnitLoadCost, t);
  entry.SwimSpeed = Byte(L::kUnitSwimSpeed, t);
  entry.SmokeDischargers = Byte(L::kUnitSmokeDischargers, t);
  // This depends on ClassId and SmokeDischargers having been filled above.
  std::uint8_t kind = gClassKind[entry.ClassId];
  if (kind == kKindFoot || kind == kKindFootSupport || kind == kKindOffMap) {
    entry.SmokeDischargers = 0;
  }
  entry.UnnamedA = Byte(L::kUnitUnnamedA, t);
  entry.UnnamedB = Byte(L::kUnitUnnamedB, t);
}

}  // namespace

bool InstallOobImage(int nation, const std::uint8_t* bytes, std::size_t size) {
  if (nation < 0 || nation > 999 || bytes == nullptr) return false;
  if (size < L::kFileSize || size > L::kBufferSize) return false;
  std::memcpy(gOobImage, bytes, size);
  // Clears what a longer file installed earlier may have left behind the new one.
  std::memset(gOobImage + size, 0, L::kBufferSize - size);
  gOobNation = static_cast<std::int16_t>(nation);
  return true;
}

// A nation already in the image is returned without touching the disk, so a changed file is not
// noticed until another nation is loaded or the caches are reset. Nation 7 reads obat007.obf.
std::uint8_t* LoadOobFile(int nation) {
  if (nation < 0 || nation > 999) return nullptr;
  if (nation == gOobNation) return gOobImage;
  char path[64];
  std::snprintf(path, sizeof path, "game data/oobs/obat%.3d.obf", nation);
  // The file is read into a separate buffer, so a failure here leaves the current image intact.
  files::ReadResult read = files::ReadWholeFile(files::Resolve(path), L::kBufferSize);
  if (!read.ok()) return nullptr;
  if (!InstallOobImage(nation, read.bytes.data(), read.bytes.size())) return nullptr;
  return gOobImage;
}

// With a negative unit only the cache is filled, from the nation and type passed in. Unlike
// CacheWeapon, an entry already cached is filled again from the image.
int CacheUnitType(int unit, int nation, int type) {
  if (unit >= kMaxUnits) return -1;
  if (unit >= 0) {
    nation = gUnit[unit].Nation;
    type = gUnit[unit].OobType;
  }
  int slot = -1;
  if (nation >= 0 && IsTypeNumber(type) && LoadOobFile(nation) != nullptr) {
    // Type numbers stay below 1000, so keys of different nations cannot collide: nation 12, type
    // 34 gives 12034.
    std::int32_t key = nation * 1000 + type;
    slot = FindCacheSlot(gUnitTypeCache, key);
    if (slot >= 0) {
      // The whole entry is taken before the weapons are assigned: a foreign weapon replaces the
      // image with another nation's file for a while.
      FillTypeEntry(gUnitTypeCache[slot], key, type);
      if (unit >= 0) AssignUnitWeapons(unit);
    }
  }
  // Failure is stored as well, so the unit does not keep an index to its former type.
  if (unit >= 0) gUnit[unit].TypeCacheIndex = static_cast<std::int16_t>(slot);
  return slot;
}

// The file is loaded before the cache is searched, so even a weapon already cached needs its
// nation's file and may switch the image.
int CacheWeapon(int nation, int weapon) {
  if (nation < 0 || !IsWeaponNumber(weapon) || LoadOobFile(nation) == nullptr) return -1;
  std::int32_t key = nation * 1000 + weapon;
  int slot = FindCacheSlot(gWeaponCache, key);
  // A slot in use is a hit and returns as it is; only a free slot goes on to be filled.
  if (slot < 0 || gWeaponCache[slot].InUse != 0) return slot;
  WeaponCacheRec& entry = gWeaponCache[slot];
  std::memset(static_cast<void*>(&entry), 0, sizeof entry);
  entry.Key = key;
  CopyName(entry.Name, L::kWeaponName, weapon);
  entry.WeaponClass = Byte(L::kWeaponClass, weapon);
  entry.Unnamed = Byte(L::kWeaponUnnamed, weapon);
  entry.WeaponSize = Byte(L::kWeaponSize, weapon);
  entry.WarheadSize = Byte(L::kWarheadSize, weapon);
  entry.HePen = Byte(L::kWeaponPen, weapon, 2, 0);
  entry.ApPen = Byte(L::kWeaponPen, weapon, 2, 1);
  entry.HeKill = Byte(L::kWeaponKill, weapon, 2, 0);
  entry.ApKill = Byte(L::kWeaponKill, weapon, 2, 1);
  entry.SabotPen = Byte(L::kSabotPen, weapon);
  entry.HeatPen = Byte(L::kHeatPen, weapon);
  // These two fields have no column of their own here and start as copies.
  entry.ApKill2 = entry.ApKill;
  entry.WarheadSize2 = entry.WarheadSize;
  entry.Accuracy = Byte(L::kWeaponAccuracy, weapon);
  entry.Range = Byte(L::kWeaponRange, weapon);
  entry.SabotRange = Byte(L::kSabotRange, weapon);
  entry.InUse = 1;
  return slot;
}

// Only the flag is cleared. Units that still hold this index are not updated, so the caller must
// know that none needs it.
void ReleaseTypeCacheEntry(int index) {
  if (index >= 0 && index < kUnitTypeCacheSize) gUnitTypeCache[index].InUse = 0;
}

void ReleaseWeaponCacheEntry(int index) {
  if (index >= 0 && index < kWeaponCacheSize) gWeaponCache[index].InUse = 0;
}

void AssignUnitWeapons(int unit) {
  if (!IsUnitNumber(unit) || gUnit[unit].InPlay == 0) return;
  UnitRec& u = gUnit[unit];
  int n = u.Nation;
  int t = u.OobType;
  // The type's own weapon numbers, read while the image holds the unit's nation.
  std::uint8_t own[4] = {};
  // A failed load does not end the call: slots with a recorded weapon nation can still be cached
  // from that nation's file.
  bool have_own = IsTypeNumber(t) && LoadOobFile(n) != nullptr;
  if (have_own) {
    for (std::size_t s = 0; s < 4; ++s) own[s] = Byte(L::kUnitWeapons, t, 4, s);
  }
  for (int s = 0; s < 4; ++s) {
    if (u.WeaponNation[s] != 0) {
      u.WeaponCacheIndex[s] =
          static_cast<std::int16_t>(CacheWeapon(u.WeaponNation[s], u.WeaponNumber[s]));
      // Brings the unit's own nation back after a foreign weapon may have replaced the image.
      LoadOobFile(n);
    } else if (have_own && IsWeaponNumber(own[s])) {
      u.WeaponCacheIndex[s] = static_cast<std::int16_t>(CacheWeapon(n, own[s]));
      // Recording the nation sends this slot through the first branch on later calls. Nation 0 is
      // the exception: it reads as nothing recorded, so the weapon is taken from the type again.
      u.WeaponNation[s] = static_cast<std::uint8_t>(n);
      u.WeaponNumber[s] = own[s];
    } else {
      u.WeaponCacheIndex[s] = -1;
    }
  }
}

// Needs the unit's type to be cached already and does nothing otherwise.
void ApplyTypeArmour(int unit) {
  if (!IsUnitNumber(unit)) return;
  UnitRec& u = gUnit[unit];
  const UnitTypeCacheRec* type = TypeOf(u);
  if (type == nullptr) return;
  // Facing -> OOB column: hull front, sides, rear, turret front, sides, rear, top.
  static constexpr int kColumn[9] = {0, 1, 1, 2, 3, 4, 4, 5, 6};
  for (int f = 0; f < 9; ++f) {
    int c = kColumn[f];
    std::uint8_t steel = type->Armour[c];
    // HEAT values follow the seven steel ones. Facing 5 uses column 4, so steel comes from
    // Armour[4] and HEAT from Armour[11]; a HEAT value of 0 falls back to steel.
    std::uint8_t heat = type->Armour[7 + c];
    u.Armour[f][0] = u.Armour[f][1] = u.Armour[f][2] = steel;
    u.Armour[f][3] = heat != 0 ? heat : steel;
    u.Era[f] = type->Era[c];
  }
}

void ResetUnitCaches() {
  std::memset(static_cast<void*>(gUnitTypeCache), 0, sizeof gUnitTypeCache);
  std::memset(static_cast<void*>(gWeaponCache), 0, sizeof gWeaponCache);
  std::memset(gOobImage, 0, sizeof gOobImage);
  // Must go with clearing the image, or LoadOobFile would return the zeroed bytes as that nation's
  // file. Indices stored in units are not reset here.
  gOobNation = -1;
}
