// The database checks on the small fixture OOB with the faults each report looks for.
#include "uniteditor/database_checks.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "oob/oob_tables.hpp"
#include "tests/uniteditor/editor_fixture.hpp"

namespace {

using editor_fixture::EditorTest;

// Each test starts from the loaded fixture for nation 7 and then damages gOobData directly; the
// reports read the records in memory, so the changes need no saving.
class DatabaseChecksTest : public EditorTest {
 protected:
  void SetUp() override { LoadFixture(7); }
  // Has wants a whole line, spaces included, while Containing counts the lines that hold a piece
  // of text, so a count of 0 shows that a fault was not reported.
  static bool Has(const ReportLines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  static int Containing(const ReportLines& lines, const std::string& part) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(part) != std::string::npos;
    }));
  }
};

TEST_F(DatabaseChecksTest, FormationListsAndReports) {
  gOobData.units[1].radio = 13;  // an X3 unit
  // Formations 1, 8 and 20 use unit 1, which has class 13, giving three rows and then the count
  // line.
  ReportLines uses = UnitClassReport(13);
  EXPECT_EQ(uses.front(), "001  Bn HQ - Available: 01/70-12/110 *X3 CODE*");
  EXPECT_EQ(uses.back(), "3 formations found using UC 13");
  EXPECT_EQ(ReportLineNumber(uses, 1), 8);
  // Row 0 gives no number even though it begins with 001 here; a row further down gives its
  // leading number, as 008 gives 8.
  EXPECT_EQ(ReportLineNumber(uses, 0), std::nullopt);
  EXPECT_EQ(ReportLineNumber(uses, 3), std::nullopt);  // the count line

  ReportLines units = TemplateUnitRows();
  EXPECT_EQ(units[0], "001 - Leopard 1 - Template Unit  (X3!)");
  // The rows cover empty slots too, so row index n holds unit n + 1.
  EXPECT_EQ(units[2], "003 - ");
  // Formation 8 has unit 1 in three slots but is named once.
  EXPECT_EQ(TemplateUnitReport(1),
            (ReportLines{"unit 1 Leopard 1 has an X3 Radio Code", "Used in Formation 1 Bn HQ",
                         "Used in Formation 8 Tank Plt", "Used in Formation 20 Tank Coy"}));
  EXPECT_EQ(PlatoonRows()[7], "008 - Tank Plt");
  // Formation 20 is a company, so the platoon list marks its row invalid but keeps the row in
  // place.
  EXPECT_EQ(PlatoonRows()[19], "020 - *INVALID*");
  EXPECT_EQ(PlatoonReport(8), (ReportLines{"Platoon 8 Tank Plt used in the following:",
                                           "Used in Formation 20 Tank Coy of type 2 - Company"}));
  EXPECT_EQ(CompanyRows()[19], "020 - Tank Coy - Company");
  // Members above 1000 point to formations and the rest to units, so 1000 is read as a unit
  // number, one past the last slot, 999. Unit 7 exists but belongs to nation 3, not 7.
  gOobData.formations[20].members[2] = 1000;
  gOobData.formations[20].members[3] = 7;
  EXPECT_EQ(CompanyReport(20),
            (ReportLines{"Company 20 Tank Coy uses the following subordinate units or platoons:",
                         "Template Unit 1 Leopard 1 (class 13 " + GetIniUnitClassName(13) + ")",
                         "Formation 8 Tank Plt (Platoon)", "Template Unit 1000 BROKEN LINK!",
                         "Template Unit 7 Foreign (class 13 " + GetIniUnitClassName(13) +
                             ") Wrong Country! (3)"}));
}

TEST_F(DatabaseChecksTest, BrokenLinksFindsEachFault) {
  gOobData.formations[30] = gOobData.formations[8];
  gOobData.formations[30].name = "Bad Links";
  // One kind of trouble a slot: a formation in first place, a nameless unit, a nameless formation,
  // and formation 12, which the next lines make foreign and give a formation of its own.
  gOobData.formations[30].members = {1012, 3, 1044, 1012, 0, 0, 0, 0, 0, 0};
  gOobData.formations[12].members[1] = 1008;  // a section holding a formation
  gOobData.formations[12].country = 3;
  ReportLines lines = BrokenLinksReport("now");
  EXPECT_EQ(lines.front(), "Started at now");
  EXPECT_EQ(lines.back(), "Run completed");
  const std::string head = "Formation 30 - Bad Links - ";
  EXPECT_TRUE(Has(lines, head + "Formation in slot 1 or unit>1012"));
  EXPECT_TRUE(Has(lines, head + "Slot 2 Points to a non-existing unit 3"));
  EXPECT_TRUE(Has(lines, head + "Slot 3 Points to a non-existing formation 44"));
  EXPECT_TRUE(Has(lines, head + "Slot 4 Points to a sub formation not of the parent nationality "
                                "12 Rifle Sec  (is nation 3)"));
  EXPECT_TRUE(Has(lines, head + "Slot 4 points to sub formation 12 Rifle Sec which itself "
                                "contains formations - ILLEGAL!"));
  EXPECT_TRUE(Has(lines,
                  "Formation 12 - Rifle Sec - Formation is not of this nationality ( is "
                  "3 )"));

  // Air and ground together need the air purchase page; a sub-formation's empty slots do not
  // count as ground units.
  gOobData.units[9] = gOobData.units[5];
  gOobData.units[9].classId = 62;
  gOobData.formations[40] = gOobData.formations[8];
  gOobData.formations[40].name = "Air Flight";
  gOobData.formations[40].formType = 2;
  gOobData.formations[41] = gOobData.formations[40];
  gOobData.formations[41].name = "Air Sub";
  gOobData.formations[41].formType = 0;
  // The short list zeroes the other nine slots, which is the case under test: formation 40 reaches
  // only unit 9, directly and through formation 41.
  gOobData.formations[41].members = {9};
  gOobData.formations[40].members = {9, 1041};
  EXPECT_EQ(Containing(BrokenLinksReport("now"), "Air Flight - Formation contains mixed"), 0);
  // Unit 2 is the rifle squad; adding it to the flight makes the mix.
  gOobData.formations[40].members[2] = 2;
  EXPECT_EQ(Containing(BrokenLinksReport("now"), "Air Flight - Formation contains mixed"), 1);
}

TEST_F(DatabaseChecksTest, DateChecksFindGapsAndX3Conflicts) {
  gOobData.units[5].radio = 3;
  gOobData.formations[50] = gOobData.formations[8];
  gOobData.formations[50].name = "X3 Plt";
  gOobData.formations[50].members = {5};
  // Years count from 1900. The formation runs from 1960 to December 2000 and the unit from 1970 to
  // June 2000, so the slot conflicts at both ends.
  gOobData.formations[50].fromYear = 60;
  gOobData.units[5].lastYear = 100;
  gOobData.units[5].lastMonth = 6;
  gOobData.formations[50].toYear = 100;
  ReportLines x3 = X3DatesReport();
  // A heading, then the slot, then a single line with both of its conflicts.
  ASSERT_EQ(x3.size(), 3u);
  EXPECT_EQ(x3[1], "Formation 50 X3 Plt Slot 1 T-72A");
  EXPECT_EQ(x3[2],
            " ==>  -- Unit start year (70) > formation start year (60)  -- End Years equal (100), "
            "but Unit End Month (6) is < Formation End Month (12) ");

  // In 1960 only the X3 unit would serve its class: it does not count, and says so.
  gOobData.units[5].firstYear = 55;
  // The rifle section runs from 1970; its only unit class (1) leaves service after 1989.
  gOobData.units[2].lastYear = 89;
  // The section now outlives its squad, whose last month is December 1989, so January 1990 is the
  // date named. It also ends in 1995, before Late Coy, which runs to 2010.
  gOobData.formations[12].toYear = 95;
  gOobData.formations[60] = gOobData.formations[8];
  gOobData.formations[60].name = "Late Coy";
  gOobData.formations[60].formType = 2;
  gOobData.formations[60].fromYear = 80;
  gOobData.formations[60].members = {1, 1012, 1020};
  ReportLines dates = FormationDateCheck();
  EXPECT_TRUE(Has(dates, "Formation 12  Rifle Sec - Slot 1 " + GetIniUnitClassName(1) +
                             " not available at date 1\\1990"));
  // The gap lasts from January 1960 to December 1969, 120 months, yet gives one line. From 1970
  // units 1 and 40 serve the class.
  EXPECT_EQ(Containing(dates, "Formation 50  X3 Plt - Slot 1"), 1);
  EXPECT_TRUE(Has(dates, "WARNING  Formation 50 - Units ignored due to X3 radiocode"));
  EXPECT_TRUE(Has(dates,
                  "60 - Late Coy -  Sub Formation Slot 2 => 12 Rifle Sec Finishes Before "
                  "Company End Date"));
  EXPECT_TRUE(Has(dates,
                  "Checking 60 == Late Coy Sub Formation Slot 3 => 20 Tank Coy is a "
                  "COMPANY inside a COMPANY type formation!"));
  EXPECT_EQ(dates.back(), "");
  EXPECT_EQ(dates[dates.size() - 2], "============ run complete =========");
}

TEST_F(DatabaseChecksTest, PlatoonInPlatoonLooksAtSectionsOnly) {
  gOobData.formations[8].members[4] = 1012;   // a platoon (type 1) holding a section
  gOobData.formations[12].members[4] = 1008;  // a section holding a platoon
  ReportLines lines = PlatoonInPlatoonCheck();
  // Formation 8 is passed over because of its type. The error for formation 12 gives 1008 without
  // the name, so it does not add to this count.
  EXPECT_EQ(Containing(lines, "Tank Plt"), 0);
  EXPECT_TRUE(Has(lines, "Checking 12 == Rifle Sec is a platoon"));
  // Reports number slots from 1, so members[4] is slot 5.
  EXPECT_TRUE(Has(lines, "  ERROR -  Slot 5 contains a platoon (1008)"));
}

TEST_F(DatabaseChecksTest, UnitChecks) {
  ReportLines found = FindUnitsOfClass(13);
  EXPECT_EQ(found[0], "Searching for Units of class 13 " + GetIniUnitClassName(13));
  EXPECT_EQ(found[1], "001 - Leopard 1  - Available 01/070 to 12/110 ");
  // After the heading come units 1, 5, 7 and 40 in slot order, which puts unit 7 at index 3.
  EXPECT_EQ(found[3], "007 - Foreign  - Available 01/070 to 12/110  - Foreign Unit (nat 3) ");
  EXPECT_EQ(ReportLineNumber(found, 3), 7);

  EXPECT_EQ(ForeignUnitsReport(),
            (ReportLines{"Foreign uints found:",
                         "Unit 007 -  Foreign (class 13 " + GetIniUnitClassName(13) +
                             ") is assigned to nation 3 " + GetIniNationName(3)}));

  // Unit 40's class (13) serves in formations 1, 8 and 20 from 1970 to 2010. A unit used only in
  // slot 10 keeps its class from being an orphan.
  gOobData.units[41] = gOobData.units[2];
  // No formation holds a unit of class 33 until formation 8 gets one below, so exactly one orphan
  // line is expected first.
  gOobData.units[41].classId = 33;
  gOobData.units[41].name = "Slot Ten";
  ReportLines orphans = OrphanClassesReport();
  EXPECT_EQ(Containing(orphans, "Slot Ten (033 - " + GetIniUnitClassName(33) + ")  - ORPHANED -"),
            1);
  gOobData.formations[8].members[9] = 41;
  orphans = OrphanClassesReport();
  EXPECT_EQ(Containing(orphans, "ORPHANED"), 0);
  // The container formations end in 2000 while unit 40 serves until 2010 (a gap in the middle).
  for (int f : {1, 8, 20}) gOobData.formations[static_cast<std::size_t>(f)].toYear = 100;
  gOobData.formations[70] = gOobData.formations[8];
  gOobData.formations[70].name = "Late";
  gOobData.formations[70].fromYear = 105;
  gOobData.formations[70].members = {40};
  orphans = OrphanClassesReport();
  EXPECT_TRUE(Has(orphans, "040 - T-72B (013 - " + GetIniUnitClassName(13) +
                               ")  - has no corresponding formation at - 12/100"));
  EXPECT_EQ(orphans.back(), "**** Run Complete ****");

  gOobData.units[1].sabotRounds = 5;     // weapon 1 has no sabot penetration
  gOobData.units[1].rounds[1] = {3, 0};  // rounds for an empty slot
  // rounds[1] belongs to slot 2, where unit 1 has no weapon. Slot 1 holds weapon 1, for which the
  // fixture sets only HE and AP values.
  ReportLines ammo = BadAmmoReport();
  EXPECT_TRUE(Has(ammo, "Unit 1  Leopard 1 weapon slot 1 - 105mm L7 - bad Sabot ammo "));
  EXPECT_TRUE(Has(ammo, "Unit 1  Leopard 1 weapon slot 2 - Ammo Issued to null weapon slot"));
}

TEST_F(DatabaseChecksTest, WeaponChecksAndTheClearOfUnusedWeapons) {
  EXPECT_EQ(WeaponRows()[0], "001 - 105mm L7");
  EXPECT_EQ(WeaponUsersReport(1),
            (ReportLines{"users of weapon ID 1 105mm L7:",
                         "001 - Leopard 1 - uClass 013 :  slot 1 - Available 01/070 to 12/110"}));
  EXPECT_EQ(WeaponsOfClassReport(11),
            (ReportLines{"Weapons of weapon Class 11:", "004 - Bomb", "005 - Rockets"}));
  ReportLines clickable = WeaponsOfClassReport(11);
  EXPECT_EQ(ReportLineNumber(clickable, 2), 5);

  // Weapon 249 and unit 999 sit in the last slots, so a loop that stopped one early would miss the
  // unused weapon or wrongly report weapon 248.
  gOobData.weapons[249].name = "Last";
  gOobData.weapons[249].weaponClass = 3;
  gOobData.weapons[248] = gOobData.weapons[249];
  gOobData.weapons[248].name = "Unit 999's";
  gOobData.units[999] = gOobData.units[5];
  gOobData.units[999].weapons = {248, 0, 0, 0};
  ReportLines unused = UnusedWeaponsReport();
  EXPECT_TRUE(Has(unused, "249 - Last - UNUSED "));
  EXPECT_EQ(Containing(unused, "Unit 999's"), 0);
  EXPECT_EQ(Containing(unused, "105mm"), 0);

  messages_.answers = {msgbox::Answer::kNo};
  // Answering No returns an empty report and leaves the weapons alone, slot 198 included.
  EXPECT_TRUE(ClearUnusedWeapons().empty());
  EXPECT_EQ(gOobData.weapons[249].name, "Last");
  EXPECT_EQ(gOobData.weapons[198].name, "");
  // The queued answer is used up, and the default one lets the clear run.
  ReportLines cleared = ClearUnusedWeapons();
  EXPECT_TRUE(Has(cleared, "249 - Last - UNUSED - DELETED"));
  EXPECT_EQ(cleared.back(), "RUN COMPLETED");
  EXPECT_EQ(gOobData.weapons[249].name, "");
  EXPECT_EQ(gOobData.weapons[249].weaponClass, 0);
  EXPECT_EQ(gOobData.weapons[248].name, "Unit 999's");
  EXPECT_EQ(gOobData.weapons[1].name, "105mm L7");
  // The clear also fills slot 198, empty until now, with a bomb record.
  EXPECT_EQ(gOobData.weapons[198].name, "1000lb Bomb");
  EXPECT_EQ(gOobData.weapons[198].heKill, 96);
}

TEST_F(DatabaseChecksTest, FindNextListMatchWrapsAndSkipsTheSelectedRow) {
  const ReportLines rows = {"01 - Tank", "02 - Squad", "03 - Heavy Tank", "04 - Truck"};
  // With nothing selected the search passes over row 0, so the first hit is row 2; from there it
  // wraps round to row 0. Case is ignored.
  EXPECT_EQ(FindNextListMatch(rows, -1, "tank"), 2);
  EXPECT_EQ(FindNextListMatch(rows, 2, "TANK"), 0);
  // The selected row is tried last, and when nothing matches the selection comes back unchanged.
  EXPECT_EQ(FindNextListMatch(rows, 1, "squad"), 1);  // only the selected row matches
  EXPECT_EQ(FindNextListMatch(rows, 1, "plane"), 1);
  EXPECT_EQ(FindNextListMatch({}, -1, "x"), -1);
}

TEST(Scratchpad, PrintedLinesAndThePrinterFontCaption) {
  struct Case {
    const char* text;
    ReportLines lines;
  };
  // A newline ends a line and does not open another, so a closing one adds nothing, while a lone
  // one gives one empty line. A carriage return before it is dropped.
  const Case cases[] = {
      {"", {}},
      {"one line", {"one line"}},
      {"to do\n\n- tanks\n", {"to do", "", "- tanks"}},
      {"dos\r\nlines\r\n", {"dos", "lines"}},
      {"\n", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(ScratchpadPrintLines(c.text), c.lines) << c.text;
  EXPECT_EQ(PrinterFontCaption("Courier New", 10, false, false), "Printer Font Courier New 10 pt");
  EXPECT_EQ(PrinterFontCaption("Arial", 12, true, true), "Printer Font Arial 12 pt Bold Italic");
  EXPECT_EQ(PrinterFontCaption("Arial", 9, false, true), "Printer Font Arial 9 pt Italic");
}

}  // namespace
