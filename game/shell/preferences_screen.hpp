// The preferences screen: one table-driven screen over gPref, reachable from the main menu, the
// set-up screens and the battle screens.
#pragma once

#include <cstdint>

// 1 while the scenario editor runs (the two-player lock does not apply then).
extern std::uint8_t gEditorMode;

struct PrefItem {
  std::int16_t kind;  // 0 none, 1 toggle, 2 small number, 3..14 the number kinds
  std::int16_t x, y;
  char label[20];
  std::int16_t twoPlayer;  // 1: may be changed in a two-human battle
};

// The gPref entry item i edits (items 36 and 37 edit the battle points, entries 80 and 81).
int PrefEntryOfItem(int item);

// Steps and bounds of a number kind; false for the toggle and none kinds.
struct PrefKindRange {
  int step, smallest, largest;
};
bool PrefKindRangeOf(int kind, PrefKindRange& range);

// One press of a decrease (-1) or increase (+1) button on item i, with the kind's rules.
void StepPrefItem(int item, int direction);
// A value typed for item i, clamped to its kind's bounds (battle points: above 65000 becomes
// 65000, below 100 becomes 0).
void SetPrefItemValue(int item, std::int32_t value);

void RunPreferencesScreen(bool outsideBattle, bool withMapSize);
