// The unit caches: units in play refer to their unit type and weapons through two caches filled
// from the per-nation OOB files. The current nation's file is held whole in gOobImage, so that
// purchase screens and data sheets can read its columns in place (oob/oob_layout.hpp); the caches
// copy the columns battle code needs per (nation, entry) pair. The caches are not saved: a unit
// keeps cache indices, so they are rebuilt after every load.
#pragma once

#include <cstddef>
#include <cstdint>

#include "oob/oob_layout.hpp"

inline constexpr int kUnitTypeCacheSize = 300;
inline constexpr int kWeaponCacheSize = 500;

#pragma pack(push, 1)

// One cached unit type; key = nation x 1000 + OOB unit-type number.
struct UnitTypeCacheRec {
  std::int32_t Key;
  char Name[16];  // at most 15 characters used
  std::uint8_t ClassId;
  std::int16_t Icon;
  std::uint8_t Size;
  std::uint8_t Crew;
  std::uint8_t Weapon[4];     // OOB weapon numbers, 0 = none
  std::uint8_t Rounds[4][2];  // per slot: HE, AP
  std::uint8_t Speed;
  std::uint8_t Armour[14];  // steel HF, HS, HR, TF, TS, TR, Top, then HEAT in the same order
  std::uint8_t Era[7];
  std::uint8_t Slope[6];
  std::uint8_t RadioPercent;
  std::uint8_t FirstYear;
  std::uint8_t LastYear;
  std::int16_t Cost;
  std::uint8_t Nation;
  std::int16_t Picture;
  std::uint8_t Vision;
  std::uint8_t FireControl;
  std::uint8_t SabotRounds;
  std::uint8_t HeatRounds;
  std::uint8_t RateOfFire;
  std::uint8_t Stabiliser;
  std::uint8_t RangeFinder;
  std::uint8_t Ew;
  std::uint8_t LiftCap;
  std::uint8_t Survivability;
  std::uint8_t LoadCost;
  std::uint8_t SwimSpeed;
  std::uint8_t MoveClassId;
  std::uint8_t SmokeDischargers;  // 0 for foot, foot-support and off-map classes
  std::uint8_t InUse;
  std::uint8_t FirstMonth;
  std::uint8_t LastMonth;
  std::uint8_t UnitSound;
  std::uint8_t WeaponSound[4];
  std::uint8_t UnnamedA;  // the column after "Class ID"
  std::uint8_t UnnamedB;  // the column after "Wpn4 Sound"
  std::int16_t WinterIcon;
  std::int16_t DesertIcon;
};

// One cached weapon; key = nation x 1000 + OOB weapon number.
struct WeaponCacheRec {
  std::int32_t Key;
  char Name[16];  // at most 15 characters used
  std::uint8_t WeaponClass;
  std::uint8_t Unnamed;  // the column after "Weapon Class"
  std::uint8_t WeaponSize;
  std::uint8_t WarheadSize;
  std::uint8_t HePen;
  std::uint8_t ApPen;
  std::uint8_t SabotPen;
  std::uint8_t HeatPen;
  std::uint8_t HeKill;
  std::uint8_t ApKill;
  std::uint8_t ApKill2;
  std::uint8_t WarheadSize2;
  std::uint8_t Accuracy;
  std::uint8_t Range;
  std::uint8_t SabotRange;
  std::uint8_t InUse;
};

#pragma pack(pop)

static_assert(sizeof(UnitTypeCacheRec) == 101);
static_assert(offsetof(UnitTypeCacheRec, ClassId) == 20);
static_assert(offsetof(UnitTypeCacheRec, Icon) == 21);
static_assert(offsetof(UnitTypeCacheRec, Weapon) == 25);
static_assert(offsetof(UnitTypeCacheRec, Rounds) == 29);
static_assert(offsetof(UnitTypeCacheRec, Speed) == 37);
static_assert(offsetof(UnitTypeCacheRec, Armour) == 38);
static_assert(offsetof(UnitTypeCacheRec, Era) == 52);
static_assert(offsetof(UnitTypeCacheRec, Slope) == 59);
static_assert(offsetof(UnitTypeCacheRec, RadioPercent) == 65);
static_assert(offsetof(UnitTypeCacheRec, Cost) == 68);
static_assert(offsetof(UnitTypeCacheRec, Nation) == 70);
static_assert(offsetof(UnitTypeCacheRec, Picture) == 71);
static_assert(offsetof(UnitTypeCacheRec, Vision) == 73);
static_assert(offsetof(UnitTypeCacheRec, SmokeDischargers) == 86);
static_assert(offsetof(UnitTypeCacheRec, InUse) == 87);
static_assert(offsetof(UnitTypeCacheRec, UnitSound) == 90);
static_assert(offsetof(UnitTypeCacheRec, WeaponSound) == 91);
static_assert(offsetof(UnitTypeCacheRec, UnnamedA) == 95);
static_assert(offsetof(UnitTypeCacheRec, UnnamedB) == 96);
static_assert(offsetof(UnitTypeCacheRec, WinterIcon) == 97);
static_assert(offsetof(UnitTypeCacheRec, DesertIcon) == 99);
static_assert(sizeof(WeaponCacheRec) == 36);
static_assert(offsetof(WeaponCacheRec, WeaponClass) == 20);
static_assert(offsetof(WeaponCacheRec, HePen) == 24);
static_assert(offsetof(WeaponCacheRec, HeKill) == 28);
static_assert(offsetof(WeaponCacheRec, Accuracy) == 32);
static_assert(offsetof(WeaponCacheRec, InUse) == 35);

// The bytes of one OOB file exactly as stored; only a complete file is ever held.
extern std::uint8_t gOobImage[oob_layout::kBufferSize];
// The nation whose file gOobImage holds, -1 at start.
extern std::int16_t gOobNation;
extern UnitTypeCacheRec gUnitTypeCache[kUnitTypeCacheSize];
extern WeaponCacheRec gWeaponCache[kWeaponCacheSize];

// gOobImage when it holds the nation's file ("game data/oobs/obat%.3d.obf"), read now if needed;
// null when the file is missing, shorter than a complete OOB, larger than the buffer or the
// nation is outside 0..999. A failed load changes neither the image nor gOobNation.
std::uint8_t* LoadOobFile(int nation);
// The same check and copy for an image already in memory (the file read above ends here).
bool InstallOobImage(int nation, const std::uint8_t* bytes, std::size_t size);

// Caches the nation's unit type; -1 when the nation's file cannot be loaded, the type is outside
// 0..999 or the cache is full. With unit >= 0 the nation and type come from the unit, its weapons
// are assigned again and the result goes into its TypeCacheIndex (also when -1).
int CacheUnitType(int unit, int nation, int type);
// Caches the nation's weapon (1..249); -1 when the file cannot be loaded, the number is out of
// range or the cache is full. An entry already cached is returned unchanged.
int CacheWeapon(int nation, int weapon);
void ReleaseTypeCacheEntry(int index);
void ReleaseWeaponCacheEntry(int index);

// Fills the four weapon-cache indices of a unit in play (a slot with its own weapon nation keeps
// that foreign weapon); leaves gOobImage holding the unit's own nation when that file loads.
void AssignUnitWeapons(int unit);
// Armour and reactive armour of the nine facings from the unit's type entry.
void ApplyTypeArmour(int unit);
// Copies the unit's type into its record. False (and the record keeps its fields) when the type
// cannot be cached; the unit's TypeCacheIndex is then -1.
bool ApplyUnitType(int unit, bool refill, bool full_reset);
// Empties both caches and re-applies every unit's type. Returns the number of units in play left
// without a type (their OOB file could not be loaded or a cache was full); the caller reports
// them.
int RebuildUnitCaches(bool full_reset);
// Takes a unit out of play, releasing the cache entries no other unit in play holds.
void RemoveUnit(int unit);

// Empties both caches and forgets the image (gOobNation -1). Tests call it between cases.
void ResetUnitCaches();
