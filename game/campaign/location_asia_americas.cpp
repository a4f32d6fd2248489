/*
 * Answers the location rules here with a constant false, leaving the LocationCall it is handed
 * unread and its result as the caller set it; the functions share no state, call nothing and can
 * therefore run in any order without affecting one another.
 */
#include "game/campaign/location_rules.hpp"

// Not yet written: each rule and chooser chooses nothing.
bool LocationRuleLatinAmerica(LocationCall&) {
  return false;
}
bool LocationRuleIndochina(LocationCall&) {
  return false;
}
bool LocationRuleThailandFirst(LocationCall&) {
  return false;
}
bool LocationRuleKorea(LocationCall&) {
  return false;
}
bool LocationRuleChina(LocationCall&) {
  return false;
}
bool LocationRuleTaiwan(LocationCall&) {
  return false;
}
bool LocationRuleAustralia(LocationCall&) {
  return false;
}
bool LocationRulePakistan(LocationCall&) {
  return false;
}
bool LocationRuleIndonesia(LocationCall&) {
  return false;
}
bool LocationRuleMalaysia(LocationCall&) {
  return false;
}
bool LocationRuleJapan(LocationCall&) {
  return false;
}
bool LocationRuleIndia(LocationCall&) {
  return false;
}
bool LocationRuleThailandSecond(LocationCall&) {
  return false;
}
