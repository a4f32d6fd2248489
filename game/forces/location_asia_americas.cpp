// The theatre rules of Asia, the Pacific and the Americas: Latin America and the Falklands,
// Indochina, Thailand, Korea, China, Taiwan, Australia, Pakistan, Indonesia, Malaysia, Japan and
// India. Most places are jungle regions.
#include <cstdint>

#include "game/forces/location_rules.hpp"
#include "game/forces/location_steps.hpp"

using namespace location;

namespace {

// Nation codes as compared with call.Has and call.Other. The rules below match opponents by these
// numbers alone.
constexpr int kIsrael = 4;
constexpr int kJapan = 5;
constexpr int kFrance = 6;
constexpr int kGreatBritain = 7;
constexpr int kPlo = 8;
constexpr int kRussia = 11;
constexpr int kUsArmy = 12;
constexpr int kUsmc = 13;
constexpr int kChina = 14;
constexpr int kAustralia = 15;
constexpr int kIraq = 17;
constexpr int kIndia = 18;
constexpr int kNorthKorea = 19;
constexpr int kSouthKorea = 20;
constexpr int kTaiwan = 21;
constexpr int kMujahideen = 22;
constexpr int kNorthVietnam = 23;
constexpr int kSouthVietnam = 24;
constexpr int kPakistan = 25;
constexpr int kAfghanistan = 26;
constexpr int kBelgium = 27;
constexpr int kCanada = 30;
constexpr int kTurkey = 32;
constexpr int kLibya = 40;
constexpr int kYugoslavia = 41;
constexpr int kGreen = 42;
constexpr int kRed = 43;
constexpr int kArgentina = 45;
constexpr int kBrazil = 48;
constexpr int kCuba = 49;
constexpr int kSlovakia = 51;
constexpr int kSouthAfrica = 52;
constexpr int kThailand = 54;
constexpr int kAlbania = 55;
constexpr int kBosnia = 57;
constexpr int kCambodia = 58;
constexpr int kChile = 59;
constexpr int kCroatia = 60;
constexpr int kChad = 62;
constexpr int kKenya = 69;
constexpr int kChechnya = 70;
constexpr int kIndonesia = 71;
constexpr int kVietCong = 72;
constexpr int kMalaysia = 74;
constexpr int kZimbabwe = 75;
constexpr int kEcuador = 82;
constexpr int kElSalvador = 83;
constexpr int kNicaragua = 84;
constexpr int kPeru = 85;
constexpr int kRhodesia = 86;
constexpr int kSomalia = 88;
constexpr int kUganda = 90;
constexpr int kUruguay = 91;
constexpr int kParaguay = 92;

// The jungle roll list: eleven rolls r99 > 80 (twelve rolls r99 > 70, the twelfth giving region
// 200), each success setting the next region; the last success decides.
void JungleRolls(LocationCall& call, bool twelve = false) {
  // The order of this table is part of the odds, because a later success overwrites an earlier
  // one. If just the second and fifth rolls succeed, the result is 76.
  static constexpr std::int16_t kRegions[] = {101, 94, 86, 83, 76, 73, 91, 80, 85, 87, 89, 200};
  const int count = twelve ? 12 : 11;
  const int above = twelve ? 70 : 80;
  // The count stays within the table's twelve entries. When no roll succeeds, the region the
  // caller set beforehand remains, so callers must choose a base region first.
  for (int i = 0; i < count; ++i) {
    if (R99Above(above)) call.result = kRegions[i];
  }
}

// The names of a settlement chain: villages, town and the largest place.
struct PlaceNames {
  const char* villages;
  const char* town;
  const char* urban;
};

// "S 4, villages, then r99 > townAbove: S 5, town, then r99 > urbanAbove: S 7+r2, urban", after
// the caller's own test for the villages.
void VillagesTownUrban(const PlaceNames& names, int town_above, int urban_above,
                       int urban_region = -1, LocationCall* call = nullptr) {
  // Villages are set without a roll, and each further step overwrites level and name. With
  // town_above 70, a roll of 65 stops here at level 4.
  S(4);
  Name(names.villages);
  if (!R99Above(town_above)) return;
  S(5);
  Name(names.town);
  if (!R99Above(urban_above)) return;
  // The region changes just for the largest place, and just when the caller passed both a call and
  // a region. Otherwise villages, town and urban place share the caller's region.
  if (call != nullptr && urban_region >= 0) call->result = urban_region;
  S(Plus(7, 2));
  Name(names.urban);
}

// --- Latin America -------------------------------------------------------------------------------

constexpr PlaceNames kSouthAmerica{"South America - Villages", "South America - Town",
                                   "South America - Urban"};
constexpr PlaceNames kCentralAmerica{"Central America - Villages", "Central America - Town",
                                     "Central America - Urban"};

// "r99 > 50: [(r99 < 10: feature 60)], S 4, villages, then r99 > 50: S 5, town, then r99 > 50:
// S 7+r2, urban".
void LatinSettlement(const PlaceNames& names, bool feature_roll) {
  // A failed roll leaves the name and level of the open land as the caller set them, and draws no
  // feature roll.
  if (!R99Above(50)) return;
  if (feature_roll) MaybeFeature60();
  VillagesTownUrban(names, 50, 50);
}

// The mountains: region 239, S 0, "Andes Mountains", and in May or June a winter chance.
void Andes(LocationCall& call, int winter_above) {
  call.result = 239;
  // The callers run their settlement step first, so a village or town level has to be cleared
  // before the mountains take over.
  S(0);
  Name("Andes Mountains");
  // The roll is drawn in May and June alone; a higher winter_above makes winter rarer, as with
  // Chile's 66 against 33 for Argentina and Peru.
  if ((call.month == 5 || call.month == 6) && R99Above(winter_above)) gClimateCode = 2;
}

void LatinGreen(LocationCall& call) {
  Name("");
  gArid = 0;
  call.result = 65;
  // The second roll is nested in the first: 40 keeps region 65, 60 then 40 gives 78, and 60 then
  // 60 gives 77. LatinArgentina uses the same ladder in the opposite order.
  if (R99Above(50)) {
    call.result = 78;
    if (R99Above(50)) call.result = 77;
  }
  Name("South America");
  LatinSettlement(kSouthAmerica, false);
}

void FalklandsHeight() {
  static constexpr const char* kHeights[] = {"Mount Tumbledown", "Two Sisters", "Mount Longdon",
                                             "Wireless Ridge", "Mount Harriet"};
  const int x = RandomBelow(99);
  // Each name covers a band of 20 values and the last takes everything from 80 up, which also
  // keeps the index inside the table. For example, 45 / 20 is 2, Mount Longdon.
  Name(kHeights[x < 80 ? x / 20 : 4]);
}

void LatinArgentina(LocationCall& call, int other) {
  Name("");
  gArid = 0;
  // Against Great Britain the place is in the Falklands, and the early return keeps the mainland
  // names, settlements and Andes out of it.
  if (other == kGreatBritain) {
    S(0);
    gPlainFields = 1;
    Feature(0);
    if (R99Above(80)) {
      call.result = 241;
      FalklandsHeight();
    } else {
      call.result = 240;
      // Two separate rolls: the first above 95 gives region 242 and rules out Goose Green.
      // Otherwise the second, above 90, names Goose Green and keeps region 240.
      if (R99Above(95)) {
        call.result = 242;
      } else if (R99Above(90)) {
        S(1);
        Name("Darwin/Goose Green");
      }
    }
    return;
  }
  call.result = 77;
  if (R99Above(50)) {
    call.result = 78;
    if (R99Above(50)) call.result = 65;
  }
  Name("South America");
  LatinSettlement(kSouthAmerica, true);
  // Comes last so that the mountains can replace whatever town or village was just chosen.
  if (R99Above(95)) Andes(call, 33);
}

void LatinBrazil(LocationCall& call) {
  Name("");
  gArid = 0;
  call.result = 65;
  LatinSettlement(kSouthAmerica, true);
}

void LatinEcuador(LocationCall& call, int other) {
  Name("");
  gArid = 0;
  MaybeFeature60();
  call.result = 65;
  Name("Central America");
  // The roll is drawn against Peru alone. The Cenepa place has a fixed level of 2 and takes no
  // settlement step; a failed roll falls back to the normal Central American one.
  if (other == kPeru && R99Above(60)) {
    call.result = 87;
    Name("Cenepa Region");
    S(2);
  } else {
    LatinSettlement(kCentralAmerica, false);
  }
}

void LatinElSalvador(LocationCall& call) {
  Name("");
  gArid = 0;
  MaybeFeature60();
  call.result = 65;
  Name("Central America - Villages");
  LatinSettlement(kCentralAmerica, false);
}

void LatinNicaragua(LocationCall& call) {
  Name("");
  gArid = 0;
  call.result = 65;
  Name("Central America");
  LatinSettlement(kCentralAmerica, true);
}

void LatinChile(LocationCall& call, int other) {
  Name("");
  gArid = 0;
  gRoadOverride = 255;
  call.result = 183;
  // Both rolls are drawn, and the second wins: 70 then 50 gives region 152, while 50 then 70 and
  // 70 then 70 both give 66.
  if (R99Above(66)) call.result = 152;
  if (R99Above(66)) call.result = 66;
  Name("South America");
  LatinSettlement(kSouthAmerica, true);
  // Each test draws its own roll: the second only against Argentina when the first failed.
  if (R99Above(85) || (other == kArgentina && R99Above(60))) {
    Andes(call, 66);
  } else if (other == kArgentina && R99Above(66)) {
    call.result = 38;
    Name("Patagonia");
    Feature(1);
    // Replaces the level that the settlement step may have set, as Patagonia is chosen after it.
    S(2);
    // The usual climate is written first, so that the winter roll for May and June can replace it.
    gClimateCode = 96;
    if ((call.month == 5 || call.month == 6) && R99Above(66)) gClimateCode = 2;
  }
}

void LatinPeru(LocationCall& call, int other) {
  call.result = 77;
  if (R99Above(50)) {
    call.result = 78;
    if (R99Above(50)) call.result = 65;
  }
  Name("South America");
  if (other == kEcuador && R99Above(60)) {
    call.result = 4;
    S(3);
    Name("Cenepa Region");
    // Returning here keeps the border region from being replaced by a settlement or by the Andes.
    return;
  }
  LatinSettlement(kSouthAmerica, true);
  if (R99Above(90)) Andes(call, 33);
}

void LatinCuba(LocationCall& call, int other) {
  Name("");
  gArid = 0;
  // Against these three opponents Cuba fights in Africa. LocationRuleSouthernAfrica steps aside
  // for the same three, so a change to this list has to be made there too.
  if (other == kSouthAfrica || other == kRhodesia || other == kZimbabwe) {
    Name("Southern Africa");
    SetAridOrSavannahByMonth();
    MaybeFeature60();
    gClimateCode = 96;
    call.result = 77;
    if (R99Above(50)) call.result = 78;
    if (R99Above(80)) {
      S(4);
      Name("Southern Africa - Villages");
      if (R99Above(70)) {
        S(5);
        Name("Southern Africa - Town");
        if (R99Above(75)) {
          S(Plus(7, 2));
          Name("Southern Africa - Urban");
        }
      }
    }
    // Rolled whether or not a settlement was found, and written over it: name, region, level and
    // climate are all set anew for the desert.
    if (R99Above(65)) {
      Name("Namib Desert");
      gClimateCode = 0;
      gArid = 0;
      gSavannah = 0;
      call.result = 34;
      S(0);
      if (R99Above(60)) {
        if (R99Above(60)) {
          call.result = 174;
        } else {
          call.result = 72;
          Name("Namibia (Hills)");
        }
      }
    }
    return;
  }
  call.result = 65;
  Name("Central America");
  if (R99Above(50)) VillagesTownUrban(kCentralAmerica, 50, 50);
}

// --- South-East Asia -----------------------------------------------------------------------------

// The names of a Vietnamese place by its kind: base, highlands, villages, town and the largest.
struct VietnamNames {
  const char* base;
  const char* highlands;
  const char* villages;
  const char* town;
  const char* urban;
};

constexpr VietnamNames kSouthVietnamNames{"South Vietnam", "South Vietnam (Highlands)",
                                          "South Vietnam - Villages", "South Vietnam - Town",
                                          "South Vietnam - Urban"};
constexpr VietnamNames kVietnamNames{"Vietnam", "Vietnam (Highlands)", "Vietnam - Villages",
                                     "Vietnam - Town", "Vietnam - Urban"};
constexpr VietnamNames kIndoChinaNames{"Indo-China", "Indo-China (Highlands)",
                                       "Indo-China (Villages)", "Indo-China (Town)",
                                       "Indo-China (City)"};

void TetHue(LocationCall& call, int region, int base) {
  call.result = region;
  // The two callers pass different bases, 8 from NorthVietnam and 7 from SouthVietnam, so the city
  // can be denser in the first case.
  S(Plus(base, 2));
  Name("Tet 68 - Hue City");
}

void NorthVietnam(LocationCall& call, int other) {
  // The opponent is tested before the date. France always gives the Indo-China names and China the
  // plain Vietnam ones; for other opponents, January 1948 to April 1975 gives the South Vietnam
  // names.
  const VietnamNames& names = other == kFrance       ? kIndoChinaNames
                              : other == kChina      ? kVietnamNames
                              : Within(1, 48, 4, 75) ? kSouthVietnamNames
                                                     : kVietnamNames;
  Name(names.base);
  if (R99Above(70)) {
    call.result = 219;
    Name(names.highlands);
  } else {
    call.result = 96;
    S(2);
    JungleRolls(call);
    // JungleRolls is called here with its eleven rolls, so region 200 gets its own roll afterwards
    // and overrides any of them.
    if (R99Above(70)) call.result = 200;
    if (R99Above(70)) {
      Name("Mekong Delta Area");
      call.result = 168;
    }
    // Villages and towns keep the region found above, even the delta's 168, though the name
    // changes. The largest place moves to region 81.
    if (R99Above(50))
      VillagesTownUrban({names.villages, names.town, names.urban}, 70, 70, 81, &call);
  }
  // Tested after both branches, so in February 1968 Hue replaces highlands and jungle alike.
  if ((other == kUsArmy || other == kUsmc || other == kSouthVietnam) && InMonth(2, 68))
    TetHue(call, 200, 8);
}

// South Vietnam and the Viet Cong: the Viet Cong's region list starts without S 2, its villages
// need r99 > 80 and its Tet battle is fought against the Americans too.
void SouthVietnam(LocationCall& call, int other, bool viet_cong) {
  // No date test here, unlike NorthVietnam: every opponent but France gives the South Vietnam
  // names.
  const VietnamNames& names = other == kFrance ? kIndoChinaNames : kSouthVietnamNames;
  Name(names.base);
  if (R99Above(70)) {
    call.result = 219;
    Name(names.highlands);
  } else {
    call.result = 96;
    if (!viet_cong) S(2);
    // The long form also lowers the threshold from 80 to 70 for all the rolls, so the base region
    // 96 survives less often than for North Vietnam.
    JungleRolls(call, true);
    if (R99Above(70)) {
      Name("Mekong Delta Area");
      call.result = 168;
    }
    // The thresholds differ by side. Rolls of 75 and 65 give South Vietnam a town, while for the
    // Viet Cong the first of them already fails.
    if (R99Above(viet_cong ? 80 : 70)) {
      S(4);
      Name(names.villages);
      if (R99Above(viet_cong ? 70 : 60)) {
        S(5);
        Name(names.town);
        if (R99Above(70)) {
          call.result = 88;
          S(Plus(7, 2));
          Name(names.urban);
        }
      }
    }
  }
  const bool tet_enemy = viet_cong ? (other == kUsArmy || other == kUsmc || other == kSouthVietnam)
                                   : (other == kVietCong || other == kSouthVietnam);
  // Runs last and overrides everything above. When South Vietnam meets the Viet Cong, the test
  // holds in both of their runs and each sets Hue with the same arguments.
  if (tet_enemy && InMonth(2, 68)) TetHue(call, 88, 7);
}

// Cambodia and Thailand: highlands at r99 > 50, else the jungle and perhaps paddies, then the
// settlement steps.
void JungleKingdom(LocationCall& call, const char* highlands, const PlaceNames& names,
                   int town_above) {
  // Highlands end the choice at once, so they get no jungle rolls and no settlement.
  if (R99Above(50)) {
    Name(highlands);
    call.result = 219;
    return;
  }
  call.result = 96;
  JungleRolls(call);
  if (R99Above(70)) call.result = 200;
  // One threshold serves twice, for the villages here and for the town inside the helper. With
  // Thailand's 60, rolls of 65 and 65 reach the town; with Cambodia's 70 the first already fails.
  if (R99Above(town_above)) VillagesTownUrban(names, town_above, 70, 88, &call);
}

void Cambodia(LocationCall& call) {
  ResetLocation(call);
  Name("Cambodia");
  Feature(0);
  JungleKingdom(call, "Cambodia (Highlands)",
                {"Cambodia - Villages", "Cambodia - Town", "Cambodia - Urban"}, 70);
}

bool Thailand(LocationCall& call) {
  ResetLocation(call);
  Name("SE Asia");
  gGrassInJungle = 0;
  gDesertBuildings = 0;
  call.result = 73;
  Feature(0);
  JungleKingdom(call, "SE Asia (Highlands)",
                {"SE Asia - Villages", "SE Asia - Town", "SE Asia - City"}, 60);
  return false;
}

}  // namespace

bool LocationRuleLatinAmerica(LocationCall& call) {
  ResetLocation(call);
  gGrassInJungle = 1;
  gDesertBuildings = 0;
  S(0);
  Feature(0);
  // The tests are not exclusive. When both sides are on this list, both helpers run in this order
  // and the later one writes region and name again: Ecuador against Peru ends with LatinPeru's
  // place.
  if (call.Has(kGreen) || call.Has(kUruguay) || call.Has(kParaguay)) LatinGreen(call);
  if (call.Has(kArgentina)) LatinArgentina(call, call.Other(kArgentina));
  if (call.Has(kBrazil)) LatinBrazil(call);
  if (call.Has(kEcuador)) LatinEcuador(call, call.Other(kEcuador));
  if (call.Has(kElSalvador)) LatinElSalvador(call);
  if (call.Has(kNicaragua)) LatinNicaragua(call);
  if (call.Has(kChile)) LatinChile(call, call.Other(kChile));
  if (call.Has(kPeru)) LatinPeru(call, call.Other(kPeru));
  if (call.Has(kCuba)) LatinCuba(call, call.Other(kCuba));
  return false;
}

bool LocationRuleIndochina(LocationCall& call) {
  ResetLocation(call);
  gDesertBuildings = 0;
  gGrassInJungle = 0;
  Feature(0);
  // Stands when none of the four nations below takes part; each of their helpers sets a region of
  // its own.
  call.result = 73;
  // For a pair such as North against South Vietnam both helpers run, so the order of these lines
  // decides whose region and name remain.
  if (call.Has(kNorthVietnam)) NorthVietnam(call, call.Other(kNorthVietnam));
  if (call.Has(kSouthVietnam)) SouthVietnam(call, call.Other(kSouthVietnam), false);
  if (call.Has(kVietCong)) SouthVietnam(call, call.Other(kVietCong), true);
  if (call.Has(kCambodia)) Cambodia(call);
  return true;
}

bool LocationRuleThailandFirst(LocationCall& call) {
  return Thailand(call);
}

bool LocationRuleThailandSecond(LocationCall& call) {
  return Thailand(call);
}

bool LocationRuleKorea(LocationCall& call) {
  const bool china = call.Has(kChina);
  const bool late_1950 = Within(10, 50, 12, 50);
  ResetLocation(call);
  gGrassInJungle = 0;
  gClimateCode = 99;
  gDesertBuildings = 0;
  // Name, level and feature are set before any roll, so that the later steps have just to write
  // what they change.
  Name("");
  S(0);
  MaybeFeature60();
  Name(late_1950 && china ? "Korea, North of the Yalu" : "Korea");
  call.result = 209;
  static constexpr RegionRoll kRegions[] = {{50, 208}, {70, 207}, {90, 205}, {70, 239}, {80, 200}};
  RollRegions(call, kRegions);
  // November to February, listed month by month because the winter crosses the end of the year.
  if (call.month == 11 || call.month == 12 || call.month == 1 || call.month == 2) {
    gGrassInJungle = 1;
    gClimateCode = 2;
  }
  if (R99Above(60)) {
    S(4);
    Name(late_1950 ? "North Korea - Villages" : "Korea - Villages");
    // No towns in October and November 1950, although villages remain possible. Of the late 1950
    // months, December alone can therefore reach the North Korean town and urban names.
    if (R99Above(70) && !Within(10, 50, 11, 50)) {
      S(5);
      Name(late_1950 ? "North Korea - Town" : "Korea - Town");
      if (R99Above(70)) {
        // A region rolled earlier, such as 239, gives way to the base region 209 for the largest
        // place.
        call.result = 209;
        S(Plus(7, 2));
        Name(late_1950 ? "North Korea - Urban" : "Korea - Urban");
        if (InMonth(9, 50) && R99Above(33)) Name("Pyongyang City, N. Korea");
      }
    }
  }
  // Placed last, so Seoul overrides the places above. In September 1950 the Pyongyang name lasts
  // just when this roll is 25 or less.
  if ((InMonth(9, 50) || InMonth(3, 51)) && R99Above(25)) {
    call.result = 209;
    S(Plus(7, 3));
    Name("Seoul City, Korea");
  }
  // The result depends on the opponent: true when China takes part, false otherwise.
  return china;
}

namespace {

// South China and Taiwan: r99 > 50: S 4, villages, then (r99 > 60, not in region 163) S 5, town,
// then (r99 > urbanAbove, not in paddy region 200) S 7+r2, the urban place.
void CoastalSettlement(LocationCall& call, const PlaceNames& names, int urban_above) {
  if (!R99Above(50)) return;
  S(4);
  Name(names.villages);
  // The roll is drawn before the region is compared, so the excluded region uses up a draw as
  // well. Region 163 stops at villages, and region 200 can have a town but no largest place.
  if (!(R99Above(60) && call.result != 163)) return;
  S(5);
  Name(names.town);
  if (!(R99Above(urban_above) && call.result != 200)) return;
  S(Plus(7, 2));
  Name(names.urban);
}

void ChinaAgainstIndia(LocationCall& call) {
  Feature(0);
  S(1);
  gClimateCode = 0;
  Name("");
  gGrassInJungle = 1;
  gArid = 1;
  // The two comparisons are joined by "or" because October to March wraps around the new year; no
  // month could satisfy both.
  if (call.month >= 10 || call.month <= 3) {
    gClimateCode = 2;
    gArid = 0;
  }
  call.result = 59;
  Name("Himalayas");
  if (R99Below(50)) {
    call.result = 239;
    gSavannah = 0;
  }
}

void ChinaElsewhere(LocationCall& call, int other) {
  S(0);
  gClimateCode = 0;
  Name("");
  // Drawn before the test for South China, so the draw is spent even when x is not used.
  const int x = RandomBelow(99);
  // North Korea as opponent rules out South China, and the choice then falls to the bands of x
  // below.
  if (R99Above(70) && other != kNorthKorea) {
    gGrassInJungle = 0;
    Name("South China");
    call.result = 116;
    static constexpr RegionRoll kRegions[] = {
        {90, 101, 2}, {80, 94}, {80, 200}, {80, 86, 2}, {80, 163}};
    RollRegions(call, kRegions);
    CoastalSettlement(call, {"South China - Villages", "South China - Town", "South China - Urban"},
                      70);
    return;
  }
  gGrassInJungle = 1;
  // Cumulative bands: below 40 region 13, 40 to 79 region 106, 80 to 94 farmland, from 95
  // mountains. A value of 85 gives farmland.
  if (x < 40) {
    call.result = 13;
  } else if (x < 80) {
    call.result = 106;
  } else if (x < 95) {
    call.result = 63;
    Name("China - Farmland");
    if (R99Above(70)) {
      S(5);
      Name("China (Town)");
    }
  } else {
    ApplyWinterRule(call.month, false);
    call.result = 239;
    Name("China - Mountains");
  }
  // Farmland and mountains are left out: farmland has had its own town roll, and the mountains
  // keep level 0.
  if ((call.result == 13 || call.result == 106) && R99Above(50)) {
    S(4);
    Name("China - Villages");
    if (R99Above(60)) {
      S(5);
      Name("China - Town");
      if (R99Above(70)) {
        S(Plus(7, 3));
        Name("China - Urban");
      }
    }
  }
}

}  // namespace

bool LocationRuleChina(LocationCall& call) {
  const int other = call.Other(kChina);
  ResetLocation(call);
  gDesertBuildings = 0;
  MaybeFeature60();
  // This return and the two after it leave without choosing a place, but after the reset and the
  // feature roll, so those have taken effect.
  if (OneOf(other, {kSouthKorea, kSouthVietnam, kNorthVietnam, kVietCong, kCambodia, kRed}))
    return false;
  // The roll is drawn against North Korea alone. At 25 or less the rule goes on and picks a place
  // in China.
  if (other == kNorthKorea && R99Above(25)) return false;
  // These opponents are excluded for the years 1950 to 1953; outside them they get a Chinese place
  // like others.
  if (Within(1, 50, 12, 53) && OneOf(other, {kTurkey, kGreatBritain, kSouthKorea, kUsmc, kUsArmy,
                                             kFrance, kCanada, kBelgium, kAustralia}))
    return false;
  if (other == kIndia)
    ChinaAgainstIndia(call);
  else
    ChinaElsewhere(call, other);
  return false;
}

bool LocationRuleTaiwan(LocationCall& call) {
  const int other = call.Other(kTaiwan);
  ResetLocation(call);
  gDesertBuildings = 0;
  MaybeFeature60();
  if (OneOf(other, {kSouthKorea, kSouthVietnam, kNorthVietnam, kVietCong, kCambodia})) return false;
  S(0);
  gClimateCode = 0;
  Name("");
  // The value is dropped. The draw still counts, and removing it would change the rolls below.
  RandomBelow(99);
  gGrassInJungle = 0;
  Name("Taiwan");
  call.result = 116;
  static constexpr RegionRoll kRegions[] = {
      {90, 101, 3}, {80, 94}, {80, 86, 3}, {80, 163, 1}, {80, 200}};
  RollRegions(call, kRegions);
  CoastalSettlement(call, {"Taiwan - Villages", "Taiwan - Town", "Taiwan - Urban"}, 60);
  return false;
}

bool LocationRuleAustralia(LocationCall& call) {
  const int other = call.Other(kAustralia);
  // Returns before ResetLocation, so for these opponents the call keeps the place it came with.
  if (OneOf(other, {kNorthVietnam, kSouthVietnam, kVietCong,    kChina,      kNorthKorea, kSomalia,
                    kPakistan,     kRed,          kAfghanistan, kMujahideen, kThailand,   kIsrael,
                    kIraq,         kChad,         kLibya,       kPlo,        kRhodesia,   kZimbabwe,
                    kSouthAfrica,  kKenya,        kUganda,      kChechnya}))
    return false;
  // Also ahead of the reset. It writes region 0 and clears the feature, and LocationRuleIndonesia
  // holds the places for this pair, Borneo, Malaya and Timor.
  if (other == kIndonesia) {
    call.result = 0;
    gDesertBuildings = 0;
    Feature(0);
    return false;
  }
  ResetLocation(call);
  gGrassInJungle = 0;
  S(0);
  gClimateCode = 0;
  Feature(0);
  gDesertBuildings = 0;
  gRoadOverride = 255;
  // Against these opponents the place is region 18 with no name set here; the Australian names
  // belong to the other branch.
  if (OneOf(other, {kCroatia, kYugoslavia, kBosnia, kSlovakia, kAlbania})) {
    gGrassInJungle = 1;
    S(2);
    call.result = 18;
    MaybeFeature60();
  } else {
    if (R99Below(15)) Feature(60);
    gGrassInJungle = 1;
    gArid = 1;
    call.result = 88;
    S(2);
    if (R99Above(60)) {
      call.result = 18;
      S(2);
    }
    Name("Northern Australia");
    if (R99Above(70)) {
      S(5);
      Name("Northern Australia (Town)");
      if (R99Above(70)) {
        S(7);
        Name("Darwin, Australia");
      }
    }
    SetAridOrSavannahByMonth();
    // The outback is rolled after the towns and wins over them: Darwin at level 7 becomes the
    // outback at level 1, with the climate flags of the month cleared.
    if (R99Above(70)) {
      call.result = 153;
      if (R99Above(60)) call.result = 34;
      gArid = 0;
      gSavannah = 0;
      S(1);
      gClimateCode = 0;
      gGrassInJungle = 1;
      Name("Australian Outback");
    }
  }
  // Region 88 takes no part. Region 18 rises to level 5, while the outback regions 153 and 34 go
  // to 3; the name stays as it was. The branch without Australian names gets here too.
  if (call.result != 88 && R99Above(90)) {
    S(5);
    if (call.result == 153 || call.result == 34) S(3);
  }
  return false;
}

namespace {

// Pakistan and India: region 177 (or 238), the north in the hills, else villages, a town and a
// city in region 15.
void SubcontinentPlace(LocationCall& call, const char* country, const char* north,
                       const PlaceNames& names, int urban_above) {
  Name("");
  SetAridOrSavannahByMonth();
  call.result = 177;
  gDesertBuildings = 1;
  Name(country);
  if (R99Above(80)) call.result = 238;
  // The north wins over region 238 and replaces the month's climate flags with arid ones, so it
  // must come after both have been set.
  if (R99Above(90)) {
    Name(north);
    call.result = 72;
    gArid = 1;
    gSavannah = 0;
  } else if (R99Above(50) && call.result != 238) {
    VillagesTownUrban(names, 70, urban_above, 15, &call);
  }
}

}  // namespace

bool LocationRulePakistan(LocationCall& call) {
  const int other = call.Other(kPakistan);
  ResetLocation(call);
  MaybeFeature60();
  gDesertBuildings = 1;
  // At 60 or less the rule goes on to a place in Pakistan, since India is not in the list of
  // excluded opponents further down.
  if (other == kIndia && R99Above(60)) {
    // The one path of this rule that returns true. The place is complete here, with region 81, 80
    // or 86, the last successful roll deciding.
    if (Within(1, 71, 12, 71) && R99Above(80)) {
      gGrassInJungle = 1;
      call.result = 81;
      if (R99Above(60)) call.result = 80;
      if (R99Above(60)) call.result = 86;
      Feature(30);
      Name("East Pakistan");
      S(4);
      return true;
    }
    gGrassInJungle = 1;
    SetAridOrSavannahByMonth();
    gDesertBuildings = 1;
    // Leaves climate and flags set but no region or name of its own.
    return false;
  }
  if (OneOf(other, {kSomalia, kMujahideen, kAfghanistan, kYugoslavia, kRed})) return false;
  gGrassInJungle = 1;
  SubcontinentPlace(call, "Pakistan", "Northern Pakistan",
                    {"Pakistan - Villages", "Pakistan - Town", "Pakistan - Urban"}, 90);
  return false;
}

bool LocationRuleIndia(LocationCall& call) {
  ResetLocation(call);
  // Set before the shared helper, which leaves this flag alone.
  gGrassInJungle = 1;
  SubcontinentPlace(call, "India", "Northern India",
                    {"India - Villages", "India - Town", "India - City"}, 70);
  return false;
}

bool LocationRuleIndonesia(LocationCall& call) {
  const int other = call.Other(kIndonesia);
  ResetLocation(call);
  gGrassInJungle = 0;
  Name("");
  gDesertBuildings = 0;
  // Both the opponent and the years 1946 to 1966 must match. Outside those years Great Britain,
  // India and Malaysia fall through to the general places below.
  if (OneOf(other, {kGreatBritain, kAustralia, kIndia, kMalaysia}) && Within(1, 46, 12, 66)) {
    gGrassInJungle = 1;
    Feature(0);
    if (R99Above(33)) {
      S(1);
      Name("Borneo");
      call.result = 73;
    } else {
      Name("Malaya");
      call.result = 74;
      S(2);
      if (R99Above(60)) S(4);
    }
  } else if (other == kAustralia && R99Above(80)) {
    gGrassInJungle = 1;
    Name("Timor");
    call.result = 219;
    S(1);
  } else if (R99Above(90)) {
    Name("Indonesia (Highlands)");
    call.result = 219;
    S(1);
  } else {
    S(2);
    Name("Indonesia");
    MaybeFeature60();
    call.result = 116;
    static constexpr RegionRoll kRegions[] = {{80, 101}, {80, 83}, {80, 81}, {80, 238}, {80, 200}};
    RollRegions(call, kRegions);
    if (R99Above(50))
      VillagesTownUrban({"Indonesia - Villages", "Indonesia - Town", "Indonesia - Urban"}, 70, 90,
                        81, &call);
  }
  return false;
}

bool LocationRuleMalaysia(LocationCall& call) {
  ResetLocation(call);
  Name("");
  S(2);
  gGrassInJungle = 1;
  gDesertBuildings = 0;
  Name("Malaysia");
  MaybeFeature60();
  call.result = 80;
  static constexpr RegionRoll kRegions[] = {{50, 78}, {70, 93}, {90, 238}, {55, 116}, {80, 200}};
  RollRegions(call, kRegions);
  // From 1946 to 1966 Borneo has two chances, a roll above 33 and, if that fails, one above 50. In
  // 1963 rolls of 20 and 60 lead there; in 1970 just the second test counts.
  if ((Within(1, 46, 12, 66) && R99Above(33)) || R99Above(50)) {
    S(1);
    Name("Borneo");
    call.result = 73;
  } else if (R99Above(60)) {
    VillagesTownUrban({"Malaysia - Villages", "Malaysia - Town", "Malaysia - Urban"}, 70, 70, 81,
                      &call);
  }
  return false;
}

bool LocationRuleJapan(LocationCall& call) {
  const int other = call.Other(kJapan);
  ResetLocation(call);
  call.result = 10;
  gDesertBuildings = 0;
  MaybeFeature60();
  if (other == kRussia) {
    gGrassInJungle = 1;
    call.result = 10;
    S(0);
    // The Kuriles keep level 0 and take the winter rule; the other places against Russia start
    // from level 3 and may rise to 4 and 5.
    if (R99Above(70)) {
      call.result = 8;
      Name("Kuriles");
      ApplyWinterRule(call.month, false);
    } else {
      if (R99Above(50)) {
        call.result = 14;
        Name("Northern Japan");
      }
      S(3);
      if (R99Above(60)) {
        S(4);
        if (R99Above(60)) {
          S(5);
          Name("Japan - Town");
        }
      }
    }
  } else if (other == kChina) {
    Feature(0);
    call.result = 219;
    // The last success decides: 70 then 50 gives region 11, a second roll above 60 gives 10, and
    // two failures leave 219.
    if (R99Above(60)) call.result = 11;
    if (R99Above(60)) call.result = 10;
    S(0);
    Name("An East China Sea Island");
  } else {
    call.result = 10;
    S(3);
    if (R99Above(50)) {
      call.result = 11;
      Name("Japan");
    }
    ApplyWinterRule(call.month, false);
    gGrassInJungle = 1;
    if (R99Above(80)) {
      call.result = 14;
      S(2);
      Name("Japan");
    }
    S(3);
    if (R99Above(60)) {
      S(4);
      if (R99Above(50)) {
        S(5);
        Name("Japan - Town");
      }
      // Independent of the town roll, so villages can become a city directly. Rolls of 40 and 70
      // go from level 4 to 8, and 60 and 70 pass through the town first.
      if (R99Above(60)) {
        S(8);
        Name("Japan - City");
      }
    }
  }
  return false;
}
