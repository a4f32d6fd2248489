/*
 * Moves a nation's OOB between its .obf file and gOobData through the raw image in gOobFileBuffer.
 * Loading checks the size, copies the file into the buffer and unpacks its columns into the
 * records; saving cleans the records, packs them back over the same buffer and writes as many
 * bytes as were read. Because the buffer is kept in between, bytes that no packer writes go back
 * to the file as they came. All state is global, so one OOB is held at a time, and gLoadedNation
 * has to be set before a load because the clean-up compares against it.
 */
#include "oob/oob_file.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "platform/files/files.hpp"
#include "platform/msgbox/message_box.hpp"

namespace L = oob_layout;

std::vector<std::uint8_t> gOobFileBuffer(L::kBufferSize, 0);
// Set by LoadOobImage and used as the length of the next save, so a file longer than kFileSize
// keeps its length.
std::int32_t gOobBytesRead = 0;
std::uint16_t gLoadedNation = 0;
std::string gOobFolder;
std::string gOobFileName;
std::string gOobFilePath;
// A refused or failed load leaves this and the records as they were, so the OOB loaded before can
// still be saved.
bool gOobLoaded = false;
TOobData gOobData;

namespace {

constexpr std::string_view kLoadErrorCaption = "File Load Error";
constexpr std::string_view kSaveErrorCaption = "File Save Error";

// Unit classes whose "Size" is always written as 0.
constexpr std::uint8_t kSizelessClasses[] = {10, 31, 155, 156, 210, 211};

std::uint8_t* Buf() {
  return gOobFileBuffer.data();
}

// Here width is the number of bytes per slot in the column and index the byte within the slot's
// entry: width 2 and index 1 read the second byte of a pair. Nothing is range-checked.
std::uint8_t Byte(std::size_t base, int slot, std::size_t width = 1, std::size_t index = 0) {
  return Buf()[L::Entry(base, slot, width) + index];
}

void SetByte(std::size_t base, int slot, std::uint8_t value, std::size_t width = 1,
             std::size_t index = 0) {
  Buf()[L::Entry(base, slot, width) + index] = value;
}

// A slot's whole entry of a column `width` bytes a slot, in one piece: the loaders and savers
// move multi-byte entries this way instead of a byte at a time.
void ReadEntry(std::size_t base, int slot, std::size_t width, void* out) {
  std::memcpy(out, Buf() + L::Entry(base, slot, width), width);
}

void WriteEntry(std::size_t base, int slot, std::size_t width, const void* in) {
  std::memcpy(Buf() + L::Entry(base, slot, width), in, width);
}

// 16-bit entries: one word a slot (width 2), or ten words a slot (formation members, width 20).
std::uint16_t ReadWord(std::size_t base, int slot, std::size_t width, std::size_t index) {
  // The index counts words, not bytes. Bytes 2C 01 give 0x2C + 0x01 * 256 = 300 on a host of
  // either byte order.
  std::uint8_t b[2];
  std::memcpy(b, Buf() + L::Entry(base, slot, width) + 2 * index, 2);
  return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

void WriteWord(std::size_t base, int slot, std::size_t width, std::size_t index,
               std::uint16_t value) {
  const std::uint8_t b[2] = {static_cast<std::uint8_t>(value & 0xFF),
                             static_cast<std::uint8_t>(value >> 8)};
  std::memcpy(Buf() + L::Entry(base, slot, width) + 2 * index, b, 2);
}

// The ten member words of a formation (little-endian in the file).
void ReadMembers(int slot, std::array<std::uint16_t, 10>& members) {
  std::uint8_t b[20];
  ReadEntry(L::kFormMembers, slot, sizeof b, b);
  for (std::size_t j = 0; j < members.size(); ++j)
    members[j] = static_cast<std::uint16_t>(b[2 * j] | (b[2 * j + 1] << 8));
}

void WriteMembers(int slot, const std::array<std::uint16_t, 10>& members) {
  std::uint8_t b[20];
  for (std::size_t j = 0; j < members.size(); ++j) {
    b[2 * j] = static_cast<std::uint8_t>(members[j] & 0xFF);
    b[2 * j + 1] = static_cast<std::uint8_t>(members[j] >> 8);
  }
  WriteEntry(L::kFormMembers, slot, sizeof b, b);
}

// The byte arrays of a unit record lie in the file as their entries do, one byte after another.
static_assert(sizeof(TOobUnit::weapons) == 4 && sizeof(TOobUnit::rounds) == 8 &&
              sizeof(TOobUnit::armour) == 14 && sizeof(TOobUnit::era) == 7 &&
              sizeof(TOobUnit::weaponSounds) == 4);

// Text of a fixed field up to its first NUL.
std::string ReadText(std::size_t at, std::size_t size) {
  const char* p = reinterpret_cast<const char*>(Buf() + at);
  return std::string(p, strnlen(p, size));
}

// Writes up to `size` characters and pads the rest of the field with NUL bytes.
void WriteText(std::size_t at, std::size_t size, const std::string& text) {
  // Text longer than the field is cut. The padding also wipes what is left of a longer old name:
  // writing AB over ABCD leaves AB and zeros, not ABCD.
  std::size_t n = std::min(size, text.size());
  std::memcpy(Buf() + at, text.data(), n);
  std::memset(Buf() + at + n, 0, size - n);
}

// A name field up to its first NUL, read in place.
std::string_view NameView(std::size_t base, int slot) {
  const char* p = reinterpret_cast<const char*>(Buf() + L::Entry(base, slot, L::kNameSize));
  return std::string_view(p, strnlen(p, L::kNameSize));
}

// The name without leading and trailing blanks and control characters.
std::string_view TrimmedView(std::string_view name) {
  // Moves the two ends inwards: two blanks, Abc and one blank give first 2 and last 5. The
  // unsigned cast keeps bytes above 127 from comparing as negative and being cut, and the
  // comparisons of first with last end the loops with an empty view for a name of blanks.
  std::size_t first = 0;
  std::size_t last = name.size();
  while (first < last && static_cast<unsigned char>(name[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(name[last - 1]) <= ' ') --last;
  return std::string_view(name.data() + first, last - first);
}

// Trims a record's name where it needs it; the loaders leave most names untouched.
void TrimInPlace(std::string& name) {
  const std::string_view trimmed = TrimmedView(name);
  // Trimming only removes characters, so equal sizes mean equal text. The view points into name
  // itself, which is why a new string is built before the assignment.
  if (trimmed.size() != name.size()) name = std::string(trimmed);
}

void WriteName(std::size_t base, int slot, const std::string& name) {
  WriteText(L::Entry(base, slot, L::kNameSize), L::kNameSize, TrimOobName(name));
}

std::uint8_t ClampByte(std::uint8_t value, std::uint8_t low, std::uint8_t high) {
  return std::clamp(value, low, high);
}

std::string OobFolderOrCurrent(const std::string& folder) {
  return folder.empty() ? "." : folder;
}

// The joined text serves gOobFilePath and the messages; files are opened through files::ResolveIn
// instead.
std::string JoinOobPath(const std::string& folder, const std::string& name) {
  return folder + "\\" + name;
}

}  // namespace

void ResetOobState() {
  std::fill(gOobFileBuffer.begin(), gOobFileBuffer.end(), 0);
  gOobFileBuffer.resize(L::kBufferSize, 0);
  gOobBytesRead = 0;
  gLoadedNation = 0;
  gOobFolder.clear();
  gOobFileName.clear();
  gOobFilePath.clear();
  gOobLoaded = false;
  gOobData = TOobData{};
}

std::string TrimOobName(const std::string& name) {
  return std::string(TrimmedView(name));
}

std::string NationOobFileName(int nation) {
  // Pads to three digits: 7 gives obat007.obf, 42 gives obat042.obf and 123 gives obat123.obf.
  std::string number = std::to_string(nation);
  if (nation < 10) return "obat00" + number + ".obf";
  if (nation < 100) return "obat0" + number + ".obf";
  return "obat" + number + ".obf";
}

bool NationOobExists(int nation) {
  // Besides testing, this function sets the current file name and path. A number outside 1 to 999
  // leaves them alone and tests the name already set.
  if (nation >= 1 && nation <= 999) {
    gOobFileName = NationOobFileName(nation);
    gOobFilePath = JoinOobPath(gOobFolder, gOobFileName);
  }
  return files::FileExists(files::ResolveIn(OobFolderOrCurrent(gOobFolder), gOobFileName));
}

// The file is stored by column: each base constant is where one field's values for the slots
// begin, so a record is gathered from many places. PackUnits has to use the same base and width
// for each field, or a load followed by a save would move data. Slot 0 is not touched.
void UnpackUnits() {
  for (int k = 1; k <= L::kMaxUnit; ++k) {
    TOobUnit& u = gOobData.units[static_cast<std::size_t>(k)];
    u.name.assign(TrimmedView(NameView(L::kUnitName, k)));
    u.classId = Byte(L::kUnitClass, k);
    u.unnamedA = Byte(L::kUnitUnnamedA, k);
    u.size = Byte(L::kUnitSize, k);
    u.crew = Byte(L::kUnitCrew, k);
    ReadEntry(L::kUnitWeapons, k, sizeof u.weapons, u.weapons.data());
    ReadEntry(L::kUnitRounds, k, sizeof u.rounds, u.rounds.data());
    u.speed = Byte(L::kUnitSpeed, k);
    ReadEntry(L::kUnitArmour, k, sizeof u.armour, u.armour.data());
    ReadEntry(L::kUnitEra, k, sizeof u.era, u.era.data());
    u.radio = Byte(L::kUnitRadio, k);
    u.firstYear = Byte(L::kUnitFirstYear, k);
    u.lastYear = Byte(L::kUnitLastYear, k);
    u.cost = ReadWord(L::kUnitCost, k, 2, 0);
    u.nation = Byte(L::kUnitNation, k);
    u.picture = ReadWord(L::kUnitPicture, k, 2, 0);
    u.vision = Byte(L::kUnitVision, k);
    u.fireControl = Byte(L::kUnitFireControl, k);
    u.sabotRounds = Byte(L::kUnitSabotRounds, k);
    u.heatRounds = Byte(L::kUnitHeatRounds, k);
    u.rateOfFire = Byte(L::kUnitRateOfFire, k);
    u.stabiliser = Byte(L::kUnitStabiliser, k);
    u.rangeFinder = Byte(L::kUnitRangeFinder, k);
    u.ew = Byte(L::kUnitEw, k);
    u.liftCap = Byte(L::kUnitLiftCap, k);
    u.survivability = Byte(L::kUnitSurvivability, k);
    u.loadCost = Byte(L::kUnitLoadCost, k);
    u.icon = ReadWord(L::kUnitIcon, k, 2, 0);
    u.swimSpeed = Byte(L::kUnitSwimSpeed, k);
    u.moveClass = Byte(L::kUnitMoveClass, k);
    u.smokeDischargers = Byte(L::kUnitSmokeDischargers, k);
    u.firstMonth = Byte(L::kUnitFirstMonth, k);
    u.lastMonth = Byte(L::kUnitLastMonth, k);
    u.unitSound = Byte(L::kUnitSound, k);
    ReadEntry(L::kUnitWeaponSounds, k, sizeof u.weaponSounds, u.weaponSounds.data());
    u.unnamedB = Byte(L::kUnitUnnamedB, k);
    u.winterIcon = ReadWord(L::kUnitWinterIcon, k, 2, 0);
    u.desertIcon = ReadWord(L::kUnitDesertIcon, k, 2, 0);
  }
}

void UnpackTitleAndWeapons() {
  gOobData.title = ReadText(L::kTitle, L::kTitleSize);
  for (int k = 1; k <= L::kMaxWeapon; ++k) {
    TOobWeapon& w = gOobData.weapons[static_cast<std::size_t>(k)];
    // These names keep any outer blanks in the record; only the copy in the file is trimmed, by
    // WriteName.
    w.name.assign(NameView(L::kWeaponName, k));
    w.weaponClass = Byte(L::kWeaponClass, k);
    w.weaponSize = Byte(L::kWeaponSize, k);
    w.warheadSize = Byte(L::kWarheadSize, k);
    // One two-byte entry holds both penetration values, HE first and AP second; the kill column is
    // laid out the same way.
    w.hePen = Byte(L::kWeaponPen, k, 2, 0);
    w.apPen = Byte(L::kWeaponPen, k, 2, 1);
    w.heKill = Byte(L::kWeaponKill, k, 2, 0);
    w.apKill = Byte(L::kWeaponKill, k, 2, 1);
    w.accuracy = Byte(L::kWeaponAccuracy, k);
    w.range = Byte(L::kWeaponRange, k);
    w.sabotRange = Byte(L::kSabotRange, k);
    w.sabotPen = Byte(L::kSabotPen, k);
    w.heatPen = Byte(L::kHeatPen, k);
  }
}

void UnpackFormations() {
  for (int k = 1; k <= L::kMaxFormation; ++k) {
    TOobFormation& f = gOobData.formations[static_cast<std::size_t>(k)];
    f.name.assign(TrimmedView(NameView(L::kFormName, k)));
    f.country = Byte(L::kFormCountry, k);
    f.fromYear = Byte(L::kFormFromYear, k);
    f.toYear = Byte(L::kFormToYear, k);
    f.buyPage = Byte(L::kFormBuyPage, k);
    f.formType = Byte(L::kFormType, k);
    ReadMembers(k, f.members);
    f.fromMonth = Byte(L::kFormFromMonth, k);
    f.toMonth = Byte(L::kFormToMonth, k);
    // The modifiers are signed: byte FB becomes -5, not 251.
    f.expMod = static_cast<std::int8_t>(Byte(L::kFormExpMod, k));
    f.morMod = static_cast<std::int8_t>(Byte(L::kFormMorMod, k));
  }
}

namespace {

// Clears the nation and dates of the unnamed, classless units of the loaded nation; the names are
// trimmed first unless they already are (right after a load).
void ClearUnitSlots(bool trim) {
  for (int k = 1; k <= L::kMaxUnit; ++k) {
    TOobUnit& u = gOobData.units[static_cast<std::size_t>(k)];
    // Trimming comes before the test so that a name made of blanks counts as empty.
    if (trim) TrimInPlace(u.name);
    // An unnamed slot that has a class is kept, and so is one of another nation. In the file the
    // zeroed dates become 1, through the clamps in PackUnits.
    if (u.name.empty() && u.nation == gLoadedNation && u.classId == 0) {
      u.nation = 0;
      u.firstYear = 0;
      u.lastYear = 0;
      u.firstMonth = 0;
      u.lastMonth = 0;
    }
  }
}

// The same for the formations of the loaded nation.
void ClearFormationSlots(bool trim) {
  for (int k = 1; k <= L::kMaxFormation; ++k) {
    TOobFormation& f = gOobData.formations[static_cast<std::size_t>(k)];
    if (trim) TrimInPlace(f.name);
    // There is no type test here: an empty name and the loaded nation are enough. PackFormations
    // later writes the zeroed end month as 12 and the other zeroed dates as 1.
    if (f.name.empty() && f.country == gLoadedNation) {
      f.country = 0;
      f.fromYear = 0;
      f.toYear = 0;
      f.fromMonth = 0;
      f.toMonth = 0;
    }
  }
}

}  // namespace

void CleanUnitSlots() {
  ClearUnitSlots(true);
}

void CleanFormationSlots() {
  ClearFormationSlots(true);
}

void PackTitleAndWeapons() {
  WriteText(L::kTitle, L::kTitleSize, gOobData.title);
  for (int k = 1; k <= L::kMaxWeapon; ++k) {
    const TOobWeapon& w = gOobData.weapons[static_cast<std::size_t>(k)];
    WriteName(L::kWeaponName, k, w.name);
    SetByte(L::kWeaponClass, k, w.weaponClass);
    SetByte(L::kWeaponSize, k, w.weaponSize);
    SetByte(L::kWarheadSize, k, w.warheadSize);
    SetByte(L::kWeaponPen, k, w.hePen, 2, 0);
    SetByte(L::kWeaponPen, k, w.apPen, 2, 1);
    SetByte(L::kWeaponKill, k, w.heKill, 2, 0);
    SetByte(L::kWeaponKill, k, w.apKill, 2, 1);
    SetByte(L::kWeaponAccuracy, k, w.accuracy);
    SetByte(L::kWeaponRange, k, w.range);
    SetByte(L::kSabotRange, k, w.sabotRange);
    SetByte(L::kSabotPen, k, w.sabotPen);
    SetByte(L::kHeatPen, k, w.heatPen);
  }
}

void PackUnits() {
  for (int k = 1; k <= L::kMaxUnit; ++k) {
    TOobUnit& u = gOobData.units[static_cast<std::size_t>(k)];
    // This changes the record itself, not just the file, so after a save the loaded unit also has
    // size 0.
    if (std::find(std::begin(kSizelessClasses), std::end(kSizelessClasses), u.classId) !=
        std::end(kSizelessClasses)) {
      u.size = 0;
    }
    WriteName(L::kUnitName, k, u.name);
    SetByte(L::kUnitClass, k, u.classId);
    SetByte(L::kUnitUnnamedA, k, u.unnamedA);
    SetByte(L::kUnitSize, k, u.size);
    SetByte(L::kUnitCrew, k, u.crew);
    WriteEntry(L::kUnitWeapons, k, sizeof u.weapons, u.weapons.data());
    WriteEntry(L::kUnitRounds, k, sizeof u.rounds, u.rounds.data());
    SetByte(L::kUnitSpeed, k, u.speed);
    WriteEntry(L::kUnitArmour, k, sizeof u.armour, u.armour.data());
    WriteEntry(L::kUnitEra, k, sizeof u.era, u.era.data());
    SetByte(L::kUnitRadio, k, u.radio);
    // Dates are clamped on the way to the file only; the records keep what the user typed.
    SetByte(L::kUnitFirstYear, k, ClampByte(u.firstYear, 1, 125));
    SetByte(L::kUnitLastYear, k, ClampByte(u.lastYear, 1, 125));
    WriteWord(L::kUnitCost, k, 2, 0, u.cost);
    SetByte(L::kUnitNation, k, u.nation);
    WriteWord(L::kUnitPicture, k, 2, 0, u.picture);
    SetByte(L::kUnitVision, k, u.vision);
    SetByte(L::kUnitFireControl, k, u.fireControl);
    SetByte(L::kUnitSabotRounds, k, u.sabotRounds);
    SetByte(L::kUnitHeatRounds, k, u.heatRounds);
    SetByte(L::kUnitRateOfFire, k, u.rateOfFire);
    SetByte(L::kUnitStabiliser, k, u.stabiliser);
    SetByte(L::kUnitRangeFinder, k, u.rangeFinder);
    SetByte(L::kUnitEw, k, u.ew);
    SetByte(L::kUnitLiftCap, k, u.liftCap);
    SetByte(L::kUnitSurvivability, k, u.survivability);
    SetByte(L::kUnitLoadCost, k, u.loadCost);
    WriteWord(L::kUnitIcon, k, 2, 0, u.icon);
    SetByte(L::kUnitSwimSpeed, k, u.swimSpeed);
    SetByte(L::kUnitMoveClass, k, u.moveClass);
    SetByte(L::kUnitSmokeDischargers, k, u.smokeDischargers);
    SetByte(L::kUnitFirstMonth, k, ClampByte(u.firstMonth, 1, 12));
    SetByte(L::kUnitLastMonth, k, ClampByte(u.lastMonth, 1, 12));
    SetByte(L::kUnitSound, k, u.unitSound);
    WriteEntry(L::kUnitWeaponSounds, k, sizeof u.weaponSounds, u.weaponSounds.data());
    SetByte(L::kUnitUnnamedB, k, u.unnamedB);
    WriteWord(L::kUnitWinterIcon, k, 2, 0, u.winterIcon);
    WriteWord(L::kUnitDesertIcon, k, 2, 0, u.desertIcon);
  }
}

void PackFormations() {
  for (int k = 1; k <= L::kMaxFormation; ++k) {
    const TOobFormation& f = gOobData.formations[static_cast<std::size_t>(k)];
    WriteName(L::kFormName, k, f.name);
    SetByte(L::kFormCountry, k, f.country);
    SetByte(L::kFormFromYear, k, ClampByte(f.fromYear, 1, 125));
    SetByte(L::kFormToYear, k, ClampByte(f.toYear, 1, 125));
    SetByte(L::kFormBuyPage, k, f.buyPage);
    SetByte(L::kFormType, k, f.formType);
    WriteMembers(k, f.members);
    SetByte(L::kFormFromMonth, k, ClampByte(f.fromMonth, 1, 12));
    // An open end month means the end of the year.
    SetByte(L::kFormToMonth, k, f.toMonth == 0 ? 12 : ClampByte(f.toMonth, 1, 12));
    // The cast keeps the bits, so -5 goes out as FB and UnpackFormations turns it back into -5.
    SetByte(L::kFormExpMod, k, static_cast<std::uint8_t>(f.expMod));
    SetByte(L::kFormMorMod, k, static_cast<std::uint8_t>(f.morMod));
  }
}

namespace {

// Takes the size as text because a file over the limit is reported as "more than" a number.
// gOobFileName has to be set first, as the message names it.
int RefuseImageSize(const std::string& size) {
  msgbox::Show(msgbox::Kind::kError, kLoadErrorCaption,
               gOobFileName + " is not a valid OOB file: it holds " + size + " bytes, " +
                   std::to_string(L::kFileSize) + " expected");
  return kOobLoadBadSize;
}

}  // namespace

int LoadOobImage(const std::uint8_t* bytes, std::size_t size) {
  // A short file would leave the columns past its end holding the previous nation's bytes, and a
  // file longer than the buffer would lose its tail at the next save: both are refused whole.
  if (size > L::kBufferSize) return RefuseImageSize("more than " + std::to_string(L::kBufferSize));
  // An empty file arrives here as size 0 and is refused as well. Nothing has been changed up to
  // this point, so the earlier OOB remains.
  if (bytes == nullptr || size < L::kFileSize) return RefuseImageSize(std::to_string(size));
  std::copy(bytes, bytes + size, gOobFileBuffer.begin());
  gOobBytesRead = static_cast<std::int32_t>(size);
  UnpackUnits();  // the unpackers trim the unit and formation names as they read them
  ClearUnitSlots(false);
  UnpackTitleAndWeapons();
  UnpackFormations();
  ClearFormationSlots(false);
  gOobLoaded = true;
  return kOobLoadOk;
}

int LoadNationOob(int nation) {
  // Outside 1 to 999 the current name is loaded again. Name and path change before the read, so
  // the messages can name the file, and they stay changed if it fails.
  if (nation >= 1 && nation <= 999) gOobFileName = NationOobFileName(nation);
  gOobFilePath = JoinOobPath(gOobFolder, gOobFileName);

  files::ReadResult read = files::ReadWholeFile(
      files::ResolveIn(OobFolderOrCurrent(gOobFolder), gOobFileName), L::kBufferSize);
  if (read.status == files::ReadStatus::kMissing || read.status == files::ReadStatus::kError) {
    msgbox::Show(msgbox::Kind::kError, kLoadErrorCaption, "Unable to find " + gOobFileName);
    return kOobLoadNotFound;
  }
  if (read.status == files::ReadStatus::kTooLarge) {
    return RefuseImageSize("more than " + std::to_string(L::kBufferSize));
  }
  return LoadOobImage(read.bytes.data(), read.bytes.size());
}

bool PackOobImage() {
  // The buffer has to hold a full image, because the packers overwrite columns in it and the save
  // takes its length from gOobBytesRead.
  if (!gOobLoaded || gOobBytesRead < static_cast<std::int32_t>(L::kFileSize)) {
    msgbox::Show(msgbox::Kind::kError, kSaveErrorCaption,
                 "No OOB is loaded: nothing was written to " + gOobFileName);
    return false;
  }
  // Cleaning changes gOobData, so it has to come before the packers copy the records into the
  // buffer; otherwise the file would keep the nation and dates of emptied slots.
  CleanUnitSlots();
  CleanFormationSlots();
  PackTitleAndWeapons();
  PackUnits();
  PackFormations();
  return true;
}

namespace {

int SaveOobImage(const std::string& fileName, const std::string& folder) {
  // Set before packing, so that the message of a refused save names the intended file. After a
  // failure the new name and path remain.
  gOobFileName = fileName;
  gOobFilePath = JoinOobPath(folder, gOobFileName);
  if (!PackOobImage()) return kOobSaveFailed;
  files::WriteResult written =
      files::WriteFileAtomic(files::ResolveIn(OobFolderOrCurrent(folder), gOobFileName),
                             gOobFileBuffer.data(), static_cast<std::size_t>(gOobBytesRead));
  if (!written.ok) {
    msgbox::Show(msgbox::Kind::kError, kSaveErrorCaption,
                 "Unable to save " + gOobFilePath + ": " + written.error);
    return kOobSaveFailed;
  }
  return kOobSaveOk;
}

}  // namespace

int SaveNationOob(int nation, const std::string& folder) {
  // A negative number saves under the current name. The folder is used for this save and is not
  // stored in gOobFolder, so later loads still read from the earlier one.
  return SaveOobImage(nation >= 0 ? NationOobFileName(nation) : gOobFileName, folder);
}

// Makes fileName the current name too, so a later SaveNationOob with a negative number writes to
// it.
int SaveOobAs(const std::string& fileName, const std::string& folder) {
  return SaveOobImage(fileName, folder);
}
