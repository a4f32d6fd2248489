// The OOB file's column bases, each against the number of the file format written out here by
// hand, so that a slip in oob_layout.hpp cannot pass unnoticed by every reader that shares it.
#include "oob/oob_layout.hpp"

namespace oob_layout {

// A wrong base stops the build here, so no test has to run to find it.
static_assert(kFileSize == 191080);
static_assert(kTitle == 0 && kTitleSize == 80);
static_assert(kNameSize == 15);

// Title and weapons (250 entries a column).
static_assert(kWeaponName == 80);
// The names take 250 * 15 = 3750 bytes, and 80 + 3750 = 3830.
static_assert(kWeaponClass == 3830);
static_assert(kWeaponUnnamed == 4080);
static_assert(kWeaponSize == 4330);
static_assert(kWarheadSize == 4580);
static_assert(kWeaponPen == 4830);
// The column before this one takes 500 bytes, two for each weapon.
static_assert(kWeaponKill == 5330);
static_assert(kWeaponAccuracy == 5830);
static_assert(kWeaponRange == 6080);
static_assert(kSabotRange == 6330);
static_assert(kSabotPen == 6580);
static_assert(kHeatPen == 6830);
// The twelfth spare column starts at 9830, and its 250 bytes end at 10080, where the unit names
// begin.
static_assert(kWeaponSpare == 7080 && kWeaponSpare + 11 * kWeaponEntries == 9830);

// Unit types (1000 entries a column).
static_assert(kUnitName == 10080);
// 10080 + 1000 * 15 = 25080.
static_assert(kUnitClass == 25080);
static_assert(kUnitUnnamedA == 26080);
static_assert(kUnitSize == 27080);
static_assert(kUnitCrew == 28080);
static_assert(kUnitWeapons == 29080);
// The weapons take four bytes a unit: 29080 + 4 * 1000 = 33080.
static_assert(kUnitRounds == 33080);
// The rounds take eight bytes a unit.
static_assert(kUnitSpeed == 41080);
static_assert(kUnitArmour == 42080);
// Fourteen bytes a unit lie between the armour base and this one.
static_assert(kUnitEra == 56080);
static_assert(kUnitSlopes == 63080);
static_assert(kUnitRadio == 69080);
static_assert(kUnitFirstYear == 70080);
static_assert(kUnitLastYear == 71080);
static_assert(kUnitCost == 72080);
// The cost takes two bytes a unit.
static_assert(kUnitNation == 74080);
static_assert(kUnitPicture == 75080);
static_assert(kUnitVision == 77080);
static_assert(kUnitFireControl == 78080);
static_assert(kUnitSabotRounds == 79080);
static_assert(kUnitHeatRounds == 80080);
static_assert(kUnitRateOfFire == 81080);
static_assert(kUnitStabiliser == 82080);
static_assert(kUnitRangeFinder == 83080);
static_assert(kUnitEw == 84080);
static_assert(kUnitLiftCap == 85080);
static_assert(kUnitSurvivability == 86080);
static_assert(kUnitLoadCost == 87080);
static_assert(kUnitIcon == 88080);
static_assert(kUnitSwimSpeed == 90080);
static_assert(kUnitMoveClass == 91080);
static_assert(kUnitSmokeDischargers == 92080);
static_assert(kUnitFirstMonth == 93080);
static_assert(kUnitLastMonth == 94080);
static_assert(kUnitSound == 95080);
static_assert(kUnitWeaponSounds == 96080);
static_assert(kUnitUnnamedB == 100080);
static_assert(kUnitWinterIcon == 101080);
static_assert(kUnitDesertIcon == 103080);
// The 26th spare column ends at 131080, where the formation names begin.
static_assert(kUnitSpare == 105080 && kUnitSpare + 25 * kUnitEntries == 130080);

// Formation templates (1000 entries a column).
static_assert(kFormName == 131080);
static_assert(kFormCountry == 146080);
static_assert(kFormFromYear == 147080);
static_assert(kFormToYear == 148080);
static_assert(kFormBuyPage == 149080);
static_assert(kFormType == 150080);
static_assert(kFormMembers == 151080);
// Ten members of two bytes each: 151080 + 20 * 1000 = 171080.
static_assert(kFormFromMonth == 171080);
static_assert(kFormToMonth == 172080);
static_assert(kFormExpMod == 173080);
static_assert(kFormMorMod == 174080);
// The sixteenth spare column ends at 191080, the file size.
static_assert(kFormSpare == 175080 && kFormSpare + 15 * kFormationEntries == 190080);

}  // namespace oob_layout
