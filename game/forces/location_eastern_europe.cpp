// The location rules of Russia, Eastern Europe and the Balkans, with the Russian and Balkan place
// choosers the other theatres share.
#include "game/data/hex_geometry.hpp"
#include "game/forces/location_rules.hpp"
#include "game/forces/location_steps.hpp"

using namespace location;

namespace {

// Nation numbers, compared with what call.Other returns when given a rule's own nation. Other
// opponents appear in the conditions as bare numbers.
constexpr int kRussia = 11;
constexpr int kUkraine = 79;

// The names of a ladder of Ukrainian places: a first and a second name for the open land, the
// border, the villages and the town; null second names (and a null land name) leave the name as
// it is and draw no roll for the choice.
struct LadderNames {
  const char* land[2];
  const char* border;
  const char* villages[2];
  const char* town[2];
};

// The first name, or on r100 < 40 the second; nothing at all without names.
void NameChoice(const char* const names[2]) {
  if (names[0] == nullptr) return;
  SetLocationName(names[0]);
  // The null test comes first, so a ladder with a single name draws no roll here. When the roll
  // succeeds, the second name simply overwrites the first.
  if (names[1] != nullptr && R100Below(40)) SetLocationName(names[1]);
}

// The region of the Ukrainian ladder for the roll f, and then perhaps villages or a town.
int UkraineLadder(int f, const LadderNames& names) {
  // Region 19 is what remains when no band matches, that is for f of 80 and above.
  int region = 19;
  // The bands are tested in order, so the next test, f < 30, takes both 0 to 10 and 20 to 29. For
  // example, f = 5 and f = 25 give region 127, while f = 15 gives 47.
  if (f >= 11 && f <= 19) {
    region = 47;
  } else if (f < 30) {
    region = 127;
    NameChoice(names.land);
  } else if (f < 40) {
    region = 35;
    NameChoice(names.land);
  } else if (f < 50) {
    region = 8;
    if (names.border != nullptr) SetLocationName(names.border);
    // The size set here also keeps the village and town step at the end from running for this
    // band.
    Settle(3);
  } else if (f < 60) {
    region = 36;
    NameChoice(names.land);
  } else if (f < 70) {
    region = 223;
    NameChoice(names.land);
  } else if (f < 75) {
    region = 167;
    // This band tries only the second land name. If the roll fails, or there is no such name, the
    // name the caller set earlier stays.
    if (names.land[1] != nullptr && R100Below(40)) SetLocationName(names.land[1]);
  } else if (f < 80) {
    region = 220;
  }
  // The roll stands before the size test, so it is drawn even when a settlement is already set.
  // Each deeper level raises the size and replaces the name, so a town has passed through 3 and 4
  // before it ends at 5.
  if (R99Below(30) && gSettlementSize == 0) {
    Settle(3);
    if (R100Below(70)) {
      Settle(4);
      NameChoice(names.villages);
      if (R99Below(50)) {
        Settle(5);
        NameChoice(names.town);
      }
    }
  }
  return region;
}

// A city of the Ukraine or its neighbour: "<first> (City)" or on r100 < 40 "<second> (City)".
int UkrainianCity(const char* first, const char* second) {
  // A city draws its size first and then its name, and returns region 19 whichever of the two
  // names wins.
  Settle(Plus(6, 4));
  SetLocationName(first);
  if (R100Below(40)) SetLocationName(second);
  return 19;
}

// The names of a Warsaw Pact state fought by Russia.
struct PactNames {
  const char* land;
  const char* city;
  const char* villages;
  const char* town;
};

PactNames PactStateNames(int other) {
  const bool czech_republic = IsDateInRange(1, 85, 12, 150);
  switch (other) {
    case 37:
      if (czech_republic) {
        return {"Czech Republic", "Czech Republic (City)", "Czech Republic (Villages)",
                "Czech Republic (Town)"};
      }
      return {"Czechoslovakia", "Czechoslovakia (City)", "Czechoslovakia (Villages)",
              "Czechoslovakia (Town)"};
    case 51:
      return {"Slovakia", "Slovakia (City)", "Slovakia (Villages)", "Slovakia (Town)"};
    case 38:
      return {"Hungary", "Hungary (City)", "Hungary (Villages)", "Hungary (Town)"};
    case 36:
      return {"DDR", "DDR (City)", "DDR (Villages)", "DDR (Town)"};
    case 39:
      return {"Romania", "Romania (City)", "Romania (Villages)", "Romania (Town)"};
    case 87:
      return {"Bulgaria", "Bulgaria (City)", "Bulgaria (Villages)", "Bulgaria (Town)"};
    // Among the opponents LocationRuleRussia passes on, only nation 2 has no case of its own, so
    // it is the one that gets the Polish names.
    default:
      return {"Poland", "Poland (City)", "Poland (Villages)", "Poland (Town)"};
  }
}

// Russia against a Warsaw Pact state.
void RussiaAgainstPactState(LocationCall& call, int other) {
  const PactNames names = PactStateNames(other);
  if (R99Below(20)) Feature(90);
  // A city ends the choice here: it takes region 19 and the city name, and the state's own region,
  // the start roll and the village step are all skipped.
  if (RandomBelow(99) >= 95) {
    Settle(Plus(6, 4));
    call.result = 19;
    SetLocationName(names.city);
    return;
  }
  SetLocationName(names.land);
  switch (other) {
    case 37:
    case 51:
      call.result = 51;
      break;
    case 38:
      call.result = 52;
      // The second roll is drawn only when the first fails, so 63 and 19 exclude each other, and
      // 52 remains when both fail.
      if (R99Below(25)) {
        call.result = 63;
      } else if (R99Below(40)) {
        call.result = 19;
      }
      break;
    case 36:
      call.result = 54;
      if (R99Below(25)) call.result = 63;
      break;
    case 39:
      call.result = 50;
      if (R100Below(25)) call.result = 167;
      break;
    case 87:
      call.result = 113;
      if (R100Below(33)) call.result = 167;
      break;
    default:
      if (InJanuaryOrFebruary(call.month)) Frozen();
      call.result = 49;
      if (R100Below(25)) call.result = 167;
      // This roll is independent of the one before it and comes later, so 19 replaces 167 when
      // both succeed.
      if (R99Below(25)) call.result = 19;
      break;
  }
  // The start roll can override the region chosen per state. Values 46 to 54 give 127, and the
  // rest below 65 give 35, so f = 40 and f = 60 both end at 35. From 65 to 74 only nations 37, 38,
  // 39 and 51 change, to 16. From 75 up the state's region stands.
  const int f = call.startRoll[0];
  if (f >= 46 && f <= 54) {
    call.result = 127;
  } else if (f < 65) {
    call.result = 35;
  } else if (f < 75) {
    if (IsAnyOf(other, {37, 38, 39, 51})) call.result = 16;
    if (R99Below(30)) Settle(3);
  }
  if (R99Below(30) && gSettlementSize == 0) {
    Settle(3);
    if (R100Below(70)) {
      Settle(4);
      SetLocationName(names.villages);
      if (R99Below(50)) {
        Settle(5);
        SetLocationName(names.town);
      }
    }
  }
}

// The Ukraine against Russia, Byelorussia against the Ukraine, Byelorussia against Poland: a city
// or a place of the ladder on the first start roll.
void UkrainianFront(LocationCall& call, const LadderNames& names, const char* city,
                    const char* second_city) {
  // The city test uses a fresh roll, while the ladder reads the start roll held in the call, so
  // the band does not depend on how many rolls the rule drew beforehand.
  if (RandomBelow(99) >= 95) {
    call.result = UkrainianCity(city, second_city);
  } else {
    call.result = UkraineLadder(call.startRoll[0], names);
  }
}

// Red against Russia or Turkey after 1987: a Balkan-like place of the former Soviet Union, named
// by the settlement the chooser set.
void FormerSovietPlace(LocationCall& call) {
  // The chooser must run first, because the naming below reads the settlement size it leaves
  // behind. Its Balkan names are then overwritten.
  call.result = ChooseBalkansLocation();
  const auto by_settlement = [](const char* open, const char* villages, const char* town,
                                const char* city) {
    // The open-land name is written first and kept for sizes that match none of the tests, such as
    // 0. Size 6 and above counts as a city.
    SetLocationName(open);
    if (gSettlementSize == 4) SetLocationName(villages);
    if (gSettlementSize == 5) SetLocationName(town);
    if (gSettlementSize >= 6) SetLocationName(city);
  };
  by_settlement("Former USSR", "Former USSR (Villages)", "Former USSR (Town)",
                "Former USSR (City)");
  // Years count from 1900, so 108 is 2008. Outside that year the former USSR names are final.
  // Within it the same settlement is named again for Georgia.
  if (!IsDateInRange(1, 108, 12, 108)) return;
  by_settlement("Georgia", "Georgia (Villages)", "Georgia (Town)", "Georgia (City)");
  if (R99Above(66)) {
    call.result = 239;
    SetLocationName("Northern Georgia");
    Settle(2);
    if (R99Above(50)) {
      SetLocationName("South Osssetia");
      if (R99Above(50)) {
        SetLocationName("Abkhazia");
        Settle(4);
      }
    }
    // This roll comes after the ones for the two regions and overrides their outcome: the name
    // goes back to Northern Georgia and the size becomes 5, even where the step above had set 4.
    if (R99Above(66)) {
      SetLocationName("Northern Georgia");
      if (IsDateInRange(6, 108, 9, 108) && R99Above(50)) {
        SetLocationName("South Osssetia - Town");
      }
      Settle(5);
    }
  }
}

}  // namespace

int ChooseRussiaLocation(int, int month, int, int) {
  ResetLocationModifiers();
  Settle(0);
  if (InJanuaryOrFebruary(month)) Frozen();
  // Both results are discarded, but the rolls are still drawn. Removing them would shift the
  // random numbers that the later choices receive.
  R100();
  R100();
  int region = 45;
  if (RandomBelow(99) >= 90) {
    // A city.
    Settle(Plus(6, 4));
    region = 35;
    if (R99Below(35)) region = 40;
    SetLocationName("Russia (City)");
  } else {
    const int x = RandomBelow(115);
    constexpr int kRegions[] = {36,  36,  36,  39,  39,  37,  40,  41,  44,  45,
                                170, 176, 182, 183, 186, 187, 193, 205, 205, 127};
    // Each of the twenty entries covers five values of x, so x = 27 picks index 5, region 37. The
    // bound keeps x from 100 to 114 from reading past the table; those values get their regions in
    // the branches below.
    if (x < 100) region = kRegions[x / 5];
    if (x >= 25 && x <= 29) {
      Settle(3);
      if (R99Below(60)) Settle(4);
    } else if (x >= 95 && x <= 99) {
      SetLocationName("Russian Forest");
    } else if (x >= 100 && x <= 102) {
      region = 239;
      SetLocationName("Ural Mountains");
      Settle(3);
    } else if (x >= 103) {
      region = 36;
    }
    // Places already settled above, the x = 25 to 29 band and the Urals, keep their size and name,
    // although the roll is still drawn for them.
    if (R99Below(35) && gSettlementSize == 0) {
      Settle(3);
      if (R100Below(70)) {
        Settle(4);
        SetLocationName("Russia (Villages)");
        if (R99Below(50)) {
          Settle(5);
          SetLocationName("Russia (Town)");
        }
      }
    }
  }
  if (R99Below(20)) Feature(90);
  return region;
}

// The modifiers and the settlement size are cleared at the start, so a caller that wants its own
// size or name has to set it after this call, as LocationRuleGeorgia does.
int ChooseBalkansLocation() {
  ResetLocationModifiers();
  Settle(0);
  const int f = R100();
  R100();
  int region = 18;
  // This sets the region for open land. It survives only where the bands on f leave it alone:
  // values 10 and 30 and everything from 50 up match no band and stay unsettled.
  if (R99Above(66)) {
    region = 67;
    SetLocationName("The Balkans");
    if (R99Above(66)) region = 51;
  }
  bool mountains = false;
  if (f < 10) {
    Settle(5);
    SetLocationName("The Balkans (Town)");
    // A town can still grow into a city, which replaces its region, size and name together.
    if (R99Above(70)) {
      region = 35;
      Settle(Plus(6, 4));
      SetLocationName("The Balkans (City)");
    }
  } else if (f >= 11 && f <= 29) {
    Settle(4);
    SetLocationName("The Balkans (Villages)");
  } else if (f >= 31 && f <= 49) {
    region = 225;
    SetLocationName("The Balkans");
    if (R99Above(70)) region = 239;
    mountains = true;
  }
  // The mountain flag suppresses the feature but not the roll, which is drawn first either way.
  if (R99Below(15) && !mountains) Feature(90);
  return region;
}

bool LocationRuleGeorgia(LocationCall& call) {
  const bool august_2008 = IsDateInRange(8, 108, 8, 108);
  ResetLocation(call);
  Arid(false);
  DesertBuildings(false);
  call.result = 44;
  Settle(3);
  Feature(20);
  SetLocationName("Georgia");
  if (R99Above(40)) {
    call.result = ChooseBalkansLocation();
    // The chooser has just written a Balkan name and its own settlement size, so both are set
    // again for Georgia.
    SetLocationName("Georgia");
    Settle(3);
  }
  if (august_2008 && R99Above(80)) SetLocationName("South Ossettia");
  ApplyWinterRule(call.month, false);
  if (InJanuaryOrFebruary(call.month)) Frozen();
  Feature(0);
  // Success here returns at once, so the city and village choices below cannot replace the
  // sector's name, region or size.
  if (august_2008 && R99Above(90)) {
    call.result = 239;
    Settle(3);
    Feature(0);
    SetLocationName("Kodori Gorge Sector");
    return true;
  }
  if (R99Above(70)) {
    if (R99Above(90)) {
      Settle(8);
      call.result = 44;
      SetLocationName("Georgia - City");
      if (august_2008 && R99Above(60)) SetLocationName("Gori, Georgia");
      // This is a separate roll from the one for Gori, so it can overwrite that name. It returns
      // before the roll for feature 60.
      if (august_2008 && R99Above(60)) {
        Feature(0);
        call.result = 43;
        SetLocationName("Tskhinvali, South Ossetia");
        return true;
      }
      if (R99Below(70)) Feature(60);
    } else {
      Settle(4);
      SetLocationName("Georgia - Villages");
      if (R99Above(60)) {
        Settle(5);
        SetLocationName("Georgia - Town");
      }
    }
  }
  return true;
}

bool LocationRuleRussia(LocationCall& call) {
  Settle(0);
  // Each branch handles one opponent or group of opponents. An opponent that matches none leaves
  // call.result as it was, with only the settlement cleared.
  const int other = call.Other(kRussia);
  if (other == kUkraine) {
    if (R99Below(20)) Feature(90);
    if (InJanuaryOrFebruary(call.month)) Frozen();
    UkrainianFront(call,
                   {{"Ukraine", "Russia"},
                    "Ukraine/Russia Border",
                    {"Ukraine (Villages)", "Russia (Villages)"},
                    {"Ukraine (Town)", "Russia (Town)"}},
                   "Ukraine (City)", "Russia (City)");
  } else if (IsAnyOf(other, {37, 38, 36, 39, 51, 87, 2})) {
    RussiaAgainstPactState(call, other);
  } else if (other == 34) {
    SetSavannahInMidYear();
    call.result = MediterraneanPlaces(
        221, 224, {"Italy", "Northern Italy", "Italy - Villages", "Italy - Town", "Italy - Urban"},
        true);
  } else if (other == kRussia) {
    call.result = ChooseRussiaLocation(call.year, call.month, call.nation[0], call.nation[1]);
  }
  return false;
}

bool LocationRuleBalkans(LocationCall& call) {
  Settle(0);
  DesertBuildings(false);
  call.result = ChooseBalkansLocation();
  // The winter rule follows the chooser, which begins by resetting the location modifiers.
  ApplyWinterRule(call.month, false);
  return true;
}

bool LocationRuleChechnya(LocationCall& call) {
  ResetLocation(call);
  Arid(false);
  DesertBuildings(false);
  call.result = 156;
  Settle(0);
  Feature(0);
  if (R99Above(50)) {
    if (R99Above(50)) {
      call.result = ChooseBalkansLocation();
    } else {
      call.result = 44;
    }
    SetLocationName("Chechenya");
  }
  ApplyWinterRule(call.month, false);
  if (InJanuaryOrFebruary(call.month)) Frozen();
  Feature(0);
  // This roll is independent of the one above. When it succeeds, the region chosen there is
  // replaced by 156, or by 43 for Grozny.
  if (R99Above(50)) {
    call.result = 156;
    if (R99Above(60)) {
      call.result = 43;
      SetLocationName("Grozny");
      if (R99Below(70)) Feature(60);
    } else {
      Settle(4);
      SetLocationName("Chechenya - Villages");
      if (R99Above(60)) {
        Settle(5);
        SetLocationName("Chechenya - Town");
      }
    }
  }
  return true;
}

bool LocationRuleRed(LocationCall& call) {
  SetLocationName("");
  Settle(0);
  Arid(false);
  DesertBuildings(false);
  ApplyWinterRule(call.month, false);
  if (R99Below(10)) Feature(60);
  // From January 1946 to December 1987 the opponent does not matter: the Balkan chooser decides
  // and the rule ends here.
  if (IsDateInRange(1, 46, 12, 87)) {
    call.result = ChooseBalkansLocation();
    return false;
  }
  const int other = call.Other(43);
  if (other == kRussia || other == 32) {
    FormerSovietPlace(call);
  } else if (other == kUkraine) {
    // This name is a fallback for ladder bands that set none. A start roll of 15 or 85, for
    // example, keeps it unless the village or town step names the place.
    SetLocationName("Byelorussia");
    UkrainianFront(call,
                   {{"Ukraine", "Byelorussia"},
                    "Ukraine/Byelorussia Border",
                    {"Ukraine (Villages)", "Byelorussia (Villages)"},
                    {"Ukraine (Town)", "Byelorussia (Town)"}},
                   "Ukraine (City)", "Byelorussia (City)");
  } else if (other == 2) {
    SetLocationName("Byelorussia");
    if (R99Below(15)) Feature(80);
    UkrainianFront(call,
                   {{"Poland", "Byelorussia"},
                    "Poland/Byelorussia Border",
                    {"Poland (Villages)", "Byelorussia (Villages)"},
                    {"Poland (Town)", "Byelorussia (Town)"}},
                   "Poland (City)", "Byelorussia (City)");
  } else if (other == 14) {
    call.result = 8;
    if (R99Above(60)) call.result = 36;
    if (R99Below(10)) Feature(60);
    SetLocationName("Former USSR");
    // The region chosen so far is passed in and the returned one replaces it, so 8 or 36 must be
    // settled before this call.
    call.result = VillagesTownCity(
        call.result, {80, "FUSSR (Villages)", 70, "FUSSR (town)", 70, -1, 7, 2, "FUSSR (city)"});
  } else {
    call.result = ChooseBalkansLocation();
  }
  return false;
}

bool LocationRuleUsmcAgainstRussia(LocationCall& call) {
  DesertBuildings(false);
  if (R99Below(15)) Feature(60);
  // Against other opponents the rule stops here with call.result untouched, though the desert
  // setting and the feature roll have already been applied.
  if (call.Other(13) != kRussia) return false;
  Settle(0);
  call.result = 7;
  if (R99Above(50)) {
    call.result = 8;
    SetLocationName("Kamchatka");
  }
  // Drawn whether or not Kamchatka was chosen, and it overwrites that choice when it succeeds.
  if (R99Above(85)) {
    call.result = 53;
    SetLocationName("The Baltic");
  }
  // October to December 1962 overrides both places above, whatever they rolled, and skips the
  // winter rule.
  if (IsDateInRange(10, 62, 12, 62)) {
    call.result = 65;
    JungleGrass(true);
    SetLocationName("Cuba");
  } else {
    ApplyWinterRule(call.month, false);
  }
  return false;
}

bool LocationRuleUkraine(LocationCall& call) {
  ResetLocation(call);
  call.result = 19;
  DesertBuildings(false);
  SetLocationName("Ukraine");
  if (R99Below(20)) Feature(90);
  if (InJanuaryOrFebruary(call.month)) Frozen();
  if (RandomBelow(99) >= 95) {
    Settle(Plus(6, 4));
    call.result = 19;
    SetLocationName("Ukraine (City)");
  } else {
    // The band comes from a new roll here, not from the start roll. The null names draw no rolls
    // and keep "Ukraine" on open land, and a band from 40 to 49 still settles at size 3.
    call.result = UkraineLadder(R99(), {{nullptr, nullptr},
                                        nullptr,
                                        {"Ukraine (Villages)", nullptr},
                                        {"Ukraine (Town)", nullptr}});
  }
  return false;
}

bool LocationRuleEasternEurope(LocationCall& call) {
  ResetLocation(call);
  DesertBuildings(false);
  if (R99Below(15)) Feature(70);
  call.result = 51;
  SetLocationName("Eastern Europe");
  // Three independent rolls follow, and the last one to succeed wins: 19 beats 231, which beats 1,
  // and 51 remains only when all three fail.
  if (R99Above(70)) call.result = 1;
  if (R99Above(70)) call.result = 231;
  if (R99Above(80)) call.result = 19;
  call.result = VillagesTownCity(call.result, {50, nullptr, 70, "Eastern Europe - Town", 70, -1, 7,
                                               2, "Eastern Europe - City"});
  return false;
}

bool LocationRuleUnitedNations(LocationCall& call) {
  // The opponent is tested first, so the roll is drawn only for the listed nations. In all other
  // cases the region is left as it was.
  if (IsAnyOf(call.Other(80), {12, 13, 6, 44, 7, kRussia}) && R99Above(60)) {
    call.result = ChooseBalkansLocation();
    DesertBuildings(false);
  }
  return false;
}

bool LocationRuleCzechoslovakia1968(LocationCall& call) {
  DesertBuildings(false);
  // All the conditions must hold: the year 1968 and one of the three listed opponents. Otherwise
  // only the desert setting has changed, because the reset comes after this test.
  if (!IsDateInRange(1, 68, 12, 68) || !IsAnyOf(call.Other(37), {kRussia, 2, 87})) return false;
  ResetLocation(call);
  call.result = 16;
  // Later successes overwrite earlier ones, so 51 is the likeliest region and 16 needs all three
  // rolls to fail.
  if (R99Above(50)) call.result = 19;
  if (R99Above(50)) call.result = 239;
  if (R99Above(50)) call.result = 51;
  if (R99Below(30)) Settle(3);
  SetLocationName("Czechoslovakia");
  // A place settled at 3 just above skips this chain and keeps the plain name. Otherwise each
  // successful roll moves one step up, from size 3 through 4 and 5 to 8.
  if (R99Below(30) && gSettlementSize == 0) {
    Settle(3);
    if (R100Below(70)) {
      Settle(4);
      SetLocationName("Czechoslovakia (Villages)");
      if (R100Below(40)) {
        Settle(5);
        SetLocationName("Czechoslovakia (Town)");
        if (R100Below(40)) {
          Settle(8);
          SetLocationName("Czechoslovakia (City)");
        }
      }
    }
  }
  return false;
}
