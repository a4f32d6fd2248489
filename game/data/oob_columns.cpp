/*
 * Turns entry numbers into values read from the columns of gOobImage. Each read checks its numbers
 * first, has the layout code compute the offset of the entry within its column, and then joins or
 * sign-extends the bytes where the column needs it. Nothing here writes to the image or keeps a
 * copy, so a result reflects whatever the image holds at the time of the call.
 */
#include "game/data/oob_columns.hpp"

#include <cstring>

#include "game/data/oob_cache.hpp"
#include "oob/oob_layout.hpp"

namespace oob_column {
namespace {

namespace L = oob_layout;

bool IsEntry(int n) {
  return n >= 0 && n < L::kUnitEntries;
}

// The check must come before the offset is computed, since Entry receives n as it stands. The byte
// comes back as 0..255; signed columns pass it on through Signed.
int Byte(std::size_t base, int n) {
  if (!IsEntry(n)) return 0;
  return gOobImage[L::Entry(base, n)];
}

// Entries are two bytes wide with the low byte first: bytes 0x2C, 0x01 give 44 + 256 = 300.
int Word(std::size_t base, int n) {
  if (!IsEntry(n)) return 0;
  const std::size_t at = L::Entry(base, n, 2);
  return gOobImage[at] | (gOobImage[at + 1] << 8);
}

// Narrowing to eight bits first makes the top bit the sign, so 250 becomes -6 while 5 stays 5.
int Signed(int byte) {
  return static_cast<std::int8_t>(static_cast<std::uint8_t>(byte));
}

}  // namespace

int TypeClass(int type) {
  return Byte(L::kUnitClass, type);
}
int TypeNation(int type) {
  return Byte(L::kUnitNation, type);
}
int TypeCost(int type) {
  return Word(L::kUnitCost, type);
}
int TypeFirstYear(int type) {
  return Byte(L::kUnitFirstYear, type);
}
int TypeLastYear(int type) {
  return Byte(L::kUnitLastYear, type);
}
int TypeFirstMonth(int type) {
  return Byte(L::kUnitFirstMonth, type);
}
int TypeLastMonth(int type) {
  return Byte(L::kUnitLastMonth, type);
}
int TypeRadio(int type) {
  return Byte(L::kUnitRadio, type);
}
int TypeLiftCap(int type) {
  return Byte(L::kUnitLiftCap, type);
}
int TypeSwimSpeed(int type) {
  return Byte(L::kUnitSwimSpeed, type);
}

int TypeWeapon1(int type) {
  return TypeWeapon(type, 0);
}
// A type's four weapon bytes lie side by side, so the slot is simply added to the start of its
// group of four.
int TypeWeapon(int type, int slot) {
  if (!IsEntry(type) || slot < 0 || slot > 3) return 0;
  return gOobImage[L::Entry(L::kUnitWeapons, type, 4) + static_cast<std::size_t>(slot)];
}
int TypeCrew(int type) {
  return Byte(L::kUnitCrew, type);
}

int WeaponClass(int weapon) {
  if (weapon < 0 || weapon >= L::kWeaponEntries) return 0;
  return gOobImage[L::Entry(L::kWeaponClass, weapon)];
}
int WeaponWarhead(int weapon) {
  if (weapon < 0 || weapon >= L::kWeaponEntries) return 0;
  return gOobImage[L::Entry(L::kWarheadSize, weapon)];
}
// One byte more than the field is cleared, and before any check, so a bad number gives an empty
// text and a name filling the whole field still ends in NUL.
void WeaponName(int weapon, char* out) {
  std::memset(out, 0, L::kNameSize + 1);
  if (weapon < 0 || weapon >= L::kWeaponEntries) return;
  std::memcpy(out, &gOobImage[L::Entry(L::kWeaponName, weapon, L::kNameSize)], L::kNameSize);
}

// Each formation holds ten two-byte members in 20 bytes, so slot 3 starts 6 bytes in. The cast
// restores the sign: 0xFFFF reads as -1, not 65535.
int FormMember(int formation, int slot) {
  if (!IsEntry(formation) || slot < 0 || slot > 9) return 0;
  const std::size_t at =
      L::Entry(L::kFormMembers, formation, 20) + 2 * static_cast<std::size_t>(slot);
  return static_cast<std::int16_t>(gOobImage[at] | (gOobImage[at + 1] << 8));
}

int FormType(int formation) {
  return Byte(L::kFormType, formation);
}
int FormFromMonth(int formation) {
  return Byte(L::kFormFromMonth, formation);
}
int FormFromYear(int formation) {
  return Byte(L::kFormFromYear, formation);
}
int FormToMonth(int formation) {
  return Byte(L::kFormToMonth, formation);
}
int FormToYear(int formation) {
  return Byte(L::kFormToYear, formation);
}
int FormExpMod(int formation) {
  return Signed(Byte(L::kFormExpMod, formation));
}
int FormMorMod(int formation) {
  return Signed(Byte(L::kFormMorMod, formation));
}

void FormName(int formation, char* out) {
  std::memset(out, 0, L::kNameSize + 1);
  if (!IsEntry(formation)) return;
  std::memcpy(out, &gOobImage[L::Entry(L::kFormName, formation, L::kNameSize)], L::kNameSize);
}

void TypeName(int type, char* out) {
  std::memset(out, 0, L::kNameSize + 1);
  if (!IsEntry(type)) return;
  std::memcpy(out, &gOobImage[L::Entry(L::kUnitName, type, L::kNameSize)], L::kNameSize);
}

int TypePicture(int type) {
  return Word(L::kUnitPicture, type);
}

}  // namespace oob_column
