// The location rules of Western and Northern Europe: the Cold War front in Germany with its four
// place choosers, the Low Countries, Iberia, Scandinavia, the Alps and the Mediterranean.
#include "game/data/hex_geometry.hpp"
#include "game/forces/location_rules.hpp"
#include "game/forces/location_steps.hpp"

using namespace location;

namespace {

// Rules take the nations and the date from a LocationCall and leave a region id in call.result,
// while settlement size, place name, climate and the other modifiers go to shared globals. The
// German front rules pass through ColdWarStart and, for a partner, mostly hand over to a chooser,
// which clears the modifiers again before it rolls; the other rules roll their own places. Later
// steps overwrite earlier ones, so the last region, size and name set are the ones that count.
// Rolls are drawn in source order, so adding, dropping or moving one shifts the numbers of those
// after it.
constexpr int kRussia = 11;

// The Cold War partners of the German front: the NATO armies, the two Germanies and Russia at any
// date, the other Warsaw Pact states until the end of 1991. The Belgian rule leaves out the Low
// Countries and the U.S. Army rule Canada.
bool IsColdWarPartner(int other, bool low_countries = true, bool canada = true) {
  // These six count at any date. The own nation is passed here when both sides share it, so 44
  // against 44 or 12 against 12 is a partner pair, while 6 against 6 is not.
  if (IsAnyOf(other, {7, 12, 13, 36, 44, kRussia})) return true;
  if (canada && other == 30) return true;
  if (low_countries && (other == 28 || other == 27)) return true;
  return IsDateInRange(1, 45, 12, 91) && IsAnyOf(other, {2, 38, 37, 39, 87});
}

// After 1991 a German front against Russia is fought in Russia.
bool IsRussiaAfterTheColdWar(int year, int nation0, int nation1) {
  // The first year that passes is 1992 (year 92); 1991 still gets a German place.
  return year > 91 && (nation0 == kRussia || nation1 == kRussia);
}

// Each German chooser starts from cleared modifiers and no settlement.
int StartChooser() {
  // The choosers drop the returned region and set their own. The settlement is cleared separately
  // so that a size left by an earlier rule or chooser cannot show through in open country.
  const int region = ResetLocationModifiers();
  Settle(0);
  return region;
}

// A new name for a place whose region the rule sets too.
int Place(int region, const char* name) {
  SetLocationName(name);
  return region;
}

// Rules 2 to 8 first clear the settlement and the desert buildings, partner or not.
bool ColdWarStart(const LocationCall& call, int own, bool low_countries = true,
                  bool canada = true) {
  // Both settings are written before the partner test, so a pair that fails it still loses the
  // settlement and desert buildings of an earlier rule, although its result stays.
  Settle(0);
  DesertBuildings(false);
  return IsColdWarPartner(call.Other(own), low_countries, canada);
}

// The Swedish mountains: "Sweden (Mountains)", perhaps "Hothagen", and "Riksgransen" in 1940 or
// on a roll.
void SwedishMountains(const LocationCall& call) {
  SetLocationName("Sweden (Mountains)");
  if (R99Above(60)) SetLocationName("Hothagen");
  // In 1940 the test stops at the year and draws no roll, so such a call uses one random number
  // fewer.
  if (call.year == 40 || R99Above(75)) SetLocationName("Riksgransen");
}

// Kiruna or Arvika.
int SwedishTown() {
  Settle(5);
  SetLocationName("Kiruna, Sweden");
  if (R99Above(40)) SetLocationName("Arvika, Sweden ");
  return 17;
}

}  // namespace

namespace location {

// Climbs one rung per successful roll and returns at the first failure, keeping the size and name
// of the last rung reached. The region changes only on the city rung, and a failed first roll
// changes nothing at all.
int VillagesTownCity(int region, const SettlementSteps& steps) {
  const auto name = [](const char* text) {
    if (text != nullptr) SetLocationName(text);
  };
  if (!R99Above(steps.villages_above)) return region;
  Settle(4);
  // This roll is drawn only once the villages have succeeded, and only for callers that ask for
  // it.
  if (steps.feature_roll && R99Below(10)) Feature(60);
  name(steps.villages);
  if (!R99Above(steps.town_above)) return region;
  Settle(5);
  name(steps.town);
  if (!R99Above(steps.city_above)) return region;
  // A negative city region keeps the region that was passed in, as Austria and Switzerland do with
  // -1.
  if (steps.city_region >= 0) region = steps.city_region;
  Settle(Plus(steps.city_base, steps.city_spread));
  name(steps.city);
  return region;
}

// Two independent region rolls come first, then a nested settlement ladder that overrides both
// region and name. Villages need a roll of 81 to 98 (18 in 99), town and city each 61 to 98 (38 in
// 99), so a city comes up in about 2.7 % of calls.
int MediterraneanPlaces(int base, int alternative, const MediterraneanNames& names,
                        bool feature_roll) {
  int region = base;
  if (R99Above(80)) region = alternative;
  if (feature_roll && R99Below(20)) Feature(90);
  SetLocationName(names.land);
  if (R99Above(80)) region = Place(239, names.high);
  if (R99Above(80)) {
    Settle(4);
    region = 221;
    if (R99Above(50)) region = 224;
    SetLocationName(names.villages);
    if (R99Above(60)) {
      Settle(5);
      // The town starts again from 19, whichever village region was rolled, and goes back to 221
      // on a roll above 40. The city then returns to 19 with size 6 to 8.
      region = 19;
      if (R99Above(40)) region = 221;
      SetLocationName(names.town);
      if (R99Above(60)) {
        region = 19;
        Settle(Plus(6, 3));
        SetLocationName(names.urban);
      }
    }
  }
  return region;
}

}  // namespace location

// Splits the front between the central and northern choosers. The date test stands before the
// rolls, so a battle moved to Russia draws nothing here.
int ChooseGermanyLocation(int year, int month, int nation0, int nation1) {
  StartChooser();
  if (IsRussiaAfterTheColdWar(year, nation0, nation1)) {
    return ChooseRussiaLocation(year, month, nation0, nation1);
  }
  const int first = R100();
  // The value is dropped, but the draw has to stay: without it the rolls of the chosen chooser
  // would all move up by one.
  R100();
  // R100 runs from 1 to 100, so below 50 means 49 in 100 for the central chooser and 51 for the
  // northern one.
  if (first < 50) return ChooseCentralGermanyLocation(year, month, nation0, nation1);
  return ChooseNorthGermanyLocation(year, month, nation0, nation1);
}

// One roll picks the countryside, then further rolls may lay a city, villages or a town over it. A
// settlement keeps the countryside's region unless its own branch sets another.
int ChooseNorthGermanyLocation(int year, int month, int nation0, int nation1) {
  StartChooser();
  // Both rolls are drawn before the test for Russia, unlike in the other choosers, so a call sent
  // on from here has already used two numbers. Only the first is kept.
  const int a = R100();
  R100();
  if (IsRussiaAfterTheColdWar(year, nation0, nation1)) {
    return ChooseRussiaLocation(year, month, nation0, nation1);
  }
  int region = 9;
  if (R99Below(20)) Feature(90);
  // From 1 to 49 the region is 38 and usually gets no name from this chooser; values of 90 and
  // more match no branch and keep region 9.
  if (a < 50) {
    region = 38;
    if (R99Below(20)) {
      SetLocationName("Soltau");
      Feature(40);
    }
  } else if (a < 60) {
    SetLocationName("Koenigslutter");
    if (R99Below(20)) SetLocationName("Bad Pyrmont");
  } else if (a < 70) {
    region = Place(227, "Teutoburger Wald");
    if (R99Below(30)) {
      region = 236;
      if (R99Above(50)) region = 237;
      SetLocationName("Seesen");
    }
  } else if (a < 75) {
    region = Place(230, "Osnabrueck");
  } else if (a < 80) {
    region = Place(16, "Vogelsang");
    NoVillageRoads();
    if (R99Below(80)) Settle(3);
    if (R99Below(50)) SetLocationName("Detmold");
  } else if (a < 85) {
    region = Place(63, "Hildesheim");
  } else if (a < 90) {
    region = Place(35, "Weserbergland");
  }
  // 68 calls in 100 stop here with the countryside. Of the other 32, a fresh roll gives 20 % to
  // the city; the rest split 59 to 41 between villages and town, or about 6, 15 and 11 in 100
  // overall.
  if (R100() >= 33) return region;
  if (R100() > 80) {
    // A city.
    const int c = R100();
    Settle(Plus(6, 3));
    SetLocationName("");
    // Cities replace the countryside region with 38; the branches from 80 to 94 put it back to 9
    // and raise the size from 6 to 8 up to 9 to 13.
    region = 38;
    if (c < 20) {
      SetLocationName("Muenster");
      if (R99Below(55)) SetLocationName("Bad Nenndorf");
    } else if (c < 40) {
      SetLocationName("Hameln");
    } else if (c < 60) {
      SetLocationName("Paderborn");
      if (R99Below(55)) SetLocationName("Bielefeld");
    } else if (c < 80) {
      SetLocationName("Braunschweig");
      if (R99Below(55)) {
        SetLocationName("Hamm");
        // Only this name can drop from city size back to town size 5.
        if (R99Above(75)) Settle(5);
      }
    } else if (c < 90) {
      region = Place(9, "Unna");
      Settle(Plus(9, 5));
    } else if (c < 95) {
      region = 9;
      Feature(40);
      SetLocationName("Dortmund");
      Settle(Plus(9, 5));
      if (R99Below(50)) SetLocationName("Hannover");
    } else {
      SetLocationName("Germany (City)");
    }
  } else if (R100() < 60) {
    // Villages.
    Settle(4);
    const int c = R100();
    if (c < 20) {
      SetLocationName("Vechta");
    } else if (c < 30) {
      SetLocationName("Padereborn");
    } else if (c < 40) {
      SetLocationName("Diepholz");
    } else if (c < 50) {
      SetLocationName("Recklinghausen");
    } else if (c < 60) {
      SetLocationName("Rheine");
      Feature(40);
    } else if (c < 70) {
      SetLocationName("Stadthagen");
    } else if (c < 80) {
      region = 57;
      Feature(40);
      SetLocationName("Ruhr");
      if (R99Below(40)) {
        Settle(5);
        SetLocationName("Ruhr (Town)");
      }
    } else if (c <= 90) {
      // The bound is inclusive, so this branch covers the eleven values 80 to 90, and the last one
      // the ten from 91 to 100.
      region = Place(186, "Osnabrueck");
    } else {
      SetLocationName("Germany (Villages)");
    }
  } else {
    // A town.
    Settle(5);
    SetLocationName("Germany (Town)");
    const int c = R100();
    if (c < 20) {
      SetLocationName("Solthau");
    } else if (c < 40) {
      SetLocationName("Braunschweig");
    } else if (c < 60) {
      SetLocationName("Lueneburg");
    } else if (c < 80) {
      SetLocationName("Diepholz");
    } else {
      region = Place(199, "Osnabrueck");
    }
  }
  return region;
}

// Works like the northern chooser, with countryside first and a settlement perhaps laid over it,
// but tests for Russia before it draws anything.
int ChooseCentralGermanyLocation(int year, int month, int nation0, int nation1) {
  StartChooser();
  if (IsRussiaAfterTheColdWar(year, nation0, nation1)) {
    return ChooseRussiaLocation(year, month, nation0, nation1);
  }
  const int a = R100();
  // Drawn here but read only far below, where it names the town; on the other paths it still uses
  // up a number.
  const int b = R100();
  if (R99Below(20)) Feature(80);
  int region = 9;
  if (a < 20) {
    region = Place(38, "Alsfeld");
  } else if (a < 30) {
    region = Place(63, "Steinau");
  } else if (a < 40) {
    region = Place(35, "Huenfeld");
  } else if (a < 50) {
    region = Place(227, "Gelnhausen");
  } else if (a < 60) {
    region = Place(66, "Bad Homburg");
    if (R99Below(70)) Settle(3);
  } else if (a < 80) {
    region = Place(63, "Fulda Gap");
  } else if (a < 90) {
    region = Place(235, "Bavaria");
    if (R99Below(40)) {
      Settle(3);
    } else {
      // Bavaria is either region 235 with size 3 or the high region 239 without a settlement,
      // never both.
      region = 239;
    }
  } else if (a < 95) {
    region = Place(38, "Southern Germany");
  } else {
    SetLocationName("Hof Gap");
    if (R99Below(70)) Settle(3);
  }
  if (R100() >= 33) return region;
  if (R100() > 80) {
    // A city.
    gRoadOverride = 0;
    Settle(Plus(6, 3));
    const int c = R100();
    // Clears the countryside name, because a city roll of 95 to 100 matches no branch and must not
    // keep it.
    SetLocationName("");
    if (c < 10) {
      SetLocationName("Fulda");
      Settle(Plus(6, 2));
      Feature(40);
    } else if (c < 20) {
      SetLocationName("Hanau");
    } else if (c < 30) {
      SetLocationName("Giessen");
    } else if (c < 60) {
      SetLocationName("Wetzlar");
    } else if (c < 70) {
      SetLocationName("Offenbach");
      Feature(45);
    } else if (c < 80) {
      SetLocationName("Darmstadt");
    } else if (c < 90) {
      SetLocationName("Wiesbaden");
    } else if (c < 95) {
      region = Place(38, "Munich");
      Settle(Plus(9, 5));
      // These rolls change the name only: Frankfurt am Main and Karlsruhe keep region 38 and the
      // size of 9 to 13 rolled for Munich.
      if (R99Below(12)) {
        SetLocationName("Frankfurt am Main");
        if (R99Below(50)) SetLocationName("Karlsruhe");
      }
    }
  } else if (R100() < 60) {
    Settle(4);
    SetLocationName("Germany (Urban)");
  } else {
    Settle(5);
    SetLocationName("Germany (Town)");
    // Uses the roll from the start of the function; values of 81 and more keep the general town
    // name.
    if (b < 10) {
      SetLocationName("Hilders");
    } else if (b < 20) {
      SetLocationName("Bayreuth");
    } else if (b < 30) {
      SetLocationName("Steinau");
    } else if (b < 40) {
      SetLocationName("Pforzheim");
    } else if (b < 50) {
      SetLocationName("Bischofsheim");
    } else if (b < 60) {
      SetLocationName("Bad Kreuznach");
    } else if (b < 70) {
      SetLocationName("Heilbronn");
    } else if (b <= 80) {
      SetLocationName("Ramstein");
      Feature(40);
    }
  }
  return region;
}

// Follows the same pattern, but only 24 calls in 100 go on to a settlement.
int ChooseFrancoGermanBorderLocation(int year, int month, int nation0, int nation1) {
  StartChooser();
  int region = 9;
  if (IsRussiaAfterTheColdWar(year, nation0, nation1)) {
    return ChooseRussiaLocation(year, month, nation0, nation1);
  }
  const int a = R100();
  R100();
  if (R99Below(20)) Feature(90);
  if (a < 15) {
    region = Place(38, "Mulhouse");
  } else if (a < 25) {
    region = Place(63, "Starsbourg");
  } else if (a < 40) {
    region = Place(35, "Colmar");
  } else if (a < 50) {
    region = Place(227, "Rethel");
  } else if (a < 60) {
    region = Place(66, "Selestat");
    NoVillageRoads();
    if (R99Below(70)) Settle(3);
  } else if (a < 70) {
    region = Place(63, "Montcornet");
  } else if (a < 75) {
    region = Place(63, "Franco-German Border");
  } else if (a < 95) {
    region = Place(235, "Alsace-Lorraine");
    if (R99Below(70)) Settle(3);
  } else {
    SetLocationName("Sissone");
    if (R99Below(70)) Settle(3);
  }
  if (R100() >= 25) return region;
  // Rolled before the kind of settlement is known. Villages and town overwrite it with 4 or 5, yet
  // the draw happens on their paths too; moving it into the city branch would shift their later
  // rolls.
  Settle(Plus(6, 3));
  if (R100() > 80) {
    // A city.
    gRoadOverride = 0;
    const int c = R100();
    // A city roll of 95 to 100 matches no branch and leaves the name empty.
    SetLocationName("");
    if (c < 30) {
      SetLocationName("Freiburg");
    } else if (c < 90) {
      SetLocationName("France - Urban");
    } else if (c < 95) {
      region = Place(38, "Reims");
      Settle(Plus(9, 5));
      if (R99Below(50)) SetLocationName("France City");
    }
  } else if (R100() < 60) {
    Settle(4);
    SetLocationName("France (Urban)");
  } else {
    Settle(5);
    SetLocationName("France (Town)");
  }
  return region;
}

bool LocationRuleGermany(LocationCall& call) {
  if (ColdWarStart(call, 44)) {
    call.result = 9;
    call.result = ChooseGermanyLocation(call.year, call.month, call.nation[0], call.nation[1]);
  }
  return false;
}

bool LocationRuleBelgium(LocationCall& call) {
  const int other = call.Other(27);
  // The Low Countries are left out of the partner test so that 27 and 28 reach the second branch,
  // which places them in Belgium. No chooser runs here, so modifiers other than the settlement and
  // desert buildings stay as they were.
  if (ColdWarStart(call, 27, false)) {
    call.result = Place(9, "North Germany");
    // Values 67 to 99 pass, one in three. Region 0 is a real choice, since only a negative result
    // means that none was made.
    if (RandomFromOne(99) > 66) call.result = 0;
  } else if (IsAnyOf(other, {27, 28, 6})) {
    call.result = Place(14, "Belgium");
  }
  return false;
}

bool LocationRuleUsArmy(LocationCall& call) {
  // With Canada left out, 12 against 30 keeps its earlier result here; the Canadian rule accepts
  // that pair.
  if (ColdWarStart(call, 12, true, false)) {
    call.result =
        ChooseCentralGermanyLocation(call.year, call.month, call.nation[0], call.nation[1]);
  }
  return false;
}

bool LocationRuleGreatBritain(LocationCall& call) {
  if (ColdWarStart(call, 7)) {
    call.result = ChooseNorthGermanyLocation(call.year, call.month, call.nation[0], call.nation[1]);
  }
  return false;
}

bool LocationRuleFrance(LocationCall& call) {
  if (ColdWarStart(call, 6)) {
    call.result =
        ChooseFrancoGermanBorderLocation(call.year, call.month, call.nation[0], call.nation[1]);
  }
  return false;
}

bool LocationRuleCanada(LocationCall& call) {
  if (!ColdWarStart(call, 30)) return false;
  call.result = ChooseCentralGermanyLocation(call.year, call.month, call.nation[0], call.nation[1]);
  // The second chooser starts over and replaces the central region one time in three. The first
  // one's rolls have been drawn all the same.
  if (R99Below(33)) {
    call.result = ChooseNorthGermanyLocation(call.year, call.month, call.nation[0], call.nation[1]);
  }
  // The roll is drawn only for the listed opponents, 30 itself included. The region and name are
  // replaced, but the settlement and modifiers of the German place stay.
  if (IsAnyOf(call.Other(30), {30, 7, 13, 44, 12}) && R99Above(70)) {
    call.result = Place(84, "Suffield Ranges, Alberta");
  }
  return false;
}

bool LocationRuleNetherlands(LocationCall& call) {
  if (!ColdWarStart(call, 28)) return false;
  // Region 64 stands whenever no branch below replaces it, as for 11, 36 or 44 after 1991.
  call.result = 64;
  if (R99Below(20)) Feature(90);
  if (IsAnyOf(call.Other(28), {7, 12, 13, 30, 27})) {
    // Rolls of 34 to 98, about two in three, move the battle to Germany, and the chooser then
    // clears the feature chance set above. Otherwise the home region keeps size 3 or gets 4 to 7.
    if (R99Above(33)) {
      call.result = ChooseGermanyLocation(call.year, call.month, call.nation[0], call.nation[1]);
    } else {
      Settle(3);
      if (R99Above(66)) Settle(Plus(4, 4));
    }
  } else if (IsDateInRange(1, 45, 12, 91)) {
    if (R99Above(33)) {
      call.result =
          ChooseNorthGermanyLocation(call.year, call.month, call.nation[0], call.nation[1]);
    } else if (R99Above(66)) {
      call.result = 53;
      if (R99Above(50)) call.result = 38;
      SetLocationName("Northern Germany");
      if (R99Above(66)) Settle(Plus(4, 4));
    } else {
      Settle(3);
      if (R99Above(50)) Settle(Plus(4, 4));
    }
  }
  return false;
}

// Portugal and Spain share their places: region 16, 2 or 107, the land's name, then perhaps a town
// and a city.
namespace {

// The second region roll overrides the first: 107 comes up in about 38 % of calls, 2 in 24 % and
// 16 in 38 %, before the town forces region 2. The flag makes Spain set its savannah here, after
// the region rolls; Portugal has done so before calling.
int IberianPlaces(const char* land, const char* town, const char* urban, bool savannah_after) {
  int region = 16;
  if (R99Above(60)) region = 2;
  if (R99Above(60)) region = 107;
  if (savannah_after) SetSavannahInMidYear();
  SetLocationName(land);
  if (R99Above(70)) {
    region = Place(2, town);
    Settle(5);
    if (R99Above(66)) {
      Settle(Plus(7, 3));
      SetLocationName(urban);
    }
  }
  return region;
}

}  // namespace

bool LocationRulePortugal(LocationCall& call) {
  SetSavannahInMidYear();
  Climate(96);
  Settle(0);
  call.result = IberianPlaces("Portugal", "Portugal - Town", "Portugal - Urban", false);
  return false;
}

bool LocationRuleSpain(LocationCall& call) {
  Settle(0);
  call.result = IberianPlaces("Spain", "Spain - Town", "Spain - Urban", true);
  return false;
}

bool LocationRuleDenmark(LocationCall& call) {
  Settle(0);
  call.result = Place(14, "Denmark");
  if (R99Above(66)) call.result = 49;
  ApplyWinterRule(call.month, false);
  if (R99Below(20)) Feature(90);
  // For example, rolls of 85, 70 and 90 pass all three rungs, and a spread roll of 2 gives size 7
  // + 2 = 9 in region 19. With 85 and then 60 it stops at the villages, as 60 is not above 60.
  call.result = VillagesTownCity(call.result, {80, "Denmark - Villages", 60, "Denmark - Town", 80,
                                               19, 7, 3, "Aarhus, Denmark"});
  return false;
}

bool LocationRuleNorway(LocationCall& call) {
  Settle(0);
  DesertBuildings(false);
  call.result = 7;
  ApplyWinterRule(call.month, true);
  return false;
}

// Region 17 is the fallback of all three branches: about a third of the calls fail the first roll
// and keep it without a new name.
bool LocationRuleSweden(LocationCall& call) {
  ResetLocation(call);
  call.result = 17;
  Settle(0);
  Arid(false);
  DesertBuildings(false);
  if (R99Below(15)) Feature(70);
  ApplyWinterRule(call.month, true);
  if (call.Has(29)) {
    if (R99Above(33)) {
      call.result = 239;
      SwedishMountains(call);
    }
  } else if (call.Has(kRussia) || call.Has(65)) {
    if (R99Above(33)) {
      const int x = R99();
      if (x < 40) {
        call.result = 15;
        if (R99Above(80)) {
          call.result = 141;
          Settle(5);
          if (R99Above(40)) SetLocationName("Haparanda");
        }
      } else if (x < 80) {
        call.result = Place(231, "Sweden (Hills)");
      } else if (x < 95) {
        call.result = Place(19, "North Eastern Sweden");
      } else {
        call.result = SwedishTown();
      }
    }
  } else {
    const int x = R99();
    // Deliberately empty: 0 to 33 keeps region 17, which may still get villages below.
    if (x <= 33) {
    } else if (x < 45) {
      call.result = 239;
      SwedishMountains(call);
    } else if (x < 70) {
      call.result = Place(227, "Sweden (Forests)");
      if (R99Above(60)) SetLocationName("Dalsland");
    } else if (x < 85) {
      call.result = Place(44, "Sweden (Hills)");
    } else if (x < 95) {
      call.result = Place(19, "Northern Sweden");
    } else {
      call.result = SwedishTown();
    }
    // Mountains are skipped before the roll is drawn. The size test comes after it, so a Swedish
    // town draws the number too but keeps its own size and name.
    if (call.result != 239 && R99Above(70) && gSettlementSize == 0) {
      SetLocationName("Sweden (Villages)");
      Settle(4);
      if (R99Above(60)) {
        Settle(5);
        SetLocationName("Sweden (Town)");
      }
    }
  }
  return false;
}

bool LocationRuleAustria(LocationCall& call) {
  ResetLocation(call);
  JungleGrass(true);
  DesertBuildings(false);
  ApplyWinterRule(call.month, false);
  call.result = 231;
  if (R99Below(10)) Feature(60);
  const int x = R99();
  if (x < 40) {
    // The returned region can be ignored because the city region is -1, so the ladder hands back
    // the 231 it was given. Only size and name change.
    VillagesTownCity(call.result, {50, "Austria - Villages", 50, "Austria - Town", 50, -1, 7, 2,
                                   "Austria - Urban"});
  } else if (x < 60) {
    call.result = Place(66, "Austria");
    NoVillageRoads();
    if (R99Below(70)) Settle(3);
  } else if (x < 70) {
    call.result = Place(63, "Austria");
  } else if (x < 90) {
    call.result = Place(235, "Austria");
    if (R99Below(40)) {
      Settle(3);
    } else {
      call.result = Place(239, "Austria - Tyrol");
    }
  } else {
    call.result = Place(38, "Austria - Danube Basin");
  }
  return false;
}

bool LocationRuleSwitzerland(LocationCall& call) {
  ResetLocation(call);
  JungleGrass(true);
  Feature(0);
  DesertBuildings(false);
  ApplyWinterRule(call.month, false);
  NoVillageRoads();
  const int x = R99();
  SetLocationName("Switzerland");
  if (x < 40) {
    // Starts from region 66 and keeps it on every rung; the plain country name set above stands
    // when the villages roll fails.
    call.result = VillagesTownCity(66, {50, "Switzerland - Villages", 60, "Switzerland - Town", 80,
                                        -1, 7, 2, "Switzerland - Urban"});
  } else if (x < 60) {
    call.result = 231;
    if (R99Below(70)) Settle(3);
  } else if (x < 70) {
    call.result = Place(63, "Switzerland - Farmland");
    if (R99Above(70)) {
      Settle(5);
      SetLocationName("Switzerland (Town)");
    }
  } else if (x < 90) {
    call.result = Place(239, "Switzerland - Alpine");
  } else {
    call.result = 201;
  }
  return false;
}

bool LocationRuleFinland(LocationCall& call) {
  ResetLocation(call);
  DesertBuildings(false);
  if (R99Below(10)) Feature(60);
  ApplyWinterRule(call.month, true);
  const int other = call.Other(65);
  // Leaves the result at -1 after the reset, so the pair still has no region, though the winter
  // rule has already been applied.
  if (other == 66) return false;
  if (other == 29 && R99Above(75)) {
    call.result = 7;
    return false;
  }
  JungleGrass(true);
  SetLocationName("");
  call.result = 15;
  // Seven separate rolls, each 18 in 99, with the last success winning, so the order of the list
  // matters: 125 beats all the others. Region 15 survives all seven about one time in four.
  for (int region : {23, 24, 25, 22, 123, 124, 125}) {
    if (R99Above(80)) call.result = region;
  }
  if (R99Above(80)) call.result = Place(19, "Finland");
  // The roll comes before the region test, so farmland in region 19 uses up the number as well but
  // never gets villages.
  if (R99Above(50) && call.result != 19) {
    Settle(4);
    SetLocationName("Finland - Villages");
    if (R99Above(70)) {
      Settle(5);
      SetLocationName("Finland - Town");
      if (R99Above(90)) {
        if (R99Above(55)) {
          // Keeps the town's size 5 and name; only the other branch becomes a city, back in region
          // 15 with size 7 or 8.
          call.result = 141;
        } else {
          call.result = Place(15, "Finland - Urban");
          Settle(Plus(7, 2));
        }
      }
    }
  }
  return false;
}

// The Cypriot villages and town, or the island's hills, mountains and farmland.
namespace {

// Changes the call only when the first roll succeeds, and the region only once the town is
// reached. Each inner test follows a failed one, so region 239 keeps the town's size and name,
// while the farmland replaces both.
void CypriotPlaces(LocationCall& call) {
  if (R99Above(66)) {
    Settle(4);
    SetLocationName("Cyprus - Villages");
    if (R99Above(50)) {
      Settle(5);
      SetLocationName("Cyprus - Town");
      if (R99Above(50)) {
        call.result = 217;
      } else if (R99Above(75)) {
        call.result = 225;
        if (R99Above(50)) {
          call.result = 239;
        } else if (R99Above(75)) {
          call.result = Place(63, "Cyprus - Farmland");
          Settle(3);
        }
      }
    }
  }
}

}  // namespace

bool LocationRuleCyprus(LocationCall& call) {
  ResetLocation(call);
  Feature(0);
  DesertBuildings(false);
  call.result = Place(104, "Cyprus");
  if (R99Above(66)) call.result = 221;
  Settle(3);
  JungleGrass(true);
  CypriotPlaces(call);
  SetSavannahInMidYear();
  return false;
}

bool LocationRuleTurkey(LocationCall& call) {
  const int other = call.Other(32);
  // Ends the whole call before the reset, so the region and modifiers of earlier rules stand. The
  // other rules here return false and let the chain go on.
  if (other == 47) return true;
  ResetLocation(call);
  if (R99Below(10)) Feature(60);
  if (other == 31) {
    if (R99Above(50)) {
      SetSavannahInMidYear();
      call.result = MediterraneanPlaces(
          107, 224,
          {"Greece", "Northern Greece", "Greece - Villages", "Greece - Town", "Greece - Urban"},
          false);
    } else if (R99Above(40)) {
      SetSavannahInMidYear();
      call.result = Place(104, "Cyprus");
      Settle(3);
      JungleGrass(true);
      if (R99Above(66)) {
        // The villages change only the size; the name stays Cyprus until the town is reached.
        Settle(4);
        if (R99Above(66)) {
          Settle(5);
          SetLocationName("Cyprus - Town");
          if (R99Above(50)) {
            call.result = 217;
          } else if (R99Above(75)) {
            call.result = 225;
          }
        }
      }
    }
  }
  // Relies on the reset having set -1 and on both branches above storing a region of 0 or more.
  if (call.result < 0) {
    SetSavannahInMidYear();
    DesertBuildings(true);
    call.result = MediterraneanPlaces(
        67, 38,
        {"Turkey", "Turkey (Hills)", "Turkey - Villages", "Turkey - Town", "Turkey - Urban"},
        false);
  }
  return false;
}

bool LocationRuleItaly(LocationCall& call) {
  // A region chosen by an earlier rule is kept, along with its modifiers. The feature roll below
  // is drawn either way, so it can still change the feature chance of that earlier place.
  if (call.result < 0) ResetLocation(call);
  if (R99Below(10)) Feature(60);
  if (call.result < 0) {
    SetSavannahInMidYear();
    DesertBuildings(false);
    call.result = MediterraneanPlaces(
        221, 224, {"Italy", "Northern Italy", "Italy - Villages", "Italy - Town", "Italy - Urban"},
        false);
  }
  return false;
}
