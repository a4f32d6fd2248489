/*
 * Tests the CSV export and import of the unit, weapon and formation paste buffers, and the cell
 * reader beneath them. Most tests fill a few global buffer slots, export them, sometimes alter the
 * text, reset the buffers and import the result, so that what they then find can only come from
 * the file. An exported file has a title line, a header line and one line for each of the slots 1
 * to 999, which puts slot n at line index n + 1. Messages go to a recording sink, where the tests
 * check their wording and number.
 */
#include "oob/paste_buffers.hpp"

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

using PasteFn = PasteCsvResult (*)(const std::filesystem::path&);

using csv_text::Cells;
using csv_text::Lines;

// Ends each line with CR LF, the last one included, as the exporter does.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Replaces cell `column` in the line of `slot` (a line without quoted cells).
std::string WithCellAt(const std::string& text, int slot, std::size_t column,
                       const std::string& value) {
  // The text is split, changed and joined again, so the other lines keep their contents.
  std::vector<std::string> lines = Lines(text);
  // The title and header come first, so slot 2 is found at index 3.
  std::vector<std::string> cells = Cells(lines.at(static_cast<std::size_t>(slot) + 1));
  cells.at(column) = value;
  std::string line;
  // A cell counts only once a comma ends it, so the last one needs its comma too. The value goes
  // in unquoted; a comma inside it would make two cells.
  for (const std::string& cell : cells) line += cell + ",";
  lines[static_cast<std::size_t>(slot) + 1] = line;
  return JoinLines(lines);
}

// Replaces the cell under `header` in the line of `slot`.
std::string WithCell(const std::string& text, int slot, const std::string& header,
                     const std::string& value) {
  // The column is looked up in the header line, which works only where a header stands above its
  // own data. That holds for units, weapons and the first seven formation cells, but not for the
  // formation members.
  std::vector<std::string> headers = Cells(Lines(text).at(1));
  std::size_t column = 0;
  while (column < headers.size() && headers[column] != header) ++column;
  // A misspelt header leaves column at headers.size(); the failure then names the header that was
  // not found.
  EXPECT_LT(column, headers.size()) << header;
  return WithCellAt(text, slot, column, value);
}

// Puts the three buffers back to default records. The fill is needed because InitPasteBuffers
// leaves names and numbers alone; the call after it then marks the slots unused with source nation
// 100.
void ResetBuffers() {
  gXferUnits.fill(TXferUnit{});
  gXferWeapons.fill(TXferWeapon{});
  gXferFormations.fill(TXferFormation{});
  InitPasteBuffers();
}

// Records whose every field holds a value of its own, so a swapped or dropped cell shows.
TXferUnit DistinctUnit() {
  TXferUnit u;
  u.name = "Leopard 1A5";
  u.nation = 7;
  u.classId = 5;
  u.cost = 345;
  u.size = 3;
  u.crew = 4;
  u.speed = 20;
  u.swimSpeed = 2;
  u.moveClass = 4;
  u.radio = 90;
  u.survivability = 11;
  u.liftCap = 12;
  u.loadCost = 13;
  u.firstYear = 79;
  u.lastYear = 105;
  u.fireControl = 14;
  u.stabiliser = 15;
  u.vision = 16;
  u.smokeDischargers = 17;
  u.rateOfFire = 18;
  u.ew = 19;
  u.rangeFinder = 21;
  // The 0 in second place shows that an empty weapon position keeps its place, and 249 is the
  // highest weapon number.
  u.weapons = {1, 0, 2, 249};
  // Each pair holds the HE rounds and then the AP rounds of one weapon.
  u.rounds = {{{31, 32}, {33, 34}, {35, 36}, {37, 38}}};
  u.heatRounds = 39;
  u.sabotRounds = 40;
  u.armour[kSteelArmour] = {51, 52, 53, 54, 55, 56, 57};
  u.armour[kHeatArmour] = {61, 62, 63, 64, 65, 66, 67};
  u.era = {71, 72, 73, 74, 75, 76, 77};
  u.icon = 3000;
  // Above 32767, so a signed 16-bit step on the way would change it.
  u.picture = 60000;
  // Not carried by the file.
  u.firstMonth = 3;
  // The fields from here to desertIcon have no column in the CSV. Their values let a test tell a
  // field that was kept from one that was overwritten.
  u.lastMonth = 11;
  u.unitSound = 45;
  u.weaponSounds = {41, 42, 43, 44};
  u.unnamedA = 46;
  u.unnamedB = 47;
  u.winterIcon = 4000;
  u.desertIcon = 5000;
  u.used = true;
  // Differs from both 99, which an import sets, and 100, which marks a cleared slot.
  u.sourceNation = 7;
  return u;
}

TXferWeapon DistinctWeapon() {
  TXferWeapon w;
  w.name = "L7 105mm";
  // The numbers run from 6 to 17 in the order of the exported columns, so two swapped cells are
  // easy to spot in the line.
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
  w.used = true;
  w.sourceNation = 7;
  return w;
}

TXferFormation DistinctFormation() {
  TXferFormation f;
  f.name = "1st Coy";
  f.country = 7;
  f.formType = 2;
  f.buyPage = 10;
  f.fromYear = 80;
  f.toYear = 99;
  // Mixes numbers above 1000, a plain unit number, an empty member and the highest value, 1999, so
  // that order and range both show.
  f.members = {1003, 17, 0, 1999, 5, 6, 7, 8, 9, 10};
  // Not carried by the file.
  f.fromMonth = 4;
  f.toMonth = 9;
  // One modifier is negative and the other positive, so a mix-up between them or a lost sign would
  // show.
  f.expMod = -5;
  f.morMod = 3;
  f.used = true;
  f.sourceNation = 7;
  return f;
}

// Gives each test cleared buffers, a known nation and folder for the title line, and a temporary
// folder for its files. The buffers and the editor state are globals shared by the whole test
// program, so a test must not rely on what another one left behind.
class PasteBuffersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetOobState();
    ResetBuffers();
    // Set after the reset, so that the reset cannot undo them. The export title is built from this
    // nation number, the folder and the nation's name.
    gLoadedNation = 7;
    gOobFolder = "/data/game data/oobs";
    gNationNames[7] = "Testland";
    gNationNames[42] = "Farland";
  }
  // Clears the buffers again, so that records from the last test do not reach later tests in the
  // same program.
  void TearDown() override { ResetBuffers(); }

  // Exports to a file in the temporary folder and returns its text. A test that later imports
  // several files by path has to give each its own name, because the default one is overwritten.
  std::string Export(PasteFn exportFn, const char* name = "out.csv") {
    EXPECT_EQ(exportFn(dir_ / name), PasteCsvResult::kOk);
    return test_support::ReadText(dir_ / name);
  }
  // Writes the text to in.csv, replacing any earlier one, and imports it. InPath() gives the same
  // path for checking messages that quote it.
  PasteCsvResult ImportText(PasteFn importFn, const std::string& text) {
    test_support::WriteText(dir_ / "in.csv", text);
    return importFn(dir_ / "in.csv");
  }
  std::string InPath() const { return (dir_ / "in.csv").string(); }

  test_support::TempDir dir_;
  msgbox::RecordingSink sink_;
  // Takes the address of sink_, so sink_ must stay declared above it: members are built in this
  // order and destroyed in reverse.
  msgbox::ScopedSink scoped_{&sink_};
};

// Fills one slot in each buffer, the first and last slots among them, to show that the clearing
// covers the whole range 1 to 999. The names and numbers must survive, which is why ResetBuffers
// fills the records itself.
TEST_F(PasteBuffersTest, InitClearsUsedFlagsAndSourceNationsOnly) {
  gXferUnits[1] = DistinctUnit();
  gXferWeapons[999] = DistinctWeapon();
  gXferFormations[500] = DistinctFormation();
  InitPasteBuffers();
  for (int slot = 1; slot <= kXferSlots; ++slot) {
    ASSERT_FALSE(gXferUnits[slot].used);
    ASSERT_FALSE(gXferWeapons[slot].used);
    ASSERT_FALSE(gXferFormations[slot].used);
    ASSERT_EQ(gXferUnits[slot].sourceNation, 100);
    ASSERT_EQ(gXferWeapons[slot].sourceNation, 100);
    ASSERT_EQ(gXferFormations[slot].sourceNation, 100);
  }
  EXPECT_EQ(gXferUnits[1].name, "Leopard 1A5");
  EXPECT_EQ(gXferFormations[500].members[0], 1003);
}

// One row for each kind of buffer, so the same test body can run for units, weapons and
// formations. The three cell counts are kept apart because header, used and unused lines can
// differ in length.
struct KindCase {
  const char* name;
  PasteFn exportFn;
  PasteFn importFn;
  const char* title;
  std::size_t headerCells;
  std::size_t usedCells;
  std::size_t unusedCells;
  const char* headerStart;
  const char* headerEnd;
};

// A used formation line has 7 leading cells and 10 members, 17 in all, while its header has 7 + 2
// * 10 = 27, since each subunit is also given a count. An unused line is longer than the header:
// 61 cells against 60 for units, 15 against 14 for weapons and 29 against 27 for formations.
const KindCase kKinds[] = {
    {"unit", ExportUnitPasteCsv, ImportUnitPasteCsv, "UNIT PASTE BUFFER FROM ", 60, 60, 61,
     "Slot No,Name,Nationality,Class,Cost,Size,Crew,Speed,Swim Speed,Movement Class,Radio%,"
     "Survivability,Lift Capacity,Load Cost,1st Year Avail,Last Year Avail,Fire Control,"
     "Stabiliser,Vision,No of SD,Rate of Fire,EW Factor,Range Finder,Weapon 1,Wpn1 HE Rds,"
     "Wpn1 AP Rds,Wpn1 HEAT Rds,Wpn1 SABOT Rds,Weapon 2,Wpn2 HE Rds,Wpn2 AP Rds,Weapon 3,"
     "Wpn3 HE Rds,Wpn3 AP Rds,Weapon 4,Wpn4 HE Rds,Wpn4 AP Rds,Steel HF,",
     ",ERA TS,ERA TR,ERA Top,Graphic (Icon) ID,Picture (LBM) ID,"},
    {"weapon", ExportWeaponPasteCsv, ImportWeaponPasteCsv, "WEAPON PASTE BUFFER FROM ", 14, 14, 15,
     "Slot No,Name,Weapon Class,Weapon Size,Warhead Size,HE Pen,HE Kill,AP Pen,AP Kill,Accuracy,"
     "Range,Sabot Range,Sabot Pen,HEAT Pen,",
     ",HEAT Pen,"},
    {"formation", ExportFormationPasteCsv, ImportFormationPasteCsv, "FORMATION PASTE BUFFER FROM ",
     27, 17, 29,
     "Slot No,Name,Country,Form Type,Category,Avail From,To,Subunit 01,Count 01,Subunit 02,"
     "Count 02,",
     ",Subunit 09,Count 09,Subunit 10,Count 10,"},
};

// Picks the buffer by the kind's name, so a new row in kKinds needs a branch here and in SlotUsed,
// whose last return stands for formations.
void FillSlot(const KindCase& kind, int slot) {
  std::string name = kind.name;
  if (name == "unit") gXferUnits[slot] = DistinctUnit();
  if (name == "weapon") gXferWeapons[slot] = DistinctWeapon();
  if (name == "formation") gXferFormations[slot] = DistinctFormation();
}

bool SlotUsed(const KindCase& kind, int slot) {
  std::string name = kind.name;
  if (name == "unit") return gXferUnits[slot].used;
  if (name == "weapon") return gXferWeapons[slot].used;
  return gXferFormations[slot].used;
}

TEST_F(PasteBuffersTest, ExportedFilesHaveTitleHeaderAndOneLinePerSlot) {
  for (const KindCase& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    ResetBuffers();
    FillSlot(kind, 3);
    std::string text = Export(kind.exportFn);
    ASSERT_TRUE(text.ends_with("\r\n"));
    std::vector<std::string> lines = Lines(text);
    // Title, header and 999 slots make 1001 lines.
    ASSERT_EQ(lines.size(), 1001u);
    // The folder and the file name are joined by a backslash, even when the folder itself is
    // written with forward slashes.
    EXPECT_EQ(lines[0], std::string(kind.title) + "/data/game data/oobs\\Obat07 - Testland,");
    EXPECT_EQ(Cells(lines[1]).size(), kind.headerCells);
    EXPECT_TRUE(lines[1].starts_with(kind.headerStart)) << lines[1];
    EXPECT_TRUE(lines[1].ends_with(kind.headerEnd)) << lines[1];
    for (int slot = 1; slot <= 999; ++slot) {
      const std::string& line = lines[static_cast<std::size_t>(slot) + 1];
      std::vector<std::string> cells = Cells(line);
      ASSERT_TRUE(line.ends_with(",")) << line;
      ASSERT_EQ(cells[0], std::to_string(slot));
      // Slot 3 is the one that was filled; its values are checked in other tests, so only its
      // length matters here.
      if (slot == 3) {
        ASSERT_EQ(cells.size(), kind.usedCells);
        continue;
      }
      ASSERT_EQ(cells.size(), kind.unusedCells) << slot;
      ASSERT_EQ(cells[1], "XUNUSEDX");
      // After the slot number and the XUNUSEDX mark, an unused line carries nothing but X cells.
      for (std::size_t i = 2; i < cells.size(); ++i) ASSERT_EQ(cells[i], "X") << slot;
    }
  }
}

// Nation 7 must appear as 07 and nation 42 as it is. The second half shows that a title with a
// comma is quoted, so it still counts as the one first cell that the import examines.
TEST_F(PasteBuffersTest, TitleNamesTheLoadedNationWithTwoDigits) {
  gLoadedNation = 42;
  std::vector<std::string> lines = Lines(Export(ExportUnitPasteCsv));
  EXPECT_EQ(lines[0], "UNIT PASTE BUFFER FROM /data/game data/oobs\\Obat42 - Farland,");
  gLoadedNation = 7;
  lines = Lines(Export(ExportFormationPasteCsv));
  EXPECT_EQ(lines[0], "FORMATION PASTE BUFFER FROM /data/game data/oobs\\Obat07 - Testland,");

  // A folder holding a comma makes the title one quoted cell; the file still reads back.
  gOobFolder = "/data/a,b";
  gXferWeapons[1] = DistinctWeapon();
  std::string text = Export(ExportWeaponPasteCsv);
  EXPECT_TRUE(text.starts_with("\"WEAPON PASTE BUFFER FROM /data/a,b\\Obat07 - Testland\",\r\n"));
  // Without this reset the used flag checked below would already be set by the export step.
  ResetBuffers();
  EXPECT_EQ(ImportText(ImportWeaponPasteCsv, text), PasteCsvResult::kOk);
  EXPECT_TRUE(gXferWeapons[1].used);
}

TEST_F(PasteBuffersTest, UnitFieldsStandUnderTheirHeaders) {
  gXferUnits[3] = DistinctUnit();
  std::vector<std::string> lines = Lines(Export(ExportUnitPasteCsv));
  std::vector<std::string> headers = Cells(lines[1]);
  std::vector<std::string> cells = Cells(lines[4]);
  // Must hold before the loop below, which uses one index for both lists.
  ASSERT_EQ(headers.size(), cells.size());
  std::map<std::string, std::string> cell;
  // Pairing by header name catches a value that stands one column off, which comparing the values
  // alone would not.
  for (std::size_t i = 0; i < headers.size(); ++i) cell[headers[i]] = cells[i];

  const std::vector<std::pair<std::string, std::string>> expected = {{"Slot No", "3"},
                                                                     {"Name", "Leopard 1A5"},
                                                                     {"Nationality", "7"},
                                                                     {"Class", "5"},
                                                                     {"Cost", "345"},
                                                                     {"Size", "3"},
                                                                     {"Crew", "4"},
                                                                     {"Speed", "20"},
                                                                     {"Swim Speed", "2"},
                                                                     {"Movement Class", "4"},
                                                                     {"Radio%", "90"},
                                                                     {"Survivability", "11"},
                                                                     {"Lift Capacity", "12"},
                                                                     {"Load Cost", "13"},
                                                                     {"1st Year Avail", "79"},
                                                                     {"Last Year Avail", "105"},
                                                                     {"Fire Control", "14"},
                                                                     {"Stabiliser", "15"},
                                                                     {"Vision", "16"},
                                                                     {"No of SD", "17"},
                                                                     {"Rate of Fire", "18"},
                                                                     {"EW Factor", "19"},
                                                                     {"Range Finder", "21"},
                                                                     {"Weapon 1", "1"},
                                                                     {"Wpn1 HE Rds", "31"},
                                                                     {"Wpn1 AP Rds", "32"},
                                                                     {"Wpn1 HEAT Rds", "39"},
                                                                     {"Wpn1 SABOT Rds", "40"},
                                                                     {"Weapon 2", "0"},
                                                                     {"Wpn2 HE Rds", "33"},
                                                                     {"Wpn2 AP Rds", "34"},
                                                                     {"Weapon 3", "2"},
                                                                     {"Wpn3 HE Rds", "35"},
                                                                     {"Wpn3 AP Rds", "36"},
                                                                     {"Weapon 4", "249"},
                                                                     {"Wpn4 HE Rds", "37"},
                                                                     {"Wpn4 AP Rds", "38"},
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
                                                                     {"Graphic (Icon) ID", "3000"},
                                                                     {"Picture (LBM) ID", "60000"}};
  // Guards the table itself: with 60 header cells, an entry left out of it would leave a column
  // unchecked.
  ASSERT_EQ(expected.size(), 60u);
  // A header missing from the file reads as an empty string here, and so fails against its
  // expected value.
  for (const auto& [header, value] : expected) EXPECT_EQ(cell[header], value) << header;
}

// Compares whole lines, so the order and the closing comma are checked too. The ten members stand
// side by side, which puts 1003 under "Subunit 01" and 17 under "Count 01".
TEST_F(PasteBuffersTest, WeaponAndFormationLinesCarryTheirFieldsInOrder) {
  gXferWeapons[3] = DistinctWeapon();
  gXferFormations[3] = DistinctFormation();
  EXPECT_EQ(Lines(Export(ExportWeaponPasteCsv))[4], "3,L7 105mm,6,7,8,9,10,11,12,13,14,15,16,17,");
  // Country, type, buy page, from and to years, then the ten members; no months or modifiers.
  EXPECT_EQ(Lines(Export(ExportFormationPasteCsv))[4],
            "3,1st Coy,7,2,10,80,99,1003,17,0,1999,5,6,7,8,9,10,");
}

// Export a buffer holding only slot 3, import it into empty buffers: slot 3 comes back with source
// nation 99 and equal carried fields (the second export equals the first), all else unused.
TEST_F(PasteBuffersTest, ExportThenImportGivesTheSlotBack) {
  for (const KindCase& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    ResetBuffers();
    FillSlot(kind, 3);
    std::string first = Export(kind.exportFn, "first.csv");
    // Empties the buffers between the two exports, so the second file can only be built from what
    // the import stored.
    ResetBuffers();
    EXPECT_EQ(kind.importFn(dir_ / "first.csv"), PasteCsvResult::kOk);
    EXPECT_TRUE(sink_.messages.empty());
    for (int slot = 1; slot <= kXferSlots; ++slot) ASSERT_EQ(SlotUsed(kind, slot), slot == 3);
    // Folder and nation stay the same, so the title lines match and the two files can be compared
    // as a whole.
    EXPECT_EQ(Export(kind.exportFn, "second.csv"), first);
  }
  // Formations are the last kind in the loop, so their buffer still holds the imported slot.
  EXPECT_EQ(gXferFormations[3].sourceNation, 99);
  EXPECT_EQ(gXferFormations[3].name, "1st Coy");
}

// The target slots are given values that differ from the exported ones in the fields the CSV
// omits. An import that replaced the whole record would lose them, so it has to write the carried
// fields only.
TEST_F(PasteBuffersTest, ImportSetsSourceNation99AndKeepsFieldsTheFileDoesNotCarry) {
  gXferUnits[3] = DistinctUnit();
  gXferFormations[3] = DistinctFormation();
  Export(ExportUnitPasteCsv, "units.csv");
  Export(ExportFormationPasteCsv, "formations.csv");

  ResetBuffers();
  // A reference into the buffer, so the checks after the import see the new contents.
  TXferUnit& u = gXferUnits[3];
  u.firstMonth = 1;
  u.lastMonth = 2;
  u.unitSound = 3;
  u.weaponSounds = {4, 5, 6, 7};
  u.unnamedA = 8;
  u.unnamedB = 9;
  u.winterIcon = 10;
  u.desertIcon = 11;
  TXferFormation& f = gXferFormations[3];
  f.fromMonth = 12;
  f.toMonth = 1;
  f.expMod = 25;
  f.morMod = -25;
  ASSERT_EQ(ImportUnitPasteCsv(dir_ / "units.csv"), PasteCsvResult::kOk);
  ASSERT_EQ(ImportFormationPasteCsv(dir_ / "formations.csv"), PasteCsvResult::kOk);

  EXPECT_TRUE(u.used);
  EXPECT_EQ(u.sourceNation, 99);
  EXPECT_EQ(u.name, "Leopard 1A5");
  EXPECT_EQ(u.picture, 60000);
  EXPECT_EQ(u.firstMonth, 1);
  EXPECT_EQ(u.lastMonth, 2);
  EXPECT_EQ(u.unitSound, 3);
  EXPECT_EQ(u.weaponSounds[3], 7);
  EXPECT_EQ(u.unnamedA, 8);
  EXPECT_EQ(u.unnamedB, 9);
  EXPECT_EQ(u.winterIcon, 10);
  EXPECT_EQ(u.desertIcon, 11);

  // A formation loses its months and modifiers: they stay what the target slot held.
  EXPECT_EQ(f.sourceNation, 99);
  EXPECT_EQ(f.members[0], 1003);
  EXPECT_EQ(f.fromYear, 80);
  EXPECT_EQ(f.fromMonth, 12);
  EXPECT_EQ(f.toMonth, 1);
  EXPECT_EQ(f.expMod, 25);
  EXPECT_EQ(f.morMod, -25);
}

// An unused line means that there is nothing to take over, not that the slot must be emptied. A
// partly filled file can therefore be merged into buffers that already hold records.
TEST_F(PasteBuffersTest, UnusedLineLeavesTheSlotAsItWas) {
  std::string text = Export(ExportUnitPasteCsv);  // every slot unused
  gXferUnits[5] = DistinctUnit();
  // Neither 99 nor 100, so both an import into this slot and a clearing of it would show.
  gXferUnits[5].sourceNation = 3;
  ASSERT_EQ(ImportText(ImportUnitPasteCsv, text), PasteCsvResult::kOk);
  EXPECT_TRUE(gXferUnits[5].used);
  EXPECT_EQ(gXferUnits[5].sourceNation, 3);
  EXPECT_EQ(gXferUnits[5].name, "Leopard 1A5");
  EXPECT_EQ(gXferUnits[5].cost, 345);
}

// A name with a comma or a quote is written as one quoted cell and read back whole.
TEST_F(PasteBuffersTest, NamesWithCommasAndQuotesSurviveTheRoundTrip) {
  gXferUnits[3] = DistinctUnit();
  gXferUnits[3].name = "Leo \"2\",A4";
  gXferWeapons[4] = DistinctWeapon();
  gXferWeapons[4].name = "105mm, L7";
  gXferFormations[5] = DistinctFormation();
  // A name made of the separator alone is the smallest one that needs quoting.
  gXferFormations[5].name = ",";
  std::string units = Export(ExportUnitPasteCsv, "u.csv");
  // In the file the name is wrapped in quotes and its own quotes are doubled. The cells after it
  // are matched as well, to show that its comma did not move them.
  EXPECT_NE(units.find("\r\n3,\"Leo \"\"2\"\",A4\",7,5,345,"), std::string::npos);
  Export(ExportWeaponPasteCsv, "w.csv");
  Export(ExportFormationPasteCsv, "f.csv");

  ResetBuffers();
  ASSERT_EQ(ImportUnitPasteCsv(dir_ / "u.csv"), PasteCsvResult::kOk);
  ASSERT_EQ(ImportWeaponPasteCsv(dir_ / "w.csv"), PasteCsvResult::kOk);
  ASSERT_EQ(ImportFormationPasteCsv(dir_ / "f.csv"), PasteCsvResult::kOk);
  EXPECT_EQ(gXferUnits[3].name, "Leo \"2\",A4");
  EXPECT_EQ(gXferUnits[3].nation, 7);
  // The last cell of the line; had the name been split in two, this value would have moved.
  EXPECT_EQ(gXferUnits[3].picture, 60000);
  EXPECT_EQ(gXferWeapons[4].name, "105mm, L7");
  EXPECT_EQ(gXferWeapons[4].heatPen, 17);
  EXPECT_EQ(gXferFormations[5].name, ",");
  EXPECT_EQ(gXferFormations[5].members[9], 10);
}

TEST_F(PasteBuffersTest, ImportKeepsAtMostFifteenCharactersOfAName) {
  gXferWeapons[2] = DistinctWeapon();
  // Twenty letters, of which the first fifteen are kept; the rest is dropped and the import still
  // succeeds.
  std::string text = WithCell(Export(ExportWeaponPasteCsv), 2, "Name", "ABCDEFGHIJKLMNOPQRST");
  ASSERT_EQ(ImportText(ImportWeaponPasteCsv, text), PasteCsvResult::kOk);
  EXPECT_EQ(gXferWeapons[2].name, "ABCDEFGHIJKLMNO");
}

TEST_F(PasteBuffersTest, ImportAcceptsLineFeedOnlyFiles) {
  // A slot near the end, so that an import losing its place by even one character a line would not
  // find it.
  gXferUnits[998] = DistinctUnit();
  std::string text = Export(ExportUnitPasteCsv);
  std::string lf;
  for (char c : text) {
    if (c != '\r') lf.push_back(c);
  }
  ResetBuffers();
  ASSERT_EQ(ImportText(ImportUnitPasteCsv, lf), PasteCsvResult::kOk);
  EXPECT_TRUE(gXferUnits[998].used);
  EXPECT_EQ(gXferUnits[998].picture, 60000);
}

// The first cell must contain the name of the kind and either PASTE or DUMP, in capitals, but in
// any order and without a space between them. A refused file yields one warning and changes no
// slot.
TEST_F(PasteBuffersTest, FirstCellMustNameTheKindAndPasteOrDump) {
  gXferUnits[1] = DistinctUnit();
  gXferWeapons[1] = DistinctWeapon();
  gXferFormations[1] = DistinctFormation();
  std::string units = Export(ExportUnitPasteCsv, "u.csv");
  std::string weapons = Export(ExportWeaponPasteCsv, "w.csv");
  std::string formations = Export(ExportFormationPasteCsv, "f.csv");
  // Replaces the text before the first comma and keeps that comma, so the new cell is still ended.
  // It relies on the title holding no comma of its own.
  auto withFirstCell = [](const std::string& text, const std::string& cell) {
    return cell + text.substr(text.find(','));
  };

  struct Case {
    std::string text;
    PasteFn importFn;
    bool accepted;
  };
  const Case cases[] = {
      {withFirstCell(units, "UNIT DUMP FROM somewhere"), ImportUnitPasteCsv, true},
      {withFirstCell(units, "DUMP of UNIT file"), ImportUnitPasteCsv, true},
      {withFirstCell(weapons, "WEAPONDUMP"), ImportWeaponPasteCsv, true},
      {units, ImportWeaponPasteCsv, false},
      {units, ImportFormationPasteCsv, false},
      {weapons, ImportUnitPasteCsv, false},
      {formations, ImportWeaponPasteCsv, false},
      {withFirstCell(units, "unit paste buffer"), ImportUnitPasteCsv, false},  // case matters
      {withFirstCell(units, "UNIT BUFFER"), ImportUnitPasteCsv, false},
      {withFirstCell(units, "Nation ID"), ImportUnitPasteCsv, false},  // a dump as written
      {"", ImportUnitPasteCsv, false},
      {"UNIT PASTE", ImportUnitPasteCsv, false},  // no cell ends
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    ResetBuffers();
    // ResetBuffers does not touch the sink, so a warning from the case before would be counted
    // again.
    sink_.messages.clear();
    PasteCsvResult result = ImportText(c.importFn, c.text);
    if (c.accepted) {
      EXPECT_EQ(result, PasteCsvResult::kOk);
      EXPECT_TRUE(sink_.messages.empty());
      EXPECT_TRUE(gXferUnits[1].used || gXferWeapons[1].used);
    } else {
      EXPECT_EQ(result, PasteCsvResult::kWrongKind);
      ASSERT_EQ(sink_.messages.size(), 1u);
      EXPECT_EQ(sink_.messages[0].kind, msgbox::Kind::kWarning);
      EXPECT_EQ(sink_.messages[0].text, InPath() + " appears NOT to be a valid WinQor .csv file! ");
      EXPECT_FALSE(gXferUnits[1].used || gXferWeapons[1].used || gXferFormations[1].used);
    }
  }
}

// Carried numbers are clamped to the field's range (never wrapped: "300" in a byte is 255).
TEST_F(PasteBuffersTest, CarriedNumbersAreClampedToTheFieldsRange) {
  gXferUnits[1] = DistinctUnit();
  gXferWeapons[1] = DistinctWeapon();
  gXferFormations[1] = DistinctFormation();
  const std::string units = Export(ExportUnitPasteCsv, "u.csv");
  const std::string weapons = Export(ExportWeaponPasteCsv, "w.csv");
  const std::string formations = Export(ExportFormationPasteCsv, "f.csv");

  // The file is held by reference to the strings above, which outlive the table. The read member
  // is a plain function pointer; the lambdas fit it because they capture nothing and read the
  // global buffers.
  struct Case {
    const std::string& file;
    PasteFn importFn;
    const char* header;
    const char* cell;
    int expected;
    int (*read)();
  };
  // Wrapping would show clearly: 300 in a byte would become 44, 256 would become 0 and -1 would
  // become 255. The limits depend on the field: 999 for the cost, 249 for a weapon, 125 for a year
  // and 65535 for a picture. Spaces around a number and a leading plus sign are accepted.
  const Case cases[] = {
      {units, ImportUnitPasteCsv, "Size", "300", 255, [] { return int{gXferUnits[1].size}; }},
      {units, ImportUnitPasteCsv, "Size", "256", 255, [] { return int{gXferUnits[1].size}; }},
      {units, ImportUnitPasteCsv, "Size", "-1", 0, [] { return int{gXferUnits[1].size}; }},
      {units, ImportUnitPasteCsv, "Size", " 42 ", 42, [] { return int{gXferUnits[1].size}; }},
      {units, ImportUnitPasteCsv, "Size", "+42", 42, [] { return int{gXferUnits[1].size}; }},
      {units, ImportUnitPasteCsv, "Nationality", "300", 255,
       [] { return int{gXferUnits[1].nation}; }},
      {units, ImportUnitPasteCsv, "Cost", "5000", 999, [] { return int{gXferUnits[1].cost}; }},
      {units, ImportUnitPasteCsv, "Weapon 2", "250", 249,
       [] { return int{gXferUnits[1].weapons[1]}; }},
      {units, ImportUnitPasteCsv, "1st Year Avail", "126", 125,
       [] { return int{gXferUnits[1].firstYear}; }},
      {units, ImportUnitPasteCsv, "ERA Top", "1000", 255, [] { return int{gXferUnits[1].era[6]}; }},
      {units, ImportUnitPasteCsv, "Picture (LBM) ID", "70000", 65535,
       [] { return int{gXferUnits[1].picture}; }},
      {units, ImportUnitPasteCsv, "Graphic (Icon) ID", "-70000", 0,
       [] { return int{gXferUnits[1].icon}; }},
      {weapons, ImportWeaponPasteCsv, "HEAT Pen", "300", 255,
       [] { return int{gXferWeapons[1].heatPen}; }},
      {formations, ImportFormationPasteCsv, "To", "200", 125,
       [] { return int{gXferFormations[1].toYear}; }},
      {formations, ImportFormationPasteCsv, "Category", "999", 255,
       [] { return int{gXferFormations[1].buyPage}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.header) + " = '" + c.cell + "'");
    ResetBuffers();
    ASSERT_EQ(ImportText(c.importFn, WithCell(c.file, 1, c.header, c.cell)), PasteCsvResult::kOk);
    EXPECT_EQ(c.read(), c.expected);
  }

  // The members follow one another from the eighth cell on (the "Count" headers have no data).
  for (std::size_t member = 0; member < 10; ++member) {
    SCOPED_TRACE(member);
    ResetBuffers();
    // Seven cells come before the members, so member 0 is at index 7 and member 9 at index 16.
    // Looking up "Subunit 02" would give index 9, where the third member stands. 2500 is cut to
    // the highest member value, 1999.
    ASSERT_EQ(ImportText(ImportFormationPasteCsv, WithCellAt(formations, 1, 7 + member, "2500")),
              PasteCsvResult::kOk);
    EXPECT_EQ(gXferFormations[1].members[member], 1999);
  }
  // Clamping happens silently; no message is recorded for any of the values above.
  EXPECT_TRUE(sink_.messages.empty());
}

// A cell that is not an integer stops the import: the slots before it keep their new contents,
// its own slot and the later ones are left as they were.
TEST_F(PasteBuffersTest, CellThatIsNotAnIntegerStopsTheImport) {
  for (int slot : {1, 2, 3}) gXferUnits[slot] = DistinctUnit();
  const std::string file = Export(ExportUnitPasteCsv);

  // These rules are stricter than those of ClampNumberText, which would drop the x from "12x" and
  // take an empty text as 0. The CR LF case puts a line break inside the cell, and the message
  // repeats it as it stands.
  for (const char* bad : {"12x", "", "1-2", "--5", "99999999999", "0x10", "\r\n"}) {
    SCOPED_TRACE(std::string("'") + bad + "'");
    ResetBuffers();
    sink_.messages.clear();
    // Old contents for the slot that fails. The name comes before the cost in the line, so finding
    // it unchanged shows that a slot is not stored piece by piece as its cells are read.
    gXferUnits[2].name = "old two";
    gXferUnits[2].cost = 1;
    ASSERT_EQ(ImportText(ImportUnitPasteCsv, WithCell(file, 2, "Cost", bad)),
              PasteCsvResult::kBadNumber);
    ASSERT_EQ(sink_.messages.size(), 1u);
    EXPECT_EQ(sink_.messages[0].text, InvalidIntegerMessage(bad));
    EXPECT_EQ(sink_.messages[0].text, std::string("'") + bad + "' is not a valid integer value");
    EXPECT_TRUE(gXferUnits[1].used);
    EXPECT_EQ(gXferUnits[1].sourceNation, 99);
    EXPECT_FALSE(gXferUnits[2].used);
    EXPECT_EQ(gXferUnits[2].name, "old two");
    EXPECT_EQ(gXferUnits[2].cost, 1);
    // Its line is a good one, but the import has stopped before reaching it.
    EXPECT_FALSE(gXferUnits[3].used);
  }
}

// A file that ends early: the slots before the end are taken over, the slot whose line was cut
// and every later slot are left unchanged, and a warning says where the file ended.
TEST_F(PasteBuffersTest, FileThatEndsEarlyStopsThereWithAWarning) {
  // Slots 9 and 11 lie on either side of the cut, and slot 1 shows whether anything at all was
  // taken over.
  for (int slot : {1, 9, 10, 11}) gXferFormations[slot] = DistinctFormation();
  // The comma makes the exporter quote this name, which the cut inside a quoted cell needs.
  gXferFormations[10].name = "Quoted, ten";
  const std::string full = Export(ExportFormationPasteCsv);
  const std::string title = Lines(full)[0];
  // The 2 steps over the CR LF, so the offset points at the first digit of the line. The comma in
  // the search text keeps slot 100 from matching.
  const std::size_t line10 = full.find("\r\n10,") + 2;
  const std::size_t line11 = full.find("\r\n11,") + 2;

  struct Case {
    const char* what;
    std::string text;
    int firstUnread;  // 0: every slot read
    const char* where;
  };
  const Case cases[] = {
      {"title only", title, 1, "ends before the line of slot 1"},
      {"title and header", JoinLines({title, Lines(full)[1]}), 1, "ends before the line of slot 1"},
      {"before slot 10", full.substr(0, line10), 10, "ends before the line of slot 10"},
      {"inside the quoted name", full.substr(0, line10 + 6), 10,
       "ends in the middle of the line of slot 10"},
      {"after the name", full.substr(0, full.find("ten\",", line10) + 5), 10,
       "ends in the middle of the line of slot 10"},
      {"inside the last cell", full.substr(0, line11 - 4), 10,
       "ends in the middle of the line of slot 10"},
      {"without the last line end", full.substr(0, full.size() - 2), 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetBuffers();
    sink_.messages.clear();
    // An old name in the slot at the cut, to show that cells already read from a broken line are
    // thrown away.
    gXferFormations[10].name = "old ten";
    PasteCsvResult result = ImportText(ImportFormationPasteCsv, c.text);
    if (c.firstUnread == 0) {
      EXPECT_EQ(result, PasteCsvResult::kOk);
      EXPECT_TRUE(sink_.messages.empty());
      EXPECT_EQ(gXferFormations[10].name, "Quoted, ten");
      continue;
    }
    EXPECT_EQ(result, PasteCsvResult::kTruncated);
    ASSERT_EQ(sink_.messages.size(), 1u);
    EXPECT_EQ(sink_.messages[0].kind, msgbox::Kind::kWarning);
    EXPECT_EQ(sink_.messages[0].text, InPath() + " " + c.where + ": slots " +
                                          std::to_string(c.firstUnread) +
                                          " to 999 were left unchanged.");
    // With slot 1 unread no slot is used; with slot 10 unread, slots 1 and 9 both are.
    EXPECT_EQ(gXferFormations[1].used, c.firstUnread > 1);
    EXPECT_EQ(gXferFormations[9].used, c.firstUnread > 9);
    EXPECT_FALSE(gXferFormations[10].used);
    EXPECT_EQ(gXferFormations[10].name, "old ten");
    EXPECT_FALSE(gXferFormations[11].used);
  }
}

TEST_F(PasteBuffersTest, FilesThatCannotBeOpenedAreReported) {
  gXferWeapons[1] = DistinctWeapon();
  auto missing = dir_ / "missing.csv";
  EXPECT_EQ(ImportWeaponPasteCsv(missing), PasteCsvResult::kCannotOpen);
  // The folder does not exist and the export does not create it, so opening the file fails.
  auto noFolder = dir_ / "no folder" / "out.csv";
  EXPECT_EQ(ExportWeaponPasteCsv(noFolder), PasteCsvResult::kCannotOpen);
  ASSERT_EQ(sink_.messages.size(), 2u);
  // Import and export report a failed open with the same wording, followed by the path.
  EXPECT_EQ(sink_.messages[0].text, "Unable to open csv output file " + missing.string());
  EXPECT_EQ(sink_.messages[1].text, "Unable to open csv output file " + noFolder.string());
  // A failed import leaves the buffer as it was.
  EXPECT_TRUE(gXferWeapons[1].used);
}

TEST(ReadCsvCellTest, ReadsBareAndQuotedCells) {
  struct Case {
    std::string text;
    std::vector<std::string> cells;  // cells read before the text ends
  };
  // Only a comma outside quotes ends a cell. A doubled quote stands for one quote, text after a
  // closing quote is added to the cell, and a quote that does not come first is an ordinary
  // character. Text that runs out before a comma gives no cell, so "a,unterminated" yields just
  // "a".
  const Case cases[] = {
      {"a,b,", {"a", "b"}},
      {",,", {"", ""}},
      {"a,b\r\nc,", {"a", "b\r\nc"}},  // line ends are ordinary characters
      {"\"x,y\",z,", {"x,y", "z"}},
      {"\"say \"\"hi\"\"\",", {"say \"hi\""}},
      {"\"\",", {""}},
      {"\"line\r\nend\",", {"line\r\nend"}},
      {"\"q\"tail,", {"qtail"}},
      {"mid\"quote,", {"mid\"quote"}},
      {"a,unterminated", {"a"}},
      {"a,\"open,quote", {"a"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CsvCursor cursor{c.text};
    std::vector<std::string> cells;
    while (std::optional<std::string> cell = ReadCsvCell(cursor)) cells.push_back(*cell);
    EXPECT_EQ(cells, c.cells);
    // Even when the last cell is unfinished, the cursor has moved to the end, so a further read
    // gives nothing instead of finding the remainder again.
    EXPECT_TRUE(cursor.AtEnd());
    EXPECT_FALSE(ReadCsvCell(cursor).has_value());
  }
}

TEST(ReadCsvCellTest, SkipLineMovesPastTheLineFeed) {
  CsvCursor cursor{"title,rest\r\nheader\nnext,"};
  ASSERT_EQ(ReadCsvCell(cursor), "title");
  // Starts in the middle of a line, after "title,", and drops "rest" with its CR LF. The next call
  // drops the header, which ends in a line feed alone.
  SkipCsvLine(cursor);
  SkipCsvLine(cursor);
  EXPECT_EQ(ReadCsvCell(cursor), "next");
  // No line feed is left, so the skip stops at the end of the text.
  SkipCsvLine(cursor);
  EXPECT_TRUE(cursor.AtEnd());
}

}  // namespace
