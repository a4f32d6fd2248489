// The theatre rules of the battle location choice: the state of one call, the winter rule every
// theatre uses, the place choosers the rules share, and one function per rule of the chain.
#pragma once

#include "game/data/battle_regions.hpp"

// One call of ChooseBattleLocation: its arguments, its two start rolls and the region id being
// built up (-1 while no rule chose one).
struct LocationCall {
  int year = 0;  // year minus 1900 (100 and more after 1999)
  int month = 1;
  int nation[2] = {0, 0};
  int startRoll[2] = {0, 0};
  int result = -1;

  bool Has(int n) const { return nation[0] == n || nation[1] == n; }
  // The nation of the pair that is not `own`; `own` itself when both sides have it.
  int Other(int own) const { return nation[0] == own ? nation[1] : nation[0]; }
};

// The winter rule: December to February give climate 2; November and March give it on a roll of
// RandomBelow(99) above 60. With `frozen`, a winter climate in January or February also freezes the
// rivers.
void ApplyWinterRule(int month, bool frozen);
// The first step of a call: the modifiers reset and every flag the rules set cleared; returns -1.
int ClearLocationForCall();
// "reset": the modifiers cleared and the result back to -1.
void ResetLocation(LocationCall& call);
// Sets gLocationName (cut to its 30 characters); "" clears it.
void SetLocationName(const char* name);

// The place choosers the rules share; each returns a region id.
int ChooseGermanyLocation(int year, int month, int nation0, int nation1);
int ChooseNorthGermanyLocation(int year, int month, int nation0, int nation1);
int ChooseCentralGermanyLocation(int year, int month, int nation0, int nation1);
int ChooseFrancoGermanBorderLocation(int year, int month, int nation0, int nation1);
int ChooseRussiaLocation(int year, int month, int nation0, int nation1);
int ChooseBalkansLocation();
int ChooseIranIraqWarLocation();
int ChooseTanzaniaUgandaLocation();

// The contents of each rule of the chain, run once the chain's entry test (nations, further test,
// "needs no region") has passed. Each updates call.result and returns true when the rule ends the
// call. Named after the chain's rows.
// Western and Northern Europe (location_western_europe.cpp).
bool LocationRuleGermany(LocationCall& call);       // 2
bool LocationRuleBelgium(LocationCall& call);       // 3
bool LocationRuleUsArmy(LocationCall& call);        // 4
bool LocationRuleGreatBritain(LocationCall& call);  // 5
bool LocationRuleFrance(LocationCall& call);        // 6
bool LocationRuleCanada(LocationCall& call);        // 7
bool LocationRuleNetherlands(LocationCall& call);   // 8
bool LocationRulePortugal(LocationCall& call);      // 15
bool LocationRuleSpain(LocationCall& call);         // 16
bool LocationRuleDenmark(LocationCall& call);       // 17
bool LocationRuleNorway(LocationCall& call);        // 21
bool LocationRuleSweden(LocationCall& call);        // 27
bool LocationRuleAustria(LocationCall& call);       // 32
bool LocationRuleSwitzerland(LocationCall& call);   // 33
bool LocationRuleFinland(LocationCall& call);       // 45
bool LocationRuleCyprus(LocationCall& call);        // 46
bool LocationRuleTurkey(LocationCall& call);        // 48
bool LocationRuleItaly(LocationCall& call);         // 56
// Russia, Eastern Europe and the Balkans (location_eastern_europe.cpp).
bool LocationRuleGeorgia(LocationCall& call);             // 1
bool LocationRuleRussia(LocationCall& call);              // 14
bool LocationRuleBalkans(LocationCall& call);             // 20
bool LocationRuleChechnya(LocationCall& call);            // 24
bool LocationRuleRed(LocationCall& call);                 // 26
bool LocationRuleUsmcAgainstRussia(LocationCall& call);   // 47
bool LocationRuleUkraine(LocationCall& call);             // 53
bool LocationRuleEasternEurope(LocationCall& call);       // 55
bool LocationRuleUnitedNations(LocationCall& call);       // 60
bool LocationRuleCzechoslovakia1968(LocationCall& call);  // 61
// The Middle East and North Africa (location_middle_east.cpp).
bool LocationRuleSyria(LocationCall& call);       // 9
bool LocationRuleJordan(LocationCall& call);      // 10
bool LocationRuleEgypt(LocationCall& call);       // 11
bool LocationRulePlo(LocationCall& call);         // 12
bool LocationRuleLebanon(LocationCall& call);     // 13
bool LocationRuleIsrael(LocationCall& call);      // 18
bool LocationRuleIran(LocationCall& call);        // 22
bool LocationRuleLibya(LocationCall& call);       // 37
bool LocationRuleChad(LocationCall& call);        // 38
bool LocationRuleAlgeria(LocationCall& call);     // 39
bool LocationRuleSudan(LocationCall& call);       // 40
bool LocationRuleIraq(LocationCall& call);        // 50
bool LocationRuleArabStates(LocationCall& call);  // 51
bool LocationRuleYemen(LocationCall& call);       // 52
// Afghanistan and the insurgencies (location_afghanistan.cpp).
bool LocationRuleAfghanistan(LocationCall& call);  // 19
// Africa south of the Sahara (location_africa.cpp).
bool LocationRuleSomalia(LocationCall& call);         // 23
bool LocationRuleSouthernAfrica(LocationCall& call);  // 30
bool LocationRuleKenya(LocationCall& call);           // 41
bool LocationRuleEritrea(LocationCall& call);         // 57
bool LocationRuleEthiopia(LocationCall& call);        // 58
// Asia, the Pacific and the Americas (location_asia_americas.cpp).
bool LocationRuleLatinAmerica(LocationCall& call);    // 25
bool LocationRuleIndochina(LocationCall& call);       // 28
bool LocationRuleThailandFirst(LocationCall& call);   // 29
bool LocationRuleKorea(LocationCall& call);           // 31
bool LocationRuleChina(LocationCall& call);           // 34
bool LocationRuleTaiwan(LocationCall& call);          // 35
bool LocationRuleAustralia(LocationCall& call);       // 36
bool LocationRulePakistan(LocationCall& call);        // 42
bool LocationRuleIndonesia(LocationCall& call);       // 43
bool LocationRuleMalaysia(LocationCall& call);        // 44
bool LocationRuleJapan(LocationCall& call);           // 49
bool LocationRuleIndia(LocationCall& call);           // 54
bool LocationRuleThailandSecond(LocationCall& call);  // 59
