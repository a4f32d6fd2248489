/*
 * Fills the global OOB tables with known records, writes them out as CSV and reads the files back
 * with an independent parser. The fixture resets the tables, names a loaded nation and captures
 * message boxes, so failures can be checked without a dialog. Line counts and raw text pin the
 * layout, while lookups by header name prove that values stand in the right columns. Further tests
 * cover file naming, files that cannot be opened, and names that need quoting.
 */
#include "oob/oob_csv_dump.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "oob/oob_file.hpp"
#include "oob/oob_tables.hpp"
#include "platform/msgbox/message_box.hpp"
#include "tests/oob/csv_text.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using csv_text::Cells;

// Lines of a file whose lines all end in "\r\n".
std::vector<std::string> Lines(const std::string& text) {
  // The shared splitter accepts a last line without a line end, so the ending is checked here
  // before the text is split.
  EXPECT_TRUE(text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
      << "the last line has no \\r\\n";
  return csv_text::Lines(text);
}

// The cells of `line` keyed by the header cell above each.
std::map<std::string, std::string> ByHeader(const std::string& header, const std::string& line) {
  std::vector<std::string> names = Cells(header);
  std::vector<std::string> values = Cells(line);
  // A line with more or fewer cells than its header is reported at once, since its values could be
  // paired with the wrong names.
  EXPECT_EQ(names.size(), values.size());
  std::map<std::string, std::string> result;
  // Pairing stops at the shorter list so that a mismatch cannot read past the end. Equal header
  // names would overwrite one another, so this works just for headers whose names are unique.
  for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) result[names[i]] = values[i];
  return result;
}

// The nation and class names are set after ResetOobState, so the reset cannot wipe them. With
// nation 7 loaded, the data lines begin with "7,Testland,".
class OobCsvDumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetOobState();
    gLoadedNation = 7;
    gNationNames[7] = "Testland";
    gUnitClassNames[5] = "Main Battle Tank";
  }

  // The three Write helpers call one writer each with a path in the temporary folder, then read
  // the file back, so the tests check what reached the disk.
  std::vector<std::string> WriteUnits() {
    auto path = dir_ / "units.csv";
    EXPECT_TRUE(WriteUnitCsvDump(path));
    return Lines(test_support::ReadText(path));
  }
  std::vector<std::string> WriteWeapons() {
    auto path = dir_ / "weapons.csv";
    EXPECT_TRUE(WriteWeaponCsvDump(path));
    return Lines(test_support::ReadText(path));
  }
  std::vector<std::string> WriteFormations() {
    auto path = dir_ / "formations.csv";
    EXPECT_TRUE(WriteFormationCsvDump(path));
    return Lines(test_support::ReadText(path));
  }

  test_support::TempDir dir_;
  // The sink has to be declared before scoped_, which takes its address. Members are destroyed in
  // reverse order, so scoped_ is gone before the sink it points to.
  msgbox::RecordingSink sink_;
  msgbox::ScopedSink scoped_{&sink_};
};

// A unit whose every field holds a value of its own, so a swapped column shows.
TOobUnit DistinctUnit() {
  TOobUnit u;
  u.name = "Leopard";
  u.nation = 7;
  u.classId = 5;
  u.cost = 1234;
  u.size = 3;
  u.crew = 4;
  u.speed = 20;
  u.swimSpeed = 2;
  u.moveClass = 4;
  u.radio = 90;
  u.survivability = 11;
  u.liftCap = 12;
  u.loadCost = 13;
  u.firstMonth = 3;
  u.firstYear = 79;
  u.lastMonth = 11;
  u.lastYear = 105;
  u.fireControl = 14;
  u.stabiliser = 15;
  u.vision = 16;
  u.smokeDischargers = 17;
  u.rateOfFire = 18;
  u.ew = 19;
  u.rangeFinder = 21;
  // One weapon number of each kind that matters: a used slot, the empty slot 0, another used slot,
  // and 249, the last slot of the weapon table.
  u.weapons = {1, 0, 2, 249};
  // Each pair holds the HE rounds and then the AP rounds of one weapon, so weapon 3 has 35 HE and
  // 36 AP.
  u.rounds = {{{31, 32}, {33, 34}, {35, 36}, {37, 38}}};
  // HEAT and sabot rounds exist once per unit, and the dump lists them among the columns of weapon
  // 1.
  u.heatRounds = 39;
  u.sabotRounds = 40;
  u.weaponSounds = {41, 42, 43, 44};
  u.unitSound = 45;
  // The seven armour values run front, side and rear for the hull, the same for the turret, then
  // the top. The ERA values follow the same order.
  u.armour[kSteelArmour] = {51, 52, 53, 54, 55, 56, 57};
  u.armour[kHeatArmour] = {61, 62, 63, 64, 65, 66, 67};
  u.era = {71, 72, 73, 74, 75, 76, 77};
  u.icon = 3000;
  // 60000 does not fit a signed 16-bit number, so a signed conversion anywhere on the way would
  // print a negative value.
  u.picture = 60000;
  return u;
}

// Numbers below ten get a leading zero, so 7 becomes 07, while 10, 42 and 99 go in unchanged.
TEST(CsvDumpFileNameTest, TwoDigitsBelowTen) {
  struct Case {
    int nation;
    const char* kind;
    const char* expected;
  };
  for (const Case& c :
       {Case{7, "unit", "obatDUMP07unit.csv"}, Case{7, "wpns", "obatDUMP07wpns.csv"},
        Case{7, "fmns", "obatDUMP07fmns.csv"}, Case{9, "unit", "obatDUMP09unit.csv"},
        Case{10, "unit", "obatDUMP10unit.csv"}, Case{42, "unit", "obatDUMP42unit.csv"},
        Case{99, "fmns", "obatDUMP99fmns.csv"}}) {
    EXPECT_EQ(CsvDumpFileName(c.nation, c.kind), c.expected) << c.nation << c.kind;
  }
}

// The dump is asked for nation 42 while nation 7 is loaded, which separates the number used in the
// file names from the one used in the lines.
TEST_F(OobCsvDumpTest, DumpWritesThreeFilesNamedAfterTheNation) {
  gOobData.units[1].name = "Leopard";
  EXPECT_TRUE(WriteOobCsvDump(42, dir_.path()));
  for (const char* name : {"obatDUMP42unit.csv", "obatDUMP42wpns.csv", "obatDUMP42fmns.csv"}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(dir_ / name)) << name;
  }
  // The lines name the loaded nation, whatever number the files were named after.
  std::vector<std::string> lines = Lines(test_support::ReadText(dir_ / "obatDUMP42unit.csv"));
  // The count is asserted before lines[1] is read, so a file that is too short ends the test
  // instead of indexing past the vector.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_TRUE(lines[1].starts_with("7,Testland,1,Leopard,")) << lines[1];
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(OobCsvDumpTest, FileThatCannotBeWrittenIsReportedAndTheOthersAreStillWritten) {
  std::filesystem::create_directory(dir_ / "obatDUMP07wpns.csv");  // a file cannot replace it
  EXPECT_FALSE(WriteOobCsvDump(7, dir_.path()));
  // Just the blocked file is reported. The overall result is false although the files before and
  // after it were written.
  ASSERT_EQ(sink_.messages.size(), 1u);
  EXPECT_EQ(sink_.messages[0].kind, msgbox::Kind::kWarning);
  EXPECT_EQ(sink_.messages[0].text,
            "Unable to open csv output file " + (dir_ / "obatDUMP07wpns.csv").string());
  EXPECT_TRUE(std::filesystem::is_regular_file(dir_ / "obatDUMP07unit.csv"));
  EXPECT_TRUE(std::filesystem::is_regular_file(dir_ / "obatDUMP07fmns.csv"));
}

// Three messages show that a failed file does not stop the dump, and their order gives the order
// of writing: units, weapons, formations.
TEST_F(OobCsvDumpTest, MissingFolderReportsEachFile) {
  EXPECT_FALSE(WriteOobCsvDump(7, dir_ / "no such folder"));
  ASSERT_EQ(sink_.messages.size(), 3u);
  EXPECT_NE(sink_.messages[0].text.find("obatDUMP07unit.csv"), std::string::npos);
  EXPECT_NE(sink_.messages[1].text.find("obatDUMP07wpns.csv"), std::string::npos);
  EXPECT_NE(sink_.messages[2].text.find("obatDUMP07fmns.csv"), std::string::npos);
}

TEST_F(OobCsvDumpTest, UnitFileHeaderAndLines) {
  gOobData.units[1] = DistinctUnit();
  gOobData.units[2].name = "Jeep";
  std::vector<std::string> lines = WriteUnits();
  // One header line and 999 unit slots. Slot numbers start at 1, so the line index equals the slot
  // number throughout.
  ASSERT_EQ(lines.size(), 1000u);

  const std::string& header = lines[0];
  EXPECT_EQ(Cells(header).size(), 75u);
  EXPECT_EQ(header.substr(0, 60), "Nation ID,Nationality,OB Slot No,Name,Nation,Class ID,Class,");
  EXPECT_NE(header.find(",Range Finder,Weapon 1,Wpn 1 Name,Wpn1 HE Rds,Wpn1 AP Rds,Wpn1 HEAT Rds,"
                        "Wpn1 SABOT Rds,Wpn1 Sound,Weapon 2,Wpn 2 Name,Wpn2 HE Rds,Wpn2 AP Rds,"
                        "Wpn2 Sound,Weapon 3,Wpn 3 Name,Wpn3 HE Rds,Wpn3 AP Rds,Wpn3 Sound,"
                        "Weapon 4,Wpn 4 Name,Wpn4 HE Rds,Wpn4 AP Rds,Wpn4 Sound,Steel HF,"),
            std::string::npos);
  // Only the header's last cell goes without a comma.
  EXPECT_TRUE(header.ends_with(",ERA Top,Unit Sound,Graphic (Icon) ID,Picture (LBM) ID"));

  // Lines 2 and 3 hold the used units, every other line is an unused slot.
  EXPECT_EQ(Cells(lines[1]).size(), 75u);
  EXPECT_EQ(Cells(lines[2]).size(), 75u);
  // Data lines end in a comma and the header does not, yet both give 75 cells, because Cells adds
  // nothing after a trailing comma.
  EXPECT_TRUE(lines[1].ends_with(","));
  EXPECT_TRUE(lines[2].starts_with("7,Testland,2,Jeep,"));
  for (int slot = 3; slot <= 999; ++slot) {
    std::string start = "7,Testland," + std::to_string(slot) + ",XUNUSEDX,";
    const std::string& line = lines[static_cast<std::size_t>(slot)];
    ASSERT_TRUE(line.starts_with(start)) << line;
    std::vector<std::string> cells = Cells(line);
    ASSERT_EQ(cells.size(), 75u) << slot;
    // An unused slot keeps its four leading cells, up to the XUNUSEDX name, and fills the
    // remaining 71 columns with dashes, so it still lines up with the header.
    for (std::size_t i = 4; i < cells.size(); ++i) ASSERT_EQ(cells[i], "-") << slot << " " << i;
  }
}

// Values are looked up by column name, which catches two swapped columns that a count of cells
// would miss. The weapon names come from the weapon table through the numbers stored in the unit.
TEST_F(OobCsvDumpTest, UnitFieldsStandUnderTheirHeaders) {
  gOobData.units[1] = DistinctUnit();
  gOobData.weapons[1].name = "L7 105mm";
  gOobData.weapons[2].name = "MG3";
  gOobData.weapons[249].name = "Last Weapon";
  std::vector<std::string> lines = WriteUnits();
  ASSERT_GE(lines.size(), 2u);
  std::map<std::string, std::string> cell = ByHeader(lines[0], lines[1]);

  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Nation ID", "7"},
      {"Nationality", "Testland"},
      {"OB Slot No", "1"},
      {"Name", "Leopard"},
      {"Nation", "7"},
      {"Class ID", "5"},
      {"Class", "Main Battle Tank"},
      {"Cost", "1234"},
      {"Size", "3"},
      {"Crew", "4"},
      {"Speed", "20"},
      {"Swim Spd", "2"},
      {"Move Class ID", "4"},
      {"Move Class", GetMoveClassName(4)},
      {"Radio%", "90"},
      {"Survivability", "11"},
      {"Lift Cap", "12"},
      {"Load Cost", "13"},
      {"1st Month Avail", "3"},
      {"1st Year Avail", "79"},
      {"Last Month Avail", "11"},
      {"Last Year Avail", "105"},
      {"Fire Control", "14"},
      {"Stabiliser", "15"},
      {"Vision", "16"},
      {"Nr S/D", "17"},
      {"Rate of Fire", "18"},
      {"EW", "19"},
      {"Range Finder", "21"},
      {"Weapon 1", "1"},
      {"Wpn 1 Name", "L7 105mm"},
      {"Wpn1 HE Rds", "31"},
      {"Wpn1 AP Rds", "32"},
      {"Wpn1 HEAT Rds", "39"},
      {"Wpn1 SABOT Rds", "40"},
      {"Wpn1 Sound", "41"},
      // Weapon 2 is empty: number 0 and an empty name.
      {"Weapon 2", "0"},
      {"Wpn 2 Name", ""},
      {"Wpn2 HE Rds", "33"},
      {"Wpn2 AP Rds", "34"},
      {"Wpn2 Sound", "42"},
      {"Weapon 3", "2"},
      {"Wpn 3 Name", "MG3"},
      {"Wpn3 HE Rds", "35"},
      {"Wpn3 AP Rds", "36"},
      {"Wpn3 Sound", "43"},
      {"Weapon 4", "249"},
      {"Wpn 4 Name", "Last Weapon"},
      {"Wpn4 HE Rds", "37"},
      {"Wpn4 AP Rds", "38"},
      {"Wpn4 Sound", "44"},
      {"Steel HF", "51"},
      {"Steel HS", "52"},
      {"Steel HR", "53"},
      {"Steel TF", "54"},
      {"Steel TS", "55"},
      {"Steel TR", "56"},
      {"Steel Top", "57"},
      {"HEAT HF", "61"},
      {"HEAT HS", "62"},
      {"HEAT HR", "63"},
      {"HEAT TF", "64"},
      {"HEAT TS", "65"},
      {"HEAT TR", "66"},
      {"HEAT Top", "67"},
      {"ERA HF", "71"},
      {"ERA HS", "72"},
      {"ERA HR", "73"},
      {"ERA TF", "74"},
      {"ERA TS", "75"},
      {"ERA TR", "76"},
      {"ERA Top", "77"},
      {"Unit Sound", "45"},
      {"Graphic (Icon) ID", "3000"},
      {"Picture (LBM) ID", "60000"}};
  // The list must name as many columns as the header has, so a newly added column cannot go
  // unchecked.
  ASSERT_EQ(expected.size(), 75u);
  // A header that does not exist reads as an empty string through operator[], which fails against
  // a nonempty expected value.
  for (const auto& [header, value] : expected) EXPECT_EQ(cell[header], value) << header;
}

// The weapon table ends at slot 249, so 250 is the first number past it and 255 the highest a byte
// can hold. Both are still printed, but the name lookup must give an empty cell.
TEST_F(OobCsvDumpTest, WeaponNumberPastTheTableHasNoName) {
  gOobData.units[1].name = "Odd";
  gOobData.units[1].weapons = {250, 255, 0, 0};
  std::vector<std::string> lines = WriteUnits();
  std::map<std::string, std::string> cell = ByHeader(lines[0], lines[1]);
  EXPECT_EQ(cell["Weapon 1"], "250");
  EXPECT_EQ(cell["Wpn 1 Name"], "");
  EXPECT_EQ(cell["Weapon 2"], "255");
  EXPECT_EQ(cell["Wpn 2 Name"], "");
}

TEST_F(OobCsvDumpTest, WeaponFileHeaderAndLines) {
  TOobWeapon& w = gOobData.weapons[2];
  w.name = "L7 105mm";
  w.weaponClass = 6;
  w.weaponSize = 7;
  w.warheadSize = 8;
  w.hePen = 9;
  w.heKill = 10;
  w.apPen = 11;
  w.apKill = 12;
  w.accuracy = 13;
  w.range = 14;
  w.sabotRange = 15;
  w.sabotPen = 16;
  w.heatPen = 17;
  std::vector<std::string> lines = WriteWeapons();
  // One header line and 249 weapon slots.
  ASSERT_EQ(lines.size(), 250u);
  // Unlike the unit header, this one ends in a comma. It has 16 columns, the same number as a used
  // weapon line.
  EXPECT_EQ(lines[0],
            "Nation ID,Nationality,OB Slot No,Name,Weapon Class,Weapon Size,Warhead Size,HE Pen,"
            "HE Kill,AP Pen,AP Kill,Accuracy,Range,Sabot Range,Sabot Pen,HEAT Pen,");
  EXPECT_EQ(lines[2], "7,Testland,2,L7 105mm,6,7,8,9,10,11,12,13,14,15,16,17,");

  std::string unused = "7,Testland,249,XUNUSEDX,";
  // An unused weapon line has 16 dashes after its four leading cells, which makes 20 cells where
  // used lines have 16. The test pins this width, so a reader cannot pair such a line with the
  // header cell by cell.
  for (int i = 0; i < 16; ++i) unused += "-,";
  EXPECT_EQ(lines[249], unused);
  EXPECT_EQ(Cells(lines[1]).size(), 20u);
}

TEST_F(OobCsvDumpTest, FormationFileHeaderAndLines) {
  gOobData.units[17].name = "Leo2A4";
  gOobData.formations[3].name = "Battle Grp";
  TOobFormation& f = gOobData.formations[1];
  f.name = "1st Coy";
  f.country = 7;
  f.formType = 2;
  f.buyPage = 1;
  f.fromMonth = 4;
  f.fromYear = 80;
  f.toMonth = 9;
  f.toYear = 99;
  f.expMod = -5;
  f.morMod = 3;
  // The members cover each kind of number: 1003 is formation 3, 17 is unit 17, 0 is empty, and
  // 2500 lies above the formation range. 1000 would be formation 0, which is no usable slot.
  f.members = {1003, 17, 0, 2500, 1000, 0, 0, 0, 0, 17};
  std::vector<std::string> lines = WriteFormations();
  ASSERT_EQ(lines.size(), 1000u);

  std::vector<std::string> header = Cells(lines[0]);
  // Fifteen columns describe the formation, and ten members take two columns each: 15 + 20 = 35.
  ASSERT_EQ(header.size(), 35u);
  EXPECT_TRUE(lines[0].starts_with(
      "Nation ID,Nationality,OB Slot No,Name,Country,Form Type,FT Desc,Buy Page,BP Desc,"
      "Avail From Mo,Avail From Yr,Avail To Mo,Avail To Yr,Exp Mod,Mor Mod,Subunit 01,"
      "Description1,Subunit 02,Description2,"));
  // The last description column carries no number, so the lookup below has to ask for
  // "Description" rather than "Description10".
  EXPECT_TRUE(lines[0].ends_with(",Subunit 09,Description9,Subunit 10,Description,"));

  std::map<std::string, std::string> cell = ByHeader(lines[0], lines[1]);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Name", "1st Coy"},
      {"Country", "7"},
      {"Form Type", "2"},
      {"FT Desc", GetFormationTypeName(2)},
      {"Buy Page", "1"},
      {"BP Desc", GetBuyPageName(1)},
      {"Avail From Mo", "4"},
      {"Avail From Yr", "80"},
      {"Avail To Mo", "9"},
      {"Avail To Yr", "99"},
      {"Exp Mod", "-5"},
      {"Mor Mod", "3"},
      // 1000 + f names formation f; 1-999 a unit type in brackets.
      {"Subunit 01", "1003"},
      {"Description1", "Battle Grp"},
      {"Subunit 02", "17"},
      {"Description2", "[Leo2A4]"},
      {"Subunit 03", "0"},
      {"Description3", ""},
      // Outside what a member can name: the description stays empty.
      {"Subunit 04", "2500"},
      {"Description4", ""},
      {"Subunit 05", "1000"},
      {"Description5", ""},
      {"Subunit 10", "17"},
      {"Description", "[Leo2A4]"}};
  for (const auto& [name, value] : expected) EXPECT_EQ(cell[name], value) << name;

  std::vector<std::string> unused = Cells(lines[2]);
  // An unused formation has four leading cells and 30 dashes, one cell fewer than the header.
  // ByHeader would report that difference, so the cells are checked by position.
  ASSERT_EQ(unused.size(), 34u);
  EXPECT_EQ(unused[3], "XUNUSEDX");
  for (std::size_t i = 4; i < unused.size(); ++i) EXPECT_EQ(unused[i], "-");
}

// A name holding a comma or a quote becomes one quoted cell and no longer shifts its line;
// names without them are written bare.
TEST_F(OobCsvDumpTest, NamesWithCommasOrQuotesAreQuoted) {
  // The nation name is repeated on the data lines, so a comma in it would shift the columns of
  // them all unless it is quoted.
  gNationNames[7] = "Land, The";
  gOobData.units[1].name = "Leo \"2\",A4";
  gOobData.units[1].cost = 77;
  gOobData.units[2].name = "Plain";
  gOobData.formations[1].name = "A,B";
  gOobData.formations[1].members[0] = 1;
  std::vector<std::string> units = WriteUnits();
  // The whole name is put in quotes and each quote inside it is doubled, so Leo "2",A4 becomes
  // "Leo ""2"",A4". The 0 behind it is the unit's unset nation.
  EXPECT_TRUE(units[1].starts_with("7,\"Land, The\",1,\"Leo \"\"2\"\",A4\",0,")) << units[1];
  EXPECT_TRUE(units[2].starts_with("7,\"Land, The\",2,Plain,0,")) << units[2];
  std::map<std::string, std::string> cell = ByHeader(units[0], units[1]);
  EXPECT_EQ(cell["Name"], "Leo \"2\",A4");
  // Cost stands several columns after the name, so finding 77 there proves that the comma in the
  // name did not move the rest of the line.
  EXPECT_EQ(cell["Cost"], "77");

  std::vector<std::string> formations = WriteFormations();
  std::map<std::string, std::string> fcell = ByHeader(formations[0], formations[1]);
  EXPECT_EQ(fcell["Name"], "A,B");
  // The brackets are added before quoting. A quote placed after the opening bracket would count as
  // plain text for Cells, and the comma would then split the description.
  EXPECT_EQ(fcell["Description1"], "[Leo \"2\",A4]");
  EXPECT_EQ(Cells(formations[1]).size(), 35u);
}

}  // namespace
