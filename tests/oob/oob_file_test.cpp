/*
 * Checks how nation OOB files are read into the global tables and written back. Most tests build a
 * byte image, load it, and compare the records with the image or a saved file with both. The
 * loaded bytes stay in a buffer that a save starts from, which is how bytes without a record
 * survive. The other tests cover what loading and saving alter on purpose, such as names, dates
 * and sizes, and what must stay untouched when either fails. The nation number and folder are
 * globals, so tests set them before they load.
 */
#include "oob/oob_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/oob/oob_fixture.hpp"

namespace {

namespace L = oob_layout;
using oob_fixture::OobTest;
using oob_fixture::Word;
using test_support::ReadBytes;
using test_support::WriteBytes;

// The file stores a column per field rather than a record per unit. This gives the offset of a
// slot's entry in the column at base, with width bytes per slot; callers add the position inside
// an entry themselves.
std::size_t At(std::size_t base, int slot, std::size_t width = 1) {
  return L::Entry(base, slot, width);
}

// The number is filled up to three digits, so 7 becomes 007 and 100 stays as it is.
TEST(OobNaming, NationNumbersGiveThreeDigitNames) {
  EXPECT_EQ(NationOobFileName(7), "obat007.obf");
  EXPECT_EQ(NationOobFileName(42), "obat042.obf");
  EXPECT_EQ(NationOobFileName(100), "obat100.obf");
}

TEST_F(OobTest, LoadUnpacksEveryEditedColumnFromItsOffset) {
  std::vector<std::uint8_t> image = LoadSample(7);
  EXPECT_EQ(gOobBytesRead, static_cast<std::int32_t>(L::kFileSize));
  EXPECT_TRUE(gOobLoaded);
  EXPECT_EQ(gOobFileName, "obat007.obf");
  EXPECT_EQ(gOobData.title, "Sample order of battle 7");

  // The first, second, a middle and the last slot: a wrong base shows at slot 1, and a wrong entry
  // width shows more clearly the higher the slot.
  for (int k : {1, 2, 500, 999}) {
    const TOobUnit& u = gOobData.units[static_cast<std::size_t>(k)];
    SCOPED_TRACE("unit " + std::to_string(k));
    EXPECT_EQ(u.classId, image[At(L::kUnitClass, k)]);
    EXPECT_EQ(u.unnamedA, image[At(L::kUnitUnnamedA, k)]);
    EXPECT_EQ(u.size, image[At(L::kUnitSize, k)]);
    EXPECT_EQ(u.crew, image[At(L::kUnitCrew, k)]);
    for (std::size_t j = 0; j < 4; ++j)
      EXPECT_EQ(u.weapons[j], image[At(L::kUnitWeapons, k, 4) + j]);
    // Eight bytes per unit hold four HE and AP pairs. Slot 3 is index 2, so its pair starts at 2 *
    // 2 = 4.
    EXPECT_EQ(u.rounds[2][0], image[At(L::kUnitRounds, k, 8) + 4]);  // slot 3 HE
    EXPECT_EQ(u.rounds[2][1], image[At(L::kUnitRounds, k, 8) + 5]);  // slot 3 AP
    EXPECT_EQ(u.speed, image[At(L::kUnitSpeed, k)]);
    // The 14 armour bytes are seven steel values followed by seven HEAT values. Steel hull front
    // is therefore byte 0, and HEAT top is 7 + 6 = 13.
    EXPECT_EQ(u.armour[kSteelArmour][kHullFront], image[At(L::kUnitArmour, k, 14)]);
    EXPECT_EQ(u.armour[kHeatArmour][kTop], image[At(L::kUnitArmour, k, 14) + 13]);
    EXPECT_EQ(u.era[kTurretRear], image[At(L::kUnitEra, k, 7) + 5]);
    EXPECT_EQ(u.radio, image[At(L::kUnitRadio, k)]);
    // Cost, picture and the three icons are two-byte values, so their slots are two bytes apart
    // and Word joins the pair.
    EXPECT_EQ(u.cost, Word(image, At(L::kUnitCost, k, 2)));
    EXPECT_EQ(u.picture, Word(image, At(L::kUnitPicture, k, 2)));
    EXPECT_EQ(u.icon, Word(image, At(L::kUnitIcon, k, 2)));
    EXPECT_EQ(u.winterIcon, Word(image, At(L::kUnitWinterIcon, k, 2)));
    EXPECT_EQ(u.desertIcon, Word(image, At(L::kUnitDesertIcon, k, 2)));
    EXPECT_EQ(u.vision, image[At(L::kUnitVision, k)]);
    EXPECT_EQ(u.sabotRounds, image[At(L::kUnitSabotRounds, k)]);
    EXPECT_EQ(u.heatRounds, image[At(L::kUnitHeatRounds, k)]);
    EXPECT_EQ(u.smokeDischargers, image[At(L::kUnitSmokeDischargers, k)]);
    EXPECT_EQ(u.moveClass, image[At(L::kUnitMoveClass, k)]);
    EXPECT_EQ(u.weaponSounds[3], image[At(L::kUnitWeaponSounds, k, 4) + 3]);
    EXPECT_EQ(u.unnamedB, image[At(L::kUnitUnnamedB, k)]);
  }
  for (int k : {1, 3, 249}) {
    const TOobWeapon& w = gOobData.weapons[static_cast<std::size_t>(k)];
    SCOPED_TRACE("weapon " + std::to_string(k));
    EXPECT_EQ(w.weaponClass, image[At(L::kWeaponClass, k)]);
    // HE and AP penetration share one column, two bytes per weapon with HE first; the kill values
    // are laid out the same way.
    EXPECT_EQ(w.hePen, image[At(L::kWeaponPen, k, 2)]);
    EXPECT_EQ(w.apPen, image[At(L::kWeaponPen, k, 2) + 1]);
    EXPECT_EQ(w.heKill, image[At(L::kWeaponKill, k, 2)]);
    EXPECT_EQ(w.apKill, image[At(L::kWeaponKill, k, 2) + 1]);
    EXPECT_EQ(w.heatPen, image[At(L::kHeatPen, k)]);
  }
  for (int k : {1, 2, 999}) {
    const TOobFormation& f = gOobData.formations[static_cast<std::size_t>(k)];
    SCOPED_TRACE("formation " + std::to_string(k));
    EXPECT_EQ(f.buyPage, image[At(L::kFormBuyPage, k)]);
    // Ten members of two bytes make 20 bytes per formation, so the last member begins at byte 18.
    EXPECT_EQ(f.members[9], Word(image, At(L::kFormMembers, k, 20) + 18));
    // Experience and morale modifiers are signed bytes: a stored 231 is read as -25. Comparing
    // without the cast would fail for negative values.
    EXPECT_EQ(f.expMod, static_cast<std::int8_t>(image[At(L::kFormExpMod, k)]));
    EXPECT_EQ(f.morMod, static_cast<std::int8_t>(image[At(L::kFormMorMod, k)]));
  }
  // Names of 15 characters have no terminator in the file and load whole.
  EXPECT_EQ(gOobData.units[1].name, "Fifteen chars!!");
  EXPECT_EQ(gOobData.weapons[1].name, "ABCDEFGHIJKLMNO");
  EXPECT_EQ(gOobData.formations[1].name, "Battalion HQ 01");
  EXPECT_TRUE(messages_.messages.empty());
}

// Equal bytes require a sample that the writer's date limits and name trimming leave alone; a
// value outside them would be changed by the save.
TEST_F(OobTest, UneditedSaveWritesTheSameBytes) {
  std::vector<std::uint8_t> image = LoadSample(12, 99);
  ASSERT_EQ(SaveNationOob(12, gOobFolder), kOobSaveOk);
  EXPECT_EQ(ReadBytes(NationPath(12)), image);
  EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(OobTest, EveryEditedFieldReadsBackAndUnreadBytesSurvive) {
  std::vector<std::uint8_t> image = LoadSample(7, 5);

  TOobUnit& u = gOobData.units[321];
  u.name = "Leopard 2A4";
  u.classId = 13;
  // The high and low bytes differ, so writing them in the wrong order would not read back as the
  // same number. 0xBEEF below also exceeds the signed 16-bit range.
  u.icon = 0x1234;
  u.picture = 0xBEEF;
  u.size = 4;
  u.crew = 4;
  u.weapons = {11, 12, 13, 14};
  u.rounds = {{{1, 2}, {3, 4}, {5, 6}, {7, 8}}};
  u.speed = 21;
  for (std::size_t j = 0; j < 7; ++j) {
    // Steel, HEAT and ERA get separate runs, 30 to 36, 40 to 46 and 50 to 56, so a mixed-up table
    // or face shows in the comparison.
    u.armour[0][j] = static_cast<std::uint8_t>(30 + j);
    u.armour[1][j] = static_cast<std::uint8_t>(40 + j);
    u.era[j] = static_cast<std::uint8_t>(50 + j);
  }
  u.radio = 90;
  // The years and months chosen here lie inside the writer's limits, 1 to 125 and 1 to 12;
  // otherwise the save would clamp them and they would not read back equal.
  u.firstYear = 79;
  u.lastYear = 120;
  u.cost = 777;
  u.nation = 7;
  u.fireControl = 8;
  u.sabotRounds = 9;
  u.heatRounds = 10;
  u.stabiliser = 11;
  u.survivability = 12;
  u.vision = 13;
  u.swimSpeed = 14;
  u.smokeDischargers = 15;
  u.rateOfFire = 16;
  u.liftCap = 17;
  u.loadCost = 18;
  u.ew = 19;
  u.rangeFinder = 20;
  u.moveClass = 4;
  u.firstMonth = 3;
  u.lastMonth = 11;
  u.unitSound = 22;
  u.weaponSounds = {23, 24, 25, 26};
  u.unnamedA = 27;
  u.unnamedB = 28;
  u.winterIcon = 0x0102;
  u.desertIcon = 0xFFFE;

  TOobWeapon& w = gOobData.weapons[200];
  // The values follow the field order of TOobWeapon: class, size, warhead, HE penetration and
  // kill, AP penetration and kill, accuracy, range, sabot range and penetration, HEAT penetration.
  // The 200 would turn negative if it were read as a signed byte.
  w = TOobWeapon{"120mm L44", 6, 120, 8, 30, 40, 200, 50, 60, 70, 80, 90, 100};
  TOobFormation& f = gOobData.formations[444];
  // The end of the list holds the modifiers -25 and 25, one of each sign. Member 1999 stands for
  // formation 999, the highest slot.
  f = TOobFormation{"Tank Coy", 7, 80, 2, 110, 9, 1, 2, {321, 1003, 0, 5, 6, 7, 8, 9, 10, 1999},
                    -25,        25};
  gOobData.title = "Edited title";

  // This is a copy by value. The references above point into gOobData, which the reset and the
  // second load overwrite, so the unit's expected values have to be kept apart.
  TOobData edited = gOobData;
  ASSERT_EQ(SaveNationOob(7, gOobFolder), kOobSaveOk);
  std::vector<std::uint8_t> saved = ReadBytes(NationPath(7));

  // Bytes no record holds are written back as they were read.
  for (std::size_t at :
       {L::kWeaponUnnamed + 200, L::kUnitSlopes + 321 * 6, L::kUnitSlopes + 321 * 6 + 5,
        L::kWeaponSpare + 1234, L::kUnitSpare + 20000, L::kFormSpare + 15999,
        L::Entry(L::kUnitClass, 0), L::Entry(L::kFormMembers, 0, 20)}) {
    // 321 * 6 and 321 * 6 + 5 are the first and last of the six bytes belonging to the edited
    // unit, so a save that rebuilt its columns from the record would lose them. The slot 0 entries
    // show that writing starts at slot 1.
    EXPECT_EQ(saved[at], image[at]) << "offset " << at;
  }

  // Emptying the tables ensures that the values compared below come from the saved file and not
  // from the edit. Folder and nation are set again because the reset comes before them.
  ResetOobState();
  gOobFolder = dir_.path().string();
  gLoadedNation = 7;
  ASSERT_EQ(LoadNationOob(7), kOobLoadOk);
  const TOobUnit& r = gOobData.units[321];
  const TOobUnit& e = edited.units[321];
  EXPECT_EQ(r.name, e.name);
  EXPECT_EQ(r.classId, e.classId);
  EXPECT_EQ(r.icon, e.icon);
  EXPECT_EQ(r.picture, e.picture);
  EXPECT_EQ(r.size, e.size);
  EXPECT_EQ(r.crew, e.crew);
  EXPECT_EQ(r.weapons, e.weapons);
  EXPECT_EQ(r.rounds, e.rounds);
  EXPECT_EQ(r.speed, e.speed);
  EXPECT_EQ(r.armour, e.armour);
  EXPECT_EQ(r.era, e.era);
  EXPECT_EQ(r.radio, e.radio);
  EXPECT_EQ(r.firstYear, e.firstYear);
  EXPECT_EQ(r.lastYear, e.lastYear);
  EXPECT_EQ(r.cost, e.cost);
  EXPECT_EQ(r.nation, e.nation);
  EXPECT_EQ(r.fireControl, e.fireControl);
  EXPECT_EQ(r.sabotRounds, e.sabotRounds);
  EXPECT_EQ(r.heatRounds, e.heatRounds);
  EXPECT_EQ(r.stabiliser, e.stabiliser);
  EXPECT_EQ(r.survivability, e.survivability);
  EXPECT_EQ(r.vision, e.vision);
  EXPECT_EQ(r.swimSpeed, e.swimSpeed);
  EXPECT_EQ(r.smokeDischargers, e.smokeDischargers);
  EXPECT_EQ(r.rateOfFire, e.rateOfFire);
  EXPECT_EQ(r.liftCap, e.liftCap);
  EXPECT_EQ(r.loadCost, e.loadCost);
  EXPECT_EQ(r.ew, e.ew);
  EXPECT_EQ(r.rangeFinder, e.rangeFinder);
  EXPECT_EQ(r.moveClass, e.moveClass);
  EXPECT_EQ(r.firstMonth, e.firstMonth);
  EXPECT_EQ(r.lastMonth, e.lastMonth);
  EXPECT_EQ(r.unitSound, e.unitSound);
  EXPECT_EQ(r.weaponSounds, e.weaponSounds);
  EXPECT_EQ(r.unnamedA, e.unnamedA);
  EXPECT_EQ(r.unnamedB, e.unnamedB);
  EXPECT_EQ(r.winterIcon, e.winterIcon);
  EXPECT_EQ(r.desertIcon, e.desertIcon);

  const TOobWeapon& rw = gOobData.weapons[200];
  EXPECT_EQ(rw.name, "120mm L44");
  // The small number fields are widened to int so that one comparison covers them all and a
  // failure prints numbers rather than characters.
  EXPECT_EQ(std::vector<int>({rw.weaponClass, rw.weaponSize, rw.warheadSize, rw.hePen, rw.heKill,
                              rw.apPen, rw.apKill, rw.accuracy, rw.range, rw.sabotRange,
                              rw.sabotPen, rw.heatPen}),
            std::vector<int>({6, 120, 8, 30, 40, 200, 50, 60, 70, 80, 90, 100}));
  const TOobFormation& rf = gOobData.formations[444];
  EXPECT_EQ(rf.name, "Tank Coy");
  EXPECT_EQ(std::vector<int>({rf.country, rf.fromYear, rf.fromMonth, rf.toYear, rf.toMonth,
                              rf.buyPage, rf.formType, rf.expMod, rf.morMod}),
            std::vector<int>({7, 80, 2, 110, 9, 1, 2, -25, 25}));
  EXPECT_EQ(rf.members, f.members);
  EXPECT_EQ(gOobData.title, "Edited title");
}

TEST_F(OobTest, NamesAreTrimmedAndCutAtTheirFirstNul) {
  std::vector<std::uint8_t> image = oob_fixture::MakeSampleImage(7, 3);
  auto put = [&](std::size_t at, std::string_view bytes) {
    // A name field is exactly 15 bytes; a longer text would run into the next slot's name and a
    // shorter one would leave sample bytes behind.
    ASSERT_EQ(bytes.size(), 15u);
    std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
  };
  // The explicit length keeps the NUL bytes inside the literals, where a plain conversion would
  // stop at the first one.
  put(At(L::kUnitName, 2, 15), std::string_view("  T-72B \t      ", 15));
  // The text ends at the first NUL, so the bytes after it are not part of the name; the save then
  // replaces them with zeros.
  put(At(L::kUnitName, 3, 15), std::string_view("BMP\0junk junk  ", 15));
  put(At(L::kWeaponName, 2, 15), std::string_view(" 125mm \0\0\0\0\0\0\0\0", 15));
  put(At(L::kFormName, 2, 15), std::string_view("\tTank Plt      ", 15));
  oob_fixture::WriteNationFile(dir_.path(), 7, image);
  gLoadedNation = 7;
  ASSERT_EQ(LoadNationOob(7), kOobLoadOk);

  EXPECT_EQ(gOobData.units[2].name, "T-72B");
  EXPECT_EQ(gOobData.units[3].name, "BMP");
  EXPECT_EQ(gOobData.weapons[2].name, " 125mm ");  // weapon names are trimmed only when saved
  EXPECT_EQ(gOobData.formations[2].name, "Tank Plt");

  ASSERT_EQ(SaveNationOob(7, gOobFolder), kOobSaveOk);
  std::vector<std::uint8_t> saved = ReadBytes(NationPath(7));
  // All 15 bytes are taken, NULs included, so the comparison also covers the padding behind the
  // name.
  auto name_at = [&](std::size_t at) {
    return std::string(saved.begin() + static_cast<std::ptrdiff_t>(at),
                       saved.begin() + static_cast<std::ptrdiff_t>(at + 15));
  };
  EXPECT_EQ(name_at(At(L::kUnitName, 2, 15)), std::string("T-72B\0\0\0\0\0\0\0\0\0\0", 15));
  EXPECT_EQ(name_at(At(L::kUnitName, 3, 15)), std::string("BMP\0\0\0\0\0\0\0\0\0\0\0\0", 15));
  // The weapon name was loaded with its spaces, and here they are gone: saving trims it, even
  // though nobody edited the record.
  EXPECT_EQ(name_at(At(L::kWeaponName, 2, 15)), std::string("125mm\0\0\0\0\0\0\0\0\0\0", 15));
  EXPECT_EQ(name_at(At(L::kFormName, 2, 15)), std::string("Tank Plt\0\0\0\0\0\0\0", 15));
}

TEST_F(OobTest, WriterClampsDatesAndZeroesSizelessClassesInTheFileOnly) {
  LoadSample(7, 8);
  struct DateCase {
    std::uint8_t first_year, last_year, first_month, last_month;
    std::uint8_t want_first_year, want_last_year, want_first_month, want_last_month;
  };
  // Each row lists first year, last year, first month and last month as typed, then as wanted in
  // the file. Row one turns 0 into 1, 200 into 125 and month 13 into 12. Row two sits on the
  // limits and stays, even though its start is later than its end. Row three shows that 126, one
  // past the limit, becomes 125.
  const DateCase cases[] = {
      {0, 200, 0, 13, 1, 125, 1, 12},
      {125, 1, 12, 1, 125, 1, 12, 1},
      {126, 255, 255, 200, 125, 125, 12, 12},
  };
  int slot = 10;
  for (const DateCase& c : cases) {
    TOobUnit& u = gOobData.units[static_cast<std::size_t>(slot)];
    u.name = "Dated";
    u.firstYear = c.first_year;
    u.lastYear = c.last_year;
    u.firstMonth = c.first_month;
    u.lastMonth = c.last_month;
    ++slot;
  }
  // Formation 20 leaves its start and end open, and formation 21 has months just past 12.
  TOobFormation& open = gOobData.formations[20];
  open.name = "Open ended";
  open.fromYear = 0;
  open.toYear = 130;
  open.fromMonth = 0;
  open.toMonth = 0;
  TOobFormation& late = gOobData.formations[21];
  late.name = "Late";
  late.fromMonth = 13;
  late.toMonth = 14;

  // The slot is 100 plus the class number, 110 to 311, which keeps these units clear of the dated
  // ones in slots 10 to 12 and lets the check below find them again.
  for (int unit_class : {10, 31, 155, 156, 210, 211}) {
    TOobUnit& u = gOobData.units[static_cast<std::size_t>(100 + unit_class)];
    u.name = "Sizeless";
    u.classId = static_cast<std::uint8_t>(unit_class);
    u.size = 3;
  }
  // Class 13 is the counterexample: its size must survive, or a writer that zeroed all sizes would
  // pass.
  gOobData.units[99].name = "Sized";
  gOobData.units[99].classId = 13;
  gOobData.units[99].size = 3;

  ASSERT_EQ(SaveNationOob(7, gOobFolder), kOobSaveOk);
  std::vector<std::uint8_t> saved = ReadBytes(NationPath(7));
  slot = 10;
  for (const DateCase& c : cases) {
    SCOPED_TRACE("unit " + std::to_string(slot));
    EXPECT_EQ(saved[At(L::kUnitFirstYear, slot)], c.want_first_year);
    EXPECT_EQ(saved[At(L::kUnitLastYear, slot)], c.want_last_year);
    EXPECT_EQ(saved[At(L::kUnitFirstMonth, slot)], c.want_first_month);
    EXPECT_EQ(saved[At(L::kUnitLastMonth, slot)], c.want_last_month);
    // The record keeps what was typed.
    EXPECT_EQ(gOobData.units[static_cast<std::size_t>(slot)].firstYear, c.first_year);
    ++slot;
  }
  EXPECT_EQ(saved[At(L::kFormFromYear, 20)], 1);
  EXPECT_EQ(saved[At(L::kFormToYear, 20)], 125);
  // A start month of 0 becomes 1, whereas an end month of 0 becomes 12, so the two cannot share
  // one plain clamp.
  EXPECT_EQ(saved[At(L::kFormFromMonth, 20)], 1);
  EXPECT_EQ(saved[At(L::kFormToMonth, 20)], 12);  // an open end month is the year's end
  EXPECT_EQ(saved[At(L::kFormFromMonth, 21)], 12);
  EXPECT_EQ(saved[At(L::kFormToMonth, 21)], 12);

  for (int unit_class : {10, 31, 155, 156, 210, 211}) {
    int k = 100 + unit_class;
    EXPECT_EQ(saved[At(L::kUnitSize, k)], 0) << "class " << unit_class;
    // Sizes differ from dates here: the save zeroes the size in the record too, while a clamped
    // date is changed in the file alone.
    EXPECT_EQ(gOobData.units[static_cast<std::size_t>(k)].size, 0) << "class " << unit_class;
  }
  EXPECT_EQ(saved[At(L::kUnitSize, 99)], 3);
}

TEST_F(OobTest, NamelessSlotsOfTheLoadedNationLoseTheirNationAndDates) {
  std::vector<std::uint8_t> image = oob_fixture::MakeSampleImage(7, 4);
  // Makes a slot without a name by zeroing its 15 name bytes, yet leaves a year and month in it,
  // so the test can tell whether the load cleared them.
  auto blank_unit = [&](int k, std::uint8_t unit_class, std::uint8_t nation) {
    std::fill_n(image.begin() + static_cast<std::ptrdiff_t>(At(L::kUnitName, k, 15)), 15, 0);
    image[At(L::kUnitClass, k)] = unit_class;
    image[At(L::kUnitNation, k)] = nation;
    image[At(L::kUnitFirstYear, k)] = 80;
    image[At(L::kUnitFirstMonth, k)] = 5;
  };
  // A unit slot is cleaned when three things hold together: no name, class 0, and the loaded
  // nation. The next two slots break one condition each.
  blank_unit(30, 0, 7);   // cleaned
  blank_unit(31, 13, 7);  // another class: kept
  blank_unit(32, 0, 8);   // another nation: kept
  // Formations have no class to look at, so an empty name and the loaded nation's country number
  // are enough.
  std::fill_n(image.begin() + static_cast<std::ptrdiff_t>(At(L::kFormName, 40, 15)), 15, 0);
  image[At(L::kFormCountry, 40)] = 7;
  image[At(L::kFormFromYear, 40)] = 90;
  oob_fixture::WriteNationFile(dir_.path(), 7, image);
  // The loaded nation is set before the load because the cleaning happens during it; the blank
  // slots hold 7 to match.
  gLoadedNation = 7;
  ASSERT_EQ(LoadNationOob(7), kOobLoadOk);

  EXPECT_EQ(gOobData.units[30].nation, 0);
  EXPECT_EQ(gOobData.units[30].firstYear, 0);
  EXPECT_EQ(gOobData.units[30].firstMonth, 0);
  EXPECT_EQ(gOobData.units[31].nation, 7);
  EXPECT_EQ(gOobData.units[31].firstYear, 80);
  EXPECT_EQ(gOobData.units[32].nation, 8);
  EXPECT_EQ(gOobData.formations[40].country, 0);
  EXPECT_EQ(gOobData.formations[40].fromYear, 0);
}

TEST_F(OobTest, FailedLoadsChangeNothing) {
  std::vector<std::uint8_t> image = LoadSample(7);
  const std::string title = gOobData.title;
  // The raw buffer is copied as well as the title, because a load that read into it before
  // checking the size would damage the bytes a later save builds on.
  const std::vector<std::uint8_t> buffer = gOobFileBuffer;

  struct BadFile {
    const char* what;
    int nation;
    std::size_t size;  // 0: no file at all
    int result;
  };
  const BadFile cases[] = {
      {"missing", 8, 0, kOobLoadNotFound},
      {"empty", 9, 1, kOobLoadBadSize},
      {"one byte short", 10, L::kFileSize - 1, kOobLoadBadSize},
      {"larger than the buffer", 11, L::kBufferSize + 1, kOobLoadBadSize},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.what);
    messages_.messages.clear();
    if (c.size > 0) {
      // A size of 1 in the table stands for an empty file, since 0 already means that no file is
      // made: 1 - 1 = 0 bytes are written. Other sizes are used as given.
      std::vector<std::uint8_t> bytes(c.size - (c.size == 1 ? 1 : 0), 0x5A);
      WriteBytes(NationPath(c.nation), bytes);
    }
    gLoadedNation = static_cast<std::uint16_t>(c.nation);
    EXPECT_EQ(LoadNationOob(c.nation), c.result);
    // The messages were cleared at the start of the case, so the count shows that this one failure
    // was reported exactly once.
    ASSERT_EQ(messages_.messages.size(), 1u);
    EXPECT_EQ(messages_.messages[0].caption, "File Load Error");
    if (c.result == kOobLoadNotFound) {
      EXPECT_EQ(messages_.messages[0].text, "Unable to find " + NationOobFileName(c.nation));
    }
    // The file name is the exception: it already names the file that failed. The title, byte count
    // and buffer still belong to the first load.
    EXPECT_EQ(gOobFileName, NationOobFileName(c.nation));
    EXPECT_EQ(gOobData.title, title);
    EXPECT_EQ(gOobBytesRead, static_cast<std::int32_t>(L::kFileSize));
    EXPECT_TRUE(gOobFileBuffer == buffer);
  }
}

TEST_F(OobTest, BytesPastTheLayoutOfALongerFileSurviveASave) {
  std::vector<std::uint8_t> image = oob_fixture::MakeSampleImage(7, 6);
  // The extra bytes follow a changing pattern, so a save that padded with zeros or repeated one
  // value would not match.
  for (int i = 0; i < 500; ++i) image.push_back(static_cast<std::uint8_t>(i * 7));
  oob_fixture::WriteNationFile(dir_.path(), 7, image);
  gLoadedNation = 7;
  ASSERT_EQ(LoadNationOob(7), kOobLoadOk);
  // A longer file is accepted as long as it fits the buffer, and the byte count covers its tail;
  // the save then gives back a file of that full length.
  EXPECT_EQ(gOobBytesRead, static_cast<std::int32_t>(L::kFileSize + 500));
  ASSERT_EQ(SaveNationOob(7, gOobFolder), kOobSaveOk);
  EXPECT_EQ(ReadBytes(NationPath(7)), image);
}

// The chosen name has 18 characters. A name cut to its first 12 would give custom_obat0, so that
// file must not exist.
TEST_F(OobTest, SaveAsWritesTheWholeChosenName) {
  std::vector<std::uint8_t> image = LoadSample(1);
  ASSERT_EQ(SaveOobAs("custom_obat001.obf", gOobFolder), kOobSaveOk);
  EXPECT_EQ(gOobFileName, "custom_obat001.obf");
  EXPECT_EQ(ReadBytes(dir_ / "custom_obat001.obf"), image);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "custom_obat0"));
}

TEST_F(OobTest, FailedSavesReportAndKeepTheOldFile) {
  std::vector<std::uint8_t> image = LoadSample(7);
  // The record now differs from the file on disk, so any write that got through to the old file
  // would show in the byte comparison below.
  gOobData.units[5].name = "Changed";

  // The folder does not exist: nothing can be written.
  EXPECT_EQ(SaveNationOob(7, (dir_ / "no such folder").string()), kOobSaveFailed);
  ASSERT_EQ(messages_.messages.size(), 1u);
  EXPECT_EQ(messages_.messages[0].caption, "File Save Error");

  // The target is a folder, so the rename over it fails after the data was written.
  std::filesystem::create_directory(dir_ / "obat008.obf");
  EXPECT_EQ(SaveNationOob(8, gOobFolder), kOobSaveFailed);
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "obat008.obf"));
  // Both failures must leave the nation 7 file as it was, although one of them happened after data
  // had been written.
  EXPECT_EQ(ReadBytes(NationPath(7)), image);
  // The listing looks for whatever the failed rename might leave behind; just the original file
  // and the blocking folder may remain.
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "obat007.obf" || name == "obat008.obf") << "left behind: " << name;
  }
}

// Setting the nation number does not count as loading. Without bytes from an earlier load there is
// nothing to build a file from, so the save fails with one message and creates no file.
TEST_F(OobTest, SaveWithNothingLoadedWritesNothing) {
  gLoadedNation = 7;
  EXPECT_EQ(SaveNationOob(7, gOobFolder), kOobSaveFailed);
  EXPECT_FALSE(std::filesystem::exists(NationPath(7)));
  ASSERT_EQ(messages_.messages.size(), 1u);
}

TEST_F(OobTest, ExistenceIsCheckedWithoutRegardToCase) {
  // The file on disk has an upper-case name while the lookup builds a lower-case one, so a plain
  // comparison of names would miss it.
  WriteBytes(dir_ / "OBAT042.OBF", oob_fixture::MakeSampleImage(42, 1));
  EXPECT_TRUE(NationOobExists(42));
  // The global keeps the generated spelling, not the one found on disk, and the path joins it to
  // the folder with a backslash.
  EXPECT_EQ(gOobFileName, "obat042.obf");
  EXPECT_EQ(gOobFilePath, gOobFolder + "\\obat042.obf");
  // A lookup that finds nothing still stores the name it looked for, which is why obat043.obf is
  // the name left after the out-of-range number.
  EXPECT_FALSE(NationOobExists(43));
  // Numbers outside 1 to 999 keep the previous name.
  EXPECT_FALSE(NationOobExists(1000));
  EXPECT_EQ(gOobFileName, "obat043.obf");
  gLoadedNation = 42;
  // Loading has to find the upper-case file as well, otherwise a nation reported as present could
  // not be opened.
  EXPECT_EQ(LoadNationOob(42), kOobLoadOk);
}

}  // namespace
