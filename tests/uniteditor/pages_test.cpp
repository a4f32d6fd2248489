// The editor's start-up and nation list, the record pages with their commit and restore, the
// record lists and navigation, move, and the file commands, on a small fixture OOB.
#include <gtest/gtest.h>

#include <filesystem>

#include "oob/oob_tables.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/uniteditor/editor_fixture.hpp"
#include "uniteditor/editor_state.hpp"
#include "uniteditor/formation_page.hpp"
#include "uniteditor/unit_page.hpp"
#include "uniteditor/weapon_page.hpp"

namespace {

namespace fs = std::filesystem;
using editor_fixture::EditorTest;

// Adds a shorthand for the recorded messages to the shared editor fixture. The tests drive window_
// as a user would: they type into a page's text map, call Commit, Restore or a change handler,
// then check the page, the global gOobData and the message sink. The sink keeps everything since
// the test began, so a test that counts messages after an earlier step clears it first.
class PagesTest : public EditorTest {
 protected:
  // Returns the texts in the order shown, without captions. Comparing the whole vector therefore
  // checks the number and order of messages as well as their wording.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const msgbox::Message& m : messages_.messages) texts.push_back(m.text);
    return texts;
  }
};

// The colour is clamped to 0..255 and is 240 when the file does not give one. HintDelay counts
// half seconds, so 4 gives 2000 ms; without it the delay is 500 ms, and Hints=0 makes it 0. The
// value 5555555 would be 2,777,777,500 ms, more than a 32-bit int holds, so the limit has to apply
// before the product can overflow.
TEST_F(PagesTest, IniSettingsAreClampedAndNamesRead) {
  struct Case {
    const char* ini;
    int colour;
    bool hints;
    int millis;
  };
  const Case cases[] = {
      {"[Varnokk]\nTransparentColour=300\n", 255, true, 500},
      {"[Varnokk]\nTransparentColour=-4\nHints=0\nHintDelay=4\n", 0, false, 0},
      // The delay is held to an hour: no overflow of the milliseconds, no negative time.
      {"[Varnokk]\nHintDelay=5555555\n", 240, true, 3600000},
      {"[Varnokk]\nHintDelay=-5555555\n", 240, true, 0},
      {"[Varnokk]\nHints=1\nHintDelay=4\n[NationNames]\nobat5=Ruritania\n", 240, true, 2000},
  };
  for (const Case& c : cases) {
    // Every case overwrites the same file, so the last one is still on disk after the loop. It is
    // the only case with a [NationNames] section, and the name checks below depend on it being
    // last.
    test_support::WriteText(dir_ / "VnQor.ini", c.ini);
    EditorIniSettings settings = ReadEditorIni(dir_.path());
    // The colour arrives through a global, while the hint settings come back in the returned
    // struct.
    EXPECT_EQ(gTransparentColour, c.colour) << c.ini;
    EXPECT_EQ(settings.hints, c.hints) << c.ini;
    EXPECT_EQ(settings.hintMillis, c.millis) << c.ini;
  }
  EXPECT_EQ(GetIniNationName(5), "Ruritania");
  EXPECT_EQ(GetIniNationName(6), "*NO INI FILE!*");
  // The two folders Varnokk/bin are stripped from the end; a path without them is returned
  // unchanged.
  EXPECT_EQ(DataRootOf("/games/brix/Varnokk/bin"), fs::path("/games/brix"));
  EXPECT_EQ(DataRootOf("/games/brix"), fs::path("/games/brix"));
}

TEST_F(PagesTest, NationListShowsMissingFilesAndRefusesThem) {
  // No nation file has been written yet, so the list has no rows at all, instead of 99 rows marked
  // as missing.
  window_.SetList();
  EXPECT_TRUE(window_.nationRows.empty());
  EXPECT_EQ(window_.nationRow, -1);

  editor_fixture::FillSmallOob(7);
  editor_fixture::WriteNationFile(7);
  // Drops the records that were just written, so that whatever is shown later must have been read
  // from the file. The folder is set after the reset so that the list looks in the test's own
  // directory.
  ResetOobState();
  gOobFolder = dir_.path().string();
  window_.SetList();
  // One existing file is enough to list all 99 nations. Row i stands for nation i + 1, so nation 7
  // is row 6, which is also the row selected; the other 98 rows carry the " ? " mark.
  ASSERT_EQ(window_.nationRows.size(), 99u);
  EXPECT_EQ(window_.nationRow, 6);
  EXPECT_EQ(window_.nationRows[6], "obat07 - " + GetIniNationName(7));
  EXPECT_EQ(window_.nationRows[41], " ? obat42 - " + GetIniNationName(42));
  EXPECT_EQ(std::count_if(window_.nationRows.begin(), window_.nationRows.end(),
                          [](const std::string& r) { return r.rfind(" ? ", 0) == 0; }),
            98);

  // Row 4 is nation 5, which has no file. The refusal must leave the state unloaded as well as
  // show the message.
  EXPECT_FALSE(window_.OpenRow(4));
  EXPECT_EQ(Texts(), std::vector<std::string>{"Try changing your current directory !"});
  EXPECT_FALSE(gOobLoaded);

  ASSERT_TRUE(window_.OpenRow(6));
  EXPECT_EQ(window_.caption, "Varnokk for WinQor : - obat07 - " + GetIniNationName(7));
  EXPECT_EQ(window_.status, "Loaded " + gOobFolder + "/obat07 - " + GetIniNationName(7));
  // Opening a nation also switches to the Units page and fills it with unit 1.
  EXPECT_EQ(gCurrentPage, kPageUnits);
  EXPECT_TRUE(window_.recordButtons);
  EXPECT_EQ(window_.units.Text("UnitnameEdit"), "Leopard 1");
}

TEST_F(PagesTest, DamagedFileIsRefusedAndTheLoadedOobStays) {
  LoadFixture(7);
  // This edit exists only in memory. If the failed load touched the records, or reloaded nation 7
  // from its file, the name would no longer be "Edited".
  gOobData.units[1].name = "Edited";
  test_support::WriteBytes(dir_ / "obat009.obf", std::vector<std::uint8_t>(1000, 7));
  window_.SetList();
  EXPECT_FALSE(window_.OpenRow(8));
  ASSERT_EQ(messages_.messages.size(), 1u);
  EXPECT_EQ(messages_.messages[0].caption, "File Load Error");
  EXPECT_EQ(gLoadedNation, 7);
  EXPECT_EQ(gOobData.units[1].name, "Edited");
}

// Commit reads the boxes, limits each value to its field's range, stores the record and then
// refills the page from it. Erase changes only the page, so nothing is lost until the next Commit.
TEST_F(PagesTest, UnitCommitStoresClampedValuesAndRestoreBringsThemBack) {
  LoadFixture(7);
  PageState& page = window_.units;
  struct Case {
    const char* control;
    const char* typed;
    const char* stored;
  };
  const Case cases[] = {
      {"UnitMonthAvailEdit", "0", "1"},  {"UnitYrAvailEdit", "130", "125"},
      {"UnitCostEdit", "1500", "999"},   {"UnitWpn2Edit", "300", "249"},
      {"UnitLBMEdit", "70000", "65535"}, {"UnitIconEdit", "70000", "65535"},
      {"UnitSpeedEdit", "a1b2", "12"},   {"UnitSteelHFEdit", "-5", "0"},
      {"UNITHEATTSEdit", "77", "77"},    {"UnitERATopEdit", "11", "11"},
  };
  // Letters are dropped before the number is read, so "a1b2" becomes 12, while a leading minus
  // counts, so "-5" is negative and is raised to 0.
  for (const Case& c : cases) page.text[c.control] = c.typed;
  page.text["UnitnameEdit"] = "  Leopard 1A5 long name  ";
  window_.Commit();
  const TOobUnit& u = gOobData.units[1];
  // The outer blanks are trimmed first and the rest is cut to 15 characters. In the other order,
  // the two leading blanks would use up part of the 15.
  EXPECT_EQ(u.name, "Leopard 1A5 lon");
  EXPECT_EQ(u.firstMonth, 1);
  EXPECT_EQ(u.firstYear, 125);
  EXPECT_EQ(u.cost, 999);
  EXPECT_EQ(u.weapons[1], 249);
  EXPECT_EQ(u.picture, 65535);
  EXPECT_EQ(u.icon, 65535);
  EXPECT_EQ(u.speed, 12);
  EXPECT_EQ(u.armour[0][kHullFront], 0);
  EXPECT_EQ(u.armour[1][kTurretSide], 77);
  EXPECT_EQ(u.era[kTop], 11);
  // The boxes must now show the stored values, not the typed ones: the cost box held 1500 and
  // reads 999.
  for (const Case& c : cases) EXPECT_EQ(page.Text(c.control), c.stored) << c.control;
  EXPECT_EQ(window_.ListRow(RecordList::kUnits, 1), "001  Leopard 1A5 lon");
  EXPECT_EQ(page.colour["UnitERATopEdit"], "blue");

  // Clear then Restore gives the stored record back; Clear then Commit stores the empty unit.
  window_.Erase();
  EXPECT_EQ(page.Text("UnitClassEdit"), "216");
  EXPECT_EQ(page.Text("UnitnameEdit"), "");
  window_.Restore();
  EXPECT_EQ(page.Text("UnitnameEdit"), "Leopard 1A5 lon");
  window_.Erase();
  window_.Commit();
  EXPECT_EQ(gOobData.units[1].name, "");
  // An empty unit is not all zeros: its class is 216, its first year 1 and its last month 12.
  EXPECT_EQ(gOobData.units[1].classId, 216);
  EXPECT_EQ(gOobData.units[1].firstYear, 1);
  EXPECT_EQ(gOobData.units[1].lastMonth, 12);
  EXPECT_EQ(gOobData.units[1].weapons[0], 0);
}

TEST_F(PagesTest, AnUnreadableNumberStoresNothingAndKeepsTheInput) {
  LoadFixture(7);
  PageState& page = window_.units;
  page.text["UnitnameEdit"] = "Renamed";
  page.text["UnitCostEdit"] = "55";
  // All boxes have to be read before any field is written. With the bad value in the last one, a
  // store that wrote field by field would already have changed the name and the cost.
  page.text["UnitSoundByteEdit"] = "1-2";  // the last field of the store
  window_.Commit();
  EXPECT_EQ(Texts(), std::vector<std::string>{"'1-2' is not a valid integer value"});
  EXPECT_EQ(gOobData.units[1].name, "Leopard 1");
  EXPECT_EQ(gOobData.units[1].cost, 0);
  EXPECT_EQ(page.Text("UnitnameEdit"), "Renamed");

  gCurrentPage = kPageWeapons;
  window_.Restore();
  window_.weapons.text["WeaponNameEdit"] = "X";
  window_.weapons.text["WeaponAccuracyEdit"] = "-";
  window_.Commit();
  EXPECT_EQ(gOobData.weapons[1].name, "105mm L7");
}

// Some classes force fields to zero without a message: 134 clears speed, swimming and vision, and
// 215 clears survivability. The table then covers the weapon checks, which do show messages.
TEST_F(PagesTest, UnitCorrectionsAndWeaponChecks) {
  LoadFixture(7);
  PageState& page = window_.units;
  page.text["UnitClassEdit"] = "134";
  page.text["UnitSpeedEdit"] = "6";
  page.text["UnitSwimEdit"] = "3";
  page.text["UnitVisionEdit"] = "20";
  window_.Commit();
  EXPECT_EQ(gOobData.units[1].speed, 0);
  EXPECT_EQ(gOobData.units[1].swimSpeed, 0);
  EXPECT_EQ(gOobData.units[1].vision, 0);

  page.text["UnitClassEdit"] = "215";
  page.text["UnitSurviveEdit"] = "5";
  page.text["UnitWpn1Edit"] = "0";
  window_.Commit();
  EXPECT_EQ(gOobData.units[1].survivability, 0);

  struct Case {
    int unitClass;
    int weapon1;
    int weapon3;
    std::size_t messages;
    bool stored;
    const char* first;
  };
  // A message does not always mean a refusal: class 1 with weapon 4 is warned about and still
  // stored. The range matters too: for class 62, weapon 4 (class 11, range 1) passes, but weapon 5
  // (class 11, range 3) is refused.
  const Case cases[] = {
      {60, 1, 1, 2, false, "Gliders, Transports"},
      {62, 4, 0, 0, true, ""},
      {62, 5, 0, 1, false, "The weapon in slot 1 is air weapon class 11"},
      {1, 4, 0, 1, true, "The weapon in slot 1 is air weapon class 11"},
      {13, 2, 0, 1, false, "The weapon in slot 1 is ANTI RADIATION MISSILE type"},
      {214, 2, 0, 0, true, ""},
      {13, 0, 3, 1, false, "The weapon in slot 3 is CLUSTER MINE type"},
      {215, 6, 0, 1, false, "The weapon in slot 1 is air ASM weapon class 17"},
  };
  for (const Case& c : cases) {
    messages_.messages.clear();
    window_.Restore();
    // Crew shows whether the commit stored anything. It is zeroed in the record before 42 is
    // typed, so a stored 42 can come only from this case, and a box that reads 0 must have been
    // refilled after a refusal.
    gOobData.units[1].crew = 0;
    page.text["UnitClassEdit"] = std::to_string(c.unitClass);
    page.text["UnitWpn1Edit"] = std::to_string(c.weapon1);
    page.text["UnitWpn3Edit"] = std::to_string(c.weapon3);
    page.text["UnitCrewEdit"] = "42";
    window_.Commit();
    EXPECT_EQ(messages_.messages.size(), c.messages) << c.unitClass;
    if (c.messages > 0) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      EXPECT_EQ(messages_.messages[0].text.rfind(c.first, 0), 0u) << messages_.messages[0].text;
    }
    EXPECT_EQ(gOobData.units[1].crew, c.stored ? 42 : 0) << c.unitClass;
    // A refused commit shows the stored record again.
    EXPECT_EQ(page.Text("UnitCrewEdit"), c.stored ? "42" : "0");
  }
}

TEST_F(PagesTest, UnitChangeHandlersColourAndCorrect) {
  LoadFixture(7);
  PageState& page = window_.units;
  // Setting a box's text does not run its handler, so the helper calls it explicitly, as typing
  // would.
  auto change = [&](const char* control, const char* text) {
    page.text[control] = text;
    UnitEditChanged(page, control);
  };
  change("UnitVisionEdit", "39");
  EXPECT_EQ(page.Text("UnitVisionLabel"), "Vision");
  change("UnitVisionEdit", "40");
  EXPECT_EQ(page.Text("UnitVisionLabel"), "TI/GSR");
  change("UnitFCEdit", "102");
  EXPECT_EQ(page.Text("UnitFCLabel"), "AA Radar 3");
  // Too large a value falls back to 6, not to the highest accepted one: 7 is valid and has its own
  // label.
  change("UnitSurviveEdit", "8");
  EXPECT_EQ(page.Text("UnitSurviveEdit"), "6");
  change("UnitSurviveEdit", "7");
  EXPECT_EQ(page.Text("UnitSurviveLabel"), "MRAP");
  change("UnitClassEdit", "13");
  change("UnitEWEdit", "4");
  EXPECT_EQ(page.Text("LabelEW"), "VIRSS - 2 Shots");
  change("UnitEWEdit", "1");
  EXPECT_EQ(page.Text("LabelEW"), "CIWS - 1 Shots");
  // The EW box is not touched here and still holds 1, so the class handler has to check it again.
  change("UnitClassEdit", "1");  // a foot class: any EW is wrong
  EXPECT_EQ(page.Text("LabelEW"), "EW should be 0!");
  EXPECT_EQ(page.colour["UnitEWEdit"], "red");

  // A nameless record of the loaded nation shows its number in red; a named one in navy.
  gOobData.units[3].nation = 7;
  window_.SelectSlot(3);
  EXPECT_EQ(page.colour["UnitNumLabel"], "red");
  window_.SelectSlot(1);
  EXPECT_EQ(page.colour["UnitNumLabel"], "navy");
  EXPECT_EQ(page.Text("UnitnameStyle"), "bold");  // formation 8 uses unit 1
}

TEST_F(PagesTest, WeaponAndInfoPages) {
  LoadFixture(7);
  window_.ViewerChange(kPageWeapons);
  PageState& page = window_.weapons;
  EXPECT_EQ(page.Text("WeaponNumberLabel"), "Weapon 001");
  page.text["WeaponNameEdit"] = "  120mm  ";
  page.text["WeaponClassEdit"] = "300";
  page.text["WeaponAPPenEdit"] = "222";
  window_.Commit();
  EXPECT_EQ(gOobData.weapons[1].name, "120mm");
  EXPECT_EQ(gOobData.weapons[1].weaponClass, 255);
  EXPECT_EQ(gOobData.weapons[1].apPen, 222);
  EXPECT_EQ(window_.ListRow(RecordList::kWeapons, 1), "001  120mm");
  window_.Erase();
  window_.Commit();
  EXPECT_EQ(window_.ListRow(RecordList::kWeapons, 1), "001  ");
  EXPECT_EQ(gOobData.weapons[1].range, 0);

  window_.ViewerChange(kPageInfo);
  EXPECT_EQ(window_.info.Text("VarkCommentEdit"), "Fixture OOB");
  // The title is limited to 80 characters, so 10 of these 90 are cut off.
  window_.info.text["VarkCommentEdit"] = std::string(90, 'x');
  window_.Commit();
  EXPECT_EQ(gOobData.title, std::string(80, 'x'));
}

TEST_F(PagesTest, FormationNestingTotalsAndClamps) {
  LoadFixture(7);
  window_.ViewerChange(kPageFormations);
  PageState& page = window_.formations;
  window_.SelectSlot(20);  // company: unit 1, platoon 8
  EXPECT_EQ(page.Text("Formslot2Label"), "Tank Plt");
  EXPECT_EQ(page.Text("Form02DateLabel"), "1/70 to 12/110");
  // Sub-formations are counted through: one unit directly and three in platoon 8 make 4, and with
  // a crew of 4 each the total is 16.
  EXPECT_EQ(page.Text("TotalCount"), "4");
  EXPECT_EQ(page.Text("LabelTotalCrew"), "16");
  EXPECT_EQ(page.Text("LabelCo"),
            "Company type formation (is allowed sub-formations of platoons or sections)");

  gOobData.formations[8].formType = 2;  // a company inside the company
  // The page keeps its old labels when another formation's record changes, so it is refilled to
  // show the new type of formation 8.
  window_.Restore();
  EXPECT_EQ(page.Text("Form02TypeLabel"), "ERROR - Co in a Co!");
  page.text["FormExpModEdit"] = "40";
  window_.Commit();
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "Error(s) in formation data\r\n\r\nThe Formation In slot 2 cannot be a "
                         "COMPANY\r\n",
                         "Formation data was NOT saved!"}));
  EXPECT_EQ(page.Text("FormExpModEdit"), "40");  // the input stays
  EXPECT_EQ(gOobData.formations[20].expMod, 0);

  gOobData.formations[8].formType = 1;
  messages_.messages.clear();
  page.text["FormTypeEdit"] = "3";  // a combat group takes sections only
  FormationEditChanged(page, "FormTypeEdit");
  EXPECT_EQ(page.Text("Form02TypeLabel"), "ERROR - Not a section!");
  window_.Commit();
  ASSERT_FALSE(messages_.messages.empty());
  EXPECT_NE(messages_.messages[0].text.find("The formation in slot 2 is not a SECTION"),
            std::string::npos);

  messages_.messages.clear();
  page.text["FormTypeEdit"] = "2";
  FormationEditChanged(page, "FormTypeEdit");
  page.text["FormMoraleModEdit"] = "-30";
  // Slot values above 1000 refer to formations, so 1008 is formation 8. The limit is 1999, and the
  // fixture leaves formation 999 unfilled, which is no error here.
  page.text["FormSlot10Edit"] = "2500";
  window_.Commit();
  EXPECT_TRUE(messages_.messages.empty());
  // This is the 40 typed before the two refused commits. A refused formation keeps its input,
  // unlike a refused unit, and the value is limited to 25 only now that the commit succeeds.
  EXPECT_EQ(gOobData.formations[20].expMod, 25);
  EXPECT_EQ(gOobData.formations[20].morMod, -25);
  EXPECT_EQ(gOobData.formations[20].members[9], 1999);

  // Slot 1 must hold a unit.
  page.text["FormSlot1Edit"] = "1005";
  FormSlot1KeyUp(page);
  EXPECT_EQ(page.Text("FormSlot1Edit"), "999");
  // The key handler has just lowered this value to 999. Typing it again without the handler shows
  // that Commit checks slot 1 itself.
  page.text["FormSlot1Edit"] = "1005";
  window_.Commit();
  EXPECT_EQ(messages_.messages.back().text, "Formation data was NOT saved!");

  // A platoon cannot hold formations.
  window_.SelectSlot(8);
  page.text["FormSlot4Edit"] = "1012";
  FormationEditChanged(page, "FormSlot4Edit");
  EXPECT_EQ(page.Text("Form04TypeLabel"), "ERROR - form in plt!");

  // A type 5 outside formation 1 becomes a company when shown.
  messages_.messages.clear();
  gOobData.formations[7] = gOobData.formations[8];
  gOobData.formations[7].formType = 5;
  window_.SelectSlot(7);
  // Showing the slot corrects the stored record itself, without a Commit.
  EXPECT_EQ(gOobData.formations[7].formType, 2);
  ASSERT_EQ(messages_.messages.size(), 1u);
  EXPECT_EQ(messages_.messages[0].text,
            "Only the first formation can be the Bn HQ!\r\n\r\nThis formation code reset to "
            "Company");

  // A cleared page stores the empty formation.
  window_.Erase();
  window_.Commit();
  const TOobFormation& f = gOobData.formations[7];
  EXPECT_EQ(f.name, "");
  EXPECT_EQ(f.fromMonth, 1);
  EXPECT_EQ(f.formType, 0);
  EXPECT_EQ(f.members[0], 0);
}

// The long step is ten slots. Forward stops at the last slot (245 + 10 gives 249), but Back does
// not move at all if it would pass slot 1: 7 stays 7, while 11 goes to 1.
TEST_F(PagesTest, NavigationStaysInsideTheSlots) {
  LoadFixture(7);
  gCurUnit = 999;
  window_.Forward(false);
  EXPECT_EQ(gCurUnit, 999);
  window_.ViewerChange(kPageWeapons);
  window_.SelectSlot(245);
  window_.Forward(true);
  EXPECT_EQ(gCurWeapon, 249);
  window_.SelectSlot(7);
  window_.Back(true);
  EXPECT_EQ(gCurWeapon, 7);
  window_.SelectSlot(11);
  window_.Back(true);
  EXPECT_EQ(gCurWeapon, 1);
  window_.Back(false);
  EXPECT_EQ(gCurWeapon, 1);
  window_.ViewerChange(kPageLoadSave);
  window_.Commit();
  EXPECT_EQ(window_.status, "Unknown Page!");
  window_.Restore();
  EXPECT_EQ(window_.status, "Wrong Page");
}

TEST_F(PagesTest, MoveEmptiesTheSourceOnlyWhenTheTargetTakesTheItem) {
  LoadFixture(7);
  int answer = 30;
  // Stands in for the list dialog and returns the chosen slot; kind 0 is units. It captures answer
  // by reference, so later moves only need to change the variable.
  window_.pickFromList = [&](int kind) {
    EXPECT_EQ(kind, 0);
    return answer;
  };
  window_.SelectSlot(5);
  const TOobUnit before = gOobData.units[5];
  window_.Move();
  EXPECT_EQ(gCurUnit, 30);
  EXPECT_EQ(gOobData.units[30].name, "T-72A");
  EXPECT_EQ(gOobData.units[30].crew, before.crew);
  EXPECT_EQ(gOobData.units[5].name, "");
  EXPECT_EQ(gOobData.units[5].classId, 216);
  EXPECT_EQ(window_.units.Text("UnitnameEdit"), "T-72A");

  // Cancel, "none" and the slot itself change nothing.
  for (int a : {-2, 0, 30}) {
    answer = a;
    window_.Move();
    EXPECT_EQ(gCurUnit, 30);
    EXPECT_EQ(gOobData.units[30].name, "T-72A");
  }

  // A formation whose target check refuses it stays where it was.
  window_.ViewerChange(kPageFormations);
  window_.SelectSlot(20);
  // The bad value is only typed, not stored, so the refusal shows that Move takes the page's input
  // to the target. The source may be emptied only after the target has been stored, or the
  // formation would be lost here.
  window_.formations.text["FormSlot1Edit"] = "1008";
  window_.pickFromList = [](int) { return 50; };
  window_.Move();
  EXPECT_EQ(gCurFormation, 20);
  EXPECT_EQ(gOobData.formations[20].name, "Tank Coy");
  EXPECT_EQ(gOobData.formations[50].name, "");
}

TEST_F(PagesTest, SaveReportsWhatItWroteAndAFailure) {
  LoadFixture(7);
  window_.Save(false);
  EXPECT_EQ(window_.status, "Saved " + gOobFolder + "/obat007.obf");
  window_.Save(true);
  EXPECT_EQ(window_.status, "Saved " + gOobFolder + "/obat07");

  gOobData.units[1].name = "Changed";
  window_.Save(false);
  gLoadedNation = 7;
  // Clears the name in memory, so "Changed" can come only from the file just saved.
  gOobData.units[1].name = "";
  ASSERT_EQ(LoadNationOob(7), kOobLoadOk);
  EXPECT_EQ(gOobData.units[1].name, "Changed");

  // Save As into another folder writes there; the nation and the list stay.
  fs::create_directories(dir_ / "other");
  window_.chooseSaveAsFile = [&] { return (dir_ / "other" / "custom_obat001.obf").string(); };
  window_.SaveAs();
  EXPECT_TRUE(fs::exists(dir_ / "other" / "custom_obat001.obf"));
  // The chosen file name carries number 001, yet the loaded nation remains 7.
  EXPECT_EQ(gLoadedNation, 7);
  EXPECT_EQ(window_.nationRow, 6);

  // A folder that cannot be written: the message, "Save FAILED!", the old file kept.
  const auto before = test_support::ReadBytes(dir_ / "obat007.obf");
  // Neither folder level exists, and saving must fail instead of creating them.
  gOobFolder = (dir_ / "missing" / "deeper").string();
  messages_.messages.clear();
  window_.Save(false);
  EXPECT_EQ(window_.status, "Save FAILED!");
  EXPECT_EQ(messages_.messages.size(), 1u);
  EXPECT_EQ(test_support::ReadBytes(dir_ / "obat007.obf"), before);

  ResetOobState();
  window_.Save(false);
  EXPECT_EQ(messages_.messages.back().text, "Please load a file first!!");
}

TEST_F(PagesTest, DumpOfAllNationsKeepsTheEditedOob) {
  editor_fixture::FillSmallOob(3);
  gOobFolder = dir_.path().string();
  editor_fixture::WriteNationFile(3);
  LoadFixture(10);
  gOobData.units[1].name = "Edited";
  // Answers the question Dump asks with Yes, which makes it go through all nations.
  messages_.answers = {msgbox::Answer::kYes};
  window_.Dump();
  int unableToFind = 0;
  for (const msgbox::Message& m : messages_.messages) {
    if (m.text.rfind("Unable to find", 0) == 0) ++unableToFind;
  }
  // Of the 99 nations, only 3 and 10 have files. The dump still has to leave nation 10 loaded with
  // its unsaved edit, which a reload from disk would lose.
  EXPECT_EQ(unableToFind, 97);
  EXPECT_TRUE(fs::exists(dir_ / "obatDUMP03unit.csv"));
  EXPECT_TRUE(fs::exists(dir_ / "obatDUMP10fmns.csv"));
  EXPECT_EQ(window_.status, "Text files written to " + gOobFolder);
  EXPECT_EQ(gLoadedNation, 10);
  EXPECT_EQ(gOobData.units[1].name, "Edited");
}

}  // namespace
