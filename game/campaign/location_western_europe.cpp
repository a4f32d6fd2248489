/*
 * Returns constants to whoever chooses the battle location: the German choosers give -1 for any
 * four arguments, and the rules give false without looking at their LocationCall. The choosers do
 * not call one another, and the German rule does not call them. Because nothing here draws a
 * random number or writes a global, a call leaves the random sequence, the settlement size and the
 * location name as they were.
 */
#include "game/campaign/location_rules.hpp"

// Not yet written: each rule and chooser chooses nothing.
int ChooseGermanyLocation(int, int, int, int) {
  return -1;
}
int ChooseNorthGermanyLocation(int, int, int, int) {
  return -1;
}
int ChooseCentralGermanyLocation(int, int, int, int) {
  return -1;
}
int ChooseFrancoGermanBorderLocation(int, int, int, int) {
  return -1;
}
bool LocationRuleGermany(LocationCall&) {
  return false;
}
bool LocationRuleBelgium(LocationCall&) {
  return false;
}
bool LocationRuleUsArmy(LocationCall&) {
  return false;
}
bool LocationRuleGreatBritain(LocationCall&) {
  return false;
}
bool LocationRuleFrance(LocationCall&) {
  return false;
}
bool LocationRuleCanada(LocationCall&) {
  return false;
}
bool LocationRuleNetherlands(LocationCall&) {
  return false;
}
bool LocationRulePortugal(LocationCall&) {
  return false;
}
bool LocationRuleSpain(LocationCall&) {
  return false;
}
bool LocationRuleDenmark(LocationCall&) {
  return false;
}
bool LocationRuleNorway(LocationCall&) {
  return false;
}
bool LocationRuleSweden(LocationCall&) {
  return false;
}
bool LocationRuleAustria(LocationCall&) {
  return false;
}
bool LocationRuleSwitzerland(LocationCall&) {
  return false;
}
bool LocationRuleFinland(LocationCall&) {
  return false;
}
bool LocationRuleCyprus(LocationCall&) {
  return false;
}
bool LocationRuleTurkey(LocationCall&) {
  return false;
}
bool LocationRuleItaly(LocationCall&) {
  return false;
}
