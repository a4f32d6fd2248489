/*
 * Picks a battle's region by running a fixed table of rules over one shared LocationCall.
 * ChooseBattleLocation clears the location globals, draws the start rolls, then walks kChain:
 * Fires decides whether a row applies, the row's function may change the call, and the row's Ends
 * value decides whether the walk stops. Since rows see the result left by earlier ones, their
 * order is part of the outcome. The remaining functions change the location globals or the call's
 * result.
 */
#include "game/forces/battle_location.hpp"

#include <cstddef>
#include <initializer_list>
#include <iterator>

#include "game/data/battle_regions.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/random.hpp"
#include "game/forces/location_rules.hpp"

namespace {

// When a rule of the chain fires with respect to the region chosen so far.
enum class Needs {
  kAnything,       // fires whatever earlier rules chose
  kNoRegion,       // fires only while no rule chose a region
  kNoRegionSide1,  // as kNoRegion when its nation is side 1, else kAnything (Belgium)
};

// Whether a rule that fired ends the call.
enum class Ends {
  kNever,
  kAlways,
  kWhenRuleSays,  // the rule's own test decides (its function returns true)
};

using EntryTest = bool (*)(const LocationCall&);
using Rule = bool (*)(LocationCall&);

// One rule with its entry conditions. All of them must hold before the rule function is called, so
// a rule may count on one of its nations being present.
struct ChainRow {
  // Rows 25 and 31 are looked up by this number in the jump to the Korean rule, so renumbering the
  // table means changing SkipsToKorea and the loop in ChooseBattleLocation as well.
  int number;
  // An initializer_list does not own its elements. The lists stay valid because the rows are
  // initialised in place inside the static kChain; a list copied out of a temporary row would
  // dangle.
  std::initializer_list<int> nations;  // the rule fires when either side is one of these
  EntryTest further;                   // a further entry test, or null
  Needs needs;
  Ends ends;
  Rule rule;
};

constexpr int kBelgium = 27;
constexpr int kCuba = 49;
constexpr int kSouthAfrica = 52;

// Row 1 ends the chain, so these two opponents must be turned away here for their own rows to be
// reached: 93 against 22 goes on to row 19, and 93 against 17 to row 50.
bool GeorgiaOutsideTheInsurgencies(const LocationCall& call) {
  const int other = call.Other(93);
  return other != 22 && other != 17;
}

// Nations 19 and 20 pass without a date test, while 14 alone needs the date range. When 14 fails
// it, row 31 is passed over and row 34, which also lists 14, still handles the nation.
bool KoreanWarChina(const LocationCall& call) {
  return call.Has(19) || call.Has(20) || (call.Has(14) && IsDateInRange(1, 50, 12, 53));
}

// The chain of theatre rules, in the order they run.
const ChainRow kChain[] = {
    {1, {93}, GeorgiaOutsideTheInsurgencies, Needs::kAnything, Ends::kAlways, LocationRuleGeorgia},
    {2, {44}, nullptr, Needs::kAnything, Ends::kNever, LocationRuleGermany},
    {3, {kBelgium}, nullptr, Needs::kNoRegionSide1, Ends::kNever, LocationRuleBelgium},
    {4, {12}, nullptr, Needs::kNoRegion, Ends::kNever, LocationRuleUsArmy},
    {5, {7}, nullptr, Needs::kNoRegion, Ends::kNever, LocationRuleGreatBritain},
    {6, {6}, nullptr, Needs::kNoRegion, Ends::kNever, LocationRuleFrance},
    {7, {30}, nullptr, Needs::kNoRegion, Ends::kNever, LocationRuleCanada},
    {8, {28}, nullptr, Needs::kNoRegion, Ends::kNever, LocationRuleNetherlands},
    {9, {3}, nullptr, Needs::kNoRegion, Ends::kNever, LocationRuleSyria},
    {10, {9}, nullptr, Needs::kNoRegion, Ends::kNever, LocationRuleJordan},
    {11, {1}, nullptr, Needs::kNoRegion, Ends::kNever, LocationRuleEgypt},
    {12, {8}, nullptr, Needs::kNoRegion, Ends::kNever, LocationRulePlo},
    {13, {68}, nullptr, Needs::kNoRegion, Ends::kNever, LocationRuleLebanon},
    {14, {11}, nullptr, Needs::kNoRegion, Ends::kNever, LocationRuleRussia},
    {15, {73}, nullptr, Needs::kNoRegion, Ends::kNever, LocationRulePortugal},
    {16, {33}, nullptr, Needs::kAnything, Ends::kNever, LocationRuleSpain},
    {17, {35}, nullptr, Needs::kAnything, Ends::kNever, LocationRuleDenmark},
    {18, {4}, nullptr, Needs::kAnything, Ends::kAlways, LocationRuleIsrael},
    {19, {22, 26}, nullptr, Needs::kAnything, Ends::kAlways, LocationRuleAfghanistan},
    {20, {41, 57, 60, 55}, nullptr, Needs::kAnything, Ends::kAlways, LocationRuleBalkans},
    {21, {29}, nullptr, Needs::kAnything, Ends::kNever, LocationRuleNorway},
    {22, {10}, nullptr, Needs::kAnything, Ends::kNever, LocationRuleIran},
    {23, {88}, nullptr, Needs::kAnything, Ends::kAlways, LocationRuleSomalia},
    {24, {70}, nullptr, Needs::kAnything, Ends::kAlways, LocationRuleChechnya},
    {25,
     {42, 45, 48, 82, 83, 84, 85, 91, 92, kCuba, 59},
     nullptr,
     Needs::kAnything,
     Ends::kNever,
     LocationRuleLatinAmerica},
    {26, {43}, nullptr, Needs::kAnything, Ends::kNever, LocationRuleRed},
    {27, {66}, nullptr, Needs::kAnything, Ends::kNever, LocationRuleSweden},
    {28, {23, 24, 58, 72}, nullptr, Needs::kAnything, Ends::kAlways, LocationRuleIndochina},
    {29, {54}, nullptr, Needs::kAnything, Ends::kNever, LocationRuleThailandFirst},
    {30,
     {kSouthAfrica, 56, 61, 75, 81, 89, 86, 90},
     nullptr,
     Needs::kAnything,
     Ends::kNever,
     LocationRuleSouthernAfrica},
    {31, {19, 20, 14}, KoreanWarChina, Needs::kAnything, Ends::kWhenRuleSays, LocationRuleKorea},
    {32, {46}, nullptr, Needs::kAnything, Ends::kNever, LocationRuleAustria},
    {33, {53}, nullptr, Needs::kAnything, Ends::kNever, LocationRuleSwitzerland},
    {34, {14}, nullptr, Needs::kAnything, Ends::kNever, LocationRuleChina},
    {35, {21}, nullptr, Needs::kAnything, Ends::kNever, LocationRuleTaiwan},
    {36, {15}, nullptr, Needs::kAnything, Ends::kNever, LocationRuleAustralia},
    {37, {40}, nullptr, Needs::kAnything, Ends::kNever, LocationRuleLibya},
    {38, {62}, nullptr, Needs::kAnything, Ends::kNever, LocationRuleChad},
    {39, {50}, nullptr, Needs::kAnything, Ends::kNever, LocationRuleAlgeria},
    {40, {67}, nullptr, Needs::kAnything, Ends::kNever, LocationRuleSudan},
    {41, {69}, nullptr, Needs::kAnything, Ends::kNever, LocationRuleKenya},
    {42, {25}, nullptr, Needs::kAnything, Ends::kWhenRuleSays, LocationRulePakistan},
    {43, {71}, nullptr, Needs::kAnything, Ends::kNever, LocationRuleIndonesia},
    {44, {74}, nullptr, Needs::kAnything, Ends::kNever, LocationRuleMalaysia},
    {45, {65}, nullptr, Needs::kAnything, Ends::kNever, LocationRuleFinland},
    {46, {47}, nullptr, Needs::kAnything, Ends::kNever, LocationRuleCyprus},
    {47, {13}, nullptr, Needs::kAnything, Ends::kNever, LocationRuleUsmcAgainstRussia},
    {48, {32}, nullptr, Needs::kAnything, Ends::kWhenRuleSays, LocationRuleTurkey},
    {49, {5}, nullptr, Needs::kAnything, Ends::kNever, LocationRuleJapan},
    {50, {17}, nullptr, Needs::kAnything, Ends::kNever, LocationRuleIraq},
    {51, {64, 16, 1, 3, 40}, nullptr, Needs::kNoRegion, Ends::kNever, LocationRuleArabStates},
    {52, {77, 76}, nullptr, Needs::kAnything, Ends::kNever, LocationRuleYemen},
    {53, {79}, nullptr, Needs::kNoRegion, Ends::kNever, LocationRuleUkraine},
    {54, {18}, nullptr, Needs::kNoRegion, Ends::kNever, LocationRuleIndia},
    {55,
     {51, 2, 37, 38, 39, 87, 36},
     nullptr,
     Needs::kNoRegion,
     Ends::kNever,
     LocationRuleEasternEurope},
    // The Italian rule looks at the region itself: its place only while none was chosen, its
    // feature roll always.
    {56, {34}, nullptr, Needs::kAnything, Ends::kNever, LocationRuleItaly},
    {57, {78}, nullptr, Needs::kAnything, Ends::kNever, LocationRuleEritrea},
    {58, {63}, nullptr, Needs::kAnything, Ends::kNever, LocationRuleEthiopia},
    {59, {54}, nullptr, Needs::kAnything, Ends::kNever, LocationRuleThailandSecond},
    {60, {80}, nullptr, Needs::kNoRegion, Ends::kNever, LocationRuleUnitedNations},
    {61, {37}, nullptr, Needs::kAnything, Ends::kNever, LocationRuleCzechoslovakia1968},
};

// Tests a row from the cheapest condition to the state of the call: a listed nation, the further
// test, then the region chosen so far. Among kNoRegion rows the earlier one has precedence: with
// nations 12 and 7, row 4 runs first and row 5 fires only if the result is still negative.
bool Fires(const ChainRow& row, const LocationCall& call) {
  bool named = false;
  for (int nation : row.nations) named = named || call.Has(nation);
  if (!named) return false;
  if (row.further != nullptr && !row.further(call)) return false;
  switch (row.needs) {
    case Needs::kNoRegion:
      return call.result < 0;
    case Needs::kNoRegionSide1:
      // With 27 as side 0 and 44 as side 1 the row fires even if row 2 chose a region. With the
      // sides swapped it fires only if row 2 left the result negative.
      return call.nation[1] != kBelgium || call.result < 0;
    case Needs::kAnything:
      break;
  }
  return true;
}

// Cuba fighting South Africa keeps its own place of southern Africa: the chain goes on at the
// Korean rule, past the rules of the Red Army, Sweden, Indochina, Thailand and southern Africa.
bool SkipsToKorea(const ChainRow& row, const LocationCall& call) {
  return row.number == 25 && call.Has(kCuba) && call.Other(kCuba) == kSouthAfrica;
}

}  // namespace

// The result starts from the reset value and can be replaced by each rule that fires, so a later
// kAnything row may override an earlier choice.
int ChooseBattleLocation(int year, int month, int nation0, int nation1) {
  LocationCall call;
  call.year = year;
  call.month = month;
  call.nation[0] = nation0;
  call.nation[1] = nation1;
  // This has to come before the first row: kNoRegion rows read the result, and globals left from
  // the previous battle would otherwise mix with this one's.
  call.result = ClearLocationForCall();
  // The two start rolls are drawn once a call, also when the first rule ends it.
  call.startRoll[0] = RandomFromOne(100);
  call.startRoll[1] = RandomFromOne(100);
  const std::size_t rows = std::size(kChain);
  for (std::size_t i = 0; i < rows; ++i) {
    const ChainRow& row = kChain[i];
    if (!Fires(row, call)) continue;
    const bool said_end = row.rule(call);
    // The rule's return value counts only for kWhenRuleSays rows; for kNever and kAlways rows it
    // is ignored.
    if (row.ends == Ends::kAlways || (row.ends == Ends::kWhenRuleSays && said_end)) break;
    // The loop stops on the row before number 31 and the for statement's own increment then lands
    // on it. From row 25 at index 24, i advances to 29 and the next pass runs index 30, which is
    // row 31.
    if (SkipsToKorea(row, call)) {
      while (i + 1 < rows && kChain[i + 1].number != 31) ++i;
    }
  }
  return call.result;
}

// The full reset for a new call. A modifier global added for the rules needs clearing here too, or
// its value carries over into the next battle.
int ClearLocationForCall() {
  const int result = ResetLocationModifiers();
  gFeatureChance = 0;
  gSettlementSize = 0;
  gGrassInJungle = 0;
  gClimateCode = 0;
  gPlainFields = 0;
  gArid = 0;
  gFrozenRivers = 0;
  gSavannah = 0;
  gDesertBuildings = 0;
  return result;
}

// Months 12, 1 and 2 set climate code 2 outright, while 11 and 3 draw a random number for it. A
// failed roll leaves the code as it was, so a code set earlier by a rule survives. In months 1 and
// 2 the code is 2 by the time of the last test, so the frozen argument alone decides there; month
// 12 does not set gFrozenRivers.
void ApplyWinterRule(int month, bool frozen) {
  if (month == 12 || month == 1 || month == 2) {
    gClimateCode = 2;
  } else if (month == 11 || month == 3) {
    if (RandomBelow(99) > 60) gClimateCode = 2;
  }
  if (frozen && gClimateCode == 2 && (month == 1 || month == 2)) gFrozenRivers = 1;
}

// Drops the region chosen so far in the middle of a call. Unlike ClearLocationForCall, it does not
// itself zero the climate and terrain globals listed there.
void ResetLocation(LocationCall& call) {
  call.result = ResetLocationModifiers();
}

// Copies at most one character less than the buffer holds, which keeps room for the terminator; a
// longer name is cut. A null name gives an empty string.
void SetLocationName(const char* name) {
  std::size_t i = 0;
  for (; name != nullptr && name[i] != '\0' && i + 1 < sizeof gLocationName; ++i)
    gLocationName[i] = name[i];
  gLocationName[i] = '\0';
}
