// Find, search and replace, and the bulk commands over the records of the loaded OOB; the pick
// list's rows and answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "oob/oob_tables.hpp"
#include "tests/uniteditor/editor_fixture.hpp"
#include "uniteditor/formation_page.hpp"
#include "uniteditor/pick_list.hpp"
#include "uniteditor/unit_page.hpp"

namespace {

using editor_fixture::EditorTest;

// EditorTest supplies the editor window, the recorded messages and the small OOB used here: units
// 1, 2, 5, 7 and 40 and formations 1, 8, 12 and 20, with unit 7 alone belonging to nation 3.
class CommandsTest : public EditorTest {};

TEST_F(CommandsTest, FindWrapsAroundAndKeepsOneHistoryEntry) {
  LoadFixture(7);
  window_.SelectSlot(40);
  // The search starts after the current unit, so T-72B in slot 40 itself is passed over and T-72A
  // in slot 5 is found.
  window_.Find("t-72");
  EXPECT_EQ(gCurUnit, 5);  // after wrapping past 999
  // The trailing space is trimmed before the text reaches the history, so the repeated search adds
  // no second entry.
  window_.Find("t-72 ");
  EXPECT_EQ(gCurUnit, 40);
  EXPECT_EQ(window_.findHistory, std::vector<std::string>{"t-72"});
  EXPECT_EQ(window_.units.Text("UnitnameEdit"), "T-72B");

  window_.Find("panther");
  EXPECT_EQ(gCurUnit, 40);
  ASSERT_EQ(messages_.messages.size(), 1u);
  EXPECT_EQ(messages_.messages[0].text, "Could not find a unit name containing PANTHER");

  // On unit 1 only units 2..999 are looked at; on weapon 249 only weapons 1..249.
  window_.SelectSlot(1);
  window_.Find("leopard");
  EXPECT_EQ(gCurUnit, 1);
  EXPECT_EQ(messages_.messages.size(), 2u);
  window_.ViewerChange(kPageWeapons);
  window_.SelectSlot(249);
  window_.Find("arm");
  EXPECT_EQ(gCurWeapon, 2);
}

TEST_F(CommandsTest, ReplaceRenamesWholeNamesOnly) {
  LoadFixture(7);
  gOobData.units[50].name = "t-72a";
  gOobData.units[51].name = "T-72a";
  gOobData.units[52].name = "T-72A1";
  std::pair<std::string, std::string> answer{" t-72a ", "T-72M1"};
  // The answer is captured by reference, so assigning to it below changes what the next call is
  // told.
  window_.askSearchAndReplace = [&] { return std::optional(answer); };
  window_.SearchAndReplace();
  // Case and the outer spaces of the search text are ignored, but the whole name must match:
  // T-72A1 in slot 52 stays.
  for (int u : {5, 50, 51}) EXPECT_EQ(gOobData.units[static_cast<std::size_t>(u)].name, "T-72M1");
  EXPECT_EQ(gOobData.units[52].name, "T-72A1");

  // An empty search text names every nameless record of the page.
  window_.ViewerChange(kPageFormations);
  answer = {"", "Spare"};
  window_.SearchAndReplace();
  EXPECT_EQ(gOobData.formations[2].name, "Spare");
  EXPECT_EQ(gOobData.formations[999].name, "Spare");
  EXPECT_EQ(gOobData.formations[8].name, "Tank Plt");

  // No answer at all, unlike an empty search text, must leave the names alone.
  window_.askSearchAndReplace = [] { return std::nullopt; };
  window_.SearchAndReplace();
  EXPECT_EQ(gOobData.formations[8].name, "Tank Plt");
}

TEST_F(CommandsTest, BulkCommandsChangeTheMarkedRecordsOnly) {
  LoadFixture(7);
  gOobData.units[1].ew = 3;
  gOobData.units[1].unnamedA = 9;
  // The two flags choose units and formations separately. Deleting a unit clears its name and crew
  // but leaves ew and unnamedA as they were.
  window_.DeleteAllMarked(7, true, false);
  EXPECT_EQ(gOobData.units[1].name, "");
  EXPECT_EQ(gOobData.units[1].crew, 0);
  EXPECT_EQ(gOobData.units[1].ew, 3);
  EXPECT_EQ(gOobData.units[1].unnamedA, 9);
  EXPECT_EQ(gOobData.units[7].name, "Foreign");  // nation 3
  EXPECT_EQ(gOobData.formations[8].name, "Tank Plt");
  window_.DeleteAllMarked(7, false, true);
  EXPECT_EQ(gOobData.formations[8].name, "");
  EXPECT_EQ(gOobData.formations[8].members[0], 0);

  gOobData.units[7].icon = 44;
  // Only one answer is queued, so the first call is refused and the second goes through on the
  // default answer.
  messages_.answers = {msgbox::Answer::kNo};
  window_.ResetAllIcons();
  EXPECT_EQ(gOobData.units[7].winterIcon, 1);
  window_.ResetAllIcons();
  EXPECT_EQ(gOobData.units[7].winterIcon, 44);
  EXPECT_EQ(gOobData.units[7].desertIcon, 44);
  EXPECT_EQ(messages_.messages.back().caption, "Icon Initialise");
}

TEST_F(CommandsTest, RenationaliseAndReclassifyCountWhatTheyChange) {
  LoadFixture(7);
  // The counts are of records matched, so changing 3 to 3 still counts unit 7. The next call finds
  // units 1, 2, 5 and 40 and all four formations.
  EXPECT_EQ(window_.Renationalise(3, 3), "Processed : 1 Units, 0 Formations");
  EXPECT_EQ(window_.Renationalise(7, 9), "Processed : 4 Units, 4 Formations");
  EXPECT_EQ(gOobData.units[1].nation, 9);
  EXPECT_EQ(gOobData.formations[20].country, 9);
  EXPECT_EQ(window_.Reclassify(13, 14), "Reclassified : 4 Units");
  EXPECT_EQ(gOobData.units[40].classId, 14);
  // Class 0 counts every empty slot too.
  EXPECT_EQ(window_.Reclassify(0, 0), "Reclassified : 994 Units");

  // The running counts, after each record changed.
  std::vector<std::string> counts;
  auto record = [&](const std::string& text) { counts.push_back(text); };
  window_.Renationalise(9, 7, record);
  // Units come first, then a line with 0 formations opens the second half, so 4 + 1 + 4 = 9 lines
  // appear.
  EXPECT_EQ(counts, (std::vector<std::string>{
                        "Processed : 1 Units", "Processed : 2 Units", "Processed : 3 Units",
                        "Processed : 4 Units", "Processed : 4 Units, 0 Formations",
                        "Processed : 4 Units, 1 Formations", "Processed : 4 Units, 2 Formations",
                        "Processed : 4 Units, 3 Formations", "Processed : 4 Units, 4 Formations"}));
  counts.clear();
  // With nothing matched, that middle line is the only one.
  EXPECT_EQ(window_.Renationalise(50, 51, record), "Processed : 0 Units, 0 Formations");
  EXPECT_EQ(counts, (std::vector<std::string>{"Processed : 0 Units, 0 Formations"}));
  counts.clear();
  window_.Reclassify(14, 13, record);
  EXPECT_EQ(counts, (std::vector<std::string>{"Reclassified : 1 Units", "Reclassified : 2 Units",
                                              "Reclassified : 3 Units", "Reclassified : 4 Units"}));
}

TEST_F(CommandsTest, PickListRowsAndAnswers) {
  LoadFixture(7);
  EXPECT_EQ(PickListCaption(2), "Pick List : Movement Class");
  std::vector<std::string> moves = PickListRows(2);
  ASSERT_EQ(moves.size(), 10u);
  EXPECT_EQ(moves[6], "06 - UNUSED");
  EXPECT_EQ(moves[9], "09 - UNUSED");
  EXPECT_EQ(PickListRows(3).size(), 5u);  // no Bn HQ
  EXPECT_EQ(PickListRows(6)[1], "001 - 105mm L7");
  EXPECT_EQ(PickListRows(6)[0], "000 - NO WEAPON IN SLOT");
  EXPECT_EQ(PickListRows(4)[12], "12 - " + GetIniNationName(12));
  // A true last argument gives -2 for each kind, in place of a code for row 3.
  for (int kind = 0; kind <= 8; ++kind) EXPECT_EQ(PickedCode(kind, 3, true), -2);
  EXPECT_EQ(PickedCode(5, 0, false), 0);

  // While a combat group is edited, platoons are no choice.
  gCurFormationType = 3;
  EXPECT_EQ(PickListRows(1)[8], "008 - XX INVALID CHOICE XX");
  // An invalid row keeps its place in the list, so row numbers still equal formation numbers, but
  // picking it yields 0.
  EXPECT_EQ(PickedCode(1, 8, false), 0);
  gCurFormationType = 2;
  EXPECT_EQ(PickListRows(1)[8], "008 - Tank Plt");
  EXPECT_EQ(PickListRows(1)[20], "020 - XX INVALID CHOICE XX");

  // A right click on a platoon's slot button offers nothing; on a company's it offers formations.
  window_.ViewerChange(kPageFormations);
  window_.SelectSlot(8);
  int asked = -1;
  // Acts as the pick list: asked records the kind that was offered and stays -1 if the button
  // opens no list.
  auto pick = [&](int kind) {
    asked = kind;
    return 12;
  };
  RunPickButton(window_.formations, "FormSlot4PickBtn", true, pick);
  EXPECT_EQ(asked, -1);
  window_.SelectSlot(20);
  RunPickButton(window_.formations, "FormSlot4PickBtn", true, pick);
  EXPECT_EQ(asked, 1);
  // A formation is stored in a slot as 1000 plus its number, so picking 12 gives 1012.
  EXPECT_EQ(window_.formations.Text("FormSlot4Edit"), "1012");
  EXPECT_EQ(window_.formations.Text("Formslot4Label"), "Rifle Sec");
  // Formation 1's type is always the Bn HQ.
  window_.SelectSlot(1);
  asked = -1;
  RunPickButton(window_.formations, "FormTypePickBtn", false, pick);
  EXPECT_EQ(asked, -1);
  EXPECT_EQ(window_.formations.Text("FormTypeEdit"), "5");
}

}  // namespace
