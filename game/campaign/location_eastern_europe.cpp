/*
 * Returns fixed answers without reading the arguments or any game state: the two choosers give -1
 * and the rules give false. A rule leaves call.result untouched, and the four numbers passed to
 * the Russian chooser make no difference to its answer.
 */
#include "game/campaign/location_rules.hpp"

// Not yet written: each rule and chooser chooses nothing.
int ChooseRussiaLocation(int, int, int, int) {
  return -1;
}
int ChooseBalkansLocation() {
  return -1;
}
bool LocationRuleGeorgia(LocationCall&) {
  return false;
}
bool LocationRuleRussia(LocationCall&) {
  return false;
}
bool LocationRuleBalkans(LocationCall&) {
  return false;
}
bool LocationRuleChechnya(LocationCall&) {
  return false;
}
bool LocationRuleRed(LocationCall&) {
  return false;
}
bool LocationRuleUsmcAgainstRussia(LocationCall&) {
  return false;
}
bool LocationRuleUkraine(LocationCall&) {
  return false;
}
bool LocationRuleEasternEurope(LocationCall&) {
  return false;
}
bool LocationRuleUnitedNations(LocationCall&) {
  return false;
}
bool LocationRuleCzechoslovakia1968(LocationCall&) {
  return false;
}
