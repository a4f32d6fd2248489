// Byte layout of an order-of-battle (OOB) file.
//
// The file is one nation's image of column blocks: an 80-byte title, then for each field a
// column holding one entry for every slot of its table, entry 0 first (entry 0 is never used).
// Slot k's entry of a column lies at column base + k x entry width. 16-bit values are little
// endian. Every reader of the image (the unit editor, the game's caches, the calculators) uses
// these offsets.
#pragma once

#include <cstddef>
#include <cstdint>

namespace oob_layout {

inline constexpr std::size_t kFileSize = 191080;    // bytes of a complete file
inline constexpr std::size_t kBufferSize = 200000;  // the largest image the programs hold
inline constexpr std::size_t kTitleSize = 80;
inline constexpr std::size_t kNameSize = 15;
inline constexpr int kWeaponEntries = 250;      // weapons 1..249
inline constexpr int kUnitEntries = 1000;       // unit types 1..999
inline constexpr int kFormationEntries = 1000;  // formations 1..999
inline constexpr int kMaxWeapon = kWeaponEntries - 1;
inline constexpr int kMaxUnit = kUnitEntries - 1;
inline constexpr int kMaxFormation = kFormationEntries - 1;

// Title and weapons (250 entries a column).
inline constexpr std::size_t kTitle = 0;
inline constexpr std::size_t kWeaponName = 80;  // 15 bytes
inline constexpr std::size_t kWeaponClass = 3830;
inline constexpr std::size_t kWeaponUnnamed = 4080;  // read by the game, kept by the editor
inline constexpr std::size_t kWeaponSize = 4330;
inline constexpr std::size_t kWarheadSize = 4580;
inline constexpr std::size_t kWeaponPen = 4830;   // 2 bytes: HE pen, AP pen
inline constexpr std::size_t kWeaponKill = 5330;  // 2 bytes: HE kill, AP kill
inline constexpr std::size_t kWeaponAccuracy = 5830;
inline constexpr std::size_t kWeaponRange = 6080;
inline constexpr std::size_t kSabotRange = 6330;
inline constexpr std::size_t kSabotPen = 6580;
inline constexpr std::size_t kHeatPen = 6830;
inline constexpr std::size_t kWeaponSpare = 7080;  // 12 one-byte columns nobody reads

// Unit types (1000 entries a column).
inline constexpr std::size_t kUnitName = 10080;  // 15 bytes
inline constexpr std::size_t kUnitClass = 25080;
inline constexpr std::size_t kUnitUnnamedA = 26080;
inline constexpr std::size_t kUnitSize = 27080;
inline constexpr std::size_t kUnitCrew = 28080;
inline constexpr std::size_t kUnitWeapons = 29080;  // 4 bytes: weapon numbers of slots 1-4
inline constexpr std::size_t kUnitRounds = 33080;   // 8 bytes: per slot HE then AP
inline constexpr std::size_t kUnitSpeed = 41080;
inline constexpr std::size_t kUnitArmour = 42080;  // 14 bytes: steel HF..Top, HEAT HF..Top
inline constexpr std::size_t kUnitEra = 56080;     // 7 bytes
inline constexpr std::size_t kUnitSlopes = 63080;  // 6 signed bytes, game only
inline constexpr std::size_t kUnitRadio = 69080;
inline constexpr std::size_t kUnitFirstYear = 70080;
inline constexpr std::size_t kUnitLastYear = 71080;
inline constexpr std::size_t kUnitCost = 72080;  // 16-bit
inline constexpr std::size_t kUnitNation = 74080;
inline constexpr std::size_t kUnitPicture = 75080;  // 16-bit
inline constexpr std::size_t kUnitVision = 77080;
inline constexpr std::size_t kUnitFireControl = 78080;
inline constexpr std::size_t kUnitSabotRounds = 79080;
inline constexpr std::size_t kUnitHeatRounds = 80080;
inline constexpr std::size_t kUnitRateOfFire = 81080;
inline constexpr std::size_t kUnitStabiliser = 82080;
inline constexpr std::size_t kUnitRangeFinder = 83080;
inline constexpr std::size_t kUnitEw = 84080;
inline constexpr std::size_t kUnitLiftCap = 85080;
inline constexpr std::size_t kUnitSurvivability = 86080;
inline constexpr std::size_t kUnitLoadCost = 87080;
inline constexpr std::size_t kUnitIcon = 88080;  // 16-bit
inline constexpr std::size_t kUnitSwimSpeed = 90080;
inline constexpr std::size_t kUnitMoveClass = 91080;
inline constexpr std::size_t kUnitSmokeDischargers = 92080;
inline constexpr std::size_t kUnitFirstMonth = 93080;
inline constexpr std::size_t kUnitLastMonth = 94080;
inline constexpr std::size_t kUnitSound = 95080;
inline constexpr std::size_t kUnitWeaponSounds = 96080;  // 4 bytes
inline constexpr std::size_t kUnitUnnamedB = 100080;
inline constexpr std::size_t kUnitWinterIcon = 101080;  // 16-bit
inline constexpr std::size_t kUnitDesertIcon = 103080;  // 16-bit
inline constexpr std::size_t kUnitSpare = 105080;       // 26 one-byte columns nobody reads

// Formation templates (1000 entries a column).
inline constexpr std::size_t kFormName = 131080;  // 15 bytes
inline constexpr std::size_t kFormCountry = 146080;
inline constexpr std::size_t kFormFromYear = 147080;
inline constexpr std::size_t kFormToYear = 148080;
inline constexpr std::size_t kFormBuyPage = 149080;
inline constexpr std::size_t kFormType = 150080;
inline constexpr std::size_t kFormMembers = 151080;  // 10 x 16-bit
inline constexpr std::size_t kFormFromMonth = 171080;
inline constexpr std::size_t kFormToMonth = 172080;
inline constexpr std::size_t kFormExpMod = 173080;  // signed
inline constexpr std::size_t kFormMorMod = 174080;  // signed
inline constexpr std::size_t kFormSpare = 175080;   // 16 one-byte columns nobody reads

// Offset of slot `slot`'s entry in a column of entries `width` bytes wide.
constexpr std::size_t Entry(std::size_t base, int slot, std::size_t width = 1) {
  return base + static_cast<std::size_t>(slot) * width;
}

static_assert(kWeaponSpare + 12 * kWeaponEntries == kUnitName);
static_assert(kUnitSpare + 26 * kUnitEntries == kFormName);
static_assert(kFormSpare + 16 * kFormationEntries == kFileSize);
static_assert(kUnitName + kNameSize * kUnitEntries == kUnitClass);
static_assert(kFormMembers + 20 * kFormationEntries == kFormFromMonth);

}  // namespace oob_layout
