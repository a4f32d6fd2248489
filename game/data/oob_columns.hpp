// Reads of the columns of the OOB image in gOobImage (the nation last loaded by LoadOobFile) that
// the purchase rules use. Unit types and formations are entries 0..999, weapons 0..249; any other
// number reads as an empty entry (0), so a damaged member list never reads outside the image.
#pragma once

#include <cstdint>

namespace oob_column {

int TypeClass(int type);
int TypeNation(int type);
int TypeCost(int type);  // unsigned 16-bit
int TypeFirstYear(int type);
int TypeLastYear(int type);
int TypeFirstMonth(int type);
int TypeLastMonth(int type);
int TypeRadio(int type);  // tens: radio chance; last digit: rarity code
int TypeLiftCap(int type);
int TypeSwimSpeed(int type);
int TypeWeapon1(int type);
// The type's weapon of slot 0..3 (0 none).
int TypeWeapon(int type, int slot);
int TypeCrew(int type);
int WeaponClass(int weapon);
int WeaponWarhead(int weapon);
// The weapon's name, at most 15 characters, into `out` (16 bytes, NUL-terminated).
void WeaponName(int weapon, char* out);
// The type's name, at most 15 characters, into `out` (16 bytes, NUL-terminated).
void TypeName(int type, char* out);
int TypePicture(int type);  // unsigned 16-bit

int FormMember(int formation, int slot);  // signed 16-bit, slot 0..9
int FormType(int formation);
int FormFromMonth(int formation);
int FormFromYear(int formation);
int FormToMonth(int formation);
int FormToYear(int formation);
int FormExpMod(int formation);  // signed
int FormMorMod(int formation);  // signed
// The formation's name, at most 15 characters, into `out` (16 bytes, NUL-terminated).
void FormName(int formation, char* out);

}  // namespace oob_column
