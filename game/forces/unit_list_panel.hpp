// The unit list panel of the purchase screens: the units bought so far, formation by formation,
// under the running total. Its lines are delete or select buttons (5000 + unit), with paging
// buttons 6000 "Previous", 6001 "Next" and 6002 "First Unit".
#pragma once

#include <cstdint>

inline constexpr int kUnitLineButton = 5000;
inline constexpr int kPreviousUnitsButton = 6000;
inline constexpr int kNextUnitsButton = 6001;
inline constexpr int kFirstUnitButton = 6002;

// 1 while the formation purchase screen runs; 1 while the CHANGE UNIT MENU runs.
extern std::uint8_t gFormationScreenActive;
extern std::uint8_t gChangeUnitActive;

// The line label of a unit: its formation's letters, with "c" for a carried-over core unit in a
// campaign; into a shared buffer.
const char* UnitListLabel(int unit);
// Draws the panel of gActiveSide's units from first_unit and returns the last unit listed (-1
// none). `selected` marks a unit, or -1 for delete mode.
int DrawUnitListPanel(int draw_background, int first_unit, int clickable, int paging, int selected);
