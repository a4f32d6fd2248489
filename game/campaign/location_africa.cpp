#include "game/campaign/location_rules.hpp"

// Not yet written: each rule and chooser chooses nothing.
int ChooseTanzaniaUgandaLocation() {
  return -1;
}
bool LocationRuleSomalia(LocationCall&) {
  return false;
}
bool LocationRuleSouthernAfrica(LocationCall&) {
  return false;
}
bool LocationRuleKenya(LocationCall&) {
  return false;
}
bool LocationRuleEritrea(LocationCall&) {
  return false;
}
bool LocationRuleEthiopia(LocationCall&) {
  return false;
}
