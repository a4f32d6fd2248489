// The unit editor's view of one OOB file: the raw image it read, and the records unpacked from it.
//
// A load reads the whole image into gOobFileBuffer and unpacks the columns the editor edits into
// gOobData; a save packs those columns back into the same image and writes the whole image, so
// every byte the editor does not interpret survives.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "oob/oob_layout.hpp"

struct TOobWeapon {
  std::string name;  // at most 15 characters; the slot is used when not empty
  std::uint8_t weaponClass = 0;
  std::uint8_t weaponSize = 0;
  std::uint8_t warheadSize = 0;
  std::uint8_t hePen = 0;
  std::uint8_t heKill = 0;
  std::uint8_t apPen = 0;
  std::uint8_t apKill = 0;
  std::uint8_t accuracy = 0;
  std::uint8_t range = 0;
  std::uint8_t sabotRange = 0;
  std::uint8_t sabotPen = 0;
  std::uint8_t heatPen = 0;
};

enum OobArmourKind { kSteelArmour = 0, kHeatArmour = 1 };
enum OobFacing { kHullFront, kHullSide, kHullRear, kTurretFront, kTurretSide, kTurretRear, kTop };

struct TOobUnit {
  std::string name;  // at most 15 characters; the slot is used when not empty
  std::uint8_t classId = 0;
  std::uint16_t icon = 0;     // "Graphic (Icon) ID"
  std::uint16_t picture = 0;  // "Picture (LBM) ID"
  std::uint8_t size = 0;
  std::uint8_t crew = 0;
  std::array<std::uint8_t, 4> weapons{};                // weapon numbers, 0 = empty slot
  std::array<std::array<std::uint8_t, 2>, 4> rounds{};  // per slot: HE, AP
  std::uint8_t speed = 0;
  std::array<std::array<std::uint8_t, 7>, 2> armour{};  // [steel/HEAT][facing]
  std::array<std::uint8_t, 7> era{};
  std::uint8_t radio = 0;
  std::uint8_t firstYear = 0;  // years since 1900
  std::uint8_t lastYear = 0;
  std::uint16_t cost = 0;
  std::uint8_t nation = 0;
  std::uint8_t fireControl = 0;
  std::uint8_t sabotRounds = 0;  // "Wpn1 SABOT Rds"
  std::uint8_t heatRounds = 0;   // "Wpn1 HEAT Rds"
  std::uint8_t stabiliser = 0;
  std::uint8_t survivability = 0;
  std::uint8_t vision = 0;
  std::uint8_t swimSpeed = 0;
  std::uint8_t smokeDischargers = 0;  // "Nr S/D"
  std::uint8_t rateOfFire = 0;
  std::uint8_t liftCap = 0;
  std::uint8_t loadCost = 0;
  std::uint8_t ew = 0;
  std::uint8_t rangeFinder = 0;
  std::uint8_t moveClass = 0;
  std::uint8_t firstMonth = 0;
  std::uint8_t lastMonth = 0;
  std::uint8_t unitSound = 0;
  std::array<std::uint8_t, 4> weaponSounds{};
  std::uint8_t unnamedA = 0;
  std::uint8_t unnamedB = 0;
  std::uint16_t winterIcon = 0;
  std::uint16_t desertIcon = 0;
};

struct TOobFormation {
  std::string name;  // at most 15 characters; the slot is used when not empty
  std::uint8_t country = 0;
  std::uint8_t fromYear = 0;
  std::uint8_t fromMonth = 0;
  std::uint8_t toYear = 0;
  std::uint8_t toMonth = 0;
  std::uint8_t buyPage = 0;
  std::uint8_t formType = 0;
  std::array<std::uint16_t, 10> members{};  // 0 empty, 1-999 unit type, 1000 + f formation f
  std::int8_t expMod = 0;
  std::int8_t morMod = 0;
};

// The loaded OOB. Index k of each array is slot k; index 0 is never used.
struct TOobData {
  std::string title;  // at most 80 characters
  std::array<TOobUnit, oob_layout::kUnitEntries> units{};
  std::array<TOobWeapon, oob_layout::kWeaponEntries> weapons{};
  std::array<TOobFormation, oob_layout::kFormationEntries> formations{};
};

// Editor state.
extern std::vector<std::uint8_t> gOobFileBuffer;  // the raw image, kBufferSize bytes
extern std::int32_t gOobBytesRead;                // bytes of the image; every save writes these
extern std::uint16_t gLoadedNation;               // set by the caller before LoadNationOob
extern std::string gOobFolder;                    // folder of every load, save and dump
extern std::string gOobFileName;                  // file name of the current OOB
extern std::string gOobFilePath;                  // gOobFolder + "\" + gOobFileName
extern bool gOobLoaded;
extern TOobData gOobData;

// Puts the editor state back to its start: a zeroed buffer, no file, empty records.
void ResetOobState();

// File name of a nation: "obat007.obf", "obat042.obf", "obat100.obf".
std::string NationOobFileName(int nation);

// Sets gOobFileName and gOobFilePath for the nation (1 to 999; other numbers keep the previous
// name) and reports whether that file exists in gOobFolder.
bool NationOobExists(int nation);

// Result codes of LoadNationOob.
inline constexpr int kOobLoadOk = 0;
inline constexpr int kOobLoadNotFound = 1;  // could not be opened ("Unable to find ...")
inline constexpr int kOobLoadBadSize = 2;   // shorter than a complete file, or too large

// Reads the nation's file from gOobFolder and unpacks it into gOobData. A failed load shows a
// message box and changes neither gOobData nor the buffer (only the file name and path).
int LoadNationOob(int nation);
// The same checks and unpacking for an image already in memory (the file read above ends here);
// the messages name gOobFileName.
int LoadOobImage(const std::uint8_t* bytes, std::size_t size);

// Result codes of the savers.
inline constexpr int kOobSaveOk = 0;
inline constexpr int kOobSaveFailed = 1;  // nothing loaded, or the file could not be written

// Packs gOobData into the image and writes it to folder + "\" + the nation's file name.
int SaveNationOob(int nation, const std::string& folder);
// The same under a chosen file name.
int SaveOobAs(const std::string& fileName, const std::string& folder);
// Packs gOobData into gOobFileBuffer as the savers do before they write its first
// gOobBytesRead bytes; false (with the message) when nothing is loaded.
bool PackOobImage();

// The steps of a load and a save, on gOobData and gOobFileBuffer.
void UnpackUnits();
void UnpackTitleAndWeapons();
void UnpackFormations();
void CleanUnitSlots();
void CleanFormationSlots();
void PackTitleAndWeapons();
void PackUnits();
void PackFormations();

// Name helpers shared with the CSV files: blanks and control characters (bytes up to 32) are
// removed at both ends.
std::string TrimOobName(const std::string& name);
