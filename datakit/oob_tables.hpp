// The data kit's order-of-battle tables: the weapons, unit types and formation templates every
// nation's OOB file is assembled from. The values are the kit's own, pitched for their era:
// penetrations and armour in centimetres of steel, ranges in hexes of 50 metres.
//
// Nations field one of three equipment lines: the western line, the eastern line (other names,
// other calibres, wheeled carriers) or the irregular line (guerrilla bands, technicals, no air
// arm). A unit type row belongs to one or more lines; the rows of one key share a class and
// follow each other through the years, so a formation that lists the key gets the type of its
// battle date from the game's own choice among the types of a class.
#pragma once

#include <cstdint>
#include <span>

namespace kit_oob {

enum Line : std::uint8_t { kWest = 1, kEast = 2, kIrregular = 4 };

// The equipment line of a nation 1..99.
Line NationLine(int nation);

struct WeaponRow {
  std::uint8_t number;
  const char* name;
  std::uint8_t weaponClass, sound, warhead, hePen, heKill, apPen, apKill, accuracy, range,
      sabotRange, sabotPen, heatPen;
};

// Pictures of unit types ("pm%05d.lbm"), one by kind of equipment.
enum Picture : std::uint16_t {
  kPicTank = 101,
  kPicCarrier = 103,
  kPicLorry = 104,
  kPicGun = 105,
  kPicSelfPropelled = 106,
  kPicSquad = 107,
  kPicAircraft = 108,
  kPicHelicopter = 109,
};

struct TypeRow {
  const char* key;     // the role of the type in formations
  std::uint8_t lines;  // Line bits
  const char* name;
  std::uint8_t unitClass;
  std::uint8_t icon;  // kit_icon number
  std::uint16_t picture;
  std::uint8_t size, crew, speed;
  std::uint8_t weapons[4];
  std::uint8_t rounds[4][2];  // HE, AP per slot
  std::uint8_t sabotRounds, heatRounds;
  std::uint8_t steel[7];  // hull front, side, rear, turret front, side, rear, top
  std::uint8_t heat[7];   // 0: the steel value serves
  std::uint8_t firstYear, lastYear;
  std::uint8_t liftCap, loadCost, vision, fireControl, rangeFinder, rateOfFire, stabiliser,
      swimSpeed, smokeDischargers, survivability, ew;
};

// Formation roles: the parts a force is bought from. A role's template lists type keys and the
// roles of its sub-formations.
enum Role : std::uint8_t {
  kNoRole,
  kHeadquarters,
  kInfantryPlatoon,
  kInfantryCompany,
  kMechPlatoon,
  kMechCompany,
  kIfvPlatoon,
  kTankPlatoon,
  kTankCompany,
  kAssaultPlatoon,
  kAssaultGuns,
  kDefencePlatoon,
  kAntiTankPlatoon,
  kAtgmSection,
  kSpAtgmSection,
  kReconSection,
  kArmouredRecon,
  kScouts,
  kSnipers,
  kHeavyWeapons,
  kMortarSection,
  kHeavyMortars,
  kHowitzerBattery,
  kSpHowitzerBattery,
  kOffMapBattery,
  kOffMapHeavyBattery,
  kRocketBattery,
  kAaGuns,
  kSpFlak,
  kInfantrySam,
  kSpSam,
  kAaMachineGuns,
  kStrikeAircraft,
  kAttackHelicopters,
  kAirmobile,
  kObservers,
  kFortifications,
  kRiverCrossing,
  kBeachAssault,
  kRoleCount,
};

struct FormationTemplate {
  Role role;
  std::uint8_t lines;
  const char* name;
  std::uint8_t buyPage, formType;
  // Up to ten members: a type key, or "@" followed by nothing and a sub-role in subRoles.
  const char* members[10];
  Role subRoles[10];  // the sub-formation of member i when members[i] is "@"
};

std::span<const WeaponRow> Weapons();
std::span<const TypeRow> Types();
std::span<const FormationTemplate> Templates();

// The role the computer's purchase gives a purchase-list entry (kNoRole for entries that hold
// points, chances and counts).
Role RoleOfPicklistEntry(int entry);

}  // namespace kit_oob
