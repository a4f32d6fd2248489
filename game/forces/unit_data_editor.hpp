#pragma once

#include <cstdint>

// EDIT UNIT DATA: one unit in play, field by field (from the scenario editor's deployment screen).
void RunUnitDataEditor(int unit);
// The weapon list for a unit class from the loaded OOB: page 1 from weapon 1, page 2 from weapon
// 100, any other page from weapon 200.
void ShowWeaponPickList(int unit_class, int page);
// 0 below 0, 20 above 20, else the value.
int ClampEraBlocks(int value);
// EDIT LEADER DATA: one leader record (0..999).
void RunLeaderEditor(int leader);
// The nine facings' armour and reactive armour of `from` into `to`; nothing for the same unit or
// a unit number outside 0..999.
void CopyUnitArmour(int to, int from);
// Gives every other unit in play of the unit's side and type (a known type only) the unit's
// hardware: weapons, ammunition, armour, ratings, icons, picture and name.
void UpdateAllUnitsOfType(int unit);
// The opening of both editors' screens: the centred panes (their offsets into x0, y0), the shared
// menu, the main text pane, the "BATTLE.SHP" sheet and the background, fixed-width text on the
// whole-screen pane.
void OpenEditorScreen(const char* background, std::int32_t* x0, std::int32_t* y0);
