// The formation details beside the HQ menu's roster, the state marks of its unit lines, the
// company organisation screen and the cross-attach screen that puts a platoon under another
// company HQ.
#pragma once

#include <cstdint>

// Draws the formation's information column at x 275 of the whole-screen pane. The commanded
// formations are listed from formation number `first` on (-1 lists them all).
void DrawFormationInfo(int formation, int first);
// Draws the unit's state marks ("KO", "IM", its damage; "R" or "*" for its link) on the roster
// line at the text cursor's y.
void DrawRosterUnitState(int unit);
// The company organisation screen of the formation's company, until EXIT or ESC.
void ShowCompanyDetails(int formation, int side);
// The cross-attach screen of a platoon; 1 after CANCEL, 0 after an assignment or ESC.
std::uint8_t CrossAttachPlatoon(int platoon, int platoon_hq, int company, int side);
