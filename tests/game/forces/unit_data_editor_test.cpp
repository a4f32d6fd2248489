// EDIT UNIT DATA and EDIT LEADER DATA driven by scripted clicks and keys: what each button's
// prompts write into the unit or leader record, the clamps and refusals of typed numbers, ESC
// leaving a field, the weapon list and its class filter, and Clone on one side only.
#include "game/forces/unit_data_editor.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "datakit/battle_sheet.hpp"
#include "datakit/fonts.hpp"
#include "datakit/kit_canvas.hpp"
#include "datakit/menu_screens.hpp"
#include "datakit/palette_file.hpp"
#include "game/data/button_help.hpp"
#include "game/rules/unit_creation.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/screen_present.hpp"
#include "platform/gfx8/palette_entries.hpp"
#include "tests/game/forces/purchase_screen_fixture.hpp"

namespace {

using purchase_fixture::kNation;
using purchase_fixture::Point;
namespace L = oob_layout;

constexpr int kTank = 1;   // OOB type: a tank with a gun and a machine gun
constexpr int kTruck = 2;  // another type
constexpr char kEsc[] = "\x1b";

// Button ids of the two screens.
enum : int {
  kName = 2,
  kWeapon1 = 3,
  kWeapon2 = 4,
  kSpeed = 7,
  kSize = 8,
  kRadio = 9,
  kMen = 10,
  kFrontHull = 11,
  kSideHull = 12,
  kSideTurret = 15,
  kTop = 17,
  kExperience = 18,
  kMorale = 19,
  kCost = 20,
  kUnitLeader = 21,
  kFormationLeader = 22,
  kFireControl = 23,
  kExit = 24,
  kMisc = 27,
  kClone = 30,
  // The leader screen numbers its buttons anew, so these values overlap the ones above: 2 is kName
  // there and kLeaderName here. An id therefore means something only together with the button map
  // of its own screen.
  kLeaderName = 2,
  kRank = 3,
  kRally = 4,
  kInfantry = 5,
  kArtillery = 6,
  kArmourCommand = 7,
  kLeaderExit = 25,
};

struct PrintedText {
  int x, y;
  std::string text;
};
// Filled only once a test has called CaptureText(). Tests clear it between steps so that a search
// sees the text of one step alone.
std::vector<PrintedText> g_printed;
// The map that RecordButtons fills, or null when nothing is to be recorded. It points into the
// running test object, so it must be null again before that object goes.
std::map<int, Point>* g_recording = nullptr;

// The centre of every button of the shared menu, as the screen draws it.
void RecordButtons(int) {
  if (g_recording == nullptr) return;
  const PaneHandle pane = gPane[gScreenMenu.pane];
  // Button edges count from the pane's corner while clicks are given in screen points, so the
  // pane's origin is added. A button from 20 to 60 in a pane starting at 10 has its centre at 10 +
  // 40 = 50.
  for (const ButtonRec* b = gScreenMenu.first; b != nullptr; b = b->next) {
    // Entries with an id of zero or less get no place in the map. A later frame simply writes the
    // same ids again.
    if (b->id <= 0) continue;
    (*g_recording)[b->id] = {pane->x0 + (b->x0 + b->x1) / 2, pane->y0 + (b->y0 + b->y1) / 2};
  }
}

class UnitDataEditor : public purchase_fixture::PurchaseScreenTest {
 protected:
  void SetUp() override {
    PurchaseScreenTest::SetUp();
    gFont1 = gFontV1 = gStdFont = gfx8::FontBytes(font_);
    std::string error;
    std::vector<sprites::ShpWriterImage> sheet;
    // Plain frames fill numbers 0 to 259, so a picture the screens ask for in that range exists.
    // The button faces that follow are placed from 8 and from 253.
    for (int f = 0; f < 260; ++f) {
      PlaceFrames(sheet, f, {KitFrame(sprites::IndexedImage(40, 25, 20))});
    }
    PlaceFrames(sheet, 8, KitButtonFaces(120, 30));
    PlaceFrames(sheet, 253, KitButtonFaces(90, 25));
    ASSERT_TRUE(WriteKitSheet(dir_.path(), "BATTLE.SHP", sheet, &error)) << error;
    static const char* const kRanks[11] = {"Rec", "Pvt", "Cpl", "Sgt", "2Lt", "1Lt",
                                           "Cpt", "Maj", "LtC", "Col", "Gen"};
    // Eleven titles, 0 to 10. The leader test relies on both ends of this: rank 3 prints as Sgt,
    // and rank 11 has no title.
    for (int r = 0; r < 11; ++r) std::strcpy(gRankNames[kNation][r], kRanks[r]);
    BuildOob();
    Install();
    g_printed.clear();
  }
  // The hooks come off before the base class takes the screen down, so no later drawing can reach
  // g_recording or g_printed through them.
  void TearDown() override {
    SetTextDrawHook(nullptr);
    SetFrameHook(nullptr);
    g_recording = nullptr;
    gFont1 = gFontV1 = gStdFont = FontHandle{};
    PurchaseScreenTest::TearDown();
  }

  // Weapons 1 to 6 differ in the values the class filter looks at. Number 120 stands apart so that
  // the second page of the list, which begins at 100, has an entry of its own.
  void BuildOob() {
    oob_.Weapon(1, "105mm Gun", 6, 10, 40).Weapon(2, "Coax MG", 2, 1, 10);
    oob_.Weapon(3, "Naval 5in", 10, 12, 90).Weapon(4, "Minelets", 15, 3, 40);
    oob_.Weapon(5, "120mm Gun", 7, 12, 45).Weapon(6, "Dud", 6, 0, 10);  // no warhead
    oob_.Weapon(120, "Late Rifle", 1, 1, 5);
    Type(kTank, 59, "Battle Tank", 500);
    // The tank carries weapon 1 in slot 0 and weapon 2 in slot 1; the truck is given none.
    oob_.Byte(L::kUnitWeapons, kTank, 1, 4, 0).Byte(L::kUnitWeapons, kTank, 2, 4, 1);
    Type(kTruck, 13, "Truck", 50);
  }
  // A unit in play of the type on the side, with its leader, in formation `formation`.
  int Make(int type, int side) {
    // The new unit takes the number gUnitCount had, and the count is raised before the unit is
    // created. Units made in a row thus have consecutive numbers.
    const int unit = gUnitCount;
    gUnitCount = static_cast<std::int16_t>(unit + 1);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
    // that returns int.
    EXPECT_GE(CreateUnitFromType(unit, type, side, 1), 0);
    gUnit[unit].Side = static_cast<std::uint8_t>(side);
    gLoc[unit].Owner = static_cast<std::int16_t>(side);
    return unit;
  }
  // Where the buttons of each screen stand: the screen run once and left with ESC.
  void LayOut(int unit, int leader) {
    // The hook writes to whichever map g_recording points at, so the pointer is switched between
    // the two runs. Each run needs its own ESC, since a screen returns only when its script tells
    // it to leave.
    SetFrameHook(RecordButtons);
    g_recording = &unit_buttons_;
    Script({Key(kEsc[0])});
    RunUnitDataEditor(unit);
    g_recording = &leader_buttons_;
    Script({Key(kEsc[0])});
    RunLeaderEditor(leader);
    g_recording = nullptr;
    SetFrameHook(nullptr);
    // A failed ASSERT ends only this helper, not the test that called it. The test then goes on to
    // Press(), where the missing button makes at() throw.
    ASSERT_EQ(unit_buttons_.count(kClone), 1u);
    ASSERT_EQ(leader_buttons_.count(kLeaderExit), 1u);
  }

  // The script of a test: clicks on buttons and answers to prompts.
  struct Steps {
    std::vector<sal::ScriptedMessage> messages;
    // The map is passed in because the ids of the two screens overlap. at() throws for an id that
    // was never recorded, so a wrong pairing does not turn into a click at 0,0.
    Steps& Press(const std::map<int, Point>& buttons, int id) {
      const Point p = buttons.at(id);
      messages.push_back(Click(p.x, p.y));
      return *this;
    }
    Steps& Keys(const std::string& keys) {
      for (char c : keys) messages.push_back(Key(c));
      return *this;
    }
    // Clears the default shown and types the answer; kEsc cancels the prompt.
    Steps& Answer(const std::string& answer) {
      if (answer == kEsc) return Keys(kEsc);
      // Sixteen backspaces are enough for the longest default, a name of 15 characters. The answer
      // "40" becomes 16 backspaces, 4, 0 and Enter, 19 messages in all.
      return Keys(std::string(16, '\b') + answer + "\r");
    }
    Steps& Answers(const std::vector<std::string>& answers) {
      for (const std::string& a : answers) Answer(a);
      return *this;
    }
  };
  // Runs the editor on the unit with the steps, then Exit.
  void Edit(int unit, Steps steps) {
    // Steps comes by value, so the Exit click goes into a copy and the caller's script stays as it
    // was.
    steps.Press(unit_buttons_, kExit);
    Script(steps.messages);
    RunUnitDataEditor(unit);
    // A message left over means that the editor closed before the script was through, for example
    // because an earlier key was taken as the ESC of the whole screen.
    EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  }
  // One answer is needed for each prompt the button opens, in the order in which the prompts come.
  // A missing one would let the Exit click arrive while a prompt is still waiting.
  Steps OnUnit(int id, const std::vector<std::string>& answers) {
    Steps s;
    s.Press(unit_buttons_, id).Answers(answers);
    return s;
  }

  static void CaptureText() {
    // The lambda captures nothing and so writes to the file's g_printed. A null text is kept as an
    // empty string, which std::string could not be built from directly. The hook stays until
    // TearDown.
    SetTextDrawHook([](PaneHandle, int x, int y, TextColourTable, const char* text) {
      g_printed.push_back({x, y, text != nullptr ? text : ""});
    });
  }
  // Looks for the text anywhere inside a printed piece, so "Naval" also finds "  3. Naval 5in". A
  // check that something was not printed is therefore strict.
  static bool Printed(const std::string& text) {
    for (const auto& p : g_printed) {
      if (p.text.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::map<int, Point> unit_buttons_, leader_buttons_;
};

TEST_F(UnitDataEditor, EachButtonWritesItsFieldsClampedAndEscapeLeavesThem) {
  // One tank goes through all the cases, and what a case writes stays for the next ones. A case
  // whose result depends on an old value sets it in before; the front hull case instead reads what
  // the side hull case left, so those two must keep their order.
  const int tank = Make(kTank, 0);
  LayOut(tank, gUnit[tank].LeaderIndex);
  struct Case {
    const char* what;
    int id;
    std::vector<std::string> answers;
    std::function<void(UnitRec&)> before;
    std::function<void(const UnitRec&)> check;
  };
  const auto nothing = [](UnitRec&) {};
  const Case cases[] = {
      {"a long name keeps 15 characters",
       kName,
       {"Leopard 2A4 Extra Long"},
       nothing,
       [](const UnitRec& u) { EXPECT_STREQ(u.Name, "Leopard 2A4 Ext"); }},
      {"ESC keeps the name",
       kName,
       {kEsc},
       [](UnitRec& u) { std::strcpy(u.Name, "Old Name"); },
       [](const UnitRec& u) { EXPECT_STREQ(u.Name, "Old Name"); }},
      {"speed and water speed",
       kSpeed,
       {"40", "3"},
       nothing,
       [](const UnitRec& u) {
         EXPECT_EQ(u.Speed, 40);
         EXPECT_EQ(u.SwimSpeed, 3);
       }},
      {"a byte past 255 is clamped, ESC keeps the water speed",
       kSpeed,
       {"300", kEsc},
       [](UnitRec& u) { u.SwimSpeed = 9; },
       [](const UnitRec& u) {
         // 300 cut to its low byte would be 44, so 255 shows that the number is clamped before it
         // is stored.
         EXPECT_EQ(u.Speed, 255);
         EXPECT_EQ(u.SwimSpeed, 9);
       }},
      {"size", kSize, {"4"}, nothing, [](const UnitRec& u) { EXPECT_EQ(u.UnitSize, 4); }},
      {"radio", kRadio, {"1"}, nothing, [](const UnitRec& u) { EXPECT_EQ(u.Radio, 1); }},
      {"a negative count of men is 0",
       kMen,
       {"-3"},
       nothing,
       [](const UnitRec& u) { EXPECT_EQ(u.Men, 0); }},
      {"experience",
       kExperience,
       {"85"},
       nothing,
       [](const UnitRec& u) { EXPECT_EQ(u.Experience, 85); }},
      {"morale", kMorale, {"61"}, nothing, [](const UnitRec& u) { EXPECT_EQ(u.Morale, 61); }},
      {"side hull writes both side facings; ERA 35 is 20",
       kSideHull,
       {"40", "12", "35"},
       [](UnitRec& u) { std::memset(u.Armour, 7, sizeof u.Armour); },
       [](const UnitRec& u) {
         // The first answer, steel, fills entries 0 to 2 of a facing, the second, HEAT, goes into
         // entry 3, and the third is the ERA count. With 40, 12 and 35 both side facings become
         // 40, 40, 40, 12 with 20 blocks.
         for (int face : {1, 2}) {
           for (int i = 0; i < 3; ++i) EXPECT_EQ(u.Armour[face][i], 40) << face;
           EXPECT_EQ(u.Armour[face][3], 12) << face;
           EXPECT_EQ(u.Era[face], 20) << face;
         }
         // The whole table was set to 7 beforehand, so a facing written by mistake would show
         // here.
         for (int face : {0, 3, 4, 5, 6, 7, 8}) EXPECT_EQ(u.Armour[face][0], 7) << face;
       }},
      {"front hull steel 300 is 255, HEAT -5 is 0",
       kFrontHull,
       {"300", "-5", "-2"},
       [](UnitRec& u) { u.Era[0] = 4; },
       [](const UnitRec& u) {
         EXPECT_EQ(u.Armour[0][0], 255);
         EXPECT_EQ(u.Armour[0][2], 255);
         EXPECT_EQ(u.Armour[0][3], 0);
         EXPECT_EQ(u.Era[0], 0);
         // The 40 comes from the side hull case before this one.
         EXPECT_EQ(u.Armour[1][0], 40);  // the side is untouched
       }},
      {"turret side writes both turret side facings",
       kSideTurret,
       {"22", "33", "5"},
       nothing,
       [](const UnitRec& u) {
         for (int face : {5, 6}) {
           EXPECT_EQ(u.Armour[face][1], 22);
           EXPECT_EQ(u.Armour[face][3], 33);
           EXPECT_EQ(u.Era[face], 5);
         }
       }},
      {"ESC at the three top prompts keeps the top",
       kTop,
       {kEsc, kEsc, kEsc},
       [](UnitRec& u) {
         // Sets the four armour values of facing 8 and nothing beyond them; the check then looks
         // at the first and the last.
         std::memset(u.Armour[8], 9, 4);
         u.Era[8] = 2;
       },
       [](const UnitRec& u) {
         EXPECT_EQ(u.Armour[8][0], 9);
         EXPECT_EQ(u.Armour[8][3], 9);
         EXPECT_EQ(u.Era[8], 2);
       }},
      {"cost", kCost, {"450"}, nothing, [](const UnitRec& u) { EXPECT_EQ(+u.Cost, 450); }},
      {"cost 1200 is 999",
       kCost,
       {"1200"},
       nothing,
       [](const UnitRec& u) { EXPECT_EQ(+u.Cost, 999); }},
      {"cost -1 is the word 65535 and so 999",
       kCost,
       {"-1"},
       [](UnitRec& u) { u.Cost = 10; },
       [](const UnitRec& u) { EXPECT_EQ(+u.Cost, 999); }},
      {"ESC keeps the cost",
       kCost,
       {kEsc},
       [](UnitRec& u) { u.Cost = 10; },
       [](const UnitRec& u) { EXPECT_EQ(+u.Cost, 10); }},
      {"the equipment ratings",
       kFireControl,
       {"11", "22", "33", "4", "44"},
       nothing,
       [](const UnitRec& u) {
         // The five answers go in prompt order: fire control, range finder, stabiliser, rate of
         // fire, sight range. Different numbers make a swapped pair show.
         EXPECT_EQ(u.FireControl, 11);
         EXPECT_EQ(u.RangeFinder, 22);
         EXPECT_EQ(u.Stabiliser, 33);
         EXPECT_EQ(u.RateOfFire, 4);
         EXPECT_EQ(u.SightRange, 44);
       }},
      {"miscellaneous items; a radio of 5 becomes 1",
       kMisc,
       {"7", "8", "9", "300", "1", "6", "40000", "101", "102", "1234"},
       [](UnitRec& u) {
         // No prompt of this button asks for the radio, yet the 5 is brought to 1. The damage
         // starts with both its bytes set, so a write of the low byte alone would leave 0x12FF and
         // not 255.
         u.Radio = 5;
         u.Damage = 0x1234;
       },
       [](const UnitRec& u) {
         EXPECT_EQ(u.EwRating, 7);
         EXPECT_EQ(u.Weight, 8);
         EXPECT_EQ(u.CarryCapacity, 9);
         EXPECT_EQ(+u.Damage, 255);
         EXPECT_EQ(u.ProtectedCarrier, 1);
         EXPECT_EQ(u.Survivability, 6);
         // 40000 does not fit a signed 16-bit number, where the same bits read as -25536, so the
         // comparison is made unsigned.
         EXPECT_EQ(static_cast<std::uint16_t>(u.Icon), 40000);
         // The unary plus hands the macro an int copy of the value instead of a reference to the
         // field.
         EXPECT_EQ(+u.WinterIcon, 101);
         EXPECT_EQ(+u.DesertIcon, 102);
         EXPECT_EQ(+u.PictureId, 1234);
         EXPECT_EQ(u.Radio, 1);
       }},
      {"ESC at every miscellaneous prompt keeps the icons",
       kMisc,
       {kEsc, kEsc, kEsc, kEsc, kEsc, kEsc, kEsc, kEsc, kEsc, kEsc},
       [](UnitRec& u) {
         // Small values that differ from the answers of the case before, so a field that ESC
         // failed to protect could not pass by still holding the old number.
         u.Icon = 77;
         u.PictureId = 88;
         u.Damage = 3;
         u.Radio = 0;
       },
       [](const UnitRec& u) {
         EXPECT_EQ(+u.Icon, 77);
         EXPECT_EQ(+u.PictureId, 88);
         EXPECT_EQ(+u.Damage, 3);
         EXPECT_EQ(u.Radio, 0);
       }},
  };
  // Each case opens the editor anew and reads the record only after Exit, so it checks what
  // remains in the unit once the screen is gone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.before(gUnit[tank]);
    Edit(tank, OnUnit(c.id, c.answers));
    c.check(gUnit[tank]);
  }
}

TEST_F(UnitDataEditor, OpeningAndLeavingAtOnceMarksTheUnitEdited) {
  const int tank = Make(kTank, 0);
  const int other = Make(kTank, 0);
  // The buttons are laid out with another unit, so the first visit to the tank is the one whose
  // mark is checked.
  LayOut(other, gUnit[other].LeaderIndex);
  gUnit[tank].Changed = 0;
  Edit(tank, Steps{});
  EXPECT_EQ(gUnit[tank].Changed, 1);
  // ESC leaves as Exit does.
  gUnit[tank].Changed = 0;
  Script({Key(kEsc[0])});
  RunUnitDataEditor(tank);
  EXPECT_EQ(gUnit[tank].Changed, 1);
  // A unit number outside the table opens nothing.
  Script({});
  // The script is empty, so a screen that did open would find no key to leave by. The numbers
  // tried lie just outside the tables: one below the first unit and one past the last unit and
  // leader.
  RunUnitDataEditor(-1);
  RunUnitDataEditor(kMaxUnits);
  RunLeaderEditor(kMaxLeaders);
}

TEST_F(UnitDataEditor, EraCountsStayWithinTwenty) {
  // One value below the range, both its ends, one inside and one above it.
  const int cases[][2] = {{-4, 0}, {0, 0}, {13, 13}, {20, 20}, {35, 20}};
  for (const auto& c : cases) EXPECT_EQ(ClampEraBlocks(c[0]), c[1]) << c[0];
}

TEST_F(UnitDataEditor, WeaponChoiceFromTheSidesList) {
  const int tank = Make(kTank, 0);
  LayOut(tank, gUnit[tank].LeaderIndex);
  UnitRec& u = gUnit[tank];
  // Capturing starts after LayOut(), so what its two runs printed is not mistaken for the output
  // of the steps below.
  CaptureText();

  // Slot 1 (weapon 2): -2 shows the list from weapon 100, then 0 empties the slot and keeps its
  // rounds.
  u.Ammo[1][0] = 17;
  // The slot must hold a weapon to begin with, or finding -1 afterwards would prove nothing.
  ASSERT_GE(+u.WeaponCacheIndex[1], 0);
  // -2 turns the page and asks for the weapon again, and 0 ends the prompts at once: no answers
  // for rounds follow it.
  Edit(tank, OnUnit(kWeapon2, {"-2", "0"}));
  EXPECT_TRUE(Printed("Showing up to 120 weapons starting at 1"));
  EXPECT_TRUE(Printed("Showing up to 120 weapons starting at 100"));
  EXPECT_TRUE(Printed("120. Late Rifle"));
  EXPECT_EQ(u.WeaponActive[1], 0);
  EXPECT_EQ(+u.WeaponCacheIndex[1], -1);
  EXPECT_EQ(u.Ammo[1][0], 17);

  // Slot 0: weapon 5 with its rounds; smoke 300 is clamped to a byte.
  u.Changed = 0;
  // After the weapon number come two counts of rounds, the smoke rounds, the dischargers and two
  // more counts. These last go into entries 2 and 3 of the slot's ammunition, while 20 and 10 go
  // into entries 0 and 1.
  Edit(tank, OnUnit(kWeapon1, {"5", "20", "10", "300", "4", "6", "7"}));
  // Asking the cache for the same weapon again has to give the entry the slot already holds, so
  // the comparison depends on a weapon being cached once.
  EXPECT_EQ(+u.WeaponCacheIndex[0], CacheWeapon(kNation, 5));
  EXPECT_STREQ(gWeaponCache[u.WeaponCacheIndex[0]].Name, "120mm Gun");
  EXPECT_EQ(u.WeaponNation[0], kNation);
  EXPECT_EQ(u.WeaponNumber[0], 5);
  EXPECT_EQ(u.WeaponActive[0], 1);
  EXPECT_EQ(u.Ammo[0][0], 20);
  EXPECT_EQ(u.Ammo[0][1], 10);
  EXPECT_EQ(u.SmokeRounds, 255);
  EXPECT_EQ(u.SmokeDischargers, 4);
  EXPECT_EQ(u.Ammo[0][2], 6);
  EXPECT_EQ(u.Ammo[0][3], 7);
  EXPECT_EQ(u.Changed, 1);

  // A number past the OOB's weapons is refused and asked again; ESC then leaves the slot.
  const std::int16_t cached = u.WeaponCacheIndex[0];
  g_printed.clear();
  Edit(tank, OnUnit(kWeapon1, {"300", kEsc}));
  int asked = 0;
  // Each comparison adds 0 or 1. The test asks for at least two because one showing of the prompt
  // would mean that 300 was not asked again.
  for (const auto& p : g_printed) asked += p.text.find("Weapon 1 ID : ") != std::string::npos;
  EXPECT_GE(asked, 2);
  EXPECT_EQ(+u.WeaponCacheIndex[0], cached);
  EXPECT_EQ(u.WeaponActive[0], 1);
  EXPECT_EQ(u.WeaponNumber[0], 5);

  // The second slot's other prompts never ask for smoke, sabot or HEAT.
  g_printed.clear();
  // Three answers are all this slot takes: weapon 2, then 30 and 40 rounds. A further prompt would
  // catch the Exit click and the script would not run as written.
  Edit(tank, OnUnit(kWeapon2, {"2", "30", "40"}));
  EXPECT_EQ(u.WeaponNumber[1], 2);
  EXPECT_EQ(u.Ammo[1][0], 30);
  EXPECT_EQ(u.Ammo[1][1], 40);
  EXPECT_FALSE(Printed("Smoke Ammo : "));
}

TEST_F(UnitDataEditor, WeaponListKeepsToTheUnitClass) {
  CaptureText();
  struct Case {
    int unit_class;
    // The strings in shown carry the number padded to three places, so they check the layout of an
    // entry and that each weapon keeps its OOB number when others are left out.
    std::vector<std::string> shown, hidden;
  };
  // Class 59 is the test tank's own. Dud has the same third value, 6, as the listed 105mm Gun but
  // no warhead, which keeps it off the list.
  const Case cases[] = {
      {59, {"  1. 105mm Gun", "  2. Coax MG", "  5. 120mm Gun"}, {"Naval", "Minelets", "Dud"}},
      {1, {"  2. Coax MG"}, {"Naval", "Minelets"}},
      {10, {"  3. Naval 5in", "  1. 105mm Gun", "  5. 120mm Gun"}, {"Coax MG", "Minelets"}},
      {155, {"  3. Naval 5in"}, {"Coax MG"}},
      {210, {"  4. Minelets", "  2. Coax MG"}, {"Naval"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit_class);
    g_printed.clear();
    ShowWeaponPickList(c.unit_class, 1);
    for (const auto& s : c.shown) EXPECT_TRUE(Printed(s)) << s;
    for (const auto& s : c.hidden) EXPECT_FALSE(Printed(s)) << s;
  }
  // Three columns of 40 from y 70; past 120 entries the list stops.
  for (int w = 10; w <= L::kMaxWeapon; ++w) oob_.Weapon(w, "Gun", 6, 5, 20);
  // The weapons added by the loop reach the list only after another Install(). The loop also
  // replaces number 120, so all of 10 and up are plain guns that class 59 may have.
  Install();
  g_printed.clear();
  ShowWeaponPickList(59, 2);
  std::map<std::string, std::pair<int, int>> at;
  int listed = 0;
  for (const auto& p : g_printed) {
    // Only an entry with its three-place number has the point and space at position 3; titles and
    // other text are passed over.
    if (p.text.find(". ") == 3) {
      at[p.text.substr(0, 3)] = {p.x, p.y};
      ++listed;
    }
  }
  EXPECT_EQ(listed, 120);
  EXPECT_EQ(at["100"], (std::pair<int, int>{70, 70}));
  // Page 2 starts at 100 and a row is 8 high. 139 is the 40th entry, at 70 + 39 * 8 = 382, and 140
  // opens the next column, 170 further right. 219 is the 120th and last, so 220 must be absent.
  EXPECT_EQ(at["139"], (std::pair<int, int>{70, 70 + 39 * 8}));
  EXPECT_EQ(at["140"], (std::pair<int, int>{240, 70}));
  EXPECT_EQ(at["180"], (std::pair<int, int>{410, 70}));
  EXPECT_EQ(at.count("220"), 0u);
}

TEST_F(UnitDataEditor, CloneGivesTheHardwareToTheSameTypeOnTheSameSideOnly) {
  // With one OOB on both sides the two tanks share a cached type, so the side alone sets the enemy
  // apart. Otherwise the test would pass for a clone that never looked at the side.
  gScenario.SideNation[1] = kNation;  // both sides field the same OOB
  const int tank = Make(kTank, 0);
  const int mate = Make(kTank, 0);
  const int enemy = Make(kTank, 1);
  const int truck = Make(kTruck, 0);
  const int gone = Make(kTank, 0);
  // Taken out of play after its creation, so it matches the tank in type and side and differs in
  // this flag.
  gUnit[gone].InPlay = 0;
  ASSERT_EQ(+gUnit[tank].TypeCacheIndex, +gUnit[enemy].TypeCacheIndex);
  LayOut(tank, gUnit[tank].LeaderIndex);
  // Whole records are copied here, before any clone, to be compared with later.
  const UnitRec enemy_before = gUnit[enemy], truck_before = gUnit[truck], gone_before = gUnit[gone];

  // The changes go straight into the record, without the editor, so the two runs below test the
  // Clone button alone.
  UnitRec& u = gUnit[tank];
  std::strcpy(u.Name, "Improved Tank");
  u.Speed = 33;
  u.SwimSpeed = 2;
  u.Armour[0][0] = 99;
  u.Era[4] = 6;
  u.Ammo[0][2] = 12;
  u.FireControl = 8;
  u.Cost = 777;
  u.PictureId = 4321;
  u.Experience = 99;  // a rating of the crew, not hardware
  u.WeaponNumber[2] = 5;
  u.WeaponActive[2] = 1;
  u.WeaponCacheIndex[2] = static_cast<std::int16_t>(CacheWeapon(kNation, 5));
  const int mate_leader = gUnit[mate].LeaderIndex;
  const int mate_experience = gUnit[mate].Experience;

  // "n" clones nothing.
  Edit(tank, Steps{}.Press(unit_buttons_, kClone).Keys("n"));
  // The enemy tank was made from the same type and never changed, so its speed is also the one the
  // mate started with.
  EXPECT_EQ(gUnit[mate].Speed, enemy_before.Speed);
  // The question takes a single key without Enter. The Exit click added by Edit() therefore goes
  // to the editor again and not to the question.
  Edit(tank, Steps{}.Press(unit_buttons_, kClone).Keys("y"));
  const UnitRec& m = gUnit[mate];
  EXPECT_STREQ(m.Name, "Improved Tank");
  EXPECT_EQ(m.Speed, 33);
  EXPECT_EQ(m.SwimSpeed, 2);
  // The arrays are compared whole, so each facing and each weapon slot has to arrive, not just the
  // entries changed above.
  EXPECT_EQ(std::memcmp(m.Armour, u.Armour, sizeof m.Armour), 0);
  EXPECT_EQ(std::memcmp(m.Era, u.Era, sizeof m.Era), 0);
  EXPECT_EQ(std::memcmp(m.Ammo, u.Ammo, sizeof m.Ammo), 0);
  EXPECT_EQ(m.FireControl, 8);
  EXPECT_EQ(+m.Cost, 777);
  EXPECT_EQ(+m.PictureId, 4321);
  EXPECT_EQ(m.WeaponNumber[2], 5);
  EXPECT_EQ(+m.WeaponCacheIndex[2], +u.WeaponCacheIndex[2]);
  EXPECT_EQ(m.Changed, 1);
  // The crew's rating and the leader stay the mate's own. Copying the leader number would leave
  // two units sharing one leader record.
  EXPECT_EQ(m.Experience, mate_experience);
  EXPECT_EQ(+m.LeaderIndex, mate_leader);
  // The other side's tank, the truck and the tank out of play keep everything.
  for (auto [unit, before] : {std::pair{enemy, &enemy_before}, std::pair{truck, &truck_before},
                              std::pair{gone, &gone_before}}) {
    const auto* now = reinterpret_cast<const std::uint8_t*>(&gUnit[unit]);
    const auto* was = reinterpret_cast<const std::uint8_t*>(before);
    // Going byte by byte lets a failure name the place in the record that changed.
    for (std::size_t i = 0; i < sizeof(UnitRec); ++i) {
      EXPECT_EQ(now[i], was[i]) << "unit " << unit << " byte " << i;
    }
  }
}

TEST_F(UnitDataEditor, CloneOfAUnitWithoutATypeTouchesNoOne) {
  const int a = Make(kTank, 0);
  const int b = Make(kTruck, 0);
  // Both units now hold -1, so a plain comparison of the type numbers would take the truck for the
  // same type. The speed of 99 would then appear in its record.
  gUnit[a].TypeCacheIndex = -1;
  gUnit[b].TypeCacheIndex = -1;
  const UnitRec before = gUnit[b];
  gUnit[a].Speed = 99;
  UpdateAllUnitsOfType(a);
  EXPECT_EQ(std::memcmp(&gUnit[b], &before, sizeof(UnitRec)), 0);
  // Armour copies keep to real units.
  CopyUnitArmour(a, a);
  CopyUnitArmour(-1, a);
  // An index outside the table on either side must leave the call without a copy, and so must a
  // unit paired with itself.
  CopyUnitArmour(a, kMaxUnits);
  // The first argument receives and the second gives: the 61 set in b turns up in a.
  gUnit[b].Armour[3][2] = 61;
  CopyUnitArmour(a, b);
  EXPECT_EQ(gUnit[a].Armour[3][2], 61);
}

TEST_F(UnitDataEditor, LeaderEditorNameRankAndRatings) {
  const int tank = Make(kTank, 0);
  const int leader = gUnit[tank].LeaderIndex;
  // The test stops here if the tank has no leader, because the number is used as an index right
  // below.
  ASSERT_GE(leader, 0);
  LayOut(tank, leader);
  LeaderRec& l = gLeader[leader];
  l.Rank = 1;
  l.InfantryCommand = 50;
  // Takes the steps by value and closes the leader screen with its own Exit, as Edit() does for
  // the unit screen.
  auto run = [&](Steps steps) {
    steps.Press(leader_buttons_, kLeaderExit);
    Script(steps.messages);
    RunLeaderEditor(leader);
    EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  };
  auto on = [&](int id, const std::string& answer) {
    Steps s;
    // Unlike Answer(), this sends no backspaces first. The typed text has to be the whole answer,
    // so "3" typed at a leader of rank 1 gives 3 and not 13.
    s.Press(leader_buttons_, id).Keys(answer == kEsc ? answer : answer + "\r");
    return s;
  };
  // The typed name has 19 characters, of which the first 15 are kept.
  run(on(kLeaderName, "Hauptmann Schreiber"));
  EXPECT_STREQ(l.LeaderName, "Hauptmann Schre");
  run(on(kLeaderName, kEsc));
  EXPECT_STREQ(l.LeaderName, "Hauptmann Schre");

  struct Case {
    int id;
    const char* answer;
    // A pointer to a member lets one table name the field each row checks. It works because all
    // these ratings are single bytes.
    std::uint8_t LeaderRec::*field;
    int expected;
  };
  // The rows build on each other. The 3 of the first row must survive the three refused or
  // cancelled ranks, and the 50 set above must survive ESC before 44 replaces it.
  const Case cases[] = {
      {kRank, "3", &LeaderRec::Rank, 3},
      {kRank, "11", &LeaderRec::Rank, 3},  // names no title: refused
      {kRank, "-1", &LeaderRec::Rank, 3},
      {kRank, kEsc, &LeaderRec::Rank, 3},
      {kRally, "300", &LeaderRec::RallyRating, 255},  // clamped, never wrapped to 44
      {kRally, "-1", &LeaderRec::RallyRating, 0},
      {kInfantry, kEsc, &LeaderRec::InfantryCommand, 50},
      {kInfantry, "44", &LeaderRec::InfantryCommand, 44},
      {kArtillery, "61", &LeaderRec::ArtilleryCommand, 61},
      {kArmourCommand, "72", &LeaderRec::ArmourCommand, 72},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + c.answer);
    run(on(c.id, c.answer));
    EXPECT_EQ(l.*c.field, c.expected);
  }
  // The title of rank 3 stands before the name.
  CaptureText();
  // No button is used; the screen is opened and left just to catch what it draws.
  run(Steps{});
  EXPECT_TRUE(Printed("Sgt Hauptmann Schre"));
}

TEST_F(UnitDataEditor, LeaderButtonsOpenTheUnitsAndTheFormationHqsLeader) {
  const int hq = Make(kTank, 0);
  const int tank = Make(kTank, 0);
  const int formation = CreateFormation(0);
  ASSERT_GE(formation, 0);
  // The formation is filled in by hand, and only the tank is entered as belonging to it. The way
  // to the headquarters' leader thus runs from the tank through its formation to FormationHq.
  gForm[formation].FormationInUse = 1;
  gForm[formation].FormationHq = static_cast<std::int16_t>(hq);
  gUnit[tank].FormationIndex = static_cast<std::int16_t>(formation);
  LayOut(tank, gUnit[tank].LeaderIndex);
  // Both ratings start at 0, and the typed 5 and 9 differ, so the checks tell which leader each
  // button opened.
  gLeader[gUnit[tank].LeaderIndex].RallyRating = 0;
  gLeader[gUnit[hq].LeaderIndex].RallyRating = 0;
  // The leader screen runs inside the unit editor and reads from the same script. Its own Exit has
  // to come before the next unit button, or that click would land on the leader screen.
  Steps steps;
  steps.Press(unit_buttons_, kUnitLeader).Press(leader_buttons_, kRally).Keys("5\r");
  steps.Press(leader_buttons_, kLeaderExit);
  steps.Press(unit_buttons_, kFormationLeader).Press(leader_buttons_, kRally).Keys("9\r");
  steps.Press(leader_buttons_, kLeaderExit);
  Edit(tank, steps);
  EXPECT_EQ(+gLeader[gUnit[tank].LeaderIndex].RallyRating, 5);
  EXPECT_EQ(+gLeader[gUnit[hq].LeaderIndex].RallyRating, 9);
  // A unit without a leader opens no leader editor: the click does nothing.
  gUnit[tank].LeaderIndex = -1;
  // Only the unit screen's Exit follows the click, so the script ends cleanly only if that screen
  // is still the one in front.
  Edit(tank, Steps{}.Press(unit_buttons_, kUnitLeader));
}

// Leaving the editor leaves nothing on the help line: neither the help of the button last under
// the mouse nor the last prompt stays there for the map screen the editor was opened from, and
// the editor's help texts are gone.
TEST_F(UnitDataEditor, LeavingClearsTheHelpLine) {
  const int tank = Make(kTank, 0);
  LayOut(tank, gUnit[tank].LeaderIndex);
  const Point exit = unit_buttons_.at(kExit);
  struct Case {
    const char* what;
    Steps steps;
  } cases[] = {
      {"the help of Exit", Steps{}},
      {"a prompt", OnUnit(kSpeed, {"40", "3"})},
  };
  for (Case& c : cases) {
    // The mouse comes to rest on Exit as the last thing before ESC, so the help of that button is
    // the newest text that could remain. In the second case the prompts have already run by then.
    c.steps.messages.push_back({sal::kWmMouseMove, 0, sal::PackPoint(exit.x, exit.y)});
    c.steps.Keys(kEsc);
    Script(c.steps.messages);
    RunUnitDataEditor(tank);
    EXPECT_EQ(sal::SalScriptRemaining(), 0u) << c.what;
    // The help line is of one colour.
    const PaneHandle line = gPane[kPaneTopLine];
    ASSERT_NE(line, nullptr);
    // Counts the pixels of each colour. A line without text has one key in the map, and a single
    // letter left over would add a second. The pane's edges are inclusive, hence the <= in both
    // loops.
    std::map<int, int> colours;
    for (int y = 0; y <= line->y1 - line->y0; ++y) {
      for (int x = 0; x <= line->x1 - line->x0; ++x) ++colours[gfx8::GetPixel(line, x, y)];
    }
    EXPECT_EQ(colours.size(), 1u) << c.what;
    // With the texts removed, another screen that has a button of the same number cannot show the
    // editor's help for it.
    EXPECT_EQ(FindButtonHelp(kExit), nullptr) << c.what;
    EXPECT_EQ(gHoverButton, -1) << c.what;
  }
}

// On a screen larger than the design layout the editor stands centred: what was on the screen
// around it (the map view it was opened from) is cleared away when it is first drawn.
TEST_F(UnitDataEditor, OnALargerScreenNothingOfTheMapViewStaysAroundIt) {
  const int tank = Make(kTank, 0);
  // The old panes go before the size is changed, the layout is worked out from the new size, and
  // only then are buffers made to fit it.
  DestroyPanesAndBuffers();
  gConfiguredScreenWidth = 1024;
  gConfiguredScreenHeight = 768;
  ComputeScreenLayout(0);
  CreateDrawingBuffers();
  constexpr int kMapInk = 77;
  // Stands for the map view: the whole buffer gets one colour, so any corner that still has it was
  // not cleared.
  gfx8::Fill(gMainBufferPane, kMapInk);
  // Static so that the lambda can use it without a capture. It is set again on the next line
  // because a static keeps its value if the test is run more than once in a process.
  static int g_corners_left = -1;
  g_corners_left = -1;
  SetFrameHook([](int) {
    // Only the first frame is judged. The -1 stands for no frame yet, so the final 0 shows both
    // that a frame was drawn and that none of the four corners kept the map's colour.
    if (g_corners_left >= 0) return;
    g_corners_left = 0;
    for (const Point p : {Point{5, 5}, Point{1018, 5}, Point{5, 760}, Point{1018, 760}}) {
      if (gfx8::GetPixel(gMainBufferPane, p.x, p.y) == kMapInk) ++g_corners_left;
    }
  });
  Script({Key(kEsc[0])});
  RunUnitDataEditor(tank);
  SetFrameHook(nullptr);
  EXPECT_EQ(g_corners_left, 0);
}

// The screens in the kit's colours, fonts and pictures, as PNG files to look at.
TEST_F(UnitDataEditor, PicturesOfTheScreens) {
  std::string error;
  ASSERT_TRUE(WriteKitMenuScreens(dir_.path(), &error)) << error;
  ASSERT_TRUE(WriteKitBattleSheet(dir_.path(), &error)) << error;
  // Holds the font bytes to the end of the test, beyond the loop that sets the handles. A file
  // that comes back empty leaves the font from SetUp in place.
  std::vector<std::vector<std::uint8_t>> fonts;
  for (auto [font, name] : {std::pair{&gFont1, "font1.dat"}, std::pair{&gStdFont, "vtfont4.dat"},
                            std::pair{&gFontV1, "vtfont1.dat"}}) {
    fonts.push_back(KitFontFileBytes(name));
    if (!fonts.back().empty()) *font = gfx8::FontBytes(fonts.back());
  }
  const sprites::Palette& palette = KitPalette();
  // All 256 entries are set, so the pictures do not mix the kit's colours with those of the
  // fixture.
  for (int i = 0; i < 256; ++i) {
    const auto& c = palette[static_cast<std::size_t>(i)];
    const std::uint8_t rgb[3] = {c.red, c.green, c.blue};
    gfx8::SetPaletteEntry(i, rgb, 0);
  }
  const int tank = Make(kTank, 0);
  UnitRec& u = gUnit[tank];
  std::strcpy(u.Name, "Battle Tank");
  u.Ammo[0][0] = 20;
  u.Ammo[0][1] = 22;
  u.Ammo[1][0] = 200;
  u.Speed = 12;
  u.Men = 4;
  u.Experience = 70;
  u.Morale = 65;
  u.Cost = 500;
  u.SmokeRounds = 3;
  u.SmokeDischargers = 6;
  // Gives each facing its own figure, 50 for facing 0 down to 10 for facing 8, so that the picture
  // shows which number stands where.
  for (int f = 0; f < 9; ++f) u.Armour[f][1] = static_cast<std::uint8_t>(50 - 5 * f);
  std::strcpy(gLeader[u.LeaderIndex].LeaderName, "Schreiber");
  gLeader[u.LeaderIndex].Rank = 6;
  LayOut(tank, u.LeaderIndex);

  const std::filesystem::path out = UNIT_EDITOR_PICTURES_DIR;
  std::filesystem::create_directories(out);
  // Each picture is taken at the end of the screen's first drawing.
  static std::filesystem::path g_picture;
  // Set after LayOut(), which removes the frame hook when it is done. An empty path means nothing
  // to take, and clearing it after the write leaves one picture for each path set below.
  SetFrameHook([](int) {
    if (g_picture.empty()) return;
    std::string e;
    EXPECT_TRUE(WriteScreenPng(g_picture.string(), &e)) << e;
    g_picture.clear();
  });
  g_picture = out / "unit_data_editor.png";
  Script({Key(kEsc[0])});
  RunUnitDataEditor(tank);
  g_picture = out / "leader_editor.png";
  Script({Key(kEsc[0])});
  RunLeaderEditor(u.LeaderIndex);
  SetFrameHook(nullptr);
  // The list is drawn by a plain call that returns by itself, so it needs neither a script nor the
  // hook and is written out right after.
  ShowWeaponPickList(59, 1);
  EXPECT_TRUE(WriteScreenPng((out / "weapon_list.png").string(), &error)) << error;
}

}  // namespace
