// The unit data sheet: the texts printed for a tank, a fighter-bomber and an observer team of an
// OOB made here, the type's text file, the wait for a key, and type and weapon numbers outside
// their tables.
#include "game/forces/unit_data_sheet.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/oob_cache.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/waits.hpp"
#include "game/shell/window_proc.hpp"
#include "platform/clock/clock.hpp"
#include "platform/files/files.hpp"
#include "platform/sal/sal.hpp"
#include "tests/game/oob_image_builder.hpp"
#include "tests/shell/toolkit_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace L = oob_layout;
// The image is installed under this nation, and the sheets are drawn for it.
constexpr int kNation = 3;

// One text drawn through the hook: where it was put, the ink entry of its colour table, and the
// text with its padding and line ends.
struct Printed {
  int x, y, ink;
  std::string text;
};
// Kept at namespace scope because the draw hook captures nothing. A test that draws several sheets
// clears it in between, or a lookup could be answered by an earlier sheet.
std::vector<Printed> g_printed;

// Builds a small OOB image in memory, installs it and records every text the sheet draws, so the
// tests compare strings, inks and positions instead of pixels. Has, HasPart and ValueOf search
// that record.
class UnitDataSheet : public toolkit_fixture::ToolkitTest {
 protected:
  // An ASSERT that fails here skips the test body, but TearDown still runs.
  void SetUp() override {
    ToolkitTest::SetUp();
    files::SetGameRoot(dir_.path());
    ASSERT_TRUE(InitMemoryPool(40000000));
    previous_clock_ = clocks::SetClock(&clock_);
    clock_.SetAutoStep(1);
    sal::SalUseBackend(sal::MakeNullBackend());
    ASSERT_TRUE(sal::SalStartUp("unit data sheet", nullptr));
    sal::SalSetWindowProc(MainWindowProc);
    gFont1 = gfx8::FontBytes(font_);
    gFontV1 = gfx8::FontBytes(font_);
    gDelaysEnabled = 0;
    ResetGameGlobals();
    g_printed.clear();
    SetTextDrawHook([](PaneHandle, int x, int y, TextColourTable colours, const char* text) {
      g_printed.push_back({x, y, colours[kTextInkEntry], text != nullptr ? text : ""});
    });
    BuildOob();
    ASSERT_TRUE(InstallOobImage(kNation, oob_.bytes().data(), oob_.bytes().size()));
  }
  // Undoes the globals SetUp changed, so that the next test starts without this one's hook, fonts,
  // script or clock.
  void TearDown() override {
    SetTextDrawHook(nullptr);
    gFont1 = FontHandle{};
    gFontV1 = FontHandle{};
    gDelaysEnabled = 1;
    sal::SalScriptInput({});
    sal::SalShutDown();
    // The global clock points at the member clock_, which goes with the fixture, so the earlier
    // clock must be put back here.
    clocks::SetClock(previous_clock_);
    // Given back to the pool while the pool still exists; the result replaces the pointer.
    gScreenShapeFile = PoolFree(gScreenShapeFile);
    FreeMemoryPool();
    ToolkitTest::TearDown();
  }

  // Byte takes a field, a record and a value; for a field with several entries the number of
  // entries per record and the index follow. Values are mostly distinct so that a printed number
  // tells which field it came from.
  void BuildOob() {
    // Weapons: a gun, a missile whose AP penetration is 222 and over, a machine gun.
    oob_.Weapon(1, "120mm Gun", 1, 12, 40);
    // Entries 0 and 1 of a pair print around a colon: kill 30 and 45 become "30:45", penetration 9
    // and 60 become "9:60".
    oob_.Byte(L::kWeaponAccuracy, 1, 88).Byte(L::kWeaponKill, 1, 30, 2, 0);
    oob_.Byte(L::kWeaponKill, 1, 45, 2, 1).Byte(L::kWeaponPen, 1, 9, 2, 0);
    oob_.Byte(L::kWeaponPen, 1, 60, 2, 1).Byte(L::kHeatPen, 1, 70).Byte(L::kSabotPen, 1, 80);
    oob_.Byte(L::kSabotRange, 1, 35);
    oob_.Weapon(2, "Big Missile", 13, 9, 50);
    oob_.Byte(L::kWeaponPen, 2, 7, 2, 0).Byte(L::kWeaponPen, 2, 230, 2, 1);
    oob_.Weapon(3, "Coax MG", 2, 1, 10);
    oob_.Weapon(4, "Rockets", 14, 3, 20);

    // Type 7: a main battle tank with four weapons.
    oob_.Unit(7, "Heavy Tank", 59, 4, 1);
    // Slot 0 already holds weapon 1, the last argument of Unit, so the loop fills slots 1 to 3
    // with weapons 2 to 4.
    for (int slot = 1; slot < 4; ++slot) {
      oob_.Byte(L::kUnitWeapons, 7, static_cast<std::uint8_t>(slot + 1), 4, slot);
    }
    // Two entries per weapon slot, HE then AP: slot 0 gets 10 and 11, slot 1 gets 12 and 13, up to
    // 16 and 17 for slot 3.
    for (int i = 0; i < 8; ++i) {
      oob_.Byte(L::kUnitRounds, 7, static_cast<std::uint8_t>(10 + i), 8, i);
    }
    oob_.Byte(L::kUnitSabotRounds, 7, 21).Byte(L::kUnitHeatRounds, 7, 22);
    // The values 30 to 43 follow the printed order: three for the hull and four for the turret
    // against steel, then three and four against HEAT.
    for (int i = 0; i < 14; ++i) {
      oob_.Byte(L::kUnitArmour, 7, static_cast<std::uint8_t>(30 + i), 14, i);
    }
    // Three hull values, then four turret values. 14 and 12 are expected as "A4" and "A2", ten
    // less and marked, while 10 itself stays a plain 10.
    const std::uint8_t era[7] = {14, 10, 0, 12, 3, 0, 1};
    for (int i = 0; i < 7; ++i) oob_.Byte(L::kUnitEra, 7, era[i], 7, i);
    oob_.Byte(L::kUnitEw, 7, 4).Byte(L::kUnitVision, 7, 45).Byte(L::kUnitSpeed, 7, 12);
    oob_.Byte(L::kUnitSwimSpeed, 7, 4).Byte(L::kUnitSmokeDischargers, 7, 6);
    oob_.Byte(L::kUnitStabiliser, 7, 5).Byte(L::kUnitRangeFinder, 7, 25);
    oob_.Byte(L::kUnitFireControl, 7, 9).Byte(L::kUnitSurvivability, 7, 6);
    // The cost is a word because 1234 does not fit in a byte.
    oob_.Word(L::kUnitCost, 7, 1234).Byte(L::kUnitSize, 7, 5);

    // Type 8: a fighter-bomber.
    oob_.Unit(8, "Striker", 44, 1, 3);
    oob_.Byte(L::kUnitWeapons, 8, 4, 4, 1);
    oob_.Byte(L::kUnitRounds, 8, 2, 8, 0).Byte(L::kUnitRounds, 8, 3, 8, 1);
    // For this class armour entries 0 and 1 are expected as Durability 17 and Armour 2, not as
    // part of a hull and turret table.
    oob_.Byte(L::kUnitArmour, 8, 17, 14, 0).Byte(L::kUnitArmour, 8, 2, 14, 1);
    oob_.Byte(L::kUnitVision, 8, 55).Byte(L::kUnitEw, 8, 7);

    // Type 9: a forward observer team with GPS fire control; weapon 255 lies past the table.
    oob_.Unit(9, "FO Team", 63, 3, 255);
    // A vision of 39 is expected under "Vision", while the 45 and 55 of types 7 and 8 come under
    // "TI/GSR".
    oob_.Byte(L::kUnitEw, 9, 15).Byte(L::kUnitVision, 9, 39);

    // Types 11 and 12: squads named after their class, 13 a squad of another name.
    oob_.Unit(11, "Rifle Squad", 68, 9, 3);
    // Capitals and trailing blanks must not keep the name from matching its class.
    oob_.Unit(12, "RIFLE SQUAD    ", 68, 9, 3);
    oob_.Unit(13, "Line Squad", 68, 9, 3);

    // Type 10: a truck with EW 7.
    oob_.Unit(10, "Truck", 13, 2, 0);
    oob_.Byte(L::kUnitEw, 10, 7);
  }

  // Compares the whole text, blanks and line end included. A negative ink accepts whatever colour
  // was used.
  static bool Has(const std::string& text, int ink = -1) {
    for (const Printed& p : g_printed) {
      if (p.text == text && (ink < 0 || p.ink == ink)) return true;
    }
    return false;
  }
  // For words inside a longer text, and for showing that a word occurs nowhere on the sheet.
  static bool HasPart(const std::string& text) {
    for (const Printed& p : g_printed) {
      if (p.text.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // The text printed at x on the line of the label.
  static std::string ValueOf(const std::string& label, int x = 180) {
    for (std::size_t i = 0; i < g_printed.size(); ++i) {
      if (g_printed[i].text != label) continue;
      for (const Printed& p : g_printed) {
        if (p.y == g_printed[i].y && p.x == x) return p.text;
      }
    }
    return "<none>";
  }

  test_support::TempDir dir_;
  test_oob::ImageBuilder oob_;
  clocks::ManualClock clock_;
  clocks::Clock* previous_clock_ = nullptr;
};

TEST_F(UnitDataSheet, TankShowsWeaponsAmmunitionArmourAndEquipment) {
  DrawUnitDataSheet(7, kNation);
  EXPECT_TRUE(Has("(Click on this screen or press any key to exit)\n", 243));
  EXPECT_TRUE(Has("Heavy Tank \n", 118));
  EXPECT_TRUE(Has("Main Battle Tank\n\n", 14));
  // The weapon table: the gun's columns, and ":0" for the missile's AP penetration.
  EXPECT_TRUE(Has("120mm Gun "));
  // "40:35" is the gun's range from Weapon followed by its sabot range; "12" is the fourth
  // argument of Weapon.
  for (const char* cell : {" 88 ", " 30:45  ", "  9:60  ", "70 ", "80 ", " 40:35  ", " 12 "}) {
    EXPECT_TRUE(Has(cell)) << cell;
  }
  // Only the AP half is replaced by 0; the HE penetration of 7 is still shown.
  EXPECT_TRUE(Has("  7:0 "));
  // Sabot and HEAT rounds on slot 0 only; notes by weapon class.
  EXPECT_TRUE(Has("Weapon            HE   AP  SABOT HEAT   NOTES\n", 14));
  EXPECT_TRUE(Has("120mm Gun         10   11   21    22 "));
  EXPECT_TRUE(Has("Big Missile       12   13               ATGM"));
  EXPECT_TRUE(Has("Coax MG           14   15"));
  EXPECT_TRUE(Has("Rockets           16   17               BOMBLETS"));
  // Armour, with advanced ERA marked.
  EXPECT_TRUE(Has("F   S   R   T \n\n", 14));
  EXPECT_EQ(ValueOf("Armour Hull (Steel)", 204), "  30  31  32 \n");
  EXPECT_EQ(ValueOf("Armour Turret (Steel)", 204), "  33  34  35  36 \n\n");
  EXPECT_EQ(ValueOf("Armour Hull (HEAT)", 204), "  37  38  39 \n");
  EXPECT_EQ(ValueOf("Armour Turret (HEAT)", 204), "  40  41  42  43 \n\n");
  EXPECT_EQ(ValueOf("Armour Hull (ERA)", 210), " A4   10  0  \n");
  EXPECT_EQ(ValueOf("Armour Turret (ERA)", 210), " A2   3   0   1  \n");
  EXPECT_TRUE(Has(" (A=ADVANCED ERA)\n\n"));
  EXPECT_TRUE(Has("Smoke Discharger shots 6 \n\n"));
  EXPECT_EQ(ValueOf("Survivability "), "  6\n\n");
  // Amphibious speed: speed, then the swim speed in the amphibious colour.
  EXPECT_TRUE(Has("        Amphibious", 118));
  EXPECT_TRUE(Has(" 12:  ", 10));
  EXPECT_TRUE(Has("    4\n", 118));
  EXPECT_EQ(ValueOf("VIRSS Shots"), "  2\n");
  EXPECT_TRUE(Has("TI/GSR", 14));
  EXPECT_EQ(ValueOf("TI/GSR"), " 45\n");
  EXPECT_EQ(ValueOf("Stabiliser "), "  5\n");
  EXPECT_EQ(ValueOf("Fire Control "), "  9\n");
  EXPECT_TRUE(Has("Laser Range Finder", 14));
  EXPECT_EQ(ValueOf("Cost (at exp=70)"), "1234\n");
  EXPECT_EQ(ValueOf("Size "), "  5\n");
  EXPECT_TRUE(Has("Lift Capacity "));
}

TEST_F(UnitDataSheet, FighterBomberAndObserverAndTruck) {
  DrawUnitDataSheet(8, kNation);
  EXPECT_TRUE(Has("Weapon            HE  #Guns\n", 14));
  EXPECT_TRUE(Has("Coax MG            2    3"));  // slot 0 of class 44: two numbers
  EXPECT_TRUE(Has("Rockets            0    0               BOMBLETS"));
  EXPECT_EQ(ValueOf("Durability"), " 17 \n");
  EXPECT_EQ(ValueOf("Armour"), "  2 \n\n");
  EXPECT_TRUE(Has("TI/GSR", 13));
  EXPECT_EQ(ValueOf("EW"), "  7\n");  // an EW class
  for (const char* absent :
       {"Survivability ", "Lift Capacity ", "Load Cost ", "Stabiliser ", "F   S   R   T \n\n"}) {
    EXPECT_FALSE(Has(absent)) << absent;
  }

  // Without this the texts of type 8 would still be found in the checks for the observer team.
  g_printed.clear();
  DrawUnitDataSheet(9, kNation);
  EXPECT_TRUE(Has("Forward Observer\n\n", 14));
  EXPECT_TRUE(Has("GPS Arty F/C", 14));
  EXPECT_EQ(ValueOf("GPS Arty F/C"), " 15\n");
  EXPECT_EQ(ValueOf("Vision"), " 39\n");
  EXPECT_FALSE(Has("Stabiliser "));
  EXPECT_FALSE(HasPart("Armour"));
  // Weapon 255 is past the weapon table: a line with an empty name and zeros.
  EXPECT_TRUE(Has("                   0    0    0     0 "));

  g_printed.clear();
  DrawUnitDataSheet(10, kNation);
  EXPECT_EQ(ValueOf("EW"), "  7\n");
  EXPECT_FALSE(Has("VIRSS Shots"));
  // BuildOob sets no speed for the truck, and the line is still printed, with 0.
  EXPECT_EQ(ValueOf("Speed"), "  0\n");
}

TEST_F(UnitDataSheet, ATypeNamedAfterItsClassShowsItsNameOnce) {
  // Counts the texts that contain the name, whatever their case; the name must be passed in
  // capitals.
  auto lines_naming = [](const char* name) {
    int n = 0;
    for (const Printed& p : g_printed) {
      std::string upper = p.text;
      // toupper is undefined for negative values, so each char goes through unsigned char first.
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (upper.find(name) != std::string::npos) ++n;
    }
    return n;
  };
  auto weapon_header_y = [] {
    for (const Printed& p : g_printed) {
      if (p.text == "Weapon\n") return p.y;
    }
    return -1;
  };
  // Type 13 has the same class but another name, so it prints both lines and gives the height at
  // which the weapon header must stay.
  DrawUnitDataSheet(13, kNation);
  const int header_y = weapon_header_y();
  EXPECT_TRUE(Has("Rifle Squad\n\n", 14));  // another name: the class line as ever
  for (int type : {11, 12}) {
    g_printed.clear();
    DrawUnitDataSheet(type, kNation);
    EXPECT_EQ(lines_naming("RIFLE SQUAD"), 1) << type;
    EXPECT_EQ(weapon_header_y(), header_y) << type;  // the lines below keep their places
  }
}

TEST_F(UnitDataSheet, TypeNumbersOutsideTheTableShowAnEmptySheet) {
  // Negative and too large numbers; 65535 is also what -1 becomes in 16 bits, and -70000 does not
  // fit in 16 bits at all.
  for (int type : {-1, 1000, 65535, -70000}) {
    g_printed.clear();
    DrawUnitDataSheet(type, kNation);
    EXPECT_TRUE(Has(" \n", 118)) << type;  // no name
    EXPECT_TRUE(Has("Fortifications\n\n", 14)) << type;
    EXPECT_EQ(ValueOf("Cost (at exp=70)"), "  0\n") << type;
  }
}

TEST_F(UnitDataSheet, ShowsTheTypeTextFileAndWaitsForAKey) {
  std::filesystem::create_directories(dir_.path() / "game data" / "text");
  // The file name carries the nation and the type as three digits each: 003 and 007.
  test_support::WriteText(dir_.path() / "game data" / "text" / "et003007.txt", "Thick plates");
  Script({Key('x')});
  ShowUnitDataSheetAndWait(7, kNation);
  // Nothing left in the script means the wait took the key instead of returning at once.
  EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  EXPECT_NE(gLastKey, 0);  // left for the caller
  EXPECT_TRUE(HasPart("Thick"));
  EXPECT_TRUE(Has("Heavy Tank \n", 118));
  EXPECT_EQ(gFixedWidth, 0);
}

TEST_F(UnitDataSheet, AClickEndsTheWaitToo) {
  Script({Click(300, 200)});
  ShowUnitDataSheetAndWait(8, kNation);
  EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  EXPECT_TRUE(Has("Striker \n", 118));
}

}  // namespace
