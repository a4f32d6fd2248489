#include "game/campaign/location_rules.hpp"

// Not yet written: each rule and chooser chooses nothing.
bool LocationRuleAfghanistan(LocationCall&) {
  return false;
}
