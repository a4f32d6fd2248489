#include "datakit/oob_content.hpp"

#include <string_view>
#include <utility>
#include <vector>

#include "datakit/nations.hpp"
#include "datakit/unit_icons.hpp"
#include "oob/oob_file.hpp"
#include "platform/files/files.hpp"
#include "platform/msgbox/message_box.hpp"

namespace {

// Weapon numbers of the kit.
enum KitWeapon : std::uint8_t {
  kRifle = 1,
  kLmg,
  kMmg,
  kHmg,
  kLightMortar,
  kMediumMortar,
  kRocketLauncher,
  kAtgm,
  kGun76,
  kGun105,
  kGun120,
  kAutocannon,
  kHowitzer,
  kInfantrySam,
};

struct WeaponRow {
  std::uint8_t number;
  const char* name;
  std::uint8_t weaponClass, size, warhead, hePen, heKill, apPen, apKill, accuracy, range,
      sabotRange, sabotPen, heatPen;
};

// Pen and kill values are the OOB's own scales; an AP pen of 222 marks a HEAT weapon.
constexpr WeaponRow kWeapons[] = {
    {kRifle, "Rifle", 1, 0, 0, 1, 6, 1, 0, 12, 8, 0, 0, 0},
    {kLmg, "Light MG", 2, 0, 0, 1, 9, 2, 0, 10, 10, 0, 0, 0},
    {kMmg, "Medium MG", 3, 0, 0, 2, 12, 3, 0, 10, 16, 0, 0, 0},
    {kHmg, "12.7mm HMG", 5, 0, 1, 3, 12, 5, 2, 12, 20, 0, 0, 0},
    {kLightMortar, "60mm Mortar", 3, 0, 2, 3, 10, 0, 0, 8, 40, 0, 0, 0},
    {kMediumMortar, "81mm Mortar", 3, 0, 4, 5, 16, 0, 0, 8, 90, 0, 0, 0},
    {kRocketLauncher, "AT Rocket", 2, 0, 2, 4, 6, 222, 30, 10, 5, 0, 0, 40},
    {kAtgm, "ATGM", 13, 0, 3, 6, 8, 222, 40, 20, 50, 2, 0, 80},
    {kGun76, "76mm Gun", 6, 0, 4, 6, 14, 12, 30, 14, 40, 20, 15, 0},
    {kGun105, "105mm Gun", 6, 0, 5, 8, 18, 30, 40, 18, 50, 30, 40, 0},
    {kGun120, "120mm Gun", 6, 0, 6, 9, 20, 45, 50, 22, 60, 40, 65, 0},
    {kAutocannon, "25mm Cannon", 19, 0, 1, 3, 10, 6, 12, 16, 30, 20, 8, 0},
    {kHowitzer, "155mm Howitzer", 7, 0, 12, 14, 40, 0, 0, 10, 250, 0, 0, 0},
    {kInfantrySam, "Infantry SAM", 12, 0, 2, 0, 0, 222, 30, 18, 30, 0, 0, 0},
};

struct UnitRow {
  int slot;
  const char* name;
  std::uint8_t unitClass, size, crew, speed, moveClass;
  std::uint8_t weapons[4];
  std::uint8_t rounds[4][2];
  std::uint8_t steel[7];
  std::uint16_t cost;
  std::uint8_t firstYear, lastYear, liftCap, loadCost, vision, fireControl, rangeFinder;
};

// Move classes: 1 leg, 2 wheel, 4 track, 5 boat (the OOB's codes). Years after 1900.
constexpr UnitRow kUnits[] = {
    {1,
     "HQ Section",
     55,
     1,
     6,
     5,
     1,
     {kRifle, kLmg, 0, 0},
     {{40, 0}, {20, 0}},
     {},
     30,
     46,
     125,
     0,
     6,
     6,
     0,
     0},
    {2,
     "Rifle Squad",
     67,
     1,
     9,
     5,
     1,
     {kRifle, kLmg, kRocketLauncher, 0},
     {{60, 0}, {30, 0}, {0, 4}},
     {},
     25,
     46,
     125,
     0,
     9,
     5,
     0,
     0},
    {3,
     "MG Team",
     4,
     1,
     3,
     4,
     1,
     {kMmg, kRifle, 0, 0},
     {{60, 0}, {20, 0}},
     {},
     20,
     46,
     125,
     0,
     3,
     5,
     0,
     0},
    {4,
     "Mortar Team",
     5,
     1,
     4,
     3,
     1,
     {kMediumMortar, kRifle, 0, 0},
     {{40, 0}, {10, 0}},
     {},
     35,
     46,
     125,
     0,
     4,
     4,
     0,
     0},
    {5,
     "ATGM Team",
     2,
     1,
     3,
     4,
     1,
     {kAtgm, kRifle, 0, 0},
     {{0, 6}, {20, 0}},
     {},
     45,
     65,
     125,
     0,
     3,
     6,
     10,
     0},
    {6,
     "Medium Tank",
     13,
     4,
     5,
     14,
     4,
     {kGun76, kMmg, 0, 0},
     {{30, 20}, {60, 0}},
     {60, 40, 25, 80, 50, 40, 10},
     120,
     46,
     79,
     0,
     30,
     5,
     5,
     5},
    {7,
     "Main Battle Tank",
     59,
     4,
     4,
     20,
     4,
     {kGun120, kMmg, kHmg, 0},
     {{20, 25}, {60, 0}, {40, 0}},
     {160, 60, 30, 180, 70, 40, 15},
     220,
     80,
     125,
     0,
     40,
     6,
     40,
     25},
    {8,
     "Tracked APC",
     25,
     3,
     2,
     18,
     4,
     {kHmg, 0, 0, 0},
     {{60, 10}},
     {20, 14, 10, 0, 0, 0, 6},
     60,
     55,
     125,
     10,
     20,
     5,
     0,
     0},
    {9, "Medium Truck", 27, 3, 1, 25, 2, {0, 0, 0, 0}, {}, {}, 15, 46, 125, 12, 15, 4, 0, 0},
    {10,
     "Scout Car",
     11,
     2,
     3,
     28,
     2,
     {kHmg, 0, 0, 0},
     {{50, 10}},
     {10, 8, 6, 10, 8, 6, 3},
     40,
     46,
     125,
     0,
     12,
     7,
     0,
     0},
    {11,
     "IFV",
     25,
     3,
     3,
     20,
     4,
     {kAutocannon, kMmg, kAtgm, 0},
     {{40, 30}, {60, 0}, {0, 4}},
     {40, 25, 15, 45, 25, 15, 8},
     130,
     80,
     125,
     7,
     25,
     6,
     30,
     20},
    {12,
     "Field Howitzer",
     154,
     3,
     8,
     1,
     1,
     {kHowitzer, 0, 0, 0},
     {{40, 0}},
     {},
     90,
     46,
     125,
     0,
     30,
     3,
     0,
     0},
    {13,
     "Off-map Battery",
     10,
     0,
     0,
     0,
     1,
     {kHowitzer, 0, 0, 0},
     {{60, 0}},
     {},
     150,
     46,
     125,
     0,
     0,
     0,
     0,
     0},
    {14,
     "Infantry SAM",
     29,
     1,
     2,
     4,
     1,
     {kInfantrySam, kRifle, 0, 0},
     {{0, 3}, {20, 0}},
     {},
     40,
     70,
     125,
     0,
     2,
     8,
     0,
     0},
    {15,
     "Forward Observer",
     63,
     1,
     3,
     5,
     1,
     {kRifle, 0, 0, 0},
     {{30, 0}},
     {},
     30,
     46,
     125,
     0,
     3,
     8,
     0,
     0},
    {246, "Raft", 42, 1, 3, 4, 5, {kRifle, 0, 0, 0}, {{40, 0}}, {}, 0, 46, 125, 3, 0, 3, 0, 0},
    {247,
     "Barge",
     41,
     4,
     2,
     8,
     5,
     {0, 0, 0, 0},
     {},
     {5, 5, 5, 0, 0, 0, 0},
     0,
     46,
     125,
     30,
     0,
     3,
     0,
     0},
    {249, "Crew", 54, 1, 3, 5, 1, {kRifle, 0, 0, 0}, {{20, 0}}, {}, 0, 46, 125, 0, 3, 4, 0, 0},
};

struct FormationRow {
  int slot;
  const char* name;
  std::uint8_t buyPage, formType, fromYear, toYear;
  std::uint16_t members[10];
};

constexpr FormationRow kFormations[] = {
    {1, "Battalion HQ", 10, 5, 46, 125, {1, 15, 9}},
    {2, "Rifle Platoon", 3, 1, 46, 125, {1, 2, 2, 2, 3}},
    {3, "Mech Platoon", 3, 1, 80, 125, {11, 11, 11, 2, 2, 2}},
    {4, "Tank Platoon", 1, 1, 46, 79, {6, 6, 6}},
    {5, "Tank Platoon", 1, 1, 80, 125, {7, 7, 7, 7}},
    {6, "Mortar Section", 2, 0, 46, 125, {4, 4}},
    {7, "Artillery Bty", 2, 2, 46, 125, {12, 12, 15}},
    {8, "Recon Section", 4, 0, 46, 125, {10, 10}},
    {9, "Rifle Company", 3, 2, 46, 125, {1, 1002, 1002, 1002, 1006}},
};

// The map icon of each unit type (kit_icon numbers); types not listed show the medium tank.
int KitIconOf(std::string_view name) {
  static constexpr std::pair<std::string_view, int> kIcons[] = {
      {"HQ Section", kit_icon::kInfantry},        {"Rifle Squad", kit_icon::kInfantry},
      {"Forward Observer", kit_icon::kInfantry},  {"Crew", kit_icon::kInfantry},
      {"MG Team", kit_icon::kMachineGunTeam},     {"Mortar Team", kit_icon::kMortar},
      {"ATGM Team", kit_icon::kAntiTankTeam},     {"Infantry SAM", kit_icon::kAntiTankTeam},
      {"Medium Tank", kit_icon::kMediumTank},     {"Main Battle Tank", kit_icon::kMainBattleTank},
      {"Tracked APC", kit_icon::kTrackedCarrier}, {"Medium Truck", kit_icon::kTruck},
      {"Scout Car", kit_icon::kArmouredCar},      {"IFV", kit_icon::kFightingVehicle},
      {"Field Howitzer", kit_icon::kHowitzer},    {"Off-map Battery", kit_icon::kHowitzer},
      {"Raft", kit_icon::kAssaultBoat},           {"Barge", kit_icon::kLandingBarge},
  };
  for (const auto& [type, icon] : kIcons) {
    if (type == name) return icon;
  }
  return kit_icon::kMediumTank;
}

}  // namespace

void FillKitOob(int nation) {
  const auto n = static_cast<std::uint8_t>(nation);
  gOobData = TOobData{};
  gOobData.title = KitNationName(nation) + " order of battle";
  for (const WeaponRow& w : kWeapons) {
    gOobData.weapons[w.number] =
        TOobWeapon{w.name,   w.weaponClass, w.size,  w.warhead,    w.hePen,    w.heKill, w.apPen,
                   w.apKill, w.accuracy,    w.range, w.sabotRange, w.sabotPen, w.heatPen};
  }
  for (const UnitRow& r : kUnits) {
    TOobUnit u{};
    u.name = r.name;
    u.icon = static_cast<std::uint16_t>(KitIconOf(r.name));
    u.classId = r.unitClass;
    u.size = r.size;
    u.crew = r.crew;
    u.speed = r.speed;
    u.moveClass = r.moveClass;
    for (std::size_t i = 0; i < 4; ++i) {
      u.weapons[i] = r.weapons[i];
      u.rounds[i] = {r.rounds[i][0], r.rounds[i][1]};
    }
    for (std::size_t f = 0; f < 7; ++f) u.armour[kSteelArmour][f] = r.steel[f];
    u.cost = r.cost;
    u.nation = n;
    u.firstYear = r.firstYear;
    u.lastYear = r.lastYear;
    u.firstMonth = 1;
    u.lastMonth = 12;
    u.liftCap = r.liftCap;
    u.loadCost = r.loadCost;
    u.vision = r.vision;
    u.fireControl = r.fireControl;
    u.rangeFinder = r.rangeFinder;
    u.radio = 80;
    u.survivability = 1;
    gOobData.units[static_cast<std::size_t>(r.slot)] = u;
  }
  for (const FormationRow& f : kFormations) {
    TOobFormation form{};
    form.name = f.name;
    form.country = n;
    form.fromYear = f.fromYear;
    form.fromMonth = 1;
    form.toYear = f.toYear;
    form.toMonth = 12;
    form.buyPage = f.buyPage;
    form.formType = f.formType;
    for (std::size_t i = 0; i < 10; ++i) form.members[i] = f.members[i];
    gOobData.formations[static_cast<std::size_t>(f.slot)] = form;
  }
}

bool WriteKitOob(int nation, const std::filesystem::path& folder, std::string* error) {
  // The writer works on a loaded image: start from an empty one of the right size.
  std::vector<std::uint8_t> empty(oob_layout::kFileSize, 0);
  std::filesystem::path file = folder / NationOobFileName(nation);
  files::WriteResult made = files::WriteFileAtomic(file, empty);
  if (!made.ok) {
    if (error != nullptr) *error = made.error;
    return false;
  }
  msgbox::RecordingSink quiet;
  msgbox::ScopedSink scoped(&quiet);
  gOobFolder = folder.string();
  gLoadedNation = static_cast<std::uint16_t>(nation);
  if (LoadNationOob(nation) != kOobLoadOk) {
    if (error != nullptr) *error = "cannot read back " + file.string();
    return false;
  }
  FillKitOob(nation);
  if (SaveNationOob(nation, gOobFolder) != kOobSaveOk) {
    if (error != nullptr) {
      *error =
          quiet.messages.empty() ? "cannot write " + file.string() : quiet.messages.back().text;
    }
    return false;
  }
  return true;
}
