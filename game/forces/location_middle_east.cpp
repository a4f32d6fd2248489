// The theatre rules of the Middle East and North Africa: the Arab-Israeli wars, Lebanon, Iran and
// Iraq (the Iran-Iraq war month by month, Kuwait 1990-91 and Iraq from 2003), the Arab states,
// Yemen, Libya, Chad, Algeria and Sudan.
#include <cstdint>

#include "game/forces/location_rules.hpp"
#include "game/forces/location_steps.hpp"

using namespace location;

namespace {

// Picks where a battle of a Middle Eastern or North African side takes place: region, settlement
// size, place name, and ground and climate settings, from the opponent, the date and random rolls.
// Each rule writes a general place first and then lets nested rolls replace it with a rarer one,
// so the last write wins and the order of the steps decides the outcome. Results go partly to
// call.result and partly to shared state through S, Name, Feature and the g variables. The
// Iran-Iraq war runs from a table of dated windows, which the Iraq rule reaches through
// ChooseIranIraqWarLocation. The Israel rule returns true, the other rules false.
constexpr int kEgypt = 1;
constexpr int kSyria = 3;
constexpr int kIsrael = 4;
constexpr int kFrance = 6;
constexpr int kGreatBritain = 7;
constexpr int kPlo = 8;
constexpr int kJordan = 9;
constexpr int kIran = 10;
constexpr int kRussia = 11;
constexpr int kUsArmy = 12;
constexpr int kUsmc = 13;
constexpr int kGulfStates = 16;
constexpr int kIraq = 17;
constexpr int kTurkey = 32;
constexpr int kLibya = 40;
constexpr int kAlgeria = 50;
constexpr int kChad = 62;
constexpr int kSaudiArabia = 64;
constexpr int kSudan = 67;
constexpr int kLebanon = 68;
constexpr int kTanzania = 89;
constexpr int kUganda = 90;

// --- The Iran-Iraq war, month by month ---------------------------------------------------------

// Region codes of the war table besides real ids.
constexpr std::int16_t kNoRegion = -1;       // the step sets no region
// The special codes are negative, so they cannot collide with the region ids and sizes in the
// table. WarRegion and WarSize must know each code; one they do not test for would be stored as a
// real value.
constexpr std::int16_t kDesertRegion = -2;   // "desert"
constexpr std::int16_t kHillsOrDesert = -3;  // region 72 (RandomFromOne(99) above 50: desert)
constexpr std::int16_t kNoSize = -1;         // the step sets no settlement size
constexpr std::int16_t kSizeFromOne2 = -2;   // S RandomFromOne(2)
constexpr std::int16_t kSizeFromOne3 = -3;   // S RandomFromOne(3)

// The first steps of a window: the region (then, when region71Above is not 0, r99 above it gives
// region 71), a settlement size and a name.
struct WarFirstSteps {
  // With the default the region stays as it was, which is 0 at the start of a war lookup. The May
  // 1988 window relies on this: its first steps are empty and both of its branches set a region
  // themselves.
  std::int16_t region = kNoRegion;
  // 0 switches the roll off, so it cannot serve as a threshold.
  std::int16_t region71Above = 0;
  std::int16_t size = kNoSize;
  const char* name = nullptr;
};

// Selects which fields of WarBranch are read and in which order WarBranchSteps applies them. The
// steps overwrite one another, so the orders given below are part of the result.
enum class WarStep : std::uint8_t {
  kNothing,
  // region, S, name as given (region kNoRegion keeps it, kDesertRegion draws a desert; name null
  // keeps it).
  kSet,
  // (regionAbove: r99 above it gives region 250; 0: region 250); S; (desertRoll: r99 > 60: desert,
  // SR3); (region72Above: r99 above it gives region 72); name; (fao: r99 > 66: region 250, SR2,
  // "Fao Peninsula, Iraq").
  kOperation,
  // (regionAbove: r99 above it gives region 250); S 4 (r99 above sizeAbove: S 5); (region72Above:
  // r99 above it gives region 72); name, or with name2: r99 > 50 gives name, else name2; (bostan:
  // r99 > 75: region 192, S 7, "Bostan, Iran").
  kNear,
  // region 72, name, S 4 (r99 above sizeAbove: region 192, S 5, "Bostan, Iran").
  kBostan,
};

// One outcome of a window. A field that the chosen step does not read is ignored: kNear, for
// example, takes no notice of region and size. The table and the helpers below use designated
// initializers, which must follow the declaration order, so moving a field here breaks them.
struct WarBranch {
  WarStep step = WarStep::kNothing;
  std::int16_t region = kNoRegion;
  std::int16_t size = kNoSize;
  // 0 has opposite meanings: for kOperation it sets region 250 without a roll, for kNear it leaves
  // the region alone without a roll.
  std::int16_t regionAbove = 0;
  // Read by kNear and kBostan, which roll against it without a test for 0. Leaving it at 0
  // therefore does not switch the roll off but makes the larger size nearly certain.
  std::int16_t sizeAbove = 0;
  std::int16_t region72Above = 0;
  bool desertRoll = false;
  bool fao = false;
  bool bostan = false;
  const char* name = nullptr;
  // Null means that name is used without a roll; otherwise one roll chooses between the two.
  const char* name2 = nullptr;
};

constexpr WarBranch Set(std::int16_t region, std::int16_t size, const char* name) {
  return {.step = WarStep::kSet, .region = region, .size = size, .name = name};
}
// Leaves regionAbove at 0, so the branch begins in region 250 whatever the first steps chose; the
// desert roll can still replace it.
constexpr WarBranch Operation(std::int16_t size, const char* name) {
  return {.step = WarStep::kOperation, .size = size, .desertRoll = true, .name = name};
}
// Unlike Operation, this keeps the region of the first steps unless a roll above 66 moves it to
// 250.
constexpr WarBranch OperationMaybe250(const char* name, bool fao = false) {
  return {.step = WarStep::kOperation,
          .size = kSizeFromOne2,
          .regionAbove = 66,
          .desertRoll = true,
          .fao = fao,
          .name = name};
}
// Sets no region of its own, so the place stays in the one the first steps chose.
constexpr WarBranch Near(std::int16_t size_above, const char* name) {
  return {.step = WarStep::kNear, .sizeAbove = size_above, .name = name};
}
// Differs from Near by a roll above 50 that moves the place to region 250. The size threshold is
// fixed at 66.
constexpr WarBranch NearMaybe250(const char* name) {
  return {.step = WarStep::kNear, .regionAbove = 50, .sizeAbove = 66, .name = name};
}
constexpr WarBranch NearOr(const char* name, const char* name2) {
  return {.step = WarStep::kNear, .sizeAbove = 75, .name = name, .name2 = name2};
}
constexpr WarBranch Bostan(std::int16_t size_above, const char* name) {
  return {.step = WarStep::kBostan, .sizeAbove = size_above, .name = name};
}

// A span of months with its steps. Both end months belong to it, and years count from 1900, so {9,
// 80, 9, 80} covers just September 1980.
struct WarWindow {
  std::int16_t firstMonth, firstYear, lastMonth, lastYear;
  WarFirstSteps first;
  // Compared with one roll w from 1 to 100. With threshold 80, w = 79 takes operation and w = 80
  // takes other, so operation has 79 of the 100 values.
  std::int16_t threshold;  // the operation branch applies when w is below it; 0: no branches
  WarBranch operation;
  WarBranch other;
};

// The common start of a window: a drawn desert region, which a roll above 60 replaces with region
// 71. Size and name are left for the branch.
constexpr WarFirstSteps kDesert60{kDesertRegion, 60};
constexpr WarFirstSteps kDesertOnly{kDesertRegion, 0};

// The windows do not overlap; every window whose dates hold applies.
constexpr WarWindow kIranIraqWar[] = {
    {9,
     80,
     9,
     80,
     {192, 60},
     80,
     Set(250, 1, "Khuzestan province, Iran"),
     NearOr("Near Ahvaz, Iran", "Near Susangerd, Iran")},
    {10, 80, 10, 80, {192, 40, 12, "Khorramshahr, Iran"}, 0, {}, {}},
    {11,
     80,
     12,
     80,
     {192, 60},
     50,
     Set(250, 1, "Near Abadan, Iran"),
     NearOr("Near Ahvaz, Iran", "Near Dezful, Iran")},
    {1, 81, 3, 81, kDesert60, 50, Near(75, "Near Susangerd, Iran"), Set(71, 9, "Susangerd, Iran")},
    {5, 81, 6, 81, kDesert60, 50, Near(75, "Near Dehloran, Iran"),
     Set(71, 9, "Quasr-e-Shirin, Iran")},
    {9, 81, 9, 81, kDesert60, 50, Near(75, "Near Abadan, Iran"), Set(250, 1, nullptr)},
    {11, 81, 12, 81, kDesert60, 50, Bostan(66, "Near Quasr-e Shirin, Iran"),
     Set(kNoRegion, 1, "Op. Jerusalem Way")},
    {3, 82, 3, 82, kDesertOnly, 50, Bostan(75, "Near Dezful, Iran"),
     Set(kNoRegion, kSizeFromOne2, "Op. Undeniable Victory")},
    {5, 82, 5, 82, kDesert60, 60, Set(250, kSizeFromOne3, "Operation Jerusalem"),
     Near(75, "Near Khorramshahr, Iran")},
    {7, 82, 8, 82, kDesert60, 60, Operation(1, "Operation Ramadan"), Near(66, "Near Basra, Iraq")},
    {10, 82, 10, 82, kDesert60, 60, Operation(kSizeFromOne2, "Op Muslim Ibn Aqil"),
     Near(66, "Near Mandali, Iraq")},
    {11, 82, 11, 82, kDesert60, 60, Operation(kSizeFromOne2, "Operation Muharram"),
     Near(66, "Near Amara, Iraq")},
    {2, 83, 2, 83, kDesert60, 60, Operation(kSizeFromOne2, "Operation Before Dawn"),
     Near(66, "Near Musian, Iran")},
    {3, 83, 3, 83, kDesert60, 60, Operation(kSizeFromOne2, "Operation Dawn"),
     Near(66, "Near Amara, Iraq")},
    {7,
     83,
     7,
     83,
     kDesertOnly,
     60,
     {.step = WarStep::kOperation,
      .size = kSizeFromOne2,
      .region72Above = 50,
      .desertRoll = true,
      .name = "Operation Dawn II"},
     Set(72, 4, "Near Hajj Omran, Kurdistan")},
    {8, 83, 8, 83, kDesert60, 60, Operation(kSizeFromOne2, "Operation Dawn III"),
     Near(66, "Near Mehran, Iran")},
    {10,
     83,
     11,
     83,
     kDesert60,
     60,
     {.step = WarStep::kOperation,
      .size = kSizeFromOne2,
      .region72Above = 66,
      .desertRoll = true,
      .name = "Operation Dawn IV"},
     {.step = WarStep::kNear, .sizeAbove = 66, .region72Above = 66, .name = "Near Penjwin, Iraq"}},
    {2,
     84,
     2,
     84,
     kDesert60,
     60,
     Operation(kSizeFromOne2, "Operation Dawn V/VI"),
     {.step = WarStep::kNear, .sizeAbove = 66, .bostan = true, .name = "Near Mehran, Iran"}},
    {3, 84, 3, 84, kDesert60, 60, OperationMaybe250("Operation Khaibar"),
     NearMaybe250("Near Basra, Iraq")},
    {10, 84, 10, 84, kDesert60, 60, OperationMaybe250("Operation Dawn VII"),
     Near(66, "Near Mehran, Iran")},
    {1, 85, 2, 85, kDesertOnly, 60, Set(72, 3, "Near Quasr-e Shirin, Iran"),
     Near(66, "Near Quasr-e Shirin, Iran")},
    {3, 85, 3, 85, kDesert60, 60, OperationMaybe250("Operation Badr"),
     NearMaybe250("Near Basra, Iraq")},
    {6, 85, 6, 85, {71, 0, 1, "Majnun Island, Iraq"}, 0, {}, {}},
    {7, 85, 7, 85, {72, 0, 1, "Kurdistan"}, 25, Set(kNoRegion, 5, "Kurdistan (Town)"), {}},
    {1, 86, 1, 86, {71, 0, 1, "Majnun Island, Iraq"}, 0, {}, {}},
    {2, 86, 2, 86, kDesert60, 60, OperationMaybe250("Operation Dawn VIII", true),
     NearMaybe250("Near Abadan, Iran")},
    {3, 86, 3, 86, {72, 0, 1, "Operation Dawn IX"}, 25, Set(kNoRegion, 5, "Kurdistan (Town)"), {}},
    {5,
     86,
     5,
     86,
     {kHillsOrDesert, 0, 3, "Near Mehran, Iran"},
     66,
     Set(kDesertRegion, 10, "Mehran, Iran"),
     {}},
    {6,
     86,
     7,
     86,
     {kHillsOrDesert, 0, 3, "Op Karbala II (Mehran)"},
     66,
     Set(kDesertRegion, 11, "Mehran, Iran"),
     {}},
    {8,
     86,
     8,
     86,
     {72, 0, 1, "Op Karbala II (Kurdistan)"},
     25,
     Set(kNoRegion, 5, "Kurdistan (Town)"),
     {}},
    {9, 86, 9, 86, kDesert60, 60, OperationMaybe250("Operation Karbala III", true),
     Set(250, 1, "Majnun Island, Iraq")},
    {12, 86, 2, 87, kDesertOnly, 60, OperationMaybe250("Operation Karbala IV/V"),
     NearMaybe250("Near Basra, Iraq")},
    {3,
     87,
     3,
     87,
     {72, 0, 1, "Op Karbala VII (Kurdistan)"},
     15,
     Set(kNoRegion, 4, "Near Hajj Omran, Kurdistan"),
     {}},
    {4, 87, 4, 87, kDesertOnly, 60, OperationMaybe250("Operation Karbala VIII"),
     NearMaybe250("Near Basra, Iraq")},
    {4, 88, 4, 88, {250, 66, 2, "Fao Peninsula, Iraq"}, 0, {}, {}},
    {5, 88, 5, 88, {}, 66, Set(71, 10, "Shalamcheh, Iraq"), Set(250, 4, "Near Shalamcheh, Iraq")},
    {6, 88, 6, 88, {250, 0, 1, "Majnun Island, Iraq"}, 0, {}, {}},
    {7, 88, 7, 88, {kDesertRegion, 0, 2, "Iran"}, 0, {}, {}},
};

// Translates the size codes into a roll and passes other values straight to S. 0 is an ordinary
// size here, not a sign for "keep"; that is kNoSize.
void WarSize(std::int16_t size) {
  if (size == kSizeFromOne2)
    S(RandomFromOne(2));
  else if (size == kSizeFromOne3)
    S(RandomFromOne(3));
  else if (size != kNoSize)
    S(size);
}

int WarDesert() {
  return PickRandomDesertRegion(0);
}

// Leaves result untouched for kNoRegion, so a branch can build on the region of the first steps.
void WarRegion(int& result, std::int16_t region) {
  if (region == kDesertRegion)
    result = WarDesert();
  else if (region == kHillsOrDesert)
    result = RandomFromOne(99) > 50 ? WarDesert() : 72;
  else if (region != kNoRegion)
    result = region;
}

// The roll for region 71 comes after the region, since it replaces it. June 1985 has region71Above
// 0 and so stays in region 71 with size 1 without any roll for the region.
void WarFirst(int& result, const WarFirstSteps& first) {
  WarRegion(result, first.region);
  WarSize(first.size);
  if (first.region71Above != 0 && R99Above(first.region71Above)) result = 71;
  if (first.name != nullptr) Name(first.name);
}

// Applies one branch on top of what WarFirst left behind. Each roll can overwrite the values of
// the ones before it, and moving a roll also changes which random number it receives.
void WarBranchSteps(int& result, const WarBranch& b) {
  switch (b.step) {
    case WarStep::kNothing:
      break;
    case WarStep::kSet:
      WarRegion(result, b.region);
      WarSize(b.size);
      // This step alone accepts a null name. The other steps pass b.name on unchecked, so their
      // table entries must carry one.
      if (b.name != nullptr) Name(b.name);
      break;
    case WarStep::kOperation:
      // A regionAbove of 0 ends the test before R99Above is called, so no random number is used
      // up.
      if (b.regionAbove == 0 || R99Above(b.regionAbove)) result = 250;
      WarSize(b.size);
      // Replaces both the region and the size just set. Operation(1, "Operation Ramadan") starts
      // as region 250 with size 1, and a roll above 60 turns it into a desert with size 1 to 3.
      if (b.desertRoll && R99Above(60)) {
        result = WarDesert();
        S(RandomFromOne(3));
      }
      if (b.region72Above != 0 && R99Above(b.region72Above)) result = 72;
      Name(b.name);
      // Must stay last: it replaces region, size and name together, whatever the rolls above
      // chose.
      if (b.fao && R99Above(66)) {
        result = 250;
        S(RandomFromOne(2));
        Name("Fao Peninsula, Iraq");
      }
      break;
    case WarStep::kNear:
      if (b.regionAbove != 0 && R99Above(b.regionAbove)) result = 250;
      S(4);
      // The size is first 4 and then raised. With sizeAbove 75 a roll of 76 gives 5 and a roll of
      // 75 leaves 4.
      if (R99Above(b.sizeAbove)) S(5);
      if (b.region72Above != 0 && R99Above(b.region72Above)) result = 72;
      if (b.name2 == nullptr)
        Name(b.name);
      else
        Name(R99Above(50) ? b.name : b.name2);
      // Comes after the name so that a hit replaces the whole place, including the size of 4 or 5.
      if (b.bostan && R99Above(75)) {
        result = 192;
        S(7);
        Name("Bostan, Iran");
      }
      break;
    case WarStep::kBostan:
      result = 72;
      Name(b.name);
      S(4);
      // One roll changes region, size and name together, so the town never appears with the region
      // or size of the surroundings.
      if (R99Above(b.sizeAbove)) {
        result = 192;
        S(5);
        Name("Bostan, Iran");
      }
      break;
  }
}

// "r99 > 80: region 71" style choice of a place name between an Iranian and an Iraqi one.
void IranOrIraq(bool iraq, const char* iran_name, const char* iraq_name) {
  Name(iraq ? iraq_name : iran_name);
}

// The Iraqi place: "Iraq", then a town (region 192) and perhaps its city.
void IraqTownAndCity(LocationCall& call) {
  // When this first roll fails nothing is written, so the caller's region, size and name stay. The
  // city is rolled for inside the town step and keeps region 192 unless a further roll gives 71.
  if (R99Above(80)) {
    call.result = 192;
    S(5);
    Name("Iraq - Town");
    if (R99Above(75)) {
      if (R99Above(50)) call.result = 71;
      S(Plus(7, 3));
      Name("Iraq - Urban");
    }
  }
}

// The start of the Sahara rules: region 3 and the feature roll (in either order: the region draws
// nothing), one roll drawn without effect, the jungle grass and the nation's name.
void SaharaStart(LocationCall& call, const char* name) {
  // Region 3 is the fallback for the callers' later region rolls, so this must run before them.
  // The plain country name is likewise replaced by whatever more exact place they choose.
  call.result = 3;
  MaybeFeature60();
  RandomBelow(99);
  gGrassInJungle = 1;
  Name(name);
}

// "S 4, '<n> - Villages', then r99 > 60: S 5, '<n> - Town', then r99 > 60: S 6+r2, '<n> - Urban'"
// after the first step's own test.
void SaharaSettlement(const char* villages, const char* town, const char* urban) {
  // The caller rolls for whether there is a settlement at all. Each deeper step replaces size and
  // name and leaves the region alone.
  S(4);
  Name(villages);
  if (R99Above(60)) {
    S(5);
    Name(town);
    if (R99Above(60)) {
      S(Plus(6, 2));
      Name(urban);
    }
  }
}

}  // namespace

// Returns the region of a war battle, or 0 when the date lies outside September 1980 to July 1988.
// In that case no location setting has been touched, and the caller must choose a place itself.
// Inside the war the return value carries just the region; size, name and the other settings are
// already written to the shared state.
int ChooseIranIraqWarLocation() {
  int result = 0;
  // Drawn once, before the date test, and compared with the threshold of the matching window. The
  // call uses up this random number even outside the war.
  const int w = RandomFromOne(100);
  if (!Within(9, 80, 7, 88)) return 0;
  MaybeFeature60();
  gArid = 1;
  // The default name, still in force where a window gives none: in September 1981 the second
  // branch is Set(250, 1, nullptr), so the place is called "Iran".
  Name("Iran");
  for (const WarWindow& window : kIranIraqWar) {
    if (!Within(window.firstMonth, window.firstYear, window.lastMonth, window.lastYear)) continue;
    WarFirst(result, window.first);
    if (window.threshold != 0)
      WarBranchSteps(result, w < window.threshold ? window.operation : window.other);
  }
  // Reached in war months that no window covers, such as April 1981. Each window sets a region by
  // its first steps or its branch, so a new window must do so too, or this block overwrites its
  // size and name.
  if (result == 0) {
    result = 250;
    if (R99Above(80)) result = 71;
    S(1);
    if (R99Above(80)) S(4);
    Name(Within(6, 82, 6, 83) ? "Khuzestan Province, Iran" : "Basra Province, Iraq");
  }
  return result;
}

// Against Israel or Jordan it returns before choosing a region or name. The places for a battle
// between Israel and Syria, the Golan, are in LocationRuleIsrael.
bool LocationRuleSyria(LocationCall& call) {
  S(0);
  gDesertBuildings = 1;
  const int other = call.Other(kSyria);
  if (other == kIsrael || other == kJordan) return false;
  Desert(call);
  Name("Middle East");
  return false;
}

// Against Israel the rule stops early, since IsraelAgainstJordan holds the places for that pair.
bool LocationRuleJordan(LocationCall& call) {
  S(0);
  gDesertBuildings = 1;
  if (call.Other(kJordan) == kIsrael) return false;
  if (R99Below(40))
    Desert(call, true);
  else
    Desert(call);
  Name("Jordan");
  if (R99Above(70)) {
    S(4);
    Name("Jordan (Villages)");
  }
  // An independent roll, not an alternative to the next one: region 70 set here is replaced by 38
  // if the farmland roll also succeeds.
  if (R99Above(70)) call.result = 70;
  if (R99Above(70)) {
    gSavannah = 1;
    call.result = 38;
    Name("Jordan (Farmland)");
    if (R99Above(70)) {
      S(4);
      Name("Jordan (Villages)");
      if (R99Above(70)) {
        S(5);
        Name("Jordan (Town)");
      }
    }
  }
  return false;
}

// Against Israel it leaves region and name alone; LocationRuleIsrael has the Sinai for that pair.
bool LocationRuleEgypt(LocationCall& call) {
  gDesertBuildings = 1;
  S(0);
  const int other = call.Other(kEgypt);
  if (other == kIsrael) return false;
  Desert(call, true);
  Name("Middle East");
  gPlainFields = 1;
  gArid = 1;
  S(2);
  if (R99Above(80)) {
    S(4);
    if (R99Above(80)) S(5);
  }
  // The Suez crisis.
  if ((other == kFrance || other == kGreatBritain) && InMonth(10, 56)) {
    // Starts the size afresh, so the general rolls above have no say in the canal zone. The region
    // drawn by Desert stays, also for Port Said.
    S(4);
    if (R99Above(60)) S(5);
    Feature(20);
    Name("Suez Canal Zone");
    if (R99Above(60)) {
      Feature(40);
      S(Plus(6, 3));
      Name("Port Said");
    }
  }
  return false;
}

// The thresholds of 20, 20 and 40 are low, so built-up places are common: a city comes up in
// roughly 0.8 x 0.8 x 0.6, or 38 percent, of the calls that get past the Israel test.
bool LocationRulePlo(LocationCall& call) {
  S(0);
  gDesertBuildings = 1;
  if (call.Other(kPlo) == kIsrael) return false;
  Desert(call);
  S(3);
  Name("Middle East");
  if (R99Above(20)) {
    S(4);
    Name("Middle East (Villages)");
    if (R99Above(20)) {
      S(5);
      Name("Middle East (Town)");
      if (R99Above(40)) {
        S(Plus(6, 2));
        Name("Middle East (City)");
        if (R99Above(50)) Name("Gaza Strip");
      }
    }
  }
  return false;
}

bool LocationRuleLebanon(LocationCall& call) {
  S(0);
  gDesertBuildings = 1;
  if (call.Other(kLebanon) == kIsrael) return false;
  Desert(call);
  Name("Lebanon");
  if (R99Above(40)) {
    S(4);
    Name("Lebanon (Villages)");
    if (R99Above(40)) {
      S(5);
      Name("Lebanon (Town)");
      if (R99Above(50)) {
        // Villages and towns keep the desert region; the step to Beirut is the one that changes
        // region and climate code as well.
        call.result = 38;
        gArid = 1;
        gClimateCode = 96;
        S(Plus(6, 2));
        Name("Beirut City");
      }
    }
  }
  return false;
}

namespace {

// Farmland of the Levant: region 38 with savannah ground and the summer theme.
void Farmland(LocationCall& call, int size, const char* name) {
  // Clears gArid as well as setting gSavannah, so a caller needs no clean-up of its own after a
  // desert start. Size and name replace what was chosen before.
  call.result = 38;
  S(size);
  gSavannah = 1;
  gArid = 0;
  gClimateCode = 96;
  Name(name);
}

// Resembles LocationRuleJordan, but here region 70 and farmland exclude each other: the farmland
// roll is made just when the roll for region 70 has failed.
void IsraelAgainstJordan(LocationCall& call) {
  if (R99Below(60))
    Desert(call, true);
  else
    Desert(call);
  Name("Jordan");
  if (R99Above(70)) {
    S(4);
    Name("Jordan (Villages)");
  }
  if (R99Above(70)) {
    call.result = 70;
  } else if (R99Above(70)) {
    Farmland(call, 3, "Jordan (Farmland)");
    if (R99Above(70)) {
      S(4);
      Name("Jordan (Villages)");
      if (R99Above(70)) {
        S(5);
        Name("Jordan (Town)");
      }
    }
  }
  // Last on purpose of order: in June 1967 a roll above 66 replaces region, size and name,
  // whatever was chosen above.
  if (InMonth(6, 67) && R99Above(66)) {
    Name("Jerusalem");
    S(12);
    call.result = 70;
  }
}

void IsraelAgainstLebanon(LocationCall& call) {
  Desert(call);
  Name("Lebanon");
  if (R99Above(60)) {
    call.result = 38;
    gArid = 1;
    gClimateCode = 96;
    S(4);
    Name("Lebanon (Villages)");
    if (R99Above(60)) {
      // The two tests are separate rolls, the second made after the first fails. Given villages, a
      // town follows in about 40 percent of cases and Beirut in about 0.6 x 0.4, or 24 percent.
      S(5);
      Name("Lebanon (Town)");
    } else if (R99Above(60)) {
      S(Plus(8, 2));
      Name("Beirut");
    }
  } else if (R99Above(70)) {
    Farmland(call, 1, "Lebanon (Farmland)");
  }
}

void IsraelAgainstPalestinians(LocationCall& call) {
  Desert(call);
  Name("Gaza Strip");
  // Remembers the territory for the city names further down. Villages and towns keep the plain
  // name "Gaza Strip" or "West Bank".
  bool west_bank = false;
  if (R99Above(50)) {
    Name("West Bank");
    west_bank = true;
  }
  if (R99Above(40)) {
    S(4);
    if (R99Above(40)) {
      S(5);
      if (R99Above(40)) {
        S(Plus(6, 3));
        if (west_bank) {
          // Each successful roll overwrites the name before it, so the order sets the odds:
          // roughly Jenin 2/3, Hebron 2/9, Ramallah 2/27 and Nablus 1/27. Moving a line changes
          // these shares.
          Name("Nablus");
          if (R99Above(33)) Name("Ramallah");
          if (R99Above(33)) Name("Hebron");
          if (R99Above(33)) Name("Jenin");
        } else {
          // The same scheme with two rolls: roughly Khan Yunis 2/3, Rafah 2/9 and Gaza 1/9.
          Name("Gaza");
          if (R99Above(33)) Name("Rafah");
          if (R99Above(33)) Name("Khan Yunis");
        }
      }
    }
  } else if (RandomBelow(90) > 66) {
    Farmland(call, 3, "Israel (Farmland)");
  }
}

}  // namespace

// Holds the places for Israel's pairings with Egypt, Syria, Jordan, Lebanon and the PLO, whose own
// rules return early against Israel. Israel against itself is treated like the PLO case.
bool LocationRuleIsrael(LocationCall& call) {
  ResetLocation(call);
  gDesertBuildings = 1;
  S(0);
  const int other = call.Other(kIsrael);
  if (other == kEgypt) {
    Desert(call, true);
    Name("Sinai");
  } else if (other == kSyria || other == kIraq) {
    Desert(call);
    Name("Golan");
    if (R99Above(70)) {
      call.result = 59;
      if (R99Above(50)) call.result = 72;
      Name("Golan Heights");
    }
  } else if (other == kJordan) {
    IsraelAgainstJordan(call);
  } else if (other == kLebanon) {
    IsraelAgainstLebanon(call);
  } else if (other == kPlo || other == kIsrael) {
    IsraelAgainstPalestinians(call);
  } else if (other == kUganda) {
    // The one case outside the region, so it must also undo gDesertBuildings, which was switched
    // on at the top for all opponents.
    call.result = 77;
    gGrassInJungle = 1;
    gSavannah = 1;
    gArid = 0;
    gDesertBuildings = 0;
    gClimateCode = 96;
    S(5);
    Name("Entebbe, Uganda");
  }
  // A region still negative after the reset means that no branch above chose one, as with an
  // opponent not listed. A new branch must set call.result, or its name is replaced here.
  if (call.result < 0) {
    Desert(call);
    Name("Middle East");
  }
  return true;
}

bool LocationRuleIran(LocationCall& call) {
  gDesertBuildings = 1;
  // Must stand before ResetLocation: against Iraq this rule changes nothing but gDesertBuildings,
  // and the places for that pair come from IraqAgainstIran.
  if (call.Other(kIran) == kIraq) return false;
  ResetLocation(call);
  MaybeFeature60();
  S(0);
  Desert(call);
  Name("Iran");
  if (R99Above(70)) {
    call.result = 192;
    S(5);
    Name("Iran - Town");
    if (R99Above(66)) {
      if (R99Above(50)) call.result = 71;
      S(Plus(7, 3));
      Name("Iran - Urban");
    }
  } else if (R99Above(80)) {
    call.result = 59;
    Name("Northern Iran");
  }
  return false;
}

// Opponent places come first, then the region rolls, which can still replace region 72 or 157
// while the name stays.
bool LocationRuleLibya(LocationCall& call) {
  const int other = call.Other(kLibya);
  ResetLocation(call);
  S(0);
  gDesertBuildings = 1;
  SaharaStart(call, "Libya");
  if (other == kFrance && R99Above(20)) {
    Name("Chad");
    if (R99Above(50)) call.result = 72;
  }
  if (other == kEgypt && R99Above(60)) {
    Name("Egyptian Border");
    call.result = 157;
  }
  static constexpr RegionRoll kRegions[] = {{90, 33}, {80, 34}, {80, 72}, {80, 143, 1}};
  RollRegions(call, kRegions);
  // France is excluded, so the Libyan settlement names cannot replace the name "Chad" given above.
  if (R99Above(50) && other != kFrance) {
    S(4);
    // Settlements are not left in region 72; they move to 143.
    if (call.result == 72) call.result = 143;
    Name("Libya - Villages");
    if (R99Above(60)) {
      S(5);
      Name("Libya - Town");
      if (R99Above(60)) {
        S(Plus(7, 2));
        Name("Libya - Benghazi City");
        if (RandomBelow(9) > 4) Name("Libya - Sirte City");
      }
    }
  }
  // Comes last because the war of October 1978 to May 1979 replaces the region chosen above.
  // Desert buildings go off against Tanzania at any date.
  if (other == kTanzania) {
    gDesertBuildings = 0;
    if (Within(10, 78, 5, 79)) call.result = ChooseTanzaniaUgandaLocation();
  }
  return false;
}

bool LocationRuleChad(LocationCall& call) {
  const int other = call.Other(kChad);
  ResetLocation(call);
  S(0);
  gDesertBuildings = 1;
  SaharaStart(call, "Chad");
  if (other == kLibya && R99Above(20)) Name("Libyan Border");
  static constexpr RegionRoll kRegions[] = {{90, 142}, {80, 143}, {80, 145}, {80, 162, 1}};
  RollRegions(call, kRegions);
  // A French opponent gets no settlements here, just the region rolls.
  if (R99Above(50) && other != kFrance)
    SaharaSettlement("Chad - Villages", "Chad - Town", "Chad - Urban");
  return false;
}

bool LocationRuleAlgeria(LocationCall& call) {
  const int other = call.Other(kAlgeria);
  ResetLocation(call);
  S(0);
  gDesertBuildings = 1;
  SaharaStart(call, "Algeria");
  // A French opponent whose roll fails does not match the Chad test either and so ends in the
  // general branch at the bottom.
  if (other == kFrance && R99Above(20)) {
    Name("Aller Plateau, Algeria");
    S(1);
  } else if (other == kChad) {
    Name("Western Sahara");
    call.result = 3;
    static constexpr RegionRoll kRegions[] = {{90, 142}, {80, 143}, {80, 145},
                                              {80, 162}, {70, 33},  {80, 174}};
    RollRegions(call, kRegions);
    S(1);
    if (R99Above(80)) {
      Name("Western Sahara - Villages");
      S(4);
    }
  } else {
    static constexpr RegionRoll kRegions[] = {
        {90, 142}, {80, 143}, {80, 145}, {80, 174, 1}, {80, 162, 1}};
    RollRegions(call, kRegions);
    if (R99Above(60)) SaharaSettlement("Algeria - Villages", "Algeria - Town", "Algeria - Urban");
    // Rolled after the settlements and replaces them: a hit sets region 72 and size 1 even if a
    // city had been chosen.
    if (R99Above(80)) {
      Name("Atlas Mountains");
      call.result = 72;
      S(1);
    }
  }
  return false;
}

bool LocationRuleSudan(LocationCall& call) {
  const int other = call.Other(kSudan);
  ResetLocation(call);
  S(0);
  gDesertBuildings = 1;
  SaharaStart(call, "Sudan");
  if (other == kLibya && R99Above(20)) Name("Libyan Border");
  static constexpr RegionRoll kRegions[] = {{90, 142}, {80, 143}, {80, 145}};
  RollRegions(call, kRegions);
  if (R99Above(80)) {
    // Fixes region 162 for the town and urban steps too, since they change just size and name.
    call.result = 162;
    S(1);
    Name("Sudan - Villages");
    if (R99Above(60)) {
      S(5);
      Name("Sudan - Town");
      if (R99Above(60)) {
        S(Plus(6, 2));
        Name("Sudan - Urban");
      }
    }
  }
  return false;
}

namespace {

void IraqAgainstIran(LocationCall& call) {
  // A result other than 0 means the war table has also written size and name, so the function must
  // return before the general rolls overwrite them.
  const int war = ChooseIranIraqWarLocation();
  if (war != 0) {
    call.result = war;
    return;
  }
  MaybeFeature60();
  if (R99Above(50)) {
    // Each level rolls anew for the country, so a place can pass from "Iran" to "Iraq - Town". The
    // name of the deepest level reached is the one that stands.
    IranOrIraq(R99Above(80), "Iran", "Iraq");
    if (R99Above(70)) {
      call.result = 192;
      S(5);
      IranOrIraq(R99Above(80), "Iran - Town", "Iraq - Town");
      if (R99Above(66)) {
        if (R99Above(50)) call.result = 71;
        S(Plus(7, 3));
        IranOrIraq(R99Above(80), "Iran - Urban", "Iraq - Urban");
      }
    }
  } else {
    Name("Iraq");
    MaybeFeature60();
    IraqTownAndCity(call);
  }
}

// Kuwait from August 1990 to February 1991.
void Kuwait(LocationCall& call, int other) {
  // Resets feature, dryness and savannah ground before the dated cases. The region from the
  // caller's Desert stays unless one of them sets 71.
  Feature(0);
  gArid = 0;
  gSavannah = 0;
  Name("Kuwait");
  // The dated blocks test different months, so at most one applies. From September to December
  // 1990, or for an opponent not named in them, the place remains plain "Kuwait".
  if (other == kGulfStates && InMonth(8, 90)) {
    S(4);
    if (R99Above(50)) {
      call.result = 71;
      S(Plus(7, 3));
      Name("Kuwait City");
      if (R99Above(50)) Name("Dasman Palace, Kuwait City");
    } else if (R99Above(50)) {
      S(5);
      Name("Kuwait (Urban)");
      if (R99Above(50)) Name("Al Jahra, Kuwait");
    }
  }
  if ((other == kUsmc || other == kGulfStates) && InMonth(2, 91) && R99Above(50)) {
    call.result = 71;
    S(Plus(7, 3));
    Name("Kuwait City");
  }
  if ((other == kUsArmy || other == kUsmc) && InMonth(1, 91) && R99Above(50)) {
    call.result = 71;
    S(5);
    Name("Al Khafji, Saudi Arabia");
  } else if (other == kSaudiArabia && InMonth(1, 91) && R99Above(20)) {
    call.result = 71;
    S(5);
    Name("Al Khafji, Saudi Arabia");
  }
}

// Iraq after the Gulf War.
void IraqAfterKuwait(LocationCall& call) {
  Name("Iraq");
  Feature(0);
  if (InMonth(3, 91)) {
    if (R99Above(50)) {
      call.result = 71;
      S(Plus(7, 3));
      Name("Basra City, Iraq");
    } else {
      Name("Southern Iraq");
    }
  } else {
    IraqTownAndCity(call);
  }
  // Rolled last and overrides both the March 1991 places and the later towns, including their
  // size.
  if (R99Above(80)) {
    call.result = 59;
    Name("Northern Iraq");
    S(0);
  }
}

struct IraqCity {
  const char* name;
  bool large;  // S 9+r3
};

// The cities of the Sunni triangle by RandomFromOne(9).
constexpr IraqCity kSunniTriangleCities[9] = {
    {"Baghdad City", true},   {"Baghdad City - Airport Area", true},
    {"Ramadi City", false},   {"Fallujah City", false},
    {"Samarra City", false},  {"Tikrit City", false},
    {"Balad City", false},    {"Karbala City", false},
    {"Fallujah City", false},
};

// Iraq from March 2003.
void IraqFrom2003(LocationCall& call, int other) {
  // Draws the region again and renames the place, so it replaces what LocationRuleIraq and its
  // helpers chose earlier in the same call.
  Desert(call);
  Name("Iraq");
  MaybeFeature60();
  S(2);
  if (R99Below(70)) S(3);
  if (R99Above(30)) {
    S(4);
    Name("Iraq - Urban");
    if (R99Above(50)) {
      S(5);
      Name("Iraq - Town");
      if (R99Above(66)) {
        S(Plus(7, 3));
        Name("Iraq - City");
      }
    }
  }
  // The size test lets this in just when the roll for a settlement above failed and left size 2 or
  // 3. Year 103 is 2003, so it starts in July 2003.
  if ((other == kUsArmy || other == kUsmc) && Within(7, 103, 12, 125) && gSettlementSize < 4 &&
      R99Below(88)) {
    S(4);
    Name("Sunni Triangle, Iraq");
    if (R99Above(40)) {
      S(5);
      Name("Iraq - Town");
      if (R99Above(50)) {
        S(Plus(6, 3));
        Name("Iraq - City");
        if (R99Above(50)) {
          // The roll runs from 1 to 9 and is shifted to index 0 to 8, so it must match the table
          // length. Fallujah is listed twice and so has two chances in nine.
          const IraqCity& city = kSunniTriangleCities[RandomFromOne(9) - 1];
          Name(city.name);
          if (city.large) S(Plus(9, 3));
        }
      }
    }
  }
}

}  // namespace

// Works in layers: a desert default, then the opponent, then the coalition dates from August 1990,
// then March 2003 onward. Later layers overwrite earlier ones, so their order must stay.
bool LocationRuleIraq(LocationCall& call) {
  const int other = call.Other(kIraq);
  S(0);
  Desert(call);
  gDesertBuildings = 1;
  Name("Middle East");
  if (other == kIraq || other == kTurkey || other == kRussia) {
    MaybeFeature60();
    Name("Iraq");
    if (R99Above(80)) {
      call.result = 59;
      Name("Northern Iraq");
    }
    // Can replace region 59 and the name "Northern Iraq" set just above with a town or city.
    IraqTownAndCity(call);
  } else if (other == kIran) {
    IraqAgainstIran(call);
  }
  const bool coalition = other == kGreatBritain || other == kUsArmy || other == kUsmc ||
                         other == kGulfStates || other == kFrance || other == kSaudiArabia;
  if (coalition && Within(8, 90, 1, 125)) {
    // The two spans meet without a gap: February 1991 still goes to Kuwait, March 1991 to
    // IraqAfterKuwait.
    if (Within(8, 90, 2, 91))
      Kuwait(call, other);
    else if (Within(3, 91, 1, 125))
      IraqAfterKuwait(call);
  }
  // Applies to any opponent, not just the coalition, and for coalition members it runs after
  // IraqAfterKuwait and overrides its place.
  if (Within(3, 103, 12, 125)) IraqFrom2003(call, other);
  return false;
}

// Chooses the region and resets the size but sets no name, which is left to the caller, as
// LocationRuleArabStates does.
void ArabStatesRegion(LocationCall& call) {
  ResetLocation(call);
  gDesertBuildings = 1;
  S(0);
  if (R99Above(70)) {
    Desert(call);
  } else {
    // The fallback if none of the region rolls succeeds, so it must be set before them.
    call.result = 32;
    static constexpr RegionRoll kRegions[] = {{50, 3}, {50, 34}, {50, 151}, {50, 33}};
    RollRegions(call, kRegions);
  }
}

bool LocationRuleArabStates(LocationCall& call) {
  ArabStatesRegion(call);
  Name("Middle East");
  // Raises the size alone; the name stays "Middle East" for towns and cities too.
  if (R99Above(85)) {
    S(5);
    if (R99Above(70)) S(7);
  }
  return false;
}

bool LocationRuleYemen(LocationCall& call) {
  ResetLocation(call);
  gDesertBuildings = 1;
  Name("Yemen");
  Desert(call);
  // Must follow Desert, whose region it replaces. The settlement roll after it is independent, so
  // "Yemen - Urban" can occur in either region.
  if (R99Above(66)) call.result = 72;
  if (R99Above(80)) {
    S(4);
    Name("Yemen - Urban");
  }
  return false;
}
