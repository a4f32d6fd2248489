/*
 * Holds the data kit's constant tables of weapons, unit types and formation templates, with the
 * rules that pick from them. A nation number gives one equipment line, that line's bit selects
 * type rows and templates, and a purchase list entry gives the role whose templates fill its
 * formation number. The tables are tied together by weapon numbers, by type keys such as "rifle"
 * and by roles, so a change in one has to be followed through the others. Row order matters for
 * types and templates, because numbers and first choices are taken from it.
 */
#include "datakit/oob_tables.hpp"

#include <algorithm>
#include <iterator>

#include "datakit/unit_icons.hpp"

namespace kit_oob {

namespace {

// Weapon numbers.
enum W : std::uint8_t {
  // The names count on from 1 because a 0 in a type's weapon slot means that the slot is empty.
  // The value is also the index of the weapon record that the row fills, so a name inserted in the
  // middle moves the record of each name after it up to kBunkerGun.
  kBoltRifle = 1,
  kBattleRifle,
  kAssaultRifle,
  // Its range of 4 is half that of the assault rifle and its AP penetration is 0, so type rows
  // give it HE rounds only, as in {60, 0}.
  kSmg,
  kLmg,
  // One number may stand in two slots of a type. "Transport Heli2" carries it twice with 40 rounds
  // each, and the description then names it twice, since the text is built slot by slot.
  kGpmg,
  // The anti-aircraft types with 14.5 in their names use this record too, so a change here reaches
  // them as well as the tanks and carriers. "Quad 14.5 AA" fills two slots with it, each with its
  // own 80 HE and 20 AP rounds.
  kHmg,
  // The row has no AP penetration, so types load it with HE rounds only, such as {10, 0}. It
  // stands behind another weapon wherever it is used and is never a type's first weapon.
  kGrenadeLauncher,
  kSniperRifle,
  kPistol,
  // HEAT penetration is 12 against 30 for kRpg and 28 for kLaw. Its rounds stand in the second
  // place of the pair, so {0, 3} means three AP rounds and no HE.
  kBazooka,
  // Carried by eastern and irregular rows only. The western squads and teams take kLaw instead,
  // which one irregular row, "LAW Gunners", uses too.
  kRpg,
  kLaw,
  // It has both HE and HEAT values, so its types carry a mixed load: {4, 6} is four HE and six AP
  // rounds. Foot teams, a jeep and a technical share this one record.
  kRecoillessRifle,
  kWireAtgm,
  kAtgm,
  // Besides missile teams and fighting vehicles, the 125 mm tanks carry it in their fourth slot
  // with {0, 4}. Changing its values therefore changes those tanks as well.
  kTandemAtgm,
  // Only western rows carry this one, while kTandemAtgm appears on western and eastern rows. Its
  // HEAT penetration is 90 against 95 and its range 50 against 60.
  kTopAttackAtgm,
  // Its AP and HEAT values are 0, so the missiles are counted as HE rounds: {3, 0} gives a team
  // three shots.
  kShoulderSam,
  kMortar60,
  kMortar81,
  kMortar120,
  kGun57,
  kGun76,
  // Without sabot or HEAT penetration in its row, the types armed with it carry 0 rounds of both.
  // Loads and penetration are kept in different tables and have to be changed together.
  kGun85,
  // HEAT penetration is 25 and sabot penetration 0, so its types carry six HEAT rounds and no
  // sabot. kGun100 follows the same pattern with six or eight HEAT rounds.
  kGun90,
  kGun100,
  // The first gun in the list with sabot values. Sabot reaches 40 while the gun itself reaches 50,
  // and the types that mount it carry between 8 and 15 sabot rounds.
  kGun105,
  kGun115,
  kGun120,
  // Used by a towed gun as well as by tanks. "125mm AT Gun" carries 12 sabot and 6 HEAT rounds, so
  // the record can't be tuned for the tanks alone.
  kGun125,
  kCannon20,
  kCannon30,
  // "SP Quad 23mm" shows more barrels by a larger load in one slot, 120 HE and 30 AP, where the
  // other types with this weapon carry 80 and 20.
  kTwin23,
  kAa40,
  kRadarAa35,
  // Shared by the towed, self-propelled and off-map western howitzers and by the irregular "Old
  // Field Gun". With AP and HEAT values of 0, these types carry HE rounds only.
  kHowitzer105,
  kHowitzer122,
  kHowitzer155,
  kRocketSalvo,
  kMlrs,
  // Its range of 255 is the highest in the table, just above the 250 of the howitzers. Only the
  // eastern "Gun Battery" uses it, under the key "offheavy" that it shares with the western 155 mm
  // battery.
  kHeavyGun175,
  kFlamethrower,
  kDemolition,
  kAirCannon,
  kBomb500,
  kRocketPods,
  kClusterBomb,
  kAsMissile,
  // HEAT penetration 70 and AP kill 45 are those of kAtgm, but the range is 60 instead of 50.
  // Having its own number lets the helicopters' missile change without touching teams and
  // vehicles.
  kHeliAtgm,
  kHeliRockets,
  kNapalm,
  // In "Radar SP Flak" this stands second, behind the gun, with {4, 0}. The "spsam" rows carry it
  // first with six or eight rounds.
  kVehicleSam,
  // The row repeats the values of kGpmg under another name, so the bunker's description reads
  // "Bunker MG". It counts to 54, and the next name jumps to 198, so records 55 to 197 stay blank
  // after a fill.
  kBunkerGun,
  kBomb1000 = 198,  // kept free for the editor's fixed bomb record
};

// clang-format off
constexpr WeaponRow kWeapons[] = {
  // no   name             cls snd wh hePen heKill apPen apKill acc rng sabR sabP heat
  {kBoltRifle,       "Bolt Rifle",      1, 0, 0,  1,  5,   1,  0, 10,   8,  0,  0,  0},
  {kBattleRifle,     "Battle Rifle",    1, 0, 0,  1,  6,   1,  0, 11,   9,  0,  0,  0},
  {kAssaultRifle,    "Assault Rifle",   1, 0, 0,  1,  7,   1,  0, 12,   8,  0,  0,  0},
  {kSmg,             "SMG",             1, 0, 0,  1,  5,   0,  0,  8,   4,  0,  0,  0},
  {kLmg,             "Light MG",        2, 0, 0,  1,  9,   2,  0, 10,  12,  0,  0,  0},
  {kGpmg,            "GPMG",            3, 0, 0,  2, 12,   3,  0, 12,  18,  0,  0,  0},
  {kHmg,             "12.7mm HMG",      5, 0, 1,  3, 12,   5,  2, 12,  22,  0,  0,  0},
  {kGrenadeLauncher, "Auto GL",         3, 0, 1,  2, 10,   0,  0, 10,  14,  0,  0,  0},
  {kSniperRifle,     "Sniper Rifle",    1, 0, 0,  1,  8,   2,  0, 22,  16,  0,  0,  0},
  {kPistol,          "Pistol",          1, 0, 0,  1,  3,   0,  0,  6,   2,  0,  0,  0},
  {kBazooka,         "AT Rocket",       2, 0, 2,  3,  5, 222, 20,  8,   4,  0,  0, 12},
  {kRpg,             "RPG",             2, 0, 2,  4,  6, 222, 25, 10,   5,  0,  0, 30},
  {kLaw,             "Light AT Wpn",    2, 0, 2,  3,  5, 222, 25, 10,   4,  0,  0, 28},
  {kRecoillessRifle, "Recoilless Rif",  3, 0, 3,  6, 10, 222, 30, 10,  12,  0,  0, 35},
  {kWireAtgm,        "Wire ATGM",      13, 0, 3,  5,  8, 222, 40, 14,  40,  6,  0, 45},
  {kAtgm,            "ATGM",           13, 0, 3,  6,  8, 222, 45, 18,  50,  2,  0, 70},
  {kTandemAtgm,      "Tandem ATGM",    21, 0, 3,  6,  8, 222, 50, 20,  60,  2,  0, 95},
  {kTopAttackAtgm,   "Top Atk ATGM",   20, 0, 3,  6,  8, 222, 50, 20,  50,  3,  0, 90},
  {kShoulderSam,     "Shoulder SAM",   12, 0, 2, 10, 20,   0,  0, 18,  40,  0,  0,  0},
  {kMortar60,        "60mm Mortar",     3, 0, 2,  3, 10,   0,  0,  8,  36,  2,  0,  0},
  {kMortar81,        "81mm Mortar",     3, 0, 3,  5, 16,   0,  0,  8,  80,  3,  0,  0},
  {kMortar120,       "120mm Mortar",    7, 0, 5,  7, 24,   0,  0,  8, 140,  4,  0,  0},
  {kGun57,           "57mm AT Gun",     6, 0, 2,  3,  8,  10, 10, 14,  30,  0,  0,  0},
  {kGun76,           "76mm Gun",        6, 0, 3,  4, 12,  14, 14, 14,  36,  0,  0,  0},
  {kGun85,           "85mm Gun",        6, 0, 3,  5, 14,  16, 16, 14,  40,  0,  0,  0},
  {kGun90,           "90mm Gun",        6, 0, 4,  5, 15,  18, 18, 15,  42,  0,  0, 25},
  {kGun100,          "100mm Gun",       6, 0, 4,  6, 16,  20, 20, 15,  44,  0,  0, 30},
  {kGun105,          "105mm Gun",       7, 0, 4,  6, 18,  22, 22, 18,  50, 40, 35, 35},
  {kGun115,          "115mm Gun",       7, 0, 4,  6, 18,  20, 20, 17,  50, 40, 38, 40},
  {kGun120,          "120mm Gun",       7, 0, 5,  7, 20,  24, 24, 22,  60, 50, 60, 50},
  {kGun125,          "125mm Gun",       7, 0, 5,  7, 20,  24, 24, 20,  60, 50, 58, 50},
  {kCannon20,        "20mm Cannon",    19, 0, 1,  3,  8,   4,  6, 14,  24,  0,  0,  0},
  {kCannon30,        "30mm Cannon",    19, 0, 1,  3, 10,   6,  8, 16,  30, 20,  8,  0},
  {kTwin23,          "Twin 23mm AA",    4, 0, 1,  3,  9,   4,  6, 14,  25,  0,  0,  0},
  {kAa40,            "40mm AA Gun",     4, 0, 2,  4, 12,   6,  8, 14,  35,  0,  0,  0},
  {kRadarAa35,       "35mm Radar AA",   4, 0, 2,  4, 12,   7,  8, 18,  40,  0,  0,  0},
  {kHowitzer105,     "105mm Howitzer",  7, 0, 6,  8, 30,   0,  0,  8, 250,  0,  0,  0},
  {kHowitzer122,     "122mm Howitzer",  7, 0, 7,  9, 34,   0,  0,  8, 250,  0,  0,  0},
  {kHowitzer155,     "155mm Howitzer",  7, 0, 8, 10, 40,   0,  0,  8, 250,  0,  0,  0},
  {kRocketSalvo,     "Rocket Salvo",    7, 0, 6,  8, 30,   0,  0,  6, 250,  0,  0,  0},
  {kMlrs,            "MLRS Rockets",   14, 0, 6,  8, 30,   0,  0,  8, 250,  0,  0,  0},
  {kHeavyGun175,     "175mm Gun",       7, 0, 9, 12, 44,   0,  0,  8, 255,  0,  0,  0},
  {kFlamethrower,    "Flamethrower",    8, 0, 1,  2, 15,   0,  0,  8,   2,  0,  0,  0},
  {kDemolition,      "Demo Charge",    25, 0, 4,  8, 20,   0,  0, 10,   1,  0,  0,  0},
  {kAirCannon,       "Aircraft Gun",   11, 0, 1,  4, 10,   8, 10, 12,  10,  0,  0,  0},
  {kBomb500,         "500lb Bomb",     11, 0, 7,  8, 48,   0,  0,  6,   1,  0,  0,  0},
  {kRocketPods,      "Rocket Pods",    11, 0, 3,  5, 14, 222, 20,  8,   8,  0,  0, 20},
  {kClusterBomb,     "Cluster Bomb",   14, 0, 5,  6, 30,   0,  0,  6,   1,  0,  0,  0},
  {kAsMissile,       "AS Missile",     17, 0, 6,  8, 30, 222, 40, 20,  20,  0,  0, 60},
  {kHeliAtgm,        "Heli ATGM",      13, 0, 3,  6,  8, 222, 45, 20,  60,  2,  0, 70},
  {kHeliRockets,     "Heli Rockets",   11, 0, 3,  5, 12, 222, 18,  8,  12,  0,  0, 18},
  {kNapalm,          "Napalm",         18, 0, 5,  3, 30,   0,  0,  6,   1,  0,  0,  0},
  {kVehicleSam,      "SAM Missile",    12, 0, 3, 12, 24,   0,  0, 20,  80,  0,  0,  0},
  {kBunkerGun,       "Bunker MG",       3, 0, 0,  2, 12,   3,  0, 12,  18,  0,  0,  0},
  {kBomb1000,        "1000lb Bomb",    11, 0, 48, 8, 96,   0,  0,  1,   1,  0,  0,  0},
};

// Each line has its own bit, and a row is used when its mask shares a bit with the nation's line.
// A kWE row therefore serves two lines, and a kAll row can stand beside a line's own rows of the
// same key.
constexpr std::uint8_t kW = kWest, kE = kEast, kG = kIrregular, kWE = kWest | kEast,
                       kAll = kWest | kEast | kIrregular;
using namespace kit_icon;

// Position decides the type number. For a western nation in service over all the years, "Rifle
// Squad", "Rifle Sqd AR" and "Rifle Sqd Mod" become types 2, 3 and 4. For one that starts in 1992
// the first two are out of date, and "Rifle Sqd Mod" becomes type 2. The first row of a key that
// falls within the service years is also the one that formations name, so rows of one key have to
// be models of the same kind.
constexpr TypeRow kTypes[] = {
  // key       lines name             cls icon pic   size crew spd weapons                         rounds HE/AP                 sab heat steel                 heat armour             from to  lift load vis fc rf rof stab swim sd surv ew
  {"hq",       kAll, "HQ Section",     55, kInfantry, kPicSquad, 1, 6, 5, {kSmg, kPistol, 0, 0},        {{30, 0}, {20, 0}},            0, 0, {}, {}, 46, 125, 0, 6, 6, 0, 0, 6, 0, 0, 0, 0, 0},
  {"crew",     kAll, "Crew",           54, kInfantry, kPicSquad, 1, 3, 5, {kPistol, 0, 0, 0},           {{20, 0}},                     0, 0, {}, {}, 46, 125, 0, 3, 4, 0, 0, 4, 0, 0, 0, 0, 0},
  {"raft",     kAll, "Raft",           42, kAssaultBoat, kPicCarrier, 1, 3, 4, {kBoltRifle, 0, 0, 0},{{40, 0}},                     0, 0, {}, {}, 46, 125, 3, 0, 3, 0, 0, 4, 0, 4, 0, 0, 0},
  {"barge",    kAll, "Barge",          41, kLandingBarge, kPicCarrier, 4, 2, 8, {0, 0, 0, 0},       {},                            0, 0, {2, 2, 2, 0, 0, 0, 0}, {}, 46, 125, 30, 0, 3, 0, 0, 0, 0, 8, 0, 2, 0},
  // Infantry.
  {"rifle",    kW,   "Rifle Squad",    68, kInfantry, kPicSquad, 1, 10, 5, {kBattleRifle, kLmg, kBazooka, 0}, {{60, 0}, {30, 0}, {0, 3}}, 0, 0, {}, {}, 46, 64, 0, 9, 5, 0, 0, 8, 0, 0, 0, 0, 0},
  {"rifle",    kW,   "Rifle Sqd AR",   68, kInfantry, kPicSquad, 1, 9, 5, {kAssaultRifle, kLmg, kLaw, 0}, {{60, 0}, {30, 0}, {0, 3}},    0, 0, {}, {}, 62, 89, 0, 9, 5, 0, 0, 8, 0, 0, 0, 0, 0},
  {"rifle",    kW,   "Rifle Sqd Mod",  68, kInfantry, kPicSquad, 1, 9, 5, {kAssaultRifle, kLmg, kLaw, kGrenadeLauncher}, {{60, 0}, {40, 0}, {0, 4}, {10, 0}}, 0, 0, {}, {}, 86, 125, 0, 9, 6, 0, 0, 9, 0, 0, 0, 0, 0},
  {"rifle",    kE,   "Motor Rifle Sq", 68, kInfantry, kPicSquad, 1, 10, 5, {kSmg, kLmg, kBazooka, 0}, {{60, 0}, {30, 0}, {0, 3}},      0, 0, {}, {}, 46, 64, 0, 9, 5, 0, 0, 8, 0, 0, 0, 0, 0},
  {"rifle",    kE,   "Motor Rifle AR", 68, kInfantry, kPicSquad, 1, 9, 5, {kAssaultRifle, kLmg, kRpg, 0}, {{60, 0}, {30, 0}, {0, 3}},    0, 0, {}, {}, 62, 125, 0, 9, 5, 0, 0, 8, 0, 0, 0, 0, 0},
  {"rifle",    kG,   "Guerrilla Sqd", 230, kInfantry, kPicSquad, 1, 8, 5, {kBoltRifle, kLmg, 0, 0},  {{50, 0}, {20, 0}},            0, 0, {}, {}, 46, 64, 0, 8, 6, 0, 0, 7, 0, 0, 0, 0, 0},
  {"rifle",    kG,   "Guerrilla Band",230, kInfantry, kPicSquad, 1, 8, 5, {kAssaultRifle, kLmg, kRpg, 0}, {{50, 0}, {20, 0}, {0, 2}}, 0, 0, {}, {}, 62, 125, 0, 8, 6, 0, 0, 7, 0, 0, 0, 0, 0},
  {"mg",       kWE,  "MG Team",         4, kMachineGunTeam, kPicSquad, 1, 3, 4, {kGpmg, kPistol, 0, 0}, {{80, 0}, {10, 0}},          0, 0, {}, {}, 46, 125, 0, 3, 5, 0, 0, 10, 0, 0, 0, 0, 0},
  {"mg",       kG,   "MG Team",         4, kMachineGunTeam, kPicSquad, 1, 3, 4, {kLmg, kBoltRifle, 0, 0}, {{60, 0}, {10, 0}},        0, 0, {}, {}, 46, 125, 0, 3, 6, 0, 0, 10, 0, 0, 0, 0, 0},
  {"infat",    kWE,  "Bazooka Team",    2, kAntiTankTeam, kPicSquad, 1, 2, 4, {kBazooka, kBoltRifle, 0, 0}, {{0, 6}, {20, 0}},      0, 0, {}, {}, 46, 64, 0, 2, 5, 0, 0, 6, 0, 0, 0, 0, 0},
  {"infat",    kW,   "LAW Team",        2, kAntiTankTeam, kPicSquad, 1, 2, 4, {kLaw, kAssaultRifle, 0, 0}, {{0, 6}, {20, 0}},       0, 0, {}, {}, 62, 125, 0, 2, 5, 0, 0, 6, 0, 0, 0, 0, 0},
  {"infat",    kE,   "RPG Team",        2, kAntiTankTeam, kPicSquad, 1, 2, 4, {kRpg, kAssaultRifle, 0, 0}, {{0, 6}, {20, 0}},       0, 0, {}, {}, 62, 125, 0, 2, 5, 0, 0, 6, 0, 0, 0, 0, 0},
  {"infat",    kG,   "RPG Gunners",   236, kAntiTankTeam, kPicSquad, 1, 2, 5, {kRpg, kBoltRifle, 0, 0}, {{0, 5}, {10, 0}},         0, 0, {}, {}, 46, 125, 0, 2, 6, 0, 0, 6, 0, 0, 0, 0, 0},
  {"rcl",      kAll, "Recoilless Tm", 208, kAntiTankTeam, kPicGun, 1, 3, 3, {kRecoillessRifle, kBoltRifle, 0, 0}, {{4, 6}, {10, 0}}, 0, 0, {}, {}, 48, 125, 0, 4, 5, 0, 0, 6, 0, 0, 0, 0, 0},
  {"atgm",     kWE,  "ATGM Team",     206, kAntiTankTeam, kPicSquad, 1, 3, 4, {kWireAtgm, kAssaultRifle, 0, 0}, {{0, 6}, {20, 0}}, 0, 0, {}, {}, 65, 84, 0, 3, 6, 10, 0, 4, 0, 0, 0, 0, 0},
  {"atgm",     kWE,  "ATGM Team II",  206, kAntiTankTeam, kPicSquad, 1, 3, 4, {kAtgm, kAssaultRifle, 0, 0}, {{0, 6}, {20, 0}},     0, 0, {}, {}, 80, 99, 0, 3, 40, 10, 0, 4, 0, 0, 0, 0, 0},
  {"atgm",     kW,   "ATGM Team III", 206, kAntiTankTeam, kPicSquad, 1, 3, 4, {kTopAttackAtgm, kAssaultRifle, 0, 0}, {{0, 6}, {20, 0}}, 0, 0, {}, {}, 96, 125, 0, 3, 45, 10, 0, 4, 0, 0, 0, 0, 0},
  {"atgm",     kE,   "ATGM Team III", 206, kAntiTankTeam, kPicSquad, 1, 3, 4, {kTandemAtgm, kAssaultRifle, 0, 0}, {{0, 6}, {20, 0}}, 0, 0, {}, {}, 96, 125, 0, 3, 45, 10, 0, 4, 0, 0, 0, 0, 0},
  {"infsam",   kAll, "SAM Team",       29, kAntiTankTeam, kPicSquad, 1, 2, 4, {kShoulderSam, kAssaultRifle, 0, 0}, {{3, 0}, {20, 0}}, 0, 0, {}, {}, 68, 125, 0, 2, 6, 0, 0, 4, 0, 0, 0, 0, 0},
  {"eng",      kWE,  "Engineer Squad", 20, kInfantry, kPicSquad, 1, 8, 5, {kAssaultRifle, kFlamethrower, kDemolition, kLmg}, {{50, 0}, {6, 0}, {4, 0}, {30, 0}}, 0, 0, {}, {}, 46, 125, 0, 8, 5, 0, 0, 8, 0, 0, 0, 0, 0},
  {"eng",      kG,   "Sapper Band",    20, kInfantry, kPicSquad, 1, 6, 5, {kBoltRifle, kDemolition, 0, 0}, {{40, 0}, {4, 0}},     0, 0, {}, {}, 46, 125, 0, 6, 6, 0, 0, 7, 0, 0, 0, 0, 0},
  {"scout",    kWE,  "Scout Team",     58, kInfantry, kPicSquad, 1, 4, 6, {kAssaultRifle, 0, 0, 0}, {{40, 0}},                  0, 0, {}, {}, 46, 125, 0, 4, 8, 0, 0, 6, 0, 0, 0, 0, 0},
  {"scout",    kG,   "Lookouts",      234, kInfantry, kPicSquad, 1, 3, 6, {kBoltRifle, 0, 0, 0}, {{30, 0}},                     0, 0, {}, {}, 46, 125, 0, 3, 8, 0, 0, 6, 0, 0, 0, 0, 0},
  {"sniper",   kWE,  "Sniper Team",    45, kInfantry, kPicSquad, 1, 2, 5, {kSniperRifle, kPistol, 0, 0}, {{30, 0}, {10, 0}},      0, 0, {}, {}, 46, 125, 0, 2, 9, 0, 0, 4, 0, 0, 0, 0, 0},
  {"sniper",   kG,   "Marksman",      235, kInfantry, kPicSquad, 1, 1, 5, {kSniperRifle, 0, 0, 0}, {{30, 0}},                   0, 0, {}, {}, 46, 125, 0, 1, 9, 0, 0, 4, 0, 0, 0, 0, 0},
  {"fo",       kAll, "Fwd Observer",   63, kInfantry, kPicSquad, 1, 3, 5, {kAssaultRifle, 0, 0, 0}, {{30, 0}},                  0, 0, {}, {}, 46, 125, 0, 3, 8, 0, 20, 4, 0, 0, 0, 0, 0},
  // Guns and mortars.
  {"mortar",   kAll, "81mm Mortar",     5, kMortar, kPicGun, 1, 4, 3, {kMortar81, kPistol, 0, 0},  {{40, 0}, {10, 0}},              0, 0, {}, {}, 46, 125, 0, 4, 4, 0, 0, 8, 0, 0, 0, 0, 0},
  {"lmortar",  kAll, "60mm Mortar",   153, kMortar, kPicGun, 1, 3, 4, {kMortar60, kPistol, 0, 0},  {{40, 0}, {10, 0}},              0, 0, {}, {}, 46, 125, 0, 3, 4, 0, 0, 8, 0, 0, 0, 0, 0},
  {"hmortar",  kAll, "120mm Mortar",  152, kMortar, kPicGun, 2, 6, 1, {kMortar120, kPistol, 0, 0}, {{30, 0}, {10, 0}},              0, 0, {}, {}, 46, 125, 0, 10, 4, 0, 0, 6, 0, 0, 0, 0, 0},
  {"atgun",    kWE,  "57mm AT Gun",     6, kAntiTankGun, kPicGun, 2, 5, 1, {kGun57, 0, 0, 0},      {{10, 20}},                      0, 0, {2, 0, 0, 0, 0, 0, 0}, {}, 46, 62, 0, 8, 5, 0, 0, 8, 0, 0, 0, 0, 0},
  {"atgun",    kW,   "90mm AT Gun",     6, kAntiTankGun, kPicGun, 2, 5, 1, {kGun90, 0, 0, 0},      {{10, 20}},                      0, 6, {2, 0, 0, 0, 0, 0, 0}, {}, 58, 90, 0, 10, 5, 0, 0, 6, 0, 0, 0, 0, 0},
  {"atgun",    kE,   "100mm AT Gun",    6, kAntiTankGun, kPicGun, 2, 6, 1, {kGun100, 0, 0, 0},     {{10, 20}},                      0, 6, {2, 0, 0, 0, 0, 0, 0}, {}, 58, 100, 0, 10, 5, 0, 0, 6, 0, 0, 0, 0, 0},
  {"how",      kW,   "105mm Howitzer",154, kHowitzer, kPicGun, 2, 6, 1, {kHowitzer105, 0, 0, 0},  {{50, 0}},                      0, 0, {}, {}, 46, 125, 0, 12, 3, 0, 0, 6, 0, 0, 0, 0, 0},
  {"how",      kE,   "122mm Howitzer",154, kHowitzer, kPicGun, 2, 7, 1, {kHowitzer122, 0, 0, 0},  {{50, 0}},                      0, 0, {}, {}, 46, 125, 0, 12, 3, 0, 0, 6, 0, 0, 0, 0, 0},
  {"how",      kG,   "Old Field Gun", 154, kFieldGun, kPicGun, 2, 6, 1, {kHowitzer105, 0, 0, 0},  {{30, 0}},                      0, 0, {}, {}, 46, 125, 0, 12, 3, 0, 0, 4, 0, 0, 0, 0, 0},
  {"mrl",      kG,   "Rocket Rails",  151, kTowedRocketLauncher, kPicGun, 1, 3, 2, {kRocketSalvo, 0, 0, 0}, {{12, 0}},             0, 0, {}, {}, 46, 125, 0, 6, 3, 0, 0, 12, 0, 0, 0, 0, 0},
  {"aagun",    kWE,  "40mm AA Gun",     8, kFlakGun, kPicGun, 2, 5, 1, {kAa40, 0, 0, 0},           {{60, 10}},                      0, 0, {}, {}, 46, 79, 0, 10, 6, 0, 0, 10, 0, 0, 0, 0, 0},
  {"aagun",    kAll, "Twin 23mm AA",    8, kFlakGun, kPicGun, 2, 4, 1, {kTwin23, 0, 0, 0},         {{80, 20}},                      0, 0, {}, {}, 60, 125, 0, 8, 6, 0, 0, 12, 0, 0, 0, 0, 0},
  {"aagun",    kG,   "Twin 14.5 AA",    8, kFlakGun, kPicGun, 2, 4, 1, {kHmg, 0, 0, 0},            {{80, 20}},                      0, 0, {}, {}, 46, 59, 0, 8, 6, 0, 0, 12, 0, 0, 0, 0, 0},
  {"bunker",   kAll, "Bunker",          0, kBunker, kPicGun, 3, 4, 0, {kBunkerGun, kBoltRifle, 0, 0}, {{90, 0}, {40, 0}},           0, 0, {30, 30, 30, 30, 30, 30, 20}, {}, 46, 125, 0, 0, 5, 0, 0, 8, 0, 0, 0, 5, 0},
  // Off-map fire support (size 0, no icon drawn). The crew is the men of the whole battery: a
  // unit without men is taken off the field as destroyed.
  {"offmap",   kWE,  "Arty Battery",  155, kHowitzer, kPicGun, 0, 24, 0, {kHowitzer105, 0, 0, 0},  {{60, 0}},                       0, 0, {}, {}, 46, 125, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0},
  {"offheavy", kW,   "Heavy Battery", 156, kHowitzer, kPicGun, 0, 32, 0, {kHowitzer155, 0, 0, 0},  {{50, 0}},                       0, 0, {}, {}, 46, 125, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0},
  {"offheavy", kE,   "Gun Battery",   156, kHowitzer, kPicGun, 0, 28, 0, {kHeavyGun175, 0, 0, 0},  {{40, 0}},                       0, 0, {}, {}, 46, 125, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0},
  {"rocket",   kWE,  "Rocket Battery", 31, kRocketTruck, kPicLorry, 0, 16, 0, {kRocketSalvo, 0, 0, 0}, {{24, 0}},                  0, 0, {}, {}, 46, 84, 0, 0, 0, 0, 0, 12, 0, 0, 0, 0, 0},
  {"rocket",   kWE,  "MLRS Battery",   31, kRocketTruck, kPicLorry, 0, 9, 0, {kMlrs, 0, 0, 0},     {{24, 0}},                       0, 0, {}, {}, 80, 125, 0, 0, 0, 0, 0, 12, 0, 0, 0, 0, 0},
  // Armour.
  {"tank",     kW,   "90mm Med Tank",  59, kMediumTank, kPicTank, 4, 5, 14, {kGun90, kGpmg, kHmg, 0}, {{20, 25}, {60, 0}, {30, 0}}, 0, 6, {10, 5, 3, 12, 6, 4, 2}, {}, 46, 64, 0, 30, 5, 5, 0, 8, 0, 0, 0, 2, 0},
  {"tank",     kW,   "105mm MBT",      59, kMainBattleTank, kPicTank, 4, 4, 16, {kGun105, kGpmg, kHmg, 0}, {{20, 10}, {60, 0}, {30, 0}}, 15, 10, {20, 8, 4, 25, 10, 6, 3}, {}, 60, 84, 0, 30, 6, 20, 5, 8, 1, 0, 0, 2, 0},
  {"tank",     kW,   "120mm MBT",      59, kMainBattleTank, kPicTank, 5, 4, 18, {kGun120, kGpmg, kHmg, 0}, {{15, 5}, {60, 0}, {30, 0}}, 20, 10, {40, 10, 5, 50, 14, 8, 3}, {55, 14, 6, 70, 18, 9, 3}, 80, 104, 0, 30, 40, 35, 25, 8, 1, 0, 8, 3, 0},
  {"tank",     kW,   "120mm MBT II",   59, kMainBattleTank, kPicTank, 5, 4, 18, {kGun120, kGpmg, kHmg, 0}, {{15, 5}, {60, 0}, {30, 0}}, 22, 10, {60, 12, 6, 70, 18, 10, 4}, {90, 20, 8, 110, 25, 12, 4}, 98, 125, 0, 30, 45, 45, 30, 8, 1, 0, 8, 3, 0},
  {"tank",     kE,   "85mm Med Tank",  59, kMediumTank, kPicTank, 4, 5, 14, {kGun85, kGpmg, 0, 0},  {{25, 25}, {60, 0}},            0, 0, {9, 5, 3, 11, 6, 4, 2}, {}, 46, 62, 0, 30, 4, 0, 0, 7, 0, 0, 0, 2, 0},
  {"tank",     kE,   "100mm MBT",      59, kMainBattleTank, kPicTank, 4, 4, 15, {kGun100, kGpmg, kHmg, 0}, {{25, 15}, {60, 0}, {30, 0}}, 0, 8, {20, 8, 4, 24, 10, 6, 3}, {}, 56, 79, 0, 30, 5, 10, 0, 7, 0, 0, 0, 2, 0},
  {"tank",     kE,   "125mm MBT",      59, kMainBattleTank, kPicTank, 4, 3, 17, {kGun125, kGpmg, kHmg, kTandemAtgm}, {{15, 5}, {60, 0}, {30, 0}, {0, 4}}, 16, 10, {38, 9, 5, 45, 12, 7, 3}, {50, 12, 6, 65, 15, 8, 3}, 74, 99, 0, 30, 30, 30, 20, 7, 1, 0, 8, 2, 0},
  {"tank",     kE,   "125mm MBT II",   59, kMainBattleTank, kPicTank, 4, 3, 18, {kGun125, kGpmg, kHmg, kTandemAtgm}, {{15, 5}, {60, 0}, {30, 0}, {0, 4}}, 20, 10, {55, 11, 6, 65, 16, 9, 4}, {85, 18, 8, 100, 22, 10, 4}, 95, 125, 0, 30, 42, 40, 25, 7, 1, 0, 8, 3, 0},
  {"tank",     kG,   "Technical",      26, kUtilityVehicle, kPicLorry, 2, 3, 26, {kHmg, kLmg, 0, 0},   {{60, 10}, {40, 0}},           0, 0, {}, {}, 46, 125, 4, 20, 6, 0, 0, 10, 0, 0, 0, 1, 0},
  {"ltank",    kWE,  "Light Tank",     12, kLightTank, kPicTank, 3, 4, 20, {kGun76, kGpmg, 0, 0},   {{30, 20}, {60, 0}},            0, 0, {4, 2, 2, 5, 2, 2, 1}, {}, 46, 125, 0, 25, 6, 5, 0, 8, 0, 0, 4, 2, 0},
  {"ac",       kWE,  "Armoured Car",   11, kArmouredCar, kPicCarrier, 2, 3, 28, {kHmg, kGpmg, 0, 0}, {{50, 10}, {60, 0}},           0, 0, {2, 1, 1, 2, 1, 1, 1}, {}, 46, 89, 0, 20, 7, 0, 0, 10, 0, 0, 0, 2, 0},
  {"ac",       kWE,  "Recce Vehicle",  11, kArmouredCar, kPicCarrier, 3, 3, 30, {kCannon30, kGpmg, 0, 0}, {{40, 20}, {60, 0}},       0, 0, {4, 2, 1, 4, 2, 1, 1}, {}, 85, 125, 0, 20, 40, 20, 20, 10, 1, 0, 4, 3, 0},
  {"apc",      kW,   "Tracked APC",    25, kTrackedCarrier, kPicCarrier, 3, 2, 18, {kHmg, 0, 0, 0}, {{60, 10}},                     0, 0, {3, 2, 2, 1, 1, 1, 1}, {}, 55, 125, 10, 20, 5, 0, 0, 10, 0, 4, 0, 3, 0},
  {"apc",      kE,   "Wheeled APC",    23, kWheeledCarrier, kPicCarrier, 3, 2, 22, {kHmg, kGpmg, 0, 0}, {{60, 10}, {60, 0}},       0, 0, {2, 1, 1, 1, 1, 1, 1}, {}, 50, 125, 10, 20, 5, 0, 0, 10, 0, 5, 0, 3, 0},
  {"apc",      kG,   "Pickup Truck",  183, kUtilityVehicle, kPicLorry, 2, 1, 26, {kLmg, 0, 0, 0}, {{40, 0}},                      0, 0, {}, {}, 46, 125, 10, 20, 5, 0, 0, 8, 0, 0, 0, 1, 0},
  {"ifv",      kW,   "Tracked IFV",   125, kFightingVehicle, kPicCarrier, 3, 3, 20, {kCannon30, kGpmg, kAtgm, 0}, {{40, 30}, {60, 0}, {0, 4}}, 0, 0, {6, 3, 2, 4, 2, 2, 1}, {}, 80, 125, 7, 25, 40, 30, 20, 10, 1, 4, 4, 3, 0},
  {"ifv",      kE,   "Infantry IFV",  125, kFightingVehicle, kPicCarrier, 3, 3, 20, {kGun76, kGpmg, kWireAtgm, 0}, {{30, 10}, {60, 0}, {0, 4}}, 0, 10, {4, 2, 2, 4, 2, 2, 1}, {}, 67, 125, 8, 25, 6, 10, 0, 8, 0, 5, 0, 2, 0},
  {"spatgm",   kWE,  "SP ATGM",        19, kMissileCarrier, kPicSelfPropelled, 3, 3, 20, {kAtgm, kGpmg, 0, 0}, {{0, 10}, {40, 0}}, 0, 0, {3, 2, 1, 2, 1, 1, 1}, {}, 65, 125, 0, 25, 40, 10, 0, 6, 0, 0, 0, 2, 0},
  {"sphow",    kWE,  "SP Howitzer",   130, kSelfPropelledHowitzer, kPicSelfPropelled, 4, 5, 14, {kHowitzer155, kHmg, 0, 0}, {{40, 0}, {30, 0}}, 0, 0, {3, 2, 2, 2, 1, 1, 1}, {}, 62, 125, 0, 30, 5, 0, 0, 6, 0, 0, 0, 3, 0},
  {"spflak",   kWE,  "SP Flak",        22, kSelfPropelledFlak, kPicSelfPropelled, 3, 3, 16, {kTwin23, 0, 0, 0}, {{80, 20}},      0, 0, {2, 1, 1, 2, 1, 1, 1}, {}, 55, 89, 0, 25, 6, 20, 0, 12, 0, 0, 0, 2, 0},
  {"spflak",   kWE,  "Radar SP Flak",  22, kSelfPropelledFlak, kPicSelfPropelled, 3, 3, 18, {kRadarAa35, kVehicleSam, 0, 0}, {{80, 20}, {4, 0}}, 0, 0, {3, 2, 1, 2, 1, 1, 1}, {}, 85, 125, 0, 25, 40, 105, 20, 12, 1, 0, 4, 2, 0},
  {"spsam",    kWE,  "SP SAM",         30, kMissileCarrier, kPicSelfPropelled, 3, 3, 20, {kVehicleSam, 0, 0, 0}, {{6, 0}},        0, 0, {1, 1, 1, 1, 1, 1, 1}, {}, 70, 125, 0, 25, 40, 110, 0, 4, 0, 0, 0, 2, 0},
  {"aatruck",  kAll, "AA MG Truck",   181, kTruck, kPicLorry, 2, 3, 24, {kHmg, 0, 0, 0},              {{80, 20}},                     0, 0, {}, {}, 46, 125, 0, 20, 5, 0, 0, 12, 0, 0, 0, 1, 0},
  {"amphib",   kWE,  "Amphibian",      33, kWheeledCarrier, kPicCarrier, 3, 2, 16, {kHmg, 0, 0, 0},    {{40, 0}},                      0, 0, {1, 1, 1, 0, 0, 0, 1}, {}, 46, 125, 12, 25, 5, 0, 0, 8, 0, 6, 0, 2, 0},
  {"hamphib",  kWE,  "Heavy Amphib",   34, kWheeledCarrier, kPicCarrier, 4, 2, 14, {kHmg, 0, 0, 0},    {{40, 0}},                      0, 0, {2, 1, 1, 0, 0, 0, 1}, {}, 55, 125, 13, 30, 5, 0, 0, 8, 0, 5, 0, 3, 0},
  {"lship",    kWE,  "Landing Ship",   41, kLandingBarge, kPicCarrier, 6, 8, 6, {kHmg, 0, 0, 0},        {{40, 0}},                      0, 0, {4, 4, 4, 0, 0, 0, 2}, {}, 46, 125, 250, 0, 5, 0, 0, 8, 0, 6, 0, 3, 0},
  {"truck",    kAll, "Medium Truck",   27, kTruck, kPicLorry, 3, 1, 25, {0, 0, 0, 0},                  {},                             0, 0, {}, {}, 46, 125, 12, 20, 4, 0, 0, 0, 0, 0, 0, 1, 0},
  {"jeep",     kAll, "Utility Car",    26, kUtilityVehicle, kPicLorry, 2, 1, 28, {kGpmg, 0, 0, 0},     {{30, 0}},                      0, 0, {}, {}, 46, 125, 4, 15, 5, 0, 0, 8, 0, 0, 0, 1, 0},
  // Aircraft: hull front = damage capacity, heat top = extra passes; AP rounds = weapons carried.
  {"strike",   kWE,  "Fighter-Bomber", 44, kFighterBomber, kPicAircraft, 5, 1, 60, {kAirCannon, kBomb500, kRocketPods, 0}, {{20, 2}, {1, 2}, {4, 2}}, 0, 0, {3, 1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 1}, 46, 64, 0, 0, 6, 0, 0, 6, 0, 0, 0, 0, 0},
  {"strike",   kWE,  "Jet Striker",    44, kFighterBomber, kPicAircraft, 5, 1, 90, {kAirCannon, kClusterBomb, kNapalm, 0}, {{20, 2}, {1, 2}, {1, 2}}, 0, 0, {4, 1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 1}, 60, 89, 0, 0, 6, 0, 0, 6, 0, 0, 0, 0, 0},
  {"strike",   kWE,  "Multirole Jet",  44, kFighterBomber, kPicAircraft, 5, 1, 95, {kAirCannon, kAsMissile, kClusterBomb, 0}, {{20, 2}, {1, 2}, {1, 2}}, 0, 0, {5, 2, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 2}, 85, 125, 0, 0, 40, 0, 0, 6, 0, 0, 0, 0, 0},
  {"atthelo",  kWE,  "Attack Heli",   203, kAttackHelicopter, kPicHelicopter, 4, 2, 30, {kHeliAtgm, kHeliRockets, kCannon20, 0}, {{0, 8}, {16, 0}, {40, 10}}, 0, 0, {3, 1, 1, 0, 0, 0, 0}, {}, 66, 125, 0, 0, 40, 20, 20, 6, 1, 0, 0, 0, 0},
  {"helo",     kWE,  "Transport Heli", 53, kTransportHelicopter, kPicHelicopter, 5, 3, 30, {kGpmg, 0, 0, 0}, {{40, 0}},             0, 0, {2, 1, 1, 0, 0, 0, 0}, {}, 56, 125, 12, 0, 6, 0, 0, 6, 0, 0, 0, 0, 0},
  // The later and the other models of the roles the formations list most often, or find no type
  // of their years for. They come after every older row so that the type numbers saved games and
  // scenarios hold keep their meaning; each shares the class of its key's first row, and the
  // game fields whichever of them serves at the battle date.
  // Western line.
  {"apc",      kW,   "Tracked APC II", 25, kTrackedCarrier, kPicCarrier, 3, 2, 19, {kHmg, kGrenadeLauncher, 0, 0}, {{60, 10}, {40, 0}}, 0, 0, {5, 3, 2, 2, 1, 1, 1}, {}, 84, 125, 10, 20, 6, 10, 0, 10, 0, 4, 4, 3, 0},
  {"ifv",      kW,   "Tracked IFV II",125, kFightingVehicle, kPicCarrier, 3, 3, 20, {kCannon30, kGpmg, kTandemAtgm, 0}, {{40, 30}, {60, 0}, {0, 4}}, 0, 0, {10, 5, 3, 7, 3, 2, 2}, {}, 98, 125, 7, 25, 45, 40, 20, 10, 1, 0, 4, 4, 0},
  {"ltank",    kW,   "Light Tank II",  12, kLightTank, kPicTank, 3, 3, 22, {kGun105, kGpmg, 0, 0}, {{20, 15}, {60, 0}},           10, 5, {8, 3, 2, 9, 3, 2, 1}, {}, 84, 125, 0, 25, 40, 30, 20, 7, 1, 0, 4, 3, 0},
  {"mg",       kW,   "HMG Team",        4, kMachineGunTeam, kPicSquad, 1, 3, 3, {kHmg, kAssaultRifle, 0, 0}, {{60, 10}, {20, 0}},  0, 0, {}, {}, 62, 125, 0, 4, 5, 0, 0, 10, 0, 0, 0, 0, 0},
  {"scout",    kW,   "Recce Team",     58, kInfantry, kPicSquad, 1, 4, 6, {kAssaultRifle, kLaw, 0, 0}, {{40, 0}, {0, 2}},         0, 0, {}, {}, 86, 125, 0, 4, 8, 0, 0, 6, 0, 0, 0, 0, 0},
  {"eng",      kW,   "Pioneer Squad",  20, kInfantry, kPicSquad, 1, 8, 5, {kAssaultRifle, kLaw, kDemolition, kLmg}, {{50, 0}, {0, 3}, {4, 0}, {30, 0}}, 0, 0, {}, {}, 86, 125, 0, 8, 6, 0, 0, 8, 0, 0, 0, 0, 0},
  {"jeep",     kW,   "Patrol Vehicle", 26, kUtilityVehicle, kPicLorry, 2, 2, 28, {kHmg, kGpmg, 0, 0}, {{50, 10}, {40, 0}},      0, 0, {1, 1, 1, 0, 0, 0, 0}, {}, 86, 125, 4, 15, 6, 0, 0, 10, 0, 0, 4, 2, 0},
  // Eastern line.
  {"apc",      kE,   "Wheeled APC II", 23, kWheeledCarrier, kPicCarrier, 3, 2, 24, {kHmg, kGpmg, 0, 0}, {{60, 10}, {60, 0}},      0, 0, {3, 2, 1, 2, 1, 1, 1}, {}, 80, 125, 10, 20, 6, 5, 0, 10, 0, 5, 6, 3, 0},
  {"ifv",      kE,   "Infantry IFV II",125, kFightingVehicle, kPicCarrier, 3, 3, 21, {kCannon30, kGpmg, kAtgm, 0}, {{40, 30}, {60, 0}, {0, 4}}, 0, 0, {6, 3, 2, 5, 2, 2, 1}, {}, 80, 125, 7, 25, 40, 20, 20, 10, 1, 5, 6, 3, 0},
  {"ltank",    kE,   "Amphib Lt Tank", 12, kLightTank, kPicTank, 3, 3, 20, {kGun76, kGpmg, 0, 0}, {{30, 20}, {60, 0}},            0, 0, {3, 2, 1, 4, 2, 1, 1}, {}, 55, 125, 0, 25, 6, 5, 0, 8, 0, 5, 0, 2, 0},
  {"mg",       kE,   "Heavy MG Team",   4, kMachineGunTeam, kPicSquad, 1, 3, 3, {kHmg, kSmg, 0, 0}, {{60, 10}, {20, 0}},           0, 0, {}, {}, 46, 125, 0, 4, 5, 0, 0, 10, 0, 0, 0, 0, 0},
  {"scout",    kE,   "Recon Team",     58, kInfantry, kPicSquad, 1, 4, 6, {kAssaultRifle, kRpg, 0, 0}, {{40, 0}, {0, 2}},         0, 0, {}, {}, 80, 125, 0, 4, 8, 0, 0, 6, 0, 0, 0, 0, 0},
  {"eng",      kE,   "Sapper Squad",   20, kInfantry, kPicSquad, 1, 8, 5, {kAssaultRifle, kFlamethrower, kDemolition, kRpg}, {{50, 0}, {6, 0}, {4, 0}, {0, 3}}, 0, 0, {}, {}, 80, 125, 0, 8, 5, 0, 0, 8, 0, 0, 0, 0, 0},
  {"atgun",    kE,   "125mm AT Gun",    6, kAntiTankGun, kPicGun, 2, 6, 1, {kGun125, 0, 0, 0},     {{10, 20}},                      12, 6, {2, 0, 0, 0, 0, 0, 0}, {}, 90, 125, 0, 12, 6, 20, 0, 6, 0, 0, 0, 0, 0},
  // Irregular line.
  {"tank",     kG,   "Gun Technical",  26, kUtilityVehicle, kPicLorry, 2, 3, 25, {kRecoillessRifle, kHmg, 0, 0}, {{6, 6}, {50, 0}}, 0, 0, {}, {}, 62, 125, 4, 20, 6, 0, 0, 6, 0, 0, 0, 1, 0},
  {"apc",      kG,   "Armd Pickup",   183, kUtilityVehicle, kPicLorry, 2, 1, 24, {kHmg, 0, 0, 0}, {{50, 10}},                   0, 0, {1, 1, 1, 0, 0, 0, 0}, {}, 80, 125, 8, 20, 5, 0, 0, 10, 0, 0, 0, 2, 0},
  {"aatruck",  kG,   "Twin 23 Truck", 181, kTruck, kPicLorry, 2, 3, 24, {kTwin23, 0, 0, 0},            {{80, 20}},                     0, 0, {}, {}, 60, 125, 0, 20, 5, 0, 0, 12, 0, 0, 0, 1, 0},
  {"infat",    kG,   "ATGM Gunners",  236, kAntiTankTeam, kPicSquad, 1, 3, 4, {kWireAtgm, kAssaultRifle, 0, 0}, {{0, 4}, {20, 0}}, 0, 0, {}, {}, 75, 125, 0, 3, 6, 10, 0, 4, 0, 0, 0, 0, 0},
  {"mg",       kG,   "HMG Crew",        4, kMachineGunTeam, kPicSquad, 1, 3, 3, {kHmg, kAssaultRifle, 0, 0}, {{60, 10}, {20, 0}},  0, 0, {}, {}, 60, 125, 0, 4, 6, 0, 0, 10, 0, 0, 0, 0, 0},
  {"rifle",    kG,   "Insurgent Sqd", 230, kInfantry, kPicSquad, 1, 8, 5, {kAssaultRifle, kLmg, kRpg, kGrenadeLauncher}, {{50, 0}, {30, 0}, {0, 3}, {8, 0}}, 0, 0, {}, {}, 88, 125, 0, 8, 6, 0, 0, 7, 0, 0, 0, 0, 0},
  // The models that bring the nations of a part of the period, and the irregular line, to a full
  // choice of types over their years: older ones for the nations whose service ends early, newer
  // ones for those whose service begins late, and the militias' own weapons and captured kit.
  // Western and eastern lines, early years.
  {"rifle",    kW,   "Para Squad",     68, kInfantry, kPicSquad, 1, 9, 5, {kBattleRifle, kLmg, kBazooka, kSmg}, {{60, 0}, {30, 0}, {0, 3}, {30, 0}}, 0, 0, {}, {}, 50, 79, 0, 9, 6, 0, 0, 8, 0, 0, 0, 0, 0},
  {"eng",      kWE,  "Flame Squad",    20, kInfantry, kPicSquad, 1, 6, 5, {kBattleRifle, kFlamethrower, kLmg, 0}, {{40, 0}, {8, 0}, {30, 0}}, 0, 0, {}, {}, 46, 75, 0, 6, 5, 0, 0, 8, 0, 0, 0, 0, 0},
  {"mg",       kW,   "Heavy MG Tm",     4, kMachineGunTeam, kPicSquad, 1, 4, 3, {kHmg, kBoltRifle, 0, 0}, {{60, 10}, {20, 0}},    0, 0, {}, {}, 46, 79, 0, 4, 5, 0, 0, 10, 0, 0, 0, 0, 0},
  {"infat",    kW,   "Heavy RL Team",   2, kAntiTankTeam, kPicSquad, 1, 2, 4, {kBazooka, kBattleRifle, 0, 0}, {{0, 8}, {20, 0}},   0, 0, {}, {}, 50, 72, 0, 2, 5, 0, 0, 6, 0, 0, 0, 0, 0},
  {"atgun",    kW,   "76mm AT Gun",     6, kAntiTankGun, kPicGun, 2, 5, 1, {kGun76, 0, 0, 0},      {{10, 20}},                      0, 0, {2, 0, 0, 0, 0, 0, 0}, {}, 46, 65, 0, 8, 5, 0, 0, 8, 0, 0, 0, 0, 0},
  {"atgun",    kE,   "85mm AT Gun",     6, kAntiTankGun, kPicGun, 2, 6, 1, {kGun85, 0, 0, 0},      {{10, 20}},                      0, 0, {2, 0, 0, 0, 0, 0, 0}, {}, 46, 85, 0, 10, 5, 0, 0, 7, 0, 0, 0, 0, 0},
  {"tank",     kW,   "76mm Med Tank",  59, kMediumTank, kPicTank, 4, 5, 14, {kGun76, kGpmg, kHmg, 0}, {{25, 25}, {60, 0}, {30, 0}}, 0, 0, {8, 4, 3, 10, 5, 4, 2}, {}, 46, 62, 0, 30, 4, 0, 0, 8, 0, 0, 0, 2, 0},
  {"ltank",    kW,   "Air-Drop Tank",  12, kLightTank, kPicTank, 3, 4, 20, {kGun90, kGpmg, 0, 0},   {{20, 20}, {60, 0}},            0, 6, {3, 2, 1, 4, 2, 1, 1}, {}, 58, 80, 0, 25, 6, 5, 0, 7, 0, 0, 0, 2, 0},
  {"ac",       kWE,  "Scout Car",      11, kArmouredCar, kPicCarrier, 2, 3, 30, {kHmg, 0, 0, 0},      {{50, 10}},                     0, 0, {1, 1, 1, 0, 0, 0, 0}, {}, 46, 75, 4, 15, 6, 0, 0, 10, 0, 0, 0, 1, 0},
  {"apc",      kW,   "Halftrack",      25, kTrackedCarrier, kPicCarrier, 3, 2, 18, {kHmg, kGpmg, 0, 0}, {{50, 10}, {40, 0}},      0, 0, {2, 1, 1, 0, 0, 0, 0}, {}, 46, 68, 10, 20, 5, 0, 0, 10, 0, 0, 0, 2, 0},
  {"sphow",    kW,   "SP 105mm How",  130, kSelfPropelledHowitzer, kPicSelfPropelled, 4, 5, 15, {kHowitzer105, kHmg, 0, 0}, {{50, 0}, {30, 0}}, 0, 0, {3, 2, 2, 2, 1, 1, 1}, {}, 50, 85, 0, 30, 5, 0, 0, 6, 0, 0, 0, 3, 0},
  {"sphow",    kE,   "SP 122mm How",  130, kSelfPropelledHowitzer, kPicSelfPropelled, 4, 4, 16, {kHowitzer122, kGpmg, 0, 0}, {{40, 0}, {30, 0}}, 0, 0, {3, 2, 1, 2, 1, 1, 1}, {}, 70, 125, 0, 30, 5, 0, 0, 6, 0, 4, 0, 3, 0},
  {"spflak",   kW,   "SP Twin 40mm",   22, kSelfPropelledFlak, kPicSelfPropelled, 3, 4, 14, {kAa40, 0, 0, 0}, {{80, 20}},        0, 0, {2, 1, 1, 1, 1, 1, 1}, {}, 50, 80, 0, 25, 6, 0, 0, 10, 0, 0, 0, 2, 0},
  {"spflak",   kE,   "SP Quad 23mm",   22, kSelfPropelledFlak, kPicSelfPropelled, 3, 4, 16, {kTwin23, 0, 0, 0}, {{120, 30}}, 0, 0, {2, 1, 1, 2, 1, 1, 1}, {}, 66, 125, 0, 25, 6, 20, 0, 12, 0, 0, 0, 2, 0},
  {"jeep",     kW,   "RCL Jeep",       26, kUtilityVehicle, kPicLorry, 2, 3, 28, {kRecoillessRifle, kGpmg, 0, 0}, {{4, 6}, {30, 0}}, 0, 0, {}, {}, 55, 90, 4, 15, 5, 0, 0, 6, 0, 0, 0, 1, 0},
  {"strike",   kWE,  "Prop Striker",   44, kFighterBomber, kPicAircraft, 5, 1, 45, {kAirCannon, kBomb500, kNapalm, 0}, {{20, 2}, {1, 2}, {1, 2}}, 0, 0, {2, 1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 1}, 46, 70, 0, 0, 6, 0, 0, 6, 0, 0, 0, 0, 0},
  {"helo",     kWE,  "Utility Heli",   53, kTransportHelicopter, kPicHelicopter, 4, 2, 28, {kGpmg, 0, 0, 0}, {{30, 0}},           0, 0, {1, 1, 1, 0, 0, 0, 0}, {}, 60, 95, 8, 0, 6, 0, 0, 6, 0, 0, 0, 0, 0},
  // Western and eastern lines, late years.
  {"infsam",   kWE,  "SAM Team II",    29, kAntiTankTeam, kPicSquad, 1, 2, 4, {kShoulderSam, kAssaultRifle, 0, 0}, {{4, 0}, {20, 0}}, 0, 0, {}, {}, 95, 125, 0, 2, 40, 20, 0, 4, 0, 0, 0, 0, 0},
  {"sniper",   kWE,  "Long Rifle Tm",  45, kInfantry, kPicSquad, 1, 2, 5, {kSniperRifle, kAssaultRifle, 0, 0}, {{30, 0}, {20, 0}}, 0, 0, {}, {}, 95, 125, 0, 2, 9, 0, 10, 4, 0, 0, 0, 0, 0},
  {"hmortar",  kWE,  "120mm Mortar II",152, kMortar, kPicGun, 2, 5, 1, {kMortar120, kAssaultRifle, 0, 0}, {{40, 0}, {20, 0}},  0, 0, {}, {}, 95, 125, 0, 10, 5, 0, 0, 7, 0, 0, 0, 0, 0},
  {"jeep",     kWE,  "Armd Patrol Car",26, kUtilityVehicle, kPicLorry, 2, 3, 26, {kHmg, kGrenadeLauncher, 0, 0}, {{50, 10}, {30, 0}}, 0, 0, {2, 2, 1, 0, 0, 0, 1}, {}, 100, 125, 4, 15, 6, 0, 0, 10, 0, 0, 4, 3, 0},
  {"spsam",    kWE,  "SP SAM II",      30, kMissileCarrier, kPicSelfPropelled, 3, 3, 20, {kVehicleSam, kGpmg, 0, 0}, {{8, 0}, {30, 0}}, 0, 0, {2, 1, 1, 1, 1, 1, 1}, {}, 100, 125, 0, 25, 40, 110, 0, 4, 0, 0, 4, 2, 0},
  {"sphow",    kWE,  "SP Howitzer II",130, kSelfPropelledHowitzer, kPicSelfPropelled, 4, 4, 16, {kHowitzer155, kHmg, 0, 0}, {{50, 0}, {30, 0}}, 0, 0, {4, 2, 2, 3, 2, 1, 1}, {}, 100, 125, 0, 30, 40, 20, 20, 7, 0, 0, 4, 3, 0},
  {"atthelo",  kWE,  "Attack Heli II",203, kAttackHelicopter, kPicHelicopter, 4, 2, 32, {kHeliAtgm, kHeliRockets, kCannon30, 0}, {{0, 8}, {16, 0}, {40, 10}}, 0, 0, {4, 2, 1, 0, 0, 0, 0}, {}, 100, 125, 0, 0, 45, 30, 20, 6, 1, 0, 0, 0, 0},
  {"helo",     kWE,  "Transport Heli2",53, kTransportHelicopter, kPicHelicopter, 5, 3, 32, {kGpmg, kGpmg, 0, 0}, {{40, 0}, {40, 0}}, 0, 0, {2, 1, 1, 0, 0, 0, 0}, {}, 95, 125, 12, 0, 40, 0, 0, 6, 0, 0, 0, 0, 0},
  {"tank",     kW,   "120mm MBT III",  59, kMainBattleTank, kPicTank, 5, 4, 18, {kGun120, kGpmg, kHmg, 0}, {{15, 5}, {60, 0}, {30, 0}}, 24, 10, {65, 14, 7, 75, 20, 11, 5}, {100, 24, 10, 120, 28, 14, 5}, 110, 125, 0, 30, 45, 50, 30, 8, 1, 0, 8, 3, 0},
  {"ifv",      kW,   "Tracked IFV III",125, kFightingVehicle, kPicCarrier, 4, 3, 19, {kCannon30, kGpmg, kTopAttackAtgm, 0}, {{40, 30}, {60, 0}, {0, 4}}, 0, 0, {14, 6, 4, 9, 4, 3, 2}, {}, 110, 125, 6, 25, 45, 45, 25, 10, 1, 0, 4, 4, 0},
  {"ac",       kW,   "Wheeled Gun Veh", 11, kArmouredCar, kPicCarrier, 3, 4, 28, {kGun105, kGpmg, 0, 0}, {{20, 15}, {60, 0}},        8, 5, {5, 3, 2, 6, 3, 2, 1}, {}, 100, 125, 0, 25, 40, 30, 20, 7, 1, 0, 4, 3, 0},
  {"atgm",     kW,   "Light ATGM Tm", 206, kAntiTankTeam, kPicSquad, 1, 2, 4, {kTandemAtgm, kAssaultRifle, 0, 0}, {{0, 4}, {20, 0}}, 0, 0, {}, {}, 100, 125, 0, 2, 40, 10, 0, 4, 0, 0, 0, 0, 0},
  {"tank",     kE,   "125mm MBT III",  59, kMainBattleTank, kPicTank, 4, 3, 19, {kGun125, kGpmg, kHmg, kTandemAtgm}, {{15, 5}, {60, 0}, {30, 0}, {0, 4}}, 22, 10, {60, 12, 7, 70, 18, 10, 5}, {95, 22, 10, 110, 25, 12, 5}, 110, 125, 0, 30, 45, 45, 25, 7, 1, 0, 8, 3, 0},
  {"apc",      kE,   "Wheeled APC III",23, kWheeledCarrier, kPicCarrier, 3, 2, 25, {kCannon30, kGpmg, 0, 0}, {{40, 20}, {60, 0}},   0, 0, {5, 3, 2, 3, 2, 1, 1}, {}, 100, 125, 10, 20, 40, 20, 20, 10, 1, 5, 6, 3, 0},
  {"ifv",      kE,   "Inf IFV III",125, kFightingVehicle, kPicCarrier, 3, 3, 21, {kCannon30, kGpmg, kTandemAtgm, kGrenadeLauncher}, {{40, 30}, {60, 0}, {0, 4}, {30, 0}}, 0, 0, {10, 4, 3, 7, 3, 2, 2}, {}, 105, 125, 7, 25, 45, 35, 20, 10, 1, 4, 6, 4, 0},
  // Irregular line: militias, older and captured weapons, technicals.
  {"rifle",    kG,   "Militia Squad", 230, kInfantry, kPicSquad, 1, 10, 5, {kBoltRifle, kSmg, 0, 0}, {{50, 0}, {30, 0}},           0, 0, {}, {}, 46, 125, 0, 9, 5, 0, 0, 6, 0, 0, 0, 0, 0},
  {"rifle",    kG,   "Village Guard", 230, kInfantry, kPicSquad, 1, 8, 5, {kBoltRifle, 0, 0, 0}, {{40, 0}},                      0, 0, {}, {}, 46, 125, 0, 8, 6, 0, 0, 6, 0, 0, 0, 0, 0},
  {"rifle",    kG,   "Urban Cell",    230, kInfantry, kPicSquad, 1, 6, 5, {kSmg, kRpg, 0, 0}, {{50, 0}, {0, 3}},                 0, 0, {}, {}, 62, 125, 0, 6, 5, 0, 0, 7, 0, 0, 0, 0, 0},
  {"rifle",    kG,   "Veteran Band",  230, kInfantry, kPicSquad, 1, 8, 5, {kAssaultRifle, kGpmg, kRpg, 0}, {{60, 0}, {40, 0}, {0, 3}}, 0, 0, {}, {}, 70, 125, 0, 8, 6, 0, 0, 8, 0, 0, 0, 0, 0},
  {"rifle",    kG,   "Workers Militia",230, kInfantry, kPicSquad, 1, 10, 5, {kBattleRifle, kLmg, 0, 0}, {{50, 0}, {30, 0}},      0, 0, {}, {}, 50, 100, 0, 9, 5, 0, 0, 7, 0, 0, 0, 0, 0},
  {"infat",    kG,   "Bazooka Gunners",236, kAntiTankTeam, kPicSquad, 1, 2, 5, {kBazooka, kBoltRifle, 0, 0}, {{0, 5}, {10, 0}},  0, 0, {}, {}, 46, 95, 0, 2, 6, 0, 0, 6, 0, 0, 0, 0, 0},
  {"infat",    kG,   "Tank Hunters",  236, kAntiTankTeam, kPicSquad, 1, 3, 5, {kRpg, kDemolition, kSmg, 0}, {{0, 4}, {3, 0}, {20, 0}}, 0, 0, {}, {}, 62, 125, 0, 3, 6, 0, 0, 6, 0, 0, 0, 0, 0},
  {"infat",    kG,   "LAW Gunners",   236, kAntiTankTeam, kPicSquad, 1, 2, 5, {kLaw, kAssaultRifle, 0, 0}, {{0, 4}, {20, 0}},    0, 0, {}, {}, 70, 125, 0, 2, 6, 0, 0, 6, 0, 0, 0, 0, 0},
  {"mg",       kG,   "GPMG Crew",       4, kMachineGunTeam, kPicSquad, 1, 3, 4, {kGpmg, kBoltRifle, 0, 0}, {{70, 0}, {10, 0}},    0, 0, {}, {}, 46, 125, 0, 3, 6, 0, 0, 10, 0, 0, 0, 0, 0},
  {"mg",       kG,   "Old Heavy MG",    4, kMachineGunTeam, kPicSquad, 1, 4, 3, {kHmg, kBoltRifle, 0, 0}, {{50, 10}, {10, 0}},    0, 0, {}, {}, 46, 95, 0, 4, 6, 0, 0, 8, 0, 0, 0, 0, 0},
  {"mortar",   kG,   "Militia Mortar",  5, kMortar, kPicGun, 1, 4, 3, {kMortar81, kBoltRifle, 0, 0}, {{25, 0}, {10, 0}},         0, 0, {}, {}, 46, 125, 0, 4, 4, 0, 0, 6, 0, 0, 0, 0, 0},
  {"lmortar",  kG,   "Light Mortar Tm",153, kMortar, kPicGun, 1, 2, 4, {kMortar60, kBoltRifle, 0, 0}, {{25, 0}, {10, 0}},        0, 0, {}, {}, 46, 125, 0, 2, 4, 0, 0, 7, 0, 0, 0, 0, 0},
  {"lmortar",  kG,   "Raid Mortar",   153, kMortar, kPicGun, 1, 2, 5, {kMortar60, kAssaultRifle, 0, 0}, {{20, 0}, {20, 0}},     0, 0, {}, {}, 70, 125, 0, 2, 5, 0, 0, 8, 0, 0, 0, 0, 0},
  {"hmortar",  kG,   "Heavy Mortar Tm",152, kMortar, kPicGun, 2, 6, 1, {kMortar120, kBoltRifle, 0, 0}, {{20, 0}, {10, 0}},       0, 0, {}, {}, 60, 125, 0, 10, 4, 0, 0, 5, 0, 0, 0, 0, 0},
  {"rcl",      kG,   "RCL Gunners",   208, kAntiTankTeam, kPicGun, 1, 3, 3, {kRecoillessRifle, kAssaultRifle, 0, 0}, {{4, 5}, {20, 0}}, 0, 0, {}, {}, 62, 125, 0, 4, 5, 0, 0, 6, 0, 0, 0, 0, 0},
  {"rcl",      kG,   "Old RCL Team",  208, kAntiTankTeam, kPicGun, 1, 3, 3, {kRecoillessRifle, kBoltRifle, 0, 0}, {{3, 4}, {10, 0}}, 0, 0, {}, {}, 50, 95, 0, 4, 5, 0, 0, 5, 0, 0, 0, 0, 0},
  {"tank",     kG,   "ATGM Technical", 26, kUtilityVehicle, kPicLorry, 2, 3, 25, {kWireAtgm, kLmg, 0, 0}, {{0, 4}, {40, 0}},     0, 0, {}, {}, 75, 125, 4, 20, 6, 10, 0, 4, 0, 0, 0, 1, 0},
  {"tank",     kG,   "Cannon Techncl", 26, kUtilityVehicle, kPicLorry, 2, 3, 25, {kCannon20, kLmg, 0, 0}, {{40, 20}, {40, 0}}, 0, 0, {}, {}, 70, 125, 4, 20, 5, 0, 0, 8, 0, 0, 0, 1, 0},
  {"tank",     kG,   "Captured Jeep",  26, kUtilityVehicle, kPicLorry, 2, 2, 28, {kGpmg, kBoltRifle, 0, 0}, {{40, 0}, {20, 0}},  0, 0, {}, {}, 46, 100, 4, 15, 5, 0, 0, 8, 0, 0, 0, 1, 0},
  {"apc",      kG,   "Armoured Lorry",183, kTruck, kPicLorry, 3, 2, 20, {kLmg, kBoltRifle, 0, 0}, {{40, 0}, {20, 0}},           0, 0, {1, 1, 1, 0, 0, 0, 0}, {}, 46, 125, 10, 20, 4, 0, 0, 8, 0, 0, 0, 2, 0},
  {"captank",  kG,   "Captured Tank",  59, kMediumTank, kPicTank, 4, 4, 12, {kGun85, kGpmg, 0, 0},   {{20, 15}, {40, 0}},            0, 0, {9, 5, 3, 11, 6, 4, 2}, {}, 50, 125, 0, 30, 4, 0, 0, 5, 0, 0, 0, 2, 0},
  {"capapc",   kG,   "Captured APC",   23, kWheeledCarrier, kPicCarrier, 3, 2, 20, {kHmg, 0, 0, 0},  {{40, 10}},                     0, 0, {2, 1, 1, 1, 1, 1, 1}, {}, 55, 125, 10, 20, 5, 0, 0, 8, 0, 3, 0, 2, 0},
  {"aagun",    kG,   "Quad 14.5 AA",    8, kFlakGun, kPicGun, 2, 5, 1, {kHmg, kHmg, 0, 0},         {{80, 20}, {80, 20}},            0, 0, {}, {}, 60, 125, 0, 8, 6, 0, 0, 12, 0, 0, 0, 0, 0},
  {"aagun",    kG,   "Single 14.5 AA",  8, kFlakGun, kPicGun, 1, 3, 2, {kHmg, 0, 0, 0},            {{60, 20}},                      0, 0, {}, {}, 46, 125, 0, 4, 6, 0, 0, 10, 0, 0, 0, 0, 0},
  {"aatruck",  kG,   "Quad MG Truck", 181, kTruck, kPicLorry, 2, 3, 24, {kHmg, kHmg, 0, 0},              {{60, 20}, {60, 20}},           0, 0, {}, {}, 60, 125, 0, 20, 5, 0, 0, 12, 0, 0, 0, 1, 0},
  {"how",      kG,   "Captured How",  154, kHowitzer, kPicGun, 2, 7, 1, {kHowitzer122, 0, 0, 0},  {{25, 0}},                      0, 0, {}, {}, 55, 125, 0, 12, 3, 0, 0, 5, 0, 0, 0, 0, 0},
  {"mrl",      kG,   "Rocket Tubes",  151, kTowedRocketLauncher, kPicGun, 1, 2, 2, {kRocketSalvo, 0, 0, 0}, {{6, 0}},              0, 0, {}, {}, 70, 125, 0, 4, 3, 0, 0, 6, 0, 0, 0, 0, 0},
  {"scout",    kG,   "Runners",       234, kInfantry, kPicSquad, 1, 2, 7, {kSmg, 0, 0, 0}, {{20, 0}},                           0, 0, {}, {}, 46, 125, 0, 2, 7, 0, 0, 5, 0, 0, 0, 0, 0},
  {"sniper",   kG,   "Sharpshooters", 235, kInfantry, kPicSquad, 1, 2, 5, {kSniperRifle, kAssaultRifle, 0, 0}, {{30, 0}, {20, 0}}, 0, 0, {}, {}, 60, 125, 0, 2, 9, 0, 0, 4, 0, 0, 0, 0, 0},
  {"eng",      kG,   "Mine Layers",    20, kInfantry, kPicSquad, 1, 5, 5, {kBoltRifle, kDemolition, 0, 0}, {{30, 0}, {6, 0}},     0, 0, {}, {}, 46, 125, 0, 5, 6, 0, 0, 6, 0, 0, 0, 0, 0},
  {"eng",      kG,   "Bomb Makers",    20, kInfantry, kPicSquad, 1, 4, 5, {kAssaultRifle, kDemolition, 0, 0}, {{30, 0}, {6, 0}},  0, 0, {}, {}, 75, 125, 0, 4, 6, 0, 0, 6, 0, 0, 0, 0, 0},
  {"fo",       kG,   "Spotters",       63, kInfantry, kPicSquad, 1, 2, 5, {kBoltRifle, 0, 0, 0}, {{20, 0}},                      0, 0, {}, {}, 46, 125, 0, 2, 8, 0, 10, 3, 0, 0, 0, 0, 0},
  {"infsam",   kG,   "SAM Gunners",    29, kAntiTankTeam, kPicSquad, 1, 2, 5, {kShoulderSam, kAssaultRifle, 0, 0}, {{2, 0}, {20, 0}}, 0, 0, {}, {}, 70, 125, 0, 2, 6, 0, 0, 4, 0, 0, 0, 0, 0},
  {"scout",    kG,   "Trackers",      234, kInfantry, kPicSquad, 1, 3, 6, {kBoltRifle, kSmg, 0, 0}, {{30, 0}, {20, 0}},     0, 0, {}, {}, 46, 125, 0, 3, 8, 0, 0, 6, 0, 0, 0, 0, 0},
  {"truck",    kG,   "Old Lorry",      27, kTruck, kPicLorry, 3, 1, 22, {0, 0, 0, 0},                  {},                             0, 0, {}, {}, 46, 125, 10, 20, 4, 0, 0, 0, 0, 0, 0, 1, 0},
};

// Members "@" take the sub-formation of the same place in subRoles.
#define SUB "@"
// The first row of a role for a line is its standard form: sub-formations refer to it, and it is
// the one that gets reinforced. The first member is the leading unit, copied for each
// reinforcement. Members and subRoles run in parallel, so a company with "rifle" in place 0 needs
// kNoRole in place 0. A new second row for a role changes which formation its later purchase
// numbers stand for. Every key must have type rows in each line of the mask, or the formation is
// left out.
constexpr FormationTemplate kTemplates[] = {
  {kHeadquarters,      kAll, "Battalion HQ",    10, 5, {"hq", "fo", "jeep"}, {}},
  {kInfantryPlatoon,   kWE,  "Rifle Platoon",    3, 1, {"rifle", "rifle", "rifle", "mg"}, {}},
  {kInfantryPlatoon,   kG,   "Guerrilla Band",   3, 1, {"rifle", "rifle", "rifle", "mg", "infat"}, {}},
  {kInfantryCompany,   kWE,  "Rifle Company",    3, 2, {"rifle", SUB, SUB, SUB, SUB}, {kNoRole, kInfantryPlatoon, kInfantryPlatoon, kInfantryPlatoon, kMortarSection}},
  {kInfantryCompany,   kG,   "Guerrilla Coy",    3, 2, {"rifle", SUB, SUB, SUB}, {kNoRole, kInfantryPlatoon, kInfantryPlatoon, kMortarSection}},
  {kMechPlatoon,       kWE,  "Mech Platoon",     3, 1, {"apc", "apc", "apc", "rifle", "rifle", "rifle"}, {}},
  {kMechPlatoon,       kG,   "Motorised Band",   3, 1, {"apc", "apc", "rifle", "rifle"}, {}},
  {kMechCompany,       kAll, "Mech Company",     3, 2, {"apc", SUB, SUB, SUB}, {kNoRole, kMechPlatoon, kMechPlatoon, kMechPlatoon}},
  {kIfvPlatoon,        kWE,  "IFV Platoon",      3, 1, {"ifv", "ifv", "ifv", "rifle", "rifle", "rifle"}, {}},
  {kTankPlatoon,       kWE,  "Tank Platoon",     1, 1, {"tank", "tank", "tank"}, {}},
  {kTankPlatoon,       kG,   "Technicals",       1, 1, {"tank", "tank", "tank"}, {}},
  {kTankCompany,       kWE,  "Tank Company",     1, 2, {"tank", SUB, SUB, SUB}, {kNoRole, kTankPlatoon, kTankPlatoon, kTankPlatoon}},
  {kTankCompany,       kG,   "Technical Coy",    1, 2, {"tank", SUB, SUB}, {kNoRole, kTankPlatoon, kTankPlatoon}},
  {kAssaultPlatoon,    kAll, "Assault Pioneer",  3, 1, {"eng", "eng", "eng", "mg"}, {}},
  {kAssaultGuns,       kAll, "Assault Section",  1, 0, {"tank", "tank"}, {}},
  {kDefencePlatoon,    kAll, "Defence Platoon",  4, 1, {"mg", "mg", "infat", "infat", "rifle"}, {}},
  {kAntiTankPlatoon,   kWE,  "AT Gun Platoon",   4, 1, {"atgun", "atgun", "atgun"}, {}},
  {kAntiTankPlatoon,   kG,   "AT Platoon",       4, 1, {"rcl", "rcl", "infat", "infat"}, {}},
  {kAtgmSection,       kWE,  "ATGM Section",     4, 0, {"atgm", "atgm", "atgm"}, {}},
  {kAtgmSection,       kG,   "RCL Section",      4, 0, {"rcl", "rcl", "rcl"}, {}},
  {kSpAtgmSection,     kWE,  "SP ATGM Section",  1, 0, {"spatgm", "spatgm"}, {}},
  {kSpAtgmSection,     kG,   "RPG Section",      4, 0, {"infat", "infat", "infat"}, {}},
  {kReconSection,      kWE,  "Recon Section",    4, 0, {"ac", "ac"}, {}},
  {kReconSection,      kG,   "Mobile Patrol",    4, 0, {"tank", "scout"}, {}},
  {kReconSection,      kWE,  "Recce Patrol",     4, 0, {"ac", "ac", "ac", "scout"}, {}},
  {kReconSection,      kG,   "Foot Patrol",      4, 0, {"scout", "scout", "mg"}, {}},
  {kArmouredRecon,     kWE,  "Armd Recon Plt",   1, 1, {"ltank", "ltank", "ac", "ac"}, {}},
  {kArmouredRecon,     kG,   "Raiding Party",    1, 1, {"tank", "tank", "scout"}, {}},
  {kScouts,            kAll, "Scout Section",    3, 0, {"scout", "scout"}, {}},
  {kScouts,            kAll, "Scout Patrol",     3, 0, {"scout", "scout", "scout", "jeep"}, {}},
  {kSnipers,           kAll, "Sniper Section",   3, 0, {"sniper", "sniper"}, {}},
  {kHeavyWeapons,      kAll, "Weapons Platoon",  3, 1, {"mg", "mg", "lmortar", "lmortar"}, {}},
  {kMortarSection,     kAll, "Mortar Section",   2, 0, {"mortar", "mortar"}, {}},
  {kHeavyMortars,      kAll, "Heavy Mortars",    2, 0, {"hmortar", "hmortar", "fo"}, {}},
  {kHowitzerBattery,   kWE,  "Field Battery",    2, 1, {"how", "how", "how", "fo"}, {}},
  {kHowitzerBattery,   kG,   "Gun Section",      2, 1, {"how", "how"}, {}},
  {kSpHowitzerBattery, kWE,  "SP Battery",       2, 1, {"sphow", "sphow", "sphow", "fo"}, {}},
  {kSpHowitzerBattery, kG,   "Rocket Section",   2, 0, {"mrl", "mrl"}, {}},
  {kOffMapBattery,     kWE,  "Off-map Bty",      2, 0, {"offmap"}, {}},
  {kOffMapHeavyBattery,kWE,  "Off-map Hvy Bty",  2, 0, {"offheavy"}, {}},
  {kOffMapHeavyBattery,kWE,  "Off-map Hvy Bn",   2, 0, {"offheavy", "offheavy"}, {}},
  {kRocketBattery,     kWE,  "Rocket Battery",   2, 0, {"rocket"}, {}},
  {kRocketBattery,     kG,   "Rocket Rails",     2, 0, {"mrl", "mrl", "mrl"}, {}},
  {kAaGuns,            kAll, "AA Gun Section",   4, 0, {"aagun", "aagun"}, {}},
  {kSpFlak,            kWE,  "SP Flak Section",  4, 0, {"spflak", "spflak"}, {}},
  {kSpFlak,            kG,   "AA Technicals",    4, 0, {"aatruck", "aatruck"}, {}},
  {kInfantrySam,       kAll, "SAM Section",      4, 0, {"infsam", "infsam"}, {}},
  {kSpSam,             kWE,  "SP SAM Section",   4, 0, {"spsam", "spsam"}, {}},
  {kAaMachineGuns,     kAll, "AA MG Section",    4, 0, {"aatruck", "aatruck"}, {}},
  {kStrikeAircraft,    kWE,  "Strike Flight",    5, 0, {"strike", "strike"}, {}},
  {kStrikeAircraft,    kWE,  "Strike Sortie",    5, 0, {"strike"}, {}},
  {kAttackHelicopters, kWE,  "Attack Helos",     5, 0, {"atthelo", "atthelo"}, {}},
  {kAirmobile,         kWE,  "Airmobile Plt",    5, 1, {"helo", "helo", "rifle", "rifle"}, {}},
  {kObservers,         kAll, "Observer Team",    4, 0, {"fo", "jeep"}, {}},
  {kFortifications,    kAll, "Strongpoint",      4, 0, {"bunker", "bunker", "mg"}, {}},
  {kFortifications,    kAll, "Bunker Line",      4, 0, {"bunker", "bunker", "bunker", "infat"}, {}},
  {kRiverCrossing,     kWE,  "River Crossing",   4, 1, {"amphib", "amphib", "eng"}, {}},
  {kRiverCrossing,     kG,   "Ferry Party",      4, 1, {"eng", "eng"}, {}},
  {kBeachAssault,      kWE,  "Landing Party",    4, 1, {"amphib", "amphib", "amphib", "rifle", "rifle", "rifle"}, {}},
};
#undef SUB
// clang-format on

// The nations that field the eastern and the irregular equipment lines.
constexpr int kEastNations[] = {1,  2,  3,  9,  11, 14, 17, 19, 23, 36, 37, 38, 39, 40, 41,
                                49, 50, 55, 56, 58, 63, 67, 76, 77, 79, 81, 87, 89, 90, 93};
// The numbers here must not be repeated in the eastern list, because this list is searched first
// and would win.
constexpr int kIrregularNations[] = {8, 22, 70, 72};

}  // namespace

// Yields exactly one line bit for any number: 70 is in the irregular list, 17 is in the eastern
// one, and 12 is in neither and so is western. Moving a nation between lists changes its types,
// their numbers and its formations together.
Line NationLine(int nation) {
  if (std::find(std::begin(kIrregularNations), std::end(kIrregularNations), nation) !=
      std::end(kIrregularNations)) {
    return kIrregular;
  }
  if (std::find(std::begin(kEastNations), std::end(kEastNations), nation) !=
      std::end(kEastNations)) {
    return kEast;
  }
  // The western line is the fallback, so a nation missing from both lists gets a complete set of
  // types. Numbers outside 1 to 99 end here too, as no range is checked.
  return kWest;
}

// The order of these rows has no effect, because each one is stored under its own weapon number.
// Two rows with the same number would leave only the later one.
std::span<const WeaponRow> Weapons() {
  return kWeapons;
}

// The span looks into a constant array, so it and pointers taken from it stay valid for the whole
// run. Callers depend on the table order when they hand out type numbers.
std::span<const TypeRow> Types() {
  return kTypes;
}

// Callers walk the rows in table order both to find a role's first template and to hand out free
// formation numbers, so sorting the rows would change the finished files.
std::span<const FormationTemplate> Templates() {
  return kTemplates;
}

// Takes the position in a purchase list, not the formation number stored there. Positions that
// share a role bring in several numbers for it, and VariantOf then spreads them over the role's
// templates and their reinforced forms. No case returns kAtgmSection, so that role gets its number
// from the free ones in NumberFormations.
Role RoleOfPicklistEntry(int entry) {
  switch (entry) {
    // Each line has a single company template, so a second number of this role is a reinforced
    // one. "Rifle Company" is cut to 12 characters and becomes "Rifle Compan +1", with one more
    // squad and not one more platoon.
    case 1:
      return kInfantryCompany;
    // One template serves all lines, but its three sub-formations follow the nation: "Mech
    // Platoon" in the western and eastern lines, "Motorised Band" in the irregular one.
    case 2:
    case 5:
      return kMechCompany;
    // This role is also a part of the infantry company. If its lowest number is 12, the company's
    // platoons are stored as member 1012, so the entry supplies both a purchase of its own and the
    // company's building block.
    case 8:
      return kInfantryPlatoon;
    // The dates depend on the carriers. Eastern "apc" rows begin in 1950, so an eastern nation in
    // service from 1946 gets this platoon from month 50 * 12 = 600, January 1950.
    case 9:
    case 10:
    case 13:
      return kMechPlatoon;
    // The irregular line has no template for this role, so its number is dropped for those nations
    // before numbering. Western nations get the platoon from 1980 at the earliest, eastern ones
    // from 1967, when their first "ifv" row begins.
    case 16:
      return kIfvPlatoon;
    // The leading unit is a machine-gun team, so a second number adds a third team behind the
    // rifle squad. Its name is cut to "Defence Plat +1".
    case 17:
      return kDefencePlatoon;
    // Engineer squads on purchase page 3. The role of the following entries has a similar name but
    // is made of two "tank" units on page 1, so the two can't be exchanged.
    case 18:
      return kAssaultPlatoon;
    // The members have the key "tank", which stands for a technical in the irregular line. A
    // second number has three of them, as many as a tank platoon, but keeps the formation type of
    // a section.
    case 19:
    case 20:
    case 145:
      return kAssaultGuns;
    // Two templates share this role. The first number is "Strike Flight" with two aircraft, the
    // second "Strike Sortie" with one, and a third is "Strike Fligh +1" with three. Irregular
    // nations have no template here and lose the number.
    case 22:
    case 23:
    case 111:
    case 113:
      return kStrikeAircraft;
    // The template is the same for all lines, and the guns differ through the "aagun" rows.
    // Several of these rows overlap in time, which keeps the section available from 1946 to 2025.
    case 27:
      return kAaGuns;
    // Western vehicles of this kind begin in 1950 and eastern ones in 1955, and the formation
    // opens with them. Irregular nations get gun trucks from 1946 instead.
    case 28:
      return kSpFlak;
    // The "infsam" rows begin in 1968, month 816. For a nation whose service ended earlier the
    // role still gets its number, but the key is missing and the formation record stays blank.
    case 29:
    case 30:
      // Available from 1970 and only in the western and eastern lines. Two different numbers give
      // "SP SAM Section" with two vehicles and "SP SAM Secti +1" with three.
      return kInfantrySam;
    case 31:
    case 32:
      return kSpSam;
    // For an irregular nation this has the same two "aatruck" members as its "AA Technicals",
    // under another name and role. The roles stay apart, so each keeps its own numbering and
    // count.
    case 33:
      return kAaMachineGuns;
    // Entries 98 and 99 below add to the same role. Its two templates are "Scout Section" and
    // "Scout Patrol", and from the third number on the section is reinforced, first as "Scout
    // Sectio +1".
    case 34:
    case 35:
    case 87:
      return kScouts;
    // The template has one battery, so each further number adds a whole one. Five different
    // numbers end with "Off-map Bty +4" and its five batteries.
    case 37:
    case 49:
    case 51:
    case 54:
    case 56:
      return kOffMapBattery;
    // The first two numbers are the battery and the battalion of two batteries. A third would be
    // "Off-map Hvy +1", which also has two, so only the name tells it from the battalion.
    case 38:
    case 47:
      return kOffMapHeavyBattery;
    // Also a part of the infantry company in each line, so the lowest number found here is the one
    // that the company refers to.
    case 40:
      return kMortarSection;
    // Reinforcement copies the first member to the end. The second number therefore reads mortar,
    // mortar, observer, mortar, and not all mortars ahead of the observer.
    case 41:
      return kHeavyMortars;
    // The western and eastern battery has three howitzers and an observer, the irregular one only
    // two guns. A number added to an irregular list therefore starts from a smaller unit.
    case 43:
      return kHowitzerBattery;
    // Western vehicles for this role begin in 1950 and eastern ones in 1962. The irregular
    // template has two rocket launchers instead and is open from 1946.
    case 44:
      return kSpHowitzerBattery;
    // The two western and eastern "rocket" rows overlap from 1980 to 1984 and together cover 1946
    // to 2025. A nation that starts in 1990 never gets the first row, so the formation then points
    // at "MLRS Battery".
    case 46:
      return kRocketBattery;
    // Up to five numbers share one template. They run from "Tank Platoon" with three tanks to
    // "Tank Platoon +4" with seven, and each reinforced name has exactly 15 characters.
    case 59:
    case 61:
    case 64:
    case 66:
    case 69:
      return kTankPlatoon;
    // The first member is a single tank, so a reinforced company gains one tank and no further
    // platoon. The western and eastern company has three platoons, the irregular one two.
    case 72:
    case 75:
    case 78:
      return kTankCompany;
    // Irregular nations use recoilless teams as the leading unit. The first of those rows begins
    // in 1948, so their platoon opens in month 576 although its other members exist from 1946.
    case 81:
    case 82:
    case 84:
      return kAntiTankPlatoon;
    // The western and eastern form is two amphibians and an engineer squad, led by an amphibian,
    // so a second number adds a vehicle. The irregular form adds engineers.
    case 88:
    case 89:
      return kRiverCrossing;
    // Four numbers would run up to "+3", which has seven members: the two machine-gun teams and
    // two mortars of the template and three more teams at the end.
    case 90:
    case 91:
    case 92:
    case 93:
      return kHeavyWeapons;
    // The western and eastern templates stand between irregular ones in the table. Only rows of
    // the nation's own line are counted, so the second number is "Recce Patrol" there and "Foot
    // Patrol" in the irregular line.
    case 94:
    case 95:
    case 96:
    case 97:
      return kReconSection;
    // Joins the scouts of entries 34, 35 and 87. Which template a number gets follows the size of
    // the formation number and not the entry, so a low number here can take "Scout Section" from
    // an earlier entry.
    case 98:
    case 99:
      return kScouts;
    // The leading unit is a light tank, so a second number has three of them and still two
    // armoured cars. The irregular form is led by a technical.
    case 100:
    case 102:
      return kArmouredRecon;
    // A reinforced team gains an observer and no second car, because only the first member is
    // copied.
    case 108:
    case 109:
      return kObservers;
    // Open from 1966, when the first "atthelo" row begins, and missing from the irregular line.
    case 112:
      return kAttackHelicopters;
    // Two templates again: "Strongpoint", then "Bunker Line". A third and a fourth number are
    // "Strongpoint +1" and "Strongpoint +2", with three and four bunkers around one machine-gun
    // team.
    case 115:
    case 116:
    case 140:
    case 141:
      return kFortifications;
    // Shares the count of entries 94 to 97, since numbers are counted by role. With five different
    // numbers the last is k = 4, two templates are found, and 4 - 2 + 1 gives three added cars.
    case 117:
      return kReconSection;
    // Western and eastern nations get missile vehicles on page 1 from 1965. The irregular line
    // answers the same role with three anti-tank teams on page 4, open from 1946.
    case 118:
    case 119:
    case 120:
      return kSpAtgmSection;
    // Seven different numbers would end with "+6". The template has four members, so that one
    // reaches ten and fills the member list completely. Added units are transport helicopters,
    // which exist from 1956.
    case 127:
    case 128:
    case 130:
    case 131:
    case 133:
    case 134:
    case 135:
      return kAirmobile;
    // One template for all lines, with the two-man teams or single marksmen coming from the
    // "sniper" rows. A second number has three of them.
    case 142:
      return kSnipers;
    // Led by amphibians, so reinforcement adds a carrier and not a rifle squad. Irregular nations
    // have no template for it, and their number is dropped.
    case 143:
    case 144:
      return kBeachAssault;
    // The caller skips such an entry, entry 3 for example, so its number is not added on its
    // account. Another entry holding the same number can still bring it in.
    default:
      return kNoRole;
  }
}

}  // namespace kit_oob
