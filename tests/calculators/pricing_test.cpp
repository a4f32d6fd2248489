// The weapon values, cost components and unit points of the cost calculator, on hand-made images.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "calculators/cost_calculator.hpp"
#include "tests/calculators/image_builder.hpp"

namespace {

using calc_test::Image;
using pricing::CostCalculator;
using pricing::Family;
namespace L = oob_layout;

// Checks the price formulas step by step on images built in memory: weapon values first, then the
// single cost components, then whole units and the search through the finished table. Make stands
// in for the file load by handing over the image, choosing the family and filling the scale rows.
// Weapon values have to be filled before ammunition or infantry extras are worked out, while
// RunCostCalculation covers all steps. Results are read back from text cells and log lines, so the
// tests fix both the numbers and their display. Many expected figures depend on where a fraction
// is dropped, so the order of the truncations matters.
CostCalculator Make(const Image& image, Family family = Family::kQor) {
  CostCalculator calc;
  calc.image = image.bytes;
  calc.family = family;
  // Logged searches the lines kept in memory, so without this flag those checks would have nothing
  // to find.
  calc.keepLog = true;
  // The loop covers the 256 values that a class byte can hold.
  for (int c = 0; c < 256; ++c) calc.FillScaleRow(c);
  return calc;
}

// The whole line must match, down to a trailing space such as the one in "AAA radar type unit ".
bool Logged(const CostCalculator& calc, const std::string& line) {
  return std::find(calc.logLines.begin(), calc.logLines.end(), line) != calc.logLines.end();
}

// Goes through the displayed text, so a value is compared as the grid shows it and not as it was
// calculated.
double Value(const CostCalculator& calc, int w, int column) {
  return pricing::TextToDouble(calc.wpns.Cell(w, column));
}

TEST(WeaponValues, TableOfValues) {
  Image img;
  // The HE factor is HE penetration + 3 x HE kill + 2 x warhead - 2. Here that is 0 + 3 + 0 - 2 =
  // 1, so the HE values equal the range figure times 0.0004. The cannon in slot 3 gives 1 + 6 + 2
  // - 2 = 7.
  img.AddWeapon(1, {.name = "Long gun", .cls = 1, .apPen = 5, .heKill = 1, .range = 255});
  img.AddWeapon(2, {.name = "SAM",
                    .cls = 12,
                    .warhead = 1,
                    .hePen = 2,
                    .heKill = 1,
                    .accuracy = 3,
                    .range = 200});
  img.AddWeapon(3,
                {.name = "Cannon", .cls = 11, .warhead = 1, .hePen = 1, .heKill = 2, .range = 1});
  img.AddWeapon(4, {.name = "RPG",
                    .cls = 2,
                    .warhead = 3,
                    .apPen = 222,
                    .accuracy = 4,
                    .range = 3,
                    .heatPen = 10});
  // The smallest range and HEAT figures leave the class 23 bonus almost alone: 5 x 3.5 = 17.5 is
  // cut to 17, and 6017 / 1500 is cut to 4.
  img.AddWeapon(5, {.name = "Top attack", .cls = 23, .range = 1, .heatPen = 1});
  img.AddWeapon(6, {.name = "Plain", .cls = 1, .apPen = 4, .range = 10});
  CostCalculator calc = Make(img);
  calc.FillWeaponValues();

  struct Case {
    int w, column;
    double expected;
  };
  const Case cases[] = {
      // Range 255 with HE kill: on the map capped at 150 (x 1.25 = 187), off the map 311.
      {1, pricing::kWpnOnMapHe, 187 * 0.0004},
      {1, pricing::kWpnOffMapHe, 311 * 0.0004},
      // AP on R = 311: 5 x 311 x 5 + (311 - 199) x 1500.
      {1, pricing::kWpnAp, (7775 + 168000) * (1.0 / 1500)},
      // Class 12 keeps range 200 (250 after x 1.25) and adds its own terms.
      {2, pricing::kWpnOnMapHe, 261250 * 0.0004},
      // Class 11 at range 1 is valued at range 16 (20 after x 1.25).
      {3, pricing::kWpnOnMapHe, 7 * 20 * 0.0004},
      // A small HEAT value is raised to 1, and the 222 AP column copies it.
      {4, pricing::kWpnHeat, 1},
      {4, pricing::kWpnAp, 1},
      // Class 23: (5) x 3.5 + 6000 = 6017, / 1500 = 4.
      {5, pricing::kWpnHeat, 4},
      // HE kill 0: both HE values 0, AP on the plain range: 4 x 10 x 5 / 1500.
      {6, pricing::kWpnOnMapHe, 0},
      {6, pricing::kWpnOffMapHe, 0},
      {6, pricing::kWpnAp, 200 * (1.0 / 1500)},
  };
  for (const Case& c : cases) {
    // The cells hold text, so a small tolerance allows for digits lost in the display.
    EXPECT_NEAR(Value(calc, c.w, c.column), c.expected, 1e-9)
        << "weapon " << c.w << " col " << c.column;
  }
  EXPECT_EQ(calc.wpns.Cell(5, pricing::kWpnHeat), "4");
  // The value 261250 x 0.0004 is shown without trailing zeros.
  EXPECT_EQ(calc.wpns.Cell(2, pricing::kWpnOnMapHe), "104.5");
  EXPECT_TRUE(Logged(calc, "add for off map AP - 168000"));
  EXPECT_TRUE(Logged(calc, "222 Kludge - use HEAT value for AP value"));
  // Empty slots show zeros; rows 250 and above are left alone.
  EXPECT_EQ(calc.wpns.Cell(7, pricing::kWpnAp), "0");
  EXPECT_EQ(calc.wpns.Cell(7, pricing::kWpnName), "");
  // A blank cell here differs from the zeros of an empty slot: the fill stops before row 250.
  EXPECT_EQ(calc.wpns.Cell(250, pricing::kWpnSCode), "");
}

TEST(WeaponValues, Ww2RangeTermsForApAndSabot) {
  Image img;
  // With HE kill 0 the plain range counts, so the Qor values are 8 x 60 x 5 = 2400 for AP and 12 x
  // 40 x 5 = 2400 for sabot. The WW2 family adds a range term to each: 2600 at range 60 and 2000
  // at range 40.
  img.AddWeapon(
      1, {.name = "Pak", .cls = 1, .apPen = 8, .range = 60, .sabotRange = 40, .sabotPen = 12});
  CostCalculator qor = Make(img);
  qor.FillWeaponValues();
  CostCalculator ww2 = Make(img, Family::kWw2);
  ww2.FillWeaponValues();
  EXPECT_NEAR(Value(qor, 1, pricing::kWpnAp), 2400 / 1500.0, 1e-9);
  EXPECT_NEAR(Value(ww2, 1, pricing::kWpnAp), 5000 / 1500.0, 1e-9);
  EXPECT_NEAR(Value(qor, 1, pricing::kWpnSabot), 2400 / 1500.0, 1e-9);
  EXPECT_NEAR(Value(ww2, 1, pricing::kWpnSabot), 4400 / 1500.0, 1e-9);
}

TEST(WeaponValues, SpecialCodes) {
  Image img;
  struct Case {
    Image::Weapon weapon;
    std::string text;
    int code;
  };
  // Neighbouring cases sit on both sides of a limit. HE kill 10 gives LMG2 at range 12 but no code
  // at range 9, and accuracy 20 gives a sniper code where 19 does not. The HEAT figures 10, 15 and
  // 40 lead to the three INFATW steps.
  const Case cases[] = {
      {{.cls = 2, .warhead = 1, .heKill = 4, .accuracy = 5, .range = 12}, "LMG", 1},
      {{.cls = 2, .warhead = 1, .heKill = 10, .range = 12}, "LMG2", 2},
      {{.cls = 2, .warhead = 1, .heKill = 10, .range = 9}, "", 0},  // too short for an LMG
      {{.cls = 2, .warhead = 3, .range = 3, .heatPen = 10}, "INFATW1", 3},
      {{.cls = 2, .warhead = 3, .range = 9, .heatPen = 15}, "INFATW2", 4},
      {{.cls = 2, .warhead = 3, .range = 9, .heatPen = 40}, "INFATW3", 5},
      {{.cls = 8}, "FLAME", 9},
      {{.cls = 22}, "DC-RPG", 10},
      {{.cls = 23}, "TA-RPG", 11},
      {{.cls = 24}, "NLAW-RPG", 12},
      {{.cls = 1, .accuracy = 20, .range = 13}, "SNIPR", 91},
      {{.cls = 1, .accuracy = 20, .range = 20}, "SNIPR2", 92},
      {{.cls = 1, .accuracy = 19, .range = 20}, "", 0},
      {{.cls = 25}, "EXPLOSIVES", 99},
  };
  // Slot numbers follow the order of the cases from 1, since slot 0 holds no weapon. The checking
  // loop below must count the same way to meet the right case.
  int w = 1;
  for (const Case& c : cases) img.AddWeapon(w++, c.weapon);
  CostCalculator calc = Make(img);
  calc.FillWeaponValues();
  w = 1;
  for (const Case& c : cases) {
    EXPECT_EQ(calc.wpns.Cell(w, pricing::kWpnSpecial), c.text) << "weapon " << w;
    EXPECT_EQ(calc.wpns.Cell(w, pricing::kWpnSCode), std::to_string(c.code)) << "weapon " << w;
    ++w;
  }
}

// Weapon class 20 (the top-attack missiles) shares the explosives rule: its on-map HE round is
// worth 500 times the plain figure, so the kit's "Top Atk ATGM" reads 2421.6 where a class 13
// missile with the same figures reads under 5.
TEST(WeaponValues, ClassTwentyIsPricedAsExplosives) {
  Image img;
  const Image::Weapon topAttack = {
      .cls = 20, .warhead = 3, .hePen = 6, .heKill = 8, .accuracy = 20, .range = 50};
  // The copy changes nothing but the class, so the factor of 500 between the two values can come
  // from the class rule alone.
  Image::Weapon plainAtgm = topAttack;
  plainAtgm.cls = 13;
  img.AddWeapon(1, topAttack);
  img.AddWeapon(2, plainAtgm);
  CostCalculator calc = Make(img);
  calc.FillWeaponValues();
  // K = 6 + 3 x 8 + 2 x 3 - 2 = 34, R = trunc(50 x 1.25) = 62; both classes add 20 x 500.
  EXPECT_DOUBLE_EQ(Value(calc, 1, pricing::kWpnOnMapHe), (34 * 62 + 20 * 500) * 500 * 0.0004);
  EXPECT_EQ(calc.wpns.Cell(1, pricing::kWpnOnMapHe), "2421.6");
  EXPECT_DOUBLE_EQ(Value(calc, 2, pricing::kWpnOnMapHe), (34 * 62 + 20 * 500) * 0.0004);
  EXPECT_EQ(calc.wpns.Cell(1, pricing::kWpnSpecial), "EXPLOSIVES");
  EXPECT_EQ(calc.wpns.Cell(2, pricing::kWpnSpecial), "");
}

TEST(CostComponents, GroundComponentsTable) {
  Image img;
  img.AddUnit(1, 13);  // speed 0
  img.AddUnit(2, 13);
  img.Set(L::kUnitLiftCap, 2, 99);
  img.AddUnit(3, 13);
  img.Set(L::kUnitLiftCap, 3, 100);
  img.AddUnit(4, 47);
  img.Set(L::kUnitLiftCap, 4, 100);
  img.AddUnit(5, 47);
  img.Set(L::kUnitLiftCap, 5, 201);
  img.AddUnit(6, 13);
  img.Set(L::kUnitFireControl, 6, 50);
  img.Set(L::kUnitRadio, 6, 55);
  img.Set(L::kUnitVision, 6, 40);
  img.Set(L::kUnitRangeFinder, 6, 18);
  img.Set(L::kUnitEw, 6, 7);
  // This may come before AddUnit because AddUnit writes just the name and class columns and leaves
  // the others as they are.
  img.Set(L::kUnitFireControl, 7, 120);
  img.AddUnit(7, 8);
  img.AddUnit(8, 1);  // infantry halves its fire control
  img.Set(L::kUnitFireControl, 8, 50);
  CostCalculator calc = Make(img);
  // The scale is passed in by hand, so each component can be tried without a full run.
  const int s = 40;

  EXPECT_EQ(calc.GroundMpCost(1, s), -100);
  EXPECT_TRUE(Logged(calc, "Move Class = 0"));
  // A capacity up to 99 multiplies the scale directly: 40 x 99 / 3 = 1320. From 100 on a small
  // factor takes its place, 2 for this class, and 80 / 3 is cut to 26. Class 47 uses 5 at 100 and
  // 13 at 201, giving 66 and 173.
  EXPECT_EQ(calc.CarryCapacityCost(2, s), 40 * 99 / 3);
  EXPECT_EQ(calc.CarryCapacityCost(3, s), 40 * 2 / 3);
  EXPECT_EQ(calc.CarryCapacityCost(4, s), 40 * 5 / 3);
  EXPECT_EQ(calc.CarryCapacityCost(5, s), 40 * 13 / 3);
  // The inner truncation comes first: 52.5 becomes 52, then 52 x 0.666 = 34.6 becomes 34. Unit 8
  // has the same fire control of 50 and, as infantry, gets half of that, 17.
  EXPECT_EQ(calc.FireControlCost(6, s, false), 34 * 40);  // trunc(trunc(52.5) x 0.666)
  EXPECT_EQ(calc.FireControlCost(7, s, true), 27 * 40);   // trunc((26 + 15) x 0.666)
  EXPECT_TRUE(Logged(calc, "AAA radar type unit "));
  EXPECT_EQ(calc.FireControlCost(8, s, false), 17 * 40);
  EXPECT_EQ(calc.RadioValue(6, s), 3 * 40);
  EXPECT_EQ(calc.VisionCost(6, s), 54 * 40);
  EXPECT_TRUE(Logged(calc, "Thermal or Radar Vision"));
  EXPECT_EQ(calc.RangeFinderCost(6, s), 32 * 40);
  // An EW value on a ground unit adds no cost; it is logged and otherwise ignored, in both
  // families.
  EXPECT_EQ(calc.GroundEwValue(6, s), 0);
  EXPECT_TRUE(Logged(calc, "Spurious EW value of 7"));
  EXPECT_EQ(calc.SizeCost(1, s), 2 * 40);
  EXPECT_EQ(calc.SizeCost(4, s), 10 * 40);  // an aircraft class

  CostCalculator ww2 = Make(img, Family::kWw2);
  EXPECT_EQ(ww2.RadioValue(6, s), 4 * 40);
  // The WW2 vision cost is 3 x 54 = 162 and leaves the scale out, whereas the Qor cost is 54 x 40
  // = 2160.
  EXPECT_EQ(ww2.VisionCost(6, s), 3 * 54);
  EXPECT_EQ(ww2.FireControlCost(6, s, false), (78 + 2) * 40);  // trunc(52 x 1.5) + 2
  EXPECT_EQ(ww2.GroundEwValue(6, s), 0);
}

TEST(CostComponents, ArmourAndEra) {
  Image img;
  img.AddUnit(1, 13);  // ERA 11 on one facing, no steel at all
  // The last two arguments are the row width and the facing: ERA has seven bytes per unit, and
  // this one goes to index 2.
  img.Set(L::kUnitEra, 1, 11, 7, 2);
  img.AddUnit(2, 13);  // steel front 10, top 2
  img.Set(L::kUnitArmour, 2, 10, 14, 0);
  img.Set(L::kUnitArmour, 2, 2, 14, 6);
  img.AddUnit(3, 13);  // the same without top armour
  img.Set(L::kUnitArmour, 3, 10, 14, 0);
  CostCalculator calc = Make(img);
  const int s = 40;
  // The sum is 20 + 1 + 80 = 101, and 101 x 0.666 = 67.3 is cut to 67. The factor applies because
  // the unit has no top armour.
  EXPECT_EQ(calc.ArmourValue(1, s), 67);  // trunc((0 + 40 / 2 + 1 + 80) x 0.666)
  EXPECT_TRUE(Logged(calc, "Unit has Advanced ERA"));
  EXPECT_TRUE(Logged(calc, "ERA armour value = 40"));
  // With top armour the factor of 0.666 is left out: 12 x 40 / 4 = 120, plus 6 x 40 = 240, makes
  // 360.
  EXPECT_EQ(calc.ArmourValue(2, s), 12 * 40 / 4 + 6 * 40);
  // Without top armour the second term falls to 80 and the whole sum is reduced: 180 x 0.666 =
  // 119.9, cut to 119.
  EXPECT_EQ(calc.ArmourValue(3, s), static_cast<int>((10 * 40 / 4 + 80) * 0.666));
}

TEST(CostComponents, AmmunitionAndInfantryExtras) {
  Image img;
  img.AddWeapon(1, {.name = "Rifle", .cls = 1, .accuracy = 2, .range = 3});
  img.AddWeapon(2, {.name = "Bazooka", .cls = 2, .warhead = 3, .range = 9, .heatPen = 40});
  img.AddUnit(1, 13);  // weapon 0 with HE rounds still costs the floor
  img.UnitWeapon(1, 0, 0, 5);
  img.AddUnit(2, 13);  // no rounds at all
  img.UnitWeapon(2, 0, 1);
  // Units 3 and 4 carry the same weapons and differ in size alone, which accounts for the gap
  // between 120 and 40 below.
  img.AddUnit(3, 1);  // infantry of size 0 with four weapons
  for (int j = 0; j < 4; ++j) img.UnitWeapon(3, j, 1);
  img.AddUnit(4, 1);
  img.Set(L::kUnitSize, 4, 1);
  for (int j = 0; j < 4; ++j) img.UnitWeapon(4, j, 1);
  img.AddUnit(5, 1);  // an INFATW3 with 13 anti-tank rounds
  img.Set(L::kUnitSize, 5, 1);
  img.UnitWeapon(5, 0, 2, 0, 13);
  img.AddUnit(6, 13);  // a non-infantry unit gets no infantry extras
  img.UnitWeapon(6, 0, 2, 0, 13);
  CostCalculator calc = Make(img);
  // The infantry extras depend on the special code of a weapon, such as INFATW3, so the weapon
  // table has to be filled first.
  calc.FillWeaponValues();

  // The log grows with every call, so it is cleared to make sure that a line found below comes
  // from the call under test.
  calc.logLines.clear();
  EXPECT_EQ(calc.AmmoValue(1, false), 40);  // max(3 x 13, 40)
  EXPECT_TRUE(Logged(calc, "min cost of arming"));
  EXPECT_EQ(calc.costs.Cell(1, pricing::kCostAmmo), "40");
  calc.logLines.clear();
  // The floor of 40 applies once there are rounds to pay for; a weapon without rounds costs
  // nothing and logs no minimum.
  EXPECT_EQ(calc.AmmoValue(2, false), 0);
  EXPECT_FALSE(Logged(calc, "min cost of arming"));
  EXPECT_EQ(calc.ComputeInfantryExtras(3), 3 * 10 + 90);
  EXPECT_EQ(calc.ComputeInfantryExtras(4), 4 * 10);
  // The parts add up to 276. Thirteen rounds is the first count above the limit of 12, so the
  // extra for AP rounds is included.
  EXPECT_EQ(calc.ComputeInfantryExtras(5), 10 + 120 + 66 + 80);
  EXPECT_TRUE(Logged(calc, "add extra for >12 AP rounds"));
  // Unit 6 has the weapon and rounds of unit 5, so the zero comes from its class.
  EXPECT_EQ(calc.ComputeInfantryExtras(6), 0);
}

TEST(UnitPoints, FixedRulesAndBounds) {
  Image img;
  img.AddUnit(1, 55, "HQ");
  img.AddUnit(2, 54, "Crew");
  img.AddUnit(3, 42, "Boat");
  img.AddUnit(4, 1, "Rifles");
  img.AddUnit(5, 13, "Monster");
  // All seven facings get 255, the largest value a byte can hold, to push the price past the upper
  // limit.
  for (int i = 0; i < 7; ++i) {
    img.Set(L::kUnitArmour, 5, 255, 14, i);
    img.Set(L::kUnitEra, 5, 255, 7, i);
  }
  img.Set(L::kUnitCost, 6, 77, 2, 0);  // an empty slot with a stale cost
  CostCalculator calc = Make(img);
  calc.RunCostCalculation();
  // The HQ's Cost column holds 50 on the class scale of 40, whatever its base and ammunition.
  EXPECT_EQ(calc.costs.Cell(1, pricing::kCostCost), "2000");
  EXPECT_EQ(calc.costs.Cell(1, pricing::kCostExtras), "0");
  EXPECT_EQ(calc.costs.Cell(1, pricing::kCostTotal), "2000");
  // The points are the total divided by the class scale: 2000 / 40 = 50.
  EXPECT_EQ(calc.costs.Cell(1, pricing::kCostScaled), "50");
  // Classes 54 and 42 stay at 0 and are exempt from the minimum of 2 that the rifle unit below
  // must reach.
  EXPECT_EQ(calc.costs.Cell(2, pricing::kCostScaled), "0");
  EXPECT_EQ(calc.costs.Cell(3, pricing::kCostScaled), "0");
  // The fallback of 0 makes a blank cell fail the check for the minimum.
  EXPECT_GE(pricing::TextToInt(calc.costs.Cell(4, pricing::kCostScaled), 0), 2);
  EXPECT_EQ(calc.costs.Cell(5, pricing::kCostScaled), "999");
  EXPECT_TRUE(Logged(calc, "Cost capped to MAX_COST of 999"));
  EXPECT_EQ(calc.costs.Cell(6, pricing::kCostName), "UNUSED");
  EXPECT_EQ(calc.costs.Cell(6, pricing::kCostBase), "0");
  EXPECT_EQ(calc.costs.Cell(6, pricing::kCostOldPoints), "0");
  // An empty slot leaves the scaled cell blank instead of showing 0, so code that reads it needs a
  // fallback; the stale 77 is not shown as old points either.
  EXPECT_EQ(calc.costs.Cell(6, pricing::kCostScaled), "");
  EXPECT_EQ(calc.costs.Cell(4, pricing::kCostClass), "Infantry");
  EXPECT_EQ(calc.multiplierText, "1");
}

// The fallback is far below the prices expected here, so a blank cell cannot pass for a real
// figure.
int Col(const CostCalculator& calc, int u, int column) {
  return pricing::TextToInt(calc.costs.Cell(u, column), -99999);
}

TEST(UnitPoints, ClassRoutinesAndExtras) {
  Image img;
  img.AddWeapon(1,
                {.name = "Cannon", .cls = 11, .warhead = 1, .hePen = 2, .heKill = 2, .range = 2});
  img.AddUnit(1, 20, "Engineers");
  img.AddUnit(2, 214, "SEAD");
  img.Set(L::kUnitSpeed, 2, 30);
  img.AddUnit(3, 53, "Helo");
  img.Set(L::kUnitSpeed, 3, 30);
  img.AddUnit(4, 61, "Transport");
  img.Set(L::kUnitSpeed, 4, 30);
  img.UnitWeapon(4, 0, 1, 20);
  // The same image is priced under both families, so rules that are shared and rules that differ
  // are checked on equal input.
  for (const Family family : {Family::kQor, Family::kWw2}) {
    CostCalculator calc = Make(img, family);
    calc.RunCostCalculation();
    const bool ww2 = family == Family::kWw2;
    // Engineer: the class extra counts in both cost and extras.
    EXPECT_EQ(Col(calc, 1, pricing::kCostCost), Col(calc, 1, pricing::kCostBase) + 40);
    EXPECT_EQ(Col(calc, 1, pricing::kCostExtras), 40);
    // The total adds cost and extras, so the engineer's 40 is counted twice, giving base + 80.
    EXPECT_EQ(Col(calc, 1, pricing::kCostTotal), Col(calc, 1, pricing::kCostBase) + 80);
    // Helicopter: tripled in the WW2 family.
    const int helo = Col(calc, 3, pricing::kCostBase);
    EXPECT_EQ(Col(calc, 3, pricing::kCostCost), ww2 ? 3 * helo : helo);
    // Transport aircraft: the weapons never count.
    EXPECT_EQ(Col(calc, 4, pricing::kCostCost),
              static_cast<int>(Col(calc, 4, pricing::kCostBase) * 0.3));
    // The blank cell shows that the ammunition step was not run at all, although the unit carries
    // 20 HE rounds for its cannon.
    EXPECT_EQ(calc.costs.Cell(4, pricing::kCostAmmo), "");
  }
  CostCalculator qor = Make(img);
  qor.RunCostCalculation();
  // The product is truncated after 0.66 and again after 1.1. Multiplying by both factors at once
  // could end one point higher.
  const int plane = static_cast<int>(Col(qor, 2, pricing::kCostBase) * 0.66);
  EXPECT_EQ(Col(qor, 2, pricing::kCostCost), static_cast<int>(plane * 1.1));
  EXPECT_TRUE(Logged(qor, "CalcStrikePlane routine called"));
  CostCalculator ww2 = Make(img, Family::kWw2);
  ww2.RunCostCalculation();
  // In the WW2 family class 214 is not sent to the strike plane routine, but the unit is still
  // processed, as the next log line shows.
  EXPECT_FALSE(Logged(ww2, "CalcStrikePlane routine called"));
  EXPECT_TRUE(Logged(ww2, "WW2 >>>>> Process unit 2 - SEAD"));
}

TEST(UnitPoints, MultiplierText) {
  Image img;
  img.AddUnit(1, 55, "HQ");
  struct Case {
    std::string text, shown;
    int points;
  };
  // Text that is no number counts as 1. The value 0.01 is raised to 0.05, held in single precision
  // and therefore shown with stray digits. The HQ's 50 points then come to slightly more than 2.5
  // and round up to 3.
  const Case cases[] = {{"2", "2", 100}, {"junk", "1", 50}, {"0.01", "0.0500000007450581", 3}};
  for (const Case& c : cases) {
    // A run writes the corrected multiplier back into the text, so each case starts with a fresh
    // calculator.
    CostCalculator calc = Make(img);
    calc.multiplierText = c.text;
    calc.RunCostCalculation();
    EXPECT_EQ(calc.multiplierText, c.shown) << c.text;
    EXPECT_EQ(Col(calc, 1, pricing::kCostScaled), c.points) << c.text;
  }
}

TEST(CostCalculatorFind, StepsThroughMatchesAndWraps) {
  Image img;
  img.AddUnit(2, 1, "xAbc");
  img.AddUnit(5, 1, "ABC tank");
  img.AddUnit(9, 1, "other");
  CostCalculator calc = Make(img);
  // The search goes through the finished cost table, so the run has to come first.
  calc.RunCostCalculation();
  // The match ignores case and may start inside the name: "abc" finds "xAbc".
  EXPECT_EQ(calc.FindRow(false, 1, "abc"), 2);
  EXPECT_EQ(calc.FindRow(false, 2, "abc"), 5);
  // The start row is passed over, and after the last row the search goes on from the top: from 5
  // it wraps to 2.
  EXPECT_EQ(calc.FindRow(false, 5, "abc"), 2);
  // Empty text counts as no match, although it is contained in every name.
  EXPECT_EQ(calc.FindRow(false, 5, ""), -1);
  EXPECT_EQ(calc.FindRow(false, 5, "zzz"), -1);
}

}  // namespace
