// The theatre rule of Afghanistan and the insurgencies: every battle of the Mujahideen or of
// Afghanistan. Besides Afghanistan (the Soviet war month by month from December 1979 to March
// 1988, and the later wars), the insurgents fight in the Arab states, the Sahel, Syria and Iraq and
// northern Kenya. The rule always ends the call.
#include <cstdint>

#include "game/forces/location_rules.hpp"
#include "game/forces/location_steps.hpp"

using namespace location;

namespace {

// Nation numbers, compared with the two entries of call.nation and with call.Has.
constexpr int kEgypt = 1;
constexpr int kSyria = 3;
constexpr int kFrance = 6;
constexpr int kGreatBritain = 7;
constexpr int kJordan = 9;
constexpr int kGulfStates = 16;
constexpr int kIraq = 17;
constexpr int kMujahideen = 22;
constexpr int kAfghanistan = 26;
constexpr int kTurkey = 32;
constexpr int kDenmark = 35;
constexpr int kNigeria = 61;
constexpr int kSaudiArabia = 64;
constexpr int kLebanon = 68;
constexpr int kKenya = 69;
constexpr int kGeorgia = 93;

// --- The Soviet war, month by month --------------------------------------------------------------

enum class Start : std::uint8_t {
  kRegionAndArid,  // region 59 (r99 < 33: region 72), then A<p
  kRegionOnly,     // no A
  kNone,           // no start: the war start's region stays
  kAridFirst,      // the A<50 roll before the 72 roll
  kTownRollFirst,  // region step, the TK roll x, then A<50
};

enum class Before : std::uint8_t {
  kNothing,
  kMountains60,         // M60: r100 < 60: region 239, arid off
  kMountains70,         // M70
  kMountains60InJan81,  // M60 within 1/81 only
  kMountainsThenTown,   // r100 < 60: region 239 and the rest of the row; else only the name
  kAridOffSavannah,     // arid off, savannah
  kArid,                // arid
};

enum class Town : std::uint8_t {
  kNone,
  kVillages,      // V: r99 < 33: S 4
  kVillagesArid,  // r99 < 33: S 4, arid
  kTown,          // T
  kTownByRoll,    // TK
};

// What the town step does where the usual (r99 < 60: region 148) stands.
enum class TownRegion : std::uint8_t {
  k148,
  k148Then231On50,       // then (r99 < 50: region 231)
  k148Then231InJan81,    // then, in 1/81, region 231 and arid off
  k148Then231On33,       // then (r99 < 33: region 231, arid off)
  k148Then231OnR100_70,  // then (r100 < 70: region 231, arid off)
  kAridThen148,          // arid before the 148 roll
  k220AridOff,           // region 220 and arid off instead
  k220Arid,              // region 220 and arid instead
};

// Declared ahead because SpecialSteps takes a WarRow and WarRow in turn holds a SpecialSteps.
struct WarRow;

// The state of one rule call.
struct AfghanCall {
  LocationCall& call;
  int x = -1;  // the TK roll when drawn before A<50
};

using SpecialSteps = void (*)(AfghanCall&, const WarRow&);

// One period of the war as data. The defaults stand for the commonest case, so a row names only
// what differs, and its designated initialisers must keep the order of the fields here.
// StandardRow reads the fields in steps; a row with its own function uses little more than the
// dates, the start and perhaps the name.
struct WarRow {
  std::int16_t firstMonth = 0, firstYear = 0, lastMonth = 0, lastYear = 0;
  Start start = Start::kRegionAndArid;
  std::int16_t aridBelow = 50;
  Before before = Before::kNothing;
  const char* name = nullptr;
  Town town = Town::kNone;
  TownRegion townRegion = TownRegion::k148;
  bool townArid = false;
  const char* townName = nullptr;
  // The city step inside the town step: r99 < cityBelow: region 148, S 6+r<citySpread>, name.
  std::int16_t cityBelow = 0;
  std::int16_t citySpread = 0;
  const char* cityName = nullptr;
  // Three states are needed: Farah City turns arid off with 0, Jalalabad City turns it on with 1,
  // and -1 keeps what the town step left.
  std::int16_t cityArid = -1;  // -1 leaves arid, else its value
  bool city231 = false;        // then (r99 < 33: region 231, arid off)
  // The two alternatives are rolled one after the other inside the city step, so both can come up,
  // and alt2 is then named last.
  std::int16_t alt1Below = 0;  // then (r99 < alt1Below: alt1)
  const char* alt1 = nullptr;
  bool alt1Savannah = false;  // the alt1 step also sets arid off and savannah
  std::int16_t alt2Below = 0;
  const char* alt2 = nullptr;
  bool aridAfterTown = false;
  // When set, it replaces StandardRow entirely, so the before, town and city fields of such a row
  // have no effect.
  SpecialSteps special = nullptr;  // the row's own steps after the start
};

// Overwrites the result, so a region chosen earlier in the call is lost: 59, or 72 when r99 is
// under 33.
void RegionStep(LocationCall& call) {
  call.result = 59;
  if (R99Below(33)) call.result = 72;
}

// Writes the flag either way: a roll that misses turns arid off, even if the war start had turned
// it on.
void AridBelow(int p) {
  gArid = R99Below(p) ? 1 : 0;
}

// Picks the region of a town in two passes around the usual 148 roll. The two cases of region 220
// return before that roll and draw nothing; the others may replace 148 with 231 afterwards,
// whether or not the 148 roll came up.
void TownRegionSteps(AfghanCall& a, const WarRow& row) {
  LocationCall& call = a.call;
  switch (row.townRegion) {
    case TownRegion::k220AridOff:
      call.result = 220;
      gArid = 0;
      return;
    case TownRegion::k220Arid:
      call.result = 220;
      gArid = 1;
      return;
    case TownRegion::kAridThen148:
      gArid = 1;
      break;
    default:
      break;
  }
  // A miss leaves the region from the start and mountain steps, so a town can still lie in region
  // 239.
  if (R99Below(60)) call.result = 148;
  switch (row.townRegion) {
    case TownRegion::k148Then231On50:
      // Unlike the cases below, this one leaves arid as it was.
      if (R99Below(50)) call.result = 231;
      break;
    case TownRegion::k148Then231InJan81:
      if (InMonth(1, 81)) {
        call.result = 231;
        gArid = 0;
      }
      break;
    case TownRegion::k148Then231On33:
      if (R99Below(33)) {
        call.result = 231;
        gArid = 0;
      }
      break;
    case TownRegion::k148Then231OnR100_70:
      if (R100Below(70)) {
        call.result = 231;
        gArid = 0;
      }
      break;
    default:
      break;
  }
}

// The town (S 5) and, inside it, the city.
void TownAndCity(AfghanCall& a, const WarRow& row) {
  LocationCall& call = a.call;
  TownRegionSteps(a, row);
  S(5);
  Name(row.townName);
  if (row.townArid) gArid = 1;
  // The test for 0 comes first, so a row without a city draws no roll here and the random sequence
  // is not moved on.
  if (row.cityBelow == 0 || !R99Below(row.cityBelow)) return;
  // The city sets its own region and discards what the town step chose, even 220 or 231.
  call.result = 148;
  S(Plus(6, row.citySpread));
  Name(row.cityName);
  // Comes before the 231 step, which turns arid off again when it comes up.
  if (row.cityArid >= 0) gArid = static_cast<std::uint8_t>(row.cityArid);
  if (row.city231 && R99Below(33)) {
    call.result = 231;
    gArid = 0;
  }
  // The null test guards the roll as well: a row without an alternative draws nothing. The same
  // holds for alt2 below.
  if (row.alt1 != nullptr && R99Below(row.alt1Below)) {
    Name(row.alt1);
    if (row.alt1Savannah) {
      gArid = 0;
      gSavannah = 1;
    }
  }
  if (row.alt2 != nullptr && R99Below(row.alt2Below)) Name(row.alt2);
}

// Carries out a row from its fields in a fixed order: mountains or ground, name, villages or town,
// and the closing arid flag. The order matters, because later steps overwrite the region and flags
// of earlier ones and each roll takes the next random number.
void StandardRow(AfghanCall& a, const WarRow& row) {
  LocationCall& call = a.call;
  switch (row.before) {
    case Before::kMountains60InJan81:
      // The row runs from January to March 1981; in February and March no mountain roll is drawn
      // at all.
      if (!InMonth(1, 81)) break;
      [[fallthrough]];
    case Before::kMountains60:
    case Before::kMountains70:
      // All three mountain cases share this step, and only kMountains70 raises the limit: a roll
      // of 65 gives mountains there but not in the other two.
      if (R100Below(row.before == Before::kMountains70 ? 70 : 60)) {
        call.result = 239;
        gArid = 0;
      }
      break;
    case Before::kMountainsThenTown:
      // A miss ends the row with its name alone, so there is no town roll and aridAfterTown is not
      // reached.
      if (!R100Below(60)) {
        Name(row.name);
        return;
      }
      call.result = 239;
      break;
    case Before::kAridOffSavannah:
      gArid = 0;
      gSavannah = 1;
      break;
    case Before::kArid:
      gArid = 1;
      break;
    case Before::kNothing:
      break;
  }
  Name(row.name);
  switch (row.town) {
    case Town::kNone:
      break;
    case Town::kVillages:
    case Town::kVillagesArid:
      if (R99Below(33)) {
        S(4);
        if (row.town == Town::kVillagesArid) gArid = 1;
      }
      break;
    case Town::kTown:
      // Two separate rolls: villages when the first is under 33, and only after a miss a second
      // roll under 25 for the town, which makes a town about one battle in six.
      if (R99Below(33))
        S(4);
      else if (R99Below(25))
        TownAndCity(a, row);
      break;
    case Town::kTownByRoll: {
      // A roll drawn at the start is used here, and 0 counts as one, hence the test for 0 or more.
      // One number decides both outcomes: 20 gives villages, 40 gives the town and 45 or more
      // gives neither.
      const int x = a.x >= 0 ? a.x : RandomBelow(100);
      if (x < 33)
        S(4);
      else if (x < 45)
        TownAndCity(a, row);
      break;
    }
  }
  // Runs after the town and city, so it overrides whatever they did to the flag; the row of March
  // and April 1982 uses it.
  if (row.aridAfterTown) gArid = 1;
}

// --- Rows with steps of their own ----------------------------------------------------------------

void Kabul(AfghanCall& a, const WarRow&) {
  LocationCall& call = a.call;
  // An even choice between the city and the tunnel area. The city fixes its own region, 19 or 231,
  // while the tunnel area takes the usual region step and may then move to the mountains.
  if (RandomBelow(2) == 1) {
    S(Plus(6, 4));
    call.result = 19;
    if (R99Below(60)) call.result = 231;
    Name("Kabul");
    gSavannah = 1;
  } else {
    S(3);
    RegionStep(call);
    if (R100Below(60)) call.result = 239;
    Name("Salang Tunnel Area");
  }
}

// Both regions are set here, 12 or on r99 under 60 region 231, so the war start's region does not
// survive; its arid flag does.
void Kandahar1980(AfghanCall& a, const WarRow&) {
  S(Plus(6, 4));
  a.call.result = 12;
  if (R99Below(60)) a.call.result = 231;
  Name("Kandahar");
}

// The row starts with the region step only, so arid is still as the war start left it. Villages
// and town exclude each other, and the last name is tried only inside the town.
void Kunar1980(AfghanCall& a, const WarRow&) {
  if (R100Below(60)) a.call.result = 239;
  Name("Kunar Valley");
  if (R99Below(33)) {
    S(4);
  } else if (R99Below(15)) {
    a.call.result = 148;
    S(5);
    Name("Kunar Valley (Town)");
    if (R99Below(15)) Name("Shindand");
  }
}

void Paktia1980(AfghanCall& a, const WarRow&) {
  // The value is dropped, but the draw still moves the random sequence on; without it the rolls
  // that follow would come out differently.
  RandomBelow(99);
  Name("Paktia Province");
  if (R99Below(33)) {
    S(4);
  } else if (R99Below(15)) {
    a.call.result = 148;
    S(5);
    Name("Paktia Province (Town)");
    // The city is reached only through the town and keeps the town's region 148.
    if (R99Below(33)) {
      S(Plus(6, 5));
      Name("Khost City");
    }
  }
}

// Nothing about the region is left to chance: the city is in region 148 and arid, whatever the war
// start rolled.
void KandaharCity1982(AfghanCall& a, const WarRow&) {
  S(Plus(6, 5));
  a.call.result = 148;
  Name("Kandahar City");
  gArid = 1;
}

// Always in the mountains with arid off, so the war start's two possible regions make no
// difference; the one roll here is for villages.
void Shomali1983(AfghanCall& a, const WarRow&) {
  a.call.result = 239;
  gArid = 0;
  Name("Shomali Valley");
  if (R99Below(33)) S(4);
}

// The two valley names are nested in the villages step: the second is tried only after the first
// has come up. The town excludes both, and turns arid on before its region roll.
void Pandshir7(AfghanCall& a, const WarRow&) {
  Name("Pandshir VII Operation");
  if (R99Below(33)) {
    S(4);
    if (R99Below(45)) {
      Name("Alishang Valley");
      if (R99Below(45)) Name("Andarab Valley");
    }
  } else if (R99Below(25)) {
    gArid = 1;
    if (R99Below(60)) a.call.result = 148;
    S(5);
    Name("Pandshir VII - Town");
  }
}

// Works on the region and arid flag that the start steps have just set, and changes neither.
void Shomali1984(AfghanCall&, const WarRow&) {
  Name("Shomali Valley");
  if (R99Below(40)) Name("Lowgar Valley");
  if (R99Below(33)) S(4);
}

void Kunar1984(AfghanCall& a, const WarRow&) {
  RegionStep(a.call);
  // The roll stands before the date test, so it is drawn in every month of the row. In February
  // and March 1985 the mountains are ruled out and the arid roll always follows; in December and
  // January a roll under 60 gives region 239 and leaves arid as the war start set it.
  if (R100Below(60) && Within(12, 84, 1, 85))
    a.call.result = 239;
  else
    AridBelow(50);
  Name("Kunar Valley");
  if (R99Below(33)) S(4);
}

// The city is tried only after the villages step has come up, so about one battle in fifteen is
// fought there.
void Asadabad(AfghanCall&, const WarRow&) {
  Name("Kunar");
  if (R99Below(33)) {
    S(4);
    if (R99Below(20)) {
      S(Plus(5, 5));
      Name("Asadabad City, Kunar Province");
      gArid = 1;
    }
  }
}

// S 5, the row's name, arid.
void AridTown(AfghanCall&, const WarRow& row) {
  S(5);
  Name(row.name);
  gArid = 1;
}

// S 4, the row's name, one roll drawn without effect, arid off.
void ValleyVillages(AfghanCall&, const WarRow& row) {
  S(4);
  Name(row.name);
  RandomBelow(99);
  gArid = 0;
}

// Arid goes off whether or not the mountains come up; a miss keeps the war start's region, 59 or
// 72.
void Naizan(AfghanCall& a, const WarRow&) {
  if (R100Below(70)) a.call.result = 239;
  Name("Naizan Valley");
  gArid = 0;
}

// The Paktia rows of 1985 to 1987: TK with its roll after A<50, Khost, Gardez or Zawahr.
constexpr WarRow Paktia(std::int16_t m1, std::int16_t y1, std::int16_t m2, std::int16_t y2) {
  // The start is left at its default, so x stays -1 and StandardRow draws the town roll itself,
  // after the arid roll. The row of August to October 1983 has kTownRollFirst instead and draws it
  // before.
  return {.firstMonth = m1,
          .firstYear = y1,
          .lastMonth = m2,
          .lastYear = y2,
          .name = "Paktia Province",
          .town = Town::kTownByRoll,
          .townName = "Paktia Province (Town)",
          .cityBelow = 20,
          .citySpread = 5,
          .cityName = "Khost City, Paktia Province",
          .alt1Below = 33,
          .alt1 = "Gardez City, Paktia Province",
          .alt2Below = 33,
          .alt2 = "Zawahr City, Paktia Province"};
}

// Fills only what a row with its own function needs. The name is passed where one function serves
// several rows, as with AridTown and ValleyVillages; the other functions write their names
// themselves. The arid limit keeps its default of 50.
constexpr WarRow Special(std::int16_t m1, std::int16_t y1, std::int16_t m2, std::int16_t y2,
                         Start start, SpecialSteps steps, const char* name = nullptr) {
  return {.firstMonth = m1,
          .firstYear = y1,
          .lastMonth = m2,
          .lastYear = y2,
          .start = start,
          .name = name,
          .special = steps};
}

constexpr const char* kIslamQata = "Islam Qata City, Herat Province";

// The periods run in order of date and do not overlap, so a battle matches one row at most. Some
// months have no row, for example November 1985 to February 1986, July 1986 and February 1988;
// such a battle keeps the region of the war start and the plain name set by the rule. A new row
// must not share a month with another.
constexpr WarRow kSovietWar[] = {
    Special(12, 79, 12, 79, Start::kNone, Kabul),
    Special(1, 80, 1, 80, Start::kNone, Kandahar1980),
    Special(2, 80, 2, 80, Start::kRegionOnly, Kunar1980),
    Special(3, 80, 3, 80, Start::kRegionAndArid, Paktia1980),
    {.firstMonth = 4,
     .firstYear = 80,
     .lastMonth = 5,
     .lastYear = 80,
     .aridBelow = 60,
     .name = "Pandshir Valley",
     .town = Town::kTown,
     .townName = "Pandshir Valley (Town)"},
    {.firstMonth = 6,
     .firstYear = 80,
     .lastMonth = 8,
     .lastYear = 80,
     .aridBelow = 80,
     .name = "Ghazni Province",
     .town = Town::kTownByRoll,
     .townName = "Ghazni Province (Town)"},
    {.firstMonth = 9,
     .firstYear = 80,
     .lastMonth = 10,
     .lastYear = 80,
     .name = "Pandshir I Operation",
     .town = Town::kTown,
     .townName = "Pandshir I - Town"},
    {.firstMonth = 11,
     .firstYear = 80,
     .lastMonth = 12,
     .lastYear = 80,
     .before = Before::kMountains60,
     .name = "Lowgar Valley Offensive",
     .town = Town::kTownByRoll,
     .townRegion = TownRegion::k148Then231On50,
     .townName = "Lowgar Valley (Town)"},
    {.firstMonth = 1,
     .firstYear = 81,
     .lastMonth = 3,
     .lastYear = 81,
     .before = Before::kMountains60InJan81,
     .name = "Kandahar Province",
     .town = Town::kTownByRoll,
     .townRegion = TownRegion::k148Then231InJan81,
     .townName = "Kandahar Province (Town)",
     .cityBelow = 15,
     .citySpread = 4,
     .cityName = "Kandahar City"},
    {.firstMonth = 4,
     .firstYear = 81,
     .lastMonth = 4,
     .lastYear = 81,
     .name = "Pandshir III Operation",
     .town = Town::kTown,
     .townName = "Pandshir III - Town"},
    {.firstMonth = 5,
     .firstYear = 81,
     .lastMonth = 5,
     .lastYear = 81,
     .name = "Kandahar Province",
     .town = Town::kTownByRoll,
     .townName = "Kandahar Province (Town)",
     .cityBelow = 15,
     .citySpread = 4,
     .cityName = "Kandahar City",
     .cityArid = 1},
    {.firstMonth = 6,
     .firstYear = 81,
     .lastMonth = 7,
     .lastYear = 81,
     .name = "Nangarhar Province",
     .town = Town::kTownByRoll,
     .townName = "Nangarhar Province (Town)",
     .cityBelow = 15,
     .citySpread = 4,
     .cityName = "Jalalabad City",
     .cityArid = 1},
    {.firstMonth = 8,
     .firstYear = 81,
     .lastMonth = 8,
     .lastYear = 81,
     .name = "Pandshir IV Operation",
     .town = Town::kTown,
     .townName = "Pandshir IV - Town"},
    {.firstMonth = 9,
     .firstYear = 81,
     .lastMonth = 9,
     .lastYear = 81,
     .name = "Farah Province",
     .town = Town::kTown,
     .townName = "Farah Province - Town",
     .cityBelow = 20,
     .citySpread = 5,
     .cityName = "Farah City",
     .cityArid = 0},
    {.firstMonth = 10,
     .firstYear = 81,
     .lastMonth = 11,
     .lastYear = 81,
     .before = Before::kMountains60,
     .name = "Herat Province",
     .town = Town::kTown,
     .townRegion = TownRegion::k148Then231On33,
     .townName = "Herat Province - Town",
     .cityBelow = 20,
     .citySpread = 5,
     .cityName = "Herat City",
     .city231 = true,
     .alt1Below = 30,
     .alt1 = kIslamQata},
    {.firstMonth = 12,
     .firstYear = 81,
     .lastMonth = 12,
     .lastYear = 81,
     .before = Before::kMountainsThenTown,
     .name = "Nangarhar Province",
     .town = Town::kTown,
     .townRegion = TownRegion::k220AridOff,
     .townName = "Nangarhar Province - Town",
     .cityBelow = 20,
     .citySpread = 5,
     .cityName = "Jalalabad City",
     .cityArid = 1},
    {.firstMonth = 1,
     .firstYear = 82,
     .lastMonth = 1,
     .lastYear = 82,
     .before = Before::kMountains60,
     .name = "Herat Province",
     .town = Town::kTown,
     .townRegion = TownRegion::k220Arid,
     .townName = "Herat Province - Town",
     .cityBelow = 20,
     .citySpread = 5,
     .cityName = "Herat City",
     .alt1Below = 30,
     .alt1 = kIslamQata},
    Special(2, 82, 2, 82, Start::kNone, KandaharCity1982),
    {.firstMonth = 3,
     .firstYear = 82,
     .lastMonth = 4,
     .lastYear = 82,
     .name = "Kandahar Province",
     .town = Town::kTownByRoll,
     .townName = "Kandahar Province (Town)",
     .cityBelow = 15,
     .citySpread = 4,
     .cityName = "Kandahar City",
     .aridAfterTown = true},
    {.firstMonth = 5,
     .firstYear = 82,
     .lastMonth = 6,
     .lastYear = 82,
     .name = "Pandshir V Operation",
     .town = Town::kTown,
     .townArid = true,
     .townName = "Pandshir V - Town"},
    {.firstMonth = 7,
     .firstYear = 82,
     .lastMonth = 7,
     .lastYear = 82,
     .start = Start::kRegionOnly,
     .before = Before::kArid,
     .name = "Paghman Hills",
     .town = Town::kVillages},
    {.firstMonth = 8,
     .firstYear = 82,
     .lastMonth = 10,
     .lastYear = 82,
     .name = "Pandshir VI Operation",
     .town = Town::kTown,
     .townName = "Pandshir VI - Town"},
    {.firstMonth = 11,
     .firstYear = 82,
     .lastMonth = 12,
     .lastYear = 82,
     .name = "Laghman Valley",
     .town = Town::kVillagesArid},
    {.firstMonth = 1,
     .firstYear = 83,
     .lastMonth = 3,
     .lastYear = 83,
     .start = Start::kAridFirst,
     .before = Before::kMountains60,
     .name = "Lowgar Valley",
     .town = Town::kVillages},
    {.firstMonth = 4,
     .firstYear = 83,
     .lastMonth = 5,
     .lastYear = 83,
     .name = "Herat Province",
     .town = Town::kTown,
     .townArid = true,
     .townName = "Herat Province - Town",
     .cityBelow = 20,
     .citySpread = 5,
     .cityName = "Herat City",
     .alt1Below = 30,
     .alt1 = kIslamQata},
    {.firstMonth = 6,
     .firstYear = 83,
     .lastMonth = 7,
     .lastYear = 83,
     .start = Start::kRegionOnly,
     .before = Before::kArid,
     .name = "Ghazni Province",
     .town = Town::kTownByRoll,
     .townName = "Ghazni Province (Town)"},
    {.firstMonth = 8,
     .firstYear = 83,
     .lastMonth = 10,
     .lastYear = 83,
     .start = Start::kTownRollFirst,
     .name = "Paktia Province",
     .town = Town::kTownByRoll,
     .townRegion = TownRegion::kAridThen148,
     .townName = "Paktia Province (Town)",
     .cityBelow = 20,
     .citySpread = 5,
     .cityName = "Khost City, Paktia Province",
     .alt1Below = 33,
     .alt1 = "Gardez City, Paktia Province"},
    Special(11, 83, 3, 84, Start::kNone, Shomali1983),
    Special(4, 84, 5, 84, Start::kRegionAndArid, Pandshir7),
    {.firstMonth = 6,
     .firstYear = 84,
     .lastMonth = 6,
     .lastYear = 84,
     .start = Start::kRegionOnly,
     .before = Before::kAridOffSavannah,
     .name = "Herat Province",
     .town = Town::kTown,
     .townName = "Herat Province - Town",
     .cityBelow = 20,
     .citySpread = 5,
     .cityName = "Herat City",
     .alt1Below = 30,
     .alt1 = kIslamQata},
    Special(7, 84, 7, 84, Start::kRegionAndArid, Shomali1984),
    {.firstMonth = 8,
     .firstYear = 84,
     .lastMonth = 8,
     .lastYear = 84,
     .name = "Paktia Province",
     .town = Town::kTownByRoll,
     .townName = "Paktia Province (Town)",
     .cityBelow = 20,
     .citySpread = 5,
     .cityName = "Khost City, Paktia Province",
     .alt1Below = 33,
     .alt1 = "Gardez City, Paktia Province",
     .alt1Savannah = true},
    {.firstMonth = 9,
     .firstYear = 84,
     .lastMonth = 9,
     .lastYear = 84,
     .name = "Pandshir VIII Operation",
     .town = Town::kTown,
     .townName = "Pandshir VIII - Town"},
    {.firstMonth = 10,
     .firstYear = 84,
     .lastMonth = 10,
     .lastYear = 84,
     .name = "Herat Province",
     .town = Town::kTown,
     .townName = "Herat Province - Town",
     .cityBelow = 20,
     .citySpread = 5,
     .cityName = "Herat City",
     .alt1Below = 30,
     .alt1 = kIslamQata},
    {.firstMonth = 11,
     .firstYear = 84,
     .lastMonth = 11,
     .lastYear = 84,
     .before = Before::kMountains60,
     .name = "Paktia Province",
     .town = Town::kTownByRoll,
     .townName = "Paktia Province (Town)",
     .cityBelow = 20,
     .citySpread = 5,
     .cityName = "Khost City, Paktia Province",
     .alt1Below = 33,
     .alt1 = "Gardez City, Paktia Province"},
    Special(12, 84, 3, 85, Start::kNone, Kunar1984),
    {.firstMonth = 4,
     .firstYear = 85,
     .lastMonth = 4,
     .lastYear = 85,
     .name = "Maidan Valley",
     .town = Town::kVillages},
    Special(5, 85, 5, 85, Start::kRegionAndArid, Asadabad),
    {.firstMonth = 6,
     .firstYear = 85,
     .lastMonth = 6,
     .lastYear = 85,
     .name = "Pandshir IX Operation",
     .town = Town::kTown,
     .townName = "Pandshir IX - Town"},
    {.firstMonth = 7,
     .firstYear = 85,
     .lastMonth = 7,
     .lastYear = 85,
     .start = Start::kTownRollFirst,
     .name = "Kandahar Province",
     .town = Town::kTownByRoll,
     .townName = "Kandahar Province (Town)",
     .cityBelow = 15,
     .citySpread = 4,
     .cityName = "Kandahar City"},
    Paktia(8, 85, 10, 85),
    Special(3, 86, 3, 86, Start::kNone, AridTown, "Andkhoy"),
    Paktia(4, 86, 4, 86),
    Special(5, 86, 5, 86, Start::kNone, ValleyVillages, "Arghandab Area"),
    Special(6, 86, 6, 86, Start::kNone, ValleyVillages, "Khejob Valley"),
    Special(8, 86, 8, 86, Start::kNone, ValleyVillages, "Lowgar Valley"),
    Special(11, 86, 12, 86, Start::kNone, Naizan),
    Paktia(5, 87, 6, 87),
    {.firstMonth = 11,
     .firstYear = 87,
     .lastMonth = 1,
     .lastYear = 88,
     .before = Before::kMountains70,
     .name = "Operation Magistral (Paktia)",
     .town = Town::kTownByRoll,
     .townRegion = TownRegion::k148Then231OnR100_70,
     .townName = "Paktia Province (Town)",
     .cityBelow = 20,
     .citySpread = 5,
     .cityName = "Khost City, Paktia Province",
     .alt1Below = 33,
     .alt1 = "Gardez City, Paktia Province",
     .alt2Below = 33,
     .alt2 = "Zawahr City, Paktia Province"},
    Special(3, 88, 3, 88, Start::kNone, AridTown, "Urgun, Paktia Province"),
};

// Draws the opening rolls of a row. The cases differ mainly in which rolls are drawn and in what
// order, and that order decides which random number each later step receives.
void StartSteps(AfghanCall& a, const WarRow& row) {
  LocationCall& call = a.call;
  switch (row.start) {
    case Start::kNone:
      break;
    case Start::kRegionAndArid:
      RegionStep(call);
      AridBelow(row.aridBelow);
      break;
    case Start::kRegionOnly:
      RegionStep(call);
      break;
    case Start::kAridFirst:
      call.result = 59;
      // Drawn between the default region and the 72 roll, the reverse of kRegionAndArid; calling
      // RegionStep here would swap the two rolls.
      AridBelow(row.aridBelow);
      if (R99Below(33)) call.result = 72;
      break;
    case Start::kTownRollFirst:
      RegionStep(call);
      // Kept in the call state until StandardRow reaches the town step, with the arid roll drawn
      // in between.
      a.x = RandomBelow(100);
      AridBelow(row.aridBelow);
      break;
  }
}

// Rolls a first region and then applies the row of the battle's month. Rows that start with kNone
// build on this region, while the other starts overwrite it. Arid and savannah are changed here
// only together with region 72.
void SovietWar(LocationCall& call) {
  call.result = 59;
  if (R99Below(33)) {
    call.result = 72;
    gArid = 1;
    gSavannah = 0;
  }
  for (const WarRow& row : kSovietWar) {
    // The loop goes on after a match, so only the separate dates of the rows keep two of them from
    // running in one call.
    if (!Within(row.firstMonth, row.firstYear, row.lastMonth, row.lastYear)) continue;
    AfghanCall a{call};
    StartSteps(a, row);
    if (row.special != nullptr)
      row.special(a, row);
    else
      StandardRow(a, row);
  }
}

// --- The other branches --------------------------------------------------------------------------

void ArabStates(LocationCall& call) {
  ArabStatesRegion(call);
  Name("Middle East");
  if (R99Above(55)) {
    S(4);
    Name("Middle East - Urban");
  }
  // Rolled whether or not the urban step came up, so a town does not depend on it; the city,
  // though, is tried only inside the town.
  if (R99Above(55)) {
    S(5);
    Name("Middle East - Town");
    if (R99Above(60)) {
      S(7);
      Name("Middle East - City");
    }
  }
}

// Starts in the Sahel, then usually moves on to West Africa, and at the end may turn to farmland
// from either. Each stage overwrites the region and name of the one before, while the villages or
// town rolled first carry over into West Africa.
void Sahel(LocationCall& call) {
  call.result = 148;
  gDesertBuildings = 1;
  Name("Sahel");
  S(2);
  if (R99Below(45)) {
    S(4);
    Name("Sahel (Villages)");
  }
  if (R99Below(25)) {
    S(5);
    Name("Sahel (Town)");
  }
  if (R99Below(80)) {
    if (R99Above(70)) {
      gArid = 1;
      gSavannah = 0;
    } else {
      SetAridOrSavannahByMonth();
      gClimateCode = 96;
    }
    // Each line draws its own roll and a later hit replaces an earlier one: rolls of 60, 75 and 10
    // give 78, then 93, and 93 stays.
    call.result = 77;
    if (R99Above(50)) call.result = 78;
    if (R99Above(70)) call.result = 93;
    if (R99Above(90)) call.result = 238;
    Name("West Africa");
    // The size comes from the village and town rolls above, so only the name is adapted here.
    if (gSettlementSize == 4) Name("West Africa (Villages)");
    if (gSettlementSize == 5) Name("West Africa (Town)");
    if (R99Below(10)) {
      S(6);
      Name("West Africa (City)");
    }
  }
  // Rolled outside the West Africa block, so it can replace either result, and it sets the
  // settlement anew.
  if (R99Below(15)) {
    call.result = 74;
    Name("W. Africa (agricultural)");
    gArid = 1;
    S(4);
    if (R99Below(30)) S(5);
    SetSavannahInMidYear();
    gDesertBuildings = 1;
  }
}

// Serves both countries with the same rolls; only the names differ. The caller passes true for
// Iraq alone, so Turkey, Jordan and Lebanon are given the Syrian names.
void SyriaOrIraq(LocationCall& call, bool iraq) {
  S(2);
  Feature(0);
  gDesertBuildings = 1;
  Desert(call);
  // Three separate rolls rather than a chain: with 20, 60 and 10 the first and third calls are
  // made, the third last.
  if (R99Below(70)) S(4);
  if (R99Below(50)) S(5);
  if (R99Below(30)) S(8);
  Name(iraq ? "Iraq" : "Syria");
  // The name follows gSettlementSize as the three rolls left it, so this has to come after them.
  // Farmland is tried only for size 4.
  if (gSettlementSize == 4) {
    Name(iraq ? "Iraq - Villages" : "Syria - Villages");
    if (R99Below(40)) {
      call.result = 74;
      Name(iraq ? "Iraq - Farmland" : "Syria - Farmland");
      gArid = 1;
      SetSavannahInMidYear();
    }
  }
  if (gSettlementSize == 5) Name(iraq ? "Iraq - Town" : "Syria - Town");
  if (gSettlementSize == 8) Name(iraq ? "Iraq - City" : "Syria - City");
}

// Sets no region at first, so a battle that stays in Northern Kenya keeps the region 59 the rule
// gave it before the call.
void NorthernKenya(LocationCall& call) {
  SetAridOrSavannahByMonth();
  gClimateCode = 96;
  gDesertBuildings = 1;
  Name("Northern Kenya");
  S(2);
  if (R99Below(45)) {
    S(4);
    Name("Northern Kenya (Villages)");
  }
  if (R99Below(25)) {
    S(5);
    Name("Northern Kenya (Town)");
  }
  // South Sudan excludes the Kenyan farmland: the second roll is drawn only when this one misses.
  if (R99Below(33)) {
    call.result = 148;
    gGrassInJungle = 1;
    Feature(0);
    if (R99Below(33)) call.result = 72;
    gDesertBuildings = 1;
    Name("South Sudan");
    // The settlement is begun again for South Sudan, so villages or a town rolled for Kenya do not
    // carry over.
    S(2);
    if (R99Below(45)) {
      S(4);
      Name("S. Sudan (Villages)");
    }
    if (R99Below(25)) {
      S(5);
      Name("S. Sudan (Town)");
    }
  } else if (R99Below(15)) {
    call.result = 74;
    Name("Kenya (agricultural)");
    gArid = 1;
    S(4);
    if (R99Below(30)) S(5);
    SetSavannahInMidYear();
    gDesertBuildings = 1;
  }
}

// The Helmand towns of the British war.
void HelmandTown(int other) {
  // For other opponents the first test fails and no roll is drawn. The three later rolls are
  // independent of each other, so several towns may be named in turn, with Nawzad last.
  if (other == kGreatBritain && R99Above(30)) {
    Name("Sangin");
    if (R99Above(80)) Name("Musa Qala");
    if (R99Above(80)) Name("Kajaki");
    if (R99Above(80)) Name("Nawzad");
  } else {
    Name("Afghanistan (town)");
  }
}

void AfghanistanAtOtherTimes(LocationCall& call, int other) {
  // On a miss the battle keeps what the rule set beforehand: region 59 and the name Afghanistan.
  if (!R99Below(90)) return;
  call.result = 59;
  // The roll is drawn against Great Britain too, but there both outcomes give 59, so region 72 is
  // left to the other opponents.
  if (R99Below(33)) call.result = other == kGreatBritain ? 59 : 72;
  AridBelow(50);
  if (R99Below(30)) {
    call.result = 74;
    Name("Afghanistan (green zone)");
    gArid = 1;
    S(3);
    if (R99Below(33)) S(4);
    if (R99Below(20)) S(5);
    SetSavannahInMidYear();
    gDesertBuildings = 1;
  }
  // The roll stands first in the test and is therefore drawn whatever gSettlementSize holds; the
  // size then keeps this step from replacing a settlement already made.
  if (R99Below(30) && gSettlementSize == 0) {
    S(3);
    if (R100Below(70)) {
      S(4);
      Name("Afghanistan (villages)");
      if (R99Below(45)) gArid = 1;
      if (call.result == 74) {
        Name("Afghan green zone (villages)");
        SetSavannahInMidYear();
      }
      if (R99Below(50)) {
        S(5);
        HelmandTown(other);
        gArid = 1;
      }
    }
  }
}

// Winter from October to April (in October, March and April only on r99 <= 50): likelier in the
// hills and mountains, rare against the nations of the later war.
void WinterTail(const LocationCall& call, int other) {
  const int m = call.month;
  if (m >= 5 && m <= 9) return;
  // Only these three months draw this extra roll, so November to February go straight on to the
  // tests below.
  if ((m == 10 || m == 3 || m == 4) && RandomBelow(99) > 50) return;
  // The region is tested before the opponent, so mountains keep their better odds against Great
  // Britain as well. In January region 239 needs a roll over 40, while region 59 needs one over 95
  // against Great Britain and over 70 against most others.
  if (call.result == 72 || call.result == 239) {
    if (R99Above(40)) gClimateCode = 2;
  } else if (other == kGreatBritain || other == kDenmark || other == kGeorgia) {
    if (R99Above(95)) gClimateCode = 2;
  } else if (R99Above(70)) {
    gClimateCode = 2;
  }
}

}  // namespace

// Sets the defaults, then hands the call to the first branch whose opponent and date fit. The
// branches overwrite only what they need, so anything they leave alone keeps the values given
// here.
bool LocationRuleAfghanistan(LocationCall& call) {
  const int n0 = call.nation[0];
  // Takes the first nation unless it is the Mujahideen or Afghanistan, and then the second. With
  // the Mujahideen first and Kenya second, or the other way round, the answer is Kenya.
  const int other = (n0 == kMujahideen || n0 == kAfghanistan) ? call.nation[1] : n0;
  const bool insurgents = call.Has(kMujahideen);
  // Comes before the defaults, so that the values set below are the ones the branches start from.
  ResetLocation(call);
  gDesertBuildings = 1;
  S(0);
  Name("Afghanistan");
  call.result = 59;
  gGrassInJungle = 1;
  Feature(0);
  // The order of these tests counts, since the first match takes the battle. Years are counted
  // from 1900, so the French dates in the next test run from January 2013 to December 2025;
  // Nigeria has no date limit.
  if (OneOf(other, {kSaudiArabia, kGulfStates, kEgypt})) {
    ArabStates(call);
  } else if ((other == kFrance && Within(1, 113, 12, 125)) || other == kNigeria) {
    Sahel(call);
  } else if ((other == kMujahideen && Within(1, 111, 12, 150)) ||
             (insurgents && OneOf(other, {kSyria, kIraq, kTurkey, kJordan, kLebanon}))) {
    SyriaOrIraq(call, other == kIraq);
  } else if (other == kKenya && insurgents) {
    NorthernKenya(call);
  } else {
    // Tests the date only, so any opponent not caught above gets the rows of the Soviet war in
    // these months.
    if (Within(12, 79, 3, 88))
      SovietWar(call);
    else
      AfghanistanAtOtherTimes(call, other);
    // Has to follow both branches, because it reads the final region, and it may overwrite the
    // climate code. The theatres outside Afghanistan do not reach it.
    WinterTail(call, other);
  }
  return true;
}
