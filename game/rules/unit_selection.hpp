// Small map services of the orders screens and the computer's movement code: stepping through a
// side's units in formation order, finding and counting units on a hex, centring the map on a
// unit and clearing the hex shading.
#pragma once

#include <cstdint>

// The next selectable unit of the side after the unit (or -1) in formation order, wrapping
// round; the unit itself when there is no other, -1 when the side has none. With include all
// every unit in play of the side counts as selectable.
int SelectNextUnit(int unit, int side, bool include_all);
// The previous selectable unit of the side that owns the unit's map object.
int SelectPreviousUnit(int unit);
// The lowest-numbered unit of the next formation of the unit's side that has a unit on the map.
int SelectNextFormation(int unit);
// Moves the map cursor to the unit's hex (its carrier's when it is carried) and centres the map.
void CentreViewOnUnit(int unit);
// Clears the shading of every hex of the map.
void ClearHexShading();
// Units in play whose map object stands on the hex.
int CountUnitsAtHex(int x, int y);
// The same, counting only the units that are not hidden.
int CountVisibleUnitsAtHex(int x, int y);
// The lowest-numbered unit in play on the hex, or -1.
int FindUnitAtHex(int x, int y);
// Shows (or with toggle first switches) the objective markers, map objects 2000..2020.
void UpdateVictoryHexMarkers(bool present, bool toggle);
// Remembers the unit's hex, status, points used and facings for undoing its next move.
void RememberUnitForUndo(int unit);
// Puts the remembered unit back as it was.
void UndoLastMove();

// The working lists of the unit roster and formation screens, rebuilt for one side at a time.
#pragma pack(push, 1)
struct RosterFormationEntry {
  std::int16_t MemberCount;
  std::int16_t CommandLevel;
  std::int16_t HigherHq;
  std::int16_t OwnHq;
  char Name[16];
};
struct RosterUnitEntry {
  std::int16_t Formation;
  std::int16_t Unit;
  char Name[16];
};
struct RosterListsRec {
  std::int16_t FormationCount;
  std::int16_t UnitEntryCount;
  RosterFormationEntry Formations[400];
  RosterUnitEntry Units[1000];
};
#pragma pack(pop)
static_assert(sizeof(RosterFormationEntry) == 24);
static_assert(sizeof(RosterUnitEntry) == 20);
static_assert(sizeof(RosterListsRec) == 29604);

extern RosterListsRec gRosterLists;
// Fills gRosterLists with the side's formations and their units.
void BuildRosterLists(int side);

// In a game played by e-mail: both players' load, quit and fail counters on the message bar,
// shown for 2000 ms, or until a key or click with wait set.
void ShowPbemSecurityBanner(bool wait);
