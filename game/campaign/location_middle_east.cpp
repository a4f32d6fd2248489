/*
 * Gives the caller constant answers, -1 from the chooser for the Iran-Iraq war and false from the
 * rules. The LocationCall goes back exactly as it came in, no random number is drawn and no global
 * is written, so calling any of these has no side effect.
 */
#include "game/campaign/location_rules.hpp"

// Not yet written: each rule and chooser chooses nothing.
int ChooseIranIraqWarLocation() {
  return -1;
}
bool LocationRuleSyria(LocationCall&) {
  return false;
}
bool LocationRuleJordan(LocationCall&) {
  return false;
}
bool LocationRuleEgypt(LocationCall&) {
  return false;
}
bool LocationRulePlo(LocationCall&) {
  return false;
}
bool LocationRuleLebanon(LocationCall&) {
  return false;
}
bool LocationRuleIsrael(LocationCall&) {
  return false;
}
bool LocationRuleIran(LocationCall&) {
  return false;
}
bool LocationRuleLibya(LocationCall&) {
  return false;
}
bool LocationRuleChad(LocationCall&) {
  return false;
}
bool LocationRuleAlgeria(LocationCall&) {
  return false;
}
bool LocationRuleSudan(LocationCall&) {
  return false;
}
bool LocationRuleIraq(LocationCall&) {
  return false;
}
bool LocationRuleArabStates(LocationCall&) {
  return false;
}
bool LocationRuleYemen(LocationCall&) {
  return false;
}
