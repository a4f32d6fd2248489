// The location rules of Africa south of the Sahara: the Horn of Africa, Kenya, southern and central
// Africa, and the war between Tanzania and Uganda of 1978-79.
#include "game/data/hex_geometry.hpp"
#include "game/forces/location_rules.hpp"
#include "game/forces/location_steps.hpp"

using namespace location;

namespace {

// These codes and the bare numbers passed to call.Has and call.Other identify the nations of a
// game, so a wrong value silently turns a rule off for that nation.
constexpr int kCuba = 49;
constexpr int kSouthAfrica = 52;
constexpr int kTanzania = 89;
constexpr int kUganda = 90;

// The names of a country's places: the open land, its villages, its town and its city.
struct AfricanNames {
  const char* land;
  const char* villages;
  const char* town;
  const char* urban;
};

// r99 > 60: villages (r99 < 10: feature 60), then a town, then a city in region 77.
int AfricanSettlements(int region, const AfricanNames& names) {
  // The return value replaces the caller's region, since a city moves the place to region 77.
  // Callers must therefore store it and not keep the region they passed in.
  return VillagesTownCity(region,
                          {60, names.villages, 70, names.town, 70, 77, 7, 2, names.urban, true});
}

// Rhodesia, South Africa and Zimbabwe: the savannah of southern Africa.
int SouthernAfrica(bool zimbabwe) {
  // Clears the settlement level first, because the rule may run this helper after another one and
  // AfricanSettlements raises the level just on a successful roll.
  Settle(0);
  SetLocationName("Southern Africa");
  SetAridOrSavannahByMonth();
  Climate(96);
  const int region = zimbabwe ? LastRollAbove(77, {{50, 78}, {70, 93}, {80, 200}, {90, 238}})
                              : LastRollAbove(77, {{50, 78}, {70, 93}, {90, 238}});
  return AfricanSettlements(region, {"Southern Africa", "Southern Africa - Villages",
                                     "Southern Africa - Town", "Southern Africa - Urban"});
}

// Angola and Mozambique; Angola may also fight in the Namib desert.
int AngolaOrMozambique(const AfricanNames& names, bool namib, int other) {
  Settle(0);
  SetLocationName(names.land);
  SetAridOrSavannahByMonth();
  Climate(96);
  int region = LastRollAbove(77, {{50, 78}, {70, 93}, {90, 238}, {55, 116}, {80, 200}});
  region = AfricanSettlements(region, names);
  // The second roll is drawn against South Africa alone, and just when the first fails: a first
  // roll of 80 is too low, but a second roll of 75 still leads to the Namib.
  if (namib && (R99Above(90) || (other == kSouthAfrica && R99Above(70)))) {
    SetLocationName("Namib Desert");
    // The settlement step and the month have already set feature, climate flags and level, so all
    // are put back before the desert region is used.
    Feature(0);
    Arid(false);
    Savannah(false);
    region = 34;
    Settle(0);
    if (R99Above(60)) {
      if (R99Above(50)) {
        // Region 174 keeps the name Namib Desert; the hills of region 72 bring their own.
        region = 174;
      } else {
        region = 72;
        SetLocationName("Namibia (Hills)");
      }
    }
  }
  return region;
}

}  // namespace

int ChooseTanzaniaUgandaLocation() {
  SetLocationName("Tanzania");
  // The region is rolled before the dates are looked at. The campaign blocks below change the name
  // and the settlement level, and leave this region as it is.
  const int region = LastRollAbove(77, {{50, 78}, {70, 93}, {80, 200}});
  Settle(1);
  Feature(0);
  Savannah(true);
  // The date windows follow the war month by month and do not overlap, so at most one block
  // applies. Outside them the plain Tanzania place with level 1 stands.
  if (IsDateInRange(10, 78, 12, 78)) {
    SetLocationName("Kagera Region, Tanzania");
    Settle(2);
    if (R99Above(70)) {
      Settle(5);
      SetLocationName("Kyaka town, Tanzania");
    }
  }
  if (IsDateInRange(1, 79, 2, 79)) {
    SetLocationName("Uganda");
    Settle(2);
    if (R99Above(50)) Settle(3);
  }
  if (IsDateInRange(3, 79, 3, 79)) {
    SetLocationName("Lukaya Region, Uganda");
    Settle(3);
    // Two rolls in a row: 70 then 50 gives Lukaya, 70 then 80 gives Musaka, both at level 5.
    if (R99Above(66)) {
      Settle(5);
      SetLocationName("Lukaya, Uganda");
      if (R99Above(66)) SetLocationName("Musaka, Uganda");
    }
  }
  if (IsDateInRange(4, 79, 4, 79)) {
    if (R99Above(50)) {
      SetLocationName("Outskirts of Kampala, Uganda");
      Settle(4);
    } else {
      SetLocationName("Near Entebbe, Uganda");
      Settle(4);
      if (R99Above(66)) {
        SetLocationName("Entebbe, Uganda");
        Settle(5);
      }
    }
  }
  if (IsDateInRange(5, 79, 6, 79)) {
    SetLocationName("Jinja Region, Uganda");
    Settle(2);
  }
  return region;
}

bool LocationRuleSomalia(LocationCall& call) {
  ResetLocation(call);
  DesertBuildings(true);
  call.result = 196;
  Settle(0);
  Feature(0);
  call.result = LastRollAbove(call.result, {{70, 159}, {50, 161}, {70, 145}});
  SetLocationName("Somalia");
  // Against nation 78 the rolled region is kept and just name and level change. Against others a
  // roll above 50 replaces the region with 192 for Mogadishu.
  if (call.Other(88) == 78) {
    if (R99Above(50)) SetLocationName("Eritrea");
    if (R99Above(90)) {
      Settle(4);
      if (R99Above(50)) {
        SetLocationName("Eritrea - Villages");
      } else {
        SetLocationName("Somalia - Villages");
      }
    }
  } else if (R99Above(50)) {
    call.result = 192;
    Settle(Plus(7, 3));
    SetLocationName("Mogadishu");
  }
  return true;
}

bool LocationRuleSouthernAfrica(LocationCall& call) {
  // Against Cuba the Cuban rule's place of southern Africa stands.
  for (int nation : {86, kSouthAfrica, 75}) {
    // Leaves before ResetLocation, so the place already stored in the call is untouched.
    if (call.Has(nation) && call.Other(nation) == kCuba) return false;
  }
  ResetLocation(call);
  JungleGrass(true);
  NoVillageRoads();
  Feature(0);
  DesertBuildings(false);
  // These tests are not exclusive. When both sides are listed, both helpers run and the later one
  // decides the region: South Africa against Angola ends with Angola's place.
  if (call.Has(86)) call.result = SouthernAfrica(false);
  if (call.Has(kSouthAfrica)) call.result = SouthernAfrica(false);
  if (call.Has(75)) call.result = SouthernAfrica(true);
  if (call.Has(61) || call.Has(kTanzania) || call.Has(kUganda)) {
    Settle(0);
    SetLocationName("Central Africa");
    if (R99Below(40)) SetAridOrSavannahByMonth();
    int region = LastRollAbove(77, {{50, 78}, {70, 93}, {90, 238}, {80, 200}, {50, 116}});
    // Highlands replace the region rolled just above and skip the settlement step, so they have no
    // villages or town.
    if (R99Above(90)) {
      region = 219;
      SetLocationName("Central Africa - Highlands");
    } else {
      region = AfricanSettlements(region, {"Central Africa", "Central Africa - Villages",
                                           "Central Africa - Town", "Central Africa - Urban"});
    }
    call.result = region;
    // Needs both nations and a month from October 1978 to May 1979. The war's place then replaces
    // the Central African one, whose rolls have already been drawn.
    if (call.Has(kTanzania) && call.Has(kUganda) && IsDateInRange(10, 78, 5, 79)) {
      call.result = ChooseTanzaniaUgandaLocation();
    }
  }
  if (call.Has(56)) {
    call.result = AngolaOrMozambique(
        {"Angola", "Angola - Villages", "Angola - Town", "Angola - Urban"}, true, call.Other(56));
  }
  if (call.Has(81)) {
    call.result = AngolaOrMozambique(
        {"Mozambique", "Mozambique - Villages", "Mozambique - Town", "Mozambique - Urban"}, false,
        call.Other(81));
  }
  return false;
}

bool LocationRuleKenya(LocationCall& call) {
  ResetLocation(call);
  DesertBuildings(false);
  Settle(0);
  Savannah(true);
  // The value is dropped, here and at the next bare roll. Taking a draw out would shift the rolls
  // that follow it.
  R99();
  Climate(96);
  call.result = 39;
  R99();
  JungleGrass(true);
  SetLocationName("Kenya");
  if (call.Other(69) == kUganda && R99Above(20)) {
    SetLocationName("Ugandan Border");
    if (R99Above(50)) call.result = 46;
  }
  if (R99Below(10)) Feature(60);
  // Starts from the region chosen so far, so the border region 46 lasts just when these three
  // rolls all fail. The border name stays either way, until the villages below replace it.
  call.result = LastRollAbove(call.result, {{90, 19}, {80, 176}, {80, 183}});
  if (R99Above(80)) {
    call.result = 240;
    Settle(1);
    SetLocationName("Kenya - Villages");
  }
  return false;
}

bool LocationRuleEritrea(LocationCall& call) {
  ResetLocation(call);
  DesertBuildings(true);
  // The rule ends with -1 in place of a region number and sets no name.
  call.result = -1;
  return false;
}

bool LocationRuleEthiopia(LocationCall& call) {
  ResetLocation(call);
  DesertBuildings(true);
  call.result = -1;
  if (R99Above(80)) {
    call.result = 161;
    SetLocationName("Ethiopia");
  }
  // Both rolls are drawn, and this one wins: 85 then 60 gives region 72, 85 then 40 gives 161, and
  // 40 then 40 leaves -1.
  if (R99Above(50)) {
    call.result = 72;
    SetLocationName("Ethiopia");
  }
  if (R99Above(80)) Settle(4);
  return false;
}
